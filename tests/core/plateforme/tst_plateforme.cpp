#include "plateforme/chemins.h"
#include "plateforme/erreur_systeme.h"
#include "plateforme/fichier_projete.h"
#include "text/dossier_prive.h"
#include "text/fichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <filesystem>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

using namespace tirolan;

namespace {
// Not in any 8-bit code page at once: accents of Western Europe and Greek letters.
const QString NomDifficile = QStringLiteral("Téléchargements Ελληνικά");

// The temporary folder's variable, set to a name no 8-bit code page holds (Windows reads it
// from the process's wide environment).
#ifdef Q_OS_WIN
const char *const VariableTemporaire = "TMP";
#else
const char *const VariableTemporaire = "TMPDIR";
#endif
void MetVariableTemporaire(const QString &valeur)
{
#ifdef Q_OS_WIN
    SetEnvironmentVariableW(L"TMP", valeur.isNull() ? nullptr : reinterpret_cast<const wchar_t *>(valeur.utf16()));
#else
    if (valeur.isNull())
        qunsetenv(VariableTemporaire);
    else
        qputenv(VariableTemporaire, QFile::encodeName(valeur));
#endif
}
} // namespace

// The platform layer: the system's error numbers in words, the paths handed to the libraries,
// the mapped file.
class TestPlateforme : public QObject {
    Q_OBJECT

private slots:
    void raisonSysteme_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("raison");
        const QString refuse = QStringLiteral("accès refusé");
        const QString lectureSeule = QStringLiteral("accès refusé (support en lecture seule)");
        const QString plein = QStringLiteral("disque plein");
        const QString introuvable = QStringLiteral("dossier introuvable");
        const QString dossier = QStringLiteral("c'est un dossier");
        const QString tropLong = QStringLiteral("nom trop long");
        const QString tropOuverts = QStringLiteral("trop de fichiers ouverts");
        const QString support = QStringLiteral("erreur du support");
        const QString occupe = QStringLiteral("fichier occupé");
        const QString tropGrand = QStringLiteral("fichier trop grand");
#ifdef Q_OS_WIN
        QTest::addRow("ERROR_ACCESS_DENIED") << int(ERROR_ACCESS_DENIED) << refuse;
        QTest::addRow("ERROR_WRITE_PROTECT") << int(ERROR_WRITE_PROTECT) << lectureSeule;
        QTest::addRow("ERROR_DISK_FULL") << int(ERROR_DISK_FULL) << plein;
        QTest::addRow("ERROR_HANDLE_DISK_FULL") << int(ERROR_HANDLE_DISK_FULL) << plein;
        QTest::addRow("ERROR_DISK_QUOTA_EXCEEDED") << 1295 << plein;
        QTest::addRow("ERROR_PATH_NOT_FOUND") << int(ERROR_PATH_NOT_FOUND) << introuvable;
        QTest::addRow("ERROR_FILE_NOT_FOUND") << int(ERROR_FILE_NOT_FOUND) << introuvable;
        QTest::addRow("ERROR_DIRECTORY") << int(ERROR_DIRECTORY) << dossier;
        QTest::addRow("ERROR_FILENAME_EXCED_RANGE") << int(ERROR_FILENAME_EXCED_RANGE) << tropLong;
        QTest::addRow("ERROR_TOO_MANY_OPEN_FILES") << int(ERROR_TOO_MANY_OPEN_FILES) << tropOuverts;
        QTest::addRow("ERROR_CRC") << int(ERROR_CRC) << support;
        QTest::addRow("ERROR_SHARING_VIOLATION") << int(ERROR_SHARING_VIOLATION) << occupe;
        QTest::addRow("ERROR_LOCK_VIOLATION") << int(ERROR_LOCK_VIOLATION) << occupe;
        QTest::addRow("ERROR_FILE_TOO_LARGE") << int(ERROR_FILE_TOO_LARGE) << tropGrand;
        QTest::addRow("ERROR_INVALID_FUNCTION")
            << int(ERROR_INVALID_FUNCTION) << QStringLiteral("erreur du système (1)");
#else
        QTest::addRow("EACCES") << int(EACCES) << refuse;
        QTest::addRow("EPERM") << int(EPERM) << refuse;
        QTest::addRow("EROFS") << int(EROFS) << lectureSeule;
        QTest::addRow("ENOSPC") << int(ENOSPC) << plein;
#ifdef EDQUOT
        QTest::addRow("EDQUOT") << int(EDQUOT) << plein;
#endif
        QTest::addRow("ENOENT") << int(ENOENT) << introuvable;
        QTest::addRow("ENOTDIR") << int(ENOTDIR) << introuvable;
        QTest::addRow("EISDIR") << int(EISDIR) << dossier;
        QTest::addRow("ENAMETOOLONG") << int(ENAMETOOLONG) << tropLong;
        QTest::addRow("EMFILE") << int(EMFILE) << tropOuverts;
        QTest::addRow("ENFILE") << int(ENFILE) << tropOuverts;
        QTest::addRow("EIO") << int(EIO) << support;
        QTest::addRow("EBUSY") << int(EBUSY) << occupe;
        QTest::addRow("ETXTBSY") << int(ETXTBSY) << occupe;
        QTest::addRow("EFBIG") << int(EFBIG) << tropGrand;
        QTest::addRow("EINVAL") << int(EINVAL) << QStringLiteral("erreur du système (%1)").arg(EINVAL);
#endif
        QTest::addRow("aucune") << 0 << QStringLiteral("erreur du système (0)");
        QTest::addRow("inconnue") << 99999 << QStringLiteral("erreur du système (99999)");
    }

    // One wording per reason: the whole-file writes, with no path to look at, say what the
    // platform says.
    void raisonSysteme()
    {
        QFETCH(int, code);
        QFETCH(QString, raison);
        QCOMPARE(RaisonSysteme(code), raison);
        QCOMPARE(RaisonEcriture(code), raison);
    }

    // The number is the one the failing call left, and clearing it is seen.
    void erreurLueApresUnEchec()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        QFile f(d.filePath(QStringLiteral("absent/sortie.csv")));
        EffaceErreurSysteme();
        QVERIFY(!f.open(QIODevice::WriteOnly));
        QCOMPARE(RaisonSysteme(ErreurSysteme()), QStringLiteral("dossier introuvable"));
        EffaceErreurSysteme();
        QCOMPARE(ErreurSysteme(), 0);
    }

    void cheminsAvecDesCaracteresDeTouteSorte()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const QString dossier = d.filePath(NomDifficile);
        QVERIFY(QDir().mkpath(dossier));
        const QString fichier = dossier + QStringLiteral("/é.txt");
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write("abc"), qint64(3));
        f.close();

        const std::filesystem::path systeme = CheminSysteme(fichier);
        std::error_code erreur;
        QVERIFY(std::filesystem::is_regular_file(systeme, erreur));
        QCOMPARE(std::filesystem::file_size(systeme, erreur), std::uintmax_t(3));
        QCOMPARE(CheminDepuisSysteme(systeme), fichier);

        // libzip opens an archive there only from the name in the encoding it expects.
        const QString archive = dossier + QStringLiteral("/ExportXML_Structures.zip");
        QVERIFY(QFile::copy(QStringLiteral(TIROLAN_SAMPLES "/ExportXML_Structures.zip"), archive));
        int code = 0;
        zip_t *z = zip_open(CheminPourLibzip(archive).constData(), ZIP_RDONLY, &code);
        QVERIFY2(z, qPrintable(QString::number(code)));
        QVERIFY(zip_get_num_entries(z, 0) > 0);
        zip_discard(z);
    }

    // The private folders list their paths for the system's calls and give them back whole.
    void dossierPriveSousUnNomDifficile()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const QString temporaire = d.filePath(NomDifficile);
        QVERIFY(QDir().mkpath(temporaire));
        const QString avant =
            qEnvironmentVariableIsSet(VariableTemporaire) ? qEnvironmentVariable(VariableTemporaire) : QString();
        MetVariableTemporaire(temporaire);
        {
            DossierPrive prive;
            QVERIFY(prive.isValid());
            QVERIFY(prive.path().contains(NomDifficile));
            QVERIFY(QFile(prive.path() + QStringLiteral("/f")).open(QIODevice::WriteOnly));
            QCOMPARE(DossierPrive::vivants(), QStringList{prive.path()});
            DossierPrive::supprimeTous();
            QVERIFY(!QFileInfo::exists(prive.path()));
            QVERIFY(DossierPrive::vivants().isEmpty());
        }
        MetVariableTemporaire(avant);
    }

    void fichierProjeteAbsentOuVide()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        FichierProjete absent;
        QVERIFY(!absent.ouvre(d.filePath(QStringLiteral("absent.xml"))));
        QVERIFY(!absent.donnees());

        const QString vide = d.filePath(QStringLiteral("vide.xml"));
        QVERIFY(QFile(vide).open(QIODevice::WriteOnly));
        FichierProjete p;
        QVERIFY(p.ouvre(vide));
        QVERIFY(!p.donnees());
        QCOMPARE(p.taille(), qsizetype(0));
        QCOMPARE(p.litTout(), QByteArray());
    }

    // Pages given back are read again from the file, unchanged: never zeros.
    void fichierProjeteRelache()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        QByteArray contenu;
        for (int i = 0; i < 10 * 1000; ++i)
            contenu += QByteArray::number(i).rightJustified(5, '.');
        const QString chemin = d.filePath(QStringLiteral("f.xml"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(contenu), qint64(contenu.size()));
        f.close();

        FichierProjete p;
        QVERIFY(p.ouvre(chemin));
        QVERIFY(p.donnees());
        QCOMPARE(p.taille(), contenu.size());
        QCOMPARE(QByteArrayView(p.donnees(), p.taille()), QByteArrayView(contenu));

        QCOMPARE(p.relache(0, FichierProjete::Page - 1), qsizetype(0));
        const qsizetype fin = contenu.size() / FichierProjete::Page * FichierProjete::Page;
        QCOMPARE(p.relache(0, contenu.size()), fin);
        QCOMPARE(p.relache(fin, contenu.size()), fin);
        QCOMPARE(QByteArrayView(p.donnees(), p.taille()), QByteArrayView(contenu));
    }

    // A file another program shortens while it is mapped (a download still being written): the
    // pages past its new end read as zeros instead of ending the process, and the mapping says
    // it was cut. A file mapped and left alone is not.
    void fichierProjeteCoupePendantLaLecture()
    {
        QTemporaryDir d;
        QVERIFY(d.isValid());
        const QByteArray contenu(64 * FichierProjete::Page, 'a');
        const QString chemin = d.filePath(QStringLiteral("f.xml"));
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(contenu), qint64(contenu.size()));
        }
        FichierProjete p;
        QVERIFY(p.ouvre(chemin));
        QVERIFY(p.donnees());
        QVERIFY(!p.coupe());
        QCOMPARE(p.donnees()[p.taille() - 1], 'a');
        QVERIFY(!p.coupe());
#ifdef Q_OS_WIN
        QSKIP("a file mapped on Windows cannot be shortened by another handle");
#endif
        QVERIFY(QFile::resize(chemin, 3 * FichierProjete::Page + 10));
        p.relache(0, p.taille()); // the pages read so far come back from the file itself
        long somme = 0;
        for (qsizetype i = 0; i < p.taille(); i += 512)
            somme += p.donnees()[i];
        QVERIFY(p.coupe());
        QCOMPARE(p.donnees()[10], 'a'); // before the cut, the file
        QCOMPARE(p.donnees()[p.taille() - 1], '\0'); // past it, zeros
        QCOMPARE(somme, long('a') * (3 * FichierProjete::Page / 512 + 1));
        // Another mapping of the same folder is not taken for the cut one.
        FichierProjete autre;
        QVERIFY(autre.ouvre(chemin));
        QVERIFY(!autre.coupe());
    }
};

QTEST_APPLESS_MAIN(TestPlateforme)
#include "tst_plateforme.moc"
