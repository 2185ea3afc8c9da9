/*
 * Builds the plain text of the details box for a node of the users tree. For a group it shows the
 * group's codes and members; for a person it lays out that person's fields according to their
 * kind. TexteDetails picks the layout by checking for a group first, then a user, then the user's
 * Genre, and a person of unknown kind gets the teacher layout. Any other node, or a null one,
 * gives an empty text.
 */
#include "app/details.h"

namespace tirolan {

namespace {

// Members is shown as the group stores it, as one text.
QString TexteGroupe(const TGroupe &g)
{
    return QStringLiteral("Code structure : %1\nLibellé long : %2\nCode RNE : %3\nMembres : %4")
        .arg(g.CodeStructure, g.LibelleLong, g.RNE, g.Membres);
}

// QString::arg() takes at most nine texts at once; the boxes are built in parts.
QString TexteEleve(const TUtilisateur &u)
{
    return QStringLiteral("Titre : %1\nNom : %2\nPrénom : %3\nPrénom 2 : %4\nPrénom 3 : %5\n"
                          "Prénoms : %6\nDate de naissance : %7\nTél. portable : %8\n")
               .arg(u.Titre, u.Nom, u.Prenom, u.Prenom2, u.Prenom3, u.Prenom123, u.DateNaissance, u.TelPortable)
        + QStringLiteral("Tél. personnel : %1\nCatégorie/Classe : %2/%3\nIdentifiant National : %4\n"
                         "Code MEF : %5\nDate d'entrée : %6\nDate de sortie : %7")
              .arg(u.TelPersonnel, u.GroupePrimaire, u.GroupeSecondaire, u.ID, u.CodeMEF, u.DateEntree, u.DateSortie)
        + QStringLiteral("\nNom d'usage : %1\nIdentifiant SIECLE (ELEVE_ID) : %2\nELENOET : %3")
              .arg(u.NomUsage, u.EleveId, u.Elenoet);
}

// Also used for a person of unknown kind. The text is built in two parts of six texts each,
// staying under the nine-text limit.
QString TexteProfesseur(const TUtilisateur &u)
{
    return QStringLiteral("Titre : %1\nNom : %2\nPrénom : %3\nDate de naissance : %4\nFonction :  %5\n"
                          "Grade : %6\n")
               .arg(u.Titre, u.Nom, u.Prenom, u.DateNaissance, u.Fonction, u.Grade)
        + QStringLiteral("Code discipline : %1\nDiscipline : %2\nIdentifiant : %3\n"
                         "Catégorie/Discipline : %4/%5\nClasses en responsabilité : %6")
              .arg(u.CodeDiscipline, u.GroupeSecondaire, u.ID, u.GroupePrimaire, u.GroupeSecondaire, u.Classes);
}

// Exactly nine texts, so a single arg() call is enough here.
QString TexteAdministratif(const TUtilisateur &u)
{
    return QStringLiteral("Titre : %1\nNom : %2\nPrénom : %3\nDate de naissance : %4\nFonction :  %5\n"
                          "Grade : %6\nIdentifiant : %7\nCatégorie/Fonction : %8/%9")
        .arg(u.Titre, u.Nom, u.Prenom, u.DateNaissance, u.Fonction, u.Grade, u.ID, u.GroupePrimaire,
             u.GroupeSecondaire);
}

} // namespace

// A group node is tested before a user, so a node carrying a group always shows the group box. The
// final return covers a Genre value outside the named cases.
QString TexteDetails(const Noeud *noeud)
{
    if (!noeud)
        return {};
    if (const TGroupe *g = noeud->groupe())
        return TexteGroupe(*g);
    const TUtilisateur *u = noeud->utilisateur();
    if (!u)
        return {};
    switch (u->Genre) {
    case GenrePersonne::Eleve: return TexteEleve(*u);
    case GenrePersonne::Professeur:
    case GenrePersonne::Inconnu: return TexteProfesseur(*u);
    case GenrePersonne::Administratif: return TexteAdministratif(*u);
    }
    return {};
}

} // namespace tirolan
