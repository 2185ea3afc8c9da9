#include "app/emplacements.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tirolan;

class TestEmplacements : public QObject {
    Q_OBJECT
private slots:
    void dossierInstalle();
    void dossierAbsent();
    void installeParLeSetupWindows();
    void dossierUtilisateur();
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

// The Windows setup leaves its uninstaller beside the programs: that folder is an installed
// program's, whose files are shipped there; a portable copy (the same files without it) is not.
void TestEmplacements::installeParLeSetupWindows()
{
    QTemporaryDir racine;
    const QString dossier = QDir(racine.path()).canonicalPath() + QStringLiteral("/Collège Émile-Zola/Tirolan");
    QVERIFY(QDir().mkpath(dossier));
    QCOMPARE(DossierDonneesPartagees(dossier), QString());
    QFile desinstallateur(dossier + QLatin1Char('/') + NomDesinstallateur());
    QVERIFY(desinstallateur.open(QIODevice::WriteOnly));
    desinstallateur.close();
    QCOMPARE(DossierDonneesPartagees(dossier), dossier + QLatin1Char('/'));
    QCOMPARE(DossierDonneesPartagees(dossier + QLatin1Char('/')), dossier + QLatin1Char('/'));
    // A folder of that name is not the file.
    QVERIFY(desinstallateur.remove());
    QVERIFY(QDir(dossier).mkdir(NomDesinstallateur()));
    QCOMPARE(DossierDonneesPartagees(dossier), QString());
}

// The user's folder: under %APPDATA% on Windows, the configuration folder elsewhere; named
// after the maker and the program in both.
void TestEmplacements::dossierUtilisateur()
{
    NommeApplication();
    const QString dossier = DossierUtilisateurSysteme();
    QVERIFY(dossier.endsWith(QStringLiteral("/Zelmor Dev/Zelmor Tirolan")));
#ifdef Q_OS_WIN
    const QString appdata = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QVERIFY(!appdata.isEmpty());
    QCOMPARE(dossier.toLower(), (appdata + QStringLiteral("/Zelmor Dev/Zelmor Tirolan")).toLower());
#else
    QCOMPARE(dossier, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
#endif
}

QTEST_GUILESS_MAIN(TestEmplacements)
#include "tst_emplacements.moc"
