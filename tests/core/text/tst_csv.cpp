// The one CSV writer: how each field is written under each rule.
#include "text/csv.h"

#include <QTest>

using namespace tirolan;

// Data-driven checks of the CSV writer EcrivainCsv, field by field and line by line, of the reader
// LitCsv, and of a round trip from one to the other.
class TestCsv : public QObject {
    Q_OBJECT
private slots:
    void champ_data();
    void champ();
    void ligneEtFichier();
    void lecture_data();
    void lecture();
    void lectureDeCeQuiEstEcrit();
};

void TestCsv::champ_data()
{
    QTest::addColumn<int>("regle");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("ecrit");
    // The rule goes into the rows as an int and champ() turns it back into the enum: exports is
    // the quote-if-needed rule, codes the code-table rule.
    const int exports = int(RegleCsv::Guillemets::SiNecessaire);
    const int codes = int(RegleCsv::Guillemets::TableDesCodes);
    QTest::addRow("plain") << exports << QStringLiteral("Hélène") << QStringLiteral("Hélène");
    QTest::addRow("empty") << exports << QString() << QString();
    // Under the export rule a field is quoted only when it holds the separator or a quote, and
    // each inner quote is written twice.
    QTest::addRow("separator") << exports << QStringLiteral("a;b") << QStringLiteral("\"a;b\"");
    QTest::addRow("quotes doubled") << exports << QStringLiteral("Latin; grec \"ancien\"")
                                    << QStringLiteral("\"Latin; grec \"\"ancien\"\"\"");
    // A leading blank needs no quotes under the export rule, unlike the code-table rows below.
    QTest::addRow("leading blank kept bare in exports") << exports << QStringLiteral(" x") << QStringLiteral(" x");
    // Each control character becomes one blank and none is dropped: CR and LF give two blanks and
    // the tab one, so the six characters of a\r\nb\tc stay six as a  b c.
    QTest::addRow("controls below blank") << exports << QStringLiteral("a\r\nb\tc") << QStringLiteral("a  b c");
    QTest::addRow("DEL") << exports << QStringLiteral("a\x7F" "b") << QStringLiteral("a b");
    QTest::addRow("C1 control") << exports << (QStringLiteral("a") + QChar(0x85) + QStringLiteral("b"))
                                << QStringLiteral("a b");
    // Both ends of the C1 range, 0x80 and 0x9F, are blanked, while 0xA0, the no-break space just
    // past it, is kept.
    QTest::addRow("C1 bounds") << exports << (QChar(0x80) + QStringLiteral("-") + QChar(0x9F) + QChar(0xA0))
                               << (QStringLiteral(" - ") + QChar(0xA0));
    QTest::addRow("line and paragraph separators")
        << exports << (QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029))
        << QStringLiteral("a b ");
    // Blanking and quoting combine: the LF becomes a blank, both quotes are doubled, and the field
    // is wrapped because it holds quotes.
    QTest::addRow("quoted and blanked") << exports << QStringLiteral("\"a\nb\"") << QStringLiteral("\"\"\"a b\"\"\"");
    // The code-table rule quotes a field that starts with a blank or with #, or that ends with a
    // control character, but leaves a tab inside bare.
    QTest::addRow("code table: leading blank quoted") << codes << QStringLiteral(" x") << QStringLiteral("\" x\"");
    QTest::addRow("code table: comment mark quoted") << codes << QStringLiteral("#x") << QStringLiteral("\"#x\"");
    QTest::addRow("code table: controls kept") << codes << QStringLiteral("a\tb") << QStringLiteral("a\tb");
    QTest::addRow("code table: trailing control quoted") << codes << QStringLiteral("ab\t") << QStringLiteral("\"ab\t\"");
}

void TestCsv::champ()
{
    QFETCH(int, regle);
    QFETCH(QString, texte);
    QFETCH(QString, ecrit);
    const auto guillemets = RegleCsv::Guillemets(regle);
    // The third member is true only under the export rule; the rows expect control characters
    // blanked when it is set and kept when it is not.
    const EcrivainCsv csv(
        RegleCsv{QLatin1Char(';'), guillemets, guillemets != RegleCsv::Guillemets::TableDesCodes});
    QCOMPARE(csv.champ(texte), ecrit);
}

void TestCsv::ligneEtFichier()
{
    const EcrivainCsv csv;
    // The default writer joins fields with ;, writes an empty field as nothing between two
    // separators and quotes c;d.
    QCOMPARE(csv.ligne({QStringLiteral("a"), QString(), QStringLiteral("c;d")}), QStringLiteral("a;;\"c;d\""));
    // contenu starts with the UTF-8 byte-order mark and ends every line with CRLF, an empty line
    // included; with no lines, only the mark is written.
    QCOMPARE(EcrivainCsv::contenu({QStringLiteral("é"), QString()}), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n\r\n"));
    QCOMPARE(EcrivainCsv::contenu({}), QByteArray("\xEF\xBB\xBF"));
}

using Lignes = QList<QStringList>;

// Builds expected rows from UTF-16 literals, so accents and quotes can be written inline; each
// inner list is one line of fields.
Lignes L(std::initializer_list<std::initializer_list<const char16_t *>> lignes)
{
    Lignes r;
    for (const auto &l : lignes) {
        QStringList champs;
        for (const char16_t *c : l)
            champs.append(QString::fromUtf16(c));
        r.append(champs);
    }
    return r;
}

void TestCsv::lecture_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<Lignes>("attendues");
    QTest::addColumn<QString>("erreur");
    QTest::addRow("simple") << QStringLiteral("a;b\nc;d\n") << L({{u"a", u"b"}, {u"c", u"d"}}) << QString();
    QTest::addRow("no final newline, CRLF") << QStringLiteral("a;b\r\nc") << L({{u"a", u"b"}, {u"c"}}) << QString();
    // A separator at the start or end of a line yields an empty field there, and a line holding
    // only ; gives two empty fields.
    QTest::addRow("empty fields, a separator at the end")
        << QStringLiteral(";a;\n;\n") << L({{u"", u"a", u""}, {u"", u""}}) << QString();
    // Lines with no characters are skipped wherever they are, the first ones included.
    QTest::addRow("blank lines skipped, leading too")
        << QStringLiteral("\n\r\na\n\n\nb\n") << L({{u"a"}, {u"b"}}) << QString();
    QTest::addRow("quoted: separator, newline, doubled quote")
        << QStringLiteral("\"a;b\";\"x\ny\";\"say \"\"hi\"\"\"\n")
        << L({{u"a;b", u"x\ny", u"say \"hi\""}}) << QString();
    // Two quotes alone make a line of one empty field, which is not skipped as a blank line.
    QTest::addRow("an empty quoted field is a line") << QStringLiteral("\"\"\n") << L({{u""}}) << QString();
    // A quote inside an unquoted field stays as text, while text right after a closing quote is
    // added to the field, so "a"b reads as ab.
    QTest::addRow("a quote inside a field is kept")
        << QStringLiteral("O\"Neil;\"a\"b\n") << L({{u"O\"Neil", u"ab"}}) << QString();
    QTest::addRow("unclosed quote, line of its opening")
        << QStringLiteral("a\nb;\"c\nd\n") << Lignes{} << QStringLiteral("ligne 2 : un champ entre guillemets n'est jamais fermé");
}

void TestCsv::lecture()
{
    QFETCH(QString, texte);
    QFETCH(Lignes, attendues);
    QFETCH(QString, erreur);
    const Resultat<QList<QStringList>> lu = LitCsv(texte);
    // An error row checks the failure and its wording, then returns before valeur() is read.
    if (!erreur.isEmpty()) {
        QVERIFY(!lu);
        QCOMPARE(lu.raison(), erreur);
        return;
    }
    QVERIFY2(lu, qPrintable(lu.raison()));
    QCOMPARE(lu.valeur(), attendues);
}

// What the writer writes, the reader reads back field for field, whatever the fields hold.
void TestCsv::lectureDeCeQuiEstEcrit()
{
    const EcrivainCsv csv;
    // The fields cover the separator, quotes, a comma, outer blanks and a line of two empty
    // fields, which is written as a lone ; that the reader must not skip.
    const Lignes lignes = L({{u"a", u"", u"b;c"}, {u"\"q\"", u"x, y", u" espace "}, {u"", u""}, {u"fin"}});
    QStringList texte;
    for (const QStringList &l : lignes)
        texte.append(csv.ligne(l));
    // The lines are joined with CRLF and have no end after the last one, which the reader accepts.
    const Resultat<QList<QStringList>> lu = LitCsv(texte.join(QStringLiteral("\r\n")));
    QVERIFY(lu);
    QCOMPARE(lu.valeur(), lignes);
}

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
