#pragma once

namespace tirolan {

// Makes the standard output and error carry the program's text as it is written (UTF-8, lines
// ended by LF), so that a script reads the same bytes on every system. On POSIX they already do.
// On Windows the C library would turn every LF into CR LF (text mode), and the console would
// read the UTF-8 bytes in the OEM code page (850 on a French system: "ElÃ¨ves"): both streams go
// to binary mode, and the console, when there is one, is told the bytes are UTF-8. Call it
// before anything is written.
void PrepareSortiesConsole();

} // namespace tirolan
