// A command line caught in the middle of a command: it installs the stop on signal as
// tirolan-cli does, holds a private folder with a file in it, says where, and waits to be
// stopped. tst_cli sends the signal and looks at what is left.

#include "plateforme/arret_signal.h"
#include "text/dossier_prive.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    tirolan::InstalleArretSurSignal(&tirolan::DossierPrive::supprimeTous);
    QCoreApplication app(argc, argv);
    tirolan::DossierPrive dossier;
    if (!dossier.isValid())
        return 2;
    QFile fichier(dossier.path() + QStringLiteral("/ElevesSansAdresses.XML"));
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write("<BEE_ELEVES/>") < 0)
        return 3;
    fichier.close();
    std::printf("%s\n", QFile::encodeName(dossier.path()).constData());
    std::fflush(stdout);
    for (;;)
        pause();
}
