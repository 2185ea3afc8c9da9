#include "text/titres.h"

#include "text/cp1252.h"

namespace tirolan {

QString TitreEleve(const QString &code)
{
    if (code == QLatin1String("2"))
        return QStringLiteral("Mme");
    return QStringLiteral("M.");
}

QString TitreIndividu(const QString &civilite)
{
    // Exact comparisons, the first equal text deciding.
    struct Regle {
        const char *texte;
        const char *titre;
    };
    static constexpr Regle regles[] = {
        {".", "M."}, {"1", "M."}, {"2", "Mme"}, {"3", "Mlle"}, {"M", "Mme"}, {"L", "Mlle"},
    };
    for (const Regle &r : regles)
        if (civilite == QLatin1String(r.texte))
            return QString::fromLatin1(r.titre);
    return QStringLiteral("M.");
}

QString FormateDateNaissance(const QString &date)
{
    // Only a text whose first hyphen is its fifth character is taken for year-month-day;
    // nothing else is checked, and pieces running past the end are cut short.
    if (date.indexOf(QLatin1Char('-')) != 4)
        return date;
    const QString annee = VersCp1252Possible(date.mid(0, 4));
    const QString mois = VersCp1252Possible(date.mid(5, 2));
    const QString jour = VersCp1252Possible(date.mid(8, 2));
    return jour + QLatin1Char('/') + mois + QLatin1Char('/') + annee;
}

} // namespace tirolan
