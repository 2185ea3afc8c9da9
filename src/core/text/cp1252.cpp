/*
 * Converts between bytes and UTF-16 for Windows-1252, and decodes ISO-8859-15 bytes one at a time.
 * Outside 0x80 to 0x9F a Windows-1252 byte is its own code point, so only that range is looked up
 * in kCp1252Haut. Encoding first takes the code points that stand for themselves, then searches
 * the table, and writes '?' for any other character.
 */
#include "text/cp1252.h"

namespace tirolan {

namespace {
// 0x80 to 0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr char16_t kCp1252Haut[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QChar DecodeCp1252(unsigned char octet)
{
    if (octet >= 0x80 && octet <= 0x9F) {
        const char16_t c = kCp1252Haut[octet - 0x80];
        // Unassigned bytes are kept as the C1 control of the same value, as Windows does.
        return QChar(c ? c : char16_t(octet));
    }
    return QChar(char16_t(octet));
}

// The switch covers the eight bytes that map to other code points; every other byte is its own,
// 0xE9 giving U+00E9.
QChar DecodeIso885915(unsigned char octet)
{
    switch (octet) {
    case 0xA4: return QChar(char16_t(0x20AC));
    case 0xA6: return QChar(char16_t(0x0160));
    case 0xA8: return QChar(char16_t(0x0161));
    case 0xB4: return QChar(char16_t(0x017D));
    case 0xB8: return QChar(char16_t(0x017E));
    case 0xBC: return QChar(char16_t(0x0152));
    case 0xBD: return QChar(char16_t(0x0153));
    case 0xBE: return QChar(char16_t(0x0178));
    default: return QChar(char16_t(octet));
    }
}

QString DepuisCp1252(const char *octets, qsizetype taille)
{
    // One byte always gives one UTF-16 unit, so the length is known and each unit is written once.
    QString r(taille, Qt::Uninitialized);
    QChar *d = r.data();
    for (qsizetype i = 0; i < taille; ++i)
        d[i] = DecodeCp1252(static_cast<unsigned char>(octets[i]));
    return r;
}

QString DepuisCp1252(const QByteArray &octets) { return DepuisCp1252(octets.constData(), octets.size()); }

bool DansCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    if (u >= 0x80 && u <= 0x9F) // the five unassigned bytes map to themselves
        return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
    // The other code points of U+0080 to U+009F cannot be encoded; the rest is searched in the
    // table, U+20AC being found at index 0, byte 0x80.
    for (char16_t h : kCp1252Haut)
        if (h && h == u)
            return true;
    return false;
}

QString VersCp1252Possible(const QString &texte)
{
    QString r = texte;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (!DansCp1252(r.at(i)))
            r[i] = QLatin1Char('?');
    return r;
}

QByteArray VersCp1252(const QString &texte)
{
    QByteArray r;
    r.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) {
            r += char(u);
            continue;
        }
        char octet = '?';
        // The search does not stop at a match; as each code point is in the table once, the byte
        // found is the only one.
        for (int i = 0; i < 32; ++i)
            if (kCp1252Haut[i] && kCp1252Haut[i] == u)
                octet = char(0x80 + i);
        r += octet;
    }
    return r;
}

} // namespace tirolan
