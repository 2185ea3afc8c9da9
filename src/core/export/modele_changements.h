#pragma once

#include "export/changements.h"

#include <QAbstractTableModel>

#include <vector>

namespace tirolan {

// The changes found by the last comparison, as a table: Changement, Personne, Classe ou
// discipline, Numéro, Avant, Après. Reset as a whole at each comparison.
class ModeleChangements : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void change(const std::vector<Changement> &changements);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "3 arrivées, 1 départ, …": the counts per kind shown above the table.
    QString resume() const;

private:
    std::vector<Changement> m_changements;
};

} // namespace tirolan
