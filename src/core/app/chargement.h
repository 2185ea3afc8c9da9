#pragma once

#include "app/programme.h"

namespace tirolan {

// A load in progress: the tree's views are told once, the wait window is closed whatever
// happens, and no other command may touch the tree meanwhile.
class Programme::Chargement {
public:
    explicit Chargement(Programme &p)
        : m_p(p)
        , m_modification(p.m_arbre)
    {
        m_p.m_chargement = true;
    }
    ~Chargement()
    {
        fermeAttente();
        m_p.m_chargement = false;
    }
    Chargement(const Chargement &) = delete;
    Chargement &operator=(const Chargement &) = delete;

    void montreAttente()
    {
        if (!m_attente) {
            m_attente = true;
            m_p.m_interactions.montrerAttente();
        }
    }
    void fermeAttente()
    {
        if (m_attente) {
            m_attente = false;
            m_p.m_interactions.fermerAttente();
        }
    }

private:
    Programme &m_p;
    ArbreUtilisateurs::Modification m_modification;
    bool m_attente = false;
};

} // namespace tirolan
