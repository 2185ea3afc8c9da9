#include "plateforme/fichier_projete.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tirolan {

void FichierProjete::RelachePages(const char *debut, qsizetype taille)
{
    // Unlocking pages that were never locked takes them out of the working set (the call then
    // fails with ERROR_NOT_LOCKED, as documented): a view of a file read-only holds nothing but
    // the file, so they come back from it if they are read again. The thread's last error is
    // kept, for it may still hold the reason of a failure not yet told.
    const DWORD derniere = GetLastError();
    VirtualUnlock(const_cast<char *>(debut), SIZE_T(taille));
    SetLastError(derniere);
}

// Windows raises an in-page error (not a signal) for a view of a file cut while mapped; MinGW has
// no structured exception handling to catch it in place, and a file opened by Qt for reading
// is seldom cut meanwhile there: the mapping goes unwatched.
int FichierProjete::Garde(const char *, qsizetype) { return -1; }

void FichierProjete::LibereGarde(int) { }

bool FichierProjete::GardeCoupee(int) { return false; }

} // namespace tirolan
