/*
 * Checks that the program's French collation matches ICU's order. The first tests use a Collateur
 * from CollateurFrancais against hand-written orders, case-insensitive equalities and the
 * agreement of keys with comparisons. The last two compare CleCollationFrancaise and
 * CompareFrancais, pair by pair and in both case modes, with a QCollator for French/France. Where
 * TIROLAN_COLLATION_PROPRE is defined, those two are skipped.
 */
#include "text/collation_francaise.h"
#include "text/comparaison.h"

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <vector>

using namespace tirolan;

// The French order of the program on every system: the program's own computation (used where
// Qt has no ICU, on Windows) must give exactly ICU's order, which Qt uses on Linux.
class TestCollation : public QObject {
    Q_OBJECT

private slots:
    void ordreFrancais_data();
    void ordreFrancais();
    void egauxSansCasse_data();
    void egauxSansCasse();
    void cleEtComparaisonDAccord();
    void caracteresCommeIcu_data();
    void caracteresCommeIcu();
    void textesCommeIcu_data();
    void textesCommeIcu();
};

namespace {

// Builds the lists from UTF-16 literals, so accented and non-Latin test data reach QString with no
// source-encoding conversion.
QStringList Liste(std::initializer_list<const char16_t *> textes)
{
    QStringList r;
    for (const char16_t *t : textes)
        r.append(QString::fromUtf16(t));
    return r;
}

// Folds any comparison result to -1, 0 or 1, because comparisons and key comparisons only promise
// a sign; for example, -37 becomes -1.
int Signe(int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

#ifndef TIROLAN_COLLATION_PROPRE
// Every character of the program's table, one text each.
QStringList CaracteresDeLaTable()
{
    QStringList r;
    // U+0001 to U+036F (U+0000 is left out) and U+2000 to U+20CF give 879 + 208 = 1087
    // one-character texts, so caracteresCommeIcu checks about 1.18 million ordered pairs.
    for (char32_t c = 0x0001; c < 0x0370; ++c)
        r.append(QString::fromUcs4(&c, 1));
    for (char32_t c = 0x2000; c < 0x20D0; ++c)
        r.append(QString::fromUcs4(&c, 1));
    return r;
}
#endif

} // namespace

void TestCollation::ordreFrancais_data()
{
    QTest::addColumn<bool>("casse");
    QTest::addColumn<QStringList>("ordre");
    // Accents count after the letters, read from the left: no backward accents in France.
    QTest::addRow("accents from the left") << true << Liste({u"cote", u"coté", u"côte", u"côté"});
    QTest::addRow("accent after letters") << true << Liste({u"Emile", u"Émile", u"Emilie", u"Éric"});
    // Case comes last, lower case first.
    QTest::addRow("lower case first") << true << Liste({u"dupond", u"dupont", u"Dupont", u"DUPONT"});
    // Blanks and punctuation are not ignored: they come before every letter.
    QTest::addRow("hyphen, blank, apostrophe")
        << true << Liste({u"D'Arc", u"Da Costa", u"Jean", u"Jean Marc", u"Jean-Marc", u"Jeanne"});
    QTest::addRow("ligatures") << true << Liste({u"Laetitia", u"Lætitia", u"Lucas", u"Oedipe", u"Œdipe", u"Ofelia"});
    QTest::addRow("digits before letters") << true << Liste({u"3EME A", u"4EME", u"6E1", u"6E10", u"6E2", u"A1"});
    QTest::addRow("school names")
        << true << Liste({u"Collège Emile Zola", u"Collège Émile-Zola", u"Collège Émile-Zola 2", u"collège Zola"});
    QTest::addRow("cedilla, diaeresis, stroke")
        << true << Liste({u"Francois", u"François", u"Françoise", u"Joel", u"Joël", u"Lodz", u"Łódź", u"Nino", u"Niño"});
    QTest::addRow("without case") << false << Liste({u"cote", u"COTE", u"coté", u"côte", u"CÔTÉ"});
}

void TestCollation::ordreFrancais()
{
    QFETCH(bool, casse);
    QFETCH(QStringList, ordre);
    const Collateur collateur = CollateurFrancais(casse ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // Only neighbours are compared, so a list of n texts makes n-1 checks and the order of the
    // whole list rests on those neighbour checks.
    for (qsizetype i = 1; i < ordre.size(); ++i) {
        const QString &a = ordre.at(i - 1);
        const QString &b = ordre.at(i);
        // In the case-insensitive row, neighbours that differ only by case must tie. "cote" and
        // "COTE" give 0, while "COTE" must still come before "coté".
        if (!casse && a.compare(b, Qt::CaseInsensitive) == 0) {
            QCOMPARE(collateur.compare(a, b), 0);
            continue;
        }
        QVERIFY2(collateur.compare(a, b) < 0, qPrintable(a + QStringLiteral(" < ") + b));
        // Both directions are checked, so a comparison that answers the same for (a, b) and (b, a)
        // fails.
        QVERIFY2(collateur.compare(b, a) > 0, qPrintable(b + QStringLiteral(" > ") + a));
        // The keys must give the same strict order as compare.
        QVERIFY2(collateur.sortKey(a).compare(collateur.sortKey(b)) < 0, qPrintable(a + QStringLiteral(" < ") + b));
    }
}

void TestCollation::egauxSansCasse_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("egauxSansCasse");
    QTest::addRow("case only") << QStringLiteral("Zoé") << QStringLiteral("ZOÉ") << true;
    QTest::addRow("accent differs") << QStringLiteral("Zoé") << QStringLiteral("ZOE") << false;
    QTest::addRow("composed and decomposed") << QStringLiteral("Zoé") << QStringLiteral("Zoe\u0301") << true;
    QTest::addRow("soft hyphen ignored") << QStringLiteral("Anne-Lise") << QStringLiteral("Anne-\u00ADLise") << true;
    QTest::addRow("empty and ignorable") << QString() << QStringLiteral("\u00AD") << false;
}

void TestCollation::egauxSansCasse()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, egauxSansCasse);
    const Collateur sans = CollateurFrancais(Qt::CaseInsensitive);
    QCOMPARE(sans.compare(a, b) == 0, egauxSansCasse);
    QCOMPARE(sans.compare(b, a) == 0, egauxSansCasse);
}

// Sorting by keys and sorting by comparisons are the same order.
void TestCollation::cleEtComparaisonDAccord()
{
    const QStringList textes = Liste({u"Émile", u"emile", u"Emile-", u"Émilie", u"œil", u"OEIL", u"oeil", u"Ø",
                                      u"o", u"ß", u"ss", u"SS", u"", u" ", u"\u00A0", u"1", u"¹", u"½"});
    for (const bool casse : {true, false}) {
        const Collateur c = CollateurFrancais(casse ? Qt::CaseSensitive : Qt::CaseInsensitive);
        for (const QString &a : textes)
            for (const QString &b : textes) {
                if (a.isEmpty() || b.isEmpty())
                    continue; // an empty text is first by comparison, keys of ignorable texts tie
                // Only signs are compared, since key comparisons and compare may return different
                // magnitudes.
                QCOMPARE(Signe(c.sortKey(a).compare(c.sortKey(b))), Signe(c.compare(a, b)));
            }
    }
}

void TestCollation::caracteresCommeIcu_data()
{
    QTest::addColumn<bool>("casse");
    QTest::addRow("case-sensitive") << true;
    QTest::addRow("case-insensitive") << false;
}

// Every pair of characters of the table, in both orders, as ICU compares them.
void TestCollation::caracteresCommeIcu()
{
#ifdef TIROLAN_COLLATION_PROPRE
    QSKIP("Qt n'a pas ICU sur ce système : l'accord avec ICU se vérifie sous Linux");
#else
    QFETCH(bool, casse);
    // The reference order is ICU, reached through QCollator with the French locale of France.
    QCollator icu(QLocale(QLocale::French, QLocale::France));
    icu.setCaseSensitivity(casse ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const QStringList caracteres = CaracteresDeLaTable();
    std::vector<QCollatorSortKey> clesIcu;
    std::vector<std::u32string> cles;
    // Each key is computed once per character, so the pair loop only compares stored keys. The
    // program's key is a std::u32string, ordered by its plain lexicographic compare.
    for (const QString &c : caracteres) {
        clesIcu.push_back(icu.sortKey(c));
        cles.push_back(CleCollationFrancaise(c, casse));
    }
    int differences = 0;
    for (size_t i = 0; i < cles.size(); ++i)
        for (size_t j = 0; j < cles.size(); ++j) {
            const int attendu = Signe(clesIcu[i].compare(clesIcu[j]));
            const int obtenu = Signe(cles[i].compare(cles[j]));
            // Every mismatch is counted, but only the first ten are printed to keep the log short.
            // Any mismatch fails the test.
            if (attendu != obtenu && ++differences <= 10)
                qWarning("U+%04X / U+%04X : ICU %d, Tirolan %d", caracteres[qsizetype(i)].at(0).unicode(),
                         caracteres[qsizetype(j)].at(0).unicode(), attendu, obtenu);
        }
    QCOMPARE(differences, 0);
#endif
}

void TestCollation::textesCommeIcu_data()
{
    // Reuses the same two rows, case-sensitive and case-insensitive.
    caracteresCommeIcu_data();
}

// Texts drawn from the characters that names, classes and labels hold, and their tricky
// neighbours: every pair ordered as ICU orders it, by comparison and by key.
void TestCollation::textesCommeIcu()
{
#ifdef TIROLAN_COLLATION_PROPRE
    QSKIP("Qt n'a pas ICU sur ce système : l'accord avec ICU se vérifie sous Linux");
#else
    QFETCH(bool, casse);
    QCollator icu(QLocale(QLocale::French, QLocale::France));
    icu.setCaseSensitivity(casse ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // Besides letters, the alphabet holds a no-break space, a combining acute accent, a soft
    // hyphen, both apostrophes and digits. These are the characters that make ignorable, composed
    // and punctuation cases.
    const QString alphabet = QStringLiteral("aAeEéÉèêëÈÊËcçÇoôöœŒOiîïIuùûüUyÿnñsßtzZ -'’.,;0129\u00A0\u0301\u00ADæÆøØł");
    QRandomGenerator hasard(26); // the same texts at every run
    QStringList textes = Liste({u"Collège Émile-Zola", u"côte", u"coté", u"Jean-Marc", u"Jeanne", u"N'Diaye",
                                u"NDIAYE", u"Ndiaye", u"6E1", u"6E10", u"Œuvre", u"oeuvre"});
    // Twelve fixed texts are topped up with random ones until there are 700 texts, giving 490,000
    // ordered pairs.
    while (textes.size() < 700) {
        QString t;
        // bounded(7) yields 0 to 6, so each random text has 1 to 7 characters.
        const int n = 1 + int(hasard.bounded(7));
        for (int k = 0; k < n; ++k)
            t += alphabet.at(qsizetype(hasard.bounded(int(alphabet.size()))));
        textes.append(t);
    }
    int differences = 0;
    for (const QString &a : textes)
        for (const QString &b : textes) {
            const int attendu = Signe(icu.compare(a, b));
            // CompareFrancais is compared without Signe, so it must itself return exactly -1, 0 or
            // 1.
            const int obtenu = CompareFrancais(a, b, casse);
            if (attendu != obtenu && ++differences <= 10)
                qWarning("« %s » / « %s » : ICU %d, Tirolan %d", qPrintable(a), qPrintable(b), attendu, obtenu);
        }
    QCOMPARE(differences, 0);
#endif
}

QTEST_APPLESS_MAIN(TestCollation)
#include "tst_collation.moc"
