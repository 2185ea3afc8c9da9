#pragma once

#include "model/options.h"
#include "text/resultat.h"

#include <QString>

namespace tirolan {

// Sets the flags the file names; the first value that is not a boolean ends the reading silently.
void LitConfiguration(const QString &chemin, Options &options);
// Writes the configuration file whole; the reason in French when it cannot.
Resultat<> EcritConfiguration(const QString &chemin, const Options &options);
// The text of the configuration file, byte for byte.
QByteArray ContenuConfiguration(const Options &options);
QString BaliseXML(const QString &nom, int valeur);

// Reads a configuration value as a boolean: a number (French decimal comma included), zero
// being false, or True/False in any case. False in *ok when the text is neither.
bool TexteVersBooleen(const QString &texte, bool *ok);

} // namespace tirolan
