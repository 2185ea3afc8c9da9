// tirolan-cli: the program's commands without windows, for scripts and checks.
#include "app/emplacements.h"
#include "plateforme/arret_signal.h"
#include "plateforme/console.h"
#include "text/dossier_prive.h"
#include "cli/ligne_de_commande.h"

#include "cli/options_ligne_de_commande.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char **argv)
{
    tirolan::InstalleArretSurSignal(&tirolan::DossierPrive::supprimeTous);
    // The sheets' PDFs need Qt's fonts, which only a graphical application has: these commands
    // get one on the offscreen platform (no display needed), unless the user chose a platform.
    const QStringList arguments = [&] {
        QStringList a;
        for (int i = 1; i < argc; ++i)
            a.append(QString::fromLocal8Bit(argv[i]));
        return a;
    }();
    std::unique_ptr<QCoreApplication> application;
    if (tirolan::DemandeImpression(arguments)) {
#ifndef Q_OS_WIN // Windows' own platform needs no display
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *application;
    // The desktop program's names: an installed command line uses the same user folder, so it
    // sees the code table and the options the user set in the window.
    tirolan::NommeApplication();
    tirolan::PrepareSortiesConsole();
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    return tirolan::LigneDeCommande(app.arguments().mid(1), sortie, erreurs, QCoreApplication::applicationDirPath());
}
