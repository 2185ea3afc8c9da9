#include "export/export_csv.h"

#include "text/comparaison.h"

namespace tirolan {

namespace {
const QString kEnteteEleves =
    QStringLiteral("Groupe primaire;Groupe secondaire;Titre;Prénom;Nom;Date de naissance;Numéro National;Prénom 2;"
                   "Prenom 3;Prénoms;Tél. portable;Tél. personnel;Date entrée;Date sortie");
const QString kEnteteProfesseurs =
    QStringLiteral("Groupe primaire;Groupe secondaire;Titre;Prénom;Nom;Date de naissance;Numéro;Fonction;Grade;Classes;"
                   "CodesDisciplines");
const QString kEnteteAdministratifs =
    QStringLiteral("Groupe primaire;Groupe secondaire;Titre;Prénom;Nom;Date de naissance;Numéro;Fonction;Grade");
const QString kEnteteGroupes = QStringLiteral("Groupe;LibelléLong;Membres");

enum class Disposition { Eleves, Professeurs, Administratifs, Groupes };

// A field's own control characters (a CR LF kept from a character reference, a NUL) would
// start a new row or cut it in whatever reads the file next: each one is written as a blank.
void AjouteChamp(QString &ligne, const QString &champ)
{
    const qsizetype debut = ligne.size();
    ligne += champ;
    QChar *c = ligne.data() + debut;
    for (QChar *fin = ligne.data() + ligne.size(); c != fin; ++c)
        if (c->unicode() < 0x20)
            *c = QLatin1Char(' ');
}

QString Joint(std::initializer_list<QString> champs)
{
    QString r;
    bool premier = true;
    for (const QString &c : champs) {
        if (!premier)
            r += QLatin1Char(';');
        AjouteChamp(r, c);
        premier = false;
    }
    return r;
}

QString LigneUtilisateur(Disposition d, const QString &b, const QString &s, const TUtilisateur &u)
{
    switch (d) {
    case Disposition::Eleves:
        return Joint({b, s, u.Titre, u.Prenom, u.Nom, u.DateNaissance, u.ID, u.Prenom2, u.Prenom3, u.Prenom123,
                      u.TelPortable, u.TelPersonnel, u.DateEntree, u.DateSortie});
    case Disposition::Administratifs:
        return Joint({b, s, u.Titre, u.Prenom, u.Nom, u.DateNaissance, u.ID, u.Fonction, u.Grade});
    default:
        return Joint(
            {b, s, u.Titre, u.Prenom, u.Nom, u.DateNaissance, u.ID, u.Fonction, u.Grade, u.Classes, u.CodeDiscipline});
    }
}
} // namespace

QStringList LignesCSV(const Noeud &B, bool AjouterEnteteCSV, int *compte)
{
    const QString &nom = B.texte();
    Disposition d = Disposition::Professeurs; // also "?"
    if (EgalAZ(nom, Branches::Eleves))
        d = Disposition::Eleves;
    else if (EgalAZ(nom, Branches::Administratifs))
        d = Disposition::Administratifs;
    else if (EgalAZ(nom, Branches::Groupes))
        d = Disposition::Groupes;

    QStringList lignes;
    if (AjouterEnteteCSV) {
        switch (d) {
        case Disposition::Eleves: lignes << kEnteteEleves; break;
        case Disposition::Professeurs: lignes << kEnteteProfesseurs; break;
        case Disposition::Administratifs: lignes << kEnteteAdministratifs; break;
        case Disposition::Groupes: lignes << kEnteteGroupes; break;
        }
    }
    int n = 0;
    for (int i = 0; i < B.nombreEnfants(); ++i) {
        const Noeud *s = B.enfant(i);
        if (d == Disposition::Groupes) {
            ++n;
            const TGroupe *g = s->groupe();
            lignes << (g ? Joint({g->CodeStructure, g->LibelleLong, g->Membres})
                         : Joint({QString(), QString(), QString()}));
            continue;
        }
        for (int j = 0; j < s->nombreEnfants(); ++j) {
            const TUtilisateur *u = s->enfant(j)->utilisateur();
            if (!u)
                continue;
            ++n;
            lignes << LigneUtilisateur(d, nom, s->texte(), *u);
        }
    }
    if (compte)
        *compte = n;
    return lignes;
}

} // namespace tirolan
