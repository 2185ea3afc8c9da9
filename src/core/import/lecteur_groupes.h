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

    // Adds the "Groupes interclasses" branch under Noeud when it is missing.
    Noeud *AfficherGroupes(Noeud *Noeud);
    // The number of groups read.
    int ChargerGroupes(const QString &Fichier);
    int ChargerGroupes(XmlScanner &x);
    // Reads one group up to its end tag; false when the document ended before it.
    bool LitGroupe(XmlScanner &XMLParser, TGroupe &Groupe);
    // The file as the reader saw it: cut or not, its repaired texts, its school and year.
    const EtatFichier &etat() const { return m_etat; }
    void AjouteGroupe(PGroupe Groupe);

private:
    ArbreUtilisateurs &m_arbre;
    int m_nombre = 0;
    EtatFichier m_etat;
};

} // namespace tirolan
