#include "plateforme/fichier_projete.h"

#include <sys/mman.h>

namespace tirolan {

void FichierProjete::RelachePages(const char *debut, qsizetype taille)
{
#ifdef __linux__
    // The pages of a file mapped read-only are only a copy of the file: Linux drops them at once,
    // and brings them back from the file if they are read again. Other systems take the advice
    // in ways of their own, and are left to manage their memory.
    madvise(const_cast<char *>(debut), size_t(taille), MADV_DONTNEED);
#else
    static_cast<void>(debut);
    static_cast<void>(taille);
#endif
}

} // namespace tirolan
