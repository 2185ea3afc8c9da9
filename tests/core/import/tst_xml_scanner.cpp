/*
 * Tests XmlScanner, a forgiving pull scanner that turns an XML buffer or file into parts, read one
 * Scan() at a time through CurPartType, CurName, CurContent and the attribute accessors. The parts
 * are prolog, comment, processing instruction, DOCTYPE, start, empty and end tags, text and CDATA.
 * Helpers render each part as 'kind(name)content', so whole documents compare as string lists. The
 * cases cover part splitting, entity and blank handling, encoding detection, name comparison,
 * agreement with QXmlStreamReader on well-formed input, survival of truncated and randomly damaged
 * input, PasseJusqua skipping, Recommence rewinding and large files read in pages.
 */
#include "import/xml_scanner.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace tirolan;

namespace {

// Reads literals as UTF-8, so accented expectations are built correctly.
QString U(const char *texte) { return QString::fromUtf8(texte); }

// Short labels for each part type, used in the rendered lines. A value outside the switch gives an
// empty string.
QString Nature(XmlScanner::PartType t)
{
    switch (t) {
    case XmlScanner::ptNone: return QStringLiteral("none");
    case XmlScanner::ptXmlProlog: return QStringLiteral("xml");
    case XmlScanner::ptComment: return QStringLiteral("com");
    case XmlScanner::ptPI: return QStringLiteral("pi");
    case XmlScanner::ptDtdc: return QStringLiteral("dtd");
    case XmlScanner::ptStartTag: return QStringLiteral("start");
    case XmlScanner::ptEmptyTag: return QStringLiteral("empty");
    case XmlScanner::ptEndTag: return QStringLiteral("end");
    case XmlScanner::ptContent: return QStringLiteral("text");
    case XmlScanner::ptCData: return QStringLiteral("cdata");
    }
    return QString();
}

// One line per part: kind(name)content.
QStringList Parties(const QByteArray &document)
{
    XmlScanner s;
    s.LoadFromBuffer(document);
    QStringList r;
    // The size bound stops a scanner that fails to advance: a document may give at most one part
    // more than it has bytes.
    while (s.Scan() && r.size() <= document.size())
        r << Nature(s.CurPartType()) + QLatin1Char('(') + s.CurName() + QLatin1Char(')') + s.CurContent();
    return r;
}

// The byte order mark is written first; the UTF-16 rows rely on it, since their declaration alone
// comes after the first bytes.
QByteArray Utf16(const QString &texte, bool petitBoutiste)
{
    QStringEncoder codeur(petitBoutiste ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                          QStringConverter::Flag::WriteBom);
    return codeur(texte);
}

// Space, tab, CR and LF trimmed and packed, as the scanner does for text.
QString Packe(const QString &texte)
{
    QString r;
    bool blanc = false;
    for (QChar c : texte) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A blank sets the flag only once something has been kept, so leading blanks vanish.
            // Trailing blanks never show, because the flag is read only before the next kept
            // character. Example: '  a \t b ' gives 'a b'.
            blanc = !r.isEmpty();
            continue;
        }
        if (blanc)
            r += QLatin1Char(' ');
        blanc = false;
        r += c;
    }
    return r;
}

// A school export in the shape of SIECLE's, small but with what real files carry: accents,
// entities, comments, empty elements, CR LF line ends.
QString DocumentSiecle(const char *encodage)
{
    // The declared encoding goes into the prolog, so one text serves the UTF-8, Latin-1, Latin-9
    // and UTF-16 rows once encoded to match.
    QString d = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n").arg(QLatin1String(encodage));
    d += U("<BEE_ELEVES VERSION=\"3.3\">\r\n"
           "  <PARAMETRES>\r\n"
           "    <UAJ>0690001A</UAJ>\r\n"
           "    <ANNEE_SCOLAIRE>2023</ANNEE_SCOLAIRE>\r\n"
           "    <DATE_EXPORT>15/09/2023</DATE_EXPORT>\r\n"
           "  </PARAMETRES>\r\n"
           "  <!-- élèves de l'établissement -->\r\n"
           "  <DONNEES>\r\n"
           "    <ELEVES>\r\n"
           "      <ELEVE ELEVE_ID=\"1234\" ELENOET=\"5678\">\r\n"
           "        <ID_NATIONAL>070123456AB</ID_NATIONAL>\r\n"
           "        <NOM_DE_FAMILLE>D'HÉRAULT &amp; FILS</NOM_DE_FAMILLE>\r\n"
           "        <PRENOM>Jean-François</PRENOM>\r\n"
           "        <PRENOM2/>\r\n"
           "        <DATE_NAISS>01/02/2008</DATE_NAISS>\r\n"
           "        <DATE_SORTIE></DATE_SORTIE>\r\n"
           "        <CODE_MEF>10010012110</CODE_MEF>\r\n"
           "      </ELEVE>\r\n"
           "      <ELEVE ELEVE_ID='99' ELENOET=\"\">\r\n"
           "        <NOM_DE_FAMILLE>  MÜLLER   Œdipe </NOM_DE_FAMILLE>\r\n"
           "        <PRENOM>Zoé</PRENOM>\r\n"
           "      </ELEVE>\r\n"
           "    </ELEVES>\r\n"
           "    <STRUCTURES>\r\n"
           "      <STRUCTURES_ELEVE ELEVE_ID=\"1234\">\r\n"
           "        <STRUCTURE>\r\n"
           "          <CODE_STRUCTURE>3E A</CODE_STRUCTURE>\r\n"
           "          <TYPE_STRUCTURE>D</TYPE_STRUCTURE>\r\n"
           "        </STRUCTURE>\r\n"
           "      </STRUCTURES_ELEVE>\r\n"
           "    </STRUCTURES>\r\n"
           "  </DONNEES>\r\n"
           "</BEE_ELEVES>\r\n");
    return d;
}

QByteArray SiecleUtf8() { return DocumentSiecle("UTF-8").toUtf8(); }

// The parts a reader sees when, at every start of an ELEVES section, it walks on to the next
// STRUCTURES start tag or DONNEES end tag: with PasseJusqua, or by dropping the parts one by one.
// Then whether the document was whole and its root.
QStringList PartiesVues(const QByteArray &document, bool passe)
{
    XmlScanner s;
    s.LoadFromBuffer(document);
    QStringList r;
    bool saute = false;
    while (s.Scan()) {
        const auto t = s.CurPartType();
        // While skipping, every part is dropped until a STRUCTURES start or empty tag, or a
        // DONNEES end tag, arrives. That part is then recorded, as it would be where PasseJusqua
        // stops.
        if (saute) {
            if (!(((t == XmlScanner::ptStartTag || t == XmlScanner::ptEmptyTag) && s.CurNameIs(u"STRUCTURES"))
                  || (t == XmlScanner::ptEndTag && s.CurNameIs(u"DONNEES"))))
                continue;
            saute = false;
        }
        r << Nature(t) + QLatin1Char('(') + s.CurName() + QLatin1Char(')') + s.CurContent();
        if (t == XmlScanner::ptStartTag && s.CurNameIs(u"ELEVES")) {
            // When nothing comes, nothing is passed over: the parts are then dropped one by one.
            saute = !passe || !s.PasseJusqua(u"STRUCTURES", u"DONNEES");
        }
    }
    // The last line makes the comparison also cover the end verdict and the root name, which
    // skipping must not change.
    r << QStringLiteral("complet=%1 racine=%2").arg(s.DocumentComplet()).arg(s.NomRacine());
    return r;
}

} // namespace

class TestXmlScanner : public QObject {
    Q_OBJECT

private slots:
    void parties_data();
    void parties();
    void attributs_data();
    void attributs();
    void nomsCompares_data();
    void nomsCompares();
    void fichiers();
    void commeQXmlStreamReader_data();
    void commeQXmlStreamReader();
    void robustesse_data();
    void robustesse();
    void passeJusquaCommeParties_data();
    void passeJusquaCommeParties();
    void recommenceCommeUnChargement_data();
    void recommenceCommeUnChargement();
    void grandFichierRelacheDerriereLui();
    void contenuEgalAZ_data();
    void contenuEgalAZ();
    void baliseCoupeeSansAttribut();
    void encodagesCommeLesNavigateurs_data();
    void encodagesCommeLesNavigateurs();
    void sousEnsembleAvecCommentairesEtInstructions();
};

void TestXmlScanner::parties_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("attendu");

    // Kinds of parts
    QTest::addRow("prologue, élément, texte")
        << QByteArray("<?xml version=\"1.0\"?>\n<a>x</a>")
        << QStringList{U("xml()xml version=\"1.0\""), U("start(a)"), U("text(a)x"), U("end(a)")};
    QTest::addRow("balise d'élément vide à part")
        << QByteArray("<a><b c=\"1\"/><d/></a>")
        << QStringList{U("start(a)"), U("empty(b)"), U("empty(d)"), U("end(a)")};
    QTest::addRow("DOCTYPE simple, '>' entre guillemets")
        << QByteArray("<!DOCTYPE a SYSTEM \"x>y.dtd\"><a/>")
        << QStringList{U("dtd()DOCTYPE a SYSTEM \"x>y.dtd\""), U("empty(a)")};
    QTest::addRow("DOCTYPE à sous-ensemble interne")
        << QByteArray("<!DOCTYPE a [\n<!ELEMENT a (#PCDATA)>\n<!ATTLIST a b CDATA \"x\">\n]>"
                      "<a>t</a>")
        << QStringList{U("dtd()DOCTYPE a [\n<!ELEMENT a (#PCDATA)>\n<!ATTLIST a b CDATA \"x\">\n]"), U("start(a)"),
                       U("text(a)t"), U("end(a)")};
    QTest::addRow("instruction de traitement")
        << QByteArray("<a>un<?php echo 1 ?>deux</a>")
        << QStringList{U("start(a)"), U("text(a)un"), U("pi(a)php echo 1 "), U("text(a)deux"), U("end(a)")};
    QTest::addRow("commentaire coupe le texte en deux")
        << QByteArray("<a>un <!-- c --> deux</a>")
        << QStringList{U("start(a)"), U("text(a)un"), U("com(a) c "), U("text(a)deux"), U("end(a)")};
    QTest::addRow("CDATA n'est pas du texte")
        << QByteArray("<a>x<![CDATA[ <b>&amp; ]]>y</a>")
        << QStringList{U("start(a)"), U("text(a)x"), U("cdata(a) <b>&amp; "), U("text(a)y"), U("end(a)")};
    // A text part carries the name of the last tag seen, whether start, end or empty, not the name
    // of the enclosing element: 'y' after </b> is reported under b.
    QTest::addRow("le texte garde le nom de la balise d'avant")
        << QByteArray("<a><b>x</b>y<c/>z</a>") << QStringList{U("start(a)"), U("start(b)"), U("text(b)x"), U("end(b)"),
                                                              U("text(b)y"), U("empty(c)"), U("text(c)z"), U("end(a)")};

    // Text content
    QTest::addRow("entités prédéfinies") << QByteArray("<a>&lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;</a>")
                                         << QStringList{U("start(a)"), U("text(a)<b> & \"c\" 'd'"), U("end(a)")};
    QTest::addRow("références décimales et hexadécimales")
        << QByteArray("<a>&#233;t&#xE9; &#x1F600;&#65;</a>")
        << QStringList{U("start(a)"), U("text(a)été 😀A"), U("end(a)")};
    // References to blanks are expanded before packing, so they are trimmed and collapsed just
    // like literal blanks.
    QTest::addRow("références remplacées avant le tassement des blancs")
        << QByteArray("<a>&#32; x&#9;&#10; &#x20;y &#13;</a>")
        << QStringList{U("start(a)"), U("text(a)x y"), U("end(a)")};
    QTest::addRow("blancs ôtés aux bouts et tassés dedans")
        << QByteArray("<a>\r\n  Jean \t\n  Paul  </a>")
        << QStringList{U("start(a)"), U("text(a)Jean Paul"), U("end(a)")};
    // Only space, tab, CR and LF count as blanks, so U+00A0 survives at both ends.
    QTest::addRow("l'espace insécable n'est pas un blanc")
        << QByteArray("<a>\xC2\xA0x\xC2\xA0</a>") << QStringList{U("start(a)"), U("text(a)\u00A0x\u00A0"), U("end(a)")};
    QTest::addRow("texte fait de blancs: pas de partie")
        << QByteArray("<a>\n  <b/>\n &#32;&#x9; \n</a>\n") << QStringList{U("start(a)"), U("empty(b)"), U("end(a)")};
    QTest::addRow("élément vide écrit ouvert-fermé: pas de texte")
        << QByteArray("<a></a>") << QStringList{U("start(a)"), U("end(a)")};
    // Unknown entities, malformed or out-of-range references and an unterminated '&lt' stay as
    // written rather than being dropped.
    QTest::addRow("entité inconnue et références fautives gardées")
        << QByteArray("<a>&foo; &#xZZ; &#; &#X41; &#0; &#xD800; &#1114112; &lt</a>")
        << QStringList{U("start(a)"), U("text(a)&foo; &#xZZ; &#; &#X41; &#0; &#xD800; &#1114112; &lt"), U("end(a)")};

    // Damaged stretches never hide what follows
    QTest::addRow("& isolé") << QByteArray("<a>Dupont & fils</a><b>ok</b>")
                             << QStringList{U("start(a)"),  U("text(a)Dupont & fils"),
                                            U("end(a)"),    U("start(b)"),
                                            U("text(b)ok"), U("end(b)")};
    // A '<' that opens no recognizable construct stays in the text, so the end tag and the next
    // element are still found.
    QTest::addRow("< dans le texte") << QByteArray("<a>1 < 2 <3 </ <! <!- <![x</a><b/>")
                                     << QStringList{U("start(a)"), U("text(a)1 < 2 <3 </ <! <!- <![x"), U("end(a)"),
                                                    U("empty(b)")};
    // A mismatched end tag is reported under its own name, and the scan goes on to the rest.
    QTest::addRow("balise de fin sans pareille")
        << QByteArray("<a><b>x</c></a><d/>")
        << QStringList{U("start(a)"), U("start(b)"), U("text(b)x"), U("end(c)"), U("end(a)"), U("empty(d)")};
    // The unclosed quoted value must not swallow the next element: the row expects tag a to be
    // kept and c to be found whole.
    QTest::addRow("balise jamais fermée avant la suivante")
        << QByteArray("<a b=\"1 <c>x</c>") << QStringList{U("start(a)"), U("start(c)"), U("text(c)x"), U("end(c)")};
    // Unquoted values with no closing '>' still yield the start tag, and the next tag is found.
    QTest::addRow("attributs sans guillemets ni '>'")
        << QByteArray("<a b=1 c=2<d/>") << QStringList{U("start(a)"), U("empty(d)")};
    QTest::addRow("commentaire jamais fermé")
        << QByteArray("<!-- x <a>y</a>") << QStringList{U("com() x "), U("start(a)"), U("text(a)y"), U("end(a)")};
    QTest::addRow("CDATA jamais fermée") << QByteArray("<![CDATA[x<a/>") << QStringList{U("cdata()x"), U("empty(a)")};
    // An unclosed internal subset yields its opening as one dtd part and the declaration inside as
    // another, before the element.
    QTest::addRow("sous-ensemble de DOCTYPE jamais fermé")
        << QByteArray("<!DOCTYPE a [ <!ELEMENT a ANY> <a/>")
        << QStringList{U("dtd()DOCTYPE a [ "), U("dtd()ELEMENT a ANY"), U("empty(a)")};
    // The row expects the byte invalid as UTF-8 to come back as U+00FF, read as Windows-1252,
    // without losing the following element.
    QTest::addRow("octet invalide en UTF-8, lu en Windows-1252")
        << QByteArray("<a>x\xFFy</a><b/>")
        << QStringList{U("start(a)"), U("text(a)x\u00FFy"), U("end(a)"), U("empty(b)")};
    // A tag cut by the end of the file is still reported as a start tag.
    QTest::addRow("fin de fichier dans une balise")
        << QByteArray("<a>x</a><b c=\"1\"") << QStringList{U("start(a)"), U("text(a)x"), U("end(a)"), U("start(b)")};
    QTest::addRow("fin de fichier dans une balise de fin")
        << QByteArray("<a>x</a") << QStringList{U("start(a)"), U("text(a)x"), U("end(a)")};
    // A lone '<' or '<!' at the very end becomes text under the previous tag's name.
    QTest::addRow("< tout à la fin") << QByteArray("<a/><") << QStringList{U("empty(a)"), U("text(a)<")};
    QTest::addRow("<! tout seul à la fin") << QByteArray("<a/><!") << QStringList{U("empty(a)"), U("text(a)<!")};
    // A comment cut by the end of the file still gives its content as a comment part.
    QTest::addRow("fin de fichier dans un commentaire")
        << QByteArray("<a/><!-- x") << QStringList{U("empty(a)"), U("com(a) x")};
    QTest::addRow("document vide") << QByteArray() << QStringList{};

    // Encodings
    QTest::addRow("ISO-8859-15 déclaré") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>C\xBDur \xA4 \xE9</a>")
                                         << QStringList{U("xml()xml version=\"1.0\" encoding=\"ISO-8859-15\""),
                                                        U("start(a)"), U("text(a)Cœur € é"), U("end(a)")};
    QTest::addRow("déclaration après des blancs")
        << QByteArray("\r\n <?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>\xBD</a>")
        << QStringList{U("xml()xml version=\"1.0\" encoding=\"ISO-8859-15\""), U("start(a)"), U("text(a)œ"),
                       U("end(a)")};
    QTest::addRow("latin-9 déclaré en minuscules, nom d'élément accentué")
        << QByteArray("<?xml version='1.0' encoding='latin-9'?><\xE9l\xE8ve>\xBD</\xE9l\xE8ve>")
        << QStringList{U("xml()xml version='1.0' encoding='latin-9'"), U("start(élève)"), U("text(élève)œ"),
                       U("end(élève)")};
    QTest::addRow("ISO-8859-1 déclaré") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>\xBD\xA4\xE9</a>")
                                        << QStringList{U("xml()xml version=\"1.0\" encoding=\"iso-8859-1\""),
                                                       U("start(a)"), U("text(a)½¤é"), U("end(a)")};
    QTest::addRow("Windows-1252 déclaré")
        << QByteArray("<?xml version=\"1.0\" encoding=\"Windows-1252\"?><a>\x80 \x9C\xE9</a>")
        << QStringList{U("xml()xml version=\"1.0\" encoding=\"Windows-1252\""), U("start(a)"), U("text(a)€ œé"),
                       U("end(a)")};
    QTest::addRow("cp1252 déclaré") << QByteArray("<?xml version=\"1.0\" encoding=\"CP1252\"?><a>\x80</a>")
                                    << QStringList{U("xml()xml version=\"1.0\" encoding=\"CP1252\""), U("start(a)"),
                                                   U("text(a)€"), U("end(a)")};
    // An encoding outside those handled is expected to be read as Windows-1252.
    QTest::addRow("autre codage déclaré lu en Windows-1252")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>\x80\xE9</a>")
        << QStringList{U("xml()xml version=\"1.0\" encoding=\"ISO-8859-2\""), U("start(a)"), U("text(a)€é"),
                       U("end(a)")};
    QTest::addRow("UTF-8 déclaré en minuscules")
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xA9\xE2\x82\xAC</a>")
        << QStringList{U("xml()xml version=\"1.0\" encoding=\"utf-8\""), U("start(a)"), U("text(a)é€"), U("end(a)")};
    QTest::addRow("sans déclaration: UTF-8")
        << QByteArray("<a>\xC5\x93</a>") << QStringList{U("start(a)"), U("text(a)œ"), U("end(a)")};
    QTest::addRow("marque d'ordre UTF-8 sautée")
        << QByteArray("\xEF\xBB\xBF<a>x</a>") << QStringList{U("start(a)"), U("text(a)x"), U("end(a)")};
    // A UTF-8 mark with nothing after it yields no part.
    QTest::addRow("marque UTF-8 seule") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    // One text feeds both byte orders, and both must give the same parts, including a character
    // outside the Basic Multilingual Plane.
    const QString texte16 = U("<?xml version=\"1.0\" encoding=\"UTF-16\"?><é a=\"ŭ\">Zoé 😀</é>");
    const QStringList attendu16{U("xml()xml version=\"1.0\" encoding=\"UTF-16\""), U("start(é)"), U("text(é)Zoé 😀"),
                                U("end(é)")};
    QTest::addRow("UTF-16 LE avec marque") << Utf16(texte16, true) << attendu16;
    QTest::addRow("UTF-16 BE avec marque") << Utf16(texte16, false) << attendu16;
}

void TestXmlScanner::parties()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, attendu);
    QCOMPARE(Parties(document), attendu);
}

void TestXmlScanner::attributs_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("partie"); // number of the part looked at, from 1
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("valeur");

    QTest::addRow("nom exact, casse comprise") << QByteArray("<a b=\"1\" B=\"2\"/>") << 1 << U("B") << true << U("2");
    QTest::addRow("nom exact, minuscule") << QByteArray("<a b=\"1\" B=\"2\"/>") << 1 << U("b") << true << U("1");
    QTest::addRow("absent: vide") << QByteArray("<a bc=\"1\" abc=\"2\">") << 1 << U("b") << false << QString();
    QTest::addRow("guillemets simples") << QByteArray("<a b='x \"y\"'>") << 1 << U("b") << true << U("x \"y\"");
    // Attribute values turn each tab, CR LF pair, lone CR and LF into one space and are not
    // trimmed, unlike text content.
    QTest::addRow("tabulation, CR LF, CR, LF: un blanc chacun, sans rognage")
        << QByteArray("<a b=\"\tx\r\ny\rz\n \"/>") << 1 << U("b") << true << U(" x y z  ");
    QTest::addRow("références remplacées, inconnues gardées")
        << QByteArray("<a b=\"&lt;&amp;&#10;&#x41;&foo;&#xZZ;\"/>") << 1 << U("b") << true << U("<&\nA&foo;&#xZZ;");
    QTest::addRow("blancs autour de =") << QByteArray("<a b = \"1\" c\n=\n'2' />") << 1 << U("c") << true << U("2");
    QTest::addRow("'>' dans une valeur") << QByteArray("<a b=\"x>y\" c=\"z\">t</a>") << 1 << U("c") << true << U("z");
    // Unquoted values and attributes with no value are accepted. An attribute with no value is
    // present, with an empty value.
    QTest::addRow("valeur sans guillemets") << QByteArray("<a b=1 c=2>") << 1 << U("c") << true << U("2");
    QTest::addRow("attribut sans valeur") << QByteArray("<a sel c=\"x\">") << 1 << U("sel") << true << QString();
    QTest::addRow("après un attribut sans valeur") << QByteArray("<a sel c=\"x\">") << 1 << U("c") << true << U("x");
    QTest::addRow("ISO-8859-15") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a n\xE9=\"C\xBDur \xA4\"/>")
                                 << 2 << U("né") << true << U("Cœur €");
    QTest::addRow("UTF-8") << QByteArray("<a né=\"Zoé\"/>") << 1 << U("né") << true << U("Zoé");
    // The start tag's attributes can still be read while the next part, a text or a comment, is
    // current. The end tag (part 3) has none.
    QTest::addRow("gardés par le texte de l'élément")
        << QByteArray("<a id=\"7\">x</a>") << 2 << U("id") << true << U("7");
    QTest::addRow("gardés par un commentaire")
        << QByteArray("<a id=\"7\"><!-- c --></a>") << 2 << U("id") << true << U("7");
    QTest::addRow("aucun sur une balise de fin")
        << QByteArray("<a id=\"7\">x</a>") << 3 << U("id") << false << QString();
}

void TestXmlScanner::attributs()
{
    QFETCH(QByteArray, document);
    QFETCH(int, partie);
    QFETCH(QString, nom);
    QFETCH(bool, present);
    QFETCH(QString, valeur);

    XmlScanner s;
    s.LoadFromBuffer(document);
    // Scans up to the wanted part, failing if the document runs out first.
    for (int i = 0; i < partie; ++i)
        QVERIFY(s.Scan());
    QCOMPARE(s.HasAttribute(nom), present);
    QCOMPARE(s.Value(nom), valeur);
}

void TestXmlScanner::nomsCompares_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("egal");

    // Names compare equal when they differ only in ASCII letter case. '[' and '{', '@' and '`'
    // differ by the same bit as letter case, yet must not match. Accented letters must match
    // exactly, with no case folding.
    QTest::addRow("majuscules contre minuscules") << QByteArray("<ELEVE/>") << U("eleve") << true;
    QTest::addRow("minuscules contre majuscules") << QByteArray("<eleve/>") << U("ELEVE") << true;
    QTest::addRow("soulignés") << QByteArray("<Nom_De_Famille/>") << U("NOM_DE_FAMILLE") << true;
    QTest::addRow("plus long") << QByteArray("<ELEVES/>") << U("ELEVE") << false;
    QTest::addRow("plus court") << QByteArray("<ELEVE/>") << U("ELEVES") << false;
    QTest::addRow("[ n'est pas {") << QByteArray("<a[/>") << U("A{") << false;
    QTest::addRow("@ n'est pas `") << QByteArray("<x@/>") << U("X`") << false;
    QTest::addRow("accents non repliés") << QByteArray("<ÉLÈVE/>") << U("élève") << false;
    QTest::addRow("accents identiques") << QByteArray("<élève/>") << U("ÉLéVE") << false;
    QTest::addRow("accents identiques, a-z repliés") << QByteArray("<élève/>") << U("éLèVE") << true;
    QTest::addRow("nom en ISO-8859-15") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><\xE9l\xE8ve/>")
                                        << U("éLèVE") << true;
}

void TestXmlScanner::nomsCompares()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, nom);
    QFETCH(bool, egal);

    XmlScanner s;
    s.LoadFromBuffer(document);
    // Scans up to the first empty tag, which passes over the prolog of the ISO-8859-15 row.
    do
        QVERIFY(s.Scan());
    while (s.CurPartType() != XmlScanner::ptEmptyTag);
    QCOMPARE(s.CurNameIs(nom), egal);
    // EgalNomXml must agree with CurNameIs, in both argument orders.
    QCOMPARE(EgalNomXml(s.CurName(), nom), egal);
    QCOMPARE(EgalNomXml(nom, s.CurName()), egal);
}

void TestXmlScanner::fichiers()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("eleves.xml"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written raw behind a UTF-8 mark, so loading must skip the mark and decode 'é' from its two
    // bytes.
    f.write("\xEF\xBB\xBF<a>\xC3\xA9</a>");
    f.close();

    XmlScanner s;
    QVERIFY(s.LoadFromFile(chemin));
    QVERIFY(s.Scan());
    QCOMPARE(s.CurPartType(), XmlScanner::ptStartTag);
    QVERIFY(s.Scan());
    QCOMPARE(s.CurContent(), U("é"));

    // A path that exists but cannot be opened as a file loads as empty, replacing the old one.
    QVERIFY(!s.LoadFromFile(dossier.path()));
    QVERIFY(!s.Scan());
    QCOMPARE(s.CurPartType(), XmlScanner::ptNone);

    // A missing file fails too, and it clears the document loaded just before, so Scan finds
    // nothing.
    QVERIFY(s.LoadFromFile(chemin));
    QVERIFY(!s.LoadFromFile(dossier.filePath(QStringLiteral("absent.xml"))));
    QVERIFY(!s.Scan());
}

void TestXmlScanner::commeQXmlStreamReader_data()
{
    QTest::addColumn<QByteArray>("document");

    QTest::addRow("SIECLE en UTF-8") << SiecleUtf8();
    QTest::addRow("SIECLE en ISO-8859-1") << DocumentSiecle("ISO-8859-1").toLatin1();
    // Qt without ICU (Windows) has no Latin-9: the row is empty there, and skipped.
    QStringEncoder latin9("ISO-8859-15");
    QTest::addRow("SIECLE en ISO-8859-15")
        << (latin9.isValid() ? QByteArray(latin9.encode(DocumentSiecle("ISO-8859-15"))) : QByteArray());
    QTest::addRow("SIECLE en UTF-16") << Utf16(DocumentSiecle("UTF-16"), true);
    // A well-formed export with a DOCTYPE, single-quoted and padded values, references, a
    // non-breaking space, a processing instruction, CDATA, and attribute values holding tabs, line
    // ends and entities.
    QTest::addRow("STS Web, attributs et sections diverses")
        << U("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE STS_EDT>\n"
             "<STS_EDT>\n"
             " <PARAMETRES><UAJ CODE=' 0690001A '/><DENOM_PRINC>LYCEE</DENOM_PRINC>"
             "<DENOM_COMPL>J. &amp; M. Curie</DENOM_COMPL></PARAMETRES>\n"
             " <DONNEES><INDIVIDUS>\n"
             "  <INDIVIDU ID=\"12\" TYPE=\"epp\"><NOM_USAGE>L&#233;v&#xEA;que</NOM_USAGE>"
             "<PRENOM>  Ana\u00A0María </PRENOM><?traitement a=1?>"
             "<FONCTION>ENS</FONCTION></INDIVIDU>\n"
             "  <INDIVIDU ID=\"13\" NOTE=\"a\tb\r\nc&#10;d &lt;e&gt;\"><NOM_USAGE>X<![CDATA[<y>]]>Z"
             "</NOM_USAGE></INDIVIDU>\n"
             " </INDIVIDUS>\n"
             " <STRUCTURE><DIVISIONS><DIVISION CODE=\"3A\"><SERVICES><SERVICE CODE_MATIERE=\"x>y\">"
             "<ENSEIGNANTS><ENSEIGNANT ID=\"12\" TYPE=\"epp\"></ENSEIGNANT>"
             "<ENSEIGNANT ID=\"13\"/></ENSEIGNANTS></SERVICE></SERVICES></DIVISION></DIVISIONS>"
             "</STRUCTURE></DONNEES>\n"
             "</STS_EDT>\n")
               .toUtf8();
    // Mixed content: text before, between and after child elements, plus a bare '>' in the text.
    QTest::addRow("contenu mêlé") << QByteArray(
        "<r>avant<a>un<b>deux</b>trois &gt; <!--c-->quatre</a>apr\xC3\xA8s &#x1F600;"
        "<c x='1' y=\"2\"/> > fin\n</r>");
}

void TestXmlScanner::commeQXmlStreamReader()
{
    QFETCH(QByteArray, document);
    if (document.isEmpty())
        QSKIP("Qt without ICU reads no ISO-8859-15: Qt's reader is compared on Linux");

    // Qt's reader, told the same way: start (with attributes sorted by name) and end of each
    // element, texts packed, white-only texts left out, CDATA and comments cutting the text.
    QStringList attendu;
    // Every attribute name seen anywhere in the document. The scanner side asks each tag for all
    // of them in sorted order, which matches the sorted attribute lines built here.
    QSet<QString> nomsAttributs;
    {
        QXmlStreamReader r(document);
        QString texte;
        QString dernierNom;
        // Flushes the collected character data as one packed text line, labelled with the last
        // start or end tag name as the scanner labels text. It runs before every other token, so
        // CDATA, comments and instructions split the text.
        const auto vide = [&] {
            const QString t = Packe(texte);
            if (!t.isEmpty())
                attendu << QStringLiteral("text(%1)%2").arg(dernierNom, t);
            texte.clear();
        };
        while (!r.atEnd()) {
            const auto jeton = r.readNext();
            // CDATA is kept out of text to match the scanner, which reports it as its own part;
            // this test renders no such part.
            if (jeton == QXmlStreamReader::Characters && !r.isCDATA()) {
                texte += r.text();
                continue;
            }
            vide();
            if (jeton == QXmlStreamReader::StartElement) {
                dernierNom = r.name().toString();
                attendu << QStringLiteral("start(%1)").arg(dernierNom);
                QStringList attributs;
                for (const QXmlStreamAttribute &a : r.attributes()) {
                    attributs << QStringLiteral("@%1=%2").arg(a.name().toString(), a.value().toString());
                    nomsAttributs << a.name().toString();
                }
                attributs.sort();
                attendu << attributs;
            } else if (jeton == QXmlStreamReader::EndElement) {
                dernierNom = r.name().toString();
                attendu << QStringLiteral("end(%1)").arg(dernierNom);
            }
        }
        // The reference must have read the whole document without error, or the comparison would
        // mean nothing.
        QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    }
    // Guards against both sides agreeing trivially after a reader stopped early.
    QVERIFY(attendu.size() > 10);

    QStringList noms(nomsAttributs.begin(), nomsAttributs.end());
    noms.sort();
    QStringList lu;
    XmlScanner s;
    s.LoadFromBuffer(document);
    while (s.Scan()) {
        const auto t = s.CurPartType();
        // An empty tag is rendered as a start followed by an end, as QXmlStreamReader reports
        // '<x/>'.
        if (t == XmlScanner::ptStartTag || t == XmlScanner::ptEmptyTag) {
            lu << QStringLiteral("start(%1)").arg(s.CurName());
            for (const QString &nom : noms)
                if (s.HasAttribute(nom))
                    lu << QStringLiteral("@%1=%2").arg(nom, s.Value(nom));
        }
        if (t == XmlScanner::ptEndTag || t == XmlScanner::ptEmptyTag)
            lu << QStringLiteral("end(%1)").arg(s.CurName());
        if (t == XmlScanner::ptContent)
            lu << QStringLiteral("text(%1)%2").arg(s.CurName(), s.CurContent());
    }
    QCOMPARE(lu, attendu);
}

void TestXmlScanner::robustesse_data()
{
    QTest::addColumn<QByteArray>("document");

    QTest::addRow("SIECLE") << SiecleUtf8();
    QTest::addRow("ISO-8859-15 et DOCTYPE")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"
                      "<!DOCTYPE a [ <!ENTITY e \"x\"> <!-- c --> ]>\n"
                      "<a b='1' c=\"&#233;\t\"><?pi x?><![CDATA[<z>]]>C\xBD&amp;ur<d/></a>");
}

// Every prefix of the document, then random damage to it (fixed seed), each followed by a good
// tail: the scan must end within one part per byte, deliver only packed non-empty texts, and
// still find the tail whole.
void TestXmlScanner::robustesse()
{
    QFETCH(QByteArray, document);
    // A well-formed tail whose three parts and id attribute must survive whatever comes before it.
    const QByteArray suite("<fin id=\"1\">ok</fin>");

    const auto verifie = [&](const QByteArray &debut) {
        const QByteArray doc = debut + suite;
        XmlScanner s;
        s.LoadFromBuffer(doc);
        qsizetype n = 0;
        QStringList dernieres;
        QString id;
        while (s.Scan()) {
            ++n;
            // More parts than bytes plus one means the scanner is not advancing; the hex dump lets
            // the case be replayed.
            if (n > doc.size() + 1) {
                qWarning() << doc.toHex();
                return false;
            }
            const QString contenu = s.CurContent();
            const QString nom = s.CurName();
            // The results are ignored: these calls only exercise the accessors on every part,
            // damaged or not.
            s.CurNameIs(nom);
            s.Value(QStringLiteral("b"));
            if (s.CurPartType() == XmlScanner::ptContent && contenu != Packe(contenu))
                return false;
            if (s.CurPartType() == XmlScanner::ptContent && contenu.isEmpty())
                return false;
            dernieres << Nature(s.CurPartType()) + QLatin1Char('(') + nom + QLatin1Char(')') + contenu;
            // Only the last three parts are kept, and they must be the tail's start, text and end.
            if (dernieres.size() > 3)
                dernieres.removeFirst();
            // id comes from the last start tag seen, so a stray start tag after the tail's would
            // fail the check.
            if (s.CurPartType() == XmlScanner::ptStartTag)
                id = s.Value(QStringLiteral("id"));
        }
        const QStringList attendu{U("start(fin)"), U("text(fin)ok"), U("end(fin)")};
        if (dernieres != attendu || id != U("1")) {
            qWarning() << debut << dernieres << id;
            return false;
        }
        return true;
    };

    // Every prefix from empty to whole, so every cut point inside every construct is tried.
    for (qsizetype i = 0; i <= document.size(); ++i)
        QVERIFY2(verifie(document.left(i)), qPrintable(QStringLiteral("préfixe %1").arg(i)));

    // Bytes favoured when damaging the document. Using sizeof minus one leaves out the literal's
    // terminating null.
    static const char delicats[] = "<>&;/!?-[]\"'=# \n\x00\x80\xBD\xC3\xFF";
    // A fixed seed makes the 1500 damaged copies the same on every run.
    QRandomGenerator alea(20230915);
    for (int essai = 0; essai < 1500; ++essai) {
        QByteArray abime = document;
        // One to six edits per copy. One draw in four uses a fully random byte instead of one from
        // the list.
        const int touches = 1 + int(alea.bounded(6));
        for (int t = 0; t < touches && !abime.isEmpty(); ++t) {
            const qsizetype ou = alea.bounded(abime.size());
            const char octet =
                alea.bounded(4) == 0 ? char(alea.bounded(256)) : delicats[alea.bounded(int(sizeof delicats - 1))];
            // Each edit replaces a byte, inserts one, or removes one to eight bytes at a random
            // position. QByteArray::remove clips a removal that runs past the end.
            switch (alea.bounded(3)) {
            case 0: abime[ou] = octet; break;
            case 1: abime.insert(ou, octet); break;
            default: abime.remove(ou, 1 + alea.bounded(8)); break;
            }
        }
        QVERIFY2(verifie(abime), qPrintable(QStringLiteral("essai %1").arg(essai)));
    }
}

void TestXmlScanner::passeJusquaCommeParties_data()
{
    QTest::addColumn<QByteArray>("document");

    QTest::addRow("SIECLE") << SiecleUtf8();
    // Each row wraps a tricky body between an opening that enters ELEVES and a closing that holds
    // both targets.
    const QByteArray debut("<BEE_ELEVES><DONNEES><ELEVES>");
    const QByteArray fin("<STRUCTURES><S/></STRUCTURES></DONNEES></BEE_ELEVES>");
    // Targets inside comments, CDATA or processing instructions must not stop the pass, since the
    // parts would not show them as tags.
    QTest::addRow("balise dans un commentaire") << debut + "<!-- <STRUCTURES> </DONNEES> --><E/></ELEVES>" + fin;
    QTest::addRow("balise dans un CDATA") << debut + "<![CDATA[<STRUCTURES></DONNEES>]]></ELEVES>" + fin;
    QTest::addRow("balise dans une instruction") << debut + "<?x <STRUCTURES> ?></ELEVES>" + fin;
    // An unclosed comment hides every target after it, in both ways of reading.
    QTest::addRow("commentaire non fermé") << debut + "<!-- <E/> <STRUCTURES>" + fin;
    // Lowercase targets still match, because names compare ignoring ASCII case.
    QTest::addRow("minuscules") << debut + "<e/></ELEVES><structures/></donnees></BEE_ELEVES>";
    // Longer names that begin with a target must not match.
    QTest::addRow("noms plus longs") << debut + "<STRUCTURES_ELEVE/></DONNEES_X><STRUCTURESX>" + fin;
    QTest::addRow("élément vide") << debut + "</ELEVES><STRUCTURES/></DONNEES></BEE_ELEVES>";
    QTest::addRow("nom accentué") << debut + "<STRUCTURESÉ/><ÉLÈVES/>" + fin;
    QTest::addRow("chevron du texte") << debut + "a < STRUCTURES << /DONNEES <" + fin;
    // With no target, both ways run on to the end of the document.
    QTest::addRow("rien à trouver") << debut + "<E>texte</E></ELEVES></BEE_ELEVES>";
    // Cuts at the end of the file, in a name or right after '<'.
    QTest::addRow("coupé dans le nom") << debut + "<E/></DONN";
    QTest::addRow("nom jusqu'à la fin") << debut + "<STRUCTURES";
    QTest::addRow("chevron à la fin") << debut + "<";
}

// Passing over a section gives the reader exactly the parts it would have seen dropping them
// one by one, whatever the damage: every prefix of the document and 1,500 damaged copies.
void TestXmlScanner::passeJusquaCommeParties()
{
    QFETCH(QByteArray, document);
    // Every prefix, so PasseJusqua is stopped at every possible cut.
    for (qsizetype i = 0; i <= document.size(); ++i)
        QCOMPARE(PartiesVues(document.left(i), true), PartiesVues(document.left(i), false));
    // A narrower list than the one used for robustness, weighted toward markup and the letters of
    // the target names.
    static const char delicats[] = "<>/!?-[]\"' \nSEDsed";
    QRandomGenerator alea(20261213);
    for (int essai = 0; essai < 1500; ++essai) {
        QByteArray abime = document;
        // The bound on edits is drawn again at each loop test, so the number of edits depends on
        // those draws.
        for (int t = 0; t < 1 + int(alea.bounded(4)) && !abime.isEmpty(); ++t) {
            const qsizetype ou = alea.bounded(abime.size());
            const char octet = delicats[alea.bounded(int(sizeof delicats - 1))];
            switch (alea.bounded(3)) {
            case 0: abime[ou] = octet; break;
            case 1: abime.insert(ou, octet); break;
            default: abime.remove(ou, 1 + alea.bounded(8)); break;
            }
        }
        const QStringList avecPasse = PartiesVues(abime, true);
        const QStringList parParties = PartiesVues(abime, false);
        // Prints the damaged copy before the comparison, so a failing case can be replayed.
        if (avecPasse != parParties)
            qWarning() << abime;
        QCOMPARE(avecPasse, parParties);
    }
}

void TestXmlScanner::recommenceCommeUnChargement_data()
{
    QTest::addColumn<QByteArray>("document");

    QTest::addRow("SIECLE") << SiecleUtf8();
    QTest::addRow("marque d'ordre UTF-8") << QByteArray("\xEF\xBB\xBF<a x=\"\xC3\xA9\">b</a>");
    QTest::addRow("UTF-16") << Utf16(U("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>é</a>"), true);
    // A row named for repaired texts, so the TextesRepares count is compared between passes.
    QTest::addRow("textes réparés") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>\xC3\xA9</a><b>\xC3\xA8</b>");
    // A cut document, so DocumentComplet must say false on both passes.
    QTest::addRow("coupé") << QByteArray("<a><b>x</b");
}

// A second pass over the same loaded document sees what a fresh load would: the same parts,
// the same repaired texts, the same verdict on its end.
void TestXmlScanner::recommenceCommeUnChargement()
{
    QFETCH(QByteArray, document);
    // Renders every part with its x attribute, then the end-of-document facts, so any state left
    // over from the first pass would show.
    const auto passe = [](XmlScanner &s) {
        QStringList r;
        while (s.Scan())
            r << Nature(s.CurPartType()) + QLatin1Char('(') + s.CurName() + QLatin1Char(')') + s.CurContent()
                    + QLatin1Char('|') + s.Value(u"x");
        r << QStringLiteral("complet=%1 racine=%2 repares=%3 %4")
                 .arg(s.DocumentComplet())
                 .arg(s.NomRacine())
                 .arg(s.TextesRepares())
                 .arg(s.EncodageAnnonce());
        return r;
    };
    XmlScanner s;
    s.LoadFromBuffer(document);
    const QStringList premiere = passe(s);
    s.Recommence();
    QCOMPARE(passe(s), premiere);
    // Stopped half-way, then started again.
    s.Recommence();
    s.Scan();
    s.Scan();
    s.Recommence();
    QCOMPARE(passe(s), premiere);
}

// A file much larger than the stretch kept in memory behind the scan: the pages given back are
// read again from the file when the root's name is asked for at the end or a second pass starts.
void TestXmlScanner::grandFichierRelacheDerriereLui()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("grand.xml"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<RACINE>");
    const QByteArray element("<e a=\"1\">texte</e>\n");
    // About 24 MB of repeated elements, written in blocks of 1000. So nombre / 1000 * 1000
    // elements are written, the number the text count below expects.
    const int nombre = 24 * 1024 * 1024 / int(element.size()); // about 24 MB
    QByteArray bloc;
    for (int i = 0; i < 1000; ++i)
        bloc += element;
    for (int i = 0; i < nombre / 1000; ++i)
        f.write(bloc);
    f.write("<dernier>fin</dernier></RACINE>");
    f.close();

    XmlScanner s;
    QVERIFY(s.LoadFromFile(chemin));
    // Two passes, each ended by Recommence, check that pages already released are read back from
    // the file.
    for (int pass = 0; pass < 2; ++pass) {
        qsizetype textes = 0;
        QString dernier;
        while (s.Scan())
            if (s.CurPartType() == XmlScanner::ptContent) {
                ++textes;
                dernier = s.CurContent();
            }
        // One text for each element written, plus the final 'fin'.
        QCOMPARE(textes, qsizetype(nombre / 1000 * 1000 + 1));
        QCOMPARE(dernier, U("fin"));
        QVERIFY(s.DocumentComplet());
        QCOMPARE(s.NomRacine(), U("RACINE"));
        s.Recommence();
        // After rewinding, the first part must be the root's start tag again.
        QVERIFY(s.Scan());
        QCOMPARE(s.CurName(), U("RACINE"));
        s.Recommence();
    }
}

void TestXmlScanner::contenuEgalAZ_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("egal");

    QTest::addRow("même casse") << QByteArray("<t>D</t>") << U("D") << true;
    QTest::addRow("a-z replié") << QByteArray("<t>d</t>") << U("D") << true;
    QTest::addRow("blancs autour") << QByteArray("<t> \r\n D\t</t>") << U("d") << true;
    QTest::addRow("référence") << QByteArray("<t>&#68;</t>") << U("D") << true;
    QTest::addRow("autre texte") << QByteArray("<t>G</t>") << U("D") << false;
    QTest::addRow("plus long") << QByteArray("<t>DD</t>") << U("D") << false;
    QTest::addRow("blancs dedans, repliés") << QByteArray("<t>A \t B</t>") << U("a b") << true;
    // A control character at an end counts as trimmed, matching the trim at or below 0x20 done
    // below.
    QTest::addRow("caractère de contrôle au bout") << QByteArray("<t>D\x01</t>") << U("D") << true;
    QTest::addRow("accent non replié") << QByteArray("<t>\xC3\xA9</t>") << U("É") << false;
    QTest::addRow("accent identique") << QByteArray("<t>\xC3\xA9</t>") << U("é") << true;
    // CDATA content is compared too, as the second part.
    QTest::addRow("CDATA") << QByteArray("<t><![CDATA[ d ]]></t>") << U("D") << true;
}

// The comparison in place says what comparing CurContent() trimmed would.
void TestXmlScanner::contenuEgalAZ()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, texte);
    QFETCH(bool, egal);

    XmlScanner s;
    s.LoadFromBuffer(document);
    // The second part is the text or CDATA right after <t>.
    QVERIFY(s.Scan());
    QVERIFY(s.Scan());
    QCOMPARE(s.CurContentEgalAZ(texte), egal);
    QString attendu = s.CurContent();
    // Trims every code unit at or below 0x20, a wider set than the four blanks the scanner packs,
    // to mirror the in-place comparison.
    while (!attendu.isEmpty() && attendu.front().unicode() <= 0x20)
        attendu.remove(0, 1);
    while (!attendu.isEmpty() && attendu.back().unicode() <= 0x20)
        attendu.chop(1);
    QCOMPARE(EgalNomXml(attendu, texte), egal);
}

// A start tag cut by the end of the file names its element, and gives no attribute: the cut
// "07" of a school number is no school number.
void TestXmlScanner::baliseCoupeeSansAttribut()
{
    // The cuts fall inside a value, and after a whole value but before the tag closes.
    for (const QByteArray &coupe : {QByteArray("<STS_EDT><PARAMETRES><UAJ CODE=\"07"),
                                    QByteArray("<STS_EDT><PARAMETRES><ANNEE_SCOLAIRE ANNEE=\"20"),
                                    QByteArray("<STS_EDT><PARAMETRES><UAJ CODE=\"0750001A\" ")}) {
        XmlScanner s;
        s.LoadFromBuffer(coupe);
        // The third part is the cut tag, after STS_EDT and PARAMETRES.
        QVERIFY(s.Scan() && s.Scan() && s.Scan());
        QCOMPARE(s.CurPartType(), XmlScanner::ptStartTag);
        QVERIFY(s.CurName() == U("UAJ") || s.CurName() == U("ANNEE_SCOLAIRE"));
        QVERIFY(!s.HasAttribute(u"CODE") && !s.HasAttribute(u"ANNEE"));
        QCOMPARE(s.Value(u"CODE"), QString());
        // Nothing follows the cut tag, and the document is not complete.
        QVERIFY(!s.Scan());
        QVERIFY(!s.DocumentComplet());
    }
    // The same tag whole keeps its attribute.
    XmlScanner s;
    // The same tag whole, so the missing attribute above is due to the cut alone.
    s.LoadFromBuffer("<STS_EDT><PARAMETRES><UAJ CODE=\"07\"/></PARAMETRES></STS_EDT>");
    QVERIFY(s.Scan() && s.Scan() && s.Scan());
    QCOMPARE(s.Value(u"CODE"), U("07"));
}

void TestXmlScanner::encodagesCommeLesNavigateurs_data()
{
    QTest::addColumn<QByteArray>("encodage");
    QTest::addColumn<QString>("lu"); // bytes 0x80 0x85 0xA4 0xE9
    const QString cp1252 = U("€…¤é");
    // Latin-1 and ASCII aliases, and an unknown name, are all expected to read as Windows-1252.
    for (const char *nom : {"latin1", "ISO-8859-1", "ISO8859-1", "l1", "cp819", "IBM819", "US-ASCII", "ascii",
                            "windows-1252", "x-mac-inconnu"})
        QTest::addRow("%s", nom) << QByteArray(nom) << cp1252;
    // ISO-8859-15 aliases: the expected result keeps the first two bytes as code points 0x80 and
    // 0x85.
    for (const char *nom : {"latin9", "ISO_8859-15", "ISO8859-15", "ISO-8859-15"})
        QTest::addRow("%s", nom) << QByteArray(nom) << (QChar(0x80) + QChar(0x85) + U("€é"));
}

void TestXmlScanner::encodagesCommeLesNavigateurs()
{
    QFETCH(QByteArray, encodage);
    QFETCH(QString, lu);
    XmlScanner s;
    s.LoadFromBuffer("<?xml version=\"1.0\" encoding=\"" + encodage + "\"?><A>\x80\x85\xA4\xE9</A>");
    QVERIFY(s.Scan() && s.Scan() && s.Scan());
    QCOMPARE(s.CurContent(), lu);
    // EncodageAnnonce returns the declared name as written, not a normalized one.
    QCOMPARE(s.EncodageAnnonce(), QString::fromLatin1(encodage));
}

void TestXmlScanner::sousEnsembleAvecCommentairesEtInstructions()
{
    // "]>" inside a comment, a processing instruction or a quoted value of the internal subset
    // closes nothing: the document's element comes after the whole DOCTYPE.
    const QByteArray document = "<?xml version=\"1.0\"?>\n<!DOCTYPE BEE_ELEVES [\n<!-- fin ]> ici -->\n"
                                "<?pi a]>b?>\n<!ENTITY e \"x]>y\">\n]>\n<BEE_ELEVES><A>t</A></BEE_ELEVES>\n";
    const QStringList parties = Parties(document);
    // Part 0 is the prolog, so the DOCTYPE must be part 1 and the root start tag part 2.
    QVERIFY2(parties.size() > 2 && parties.at(1).startsWith(U("dtd()")) && parties.at(2) == U("start(BEE_ELEVES)"),
             qPrintable(parties.join(U(" | "))));
    XmlScanner s;
    s.LoadFromBuffer(document);
    // Scans to the end, so DocumentComplet can judge the whole file.
    while (s.Scan()) {
    }
    QVERIFY(s.DocumentComplet());
    // With a UTF-8 mark, the remark still names the encoding the file declares.
    XmlScanner b;
    b.LoadFromBuffer("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><A/>");
    QCOMPARE(b.EncodageAnnonce(), U("ISO-8859-15"));
}

QTEST_GUILESS_MAIN(TestXmlScanner)
#include "tst_xml_scanner.moc"
