/*
 * Tests the code table that maps a function and a code to a label and an abbreviation. The tests
 * cover loading a semicolon-separated file into TListeDisciplinesOuFonctions, looking codes up,
 * adding, changing and deleting rows while the table keeps a key order, and writing the table back
 * to a file. Before each test, init makes a fresh temporary directory, and ecrit puts raw fixture
 * bytes into it for ChargeDisciplinesOuFonctions to read. Champs and Table flatten rows into
 * "F|C|L|A" strings, so one QCOMPARE checks every field and the row order. Several tests write a
 * table, reload it and compare, so the load and write formats must agree.
 */
#include "codes/disciplines.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "outils_test.h"

#include <type_traits>

using namespace tirolan;
using namespace tirolan::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Fields come in file column order, so a flattened row reads like its file line with '|' in place
// of ';'.
QStringList Champs(const TDisciplineOuFonction &r)
{
    return {r.Fonction(), r.Code(), r.DisciplineOuFonction(), r.Abreviation()};
}

// Rows follow the table's own order from lignes(), so a comparison also checks where each row
// sits.
QStringList Table(const TListeDisciplinesOuFonctions &liste)
{
    QStringList t;
    for (const TDisciplineOuFonction &r : liste.lignes())
        t.append(Champs(r).join(QLatin1Char('|')));
    return t;
}

} // namespace

class TestDisciplines : public QObject {
    Q_OBJECT

private slots:
    void init();
    void chargement_data();
    void chargement();
    void chargementAjouteALaTable();
    void fichierAbsent();
    void fichierDansLeDesordre();
    void libelle_data();
    void libelle();
    void libelleTableVide();
    void libelleApresModification();
    void changements_data();
    void changements();
    void ligneEtrangere();
    void fichierRetenu();
    void position();
    void copie();
    void fichierEcrit();
    void allerRetour();
    void allerRetourApresCoupe_data();
    void allerRetourApresCoupe();
    void ecritureImpossible();

private:
    QString ecrit(const QByteArray &contenu);
    // Replaced by init before every test, so each test starts from an empty directory and the old
    // one is removed with its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dossier;
};

void TestDisciplines::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
}

// Always the same file name, so each call overwrites the previous fixture. QVERIFY cannot be used
// in a function that returns a value, so a failed write stops the whole run with qFatal.
QString TestDisciplines::ecrit(const QByteArray &contenu)
{
    const QString chemin = m_dossier->filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size())
        qFatal("cannot write the fixture");
    return chemin;
}

void TestDisciplines::chargement_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QStringList>("table");
    // Blank lines, lines of spaces and lines whose first non-blank character is '#' give no row,
    // whatever the line endings.
    QTest::addRow("only blanks and comments")
        << QByteArray("\r\n   \n# ENS;X;Y;Z\n   #DIR;A;B;C\r\t# x\r") << QStringList();
    // Function and code are upper-cased on load, while label and abbreviation keep their case.
    QTest::addRow("codes upper-cased, labels as written")
        << QByteArray("ens;ab12;Label;Lab\n") << QStringList({U("ENS|AB12|Label|Lab")});
    // "  DIR ; D0010 " loses its surrounding blanks, and a line holding only "EDU" gets three
    // empty fields.
    QTest::addRow("fields trimmed, missing fields empty")
        << QByteArray("  DIR ; D0010 \nEDU\n") << QStringList({U("DIR|D0010||"), U("EDU|||")});
    QTest::addRow("fields after the fourth ignored") << QByteArray("ENS;A;B;C;D;E") << QStringList({U("ENS|A|B|C")});
    // Quotes let a field hold ';', and the quotes themselves are not kept.
    QTest::addRow("quoted field holds the separator")
        << QByteArray("ENS;L0100;\"A; B\";Lettres") << QStringList({U("ENS|L0100|A; B|Lettres")});
    // No header is detected: the first line is data, and its function and code are upper-cased
    // like any other.
    QTest::addRow("header line is a row")
        << QByteArray("Fonction;Code;Libelle;Abreviation") << QStringList({U("FONCTION|CODE|Libelle|Abreviation")});
    // Capacities traced: 12 function letters keep 10, 12 code characters keep 10, 90 label
    // characters keep 80 and 25 abbreviation characters keep 20.
    QTest::addRow("cut to capacity") << (QByteArray("abcdefghijkl;0123456789AB;") + QByteArray(90, 'x') + ';'
                                         + QByteArray(25, 'y'))
                                     << QStringList({U("ABCDEFGHIJ|0123456789|") + QString(80, QLatin1Char('x'))
                                                     + QLatin1Char('|') + QString(20, QLatin1Char('y'))});
    // With no BOM, the byte \xE7 is read as the Windows-1252 ç.
    QTest::addRow("Windows-1252 file") << QByteArray("ENS;L0201;Fran\xE7"
                                                     "ais;Fran\xE7"
                                                     "ais\r\n")
                                       << QStringList({U("ENS|L0201|Français|Français")});
    // After a UTF-8 BOM the text is read as UTF-8. A character outside Windows-1252 comes back as
    // "?", while € and œ, which Windows-1252 has, are kept.
    QTest::addRow("characters Windows-1252 lacks") << QByteArray("\xEF\xBB\xBF"
                                                                 "ENS;X;\xC4\x8C"
                                                                 "a \xE2\x82\xAC;\xC5\x93")
                                                   << QStringList({U("ENS|X|?a €|œ")});
}

void TestDisciplines::chargement()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, table);
    TListeDisciplinesOuFonctions liste;
    // The returned count must equal the number of expected rows.
    QCOMPARE(ChargeDisciplinesOuFonctions(liste, ecrit(contenu)), int(table.size()));
    QCOMPARE(Table(liste), table);
}

void TestDisciplines::chargementAjouteALaTable()
{
    TListeDisciplinesOuFonctions liste;
    liste.ajoute(LigneCode(U("ENS"), U("B"), U("b"), U("b")));
    // Loading does not clear the table: the count is 2 although the file holds one row, so it
    // includes the row already there. ENS;A lands before ENS;B by key.
    QCOMPARE(ChargeDisciplinesOuFonctions(liste, ecrit("ENS;A;a;a\n")), 2);
    QCOMPARE(Table(liste), QStringList({U("ENS|A|a|a"), U("ENS|B|b|b")}));
}

void TestDisciplines::fichierAbsent()
{
    TListeDisciplinesOuFonctions liste;
    // A missing file is not an error: the count is 0 and the table stays empty.
    QCOMPARE(ChargeDisciplinesOuFonctions(liste, m_dossier->filePath(QStringLiteral("absent.csv"))), 0);
    QVERIFY(liste.estVide());
}

void TestDisciplines::fichierDansLeDesordre()
{
    // A file edited by hand: lines in no order, function codes of unequal length.
    const QByteArray contenu = "ENS;Z9;Zeta;Z\n"
                               "DIR;D0010;Direction;Direction\n"
                               "ENSX;A;Long;Long\n"
                               "ENS;A1;Alpha;A\n"
                               "EDU;E0030;Education;Vie scolaire\n"
                               "ENS;L-1;Tiret;T\n"
                               "AB;C;Court;Court\n";
    TListeDisciplinesOuFonctions liste;
    QCOMPARE(ChargeDisciplinesOuFonctions(liste, ecrit(contenu)), 7);
    for (const TDisciplineOuFonction &r : liste.lignes())
        QCOMPARE(LibelleDisciplineOuFonction(liste, r.Fonction(), r.Code()), r.Abreviation());
    // Lookup ignores case.
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("edu"), U("e0030")), U("Vie scolaire"));
}

void TestDisciplines::libelle_data()
{
    QTest::addColumn<QString>("fonction");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("libelle");
    QTest::addRow("exact") << U("ENS") << U("AB12") << U("Lab");
    QTest::addRow("small letters") << U("ens") << U("ab12") << U("Lab");
    // "EN" with "SAB12" finds ENS/AB12, so the key compared is function and code joined, not field
    // by field.
    QTest::addRow("joined key") << U("EN") << U("SAB12") << U("Lab");
    QTest::addRow("first row") << U("DIR") << U("D0010") << U("Direction");
    QTest::addRow("last row") << U("EDU") << U("E0030") << U("Vie scolaire");
    QTest::addRow("teacher code absent") << U("ENS") << U("ZZ99") << U("ProfsAutres");
    // No prefix match: a key longer than any row's key is simply absent.
    QTest::addRow("key longer than a row") << U("ENS") << U("AB123") << U("ProfsAutres");
    // FIJ, MAR and RPJ fall back to ProfsAutres like ENS, in any case and even with an empty code.
    QTest::addRow("function FIJ small") << U("fij") << U("X") << U("ProfsAutres");
    QTest::addRow("function MAR") << U("MAR") << QString() << U("ProfsAutres");
    QTest::addRow("function RPJ") << U("RPJ") << U("X") << U("ProfsAutres");
    // Any other function falls back to AdminAutres.
    QTest::addRow("other function") << U("DOC") << U("X") << U("AdminAutres");
}

void TestDisciplines::libelle()
{
    QFETCH(QString, fonction);
    QFETCH(QString, code);
    QFETCH(QString, libelle);
    TListeDisciplinesOuFonctions liste;
    liste.ajoute(LigneCode(U("DIR"), U("D0010"), U("Chef"), U("Direction")));
    liste.ajoute(LigneCode(U("EDU"), U("E0030"), U("CPE"), U("Vie scolaire")));
    liste.ajoute(LigneCode(U("ENS"), U("AB12"), U("Label"), U("Lab")));
    QCOMPARE(LibelleDisciplineOuFonction(liste, fonction, code), libelle);
}

void TestDisciplines::libelleTableVide()
{
    const TListeDisciplinesOuFonctions liste;
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("ENS"), U("L0100")), U("ProfsAutres"));
    // On an empty table, the fallback still depends only on the function.
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("DIR"), U("D0010")), U("AdminAutres"));
}

void TestDisciplines::libelleApresModification()
{
    // A modified row keeps its place, so the table may leave key order: every code must still
    // be found, and a former code no more.
    TListeDisciplinesOuFonctions liste;
    for (const char *code : {"L0100", "L0202", "L0422", "L1000", "L1300", "L1500", "L1900"})
        liste.ajoute(LigneCode(U("ENS"), U(code), U("x"), U(code)));
    // Copying the stored row first keeps the other fields while only the code changes.
    TDisciplineOuFonction nouvelle = liste.ligne(1);
    // Row 1 gets a key that sorts after every other row, and row 5 below gets one that sorts
    // before all. Both are worst cases for a search by halving.
    nouvelle.setCode(U("L9999"));
    QVERIFY(liste.modifie(&liste.ligne(1), nouvelle));
    nouvelle = liste.ligne(5);
    nouvelle.setCode(U("A0001"));
    QVERIFY(liste.modifie(&liste.ligne(5), nouvelle));
    QCOMPARE(liste.ligne(1).Code(), U("L9999"));
    QCOMPARE(liste.ligne(5).Code(), U("A0001"));
    // The abbreviation is still the one given at creation, because only the code changed.
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("ENS"), U("L9999")), U("L0202"));
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("ens"), U("a0001")), U("L1500"));
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("ENS"), U("L0202")), U("ProfsAutres"));
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("ENS"), U("L1500")), U("ProfsAutres"));
    for (const char *code : {"L0100", "L0422", "L1000", "L1300", "L1900"})
        QCOMPARE(LibelleDisciplineOuFonction(liste, U("ENS"), U(code)), U(code));
}

void TestDisciplines::changements_data()
{
    // Each step: "+F;C;A" adds, "~F;C>F;C;A" modifies the row of key F;C, "-F;C" deletes it.
    QTest::addColumn<QStringList>("etapes");
    QTest::addColumn<QStringList>("table");
    QTest::addRow("additions in any order go in key order")
        << QStringList{U("+ENS;L1300;Maths"), U("+DIR;D0010;Dir"), U("+ENS;L0100;Lettres"), U("+ZZZ;Z;Z"),
                       U("+ABC;A;A")}
        << QStringList{U("ABC|A"), U("DIR|D0010"), U("ENS|L0100"), U("ENS|L1300"), U("ZZZ|Z")};
    // Case is ignored when keys compare, so ens;l0100 equals ENS;L0100, and the newer row goes
    // before the older one.
    QTest::addRow("an equal key goes before its equal")
        << QStringList{U("+ENS;L0100;Premier"), U("+ens;l0100;Second")} << QStringList{U("ens|l0100"), U("ENS|L0100")};
    // The new key Z would sort last, but the row stays at index 0.
    QTest::addRow("a modified row keeps its place")
        << QStringList{U("+ENS;A;a"), U("+ENS;B;b"), U("+ENS;C;c"), U("~ENS;A>ENS;Z;z")}
        << QStringList{U("ENS|Z"), U("ENS|B"), U("ENS|C")};
    QTest::addRow("a label changed only")
        << QStringList{U("+ENS;A;a"), U("+ENS;B;b"), U("~ENS;B>ENS;B;autre")} << QStringList{U("ENS|A"), U("ENS|B")};
    QTest::addRow("deletions") << QStringList{U("+ENS;A;a"), U("+ENS;B;b"), U("+ENS;C;c"), U("-ENS;B"), U("-ENS;A")}
                               << QStringList{U("ENS|C")};
    QTest::addRow("delete, then add the same key")
        << QStringList{U("+ENS;A;a"), U("-ENS;A"), U("+ENS;A;encore")} << QStringList{U("ENS|A")};
    // After -A and ~C>0 the table is B, 0, out of key order. ENS;1 is still placed first, compared
    // against the table as it stands.
    QTest::addRow("modified after a deletion")
        << QStringList{U("+ENS;A;a"), U("+ENS;B;b"), U("+ENS;C;c"), U("-ENS;A"), U("~ENS;C>ENS;0;zero"), U("+ENS;1;un")}
        << QStringList{U("ENS|1"), U("ENS|B"), U("ENS|0")};
}

void TestDisciplines::changements()
{
    QFETCH(QStringList, etapes);
    QFETCH(QStringList, table);
    TListeDisciplinesOuFonctions liste;
    QSet<QString> attendus; // the keys the lookup must find
    int nombre = 0;
    for (const QString &etape : std::as_const(etapes)) {
        const QString corps = etape.mid(1);
        if (etape.front() == QLatin1Char('+')) {
            const QStringList c = corps.split(QLatin1Char(';'));
            // ajoute returns the stored row, with fields in the case given; only loading from a
            // file upper-cases them.
            const TDisciplineOuFonction &r = liste.ajoute(LigneCode(c[0], c[1], c[2], c[2]));
            QCOMPARE(Champs(r), (QStringList{c[0], c[1], c[2], c[2]}));
            // Keys are stored upper-cased because lookup ignores case; otherwise the set would
            // hold "ens…" and "ENS…" as two keys.
            attendus.insert(c[0].toUpper() + c[1].toUpper());
            ++nombre;
        } else if (etape.front() == QLatin1Char('~')) {
            const QStringList avantApres = corps.split(QLatin1Char('>'));
            const QStringList a = avantApres[0].split(QLatin1Char(';'));
            const QStringList n = avantApres[1].split(QLatin1Char(';'));
            const TDisciplineOuFonction *r = liste.cherche(a[0], a[1]);
            QVERIFY(r);
            // The same pointer r is checked afterwards: modifie changes the row in place, so r
            // still points at it.
            QVERIFY(liste.modifie(r, *LigneCode(n[0], n[1], n[2], n[2])));
            QCOMPARE(Champs(*r), (QStringList{n[0], n[1], n[2], n[2]}));
            // The removal comes before the insertion so that a change of label only still leaves
            // its key expected.
            attendus.remove(a[0].toUpper() + a[1].toUpper());
            attendus.insert(n[0].toUpper() + n[1].toUpper());
        } else {
            const QStringList c = corps.split(QLatin1Char(';'));
            QVERIFY(liste.supprime(liste.cherche(c[0], c[1])));
            attendus.remove(c[0].toUpper() + c[1].toUpper());
            --nombre;
        }
        // After every change, each row's key is found by halving (one of equal keys answers
        // for them all), a former key no more.
        for (const TDisciplineOuFonction &r : liste.lignes()) {
            const TDisciplineOuFonction *trouvee = liste.cherche(r.Fonction(), r.Code());
            QVERIFY(trouvee);
            // With equal keys any one of them may answer, so only the keys are compared, ignoring
            // case.
            QCOMPARE((trouvee->Fonction() + trouvee->Code()).toUpper(), (r.Fonction() + r.Code()).toUpper());
        }
        for (const QString &cle : std::as_const(attendus))
            QVERIFY2(liste.cherche(cle, QString()), qPrintable(cle));
        QCOMPARE(liste.nombre(), nombre);
    }
    QStringList cles;
    for (const TDisciplineOuFonction &r : liste.lignes())
        cles.append(r.Fonction() + QLatin1Char('|') + r.Code());
    QCOMPARE(cles, table);
    QVERIFY(!liste.cherche(U("ABSENT"), U("X")));
}

void TestDisciplines::ligneEtrangere()
{
    TListeDisciplinesOuFonctions liste;
    liste.ajoute(LigneCode(U("ENS"), U("A"), U("a"), U("a")));
    const auto autre = LigneCode(U("ENS"), U("A"), U("a"), U("a"));
    // A row with the same fields that the table does not hold is refused by modifie, supprime and
    // positionDe (which gives -1). Rows are identified by address, not content, and nullptr is
    // refused too.
    QVERIFY(!liste.modifie(autre.get(), *LigneCode(U("DIR"), U("B"), U("b"), U("b"))));
    QVERIFY(!liste.supprime(autre.get()));
    QVERIFY(!liste.supprime(nullptr));
    QCOMPARE(liste.positionDe(autre.get()), -1);
    QCOMPARE(liste.positionDe(&liste.ligne(0)), 0);
    QCOMPARE(Table(liste), QStringList{U("ENS|A|a|a")});
}

void TestDisciplines::fichierRetenu()
{
    // The table saves itself to the file it was loaded from, even when that file was absent.
    const QString chemin = m_dossier->filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
    TListeDisciplinesOuFonctions liste;
    // Charge remembers the path even when the file is absent, and Enregistre without an argument
    // writes there.
    QCOMPARE(liste.Charge(chemin), 0);
    QCOMPARE(liste.Fichier(), chemin);
    liste.ajoute(LigneCode(U("DOC"), U("E0040"), U("Documentation"), U("CDI")));
    QVERIFY2(liste.Enregistre(), qPrintable(liste.Enregistre().raison()));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The written form starts with a UTF-8 BOM and ends each line with CRLF.
    QCOMPARE(f.readAll(),
             QByteArray("\xEF\xBB\xBF"
                        "DOC;E0040;Documentation;CDI\r\n"));
    // Checked at compile time: the table can be neither copied nor copy-assigned, which fits rows
    // being identified by their address.
    static_assert(!std::is_copy_constructible_v<TListeDisciplinesOuFonctions>);
    static_assert(!std::is_copy_assignable_v<TListeDisciplinesOuFonctions>);
}

void TestDisciplines::position()
{
    TListeDisciplinesOuFonctions liste;
    // PositionDisciplineOuFonction gives the index where a row would be inserted by key, and 0 on
    // an empty table.
    QCOMPARE(PositionDisciplineOuFonction(liste, *LigneCode(U("ENS"), U("A"), {}, {})), 0);
    liste.ajoute(LigneCode(U("DIR"), U("D0010"), {}, {}));
    liste.ajoute(LigneCode(U("ENS"), U("L0100"), {}, {}));
    liste.ajoute(LigneCode(U("ENS"), U("L0300"), {}, {}));
    QCOMPARE(PositionDisciplineOuFonction(liste, *LigneCode(U("ZZZ"), U("Z"), {}, {})), 3);
    // ens;l0200 lies between L0100 and L0300 when case is ignored, giving 2.
    QCOMPARE(PositionDisciplineOuFonction(liste, *LigneCode(U("ens"), U("l0200"), {}, {})), 2);
    // An equal key gives the index of its equal, 1, so the new row would go before it.
    QCOMPARE(PositionDisciplineOuFonction(liste, *LigneCode(U("ENS"), U("L0100"), {}, {})), 1);
    QCOMPARE(PositionDisciplineOuFonction(liste, *LigneCode(U("A"), {}, {}, {})), 0);
}

void TestDisciplines::copie()
{
    const auto source = LigneCode(U("ENS"), U("L0100"), U("Lettres modernes"), U("Lettres"));
    TDisciplineOuFonction destination;
    destination.setAbreviation(U("ancien"));
    // Every field of the destination is overwritten, including one that was already set.
    CopieDisciplineOuFonction(*source, destination);
    QCOMPARE(Champs(destination), Champs(*source));
}

void TestDisciplines::fichierEcrit()
{
    TListeDisciplinesOuFonctions liste;
    liste.ajoute(LigneCode(U("ens"), U("l0100"), U("lettres"), U("LETTRES")));
    liste.ajoute(LigneCode(U("EDU"), U("E0030"), U("Vie scolaire"), U("Edu")));
    liste.ajoute(LigneCode(U("ENS"), U("L0100"), U("Lettres"), U("Lettres"))); // goes before its equal
    liste.ajoute(LigneCode(U("dir"), U("D0010"), U("Direction"), U("Dir")));
    // Key order and line order differ here: "ENSXA" comes before "ENSZ", "ENS;Z" before "ENSX;A".
    liste.ajoute(LigneCode(U("ENS"), U("Z"), U("Zeta"), U("Z")));
    liste.ajoute(LigneCode(U("ENSX"), U("A"), U("Alpha"), U("A")));
    const QStringList avant = Table(liste);
    // "dir" sorts before "EDU" only because case is ignored in key comparison.
    QCOMPARE(avant.first(), U("dir|D0010|Direction|Dir"));
    QCOMPARE(avant.mid(4), (QStringList{U("ENSX|A|Alpha|A"), U("ENS|Z|Zeta|Z")}));
    const QString chemin = m_dossier->filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
    QVERIFY(EnregistreDisciplinesOuFonctions(liste, chemin));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is ordered by function, then code, ignoring case, not by table order. The pair
    // ENS;L0100/ens;l0100 gives one line, the one earlier in the table.
    QCOMPARE(f.readAll(),
             QByteArray("\xEF\xBB\xBF"
                        "dir;D0010;Direction;Dir\r\n"
                        "EDU;E0030;Vie scolaire;Edu\r\n"
                        "ENS;L0100;Lettres;Lettres\r\n"
                        "ENS;Z;Zeta;Z\r\n"
                        "ENSX;A;Alpha;A\r\n"));
    // Writing leaves the table's own order untouched.
    QCOMPARE(Table(liste), avant); // the table itself keeps its order
}

void TestDisciplines::allerRetour()
{
    TListeDisciplinesOuFonctions liste;
    liste.ajoute(LigneCode(U("ENS"), U("L0100"), U("Lettres; langues"), U("Let;Lang")));
    liste.ajoute(LigneCode(U("ENS"), U("L0200"), U("Dit \"le grand\""), U("\"X\"")));
    liste.ajoute(LigneCode(U("ENS"), U("L0300"), U("a;\"b\";c"), U("\"")));
    liste.ajoute(LigneCode(U("ENS"), U("L0400"), U("Éducation musicale"), U("Musique")));
    const QString chemin = m_dossier->filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
    QVERIFY(EnregistreDisciplinesOuFonctions(liste, chemin));

    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A field holding ';' is written between quotes.
    QVERIFY(f.readAll().contains("ENS;L0100;\"Lettres; langues\";\"Let;Lang\"\r\n"));
    f.close();

    TListeDisciplinesOuFonctions relue;
    QCOMPARE(ChargeDisciplinesOuFonctions(relue, chemin), 4);
    // The reloaded table must equal the one written, quotes, accents and order included.
    QCOMPARE(Table(relue), Table(liste));
}

void TestDisciplines::allerRetourApresCoupe_data()
{
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<QString>("rangee");
    // One character under the label and abbreviation capacities, so the cut falls right after
    // them.
    const QByteArray libelle79(79, 'l');
    const QByteArray abreviation19(19, 'a');
    // A cut that ends on a blank or a control character used to keep it: written, then trimmed
    // at the next load, the row came back different.
    QTest::addRow("fonction coupée sur un blanc")
        << QByteArray("ABCDEFGHI JKL;L0100;Lettres;Let") << U("ABCDEFGHI|L0100|Lettres|Let");
    QTest::addRow("code coupé sur des tabulations")
        << QByteArray("ENS;L0100\t\t\t\t\tX;Lettres;Let") << U("ENS|L0100|Lettres|Let");
    QTest::addRow("libellé coupé sur un blanc")
        << QByteArray("ENS;L0100;" + libelle79 + " suite;Let") << QString::fromUtf8("ENS|L0100|" + libelle79 + "|Let");
    QTest::addRow("abréviation coupée sur un caractère de contrôle")
        << QByteArray("ENS;L0100;Lettres;" + abreviation19 + "\x01suite")
        << QString::fromUtf8("ENS|L0100|Lettres|" + abreviation19);
    // With nothing cut, the ending non-breaking space is not stripped, so the space before it
    // stays too. These bytes without a BOM are read as UTF-8 here.
    QTest::addRow("blanc gardé quand rien n'est coupé")
        << QByteArray("ENS;L0100;Lettres \xc2\xa0;Let") << U("ENS|L0100|Lettres \xc2\xa0|Let");
    // Quoted in the file, these fields keep what an unquoted field would lose at the next load.
    QTest::addRow("caractères de contrôle en fin de ligne, entre guillemets")
        << QByteArrayLiteral("EJS;\"a;b\";\"dit\x19\0\0\0\"")
        << QString::fromUtf8(QByteArrayLiteral("EJS|A;B|dit\x19\0\0\0|"));
    // Quoted fields keep surrounding blanks, tabs and control characters, even in the function.
    QTest::addRow("blancs autour d'un champ, entre guillemets")
        << QByteArray("\"\tENS\";\" L0100\";\" Lettres \";\"Let\x01\"") << U("\tENS| L0100| Lettres |Let\x01");
    // A quoted "#ENS" is data, not a comment line.
    QTest::addRow("fonction commençant par #, entre guillemets")
        << QByteArray("\"#ENS\";L0100;Lettres;Let") << U("#ENS|L0100|Lettres|Let");
}

void TestDisciplines::allerRetourApresCoupe()
{
    QFETCH(QByteArray, ligne);
    QFETCH(QString, rangee);
    const QString chemin = m_dossier->filePath(QStringLiteral("coupe.csv"));
    QVERIFY(EcritFichier(chemin, ligne + "\r\n"));
    TListeDisciplinesOuFonctions liste;
    QCOMPARE(ChargeDisciplinesOuFonctions(liste, chemin), 1);
    QCOMPARE(Table(liste), QStringList{rangee});

    const QString copie = m_dossier->filePath(QStringLiteral("copie.csv"));
    // Writing must preserve anything a later load would strip or cut, so the reloaded table
    // matches the one written.
    QVERIFY(EnregistreDisciplinesOuFonctions(liste, copie));
    TListeDisciplinesOuFonctions relue;
    QCOMPARE(ChargeDisciplinesOuFonctions(relue, copie), 1);
    QCOMPARE(Table(relue), Table(liste));
}

void TestDisciplines::ecritureImpossible()
{
    TListeDisciplinesOuFonctions liste;
    liste.ajoute(LigneCode(U("ENS"), U("A"), U("a"), U("a")));
    // The subdirectory does not exist and is not created. The Resultat converts to false and
    // carries a reason.
    const Resultat<> ecrit = EnregistreDisciplinesOuFonctions(liste, m_dossier->filePath(QStringLiteral("absent/x.csv")));
    QVERIFY(!ecrit);
    QVERIFY(!ecrit.raison().isEmpty());
}

// No application object is created; none of these tests needs one.
QTEST_APPLESS_MAIN(TestDisciplines)
#include "tst_disciplines.moc"
