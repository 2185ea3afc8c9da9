#pragma once

#include <QString>
#include <memory>

namespace tirolan {

// One user read from the exports: a student, a teacher or a member of the staff.
struct TUtilisateur {
    QString GroupePrimaire;
    QString GroupeSecondaire;
    QString ID;
    QString Nom;
    QString Prenom;
    QString Prenom2;
    QString Prenom3;
    QString Prenom123;
    QString Titre;
    QString DateNaissance;
    QString TelPortable;
    QString TelPersonnel;
    QString Fonction;
    QString Grade;
    QString CodeDiscipline;
    QString Groupes;
    QString Classes;
    QString CodeMEF;
    QString DateEntree;
    QString DateSortie;
};
using PUtilisateur = std::unique_ptr<TUtilisateur>;

// One inter-class group of the structures file.
struct TGroupe {
    QString CodeStructure;
    QString LibelleLong;
    QString RNE;
    QString Membres;
};
using PGroupe = std::unique_ptr<TGroupe>;

inline PUtilisateur NouvelUtilisateur() { return std::make_unique<TUtilisateur>(); }
inline PGroupe NouveauGroupe() { return std::make_unique<TGroupe>(); }

} // namespace tirolan
