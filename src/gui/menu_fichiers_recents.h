#pragma once

#include <QMenu>

namespace tirolan {

// The "Fichiers récents" menu: the files loaded last, numbered, the most recent first, as
// FichiersRecents keeps them for the user, and the command that empties the list. Choosing a
// file tells the window, which loads it.
class MenuFichiersRecents : public QMenu {
    Q_OBJECT
public:
    explicit MenuFichiersRecents(QWidget *parent = nullptr);

    // The files put first in the list, one after the other (the last given ends first); the
    // list is saved and the items made again only when that changed it.
    void ajoute(const QStringList &chemins);
    // A file taken out of the list (it is no longer there).
    void retire(const QString &chemin);
    // The items made again from the list as saved.
    void metAJour();

signals:
    void fichierChoisi(const QString &chemin);

private:
    void ecrit(const QStringList &liste);
};

} // namespace tirolan
