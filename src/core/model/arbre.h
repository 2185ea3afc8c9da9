#pragma once

#include "model/utilisateur.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tirolan {

// Branch and catch-all names of the users tree: captions, shown and exported, never read back
// to learn what a node or a record is (the node's kind and the record's kind say that).
namespace Branches {
inline const QString Etablissement = QStringLiteral("Etablissement");
inline const QString Eleves = QStringLiteral("Elèves");
inline const QString Groupes = QStringLiteral("Groupes interclasses");
inline const QString Professeurs = QStringLiteral("Professeurs");
inline const QString Administratifs = QStringLiteral("Administratifs");
inline const QString Inconnu = QStringLiteral("?");
inline const QString ProfsAutres = QStringLiteral("ProfsAutres");
inline const QString AdminAutres = QStringLiteral("AdminAutres");
} // namespace Branches

// What a node of the users tree is, given when it is added.
enum class GenreNoeud : std::uint8_t {
    Racine,
    BrancheEleves, // "Elèves"
    BrancheGroupes, // "Groupes interclasses"
    BrancheProfesseurs, // "Professeurs"
    BrancheAdministratifs, // "Administratifs"
    BrancheInconnus, // "?"
    Classe, // a class under "Elèves"
    Groupe, // an inter-class group, carrying its record
    ClasseDuGroupe, // a member class under a group
    Secteur, // a discipline or function under a staff branch
    Personne, // a student or a member of staff, carrying the record
    ClasseEnseignee, // a class or group under a teacher
};

// A first-level branch, under the root.
constexpr bool EstBranche(GenreNoeud g) { return g >= GenreNoeud::BrancheEleves && g <= GenreNoeud::BrancheInconnus; }
// The branch a person of that kind is filed in.
GenreNoeud BrancheDe(GenrePersonne genre);
// A branch's caption ("Elèves", "Groupes interclasses", "Professeurs", "Administratifs", "?").
const QString &TexteBranche(GenreNoeud branche);

// Picture indexes of the tree, the tabs and the pop-up menus.
namespace Images {
enum : int {
    Racine = 0,
    Branche = 1,
    PersonnelHomme = 2,
    Personnel = 3,
    Export = 4,
    ClasseProfesseur = 5,
    Professeurs = 6,
    Administratifs = 7,
    Eleves = 8,
    OngletPrenoms = 9,
    Classe = 10,
    EleveHomme = 11,
    Eleve = 12,
    Ajouter = 13,
    Modifier = 14,
    Supprimer = 15,
    Groupes = 16,
    OngletCommentaires = 17,
    Nombre = 18
};
}

class Noeud;

// A node's children in order. Staff records and a teacher's classes are added in front of
// their siblings: free room is kept before the first child, so adding there costs no move
// of the others.
class EnfantsNoeud {
public:
    using Pointeur = std::unique_ptr<Noeud>;
    using iterator = Pointeur *;
    using const_iterator = const Pointeur *;

    size_t size() const { return m_fin - m_debut; }
    bool empty() const { return m_fin == m_debut; }
    Pointeur &operator[](size_t i) { return m_tableau[m_debut + i]; }
    const Pointeur &operator[](size_t i) const { return m_tableau[m_debut + i]; }
    iterator begin() { return m_tableau.get() + m_debut; }
    iterator end() { return m_tableau.get() + m_fin; }
    const_iterator begin() const { return m_tableau.get() + m_debut; }
    const_iterator end() const { return m_tableau.get() + m_fin; }
    void push_back(Pointeur p);
    void push_front(Pointeur p);
    void insert(size_t rang, Pointeur p); // before the child at that rank (at the end past it)
    iterator erase(iterator it);

private:
    // Moves the children into a new block with the given room before and after them.
    void realloue(std::uint32_t avant, std::uint32_t apres);

    // No bigger than a std::vector: there is one per node.
    std::unique_ptr<Pointeur[]> m_tableau; // [0, m_debut) and [m_fin, m_capacite) are empty
    std::uint32_t m_debut = 0;
    std::uint32_t m_fin = 0;
    std::uint32_t m_capacite = 0;
};

// One node of the users tree. A node owns the record it carries and its children.
class Noeud {
public:
    const QString &texte() const { return m_texte; }
    GenreNoeud genre() const { return m_genre; }
    int image() const { return m_image; }
    const Noeud *parent() const { return m_parent; }
    Noeud *parent() { return m_parent; }
    int niveau() const;
    int nombreEnfants() const { return int(m_enfants.size()); }
    const Noeud *enfant(int i) const { return m_enfants[size_t(i)].get(); }
    Noeud *enfant(int i) { return m_enfants[size_t(i)].get(); }
    int rang() const; // index among the parent's children, 0 for the root
    const TUtilisateur *utilisateur() const;
    TUtilisateur *utilisateur();
    const TGroupe *groupe() const;
    TGroupe *groupe();
    // The first child whose text equals the name, a to z folded (what ChercheNoeud gives).
    const Noeud *enfantNomme(const QString &nom) const;

private:
    friend class ArbreUtilisateurs;
    void ajouteALIndex(Noeud *enfant, bool enPremier);
    void oublieIndex() const;

    QString m_texte;
    GenreNoeud m_genre = GenreNoeud::Racine;
    std::uint8_t m_image = 0;
    mutable int m_rang = 0; // last known index among the siblings, checked before use
    Noeud *m_parent = nullptr;
    EnfantsNoeud m_enfants;
    std::variant<std::monostate, PUtilisateur, PGroupe> m_donnees;
    // Children by text (a to z folded), the first in order for each; built on the first
    // search among many children and kept up to date as children are added in front or behind.
    mutable std::unique_ptr<QHash<QString, Noeud *>> m_indexEnfants;
};

// The first direct child whose text equals the name, a to z folded; grandchildren are not searched.
const Noeud *ChercheNoeud(const Noeud *parent, const QString &nom);
Noeud *ChercheNoeud(Noeud *parent, const QString &nom);
// Number of grandchildren of the node (0 for no node): the people of a branch as the export's
// check counts them.
int NombreUtilisateurs(const Noeud *noeud);
// Number of great-grandchildren of the node (0 for no node): what the caption counts under the
// root (people, and the member classes of the groups).
int NombreUsers(const Noeud *noeud);

// The people of a branch (the nodes carrying a record two levels below it), in tree order.
std::vector<const Noeud *> PersonnesDe(const Noeud *branche);
// Every person of the kinds given, kind after kind in the order given, each kind in tree order.
std::vector<const Noeud *> Personnes(const Noeud *racine, std::initializer_list<GenrePersonne> genres);
// The nodes of the inter-class groups, in tree order.
std::vector<const Noeud *> Groupes(const Noeud *racine);

// The program's users tree: at once the data store and what the tree view shows.
// Every change is made inside a Modification, so that a view is told once per command.
class ArbreUtilisateurs : public QObject {
    Q_OBJECT
public:
    ArbreUtilisateurs();
    ~ArbreUtilisateurs() override;

    const Noeud *racine() const { return m_racine.get(); }
    Noeud *racine() { return m_racine.get(); }

    // The first-level branch of that kind, or none.
    const Noeud *branche(GenreNoeud genre) const;
    Noeud *branche(GenreNoeud genre);
    // The branch of that kind, added as the root's first child with its caption and picture
    // when it is missing.
    Noeud *brancheOuNouvelle(GenreNoeud genre);

    // Adds a node (first or last among the parent's children); the record-carrying ones are
    // people and groups.
    Noeud *ajoute(Noeud *parent, const QString &texte, GenreNoeud genre, int image, bool enPremier);
    Noeud *ajoute(Noeud *parent, const QString &texte, int image, bool enPremier, PUtilisateur u);
    Noeud *ajoute(Noeud *parent, const QString &texte, int image, bool enPremier, PGroupe g);
    // Removes the node with its descendants and frees their records.
    void supprime(Noeud *noeud);
    // A first-level branch taken out whole, records and all, with its place among the branches,
    // so that a load can be undone: put back, it is as it was.
    struct BrancheDetachee {
        std::unique_ptr<Noeud> noeud;
        size_t rang = 0;
    };
    BrancheDetachee detache(GenreNoeud genre);
    void rattache(BrancheDetachee branche);
    // Moves the children of source to the end of cible's, in their order (source is left empty).
    void deplaceEnfants(Noeud *source, Noeud *cible);
    void changeTexte(Noeud *noeud, const QString &texte);

    // Hangs the class under every person whose ID matches (a to z folded).
    void AjouteClasseProfesseur(const QString &Identifiant, const QString &Classe);
    void LibereEleves();
    // Forgets the index of the records by ID until it is next needed: a load that never uses it
    // (the students) does not keep it up to date record by record.
    void OublieIndexIdentifiants();
    void LibereProfesseurs();
    // Sorts every level below the root in French order (stable, case-sensitive).
    void Trie();

    // A change of the tree in progress: views are told at the first start and the last end.
    class Modification {
    public:
        explicit Modification(ArbreUtilisateurs &arbre);
        ~Modification();
        Modification(const Modification &) = delete;
        Modification &operator=(const Modification &) = delete;

    private:
        ArbreUtilisateurs &m_arbre;
    };
    bool enModification() const { return m_profondeur > 0; }

signals:
    void modificationCommencee();
    void modificationTerminee();

private:
    Noeud *ajouteNoeud(Noeud *parent, const QString &texte, GenreNoeud genre, int image, bool enPremier);
    void indexe(Noeud *noeud);
    void reconstruitIndex();
    void libereBranche(GenreNoeud genre);

    std::unique_ptr<Noeud> m_racine;
    int m_profondeur = 0;
    // The people (each with a number, its place in m_personnes), by ID with a to z folded.
    QHash<QString, std::vector<std::uint32_t>> m_indexId;
    std::vector<Noeud *> m_personnes;
    // The persons who already have each class, class texts with a to z folded being numbered
    // in m_numerosClasses: a teacher given the same class by many services, or hundreds of
    // classes, costs a look among the few persons of that class. A class of many persons (a
    // file that gives one to thousands) keeps them in a set instead.
    class PersonnesDeLaClasse {
    public:
        bool ajoute(std::uint32_t personne); // false when the person already had the class
    private:
        std::vector<std::uint32_t> m_liste;
        std::unique_ptr<QSet<std::uint32_t>> m_ensemble;
    };
    std::vector<PersonnesDeLaClasse> m_personnesParClasse;
    QHash<QString, std::uint32_t> m_numerosClasses;
    std::optional<QString> m_derniereClasse; // the class last given, and its number
    std::uint32_t m_numeroDerniereClasse = 0;
    std::uint32_t numeroClasse(const QString &classe);
    void noteClasse(std::uint32_t personne, const QString &classe);
    // Built on its first use (a staff file's classes), then kept up to date.
    bool m_indexValide = false;
};

} // namespace tirolan
