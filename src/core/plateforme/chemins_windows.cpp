/*
 * Hands libzip the path in UTF-8 and std::filesystem its UTF-16 as a wide string, and reads the
 * wide native form back.
 */
#include "plateforme/chemins.h"

namespace tirolan {

QByteArray CheminPourLibzip(const QString &chemin) { return chemin.toUtf8(); }

std::filesystem::path CheminSysteme(const QString &chemin) { return std::filesystem::path(chemin.toStdWString()); }

QString CheminDepuisSysteme(const std::filesystem::path &chemin) { return QString::fromStdWString(chemin.native()); }

} // namespace tirolan
