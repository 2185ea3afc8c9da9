/*
 * Tests how PlacementPersonnels hangs each user record into an ArbreUtilisateurs tree. The record
 * goes under a branch chosen by the person's kind, then under a sector named by the secondary
 * group, as a leaf whose text and image come from title, surname and first name. Personne builds
 * the records, and Decrit flattens the whole tree into one string, so each case checks the full
 * shape with a single comparison. The cases cover the leaf text and image for each title, the
 * branch and counters for each kind, case-insensitive reuse of a sector, newest-first insertion
 * and the callback run for each record added.
 */
#include "import/placement_personnels.h"

#include <QTest>

using namespace tirolan;

namespace {

// Reads test literals as UTF-8, so accented names are built correctly.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Builds a fresh record of the given kind. The primary group is the text of the branch that
// BrancheDe picks for that kind, so group and branch always agree. The ID defaults to empty, which
// Decrit shows as a bare '|'.
PUtilisateur Personne(GenrePersonne genre, const char *secondaire, const char *titre, const char *nom,
                      const char *prenom, const char *id = "")
{
    PUtilisateur u = NouvelUtilisateur();
    u->Genre = genre;
    u->GroupePrimaire = TexteBranche(BrancheDe(genre));
    u->GroupeSecondaire = U(secondaire);
    u->Titre = U(titre);
    u->Nom = U(nom);
    u->Prenom = U(prenom);
    u->ID = U(id);
    return u;
}

// The whole tree as one line: text, image, and for a record its ID.
QString Decrit(const Noeud *n)
{
    QString r = n->texte() + QLatin1Char('[') + QString::number(n->image());
    // Only nodes carrying a record add '|ID'. So 'M. DUPONT Jean[2|42]' marks a person, while
    // 'Maths[1]' marks a sector.
    if (const TUtilisateur *u = n->utilisateur())
        r += QLatin1Char('|') + u->ID;
    r += QLatin1Char(']');
    // Children go in braces, comma separated, in their order in the tree, so the string checks
    // order as well as content.
    if (n->nombreEnfants()) {
        r += QLatin1Char('{');
        for (int i = 0; i < n->nombreEnfants(); ++i)
            r += (i ? QStringLiteral(",") : QString()) + Decrit(n->enfant(i));
        r += QLatin1Char('}');
    }
    return r;
}

// The counters come in a fixed order (teachers, administrative staff, disciplines, sectors), so
// one QList comparison covers all four.
QList<int> Compteurs(const PlacementPersonnels &p)
{
    const auto &c = p.comptes();
    return {c.NbProfesseurs, c.NbAdministratifs, c.NbDisciplines, c.NbSecteurs};
}

} // namespace

class TestPlacementPersonnels : public QObject {
    Q_OBJECT

private slots:
    void placeLeRecordSousSaBrancheEtSonSecteur();
    void imageEtTexteDeLaFeuille_data();
    void imageEtTexteDeLaFeuille();
    void brancheEtCompteursParGenre_data();
    void brancheEtCompteursParGenre();
    void secteurExistantAutreCasse();
    void insertionEnPremierEtCompteurs();
    void parFicheUneFoisParRecord();
};

void TestPlacementPersonnels::placeLeRecordSousSaBrancheEtSonSecteur()
{
    // One teacher gives root 'Etablissement' (image 0), branch 'Professeurs' (image 6), sector
    // 'Maths' (image 1) and a leaf (image 2) carrying ID 42.
    ArbreUtilisateurs a;
    PlacementPersonnels p(a);
    PUtilisateur u = Personne(GenrePersonne::Professeur, "Maths", "M.", "DUPONT", "Jean", "42");
    // The raw pointer is taken before the move, so the leaf can be checked to hold this very
    // record once the placement owns it.
    TUtilisateur *brut = u.get();
    p.AjouteUser(std::move(u));

    QCOMPARE(Decrit(a.racine()), U("Etablissement[0]{Professeurs[6]{Maths[1]{M. DUPONT Jean[2|42]}}}"));
    const Noeud *branche = a.branche(GenreNoeud::BrancheProfesseurs);
    QVERIFY(branche);
    QCOMPARE(branche->enfant(0)->genre(), GenreNoeud::Secteur);
    const Noeud *feuille = branche->enfant(0)->enfant(0);
    QCOMPARE(feuille->genre(), GenreNoeud::Personne);
    QCOMPARE(feuille->utilisateur(), brut);
    // PersonnesDe on the branch must find exactly that leaf, one level below it, through the
    // sector.
    QCOMPARE(PersonnesDe(branche), std::vector<const Noeud *>{feuille});
}

// The leaf text is title, surname and first name joined by single blanks, even when a part is
// empty. The image is 2 for 'M.' in either case and 3 otherwise, including 'M' without its dot and
// the empty title.
void TestPlacementPersonnels::imageEtTexteDeLaFeuille_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("image");
    QTest::addRow("M.") << U("M.") << U("Jean") << U("M. DUPONT Jean") << 2;
    QTest::addRow("m. is the same title") << U("m.") << U("Jean") << U("m. DUPONT Jean") << 2;
    QTest::addRow("Mme") << U("Mme") << U("Anne") << U("Mme DUPONT Anne") << 3;
    QTest::addRow("empty title keeps its blank") << QString() << U("Anne") << U(" DUPONT Anne") << 3;
    QTest::addRow("M without dot") << U("M") << U("Jean") << U("M DUPONT Jean") << 3;
    QTest::addRow("empty first name keeps its blank") << U("M.") << QString() << U("M. DUPONT ") << 2;
}

void TestPlacementPersonnels::imageEtTexteDeLaFeuille()
{
    QFETCH(QString, titre);
    QFETCH(QString, prenom);
    QFETCH(QString, texte);
    QFETCH(int, image);
    ArbreUtilisateurs a;
    // Title and first name start empty and are then overwritten from the row, so a null QString in
    // the row tests the empty case.
    PUtilisateur u = Personne(GenrePersonne::Administratif, "Direction", "", "DUPONT", "");
    u->Titre = titre;
    u->Prenom = prenom;
    PlacementPersonnels(a).AjouteUser(std::move(u));
    // The leaf is two levels under the administrative branch: first the sector 'Direction', then
    // the person.
    const Noeud *f = a.branche(GenreNoeud::BrancheAdministratifs)->enfant(0)->enfant(0);
    QCOMPARE(f->texte(), texte);
    QCOMPARE(f->image(), image);
}

// Two people of one kind share the sector '?'. Teachers are expected to count 2 with one
// discipline, and administrative staff 2 with one sector. The unknown kind hangs under a branch
// '?' with image 1 and moves no counter.
void TestPlacementPersonnels::brancheEtCompteursParGenre_data()
{
    QTest::addColumn<GenrePersonne>("genre");
    QTest::addColumn<QString>("branche");
    QTest::addColumn<int>("image");
    QTest::addColumn<QList<int>>("compteurs"); // NbProfesseurs, NbAdministratifs, NbDisciplines, NbSecteurs
    QTest::addRow("teacher") << GenrePersonne::Professeur << U("Professeurs") << 6 << QList<int>{2, 0, 1, 0};
    QTest::addRow("administrative") << GenrePersonne::Administratif << U("Administratifs") << 7
                                    << QList<int>{0, 2, 0, 1};
    QTest::addRow("unknown function moves no counter") << GenrePersonne::Inconnu << U("?") << 1
                                                       << QList<int>{0, 0, 0, 0};
}

void TestPlacementPersonnels::brancheEtCompteursParGenre()
{
    QFETCH(GenrePersonne, genre);
    QFETCH(QString, branche);
    QFETCH(int, image);
    QFETCH(QList<int>, compteurs);
    ArbreUtilisateurs a;
    PlacementPersonnels p(a);
    // The same person is added twice: both become leaves, while the sector is created only once.
    for (int i = 0; i < 2; ++i)
        p.AjouteUser(Personne(genre, "?", "M.", "DUPONT", "Jean"));
    QCOMPARE(a.racine()->nombreEnfants(), 1);
    const Noeud *b = a.racine()->enfant(0);
    QCOMPARE(b->texte(), branche);
    QCOMPARE(b->genre(), BrancheDe(genre));
    QCOMPARE(b->image(), image);
    QCOMPARE(b->nombreEnfants(), 1);
    // The sector's image is expected to be Images::Branche whatever the kind.
    QCOMPARE(b->enfant(0)->image(), int(Images::Branche));
    QCOMPARE(b->enfant(0)->nombreEnfants(), 2);
    QCOMPARE(Compteurs(p), compteurs);
}

void TestPlacementPersonnels::secteurExistantAutreCasse()
{
    ArbreUtilisateurs a;
    PlacementPersonnels p(a);
    p.AjouteUser(Personne(GenrePersonne::Professeur, "Maths", "M.", "DUPONT", "Jean"));
    p.AjouteUser(Personne(GenrePersonne::Professeur, "MATHS", "Mme", "DURAND", "Anne"));
    // The second sector name differs only in case, so it reuses the first sector and keeps its
    // first spelling 'Maths'. The newer leaf comes first, and the discipline counter stays at 1.
    QCOMPARE(Decrit(a.racine()), U("Etablissement[0]{Professeurs[6]{Maths[1]{Mme DURAND Anne[3|],M. DUPONT Jean[2|]}}}"));
    QCOMPARE(Compteurs(p), (QList<int>{2, 0, 1, 0}));
}

void TestPlacementPersonnels::insertionEnPremierEtCompteurs()
{
    ArbreUtilisateurs a;
    PlacementPersonnels p(a);
    p.AjouteUser(Personne(GenrePersonne::Professeur, "Maths", "M.", "A", "a"));
    p.AjouteUser(Personne(GenrePersonne::Administratif, "Direction", "M.", "B", "b"));
    p.AjouteUser(Personne(GenrePersonne::Professeur, "Anglais", "M.", "C", "c"));
    p.AjouteUser(Personne(GenrePersonne::Professeur, "Maths", "M.", "D", "d"));
    p.AjouteUser(Personne(GenrePersonne::Inconnu, "?", "M.", "E", "e"));
    p.AjouteUser(Personne(GenrePersonne::Administratif, "Direction", "M.", "F", "f"));
    p.AjouteUser(Personne(GenrePersonne::Professeur, "ProfsAutres", "M.", "G", "g"));

    // The expected order shows each new branch, sector and leaf placed as first child. The unknown
    // branch, added fifth, comes before the other two branches; in Professeurs, ProfsAutres
    // precedes Anglais and Maths; in Maths, D precedes A.
    QCOMPARE(Decrit(a.racine()),
             U("Etablissement[0]{?[1]{?[1]{M. E e[2|]}},"
               "Administratifs[7]{Direction[1]{M. F f[2|],M. B b[2|]}},"
               "Professeurs[6]{ProfsAutres[1]{M. G g[2|]},Anglais[1]{M. C c[2|]},"
               "Maths[1]{M. D d[2|],M. A a[2|]}}}"));
    // Four teachers over three disciplines, and two administrative staff in one sector.
    QCOMPARE(Compteurs(p), (QList<int>{4, 2, 3, 1}));
    // The visit of a kind finds its people without knowing where they hang.
    QCOMPARE(Personnes(a.racine(), {GenrePersonne::Administratif}).size(), size_t(2));
    // With two kinds asked for, the expected first result is E, whose branch stands first in the
    // tree.
    QCOMPARE(Personnes(a.racine(), {GenrePersonne::Inconnu, GenrePersonne::Professeur}).front()->texte(),
             U("M. E e"));
}

void TestPlacementPersonnels::parFicheUneFoisParRecord()
{
    ArbreUtilisateurs a;
    int appels = 0;
    // The optional second constructor argument is a callback. Three additions of an identical
    // record must call it three times, so duplicates are not merged away.
    PlacementPersonnels p(a, [&appels] { ++appels; });
    for (int i = 0; i < 3; ++i)
        p.AjouteUser(Personne(GenrePersonne::Professeur, "Maths", "M.", "A", "a"));
    QCOMPARE(appels, 3);
}

QTEST_GUILESS_MAIN(TestPlacementPersonnels)
#include "tst_placement_personnels.moc"
