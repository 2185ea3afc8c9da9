// The directory files loaded into a real OpenLDAP server that the test starts on its own: a
// throwaway database in a temporary folder, reached through a socket of its own. The demo
// school's whole file goes in with ldapadd, the later export's changes with ldapmodify; the
// directory then holds exactly the active accounts, the leavers under ou=Anciens and each group
// its members, and students sign in with the passwords they were given.
#include "app/programme.h"
#include "comptes/cibles.h"
#include "outils_test.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace tirolan;
using namespace tirolan::test;

namespace {

const QString kEcole = QStringLiteral(TIROLAN_SAMPLES);
const QString kPlusTard = QStringLiteral(TIROLAN_SAMPLES "/plus_tard");
const QString kBase = QStringLiteral("dc=college-demo,dc=fr");
const QString kAdmin = QStringLiteral("cn=admin,dc=college-demo,dc=fr");
const QString kSecret = QStringLiteral("secret-de-test");

// Looks the tool up on the PATH first, then in /usr/sbin and /usr/local/sbin for tools installed
// outside the PATH; an empty result means not found, which makes initTestCase skip the whole test.
QString Programme_(const char *nom)
{
    const QString n = QString::fromLatin1(nom);
    QString p = QStandardPaths::findExecutable(n);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(n, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    return p;
}

// code stays -1 when the program could not be started or did not exit normally, so every check
// against 0 fails in those cases.
struct Sortie {
    int code = -1;
    QString texte, erreurs;
};

// Runs a tool to completion, feeding it entree on standard input, and waits at most 120000 ms (two
// minutes) before reading its output.
Sortie Lance(const QString &programme, const QStringList &args, const QByteArray &entree = {})
{
    QProcess p;
    p.start(programme, args);
    if (!p.waitForStarted())
        return {};
    // Closing the write channel sends end of input: ldapadd given no -f reads its LDIF from
    // standard input and would otherwise wait until the timeout.
    p.write(entree);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // A crash gives code -1 rather than whatever exit code QProcess reports for it.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The entries of an ldapsearch answer (unwrapped): each DN with its attributes' values.
QMap<QString, QMultiMap<QString, QString>> Entrees(const QString &ldif)
{
    // Keyed by DN. The multimap keeps every value of an attribute that occurs more than once, such
    // as a group's member lines.
    QMap<QString, QMultiMap<QString, QString>> r;
    QString dn;
    // Each attribute must sit on one line, which the ldif-wrap=no option in cherche guarantees.
    // Blank lines only separate entries, and each line belongs to the entry of the last dn line
    // seen.
    for (const QString &l : ldif.split(QLatin1Char('\n'))) {
        if (l.isEmpty())
            continue;
        const qsizetype deuxPoints = l.indexOf(QLatin1Char(':'));
        const QString nom = l.left(deuxPoints);
        QString valeur;
        // A double colon marks a base64 value, which ldapsearch uses for non-ASCII text such as
        // accented names. It is decoded as UTF-8 so it compares with the accounts' own strings.
        if (l.mid(deuxPoints, 2) == u"::")
            valeur = QString::fromUtf8(QByteArray::fromBase64(l.mid(deuxPoints + 2).trimmed().toLatin1()));
        else
            valeur = l.mid(deuxPoints + 1).trimmed();
        if (nom == u"dn")
            dn = valeur;
        else
            r[dn].insert(nom, valeur);
    }
    return r;
}

} // namespace

// initTestCase starts slapd and fills m_url, annuaireReel loads and queries the directory through
// it, and cleanupTestCase stops the server, so that order is required.
class TestCiblesSlapd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void annuaireReel();
    void cleanupTestCase();

private:
    // The three prepends run in reverse, so {"-D", dn} becomes {"-x", "-H", m_url, "-D", dn}: a
    // simple bind over the test's own socket.
    Sortie ldap(const char *outil, QStringList args, const QByteArray &entree = {})
    {
        args.prepend(m_url);
        args.prepend(QStringLiteral("-H"));
        args.prepend(QStringLiteral("-x"));
        return Lance(Programme_(outil), args, entree);
    }
    // Binds as the rootdn with the rootpw written into slapd.conf.
    Sortie admin(const char *outil, QStringList args, const QByteArray &entree = {})
    {
        return ldap(outil, QStringList{QStringLiteral("-D"), kAdmin, QStringLiteral("-w"), kSecret} + args, entree);
    }
    QMap<QString, QMultiMap<QString, QString>> cherche(const QString &base, const QStringList &attributs)
    {
        // -LLL drops comments and the version line. -s one returns only the base's direct
        // children, never the base entry itself.
        const Sortie s = admin("ldapsearch", QStringList{QStringLiteral("-LLL"), QStringLiteral("-o"),
                                                         QStringLiteral("ldif-wrap=no"), QStringLiteral("-s"),
                                                         QStringLiteral("one"), QStringLiteral("-b"), base,
                                                         QStringLiteral("(objectClass=*)")}
                                                 + attributs);
        // On failure the output is still parsed, so the comparisons that follow fail with empty
        // sets and the warning explains why.
        if (s.code != 0)
            qWarning("ldapsearch %s: %d %s", qPrintable(base), s.code, qPrintable(s.erreurs));
        return Entrees(s.texte);
    }

    // Holds the configuration, the database, the socket, the exported LDIF files and the registry,
    // all removed with the folder.
    QTemporaryDir m_dossier;
    QProcess m_slapd;
    QString m_url;
};

void TestCiblesSlapd::initTestCase()
{
    // Any one missing tool skips the test instead of failing it.
    for (const char *outil : {"slapd", "ldapadd", "ldapmodify", "ldapsearch", "ldapwhoami"})
        if (Programme_(outil).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 est introuvable : installez les paquets slapd et ldap-utils "
                                            "(scripts/preparer.sh le fait) pour charger les fichiers LDIF dans un vrai "
                                            "annuaire OpenLDAP")
                                 .arg(QString::fromLatin1(outil))));
    QVERIFY(m_dossier.isValid());
    const QString d = m_dossier.path();
    QVERIFY(QDir(d).mkpath(QStringLiteral("db")));
    // The schemas inetOrgPerson needs; the database module where Debian puts it.
    QStringList conf;
    for (const char *schema : {"core", "cosine", "inetorgperson"})
        conf << QStringLiteral("include /etc/ldap/schema/%1.schema").arg(QString::fromLatin1(schema));
    // userPassword can be used only to authenticate, never read. Everything else is readable,
    // which lets the searches list the entries.
    conf << QStringLiteral("pidfile %1/slapd.pid").arg(d) << QStringLiteral("modulepath /usr/lib/ldap")
         << QStringLiteral("moduleload back_mdb") << QStringLiteral("database mdb")
         << QStringLiteral("maxsize 104857600") << QStringLiteral("suffix \"%1\"").arg(kBase)
         << QStringLiteral("rootdn \"%1\"").arg(kAdmin) << QStringLiteral("rootpw %1").arg(kSecret)
         << QStringLiteral("directory %1/db").arg(d)
         << QStringLiteral("access to attrs=userPassword by anonymous auth by * none")
         << QStringLiteral("access to * by * read");
    QVERIFY(EcritFichier(d + QStringLiteral("/slapd.conf"), conf.join(QLatin1Char('\n')).toUtf8() + '\n'));
    const QString socket = d + QStringLiteral("/ldapi");
    m_url = QStringLiteral("ldapi://") + QString::fromLatin1(QUrl::toPercentEncoding(socket));
    // In the foreground (-d), so that the test owns it and stops it.
    m_slapd.setProcessChannelMode(QProcess::MergedChannels);
    m_slapd.start(Programme_("slapd"), {QStringLiteral("-f"), d + QStringLiteral("/slapd.conf"), QStringLiteral("-h"),
                                        m_url, QStringLiteral("-d"), QStringLiteral("0")});
    QVERIFY2(m_slapd.waitForStarted(), qPrintable(m_slapd.errorString()));
    // Ready once it answers on its socket.
    bool pret = false;
    // Up to 200 tries 50 ms apart, about ten seconds. The loop stops early if slapd exits.
    for (int essai = 0; essai < 200 && !pret && m_slapd.state() == QProcess::Running; ++essai) {
        // The socket is checked first so ldapwhoami is not launched before slapd has created it.
        pret = QFileInfo::exists(socket) && ldap("ldapwhoami", {}).code == 0;
        if (!pret)
            QTest::qWait(50);
    }
    QVERIFY2(pret, qPrintable(QString::fromUtf8(m_slapd.readAll())));
}

void TestCiblesSlapd::cleanupTestCase()
{
    // Sends a termination request first, then kills the server if it is still running after ten
    // seconds.
    if (m_slapd.state() != QProcess::NotRunning) {
        m_slapd.terminate();
        if (!m_slapd.waitForFinished(10000))
            m_slapd.kill();
    }
}

void TestCiblesSlapd::annuaireReel()
{
    const QString registre = m_dossier.filePath(QStringLiteral("Comptes.csv"));
    const QString entier = m_dossier.filePath(QStringLiteral("entier.ldif"));
    const QString changements = m_dossier.filePath(QStringLiteral("changements.ldif"));
    // Only the domain and base DN are set. The base DN must match the suffix in slapd.conf or
    // every add would be refused.
    ReglesComptes regles;
    regles.domaine = QStringLiteral("college-demo.fr");
    regles.baseDn = kBase;

    // The first year, every account; then the later export's changes.
    std::vector<Compte> premiers, seconds;
    {
        ProgrammeEssai a;
        a.programme.changeFichierRegistre(registre);
        a.programme.imposeReglesComptes(regles);
        a.programme.ImporterEleves(kEcole + QStringLiteral("/ExportXML_ElevesSansAdresses.zip"));
        a.programme.ImporterSts(kEcole + QStringLiteral("/sts_emp_0646881G_2026.xml"));
        QVERIFY(a.programme.CalculerComptes());
        // false exports every account. The validation that follows records them in the registry,
        // which the second run compares against.
        QVERIFY(a.programme.ExporterComptes({{Cible::Ldif, entier}}, false));
        QVERIFY(a.programme.ValiderComptes(false));
        premiers = a.programme.comptes()->comptes;
    }
    {
        ProgrammeEssai b;
        b.programme.changeDateDuJour(QDate(2026, 12, 1));
        b.programme.changeFichierRegistre(registre);
        b.programme.imposeReglesComptes(regles);
        b.programme.ImporterEleves(kPlusTard + QStringLiteral("/ExportXML_ElevesSansAdresses.zip"));
        b.programme.ImporterSts(kPlusTard + QStringLiteral("/sts_emp_0646881G_2026.xml"));
        QVERIFY(b.programme.CalculerComptes());
        // true exports only the changes since that validation, which ldapmodify applies on top of
        // the first file.
        QVERIFY(b.programme.ExporterComptes({{Cible::Ldif, changements}}, true));
        QVERIFY(b.programme.ValiderComptes(false));
        seconds = b.programme.comptes()->comptes;
    }

    // The directory's own base, then the two files as an administrator loads them.
    const Sortie base = admin("ldapadd", {}, "dn: " + kBase.toUtf8()
                                                  + "\nobjectClass: dcObject\nobjectClass: organization\n"
                                                    "dc: college-demo\no: College demo\n");
    QVERIFY2(base.code == 0, qPrintable(base.erreurs));
    const Sortie ajout = admin("ldapadd", {QStringLiteral("-f"), entier});
    QVERIFY2(ajout.code == 0, qPrintable(ajout.erreurs));
    // Runs after the whole file, since the changes modify, move or delete entries it created.
    const Sortie modification = admin("ldapmodify", {QStringLiteral("-f"), changements});
    QVERIFY2(modification.code == 0, qPrintable(modification.erreurs));

    // Exactly the active accounts, each where its profile puts it; the leavers in ou=Anciens.
    QSet<QString> eleves, personnels, anciens;
    QMap<QString, QSet<QString>> groupes;
    // The expected directory is built from the second run. Leavers go to anciens only, and
    // accounts whose class or discipline is empty or "?" join no group.
    for (const Compte &c : seconds) {
        const QString unite = EstEleve(c.profil) ? QStringLiteral("Eleves") : QStringLiteral("Personnels");
        if (c.etat == EtatCompte::ADesactiver) {
            anciens.insert(c.identifiant);
            continue;
        }
        (EstEleve(c.profil) ? eleves : personnels).insert(c.identifiant);
        if (!c.classeOuDiscipline.isEmpty() && c.classeOuDiscipline != u"?")
            groupes[c.classeOuDiscipline].insert(QStringLiteral("uid=%1,ou=%2,%3").arg(c.identifiant, unite, kBase));
    }
    // Without at least one leaver the ou=Anciens comparison would prove nothing.
    QVERIFY(!anciens.isEmpty());
    // Takes one uid per entry. An entry without a uid adds an empty string, which makes the set
    // comparison fail.
    const auto uids = [](const QMap<QString, QMultiMap<QString, QString>> &entrees) {
        QSet<QString> r;
        for (const auto &e : entrees)
            r.insert(e.value(QStringLiteral("uid")));
        return r;
    };
    QCOMPARE(uids(cherche(QStringLiteral("ou=Eleves,") + kBase, {QStringLiteral("uid")})), eleves);
    QCOMPARE(uids(cherche(QStringLiteral("ou=Personnels,") + kBase, {QStringLiteral("uid")})), personnels);
    QCOMPARE(uids(cherche(QStringLiteral("ou=Anciens,") + kBase, {QStringLiteral("uid")})), anciens);

    // Each group with its members, and no other group.
    const auto lus = cherche(QStringLiteral("ou=Groupes,") + kBase, {QStringLiteral("cn"), QStringLiteral("member")});
    QMap<QString, QSet<QString>> dansLAnnuaire;
    for (auto it = lus.cbegin(); it != lus.cend(); ++it) {
        const QStringList membres = it.value().values(QStringLiteral("member"));
        dansLAnnuaire.insert(it.value().value(QStringLiteral("cn")), QSet<QString>(membres.cbegin(), membres.cend()));
    }
    // Both maps keep their keys sorted, so the lists compare directly.
    QCOMPARE(dansLAnnuaire.keys(), groupes.keys());
    for (auto it = groupes.cbegin(); it != groupes.cend(); ++it)
        QVERIFY2(dansLAnnuaire.value(it.key()) == it.value(), qPrintable(it.key()));

    // A student kept from the first year signs in with the initial password, a newcomer with
    // theirs; a wrong password is refused.
    const Compte *reste = nullptr, *nouveau = nullptr;
    // Takes the first kept student and the first newcomer in the order of the accounts.
    for (const Compte &c : seconds) {
        if (EstEleve(c.profil) && c.etat == EtatCompte::Inchange && !reste)
            reste = &c;
        if (EstEleve(c.profil) && c.etat == EtatCompte::Nouveau && !nouveau)
            nouveau = &c;
    }
    QVERIFY(reste && nouveau);
    // The kept student's password is looked up in the first run's accounts, where it was generated
    // and loaded.
    QString initial;
    for (const Compte &c : premiers)
        if (c.identifiant == reste->identifiant)
            initial = c.motDePasse;
    QVERIFY(!initial.isEmpty());
    for (const auto &[compte, motDePasse] : {std::pair{reste, initial}, {nouveau, nouveau->motDePasse}}) {
        const QString dn = QStringLiteral("uid=%1,ou=Eleves,%2").arg(compte->identifiant, kBase);
        const Sortie qui = ldap("ldapwhoami", {QStringLiteral("-D"), dn, QStringLiteral("-w"), motDePasse});
        QVERIFY2(qui.code == 0, qPrintable(qui.erreurs));
        // ldapwhoami prints "dn:" followed by the bound DN with no space.
        QCOMPARE(qui.texte.trimmed(), QStringLiteral("dn:") + dn);
        QCOMPARE(ldap("ldapwhoami", {QStringLiteral("-D"), dn, QStringLiteral("-w"), motDePasse + QStringLiteral("x")})
                     .code,
                 49); // invalid credentials
    }

    // A leaver comes back (the later export with a first-year student put back in it): moved
    // back from ou=Anciens with a new password, in their class group again.
    const QByteArray premier = XmlDeLArchive(kEcole + QStringLiteral("/ExportXML_ElevesSansAdresses.zip"), m_dossier.path());
    QByteArray plusTard = XmlDeLArchive(kPlusTard + QStringLiteral("/ExportXML_ElevesSansAdresses.zip"), m_dossier.path());
    QVERIFY(!premier.isEmpty() && !plusTard.isEmpty());
    // The student must be current in the first year's XML (no DATE_SORTIE) and have a
    // STRUCTURES_ELEVE element, so putting both back yields an active student with a class.
    const Compte *parti = nullptr;
    for (const Compte &c : seconds)
        if (c.etat == EtatCompte::ADesactiver && EstEleve(c.profil) && !parti) {
            const QByteArray eleve = Element(premier, "ELEVE", c.eleveId);
            if (!eleve.isEmpty() && !eleve.contains("DATE_SORTIE") && !Element(premier, "STRUCTURES_ELEVE", c.eleveId).isEmpty())
                parti = &c;
        }
    QVERIFY(parti);
    // Each indexOf runs on the already modified text, so the second insertion still finds its
    // closing tag.
    plusTard.insert(plusTard.indexOf("</ELEVES>"), Element(premier, "ELEVE", parti->eleveId) + '\n');
    plusTard.insert(plusTard.indexOf("</STRUCTURES>"), Element(premier, "STRUCTURES_ELEVE", parti->eleveId) + '\n');
    const QString xml = m_dossier.filePath(QStringLiteral("retour/ElevesSansAdresses.xml"));
    QVERIFY(QDir(m_dossier.path()).mkpath(QStringLiteral("retour")));
    QVERIFY(EcritFichier(xml, plusTard));
    const QString retours = m_dossier.filePath(QStringLiteral("retour.ldif"));
    Compte revenu;
    {
        // Only students are imported this time, without the STS file, so the staff are absent from
        // this run.
        ProgrammeEssai c;
        c.programme.changeDateDuJour(QDate(2026, 12, 1));
        c.programme.changeFichierRegistre(registre);
        c.programme.imposeReglesComptes(regles);
        c.programme.ImporterEleves(xml);
        QVERIFY(c.programme.CalculerComptes());
        for (const Compte &x : c.programme.comptes()->comptes)
            if (x.etat == EtatCompte::DeRetour)
                revenu = x;
        QCOMPARE(revenu.identifiant, parti->identifiant);
        // Exports only the changes and does not validate, so the registry is left as it was.
        QVERIFY(c.programme.ExporterComptes({{Cible::Ldif, retours}}, true));
    }
    const Sortie retour = admin("ldapmodify", {QStringLiteral("-f"), retours});
    QVERIFY2(retour.code == 0, qPrintable(retour.erreurs));
    // The returning student must now be under ou=Eleves and no longer under ou=Anciens.
    QVERIFY(uids(cherche(QStringLiteral("ou=Eleves,") + kBase, {QStringLiteral("uid")})).contains(revenu.identifiant));
    QVERIFY(!uids(cherche(QStringLiteral("ou=Anciens,") + kBase, {QStringLiteral("uid")})).contains(revenu.identifiant));
    const QString dn = QStringLiteral("uid=%1,ou=Eleves,%2").arg(revenu.identifiant, kBase);
    // Signs in with the new password from the third run, not the first year's.
    QCOMPARE(ldap("ldapwhoami", {QStringLiteral("-D"), dn, QStringLiteral("-w"), revenu.motDePasse}).code, 0);
    const auto classe = cherche(QStringLiteral("ou=Groupes,") + kBase, {QStringLiteral("cn"), QStringLiteral("member")});
    bool dansSaClasse = false;
    for (const auto &g : classe)
        if (g.value(QStringLiteral("cn")) == revenu.classeOuDiscipline)
            dansSaClasse = g.values(QStringLiteral("member")).contains(dn);
    QVERIFY(dansSaClasse);
    // Only students were loaded: the staff's groups are left as they were.
    QSet<QString> apresRetour;
    // Every group present before the return must still exist, including the staff's groups.
    for (const auto &g : classe)
        apresRetour.insert(g.value(QStringLiteral("cn")));
    for (auto it = groupes.cbegin(); it != groupes.cend(); ++it)
        QVERIFY2(apresRetour.contains(it.key()), qPrintable(it.key()));
}

// Runs the test without a graphical application, which starting processes and writing files do not
// need.
QTEST_GUILESS_MAIN(TestCiblesSlapd)
#include "tst_cibles_slapd.moc"
