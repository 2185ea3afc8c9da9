#pragma once

namespace tirolan {

// From this call on, SIGINT, SIGTERM and SIGHUP end the process only after avantDeSortir has
// run (the programs remove the private folders of the command in progress, DossierPrive), with
// the status 128 + the signal's number that a shell gives a command it stopped. Call it first
// thing in main, before any other thread starts: the signals are then held in every thread but
// one that waits for them. SIGPIPE is ignored: a write to a closed pipe fails, and the program
// that sees it ends as it does on the other signals.
//
// Windows has no such signals: the console's events do the same, with the status of the signal
// each stands for (arret_signal_windows.cpp): Ctrl+C and Ctrl+Break 130 (SIGINT), the console
// closed and the user's log-off 129 (SIGHUP), the system's shutdown 143 (SIGTERM).
void InstalleArretSurSignal(void (*avantDeSortir)());

} // namespace tirolan
