/*
 * Gathers what the printed sheets show from the user tree and the accounts, as plain records that
 * are drawn later. PourChaqueSecteur walks each sector of a branch and hands it the people hung
 * below it. The three builders turn those people into credential sections, class lists or anomaly
 * groups, each put in name order by TrieParNom. CsvAnomalies flattens the anomaly groups into CSV
 * lines. Nothing here draws or reads a file.
 */
#include "impression/feuilles.h"

#include "text/comparaison.h"
#include "text/csv.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tirolan {

namespace {

// Name order: surname, then first name, in French order; one collation key per person, not one
// comparison of texts at each step of the sort.
template <typename T, typename Nom, typename Prenom>
void TrieParNom(std::vector<T> &v, Nom nom, Prenom prenom)
{
    // Case is ignored, so a surname in capitals and the same surname in lower case compare alike.
    const Collateur collateur = CollateurFrancais(Qt::CaseInsensitive);
    // Each pair holds one element's key and that element's index, so the sort moves only these
    // small pairs and not the records.
    std::vector<std::pair<CleCollation, size_t>> cles;
    cles.reserve(v.size());
    // One key per element, made from the surname and the first name with a \x01 separator between
    // them. The sort then compares keys only.
    for (size_t i = 0; i < v.size(); ++i)
        cles.emplace_back(collateur.sortKey(nom(v[i]) + QChar(u'\x01') + prenom(v[i])), i);
    // The sort is stable: two people whose keys compare equal keep the order they had in v, which
    // is the tree's order.
    std::stable_sort(cles.begin(), cles.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    // The elements are moved out of v in key order into a new vector, and that vector then
    // replaces v.
    std::vector<T> r;
    r.reserve(v.size());
    for (const auto &c : cles)
        r.push_back(std::move(v[c.second]));
    v = std::move(r);
}

// The people hung two levels below a branch, by the node they hang from (class, discipline…).
template <typename F>
void PourChaqueSecteur(const Noeud *branche, F f)
{
    // A missing branch, meaning nothing of that kind is loaded, gives no call to f at all.
    if (!branche)
        return;
    // f is called for every sector, even an empty one, so each caller decides what an empty sector
    // means: the class lists keep it, and the other two builders drop it.
    for (int i = 0; i < branche->nombreEnfants(); ++i) {
        const Noeud *secteur = branche->enfant(i);
        std::vector<const TUtilisateur *> personnes;
        // Only children that carry a user are taken; any other node under a sector is skipped.
        for (int j = 0; j < secteur->nombreEnfants(); ++j)
            if (const TUtilisateur *u = secteur->enfant(j)->utilisateur())
                personnes.push_back(u);
        f(*secteur, personnes);
    }
}

} // namespace

std::vector<SectionFeuilles> SectionsIdentifiants(const ArbreUtilisateurs &arbre, const std::vector<Compte> &comptes,
                                                  bool tous)
{
    // Maps each person to an account that can be printed: one tied to a person, not to be
    // deactivated, and holding a password in memory unless tous is set. When two accounts point to
    // the same person, insert keeps the later one.
    QHash<const TUtilisateur *, const Compte *> parFiche;
    parFiche.reserve(qsizetype(comptes.size()));
    for (const Compte &c : comptes)
        if (c.fiche && c.etat != EtatCompte::ADesactiver && (tous || !c.motDePasse.isEmpty()))
            parFiche.insert(c.fiche, &c);

    std::vector<SectionFeuilles> r;
    // A person filed under two sectors is printed once, under the first.
    QSet<const TUtilisateur *> imprimes;
    // Builds one section from a sector's people. It appends the section to r unless nothing was
    // kept, and it marks each person as printed so that a later sector skips them.
    const auto section = [&](const QString &titre, const std::vector<const TUtilisateur *> &personnes) {
        SectionFeuilles s;
        s.titre = titre;
        for (const TUtilisateur *u : personnes) {
            const Compte *c = parFiche.value(u, nullptr);
            // A person with no printable account is skipped here, which is how the password filter
            // above reaches the sections.
            if (!c || imprimes.contains(u))
                continue;
            imprimes.insert(u);
            // The slip's fields come from the account and not from the tree's record, so the class
            // or discipline printed is the account's own.
            s.fiches.push_back({c->nom, c->prenom, c->classeOuDiscipline, c->identifiant, c->motDePasse});
        }
        // Empty sections are dropped, so a class where no account has a password in memory adds no
        // header.
        if (s.fiches.empty())
            return;
        TrieParNom(
            s.fiches, [](const FicheIdentifiants &f) { return f.nom; },
            [](const FicheIdentifiants &f) { return f.prenom; });
        r.push_back(std::move(s));
    };
    // The order of the branches fixes the order of the sections: the students' classes first, then
    // disciplines, administrative functions and the remaining staff codes. Within each branch,
    // sectors keep the tree's order.
    PourChaqueSecteur(arbre.branche(GenreNoeud::BrancheEleves), [&](const Noeud &classe, const auto &personnes) {
        section(QStringLiteral("Classe %1").arg(classe.texte()), personnes);
    });
    PourChaqueSecteur(arbre.branche(GenreNoeud::BrancheProfesseurs), [&](const Noeud &discipline, const auto &p) {
        section(QStringLiteral("Discipline : %1").arg(discipline.texte()), p);
    });
    PourChaqueSecteur(arbre.branche(GenreNoeud::BrancheAdministratifs), [&](const Noeud &fonction, const auto &p) {
        section(QStringLiteral("Fonction : %1").arg(fonction.texte()), p);
    });
    PourChaqueSecteur(arbre.branche(GenreNoeud::BrancheInconnus), [&](const Noeud &code, const auto &p) {
        section(QStringLiteral("Personnels : %1").arg(code.texte()), p);
    });
    return r;
}

std::vector<ListeClasse> ListesDesClasses(const ArbreUtilisateurs &arbre, const std::vector<Compte> *comptes)
{
    // Maps each person to a login. It stays empty when comptes is null, and value then returns an
    // empty string, so every row has an empty login.
    QHash<const TUtilisateur *, QString> identifiants;
    if (comptes) {
        identifiants.reserve(qsizetype(comptes->size()));
        for (const Compte &c : *comptes)
            if (c.fiche)
                identifiants.insert(c.fiche, c.identifiant);
    }
    std::vector<ListeClasse> r;
    // Every class gives a list, even a class with no student in it.
    PourChaqueSecteur(arbre.branche(GenreNoeud::BrancheEleves), [&](const Noeud &classe, const auto &personnes) {
        ListeClasse l;
        l.classe = classe.texte();
        for (const TUtilisateur *u : personnes)
            l.eleves.push_back({u->Nom, u->Prenom, u->DateNaissance, identifiants.value(u)});
        TrieParNom(
            l.eleves, [](const LigneListe &e) { return e.nom; }, [](const LigneListe &e) { return e.prenom; });
        r.push_back(std::move(l));
    });
    return r;
}

std::vector<GroupeAnomalies> AnomaliesParClasse(const ArbreUtilisateurs &arbre, const std::vector<Anomalie> &anomalies)
{
    // Classes in the tree's order; a class the tree no longer has (a later load) after them, in
    // the order met; then the students without a class; then the files.
    std::vector<GroupeAnomalies> classes;
    // Maps a class name to its index in classes. The tree's classes are entered first, so their
    // groups keep the tree's order.
    QHash<QString, size_t> rang;
    PourChaqueSecteur(arbre.branche(GenreNoeud::BrancheEleves), [&](const Noeud &classe, const auto &) {
        rang.insert(classe.texte(), classes.size());
        // Each class in the tree gets a group even if no anomaly names it; the empty groups are
        // dropped at the end.
        classes.push_back({QStringLiteral("Classe %1").arg(classe.texte()), {}});
    });
    GroupeAnomalies sansClasse{QStringLiteral("Élèves sans classe"), {}};
    GroupeAnomalies fichiers{QStringLiteral("Fichiers"), {}};
    for (const Anomalie &a : anomalies) {
        // File anomalies (encoding corrected) go to the last group, whatever their class field
        // holds.
        if (a.genre == GenreAnomalie::EncodageCorrige) {
            fichiers.anomalies.push_back(a);
        } else if (a.classe.isEmpty()) {
            sansClasse.anomalies.push_back(a);
        } else {
            auto it = rang.constFind(a.classe);
            if (it == rang.constEnd()) {
                // A class the tree lacks gets a new group after the tree's classes, placed where
                // its first anomaly is met. Example: with tree classes 3A and 3B, and anomalies
                // for 4C then 3A, the groups are 3A, 3B, 4C.
                it = rang.insert(a.classe, classes.size());
                classes.push_back({QStringLiteral("Classe %1").arg(a.classe), {}});
            }
            classes[*it].anomalies.push_back(a);
        }
    }
    // The two fixed groups are added last, students without a class before files, and only then
    // are empty groups filtered out.
    classes.push_back(std::move(sansClasse));
    classes.push_back(std::move(fichiers));
    std::vector<GroupeAnomalies> r;
    // Each non-empty group is sorted by name and moved into r; the vector classes is then
    // discarded.
    for (GroupeAnomalies &g : classes) {
        if (g.anomalies.empty())
            continue;
        TrieParNom(
            g.anomalies, [](const Anomalie &a) { return a.nom; }, [](const Anomalie &a) { return a.prenom; });
        r.push_back(std::move(g));
    }
    return r;
}

QByteArray CsvAnomalies(const std::vector<GroupeAnomalies> &groupes)
{
    const EcrivainCsv csv;
    QStringList lignes{
        csv.ligne({QStringLiteral("Classe"), QStringLiteral("Titre"), QStringLiteral("Nom"), QStringLiteral("Prénom"),
                   QStringLiteral("Numéro national"), QStringLiteral("Anomalie"), QStringLiteral("Détail"),
                   QStringLiteral("À corriger dans SIECLE")})};
    // Writes one line per anomaly in the groups' order. The Classe column is the anomaly's own
    // class, which is empty for students without a class.
    for (const GroupeAnomalies &g : groupes)
        for (const Anomalie &a : g.anomalies)
            lignes.append(csv.ligne({a.classe, a.titre, a.nom, a.prenom, a.numero, LibelleAnomalie(a.genre), a.detail,
                                     CorrectionAnomalie(a.genre)}));
    return EcrivainCsv::contenu(lignes);
}

} // namespace tirolan
