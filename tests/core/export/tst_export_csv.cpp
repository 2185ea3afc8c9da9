// The CSV export of a first-level branch.

#include "app/interactions.h"
#include "app/programme.h"
#include "outils_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tirolan;

namespace {

// Wraps a Programme with scripted dialogs. interactions and journal are declared before programme,
// so they exist before its constructor uses them. Each test gets its own temporary folder for the
// written files.
struct Fixture {
    Fixture()
        : programme(interactions, journal)
    {
    }
    InteractionsScriptees interactions;
    JournalMemoire journal;
    Programme programme;
    QTemporaryDir dossier;

    // The branch of that caption, of its kind.
    Noeud *branche(const QString &nom)
    {
        // Finds the branch kind whose caption matches among the five kinds tried, then gets that
        // branch or creates it. A caption matching none of them stops the run.
        for (const GenreNoeud g : {GenreNoeud::BrancheEleves, GenreNoeud::BrancheGroupes, GenreNoeud::BrancheProfesseurs,
                                   GenreNoeud::BrancheAdministratifs, GenreNoeud::BrancheInconnus})
            if (TexteBranche(g) == nom)
                return programme.arbre().brancheOuNouvelle(g);
        qFatal("no such branch");
    }
    // Reuses a node of that caption under b if one exists. Otherwise it adds a Classe under the
    // students branch or a Secteur under any other, so repeated calls with "4A" put every person
    // under one node.
    Noeud *sousNoeud(Noeud *b, const QString &nom)
    {
        Noeud *s = ChercheNoeud(b, nom);
        const GenreNoeud genre = b->genre() == GenreNoeud::BrancheEleves ? GenreNoeud::Classe : GenreNoeud::Secteur;
        return s ? s : programme.arbre().ajoute(b, nom, genre, Images::Branche, false);
    }
    // Adds a personnel node captioned with u.Nom under the branch's sub-node. The node owns its
    // own copy of u.
    void ajoute(const QString &b, const QString &s, const TUtilisateur &u)
    {
        programme.arbre().ajoute(sousNoeud(branche(b), s), u.Nom, Images::Personnel, false,
                                 std::make_unique<TUtilisateur>(u));
    }
    // Queues the path as the scripted save dialog's answer, exports the branch found by caption
    // from the root, and returns what was written. It returns an empty array when no file exists,
    // which rienAExporter relies on. ExporterBranche's return value is ignored here.
    QByteArray exporte(const QString &nomBranche, const QString &fichier = QStringLiteral("sortie.csv"))
    {
        const QString chemin = dossier.filePath(fichier);
        interactions.fichiersAEnregistrer = {chemin};
        programme.ExporterBranche(ChercheNoeud(programme.arbre().racine(), nomBranche));
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Fills every field, with n appended to first name, name and ID so the rows differ. Prenom123 is
// built from Prenom at this point and does not follow later edits of Prenom.
TUtilisateur Personne(int n)
{
    TUtilisateur u;
    const QString s = QString::number(n);
    u.Titre = QStringLiteral("Mme");
    u.Prenom = QStringLiteral("Hélène") + s;
    u.Nom = QStringLiteral("NOM") + s;
    u.DateNaissance = QStringLiteral("01/02/2010");
    u.ID = QStringLiteral("ID") + s;
    u.Prenom2 = QStringLiteral("P2");
    u.Prenom3 = QStringLiteral("P3");
    u.Prenom123 = u.Prenom + QStringLiteral(" P2 P3");
    u.TelPortable = QStringLiteral("0600");
    u.TelPersonnel = QStringLiteral("0300");
    u.DateEntree = QStringLiteral("01/09/2020");
    u.DateSortie = QStringLiteral("31/08/2027");
    u.Fonction = QStringLiteral("ENS");
    u.Grade = QStringLiteral("CERTIFIE");
    u.Classes = QStringLiteral("4B,4A");
    u.CodeDiscipline = QStringLiteral("L1300,L1500");
    return u;
}

// The expected file: three prefix bytes, then each line in UTF-8 ending with CR LF, the last one
// included.
QByteArray Fichier(const QStringList &lignes)
{
    QByteArray r("\xEF\xBB\xBF");
    for (const QString &l : lignes)
        r += l.toUtf8() + "\r\n";
    return r;
}

} // namespace

class TestExportCsv : public QObject {
    Q_OBJECT
private slots:
    void dispositions_data();
    void dispositions();
    void groupes();
    void champsAvecSeparateurOuGuillemet();
    void nomProposeSansCaractereInterdit();
    void caracteresDeControle_data();
    void caracteresDeControle();
    void sansEnteteBrancheVideAvecGroupes();
    void rienAExporter();
    void dialogueAnnule();
    void ecritureImpossible();
};

void TestExportCsv::dispositions_data()
{
    QTest::addColumn<QString>("branche");
    QTest::addColumn<QStringList>("lignes");
    // The students layout has 14 columns, the teachers' 11 and the administrative staff's 9. All
    // three start with the same seven.
    const QString eleves = QStringLiteral(
        "Groupe primaire;Groupe secondaire;Titre;Prénom;Nom;Date de naissance;Numéro National;Prénom 2;Prenom 3;"
        "Prénoms;Tél. portable;Tél. personnel;Date entrée;Date sortie");
    const QString profs = QStringLiteral("Groupe primaire;Groupe secondaire;Titre;Prénom;Nom;Date de naissance;Numéro;"
                                         "Fonction;Grade;Classes;CodesDisciplines");
    const QString admins = QStringLiteral("Groupe primaire;Groupe secondaire;Titre;Prénom;Nom;Date de naissance;Numéro;"
                                          "Fonction;Grade");
    QTest::addRow("Elèves") << QStringLiteral("Elèves")
                            << QStringList{
                                   eleves,
                                   QStringLiteral("Elèves;4A;Mme;Hélène1;NOM1;01/02/2010;ID1;P2;P3;Hélène1 P2 P3;"
                                                  "0600;0300;01/09/2020;31/08/2027"),
                                   QStringLiteral("Elèves;4A;Mme;Hélène2;NOM2;01/02/2010;ID2;P2;P3;Hélène2 P2 P3;"
                                                  "0600;0300;01/09/2020;31/08/2027"),
                                   QStringLiteral("Elèves;\"a;b\";Mme;Hélène3;NOM3;01/02/2010;ID3;P2;P3;Hélène3 P2 P3;"
                                                  "0600;0300;01/09/2020;31/08/2027")};
    QTest::addRow("Professeurs")
        << QStringLiteral("Professeurs")
        << QStringList{
               profs, QStringLiteral("Professeurs;4A;Mme;Hélène1;NOM1;01/02/2010;ID1;ENS;CERTIFIE;4B,4A;L1300,L1500"),
               QStringLiteral("Professeurs;4A;Mme;Hélène2;NOM2;01/02/2010;ID2;ENS;CERTIFIE;4B,4A;L1300,L1500"),
               QStringLiteral("Professeurs;\"a;b\";Mme;Hélène3;NOM3;01/02/2010;ID3;ENS;CERTIFIE;4B,4A;L1300,L1500")};
    // The "?" branch is expected in the teachers' layout, with Classes and CodesDisciplines.
    QTest::addRow("? comme les professeurs")
        << QStringLiteral("?")
        << QStringList{profs, QStringLiteral("?;4A;Mme;Hélène1;NOM1;01/02/2010;ID1;ENS;CERTIFIE;4B,4A;L1300,L1500"),
                       QStringLiteral("?;4A;Mme;Hélène2;NOM2;01/02/2010;ID2;ENS;CERTIFIE;4B,4A;L1300,L1500"),
                       QStringLiteral("?;\"a;b\";Mme;Hélène3;NOM3;01/02/2010;ID3;ENS;CERTIFIE;4B,4A;L1300,L1500")};
    // Administrative rows still show Fonction and Grade from the record, but no classes or
    // disciplines.
    QTest::addRow("Administratifs")
        << QStringLiteral("Administratifs")
        << QStringList{admins, QStringLiteral("Administratifs;4A;Mme;Hélène1;NOM1;01/02/2010;ID1;ENS;CERTIFIE"),
                       QStringLiteral("Administratifs;4A;Mme;Hélène2;NOM2;01/02/2010;ID2;ENS;CERTIFIE"),
                       QStringLiteral("Administratifs;\"a;b\";Mme;Hélène3;NOM3;01/02/2010;ID3;ENS;CERTIFIE")};
}

void TestExportCsv::dispositions()
{
    QFETCH(QString, branche);
    QFETCH(QStringList, lignes);
    Fixture f;
    f.ajoute(branche, QStringLiteral("4A"), Personne(1));
    f.ajoute(branche, QStringLiteral("4A"), Personne(2));
    // A caption holding ";" is written between quotes: it stays in its column.
    f.ajoute(branche, QStringLiteral("a;b"), Personne(3));
    // A class hung under a teacher, or a third-level node without a record, is not a user.
    Noeud *personne = f.sousNoeud(f.branche(branche), QStringLiteral("4A"))->enfant(0);
    // A taught-class node hung under the first person, which must not add a row.
    f.programme.arbre().ajoute(personne, QStringLiteral("4A"), GenreNoeud::ClasseEnseignee, Images::ClasseProfesseur,
                               true);
    // A Personne node with no record attached, which must not add a row either. The expected count
    // stays at 3.
    f.programme.arbre().ajoute(f.sousNoeud(f.branche(branche), QStringLiteral("4A")), QStringLiteral("vide"),
                               GenreNoeud::Personne, Images::Branche, false);

    QCOMPARE(f.exporte(branche), Fichier(lignes));
    // The proposed file name is the branch caption, except "?", which becomes "_".
    QCOMPARE(f.interactions.dernierNomPropose, branche == QStringLiteral("?") ? QStringLiteral("_") : branche);
    QCOMPARE(f.interactions.dernierFiltre,
             QStringLiteral("Fichier CSV|*.CSV|Fichier texte|*.TXT|Tous les fichiers|*.*"));
    QCOMPARE(f.interactions.derniereExtension, QStringLiteral("*.CSV"));
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Information),
             QStringList{QStringLiteral("Exportation CSV terminée !\n3 utilisateurs")});
}

void TestExportCsv::groupes()
{
    Fixture f;
    Noeud *b = f.branche(QStringLiteral("Groupes interclasses"));
    auto g = NouveauGroupe();
    g->CodeStructure = QStringLiteral("LAT");
    g->LibelleLong = QStringLiteral("Latin");
    g->RNE = QStringLiteral("0590001A");
    g->Membres = QStringLiteral("4A,4B");
    // LAT's Membres lists 4A and 4B while only one class node hangs under it; the expected row
    // shows "4A,4B", so the field's value is what gets written.
    Noeud *n = f.programme.arbre().ajoute(b, QStringLiteral("LAT (Latin)"), Images::Groupes, false, std::move(g));
    f.programme.arbre().ajoute(n, QStringLiteral("4A"), GenreNoeud::ClasseDuGroupe, Images::Classe, false);
    auto g2 = NouveauGroupe();
    g2->CodeStructure = QStringLiteral("ESP");
    // A group with only a code, expected as "ESP;;" with the label and members empty.
    f.programme.arbre().ajoute(b, QStringLiteral("ESP"), Images::Groupes, false, std::move(g2));

    auto g3 = NouveauGroupe();
    // CR LF gives two blanks ("G  X"), a tab gives one, and the NUL and the trailing newline in
    // Membres give one each ("4A, 4B "). RNE is none of the three exported columns.
    g3->CodeStructure = QStringLiteral("G\r\nX");
    g3->LibelleLong = QStringLiteral("L\tL");
    g3->Membres = QStringLiteral("4A,") + QChar(0) + QStringLiteral("4B\n");
    f.programme.arbre().ajoute(b, QStringLiteral("G"), Images::Groupes, false, std::move(g3));

    // The third group's control characters are written as blanks: still one row.
    QCOMPARE(f.exporte(QStringLiteral("Groupes interclasses")),
             Fichier({QStringLiteral("Groupe;LibelléLong;Membres"), QStringLiteral("LAT;Latin;4A,4B"),
                      QStringLiteral("ESP;;"), QStringLiteral("G  X;L L;4A, 4B ")}));
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Information),
             QStringList{QStringLiteral("Exportation CSV terminée !\n3 groupes interclasses")});
}

void TestExportCsv::champsAvecSeparateurOuGuillemet()
{
    Fixture f;
    // A group label, a code table's label, an STS identifier and the caption of "?" (the raw
    // code and the short label joined by ";") each kept in their column.
    auto g = NouveauGroupe();
    g->CodeStructure = QStringLiteral("LGA");
    // A ';' forces quotes around the field, and each quote inside it is doubled: Latin; grec
    // "ancien" is written as "Latin; grec ""ancien""".
    g->LibelleLong = QStringLiteral("Latin; grec \"ancien\"");
    g->Membres = QStringLiteral("4A,4B");
    Noeud *groupe = f.programme.arbre().ajoute(f.branche(QStringLiteral("Groupes interclasses")),
                                               QStringLiteral("LGA"), Images::Groupes, false, std::move(g));
    f.programme.arbre().ajoute(groupe, QStringLiteral("4A"), GenreNoeud::ClasseDuGroupe, Images::Classe, false);
    TUtilisateur prof = Personne(1);
    prof.ID = QStringLiteral("12;3");
    f.ajoute(QStringLiteral("Professeurs"), QStringLiteral("Maths; sciences"), prof);
    // The "?" sub-node caption holds ';' and is expected back whole as the second field.
    f.ajoute(QStringLiteral("?"), QStringLiteral("L0201;LETTRES"), Personne(2));

    const QByteArray groupes = f.exporte(QStringLiteral("Groupes interclasses"), QStringLiteral("g.csv"));
    QCOMPARE(groupes, Fichier({QStringLiteral("Groupe;LibelléLong;Membres"),
                               QStringLiteral("LGA;\"Latin; grec \"\"ancien\"\"\";4A,4B")}));
    const QByteArray profs = f.exporte(QStringLiteral("Professeurs"), QStringLiteral("p.csv"));
    // mid(3) skips the prefix bytes, and value(1) is the first data row after the header.
    QCOMPARE(QString::fromUtf8(profs.mid(3)).split(QStringLiteral("\r\n")).value(1),
             QStringLiteral("Professeurs;\"Maths; sciences\";Mme;Hélène1;NOM1;01/02/2010;\"12;3\";ENS;CERTIFIE;4B,4A;"
                            "L1300,L1500"));
    // Each file must parse back into a header and one row of the same width, so no ';' inside a
    // field shifted the columns. Each call to exporte queues the path again and writes i.csv anew.
    for (const QByteArray &fichier : {groupes, profs, f.exporte(QStringLiteral("?"), QStringLiteral("i.csv"))}) {
        const QList<QStringList> lignes = test::LitCsv(fichier);
        QVERIFY(lignes.size() == 2);
        QCOMPARE(lignes.at(1).size(), lignes.at(0).size());
    }
    QCOMPARE(test::LitCsv(f.exporte(QStringLiteral("?"), QStringLiteral("i.csv"))).at(1).at(1),
             QStringLiteral("L0201;LETTRES"));
}

void TestExportCsv::nomProposeSansCaractereInterdit()
{
    // "?.CSV" is a name Windows, USB keys and network shares refuse.
    Fixture f;
    // The "?" and "Elèves" exports propose "_" and "Elèves": only the forbidden character is
    // replaced, and the accent is kept.
    f.ajoute(QStringLiteral("?"), QStringLiteral("X"), Personne(1));
    f.ajoute(QStringLiteral("Elèves"), QStringLiteral("6A"), Personne(2));
    f.exporte(QStringLiteral("?"));
    QCOMPARE(f.interactions.dernierNomPropose, QStringLiteral("_"));
    f.exporte(QStringLiteral("Elèves"));
    QCOMPARE(f.interactions.dernierNomPropose, QStringLiteral("Elèves"));
}

void TestExportCsv::caracteresDeControle_data()
{
    QTest::addColumn<QString>("branche");
    QTest::addColumn<QString>("ligne");
    // An STS file with one individual whose ID keeps "&#13;&#10;" gave two account rows, the
    // second one written by whoever wrote the file.
    QTest::addRow("Elèves") << QStringLiteral("Elèves")
                            << QStringLiteral("Elèves;4 A;Mme;Hél ne;N M;01/02/2010;\"1  Elèves;Profs;X;;;\";P2;P3;"
                                              "Hélène1 P2 P3;0600;0300;01/09/2020;31/08/2027");
    // In the teachers' layout the unit separator between 4B and 4A becomes a blank ("4B 4A"), and
    // the trailing escape after L1300 becomes a trailing blank.
    QTest::addRow("Professeurs")
        << QStringLiteral("Professeurs")
        << QStringLiteral("Professeurs;4 A;Mme;Hél ne;N M;01/02/2010;\"1  Elèves;Profs;X;;;\";ENS;CERTIFIE;4B 4A;L1300 ");
    QTest::addRow("?") << QStringLiteral(
        "?") << QStringLiteral("?;4 A;Mme;Hél ne;N M;01/02/2010;\"1  Elèves;Profs;X;;;\";ENS;CERTIFIE;4B 4A;L1300 ");
    QTest::addRow("Administratifs")
        << QStringLiteral("Administratifs")
        << QStringLiteral("Administratifs;4 A;Mme;Hél ne;N M;01/02/2010;\"1  Elèves;Profs;X;;;\";ENS;CERTIFIE");
}

void TestExportCsv::caracteresDeControle()
{
    QFETCH(QString, branche);
    QFETCH(QString, ligne);
    Fixture f;
    TUtilisateur u = Personne(1);
    u.Prenom = QStringLiteral("Hél") + QChar(0) + QStringLiteral("ne");
    u.Nom = QStringLiteral("N\tM");
    u.ID = QStringLiteral("1\r\nElèves;Profs;X;;;");
    u.Classes = QStringLiteral("4B\x1F"
                               "4A");
    u.CodeDiscipline = QStringLiteral("L1300\x1B");
    f.ajoute(branche, QStringLiteral("4\nA"), u);

    // Each character below U+0020 is one blank; the field with semicolons stays in its column.
    QCOMPARE(f.exporte(branche).mid(3).split('\n').size(), 3); // header, one row, the last CR LF
    // Exports again to the same name, which replaces the file, and checks the row's exact text.
    const QByteArray lignes = f.exporte(branche);
    QCOMPARE(QString::fromUtf8(lignes.mid(3)).split(QStringLiteral("\r\n")).value(1), ligne);
}

void TestExportCsv::sansEnteteBrancheVideAvecGroupes()
{
    Fixture f;
    // With the header turned off, an export with no users is only the three prefix bytes.
    f.programme.options().AjouterEnteteCSV = false;
    // A student load of a file without students but with two groups: every branch may then be
    // exported, the empty "Elèves" included.
    QFile eleves(f.dossier.filePath(QStringLiteral("ElevesSansAdresses.xml")));
    QVERIFY(eleves.open(QIODevice::WriteOnly));
    eleves.write("<BEE_ELEVES><DONNEES><ELEVES/></DONNEES></BEE_ELEVES>");
    eleves.close();
    QFile structures(f.dossier.filePath(QStringLiteral("Structures.xml")));
    QVERIFY(structures.open(QIODevice::WriteOnly));
    structures.write("<BEE_STRUCTURES><DONNEES><GROUPES><GROUPE CODE_STRUCTURE=\"LAT\"></GROUPE>"
                     "<GROUPE CODE_STRUCTURE=\"ESP\"></GROUPE></GROUPES></DONNEES></BEE_STRUCTURES>");
    structures.close();
    // Only the students file is passed, yet two groups appear, so this load also reads
    // Structures.xml from the same folder.
    f.programme.ImporterEleves(eleves.fileName());
    QCOMPARE(f.programme.NbGroupes(), 2);
    QCOMPARE(NombreUtilisateurs(ChercheNoeud(f.programme.arbre().racine(), QStringLiteral("Elèves"))), 0);
    f.interactions.messages.clear();
    // The empty "Elèves" branch exports with "0 utilisateurs" instead of the no-members error that
    // rienAExporter gets.
    QCOMPARE(f.exporte(QStringLiteral("Elèves")), QByteArray("\xEF\xBB\xBF"));
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Information),
             QStringList{QStringLiteral("Exportation CSV terminée !\n0 utilisateurs")});
}

void TestExportCsv::rienAExporter()
{
    Fixture f;
    // An empty branch with nothing loaded: the export stops with an error before the dialog opens,
    // so no name is proposed and no file is written.
    f.branche(QStringLiteral("Professeurs"));
    QCOMPARE(f.exporte(QStringLiteral("Professeurs")), QByteArray());
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Erreur),
             QStringList{QStringLiteral("Il n'y a pas de membres à exporter !")});
    QVERIFY(f.interactions.dernierNomPropose.isEmpty()); // no dialog opened
    QVERIFY(!QFile::exists(f.dossier.filePath(QStringLiteral("sortie.csv"))));
}

void TestExportCsv::dialogueAnnule()
{
    Fixture f;
    f.ajoute(QStringLiteral("Elèves"), QStringLiteral("4A"), Personne(1));
    // No path is queued, so the scripted save dialog gets no answer, and the export ends without
    // any message at all.
    f.programme.ExporterBranche(f.branche(QStringLiteral("Elèves")));
    QVERIFY(f.interactions.messages.isEmpty());
}

void TestExportCsv::ecritureImpossible()
{
    Fixture f;
    f.ajoute(QStringLiteral("Elèves"), QStringLiteral("4A"), Personne(1));
    // An existing file is replaced without a prompt...
    QFile existant(f.dossier.filePath(QStringLiteral("sortie.csv")));
    QVERIFY(existant.open(QIODevice::WriteOnly));
    // Old content longer than the new file, written under the name the export will use.
    existant.write("ancien contenu plus long que le nouveau, bien plus long encore, vraiment bien plus long");
    existant.close();
    // The file now starts with the prefix and the header rather than the old text, and no prompt
    // was scripted.
    QVERIFY(f.exporte(QStringLiteral("Elèves")).startsWith("\xEF\xBB\xBFGroupe primaire"));

    // ...and a file that cannot be written is reported with its full path and the reason.
    const QString impossible = f.dossier.filePath(QStringLiteral("dossier-absent/sortie.csv"));
    f.interactions.fichiersAEnregistrer = {impossible};
    f.interactions.messages.clear();
    // The folder does not exist, so the export returns false. The error quotes the path with
    // native separators and gives the reason, and no success message follows.
    QVERIFY(!f.programme.ExporterBranche(f.branche(QStringLiteral("Elèves"))));
    QCOMPARE(f.interactions.textes(InteractionsScriptees::Genre::Erreur),
             QStringList{QStringLiteral("Impossible d'écrire \"%1\" : dossier introuvable.")
                                     .arg(QDir::toNativeSeparators(impossible))});
    QVERIFY(f.interactions.textes(InteractionsScriptees::Genre::Information).isEmpty());
}

QTEST_GUILESS_MAIN(TestExportCsv)
#include "tst_export_csv.moc"
