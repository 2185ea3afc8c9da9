#pragma once

#include <QStringView>

#include <string>

namespace tirolan {

// French (France) collation computed by the program itself, without ICU: the order that ICU's
// French collation gives (Qt's QCollator on Linux), for every character of Latin names, the
// punctuation, the symbols and the digits (U+0000 to U+036F, U+2000 to U+20CF), from a table of
// ICU's collation elements (table_collation.cpp). Other characters come after the letters, in
// the order of their code points. Qt built without ICU (Windows) would otherwise hand the sort
// to the system, whose order is not ICU's and differs between versions: the same school must
// give the same files everywhere.
//
// Accents count after the letters and are read from left to right ("coté" < "côte"), case
// counts last (lower case first) and only when the comparison is case-sensitive; spaces and
// punctuation are not ignored ("Jean-Marc" < "Jeanne").

// A sort key: two texts compare as their keys do (std::u32string's order, by code unit).
std::u32string CleCollationFrancaise(QStringView texte, bool sensibleALaCasse);

// -1, 0 or 1, as QCollator::compare: an empty text comes before every other one.
int CompareFrancais(QStringView a, QStringView b, bool sensibleALaCasse);

} // namespace tirolan
