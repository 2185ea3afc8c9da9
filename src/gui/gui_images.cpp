/*
 * Hands out the program's pictures from the Qt resource file and registers those resources before
 * the first picture is loaded.
 */
#include "gui/gui_images.h"

#include "model/arbre.h"

#include <QHash>

// The resource initialiser must be called from the global namespace.
static void initialiseRessourcesTirolan() { Q_INIT_RESOURCE(tirolan); }

namespace tirolan {

void InitialiseRessources()
{
    // A function-local static is initialised once, on the first call, so the resources are
    // registered once however often this runs.
    static const bool fait = [] {
        initialiseRessourcesTirolan();
        return true;
    }();
    Q_UNUSED(fait);
}

QIcon IconeImage(int index)
{
    static QHash<int, QIcon> cache;
    // An index outside [0, Images::Nombre) gives a null icon and is not cached.
    if (index < 0 || index >= Images::Nombre)
        return {};
    auto it = cache.find(index);
    if (it == cache.end()) {
        InitialiseRessources();
        // The index is padded to two digits, e.g. 7 gives ":/images/image07.png".
        it = cache.insert(index, QIcon(QStringLiteral(":/images/image%1.png").arg(index, 2, 10, QLatin1Char('0'))));
    }
    return it.value();
}

QIcon IconeMenu(int index)
{
    InitialiseRessources();
    return QIcon(QStringLiteral(":/images/menu%1.png").arg(index));
}

QPixmap ImageProduit()
{
    InitialiseRessources();
    return QPixmap(QStringLiteral(":/images/produit.png"));
}

} // namespace tirolan
