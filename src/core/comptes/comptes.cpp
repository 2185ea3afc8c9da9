/*
 * Matches the people of a load against the registry of accounts already given, sets each one's
 * state, gives logins to the new ones and passwords to those that need one, and folds a validated
 * result back into the registry. CalculeComptes first walks the people in a fixed order of profile
 * and key, claiming for each the registry line that its first matching key finds. It then takes
 * over imposed logins, builds the remaining logins from the masks while avoiding every login in
 * its taken set, and adds the active registry lines no longer loaded as accounts to deactivate.
 * Every problem met on the way goes to its remarks as a readable sentence. RegistreValide takes
 * the resulting accounts and returns the registry updated as of a given day; it relies on each
 * account's registry index pointing into the registry the accounts were computed against.
 */
#include "comptes/comptes.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace tirolan {

// A value outside the listed cases falls through to an empty string.
QString TexteEtat(EtatCompte etat)
{
    switch (etat) {
    case EtatCompte::Nouveau: return QStringLiteral("Nouveau");
    case EtatCompte::Inchange: return QStringLiteral("Inchangé");
    case EtatCompte::IdentiteModifiee: return QStringLiteral("Identité modifiée");
    case EtatCompte::ClasseModifiee: return QStringLiteral("Classe modifiée");
    case EtatCompte::ADesactiver: return QStringLiteral("À désactiver");
    case EtatCompte::DeRetour: return QStringLiteral("De retour");
    }
    return {};
}

// Laid out as 8 digits, then 22 lower-case, then 23 upper-case letters; NouveauMotDePasse cuts it
// at exactly those places, so the order and counts must be kept if it changes.
const QString &AlphabetMotsDePasse()
{
    static const QString alphabet = QStringLiteral("23456789abcdfghjkmnpqrstuvwxyzABCDFGHJKLMNPQRSTUVWXYZ");
    return alphabet;
}

QString NouveauMotDePasse(int longueur)
{
    // The asked length is brought within the rules' bounds before anything is drawn.
    longueur = std::clamp(longueur, ReglesComptes::LongueurMotDePasseMin, ReglesComptes::LongueurMotDePasseMax);
    const QString &a = AlphabetMotsDePasse();
    // The default rule of Windows domains: a digit, a lower-case and an upper-case letter.
    const QString chiffres = a.left(8), minuscules = a.mid(8, 22), majuscules = a.mid(30);
    QRandomGenerator *hasard = QRandomGenerator::system(); // the system's secure source
    // bounded(n) gives an index in [0, n), so each character of the given set is equally likely.
    const auto tire = [hasard](const QString &dans) { return dans.at(int(hasard->bounded(quint32(dans.size())))); };
    QString r;
    r += tire(chiffres);
    r += tire(minuscules);
    r += tire(majuscules);
    while (r.size() < longueur)
        r += tire(a);
    // The three required characters at places of chance.
    for (qsizetype i = r.size() - 1; i > 0; --i)
        std::swap(r[i], r[qsizetype(hasard->bounded(quint32(i + 1)))]);
    return r;
}

// A strict order on keys: all-digit keys come before any other, compare as numbers among
// themselves, and otherwise plain string order decides. Examples: "9" before "10"; "12" before
// "A3"; "0010" and "10" are equal as numbers, so the string comparison puts "0010" first, which
// keeps the order strict.
bool AvantDansLOrdreDesCles(const QString &a, const QString &b)
{
    const auto chiffres = [](const QString &t) {
        // isDigit also accepts digits of other scripts; the below-0x80 test keeps only ASCII
        // digits. An empty key counts as not numeric.
        return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
    };
    const bool na = chiffres(a), nb = chiffres(b);
    if (na != nb)
        return na;
    if (na) {
        // As numbers of any length: leading zeros set aside, the longer is the larger.
        QStringView x(a), y(b);
        // At least one character is kept, so "000" compares as "0".
        while (x.size() > 1 && x.front() == QLatin1Char('0'))
            x = x.sliced(1);
        while (y.size() > 1 && y.front() == QLatin1Char('0'))
            y = y.sliced(1);
        if (x.size() != y.size())
            return x.size() < y.size();
        if (x != y)
            return x < y;
    }
    return a < b;
}

namespace {

// Keeps at least the last character: "00123" gives "123", "000" gives "0", empty stays empty. This
// lets ELENOET "0042" find a registry line holding "42".
QString SansZerosDeTete(const QString &t)
{
    qsizetype i = 0;
    while (i + 1 < t.size() && t.at(i) == QLatin1Char('0'))
        ++i;
    return t.mid(i);
}

// Staff are known by their STS identifier; students by the first non-empty of ELEVE_ID, INE and
// ELENOET. The result may be empty.
QString CleAffichee(const PersonneCompte &p)
{
    if (!EstEleve(p.profil))
        return p.stsId;
    return !p.eleveId.isEmpty() ? p.eleveId : !p.ine.isEmpty() ? p.ine : p.elenoet;
}

QString CleAffichee(const LigneRegistre &l)
{
    if (!EstEleve(l.profil))
        return l.stsId;
    return !l.eleveId.isEmpty() ? l.eleveId : !l.ine.isEmpty() ? l.ine : l.elenoet;
}

bool ProfilCharge(Profil profil, bool eleves, bool personnels) { return EstEleve(profil) ? eleves : personnels; }

// A login of the rules: a to z, digits and the three separators, a letter first.
bool IdentifiantValable(const QString &identifiant, int longueurMax)
{
    // isLower alone would also accept accented lower-case letters; the test against 'z' leaves
    // only a to z as first character. Examples: "jean.dupont" passes, "2jean" and "Jean" fail.
    if (identifiant.isEmpty() || identifiant.size() > longueurMax || !identifiant.front().isLower()
        || identifiant.front().unicode() > u'z')
        return false;
    return std::all_of(identifiant.begin(), identifiant.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'_';
    });
}

// Kept in Compte::avant so the former identity can be shown, as "Nom Prénom (date)".
QString Identite(const QString &nom, const QString &prenom, const QString &date)
{
    return QStringLiteral("%1 %2 (%3)").arg(nom, prenom, date);
}

} // namespace

CalculComptes CalculeComptes(const std::vector<PersonneCompte> &personnes, const Registre &registre,
                             const ReglesComptes &regles, const QStringList &reservesUtilisateur,
                             const std::vector<IdentifiantImpose> &imposes, bool elevesCharges, bool personnelsCharges)
{
    CalculComptes r;
    // A maximum length below 1 is raised to 1, so masks, truncation and numbering always have room
    // for one character.
    const int longueur = std::max(1, regles.longueurMax);

    // People in the fixed order: students by ELEVE_ID, staff by STS identifier.
    std::vector<size_t> ordre(personnes.size());
    std::iota(ordre.begin(), ordre.end(), size_t(0));
    // Stable, so people of the same profile with equal keys stay in file order; the first of them
    // is the one that claims the registry line.
    std::stable_sort(ordre.begin(), ordre.end(), [&](size_t x, size_t y) {
        const PersonneCompte &a = personnes[x], &b = personnes[y];
        if (a.profil != b.profil)
            return int(a.profil) < int(b.profil);
        return AvantDansLOrdreDesCles(CleAffichee(a), CleAffichee(b));
    });

    // The registry by each key; a login of anyone in it is taken for good.
    QHash<QString, size_t> parEleveId, parIneDate, parElenoet, parSts;
    QSet<QString> pris;
    for (size_t i = 0; i < registre.lignes.size(); ++i) {
        const LigneRegistre &l = registre.lignes[i];
        // Logins of every registry line, inactive ones included, are taken, so a deactivated login
        // is never handed out again; they are lower-cased to compare without case.
        pris.insert(l.identifiant.toLower());
        if (EstEleve(l.profil)) {
            if (!l.eleveId.isEmpty())
                parEleveId.insert(l.eleveId, i);
            if (!l.ine.isEmpty() && !l.dateNaissance.isEmpty())
                parIneDate.insert(l.ine.toUpper() + QLatin1Char('|') + l.dateNaissance, i);
            if (!l.elenoet.isEmpty())
                parElenoet.insert(SansZerosDeTete(l.elenoet), i);
        } else if (!l.stsId.isEmpty()) {
            parSts.insert(l.stsId, i);
        }
    }
    for (const QString &reserve : IdentifiantsReserves())
        pris.insert(reserve);
    for (const QString &reserve : reservesUtilisateur)
        if (!reserve.trimmed().isEmpty())
            pris.insert(reserve.trimmed().toLower());

    // Two people of the load sharing a key: told, and only the first takes what the key finds.
    QHash<QString, size_t> clesVues;
    // Each registry line is claimed by at most one person: a later person whose key finds an
    // already claimed line gets no line and becomes new.
    std::vector<bool> registreRetrouve(registre.lignes.size(), false);
    std::vector<Compte> comptes(personnes.size());
    std::vector<bool> nouveau(personnes.size(), false);
    for (const size_t i : ordre) {
        const PersonneCompte &p = personnes[i];
        Compte &c = comptes[i];
        c.profil = p.profil;
        c.cle = CleAffichee(p);
        c.eleveId = p.eleveId;
        c.ine = p.ine;
        c.elenoet = p.elenoet;
        c.stsId = p.stsId;
        c.nom = p.nom;
        c.prenom = p.prenom;
        c.dateNaissance = p.dateNaissance;
        c.classeOuDiscipline = p.classeOuDiscipline;
        c.fiche = p.fiche;
        // The profile prefix keeps a student and a staff member whose keys happen to be equal from
        // being reported as duplicates.
        const QString cleUnique = (EstEleve(p.profil) ? QStringLiteral("E|") : QStringLiteral("P|")) + c.cle;
        if (!c.cle.isEmpty()) {
            if (const auto vu = clesVues.constFind(cleUnique); vu != clesVues.constEnd()) {
                const PersonneCompte &autre = personnes[*vu];
                r.remarques.append(QStringLiteral("\"%1 %2\" et \"%3 %4\" ont la même clé %5 dans le fichier : "
                                                  "leurs comptes ne peuvent pas être distingués d'une année à l'autre")
                                       .arg(autre.nom, autre.prenom, p.nom, p.prenom, c.cle));
            } else {
                clesVues.insert(cleUnique, i);
            }
        }
        std::optional<size_t> ligne;
        // Tries the tables in the order ELEVE_ID, INE with date, ELENOET; the first hit on an
        // unclaimed line wins and later tries are skipped, as are empty keys.
        const auto essaie = [&](const QHash<QString, size_t> &table, const QString &cle) {
            if (ligne || cle.isEmpty())
                return;
            const auto it = table.constFind(cle);
            if (it != table.constEnd() && !registreRetrouve[*it])
                ligne = *it;
        };
        if (EstEleve(p.profil)) {
            essaie(parEleveId, p.eleveId);
            if (!p.ine.isEmpty() && !p.dateNaissance.isEmpty())
                essaie(parIneDate, p.ine.toUpper() + QLatin1Char('|') + p.dateNaissance);
            essaie(parElenoet, p.elenoet.isEmpty() ? QString() : SansZerosDeTete(p.elenoet));
        } else {
            essaie(parSts, p.stsId);
        }
        // The state of new people is set in the later pass, once their login is known.
        if (!ligne) {
            nouveau[i] = true;
            if (c.cle.isEmpty())
                r.remarques.append(QStringLiteral("\"%1 %2\" n'a aucune clé dans le fichier (ni identifiant SIECLE, ni "
                                                  "numéro national, ni ELENOET) : son compte ne pourra pas être "
                                                  "retrouvé au prochain chargement")
                                       .arg(p.nom, p.prenom));
            continue;
        }
        registreRetrouve[*ligne] = true;
        const LigneRegistre &l = registre.lignes[*ligne];
        c.ligneRegistre = ligne;
        c.identifiant = l.identifiant;
        // Precedence: an inactive line gives DeRetour even if the identity changed; identity
        // (name, first name, birth date) is checked before class. If both name and class changed,
        // the state is IdentiteModifiee and avant holds only the old identity.
        if (!l.actif) {
            c.etat = EtatCompte::DeRetour;
        } else if (l.nom != p.nom || l.prenom != p.prenom || l.dateNaissance != p.dateNaissance) {
            c.etat = EtatCompte::IdentiteModifiee;
            c.avant = Identite(l.nom, l.prenom, l.dateNaissance);
        } else if (l.classeOuDiscipline != p.classeOuDiscipline) {
            c.etat = EtatCompte::ClasseModifiee;
            c.avant = l.classeOuDiscipline;
        } else {
            c.etat = EtatCompte::Inchange;
        }
    }

    // Logins imposed from an existing list: taken over for people who have none yet.
    QHash<size_t, QString> imposesParPersonne;
    for (const IdentifiantImpose &imp : imposes) {
        std::vector<size_t> trouves;
        const auto egal = [](const QString &a, const QString &b) { return PlieIdentifiant(a) == PlieIdentifiant(b); };
        // Every person of the load is scanned, new or not, so a line matching someone already in
        // the registry is still counted as found.
        for (size_t i = 0; i < personnes.size(); ++i) {
            const PersonneCompte &p = personnes[i];
            bool ok = false;
            switch (imp.cle) {
            case IdentifiantImpose::Cle::EleveId: ok = EstEleve(p.profil) && p.eleveId == imp.valeur; break;
            case IdentifiantImpose::Cle::Ine: ok = EstEleve(p.profil) && p.ine.compare(imp.valeur, Qt::CaseInsensitive) == 0; break;
            case IdentifiantImpose::Cle::Elenoet:
                ok = EstEleve(p.profil) && !p.elenoet.isEmpty() && SansZerosDeTete(p.elenoet) == SansZerosDeTete(imp.valeur);
                break;
            case IdentifiantImpose::Cle::Numero:
                // Numero means the INE for a student and the STS identifier for staff.
                ok = EstEleve(p.profil) ? p.ine.compare(imp.valeur, Qt::CaseInsensitive) == 0 : p.stsId == imp.valeur;
                break;
            case IdentifiantImpose::Cle::Noms:
                // Names are compared after PlieIdentifiant on both sides; the class counts only
                // when the line gives one.
                ok = egal(p.nom, imp.nom) && egal(p.prenom, imp.prenom)
                    && (imp.classe.isEmpty() || egal(p.classeOuDiscipline, imp.classe));
                break;
            }
            if (ok)
                trouves.push_back(i);
        }
        // The login is checked in trimmed, lower-case form, while remarks quote it as the line
        // wrote it.
        const QString identifiant = imp.identifiant.trimmed().toLower();
        if (trouves.size() != 1) {
            r.remarques.append(trouves.empty()
                                   ? QStringLiteral("La ligne %1 des identifiants imposés (\"%2\") ne correspond à "
                                                    "personne : elle n'est pas reprise")
                                         .arg(imp.ligne)
                                         .arg(imp.identifiant)
                                   : QStringLiteral("La ligne %1 des identifiants imposés (\"%2\") correspond à %3 "
                                                    "personnes : elle n'est pas reprise")
                                         .arg(imp.ligne)
                                         .arg(imp.identifiant)
                                         .arg(trouves.size()));
            continue;
        }
        const size_t i = trouves.front();
        // A person found in the registry keeps the registry's login; a remark is made only when
        // the imposed one differs.
        if (!nouveau[i]) {
            if (comptes[i].identifiant != identifiant)
                r.remarques.append(QStringLiteral("L'identifiant imposé \"%1\" (ligne %2) n'est pas repris : \"%3 %4\" a "
                                                  "déjà l'identifiant \"%5\"")
                                       .arg(imp.identifiant)
                                       .arg(imp.ligne)
                                       .arg(personnes[i].nom, personnes[i].prenom, comptes[i].identifiant));
            continue;
        }
        if (!IdentifiantValable(identifiant, longueur)) {
            r.remarques.append(QStringLiteral("L'identifiant imposé \"%1\" (ligne %2) ne suit pas les règles (une lettre "
                                              "d'abord, puis des lettres de a à z, des chiffres, « . », « - » ou « _ », "
                                              "au plus %3 caractères) : il n'est pas repris")
                                   .arg(imp.identifiant)
                                   .arg(imp.ligne)
                                   .arg(longueur));
            continue;
        }
        // The taken set includes logins imposed by earlier lines, so when two lines impose the
        // same login, only the first gets it.
        if (pris.contains(identifiant)) {
            r.remarques.append(QStringLiteral("L'identifiant imposé \"%1\" (ligne %2) est déjà pris : il n'est pas repris")
                                   .arg(imp.identifiant)
                                   .arg(imp.ligne));
            continue;
        }
        pris.insert(identifiant);
        imposesParPersonne.insert(i, identifiant);
    }

    // New logins in the fixed order, each never given before.
    const Resultat<MasqueIdentifiant> masqueEleves = MasqueIdentifiant::Lit(regles.masqueEleves);
    const Resultat<MasqueIdentifiant> masquePersonnels = MasqueIdentifiant::Lit(regles.masquePersonnels);
    // A mask that fails to read falls back to "prenom.nom"; valeur() here relies on that text
    // always reading.
    const MasqueIdentifiant defaut = MasqueIdentifiant::Lit(QStringLiteral("prenom.nom")).valeur();
    // Remembers, per base, where numbering stopped, so a third person with the same base does not
    // retry numbers already given.
    QHash<QString, int> prochainNumero; // per base: the number to try next
    for (const size_t i : ordre) {
        if (!nouveau[i])
            continue;
        Compte &c = comptes[i];
        c.etat = EtatCompte::Nouveau;
        if (const auto imp = imposesParPersonne.constFind(i); imp != imposesParPersonne.constEnd()) {
            c.identifiant = *imp;
            continue;
        }
        const PersonneCompte &p = personnes[i];
        const MasqueIdentifiant &masque =
            EstEleve(p.profil) ? (masqueEleves ? masqueEleves.valeur() : defaut)
                               : (masquePersonnels ? masquePersonnels.valeur() : defaut);
        QString base = masque.identifiant(p.nom, p.prenom, p.dateNaissance, longueur);
        if (base.isEmpty()) {
            // With no usable letter, the base is "e" or "p" plus the folded key, cut to the
            // maximum length.
            base = (EstEleve(p.profil) ? QStringLiteral("e") : QStringLiteral("p")) + PlieIdentifiant(c.cle);
            base.truncate(longueur);
            r.remarques.append(QStringLiteral("Le nom de \"%1 %2\" (%3) ne donne aucune lettre de a à z : l'identifiant "
                                              "est fait de sa clé")
                                   .arg(p.nom, p.prenom, c.cle));
        }
        QString identifiant = base;
        if (pris.contains(identifiant)) {
            int &numero = prochainNumero[base];
            // Numbering starts at 2; numero++ leaves the next number to try stored for the
            // following person with this base.
            numero = std::max(numero, 2);
            do
                identifiant = AvecNumero(base, numero++, longueur);
            while (pris.contains(identifiant));
        }
        pris.insert(identifiant);
        c.identifiant = identifiant;
    }

    // The accounts of the registry that the load no longer has, of the kinds it loaded.
    for (size_t i = 0; i < registre.lignes.size(); ++i) {
        const LigneRegistre &l = registre.lignes[i];
        // Only active, unclaimed lines of a loaded kind are deactivated; lines already inactive or
        // of a kind not loaded are left as they are.
        if (registreRetrouve[i] || !l.actif || !ProfilCharge(l.profil, elevesCharges, personnelsCharges))
            continue;
        Compte c;
        c.etat = EtatCompte::ADesactiver;
        c.profil = l.profil;
        c.cle = CleAffichee(l);
        c.eleveId = l.eleveId;
        c.ine = l.ine;
        c.elenoet = l.elenoet;
        c.stsId = l.stsId;
        c.identifiant = l.identifiant;
        c.nom = l.nom;
        c.prenom = l.prenom;
        c.dateNaissance = l.dateNaissance;
        c.classeOuDiscipline = l.classeOuDiscipline;
        c.ligneRegistre = i;
        comptes.push_back(std::move(c));
    }

    // Passwords for the accounts that need one now.
    bool datesDonnees = false;
    for (Compte &c : comptes) {
        // Only new and returning accounts get a password; every other state keeps none.
        if (c.etat != EtatCompte::Nouveau && c.etat != EtatCompte::DeRetour)
            continue;
        if (regles.motDePasseDateNaissance)
            if (const auto d = LitDateDeNaissance(c.dateNaissance)) {
                // With the rule on and a readable date, the password is that date as day, month,
                // year: 3 March 2010 gives "03032010". An unreadable date falls back to a drawn
                // password.
                c.motDePasse = d->toString(QStringLiteral("ddMMyyyy"));
                datesDonnees = true;
                continue;
            }
        c.motDePasse = NouveauMotDePasse(regles.longueurMotDePasse);
    }
    if (datesDonnees)
        r.remarques.append(QStringLiteral("Les mots de passe des nouveaux comptes sont leurs dates de naissance "
                                          "(JJMMAAAA) : ils se devinent aisément, faites-les changer à la première "
                                          "connexion"));

    // The same order as the first pass, now by each account's key, so accounts to deactivate fall
    // among the others; stable, so equal keys keep their order.
    std::stable_sort(comptes.begin(), comptes.end(), [](const Compte &a, const Compte &b) {
        if (a.profil != b.profil)
            return int(a.profil) < int(b.profil);
        return AvantDansLOrdreDesCles(a.cle, b.cle);
    });
    r.comptes = std::move(comptes);
    return r;
}

Registre RegistreValide(const Registre &avant, const std::vector<Compte> &comptes, const QDate &jour)
{
    // Works on a copy: the registry passed in is left unchanged.
    Registre r = avant;
    // Reactivates the line, which is how a returning account becomes active again, and stamps it
    // with the day as its last appearance.
    const auto metAJour = [&](LigneRegistre &l, const Compte &c) {
        // The keys as the file gives them now; a key it no longer gives is kept.
        for (auto [champ, valeur] : {std::pair{&l.eleveId, &c.eleveId}, {&l.ine, &c.ine}, {&l.elenoet, &c.elenoet},
                                     {&l.stsId, &c.stsId}})
            if (!valeur->isEmpty())
                *champ = *valeur;
        l.profil = c.profil;
        l.nom = c.nom;
        l.prenom = c.prenom;
        l.dateNaissance = c.dateNaissance;
        l.classeOuDiscipline = c.classeOuDiscipline;
        l.dernier = jour;
        l.actif = true;
    };
    for (const Compte &c : comptes) {
        switch (c.etat) {
        case EtatCompte::ADesactiver:
            if (c.ligneRegistre)
                r.lignes[*c.ligneRegistre].actif = false;
            break;
        case EtatCompte::Nouveau: {
            LigneRegistre l;
            l.identifiant = c.identifiant;
            // A new line gets the day both as its first and, through metAJour, as its last
            // appearance.
            l.premier = jour;
            metAJour(l, c);
            r.lignes.push_back(std::move(l));
            break;
        }
        default:
            // Unchanged, modified and returning accounts all refresh their registry line in place.
            if (c.ligneRegistre)
                metAJour(r.lignes[*c.ligneRegistre], c);
            break;
        }
    }
    return r;
}

} // namespace tirolan
