#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tirolan {

// The whole of tirolan-cli: runs the arguments (without the program's name) and returns the
// exit status — 0 without error, 1 when an error was reported, 2 for a usage error. Information
// goes to sortie, errors to erreurs. The files next to the program are looked for in
// repertoireProgramme.
int LigneDeCommande(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs,
                    const QString &repertoireProgramme);

} // namespace tirolan
