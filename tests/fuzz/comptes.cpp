// The accounts: a registry, an imposed list, a mask and people, all from one input cut by
// "\n====\n". Whatever the files hold: a registry that is accepted is written back byte for byte;
// a mask that is accepted makes logins of its own shape; the accounts never give one login
// twice nor a reserved one, never give a newcomer a login the registry holds, and the same input
// gives the same accounts twice.
#include "harnais.h"

#include "comptes/comptes.h"
#include "comptes/fichiers_comptes.h"
#include "comptes/identifiants.h"
#include "comptes/registre.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace tirolan::fuzz {

namespace {

void Ecrit(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

// One person a line: profile digit, ELEVE_ID, INE, ELENOET, STS identifier, surname, first name,
// birth date, class; missing fields are empty.
std::vector<PersonneCompte> Personnes(const QByteArray &octets)
{
    std::vector<PersonneCompte> personnes;
    for (const QByteArray &ligne : octets.split('\n')) {
        if (personnes.size() >= 200)
            break;
        const QStringList c = QString::fromUtf8(ligne).split(u';');
        const auto champ = [&](int i) { return i < c.size() ? c[i] : QString(); };
        PersonneCompte p;
        const QString profil = champ(0);
        p.profil = Profil(profil.isEmpty() ? 0 : profil.at(0).unicode() % 4);
        p.eleveId = champ(1);
        p.ine = champ(2);
        p.elenoet = champ(3);
        p.stsId = champ(4);
        p.nom = champ(5);
        p.prenom = champ(6);
        p.dateNaissance = champ(7);
        p.classeOuDiscipline = champ(8);
        if (EstEleve(p.profil))
            p.stsId.clear();
        else
            p.eleveId.clear(), p.ine.clear(), p.elenoet.clear();
        personnes.push_back(std::move(p));
    }
    return personnes;
}

QStringList SansMotsDePasse(const CalculComptes &calcul)
{
    QStringList r;
    for (const Compte &c : calcul.comptes)
        r.append(QStringList{TexteEtat(c.etat), TexteProfil(c.profil), c.cle, c.identifiant, c.nom, c.prenom,
                             c.classeOuDiscipline, c.avant}
                     .join(u'\u0001'));
    return r;
}

void VerifieMasque(const QString &texte, const std::vector<PersonneCompte> &personnes)
{
    const Resultat<MasqueIdentifiant> masque = MasqueIdentifiant::Lit(texte);
    if (!masque)
        return;
    for (int longueur : {4, 8, 20}) {
        for (const PersonneCompte &p : personnes) {
            const QString id = masque.valeur().identifiant(p.nom, p.prenom, p.dateNaissance, longueur);
            TIROLAN_EXIGE(id.size() <= longueur);
            if (id.isEmpty())
                continue;
            TIROLAN_EXIGE(id.at(0) >= u'a' && id.at(0) <= u'z');
            for (QChar ch : id)
                TIROLAN_EXIGE((ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-'
                              || ch == u'_');
            TIROLAN_EXIGE(!id.endsWith(u'.') && !id.endsWith(u'-') && !id.endsWith(u'_'));
            for (int n : {2, 99})
                TIROLAN_EXIGE(AvecNumero(id, n, longueur).size() <= longueur);
        }
    }
}

} // namespace

int Comptes(const std::uint8_t *octets, std::size_t taille)
{
    const QByteArray tout(reinterpret_cast<const char *>(octets), qsizetype(taille));
    QList<QByteArray> parties;
    qsizetype debut = 0;
    for (;;) {
        const qsizetype fin = tout.indexOf("\n====\n", debut);
        if (fin < 0 || parties.size() == 3) {
            parties.append(tout.mid(debut));
            break;
        }
        parties.append(tout.mid(debut, fin - debut));
        debut = fin + 6;
    }
    while (parties.size() < 4)
        parties.append(QByteArray());

    const QDir dossier(DossierDeTravail());
    const QString cheminRegistre = dossier.filePath(QStringLiteral("Comptes.csv"));
    const QString cheminImposes = dossier.filePath(QStringLiteral("imposes.csv"));
    Ecrit(cheminRegistre, parties[0]);
    Ecrit(cheminImposes, parties[1]);

    // An accepted registry is written back as it was read, and read again the same.
    Registre registre;
    if (const Resultat<Registre> lu = Registre::Lit(cheminRegistre)) {
        registre = lu.valeur();
        const QString copie = dossier.filePath(QStringLiteral("Comptes-copie.csv"));
        TIROLAN_EXIGE(registre.Ecrit(copie).ok());
        const Resultat<Registre> relu = Registre::Lit(copie);
        TIROLAN_EXIGE(relu.ok());
        TIROLAN_EXIGE(relu.valeur().contenu() == registre.contenu());
    }
    std::vector<IdentifiantImpose> imposes;
    if (const auto lus = LitIdentifiantsImposes(cheminImposes))
        imposes = lus.valeur();

    const QList<QByteArray> regle = parties[2].split('\n');
    ReglesComptes regles;
    const QString masque = QString::fromUtf8(regle.value(0));
    const std::vector<PersonneCompte> personnes = Personnes(parties[3]);
    VerifieMasque(masque, personnes);
    if (MasqueIdentifiant::Lit(masque))
        regles.masqueEleves = regles.masquePersonnels = masque;
    const int longueur = regle.value(1).toInt();
    if (longueur >= 4 && longueur <= 64)
        regles.longueurMax = longueur;

    const CalculComptes calcul = CalculeComptes(personnes, registre, regles, {}, imposes, true, true);
    QSet<QString> donnes;
    QSet<QString> duRegistre;
    for (const LigneRegistre &l : registre.lignes)
        duRegistre.insert(l.identifiant.toLower());
    for (const Compte &c : calcul.comptes) {
        TIROLAN_EXIGE(!c.identifiant.isEmpty());
        const QString id = c.identifiant.toLower();
        TIROLAN_EXIGE(!donnes.contains(id));
        donnes.insert(id);
        if (c.etat == EtatCompte::Nouveau) {
            TIROLAN_EXIGE(!duRegistre.contains(id));
            TIROLAN_EXIGE(!IdentifiantsReserves().contains(id));
            TIROLAN_EXIGE(!c.motDePasse.isEmpty());
        }
        if (c.etat == EtatCompte::ADesactiver)
            TIROLAN_EXIGE(c.fiche == nullptr && c.motDePasse.isEmpty());
    }
    // The same files give the same accounts (passwords aside, which are drawn).
    const CalculComptes encore = CalculeComptes(personnes, registre, regles, {}, imposes, true, true);
    TIROLAN_EXIGE(SansMotsDePasse(encore) == SansMotsDePasse(calcul));

    // Validated, the registry reads back, and a second computation keeps every login.
    const Registre valide = RegistreValide(registre, calcul.comptes, QDate(2027, 9, 1));
    const QString cheminValide = dossier.filePath(QStringLiteral("Comptes-valide.csv"));
    TIROLAN_EXIGE(valide.Ecrit(cheminValide).ok());
    const Resultat<Registre> relu = Registre::Lit(cheminValide);
    TIROLAN_EXIGE(relu.ok());
    const CalculComptes annee2 = CalculeComptes(personnes, relu.valeur(), regles, {}, {}, true, true);
    QSet<QString> annee2Donnes;
    for (const Compte &c : annee2.comptes) {
        const QString id = c.identifiant.toLower();
        TIROLAN_EXIGE(!annee2Donnes.contains(id));
        annee2Donnes.insert(id);
    }
    return 0;
}

} // namespace tirolan::fuzz

TIROLAN_HARNAIS(Comptes)
