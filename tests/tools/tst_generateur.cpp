// The synthetic school: the committed demo school is exactly what the generator writes, its
// archives hold the entries a real export holds, and the requested sizes are met.

#include "generateur_ecole.h"
#include "outils_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <zip.h>

using namespace tirolan::generateur;

using tirolan::test::LitFichier;

namespace {

// One archive entry as read back: its stored name decoded from UTF-8 and its uncompressed bytes.
struct Entree {
    QString nom;
    QByteArray contenu;
};

// Every entry of the archive with its content; empty when the archive cannot be read.
QList<Entree> EntreesArchive(const QString &chemin)
{
    QList<Entree> entrees;
    int code = 0;
    // ZIP_RDONLY opens without creating anything; the error code is not examined, so any open
    // failure reads as an empty list.
    zip_t *za = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &code);
    if (!za)
        return entrees;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // A failed stat, open or short read stops the walk, and the list then holds only the
        // entries before that one.
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) < 0)
            break;
        // The buffer is sized from the stated uncompressed size, and the read must fill it exactly
        // for the entry to be kept.
        QByteArray contenu(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0);
        if (!f)
            break;
        const zip_int64_t lus = zip_fread(f, contenu.data(), st.size);
        zip_fclose(f);
        if (lus != zip_int64_t(st.size))
            break;
        entrees.append({QString::fromUtf8(st.name), contenu});
    }
    zip_close(za);
    return entrees;
}

// Counts literal occurrences; the tests add a trailing blank, so "<ELEVE " does not also count
// "<ELEVES>".
int Compte(const QByteArray &document, const char *motif) { return int(document.count(motif)); }

} // namespace

class TestGenerateur : public QObject {
    Q_OBJECT

private slots:
    void echantillonIdentique_data();
    void echantillonIdentique();
    void archives_data();
    void archives();
    void documentsBienFormes();
    void tailles_data();
    void tailles();
    void personnel_data();
    void personnel();
    void graineDifferente();
};

// The demo school under samples/ is regenerated from its parameters, byte for byte.
void TestGenerateur::echantillonIdentique_data()
{
    QTest::addColumn<quint64>("evolution");
    QTest::addColumn<QString>("dossier");
    // Evolution 0 is the school as first built, since GenereDocuments runs FaitEvoluer only for a
    // non-zero value.
    QTest::addRow("l'établissement") << quint64(0) << QStringLiteral(TIROLAN_SAMPLES);
    QTest::addRow("son export ultérieur") << quint64(1) << QStringLiteral(TIROLAN_SAMPLES "/plus_tard");
}

void TestGenerateur::echantillonIdentique()
{
    QFETCH(quint64, evolution);
    QFETCH(QString, dossier);
    // A fresh folder, so that only the generator's own files are listed.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    FichiersEcole f;
    QString erreur;
    ParametresEcole p;
    p.evolution = evolution;
    QVERIFY2(GenereEcole(tmp.path(), p, &f, &erreur), qPrintable(erreur));
    // The list is sorted by name, so an extra or missing file fails the test before any byte
    // comparison.
    const QStringList produits = QDir(tmp.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(produits,
             QStringList({NomArchiveEleves(), NomArchiveStructures(),
                          NomFichierSts(UajEcole(GraineParDefaut), AnneeParDefaut)}));
    for (const QString &nom : produits) {
        const QByteArray attendu = LitFichier(dossier + QLatin1Char('/') + nom);
        // A missing committed file is rejected first, since LitFichier returns empty bytes for it.
        QVERIFY2(!attendu.isEmpty(), qPrintable(nom));
        QVERIFY2(LitFichier(QDir(tmp.path()).filePath(nom)) == attendu, qPrintable(nom));
    }
}

void TestGenerateur::archives_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QByteArray>("racine");
    QTest::addRow("élèves") << NomArchiveEleves() << QStringLiteral("ElevesSansAdresses.xml")
                            << QByteArray("<BEE_ELEVES");
    QTest::addRow("structures") << NomArchiveStructures() << QStringLiteral("Structures.xml")
                                << QByteArray("<BEE_STRUCTURES");
}

// One entry, named in lower-case .xml as real exports are, declared ISO-8859-15.
void TestGenerateur::archives()
{
    QFETCH(QString, archive);
    QFETCH(QString, entree);
    QFETCH(QByteArray, racine);
    // This reads the committed samples, not a fresh generation; echantillonIdentique ties the two
    // together.
    const QList<Entree> entrees = EntreesArchive(QStringLiteral(TIROLAN_SAMPLES "/") + archive);
    QCOMPARE(entrees.size(), 1);
    QCOMPARE(entrees.front().nom, entree);
    const QByteArray &xml = entrees.front().contenu;
    // The declaration must be the very first bytes, followed by one line feed, as Ecrivain writes
    // it.
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"));
    QVERIFY(xml.contains(racine));
}

// Well-formed in the declared encodings, and the names that need ISO-8859-15 survive.
void TestGenerateur::documentsBienFormes()
{
    // Generated in memory with default parameters; no file is written.
    const DocumentsEcole d = GenereDocuments(ParametresEcole());
    QVERIFY(d.sts.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"));
    QStringList noms;
    for (const QByteArray *doc : {&d.eleves, &d.structures, &d.sts}) {
        // QXmlStreamReader decodes by each document's own declaration, so a wrong byte for Œ would
        // not match below.
        QXmlStreamReader r(*doc);
        while (!r.atEnd()) {
            r.readNext();
            // Staff surnames are under NOM_USAGE, so only student surnames are gathered here.
            if (r.isStartElement() && r.name() == QLatin1String("NOM_DE_FAMILLE"))
                noms.append(r.readElementText());
        }
        QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    }
    // LŒUILLET needs Latin-9's byte for Œ; in Latin-1 it would come out with a '?'.
    QVERIFY(noms.contains(QString::fromUtf16(u"LŒUILLET")));
    // The apostrophe is written unescaped in element text and must read back unchanged.
    QVERIFY(noms.contains(QStringLiteral("D'ESCARBAC")));
}

void TestGenerateur::tailles_data()
{
    QTest::addColumn<int>("eleves");
    QTest::addColumn<int>("enseignantsMin");
    // Five students still get ten teachers, the floor that ConstruitEcole sets.
    QTest::addRow("école minuscule") << 5 << 10;
    // 1000 / 12 = 83 in integer division.
    QTest::addRow("1 000 élèves") << 1000 << 83;
    QTest::addRow("3 000 élèves") << 3000 << 250;
}

// As many students as asked; at least one teacher per twelve students, and never fewer than ten.
void TestGenerateur::tailles()
{
    QFETCH(int, eleves);
    QFETCH(int, enseignantsMin);
    ParametresEcole p;
    p.eleves = eleves;
    const DocumentsEcole d = GenereDocuments(p);
    // Each student opens one ELEVE element, departures included, so the count equals the request.
    QCOMPARE(Compte(d.eleves, "<ELEVE "), eleves);
    // Counted by FONCTION elements, that is by individuals, not by service entries.
    QVERIFY(Compte(d.sts, "<FONCTION>ENS</FONCTION>") >= enseignantsMin);
    QVERIFY(Compte(d.structures, "<GROUPE ") > 0);
}

void TestGenerateur::personnel_data()
{
    QTest::addColumn<int>("individus");
    QTest::addColumn<int>("enseignants");
    // Far more entries than individuals: ConstruitEcole adds classes until the services hold
    // enough, then AjusteEnseignants trims them to the exact count.
    QTest::addRow("petit") << 20 << 300;
    QTest::addRow("banc d'essai") << 1000 << 30000;
}

// The staff file of the benchmark: exactly the individuals and ENSEIGNANT entries asked for.
void TestGenerateur::personnel()
{
    QFETCH(int, individus);
    QFETCH(int, enseignants);
    QTemporaryDir tmp;
    const QString chemin = QDir(tmp.path()).filePath(QStringLiteral("sts.xml"));
    QString erreur;
    QVERIFY2(GenereSts(chemin, individus, enseignants, GraineParDefaut, &erreur), qPrintable(erreur));
    const QByteArray sts = LitFichier(chemin);
    // The blank in "<INDIVIDU " keeps the INDIVIDUS container out of the count.
    QCOMPARE(Compte(sts, "<INDIVIDU "), individus);
    // Likewise, "<ENSEIGNANT " does not count ENSEIGNANTS.
    QCOMPARE(Compte(sts, "<ENSEIGNANT "), enseignants);
}

void TestGenerateur::graineDifferente()
{
    ParametresEcole p;
    // Any seed other than the default will do.
    p.graine = GraineParDefaut + 1;
    const DocumentsEcole autre = GenereDocuments(p);
    const DocumentsEcole defaut = GenereDocuments(ParametresEcole());
    // Different bytes but the same number of students: the seed changes the draws, not the sizes.
    QVERIFY(autre.eleves != defaut.eleves);
    QCOMPARE(Compte(autre.eleves, "<ELEVE "), Compte(defaut.eleves, "<ELEVE "));
}

QTEST_GUILESS_MAIN(TestGenerateur)
#include "tst_generateur.moc"
