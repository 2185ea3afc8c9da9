#include "plateforme/fichier_projete.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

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

namespace {

// The mappings watched, in a table the signal handler reads without a lock: a slot is filled
// (its end set last) and emptied (its start cleared first) with atomic stores.
struct Zone {
    std::atomic<std::uintptr_t> debut{0};
    std::atomic<std::uintptr_t> fin{0};
    std::atomic<bool> coupee{false};
};
constexpr int NombreZones = 16;
Zone Zones[NombreZones];
std::mutex VerrouZones; // between the threads that fill and empty slots, never in the handler
std::uintptr_t TaillePage = 4096;
struct sigaction Precedente;

// A page of a watched mapping past the file's new end: that page and the rest of the mapping
// become pages of zeros (mmap is a plain system call, safe here in practice), the slot says the
// file was cut, and the read that faulted is made again on the zeros. Any other SIGBUS is a
// fault of its own: the earlier action takes it.
void SurSigbus(int signal, siginfo_t *info, void *contexte)
{
    const auto adresse = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Zone &z : Zones) {
        const std::uintptr_t debut = z.debut.load();
        const std::uintptr_t fin = z.fin.load();
        if (debut == 0 || adresse < debut || adresse >= fin)
            continue;
        const std::uintptr_t page = adresse & ~(TaillePage - 1);
        const std::uintptr_t finPages = (fin + TaillePage - 1) & ~(TaillePage - 1);
        void *zeros = mmap(reinterpret_cast<void *>(page), size_t(finPages - page), PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            z.coupee.store(true);
            return;
        }
        break;
    }
    if (Precedente.sa_flags & SA_SIGINFO) {
        if (Precedente.sa_sigaction) {
            Precedente.sa_sigaction(signal, info, contexte);
            return;
        }
    } else if (Precedente.sa_handler != SIG_DFL && Precedente.sa_handler != SIG_IGN) {
        Precedente.sa_handler(signal);
        return;
    }
    // The default action: returning makes the read again, which now ends the process.
    struct sigaction defaut = {};
    defaut.sa_handler = SIG_DFL;
    sigemptyset(&defaut.sa_mask);
    sigaction(SIGBUS, &defaut, nullptr);
}

void InstalleGardien()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        if (const long page = sysconf(_SC_PAGESIZE); page > 0)
            TaillePage = std::uintptr_t(page);
        struct sigaction action = {};
        action.sa_sigaction = SurSigbus;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &Precedente);
    });
}

} // namespace

int FichierProjete::Garde(const char *debut, qsizetype taille)
{
    InstalleGardien();
    const std::lock_guard<std::mutex> verrou(VerrouZones);
    for (int i = 0; i < NombreZones; ++i)
        if (Zones[i].debut.load() == 0) {
            Zones[i].coupee.store(false);
            Zones[i].fin.store(reinterpret_cast<std::uintptr_t>(debut) + std::uintptr_t(taille));
            Zones[i].debut.store(reinterpret_cast<std::uintptr_t>(debut));
            return i;
        }
    return -1; // more mappings at once than the program ever makes: this one goes unwatched
}

void FichierProjete::LibereGarde(int garde)
{
    if (garde < 0)
        return;
    const std::lock_guard<std::mutex> verrou(VerrouZones);
    Zones[garde].debut.store(0);
    Zones[garde].fin.store(0);
}

bool FichierProjete::GardeCoupee(int garde) { return garde >= 0 && Zones[garde].coupee.load(); }

} // namespace tirolan
