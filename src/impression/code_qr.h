#pragma once

#include "text/resultat.h"

#include <QString>

#include <vector>

namespace tirolan {

// The modules of a QR code, made by libqrencode: a square of `cote` modules, row after row,
// true for a dark one. The quiet zone around it is not included.
struct MatriceQr {
    int cote = 0;
    std::vector<bool> modules;
    bool sombre(int x, int y) const { return modules[size_t(y) * size_t(cote) + size_t(x)]; }
};

// The QR code of a text (its UTF-8 bytes), with the medium error correction (15 % of the code
// may be lost: a slip folded or stained still scans). The reason in French when it cannot be
// made (an empty text, a text too long for any QR code).
Resultat<MatriceQr> CodeQr(const QString &texte);

// What the QR code of a connection address holds: a web address in its encoded form (the host
// in punycode, the rest percent-encoded), ASCII that every scanner reads alike (a UTF-8 byte in
// a QR code is guessed by some readers as another encoding); any other text as it is.
QString TexteQrAdresse(const QString &adresse);

} // namespace tirolan
