#pragma once

#include "text/resultat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace tirolan {

// The one writer of the program's CSV files (the branch exports, the changes file, the code
// table): how a field is written, how a line is made of fields, how the lines become the file.
struct RegleCsv {
    // When a field is written between double quotes (its own quotes doubled).
    enum class Guillemets {
        // Never: the field as it stands.
        Jamais,
        // When it holds the separator or a double quote, so that it stays one field in its
        // column for every reader (spreadsheets, PowerShell's Import-Csv, CSV libraries).
        SiNecessaire,
        // As SiNecessaire, and also (read back by a reader that trims
        // unquoted fields and takes '#' for a comment) when it starts or ends with a blank or a
        // control character, or starts with '#'.
        TableDesCodes,
    };
    QChar separateur = QLatin1Char(';');
    Guillemets guillemets = Guillemets::SiNecessaire;
    // A field's own control characters (below U+0020: a CR LF kept from a character reference,
    // a NUL; DEL, the C1 controls, the Unicode line and paragraph separators) would start a new
    // row or cut it in whatever reads the file next: written as blanks.
    bool controlesEnBlancs = true;
};

// The rows of a CSV text as the common rule reads them: a field between double quotes may hold
// the separator, line breaks and doubled quotes; CR LF, LF and CR end a row; a blank last line
// is no row. The reason in French when a quoted field is never closed.
Resultat<QList<QStringList>> LitCsv(const QString &texte, QChar separateur = QLatin1Char(';'));

class EcrivainCsv {
public:
    explicit EcrivainCsv(RegleCsv regle = {})
        : m_regle(regle)
    {
    }

    // A field as the rule writes it.
    QString champ(const QString &texte) const;
    // The fields of one line, separated.
    QString ligne(const QStringList &champs) const;
    QString ligne(std::initializer_list<QString> champs) const;
    // Appends a field to a line being built (a separator first unless it is the line's first).
    void ajouteChamp(QString &ligne, const QString &texte, bool premier) const;

    // The file: UTF-8 with the byte-order mark, every line (the last included) ended by CR LF.
    static QByteArray contenu(const QStringList &lignes);
    // The same lines in the encoding a reader expects: some read a byte-order mark as part of
    // their first column's name, some read no UTF-8 at all.
    enum class Encodage { Utf8AvecBom, Utf8SansBom, Windows1252 };
    static QByteArray contenu(const QStringList &lignes, Encodage encodage);

private:
    RegleCsv m_regle;
};

} // namespace tirolan
