// tirolan-cli: the program's commands without windows, for scripts and checks.
#include "app/emplacements.h"
#include "plateforme/arret_signal.h"
#include "plateforme/console.h"
#include "text/dossier_prive.h"
#include "cli/ligne_de_commande.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    tirolan::InstalleArretSurSignal(&tirolan::DossierPrive::supprimeTous);
    QCoreApplication app(argc, argv);
    // The desktop program's names: an installed command line uses the same user folder, so it
    // sees the code table and the options the user set in the window.
    tirolan::NommeApplication();
    tirolan::PrepareSortiesConsole();
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    return tirolan::LigneDeCommande(app.arguments().mid(1), sortie, erreurs, QCoreApplication::applicationDirPath());
}
