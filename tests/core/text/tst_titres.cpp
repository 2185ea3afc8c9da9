/*
 * Checks the title helpers with data rows: TitreEleve and TitreIndividu map a civility code to M.,
 * Mme or Mlle, and FormateDateNaissance turns a year-month-day date into day/month/year. The rows
 * pin down the exact codes that are recognised and how malformed dates come out.
 */
#include "text/titres.h"

#include <QTest>

using namespace tirolan;

class TestTitres : public QObject {
    Q_OBJECT

private slots:
    void titreEleve_data();
    void titreEleve();
    void titreIndividu_data();
    void titreIndividu();
    void formateDateNaissance_data();
    void formateDateNaissance();
};

void TestTitres::titreEleve_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("titre");
    // Only the exact code 2 gives Mme; empty input, a blank before 2, or any other code gives M.
    QTest::addRow("1") << QStringLiteral("1") << QStringLiteral("M.");
    QTest::addRow("2") << QStringLiteral("2") << QStringLiteral("Mme");
    QTest::addRow("empty") << QString() << QStringLiteral("M.");
    QTest::addRow("blank then 2") << QStringLiteral(" 2") << QStringLiteral("M.");
    QTest::addRow("3") << QStringLiteral("3") << QStringLiteral("M.");
}

void TestTitres::titreEleve()
{
    QFETCH(QString, code);
    QFETCH(QString, titre);
    QCOMPARE(TitreEleve(code), titre);
}

void TestTitres::titreIndividu_data()
{
    QTest::addColumn<QString>("civilite");
    QTest::addColumn<QString>("titre");
    // 2 or M give Mme, and 3 or L give Mlle; the match is exact, so small letters, MME, MLLE and
    // M. fall back to M.
    QTest::addRow("dot") << QStringLiteral(".") << QStringLiteral("M.");
    QTest::addRow("1") << QStringLiteral("1") << QStringLiteral("M.");
    QTest::addRow("2") << QStringLiteral("2") << QStringLiteral("Mme");
    QTest::addRow("3") << QStringLiteral("3") << QStringLiteral("Mlle");
    QTest::addRow("M") << QStringLiteral("M") << QStringLiteral("Mme");
    QTest::addRow("L") << QStringLiteral("L") << QStringLiteral("Mlle");
    QTest::addRow("M dot") << QStringLiteral("M.") << QStringLiteral("M.");
    QTest::addRow("MME") << QStringLiteral("MME") << QStringLiteral("M.");
    QTest::addRow("MLLE") << QStringLiteral("MLLE") << QStringLiteral("M.");
    QTest::addRow("small m") << QStringLiteral("m") << QStringLiteral("M.");
    QTest::addRow("small l") << QStringLiteral("l") << QStringLiteral("M.");
    QTest::addRow("empty") << QString() << QStringLiteral("M.");
}

void TestTitres::titreIndividu()
{
    QFETCH(QString, civilite);
    QFETCH(QString, titre);
    QCOMPARE(TitreIndividu(civilite), titre);
}

void TestTitres::formateDateNaissance_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("attendu");
    // The expectations match fixed slices of a text whose fifth character is a hyphen: the day
    // from positions 8 and 9, the month from 5 and 6, the year from 0 to 3, and anything after
    // ignored. For 2001-5-09 that gives day 9, month 5- and year 2001. Text without that hyphen,
    // such as 87-03-09 or 09/03/1987, comes back unchanged.
    QTest::addRow("year-month-day") << QStringLiteral("1987-03-09") << QStringLiteral("09/03/1987");
    QTest::addRow("with time of day") << QStringLiteral("1987-03-09T00:00:00") << QStringLiteral("09/03/1987");
    QTest::addRow("already day/month/year") << QStringLiteral("09/03/1987") << QStringLiteral("09/03/1987");
    QTest::addRow("two-digit year") << QStringLiteral("87-03-09") << QStringLiteral("87-03-09");
    QTest::addRow("one-digit month") << QStringLiteral("2001-5-09") << QStringLiteral("9/5-/2001");
    QTest::addRow("no day") << QStringLiteral("2001-05") << QStringLiteral("/05/2001");
    QTest::addRow("hyphen fifth, nothing after") << QStringLiteral("2001-") << QStringLiteral("//2001");
    QTest::addRow("empty") << QString() << QString();
}

void TestTitres::formateDateNaissance()
{
    QFETCH(QString, date);
    QFETCH(QString, attendu);
    QCOMPARE(FormateDateNaissance(date), attendu);
}

QTEST_APPLESS_MAIN(TestTitres)
#include "tst_titres.moc"
