// The XML scanner over any bytes: it ends, gives no more parts than there are bytes, and gives
// the same parts, names and texts each time.
#include "harnais.h"

#include "import/xml_scanner.h"

#include <QByteArray>
#include <QStringList>

namespace tirolan::fuzz {

namespace {
QStringList Parties(const QByteArray &octets)
{
    XmlScanner x;
    x.LoadFromBuffer(octets);
    QStringList parties;
    while (x.Scan()) {
        TIROLAN_EXIGE(parties.size() <= octets.size());
        const auto t = x.CurPartType();
        TIROLAN_EXIGE(t != XmlScanner::ptNone);
        QString p = QString::number(int(t)) + QLatin1Char('|') + x.CurName() + QLatin1Char('|') + x.CurContent();
        if (t == XmlScanner::ptStartTag || t == XmlScanner::ptEmptyTag) {
            // An attribute said to be there is read; one that is not reads as empty.
            TIROLAN_EXIGE(x.Value(u"\u0001absent").isEmpty() && !x.HasAttribute(u"\u0001absent"));
            p += QLatin1Char('|') + x.Value(u"ID") + QLatin1Char('|') + x.Value(u"CODE");
            TIROLAN_EXIGE(x.HasAttribute(u"ID") || x.Value(u"ID").isEmpty());
        }
        parties.append(p);
    }
    TIROLAN_EXIGE(!x.Scan()); // the end stays the end
    return parties;
}
} // namespace

int Scanner(const std::uint8_t *octets, std::size_t taille)
{
    const QByteArray entree(reinterpret_cast<const char *>(octets), qsizetype(taille));
    TIROLAN_EXIGE(Parties(entree) == Parties(entree));
    return 0;
}

} // namespace tirolan::fuzz

TIROLAN_HARNAIS(Scanner)
