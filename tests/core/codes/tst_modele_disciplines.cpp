#include "codes/modele_disciplines.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "outils_test.h"

#include <memory>

using namespace tirolan;
using namespace tirolan::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

QStringList Colonne(const QAbstractItemModel &m, int colonne)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r.append(m.index(i, colonne).data().toString());
    return r;
}

// Four rows in file order; "  ART PLASTIQUE " and "education" test the trimming and the folding.
const QByteArray Fichier = "ENS;L0202;LETTRES MODERNES;Lettres\r\n"
                           "DIR;D0010;DIRECTION;Direction\r\n"
                           "EDU;E0030;education;CPE\r\n"
                           "enS;a0100;  ART PLASTIQUE ;Arts\r\n";

} // namespace

class TestModeleDisciplines : public QObject {
    Q_OBJECT

private slots:
    void init();
    void chargement();
    void entetes_data();
    void entetes();
    void tri_data();
    void tri();
    void ajout();
    void modification();
    void suppression();
    void tableDetruite();

private:
    void charge();
    std::unique_ptr<QTemporaryDir> m_dossier;
    std::unique_ptr<TListeDisciplinesOuFonctions> m_table;
    std::unique_ptr<ModeleDisciplinesOuFonctions> m_modele;
    std::unique_ptr<QAbstractItemModelTester> m_testeur;
};

void TestModeleDisciplines::init()
{
    m_testeur.reset();
    m_modele.reset();
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
    m_table = std::make_unique<TListeDisciplinesOuFonctions>();
    m_modele = std::make_unique<ModeleDisciplinesOuFonctions>(*m_table);
    m_testeur = std::make_unique<QAbstractItemModelTester>(m_modele.get(),
                                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestModeleDisciplines::charge()
{
    const QString chemin = m_dossier->filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Fichier);
    f.close();
    QSignalSpy remises(m_modele.get(), &QAbstractItemModel::modelReset);
    QCOMPARE(m_table->Charge(chemin), 4);
    QCOMPARE(remises.size(), 1); // one reset per load, not one signal per row
}

void TestModeleDisciplines::chargement()
{
    QCOMPARE(m_modele->rowCount(), 0);
    QCOMPARE(m_modele->columnCount(), 4);
    charge();
    QCOMPARE(m_modele->rowCount(), 4);
    // Sorted by function; the two "ENS" rows keep the table's order (key order: A0100 first).
    QCOMPARE(Colonne(*m_modele, 0), (QStringList{U("DIR"), U("EDU"), U("ENS"), U("ENS")}));
    QCOMPARE(Colonne(*m_modele, 1), (QStringList{U("D0010"), U("E0030"), U("A0100"), U("L0202")}));
    QCOMPARE(m_modele->index(2, 2).data().toString(), U("ART PLASTIQUE"));
    QCOMPARE(m_modele->index(0, 3).data().toString(), U("Direction"));
    QVERIFY(!m_modele->index(0, 0).data(Qt::EditRole).isValid()); // a read-only list
    // A model made over a loaded table shows its rows at once.
    ModeleDisciplinesOuFonctions autre(*m_table);
    QCOMPARE(Colonne(autre, 1), Colonne(*m_modele, 1));
}

void TestModeleDisciplines::entetes_data()
{
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("texte");
    QTest::addRow("function") << 0 << U("Fonction");
    QTest::addRow("code") << 1 << U("Code");
    QTest::addRow("label") << 2 << U("Discipline / Fonction / Spécialité");
    QTest::addRow("abbreviation") << 3 << U("Abréviation");
}

void TestModeleDisciplines::entetes()
{
    QFETCH(int, colonne);
    QFETCH(QString, texte);
    QCOMPARE(m_modele->headerData(colonne, Qt::Horizontal).toString(), texte);
    QVERIFY(!m_modele->headerData(colonne, Qt::Vertical).isValid());
}

void TestModeleDisciplines::tri_data()
{
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QStringList>("attendu");
    QTest::addRow("code") << 1 << QStringList{U("A0100"), U("D0010"), U("E0030"), U("L0202")};
    // a to z folded: "education" between "DIRECTION" and "LETTRES", the trimmed text compared.
    QTest::addRow("label") << 2
                           << QStringList{U("ART PLASTIQUE"), U("DIRECTION"), U("education"), U("LETTRES MODERNES")};
    QTest::addRow("abbreviation") << 3 << QStringList{U("Arts"), U("CPE"), U("Direction"), U("Lettres")};
}

void TestModeleDisciplines::tri()
{
    QFETCH(int, colonne);
    QFETCH(QStringList, attendu);
    charge();
    // A row chosen before the sort is still the same row after it.
    const QPersistentModelIndex edu = m_modele->index(1, 0);
    QCOMPARE(edu.data().toString(), U("EDU"));
    m_modele->sort(colonne, Qt::AscendingOrder);
    QCOMPARE(m_modele->ColonneTri(), colonne);
    QCOMPARE(Colonne(*m_modele, colonne), attendu);
    QCOMPARE(m_modele->ligne(edu)->Code(), U("E0030"));
    QCOMPARE(m_modele->indexDe(m_modele->ligne(edu)), QModelIndex(edu));
    // There is no descending order: asking for it sorts the same way.
    m_modele->sort(colonne, Qt::DescendingOrder);
    QCOMPARE(Colonne(*m_modele, colonne), attendu);
    m_modele->sort(7);
    QCOMPARE(m_modele->ColonneTri(), colonne);
}

void TestModeleDisciplines::ajout()
{
    charge();
    m_modele->sort(1);
    QSignalSpy insertions(m_modele.get(), &QAbstractItemModel::rowsInserted);
    const TDisciplineOuFonction &r = m_table->ajoute(LigneCode(U("DOC"), U("B0001"), U("Documentation"), U(" CDI ")));
    QCOMPARE(insertions.size(), 1);
    // In its place in the list's order (by code), in key order in the table.
    QCOMPARE(Colonne(*m_modele, 1), (QStringList{U("A0100"), U("B0001"), U("D0010"), U("E0030"), U("L0202")}));
    QCOMPARE(m_modele->indexDe(&r), m_modele->index(1, 0));
    QCOMPARE(m_modele->index(1, 3).data().toString(), U("CDI")); // shown trimmed
    QCOMPARE(r.Abreviation(), U(" CDI ")); // held as typed
    QCOMPARE(m_table->positionDe(&r), 1); // DIR, DOC, EDU, ENS, ENS
    // Into an empty table.
    init();
    m_table->ajoute(LigneCode(U("DOC"), U("B0001"), U("Documentation"), U("CDI")));
    QCOMPARE(Colonne(*m_modele, 0), QStringList{U("DOC")});
}

void TestModeleDisciplines::modification()
{
    charge();
    m_modele->sort(2); // by label
    QCOMPARE(Colonne(*m_modele, 1), (QStringList{U("A0100"), U("D0010"), U("E0030"), U("L0202")}));
    const TDisciplineOuFonction *direction = m_modele->ligne(m_modele->index(1, 0));
    QSignalSpy changements(m_modele.get(), &QAbstractItemModel::dataChanged);

    // The function unchanged: the row is shown anew where it stands, out of order or not.
    TDisciplineOuFonction nouvelle = *direction;
    nouvelle.setDisciplineOuFonction(U("ZZ chef "));
    QVERIFY(m_table->modifie(direction, nouvelle));
    QCOMPARE(changements.size(), 1);
    QCOMPARE(changements.first().at(0).toModelIndex(), m_modele->index(1, 0));
    QCOMPARE(changements.first().at(1).toModelIndex(), m_modele->index(1, 3));
    QCOMPARE(Colonne(*m_modele, 2),
             (QStringList{U("ART PLASTIQUE"), U("ZZ chef"), U("education"), U("LETTRES MODERNES")}));

    // A changed function puts the list in order again, by its sort column.
    nouvelle.setFonction(U("DIR2"));
    QVERIFY(m_table->modifie(direction, nouvelle));
    QCOMPARE(Colonne(*m_modele, 2),
             (QStringList{U("ART PLASTIQUE"), U("education"), U("LETTRES MODERNES"), U("ZZ chef")}));
    QCOMPARE(m_modele->indexDe(direction), m_modele->index(3, 0));
    QCOMPARE(m_table->positionDe(direction), 0); // the row keeps its place in the table
}

void TestModeleDisciplines::suppression()
{
    charge();
    const TDisciplineOuFonction *edu = m_modele->ligne(m_modele->index(1, 0));
    const QPersistentModelIndex ens = m_modele->index(2, 0);
    QSignalSpy retraits(m_modele.get(), &QAbstractItemModel::rowsRemoved);
    QVERIFY(m_table->supprime(edu));
    QCOMPARE(retraits.size(), 1);
    QCOMPARE(retraits.first().at(1).toInt(), 1);
    QCOMPARE(Colonne(*m_modele, 1), (QStringList{U("D0010"), U("A0100"), U("L0202")}));
    QCOMPARE(ens.row(), 1);
    QVERIFY(!m_modele->indexDe(edu).isValid());
    while (m_modele->rowCount() > 0)
        QVERIFY(m_table->supprime(m_modele->ligne(m_modele->index(0, 0))));
    QVERIFY(m_table->estVide());
    QVERIFY(!m_modele->ligne(m_modele->index(0, 0)));
}

void TestModeleDisciplines::tableDetruite()
{
    charge();
    QSignalSpy remises(m_modele.get(), &QAbstractItemModel::modelReset);
    m_table.reset();
    QCOMPARE(remises.size(), 1);
    QCOMPARE(m_modele->rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestModeleDisciplines)
#include "tst_modele_disciplines.moc"
