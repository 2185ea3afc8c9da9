#pragma once

namespace tirolan {

// The main window's placement, kept per user under "Zelmor Dev" / "Zelmor Tirolan".
struct PositionFenetre {
    int PosX = -1;
    int PosY = -1;
    int Width = -1;
    int Height = -1;
};

// Writes the four values together.
void SauvePositionFenetre(int Left, int Top, int Width, int Height);
// PosX and PosY stay -1 when nothing was saved; the reading stops at the first missing value
// (the values read before it keep what was read).
PositionFenetre LitPositionFenetre();

} // namespace tirolan
