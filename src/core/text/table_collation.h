#pragma once

#include <QtGlobal>

namespace tirolan::collation {

// One collation element of ICU's French collation: the weights of the three levels. A level's
// weight 0 means the element counts nothing at that level (a combining accent has no primary).
// The tertiary weight keeps ICU's two case bits (0xC000), which a comparison that does not
// sort upper case first leaves out.
struct ElementCollation {
    quint32 primaire;
    quint16 secondaire;
    quint16 tertiaire;
};

// Where a character's elements are in Elements: from debut, nombre of them (0 for a character
// the collation ignores, a control character or a soft hyphen).
struct PlaceCollation {
    quint16 debut;
    quint8 nombre;
};

extern const ElementCollation Elements[];
// U+0000 to U+036F: Latin letters, their accents, punctuation and symbols of Latin-1.
extern const PlaceCollation Plage0[0x0370];
// U+2000 to U+20CF: spaces, dashes, quotation marks, the euro and the other currency symbols.
extern const PlaceCollation Plage1[0x00D0];

} // namespace tirolan::collation
