// What changed since an earlier export: arrivals, departures, class changes, corrected names.

#include "app/interactions.h"
#include "app/journal.h"
#include "app/programme.h"
#include "export/changements.h"
#include "export/modele_changements.h"
#include "outils_test.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

using namespace tirolan;
using namespace tirolan::test;

namespace {

// Converts a UTF-8 literal to QString, so expected texts with accents such as "Léo" or "Arrivée"
// compare by their real characters.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// One student row for Fichier. cle becomes the ELEVE_ID that ties the ELEVE element to its
// STRUCTURES_ELEVE entry. id is the ID_NATIONAL and may be "". sortie "" means no DATE_SORTIE
// element. Every field is dereferenced or converted, so none may be null.
struct E {
    const char *cle, *id, *nom, *prenom, *classe, *naissance, *sortie;
};

// Builds a students export: one ELEVE and one STRUCTURES_ELEVE per entry, both keyed by cle, with
// the class as a type D structure code. Values go in unescaped, so a character reference such as
// "&#10;" in a field reaches the reader as that character.
QByteArray Fichier(std::initializer_list<E> eleves)
{
    // The two lists are collected apart because they go into separate sections of the document:
    // ELEVES first, then STRUCTURES.
    QString e, c;
    for (const E &x : eleves) {
        // The multi-argument arg fills %1 to %6 in one pass, so a value holding "%2" is not
        // substituted again. An empty sortie drops the element entirely rather than writing an
        // empty one.
        e += U("<ELEVE ELEVE_ID=\"%1\"><ID_NATIONAL>%2</ID_NATIONAL><NOM>%3</NOM><PRENOM>%4</PRENOM>"
               "<CODE_SEXE>2</CODE_SEXE><DATE_NAISS>%5</DATE_NAISS>%6</ELEVE>\n")
                 .arg(U(x.cle), U(x.id), U(x.nom), U(x.prenom), U(x.naissance),
                      *x.sortie ? U("<DATE_SORTIE>%1</DATE_SORTIE>").arg(U(x.sortie)) : QString());
        // The class is the only structure given to each student, so a class change is simply a
        // different CODE_STRUCTURE for the same pupil.
        c += U("<STRUCTURES_ELEVE ELEVE_ID=\"%1\"><STRUCTURE><CODE_STRUCTURE>%2</CODE_STRUCTURE>"
               "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n")
                 .arg(U(x.cle), U(x.classe));
    }
    // Wraps both lists under BEE_ELEVES/DONNEES and encodes the result as UTF-8, matching the
    // encoding the XML declaration announces.
    return U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BEE_ELEVES><DONNEES><ELEVES>\n%1</ELEVES><STRUCTURES>\n%2"
             "</STRUCTURES></DONNEES></BEE_ELEVES>\n")
        .arg(e, c)
        .toUtf8();
}

// Builds a staff file from ready-made INDIVIDU and DIVISION fragments, placed under INDIVIDUS and
// STRUCTURE/DIVISIONS.
QByteArray Sts(const QString &individus, const QString &divisions)
{
    return U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<STS_EDT><DONNEES><INDIVIDUS>%1</INDIVIDUS><STRUCTURE>"
             "<DIVISIONS>%2</DIVISIONS></STRUCTURE></DONNEES></STS_EDT>\n")
        .arg(individus, divisions)
        .toUtf8();
}

// Every individual gets CIVILITE 2 and the first name Anne, so only the ID, the usage name and the
// function vary; the expected rows show them as "Mme NAME Anne".
QString Individu(const char *id, const char *nom, const char *fonction)
{
    return U("<INDIVIDU ID=\"%1\"><CIVILITE>2</CIVILITE><NOM_USAGE>%2</NOM_USAGE><PRENOM>Anne</PRENOM>"
             "<FONCTION>%3</FONCTION></INDIVIDU>")
        .arg(U(id), U(nom), U(fonction));
}

// One division taught by one teacher ID. A teacher's classes are the divisions that list them: in
// personnels, teacher 1 appears in 6A and 6B before and only in 6A after.
QString Division(const char *code, const char *id)
{
    return U("<DIVISION CODE=\"%1\"><SERVICES><SERVICE><ENSEIGNANTS><ENSEIGNANT ID=\"%2\"></ENSEIGNANT></ENSEIGNANTS>"
             "</SERVICE></SERVICES></DIVISION>")
        .arg(U(code), U(id));
}

// A Programme wired to scripted interactions and an in-memory journal, plus a temporary folder for
// the fixture files. interactions and journal are declared before p, so they are built before p
// receives them.
struct Banc {
    Banc()
    {
        // With the date fixed at 1 September 2026, the exit date 30/06/2026 given to Gris is
        // already past; eleves expects that pupil as a departure.
        p.changeDateDuJour(QDate(2026, 9, 1));
        p.options().UtiliserDisciplinesOuFonctions = false;
        p.sourcePrenoms([] { return QStringList(); });
    }
    // Writes the content to <temp>/<dossierNom>/export.xml, creating the subfolder first. Before
    // and after files therefore differ only by folder. qFatal stops the run if the write fails.
    // The returned path is the one the information message quotes.
    QString ecrit(const char *dossierNom, const QByteArray &contenu)
    {
        QDir(dossier.path()).mkpath(QString::fromLatin1(dossierNom));
        const QString f = dossier.filePath(QString::fromLatin1(dossierNom) + U("/export.xml"));
        if (!EcritFichier(f, contenu))
            qFatal("fixture not written");
        return f;
    }
    // Flattens each change into "kind | caption | ID | before | after", in the order changements()
    // returns them, so a comparison also checks that order. Empty before/after values leave
    // adjacent separators, as in "N7 |  | ".
    QStringList lignes() const
    {
        QStringList r;
        for (const Changement &c : p.changements())
            r << Changement::Libelle(c.genre) + U(" | ") + c.legende + U(" | ") + c.personne.ID + U(" | ") + c.avant
                    + U(" | ") + c.apres;
        return r;
    }
    InteractionsScriptees interactions;
    JournalMemoire journal;
    Programme p{interactions, journal};
    QTemporaryDir dossier;
};

} // namespace

class TestChangements : public QObject {
    Q_OBJECT
private slots:
    void eleves();
    void ecoleInchangee();
    void personnels();
    void chargementRequis();
    void fichierCsv();
    void numeroAvantIdentite();
    void fichierCompareAvecLuiMeme();
    void comparaisonOublieeApresRechargement();
    void aucunChangementExporte();
    void modele();
};

void TestChangements::eleves()
{
    Banc b;
    const QString avant =
        b.ecrit("avant",
                Fichier({
                    {"1", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""}, // changes class
                    {"2", "N2", "Dupont", "Leo", "6A", "02/02/2012", ""}, // name corrected
                    {"3", "N3", "Roux", "Eva", "6B", "03/02/2012", ""}, // leaves
                    {"4", "", "Blanc", "Tom", "6B", "04/02/2012", ""}, // no number: matched by name and date
                    {"5", "N5", "Gris", "Lou", "6B", "05/02/2012", ""}, // leaves by date
                    {"6", "N6", "Noir", "Max", "6B", "06/02/2012", ""}, // no change at all
                }));
    // Every ELEVE_ID differs from the before file (11 to 17 against 1 to 6), so pairs cannot come
    // from that key. They match by national number, or for Blanc, numberless before and N4 after,
    // by names and birth date.
    const QString apres = b.ecrit("apres",
                                  Fichier({
                                      {"11", "N1", "Martin", "Zoe", "5A", "01/02/2012", ""},
                                      {"12", "N2", "Dupond", "Léo", "6A", "02/02/2012", ""},
                                      {"14", "N4", "Blanc", "Tom", "6C", "04/02/2012", ""},
                                      {"15", "N5", "Gris", "Lou", "6B", "05/02/2012", "30/06/2026"},
                                      {"16", "N6", "Noir", "Max", "6B", "06/02/2012", ""},
                                      {"17", "N7", "Abel", "Ana", "6A", "07/02/2012", ""}, // arrives
                                  }));
    // The current file is loaded first, and the earlier export is then compared against it.
    // Clearing the messages leaves only the comparison's own information message to check.
    b.p.ImporterEleves(apres);
    b.interactions.messages.clear();
    QVERIFY(b.p.ComparerEleves(avant));
    // The expected order is arrivals, departures, class changes, then identity changes. Within a
    // kind the rows run by name (GRIS before ROUX, BLANC before MARTIN), not by file order. Noir
    // is unchanged and absent. The identity row shows the new name, with both name and first name
    // before and after.
    QCOMPARE(b.lignes(),
             (QStringList{
                 U("Arrivée | Mme ABEL Ana | N7 |  | "),
                 U("Départ | Mme GRIS Lou | N5 |  | "),
                 U("Départ | Mme ROUX Eva | N3 |  | "),
                 U("Changement de classe | Mme BLANC Tom | N4 | 6B | 6C"),
                 U("Changement de classe | Mme MARTIN Zoe | N1 | 6A | 5A"),
                 U("Changement d'identité | Mme DUPOND Léo | N2 | Nom : DUPONT, Prénom : Leo | "
                   "Nom : DUPOND, Prénom : Léo"),
             }));
    // Each count uses the singular up to one ("0 changement", "1 arrivée") and the plural above
    // ("2 départs"). The quoted path is the earlier export's.
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information),
             QStringList{U("Comparaison avec \"%1\" :\n1 arrivée\n2 départs\n2 changements de classe\n"
                           "1 changement d'identité\n0 changement de classes enseignées")
                             .arg(avant)});
    // The current tree is not touched.
    QCOMPARE(NombreUtilisateurs(ChercheNoeud(b.p.arbre().racine(), U("Elèves"))), 5);
}

// The same bytes on both sides, including a numberless pupil matched by names and birth date, give
// no change at all.
void TestChangements::ecoleInchangee()
{
    Banc b;
    const QByteArray ecole = Fichier(
        {{"1", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""}, {"2", "", "Petit", "Leo", "6A", "01/03/2012", ""}});
    b.p.ImporterEleves(b.ecrit("apres", ecole));
    QVERIFY(b.p.ComparerEleves(b.ecrit("avant", ecole)));
    QCOMPARE(b.lignes(), QStringList());
}

// Staff cases: 2 leaves, 4 arrives, and 3 changes function from DIR to EDU, which is reported as a
// class change within "Administratifs". Teacher 1 loses 6B, so the taught classes go from "6B,6A"
// to "6A".
void TestChangements::personnels()
{
    Banc b;
    const QString avant =
        b.ecrit("avant",
                Sts(Individu("1", "Durand", "ENS") + Individu("2", "Roux", "ENS") + Individu("3", "Blanc", "DIR"),
                    Division("6A", "1") + Division("6B", "1")));
    const QString apres =
        b.ecrit("apres",
                Sts(Individu("1", "Durand", "ENS") + Individu("3", "Blanc", "EDU") + Individu("4", "Noir", "ENS"),
                    Division("6A", "1")));
    // Same order as for students: load the current STS file, then compare the earlier one against
    // it.
    b.p.ImporterSts(apres);
    QVERIFY(b.p.ComparerSts(avant));
    QCOMPARE(b.lignes(),
             (QStringList{
                 U("Arrivée | Mme NOIR Anne | 4 |  | "),
                 U("Départ | Mme ROUX Anne | 2 |  | "),
                 U("Changement de classe | Mme BLANC Anne | 3 | Administratifs / DIR | Administratifs / EDU"),
                 U("Changement de classes enseignées | Mme DURAND Anne | 1 | 6B,6A | 6A"),
             }));
}

// With nothing loaded, both comparisons are refused whatever the file, here a students file given
// to both. Each refusal gives its own error naming the file to load first, and the tree stays a
// bare "Etablissement" root.
void TestChangements::chargementRequis()
{
    Banc b;
    const QString f = b.ecrit("avant", Fichier({{"1", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""}}));
    QVERIFY(!b.p.ComparerEleves(f));
    QVERIFY(!b.p.ComparerSts(f));
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Erreur),
             (QStringList{U("Chargez d'abord le fichier des élèves actuel : l'export précédent est comparé avec lui."),
                          U("Chargez d'abord le fichier STS Web actuel : l'export précédent est comparé avec lui.")}));
    QCOMPARE(LignesArbre(b.p.arbre().racine()), QStringList{U("Etablissement")});
}

void TestChangements::fichierCsv()
{
    Banc b;
    b.p.ImporterEleves(b.ecrit("apres", Fichier({{"1", "N1", "Martin", "Zoe", "5A", "01/02/2012", ""}})));
    // The second pupil's number holds "&#10;", a line break once read. The CSV writes it as a
    // blank ("N 2"), so the departure stays one record.
    QVERIFY(b.p.ComparerEleves(b.ecrit("avant",
                                       Fichier({{"1", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""},
                                                {"2", "N&#10;2", "Roux", "Eva", "6B", "03/02/2012", ""}}))));
    const QString csv = b.dossier.filePath(U("changements.csv"));
    b.interactions.messages.clear();
    QVERIFY(b.p.ExporterChangements(csv));
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information),
             QStringList{U("Exportation CSV terminée !\n2 changements")});
    // The export starts with three prefix bytes, then a header and ';'-separated rows ended by CR
    // LF. The departure takes its groups from the earlier file (Elèves / 6B). The class change
    // takes the new class 5A as its secondary group, with 6A and 5A as before and after.
    QCOMPARE(LitFichier(csv),
             QByteArray("\xEF\xBB\xBF"
                        "Changement;Groupe primaire;Groupe secondaire;Titre;Prénom;Nom;Date de naissance;Numéro;Avant;"
                        "Après\r\n"
                        "Départ;Elèves;6B;Mme;Eva;ROUX;03/02/2012;N 2;;\r\n"
                        "Changement de classe;Elèves;5A;Mme;Zoe;MARTIN;01/02/2012;N1;6A;5A\r\n"));
}

void TestChangements::numeroAvantIdentite()
{
    // A student without a number, of the same names and birth date as one who has a number in
    // both files and comes later in the tree: the holder keeps their record, the other arrives.
    Banc b;
    // The numberless Martin Zoe is listed first, ahead of the N1 holder with the same names and
    // birth date.
    b.p.ImporterEleves(b.ecrit("apres", Fichier({{"1", "", "Martin", "Zoe", "5A", "01/02/2012", ""},
                                                 {"2", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""}})));
    // The earlier file holds only N1, so the match by number takes it. The expected arrival has an
    // empty ID, which marks it as the numberless pupil.
    QVERIFY(b.p.ComparerEleves(b.ecrit("avant", Fichier({{"2", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""}}))));
    QCOMPARE(b.lignes(), QStringList{U("Arrivée | Mme MARTIN Zoe |  |  | ")});
}

void TestChangements::fichierCompareAvecLuiMeme()
{
    // A number given twice, two identical students without one: paired in file order, no change.
    Banc b;
    // N1 is given to two different pupils (Martin and Petit), and the two Roux Eva rows are
    // identical and numberless.
    const QByteArray ecole = Fichier({{"1", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""},
                                      {"2", "N1", "Petit", "Leo", "6B", "01/03/2012", ""},
                                      {"3", "", "Roux", "Eva", "6A", "03/02/2012", ""},
                                      {"4", "", "Roux", "Eva", "6A", "03/02/2012", ""}});
    b.p.ImporterEleves(b.ecrit("apres", ecole));
    QVERIFY(b.p.ComparerEleves(b.ecrit("avant", ecole)));
    QCOMPARE(b.lignes(), QStringList());
    // One of the pair more on one side: only the extra one is an arrival.
    Banc c;
    c.p.ImporterEleves(c.ecrit("apres", Fichier({{"3", "", "Roux", "Eva", "6A", "03/02/2012", ""},
                                                 {"4", "", "Roux", "Eva", "6A", "03/02/2012", ""}})));
    QVERIFY(c.p.ComparerEleves(c.ecrit("avant", Fichier({{"3", "", "Roux", "Eva", "6A", "03/02/2012", ""}}))));
    QCOMPARE(c.lignes(), QStringList{U("Arrivée | Mme ROUX Eva |  |  | ")});
}

void TestChangements::comparaisonOublieeApresRechargement()
{
    Banc b;
    const QString apres = b.ecrit("apres", Fichier({{"1", "N1", "Martin", "Zoe", "5A", "01/02/2012", ""}}));
    b.p.ImporterEleves(apres);
    QVERIFY(b.p.ComparerEleves(b.ecrit("avant", Fichier({{"1", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""}}))));
    // The callback is registered after the comparison, so avis counts only the notifications that
    // come from the reloads below.
    int avis = 0;
    b.p.surChangements([&avis] { ++avis; });
    QCOMPARE(b.p.changements().size(), size_t(1));
    // A staff load leaves a students comparison as it is; a students load makes it out of date.
    b.p.ImporterSts(b.ecrit("sts", Sts(Individu("1", "Durand", "ENS"), Division("6A", "1"))));
    QVERIFY(!b.p.comparaisonPerimee());
    QCOMPARE(avis, 0);
    // Reloading the students marks the comparison out of date, empties the change list and
    // notifies exactly once.
    b.p.ImporterEleves(apres);
    QVERIFY(b.p.comparaisonPerimee());
    QCOMPARE(avis, 1);
    QVERIFY(b.p.changements().empty());
    const QString csv = b.dossier.filePath(U("changements.csv"));
    b.interactions.messages.clear();
    // Exporting an out-of-date comparison fails with its own error and creates no file.
    QVERIFY(!b.p.ExporterChangements(csv));
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Erreur),
             QStringList{U("Comparaison à refaire : les données ont été rechargées depuis.")});
    QVERIFY(!QFileInfo::exists(csv));
}

void TestChangements::aucunChangementExporte()
{
    Banc b;
    const QByteArray ecole = Fichier({{"1", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""}});
    const QString csv = b.dossier.filePath(U("changements.csv"));
    b.p.ImporterEleves(b.ecrit("apres", ecole));
    // Nothing compared yet: nothing to write.
    QVERIFY(!b.p.ExporterChangements(csv));
    QVERIFY(!QFileInfo::exists(csv));
    QVERIFY(b.p.ComparerEleves(b.ecrit("avant", ecole)));
    b.interactions.messages.clear();
    // After comparing two identical files the export succeeds. It writes a header-only file and
    // reports "Aucun changement." with no error.
    QVERIFY(b.p.ExporterChangements(csv));
    QCOMPARE(LitFichier(csv), QByteArray("\xEF\xBB\xBF"
                                         "Changement;Groupe primaire;Groupe secondaire;Titre;Prénom;Nom;Date de naissance;"
                                         "Numéro;Avant;Après\r\n"));
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information), QStringList{U("Aucun changement.")});
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Erreur), QStringList());
}

void TestChangements::modele()
{
    Banc b;
    ModeleChangements m;
    // The tester checks the model's consistency on each change and reports any breach as a QtTest
    // failure, including during change() and the reset at the end.
    QAbstractItemModelTester testeur(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(m.rowCount(), 0);
    b.p.ImporterEleves(b.ecrit("apres",
                               Fichier({{"1", "N1", "Martin", "Zoe", "5A", "01/02/2012", ""},
                                        {"3", "N3", "Abel", "Ana", "5A", "01/02/2012", ""}})));
    QVERIFY(b.p.ComparerEleves(b.ecrit("avant", Fichier({{"1", "N1", "Martin", "Zoe", "6A", "01/02/2012", ""},
                                                         {"2", "N2", "Durand", "Lea", "6B", "03/04/2012", ""}}))));
    // Three changes: Abel arrives, Durand leaves, Martin moves from 6A to 5A.
    m.change(b.p.changements());
    QCOMPARE(m.rowCount(), 3);
    // The six columns are kind, person, class or discipline, number, before and after.
    QCOMPARE(m.columnCount(), 6);
    QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), U("Classe ou discipline"));
    QCOMPARE(m.headerData(5, Qt::Horizontal).toString(), U("Après"));
    const auto ligne = [&m](int row) {
        QStringList l;
        for (int c = 0; c < m.columnCount(); ++c)
            l << m.index(row, c).data().toString();
        return l;
    };
    // An arrival shows its current class, with before and after left empty.
    QCOMPARE(ligne(0), (QStringList{U("Arrivée"), U("Mme ABEL Ana"), U("5A"), U("N3"), QString(), QString()}));
    // A departure shows the class the person left.
    QCOMPARE(ligne(1), (QStringList{U("Départ"), U("Mme DURAND Lea"), U("6B"), U("N2"), QString(), QString()}));
    // For a class change the third column holds the new class, the same value as "Après".
    QCOMPARE(ligne(2), (QStringList{U("Changement de classe"), U("Mme MARTIN Zoe"), U("5A"), U("N1"), U("6A"), U("5A")}));
    // The summary lists all five kinds separated by commas, zero counts included.
    QCOMPARE(m.resume(),
             U("1 arrivée, 1 départ, 1 changement de classe, 0 changement d'identité, "
               "0 changement de classes enseignées"));
    // An empty list clears the model back to no rows.
    m.change({});
    QCOMPARE(m.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestChangements)
#include "tst_changements.moc"
