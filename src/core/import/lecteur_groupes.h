#pragma once

#include "import/etat_fichier.h"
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

    // Adds the "Groupes interclasses" branch when it is missing.
    Noeud *AfficherGroupes();
    // The number of groups read, and the file as the reader saw it.
    ResultatLecture<int> ChargerGroupes(XmlScanner &x);
    // Reads one group up to its end tag; false when the document ended before it.
    bool LitGroupe(XmlScanner &XMLParser, TGroupe &Groupe);
    void AjouteGroupe(PGroupe Groupe);

private:
    ArbreUtilisateurs &m_arbre;
    int m_nombre = 0;
};

} // namespace tirolan
