#pragma once

#include "model/arbre.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tirolan {

// What changed between an earlier export and the current one, person by person.
struct Changement {
    enum Genre { Arrivee, Depart, ChangementDeClasse, ChangementDIdentite, ChangementDeClassesEnseignees };
    Genre genre;
    TUtilisateur personne; // the current record; the earlier one for a departure
    QString legende; // the person's caption in the tree
    QString avant, apres;

    static QString Libelle(Genre genre); // "Arrivée", "Départ"…
};

// The people of a tree: students under "Elèves", or staff under "Professeurs", "Administratifs"
// and "?".
enum class PopulationComparee { Eleves, Personnels };

// The changes from avant to apres: people matched by their national number (students) or STS
// identifier (staff); students without a number on either side by surname, first names and
// birth date. In the order of the kinds, then the French order of the captions.
std::vector<Changement> CompareArbres(const Noeud *avant, const Noeud *apres, PopulationComparee population);

// The number of changes of each kind, in the order of the kinds.
std::vector<int> CompteChangements(const std::vector<Changement> &changements);
// Those numbers in words, one text per kind, each agreed with its number: "1 arrivée",
// "2 départs", "0 changement de classe"…
QStringList TextesComptesChangements(const std::vector<int> &n);

// The lines of the changes file (UTF-8 with BOM, ";", CR LF when written): the header, then one
// line per change. Control characters in a field become blanks, so no field starts a new line.
QStringList LignesChangements(const std::vector<Changement> &changements);

} // namespace tirolan
