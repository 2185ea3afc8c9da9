/*
 * Checks each student record as it is placed and returns the findings in reading order, as remark
 * texts, as Anomalie records, or both. verifie stores the other remarks at once and keeps only a
 * hash and a pointer for each national number. resultats then finds the numbers given twice in one
 * sort and merges them into the stored remarks by the student's place.
 */
#include "import/verifications.h"

#include "import/textes_import.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace tirolan {

// The shape is checked first, so QDate only sees eight digits; "31/02/2024" passes the shape and
// fails on the day, while "1/02/2024" fails on its length of 9.
bool EstDateJJMMAAAA(const QString &texte)
{
    if (texte.size() != 10 || texte.at(2) != QLatin1Char('/') || texte.at(5) != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (texte.at(i) < QLatin1Char('0') || texte.at(i) > QLatin1Char('9'))
            return false;
    const QStringView t(texte);
    // QDate takes year, month, day, so the slices are taken from the end of JJ/MM/AAAA backwards.
    return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt()).isValid();
}

void VerificationEleves::verifie(const TUtilisateur &u, const QString &codeSexe)
{
    // Post-increment: the first student checked gets place 0, and each call gets a place of its
    // own, shared by all its remarks.
    const qsizetype rang = m_rang++;
    const auto remarque = [&](QString texte, GenreAnomalie genre, const QString &detail = QString()) {
        m_remarques.push_back(
            {rang, std::move(texte), Anomalie{genre, u.GroupeSecondaire, u.Titre, u.Nom, u.Prenom, u.ID, detail}});
    };
    // A number given twice is told of in this place, found at the end.
    if (u.ID.isEmpty())
        remarque(TextesImport::SansNumeroNational(u.Titre, u.Nom, u.Prenom), GenreAnomalie::SansNumeroNational);
    else
        m_numeros.push_back({qHash(u.ID), rang, &u});
    // Any code other than exactly "1" or "2", the empty one included, is told of, with the code
    // quoted in the detail.
    if (codeSexe != u"1" && codeSexe != u"2")
        remarque(TextesImport::SexeInconnu(u.Titre, u.Nom, u.Prenom, u.ID, codeSexe), GenreAnomalie::SexeInconnu,
                 QStringLiteral("code \"%1\"").arg(codeSexe));
    if (u.Nom.isEmpty())
        remarque(TextesImport::SansNom(u.Titre, u.Nom, u.Prenom, u.ID), GenreAnomalie::SansNom);
    if (u.Prenom.isEmpty())
        remarque(TextesImport::SansPrenom(u.Titre, u.Nom, u.Prenom, u.ID), GenreAnomalie::SansPrenom);
    if (!EstDateJJMMAAAA(u.DateNaissance))
        remarque(TextesImport::DateNaissanceInvalide(u.Titre, u.Nom, u.Prenom, u.ID, u.DateNaissance),
                 GenreAnomalie::DateNaissanceInvalide, QStringLiteral("\"%1\"").arg(u.DateNaissance));
}

QStringList VerificationEleves::remarques() const
{
    QStringList r;
    resultats(&r, nullptr);
    return r;
}

void VerificationEleves::resultats(QStringList *remarques, std::vector<Anomalie> *anomalies) const
{
    // Equal numbers side by side, each run in the order of reading: its first student holds the
    // number, every later one is told of. Two numbers of the same hash are told apart by their
    // text, so that even a file made to collide costs one sort.
    std::vector<const Numero *> tries;
    tries.reserve(m_numeros.size());
    for (const Numero &n : m_numeros)
        tries.push_back(&n);
    // Hash, then number text, then place: equal numbers end up side by side, each run in reading
    // order, and a hash collision between different numbers still splits into separate runs.
    std::sort(tries.begin(), tries.end(), [](const Numero *a, const Numero *b) {
        if (a->empreinte != b->empreinte)
            return a->empreinte < b->empreinte;
        if (const int c = a->eleve->ID.compare(b->eleve->ID))
            return c < 0;
        return a->rang < b->rang;
    });
    std::vector<Constat> doubles;
    // premier is the first entry of the current run; with fewer than two numbers the loop does not
    // run.
    for (size_t i = 1, premier = 0; i < tries.size(); ++i) {
        const Numero &n = *tries[i];
        const Numero &p = *tries[premier];
        // A different hash or text starts a new run, whose first student is the one that keeps the
        // number.
        if (n.empreinte != p.empreinte || n.eleve->ID != p.eleve->ID) {
            premier = i;
            continue;
        }
        const TUtilisateur &u = *n.eleve;
        const TUtilisateur &d = *p.eleve;
        // Every later student in a run is told of against the run's first, not against the one
        // just before it: places 2, 5 and 9 with one number give two remarks, both naming the
        // student at place 2.
        doubles.push_back(
            {n.rang, TextesImport::NumeroNationalEnDouble(u.Titre, u.Nom, u.Prenom, u.ID, d.Titre, d.Nom, d.Prenom),
             Anomalie{GenreAnomalie::NumeroNationalEnDouble, u.GroupeSecondaire, u.Titre, u.Nom, u.Prenom, u.ID,
                      QStringLiteral("%1 %2 %3 (%4)").arg(d.Titre, d.Nom, d.Prenom, d.GroupeSecondaire)}});
    }
    std::sort(doubles.begin(), doubles.end(), [](const Constat &a, const Constat &b) { return a.rang < b.rang; });

    // The number's remark comes first among its student's, as its check does.
    const auto ajoute = [&](const Constat &c) {
        if (remarques)
            remarques->append(c.texte);
        if (anomalies)
            anomalies->push_back(c.anomalie);
    };
    if (remarques)
        remarques->reserve(remarques->size() + qsizetype(m_remarques.size() + doubles.size()));
    auto d = doubles.begin();
    for (const Constat &c : m_remarques) {
        // A duplicate whose place is at or before a remark's place comes first, so a student's
        // duplicate remark leads its own remarks, as the number check comes first in verifie.
        for (; d != doubles.end() && d->rang <= c.rang; ++d)
            ajoute(*d);
        ajoute(c);
    }
    for (; d != doubles.end(); ++d)
        ajoute(*d);
}

} // namespace tirolan
