// The comparison with an earlier export: the earlier file read by the same readers with the same
// options into a tree of its own, then compared with the current tree, which is not touched.
#include "app/programme.h"

#include "app/chargement.h"
#include "import/reconnaissance.h"
#include "import/sources.h"
#include "import/textes_import.h"
#include "text/csv.h"
#include "text/fichier.h"
#include "text/utilitaires.h"

#include <QFileInfo>

namespace tirolan {

namespace {
QString EnteteComparaison(const QString &f)
{
    return QStringLiteral("Comparaison avec l'export précédent : \"%1\"").arg(f);
}
QString ElevesAChargerDAbord()
{
    return QStringLiteral("Chargez d'abord le fichier des élèves actuel : l'export précédent est comparé avec lui.");
}
QString StsAChargerDAbord()
{
    return QStringLiteral("Chargez d'abord le fichier STS Web actuel : l'export précédent est comparé avec lui.");
}
QString ResumeComparaison(const QString &f, const std::vector<int> &n)
{
    return QStringLiteral("Comparaison avec \"%1\" :\n%2").arg(f, TextesComptesChangements(n).join(QLatin1Char('\n')));
}
DialogueOuverture DialogueComparaison()
{
    return {QStringLiteral("Export précédent à comparer"),
            QStringLiteral("Export SIECLE ou STS Web|*.ZIP;*.XML|Tous les fichiers|*.*"), QString(), QString()};
}
const QString kFiltreCsv = QStringLiteral("Fichier CSV|*.CSV|Fichier texte|*.TXT|Tous les fichiers|*.*");
const QString kRienAExporter = QStringLiteral("Il n'y a pas de changements à exporter !");
} // namespace

// Entry point for the compare command. It refuses while a load runs, and it asks for the earlier
// file only once at least one population is loaded. When neither population is loaded, the
// students message is shown, because the kind of file the user would pick is not known yet.
// Cancelling the dialog leaves everything as it was.
void Programme::Comparer()
{
    if (m_chargement)
        return;
    if (!m_elevesCharges && !m_personnelsCharges) {
        m_interactions.erreur(ElevesAChargerDAbord());
        return;
    }
    const QString choisi = m_interactions.fichierAOuvrir(DialogueComparaison());
    if (choisi.isEmpty())
        return;
    // The kind of the earlier file says what it is compared with; anything but a staff file is
    // taken for a students export, whose import says what is wrong with it.
    if (GenreDuFichier(choisi) == GenreFichier::Sts)
        ComparerSts(choisi);
    else
        ComparerEleves(choisi);
}

// Reads the earlier students export through the same steps as an import (prepareEleves, then
// lisEleves with cumuler false), but into a local tree, so m_arbre and its counters stay as they
// are. Any private folder made for an archive goes away with fichiers on return.
bool Programme::ComparerEleves(const QString &ancien)
{
    if (m_chargement)
        return false;
    if (!m_elevesCharges) {
        m_interactions.erreur(ElevesAChargerDAbord());
        return false;
    }
    m_commentaires.debutChargement(EnteteComparaison(ancien));
    FichiersEleves fichiers;
    if (!prepareEleves(ancien, fichiers))
        return false;
    ArbreUtilisateurs arbreAncien;
    LectureEleves lus;
    {
        // The guard blocks other commands and closes the wait window even if reading throws. It
        // also holds a modification on the current tree, which is the one compared afterwards.
        Chargement chargement(*this);
        chargement.montreAttente();
        lus = lisEleves(fichiers, arbreAncien, false);
        chargement.fermeAttente();
    }
    // A cut file leaves the previous comparison, if any, in place; the partial earlier tree is
    // simply dropped.
    if (!lus.incomplet.isEmpty()) {
        refuseFichier(TextesImport::FichierIncomplet(lus.incomplet));
        return false;
    }
    return termineComparaison(ancien, arbreAncien, PopulationComparee::Eleves);
}

// The staff counterpart. The earlier file must be recognised as an STS Web export before any
// reading starts, and its reader's remarks reach the log only when the file was read whole.
bool Programme::ComparerSts(const QString &ancien)
{
    if (m_chargement)
        return false;
    if (!m_personnelsCharges) {
        m_interactions.erreur(StsAChargerDAbord());
        return false;
    }
    m_commentaires.debutChargement(EnteteComparaison(ancien));
    if (refuseFichier(ReconnaitFichier(ancien).erreur(GenreFichier::Sts, ancien)))
        return false;
    ArbreUtilisateurs arbreAncien;
    {
        Chargement chargement(*this);
        chargement.montreAttente();
        QStringList remarquesLues;
        const ResultatLecture<PersonnelsLus> lus = lisSts(ancien, arbreAncien, &remarquesLues);
        chargement.fermeAttente();
        if (!lus.etat.complet) {
            refuseFichier(TextesImport::FichierIncomplet(ancien));
            return false;
        }
        for (const QString &r : std::as_const(remarquesLues))
            m_commentaires.remarque(r);
    }
    return termineComparaison(ancien, arbreAncien, PopulationComparee::Personnels);
}

// The earlier tree is passed first and the current one second, so each change reads from old to
// new. The result replaces any earlier comparison and is marked current again. The result is
// always true: only the reading steps can fail.
bool Programme::termineComparaison(const QString &ancien, const ArbreUtilisateurs &arbreAncien,
                                   PopulationComparee population)
{
    m_changements = CompareArbres(arbreAncien.racine(), m_arbre.racine(), population);
    m_populationComparee = population;
    m_comparaisonPerimee = false;
    m_interactions.information(ResumeComparaison(ancien, CompteChangements(m_changements)));
    if (m_changementsModifies)
        m_changementsModifies();
    return true;
}

QString Programme::MessageComparaisonPerimee()
{
    return QStringLiteral("Comparaison à refaire : les données ont été rechargées depuis.");
}

// Called after a population is reloaded, with that population. A comparison of the other
// population stays valid. m_populationComparee is kept, so the exports report a stale comparison
// instead of "nothing to export". A second call does nothing and does not notify again.
void Programme::oublieComparaison(PopulationComparee population)
{
    if (m_populationComparee != population || m_comparaisonPerimee)
        return;
    m_changements.clear();
    m_comparaisonPerimee = true;
    if (m_changementsModifies)
        m_changementsModifies();
}

// The interactive export refuses an empty change list, while the path-taking overload writes a
// header-only file for it. Cancelling the save dialog counts as success.
bool Programme::ExporterChangements()
{
    if (m_comparaisonPerimee) {
        m_interactions.erreur(MessageComparaisonPerimee());
        return false;
    }
    if (m_changements.empty()) {
        m_interactions.erreur(kRienAExporter);
        return false;
    }
    const QString fichier =
        m_interactions.fichierAEnregistrer(kFiltreCsv, QStringLiteral("Changements"), QStringLiteral("*.CSV"));
    return fichier.isEmpty() || ExporterChangements(fichier);
}

bool Programme::ExporterChangements(const QString &fichier)
{
    if (m_comparaisonPerimee) {
        m_interactions.erreur(MessageComparaisonPerimee());
        return false;
    }
    // Without a comparison there is nothing to write; after one that found nothing, the file
    // says so with its header alone (a scheduled check that finds nothing is no error).
    if (!m_populationComparee) {
        m_interactions.erreur(kRienAExporter);
        return false;
    }
    // The whole text is built first and written in one piece, so a failed write reports its reason
    // and writes no message of success.
    if (const Resultat<> ecrit = EcritFichierEntier(fichier, EcrivainCsv::contenu(LignesChangements(m_changements)));
        !ecrit) {
        m_interactions.erreur(ecrit.raison());
        return false;
    }
    // Accorde picks the singular or the plural word from the count, e.g. 1 gives "1 changement"
    // and 3 gives "3 changements".
    if (m_changements.empty())
        m_interactions.information(QStringLiteral("Aucun changement."));
    else
        m_interactions.exportTermine(QStringLiteral("Exportation CSV terminée !\n%1 %2")
                                         .arg(QString::number(m_changements.size()),
                                              Accorde(qint64(m_changements.size()), u"changement", u"changements")),
                                     fichier);
    return true;
}

} // namespace tirolan
