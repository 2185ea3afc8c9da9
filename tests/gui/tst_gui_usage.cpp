// The desktop program as an administrator uses it: options that say when they apply and the
// reload, the dialogs' titles, the status bar of a narrow window, the export of one class from
// the menu bar, the changes page, files given at start-up, the desktop entry, the help window, a
// program installed from its package, and the window on a dark desktop.
#include "app/position_fenetre.h"
#include "gui/application.h"
#include "gui/barre_etat.h"
#include "gui/fiche_aide.h"
#include "gui/fiche_principale.h"
#include "gui/gui_memo_commentaires.h"
#include "gui/gui_modele_arbre.h"
#include "gui/page_utilisateurs.h"
#include "model/modele_arbre.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>

#include "outils_test.h"

using namespace tirolan;
using namespace tirolan::test;
using Genre = InteractionsScriptees::Genre;

namespace {

const QString ArchiveDemo = QStringLiteral(TIROLAN_SAMPLES "/ExportXML_ElevesSansAdresses.zip");
const QString StsDemo = QStringLiteral(TIROLAN_SAMPLES "/sts_emp_0646881G_2026.xml");

// The first teacher of the first discipline.
const TUtilisateur *PremierProfesseur(TFichePrincipale &f)
{
    const Noeud *professeurs = ChercheNoeud(f.programme().arbre().racine(), Branches::Professeurs);
    if (!professeurs || professeurs->nombreEnfants() == 0 || professeurs->enfant(0)->nombreEnfants() == 0)
        return nullptr;
    return professeurs->enfant(0)->enfant(0)->utilisateur();
}

int Personnes(const Noeud *n)
{
    int r = n->utilisateur() ? 1 : 0;
    for (int i = 0; i < n->nombreEnfants(); ++i)
        r += Personnes(n->enfant(i));
    return r;
}

// The lines of the comments log.
QStringList LignesJournal(TFichePrincipale &f)
{
    QStringList lignes;
    for (QTextBlock b = Enfant<MemoNumerote>(f, "MCommentaires")->document()->begin(); b.isValid(); b = b.next())
        lignes.append(b.text());
    return lignes;
}

// The headings of the loads in the log, in order: "eleves" or "sts".
QStringList ChargementsDuJournal(TFichePrincipale &f)
{
    QStringList r;
    for (const QString &l : LignesJournal(f)) {
        if (l.startsWith(QStringLiteral("Fichier de la base élèves : ")))
            r.append(QStringLiteral("eleves"));
        else if (l.startsWith(QStringLiteral("Fichier de la base professeurs : ")))
            r.append(QStringLiteral("sts"));
    }
    return r;
}

// A palette a dark desktop gives.
QPalette PaletteSombre()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6));
    p.setColor(QPalette::PlaceholderText, QColor(0x9A, 0x9A, 0x9A));
    p.setColor(QPalette::ToolTipBase, QColor(0x3A, 0x3A, 0x20));
    p.setColor(QPalette::ToolTipText, QColor(0xF0, 0xF0, 0xD0));
    return p;
}

} // namespace

class TstGuiUsage : public QObject {
    Q_OBJECT

    QTemporaryDir m_reglages;
    std::unique_ptr<QTemporaryDir> m_dossier;
    QString fichier(const QString &nom) const { return m_dossier->filePath(nom); }

    // The program in a folder with the shipped code table, the day of the demo school.
    std::unique_ptr<TFichePrincipale> fenetre(InteractionsScriptees &s)
    {
        auto f = std::make_unique<TFichePrincipale>(&s, m_dossier->path());
        f->programme().changeDateDuJour(QDate(2026, 9, 1));
        f->show();
        return f;
    }

    static void chargeDemo(TFichePrincipale &f, InteractionsScriptees &s)
    {
        s.fichiersAOuvrir = {ArchiveDemo};
        Enfant<QAction>(f, "ChargerlefichierdesElvessansadresse1")->trigger();
        s.fichiersAOuvrir = {StsDemo};
        Enfant<QAction>(f, "Ouvrir1")->trigger();
        QVERIFY(s.fichiersAOuvrir.isEmpty());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_reglages.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_reglages.path());
    }

    void init()
    {
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        QVERIFY(QFile::copy(QStringLiteral(TIROLAN_SOURCE_DIR "/data/DisciplinesOuFonctions.csv"),
                            fichier(QStringLiteral("DisciplinesOuFonctions.csv"))));
        QSettings r = ReglagesUtilisateur();
        r.clear();
        r.sync();
    }

    void optionsAuProchainChargement()
    {
        InteractionsScriptees s;
        auto f = fenetre(s);
        auto *avis = Enfant<QFrame>(*f, "AvisOptions1");
        auto *recharger = Enfant<QPushButton>(*f, "Recharger1");
        auto *dates = Enfant<QAction>(*f, "MITraiterlesdatesdenaissance");
        auto *entete = Enfant<QAction>(*f, "MIAjouteruneligneentteaufichierCSV");
        auto *cumul = Enfant<QAction>(*f, "MICumulerplusieursbases");
        QVERIFY(!dates->isChecked());

        // Nothing loaded: the next load will read with the option, nothing to say.
        dates->trigger();
        QVERIFY(!avis->isVisible());
        dates->trigger();
        chargeDemo(*f, s);
        QVERIFY(!avis->isVisible());
        const QString dateAvant = PremierProfesseur(*f)->DateNaissance;
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(dateAvant).hasMatch(),
                 qPrintable(dateAvant));

        // An option read while loading: nothing shown changes, and the line above the tree says so
        // (no box).
        const qsizetype messages = s.messages.size();
        dates->trigger();
        QVERIFY(avis->isVisible());
        QCOMPARE(Enfant<QLabel>(*f, "TexteAvisOptions1")->text(),
                 QStringLiteral("Les options modifiées s'appliqueront au prochain chargement."));
        QVERIFY(recharger->isVisible());
        QCOMPARE(recharger->text(), QStringLiteral("&Recharger"));
        QCOMPARE(PremierProfesseur(*f)->DateNaissance, dateAvant);
        // It stands above the tree, on the users page, not in a box.
        QVERIFY(Enfant<QWidget>(*f, "OngletUtilisateurs")->isAncestorOf(avis));
        QVERIFY(avis->geometry().bottom() < Enfant<QTreeView>(*f, "Arbre1")->mapTo(avis->parentWidget(), QPoint()).y());
        QCOMPARE(s.messages.size(), messages);

        // The CSV header acts at each export: it changes nothing loaded, and says nothing.
        dates->trigger();
        QVERIFY(!avis->isVisible()); // put back as it was read
        entete->trigger();
        QVERIFY(!avis->isVisible());
        entete->trigger();
        dates->trigger();
        QVERIFY(avis->isVisible());

        // "Recharger": the same two files, students first, without a dialog, read with the
        // option; the line goes away.
        const int personnes = Personnes(f->programme().arbre().racine());
        s.dernierTitre.clear();
        QTest::mouseClick(recharger, Qt::LeftButton);
        QVERIFY(s.dernierTitre.isEmpty());
        QVERIFY(!avis->isVisible());
        const QString dateApres = PremierProfesseur(*f)->DateNaissance;
        QCOMPARE(dateApres, QDate::fromString(dateAvant, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(Personnes(f->programme().arbre().racine()), personnes);
        QTRY_COMPARE(ChargementsDuJournal(*f).mid(2), (QStringList{QStringLiteral("eleves"), QStringLiteral("sts")}));
        QCOMPARE(f->programme().dernierFichierEleves().chemin, ArchiveDemo);
        QCOMPARE(f->programme().dernierFichierSts().chemin, StsDemo);

        // While bases are cumulated, the same files loaded again would be added to themselves:
        // the line is said without its button.
        cumul->trigger();
        QVERIFY(!avis->isVisible());
        dates->trigger();
        QVERIFY(avis->isVisible());
        QVERIFY(!recharger->isVisible());
    }

    void titresDesDialogues()
    {
        // Each open dialog has its own title; the STS Web one starts, the first time, in the
        // folder of the students file.
        QTemporaryDir telechargements;
        const QString archive = telechargements.filePath(QStringLiteral("ExportXML_ElevesSansAdresses.zip"));
        QVERIFY(QFile::copy(ArchiveDemo, archive));
        QVERIFY(QFile::copy(QStringLiteral(TIROLAN_SAMPLES "/ExportXML_Structures.zip"),
                            telechargements.filePath(QStringLiteral("ExportXML_Structures.zip"))));
        InteractionsScriptees s;
        auto f = fenetre(s);
        Enfant<QAction>(*f, "ChargerlefichierdesElvessansadresse1")->trigger();
        QCOMPARE(s.dernierTitre, QStringLiteral("Fichier ARENA des élèves"));
        Enfant<QAction>(*f, "Ouvrir1")->trigger();
        QCOMPARE(s.dernierTitre, QStringLiteral("Fichier STS Web"));
        QCOMPARE(s.dernierDossierInitial, QString()); // no students file yet
        s.fichiersAOuvrir = {archive};
        Enfant<QAction>(*f, "ChargerlefichierdesElvessansadresse1")->trigger();
        Enfant<QAction>(*f, "Ouvrir1")->trigger();
        QCOMPARE(s.dernierTitre, QStringLiteral("Fichier STS Web"));
        QCOMPARE(QDir(s.dernierDossierInitial).canonicalPath(), QDir(telechargements.path()).canonicalPath());
        Enfant<QAction>(*f, "Comparer1")->trigger();
        QCOMPARE(s.dernierTitre, QStringLiteral("Export précédent à comparer"));
    }

    void barreDEtat()
    {
        // The files by their name and the end of their load; the whole path in the tooltip; in a
        // narrow window the names are cut at their end and the counts stay whole.
        InteractionsScriptees s;
        auto f = fenetre(s);
        chargeDemo(*f, s);
        auto *eleves = Enfant<EtiquetteAbregee>(*f, "EtatEleves1");
        auto *sts = Enfant<EtiquetteAbregee>(*f, "EtatSts1");
        auto *comptes = Enfant<QLabel>(*f, "EtatComptes1");
        for (const auto &[etiquette, chemin] : {std::pair{eleves, ArchiveDemo}, std::pair{sts, StsDemo}}) {
            QVERIFY(!etiquette->text().contains(QFileInfo(chemin).absolutePath()));
            QVERIFY(etiquette->text().contains(QFileInfo(chemin).fileName()));
            QCOMPARE(etiquette->toolTip(), QDir::toNativeSeparators(chemin));
        }
        f->resize(1800, 500);
        QTRY_COMPARE(eleves->texteAffiche(), eleves->text());
        f->resize(640, 500);
        QTRY_VERIFY(eleves->texteAffiche() != eleves->text());
        QVERIFY(eleves->texteAffiche().endsWith(QChar(0x2026)));
        QVERIFY(eleves->text().startsWith(eleves->texteAffiche().chopped(1)));
        QVERIFY(sts->texteAffiche().endsWith(QChar(0x2026)));
        // The counts are whole, in sight.
        QVERIFY(comptes->isVisible());
        QVERIFY(comptes->width() >= comptes->sizeHint().width());
        QVERIFY(f->statusBar()->rect().contains(comptes->geometry()));
    }

    void exportDUneClasse()
    {
        InteractionsScriptees s;
        auto f = fenetre(s);
        chargeDemo(*f, s);
        s.messages.clear();
        auto *vue = Enfant<QTreeView>(*f, "Arbre1");
        auto *modele = Enfant<ModeleArbre>(*f, "ModeleArbre1");
        auto *menu = Enfant<QAction>(*f, "ExportCSVClavier");
        const Noeud *racine = f->programme().arbre().racine();
        const Noeud *branche = ChercheNoeud(racine, Branches::Eleves);
        const Noeud *classe = ChercheNoeud(branche, QStringLiteral("1G1"));
        QVERIFY(classe);
        // The menu bar's item is beside the loads, and follows the node selected.
        QVERIFY(Enfant<QMenu>(*f, "Gnral1")->actions().contains(menu));
        QCOMPARE(menu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        const struct {
            const Noeud *noeud;
            bool actif;
            QString texte;
        } cas[] = {{racine, false, QStringLiteral("&Exporter la branche sélectionnée…")},
                   {branche, true, QStringLiteral("&Exporter la branche sélectionnée…")},
                   {classe, true, QStringLiteral("&Exporter la classe sélectionnée…")},
                   {classe->enfant(0), false, QStringLiteral("&Exporter la branche sélectionnée…")}};
        for (const auto &c : cas) {
            vue->setCurrentIndex(modele->indexDe(c.noeud));
            QCOMPARE(menu->isEnabled(), c.actif);
            QCOMPARE(menu->text(), c.texte);
        }

        // On a class, the pop-up menu offers that class alone, in the students' layout: the lines
        // of the branch's export that are this class's.
        vue->setCurrentIndex(modele->indexDe(classe));
        f->PopupMenu1Popup();
        QVERIFY(Enfant<QAction>(*f, "ExportClasse1")->isVisible());
        QVERIFY(!Enfant<QAction>(*f, "ExportCSV1")->isVisible());
        QCOMPARE(Enfant<QAction>(*f, "ExportClasse1")->text(), QStringLiteral("Exporter la &classe au format CSV"));
        const QString csv = fichier(QStringLiteral("1G1.csv"));
        s.fichiersAEnregistrer = {csv};
        Enfant<QAction>(*f, "ExportClasse1")->trigger();
        QCOMPARE(s.dernierNomPropose, QStringLiteral("1G1"));
        const QList<QStringList> branche1 =
            LitCsv(LitFichier(QStringLiteral(TIROLAN_TEST_DATA "/ecole_demo/eleves.csv")));
        QList<QStringList> attendu{branche1[0]};
        for (const QStringList &ligne : branche1)
            if (ligne.value(1) == QLatin1String("1G1"))
                attendu.append(ligne);
        QCOMPARE(attendu.size(), 27);
        QCOMPARE(LitCsv(LitFichier(csv)), attendu);
        QCOMPARE(s.fichiersExportes, QStringList{csv});
        QCOMPARE(s.textes(Genre::Information),
                 QStringList{QStringLiteral("Exportation CSV terminée !\n26 utilisateurs")});

        // Ctrl+E gives the same file.
        QVERIFY(QFile::remove(csv));
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        vue->setFocus();
        s.fichiersAEnregistrer = {csv};
        QTest::keyClick(vue, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(LitCsv(LitFichier(csv)), attendu);
    }

    void pageDesChangements()
    {
        const QString avant = QStringLiteral(TIROLAN_SAMPLES "/ExportXML_ElevesSansAdresses.zip");
        const QString apres = QStringLiteral(TIROLAN_SAMPLES "/plus_tard/ExportXML_ElevesSansAdresses.zip");
        QVERIFY(QFile::exists(apres));
        InteractionsScriptees s;
        auto f = fenetre(s);
        f->programme().changeDateDuJour(QDate(2026, 12, 1));
        f->programme().ImporterEleves(apres);
        s.fichiersAOuvrir = {avant};
        Enfant<QAction>(*f, "Comparer1")->trigger();
        auto *liste = Enfant<QTreeView>(*f, "LVChangements");
        const QAbstractItemModel *m = liste->model();
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Classe ou discipline"));
        // Each person with the class: the arrivals' from the export loaded, the departures' from
        // the earlier one.
        const QList<QStringList> fichierChangements =
            LitCsv(LitFichier(QStringLiteral(TIROLAN_TEST_DATA "/ecole_demo/changements.csv")));
        QCOMPARE(m->rowCount(), fichierChangements.size() - 1);
        QStringList genres;
        for (int row = 0; row < m->rowCount(); ++row) {
            const QString genre = m->index(row, 0).data().toString();
            const QString classe = m->index(row, 2).data().toString();
            genres.append(genre);
            QVERIFY2(!classe.isEmpty(), qPrintable(m->index(row, 1).data().toString()));
            // The same class as the changes file gives the person (its "Groupe secondaire").
            QCOMPARE(classe, fichierChangements[row + 1].value(2));
        }
        QVERIFY(genres.contains(QStringLiteral("Arrivée")));
        QVERIFY(genres.contains(QStringLiteral("Départ")));
        // The export's completion box is the branch export's: it names the file.
        const QString csv = fichier(QStringLiteral("changements.csv"));
        s.fichiersAEnregistrer = {csv};
        Enfant<QPushButton>(*f, "ExporterChangements")->click();
        QCOMPARE(s.fichiersExportes, QStringList{csv});
    }

    void fichiersDesArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("fichiers");
        const QString ici = QDir::currentPath();
        QTest::addRow("none") << QStringList{QStringLiteral("tirolan")} << QStringList();
        QTest::addRow("absolute") << QStringList{QStringLiteral("tirolan"), StsDemo} << QStringList{StsDemo};
        QTest::addRow("relative to the current folder")
            << QStringList{QStringLiteral("tirolan"), QStringLiteral("a/sts.xml")}
            << QStringList{ici + QStringLiteral("/a/sts.xml")};
        QTest::addRow("a local file URL, as a desktop may give")
            << QStringList{QStringLiteral("tirolan"), QUrl::fromLocalFile(QStringLiteral("/tmp/é l.zip")).toString()}
            << QStringList{QStringLiteral("/tmp/é l.zip")};
        QTest::addRow("several, empty ones left out")
            << QStringList{QStringLiteral("tirolan"), StsDemo, QString(), ArchiveDemo}
            << QStringList{StsDemo, ArchiveDemo};
        QTest::addRow("options are no files")
            << QStringList{QStringLiteral("tirolan"), QStringLiteral("--inconnue"), StsDemo} << QStringList{StsDemo};
        QTest::addRow("after --, a name that starts with -")
            << QStringList{QStringLiteral("tirolan"), QStringLiteral("--"), QStringLiteral("-eleves.zip")}
            << QStringList{ici + QStringLiteral("/-eleves.zip")};
    }

    void fichiersDesArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, fichiers);
        QCOMPARE(FichiersDesArguments(arguments), fichiers);
    }

    void aideDuProgramme_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("aide");
        QTest::addRow("--help") << QStringList{QStringLiteral("tirolan"), QStringLiteral("--help")} << true;
        QTest::addRow("-h after a file") << QStringList{QStringLiteral("tirolan"), StsDemo, QStringLiteral("-h")}
                                         << true;
        QTest::addRow("files only") << QStringList{QStringLiteral("tirolan"), StsDemo} << false;
        QTest::addRow("a file named --help")
            << QStringList{QStringLiteral("tirolan"), QStringLiteral("--"), QStringLiteral("--help")} << false;
    }

    void aideDuProgramme()
    {
        // tirolan --help prints the usage instead of opening the window.
        QFETCH(QStringList, arguments);
        QFETCH(bool, aide);
        QCOMPARE(AideDemandee(arguments), aide);
        QVERIFY(TexteAideProgramme().startsWith(QStringLiteral("Usage : tirolan [FICHIER…]\n")));
        QVERIFY(TexteAideProgramme().contains(QStringLiteral("tirolan-cli --help")));
    }

    void fichiersAuDemarrage()
    {
        // tirolan FICHIER…: the files are loaded as a drop is, once the window runs: the students
        // first whatever the order given, without a dialog; a file that cannot be loaded so is
        // refused with the files accepted.
        InteractionsScriptees s;
        auto f = fenetre(s);
        s.messages.clear();
        const QString texte = fichier(QStringLiteral("notes.txt"));
        QVERIFY(EcritFichier(texte, "rien\r\n"));
        f->ChargeAuDemarrage({StsDemo, texte, ArchiveDemo});
        QCOMPARE(f->programme().arbre().racine()->nombreEnfants(), 0); // not before the loop runs
        QTRY_COMPARE(f->programme().dernierFichierSts().chemin, StsDemo);
        QCOMPARE(f->programme().dernierFichierEleves().chemin, ArchiveDemo);
        // (the log takes its last lines once the window is idle)
        QTRY_COMPARE(ChargementsDuJournal(*f), (QStringList{QStringLiteral("eleves"), QStringLiteral("sts")}));
        QVERIFY(s.dernierTitre.isEmpty());
        QCOMPARE(s.textes(Genre::Erreur).size(), 1);
        QVERIFY(s.textes(Genre::Erreur)[0].contains(texte));
        QVERIFY(ChercheNoeud(f->programme().arbre().racine(), Branches::Eleves));
        QVERIFY(ChercheNoeud(f->programme().arbre().racine(), Branches::Professeurs));
    }

    void entreeDuBureau()
    {
        // The program names its desktop entry, so that a dock shows its icon and keeps its windows
        // with it; the entry passes the files to open, and stands in one menu category. The look
        // is the desktop's: neither its style nor its palette is replaced.
        QApplication::setPalette(PaletteSombre());
        const QString style = QApplication::style()->name();
        const QString organisation = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        const auto rend = qScopeGuard([&] {
            QApplication::setPalette(QPalette());
            QCoreApplication::setOrganizationName(organisation);
            QCoreApplication::setApplicationName(application);
            QGuiApplication::setDesktopFileName(QString());
        });
        QString classeX11;
        {
            const std::unique_ptr<QTranslator> traduction = PrepareApplication(*qApp);
            QCOMPARE(QGuiApplication::desktopFileName(), NomEntreeBureau());
            // The class X11 windows get (WM_CLASS): the application's name.
            classeX11 = QCoreApplication::applicationName();
            QCOMPARE(QApplication::palette().color(QPalette::Window), PaletteSombre().color(QPalette::Window));
            QCOMPARE(QApplication::style()->name(), style);
        }
        QFile entree(QStringLiteral(TIROLAN_SOURCE_DIR "/packaging/") + NomEntreeBureau() + QStringLiteral(".desktop"));
        QVERIFY(entree.open(QIODevice::ReadOnly));
        QStringList exec, categories, classes;
        for (const QString &ligne : QString::fromUtf8(entree.readAll()).split(QLatin1Char('\n'))) {
            if (ligne.startsWith(QLatin1String("Exec=")))
                exec.append(ligne.mid(5));
            else if (ligne.startsWith(QLatin1String("StartupWMClass=")))
                classes.append(ligne.mid(15));
            else if (ligne.startsWith(QLatin1String("Categories=")))
                categories = ligne.mid(11).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
        QCOMPARE(exec, QStringList{QStringLiteral("tirolan %F")});
        // A dock on X11 finds the entry of a window by its class; on Wayland by the entry's name.
        QCOMPARE(classes, QStringList{classeX11});
        // The main categories that freedesktop.org menus know: the entry is in one of them.
        const QStringList principales{
            QStringLiteral("AudioVideo"),  QStringLiteral("Audio"),     QStringLiteral("Video"),
            QStringLiteral("Development"), QStringLiteral("Education"), QStringLiteral("Game"),
            QStringLiteral("Graphics"),    QStringLiteral("Network"),   QStringLiteral("Office"),
            QStringLiteral("Science"),     QStringLiteral("Settings"),  QStringLiteral("System"),
            QStringLiteral("Utility")};
        int nombre = 0;
        for (const QString &c : categories)
            nombre += principales.contains(c) ? 1 : 0;
        QCOMPARE(nombre, 1);
    }

    void bureauSombre()
    {
        // On a dark desktop the window is dark: no light palette of its own.
        QApplication::setPalette(PaletteSombre());
        const auto rend = qScopeGuard([] { QApplication::setPalette(QPalette()); });
        InteractionsScriptees s;
        auto f = fenetre(s);
        chargeDemo(*f, s);
        const QPalette sombre = PaletteSombre();
        QCOMPARE(f->palette().color(QPalette::Window), sombre.color(QPalette::Window));
        for (const char *nom : {"Arbre1", "Details1", "Recherche1", "LVDisciplineOuFonction", "Memo1", "LVChangements"})
            QCOMPARE(Enfant<QWidget>(*f, nom)->palette().color(QPalette::Base), sombre.color(QPalette::Base));
        // The counts column is quieter than the captions, in the desktop's own colours.
        auto *modele = Enfant<ModeleArbre>(*f, "ModeleArbre1");
        const QModelIndex racine = modele->index(0, 0);
        QCOMPARE(racine.siblingAtColumn(1).data(Qt::ForegroundRole).value<QColor>(),
                 sombre.color(QPalette::PlaceholderText));
        // The options' line in the colours of the desktop's notes.
        Enfant<QAction>(*f, "MITraiterlesdatesdenaissance")->trigger();
        auto *avis = Enfant<QFrame>(*f, "AvisOptions1");
        QVERIFY(avis->isVisible());
        QCOMPARE(avis->palette().color(avis->backgroundRole()), sombre.color(QPalette::ToolTipBase));
    }

    void aide()
    {
        // F1: the help window, shipped with the program, in French; it says what the menus say.
        InteractionsScriptees s;
        auto f = fenetre(s);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTest::keyClick(f.get(), Qt::Key_F1);
        auto *aide = f->findChild<TFicheAide *>(QStringLiteral("FicheAide"));
        QVERIFY(aide && aide->isVisible());
        QCOMPARE(aide->windowTitle(), QStringLiteral("Aide de Tirolan"));
        QVERIFY(!aide->isModal());
        QVERIFY(aide->size().width() <= f->screen()->availableGeometry().width());
        QVERIFY(aide->size().height() <= f->screen()->availableGeometry().height());
        const QString page = TFicheAide::TextePage();
        QVERIFY(page.startsWith(QStringLiteral("<html>")));
        const QString texte = aide->TexteAide->toPlainText();
        // Each entry of the contents leads to its section.
        const QRegularExpression lien(QStringLiteral("href=\"#([a-z]+)\""));
        QStringList sections;
        for (auto it = lien.globalMatch(page); it.hasNext();)
            sections.append(it.next().captured(1));
        for (const char *attendue : {"charger", "rechercher", "exporter", "comparer", "comptes", "options", "codes",
                                     "verifications", "clavier"})
            QVERIFY2(sections.contains(QLatin1String(attendue)), attendue);
        for (const QString &section : std::as_const(sections))
            QVERIFY2(page.contains(QStringLiteral("<a name=\"%1\"></a>").arg(section)), qPrintable(section));
        // The options, the commands and the keys by the names the window gives them.
        QStringList noms;
        for (QAction *a : Enfant<QMenu>(*f, "Options1")->actions())
            if (!a->isSeparator())
                noms.append(a->text().remove(QLatin1Char('&')).section(QStringLiteral(" (DATE_SORTIE"), 0, 0));
        for (const char *nom : {"ChargerlefichierdesElvessansadresse1", "Comparer1", "ExporterChangements1"})
            noms.append(Enfant<QAction>(*f, nom)->text().remove(QLatin1Char('&')).section(QStringLiteral(" ("), 0, 0));
        noms.append(Enfant<QAction>(*f, "ExportCSVClavier")->text().remove(QLatin1Char('&')));
        noms.append(Enfant<QAction>(*f, "ExportClasse1")->text().remove(QLatin1Char('&')));
        noms.append(Enfant<QPushButton>(*f, "Recharger1")->text().remove(QLatin1Char('&')));
        noms.append(PageUtilisateurs::TexteAvisOptions());
        for (const QString &nom : std::as_const(noms))
            QVERIFY2(texte.contains(nom), qPrintable(nom));
        for (const char *nom : {"Aide1", "Rechercher1", "ExportCSVClavier", "Quitter1"})
            QVERIFY2(texte.contains(Enfant<QAction>(*f, nom)->shortcut().toString(QKeySequence::NativeText)), nom);
        // F1 again brings the same window back.
        aide->close();
        QTest::keyClick(f.get(), Qt::Key_F1);
        QCOMPARE(f->findChildren<TFicheAide *>().size(), 1);
        QVERIFY(aide->isVisible());
    }

    void programmeInstalle()
    {
        // Installed from the package, the program uses the user's folder without a word.
        QTemporaryDir prefixe, config;
        QVERIFY(QDir(prefixe.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(prefixe.path()).mkpath(QStringLiteral("share/tirolan")));
        QVERIFY(QFile::copy(QStringLiteral(TIROLAN_SOURCE_DIR "/data/DisciplinesOuFonctions.csv"),
                            prefixe.filePath(QStringLiteral("share/tirolan/DisciplinesOuFonctions.csv"))));
        const QByteArray ancienXdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const auto rend = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", ancienXdg); });
        for (int demarrage = 0; demarrage < 2; ++demarrage) {
            InteractionsScriptees s;
            TFichePrincipale f(&s, prefixe.filePath(QStringLiteral("bin")));
            QCOMPARE(s.messages.size(), 0);
            QVERIFY(f.programme().FichierDisciplinesOuFonctions().startsWith(config.path()));
            QVERIFY(f.programme().FichierConfiguration().startsWith(config.path()));
            QVERIFY(f.programme().ListeDisciplinesOuFonctions().nombre() > 0);
        }
    }
};

QTEST_MAIN(TstGuiUsage)
#include "tst_gui_usage.moc"
