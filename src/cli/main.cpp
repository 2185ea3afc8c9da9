// tirolan-cli: the program's commands without windows, for scripts and checks.
#include "cli/arret_signal.h"
#include "cli/ligne_de_commande.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    tirolan::InstalleArretSurSignal();
    QCoreApplication app(argc, argv);
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    return tirolan::LigneDeCommande(app.arguments().mid(1), sortie, erreurs, QCoreApplication::applicationDirPath());
}
