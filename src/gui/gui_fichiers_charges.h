#pragma once

#include <QString>
#include <QStringList>

namespace tirolan {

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
