/*
 * Opens an address with the desktop and words the French message shown when that fails, chosen by
 * the address's kind: a local file is named as a folder, a mailto address by its recipient, any
 * other as a web address.
 */
#include "gui/ouverture_externe.h"

#include <QDesktopServices>
#include <QDir>

namespace tirolan {

// An invalid address is refused without asking the desktop.
bool OuvreExterne(const QUrl &adresse) { return adresse.isValid() && QDesktopServices::openUrl(adresse); }

QString MessageOuvertureImpossible(const QUrl &adresse)
{
    if (adresse.isLocalFile())
        return QStringLiteral("Le dossier \"%1\" n'a pas pu être ouvert : aucun programme du bureau n'est prévu "
                              "pour cela.\nOuvrez-le depuis votre gestionnaire de fichiers.")
            .arg(QDir::toNativeSeparators(adresse.toLocalFile()));
    if (adresse.scheme() == QLatin1String("mailto"))
        return QStringLiteral("Aucun programme de messagerie n'a pu être ouvert pour écrire à %1.\nÉcrivez à cette "
                              "adresse depuis votre messagerie.")
            .arg(adresse.path());
    return QStringLiteral("Aucun navigateur n'a pu être ouvert pour l'adresse %1.\nCopiez-la dans votre navigateur.")
        .arg(adresse.toString());
}

} // namespace tirolan
