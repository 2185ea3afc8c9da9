// The accounts in the format each of the school's systems imports: an LDAP directory (LDIF),
// Active Directory (CSV files for a PowerShell script), Google Workspace and Microsoft Entra ID
// (their consoles' bulk uploads), Moodle ("upload users") and the program's own list.
#include "comptes/cibles.h"

#include "text/csv.h"

#include <QCryptographicHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <array>

namespace tirolan {

// Short lower-case names, the ones CibleDeNom() accepts.
QString NomCible(Cible cible)
{
    switch (cible) {
    case Cible::Ldif: return QStringLiteral("ldif");
    case Cible::Ad: return QStringLiteral("ad");
    case Cible::Google: return QStringLiteral("google");
    case Cible::Entra: return QStringLiteral("entra");
    case Cible::Moodle: return QStringLiteral("moodle");
    case Cible::Liste: return QStringLiteral("liste");
    }
    // Reached only for a value that matches none of the cases.
    return {};
}

std::optional<Cible> CibleDeNom(const QString &nom)
{
    // The input is trimmed and lower-cased before each comparison, so " LDIF " gives Cible::Ldif.
    // Any other text gives no target.
    for (int i = 0; i < NombreCibles; ++i)
        if (NomCible(Cible(i)) == nom.trimmed().toLower())
            return Cible(i);
    return std::nullopt;
}

QString LibelleCible(Cible cible)
{
    switch (cible) {
    case Cible::Ldif: return QStringLiteral("Annuaire LDAP (LDIF)");
    case Cible::Ad: return QStringLiteral("Active Directory");
    case Cible::Google: return QStringLiteral("Google Workspace");
    case Cible::Entra: return QStringLiteral("Microsoft Entra ID");
    case Cible::Moodle: return QStringLiteral("Moodle");
    case Cible::Liste: return QStringLiteral("Liste Tirolan (ENT et autres)");
    }
    return {};
}

// LDIF is the only target that is not written as CSV.
QString ExtensionCible(Cible cible) { return cible == Cible::Ldif ? QStringLiteral("ldif") : QStringLiteral("csv"); }

// The SHA-1 digest of the UTF-8 password followed by the salt is itself followed by the salt, then
// base64-encoded. With the 8-byte salt from Ldif::ssha, 20 + 8 = 28 bytes give 40 base64
// characters after "{SSHA}".
QString HachageSsha(const QString &motDePasse, const QByteArray &sel)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(motDePasse.toUtf8());
    h.addData(sel);
    return QStringLiteral("{SSHA}") + QString::fromLatin1(QByteArray(h.result() + sel).toBase64());
}

// Puts a backslash before each character that is special in a DN value, and before a leading '#'
// or space and a trailing space. For example "Dupont, J" becomes "Dupont\, J"; a value of a single
// space is first and last at once and gets one backslash.
QString EchappeDn(const QString &valeur)
{
    QString r;
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        const QChar c = valeur.at(i);
        const bool special = c == u',' || c == u'+' || c == u'"' || c == u'\\' || c == u'<' || c == u'>'
            || c == u';' || c == u'=' || (i == 0 && (c == u'#' || c == u' ')) || (i == valeur.size() - 1 && c == u' ');
        if (special)
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

// Eight headers, in the order Liste() writes each row's fields.
QStringList EnteteListe()
{
    return {QStringLiteral("Profil"),        QStringLiteral("Classe ou discipline"),
            QStringLiteral("Nom"),           QStringLiteral("Prénom"),
            QStringLiteral("Date de naissance"), QStringLiteral("Identifiant"),
            QStringLiteral("Mot de passe"),  QStringLiteral("État")};
}

namespace {

// Every state except ADesactiver counts as active, including new and returning accounts.
bool Actif(const Compte &c) { return c.etat != EtatCompte::ADesactiver; }

// What another system does not hold yet: everything but an unchanged account, and an unchanged
// one whose password the user reset.
bool Change(const Compte &c) { return c.etat != EtatCompte::Inchange || !c.motDePasse.isEmpty(); }

// The active accounts a file holds: every one, or the changed ones.
bool DansLeFichier(const Compte &c, const SourceCibles &s) { return Actif(c) && (!s.changementsSeulement || Change(c)); }

// The French word written into the LDIF employeeType attribute.
QString TypeEmploye(Profil p)
{
    switch (p) {
    case Profil::Eleve: return QStringLiteral("élève");
    case Profil::Enseignant: return QStringLiteral("enseignant");
    case Profil::Administratif: return QStringLiteral("administratif");
    case Profil::Personnel: return QStringLiteral("personnel");
    }
    return {};
}

// Pupils and staff go in two separate units of the directory and of Active Directory.
QString Unite(Profil p) { return EstEleve(p) ? QStringLiteral("Eleves") : QStringLiteral("Personnels"); }

QString Adresse(const QString &identifiant, const ReglesComptes &r)
{
    // With no domain configured the address is empty, so mail, UPN and email columns are left
    // empty rather than malformed.
    return r.domaine.isEmpty() ? QString() : identifiant + QLatin1Char('@') + r.domaine;
}

QString NomAffiche(const QString &prenom, const QString &nom)
{
    // For example "Jean" and "Dupont" give "Jean Dupont"; when either name is empty the other is
    // used alone, and both empty give an empty string.
    return prenom.isEmpty() ? nom : nom.isEmpty() ? prenom : prenom + QLatin1Char(' ') + nom;
}

// The group an account belongs to: its class, or its discipline or function; none for the
// staff the files file under "?".
QString GroupeDe(Profil p, const QString &classeOuDiscipline)
{
    // Trimmed so that " 3A " and "3A" name the same group. A pupil's "?" stays a group; only staff
    // under "?" have none.
    const QString g = classeOuDiscipline.trimmed();
    if (g.isEmpty() || (!EstEleve(p) && g == u"?"))
        return {};
    return g;
}

// ---------------------------------------------------------------------------------------------
// LDIF

class Ldif {
public:
    Ldif(const ReglesComptes &r, QRandomGenerator *alea)
        : m_regles(r)
        , m_alea(alea ? alea : QRandomGenerator::system())
    {
        m_lignes << QStringLiteral("version: 1");
    }

    // A value as LDIF holds it: as it stands when it is a safe string, else in base64.
    void attribut(const QString &nom, const QString &valeur)
    {
        // Any NUL, non-ASCII, CR or LF character forces base64; so do a leading space, colon or
        // '<' and a trailing space. For example "Élodie" is written as "givenName:: " followed by
        // the base64 of its UTF-8 bytes. An empty value stays plain.
        bool sur = true;
        for (const QChar c : valeur)
            if (c.unicode() == 0 || c.unicode() > 0x7F || c == u'\n' || c == u'\r')
                sur = false;
        if (!valeur.isEmpty() && (valeur.front() == u' ' || valeur.front() == u':' || valeur.front() == u'<'
                                  || valeur.back() == u' '))
            sur = false;
        if (sur)
            m_lignes << nom + QStringLiteral(": ") + valeur;
        else
            m_lignes << nom + QStringLiteral(":: ") + QString::fromLatin1(valeur.toUtf8().toBase64());
    }
    void dn(const QString &dn)
    {
        // The blank line separates records: each record starts with its dn.
        m_lignes << QString();
        attribut(QStringLiteral("dn"), dn);
    }
    void ligne(const QString &l) { m_lignes << l; }

    QString base() const { return m_regles.baseDn; }
    QString dnUnite(const QString &ou) const { return QStringLiteral("ou=") + ou + QLatin1Char(',') + base(); }
    // For example login "jdupont", a pupil, and baseDn "dc=ecole,dc=fr" give
    // "uid=jdupont,ou=Eleves,dc=ecole,dc=fr". Only the login is escaped; the base is used as
    // configured.
    QString dnCompte(const QString &identifiant, Profil p) const
    {
        return QStringLiteral("uid=") + EchappeDn(identifiant) + QLatin1Char(',') + dnUnite(Unite(p));
    }
    QString dnGroupe(const QString &groupe) const
    {
        return QStringLiteral("cn=") + EchappeDn(groupe) + QLatin1Char(',') + dnUnite(QStringLiteral("Groupes"));
    }

    void identite(const Compte &c)
    {
        const QString affiche = NomAffiche(c.prenom, c.nom);
        // cn, sn and displayName fall back to the login when the names are empty, because the
        // person object class requires cn and sn to be present.
        attribut(QStringLiteral("cn"), affiche.isEmpty() ? c.identifiant : affiche);
        attribut(QStringLiteral("sn"), c.nom.isEmpty() ? c.identifiant : c.nom);
        if (!c.prenom.isEmpty())
            attribut(QStringLiteral("givenName"), c.prenom);
        attribut(QStringLiteral("displayName"), affiche.isEmpty() ? c.identifiant : affiche);
        if (!m_regles.domaine.isEmpty())
            attribut(QStringLiteral("mail"), Adresse(c.identifiant, m_regles));
        if (!c.cle.isEmpty())
            attribut(QStringLiteral("employeeNumber"), c.cle);
        attribut(QStringLiteral("employeeType"), TypeEmploye(c.profil));
    }

    QString ssha(const QString &motDePasse)
    {
        // A fresh salt of two random 32-bit words, 8 bytes in the machine's byte order, is drawn
        // for each hashed password, so the same password hashes differently each time.
        std::array<quint32, 2> sel;
        m_alea->fillRange(sel.data(), qsizetype(sel.size()));
        return HachageSsha(motDePasse, QByteArray(reinterpret_cast<const char *>(sel.data()), sizeof(sel)));
    }

    // A whole entry of an account.
    void entree(const Compte &c, bool ajout)
    {
        // The same entry serves the full file (plain content records) and the changes file, where
        // "changetype: add" marks it as a creation.
        dn(dnCompte(c.identifiant, c.profil));
        if (ajout)
            ligne(QStringLiteral("changetype: add"));
        for (const char *classe : {"top", "person", "organizationalPerson", "inetOrgPerson"})
            attribut(QStringLiteral("objectClass"), QString::fromLatin1(classe));
        attribut(QStringLiteral("uid"), c.identifiant);
        identite(c);
        if (!c.motDePasse.isEmpty())
            attribut(QStringLiteral("userPassword"), ssha(c.motDePasse));
    }

    // Lines joined with LF, in UTF-8.
    QByteArray contenu() const
    {
        QByteArray r;
        for (const QString &l : m_lignes)
            r += l.toUtf8() + '\n';
        return r;
    }

private:
    const ReglesComptes &m_regles;
    QRandomGenerator *m_alea;
    QStringList m_lignes;
};

using Membres = QMap<QString, QMap<QString, Profil>>; // group → login → profile (for its DN)

Membres MembresApres(const std::vector<Compte> &comptes)
{
    // Only active accounts are counted. Because QMap keeps its keys sorted, groups and their
    // members come out in sorted order, and the same login met twice in a group keeps the later
    // profile.
    Membres r;
    for (const Compte &c : comptes)
        if (Actif(c))
            if (const QString g = GroupeDe(c.profil, c.classeOuDiscipline); !g.isEmpty())
                r[g].insert(c.identifiant, c.profil);
    return r;
}

// The groups as the directory holds them since the registry's last validation.
Membres MembresAvant(const SourceCibles &s)
{
    Membres r;
    // A registry row counts only if it is active and its side, pupils or staff, was loaded this
    // run; a side that was not loaded contributes nothing to the before state.
    for (const LigneRegistre &l : s.registre.lignes)
        if (l.actif && (EstEleve(l.profil) ? s.elevesCharges : s.personnelsCharges))
            if (const QString g = GroupeDe(l.profil, l.classeOuDiscipline); !g.isEmpty())
                r[g].insert(l.identifiant, l.profil);
    return r;
}

QString DescriptionGroupe(const QString &groupe, const QMap<QString, Profil> &membres)
{
    // The description follows the profile of the first member in login order; a group mixing
    // pupils and staff takes that member's label.
    const bool eleves = !membres.isEmpty() && EstEleve(membres.first());
    return eleves ? QStringLiteral("Élèves de %1").arg(groupe) : QStringLiteral("Personnels : %1").arg(groupe);
}

QByteArray LdifEntier(const SourceCibles &s, QRandomGenerator *alea)
{
    Ldif l(s.regles, alea);
    // The four units come first so that every account and group entry after them has its parent.
    // ou=Anciens is made even when empty, because the changes file moves leavers into it.
    for (const char *ou : {"Eleves", "Personnels", "Groupes", "Anciens"}) {
        l.dn(l.dnUnite(QString::fromLatin1(ou)));
        l.attribut(QStringLiteral("objectClass"), QStringLiteral("organizationalUnit"));
        l.attribut(QStringLiteral("ou"), QString::fromLatin1(ou));
    }
    // Leavers are left out of the full file.
    for (const Compte &c : s.comptes)
        if (Actif(c))
            l.entree(c, false);
    const Membres groupes = MembresApres(s.comptes);
    for (auto g = groupes.cbegin(); g != groupes.cend(); ++g) {
        l.dn(l.dnGroupe(g.key()));
        l.attribut(QStringLiteral("objectClass"), QStringLiteral("groupOfNames"));
        l.attribut(QStringLiteral("cn"), g.key());
        l.attribut(QStringLiteral("description"), DescriptionGroupe(g.key(), g.value()));
        for (auto m = g.value().cbegin(); m != g.value().cend(); ++m)
            l.attribut(QStringLiteral("member"), l.dnCompte(m.key(), m.value()));
    }
    return l.contenu();
}

// The changes since the registry's last validation: new accounts added, returning ones moved
// back from ou=Anciens, identities modified, leavers moved to ou=Anciens (never deleted), and
// each group's members added and removed.
QByteArray LdifChangements(const SourceCibles &s, QRandomGenerator *alea)
{
    Ldif l(s.regles, alea);
    // modrdn keeps the same RDN and only changes the parent unit. deleteoldrdn 0 leaves the uid
    // attribute in place.
    const auto deplace = [&](const QString &identifiant, const QString &de, const QString &vers) {
        l.dn(QStringLiteral("uid=") + EchappeDn(identifiant) + QLatin1Char(',') + l.dnUnite(de));
        l.ligne(QStringLiteral("changetype: modrdn"));
        l.attribut(QStringLiteral("newrdn"), QStringLiteral("uid=") + EchappeDn(identifiant));
        l.ligne(QStringLiteral("deleteoldrdn: 0"));
        l.attribut(QStringLiteral("newsuperior"), l.dnUnite(vers));
    };
    const auto remplace = [&](const Compte &c) {
        // Every attribute the account's entry is written with, replaced: what the person's
        // identity has become, and a new password when one was made.
        l.dn(l.dnCompte(c.identifiant, c.profil));
        l.ligne(QStringLiteral("changetype: modify"));
        const auto un = [&](const QString &nom, const QString &valeur) {
            l.ligne(QStringLiteral("replace: ") + nom);
            l.attribut(nom, valeur);
            l.ligne(QStringLiteral("-"));
        };
        const QString affiche = NomAffiche(c.prenom, c.nom);
        un(QStringLiteral("cn"), affiche.isEmpty() ? c.identifiant : affiche);
        un(QStringLiteral("sn"), c.nom.isEmpty() ? c.identifiant : c.nom);
        if (!c.prenom.isEmpty())
            un(QStringLiteral("givenName"), c.prenom);
        un(QStringLiteral("displayName"), affiche.isEmpty() ? c.identifiant : affiche);
        if (!s.regles.domaine.isEmpty())
            un(QStringLiteral("mail"), Adresse(c.identifiant, s.regles));
        if (!c.cle.isEmpty())
            un(QStringLiteral("employeeNumber"), c.cle);
        un(QStringLiteral("employeeType"), TypeEmploye(c.profil));
        if (!c.motDePasse.isEmpty())
            un(QStringLiteral("userPassword"), l.ssha(c.motDePasse));
    };
    for (const Compte &c : s.comptes) {
        switch (c.etat) {
        case EtatCompte::Nouveau: l.entree(c, true); break;
        case EtatCompte::DeRetour:
            deplace(c.identifiant, QStringLiteral("Anciens"), Unite(c.profil));
            // The move comes first, so the attribute replacement addresses the entry's DN in its
            // restored unit.
            remplace(c);
            break;
        case EtatCompte::IdentiteModifiee: remplace(c); break;
        case EtatCompte::ClasseModifiee:
        case EtatCompte::Inchange:
            // A class change alters only group memberships, which the group pass below writes, so
            // here only a reset password is written.
            if (!c.motDePasse.isEmpty()) {
                l.dn(l.dnCompte(c.identifiant, c.profil));
                l.ligne(QStringLiteral("changetype: modify"));
                l.ligne(QStringLiteral("replace: userPassword"));
                l.attribut(QStringLiteral("userPassword"), l.ssha(c.motDePasse));
                l.ligne(QStringLiteral("-"));
            }
            break;
        // Leavers are moved at the end, after the group changes.
        case EtatCompte::ADesactiver: break;
        }
    }
    // The groups: members removed and added; a group that gets its first members is made, one
    // that loses its last is removed (a group of names cannot be empty).
    const Membres avant = MembresAvant(s), apres = MembresApres(s.comptes);
    // The union of the group names, before and after, sorted and deduplicated, so every group that
    // gained, kept or lost members is visited once.
    QStringList noms = avant.keys() + apres.keys();
    noms.sort();
    noms.removeDuplicates();
    for (const QString &g : std::as_const(noms)) {
        const QMap<QString, Profil> a = avant.value(g), b = apres.value(g);
        // A group in the list with no members after must have had some before, so it is deleted.
        if (b.isEmpty()) {
            l.dn(l.dnGroupe(g));
            l.ligne(QStringLiteral("changetype: delete"));
            continue;
        }
        // A group with no members before is created whole, with every current member.
        if (a.isEmpty()) {
            l.dn(l.dnGroupe(g));
            l.ligne(QStringLiteral("changetype: add"));
            l.attribut(QStringLiteral("objectClass"), QStringLiteral("groupOfNames"));
            l.attribut(QStringLiteral("cn"), g);
            l.attribut(QStringLiteral("description"), DescriptionGroupe(g, b));
            for (auto m = b.cbegin(); m != b.cend(); ++m)
                l.attribut(QStringLiteral("member"), l.dnCompte(m.key(), m.value()));
            continue;
        }
        QStringList ajouts, retraits;
        for (auto m = b.cbegin(); m != b.cend(); ++m)
            if (!a.contains(m.key()))
                ajouts << l.dnCompte(m.key(), m.value());
        for (auto m = a.cbegin(); m != a.cend(); ++m)
            if (!b.contains(m.key()))
                retraits << l.dnCompte(m.key(), m.value());
        // A group whose members are the same before and after writes nothing.
        if (ajouts.isEmpty() && retraits.isEmpty())
            continue;
        l.dn(l.dnGroupe(g));
        l.ligne(QStringLiteral("changetype: modify"));
        // Added first: the group is never left without a member between the two.
        if (!ajouts.isEmpty()) {
            l.ligne(QStringLiteral("add: member"));
            for (const QString &m : std::as_const(ajouts))
                l.attribut(QStringLiteral("member"), m);
            l.ligne(QStringLiteral("-"));
        }
        if (!retraits.isEmpty()) {
            l.ligne(QStringLiteral("delete: member"));
            for (const QString &m : std::as_const(retraits))
                l.attribut(QStringLiteral("member"), m);
            l.ligne(QStringLiteral("-"));
        }
    }
    // Leavers last, once no group names them: moved to ou=Anciens.
    for (const Compte &c : s.comptes)
        if (c.etat == EtatCompte::ADesactiver)
            deplace(c.identifiant, Unite(c.profil), QStringLiteral("Anciens"));
    return l.contenu();
}

// ---------------------------------------------------------------------------------------------
// CSV targets

QByteArray Csv(const QStringList &entete, const QList<QStringList> &lignes, QChar separateur,
               EcrivainCsv::Encodage encodage, const QStringList &avant = {})
{
    // The lines in avant come before the header; Entra uses this for its version line.
    RegleCsv regle;
    regle.separateur = separateur;
    const EcrivainCsv csv(regle);
    QStringList texte = avant;
    texte << csv.ligne(entete);
    for (const QStringList &l : lignes)
        texte << csv.ligne(l);
    return EcrivainCsv::contenu(texte, encodage);
}

QString Vrai(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

std::vector<FichierCible> Ad(const SourceCibles &s)
{
    // Three files: accounts (no suffix), memberships ("-groupes") and accounts to disable
    // ("-desactiver"). The third field of each is true only when some row written to it holds a
    // password.
    const QString base = s.regles.baseDn;
    const auto chemin = [&](const QString &ou) -> QString { return QStringLiteral("OU=") + ou + QLatin1Char(',') + base; };
    QList<QStringList> comptes, groupes, desactives;
    bool motsDePasse = false;
    for (const Compte &c : s.comptes) {
        // Leavers always go to the disable file, in full mode as in changes mode, before the
        // DansLeFichier filter would drop them.
        if (c.etat == EtatCompte::ADesactiver) {
            desactives << QStringList{c.identifiant, c.cle, chemin(QStringLiteral("Anciens"))};
            continue;
        }
        if (!DansLeFichier(c, s))
            continue;
        // ChangePasswordAtLogon is True only for rows that carry a password, so an unchanged
        // account is not forced to change its password.
        motsDePasse = motsDePasse || !c.motDePasse.isEmpty();
        comptes << QStringList{c.identifiant,
                               Adresse(c.identifiant, s.regles),
                               c.prenom,
                               c.nom,
                               NomAffiche(c.prenom, c.nom),
                               // The object's name must be unique in its unit: two pupils may share
                               // a name, never a login.
                               c.identifiant,
                               chemin(Unite(c.profil)),
                               c.cle,
                               QString(TexteProfil(c.profil) + QLatin1Char(' ') + c.classeOuDiscipline).trimmed(),
                               c.motDePasse,
                               Vrai(true),
                               Vrai(!c.motDePasse.isEmpty())};
    }
    // Memberships: every one, or those added and removed since the registry's last validation.
    const Membres apres = MembresApres(s.comptes);
    // For a full export the before state is empty, so every current membership is written as "Add"
    // and none as "Remove".
    const Membres avant = s.changementsSeulement ? MembresAvant(s) : Membres();
    QStringList noms = avant.keys() + apres.keys();
    noms.sort();
    noms.removeDuplicates();
    for (const QString &g : std::as_const(noms)) {
        const QMap<QString, Profil> a = avant.value(g), b = apres.value(g);
        for (auto m = b.cbegin(); m != b.cend(); ++m)
            if (!a.contains(m.key()))
                groupes << QStringList{g, m.key(), QStringLiteral("Add")};
        for (auto m = a.cbegin(); m != a.cend(); ++m)
            if (!b.contains(m.key()))
                groupes << QStringList{g, m.key(), QStringLiteral("Remove")};
    }
    const auto utf8 = EcrivainCsv::Encodage::Utf8AvecBom;
    const QChar virgule = QLatin1Char(',');
    return {{QString(),
             Csv({QStringLiteral("SamAccountName"), QStringLiteral("UserPrincipalName"), QStringLiteral("GivenName"),
                  QStringLiteral("Surname"), QStringLiteral("DisplayName"), QStringLiteral("Name"),
                  QStringLiteral("Path"), QStringLiteral("EmployeeID"), QStringLiteral("Description"),
                  QStringLiteral("AccountPassword"), QStringLiteral("Enabled"), QStringLiteral("ChangePasswordAtLogon")},
                 comptes, virgule, utf8),
             motsDePasse},
            {QStringLiteral("-groupes"),
             Csv({QStringLiteral("Group"), QStringLiteral("Member"), QStringLiteral("Action")}, groupes, virgule, utf8),
             false},
            {QStringLiteral("-desactiver"),
             Csv({QStringLiteral("SamAccountName"), QStringLiteral("EmployeeID"), QStringLiteral("Path")}, desactives,
                 virgule, utf8),
             false}};
}

QString UniteGoogle(const Compte &c, const ReglesComptes &r)
{
    // The root is normalised to one leading slash and no trailing slash. For example "ecole/" and
    // pupil class "3/A" give "/ecole/Élèves/3-A"; an empty root gives "/Élèves/3-A".
    QString racine = r.racineGoogle.trimmed();
    if (!racine.startsWith(QLatin1Char('/')))
        racine.prepend(QLatin1Char('/'));
    while (racine.endsWith(QLatin1Char('/')))
        racine.chop(1);
    QString branche;
    switch (c.profil) {
    case Profil::Eleve: branche = QStringLiteral("Élèves"); break;
    case Profil::Enseignant: branche = QStringLiteral("Personnels/Professeurs"); break;
    case Profil::Administratif: branche = QStringLiteral("Personnels/Administratifs"); break;
    case Profil::Personnel: branche = QStringLiteral("Personnels/Autres"); break;
    }
    QString r2 = racine + QLatin1Char('/') + branche;
    if (EstEleve(c.profil) && !c.classeOuDiscipline.trimmed().isEmpty())
        r2 += QLatin1Char('/') + QString(c.classeOuDiscipline.trimmed()).replace(QLatin1Char('/'), QLatin1Char('-'));
    return r2;
}

std::vector<FichierCible> Google(const SourceCibles &s)
{
    const QStringList entete{QStringLiteral("First Name [Required]"),
                             QStringLiteral("Last Name [Required]"),
                             QStringLiteral("Email Address [Required]"),
                             QStringLiteral("Password [Required]"),
                             QStringLiteral("Org Unit Path [Required]"),
                             QStringLiteral("Employee ID"),
                             QStringLiteral("Employee Type"),
                             QStringLiteral("Change Password at Next Sign-In"),
                             QStringLiteral("New Status [UPLOAD ONLY]")};
    // An existing account keeps its password: the console reads "****" as "unchanged".
    const QString garde = QStringLiteral("****");
    QList<QStringList> comptes, suspendus;
    bool motsDePasse = false;
    for (const Compte &c : s.comptes) {
        // One row is built for every account. Its status column is "Suspended" for a leaver,
        // "Active" for a returning account and empty otherwise; Change Password is True only when
        // a new password is written.
        const QStringList ligne{c.prenom,
                                c.nom,
                                Adresse(c.identifiant, s.regles),
                                c.motDePasse.isEmpty() ? garde : c.motDePasse,
                                UniteGoogle(c, s.regles),
                                c.cle,
                                TexteProfil(c.profil),
                                Vrai(!c.motDePasse.isEmpty()),
                                c.etat == EtatCompte::ADesactiver ? QStringLiteral("Suspended")
                                : c.etat == EtatCompte::DeRetour  ? QStringLiteral("Active")
                                                                  : QString()};
        // Leavers go to the "-suspendre" file whatever the mode; other accounts go to the main
        // file only when DansLeFichier() admits them.
        if (c.etat == EtatCompte::ADesactiver)
            suspendus << ligne;
        else if (DansLeFichier(c, s)) {
            motsDePasse = motsDePasse || !c.motDePasse.isEmpty();
            comptes << ligne;
        }
    }
    const auto utf8 = EcrivainCsv::Encodage::Utf8SansBom;
    return {{QString(), Csv(entete, comptes, QLatin1Char(','), utf8), motsDePasse},
            {QStringLiteral("-suspendre"), Csv(entete, suspendus, QLatin1Char(','), utf8), false}};
}

std::vector<FichierCible> Entra(const SourceCibles &s)
{
    // Both Entra files open with this version line, placed before the header.
    const QStringList version{QStringLiteral("version:v1.0")};
    QList<QStringList> crees, blocages;
    for (const Compte &c : s.comptes) {
        const QString upn = Adresse(c.identifiant, s.regles);
        if (c.etat == EtatCompte::ADesactiver) {
            blocages << QStringList{upn, QStringLiteral("Yes")};
            continue;
        }
        // A returning account gets an unblocking row, and a leaver a blocking row, in the
        // "-blocage" file.
        if (c.etat == EtatCompte::DeRetour)
            blocages << QStringList{upn, QStringLiteral("No")};
        // The bulk creation makes accounts, it changes none: only the accounts given a password
        // now are written, the new ones (and the returning or reset ones whose account was
        // removed meanwhile).
        if (c.etat == EtatCompte::DeRetour || c.motDePasse.isEmpty() || !DansLeFichier(c, s))
            continue;
        // Sign-in is never blocked for a created account. This file's third field is true only
        // when it holds at least one account.
        crees << QStringList{NomAffiche(c.prenom, c.nom),
                             upn,
                             c.motDePasse,
                             QStringLiteral("No"),
                             c.prenom,
                             c.nom,
                             TexteProfil(c.profil),
                             c.classeOuDiscipline,
                             QStringLiteral("FR")};
    }
    const auto utf8 = EcrivainCsv::Encodage::Utf8SansBom;
    return {{QString(),
             Csv({QStringLiteral("Name [displayName] Required"), QStringLiteral("User name [userPrincipalName] Required"),
                  QStringLiteral("Initial password [passwordProfile] Required"),
                  QStringLiteral("Block sign in (Yes/No) [accountEnabled] Required"),
                  QStringLiteral("First name [givenName]"), QStringLiteral("Last name [surname]"),
                  QStringLiteral("Job title [jobTitle]"), QStringLiteral("Department [department]"),
                  QStringLiteral("Usage location [usageLocation]")},
                 crees, QLatin1Char(','), utf8, version),
             !crees.isEmpty()},
            {QStringLiteral("-blocage"),
             Csv({QStringLiteral("User name [userPrincipalName] Required"),
                  QStringLiteral("Block sign in (Yes/No) [accountEnabled] Required")},
                 blocages, QLatin1Char(','), utf8, version),
             false}};
}

std::vector<FichierCible> Moodle(const SourceCibles &s)
{
    // A single file in which leavers are kept and marked suspended = 1; other accounts are
    // filtered by DansLeFichier(). The account's group goes in cohort1.
    QList<QStringList> lignes;
    bool motsDePasse = false;
    for (const Compte &c : s.comptes) {
        if (c.etat != EtatCompte::ADesactiver && !DansLeFichier(c, s))
            continue;
        motsDePasse = motsDePasse || !c.motDePasse.isEmpty();
        lignes << QStringList{c.identifiant,
                              c.motDePasse,
                              c.prenom,
                              c.nom,
                              Adresse(c.identifiant, s.regles),
                              c.cle,
                              GroupeDe(c.profil, c.classeOuDiscipline),
                              c.etat == EtatCompte::ADesactiver ? QStringLiteral("1") : QStringLiteral("0")};
    }
    return {{QString(),
             Csv({QStringLiteral("username"), QStringLiteral("password"), QStringLiteral("firstname"),
                  QStringLiteral("lastname"), QStringLiteral("email"), QStringLiteral("idnumber"),
                  QStringLiteral("cohort1"), QStringLiteral("suspended")},
                 lignes, QLatin1Char(','), EcrivainCsv::Encodage::Utf8SansBom),
             motsDePasse}};
}

std::vector<FichierCible> Liste(const SourceCibles &s)
{
    // The program's own list also keeps leavers, with their state in words. It uses ';' as
    // separator, in Windows-1252 or in UTF-8 with a BOM according to the rules.
    QList<QStringList> lignes;
    bool motsDePasse = false;
    for (const Compte &c : s.comptes) {
        if (c.etat != EtatCompte::ADesactiver && !DansLeFichier(c, s))
            continue;
        motsDePasse = motsDePasse || !c.motDePasse.isEmpty();
        lignes << QStringList{TexteProfil(c.profil), c.classeOuDiscipline, c.nom,          c.prenom,
                              c.dateNaissance,       c.identifiant,        c.motDePasse, TexteEtat(c.etat)};
    }
    return {{QString(),
             Csv(EnteteListe(), lignes, QLatin1Char(';'),
                 s.regles.listeWindows1252 ? EcrivainCsv::Encodage::Windows1252 : EcrivainCsv::Encodage::Utf8AvecBom),
             motsDePasse}};
}

} // namespace

std::vector<FichierCible> FichiersCible(Cible cible, const SourceCibles &source, QRandomGenerator *alea)
{
    switch (cible) {
    case Cible::Ldif: {
        // The LDIF file's third field is true when any account it holds carries a password to
        // hash.
        const bool motsDePasse = std::any_of(source.comptes.begin(), source.comptes.end(), [&](const Compte &c) {
            return !c.motDePasse.isEmpty() && DansLeFichier(c, source);
        });
        // One file: the changes since the registry's last validation, or the whole directory.
        return {{QString(), source.changementsSeulement ? LdifChangements(source, alea) : LdifEntier(source, alea),
                 motsDePasse}};
    }
    case Cible::Ad: return Ad(source);
    case Cible::Google: return Google(source);
    case Cible::Entra: return Entra(source);
    case Cible::Moodle: return Moodle(source);
    case Cible::Liste: return Liste(source);
    }
    // Reached only for a value outside the listed targets, giving no file.
    return {};
}

} // namespace tirolan
