// The student import: archives and XML files of a SIECLE export into the users tree.

#include "app/interactions.h"
#include "app/programme.h"
#include "import/textes_archive.h"
#include "text/comparaison.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "outils_test.h"

using namespace tirolan;
using namespace tirolan::test;

namespace {

struct Eleve {
    QString id;
    QString corps; // the inside of ELEVE
};

// A students file as SIECLE writes it: ISO-8859-15, the list of students and the class section.
QByteArray FichierEleves(const QString &eleves, const QString &structures)
{
    // The fragments are joined by concatenation, not by arg, so a percent sign inside them reaches
    // the file unchanged; the whole text then goes through Latin9 to become the file's bytes.
    return Latin9(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<BEE_ELEVES VERSION=\"3.1\">\n"
                                 "<PARAMETRES><UAJ>0590001A</UAJ></PARAMETRES>\n<DONNEES>\n<ELEVES>\n")
                  + eleves + QStringLiteral("</ELEVES>\n<STRUCTURES>\n") + structures
                  + QStringLiteral("</STRUCTURES>\n</DONNEES>\n</BEE_ELEVES>\n"));
}

// One STRUCTURES_ELEVE with a single STRUCTURE. The type defaults to "D"; classesEtPaires shows
// that a "G" structure places no student and that a structure without a type makes no class.
QString Classe(const QString &id, const QString &code, const QString &type = QStringLiteral("D"))
{
    return QStringLiteral("<STRUCTURES_ELEVE ELEVE_ID=\"%1\"><STRUCTURE><CODE_STRUCTURE>%2</CODE_STRUCTURE>"
                          "<TYPE_STRUCTURE>%3</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n")
        .arg(id, code, type);
}

QByteArray FichierStructures(const QString &groupes)
{
    // Always lists one division, 6A; the groups fragment goes between the GROUPES tags.
    return Latin9(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<BEE_STRUCTURES>\n<DONNEES>\n"
                                 "<DIVISIONS><DIVISION CODE_STRUCTURE=\"6A\"/></DIVISIONS>\n<GROUPES>\n")
                  + groupes + QStringLiteral("</GROUPES>\n</DONNEES>\n</BEE_STRUCTURES>\n"));
}

// Hélène: Œ is a letter that ISO-8859-15 has, so her surname checks the encoding from end to end.
// Sex code 2 gives "Mme", HELENE comes back as "Hélène", and PRENOM2 is added after it.
const QString kEleveHelene = QStringLiteral(
    "<ELEVE ELEVE_ID=\"1001\" ELENOET=\"2001\"><ID_NATIONAL>070001</ID_NATIONAL>"
    "<NOM_DE_FAMILLE>BŒUF</NOM_DE_FAMILLE><PRENOM>HELENE</PRENOM><PRENOM2>MARIE CLAIRE</PRENOM2>"
    "<DATE_NAISS>03/04/2011</DATE_NAISS><CODE_SEXE>2</CODE_SEXE><CODE_MEF>10310019110</CODE_MEF></ELEVE>\n");
// Noël: his surname comes in NOM rather than NOM_DE_FAMILLE, in mixed case, and the tree shows it
// as "DE LA FONTAINE"; sex code 1 gives "M.".
const QString kEleveNoel = QStringLiteral(
    "<ELEVE ELEVE_ID=\"1002\" ELENOET=\"2002\"><ID_NATIONAL>070002</ID_NATIONAL>"
    "<NOM>de la "
    "Fontaine</NOM><PRENOM>noel</PRENOM><CODE_SEXE>1</CODE_SEXE><DATE_NAISS>25/12/2012</DATE_NAISS></ELEVE>\n");

class Fixture : public ProgrammeEssai {
public:
    QString chemin(const QString &nom) const { return dossier.filePath(nom); }
    // Scripts the open dialog to answer with this path, then runs the command. An empty path
    // stands for a cancelled dialog, as dialogueAnnule uses it.
    void importe(const QString &fichier)
    {
        interactions.fichiersAOuvrir = {fichier};
        // Called without an argument, so the path goes through the scripted open dialog, whose
        // filter and proposed name archivesCompletes checks.
        programme.ImporterEleves();
    }
    // One line per node, indented two spaces per level, as the expected lists show.
    QStringList arbre() const { return LignesArbre(programme.arbre().racine()); }
};

QStringList EntreesTemporaires()
{
    // Lists the entries that carry the import's "tirolan-" prefix, so a test can check that it
    // left none behind.
    return QDir(QDir::tempPath()).entryList({QStringLiteral("tirolan-*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

} // namespace

class TestImportEleves : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void archivesCompletes();
    void fichiersXml();
    void archiveSansLeFichierAttendu();
    void archiveIllisible_data();
    void archiveIllisible();
    void archiveDesStructuresAbsente();
    void dialogueAnnule();
    void filtreDesElevesActifs_data();
    void filtreDesElevesActifs();
    void lectureDesEleves();
    void clesEtNomDUsage_data();
    void clesEtNomDUsage();
    void divisionInactifs_data();
    void divisionInactifs();
    void classesEtPaires();
    void separateursDansLesPaires();
    void clesEnChiffres();
    void clesCroissantes();
    void cumulDesBases();
    void groupes();
    void fichiersTronques();
    void dossierTemporaireImpossible();

private:
    // Private temporary folder for the whole run; from initTestCase on, the program's temporary
    // folder points here.
    QTemporaryDir m_temporaire;
};

void TestImportEleves::initTestCase()
{
    // The system's temporary folder is shared with other programs, which may put their own
    // "tirolan-*" folders there meanwhile: the test counts in a folder of its own.
    QVERIFY(m_temporaire.isValid());
    ChangeDossierTemporaire(m_temporaire.path());
    // tempPath returns a cleaned path, hence cleanPath on the folder's own path before comparing.
    QCOMPARE(QDir::tempPath(), QDir::cleanPath(m_temporaire.path()));
}

void TestImportEleves::archivesCompletes()
{
    Fixture f;
    // Taken before anything is written, to compare with what is left after the import.
    const QStringList avant = EntreesTemporaires();
    QVERIFY(EcritZip(f.chemin(QStringLiteral("ExportXML_ElevesSansAdresses.zip")),
                     QStringLiteral("ElevesSansAdresses.xml"),
                     FichierEleves(kEleveHelene + kEleveNoel,
                                   Classe(QStringLiteral("1001"), QStringLiteral("4e 1"))
                                       + Classe(QStringLiteral("1002"), QStringLiteral("3E 2")))));
    // The structures archive is never chosen. It is found beside the students archive, which is
    // why the group LAT4 appears below.
    QVERIFY(EcritZip(
        f.chemin(QStringLiteral("ExportXML_Structures.zip")), QStringLiteral("Structures.xml"),
        FichierStructures(QStringLiteral(
            "<GROUPE CODE_STRUCTURE=\"LAT4\"><LIBELLE_LONG>Latin 4e</LIBELLE_LONG><CODE_RNE>0590001A</CODE_RNE>"
            "<DIVISIONS_APPARTENANCE><DIVISION_APPARTENANCE><CODE_STRUCTURE>4e 1</CODE_STRUCTURE>"
            "</DIVISION_APPARTENANCE><DIVISION_APPARTENANCE><CODE_STRUCTURE>3E 2</CODE_STRUCTURE>"
            "</DIVISION_APPARTENANCE></DIVISIONS_APPARTENANCE></GROUPE>\n"))));
    QString caption;
    f.programme.surCaption([&](const QString &c) { caption = c; });

    f.importe(f.chemin(QStringLiteral("ExportXML_ElevesSansAdresses.zip")));

    // Classes are sorted, so "3E 2" comes before "4e 1" even though the file gives them the other
    // way round; the group's member classes are sorted the same way.
    QCOMPARE(f.arbre(),
             QStringList({
                 QStringLiteral("Etablissement"),
                 QStringLiteral("  Elèves"),
                 QStringLiteral("    3E 2"),
                 QStringLiteral("      M. DE LA FONTAINE Noël"),
                 QStringLiteral("    4e 1"),
                 QStringLiteral("      Mme BŒUF Hélène Marie Claire"),
                 QStringLiteral("  Groupes interclasses"),
                 QStringLiteral("    LAT4 (Latin 4e)"),
                 QStringLiteral("      3E 2"),
                 QStringLiteral("      4e 1"),
             }));
    // One Information message counts two classes, two students read, two placed and one group.
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Information),
             QStringList{QStringLiteral("Nombre de classes : 2\nNombre d'élèves dans la base : 2\n"
                                        "Nombre d'élèves dans les classes : 2\nNombre de groupes : 1")});
    QVERIFY(f.interactions.textes(InteractionsScriptees::Genre::Erreur).isEmpty());
    QVERIFY(f.interactions.textes(InteractionsScriptees::Genre::Question).isEmpty());
    // The dialog offered both file kinds and a catch-all, and proposed the usual export name.
    QCOMPARE(f.interactions.dernierFiltre,
             QStringLiteral("Fichier XML Zippé|*.ZIP|Fichier XML|*.XML|Tous les fichiers|*.*"));
    QCOMPARE(f.interactions.dernierNomPropose, QStringLiteral("ExportXML_ElevesSansAdresses.zip"));
    // A load writes these two lines, a row of 80 '#' and the chosen file, before any remark; the
    // other tests skip them with mid(2).
    QCOMPARE(f.journal.lignes,
             QStringList({QString(80, QLatin1Char('#')),
                          QStringLiteral("Fichier de la base élèves : \"%1\"")
                              .arg(f.chemin(QStringLiteral("ExportXML_ElevesSansAdresses.zip")))}));
    QCOMPARE(caption, QStringLiteral(":: Zelmor Tirolan V3.1.0.0 :: 4 utilisateur(s)"));
    // The wait window was shown once and closed once.
    QCOMPARE(f.interactions.attenteMontree, 1);
    QCOMPARE(f.interactions.attenteFermee, 1);
    QVERIFY(!f.programme.chargementEnCours());

    // Elèves, then its second class "4e 1", then its only student, Hélène.
    const Noeud *eleve = f.programme.arbre().racine()->enfant(0)->enfant(1)->enfant(0);
    const TUtilisateur *u = eleve->utilisateur();
    QVERIFY(u);
    QCOMPARE(u->GroupePrimaire, QStringLiteral("Elèves"));
    QCOMPARE(u->GroupeSecondaire, QStringLiteral("4e 1"));
    // ID comes from ID_NATIONAL, not from ELEVE_ID 1001.
    QCOMPARE(u->ID, QStringLiteral("070001"));
    QCOMPARE(u->CodeMEF, QStringLiteral("10310019110"));
    QVERIFY(u->Groupes.isEmpty());
    QCOMPARE(eleve->image(), int(Images::Eleve));
    // Noël, under "3E 2", gets the man's image from sex code 1; Hélène gets the plain student
    // image.
    QCOMPARE(f.programme.arbre().racine()->enfant(0)->enfant(0)->enfant(0)->image(), int(Images::EleveHomme));
    const TGroupe *g = f.programme.arbre().racine()->enfant(1)->enfant(0)->groupe();
    QVERIFY(g);
    // Membres keeps the file's order and spelling while the tree's children are sorted; the group
    // also takes CODE_RNE.
    QCOMPARE(g->Membres, QStringLiteral("4e 1,3E 2"));
    QCOMPARE(g->RNE, QStringLiteral("0590001A"));

    // Nothing of ours is left in the temporary folder.
    QCOMPARE(EntreesTemporaires(), avant);
}

void TestImportEleves::fichiersXml()
{
    Fixture f;
    // Plain XML files: the structures file is found beside the chosen one by its name, whatever
    // the letter case.
    const QByteArray eleves = FichierEleves(kEleveHelene, Classe(QStringLiteral("1001"), QStringLiteral("6A")));
    const QByteArray structures = FichierStructures(QStringLiteral("<GROUPE CODE_STRUCTURE=\"ESP\"></GROUPE>\n"));
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("eleves.xml")), eleves));
    // Files from the Windows world come in any letter case.
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("STRUCTURES.XML")), structures));

    f.importe(f.chemin(QStringLiteral("eleves.xml")));

    // The group ESP has no label, so its line shows its code alone.
    QCOMPARE(f.arbre(),
             QStringList({QStringLiteral("Etablissement"), QStringLiteral("  Elèves"), QStringLiteral("    6A"),
                          QStringLiteral("      Mme BŒUF Hélène Marie Claire"),
                          QStringLiteral("  Groupes interclasses"), QStringLiteral("    ESP")}));
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Information).value(0),
             QStringLiteral("Nombre de classes : 1\nNombre d'élèves dans la base : 1\n"
                            "Nombre d'élèves dans les classes : 1\nNombre de groupes : 1"));
    // The chosen files are read where they are, and stay as they were.
    QFile a(f.chemin(QStringLiteral("eleves.xml"))), b(f.chemin(QStringLiteral("STRUCTURES.XML")));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), eleves);
    QCOMPARE(b.readAll(), structures);
}

void TestImportEleves::archiveSansLeFichierAttendu()
{
    Fixture f;
    // The entry expected in eleves.zip is eleves.XML, or one of the usual names of the students
    // file; another entry is not taken.
    QVERIFY(EcritZip(f.chemin(QStringLiteral("eleves.zip")), QStringLiteral("Eleves.xml.bak"),
                     FichierEleves(kEleveHelene, Classe(QStringLiteral("1001"), QStringLiteral("6A")))));
    // Counts caption changes: a rejected archive must set none.
    int captions = 0;
    f.programme.surCaption([&](const QString &) { ++captions; });

    f.importe(f.chemin(QStringLiteral("eleves.zip")));

    const QStringList erreurs = f.interactions.textes(InteractionsScriptees::Genre::Erreur);
    // This import raises one error only.
    QCOMPARE(erreurs.size(), 1);
    // The archive chosen and what it holds, not the private folder's path.
    QCOMPARE(erreurs[0], QStringLiteral("L'archive \"%1\" ne contient pas d'export des élèves (fichiers trouvés : "
                                        "Eleves.xml.bak).")
                             .arg(f.chemin(QStringLiteral("eleves.zip"))));
    QCOMPARE(f.arbre(), QStringList{QStringLiteral("Etablissement")});
    QVERIFY(f.interactions.textes(InteractionsScriptees::Genre::Information).isEmpty());
    // No caption and no wait window: the archive is rejected before any loading begins.
    QCOMPARE(captions, 0);
    QCOMPARE(f.interactions.attenteMontree, 0);

    // Another national export mistaken for the students one: the entry expected is named.
    QVERIFY(EcritZip(f.chemin(QStringLiteral("photos.zip")), QStringLiteral("Structures.xml"), QByteArray("<x/>")));
    // This archive holds only Structures.xml. The message names the entry it expected, built from
    // the archive's base name with an upper-case XML extension.
    f.importe(f.chemin(QStringLiteral("photos.zip")));
    // value(1), because the first import's message is still in the list, so this import's error is
    // the second.
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Erreur).value(1),
             QStringLiteral("L'archive ne contient pas le fichier XML !\n\"%1\"\n"
                            "Fichier attendu dans l'archive : \"photos.XML\"")
                 .arg(f.chemin(QStringLiteral("photos.zip"))));
    // Many entries: the first ten, then an ellipsis.
    QStringList entrees;
    // Two-digit names, img00 to img11, twelve in all.
    for (int i = 0; i < 12; ++i)
        entrees << QStringLiteral("img%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    // Called directly with twelve names: the text shows the first ten and ends with an ellipsis
    // for the other two.
    QCOMPARE(TextesArchive::ArchiveSansExport(QStringLiteral("a.zip"), true, entrees),
             QStringLiteral("L'archive \"a.zip\" ne contient pas d'export des élèves (fichiers trouvés : ")
                 + entrees.mid(0, 10).join(QStringLiteral(", ")) + QStringLiteral(", …)."));
}

void TestImportEleves::archiveIllisible_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("message"); // %1 the archive
    // The message column keeps %1 for the archive path, which archiveIllisible fills in.
    QTest::addRow("pas une archive") << QByteArray("ceci n'est pas un zip")
                                     << QStringLiteral("Impossible d'ouvrir l'archive \"%1\" :\nle fichier n'est pas une "
                                                       "archive ZIP.");
    // The explicit size keeps the zero bytes; the one-argument constructor would stop at the first
    // of them.
    QTest::addRow("archive tronquée")
        << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8)
        << QStringLiteral("L'archive \"%1\" est incomplète ou endommagée : téléchargez-la à nouveau.");
    // A real archive of which the download stopped half way.
    QByteArray entiere;
    {
        // A real archive is built in a folder of its own and read back. The folder goes away at
        // the end of the block, and only the bytes are kept.
        QTemporaryDir d;
        const QString zip = d.filePath(QStringLiteral("a.zip"));
        EcritZip(zip, QStringLiteral("ElevesSansAdresses.xml"),
                 FichierEleves(kEleveHelene, Classe(QStringLiteral("1001"), QStringLiteral("6A"))));
        entiere = LitFichier(zip);
    }
    // Half of the archive's bytes: a genuine start that stops before the archive ends.
    QTest::addRow("téléchargement interrompu")
        << entiere.left(entiere.size() / 2)
        << QStringLiteral("L'archive \"%1\" est incomplète ou endommagée : téléchargez-la à nouveau.");
    // Empty contents mean no file is written at all, so the archive is absent.
    QTest::addRow("fichier absent") << QByteArray()
                                    << QStringLiteral("Impossible d'ouvrir l'archive \"%1\" :\nle fichier n'existe pas.");
}

void TestImportEleves::archiveIllisible()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, message);
    Fixture f;
    const QString archive = f.chemin(QStringLiteral("ExportXML_ElevesSansAdresses.ZIP"));
    // Only rows with contents write the archive; the empty row leaves the path free.
    if (!contenu.isEmpty())
        QVERIFY(EcritFichier(archive, contenu));

    f.importe(archive);

    const QStringList erreurs = f.interactions.textes(InteractionsScriptees::Genre::Erreur);
    QCOMPARE(erreurs.size(), 1);
    QCOMPARE(erreurs[0], message.arg(archive));
    // The counts are equal whether the window was shown or not, so none is left open after an
    // error.
    QCOMPARE(f.interactions.attenteMontree, f.interactions.attenteFermee);
    QVERIFY(!f.programme.chargementEnCours());
    // The tree stays as it was before the command, with only its root.
    QCOMPARE(f.arbre(), QStringList{QStringLiteral("Etablissement")});
}

void TestImportEleves::archiveDesStructuresAbsente()
{
    Fixture f;
    QVERIFY(EcritZip(f.chemin(QStringLiteral("ExportXML_ElevesSansAdresses.ZIP")),
                     QStringLiteral("ElevesSansAdresses.XML"),
                     FichierEleves(kEleveNoel, Classe(QStringLiteral("1002"), QStringLiteral("5B")))));
    // Only the students archive is in the folder, so no structures are found beside it.
    f.importe(f.chemin(QStringLiteral("ExportXML_ElevesSansAdresses.ZIP")));
    // Without structures the summary has no line for groups, and no group node is made.
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Information),
             QStringList{QStringLiteral("Nombre de classes : 1\nNombre d'élèves dans la base : 1\n"
                                        "Nombre d'élèves dans les classes : 1")});
    QVERIFY(!ChercheNoeud(f.programme.arbre().racine(), QStringLiteral("Groupes interclasses")));
}

void TestImportEleves::dialogueAnnule()
{
    Fixture f;
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("e.xml")),
                         FichierEleves(kEleveNoel, Classe(QStringLiteral("1002"), QStringLiteral("5B")))));
    // A first load sets up the state that the cancelled command must leave untouched.
    f.importe(f.chemin(QStringLiteral("e.xml")));
    QCOMPARE(NombreUsers(f.programme.arbre().racine()), 1);

    const QStringList avant = f.arbre();
    QString caption;
    f.programme.surCaption([&](const QString &c) { caption = c; });
    f.importe(QString()); // cancelled: a cancelled command changes nothing
    QCOMPARE(f.arbre(), avant);
    QCOMPARE(NombreUsers(f.programme.arbre().racine()), 1);
    // The cancelled command set no caption.
    QVERIFY(caption.isEmpty());
    QCOMPARE(f.journal.lignes.size(), 2); // only the first load wrote to the log
}

void TestImportEleves::filtreDesElevesActifs_data()
{
    // The rows read each date against the day their names call today. That day or a later one
    // keeps the student. An earlier day, a year-month-day date or a day that does not exist drops
    // the student. With the filter off, even an old date is kept.
    QTest::addColumn<bool>("filtre");
    QTest::addColumn<QString>("sortie");
    QTest::addColumn<bool>("garde");
    QTest::addRow("sans date") << true << QString() << true;
    QTest::addRow("sortie aujourd'hui") << true << QStringLiteral("01/09/2026") << true;
    QTest::addRow("sortie demain, chiffres seuls") << true << QStringLiteral("2/9/2026") << true;
    QTest::addRow("sortie hier") << true << QStringLiteral("31/08/2026") << false;
    QTest::addRow("année-mois-jour illisible") << true << QStringLiteral("2027-08-31") << false;
    QTest::addRow("jour impossible") << true << QStringLiteral("31/02/2027") << false;
    QTest::addRow("filtre coupé") << false << QStringLiteral("31/08/2020") << true;
}

void TestImportEleves::filtreDesElevesActifs()
{
    QFETCH(bool, filtre);
    QFETCH(QString, sortie);
    QFETCH(bool, garde);
    Fixture f;
    f.programme.options().ImporterElevesActifs = filtre;
    // The spaces around the date check that DATE_SORTIE is read trimmed; without a date the
    // element is left out.
    const QString date = sortie.isEmpty() ? QString() : QStringLiteral("<DATE_SORTIE> %1 </DATE_SORTIE>").arg(sortie);
    QVERIFY(EcritFichier(
        f.chemin(QStringLiteral("e.xml")),
        FichierEleves(QStringLiteral(
                          "<ELEVE ELEVE_ID=\"7\"><ID_NATIONAL>N7</ID_NATIONAL><NOM>Petit</NOM>"
                          "<PRENOM>zoe</PRENOM><CODE_SEXE>2</CODE_SEXE><DATE_NAISS>01/02/2013</DATE_NAISS>%1</ELEVE>\n")
                          .arg(date),
                      Classe(QStringLiteral("7"), QStringLiteral("6A")))));
    f.importe(f.chemin(QStringLiteral("e.xml")));
    // The student is counted in the base in every row, whether placed or not.
    QCOMPARE(f.programme.NbElevesBase(), 1);
    QCOMPARE(f.programme.NbElevesClasses(), garde ? 1 : 0);
    if (garde) {
        // A kept student adds no remark after the two heading lines of the log.
        QCOMPARE(f.journal.lignes.size(), 2);
        // DateSortie holds the date as written, without the surrounding spaces, or nothing.
        QCOMPARE(f.programme.arbre().racine()->enfant(0)->enfant(0)->enfant(0)->utilisateur()->DateSortie, sortie);
    } else {
        // The remark names the student as the tree would, "Mme PETIT Zoé", with the national
        // number in brackets.
        QCOMPARE(f.journal.lignes.value(2),
                 QStringLiteral("L'élève \"Mme PETIT Zoé\" (N7) est sorti depuis le %1").arg(sortie));
        // Remarks lead to a question that offers to show them.
        QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Question),
                 QStringList{QStringLiteral("Il y a eu 1 commentaires,\nVoulez vous les afficher ?")});
    }
}

void TestImportEleves::lectureDesEleves()
{
    Fixture f;
    // With this option the year-month-day birth date is turned into day/month/year.
    f.programme.options().TraiterFormatDateDeNaissance = true;
    const QString eleves = QStringLiteral(
        // NOM then NOM_DE_FAMILLE: the later one wins; names in lower case are read too.
        "<ELEVE ELEVE_ID=\"1\"><nom>Avant</nom><NOM_DE_FAMILLE>Après</NOM_DE_FAMILLE><prenom>jean pierre</prenom>"
        "<PRENOM2>anne marie</PRENOM2><DATE_NAISS>2011-04-03</DATE_NAISS><CODE_SEXE>3</CODE_SEXE></ELEVE>\n"
        // An empty-element ELEVE is no student.
        "<ELEVE ELEVE_ID=\"2\"/>\n"
        // The attribute name is matched exactly: no key, so no class.
        "<ELEVE eleve_id=\"3\"><NOM>Sans</NOM><PRENOM>Cle</PRENOM><ID_NATIONAL>N3</ID_NATIONAL></ELEVE>\n"
        // A damaged stretch does not hide the students after it.
        "<ELEVE ELEVE_ID=\"4\"><NOM>Gros & Fils</NOM><PRENOM>LEA</PRENOM></ELEVE>\n"
        "<ELEVE ELEVE_ID=\"5\"><NOM>Dernier</NOM><PRENOM>Paul</PRENOM></ELEVE>\n");
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("e.xml")),
                         FichierEleves(eleves,
                                       Classe(QStringLiteral("1"), QStringLiteral("6A"))
                                           + Classe(QStringLiteral("3"), QStringLiteral("6A"))
                                           + Classe(QStringLiteral("4"), QStringLiteral("6A"))
                                           + Classe(QStringLiteral("5"), QStringLiteral("6A")))));
    f.importe(f.chemin(QStringLiteral("e.xml")));

    // Three students are placed in 6A, sorted by surname: APRES, DERNIER, then GROS & FILS.
    QCOMPARE(f.arbre(),
             QStringList({QStringLiteral("Etablissement"), QStringLiteral("  Elèves"), QStringLiteral("    6A"),
                          QStringLiteral("      M. APRES Jean Anne Marie"), QStringLiteral("      M. DERNIER Paul"),
                          QStringLiteral("      M. GROS & FILS Léa")}));
    // Sex code 3 and a missing code both give "M." by default, which is why every line shows "M.".
    const TUtilisateur *u = f.programme.arbre().racine()->enfant(0)->enfant(0)->enfant(0)->utilisateur();
    // Prenom keeps only the first word of "jean pierre"; PRENOM2 follows it in the tree line.
    QCOMPARE(u->Prenom, QStringLiteral("Jean"));
    QCOMPARE(u->Prenom2, QStringLiteral("Anne Marie"));
    QCOMPARE(u->DateNaissance, QStringLiteral("03/04/2011"));
    // Four students in the base, with keys 1, 3, 4 and 5; the empty ELEVE 2 does not count. Key
    // 3's student is not placed, so it gets no check for sex or birth date.
    QCOMPARE(f.programme.NbElevesBase(), 4);
    // The remarks of the reading, then the checks of the students placed, in the file's order.
    QCOMPARE(f.journal.lignes.mid(2),
             QStringList(
                 {QStringLiteral("L'élève \"M. SANS Cle\" (N3) n'a pas de division"),
                  QStringLiteral("L'élève \"M. APRES Jean\" n'a pas de numéro national"),
                  QStringLiteral(
                      "L'élève \"M. APRES Jean\" () n'a pas de sexe connu (code \"3\") : titre \"M.\" par défaut"),
                  QStringLiteral("L'élève \"M. GROS & FILS Léa\" n'a pas de numéro national"),
                  QStringLiteral(
                      "L'élève \"M. GROS & FILS Léa\" () n'a pas de sexe connu (code \"\") : titre \"M.\" par défaut"),
                  QStringLiteral("L'élève \"M. GROS & FILS Léa\" () n'a pas de date de naissance valide (\"\")"),
                  QStringLiteral("L'élève \"M. DERNIER Paul\" n'a pas de numéro national"),
                  QStringLiteral(
                      "L'élève \"M. DERNIER Paul\" () n'a pas de sexe connu (code \"\") : titre \"M.\" par défaut"),
                  QStringLiteral("L'élève \"M. DERNIER Paul\" () n'a pas de date de naissance valide (\"\")")}));
}

void TestImportEleves::clesEtNomDUsage_data()
{
    QTest::addColumn<QString>("attributs"); // of ELEVE, after ELEVE_ID="1"
    QTest::addColumn<QString>("corps"); // inside ELEVE, after the fields every row shares
    QTest::addColumn<bool>("nomDUsage"); // the option
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("elenoet");
    QTest::addColumn<QString>("mef");
    QTest::addColumn<bool>("sansNom"); // the "n'a pas de nom" remark
    // The surname most rows share, shown in the tree as MARTIN.
    const QString famille = QStringLiteral("<NOM_DE_FAMILLE>Martin</NOM_DE_FAMILLE>");
    // NOM_USAGE is trimmed, its inner run of spaces reduced to one, and upper-cased: " le  goff "
    // gives "LE GOFF".
    QTest::addRow("usual name kept beside the surname")
        << QStringLiteral(" ELENOET=\"88\"") << famille + QStringLiteral("<NOM_USAGE> le  goff </NOM_USAGE>") << false
        << QStringLiteral("MARTIN") << QStringLiteral("LE GOFF") << QStringLiteral("88") << QString() << false;
    QTest::addRow("usual name as surname, asked for")
        << QString() << famille + QStringLiteral("<NOM_USAGE>le goff</NOM_USAGE>") << true << QStringLiteral("LE GOFF")
        << QStringLiteral("LE GOFF") << QString() << QString() << false;
    QTest::addRow("asked for, none given")
        << QString() << famille << true << QStringLiteral("MARTIN") << QString() << QString() << QString() << false;
    // Dupré comes out as DUPRE: the upper-cased name loses its accent, and with no surname it
    // serves as both names.
    QTest::addRow("only the usual name") << QString()
                                         << QStringLiteral(
                                                "<NOM_DE_FAMILLE></NOM_DE_FAMILLE><NOM_USAGE>Dupré</NOM_USAGE>")
                                         << false << QStringLiteral("DUPRE") << QStringLiteral("DUPRE") << QString()
                                         << QString() << false;
    // A surname made of spaces is no name: the tree line has an empty name, and the remark is
    // written.
    QTest::addRow("no name at all") << QString() << QStringLiteral("<NOM_DE_FAMILLE> </NOM_DE_FAMILLE>") << true
                                    << QString() << QString() << QString() << QString() << true;
    // The element wins over the attribute, which SIECLE writes too.
    QTest::addRow("ELENOET element") << QStringLiteral(" ELENOET=\"88\"")
                                     << famille + QStringLiteral("<ELENOET> 0042 </ELENOET>") << false
                                     << QStringLiteral("MARTIN") << QString() << QStringLiteral("0042") << QString()
                                     << false;
    // Last year's school, class and MEF are not this year's, before or after this year's.
    QTest::addRow("last year's school") << QString()
                                        << QStringLiteral(
                                               "<SCOLARITE_AN_DERNIER><CODE_MEF>10010012110</CODE_MEF><NOM>Ancien</NOM>"
                                               "<ELENOET>7</ELENOET><CODE_STRUCTURE>CM2</CODE_STRUCTURE>"
                                               "<DATE_SORTIE>30/06/2026</DATE_SORTIE></SCOLARITE_AN_DERNIER>")
            + famille
            + QStringLiteral("<CODE_MEF>10310019110</CODE_MEF><SCOLARITE_AN_DERNIER><CODE_MEF>1</CODE_MEF>"
                             "</SCOLARITE_AN_DERNIER><SCOLARITE_AN_DERNIER/>")
                                        << false << QStringLiteral("MARTIN") << QString() << QString()
                                        << QStringLiteral("10310019110") << false;
}

// What the reader keeps of a student besides the names of the tree: the keys SIECLE gives, the
// usual name (the surname when asked for, or when it is the only one), and nothing of last year.
void TestImportEleves::clesEtNomDUsage()
{
    QFETCH(QString, attributs);
    QFETCH(QString, corps);
    QFETCH(bool, nomDUsage);
    QFETCH(QString, nom);
    QFETCH(QString, usage);
    QFETCH(QString, elenoet);
    QFETCH(QString, mef);
    QFETCH(bool, sansNom);
    Fixture f;
    f.programme.options().UtiliserNomUsage = nomDUsage;
    // ELEVE_ID is written with spaces around 1, yet EleveId is checked as "1": the key is read
    // trimmed.
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("e.xml")),
                         FichierEleves(QStringLiteral("<ELEVE ELEVE_ID=\" 1 \"%1><ID_NATIONAL>N1</ID_NATIONAL>"
                                                      "<PRENOM>lea</PRENOM><CODE_SEXE>2</CODE_SEXE>"
                                                      "<DATE_NAISS>01/02/2013</DATE_NAISS>%2</ELEVE>\n")
                                           .arg(attributs, corps),
                                       Classe(QStringLiteral("1"), QStringLiteral("6A")))));
    f.importe(f.chemin(QStringLiteral("e.xml")));

    // Entry 3 of the tree is the student: root, Elèves, 6A, then the student.
    QCOMPARE(f.arbre().value(3), QStringLiteral("      Mme %1 Léa").arg(nom));
    const TUtilisateur *u = f.programme.arbre().racine()->enfant(0)->enfant(0)->enfant(0)->utilisateur();
    QCOMPARE(u->Nom, nom);
    QCOMPARE(u->NomUsage, usage);
    QCOMPARE(u->EleveId, QStringLiteral("1"));
    QCOMPARE(u->Elenoet, elenoet);
    QCOMPARE(u->CodeMEF, mef);
    // DateSortie stays empty in every row, even when last year's block has one.
    QVERIFY(u->DateSortie.isEmpty());
    // Past the two heading lines, only the no-name row adds a remark; its double space is the
    // empty name.
    QCOMPARE(f.journal.lignes.mid(2),
             sansNom ? QStringList{QStringLiteral("L'élève \"Mme  Léa\" (N1) n'a pas de nom")} : QStringList());
}

void TestImportEleves::divisionInactifs_data()
{
    QTest::addColumn<bool>("actifs"); // ImporterElevesActifs
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("sortie"); // DATE_SORTIE
    QTest::addColumn<QStringList>("arbre");
    QTest::addColumn<QStringList>("remarques");
    // The tree when only Paul is placed.
    const QStringList seule{QStringLiteral("Etablissement"), QStringLiteral("  Elèves"), QStringLiteral("    6A"),
                            QStringLiteral("      M. RESTE Paul")};
    // The remark when the division alone drops Zoé; it shows no national number.
    const QString inactive = QStringLiteral("L'élève \"Mme PARTIE Zoé\" est dans la division \"Inactifs\" : il n'est "
                                            "pas importé");
    QTest::addRow("not a class") << true << QStringLiteral("Inactifs") << QString() << seule << QStringList{inactive};
    QTest::addRow("a to z folded") << true << QStringLiteral("INACTIFS") << QString() << seule << QStringList{inactive};
    // Gone by its date too: one remark, the one that says when.
    QTest::addRow("left too") << true << QStringLiteral("Inactifs") << QStringLiteral("01/07/2026") << seule
                              << QStringList{QStringLiteral("L'élève \"Mme PARTIE Zoé\" (N2) est sorti depuis le "
                                                            "01/07/2026")};
    // With the filter off, Inactifs is a class like any other, sorted after 6A, and nothing is
    // reported.
    QTest::addRow("filter off: an ordinary class")
        << false << QStringLiteral("Inactifs") << QString()
        << QStringList{QStringLiteral("Etablissement"), QStringLiteral("  Elèves"),
                       QStringLiteral("    6A"),        QStringLiteral("      M. RESTE Paul"),
                       QStringLiteral("    Inactifs"),  QStringLiteral("      Mme PARTIE Zoé")}
        << QStringList();
    // Only that exact name is the pseudo-division: "Inactifs 2" is an ordinary class.
    QTest::addRow("another name") << true << QStringLiteral("Inactifs 2") << QString()
                                  << QStringList{QStringLiteral("Etablissement"),
                                                 QStringLiteral("  Elèves"),
                                                 QStringLiteral("    6A"),
                                                 QStringLiteral("      M. RESTE Paul"),
                                                 QStringLiteral("    Inactifs 2"),
                                                 QStringLiteral("      Mme PARTIE Zoé")}
                                  << QStringList();
}

// SIECLE's pseudo-division of the students no longer enrolled: with the active students' filter,
// no class and none of its students placed, each told of once.
void TestImportEleves::divisionInactifs()
{
    QFETCH(bool, actifs);
    QFETCH(QString, division);
    QFETCH(QString, sortie);
    QFETCH(QStringList, arbre);
    QFETCH(QStringList, remarques);
    Fixture f;
    f.programme.options().ImporterElevesActifs = actifs;
    // Only the "left too" row gives Zoé a leaving date.
    const QString date = sortie.isEmpty() ? QString() : QStringLiteral("<DATE_SORTIE>%1</DATE_SORTIE>").arg(sortie);
    QVERIFY(EcritFichier(
        f.chemin(QStringLiteral("e.xml")),
        FichierEleves(QStringLiteral("<ELEVE ELEVE_ID=\"1\"><ID_NATIONAL>N1</ID_NATIONAL><NOM>Reste</NOM>"
                                     "<PRENOM>paul</PRENOM><CODE_SEXE>1</CODE_SEXE><DATE_NAISS>01/02/2013</DATE_NAISS>"
                                     "</ELEVE>\n"
                                     "<ELEVE ELEVE_ID=\"2\"><ID_NATIONAL>N2</ID_NATIONAL><NOM>Partie</NOM>"
                                     "<PRENOM>zoe</PRENOM><CODE_SEXE>2</CODE_SEXE><DATE_NAISS>01/02/2013</DATE_NAISS>"
                                     "%1</ELEVE>\n")
                          .arg(date),
                      Classe(QStringLiteral("1"), QStringLiteral("6A")) + Classe(QStringLiteral("2"), division))));
    f.importe(f.chemin(QStringLiteral("e.xml")));

    QCOMPARE(f.arbre(), arbre);
    // Class lines are those indented by exactly four spaces, so NbClasses must match the classes
    // shown: one, or two when Inactifs is kept.
    QCOMPARE(f.programme.NbClasses(), int(arbre.filter(QRegularExpression(QStringLiteral("^    \\S"))).size()));
    QCOMPARE(f.programme.NbElevesBase(), 2);
    // In every row with a remark, Zoé is left out of the classes; without remarks, both students
    // are placed.
    QCOMPARE(f.programme.NbElevesClasses(), remarques.isEmpty() ? 2 : 1);
    QCOMPARE(f.journal.lignes.mid(2), remarques);
    // The program's remark count matches the remarks written, so Zoé is reported once, even when
    // both rules drop her.
    QCOMPARE(f.programme.commentaires().NbCommentaires, int(remarques.size()));
}

// A student's class is the second field of its "key;class" text: a semicolon or a double quote
// in the key or the code moves or trims that field, a plain pair gives the code itself.
void TestImportEleves::separateursDansLesPaires()
{
    Fixture f;
    // Keys 10 and 12 have no student, yet their classes 8 and 6S still get nodes, left empty.
    // Class 8 is also what a cut at the first ';' of "7;8;6Q" would give, so finding EA under 6Q
    // shows that the key was kept whole. Key 11's entity is read as a double quote, giving a class
    // "\"6S\"" separate from 6S.
    const QString structures = Classe(QStringLiteral("7;8"), QStringLiteral("6Q"))
        + Classe(QStringLiteral("9"), QStringLiteral("6;R")) + Classe(QStringLiteral("10"), QStringLiteral("8"))
        + Classe(QStringLiteral("11"), QStringLiteral("&quot;6S&quot;"))
        + Classe(QStringLiteral("12"), QStringLiteral("6S")) + Classe(QStringLiteral("13"), QStringLiteral("6T"));
    QString eleves;
    for (const auto &[id, nom] : {std::pair{"7;8", "EA"}, {"9", "EB"}, {"11", "EC"}, {"13", "ED"}})
        eleves += QStringLiteral("<ELEVE ELEVE_ID=\"%1\"><NOM>%2</NOM><PRENOM>x</PRENOM><ID_NATIONAL>N</ID_NATIONAL>"
                                 "<CODE_SEXE>2</CODE_SEXE><DATE_NAISS>01/01/2012</DATE_NAISS></ELEVE>\n")
                      .arg(QString::fromLatin1(id), QString::fromLatin1(nom));
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("e.xml")), FichierEleves(eleves, structures)));
    f.importe(f.chemin(QStringLiteral("e.xml")));
    // A key or a class holding ';' or '"' keeps its pair: each student is in its own class.
    QCOMPARE(f.arbre(),
             QStringList({
                 QStringLiteral("Etablissement"), QStringLiteral("  Elèves"), QStringLiteral("    \"6S\""),
                 QStringLiteral("      Mme EC X"), QStringLiteral("    6;R"), QStringLiteral("      Mme EB X"),
                 QStringLiteral("    6Q"), QStringLiteral("      Mme EA X"), QStringLiteral("    6S"),
                 QStringLiteral("    6T"), QStringLiteral("      Mme ED X"), QStringLiteral("    8"),
             }));
    // No student lost its class to the separators: none is reported as having no division.
    QVERIFY(!f.journal.lignes.join(QLatin1Char('\n')).contains(QStringLiteral("n'a pas de division")));
}

// Keys in digits alone are found by their number: a leading zero still makes another key, and
// a key too long for a number, or one with a letter, is found as a text.
void TestImportEleves::clesEnChiffres()
{
    Fixture f;
    const QString longue = QStringLiteral("1234567890123456789"); // 19 digits
    // Keys 012 and 12 name two different classes; key 0 has 6Z, and 00 has no pair.
    const QString structures = Classe(QStringLiteral("012"), QStringLiteral("6X"))
        + Classe(QStringLiteral("12"), QStringLiteral("6Y")) + Classe(QStringLiteral("0"), QStringLiteral("6Z"))
        + Classe(longue, QStringLiteral("5X")) + Classe(QStringLiteral("a1"), QStringLiteral("5Y"));
    QString eleves;
    // Student A1 differs from the pair's a1 only in case; student 00 has no pair.
    for (const auto &[id, nom] : {std::pair{QStringLiteral("12"), "EA"}, {QStringLiteral("012"), "EB"},
                                  {QStringLiteral("0"), "EC"}, {longue, "ED"}, {QStringLiteral("A1"), "EE"},
                                  {QStringLiteral("00"), "EF"}})
        eleves += QStringLiteral("<ELEVE ELEVE_ID=\"%1\"><NOM>%2</NOM><PRENOM>x</PRENOM><ID_NATIONAL>N</ID_NATIONAL>"
                                 "<CODE_SEXE>1</CODE_SEXE><DATE_NAISS>01/01/2012</DATE_NAISS></ELEVE>\n")
                      .arg(id, QString::fromLatin1(nom));
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("e.xml")), FichierEleves(eleves, structures)));
    f.importe(f.chemin(QStringLiteral("e.xml")));
    // Each student found its own class: EB under 6X by key 012, EA under 6Y by 12, EC under 6Z by
    // 0. Key 00 is not read as 0.
    QCOMPARE(f.arbre(), QStringList({
                            QStringLiteral("Etablissement"),
                            QStringLiteral("  Elèves"),
                            QStringLiteral("    5X"),
                            QStringLiteral("      M. ED X"),
                            QStringLiteral("    5Y"),
                            QStringLiteral("      M. EE X"), // "A1" is "a1" with a to z folded
                            QStringLiteral("    6X"),
                            QStringLiteral("      M. EB X"),
                            QStringLiteral("    6Y"),
                            QStringLiteral("      M. EA X"),
                            QStringLiteral("    6Z"),
                            QStringLiteral("      M. EC X"),
                        }));
    QVERIFY(f.journal.lignes.contains(QStringLiteral("L'élève \"M. EF X\" (N) n'a pas de division")));
}

// Keys in digits that come in rising order, as SIECLE writes them, are kept in that order and
// found without a table; a key met again further on, and students read in another order, are
// still found, with the same class as by the table.
void TestImportEleves::clesCroissantes()
{
    Fixture f;
    // Pairs in rising key order 3, 5, 7, then 5 again, then 9 twice, with 6C before 6B.
    const QString structures = Classe(QStringLiteral("3"), QStringLiteral("6C"))
        + Classe(QStringLiteral("5"), QStringLiteral("6A")) + Classe(QStringLiteral("7"), QStringLiteral("6B"))
        + Classe(QStringLiteral("5"), QStringLiteral("6B")) // an earlier key again: "5;6A" stays first
        + Classe(QStringLiteral("9"), QStringLiteral("6C")) + Classe(QStringLiteral("9"), QStringLiteral("6B"));
    QString eleves;
    // The students come in another order than the pairs, and student 11 has no pair at all.
    for (const char *id : {"9", "5", "7", "11", "3"})
        eleves += QStringLiteral("<ELEVE ELEVE_ID=\"%1\"><NOM>E%1</NOM><PRENOM>x</PRENOM><ID_NATIONAL>N%1</ID_NATIONAL>"
                                 "<CODE_SEXE>1</CODE_SEXE><DATE_NAISS>01/01/2012</DATE_NAISS></ELEVE>\n")
                      .arg(QString::fromLatin1(id));
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("e.xml")), FichierEleves(eleves, structures)));
    f.importe(f.chemin(QStringLiteral("e.xml")));
    // Key 9 has 6C then 6B and lands in 6B, the first in French order; key 5 stays in 6A. 6C
    // appears once, though two pairs name it.
    QCOMPARE(f.arbre(), QStringList({
                            QStringLiteral("Etablissement"),
                            QStringLiteral("  Elèves"),
                            QStringLiteral("    6A"),
                            QStringLiteral("      M. E5 X"),
                            QStringLiteral("    6B"),
                            QStringLiteral("      M. E7 X"),
                            QStringLiteral("      M. E9 X"),
                            QStringLiteral("    6C"),
                            QStringLiteral("      M. E3 X"),
                        }));
    QVERIFY(f.journal.lignes.contains(QStringLiteral("L'élève \"M. E11 X\" (N11) n'a pas de division")));
}

void TestImportEleves::classesEtPaires()
{
    Fixture f;
    // Each student's surname is E followed by its key, and its national number is N followed by
    // the key.
    auto eleve = [](const QString &id) {
        return QStringLiteral("<ELEVE ELEVE_ID=\"%1\"><NOM>E%1</NOM><PRENOM>x</PRENOM><ID_NATIONAL>N%1</ID_NATIONAL>"
                              "<CODE_SEXE>1</CODE_SEXE><DATE_NAISS>01/01/2012</DATE_NAISS></ELEVE>\n")
            .arg(id);
    };
    const QString structures =
        // Keys of different lengths that begin alike are both found.
        Classe(QStringLiteral("1000"), QStringLiteral("3A"))
        + Classe(QStringLiteral("10000"), QStringLiteral("3B"))
        // Two divisions for one student: placed once, under the first in French order.
        + QStringLiteral("<STRUCTURES_ELEVE ELEVE_ID=\"20\"><STRUCTURE><CODE_STRUCTURE>5B</CODE_STRUCTURE>"
                         "<TYPE_STRUCTURE>d</TYPE_STRUCTURE></STRUCTURE><STRUCTURE><CODE_STRUCTURE>5A</CODE_STRUCTURE>"
                         "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n")
        // A structure without a type does not take the type of the one before it.
        + QStringLiteral("<STRUCTURES_ELEVE ELEVE_ID=\"30\"><STRUCTURE><CODE_STRUCTURE>G1</CODE_STRUCTURE>"
                         "<TYPE_STRUCTURE>G</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n"
                         "<STRUCTURES_ELEVE ELEVE_ID=\"31\"><STRUCTURE><CODE_STRUCTURE>3A</CODE_STRUCTURE>"
                         "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE><STRUCTURE><CODE_STRUCTURE>LV2</CODE_STRUCTURE>"
                         "</STRUCTURE></STRUCTURES_ELEVE>\n")
        // Codes that differ only in letter case make one class.
        + Classe(QStringLiteral("40"), QStringLiteral("4c"))
        + Classe(QStringLiteral("41"), QStringLiteral("4C"))
        // Codes that only the locale's comparison merges have one node: the other student has no class.
        + Classe(QStringLiteral("50"), QStringLiteral("4é"))
        + Classe(QStringLiteral("51"), QStringLiteral("4É"))
        // A division without a code: an empty class, and its student gets the remark.
        + QStringLiteral("<STRUCTURES_ELEVE ELEVE_ID=\"60\"><STRUCTURE><TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE>"
                         "</STRUCTURES_ELEVE>\n");
    QString eleves;
    // Key 30 is not among these, so G1 concerns no student that is read.
    for (const char *id : {"1000", "10000", "20", "31", "40", "41", "50", "51", "60"})
        eleves += eleve(QString::fromLatin1(id));
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("e.xml")), FichierEleves(eleves, structures)));
    f.importe(f.chemin(QStringLiteral("e.xml")));

    // The division without a code gives a class with an empty name, sorted first. 5B, whose type
    // is a lower-case "d", still gets a node, left empty since E20 went to 5A. G1 and LV2 make no
    // class, 4c keeps the spelling met first, and 4É gets no node of its own.
    QCOMPARE(f.arbre(),
             QStringList({
                 QStringLiteral("Etablissement"),
                 QStringLiteral("  Elèves"),
                 QStringLiteral("    "),
                 QStringLiteral("    3A"),
                 QStringLiteral("      M. E1000 X"),
                 QStringLiteral("      M. E31 X"),
                 QStringLiteral("    3B"),
                 QStringLiteral("      M. E10000 X"),
                 QStringLiteral("    4c"),
                 QStringLiteral("      M. E40 X"),
                 QStringLiteral("      M. E41 X"),
                 QStringLiteral("    4é"),
                 QStringLiteral("      M. E50 X"),
                 QStringLiteral("    5A"),
                 QStringLiteral("      M. E20 X"),
                 QStringLiteral("    5B"),
             }));
    // Seven classes: the empty one, 3A, 3B, 4c, 4é, 5A and 5B.
    QCOMPARE(f.programme.NbClasses(), 7);
    // Seven students placed: E1000, E31, E10000, E40, E41, E50 and E20; E51 and E60 are reported
    // below.
    QCOMPARE(f.programme.NbElevesClasses(), 7);
    QCOMPARE(f.journal.lignes.mid(2),
             QStringList({QStringLiteral("L'élève \"M. E51 X\" (N51) n'a pas de division"),
                          QStringLiteral("L'élève \"M. E60 X\" (N60) n'a pas de division")}));
}

void TestImportEleves::cumulDesBases()
{
    Fixture f;
    // Cumulation keeps the first load's tree when the same file is loaded again.
    f.programme.options().CumulerPlusieursBases = true;
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("a.xml")),
                         FichierEleves(kEleveNoel, Classe(QStringLiteral("1002"), QStringLiteral("5B")))));
    f.importe(f.chemin(QStringLiteral("a.xml")));
    f.importe(f.chemin(QStringLiteral("a.xml")));
    // The second import adds a second node for the class, and its students go under the first.
    QCOMPARE(f.arbre(),
             QStringList({QStringLiteral("Etablissement"), QStringLiteral("  Elèves"), QStringLiteral("    5B"),
                          QStringLiteral("      M. DE LA FONTAINE Noël"),
                          QStringLiteral("      M. DE LA FONTAINE Noël"), QStringLiteral("    5B")}));
    // Each load writes its own heading.
    QCOMPARE(f.journal.lignes.count(QString(80, QLatin1Char('#'))), 2);
}

void TestImportEleves::groupes()
{
    Fixture f;
    // An empty students file, so everything in the tree comes from the Structures.xml beside it.
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("e.xml")), FichierEleves(QString(), QString())));
    QVERIFY(
        EcritFichier(f.chemin(QStringLiteral("Structures.xml")),
                     FichierStructures(QStringLiteral(
                         "<GROUPE CODE_STRUCTURE=\" G1 \"><LIBELLE_LONG>Grec</LIBELLE_LONG><DIVISIONS_APPARTENANCE>"
                         "<DIVISION_APPARTENANCE><CODE_STRUCTURE>4B</CODE_STRUCTURE><CODE_STRUCTURE>4A</CODE_STRUCTURE>"
                         "</DIVISION_APPARTENANCE></DIVISIONS_APPARTENANCE></GROUPE>\n"
                         "<GROUPE CODE_STRUCTURE=\"G2\"></GROUPE>\n"
                         "<GROUPE CODE_STRUCTURE=\"G3\"/>\n"
                         "<GROUPE><LIBELLE_LONG>Sans code</LIBELLE_LONG></GROUPE>\n"))));
    f.importe(f.chemin(QStringLiteral("e.xml")));
    // " G1 " is read trimmed and shown with its label. The group without a code shows only its
    // label in brackets, after the empty code, and sorts first. G3, an empty element, makes no
    // group.
    QCOMPARE(f.arbre(),
             QStringList({QStringLiteral("Etablissement"), QStringLiteral("  Elèves"),
                          QStringLiteral("  Groupes interclasses"), QStringLiteral("     (Sans code)"),
                          QStringLiteral("    G1 (Grec)"), QStringLiteral("      4A"), QStringLiteral("      4B"),
                          QStringLiteral("    G2")}));
    // Three groups: the one without a code, G1 and G2.
    QCOMPARE(f.programme.NbGroupes(), 3);
    // Members keep the file's order, 4B before 4A, both taken from one DIVISION_APPARTENANCE,
    // while the tree sorts them.
    QCOMPARE(ChercheNoeud(ChercheNoeud(f.programme.arbre().racine(), QStringLiteral("Groupes interclasses")),
                          QStringLiteral("G1 (Grec)"))
                 ->groupe()
                 ->Membres,
             QStringLiteral("4B,4A"));
    // Every student found no class: the summary says so and the remarks question counts them.
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Information).value(0),
             QStringLiteral("Nombre de classes : 0\nNombre d'élèves dans la base : 0\n"
                            "Nombre d'élèves dans les classes : 0\nNombre de groupes : 3"));
}

void TestImportEleves::fichiersTronques()
{
    // A file cut anywhere (a download that stopped half way), loaded over a good load, with or
    // without cumulation: no crash, the wait window closed, one error, and the tree, the counts
    // and the log but for the heading and the error are as the good load left them.
    const QByteArray complet = FichierEleves(kEleveHelene + kEleveNoel,
                                             Classe(QStringLiteral("1001"), QStringLiteral("4e 1"))
                                                 + Classe(QStringLiteral("1002"), QStringLiteral("3E 2")));
    // The good file, with Hélène in 6A, that each cut file is loaded over.
    const QByteArray autre = FichierEleves(kEleveHelene, Classe(QStringLiteral("1001"), QStringLiteral("6A")));
    // Where the root element starts; the cut must reach past its 11-character name "<BEE_ELEVES"
    // before the message text is checked.
    const qsizetype racine = complet.indexOf("<BEE_ELEVES");
    for (const bool cumuler : {false, true}) {
        // Every seventh length, from an empty file upward, each in a fresh fixture, first with
        // cumulation off, then on.
        for (qsizetype n = 0; n < complet.size(); n += 7) {
            Fixture f;
            QVERIFY(EcritFichier(f.chemin(QStringLiteral("bon.xml")), autre));
            f.importe(f.chemin(QStringLiteral("bon.xml")));
            // Set after the good load, so only the cut load runs with cumulation.
            f.programme.options().CumulerPlusieursBases = cumuler;
            const QStringList avant = f.arbre();
            const QStringList journalAvant = f.journal.lignes;
            // Cleared so that the counts below see only the cut load's messages.
            f.interactions.messages.clear();

            const QString e = f.chemin(QStringLiteral("e.xml"));
            QVERIFY(EcritFichier(e, complet.left(n)));
            f.importe(e);
            QCOMPARE(f.interactions.attenteMontree, f.interactions.attenteFermee);
            QVERIFY(!f.programme.chargementEnCours());
            const QStringList erreurs = f.interactions.textes(InteractionsScriptees::Genre::Erreur);
            QCOMPARE(erreurs.size(), 1);
            // Below racine + 11 the file is not yet known as a students file, so only the number
            // of errors is checked.
            if (n >= racine + 11) // the root's name is whole: the file is known as a students file
                QCOMPARE(erreurs[0], QStringLiteral("Le fichier \"%1\" est incomplet : il s'arrête avant sa fin. Rien "
                                                    "n'a été chargé ; téléchargez-le à nouveau.")
                                         .arg(e));
            QCOMPARE(f.arbre(), avant);
            // Still the one student from the good load.
            QCOMPARE(f.programme.NbElevesBase(), 1);
            // The cut load adds its heading, its file line and the error, and nothing more.
            QCOMPARE(f.journal.lignes.mid(journalAvant.size()),
                     (QStringList{Commentaires::separateur(),
                                  QStringLiteral("Fichier de la base élèves : \"%1\"").arg(e), erreurs[0]}));
            // A failed load shows no summary.
            QVERIFY(f.interactions.textes(InteractionsScriptees::Genre::Information).isEmpty());
        }
    }
    // Cut inside the last end tag: still incomplete, nothing loaded.
    Fixture f;
    // Everything except the last '>', so the closing root tag is cut.
    QVERIFY(EcritFichier(f.chemin(QStringLiteral("e.xml")), complet.left(complet.lastIndexOf('>'))));
    f.importe(f.chemin(QStringLiteral("e.xml")));
    QCOMPARE(f.programme.NbElevesClasses(), 0);
    QCOMPARE(f.arbre(), QStringList{QStringLiteral("Etablissement")});
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Erreur).size(), 1);
    // The whole file: no error.
    Fixture g;
    QVERIFY(EcritFichier(g.chemin(QStringLiteral("e.xml")), complet));
    g.importe(g.chemin(QStringLiteral("e.xml")));
    QVERIFY(g.interactions.textes(InteractionsScriptees::Genre::Erreur).isEmpty());
    // The same bytes, uncut, place both students.
    QCOMPARE(g.programme.NbElevesClasses(), 2);
}

void TestImportEleves::dossierTemporaireImpossible()
{
    // The system's temporary folder is a file (or cannot be written): the reason is told in
    // French, as for the other write failures, never in the system's English.
    Fixture f;
    QVERIFY(EcritZip(f.chemin(QStringLiteral("ExportXML_ElevesSansAdresses.zip")), QStringLiteral("ElevesSansAdresses.xml"),
                     FichierEleves(kEleveHelene, Classe(QStringLiteral("1001"), QStringLiteral("6A")))));
    const QString fichier = f.chemin(QStringLiteral("pas-un-dossier"));
    QVERIFY(EcritFichier(fichier, "x"));
    // The temporary folder now points at a file; the previous path is kept so it can be restored.
    const QString avant = ChangeDossierTemporaire(fichier);
    f.importe(f.chemin(QStringLiteral("ExportXML_ElevesSansAdresses.zip")));
    // Restored before any check, because a failed check returns from the test and would leave
    // every later test with this path.
    ChangeDossierTemporaire(avant);
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Erreur),
             QStringList{QStringLiteral("Impossible de créer un dossier temporaire :\ndossier introuvable")});
    // The tree stays at its root alone: nothing was loaded.
    QCOMPARE(f.arbre(), QStringList{QStringLiteral("Etablissement")});
}

QTEST_GUILESS_MAIN(TestImportEleves)
#include "tst_import_eleves.moc"
