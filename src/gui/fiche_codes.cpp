// The codes page of the main window: the code table in a four-column list, sorted by the
// column last clicked, and the commands that add, modify and delete its rows.
#include "gui/fiche_principale.h"

#include "gui/fiche_edition_discipline.h"
#include "text/comparaison.h"

#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace tirolan {

namespace {

// A list item keeps the table row it shows; the row belongs to the table.
class ElementDiscipline : public QTreeWidgetItem {
public:
    explicit ElementDiscipline(TDisciplineOuFonction *ligne) : ligne(ligne) {}
    bool operator<(const QTreeWidgetItem &autre) const override
    {
        const int colonne = treeWidget() ? treeWidget()->sortColumn() : 0;
        return TFichePrincipale::LVDisciplineOuFonctionCompare(*this, autre, colonne);
    }
    TDisciplineOuFonction *ligne;
};

QString CaptionCodes(int nombre)
{
    return QStringLiteral("Codes des disciplines et fonctions (%1)").arg(nombre);
}

} // namespace

bool TFichePrincipale::LVDisciplineOuFonctionCompare(const QTreeWidgetItem &a, const QTreeWidgetItem &b, int colonne)
{
    return CompareAZ(a.text(colonne), b.text(colonne)) < 0;
}

TDisciplineOuFonction *TFichePrincipale::LigneDe(const QTreeWidgetItem *item)
{
    const auto *e = dynamic_cast<const ElementDiscipline *>(item);
    return e ? e->ligne : nullptr;
}

QTreeWidgetItem *TFichePrincipale::elementChoisi() const
{
    const QList<QTreeWidgetItem *> choisis = LVDisciplineOuFonction->selectedItems();
    return choisis.isEmpty() ? nullptr : choisis.constFirst();
}

void TFichePrincipale::metAJourElementDiscipline(QTreeWidgetItem *item)
{
    const TDisciplineOuFonction *l = LigneDe(item);
    item->setText(0, Trimme(l->Fonction()));
    item->setText(1, Trimme(l->Code()));
    item->setText(2, Trimme(l->DisciplineOuFonction()));
    item->setText(3, Trimme(l->Abreviation()));
}

QTreeWidgetItem *TFichePrincipale::ajouteElementDiscipline(TDisciplineOuFonction *ligne)
{
    auto *item = new ElementDiscipline(ligne);
    metAJourElementDiscipline(item);
    LVDisciplineOuFonction->addTopLevelItem(item);
    return item;
}

void TFichePrincipale::trieDisciplines()
{
    LVDisciplineOuFonction->sortItems(ColonneTri, Qt::AscendingOrder);
}

void TFichePrincipale::captionDisciplines()
{
    Onglets->setTabText(Onglets->indexOf(OngletDisciplineOuFonction),
                        CaptionCodes(LVDisciplineOuFonction->topLevelItemCount()));
}

void TFichePrincipale::enregistreDisciplines()
{
    QString raison;
    if (!EnregistreDisciplinesOuFonctions(m_programme->ListeDisciplinesOuFonctions(),
                                          m_programme->FichierDisciplinesOuFonctions(), &raison))
        interactions().erreur(raison); // the change stays in the table and in the list
}

void TFichePrincipale::RemplitDisciplinesOuFonctions()
{
    LVDisciplineOuFonction->clear();
    QList<QTreeWidgetItem *> elements;
    for (const PDisciplineOuFonction &ligne : m_programme->ListeDisciplinesOuFonctions()) {
        auto *item = new ElementDiscipline(ligne.get());
        metAJourElementDiscipline(item);
        elements.append(item);
    }
    LVDisciplineOuFonction->addTopLevelItems(elements);
    if (!elements.isEmpty())
        captionDisciplines();
    trieDisciplines();
}

void TFichePrincipale::LVDisciplineOuFonctionColumnClick(int colonne)
{
    // Always ascending: a second click on the same header sorts the same way.
    ColonneTri = colonne;
    trieDisciplines();
}

void TFichePrincipale::Ajouter1Click()
{
    if (m_programme->chargementEnCours())
        return;
    auto ligne = std::make_unique<TDisciplineOuFonction>();
    if (!FicheEditionDiscipline->Execute(*ligne))
        return;
    QTreeWidgetItem *item = ajouteElementDiscipline(ligne.get());
    trieDisciplines();
    auto &table = m_programme->ListeDisciplinesOuFonctions();
    const int position = std::clamp(PositionDisciplineOuFonction(table, *ligne), 0, int(table.size()));
    table.insert(table.begin() + position, std::move(ligne));
    LVDisciplineOuFonction->setCurrentItem(item);
    enregistreDisciplines();
    captionDisciplines();
}

void TFichePrincipale::Modifier1Click()
{
    if (m_programme->chargementEnCours())
        return;
    QTreeWidgetItem *item = elementChoisi();
    if (!item)
        return;
    TDisciplineOuFonction *ligne = LigneDe(item);
    TDisciplineOuFonction brouillon;
    CopieDisciplineOuFonction(*ligne, brouillon);
    if (!FicheEditionDiscipline->Execute(brouillon))
        return; // a cancelled edit leaves the row, the list and the file as they were
    CopieDisciplineOuFonction(brouillon, *ligne);
    const QString ancienneFonction = item->text(0);
    metAJourElementDiscipline(item);
    if (item->text(0) != ancienneFonction)
        trieDisciplines();
    enregistreDisciplines();
}

void TFichePrincipale::Supprimer1Click()
{
    if (m_programme->chargementEnCours())
        return;
    QTreeWidgetItem *item = elementChoisi();
    if (!item)
        return;
    auto &table = m_programme->ListeDisciplinesOuFonctions();
    const TDisciplineOuFonction *ligne = LigneDe(item);
    const auto it = std::find_if(table.begin(), table.end(),
                                 [ligne](const PDisciplineOuFonction &l) { return l.get() == ligne; });
    if (it == table.end())
        return;
    delete item;
    table.erase(it);
    enregistreDisciplines();
    captionDisciplines();
}

} // namespace tirolan
