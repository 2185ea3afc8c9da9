#pragma once

#include "text/csv.h"

#include <QString>
#include <QStringList>

#include <span>

namespace tirolan {

// A layout is a table of columns: the header text of each, and how its value is taken from one
// row's source (a person in its branch, a group, a change). A new layout is one more table.
template <typename Source>
struct Colonne {
    const char16_t *entete;
    QString (*valeur)(const Source &);
};

// The header line of a table.
template <typename Source>
QString LigneEntete(const EcrivainCsv &csv, std::span<const Colonne<Source>> colonnes)
{
    QString ligne;
    bool premier = true;
    for (const Colonne<Source> &c : colonnes) {
        csv.ajouteChamp(ligne, QString::fromUtf16(c.entete), premier);
        premier = false;
    }
    return ligne;
}

// One row: each column's value of the source, in the table's order.
template <typename Source>
QString LigneValeurs(const EcrivainCsv &csv, std::span<const Colonne<Source>> colonnes, const Source &source)
{
    QString ligne;
    bool premier = true;
    for (const Colonne<Source> &c : colonnes) {
        csv.ajouteChamp(ligne, c.valeur(source), premier);
        premier = false;
    }
    return ligne;
}

} // namespace tirolan
