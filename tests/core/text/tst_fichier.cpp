/*
 * Checks EcritFichierEntier and the French reasons it gives when a write fails. RaisonEcriture is
 * tested on the platform's own error numbers. Real failures are then provoked in a temporary
 * directory, a full disk is produced on a tmpfs mounted for the test, and a successful write of
 * TexteUtf8AvecBom output is read back byte for byte. Every failure message expected here is
 * Impossible d'écrire, then the native path in quotes, a colon, the reason and a period. The
 * full-disk test needs root to mount and skips itself otherwise.
 */
#include "text/fichier.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#ifdef Q_OS_WIN
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

using namespace tirolan;

// Whole-file writes and the French reasons of their failures.
class TestFichier : public QObject {
    Q_OBJECT

private slots:
    void raisonDuSysteme_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("raison");
        // The system's own numbers: errno on Linux, the thread's last error on Windows.
#ifdef Q_OS_WIN
        QTest::addRow("ERROR_ACCESS_DENIED") << int(ERROR_ACCESS_DENIED) << QStringLiteral("accès refusé");
        // Several system numbers share one reason, denied access and a missing privilege here, a
        // full disk and a spent quota below, while a write-protected medium has its own wording.
        QTest::addRow("ERROR_PRIVILEGE_NOT_HELD") << int(ERROR_PRIVILEGE_NOT_HELD) << QStringLiteral("accès refusé");
        QTest::addRow("ERROR_WRITE_PROTECT") << int(ERROR_WRITE_PROTECT)
                                             << QStringLiteral("accès refusé (support en lecture seule)");
        QTest::addRow("ERROR_DISK_FULL") << int(ERROR_DISK_FULL) << QStringLiteral("disque plein");
        QTest::addRow("ERROR_DISK_QUOTA_EXCEEDED") << 1295 << QStringLiteral("disque plein");
        QTest::addRow("ERROR_PATH_NOT_FOUND") << int(ERROR_PATH_NOT_FOUND) << QStringLiteral("dossier introuvable");
        QTest::addRow("ERROR_DIRECTORY") << int(ERROR_DIRECTORY) << QStringLiteral("c'est un dossier");
#else
        QTest::addRow("EACCES") << int(EACCES) << QStringLiteral("accès refusé");
        QTest::addRow("EPERM") << int(EPERM) << QStringLiteral("accès refusé");
        QTest::addRow("EROFS") << int(EROFS) << QStringLiteral("accès refusé (support en lecture seule)");
        QTest::addRow("ENOSPC") << int(ENOSPC) << QStringLiteral("disque plein");
        QTest::addRow("EDQUOT") << int(EDQUOT) << QStringLiteral("disque plein");
        QTest::addRow("ENOENT") << int(ENOENT) << QStringLiteral("dossier introuvable");
        QTest::addRow("EISDIR") << int(EISDIR) << QStringLiteral("c'est un dossier");
#endif
        // A number with no reason of its own is shown in parentheses; this row runs on both
        // platforms.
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
        // The directory is made for every row so that the second row's path names it, while the
        // first row's parent, absent, is never created.
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("un-dossier")));
        const QString chemin = d.filePath(relatif);
        const Resultat<> ecrit = EcritFichierEntier(chemin, "x\r\n");
        QVERIFY(!ecrit);
        // The expected path goes through QDir::toNativeSeparators, so on Windows it is written
        // with backslashes.
        QCOMPARE(ecrit.raison(),
                 QStringLiteral("Impossible d'écrire \"%1\" : %2.").arg(QDir::toNativeSeparators(chemin), raison));
    }

    // A full disk: Qt 6.4's QSaveFile renames a cut temporary file over the old one and says it
    // succeeded. On a small file system of its own, full but for a few kilobytes, the old file
    // must stay as it was and the failure be told, for a file that fits Qt's buffer and for a
    // larger one.
    void disquePlein_data()
    {
        QTest::addColumn<int>("taille");
        QTest::addRow("small file, written at the commit") << 9000;
        // 400000 bytes is more than the whole 256 KiB file system.
        QTest::addRow("large file") << 400000;
    }
    void disquePlein()
    {
        QFETCH(int, taille);
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const QString point = d.filePath(QStringLiteral("petit"));
        QVERIFY(QDir().mkpath(point));
        // mount returns non-zero when not run as root, and the test then skips rather than fails.
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=256k"), QStringLiteral("tmpfs"), point})
            != 0)
            QSKIP("a small tmpfs cannot be mounted here (the test needs root): the full disk is not tried");
        // Its destructor unmounts on every way out of the function, including the early returns of
        // failed QVERIFY and QCOMPARE. Declared after d, it is destroyed before the temporary
        // directory is removed, and plein and relu, declared later, are closed before the unmount.
        struct Demonte {
            QString point;
            ~Demonte() { QProcess::execute(QStringLiteral("umount"), {point}); }
        } demonte{point};
        const QString chemin = QDir(point).filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
        const QByteArray ancien("\xEF\xBB\xBF" "ENS;L1300;Math\xC3\xA9" "matiques;Maths\r\n");
        // The old content is written while the file system still has room, and the later failed
        // write must leave exactly these bytes.
        QVERIFY(EcritFichierEntier(chemin, ancien));
        // Fill the rest, leaving less than a page.
        QFile plein(QDir(point).filePath(QStringLiteral("plein")));
        // Unbuffered makes each write reach the file system at once, so the loop sees the short
        // write as soon as space runs out.
        QVERIFY(plein.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray bloc(4096, 'x');
        // The loop stops at the first write that returns less than a whole block, whether a short
        // count or -1.
        while (plein.write(bloc) == bloc.size()) {
        }
        plein.close();

        const Resultat<> ecrit = EcritFichierEntier(chemin, QByteArray(taille, 'y'));
        QVERIFY(!ecrit);
        QCOMPARE(ecrit.raison(),
                 QStringLiteral("Impossible d'écrire \"%1\" : disque plein.").arg(QDir::toNativeSeparators(chemin)));
        QFile relu(chemin);
        QVERIFY(relu.open(QIODevice::ReadOnly));
        QCOMPARE(relu.readAll(), ancien);
        // No temporary file is left behind.
        QCOMPARE(QDir(point).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("DisciplinesOuFonctions.csv"), QStringLiteral("plein")}));
    }

    void ecritureReussie()
    {
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("ok.csv"));
        // TexteUtf8AvecBom of one line gives the mark, the line and one CRLF.
        const Resultat<> ecrit = EcritFichierEntier(chemin, TexteUtf8AvecBom({QStringLiteral("é")}));
        QVERIFY(ecrit);
        // A success carries an empty reason.
        QCOMPARE(ecrit.raison(), QString());
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n"));
    }
};

QTEST_APPLESS_MAIN(TestFichier)
#include "tst_fichier.moc"
