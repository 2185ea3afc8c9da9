/*
 * Puts a person's names into house form, and fills the surname or one of the three first names
 * from the name element the scanner stands on.
 */
#include "import/identite.h"

#include "import/xml_scanner.h"

namespace tirolan {

void NormaliseIdentite(TUtilisateur &U, const PrenomsAccentues &liste, bool TraiterCaseNomPrenom, bool AccentuerPrenoms,
                       bool ConserverLesMajusculesAccentuees)
{
    const bool conserver = ConserverLesMajusculesAccentuees;
    // The flag goes in inverted: keeping accented capitals tells NomEnMajuscules and CasePrenom
    // not to strip them.
    if (TraiterCaseNomPrenom) {
        U.Nom = NomEnMajuscules(U.Nom, !conserver);
        if (!U.NomUsage.isEmpty())
            U.NomUsage = NomEnMajuscules(U.NomUsage, !conserver);
    }
    // Only the first word of the first name is kept; Prenom2 and Prenom3 keep all of theirs.
    U.Prenom = PremierMot(U.Prenom);
    if (TraiterCaseNomPrenom)
        U.Prenom = CasePrenom(U.Prenom, !conserver);
    if (AccentuerPrenoms) {
        for (QString *champ : {&U.Prenom, &U.Prenom2, &U.Prenom3}) {
            if (champ->isEmpty())
                continue;
            // Without kept capitals, the first letter loses its accent before the list lookup, so
            // any accent on it comes back only through AccentuePrenom.
            if (!conserver)
                (*champ)[0] = LettreSansAccent(champ->at(0));
            *champ = AccentuePrenom(liste, *champ, conserver);
        }
    }
    // Empty second or third names add no space: "Jean", "", "Marc" gives "Jean Marc".
    U.Prenom123 = U.Prenom;
    if (!U.Prenom2.isEmpty())
        U.Prenom123 += QLatin1Char(' ') + U.Prenom2;
    if (!U.Prenom3.isEmpty())
        U.Prenom123 += QLatin1Char(' ') + U.Prenom3;
}

bool LitNomOuPrenom(const XmlScanner &x, TUtilisateur &U, std::initializer_list<QStringView> balisesNom)
{
    QString *champ = nullptr;
    for (QStringView balise : balisesNom)
        if (x.CurNameIs(balise))
            champ = &U.Nom;
    if (!champ) {
        if (x.CurNameIs(u"PRENOM"))
            champ = &U.Prenom;
        else if (x.CurNameIs(u"PRENOM2"))
            champ = &U.Prenom2;
        else if (x.CurNameIs(u"PRENOM3"))
            champ = &U.Prenom3;
        else
            return false;
    }
    *champ = NettoieSeparateurs(x.CurContent());
    return true;
}

} // namespace tirolan
