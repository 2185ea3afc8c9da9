#include "app/emplacements.h"

#include <QDir>
#include <QFileInfo>

namespace tirolan {

QString DossierDonneesPartagees(const QString &repertoireProgramme)
{
    if (repertoireProgramme.isEmpty())
        return {};
    const QString dossier =
        QDir::cleanPath(QDir(repertoireProgramme).absoluteFilePath(QStringLiteral("../share/tirolan")));
    if (!QFileInfo(dossier).isDir())
        return {};
    return dossier + QLatin1Char('/');
}

} // namespace tirolan
