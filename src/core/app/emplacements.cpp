#include "app/emplacements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tirolan {

QString NomOrganisation() { return QStringLiteral("Zelmor Dev"); }
QString NomApplication() { return QStringLiteral("Zelmor Tirolan"); }

void NommeApplication()
{
    QCoreApplication::setOrganizationName(NomOrganisation());
    QCoreApplication::setApplicationName(NomApplication());
}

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
