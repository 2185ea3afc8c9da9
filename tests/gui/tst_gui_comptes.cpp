// The "Comptes" page on the demo school: the accounts computed when the page is shown, the filter
// by state, a new password for a selection, and the registry written only once validated.
#include "app/programme.h"
#include "comptes/modele_comptes.h"
#include "comptes/registre.h"
#include "comptes/cibles.h"
#include "comptes/fichiers_comptes.h"
#include "gui/fiche_principale.h"
#include "gui/fiche_regles_comptes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "outils_test.h"

using namespace tirolan;
using namespace tirolan::test;
using Genre = InteractionsScriptees::Genre;

namespace {

// The two sample inputs every window loads, read from TIROLAN_SAMPLES: a students archive first,
// then a staff XML file.
const QString ArchiveDemo = QStringLiteral(TIROLAN_SAMPLES "/ExportXML_ElevesSansAdresses.zip");
const QString StsDemo = QStringLiteral(TIROLAN_SAMPLES "/sts_emp_0646881G_2026.xml");

} // namespace

class TstGuiComptes : public QObject {
    Q_OBJECT

    QTemporaryDir m_reglages;
    // Recreated by init() before each test, so each test's registry, rules and exports go to a
    // folder of their own.
    std::unique_ptr<QTemporaryDir> m_dossier;

    // Builds the main window on the per-test folder and fixes the program's day, so file names
    // that carry the day are predictable. It then loads both samples through the scripted
    // interactions: fichiersAOuvrir is set to the file wanted before each action is triggered.
    std::unique_ptr<TFichePrincipale> fenetreChargee(InteractionsScriptees &s)
    {
        auto f = std::make_unique<TFichePrincipale>(&s, m_dossier->path());
        f->programme().changeDateDuJour(QDate(2026, 9, 1));
        f->show();
        s.fichiersAOuvrir = {ArchiveDemo};
        Enfant<QAction>(*f, "ChargerlefichierdesElvessansadresse1")->trigger();
        s.fichiersAOuvrir = {StsDemo};
        Enfant<QAction>(*f, "Ouvrir1")->trigger();
        return f;
    }

    // Switching the tab to the accounts page is what makes the program compute the accounts, as
    // comptesAuPremierAffichage checks.
    static void montreComptes(TFichePrincipale &f)
    {
        auto *onglets = f.findChild<QTabWidget *>();
        onglets->setCurrentWidget(Enfant<QWidget>(f, "OngletComptes"));
    }

    // Counts the rows of the view's model, which follows the state filter, as the filter checks
    // below show.
    static int lignes(TFichePrincipale &f) { return Enfant<QTableView>(f, "LVComptes")->model()->rowCount(); }

private slots:
    // Points user-scope settings at a temporary folder for the whole run, so no test reads or
    // changes the real user's settings.
    void initTestCase()
    {
        QVERIFY(m_reglages.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_reglages.path());
    }

    // Each test starts from a new folder holding only the shipped code table, so a registry or
    // export written by one test cannot reach the next.
    void init()
    {
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        QVERIFY(QFile::copy(QStringLiteral(TIROLAN_SOURCE_DIR "/data/DisciplinesOuFonctions.csv"),
                            m_dossier->filePath(QStringLiteral("DisciplinesOuFonctions.csv"))));
    }

    // Shown after a load, the page holds one new account per person, and nothing is written.
    void comptesAuPremierAffichage()
    {
        InteractionsScriptees s;
        auto f = fenetreChargee(s);
        // Loading alone computes nothing: comptes() stays null until the page is shown.
        QVERIFY(!f->programme().comptes());
        montreComptes(*f);
        QVERIFY(f->programme().comptes());
        const std::vector<Compte> &comptes = f->programme().comptes()->comptes;
        // Counts the people of all four kinds in the loaded tree; there must be exactly one
        // account and one view row for each.
        const int personnes = int(Personnes(f->programme().arbre().racine(),
                                            {GenrePersonne::Eleve, GenrePersonne::Professeur,
                                             GenrePersonne::Administratif, GenrePersonne::Inconnu})
                                      .size());
        // Guards against an empty or partial load, which would let the equalities below pass
        // trivially.
        QVERIFY(personnes > 300);
        QCOMPARE(int(comptes.size()), personnes);
        QCOMPARE(lignes(*f), personnes);
        for (const Compte &c : comptes) {
            QCOMPARE(c.etat, EtatCompte::Nouveau);
            QVERIFY2(!c.identifiant.isEmpty() && !c.motDePasse.isEmpty(), qPrintable(c.nom));
        }
        QVERIFY2(Enfant<QLabel>(*f, "ResumeComptes")->text() == QStringLiteral("Nouveau : %1").arg(personnes),
                 qPrintable(Enfant<QLabel>(*f, "ResumeComptes")->text()));
        // Showing the page computes the accounts but writes no registry; that happens only on
        // validation.
        QVERIFY(!QFile::exists(f->programme().FichierRegistre()));
        QVERIFY(!Enfant<QPushButton>(*f, "ReinitialiserMotDePasse")->isEnabled()); // nothing selected

        // The filter by state: nobody is unchanged on a first run.
        auto *filtre = Enfant<QComboBox>(*f, "FiltreEtatComptes");
        // findData looks up the entry by the state's int value; index 0 is the entry that shows
        // every state.
        filtre->setCurrentIndex(filtre->findData(int(EtatCompte::Inchange)));
        QCOMPARE(lignes(*f), 0);
        filtre->setCurrentIndex(filtre->findData(int(EtatCompte::Nouveau)));
        QCOMPARE(lignes(*f), personnes);
        filtre->setCurrentIndex(0);
        QCOMPARE(lignes(*f), personnes);
    }

    // A new password for the rows chosen, the others as they were.
    void reinitialisationDUneSelection()
    {
        InteractionsScriptees s;
        auto f = fenetreChargee(s);
        montreComptes(*f);
        QStringList avant;
        for (const Compte &c : f->programme().comptes()->comptes)
            avant.append(c.motDePasse);
        auto *liste = Enfant<QTableView>(*f, "LVComptes");
        liste->selectRow(3);
        // Row 3 of the view is taken to be account 3 of the vector. This holds only while the view
        // keeps the accounts' order.
        const int choisie = 3; // the list keeps the accounts' own order until a column is sorted
        auto *bouton = Enfant<QPushButton>(*f, "ReinitialiserMotDePasse");
        QVERIFY(bouton->isEnabled());
        bouton->click();
        const std::vector<Compte> &apres = f->programme().comptes()->comptes;
        // Only the chosen account gets a new password; every other one must equal its value from
        // before the click.
        for (int i = 0; i < int(apres.size()); ++i) {
            if (i == choisie)
                QVERIFY(apres[size_t(i)].motDePasse != avant[i]);
            else
                QCOMPARE(apres[size_t(i)].motDePasse, avant[i]);
        }
    }

    // "Valider les comptes" asks first; "Non" writes nothing; "Oui" writes the registry, without a
    // password, and the next computation finds everyone unchanged with the same login.
    void validation()
    {
        InteractionsScriptees s;
        auto f = fenetreChargee(s);
        montreComptes(*f);
        // Copied rather than referenced, because the recomputation below replaces the program's
        // accounts.
        const std::vector<Compte> premiers = f->programme().comptes()->comptes;
        const QString registre = f->programme().FichierRegistre();

        s.messages.clear();
        // The scripted answer to the confirmation is No, so the click must leave no registry
        // behind.
        s.reponsesQuestions = {false};
        Enfant<QPushButton>(*f, "ValiderComptes")->click();
        // Nothing has been validated before, so every account counts as new, and the other two
        // groups are zero.
        QCOMPARE(s.textes(Genre::Question),
                 QStringList{QStringLiteral("%1 nouveaux comptes, 0 à désactiver, 0 de retour — enregistrer ?")
                                 .arg(premiers.size())});
        QVERIFY(!QFile::exists(registre));

        // This time the answer is Yes: the registry appears, and its text must contain none of the
        // generated passwords.
        s.reponsesQuestions = {true};
        Enfant<QPushButton>(*f, "ValiderComptes")->click();
        QVERIFY(QFile::exists(registre));
        QFile fichier(registre);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QString texte = QString::fromUtf8(fichier.readAll());
        for (const Compte &c : premiers)
            QVERIFY2(!texte.contains(c.motDePasse), "a password in the registry");

        // Recomputes against the registry just written. Every account is found unchanged, keeps
        // its login and carries an empty password.
        Enfant<QPushButton>(*f, "CalculerComptes")->click();
        const std::vector<Compte> &seconds = f->programme().comptes()->comptes;
        QCOMPARE(seconds.size(), premiers.size());
        for (size_t i = 0; i < seconds.size(); ++i) {
            QCOMPARE(seconds[i].etat, EtatCompte::Inchange);
            QCOMPARE(seconds[i].identifiant, premiers[i].identifiant);
            QVERIFY(seconds[i].motDePasse.isEmpty());
        }
    }

    // "Exporter pour…": the systems ticked, one folder; one file per system named after it and
    // the day, the choice kept in the rules for the next time.
    void exporterPour()
    {
        InteractionsScriptees s;
        auto f = fenetreChargee(s);
        montreComptes(*f);
        const QString dossier = m_dossier->filePath(QStringLiteral("exports"));
        QVERIFY(QDir().mkpath(dossier));
        bool vu = false;
        // The export dialog is modal and the click below does not return until it closes. This
        // zero-delay timer runs inside that dialog's loop to drive it, and vu proves it ran.
        QTimer::singleShot(0, this, [&] {
            auto *fiche = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(fiche && fiche->objectName() == QStringLiteral("FicheExportComptes"));
            vu = true;
            auto *ok = Enfant<QPushButton>(*fiche, "OkExportComptes");
            // Unticks every system first, so OK depends only on what is ticked next; with none
            // ticked it must be disabled.
            for (int i = 0; i < NombreCibles; ++i)
                Enfant<QCheckBox>(*fiche, qPrintable(QStringLiteral("Cible_") + NomCible(Cible(i))))->setChecked(false);
            QVERIFY(!ok->isEnabled()); // no system
            Enfant<QCheckBox>(*fiche, "Cible_moodle")->setChecked(true);
            Enfant<QCheckBox>(*fiche, "Cible_liste")->setChecked(true);
            // A folder that does not exist also keeps OK disabled; only the existing folder
            // enables it.
            Enfant<QLineEdit>(*fiche, "DossierExportComptes")->setText(dossier + QStringLiteral("/absent"));
            QVERIFY(!ok->isEnabled()); // no such folder
            Enfant<QLineEdit>(*fiche, "DossierExportComptes")->setText(dossier);
            QVERIFY(ok->isEnabled());
            ok->click();
        });
        s.messages.clear();
        Enfant<QPushButton>(*f, "ExporterComptes")->click();
        QVERIFY(vu);
        // One file for each of the two systems ticked, named after the system and the program's
        // fixed day, compared in name order.
        QCOMPARE(QDir(dossier).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("comptes-liste-2026-09-01.csv"), QStringLiteral("comptes-moodle-2026-09-01.csv")}));
        const QStringList infos = s.textes(Genre::Information);
        QCOMPARE(infos.size(), 1);
        QVERIFY2(infos[0].endsWith(QStringLiteral("supprimez-les dès qu'ils sont importés.")), qPrintable(infos[0]));
        // The ticked systems and the folder are kept in the program's rules, and the ticked
        // systems again in the rules file read back.
        QCOMPARE(f->programme().reglesComptes().cibles, (QStringList{QStringLiteral("moodle"), QStringLiteral("liste")}));
        QCOMPARE(f->programme().reglesComptes().dossierExport, dossier);
        // Kept in the rules' file.
        QCOMPARE(LitReglesComptes(f->programme().FichierReglesComptes()).cibles,
                 (QStringList{QStringLiteral("moodle"), QStringLiteral("liste")}));
    }

    // The rules dialog shows the systems' settings and gives them back; what it does not show
    // (the systems ticked, the export folder) is kept as it was.
    void reglagesDesSystemes()
    {
        // Rules built by hand so the dialog can be checked alone, with no main window.
        ReglesComptes r;
        r.domaine = QStringLiteral("college.fr");
        r.baseDn = QStringLiteral("dc=college,dc=fr");
        r.cibles = {QStringLiteral("ldif")};
        r.dossierExport = QStringLiteral("/tmp/comptes");
        TFicheReglesComptes fiche;
        fiche.montre(r);
        QCOMPARE(Enfant<QLineEdit>(fiche, "DomaineComptes")->text(), r.domaine);
        QCOMPARE(Enfant<QLineEdit>(fiche, "BaseDnComptes")->text(), r.baseDn);
        QCOMPARE(Enfant<QLineEdit>(fiche, "RacineGoogle")->text(), QStringLiteral("/"));
        Enfant<QLineEdit>(fiche, "DomaineComptes")->setText(QStringLiteral(" lycee.fr "));
        // Besides the empty base DN, the domain is given with surrounding blanks, which regles()
        // must trim.
        Enfant<QLineEdit>(fiche, "BaseDnComptes")->setText(QString()); // empty: the one before is kept
        Enfant<QLineEdit>(fiche, "RacineGoogle")->setText(QStringLiteral("/Lycée"));
        Enfant<QCheckBox>(fiche, "ListeWindows1252")->setChecked(true);
        const ReglesComptes lu = fiche.regles();
        QCOMPARE(lu.domaine, QStringLiteral("lycee.fr"));
        QCOMPARE(lu.baseDn, r.baseDn);
        QCOMPARE(lu.racineGoogle, QStringLiteral("/Lycée"));
        QVERIFY(lu.listeWindows1252);
        // Fields the dialog has no control for pass through from montre() to regles() unchanged.
        QCOMPARE(lu.cibles, r.cibles);
        QCOMPARE(lu.dossierExport, r.dossierExport);
        // And through the file.
        const QString fichier = m_dossier->filePath(QStringLiteral("ReglesComptes.xml"));
        // Round trip through the rules file: each field the dialog set, and the two it kept, read
        // back equal.
        QVERIFY(EcritReglesComptes(fichier, lu));
        const ReglesComptes relu = LitReglesComptes(fichier);
        QCOMPARE(relu.domaine, lu.domaine);
        QCOMPARE(relu.racineGoogle, lu.racineGoogle);
        QCOMPARE(relu.listeWindows1252, true);
        QCOMPARE(relu.cibles, lu.cibles);
        QCOMPARE(relu.dossierExport, lu.dossierExport);
    }
};

QTEST_MAIN(TstGuiComptes)
#include "tst_gui_comptes.moc"
