/*
 * Files one member of staff under their kind's branch, then their group, then the person, reusing
 * a group node that ChercheNoeud finds, and keeps the counts that the summary shows.
 */
#include "import/placement_personnels.h"

#include "text/comparaison.h"

namespace tirolan {

void PlacementPersonnels::AjouteUser(PUtilisateur U)
{
    // A null account is ignored before parFiche is called, so it is not counted in the wait
    // window.
    if (!U)
        return;
    if (m_parFiche)
        m_parFiche();
    const GenreNoeud genreBranche = BrancheDe(U->Genre);
    const bool prof = U->Genre == GenrePersonne::Professeur;
    const bool admin = U->Genre == GenrePersonne::Administratif;

    Noeud *branche = m_arbre.brancheOuNouvelle(genreBranche);
    Noeud *secteur = ChercheNoeud(branche, U->GroupeSecondaire);
    // Only a group created here is counted: as a discipline for a teacher, as a function for
    // management, and not at all for an unknown kind.
    if (!secteur) {
        secteur = m_arbre.ajoute(branche, U->GroupeSecondaire, GenreNoeud::Secteur, Images::Branche, true);
        if (prof)
            ++m_comptes.NbDisciplines;
        else if (admin)
            ++m_comptes.NbSecteurs;
    }
    if (prof)
        ++m_comptes.NbProfesseurs;
    else if (admin)
        ++m_comptes.NbAdministratifs;

    // Example: Titre M., Nom X and Prenom Y give the text M. X Y and the male image; the account
    // itself moves into the new node.
    const QString texte = U->Titre + QLatin1Char(' ') + U->Nom + QLatin1Char(' ') + U->Prenom;
    const int image = EgalAZ(U->Titre, u"M.") ? Images::PersonnelHomme : Images::Personnel;
    m_arbre.ajoute(secteur, texte, image, true, std::move(U));
}

} // namespace tirolan
