/*
 * Text helpers for names read from files: trimming of control characters and spaces, folding of a
 * to z only, one-to-one case mapping, and French collation. Collateur either wraps a QCollator set
 * to French (France), or, where TIROLAN_COLLATION_PROPRE is defined, computes its keys with
 * CleCollationFrancaise and compares with CompareFrancais. TrieFrancaisSansDoublons builds one key
 * per text, stable-sorts the indices by key and keeps the first text of each run of equal keys.
 */
#include "text/comparaison.h"

#include "text/collation_francaise.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <QLocale>

namespace tirolan {

QString Trimme(const QString &texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte.at(debut).unicode() <= 0x20)
        ++debut;
    while (fin > debut && texte.at(fin - 1).unicode() <= 0x20)
        --fin;
    // Nothing to remove: the same QString is returned, sharing its data.
    if (debut == 0 && fin == texte.size())
        return texte;
    return texte.mid(debut, fin - debut);
}

// Only 0x61 to 0x7A drop by 32; 'é' (U+00E9) or '[' stay as they are.
static inline char16_t majAZ(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

QString MajusculesAZ(const QString &texte)
{
    QString r = texte;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char16_t c = r.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            r[i] = QChar(majAZ(c));
    }
    return r;
}

bool EgalAZ(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (majAZ(a.at(i).unicode()) != majAZ(b.at(i).unicode()))
            return false;
    return true;
}

int CompareAZ(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = majAZ(a.at(i).unicode());
        const char16_t y = majAZ(b.at(i).unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    // A prefix sorts first: "AB" against "abc" matches on two units, then 2 < 3 gives -1.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// A text already in the wanted case is given back as it is, without a copy.
QString MajusculesLocale(const QString &texte)
{
    QString r = texte;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = MajusculeLocale(texte.at(i));
        // r is written only where a character changes, so an unchanged text keeps texte's data.
        if (c != texte.at(i))
            r[i] = c;
    }
    return r;
}

QString MinusculesLocale(const QString &texte)
{
    QString r = texte;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = MinusculeLocale(texte.at(i));
        if (c != texte.at(i))
            r[i] = c;
    }
    return r;
}

#ifdef TIROLAN_COLLATION_PROPRE
Collateur::Collateur(Qt::CaseSensitivity casse)
    : m_sensibleALaCasse(casse == Qt::CaseSensitive)
{
}

int CleCollation::compare(const CleCollation &autre) const
{
    // std::u32string::compare gives only a sign; it is brought to -1, 0 or 1.
    const int r = m_cle.compare(autre.m_cle);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int Collateur::compare(QStringView a, QStringView b) const { return CompareFrancais(a, b, m_sensibleALaCasse); }

CleCollation Collateur::sortKey(const QString &texte) const
{
    return CleCollation(CleCollationFrancaise(texte, m_sensibleALaCasse));
}
#else
Collateur::Collateur(Qt::CaseSensitivity casse)
    : m_collateur(QLocale(QLocale::French, QLocale::France))
{
    m_collateur.setCaseSensitivity(casse);
    // Digits compare as characters ("10" before "9") and punctuation counts, as in the program's
    // own collation.
    m_collateur.setNumericMode(false);
    m_collateur.setIgnorePunctuation(false);
}
#endif

Collateur CollateurFrancais(Qt::CaseSensitivity casse) { return Collateur(casse); }

QStringList TrieFrancaisSansDoublons(const QStringList &textes)
{
    // A stable sort keeps equal texts in the order met, so keeping the first of each run of
    // equal texts is the same as inserting the texts one by one into a sorted list that refuses
    // a text equal to one it holds.
    const Collateur collateur = CollateurFrancais(Qt::CaseInsensitive);
    std::vector<CleCollation> cles;
    cles.reserve(size_t(textes.size()));
    for (const QString &t : textes)
        cles.push_back(collateur.sortKey(t));
    // The sort moves indices, never the QStrings, and cles stays parallel to textes.
    std::vector<qsizetype> ordre(size_t(textes.size()));
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](qsizetype a, qsizetype b) { return cles[size_t(a)].compare(cles[size_t(b)]) < 0; });

    QStringList r;
    r.reserve(textes.size());
    qsizetype precedent = -1;
    for (const qsizetype i : ordre) {
        // precedent is set only when a text is kept, so each text is compared with the first of
        // its run: "Dupont" then "DUPONT" keeps "Dupont" alone.
        if (precedent >= 0 && cles[size_t(precedent)].compare(cles[size_t(i)]) == 0)
            continue;
        r.append(textes.at(i));
        precedent = i;
    }
    return r;
}

} // namespace tirolan
