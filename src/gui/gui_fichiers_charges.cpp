/*
 * Keeps the list of recently loaded files in the user's settings. Lit reads it back with empty
 * entries dropped and cut to Maximum. Ajoute builds a new list with a given path at its head, and
 * Ecrit stores the list again.
 */
#include "gui/gui_fichiers_charges.h"
#include "app/position_fenetre.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tirolan {

namespace {

const QString CleFichiersRecents = QStringLiteral("FichiersRecents");

// The path that names the file whatever the spelling it was given by ("./", "..", links apart).
QString CheminComplet(const QString &chemin) { return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath()); }

} // namespace

QString MessageFichierRecentIntrouvable(const QString &chemin)
{
    return QStringLiteral("Le fichier \"%1\" est introuvable.\nIl est retiré des fichiers récents.")
        .arg(QDir::toNativeSeparators(chemin));
}

namespace FichiersRecents {

QStringList Ajoute(const QStringList &liste, const QString &chemin)
{
    const QString nouveau = CheminComplet(chemin);
    QStringList r{nouveau};
    // An older entry is dropped when, made absolute and cleaned, it equals the new path, so
    // "./a.csv" and the same file by its full path count once; with Maximum 5, at most four older
    // entries follow.
    for (const QString &f : liste)
        if (r.size() < Maximum && !f.isEmpty() && CheminComplet(f) != nouveau)
            r.append(f);
    return r;
}

QStringList Lit()
{
    QStringList liste = ReglagesUtilisateur().value(CleFichiersRecents).toStringList();
    liste.removeAll(QString());
    return liste.mid(0, Maximum);
}

void Ecrit(const QStringList &liste)
{
    QSettings reglages = ReglagesUtilisateur();
    // Settings that cannot be written are left as they are, with no error raised.
    if (!reglages.isWritable())
        return;
    reglages.setValue(CleFichiersRecents, liste);
    reglages.sync();
}

} // namespace FichiersRecents

} // namespace tirolan
