#pragma once

#include "text/resultat.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace tirolan {

// What an account is for: the login rule and the targets' profiles follow it.
enum class Profil { Eleve, Enseignant, Administratif, Personnel };
QString TexteProfil(Profil profil); // "Élève", "Enseignant", "Administratif", "Personnel"
bool EstEleve(Profil profil);

// One person ever given a login, as the registry keeps them. It never holds a password.
struct LigneRegistre {
    Profil profil = Profil::Eleve;
    // The keys the person is found by: students' ELEVE_ID, national number and ELENOET; the
    // staff's STS identifier.
    QString eleveId, ine, elenoet, stsId;
    QString identifiant;
    QString nom, prenom, dateNaissance, classeOuDiscipline;
    QDate premier; // the day the login was first given
    QDate dernier; // the day the person was last seen in a load
    bool actif = true; // false: gone (their login is never given to anyone else)
};

// The registry of accounts: one file (Comptes.csv beside the configuration, UTF-8 with BOM, ';'),
// written whole, that keeps every login stable from year to year.
class Registre {
public:
    // The registry of the file; an empty one when the file does not exist. A file that cannot be
    // read, or one line of it, refuses the whole file with the reason: it is then neither used
    // nor rewritten.
    static Resultat<Registre> Lit(const QString &chemin);
    // Writes it whole (a failure leaves the previous file as it was).
    Resultat<> Ecrit(const QString &chemin) const;
    // The text of the file, byte for byte.
    QByteArray contenu() const;

    std::vector<LigneRegistre> lignes;

    static QStringList Entete();
};

} // namespace tirolan
