#include "gui/fiche_principale.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zelmor Dev"));
    QApplication::setApplicationName(QStringLiteral("Zelmor Tirolan"));
    // A light, plain look whatever the desktop's theme.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());

    tirolan::TFichePrincipale fenetre;
    fenetre.show();
    return app.exec();
}
