#pragma once

#include <QWidget>

#include <array>

class QAction;
class QMenu;
class QPoint;
class QTreeView;

namespace tirolan {

class Interactions;
class ModeleDisciplinesOuFonctions;
class TDisciplineOuFonction;
class TFicheEditionDiscipline;
class TListeDisciplinesOuFonctions;

// The codes page: the code table in a four-column list, sorted by the column last clicked, and
// the commands that add, modify and delete its rows. The page only shows the table and hands
// the user's choices to it; the table saves itself after each change.
class TFicheCodes : public QWidget {
    Q_OBJECT
public:
    TFicheCodes(TListeDisciplinesOuFonctions &table, Interactions &interactions, QWidget *parent = nullptr);

    // The widths of the list's first three columns (function, code, label); the last one
    // takes what is left.
    static constexpr std::array<int, 3> LargeursColonnes{60, 60, 343};
    // The narrowest page on which those three columns and the start of the last one (100)
    // show, the list's frame and scroll bar (40) included.
    static constexpr int LargeurLisible = LargeursColonnes[0] + LargeursColonnes[1] + LargeursColonnes[2] + 100 + 40;

    void Ajouter1Click();
    void Modifier1Click();
    void Supprimer1Click();
    void LVDisciplineOuFonctionColumnClick(int colonne);
    int ColonneTri() const;

    // True when another row of the table than modifiee (none for an addition) has the function
    // and the code of saisie.
    static bool Doublon(const TListeDisciplinesOuFonctions &table, const TDisciplineOuFonction &saisie,
                        const TDisciplineOuFonction *modifiee);

    // The question before a deletion: "Supprimer le code \"ENS;L0202\" (LETTRES MODERNES) ?"
    static QString QuestionSupprimer(const TDisciplineOuFonction &ligne);
    // What a failed save says, after the reason of the failure.
    static QString MessageNonEnregistre(const QString &raison);

    // The page's menu, at a point of the screen (the main window opens it over its tabs too).
    void ouvrePopupDiscilpkines(const QPoint &position);
    // During a load the page's commands are switched off: its menu's items, their keys, and
    // the opening of a row by Enter or a double click.
    void commandesActives(bool actives);

signals:
    // The list holds another number of rows (also once filled, when it holds any).
    void nombreLignesChange(int nombre);

private:
    // Writes the file; false, after the error box, when it could not be written.
    bool enregistre();
    const TDisciplineOuFonction *ligneChoisie() const;
    // Each command on or off: off during a load, "Modifier" and "Supprimer" off without a row.
    void metAJourCommandes();
    bool m_commandesActives = true;

    TListeDisciplinesOuFonctions &m_table;
    Interactions &m_interactions;

    ModeleDisciplinesOuFonctions *m_modele;
    QTreeView *LVDisciplineOuFonction;
    QMenu *PopupDiscilpkines;
    QAction *Ajouter1;
    QAction *Modifier1;
    QAction *Supprimer1;
    TFicheEditionDiscipline *FicheEditionDiscipline;
};

} // namespace tirolan
