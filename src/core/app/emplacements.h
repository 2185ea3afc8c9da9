#pragma once

#include <QString>

namespace tirolan {

// The names the per-user settings and folders are kept under, the same for the desktop program
// and the command line, so that both read and write one configuration and one code table.
QString NomOrganisation(); // "Zelmor Dev"
QString NomApplication(); // "Zelmor Tirolan"
// Gives the running program those names (call it right after the application object is made).
void NommeApplication();

// The folder of the files shipped with an installed program: <préfixe>/share/tirolan/ when the
// executable lies in <préfixe>/bin/. Given the executable's folder; returns the absolute path,
// ending with '/', when that folder exists, an empty string otherwise (a program run from its
// build folder keeps its files next to itself).
QString DossierDonneesPartagees(const QString &repertoireProgramme);

} // namespace tirolan
