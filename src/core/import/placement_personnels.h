#pragma once

#include "model/arbre.h"

#include <functional>

namespace tirolan {

// Files the members of staff of a load in the tree: the branch of their kind, then their
// discipline or function, then the person, each added in front of its siblings; and counts
// what the staff load's summary tells.
class PlacementPersonnels {
public:
    struct Comptes {
        int NbProfesseurs = 0; // people placed under "Professeurs"
        int NbAdministratifs = 0; // under "Administratifs"
        int NbDisciplines = 0; // disciplines added under "Professeurs"
        int NbSecteurs = 0; // functions added under "Administratifs"
    };

    // parFiche is called once per record placed (the wait window's count).
    explicit PlacementPersonnels(ArbreUtilisateurs &arbre, std::function<void()> parFiche = {})
        : m_arbre(arbre)
        , m_parFiche(std::move(parFiche))
    {
    }

    // Places U (its kind and GroupeSecondaire set, a surname given) under the branch of its
    // kind; an existing branch or discipline of the same text (a to z folded) is reused.
    void AjouteUser(PUtilisateur U);
    const Comptes &comptes() const { return m_comptes; }

private:
    ArbreUtilisateurs &m_arbre;
    std::function<void()> m_parFiche;
    Comptes m_comptes;
};

} // namespace tirolan
