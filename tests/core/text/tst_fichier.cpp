#include "text/fichier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace tirolan;

// Whole-file writes and the French reasons of their failures.
class TestFichier : public QObject {
    Q_OBJECT

private slots:
    void raisonDuSysteme_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("raison");
        QTest::addRow("EACCES") << int(EACCES) << QStringLiteral("accès refusé");
        QTest::addRow("EPERM") << int(EPERM) << QStringLiteral("accès refusé");
        QTest::addRow("EROFS") << int(EROFS) << QStringLiteral("accès refusé (support en lecture seule)");
        QTest::addRow("ENOSPC") << int(ENOSPC) << QStringLiteral("disque plein");
        QTest::addRow("EDQUOT") << int(EDQUOT) << QStringLiteral("disque plein");
        QTest::addRow("ENOENT") << int(ENOENT) << QStringLiteral("dossier introuvable");
        QTest::addRow("EISDIR") << int(EISDIR) << QStringLiteral("c'est un dossier");
        QTest::addRow("inconnu") << 9999 << QStringLiteral("erreur du système (9999)");
    }

    void raisonDuSysteme()
    {
        QFETCH(int, numero);
        QFETCH(QString, raison);
        QCOMPARE(RaisonEcriture(numero), raison);
    }

    void echecsReels_data()
    {
        QTest::addColumn<QString>("relatif");
        QTest::addColumn<QString>("raison");
        QTest::addRow("dossier absent") << QStringLiteral("absent/sortie.csv") << QStringLiteral("dossier introuvable");
        QTest::addRow("un dossier à la place du fichier")
            << QStringLiteral("un-dossier") << QStringLiteral("c'est un dossier");
    }

    void echecsReels()
    {
        QFETCH(QString, relatif);
        QFETCH(QString, raison);
        QTemporaryDir d;
        QVERIFY(d.isValid());
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("un-dossier")));
        const QString chemin = d.filePath(relatif);
        QString erreur;
        QVERIFY(!EcritFichierEntier(chemin, "x\r\n", &erreur));
        QCOMPARE(erreur,
                 QStringLiteral("Impossible d'écrire \"%1\" : %2.").arg(QDir::toNativeSeparators(chemin), raison));
    }

    void ecritureReussie()
    {
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("ok.csv"));
        QString erreur = QStringLiteral("inchangé");
        QVERIFY(EcritFichierEntier(chemin, TexteUtf8AvecBom({QStringLiteral("é")}), &erreur));
        QCOMPARE(erreur, QStringLiteral("inchangé"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestFichier)
#include "tst_fichier.moc"
