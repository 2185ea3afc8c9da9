#pragma once

#include <QString>

namespace tirolan {

// The folder of the files shipped with an installed program: <préfixe>/share/tirolan/ when the
// executable lies in <préfixe>/bin/. Given the executable's folder; returns the absolute path,
// ending with '/', when that folder exists, an empty string otherwise (a program run from its
// build folder keeps its files next to itself).
QString DossierDonneesPartagees(const QString &repertoireProgramme);

} // namespace tirolan
