// The XML scanner over any bytes: it ends, gives no more parts than there are bytes, gives the
// same parts, names and texts each time, and walking past a section gives a reader the parts it
// would have seen dropping them one by one.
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

// The parts a reader sees when, after each start tag "e", it walks on to the next start or
// empty-element tag "s" or end tag "d" (names short enough for the fuzzer to write them): with
// PasseJusqua, or by dropping the parts one by one.
QStringList PartiesVues(const QByteArray &octets, bool passe)
{
    XmlScanner x;
    x.LoadFromBuffer(octets);
    QStringList vues;
    bool saute = false;
    while (x.Scan()) {
        const auto t = x.CurPartType();
        if (saute) {
            if (!(((t == XmlScanner::ptStartTag || t == XmlScanner::ptEmptyTag) && x.CurNameIs(u"s"))
                  || (t == XmlScanner::ptEndTag && x.CurNameIs(u"d"))))
                continue;
            saute = false;
        }
        vues.append(QString::number(int(t)) + QLatin1Char('|') + x.CurName() + QLatin1Char('|') + x.CurContent());
        if (t == XmlScanner::ptStartTag && x.CurNameIs(u"e"))
            saute = !passe || !x.PasseJusqua(u"s", u"d");
    }
    vues.append(QStringLiteral("%1|%2").arg(x.DocumentComplet()).arg(x.NomRacine()));
    return vues;
}
} // namespace

int Scanner(const std::uint8_t *octets, std::size_t taille)
{
    const QByteArray entree(reinterpret_cast<const char *>(octets), qsizetype(taille));
    TIROLAN_EXIGE(Parties(entree) == Parties(entree));
    TIROLAN_EXIGE(PartiesVues(entree, true) == PartiesVues(entree, false));
    return 0;
}

} // namespace tirolan::fuzz

TIROLAN_HARNAIS(Scanner)
