#include "gui/fiche_principale.h"

#include "app/configuration.h"

#include "export/modele_changements.h"
#include "gui/fiche_changements.h"
#include "gui/gui_images.h"
#include "gui/gui_interactions.h"
#include "app/position_fenetre.h"
#include "gui/fiche_codes.h"
#include "model/modele_arbre.h"
#include "app/details.h"
#include "gui/fiche_a_propos.h"
#include "gui/fiche_patientez.h"
#include "gui/gui_memo_commentaires.h"
#include "gui/gui_zelmor_log.h"
#include "gui/gui_fichiers_charges.h"
#include "gui/gui_modele_arbre.h"
#include "text/fichier.h"

#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <type_traits>

namespace tirolan {

namespace {

// Draws each node with the picture of its index.
class DelegueImages : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant image = index.data(ModeleArbre::ImageRole);
        if (image.isValid()) {
            option->icon = IconeImage(image.toInt());
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->decorationSize = QSize(16, 16);
        }
    }
};

// "1 personne", "12 personnes".
QString Compte(int n, const char16_t *singulier, const char16_t *pluriel)
{
    return ModeleArbreComptes::Nombre(n) + QLatin1Char(' ') + QString::fromUtf16(n > 1 ? pluriel : singulier);
}

QString TexteRecherche(int personnes)
{
    if (personnes == 0)
        return QStringLiteral("Aucune personne ne correspond à la recherche.");
    if (personnes == 1)
        return QStringLiteral("1 personne correspond à la recherche.");
    return QStringLiteral("%1 personnes correspondent à la recherche.").arg(ModeleArbreComptes::Nombre(personnes));
}

QString TexteFichierCharge(const QString &genre, const Programme::FichierCharge &f)
{
    if (f.chemin.isEmpty())
        return QStringLiteral("%1 : aucun fichier chargé").arg(genre);
    return QStringLiteral("%1 : %2 (%3)")
        .arg(genre, QFileInfo(f.chemin).fileName(), f.moment.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

// A label of the status bar that gives way when the window is narrow: its text is shortened in
// the middle (the whole text in its tooltip) rather than pushing the counts out of sight.
class EtiquetteAbregee : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().averageCharWidth() * 12, QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect zone = contentsRect();
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideMiddle, zone.width()));
    }
};

QWidget *PageSimple(QWidget *contenu, const QString &nom)
{
    auto *page = new QWidget;
    page->setObjectName(nom);
    auto *disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(2, 2, 2, 2);
    disposition->addWidget(contenu);
    return page;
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
};

// The option items in the menu's order, each with the flag it sets.
constexpr std::array<ElementOption, TFichePrincipale::NombreOptions> ElementsOptions{{
    {TFichePrincipale::OptionAccentuerPrenoms, u"MIEssayerdaccentuerlesprenoms",
     u"&Essayer d'accentuer les prénoms (fichier PrenomsAccentues.TXT)", &Options::AccentuerPrenoms, false},
    {TFichePrincipale::OptionUtiliserDisciplinesOuFonctions, u"MIUtiliserlescodesdedisciplines",
     u"&Utiliser les libellés simplifiés de disciplines ou fonctions (fichier DisciplinesOuFonctions.csv)",
     &Options::UtiliserDisciplinesOuFonctions, false},
    {TFichePrincipale::OptionTraiterCaseNomPrenom, u"MITraiterlacasedesnomsetprenoms",
     u"&Traiter la case des noms et prénoms (ex: Jean DUPONT)", &Options::TraiterCaseNomPrenom, false},
    {TFichePrincipale::OptionTraiterFormatDateDeNaissance, u"MITraiterlesdatesdenaissance",
     u"Traiter les &dates de naissance au format JJ/MM/AAAA (inversé dans STS Web)",
     &Options::TraiterFormatDateDeNaissance, false},
    {TFichePrincipale::OptionConserverLesMajusculesAccentuees, u"MIConserverlesmajusculesaccentues",
     u"Conserver les &majuscules accentuées", &Options::ConserverLesMajusculesAccentuees, false},
    // Captioned with the day at start-up.
    {TFichePrincipale::OptionImporterElevesActifs, u"MIimporterleselevesactifs", u"", &Options::ImporterElevesActifs,
     false},
    {TFichePrincipale::OptionAjouterEnteteCSV, u"MIAjouteruneligneentteaufichierCSV",
     u"Ajouter une &ligne d'entête au fichier CSV", &Options::AjouterEnteteCSV, true},
    {TFichePrincipale::OptionCumulerPlusieursBases, u"MICumulerplusieursbases", u"Cumuler &plusieurs bases",
     &Options::CumulerPlusieursBases, true},
}};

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

    creeWidgets();
    creeMenus();

    if (!interactions) {
        m_interactionsGui = std::make_unique<GuiInteractions>(this);
        interactions = m_interactionsGui.get();
    }
    m_journal = std::make_unique<JournalMemo>(*MCommentaires, StylerCommentaires);
    m_programme = std::make_unique<Programme>(*interactions, *m_journal);

    FichePatientez = new TFichePatientez(this);
    FicheAPropos = new TFicheAPropos(*interactions, m_programme->Plateforme(), this);
    creePageCodes();
    // Real dialogs given from outside (a scripted variant of them) get the windows too.
    if (auto *gui = dynamic_cast<GuiInteractions *>(interactions)) {
        gui->setPatientez(FichePatientez);
        gui->setOngletCommentaires(Onglets, OngletCommentaires);
    }

    ModeleArbre1 = new ModeleArbreComptes(m_programme->arbre(), m_recherche, this);
    ModeleArbre1->setObjectName(QStringLiteral("ModeleArbre1"));
    Arbre1->setModel(ModeleArbre1);
    Arbre1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Arbre1->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    Arbre1->header()->resizeSection(1, Arbre1->fontMetrics().horizontalAdvance(QStringLiteral("000 000")) + 12);
    // While a command changes the tree, the nodes the index points at may go.
    connect(ModeleArbre1, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_filtrage) {
            m_recherche.vide();
            m_rechercheAppliquee = false;
        }
    });
    // A load resets the model once; the root stays open on its branches, as before the load.
    connect(ModeleArbre1, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_filtrage)
            arbreRemisAZero();
    });
    connect(Arbre1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { metAJourDetails(); });
    connect(Arbre1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { metAJourDetails(); });

    FormCreate(repertoireProgramme);
}

TFichePrincipale::~TFichePrincipale()
{
    Arbre1->viewport()->removeEventFilter(this);
    // The view lets go of the model before the tree it shows goes away.
    Arbre1->setModel(nullptr);
    delete ModeleArbre1;
    m_programme.reset();
}

void TFichePrincipale::creeWidgets()
{
    Onglets = new QTabWidget(this);
    Onglets->setObjectName(QStringLiteral("Onglets"));
    Onglets->setDocumentMode(false);
    setCentralWidget(Onglets);

    Arbre1 = new QTreeView;
    Arbre1->setObjectName(QStringLiteral("Arbre1"));
    Arbre1->setHeaderHidden(true);
    Arbre1->setIndentation(19);
    Arbre1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Arbre1->setSelectionMode(QAbstractItemView::SingleSelection);
    Arbre1->setUniformRowHeights(true);
    Arbre1->setIconSize(QSize(16, 16));
    Arbre1->setItemDelegate(new DelegueImages(Arbre1));
    Arbre1->setToolTip(
        QStringLiteral("Pour exporter en CSV : Cliquer droit sur un groupe de premier niveau de l'arbre"));
    Arbre1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Arbre1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1Popup();
        if (ExportCSV1->isVisible())
            PopupMenu1->exec(Arbre1->viewport()->mapToGlobal(pos));
    });
    connect(Arbre1, &QAbstractItemView::doubleClicked, this, [this] { Arbre1DblClick(); });
    // Enter on the selected node shows its details, as a double click does.
    DetailsClavier = new QAction(this);
    DetailsClavier->setObjectName(QStringLiteral("DetailsClavier"));
    DetailsClavier->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    DetailsClavier->setShortcutContext(Qt::WidgetShortcut);
    Arbre1->addAction(DetailsClavier);
    connect(DetailsClavier, &QAction::triggered, this, [this] { Arbre1DblClick(); });
    // The counts stand right of the captions, in a narrow column of their own.
    Arbre1->header()->setStretchLastSection(false);
    Arbre1->header()->setMinimumSectionSize(8);

    Recherche1 = new QLineEdit;
    Recherche1->setObjectName(QStringLiteral("Recherche1"));
    Recherche1->setPlaceholderText(QStringLiteral("Rechercher un nom, un prénom, un numéro, une classe…"));
    Recherche1->setClearButtonEnabled(true);
    Recherche1->setAcceptDrops(false); // a file dropped there is for the window
    connect(Recherche1, &QLineEdit::textChanged, this, [this] { appliqueRecherche(); });
    // Enter goes to the first person found.
    connect(Recherche1, &QLineEdit::returnPressed, this, [this] { choisitPremierTrouve(); });
    auto *effaceRecherche = new QAction(Recherche1);
    effaceRecherche->setObjectName(QStringLiteral("EffaceRecherche"));
    effaceRecherche->setShortcut(QKeySequence(Qt::Key_Escape));
    effaceRecherche->setShortcutContext(Qt::WidgetShortcut);
    Recherche1->addAction(effaceRecherche);
    connect(effaceRecherche, &QAction::triggered, this, [this] {
        if (Recherche1->text().isEmpty())
            Arbre1->setFocus();
        else
            Recherche1->clear();
    });
    ResultatRecherche1 = new QLabel;
    ResultatRecherche1->setObjectName(QStringLiteral("ResultatRecherche1"));
    // Its line is kept when empty: the tree does not move, nor is laid out again, at each search.
    ResultatRecherche1->setMinimumHeight(ResultatRecherche1->fontMetrics().height());

    AideArbreVide1 = new QLabel(
        QStringLiteral("Chargez l'archive des élèves (Général › Charger…) ou glissez-la ici, puis le fichier STS Web."),
        Arbre1->viewport());
    AideArbreVide1->setObjectName(QStringLiteral("AideArbreVide1"));
    AideArbreVide1->setAlignment(Qt::AlignCenter);
    AideArbreVide1->setWordWrap(true);
    AideArbreVide1->setStyleSheet(QStringLiteral("color: #5F6B78;"));
    Arbre1->viewport()->installEventFilter(this);

    auto *gauche = new QWidget;
    auto *dispositionGauche = new QVBoxLayout(gauche);
    dispositionGauche->setContentsMargins(0, 0, 0, 0);
    dispositionGauche->setSpacing(3);
    dispositionGauche->addWidget(Recherche1);
    dispositionGauche->addWidget(ResultatRecherche1);
    dispositionGauche->addWidget(Arbre1);

    Details1 = new QPlainTextEdit;
    Details1->setObjectName(QStringLiteral("Details1"));
    Details1->setReadOnly(true);
    Details1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Details1->setPlaceholderText(QStringLiteral("Les détails de la personne ou du groupe choisi dans l'arbre."));
    Details1->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    Separateur1 = new QSplitter(Qt::Horizontal);
    Separateur1->setObjectName(QStringLiteral("Separateur1"));
    Separateur1->addWidget(gauche);
    Separateur1->addWidget(Details1);
    Separateur1->setCollapsible(0, false);
    Separateur1->setStretchFactor(0, 3);
    Separateur1->setStretchFactor(1, 2);
    Separateur1->setSizes({460, 300});
    OngletUtilisateurs = PageSimple(Separateur1, QStringLiteral("OngletUtilisateurs"));

    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(PoliceFixe());
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true); // Tab moves on to the tab bar, as on every other page
    OngletPrenoms = PageSimple(Memo1, QStringLiteral("OngletPrenoms"));

    MCommentaires = new MemoNumerote;
    MCommentaires->setObjectName(QStringLiteral("MCommentaires"));
    MCommentaires->setFont(PoliceFixe());
    MCommentaires->setLineWrapMode(QPlainTextEdit::NoWrap);
    MCommentaires->setTabChangesFocus(true);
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
        menu->addSeparator();
        const bool vide = MCommentaires->document()->isEmpty();
        EnregistrerJournal1->setEnabled(!vide && !m_programme->chargementEnCours());
        EffacerJournal1->setEnabled(!vide && !m_programme->chargementEnCours());
        menu->addAction(EnregistrerJournal1);
        menu->addAction(EffacerJournal1);
        menu->exec(MCommentaires->viewport()->mapToGlobal(pos));
    });
    OngletCommentaires = PageSimple(MCommentaires, QStringLiteral("OngletCommentaires"));

    Onglets->addTab(OngletUtilisateurs, IconeImage(Images::Branche), QStringLiteral("Utilisateurs"));
    Onglets->addTab(OngletPrenoms, IconeImage(Images::OngletPrenoms), QStringLiteral("Prénoms accentués"));
    // The codes page comes third once the code table exists (creePageCodes).
    Onglets->addTab(OngletCommentaires, IconeImage(Images::OngletCommentaires), QStringLiteral("Commentaires"));
    ModeleChangements1 = new ModeleChangements(this);
    ModeleChangements1->setObjectName(QStringLiteral("ModeleChangements1"));
    OngletChangements = new TFicheChangements(*ModeleChangements1);
    Onglets->addTab(OngletChangements, IconeImage(Images::Export), QStringLiteral("Changements"));
    connect(OngletChangements, &TFicheChangements::exportDemande, this, &TFichePrincipale::ExporterChangements1Click);

    // The files loaded and what the tree holds, at the foot of the window.
    statusBar()->setObjectName(QStringLiteral("BarreEtat1"));
    EtatEleves1 = new EtiquetteAbregee;
    EtatEleves1->setObjectName(QStringLiteral("EtatEleves1"));
    EtatSts1 = new EtiquetteAbregee;
    EtatSts1->setObjectName(QStringLiteral("EtatSts1"));
    EtatComptes1 = new QLabel;
    EtatComptes1->setObjectName(QStringLiteral("EtatComptes1"));
    for (QLabel *l : {EtatEleves1, EtatSts1, EtatComptes1})
        l->setContentsMargins(6, 0, 10, 0);
    statusBar()->addWidget(EtatEleves1, 1);
    statusBar()->addWidget(EtatSts1, 1);
    statusBar()->addPermanentWidget(EtatComptes1);

    setAcceptDrops(true);

    // Design size of the client area, the menu bar set apart.
    resize(780, 500);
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
    Comparer1 = general->addAction(IconeMenu(0), QStringLiteral("Co&mparer avec un export précédent…"));
    Comparer1->setObjectName(QStringLiteral("Comparer1"));
    connect(Comparer1, &QAction::triggered, this, &TFichePrincipale::Comparer1Click);
    ExporterChangements1 =
        general->addAction(IconeImage(Images::Export), QStringLiteral("E&xporter les changements en CSV"));
    ExporterChangements1->setObjectName(QStringLiteral("ExporterChangements1"));
    connect(ExporterChangements1, &QAction::triggered, this, &TFichePrincipale::ExporterChangements1Click);
    general->addSeparator();
    FichiersRecents1 = general->addMenu(QStringLiteral("Fichiers &récents"));
    FichiersRecents1->setObjectName(QStringLiteral("FichiersRecents1"));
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

    // The third menu shows its picture alone.
    QMenu *aide = barre->addMenu(IconeMenu(1), QString());
    aide->setObjectName(QStringLiteral("N1"));
    aide->menuAction()->setToolTip(QStringLiteral("A propos"));
    Aproposde1 = aide->addAction(IconeMenu(2), QStringLiteral("&A propos de ..."));
    Aproposde1->setObjectName(QStringLiteral("Aproposde1"));
    Aproposde1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(Aproposde1, &QAction::triggered, this, &TFichePrincipale::Aproposde1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ExportCSV1 = PopupMenu1->addAction(IconeImage(Images::Export), QStringLiteral("&Exporter le groupe au format CSV"));
    ExportCSV1->setObjectName(QStringLiteral("ExportCSV1"));
    ExportCSV1->setVisible(false);
    connect(ExportCSV1, &QAction::triggered, this, &TFichePrincipale::ExportCSV1Click);
    // Ctrl+E: the window's own action (the pop-up item is hidden unless a branch is selected, and
    // a hidden action takes no key), for the first-level branch selected in the tree.
    ExportCSVClavier = new QAction(this);
    ExportCSVClavier->setObjectName(QStringLiteral("ExportCSVClavier"));
    ExportCSVClavier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ExportCSVClavier->setShortcutContext(Qt::WindowShortcut);
    addAction(ExportCSVClavier);
    connect(ExportCSVClavier, &QAction::triggered, this, [this] {
        const Noeud *n = noeudSelectionne();
        if (n && EstBranche(n->genre()))
            ExportCSV1Click();
    });
    // Ctrl+F: to the search box, from any page.
    Rechercher1 = new QAction(this);
    Rechercher1->setObjectName(QStringLiteral("Rechercher1"));
    Rechercher1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Rechercher1->setShortcutContext(Qt::WindowShortcut);
    addAction(Rechercher1);
    connect(Rechercher1, &QAction::triggered, this, [this] {
        Onglets->setCurrentWidget(OngletUtilisateurs);
        Recherche1->setFocus(Qt::ShortcutFocusReason);
        Recherche1->selectAll();
    });
}

void TFichePrincipale::creePageCodes()
{
    Programme &p = *m_programme;
    OngletDisciplineOuFonction = new TFicheCodes(p.ListeDisciplinesOuFonctions(), p.interactions());
    Onglets->insertTab(2, OngletDisciplineOuFonction, IconeImage(Images::Professeurs),
                       QStringLiteral("Codes disciplines"));
    connect(OngletDisciplineOuFonction, &TFicheCodes::nombreLignesChange, this, [this](int nombre) {
        Onglets->setTabText(Onglets->indexOf(OngletDisciplineOuFonction),
                            QStringLiteral("Codes des disciplines et fonctions (%1)").arg(nombre));
        ajusteTailleMinimale();
    });
}

void TFichePrincipale::ajusteTailleMinimale()
{
    // Small enough for a small screen, large enough that every tab caption is read whole (no
    // scroll arrows) and that the codes' columns show as their page wants them.
    const int onglets = Onglets->tabBar()->sizeHint().width() + 24;
    setMinimumSize(qMax(onglets, TFicheCodes::LargeurLisible), 360);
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
        Onglets->setCurrentWidget(OngletChangements);
    });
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
    Arbre1->expandRecursively(ModeleArbre1->index(0, 0));
    arbreRemisAZero();
    metAJourFichiersRecents();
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
    if (position.Maximisee)
        setWindowState(windowState() | Qt::WindowMaximized);
    // An earlier placement without it keeps the design's share.
    if (!position.Separateur.isEmpty())
        Separateur1->restoreState(position.Separateur);
}

void TFichePrincipale::FormShow()
{
    m_journal->vider();
    if (m_placementRestaure || isMaximized())
        return;
    const QScreen *ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect zone = ecran->availableGeometry();
    const QSize taille = frameGeometry().size();
    move(zone.x() + (zone.width() - taille.width()) / 2, zone.y() + (zone.height() - taille.height()) / 2);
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
    p.Separateur = Separateur1->saveState();
    return p;
}

void TFichePrincipale::closeEvent(QCloseEvent *event)
{
    // A load in progress holds the tree: the window stays until it ends.
    if (m_programme->chargementEnCours()) {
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
    QString raison;
    if (!EcritConfiguration(p.FichierConfiguration(), p.options(), &raison)) {
        // The window still closes; its placement is then not saved.
        interactions().erreur(raison);
        return;
    }
    SauvePositionFenetre(placementActuel());
}

void TFichePrincipale::commandesActives(bool actives)
{
    menuBar()->setEnabled(actives);
    ExportCSV1->setEnabled(actives);
    Recherche1->setEnabled(actives);
    EnregistrerJournal1->setEnabled(actives);
    EffacerJournal1->setEnabled(actives);
    OngletDisciplineOuFonction->commandesActives(actives);
}

template <typename Commande>
void TFichePrincipale::chargement(Commande commande)
{
    if (m_programme->chargementEnCours())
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

void TFichePrincipale::ExporterChangements1Click()
{
    if (!m_programme->chargementEnCours())
        m_programme->ExporterChangements();
}

void TFichePrincipale::Quitter1Click() { close(); }

void TFichePrincipale::Aproposde1Click()
{
    if (m_programme->chargementEnCours())
        return;
    FicheAPropos->exec();
}

void TFichePrincipale::OptionClick(int numero)
{
    // The item has already turned its check mark over; the flag follows it.
    m_programme->options().*(ElementsOptions[size_t(numero)].drapeau) = MIOptions[size_t(numero)]->isChecked();
}

Noeud *TFichePrincipale::noeudSelectionne() const
{
    const QModelIndexList choisis =
        Arbre1->selectionModel() ? Arbre1->selectionModel()->selectedIndexes() : QModelIndexList();
    return choisis.isEmpty() ? nullptr : ModeleArbre1->noeud(choisis.constFirst());
}

void TFichePrincipale::PopupMenu1Popup()
{
    const Noeud *n = noeudSelectionne();
    ExportCSV1->setVisible(n && EstBranche(n->genre()));
}

void TFichePrincipale::ExportCSV1Click()
{
    if (m_programme->chargementEnCours())
        return;
    m_programme->ExporterBranche(noeudSelectionne());
}

void TFichePrincipale::Arbre1DblClick()
{
    if (m_programme->chargementEnCours())
        return;
    const QString texte = TexteDetails(noeudSelectionne());
    if (!texte.isEmpty())
        interactions().details(texte);
}

void TFichePrincipale::arbreRemisAZero()
{
    // Once per load: every node's key and count, then the search typed, if any, again.
    const Noeud *racine = m_programme->arbre().racine();
    m_recherche.construit(racine);
    m_rechercheAppliquee = false;
    Arbre1->expand(ModeleArbre1->index(0, 0));
    AideArbreVide1->setVisible(racine->nombreEnfants() == 0);
    placeAideArbreVide();
    metAJourComptes();
    metAJourDetails();
    if (!Recherche1->text().isEmpty())
        appliqueRecherche();
}

void TFichePrincipale::appliqueRecherche()
{
    // During a load the tree is being changed: the search is applied when the load ends.
    if (m_programme->chargementEnCours() || m_programme->arbre().enModification() || m_recherche.taille() == 0)
        return;
    const RechercheArbre::Resultat r = m_recherche.filtre(Recherche1->text());
    if (!r.actif && !m_rechercheAppliquee)
        return;
    const Noeud *choisi = noeudSelectionne();
    m_filtrage = true;
    ModeleArbre1->filtre(r);
    m_filtrage = false;
    if (r.actif) {
        // The nodes above each match open, deepest first; the view lays the tree out once,
        // when it next paints.
        for (int i = m_recherche.taille(); i-- > 0;)
            if (r.etats[size_t(i)] & RechercheArbre::Ouvert)
                Arbre1->expand(ModeleArbre1->indexVisible(m_recherche.noeud(i)));
        ResultatRecherche1->setText(TexteRecherche(r.personnes));
    } else {
        ResultatRecherche1->clear();
        Arbre1->expand(ModeleArbre1->index(0, 0));
    }
    // The node chosen stays chosen while it shows, and in sight once the search is cleared.
    const QModelIndex index = ModeleArbre1->indexVisible(choisi);
    if (index.isValid()) {
        Arbre1->setCurrentIndex(index);
        if (!r.actif)
            Arbre1->scrollTo(index);
    }
    metAJourDetails();
    m_rechercheAppliquee = r.actif;
}

void TFichePrincipale::choisitPremierTrouve()
{
    const RechercheArbre::Resultat r = m_recherche.filtre(Recherche1->text());
    if (!r.actif)
        return;
    int premier = -1;
    for (int i = 1; i < m_recherche.taille() && premier < 0; ++i)
        if ((r.etats[size_t(i)] & RechercheArbre::Trouve) && m_recherche.noeud(i)->utilisateur())
            premier = i;
    for (int i = 1; i < m_recherche.taille() && premier < 0; ++i)
        if (r.etats[size_t(i)] & RechercheArbre::Trouve)
            premier = i;
    if (premier < 0)
        return;
    const QModelIndex index = ModeleArbre1->indexVisible(m_recherche.noeud(premier));
    Arbre1->setCurrentIndex(index);
    Arbre1->scrollTo(index);
    Arbre1->setFocus();
}

void TFichePrincipale::metAJourDetails()
{
    const Noeud *n = noeudSelectionne();
    if (!n || m_programme->arbre().enModification()) {
        Details1->clear();
        return;
    }
    QString texte = TexteDetails(n);
    if (texte.isEmpty()) {
        // A node without a details box: its caption and what it holds.
        texte = n->texte();
        const int i = m_recherche.position(n);
        if (i >= 0 && m_recherche.compte(i) >= 0) {
            const int c = m_recherche.compte(i);
            switch (m_recherche.unite(i)) {
            case RechercheArbre::Unite::Personnes:
                texte += QLatin1Char('\n') + Compte(c, u"personne", u"personnes");
                break;
            case RechercheArbre::Unite::Classes: texte += QLatin1Char('\n') + Compte(c, u"classe", u"classes"); break;
            case RechercheArbre::Unite::Groupes: texte += QLatin1Char('\n') + Compte(c, u"groupe", u"groupes"); break;
            case RechercheArbre::Unite::Aucune: break;
            }
        }
    }
    if (Details1->toPlainText() != texte)
        Details1->setPlainText(texte);
}

void TFichePrincipale::metAJourComptes()
{
    const ArbreUtilisateurs &arbre = m_programme->arbre();
    const auto personnes = [this, &arbre](GenreNoeud branche) {
        const int i = m_recherche.position(arbre.branche(branche));
        return i < 0 ? 0 : qMax(0, m_recherche.compte(i));
    };
    const auto enfants = [&arbre](GenreNoeud branche) {
        const Noeud *b = arbre.branche(branche);
        return b ? b->nombreEnfants() : 0;
    };
    const auto nombre = [](int n) { return ModeleArbreComptes::Nombre(n); };
    EtatComptes1->setText(QStringLiteral("%1 élèves dans %2 classes · %3 professeurs · %4 administratifs · %5 groupes")
                              .arg(nombre(personnes(GenreNoeud::BrancheEleves)),
                                   nombre(enfants(GenreNoeud::BrancheEleves)),
                                   nombre(personnes(GenreNoeud::BrancheProfesseurs)),
                                   nombre(personnes(GenreNoeud::BrancheAdministratifs)),
                                   nombre(enfants(GenreNoeud::BrancheGroupes))));
}

void TFichePrincipale::noteFichiersCharges()
{
    const Programme &p = *m_programme;
    QStringList recents = FichiersRecents::Lit();
    const QStringList avant = recents;
    for (const auto *f : {&p.dernierFichierEleves(), &p.dernierFichierSts()}) {
        QDateTime &vu = f == &p.dernierFichierEleves() ? m_vuEleves : m_vuSts;
        if (!f->chemin.isEmpty() && f->moment != vu) {
            vu = f->moment;
            recents = FichiersRecents::Ajoute(recents, f->chemin);
        }
    }
    if (recents != avant) {
        FichiersRecents::Ecrit(recents);
        metAJourFichiersRecents();
    }
    EtatEleves1->setText(TexteFichierCharge(QStringLiteral("Elèves"), p.dernierFichierEleves()));
    EtatEleves1->setToolTip(QDir::toNativeSeparators(p.dernierFichierEleves().chemin));
    EtatEleves1->update();
    EtatSts1->setText(TexteFichierCharge(QStringLiteral("STS Web"), p.dernierFichierSts()));
    EtatSts1->setToolTip(QDir::toNativeSeparators(p.dernierFichierSts().chemin));
    EtatSts1->update();
}

void TFichePrincipale::metAJourFichiersRecents()
{
    // The list changes after one of its own items was chosen: the items go once that choice
    // has been handled.
    for (QAction *a : FichiersRecents1->actions()) {
        FichiersRecents1->removeAction(a);
        a->setObjectName(QString());
        a->deleteLater();
    }
    const QStringList recents = FichiersRecents::Lit();
    int numero = 0;
    for (const QString &chemin : recents) {
        ++numero;
        QAction *a = FichiersRecents1->addAction(QStringLiteral("&%1 %2").arg(numero).arg(
            QDir::toNativeSeparators(chemin).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        a->setObjectName(QStringLiteral("FichierRecent%1").arg(numero));
        a->setData(chemin);
        connect(a, &QAction::triggered, this, [this, chemin] { OuvrirFichierRecent(chemin); });
    }
    if (recents.isEmpty()) {
        QAction *aucun = FichiersRecents1->addAction(QStringLiteral("(aucun)"));
        aucun->setEnabled(false);
        return;
    }
    FichiersRecents1->addSeparator();
    QAction *vider = FichiersRecents1->addAction(QStringLiteral("Vider la liste"));
    vider->setObjectName(QStringLiteral("ViderFichiersRecents"));
    connect(vider, &QAction::triggered, this, [this] {
        FichiersRecents::Ecrit({});
        metAJourFichiersRecents();
    });
}

void TFichePrincipale::OuvrirFichierRecent(const QString &chemin)
{
    if (m_programme->chargementEnCours())
        return;
    if (!QFileInfo(chemin).isFile()) {
        QStringList recents = FichiersRecents::Lit();
        recents.removeAll(chemin);
        FichiersRecents::Ecrit(recents);
        metAJourFichiersRecents();
        interactions().erreur(MessageFichierRecentIntrouvable(chemin));
        return;
    }
    ChargeFichiers({chemin});
}

void TFichePrincipale::ChargeFichiers(const QStringList &chemins)
{
    chargement([this, &chemins] { m_programme->ImporterFichiers(chemins); });
}

void TFichePrincipale::dragEnterEvent(QDragEnterEvent *event)
{
    // Files only, and never while a load holds the tree.
    if (m_programme->chargementEnCours() || !event->mimeData()->hasUrls()) {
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
    if (chemins.isEmpty() || m_programme->chargementEnCours()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The load runs once the drop is over, so that the window the file came from is free.
    QTimer::singleShot(0, this, [this, chemins] { ChargeFichiers(chemins); });
}

bool TFichePrincipale::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == Arbre1->viewport() && event->type() == QEvent::Resize)
        placeAideArbreVide();
    return QMainWindow::eventFilter(objet, event);
}

void TFichePrincipale::placeAideArbreVide()
{
    // Below the root's line, across the tree's width.
    const QRect zone = Arbre1->viewport()->rect();
    const int haut = Arbre1->fontMetrics().height() * 3;
    AideArbreVide1->setGeometry(zone.adjusted(24, haut, -24, 0).intersected(zone));
    AideArbreVide1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void TFichePrincipale::EnregistrerJournal1Click()
{
    if (m_programme->chargementEnCours())
        return;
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
    QString raison;
    if (!EcritFichierEntier(fichier, TexteUtf8AvecBom(lignes), &raison)) {
        interactions().erreur(raison);
        return;
    }
    statusBar()->showMessage(QStringLiteral("Journal enregistré : %1").arg(QDir::toNativeSeparators(fichier)), 8000);
}

void TFichePrincipale::EffacerJournal1Click()
{
    if (m_programme->chargementEnCours() || MCommentaires->document()->isEmpty())
        return;
    if (interactions().question(QStringLiteral("Effacer toutes les lignes du journal des commentaires ?")))
        m_journal->vider();
}

} // namespace tirolan
