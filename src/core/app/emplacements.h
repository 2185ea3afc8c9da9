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
// executable lies in <préfixe>/bin/; on Windows, the program's own folder when the setup put
// it there (its uninstaller lies beside the executable). Given the executable's folder; returns
// the absolute path, ending with '/', when the program is installed, an empty string otherwise
// (a program run from its build folder, or a portable copy, keeps its files next to itself).
QString DossierDonneesPartagees(const QString &repertoireProgramme);

// The uninstaller that the Windows setup writes beside the programs (packaging/windows/tirolan.nsi).
QString NomDesinstallateur(); // "desinstaller-tirolan.exe"

// The user's own folder of the program, where an installed program keeps the files it
// rewrites: %APPDATA%\Zelmor Dev\Zelmor Tirolan on Windows (the roaming profile, which follows
// the user from one workstation of the school's network to another), the configuration folder
// (~/.config/Zelmor Dev/Zelmor Tirolan) elsewhere. Empty when the system gives none.
QString DossierUtilisateurSysteme();

} // namespace tirolan
