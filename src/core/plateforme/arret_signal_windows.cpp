#include "plateforme/arret_signal.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tirolan {

namespace {

void (*AvantDeSortir)() = nullptr;

// The console's events stand for the POSIX signals, and the process ends with the status a
// POSIX shell gives a command that signal stopped, so that scripts read both systems alike:
// Ctrl+C and Ctrl+Break are the user's interruption (SIGINT, 2); the console closed and the
// user's log-off end the session the command runs in (SIGHUP, 1); the system's shutdown asks
// every process to end (SIGTERM, 15).
constexpr UINT StatutSigint = 128 + 2;
constexpr UINT StatutSighup = 128 + 1;
constexpr UINT StatutSigterm = 128 + 15;

// The system runs this on a thread of its own, so it may do ordinary work, as the POSIX thread
// that waits for the signals does.
BOOL WINAPI ArretSurEvenement(DWORD evenement)
{
    UINT statut = 0;
    switch (evenement) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: statut = StatutSigint; break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT: statut = StatutSighup; break;
    case CTRL_SHUTDOWN_EVENT: statut = StatutSigterm; break;
    default: return FALSE; // left to the next handler, the system's own at the end
    }
    if (AvantDeSortir)
        AvantDeSortir();
    // Ended at once, as _exit does on POSIX: the other threads are stopped wherever they are,
    // and running the libraries' clean-up behind them (ExitProcess) could wait forever on a
    // lock one of them held.
    TerminateProcess(GetCurrentProcess(), statut);
    return TRUE;
}

} // namespace

// A program without a console (the desktop program) gets none of these events: the system's
// end of session reaches it as a window message, which Qt turns into the window's closing.
void InstalleArretSurSignal(void (*avantDeSortir)())
{
    AvantDeSortir = avantDeSortir;
    SetConsoleCtrlHandler(ArretSurEvenement, TRUE);
}

} // namespace tirolan
