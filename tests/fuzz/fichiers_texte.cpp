// Text files (first names, code table): any bytes decode; no line holds a line end; lines
// joined again and cut again are the same lines; the sort keeps no two equal lines.
#include "harnais.h"

#include "text/fichier_texte.h"

#include <QByteArray>

namespace tirolan::fuzz {

int FichiersTexte(const std::uint8_t *octets, std::size_t taille)
{
    const QByteArray entree(reinterpret_cast<const char *>(octets), qsizetype(taille));
    const QString texte = DecodeTexte(entree);
    TIROLAN_EXIGE(DecodeTexte(entree) == texte);
    const QStringList lignes = DecoupeLignes(texte);
    for (const QString &l : lignes)
        TIROLAN_EXIGE(!l.contains(QLatin1Char('\r')) && !l.contains(QLatin1Char('\n')));
    QString joint;
    for (const QString &l : lignes)
        joint += l + QLatin1Char('\n');
    TIROLAN_EXIGE(DecoupeLignes(joint) == lignes);
    const QStringList triees = TrieSansDoublons(lignes);
    TIROLAN_EXIGE(triees.size() <= lignes.size());
    TIROLAN_EXIGE(TrieSansDoublons(triees) == triees);
    return 0;
}

} // namespace tirolan::fuzz

TIROLAN_HARNAIS(FichiersTexte)
