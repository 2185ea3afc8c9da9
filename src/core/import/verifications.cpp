#include "import/verifications.h"

#include "import/textes_import.h"

#include <QDate>
#include <QHash>

namespace tirolan {

bool EstDateJJMMAAAA(const QString &texte)
{
    if (texte.size() != 10 || texte.at(2) != QLatin1Char('/') || texte.at(5) != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (texte.at(i) < QLatin1Char('0') || texte.at(i) > QLatin1Char('9'))
            return false;
    const QStringView t(texte);
    return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt()).isValid();
}

void VerificationEleves::verifie(const TUtilisateur &u, const QString &codeSexe)
{
    if (u.ID.isEmpty()) {
        m_remarques.append(TextesImport::SansNumeroNational(u.Titre, u.Nom, u.Prenom));
    } else {
        const auto it = m_parNumero.constFind(u.ID);
        if (it == m_parNumero.constEnd()) {
            m_parNumero.insert(u.ID, &u);
        } else {
            const TUtilisateur *premier = *it;
            m_remarques.append(TextesImport::NumeroNationalEnDouble(u.Titre, u.Nom, u.Prenom, u.ID, premier->Titre,
                                                                    premier->Nom, premier->Prenom));
        }
    }
    if (codeSexe != u"1" && codeSexe != u"2")
        m_remarques.append(TextesImport::SexeInconnu(u.Titre, u.Nom, u.Prenom, u.ID, codeSexe));
    if (u.Nom.isEmpty())
        m_remarques.append(TextesImport::SansNom(u.Titre, u.Nom, u.Prenom, u.ID));
    if (u.Prenom.isEmpty())
        m_remarques.append(TextesImport::SansPrenom(u.Titre, u.Nom, u.Prenom, u.ID));
    if (!EstDateJJMMAAAA(u.DateNaissance))
        m_remarques.append(TextesImport::DateNaissanceInvalide(u.Titre, u.Nom, u.Prenom, u.ID, u.DateNaissance));
}

} // namespace tirolan
