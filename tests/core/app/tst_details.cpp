/*
 * Checks TexteDetails, which turns a tree node into the text of its details box. initTestCase
 * builds one ArbreUtilisateurs holding a student, a group, a teacher, an unknown person and an
 * administrative person, each under its branch and level nodes, and records the nodes by name in
 * noeuds. details_data pairs each name with the exact text expected, and with an empty string for
 * nodes that carry no person or group record. The texts fix which fields each kind shows, in what
 * order, labels and spacing included.
 */
#include "model/arbre.h"
#include "app/details.h"

#include <QTest>

using namespace tirolan;

// The details box of each kind of node, built on a small tree shaped like the loads leave it.
class TstDetails : public QObject {
    Q_OBJECT

private:
    // Fills every field the same way, so the expected texts differ only by kind. ID is "ID-" plus
    // the secondary group, so each row's identifier line shows which node it came from. Only
    // students get NomUsage, EleveId and Elenoet. GroupePrimaire is the text of the kind's branch,
    // which appears as Elèves, Professeurs, Administratifs or ? in the expected texts.
    static PUtilisateur Personne(GenrePersonne genre, const QString &secondaire)
    {
        PUtilisateur u = NouvelUtilisateur();
        u->Genre = genre;
        u->GroupePrimaire = TexteBranche(BrancheDe(genre));
        u->GroupeSecondaire = secondaire;
        u->ID = QStringLiteral("ID-") + secondaire;
        u->Nom = QStringLiteral("DUPONT");
        u->Prenom = QStringLiteral("Zoé");
        u->Prenom2 = QStringLiteral("Anne");
        // With Prenom3 empty, the student text still prints "Prénom 3 : " with nothing after it.
        u->Prenom3 = QString();
        u->Prenom123 = QStringLiteral("Zoé, Anne");
        u->Titre = QStringLiteral("Mme");
        u->DateNaissance = QStringLiteral("05/09/2010");
        u->TelPortable = QStringLiteral("0600000000");
        u->TelPersonnel = QStringLiteral("0400000000");
        u->Fonction = QStringLiteral("ENS");
        u->Grade = QStringLiteral("CERT. CN");
        u->CodeDiscipline = QStringLiteral("L0202");
        u->Classes = QString();
        u->CodeMEF = QStringLiteral("10010012110");
        u->DateEntree = QStringLiteral("01/09/2021");
        u->DateSortie = QString();
        if (genre == GenrePersonne::Eleve) {
            u->NomUsage = QStringLiteral("MARTIN");
            u->EleveId = QStringLiteral("4711");
            u->Elenoet = QStringLiteral("0815");
        }
        return u;
    }

    // One tree shared by every row, built once in initTestCase.
    ArbreUtilisateurs arbre;
    // Nodes of arbre, keyed by the names used in details_data.
    QHash<QString, Noeud *> noeuds;

private slots:
    // Runs once before all rows. Branches, classes and sectors are added with a GenreNoeud and no
    // record, while people and the group are added with their record.
    void initTestCase()
    {
        Noeud *r = arbre.racine();
        Noeud *eleves = arbre.brancheOuNouvelle(GenreNoeud::BrancheEleves);
        Noeud *classe = arbre.ajoute(eleves, QStringLiteral("6A"), GenreNoeud::Classe, Images::Classe, false);
        noeuds[QStringLiteral("eleve")] = arbre.ajoute(classe, QStringLiteral("DUPONT Zoé"), Images::Eleve, false,
                                                       Personne(GenrePersonne::Eleve, QStringLiteral("6A")));
        Noeud *groupes = arbre.brancheOuNouvelle(GenreNoeud::BrancheGroupes);
        PGroupe g = NouveauGroupe();
        g->CodeStructure = QStringLiteral("ANG1");
        g->LibelleLong = QStringLiteral("Anglais groupe 1");
        g->RNE = QStringLiteral("0646881G");
        g->Membres = QStringLiteral("6A,6B");
        Noeud *groupe = arbre.ajoute(groupes, QStringLiteral("ANG1"), Images::Groupes, false, std::move(g));
        noeuds[QStringLiteral("groupe")] = groupe;
        noeuds[QStringLiteral("classe membre")] =
            arbre.ajoute(groupe, QStringLiteral("6A"), GenreNoeud::ClasseDuGroupe, Images::Classe, false);

        Noeud *profs = arbre.brancheOuNouvelle(GenreNoeud::BrancheProfesseurs);
        Noeud *lettres = arbre.ajoute(profs, QStringLiteral("Lettres"), GenreNoeud::Secteur, Images::Branche, false);
        PUtilisateur p = Personne(GenrePersonne::Professeur, QStringLiteral("Lettres"));
        // The teacher's classes are set so that "Classes en responsabilité" has a value; the
        // unknown person's stays empty.
        p->Classes = QStringLiteral("6A,5B");
        Noeud *prof = arbre.ajoute(lettres, QStringLiteral("DUPONT Zoé"), Images::Personnel, false, std::move(p));
        noeuds[QStringLiteral("professeur")] = prof;
        noeuds[QStringLiteral("classe du professeur")] =
            arbre.ajoute(prof, QStringLiteral("6A"), GenreNoeud::ClasseEnseignee, Images::ClasseProfesseur, false);

        // A person under the unknown branch is expected in the teacher layout, with ? as category.
        Noeud *inconnu = arbre.brancheOuNouvelle(GenreNoeud::BrancheInconnus);
        Noeud *autre = arbre.ajoute(inconnu, QStringLiteral("X"), GenreNoeud::Secteur, Images::Branche, false);
        noeuds[QStringLiteral("inconnu")] = arbre.ajoute(autre, QStringLiteral("DUPONT Zoé"), Images::Personnel, false,
                                                         Personne(GenrePersonne::Inconnu, QStringLiteral("X")));

        Noeud *admins = arbre.brancheOuNouvelle(GenreNoeud::BrancheAdministratifs);
        Noeud *dir = arbre.ajoute(admins, QStringLiteral("Direction"), GenreNoeud::Secteur, Images::Branche, false);
        noeuds[QStringLiteral("administratif")] =
            arbre.ajoute(dir, QStringLiteral("DUPONT Zoé"), Images::Personnel, false,
                         Personne(GenrePersonne::Administratif, QStringLiteral("Direction")));
        // A node of kind Personne at a person's depth but without a record; its expected empty
        // text shows that the record, not the node's kind, decides the box.
        noeuds[QStringLiteral("niveau 3 sans fiche")] =
            arbre.ajoute(dir, QStringLiteral("vide"), GenreNoeud::Personne, Images::Branche, false);

        noeuds[QStringLiteral("racine")] = r;
        noeuds[QStringLiteral("branche")] = eleves;
        noeuds[QStringLiteral("classe")] = classe;
        noeuds[QStringLiteral("discipline")] = lettres;
    }

    void details_data()
    {
        QTest::addColumn<QString>("noeud");
        QTest::addColumn<QString>("texte");
        QTest::addRow("eleve") << QStringLiteral("eleve")
                               << QStringLiteral(
                                      "Titre : Mme\nNom : DUPONT\nPrénom : Zoé\nPrénom 2 : Anne\nPrénom 3 : \n"
                                      "Prénoms : Zoé, Anne\nDate de naissance : 05/09/2010\n"
                                      "Tél. portable : 0600000000\nTél. personnel : 0400000000\n"
                                      "Catégorie/Classe : Elèves/6A\nIdentifiant National : ID-6A\n"
                                      "Code MEF : 10010012110\nDate d'entrée : 01/09/2021\nDate de sortie : \n"
                                      "Nom d'usage : MARTIN\nIdentifiant SIECLE (ELEVE_ID) : 4711\n"
                                      "ELENOET : 0815");
        QTest::addRow("groupe") << QStringLiteral("groupe")
                                << QStringLiteral("Code structure : ANG1\nLibellé long : Anglais groupe 1\n"
                                                  "Code RNE : 0646881G\nMembres : 6A,6B");
        // The double space after "Fonction :" is part of the expected text.
        QTest::addRow("professeur") << QStringLiteral("professeur")
                                    << QStringLiteral(
                                           "Titre : Mme\nNom : DUPONT\nPrénom : Zoé\nDate de naissance : 05/09/2010\n"
                                           "Fonction :  ENS\nGrade : CERT. CN\nCode discipline : L0202\n"
                                           "Discipline : Lettres\nIdentifiant : ID-Lettres\n"
                                           "Catégorie/Discipline : Professeurs/Lettres\n"
                                           "Classes en responsabilité : 6A,5B");
        QTest::addRow("branche ? comme un professeur")
            << QStringLiteral("inconnu")
            << QStringLiteral("Titre : Mme\nNom : DUPONT\nPrénom : Zoé\nDate de naissance : 05/09/2010\n"
                              "Fonction :  ENS\nGrade : CERT. CN\nCode discipline : L0202\nDiscipline : X\n"
                              "Identifiant : ID-X\nCatégorie/Discipline : ?/X\nClasses en responsabilité : ");
        // The administrative layout drops the discipline lines and the classes, and ends with
        // Catégorie/Fonction.
        QTest::addRow("administratif")
            << QStringLiteral("administratif")
            << QStringLiteral("Titre : Mme\nNom : DUPONT\nPrénom : Zoé\nDate de naissance : 05/09/2010\n"
                              "Fonction :  ENS\nGrade : CERT. CN\nIdentifiant : ID-Direction\n"
                              "Catégorie/Fonction : Administratifs/Direction");
        // Every node without a record must give an empty string, with one row per node named here.
        for (const char *sansBoite : {"racine", "branche", "classe", "discipline", "classe membre",
                                      "classe du professeur", "niveau 3 sans fiche"})
            QTest::addRow("%s : rien", sansBoite) << QString::fromLatin1(sansBoite) << QString();
    }

    void details()
    {
        QFETCH(QString, noeud);
        QFETCH(QString, texte);
        // The contains check keeps a misspelled row name from passing a null node, which would
        // otherwise give the same empty text.
        QVERIFY(noeuds.contains(noeud));
        QCOMPARE(TexteDetails(noeuds.value(noeud)), texte);
    }

    // A null node gives empty text too.
    void aucunNoeud() { QVERIFY(TexteDetails(nullptr).isEmpty()); }
};

QTEST_GUILESS_MAIN(TstDetails)
#include "tst_details.moc"
