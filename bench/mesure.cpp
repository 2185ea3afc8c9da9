#include "mesure.h"

#include <cstddef>
#include <ctime>
#include <sys/mman.h>

namespace tirolan::bench {

double CpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// This virtual machine gives memory freed for a couple of seconds back to its host, and touching
// such memory again costs far more than memory the host still backs (256 MB: about 0.5 s of
// processor time against 0.02 to 0.06 s), a cost no physical machine has, falling on a run by
// chance and the more heavily the more memory it takes. Each measured run therefore starts right
// after a gigabyte has been touched and given back here, so that every run finds memory its host
// backs: the run still pays for its own page faults, only not for the host's.
void ChauffeMemoire()
{
    constexpr size_t taille = size_t(1) << 30;
    void *p = mmap(nullptr, taille, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return;
    madvise(p, taille, MADV_HUGEPAGE);
    auto *octets = static_cast<volatile char *>(p);
    for (size_t i = 0; i < taille; i += 4096)
        octets[i] = 1;
    munmap(p, taille);
}


} // namespace tirolan::bench
