/*
 * Builds the Changements page over a ModeleChangements it does not own: a summary label and an
 * export button above a tree view of the model's rows. actualise rewrites the summary and sets the
 * button from three inputs: whether the model holds rows, whether the comparison is stale, and
 * whether commands are active. indiquePerimee and commandesActives each store their flag and then
 * call actualise, so the page shows the latest combination whatever order they arrive in.
 */
#include "gui/fiche_changements.h"

#include "app/programme.h"
#include "export/modele_changements.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tirolan {

TFicheChangements::TFicheChangements(ModeleChangements &modele, QWidget *parent)
    : QWidget(parent)
    , m_modele(modele)
{
    setObjectName(QStringLiteral("OngletChangements"));
    m_resume = new QLabel(this);
    m_resume->setObjectName(QStringLiteral("ResumeChangements"));
    m_resume->setWordWrap(true);
    m_exporter = new QPushButton(QStringLiteral("&Exporter les changements en CSV"), this);
    m_exporter->setObjectName(QStringLiteral("ExporterChangements"));
    // The page only emits exportDemande; writing the CSV is left to whatever receives the signal.
    connect(m_exporter, &QPushButton::clicked, this, &TFicheChangements::exportDemande);

    m_liste = new QTreeView(this);
    m_liste->setObjectName(QStringLiteral("LVChangements"));
    m_liste->setRootIsDecorated(false);
    m_liste->setUniformRowHeights(true);
    m_liste->setAlternatingRowColors(true);
    m_liste->setModel(&m_modele);
    m_liste->header()->setStretchLastSection(true);
    m_liste->setColumnWidth(0, 170);
    m_liste->setColumnWidth(1, 240);
    m_liste->setColumnWidth(2, 130);
    m_liste->setColumnWidth(3, 110);
    m_liste->setColumnWidth(4, 150);

    auto *haut = new QHBoxLayout;
    haut->addWidget(m_resume, 1);
    haut->addWidget(m_exporter);
    auto *page = new QVBoxLayout(this);
    page->addLayout(haut);
    page->addWidget(m_liste, 1);
    // This is connected before the first actualise, so every later reset of the model refreshes
    // the summary and the button.
    connect(&m_modele, &QAbstractItemModel::modelReset, this, &TFicheChangements::actualise);
    actualise();
}

void TFicheChangements::actualise()
{
    const bool vide = m_modele.rowCount() == 0;
    // A stale comparison replaces both the empty and the filled summary, and the button stays off
    // even when rows remain.
    if (m_perimee)
        m_resume->setText(Programme::MessageComparaisonPerimee());
    else
        m_resume->setText(vide ? QStringLiteral("Aucune comparaison, ou aucun changement. Menu Général › Comparer avec "
                                                "un export précédent…")
                               : m_modele.resume());
    m_exporter->setEnabled(!vide && !m_perimee && m_commandesActives);
}

void TFicheChangements::indiquePerimee(bool perimee)
{
    m_perimee = perimee;
    actualise();
}

void TFicheChangements::commandesActives(bool actives)
{
    m_commandesActives = actives;
    actualise();
}

} // namespace tirolan
