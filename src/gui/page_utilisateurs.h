#pragma once

#include "model/recherche_arbre.h"

#include <QWidget>

class QAction;
class QFrame;
class QPushButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTreeView;

namespace tirolan {

class ModeleArbreComptes;

// What the tree holds, as the foot of the window tells it.
struct ComptesArbre {
    int eleves = 0;
    int classes = 0;
    int professeurs = 0;
    int administratifs = 0;
    int groupes = 0;
};

// The users page: the search box and the line under it that says what it found, the tree with
// its counts column and the hint it shows while empty, and the details pane of the node chosen.
// The page follows the tree: at each reset it builds its search index, opens the root, applies
// the search typed and tells what the tree holds. What a node's commands do (the details box,
// the export) is the window's: the page only says they were asked for.
class PageUtilisateurs : public QWidget {
    Q_OBJECT
public:
    explicit PageUtilisateurs(ArbreUtilisateurs &arbre, QWidget *parent = nullptr);
    ~PageUtilisateurs() override;

    // The node selected in the tree, or none.
    Noeud *noeudSelectionne() const;
    // At start-up: the tree opened whole, its index built, its counts told.
    void demarre();
    // The cursor in the search box, what it holds selected (Ctrl+F).
    void activeRecherche();
    // The search and the commands on a node, switched off while a load changes the tree.
    void commandesActives(bool actives);
    // The line above the tree that says the options changed since the data shown was read; its
    // button loads the same files again, when it can (not while several bases are cumulated).
    void afficheAvisOptions(bool visible, bool rechargeable);
    static QString TexteAvisOptions();
    // The share between the tree and the details pane (the splitter's own record), kept with
    // the window's placement.
    QByteArray etatSeparateur() const;
    void restaureSeparateur(const QByteArray &etat);

signals:
    // A double click or Enter on the tree.
    void detailsDemandes();
    // The tree's pop-up menu, at a point of the screen.
    void menuDemande(const QPoint &position);
    void comptesChanges(const ComptesArbre &comptes);
    // Another node is selected, or none.
    void noeudChoisiChange();
    // "Recharger" on the options' line.
    void rechargementDemande();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    // Once per reset of the tree (not of the model by the search).
    void arbreRemisAZero();
    void appliqueRecherche();
    void choisitPremierTrouve();
    void metAJourDetails();
    void metAJourComptes();
    void placeAideArbreVide();

    ArbreUtilisateurs &m_arbre;

    // The widgets and actions, each with its objectName for the tests.
    QFrame *AvisOptions1; // the options' line and its button
    QLabel *TexteAvisOptions1;
    QPushButton *Recharger1;
    QLineEdit *Recherche1;
    QLabel *ResultatRecherche1;
    QTreeView *Arbre1;
    ModeleArbreComptes *ModeleArbre1;
    QAction *DetailsClavier; // Enter in the tree
    QAction *EffaceRechercheArbre; // Escape in the tree
    QLabel *AideArbreVide1;
    QPlainTextEdit *Details1;
    QSplitter *Separateur1; // the tree on the left, the details pane on the right

    RechercheArbre m_recherche; // rebuilt at each reset of the tree
    bool m_rechercheAppliquee = false;
    bool m_filtrage = false; // the model is reset by the search, not by a change of the tree
};

} // namespace tirolan
