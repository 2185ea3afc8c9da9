#pragma once

namespace tirolan {

// From this call on, SIGINT, SIGTERM and SIGHUP end the process only after the private
// folders of the command in progress are removed (DossierPrive), with the status 128 + the
// signal's number that a shell gives a command it stopped. Call it first thing in main, before
// any other thread starts: the signals are then held in every thread but one that waits for them.
void InstalleArretSurSignal();

} // namespace tirolan
