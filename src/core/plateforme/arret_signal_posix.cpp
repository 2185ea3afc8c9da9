#include "plateforme/arret_signal.h"

#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace tirolan {

void InstalleArretSurSignal(void (*avantDeSortir)())
{
    // A closed pipe (tirolan-cli … | head) makes the writes fail instead of killing the process
    // where it stands.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGINT);
    sigaddset(&signaux, SIGTERM);
    sigaddset(&signaux, SIGHUP);
    // Held here, and in every thread started later, which inherits the mask: only the waiting
    // thread below receives them, and it may then do ordinary work, unlike a signal handler.
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
    std::thread([signaux, avantDeSortir] {
        int signal = 0;
        if (sigwait(&signaux, &signal) != 0)
            return;
        if (avantDeSortir)
            avantDeSortir();
        _exit(128 + signal);
    }).detach();
}

} // namespace tirolan
