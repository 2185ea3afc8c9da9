// The accounts of the people loaded: their logins against the registry, their states, their
// passwords, and the registry written once the user validates them.
#include "app/programme.h"

#include "comptes/fichiers_comptes.h"
#include "text/fichier.h"
#include "text/utilitaires.h"

#include <QDir>

#include <QFileInfo>

namespace tirolan {

namespace {
// Used for the files kept beside the configuration file. For example, configuration "/x/conf.xml"
// and nom "Comptes.csv" give "/x/Comptes.csv".
QString Voisin(const QString &configuration, const QString &nom)
{
    return QFileInfo(configuration).absoluteDir().filePath(nom);
}

// Any kind without its own profile, Inconnu included, is counted as generic staff.
Profil ProfilDe(GenrePersonne genre)
{
    switch (genre) {
    case GenrePersonne::Eleve: return Profil::Eleve;
    case GenrePersonne::Professeur: return Profil::Enseignant;
    case GenrePersonne::Administratif: return Profil::Administratif;
    case GenrePersonne::Inconnu: break;
    }
    return Profil::Personnel;
}
} // namespace

// A path set explicitly wins; otherwise the registry lies next to the configuration file.
QString Programme::FichierRegistre() const
{
    return m_fichierRegistre.isEmpty() ? Voisin(m_fichierConfiguration, QStringLiteral("Comptes.csv"))
                                       : m_fichierRegistre;
}

QString Programme::FichierReglesComptes() const
{
    return m_fichierReglesComptes.isEmpty() ? Voisin(m_fichierConfiguration, QStringLiteral("ReglesComptes.xml"))
                                            : m_fichierReglesComptes;
}

// The rules in memory change only once the file is written, so memory and file agree. On failure
// the old rules stay, and the reason is returned.
Resultat<> Programme::changeReglesComptes(const ReglesComptes &regles)
{
    const Resultat<> ecrit = EcritReglesComptes(FichierReglesComptes(), regles);
    if (ecrit)
        m_reglesComptes = regles;
    return ecrit;
}

// Lists students first, then staff, each population only if it is loaded. For students ID is the
// INE, for staff it is the STS identifier. GroupeSecondaire holds the class for a student and the
// discipline or function for staff. fiche points at the record inside m_arbre, so the list is only
// good until the tree is reloaded; the student import drops the accounts through oublieComptes.
std::vector<PersonneCompte> Programme::personnesComptes() const
{
    std::vector<PersonneCompte> r;
    const auto ajoute = [&](const std::vector<const Noeud *> &noeuds) {
        for (const Noeud *n : noeuds) {
            const TUtilisateur &u = *n->utilisateur();
            PersonneCompte p;
            p.profil = ProfilDe(u.Genre);
            if (u.Genre == GenrePersonne::Eleve) {
                p.eleveId = u.EleveId;
                p.ine = u.ID;
                p.elenoet = u.Elenoet;
            } else {
                p.stsId = u.ID;
            }
            p.nom = u.Nom;
            p.prenom = u.Prenom;
            p.dateNaissance = u.DateNaissance;
            p.classeOuDiscipline = u.GroupeSecondaire;
            p.fiche = &u;
            r.push_back(std::move(p));
        }
    };
    if (m_elevesCharges)
        ajoute(Personnes(m_arbre.racine(), {GenrePersonne::Eleve}));
    if (m_personnelsCharges)
        ajoute(Personnes(m_arbre.racine(),
                         {GenrePersonne::Professeur, GenrePersonne::Administratif, GenrePersonne::Inconnu}));
    return r;
}

// Computes every account against the registry as it is on disk now. A registry or
// imposed-identifiers file that cannot be read is reported and stops the calculation before
// anything changes. The previous accounts and registry copy then stay as they were. The registry
// copy kept here is what the exports later compare against.
bool Programme::CalculerComptes()
{
    if (m_chargement)
        return false;
    const QString registre = FichierRegistre();
    m_commentaires.debutChargement(QStringLiteral("Comptes : registre \"%1\"").arg(registre));
    const Resultat<Registre> lu = Registre::Lit(registre);
    if (!lu) {
        refuseFichier(lu.raison());
        return false;
    }
    std::vector<IdentifiantImpose> imposes;
    if (!m_identifiantsImposes.isEmpty()) {
        Resultat<std::vector<IdentifiantImpose>> l = LitIdentifiantsImposes(m_identifiantsImposes);
        if (!l) {
            refuseFichier(l.raison());
            return false;
        }
        imposes = std::move(l.valeur());
    }
    // Assigned only after every read has succeeded, so a failure above never leaves a half-updated
    // state.
    m_registreDesComptes = lu.valeur();
    m_comptes = CalculeComptes(personnesComptes(), lu.valeur(), m_reglesComptes,
                               LitIdentifiantsReserves(m_reglesComptes.fichierReserves), imposes, m_elevesCharges,
                               m_personnelsCharges);
    for (const QString &r : std::as_const(m_comptes->remarques))
        m_commentaires.remarque(r);
    if (m_comptesModifies)
        m_comptesModifies();
    return true;
}

// Indices out of range are skipped, and accounts about to be disabled keep their password. The
// views are told even when nothing changed.
void Programme::ReinitialiserMotsDePasse(const std::vector<size_t> &indices)
{
    if (!m_comptes)
        return;
    for (const size_t i : indices)
        if (i < m_comptes->comptes.size() && m_comptes->comptes[i].etat != EtatCompte::ADesactiver)
            m_comptes->comptes[i].motDePasse = NouveauMotDePasse(m_reglesComptes.longueurMotDePasse);
    if (m_comptesModifies)
        m_comptesModifies();
}

// Each comparison adds 1 or 0 to its counter. The plural is used only above one, as French does,
// so 3 new, 0 to disable and 1 returning give "3 nouveaux comptes, 0 à désactiver, 1 de retour —
// enregistrer ?".
QString Programme::QuestionValidation(const std::vector<Compte> &comptes)
{
    int nouveaux = 0, desactives = 0, retours = 0;
    for (const Compte &c : comptes) {
        nouveaux += c.etat == EtatCompte::Nouveau;
        desactives += c.etat == EtatCompte::ADesactiver;
        retours += c.etat == EtatCompte::DeRetour;
    }
    const auto n = [](int k, const char16_t *un, const char16_t *plusieurs) {
        return QStringLiteral("%1 %2").arg(k).arg(QString::fromUtf16(k > 1 ? plusieurs : un));
    };
    return QStringLiteral("%1, %2, %3 — enregistrer ?")
        .arg(n(nouveaux, u"nouveau compte", u"nouveaux comptes"), n(desactives, u"à désactiver", u"à désactiver"),
             n(retours, u"de retour", u"de retour"));
}

bool Programme::ValiderComptes(bool confirmer)
{
    if (m_chargement || !m_comptes)
        return false;
    if (confirmer && !m_interactions.question(QuestionValidation(m_comptes->comptes)))
        return false;
    // The registry is read again: what it holds now is what the accounts were made against, or
    // the validation would undo another one made meanwhile.
    const QString chemin = FichierRegistre();
    const Resultat<Registre> lu = Registre::Lit(chemin);
    if (!lu) {
        m_interactions.erreur(lu.raison());
        return false;
    }
    // The fresh registry is merged with the accounts shown, dated with the program's current day.
    const Registre valide = RegistreValide(lu.valeur(), m_comptes->comptes, m_dateDuJour);
    if (const Resultat<> ecrit = valide.Ecrit(chemin); !ecrit) {
        m_interactions.erreur(ecrit.raison());
        return false;
    }
    // Counts the lines of the registry as written, not just the accounts changed by this
    // validation.
    const qint64 lignes = qint64(valide.lignes.size());
    m_interactions.information(QStringLiteral("Registre des comptes enregistré : \"%1\"\n%2 %3.")
                                   .arg(chemin, QString::number(lignes), Accorde(lignes, u"compte", u"comptes")));
    return true;
}

// The day in the name means exports from different days sit side by side, while a second export on
// the same day replaces the first.
QString Programme::NomFichierCible(Cible cible) const
{
    return QStringLiteral("comptes-%1-%2.%3")
        .arg(NomCible(cible), m_dateDuJour.toString(QStringLiteral("yyyy-MM-dd")), ExtensionCible(cible));
}

bool Programme::ExporterComptesDansDossier(const QString &dossier, const std::vector<Cible> &cibles,
                                           bool changementsSeulement)
{
    std::vector<std::pair<Cible, QString>> fichiers;
    for (const Cible c : cibles)
        fichiers.emplace_back(c, QDir(dossier).filePath(NomFichierCible(c)));
    return ExporterComptes(fichiers, changementsSeulement);
}

// Calculates the accounts first if none exist yet. Writing stops at the first failure, and files
// written before it stay on disk. The final message counts the files and adds a warning when any
// of them holds passwords. It points at the first target's path.
bool Programme::ExporterComptes(const std::vector<std::pair<Cible, QString>> &fichiers, bool changementsSeulement)
{
    if (m_chargement || fichiers.empty())
        return false;
    if (!m_comptes && !CalculerComptes())
        return false;
    const SourceCibles source{m_comptes->comptes, m_registreDesComptes, m_reglesComptes, changementsSeulement,
                              m_elevesCharges, m_personnelsCharges};
    QStringList ecrits;
    bool motsDePasse = false;
    for (const auto &[cible, chemin] : fichiers) {
        const QFileInfo info(chemin);
        for (const FichierCible &f : FichiersCible(cible, source, m_aleaComptes)) {
            // The other files of a target beside its main one: "ad.csv", "ad-groupes.csv".
            const QString nom = f.suffixe.isEmpty()
                ? chemin
                : info.dir().filePath(info.completeBaseName() + f.suffixe
                                      + (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix()));
            // Every file of the accounts names people: none is left readable by others.
            if (const Resultat<> ecrit = EcritFichierEntier(nom, f.contenu, true); !ecrit) {
                m_interactions.erreur(ecrit.raison());
                return false;
            }
            ecrits << QDir::toNativeSeparators(nom);
            motsDePasse = motsDePasse || f.motsDePasse;
        }
    }
    QString texte = QStringLiteral("Exportation des comptes terminée !\n%1 (%2)\n%3")
                        .arg(changementsSeulement ? QStringLiteral("Changements depuis la dernière validation")
                                                  : QStringLiteral("Tous les comptes actifs"))
                        .arg(ecrits.size() > 1 ? QStringLiteral("%1 fichiers").arg(ecrits.size())
                                               : QStringLiteral("1 fichier"))
                        .arg(ecrits.join(QLatin1Char('\n')));
    if (motsDePasse)
        texte += QStringLiteral("\n\nCes fichiers contiennent des mots de passe : supprimez-les dès qu'ils sont "
                                "importés.");
    m_interactions.exportTermine(texte, fichiers.front().second);
    return true;
}

// The views are told only when there were accounts to drop.
void Programme::oublieComptes()
{
    if (!m_comptes)
        return;
    m_comptes.reset();
    if (m_comptesModifies)
        m_comptesModifies();
}

} // namespace tirolan
