#include "gui/page_utilisateurs.h"

#include "app/details.h"
#include "gui/gui_images.h"
#include "gui/gui_modele_arbre.h"
#include "model/modele_arbre.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace tirolan {

namespace {

// The model's second column: the counts, right of the captions.
constexpr int ColonneComptes = 1;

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

} // namespace

PageUtilisateurs::PageUtilisateurs(ArbreUtilisateurs &arbre, QWidget *parent)
    : QWidget(parent)
    , m_arbre(arbre)
{
    setObjectName(QStringLiteral("OngletUtilisateurs"));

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
    connect(Arbre1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { emit menuDemande(Arbre1->viewport()->mapToGlobal(pos)); });
    // Enter on the selected node shows its details; a double click goes through the same action,
    // so that switching it off silences both.
    DetailsClavier = new QAction(this);
    DetailsClavier->setObjectName(QStringLiteral("DetailsClavier"));
    DetailsClavier->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    DetailsClavier->setShortcutContext(Qt::WidgetShortcut);
    Arbre1->addAction(DetailsClavier);
    connect(DetailsClavier, &QAction::triggered, this, &PageUtilisateurs::detailsDemandes);
    connect(Arbre1, &QAbstractItemView::doubleClicked, DetailsClavier, &QAction::trigger);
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
    // Escape in the tree too gives the whole tree back (the node chosen stays chosen, in sight).
    EffaceRechercheArbre = new QAction(Arbre1);
    EffaceRechercheArbre->setObjectName(QStringLiteral("EffaceRechercheArbre"));
    EffaceRechercheArbre->setShortcut(QKeySequence(Qt::Key_Escape));
    EffaceRechercheArbre->setShortcutContext(Qt::WidgetShortcut);
    Arbre1->addAction(EffaceRechercheArbre);
    connect(EffaceRechercheArbre, &QAction::triggered, Recherche1, &QLineEdit::clear);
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
    AideArbreVide1->setForegroundRole(QPalette::PlaceholderText);
    Arbre1->viewport()->installEventFilter(this);

    // Not a box: a line above the tree, in the colours of the desktop's notes.
    AvisOptions1 = new QFrame;
    AvisOptions1->setObjectName(QStringLiteral("AvisOptions1"));
    AvisOptions1->setFrameShape(QFrame::StyledPanel);
    AvisOptions1->setAutoFillBackground(true);
    AvisOptions1->setBackgroundRole(QPalette::ToolTipBase);
    AvisOptions1->setForegroundRole(QPalette::ToolTipText);
    TexteAvisOptions1 = new QLabel(TexteAvisOptions());
    TexteAvisOptions1->setObjectName(QStringLiteral("TexteAvisOptions1"));
    TexteAvisOptions1->setWordWrap(true);
    TexteAvisOptions1->setForegroundRole(QPalette::ToolTipText);
    Recharger1 = new QPushButton(QStringLiteral("&Recharger"));
    Recharger1->setObjectName(QStringLiteral("Recharger1"));
    connect(Recharger1, &QPushButton::clicked, this, &PageUtilisateurs::rechargementDemande);
    auto *dispositionAvis = new QHBoxLayout(AvisOptions1);
    dispositionAvis->setContentsMargins(8, 3, 3, 3);
    dispositionAvis->addWidget(TexteAvisOptions1, 1);
    dispositionAvis->addWidget(Recharger1);
    AvisOptions1->hide();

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
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(2, 2, 2, 2);
    disposition->setSpacing(3);
    disposition->addWidget(AvisOptions1);
    disposition->addWidget(Separateur1, 1);

    ModeleArbre1 = new ModeleArbreComptes(m_arbre, m_recherche, this);
    ModeleArbre1->setObjectName(QStringLiteral("ModeleArbre1"));
    Arbre1->setModel(ModeleArbre1);
    Arbre1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Arbre1->header()->setSectionResizeMode(ColonneComptes, QHeaderView::Fixed);
    Arbre1->header()->resizeSection(ColonneComptes,
                                    Arbre1->fontMetrics().horizontalAdvance(QStringLiteral("000 000")) + 12);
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
    connect(Arbre1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        metAJourDetails();
        emit noeudChoisiChange();
    });
    // A reset (a load, a keystroke of the search) may take the selection away without a word.
    connect(ModeleArbre1, &QAbstractItemModel::modelReset, this, &PageUtilisateurs::noeudChoisiChange);
    connect(Arbre1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { metAJourDetails(); });
}

PageUtilisateurs::~PageUtilisateurs()
{
    Arbre1->viewport()->removeEventFilter(this);
    // The view lets go of the model before the model goes.
    Arbre1->setModel(nullptr);
    delete ModeleArbre1;
}

void PageUtilisateurs::demarre()
{
    Arbre1->expandRecursively(ModeleArbre1->index(0, 0));
    arbreRemisAZero();
}

void PageUtilisateurs::activeRecherche()
{
    Recherche1->setFocus(Qt::ShortcutFocusReason);
    Recherche1->selectAll();
}

QString PageUtilisateurs::TexteAvisOptions()
{
    return QStringLiteral("Les options modifiées s'appliqueront au prochain chargement.");
}

void PageUtilisateurs::afficheAvisOptions(bool visible, bool rechargeable)
{
    Recharger1->setVisible(rechargeable);
    AvisOptions1->setVisible(visible);
}

void PageUtilisateurs::commandesActives(bool actives)
{
    Recharger1->setEnabled(actives);
    Recherche1->setEnabled(actives);
    EffaceRechercheArbre->setEnabled(actives);
    DetailsClavier->setEnabled(actives);
    Arbre1->setContextMenuPolicy(actives ? Qt::CustomContextMenu : Qt::PreventContextMenu);
}

QByteArray PageUtilisateurs::etatSeparateur() const { return Separateur1->saveState(); }

void PageUtilisateurs::restaureSeparateur(const QByteArray &etat) { Separateur1->restoreState(etat); }

Noeud *PageUtilisateurs::noeudSelectionne() const
{
    const QModelIndexList choisis =
        Arbre1->selectionModel() ? Arbre1->selectionModel()->selectedIndexes() : QModelIndexList();
    return choisis.isEmpty() ? nullptr : ModeleArbre1->noeud(choisis.constFirst());
}

void PageUtilisateurs::arbreRemisAZero()
{
    // Once per load: every node's key and count, then the search typed, if any, again.
    const Noeud *racine = m_arbre.racine();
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

void PageUtilisateurs::appliqueRecherche()
{
    // While a load changes the tree (a load holds it in modification from start to end), the
    // index is empty: the search is applied when the tree is reset at the end.
    if (m_arbre.enModification() || m_recherche.taille() == 0)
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
    // The node chosen stays chosen while it shows, and in sight once the search is cleared. A
    // class or group code typed brings that node first, at the top of the view, and chooses it
    // when the node chosen before is hidden (Ctrl+E then exports that class).
    const QModelIndex index = ModeleArbre1->indexVisible(choisi);
    if (index.isValid()) {
        Arbre1->setCurrentIndex(index);
        if (!r.actif)
            Arbre1->scrollTo(index);
    }
    if (r.designe > 0) {
        const QModelIndex designe = ModeleArbre1->indexVisible(m_recherche.noeud(r.designe));
        if (!index.isValid())
            Arbre1->setCurrentIndex(designe);
        Arbre1->scrollTo(designe, QAbstractItemView::PositionAtTop);
    }
    metAJourDetails();
    m_rechercheAppliquee = r.actif;
}

void PageUtilisateurs::choisitPremierTrouve()
{
    const RechercheArbre::Resultat r = m_recherche.filtre(Recherche1->text());
    if (!r.actif)
        return;
    int premier = r.designe;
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

void PageUtilisateurs::metAJourDetails()
{
    const Noeud *n = noeudSelectionne();
    if (!n || m_arbre.enModification()) {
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

void PageUtilisateurs::metAJourComptes()
{
    const auto personnes = [this](GenreNoeud branche) {
        const int i = m_recherche.position(m_arbre.branche(branche));
        return i < 0 ? 0 : qMax(0, m_recherche.compte(i));
    };
    const auto enfants = [this](GenreNoeud branche) {
        const Noeud *b = m_arbre.branche(branche);
        return b ? b->nombreEnfants() : 0;
    };
    ComptesArbre comptes;
    comptes.eleves = personnes(GenreNoeud::BrancheEleves);
    comptes.classes = enfants(GenreNoeud::BrancheEleves);
    comptes.professeurs = personnes(GenreNoeud::BrancheProfesseurs);
    comptes.administratifs = personnes(GenreNoeud::BrancheAdministratifs);
    comptes.groupes = enfants(GenreNoeud::BrancheGroupes);
    emit comptesChanges(comptes);
}

bool PageUtilisateurs::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == Arbre1->viewport() && event->type() == QEvent::Resize)
        placeAideArbreVide();
    return QWidget::eventFilter(objet, event);
}

void PageUtilisateurs::placeAideArbreVide()
{
    // Below the root's line, across the tree's width.
    const QRect zone = Arbre1->viewport()->rect();
    const int haut = Arbre1->fontMetrics().height() * 3;
    AideArbreVide1->setGeometry(zone.adjusted(24, haut, -24, 0).intersected(zone));
    AideArbreVide1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace tirolan
