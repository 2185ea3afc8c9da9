#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tirolan {

// Decodes the bytes of a text file: a byte-order mark selects UTF-8 or UTF-16 LE/BE; without
// one, valid UTF-8 is UTF-8, anything else Windows-1252.
QString DecodeTexte(const QByteArray &octets);
// Cuts a text into lines ending at CR LF, LF or CR (a last line without end is kept).
QStringList DecoupeLignes(const QString &texte);
// Reads every line of a text file; false when it cannot be opened.
bool LitLignesFichier(const QString &chemin, QStringList &lignes);

// Lines sorted case-insensitively in French collation, a line equal to one already taken
// (same comparison) dropped; a tab becomes blanks as in the memo.
QStringList TrieSansDoublons(const QStringList &lignes);

// The 221 first names of the first-names page when no file is there.
const QStringList &PrenomsAccentuesInternes();

} // namespace tirolan
