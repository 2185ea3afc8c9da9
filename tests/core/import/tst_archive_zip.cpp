// Archives that fail: every entry refused with its reason in French and nothing left on disk,
// and the student import stops on the first one with a message naming the archive.

#include "app/interactions.h"
#include "app/programme.h"
#include "import/archive_zip.h"
#include "text/dossier_prive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "outils_test.h"

using namespace tirolan;
using namespace tirolan::test;

namespace {

quint32 Crc32(const QByteArray &octets)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : octets) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Raw deflate, as a ZIP entry holds it: zlib's stream without its header and its checksum.
QByteArray Deflate(const QByteArray &octets)
{
    if (octets.isEmpty())
        return QByteArray("\x03\x00", 2); // one empty final block
    const QByteArray z = qCompress(octets, 9);
    return z.mid(6, z.size() - 10);
}

// One entry written by hand, so that its stated sizes, checksum and flags can lie.
struct Entree {
    QByteArray nom;
    QByteArray donnees; // as stored (deflated)
    quint32 crc = 0;
    quint64 taille = 0; // stated inflated size
    quint16 drapeaux = 0;
};

Entree Vraie(const QByteArray &nom, const QByteArray &contenu)
{
    return {nom, Deflate(contenu), Crc32(contenu), quint64(contenu.size()), 0};
}

void Ecrit16(QByteArray &o, quint16 v) { o.append(char(v & 0xFF)).append(char(v >> 8)); }
void Ecrit32(QByteArray &o, quint32 v)
{
    Ecrit16(o, quint16(v & 0xFFFF));
    Ecrit16(o, quint16(v >> 16));
}

QByteArray Zip(const QList<Entree> &entrees)
{
    QByteArray fichier, central;
    for (const Entree &e : entrees) {
        const quint32 decalage = quint32(fichier.size());
        const quint32 taille = quint32(e.taille);
        Ecrit32(fichier, 0x04034b50);
        for (const quint16 v : {quint16(20), e.drapeaux, quint16(8), quint16(0), quint16(0x21)})
            Ecrit16(fichier, v);
        Ecrit32(fichier, e.crc);
        Ecrit32(fichier, quint32(e.donnees.size()));
        Ecrit32(fichier, taille);
        Ecrit16(fichier, quint16(e.nom.size()));
        Ecrit16(fichier, 0);
        fichier += e.nom + e.donnees;

        Ecrit32(central, 0x02014b50);
        for (const quint16 v : {quint16(20), quint16(20), e.drapeaux, quint16(8), quint16(0), quint16(0x21)})
            Ecrit16(central, v);
        Ecrit32(central, e.crc);
        Ecrit32(central, quint32(e.donnees.size()));
        Ecrit32(central, taille);
        Ecrit16(central, quint16(e.nom.size()));
        for (int i = 0; i < 4; ++i)
            Ecrit16(central, 0);
        Ecrit32(central, 0);
        Ecrit32(central, decalage);
        central += e.nom;
    }
    const quint32 debutCentral = quint32(fichier.size());
    fichier += central;
    Ecrit32(fichier, 0x06054b50);
    Ecrit16(fichier, 0);
    Ecrit16(fichier, 0);
    Ecrit16(fichier, quint16(entrees.size()));
    Ecrit16(fichier, quint16(entrees.size()));
    Ecrit32(fichier, quint32(central.size()));
    Ecrit32(fichier, debutCentral);
    Ecrit16(fichier, 0);
    return fichier;
}

const QByteArray kXml = "<BEE_ELEVES><DONNEES><ELEVES/></DONNEES></BEE_ELEVES>\n";

// Some tens of kilobytes that compress as a real file does, well below the rate.
QByteArray Ordinaire()
{
    QByteArray r;
    for (int i = 0; i < 5000; ++i)
        r += "<ELEVE ELEVE_ID=\"" + QByteArray::number(i * 7919 % 100003) + "\"/>\n";
    return r;
}

} // namespace

class TestArchiveZip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entreeRefusee_data();
    void entreeRefusee();
    void entreeIntacte();
    void entreesEnDouble();
    void ecritureImpossible();
    void importArrete_data();
    void importArrete();
    void dossierPriveSupprimeSurDemande();

private:
    // The system's temporary folder is shared with other programs: ours is private to the test.
    QTemporaryDir m_temporaire;
};

void TestArchiveZip::initTestCase()
{
    QVERIFY(m_temporaire.isValid());
    ChangeDossierTemporaire(m_temporaire.path());
    QCOMPARE(QDir::tempPath(), QDir::cleanPath(m_temporaire.path()));
}

void TestArchiveZip::entreeRefusee_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("raison");

    Entree crc = Vraie("a.xml", kXml);
    crc.crc ^= 1;
    QTest::addRow("contrôle CRC faux") << Zip({crc})
                                       << QStringLiteral("l'archive ZIP est endommagée (contrôle CRC incorrect)");

    Entree chiffree = Vraie("a.xml", kXml);
    chiffree.drapeaux = 1;
    QTest::addRow("chiffrée") << Zip({chiffree}) << QStringLiteral("l'archive est chiffrée");

    // 10,000 bytes that say they are 100: stopped at the 101st, nothing written.
    Entree menteuse = Vraie("a.xml", QByteArray(10000, 'a'));
    menteuse.taille = 100;
    QTest::addRow("plus grande qu'annoncé")
        << Zip({menteuse}) << QStringLiteral("l'entrée est plus grande que la taille annoncée par l'archive");

    Entree courte = Vraie("a.xml", kXml);
    courte.taille = 1000;
    QTest::addRow("plus petite qu'annoncé") << Zip({courte}) << QStringLiteral("l'archive ZIP est endommagée");

    // 4 MiB of zeros deflate to about 4 KiB: more than 1,000 times, refused before a byte.
    QTest::addRow("taux de compression") << Zip({Vraie("a.xml", QByteArray(4 << 20, '\0'))})
                                         << QStringLiteral(
                                                "l'entrée se décompresse à plus de 1000 fois sa taille compressée");

    // 3 GiB announced over 3.3 MB of data: within the rate, past the size accepted.
    Entree enorme{"a.xml", QByteArray(3300000, 'x'), 0, quint64(3) << 30, 0};
    QTest::addRow("plus de 2 Gio") << Zip({enorme})
                                   << QStringLiteral("l'entrée dépasse la taille maximale acceptée (2 Gio)");
}

void TestArchiveZip::entreeRefusee()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, raison);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("a.zip"));
    QVERIFY(EcritFichier(chemin, archive));
    ArchiveZip zip;
    QVERIFY2(zip.ouvre(chemin), "archive");
    const QString cible = dossier.filePath(QStringLiteral("sortie.xml"));
    const Resultat<> extraite = zip.extrait(QStringLiteral("a.xml"), cible);
    QVERIFY(!extraite);
    QCOMPARE(extraite.raison(), raison);
    QVERIFY(!QFile::exists(cible));
}

void TestArchiveZip::entreeIntacte()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("a.zip"));
    // A real file compresses well below the rate; an empty entry is empty.
    QVERIFY(EcritFichier(chemin, Zip({Vraie("a.xml", Ordinaire()), Vraie("vide.xml", QByteArray())})));
    ArchiveZip zip;
    QVERIFY2(zip.ouvre(chemin), "archive");
    QVERIFY(zip.extrait(QStringLiteral("a.xml"), dossier.filePath(QStringLiteral("a.xml"))));
    QCOMPARE(LitFichier(dossier.filePath(QStringLiteral("a.xml"))), Ordinaire());
    QVERIFY(zip.extrait(QStringLiteral("vide.xml"), dossier.filePath(QStringLiteral("vide.xml"))));
    QVERIFY(QFile::exists(dossier.filePath(QStringLiteral("vide.xml"))));
}

void TestArchiveZip::entreesEnDouble()
{
    // Two entries of one name: which one is the students file cannot be told.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("a.zip"));
    QVERIFY(EcritFichier(chemin, Zip({Vraie("a.xml", kXml), Vraie("a.xml", Ordinaire())})));
    ArchiveZip zip;
    const Resultat<> ouverte = zip.ouvre(chemin);
    QVERIFY(!ouverte);
    QCOMPARE(ouverte.raison(), QStringLiteral("l'archive contient deux entrées du même nom"));
}

void TestArchiveZip::ecritureImpossible()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("a.zip"));
    QVERIFY(EcritFichier(chemin, Zip({Vraie("a.xml", kXml)})));
    ArchiveZip zip;
    QVERIFY(zip.ouvre(chemin));
    QCOMPARE(zip.extrait(QStringLiteral("a.xml"), dossier.filePath(QStringLiteral("absent/a.xml"))).raison(),
             QStringLiteral("dossier introuvable"));
    QCOMPARE(zip.extrait(QStringLiteral("a.xml"), dossier.path()).raison(), QStringLiteral("c'est un dossier"));
}

void TestArchiveZip::importArrete_data()
{
    QTest::addColumn<QByteArray>("eleves");
    QTest::addColumn<QByteArray>("structures"); // none when empty
    QTest::addColumn<QString>("erreur"); // %1: the folder of the archives

    Entree crc = Vraie("ElevesSansAdresses.xml", kXml);
    crc.crc ^= 1;
    QTest::addRow("élèves endommagés")
        << Zip({crc}) << QByteArray()
        << QStringLiteral("Erreur lors de l'ouverture de : \"%1/ExportXML_ElevesSansAdresses.zip\"\nLe fichier "
                          "\"ElevesSansAdresses.xml\" n'a pas pu être extrait : l'archive ZIP est endommagée "
                          "(contrôle CRC incorrect).");
    Entree chiffree = Vraie("Structures.xml", kXml);
    chiffree.drapeaux = 1;
    QTest::addRow("structures chiffrées")
        << Zip({Vraie("ElevesSansAdresses.xml", kXml)}) << Zip({chiffree})
        << QStringLiteral("Erreur lors de l'ouverture de : \"%1/ExportXML_Structures.ZIP\"\nLe fichier "
                          "\"Structures.xml\" n'a pas pu être extrait : l'archive est chiffrée.");
    // The private folder's path means nothing to the user: the archive and what it holds.
    QTest::addRow("entrée absente")
        << Zip({Vraie("Autre.xml", kXml)}) << QByteArray()
        << QStringLiteral("L'archive \"%1/ExportXML_ElevesSansAdresses.zip\" ne contient pas d'export des élèves "
                          "(fichiers trouvés : Autre.xml).");
}

void TestArchiveZip::importArrete()
{
    QFETCH(QByteArray, eleves);
    QFETCH(QByteArray, structures);
    QFETCH(QString, erreur);
    QTemporaryDir dossier;
    const QString archive = dossier.filePath(QStringLiteral("ExportXML_ElevesSansAdresses.zip"));
    QVERIFY(EcritFichier(archive, eleves));
    if (!structures.isEmpty())
        QVERIFY(EcritFichier(dossier.filePath(QStringLiteral("ExportXML_Structures.ZIP")), structures));
    InteractionsScriptees interactions;
    JournalMemoire journal;
    Programme programme(interactions, journal);

    programme.ImporterEleves(archive);

    QCOMPARE(interactions.textes(InteractionsScriptees::Genre::Erreur), QStringList{erreur.arg(dossier.path())});
    // Stopped there: no summary of zeros, nothing loaded, nothing left in the temporary folder.
    QVERIFY(interactions.textes(InteractionsScriptees::Genre::Information).isEmpty());
    QCOMPARE(LignesArbre(programme.arbre().racine()), QStringList{QStringLiteral("Etablissement")});
    QCOMPARE(interactions.attenteMontree, 0);
    QVERIFY(!programme.chargementEnCours());
    QCOMPARE(
        QDir(m_temporaire.path()).entryList({QStringLiteral("tirolan-*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());
}

void TestArchiveZip::dossierPriveSupprimeSurDemande()
{
    QStringList chemins;
    {
        DossierPrive a;
        DossierPrive b;
        QVERIFY(a.isValid() && b.isValid());
        QVERIFY(QDir(a.path()).mkpath(QStringLiteral("sous/dossier")));
        QVERIFY(EcritFichier(a.path() + QStringLiteral("/sous/dossier/ElevesSansAdresses.XML"), kXml));
        QCOMPARE(DossierPrive::vivants(), (QStringList{a.path(), b.path()}));
        chemins = {a.path(), b.path()};
        DossierPrive::supprimeTous();
        QVERIFY(!QFileInfo::exists(a.path()));
        QVERIFY(!QFileInfo::exists(b.path()));
        QVERIFY(DossierPrive::vivants().isEmpty());
    }
    // Their owners then find nothing to remove, and a folder made afterwards is listed again.
    DossierPrive c;
    QCOMPARE(DossierPrive::vivants(), QStringList{c.path()});
}

QTEST_GUILESS_MAIN(TestArchiveZip)
#include "tst_archive_zip.moc"
