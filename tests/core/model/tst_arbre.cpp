/*
 * Qt Test cases for ArbreUtilisateurs, the tree of people, classes and groups. The helpers in the
 * anonymous namespace build the tree: staff are filed through PlacementPersonnels, and students
 * and groups are added straight under their branches. Decrit turns a whole subtree into one
 * string, so a tree can be compared before and after an operation. The tests check how
 * AjouteClasseProfesseur gives classes by ID, what LibereEleves and LibereProfesseurs remove, how
 * nodes are counted, how ChercheNoeud finds a child by name, and how Trie orders every level by
 * French collation. Each test builds its own tree, so no state is shared between tests, and the
 * large-count cases check that big inputs give the same results as small ones.
 */
#include "import/placement_personnels.h"
#include "model/arbre.h"
#include "text/comparaison.h"

#include <QCollator>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace tirolan;

namespace {

// Converts a UTF-8 literal so that accented texts such as "Elèves" or "Zoé" keep their characters
// when compared with node texts.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Builds a bare record. Only its primary group decides its kind: a match with the Professeurs or
// Administratifs branch name, through EgalAZ, picks that kind, and anything else (such as "?")
// gives Inconnu.
PUtilisateur Personne(const char *primaire, const char *secondaire, const char *titre, const char *nom,
                      const char *prenom, const char *id = "")
{
    PUtilisateur u = NouvelUtilisateur();
    u->GroupePrimaire = U(primaire);
    u->Genre = EgalAZ(u->GroupePrimaire, Branches::Professeurs) ? GenrePersonne::Professeur
        : EgalAZ(u->GroupePrimaire, Branches::Administratifs)   ? GenrePersonne::Administratif
                                                                : GenrePersonne::Inconnu;
    u->GroupeSecondaire = U(secondaire);
    u->Titre = U(titre);
    u->Nom = U(nom);
    u->Prenom = U(prenom);
    // The default empty ID is used for people who are never given classes in a test.
    u->ID = U(id);
    return u;
}

// Files a member of staff as the staff import does.
void Place(ArbreUtilisateurs &a, PUtilisateur u) { PlacementPersonnels(a).AjouteUser(std::move(u)); }

// The whole subtree as one line: text, image, and for a record its ID and classes.
QString Decrit(const Noeud *n)
{
    // Format per node: text, then in brackets the image number, then "|ID|Classes" for a record or
    // "|code" for a group, then the children in braces, separated by commas. For example, class 6A
    // holding student E1 renders as "6A[n]{ ELEVE E1[m|E1|]}", where n and m are the image
    // numbers.
    QString r = n->texte() + QLatin1Char('[') + QString::number(n->image());
    if (const TUtilisateur *u = n->utilisateur())
        r += QLatin1Char('|') + u->ID + QLatin1Char('|') + u->Classes;
    if (const TGroupe *g = n->groupe())
        r += QLatin1Char('|') + g->CodeStructure;
    r += QLatin1Char(']');
    // Children are walked in their current order, so two trees with the same nodes in a different
    // order give different strings.
    if (n->nombreEnfants()) {
        r += QLatin1Char('{');
        for (int i = 0; i < n->nombreEnfants(); ++i)
            r += (i ? QStringLiteral(",") : QString()) + Decrit(n->enfant(i));
        r += QLatin1Char('}');
    }
    return r;
}

// Lists only the direct children's texts, one level down. Tests compare these lists to check both
// content and order.
QStringList Textes(const Noeud *n)
{
    QStringList r;
    for (int i = 0; i < n->nombreEnfants(); ++i)
        r << n->enfant(i)->texte();
    return r;
}

// "Elèves" with one class holding the given students (ID only), appended in order.
Noeud *AjouteClasse(ArbreUtilisateurs &a, const QString &classe, const QStringList &ids)
{
    // brancheOuNouvelle reuses the students branch when it already exists, so two calls put two
    // classes under the same "Elèves" node (trieChaqueNiveau relies on this).
    Noeud *eleves = a.brancheOuNouvelle(GenreNoeud::BrancheEleves);
    // The final false adds at the end, so the classes and their students keep the order of the
    // calls and of ids.
    Noeud *c = a.ajoute(eleves, classe, GenreNoeud::Classe, Images::Classe, false);
    for (const QString &id : ids) {
        PUtilisateur u = NouvelUtilisateur();
        u->Genre = GenrePersonne::Eleve;
        u->GroupePrimaire = Branches::Eleves;
        u->GroupeSecondaire = classe;
        u->ID = id;
        u->Nom = QStringLiteral("ELEVE");
        // The student's node text starts with a blank, " ELEVE E1". trieChaqueNiveau expects
        // exactly this text after sorting.
        a.ajoute(c, QStringLiteral(" ELEVE ") + id, Images::Eleve, false, std::move(u));
    }
    return c;
}

// "Groupes interclasses" with one group listing the given member classes.
Noeud *AjouteGroupe(ArbreUtilisateurs &a, const QString &code, const QStringList &membres)
{
    Noeud *groupes = a.brancheOuNouvelle(GenreNoeud::BrancheGroupes);
    PGroupe g = NouveauGroupe();
    g->CodeStructure = code;
    // Members are stored comma-joined on the record and also as one ClasseDuGroupe child each. An
    // empty list gives an empty Membres and a childless group node.
    g->Membres = membres.join(QLatin1Char(','));
    Noeud *n = a.ajoute(groupes, code, Images::Groupes, false, std::move(g));
    for (const QString &m : membres)
        a.ajoute(n, m, GenreNoeud::ClasseDuGroupe, Images::Classe, false);
    return n;
}

// Follows the root to the primary text, then to the secondary text, then returns child rang. It
// returns null when either name is missing or rang is past the last child, because ChercheNoeud
// gives null for a null parent.
const Noeud *Feuille(const ArbreUtilisateurs &a, const QString &primaire, const QString &secondaire, int rang = 0)
{
    const Noeud *n1 = ChercheNoeud(a.racine(), primaire);
    const Noeud *n2 = ChercheNoeud(n1, secondaire);
    return n2 && rang < n2->nombreEnfants() ? n2->enfant(rang) : nullptr;
}

} // namespace

// Each private slot is one QTest test; a slot ending in _data supplies the rows of the slot of the
// same name.
class TestArbre : public QObject {
    Q_OBJECT

private slots:

    void classeSansCorrespondance();
    void classeEnDouble();
    void classesLesPlusRecentesDabord();
    void identifiantPlieAZ();
    void elevesAussiVisites();
    void classeApresLiberationEtAjouts();
    void classesDejaDonneesRetrouvees();

    void libereEleves_data();
    void libereEleves();
    void libereProfesseurs();

    void nombres();
    void chercheNoeud_data();
    void chercheNoeud();
    void chercheNoeudCasLimites();
    void chercheNoeudParmiBeaucoup_data();
    void chercheNoeudParmiBeaucoup();
    void beaucoupDeCodesSousInconnu();
    void beaucoupDeClassesPourUnProfesseur();

    void ordreFrancais_data();
    void ordreFrancais();
    void trieChaqueNiveau();
    void trieStableEtDeterministe();
    void trieLongueListeCommeCourte();
    void trieListeDejaEnOrdre();
    void trieClassesDesPersonnes();
};

// Builds a tree, then gives class 6A to IDs that match no record; the rendered tree must not
// change at all.
void TestArbre::classeSansCorrespondance()
{
    ArbreUtilisateurs a;
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    AjouteGroupe(a, U("G1"), {U("6A"), U("6B")});
    AjouteClasse(a, U("6A"), {U("E1")});
    const QString avant = Decrit(a.racine());
    // P2 was never filed, so no node carries this ID.
    a.AjouteClasseProfesseur(U("P2"), U("6A"));
    // A member class carries no record: its text is no identifier.
    a.AjouteClasseProfesseur(U("6B"), U("6A"));
    // An empty ID must match nothing, even though records and group nodes are present.
    a.AjouteClasseProfesseur(QString(), U("6A"));
    QCOMPARE(Decrit(a.racine()), avant);
}

// A class given twice, or given again in another a-to-z letter case, is added once. The first
// spelling, "6A", is the one that stays.
void TestArbre::classeEnDouble()
{
    ArbreUtilisateurs a;
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    a.AjouteClasseProfesseur(U("P1"), U("6A"));
    a.AjouteClasseProfesseur(U("P1"), U("6A"));
    a.AjouteClasseProfesseur(U("P1"), U("6a"));
    const Noeud *f = Feuille(a, Branches::Professeurs, U("Maths"));
    QCOMPARE(Textes(f), QStringList{U("6A")});
    QCOMPARE(f->enfant(0)->image(), int(Images::ClasseProfesseur));
    QCOMPARE(f->utilisateur()->Classes, U("6A"));
}

// Classes go in newest first, both in the Classes string and among the child nodes: A, B, C give
// "C,B,A". Each teacher keeps their own list.
void TestArbre::classesLesPlusRecentesDabord()
{
    ArbreUtilisateurs a;
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    Place(a, Personne("Professeurs", "Anglais", "Mme", "DURAND", "Anne", "P2"));
    for (const char *c : {"A", "B", "C"})
        a.AjouteClasseProfesseur(U("P1"), U(c));
    a.AjouteClasseProfesseur(U("P2"), U("B"));
    const Noeud *p1 = Feuille(a, Branches::Professeurs, U("Maths"));
    const Noeud *p2 = Feuille(a, Branches::Professeurs, U("Anglais"));
    QCOMPARE(p1->utilisateur()->Classes, U("C,B,A"));
    QCOMPARE(Textes(p1), (QStringList{U("C"), U("B"), U("A")}));
    QCOMPARE(p2->utilisateur()->Classes, U("B"));
    QCOMPARE(Textes(p2), QStringList{U("B")});
}

// IDs are matched with a to z folded, so "Ab12" reaches both "ab12" and "AB12". "É9" does not
// reach "é9", because that letter is outside a to z; only the exact "é9" does. An administrative
// record is reached by ID just like a teacher.
void TestArbre::identifiantPlieAZ()
{
    ArbreUtilisateurs a;
    // The same person filed under two disciplines: both leaves get the class.
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "ab12"));
    Place(a, Personne("Professeurs", "Physique", "M.", "DUPONT", "Jean", "AB12"));
    Place(a, Personne("Administratifs", "Direction", "M.", "MARTIN", "Paul", "é9"));
    a.AjouteClasseProfesseur(U("Ab12"), U("6A"));
    a.AjouteClasseProfesseur(U("É9"), U("6B")); // only a to z are folded
    QCOMPARE(Feuille(a, Branches::Professeurs, U("Maths"))->utilisateur()->Classes, U("6A"));
    QCOMPARE(Feuille(a, Branches::Professeurs, U("Physique"))->utilisateur()->Classes, U("6A"));
    const Noeud *martin = Feuille(a, Branches::Administratifs, U("Direction"));
    QCOMPARE(martin->nombreEnfants(), 0);
    QCOMPARE(martin->utilisateur()->Classes, QString());
    a.AjouteClasseProfesseur(U("é9"), U("6B"));
    QCOMPARE(martin->utilisateur()->Classes, U("6B"));
}

// The ID search also covers students. Here "e2" reaches both the student E2 and the teacher filed
// with ID E2, while E1 gets nothing.
void TestArbre::elevesAussiVisites()
{
    ArbreUtilisateurs a;
    Noeud *classe = AjouteClasse(a, U("6A"), {U("E1"), U("E2")});
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "E2"));
    a.AjouteClasseProfesseur(U("e2"), U("G7"));
    QCOMPARE(classe->enfant(0)->nombreEnfants(), 0);
    QCOMPARE(Textes(classe->enfant(1)), QStringList{U("G7")});
    QCOMPARE(classe->enfant(1)->utilisateur()->Classes, U("G7"));
    QCOMPARE(Feuille(a, Branches::Professeurs, U("Maths"))->utilisateur()->Classes, U("G7"));
}

// A person keeps each class once, a to z folded, whichever way it was given before: one
// division after another, back to an earlier one, after the ID index was forgotten (a student
// load forgets it), and for a person filed after the index was made.
void TestArbre::classesDejaDonneesRetrouvees()
{
    ArbreUtilisateurs a;
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    Place(a, Personne("Professeurs", "Anglais", "Mme", "DURAND", "Anne", "P2"));
    // Trace for P1: 6A, 6A again (skipped), 5B, 6a (folds to 6A, skipped), which gives "5B,6A". P2
    // gets 6A.
    for (const auto &[id, classe] : {std::pair{"P1", "6A"}, {"P2", "6A"}, {"P1", "6A"}, {"P1", "5B"}, {"P1", "6a"}})
        a.AjouteClasseProfesseur(U(id), U(classe));
    // After the index is forgotten, the later calls must still find the existing classes: 5b for
    // P1 and 6A for P2 add nothing.
    a.OublieIndexIdentifiants();
    a.AjouteClasseProfesseur(U("P1"), U("5b"));
    a.AjouteClasseProfesseur(U("P2"), U("6A"));
    Place(a, Personne("Professeurs", "Maths", "M.", "MARTIN", "Paul", "P3"));
    a.AjouteClasseProfesseur(U("P3"), U("6A"));
    // P3 was filed after the index was made; the second 6A must still be skipped.
    a.AjouteClasseProfesseur(U("P3"), U("6A"));
    a.AjouteClasseProfesseur(U("P1"), U("4C"));
    // Feuille returns the first person under Maths, and parent() gives the Maths node. The order
    // of P1 and P3 is not assumed, so they are told apart by ID.
    const Noeud *maths = Feuille(a, Branches::Professeurs, U("Maths"))->parent();
    const Noeud *p1 = maths->enfant(0)->utilisateur()->ID == U("P1") ? maths->enfant(0) : maths->enfant(1);
    const Noeud *p3 = p1 == maths->enfant(0) ? maths->enfant(1) : maths->enfant(0);
    QCOMPARE(p1->utilisateur()->Classes, U("4C,5B,6A"));
    QCOMPARE(Textes(p1), (QStringList{U("4C"), U("5B"), U("6A")}));
    QCOMPARE(Feuille(a, Branches::Professeurs, U("Anglais"))->utilisateur()->Classes, U("6A"));
    QCOMPARE(p3->utilisateur()->Classes, U("6A"));
}

// A student and a teacher share the ID P1, so class A reaches both of them.
void TestArbre::classeApresLiberationEtAjouts()
{
    ArbreUtilisateurs a;
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    AjouteClasse(a, U("6A"), {U("P1")});
    a.AjouteClasseProfesseur(U("P1"), U("A"));

    // Freeing the staff must not leave the freed leaves reachable by ID.
    a.LibereProfesseurs();
    // With the staff freed, B must reach only the student, whose list becomes "B,A".
    a.AjouteClasseProfesseur(U("P1"), U("B"));
    const Noeud *eleve = ChercheNoeud(ChercheNoeud(a.racine(), Branches::Eleves), U("6A"))->enfant(0);
    QCOMPARE(eleve->utilisateur()->Classes, U("B,A"));

    // An administrative record filed after the free is found by the same ID.
    Place(a, Personne("Administratifs", "Direction", "M.", "DUPONT", "Jean", "P1"));
    a.AjouteClasseProfesseur(U("P1"), U("C"));
    const Noeud *admin = Feuille(a, Branches::Administratifs, U("Direction"));
    QCOMPARE(admin->utilisateur()->Classes, U("C"));

    // Freeing students leaves the administrative record reachable: D gives "D,C".
    a.LibereEleves();
    a.AjouteClasseProfesseur(U("P1"), U("D"));
    QCOMPARE(admin->utilisateur()->Classes, U("D,C"));

    // A new student with ID P1 is added after the free and after Trie; both it and the
    // administrative record must get E.
    AjouteClasse(a, U("5B"), {U("P1")});
    a.Trie();
    a.AjouteClasseProfesseur(U("P1"), U("E"));
    QCOMPARE(admin->utilisateur()->Classes, U("E,D,C"));
    eleve = ChercheNoeud(ChercheNoeud(a.racine(), Branches::Eleves), U("5B"))->enfant(0);
    QCOMPARE(eleve->utilisateur()->Classes, U("E"));
    QCOMPARE(Textes(eleve), QStringList{U("E")});

    a.LibereProfesseurs();
    a.LibereEleves();
    a.AjouteClasseProfesseur(U("P1"), U("F"));
    // Freeing both kinds removes every branch built here, so F finds nobody and the root has no
    // children left.
    QCOMPARE(a.racine()->nombreEnfants(), 0);
}

// All four combinations of a students branch and a groups branch being present before
// LibereEleves.
void TestArbre::libereEleves_data()
{
    QTest::addColumn<bool>("avecEleves");
    QTest::addColumn<bool>("avecGroupes");
    QTest::addRow("both branches") << true << true;
    QTest::addRow("groups only") << false << true;
    QTest::addRow("students only") << true << false;
    QTest::addRow("neither") << false << false;
}

// LibereEleves must give back exactly the staff-only tree, including the "?" branch, whichever of
// the two branches existed. With neither present, it changes nothing.
void TestArbre::libereEleves()
{
    QFETCH(bool, avecEleves);
    QFETCH(bool, avecGroupes);
    ArbreUtilisateurs a;
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    // Primary group "?" files this person outside the teachers and administrative staff; it must
    // survive LibereEleves.
    Place(a, Personne("?", "?", "M.", "X", "x", "P2"));
    const QString personnel = Decrit(a.racine());
    if (avecEleves)
        AjouteClasse(a, U("6A"), {U("E1"), U("E2")});
    if (avecGroupes)
        AjouteGroupe(a, U("G1"), {U("6A")});
    a.LibereEleves();
    QCOMPARE(Decrit(a.racine()), personnel);
}

// LibereProfesseurs must remove teachers, administrative staff and "?" people, and leave the
// students exactly as they were. A second call changes nothing.
void TestArbre::libereProfesseurs()
{
    ArbreUtilisateurs a;
    AjouteClasse(a, U("6A"), {U("E1")});
    const QString eleves = Decrit(a.racine());
    // The primary group is given in lower case here; whatever branch it ends up in must still be
    // freed.
    Place(a, Personne("professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    Place(a, Personne("Administratifs", "Direction", "M.", "B", "b"));
    Place(a, Personne("?", "?", "M.", "C", "c"));
    a.AjouteClasseProfesseur(U("P1"), U("6A"));
    a.LibereProfesseurs();
    QCOMPARE(Decrit(a.racine()), eleves);
    a.LibereProfesseurs();
    QCOMPARE(Decrit(a.racine()), eleves);
}

// The counts checked below, on a null node: NombreUtilisateurs and NombreUsers both give 0.
void TestArbre::nombres()
{
    QCOMPARE(NombreUtilisateurs(nullptr), 0);
    QCOMPARE(NombreUsers(nullptr), 0);

    ArbreUtilisateurs a;
    QCOMPARE(NombreUsers(a.racine()), 0);
    AjouteGroupe(a, U("G1"), {U("6A"), U("6B"), U("6C")});
    AjouteGroupe(a, U("G2"), {U("5A"), U("5B")});
    AjouteGroupe(a, U("G3"), {});
    // The numbers show that NombreUsers(root) counts nodes three levels down, here the member
    // classes 3+2+0=5. NombreUtilisateurs(n) counts n's grandchildren: 5 under the groups branch
    // and 3 (the groups) under the root.
    QCOMPARE(NombreUsers(a.racine()), 5);
    QCOMPARE(NombreUtilisateurs(ChercheNoeud(a.racine(), Branches::Groupes)), 5);
    QCOMPARE(NombreUtilisateurs(a.racine()), 3);

    AjouteClasse(a, U("6A"), {U("E1"), U("E2")});
    AjouteClasse(a, U("6B"), {U("E3")});
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    a.AjouteClasseProfesseur(U("P1"), U("6A")); // a fourth level counts nowhere
    // 5 member classes, plus 3 students two levels under Elèves, plus 1 teacher under Professeurs
    // > Maths. The class under the teacher is a fourth level and is not counted.
    QCOMPARE(NombreUsers(a.racine()), 5 + 3 + 1);
    QCOMPARE(NombreUtilisateurs(ChercheNoeud(a.racine(), Branches::Eleves)), 3);
    QCOMPARE(NombreUtilisateurs(ChercheNoeud(a.racine(), Branches::Professeurs)), 1);
}

// Each row is a name to search and the index of the child that should be found among the root
// children built below: 0 Elèves, 1 empty, 2 Maths, 3 MATHS, with Algebre under Maths. The value
// -1 means no child should be found.
void TestArbre::chercheNoeud_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("rang"); // -1: none
    QTest::addRow("same text") << U("Elèves") << 0;
    QTest::addRow("a to z folded") << U("elèves") << 0;
    QTest::addRow("accented capital not folded") << U("ELÈVES") << -1;
    QTest::addRow("empty name finds the empty text") << QString() << 1;
    // "maths" folds to both Maths and MATHS; the earlier one, index 2, must win.
    QTest::addRow("first of two equal texts") << U("maths") << 2;
    QTest::addRow("grandchild not searched") << U("Algebre") << -1;
    QTest::addRow("trailing blank differs") << U("Elèves ") << -1;
    QTest::addRow("prefix is not enough") << U("Elè") << -1;
}

void TestArbre::chercheNoeud()
{
    QFETCH(QString, nom);
    QFETCH(int, rang);
    ArbreUtilisateurs a;
    Noeud *r = a.racine();
    a.ajoute(r, U("Elèves"), GenreNoeud::BrancheEleves, Images::Eleves, false);
    a.ajoute(r, QString(), GenreNoeud::Secteur, Images::Branche, false);
    Noeud *maths = a.ajoute(r, U("Maths"), GenreNoeud::Secteur, Images::Branche, false);
    a.ajoute(r, U("MATHS"), GenreNoeud::Secteur, Images::Branche, false);
    a.ajoute(maths, U("Algebre"), GenreNoeud::Secteur, Images::Branche, false);
    Noeud *trouve = ChercheNoeud(r, nom);
    QCOMPARE(trouve, rang < 0 ? nullptr : r->enfant(rang));
}

// Edge cases: a null parent, and an empty name when no child has an empty text. Both QString() and
// "" must give null.
void TestArbre::chercheNoeudCasLimites()
{
    ArbreUtilisateurs a;
    QCOMPARE(ChercheNoeud(static_cast<const Noeud *>(nullptr), U("Elèves")), nullptr);
    QCOMPARE(ChercheNoeud(a.racine(), QString()), nullptr);
    a.ajoute(a.racine(), U("Elèves"), GenreNoeud::BrancheEleves, Images::Eleves, false);
    QCOMPARE(ChercheNoeud(a.racine(), QString()), nullptr);
    QCOMPARE(ChercheNoeud(a.racine(), U("")), nullptr);
}

namespace {
// What ChercheNoeud must give: the first child of that text in order, a to z folded.
const Noeud *PremierNomme(const Noeud *parent, const QString &nom)
{
    // Linear reference result. Every name searched here is plain ASCII, so Qt's case-insensitive
    // compare agrees with a to z folding.
    for (int i = 0; i < parent->nombreEnfants(); ++i)
        if (parent->enfant(i)->texte().compare(nom, Qt::CaseInsensitive) == 0)
            return parent->enfant(i);
    return nullptr;
}

// Searches code0 to code(n+2) in lower and upper case. This goes past the highest code added
// (n/2), so absent names are covered, and it includes code(n+1), which is added later. For n=3,
// that is code0 to code5.
QStringList Cherches(int n)
{
    QStringList r;
    for (int i = 0; i < n + 3; ++i)
        r << QStringLiteral("code%1").arg(i) << QStringLiteral("CODE%1").arg(i);
    return r;
}

// Compares ChercheNoeud with the linear scan for every searched name under the given parent.
void VerifieRecherches(const Noeud *parent, int n)
{
    for (const QString &nom : Cherches(n))
        QCOMPARE(ChercheNoeud(parent, nom), PremierNomme(parent, nom));
}
} // namespace

void TestArbre::chercheNoeudParmiBeaucoup_data()
{
    QTest::addColumn<int>("n");
    // Around the count at which children start being looked up by name rather than scanned.
    for (const int n : {3, 63, 64, 65, 200, 1000})
        QTest::addRow("%d enfants", n) << n;
}

void TestArbre::chercheNoeudParmiBeaucoup()
{
    QFETCH(int, n);
    ArbreUtilisateurs a;
    Noeud *p = a.ajoute(a.racine(), QStringLiteral("P"), GenreNoeud::Secteur, Images::Branche, false);
    // Texts met twice in other letter cases, added in front and behind: the first in order wins.
    for (int i = 0; i < n; ++i) {
        // Texts repeat because i runs modulo n/2+1, and the last argument true adds in front.
        // Trace for n=3: code0 goes in front, Code0 goes in front, code1 and code0 go at the end,
        // giving Code0, code0, code1, code0, so "code0" must find Code0.
        a.ajoute(p, QStringLiteral("code%1").arg(i % (n / 2 + 1)), GenreNoeud::Secteur, Images::Branche, i % 3 == 0);
        if (i % 5 == 0)
            a.ajoute(p, QStringLiteral("Code%1").arg(i % (n / 2 + 1)), GenreNoeud::Secteur, Images::Branche, i % 2 == 0);
    }
    VerifieRecherches(p, n);
    // Each change that can move the first of a text: a removal, a new text, the sort.
    a.supprime(p->enfant(p->nombreEnfants() / 2));
    a.supprime(p->enfant(0));
    VerifieRecherches(p, n);
    // Renaming the last child to CODE1 adds a late duplicate, and renaming the first child removes
    // a holder; either way the first match must still be right.
    a.changeTexte(p->enfant(p->nombreEnfants() - 1), QStringLiteral("CODE1"));
    a.changeTexte(p->enfant(0), QStringLiteral("autre"));
    VerifieRecherches(p, n);
    // CODE2 added in front becomes the new first "code2", and code(n+1) is a text not seen before.
    a.ajoute(p, QStringLiteral("CODE2"), GenreNoeud::Secteur, Images::Branche, true);
    a.ajoute(p, QStringLiteral("code%1").arg(n + 1), GenreNoeud::Secteur, Images::Branche, false);
    VerifieRecherches(p, n);
    a.Trie();
    VerifieRecherches(p, n);
    // After sorting, a new code0 in front must take over as the first match.
    a.ajoute(p, QStringLiteral("code0"), GenreNoeud::Secteur, Images::Branche, true);
    VerifieRecherches(p, n);
    QCOMPARE(ChercheNoeud(p, QStringLiteral("absent")), nullptr);
}

void TestArbre::beaucoupDeCodesSousInconnu()
{
    // Many distinct discipline codes under "?" cost a scan of all the codes met each (a fault
    // of 8 s for 40,000): the result must stay the same, newest first.
    const int n = 20000;
    ArbreUtilisateurs a;
    for (int i = 0; i < n; ++i) {
        // Each person gets a distinct secondary text and the ID i. Placing puts each new code node
        // in front, so code i ends at index n-1-i.
        PUtilisateur u = Personne("?", "", "M.", "NOM", "Jean", "");
        u->GroupeSecondaire = QStringLiteral("C%1;Libellé").arg(i);
        u->ID = QString::number(i);
        Place(a, std::move(u));
        // Every tenth code met again in small letters lands under the node already there.
        if (i % 10 == 0) {
            PUtilisateur v = Personne("?", "", "Mme", "AUTRE", "Anne", "");
            // Differs from "C%1;Libellé" only in a to z letters (c, l), so it is filed under the
            // existing code node rather than a new one.
            v->GroupeSecondaire = QStringLiteral("c%1;libellé").arg(i);
            Place(a, std::move(v));
        }
    }
    const Noeud *inconnu = ChercheNoeud(a.racine(), Branches::Inconnu);
    QVERIFY(inconnu);
    // The lower-case duplicates add no nodes, so exactly n code nodes remain.
    QCOMPARE(inconnu->nombreEnfants(), n);
    for (int i = 0; i < n; ++i) {
        const Noeud *code = inconnu->enfant(n - 1 - i);
        QCOMPARE(code->texte(), QStringLiteral("C%1;Libellé").arg(i));
        // Codes that are multiples of ten hold two people. The one placed first, with ID i, is the
        // last child.
        QCOMPARE(code->nombreEnfants(), i % 10 == 0 ? 2 : 1);
        QCOMPARE(code->enfant(code->nombreEnfants() - 1)->utilisateur()->ID, QString::number(i));
    }
}

void TestArbre::beaucoupDeClassesPourUnProfesseur()
{
    // One teacher in many divisions (26 s for 40,000): classes newest first, each once.
    const int n = 20000;
    ArbreUtilisateurs a;
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    QStringList attendues;
    for (int i = 0; i < n; ++i) {
        const QString classe = QStringLiteral("D%1").arg(i);
        // "p1" reaches P1 through folding. The lower-case repeat every seventh turn must add
        // nothing. Trace: D0, d0 (skipped), D1, D2 gives "D2,D1,D0", which is what prepending
        // builds in attendues.
        a.AjouteClasseProfesseur(QStringLiteral("p1"), classe);
        if (i % 7 == 0)
            a.AjouteClasseProfesseur(QStringLiteral("P1"), classe.toLower()); // already there
        attendues.prepend(classe);
    }
    const Noeud *prof = Feuille(a, QStringLiteral("Professeurs"), QStringLiteral("Maths"));
    QVERIFY(prof);
    QCOMPARE(prof->utilisateur()->Classes, attendues.join(QLatin1Char(',')));
    QCOMPARE(Textes(prof), attendues);
}

// Each row gives two texts that must sort avant before apres. The rows cover letter case, accents
// in lower and upper case, digits, and the branch names.
void TestArbre::ordreFrancais_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");
    QTest::addRow("lower case first") << U("a") << U("A");
    QTest::addRow("base letter before case") << U("A") << U("b");
    QTest::addRow("e before é") << U("e") << U("é");
    QTest::addRow("é before f") << U("é") << U("f");
    QTest::addRow("É before f") << U("É") << U("f");
    QTest::addRow("accent before case") << U("E") << U("é");
    QTest::addRow("cote Cote") << U("cote") << U("Cote");
    QTest::addRow("Cote côte") << U("Cote") << U("côte");
    QTest::addRow("Cote coté") << U("Cote") << U("coté");
    QTest::addRow("côte côté") << U("côte") << U("côté");
    QTest::addRow("coté côté") << U("coté") << U("côté");
    QTest::addRow("côté Côté") << U("côté") << U("Côté");
    QTest::addRow("base letters before accents") << U("côté") << U("cotes");
    QTest::addRow("Eleves Elèves") << U("Eleves") << U("Elèves");
    QTest::addRow("elèves Elèves") << U("elèves") << U("Elèves");
    QTest::addRow("Dupont DUPONT") << U("Dupont") << U("DUPONT");
    QTest::addRow("Administratifs Elèves") << U("Administratifs") << U("Elèves");
    QTest::addRow("Elèves Groupes") << U("Elèves") << U("Groupes interclasses");
    QTest::addRow("Groupes Professeurs") << U("Groupes interclasses") << U("Professeurs");
    QTest::addRow("digits before letters") << U("6A") << U("Administratifs");
    QTest::addRow("digit order") << U("3A") << U("4A");
    QTest::addRow("letter after digit") << U("6A") << U("6B");
    QTest::addRow("6e before 6E") << U("6e1") << U("6E1");
}

void TestArbre::ordreFrancais()
{
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    // Both insertion orders are tried, so a pass cannot come from the order of insertion being
    // kept.
    for (bool inverse : {false, true}) {
        ArbreUtilisateurs a;
        a.ajoute(a.racine(), inverse ? apres : avant, GenreNoeud::Secteur, Images::Branche, false);
        a.ajoute(a.racine(), inverse ? avant : apres, GenreNoeud::Secteur, Images::Branche, false);
        a.Trie();
        QCOMPARE(Textes(a.racine()), (QStringList{avant, apres}));
    }
}

// Builds every level out of order, then checks that a single Trie sorts the branches, disciplines,
// people, each person's classes, the students, the groups and the member classes.
void TestArbre::trieChaqueNiveau()
{
    ArbreUtilisateurs a;
    Place(a, Personne("Professeurs", "Maths", "M.", "DUPONT", "Jean", "P1"));
    Place(a, Personne("Professeurs", "Anglais", "Mme", "ADAM", "Eve"));
    Place(a, Personne("Professeurs", "Maths", "Mme", "BERT", "Zoé"));
    Place(a, Personne("Administratifs", "Direction", "M.", "COLIN", "Luc"));
    AjouteClasse(a, U("6B"), {U("E2"), U("E1")});
    AjouteClasse(a, U("6A"), {});
    AjouteGroupe(a, U("G2"), {U("6B"), U("6A")});
    AjouteGroupe(a, U("G1"), {});
    for (const char *c : {"4C", "3A", "5B"})
        a.AjouteClasseProfesseur(U("P1"), U(c));
    a.Trie();

    const Noeud *r = a.racine();
    QCOMPARE(r->texte(), Branches::Etablissement);
    QCOMPARE(Textes(r), (QStringList{U("Administratifs"), U("Elèves"), U("Groupes interclasses"), U("Professeurs")}));
    const Noeud *profs = ChercheNoeud(r, Branches::Professeurs);
    QCOMPARE(Textes(profs), (QStringList{U("Anglais"), U("Maths")}));
    const Noeud *maths = ChercheNoeud(profs, U("Maths"));
    // A person's node text starts with the title, so "M. DUPONT Jean" sorts before "Mme BERT Zoé".
    QCOMPARE(Textes(maths), (QStringList{U("M. DUPONT Jean"), U("Mme BERT Zoé")}));
    QCOMPARE(Textes(maths->enfant(0)), (QStringList{U("3A"), U("4C"), U("5B")}));
    // The record's own list keeps the order the classes came in.
    QCOMPARE(maths->enfant(0)->utilisateur()->Classes, U("5B,3A,4C"));
    const Noeud *eleves = ChercheNoeud(r, Branches::Eleves);
    QCOMPARE(Textes(eleves), (QStringList{U("6A"), U("6B")}));
    QCOMPARE(Textes(ChercheNoeud(eleves, U("6B"))), (QStringList{U(" ELEVE E1"), U(" ELEVE E2")}));
    const Noeud *groupes = ChercheNoeud(r, Branches::Groupes);
    QCOMPARE(Textes(groupes), (QStringList{U("G1"), U("G2")}));
    QCOMPARE(Textes(ChercheNoeud(groupes, U("G2"))), (QStringList{U("6A"), U("6B")}));
}

// A list already in order keeps its nodes where they are (equal texts too) and its lists below
// are still sorted; a list out of order only from its last name is sorted.
void TestArbre::trieListeDejaEnOrdre()
{
    ArbreUtilisateurs a;
    Noeud *branche = a.ajoute(a.racine(), U("B"), GenreNoeud::Secteur, Images::Branche, false);
    Noeud *b = a.ajoute(branche, U("6B"), GenreNoeud::Classe, Images::Classe, false);
    Noeud *c1 = a.ajoute(branche, U("6C"), GenreNoeud::Classe, Images::Classe, false);
    Noeud *c2 = a.ajoute(branche, U("6C"), GenreNoeud::Classe, Images::Classe, false);
    // Added in front, so the list reads 6A, 6B, 6C, 6C and is already in order. c1 and c2 have
    // equal texts and must keep their places.
    Noeud *premier = a.ajoute(branche, U("6A"), GenreNoeud::Classe, Images::Classe, true);
    // The children of c1 and c2 are out of order and must still be sorted even though their parent
    // list was left alone.
    for (const char *t : {"ZOLA", "ADAM", "MARTIN"})
        a.ajoute(c2, U(t), GenreNoeud::Personne, Images::Eleve, false);
    for (const char *t : {"ADAM", "BERT", "ABEL"})
        a.ajoute(c1, U(t), GenreNoeud::Personne, Images::Eleve, false);
    a.Trie();
    const QList<const Noeud *> attendus{premier, b, c1, c2};
    for (int i = 0; i < attendus.size(); ++i)
        QCOMPARE(branche->enfant(i), attendus[i]);
    QCOMPARE(Textes(c1), (QStringList{U("ABEL"), U("ADAM"), U("BERT")}));
    QCOMPARE(Textes(c2), (QStringList{U("ADAM"), U("MARTIN"), U("ZOLA")}));
}

// A list long enough to be sorted by collation keys comes out as a short one, compared name by
// name, would: the same French order, equal names in the order they were added.
void TestArbre::trieLongueListeCommeCourte()
{
    const QStringList mots{U("cote"),  U("Cote"),   U("côte"), U("coté"), U("Côté"), U("e"), U("é"),  U("E"),
                           U("Œuvre"), U("oeuvre"), U("A"),    U("a"),    U("10"),   U("9"), U("-x"), U("x")};
    ArbreUtilisateurs a;
    Noeud *branche = a.ajoute(a.racine(), U("B"), GenreNoeud::Secteur, Images::Branche, false);
    QStringList textes;
    for (int i = 0; i < 6000; ++i) {
        // 7 and 16 share no factor, so (i*7)%16 cycles through all 16 words. Every fifth text has
        // no suffix and the others end in 0, 1 or 2, which gives many equal texts whose order
        // tests stability.
        const QString t = mots[(i * 7) % mots.size()] + (i % 5 == 0 ? QString() : QString::number(i % 3));
        a.ajoute(branche, t, GenreNoeud::Classe, Images::Classe, false);
        textes << t;
    }
    QList<const Noeud *> avant;
    for (int i = 0; i < branche->nombreEnfants(); ++i)
        avant << branche->enfant(i);
    a.Trie();
    // Reference order: a stable sort with the same case-sensitive French collator, applied to the
    // nodes in their order before Trie.
    const Collateur collateur = CollateurFrancais(Qt::CaseSensitive);
    std::stable_sort(avant.begin(), avant.end(),
                     [&](const Noeud *x, const Noeud *y) { return collateur.compare(x->texte(), y->texte()) < 0; });
    for (int i = 0; i < branche->nombreEnfants(); ++i)
        QCOMPARE(branche->enfant(i), avant[i]);
}

// The classes under the people are sorted by their place among all such texts, found once:
// each list must come out as comparing its texts would give, texts the collator finds equal
// (an accent written in one or two characters, a blank it ignores) kept in the order they came.
void TestArbre::trieClassesDesPersonnes()
{
    // 15 words; (d*31 + p*7 + c*11) % 15 spreads them so that each person's classes differ. Person
    // p gets p*3 classes, so P0 has none and P19 has 57.
    const QStringList mots{U("6e1"), U("6E1"), U("côte"), U("co\u0302te"), U("Côte"), U("e"), U("\u00e9"),
                           U("e\u0301"), U("10A"), U("9A"), U("-x"), U("x"), U("x\u00ad"), U("TSTI2D"), U("A")};
    ArbreUtilisateurs a;
    Noeud *branche = a.ajoute(a.racine(), Branches::Professeurs, GenreNoeud::Secteur, Images::Branche, false);
    // Keyed by node pointer, so the expected lists are still found after Trie moves the people.
    QHash<const Noeud *, QList<const Noeud *>> attendus;
    for (int d = 0; d < 3; ++d) {
        Noeud *discipline = a.ajoute(branche, QStringLiteral("D%1").arg(d), GenreNoeud::Secteur, Images::Branche, false);
        for (int p = 0; p < 20; ++p) {
            Noeud *personne = a.ajoute(discipline, QStringLiteral("P%1").arg(p), GenreNoeud::Personne, Images::Professeurs, false);
            QList<const Noeud *> classes;
            for (int c = 0; c < p * 3; ++c)
                classes << a.ajoute(personne, mots[(d * 31 + p * 7 + c * 11) % mots.size()], GenreNoeud::ClasseEnseignee,
                                    Images::ClasseProfesseur, false);
            attendus.insert(personne, classes);
        }
    }
    a.Trie();
    const Collateur collateur = CollateurFrancais(Qt::CaseSensitive);
    for (int d = 0; d < branche->nombreEnfants(); ++d)
        for (int p = 0; p < branche->enfant(d)->nombreEnfants(); ++p) {
            const Noeud *personne = branche->enfant(d)->enfant(p);
            // Sorting the recorded insertion order stably gives exactly the order Trie must
            // produce for this person's classes.
            QList<const Noeud *> attendu = attendus.value(personne);
            std::stable_sort(attendu.begin(), attendu.end(), [&](const Noeud *x, const Noeud *y) {
                return collateur.compare(x->texte(), y->texte()) < 0;
            });
            QCOMPARE(personne->nombreEnfants(), attendu.size());
            for (int c = 0; c < personne->nombreEnfants(); ++c)
                QCOMPARE(personne->enfant(c), attendu[c]);
        }
}

void TestArbre::trieStableEtDeterministe()
{
    // Many equal texts between a few others: the records keep their order, told apart by identity.
    const auto construit = [](ArbreUtilisateurs &a, bool inverse) {
        // 40 records: i%3==0 gives MARTIN (14 of them) and the others DUPONT (26). ZOLA follows
        // i=10 and ADAM follows i=30, for 42 records in all.
        std::vector<PUtilisateur> liste;
        for (int i = 0; i < 40; ++i) {
            const QByteArray id = QByteArray::number(i);
            const char *nom = i % 3 == 0 ? "MARTIN" : "DUPONT";
            liste.push_back(Personne("Professeurs", "Maths", "M.", nom, "Jean", id.constData()));
            if (i == 10)
                liste.push_back(Personne("Professeurs", "Maths", "M.", "ZOLA", "Emile", "Z"));
            if (i == 30)
                liste.push_back(Personne("Professeurs", "Maths", "M.", "ADAM", "Paul", "A"));
        }
        if (inverse)
            std::reverse(liste.begin(), liste.end());
        for (auto &u : liste)
            Place(a, std::move(u));
    };
    // Returns the records under Maths in their current node order, found from the first person's
    // parent.
    const auto records = [](const ArbreUtilisateurs &arbre) {
        QList<const TUtilisateur *> r;
        const Noeud *maths = Feuille(arbre, Branches::Professeurs, U("Maths"))->parent();
        for (int i = 0; i < maths->nombreEnfants(); ++i)
            r << maths->enfant(i)->utilisateur();
        return r;
    };
    const auto ids = [](const QList<const TUtilisateur *> &liste) {
        QStringList r;
        for (const TUtilisateur *u : liste)
            r << u->ID;
        return r;
    };

    ArbreUtilisateurs a;
    construit(a, false);
    const QList<const TUtilisateur *> avant = records(a);
    QList<const TUtilisateur *> attendu;
    // Expected order: the order before the sort, grouped by name in alphabetical order, which is a
    // stable sort by name.
    for (const char *nom : {"ADAM", "DUPONT", "MARTIN", "ZOLA"})
        for (const TUtilisateur *u : avant)
            if (u->Nom == U(nom))
                attendu << u;
    a.Trie();
    QCOMPARE(records(a), attendu);
    // Sorting an already sorted list must not move any record.
    a.Trie();
    QCOMPARE(records(a), attendu);

    // Another insertion order gives the same order of distinct texts.
    ArbreUtilisateurs b;
    construit(b, true);
    b.Trie();
    QStringList noms;
    // Collapses runs of the same name to check the order of the distinct names.
    for (const TUtilisateur *u : records(b))
        if (noms.isEmpty() || noms.last() != u->Nom)
            noms << u->Nom;
    QCOMPARE(noms, (QStringList{U("ADAM"), U("DUPONT"), U("MARTIN"), U("ZOLA")}));
    // ADAM comes first, so the 26 DUPONT records take positions 1 to 26; their IDs run from 1 to
    // 38, and those two must be at the ends.
    QStringList dupont = ids(records(b)).mid(1, 26);
    QCOMPARE(dupont.first(), U("1"));
    QCOMPARE(dupont.last(), U("38"));
}

// Provides main without a GUI application; the moc include is needed because the class with
// Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestArbre)
#include "tst_arbre.moc"
