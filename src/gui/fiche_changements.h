#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeView;

namespace tirolan {

class ModeleChangements;

// The "Changements" page: what changed since the earlier export the user compared with, the
// counts per kind above the table, and the command that writes them to a CSV file.
class TFicheChangements : public QWidget {
    Q_OBJECT
public:
    explicit TFicheChangements(ModeleChangements &modele, QWidget *parent = nullptr);

    // Refreshes the counts after the model was reset.
    void actualise();
    // The comparison shown was made against a tree reloaded since: the page says so.
    void indiquePerimee(bool perimee);
    // During a load the export is switched off.
    void commandesActives(bool actives);

signals:
    void exportDemande();

private:
    ModeleChangements &m_modele;
    QLabel *m_resume;
    QTreeView *m_liste;
    QPushButton *m_exporter;
    bool m_perimee = false;
    bool m_commandesActives = true;
};

} // namespace tirolan
