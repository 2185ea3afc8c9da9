#pragma once

#include "export/colonnes.h"
#include "model/arbre.h"

#include <QString>
#include <QStringList>

#include <span>

namespace tirolan {

// A person as a branch export sees them: the captions of the branch and of the node they hang
// under (the first two columns of every layout of people), and their record.
struct PersonneExportee {
    const QString &branche;
    const QString &secteur;
    const TUtilisateur &u;
};

// The layouts of the branch export, each a table of columns.
namespace Dispositions {
std::span<const Colonne<PersonneExportee>> Eleves();
// Also the layout of "?".
std::span<const Colonne<PersonneExportee>> Professeurs();
std::span<const Colonne<PersonneExportee>> Administratifs();
std::span<const Colonne<TGroupe>> Groupes();
} // namespace Dispositions

// The lines of the CSV export of a first-level branch: the header line first when asked for,
// then one line per person ("Elèves", "Professeurs", "Administratifs", "?") or per group
// ("Groupes interclasses"). A class of "Elèves" gives its students' lines, as its branch would.
// *compte receives the number of people or groups written.
QStringList LignesCSV(const Noeud &B, bool AjouterEnteteCSV, int *compte = nullptr);

} // namespace tirolan
