#include "plateforme/processus.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace tirolan {

bool ProcessusEnVie(qint64 pid)
{
    if (pid <= 0)
        return false;
    // No signal is sent: the call only asks whether the process exists. EPERM means it does,
    // under another user.
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool AppartientAUtilisateur(const QString &chemin)
{
    const QFileInfo info(chemin);
    return info.exists() && info.ownerId() == uint(getuid());
}

} // namespace tirolan
