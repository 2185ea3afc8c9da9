#pragma once

#include "model/modele_arbre.h"
#include "model/recherche_arbre.h"

#include <vector>

namespace tirolan {

// The users tree as the users page shows it: a second column with the number of people under
// each branch, class, discipline and function (of member classes under a group, of groups under
// their branch), and, while a search is typed, only the nodes it keeps, each count then saying
// what is shown below it. The captions, which the
// export and the tree dumps read from the tree itself, stay the first column's alone.
//
// The search shows its nodes by handing the view a smaller tree (one reset a keystroke) rather
// than by hiding rows in the view: a view keeps a persistent index per hidden row, which costs
// more than the whole search on a school of 50,000 students.
class ModeleArbreComptes : public ModeleArbre {
    Q_OBJECT
public:
    ModeleArbreComptes(ArbreUtilisateurs &arbre, const RechercheArbre &recherche, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Shows only the nodes the search keeps (every node for an inactive search).
    void filtre(const RechercheArbre::Resultat &resultat);
    bool filtreActif() const { return m_filtre; }
    // The node's index as shown now; invalid for a node the search leaves out.
    QModelIndex indexVisible(const Noeud *noeud) const;

    // "1 234": a count as the program writes it.
    static QString Nombre(int n);

private:
    // The visible children of the node at position i in tree order (with a search).
    int premierEnfant(int i) const { return m_debuts[size_t(i)]; }

    const RechercheArbre &m_recherche;
    bool m_filtre = false;
    std::vector<int> m_debuts; // per node: where its visible children start in m_enfants
    std::vector<int> m_nombres; // per node: how many are visible
    std::vector<int> m_rangs; // per node: its row among its visible siblings, -1 when left out
    std::vector<Noeud *> m_enfants;
    std::vector<int> m_comptes; // per node, what the search shows below it
};

} // namespace tirolan
