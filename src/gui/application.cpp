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
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a.isEmpty())
            continue;
        const QUrl url(a);
        fichiers.append(url.isLocalFile() ? url.toLocalFile() : QFileInfo(a).absoluteFilePath());
    }
    return fichiers;
}

} // namespace tirolan
