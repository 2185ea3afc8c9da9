#pragma once

#include "model/arbre.h"

#include <QString>

namespace tirolan {

class XmlScanner;

// Reads the inter-class groups (GROUPES) of a structures file and files each one, with its
// member classes, under "Groupes interclasses".
class LecteurGroupes {
public:
    explicit LecteurGroupes(ArbreUtilisateurs &arbre)
        : m_arbre(arbre)
    {
    }

    // Adds the "Groupes interclasses" branch under Noeud when it is missing.
    Noeud *AfficherGroupes(Noeud *Noeud);
    // The number of groups read.
    int ChargerGroupes(const QString &Fichier);
    int ChargerGroupes(XmlScanner &x);
    // Reads one group up to its end tag.
    void LitGroupe(XmlScanner &XMLParser, TGroupe &Groupe);
    void AjouteGroupe(PGroupe Groupe);

private:
    ArbreUtilisateurs &m_arbre;
    int m_nombre = 0;
};

} // namespace tirolan
