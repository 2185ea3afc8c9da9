#pragma once

#include <QIcon>
#include <QPixmap>

namespace tirolan {

// Makes the program's pictures reachable (they live in a static library).
void InitialiseRessources();

// A picture of the tree, the tabs and the pop-up menus by its index (Images:: in arbre.h).
QIcon IconeImage(int index);
// A picture of the main menu: 0 load, 1 the help menu, 2 about, 3 quit.
QIcon IconeMenu(int index);
// The product picture of the About box and of the window.
QPixmap ImageProduit();

} // namespace tirolan
