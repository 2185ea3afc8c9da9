#pragma once

#include <QString>

namespace tirolan {

// A text as a file name every system takes: the characters Windows forbids in a name (also
// refused by USB keys and network shares), \ / : * ? " < > |, each become "_".
inline QString NomDeFichierPossible(QString texte)
{
    for (QChar &c : texte)
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return texte;
}

} // namespace tirolan
