/*
 * Reads, clears and sorts the calling thread's errno into the GenreErreur kinds that the Windows
 * version also gives, so that a failed file operation is told to the user in the same words on
 * both systems.
 */
#include "plateforme/erreur_systeme.h"

#include <cerrno>

namespace tirolan {

int ErreurSysteme() { return errno; }

void EffaceErreurSysteme() { errno = 0; }

GenreErreur GenreErreurSysteme(int code)
{
    switch (code) {
    case 0: return GenreErreur::Aucune;
    case EACCES:
    case EPERM: return GenreErreur::AccesRefuse;
    case EROFS: return GenreErreur::LectureSeule;
    // A full disk and, where the system defines EDQUOT, an exceeded quota give the same kind.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return GenreErreur::DisquePlein;
    case ENOENT:
    case ENOTDIR: return GenreErreur::DossierIntrouvable;
    case EISDIR: return GenreErreur::EstUnDossier;
    case ENAMETOOLONG: return GenreErreur::NomTropLong;
    case EMFILE:
    case ENFILE: return GenreErreur::TropDeFichiersOuverts;
    case EIO: return GenreErreur::ErreurSupport;
    case EBUSY:
    case ETXTBSY: return GenreErreur::FichierOccupe;
    case EFBIG: return GenreErreur::FichierTropGrand;
    default: return GenreErreur::Autre;
    }
}

} // namespace tirolan
