#pragma once

#include <QCollator>
#include <QString>
#include <QStringList>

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

// French (France) collation, whatever the machine's LANG.
QCollator CollateurFrancais(Qt::CaseSensitivity casse);

// The texts in French case-insensitive order, texts equal in that order given once (the first met).
QStringList TrieFrancaisSansDoublons(const QStringList &textes);

} // namespace tirolan
