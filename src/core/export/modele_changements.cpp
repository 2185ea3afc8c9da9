/*
 * Presents a list of changes to a view as a flat table of six columns. change replaces the whole
 * list inside a model reset, data maps each column to one field of a change, and resume summarises
 * the same list as counts per kind.
 */
#include "export/modele_changements.h"

#include <iterator>

namespace tirolan {

void ModeleChangements::change(const std::vector<Changement> &changements)
{
    beginResetModel();
    m_changements = changements;
    endResetModel();
}

int ModeleChangements::rowCount(const QModelIndex &parent) const
{
    // Only the root has rows, so the table has no child levels.
    return parent.isValid() ? 0 : int(m_changements.size());
}

namespace {
// The columns: the class or discipline beside the person, so that a name is placed at a glance
// (a departure's from the earlier export).
const char16_t *const Titres[] = {u"Changement", u"Personne", u"Classe ou discipline", u"Numéro", u"Avant", u"Après"};
constexpr int NombreColonnes = int(std::size(Titres));
} // namespace

int ModeleChangements::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : NombreColonnes; }

QVariant ModeleChangements::data(const QModelIndex &index, int role) const
{
    // Display and tooltip roles show the same text; other roles and rows past the end get an empty
    // value.
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Changement &c = m_changements[size_t(index.row())];
    switch (index.column()) {
    case 0: return Changement::Libelle(c.genre);
    case 1: return c.legende;
    // The class or discipline is the record's secondary group; for a departure that is the earlier
    // record's.
    case 2: return c.personne.GroupeSecondaire;
    case 3: return c.personne.ID;
    case 4: return c.avant;
    case 5: return c.apres;
    }
    return {};
}

QVariant ModeleChangements::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= NombreColonnes)
        return {};
    return QString::fromUtf16(Titres[section]);
}

QString ModeleChangements::resume() const
{
    // Counts the stored changes per kind and joins their wording with commas, in the order of the
    // kinds.
    return TextesComptesChangements(CompteChangements(m_changements)).join(QStringLiteral(", "));
}

} // namespace tirolan
