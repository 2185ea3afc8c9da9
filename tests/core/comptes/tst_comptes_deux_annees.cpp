// The accounts over two loads of the same school, as the program makes them: the demo school,
// its accounts validated into the registry, then its later export (the one the comparison is
// tried on) against that registry, then a leaver who comes back; and a damaged registry, which
// nothing rewrites.
#include "app/programme.h"
#include "comptes/comptes.h"
#include "outils_test.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace tirolan;
using namespace tirolan::test;

namespace {

const QString kEcole = QStringLiteral(TIROLAN_SAMPLES);
const QString kPlusTard = QStringLiteral(TIROLAN_SAMPLES "/plus_tard");

QString Eleves(const QString &dossier) { return dossier + QStringLiteral("/ExportXML_ElevesSansAdresses.zip"); }
QString Sts(const QString &dossier) { return dossier + QStringLiteral("/sts_emp_0646881G_2026.xml"); }

// A program of the school's year: its own log and answers, the registry in the folder given.
struct Annee : ProgrammeEssai {
    Annee(const QString &registre, const QDate &jour)
    {
        programme.changeDateDuJour(jour);
        programme.changeFichierRegistre(registre);
    }
    bool charge(const QString &eleves, const QString &sts = QString())
    {
        programme.ImporterEleves(eleves);
        if (!sts.isEmpty())
            programme.ImporterSts(sts);
        return interactions.textes(InteractionsScriptees::Genre::Erreur).isEmpty() && programme.CalculerComptes();
    }
    const std::vector<Compte> &comptes() const { return programme.comptes()->comptes; }
};

// The person's key within their kind: ELEVE_ID for students, the STS identifier for staff.
QString Cle(const Compte &c)
{
    return EstEleve(c.profil) ? QStringLiteral("e") + c.eleveId : QStringLiteral("p") + c.stsId;
}

} // namespace

class TestComptesDeuxAnnees : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void anneeSuivanteEtRetour();
    void registreAbimeJamaisReecrit();

private:
    QTemporaryDir m_dossier;
};

void TestComptesDeuxAnnees::initTestCase()
{
    QVERIFY(m_dossier.isValid());
    for (const QString &f : {Eleves(kEcole), Sts(kEcole), Eleves(kPlusTard), Sts(kPlusTard)})
        QVERIFY2(QFileInfo::exists(f), qPrintable(f));
}

void TestComptesDeuxAnnees::anneeSuivanteEtRetour()
{
    const QString registre = m_dossier.filePath(QStringLiteral("Comptes.csv"));

    // The first year: everyone is new; the registry keeps them once validated.
    QHash<QString, QString> identifiants; // key → login
    {
        Annee a(registre, QDate(2026, 9, 1));
        QVERIFY(a.charge(Eleves(kEcole), Sts(kEcole)));
        int eleves = 0;
        for (const Compte &c : a.comptes()) {
            QCOMPARE(c.etat, EtatCompte::Nouveau);
            QVERIFY(!c.identifiant.isEmpty());
            // The readers keep the keys: students' ELEVE_ID and ELENOET, the staff's STS identifier.
            QVERIFY2(!(EstEleve(c.profil) ? c.eleveId : c.stsId).isEmpty(), qPrintable(c.nom));
            if (EstEleve(c.profil)) {
                QVERIFY2(!c.elenoet.isEmpty(), qPrintable(c.nom));
                ++eleves;
            }
            QVERIFY2(!identifiants.contains(Cle(c)), qPrintable(Cle(c)));
            identifiants.insert(Cle(c), c.identifiant);
        }
        QCOMPARE(eleves, a.programme.NbElevesClasses());
        QVERIFY(a.programme.ValiderComptes(false));
        QCOMPARE(a.interactions.textes(InteractionsScriptees::Genre::Information).constLast(),
                 QStringLiteral("Registre des comptes enregistré : \"%1\"\n%2 comptes.")
                     .arg(registre)
                     .arg(identifiants.size()));
    }
    const QSet<QString> anciens(identifiants.cbegin(), identifiants.cend());
    QCOMPARE(anciens.size(), identifiants.size()); // no login given twice

    // The later export against that registry.
    QSet<QString> partis; // keys of those to deactivate
    {
        Annee b(registre, QDate(2026, 12, 1));
        QVERIFY(b.charge(Eleves(kPlusTard), Sts(kPlusTard)));
        int etats[NombreEtats] = {};
        QSet<QString> vus;
        for (const Compte &c : b.comptes()) {
            ++etats[int(c.etat)];
            const QString cle = Cle(c);
            vus.insert(cle);
            if (identifiants.contains(cle)) {
                // Found by their key, whatever their name or class has become.
                QCOMPARE(c.identifiant, identifiants.value(cle));
                QVERIFY2(c.etat != EtatCompte::Nouveau && c.etat != EtatCompte::DeRetour, qPrintable(cle));
                if (c.etat == EtatCompte::ADesactiver) {
                    partis.insert(cle);
                    QVERIFY(c.motDePasse.isEmpty());
                } else {
                    QVERIFY(c.fiche);
                    QVERIFY(c.motDePasse.isEmpty()); // only new and returning people get one
                }
            } else {
                // A newcomer never gets a login the registry holds, a leaver's included.
                QCOMPARE(c.etat, EtatCompte::Nouveau);
                QVERIFY2(!anciens.contains(c.identifiant), qPrintable(c.identifiant));
                QVERIFY(!c.motDePasse.isEmpty());
            }
        }
        // Everyone of the first year is in the preview: staying, or to deactivate.
        for (auto it = identifiants.cbegin(); it != identifiants.cend(); ++it)
            QVERIFY2(vus.contains(it.key()), qPrintable(it.key()));
        // The later export has each kind of change: this test sees them all.
        for (const EtatCompte e : {EtatCompte::Nouveau, EtatCompte::Inchange, EtatCompte::IdentiteModifiee,
                                   EtatCompte::ClasseModifiee, EtatCompte::ADesactiver})
            QVERIFY2(etats[int(e)] > 0, qPrintable(TexteEtat(e)));
        QVERIFY(b.programme.ValiderComptes(false));
    }

    // A student who had left comes back: the later export with that student's first-year
    // elements put back in it.
    const QByteArray premier = XmlDeLArchive(Eleves(kEcole), m_dossier.path());
    QByteArray plusTard = XmlDeLArchive(Eleves(kPlusTard), m_dossier.path());
    QVERIFY(!premier.isEmpty() && !plusTard.isEmpty());
    QString revenu;
    for (const QString &cle : std::as_const(partis)) {
        const QString id = cle.mid(1);
        const QByteArray eleve = Element(premier, "ELEVE", id);
        if (cle.startsWith(QLatin1Char('e')) && !eleve.contains("DATE_SORTIE")
            && Element(plusTard, "ELEVE", id).isEmpty() && !Element(premier, "STRUCTURES_ELEVE", id).isEmpty()) {
            revenu = cle;
            break;
        }
    }
    QVERIFY2(!revenu.isEmpty(), "a student of the first year absent from the later export");
    const QString id = revenu.mid(1);
    plusTard.insert(plusTard.indexOf("</ELEVES>"), Element(premier, "ELEVE", id) + '\n');
    plusTard.insert(plusTard.indexOf("</STRUCTURES>"), Element(premier, "STRUCTURES_ELEVE", id) + '\n');
    const QString retour = m_dossier.filePath(QStringLiteral("retour/ElevesSansAdresses.xml"));
    QVERIFY(QDir(m_dossier.path()).mkpath(QStringLiteral("retour")));
    QVERIFY(EcritFichier(retour, plusTard));
    {
        Annee c(registre, QDate(2026, 12, 1));
        QVERIFY(c.charge(retour));
        int retours = 0;
        for (const Compte &compte : c.comptes()) {
            if (Cle(compte) != revenu) {
                QVERIFY(compte.etat != EtatCompte::DeRetour);
                continue;
            }
            ++retours;
            QCOMPARE(compte.etat, EtatCompte::DeRetour);
            QCOMPARE(compte.identifiant, identifiants.value(revenu));
            QVERIFY(!compte.motDePasse.isEmpty());
        }
        QCOMPARE(retours, 1);
    }
}

void TestComptesDeuxAnnees::registreAbimeJamaisReecrit()
{
    const QString registre = m_dossier.filePath(QStringLiteral("Abime.csv"));
    const QByteArray entete = "\xEF\xBB\xBFProfil;ELEVE_ID;INE;ELENOET;Identifiant STS;Identifiant;Nom;Prénom;"
                              "Date de naissance;Classe ou discipline;Donné le;Vu le;État\r\n";
    const QByteArray abime = entete
        + "Élève;1;;;;lea.martin;MARTIN;Léa;05/09/2012;6A;01/09/2026;01/09/2026;actif\r\n"
          "Élève;2;;;;paul.petit;PETIT;Paul;05/09/2012;6A;01/09/2026;32/09/2026;actif\r\n";
    QVERIFY(EcritFichier(registre, abime));

    // Read before anything is computed: refused with its reason, nothing to validate.
    Annee a(registre, QDate(2026, 9, 1));
    a.programme.ImporterEleves(Eleves(kEcole));
    QVERIFY(!a.programme.CalculerComptes());
    const QStringList erreurs = a.interactions.textes(InteractionsScriptees::Genre::Erreur);
    QCOMPARE(erreurs.size(), 1);
    QVERIFY2(
        erreurs[0].startsWith(QStringLiteral("Le registre des comptes \"%1\" ne peut pas être lu (").arg(registre)),
        qPrintable(erreurs[0]));
    QVERIFY2(erreurs[0].contains(QStringLiteral("ligne 3")), qPrintable(erreurs[0]));
    QVERIFY(!a.programme.comptes());
    QVERIFY(!a.programme.ValiderComptes(false));
    QCOMPARE(LitFichier(registre), abime);

    // Damaged between the preview and the validation (another program, another user): the
    // validation reads it again, refuses it, and leaves it as it is.
    const QByteArray bon = entete + "Élève;1;;;;lea.martin;MARTIN;Léa;05/09/2012;6A;01/09/2026;01/09/2026;actif\r\n";
    QVERIFY(EcritFichier(registre, bon));
    QVERIFY(a.programme.CalculerComptes());
    QVERIFY(a.programme.comptes());
    QVERIFY(EcritFichier(registre, abime));
    a.interactions.messages.clear();
    QVERIFY(!a.programme.ValiderComptes(false));
    const QStringList refus = a.interactions.textes(InteractionsScriptees::Genre::Erreur);
    QCOMPARE(refus.size(), 1);
    QVERIFY2(refus[0].startsWith(QStringLiteral("Le registre des comptes \"%1\" ne peut pas être lu (").arg(registre)),
             qPrintable(refus[0]));
    QCOMPARE(LitFichier(registre), abime);
    // Nor a second time.
    QVERIFY(!a.programme.ValiderComptes(false));
    QCOMPARE(LitFichier(registre), abime);
}

QTEST_GUILESS_MAIN(TestComptesDeuxAnnees)
#include "tst_comptes_deux_annees.moc"
