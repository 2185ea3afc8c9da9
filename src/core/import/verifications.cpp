#include "import/verifications.h"

#include "import/textes_import.h"

#include <QDate>
#include <QHash>

#include <algorithm>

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
    const qsizetype rang = m_rang++;
    const auto remarque = [&](QString texte) { m_remarques.emplace_back(rang, std::move(texte)); };
    // A number given twice is told of in this place, found at the end.
    if (u.ID.isEmpty())
        remarque(TextesImport::SansNumeroNational(u.Titre, u.Nom, u.Prenom));
    else
        m_numeros.push_back({qHash(u.ID), rang, &u});
    if (codeSexe != u"1" && codeSexe != u"2")
        remarque(TextesImport::SexeInconnu(u.Titre, u.Nom, u.Prenom, u.ID, codeSexe));
    if (u.Nom.isEmpty())
        remarque(TextesImport::SansNom(u.Titre, u.Nom, u.Prenom, u.ID));
    if (u.Prenom.isEmpty())
        remarque(TextesImport::SansPrenom(u.Titre, u.Nom, u.Prenom, u.ID));
    if (!EstDateJJMMAAAA(u.DateNaissance))
        remarque(TextesImport::DateNaissanceInvalide(u.Titre, u.Nom, u.Prenom, u.ID, u.DateNaissance));
}

QStringList VerificationEleves::remarques() const
{
    // Equal numbers side by side, each run in the order of reading: its first student holds the
    // number, every later one is told of. Two numbers of the same hash are told apart by their
    // text, so that even a file made to collide costs one sort.
    std::vector<const Numero *> tries;
    tries.reserve(m_numeros.size());
    for (const Numero &n : m_numeros)
        tries.push_back(&n);
    std::sort(tries.begin(), tries.end(), [](const Numero *a, const Numero *b) {
        if (a->empreinte != b->empreinte)
            return a->empreinte < b->empreinte;
        if (const int c = a->eleve->ID.compare(b->eleve->ID))
            return c < 0;
        return a->rang < b->rang;
    });
    std::vector<std::pair<qsizetype, QString>> doubles;
    for (size_t i = 1, premier = 0; i < tries.size(); ++i) {
        const Numero &n = *tries[i];
        const Numero &p = *tries[premier];
        if (n.empreinte != p.empreinte || n.eleve->ID != p.eleve->ID) {
            premier = i;
            continue;
        }
        const TUtilisateur &u = *n.eleve;
        const TUtilisateur &d = *p.eleve;
        doubles.emplace_back(n.rang, TextesImport::NumeroNationalEnDouble(u.Titre, u.Nom, u.Prenom, u.ID, d.Titre,
                                                                            d.Nom, d.Prenom));
    }
    std::sort(doubles.begin(), doubles.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    // The number's remark comes first among its student's, as its check does.
    QStringList r;
    r.reserve(qsizetype(m_remarques.size() + doubles.size()));
    auto d = doubles.begin();
    for (const auto &[rang, texte] : m_remarques) {
        for (; d != doubles.end() && d->first <= rang; ++d)
            r.append(d->second);
        r.append(texte);
    }
    for (; d != doubles.end(); ++d)
        r.append(d->second);
    return r;
}

} // namespace tirolan
