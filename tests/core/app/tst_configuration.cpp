/*
 * Tests the reading and writing of the nine option flags in an XML configuration file. Options are
 * handled through a nine-character mask of '0' and '1', one character per entry of
 * Options::Cles(), so each data row can give the state before and after as plain text; Masque and
 * DepuisMasque convert between the two forms. Writing is checked byte for byte. Reading is checked
 * against many hand-written files, including bad values, missing keys and unreadable paths. A
 * failed write must leave the disk exactly as it found it.
 */
#include "app/configuration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "outils_test.h"

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace tirolan;

namespace {
// Whether taking a file's modes away keeps this process from it.
bool DroitsSansEffet()
{
#ifdef Q_OS_WIN
    // Qt permission bits on Windows only toggle the read-only flag, so a file with no modes can
    // still be read and the permission rows are skipped.
    return true;
#else
    // An effective user id of 0 is root, which reads and writes regardless of file modes.
    return geteuid() == 0;
#endif
}
} // namespace
using namespace tirolan::test;

namespace {

// Shorthand for building a QString from UTF-8 literal text in the data tables.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The nine flags as '0'/'1' in the order of the file.
QString Masque(const Options &o)
{
    QString r;
    // Each flag is read through the member pointer drapeau of Cles(), so the mask follows the key
    // order of the file; a default-built Options gives "111001100".
    for (const auto &c : Options::Cles())
        r += QLatin1Char((o.*c.drapeau) ? '1' : '0');
    return r;
}

// Reverses Masque: character i sets the i-th flag, and any character other than '1' counts as
// false. The mask must be at least Cles().size() characters long, since at() is called on every
// index.
Options DepuisMasque(const QString &masque)
{
    Options o;
    for (size_t i = 0; i < Options::Cles().size(); ++i)
        o.*Options::Cles()[i].drapeau = masque.at(qsizetype(i)) == QLatin1Char('1');
    return o;
}

// Flips each digit, so "111001100" becomes "000110011"; any character that is not '1' becomes '1'.
QString Inverse(const QString &masque)
{
    QString r = masque;
    for (QChar &c : r)
        c = c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    return r;
}

// The mask of a default-built Options, matching valeursInitiales: the first, second, third, sixth
// and seventh flags are on.
const QString Initial = QStringLiteral("111001100");

} // namespace

// Each slot that has a matching _data slot runs once per row added there, and QFETCH pulls that
// row's columns.
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    void valeursInitiales();
    void baliseXML_data();
    void baliseXML();
    void fichierEcrit_data();
    void fichierEcrit();
    void allerRetour_data();
    void allerRetour();
    void litConfiguration_data();
    void litConfiguration();
    void fichierIllisible_data();
    void fichierIllisible();
    void ecritureImpossible_data();
    void ecritureImpossible();
};

// Pins the defaults one by one, so that Initial, which the other tests rely on, stays true to a
// default-built Options.
void TestOptions::valeursInitiales()
{
    const Options o;
    QVERIFY(o.AccentuerPrenoms);
    QVERIFY(o.UtiliserDisciplinesOuFonctions);
    QVERIFY(o.TraiterCaseNomPrenom);
    QVERIFY(!o.TraiterFormatDateDeNaissance);
    QVERIFY(!o.ConserverLesMajusculesAccentuees);
    QVERIFY(o.ImporterElevesActifs);
    QVERIFY(o.AjouterEnteteCSV);
    QVERIFY(!o.CumulerPlusieursBases);
    QVERIFY(!o.UtiliserNomUsage);
}

// The rows show that BaliseXML puts the integer in decimal between an opening and a closing tag of
// the given name, with no check on the name: the empty-name row gives "<>7</>".
void TestOptions::baliseXML_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<QString>("texte");
    QTest::addRow("true") << U("AccentuerPrenoms") << 1 << U("<AccentuerPrenoms>1</AccentuerPrenoms>");
    QTest::addRow("false") << U("CumulerPlusieursBases") << 0 << U("<CumulerPlusieursBases>0</CumulerPlusieursBases>");
    QTest::addRow("any integer") << U("X") << -12 << U("<X>-12</X>");
    QTest::addRow("empty name") << QString() << 7 << U("<>7</>");
}

void TestOptions::baliseXML()
{
    QFETCH(QString, nom);
    QFETCH(int, valeur);
    QFETCH(QString, texte);
    QCOMPARE(BaliseXML(nom, valeur), texte);
}

// Both the defaults and their inverse are written, so each flag is seen once as 1 and once as 0.
void TestOptions::fichierEcrit_data()
{
    QTest::addColumn<QString>("masque");
    QTest::addRow("initial values") << Initial;
    QTest::addRow("every flag flipped") << Inverse(Initial);
}

void TestOptions::fichierEcrit()
{
    QFETCH(QString, masque);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("Tirolan.xml"));
    const Resultat<> ecrit = EcritConfiguration(chemin, DepuisMasque(masque));
    QVERIFY(ecrit);
    // A successful write carries no reason text.
    QVERIFY(ecrit.raison().isEmpty());
    const QByteArray octets = LitFichier(chemin);

    // The copyright line is ours to word; only its frame is fixed.
    const QList<QByteArray> lignes = octets.split('\n');
    QVERIFY(lignes.size() > 5);
    const QByteArray copyright = lignes[4];
    QVERIFY(copyright.startsWith("<Copyright>"));
    QVERIFY(copyright.endsWith("</Copyright>\r"));
    QVERIFY(!copyright.chopped(1).contains('\r'));

    const char *cles[] = {"AccentuerPrenoms",
                          "UtiliserDisciplinesOuFonctions",
                          "TraiterCaseNomPrenom",
                          "TraiterFormatDateDeNaissance",
                          "ConserverLesMajusculesAccentuees",
                          "ImporterElevesActifs",
                          "AjouterEnteteCSV",
                          "CumulerPlusieursBases",
                          "UtiliserNomUsage"};
    // The expected bytes are three leading bytes, then the declaration, the root and the Info
    // block, each line ending in CRLF.
    QByteArray attendu = "\xEF\xBB\xBF"
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<CONFIGURATION_ZelmorTirolan>\r\n"
                         "<Info>\r\n"
                         "<Version>3.1.0.0</Version>\r\n";
    attendu += copyright + "\n";
    attendu += "</Info>\r\n"
               "\r\n";
    // One element per flag, in the order of cles, holding that flag's digit from the mask; cles
    // must match Options::Cles() for the digits to line up.
    for (int i = 0; i < 9; ++i)
        attendu += QByteArray("<") + cles[i] + '>' + masque.at(i).toLatin1() + "</" + cles[i] + ">\r\n";
    attendu += "</CONFIGURATION_ZelmorTirolan>\r\n";
    QCOMPARE(octets, attendu);
    // ContenuConfiguration must yield the very bytes that EcritConfiguration puts on disk.
    QCOMPARE(ContenuConfiguration(DepuisMasque(masque)), attendu);
}

void TestOptions::allerRetour_data()
{
    QTest::addColumn<QString>("masque");
    QTest::addRow("initial values") << Initial;
    QTest::addRow("every flag flipped") << Inverse(Initial);
    QTest::addRow("all on") << U("111111111");
    QTest::addRow("all off") << U("000000000");
    QTest::addRow("alternate") << U("101010101");
}

void TestOptions::allerRetour()
{
    QFETCH(QString, masque);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("Tirolan.xml"));
    QVERIFY(EcritConfiguration(chemin, DepuisMasque(masque)));
    const QByteArray premier = LitFichier(chemin);

    // The options start from the inverse of the mask, so any flag that LitConfiguration fails to
    // set keeps the wrong value and the comparison catches it.
    Options relu = DepuisMasque(Inverse(masque));
    LitConfiguration(chemin, relu);
    QCOMPARE(Masque(relu), masque);
    // Writing back what was read must give the same bytes as the first write.
    QVERIFY(EcritConfiguration(chemin, relu));
    QCOMPARE(LitFichier(chemin), premier);
}

void TestOptions::litConfiguration_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");

    const QString inverse = Inverse(Initial); // 000110011
    QTest::addRow("active students off") << QByteArray("<ImporterElevesActifs>0</ImporterElevesActifs>") << Initial
                                         << U("111000100");
    QTest::addRow("usual name on") << QByteArray("<UtiliserNomUsage>1</UtiliserNomUsage>") << Initial << U("111001101");
    // A file written before the ninth option leaves it as it was.
    QTest::addRow("older file without the ninth key")
        << QByteArray("<CONFIGURATION_ZelmorTirolan><AccentuerPrenoms>1</AccentuerPrenoms>"
                      "<UtiliserDisciplinesOuFonctions>1</UtiliserDisciplinesOuFonctions>"
                      "<TraiterCaseNomPrenom>1</TraiterCaseNomPrenom>"
                      "<TraiterFormatDateDeNaissance>0</TraiterFormatDateDeNaissance>"
                      "<ConserverLesMajusculesAccentuees>0</ConserverLesMajusculesAccentuees>"
                      "<ImporterElevesActifs>1</ImporterElevesActifs><AjouterEnteteCSV>1</AjouterEnteteCSV>"
                      "<CumulerPlusieursBases>0</CumulerPlusieursBases></CONFIGURATION_ZelmorTirolan>")
        << inverse << U("111001101");
    // Keys match whatever their case, and the word true counts as 1, so 011001100 becomes
    // 111001100.
    QTest::addRow("lower-case key, true")
        << QByteArray("<accentuerprenoms>true</accentuerprenoms>") << U("011001100") << Initial;
    // Any non-zero integer is true, negative ones included.
    QTest::addRow("2 is true") << QByteArray("<CumulerPlusieursBases>2</CumulerPlusieursBases>") << Initial
                               << U("111001110");
    QTest::addRow("-1 is true") << QByteArray("<TraiterFormatDateDeNaissance>-1</TraiterFormatDateDeNaissance>")
                                << Initial << U("111101100");
    // A comma is read as the decimal separator: 0,0 is zero and false, while 1,5 is non-zero and
    // true.
    QTest::addRow("0,0 is false") << QByteArray("<AccentuerPrenoms>0,0</AccentuerPrenoms>") << Initial
                                  << U("011001100");
    QTest::addRow("1,5 is true") << QByteArray("<TraiterFormatDateDeNaissance>1,5</TraiterFormatDateDeNaissance>")
                                 << Initial << U("111101100");
    // TRUE and faLSE are read whatever their case: ConserverLesMajusculesAccentuees becomes 1 and
    // AjouterEnteteCSV becomes 0, turning 111001100 into 111011000.
    QTest::addRow("TRUE and faLSE") << QByteArray(
        "<r><ConserverLesMajusculesAccentuees>TRUE</ConserverLesMajusculesAccentuees>"
        "<AjouterEnteteCSV>faLSE</AjouterEnteteCSV></r>")
                                    << Initial << U("111011000");
    // A value that is neither a number nor true or false ends the reading. Starting from
    // 000110011, the first two keys become 1, the "oui" of TraiterCaseNomPrenom stops the reading,
    // and the last seven digits keep their earlier values, giving 110110011.
    QTest::addRow("stops at the first bad value")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      "<CONFIGURATION_ZelmorTirolan>\r\n"
                      "<AccentuerPrenoms>1</AccentuerPrenoms>\r\n"
                      "<UtiliserDisciplinesOuFonctions>1</UtiliserDisciplinesOuFonctions>\r\n"
                      "<TraiterCaseNomPrenom>oui</TraiterCaseNomPrenom>\r\n"
                      "<TraiterFormatDateDeNaissance>0</TraiterFormatDateDeNaissance>\r\n"
                      "<ConserverLesMajusculesAccentuees>0</ConserverLesMajusculesAccentuees>\r\n"
                      "<ImporterElevesActifs>1</ImporterElevesActifs>\r\n"
                      "<AjouterEnteteCSV>1</AjouterEnteteCSV>\r\n"
                      "<CumulerPlusieursBases>0</CumulerPlusieursBases>\r\n"
                      "</CONFIGURATION_ZelmorTirolan>\r\n")
        << inverse << U("110110011");
    // The reading stops the same way here: AccentuerPrenoms is set to 0, then 1.5 is rejected, so
    // CumulerPlusieursBases keeps 0 even though the file says 1. The next rows reuse this shape
    // for other rejected forms.
    QTest::addRow("decimal point is not a number")
        << QByteArray("<AccentuerPrenoms>0</AccentuerPrenoms><AjouterEnteteCSV>1.5</AjouterEnteteCSV>"
                      "<CumulerPlusieursBases>1</CumulerPlusieursBases>")
        << Initial << U("011001100");
    QTest::addRow("nan is not a number") << QByteArray(
        "<AccentuerPrenoms>0</AccentuerPrenoms><AjouterEnteteCSV>nan</AjouterEnteteCSV>"
        "<CumulerPlusieursBases>1</CumulerPlusieursBases>")
                                         << Initial << U("011001100");
    QTest::addRow("inf is not a number") << QByteArray(
        "<AccentuerPrenoms>0</AccentuerPrenoms><AjouterEnteteCSV>inf</AjouterEnteteCSV>"
        "<CumulerPlusieursBases>1</CumulerPlusieursBases>")
                                         << Initial << U("011001100");
    QTest::addRow("1 000 is not a number")
        << QByteArray("<AccentuerPrenoms>0</AccentuerPrenoms><AjouterEnteteCSV>1 000</AjouterEnteteCSV>"
                      "<CumulerPlusieursBases>1</CumulerPlusieursBases>")
        << Initial << U("011001100");
    // The character before the 1 is a no-break space, which is not trimmed, so the value is
    // rejected like those in the rows above.
    QTest::addRow("a no-break space is not a blank")
        << QByteArray("<AccentuerPrenoms>0</AccentuerPrenoms><AjouterEnteteCSV>\xC2\xA0"
                      "1</AjouterEnteteCSV>"
                      "<CumulerPlusieursBases>1</CumulerPlusieursBases>")
        << Initial << U("011001100");
    // A number too large for a double still counts as non-zero, so CumulerPlusieursBases turns on.
    QTest::addRow("1e400 is a number, so true")
        << QByteArray("<AccentuerPrenoms>0</AccentuerPrenoms><CumulerPlusieursBases>1e400</CumulerPlusieursBases>")
        << Initial << U("011001110");
    // Empty or blank content is skipped rather than treated as a bad value, so the reading goes on
    // to AjouterEnteteCSV, which turns off.
    QTest::addRow("empty content changes nothing")
        << QByteArray("<AccentuerPrenoms></AccentuerPrenoms><ImporterElevesActifs>   </ImporterElevesActifs>"
                      "<AjouterEnteteCSV>0</AjouterEnteteCSV>")
        << Initial << U("111001000");
    // Keys are found by name wherever they sit in the tree.
    QTest::addRow("key at any depth") << QByteArray(
        "<CONFIGURATION_ZelmorTirolan><a><b><c><AccentuerPrenoms>0</AccentuerPrenoms></c></b></a>"
        "</CONFIGURATION_ZelmorTirolan>")
                                      << Initial << U("011001100");
    // Each occurrence is applied in turn, so the last one wins.
    QTest::addRow("key given twice takes the last value")
        << QByteArray("<AccentuerPrenoms>1</AccentuerPrenoms><AccentuerPrenoms>0</AccentuerPrenoms>") << Initial
        << U("011001100");
    // Starting from 000110011, only the second flag changes: the commented-out key, the Info block
    // and an unknown element with a non-boolean value neither set flags nor stop the reading.
    QTest::addRow("info, comments and unknown elements ignored")
        << QByteArray("<CONFIGURATION_ZelmorTirolan><Info><Version>3.1.0.0</Version>"
                      "<Copyright>Copyright</Copyright></Info>"
                      "<!-- <AccentuerPrenoms>1</AccentuerPrenoms> --><Inconnu>oui</Inconnu>"
                      "<UtiliserDisciplinesOuFonctions>1</UtiliserDisciplinesOuFonctions>"
                      "</CONFIGURATION_ZelmorTirolan>")
        << inverse << U("010110011");
    // A file with no keys changes nothing.
    QTest::addRow("root element only") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CONFIGURATION_ZelmorTirolan>\r\n"
        "</CONFIGURATION_ZelmorTirolan>\r\n")
                                       << inverse << inverse;
    QTest::addRow("empty file") << QByteArray() << inverse << inverse;
    // Text that is not XML leaves the options as they were rather than resetting them.
    QTest::addRow("not XML") << QByteArray("AccentuerPrenoms=0\r\n") << Initial << Initial;
}

void TestOptions::litConfiguration()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("Tirolan.xml"));
    // The file is written raw with EcritFichier, so its bytes are exactly the row's; it is then
    // read over options set to avant.
    QVERIFY(EcritFichier(chemin, contenu));
    Options o = DepuisMasque(avant);
    LitConfiguration(chemin, o);
    QCOMPARE(Masque(o), apres);
}

// Each kind of path that LitConfiguration cannot read must leave the options untouched.
void TestOptions::fichierIllisible_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addRow("missing file") << U("absent");
    QTest::addRow("a folder") << U("dossier");
    QTest::addRow("no read permission") << U("droits");
}

void TestOptions::fichierIllisible()
{
    QFETCH(QString, genre);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QString chemin = dossier.filePath(QStringLiteral("Tirolan.xml"));
    if (genre == U("dossier")) {
        // A folder stands where the file should be, so the path exists but cannot be read as a
        // file.
        QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("Tirolan.xml")));
    } else if (genre == U("droits")) {
        if (DroitsSansEffet())
            QSKIP("file modes stop neither root nor a Windows program (Qt only sets the read-only flag there)");
        QVERIFY(EcritFichier(chemin, "<AccentuerPrenoms>0</AccentuerPrenoms>"));
        // An empty permission set removes every mode, read included.
        QVERIFY(QFile::setPermissions(chemin, QFileDevice::Permissions()));
    }
    // Starting from the inverse of the defaults also shows that the options are not reset to their
    // defaults when the read fails.
    Options o = DepuisMasque(Inverse(Initial));
    LitConfiguration(chemin, o);
    QCOMPARE(Masque(o), Inverse(Initial));
}

// Three ways a write must fail: a parent folder that does not exist, a folder in the file's place,
// and a folder the owner can read and enter but not write to.
void TestOptions::ecritureImpossible_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addRow("folder does not exist") << U("absent");
    QTest::addRow("target is a folder") << U("dossier");
    QTest::addRow("read-only folder") << U("lecture");
}

void TestOptions::ecritureImpossible()
{
    QFETCH(QString, genre);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QDir d(dossier.path());
    const QByteArray ancien("<AccentuerPrenoms>0</AccentuerPrenoms>\r\n");
    QString chemin;
    QString temoin; // a file that must come out of the attempt unchanged
    if (genre == U("absent")) {
        chemin = d.filePath(QStringLiteral("manquant/Tirolan.xml"));
    } else if (genre == U("dossier")) {
        chemin = d.filePath(QStringLiteral("Tirolan.xml"));
        QVERIFY(d.mkdir(QStringLiteral("Tirolan.xml")));
        temoin = d.filePath(QStringLiteral("Tirolan.xml/dedans.txt"));
    } else {
        if (DroitsSansEffet())
            QSKIP("file modes stop neither root nor a Windows program (Qt only sets the read-only flag there)");
        QVERIFY(d.mkdir(QStringLiteral("lecture")));
        chemin = d.filePath(QStringLiteral("lecture/Tirolan.xml"));
        // Here the witness is the target itself, written before the folder loses write permission,
        // so the check also covers an existing configuration being truncated or replaced.
        temoin = chemin;
    }
    if (!temoin.isEmpty())
        QVERIFY(EcritFichier(temoin, ancien));
    // Write permission is removed only after the witness has been written.
    if (genre == U("lecture"))
        QVERIFY(QFile::setPermissions(d.filePath(QStringLiteral("lecture")),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The folder is listed before the attempt, hidden entries included, so any leftover temporary
    // file would show up in the comparison afterwards.
    const QStringList avant =
        QDir(QFileInfo(chemin).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    const Resultat<> ecrit = EcritConfiguration(chemin, Options());
    // The result and the reason are saved before the permissions are restored.
    const bool reussi = ecrit.ok();
    const QString erreur = ecrit.raison();
    // Write permission is restored before any check, since a failing QVERIFY returns at once and
    // QTemporaryDir could then not remove the contents of the read-only folder.
    if (genre == U("lecture"))
        QFile::setPermissions(d.filePath(QStringLiteral("lecture")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!reussi);
    // The reason must begin with "Impossible" and name the path with native separators.
    QVERIFY2(erreur.startsWith(U("Impossible")), qPrintable(erreur));
    QVERIFY2(erreur.contains(QDir::toNativeSeparators(chemin)), qPrintable(erreur));
    if (!temoin.isEmpty())
        QCOMPARE(LitFichier(temoin), ancien);
    // No half-written or temporary file is left behind.
    QCOMPARE(QDir(QFileInfo(chemin).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), avant);
    // The failed write must not create the missing parent folder.
    if (genre == U("absent"))
        QVERIFY(!QFileInfo::exists(d.filePath(QStringLiteral("manquant"))));
}

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_configuration.moc"
