#pragma once

#include <QString>

namespace tirolan {

// Whether a process of that number runs now (of any user). A number the system gave to another
// program since counts as running: what is kept for it is then kept, never removed wrongly.
bool ProcessusEnVie(qint64 pid);

// Whether the file or folder belongs to the user running this program (on Windows, where each
// user has a temporary folder of their own, what is found in it does).
bool AppartientAUtilisateur(const QString &chemin);

} // namespace tirolan
