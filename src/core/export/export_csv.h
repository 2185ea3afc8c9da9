#pragma once

#include "model/arbre.h"

#include <QString>
#include <QStringList>

namespace tirolan {

// The lines of the CSV export of a first-level branch: the header line first when asked for,
// then one line per person ("Elèves", "Professeurs", "Administratifs", "?") or per group
// ("Groupes interclasses"). *compte receives the number of people or groups written.
QStringList LignesCSV(const Noeud &B, bool AjouterEnteteCSV, int *compte = nullptr);

} // namespace tirolan
