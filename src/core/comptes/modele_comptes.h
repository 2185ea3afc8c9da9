#pragma once

#include "comptes/comptes.h"

#include <QAbstractTableModel>

namespace tirolan {

// The accounts made, as a table: État, Profil, Classe ou discipline, Nom, Prénom, Identifiant,
// Clé, Mot de passe. The password itself is never shown: the column says whether one is ready
// to be handed out. Reset as a whole each time the accounts are made again.
class ModeleComptes : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonne { ColonneEtat, ColonneProfil, ColonneClasse, ColonneNom, ColonnePrenom, ColonneIdentifiant,
                   ColonneCle, ColonneMotDePasse, NombreColonnes };
    // The account's state as a number (EtatCompte), for a filter.
    static constexpr int EtatRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The accounts shown; none when std::nullopt.
    void change(const std::optional<CalculComptes> &comptes);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "37 nouveaux · 12 inchangés · …": the count of each state, the states of none left out.
    QString resume() const;

private:
    std::vector<Compte> m_comptes;
};

} // namespace tirolan
