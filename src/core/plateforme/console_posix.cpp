#include "plateforme/console.h"

namespace tirolan {

void PrepareSortiesConsole() { }

} // namespace tirolan
