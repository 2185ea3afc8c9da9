#pragma once

#include <QByteArray>
#include <QSettings>

namespace tirolan {

// The settings kept per user under "Zelmor Dev" / "Zelmor Tirolan": the window placement, the
// recent files, the About box's addresses.
QSettings ReglagesUtilisateur();

// The main window's placement, kept per user.
struct PositionFenetre {
    int PosX = -1;
    int PosY = -1;
    int Width = -1;
    int Height = -1;
    // Added to the four values: the window was closed maximised (it then comes back so, the four
    // values giving its normal bounds), and the toolkit's own record of the whole placement.
    bool Maximisee = false;
    QByteArray Geometrie;
    // The share of the users page between the tree and the details pane (the splitter's own
    // record); empty when never saved, as in a placement kept by an earlier version.
    QByteArray Separateur;
};

// Writes the four values together.
void SauvePositionFenetre(int Left, int Top, int Width, int Height);
// Writes the four values, then the state and the toolkit's record.
void SauvePositionFenetre(const PositionFenetre &position);
// PosX and PosY stay -1 when nothing was saved; the reading stops at the first missing value
// (the values read before it keep what was read).
PositionFenetre LitPositionFenetre();

} // namespace tirolan
