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
// Why a path cannot be read as a file, in French: empty for an ordinary file (or a link to one);
// "fichier introuvable", "c'est un dossier", or "ce n'est pas un fichier ordinaire" for a
// device, a FIFO or a socket, whose reading would never end, or never begin.
QString RaisonNonLisible(const QString &chemin);

// Reads every line of a text file; false when it cannot be opened or is no ordinary file.
bool LitLignesFichier(const QString &chemin, QStringList &lignes);

// Lines sorted case-insensitively in French collation, a line equal to one already taken
// (same comparison) dropped; a tab becomes blanks as in the memo.
QStringList TrieSansDoublons(const QStringList &lignes);

// The 221 first names of the first-names page when no file is there.
const QStringList &PrenomsAccentuesInternes();

} // namespace tirolan
