#pragma once

#include "app/interactions.h"
#include "app/journal.h"
#include "comptes/cibles.h"
#include "comptes/comptes.h"
#include "codes/disciplines.h"
#include "export/changements.h"
#include "import/etat_fichier.h"
#include "import/lecteur_eleves.h"
#include "import/lecteur_sts.h"
#include "model/arbre.h"
#include "model/options.h"
#include "text/dossier_prive.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tirolan {

class PrenomsAccentues;

// The program itself, without its windows: the state that the main window shows and every
// command it runs, each a short orchestration of the readers, the tree and the export. The
// desktop program and tirolan-cli are two front ends over it.
class Programme {
public:
    Programme(Interactions &interactions, Journal &journal);
    ~Programme();
    Programme(const Programme &) = delete;
    Programme &operator=(const Programme &) = delete;

    // --- Start-up ---------------------------------------------------------------------------
    // Sets the folder of the program and the three files found in it without regard to case.
    // A folder that cannot be written (installed system-wide) keeps the configuration and the
    // code table in the user's configuration folder instead, copied there from the program's
    // folder the first time.
    void initialiseChemins(const QString &repertoireProgramme);
    // False for a folder the program may not write into: missing, without any write permission
    // (even for an administrator: an installed read-only folder stays so), or refusing a file.
    static bool DossierInscriptible(const QString &dossier);
    // The user's folder in use instead of the program's, or empty.
    const QString &DossierUtilisateur() const { return m_dossierUtilisateur; }
    static QString MessageDossierUtilisateur(const QString &programme, const QString &utilisateur);
    // Another configuration file, code table or first-names file than the folder's.
    void changeFichierConfiguration(const QString &chemin) { m_fichierConfiguration = chemin; }
    void changeFichierDisciplinesOuFonctions(const QString &chemin) { m_fichierDisciplinesOuFonctions = chemin; }
    void changeFichierPrenomsAccentues(const QString &chemin) { m_fichierPrenomsAccentues = chemin; }
    // What the main window's creation does besides its widgets: the missing code table's error
    // box, the configuration, the code table, the first names. The caption is recomputed.
    void Demarrage();
    static QString MessageCodesIntrouvables(const QString &chemin);

    const QString &RepertoireProgramme() const { return m_repertoireProgramme; }
    const QString &FichierConfiguration() const { return m_fichierConfiguration; }
    const QString &FichierDisciplinesOuFonctions() const { return m_fichierDisciplinesOuFonctions; }
    const QString &FichierPrenomsAccentues() const { return m_fichierPrenomsAccentues; }
    const QString &Plateforme() const { return m_plateforme; }

    // The day of the active-students filter (today unless changed).
    const QDate &DateDuJour() const { return m_dateDuJour; }
    void changeDateDuJour(const QDate &jour) { m_dateDuJour = jour; }

    // The options are the menu's to change.
    Options &options() { return m_options; }
    const Options &options() const { return m_options; }
    ArbreUtilisateurs &arbre() { return m_arbre; }
    const ArbreUtilisateurs &arbre() const { return m_arbre; }
    TListeDisciplinesOuFonctions &ListeDisciplinesOuFonctions() { return m_codes; }
    const TListeDisciplinesOuFonctions &ListeDisciplinesOuFonctions() const { return m_codes; }
    const Commentaires &commentaires() const { return m_commentaires; }

    // The lines of the first-names page as they stand (the desktop program reads its memo);
    // without it, what Demarrage() loaded.
    void sourcePrenoms(std::function<QStringList()> lignes) { m_lignesPrenoms = std::move(lignes); }
    const QStringList &prenomsCharges() const { return m_prenomsCharges; } // file, or the built-in list
    // The first names the next import will use.
    QStringList lignesPrenoms() const { return m_lignesPrenoms ? m_lignesPrenoms() : m_prenomsCharges; }

    // --- Caption ----------------------------------------------------------------------------
    QString AfficheCaption();
    void surCaption(std::function<void(const QString &)> captionChangee)
    {
        m_captionChangee = std::move(captionChangee);
    }

    // --- Commands ---------------------------------------------------------------------------
    // Each command without a file asks for it in its dialog first (a cancelled dialog changes
    // nothing); with a file, it runs on that file.
    // The student import (menu "Charger le fichier XML zippé des élèves ...").
    void ImporterEleves();
    void ImporterEleves(const QString &choisi);
    // The staff import (menu "Charger le fichier XML STS Web ...").
    void ImporterSts();
    void ImporterSts(const QString &choisi);
    // Files given together (dropped on the window, a recent file, the desktop program's
    // arguments): each is imported as if chosen in its import's dialog, the students first; the
    // others are refused in one message naming the files that can be loaded so.
    void ImporterFichiers(const QStringList &chemins);
    // The CSV export of a first-level branch, or of one class of "Elèves" in the students'
    // layout: the check, the save dialog, then the writing. False when an error box was shown.
    bool ExporterBranche(const Noeud *B);
    bool ExporterBranche(const Noeud *B, const QString &fichier);
    // The comparison with an earlier export (menu "Comparer avec un export précédent…"): the
    // students or staff comparison by the kind of the file chosen. Each needs a current load of
    // its kind; the current tree is not touched.
    void Comparer();
    bool ComparerEleves(const QString &ancien);
    bool ComparerSts(const QString &ancien);
    const std::vector<Changement> &changements() const { return m_changements; }
    // True when a load of the population compared came after the comparison: its changes were
    // made against a tree that is no longer there, and are forgotten.
    bool comparaisonPerimee() const { return m_comparaisonPerimee; }
    static QString MessageComparaisonPerimee();
    // Told after each comparison, and when a load makes the last one out of date.
    void surChangements(std::function<void()> modifies) { m_changementsModifies = std::move(modifies); }
    // The changes to a CSV file (its header alone when the comparison found none).
    bool ExporterChangements();
    bool ExporterChangements(const QString &fichier);

    // --- Accounts ----------------------------------------------------------------------------
    // The registry (Comptes.csv) and the accounts' rules (ReglesComptes.xml) sit beside the
    // configuration file in use, unless other files are given.
    QString FichierRegistre() const;
    void changeFichierRegistre(const QString &chemin) { m_fichierRegistre = chemin; }
    QString FichierReglesComptes() const;
    void changeFichierReglesComptes(const QString &chemin) { m_fichierReglesComptes = chemin; }
    // A list of logins to take over (see LitIdentifiantsImposes); none by default.
    void changeIdentifiantsImposes(const QString &chemin) { m_identifiantsImposes = chemin; }
    const ReglesComptes &reglesComptes() const { return m_reglesComptes; }
    // New rules, kept in their file; the accounts are made again with them.
    Resultat<> changeReglesComptes(const ReglesComptes &regles);
    // The rules for this run only (the command line's settings), the file left as it is.
    void imposeReglesComptes(const ReglesComptes &regles) { m_reglesComptes = regles; }
    // The accounts of the people loaded against the registry (read again), with their states,
    // logins and the passwords of new and returning accounts; its remarks go to the comments log.
    // False, after the error box, when the registry or the imposed list cannot be read.
    bool CalculerComptes();
    // The last accounts made, none before the first or once a load changed the people.
    const std::optional<CalculComptes> &comptes() const { return m_comptes; }
    // A new password for those accounts (indexes in comptes()->comptes), kept in memory only.
    void ReinitialiserMotsDePasse(const std::vector<size_t> &indices);
    // Writes the registry with the accounts made (after the question that sums them up when
    // confirmer). Nothing is written before; a password never is.
    bool ValiderComptes(bool confirmer);
    static QString QuestionValidation(const std::vector<Compte> &comptes);
    void surComptes(std::function<void()> modifies) { m_comptesModifies = std::move(modifies); }
    // The accounts made, written for other systems: each target to its file (its other files
    // beside it, named after it), every active account or only what changed since the
    // registry's last validation. The accounts are made first when they are not yet. Files
    // holding passwords are readable by their owner alone; the completion message lists the
    // files and reminds the user to delete those once imported.
    bool ExporterComptes(const std::vector<std::pair<Cible, QString>> &fichiers, bool changementsSeulement);
    // The same into a folder, one file per target named after the target and the day
    // ("comptes-ldif-2026-09-01.ldif").
    bool ExporterComptesDansDossier(const QString &dossier, const std::vector<Cible> &cibles, bool changementsSeulement);
    QString NomFichierCible(Cible cible) const;
    // The salts of the directory's password hashes; the system's secure generator by default.
    void changeAleaComptes(QRandomGenerator *alea) { m_aleaComptes = alea; }

    // While a load runs, no other command may change or free the tree.
    bool chargementEnCours() const { return m_chargement; }
    // The pause between two reports of a load's progress to the wait window, in milliseconds.
    void changeIntervalleAvancement(int ms) { m_intervalleAvancement = ms; }

    // --- What the last loads counted ------------------------------------------------------------
    int NbClasses() const { return m_nbClasses; }
    int NbElevesBase() const { return m_nbElevesBase; }
    int NbElevesClasses() const { return m_nbElevesClasses; }
    int NbGroupes() const { return m_nbGroupes; }
    // What the last staff load placed.
    const PlacementPersonnels::Comptes &comptesPersonnels() const { return m_comptesPersonnels; }
    const Etablissement &etablissement() const { return m_etablissement; }
    // The last students file and the last staff file loaded, as chosen, and when the load ended;
    // empty before the first load of each kind.
    struct FichierCharge {
        QString chemin;
        QDateTime moment;
    };
    const FichierCharge &dernierFichierEleves() const { return m_dernierEleves; }
    const FichierCharge &dernierFichierSts() const { return m_dernierSts; }

    Interactions &interactions() const { return m_interactions; }

private:
    class Chargement;
    // The files of a students load, found and recognised.
    struct FichiersEleves {
        QString choisi, cheminEleves, cheminStructures;
        QString structuresConnues; // the structures file the user knows: the archive in archive mode
        bool structuresPresent = false;
        std::unique_ptr<DossierPrive> temporaire;
    };
    // What the three readers of a students load found.
    struct LectureEleves {
        int nbClasses = 0, nbElevesBase = 0, nbElevesClasses = 0, nbGroupes = 0;
        QStringList verifications; // what the checks of the students placed found
        EtatFichier etatEleves, etatStructures;
        // The file the user knows that stops before its end; the tree was then left untouched.
        QString incomplet;
    };
    // Finds, extracts and recognises the files of a students load; false when it must stop (the
    // error was shown).
    bool prepareEleves(const QString &choisi, FichiersEleves &fichiers);
    // The changes from the earlier tree to the current one, their summary, the page told.
    bool termineComparaison(const QString &ancien, const ArbreUtilisateurs &arbreAncien, PopulationComparee population);
    // The three readers into a tree. Both files are known to be whole before the tree is
    // touched: then, unless cumuler, the students' branches are freed and filled again.
    LectureEleves lisEleves(const FichiersEleves &fichiers, ArbreUtilisateurs &arbre, bool cumuler);
    // The staff reader into a tree, with the wait window's progress; its remarks are kept in
    // *remarques (told only once the file is known to be whole).
    // With copie, its bytes are read instead of the file (a private copy no one can cut).
    ResultatLecture<PersonnelsLus> lisSts(const QString &chemin, ArbreUtilisateurs &arbre, QStringList *remarques,
                                          const QByteArray *copie = nullptr);
    // The school and the school year of the data of one kind in the tree.
    struct IdentiteDonnees {
        QString uaj, annee;
    };
    // Shows the error and keeps it in the log; false (nothing done) for an empty message.
    bool refuseFichier(const QString &message);
    // The remark about the texts of a file read in another encoding than it declares.
    void signaleFichier(const EtatFichier &etat, const QString &chemin);
    // One remark each when the file names another school or school year than the data loaded.
    void compareIdentite(const QString &chemin, const IdentiteDonnees &lue, const IdentiteDonnees &chargee);
    PrenomsAccentues indexPrenoms() const;
    std::function<void(const QString &)> remarques();
    // False, after the error box when there is nothing to export, when B cannot be exported now.
    bool exportPossible(const Noeud *B);

    Interactions &m_interactions;
    Commentaires m_commentaires;
    Options m_options;
    ArbreUtilisateurs m_arbre;
    TListeDisciplinesOuFonctions m_codes;

    QString m_repertoireProgramme;
    QString m_fichierConfiguration;
    QString m_fichierDisciplinesOuFonctions;
    QString m_fichierPrenomsAccentues;
    QString m_plateforme;
    QString m_dossierUtilisateur;
    // A copy (not an installed program) whose own folder is read-only tells the user, at the
    // first start that uses the user's folder.
    bool m_avisDossierUtilisateur = false;
    QDate m_dateDuJour;
    std::function<QStringList()> m_lignesPrenoms;
    QStringList m_prenomsCharges;
    std::function<void(const QString &)> m_captionChangee;

    bool m_chargement = false;
    int m_intervalleAvancement = 33;
    int m_nbClasses = 0;
    int m_nbElevesBase = 0;
    int m_nbElevesClasses = 0;
    int m_nbGroupes = 0;
    PlacementPersonnels::Comptes m_comptesPersonnels;
    Etablissement m_etablissement;
    bool m_elevesCharges = false;
    bool m_personnelsCharges = false;
    FichierCharge m_dernierEleves;
    FichierCharge m_dernierSts;
    std::vector<Changement> m_changements;
    std::optional<PopulationComparee> m_populationComparee; // of the last comparison, when there was one
    bool m_comparaisonPerimee = false;
    std::function<void()> m_changementsModifies;
    QString m_fichierRegistre, m_fichierReglesComptes, m_identifiantsImposes;
    ReglesComptes m_reglesComptes;
    std::optional<CalculComptes> m_comptes;
    Registre m_registreDesComptes; // the registry the accounts were made against
    QRandomGenerator *m_aleaComptes = nullptr;
    std::function<void()> m_comptesModifies;
    // The people of the kinds loaded, as the accounts see them.
    std::vector<PersonneCompte> personnesComptes() const;
    // After a load: the accounts made before are forgotten (their people may be gone).
    void oublieComptes();
    // After a load of the population: the comparison made against the tree before it is forgotten.
    void oublieComparaison(PopulationComparee population);
    IdentiteDonnees m_identiteEleves;
    IdentiteDonnees m_identitePersonnels;
};

} // namespace tirolan
