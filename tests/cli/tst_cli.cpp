// The command line: arguments, output streams, exit status and files written, run in process;
// the real tirolan-cli once, on the demo school.

#include "cli/ligne_de_commande.h"
#include "cli/options_ligne_de_commande.h"
#include "generateur_ecole.h"
#include "outils_test.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

using namespace tirolan;
using namespace tirolan::test;

namespace {

// The outcome of one run: exit status, then everything written to standard output and to standard
// error; a default one (status −1, both texts empty) is what LanceProgramme returns when the
// program does not finish in time.
struct Execution {
    int code = -1;
    QString sortie;
    QString erreurs;
};

// The command line as a function, from the folder given (relative names are taken from it).
Execution Lance(const QStringList &arguments, const QString &dossier = QString())
{
    // The current folder belongs to the whole process, so it is saved here and restored after the
    // run; otherwise a test run from a temporary folder would change how later tests resolve
    // relative names.
    const QString avant = QDir::currentPath();
    if (!dossier.isEmpty())
        QDir::setCurrent(dossier);
    Execution r;
    {
        // The two streams live only inside this block: their destruction flushes what they still
        // buffer into r.sortie and r.erreurs before r is returned.
        QTextStream sortie(&r.sortie);
        QTextStream erreurs(&r.erreurs);
        // The build's binary folder is passed as the last argument, beside the arguments and the
        // two streams.
        r.code = LigneDeCommande(arguments, sortie, erreurs, QStringLiteral(TIROLAN_BINARY_DIR));
    }
    // Restored whatever status the command line returned.
    QDir::setCurrent(avant);
    return r;
}

// The real program, in a process of its own.
Execution LanceProgramme(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(TIROLAN_BINARY_DIR "/tirolan-cli"), arguments);
    // Two minutes at most; on timeout the empty Execution makes the status check fail rather than
    // leaving the test waiting.
    if (!p.waitForFinished(120000))
        return {};
    // Both outputs are decoded as UTF-8, so accented names compare as text.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// ISO-8859-15: "œ" is the byte BD.
const QByteArray kEleves =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<BEE_ELEVES><DONNEES><ELEVES>\n"
    "<ELEVE ELEVE_ID=\"1\" ELENOET=\"11\"><ID_NATIONAL>N1</ID_NATIONAL><NOM_DE_FAMILLE>C\xBDUR</NOM_DE_FAMILLE>"
    "<PRENOM>CHLOE</PRENOM><CODE_SEXE>2</CODE_SEXE><DATE_NAISS>02/03/2012</DATE_NAISS></ELEVE>\n"
    "<ELEVE ELEVE_ID=\"2\" ELENOET=\"12\"><ID_NATIONAL>N2</ID_NATIONAL><NOM_DE_FAMILLE>Parti</NOM_DE_FAMILLE>"
    "<PRENOM>Paul</PRENOM><CODE_SEXE>1</CODE_SEXE><DATE_SORTIE>14/06/2026</DATE_SORTIE></ELEVE>\n"
    "</ELEVES><STRUCTURES>\n"
    "<STRUCTURES_ELEVE ELEVE_ID=\"1\"><STRUCTURE><CODE_STRUCTURE>4e "
    "1</CODE_STRUCTURE><TYPE_STRUCTURE>D</TYPE_STRUCTURE>"
    "</STRUCTURE></STRUCTURES_ELEVE>\n"
    "<STRUCTURES_ELEVE ELEVE_ID=\"2\"><STRUCTURE><CODE_STRUCTURE>4e "
    "1</CODE_STRUCTURE><TYPE_STRUCTURE>D</TYPE_STRUCTURE>"
    "</STRUCTURE></STRUCTURES_ELEVE>\n"
    "</STRUCTURES></DONNEES></BEE_ELEVES>\n";

// A code table of one row, fields separated by semicolons and ended by CRLF, preceded by the UTF-8
// byte order mark.
const QByteArray kCodes = "\xEF\xBB\xBF"
                          "ENS;L1300;MATHEMATIQUES;Maths\r\n";

} // namespace

// Qt Test runs the private slots in the order declared; each slot ending in _data fills a table of
// rows, and the slot of the same name without it runs once per row. Most checks call the command
// line in process through Lance; those about signals, pipes, timeouts or the real binary start a
// separate process.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void aide();
    void uneSeuleListeDOptions();
    void erreursDUsage_data();
    void erreursDUsage();
    void importArbreEtCommentaires();
    void exportEtBrancheInconnue();
    void optionNomDUsage();
    void tableDesCodesAbsente();
    void fichierInattenduOuCoupe();
    void fichiersQuiNeSontPasOrdinaires_data();
    void fichiersQuiNeSontPasOrdinaires();
    void ecoleDeDemonstration();
    void changementsDeLEcoleDeDemonstration();
    void comptesPourDeuxSystemes();
    void arretSurSignal_data();
    void arretSurSignal();
    void sortieFermee();
    void dossiersAbandonnesSupprimes();
    void programmeDeBureauArreteEnPleinImport();
};

void TestCli::aide()
{
    // --help is a success: status 0, the help on standard output, nothing on standard error.
    const Execution aide = Lance({QStringLiteral("--help")});
    QCOMPARE(aide.code, 0);
    QVERIFY(aide.sortie.contains(QStringLiteral("--exporter BRANCHE=FICHIER")));
    QVERIFY(aide.sortie.contains(QStringLiteral("Réglages")));
    QCOMPARE(aide.erreurs, QString());
    // Without a command, the help is shown as a usage error.
    const Execution rien = Lance({QStringLiteral("--option"), QStringLiteral("AjouterEnteteCSV=0")});
    // A setting with no command is a usage error (status 2), yet the same help text goes to
    // standard output.
    QCOMPARE(rien.code, 2);
    QCOMPARE(rien.sortie, aide.sortie);
}

void TestCli::uneSeuleListeDOptions()
{
    // The parser, "--help" and the manual page come from the one table: every option is known to
    // the three, the four that the page once lacked included.
    const Execution aide = Lance({QStringLiteral("--help")});
    // The manual page is written by the build into the binary folder, so the test needs a built
    // tree.
    QFile fichierPage(QStringLiteral(TIROLAN_BINARY_DIR "/packaging/tirolan-cli.1"));
    QVERIFY2(fichierPage.open(QIODevice::ReadOnly), "the build writes the manual page");
    const QString page = QString::fromUtf8(fichierPage.readAll());
    // The page spells each option out instead of a generic placeholder.
    QVERIFY(!page.contains(QStringLiteral("[OPTIONS]")));
    QStringList noms;
    for (const OptionLigneDeCommande &o : OptionsLigneDeCommande()) {
        const QString nom = QString::fromUtf16(o.nom);
        noms.append(nom);
        const QString valeur = o.valeur ? QStringLiteral(" ") + QString::fromUtf16(o.valeur) : QString();
        // Each help line is a newline, two spaces, the name, ", alias" when there is one, a space
        // and the value's placeholder when the option takes one, then two spaces before the
        // description; for --exporter this gives "\n  --exporter BRANCHE=FICHIER  ", as aide()
        // checks.
        QVERIFY2(aide.sortie.contains(QStringLiteral("\n  ") + nom + (o.alias ? QStringLiteral(", ") + QString::fromUtf16(o.alias) : QString()) + valeur + QStringLiteral("  ")),
                 qPrintable(nom));
        QString roff = nom;
        // In roff a hyphen is written "\-", so "--eleves" is searched as "\-\-eleves".
        roff.replace(QLatin1Char('-'), QStringLiteral("\\-"));
        // A roff tagged paragraph: a ".TP" line, then ".B", ".BI" or ".BR", the escaped name, and
        // a space or the line's end; QRegularExpression::escape keeps the backslashes literal.
        const QRegularExpression entree(QStringLiteral("\n\\.TP\n\\.B[IR]? ") + QRegularExpression::escape(roff) + QStringLiteral("[ \n]"));
        QVERIFY2(page.contains(entree), qPrintable(nom));
        // The parser takes it (with a value when it wants one).
        QStringList arguments{nom};
        // "AjouterEnteteCSV=1" is a valid value for --option; for the other options that take a
        // value it is only some text, since this loop looks at parsing alone.
        if (o.valeur)
            arguments.append(QStringLiteral("AjouterEnteteCSV=1"));
        const Execution r = Lance(arguments);
        // Only the two parser messages count here; a missing file or other run error is accepted.
        QVERIFY2(!r.erreurs.contains(QStringLiteral("argument inconnu")) && !r.erreurs.contains(QStringLiteral("il manque")),
                 qPrintable(nom + QLatin1String(" : ") + r.erreurs));
        // ChercheOption returns a pointer into the same table the loop walks, so the entry's
        // address must match.
        QCOMPARE(ChercheOption(nom), &o);
    }
    // These fifteen names must be in the table; it can hold more, such as --registre and
    // --exporter-comptes used below.
    for (const char *commande : {"--eleves", "--sts", "--exporter", "--arbre", "--commentaires", "--comparer",
                                 "--comparer-sts", "--changements", "--exporter-changements", "--configuration",
                                 "--codes", "--prenoms", "--option", "--date-du-jour", "--help"})
        QVERIFY2(noms.contains(QLatin1String(commande)), commande);
    // Every option key is named in the page's --option.
    QVERIFY(page.contains(QStringLiteral("ImporterElevesActifs, AjouterEnteteCSV, CumulerPlusieursBases, UtiliserNomUsage.")));
    // Alias and long name resolve to the same entry, and an unknown name to nullptr.
    QCOMPARE(ChercheOption(QStringLiteral("-h")), ChercheOption(QStringLiteral("--help")));
    QCOMPARE(ChercheOption(QStringLiteral("--inconnu")), nullptr);
}

void TestCli::erreursDUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("erreur");
    // Each row gives the arguments and the message expected after "tirolan-cli : ".
    QTest::addRow("argument inconnu") << QStringList{QStringLiteral("--inconnu")}
                                      << QStringLiteral("argument inconnu : --inconnu.");
    QTest::addRow("valeur manquante") << QStringList{QStringLiteral("--eleves")}
                                      << QStringLiteral("il manque la valeur de --eleves.");
    // "--arbre" gives the run a command, so the only error left is the option's key or value.
    QTest::addRow("option inconnue") << QStringList{QStringLiteral("--option"), QStringLiteral("Inconnue=1"),
                                                    QStringLiteral("--arbre")}
                                     << QStringLiteral("option inconnue ou valeur invalide : Inconnue=1.");
    QTest::addRow("valeur d'option") << QStringList{QStringLiteral("--option"), QStringLiteral("AjouterEnteteCSV=oui"),
                                                    QStringLiteral("--arbre")}
                                     << QStringLiteral("option inconnue ou valeur invalide : AjouterEnteteCSV=oui.");
    // The form is right but 31 February does not exist, so the date is refused all the same.
    QTest::addRow("date impossible") << QStringList{QStringLiteral("--date-du-jour"), QStringLiteral("31/02/2026"),
                                                    QStringLiteral("--arbre")}
                                     << QStringLiteral("date invalide : 31/02/2026 (attendu JJ/MM/AAAA).");
    // Anything after the date, even a newline, refuses it; the message quotes the value as given,
    // newline included.
    QTest::addRow("date suivie d'autre chose")
        << QStringList{QStringLiteral("--date-du-jour"), QStringLiteral("01/09/2026\n"), QStringLiteral("--arbre")}
        << QStringLiteral("date invalide : 01/09/2026\n (attendu JJ/MM/AAAA).");
    // Without "=" there is no file to write, so the value is refused before anything runs.
    QTest::addRow("export sans fichier") << QStringList{QStringLiteral("--exporter"), QStringLiteral("Elèves"),
                                                        QStringLiteral("--arbre")}
                                         << QStringLiteral("--exporter attend BRANCHE=FICHIER.");
    // "ldap" is not one of the six targets the message lists.
    QTest::addRow("système inconnu")
        << QStringList{QStringLiteral("--exporter-comptes"), QStringLiteral("ldap=/tmp/x.ldif")}
        << QStringLiteral("--exporter-comptes attend CIBLE=FICHIER, CIBLE parmi ldif, ad, google, entra, moodle, liste.");
}

void TestCli::erreursDUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, erreur);
    const Execution r = Lance(arguments);
    // Usage errors have status 2, apart from the run errors' status 1.
    QCOMPARE(r.code, 2);
    QCOMPARE(r.sortie, QString()); // nothing was run
    // Standard error holds the program's prefix, the message, and one line pointing to --help.
    QCOMPARE(r.erreurs, QStringLiteral("tirolan-cli : ") + erreur + QStringLiteral("\nVoir « tirolan-cli --help ».\n"));
}

void TestCli::importArbreEtCommentaires()
{
    QTemporaryDir d;
    // A zip holding one entry, ElevesSansAdresses.xml, with kEleves as its content.
    QVERIFY(EcritZip(d.filePath(QStringLiteral("ExportXML_ElevesSansAdresses.zip")),
                     QStringLiteral("ElevesSansAdresses.xml"), kEleves));
    QVERIFY(EcritFichier(d.filePath(QStringLiteral("codes.csv")), kCodes));
    // Relative names are made absolute, and settings count wherever they stand.
    const Execution r =
        Lance({QStringLiteral("--eleves"), QStringLiteral("ExportXML_ElevesSansAdresses.zip"),
               QStringLiteral("--arbre"), QStringLiteral("--commentaires"), QStringLiteral("--codes"),
               QStringLiteral("codes.csv"), QStringLiteral("--date-du-jour"), QStringLiteral("15/06/2026")},
              d.path());
    QCOMPARE(r.erreurs, QString());
    // The date 15/06/2026 is after Paul's exit on 14/06/2026, so with the default filter two
    // students are in the base but only one in a class.
    QCOMPARE(r.code, 0);
    // The counts, the tree with the name decoded from ISO-8859-15, a line of 80 "#", then the
    // comments: the archive's absolute path and the student who left.
    QCOMPARE(
        r.sortie,
        QStringLiteral("Nombre de classes : 1\nNombre d'élèves dans la base : 2\nNombre d'élèves dans les classes : 1\n"
                       "Etablissement\n  Elèves\n    4e 1\n      Mme CŒUR Chloé\n")
            + QString(80, QLatin1Char('#'))
            + QStringLiteral("\nFichier de la base élèves : \"%1\"\n"
                             "L'élève \"M. PARTI Paul\" (N2) est sorti depuis le 14/06/2026\n")
                  .arg(QDir(d.path()).filePath(QStringLiteral("ExportXML_ElevesSansAdresses.zip"))));

    // With the filter off, the student who left is kept.
    const Execution tous = Lance({QStringLiteral("--option"), QStringLiteral("ImporterElevesActifs=0"),
                                 QStringLiteral("--codes"), QStringLiteral("codes.csv"), QStringLiteral("--eleves"),
                                 QStringLiteral("ExportXML_ElevesSansAdresses.zip"), QStringLiteral("--arbre")},
                                d.path());
    // ImporterElevesActifs=0, given before --eleves, keeps Paul in his class even though he has
    // left.
    QCOMPARE(tous.code, 0);
    QVERIFY(tous.sortie.contains(QStringLiteral("      M. PARTI Paul\n")));
}

void TestCli::exportEtBrancheInconnue()
{
    QTemporaryDir d;
    // The same content as a plain XML file, without the archive.
    QVERIFY(EcritFichier(d.filePath(QStringLiteral("eleves.xml")), kEleves));
    QVERIFY(EcritFichier(d.filePath(QStringLiteral("codes.csv")), kCodes));
    // Three exports: one branch differs from "Elèves" by its accented first letter, and no staff
    // file is loaded, so "Professeurs" is absent too.
    const Execution r =
        Lance({QStringLiteral("--codes"), d.filePath(QStringLiteral("codes.csv")), QStringLiteral("--option"),
               QStringLiteral("AjouterEnteteCSV=0"), QStringLiteral("--date-du-jour"), QStringLiteral("01/01/2026"),
               QStringLiteral("--eleves"), d.filePath(QStringLiteral("eleves.xml")), QStringLiteral("--exporter"),
               QStringLiteral("élèves=") + d.filePath(QStringLiteral("e.csv")), QStringLiteral("--exporter"),
               QStringLiteral("Elèves=") + d.filePath(QStringLiteral("E=1.csv")), QStringLiteral("--exporter"),
               QStringLiteral("Professeurs=") + d.filePath(QStringLiteral("p.csv"))});
    // Only a to z are folded when a branch is looked for: "élèves" is not "Elèves".
    QCOMPARE(r.code, 1);
    // Each unknown branch gives one line on standard error, in the order given, and status 1,
    // though the export between them succeeds.
    QCOMPARE(r.erreurs,
             QStringLiteral("La branche \"élèves\" n'existe pas dans l'arbre des utilisateurs.\n"
                            "La branche \"Professeurs\" n'existe pas dans l'arbre des utilisateurs.\n"));
    // On 01/01/2026 Paul has not left yet, so both students are exported.
    QVERIFY(r.sortie.endsWith(QStringLiteral("Exportation CSV terminée !\n2 utilisateurs\n")));
    // The value is split at its first "=", so the file name keeps its own; AjouterEnteteCSV=0
    // leaves out the header row.
    QCOMPARE(LitFichier(d.filePath(QStringLiteral("E=1.csv"))),
             QByteArray("\xEF\xBB\xBF"
                        "Elèves;4e 1;M.;Paul;PARTI;;N2;;;Paul;;;;14/06/2026\r\n"
                        "Elèves;4e 1;Mme;Chloé;CŒUR;02/03/2012;N1;;;Chloé;;;;\r\n"));
    // An export to an unknown branch writes no file.
    QVERIFY(!QFile::exists(d.filePath(QStringLiteral("e.csv"))));
}

// The ninth option, by its key like the others: the usual name becomes the surname.
void TestCli::optionNomDUsage()
{
    QTemporaryDir d;
    const QString eleves = d.filePath(QStringLiteral("eleves.xml"));
    // One student with both a birth name (Martin) and a usual name (Le Goff).
    QVERIFY(EcritFichier(eleves,
                         "<BEE_ELEVES><DONNEES><ELEVES><ELEVE ELEVE_ID=\"1\"><NOM_DE_FAMILLE>Martin"
                         "</NOM_DE_FAMILLE><NOM_USAGE>Le Goff</NOM_USAGE><PRENOM>Anne</PRENOM>"
                         "<CODE_SEXE>2</CODE_SEXE></ELEVE></ELEVES><STRUCTURES><STRUCTURES_ELEVE ELEVE_ID=\"1\">"
                         "<STRUCTURE><CODE_STRUCTURE>6A</CODE_STRUCTURE><TYPE_STRUCTURE>D</TYPE_STRUCTURE>"
                         "</STRUCTURE></STRUCTURES_ELEVE></STRUCTURES></DONNEES></BEE_ELEVES>"));
    // With the option at 0 the birth name stands, at 1 the usual name; both come out upper-case.
    for (const auto &[valeur, ligne] : {std::pair{"0", "      Mme MARTIN Anne\n"}, {"1", "      Mme LE GOFF Anne\n"}}) {
        const Execution r =
            Lance({QStringLiteral("--option"), QStringLiteral("UtiliserNomUsage=") + QLatin1String(valeur),
                   QStringLiteral("--eleves"), eleves, QStringLiteral("--arbre")});
        QCOMPARE(r.code, 0);
        // The student is the tree's last line, so endsWith is enough.
        QVERIFY2(r.sortie.endsWith(QString::fromUtf8(ligne)), qPrintable(r.sortie));
    }
}

void TestCli::tableDesCodesAbsente()
{
    QTemporaryDir d;
    const QString absent = d.filePath(QStringLiteral("absent.csv"));
    const Execution r = Lance({QStringLiteral("--codes"), absent, QStringLiteral("--arbre")});
    // A missing code table is an error (status 1) but not fatal.
    QCOMPARE(r.code, 1);
    QCOMPARE(r.erreurs,
             QStringLiteral("Le fichier \"%1\" est introuvable !\nLes codes de \"disciplines\" et de "
                            "\"fonctions\" ne pourront pas être traduits !\n")
                 .arg(absent));
    // The run goes on and prints the tree, which holds only its root since nothing was loaded.
    QCOMPARE(r.sortie, QStringLiteral("Etablissement\n")); // the run goes on
}

void TestCli::fichierInattenduOuCoupe()
{
    QTemporaryDir d;
    // The staff file chosen as the students file: refused, said on standard error, status 1.
    const QString sts = d.filePath(QStringLiteral("sts.xml"));
    // A root element of the staff export, so the file is recognised by its content.
    QVERIFY(EcritFichier(sts, "<?xml version=\"1.0\"?><STS_EDT><DONNEES/></STS_EDT>"));
    const Execution r = Lance({QStringLiteral("--eleves"), sts, QStringLiteral("--arbre")});
    QCOMPARE(r.code, 1);
    QCOMPARE(
        r.erreurs,
        QStringLiteral("Le fichier \"%1\" est un fichier STS Web, pas le fichier des élèves de SIECLE.\n").arg(sts));
    // The refused file adds nothing: the tree is its bare root.
    QCOMPARE(r.sortie, QStringLiteral("Etablissement\n"));
    // The two files taken for the right ones: refused by name, the earlier load untouched.
    const QString responsables = d.filePath(QStringLiteral("ResponsablesAvecAdresses.xml"));
    QVERIFY(EcritFichier(responsables, "<?xml version=\"1.0\"?><BEE_RESPONSABLES><DONNEES/></BEE_RESPONSABLES>"));
    const QString emploi = d.filePath(QStringLiteral("emp_sts_0590001A_2026.xml"));
    QVERIFY(EcritFichier(emploi, "<?xml version=\"1.0\"?><EDT_STS><DONNEES/></EDT_STS>"));
    const QString bons = d.filePath(QStringLiteral("bons.xml"));
    QVERIFY(EcritFichier(bons, kEleves));
    // The right students file is loaded first; the two wrong files after it must leave that load
    // as it was.
    const Execution m =
        Lance({QStringLiteral("--date-du-jour"), QStringLiteral("01/01/2026"), QStringLiteral("--eleves"), bons,
               QStringLiteral("--eleves"), responsables, QStringLiteral("--sts"), emploi, QStringLiteral("--arbre")});
    // Any refused file sets status 1, even when another file was loaded.
    QCOMPARE(m.code, 1);
    QCOMPARE(m.erreurs,
             QStringLiteral("Le fichier \"%1\" est le fichier des responsables de SIECLE, pas celui des élèves.\n"
                            "Le fichier \"%2\" est le fichier d'emploi du temps envoyé à STS Web, pas l'export STS "
                            "Web des personnels (sts_emp_…).\n")
                 .arg(responsables, emploi));
    // On 01/01/2026 Paul is still present, so the class and both students from the first load are
    // in the tree.
    QVERIFY2(m.sortie.contains(QStringLiteral("    4e 1\n"))
                 && m.sortie.contains(QStringLiteral("      M. PARTI Paul\n"))
                 && m.sortie.contains(QStringLiteral("      Mme CŒUR Chloé\n")),
             qPrintable(m.sortie));
    // A students file cut short: what precedes the cut is loaded, and the status says the error.
    const QString eleves = d.filePath(QStringLiteral("eleves.xml"));
    // Cut just before "</ELEVES>": the student records are there, their classes are not.
    QVERIFY(EcritFichier(eleves, kEleves.left(kEleves.indexOf("</ELEVES>"))));
    const Execution c = Lance({QStringLiteral("--date-du-jour"), QStringLiteral("01/01/2026"),
                              QStringLiteral("--eleves"), eleves, QStringLiteral("--arbre")});
    QCOMPARE(c.code, 1);
    // The message names the file; what follows it is left unchecked.
    QVERIFY2(c.erreurs.startsWith(QStringLiteral("Le fichier \"%1\" est incomplet").arg(eleves)),
             qPrintable(c.erreurs));
    // A code table that is a folder is as missing as an absent one.
    const Execution t = Lance({QStringLiteral("--codes"), d.path(), QStringLiteral("--arbre")});
    QCOMPARE(t.code, 1);
    QVERIFY(t.erreurs.startsWith(QStringLiteral("Le fichier \"%1\" est introuvable !").arg(d.path())));
}

void TestCli::fichiersQuiNeSontPasOrdinaires_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("fifo"); // a FIFO of the test's own, else /dev/zero
    // Six options that read a file, each tried on a device and on a FIFO: twelve rows.
    for (const char *option : {"--eleves", "--sts", "--comparer", "--codes", "--prenoms", "--configuration"}) {
        QTest::addRow("%s on a device", option) << QString::fromLatin1(option) << false;
        QTest::addRow("%s on a FIFO", option) << QString::fromLatin1(option) << true;
    }
}

void TestCli::fichiersQuiNeSontPasOrdinaires()
{
    // Read, a device never ends and a FIFO never begins: refused at once, in a process of its
    // own so that a fault shows as a timeout rather than a test that never ends.
    QFETCH(QString, option);
    QFETCH(bool, fifo);
    QTemporaryDir d;
    // /dev/zero can be read forever.
    QString chemin = QStringLiteral("/dev/zero");
    if (fifo) {
        // The FIFO is named like an archive, so it must be refused by its type, not by its name;
        // opened for reading, it would wait for a writer that never comes.
        chemin = d.filePath(QStringLiteral("tube.zip"));
        // mkfifo's exit status; when the tool is missing the row is skipped, not failed.
        if (QProcess::execute(QStringLiteral("mkfifo"), {chemin}) != 0)
            QSKIP("mkfifo is not available");
    }
    QStringList arguments{option, chemin};
    // --comparer needs a students file already loaded, so the sample export comes before it.
    if (option == u"--comparer")
        arguments = QStringList{QStringLiteral("--eleves"), QStringLiteral(TIROLAN_SAMPLES "/ExportXML_ElevesSansAdresses.zip"),
                                option, chemin};
    arguments << QStringLiteral("--arbre");
    QProcess p;
    p.start(QStringLiteral(TIROLAN_BINARY_DIR "/tirolan-cli"), arguments);
    // Twenty seconds: a program that started reading the file would still be blocked then.
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(QString::fromUtf8(p.readAllStandardError())
                 .contains(QStringLiteral("Impossible de lire le fichier \"%1\" : ce n'est pas un fichier ordinaire.")
                               .arg(chemin)),
             qPrintable(option));
    // A folder, even one named like an archive, is said to be one.
    if (option == u"--eleves") {
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("dossier.zip")));
        // A folder cannot block, so it is checked in process.
        const Execution r = Lance({option, d.filePath(QStringLiteral("dossier.zip"))});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.erreurs, QStringLiteral("Impossible de lire le fichier \"%1\" : c'est un dossier.\n")
                                .arg(d.filePath(QStringLiteral("dossier.zip"))));
    }
}

void TestCli::ecoleDeDemonstration()
{
    const QDir echantillons(QStringLiteral(TIROLAN_SAMPLES));
    // The first staff export of the sample folder is used.
    const QStringList sts = echantillons.entryList({QStringLiteral("sts_emp_*.xml")});
    if (!echantillons.exists(QStringLiteral("ExportXML_ElevesSansAdresses.zip")) || sts.isEmpty())
        QSKIP("the demo school is not in samples/");
    const QDir attendus(QStringLiteral(TIROLAN_TEST_DATA "/ecole_demo"));
    QTemporaryDir d;
    // Five exports, to the branches Elèves, Groupes interclasses, Professeurs, Administratifs and
    // the one named "?", with a fixed date so the output does not depend on the day.
    const Execution r = LanceProgramme(
        {QStringLiteral("--codes"), QStringLiteral(TIROLAN_SOURCE_DIR "/data/DisciplinesOuFonctions.csv"),
         QStringLiteral("--date-du-jour"), QStringLiteral("01/09/2026"), QStringLiteral("--eleves"),
         echantillons.filePath(QStringLiteral("ExportXML_ElevesSansAdresses.zip")), QStringLiteral("--sts"),
         echantillons.filePath(sts.first()), QStringLiteral("--exporter"),
         QStringLiteral("Elèves=") + d.filePath(QStringLiteral("eleves.csv")), QStringLiteral("--exporter"),
         QStringLiteral("Groupes interclasses=") + d.filePath(QStringLiteral("groupes.csv")),
         QStringLiteral("--exporter"), QStringLiteral("Professeurs=") + d.filePath(QStringLiteral("professeurs.csv")),
         QStringLiteral("--exporter"),
         QStringLiteral("Administratifs=") + d.filePath(QStringLiteral("administratifs.csv")),
         QStringLiteral("--exporter"), QStringLiteral("?=") + d.filePath(QStringLiteral("autres.csv"))});
    QCOMPARE(r.erreurs, QString());
    QCOMPARE(r.code, 0);
    // Each file must match, byte for byte, the one stored under the test data.
    for (const char *nom : {"eleves.csv", "groupes.csv", "professeurs.csv", "administratifs.csv", "autres.csv"}) {
        const QString n = QString::fromLatin1(nom);
        QVERIFY2(attendus.exists(n), nom);
        QCOMPARE(LitFichier(d.filePath(n)), LitFichier(attendus.filePath(n)));
    }
}

void TestCli::changementsDeLEcoleDeDemonstration()
{
    const QDir echantillons(QStringLiteral(TIROLAN_SAMPLES));
    if (!echantillons.exists(QStringLiteral("plus_tard/ExportXML_ElevesSansAdresses.zip")))
        QSKIP("the later export of the demo school is not in samples/");
    QTemporaryDir d;
    const QString csv = d.filePath(QStringLiteral("changements.csv"));
    // The later export is loaded and compared to the earlier one; the changes go both to a CSV
    // file and to standard output.
    const Execution r = LanceProgramme(
        {QStringLiteral("--codes"), QStringLiteral(TIROLAN_SOURCE_DIR "/data/DisciplinesOuFonctions.csv"),
         QStringLiteral("--date-du-jour"), QStringLiteral("01/12/2026"), QStringLiteral("--eleves"),
         echantillons.filePath(QStringLiteral("plus_tard/ExportXML_ElevesSansAdresses.zip")),
         QStringLiteral("--comparer"), echantillons.filePath(QStringLiteral("ExportXML_ElevesSansAdresses.zip")),
         QStringLiteral("--exporter-changements"), csv, QStringLiteral("--changements")});
    QCOMPARE(r.erreurs, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(LitFichier(csv), LitFichier(QStringLiteral(TIROLAN_TEST_DATA "/ecole_demo/changements.csv")));
    // One known change of the demo school, with the arrow between the old and new class.
    QVERIFY(r.sortie.contains(QStringLiteral("Changement de classe : M. LESETTE Paul (5421068360D) : 3E 1 → 3E 2\n")));
}

// Two systems in one run: the same passwords in both files (in clear in the list, hashed in the
// directory's file), files readable by their owner alone, the reminder to delete them.
void TestCli::comptesPourDeuxSystemes()
{
    const QDir echantillons(QStringLiteral(TIROLAN_SAMPLES));
    QTemporaryDir d;
    const QString liste = d.filePath(QStringLiteral("liste.csv")), ldif = d.filePath(QStringLiteral("annuaire.ldif"));
    const Execution r = LanceProgramme(
        {QStringLiteral("--codes"), QStringLiteral(TIROLAN_SOURCE_DIR "/data/DisciplinesOuFonctions.csv"),
         QStringLiteral("--registre"), d.filePath(QStringLiteral("Comptes.csv")), QStringLiteral("--date-du-jour"),
         QStringLiteral("01/09/2026"), QStringLiteral("--eleves"),
         echantillons.filePath(QStringLiteral("ExportXML_ElevesSansAdresses.zip")), QStringLiteral("--exporter-comptes"),
         QStringLiteral("liste=") + liste, QStringLiteral("--exporter-comptes"), QStringLiteral("ldif=") + ldif});
    QCOMPARE(r.erreurs, QString());
    QCOMPARE(r.code, 0);
    // Each of the two targets reports its end and the reminder once.
    QCOMPARE(r.sortie.count(QStringLiteral("Exportation des comptes terminée !")), 2);
    QCOMPARE(r.sortie.count(QStringLiteral("supprimez-les dès qu'ils sont importés")), 2);
    QVERIFY(!QFile::exists(d.filePath(QStringLiteral("Comptes.csv")))); // not validated: not written
    // The list's passwords, by login.
    QHash<QString, QString> motsDePasse;
    // The first three bytes are the UTF-8 byte order mark that the CSV exports begin with, as
    // E=1.csv does above.
    const QString texte = QString::fromUtf8(LitFichier(liste).mid(3));
    const QStringList lignes = texte.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header's eight columns; the login is the sixth field (index 5) and the password the
    // seventh (index 6).
    QCOMPARE(lignes.value(0), QStringLiteral("Profil;Classe ou discipline;Nom;Prénom;Date de naissance;Identifiant;"
                                             "Mot de passe;État"));
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QStringList champs = lignes[i].split(QLatin1Char(';'));
        QCOMPARE(champs.size(), 8);
        motsDePasse.insert(champs[5], champs[6]);
    }
    // More than 300 accounts, so the check is not passed by an almost empty list.
    QVERIFY(motsDePasse.size() > 300);
    QString uid;
    int verifies = 0;
    // Each "uid: " line sets the login that the next password line is checked against, so in each
    // LDIF entry the uid comes before the userPassword.
    for (const QString &l : QString::fromUtf8(LitFichier(ldif)).split(QLatin1Char('\n'))) {
        if (l.startsWith(QStringLiteral("uid: ")))
            uid = l.mid(5);
        if (!l.startsWith(QStringLiteral("userPassword: {SSHA}")))
            continue;
        // Twenty characters are "userPassword: {SSHA}"; the decoded value is a 20-byte SHA-1
        // digest followed by the salt.
        const QByteArray brut = QByteArray::fromBase64(l.mid(20).toLatin1());
        QVERIFY2(motsDePasse.contains(uid), qPrintable(uid));
        // SSHA is the SHA-1 of the password followed by the salt, so hashing the list's clear
        // password with the salt taken from the file must give the stored digest.
        QCOMPARE(QCryptographicHash::hash(QByteArray(motsDePasse.value(uid).toUtf8() + brut.mid(20)),
                                          QCryptographicHash::Sha1),
                 brut.left(20));
        ++verifies;
    }
    // As many hashed lines as passwords in the list, so no account is left out of either file.
    QCOMPARE(verifies, motsDePasse.size());
    // With Qt's current-user bits masked out, exactly owner read and write remain: no execute bit,
    // nothing for group or others.
    for (const QString &f : {liste, ldif})
        QCOMPARE(QFileInfo(f).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestCli::arretSurSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::addRow("SIGINT (Ctrl+C)") << SIGINT;
    QTest::addRow("SIGTERM") << SIGTERM;
    QTest::addRow("SIGHUP") << SIGHUP;
}

void TestCli::arretSurSignal()
{
    QFETCH(int, signal);
    // A temporary folder of the test's own: other programs' folders do not count.
    QTemporaryDir temporaire;
    // TMPDIR points at a folder of the test's own, so the private folder is made there and
    // leftovers can be counted.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("TMPDIR"), temporaire.path());
    QProcess p;
    p.setProcessEnvironment(environnement);
    p.start(QStringLiteral(TIROLAN_BINARY_DIR "/tirolan-arret-en-cours"));
    QVERIFY(p.waitForStarted());
    // Waits, a second at a time, for the line giving the folder, and stops early if the process
    // ends.
    while (!p.canReadLine() && p.state() == QProcess::Running)
        p.waitForReadyRead(1000);
    // The path was printed with QFile::encodeName, so it is read back in the local encoding.
    const QString dossier = QString::fromLocal8Bit(p.readLine()).trimmed();
    QVERIFY2(dossier.startsWith(temporaire.path() + QStringLiteral("/tirolan-")), qPrintable(dossier));
    QVERIFY(QFile::exists(dossier + QStringLiteral("/ElevesSansAdresses.XML")));

    // The row's signal, sent directly to the process.
    QCOMPARE(::kill(pid_t(p.processId()), signal), 0);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // The program ends by itself with 128 plus the signal number, the shell's way of reporting a
    // signal: 130 for SIGINT, 143 for SIGTERM.
    QCOMPARE(p.exitCode(), 128 + signal);
    QVERIFY(!QFileInfo::exists(dossier));
    // Nothing is left at all in the temporary folder, not only the folder printed.
    QCOMPARE(QDir(temporaire.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestCli::sortieFermee()
{
    // tirolan-cli … | head: the reader closes the pipe after its first line. The program stops
    // with SIGPIPE's status and leaves no private folder behind.
    QTemporaryDir temporaire;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // As above, so leftovers can be counted.
    environnement.insert(QStringLiteral("TMPDIR"), temporaire.path());
    QProcess p;
    p.setProcessEnvironment(environnement);
    // The tree of the demo school a dozen times (more than a pipe holds), read by head, as a
    // shell runs it; the shell tells the program's own status.
    QString commande = QStringLiteral("'" TIROLAN_BINARY_DIR "/tirolan-cli' --eleves '" TIROLAN_SAMPLES
                                      "/ExportXML_ElevesSansAdresses.zip'");
    // Twelve trees of the demo school are more than a pipe buffers, so writing goes on after head
    // has closed its end.
    for (int i = 0; i < 12; ++i)
        commande += QStringLiteral(" --arbre");
    // bash's PIPESTATUS[0] is the status of the pipeline's first command, tirolan-cli, not that of
    // head.
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"), commande + QStringLiteral(" | head -1 >/dev/null; exit ${PIPESTATUS[0]}")});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // SIGPIPE's number plus 128, as the shell reports a command stopped by that signal.
    QCOMPARE(p.exitCode(), 128 + SIGPIPE);
    QCOMPARE(QDir(temporaire.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestCli::dossiersAbandonnesSupprimes()
{
    // Private folders of runs killed outright (SIGKILL, the out-of-memory killer): the next start
    // removes those whose process no longer runs, and keeps the others.
    QTemporaryDir temporaire;
    QProcess fini;
    fini.start(QStringLiteral("true"));
    QVERIFY(fini.waitForFinished());
    // The pid of a process that has ended; 999999 when none was given.
    const qint64 mort = fini.processId() > 0 ? fini.processId() : 999999;
    QProcess vivant;
    // A process still running, whose pid names a folder that must stay.
    vivant.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(vivant.waitForStarted());
    const QDir d(temporaire.path());
    // Private folders are named "tirolan-", the pid, "-" and six characters; the folder's pid
    // decides whether it is abandoned.
    const QString abandonne = QStringLiteral("tirolan-%1-aB3dE9").arg(mort);
    const QString enCours = QStringLiteral("tirolan-%1-Zz9yX8").arg(vivant.processId());
    // "tirolan-ecoles" has no pid in its name and must be kept as well.
    QVERIFY(d.mkpath(abandonne) && d.mkpath(enCours) && d.mkpath(QStringLiteral("tirolan-ecoles")));
    QVERIFY(EcritFichier(d.filePath(abandonne + QStringLiteral("/ElevesSansAdresses.XML")), "<BEE_ELEVES/>"));
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("TMPDIR"), temporaire.path());
    QProcess p;
    p.setProcessEnvironment(environnement);
    // Any run cleans up at start; --arbre is enough.
    p.start(QStringLiteral(TIROLAN_BINARY_DIR "/tirolan-cli"), {QStringLiteral("--arbre")});
    QVERIFY(p.waitForFinished(30000));
    // Killed only after the run, so its folder's pid was running throughout.
    vivant.kill();
    vivant.waitForFinished();
    QCOMPARE(p.exitCode(), 0);
    // Sorted on both sides so the order of the listing does not matter: only the abandoned folder
    // is gone.
    QStringList restent = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    restent.sort();
    QStringList attendus{QStringLiteral("tirolan-ecoles"), enCours};
    attendus.sort();
    QCOMPARE(restent, attendus);
}

void TestCli::programmeDeBureauArreteEnPleinImport()
{
    // The desktop program opening a large students archive given on its command line, stopped by
    // SIGTERM while the extracted students file sits in its private folder: the folder goes
    // with it, and the program ends with the signal's status.
    QTemporaryDir temporaire;
    const QString ecole = temporaire.filePath(QStringLiteral("ecole"));
    const QString tmp = temporaire.filePath(QStringLiteral("tmp"));
    const QString maison = temporaire.filePath(QStringLiteral("maison"));
    // Private home, configuration, data and runtime folders, so the desktop program touches
    // nothing outside the test's folder.
    QVERIFY(QDir().mkpath(tmp) && QDir().mkpath(maison));
    // Home readable by its owner alone.
    QVERIFY(QFile::setPermissions(maison, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    generateur::ParametresEcole parametres;
    // 50,000 students make the import long enough for the extracted file to be seen before it
    // ends.
    parametres.eleves = 50000;
    generateur::FichiersEcole fichiers;
    QString erreur;
    QVERIFY2(generateur::GenereEcole(ecole, parametres, &fichiers, &erreur), qPrintable(erreur));

    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("TMPDIR"), tmp);
    environnement.insert(QStringLiteral("HOME"), maison);
    environnement.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + QStringLiteral("/.config"));
    environnement.insert(QStringLiteral("XDG_DATA_HOME"), maison + QStringLiteral("/.local/share"));
    // Else Qt makes its run-time folder in the temporary folder we look at.
    environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), maison);
    // The desktop program runs with no display.
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(environnement);
    p.start(QStringLiteral(TIROLAN_BINARY_DIR "/tirolan"), {fichiers.archiveEleves});
    QVERIFY(p.waitForStarted());
    const QDir d(tmp);
    QString dossier;
    QElapsedTimer attente;
    attente.start();
    // Polls every 2 ms, for two minutes at most, for a tirolan-* folder holding the extracted
    // file, and stops if the program has ended.
    while (dossier.isEmpty() && p.state() == QProcess::Running && attente.elapsed() < 120000) {
        for (const QString &nom : d.entryList({QStringLiteral("tirolan-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (QFile::exists(d.filePath(nom) + QStringLiteral("/ElevesSansAdresses.XML")))
                dossier = d.filePath(nom);
        }
        if (dossier.isEmpty())
            QThread::msleep(2);
    }
    QVERIFY2(!dossier.isEmpty(), "the archive is extracted into a private folder");
    QCOMPARE(::kill(pid_t(p.processId()), SIGTERM), 0);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // 128 + SIGTERM, as for the command line.
    QCOMPARE(p.exitCode(), 128 + SIGTERM);
    QVERIFY(!QFileInfo::exists(dossier));
    // Hidden entries are listed too, so nothing of any kind is left in the temporary folder.
    QCOMPARE(d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A main with a QCoreApplication and no GUI, which runs every slot of TestCli.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
