#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace tirolan {

class ModeleComptes;
class Programme;

// The "Comptes" page: every account of the people loaded with its state, profile, class or
// discipline and login, before anything is written; a filter by state and the count of each;
// new passwords for a selection; the registry written once the user validates.
class TFicheComptes : public QWidget {
    Q_OBJECT
public:
    TFicheComptes(Programme &programme, QWidget *parent = nullptr);

    // Shows the accounts as the program holds them now.
    void actualise();
    // During a load the commands are switched off.
    void commandesActives(bool actives);

    void CalculerComptesClick();
    void ReinitialiserMotDePasseClick();
    void ValiderComptesClick();

signals:
    void reglesDemandees();
    void exportDemande();

private:
    std::vector<size_t> lignesChoisies() const;
    void metAJourBoutons();

    Programme &m_programme;
    ModeleComptes *m_modele;
    QSortFilterProxyModel *m_filtre;
    QLabel *m_resume;
    QComboBox *m_etats;
    QTableView *m_liste;
    QPushButton *m_calculer, *m_reinitialiser, *m_valider, *m_regles, *m_exporter;
    bool m_commandesActives = true;
};

} // namespace tirolan
