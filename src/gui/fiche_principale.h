#pragma once

#include "app/programme.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace tirolan {

class GuiInteractions;
class JournalMemo;
class MemoNumerote;
class ModeleArbre;
class TAdvZelmorLogMemoStyler;
class TFicheAPropos;
class TFicheEditionDiscipline;
class TFichePatientez;

// The main window: the users tree, the accented first names, the code table and the comments
// log on four pages, the menus of the commands, and the program's small windows.
class TFichePrincipale : public QMainWindow {
    Q_OBJECT
public:
    // Without interactions, the real dialogs are used; without a folder, the executable's.
    explicit TFichePrincipale(Interactions *interactions = nullptr, const QString &repertoireProgramme = QString(),
                              QWidget *parent = nullptr);
    ~TFichePrincipale() override;

    Programme &programme() { return *m_programme; }
    Interactions &interactions() { return m_programme->interactions(); }

    // --- Commands of the menus, the pop-up menus and the tree ----------------------------------
    void ChargerlefichierdesElvessansadresse1Click();
    void Ouvrir1Click();
    void Quitter1Click();
    void Aproposde1Click();
    void OptionClick(int numero);
    void PopupMenu1Popup();
    void ExportCSV1Click();
    void Arbre1DblClick();

    // --- Codes page --------------------------------------------------------------------------
    void Ajouter1Click();
    void Modifier1Click();
    void Supprimer1Click();
    void LVDisciplineOuFonctionColumnClick(int colonne);
    // The compare rule of the codes list: the texts of column ColonneTri, a to z folded.
    static bool LVDisciplineOuFonctionCompare(const QTreeWidgetItem &a, const QTreeWidgetItem &b, int colonne);
    int ColonneTri = 0;
    // The row of the code table that a list item shows.
    static TDisciplineOuFonction *LigneDe(const QTreeWidgetItem *item);

    // The node selected in the tree, or none.
    Noeud *noeudSelectionne() const;
    // The caption of the active-students option for a day.
    static QString CaptionElevesActifs(const QDate &jour);

    // The widgets and actions, named as the tests look for them.
    QTabWidget *Onglets;
    QWidget *OngletUtilisateurs;
    QWidget *OngletPrenoms;
    QWidget *OngletDisciplineOuFonction;
    QWidget *OngletCommentaires;
    QTreeView *Arbre1;
    QPlainTextEdit *Memo1;
    QTreeWidget *LVDisciplineOuFonction;
    MemoNumerote *MCommentaires;
    TAdvZelmorLogMemoStyler *StylerCommentaires;
    ModeleArbre *ModeleArbre1;

    QAction *ChargerlefichierdesElvessansadresse1;
    QAction *Ouvrir1;
    QAction *Quitter1;
    QAction *Aproposde1;
    std::array<QAction *, 8> MIOptions{};
    QMenu *PopupMenu1;
    QAction *ExportCSV1;
    QMenu *PopupDiscilpkines;
    QAction *Ajouter1;
    QAction *Modifier1;
    QAction *Supprimer1;

    TFichePatientez *FichePatientez;
    TFicheEditionDiscipline *FicheEditionDiscipline;
    TFicheAPropos *FicheAPropos;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void creeWidgets();
    void creeMenus();
    void FormCreate(const QString &repertoireProgramme);
    void FormShow();
    void FormClose();

    void RemplitDisciplinesOuFonctions();
    QTreeWidgetItem *ajouteElementDiscipline(TDisciplineOuFonction *ligne);
    static void metAJourElementDiscipline(QTreeWidgetItem *item);
    QTreeWidgetItem *elementChoisi() const; // the selected row of the codes list, or none
    void trieDisciplines();
    void captionDisciplines();
    void enregistreDisciplines();

    // During a load nothing may change or free the tree: the commands are switched off.
    void commandesActives(bool actives);
    template<typename Commande> void chargement(Commande commande);

    std::unique_ptr<GuiInteractions> m_interactionsGui;
    std::unique_ptr<JournalMemo> m_journal;
    std::unique_ptr<Programme> m_programme;
    bool m_dejaMontree = false;
};

} // namespace tirolan
