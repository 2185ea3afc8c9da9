/*
 * Reads and writes the accounts registry as CSV text. Lit checks the file's existence,
 * readability, header and every row before it hands back any Registre, so one bad row refuses the
 * whole file. contenu writes the same thirteen columns back in the order Lit reads them. Entete is
 * the contract between the two: Lit demands it as the exact first line, and contenu emits it
 * first.
 */
#include "comptes/registre.h"

#include "text/csv.h"
#include "text/fichier.h"
#include "text/fichier_texte.h"

#include <QFile>
#include <QFileInfo>

namespace tirolan {

namespace {
// Lit and contenu both use this format, so a date written by one is read back by the other.
const QString FormatDate = QStringLiteral("dd/MM/yyyy");
// These two words are the only ones accepted in the État column; any other value refuses the file.
const QString Actif = QStringLiteral("actif");
const QString Parti = QStringLiteral("parti");

// Builds the refusal message for the whole file, with the path and the specific reason added in
// parentheses.
QString Illisible(const QString &chemin, const QString &raison)
{
    return QStringLiteral("Le registre des comptes \"%1\" ne peut pas être lu (%2). Il n'est ni utilisé ni réécrit : "
                          "corrigez-le, ou déplacez-le pour repartir d'un registre vide.")
        .arg(chemin, raison);
}
} // namespace

QString TexteProfil(Profil profil)
{
    switch (profil) {
    case Profil::Eleve: return QStringLiteral("Élève");
    case Profil::Enseignant: return QStringLiteral("Enseignant");
    case Profil::Administratif: return QStringLiteral("Administratif");
    // Personnel leaves the switch and takes the final return, which also covers any value outside
    // the enumeration.
    case Profil::Personnel: break;
    }
    return QStringLiteral("Personnel");
}

bool EstEleve(Profil profil) { return profil == Profil::Eleve; }

QStringList Registre::Entete()
{
    return {QStringLiteral("Profil"),          QStringLiteral("ELEVE_ID"),   QStringLiteral("INE"),
            QStringLiteral("ELENOET"),         QStringLiteral("Identifiant STS"), QStringLiteral("Identifiant"),
            QStringLiteral("Nom"),             QStringLiteral("Prénom"),     QStringLiteral("Date de naissance"),
            QStringLiteral("Classe ou discipline"), QStringLiteral("Donné le"), QStringLiteral("Vu le"),
            QStringLiteral("État")};
}

Resultat<Registre> Registre::Lit(const QString &chemin)
{
    Registre r;
    // A missing file is not an error: it gives an empty registry.
    if (!QFileInfo::exists(chemin))
        return r;
    if (const QString raison = RaisonNonLisible(chemin); !raison.isEmpty())
        return Echec{Illisible(chemin, raison)};
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return Echec{Illisible(chemin, QStringLiteral("accès refusé"))};
    // Decodes the raw bytes to text before parsing; a CSV parse failure comes back as a refusal
    // that carries the parser's reason.
    const Resultat<QList<QStringList>> lues = LitCsv(DecodeTexte(f.readAll()));
    if (!lues)
        return Echec{Illisible(chemin, lues.raison())};
    const QList<QStringList> &lignes = lues.valeur();
    // An existing but empty file also gives an empty registry.
    if (lignes.isEmpty())
        return r;
    if (lignes.front() != Entete())
        return Echec{Illisible(chemin, QStringLiteral("ligne 1 : ce n'est pas l'en-tête d'un registre des comptes"))};
    // Listed in the enumeration's order, so a caption's position in this list is its Profil value:
    // index 2, "Administratif", becomes Profil::Administratif.
    const QStringList profils{TexteProfil(Profil::Eleve), TexteProfil(Profil::Enseignant),
                              TexteProfil(Profil::Administratif), TexteProfil(Profil::Personnel)};
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QStringList &c = lignes.at(i);
        const auto faute = [&](const QString &quoi) {
            // Rows are counted from 1 with the header as row 1, so i = 1 is reported as "ligne 2".
            return Echec{Illisible(chemin, QStringLiteral("ligne %1 : %2").arg(i + 1).arg(quoi))};
        };
        // Every row must carry exactly as many fields as the header, which is 13.
        if (c.size() != Entete().size())
            return faute(QStringLiteral("%1 champs au lieu de %2").arg(c.size()).arg(Entete().size()));
        LigneRegistre l;
        const qsizetype profil = profils.indexOf(c[0]);
        if (profil < 0)
            return faute(QStringLiteral("profil inconnu « %1 »").arg(c[0]));
        l.profil = Profil(profil);
        l.eleveId = c[1];
        l.ine = c[2];
        l.elenoet = c[3];
        l.stsId = c[4];
        l.identifiant = c[5];
        if (l.identifiant.isEmpty())
            return faute(QStringLiteral("identifiant vide"));
        l.nom = c[6];
        l.prenom = c[7];
        l.dateNaissance = c[8];
        l.classeOuDiscipline = c[9];
        // fromString gives an invalid date for any text not in dd/MM/yyyy, an empty field
        // included, so both dates are required.
        l.premier = QDate::fromString(c[10], FormatDate);
        l.dernier = QDate::fromString(c[11], FormatDate);
        if (!l.premier.isValid() || !l.dernier.isValid())
            return faute(QStringLiteral("date invalide"));
        if (c[12] != Actif && c[12] != Parti)
            return faute(QStringLiteral("état inconnu « %1 »").arg(c[12]));
        l.actif = c[12] == Actif;
        r.lignes.push_back(std::move(l));
    }
    return r;
}

QByteArray Registre::contenu() const
{
    const EcrivainCsv csv;
    // Header first, then one line per entry, in the same field order that Lit reads.
    QStringList texte{csv.ligne(Entete())};
    texte.reserve(qsizetype(lignes.size()) + 1);
    for (const LigneRegistre &l : lignes)
        texte.append(csv.ligne({TexteProfil(l.profil), l.eleveId, l.ine, l.elenoet, l.stsId, l.identifiant, l.nom,
                                l.prenom, l.dateNaissance, l.classeOuDiscipline, l.premier.toString(FormatDate),
                                l.dernier.toString(FormatDate), l.actif ? Actif : Parti}));
    return EcrivainCsv::contenu(texte);
}

// Serialises through contenu and hands the whole byte array to EcritFichierEntier in one call.
Resultat<> Registre::Ecrit(const QString &chemin) const { return EcritFichierEntier(chemin, contenu()); }

} // namespace tirolan
