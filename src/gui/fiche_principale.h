#pragma once

#include "app/position_fenetre.h"
#include "app/programme.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QPlainTextEdit;
class QTabWidget;

namespace tirolan {

class BarreEtat;
class GuiInteractions;
class JournalMemo;
class MemoNumerote;
class MenuFichiersRecents;
class ModeleChangements;
class PageUtilisateurs;
class TAdvZelmorLogMemoStyler;
class TFicheAPropos;
class TFicheAide;
class TFicheChangements;
class TFicheComptes;
class TFicheCodes;
class TFichePatientez;

// The main window: the users tree, the accented first names, the code table, the comments log
// and the changes on five pages, the menus of the commands, the status bar, and the program's
// small windows. While a load runs, every command of the window is switched off in one place
// (commandesActives).
class TFichePrincipale : public QMainWindow {
    Q_OBJECT
public:
    // The items of the Options menu, in the order of their keys in Options::Cles().
    enum Option : int {
        OptionAccentuerPrenoms,
        OptionUtiliserDisciplinesOuFonctions,
        OptionTraiterCaseNomPrenom,
        OptionTraiterFormatDateDeNaissance,
        OptionConserverLesMajusculesAccentuees,
        OptionImporterElevesActifs,
        OptionAjouterEnteteCSV,
        OptionCumulerPlusieursBases,
        OptionUtiliserNomUsage,
        NombreOptions
    };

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
    // "Recharger" on the users page: the last students file, then the last staff file, read
    // again with the options as they are now.
    void Recharger1Click();
    // The dialog "Règles des comptes…".
    void ReglesComptes1Click();
    // The dialog "Exporter pour…" of the accounts' page, then the files it asks for.
    void ExporterComptes1Click();
    void PopupMenu1Popup();
    void ExportCSV1Click();
    // The students of the class selected, in the students' layout.
    void ExportClasse1Click();
    // The help window (F1).
    void Aide1Click();
    void Arbre1DblClick();
    // The files dropped on the window, or a recent file: each runs the import of its kind, as
    // if chosen in that import's dialog (students first, then staff); the others are refused.
    void ChargeFichiers(const QStringList &chemins);
    // The files the program was started with: loaded as a drop is, once the window is shown and
    // the event loop runs (nothing for an empty list).
    void ChargeAuDemarrage(const QStringList &chemins);
    void OuvrirFichierRecent(const QString &chemin);
    void EnregistrerJournal1Click();
    void EffacerJournal1Click();

    // --- The window's life: made by the constructor, shown once, saved when it closes ---------
    void FormCreate(const QString &repertoireProgramme);
    void FormShow();
    void FormClose();

    // The node selected in the tree, or none.
    Noeud *noeudSelectionne() const;
    // The caption of the active-students option for a day.
    static QString CaptionElevesActifs(const QDate &jour);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The comments page comes first: the program writes its log there.
    void creeJournal();
    void creePages();
    void creeMenus();
    // Every command of the window in the one group the busy state switches off.
    void rassembleCommandes();

    // The saved placement applied before the first showing (false: the window is centred).
    void restaurePlacement();
    PositionFenetre placementActuel() const;
    // The smallest size of the window: the tab bar scrolls, the codes' columns stay readable.
    static constexpr int LargeurMinimale = 640;
    static constexpr int HauteurMinimale = 360;
    void ajusteTailleMinimale();
    // A placement restored from another screen or scale, brought inside the screen's work area.
    void rameneDansLEcran();
    // The same, once the window system's frame around the shown window is known.
    void rameneQuandLeCadreEstConnu();

    // The line above the tree while the options differ from those the data shown was read with.
    void metAJourAvisOptions();
    // The menu bar's export item follows the node selected.
    void metAJourExportSelection();
    static QString TexteExportBranche();
    static QString TexteExportClasse();

    // The busy state, in one switch: from the start of a load command to its end nothing may
    // change or free the tree, so the window's commands, its pages' and the drops are off.
    void commandesActives(bool actives);
    bool occupee() const;
    template <typename Commande>
    void chargement(Commande commande);
    // After a command: a file loaded goes first in the recent files and into the status bar.
    void noteFichiersCharges();

    // The widgets and actions, each with its objectName for the tests.
    QTabWidget *Onglets;
    PageUtilisateurs *OngletUtilisateurs; // the search, the tree, the details pane
    QWidget *OngletPrenoms;
    TFicheCodes *OngletDisciplineOuFonction; // the codes page, its list and its commands
    QWidget *OngletCommentaires;
    TFicheChangements *OngletChangements;
    TFicheComptes *OngletComptes;
    QAction *ReglesComptes1;
    ModeleChangements *ModeleChangements1;
    QPlainTextEdit *Memo1;
    MemoNumerote *MCommentaires;
    TAdvZelmorLogMemoStyler *StylerCommentaires;
    BarreEtat *BarreEtat1;

    QActionGroup *m_commandes; // what the busy state switches off
    QAction *ChargerlefichierdesElvessansadresse1;
    QAction *Ouvrir1;
    QAction *Comparer1;
    QAction *ExporterChangements1;
    MenuFichiersRecents *FichiersRecents1;
    QAction *Quitter1;
    QAction *Aproposde1;
    std::array<QAction *, NombreOptions> MIOptions{};
    QMenu *PopupMenu1;
    QAction *ExportCSV1;
    QAction *ExportClasse1; // the pop-up item on a class
    QAction *ExportCSVClavier; // Général › Exporter la branche sélectionnée… (Ctrl+E)
    QAction *Aide1; // F1
    QAction *Rechercher1; // Ctrl+F
    QAction *EnregistrerJournal1;
    QAction *EffacerJournal1;

    TFichePatientez *FichePatientez;
    TFicheAPropos *FicheAPropos;
    TFicheAide *FicheAide = nullptr; // made when first asked for

    std::unique_ptr<GuiInteractions> m_interactionsGui;
    std::unique_ptr<JournalMemo> m_journal;
    std::unique_ptr<Programme> m_programme;
    bool m_dejaMontree = false;
    bool m_placementRestaure = false;
    QDateTime m_vuEleves, m_vuSts; // the loads already noted
    Options m_optionsEleves, m_optionsSts; // the options each was read with
};

} // namespace tirolan
