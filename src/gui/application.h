#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QApplication;
class QTranslator;

namespace tirolan {

// The desktop program's settings of its application, before its first window: its names (the
// user's folder, and the desktop entry the docks match the window with), and Qt's own words in
// French. The look is the desktop's: its style and its palette, light or dark. Returns the
// translator, which must live as long as the application.
std::unique_ptr<QTranslator> PrepareApplication(QApplication &application);

// The name of the desktop entry, without ".desktop".
QString NomEntreeBureau();

// The files given on the command line (tirolan FICHIER…, the desktop's "Open with"): each
// argument after the program's name, as a path from the current folder, or a local file URL.
// An argument that starts with '-' is an option, not a file, unless it comes after "--".
QStringList FichiersDesArguments(const QStringList &arguments);

// True when the arguments ask for the usage ("--help" or "-h", before any "--").
bool AideDemandee(const QStringList &arguments);
// What "tirolan --help" prints.
QString TexteAideProgramme();

} // namespace tirolan
