// Real-world files: the wrong file chosen, a cut download, a renamed download, a file re-saved
// in another encoding, students whose accounts would fail, files of different schools.

#include "app/interactions.h"
#include "app/journal.h"
#include "app/programme.h"
#include "outils_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tirolan;
using namespace tirolan::test;

namespace {

// Turns a UTF-8 literal into a QString, so that accented fixture text such as "Zoé" keeps its
// letters; the literals of this file are taken as UTF-8 bytes.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// A students file: parameters, the students, their classes.
QByteArray Eleves(const QString &eleves, const QString &classes, const QString &uaj = U("0590001A"),
                  const QString &annee = U("2026"), const QString &encodage = U("ISO-8859-15"))
{
    // The header declares whatever encoding it is given, and the same value picks the bytes at the
    // return, so declaration and bytes agree unless a test edits the bytes afterwards, as
    // encodagesMelanges does. The arguments fill %1 to %5 in order: encoding, UAJ, year, students,
    // classes.
    const QString texte = U("<?xml version=\"1.0\" encoding=\"%1\"?>\n<BEE_ELEVES VERSION=\"3.1\">\n"
                            "<PARAMETRES><UAJ>%2</UAJ><ANNEE_SCOLAIRE>%3</ANNEE_SCOLAIRE></PARAMETRES>\n"
                            "<DONNEES>\n<ELEVES>\n%4</ELEVES>\n<STRUCTURES>\n%5</STRUCTURES>\n</DONNEES>\n"
                            "</BEE_ELEVES>\n")
                              .arg(encodage, uaj, annee, eleves, classes);
    // Only the exact string "UTF-8" gives UTF-8 bytes; any other declared encoding, even
    // "ISO-8859-1" or "utf-8" in lower case, is written through Latin9.
    return encodage == U("UTF-8") ? texte.toUtf8() : Latin9(texte);
}

// The sex code defaults to "2" and the birth date to "03/04/2012"; the expected remarks show "2"
// titled "Mme" and "1" titled "M.". An empty QString for the number, surname or first name gives
// an empty element, which is how the missing-value cases of verificationsDesEleves are made.
QString Eleve(const QString &cle, const QString &id, const QString &nom, const QString &prenom,
              const QString &sexe = U("2"), const QString &naissance = U("03/04/2012"))
{
    return U("<ELEVE ELEVE_ID=\"%1\"><ID_NATIONAL>%2</ID_NATIONAL><NOM_DE_FAMILLE>%3</NOM_DE_FAMILLE>"
             "<PRENOM>%4</PRENOM><CODE_SEXE>%5</CODE_SEXE><DATE_NAISS>%6</DATE_NAISS></ELEVE>\n")
        .arg(cle, id, nom, prenom, sexe, naissance);
}

// Places a student in a division by its ELEVE_ID key, not by national number; each test pairs it
// with the Eleve of the same key, and the division defaults to "6A".
QString Classe(const QString &cle, const QString &code = U("6A"))
{
    return U("<STRUCTURES_ELEVE ELEVE_ID=\"%1\"><STRUCTURE><CODE_STRUCTURE>%2</CODE_STRUCTURE>"
             "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n")
        .arg(cle, code);
}

// The same parameters block as Eleves, so fichiersDAutresEtablissements can give this file another
// UAJ and year; it is always declared ISO-8859-15 and written through Latin9.
QByteArray Structures(const QString &groupes, const QString &uaj = U("0590001A"), const QString &annee = U("2026"))
{
    return Latin9(U("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<BEE_STRUCTURES>\n"
                    "<PARAMETRES><UAJ>%1</UAJ><ANNEE_SCOLAIRE>%2</ANNEE_SCOLAIRE></PARAMETRES>\n"
                    "<DONNEES>\n<GROUPES>\n%3</GROUPES>\n</DONNEES>\n</BEE_STRUCTURES>\n")
                      .arg(uaj, annee, groupes));
}

// The member division defaults to "6A", the division that Classe uses by default.
QString Groupe(const QString &code, const QString &membre = U("6A"))
{
    return U("<GROUPE CODE_STRUCTURE=\"%1\"><DIVISIONS_APPARTENANCE><DIVISION_APPARTENANCE>"
             "<CODE_STRUCTURE>%2</CODE_STRUCTURE></DIVISION_APPARTENANCE></DIVISIONS_APPARTENANCE></GROUPE>\n")
        .arg(code, membre);
}

// Here the UAJ and the year are attributes, not elements as in SIECLE's files; an empty year gives
// ANNEE="", which fichiersDAutresEtablissements passes as a year that is not there. Always UTF-8.
QByteArray Sts(const QString &donnees, const QString &uaj = U("0590001A"), const QString &annee = U("2026"))
{
    return U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<STS_EDT>\n<PARAMETRES><UAJ CODE=\"%1\">"
             "<DENOM_PRINC>COLLEGE</DENOM_PRINC></UAJ><ANNEE_SCOLAIRE ANNEE=\"%2\"/></PARAMETRES>\n"
             "<DONNEES>\n%3</DONNEES>\n</STS_EDT>\n")
        .arg(uaj, annee, donnees)
        .toUtf8();
}

// Every person is "Jean" with function ENS, and only the id and the surname vary, so loops can
// make thousands of distinct people from a number.
QString Individu(const QString &id, const QString &nom)
{
    return U("<INDIVIDU ID=\"%1\"><CIVILITE>1</CIVILITE><NOM_USAGE>%2</NOM_USAGE><PRENOM>Jean</PRENOM>"
             "<FONCTION>ENS</FONCTION></INDIVIDU>\n")
        .arg(id, nom);
}

// One student with key "1", paired with Classe(U("1")) throughout to make the smallest students
// file that loads.
const QString kUneEleve = Eleve(U("1"), U("N1"), U("Martin"), U("Zoé"));

// One program with its scripted interactions, in-memory log and own folder. interactions and
// journal are declared before p, so they exist when p is given them and outlive it.
struct Banc {
    Banc()
    {
        // Pins the program's current day to 1 September 2026, whatever day the tests are run on.
        p.changeDateDuJour(QDate(2026, 9, 1));
        p.options().UtiliserDisciplinesOuFonctions = false; // no code table here, so no remark about codes
        // Counts caption changes, so that a refused file can be shown to leave the caption as it
        // was.
        p.surCaption([this](const QString &) { ++captions; });
    }
    QString chemin(const QString &nom) const { return dossier.filePath(nom); }
    // qFatal ends the whole test program, since QVERIFY cannot be used in a function that returns
    // a value. The returned path lets a write be nested inside an Importer call.
    QString ecrit(const QString &nom, const QByteArray &contenu)
    {
        if (!EcritFichier(chemin(nom), contenu))
            qFatal("fixture not written");
        return chemin(nom);
    }
    // The tree as text lines, compared before and after a refused load to prove that nothing
    // changed.
    QStringList arbre() const { return LignesArbre(p.arbre().racine()); }
    QStringList erreurs() const { return interactions.textes(InteractionsScriptees::Genre::Erreur); }
    // The log lines that LignesDuDernierChargement picks from everything logged; the tests compare
    // them with the messages of the latest import.
    QStringList remarques() const { return LignesDuDernierChargement(journal.lignes); }

    InteractionsScriptees interactions;
    JournalMemoire journal;
    Programme p{interactions, journal};
    // Removed with everything in it when the Banc is destroyed.
    QTemporaryDir dossier;
    int captions = 0;
};

} // namespace

// QtTest runs each slot whose name has a "_data" twin once per row that the twin adds, fetching
// the columns by name.
class TestFichiersReels : public QObject {
    Q_OBJECT
private slots:
    void mauvaisFichierEleves_data();
    void mauvaisFichierEleves();
    void mauvaisFichierSts_data();
    void mauvaisFichierSts();
    void structuresNonReconnues();
    void stsCoupe_data();
    void stsCoupe();
    void structuresCoupees();
    void fichierCoupePendantLaLecture_data();
    void fichierCoupePendantLaLecture();
    void telechargementsRenommes();
    void structuresLesPlusRecentes();
    void encodagesMelanges_data();
    void encodagesMelanges();
    void verificationsDesEleves();
    void ecoleSansDefaut();
    void fichiersDAutresEtablissements();
};

// Each row is a file that is not the students file; %1 in the message is filled with its path once
// it is written.
void TestFichiersReels::mauvaisFichierEleves_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("message"); // %1 the file
    QTest::addRow("structures") << Structures(
        Groupe(U("G1"))) << U("Le fichier \"%1\" est le fichier des structures de SIECLE, pas celui des élèves.");
    QTest::addRow("STS Web") << Sts(QString())
                             << U("Le fichier \"%1\" est un fichier STS Web, pas le fichier des élèves de SIECLE.");
    // SIECLE's parents file, which comes from the same export page.
    QTest::addRow("responsables")
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<BEE_RESPONSABLES VERSION=\"1.7\">"
               "<PARAMETRES><UAJ>0590001A</UAJ></PARAMETRES><DONNEES><PERSONNES/></DONNEES></BEE_RESPONSABLES>\n")
        << U("Le fichier \"%1\" est le fichier des responsables de SIECLE, pas celui des élèves.");
    // The comment before the root is passed over: the message names the first element.
    QTest::addRow("autre racine") << QByteArray("<?xml version=\"1.0\"?>\n<!-- x --><Racine_Autre a=\"1\"/>")
                                  << U("Le fichier \"%1\" n'est pas celui attendu : il commence par <Racine_Autre>.");
    // An empty file, bytes that start like a ZIP, and text that mentions <BEE_ELEVES> without
    // being XML all get the same message; the root's name in plain text is not enough.
    QTest::addRow("vide") << QByteArray() << U("Le fichier \"%1\" n'est pas un fichier XML lisible.");
    QTest::addRow("binaire") << QByteArray("PK\x03\x04\x00\x01<ab>", 10)
                             << U("Le fichier \"%1\" n'est pas un fichier XML lisible.");
    QTest::addRow("texte") << QByteArray("# Lisez-moi\n<BEE_ELEVES> est le fichier attendu.\n")
                           << U("Le fichier \"%1\" n'est pas un fichier XML lisible.");
}

void TestFichiersReels::mauvaisFichierEleves()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, message);
    Banc b;
    // A good first load gives the tree, count and caption that the refused file must leave alone.
    b.ecrit(U("ElevesSansAdresses.xml"), Eleves(kUneEleve, Classe(U("1"))));
    b.p.ImporterEleves(b.chemin(U("ElevesSansAdresses.xml")));
    const QStringList avant = b.arbre();
    const int captions = b.captions;
    // Cleared so that only the second import's messages are compared.
    b.interactions.messages.clear();

    const QString mauvais = b.ecrit(U("choisi.xml"), contenu);
    b.p.ImporterEleves(mauvais);
    const QString texte = message.arg(mauvais);
    QCOMPARE(b.erreurs(), QStringList{texte});
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information), QStringList());
    QCOMPARE(b.arbre(), avant);
    // Still the one student of the first load.
    QCOMPARE(b.p.NbElevesBase(), 1);
    QCOMPARE(b.captions, captions);
    QCOMPARE(b.remarques(), QStringList{texte}); // in the log, not counted as a remark
    QCOMPARE(b.p.commentaires().NbCommentaires, 0);
    QCOMPARE(b.interactions.attenteMontree, 1); // only the first load's
}

// SIECLE's files are named as such here, even "bee_responsables" in lower case, while an unknown
// root is named as it stands.
void TestFichiersReels::mauvaisFichierSts_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("message");
    QTest::addRow("élèves") << Eleves(kUneEleve, Classe(U("1")))
                            << U("Le fichier \"%1\" est un fichier de SIECLE, pas un fichier STS Web.");
    QTest::addRow("structures") << Structures(QString())
                                << U("Le fichier \"%1\" est un fichier de SIECLE, pas un fichier STS Web.");
    // The timetable a timetable program sends to STS Web (emp_sts_…, beside sts_emp_…).
    QTest::addRow("emploi du temps")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<EDT_STS><PARAMETRES><UAJ>0590001A</UAJ>"
                      "</PARAMETRES><DONNEES/></EDT_STS>\n")
        << U("Le fichier \"%1\" est le fichier d'emploi du temps envoyé à STS Web, pas l'export STS Web des "
             "personnels (sts_emp_…).");
    QTest::addRow("responsables") << QByteArray("<bee_responsables/>")
                                  << U("Le fichier \"%1\" est un fichier de SIECLE, pas un fichier STS Web.");
    QTest::addRow("autre racine") << QByteArray("<EXPORT/>")
                                  << U("Le fichier \"%1\" n'est pas celui attendu : il commence par <EXPORT>.");
    // Blanks and a line end only are as unreadable as an empty file.
    QTest::addRow("vide") << QByteArray("  \r\n") << U("Le fichier \"%1\" n'est pas un fichier XML lisible.");
}

void TestFichiersReels::mauvaisFichierSts()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, message);
    Banc b;
    // A good staff file with one teacher, the count that the refused file must keep.
    b.p.ImporterSts(b.ecrit(U("sts.xml"), Sts(U("<INDIVIDUS>") + Individu(U("1"), U("Durand")) + U("</INDIVIDUS>"))));
    const QStringList avant = b.arbre();
    b.interactions.messages.clear();

    const QString mauvais = b.ecrit(U("mauvais.xml"), contenu);
    b.p.ImporterSts(mauvais);
    QCOMPARE(b.erreurs(), QStringList{message.arg(mauvais)});
    QCOMPARE(b.arbre(), avant);
    QCOMPARE(b.p.comptesPersonnels().NbProfesseurs, 1);
    QCOMPARE(b.remarques(), QStringList{message.arg(mauvais)});

    // A path that names no readable file: the reason in French.
    b.interactions.messages.clear();
    // The folder itself is passed as the path to read.
    b.p.ImporterSts(b.dossier.path());
    QCOMPARE(b.erreurs(),
             QStringList{U("Impossible de lire le fichier \"%1\" : c'est un dossier.").arg(b.dossier.path())});
    QCOMPARE(b.arbre(), avant);
}

// A staff file under the structures name: the students still load and are placed, one counted
// remark names its root, and no group node is made.
void TestFichiersReels::structuresNonReconnues()
{
    Banc b;
    b.ecrit(U("Structures.xml"), Sts(QString()));
    b.p.ImporterEleves(b.ecrit(U("ElevesSansAdresses.xml"), Eleves(kUneEleve, Classe(U("1")))));
    QCOMPARE(b.remarques(),
             QStringList{U("Le fichier des structures \"%1\" n'a pas été lu : il commence par <STS_EDT>.")
                             .arg(b.chemin(U("Structures.xml")))});
    QCOMPARE(b.p.commentaires().NbCommentaires, 1);
    QVERIFY(!ChercheNoeud(b.p.arbre().racine(), U("Groupes interclasses")));
    QCOMPARE(b.p.NbElevesClasses(), 1);
}

// Two modes times four cut points gives eight rows; each cut text must occur in the complete file,
// which is checked before it is used.
void TestFichiersReels::stsCoupe_data()
{
    QTest::addColumn<QString>("apres"); // the file is cut just after this text
    QTest::addColumn<bool>("cumuler");
    for (const bool cumuler : {false, true}) {
        const char *mode = cumuler ? "en cumul" : "sans cumul";
        QTest::addRow("dans un individu, %s", mode) << U("<NOM_USAGE>Roux") << cumuler;
        QTest::addRow("entre deux individus, %s", mode) << U("</INDIVIDU>\n<INDIVIDU ID=\"2\">") << cumuler;
        QTest::addRow("dans une division, %s", mode)
            << U("<DIVISION CODE=\"6B\"><SERVICES><SERVICE><ENSEIGNANTS><ENSEIGNANT ID=\"1\"></ENSEIGNANT>") << cumuler;
        // Keeps everything but the closing ">" and line end, so even the last byte missing is
        // enough to refuse the file.
        QTest::addRow("dans la dernière balise, %s", mode) << U("</DONNEES>\n</STS_EDT") << cumuler;
    }
}

void TestFichiersReels::stsCoupe()
{
    // A staff file cut short, loaded over a good one: refused, the staff, the school's caption,
    // the counts and the log as the good load left them (no remark of the cut file either).
    QFETCH(QString, apres);
    QFETCH(bool, cumuler);
    // Each division has one service taught by person 1.
    auto division = [](const QString &code) {
        return U("<DIVISION CODE=\"%1\"><SERVICES><SERVICE><ENSEIGNANTS><ENSEIGNANT "
                 "ID=\"1\"></ENSEIGNANT></ENSEIGNANTS>"
                 "</SERVICE></SERVICES></DIVISION>\n")
            .arg(code);
    };
    // Two people and two divisions, so that every cut point falls inside the file.
    const QByteArray complet =
        Sts(U("<INDIVIDUS>\n") + Individu(U("1"), U("Durand")) + Individu(U("2"), U("Roux")) + U("</INDIVIDUS>\n")
            + U("<STRUCTURE><DIVISIONS>\n") + division(U("6A")) + division(U("6B")) + U("</DIVISIONS></STRUCTURE>\n"));
    // indexOf gives the first match, and -1 when there is none; coupe > 0 rules out a cut text
    // that is missing or at the very start.
    const qsizetype coupe = complet.indexOf(apres.toUtf8());
    QVERIFY(coupe > 0);
    Banc b;
    // The good load uses a different person (7, Blanc) and division (5C), so that any part of the
    // cut file left in the tree would show.
    b.p.ImporterSts(b.ecrit(U("bon.xml"), Sts(U("<INDIVIDUS>\n") + Individu(U("7"), U("Blanc")) + U("</INDIVIDUS>\n")
                                                + U("<STRUCTURE><DIVISIONS>\n") + division(U("5C"))
                                                + U("</DIVISIONS></STRUCTURE>\n"))));
    // Set after the good load, so the mode only bears on the cut one.
    b.p.options().CumulerPlusieursBases = cumuler;
    const QStringList avant = b.arbre();
    const QStringList journalAvant = b.journal.lignes;
    const int professeurs = b.p.comptesPersonnels().NbProfesseurs;
    b.interactions.messages.clear();

    // Keeps the file up to and including the cut text: one starting at byte 500 and 17 bytes long
    // leaves 517 bytes.
    const QString f = b.ecrit(U("sts.xml"), complet.left(coupe + apres.toUtf8().size()));
    b.p.ImporterSts(f);

    const QString erreur =
        U("Le fichier \"%1\" est incomplet : il s'arrête avant sa fin. Rien n'a été chargé ; téléchargez-le à nouveau.")
            .arg(f);
    QCOMPARE(b.erreurs(), QStringList{erreur});
    // Exactly three lines are added to the log: the separator, the heading naming the file, and
    // the error.
    QCOMPARE(b.journal.lignes.mid(journalAvant.size()),
             (QStringList{Commentaires::separateur(), U("Fichier de la base professeurs : \"%1\"").arg(f), erreur}));
    QCOMPARE(b.p.commentaires().NbCommentaires, 0);
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information), QStringList());
    QCOMPARE(b.arbre(), avant);
    QCOMPARE(b.p.comptesPersonnels().NbProfesseurs, professeurs);
    QVERIFY(!b.p.chargementEnCours());
}

void TestFichiersReels::structuresCoupees()
{
    // A structures file cut short beside a good students file: the load is refused as a whole.
    Banc b;
    b.p.ImporterEleves(b.ecrit(U("avant.xml"), Eleves(kUneEleve, Classe(U("1")))));
    const QStringList avant = b.arbre();
    b.interactions.messages.clear();
    // A folder of its own, so the new students file is beside the cut structures file and nothing
    // else.
    QDir().mkpath(b.chemin(U("nouveau")));
    const QByteArray structures = Structures(Groupe(U("G1")) + Groupe(U("G2")));
    // The opening "<GROUPE CODE_STRUCTURE=\"G2\"" is 27 bytes, so keeping 40 from its start ends
    // 13 bytes further, inside G2's first child tag, with G1 whole.
    b.ecrit(U("nouveau/Structures.xml"), structures.left(structures.indexOf("<GROUPE CODE_STRUCTURE=\"G2\"") + 40));
    b.p.ImporterEleves(b.ecrit(U("nouveau/ElevesSansAdresses.xml"), Eleves(kUneEleve, Classe(U("1")))));
    QCOMPARE(b.erreurs(),
             QStringList{U("Le fichier \"%1\" est incomplet : il s'arrête avant sa fin. Rien n'a été chargé ; "
                           "téléchargez-le à nouveau.")
                             .arg(b.chemin(U("nouveau/Structures.xml")))});
    QCOMPARE(b.arbre(), avant);
    // No group from either load: G1, though complete, was not kept.
    QCOMPARE(b.p.NbGroupes(), 0);
}

// Each file kind, read in place or while cumulating.
void TestFichiersReels::fichierCoupePendantLaLecture_data()
{
    QTest::addColumn<bool>("sts");
    QTest::addColumn<bool>("cumuler");
    QTest::addRow("students file") << false << false;
    QTest::addRow("students file, cumulating") << false << true;
    QTest::addRow("STS Web file") << true << false;
    QTest::addRow("STS Web file, cumulating") << true << true;
}

void TestFichiersReels::fichierCoupePendantLaLecture()
{
    // A file cut by another program while it is read (a download still being written, a share):
    // no end by SIGBUS; read in place, it is refused like a file cut short and the earlier load
    // comes back; read from a private copy (when cumulating), the copy is whole and loads.
    QFETCH(bool, sts);
    QFETCH(bool, cumuler);
#ifdef Q_OS_WIN
    if (!cumuler)
        QSKIP("a file mapped on Windows cannot be shortened by another handle");
#endif
    // Passes every progress call on to the scripted recording, then to the hook the test sets once
    // the good load is done.
    struct Interactions : InteractionsScriptees {
        std::function<void(const QString &, qint64)> pendant;
        void avancement(qint64 fait, qint64 total, const QString &texte) override
        {
            InteractionsScriptees::avancement(fait, total, texte);
            if (pendant)
                pendant(texte, fait);
        }
    } interactions;
    JournalMemoire journal;
    Programme p(interactions, journal);
    p.changeDateDuJour(QDate(2026, 9, 1));
    p.options().UtiliserDisciplinesOuFonctions = false;
    // With an interval of zero the test relies on progress being reported while the large file is
    // read; the check after the load proves the hook did cut it.
    p.changeIntervalleAvancement(0);
    QTemporaryDir d;
    const QString bon = d.filePath(U("bon.xml"));
    const QString gros = d.filePath(U("gros.xml"));
    QString eleves, classes, individus;
    // 6000 of each makes the file long enough to be cut part-way; all three lists are built though
    // each row uses only one or two of them.
    for (int i = 1; i <= 6000; ++i) {
        eleves += Eleve(QString::number(i), U("N%1").arg(i), U("Nom%1").arg(i), U("Zoé"));
        classes += Classe(QString::number(i), U("6A"));
        individus += Individu(QString::number(i), U("Nom%1").arg(i));
    }
    if (sts) {
        QVERIFY(EcritFichier(bon, Sts(U("<INDIVIDUS>\n") + Individu(U("1"), U("Blanc")) + U("</INDIVIDUS>\n"))));
        QVERIFY(EcritFichier(gros, Sts(U("<INDIVIDUS>\n") + individus + U("</INDIVIDUS>\n"))));
        p.ImporterSts(bon);
    } else {
        QVERIFY(EcritFichier(bon, Eleves(kUneEleve, Classe(U("1")))));
        QVERIFY(EcritFichier(gros, Eleves(eleves, classes)));
        p.ImporterEleves(bon);
    }
    p.options().CumulerPlusieursBases = cumuler;
    const QStringList avant = LignesArbre(p.arbre().racine());
    interactions.messages.clear();
    // The size before the cut: the file is cut to a third of it.
    const qint64 taille = QFileInfo(gros).size();
    bool coupe = false;
    // Cut once the people are being read, past the first of them.
    interactions.pendant = [&](const QString &texte, qint64 fait) {
        // coupe makes the cut happen once; fait > 0 waits until some bytes of the people have been
        // read.
        if (!coupe && fait > 0 && (texte.contains(U("élèves")) || texte.contains(U("personnels")))) {
            coupe = QFile::resize(gros, taille / 3);
        }
    };
    if (sts)
        p.ImporterSts(gros);
    else
        p.ImporterEleves(gros);
    QVERIFY(coupe);
    QVERIFY(!p.chargementEnCours());
    if (cumuler) {
        QCOMPARE(interactions.textes(InteractionsScriptees::Genre::Erreur), QStringList());
        // The one person or student of the earlier load plus the 6000 of the whole copy: 6001
        // users.
        QCOMPARE(NombreUsers(p.arbre().racine()), 1 + 6000);
        return;
    }
    QCOMPARE(interactions.textes(InteractionsScriptees::Genre::Erreur),
             QStringList{U("Le fichier \"%1\" est incomplet : il s'arrête avant sa fin. Rien n'a été chargé ; "
                           "téléchargez-le à nouveau.")
                             .arg(gros)});
    QCOMPARE(LignesArbre(p.arbre().racine()), avant);
}

void TestFichiersReels::telechargementsRenommes()
{
    // The browser's renamed downloads: the entries keep their usual names.
    Banc b;
    // " (1)" is what a browser adds to a second download; the entries inside keep their usual
    // names.
    QVERIFY(EcritZip(b.chemin(U("ExportXML_ElevesSansAdresses (1).zip")), U("ElevesSansAdresses.xml"),
                     Eleves(kUneEleve, Classe(U("1")))));
    QVERIFY(EcritZip(b.chemin(U("ExportXML_Structures (1).zip")), U("Structures.xml"), Structures(Groupe(U("G1")))));
    b.p.ImporterEleves(b.chemin(U("ExportXML_ElevesSansAdresses (1).zip")));
    QCOMPARE(b.erreurs(), QStringList());
    QCOMPARE(b.p.NbElevesClasses(), 1);
    QCOMPARE(b.p.NbGroupes(), 1);
    // The remark names the structures archive that was found beside the students one.
    QCOMPARE(
        b.remarques(),
        QStringList{U("Fichier des structures utilisé : \"%1\"").arg(b.chemin(U("ExportXML_Structures (1).zip")))});

    // The students file with addresses is taken when the one without is not there.
    Banc c;
    // An entry name in capitals inside an archive of any name.
    QVERIFY(EcritZip(c.chemin(U("export.zip")), U("ELEVESAVECADRESSES.XML"), Eleves(kUneEleve, Classe(U("1")))));
    c.p.ImporterEleves(c.chemin(U("export.zip")));
    QCOMPARE(c.erreurs(), QStringList());
    QCOMPARE(c.p.NbElevesClasses(), 1);
}

void TestFichiersReels::structuresLesPlusRecentes()
{
    Banc b;
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QString ancien = b.chemin(U("ExportXML_Structures-1.ZIP"));
    // Lower-case name with a " (2)" suffix, holding "Structures (2).XML": both still match.
    const QString recent = b.chemin(U("exportxml_structures (2).zip"));
    QVERIFY(EcritZip(ancien, U("Structures.xml"), Structures(Groupe(U("ANCIEN")))));
    QVERIFY(EcritZip(recent, U("Structures (2).XML"), Structures(Groupe(U("RECENT")))));
    QFile a(ancien), r(recent);
    // setFileTime needs an open file; the older archive is dated two days back and the more recent
    // one a day back.
    QVERIFY(a.open(QIODevice::ReadWrite) && a.setFileTime(maintenant.addDays(-2), QFileDevice::FileModificationTime));
    QVERIFY(r.open(QIODevice::ReadWrite) && r.setFileTime(maintenant.addDays(-1), QFileDevice::FileModificationTime));
    a.close();
    r.close();
    // A folder with the usual name is no file: passed over.
    QVERIFY(QDir(b.dossier.path()).mkdir(U("ExportXML_Structures.zip")));
    QVERIFY(EcritZip(b.chemin(U("ExportXML_ElevesSansAdresses.zip")), U("ElevesSansAdresses.xml"),
                     Eleves(kUneEleve, Classe(U("1")))));
    b.p.ImporterEleves(b.chemin(U("ExportXML_ElevesSansAdresses.zip")));
    QCOMPARE(b.erreurs(), QStringList());
    QCOMPARE(b.remarques(), QStringList{U("Fichier des structures utilisé : \"%1\"").arg(recent)});
    // Group lines are indented by four spaces in the tree's text.
    QVERIFY(b.arbre().contains(U("    RECENT")));
    QVERIFY(!b.arbre().contains(U("    ANCIEN")));

    // In XML mode, the same with the structures XML file.
    Banc c;
    c.ecrit(U("Structures (1).xml"), Structures(Groupe(U("G1"))));
    c.p.ImporterEleves(c.ecrit(U("ElevesSansAdresses.xml"), Eleves(kUneEleve, Classe(U("1")))));
    QCOMPARE(c.p.NbGroupes(), 1);
    QCOMPARE(c.remarques(),
             QStringList{U("Fichier des structures utilisé : \"%1\"").arg(c.chemin(U("Structures (1).xml")))});
}

void TestFichiersReels::encodagesMelanges_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("prenoms"); // of the two students, as placed
    QTest::addColumn<QString>("remarque"); // %1 the file; empty for none
    // Declared ISO-8859-15, one name re-saved in UTF-8 ("Zoé" written C3 A9).
    QByteArray latin =
        Eleves(Eleve(U("1"), U("N1"), U("Martin"), U("Zo@")) + Eleve(U("2"), U("N2"), U("Petit"), U("Hélène")),
               Classe(U("1")) + Classe(U("2")));
    // The placeholder stays ASCII through Latin9; the two UTF-8 bytes of "é" are put in
    // afterwards, where Latin9 would have written a single byte.
    latin.replace("Zo@", "Zo\xC3\xA9");
    QTest::addRow("UTF-8 dans un fichier ISO-8859-15")
        << latin << U("Hélène,Zoé")
        << U("Encodage corrigé dans \"%1\" : 1 texte lu en UTF-8 alors que le fichier annonce ISO-8859-15");
    // Declared UTF-8, names written in Windows-1252 ("Hélène" with E9 bytes).
    QByteArray utf8 =
        Eleves(Eleve(U("1"), U("N1"), U("Martin"), U("Zoé")) + Eleve(U("2"), U("N2"), U("H@l@ne"), U("H@l@ne")),
               Classe(U("1")) + Classe(U("2")), U("0590001A"), U("2026"), U("UTF-8"));
    // E9 and E8 are "é" and "è" in Windows-1252; surname and first name are both written so, hence
    // "2 textes" in the remark.
    utf8.replace("H@l@ne", "H\xE9l\xE8ne");
    QTest::addRow("Windows-1252 dans un fichier UTF-8")
        << utf8 << U("Hélène,Zoé")
        << U("Encodage corrigé dans \"%1\" : 2 textes lus en Windows-1252 alors que le fichier annonce UTF-8");
    // A file whose bytes match its declaration: an empty remark means none is expected.
    QTest::addRow("fichier propre") << Eleves(Eleve(U("1"), U("N1"), U("Martin"), U("Zoé"))
                                                  + Eleve(U("2"), U("N2"), U("Petit"), U("Hélène")),
                                              Classe(U("1")) + Classe(U("2")))
                                    << U("Hélène,Zoé") << QString();
}

void TestFichiersReels::encodagesMelanges()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, prenoms);
    QFETCH(QString, remarque);
    Banc b;
    const QString f = b.ecrit(U("e.xml"), contenu);
    b.p.ImporterEleves(f);
    QStringList lus;
    // The first child of the root's first child is taken as the class holding both students.
    const Noeud *classe = b.p.arbre().racine()->enfant(0)->enfant(0);
    for (int i = 0; i < classe->nombreEnfants(); ++i)
        lus.append(classe->enfant(i)->utilisateur()->Prenom);
    // Sorted, so the order of placement does not matter: "Hélène" comes before "Zoé".
    lus.sort();
    QCOMPARE(lus.join(QLatin1Char(',')), prenoms);
    QCOMPARE(b.remarques(), remarque.isEmpty() ? QStringList() : QStringList{remarque.arg(f)});
}

void TestFichiersReels::verificationsDesEleves()
{
    Banc b;
    const QString eleves = Eleve(U("1"), U("N1"), U("Martin"), U("Zoé")) // nothing wrong
        + Eleve(U("2"), QString(), U("Petit"), U("Léo"), U("1")) // no national number
        + Eleve(U("3"), U("N1"), U("Durand"), U("Ana")) // the same as Zoé's
        + Eleve(U("4"), U("N4"), U("Roux"), U("Eva"), U(" 9 ")) // unknown sex code
        + Eleve(U("5"), U("N5"), QString(), U("Paul"), U("1")) // no surname
        + Eleve(U("6"), U("N6"), U("Blanc"), QString(), U("1")) // no first name
        + Eleve(U("7"), U("N7"), U("Noir"), U("Tom"), U("1"), U("31/02/2012")) // no such day
        + Eleve(U("8"), U("N8"), U("Gris"), U("Lou"), U("2"), U("3/4/2012")) // not JJ/MM/AAAA
        + Eleve(U("9"), U("N1"), U("Lenoir"), U("Max"), U("1"), U("30/02/2012")); // Zoé's again, and no such day
    QString classes;
    for (int i = 1; i <= 9; ++i)
        classes += Classe(QString::number(i));
    b.p.ImporterEleves(b.ecrit(U("e.xml"), Eleves(eleves, classes)));
    // A remark for each fault in the order the students come: Max has two, so nine remarks for
    // eight students. The surname is shown in capitals, the code " 9 " without its blanks, and an
    // empty surname leaves two spaces after the title.
    QCOMPARE(b.remarques(),
             (QStringList{
                 U("L'élève \"M. PETIT Léo\" n'a pas de numéro national"),
                 U("L'élève \"Mme DURAND Ana\" (N1) a le même numéro national que \"Mme MARTIN Zoé\""),
                 U("L'élève \"M. ROUX Eva\" (N4) n'a pas de sexe connu (code \"9\") : titre \"M.\" par défaut"),
                 U("L'élève \"M.  Paul\" (N5) n'a pas de nom"),
                 U("L'élève \"M. BLANC \" (N6) n'a pas de prénom"),
                 U("L'élève \"M. NOIR Tom\" (N7) n'a pas de date de naissance valide (\"31/02/2012\")"),
                 U("L'élève \"Mme GRIS Lou\" (N8) n'a pas de date de naissance valide (\"3/4/2012\")"),
                 U("L'élève \"M. LENOIR Max\" (N1) a le même numéro national que \"Mme MARTIN Zoé\""),
                 U("L'élève \"M. LENOIR Max\" (N1) n'a pas de date de naissance valide (\"30/02/2012\")"),
             }));
    QCOMPARE(b.p.commentaires().NbCommentaires, 9);
    // With remarks counted, the program asks whether to show them, and the count is in the
    // question.
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Question),
             QStringList{U("Il y a eu 9 commentaires,\nVoulez vous les afficher ?")});
    QCOMPARE(b.p.NbElevesClasses(), 9); // the checks place and change nothing
}

void TestFichiersReels::ecoleSansDefaut()
{
    // Students, structures and staff of one school and one year: nothing to report.
    Banc b;
    b.ecrit(U("Structures.xml"), Structures(Groupe(U("G1"))));
    b.p.ImporterEleves(b.ecrit(
        U("e.xml"),
        Eleves(kUneEleve + Eleve(U("2"), U("N2"), U("Petit"), U("Léo"), U("1")), Classe(U("1")) + Classe(U("2")))));
    b.p.ImporterSts(b.ecrit(U("sts.xml"), Sts(U("<INDIVIDUS>") + Individu(U("1"), U("Durand")) + U("</INDIVIDUS>"))));
    QCOMPARE(b.erreurs(), QStringList());
    QCOMPARE(b.journal.lignes.size(), 4); // two headings and their separators, no remark
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Question), QStringList());
}

void TestFichiersReels::fichiersDAutresEtablissements()
{
    Banc b;
    // The structures file of another school and an earlier year, beside students of 0590001A in
    // 2026: one remark for each difference.
    const QString structures = b.ecrit(U("Structures.xml"), Structures(Groupe(U("G1")), U("0590002B"), U("2025")));
    const QString eleves = b.ecrit(U("e.xml"), Eleves(kUneEleve, Classe(U("1")), U("0590001A"), U("2026")));
    b.p.ImporterEleves(eleves);
    QCOMPARE(
        b.remarques(),
        (QStringList{U("Attention : le fichier \"%1\" est celui de l'établissement 0590002B, alors que les données "
                       "déjà chargées sont celles de l'établissement 0590001A")
                         .arg(structures),
                     U("Attention : le fichier \"%1\" est de l'année scolaire 2025, alors que les données déjà "
                       "chargées sont de l'année scolaire 2026")
                         .arg(structures)}));
    // The staff file of another school; an absent year is not compared.
    const QString sts =
        b.ecrit(U("sts.xml"),
                Sts(U("<INDIVIDUS>") + Individu(U("1"), U("Durand")) + U("</INDIVIDUS>"), U("0590009Z"), QString()));
    // Only the school differs: the empty year gives no remark.
    b.p.ImporterSts(sts);
    QCOMPARE(b.remarques(),
             QStringList{U("Attention : le fichier \"%1\" est celui de l'établissement 0590009Z, alors que les données "
                           "déjà chargées sont celles de l'établissement 0590001A")
                             .arg(sts)});
    // The students again, now compared with the staff data in the tree.
    QFile::remove(structures);
    b.p.ImporterEleves(eleves);
    QCOMPARE(b.remarques(),
             QStringList{U("Attention : le fichier \"%1\" est celui de l'établissement 0590001A, alors que les données "
                           "déjà chargées sont celles de l'établissement 0590009Z")
                             .arg(eleves)});
}

// Supplies main with a QCoreApplication and no GUI, then runs every private slot.
QTEST_GUILESS_MAIN(TestFichiersReels)
#include "tst_fichiers_reels.moc"
