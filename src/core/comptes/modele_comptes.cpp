/*
 * Shows a CalculComptes as a flat Qt table. change() copies the accounts in and replaces every
 * password with a marker, data() maps each column to a field of the account, and resume() counts
 * the states for a summary line. Rows follow the order of the calculated vector.
 */
#include "comptes/modele_comptes.h"

namespace tirolan {

void ModeleComptes::change(const std::optional<CalculComptes> &comptes)
{
    beginResetModel();
    // The accounts are copied, so the caller's passwords stay untouched; nullopt empties the
    // table. The reset around it makes views fetch everything again.
    m_comptes = comptes ? comptes->comptes : std::vector<Compte>();
    // What the table keeps of a password is whether there is one.
    for (Compte &c : m_comptes)
        if (!c.motDePasse.isEmpty())
            c.motDePasse = QStringLiteral("*");
    endResetModel();
}

// A valid parent has no rows: the table has no tree below it.
int ModeleComptes::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_comptes.size()); }

int ModeleComptes::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : NombreColonnes; }

QVariant ModeleComptes::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Compte &c = m_comptes[size_t(index.row())];
    // The state role answers for any column, so a filter can read it from whichever column it
    // uses.
    if (role == EtatRole)
        return int(c.etat);
    // Only the state column has its own tooltip; other columns fall through and show their text as
    // tooltip.
    if (role == Qt::ToolTipRole && index.column() == ColonneEtat && !c.avant.isEmpty())
        return QStringLiteral("Avant : %1").arg(c.avant);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (Colonne(index.column())) {
    case ColonneEtat: return TexteEtat(c.etat);
    case ColonneProfil: return TexteProfil(c.profil);
    case ColonneClasse: return c.classeOuDiscipline;
    case ColonneNom: return c.nom;
    case ColonnePrenom: return c.prenom;
    case ColonneIdentifiant: return c.identifiant;
    case ColonneCle: return c.cle;
    case ColonneMotDePasse: return c.motDePasse.isEmpty() ? QString() : QStringLiteral("à remettre");
    case NombreColonnes: break;
    }
    return {};
}

QVariant ModeleComptes::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= NombreColonnes)
        return {};
    // The titles must stay in the order of the Colonne enumeration.
    static const char16_t *const titres[] = {u"État",        u"Profil", u"Classe ou discipline", u"Nom", u"Prénom",
                                             u"Identifiant", u"Clé",    u"Mot de passe"};
    return QString::fromUtf16(titres[section]);
}

QString ModeleComptes::resume() const
{
    // Counts are indexed by the state's value, which holds as long as EtatCompte keeps NombreEtats
    // values from 0. Parts read "<state> : <count>" in the enumeration's order, joined by " · ";
    // an empty table gives an empty string.
    int n[NombreEtats] = {};
    for (const Compte &c : m_comptes)
        ++n[int(c.etat)];
    QStringList parties;
    for (int e = 0; e < NombreEtats; ++e)
        if (n[e] > 0)
            parties << QStringLiteral("%1 : %2").arg(TexteEtat(EtatCompte(e))).arg(n[e]);
    return parties.isEmpty() ? QString() : parties.join(QStringLiteral(" · "));
}

} // namespace tirolan
