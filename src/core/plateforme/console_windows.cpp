#include "plateforme/console.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace tirolan {

void PrepareSortiesConsole()
{
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Fails without a console (output sent to a file or a pipe), where nothing is to be done.
    SetConsoleOutputCP(CP_UTF8);
}

} // namespace tirolan
