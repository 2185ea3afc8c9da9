#include "gui/application.h"

#include "app/emplacements.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QUrl>

namespace tirolan {

QString NomEntreeBureau() { return QStringLiteral("fr.zelmor.Tirolan"); }

std::unique_ptr<QTranslator> PrepareApplication(QApplication &application)
{
    Q_UNUSED(application);
    NommeApplication();
    // Wayland's application id and X11's hints name the desktop entry: a dock shows the
    // entry's icon and name for the window and keeps them together.
    QGuiApplication::setDesktopFileName(NomEntreeBureau());
    // Qt's own words (file dialogs, standard buttons, context menus) in French, whatever the
    // machine's language: the program is French.
    auto traduction = std::make_unique<QTranslator>();
    if (traduction->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduction.get());
    return traduction;
}

QStringList FichiersDesArguments(const QStringList &arguments)
{
    QStringList fichiers;
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.isEmpty())
            continue;
        if (options && a == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (options && a.startsWith(QLatin1Char('-')))
            continue;
        const QUrl url(a);
        fichiers.append(url.isLocalFile() ? url.toLocalFile() : QFileInfo(a).absoluteFilePath());
    }
    return fichiers;
}

bool AideDemandee(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--"))
            return false;
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return true;
    }
    return false;
}

QString TexteAideProgramme()
{
    return QStringLiteral(
        "Usage : tirolan [FICHIER…]\n\n"
        "Ouvre la fenêtre de Tirolan et charge les FICHIER donnés comme s'ils étaient déposés sur elle :\n"
        "l'archive ou le fichier XML des élèves (ExportXML_ElevesSansAdresses.zip) d'abord, puis le\n"
        "fichier STS Web (sts_emp_RNE_ANNEE.xml). Un nom qui commence par « - » se donne après « -- ».\n"
        "Dans la fenêtre, F1 ouvre l'aide. Pour les scripts : tirolan-cli --help.\n");
}

} // namespace tirolan
