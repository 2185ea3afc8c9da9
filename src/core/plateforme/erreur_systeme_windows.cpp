#include "plateforme/erreur_systeme.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tirolan {

// Qt's file classes call the Windows API and never set errno: the reason is in the thread's
// last error.
int ErreurSysteme() { return static_cast<int>(GetLastError()); }

void EffaceErreurSysteme() { SetLastError(0); }

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW-w64's headers (version 10) lack.
constexpr DWORD ErreurQuotaDepasse = 1295;

// The Windows numbers of the same situations as the POSIX ones, so that both systems give the
// user the same words.
GenreErreur GenreErreurSysteme(int code)
{
    switch (static_cast<DWORD>(code)) {
    case ERROR_SUCCESS: return GenreErreur::Aucune;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return GenreErreur::AccesRefuse;
    case ERROR_WRITE_PROTECT: return GenreErreur::LectureSeule;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ErreurQuotaDepasse: return GenreErreur::DisquePlein;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return GenreErreur::DossierIntrouvable;
    case ERROR_DIRECTORY: return GenreErreur::EstUnDossier;
    case ERROR_FILENAME_EXCED_RANGE: return GenreErreur::NomTropLong;
    case ERROR_TOO_MANY_OPEN_FILES: return GenreErreur::TropDeFichiersOuverts;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_IO_DEVICE: return GenreErreur::ErreurSupport;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
    case ERROR_USER_MAPPED_FILE: return GenreErreur::FichierOccupe;
    case ERROR_FILE_TOO_LARGE: return GenreErreur::FichierTropGrand;
    default: return GenreErreur::Autre;
    }
}

} // namespace tirolan
