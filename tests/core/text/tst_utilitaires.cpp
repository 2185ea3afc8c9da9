/*
 * Checks the helpers that clean imported identities: cutting a line into fields with quotes,
 * stripping quotes, turning punctuation into blanks, the accent table and upper-casing, first
 * words and first-name casing. It also covers looking first names up in a list of accented
 * spellings, accenting compound first names, and NormaliseIdentite on a TUtilisateur under its
 * three switches. Most tests are data-driven. chaineDepuisLeFichier runs NettoieSeparateurs and
 * then NormaliseIdentite in turn, and Remplace is checked against QString::replace as the
 * reference.
 */
#include "text/fichier_texte.h"
#include "import/identite.h"
#include "text/utilitaires.h"

#include <QTest>

using namespace tirolan;

namespace {
// Decodes source literals as UTF-8, so the accented names in the rows come through as written.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
} // namespace

class TestUtilitaires : public QObject {
    Q_OBJECT

private slots:
    void champs_data();
    void champs();
    void supprimeGuillemets_data();
    void supprimeGuillemets();
    void nettoieSeparateurs_data();
    void nettoieSeparateurs();
    void remplaceCommeQString_data();
    void remplaceCommeQString();
    void tableDesAccents();
    void majusculeSansAccent_data();
    void majusculeSansAccent();
    void nomEnMajuscules_data();
    void nomEnMajuscules();
    void premierMot_data();
    void premierMot();
    void casePrenom_data();
    void casePrenom();
    void cherchePrenomAccentue_data();
    void cherchePrenomAccentue();
    void ligneAjouteeHorsOrdre();
    void premiereLigneGagne();
    void accentuePrenom_data();
    void accentuePrenom();
    void normaliseIdentite_data();
    void normaliseIdentite();
    void chaineDepuisLeFichier();
};

void TestUtilitaires::champs_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QChar>("separateur");
    // Field numbers start at 1, and nombre is the expected field count.
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("champ");
    QTest::addColumn<int>("nombre");
    const QChar pv = QLatin1Char(';');
    // Empty text has no field at all, and a number outside 1 to the count returns an empty field.
    QTest::addRow("empty text has no field") << QString() << pv << 1 << QString() << 0;
    QTest::addRow("field 3 of a;b") << U("a;b") << pv << 3 << QString() << 2;
    QTest::addRow("empty middle field") << U("a;;b") << pv << 2 << QString() << 3;
    QTest::addRow("number below 1") << U("a;b") << pv << 0 << QString() << 2;
    QTest::addRow("quoted separator does not cut") << U("x;\"a;b\";y") << pv << 2 << U("a;b") << 3;
    // Blanks outside the quotes are dropped and the quotes removed, while blanks inside the quotes
    // are kept, as a later row shows.
    QTest::addRow("blanks around the quotes") << U("x; \"a;b\" ;y") << pv << 2 << U("a;b") << 3;
    QTest::addRow("field trimmed") << U("x;  b \t;y") << pv << 2 << U("b") << 3;
    QTest::addRow("inside of quotes not trimmed") << U("\" abc \"") << pv << 1 << U(" abc ") << 1;
    // An unclosed quote hides the separators after it, so the field keeps its quote and runs to
    // the end; yet a ; as the very last character still counts, so a;"b; has three fields, the
    // last one empty.
    QTest::addRow("unclosed quote runs to the end") << U("a;\"b;c") << pv << 2 << U("\"b;c") << 2;
    QTest::addRow("last character still tested") << U("a;\"b;") << pv << 3 << QString() << 3;
    QTest::addRow("hyphen cuts compound name") << U("JEAN-PIERRE") << QChar(u'-') << 2 << U("PIERRE") << 2;
    // A lone separator gives two empty fields, and a separator at the end adds one empty field.
    QTest::addRow("hyphen alone") << U("-") << QChar(u'-') << 1 << QString() << 2;
    QTest::addRow("trailing comma") << U("a,b,") << QChar(u',') << 3 << QString() << 3;
}

void TestUtilitaires::champs()
{
    QFETCH(QString, texte);
    QFETCH(QChar, separateur);
    QFETCH(int, numero);
    QFETCH(QString, champ);
    QFETCH(int, nombre);
    QCOMPARE(NombreChamps(texte, separateur), nombre);
    QCOMPARE(ExtraitChamp(texte, separateur, numero), champ);
    // All fields in one pass: the same fields, one by one.
    const QStringList tous = ExtraitChamps(texte, separateur);
    QCOMPARE(tous.size(), nombre);
    for (int i = 1; i <= nombre; ++i)
        QCOMPARE(tous.at(i - 1), ExtraitChamp(texte, separateur, i));
    // ChampCSV takes no separator, so it is compared only on the rows that use ;.
    if (separateur == QLatin1Char(';'))
        QCOMPARE(ChampCSV(texte, numero), champ);
}

void TestUtilitaires::supprimeGuillemets_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    // One pair of outer quotes is removed, after blanks and CR around them are trimmed, and only
    // when both ends are quotes; a single quote, or a quote at one end only, stays.
    QTest::addRow("one quote") << U("\"") << U("\"");
    QTest::addRow("empty quotes") << U("\"\"") << QString();
    QTest::addRow("one pair only") << U("\"\"x\"\"") << U("\"x\"");
    QTest::addRow("blanks outside") << U("  \"a\" \r") << U("a");
    QTest::addRow("quote at one end") << U("\"a") << U("\"a");
    // U+00A0 is not treated as a blank to trim.
    QTest::addRow("no-break space kept") << U("\xC2\xA0"
                                              "a")
                                         << U("\xC2\xA0"
                                              "a");
}

void TestUtilitaires::supprimeGuillemets()
{
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QCOMPARE(SupprimeGuillemets(texte), attendu);
}

void TestUtilitaires::nettoieSeparateurs_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    // Dots, commas and semicolons become blanks and blanks around a hyphen vanish, but the blank
    // left by a final dot stays, while blanks already at the ends of the input are trimmed: J.-P.
    // gives J -P  and then J-P .
    QTest::addRow("trailing dot leaves a blank") << U("Dupont.") << U("Dupont ");
    QTest::addRow("initials") << U("J.-P.") << U("J-P ");
    // Runs of three blanks or hyphens are halved once, not reduced to one: the first pair becomes
    // one character and the third remains.
    QTest::addRow("three blanks halved") << U("A   B") << U("A  B");
    QTest::addRow("three hyphens halved") << U("A---B") << U("A--B");
    QTest::addRow("blanks around hyphen") << U("  Jean - Pierre  ") << U("Jean-Pierre");
    QTest::addRow("dot between names") << U("DUPONT.MARTIN") << U("DUPONT MARTIN");
    QTest::addRow("doubled hyphen with blanks") << U("Marie - - Anne") << U("Marie--Anne");
    QTest::addRow("comma and semicolon") << U("a,b;c") << U("a b c");
    QTest::addRow("no-break space kept") << U("\xC2\xA0Jean") << U("\xC2\xA0Jean");
}

void TestUtilitaires::nettoieSeparateurs()
{
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QCOMPARE(NettoieSeparateurs(texte), attendu);
}

void TestUtilitaires::tableDesAccents()
{
    // These are all 53 letters of the accent table; SupprimeAccents keeps their case, while
    // MajusculeSansAccent also makes them capitals, ÿ included.
    const QString lettres = U("ÀÁÂÃÄÅàáâãäåÒÓÔÕÖØòóôõöøÈÉÊËèéêëÌÍÎÏìíîïÙÚÛÜùúûüÿÑñÇç");
    QCOMPARE(lettres.size(), 53);
    QCOMPARE(SupprimeAccents(lettres), U("AAAAAAaaaaaaOOOOOOooooooEEEEeeeeIIIIiiiiUUUUuuuuyNnCc"));
    QString majuscules;
    for (const QChar c : lettres)
        majuscules += MajusculeSansAccent(c);
    QCOMPARE(majuscules, U("AAAAAAAAAAAAOOOOOOOOOOOOEEEEEEEEIIIIIIIIUUUUUUUUYNNCC"));
    // Letters outside the table, including Ý, ý and Ÿ even though ÿ is inside, pass through both
    // functions unchanged, and so do punctuation and digits.
    const QString horsTable = U("ÆæŒœŸÝýß-' 9");
    QCOMPARE(SupprimeAccents(horsTable), horsTable);
    for (const QChar c : horsTable)
        QCOMPARE(LettreSansAccent(c), c);
}

void TestUtilitaires::majusculeSansAccent_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<QChar>("attendu");
    QTest::addRow("a") << QChar(u'a') << QChar(u'A');
    QTest::addRow("z") << QChar(u'z') << QChar(u'Z');
    QTest::addRow("small e acute") << QChar(u'é') << QChar(u'E');
    QTest::addRow("capital E acute") << QChar(u'É') << QChar(u'E');
    QTest::addRow("c cedilla") << QChar(u'ç') << QChar(u'C');
    QTest::addRow("y diaeresis") << QChar(u'ÿ') << QChar(u'Y');
    // œ is outside the table and is not made a capital either.
    QTest::addRow("oe ligature stays") << QChar(u'œ') << QChar(u'œ');
    QTest::addRow("digit stays") << QChar(u'7') << QChar(u'7');
}

void TestUtilitaires::majusculeSansAccent()
{
    QFETCH(QChar, c);
    QFETCH(QChar, attendu);
    QCOMPARE(MajusculeSansAccent(c), attendu);
}

void TestUtilitaires::nomEnMajuscules_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("sansAccents");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("accents kept") << U("Lefèvre") << false << U("LEFÈVRE");
    QTest::addRow("accents removed") << U("Lefèvre") << true << U("LEFEVRE");
    QTest::addRow("cedilla kept") << U("Garçon") << false << U("GARÇON");
    QTest::addRow("cedilla removed") << U("Garçon") << true << U("GARCON");
    QTest::addRow("particles") << U("de la Fontaine") << true << U("DE LA FONTAINE");
    QTest::addRow("apostrophe") << U("d'Artagnan") << true << U("D'ARTAGNAN");
    // ÿ becomes Ÿ even with accents removed, which fits upper-casing before the table is applied,
    // since Ÿ is outside the table.
    QTest::addRow("letters outside the table") << U("œillet ÿ") << true << U("ŒILLET Ÿ");
    // ß is not expanded to SS, so the name keeps its length.
    QTest::addRow("sharp s keeps the length") << U("Straße") << true << U("STRAßE");
    QTest::addRow("empty") << QString() << true << QString();
}

void TestUtilitaires::nomEnMajuscules()
{
    QFETCH(QString, nom);
    QFETCH(bool, sansAccents);
    QFETCH(QString, attendu);
    QCOMPARE(NomEnMajuscules(nom, sansAccents), attendu);
}

void TestUtilitaires::premierMot_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    // The first word ends at the first blank only: a leading blank gives an empty word, and text
    // with no blank comes back whole.
    QTest::addRow("two words") << U("JEAN PIERRE") << U("JEAN");
    QTest::addRow("hyphen is not a blank") << U("JEAN-PIERRE") << U("JEAN-PIERRE");
    QTest::addRow("leading blank") << U(" JEAN") << QString();
    QTest::addRow("trailing blank") << U("J-P ") << U("J-P");
    QTest::addRow("empty") << QString() << QString();
}

void TestUtilitaires::premierMot()
{
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QCOMPARE(PremierMot(texte), attendu);
}

void TestUtilitaires::casePrenom_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<bool>("sansAccents");
    QTest::addColumn<QString>("attendu");
    // A capital follows a blank or a hyphen but not an apostrophe; every other letter is lowered
    // and keeps its accent, and sansAccents drops accents from the capitals only.
    QTest::addRow("hyphen starts a word") << U("JEAN-PIERRE") << true << U("Jean-Pierre");
    QTest::addRow("blank starts a word") << U("MARIE CLAIRE") << true << U("Marie Claire");
    QTest::addRow("apostrophe does not") << U("D'ARTAGNAN") << true << U("D'artagnan");
    QTest::addRow("capital loses accent") << U("élodie") << true << U("Elodie");
    QTest::addRow("capital keeps accent") << U("élodie") << false << U("Élodie");
    QTest::addRow("inner accents kept") << U("HÉLÈNE") << true << U("Hélène");
    QTest::addRow("second word loses accent") << U("JEAN-ÉRIC") << true << U("Jean-Eric");
    QTest::addRow("second word keeps accent") << U("JEAN-ÉRIC") << false << U("Jean-Éric");
    // A hyphen as the first character does not make the next letter a capital, so -MARIE gives
    // -marie.
    QTest::addRow("leading hyphen not tested") << U("-MARIE") << true << U("-marie");
    QTest::addRow("trailing hyphen") << U("JEAN-") << true << U("Jean-");
    QTest::addRow("one letter") << U("a") << true << U("A");
    QTest::addRow("empty") << QString() << true << QString();
}

void TestUtilitaires::casePrenom()
{
    QFETCH(QString, prenom);
    QFETCH(bool, sansAccents);
    QFETCH(QString, attendu);
    QCOMPARE(CasePrenom(prenom, sansAccents), attendu);
}

void TestUtilitaires::cherchePrenomAccentue_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("attendu");
    // The lookup ignores case and missing accents in the input, and a hit returns the list's own
    // spelling.
    QTest::addRow("capitals") << U("HELENE") << U("Hélène");
    QTest::addRow("first-name case") << U("Helene") << U("Hélène");
    QTest::addRow("small letters") << U("helene") << U("Hélène");
    QTest::addRow("first of the list") << U("ABELARD") << U("Abélard");
    QTest::addRow("last of the list") << U("zoe") << U("Zoé");
    QTest::addRow("already accented") << U("Hélène") << U("Hélène");
    // Input that already has accents is not matched: Hélène comes back as it is, and hélène keeps
    // its small letter.
    QTest::addRow("accented small letters") << U("hélène") << U("hélène");
    // Entries with trailing blanks never equal a name, so Abelia and ELEONORE stay as given.
    QTest::addRow("line with trailing blanks never matches") << U("Abelia") << U("Abelia");
    QTest::addRow("second line with trailing blanks") << U("ELEONORE") << U("ELEONORE");
    QTest::addRow("absent") << U("Kevinou") << U("Kevinou");
    // Blanks around the name are not trimmed, so the lookup misses.
    QTest::addRow("blank around the name") << U("HELENE ") << U("HELENE ");
    QTest::addRow("empty") << QString() << QString();
}

void TestUtilitaires::cherchePrenomAccentue()
{
    QFETCH(QString, prenom);
    QFETCH(QString, attendu);
    const PrenomsAccentues liste(PrenomsAccentuesInternes());
    QCOMPARE(CherchePrenomAccentue(liste, prenom), attendu);
    // With an empty list, every name comes back as given.
    QCOMPARE(CherchePrenomAccentue(PrenomsAccentues(), prenom), prenom);
}

void TestUtilitaires::ligneAjouteeHorsOrdre()
{
    // Lines typed on the first-names page at the end of the list are still found.
    QStringList lignes = PrenomsAccentuesInternes();
    // These two entries sit outside alphabetical order, so the lookup must not rely on the list
    // being sorted.
    lignes.append(U("Maëlys"));
    lignes.prepend(U("Zoëlie"));
    const PrenomsAccentues liste(lignes);
    QCOMPARE(CherchePrenomAccentue(liste, U("MAELYS")), U("Maëlys"));
    QCOMPARE(CherchePrenomAccentue(liste, U("zoelie")), U("Zoëlie"));
    QCOMPARE(CherchePrenomAccentue(liste, U("LEA")), U("Léa"));
}

void TestUtilitaires::premiereLigneGagne()
{
    // When several entries share a key, the first one in the list wins, even an unaccented one.
    QCOMPARE(CherchePrenomAccentue(PrenomsAccentues({U("Léa"), U("Lea"), U("Léà")}), U("LEA")), U("Léa"));
    QCOMPARE(CherchePrenomAccentue(PrenomsAccentues({U("Lea"), U("Léa")}), U("LEA")), U("Lea"));
}

void TestUtilitaires::accentuePrenom_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<bool>("garder");
    QTest::addColumn<QString>("attendu");
    // Each hyphen-separated part is trimmed, looked up and cased on its own, and the parts are
    // joined again with bare hyphens.
    QTest::addRow("compound, second part found") << U("MARIE-HELENE") << false << U("Marie-Hélène");
    QTest::addRow("compound, neither found") << U("JEAN-PIERRE") << false << U("Jean-Pierre");
    QTest::addRow("blanks around hyphen vanish") << U("  MARIE - HELENE ") << false << U("Marie-Hélène");
    // Empty parts are kept, so leading, trailing and doubled hyphens survive.
    QTest::addRow("empty last part") << U("Jean-") << false << U("Jean-");
    QTest::addRow("empty first part") << U("-MARIE") << false << U("-Marie");
    QTest::addRow("doubled hyphen") << U("ZOE--LEA") << false << U("Zoé--Léa");
    QTest::addRow("capital accent dropped") << U("ÉLODIE-ZOE") << false << U("Elodie-Zoé");
    QTest::addRow("capital accent kept") << U("ÉLODIE-ZOE") << true << U("Élodie-Zoé");
    // Blanks alone trim to an empty result.
    QTest::addRow("blank only") << U("  ") << false << QString();
    // A quoted part is not cut at its hyphen: MARIE-ZOE is looked up whole, misses, loses its
    // quotes and is cased as Marie-Zoe.
    QTest::addRow("quoted hyphen does not cut") << U("JEAN-\"MARIE-ZOE\"") << false << U("Jean-Marie-Zoe");
    // 320 KB of hyphens took 52 s: every part was counted and extracted again from the start.
    QTest::addRow("160,000 hyphens") << U("ZOE-").repeated(40000) << false << U("Zoé-").repeated(40000);
    // 160,000 hyphens give only empty parts, so the text comes back as it was.
    QTest::addRow("many hyphens, nothing between")
        << QString(160000, QLatin1Char('-')) << false << QString(160000, QLatin1Char('-'));
}

void TestUtilitaires::accentuePrenom()
{
    QFETCH(QString, prenom);
    QFETCH(bool, garder);
    QFETCH(QString, attendu);
    const PrenomsAccentues liste(PrenomsAccentuesInternes());
    QCOMPARE(AccentuePrenom(liste, prenom, garder), attendu);
}

void TestUtilitaires::normaliseIdentite_data()
{
    QTest::addColumn<QStringList>("entree"); // Nom, Prenom, Prenom2, Prenom3
    QTest::addColumn<QStringList>("sortie"); // Nom, Prenom, Prenom2, Prenom3, Prenom123
    QTest::addColumn<bool>("traiter");
    QTest::addColumn<bool>("accentuer");
    QTest::addColumn<bool>("conserver");
    // Builds a QStringList from UTF-8 literals, as U does for one string.
    auto l = [](std::initializer_list<const char *> t) {
        QStringList r;
        for (const char *s : t)
            r.append(QString::fromUtf8(s));
        return r;
    };
    // Nom is upper-cased and the first names are cased and accented; Prenom123 joins them with
    // blanks and leaves out the empty Prenom3.
    QTest::addRow("particles and second first name")
        << l({"DE LA FONTAINE", "JEAN-PIERRE", "HELENE", ""})
        << l({"DE LA FONTAINE", "Jean-Pierre", "Hélène", "", "Jean-Pierre Hélène"}) << true << true << false;
    QTest::addRow("mixed-case surname") << l({"de la Fontaine", "Jean-Pierre", "", ""})
                                        << l({"DE LA FONTAINE", "Jean-Pierre", "", "", "Jean-Pierre"}) << true << true
                                        << false;
    // Nom loses its accent unless conserver is set, as the next row shows.
    QTest::addRow("three first names") << l({"Lefèvre", "HELENE", "MARIE CLAIRE", "NOEL"})
                                       << l({"LEFEVRE", "Hélène", "Marie Claire", "Noël", "Hélène Marie Claire Noël"})
                                       << true << true << false;
    QTest::addRow("Conserver on") << l({"Lefèvre", "HELENE", "MARIE CLAIRE", "NOEL"})
                                  << l({"LEFÈVRE", "Hélène", "Marie Claire", "Noël", "Hélène Marie Claire Noël"})
                                  << true << true << true;
    // With Accentuer off, Prenom is still cased but not accented, while Prenom2 and Prenom3 stay
    // as given.
    QTest::addRow("Accentuer off") << l({"Lefèvre", "HELENE", "MARIE CLAIRE", "NOEL"})
                                   << l({"LEFEVRE", "Helene", "MARIE CLAIRE", "NOEL", "Helene MARIE CLAIRE NOEL"})
                                   << true << false << false;
    // With Traiter off, Nom keeps its case and accent, while every first name is still cased and
    // accented.
    QTest::addRow("Traiter off") << l({"Lefèvre", "HELENE", "MARIE CLAIRE", "NOEL"})
                                 << l({"Lefèvre", "Hélène", "Marie Claire", "Noël", "Hélène Marie Claire Noël"})
                                 << false << true << false;
    QTest::addRow("Traiter and Accentuer off")
        << l({"Lefèvre", "HELENE", "MARIE CLAIRE", "NOEL"})
        << l({"Lefèvre", "HELENE", "MARIE CLAIRE", "NOEL", "HELENE MARIE CLAIRE NOEL"}) << false << false << false;
    // Traiter cuts Prenom to its first word, while Prenom2 keeps its blank, as MARIE CLAIRE shows
    // in the rows above.
    QTest::addRow("first word of Prenom only")
        << l({"MARTIN", "JEAN PIERRE", "", ""}) << l({"MARTIN", "Jean", "", "", "Jean"}) << true << true << false;
    QTest::addRow("compound first name") << l({"MARTIN", "MARIE-HELENE", "", ""})
                                         << l({"MARTIN", "Marie-Hélène", "", "", "Marie-Hélène"}) << true << true
                                         << false;
    QTest::addRow("accented capital dropped")
        << l({"MARTIN", "ÉLODIE", "", ""}) << l({"MARTIN", "Elodie", "", "", "Elodie"}) << true << true << false;
    QTest::addRow("accented capital kept")
        << l({"MARTIN", "ÉLODIE", "", ""}) << l({"MARTIN", "Élodie", "", "", "Élodie"}) << true << true << true;
    QTest::addRow("already accented") << l({"MARTIN", "HÉLÈNE", "", ""}) << l({"MARTIN", "Hélène", "", "", "Hélène"})
                                      << true << true << false;
    // The surname loses its cedilla, while FRANCOIS gets one from the list.
    QTest::addRow("cedilla") << l({"GARÇON", "FRANCOIS", "", ""}) << l({"GARCON", "François", "", "", "François"})
                             << true << true << false;
    QTest::addRow("apostrophe in surname")
        << l({"D'ARTAGNAN", "ANNE-SOPHIE", "", ""}) << l({"D'ARTAGNAN", "Anne-Sophie", "", "", "Anne-Sophie"}) << true
        << true << false;
    QTest::addRow("three looked up") << l({"MULLER", "ZOE", "CHLOE", "LEA"})
                                     << l({"MULLER", "Zoé", "Chloé", "Léa", "Zoé Chloé Léa"}) << true << true << false;
    // Edge cases beyond the worked examples.
    QTest::addRow("empty part of Prenom2")
        << l({"X", "JEAN-", "-MARIE", ""}) << l({"X", "Jean-", "-Marie", "", "Jean- -Marie"}) << true << true << false;
    // An empty Prenom still takes its place in Prenom123, which then starts with a blank, whereas
    // an empty Prenom2 or Prenom3 is left out.
    QTest::addRow("empty Prenom") << l({"X", "", "ZOE", ""}) << l({"X", "", "Zoé", "", " Zoé"}) << true << true
                                  << false;
    QTest::addRow("apostrophe in first name")
        << l({"X", "D'ARTAGNAN", "", ""}) << l({"X", "D'artagnan", "", "", "D'artagnan"}) << true << true << false;
    QTest::addRow("Accentuer alone cases every first name")
        << l({"x", "JEAN", "ANNE-SOPHIE", "MARIE CLAIRE"})
        << l({"x", "Jean", "Anne-Sophie", "Marie Claire", "Jean Anne-Sophie Marie Claire"}) << false << true << false;
}

void TestUtilitaires::normaliseIdentite()
{
    QFETCH(QStringList, entree);
    QFETCH(QStringList, sortie);
    QFETCH(bool, traiter);
    QFETCH(bool, accentuer);
    QFETCH(bool, conserver);
    // Each row fills the four input fields of a fresh TUtilisateur, and Prenom123 is only read
    // back.
    TUtilisateur u;
    u.Nom = entree.at(0);
    u.Prenom = entree.at(1);
    u.Prenom2 = entree.at(2);
    u.Prenom3 = entree.at(3);
    NormaliseIdentite(u, PrenomsAccentues(PrenomsAccentuesInternes()), traiter, accentuer, conserver);
    QCOMPARE(QStringList({u.Nom, u.Prenom, u.Prenom2, u.Prenom3, u.Prenom123}), sortie);
}

void TestUtilitaires::chaineDepuisLeFichier()
{
    // Raw element contents go through the clean-up first, then through the name sequence.
    TUtilisateur u;
    // The dot becomes a trailing blank, which NormaliseIdentite keeps on Nom but which goes from
    // Prenom when Prenom is cut to its first word.
    u.Nom = NettoieSeparateurs(U("Dupont."));
    u.Prenom = NettoieSeparateurs(U("J.-P."));
    QCOMPARE(u.Nom, U("Dupont "));
    QCOMPARE(u.Prenom, U("J-P "));
    NormaliseIdentite(u, PrenomsAccentues(PrenomsAccentuesInternes()), true, true, false);
    QCOMPARE(u.Nom, U("DUPONT "));
    QCOMPARE(u.Prenom, U("J-P"));
    QCOMPARE(u.Prenom123, U("J-P"));
}

void TestUtilitaires::remplaceCommeQString_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");
    QTest::addRow("runs halved, not collapsed") << QStringLiteral("a     b") << QStringLiteral("  ") << QStringLiteral(" ");
    // Matches are taken left to right without overlap: ----x--- becomes --x--.
    QTest::addRow("overlapping pattern") << QStringLiteral("----x---") << QStringLiteral("--") << QStringLiteral("-");
    QTest::addRow("doubled quotes") << QStringLiteral("\"\"\"\"\"") << QStringLiteral("\"\"") << QStringLiteral("\"");
    QTest::addRow("longer replacement") << QStringLiteral("a-b-c") << QStringLiteral("-") << QStringLiteral("<->");
    QTest::addRow("at both ends") << QStringLiteral("- a -") << QStringLiteral("- ") << QStringLiteral("-");
    QTest::addRow("absent") << QStringLiteral("abc") << QStringLiteral("--") << QStringLiteral("-");
    QTest::addRow("empty text") << QString() << QStringLiteral("--") << QStringLiteral("-");
}

void TestUtilitaires::remplaceCommeQString()
{
    QFETCH(QString, texte);
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    // The copy keeps texte unchanged for Remplace, because replace changes the string it is called
    // on.
    QCOMPARE(Remplace(texte, avant, apres), QString(texte).replace(avant, apres));
}

QTEST_APPLESS_MAIN(TestUtilitaires)
#include "tst_utilitaires.moc"
