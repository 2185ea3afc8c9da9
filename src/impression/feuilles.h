#pragma once

#include "comptes/comptes.h"
#include "import/anomalies.h"
#include "model/arbre.h"

#include <QString>

#include <vector>

namespace tirolan {

// What the sheets print, gathered from the tree and the accounts before anything is drawn, so
// that what a sheet holds is known (and tested) apart from how it looks.

// One person's credentials.
struct FicheIdentifiants {
    QString nom, prenom, classeOuDiscipline, identifiant, motDePasse;
};

// A class, or a discipline or function of the staff: one header and its slips.
struct SectionFeuilles {
    QString titre; // "Classe 3A", "Discipline : MATHEMATIQUES", "Fonction : DIRECTION"
    std::vector<FicheIdentifiants> fiches;
};

// The credentials by class in the tree's order, students in name order, then the staff by
// discipline or function. Only the accounts with a password in memory (new, returning, reset)
// unless tous; an account to deactivate never. Empty sections are left out.
std::vector<SectionFeuilles> SectionsIdentifiants(const ArbreUtilisateurs &arbre, const std::vector<Compte> &comptes,
                                                  bool tous = false);

// One row of a class list.
struct LigneListe {
    QString nom, prenom, dateNaissance, identifiant;
};
struct ListeClasse {
    QString classe;
    std::vector<LigneListe> eleves;
};

// The students of each class in the tree's order, in name order; the login when the accounts
// are made (comptes may be null).
std::vector<ListeClasse> ListesDesClasses(const ArbreUtilisateurs &arbre, const std::vector<Compte> *comptes);

// The anomalies by class: the classes in the tree's order, then the students without a class,
// then the files; within a class, in name order. Empty groups are left out.
struct GroupeAnomalies {
    QString titre; // "Classe 3A", "Élèves sans classe", "Fichiers"
    std::vector<Anomalie> anomalies;
};
std::vector<GroupeAnomalies> AnomaliesParClasse(const ArbreUtilisateurs &arbre, const std::vector<Anomalie> &anomalies);

// The report as CSV through the one CSV writer: a line per anomaly, grouped as above
// (Classe;Titre;Nom;Prénom;Numéro national;Anomalie;Détail;À corriger dans SIECLE).
QByteArray CsvAnomalies(const std::vector<GroupeAnomalies> &groupes);

} // namespace tirolan
