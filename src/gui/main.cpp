#include "app/emplacements.h"
#include "plateforme/arret_signal.h"
#include "text/dossier_prive.h"
#include "gui/fiche_principale.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    // Stopped by a signal during an archive import, the program removes the students' data it
    // took out, as the command line does.
    tirolan::InstalleArretSurSignal(&tirolan::DossierPrive::supprimeTous);
    QApplication app(argc, argv);
    tirolan::NommeApplication();
    // A light, plain look whatever the desktop's theme.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    // Qt's own words (file dialogs, standard buttons, context menus) in French, whatever the
    // machine's language: the program is French.
    QTranslator traductionQt;
    if (traductionQt.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    tirolan::TFichePrincipale fenetre;
    fenetre.show();
    return app.exec();
}
