#pragma once

// What the student import says when an archive lets it down: the archive the user chose and
// the entry it should hold, never the private folder the entries are taken out to.

#include <QString>

namespace tirolan::TextesArchive {

inline QString ArchiveSansXml(const QString &archive, const QString &entree)
{
    return QStringLiteral("L'archive ne contient pas le fichier XML !\n\"%1\"\nFichier attendu dans l'archive : \"%2\"")
        .arg(archive, entree);
}

inline QString ExtractionImpossible(const QString &archive, const QString &entree, const QString &raison)
{
    return QStringLiteral("Erreur lors de l'ouverture de : \"%1\"\nLe fichier \"%2\" n'a pas pu être extrait : %3.")
        .arg(archive, entree, raison);
}

} // namespace tirolan::TextesArchive
