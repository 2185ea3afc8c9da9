/*
 * Keeps the main window's position, size, maximised state, geometry and splitter state in the
 * user's native settings, under the organisation and application names.
 */
#include "app/position_fenetre.h"

#include "app/emplacements.h"

#include <QSettings>

namespace tirolan {

QSettings ReglagesUtilisateur()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, NomOrganisation(), NomApplication());
}

void SauvePositionFenetre(int Left, int Top, int Width, int Height)
{
    QSettings cle = ReglagesUtilisateur();
    // When the settings cannot be written, nothing is saved and no error is reported.
    if (!cle.isWritable())
        return;
    cle.setValue(QStringLiteral("PosX"), Left);
    cle.setValue(QStringLiteral("PosY"), Top);
    cle.setValue(QStringLiteral("Width"), Width);
    cle.setValue(QStringLiteral("Height"), Height);
    cle.sync();
}

void SauvePositionFenetre(const PositionFenetre &position)
{
    SauvePositionFenetre(position.PosX, position.PosY, position.Width, position.Height);
    // Opened again after the four numbers are synced, so both writes reach the same user settings.
    QSettings cle = ReglagesUtilisateur();
    if (!cle.isWritable())
        return;
    cle.setValue(QStringLiteral("Maximisee"), position.Maximisee);
    cle.setValue(QStringLiteral("Geometrie"), position.Geometrie);
    cle.setValue(QStringLiteral("Separateur"), position.Separateur);
    cle.sync();
}

PositionFenetre LitPositionFenetre()
{
    PositionFenetre p;
    const QSettings cle = ReglagesUtilisateur();
    int *valeurs[] = {&p.PosX, &p.PosY, &p.Width, &p.Height};
    const QString noms[] = {QStringLiteral("PosX"), QStringLiteral("PosY"), QStringLiteral("Width"),
                            QStringLiteral("Height")};
    // Reading stops at the first missing or non-integer value: if Width is absent, Width and
    // Height keep the defaults of PositionFenetre while PosX and PosY are read.
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = cle.value(noms[i]).toInt(&ok);
        if (!ok)
            break;
        *valeurs[i] = v;
    }
    // An absent Maximisee reads as not maximised.
    p.Maximisee = cle.value(QStringLiteral("Maximisee"), false).toBool();
    p.Geometrie = cle.value(QStringLiteral("Geometrie")).toByteArray();
    p.Separateur = cle.value(QStringLiteral("Separateur")).toByteArray();
    return p;
}

} // namespace tirolan
