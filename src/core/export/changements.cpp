/*
 * Compares two trees of people and lists what changed. Each current person is paired with at most
 * one earlier record: first by number, then, for students only, by names and birth date. Unpaired
 * current people become arrivals and unpaired earlier ones become departures. A paired person
 * yields up to three changes (class, identity, taught classes), and the whole list is then sorted
 * by kind and caption. CompteChangements and TextesComptesChangements summarise such a list per
 * kind, and LignesChangements turns it into CSV lines through the ColonnesChangements table.
 */
#include "export/changements.h"

#include "export/colonnes.h"

#include "text/comparaison.h"
#include "text/utilitaires.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <optional>

namespace tirolan {

namespace {

// Keeps the tree node beside its record because the node's caption becomes the change's legende.
struct Personne {
    const Noeud *noeud;
    const TUtilisateur *u;
};

// The people of the population, kind after kind.
std::vector<Personne> PersonnesComparees(const Noeud *racine, PopulationComparee population)
{
    // Staff are gathered from teachers, administrative staff and unknown together, so a person who
    // moves between these kinds can still be paired.
    const std::vector<const Noeud *> noeuds = population == PopulationComparee::Eleves
        ? Personnes(racine, {GenrePersonne::Eleve})
        : Personnes(racine, {GenrePersonne::Professeur, GenrePersonne::Administratif, GenrePersonne::Inconnu});
    std::vector<Personne> r;
    r.reserve(noeuds.size());
    for (const Noeud *n : noeuds)
        r.push_back({n, n->utilisateur()});
    return r;
}

// A student without a national number on one side is recognised by names and birth date.
QString CleIdentite(const TUtilisateur &u)
{
    // Joined with the 0x1F separator, so two different splits of the same letters, such as
    // "Ab"+"c" and "A"+"bc", give different keys.
    return QStringList{u.Nom, u.Prenom, u.Prenom2, u.Prenom3, u.DateNaissance}.join(QChar(0x1F));
}

// Appends one "Field : value" text for each of the six fields that differ: the earlier value goes
// to avant and the current one to apres, so the two lists keep the same length and line up.
void Identite(const TUtilisateur &a, const TUtilisateur &b, QStringList &avant, QStringList &apres)
{
    const struct {
        const char16_t *nom;
        QString TUtilisateur::*champ;
    } champs[] = {{u"Titre", &TUtilisateur::Titre},      {u"Nom", &TUtilisateur::Nom},
                  {u"Prénom", &TUtilisateur::Prenom},    {u"Prénom 2", &TUtilisateur::Prenom2},
                  {u"Prénom 3", &TUtilisateur::Prenom3}, {u"Date de naissance", &TUtilisateur::DateNaissance}};
    for (const auto &c : champs)
        if (a.*c.champ != b.*c.champ) {
            avant.append(QString::fromUtf16(c.nom) + QStringLiteral(" : ") + a.*c.champ);
            apres.append(QString::fromUtf16(c.nom) + QStringLiteral(" : ") + b.*c.champ);
        }
}

} // namespace

// A value outside the enumeration gives an empty caption.
QString Changement::Libelle(Genre genre)
{
    switch (genre) {
    case Arrivee: return QStringLiteral("Arrivée");
    case Depart: return QStringLiteral("Départ");
    case ChangementDeClasse: return QStringLiteral("Changement de classe");
    case ChangementDIdentite: return QStringLiteral("Changement d'identité");
    case ChangementDeClassesEnseignees: return QStringLiteral("Changement de classes enseignées");
    }
    return {};
}

std::vector<Changement> CompareArbres(const Noeud *avant, const Noeud *apres, PopulationComparee population)
{
    const std::vector<Personne> anciens = PersonnesComparees(avant, population);
    const std::vector<Personne> actuels = PersonnesComparees(apres, population);
    const bool eleves = population == PopulationComparee::Eleves;
    // Who each current person was: found in two passes, so that a student matched by names alone
    // never takes the record of one who has a national number in both files.
    std::vector<std::optional<size_t>> ancienDe(actuels.size());
    // Marks which earlier records have been claimed; those still false at the end become
    // departures.
    std::vector<bool> retrouve(anciens.size(), false);

    // Records sharing a key are paired in the order of their files, the first with the first: a
    // file compared with itself gives no change even when it holds a number twice.
    struct File {
        // Indices into anciens that share one key, in file order. tete is the next unclaimed one,
        // so claiming a record just advances it.
        std::vector<size_t> indices;
        size_t tete = 0;
        std::optional<size_t> premier() const
        {
            return tete < indices.size() ? std::optional<size_t>(indices[tete]) : std::nullopt;
        }
    };

    // First, every pair whose two records have the key: the national number of a student, the
    // STS identifier of a member of staff (an empty one too, as the file gives it).
    const auto aUnNumero = [eleves](const TUtilisateur &u) { return !eleves || !u.ID.isEmpty(); };
    // Example: earlier IDs [A, A] and current [A] give the first earlier A to the current person;
    // the second stays unclaimed and becomes a departure.
    QHash<QString, File> parNumero;
    parNumero.reserve(qsizetype(anciens.size()));
    for (size_t i = 0; i < anciens.size(); ++i)
        if (aUnNumero(*anciens[i].u))
            parNumero[anciens[i].u->ID].indices.push_back(i);
    for (size_t j = 0; j < actuels.size(); ++j) {
        if (!aUnNumero(*actuels[j].u))
            continue;
        const auto it = parNumero.find(actuels[j].u->ID);
        // Either the key has no entry, or all its earlier records are already claimed.
        if (it == parNumero.end() || !it->premier())
            continue;
        ancienDe[j] = it->premier();
        retrouve[*ancienDe[j]] = true;
        ++it->tete;
    }

    // Then, among the students left, by surname, first names and birth date, where at least
    // one of the two has no national number.
    if (eleves) {
        struct Identites {
            File sansNumero, avecNumero;
        };
        // Only unclaimed earlier records are filed here, split by whether they carry a national
        // number.
        QHash<QString, Identites> parIdentite;
        for (size_t i = 0; i < anciens.size(); ++i)
            if (!retrouve[i]) {
                Identites &e = parIdentite[CleIdentite(*anciens[i].u)];
                (anciens[i].u->ID.isEmpty() ? e.sansNumero : e.avecNumero).indices.push_back(i);
            }
        for (size_t j = 0; j < actuels.size(); ++j) {
            if (ancienDe[j])
                continue;
            const auto it = parIdentite.find(CleIdentite(*actuels[j].u));
            if (it == parIdentite.end())
                continue;
            // A current student who has a number may only take an earlier record without one, so
            // two different numbers are never paired by identity.
            File *file = &it->sansNumero;
            if (actuels[j].u->ID.isEmpty()) {
                // Either kind may be theirs: the earlier in the file.
                const auto a = it->sansNumero.premier(), b = it->avecNumero.premier();
                // Example: a head at index 5 among those without a number and one at index 2 among
                // those with a number choose index 2.
                if (!a || (b && *b < *a))
                    file = &it->avecNumero;
            }
            // The chosen queue may be empty; the person then stays unpaired and becomes an
            // arrival.
            if (!file->premier())
                continue;
            ancienDe[j] = file->premier();
            retrouve[*ancienDe[j]] = true;
            ++file->tete;
        }
    }

    std::vector<Changement> r;
    for (size_t j = 0; j < actuels.size(); ++j) {
        const Personne &p = actuels[j];
        const Personne *ancien = ancienDe[j] ? &anciens[*ancienDe[j]] : nullptr;
        if (!ancien) {
            r.push_back({Changement::Arrivee, *p.u, p.noeud->texte(), {}, {}});
            continue;
        }
        const TUtilisateur &a = *ancien->u;
        const TUtilisateur &b = *p.u;
        // Students are placed by their secondary group alone. Staff are placed by both groups
        // joined with " / ", and a change of Fonction alone also counts as a class change.
        const QString placeAvant =
            eleves ? a.GroupeSecondaire : a.GroupePrimaire + QStringLiteral(" / ") + a.GroupeSecondaire;
        const QString placeApres =
            eleves ? b.GroupeSecondaire : b.GroupePrimaire + QStringLiteral(" / ") + b.GroupeSecondaire;
        if (placeAvant != placeApres || (!eleves && a.Fonction != b.Fonction))
            r.push_back({Changement::ChangementDeClasse, *p.u, p.noeud->texte(), placeAvant, placeApres});
        QStringList idAvant, idApres;
        // The six identity fields are compared separately from the place, so one person can yield
        // both a class change and an identity change.
        Identite(a, b, idAvant, idApres);
        if (!idAvant.isEmpty())
            r.push_back({Changement::ChangementDIdentite, *p.u, p.noeud->texte(), idAvant.join(QStringLiteral(", ")),
                         idApres.join(QStringLiteral(", "))});
        // Classes is compared as a single text, so any difference in it counts as a change.
        if (!eleves && a.Classes != b.Classes)
            r.push_back({Changement::ChangementDeClassesEnseignees, *p.u, p.noeud->texte(), a.Classes, b.Classes});
    }
    // Departures carry the earlier record and caption, the only ones such a person has.
    for (size_t i = 0; i < anciens.size(); ++i)
        if (!retrouve[i])
            r.push_back({Changement::Depart, *anciens[i].u, anciens[i].noeud->texte(), {}, {}});

    // Kinds first, then the captions in French order (keys once per change, not per comparison).
    const Collateur collateur = CollateurFrancais(Qt::CaseSensitive);
    // Each change's sort key is computed once, so the comparator only compares stored keys.
    std::vector<CleCollation> cles;
    cles.reserve(r.size());
    for (const Changement &c : r)
        cles.push_back(collateur.sortKey(c.legende));
    std::vector<size_t> ordre(r.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = i;
    // Indices are sorted and each change is moved once afterwards. Kinds follow the enum order,
    // and stable_sort keeps the generation order between equal captions.
    std::stable_sort(ordre.begin(), ordre.end(), [&](size_t x, size_t y) {
        if (r[x].genre != r[y].genre)
            return r[x].genre < r[y].genre;
        return cles[x].compare(cles[y]) < 0;
    });
    std::vector<Changement> tries;
    tries.reserve(r.size());
    for (size_t i : ordre)
        tries.push_back(std::move(r[i]));
    return tries;
}

std::vector<int> CompteChangements(const std::vector<Changement> &changements)
{
    // One counter per Genre, indexed by its enum value, so the five slots run from Arrivee to
    // ChangementDeClassesEnseignees.
    std::vector<int> n(5, 0);
    for (const Changement &c : changements)
        ++n[size_t(c.genre)];
    return n;
}

QStringList TextesComptesChangements(const std::vector<int> &n)
{
    static const std::pair<const char16_t *, const char16_t *> mots[] = {
        {u"arrivée", u"arrivées"},
        {u"départ", u"départs"},
        {u"changement de classe", u"changements de classe"},
        {u"changement d'identité", u"changements d'identité"},
        {u"changement de classes enseignées", u"changements de classes enseignées"},
    };
    QStringList r;
    for (size_t i = 0; i < std::size(mots); ++i) {
        // If the vector is shorter than the list of kinds, the missing kinds count as zero.
        const int k = i < n.size() ? n[i] : 0;
        // Accorde is given k with both the singular and plural words, and the number is written in
        // front of the result.
        r.append(QString::number(k) + QLatin1Char(' ') + Accorde(k, mots[i].first, mots[i].second));
    }
    return r;
}

namespace {
// One instantiation per field pointer, so each getter is a plain function that fits Colonne's
// function pointer without a capture.
template <QString TUtilisateur::*champ>
QString ChampPersonne(const Changement &c)
{
    return c.personne.*champ;
}

// Person columns read the change's record, which for a departure is the earlier one.
const Colonne<Changement> ColonnesChangements[] = {
    {u"Changement", [](const Changement &c) { return Changement::Libelle(c.genre); }},
    {u"Groupe primaire", ChampPersonne<&TUtilisateur::GroupePrimaire>},
    {u"Groupe secondaire", ChampPersonne<&TUtilisateur::GroupeSecondaire>},
    {u"Titre", ChampPersonne<&TUtilisateur::Titre>},
    {u"Prénom", ChampPersonne<&TUtilisateur::Prenom>},
    {u"Nom", ChampPersonne<&TUtilisateur::Nom>},
    {u"Date de naissance", ChampPersonne<&TUtilisateur::DateNaissance>},
    {u"Numéro", ChampPersonne<&TUtilisateur::ID>},
    {u"Avant", [](const Changement &c) { return c.avant; }},
    {u"Après", [](const Changement &c) { return c.apres; }},
};
} // namespace

QStringList LignesChangements(const std::vector<Changement> &changements)
{
    const EcrivainCsv csv;
    const std::span<const Colonne<Changement>> colonnes(ColonnesChangements);
    // Header line first, then one line per change, in the order given.
    QStringList lignes{LigneEntete(csv, colonnes)};
    lignes.reserve(qsizetype(changements.size()) + 1);
    for (const Changement &c : changements)
        lignes.append(LigneValeurs(csv, colonnes, c));
    return lignes;
}

} // namespace tirolan
