#include "gui/application.h"
#include "gui/fiche_principale.h"
#include "plateforme/arret_signal.h"
#include "plateforme/console.h"
#include "text/dossier_prive.h"

#include <QApplication>
#include <QStringList>
#include <QTextStream>
#include <QTranslator>

int main(int argc, char **argv)
{
    // Stopped by a signal during an archive import, the program removes the students' data it
    // took out, as the command line does.
    tirolan::InstalleArretSurSignal(&tirolan::DossierPrive::supprimeTous);
    // tirolan --help: the usage on standard output, before any window (and without a display).
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (tirolan::AideDemandee(arguments)) {
        tirolan::PrepareSortiesConsole();
        QTextStream(stdout) << tirolan::TexteAideProgramme();
        return 0;
    }
    QApplication app(argc, argv);
    const std::unique_ptr<QTranslator> traduction = tirolan::PrepareApplication(app);

    tirolan::TFichePrincipale fenetre;
    fenetre.show();
    // tirolan FICHIER…: loaded as files dropped on the window, once it is on screen.
    fenetre.ChargeAuDemarrage(tirolan::FichiersDesArguments(QCoreApplication::arguments()));
    return app.exec();
}
