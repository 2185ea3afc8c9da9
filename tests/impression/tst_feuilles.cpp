// The sheets handed out, read back as a reader sees them: the PDFs through pdftotext, the QR
// code through zbarimg on a pdftoppm render, the report's CSV through a CSV reader.
#include "impression/code_qr.h"
#include "impression/dessin_feuilles.h"
#include "impression/feuilles.h"
#include "impression/impression.h"
#include "outils_test.h"
#include "text/fichier.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

using namespace tirolan;
using namespace tirolan::test;

namespace {

// The demo school's folder. If its students archive is missing, initTestCase skips every test,
// because almost all of them load that school.
const QString kEcole = QStringLiteral(TIROLAN_SAMPLES);
// The connection address written into the account rules. Every slip must print it once for each
// account with a password, and every QR code read off a rendered page must hold exactly this text.
const QString kAdresse = QStringLiteral("https://ent.exemple.fr/connexion");
const QString kPhrase = QStringLiteral("L'utilisation du compte vaut acceptation de la charte informatique.");

// Looks the program up on PATH through QStandardPaths. An empty result means it was not found, and
// the tests that need that tool skip instead of failing.
bool Present(const char *programme)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(programme)).isEmpty();
}

// What a program prints on its standard output; none when it fails.
std::optional<QByteArray> Lance(const QString &programme, const QStringList &arguments)
{
    // A fresh process for each call, so nothing carries over from one tool's run to the next.
    QProcess p;
    p.start(programme, arguments);
    // Waits up to two minutes. A timeout, a crash or a non-zero exit code all give nullopt, so the
    // output of a failing tool is never returned. Standard error is not read at all.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}
// Turns a failure into an empty array. A missing or failing tool then shows up as empty text in
// the comparisons, not as its own error.
QByteArray Sortie(const QString &programme, const QStringList &arguments)
{
    return Lance(programme, arguments).value_or(QByteArray());
}

// The pages of a PDF as pdftotext reads them, in order.
QStringList PagesPdf(const QString &pdf)
{
    // With "-" as its output, pdftotext writes to stdout and ends each page with a form feed.
    // Splitting on '\f' gives one string per page plus a piece after the last feed.
    QStringList pages =
        QString::fromUtf8(Sortie(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}))
            .split(QLatin1Char('\f'));
    // That last piece is blank and is dropped. For example, "A\fB\f" splits into {"A","B",""} and
    // becomes {"A","B"}. If the tool failed, the empty output splits into {""}, which is also
    // removed, leaving no pages.
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The times a login or password stands alone in the text (not inside a longer one).
int Occurrences(const QString &texte, const QString &mot)
{
    // The lookbehind and lookahead refuse a word character, a dot or a hyphen on either side. So a
    // login is not counted inside a longer login or a dotted name. Escaping keeps a dot in a login
    // from matching any character.
    const QRegularExpression e(QStringLiteral("(?<![\\w.\\-])") + QRegularExpression::escape(mot)
                               + QStringLiteral("(?![\\w.\\-])"));
    int n = 0;
    // Each match is counted once. globalMatch resumes after the previous match, so matches never
    // overlap.
    for (auto it = e.globalMatch(texte); it.hasNext(); it.next())
        ++n;
    return n;
}

// The demo school, students and staff, with its accounts made against an empty registry.
struct Ecole : ProgrammeEssai {
    Ecole()
    {
        // The registry is a file inside this school's own temporary folder. Each Ecole therefore
        // computes its accounts in isolation from the others.
        programme.changeFichierRegistre(dossier.filePath(QStringLiteral("Comptes.csv")));
        // The rules are read, changed and put back whole with imposeReglesComptes, so every rule
        // other than the address and the phrase keeps the value the program gave it.
        ReglesComptes regles = programme.reglesComptes();
        regles.adresseConnexion = kAdresse;
        regles.phraseFeuilles = kPhrase;
        programme.imposeReglesComptes(regles);
    }
    bool charge()
    {
        // Students are loaded before STS.
        programme.ImporterEleves(kEcole + QStringLiteral("/ExportXML_ElevesSansAdresses.zip"));
        programme.ImporterSts(kEcole + QStringLiteral("/sts_emp_0646881G_2026.xml"));
        // The && stops at the first false, so CalculerComptes runs only when neither import logged
        // an error. Either failure makes charge return false, and the callers' QVERIFY stops the
        // test.
        return interactions.textes(InteractionsScriptees::Genre::Erreur).isEmpty() && programme.CalculerComptes();
    }
    QString chemin(const QString &nom) const { return dossier.filePath(nom); }
};

// A students file with one fault of each kind the checks know, in two classes, and a class
// without any; one name in Latin-9 bytes in a file declared UTF-8.
QByteArray FichierAnomalies()
{
    // Each piece a QByteArray of its own: a builder of temporaries would outlive them.
    const auto eleve = [](const char *id, const char *ine, const char *nom, const char *prenom, const char *sexe,
                          const char *date) -> QByteArray {
        // An element whose text is the empty string is left out entirely. That is how the missing
        // national number, name and first name are built: "" is passed for ine, nom or prenom.
        QByteArray e = QByteArray("<ELEVE ELEVE_ID=\"") + id + "\">";
        // *ine looks at the first character, so an empty C string counts as absent.
        if (*ine)
            e += QByteArray("<ID_NATIONAL>") + ine + "</ID_NATIONAL>";
        if (*nom)
            e += QByteArray("<NOM_DE_FAMILLE>") + nom + "</NOM_DE_FAMILLE>";
        if (*prenom)
            e += QByteArray("<PRENOM>") + prenom + "</PRENOM>";
        return e + "<CODE_SEXE>" + sexe + "</CODE_SEXE><DATE_NAISS>" + date + "</DATE_NAISS></ELEVE>\n";
    };
    // Links one student to one class through a structure of type "D". Student 8 gets no link,
    // which makes them the student without a class.
    const auto classe = [](const char *id, const char *code) -> QByteArray {
        return QByteArray("<STRUCTURES_ELEVE ELEVE_ID=\"") + id + "\"><STRUCTURE><CODE_STRUCTURE>" + code
            + "</CODE_STRUCTURE><TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n";
    };
    // 3A holds students 1, 2, 5 and 7; 4B holds 3, 4 and 6; 5C holds 9 and 10. Student 3 reuses
    // the national number of student 1, student 4 has sex code 9, and student 7's date is 31/02.
    // Students 1, 9 and 10 have no fault of the kinds listed in anomalies, so 5C is the class
    // without one.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BEE_ELEVES VERSION=\"3.1\">\n"
                      "<PARAMETRES><UAJ>0590001A</UAJ></PARAMETRES>\n<DONNEES>\n<ELEVES>\n")
        + eleve("1", "N1", "DURAND", "ALICE", "2", "01/02/2011") + eleve("2", "", "SANSINE", "BOB", "1", "02/02/2011")
        + eleve("3", "N1", "DOUBLE", "CARL", "1", "03/02/2011") + eleve("4", "N4", "SEXE", "DAN", "9", "04/02/2011")
        + eleve("5", "N5", "", "EVE", "2", "05/02/2011") + eleve("6", "N6", "SANSPRENOM", "", "1", "06/02/2011")
        + eleve("7", "N7", "DATE", "GUY", "1", "31/02/2011") + eleve("8", "N8", "PERDU", "HUGO", "1", "08/02/2011")
        + eleve("9", "N9", "CLAIR", "IDA", "2", "09/02/2011")
        + eleve("10", "N10", "H\xC9L\xC8NE", "JO", "2", "10/02/2011") + "</ELEVES>\n<STRUCTURES>\n" + classe("1", "3A")
        + classe("2", "3A") + classe("3", "4B") + classe("4", "4B") + classe("5", "3A") + classe("6", "4B")
        + classe("7", "3A") + classe("9", "5C") + classe("10", "5C") + "</STRUCTURES>\n</DONNEES>\n</BEE_ELEVES>\n";
}

} // namespace

// Each slot builds its own school in its own temporary folder. No slot depends on files or state
// left by another.
class TestFeuilles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void codeQr_data();
    void codeQr();
    void identifiants_data();
    void identifiants();
    void identifiantsSansMotDePasse();
    void codeQrDuPdf();
    void listes();
    void anomalies();
    void ligneDeCommandeSansAffichage();
    void polices_data();
    void polices();
};

void TestFeuilles::initTestCase()
{
    // QSKIP in initTestCase skips every test function of the class, because nearly all of them
    // read their PDFs back through pdftotext.
    if (!Present("pdftotext"))
        QSKIP("pdftotext (poppler-utils) is not installed: scripts/preparer.sh installs it");
    if (!QFileInfo::exists(kEcole + QStringLiteral("/ExportXML_ElevesSansAdresses.zip")))
        QSKIP("the demo school is not in samples/");
}

void TestFeuilles::codeQr_data()
{
    // The first column is given to TexteQrAdresse. The second column is the text it must return,
    // and also what the scanned code must hold.
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("texte"); // what the code holds
    QTest::addRow("address") << kAdresse << kAdresse;
    // Accents in the host come out in its ASCII form, and accented letters in the path are
    // percent-encoded. A text that is not an address is kept as it stands.
    QTest::addRow("accents, encoded") << QStringLiteral("https://collège.exemple.fr/élèves?a=1")
                                      << QStringLiteral("https://xn--collge-6ua.exemple.fr/%C3%A9l%C3%A8ves?a=1");
    QTest::addRow("not an address") << QStringLiteral("Connexion au poste : Ctrl+Alt+Suppr")
                                    << QStringLiteral("Connexion au poste : Ctrl+Alt+Suppr");
    // 323 characters, which forces a version well above 1.
    QTest::addRow("long") << QStringLiteral("https://ent.exemple.fr/") + QString(300, QLatin1Char('x'))
                          << QStringLiteral("https://ent.exemple.fr/") + QString(300, QLatin1Char('x'));
}

void TestFeuilles::codeQr()
{
    QFETCH(QString, adresse);
    QFETCH(QString, texte);
    QCOMPARE(TexteQrAdresse(adresse), texte);
    // When CodeQr fails, raison() gives the reason, and QVERIFY2 prints it.
    const Resultat<MatriceQr> qr = CodeQr(texte);
    QVERIFY2(qr.ok(), qPrintable(qr.raison()));
    const MatriceQr &m = qr.valeur();
    // A QR code is 21 modules for version 1 and 4 more for each version after it.
    QVERIFY(m.cote >= 21 && (m.cote - 21) % 4 == 0);
    // The three finder patterns: a dark 7 × 7 ring in three corners.
    for (const auto &[x0, y0] : {std::pair{0, 0}, {m.cote - 7, 0}, {0, m.cote - 7}})
        for (int i = 0; i < 7; ++i) {
            // For each corner, the rows y0 and y0+6 and the columns x0 and x0+6 must be dark over
            // all seven cells: the outer ring of the finder pattern.
            QVERIFY(m.sombre(x0 + i, y0) && m.sombre(x0 + i, y0 + 6) && m.sombre(x0, y0 + i)
                    && m.sombre(x0 + 6, y0 + i));
            // The second row is light except at its two ends. This is the white ring between the
            // dark border and the centre.
            QVERIFY(i == 0 || i == 6 || !m.sombre(x0 + i, y0 + 1));
        }
    if (!Present("zbarimg"))
        QSKIP("zbarimg (zbar-tools) is not installed: scripts/preparer.sh installs it");
    // The matrix drawn as an image, quiet zone included, and read by a scanner.
    const int module = 6;
    // Six pixels per module, plus four white modules on each side: hence +8 in the size and +4 in
    // the offsets. A version 1 code gives (21+8)×6 = 174 pixels square.
    QImage image((m.cote + 8) * module, (m.cote + 8) * module, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        // The painter lives inside this block, so it is destroyed before the image is saved.
        QPainter p(&image);
        for (int y = 0; y < m.cote; ++y)
            for (int x = 0; x < m.cote; ++x)
                if (m.sombre(x, y))
                    p.fillRect((x + 4) * module, (y + 4) * module, module, module, Qt::black);
    }
    QTemporaryDir dossier;
    const QString png = dossier.filePath(QStringLiteral("qr.png"));
    QVERIFY(image.save(png));
    // --raw prints only the decoded text, and -q drops the summary line. trimmed removes the
    // trailing newline before the comparison.
    const QByteArray lu = Sortie(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    QCOMPARE(QString::fromUtf8(lu).trimmed(), texte);
    // An empty text gives no code.
    QVERIFY(!CodeQr(QString()).ok());
}

void TestFeuilles::identifiants_data()
{
    QTest::addColumn<Disposition>("disposition");
    // How many accounts one page holds in each layout. It is used only to count the pages expected
    // per section.
    QTest::addColumn<int>("parPage");
    QTest::addRow("slips") << Disposition::Fiches << 8;
    QTest::addRow("labels") << Disposition::Etiquettes << 24;
}

void TestFeuilles::identifiants()
{
    QFETCH(Disposition, disposition);
    QFETCH(int, parPage);
    Ecole e;
    QVERIFY(e.charge());
    const QString pdf = e.chemin(QStringLiteral("Identifiants.pdf"));
    // An older file readable by everyone: the new one is its owner's alone all the same.
    QVERIFY(EcritFichier(pdf, "ancien"));
    // The old file is readable by its group and by others. The owner-only check below proves that
    // the new write resets the permissions.
    QVERIFY(QFile::setPermissions(
        pdf, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // On success, EcritFeuille returns a message for the user, and it must tell them to destroy
    // the file.
    const Resultat<QString> ecrit = EcritFeuille(e.programme, {GenreFeuille::Identifiants, disposition}, pdf);
    QVERIFY2(ecrit.ok(), qPrintable(ecrit.raison()));
    QVERIFY(ecrit.valeur().contains(QStringLiteral("détruisez-le une fois les feuilles imprimées")));
#ifdef Q_OS_UNIX
    // The user bits are masked off because QFileInfo reports ReadUser and WriteUser for the
    // current user alongside the owner bits. What remains must be the owner's read and write, and
    // nothing for group or others.
    QCOMPARE(QFileInfo(pdf).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif

    const QStringList pages = PagesPdf(pdf);
    // Joining the pages with the same form feed lets Occurrences count across the whole document.
    const QString tout = pages.join(QLatin1Char('\f'));
    const std::vector<Compte> &comptes = e.programme.comptes()->comptes;
    int avecMotDePasse = 0;
    QHash<QString, int> parClasse;
    for (const Compte &c : comptes) {
        if (c.motDePasse.isEmpty())
            continue;
        ++avecMotDePasse;
        ++parClasse[c.classeOuDiscipline];
        // Each login and each password appears exactly once in the document, so no account is
        // printed twice and none is left out.
        QCOMPARE(Occurrences(tout, c.identifiant), 1);
        QCOMPARE(Occurrences(tout, c.motDePasse), 1);
        // On the page of the person's class: its header for the slips, each label's class line.
        qsizetype page = -1;
        // Keeps the last page that holds the login once. The whole-document count above already
        // rules out a second page.
        for (qsizetype i = 0; i < pages.size(); ++i)
            if (Occurrences(pages[i], c.identifiant) == 1)
                page = i;
        QVERIFY(page >= 0);
        QVERIFY2(Occurrences(pages[page], c.motDePasse) == 1, qPrintable(c.identifiant));
        // A student's slip page must begin with "Classe " and the class. Staff pages, and every
        // label page, only need the class or discipline somewhere on the page.
        if (disposition == Disposition::Fiches && EstEleve(c.profil))
            QVERIFY2(pages[page].trimmed().startsWith(QStringLiteral("Classe ") + c.classeOuDiscipline),
                     qPrintable(pages[page].left(80)));
        else
            QVERIFY(pages[page].contains(c.classeOuDiscipline));
    }
    // Every account of the new school has its password; each class starts its own pages.
    QCOMPARE(avecMotDePasse, int(comptes.size()));
    int attendues = 0;
    for (const SectionFeuilles &s : SectionsIdentifiants(e.programme.arbre(), comptes))
        attendues += (int(s.fiches.size()) + parPage - 1) / parPage;
    QCOMPARE(pages.size(), attendues);
    if (disposition == Disposition::Fiches) {
        // Slips print the address once per account with a password. Labels are not checked for it.
        QCOMPARE(Occurrences(tout, kAdresse), avecMotDePasse);
        QVERIFY(tout.contains(QStringLiteral("Document confidentiel")));
    }
}

void TestFeuilles::identifiantsSansMotDePasse()
{
    Ecole e;
    QVERIFY(e.charge());
    // After validation, accounts are computed again. The loop below then expects no account to
    // hold a password.
    QVERIFY(e.programme.ValiderComptes(false));
    QVERIFY(e.programme.CalculerComptes());
    const QString pdf = e.chemin(QStringLiteral("Rien.pdf"));
    // Every account kept from the registry: no password in memory, nothing to print.
    const Resultat<QString> rien = EcritFeuille(e.programme, {GenreFeuille::Identifiants, Disposition::Fiches}, pdf);
    QVERIFY(!rien.ok());
    QVERIFY(rien.raison().contains(QStringLiteral("Aucun compte n'a de mot de passe")));
    // A refused write leaves no file behind, not even an empty one.
    QVERIFY(!QFileInfo::exists(pdf));
    // Every active account asked for: each login once, no password, "inchangé" in its place.
    QVERIFY(EcritFeuille(e.programme, {GenreFeuille::Identifiants, Disposition::Fiches, true}, pdf).ok());
    const QString tout = PagesPdf(pdf).join(QLatin1Char('\f'));
    int actifs = 0;
    for (const Compte &c : e.programme.comptes()->comptes) {
        QVERIFY(c.motDePasse.isEmpty());
        // Accounts marked to be deactivated are not printed. The number of "inchangé" must equal
        // the number of the others.
        if (c.etat == EtatCompte::ADesactiver)
            continue;
        ++actifs;
        QVERIFY2(Occurrences(tout, c.identifiant) == 1, qPrintable(c.identifiant));
    }
    QCOMPARE(tout.count(QStringLiteral("inchangé")), actifs);
    // Removed so that the next check reads only what the next write produces.
    QVERIFY(QFile::remove(pdf));
    // One password reset: that one account alone is printed.
    const std::vector<Compte> &comptes = e.programme.comptes()->comptes;
    // Account 3 is chosen by its index in the vector. comptes refers to that same vector, so the
    // loop below also sees the new password.
    e.programme.ReinitialiserMotsDePasse({3});
    const Compte &c = e.programme.comptes()->comptes[3];
    QVERIFY(!c.motDePasse.isEmpty());
    QVERIFY(EcritFeuille(e.programme, {GenreFeuille::Identifiants, Disposition::Fiches}, pdf).ok());
    const QStringList pages = PagesPdf(pdf);
    // A single account fits on a single page.
    QCOMPARE(pages.size(), 1);
    QCOMPARE(Occurrences(pages[0], c.identifiant), 1);
    QCOMPARE(Occurrences(pages[0], c.motDePasse), 1);
    // Every other account's login is absent. The reset account itself is skipped by comparing
    // logins.
    for (const Compte &autre : comptes)
        if (autre.identifiant != c.identifiant)
            QCOMPARE(Occurrences(pages[0], autre.identifiant), 0);
}

void TestFeuilles::codeQrDuPdf()
{
    if (!Present("zbarimg") || !Present("pdftoppm"))
        QSKIP("zbarimg (zbar-tools) or pdftoppm (poppler-utils) is not installed: scripts/preparer.sh installs them");
    for (const Disposition d : {Disposition::Fiches, Disposition::Etiquettes}) {
        // A fresh school for each layout gives each its own folder, so the page*.png listing finds
        // only this layout's image.
        Ecole e;
        QVERIFY(e.charge());
        const QString pdf = e.chemin(QStringLiteral("Identifiants.pdf"));
        QVERIFY(EcritFeuille(e.programme, {GenreFeuille::Identifiants, d}, pdf).ok());
        // The first page at a printer's resolution, one code per slip or label, all read.
        QVERIFY(Lance(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
                       QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf,
                       e.chemin(QStringLiteral("page"))}));
        const QStringList images = QDir(e.dossier.path()).entryList({QStringLiteral("page*.png")});
        QCOMPARE(images.size(), 1);
        // zbarimg prints one line per code it finds.
        const QStringList lus =
            QString::fromUtf8(Sortie(QStringLiteral("zbarimg"),
                                     {QStringLiteral("--raw"), QStringLiteral("-q"), e.chemin(images.constFirst())}))
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lus.isEmpty());
        // Every code read holds the connection address, and none holds any other text.
        for (const QString &l : lus)
            QCOMPARE(l, kAdresse);
    }
}

void TestFeuilles::listes()
{
    Ecole e;
    QVERIFY(e.charge());
    const QString pdf = e.chemin(QStringLiteral("Listes.pdf"));
    const Resultat<QString> ecrit = EcritFeuille(e.programme, {GenreFeuille::Listes, Disposition::Fiches}, pdf);
    QVERIFY2(ecrit.ok(), qPrintable(ecrit.raison()));
    const QStringList pages = PagesPdf(pdf);
    // Each class's pages begin with its name and count; every student once, on their class's page.
    const Noeud *eleves = e.programme.arbre().branche(GenreNoeud::BrancheEleves);
    QVERIFY(eleves);
    QHash<const TUtilisateur *, QString> identifiants;
    // Maps each account's person to their login, so a student found in the tree can be looked up.
    for (const Compte &c : e.programme.comptes()->comptes)
        identifiants.insert(c.fiche, c.identifiant);
    int vus = 0;
    for (int i = 0; i < eleves->nombreEnfants(); ++i) {
        const Noeud *classe = eleves->enfant(i);
        const QString titre = QStringLiteral("Classe ") + classe->texte();
        QStringList siennes;
        // A class's pages are those whose text begins with "Classe X" followed by a newline. The
        // newline keeps "Classe 3A" from matching a page of "Classe 3A1".
        for (const QString &p : pages)
            if (p.trimmed().startsWith(titre + QLatin1Char('\n')))
                siennes.append(p);
        QVERIFY2(!siennes.isEmpty(), qPrintable(titre));
        const int n = classe->nombreEnfants();
        // contains matches "26 élève" inside "26 élèves" too, so singular and plural both pass.
        QVERIFY(siennes.constFirst().contains(QStringLiteral("%1 élève").arg(n)));
        const QString texte = siennes.join(QLatin1Char('\f'));
        for (int j = 0; j < n; ++j) {
            const TUtilisateur *u = classe->enfant(j)->utilisateur();
            // Each login appears once in the whole document and once within its class's pages. A
            // student is therefore neither repeated nor listed under another class.
            QCOMPARE(Occurrences(pages.join(QLatin1Char('\f')), identifiants.value(u)), 1);
            QCOMPARE(Occurrences(texte, identifiants.value(u)), 1);
            QVERIFY(texte.contains(u->Nom) && texte.contains(u->DateNaissance));
            ++vus;
        }
    }
    // The students counted in the tree's classes must equal the program's own count.
    QCOMPARE(vus, e.programme.NbElevesClasses());
    // Staff are left out: the word "Discipline" appears on no page.
    QVERIFY(!pages.join(QString()).contains(QStringLiteral("Discipline")));
}

void TestFeuilles::anomalies()
{
    // A plain ProgrammeEssai, since no account rules are needed to find faults.
    ProgrammeEssai e;
    const QString xml = e.dossier.filePath(QStringLiteral("ElevesSansAdresses.xml"));
    QVERIFY(EcritFichier(xml, FichierAnomalies()));
    e.programme.ImporterEleves(xml);
    // The faults are reported as anomalies, not as load errors.
    QVERIFY(e.interactions.textes(InteractionsScriptees::Genre::Erreur).isEmpty());

    // Each check of the load, with its student and class, as the log tells it.
    struct Attendue {
        GenreAnomalie genre;
        QString classe, nom;
    };
    // SansNom expects an empty name and SansClasse an empty class, because that is what those
    // students lack.
    const std::vector<Attendue> attendues{
        {GenreAnomalie::SansNumeroNational, QStringLiteral("3A"), QStringLiteral("SANSINE")},
        {GenreAnomalie::SansNom, QStringLiteral("3A"), QString()},
        {GenreAnomalie::DateNaissanceInvalide, QStringLiteral("3A"), QStringLiteral("DATE")},
        {GenreAnomalie::NumeroNationalEnDouble, QStringLiteral("4B"), QStringLiteral("DOUBLE")},
        {GenreAnomalie::SexeInconnu, QStringLiteral("4B"), QStringLiteral("SEXE")},
        {GenreAnomalie::SansPrenom, QStringLiteral("4B"), QStringLiteral("SANSPRENOM")},
        {GenreAnomalie::SansClasse, QString(), QStringLiteral("PERDU")},
    };
    const std::vector<Anomalie> &trouvees = e.programme.anomalies();
    QCOMPARE(trouvees.size(), attendues.size() + 1); // and the file's encoding
    // The encoding anomaly comes after all the others.
    QCOMPARE(trouvees.back().genre, GenreAnomalie::EncodageCorrige);
    const QStringList journal = LignesDuDernierChargement(e.journal.lignes);
    for (const Attendue &a : attendues) {
        const auto it = std::find_if(trouvees.begin(), trouvees.end(), [&](const Anomalie &t) {
            // Names are compared without regard to case, so the stored form may differ from the
            // capitals in the file.
            return t.genre == a.genre && t.classe == a.classe && t.nom.compare(a.nom, Qt::CaseInsensitive) == 0;
        });
        QVERIFY2(it != trouvees.end(), qPrintable(LibelleAnomalie(a.genre)));
    }
    // Each anomaly is also counted as one comment.
    QCOMPARE(e.programme.commentaires().NbCommentaires, int(trouvees.size()));

    // The CSV: exactly those, grouped by class in the tree's order, the file's last.
    const QString csv = e.dossier.filePath(QStringLiteral("Anomalies.csv"));
    const Resultat<QString> ecrit = EcritFeuille(e.programme, {GenreFeuille::Anomalies, Disposition::Fiches}, csv);
    QVERIFY2(ecrit.ok(), qPrintable(ecrit.raison()));
    const QList<QStringList> lignes = LitCsv(LitFichier(csv));
    // A header row, then one row for each anomaly.
    QCOMPARE(lignes.size(), qsizetype(trouvees.size()) + 1);
    QCOMPARE(lignes[0].value(7), QStringLiteral("À corriger dans SIECLE"));
    QStringList classes;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        // A class is collected only when it differs from the previous row's. A class whose rows
        // were split apart would appear twice and fail the comparison below. So rows run 3A, then
        // 4B, then the empty class, which holds the student without a class and the encoding row.
        if (classes.isEmpty() || classes.constLast() != lignes[i][0])
            classes.append(lignes[i][0]);
        // Every row says what to correct.
        QVERIFY(!lignes[i][7].isEmpty());
    }
    QCOMPARE(classes, (QStringList{QStringLiteral("3A"), QStringLiteral("4B"), QString()}));
    // Column 5 of the last row is the encoding's label.
    QCOMPARE(lignes.constLast().value(5), LibelleAnomalie(GenreAnomalie::EncodageCorrige));

    // The PDF: the summary's total, each kind, each student; the class without a fault left out.
    const QString pdf = e.dossier.filePath(QStringLiteral("Anomalies.pdf"));
    QVERIFY(EcritFeuille(e.programme, {GenreFeuille::Anomalies, Disposition::Fiches}, pdf).ok());
    // Blanks of any kind as one: the table's cells wrap their texts.
    const QString texte = PagesPdf(pdf).join(QLatin1Char('\f')).simplified();
    QVERIFY(texte.contains(QStringLiteral("Total")));
    // Seven faults plus the encoding make 8. The \b keeps a larger number starting with 8 from
    // matching.
    QVERIFY(QRegularExpression(QStringLiteral("Total\\s+8\\b")).match(texte).hasMatch());
    for (const Anomalie &a : trouvees) {
        // Each label appears exactly twice, once in the summary and once in its row. This holds
        // because every kind occurs only once in this file.
        QVERIFY2(texte.count(LibelleAnomalie(a.genre)) == 2, qPrintable(LibelleAnomalie(a.genre))); // summary and row
        QVERIFY(texte.contains(CorrectionAnomalie(a.genre)));
    }
    // The student without a name has nothing to search for. The six others are looked up without
    // regard to case.
    for (const char *nom : {"Sansine", "Double", "Sexe", "Sansprenom", "Date", "Perdu"})
        QVERIFY2(texte.contains(QString::fromLatin1(nom), Qt::CaseInsensitive), nom);
    QVERIFY(texte.contains(QStringLiteral("Classe 3A")) && texte.contains(QStringLiteral("Classe 4B")));
    QVERIFY(texte.contains(QStringLiteral("Élèves sans classe")));
    // 5C has no fault, so it gets no section.
    QVERIFY(!texte.contains(QStringLiteral("Classe 5C")));
}

void TestFeuilles::ligneDeCommandeSansAffichage()
{
    const QString cli = QStringLiteral(TIROLAN_BINARY_DIR "/tirolan-cli");
    if (!QFileInfo(cli).isExecutable())
        QSKIP("tirolan-cli is not built");
    QTemporaryDir dossier;
    const QString identifiants = dossier.filePath(QStringLiteral("Identifiants.pdf"));
    const QString listes = dossier.filePath(QStringLiteral("Listes.pdf"));
    const QString rapport = dossier.filePath(QStringLiteral("Anomalies.csv"));
    QProcess p;
    // No display and no platform chosen: the sheets are drawn all the same.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables, the command line must draw without a window system.
    for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(v));
    p.setProcessEnvironment(env);
    // One run writes three outputs: the logins as labels, the class lists, and the anomaly report.
    p.start(cli,
            {QStringLiteral("--registre"), dossier.filePath(QStringLiteral("Comptes.csv")), QStringLiteral("--eleves"),
             kEcole + QStringLiteral("/ExportXML_ElevesSansAdresses.zip"), QStringLiteral("--sts"),
             kEcole + QStringLiteral("/sts_emp_0646881G_2026.xml"), QStringLiteral("--disposition"),
             QStringLiteral("etiquettes"), QStringLiteral("--pdf-identifiants"), identifiants,
             QStringLiteral("--pdf-listes"), listes, QStringLiteral("--rapport-anomalies"), rapport});
    QVERIFY(p.waitForFinished(120000));
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput());
    // On failure, the message shows what the program wrote on standard error.
    QVERIFY2(p.exitCode() == 0, qPrintable(QString::fromUtf8(p.readAllStandardError())));
    QVERIFY(sortie.contains(QStringLiteral("détruisez-le")));
    QVERIFY(sortie.contains(QStringLiteral("Listes des classes écrites")));
    QVERIFY(sortie.contains(QStringLiteral("Rapport des anomalies écrit")));
    // Both outputs must begin with the PDF header.
    QVERIFY(LitFichier(identifiants).startsWith("%PDF-"));
    QVERIFY(LitFichier(listes).startsWith("%PDF-"));
    // The report starts with the given prefix bytes, then its first header cell "Classe",
    // separated by a semicolon.
    QVERIFY(LitFichier(rapport).startsWith("\xEF\xBB\xBF"
                                           "Classe;"));
#ifdef Q_OS_UNIX
    QCOMPARE(QFileInfo(identifiants).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    // Labels: a page holds up to 24 accounts, not 8 (the demo school's first class has 26).
    QCOMPARE(PagesPdf(identifiants).constFirst().count(QStringLiteral("Mot de passe")), 24);
    // Nothing validated: the registry is read, never written.
    QVERIFY(!QFileInfo::exists(dossier.filePath(QStringLiteral("Comptes.csv"))));

    // An unknown layout is a usage error.
    p.start(cli, {QStringLiteral("--disposition"), QStringLiteral("affiche"), QStringLiteral("--pdf-listes"), listes});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
}

// The PDF's own text, fonts and pictures, whoever writes it: names in every Latin letter come back
// from pdftotext exactly, the fonts embedded hold what the renderer needs (pdftoppm says
// nothing), and a character the fonts lack sends the whole document through Qt's writer.
void TestFeuilles::polices_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<bool>("direct"); // written without Qt's writer
    // Each line is drawn in one of five fonts, chosen by its index modulo 5.
    const QStringList latin{QStringLiteral("ZOÉ Ñúñez-Łódź"), QStringLiteral("ŒUVRE Ærø çà ÿ Ğİş"),
                            QStringLiteral("Noël « Éléonore » — 1 200 € fi ff"), QStringLiteral("kx7Rm2Pq")};
    QTest::addRow("Latin letters") << latin << true;
    // The Chinese character is missing from the fonts, so the whole document goes through Qt's
    // writer and the drawing function runs twice.
    QTest::addRow("a character DejaVu lacks") << QStringList(latin) + QStringList{QStringLiteral("LI 李")} << false;
}

void TestFeuilles::polices()
{
    QFETCH(QStringList, lignes);
    QFETCH(bool, direct);
    if (!Present("pdfinfo") || !Present("pdftoppm"))
        QSKIP("pdfinfo and pdftoppm (poppler-utils) are not installed: scripts/preparer.sh installs them");
    // A 40×40 white picture with a black 20×20 square in its middle, leaving a white border of 10
    // pixels.
    QImage carre(40, 40, QImage::Format_Grayscale8);
    carre.fill(255);
    QPainter(&carre).fillRect(10, 10, 20, 20, Qt::black);
    const Police polices[] = {{Police::Sans, true, false, 14}, {Police::Sans, false, false, 11},
                              {Police::Sans, false, true, 9}, {Police::ChasseFixe, true, false, 16},
                              {Police::ChasseFixe, false, false, 10}};
    int appels = 0;
    // Pdf calls the drawing function; appels counts how many passes it made.
    const QByteArray octets = Pdf(QStringLiteral("Essai des polices"), [&](Surface &s) {
        ++appels;
        s.nouvellePage();
        // parMm converts millimetres into the surface's units. Every position below is in
        // millimetres times k, and line i sits at 30 + 12·i mm.
        const double k = s.parMm();
        for (int i = 0; i < lignes.size(); ++i)
            s.texte(QPointF(20 * k, (30 + 12 * i) * k), polices[i % 5], lignes[i], Qt::black);
        s.trait(QPointF(20 * k, 20 * k), QPointF(190 * k, 20 * k), 0.2 * k, Qt::gray, true);
        // The picture covers 150 to 170 mm across and 30 to 50 mm down.
        s.image(QRectF(150 * k, 30 * k, 20 * k, 20 * k), carre);
        // The second page repeats the first line in grey.
        s.nouvellePage();
        s.texte(QPointF(20 * k, 30 * k), polices[1], lignes.constFirst(), QColor(0x60, 0x60, 0x60));
    });
    // A direct write draws once. A missing glyph makes it draw a second time through Qt's writer.
    QCOMPARE(appels, direct ? 1 : 2);
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("polices.pdf"));
    QVERIFY(EcritFichierEntier(pdf, octets));

    const QString info = QString::fromUtf8(Sortie(QStringLiteral("pdfinfo"), {pdf}));
    // pdfinfo pads its keys to a column, so the spaces are matched exactly.
    QVERIFY2(info.contains(QStringLiteral("Pages:           2")), qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("Title:           Essai des polices")));
    // The Tirolan producer appears only when the document was written without Qt's writer.
    QCOMPARE(info.contains(QRegularExpression(QStringLiteral("Producer: +Tirolan\n"))), direct);

    const QStringList pages = PagesPdf(pdf);
    QCOMPARE(pages.size(), 2);
    // With Qt's writer, the line holding the Chinese character is not compared. The Latin lines
    // must still come back exactly.
    for (const QString &l : lignes)
        if (direct || !l.contains(QChar(0x674E)))
            QVERIFY2(pages[0].contains(l), qPrintable(l + QStringLiteral(" // ") + pages[0]));
    QVERIFY(pages[1].contains(lignes.constFirst()));

    // Rendered without a word from the renderer: fonts and picture are whole. The square is black
    // where it was put, the page white elsewhere.
    QProcess rendu;
    // First page only, at 50 dpi, in grey. -singlefile leaves the page number out of the name,
    // hence page.pgm.
    rendu.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                             QStringLiteral("-gray"), QStringLiteral("-singlefile"), pdf,
                                             dossier.filePath(QStringLiteral("page"))});
    QVERIFY(rendu.waitForFinished(60000));
    QCOMPARE(rendu.exitCode(), 0);
    // A silent renderer is required only of the direct writer.
    if (direct)
        QCOMPARE(QString::fromUtf8(rendu.readAllStandardError()), QString());
    const QImage page(dossier.filePath(QStringLiteral("page.pgm")));
    QVERIFY(!page.isNull());
    // The page is 210 mm wide, so at 50 dpi this comes to about 1.97 pixels per millimetre.
    const double pixelsParMm = page.width() / 210.0;
    const auto gris = [&](double xMm, double yMm) { return qGray(page.pixel(int(xMm * pixelsParMm), int(yMm * pixelsParMm))); };
    QVERIFY(gris(160, 40) < 64); // the middle of the square
    // 40 pixels over 20 mm gives 0.5 mm per pixel, so the 10-pixel border spans 150 to 155 mm. The
    // point at 152 mm lies in that white border.
    QVERIFY(gris(152, 32) > 192); // inside the picture's white border
    // A spot on the page where nothing is drawn.
    QVERIFY(gris(100, 150) > 192);
    // Ink where each line of text was put, from the glyphs embedded.
    for (int i = 0; i < lignes.size(); ++i) {
        // Scans a band 40 mm wide and 3 mm high above each line's position, in quarter-millimetre
        // steps: 160 × 12 = 1920 samples, of which more than 20 must be dark.
        int encre = 0;
        for (double x = 20; x < 60; x += 0.25)
            for (double y = 30 + 12 * i - 3; y < 30 + 12 * i; y += 0.25)
                encre += gris(x, y) < 128 ? 1 : 0;
        QVERIFY2(encre > 20, qPrintable(lignes[i]));
    }
}

QTEST_MAIN(TestFeuilles)
#include "tst_feuilles.moc"
