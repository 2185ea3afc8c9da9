#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tirolan {

// Field splitting: a double quote opens a stretch in which the separator does not cut.
int NombreChamps(const QString &texte, QChar separateur);
QString ExtraitChamp(const QString &texte, QChar separateur, int numero);
// Every field, in order, as ExtraitChamp gives them one by one (none for an empty text),
// found in one pass over the text.
QStringList ExtraitChamps(const QString &texte, QChar separateur);
// The N-th field exactly as it stands between its separators (neither trimmed nor unquoted).
QString ExtraitChampBrut(const QString &texte, QChar separateur, int numero);
QString SupprimeGuillemets(const QString &texte);
QString ChampCSV(const QString &texte, int numero);

// Every occurrence of avant replaced by apres, left to right, as QString::replace does, but in
// one pass whatever the number of occurrences (Qt 6.4 moves the rest of the text at each one
// that shortens it: a text made of thousands of them took seconds).
QString Remplace(const QString &texte, QStringView avant, QStringView apres);

// Dots, commas and semicolons to blanks, then doubled blanks and hyphens halved, in seven passes.
QString NettoieSeparateurs(const QString &texte);

// The 53 accented letters of the accent table and their two replacement rows.
QChar LettreSansAccent(QChar c);
QString SupprimeAccents(const QString &texte);
QChar MajusculeSansAccent(QChar c);
QString NomEnMajuscules(const QString &texte, bool sansAccents);
QString PremierMot(const QString &texte);
QString CasePrenom(const QString &texte, bool sansAccents);

// The accented first names, indexed for the lookup when an import starts: a line is found
// whatever its place in the list; between lines of equal key the first in list order wins.
class PrenomsAccentues {
public:
    PrenomsAccentues() = default;
    explicit PrenomsAccentues(const QStringList &lignes);
    // The line whose accent-free form equals the name (a to z folded), as it stands; else empty.
    QString cherche(const QString &prenom) const;
    // The same, building the key in the given text (kept between calls, so no text is made).
    QString cherche(QStringView prenom, QString &cle) const;

private:
    QHash<QString, QString> m_index;
};

// The words after a count, agreed as French agrees them: singular for 0 and 1 ("1 texte lu"),
// plural from 2 on ("2 textes lus").
inline QString Accorde(qint64 nombre, QStringView singulier, QStringView pluriel)
{
    return (nombre > 1 ? pluriel : singulier).toString();
}

QString CherchePrenomAccentue(const PrenomsAccentues &liste, const QString &prenom);
QString AccentuePrenom(const PrenomsAccentues &liste, const QString &prenom, bool garder);

} // namespace tirolan
