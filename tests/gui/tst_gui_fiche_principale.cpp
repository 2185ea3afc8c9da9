/*
 * Checks the program's main window under Qt Test, one private slot per behaviour: each slot builds
 * a TFichePrincipale on a fresh temporary folder, with an interactions object that answers dialogs
 * from scripted lists and records every message. It then drives the window through actions, keys,
 * mouse clicks and direct handler calls, and compares widgets, written files and recorded
 * messages. init must run before each slot: it gives a new folder and clears the saved placement,
 * and initTestCase points native user-scope settings at a temporary directory. The helpers in the
 * anonymous namespace find the codes page and list, answer the edit dialog from a queued call, and
 * work out which actions a user could still reach. The interactions subclasses override the
 * load-progress callback to probe the window while a load is running.
 */
#include "gui/fiche_principale.h"
#include "app/position_fenetre.h"
#include "gui/fiche_codes.h"
#include "gui/fiche_edition_discipline.h"
#include "model/modele_arbre.h"
#include "app/details.h"
#include "gui/gui_memo_commentaires.h"
#include "gui/gui_interactions.h"
#include "gui/fiche_patientez.h"
#include "app/avancement.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "outils_test.h"
#include <QTextBlock>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace tirolan;
using namespace tirolan::test;
using Genre = InteractionsScriptees::Genre;

namespace {

// The settings where the window's placement (PosX, PosY, Width, Height, Maximisee) and the recent
// files are read back and seeded by the slots; init clears it before each one.
QSettings Placement() { return ReglagesUtilisateur(); }

// Collects the display text of one column across the model's top-level rows, in model row order,
// which is the order the view shows after a sort; an empty model gives an empty list.
QStringList Colonne(const QTreeView *liste, int colonne)
{
    QStringList r;
    // Only top-level rows are walked (rowCount() without a parent), which is enough for the flat
    // codes list but would miss children in a tree model.
    const QAbstractItemModel *m = liste->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r.append(m->index(i, colonne).data().toString());
    return r;
}

// A widget or action of the main window by its objectName.
// The codes page and its list, found by name.
TFicheCodes *PageCodes(TFichePrincipale &f)
{
    // Found by objectName anywhere below the window; the page carries the same name as its tab,
    // "OngletDisciplineOuFonction", and a null return lets callers fail through QVERIFY.
    return f.findChild<TFicheCodes *>(QStringLiteral("OngletDisciplineOuFonction"));
}

// The list's name is the one the pop-up and key handling of the codes page are checked against in
// the slots below.
QTreeView *ListeCodes(TFichePrincipale &f)
{
    return f.findChild<QTreeView *>(QStringLiteral("LVDisciplineOuFonction"));
}

// Counts the rows the codes list shows, which the slots compare with the table size and with the
// number of lines written to the CSV file.
int NombreCodes(TFichePrincipale &f) { return ListeCodes(f)->model()->rowCount(); }

// Answers the edit dialog as soon as it is open.
void RepondDialogue(TFichePrincipale &f, std::function<void(TFicheEditionDiscipline &)> saisie)
{
    // The zero-delay timer queues the answer instead of running it now: the caller triggers the
    // action right after, the dialog opens and spins its own event loop, and that loop runs the
    // queued call while the dialog is visible. RepondDialogue must therefore be called before the
    // trigger, once for each opening. The timer is parented to f, so a call still pending when f
    // dies is dropped with it.
    QTimer::singleShot(0, &f, [&f, saisie] {
        // The dialog is looked up by name among f's descendants, so it has to be created as a
        // child of the main window; a QVERIFY failure here only leaves the lambda, but it is still
        // recorded against the running slot.
        auto *d = f.findChild<TFicheEditionDiscipline *>(QStringLiteral("FicheEditionDiscipline"));
        QVERIFY(d && d->isVisible());
        saisie(*d);
    });
}

// setEditText is used on the combo, so a function that is not among its items, or one typed in
// lower case, reaches the dialog just as the user typed it.
void Remplit(TFicheEditionDiscipline &d, const QString &fonction, const QString &code, const QString &libelle,
             const QString &abreviation)
{
    d.CBFonction->setEditText(fonction);
    d.ECode->setText(code);
    d.EDiscipline->setText(libelle);
    d.EAbreviation->setText(abreviation);
}

// Tries, in the middle of a load, what the user might do, and notes what happened.
class InteractionsPendantChargement : public InteractionsScriptees {
public:
    // Set after construction, because the window takes the interactions object in its constructor;
    // until then avancement does nothing.
    TFichePrincipale *fenetre = nullptr;
    // Makes the probes run on the first report only: close() and the second Ouvrir1Click below may
    // produce further reports re-entrantly.
    bool essaye = false;
    bool resteeOuverte = false;
    // Start out true so that only a probe which really saw the menu bar disabled lets the slot's
    // !menuActif check pass.
    bool menuActif = true;
    bool codesActifs = true;
    // Told where the load stands: the load is under way, the window breathes.
    void avancement(qint64 fait, qint64 total, const QString &texte) override
    {
        // The base call comes first so the scripted recording of the report (and of the wait
        // window) still happens.
        InteractionsScriptees::avancement(fait, total, texte);
        if (essaye || !fenetre)
            return;
        // Raised before any probe so that a report emitted from inside close() or Ouvrir1Click
        // cannot start the probes a second time.
        essaye = true;
        menuActif = fenetre->menuBar()->isEnabled();
        codesActifs = fenetre->findChild<QAction *>(QStringLiteral("Ajouter1"))->isEnabled();
        // The close request comes while the load holds the window; resteeOuverte records whether
        // the window was still shown right after it.
        fenetre->close();
        resteeOuverte = fenetre->isVisible();
        // Called directly on the handler rather than through the action, so the refusal has to
        // come from the handler itself and not only from the action being disabled.
        fenetre->Ouvrir1Click(); // a second load must not start
    }
};

// Whether the user can still reach an action: it is enabled and shown where it can be used, on
// an enabled widget (in a menu, only when the menu's own item can be reached). An action shown
// nowhere yet is shown by a menu made when it opens.
bool Atteignable(const QAction *a)
{
    // A disabled action is out of reach whatever its places; an enabled one is reachable if any
    // widget showing it is enabled and, for a menu, if that menu can itself be opened.
    if (!a->isEnabled())
        return false;
    const QList<QObject *> lieux = a->associatedObjects();
    // No associated objects means the action is not yet placed in any widget, such as one added to
    // a menu built on opening, so being enabled is taken as enough.
    if (lieux.isEmpty())
        return true;
    for (const QObject *o : lieux) {
        const auto *w = qobject_cast<const QWidget *>(o);
        // Associations that are not widgets are skipped, and so is a disabled widget, since the
        // user cannot use an action through either.
        if (!w || !w->isEnabled())
            continue;
        const auto *menu = qobject_cast<const QMenu *>(w);
        // For a menu the check climbs to the menu's own item: an action of Options1 is reachable
        // only if Options1's menu action is, and that one sits in the menu bar, so a disabled menu
        // bar makes every action below it unreachable. A widget that is not a menu, such as a tool
        // button or the menu bar itself, ends the climb.
        if (!menu || Atteignable(menu->menuAction()))
            return true;
    }
    return false;
}

// The names of the window's actions the user can reach (Qt's own, "_q_…", left out), sorted.
QStringList Atteignables(TFichePrincipale &f)
{
    // Walks every QAction below the window, menus and pop-ups included, keeping named ones only;
    // the sort makes the before-and-after comparison independent of the order of the children.
    QStringList r;
    for (const QAction *a : f.findChildren<QAction *>())
        if (!a->objectName().isEmpty() && !a->objectName().startsWith(QLatin1String("_q_")) && Atteignable(a))
            r.append(a->objectName());
    r.sort();
    return r;
}

// Notes, at the first report of a load, what the user could still do in the window.
class InteractionsCommandesCoupees : public InteractionsScriptees {
public:
    // Set after construction, like the probe class above; until then the reports are only
    // recorded.
    TFichePrincipale *fenetre = nullptr;
    // Keeps the probe to the first report; the activation below opens nothing during a load, but
    // any re-entrant report still finds the flag raised.
    bool vu = false;
    QStringList atteignables;
    // Starts true so that only a probe which saw drops refused satisfies the !depotsPris check.
    bool depotsPris = true;
    // Raised only if the edit dialog was found open while the queued call ran, that is, if
    // activating the row was not ignored during the load.
    bool ligneOuverte = false;
    void avancement(qint64 fait, qint64 total, const QString &texte) override
    {
        // The base recording still runs for every report, the probe only on the first.
        InteractionsScriptees::avancement(fait, total, texte);
        if (vu || !fenetre)
            return;
        // Raised before the queued call and the emitted signal, either of which may let the event
        // loop run and bring a further report.
        vu = true;
        atteignables = Atteignables(*fenetre);
        depotsPris = fenetre->acceptDrops();
        // Enter or a double click on the code chosen: the dialog would be open by now.
        QTimer::singleShot(0, fenetre, [this] {
            auto *d = fenetre->findChild<TFicheEditionDiscipline *>(QStringLiteral("FicheEditionDiscipline"));
            if (d && d->isVisible()) {
                ligneOuverte = true;
                d->close();
            }
        });
        auto *liste = fenetre->findChild<QTreeView *>(QStringLiteral("LVDisciplineOuFonction"));
        // Emitting activated stands for Enter or a double click on the current row; the slot made
        // row 0 current beforehand, so the index is valid.
        emit liste->activated(liste->currentIndex());
    }
};

// The real wait window with scripted answers: what the wait window showed at each report of a
// load, and how often it had been painted by then.
class InteractionsAttente : public GuiInteractions, public QObject {
public:
    // Both bases are real: GuiInteractions drives the real wait window, and QObject makes this
    // object usable as an event filter for the paint count.
    InteractionsAttente()
        : GuiInteractions(nullptr)
    {
    }
    // A snapshot taken at each progress report: the report's own numbers and text, and what the
    // wait window showed at that moment, including how many paints it had received.
    struct Vu {
        qint64 fait, total;
        QString texte;
        bool visible;
        int peintures;
        int valeur, maximum;
        QString affiche;
    };
    // Filled by suit; avancement dereferences it, so suit must be called before any load is
    // started.
    TFichePatientez *patientez = nullptr;
    int peintures = 0;
    QList<Vu> vus;
    // Consumed front first by fichierAOuvrir, one path for each open dialog.
    QStringList fichiers;
    // Errors and information both land here, so a slot can see every box the load would have
    // shown.
    QStringList informations;

    // Must follow the window's construction, since the wait window is a named child of it, and
    // precede the first load.
    void suit(TFichePrincipale &f)
    {
        patientez = f.findChild<TFichePatientez *>(QStringLiteral("FichePatientez"));
        QVERIFY(patientez);
        patientez->installEventFilter(this);
    }
    // Counts paint events of the wait window alone and returns false so the painting itself still
    // happens.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++peintures;
        return false;
    }
    void erreur(const QString &texte) override { informations.append(texte); }
    void information(const QString &texte) override { informations.append(texte); }
    // Every question is declined, so a load that asks one goes on with the "no" answer.
    bool question(const QString &) override { return false; }
    QString fichierAOuvrir(const DialogueOuverture &) override
    {
        // An empty path once the list is used up stands for a cancelled file dialog.
        return fichiers.isEmpty() ? QString() : fichiers.takeFirst();
    }
    void avancement(qint64 fait, qint64 total, const QString &texte) override
    {
        // The real handler runs first so the snapshot reads the bar and label after they have
        // taken this report, which is what the slot compares with the report's own numbers.
        GuiInteractions::avancement(fait, total, texte);
        vus.append({fait, total, texte, patientez->isVisible(), peintures, patientez->BarreProgression->value(),
                    patientez->BarreProgression->maximum(), patientez->TexteProgression->text()});
    }
};

} // namespace

// Each private slot is run by Qt Test in declaration order, with init before each one; the two
// temporary directories give the settings and the program folder a clean state.
class TstGuiFichePrincipale : public QObject {
    Q_OBJECT

    QTemporaryDir m_reglages;
    // Held through a pointer so init can replace it: assigning a new QTemporaryDir deletes the
    // previous folder and everything the last slot wrote in it.
    std::unique_ptr<QTemporaryDir> m_dossier;

    QString dossier() const { return m_dossier->path(); }
    QString fichier(const QString &nom) const { return m_dossier->filePath(nom); }

    // Writes the codes table before the window is built, because the window reads it while being
    // constructed; QVERIFY in this helper only returns from the helper.
    void ecritCodes(const QByteArray &lignes)
    {
        QVERIFY(EcritFichier(fichier(QStringLiteral("DisciplinesOuFonctions.csv")), lignes));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_reglages.isValid());
        // Redirects native user-scope settings into the temporary directory for the whole run, so
        // the placement the window saves lands there and can be read back.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_reglages.path());
    }

    void init()
    {
        // A new folder for each slot: the window takes it as its program folder, so configuration
        // and codes files never carry over.
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        QSettings p = Placement();
        // clear and sync together make the window built next see no saved placement, which the
        // centring checks rely on.
        p.clear();
        p.sync();
    }

    void premierDemarrage()
    {
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        f.show();

        // With no codes file in the folder, startup reports exactly one error naming the expected
        // path.
        QCOMPARE(s.messages.size(), 1);
        QCOMPARE(s.messages[0].genre, Genre::Erreur);
        QCOMPARE(s.messages[0].texte,
                 QStringLiteral("Le fichier \"%1/DisciplinesOuFonctions.csv\" est introuvable !\n"
                                "Les codes de \"disciplines\" et de \"fonctions\" ne pourront pas être traduits !")
                     .arg(dossier()));

        auto *onglets = f.findChild<QTabWidget *>(QStringLiteral("Onglets"));
        QVERIFY(onglets);
        // Page names and captions are parallel lists: index i of one matches index i of the other,
        // and the loop also requires an icon on every tab.
        const QStringList pages{QStringLiteral("OngletUtilisateurs"),         QStringLiteral("OngletPrenoms"),
                                QStringLiteral("OngletDisciplineOuFonction"), QStringLiteral("OngletCommentaires"),
                                QStringLiteral("OngletChangements"), QStringLiteral("OngletComptes")};
        const QStringList captions{QStringLiteral("Utilisateurs"), QStringLiteral("Prénoms accentués"),
                                   QStringLiteral("Codes disciplines"), QStringLiteral("Commentaires"),
                                   QStringLiteral("Changements"), QStringLiteral("Comptes")};
        QCOMPARE(onglets->count(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(onglets->widget(i)->objectName(), pages[i]);
            QCOMPARE(onglets->tabText(i), captions[i]);
            QVERIFY(!onglets->tabIcon(i).isNull());
        }
        // The first page, the users tree, is current at start.
        QCOMPARE(onglets->currentIndex(), 0);

        auto *memo = f.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(memo);
        // The shipped first names are checked by count, by the exact second line including its
        // trailing blanks, and by the last line.
        const QStringList prenoms = memo->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(prenoms.size(), 221);
        QCOMPARE(prenoms[1], QStringLiteral("Abélia") + QString(12, QLatin1Char(' ')));
        QCOMPARE(prenoms.last(), QStringLiteral("Zoé"));

        auto *arbre = f.findChild<QTreeView *>(QStringLiteral("Arbre1"));
        QVERIFY(arbre);
        QAbstractItemModel *modele = arbre->model();
        // An empty tree still has one root, "Etablissement", with the root image and no children.
        QCOMPARE(modele->rowCount(), 1);
        const QModelIndex racine = modele->index(0, 0);
        QCOMPARE(racine.data().toString(), QStringLiteral("Etablissement"));
        QCOMPARE(racine.data(ModeleArbre::ImageRole).toInt(), int(Images::Racine));
        QCOMPARE(modele->rowCount(racine), 0);
        QCOMPARE(arbre->indentation(), 19);
        QCOMPARE(arbre->toolTip(),
                 QStringLiteral("Pour exporter en CSV : Cliquer droit sur un groupe de premier niveau de l'arbre"));

        // The caption counts the users in the tree, zero at first start.
        QCOMPARE(f.windowTitle(), QStringLiteral(":: Zelmor Tirolan V3.1.0.0 :: 0 utilisateur(s)"));
        auto *codes = f.findChild<QTreeView *>(QStringLiteral("LVDisciplineOuFonction"));
        QVERIFY(codes);
        QCOMPARE(codes->model()->rowCount(), 0);
        QCOMPARE(codes->columnWidth(2), 343);
        QCOMPARE(codes->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Discipline / Fonction / Spécialité"));

        // Centred on the work area: nothing was saved yet.
        const QRect zone = f.screen()->availableGeometry();
        // Centred on the screen's available area using the frame size, e.g. an area of 1920 wide
        // at x 0 with a frame 800 wide gives x = (1920 - 800) / 2 = 560; integer division drops
        // any half pixel.
        QCOMPARE(f.x(), zone.x() + (zone.width() - f.frameGeometry().width()) / 2);
        QCOMPARE(f.y(), zone.y() + (zone.height() - f.frameGeometry().height()) / 2);
    }

    void menuOptionsAuDemarrage()
    {
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        const QStringList noms{QStringLiteral("MIEssayerdaccentuerlesprenoms"),
                               QStringLiteral("MIUtiliserlescodesdedisciplines"),
                               QStringLiteral("MITraiterlacasedesnomsetprenoms"),
                               QStringLiteral("MITraiterlesdatesdenaissance"),
                               QStringLiteral("MIConserverlesmajusculesaccentues"),
                               QStringLiteral("MIimporterleselevesactifs"),
                               QStringLiteral("MIAjouteruneligneentteaufichierCSV"),
                               QStringLiteral("MICumulerplusieursbases"),
                               QStringLiteral("MIUtiliserlenomdusage")};
        // Parallel to noms: the default checked state of each option, in the same order.
        const QList<bool> coches{true, true, true, false, false, true, true, false, false};
        QMenu *options = f.findChild<QMenu *>(QStringLiteral("Options1"));
        QVERIFY(options);
        QStringList ordre;
        for (QAction *a : options->actions())
            ordre.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
        // The accounts rules, a dialog of their own, close the menu.
        QCOMPARE(ordre,
                 QStringList(noms.mid(0, 6))
                     << QStringLiteral("-") << noms[6] << QStringLiteral("-") << noms[7] << QStringLiteral("-")
                     << noms[8] << QStringLiteral("-") << QStringLiteral("ReglesComptes1"));
        QCOMPARE(f.findChild<QAction *>(noms[8])->text(), QStringLiteral("Utiliser le &nom d'usage"));
        QCOMPARE(Enfant<QAction>(f, "ReglesComptes1")->text(), QStringLiteral("&Règles des comptes…"));
        for (int i = 0; i < 9; ++i) {
            auto *a = f.findChild<QAction *>(noms[i]);
            QVERIFY2(a, qPrintable(noms[i]));
            QVERIFY(a->isCheckable());
            QCOMPARE(a->isChecked(), coches[i]);
        }
        // The students option shows the current date in dd/MM/yyyy, so the expected text is built
        // at run time.
        QCOMPARE(f.findChild<QAction *>(noms[5])->text(),
                 QStringLiteral("N'&importer que les élèves actifs (DATE_SORTIE\u2265%1)")
                     .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
        QCOMPARE(f.findChild<QAction *>(QStringLiteral("Aproposde1"))->text(), QStringLiteral("&A propos de ..."));
        QMenu *aide = f.findChild<QMenu *>(QStringLiteral("N1"));
        // The help menu shows an icon and no title.
        QVERIFY(aide && aide->title().isEmpty() && !aide->icon().isNull());
    }

    void configurationLueAuDemarrage()
    {
        // A configuration with the tag in lower case and the value "true" still turns
        // CumulerPlusieursBases on, while "0" clears ImporterElevesActifs; options absent from the
        // file keep their defaults.
        QVERIFY(
            EcritFichier(fichier(QStringLiteral("Tirolan.xml")),
                         "<CONFIGURATION_ZelmorTirolan>\r\n<ImporterElevesActifs>0</ImporterElevesActifs>\r\n"
                         "<cumulerplusieursbases>true</cumulerplusieursbases>\r\n</CONFIGURATION_ZelmorTirolan>\r\n"));
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        // The programme's options and the checked menu items must agree right after construction,
        // before the window is shown.
        QVERIFY(!f.programme().options().ImporterElevesActifs);
        QVERIFY(f.programme().options().CumulerPlusieursBases);
        QVERIFY(!f.findChild<QAction *>(QStringLiteral("MIimporterleselevesactifs"))->isChecked());
        QVERIFY(f.findChild<QAction *>(QStringLiteral("MICumulerplusieursbases"))->isChecked());
        QVERIFY(f.findChild<QAction *>(QStringLiteral("MIEssayerdaccentuerlesprenoms"))->isChecked());
    }

    void optionBascule_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("cle");
        const char *noms[] = {"MIEssayerdaccentuerlesprenoms",
                              "MIUtiliserlescodesdedisciplines",
                              "MITraiterlacasedesnomsetprenoms",
                              "MITraiterlesdatesdenaissance",
                              "MIConserverlesmajusculesaccentues",
                              "MIimporterleselevesactifs",
                              "MIAjouteruneligneentteaufichierCSV",
                              "MICumulerplusieursbases",
                              "MIUtiliserlenomdusage"};
        // cle is the row's index, so these names must stay in the same order as Options::Cles().
        for (int i = 0; i < 9; ++i)
            QTest::addRow("%s", noms[i]) << QString::fromLatin1(noms[i]) << i;
    }

    void optionBascule()
    {
        QFETCH(QString, nom);
        QFETCH(int, cle);
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        auto *a = f.findChild<QAction *>(nom);
        QVERIFY(a);
        // A pointer to the bool member behind this option, so one slot body can read any of the
        // nine flags.
        bool Options::*drapeau = Options::Cles()[size_t(cle)].drapeau;
        const bool avant = f.programme().options().*drapeau;
        QCOMPARE(a->isChecked(), avant);
        // The action is checkable: each trigger flips its check mark and the programme's flag
        // together.
        a->trigger();
        QCOMPARE(a->isChecked(), !avant);
        QCOMPARE(f.programme().options().*drapeau, !avant);
        a->trigger();
        QCOMPARE(f.programme().options().*drapeau, avant);
        // Toggling only changes memory; the configuration is written when the window closes.
        QVERIFY(!QFile::exists(fichier(QStringLiteral("Tirolan.xml")))); // nothing is written on a click
    }

    void fermetureEtRedemarrage()
    {
        {
            InteractionsScriptees s;
            TFichePrincipale f(&s, dossier());
            f.show();
            f.move(37, 41);
            f.resize(760, 420);
            f.findChild<QAction *>(QStringLiteral("MICumulerplusieursbases"))->trigger();
            // Quitter1 closes the window, which writes both the configuration and the placement.
            f.findChild<QAction *>(QStringLiteral("Quitter1"))->trigger();
            QVERIFY(!f.isVisible());
        }
        const QByteArray config = LitFichier(fichier(QStringLiteral("Tirolan.xml")));
        // The written file starts with a three-byte prefix, then the XML declaration, and lines
        // end in CRLF.
        QVERIFY(config.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        // A true option is written as 1 under the tag CumulerPlusieursBases.
        QVERIFY(config.contains("\r\n<CumulerPlusieursBases>1</CumulerPlusieursBases>\r\n"));
        QSettings p = Placement();
        QCOMPARE(p.value(QStringLiteral("PosX")).toInt(), 37);
        QCOMPARE(p.value(QStringLiteral("PosY")).toInt(), 41);
        QCOMPARE(p.value(QStringLiteral("Width")).toInt(), 760);
        QCOMPARE(p.value(QStringLiteral("Height")).toInt(), 420);

        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        f.show();
        // The second window is placed at exactly the saved position and size.
        QCOMPARE(f.pos(), QPoint(37, 41));
        QCOMPARE(f.size(), QSize(760, 420));
        QVERIFY(f.findChild<QAction *>(QStringLiteral("MICumulerplusieursbases"))->isChecked());
    }

    void placementNegatifCentre()
    {
        {
            QSettings p = Placement();
            // A negative saved position is refused as a whole: neither it nor the saved size is
            // used.
            p.setValue(QStringLiteral("PosX"), -8);
            p.setValue(QStringLiteral("PosY"), 10);
            p.setValue(QStringLiteral("Width"), 300);
            p.setValue(QStringLiteral("Height"), 200);
        }
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        // The size is taken before show so that the check below proves the saved 300 by 200 was
        // not applied.
        const QSize taille = f.size();
        f.show();
        QVERIFY(f.size() == taille); // the design size stays
        const QRect zone = f.screen()->availableGeometry();
        QCOMPARE(f.x(), zone.x() + (zone.width() - f.frameGeometry().width()) / 2);
        QCOMPARE(f.y(), zone.y() + (zone.height() - f.frameGeometry().height()) / 2);
    }

    void echecEcritureConfiguration()
    {
        // A folder in the way of the file: the configuration cannot be written.
        QVERIFY(QDir(dossier()).mkdir(QStringLiteral("Tirolan.xml")));
        InteractionsScriptees s;
        {
            TFichePrincipale f(&s, dossier());
            f.show();
            // The startup error about the missing codes file is dropped so only the closing errors
            // are counted.
            s.messages.clear();
            // The failed write does not stop the window from closing.
            QVERIFY(f.close());
        }
        // One error, naming the configuration file; the placement is not saved either.
        QCOMPARE(s.textes(Genre::Erreur).size(), 1);
        QVERIFY(s.textes(Genre::Erreur).constFirst().contains(QStringLiteral("Tirolan.xml")));
        QVERIFY(!Placement().contains(QStringLiteral("PosX")));
    }

    void pageCodes()
    {
        // Four rows with mixed-case functions and codes and a label padded with blanks.
        ecritCodes("ENS;L0202;LETTRES MODERNES;Lettres\r\nDIR;D0010;DIRECTION;Direction\r\n"
                   "EDU;E0030;education;CPE\r\nenS;a0100;  ART PLASTIQUE ;Arts\r\n");
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        QVERIFY(s.messages.isEmpty());
        auto *liste = ListeCodes(f);
        QVERIFY(liste);
        auto *onglets = Enfant<QTabWidget>(f, "Onglets");
        // With a table loaded, the caption gives the row count in brackets.
        QCOMPARE(onglets->tabText(2), QStringLiteral("Codes des disciplines et fonctions (4)"));
        // The first display is sorted on the function column and shows functions in upper case,
        // "enS" becoming "ENS".
        QCOMPARE(
            Colonne(liste, 0),
            (QStringList{QStringLiteral("DIR"), QStringLiteral("EDU"), QStringLiteral("ENS"), QStringLiteral("ENS")}));
        QCOMPARE(liste->model()->index(0, 3).data().toString(), QStringLiteral("Direction"));

        // "a" to "z" folded: "education" sorts between "DIRECTION" and "LETTRES", trimmed labels.
        PageCodes(f)->LVDisciplineOuFonctionColumnClick(2);
        QCOMPARE(Colonne(liste, 2),
                 (QStringList{QStringLiteral("ART PLASTIQUE"), QStringLiteral("DIRECTION"), QStringLiteral("education"),
                              QStringLiteral("LETTRES MODERNES")}));
        // A second click on "Code" keeps the ascending order.
        const QStringList codesTries{QStringLiteral("A0100"), QStringLiteral("D0010"), QStringLiteral("E0030"),
                                     QStringLiteral("L0202")};
        QHeaderView *entete = liste->header();
        // A real mouse click on the header's "Code" section, ten pixels into it, goes through the
        // same column-click handler.
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                          QPoint(entete->sectionViewportPosition(1) + 10, entete->height() / 2));
        QCOMPARE(PageCodes(f)->ColonneTri(), 1);
        QCOMPARE(Colonne(liste, 1), codesTries);
        // Clicking the column already sorted does not reverse the order.
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                          QPoint(entete->sectionViewportPosition(1) + 10, entete->height() / 2));
        QCOMPARE(Colonne(liste, 1), codesTries);
    }

    void ajouterModifierSupprimer()
    {
        ecritCodes("ENS;L0202;LETTRES MODERNES;Lettres\r\nDIR;D0010;DIRECTION;Direction\r\n");
        const QString csv = fichier(QStringLiteral("DisciplinesOuFonctions.csv"));
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        auto *liste = ListeCodes(f);
        TFicheCodes *page = PageCodes(f);
        QVERIFY(liste && page);

        // Add: "<" and ">" are dropped, the label cut to 80, the function kept as typed.
        RepondDialogue(f, [](TFicheEditionDiscipline &d) {
            QCOMPARE(d.CBFonction->currentText(), QString());
            QCOMPARE(d.CBFonction->count(), 24);
            // The label is "<b>Lettres</b>" plus 80 x, 94 characters; dropping the four angle
            // brackets leaves 90, and cutting to 80 keeps "bLettres/b" and 70 x.
            Remplit(d, QStringLiteral("ens"), QStringLiteral("L0100"),
                    QStringLiteral("<b>Lettres</b>") + QString(80, QLatin1Char('x')), QStringLiteral("Philo"));
            d.btnOK->click();
        });
        // Going through the window's action, as the menu would.
        f.findChild<QAction *>(QStringLiteral("Ajouter1"))->trigger();
        QCOMPARE(Enfant<QTabWidget>(f, "Onglets")->tabText(2),
                 QStringLiteral("Codes des disciplines et fonctions (3)"));
        // "ens" and "ENS" are equal under the a to z folding: either may come first.
        QCOMPARE(Colonne(liste, 0).join(QLatin1Char(',')).toUpper(), QStringLiteral("DIR,ENS,ENS"));
        // A persistent index follows the new row through later re-sorts and edits.
        const QPersistentModelIndex nouveau = liste->currentIndex();
        // The added row becomes current and selected.
        QVERIFY(nouveau.isValid() && liste->selectionModel()->isRowSelected(nouveau.row(), QModelIndex()));
        QCOMPARE(QModelIndex(nouveau).siblingAtColumn(2).data().toString(),
                 QStringLiteral("bLettres/b") + QString(70, QLatin1Char('x')));
        QCOMPARE(f.programme().ListeDisciplinesOuFonctions().nombre(), 3);
        // The file keeps the function as typed, "ens", and the cleaned label.
        const QByteArray ligne = QByteArray("ens;L0100;bLettres/b") + QByteArray(70, 'x') + QByteArray(";Philo\r\n");
        QVERIFY(LitFichier(csv).contains(ligne));
        QVERIFY(s.messages.isEmpty());

        // Modify the selected row: the file follows, the row keeps its place in the table.
        RepondDialogue(f, [](TFicheEditionDiscipline &d) {
            QCOMPARE(d.CBFonction->currentText(), QStringLiteral("ens"));
            QCOMPARE(d.ECode->text(), QStringLiteral("L0100"));
            d.EAbreviation->setText(QStringLiteral("Philosophie"));
            // Return in a line edit confirms the dialog like OK.
            QTest::keyClick(d.EAbreviation, Qt::Key_Return); // Enter confirms
        });
        f.findChild<QAction *>(QStringLiteral("Modifier1"))->trigger();
        QCOMPARE(QModelIndex(nouveau).siblingAtColumn(3).data().toString(), QStringLiteral("Philosophie"));
        QVERIFY(LitFichier(csv).contains(";Philosophie\r\n"));

        // A cancelled edit changes nothing, whether by Escape or by the close box.
        const QByteArray avant = LitFichier(csv);
        RepondDialogue(f, [](TFicheEditionDiscipline &d) {
            d.EAbreviation->setText(QStringLiteral("Autre"));
            QTest::keyClick(d.EAbreviation, Qt::Key_Escape);
        });
        // Escape cancels a modification.
        page->Modifier1Click();
        RepondDialogue(f, [](TFicheEditionDiscipline &d) {
            d.EAbreviation->setText(QStringLiteral("Autre"));
            d.close();
        });
        // Closing an add dialog by its close box cancels the add.
        page->Ajouter1Click();
        QCOMPARE(QModelIndex(nouveau).siblingAtColumn(3).data().toString(), QStringLiteral("Philosophie"));
        QCOMPARE(NombreCodes(f), 3);
        QCOMPARE(LitFichier(csv), avant);

        // Delete, once confirmed: the line leaves the file at once.
        s.reponsesQuestions = {true};
        f.findChild<QAction *>(QStringLiteral("Supprimer1"))->trigger();
        // (the combo may have completed "ens" into "ENS": the function is compared without case)
        QCOMPARE(s.textes(Genre::Question).size(), 1);
        QCOMPARE(s.textes(Genre::Question).constFirst().toUpper(),
                 QStringLiteral("Supprimer le code \"ens;L0100\" (bLettres/b%1) ?")
                     .arg(QString(70, QLatin1Char('x')))
                     .toUpper());
        // The row leaves the list, the programme's table and the file at once, and the caption
        // count follows.
        QCOMPARE(NombreCodes(f), 2);
        QCOMPARE(f.programme().ListeDisciplinesOuFonctions().nombre(), 2);
        QVERIFY(!LitFichier(csv).contains("Philosophie"));
        QCOMPARE(Enfant<QTabWidget>(f, "Onglets")->tabText(2),
                 QStringLiteral("Codes des disciplines et fonctions (2)"));

        // Without a selection, modify and delete do nothing.
        liste->clearSelection();
        page->Modifier1Click();
        page->Supprimer1Click();
        QCOMPARE(NombreCodes(f), 2);
    }

    void tableVide()
    {
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        s.messages.clear();
        // With no table file, the caption is the plain one with no count.
        QCOMPARE(Enfant<QTabWidget>(f, "Onglets")->tabText(2), QStringLiteral("Codes disciplines"));
        RepondDialogue(f, [](TFicheEditionDiscipline &d) {
            Remplit(d, QStringLiteral("DOC"), QStringLiteral("E0040"), QStringLiteral("Documentation"),
                    QStringLiteral("CDI"));
            d.btnOK->click();
        });
        PageCodes(f)->Ajouter1Click();
        QCOMPARE(Enfant<QTabWidget>(f, "Onglets")->tabText(2),
                 QStringLiteral("Codes des disciplines et fonctions (1)"));
        // The first add creates the file: the three-byte prefix, then the row with CRLF.
        QCOMPARE(LitFichier(fichier(QStringLiteral("DisciplinesOuFonctions.csv"))),
                 QByteArray("\xEF\xBB\xBF"
                            "DOC;E0040;Documentation;CDI\r\n"));
        QVERIFY(s.messages.isEmpty());
        s.reponsesQuestions = {true};
        PageCodes(f)->Supprimer1Click();
        QCOMPARE(Enfant<QTabWidget>(f, "Onglets")->tabText(2),
                 QStringLiteral("Codes des disciplines et fonctions (0)"));
        // Deleting the last row leaves only the prefix in the file.
        QCOMPARE(LitFichier(fichier(QStringLiteral("DisciplinesOuFonctions.csv"))), QByteArray("\xEF\xBB\xBF"));
        QCOMPARE(s.textes(Genre::Question),
                 QStringList{QStringLiteral("Supprimer le code \"DOC;E0040\" (Documentation) ?")});
        // The only message after the add is the delete question.
        QCOMPARE(s.messages.size(), 1);
    }

    void echecEcritureCodes()
    {
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        // The folder is made after construction, so startup only reported the missing file and the
        // add is the first write to fail.
        QVERIFY(QDir(dossier()).mkdir(QStringLiteral("DisciplinesOuFonctions.csv")));
        s.messages.clear();
        RepondDialogue(f, [](TFicheEditionDiscipline &d) {
            Remplit(d, QStringLiteral("DOC"), QStringLiteral("E0040"), QStringLiteral("Documentation"),
                    QStringLiteral("CDI"));
            d.btnOK->click();
        });
        PageCodes(f)->Ajouter1Click();
        // Told in French with the reason; the list stays as the file is: without the row.
        const QString csv = fichier(QStringLiteral("DisciplinesOuFonctions.csv"));
        // The error wraps the reason in TFicheCodes::MessageNonEnregistre, and the reason names
        // the path and says it is a folder.
        QCOMPARE(s.textes(Genre::Erreur),
                 QStringList{TFicheCodes::MessageNonEnregistre(
                     QStringLiteral("Impossible d'écrire \"%1\" : c'est un dossier.").arg(csv))});
        // The failed add leaves the row out of both the list and the programme's table.
        QCOMPARE(NombreCodes(f), 0);
        QCOMPARE(f.programme().ListeDisciplinesOuFonctions().nombre(), 0);
    }

    void exportSeulementAuPremierNiveau_data()
    {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<bool>("visible");
        // Only a first-level branch offers the CSV export; no selection, the root, a class or a
        // student does not.
        QTest::addRow("rien de sélectionné") << -1 << false;
        QTest::addRow("racine") << 0 << false;
        QTest::addRow("branche") << 1 << true;
        QTest::addRow("classe") << 2 << false;
        QTest::addRow("élève") << 3 << false;
    }

    void exportSeulementAuPremierNiveau()
    {
        QFETCH(int, niveau);
        QFETCH(bool, visible);
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        ArbreUtilisateurs &arbre = f.programme().arbre();
        Noeud *n = arbre.racine();
        {
            // The nodes are added while this Modification is alive; the view's index is only asked
            // for after its scope ends.
            ArbreUtilisateurs::Modification m(arbre);
            Noeud *b = arbre.brancheOuNouvelle(GenreNoeud::BrancheEleves);
            Noeud *c = arbre.ajoute(b, QStringLiteral("6A"), GenreNoeud::Classe, Images::Classe, true);
            Noeud *e = arbre.ajoute(c, QStringLiteral("DUPONT Zoé"), Images::Eleve, true, NouvelUtilisateur());
            Noeud *parNiveau[] = {n, b, c, e};
            // Levels 0 to 3 pick root, branch, class or student; -1 leaves no node, so nothing is
            // made current.
            n = niveau >= 0 ? parNiveau[niveau] : nullptr;
        }
        if (n)
            Enfant<QTreeView>(f, "Arbre1")->setCurrentIndex(Enfant<ModeleArbre>(f, "ModeleArbre1")->indexDe(n));
        // The pop-up handler is called directly; it only sets the export item's visibility for the
        // node selected.
        f.PopupMenu1Popup();
        QCOMPARE(Enfant<QAction>(f, "ExportCSV1")->isVisible(), visible);
        QCOMPARE(Enfant<QAction>(f, "ExportCSV1")->text(), QStringLiteral("&Exporter le groupe au format CSV"));
        // The codes page's menu opens through the same handler and keeps its three items.
        QStringList elements;
        // The codes page's menu keeps its name as it stands; its items are checked by text,
        // separators as "-".
        auto *popupCodes = f.findChild<QMenu *>(QStringLiteral("PopupDiscilpkines"));
        QVERIFY(popupCodes);
        for (QAction *a : popupCodes->actions())
            elements.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(elements,
                 (QStringList{QStringLiteral("&Ajouter"), QStringLiteral("&Modifier"), QStringLiteral("-"),
                              QStringLiteral("&Supprimer")}));
    }

    void detailsAuDoubleClic()
    {
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        s.messages.clear();
        // Double clicking with nothing selected shows nothing.
        f.Arbre1DblClick(); // nothing selected yet
        QVERIFY(s.messages.isEmpty());

        ArbreUtilisateurs &arbre = f.programme().arbre();
        Noeud *eleve = nullptr;
        Noeud *classe = nullptr;
        {
            ArbreUtilisateurs::Modification m(arbre);
            Noeud *b = arbre.brancheOuNouvelle(GenreNoeud::BrancheEleves);
            classe = arbre.ajoute(b, QStringLiteral("6A"), GenreNoeud::Classe, Images::Classe, true);
            PUtilisateur u = NouvelUtilisateur();
            u->Genre = GenrePersonne::Eleve;
            u->GroupePrimaire = Branches::Eleves;
            u->GroupeSecondaire = QStringLiteral("6A");
            u->Nom = QStringLiteral("DUPONT");
            eleve = arbre.ajoute(classe, QStringLiteral("DUPONT"), Images::Eleve, true, std::move(u));
        }
        Enfant<QTreeView>(f, "Arbre1")->setCurrentIndex(Enfant<ModeleArbre>(f, "ModeleArbre1")->indexDe(classe));
        // A class is not a user, so its double click shows nothing either.
        f.Arbre1DblClick();
        QVERIFY(s.messages.isEmpty());

        // The window must be shown, and the tree expanded, for the student's row to have a visible
        // rectangle.
        f.show();
        Enfant<QTreeView>(f, "Arbre1")->expandAll();
        const QRect rect =
            Enfant<QTreeView>(f, "Arbre1")->visualRect(Enfant<ModeleArbre>(f, "ModeleArbre1")->indexDe(eleve));
        QVERIFY(rect.isValid());
        // A click then a double click, as a user produces them, selects the row before opening it.
        QTest::mouseClick(Enfant<QTreeView>(f, "Arbre1")->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(Enfant<QTreeView>(f, "Arbre1")->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(s.textes(Genre::Information).size(), 1);
        // The details box includes the student's category and class on a line of its own.
        QVERIFY(s.textes(Genre::Information).constFirst().contains(QStringLiteral("\nCatégorie/Classe : Elèves/6A\n")));
    }

    void prenomsLusDansLeMemo()
    {
        // The file holds UTF-8 "zoé", "Abel" and "abel" with CRLF endings.
        QVERIFY(EcritFichier(fichier(QStringLiteral("PrenomsAccentues.TXT")), "zo\xC3\xA9\r\nAbel\r\nabel\r\n"));
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        // The case-only duplicate "abel" is gone and the rest is sorted without regard to case.
        QCOMPARE(Enfant<QPlainTextEdit>(f, "Memo1")->toPlainText(), QStringLiteral("Abel\nzoé"));
        QCOMPARE(f.programme().lignesPrenoms(), (QStringList{QStringLiteral("Abel"), QStringLiteral("zoé")}));
        // lignesPrenoms reads the memo as it is now, so the user's edit is seen, no-break space
        // kept.
        Enfant<QPlainTextEdit>(f, "Memo1")->appendPlainText(QStringLiteral("Marie\u00A0Hélène"));
        // The user's edits count, no-break space included.
        QCOMPARE(f.programme().lignesPrenoms().last(), QStringLiteral("Marie\u00A0Hélène"));
    }

    void comparaisonAvecUnExportPrecedent()
    {
        const QString avant = QStringLiteral(TIROLAN_SAMPLES "/ExportXML_ElevesSansAdresses.zip");
        const QString apres = QStringLiteral(TIROLAN_SAMPLES "/plus_tard/ExportXML_ElevesSansAdresses.zip");
        // The later export is optional among the samples; without it the slot is skipped, not
        // failed.
        if (!QFile::exists(apres))
            QSKIP("the later export of the demo school is not in samples/");
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        // A fixed date makes the comparison's result repeatable.
        f.programme().changeDateDuJour(QDate(2026, 12, 1));
        // Before any students load, the comparison says which load comes first.
        s.messages.clear();
        // Without a current students load, the comparison explains which file to load first.
        f.findChild<QAction *>(QStringLiteral("Comparer1"))->trigger();
        QCOMPARE(s.textes(InteractionsScriptees::Genre::Erreur),
                 QStringList{QStringLiteral("Chargez d'abord le fichier des élèves actuel : l'export précédent est "
                                            "comparé avec lui.")});
        // The current students are loaded straight through the programme, without the window's
        // file dialog.
        f.programme().ImporterEleves(apres);
        // The comparison's file dialog gets the earlier export.
        s.fichiersAOuvrir = {avant};
        f.findChild<QAction *>(QStringLiteral("Comparer1"))->trigger();
        // The changes page comes to the front with its table and its counts.
        auto *onglets = Enfant<QTabWidget>(f, "Onglets");
        QCOMPARE(onglets->currentWidget()->objectName(), QStringLiteral("OngletChangements"));
        const QByteArray attendu = LitFichier(QStringLiteral(TIROLAN_TEST_DATA "/ecole_demo/changements.csv"));
        // One table row for each CRLF line of the expected file, less its header line.
        QCOMPARE(Enfant<QTreeView>(f, "LVChangements")->model()->rowCount(), attendu.count("\r\n") - 1);
        QVERIFY(Enfant<QLabel>(f, "ResumeChangements")->text().startsWith(QStringLiteral("9 arrivées, 14 départs")));
        // The page's button writes the changes file.
        const QString csv = fichier(QStringLiteral("changements.csv"));
        // The save dialog is answered with a path in the slot's folder.
        s.fichiersAEnregistrer = {csv};
        Enfant<QPushButton>(f, "ExporterChangements")->click();
        QCOMPARE(LitFichier(csv), attendu);
    }

    void chargementDuPersonnel()
    {
        const QString sts = QStringLiteral(TIROLAN_SAMPLES "/sts_emp_0646881G_2026.xml");
        QVERIFY(QFile::exists(sts));
        InteractionsPendantChargement s;
        TFichePrincipale f(&s, dossier());
        // Set after construction so the probes see the fully built window.
        s.fenetre = &f;
        f.show();
        s.fichiersAOuvrir = {sts};
        // The file dialog takes sts from the list; the probe runs at the first progress report of
        // the load.
        f.findChild<QAction *>(QStringLiteral("Ouvrir1"))->trigger();

        // During the load: closing refused, commands switched off, no second load.
        QVERIFY(s.essaye);
        QVERIFY(s.resteeOuverte);
        QVERIFY(!s.menuActif);
        QVERIFY(!s.codesActifs);
        // The wait window is shown once and closed once for the load.
        QCOMPARE(s.attenteMontree, 1);
        QCOMPARE(s.attenteFermee, 1);
        QVERIFY(s.fichiersAOuvrir.isEmpty());
        // Afterwards: everything back, the caption counts the users, the root stays open.
        QVERIFY(f.menuBar()->isEnabled());
        QVERIFY(f.findChild<QAction *>(QStringLiteral("Ajouter1"))->isEnabled());
        // The caption must give the number of users the tree holds after the load.
        const int nombre = NombreUsers(f.programme().arbre().racine());
        QVERIFY(nombre > 0);
        QCOMPARE(f.windowTitle(), QStringLiteral(":: Zelmor Tirolan V3.1.0.0 :: %1 utilisateur(s)").arg(nombre));
        QVERIFY(Enfant<QTreeView>(f, "Arbre1")->isExpanded(Enfant<ModeleArbre>(f, "ModeleArbre1")->index(0, 0)));
        // The log starts with a line of 80 '#' followed by the name of the loaded file.
        QCOMPARE(Enfant<MemoNumerote>(f, "MCommentaires")->document()->findBlockByNumber(0).text(),
                 QString(80, QLatin1Char('#')));
        QCOMPARE(Enfant<MemoNumerote>(f, "MCommentaires")->document()->findBlockByNumber(1).text(),
                 QStringLiteral("Fichier de la base professeurs : \"%1\"").arg(sts));
        QVERIFY(f.close());
        // Closing the window empties the tree: the root has no children left.
        QVERIFY(f.programme().arbre().racine()->nombreEnfants() == 0); // every record freed on closing
    }

    void commandesCoupeesPendantUnChargement()
    {
        // While a load holds the tree, not one command of the window can be reached, whichever
        // way it would come (menus, pop-up menus, keys, the codes list, drops); afterwards each
        // is back as it was.
        ecritCodes("ENS;L0202;LETTRES MODERNES;Lettres\r\n");
        const QString sts = QStringLiteral(TIROLAN_SAMPLES "/sts_emp_0646881G_2026.xml");
        // A recent file makes FichierRecent1 and ViderFichiersRecents reachable before the load.
        Placement().setValue(QStringLiteral("FichiersRecents"), QStringList{sts});
        InteractionsCommandesCoupees s;
        TFichePrincipale f(&s, dossier());
        s.fenetre = &f;
        f.show();
        // A current row on the codes list enables Modifier1 and Supprimer1 and gives the emitted
        // activation a valid index.
        ListeCodes(f)->setCurrentIndex(ListeCodes(f)->model()->index(0, 0));
        const QStringList avant = Atteignables(f);
        // Every one of these must be reachable before the load, so their absence during it proves
        // something.
        for (const char *nom : {"ChargerlefichierdesElvessansadresse1",
                                "Ouvrir1",
                                "Comparer1",
                                "ExporterChangements1",
                                "FichierRecent1",
                                "ViderFichiersRecents",
                                "Quitter1",
                                "MICumulerplusieursbases",
                                "Aide1",
                                "Aproposde1",
                                "ReglesComptes1",
                                "Rechercher1",
                                "DetailsClavier",
                                "EffaceRecherche",
                                "EffaceRechercheArbre",
                                "EnregistrerJournal1",
                                "EffacerJournal1",
                                "Ajouter1",
                                "Modifier1",
                                "Supprimer1"})
            QVERIFY2(avant.contains(QLatin1String(nom)), nom);
        QVERIFY(f.acceptDrops());

        s.fichiersAOuvrir = {sts};
        Enfant<QAction>(f, "Ouvrir1")->trigger();
        QVERIFY(s.vu);
        // Joined into one string so a failure shows every action still reachable.
        QCOMPARE(s.atteignables.join(QLatin1Char(',')), QString());
        QVERIFY(!s.depotsPris);
        QVERIFY(!s.ligneOuverte);

        // After the load the reachable set is exactly as before, and drops are accepted again.
        QCOMPARE(Atteignables(f), avant);
        QVERIFY(f.acceptDrops());
    }

    void importEtExportParLesMenus()
    {
        // The menu item and the tree's pop-up item give the same file as tirolan-cli.
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        f.programme().changeDateDuJour(QDate(2026, 9, 1));
        // The startup error about the missing codes file is cleared so only the load's messages
        // are counted.
        s.messages.clear(); // the start-up box about the missing code table
        f.show();
        s.fichiersAOuvrir = {QStringLiteral(TIROLAN_SAMPLES "/ExportXML_ElevesSansAdresses.zip")};
        // The students load asks one question, answered yes.
        s.reponsesQuestions = {true};
        f.findChild<QAction *>(QStringLiteral("ChargerlefichierdesElvessansadresse1"))->trigger();
        QCOMPARE(s.textes(Genre::Question).size(), 1);
        QCOMPARE(s.commentairesAffiches, 1);

        // The students branch is found by its name under the root.
        Noeud *eleves = ChercheNoeud(f.programme().arbre().racine(), Branches::Eleves);
        QVERIFY(eleves);
        Enfant<QTreeView>(f, "Arbre1")->setCurrentIndex(Enfant<ModeleArbre>(f, "ModeleArbre1")->indexDe(eleves));
        f.PopupMenu1Popup();
        // With that first-level branch current, the export item is shown.
        QVERIFY(Enfant<QAction>(f, "ExportCSV1")->isVisible());
        const QString csv = fichier(QStringLiteral("eleves.csv"));
        s.fichiersAEnregistrer = {csv};
        Enfant<QAction>(f, "ExportCSV1")->trigger();
        QCOMPARE(s.textes(Genre::Erreur), QStringList());
        QFile obtenu(csv), attendu(QStringLiteral(TIROLAN_TEST_DATA "/ecole_demo/eleves.csv"));
        QVERIFY(obtenu.open(QIODevice::ReadOnly) && attendu.open(QIODevice::ReadOnly));
        // The export is compared byte for byte with the expected file.
        QCOMPARE(obtenu.readAll(), attendu.readAll());
    }

    void attenteAvecAvancement_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("fichierCharge");
        QTest::addColumn<QString>("unite");
        // Each row: the menu action to trigger, the file to load, and the plural unit the count
        // reports end with.
        QTest::addRow("élèves") << QStringLiteral("ChargerlefichierdesElvessansadresse1")
                                << QStringLiteral(TIROLAN_SAMPLES "/ExportXML_ElevesSansAdresses.zip")
                                << QStringLiteral("élèves");
        QTest::addRow("personnels") << QStringLiteral("Ouvrir1")
                                    << QStringLiteral(TIROLAN_SAMPLES "/sts_emp_0646881G_2026.xml")
                                    << QStringLiteral("personnels");
    }

    void attenteAvecAvancement()
    {
        QFETCH(QString, menu);
        QFETCH(QString, fichierCharge);
        QFETCH(QString, unite);
        InteractionsAttente s;
        TFichePrincipale f(&s, dossier());
        // Installs the paint counter on the real wait window before anything is loaded.
        s.suit(f);
        // An interval of 0 lets every report reach the window.
        f.programme().changeIntervalleAvancement(0); // every report reaches the window
        f.programme().changeDateDuJour(QDate(2026, 9, 1));
        f.show();
        s.fichiers = {fichierCharge};
        // The child name is passed as Latin-1 bytes.
        Enfant<QAction>(f, menu.toLatin1().constData())->trigger();

        QVERIFY(s.vus.size() > 2);
        // The first report comes before anything is read: window shown and painted already.
        const auto &premier = s.vus.constFirst();
        QCOMPARE(premier.fait, 0);
        QVERIFY(premier.visible);
        QVERIFY(premier.peintures > 0);
        // A maximum of 0 makes the bar a busy indicator with no value.
        QCOMPARE(premier.maximum, 0); // a bar that only says work goes on
        // Then the counts grow, the bar and its words follow them, and the last says it all.
        qint64 precedent = -1;
        int comptes = 0;
        // Every report must find the wait window shown and its text equal to the report's, but
        // only reports ending in the unit are counted and checked for progress.
        for (const auto &v : std::as_const(s.vus)) {
            QVERIFY(v.visible);
            QCOMPARE(v.affiche, v.texte);
            if (!v.texte.endsWith(QLatin1Char(' ') + unite))
                continue;
            ++comptes;
            QVERIFY(v.fait >= precedent);
            // A total of 0 means the total is unknown, so only a known total bounds the count.
            QVERIFY(v.total == 0 || v.fait <= v.total);
            if (v.total > 0)
                QCOMPARE(v.valeur, int(v.fait * 1000 / v.total));
            precedent = v.fait;
        }
        QVERIFY(comptes > 2);
        // The count's last report says it all (the groups' pass may come after it).
        auto dernier = s.vus.constLast();
        for (const auto &v : std::as_const(s.vus))
            if (v.texte.endsWith(QLatin1Char(' ') + unite))
                dernier = v;
        QVERIFY(dernier.fait > 0);
        QCOMPARE(dernier.total, dernier.fait);
        // The unit of a count above one is the plural given, less its final "s" for one.
        QCOMPARE(dernier.texte, Avancement::TexteCompte(dernier.fait, dernier.fait, unite.chopped(1), unite));
        // The window was painted again between the first report and the last count.
        QVERIFY(dernier.peintures > premier.peintures);
        // The wait window is hidden once the load is over.
        QVERIFY(!s.patientez->isVisible());
    }

    void gardesDesCodes()
    {
        ecritCodes("ENS;L0202;LETTRES MODERNES;Lettres\r\nDIR;D0010;DIRECTION;Direction\r\n");
        const QString csv = fichier(QStringLiteral("DisciplinesOuFonctions.csv"));
        const QByteArray avant = LitFichier(csv);
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        f.show();
        f.activateWindow();
        // Key clicks reach the window's shortcuts only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto *liste = ListeCodes(f);
        // The pager has no menu of its own: the codes' menu opens on the codes list alone.
        QCOMPARE(Enfant<QTabWidget>(f, "Onglets")->contextMenuPolicy(), Qt::DefaultContextMenu);
        // Only the codes list has the custom context menu; the tab widget keeps the default one.
        QCOMPARE(liste->contextMenuPolicy(), Qt::CustomContextMenu);

        Enfant<QTabWidget>(f, "Onglets")->setCurrentWidget(PageCodes(f));
        liste->setFocus();
        // After the sort on the function column, row 0 is DIR.
        liste->setCurrentIndex(liste->model()->index(0, 0)); // DIR
        // "Supprimer" and the Delete key ask first; No keeps the row and the file.
        s.reponsesQuestions = {false};
        f.findChild<QAction *>(QStringLiteral("Supprimer1"))->trigger();
        s.reponsesQuestions = {false};
        // The Delete key on the list asks the same question as the menu item.
        QTest::keyClick(liste, Qt::Key_Delete);
        const QString question = QStringLiteral("Supprimer le code \"DIR;D0010\" (DIRECTION) ?");
        QCOMPARE(s.textes(Genre::Question), (QStringList{question, question}));
        QCOMPARE(NombreCodes(f), 2);
        QCOMPARE(LitFichier(csv), avant);

        // OK with an empty function or code keeps the dialog open and says why.
        int ouvertures = 0;
        // An empty code and a code of blanks are refused alike, blanks not counting as a value.
        for (const QString &code : {QString(), QStringLiteral("  ")}) {
            RepondDialogue(f, [&ouvertures, code](TFicheEditionDiscipline &d) {
                ++ouvertures;
                Remplit(d, QStringLiteral("ENS"), code, QStringLiteral("Libellé"), QString());
                d.btnOK->click();
                // OK with a missing value leaves the dialog open with its red line shown.
                QVERIFY(d.isVisible());
                QCOMPARE(d.LabelObligatoires->text(), QStringLiteral("La fonction et le code sont obligatoires."));
                QVERIFY(d.LabelObligatoires->isVisibleTo(&d));
                d.btnAnnuler->click();
            });
            PageCodes(f)->Ajouter1Click();
        }
        RepondDialogue(f, [&ouvertures](TFicheEditionDiscipline &d) {
            ++ouvertures;
            // The red line of an earlier refusal does not carry over to a new opening of the
            // dialog.
            QVERIFY(!d.LabelObligatoires->isVisibleTo(&d)); // a new edit starts clean
            // Return on an empty dialog is refused like OK.
            QTest::keyClick(d.ECode, Qt::Key_Return); // Enter on an empty dialog
            QVERIFY(d.isVisible());
            d.close();
        });
        PageCodes(f)->Ajouter1Click();
        // Three openings prove every RepondDialogue call found its dialog.
        QCOMPARE(ouvertures, 3);
        QCOMPARE(NombreCodes(f), 2);
        QCOMPARE(LitFichier(csv), avant);

        // Enter and a double click on a row open it for modification.
        QStringList ouverts;
        const auto note = [&ouverts](TFicheEditionDiscipline &d) {
            ouverts.append(d.ECode->text());
            d.btnAnnuler->click();
        };
        // The active window is set again after the dialogs before keys are sent to the list.
        f.activateWindow(); // back from the dialogs
        QVERIFY(QTest::qWaitForWindowActive(&f));
        liste->setFocus();
        RepondDialogue(f, note);
        // Return on the current row, row 0 DIR, opens it for modification.
        QTest::keyClick(liste, Qt::Key_Return);
        RepondDialogue(f, note);
        // The centre of row 1's code cell, L0202, takes the click and the double click.
        const QRect rect = liste->visualRect(liste->model()->index(1, 1));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(ouverts, (QStringList{QStringLiteral("D0010"), QStringLiteral("L0202")}));
        QVERIFY(s.textes(Genre::Erreur).isEmpty());
    }

    void codesSansDestructionParDefaut()
    {
        ecritCodes("ENS;L0202;LETTRES MODERNES;Lettres\r\nDIR;D0010;DIRECTION;Direction\r\n");
        const QString csv = fichier(QStringLiteral("DisciplinesOuFonctions.csv"));
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        auto *liste = ListeCodes(f);
        auto *ajouter = Enfant<QAction>(f, "Ajouter1");
        auto *modifier = Enfant<QAction>(f, "Modifier1");
        auto *supprimer = Enfant<QAction>(f, "Supprimer1");

        // "Modifier" and "Supprimer" act on the row chosen: off without one.
        QVERIFY(!liste->selectionModel()->hasSelection());
        QVERIFY(ajouter->isEnabled());
        QVERIFY(!modifier->isEnabled());
        QVERIFY(!supprimer->isEnabled());
        // Row 1 after the sort on the function column is ENS;L0202.
        liste->setCurrentIndex(liste->model()->index(1, 0)); // ENS;L0202
        QVERIFY(modifier->isEnabled() && supprimer->isEnabled());
        liste->clearSelection();
        QVERIFY(!modifier->isEnabled() && !supprimer->isEnabled());

        // The dialog's caption says what it does; a row of the function and code of another
        // row is refused in its red line, whatever the case and the blanks.
        f.show();
        // Moved off the screen's centre, so a dialog centred on the screen would not pass the
        // centring check below.
        f.move(f.screen()->availableGeometry().topLeft() + QPoint(60, 40));
        QStringList vus;
        QPoint centre;
        RepondDialogue(f, [&vus, &centre](TFicheEditionDiscipline &d) {
            vus.append(d.windowTitle());
            centre = d.geometry().center();
            // " dir " and "d0010" match DIR;D0010 once blanks are trimmed and case folded, so the
            // add is refused as a duplicate.
            Remplit(d, QStringLiteral(" dir "), QStringLiteral("d0010"), QStringLiteral("Autre"), QString());
            d.btnOK->click();
            QVERIFY(d.isVisible());
            QVERIFY(d.LabelObligatoires->isVisibleTo(&d));
            vus.append(d.LabelObligatoires->text());
            d.btnAnnuler->click();
        });
        ajouter->trigger();
        // Centred on the main window, not on the page it belongs to.
        QVERIFY2((centre - f.frameGeometry().center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
        liste->setCurrentIndex(liste->model()->index(1, 0)); // ENS;L0202
        RepondDialogue(f, [&vus](TFicheEditionDiscipline &d) {
            vus.append(d.windowTitle());
            // Its own function and code are no duplicate.
            d.EAbreviation->setText(QStringLiteral("Lettres modernes"));
            d.btnOK->click();
            vus.append(d.isVisible() ? QStringLiteral("ouvert") : QStringLiteral("fermé"));
        });
        modifier->trigger();
        RepondDialogue(f, [&vus](TFicheEditionDiscipline &d) {
            vus.append(d.windowTitle());
            // Giving ENS;L0202 the function and code of DIR;D0010 is refused.
            d.CBFonction->setEditText(QStringLiteral("DIR"));
            d.ECode->setText(QStringLiteral("D0010"));
            d.btnOK->click();
            vus.append(d.LabelObligatoires->text());
            d.btnAnnuler->click();
        });
        modifier->trigger();
        QCOMPARE(vus,
                 (QStringList{
                     QStringLiteral("Ajouter un code"), QStringLiteral("Ce code existe déjà pour cette fonction."),
                     QStringLiteral("Modifier le code"), QStringLiteral("fermé"), QStringLiteral("Modifier le code"),
                     QStringLiteral("Ce code existe déjà pour cette fonction.")}));
        QCOMPARE(NombreCodes(f), 2);
        // Only the accepted modification reached the file.
        QVERIFY(LitFichier(csv).contains("ENS;L0202;LETTRES MODERNES;Lettres modernes\r\n"));
        QVERIFY(LitFichier(csv).contains("DIR;D0010;DIRECTION;Direction\r\n"));
        // The labels and the messages speak of a function and a code.
        auto *d = f.findChild<TFicheEditionDiscipline *>(QStringLiteral("FicheEditionDiscipline"));
        QStringList libelles;
        for (const QLabel *l : d->findChildren<QLabel *>())
            if (!l->text().isEmpty() && l != d->LabelObligatoires)
                libelles.append(l->text());
        QVERIFY(libelles.contains(QStringLiteral("Fonction : ")));
        QVERIFY(libelles.contains(QStringLiteral("Code : ")));
        QCOMPARE(TFicheEditionDiscipline::MessageObligatoires(),
                 QStringLiteral("La fonction et le code sont obligatoires."));

        // The questions that delete have "Non" for their default answer: a code row, the log.
        s.messages.clear();
        liste->setCurrentIndex(liste->model()->index(0, 0));
        s.reponsesQuestions = {false};
        supprimer->trigger();
        Enfant<MemoNumerote>(f, "MCommentaires")->setPlainText(QStringLiteral("une ligne"));
        s.reponsesQuestions = {false};
        Enfant<QAction>(f, "EffacerJournal1")->trigger();
        QCOMPARE(s.messages.size(), 2);
        for (const auto &m : std::as_const(s.messages)) {
            QCOMPARE(m.genre, Genre::Question);
            // nonParDefaut records whether the question made "Non" its default answer.
            QVERIFY2(m.nonParDefaut, qPrintable(m.texte));
        }
        QCOMPARE(NombreCodes(f), 2);
        // A declined question leaves both the code row and the log as they were.
        QCOMPARE(Enfant<MemoNumerote>(f, "MCommentaires")->toPlainText(), QStringLiteral("une ligne"));
    }

    void echecEcritureModificationEtSuppression()
    {
        ecritCodes("ENS;L0202;LETTRES MODERNES;Lettres\r\n");
        const QString csv = fichier(QStringLiteral("DisciplinesOuFonctions.csv"));
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        auto *liste = ListeCodes(f);
        // The file replaced by a folder: no save can succeed from now on.
        QVERIFY(QFile::remove(csv));
        QVERIFY(QDir(dossier()).mkdir(QStringLiteral("DisciplinesOuFonctions.csv")));
        liste->setCurrentIndex(liste->model()->index(0, 0));
        RepondDialogue(f, [](TFicheEditionDiscipline &d) {
            d.EAbreviation->setText(QStringLiteral("Autre"));
            d.btnOK->click();
        });
        PageCodes(f)->Modifier1Click();
        // The failed modification leaves the row as it was.
        QCOMPARE(liste->model()->index(0, 3).data().toString(), QStringLiteral("Lettres"));
        s.reponsesQuestions = {true};
        PageCodes(f)->Supprimer1Click();
        // The failed delete keeps the row in the list.
        QCOMPARE(NombreCodes(f), 1);
        QCOMPARE(liste->model()->index(0, 1).data().toString(), QStringLiteral("L0202"));
        QCOMPARE(s.textes(Genre::Erreur).size(), 2);
        // Each of the two errors gives the folder as the reason.
        for (const QString &e : s.textes(Genre::Erreur))
            QVERIFY(e.contains(QStringLiteral(" : c'est un dossier.")));
    }

    void dossierDuProgrammeEnLectureSeule()
    {
        ecritCodes("ENS;L0202;LETTRES MODERNES;Lettres\r\n");
        QVERIFY(EcritFichier(fichier(QStringLiteral("Tirolan.xml")),
                             "<?xml version=\"1.0\"?>\r\n<Configuration>\r\n<CumulerPlusieursBases>1"
                             "</CumulerPlusieursBases>\r\n</Configuration>\r\n"));
        QTemporaryDir config;
        QVERIFY(config.isValid());
        // The previous value is kept so the guard can put it back.
        const QByteArray ancienXdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // The guard runs on every exit, including an early return from a failed QVERIFY: it gives
        // write permission back so the temporary folder can be deleted, and restores
        // XDG_CONFIG_HOME.
        const auto rend = qScopeGuard([&] {
            QFile::setPermissions(dossier(), QFile::permissions(dossier()) | QFileDevice::WriteOwner);
            qputenv("XDG_CONFIG_HOME", ancienXdg);
        });
        // Read and execute only, for owner and group: the folder can be listed but nothing can be
        // written in it.
        QVERIFY(QFile::setPermissions(dossier(),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup));
        QVERIFY(!Programme::DossierInscriptible(dossier()));
        const QByteArray codesLivres = LitFichier(fichier(QStringLiteral("DisciplinesOuFonctions.csv")));

        QString perso;
        {
            InteractionsScriptees s;
            TFichePrincipale f(&s, dossier());
            // With the program folder read-only, the programme switches to a user folder under
            // XDG_CONFIG_HOME.
            perso = f.programme().DossierUtilisateur();
            QVERIFY(perso.startsWith(config.path()));
            // Told once, in an information box naming the folder; no error box.
            QCOMPARE(s.textes(Genre::Information),
                     QStringList{Programme::MessageDossierUtilisateur(f.programme().RepertoireProgramme(), perso)});
            QVERIFY(s.textes(Genre::Erreur).isEmpty());
            // The path is built by plain concatenation, so the user folder ends with a separator.
            QCOMPARE(f.programme().FichierConfiguration(), perso + QStringLiteral("Tirolan.xml"));
            QCOMPARE(f.programme().FichierDisciplinesOuFonctions(),
                     perso + QStringLiteral("DisciplinesOuFonctions.csv"));
            // Started from the shipped copies: the option and the code are there.
            QVERIFY(Enfant<QAction>(f, "MICumulerplusieursbases")->isChecked());
            QCOMPARE(NombreCodes(f), 1);
            RepondDialogue(f, [](TFicheEditionDiscipline &d) {
                Remplit(d, QStringLiteral("DOC"), QStringLiteral("E0040"), QStringLiteral("Documentation"),
                        QStringLiteral("CDI"));
                d.btnOK->click();
            });
            PageCodes(f)->Ajouter1Click();
            QCOMPARE(NombreCodes(f), 2);
            Enfant<QAction>(f, "MICumulerplusieursbases")->trigger();
            f.show();
            s.messages.clear();
            // Closing writes the configuration to the user folder with no error.
            QVERIFY(f.close());
            QVERIFY(s.textes(Genre::Erreur).isEmpty());
        }
        QVERIFY(LitFichier(perso + QStringLiteral("DisciplinesOuFonctions.csv"))
                    .contains("DOC;E0040;Documentation;CDI\r\n"));
        QVERIFY(LitFichier(perso + QStringLiteral("Tirolan.xml"))
                    .contains("<CumulerPlusieursBases>0</CumulerPlusieursBases>"));
        // The shipped codes file in the read-only folder is untouched.
        QCOMPARE(LitFichier(fichier(QStringLiteral("DisciplinesOuFonctions.csv"))), codesLivres);

        // The next start uses the user's files and says nothing more.
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        // The second start finds the user files, says nothing and uses them.
        QVERIFY(s.messages.isEmpty());
        QCOMPARE(NombreCodes(f), 2);
        QVERIFY(!Enfant<QAction>(f, "MICumulerplusieursbases")->isChecked());
    }

    void placementMaximiseeEtHorsEcran()
    {
        // The primary screen's area, used for the first window's position and for the off-screen
        // case.
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        {
            InteractionsScriptees s;
            TFichePrincipale f(&s, dossier());
            f.show();
            f.move(zone.topLeft() + QPoint(30, 40));
            f.resize(760, 420);
            f.showMaximized();
            // QTRY waits for the maximised state, which the platform may apply later.
            QTRY_VERIFY(f.isMaximized());
            QVERIFY(f.close());
        }
        {
            QSettings p = Placement();
            // The maximised state is saved as a flag beside the bounds.
            QVERIFY(p.value(QStringLiteral("Maximisee")).toBool());
            // The normal bounds are kept, not the maximised ones.
            QCOMPARE(p.value(QStringLiteral("Width")).toInt(), 760);
            QCOMPARE(p.value(QStringLiteral("Height")).toInt(), 420);
        }
        {
            InteractionsScriptees s;
            TFichePrincipale f(&s, dossier());
            f.show();
            QTRY_VERIFY(f.isMaximized());
            // Leaving the maximised state gives back the saved normal size.
            f.showNormal();
            QTRY_COMPARE(f.size(), QSize(760, 420));
        }

        // Off every screen: back in the middle of the primary screen, with the saved size.
        {
            QSettings p = Placement();
            p.clear();
            // A position 5000 pixels beyond the area's corner is on no screen.
            p.setValue(QStringLiteral("PosX"), zone.right() + 5000);
            p.setValue(QStringLiteral("PosY"), zone.bottom() + 5000);
            p.setValue(QStringLiteral("Width"), 600);
            p.setValue(QStringLiteral("Height"), 400);
        }
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        f.show();
        // Such a window is brought back onto the primary screen, centred across its width, and not
        // maximised.
        QVERIFY(zone.intersects(f.frameGeometry()));
        QCOMPARE(f.x(), zone.x() + (zone.width() - f.frameGeometry().width()) / 2);
        QVERIFY(!f.isMaximized());
    }

    void detailsParEntree()
    {
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        s.messages.clear();
        ArbreUtilisateurs &arbre = f.programme().arbre();
        Noeud *eleve = nullptr;
        {
            ArbreUtilisateurs::Modification m(arbre);
            Noeud *b = arbre.brancheOuNouvelle(GenreNoeud::BrancheEleves);
            Noeud *classe = arbre.ajoute(b, QStringLiteral("6A"), GenreNoeud::Classe, Images::Classe, true);
            PUtilisateur u = NouvelUtilisateur();
            u->Genre = GenrePersonne::Eleve;
            u->GroupePrimaire = Branches::Eleves;
            u->GroupeSecondaire = QStringLiteral("6A");
            u->Nom = QStringLiteral("DUPONT");
            eleve = arbre.ajoute(classe, QStringLiteral("DUPONT"), Images::Eleve, true, std::move(u));
        }
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto *vue = Enfant<QTreeView>(f, "Arbre1");
        vue->expandAll();
        vue->setFocus();
        vue->setCurrentIndex(Enfant<ModeleArbre>(f, "ModeleArbre1")->indexDe(eleve));
        // Return and Enter each open the details of the current student.
        QTest::keyClick(vue, Qt::Key_Return);
        QTest::keyClick(vue, Qt::Key_Enter);
        QCOMPARE(s.textes(Genre::Information), (QStringList{TexteDetails(eleve), TexteDetails(eleve)}));
    }

    void raccourcis()
    {
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Quit is Ctrl+Q, help F1 and the group export Ctrl+E; About has no shortcut.
        QCOMPARE(Enfant<QAction>(f, "Quitter1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(Enfant<QAction>(f, "Aide1")->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(Enfant<QAction>(f, "Aproposde1")->shortcut().isEmpty());
        QCOMPARE(Enfant<QAction>(f, "ExportCSVClavier")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        // The startup error about the missing codes table is cleared so the later checks see only
        // these shortcuts' messages.
        s.messages.clear(); // the start-up box about the missing code table

        // F1: the help window, which the user reads while working (not modal).
        QVERIFY(!f.findChild<QDialog *>(QStringLiteral("FicheAide")));
        QTest::keyClick(&f, Qt::Key_F1);
        auto *aide = f.findChild<QDialog *>(QStringLiteral("FicheAide"));
        QVERIFY(aide && aide->isVisible());
        QVERIFY(!aide->isModal());
        aide->close();
        // The About box stays in the same menu, after the help.
        const QList<QAction *> menuAide = Enfant<QMenu>(f, "N1")->actions();
        // Help, a separator, then About, in that order.
        QCOMPARE(menuAide.size(), 3);
        QCOMPARE(menuAide[0], Enfant<QAction>(f, "Aide1"));
        QVERIFY(menuAide[1]->isSeparator());
        QCOMPARE(menuAide[2], Enfant<QAction>(f, "Aproposde1"));
        bool aProposOuvert = false;
        // About blocks in its own event loop, so this queued call runs inside it, notes that it is
        // shown and rejects it.
        QTimer::singleShot(0, &f, [&] {
            auto *a = f.findChild<QDialog *>(QStringLiteral("FicheAPropos"));
            aProposOuvert = a && a->isVisible();
            if (a)
                a->reject();
        });
        menuAide[2]->trigger();
        QVERIFY(aProposOuvert);
        // The offscreen platform gives the focus back to no one after a modal box.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));

        // Ctrl+E: the export of the first-level branch selected (the save dialog is asked).
        ArbreUtilisateurs &arbre = f.programme().arbre();
        Noeud *branche = nullptr;
        {
            ArbreUtilisateurs::Modification m(arbre);
            branche = arbre.brancheOuNouvelle(GenreNoeud::BrancheEleves);
            Noeud *classe = arbre.ajoute(branche, QStringLiteral("6A"), GenreNoeud::Classe, Images::Classe, true);
            PUtilisateur u = NouvelUtilisateur();
            u->Nom = QStringLiteral("DUPONT");
            arbre.ajoute(classe, QStringLiteral("DUPONT"), Images::Eleve, true, std::move(u));
        }
        auto *vue = Enfant<QTreeView>(f, "Arbre1");
        vue->setFocus();
        QCOMPARE(QApplication::focusWidget(), vue);
        // The root offers no export, so no save dialog is asked and no name is proposed.
        vue->setCurrentIndex(Enfant<ModeleArbre>(f, "ModeleArbre1")->index(0, 0)); // the root: nothing
        QTest::keyClick(vue, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(s.dernierNomPropose.isEmpty());
        vue->setCurrentIndex(Enfant<ModeleArbre>(f, "ModeleArbre1")->indexDe(branche));
        QTest::keyClick(vue, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(s.textes(Genre::Erreur), QStringList());
        // The proposed file name ends with the branch's name.
        QVERIFY(s.dernierNomPropose.endsWith(Branches::Eleves));

        // Ctrl+Q quits.
        QTest::keyClick(vue, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!f.isVisible());
    }

    void tailleMinimale()
    {
        // The window may be made as narrow as 640 pixels: the tab bar scrolls, each page can
        // still be reached, and the codes' columns still show.
        ecritCodes("ENS;L0202;LETTRES MODERNES;Lettres\r\n");
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        f.show();
        // Asked for 100 by 100, the window stops at its minimum width of 640.
        f.resize(100, 100); // as small as the user can drag it
        QCOMPARE(f.width(), 640);
        auto *onglets = Enfant<QTabWidget>(f, "Onglets");
        QTabBar *barre = onglets->tabBar();
        QVERIFY(barre->usesScrollButtons());
        // The six captions are wider than the window: they are not cut, they scroll.
        QCOMPARE(onglets->count(), 6);
        // ElideNone keeps the captions whole, so the bar has to scroll.
        QCOMPARE(barre->elideMode(), Qt::ElideNone);
        QVERIFY(barre->sizeHint().width() > onglets->width());
        for (int i = 0; i < onglets->count(); ++i) {
            onglets->setCurrentIndex(i);
            // The tab chosen is brought into sight, clear of the scroll buttons.
            const QRect tab = barre->tabRect(i);
            QVERIFY2(barre->rect().contains(tab), qPrintable(onglets->tabText(i)));
            // The tab bar's child widgets are its scroll buttons; hidden ones do not count.
            for (const QWidget *bouton : barre->findChildren<QWidget *>())
                if (bouton->isVisible())
                    QVERIFY2(!bouton->geometry().intersects(tab), qPrintable(onglets->tabText(i)));
            QVERIFY(onglets->currentWidget()->isVisible());
        }
        onglets->setCurrentWidget(PageCodes(f));
        QTreeView *liste = ListeCodes(f);
        // The first three columns of the codes list must still fit in its viewport at the minimum
        // size.
        const int colonnes = liste->columnWidth(0) + liste->columnWidth(1) + liste->columnWidth(2);
        QVERIFY(liste->viewport()->width() > colonnes);
    }

    void placementPlusGrandQueLEcran_data()
    {
        // Saved on a larger screen or at a smaller scale: a placement the screen cannot hold.
        QTest::addColumn<QRect>("cadre");
        // Each row goes beyond the screen in a different way: too wide and tall, too far right,
        // too low.
        QTest::addRow("larger than the screen") << QRect(100, 80, 2400, 1500);
        QTest::addRow("its right part beyond the screen") << QRect(600, 20, 700, 400);
        QTest::addRow("its foot beyond the screen") << QRect(20, 500, 700, 400);
    }

    void placementPlusGrandQueLEcran()
    {
        QFETCH(QRect, cadre);
        {
            QSettings p = Placement();
            p.setValue(QStringLiteral("PosX"), cadre.x());
            p.setValue(QStringLiteral("PosY"), cadre.y());
            p.setValue(QStringLiteral("Width"), cadre.width());
            p.setValue(QStringLiteral("Height"), cadre.height());
        }
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        f.show();
        const QRect zone = f.screen()->availableGeometry();
        // A screen large enough to hold a row would make that row prove nothing, so the row has to
        // exceed it.
        QVERIFY(cadre.width() > zone.width() || cadre.right() > zone.right() || cadre.bottom() > zone.bottom());
        // Brought inside the screen it lands on, as large as it was when the screen can hold it.
        QTRY_VERIFY2(zone.contains(f.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(f.frameGeometry().x())
                                    .arg(f.frameGeometry().y())
                                    .arg(f.frameGeometry().width())
                                    .arg(f.frameGeometry().height())));
        // The frame margins, frame size less client size, are taken off the area before bounding
        // the size.
        const QSize marges = f.frameGeometry().size() - f.size();
        // Each dimension is kept if it fits, else cut: with an area 1920 by 1040 and margins 2 by
        // 30, 2400 by 1500 becomes 1918 by 1010.
        QCOMPARE(f.size(), cadre.size().boundedTo(zone.size() - marges));
        // Maximised, it is the screen's size, not more.
        f.showMaximized();
        QTRY_VERIFY(f.isMaximized());
        // Maximised, the frame stays within the available area.
        QVERIFY(zone.contains(f.frameGeometry()));
    }

    void ordreDuFocus()
    {
        // Tab leaves the text pages instead of typing a tab into them.
        InteractionsScriptees s;
        TFichePrincipale f(&s, dossier());
        // Tab moves the focus out of both text pages instead of typing a tab.
        QVERIFY(Enfant<QPlainTextEdit>(f, "Memo1")->tabChangesFocus());
        QVERIFY(Enfant<MemoNumerote>(f, "MCommentaires")->tabChangesFocus());
        // Each of the four main widgets accepts focus from Tab.
        for (const char *nom : {"Arbre1", "Memo1", "LVDisciplineOuFonction", "MCommentaires"})
            QVERIFY2(Enfant<QWidget>(f, nom)->focusPolicy() & Qt::TabFocus, nom);
    }
};

// Provides main, with the application object, and runs every private slot; the moc file included
// after it is needed because the class is declared in this source file.
QTEST_MAIN(TstGuiFichePrincipale)
#include "tst_gui_fiche_principale.moc"
