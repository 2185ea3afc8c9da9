// The one CSV writer: how each field is written under each rule.
#include "text/csv.h"

#include <QTest>

using namespace tirolan;

class TestCsv : public QObject {
    Q_OBJECT
private slots:
    void champ_data();
    void champ();
    void ligneEtFichier();
};

void TestCsv::champ_data()
{
    QTest::addColumn<int>("regle");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("ecrit");
    const int exports = int(RegleCsv::Guillemets::SiNecessaire);
    const int codes = int(RegleCsv::Guillemets::TableDesCodes);
    QTest::addRow("plain") << exports << QStringLiteral("Hélène") << QStringLiteral("Hélène");
    QTest::addRow("empty") << exports << QString() << QString();
    QTest::addRow("separator") << exports << QStringLiteral("a;b") << QStringLiteral("\"a;b\"");
    QTest::addRow("quotes doubled") << exports << QStringLiteral("Latin; grec \"ancien\"")
                                    << QStringLiteral("\"Latin; grec \"\"ancien\"\"\"");
    QTest::addRow("leading blank kept bare in exports") << exports << QStringLiteral(" x") << QStringLiteral(" x");
    QTest::addRow("controls below blank") << exports << QStringLiteral("a\r\nb\tc") << QStringLiteral("a  b c");
    QTest::addRow("DEL") << exports << QStringLiteral("a\x7F" "b") << QStringLiteral("a b");
    QTest::addRow("C1 control") << exports << (QStringLiteral("a") + QChar(0x85) + QStringLiteral("b"))
                                << QStringLiteral("a b");
    QTest::addRow("C1 bounds") << exports << (QChar(0x80) + QStringLiteral("-") + QChar(0x9F) + QChar(0xA0))
                               << (QStringLiteral(" - ") + QChar(0xA0));
    QTest::addRow("line and paragraph separators")
        << exports << (QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029))
        << QStringLiteral("a b ");
    QTest::addRow("quoted and blanked") << exports << QStringLiteral("\"a\nb\"") << QStringLiteral("\"\"\"a b\"\"\"");
    QTest::addRow("code table: leading blank quoted") << codes << QStringLiteral(" x") << QStringLiteral("\" x\"");
    QTest::addRow("code table: comment mark quoted") << codes << QStringLiteral("#x") << QStringLiteral("\"#x\"");
    QTest::addRow("code table: controls kept") << codes << QStringLiteral("a\tb") << QStringLiteral("a\tb");
    QTest::addRow("code table: trailing control quoted") << codes << QStringLiteral("ab\t") << QStringLiteral("\"ab\t\"");
}

void TestCsv::champ()
{
    QFETCH(int, regle);
    QFETCH(QString, texte);
    QFETCH(QString, ecrit);
    const auto guillemets = RegleCsv::Guillemets(regle);
    const EcrivainCsv csv(
        RegleCsv{QLatin1Char(';'), guillemets, guillemets != RegleCsv::Guillemets::TableDesCodes});
    QCOMPARE(csv.champ(texte), ecrit);
}

void TestCsv::ligneEtFichier()
{
    const EcrivainCsv csv;
    QCOMPARE(csv.ligne({QStringLiteral("a"), QString(), QStringLiteral("c;d")}), QStringLiteral("a;;\"c;d\""));
    QCOMPARE(EcrivainCsv::contenu({QStringLiteral("é"), QString()}), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n\r\n"));
    QCOMPARE(EcrivainCsv::contenu({}), QByteArray("\xEF\xBB\xBF"));
}

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
