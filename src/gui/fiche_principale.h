#pragma once

#include "app/position_fenetre.h"
#include "app/programme.h"
#include "model/recherche_arbre.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTreeView;

namespace tirolan {

class GuiInteractions;
class JournalMemo;
class MemoNumerote;
class ModeleArbreComptes;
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
    void PopupMenu1Popup();
    void ExportCSV1Click();
    void Arbre1DblClick();
    // The files dropped on the window, or a recent file: each runs the import of its kind, as
    // if chosen in that import's dialog (students first, then staff); the others are refused.
    void ChargeFichiers(const QStringList &chemins);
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
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void creeWidgets();
    void creeMenus();
    // The saved placement applied before the first showing (false: the window is centred).
    void restaurePlacement();
    PositionFenetre placementActuel() const;

    void creePageCodes();
    // The smallest size at which every tab caption and the codes' columns stay readable.
    void ajusteTailleMinimale();

    // During a load nothing may change or free the tree: the commands are switched off.
    void commandesActives(bool actives);
    template <typename Commande>
    void chargement(Commande commande);
    // After a command: a file loaded goes first in the recent files and into the status bar.
    void noteFichiersCharges();

    // The search, the counts and the details pane follow the tree.
    void arbreRemisAZero();
    void appliqueRecherche();
    void choisitPremierTrouve();
    void metAJourDetails();
    void metAJourComptes();
    void metAJourFichiersRecents();
    void placeAideArbreVide();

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
    ModeleArbreComptes *ModeleArbre1;

    QAction *ChargerlefichierdesElvessansadresse1;
    QAction *Ouvrir1;
    QAction *Comparer1;
    QAction *ExporterChangements1;
    TFicheChangements *OngletChangements;
    ModeleChangements *ModeleChangements1;
    QAction *Quitter1;
    QAction *Aproposde1;
    std::array<QAction *, NombreOptions> MIOptions{};
    QMenu *PopupMenu1;
    QAction *ExportCSV1;
    QAction *ExportCSVClavier; // Ctrl+E in the whole window
    QAction *DetailsClavier; // Enter in the tree
    QSplitter *Separateur1; // the tree on the left, the details pane on the right
    QLineEdit *Recherche1;
    QLabel *ResultatRecherche1;
    QAction *Rechercher1; // Ctrl+F
    QPlainTextEdit *Details1;
    QLabel *AideArbreVide1;
    QMenu *FichiersRecents1;
    QAction *EnregistrerJournal1;
    QAction *EffacerJournal1;
    QLabel *EtatEleves1;
    QLabel *EtatSts1;
    QLabel *EtatComptes1;

    TFichePatientez *FichePatientez;
    TFicheAPropos *FicheAPropos;

    std::unique_ptr<GuiInteractions> m_interactionsGui;
    std::unique_ptr<JournalMemo> m_journal;
    std::unique_ptr<Programme> m_programme;
    bool m_dejaMontree = false;
    bool m_placementRestaure = false;

    RechercheArbre m_recherche; // rebuilt at each reset of the tree
    bool m_rechercheAppliquee = false;
    bool m_filtrage = false; // the model is reset by the search, not by a change of the tree
    QDateTime m_vuEleves, m_vuSts; // the loads already noted
};

} // namespace tirolan
