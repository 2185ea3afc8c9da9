#pragma once

#include "model/arbre.h"

#include <QAbstractItemModel>

namespace tirolan {

// The users tree as an item model, without a second copy of the data. While a command
// changes the tree the model shows it empty, and it is reset once when the command ends.
class ModeleArbre : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Roles { ImageRole = Qt::UserRole + 1 };

    explicit ModeleArbre(ArbreUtilisateurs &arbre, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    Noeud *noeud(const QModelIndex &index) const;
    QModelIndex indexDe(const Noeud *noeud) const;

private:
    ArbreUtilisateurs &m_arbre;
    bool m_gele = false;
};

} // namespace tirolan
