// The CSV export command: the check, the save dialog, the lines of the branch written whole.
#include "app/programme.h"

#include "export/export_csv.h"
#include "text/csv.h"
#include "text/fichier.h"
#include "text/nom_de_fichier.h"

namespace tirolan {

namespace {
const QString kFiltre = QStringLiteral("Fichier CSV|*.CSV|Fichier texte|*.TXT|Tous les fichiers|*.*");
const QString kExtension = QStringLiteral("*.CSV");
const QString kRienAExporter = QStringLiteral("Il n'y a pas de membres à exporter !");
QString TermineUtilisateurs(int n) { return QStringLiteral("Exportation CSV terminée !\n%1 utilisateurs").arg(n); }
QString TermineGroupes(int n) { return QStringLiteral("Exportation CSV terminée !\n%1 groupes interclasses").arg(n); }
} // namespace

bool Programme::exportPossible(const Noeud *B)
{
    if (!B || m_chargement)
        return false;
    // A class: its students, without whom there is nothing to write.
    const bool vide = B->genre() == GenreNoeud::Classe ? B->nombreEnfants() == 0
                                                       : !(NombreUtilisateurs(B) > 0 || m_nbGroupes > 0);
    if (vide) {
        m_interactions.erreur(kRienAExporter);
        return false;
    }
    return true;
}

bool Programme::ExporterBranche(const Noeud *B)
{
    if (!exportPossible(B))
        return false;
    const QString fichier = m_interactions.fichierAEnregistrer(kFiltre, NomDeFichierPossible(B->texte()), kExtension);
    if (fichier.isEmpty())
        return true;
    return ExporterBranche(B, fichier);
}

bool Programme::ExporterBranche(const Noeud *B, const QString &fichier)
{
    if (!exportPossible(B))
        return false;
    int compte = 0;
    const QStringList lignes = LignesCSV(*B, m_options.AjouterEnteteCSV, &compte);
    // Written whole: a failed write leaves an existing file as it was.
    if (const Resultat<> ecrit = EcritFichierEntier(fichier, EcrivainCsv::contenu(lignes)); !ecrit) {
        m_interactions.erreur(ecrit.raison()); // "Impossible d'écrire \"...\" : dossier introuvable."
        return false;
    }
    const bool groupes = B->genre() == GenreNoeud::BrancheGroupes;
    m_interactions.exportTermine(groupes ? TermineGroupes(compte) : TermineUtilisateurs(compte), fichier);
    return true;
}

} // namespace tirolan
