/*
 * Shows the code table's rows in a list with its own order, kept as a vector of pointers (m_ordre)
 * into rows the table owns. The constructor registers the model as the table's observer, and each
 * load, addition, change or removal of a row is mirrored through the matching callback. ordonne()
 * stably sorts m_ordre by the trimmed text of the sort column, and trie() wraps that sort in
 * layout signals and moves persistent indexes to the new rows. When the table is destroyed first,
 * tableDetruite() clears m_table, so the destructor does not unregister from a freed table.
 */
#include "codes/modele_disciplines.h"

#include "text/comparaison.h"

#include <algorithm>

namespace tirolan {

ModeleDisciplinesOuFonctions::ModeleDisciplinesOuFonctions(TListeDisciplinesOuFonctions &table, QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(&table)
{
    m_table->ajouteObservateur(this);
    // Called directly so that rows the table already held before the model was built are shown;
    // without this call a table loaded earlier would appear empty until its next load.
    tableChargee();
}

ModeleDisciplinesOuFonctions::~ModeleDisciplinesOuFonctions()
{
    // m_table is null once tableDetruite() has run, because the table is already gone and must not
    // be touched.
    if (m_table)
        m_table->retireObservateur(this);
}

int ModeleDisciplinesOuFonctions::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : int(m_ordre.size());
}

int ModeleDisciplinesOuFonctions::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NombreColonnes;
}

// Every field is trimmed before display and before comparison, so "  3A" and "3A" show and sort
// alike. A column outside the four yields an empty string.
QString ModeleDisciplinesOuFonctions::Texte(const TDisciplineOuFonction &ligne, int colonne)
{
    switch (colonne) {
    case ColonneFonction: return Trimme(ligne.Fonction());
    case ColonneCode: return Trimme(ligne.Code());
    case ColonneDiscipline: return Trimme(ligne.DisciplineOuFonction());
    case ColonneAbreviation: return Trimme(ligne.Abreviation());
    default: return QString();
    }
}

QVariant ModeleDisciplinesOuFonctions::data(const QModelIndex &index, int role) const
{
    // checkIndex rejects rows past the end of m_ordre and indexes that have a parent, so the
    // subscript below stays in range.
    if (role != Qt::DisplayRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    return Texte(*m_ordre[std::size_t(index.row())], index.column());
}

QVariant ModeleDisciplinesOuFonctions::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ColonneFonction: return QStringLiteral("Fonction");
    case ColonneCode: return QStringLiteral("Code");
    case ColonneDiscipline: return QStringLiteral("Discipline / Fonction / Spécialité");
    case ColonneAbreviation: return QStringLiteral("Abréviation");
    default: return QVariant();
    }
}

bool ModeleDisciplinesOuFonctions::LVDisciplineOuFonctionCompare(const TDisciplineOuFonction &a,
                                                                 const TDisciplineOuFonction &b, int colonne)
{
    // Strict less-than on the texts the cells show, so two rows whose trimmed texts compare equal
    // are not ordered against each other.
    return CompareAZ(Texte(a, colonne), Texte(b, colonne)) < 0;
}

void ModeleDisciplinesOuFonctions::sort(int column, Qt::SortOrder order)
{
    (void)order; // there is no descending order: a second click sorts the same way
    // A column below 0 or at or above NombreColonnes leaves both the sort column and the current
    // order unchanged.
    if (column < 0 || column >= NombreColonnes)
        return;
    m_colonneTri = column;
    trie();
}

// The returned vector is indexed by a row's old position and gives its new position, as trie()
// needs for the persistent indexes.
std::vector<int> ModeleDisciplinesOuFonctions::ordonne()
{
    // Each text is trimmed once, not once per comparison.
    struct Cle {
        QString texte;
        const TDisciplineOuFonction *ligne;
        int rang;
    };
    std::vector<Cle> cles;
    cles.reserve(m_ordre.size());
    for (std::size_t i = 0; i < m_ordre.size(); ++i)
        cles.push_back({Texte(*m_ordre[i], m_colonneTri), m_ordre[i], int(i)});
    // A stable sort keeps the current list order among equal texts, so repeated sorts on different
    // columns break ties by the previous order.
    std::stable_sort(cles.begin(), cles.end(),
                     [](const Cle &a, const Cle &b) { return CompareAZ(a.texte, b.texte) < 0; });
    // Example with texts "b", "a", "c" at ranks 0, 1, 2: the sorted keys are a(1), b(0), c(2), so
    // nouveauRang[1]=0, nouveauRang[0]=1, nouveauRang[2]=2, giving {1, 0, 2}, and deplace becomes
    // true.
    std::vector<int> nouveauRang(cles.size());
    bool deplace = false;
    for (std::size_t i = 0; i < cles.size(); ++i) {
        m_ordre[i] = cles[i].ligne;
        nouveauRang[std::size_t(cles[i].rang)] = int(i);
        deplace = deplace || cles[i].rang != int(i);
    }
    // An empty result tells trie() that no row moved, so no persistent index needs remapping.
    if (!deplace)
        nouveauRang.clear();
    return nouveauRang;
}

void ModeleDisciplinesOuFonctions::trie()
{
    // Must be emitted before ordonne() rewrites m_ordre, while persistentIndexList() still refers
    // to the old rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> nouveauRang = ordonne();
    if (!nouveauRang.empty()) {
        const QModelIndexList anciens = persistentIndexList();
        QModelIndexList nouveaux;
        nouveaux.reserve(anciens.size());
        for (const QModelIndex &i : anciens)
            nouveaux.append(index(nouveauRang[std::size_t(i.row())], i.column()));
        changePersistentIndexList(anciens, nouveaux);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

const TDisciplineOuFonction *ModeleDisciplinesOuFonctions::ligne(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return nullptr;
    return m_ordre[std::size_t(index.row())];
}

int ModeleDisciplinesOuFonctions::rangDe(const TDisciplineOuFonction *ligne) const
{
    // A linear search over the list order, so each modification or removal costs one pass over the
    // shown rows.
    const auto it = std::find(m_ordre.cbegin(), m_ordre.cend(), ligne);
    return it == m_ordre.cend() ? -1 : int(it - m_ordre.cbegin());
}

QModelIndex ModeleDisciplinesOuFonctions::indexDe(const TDisciplineOuFonction *ligne) const
{
    const int rang = rangDe(ligne);
    return rang < 0 ? QModelIndex() : index(rang, ColonneFonction);
}

void ModeleDisciplinesOuFonctions::tableChargee()
{
    // The rows in table order, then in the list's order.
    beginResetModel();
    // Rebuilt from scratch in table order. The reset discards persistent indexes, so the mapping
    // returned by ordonne() is not needed here.
    m_ordre.clear();
    if (m_table)
        for (const TDisciplineOuFonction &l : m_table->lignes())
            m_ordre.push_back(&l);
    ordonne();
    endResetModel();
}

void ModeleDisciplinesOuFonctions::ligneAjoutee(const TDisciplineOuFonction &ligne)
{
    // Added at the end, then put in its place.
    const int rang = int(m_ordre.size());
    // The new row is first announced as inserted at the end, then trie() moves it to its sorted
    // place with a separate layout change.
    beginInsertRows(QModelIndex(), rang, rang);
    m_ordre.push_back(&ligne);
    endInsertRows();
    trie();
}

void ModeleDisciplinesOuFonctions::ligneModifiee(const TDisciplineOuFonction &ligne, const TDisciplineOuFonction &avant)
{
    // -1 when the model does not show this row, for instance after tableDetruite() has emptied it.
    const int rang = rangDe(&ligne);
    if (rang < 0)
        return;
    // All four cells of the row are reported changed, since any of the fields may have been
    // modified.
    emit dataChanged(index(rang, 0), index(rang, NombreColonnes - 1), {Qt::DisplayRole});
    // Only a changed function puts the list in order again; other changes leave the row where
    // it stands.
    if (Texte(ligne, ColonneFonction) != Texte(avant, ColonneFonction))
        trie();
}

void ModeleDisciplinesOuFonctions::ligneSupprimee(const TDisciplineOuFonction &ligne)
{
    const int rang = rangDe(&ligne);
    if (rang < 0)
        return;
    // No re-sort is needed: removing one row leaves the others in order.
    beginRemoveRows(QModelIndex(), rang, rang);
    m_ordre.erase(m_ordre.begin() + rang);
    endRemoveRows();
}

void ModeleDisciplinesOuFonctions::tableDetruite()
{
    beginResetModel();
    // After this reset, rowCount() gives 0 and the destructor skips retireObservateur().
    m_table = nullptr;
    m_ordre.clear();
    endResetModel();
}

} // namespace tirolan
