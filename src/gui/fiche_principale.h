#pragma once

#include "app/position_fenetre.h"
#include "app/programme.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTreeView;

namespace tirolan {

class GuiInteractions;
class JournalMemo;
class MemoNumerote;
class ModeleArbre;
class TAdvZelmorLogMemoStyler;
class TFicheAPropos;
class TFicheChangements;
class ModeleChangements;
class TFicheCodes;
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
    void Comparer1Click();
    void ExporterChangements1Click();
    void Quitter1Click();
    void Aproposde1Click();
    void OptionClick(int numero);
    void PopupMenu1Popup();
    void ExportCSV1Click();
    void Arbre1DblClick();

    // The node selected in the tree, or none.
    Noeud *noeudSelectionne() const;
    // The caption of the active-students option for a day.
    static QString CaptionElevesActifs(const QDate &jour);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void creeWidgets();
    void creeMenus();
    void FormCreate(const QString &repertoireProgramme);
    void FormShow();
    // The saved placement applied before the first showing (false: the window is centred).
    void restaurePlacement();
    PositionFenetre placementActuel() const;
    void FormClose();

    void creePageCodes();
    // The smallest size at which every tab caption and the codes' columns stay readable.
    void ajusteTailleMinimale();

    // During a load nothing may change or free the tree: the commands are switched off.
    void commandesActives(bool actives);
    template <typename Commande>
    void chargement(Commande commande);

    // The widgets and actions, each with its objectName for the tests.
    QTabWidget *Onglets;
    QWidget *OngletUtilisateurs;
    QWidget *OngletPrenoms;
    TFicheCodes *OngletDisciplineOuFonction; // the codes page, its list and its commands
    QWidget *OngletCommentaires;
    QTreeView *Arbre1;
    QPlainTextEdit *Memo1;
    MemoNumerote *MCommentaires;
    TAdvZelmorLogMemoStyler *StylerCommentaires;
    ModeleArbre *ModeleArbre1;

    QAction *ChargerlefichierdesElvessansadresse1;
    QAction *Ouvrir1;
    QAction *Comparer1;
    QAction *ExporterChangements1;
    TFicheChangements *OngletChangements;
    ModeleChangements *ModeleChangements1;
    QAction *Quitter1;
    QAction *Aproposde1;
    std::array<QAction *, 8> MIOptions{};
    QMenu *PopupMenu1;
    QAction *ExportCSV1;
    QAction *ExportCSVClavier; // Ctrl+E in the whole window
    QAction *DetailsClavier; // Enter in the tree

    TFichePatientez *FichePatientez;
    TFicheAPropos *FicheAPropos;

    std::unique_ptr<GuiInteractions> m_interactionsGui;
    std::unique_ptr<JournalMemo> m_journal;
    std::unique_ptr<Programme> m_programme;
    bool m_dejaMontree = false;
    bool m_placementRestaure = false;
};

} // namespace tirolan
