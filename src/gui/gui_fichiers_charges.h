#pragma once

#include <QString>
#include <QStringList>

namespace tirolan {

// What a file dropped on the window or chosen among the recent files is, told by the same marks
// as the imports use: an XML file by its first element, a ZIP archive by the students file it
// holds.
enum class GenreDepot { Eleves, Sts, Structures, Autre };
GenreDepot ReconnaitDepot(const QString &chemin);

// The message of the files that cannot be loaded that way, saying which files can.
QString MessageDepotRefuse(const QStringList &refuses);
// The message of a recent file that is no longer there.
QString MessageFichierRecentIntrouvable(const QString &chemin);

// The files loaded last (students and staff), most recent first, kept per user beside the
// window placement so that they are there at the next start.
namespace FichiersRecents {
inline constexpr int Maximum = 5;
// The list with the file first, once (the same file by another spelling of its path too), cut
// to the maximum.
QStringList Ajoute(const QStringList &liste, const QString &chemin);
QStringList Lit();
void Ecrit(const QStringList &liste);
} // namespace FichiersRecents

} // namespace tirolan
