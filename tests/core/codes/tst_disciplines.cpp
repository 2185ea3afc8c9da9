#include "codes/disciplines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tirolan;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

PDisciplineOuFonction Ligne(const QString &fonction, const QString &code, const QString &libelle,
                            const QString &abreviation)
{
    auto r = std::make_unique<TDisciplineOuFonction>();
    r->setFonction(fonction);
    r->setCode(code);
    r->setDisciplineOuFonction(libelle);
    r->setAbreviation(abreviation);
    return r;
}

QStringList Champs(const TDisciplineOuFonction &r)
{
    return {r.Fonction(), r.Code(), r.DisciplineOuFonction(), r.Abreviation()};
}

QStringList Table(const TListeDisciplinesOuFonctions &liste)
{
    QStringList t;
    for (const auto &r : liste)
        t.append(Champs(*r).join(QLatin1Char('|')));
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
    void position();
    void copie();
    void fichierEcrit();
    void allerRetour();
    void ecritureImpossible();

private:
    QString ecrit(const QByteArray &contenu);
    std::unique_ptr<QTemporaryDir> m_dossier;
};

void TestDisciplines::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
}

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
    QTest::addRow("only blanks and comments") << QByteArray("\r\n   \n# ENS;X;Y;Z\n   #DIR;A;B;C\r\t# x\r")
                                              << QStringList();
    QTest::addRow("codes upper-cased, labels as written")
        << QByteArray("ens;ab12;Label;Lab\n") << QStringList({U("ENS|AB12|Label|Lab")});
    QTest::addRow("fields trimmed, missing fields empty")
        << QByteArray("  DIR ; D0010 \nEDU\n") << QStringList({U("DIR|D0010||"), U("EDU|||")});
    QTest::addRow("fields after the fourth ignored")
        << QByteArray("ENS;A;B;C;D;E") << QStringList({U("ENS|A|B|C")});
    QTest::addRow("quoted field holds the separator")
        << QByteArray("ENS;L0100;\"A; B\";Lettres") << QStringList({U("ENS|L0100|A; B|Lettres")});
    QTest::addRow("header line is a row")
        << QByteArray("Fonction;Code;Libelle;Abreviation") << QStringList({U("FONCTION|CODE|Libelle|Abreviation")});
    QTest::addRow("cut to capacity")
        << (QByteArray("abcdefghijkl;0123456789AB;") + QByteArray(90, 'x') + ';' + QByteArray(25, 'y'))
        << QStringList({U("ABCDEFGHIJ|0123456789|") + QString(80, QLatin1Char('x')) + QLatin1Char('|')
                        + QString(20, QLatin1Char('y'))});
    QTest::addRow("Windows-1252 file")
        << QByteArray("ENS;L0201;Fran\xE7" "ais;Fran\xE7" "ais\r\n") << QStringList({U("ENS|L0201|Français|Français")});
    QTest::addRow("characters Windows-1252 lacks")
        << QByteArray("\xEF\xBB\xBF" "ENS;X;\xC4\x8C" "a \xE2\x82\xAC;\xC5\x93") << QStringList({U("ENS|X|?a €|œ")});
}

void TestDisciplines::chargement()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QStringList, table);
    TListeDisciplinesOuFonctions liste;
    QCOMPARE(ChargeDisciplinesOuFonctions(liste, ecrit(contenu)), int(table.size()));
    QCOMPARE(Table(liste), table);
}

void TestDisciplines::chargementAjouteALaTable()
{
    TListeDisciplinesOuFonctions liste;
    liste.push_back(Ligne(U("ENS"), U("B"), U("b"), U("b")));
    QCOMPARE(ChargeDisciplinesOuFonctions(liste, ecrit("ENS;A;a;a\n")), 2);
    QCOMPARE(Table(liste), QStringList({U("ENS|A|a|a"), U("ENS|B|b|b")}));
}

void TestDisciplines::fichierAbsent()
{
    TListeDisciplinesOuFonctions liste;
    QCOMPARE(ChargeDisciplinesOuFonctions(liste, m_dossier->filePath(QStringLiteral("absent.csv"))), 0);
    QVERIFY(liste.empty());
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
    for (const auto &r : liste)
        QCOMPARE(LibelleDisciplineOuFonction(liste, r->Fonction(), r->Code()), r->Abreviation());
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("edu"), U("e0030")), U("Vie scolaire"));
}

void TestDisciplines::libelle_data()
{
    QTest::addColumn<QString>("fonction");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("libelle");
    QTest::addRow("exact") << U("ENS") << U("AB12") << U("Lab");
    QTest::addRow("small letters") << U("ens") << U("ab12") << U("Lab");
    QTest::addRow("joined key") << U("EN") << U("SAB12") << U("Lab");
    QTest::addRow("first row") << U("DIR") << U("D0010") << U("Direction");
    QTest::addRow("last row") << U("EDU") << U("E0030") << U("Vie scolaire");
    QTest::addRow("teacher code absent") << U("ENS") << U("ZZ99") << U("ProfsAutres");
    QTest::addRow("key longer than a row") << U("ENS") << U("AB123") << U("ProfsAutres");
    QTest::addRow("function FIJ small") << U("fij") << U("X") << U("ProfsAutres");
    QTest::addRow("function MAR") << U("MAR") << QString() << U("ProfsAutres");
    QTest::addRow("function RPJ") << U("RPJ") << U("X") << U("ProfsAutres");
    QTest::addRow("other function") << U("DOC") << U("X") << U("AdminAutres");
}

void TestDisciplines::libelle()
{
    QFETCH(QString, fonction);
    QFETCH(QString, code);
    QFETCH(QString, libelle);
    TListeDisciplinesOuFonctions liste;
    liste.push_back(Ligne(U("DIR"), U("D0010"), U("Chef"), U("Direction")));
    liste.push_back(Ligne(U("EDU"), U("E0030"), U("CPE"), U("Vie scolaire")));
    liste.push_back(Ligne(U("ENS"), U("AB12"), U("Label"), U("Lab")));
    QCOMPARE(LibelleDisciplineOuFonction(liste, fonction, code), libelle);
}

void TestDisciplines::libelleTableVide()
{
    const TListeDisciplinesOuFonctions liste;
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("ENS"), U("L0100")), U("ProfsAutres"));
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("DIR"), U("D0010")), U("AdminAutres"));
}

void TestDisciplines::libelleApresModification()
{
    // A row changed on the codes page keeps its place, so the table may leave key order: every
    // code must still be found.
    TListeDisciplinesOuFonctions liste;
    for (const char *code : {"L0100", "L0202", "L0422", "L1000", "L1300", "L1500", "L1900"})
        liste.push_back(Ligne(U("ENS"), U(code), U("x"), U(code)));
    liste[1]->setCode(U("L9999"));
    liste[5]->setCode(U("A0001"));
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("ENS"), U("L9999")), U("L0202"));
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("ens"), U("a0001")), U("L1500"));
    QCOMPARE(LibelleDisciplineOuFonction(liste, U("ENS"), U("L0202")), U("ProfsAutres"));
    for (const char *code : {"L0100", "L0422", "L1000", "L1300", "L1900"})
        QCOMPARE(LibelleDisciplineOuFonction(liste, U("ENS"), U(code)), U(code));
}

void TestDisciplines::position()
{
    TListeDisciplinesOuFonctions liste;
    QCOMPARE(PositionDisciplineOuFonction(liste, *Ligne(U("ENS"), U("A"), {}, {})), 0);
    liste.push_back(Ligne(U("DIR"), U("D0010"), {}, {}));
    liste.push_back(Ligne(U("ENS"), U("L0100"), {}, {}));
    liste.push_back(Ligne(U("ENS"), U("L0300"), {}, {}));
    QCOMPARE(PositionDisciplineOuFonction(liste, *Ligne(U("ZZZ"), U("Z"), {}, {})), 3);
    QCOMPARE(PositionDisciplineOuFonction(liste, *Ligne(U("ens"), U("l0200"), {}, {})), 2);
    QCOMPARE(PositionDisciplineOuFonction(liste, *Ligne(U("ENS"), U("L0100"), {}, {})), 1);
    QCOMPARE(PositionDisciplineOuFonction(liste, *Ligne(U("A"), {}, {}, {})), 0);
}

void TestDisciplines::copie()
{
    const auto source = Ligne(U("ENS"), U("L0100"), U("Lettres modernes"), U("Lettres"));
    TDisciplineOuFonction destination;
    destination.setAbreviation(U("ancien"));
    CopieDisciplineOuFonction(*source, destination);
    QCOMPARE(Champs(destination), Champs(*source));
}

void TestDisciplines::fichierEcrit()
{
    TListeDisciplinesOuFonctions liste;
    liste.push_back(Ligne(U("ENS"), U("L0100"), U("Lettres"), U("Lettres")));
    liste.push_back(Ligne(U("EDU"), U("E0030"), U("Vie scolaire"), U("Edu")));
    liste.push_back(Ligne(U("ens"), U("l0100"), U("lettres"), U("LETTRES")));
    liste.push_back(Ligne(U("dir"), U("D0010"), U("Direction"), U("Dir")));
    const QString chemin = m_dossier->filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
    QString erreur;
    QVERIFY2(EnregistreDisciplinesOuFonctions(liste, chemin, &erreur), qPrintable(erreur));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF"
                                     "dir;D0010;Direction;Dir\r\n"
                                     "EDU;E0030;Vie scolaire;Edu\r\n"
                                     "ENS;L0100;Lettres;Lettres\r\n"));
    QCOMPARE(liste[0]->Fonction(), U("ENS"));  // the table itself keeps its order
}

void TestDisciplines::allerRetour()
{
    TListeDisciplinesOuFonctions liste;
    liste.push_back(Ligne(U("ENS"), U("L0100"), U("Lettres; langues"), U("Let;Lang")));
    liste.push_back(Ligne(U("ENS"), U("L0200"), U("Dit \"le grand\""), U("\"X\"")));
    liste.push_back(Ligne(U("ENS"), U("L0300"), U("a;\"b\";c"), U("\"")));
    liste.push_back(Ligne(U("ENS"), U("L0400"), U("Éducation musicale"), U("Musique")));
    const QString chemin = m_dossier->filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
    QVERIFY(EnregistreDisciplinesOuFonctions(liste, chemin));

    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("ENS;L0100;\"Lettres; langues\";\"Let;Lang\"\r\n"));
    f.close();

    TListeDisciplinesOuFonctions relue;
    QCOMPARE(ChargeDisciplinesOuFonctions(relue, chemin), 4);
    QCOMPARE(Table(relue), Table(liste));
}

void TestDisciplines::ecritureImpossible()
{
    TListeDisciplinesOuFonctions liste;
    liste.push_back(Ligne(U("ENS"), U("A"), U("a"), U("a")));
    QString erreur;
    QVERIFY(!EnregistreDisciplinesOuFonctions(liste, m_dossier->filePath(QStringLiteral("absent/x.csv")), &erreur));
    QVERIFY(!erreur.isEmpty());
}

QTEST_APPLESS_MAIN(TestDisciplines)
#include "tst_disciplines.moc"
