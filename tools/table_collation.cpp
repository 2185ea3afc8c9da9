// Writes src/core/text/table_collation.cpp: the collation elements of ICU's French collation for
// the characters of Latin names, the punctuation and the symbols a school's files hold, so that
// a build of Tirolan without ICU (Windows) sorts exactly as the Linux build does.
//
// Not part of the build; run it on Linux when ICU's version changes, then rebuild and run
// tst_collation, which compares the result with QCollator:
//
//   g++ -O1 tools/table_collation.cpp -o /tmp/table_collation -licui18n -licuuc
//   /tmp/table_collation > src/core/text/table_collation.cpp
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uversion.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Element {
    uint32_t primaire;
    uint16_t secondaire;
    uint16_t tertiaire;
};

// The ranges of the table, each given whole: Basic Latin to the combining diacritical marks,
// then the general punctuation and the currency symbols.
struct Plage {
    uint16_t debut;
    uint16_t fin; // past the last
};
constexpr Plage Plages[] = {{0x0000, 0x0370}, {0x2000, 0x20D0}};

// ucol_next gives the elements in ICU's former 32-bit form: the first half of each 64-bit
// element, then its second half when it has one (low byte's two high bits set). Put together
// again here: primary on 32 bits, secondary and tertiary on 16 (case bits included).
std::vector<Element> ElementsDe(UCollator *collateur, UChar c)
{
    std::vector<Element> r;
    UErrorCode etat = U_ZERO_ERROR;
    UCollationElements *it = ucol_openElements(collateur, &c, 1, &etat);
    int32_t o;
    while ((o = ucol_next(it, &etat)) != UCOL_NULLORDER) {
        const uint32_t v = uint32_t(o);
        if ((v & 0xC0) == 0xC0 && !r.empty()) {
            Element &e = r.back();
            e.primaire |= v >> 16;
            e.secondaire |= (v >> 8) & 0xFF;
            e.tertiaire |= v & 0x3F;
        } else {
            r.push_back({v & 0xFFFF0000u, uint16_t(((v >> 8) & 0xFF) << 8), uint16_t((v & 0xFF) << 8)});
        }
    }
    ucol_closeElements(it);
    if (U_FAILURE(etat)) {
        std::fprintf(stderr, "ICU : %s\n", u_errorName(etat));
        std::exit(1);
    }
    return r;
}

} // namespace

int main()
{
    UErrorCode etat = U_ZERO_ERROR;
    UCollator *collateur = ucol_open("fr_FR", &etat);
    ucol_setAttribute(collateur, UCOL_NORMALIZATION_MODE, UCOL_ON, &etat);
    if (U_FAILURE(etat)) {
        std::fprintf(stderr, "ICU : %s\n", u_errorName(etat));
        return 1;
    }
    UVersionInfo v;
    u_getVersion(v);
    char version[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(v, version);

    std::vector<Element> elements;
    std::vector<std::pair<uint16_t, uint8_t>> places;
    for (const Plage &p : Plages)
        for (uint32_t c = p.debut; c < p.fin; ++c) {
            const std::vector<Element> e = ElementsDe(collateur, UChar(c));
            places.emplace_back(uint16_t(elements.size()), uint8_t(e.size()));
            elements.insert(elements.end(), e.begin(), e.end());
        }
    ucol_close(collateur);

    std::printf("// Made by tools/table_collation.cpp from ICU %s (French, France): not edited by hand.\n", version);
    std::printf("#include \"text/table_collation.h\"\n\nnamespace tirolan::collation {\n\n");
    std::printf("const ElementCollation Elements[] = {\n");
    for (size_t i = 0; i < elements.size(); ++i)
        std::printf("    {0x%08X, 0x%04X, 0x%04X},%s", elements[i].primaire, elements[i].secondaire,
                    elements[i].tertiaire, "\n");
    std::printf("};\n\n");
    size_t k = 0;
    int n = 0;
    for (const Plage &p : Plages) {
        std::printf("const PlaceCollation Plage%d[0x%04X - 0x%04X] = {\n", n, p.fin, p.debut);
        for (uint32_t c = p.debut; c < p.fin; ++c, ++k)
            std::printf("    {%u, %u}, // U+%04X\n", places[k].first, places[k].second, c);
        std::printf("};\n\n");
        ++n;
    }
    std::printf("} // namespace tirolan::collation\n");
    return 0;
}
