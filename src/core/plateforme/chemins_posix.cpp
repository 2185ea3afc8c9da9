/*
 * Converts paths with Qt's local 8-bit file name encoding, giving libzip and std::filesystem the
 * same bytes, and decodes the native bytes back.
 */
#include "plateforme/chemins.h"

#include <QFile>

namespace tirolan {

QByteArray CheminPourLibzip(const QString &chemin) { return QFile::encodeName(chemin); }

std::filesystem::path CheminSysteme(const QString &chemin)
{
    return std::filesystem::path(QFile::encodeName(chemin).toStdString());
}

QString CheminDepuisSysteme(const std::filesystem::path &chemin)
{
    return QFile::decodeName(QByteArray::fromStdString(chemin.native()));
}

} // namespace tirolan
