#pragma once

#include "model/arbre.h"

#include <QString>

namespace tirolan {

// The text of the details box for a node of the users tree: a group, a student, a teacher
// (also under "?") or a member of the administrative staff. Empty when the node has no box
// (the root, a branch, a class, a discipline, a member class, a class under a teacher...).
QString TexteDetails(const Noeud *noeud);

} // namespace tirolan
