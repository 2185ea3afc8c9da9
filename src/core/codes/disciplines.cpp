#include "codes/disciplines.h"

#include "text/fichier.h"
#include "text/comparaison.h"
#include "text/cp1252.h"
#include "text/fichier_texte.h"
#include "text/utilitaires.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace tirolan {

namespace {

QString DansCapacite(const QString &t, int capacite)
{
    return VersCp1252Possible(t).left(capacite);
}

// The lookup key of a row: function code and code joined, a to z folded when compared.
QString Cle(const TDisciplineOuFonction &ligne)
{
    return ligne.Fonction() + ligne.Code();
}

QString Cle(const QString &fonction, const QString &code)
{
    return fonction + code;
}

const QChar Guillemet = QLatin1Char('"');

// A field holding the separator or a double quote is written between double quotes, its own
// quotes doubled: the field splitting keeps it whole and the reader un-doubles them.
QString ChampEcrit(const QString &champ)
{
    if (!champ.contains(QLatin1Char(';')) && !champ.contains(Guillemet))
        return champ;
    QString r = champ;
    r.replace(QLatin1String("\""), QLatin1String("\"\""));
    return Guillemet + r + Guillemet;
}

// Field N of a row line: trimmed and unquoted; inside a quoted field, doubled quotes stand for
// one quote.
QString ChampLu(const QString &ligne, int numero)
{
    const QString brut = Trimme(ExtraitChampBrut(ligne, QLatin1Char(';'), numero));
    QString champ = ChampCSV(ligne, numero);
    if (brut.size() >= 2 && brut.front() == Guillemet && brut.back() == Guillemet)
        champ.replace(QLatin1String("\"\""), QLatin1String("\""));
    return champ;
}

} // namespace

void TDisciplineOuFonction::setFonction(const QString &t)
{
    m_fonction = DansCapacite(t, CapaciteFonction);
}

void TDisciplineOuFonction::setCode(const QString &t)
{
    m_code = DansCapacite(t, CapaciteCode);
}

void TDisciplineOuFonction::setDisciplineOuFonction(const QString &t)
{
    m_discipline = DansCapacite(t, CapaciteDiscipline);
}

void TDisciplineOuFonction::setAbreviation(const QString &t)
{
    m_abreviation = DansCapacite(t, CapaciteAbreviation);
}

int ChargeDisciplinesOuFonctions(TListeDisciplinesOuFonctions &liste, const QString &chemin)
{
    QStringList lignes;
    if (QFileInfo::exists(chemin) && LitLignesFichier(chemin, lignes)) {
        for (const QString &brute : std::as_const(lignes)) {
            const QString ligne = Trimme(brute);
            if (ligne.isEmpty() || ligne.front() == QLatin1Char('#'))
                continue;
            auto row = std::make_unique<TDisciplineOuFonction>();
            row->setFonction(MajusculesAZ(ChampLu(ligne, 1)));
            row->setCode(MajusculesAZ(ChampLu(ligne, 2)));
            row->setDisciplineOuFonction(ChampLu(ligne, 3));
            row->setAbreviation(ChampLu(ligne, 4));
            liste.push_back(std::move(row));
        }
    }
    // The lookup halves the table by key: a file edited by hand in any order must still
    // resolve every code, so the table is put in key order (rows of equal key keep theirs).
    std::stable_sort(liste.begin(), liste.end(), [](const PDisciplineOuFonction &a, const PDisciplineOuFonction &b) {
        return CompareAZ(Cle(*a), Cle(*b)) < 0;
    });
    return int(liste.size());
}

bool EnregistreDisciplinesOuFonctions(const TListeDisciplinesOuFonctions &liste, const QString &chemin,
                                      QString *erreur)
{
    QStringList lignes;
    lignes.reserve(qsizetype(liste.size()));
    for (const PDisciplineOuFonction &row : liste)
        lignes.append(ChampEcrit(row->Fonction()) + QLatin1Char(';') + ChampEcrit(row->Code()) + QLatin1Char(';')
                      + ChampEcrit(row->DisciplineOuFonction()) + QLatin1Char(';')
                      + ChampEcrit(row->Abreviation()));

    // Sorted case-insensitively in French; a line equal to one already taken is written once.
    const QCollator collateur = CollateurFrancais(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> cles;
    cles.reserve(lignes.size());
    for (const QString &l : std::as_const(lignes))
        cles.push_back(collateur.sortKey(l));
    std::vector<qsizetype> ordre(lignes.size());
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](qsizetype a, qsizetype b) { return cles[a].compare(cles[b]) < 0; });
    QStringList triees;
    triees.reserve(lignes.size());
    qsizetype precedent = -1;
    for (const qsizetype i : ordre) {
        if (precedent >= 0 && cles[precedent].compare(cles[i]) == 0)
            continue;
        triees.append(lignes.at(i));
        precedent = i;
    }
    return EcritFichierEntier(chemin, TexteUtf8AvecBom(triees), erreur);
}

QString LibelleDisciplineOuFonction(const TListeDisciplinesOuFonctions &liste, const QString &fonction,
                                    const QString &code)
{
    static const QStringList fonctionsProfs = {QStringLiteral("FIJ"), QStringLiteral("ENS"), QStringLiteral("MAR"),
                                               QStringLiteral("RPJ")};
    const bool prof = std::any_of(fonctionsProfs.cbegin(), fonctionsProfs.cend(),
                                  [&](const QString &f) { return EgalAZ(f, fonction); });
    const QString cle = Cle(fonction, code);
    qsizetype bas = 0;
    qsizetype haut = qsizetype(liste.size()) - 1;
    while (bas <= haut) {
        const qsizetype milieu = (bas + haut) / 2;
        const TDisciplineOuFonction &row = *liste[std::size_t(milieu)];
        const QString cleLigne = Cle(row);
        if (EgalAZ(cleLigne, cle))
            return row.Abreviation();
        if (CompareAZ(cle, cleLigne) > 0)
            bas = milieu + 1;
        else
            haut = milieu - 1;
    }
    // A row changed on the codes page keeps its place and may leave key order: the halving then
    // misses it, and a walk of the table (a few dozen rows) finds it.
    for (const PDisciplineOuFonction &row : liste)
        if (EgalAZ(Cle(*row), cle))
            return row->Abreviation();
    return prof ? QStringLiteral("ProfsAutres") : QStringLiteral("AdminAutres");
}

int PositionDisciplineOuFonction(const TListeDisciplinesOuFonctions &liste, const TDisciplineOuFonction &ligne)
{
    const QString cle = Cle(ligne);
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (CompareAZ(Cle(*liste[i]), cle) >= 0)
            return int(i);
    return int(liste.size());
}

void CopieDisciplineOuFonction(const TDisciplineOuFonction &source, TDisciplineOuFonction &destination)
{
    destination.setFonction(source.Fonction());
    destination.setCode(source.Code());
    destination.setDisciplineOuFonction(source.DisciplineOuFonction());
    destination.setAbreviation(source.Abreviation());
}

} // namespace tirolan
