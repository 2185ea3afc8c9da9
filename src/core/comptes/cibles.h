#pragma once

#include "comptes/comptes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QRandomGenerator;

namespace tirolan {

// The systems the accounts are written for, each in the format it imports.
enum class Cible { Ldif, Ad, Google, Entra, Moodle, Liste };
constexpr int NombreCibles = 6;
// Its name on the command line and in the settings: "ldif", "ad", "google", "entra", "moodle",
// "liste".
QString NomCible(Cible cible);
std::optional<Cible> CibleDeNom(const QString &nom);
// What the user reads: "Annuaire LDAP (LDIF)", "Active Directory"...
QString LibelleCible(Cible cible);
// The extension of its files: "ldif" or "csv".
QString ExtensionCible(Cible cible);

// What the targets are written from: the accounts as computed against the registry, and that
// registry as it was then (what the other systems hold since its last validation).
struct SourceCibles {
    const std::vector<Compte> &comptes;
    const Registre &registre;
    const ReglesComptes &regles;
    // Only what changed since the registry's last validation; else every active account.
    bool changementsSeulement = false;
    // The kinds of people loaded: the registry's accounts of a kind not loaded (staff, when only
    // students were) are left as the other systems hold them, groups included.
    bool elevesCharges = true, personnelsCharges = true;
};

// One file of a target: the main one has no suffix ("-groupes", "-desactiver"... otherwise).
struct FichierCible {
    QString suffixe;
    QByteArray contenu;
    bool motsDePasse = false; // holds passwords (or their hashes)
};

// The files of one target. The salts of the directory's password hashes are drawn from alea
// (the system's secure generator unless a test gives its own).
std::vector<FichierCible> FichiersCible(Cible cible, const SourceCibles &source, QRandomGenerator *alea = nullptr);

// A password as an LDAP directory keeps it: "{SSHA}" + base64(SHA-1(password + salt) + salt).
QString HachageSsha(const QString &motDePasse, const QByteArray &sel);

// A distinguished name's value with RFC 4514's special characters escaped.
QString EchappeDn(const QString &valeur);

// The lines of the own list, its header included (Profil;Classe ou discipline;Nom;Prénom;...).
QStringList EnteteListe();

} // namespace tirolan
