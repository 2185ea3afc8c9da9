/*
 * Shows the account tree in two columns, captions and a count, and can narrow it to the nodes a
 * search leaves visible. Without a filter, rows come from ModeleArbre and column 1 reuses column
 * 0's node pointer. filtre() builds flat tables indexed by the search's node positions: the child
 * count of each node, each node's row under its parent, where each node's block of children
 * starts, and the children themselves. index, parent and rowCount then read only these tables, and
 * any change of the tree empties them.
 */
#include "gui/gui_modele_arbre.h"

#include <QGuiApplication>
#include <QPalette>
#include <QLocale>

namespace tirolan {

ModeleArbreComptes::ModeleArbreComptes(ArbreUtilisateurs &arbre, const RechercheArbre &recherche, QObject *parent)
    : ModeleArbre(arbre, parent)
    , m_recherche(recherche)
{
    // A change of the tree resets the model (ModeleArbre): the nodes kept may be gone.
    connect(&arbre, &ArbreUtilisateurs::modificationCommencee, this, [this] {
        m_filtre = false;
        m_debuts.clear();
        m_nombres.clear();
        m_rangs.clear();
        m_enfants.clear();
        m_comptes.clear();
    });
}

QString ModeleArbreComptes::Nombre(int n) { return QLocale(QLocale::French, QLocale::France).toString(n); }

void ModeleArbreComptes::filtre(const RechercheArbre::Resultat &resultat)
{
    beginResetModel();
    const int total = m_recherche.taille();
    // The filter applies only when the result has a state for each position of the search; an
    // inactive or mismatched result, or an empty search, shows the whole tree.
    m_filtre = resultat.actif && int(resultat.etats.size()) == total && total > 0;
    if (!m_filtre) {
        m_debuts.clear();
        m_nombres.clear();
        m_rangs.clear();
        m_enfants.clear();
        m_comptes.clear();
        endResetModel();
        return;
    }
    m_comptes = resultat.comptes;
    // Children of each node counted, their blocks placed one after the other, then filled in
    // tree order: the rows keep the tree's order.
    m_nombres.assign(size_t(total), 0);
    m_rangs.assign(size_t(total), -1);
    // Position 0 is the root, kept as the single top row.
    m_rangs[0] = 0;
    // Each visible node takes the next row under its parent: visible children at positions 3, 5
    // and 9 of parent 1 get rows 0, 1 and 2, and m_nombres[1] ends at 3.
    for (int i = 1; i < total; ++i)
        if (resultat.etats[size_t(i)] & RechercheArbre::Visible)
            m_rangs[size_t(i)] = m_nombres[size_t(m_recherche.parent(i))]++;
    m_debuts.assign(size_t(total), 0);
    // Running sums of the counts: counts 1, 3, 0 give starts 0, 1, 4, and the final sum sizes
    // m_enfants.
    int debut = 0;
    for (int i = 0; i < total; ++i) {
        m_debuts[size_t(i)] = debut;
        debut += m_nombres[size_t(i)];
    }
    m_enfants.assign(size_t(debut), nullptr);
    for (int i = 1; i < total; ++i)
        if (m_rangs[size_t(i)] >= 0)
            m_enfants[size_t(m_debuts[size_t(m_recherche.parent(i))] + m_rangs[size_t(i)])] =
                const_cast<Noeud *>(m_recherche.noeud(i));
    endResetModel();
}

QModelIndex ModeleArbreComptes::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column > 1 || row < 0)
        return {};
    if (!m_filtre) {
        const QModelIndex premiere = ModeleArbre::index(row, 0, parent);
        return column == 0 || !premiere.isValid() ? premiere : createIndex(row, 1, premiere.internalPointer());
    }
    if (!parent.isValid())
        return row == 0 ? createIndex(0, column, const_cast<Noeud *>(m_recherche.noeud(0))) : QModelIndex();
    if (parent.column() != 0)
        return {};
    const int p = m_recherche.position(noeud(parent));
    // An unknown parent or a row past its visible children gives an invalid index.
    if (p < 0 || row >= m_nombres[size_t(p)])
        return {};
    return createIndex(row, column, m_enfants[size_t(premierEnfant(p) + row)]);
}

QModelIndex ModeleArbreComptes::parent(const QModelIndex &child) const
{
    if (!m_filtre)
        return ModeleArbre::parent(child);
    const Noeud *n = noeud(child);
    // The root has no parent node, so it gets an invalid parent index, which makes it a top-level
    // row.
    return n && n->parent() ? indexVisible(n->parent()) : QModelIndex();
}

int ModeleArbreComptes::rowCount(const QModelIndex &parent) const
{
    if (!m_filtre)
        return ModeleArbre::rowCount(parent);
    // With a filter the top level holds only the root.
    if (!parent.isValid())
        return 1;
    if (parent.column() != 0)
        return 0;
    const int p = m_recherche.position(noeud(parent));
    return p < 0 ? 0 : m_nombres[size_t(p)];
}

int ModeleArbreComptes::columnCount(const QModelIndex &) const { return 2; }

QModelIndex ModeleArbreComptes::indexVisible(const Noeud *n) const
{
    if (!m_filtre)
        return indexDe(n);
    const int i = m_recherche.position(n);
    if (i < 0 || m_rangs[size_t(i)] < 0)
        return {};
    return createIndex(m_rangs[size_t(i)], 0, const_cast<Noeud *>(n));
}

QVariant ModeleArbreComptes::data(const QModelIndex &index, int role) const
{
    if (index.column() == 0)
        return ModeleArbre::data(index, role);
    const int i = m_recherche.position(noeud(index));
    if (i < 0)
        return {};
    // A count from the search result is used when filtering and it covers this position, else the
    // search's own count; a negative count leaves the cell empty.
    const int compte = m_filtre && size_t(i) < m_comptes.size() ? m_comptes[size_t(i)] : m_recherche.compte(i);
    if (compte < 0)
        return {};
    switch (role) {
    // The count is grouped by thousands the French way.
    case Qt::DisplayRole: return Nombre(compte);
    case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
    // Quieter than the captions, in the desktop's own colours (light or dark).
    case Qt::ForegroundRole: return QGuiApplication::palette().color(QPalette::PlaceholderText);
    default: return {};
    }
}

} // namespace tirolan
