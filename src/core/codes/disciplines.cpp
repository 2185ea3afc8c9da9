#include "codes/disciplines.h"

#include "text/comparaison.h"
#include "text/csv.h"
#include "text/fichier.h"
#include "text/cp1252.h"
#include "text/fichier_texte.h"
#include "text/utilitaires.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace tirolan {

namespace {

// A cut can leave blanks or control characters at the new end, which the next load would trim:
// the cut text is trimmed at once, so a row written and read back stays the same.
QString DansCapacite(const QString &t, int capacite)
{
    const QString r = VersCp1252Possible(t);
    return r.size() > capacite ? Trimme(r.left(capacite)) : r;
}

// The lookup key of a row: function code and code joined, a to z folded when compared.
QString Cle(const TDisciplineOuFonction &ligne) { return ligne.Fonction() + ligne.Code(); }

QString Cle(const QString &fonction, const QString &code) { return fonction + code; }

const QChar Guillemet = QLatin1Char('"');

// A field holding the separator or a double quote is written between double quotes, its own
// quotes doubled: the field splitting keeps it whole and the reader un-doubles them. So is a
// field the reader would otherwise change: one that starts or ends with a blank or a control
// character (an unquoted field is trimmed), or that starts with '#' (first on its line, it
// would make a comment of the row). The labels are the user's own: kept as typed otherwise.
const EcrivainCsv &CsvTableDesCodes()
{
    static const EcrivainCsv csv(RegleCsv{QLatin1Char(';'), RegleCsv::Guillemets::TableDesCodes, false});
    return csv;
}

// Field N of a row line: trimmed and unquoted; inside a quoted field, doubled quotes stand for
// one quote.
QString ChampLu(const QString &ligne, int numero)
{
    const QString brut = Trimme(ExtraitChampBrut(ligne, QLatin1Char(';'), numero));
    QString champ = ChampCSV(ligne, numero);
    if (brut.size() >= 2 && brut.front() == Guillemet && brut.back() == Guillemet)
        champ = Remplace(champ, u"\"\"", u"\"");
    return champ;
}

} // namespace

void TDisciplineOuFonction::setFonction(const QString &t) { m_fonction = DansCapacite(t, CapaciteFonction); }

void TDisciplineOuFonction::setCode(const QString &t) { m_code = DansCapacite(t, CapaciteCode); }

void TDisciplineOuFonction::setDisciplineOuFonction(const QString &t)
{
    m_discipline = DansCapacite(t, CapaciteDiscipline);
}

void TDisciplineOuFonction::setAbreviation(const QString &t) { m_abreviation = DansCapacite(t, CapaciteAbreviation); }

TListeDisciplinesOuFonctions::~TListeDisciplinesOuFonctions()
{
    for (Observateur *o : m_observateurs)
        o->tableDetruite();
}

void TListeDisciplinesOuFonctions::ajouteObservateur(Observateur *observateur)
{
    m_observateurs.push_back(observateur);
}

void TListeDisciplinesOuFonctions::retireObservateur(Observateur *observateur)
{
    std::erase(m_observateurs, observateur);
}

int TListeDisciplinesOuFonctions::Charge(const QString &chemin)
{
    m_fichier = chemin;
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
            m_lignes.push_back(std::move(row));
        }
    }
    // A file edited by hand in any order must still resolve every code: the table is put in
    // key order (rows of equal key keep theirs), which is then also the index's order.
    std::stable_sort(
        m_lignes.begin(), m_lignes.end(),
        [](const PDisciplineOuFonction &a, const PDisciplineOuFonction &b) { return CompareAZ(Cle(*a), Cle(*b)) < 0; });
    reindexe();
    for (Observateur *o : m_observateurs)
        o->tableChargee();
    return nombre();
}

Resultat<> TListeDisciplinesOuFonctions::Enregistre(const QString &chemin) const
{
    QStringList lignes;
    lignes.reserve(qsizetype(m_lignes.size()));
    for (const PDisciplineOuFonction &row : m_lignes)
        lignes.append(CsvTableDesCodes().ligne(
            {row->Fonction(), row->Code(), row->DisciplineOuFonction(), row->Abreviation()}));

    // Sorted case-insensitively in French; a line equal to one already taken is written once.
    const Collateur collateur = CollateurFrancais(Qt::CaseInsensitive);
    std::vector<CleCollation> cles;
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
    return EcritFichierEntier(chemin, EcrivainCsv::contenu(triees));
}

void TListeDisciplinesOuFonctions::reindexe()
{
    m_index.clear();
    m_index.reserve(m_lignes.size());
    for (const PDisciplineOuFonction &l : m_lignes)
        m_index.push_back({MajusculesAZ(Cle(*l)), l.get()});
    std::stable_sort(m_index.begin(), m_index.end(), [](const Entree &a, const Entree &b) { return a.cle < b.cle; });
}

void TListeDisciplinesOuFonctions::indexe(TDisciplineOuFonction *ligne, int position)
{
    Entree entree{MajusculesAZ(Cle(*ligne)), ligne};
    const auto avant = [](const Entree &a, const Entree &b) { return a.cle < b.cle; };
    auto [debut, fin] = std::equal_range(m_index.begin(), m_index.end(), entree, avant);
    // Among rows of equal key (seldom more than one), the table's order.
    while (debut != fin && positionDe(debut->ligne) < position)
        ++debut;
    m_index.insert(debut, std::move(entree));
}

void TListeDisciplinesOuFonctions::desindexe(const QString &cle, const TDisciplineOuFonction *ligne)
{
    const Entree entree{MajusculesAZ(cle), nullptr};
    auto [debut, fin] = std::equal_range(m_index.begin(), m_index.end(), entree,
                                         [](const Entree &a, const Entree &b) { return a.cle < b.cle; });
    const auto it = std::find_if(debut, fin, [ligne](const Entree &e) { return e.ligne == ligne; });
    if (it != fin)
        m_index.erase(it);
}

int TListeDisciplinesOuFonctions::positionDe(const TDisciplineOuFonction *ligne) const
{
    const auto it = std::find_if(m_lignes.cbegin(), m_lignes.cend(),
                                 [ligne](const PDisciplineOuFonction &l) { return l.get() == ligne; });
    return it == m_lignes.cend() ? -1 : int(it - m_lignes.cbegin());
}

const TDisciplineOuFonction *TListeDisciplinesOuFonctions::cherche(const QString &fonction, const QString &code) const
{
    // Halving over the index, probing as a halving over a table in key order would: with
    // several rows of one key, the same row answers.
    const QString cle = Cle(fonction, code);
    qsizetype bas = 0;
    qsizetype haut = qsizetype(m_index.size()) - 1;
    while (bas <= haut) {
        const qsizetype milieu = (bas + haut) / 2;
        const Entree &entree = m_index[std::size_t(milieu)];
        if (EgalAZ(entree.cle, cle))
            return entree.ligne;
        if (CompareAZ(cle, entree.cle) > 0)
            bas = milieu + 1;
        else
            haut = milieu - 1;
    }
    return nullptr;
}

int TListeDisciplinesOuFonctions::PositionDisciplineOuFonction(const TDisciplineOuFonction &ligne) const
{
    const QString cle = Cle(ligne);
    for (std::size_t i = 0; i < m_lignes.size(); ++i)
        if (CompareAZ(Cle(*m_lignes[i]), cle) >= 0)
            return int(i);
    return nombre();
}

const TDisciplineOuFonction &TListeDisciplinesOuFonctions::ajoute(PDisciplineOuFonction ligne)
{
    const int position = PositionDisciplineOuFonction(*ligne);
    TDisciplineOuFonction *row = ligne.get();
    m_lignes.insert(m_lignes.begin() + position, std::move(ligne));
    indexe(row, position);
    for (Observateur *o : m_observateurs)
        o->ligneAjoutee(*row);
    return *row;
}

bool TListeDisciplinesOuFonctions::modifie(const TDisciplineOuFonction *ligne, const TDisciplineOuFonction &nouvelle)
{
    const int position = positionDe(ligne);
    if (position < 0)
        return false;
    TDisciplineOuFonction &row = *m_lignes[std::size_t(position)];
    const TDisciplineOuFonction avant = row;
    CopieDisciplineOuFonction(nouvelle, row);
    if (!EgalAZ(Cle(avant), Cle(row))) {
        desindexe(Cle(avant), &row);
        indexe(&row, position);
    }
    for (Observateur *o : m_observateurs)
        o->ligneModifiee(row, avant);
    return true;
}

bool TListeDisciplinesOuFonctions::supprime(const TDisciplineOuFonction *ligne)
{
    const int position = positionDe(ligne);
    if (position < 0)
        return false;
    for (Observateur *o : m_observateurs)
        o->ligneSupprimee(*ligne);
    desindexe(Cle(*ligne), ligne);
    m_lignes.erase(m_lignes.begin() + position);
    return true;
}

int ChargeDisciplinesOuFonctions(TListeDisciplinesOuFonctions &liste, const QString &chemin)
{
    return liste.Charge(chemin);
}

Resultat<> EnregistreDisciplinesOuFonctions(const TListeDisciplinesOuFonctions &liste, const QString &chemin)
{
    return liste.Enregistre(chemin);
}

QString LibelleDisciplineOuFonction(const TListeDisciplinesOuFonctions &liste, const QString &fonction,
                                    const QString &code)
{
    if (const TDisciplineOuFonction *row = liste.cherche(fonction, code))
        return row->Abreviation();
    static const QStringList fonctionsProfs = {QStringLiteral("FIJ"), QStringLiteral("ENS"), QStringLiteral("MAR"),
                                               QStringLiteral("RPJ")};
    const bool prof = std::any_of(fonctionsProfs.cbegin(), fonctionsProfs.cend(),
                                  [&](const QString &f) { return EgalAZ(f, fonction); });
    return prof ? QStringLiteral("ProfsAutres") : QStringLiteral("AdminAutres");
}

int PositionDisciplineOuFonction(const TListeDisciplinesOuFonctions &liste, const TDisciplineOuFonction &ligne)
{
    return liste.PositionDisciplineOuFonction(ligne);
}

void CopieDisciplineOuFonction(const TDisciplineOuFonction &source, TDisciplineOuFonction &destination)
{
    destination.setFonction(source.Fonction());
    destination.setCode(source.Code());
    destination.setDisciplineOuFonction(source.DisciplineOuFonction());
    destination.setAbreviation(source.Abreviation());
}

} // namespace tirolan
