// The accounts written for each system: the demo school's first year (every account) and its
// later export (the changes since the first validation, and every account again), compared byte
// for byte with the expected files once the random passwords are masked; every CSV read back
// with its header's field count on every line; the files holding passwords readable by their
// owner alone; and the small pieces (the salted hash, distinguished names, encodings) on tables.
#include "app/programme.h"
#include "comptes/cibles.h"
#include "outils_test.h"
#include "text/cp1252.h"
#include "text/csv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tirolan;
using namespace tirolan::test;

namespace {

const QString kEcole = QStringLiteral(TIROLAN_SAMPLES);
const QString kPlusTard = QStringLiteral(TIROLAN_SAMPLES "/plus_tard");
const QString kAttendus = QStringLiteral(TIROLAN_TEST_DATA "/comptes");

QString Eleves(const QString &dossier) { return dossier + QStringLiteral("/ExportXML_ElevesSansAdresses.zip"); }
QString Sts(const QString &dossier) { return dossier + QStringLiteral("/sts_emp_0646881G_2026.xml"); }

ReglesComptes Regles()
{
    ReglesComptes r;
    r.domaine = QStringLiteral("college-demo.fr");
    r.baseDn = QStringLiteral("dc=college-demo,dc=fr");
    r.racineGoogle = QStringLiteral("/Collège");
    return r;
}

std::vector<Cible> Toutes()
{
    std::vector<Cible> r;
    for (int i = 0; i < NombreCibles; ++i)
        r.push_back(Cible(i));
    return r;
}

// The text of a written file: its passwords (known from the accounts) and the salted hashes
// (a random salt) replaced by fixed marks, so that the rest compares byte for byte.
QByteArray Masque(QByteArray contenu, const std::vector<Compte> &comptes)
{
    static const QRegularExpression ssha(QStringLiteral("\\{SSHA\\}[A-Za-z0-9+/=]+"));
    QString t = QString::fromUtf8(contenu);
    t.replace(ssha, QStringLiteral("{SSHA}<haché>"));
    for (const Compte &c : comptes)
        if (!c.motDePasse.isEmpty())
            t.replace(c.motDePasse, QStringLiteral("<mot de passe>"));
    return t.toUtf8();
}

// The files of one export, by name, as they are on disk.
QMap<QString, QByteArray> Fichiers(const QString &dossier)
{
    QMap<QString, QByteArray> r;
    for (const QString &f : QDir(dossier).entryList(QDir::Files, QDir::Name))
        r.insert(f, LitFichier(QDir(dossier).filePath(f)));
    return r;
}

// A program of the school's year with the rules of the tests.
struct Annee : ProgrammeEssai {
    QRandomGenerator alea{20260901};
    Annee(const QString &registre, const QDate &jour)
    {
        programme.changeDateDuJour(jour);
        programme.changeFichierRegistre(registre);
        programme.imposeReglesComptes(Regles());
        programme.changeAleaComptes(&alea);
    }
    bool charge(const QString &ecole)
    {
        programme.ImporterEleves(Eleves(ecole));
        programme.ImporterSts(Sts(ecole));
        return interactions.textes(InteractionsScriptees::Genre::Erreur).isEmpty() && programme.CalculerComptes();
    }
    const std::vector<Compte> &comptes() const { return programme.comptes()->comptes; }
};

} // namespace

class TestCibles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hachageSsha_data();
    void hachageSsha();
    void echappeDn_data();
    void echappeDn();
    void nomsDesCibles();
    void fichiersDeLEcoleDemo();
    void listeEnWindows1252();
    void unSeulFichierPourLaLigneDeCommande();

private:
    // Compares the export of a folder with the expected files (or writes them, when
    // TIROLAN_REGENERER_ATTENDUS is set, for a reviewed change of the formats).
    void compare(const QString &dossier, const QString &attendus, const std::vector<Compte> &comptes);
    // Every CSV of the folder read back: the header's field count on every line.
    void relit(const QString &dossier);

    QTemporaryDir m_dossier;
};

void TestCibles::initTestCase()
{
    QVERIFY(m_dossier.isValid());
    for (const QString &f : {Eleves(kEcole), Sts(kEcole), Eleves(kPlusTard), Sts(kPlusTard)})
        QVERIFY2(QFileInfo::exists(f), qPrintable(f));
}

// Reference values computed with another tool (Python's hashlib and base64) from the same
// password and salt.
void TestCibles::hachageSsha_data()
{
    QTest::addColumn<QString>("motDePasse");
    QTest::addColumn<QByteArray>("sel");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("ascii, 4-byte salt") << QStringLiteral("secret") << QByteArray("abcd")
                                        << QStringLiteral("{SSHA}+RFhsab2AfzZ0VfEdyknXtUT06RhYmNk");
    QTest::addRow("accents in UTF-8") << QStringLiteral("Élève2026") << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8)
                                      << QStringLiteral("{SSHA}0p39HvgEKfS1rKDQdFljIN3rhJ4BAgMEBQYHCA==");
}

void TestCibles::hachageSsha()
{
    QFETCH(QString, motDePasse);
    QFETCH(QByteArray, sel);
    QFETCH(QString, attendu);
    QCOMPARE(HachageSsha(motDePasse, sel), attendu);
}

void TestCibles::echappeDn_data()
{
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("plain") << QStringLiteral("4e 1") << QStringLiteral("4e 1");
    QTest::addRow("comma and plus") << QStringLiteral("SES, gr+1") << QStringLiteral("SES\\, gr\\+1");
    QTest::addRow("leading hash, trailing blank") << QStringLiteral("#A ") << QStringLiteral("\\#A\\ ");
    QTest::addRow("quote, equals, angle brackets, semicolon, backslash")
        << QStringLiteral("a\"=<>;\\") << QStringLiteral("a\\\"\\=\\<\\>\\;\\\\");
}

void TestCibles::echappeDn()
{
    QFETCH(QString, valeur);
    QFETCH(QString, attendu);
    QCOMPARE(EchappeDn(valeur), attendu);
}

void TestCibles::nomsDesCibles()
{
    QStringList noms;
    for (const Cible c : Toutes()) {
        noms << NomCible(c);
        QCOMPARE(CibleDeNom(NomCible(c)), std::optional<Cible>(c));
    }
    QCOMPARE(noms, (QStringList{QStringLiteral("ldif"), QStringLiteral("ad"), QStringLiteral("google"),
                                QStringLiteral("entra"), QStringLiteral("moodle"), QStringLiteral("liste")}));
    QVERIFY(!CibleDeNom(QStringLiteral("ldap")));
}

void TestCibles::compare(const QString &dossier, const QString &attendus, const std::vector<Compte> &comptes)
{
    const QMap<QString, QByteArray> ecrits = Fichiers(dossier);
    if (qEnvironmentVariableIsSet("TIROLAN_REGENERER_ATTENDUS")) {
        QDir().mkpath(attendus);
        for (auto it = ecrits.cbegin(); it != ecrits.cend(); ++it)
            QVERIFY(EcritFichier(QDir(attendus).filePath(it.key()), Masque(it.value(), comptes)));
    }
    const QStringList attendusNoms = QDir(attendus).entryList(QDir::Files, QDir::Name);
    QCOMPARE(ecrits.keys(), attendusNoms);
    for (auto it = ecrits.cbegin(); it != ecrits.cend(); ++it) {
        const QByteArray attendu = LitFichier(QDir(attendus).filePath(it.key()));
        const QByteArray masque = Masque(it.value(), comptes);
        if (masque != attendu) {
            const QList<QByteArray> a = attendu.split('\n'), b = masque.split('\n');
            for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
                if (a.value(i) != b.value(i))
                    QFAIL(qPrintable(QStringLiteral("%1, line %2:\n expected %3\n written  %4")
                                         .arg(it.key())
                                         .arg(i + 1)
                                         .arg(QString::fromUtf8(a.value(i)), QString::fromUtf8(b.value(i)))));
        }
    }
}

void TestCibles::relit(const QString &dossier)
{
    for (const QString &f : QDir(dossier).entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        QByteArray octets = LitFichier(QDir(dossier).filePath(f));
        QString texte = octets.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(octets.mid(3)) : QString::fromUtf8(octets);
        // Microsoft's template starts with its version line, then the header.
        if (f.contains(QStringLiteral("-entra-"))) {
            QVERIFY2(texte.startsWith(QStringLiteral("version:v1.0\r\n")), qPrintable(f));
            texte = texte.mid(14);
        }
        const QChar separateur = f.contains(QStringLiteral("-liste-")) ? QLatin1Char(';') : QLatin1Char(',');
        const Resultat<QList<QStringList>> lignes = LitCsv(texte, separateur);
        QVERIFY2(lignes, qPrintable(f + QStringLiteral(" : ") + lignes.raison()));
        QVERIFY2(!lignes.valeur().isEmpty(), qPrintable(f));
        const qsizetype colonnes = lignes.valeur().front().size();
        QVERIFY2(colonnes > 1, qPrintable(f));
        for (qsizetype i = 1; i < lignes.valeur().size(); ++i)
            QVERIFY2(lignes.valeur().at(i).size() == colonnes,
                     qPrintable(QStringLiteral("%1, ligne %2 : %3 champs, %4 dans l'en-tête")
                                    .arg(f)
                                    .arg(i + 1)
                                    .arg(lignes.valeur().at(i).size())
                                    .arg(colonnes)));
    }
}

void TestCibles::fichiersDeLEcoleDemo()
{
    const QString registre = m_dossier.filePath(QStringLiteral("Comptes.csv"));
    const QString entier1 = m_dossier.filePath(QStringLiteral("entier-1")),
                  changements2 = m_dossier.filePath(QStringLiteral("changements-2")),
                  entier2 = m_dossier.filePath(QStringLiteral("entier-2"));
    for (const QString &d : {entier1, changements2, entier2})
        QVERIFY(QDir().mkpath(d));

    // The first year: every account, then the registry validated.
    {
        Annee a(registre, QDate(2026, 9, 1));
        QVERIFY(a.charge(kEcole));
        QVERIFY(a.programme.ExporterComptesDansDossier(entier1, Toutes(), false));
        const QStringList infos = a.interactions.textes(InteractionsScriptees::Genre::Information);
        QVERIFY(!infos.isEmpty());
        QVERIFY2(infos.constLast().startsWith(QStringLiteral("Exportation des comptes terminée !\nTous les comptes "
                                                             "actifs (10 fichiers)\n")),
                 qPrintable(infos.constLast()));
        QVERIFY2(infos.constLast().endsWith(QStringLiteral("Ces fichiers contiennent des mots de passe : "
                                                           "supprimez-les dès qu'ils sont importés.")),
                 qPrintable(infos.constLast()));
        compare(entier1, kAttendus + QStringLiteral("/entier-1"), a.comptes());
        relit(entier1);
        // Each password once in each file that writes it in clear, and never in the log.
        const QByteArray liste = LitFichier(QDir(entier1).filePath(QStringLiteral("comptes-liste-2026-09-01.csv")));
        for (const Compte &c : a.comptes()) {
            QVERIFY(!c.motDePasse.isEmpty());
            QVERIFY2(liste.contains(QByteArray(";" + c.motDePasse.toUtf8() + ";")), qPrintable(c.identifiant));
            for (const QString &l : std::as_const(a.journal.lignes))
                QVERIFY(!l.contains(c.motDePasse));
        }
        // The directory's hashes are those of the passwords, each with its own salt.
        const QString ldif = QString::fromUtf8(LitFichier(QDir(entier1).filePath(QStringLiteral("comptes-ldif-2026-09-01.ldif"))));
        QHash<QString, QString> motsDePasse;
        for (const Compte &c : a.comptes())
            motsDePasse.insert(c.identifiant, c.motDePasse);
        int haches = 0;
        QString uid;
        QSet<QByteArray> sels;
        for (const QString &l : ldif.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("uid: ")))
                uid = l.mid(5);
            if (!l.startsWith(QStringLiteral("userPassword: {SSHA}")))
                continue;
            const QByteArray brut = QByteArray::fromBase64(l.mid(20).toLatin1());
            QCOMPARE(brut.size(), 28); // SHA-1 and an 8-byte salt
            const QByteArray sel = brut.mid(20);
            sels.insert(sel);
            QCOMPARE(QCryptographicHash::hash(QByteArray(motsDePasse.value(uid).toUtf8() + sel), QCryptographicHash::Sha1),
                     brut.left(20));
            ++haches;
        }
        QCOMPARE(haches, int(a.comptes().size()));
        QCOMPARE(sels.size(), haches);
        QVERIFY(!ldif.contains(motsDePasse.cbegin().value()));
        // Readable by their owner alone. (Windows keeps who may read a file in its access lists,
        // which file modes do not show: the files take those of the folder they are put in.)
#ifndef Q_OS_WIN
        for (const QString &f : QDir(entier1).entryList(QDir::Files)) {
            const QFileDevice::Permissions p = QFileInfo(QDir(entier1).filePath(f)).permissions();
            QVERIFY2(!(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                            | QFileDevice::WriteOther)),
                     qPrintable(f));
        }
#endif
        QVERIFY(a.programme.ValiderComptes(false));
    }

    // The later export: the changes since that validation, and every account again.
    {
        Annee b(registre, QDate(2026, 12, 1));
        QVERIFY(b.charge(kPlusTard));
        QVERIFY(b.programme.ExporterComptesDansDossier(changements2, Toutes(), true));
        QVERIFY(b.programme.ExporterComptesDansDossier(entier2, Toutes(), false));
        compare(changements2, kAttendus + QStringLiteral("/changements-2"), b.comptes());
        compare(entier2, kAttendus + QStringLiteral("/entier-2"), b.comptes());
        relit(changements2);
        relit(entier2);
        // The changes hold every account that is not unchanged, and none that is.
        QList<QStringList> liste =
            LitCsv(QString::fromUtf8(LitFichier(QDir(changements2).filePath(QStringLiteral("comptes-liste-2026-12-01.csv"))).mid(3)))
                .valeur();
        QSet<QString> changes;
        for (qsizetype i = 1; i < liste.size(); ++i)
            changes.insert(liste[i][5]);
        int attendus = 0;
        for (const Compte &c : b.comptes()) {
            QCOMPARE(changes.contains(c.identifiant), c.etat != EtatCompte::Inchange);
            attendus += c.etat != EtatCompte::Inchange;
        }
        QCOMPARE(changes.size(), attendus);
    }
}

void TestCibles::listeEnWindows1252()
{
    Annee a(m_dossier.filePath(QStringLiteral("Vide.csv")), QDate(2026, 9, 1));
    ReglesComptes r = Regles();
    r.listeWindows1252 = true;
    a.programme.imposeReglesComptes(r);
    QVERIFY(a.charge(kEcole));
    const QString dossier = m_dossier.filePath(QStringLiteral("cp1252"));
    QVERIFY(QDir().mkpath(dossier));
    QVERIFY(a.programme.ExporterComptesDansDossier(dossier, {Cible::Liste}, false));
    const QByteArray octets = LitFichier(QDir(dossier).filePath(QStringLiteral("comptes-liste-2026-09-01.csv")));
    QVERIFY(!octets.startsWith("\xEF\xBB\xBF"));
    QVERIFY(octets.startsWith("Profil;Classe ou discipline;Nom;Pr\xE9nom;Date de naissance;Identifiant;Mot de passe;\xC9tat\r\n"));
    // Read back as Windows-1252, it is the list in UTF-8 word for word.
    const QString texte = DepuisCp1252(octets);
    const QList<QStringList> lignes = LitCsv(texte).valeur();
    QCOMPARE(lignes.size(), qsizetype(a.comptes().size()) + 1);
    for (size_t i = 0; i < a.comptes().size(); ++i) {
        const Compte &c = a.comptes()[i];
        QCOMPARE(lignes[qsizetype(i) + 1],
                 (QStringList{TexteProfil(c.profil), c.classeOuDiscipline, c.nom, c.prenom, c.dateNaissance,
                              c.identifiant, c.motDePasse, TexteEtat(c.etat)}));
    }
}

// The command line's form: one file given, the target's other files named after it.
void TestCibles::unSeulFichierPourLaLigneDeCommande()
{
    Annee a(m_dossier.filePath(QStringLiteral("Vide2.csv")), QDate(2026, 9, 1));
    QVERIFY(a.charge(kEcole));
    const QString dossier = m_dossier.filePath(QStringLiteral("cli"));
    QVERIFY(QDir().mkpath(dossier));
    QVERIFY(a.programme.ExporterComptes({{Cible::Ad, dossier + QStringLiteral("/ad.csv")},
                                         {Cible::Entra, dossier + QStringLiteral("/ms")}},
                                        false));
    QCOMPARE(QDir(dossier).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("ad-desactiver.csv"), QStringLiteral("ad-groupes.csv"), QStringLiteral("ad.csv"),
                          QStringLiteral("ms"), QStringLiteral("ms-blocage")}));
    // A folder that does not exist: the reason, and nothing else written.
    QVERIFY(!a.programme.ExporterComptes({{Cible::Moodle, dossier + QStringLiteral("/absent/moodle.csv")}}, false));
    const QStringList erreurs = a.interactions.textes(InteractionsScriptees::Genre::Erreur);
    QCOMPARE(erreurs.size(), 1);
    QVERIFY2(erreurs[0].startsWith(QStringLiteral("Impossible d'écrire")), qPrintable(erreurs[0]));
}

QTEST_GUILESS_MAIN(TestCibles)
#include "tst_cibles.moc"
