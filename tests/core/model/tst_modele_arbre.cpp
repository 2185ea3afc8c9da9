/*
 * Checks that ModeleArbre shows an ArbreUtilisateurs tree as a one-column Qt item model that
 * changes only through full resets. Each test changes the tree inside
 * ArbreUtilisateurs::Modification scopes. Opening the outermost scope emits modelAboutToBeReset
 * and hides every row, closing it emits modelReset, and nested scopes emit nothing. A
 * QAbstractItemModelTester watches every model, so any mismatch between index, parent and rowCount
 * fails the test. The other tests pin the display and image roles and the round trip between Noeud
 * pointers and indexes through indexDe and noeud.
 */
#include "import/placement_personnels.h"
#include "model/modele_arbre.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tirolan;

namespace {

// Turns the UTF-8 literals, some with accents or typographic apostrophes, into QString.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Builds a staff record whose Genre follows the primary group: Professeurs gives Professeur,
// Administratifs gives Administratif, and anything else, such as "?", gives Inconnu. The first
// name is always Jean, so DUPONT is later found under the caption "M. DUPONT Jean".
PUtilisateur Personne(const char *primaire, const char *secondaire, const char *titre, const char *nom, const char *id)
{
    PUtilisateur u = NouvelUtilisateur();
    u->GroupePrimaire = U(primaire);
    u->Genre = u->GroupePrimaire == Branches::Professeurs ? GenrePersonne::Professeur
        : u->GroupePrimaire == Branches::Administratifs   ? GenrePersonne::Administratif
                                                          : GenrePersonne::Inconnu;
    u->GroupeSecondaire = U(secondaire);
    u->Titre = U(titre);
    u->Nom = U(nom);
    u->Prenom = U("Jean");
    u->ID = U(id);
    return u;
}

// Every node of the subtree, parents before children.
void Parcourt(const Noeud *n, QList<const Noeud *> &r)
{
    r << n;
    for (int i = 0; i < n->nombreEnfants(); ++i)
        Parcourt(n->enfant(i), r);
}

} // namespace

class TestModeleArbre : public QObject {
    Q_OBJECT

private slots:
    void uneRemiseAZeroParModification();
    void modificationsImbriquees();
    void rolesEtAllerRetour();
    void racine();
};

void TestModeleArbre::uneRemiseAZeroParModification()
{
    ArbreUtilisateurs arbre;
    ModeleArbre modele(arbre);
    // FailureReportingMode::QtTest turns each consistency error the tester finds into a failure of
    // the current test, both on construction and after every model signal.
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy avant(&modele, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy apres(&modele, &QAbstractItemModel::modelReset);
    // Changes must surface only as resets, so rowsInserted is checked to stay at zero below.
    QSignalSpy insertions(&modele, &QAbstractItemModel::rowsInserted);

    {
        // Opening the scope sends modelAboutToBeReset at once, so the spies read 1 and 0 before
        // any change is made.
        ArbreUtilisateurs::Modification m(arbre);
        QVERIFY(arbre.enModification());
        PlacementPersonnels(arbre).AjouteUser(Personne("Professeurs", "Maths", "M.", "DUPONT", "P1"));
        PlacementPersonnels(arbre).AjouteUser(Personne("Professeurs", "Anglais", "Mme", "DURAND", "P2"));
        PlacementPersonnels(arbre).AjouteUser(Personne("Administratifs", "Direction", "M.", "MARTIN", "P3"));
        arbre.AjouteClasseProfesseur(U("P1"), U("6A"));
        QCOMPARE(avant.count(), 1);
        QCOMPARE(apres.count(), 0);
        // Frozen: nothing is shown while the tree changes.
        QCOMPARE(modele.rowCount(), 0);
        QVERIFY(!modele.index(0, 0).isValid());
    }
    // Leaving the scope ends the modification and sends a single modelReset for all four changes.
    QVERIFY(!arbre.enModification());
    QCOMPARE(avant.count(), 1);
    QCOMPARE(apres.count(), 1);
    QCOMPARE(insertions.count(), 0);
    QCOMPARE(modele.rowCount(), 1);
    const QModelIndex racine = modele.index(0, 0);
    // The root now holds two branches, with Administratifs first in this unsorted tree.
    QCOMPARE(modele.rowCount(racine), 2);
    QCOMPARE(modele.index(0, 0, racine).data().toString(), U("Administratifs"));

    {
        ArbreUtilisateurs::Modification m(arbre);
        // Sorting in its own scope gives a second reset; afterwards Professeurs is the second
        // branch, holding its two sectors Maths and Anglais.
        arbre.Trie();
    }
    QCOMPARE(apres.count(), 2);
    QCOMPARE(modele.index(1, 0, modele.index(0, 0)).data().toString(), U("Professeurs"));
    QCOMPARE(modele.rowCount(modele.index(1, 0, modele.index(0, 0))), 2);

    {
        ArbreUtilisateurs::Modification m(arbre);
        // After this third reset the root is checked to show no branch at all.
        arbre.LibereProfesseurs();
    }
    QCOMPARE(apres.count(), 3);
    QCOMPARE(modele.rowCount(modele.index(0, 0)), 0);
}

void TestModeleArbre::modificationsImbriquees()
{
    ArbreUtilisateurs arbre;
    ModeleArbre modele(arbre);
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy avant(&modele, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy apres(&modele, &QAbstractItemModel::modelReset);
    {
        // Only the outer scope sends signals: the inner scopes end without a reset, and the model
        // stays empty until the outer scope ends.
        ArbreUtilisateurs::Modification externe(arbre);
        arbre.brancheOuNouvelle(GenreNoeud::BrancheEleves);
        {
            ArbreUtilisateurs::Modification interne(arbre);
            PlacementPersonnels(arbre).AjouteUser(Personne("?", "?", "", "X", "P9"));
        }
        QCOMPARE(apres.count(), 0);
        QVERIFY(arbre.enModification());
        QCOMPARE(modele.rowCount(), 0);
        {
            ArbreUtilisateurs::Modification interne(arbre);
            // Removing the Eleves branch made at the start leaves the root with one branch, the
            // one of the unknown person, captioned "?".
            arbre.LibereEleves();
        }
        QCOMPARE(apres.count(), 0);
    }
    // One pair of signals covers the whole nested block.
    QCOMPARE(avant.count(), 1);
    QCOMPARE(apres.count(), 1);
    const QModelIndex racine = modele.index(0, 0);
    QCOMPARE(modele.rowCount(racine), 1);
    QCOMPARE(modele.index(0, 0, racine).data().toString(), U("?"));
}

void TestModeleArbre::rolesEtAllerRetour()
{
    ArbreUtilisateurs arbre;
    ModeleArbre modele(arbre);
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::QtTest);
    {
        ArbreUtilisateurs::Modification m(arbre);
        PlacementPersonnels(arbre).AjouteUser(Personne("Professeurs", "Maths", "M.", "DUPONT", "P1"));
        PlacementPersonnels(arbre).AjouteUser(Personne("Administratifs", "Direction", "Mme", "MARTIN", "P3"));
        PlacementPersonnels(arbre).AjouteUser(Personne("?", "?", "", "X", "P9"));
        arbre.AjouteClasseProfesseur(U("P1"), U("6A"));
        Noeud *eleves = arbre.brancheOuNouvelle(GenreNoeud::BrancheEleves);
        // Classes and students are placed by hand with ajoute: one call passes a GenreNoeud, the
        // other moves in a PUtilisateur record.
        Noeud *classe = arbre.ajoute(eleves, U("6A"), GenreNoeud::Classe, Images::Classe, false);
        PUtilisateur e = NouvelUtilisateur();
        e->Titre = U("M.");
        arbre.ajoute(classe, U("M. DUPONT Luc"), Images::EleveHomme, false, std::move(e));
        arbre.Trie();
    }

    const Noeud *racine = arbre.racine();
    const Noeud *profs = ChercheNoeud(racine, Branches::Professeurs);
    const Noeud *dupont = ChercheNoeud(ChercheNoeud(profs, U("Maths")), U("M. DUPONT Jean"));
    const Noeud *martin = ChercheNoeud(ChercheNoeud(ChercheNoeud(racine, Branches::Administratifs), U("Direction")),
                                       U("Mme MARTIN Jean"));
    const Noeud *eleve = ChercheNoeud(ChercheNoeud(racine, Branches::Eleves), U("6A"))->enfant(0);
    // Expected ImageRole value for each kind of node: the root, each branch, a teacher, a staff
    // member, the class under a teacher and a student. The integers are compared as they stand.
    const QList<QPair<const Noeud *, int>> images{{racine, 0},
                                                  {profs, 6},
                                                  {ChercheNoeud(racine, Branches::Administratifs), 7},
                                                  {ChercheNoeud(racine, Branches::Inconnu), 1},
                                                  {ChercheNoeud(racine, Branches::Eleves), 8},
                                                  {dupont, 2},
                                                  {martin, 3},
                                                  {dupont->enfant(0), 5},
                                                  {eleve, 11}};
    for (const auto &[n, image] : images) {
        QVERIFY(n);
        const QModelIndex i = modele.indexDe(n);
        QCOMPARE(i.data(ModeleArbre::ImageRole).toInt(), image);
        QCOMPARE(i.data(Qt::DisplayRole).toString(), n->texte());
    }

    // Round trip over all 14 nodes in preorder: indexDe and noeud are inverses, the model's parent
    // matches Noeud::parent, the row equals the node's rang, and rowCount equals its number of
    // children.
    QList<const Noeud *> tous;
    Parcourt(racine, tous);
    QCOMPARE(tous.size(), 14);
    for (const Noeud *n : tous) {
        const QModelIndex i = modele.indexDe(n);
        QVERIFY(i.isValid());
        QCOMPARE(modele.noeud(i), n);
        QCOMPARE(modele.noeud(modele.parent(i)), n->parent());
        if (n->parent()) {
            QCOMPARE(i.row(), n->rang());
            QCOMPARE(modele.index(i.row(), 0, modele.indexDe(n->parent())), i);
        }
        QCOMPARE(modele.rowCount(i), n->nombreEnfants());
    }
    // The invisible root index maps to no node, and no node maps to an invalid index.
    QCOMPARE(modele.noeud(QModelIndex()), nullptr);
    QVERIFY(!modele.indexDe(nullptr).isValid());
}

void TestModeleArbre::racine()
{
    // Even an empty tree shows one top-level row, the root captioned Etablissement, in a single
    // column; row 1 or column 1 at top level gives an invalid index.
    ArbreUtilisateurs arbre;
    ModeleArbre modele(arbre);
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(modele.rowCount(), 1);
    QCOMPARE(modele.columnCount(), 1);
    const QModelIndex r = modele.index(0, 0);
    QVERIFY(r.isValid());
    QCOMPARE(modele.noeud(r), arbre.racine());
    QCOMPARE(r.data().toString(), U("Etablissement"));
    QVERIFY(!modele.parent(r).isValid());
    QVERIFY(!modele.index(1, 0).isValid());
    QVERIFY(!modele.index(0, 1).isValid());
    QCOMPARE(modele.indexDe(arbre.racine()), r);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, which is enough for a model that
// needs no widgets.
QTEST_GUILESS_MAIN(TestModeleArbre)
#include "tst_modele_arbre.moc"
