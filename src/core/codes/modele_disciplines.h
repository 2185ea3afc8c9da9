#pragma once

#include "codes/disciplines.h"

#include <QAbstractTableModel>

#include <vector>

namespace tirolan {

// The code table as a four-column list: one row a table row, each field trimmed. The list has
// an order of its own, that of the column last sorted (a to z folded, always ascending), and
// follows every change of the table.
class ModeleDisciplinesOuFonctions : public QAbstractTableModel, private TListeDisciplinesOuFonctions::Observateur {
    Q_OBJECT
public:
    enum Colonne { ColonneFonction, ColonneCode, ColonneDiscipline, ColonneAbreviation, NombreColonnes };

    explicit ModeleDisciplinesOuFonctions(TListeDisciplinesOuFonctions &table, QObject *parent = nullptr);
    ~ModeleDisciplinesOuFonctions() override;
    ModeleDisciplinesOuFonctions(const ModeleDisciplinesOuFonctions &) = delete;
    ModeleDisciplinesOuFonctions &operator=(const ModeleDisciplinesOuFonctions &) = delete;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorts by the column, always ascending: the order asked for is not heeded. Rows of equal
    // text keep their order. The column stays the list's order for the rows added later.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int ColonneTri() const { return m_colonneTri; }

    // The table row a list row shows, or none.
    const TDisciplineOuFonction *ligne(const QModelIndex &index) const;
    // The list row (first column) that shows a table row; invalid if none.
    QModelIndex indexDe(const TDisciplineOuFonction *ligne) const;

    // The compare rule of the list: the trimmed texts of the column, a to z folded.
    static bool LVDisciplineOuFonctionCompare(const TDisciplineOuFonction &a, const TDisciplineOuFonction &b,
                                              int colonne);
    // The trimmed text a list cell shows.
    static QString Texte(const TDisciplineOuFonction &ligne, int colonne);

private:
    void tableChargee() override;
    void ligneAjoutee(const TDisciplineOuFonction &ligne) override;
    void ligneModifiee(const TDisciplineOuFonction &ligne, const TDisciplineOuFonction &avant) override;
    void ligneSupprimee(const TDisciplineOuFonction &ligne) override;
    void tableDetruite() override;

    // Puts the rows in the order of the sort column; the new place of each former place, or
    // nothing when no row moved.
    std::vector<int> ordonne();
    void trie(); // the same, telling the views
    int rangDe(const TDisciplineOuFonction *ligne) const;

    TListeDisciplinesOuFonctions *m_table;
    std::vector<const TDisciplineOuFonction *> m_ordre; // the list's rows, in the list's order
    int m_colonneTri = ColonneFonction;
};

} // namespace tirolan
