/*
 * Implements the users tree and its bookkeeping. Each Noeud owns its children through
 * EnfantsNoeud, a block that keeps free room both before and after its children, and builds a hash
 * of its children by folded text only when asked to search among many of them. ArbreUtilisateurs
 * adds, removes, moves, renames and sorts nodes, and keeps an index of person nodes by ID and of
 * which persons already have each class. Any change that could make that index stale drops it, and
 * AjouteClasseProfesseur rebuilds it when it next needs it. The free functions walk fixed depths
 * below the root (branch, then discipline, class or group, then person) to collect and count
 * people and groups.
 */
#include "model/arbre.h"

#include "plateforme/simd.h"
#include "text/comparaison.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace tirolan {

GenreNoeud BrancheDe(GenrePersonne genre)
{
    // Inconnu, and any value without a case, falls through to the catch-all branch.
    switch (genre) {
    case GenrePersonne::Eleve: return GenreNoeud::BrancheEleves;
    case GenrePersonne::Professeur: return GenreNoeud::BrancheProfesseurs;
    case GenrePersonne::Administratif: return GenreNoeud::BrancheAdministratifs;
    case GenrePersonne::Inconnu: break;
    }
    return GenreNoeud::BrancheInconnus;
}

const QString &TexteBranche(GenreNoeud branche)
{
    switch (branche) {
    case GenreNoeud::BrancheEleves: return Branches::Eleves;
    case GenreNoeud::BrancheGroupes: return Branches::Groupes;
    case GenreNoeud::BrancheProfesseurs: return Branches::Professeurs;
    case GenreNoeud::BrancheAdministratifs: return Branches::Administratifs;
    default: return Branches::Inconnu;
    }
}

namespace {
int ImageBranche(GenreNoeud branche)
{
    // Kinds other than the four named branches, BrancheInconnus among them, get the generic branch
    // picture.
    switch (branche) {
    case GenreNoeud::BrancheEleves: return Images::Eleves;
    case GenreNoeud::BrancheGroupes: return Images::Groupes;
    case GenreNoeud::BrancheProfesseurs: return Images::Professeurs;
    case GenreNoeud::BrancheAdministratifs: return Images::Administratifs;
    default: return Images::Branche;
    }
}
} // namespace

int Noeud::niveau() const
{
    // Counts the ancestors, so the root is 0, a branch 1, and a person under a discipline 3.
    int n = 0;
    for (const Noeud *p = m_parent; p; p = p->m_parent)
        ++n;
    return n;
}

int Noeud::rang() const
{
    if (!m_parent)
        return 0;
    // The views ask for it at every step: the index kept from last time is right unless the
    // siblings changed since.
    const auto &freres = m_parent->m_enfants;
    // A node added in front is given rank 0 while its siblings keep their old cached ranks, so
    // each cache is checked against the list before it is trusted.
    if (size_t(m_rang) < freres.size() && freres[size_t(m_rang)].get() == this)
        return m_rang;
    for (size_t i = 0; i < freres.size(); ++i)
        if (freres[i].get() == this) {
            m_rang = int(i);
            return m_rang;
        }
    // Reached only when this node is not among its parent's children.
    return 0;
}

const TUtilisateur *Noeud::utilisateur() const
{
    if (auto p = std::get_if<PUtilisateur>(&m_donnees))
        return p->get();
    return nullptr;
}

TUtilisateur *Noeud::utilisateur() { return const_cast<TUtilisateur *>(std::as_const(*this).utilisateur()); }

const TGroupe *Noeud::groupe() const
{
    if (auto p = std::get_if<PGroupe>(&m_donnees))
        return p->get();
    return nullptr;
}

TGroupe *Noeud::groupe() { return const_cast<TGroupe *>(std::as_const(*this).groupe()); }

void EnfantsNoeud::realloue(std::uint32_t avant, std::uint32_t apres)
{
    // Keeps the n children in order and puts them at [avant, avant + n). Example: m_debut 0, m_fin
    // 4, m_capacite 4 with realloue(4, 0) gives capacity 8 and children at [4, 8), leaving room
    // for 4 more in front.
    const std::uint32_t n = m_fin - m_debut;
    const std::uint32_t capacite = avant + n + apres;
    auto tableau = std::make_unique<Pointeur[]>(capacite);
    for (std::uint32_t i = 0; i < n; ++i)
        tableau[avant + i] = std::move(m_tableau[m_debut + i]);
    m_tableau = std::move(tableau);
    m_debut = avant;
    m_fin = avant + n;
    m_capacite = capacite;
}

// As much room again as there are children, on the side that is full: adding N children in
// front or behind moves each child O(1) times.
void EnfantsNoeud::push_back(Pointeur p)
{
    if (m_fin == m_capacite)
        realloue(m_debut, std::max<std::uint32_t>(1, m_fin - m_debut));
    m_tableau[m_fin++] = std::move(p);
}

void EnfantsNoeud::push_front(Pointeur p)
{
    if (m_debut == 0)
        realloue(std::max<std::uint32_t>(1, m_fin - m_debut), m_capacite - m_fin);
    m_tableau[--m_debut] = std::move(p);
}

void EnfantsNoeud::insert(size_t rang, Pointeur p)
{
    // Appends, then swaps the new child down until it reaches rang, which costs size minus rang
    // swaps. When rang is at or past the end, the loop does not run and the child stays last.
    push_back(std::move(p));
    for (size_t i = size() - 1; i > rang && i > 0; --i)
        std::swap((*this)[i], (*this)[i - 1]);
}

EnfantsNoeud::iterator EnfantsNoeud::erase(iterator it)
{
    // Shifts the later children one place toward the front, leaving a moved-from pointer in the
    // last slot. That slot is then reset and dropped from the range, which destroys the erased
    // node.
    std::move(it + 1, end(), it);
    m_tableau[--m_fin].reset();
    return it;
}

namespace {
// Below this many children a plain scan is quick and costs no memory: a school's teachers have
// some tens of classes each, and an index for each of them would weigh on the staff load.
constexpr int SeuilIndexEnfants = 64;
} // namespace

const Noeud *Noeud::enfantNomme(const QString &nom) const
{
    // Once an index exists it is used even if the list has since shrunk below the threshold.
    if (nombreEnfants() < SeuilIndexEnfants && !m_indexEnfants) {
        for (const auto &e : m_enfants)
            if (EgalAZ(e->m_texte, nom))
                return e.get();
        return nullptr;
    }
    // The index is built here, inside a const method, which is why m_indexEnfants is mutable.
    if (!m_indexEnfants) {
        m_indexEnfants = std::make_unique<QHash<QString, Noeud *>>();
        m_indexEnfants->reserve(nombreEnfants());
        // QHash::insert replaces: walking from the last child, the first of each text wins.
        for (auto it = m_enfants.end(); it != m_enfants.begin();) {
            --it;
            m_indexEnfants->insert(MajusculesAZ((*it)->m_texte), it->get());
        }
    }
    // A name with no matching child gives nullptr.
    return m_indexEnfants->value(MajusculesAZ(nom), nullptr);
}

void Noeud::ajouteALIndex(Noeud *enfant, bool enPremier)
{
    // Without an index there is nothing to keep up to date, and a later search builds a fresh one
    // from the list.
    if (!m_indexEnfants)
        return;
    const QString cle = MajusculesAZ(enfant->m_texte);
    // A child added in front becomes the first with its text, so it replaces any entry. A child
    // added behind is recorded only if no earlier child already has that text.
    if (enPremier)
        m_indexEnfants->insert(cle, enfant);
    else if (!m_indexEnfants->contains(cle))
        m_indexEnfants->insert(cle, enfant);
}

// Called wherever texts or positions change so that the index's first-of-each-text rule would no
// longer hold. The next search rebuilds it.
void Noeud::oublieIndex() const { m_indexEnfants.reset(); }

const Noeud *ChercheNoeud(const Noeud *parent, const QString &nom)
{
    return parent ? parent->enfantNomme(nom) : nullptr;
}

Noeud *ChercheNoeud(Noeud *parent, const QString &nom)
{
    return const_cast<Noeud *>(ChercheNoeud(static_cast<const Noeud *>(parent), nom));
}

int NombreUtilisateurs(const Noeud *noeud)
{
    if (!noeud)
        return 0;
    int n = 0;
    // Sums each child's child count, which is the number of grandchildren, whatever their kind.
    for (int i = 0; i < noeud->nombreEnfants(); ++i)
        n += noeud->enfant(i)->nombreEnfants();
    return n;
}

int NombreUsers(const Noeud *noeud)
{
    if (!noeud)
        return 0;
    int n = 0;
    // Example: a root with 2 branches, each having 3 disciplines of 4 people, gives 2 × 3 × 4 =
    // 24.
    for (int i = 0; i < noeud->nombreEnfants(); ++i)
        n += NombreUtilisateurs(noeud->enfant(i));
    return n;
}

std::vector<const Noeud *> PersonnesDe(const Noeud *branche)
{
    std::vector<const Noeud *> r;
    if (!branche)
        return r;
    for (int i = 0; i < branche->nombreEnfants(); ++i) {
        const Noeud *s = branche->enfant(i);
        // Only grandchildren that carry a user record are kept; a group's node carries a TGroupe
        // instead and is skipped.
        for (int j = 0; j < s->nombreEnfants(); ++j)
            if (s->enfant(j)->utilisateur())
                r.push_back(s->enfant(j));
    }
    return r;
}

std::vector<const Noeud *> Personnes(const Noeud *racine, std::initializer_list<GenrePersonne> genres)
{
    std::vector<const Noeud *> r;
    if (!racine)
        return r;
    // The kinds are the outer loop, so the results come out grouped by kind in the order given.
    // Every branch of the matching kind is visited.
    for (const GenrePersonne genre : genres)
        for (int b = 0; b < racine->nombreEnfants(); ++b) {
            const Noeud *branche = racine->enfant(b);
            if (branche->genre() != BrancheDe(genre))
                continue;
            for (const Noeud *n : PersonnesDe(branche))
                if (n->utilisateur()->Genre == genre)
                    r.push_back(n);
        }
    return r;
}

std::vector<const Noeud *> Groupes(const Noeud *racine)
{
    std::vector<const Noeud *> r;
    for (int b = 0; racine && b < racine->nombreEnfants(); ++b) {
        const Noeud *branche = racine->enfant(b);
        // The kind test sits in the loop condition, so a branch of any other kind adds nothing.
        for (int i = 0; branche->genre() == GenreNoeud::BrancheGroupes && i < branche->nombreEnfants(); ++i)
            if (branche->enfant(i)->groupe())
                r.push_back(branche->enfant(i));
    }
    return r;
}

ArbreUtilisateurs::ArbreUtilisateurs()
    : m_racine(std::make_unique<Noeud>())
{
    m_racine->m_texte = Branches::Etablissement;
    m_racine->m_genre = GenreNoeud::Racine;
    m_racine->m_image = Images::Racine;
}

ArbreUtilisateurs::~ArbreUtilisateurs() = default;

ArbreUtilisateurs::Modification::Modification(ArbreUtilisateurs &arbre)
    : m_arbre(arbre)
{
    // Depth counter: only the outermost Modification signals. Example: outer opens (0 to 1,
    // signals), inner opens (1 to 2), inner closes (2 to 1), outer closes (1 to 0, signals).
    if (m_arbre.m_profondeur++ == 0)
        emit m_arbre.modificationCommencee();
}

ArbreUtilisateurs::Modification::~Modification()
{
    if (--m_arbre.m_profondeur == 0)
        emit m_arbre.modificationTerminee();
}

const Noeud *ArbreUtilisateurs::branche(GenreNoeud genre) const
{
    // The root's first branch of that kind wins.
    for (const auto &b : m_racine->m_enfants)
        if (b->m_genre == genre)
            return b.get();
    return nullptr;
}

Noeud *ArbreUtilisateurs::branche(GenreNoeud genre)
{
    return const_cast<Noeud *>(std::as_const(*this).branche(genre));
}

Noeud *ArbreUtilisateurs::brancheOuNouvelle(GenreNoeud genre)
{
    if (Noeud *b = branche(genre))
        return b;
    // The new branch goes in front of the existing branches.
    return ajouteNoeud(m_racine.get(), TexteBranche(genre), genre, ImageBranche(genre), true);
}

Noeud *ArbreUtilisateurs::ajouteNoeud(Noeud *parent, const QString &texte, GenreNoeud genre, int image,
                                      bool enPremier)
{
    auto n = std::make_unique<Noeud>();
    n->m_texte = texte;
    n->m_genre = genre;
    // Only the low 8 bits of the picture index are kept.
    n->m_image = std::uint8_t(image);
    n->m_parent = parent;
    Noeud *brut = n.get();
    if (enPremier)
        parent->m_enfants.push_front(std::move(n));
    else
        parent->m_enfants.push_back(std::move(n));
    // Exact for the new node; the ranks its siblings cache are corrected by rang() when they are
    // next read.
    brut->m_rang = enPremier ? 0 : int(parent->m_enfants.size() - 1);
    parent->ajouteALIndex(brut, enPremier);
    return brut;
}

Noeud *ArbreUtilisateurs::ajoute(Noeud *parent, const QString &texte, GenreNoeud genre, int image, bool enPremier)
{
    return ajouteNoeud(parent, texte, genre, image, enPremier);
}

Noeud *ArbreUtilisateurs::ajoute(Noeud *parent, const QString &texte, int image, bool enPremier, PUtilisateur u)
{
    Noeud *n = ajouteNoeud(parent, texte, GenreNoeud::Personne, image, enPremier);
    // The record is set before indexe, which reads the ID from it and skips nodes without a user
    // record.
    n->m_donnees = std::move(u);
    indexe(n);
    return n;
}

Noeud *ArbreUtilisateurs::ajoute(Noeud *parent, const QString &texte, int image, bool enPremier, PGroupe g)
{
    Noeud *n = ajouteNoeud(parent, texte, GenreNoeud::Groupe, image, enPremier);
    // Groups carry no ID and are not put in the persons index.
    n->m_donnees = std::move(g);
    return n;
}

void ArbreUtilisateurs::indexe(Noeud *noeud)
{
    // While the index is invalid, nothing is recorded: reconstruitIndex will find this node by
    // walking the tree.
    if (!m_indexValide || !noeud->utilisateur())
        return;
    // A person's number is its place in m_personnes. Persons sharing one folded ID are all listed
    // under that key.
    const auto numero = std::uint32_t(m_personnes.size());
    m_personnes.push_back(noeud);
    m_indexId[MajusculesAZ(noeud->utilisateur()->ID)].push_back(numero);
    // Classes already hung under the person are noted, so that AjouteClasseProfesseur will not add
    // them a second time.
    for (const auto &c : noeud->m_enfants)
        noteClasse(numero, c->m_texte);
}

void ArbreUtilisateurs::reconstruitIndex()
{
    OublieIndexIdentifiants();
    // Set before the walk, because indexe does nothing while the index is invalid.
    m_indexValide = true;
    for (const auto &b : m_racine->m_enfants)
        for (const auto &s : b->m_enfants)
            for (const auto &u : s->m_enfants)
                if (u->m_genre == GenreNoeud::Personne)
                    indexe(u.get());
}

std::uint32_t ArbreUtilisateurs::numeroClasse(const QString &classe)
{
    // Numbers are handed out densely in order of first sight, with texts that fold alike sharing
    // one. Example: "6A" gets 0, "6a" gets 0 as well, and "5B" gets 1.
    const QString cle = MajusculesAZ(classe);
    const auto it = m_numerosClasses.constFind(cle);
    if (it != m_numerosClasses.constEnd())
        return *it;
    const auto numero = std::uint32_t(m_numerosClasses.size());
    m_numerosClasses.insert(cle, numero);
    // Grows in step with the numbering, so every class number indexes m_personnesParClasse.
    m_personnesParClasse.emplace_back();
    return numero;
}

bool ArbreUtilisateurs::PersonnesDeLaClasse::ajoute(std::uint32_t personne)
{
    if (m_ensemble) {
        // A set reports a duplicate by keeping the same size.
        const qsizetype avant = m_ensemble->size();
        m_ensemble->insert(personne);
        return m_ensemble->size() != avant;
    }
    if (std::find(m_liste.begin(), m_liste.end(), personne) != m_liste.end())
        return false;
    m_liste.push_back(personne);
    constexpr size_t ListeJusqua = 32;
    // Up to 32 persons are checked by a linear scan. The 33rd moves them all into a set and
    // empties the list.
    if (m_liste.size() > ListeJusqua) {
        m_ensemble = std::make_unique<QSet<std::uint32_t>>(m_liste.begin(), m_liste.end());
        m_liste = {};
    }
    return true;
}

void ArbreUtilisateurs::noteClasse(std::uint32_t personne, const QString &classe)
{
    // A person who already has the class is ignored here.
    m_personnesParClasse[numeroClasse(classe)].ajoute(personne);
}

void ArbreUtilisateurs::OublieIndexIdentifiants()
{
    m_indexValide = false;
    m_indexId.clear();
    m_personnes.clear();
    m_personnesParClasse.clear();
    m_numerosClasses.clear();
    // The cached class number would point into the vectors just cleared, so it is dropped with
    // them.
    m_derniereClasse.reset();
}

void ArbreUtilisateurs::supprime(Noeud *noeud)
{
    // The root has no parent and is never removed.
    if (!noeud || !noeud->m_parent)
        return;
    // Removing a subtree can take indexed nodes with it: the index is rebuilt when next needed.
    OublieIndexIdentifiants();
    // The parent's child index holds a raw pointer to the node about to be destroyed.
    noeud->m_parent->oublieIndex();
    auto &freres = noeud->m_parent->m_enfants;
    auto it = std::find_if(freres.begin(), freres.end(), [noeud](const auto &p) { return p.get() == noeud; });
    if (it != freres.end())
        freres.erase(it);
}

ArbreUtilisateurs::BrancheDetachee ArbreUtilisateurs::detache(GenreNoeud genre)
{
    BrancheDetachee r;
    auto &branches = m_racine->m_enfants;
    // Only the first branch of that kind is taken out.
    for (size_t i = 0; i < branches.size(); ++i)
        if (branches[i]->m_genre == genre) {
            OublieIndexIdentifiants();
            m_racine->oublieIndex();
            r.rang = i;
            r.noeud = std::move(branches[i]);
            // The detached branch has no parent while it is held outside the tree.
            r.noeud->m_parent = nullptr;
            branches.erase(branches.begin() + i);
            break;
        }
    return r;
}

void ArbreUtilisateurs::rattache(BrancheDetachee branche)
{
    if (!branche.noeud)
        return;
    OublieIndexIdentifiants();
    m_racine->oublieIndex();
    branche.noeud->m_parent = m_racine.get();
    auto &branches = m_racine->m_enfants;
    // The rank is clamped to the current number of branches, so a branch list that shrank
    // meanwhile puts it last.
    branches.insert(std::min(branche.rang, branches.size()), std::move(branche.noeud));
}

void ArbreUtilisateurs::deplaceEnfants(Noeud *source, Noeud *cible)
{
    if (!source || !cible || source == cible)
        return;
    // The ID index and the source's child index may still point at the moved children, so both are
    // dropped.
    OublieIndexIdentifiants();
    source->oublieIndex();
    for (auto &e : source->m_enfants) {
        e->m_parent = cible;
        Noeud *brut = e.get();
        cible->m_enfants.push_back(std::move(e));
        brut->m_rang = int(cible->m_enfants.size() - 1);
        // Added behind, so a child of cible that already had a text keeps precedence over a moved
        // child with the same text.
        cible->ajouteALIndex(brut, false);
    }
    // The loop left moved-from null pointers in the source list; a fresh empty list replaces them.
    source->m_enfants = EnfantsNoeud();
}

void ArbreUtilisateurs::changeTexte(Noeud *noeud, const QString &texte)
{
    if (!noeud)
        return;
    noeud->m_texte = texte;
    // The parent's child index is keyed by text and would still hold the old one.
    if (noeud->m_parent)
        noeud->m_parent->oublieIndex();
    if (noeud->m_genre == GenreNoeud::Personne || noeud->m_genre == GenreNoeud::ClasseEnseignee)
        OublieIndexIdentifiants(); // a person's ID or a class it has may have changed
}

void ArbreUtilisateurs::AjouteClasseProfesseur(const QString &Identifiant, const QString &Classe)
{
    if (!m_indexValide)
        reconstruitIndex();
    const auto it = m_indexId.constFind(MajusculesAZ(Identifiant));
    if (it == m_indexId.constEnd())
        return;
    // A division gives its class to all its teachers one after another: its number is kept.
    if (!m_derniereClasse || *m_derniereClasse != Classe) {
        m_derniereClasse = Classe;
        m_numeroDerniereClasse = numeroClasse(Classe);
    }
    for (const std::uint32_t numero : it.value()) {
        Noeud *personne = m_personnes[numero];
        TUtilisateur *u = personne->utilisateur();
        if (!u)
            continue;
        // Per-person duplicate check through the class's person list, which indexe filled from
        // classes already hung under the person.
        if (!m_personnesParClasse[m_numeroDerniereClasse].ajoute(numero))
            continue; // the person already has that class (a to z folded)
        ajouteNoeud(personne, Classe, GenreNoeud::ClasseEnseignee, Images::ClasseProfesseur, true);
        // Put in front in place: the text keeps room before its start, so a teacher with many
        // classes does not copy the whole list at each one.
        u->Classes.prepend(QLatin1Char(',')).prepend(Classe);
        if (u->Classes.endsWith(QLatin1Char(',')))
            u->Classes.chop(1);
    }
}

void ArbreUtilisateurs::libereBranche(GenreNoeud genre)
{
    // A missing branch is skipped. supprime also drops the ID index.
    if (Noeud *b = branche(genre))
        supprime(b);
}

void ArbreUtilisateurs::LibereEleves()
{
    libereBranche(GenreNoeud::BrancheEleves);
    libereBranche(GenreNoeud::BrancheGroupes);
}

void ArbreUtilisateurs::LibereProfesseurs()
{
    libereBranche(GenreNoeud::BrancheProfesseurs);
    libereBranche(GenreNoeud::BrancheAdministratifs);
    libereBranche(GenreNoeud::BrancheInconnus);
}

namespace {
// Lists longer than this are sorted through a collation key per name instead of by comparing texts
// directly.
constexpr size_t TriDirectJusqua = 4096;
}

namespace {
// The classes hung under the people: a few thousand texts, each repeated under many teachers.
// Each distinct text is placed once in French order, and texts the collator finds equal share a
// place; sorting a person's classes by place then gives exactly the order of comparing texts.
QHash<QString, int> PlacesDesClasses(const Noeud *racine, const Collateur &collateur)
{
    // Only persons exactly three levels below the root with more than one class are collected,
    // since a single class needs no sorting.
    QHash<QString, int> places;
    for (int b = 0; b < racine->nombreEnfants(); ++b)
        for (int s = 0; s < racine->enfant(b)->nombreEnfants(); ++s) {
            const Noeud *secondaire = racine->enfant(b)->enfant(s);
            for (int u = 0; u < secondaire->nombreEnfants(); ++u) {
                const Noeud *personne = secondaire->enfant(u);
                if (personne->genre() == GenreNoeud::Personne && personne->nombreEnfants() > 1)
                    for (int c = 0; c < personne->nombreEnfants(); ++c)
                        places.insert(personne->enfant(c)->texte(), 0);
            }
        }
    QStringList textes = places.keys();
    std::sort(textes.begin(), textes.end(),
              [&](const QString &a, const QString &b) { return collateur.compare(a, b) < 0; });
    int place = 0;
    for (qsizetype i = 0; i < textes.size(); ++i) {
        // Places are dense and shared among texts the collator finds equal. Example: sorted "5A",
        // "6A", "6B" get places 0, 1 and 2.
        if (i > 0 && collateur.compare(textes[i - 1], textes[i]) != 0)
            ++place;
        places[textes[i]] = place;
    }
    return places;
}

bool EnOrdre(const EnfantsNoeud &liste, const Collateur &collateur)
{
    // True when no text sorts before the one preceding it, so equal neighbours are accepted.
    for (size_t i = 1; i < liste.size(); ++i)
        if (collateur.compare(liste[i]->texte(), liste[i - 1]->texte()) < 0)
            return false;
    return true;
}
} // namespace

void ArbreUtilisateurs::Trie()
{
    const Collateur collateur = CollateurFrancais(Qt::CaseSensitive);
    std::optional<QHash<QString, int>> placesDesClasses;
    // A stack rather than recursion: each node whose children need sorting is pushed and popped
    // once.
    std::vector<Noeud *> aTrier{m_racine.get()};
    while (!aTrier.empty()) {
        Noeud *n = aTrier.back();
        aTrier.pop_back();
        auto &enfants = n->m_enfants;
        if (enfants.size() > 1) {
            n->oublieIndex(); // the first of a text may change place
            // A person's classes sort by their places; a few dozen names (a class, a discipline)
            // sort faster by comparing them directly; a long list pays for a collation key per
            // name once. All give the same order.
            const bool classes = n->m_genre == GenreNoeud::Personne;
            if (classes && !placesDesClasses) // while every list is whole
                placesDesClasses = PlacesDesClasses(m_racine.get(), collateur);
            // A list already in order, as the classes of a school are filed, is left as it is: a
            // stable sort would move none of it. A list out of order mostly shows it within its
            // first names, so the look costs little beside the sort that follows.
            if (!classes && EnOrdre(enfants, collateur)) {
                // Even a list left in place gets its cached ranks refreshed.
                for (size_t i = 0; i < enfants.size(); ++i)
                    enfants[i]->m_rang = int(i);
                // This path skips the push at the bottom of the loop, so the children are pushed
                // here.
                for (auto &e : enfants)
                    if (!e->m_enfants.empty())
                        aTrier.push_back(e.get());
                continue;
            }
            std::vector<std::unique_ptr<Noeud>> tries;
            tries.reserve(enfants.size());
            for (auto &e : enfants)
                tries.push_back(std::move(e));
            if (classes) {
                std::vector<std::pair<int, std::unique_ptr<Noeud>>> places;
                places.reserve(tries.size());
                for (auto &e : tries) {
                    // The places are read before the sort, so the sort compares integers only.
                    const int place = placesDesClasses->value(e->m_texte);
                    places.emplace_back(place, std::move(e));
                }
                // Stable, so classes sharing a place keep the order they had.
                std::stable_sort(places.begin(), places.end(),
                                 [](const auto &a, const auto &b) { return a.first < b.first; });
                for (size_t i = 0; i < places.size(); ++i)
                    tries[i] = std::move(places[i].second);
            } else if (tries.size() <= TriDirectJusqua) {
                // The texts of a list are asked for all at once before the sort: the sort then
                // finds them in the cache instead of waiting for each in turn, a class's students
                // lying far apart in memory in a big school.
                for (const auto &e : tries)
                    Precharge(e.get());
                for (const auto &e : tries)
                    Precharge(e->m_texte.constData());
                std::stable_sort(tries.begin(), tries.end(), [&](const auto &a, const auto &b) {
                    return collateur.compare(a->m_texte, b->m_texte) < 0;
                });
            } else {
                std::vector<std::pair<CleCollation, std::unique_ptr<Noeud>>> cles;
                cles.reserve(tries.size());
                for (auto &e : tries) {
                    CleCollation cle = collateur.sortKey(e->m_texte);
                    cles.emplace_back(std::move(cle), std::move(e));
                }
                std::stable_sort(cles.begin(), cles.end(),
                                 [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
                for (size_t i = 0; i < cles.size(); ++i)
                    tries[i] = std::move(cles[i].second);
            }
            for (size_t i = 0; i < tries.size(); ++i) {
                enfants[i] = std::move(tries[i]);
                // The ranks are rewritten to the new order, so each rank() cache hits on its first
                // try.
                enfants[i]->m_rang = int(i);
            }
        }
        // Children are pushed after their own list is sorted. Leaves are not pushed.
        for (auto &e : enfants)
            if (!e->m_enfants.empty())
                aTrier.push_back(e.get());
    }
}

} // namespace tirolan
