/*
 * Tests the staff import from STS Web XML files. Small builder functions assemble XML fragments
 * into a whole document, and a Banc fixture writes it to a temporary folder, queues its path for
 * the scripted open dialog and calls ImporterSts. Each test then reads the result back through
 * tree path lists and node walks, the user records hung on staff nodes, the in-memory log, and the
 * messages and progress reports the scripted interactions captured. InteractionsComptees adds a
 * hook that runs on each progress report, so a test can act while a load is running. Each
 * data-driven test pairs a _data slot that builds rows with a slot that fetches them.
 */
#include "app/interactions.h"
#include "app/programme.h"
#include "codes/disciplines.h"
#include "model/arbre.h"
#include "app/journal.h"
#include "outils_test.h"

#include <QCollator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace tirolan;
using namespace tirolan::test;

namespace {

// Every builder goes through this helper, for markup and %-placeholders alike, so accented fixture
// text reaches QString intact.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// --- Small STS Web files ------------------------------------------------------------------

QString Discipline(const QString &code, const QString &libelleCourt = {})
{
    // The short label is optional so that rows can check what the import falls back to when it is
    // missing; NB_HEURES is always the same.
    QString r = U("<DISCIPLINE CODE=\"%1\">").arg(code);
    if (!libelleCourt.isEmpty())
        r += U("<LIBELLE_COURT>%1</LIBELLE_COURT>").arg(libelleCourt);
    return r + U("<NB_HEURES>18.00</NB_HEURES></DISCIPLINE>");
}

// One INDIVIDU; a null name leaves NOM_USAGE out, an empty function leaves FONCTION out.
QString Individu(const QString &id, const QString &nom, const QString &prenom, const QString &fonction,
                 const QString &disciplines = {}, const QString &civilite = U("M."), const QString &type = U("epp"))
{
    // QString::arg with several strings fills %1, %2 and %3 in order: id, type, then civility.
    QString r =
        U("<INDIVIDU ID=\"%1\" TYPE=\"%2\">\n<SEXE>1</SEXE>\n<CIVILITE>%3</CIVILITE>\n").arg(id, type, civilite);
    // This tests isNull, not isEmpty, so an empty or blank name still writes the element;
    // individuSansNomUsage relies on that to give a blank surname.
    if (!nom.isNull())
        r += U("<NOM_USAGE>%1</NOM_USAGE>\n").arg(nom);
    // The patronym, first name, birth date and grade layout is the same for every individual; only
    // the first name varies.
    r += U("<NOM_PATRONYMIQUE>PATRONYME</NOM_PATRONYMIQUE>\n<PRENOM>%1</PRENOM>\n"
           "<DATE_NAISSANCE>1970-05-17</DATE_NAISSANCE>\n<GRADE>CERT. CN</GRADE>\n")
             .arg(prenom);
    if (!fonction.isEmpty())
        r += U("<FONCTION>%1</FONCTION>\n").arg(fonction);
    // An empty discipline string leaves the DISCIPLINES element out entirely, not just empty.
    if (!disciplines.isEmpty())
        r += U("<DISCIPLINES>%1</DISCIPLINES>\n").arg(disciplines);
    return r + U("</INDIVIDU>\n");
}

// One SERVICE listing the teachers; with vide, each ENSEIGNANT is an empty-element tag.
QString Service(const QStringList &ids, bool vide = false)
{
    // The subject and course-mode codes are fixed; tests only vary which teacher IDs a service
    // lists.
    QString r = U("<SERVICE CODE_MATIERE=\"061300\" CODE_MOD_COURS=\"CG\"><ENSEIGNANTS>");
    // The non-empty form gives each ENSEIGNANT a child, so the reader sees separate start and end
    // tags; the self-closing form lets classesEnseignees check that such a teacher is not linked.
    for (const QString &id : ids)
        r += vide ? U("<ENSEIGNANT ID=\"%1\" TYPE=\"epp\"/>").arg(id)
                  : U("<ENSEIGNANT ID=\"%1\" TYPE=\"epp\"><PRS_SPECIFICITE>N</PRS_SPECIFICITE></ENSEIGNANT>").arg(id);
    return r + U("</ENSEIGNANTS></SERVICE>");
}

// Wraps any number of SERVICE elements in their container.
QString Services(const QString &services) { return U("<SERVICES>") + services + U("</SERVICES>"); }

QString Division(const QString &code, const QString &contenu)
{
    // %1 appears twice, and one arg call replaces both, so code "3A" yields CODE="3A" and the
    // label "Classe 3A".
    return U("<DIVISION CODE=\"%1\"><LIBELLE_LONG>Classe %1</LIBELLE_LONG>").arg(code) + contenu + U("</DIVISION>");
}

// Wraps DIVISION elements; the trailing newline only keeps the document readable.
QString Divisions(const QString &divisions) { return U("<DIVISIONS>") + divisions + U("</DIVISIONS>\n"); }

QString Groupe(const QString &code, const QString &contenu)
{
    // The group label is fixed; only its code and content vary.
    return U("<GROUPE CODE=\"%1\"><LIBELLE_LONG>Groupe</LIBELLE_LONG>").arg(code) + contenu + U("</GROUPE>");
}

// Wraps GROUPE elements for the STRUCTURE part.
QString Groupes(const QString &groupes) { return U("<GROUPES>") + groupes + U("</GROUPES>\n"); }

// Lists the divisions a group belongs to; with vide each entry is self-closing, which the tests
// expect the import to ignore.
QString Appartenances(const QStringList &codes, bool vide = false)
{
    QString r = U("<DIVISIONS_APPARTENANCE>");
    for (const QString &c : codes)
        r += vide ? U("<DIVISION_APPARTENANCE CODE=\"%1\"/>").arg(c)
                  : U("<DIVISION_APPARTENANCE CODE=\"%1\"></DIVISION_APPARTENANCE>").arg(c);
    return r + U("</DIVISIONS_APPARTENANCE>");
}

// STRUCTURE is omitted when empty, and structureAvant puts it before INDIVIDUS so a test can show
// that classes are only linked to people already read.
QString Donnees(const QString &individus, const QString &structure = {}, bool structureAvant = false)
{
    const QString ind = U("<INDIVIDUS>\n") + individus + U("</INDIVIDUS>\n");
    const QString str = structure.isEmpty() ? QString() : U("<STRUCTURE>\n") + structure + U("</STRUCTURE>\n");
    // Only the order of the two blocks changes; both are always inside the same DONNEES element.
    return U("<DONNEES>\n") + (structureAvant ? str + ind : ind + str) + U("</DONNEES>\n");
}

// The declared encoding always matches the bytes produced, so the Latin-1 row exercises the
// reader's decoding of accented names.
QByteArray Document(const QString &corps, bool latin1 = false)
{
    const QString texte = U("<?xml version=\"1.0\" encoding=\"%1\"?>\n<STS_EDT>\n%2</STS_EDT>\n")
                              .arg(latin1 ? U("ISO-8859-1") : U("UTF-8"), corps);
    return latin1 ? texte.toLatin1() : texte.toUtf8();
}

// --- What the program shows ------------------------------------------------------------------

QString Resume(int secteurs, int administratifs, int disciplines, int professeurs)
{
    // The summary box text; classification passes booleans, which convert to counts of 0 or 1.
    return U("%1 Secteurs administratifs\n%2 Administratifs\n%3 Disciplines de professeurs\n%4 Professeurs")
        .arg(secteurs)
        .arg(administratifs)
        .arg(disciplines)
        .arg(professeurs);
}

// The question asked after a load that logged n remarks.
QString Question(int n) { return U("Il y a eu %1 commentaires,\nVoulez vous les afficher ?").arg(n); }

QString RemarqueDurand(const QString &code)
{
    // The remark for the fixture teacher with ID 42; a null code gives empty parentheses, as in
    // the rows with no discipline.
    return U("Le code de discipline (%1) de \"M. DURAND Jean\" (42) n'a pas été résolu").arg(code);
}

// The tree as path strings whose levels are joined by " / ", the separator AuNiveau counts.
QStringList Arbre(const Programme &p) { return CheminsArbre(p.arbre().racine()); }

// Keeps the paths at one depth, or with etAuDela at that depth and deeper.
QStringList AuNiveau(const QStringList &arbre, int niveau, bool etAuDela)
{
    QStringList r;
    for (const QString &c : arbre) {
        // The depth is one more than the number of separators: "Professeurs / Maths" has one
        // separator, so it is level 2.
        const int n = int(c.count(U(" / "))) + 1;
        if (n == niveau || (etAuDela && n > niveau))
            r.append(c);
    }
    return r;
}

// The staff nodes (three levels down) carrying the record with that ID.
QList<const Noeud *> Personnes(const Programme &p, const QString &id)
{
    QList<const Noeud *> r;
    const Noeud *racine = p.arbre().racine();
    // Walks exactly root, branch, second-level group and person, so the class nodes hung under a
    // person are never searched.
    for (int i = 0; i < racine->nombreEnfants(); ++i)
        for (int j = 0; j < racine->enfant(i)->nombreEnfants(); ++j)
            for (int k = 0; k < racine->enfant(i)->enfant(j)->nombreEnfants(); ++k) {
                const Noeud *n = racine->enfant(i)->enfant(j)->enfant(k);
                // Branch and group nodes carry no user record and are skipped; several matches
                // happen only when one file is loaded twice in cumulative mode.
                if (n->utilisateur() && n->utilisateur()->ID == id)
                    r.append(n);
            }
    return r;
}

// The texts of the direct children in tree order, used to see the class nodes under a person.
QStringList Enfants(const Noeud *n)
{
    QStringList r;
    for (int i = 0; i < n->nombreEnfants(); ++i)
        r.append(n->enfant(i)->texte());
    return r;
}

// Scripted answers, plus what the wait window was told and whether the tree was then guarded
// against other commands.
class InteractionsComptees : public InteractionsScriptees {
public:
    // Forwards first so the base class records the step that comptesFinaux reads, then counts
    // reports made outside a load, then runs the test's hook.
    void avancement(qint64 fait, qint64 total, const QString &texte) override
    {
        InteractionsScriptees::avancement(fait, total, texte);
        // programme stays null until a Banc sets it, and until then nothing is counted.
        if (programme && !programme->chargementEnCours())
            ++avancementsHorsChargement;
        // The hook runs inside the program's own progress call, so anything it triggers happens in
        // the middle of a load.
        if (pendantAvancement)
            pendantAvancement();
    }
    // The staff counted by the last report of each load (the count placed once it ends).
    QList<qint64> comptesFinaux() const
    {
        // Several loads on one fixture each leave their own complete step in the list.
        QList<qint64> r;
        for (const Etape &e : avancements)
            if (e.total > 0 && e.fait == e.total)
                r.append(e.fait);
        return r;
    }
    // Lets avancement ask the program whether a load is running.
    const Programme *programme = nullptr;
    std::function<void()> pendantAvancement; // what the user does while the window breathes
    // The tests expect this to stay zero: progress is reported only while a load is running.
    int avancementsHorsChargement = 0;
};

// A program with a small code table, a log in memory and a folder for the files.
struct Banc {
    // Passing false leaves DIR and EDU out of the table, so administrative functions fall into
    // "AdminAutres", as the classification rows expect.
    explicit Banc(bool codesAdministratifs = true)
    {
        // Members are built in declaration order, so interactions and journal exist before p takes
        // references to them; this pointer only adds the link back for avancement.
        interactions.programme = &p;
        // No accented first names: the names stay as the file writes them, cased only.
        p.sourcePrenoms([] { return QStringList(); });
        auto &l = p.ListeDisciplinesOuFonctions(); // in lookup order
        if (codesAdministratifs) {
            // The fourth column is the name the tree shows, as the expected paths "Administratifs
            // / Vie scolaire" and "Professeurs / Maths" show.
            l.ajoute(LigneCode(U("DIR"), U("D0010"), U("Direction"), U("Direction")));
            l.ajoute(LigneCode(U("EDU"), U("E0030"), U("Education"), U("Vie scolaire")));
        }
        l.ajoute(LigneCode(U("ENS"), U("L0422"), U("Anglais"), U("Anglais")));
        l.ajoute(LigneCode(U("ENS"), U("L1300"), U("Mathématiques"), U("Maths")));
    }

    // The default name is just a plausible export file name; the import is only reached through
    // the path.
    QString ecrit(const QByteArray &contenu, const QString &nom = U("sts_emp_0750001A_2024.xml"))
    {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        // A short write aborts the whole test run with qFatal, not just the current test.
        if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
            qFatal("fixture not written");
        return chemin;
    }
    // The queued path is what the scripted open dialog returns; commandePendantLeChargement checks
    // that a path stays queued when the dialog is never opened.
    void charge(const QString &chemin)
    {
        interactions.fichiersAOuvrir.append(chemin);
        p.ImporterSts();
    }
    // Returns the path so that tests can compare the file header line in the log.
    QString charge(const QByteArray &contenu)
    {
        const QString chemin = ecrit(contenu);
        charge(chemin);
        return chemin;
    }
    // Tests compare this with bare remark lines, so the separator and file header of a load are
    // not part of it.
    QStringList remarques() const { return LignesDuDernierChargement(journal.lignes); }

    InteractionsComptees interactions;
    JournalMemoire journal;
    Programme p{interactions, journal};
    // The folder and its files are removed when the Banc is destroyed, so every test starts from
    // an empty folder.
    QTemporaryDir dossier;
};

} // namespace

// QTest runs these slots in declaration order, and each _data slot feeds the test slot of the same
// name.
class TestImportSts : public QObject {
    Q_OBJECT

private slots:
    void classification_data();
    void classification();
    void champsLus_data();
    void champsLus();
    void individuSansNomUsage();
    void classesEnseignees_data();
    void classesEnseignees();
    void identiteEtablissement_data();
    void identiteEtablissement();
    void resumeEtJournal();
    void dialogueAnnule_data();
    void dialogueAnnule();
    void cumulDeDeuxChargements();
    void arbreTrie();
    void fichierIntrouvable();
    void commandePendantLeChargement();
};

// Each row gives a function and DISCIPLINES content for a single teacher with ID 42, the two table
// switches, and the expected branch, group, stored code and remarks.
void TestImportSts::classification_data()
{
    QTest::addColumn<QString>("fonction");
    QTest::addColumn<QString>("disciplines");
    QTest::addColumn<bool>("utiliserCodes");
    QTest::addColumn<bool>("codesAdministratifs");
    QTest::addColumn<QString>("primaire");
    QTest::addColumn<QString>("secondaire");
    QTest::addColumn<QString>("codeDiscipline");
    QTest::addColumn<QStringList>("remarques");

    const QString maths = Discipline(U("L1300"), U("MATHEMATIQUES"));
    const QString inconnue = Discipline(U("L9999"), U("BIDULOGIE"));
    const QString prof = U("Professeurs");
    const QString admin = U("Administratifs");
    // The empty remark list, for rows where nothing is logged.
    const QStringList aucune;

    // The six teaching functions all look their discipline up as "ENS".
    for (const char *f : {"ENS", "ASE", "FIJ", "MAD", "MAR", "RPL"}) {
        const QString fonction = U(f);
        // Each teaching function gets three rows: a known code shows the table's name "Maths"; an
        // unknown code goes to "ProfsAutres" with a remark; with the table switched off, the
        // file's LIBELLE_COURT is used.
        QTest::addRow("%s, code connu", f)
            << fonction << maths << true << true << prof << U("Maths") << U("L1300") << aucune;
        QTest::addRow("%s, code inconnu", f) << fonction << inconnue << true << true << prof << U("ProfsAutres")
                                             << U("L9999") << QStringList{RemarqueDurand(U("L9999"))};
        QTest::addRow("%s, sans la table", f)
            << fonction << maths << false << true << prof << U("MATHEMATIQUES") << U("L1300") << aucune;
    }
    // The function is matched regardless of case, while u.Fonction keeps it as written.
    QTest::addRow("ens en minuscules") << U("ens") << maths << true << true << prof << U("Maths") << U("L1300")
                                       << aucune;
    // With no discipline, the stored code stays null and the remark shows empty parentheses.
    QTest::addRow("enseignant sans discipline") << U("ENS") << QString() << true << true << prof << U("ProfsAutres")
                                                << QString() << QStringList{RemarqueDurand(QString())};
    // Only the first code picks the group, but CodeDiscipline keeps every code in file order,
    // joined by commas.
    QTest::addRow("deux disciplines, la première décide")
        << U("ENS") << maths + Discipline(U("L0422"), U("ANGLAIS")) << true << true << prof << U("Maths")
        << U("L1300,L0422") << aucune;
    // With the table switched off, the first discipline's short label decides: here "ANGLAIS",
    // because it comes first.
    QTest::addRow("deux disciplines sans la table") << U("ENS") << Discipline(U("L0422"), U("ANGLAIS")) + maths << false
                                                    << true << prof << U("ANGLAIS") << U("L0422,L1300") << aucune;
    // A first discipline without a short label is passed over, and the next label read is used.
    QTest::addRow("sans la table, premier libellé court lu")
        << U("ENS") << Discipline(U("L1300")) + Discipline(U("L0422"), U("ANGLAIS")) << false << true << prof
        << U("ANGLAIS") << U("L1300,L0422") << aucune;
    // With no label at all and no table, the group is "?".
    QTest::addRow("sans la table ni libellé court")
        << U("ENS") << Discipline(U("L1300")) << false << true << prof << U("?") << U("L1300") << aucune;

    // For administrative functions the function code is looked up in the table; the discipline
    // does not move the person, though its code is still stored.
    QTest::addRow("DIR, code connu") << U("DIR") << maths << true << true << admin << U("Direction") << U("L1300")
                                     << aucune;
    QTest::addRow("dir en minuscules") << U("dir") << QString() << true << true << admin << U("Direction") << QString()
                                       << aucune;
    // When the function code is missing from the table, the remark quotes the discipline code
    // read, or empty parentheses when there is none.
    QTest::addRow("DIR, code inconnu") << U("DIR") << maths << true << false << admin << U("AdminAutres") << U("L1300")
                                       << QStringList{RemarqueDurand(U("L1300"))};
    QTest::addRow("DIR inconnu sans discipline") << U("DIR") << QString() << true << false << admin << U("AdminAutres")
                                                 << QString() << QStringList{RemarqueDurand(QString())};
    // With the table switched off, the function text becomes the group exactly as written, case
    // included ("dir").
    QTest::addRow("DIR sans la table") << U("DIR") << maths << false << true << admin << U("DIR") << U("L1300")
                                       << aucune;
    QTest::addRow("dir sans la table") << U("dir") << QString() << false << true << admin << U("dir") << QString()
                                       << aucune;
    // EDU resolves to its table name "Vie scolaire".
    QTest::addRow("EDU, code connu") << U("EDU") << QString() << true << true << admin << U("Vie scolaire") << QString()
                                     << aucune;
    QTest::addRow("EDU, code inconnu") << U("EDU") << Discipline(U("L0422"), U("ANGLAIS")) << true << false << admin
                                       << U("AdminAutres") << U("L0422") << QStringList{RemarqueDurand(U("L0422"))};
    QTest::addRow("EDU sans la table") << U("EDU") << QString() << false << true << admin << U("EDU") << QString()
                                       << aucune;

    // Outside the eight functions: branch "?", the raw working form as second level, no remark.
    QTest::addRow("autre fonction avec discipline")
        << U("DOC") << maths << true << true << U("?") << U("L1300;MATHEMATIQUES") << U("L1300") << aucune;
    // Switching the table off does not change the raw "code;label" group for other functions.
    QTest::addRow("autre fonction avec discipline, sans la table")
        << U("DOC") << maths << false << true << U("?") << U("L1300;MATHEMATIQUES") << U("L1300") << aucune;
    QTest::addRow("autre fonction sans discipline")
        << U("ADF") << QString() << true << true << U("?") << U("?") << QString() << aucune;
    // A missing FONCTION is handled like an unknown function.
    QTest::addRow("sans fonction, avec discipline")
        << QString() << inconnue << true << true << U("?") << U("L9999;BIDULOGIE") << U("L9999") << aucune;
    QTest::addRow("sans fonction ni discipline")
        << QString() << QString() << true << true << U("?") << U("?") << QString() << aucune;
}

// Loads one teacher with ID 42 and checks the tree, the stored record, the remarks and both
// dialogs.
void TestImportSts::classification()
{
    QFETCH(QString, fonction);
    QFETCH(QString, disciplines);
    QFETCH(bool, utiliserCodes);
    QFETCH(bool, codesAdministratifs);
    QFETCH(QString, primaire);
    QFETCH(QString, secondaire);
    QFETCH(QString, codeDiscipline);
    QFETCH(QStringList, remarques);

    Banc b(codesAdministratifs);
    // The option has to be set before the load, which reads it.
    b.p.options().UtiliserDisciplinesOuFonctions = utiliserCodes;
    b.charge(Document(Donnees(Individu(U("42"), U("Durand"), U("jean"), fonction, disciplines))));

    // The leaf text is the civility, the surname in capitals and the first name capitalised, built
    // from "Durand" and "jean".
    const QString feuille = U("M. DURAND Jean");
    // Exactly three paths are expected: one branch, one group and one person.
    QCOMPARE(Arbre(b.p),
             (QStringList{primaire, primaire + U(" / ") + secondaire,
                          primaire + U(" / ") + secondaire + U(" / ") + feuille}));
    const auto personnes = Personnes(b.p, U("42"));
    QCOMPARE(personnes.size(), 1);
    const TUtilisateur &u = *personnes.first()->utilisateur();
    QCOMPARE(u.GroupePrimaire, primaire);
    QCOMPARE(u.GroupeSecondaire, secondaire);
    QCOMPARE(u.Fonction, fonction);
    QCOMPARE(u.CodeDiscipline, codeDiscipline);

    QCOMPARE(b.remarques(), remarques);
    // The program's remark count has to agree with the logged remarks.
    QCOMPARE(b.p.commentaires().NbCommentaires, int(remarques.size()));
    // For the "?" branch both flags are false, so the expected summary is all zeros.
    const bool estProf = primaire == U("Professeurs");
    const bool estAdmin = primaire == U("Administratifs");
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information),
             QStringList{Resume(estAdmin, estAdmin, estProf, estProf)});
    // The question is asked only when at least one remark was logged.
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Question),
             remarques.isEmpty() ? QStringList() : QStringList{Question(1)});
}

// Rows cross the file encoding with the birth-date option.
void TestImportSts::champsLus_data()
{
    QTest::addColumn<bool>("latin1");
    QTest::addColumn<bool>("traiterDate");
    QTest::addColumn<QString>("dateNaissance");
    QTest::addRow("UTF-8, date telle quelle") << false << false << U("1970-05-17");
    // With the option on, the ISO-style date is expected day-first, with slashes.
    QTest::addRow("ISO-8859-1, date réécrite") << true << true << U("17/05/1970");
}

void TestImportSts::champsLus()
{
    QFETCH(bool, latin1);
    QFETCH(bool, traiterDate);
    QFETCH(QString, dateNaissance);

    Banc b;
    b.p.options().TraiterFormatDateDeNaissance = traiterDate;
    // Written by hand to cover padded ID, "local" type, civility without a dot, an accented
    // surname, a two-word first name and two extra first names.
    const QString individu = U("<INDIVIDU ID=\" 77 \" TYPE=\"local\">\n"
                               "<CIVILITE>M</CIVILITE>\n<NOM_USAGE>Lefèvre</NOM_USAGE>\n"
                               "<PRENOM>marie claire</PRENOM>\n<PRENOM2>Zoé</PRENOM2>\n<PRENOM3>anne</PRENOM3>\n"
                               "<DATE_NAISSANCE>1970-05-17</DATE_NAISSANCE>\n<GRADE>CERT. CN</GRADE>\n"
                               "<FONCTION>ENS</FONCTION>\n<DISCIPLINES>")
        + Discipline(U("L0422"), U("ANGLAIS")) + Discipline(U("L1300"), U("MATHEMATIQUES"))
        + U("</DISCIPLINES>\n</INDIVIDU>\n");
    // Finding ID "77" below shows that the attribute's padding is trimmed.
    b.charge(Document(Donnees(individu), latin1));

    const auto personnes = Personnes(b.p, U("77"));
    QCOMPARE(personnes.size(), 1);
    const TUtilisateur &u = *personnes.first()->utilisateur();
    // Civility "M" becomes "Mme", the surname loses its accent and is capitalised, and only the
    // first word of the first name is kept.
    QCOMPARE(personnes.first()->texte(), U("Mme LEFEVRE Marie"));
    QCOMPARE(u.Titre, U("Mme"));
    QCOMPARE(u.Nom, U("LEFEVRE"));
    QCOMPARE(u.Prenom, U("Marie"));
    // The second first name is kept as written, while the third is capitalised.
    QCOMPARE(u.Prenom2, U("Zoé"));
    QCOMPARE(u.Prenom3, U("Anne"));
    QCOMPARE(u.Prenom123, U("Marie Zoé Anne"));
    QCOMPARE(u.DateNaissance, dateNaissance);
    QCOMPARE(u.Fonction, U("ENS"));
    QCOMPARE(u.Grade, U("CERT. CN"));
    // Both codes are kept, and the first one (L0422, "Anglais" in the table) picks the group.
    QCOMPARE(u.CodeDiscipline, U("L0422,L1300"));
    QCOMPARE(u.GroupePrimaire, U("Professeurs"));
    QCOMPARE(u.GroupeSecondaire, U("Anglais"));
    // Fields the STS file does not supply stay empty after the import.
    for (const QString *vide :
         {&u.TelPortable, &u.TelPersonnel, &u.Groupes, &u.Classes, &u.CodeMEF, &u.DateEntree, &u.DateSortie})
        QVERIFY(vide->isEmpty());
}

void TestImportSts::individuSansNomUsage()
{
    // The fixture's default table resolves L1300 and L0422; L9999 is not in it.
    Banc b;
    const QString anglais = Discipline(U("L0422"), U("ANGLAIS"));
    // Only ID 1 has a real surname: 2 and 4 have no NOM_USAGE, 3 has only spaces, and 5 is an
    // administrative record without one.
    b.charge(Document(Donnees(Individu(U("1"), U("Durand"), U("jean"), U("ENS"), Discipline(U("L1300"), U("M")))
                              + Individu(U("2"), QString(), U("paul"), U("ENS"), anglais)
                              + Individu(U("3"), U("   "), U("luc"), U("ENS"), anglais)
                              // An unresolved code does not make a surname-less individual speak up.
                              + Individu(U("4"), QString(), U("eve"), U("ENS"), Discipline(U("L9999"), U("X")))
                              + Individu(U("5"), QString(), U("rose"), U("DIR")))));

    // Records without a surname are dropped, and no branch or group is created for them.
    QCOMPARE(Arbre(b.p),
             (QStringList{U("Professeurs"), U("Professeurs / Maths"), U("Professeurs / Maths / M. DURAND Jean")}));
    // No remark is logged, even for ID 4's unknown code.
    QCOMPARE(b.remarques(), QStringList());
    // The summary and the final progress count only the one person placed.
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information), QStringList{Resume(0, 0, 1, 1)});
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Question), QStringList());
    QCOMPARE(b.interactions.comptesFinaux(), QList<qint64>{1});
}

void TestImportSts::classesEnseignees_data()
{
    // For each of the two teachers: the expected Classes string and the class nodes hung under the
    // person.
    QTest::addColumn<QString>("structure");
    QTest::addColumn<bool>("structureAvant");
    QTest::addColumn<QString>("classes1");
    QTest::addColumn<QStringList>("enfants1");
    QTest::addColumn<QString>("classes2");
    QTest::addColumn<QStringList>("enfants2");

    const QStringList aucun;
    const QStringList un{U("1")};
    // One service in one division links teacher 1 to "3A".
    QTest::addRow("division") << Divisions(Division(U("3A"), Services(Service(un)))) << false << U("3A")
                              << QStringList{U("3A")} << QString() << aucun;
    // Division codes are kept with their padding, unlike group codes, which are trimmed.
    QTest::addRow("code de division non rogné") << Divisions(Division(U(" 3A "), Services(Service(un)))) << false
                                                << U(" 3A ") << QStringList{U(" 3A ")} << QString() << aucun;
    // A class reached twice by teacher 1 is recorded once; teacher 2 gets it from the second
    // service.
    QTest::addRow("même classe deux fois")
        << Divisions(Division(U("3A"), Services(Service(un) + Service({U("2"), U("1")})))) << false << U("3A")
        << QStringList{U("3A")} << U("3A") << QStringList{U("3A")};
    // Classes lists the newest first ("B,A"), while the child nodes are sorted ("A", "B").
    QTest::addRow("deux divisions") << Divisions(Division(U("A"), Services(Service(un)))
                                                 + Division(U("B"), Services(Service(un))))
                                    << false << U("B,A") << QStringList{U("A"), U("B")} << QString() << aucun;
    // A service naming an ID that matches no individual links nobody.
    QTest::addRow("enseignant inconnu") << Divisions(Division(U("3A"), Services(Service({U("999")})))) << false
                                        << QString() << aucun << QString() << aucun;
    // A self-closing ENSEIGNANT tag is not linked.
    QTest::addRow("enseignant en balise vide") << Divisions(Division(U("3A"), Services(Service(un, true)))) << false
                                               << QString() << aucun << QString() << aucun;
    // A group is filed under the last division it belongs to.
    QTest::addRow("groupe, dernière division d'appartenance")
        << Groupes(Groupe(U("G1"), Appartenances({U("3A"), U("3B")}) + Services(Service(un)))) << false << U("3B")
        << QStringList{U("3B")} << QString() << aucun;
    // Without a membership, the group's own code is used, trimmed of spaces.
    QTest::addRow("groupe sans division d'appartenance") << Groupes(Groupe(U(" G1 "), Services(Service(un)))) << false
                                                         << U("G1") << QStringList{U("G1")} << QString() << aucun;
    // A self-closing membership tag is ignored, so the group code stays.
    QTest::addRow("division d'appartenance en balise vide")
        << Groupes(Groupe(U("G1"), Appartenances({U("3A")}, true) + Services(Service(un)))) << false << U("G1")
        << QStringList{U("G1")} << QString() << aucun;
    // Order matters within a group: services before the membership list use the group code, and
    // those after it use the division.
    QTest::addRow("services avant et après les divisions d'appartenance")
        << Groupes(Groupe(U("G1"), Services(Service(un)) + Appartenances({U("3A")}) + Services(Service({U("2")}))))
        << false << U("G1") << QStringList{U("G1")} << U("3A") << QStringList{U("3A")};
    // Teacher 1 gets "3A" then "G1", stored newest first as "G1,3A".
    QTest::addRow("divisions puis groupes")
        << Divisions(Division(U("3A"), Services(Service(un))))
            + Groupes(Groupe(U("G1"), Services(Service({U("1"), U("2")}))))
        << false << U("G1,3A") << QStringList{U("3A"), U("G1")} << U("G1") << QStringList{U("G1")};
    // When STRUCTURE comes before INDIVIDUS, the services find no one to link.
    QTest::addRow("structure avant les individus")
        << Divisions(Division(U("3A"), Services(Service(un)))) << true << QString() << aucun << QString() << aucun;
}

void TestImportSts::classesEnseignees()
{
    QFETCH(QString, structure);
    QFETCH(bool, structureAvant);
    QFETCH(QString, classes1);
    QFETCH(QStringList, enfants1);
    QFETCH(QString, classes2);
    QFETCH(QStringList, enfants2);

    Banc b;
    // Two teachers, IDs 1 and 2, placed before any structure unless the row says otherwise.
    b.charge(Document(Donnees(Individu(U("1"), U("Durand"), U("jean"), U("ENS"), Discipline(U("L1300"), U("M")))
                                  + Individu(U("2"), U("Martin"), U("paul"), U("ENS"), Discipline(U("L0422"), U("A"))),
                              structure, structureAvant)));

    const auto un = Personnes(b.p, U("1"));
    const auto deux = Personnes(b.p, U("2"));
    QCOMPARE(un.size(), 1);
    QCOMPARE(deux.size(), 1);
    QCOMPARE(un.first()->utilisateur()->Classes, classes1);
    QCOMPARE(Enfants(un.first()), enfants1);
    QCOMPARE(deux.first()->utilisateur()->Classes, classes2);
    QCOMPARE(Enfants(deux.first()), enfants2);
    // Every class node under a person has to carry the teacher-class image.
    for (const Noeud *n : {un.first(), deux.first()})
        for (int i = 0; i < n->nombreEnfants(); ++i)
            QCOMPARE(n->enfant(i)->image(), int(Images::ClasseProfesseur));
}

void TestImportSts::identiteEtablissement_data()
{
    QTest::addColumn<QString>("parametres");
    QTest::addColumn<bool>("apresDonnees");
    QTest::addColumn<QString>("racine");

    // The postal code is padded so the rows can show that it is trimmed.
    const QString adresse = U("<ADRESSE><LIGNE1>1 RUE DES ECOLES</LIGNE1><CODE_POSTAL> 75003 </CODE_POSTAL>"
                              "<COMMUNE>PARIS</COMMUNE></ADRESSE>");
    // The root text is the main name, the complement, the trimmed code in parentheses, then " / ",
    // the trimmed postal code and the town.
    QTest::addRow("identité complète") << U("<UAJ CODE=\" 0750001A \"><DENOM_PRINC>LYCEE VICTOR HUGO</DENOM_PRINC>"
                                            "<DENOM_COMPL>GENERAL ET TECHNOLOGIQUE</DENOM_COMPL></UAJ>")
            + adresse << false << U("LYCEE VICTOR HUGO GENERAL ET TECHNOLOGIQUE (0750001A) / 75003 PARIS");
    // The names are read after UAJ as well as inside it; an empty complement leaves two spaces
    // before the parenthesis.
    QTest::addRow("complément vide")
        << U("<UAJ CODE=\"0330002B\"></UAJ><DENOM_PRINC>COLLEGE JEAN MOULIN</DENOM_PRINC><DENOM_COMPL></DENOM_COMPL>")
            + adresse
        << false << U("COLLEGE JEAN MOULIN  (0330002B) / 75003 PARIS");
    // Without UAJ, the root keeps its default text "Etablissement".
    QTest::addRow("sans UAJ") << U("<DENOM_PRINC>LYCEE VICTOR HUGO</DENOM_PRINC>") + adresse << false
                              << U("Etablissement");
    // A self-closing UAJ counts as no UAJ.
    QTest::addRow("UAJ en balise vide") << U("<UAJ CODE=\"0750001A\"/><DENOM_PRINC>LYCEE</DENOM_PRINC>") + adresse
                                        << false << U("Etablissement");
    // Parameters placed after DONNEES are not used for the root.
    QTest::addRow("paramètres après les données")
        << U("<UAJ CODE=\"0750001A\"></UAJ><DENOM_PRINC>LYCEE VICTOR HUGO</DENOM_PRINC>") + adresse << true
        << U("Etablissement");
}

void TestImportSts::identiteEtablissement()
{
    QFETCH(QString, parametres);
    QFETCH(bool, apresDonnees);
    QFETCH(QString, racine);

    Banc b;
    const QString p = U("<PARAMETRES>\n") + parametres + U("\n</PARAMETRES>\n");
    const QString d = Donnees(Individu(U("1"), U("Durand"), U("jean"), U("ENS"), Discipline(U("L1300"), U("M"))));
    // Whatever the parameters hold, the staff part is expected to load.
    b.charge(Document(apresDonnees ? d + p : p + d));
    QCOMPARE(b.p.arbre().racine()->texte(), racine);
    QCOMPARE(Personnes(b.p, U("1")).size(), 1);
}

void TestImportSts::resumeEtJournal()
{
    Banc b;
    b.journal.lignes = QStringList{U("   ")}; // a lone blank line is dropped, not kept above the heading
    QStringList captions;
    // Collects every window caption the program reports.
    b.p.surCaption([&captions](const QString &c) { captions.append(c); });
    // Answers yes to the question, so the remarks are shown once (commentairesAffiches).
    b.interactions.reponsesQuestions = {true};

    const QString maths = Discipline(U("L1300"), U("MATHEMATIQUES"));
    // Nine records: ID 4 has an unknown code, ID 8's function is outside the known ones, and ID 9
    // has no surname and is dropped.
    const QString chemin = b.charge(
        Document(Donnees(Individu(U("1"), U("Durand"), U("jean"), U("ENS"), maths)
                         + Individu(U("2"), U("Bernard"), U("luc"), U("ENS"), maths, U("M."), U("local"))
                         + Individu(U("3"), U("Martin"), U("paul"), U("ENS"), Discipline(U("L0422"), U("ANGLAIS")))
                         + Individu(U("4"), U("Petit"), U("remi"), U("ENS"), Discipline(U("L8888"), U("BIDULOGIE")))
                         + Individu(U("5"), U("Roux"), U("anne"), U("DIR"), QString(), U("M"))
                         + Individu(U("6"), U("Leroy"), U("marc"), U("EDU"), QString(), U("M."), U("local"))
                         + Individu(U("7"), U("Morel"), U("lise"), U("EDU"), QString(), U("M"))
                         + Individu(U("8"), U("Garnier"), U("hugo"), U("SUR"))
                         + Individu(U("9"), QString(), U("nemo"), U("ENS"), maths))));

    // The log holds the separator, the file header and the single remark; the blank line placed
    // earlier is gone.
    QCOMPARE(b.journal.lignes,
             (QStringList{U("################################################################################"),
                          U("Fichier de la base professeurs : \"%1\"").arg(chemin),
                          U("Le code de discipline (L8888) de \"M. PETIT Remi\" (4) n'a pas été résolu")}));
    QCOMPARE(b.interactions.messages.size(), 2);
    QVERIFY(b.interactions.messages.at(0).genre == InteractionsScriptees::Genre::Information);
    // Two sectors (Direction and Vie scolaire), three administrative staff, three discipline
    // groups (Anglais, Maths, ProfsAutres) and four teachers; the "?" person counts in none of
    // them.
    QCOMPARE(b.interactions.messages.at(0).texte,
             U("2 Secteurs administratifs\n3 Administratifs\n3 Disciplines de professeurs\n4 Professeurs"));
    QVERIFY(b.interactions.messages.at(1).genre == InteractionsScriptees::Genre::Question);
    QCOMPARE(b.interactions.messages.at(1).texte, U("Il y a eu 1 commentaires,\nVoulez vous les afficher ?"));
    QCOMPARE(b.interactions.commentairesAffiches, 1);

    // The filter and the empty proposed name handed to the open dialog.
    QCOMPARE(b.interactions.dernierFiltre, U("Fichier XML|*.XML|Tous les fichiers|*.*"));
    QCOMPARE(b.interactions.dernierNomPropose, QString());
    // The wait window is shown and closed exactly once, and no load is left running.
    QCOMPARE(b.interactions.attenteMontree, 1);
    QCOMPARE(b.interactions.attenteFermee, 1);
    QVERIFY(!b.p.chargementEnCours());
    QCOMPARE(b.interactions.comptesFinaux(), QList<qint64>{8}); // every record placed, not the one dropped
    QCOMPARE(b.interactions.avancementsHorsChargement, 0);
    QVERIFY(!captions.isEmpty());
    // The last caption ends with the count of the eight users placed.
    QCOMPARE(captions.last(), U(":: Zelmor Tirolan V3.1.0.0 :: 8 utilisateur(s)"));

    // Sorted throughout: the "?" branch, then Administratifs, then Professeurs, each with its
    // groups and people in alphabetical order.
    QCOMPARE(
        Arbre(b.p),
        (QStringList{U("?"), U("? / ?"), U("? / ? / M. GARNIER Hugo"), U("Administratifs"),
                     U("Administratifs / Direction"), U("Administratifs / Direction / Mme ROUX Anne"),
                     U("Administratifs / Vie scolaire"), U("Administratifs / Vie scolaire / M. LEROY Marc"),
                     U("Administratifs / Vie scolaire / Mme MOREL Lise"), U("Professeurs"), U("Professeurs / Anglais"),
                     U("Professeurs / Anglais / M. MARTIN Paul"), U("Professeurs / Maths"),
                     U("Professeurs / Maths / M. BERNARD Luc"), U("Professeurs / Maths / M. DURAND Jean"),
                     U("Professeurs / ProfsAutres"), U("Professeurs / ProfsAutres / M. PETIT Remi")}));
    const Noeud *racine = b.p.arbre().racine();
    // Each kind of branch has its own image; "?" gets the generic branch image.
    QCOMPARE(ChercheNoeud(racine, U("Professeurs"))->image(), int(Images::Professeurs));
    QCOMPARE(ChercheNoeud(racine, U("Administratifs"))->image(), int(Images::Administratifs));
    QCOMPARE(ChercheNoeud(racine, U("?"))->image(), int(Images::Branche));
}

void TestImportSts::dialogueAnnule_data()
{
    QTest::addColumn<bool>("cumuler");
    QTest::addRow("sans cumul, rien ne change non plus") << false;
    QTest::addRow("en cumul, rien ne change") << true;
}

// A cancelled second import must leave the first load's tree, root, log and messages untouched.
void TestImportSts::dialogueAnnule()
{
    QFETCH(bool, cumuler);

    Banc b;
    // A pupil branch added beforehand, to check that it survives as well.
    Noeud *eleves = b.p.arbre().brancheOuNouvelle(GenreNoeud::BrancheEleves);
    b.p.arbre().ajoute(eleves, U("6A"), GenreNoeud::Classe, Images::Classe, false);
    b.charge(Document(U("<PARAMETRES><UAJ CODE=\"0750001A\"><DENOM_PRINC>LYCEE</DENOM_PRINC></UAJ></PARAMETRES>\n")
                      + Donnees(Individu(U("1"), U("Durand"), U("jean"), U("ENS"), Discipline(U("L1300"), U("M")))
                                + Individu(U("2"), U("Roux"), U("anne"), U("DIR"))
                                + Individu(U("3"), U("Garnier"), U("hugo"), U("SUR")))));
    const QStringList avant = Arbre(b.p);
    const QString racine = b.p.arbre().racine()->texte();
    const QStringList journal = b.journal.lignes;
    const auto messages = b.interactions.messages.size();
    // With no complement and no address, the root text keeps its spaces and a bare " / ".
    QCOMPARE(racine, U("LYCEE  (0750001A) /  "));

    b.p.options().CumulerPlusieursBases = cumuler;
    // After the first load consumed the queued path, this call finds nothing queued.
    b.p.ImporterSts(); // nothing queued: the dialog is cancelled, which changes nothing

    QCOMPARE(Arbre(b.p), avant);
    QCOMPARE(b.p.arbre().racine()->texte(), racine);
    QCOMPARE(b.journal.lignes, journal);
    QCOMPARE(b.interactions.messages.size(), messages);
    // Still one: a cancelled dialog never opens the wait window.
    QCOMPARE(b.interactions.attenteMontree, 1);
    QVERIFY(!b.p.chargementEnCours());
}

void TestImportSts::cumulDeDeuxChargements()
{
    Banc b;
    b.p.options().CumulerPlusieursBases = true;
    // One file, written once and loaded twice in cumulative mode.
    const QString chemin = b.ecrit(Document(Donnees(
        Individu(U("1"), U("Durand"), U("jean"), U("ENS"), Discipline(U("L1300"), U("M")))
            + Individu(U("2"), U("Martin"), U("paul"), U("ENS"), Discipline(U("L0422"), U("A")))
            + Individu(U("3"), U("Petit"), U("remi"), U("ENS"), Discipline(U("L8888"), U("B")))
            + Individu(U("4"), U("Roux"), U("anne"), U("DIR"), QString(), U("M"))
            + Individu(U("5"), U("Leroy"), U("marc"), U("EDU")) + Individu(U("6"), U("Garnier"), U("hugo"), U("SUR")),
        Divisions(Division(U("3A"), Services(Service({U("1")})))))));
    b.charge(chemin);
    const QStringList premier = Arbre(b.p);
    b.charge(chemin);
    const QStringList second = Arbre(b.p);

    // Branches and second-level nodes are reused; every person (with the classes taught) twice.
    QCOMPARE(AuNiveau(second, 1, false), AuNiveau(premier, 1, false));
    QCOMPARE(AuNiveau(second, 2, false), AuNiveau(premier, 2, false));
    // Each person path (and each class path under it) should now appear twice.
    QStringList doubles = AuNiveau(premier, 3, true) + AuNiveau(premier, 3, true);
    QStringList obtenus = AuNiveau(second, 3, true);
    // Both lists are sorted because the test does not fix where the duplicates sit among their
    // siblings.
    doubles.sort();
    obtenus.sort();
    QCOMPARE(obtenus, doubles);
    const auto durand = Personnes(b.p, U("1"));
    QCOMPARE(durand.size(), 2);
    for (const Noeud *n : durand) {
        QCOMPARE(n->utilisateur()->Classes, U("3A"));
        QCOMPARE(Enfants(n), QStringList{U("3A")});
    }

    // The second summary reports no new sectors or discipline groups, but every person again: two
    // administrative staff and three teachers.
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information),
             (QStringList{Resume(2, 2, 3, 3), Resume(0, 2, 0, 3)}));
    // Each load logs the L8888 remark and asks; no yes answer is scripted, so nothing is shown.
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Question), (QStringList{Question(1), Question(1)}));
    QCOMPARE(b.interactions.commentairesAffiches, 0);
    QCOMPARE(b.journal.lignes.count(Commentaires::separateur()), 2);
    // Six lines: a separator, the file header and one remark for each load.
    QCOMPARE(b.journal.lignes.size(), 6);
    // Both loads place all six records, including the "?" person.
    QCOMPARE(b.interactions.comptesFinaux(), (QList<qint64>{6, 6}));
}

void TestImportSts::arbreTrie()
{
    Banc b;
    // Pupil classes are added out of order, so the final sort has to swap them.
    Noeud *eleves = b.p.arbre().brancheOuNouvelle(GenreNoeud::BrancheEleves);
    b.p.arbre().ajoute(eleves, U("6B"), GenreNoeud::Classe, Images::Classe, false);
    b.p.arbre().ajoute(eleves, U("6A"), GenreNoeud::Classe, Images::Classe, false);

    // People are hung first among their siblings as they are read: the file order below leaves
    // every level out of order until the final sort.
    const QString maths = Discipline(U("L1300"), U("M"));
    b.charge(Document(Donnees(
        Individu(U("5"), U("Roux"), U("anne"), U("DIR"), QString(), U("M"))
            + Individu(U("1"), U("Albert"), U("jean"), U("ENS"), maths)
            + Individu(U("2"), U("Durand"), U("luc"), U("ENS"), maths)
            + Individu(U("3"), U("Bernard"), U("paul"), U("ENS"), maths)
            + Individu(U("4"), U("Petit"), U("remi"), U("ENS"), Discipline(U("L8888"), U("B")))
            + Individu(U("6"), U("Martin"), U("zoe"), U("ENS"), Discipline(U("L0422"), U("A"))),
        Divisions(Division(U("3A"), Services(Service({U("1")}))) + Division(U("3B"), Services(Service({U("1")})))))));

    // Every level comes out sorted, including the pupil classes and the two classes under the
    // teacher with ID 1.
    QCOMPARE(
        Arbre(b.p),
        (QStringList{U("Administratifs"), U("Administratifs / Direction"),
                     U("Administratifs / Direction / Mme ROUX Anne"), U("Elèves"), U("Elèves / 6A"), U("Elèves / 6B"),
                     U("Professeurs"), U("Professeurs / Anglais"), U("Professeurs / Anglais / M. MARTIN Zoe"),
                     U("Professeurs / Maths"), U("Professeurs / Maths / M. ALBERT Jean"),
                     U("Professeurs / Maths / M. ALBERT Jean / 3A"), U("Professeurs / Maths / M. ALBERT Jean / 3B"),
                     U("Professeurs / Maths / M. BERNARD Paul"), U("Professeurs / Maths / M. DURAND Luc"),
                     U("Professeurs / ProfsAutres"), U("Professeurs / ProfsAutres / M. PETIT Remi")}));
    // The Classes string stays newest first ("3B,3A") even though the child nodes are sorted.
    QCOMPARE(Personnes(b.p, U("1")).first()->utilisateur()->Classes, U("3B,3A"));
}

void TestImportSts::fichierIntrouvable()
{
    Banc b;
    // A path in the temporary folder that is never written.
    const QString chemin = b.dossier.filePath(U("absent.xml"));
    b.charge(chemin);
    // The tree stays empty and the root keeps its default text.
    QCOMPARE(Arbre(b.p), QStringList());
    QCOMPARE(b.p.arbre().racine()->texte(), U("Etablissement"));
    // Refused before anything is touched: the error box, and the same line in the log.
    const QString erreur = U("Impossible de lire le fichier \"%1\" : fichier introuvable.").arg(chemin);
    QCOMPARE(
        b.journal.lignes,
        (QStringList{Commentaires::separateur(), U("Fichier de la base professeurs : \"%1\"").arg(chemin), erreur}));
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Erreur), QStringList{erreur});
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information), QStringList());
    // The missing file is not counted as a remark, and no wait window is shown.
    QCOMPARE(b.p.commentaires().NbCommentaires, 0);
    QCOMPARE(b.interactions.attenteMontree, 0);
}

void TestImportSts::commandePendantLeChargement()
{
    // A second staff import asked for while the first one lets the window breathe would free
    // the branches being filled: it is not carried out, and its dialog is not even opened.
    Banc b;
    // A second file with one teacher without a discipline, written but only queued from inside the
    // first load.
    const QString autre = b.ecrit(Document(Donnees(Individu(U("9"), U("Autre"), U("eve"), U("ENS")))), U("autre.xml"));
    int appels = 0;
    // appels++ makes the nested import run on the first progress report only.
    b.interactions.pendantAvancement = [&] {
        if (appels++ == 0) {
            b.interactions.fichiersAOuvrir.append(autre);
            // Called from inside the first load's progress report.
            b.p.ImporterSts();
        }
    };
    b.charge(Document(Donnees(Individu(U("1"), U("Durand"), U("jean"), U("ENS"), Discipline(U("L1300"), U("M")))
                              + Individu(U("2"), U("Martin"), U("paul"), U("ENS"), Discipline(U("L1300"), U("M"))))));
    // The path is still queued, which shows the nested import never opened its dialog.
    QCOMPARE(b.interactions.fichiersAOuvrir, QStringList{autre});
    // Only the first file's two people are in the tree, and the summary counts only them.
    QCOMPARE(Arbre(b.p),
             (QStringList{U("Professeurs"), U("Professeurs / Maths"), U("Professeurs / Maths / M. DURAND Jean"),
                          U("Professeurs / Maths / M. MARTIN Paul")}));
    QCOMPARE(b.interactions.textes(InteractionsScriptees::Genre::Information), QStringList{Resume(0, 0, 1, 2)});
    QCOMPARE(b.interactions.attenteMontree, 1);
}

// Runs the tests without a GUI application; the moc include is needed because the test class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestImportSts)
#include "tst_import_sts.moc"
