/*
 * Keeps the recent-files menu in step with the list FichiersRecents stores. ajoute and retire read
 * the stored list, change it and hand it to ecrit, which saves it and rebuilds every item from the
 * list as read back.
 */
#include "gui/menu_fichiers_recents.h"

#include "gui/gui_fichiers_charges.h"

#include <QDir>

namespace tirolan {

MenuFichiersRecents::MenuFichiersRecents(QWidget *parent)
    : QMenu(QStringLiteral("Fichiers &récents"), parent)
{
    setObjectName(QStringLiteral("FichiersRecents1"));
}

void MenuFichiersRecents::ajoute(const QStringList &chemins)
{
    const QStringList avant = FichiersRecents::Lit();
    QStringList recents = avant;
    for (const QString &chemin : chemins)
        recents = FichiersRecents::Ajoute(recents, chemin);
    // Only a changed list is saved and the menu rebuilt.
    if (recents != avant)
        ecrit(recents);
}

void MenuFichiersRecents::retire(const QString &chemin)
{
    QStringList recents = FichiersRecents::Lit();
    recents.removeAll(chemin);
    // The list is written and the menu rebuilt even when the path was not in it.
    ecrit(recents);
}

void MenuFichiersRecents::ecrit(const QStringList &liste)
{
    FichiersRecents::Ecrit(liste);
    metAJour();
}

void MenuFichiersRecents::metAJour()
{
    // The list changes after one of its own items was chosen: the items go once that choice
    // has been handled.
    for (QAction *a : actions()) {
        removeAction(a);
        // The old actions live until deleteLater runs, so their names are cleared for lookups by
        // name to find only the new items.
        a->setObjectName(QString());
        a->deleteLater();
    }
    const QStringList recents = FichiersRecents::Lit();
    int numero = 0;
    for (const QString &chemin : recents) {
        ++numero;
        // The number is the item's mnemonic; each "&" in the path is doubled so it shows as
        // itself, e.g. "&1 C:\A&&B" reads "1 C:\A&B".
        QAction *a = addAction(QStringLiteral("&%1 %2").arg(numero).arg(
            QDir::toNativeSeparators(chemin).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        a->setObjectName(QStringLiteral("FichierRecent%1").arg(numero));
        a->setData(chemin);
        connect(a, &QAction::triggered, this, [this, chemin] { emit fichierChoisi(chemin); });
    }
    // An empty list shows one greyed "(aucun)" and no command to empty it.
    if (recents.isEmpty()) {
        QAction *aucun = addAction(QStringLiteral("(aucun)"));
        aucun->setEnabled(false);
        return;
    }
    addSeparator();
    QAction *vider = addAction(QStringLiteral("Vider la liste"));
    vider->setObjectName(QStringLiteral("ViderFichiersRecents"));
    connect(vider, &QAction::triggered, this, [this] { ecrit({}); });
}

} // namespace tirolan
