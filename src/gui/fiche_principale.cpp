#include "gui/fiche_principale.h"

#include "app/options.h"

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

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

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

struct CaptionOption {
    const char16_t *nom;
    const char16_t *caption;
};

// The option items, in the order of Options::Cles().
const CaptionOption OptionsMenu[8] = {
    {u"MIEssayerdaccentuerlesprenoms", u"&Essayer d'accentuer les prénoms (fichier PrenomsAccentues.TXT)"},
    {u"MIUtiliserlescodesdedisciplines",
     u"&Utiliser les libellés simplifiés de disciplines ou fonctions (fichier DisciplinesOuFonctions.csv)"},
    {u"MITraiterlacasedesnomsetprenoms", u"&Traiter la case des noms et prénoms (ex: Jean DUPONT)"},
    {u"MITraiterlesdatesdenaissance", u"Traiter les &dates de naissance au format JJ/MM/AAAA (inversé dans STS Web)"},
    {u"MIConserverlesmajusculesaccentues", u"Conserver les &majuscules accentuées"},
    {u"MIimporterleselevesactifs", u""}, // captioned with the day at start-up
    {u"MIAjouteruneligneentteaufichierCSV", u"Ajouter une &ligne d'entête au fichier CSV"},
    {u"MICumulerplusieursbases", u"Cumuler &plusieurs bases"},
};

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
    m_journal = std::make_unique<JournalMemo>(*MCommentaires);
    m_programme = std::make_unique<Programme>(*interactions, *m_journal);

    FichePatientez = new TFichePatientez(this);
    FicheAPropos = new TFicheAPropos(*interactions, m_programme->Plateforme(), this);
    creePageCodes();
    // Real dialogs given from outside (a scripted variant of them) get the windows too.
    if (auto *gui = dynamic_cast<GuiInteractions *>(interactions)) {
        gui->setPatientez(FichePatientez);
        gui->setOngletCommentaires(Onglets, OngletCommentaires);
    }

    ModeleArbre1 = new ModeleArbre(m_programme->arbre(), this);
    ModeleArbre1->setObjectName(QStringLiteral("ModeleArbre1"));
    Arbre1->setModel(ModeleArbre1);
    // A load resets the model once; the root stays open on its branches, as before the load.
    connect(ModeleArbre1, &QAbstractItemModel::modelReset, this, [this] { Arbre1->expand(ModeleArbre1->index(0, 0)); });

    FormCreate(repertoireProgramme);
}

TFichePrincipale::~TFichePrincipale()
{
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
    OngletUtilisateurs = PageSimple(Arbre1, QStringLiteral("OngletUtilisateurs"));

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
    Quitter1 = general->addAction(IconeMenu(3), QStringLiteral("&Quitter"));
    Quitter1->setObjectName(QStringLiteral("Quitter1"));
    Quitter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(Quitter1, &QAction::triggered, this, &TFichePrincipale::Quitter1Click);

    QMenu *options = barre->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    for (int i = 0; i < 8; ++i) {
        if (i == 6 || i == 7)
            options->addSeparator();
        QAction *a = options->addAction(QString::fromUtf16(OptionsMenu[i].caption));
        a->setObjectName(QString::fromUtf16(OptionsMenu[i].nom));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { OptionClick(i); });
        MIOptions[size_t(i)] = a;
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
        if (n && n->niveau() == 1)
            ExportCSV1Click();
    });
}

void TFichePrincipale::creePageCodes()
{
    Programme &p = *m_programme;
    OngletDisciplineOuFonction =
        new TFicheCodes(p.ListeDisciplinesOuFonctions(), p.interactions(), [&p] { return p.chargementEnCours(); });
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
    // scroll arrows) and that the codes' first three columns and part of the last show.
    const int onglets = Onglets->tabBar()->sizeHint().width() + 24;
    const int colonnesCodes = 60 + 60 + 343 + 100 + 40;
    setMinimumSize(qMax(onglets, colonnesCodes), 360);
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
    MIOptions[5]->setText(CaptionElevesActifs(p.DateDuJour()).insert(2, QLatin1Char('&')));
    p.initialiseChemins(repertoireProgramme.isEmpty() ? QCoreApplication::applicationDirPath() : repertoireProgramme);

    // The error box of a missing code table, the configuration, the code table, the first names.
    p.Demarrage();
    const auto &cles = Options::Cles();
    for (size_t i = 0; i < cles.size(); ++i)
        MIOptions[i]->setChecked(p.options().*(cles[i].drapeau));

    // The About box lists the files actually in use (the user's folder on a read-only install).
    FicheAPropos->setChemins(QStringLiteral("Dossier du programme=\"%1\"\nConfiguration=\"%2\"\nCodes=\"%3\"\n"
                                            "Prénoms=\"%4\"\n")
                                 .arg(QDir::toNativeSeparators(p.RepertoireProgramme()),
                                      QDir::toNativeSeparators(p.FichierConfiguration()),
                                      QDir::toNativeSeparators(p.FichierDisciplinesOuFonctions()),
                                      QDir::toNativeSeparators(p.FichierPrenomsAccentues())));
    Memo1->setPlainText(p.prenomsCharges().join(QLatin1Char('\n')));
    Arbre1->expandRecursively(ModeleArbre1->index(0, 0));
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
}

void TFichePrincipale::FormShow()
{
    MCommentaires->clear();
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
}

void TFichePrincipale::ChargerlefichierdesElvessansadresse1Click()
{
    chargement([this] { m_programme->ChargerlefichierdesElvessansadresse1Click(); });
}

void TFichePrincipale::Ouvrir1Click()
{
    chargement([this] { m_programme->Ouvrir1Click(); });
}

void TFichePrincipale::Comparer1Click()
{
    chargement([this] { m_programme->Comparer1Click(); });
}

void TFichePrincipale::ExporterChangements1Click()
{
    if (!m_programme->chargementEnCours())
        m_programme->ExporterChangements1Click();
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
    const auto &cle = Options::Cles()[size_t(numero)];
    m_programme->options().*(cle.drapeau) = MIOptions[size_t(numero)]->isChecked();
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
    ExportCSV1->setVisible(n && n->niveau() == 1);
}

void TFichePrincipale::ExportCSV1Click()
{
    if (m_programme->chargementEnCours())
        return;
    m_programme->ExporterenCSV1Click(noeudSelectionne());
}

void TFichePrincipale::Arbre1DblClick()
{
    if (m_programme->chargementEnCours())
        return;
    const QString texte = TexteDetails(noeudSelectionne());
    if (!texte.isEmpty())
        interactions().details(texte);
}

} // namespace tirolan
