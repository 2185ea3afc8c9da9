// The code table: any file loads; written and read back, it gives the same rows (a field cut
// at its capacity once kept blanks that the next load trimmed), each within its capacity.
#include "harnais.h"

#include "codes/disciplines.h"

#include <QDir>
#include <QFile>

namespace tirolan::fuzz {

namespace {
QStringList Rangees(const TListeDisciplinesOuFonctions &liste)
{
    QStringList r;
    for (int i = 0; i < liste.nombre(); ++i) {
        const TDisciplineOuFonction &l = liste.ligne(i);
        TIROLAN_EXIGE(l.Fonction().size() <= TDisciplineOuFonction::CapaciteFonction);
        TIROLAN_EXIGE(l.Code().size() <= TDisciplineOuFonction::CapaciteCode);
        TIROLAN_EXIGE(l.DisciplineOuFonction().size() <= TDisciplineOuFonction::CapaciteDiscipline);
        TIROLAN_EXIGE(l.Abreviation().size() <= TDisciplineOuFonction::CapaciteAbreviation);
        r.append(QStringList{l.Fonction(), l.Code(), l.DisciplineOuFonction(), l.Abreviation()}.join(u'\u0001'));
    }
    r.sort();
    return r;
}
} // namespace

int TableDesCodes(const std::uint8_t *octets, std::size_t taille)
{
    const QDir dossier(DossierDeTravail());
    const QString lu = dossier.filePath(QStringLiteral("DisciplinesOuFonctions.csv"));
    const QString ecrit = dossier.filePath(QStringLiteral("DisciplinesOuFonctions-ecrit.csv"));
    QFile f(lu);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(octets), qint64(taille));
    f.close();
    TListeDisciplinesOuFonctions liste;
    ChargeDisciplinesOuFonctions(liste, lu);
    TIROLAN_EXIGE(EnregistreDisciplinesOuFonctions(liste, ecrit));
    TListeDisciplinesOuFonctions relue;
    ChargeDisciplinesOuFonctions(relue, ecrit);
    // Rows equal in French order without case are written once: compare what is left of them.
    const QStringList avant = Rangees(liste);
    const QStringList apres = Rangees(relue);
    TIROLAN_EXIGE(apres.size() <= avant.size());
    for (const QString &r : apres)
        TIROLAN_EXIGE(avant.contains(r));
    // A second round trip changes nothing more.
    TIROLAN_EXIGE(EnregistreDisciplinesOuFonctions(relue, lu));
    TListeDisciplinesOuFonctions encore;
    ChargeDisciplinesOuFonctions(encore, lu);
    TIROLAN_EXIGE(Rangees(encore) == apres);
    return 0;
}

} // namespace tirolan::fuzz

TIROLAN_HARNAIS(TableDesCodes)
