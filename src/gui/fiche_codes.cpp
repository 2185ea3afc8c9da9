#include "gui/fiche_codes.h"

#include "app/interactions.h"
#include "codes/modele_disciplines.h"
#include "gui/fiche_edition_discipline.h"
#include "gui/gui_images.h"
#include "model/arbre.h"
#include "text/comparaison.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace tirolan {

TFicheCodes::TFicheCodes(TListeDisciplinesOuFonctions &table, Interactions &interactions, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
    , m_interactions(interactions)
{
    setObjectName(QStringLiteral("OngletDisciplineOuFonction"));
    m_modele = new ModeleDisciplinesOuFonctions(m_table, this);

    LVDisciplineOuFonction = new QTreeView;
    LVDisciplineOuFonction->setObjectName(QStringLiteral("LVDisciplineOuFonction"));
    LVDisciplineOuFonction->setModel(m_modele);
    LVDisciplineOuFonction->setRootIsDecorated(false);
    LVDisciplineOuFonction->setItemsExpandable(false);
    LVDisciplineOuFonction->setUniformRowHeights(true);
    LVDisciplineOuFonction->setAllColumnsShowFocus(true);
    LVDisciplineOuFonction->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVDisciplineOuFonction->setSelectionMode(QAbstractItemView::SingleSelection);
    LVDisciplineOuFonction->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The page sorts the model itself, on a header click and after its commands.
    LVDisciplineOuFonction->setSortingEnabled(false);
    QHeaderView *entete = LVDisciplineOuFonction->header();
    entete->setStretchLastSection(true);
    entete->setSectionsMovable(false);
    entete->setSectionsClickable(true);
    // The order is always ascending: no indicator, which would only eat the narrow headers.
    entete->setSortIndicatorShown(false);
    entete->setSortIndicator(0, Qt::AscendingOrder);
    for (int colonne = 0; colonne < int(LargeursColonnes.size()); ++colonne)
        LVDisciplineOuFonction->setColumnWidth(colonne, LargeursColonnes[size_t(colonne)]);
    connect(entete, &QHeaderView::sectionClicked, this, &TFicheCodes::LVDisciplineOuFonctionColumnClick);

    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(2, 2, 2, 2);
    disposition->addWidget(LVDisciplineOuFonction);

    PopupDiscilpkines = new QMenu(this);
    PopupDiscilpkines->setObjectName(QStringLiteral("PopupDiscilpkines"));
    Ajouter1 = PopupDiscilpkines->addAction(IconeImage(Images::Ajouter), QStringLiteral("&Ajouter"));
    Ajouter1->setObjectName(QStringLiteral("Ajouter1"));
    Modifier1 = PopupDiscilpkines->addAction(IconeImage(Images::Modifier), QStringLiteral("&Modifier"));
    Modifier1->setObjectName(QStringLiteral("Modifier1"));
    PopupDiscilpkines->addSeparator();
    Supprimer1 = PopupDiscilpkines->addAction(IconeImage(Images::Supprimer), QStringLiteral("&Supprimer"));
    Supprimer1->setObjectName(QStringLiteral("Supprimer1"));
    // From the keyboard as from the menu: Insert adds, Delete deletes (the keys act only while
    // the list has the focus); Enter or a double click on a row (the view's activation) opens it,
    // through the item "Modifier", so that a command switched off is off whichever way it comes.
    Ajouter1->setShortcut(QKeySequence(Qt::Key_Insert));
    Supprimer1->setShortcut(QKeySequence(QKeySequence::Delete));
    for (QAction *a : {Ajouter1, Supprimer1}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        LVDisciplineOuFonction->addAction(a);
    }
    connect(LVDisciplineOuFonction, &QAbstractItemView::activated, Modifier1, &QAction::trigger);
    connect(Ajouter1, &QAction::triggered, this, &TFicheCodes::Ajouter1Click);
    connect(Modifier1, &QAction::triggered, this, &TFicheCodes::Modifier1Click);
    connect(Supprimer1, &QAction::triggered, this, &TFicheCodes::Supprimer1Click);
    LVDisciplineOuFonction->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LVDisciplineOuFonction, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        ouvrePopupDiscilpkines(LVDisciplineOuFonction->viewport()->mapToGlobal(pos));
    });

    // The dialog is made once and reused for every edit.
    FicheEditionDiscipline = new TFicheEditionDiscipline(this);

    // The caption counts the rows once the table is loaded, if it holds any; an empty table
    // leaves the design caption.
    connect(m_modele, &QAbstractItemModel::modelReset, this, [this] {
        if (m_modele->rowCount() > 0)
            emit nombreLignesChange(m_modele->rowCount());
    });
    // "Modifier" and "Supprimer" act on the row chosen: without one they are off.
    connect(LVDisciplineOuFonction->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFicheCodes::metAJourCommandes);
    connect(m_modele, &QAbstractItemModel::modelReset, this, &TFicheCodes::metAJourCommandes);
    connect(m_modele, &QAbstractItemModel::rowsRemoved, this, &TFicheCodes::metAJourCommandes);
    metAJourCommandes();
}

void TFicheCodes::metAJourCommandes()
{
    const bool choisie = ligneChoisie() != nullptr;
    Ajouter1->setEnabled(m_commandesActives);
    Modifier1->setEnabled(m_commandesActives && choisie);
    Supprimer1->setEnabled(m_commandesActives && choisie);
}

bool TFicheCodes::Doublon(const TListeDisciplinesOuFonctions &table, const TDisciplineOuFonction &saisie,
                          const TDisciplineOuFonction *modifiee)
{
    // Compared as the table looks rows up: trimmed, a to z folded. A row modified may keep its
    // own function and code, even when an older duplicate of them is in the file.
    const auto cle = [](const TDisciplineOuFonction &l) {
        return std::pair{MajusculesAZ(Trimme(l.Fonction())), MajusculesAZ(Trimme(l.Code()))};
    };
    const auto cherchee = cle(saisie);
    if (modifiee && cle(*modifiee) == cherchee)
        return false;
    for (const TDisciplineOuFonction &l : table.lignes())
        if (&l != modifiee && cle(l) == cherchee)
            return true;
    return false;
}

int TFicheCodes::ColonneTri() const { return m_modele->ColonneTri(); }

void TFicheCodes::ouvrePopupDiscilpkines(const QPoint &position) { PopupDiscilpkines->exec(position); }

void TFicheCodes::commandesActives(bool actives)
{
    m_commandesActives = actives;
    metAJourCommandes();
}

bool TFicheCodes::enregistre()
{
    const Resultat<> enregistre = m_table.Enregistre();
    if (enregistre)
        return true;
    m_interactions.erreur(MessageNonEnregistre(enregistre.raison()));
    return false;
}

QString TFicheCodes::MessageNonEnregistre(const QString &raison)
{
    return raison + QStringLiteral("\nLa modification n'a pas été enregistrée : la liste reste comme le fichier.");
}

QString TFicheCodes::QuestionSupprimer(const TDisciplineOuFonction &ligne)
{
    return QStringLiteral("Supprimer le code \"%1;%2\" (%3) ?")
        .arg(Trimme(ligne.Fonction()), Trimme(ligne.Code()), Trimme(ligne.DisciplineOuFonction()));
}

const TDisciplineOuFonction *TFicheCodes::ligneChoisie() const
{
    const QModelIndexList choisies = LVDisciplineOuFonction->selectionModel()->selectedRows();
    return choisies.isEmpty() ? nullptr : m_modele->ligne(choisies.constFirst());
}

void TFicheCodes::LVDisciplineOuFonctionColumnClick(int colonne)
{
    // Always ascending: a second click on the same header sorts the same way.
    m_modele->sort(colonne, Qt::AscendingOrder);
}

void TFicheCodes::Ajouter1Click()
{
    auto ligne = std::make_unique<TDisciplineOuFonction>();
    if (!FicheEditionDiscipline->Execute(
            *ligne, TFicheEditionDiscipline::Mode::Ajout,
            [this](const TDisciplineOuFonction &saisie) { return Doublon(m_table, saisie, nullptr); }))
        return;
    // The table puts the row in key order, the list in the order of its sort column.
    const TDisciplineOuFonction &ajoutee = m_table.ajoute(std::move(ligne));
    if (!enregistre()) {
        // Not in the file, so not in the list either.
        m_table.supprime(&ajoutee);
        return;
    }
    LVDisciplineOuFonction->setCurrentIndex(m_modele->indexDe(&ajoutee));
    emit nombreLignesChange(m_modele->rowCount());
}

void TFicheCodes::Modifier1Click()
{
    const TDisciplineOuFonction *ligne = ligneChoisie();
    if (!ligne)
        return;
    TDisciplineOuFonction brouillon;
    CopieDisciplineOuFonction(*ligne, brouillon);
    if (!FicheEditionDiscipline->Execute(
            brouillon, TFicheEditionDiscipline::Mode::Modification,
            [this, ligne](const TDisciplineOuFonction &saisie) { return Doublon(m_table, saisie, ligne); }))
        return; // a cancelled edit leaves the row, the list and the file as they were
    TDisciplineOuFonction avant;
    CopieDisciplineOuFonction(*ligne, avant);
    m_table.modifie(ligne, brouillon);
    if (!enregistre())
        m_table.modifie(ligne, avant);
}

void TFicheCodes::Supprimer1Click()
{
    const TDisciplineOuFonction *ligne = ligneChoisie();
    if (!ligne || m_table.positionDe(ligne) < 0)
        return;
    // A deleted row cannot be brought back from the program: the user confirms first.
    if (!m_interactions.questionSuppression(QuestionSupprimer(*ligne)))
        return;
    auto copie = std::make_unique<TDisciplineOuFonction>();
    CopieDisciplineOuFonction(*ligne, *copie);
    if (!m_table.supprime(ligne))
        return;
    if (!enregistre()) {
        const TDisciplineOuFonction &remise = m_table.ajoute(std::move(copie));
        LVDisciplineOuFonction->setCurrentIndex(m_modele->indexDe(&remise));
        return;
    }
    emit nombreLignesChange(m_modele->rowCount());
}

} // namespace tirolan
