#include "app/emplacements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tirolan {

QString NomOrganisation() { return QStringLiteral("Zelmor Dev"); }
QString NomApplication() { return QStringLiteral("Zelmor Tirolan"); }

void NommeApplication()
{
    QCoreApplication::setOrganizationName(NomOrganisation());
    QCoreApplication::setApplicationName(NomApplication());
}

QString NomDesinstallateur() { return QStringLiteral("desinstaller-tirolan.exe"); }

QString DossierDonneesPartagees(const QString &repertoireProgramme)
{
    if (repertoireProgramme.isEmpty())
        return {};
    // Installed by the Windows setup: the shipped files lie beside the executable, in a folder
    // (Program Files, or the user's own programs folder) that the uninstaller empties.
    if (QFileInfo(QDir(repertoireProgramme).filePath(NomDesinstallateur())).isFile()) {
        const QString dossier = QDir::cleanPath(QDir(repertoireProgramme).absolutePath());
        return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
    }
    const QString dossier =
        QDir::cleanPath(QDir(repertoireProgramme).absoluteFilePath(QStringLiteral("../share/tirolan")));
    if (!QFileInfo(dossier).isDir())
        return {};
    return dossier + QLatin1Char('/');
}

QString DossierUtilisateurSysteme()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
#endif
}

} // namespace tirolan
