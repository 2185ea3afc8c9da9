/*
 * Defines the column tables of the branch CSV export and builds its lines. Person layouts are
 * compile-time arrays made by appending a students' or teachers' tail to six common columns. The
 * administrative layout is a prefix of the teachers' layout. LignesCSV picks a layout from the
 * node's kind and feeds each person or group through LigneEntete and LigneValeurs.
 */
#include "export/export_csv.h"

#include <array>

namespace tirolan {

namespace {

// One instantiation per field pointer, so the getter is a plain function that fits Colonne's
// pointer member.
template <QString TUtilisateur::*champ>
QString Champ(const PersonneExportee &p)
{
    return p.u.*champ;
}
// These return the captions held by reference in PersonneExportee, not fields of the record.
QString Branche(const PersonneExportee &p) { return p.branche; }
QString Secteur(const PersonneExportee &p) { return p.secteur; }

template <QString TGroupe::*champ>
QString ChampGroupe(const TGroupe &g)
{
    return g.*champ;
}

using C = Colonne<PersonneExportee>;

// Concatenates two column arrays at compile time, debut first. The sizes are deduced, so adding a
// column to either table resizes the result.
template <size_t N, size_t M>
constexpr std::array<C, N + M> Suivies(const C (&debut)[N], const C (&suite)[M])
{
    std::array<C, N + M> r{};
    for (size_t i = 0; i < N; ++i)
        r[i] = debut[i];
    for (size_t i = 0; i < M; ++i)
        r[N + i] = suite[i];
    return r;
}

// The columns every layout of people starts with.
constexpr C Communes[] = {
    {u"Groupe primaire", Branche},
    {u"Groupe secondaire", Secteur},
    {u"Titre", Champ<&TUtilisateur::Titre>},
    {u"Prénom", Champ<&TUtilisateur::Prenom>},
    {u"Nom", Champ<&TUtilisateur::Nom>},
    {u"Date de naissance", Champ<&TUtilisateur::DateNaissance>},
};

constexpr C SuiteEleves[] = {
    {u"Numéro National", Champ<&TUtilisateur::ID>},
    {u"Prénom 2", Champ<&TUtilisateur::Prenom2>},
    {u"Prenom 3", Champ<&TUtilisateur::Prenom3>},
    {u"Prénoms", Champ<&TUtilisateur::Prenom123>},
    {u"Tél. portable", Champ<&TUtilisateur::TelPortable>},
    {u"Tél. personnel", Champ<&TUtilisateur::TelPersonnel>},
    {u"Date entrée", Champ<&TUtilisateur::DateEntree>},
    {u"Date sortie", Champ<&TUtilisateur::DateSortie>},
};

constexpr C SuiteProfesseurs[] = {
    {u"Numéro", Champ<&TUtilisateur::ID>},
    {u"Fonction", Champ<&TUtilisateur::Fonction>},
    {u"Grade", Champ<&TUtilisateur::Grade>},
    {u"Classes", Champ<&TUtilisateur::Classes>},
    {u"CodesDisciplines", Champ<&TUtilisateur::CodeDiscipline>},
};

constexpr auto ColonnesEleves = Suivies(Communes, SuiteEleves);
constexpr auto ColonnesProfesseurs = Suivies(Communes, SuiteProfesseurs);
// The teachers' first nine columns.
constexpr size_t NombreColonnesAdministratifs = 9;

const Colonne<TGroupe> ColonnesGroupes[] = {
    {u"Groupe", ChampGroupe<&TGroupe::CodeStructure>},
    {u"LibelléLong", ChampGroupe<&TGroupe::LibelleLong>},
    {u"Membres", ChampGroupe<&TGroupe::Membres>},
};

} // namespace

namespace Dispositions {
std::span<const Colonne<PersonneExportee>> Eleves() { return ColonnesEleves; }
std::span<const Colonne<PersonneExportee>> Professeurs() { return ColonnesProfesseurs; }
std::span<const Colonne<PersonneExportee>> Administratifs()
{
    // Nine is the six common columns plus Numéro, Fonction and Grade; Classes and CodesDisciplines
    // are left out.
    return std::span<const Colonne<PersonneExportee>>(ColonnesProfesseurs).first(NombreColonnesAdministratifs);
}
std::span<const Colonne<TGroupe>> Groupes() { return ColonnesGroupes; }
} // namespace Dispositions

QStringList LignesCSV(const Noeud &B, bool AjouterEnteteCSV, int *compte)
{
    const EcrivainCsv csv;
    QStringList lignes;
    int n = 0;
    if (B.genre() == GenreNoeud::BrancheGroupes) {
        const auto colonnes = Dispositions::Groupes();
        if (AjouterEnteteCSV)
            lignes << LigneEntete(csv, colonnes);
        // Every group node is a line, one without its record too (its fields then empty).
        const TGroupe vide;
        for (int i = 0; i < B.nombreEnfants(); ++i) {
            const TGroupe *g = B.enfant(i)->groupe();
            // A group child without a record still gives a line and is counted, with every field
            // empty.
            lignes << LigneValeurs(csv, colonnes, g ? *g : vide);
            ++n;
        }
    } else if (B.genre() == GenreNoeud::Classe) {
        // One class: its students, as the export of "Elèves" writes them.
        const auto colonnes = Dispositions::Eleves();
        if (AjouterEnteteCSV)
            lignes << LigneEntete(csv, colonnes);
        for (int i = 0; i < B.nombreEnfants(); ++i)
            if (const TUtilisateur *u = B.enfant(i)->utilisateur()) {
                // For a class, the primary group is its parent's caption and the secondary group
                // is the class caption. Children without a record are skipped and not counted.
                lignes << LigneValeurs(csv, colonnes, PersonneExportee{B.parent()->texte(), B.texte(), *u});
                ++n;
            }
    } else {
        // Any other kind, "?" included, takes the teachers' layout.
        const auto colonnes = B.genre() == GenreNoeud::BrancheEleves ? Dispositions::Eleves()
            : B.genre() == GenreNoeud::BrancheAdministratifs         ? Dispositions::Administratifs()
                                                                     : Dispositions::Professeurs();
        if (AjouterEnteteCSV)
            lignes << LigneEntete(csv, colonnes);
        for (const Noeud *personne : PersonnesDe(&B)) {
            lignes << LigneValeurs(csv, colonnes,
                                   PersonneExportee{B.texte(), personne->parent()->texte(), *personne->utilisateur()});
            ++n;
        }
    }
    // compte is optional; with a null pointer the count is simply not reported.
    if (compte)
        *compte = n;
    return lignes;
}

} // namespace tirolan
