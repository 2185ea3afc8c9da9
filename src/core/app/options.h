#pragma once

#include <QString>

#include <array>

namespace tirolan {

// The eight yes/no options that steer the imports and the export; each named like its key.
struct Options {
    bool AccentuerPrenoms = true;
    bool UtiliserDisciplinesOuFonctions = true;
    bool TraiterCaseNomPrenom = true;
    bool TraiterFormatDateDeNaissance = false;
    bool ConserverLesMajusculesAccentuees = false;
    bool ImporterElevesActifs = true;
    bool AjouterEnteteCSV = true;
    bool CumulerPlusieursBases = false;

    struct Cle {
        const char16_t *nom;
        bool Options::*drapeau;
    };
    // The keys in the order of the file and of the menu.
    static const std::array<Cle, 8> &Cles();
    bool *parNom(QStringView cle); // a to z folded; nullptr for an unknown key
};

inline const QString VersionTirolan = QStringLiteral("3.1.0.0");

// Sets the flags the file names; the first value that is not a boolean ends the reading silently.
void LitConfiguration(const QString &chemin, Options &options);
// Writes the configuration file whole; false (and the reason in French) when it cannot.
bool EcritConfiguration(const QString &chemin, const Options &options, QString *erreur = nullptr);
// The text of the configuration file, byte for byte.
QByteArray ContenuConfiguration(const Options &options);
QString BaliseXML(const QString &nom, int valeur);
// A path of more than 247 characters in its extended-length form (used on Windows only).
QString CheminLong(const QString &chemin);

// Reads a configuration value as a boolean: a number (French decimal comma included), zero
// being false, or True/False in any case. False in *ok when the text is neither.
bool TexteVersBooleen(const QString &texte, bool *ok);

} // namespace tirolan
