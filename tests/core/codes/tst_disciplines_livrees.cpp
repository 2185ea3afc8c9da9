/*
 * Checks the code table shipped under data against the program's own loader and writer. Loading it
 * and writing it back must give the same bytes, and its copy in the build directory must match it
 * byte for byte. Common codes must give the expected abbreviations, and each line must hold
 * exactly four fields within the field capacities.
 */
#include "codes/disciplines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tirolan;

// The code table shipped next to the executable: it must be in the very form the program
// writes (so that the first change made on the codes page rewrites only that change), and it
// must translate the codes that every school's staff file carries.
class TestDisciplinesLivrees : public QObject {
    Q_OBJECT

private slots:
    void allerRetourOctetPourOctet();
    void copieDansLeDossierDuProgramme();
    void codesCourants_data();
    void codesCourants();
    void abreviationsCourtes();

private:
    // Built at compile time from the TIROLAN_SOURCE_DIR literal, so the test reads the checked-in
    // file, not a copy.
    static QString source() { return QStringLiteral(TIROLAN_SOURCE_DIR "/data/DisciplinesOuFonctions.csv"); }
    // Gives an empty array when the file cannot be opened.
    static QByteArray octets(const QString &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

void TestDisciplinesLivrees::allerRetourOctetPourOctet()
{
    const QByteArray livre = octets(source());
    QVERIFY(livre.startsWith("\xEF\xBB\xBF"));
    QVERIFY(livre.endsWith("\r\n"));
    // Each '\n' must be part of a "\r\n", so no line ends in a bare LF.
    QCOMPARE(livre.count('\n'), livre.count("\r\n"));

    TListeDisciplinesOuFonctions liste;
    // Requiring at least one row keeps an empty or unreadable file from passing the byte
    // comparison below.
    QVERIFY(ChargeDisciplinesOuFonctions(liste, source()) > 0);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString reecrit = dossier.filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
    QVERIFY(EnregistreDisciplinesOuFonctions(liste, reecrit));
    QCOMPARE(octets(reecrit), livre);
}

void TestDisciplinesLivrees::copieDansLeDossierDuProgramme()
{
    QCOMPARE(octets(QStringLiteral(TIROLAN_BINARY_DIR "/DisciplinesOuFonctions.csv")), octets(source()));
}

void TestDisciplinesLivrees::codesCourants_data()
{
    QTest::addColumn<QString>("fonction");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("abreviation");
    QTest::addRow("mathématiques") << QStringLiteral("ENS") << QStringLiteral("L1300") << QStringLiteral("Maths");
    QTest::addRow("anglais") << QStringLiteral("ENS") << QStringLiteral("L0422") << QStringLiteral("Anglais");
    QTest::addRow("EPS") << QStringLiteral("ENS") << QStringLiteral("L1900") << QStringLiteral("EPS");
    QTest::addRow("lettres modernes") << QStringLiteral("ENS") << QStringLiteral("L0202") << QStringLiteral("Lettres");
    QTest::addRow("histoire-géographie") << QStringLiteral("ENS") << QStringLiteral("L1000")
                                         << QString::fromUtf8("Hist-Géo");
    QTest::addRow("direction") << QStringLiteral("DIR") << QStringLiteral("D0010") << QStringLiteral("Direction");
    QTest::addRow("vie scolaire") << QStringLiteral("EDU") << QStringLiteral("E0030") << QStringLiteral("Vie scolaire");
    QTest::addRow("code absent") << QStringLiteral("ENS") << QStringLiteral("L9999") << QStringLiteral("ProfsAutres");
}

void TestDisciplinesLivrees::codesCourants()
{
    QFETCH(QString, fonction);
    QFETCH(QString, code);
    QFETCH(QString, abreviation);
    TListeDisciplinesOuFonctions liste;
    // The count is not checked; a failed load shows up as a wrong abbreviation.
    ChargeDisciplinesOuFonctions(liste, source());
    QCOMPARE(LibelleDisciplineOuFonction(liste, fonction, code), abreviation);
}

void TestDisciplinesLivrees::abreviationsCourtes()
{
    // Each abbreviation becomes a node caption: it must fit its field whole, never be cut.
    QFile f(source());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The BOM character is removed before splitting, and SkipEmptyParts drops the empty piece
    // after the last CRLF.
    const QStringList lignes =
        QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lignes.size() >= 18);
    for (const QString &ligne : lignes) {
        // A plain split on ';', so a shipped field holding ';' between quotes would give more than
        // four parts and fail.
        const QStringList champs = ligne.split(QLatin1Char(';'));
        QCOMPARE(champs.size(), 4);
        QVERIFY2(!champs.at(3).isEmpty(), qPrintable(ligne));
        QVERIFY2(champs.at(3).size() <= TDisciplineOuFonction::CapaciteAbreviation, qPrintable(ligne));
        QVERIFY2(champs.at(2).size() <= TDisciplineOuFonction::CapaciteDiscipline, qPrintable(ligne));
    }
}

QTEST_GUILESS_MAIN(TestDisciplinesLivrees)
#include "tst_disciplines_livrees.moc"
