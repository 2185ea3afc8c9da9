#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>

#include <string>

// Where Qt sorts with ICU (Linux), the French order is QCollator's; built without ICU (Windows),
// QCollator would hand the sort to the system, whose order differs from ICU's and between
// versions: there the program computes ICU's French order itself (collation_francaise.h).
#ifdef Q_OS_WIN
#define TIROLAN_COLLATION_PROPRE 1
#endif

namespace tirolan {

// Removes the characters up to and including the blank (U+0000 to U+0020) at both ends.
// Unlike QString::trimmed() it keeps the no-break space that real files carry inside names.
QString Trimme(const QString &texte);

// Only the letters a to z become A to Z; every other character is kept as it is.
QString MajusculesAZ(const QString &texte);

// Compares with a to z folded to capitals and every other character by UTF-16 code unit
// (element names, configuration keys, branch names, titles, code lookups).
bool EgalAZ(QStringView a, QStringView b);
int CompareAZ(QStringView a, QStringView b);

// One-to-one Unicode case mapping: the length never changes (ß stays ß).
QString MajusculesLocale(const QString &texte);
QString MinusculesLocale(const QString &texte);
// Names are mostly plain ASCII letters: those are changed here without a look in the tables.
inline QChar MajusculeLocale(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
    return c.toUpper();
}
inline QChar MinusculeLocale(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : c;
    return c.toLower();
}

// A text's collation key: keys compare as their texts do, faster for a long sort.
class CleCollation {
public:
    int compare(const CleCollation &autre) const;

private:
    friend class Collateur;
#ifdef TIROLAN_COLLATION_PROPRE
    explicit CleCollation(std::u32string cle) : m_cle(std::move(cle)) {}
    std::u32string m_cle;
#else
    explicit CleCollation(QCollatorSortKey cle) : m_cle(std::move(cle)) {}
    QCollatorSortKey m_cle;
#endif
};

// French (France) collation, whatever the machine's LANG and on every system, with QCollator's
// two calls.
class Collateur {
public:
    explicit Collateur(Qt::CaseSensitivity casse);
    int compare(QStringView a, QStringView b) const;
    CleCollation sortKey(const QString &texte) const;

private:
#ifdef TIROLAN_COLLATION_PROPRE
    bool m_sensibleALaCasse;
#else
    QCollator m_collateur;
#endif
};

#ifndef TIROLAN_COLLATION_PROPRE
inline int CleCollation::compare(const CleCollation &autre) const { return m_cle.compare(autre.m_cle); }
inline int Collateur::compare(QStringView a, QStringView b) const { return m_collateur.compare(a, b); }
inline CleCollation Collateur::sortKey(const QString &texte) const { return CleCollation(m_collateur.sortKey(texte)); }
#endif

Collateur CollateurFrancais(Qt::CaseSensitivity casse);

// The texts in French case-insensitive order, texts equal in that order given once (the first met).
QStringList TrieFrancaisSansDoublons(const QStringList &textes);

} // namespace tirolan
