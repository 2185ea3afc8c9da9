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

void VerifieEleves(const std::vector<LecteurEleves::ElevePlace> &places,
                   const std::function<void(const QString &)> &remarque)
{
    QHash<QString, const TUtilisateur *> parNumero;
    parNumero.reserve(qsizetype(places.size()));
    for (const auto &[u, code] : places) {
        if (u->ID.isEmpty()) {
            remarque(TextesImport::SansNumeroNational(u->Titre, u->Nom, u->Prenom));
        } else {
            const auto it = parNumero.constFind(u->ID);
            if (it == parNumero.constEnd()) {
                parNumero.insert(u->ID, u);
            } else {
                const TUtilisateur *premier = *it;
                remarque(TextesImport::NumeroNationalEnDouble(u->Titre, u->Nom, u->Prenom, u->ID, premier->Titre,
                                                              premier->Nom, premier->Prenom));
            }
        }
        if (code != u"1" && code != u"2")
            remarque(TextesImport::SexeInconnu(u->Titre, u->Nom, u->Prenom, u->ID, code));
        if (u->Nom.isEmpty())
            remarque(TextesImport::SansNom(u->Titre, u->Nom, u->Prenom, u->ID));
        if (u->Prenom.isEmpty())
            remarque(TextesImport::SansPrenom(u->Titre, u->Nom, u->Prenom, u->ID));
        if (!EstDateJJMMAAAA(u->DateNaissance))
            remarque(TextesImport::DateNaissanceInvalide(u->Titre, u->Nom, u->Prenom, u->ID, u->DateNaissance));
    }
}

} // namespace tirolan
