/*
 * Checks the helpers that load line files. DecodeTexte picks the encoding from a byte-order mark,
 * else keeps valid UTF-8, else reads the whole input as Windows-1252. DecoupeLignes splits on
 * CRLF, LF or CR, and LitLignesFichier chains both on a file on disk. TrieSansDoublons sorts in
 * French order, drops lines that differ only in case and expands tabs. The built-in first-name
 * list is checked for its size, sample entries, and being already sorted with no duplicates.
 */
#include "text/fichier_texte.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tirolan;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
} // namespace

class TestFichierTexte : public QObject {
    Q_OBJECT

private slots:
    void decodeTexte_data();
    void decodeTexte();
    void decoupeLignes_data();
    void decoupeLignes();
    void litLignesFichier();
    void trieSansDoublons_data();
    void trieSansDoublons();
    void prenomsInternes();
};

void TestFichierTexte::decodeTexte_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("texte");
    QTest::addRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBFZo\xC3\xA9") << U("Zoé");
    // The explicit length of 10 is needed because the UTF-16 bytes hold zeros, which would end a
    // plain char string.
    QTest::addRow("UTF-16 LE mark") << QByteArray("\xFF\xFEZ\0o\0\xE9\0\x53\x01", 10) << U("Zoéœ");
    QTest::addRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0Z\0o\0\xE9\x01\x53", 10) << U("Zoéœ");
    QTest::addRow("valid UTF-8 without mark") << QByteArray("Zo\xC3\xA9 \xC5\x93") << U("Zoé œ");
    // Bytes in 0x80 to 0x9F take their Windows-1252 letters, not Latin-1 control characters.
    QTest::addRow("Windows-1252 bytes") << QByteArray("Zo\xE9 \x9C \x80") << U("Zoé œ €");
    // A valid two-byte UTF-8 sequence followed by an invalid byte sends the whole input to
    // Windows-1252, so the pair shows as two characters.
    QTest::addRow("one bad byte makes it all Windows-1252") << QByteArray("\xC3\xA9\xE9") << U("Ã©é");
    QTest::addRow("UTF-8 mark only") << QByteArray("\xEF\xBB\xBF") << QString();
    QTest::addRow("empty") << QByteArray() << QString();
}

void TestFichierTexte::decodeTexte()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, texte);
    QCOMPARE(DecodeTexte(octets), texte);
}

void TestFichierTexte::decoupeLignes_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("lignes");
    QTest::addRow("three kinds of end") << U("a\r\nb\nc\rd") << QStringList({U("a"), U("b"), U("c"), U("d")});
    QTest::addRow("final end adds no line") << U("a\r\n") << QStringList({U("a")});
    QTest::addRow("empty line kept") << U("a\n\nb\n") << QStringList({U("a"), QString(), U("b")});
    // CR followed by CRLF counts as two ends, giving an empty line between a and b; LF followed by
    // CR, in the next row, reads the same way.
    QTest::addRow("CR then CR LF") << U("a\r\r\nb") << QStringList({U("a"), QString(), U("b")});
    QTest::addRow("LF CR is two ends") << U("a\n\rb") << QStringList({U("a"), QString(), U("b")});
    QTest::addRow("blanks kept") << U(" a \n") << QStringList({U(" a ")});
    // One line end alone yields one empty line, while empty text yields none.
    QTest::addRow("one end only") << U("\n") << QStringList({QString()});
    QTest::addRow("empty") << QString() << QStringList();
}

void TestFichierTexte::decoupeLignes()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, lignes);
    QCOMPARE(DecoupeLignes(texte), lignes);
}

void TestFichierTexte::litLignesFichier()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("PrenomsAccentues.TXT"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A UTF-16 LE file with its mark, written with an explicit length of 14 because of the zero
    // bytes; the first line ends with CRLF and the last with a lone CR.
    f.write(QByteArray("\xFF\xFE"
                       "\xC9\0l\0\r\0\n\0"
                       "\x1C\x01\r\0",
                       14));
    f.close();
    QStringList lignes;
    QVERIFY(LitLignesFichier(chemin, lignes));
    QCOMPARE(lignes, QStringList({U("Él"), U("Ĝ")}));

    lignes = QStringList({U("reste")});
    // A missing file makes the call return false.
    QVERIFY(!LitLignesFichier(dossier.filePath(QStringLiteral("absent.txt")), lignes));
}

void TestFichierTexte::trieSansDoublons_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("attendu");
    // Lines equal but for case are duplicates and the first one met is kept: Abel here, abel in
    // the next row.
    QTest::addRow("first met stays") << QStringList({U("zoé"), U("Abel"), U("abel")})
                                     << QStringList({U("Abel"), U("zoé")});
    QTest::addRow("small letters first met")
        << QStringList({U("abel"), U("zoé"), U("ABEL")}) << QStringList({U("abel"), U("zoé")});
    // Accents sort after the base letter, so Émile falls between Edgar and Eric, and émile is
    // dropped as a case-only duplicate of Émile.
    QTest::addRow("French order of accents") << QStringList({U("Eric"), U("Émile"), U("Edgar"), U("émile")})
                                             << QStringList({U("Edgar"), U("Émile"), U("Eric")});
    QTest::addRow("accent is a difference") << QStringList({U("Lea"), U("Léa")}) << QStringList({U("Lea"), U("Léa")});
    // Tabs move to the next multiple of 8 columns: from column 0 that is eight blanks, after abc
    // five, and after the eight letters abcdefgh a full eight more.
    QTest::addRow("tab to the next eighth column")
        << QStringList({U("\tx"), U("abc\td"), U("abcdefgh\ti")})
        << QStringList({U("        x"), U("abc     d"), U("abcdefgh        i")});
    QTest::addRow("empty") << QStringList() << QStringList();
}

void TestFichierTexte::trieSansDoublons()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, attendu);
    QCOMPARE(TrieSansDoublons(lignes), attendu);
}

void TestFichierTexte::prenomsInternes()
{
    const QStringList &l = PrenomsAccentuesInternes();
    QCOMPARE(l.size(), 221);
    QCOMPARE(l.first(), U("Abélard"));
    QCOMPARE(l.last(), U("Zoé"));
    // Two entries carry trailing blanks, checked here with their exact counts and counted again by
    // the loop below.
    QCOMPARE(l.at(1), U("Abélia") + QString(12, QLatin1Char(' ')));
    QCOMPARE(l.at(61), U("Eléonore") + QString(3, QLatin1Char(' ')));
    QCOMPARE(l.at(120), U("Léa"));
    int avecBlancs = 0;
    for (const QString &p : l)
        if (p.endsWith(QLatin1Char(' ')))
            ++avecBlancs;
    QCOMPARE(avecBlancs, 2);
    // The list is in the order the start-up loader gives a file, with no two equal lines.
    QCOMPARE(TrieSansDoublons(l), l);
}

QTEST_APPLESS_MAIN(TestFichierTexte)
#include "tst_fichier_texte.moc"
