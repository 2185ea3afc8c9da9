#pragma once

#include "comptes/identifiants.h"
#include "comptes/registre.h"
#include "model/utilisateur.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tirolan {

// What an account is, from the registry and the current load.
enum class EtatCompte { Nouveau, Inchange, IdentiteModifiee, ClasseModifiee, ADesactiver, DeRetour };
QString TexteEtat(EtatCompte etat); // "Nouveau", "Inchangé", "Identité modifiée"…
constexpr int NombreEtats = 6;

// What the accounts know of a person of the load.
struct PersonneCompte {
    Profil profil = Profil::Eleve;
    QString eleveId, ine, elenoet, stsId;
    QString nom, prenom, dateNaissance, classeOuDiscipline;
    const TUtilisateur *fiche = nullptr; // the record in the tree
};

// How logins and passwords are made; kept in their own file (ReglesComptes.xml).
struct ReglesComptes {
    QString masqueEleves = QStringLiteral("prenom.nom");
    QString masquePersonnels = QStringLiteral("prenom.nom");
    int longueurMax = 20; // the limit of Windows logins; 8, 19 and 64 offered
    QString fichierReserves; // the user's own reserved logins, one a line
    int longueurMotDePasse = 8; // 6 to 32
    bool motDePasseDateNaissance = false; // JJMMAAAA: weak, off unless chosen

    // How the accounts are written for the school's other systems.
    QString domaine; // e-mail and user-principal-name domain ("college.fr"); none: no address
    QString baseDn = QStringLiteral("dc=etablissement,dc=local"); // the directory's base
    QString racineGoogle = QStringLiteral("/"); // the organisation units' root in Google Workspace
    QStringList cibles{QStringLiteral("ldif"), QStringLiteral("ad"), QStringLiteral("google"),
                       QStringLiteral("entra"), QStringLiteral("moodle"), QStringLiteral("liste")};
    bool listeWindows1252 = false; // the own list for programs that read no UTF-8
    QString dossierExport; // the folder the desktop program writes them in

    static constexpr int LongueurMotDePasseMin = 6;
    static constexpr int LongueurMotDePasseMax = 32;
};

// A login imposed from an existing list, by a key or by names.
struct IdentifiantImpose {
    int ligne = 0; // in the file, for the remarks
    QString identifiant;
    enum class Cle { EleveId, Ine, Elenoet, Numero, Noms } cle = Cle::Noms;
    QString valeur; // the key's value
    QString nom, prenom, classe; // by names
};

// One account of the preview.
struct Compte {
    EtatCompte etat = EtatCompte::Nouveau;
    Profil profil = Profil::Eleve;
    QString cle; // the key shown: ELEVE_ID (else INE, else ELENOET) for students, STS identifier
    QString eleveId, ine, elenoet, stsId;
    QString identifiant;
    QString nom, prenom, dateNaissance, classeOuDiscipline;
    QString avant; // what a modified account was ("Nom : …, Prénom : …" or the class before)
    QString motDePasse; // in memory only, for new, returning and reset accounts
    const TUtilisateur *fiche = nullptr; // none for an account to deactivate
    std::optional<size_t> ligneRegistre; // the registry's line, when the person has one
};

struct CalculComptes {
    std::vector<Compte> comptes; // profile, then key, in numeric order where keys are digits
    QStringList remarques;
};

// The accounts of the people loaded, against the registry. Only the profiles of the kinds loaded
// are judged: a students load says nothing about staff. New people get their logins in the order
// of their keys, so that the same files give the same logins on every run and every machine; a
// login the registry holds for anyone, gone people included, is never given again.
CalculComptes CalculeComptes(const std::vector<PersonneCompte> &personnes, const Registre &registre,
                             const ReglesComptes &regles, const QStringList &reservesUtilisateur,
                             const std::vector<IdentifiantImpose> &imposes, bool elevesCharges, bool personnelsCharges);

// The passwords of new, returning and asked-for accounts: random, or the birth date.
QString NouveauMotDePasse(int longueur);
// Digits 2 to 9, a to z without e i l o, A to Z without E I O: no look-alikes, no spreadsheet
// exponent.
const QString &AlphabetMotsDePasse();

// The registry once the accounts are validated on that day: new people added, everyone seen
// updated (their login kept), the accounts to deactivate marked gone.
Registre RegistreValide(const Registre &avant, const std::vector<Compte> &comptes, const QDate &jour);

// Orders keys as numbers where both are digits, digits first, texts otherwise.
bool AvantDansLOrdreDesCles(const QString &a, const QString &b);

} // namespace tirolan
