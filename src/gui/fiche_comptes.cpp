/*
 * Builds the Comptes page over the Programme's accounts: a ModeleComptes it owns, a
 * QSortFilterProxyModel that filters on the state column, a state combo box, a summary and five
 * buttons. actualise loads the program's current accounts into the model, rewrites the summary and
 * resizes the columns. metAJourBoutons then switches each button on or off from the active flag,
 * the presence of accounts and the selection. Selected rows are read through the proxy, so the
 * rows handed to the program are rows of the source model. The rules and export buttons only emit
 * signals for their receivers.
 */
#include "gui/fiche_comptes.h"

#include "app/programme.h"
#include "comptes/modele_comptes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tirolan {

TFicheComptes::TFicheComptes(Programme &programme, QWidget *parent)
    : QWidget(parent)
    , m_programme(programme)
{
    setObjectName(QStringLiteral("OngletComptes"));
    m_modele = new ModeleComptes(this);
    m_modele->setObjectName(QStringLiteral("ModeleComptes1"));
    m_filtre = new QSortFilterProxyModel(this);
    m_filtre->setSourceModel(m_modele);
    // The filter compares, as text, the EtatRole data of the state column with the number of the
    // state chosen below; an empty filter string lets every row through.
    m_filtre->setFilterRole(ModeleComptes::EtatRole);
    m_filtre->setFilterKeyColumn(ModeleComptes::ColonneEtat);

    m_resume = new QLabel(this);
    m_resume->setObjectName(QStringLiteral("ResumeComptes"));
    m_resume->setWordWrap(true);
    m_etats = new QComboBox(this);
    m_etats->setObjectName(QStringLiteral("FiltreEtatComptes"));
    // Each item's data is a state number, with -1 meaning no filter. The loop adds one item per
    // state from 0 to NombreEtats - 1, so an item's index is its state plus one.
    m_etats->addItem(QStringLiteral("Tous les comptes"), -1);
    for (int e = 0; e < NombreEtats; ++e)
        m_etats->addItem(TexteEtat(EtatCompte(e)), e);
    connect(m_etats, &QComboBox::currentIndexChanged, this, [this] {
        const int etat = m_etats->currentData().toInt();
        // For example, choosing the third item gives data 1, so the filter keeps the rows whose
        // state reads "1". "Tous les comptes" gives -1, which becomes an empty string.
        m_filtre->setFilterFixedString(etat < 0 ? QString() : QString::number(etat));
    });

    const auto bouton = [this](const char16_t *texte, const char16_t *nom) {
        auto *b = new QPushButton(QString::fromUtf16(texte), this);
        b->setObjectName(QString::fromUtf16(nom));
        return b;
    };
    m_calculer = bouton(u"&Actualiser", u"CalculerComptes");
    m_calculer->setToolTip(QStringLiteral("Refaire les comptes des personnes chargées d'après le registre"));
    m_reinitialiser = bouton(u"&Réinitialiser le mot de passe", u"ReinitialiserMotDePasse");
    m_valider = bouton(u"&Valider les comptes", u"ValiderComptes");
    m_regles = bouton(u"Règles des &comptes…", u"ReglesComptes");
    m_exporter = bouton(u"&Exporter pour…", u"ExporterComptes");
    m_exporter->setToolTip(QStringLiteral("Écrire les comptes pour l'annuaire, Active Directory, Google, Microsoft, "
                                          "Moodle ou la liste du programme"));
    connect(m_exporter, &QPushButton::clicked, this, &TFicheComptes::exportDemande);
    connect(m_calculer, &QPushButton::clicked, this, &TFicheComptes::CalculerComptesClick);
    connect(m_reinitialiser, &QPushButton::clicked, this, &TFicheComptes::ReinitialiserMotDePasseClick);
    connect(m_valider, &QPushButton::clicked, this, &TFicheComptes::ValiderComptesClick);
    connect(m_regles, &QPushButton::clicked, this, &TFicheComptes::reglesDemandees);

    m_liste = new QTableView(this);
    m_liste->setObjectName(QStringLiteral("LVComptes"));
    m_liste->setModel(m_filtre);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setAlternatingRowColors(true);
    m_liste->setSortingEnabled(true);
    m_liste->sortByColumn(-1, Qt::AscendingOrder); // the program's own order until a column is chosen
    m_liste->verticalHeader()->hide();
    m_liste->horizontalHeader()->setStretchLastSection(true);
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { metAJourBoutons(); });

    auto *haut = new QHBoxLayout;
    haut->addWidget(m_etats);
    haut->addWidget(m_resume, 1);
    auto *boutons = new QHBoxLayout;
    boutons->addWidget(m_calculer);
    boutons->addWidget(m_reinitialiser);
    boutons->addStretch(1);
    boutons->addWidget(m_regles);
    boutons->addWidget(m_exporter);
    boutons->addWidget(m_valider);
    auto *page = new QVBoxLayout(this);
    page->addLayout(haut);
    page->addWidget(m_liste, 1);
    page->addLayout(boutons);
    actualise();
}

void TFicheComptes::actualise()
{
    m_modele->change(m_programme.comptes());
    // An empty optional means the accounts were never computed. A computed set whose summary is
    // empty is told apart and shown as nobody loaded.
    if (!m_programme.comptes())
        m_resume->setText(QStringLiteral("Aucun compte calculé. Chargez les élèves ou le fichier STS Web, puis "
                                         "« Actualiser » : les identifiants sont pris dans le registre \"%1\" ou "
                                         "faits par les règles des comptes.")
                              .arg(m_programme.FichierRegistre()));
    else
        m_resume->setText(m_modele->resume().isEmpty() ? QStringLiteral("Aucune personne chargée.")
                                                       : m_modele->resume());
    m_liste->resizeColumnsToContents();
    metAJourBoutons();
}

void TFicheComptes::commandesActives(bool actives)
{
    m_commandesActives = actives;
    metAJourBoutons();
}

void TFicheComptes::metAJourBoutons()
{
    const bool comptes = m_programme.comptes().has_value();
    m_calculer->setEnabled(m_commandesActives);
    m_regles->setEnabled(m_commandesActives);
    m_valider->setEnabled(m_commandesActives && comptes);
    m_exporter->setEnabled(m_commandesActives && comptes);
    // Resetting passwords also needs at least one selected row; validating and exporting need only
    // computed accounts.
    m_reinitialiser->setEnabled(m_commandesActives && comptes && !lignesChoisies().empty());
}

std::vector<size_t> TFicheComptes::lignesChoisies() const
{
    std::vector<size_t> r;
    if (!m_liste->selectionModel())
        return r;
    for (const QModelIndex &i : m_liste->selectionModel()->selectedRows())
        r.push_back(size_t(m_filtre->mapToSource(i).row()));
    return r;
}

void TFicheComptes::CalculerComptesClick()
{
    // The page is refreshed only when the calculation reports success; otherwise it keeps showing
    // the previous accounts.
    if (m_programme.CalculerComptes())
        actualise();
}

void TFicheComptes::ReinitialiserMotDePasseClick() { m_programme.ReinitialiserMotsDePasse(lignesChoisies()); }

void TFicheComptes::ValiderComptesClick() { m_programme.ValiderComptes(true); }

} // namespace tirolan
