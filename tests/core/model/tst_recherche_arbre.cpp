/*
 * Tests the search over the user tree: the key normalisation CleRecherche, the word split
 * MotsRecherche, the word-start marking MarqueDebutsDeMots, and RechercheArbre, which flattens a
 * tree into preorder positions and filters it. construit must run first. filtre then returns a
 * Resultat whose etats hold per-position flags Trouve, Ouvert and Visible, along with the number
 * of people found, a designated class or group, and per-position counts. The Ecole fixture builds
 * a small school, and ajoutePieges adds nodes that a search inside words would wrongly match. This
 * lets the data-driven cases pin exactly which nodes are found, opened and shown.
 */
#include "model/recherche_arbre.h"

#include <QTest>

using namespace tirolan;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }
// A marked key written with '|' for the word mark, which "\x01" cannot be followed by a letter
// from a to f in a literal without being read as part of the escape.
QString Marquee(const char *utf8) { return U(utf8).replace(QLatin1Char('|'), QChar(MarqueMot)); }

// A small school: two classes, a group, a teacher with a class, a member of the staff.
struct Ecole {
    ArbreUtilisateurs arbre;
    // Pointers to nodes built in the constructor, kept so tests can look up positions and check
    // counts without searching by caption.
    Noeud *eleves = nullptr, *classe4e1 = nullptr, *classe6a = nullptr, *groupes = nullptr, *groupe = nullptr,
          *professeurs = nullptr, *anglais = nullptr, *prof = nullptr, *administratifs = nullptr;

    // Adds a student under a class. The caption is the displayed text, while the record holds the
    // surname, every first name in Prenom123 and the class caption as secondary group, so a search
    // can match fields the caption lacks, such as Marie for ŒUVRARD.
    Noeud *eleve(Noeud *classe, const char *caption, const char *nom, const char *prenoms, const char *id)
    {
        PUtilisateur u = NouvelUtilisateur();
        u->Genre = GenrePersonne::Eleve;
        u->GroupePrimaire = Branches::Eleves;
        u->GroupeSecondaire = classe->texte();
        u->Nom = U(nom);
        u->Prenom123 = U(prenoms);
        u->ID = U(id);
        return arbre.ajoute(classe, U(caption), Images::Eleve, false, std::move(u));
    }

    Ecole()
    {
        // The school is built in one Modification and has 18 nodes: the root; Eleves with two
        // classes and three students; Groupes with LATIN and its two member classes; Professeurs
        // with ANGLAIS, DURAND and her class line; and Administratifs with Direction and N’DIAYE.
        ArbreUtilisateurs::Modification m(arbre);
        Noeud *r = arbre.racine();
        eleves = arbre.brancheOuNouvelle(GenreNoeud::BrancheEleves);
        classe4e1 = arbre.ajoute(eleves, U("4E 1"), GenreNoeud::Classe, Images::Classe, false);
        classe6a = arbre.ajoute(eleves, U("6A"), GenreNoeud::Classe, Images::Classe, false);
        eleve(classe4e1, "M. LE BAS Hugo", "LE BAS", "Hugo", "070123455AB");
        eleve(classe4e1, "Mme ŒUVRARD Hélène", "ŒUVRARD", "Hélène Marie", "070999888CD");
        eleve(classe6a, "Mme LEBLANC Helene", "LEBLANC", "Helene", "080111222EF");
        groupes = arbre.ajoute(r, Branches::Groupes, GenreNoeud::BrancheGroupes, Images::Groupes, false);
        PGroupe g = NouveauGroupe();
        g->CodeStructure = U("LATIN");
        g->LibelleLong = U("Latin renforcé");
        // Membres lists the member class codes; the two ClasseDuGroupe lines added next show them
        // in the tree.
        g->Membres = U("4E 1,6A");
        groupe = arbre.ajoute(groupes, U("LATIN"), Images::Groupes, false, std::move(g));
        arbre.ajoute(groupe, U("4E 1"), GenreNoeud::ClasseDuGroupe, Images::Classe, false);
        arbre.ajoute(groupe, U("6A"), GenreNoeud::ClasseDuGroupe, Images::Classe, false);
        professeurs = arbre.ajoute(r, Branches::Professeurs, GenreNoeud::BrancheProfesseurs, Images::Professeurs, false);
        anglais = arbre.ajoute(professeurs, U("ANGLAIS"), GenreNoeud::Secteur, Images::Branche, false);
        PUtilisateur p = NouvelUtilisateur();
        p->Genre = GenrePersonne::Professeur;
        p->GroupePrimaire = Branches::Professeurs;
        p->GroupeSecondaire = U("ANGLAIS");
        p->Nom = U("DURAND");
        p->Prenom123 = U("Anne");
        p->ID = U("4242");
        // The record names 6A in Classes and ENS in Fonction, so a search for 6a finds her through
        // her record as well as through her class line.
        p->Classes = U("6A");
        p->Fonction = U("ENS");
        prof = arbre.ajoute(anglais, U("Mme DURAND Anne"), Images::Personnel, false, std::move(p));
        arbre.ajoute(prof, U("6A"), GenreNoeud::ClasseEnseignee, Images::ClasseProfesseur, false);
        administratifs =
            arbre.ajoute(r, Branches::Administratifs, GenreNoeud::BrancheAdministratifs, Images::Administratifs, false);
        Noeud *direction = arbre.ajoute(administratifs, U("Direction"), GenreNoeud::Secteur, Images::Branche, false);
        PUtilisateur a = NouvelUtilisateur();
        a->Genre = GenrePersonne::Administratif;
        a->GroupePrimaire = Branches::Administratifs;
        a->GroupeSecondaire = U("Direction");
        a->Nom = U("N’DIAYE");
        // DIR in Fonction lets a search for dir find this person even though the caption does not
        // contain it.
        a->Fonction = U("DIR");
        arbre.ajoute(direction, U("M. N’DIAYE Awa"), Images::Personnel, false, std::move(a));
    }

    // What a search inside words used to find: a Sébastien of 4E 1 for "bas", a student of
    // 1G109 whose number ends in "4E" for "4E 1", and a group that shares a class's code.
    Noeud *classe1g109 = nullptr, *groupe1g109 = nullptr;
    // Runs after the constructor, in its own Modification, and only in the tests that need the
    // traps; it raises the number of people under Eleves from 3 to 5.
    void ajoutePieges()
    {
        ArbreUtilisateurs::Modification m(arbre);
        eleve(classe4e1, "M. LEFEVRE Sébastien", "LEFEVRE", "Sébastien Jean-Pierre", "070555666GH");
        classe1g109 = arbre.ajoute(eleves, U("1G109"), GenreNoeud::Classe, Images::Classe, false);
        eleve(classe1g109, "Mme MARTIN Julie", "MARTIN", "Julie", "123456784E");
        PGroupe g = NouveauGroupe();
        g->CodeStructure = U("1G109");
        g->LibelleLong = U("Option 1G109");
        g->Membres = U("1G109");
        // This group has the same code as class 1G109, so a search for that code has two
        // candidates to name.
        groupe1g109 = arbre.ajoute(groupes, U("1G109"), Images::Groupes, false, std::move(g));
        arbre.ajoute(groupe1g109, U("1G109"), GenreNoeud::ClasseDuGroupe, Images::Classe, false);
    }
};

// The captions of the nodes with the flag, in tree order.
QStringList Avec(const RechercheArbre &r, const RechercheArbre::Resultat &res, std::uint8_t drapeau)
{
    QStringList l;
    for (int i = 0; i < r.taille(); ++i)
        if (res.etats[size_t(i)] & drapeau)
            l.append(r.noeud(i)->texte());
    return l;
}

} // namespace

class TestRechercheArbre : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a text and its expected key: lower case, accents and diaeresis dropped,
    // ligatures spelt out (Œ to oe, æ to ae), the typographic apostrophe made straight, no-break
    // and narrow no-break spaces made plain, digits and signs kept, and an empty string kept
    // empty.
    void cle_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("cle");
        QTest::addRow("capitals and accents") << U("HÉLÈNE Hélène") << U("helene helene");
        QTest::addRow("ligatures") << U("ŒUVRARD Lætitia Æ") << U("oeuvrard laetitia ae");
        QTest::addRow("diaeresis and cedilla") << U("Joëlle FRANÇOIS Noël") << U("joelle francois noel");
        QTest::addRow("apostrophes") << U("N’DIAYE N'DIAYE") << U("n'diaye n'diaye");
        QTest::addRow("no-break spaces") << U("LE\u00A0BAS\u202F4E") << U("le bas 4e");
        QTest::addRow("digits and signs kept") << U("070123456AB 4E-1") << U("070123456ab 4e-1");
        QTest::addRow("beyond Latin") << U("ŞAHİN Ǆ") << U("sahin dz");
        QTest::addRow("empty") << QString() << QString();
    }
    void cle()
    {
        QFETCH(QString, texte);
        QFETCH(QString, cle);
        QCOMPARE(CleRecherche(texte), cle);
    }

    // MotsRecherche splits on any run of blanks, turns each word into its key and keeps each key
    // once, so "hélène Helene" gives one word and a blank input gives none.
    void mots()
    {
        QCOMPARE(MotsRecherche(U("  Le BAS   4e ")), (QStringList{U("le"), U("bas"), U("4e")}));
        QCOMPARE(MotsRecherche(U("hélène Helene")), QStringList{U("helene")}); // once each
        QCOMPARE(MotsRecherche(U(" \t ")), QStringList());
    }

    // Columns: the captions flagged Trouve in tree order, the value of personnes, and the captions
    // flagged Ouvert, which are the ancestors of a match. A match on a record field shows as the
    // person's caption: "le bas 4e" finds LE BAS Hugo because 4E 1 is the secondary group of his
    // record.
    void filtre_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QStringList>("trouves");
        QTest::addColumn<int>("personnes");
        QTest::addColumn<QStringList>("ouverts");
        const QStringList versEleves{U("Etablissement"), Branches::Eleves};
        QTest::addRow("accents and case")
            << U("HELENE") << QStringList{U("Mme ŒUVRARD Hélène"), U("Mme LEBLANC Helene")} << 2
            << (versEleves + QStringList{U("4E 1"), U("6A")});
        QTest::addRow("several words, the class from the record")
            << U("le bas 4e") << QStringList{U("M. LE BAS Hugo")} << 1 << (versEleves + QStringList{U("4E 1")});
        QTest::addRow("words in any order, in different fields")
            << U("marie oeuvrard") << QStringList{U("Mme ŒUVRARD Hélène")} << 1
            << (versEleves + QStringList{U("4E 1")});
        QTest::addRow("a number") << U("0701234") << QStringList{U("M. LE BAS Hugo")} << 1
                                  << (versEleves + QStringList{U("4E 1")});
        // The class matches: its people show with it; the group holding it and the teacher of
        // it open on their own class lines.
        QTest::addRow("a class") << U(
            "6a") << QStringList{U("6A"), U("Mme LEBLANC Helene"), U("6A"), U("Mme DURAND Anne"), U("6A")}
                                 << 2 << QStringList{U("Etablissement"), Branches::Eleves,    U("6A"),
                                                     Branches::Groupes,  U("LATIN"),          Branches::Professeurs,
                                                     U("ANGLAIS"),       U("Mme DURAND Anne")};
        QTest::addRow("a group by its long label")
            << U("renforce") << QStringList{U("LATIN")} << 0 << QStringList{U("Etablissement"), Branches::Groupes};
        QTest::addRow("a function") << U("dir") << QStringList{U("Direction"), U("M. N’DIAYE Awa")} << 1
                                    << QStringList{U("Etablissement"), Branches::Administratifs, U("Direction")};
        QTest::addRow("typographic apostrophe typed straight")
            << U("n'diaye") << QStringList{U("M. N’DIAYE Awa")} << 1
            << QStringList{U("Etablissement"), Branches::Administratifs, U("Direction")};
        // Here only the root is opened, since nothing below the branch matches on its own, while
        // personnes counts the branch's three students.
        QTest::addRow("a branch shows all it holds")
            << U("eleves") << QStringList{Branches::Eleves} << 3 << QStringList{U("Etablissement")};
        QTest::addRow("nothing") << U("zzz") << QStringList() << 0 << QStringList();
        QTest::addRow("the root's caption is not searched")
            << U("etablissement") << QStringList() << 0 << QStringList();
    }
    void filtre()
    {
        QFETCH(QString, saisie);
        QFETCH(QStringList, trouves);
        QFETCH(int, personnes);
        QFETCH(QStringList, ouverts);
        Ecole e;
        RechercheArbre r;
        r.construit(e.arbre.racine());
        const RechercheArbre::Resultat res = r.filtre(saisie);
        // Any non-blank input makes the result active.
        QVERIFY(res.actif);
        QCOMPARE(Avec(r, res, RechercheArbre::Trouve), trouves);
        QCOMPARE(Avec(r, res, RechercheArbre::Ouvert), ouverts);
        QCOMPARE(res.personnes, personnes);
        // Shown: the root, every match, what is above one and what is below one; nothing else.
        for (int i = 0; i < r.taille(); ++i) {
            bool attendu = i == 0;
            // Walks from i up through r.parent until -1, the root's parent, so a node is expected
            // visible when it or any ancestor was found.
            for (int j = i; j >= 0 && !attendu; j = r.parent(j))
                attendu = (res.etats[size_t(j)] & RechercheArbre::Trouve) != 0;
            attendu = attendu || (res.etats[size_t(i)] & RechercheArbre::Ouvert);
            QCOMPARE(bool(res.etats[size_t(i)] & RechercheArbre::Visible), attendu);
        }
    }

    // Each word start gets the mark. A word is a run of letters and digits, so 1g109 is one word,
    // while a hyphen or apostrophe ends a word and the letter after it starts a new one. Signs
    // alone get no mark. Marks already in the key are removed before new ones are placed, so "a|b"
    // becomes the single word ab.
    void marqueDebutsDeMots_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("marquee");
        QTest::addRow("words and blanks") << U("le bas 4e 1") << Marquee("|le |bas |4e |1");
        QTest::addRow("hyphen and apostrophe") << U("jean-pierre n'diaye") << Marquee("|jean-|pierre |n'|diaye");
        QTest::addRow("letters and digits are one word") << U("1g109 070123456ab") << Marquee("|1g109 |070123456ab");
        QTest::addRow("signs alone") << U("- . '") << U("- . '");
        QTest::addRow("a stray mark is dropped") << Marquee("a|b") << Marquee("|ab");
        QTest::addRow("empty") << QString() << QString();
    }
    void marqueDebutsDeMots()
    {
        QFETCH(QString, cle);
        QFETCH(QString, marquee);
        QCOMPARE(MarqueDebutsDeMots(cle), marquee);
    }

    // The search matches at word starts only. designe is a class or group whose code equals the
    // whole input, and a mere prefix such as 4e names nothing. In the first row, 4E 1 finds the
    // class, its three students including LEFEVRE, and the 4E 1 line of LATIN, but not MARTIN
    // Julie, whose number ends in 4E.
    void debutsDeMots_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QStringList>("trouves");
        QTest::addColumn<QString>("designe"); // the caption of the node named, "" for none
        QTest::addRow("a class code: its class, its students, nothing inside a number")
            << U("4E 1")
            << QStringList{U("4E 1"), U("M. LE BAS Hugo"), U("Mme ŒUVRARD Hélène"), U("M. LEFEVRE Sébastien"),
                           U("4E 1")}
            << U("4E 1");
        QTest::addRow("the start of a class code") << U("4e")
                                                   << QStringList{U("4E 1"), U("M. LE BAS Hugo"),
                                                                  U("Mme ŒUVRARD Hélène"), U("M. LEFEVRE Sébastien"),
                                                                  U("4E 1")}
                                                   << QString();
        QTest::addRow("a name and the class, not a word inside a first name")
            << U("le bas 4e") << QStringList{U("M. LE BAS Hugo")} << QString();
        QTest::addRow("inside a first name: nothing") << U("bas") << QStringList{U("M. LE BAS Hugo")} << QString();
        // 784e sits inside 123456784E rather than at its start, so nothing matches; 1234 in the
        // next row is at its start and finds her.
        QTest::addRow("the end of a number: nothing") << U("784e") << QStringList() << QString();
        QTest::addRow("the start of a number") << U("1234") << QStringList{U("Mme MARTIN Julie")} << QString();
        QTest::addRow("after a hyphen") << U("pierre") << QStringList{U("M. LEFEVRE Sébastien")} << QString();
        QTest::addRow("with its hyphen") << U("Jean-Pierre") << QStringList{U("M. LEFEVRE Sébastien")} << QString();
        QTest::addRow("inside a label: nothing") << U("nforce") << QStringList() << QString();
        QTest::addRow("a group code") << U("latin") << QStringList{U("LATIN")} << U("LATIN");
        // Both the class 1G109 under Eleves and the group 1G109 match exactly, and the class is
        // the one named; the surrounding blanks are ignored.
        QTest::addRow("a class wins over a group of the same code")
            << U(" 1g109 ")
            << QStringList{U("1G109"), U("Mme MARTIN Julie"), U("1G109"), U("1G109")} << U("1G109");
    }
    void debutsDeMots()
    {
        QFETCH(QString, saisie);
        QFETCH(QStringList, trouves);
        QFETCH(QString, designe);
        Ecole e;
        // The traps are needed for the rows about 1G109, LEFEVRE and MARTIN Julie.
        e.ajoutePieges();
        RechercheArbre r;
        r.construit(e.arbre.racine());
        const RechercheArbre::Resultat res = r.filtre(saisie);
        QVERIFY(res.actif);
        QCOMPARE(Avec(r, res, RechercheArbre::Trouve), trouves);
        if (designe.isEmpty()) {
            QCOMPARE(res.designe, -1);
            return;
        }
        // Position 0 is the root, which is never named, so a named node has a positive position.
        QVERIFY(res.designe > 0);
        const Noeud *n = r.noeud(res.designe);
        QCOMPARE(n->texte(), designe);
        QCOMPARE(n->genre(), designe == U("LATIN") ? GenreNoeud::Groupe : GenreNoeud::Classe);
        // The named class is the one under Eleves, not a group's member line or a teacher's class
        // line with the same caption.
        if (n->genre() == GenreNoeud::Classe)
            QCOMPARE(n->parent(), e.eleves);
        // Opened on what it holds: a group shows its member classes.
        QVERIFY(res.etats[size_t(res.designe)] & RechercheArbre::Ouvert);
        for (int k = 0; k < n->nombreEnfants(); ++k)
            QVERIFY(res.etats[size_t(r.position(n->enfant(k)))] & RechercheArbre::Visible);
    }

    void comptesSousRecherche()
    {
        // Each count says what the search shows: people below, member classes, groups.
        Ecole e;
        e.ajoutePieges();
        RechercheArbre r;
        r.construit(e.arbre.racine());
        // For 4e the matches are class 4E 1, its three students and LATIN's 4E 1 line, so
        // personnes is 3 and each count below covers only what stays shown.
        const RechercheArbre::Resultat res = r.filtre(U("4e"));
        const auto compte = [&](const Noeud *n) { return res.comptes[size_t(r.position(n))]; };
        QCOMPARE(int(res.comptes.size()), r.taille());
        QCOMPARE(res.personnes, 3);
        QCOMPARE(compte(e.arbre.racine()), 3);
        QCOMPARE(compte(e.eleves), 3);
        QCOMPARE(compte(e.classe4e1), 3);
        QCOMPARE(compte(e.classe6a), 0); // hidden
        QCOMPARE(compte(e.groupes), 1); // LATIN, opened on its class 4E 1
        QCOMPARE(compte(e.groupe), 1);
        QCOMPARE(compte(e.groupe1g109), 0);
        QCOMPARE(compte(e.professeurs), 0);
        // A person node has no count and reads -1.
        QCOMPARE(compte(e.prof), -1);
        // Without a search the counts are the tree's (compte()).
        QCOMPARE(r.compte(r.position(e.eleves)), 5);
        // A blank input yields no counts at all.
        QVERIFY(r.filtre(U("  ")).comptes.empty());
    }

    void saisieVide()
    {
        Ecole e;
        RechercheArbre r;
        r.construit(e.arbre.racine());
        // A null string and a string of blanks both leave the search inactive with no flags.
        for (const QString &s : {QString(), U("   ")}) {
            const RechercheArbre::Resultat res = r.filtre(s);
            QVERIFY(!res.actif);
            QVERIFY(res.etats.empty());
        }
        RechercheArbre vide;
        // A null root gives zero positions, and even a non-blank search stays inactive on it.
        vide.construit(nullptr);
        QCOMPARE(vide.taille(), 0);
        QVERIFY(!vide.filtre(U("a")).actif);
    }

    void ordreEtPositions()
    {
        Ecole e;
        RechercheArbre r;
        r.construit(e.arbre.racine());
        // 18 positions, one for each node the constructor makes.
        QCOMPARE(r.taille(), 18);
        for (int i = 0; i < r.taille(); ++i) {
            QCOMPARE(r.position(r.noeud(i)), i);
            if (i == 0) {
                QCOMPARE(r.parent(i), -1);
                continue;
            }
            QVERIFY(r.parent(i) < i); // parents before children
            const Noeud *p = r.noeud(r.parent(i));
            QCOMPARE(r.noeud(i)->parent(), p);
            // rang(i) is the node's index among its parent's children.
            QCOMPARE(p->enfant(r.rang(i)), r.noeud(i));
        }
        QCOMPARE(r.position(nullptr), -1);
    }

    // Without a search each node has a count and a unit. The root, branches, classes and sectors
    // count people below them; the root's 5 are 3 students, 1 teacher and 1 staff member. Groupes
    // counts groups and a group counts its member classes, while people and class lines read -1
    // with no unit.
    void comptes()
    {
        Ecole e;
        RechercheArbre r;
        r.construit(e.arbre.racine());
        using Unite = RechercheArbre::Unite;
        const auto verifie = [&r](const Noeud *n, int compte, Unite unite) {
            const int i = r.position(n);
            QVERIFY(i >= 0);
            QCOMPARE(r.compte(i), compte);
            QCOMPARE(r.unite(i), unite);
        };
        verifie(e.arbre.racine(), 5, Unite::Personnes);
        verifie(e.eleves, 3, Unite::Personnes);
        verifie(e.classe4e1, 2, Unite::Personnes);
        verifie(e.classe6a, 1, Unite::Personnes);
        verifie(e.groupes, 1, Unite::Groupes);
        verifie(e.groupe, 2, Unite::Classes);
        verifie(e.groupe->enfant(0), -1, Unite::Aucune); // a member class
        verifie(e.professeurs, 1, Unite::Personnes);
        verifie(e.anglais, 1, Unite::Personnes);
        verifie(e.prof, -1, Unite::Aucune);
        verifie(e.prof->enfant(0), -1, Unite::Aucune); // a class under a teacher
        verifie(e.administratifs, 1, Unite::Personnes);
    }
};

QTEST_MAIN(TestRechercheArbre)
#include "tst_recherche_arbre.moc"
