#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace tirolan {

// What a person is, set by the reader that makes the record: code asks the record, never the
// branch it hangs in or that branch's caption. Inconnu is a member of staff whose function is
// neither teaching nor management (filed under "?").
enum class GenrePersonne : std::uint8_t { Eleve, Professeur, Administratif, Inconnu };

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

    // Students: the keys SIECLE gives besides the national number (the student's identifier in
    // the file, its ELENOET) and the usual name when the file has one.
    QString EleveId;
    QString Elenoet;
    QString NomUsage;

    GenrePersonne Genre = GenrePersonne::Inconnu;
    // Staff: the code the person is filed by, as the file gives it: the first discipline's code
    // for teachers and for "?", the function for administrative staff. Empty for students.
    QString CodeDisciplineOuFonction;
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
