/*
 * Shows the users tree to Qt views as one column, with each index pointing straight at its tree
 * node, so no second copy of the data is kept. The tree's start-of-change and end-of-change
 * signals bracket a model reset. Between them, m_gele makes every query answer empty or invalid,
 * so no view reaches a node while it is being changed.
 */
#include "model/modele_arbre.h"

namespace tirolan {

ModeleArbre::ModeleArbre(ArbreUtilisateurs &arbre, QObject *parent)
    : QAbstractItemModel(parent)
    , m_arbre(arbre)
{
    connect(&arbre, &ArbreUtilisateurs::modificationCommencee, this, [this] {
        beginResetModel();
        m_gele = true;
    });
    // m_gele is cleared before endResetModel because the views query the model again during that
    // call; in the other order they would find it empty.
    connect(&arbre, &ArbreUtilisateurs::modificationTerminee, this, [this] {
        m_gele = false;
        endResetModel();
    });
}

Noeud *ModeleArbre::noeud(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    return static_cast<Noeud *>(index.internalPointer());
}

QModelIndex ModeleArbre::indexDe(const Noeud *n) const
{
    if (!n || m_gele)
        return {};
    // The row is the node's rang, which has to equal the row that index() gave the same node under
    // its parent, or the views would see two rows for one node.
    return createIndex(n->rang(), 0, const_cast<Noeud *>(n));
}

QModelIndex ModeleArbre::index(int row, int column, const QModelIndex &parent) const
{
    if (m_gele || column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 ? createIndex(0, 0, m_arbre.racine()) : QModelIndex();
    Noeud *p = noeud(parent);
    if (!p || row >= p->nombreEnfants())
        return {};
    return createIndex(row, 0, p->enfant(row));
}

QModelIndex ModeleArbre::parent(const QModelIndex &child) const
{
    Noeud *n = noeud(child);
    if (m_gele || !n || !n->parent())
        return {};
    return indexDe(n->parent());
}

int ModeleArbre::rowCount(const QModelIndex &parent) const
{
    if (m_gele)
        return 0;
    // One row at the top level: the root.
    if (!parent.isValid())
        return 1;
    if (parent.column() != 0)
        return 0;
    Noeud *p = noeud(parent);
    return p ? p->nombreEnfants() : 0;
}

int ModeleArbre::columnCount(const QModelIndex &) const { return 1; }

QVariant ModeleArbre::data(const QModelIndex &index, int role) const
{
    Noeud *n = noeud(index);
    if (m_gele || !n)
        return {};
    switch (role) {
    case Qt::DisplayRole: return n->texte();
    case ImageRole: return n->image();
    default: return {};
    }
}

Qt::ItemFlags ModeleArbre::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace tirolan
