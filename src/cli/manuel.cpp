// tirolan-manuel MODELE SORTIE: the manual page of tirolan-cli, its model with the line
// ".\" [OPTIONS]" replaced by the sections the table of options gives. The marker is not of
// the form @NAME@, which configure_file would have replaced by nothing before we see it.
#include "cli/options_ligne_de_commande.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream erreurs(stderr);
    if (arguments.size() != 3) {
        erreurs << "usage : tirolan-manuel MODELE SORTIE\n";
        return 2;
    }
    QFile modele(arguments[1]);
    if (!modele.open(QIODevice::ReadOnly)) {
        erreurs << "tirolan-manuel : " << arguments[1] << " : " << modele.errorString() << '\n';
        return 1;
    }
    const QString marque = QStringLiteral(".\\\" [OPTIONS]\n");
    QString page = QString::fromUtf8(modele.readAll());
    if (page.count(marque) != 1) {
        erreurs << "tirolan-manuel : " << arguments[1] << " : la ligne « .\\\" [OPTIONS] » doit y être une fois\n";
        return 1;
    }
    page.replace(marque, tirolan::SectionsManuel());
    QSaveFile sortie(arguments[2]);
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(page.toUtf8()) < 0 || !sortie.commit()) {
        erreurs << "tirolan-manuel : " << arguments[2] << " : " << sortie.errorString() << '\n';
        return 1;
    }
    return 0;
}
