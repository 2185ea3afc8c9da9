#include "export/modele_changements.h"

namespace tirolan {

void ModeleChangements::change(const std::vector<Changement> &changements)
{
    beginResetModel();
    m_changements = changements;
    endResetModel();
}

int ModeleChangements::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_changements.size());
}

int ModeleChangements::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 5; }

QVariant ModeleChangements::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Changement &c = m_changements[size_t(index.row())];
    switch (index.column()) {
    case 0: return Changement::Libelle(c.genre);
    case 1: return c.legende;
    case 2: return c.personne.ID;
    case 3: return c.avant;
    case 4: return c.apres;
    }
    return {};
}

QVariant ModeleChangements::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 5)
        return {};
    static const char16_t *const titres[] = {u"Changement", u"Personne", u"Numéro", u"Avant", u"Après"};
    return QString::fromUtf16(titres[section]);
}

QString ModeleChangements::resume() const
{
    return TextesComptesChangements(CompteChangements(m_changements)).join(QStringLiteral(", "));
}

} // namespace tirolan
