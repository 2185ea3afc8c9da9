#include "gui/fiche_principale.h"

#include "app/configuration.h"
#include "app/details.h"
#include "export/modele_changements.h"
#include "gui/barre_etat.h"
#include "gui/fiche_a_propos.h"
#include "gui/fiche_aide.h"
#include "gui/fiche_changements.h"
#include "gui/fiche_comptes.h"
#include "gui/fiche_export_comptes.h"
#include "gui/fiche_regles_comptes.h"
#include "gui/fiche_codes.h"
#include "gui/fiche_patientez.h"
#include "gui/gui_fichiers_charges.h"
#include "gui/gui_images.h"
#include "gui/gui_interactions.h"
#include "gui/gui_memo_commentaires.h"
#include "gui/gui_zelmor_log.h"
#include "gui/menu_fichiers_recents.h"
#include "gui/page_utilisateurs.h"
#include "text/fichier.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>
#include <type_traits>

namespace tirolan {

namespace {

QWidget *PageSimple(QWidget *contenu, const QString &nom)
{
    auto *page = new QWidget;
    page->setObjectName(nom);
    auto *disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(2, 2, 2, 2);
    disposition->addWidget(contenu);
    return page;
}

// The standard edit menu without the entries that cannot act now (nothing to undo, to paste,
// nothing selected to cut): a menu of greyed words hides the two that do something. The
// separators left at an end or side by side go too.
void RetireElementsInactifs(QMenu &menu)
{
    for (QAction *a : menu.actions())
        if (!a->isSeparator() && !a->isEnabled())
            menu.removeAction(a);
    bool precedentSeparateur = true;
    for (QAction *a : menu.actions()) {
        if (a->isSeparator() && precedentSeparateur)
            menu.removeAction(a);
        else
            precedentSeparateur = a->isSeparator();
    }
    const QList<QAction *> restes = menu.actions();
    if (!restes.isEmpty() && restes.constLast()->isSeparator())
        menu.removeAction(restes.constLast());
}

QFont PoliceFixe()
{
    QFont f;
    f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                   QStringLiteral("Monospace")});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(9);
    return f;
}

struct ElementOption {
    TFichePrincipale::Option option;
    const char16_t *nom;
    const char16_t *caption;
    bool Options::*drapeau;
    bool separateurAvant; // the item opens a group of its own in the menu
    // The option acts while files are read: changed after a load, it changes nothing shown
    // until the next one. (The CSV header acts at each export, the cumulation at the next load.)
    bool auChargement;
};

// The option items, in the menu's order.
constexpr std::array<ElementOption, TFichePrincipale::NombreOptions> ElementsOptions{{
    {TFichePrincipale::OptionAccentuerPrenoms, u"MIEssayerdaccentuerlesprenoms",
     u"&Essayer d'accentuer les prénoms (fichier PrenomsAccentues.TXT)", &Options::AccentuerPrenoms, false, true},
    {TFichePrincipale::OptionUtiliserDisciplinesOuFonctions, u"MIUtiliserlescodesdedisciplines",
     u"&Utiliser les libellés simplifiés de disciplines ou fonctions (fichier DisciplinesOuFonctions.csv)",
     &Options::UtiliserDisciplinesOuFonctions, false, true},
    {TFichePrincipale::OptionTraiterCaseNomPrenom, u"MITraiterlacasedesnomsetprenoms",
     u"&Traiter la case des noms et prénoms (ex: Jean DUPONT)", &Options::TraiterCaseNomPrenom, false, true},
    {TFichePrincipale::OptionTraiterFormatDateDeNaissance, u"MITraiterlesdatesdenaissance",
     u"Traiter les &dates de naissance au format JJ/MM/AAAA (inversé dans STS Web)",
     &Options::TraiterFormatDateDeNaissance, false, true},
    {TFichePrincipale::OptionConserverLesMajusculesAccentuees, u"MIConserverlesmajusculesaccentues",
     u"Conserver les &majuscules accentuées", &Options::ConserverLesMajusculesAccentuees, false, true},
    // Captioned with the day at start-up.
    {TFichePrincipale::OptionImporterElevesActifs, u"MIimporterleselevesactifs", u"", &Options::ImporterElevesActifs,
     false, true},
    {TFichePrincipale::OptionAjouterEnteteCSV, u"MIAjouteruneligneentteaufichierCSV",
     u"Ajouter une &ligne d'entête au fichier CSV", &Options::AjouterEnteteCSV, true, false},
    {TFichePrincipale::OptionCumulerPlusieursBases, u"MICumulerplusieursbases", u"Cumuler &plusieurs bases",
     &Options::CumulerPlusieursBases, true, false},
    {TFichePrincipale::OptionUtiliserNomUsage, u"MIUtiliserlenomdusage", u"Utiliser le &nom d'usage",
     &Options::UtiliserNomUsage, true, true},
}};

// True when an option that acts while files are read differs between the two sets.
bool DiffereALaLecture(const Options &a, const Options &b)
{
    for (const ElementOption &element : ElementsOptions)
        if (element.auChargement && a.*(element.drapeau) != b.*(element.drapeau))
            return true;
    return false;
}

// Each item stands at the position its name gives, and there is one for every key.
constexpr bool OptionsALeurPlace()
{
    for (size_t i = 0; i < ElementsOptions.size(); ++i)
        if (size_t(ElementsOptions[i].option) != i)
            return false;
    return true;
}
static_assert(OptionsALeurPlace());
static_assert(size_t(TFichePrincipale::NombreOptions)
              == std::tuple_size_v<std::remove_cvref_t<decltype(Options::Cles())>>);

} // namespace

TFichePrincipale::TFichePrincipale(Interactions *interactions, const QString &repertoireProgramme, QWidget *parent)
    : QMainWindow(parent)
{
    InitialiseRessources();
    setObjectName(QStringLiteral("FichePrincipale"));
    setWindowTitle(QStringLiteral(":: Zelmor Tirolan ::"));
    setWindowIcon(QIcon(ImageProduit()));

    Onglets = new QTabWidget(this);
    Onglets->setObjectName(QStringLiteral("Onglets"));
    Onglets->setDocumentMode(false);
    setCentralWidget(Onglets);
    creeJournal();

    if (!interactions) {
        m_interactionsGui = std::make_unique<GuiInteractions>(this);
        interactions = m_interactionsGui.get();
    }
    m_journal = std::make_unique<JournalMemo>(*MCommentaires, StylerCommentaires);
    m_programme = std::make_unique<Programme>(*interactions, *m_journal);

    creePages();
    // The files loaded and what the tree holds, at the foot of the window.
    BarreEtat1 = new BarreEtat;
    setStatusBar(BarreEtat1);
    connect(OngletUtilisateurs, &PageUtilisateurs::comptesChanges, BarreEtat1, &BarreEtat::afficheComptes);
    setAcceptDrops(true);
    // Design size of the client area, the menu bar set apart.
    resize(780, 500);
    creeMenus();
    rassembleCommandes();

    FichePatientez = new TFichePatientez(this);
    FicheAPropos = new TFicheAPropos(*interactions, m_programme->Plateforme(), this);
    // Real dialogs given from outside (a scripted variant of them) get the windows too.
    if (auto *gui = dynamic_cast<GuiInteractions *>(interactions)) {
        gui->setPatientez(FichePatientez);
        gui->setOngletCommentaires(Onglets, OngletCommentaires);
    }

    FormCreate(repertoireProgramme);
}

TFichePrincipale::~TFichePrincipale()
{
    // The users page lets go of the tree before the tree goes away.
    delete OngletUtilisateurs;
    m_programme.reset();
}

void TFichePrincipale::creeJournal()
{
    MCommentaires = new MemoNumerote;
    MCommentaires->setObjectName(QStringLiteral("MCommentaires"));
    MCommentaires->setFont(PoliceFixe());
    // A long remark (a path, a list of classes) is read whole without scrolling sideways; its
    // number stays on its first line.
    MCommentaires->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MCommentaires->setTabChangesFocus(true);
    // The log's colours are drawn for white paper: it keeps it on a dark desktop too.
    QPalette papier = MCommentaires->palette();
    papier.setColor(QPalette::Base, Qt::white);
    papier.setColor(QPalette::Text, Qt::black);
    MCommentaires->setPalette(papier);
    StylerCommentaires = new TAdvZelmorLogMemoStyler(MCommentaires->document());
    StylerCommentaires->setObjectName(QStringLiteral("StylerCommentaires"));
    // The log's own menu: the editing commands, then saving and clearing the whole log.
    EnregistrerJournal1 = new QAction(QStringLiteral("Enregistrer le journal…"), this);
    EnregistrerJournal1->setObjectName(QStringLiteral("EnregistrerJournal1"));
    connect(EnregistrerJournal1, &QAction::triggered, this, &TFichePrincipale::EnregistrerJournal1Click);
    EffacerJournal1 = new QAction(QStringLiteral("Effacer le journal"), this);
    EffacerJournal1->setObjectName(QStringLiteral("EffacerJournal1"));
    connect(EffacerJournal1, &QAction::triggered, this, &TFichePrincipale::EffacerJournal1Click);
    MCommentaires->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MCommentaires, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        std::unique_ptr<QMenu> menu(MCommentaires->createStandardContextMenu(pos));
        menu->setObjectName(QStringLiteral("MenuCommentaires"));
        RetireElementsInactifs(*menu);
        menu->addSeparator();
        // An empty log has nothing to save or clear (and during a load the busy state keeps
        // both off whatever is said here).
        const bool vide = MCommentaires->document()->isEmpty();
        EnregistrerJournal1->setEnabled(!vide);
        EffacerJournal1->setEnabled(!vide);
        menu->addAction(EnregistrerJournal1);
        menu->addAction(EffacerJournal1);
        menu->exec(MCommentaires->viewport()->mapToGlobal(pos));
    });
    OngletCommentaires = PageSimple(MCommentaires, QStringLiteral("OngletCommentaires"));
}

void TFichePrincipale::creePages()
{
    Programme &p = *m_programme;
    OngletUtilisateurs = new PageUtilisateurs(p.arbre());
    connect(OngletUtilisateurs, &PageUtilisateurs::detailsDemandes, this, &TFichePrincipale::Arbre1DblClick);
    connect(OngletUtilisateurs, &PageUtilisateurs::menuDemande, this, [this](const QPoint &position) {
        PopupMenu1Popup();
        if (ExportCSV1->isVisible() || ExportClasse1->isVisible())
            PopupMenu1->exec(position);
    });
    connect(OngletUtilisateurs, &PageUtilisateurs::noeudChoisiChange, this, [this] { metAJourExportSelection(); });
    connect(OngletUtilisateurs, &PageUtilisateurs::rechargementDemande, this, &TFichePrincipale::Recharger1Click);

    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(PoliceFixe());
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true); // Tab moves on to the tab bar, as on every other page
    OngletPrenoms = PageSimple(Memo1, QStringLiteral("OngletPrenoms"));

    Onglets->addTab(OngletUtilisateurs, IconeImage(Images::Branche), QStringLiteral("Utilisateurs"));
    Onglets->addTab(OngletPrenoms, IconeImage(Images::OngletPrenoms), QStringLiteral("Prénoms accentués"));
    Onglets->addTab(OngletCommentaires, IconeImage(Images::OngletCommentaires), QStringLiteral("Commentaires"));
    ModeleChangements1 = new ModeleChangements(this);
    ModeleChangements1->setObjectName(QStringLiteral("ModeleChangements1"));
    OngletChangements = new TFicheChangements(*ModeleChangements1);
    Onglets->addTab(OngletChangements, IconeImage(Images::Export), QStringLiteral("Changements"));
    connect(OngletChangements, &TFicheChangements::exportDemande, this, &TFichePrincipale::ExporterChangements1Click);
    OngletComptes = new TFicheComptes(p);
    Onglets->addTab(OngletComptes, IconeImage(Images::Eleves), QStringLiteral("Comptes"));
    connect(OngletComptes, &TFicheComptes::reglesDemandees, this, &TFichePrincipale::ReglesComptes1Click);
    connect(OngletComptes, &TFicheComptes::exportDemande, this, &TFichePrincipale::ExporterComptes1Click);
    // The accounts are made when their page is first looked at after a load.
    connect(Onglets, &QTabWidget::currentChanged, this, [this] {
        const Programme &prog = *m_programme;
        if (Onglets->currentWidget() == OngletComptes && !prog.comptes() && !occupee()
            && (!prog.dernierFichierEleves().chemin.isEmpty() || !prog.dernierFichierSts().chemin.isEmpty()))
            OngletComptes->CalculerComptesClick();
    });

    // The codes page stands before the comments, though made last: the window's Tab order
    // reaches it after the others.
    OngletDisciplineOuFonction = new TFicheCodes(p.ListeDisciplinesOuFonctions(), p.interactions());
    Onglets->insertTab(Onglets->indexOf(OngletCommentaires), OngletDisciplineOuFonction,
                       IconeImage(Images::Professeurs), QStringLiteral("Codes disciplines"));
    connect(OngletDisciplineOuFonction, &TFicheCodes::nombreLignesChange, this, [this](int nombre) {
        Onglets->setTabText(Onglets->indexOf(OngletDisciplineOuFonction),
                            QStringLiteral("Codes des disciplines et fonctions (%1)").arg(nombre));
    });
}

void TFichePrincipale::creeMenus()
{
    QMenuBar *barre = menuBar();
    barre->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *general = barre->addMenu(QStringLiteral("&Général"));
    general->setObjectName(QStringLiteral("Gnral1"));
    ChargerlefichierdesElvessansadresse1 = general->addAction(
        IconeMenu(0), QStringLiteral("&Charger le fichier XML zippé des élèves (ExportXML_ElevesSansAdresses.ZIP)"));
    ChargerlefichierdesElvessansadresse1->setObjectName(QStringLiteral("ChargerlefichierdesElvessansadresse1"));
    connect(ChargerlefichierdesElvessansadresse1, &QAction::triggered, this,
            &TFichePrincipale::ChargerlefichierdesElvessansadresse1Click);
    Ouvrir1 =
        general->addAction(IconeMenu(0), QStringLiteral("Charger le fichier XML &STS Web (sts_emp_NumEtab_Année.XML)"));
    Ouvrir1->setObjectName(QStringLiteral("Ouvrir1"));
    connect(Ouvrir1, &QAction::triggered, this, &TFichePrincipale::Ouvrir1Click);
    // Ctrl+E, from the menu bar as from the tree's pop-up menu: the first-level branch selected,
    // or the class selected. Off while the node selected is neither.
    general->addSeparator();
    ExportCSVClavier = general->addAction(IconeImage(Images::Export), TexteExportBranche());
    ExportCSVClavier->setObjectName(QStringLiteral("ExportCSVClavier"));
    ExportCSVClavier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ExportCSVClavier->setShortcutContext(Qt::WindowShortcut);
    connect(ExportCSVClavier, &QAction::triggered, this, [this] {
        const Noeud *n = noeudSelectionne();
        if (n && EstBranche(n->genre()))
            ExportCSV1Click();
        else if (n && n->genre() == GenreNoeud::Classe)
            ExportClasse1Click();
    });
    general->addSeparator();
    Comparer1 = general->addAction(IconeMenu(0), QStringLiteral("Co&mparer avec un export précédent…"));
    Comparer1->setObjectName(QStringLiteral("Comparer1"));
    connect(Comparer1, &QAction::triggered, this, &TFichePrincipale::Comparer1Click);
    ExporterChangements1 =
        general->addAction(IconeImage(Images::Export), QStringLiteral("E&xporter les changements en CSV"));
    ExporterChangements1->setObjectName(QStringLiteral("ExporterChangements1"));
    connect(ExporterChangements1, &QAction::triggered, this, &TFichePrincipale::ExporterChangements1Click);
    general->addSeparator();
    FichiersRecents1 = new MenuFichiersRecents(general);
    general->addMenu(FichiersRecents1);
    connect(FichiersRecents1, &MenuFichiersRecents::fichierChoisi, this, &TFichePrincipale::OuvrirFichierRecent);
    general->addSeparator();
    Quitter1 = general->addAction(IconeMenu(3), QStringLiteral("&Quitter"));
    Quitter1->setObjectName(QStringLiteral("Quitter1"));
    Quitter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(Quitter1, &QAction::triggered, this, &TFichePrincipale::Quitter1Click);

    QMenu *options = barre->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    for (const ElementOption &element : ElementsOptions) {
        if (element.separateurAvant)
            options->addSeparator();
        QAction *a = options->addAction(QString::fromUtf16(element.caption));
        a->setObjectName(QString::fromUtf16(element.nom));
        a->setCheckable(true);
        const int numero = element.option;
        connect(a, &QAction::triggered, this, [this, numero] { OptionClick(numero); });
        MIOptions[size_t(numero)] = a;
    }
    options->addSeparator();
    ReglesComptes1 = options->addAction(QStringLiteral("&Règles des comptes…"));
    ReglesComptes1->setObjectName(QStringLiteral("ReglesComptes1"));
    connect(ReglesComptes1, &QAction::triggered, this, &TFichePrincipale::ReglesComptes1Click);

    // The third menu shows its picture alone: the help (F1), then the About box.
    QMenu *aide = barre->addMenu(IconeMenu(1), QString());
    aide->setObjectName(QStringLiteral("N1"));
    aide->menuAction()->setToolTip(QStringLiteral("Aide et A propos"));
    Aide1 = aide->addAction(QStringLiteral("&Aide de Tirolan"));
    Aide1->setObjectName(QStringLiteral("Aide1"));
    Aide1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(Aide1, &QAction::triggered, this, &TFichePrincipale::Aide1Click);
    aide->addSeparator();
    Aproposde1 = aide->addAction(IconeMenu(2), QStringLiteral("&A propos de ..."));
    Aproposde1->setObjectName(QStringLiteral("Aproposde1"));
    connect(Aproposde1, &QAction::triggered, this, &TFichePrincipale::Aproposde1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ExportCSV1 = PopupMenu1->addAction(IconeImage(Images::Export), QStringLiteral("&Exporter le groupe au format CSV"));
    ExportCSV1->setObjectName(QStringLiteral("ExportCSV1"));
    ExportCSV1->setVisible(false);
    connect(ExportCSV1, &QAction::triggered, this, &TFichePrincipale::ExportCSV1Click);
    ExportClasse1 =
        PopupMenu1->addAction(IconeImage(Images::Export), QStringLiteral("Exporter la &classe au format CSV"));
    ExportClasse1->setObjectName(QStringLiteral("ExportClasse1"));
    ExportClasse1->setVisible(false);
    connect(ExportClasse1, &QAction::triggered, this, &TFichePrincipale::ExportClasse1Click);
    metAJourExportSelection();
    // Ctrl+F: to the search box, from any page.
    Rechercher1 = new QAction(this);
    Rechercher1->setObjectName(QStringLiteral("Rechercher1"));
    Rechercher1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Rechercher1->setShortcutContext(Qt::WindowShortcut);
    addAction(Rechercher1);
    connect(Rechercher1, &QAction::triggered, this, [this] {
        Onglets->setCurrentWidget(OngletUtilisateurs);
        OngletUtilisateurs->activeRecherche();
    });
}

void TFichePrincipale::rassembleCommandes()
{
    // A group that only switches its actions on and off together: no item excludes another.
    m_commandes = new QActionGroup(this);
    m_commandes->setObjectName(QStringLiteral("Commandes"));
    m_commandes->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction *a : {ChargerlefichierdesElvessansadresse1, Ouvrir1, Comparer1, ExporterChangements1,
                       FichiersRecents1->menuAction(), Quitter1, Aide1, Aproposde1, ExportCSV1, ExportClasse1,
                       ExportCSVClavier, Rechercher1, EnregistrerJournal1, EffacerJournal1, ReglesComptes1})
        m_commandes->addAction(a);
    for (QAction *a : MIOptions)
        m_commandes->addAction(a);
}

void TFichePrincipale::ajusteTailleMinimale()
{
    // Narrow enough for a small or magnified screen (a 1280-pixel screen at twice the scale):
    // the tab bar scrolls rather than widening the window; the codes' columns still show.
    static_assert(TFicheCodes::LargeurLisible <= LargeurMinimale);
    Onglets->tabBar()->setUsesScrollButtons(true);
    Onglets->tabBar()->setElideMode(Qt::ElideNone);
    setMinimumSize(LargeurMinimale, HauteurMinimale);
}

void TFichePrincipale::rameneDansLEcran()
{
    // The screen the window lands on (the one holding its middle, else the one it overlaps
    // most, else the primary one), and its place there: no larger than the screen's work
    // area, and inside it.
    const QRect cadre = frameGeometry();
    const QScreen *ecran = QGuiApplication::screenAt(cadre.center());
    qint64 recouvrement = 0;
    if (!ecran)
        for (const QScreen *e : QGuiApplication::screens()) {
            const QRect commun = e->availableGeometry().intersected(cadre);
            if (qint64(commun.width()) * commun.height() > recouvrement) {
                recouvrement = qint64(commun.width()) * commun.height();
                ecran = e;
            }
        }
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect zone = ecran->availableGeometry();
    const QSize marges = cadre.size() - geometry().size(); // the window system's frame, once known
    const QSize taille = geometry().size().boundedTo(zone.size() - marges).expandedTo(minimumSize());
    if (taille != geometry().size())
        resize(taille);
    const QSize exterieur = taille + marges;
    QPoint coin = cadre.topLeft();
    coin.setX(qBound(zone.left(), coin.x(), qMax(zone.left(), zone.right() + 1 - exterieur.width())));
    coin.setY(qBound(zone.top(), coin.y(), qMax(zone.top(), zone.bottom() + 1 - exterieur.height())));
    if (coin != cadre.topLeft())
        move(coin);
}

QString TFichePrincipale::CaptionElevesActifs(const QDate &jour)
{
    return QStringLiteral("N'importer que les élèves actifs (DATE_SORTIE\u2265%1)")
        .arg(jour.toString(QStringLiteral("dd/MM/yyyy")));
}

void TFichePrincipale::FormCreate(const QString &repertoireProgramme)
{
    Onglets->setCurrentIndex(0);
    Programme &p = *m_programme;
    p.surCaption([this](const QString &caption) { setWindowTitle(caption); });
    // A comparison shows its changes on their page.
    p.surChangements([this] {
        ModeleChangements1->change(m_programme->changements());
        OngletChangements->indiquePerimee(m_programme->comparaisonPerimee());
        if (!m_programme->comparaisonPerimee())
            Onglets->setCurrentWidget(OngletChangements);
    });
    p.surComptes([this] { OngletComptes->actualise(); });
    // Block by block: toPlainText() would turn the no-break spaces of a name into blanks.
    p.sourcePrenoms([this] {
        QStringList lignes;
        for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next())
            lignes.append(b.text());
        return lignes;
    });
    // "N'&importer ...": the accelerator is the item's only change to its caption.
    MIOptions[OptionImporterElevesActifs]->setText(CaptionElevesActifs(p.DateDuJour()).insert(2, QLatin1Char('&')));
    p.initialiseChemins(repertoireProgramme.isEmpty() ? QCoreApplication::applicationDirPath() : repertoireProgramme);

    // The error box of a missing code table, the configuration, the code table, the first names.
    p.Demarrage();
    for (const ElementOption &element : ElementsOptions)
        MIOptions[element.option]->setChecked(p.options().*(element.drapeau));

    // The About box lists the files actually in use (the user's folder on a read-only install).
    FicheAPropos->setChemins(QStringLiteral("Dossier du programme=\"%1\"\nConfiguration=\"%2\"\nCodes=\"%3\"\n"
                                            "Prénoms=\"%4\"\n")
                                 .arg(QDir::toNativeSeparators(p.RepertoireProgramme()),
                                      QDir::toNativeSeparators(p.FichierConfiguration()),
                                      QDir::toNativeSeparators(p.FichierDisciplinesOuFonctions()),
                                      QDir::toNativeSeparators(p.FichierPrenomsAccentues())));
    Memo1->setPlainText(p.prenomsCharges().join(QLatin1Char('\n')));
    OngletUtilisateurs->demarre();
    FichiersRecents1->metAJour();
    noteFichiersCharges();
    p.AfficheCaption();
    ajusteTailleMinimale();
    restaurePlacement();
}

void TFichePrincipale::showEvent(QShowEvent *event)
{
    if (!m_dejaMontree) {
        m_dejaMontree = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

void TFichePrincipale::restaurePlacement()
{
    // Before the window is shown, so that the window system places the frame (not the client
    // area) where it was, and a maximised window opens maximised.
    const PositionFenetre position = LitPositionFenetre();
    m_placementRestaure = false;
    if (!position.Geometrie.isEmpty() && restoreGeometry(position.Geometrie)) {
        m_placementRestaure = true; // off-screen placements are brought back by the toolkit
    } else if (position.PosX > -1 && position.PosY > -1) {
        QSize taille = size();
        if (position.Width > 0 && position.Height > 0)
            taille = QSize(position.Width, position.Height).expandedTo(minimumSize());
        const QRect cadre(QPoint(position.PosX, position.PosY), taille);
        bool visible = false;
        for (const QScreen *ecran : QGuiApplication::screens())
            visible = visible || ecran->availableGeometry().intersects(cadre);
        // Off every screen (a screen since removed): centred on the primary screen instead.
        if (visible) {
            move(cadre.topLeft());
            resize(taille);
            m_placementRestaure = true;
        }
    }
    // Kept on a larger screen, or at a smaller scale: brought inside the screen it lands on.
    if (m_placementRestaure)
        rameneDansLEcran();
    if (position.Maximisee)
        setWindowState(windowState() | Qt::WindowMaximized);
    // An earlier placement without it keeps the design's share.
    if (!position.Separateur.isEmpty())
        OngletUtilisateurs->restaureSeparateur(position.Separateur);
}

void TFichePrincipale::FormShow()
{
    m_journal->vider();
    if (isMaximized() || isFullScreen())
        return;
    if (!m_placementRestaure) {
        // First start: in the middle of the primary screen.
        if (const QScreen *ecran = QGuiApplication::primaryScreen()) {
            const QRect zone = ecran->availableGeometry();
            const QSize taille = frameGeometry().size();
            move(zone.x() + (zone.width() - taille.width()) / 2, zone.y() + (zone.height() - taille.height()) / 2);
        }
    }
    rameneQuandLeCadreEstConnu();
}

void TFichePrincipale::rameneQuandLeCadreEstConnu()
{
    // A reparenting window manager puts its frame around the window some time after it is
    // shown: only then is the title bar's height known, and a window of the screen's height (a
    // placement kept at another scale, the design size on a magnified screen) found to go past
    // the screen's foot. The placement is checked again once the frame is there, or after a
    // second without one (a window manager that draws none).
    auto *attente = new QTimer(this);
    attente->setInterval(40);
    QElapsedTimer depuis;
    depuis.start();
    connect(attente, &QTimer::timeout, this, [this, attente, depuis] {
        if (frameGeometry() == geometry() && depuis.elapsed() < 1000)
            return;
        attente->stop();
        attente->deleteLater();
        if (!isMaximized() && !isFullScreen())
            rameneDansLEcran();
    });
    attente->start();
}

PositionFenetre TFichePrincipale::placementActuel() const
{
    PositionFenetre p;
    p.Maximisee = isMaximized();
    // The frame's corner and the normal bounds: a maximised window keeps, for when it is
    // restored, the place it had before.
    const QRect normale = p.Maximisee ? normalGeometry() : geometry();
    const QPoint marge = p.Maximisee ? QPoint() : geometry().topLeft() - frameGeometry().topLeft();
    p.PosX = normale.x() - marge.x();
    p.PosY = normale.y() - marge.y();
    p.Width = normale.width();
    p.Height = normale.height();
    p.Geometrie = saveGeometry();
    p.Separateur = OngletUtilisateurs->etatSeparateur();
    return p;
}

void TFichePrincipale::closeEvent(QCloseEvent *event)
{
    // A load in progress holds the tree: the window stays until it ends.
    if (occupee()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFichePrincipale::FormClose()
{
    Programme &p = *m_programme;
    {
        ArbreUtilisateurs::Modification modification(p.arbre());
        p.arbre().LibereProfesseurs();
        p.arbre().LibereEleves();
    }
    if (const Resultat<> ecrit = EcritConfiguration(p.FichierConfiguration(), p.options()); !ecrit) {
        // The window still closes; its placement is then not saved.
        interactions().erreur(ecrit.raison());
        return;
    }
    SauvePositionFenetre(placementActuel());
}

void TFichePrincipale::commandesActives(bool actives)
{
    // Switched off, an action takes neither its click nor its key, whatever its own state says;
    // switched on again, each action gets its own state back (an empty log's items stay off).
    m_commandes->setEnabled(actives);
    menuBar()->setEnabled(actives);
    setAcceptDrops(actives);
    OngletUtilisateurs->commandesActives(actives);
    OngletDisciplineOuFonction->commandesActives(actives);
    OngletChangements->commandesActives(actives);
    OngletComptes->commandesActives(actives);
}

bool TFichePrincipale::occupee() const { return !m_commandes->isEnabled(); }

template <typename Commande>
void TFichePrincipale::chargement(Commande commande)
{
    // The window's one guard: a load asked for while another runs (a handler called directly,
    // a drop taken just before the window became busy) starts nothing.
    if (occupee())
        return;
    struct Reactive {
        TFichePrincipale *f;
        ~Reactive() { f->commandesActives(true); }
    } reactive{this};
    commandesActives(false);
    commande();
    noteFichiersCharges();
}

void TFichePrincipale::ChargerlefichierdesElvessansadresse1Click()
{
    chargement([this] { m_programme->ImporterEleves(); });
}

void TFichePrincipale::Ouvrir1Click()
{
    chargement([this] { m_programme->ImporterSts(); });
}

void TFichePrincipale::Comparer1Click()
{
    chargement([this] { m_programme->Comparer(); });
}

void TFichePrincipale::ExporterChangements1Click() { m_programme->ExporterChangements(); }

void TFichePrincipale::Quitter1Click() { close(); }

void TFichePrincipale::Aproposde1Click() { FicheAPropos->exec(); }

void TFichePrincipale::ReglesComptes1Click()
{
    if (occupee())
        return;
    TFicheReglesComptes fiche(this);
    fiche.montre(m_programme->reglesComptes());
    if (fiche.exec() != QDialog::Accepted)
        return;
    if (const Resultat<> ecrit = m_programme->changeReglesComptes(fiche.regles()); !ecrit) {
        interactions().erreur(ecrit.raison());
        return;
    }
    // Accounts made by the earlier rules are made again by the new ones.
    if (m_programme->comptes())
        OngletComptes->CalculerComptesClick();
}

void TFichePrincipale::ExporterComptes1Click()
{
    if (occupee() || (!m_programme->comptes() && !m_programme->CalculerComptes()))
        return;
    TFicheExportComptes fiche(this);
    fiche.montre(m_programme->reglesComptes(), [this](Cible c) { return m_programme->NomFichierCible(c); });
    if (fiche.exec() != QDialog::Accepted)
        return;
    // The targets and the folder chosen are kept for the next time.
    ReglesComptes regles = m_programme->reglesComptes();
    regles.cibles.clear();
    for (const Cible c : fiche.cibles())
        regles.cibles << NomCible(c);
    regles.dossierExport = fiche.dossier();
    if (const Resultat<> ecrit = m_programme->changeReglesComptes(regles); !ecrit)
        interactions().erreur(ecrit.raison());
    m_programme->ExporterComptesDansDossier(fiche.dossier(), fiche.cibles(), fiche.changementsSeulement());
}

void TFichePrincipale::OptionClick(int numero)
{
    // The item has already turned its check mark over; the flag follows it.
    m_programme->options().*(ElementsOptions[size_t(numero)].drapeau) = MIOptions[size_t(numero)]->isChecked();
    metAJourAvisOptions();
}

void TFichePrincipale::metAJourAvisOptions()
{
    // Said while what is shown was read with other options than the menu's; gone once the files
    // are read again (or the options put back). Reloading is offered unless bases are cumulated:
    // the same files loaded again would be added to themselves.
    const Programme &p = *m_programme;
    const bool eleves = !p.dernierFichierEleves().chemin.isEmpty() && DiffereALaLecture(p.options(), m_optionsEleves);
    const bool sts = !p.dernierFichierSts().chemin.isEmpty() && DiffereALaLecture(p.options(), m_optionsSts);
    OngletUtilisateurs->afficheAvisOptions(eleves || sts, !p.options().CumulerPlusieursBases);
}

void TFichePrincipale::Recharger1Click()
{
    // The last files, students first, as if chosen again in their menus.
    const QString eleves = m_programme->dernierFichierEleves().chemin;
    const QString sts = m_programme->dernierFichierSts().chemin;
    chargement([this, &eleves, &sts] {
        if (!eleves.isEmpty())
            m_programme->ImporterEleves(eleves);
        if (!sts.isEmpty())
            m_programme->ImporterSts(sts);
    });
}

Noeud *TFichePrincipale::noeudSelectionne() const { return OngletUtilisateurs->noeudSelectionne(); }

void TFichePrincipale::PopupMenu1Popup()
{
    const Noeud *n = noeudSelectionne();
    ExportCSV1->setVisible(n && EstBranche(n->genre()));
    ExportClasse1->setVisible(n && n->genre() == GenreNoeud::Classe);
}

void TFichePrincipale::ExportCSV1Click() { m_programme->ExporterBranche(noeudSelectionne()); }

void TFichePrincipale::ExportClasse1Click()
{
    const Noeud *n = noeudSelectionne();
    if (n && n->genre() == GenreNoeud::Classe)
        m_programme->ExporterBranche(n);
}

QString TFichePrincipale::TexteExportBranche() { return QStringLiteral("&Exporter la branche sélectionnée…"); }

QString TFichePrincipale::TexteExportClasse() { return QStringLiteral("&Exporter la classe sélectionnée…"); }

void TFichePrincipale::metAJourExportSelection()
{
    // The menu bar's item says what Ctrl+E would write, and is off when it would write nothing.
    const Noeud *n = noeudSelectionne();
    const bool classe = n && n->genre() == GenreNoeud::Classe;
    ExportCSVClavier->setText(classe ? TexteExportClasse() : TexteExportBranche());
    ExportCSVClavier->setEnabled(classe || (n && EstBranche(n->genre())));
}

void TFichePrincipale::Aide1Click()
{
    if (!FicheAide)
        FicheAide = new TFicheAide(this);
    FicheAide->montre();
}

void TFichePrincipale::Arbre1DblClick()
{
    const QString texte = TexteDetails(noeudSelectionne());
    if (!texte.isEmpty())
        interactions().details(texte);
}

void TFichePrincipale::noteFichiersCharges()
{
    const Programme &p = *m_programme;
    QStringList nouveaux;
    // Each load noted once, with the options it was read with.
    for (const auto &[fichier, vu, options] : {std::tuple{&p.dernierFichierEleves(), &m_vuEleves, &m_optionsEleves},
                                               std::tuple{&p.dernierFichierSts(), &m_vuSts, &m_optionsSts}})
        if (!fichier->chemin.isEmpty() && fichier->moment != *vu) {
            *vu = fichier->moment;
            *options = p.options();
            nouveaux.append(fichier->chemin);
        }
    FichiersRecents1->ajoute(nouveaux);
    BarreEtat1->afficheFichiersCharges(p.dernierFichierEleves(), p.dernierFichierSts());
    metAJourAvisOptions();
}

void TFichePrincipale::OuvrirFichierRecent(const QString &chemin)
{
    if (!QFileInfo(chemin).isFile()) {
        FichiersRecents1->retire(chemin);
        interactions().erreur(MessageFichierRecentIntrouvable(chemin));
        return;
    }
    ChargeFichiers({chemin});
}

void TFichePrincipale::ChargeAuDemarrage(const QStringList &chemins)
{
    if (!chemins.isEmpty())
        QTimer::singleShot(0, this, [this, chemins] { ChargeFichiers(chemins); });
}

void TFichePrincipale::ChargeFichiers(const QStringList &chemins)
{
    chargement([this, &chemins] { m_programme->ImporterFichiers(chemins); });
}

void TFichePrincipale::dragEnterEvent(QDragEnterEvent *event)
{
    // Files only, and only while the window takes drops (not while a load holds the tree).
    if (!acceptDrops() || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    for (const QUrl &url : event->mimeData()->urls())
        if (!url.isLocalFile()) {
            event->ignore();
            return;
        }
    event->acceptProposedAction();
}

void TFichePrincipale::dropEvent(QDropEvent *event)
{
    QStringList chemins;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            chemins.append(url.toLocalFile());
    if (chemins.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The load runs once the drop is over, so that the window the file came from is free.
    QTimer::singleShot(0, this, [this, chemins] { ChargeFichiers(chemins); });
}

void TFichePrincipale::EnregistrerJournal1Click()
{
    // Block by block: toPlainText() would turn the no-break spaces of a name into blanks.
    QStringList lignes;
    if (!MCommentaires->document()->isEmpty())
        for (QTextBlock b = MCommentaires->document()->begin(); b.isValid(); b = b.next())
            lignes.append(b.text());
    const QString fichier =
        interactions().fichierAEnregistrer(QStringLiteral("Fichier texte|*.TXT|Tous les fichiers|*.*"),
                                           QStringLiteral("Journal Tirolan"), QStringLiteral("*.TXT"));
    if (fichier.isEmpty())
        return;
    if (const Resultat<> ecrit = EcritFichierEntier(fichier, TexteUtf8AvecBom(lignes)); !ecrit) {
        interactions().erreur(ecrit.raison());
        return;
    }
    statusBar()->showMessage(QStringLiteral("Journal enregistré : %1").arg(QDir::toNativeSeparators(fichier)), 8000);
}

void TFichePrincipale::EffacerJournal1Click()
{
    if (MCommentaires->document()->isEmpty())
        return;
    if (interactions().questionSuppression(QStringLiteral("Effacer toutes les lignes du journal des commentaires ?")))
        m_journal->vider();
}

} // namespace tirolan
