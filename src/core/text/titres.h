#pragma once

#include <QString>

namespace tirolan {

// "1" gives "M.", "2" gives "Mme", anything else "M.".
QString TitreEleve(const QString &code);
// ".", "1" → "M."; "2", "M" → "Mme"; "3", "L" → "Mlle"; anything else "M.".
QString TitreIndividu(const QString &civilite);
// A date written year-month-day rewritten as day/month/year; anything else unchanged.
QString FormateDateNaissance(const QString &date);

} // namespace tirolan
