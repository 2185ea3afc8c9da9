#include "text/collation_francaise.h"

#include "text/table_collation.h"

#include <QChar>

#include <utility>

namespace tirolan {

namespace {

using collation::ElementCollation;

// Between the levels of a key: below every weight, so that a text that is the beginning of
// another sorts first at the level where it ends.
constexpr char32_t Separateur = 1;
// The tertiary weight without ICU's case bits, as ICU compares it when upper case is not put
// first.
constexpr quint16 MasqueTertiaire = 0x3F3F;
// Characters outside the table: after every letter and symbol of it, by code point, with the
// common accent and case weights.
constexpr quint32 PrimaireHorsTable = 0xFE200000u;
constexpr quint16 Commun = 0x0500;

// The elements of a character: those of the table, or the one made for a character outside it
// (written into horsTable, which must outlive the answer).
std::pair<const ElementCollation *, int> ElementsDe(char32_t c, ElementCollation &horsTable)
{
    const collation::PlaceCollation *p = nullptr;
    if (c < 0x0370)
        p = &collation::Plage0[c];
    else if (c >= 0x2000 && c < 0x20D0)
        p = &collation::Plage1[c - 0x2000];
    if (p)
        return {collation::Elements + p->debut, p->nombre};
    horsTable = {PrimaireHorsTable + quint32(c), Commun, Commun};
    return {&horsTable, 1};
}

} // namespace

std::u32string CleCollationFrancaise(QStringView texte, bool sensibleALaCasse)
{
    std::u32string primaires, secondaires, tertiaires;
    primaires.reserve(size_t(texte.size()) + 1);
    secondaires.reserve(size_t(texte.size()) * 2);
    if (sensibleALaCasse)
        tertiaires.reserve(size_t(texte.size()) * 2);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        char32_t c = texte.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), texte.at(i + 1).unicode());
            ++i;
        }
        ElementCollation horsTable;
        const auto [elements, nombre] = ElementsDe(c, horsTable);
        for (int k = 0; k < nombre; ++k) {
            const ElementCollation &el = elements[k];
            if (el.primaire)
                primaires.push_back(el.primaire);
            if (el.secondaire)
                secondaires.push_back(el.secondaire);
            if (sensibleALaCasse && (el.tertiaire & MasqueTertiaire))
                tertiaires.push_back(el.tertiaire & MasqueTertiaire);
        }
    }
    std::u32string cle = std::move(primaires);
    cle.push_back(Separateur);
    cle += secondaires;
    if (sensibleALaCasse) {
        cle.push_back(Separateur);
        cle += tertiaires;
    }
    return cle;
}

int CompareFrancais(QStringView a, QStringView b, bool sensibleALaCasse)
{
    if (a.isEmpty())
        return b.isEmpty() ? 0 : -1;
    if (b.isEmpty())
        return 1;
    const int r = CleCollationFrancaise(a, sensibleALaCasse).compare(CleCollationFrancaise(b, sensibleALaCasse));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace tirolan
