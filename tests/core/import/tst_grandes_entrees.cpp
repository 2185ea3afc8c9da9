// Inputs of one shape repeated many times, which used to cost time growing with the square of
// their size: the results must be the ones the small cases give (names, node order, Classes
// and Membres texts). The time itself is measured by a bench, never asserted here.

#include "app/interactions.h"
#include "app/programme.h"

#include <QTemporaryDir>
#include <QtTest>

#include "outils_test.h"

using namespace tirolan;
using namespace tirolan::test;

namespace {

// Every test repeats its piece N times and checks counts and texts against N, so a result that
// came out right only for small inputs would show here.
constexpr int N = 20000;

struct Fixture : ProgrammeEssai {
    // Follows the path from the root one text at a time through ChercheNoeud; an empty path gives
    // the root itself. Callers verify the result before reading through it.
    const Noeud *noeud(const QStringList &chemin) const
    {
        const Noeud *n = programme.arbre().racine();
        for (const QString &t : chemin)
            n = ChercheNoeud(n, t);
        return n;
    }
};

// A minimal UTF-8 students export holding the two fragments as they are. The two-argument arg
// fills both places in one pass, so a %1 or %2 inside the students text is not replaced again.
QByteArray Eleves(const QString &eleves, const QString &structures)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BEE_ELEVES><DONNEES><ELEVES>%1</ELEVES>"
                          "<STRUCTURES>%2</STRUCTURES></DONNEES></BEE_ELEVES>\n")
        .arg(eleves, structures)
        .toUtf8();
}

// One student with sex code 2. The names are given in upper case, and the tests expect the import
// to rewrite first names in its own case, with accents.
QString Eleve(const QString &id, const QString &nom, const QString &prenom)
{
    return QStringLiteral("<ELEVE ELEVE_ID=\"%1\"><NOM_DE_FAMILLE>%2</NOM_DE_FAMILLE><PRENOM>%3</PRENOM>"
                          "<CODE_SEXE>2</CODE_SEXE></ELEVE>\n")
        .arg(id, nom, prenom);
}

// Links a student key to one structure of type D, the kind the import turns into a class.
QString Paire(const QString &id, const QString &classe)
{
    return QStringLiteral("<STRUCTURES_ELEVE ELEVE_ID=\"%1\"><STRUCTURE><CODE_STRUCTURE>%2</CODE_STRUCTURE>"
                          "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n")
        .arg(id, classe);
}

// A minimal STS export: the individuals and the divisions go into their sections, under a fixed
// UAJ.
QByteArray Sts(const QString &individus, const QString &divisions)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<STS_EDT><PARAMETRES><UAJ CODE=\"0590001A\"/>"
                          "</PARAMETRES><DONNEES><INDIVIDUS>%1</INDIVIDUS><STRUCTURE><DIVISIONS>%2</DIVISIONS>"
                          "</STRUCTURE></DONNEES></STS_EDT>\n")
        .arg(individus, divisions)
        .toUtf8();
}

} // namespace

class TestGrandesEntrees : public QObject {
    Q_OBJECT
private slots:
    void prenomAuxMilleTirets();
    void groupeAuxNombreusesClasses();
    void eleveIdPartage();
    void professeurDansBeaucoupDeDivisions();
    void beaucoupDeCodesInconnus();
    void fichierCoupeDansLesEleves();
};

void TestGrandesEntrees::prenomAuxMilleTirets()
{
    // One first name of N+1 hyphen-joined parts, to check that each part is rewritten on its own.
    Fixture f;
    const QString chemin = f.dossier.filePath(QStringLiteral("eleves.xml"));
    QVERIFY(EcritFichier(chemin,
                         Eleves(Eleve(QStringLiteral("1"), QStringLiteral("NOM"),
                                      QStringLiteral("ZOE-").repeated(N) + QStringLiteral("LEA")),
                                Paire(QStringLiteral("1"), QStringLiteral("6A")))));
    f.programme.ImporterEleves(chemin);
    const Noeud *classe = f.noeud({QStringLiteral("Elèves"), QStringLiteral("6A")});
    QVERIFY(classe);
    QCOMPARE(classe->nombreEnfants(), 1);
    // Each "ZOE-" becomes "Zoé-" and the final "LEA" becomes "Léa": N+1 parts, none lost or
    // merged.
    QCOMPARE(classe->enfant(0)->utilisateur()->Prenom, QStringLiteral("Zoé-").repeated(N) + QStringLiteral("Léa"));
}

void TestGrandesEntrees::groupeAuxNombreusesClasses()
{
    Fixture f;
    const QString eleves = f.dossier.filePath(QStringLiteral("eleves.xml"));
    // No student and no class: the group under the tree comes only from the Structures.xml written
    // beside this file.
    QVERIFY(EcritFichier(eleves, Eleves(QString(), QString())));
    QString membres;
    QStringList attendues;
    for (int i = 0; i < N; ++i) {
        const QString c = QStringLiteral("C%1").arg(i);
        membres +=
            QStringLiteral("<DIVISION_APPARTENANCE><CODE_STRUCTURE>%1</CODE_STRUCTURE></DIVISION_APPARTENANCE>").arg(c);
        attendues << c;
    }
    // Written in the same folder as eleves.xml, under the name the import looks for, it gives one
    // group G whose N member classes run from C0 to C19999.
    QVERIFY(EcritFichier(f.dossier.filePath(QStringLiteral("Structures.xml")),
                         QStringLiteral("<BEE_STRUCTURES><DONNEES><GROUPES><GROUPE CODE_STRUCTURE=\"G\">"
                                        "<DIVISIONS_APPARTENANCE>%1</DIVISIONS_APPARTENANCE></GROUPE></GROUPES>"
                                        "</DONNEES></BEE_STRUCTURES>")
                             .arg(membres)
                             .toUtf8()));
    f.programme.ImporterEleves(eleves);
    const Noeud *groupe = f.noeud({QStringLiteral("Groupes interclasses"), QStringLiteral("G")});
    QVERIFY(groupe);
    // Membres keeps the file's order, "C0,C1,...", not the tree's.
    QCOMPARE(groupe->groupe()->Membres, attendues.join(QLatin1Char(',')));
    // Member classes are not sorted among themselves... unless the tree is: compare as a set
    // of texts in the tree's order after its sort.
    QStringList textes;
    for (int i = 0; i < groupe->nombreEnfants(); ++i)
        textes << groupe->enfant(i)->texte();
    // One child per member class, none merged or dropped.
    QCOMPARE(textes.size(), N);
    QStringList triees = attendues;
    std::sort(triees.begin(), triees.end());
    std::sort(textes.begin(), textes.end());
    QCOMPARE(textes, triees);
}

void TestGrandesEntrees::eleveIdPartage()
{
    Fixture f;
    QString eleves, paires;
    for (int i = 0; i < N; ++i)
        eleves += Eleve(QStringLiteral("7"), QStringLiteral("NOM%1").arg(i), QStringLiteral("ZOE"));
    // The same key in several classes: every student goes to the first in French order.
    paires = Paire(QStringLiteral("7"), QStringLiteral("6B")) + Paire(QStringLiteral("7"), QStringLiteral("6A"))
        + Paire(QStringLiteral("7"), QStringLiteral("6C"));
    const QString chemin = f.dossier.filePath(QStringLiteral("eleves.xml"));
    QVERIFY(EcritFichier(chemin, Eleves(eleves, paires)));
    f.programme.ImporterEleves(chemin);
    const Noeud *classe = f.noeud({QStringLiteral("Elèves"), QStringLiteral("6A")});
    QVERIFY(classe);
    // All N students share key 7 and all of them land under 6A.
    QCOMPARE(classe->nombreEnfants(), N);
    // 6B still gets its node from its pair, but no student.
    QCOMPARE(f.noeud({QStringLiteral("Elèves"), QStringLiteral("6B")})->nombreEnfants(), 0);
    // The count of placed students equals the N under 6A, so no student is counted in a second
    // class.
    QCOMPARE(f.programme.NbElevesClasses(), N);
}

void TestGrandesEntrees::professeurDansBeaucoupDeDivisions()
{
    Fixture f;
    QString divisions;
    QStringList attendues;
    for (int i = 0; i < N; ++i) {
        const QString c = QStringLiteral("D%1").arg(i);
        divisions +=
            QStringLiteral("<DIVISION CODE=\"%1\"><SERVICES><SERVICE><ENSEIGNANTS><ENSEIGNANT ID=\"42\"></ENSEIGNANT>"
                           "</ENSEIGNANTS></SERVICE></SERVICES></DIVISION>")
                .arg(c);
        // Prepending gives the expected order with the newest first: D19999 down to D0.
        attendues.prepend(c);
    }
    const QString chemin = f.dossier.filePath(QStringLiteral("sts.xml"));
    QVERIFY(EcritFichier(chemin,
                         Sts(QStringLiteral("<INDIVIDU ID=\"42\"><NOM_USAGE>DUPONT</NOM_USAGE><PRENOM>JEAN"
                                            "</PRENOM><FONCTION>ENS</FONCTION></INDIVIDU>"),
                             divisions)));
    f.programme.ImporterSts(chemin);
    const Noeud *profs = f.noeud({QStringLiteral("Professeurs")});
    QVERIFY(profs);
    // One teacher, however many divisions name ID 42.
    QCOMPARE(NombreUtilisateurs(profs), 1);
    // The teacher's node sits under the first child of Professeurs.
    const Noeud *prof = profs->enfant(0)->enfant(0);
    // The most recent division first, as for a few.
    QCOMPARE(prof->utilisateur()->Classes, attendues.join(QLatin1Char(',')));
    // One child per division.
    QCOMPARE(prof->nombreEnfants(), N);
}

void TestGrandesEntrees::beaucoupDeCodesInconnus()
{
    Fixture f;
    QString individus;
    // The one-argument arg fills every %1, so individual i gets ID i and discipline code Xi.
    for (int i = 0; i < N; ++i)
        individus += QStringLiteral("<INDIVIDU ID=\"%1\"><NOM_USAGE>NOM</NOM_USAGE><PRENOM>JEAN</PRENOM>"
                                    "<DISCIPLINES><DISCIPLINE CODE=\"X%1\"><LIBELLE_COURT>L</LIBELLE_COURT>"
                                    "</DISCIPLINE></DISCIPLINES></INDIVIDU>")
                         .arg(i);
    const QString chemin = f.dossier.filePath(QStringLiteral("sts.xml"));
    QVERIFY(EcritFichier(chemin, Sts(individus, QString())));
    f.programme.ImporterSts(chemin);
    // Codes the program does not know are gathered under the "?" node.
    const Noeud *inconnu = f.noeud({QStringLiteral("?")});
    QVERIFY(inconnu);
    // One node per code, each holding its one teacher: N nodes and N users.
    QCOMPARE(inconnu->nombreEnfants(), N);
    QCOMPARE(NombreUtilisateurs(inconnu), N);
    // A code node is named "code;label", so individual 7 is found under "X7;L".
    const Noeud *x7 = ChercheNoeud(inconnu, QStringLiteral("X7;L"));
    QVERIFY(x7);
    QCOMPARE(x7->nombreEnfants(), 1);
    QCOMPARE(x7->enfant(0)->utilisateur()->ID, QStringLiteral("7"));
}

void TestGrandesEntrees::fichierCoupeDansLesEleves()
{
    // A download cut among the students: the pass looking for the classes finds neither them nor
    // the end of DONNEES, and must still read the rest once, not once per part; nothing is loaded.
    Fixture f;
    QString eleves;
    for (int i = 0; i < N; ++i)
        eleves += Eleve(QString::number(i + 1), QStringLiteral("NOM%1").arg(i), QStringLiteral("ZOE"));
    const QString chemin = f.dossier.filePath(QStringLiteral("eleves.xml"));
    // The file stops inside a tag name, with no STRUCTURES section and no closing tags.
    QVERIFY(EcritFichier(chemin, QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BEE_ELEVES><DONNEES>"
                                                   "<ELEVES>")
                             + eleves.toUtf8() + QByteArrayLiteral("<ELEVE ELEVE_ID=\"0\"><NOM_DE_FAM")));
    f.programme.ImporterEleves(chemin);
    // Nothing of the cut file reaches the base or the tree.
    QCOMPARE(f.programme.NbElevesBase(), 0);
    QCOMPARE(f.programme.arbre().racine()->nombreEnfants(), 0);
    const QStringList erreurs = f.interactions.textes(InteractionsScriptees::Genre::Erreur);
    // Exactly one error, and its text says the file is incomplete.
    QCOMPARE(erreurs.size(), 1);
    QVERIFY(erreurs.first().contains(QStringLiteral("incomplet")));
}

QTEST_GUILESS_MAIN(TestGrandesEntrees)
#include "tst_grandes_entrees.moc"
