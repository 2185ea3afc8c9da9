#include "export/changements.h"

#include "export/colonnes.h"

#include "text/comparaison.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace tirolan {

namespace {

struct Personne {
    const Noeud *noeud;
    const TUtilisateur *u;
};

// The people of the population, kind after kind.
std::vector<Personne> PersonnesComparees(const Noeud *racine, PopulationComparee population)
{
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
    return QStringList{u.Nom, u.Prenom, u.Prenom2, u.Prenom3, u.DateNaissance}.join(QChar(0x1F));
}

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
    // The first person read under a key stands for it; a person is matched once at most.
    QHash<QString, size_t> parNumero, parIdentite;
    parNumero.reserve(qsizetype(anciens.size()));
    for (size_t i = 0; i < anciens.size(); ++i) {
        if ((!anciens[i].u->ID.isEmpty() || !eleves) && !parNumero.contains(anciens[i].u->ID))
            parNumero.insert(anciens[i].u->ID, i);
        const QString identite = CleIdentite(*anciens[i].u);
        if (eleves && !parIdentite.contains(identite))
            parIdentite.insert(identite, i);
    }
    std::vector<bool> retrouve(anciens.size(), false);
    auto cherche = [&](const TUtilisateur &u) -> const Personne * {
        if (!u.ID.isEmpty() || !eleves) {
            const auto it = parNumero.constFind(u.ID);
            if (it != parNumero.constEnd() && !retrouve[*it]) {
                retrouve[*it] = true;
                return &anciens[*it];
            }
        }
        if (eleves) {
            // By names and birth date only when one of the two has no national number.
            const auto it = parIdentite.constFind(CleIdentite(u));
            if (it != parIdentite.constEnd() && !retrouve[*it] && (u.ID.isEmpty() || anciens[*it].u->ID.isEmpty())) {
                retrouve[*it] = true;
                return &anciens[*it];
            }
        }
        return nullptr;
    };

    std::vector<Changement> r;
    for (const Personne &p : actuels) {
        const Personne *ancien = cherche(*p.u);
        if (!ancien) {
            r.push_back({Changement::Arrivee, *p.u, p.noeud->texte(), {}, {}});
            continue;
        }
        const TUtilisateur &a = *ancien->u;
        const TUtilisateur &b = *p.u;
        const QString placeAvant =
            eleves ? a.GroupeSecondaire : a.GroupePrimaire + QStringLiteral(" / ") + a.GroupeSecondaire;
        const QString placeApres =
            eleves ? b.GroupeSecondaire : b.GroupePrimaire + QStringLiteral(" / ") + b.GroupeSecondaire;
        if (placeAvant != placeApres || (!eleves && a.Fonction != b.Fonction))
            r.push_back({Changement::ChangementDeClasse, *p.u, p.noeud->texte(), placeAvant, placeApres});
        QStringList idAvant, idApres;
        Identite(a, b, idAvant, idApres);
        if (!idAvant.isEmpty())
            r.push_back({Changement::ChangementDIdentite, *p.u, p.noeud->texte(), idAvant.join(QStringLiteral(", ")),
                         idApres.join(QStringLiteral(", "))});
        if (!eleves && a.Classes != b.Classes)
            r.push_back({Changement::ChangementDeClassesEnseignees, *p.u, p.noeud->texte(), a.Classes, b.Classes});
    }
    for (size_t i = 0; i < anciens.size(); ++i)
        if (!retrouve[i])
            r.push_back({Changement::Depart, *anciens[i].u, anciens[i].noeud->texte(), {}, {}});

    // Kinds first, then the captions in French order (keys once per change, not per comparison).
    const QCollator collateur = CollateurFrancais(Qt::CaseSensitive);
    std::vector<QCollatorSortKey> cles;
    cles.reserve(r.size());
    for (const Changement &c : r)
        cles.push_back(collateur.sortKey(c.legende));
    std::vector<size_t> ordre(r.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = i;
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
    std::vector<int> n(5, 0);
    for (const Changement &c : changements)
        ++n[size_t(c.genre)];
    return n;
}

namespace {
template <QString TUtilisateur::*champ>
QString ChampPersonne(const Changement &c)
{
    return c.personne.*champ;
}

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
    QStringList lignes{LigneEntete(csv, colonnes)};
    lignes.reserve(qsizetype(changements.size()) + 1);
    for (const Changement &c : changements)
        lignes.append(LigneValeurs(csv, colonnes, c));
    return lignes;
}

} // namespace tirolan
