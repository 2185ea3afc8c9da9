#include "app/emplacements.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tirolan;

class TestEmplacements : public QObject {
    Q_OBJECT
private slots:
    void dossierInstalle();
    void dossierAbsent();
};

// <préfixe>/bin/ finds <préfixe>/share/tirolan/, whatever the form of the path it is given.
void TestEmplacements::dossierInstalle()
{
    QTemporaryDir prefixe;
    QVERIFY(QDir(prefixe.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(prefixe.path()).mkpath(QStringLiteral("share/tirolan")));
    const QString attendu = QDir(prefixe.path()).canonicalPath() + QStringLiteral("/share/tirolan/");
    const QString bin = QDir(prefixe.path()).canonicalPath() + QStringLiteral("/bin");
    QCOMPARE(DossierDonneesPartagees(bin), attendu);
    QCOMPARE(DossierDonneesPartagees(bin + QLatin1Char('/')), attendu);
    QCOMPARE(DossierDonneesPartagees(bin + QStringLiteral("/../bin")), attendu);
}

// A build folder, or a prefix without the folder, has none.
void TestEmplacements::dossierAbsent()
{
    QTemporaryDir prefixe;
    QVERIFY(QDir(prefixe.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(prefixe.path()).mkpath(QStringLiteral("share/autre")));
    QCOMPARE(DossierDonneesPartagees(prefixe.filePath(QStringLiteral("bin"))), QString());
    QCOMPARE(DossierDonneesPartagees(QString()), QString());
}

QTEST_GUILESS_MAIN(TestEmplacements)
#include "tst_emplacements.moc"
