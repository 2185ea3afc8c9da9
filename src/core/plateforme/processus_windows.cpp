/*
 * Tells whether a process number runs now by its exit code, and grants ownership of every path.
 */
#include "plateforme/processus.h"

#include <windows.h>

namespace tirolan {

bool ProcessusEnVie(qint64 pid)
{
    if (pid <= 0)
        return false;
    HANDLE processus = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!processus)
        return GetLastError() == ERROR_ACCESS_DENIED; // there, but not ours to look at
    DWORD code = 0;
    // An ended process can still be opened while some handle to it lives; only STILL_ACTIVE
    // counts.
    const bool enVie = GetExitCodeProcess(processus, &code) && code == STILL_ACTIVE;
    CloseHandle(processus);
    return enVie;
}

bool AppartientAUtilisateur(const QString &)
{
    return true;
}

} // namespace tirolan
