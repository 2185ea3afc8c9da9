#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace tirolan {

// A path of ours (QString, '/' or '\\') as the other libraries take it, without ever going
// through an 8-bit code page that could not hold every character of a folder's name
// ("Téléchargements" under a Windows user name in another script).

// For libzip's zip_open: the local 8-bit encoding on POSIX, where file names are bytes; UTF-8
// on Windows, where libzip turns the name into UTF-16 itself.
QByteArray CheminPourLibzip(const QString &chemin);

// For std::filesystem: the local 8-bit encoding on POSIX; UTF-16 on Windows, the system's own.
std::filesystem::path CheminSysteme(const QString &chemin);
// And back, for what is shown or compared in Qt.
QString CheminDepuisSysteme(const std::filesystem::path &chemin);

} // namespace tirolan
