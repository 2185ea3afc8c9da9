#pragma once

// What the student import says when an archive lets it down: the archive the user chose and
// the entry it should hold, never the private folder the entries are taken out to.

#include <QString>
#include <QStringList>

namespace tirolan::TextesArchive {

inline QString ArchiveSansXml(const QString &archive, const QString &entree)
{
    return QStringLiteral("L'archive ne contient pas le fichier XML !\n\"%1\"\nFichier attendu dans l'archive : \"%2\"")
        .arg(archive, entree);
}

// An archive holding no national export at all: its first ten entries say what it is.
inline QString ArchiveSansExport(const QString &archive, bool eleves, const QStringList &entrees)
{
    constexpr qsizetype Montrees = 10;
    QString liste = entrees.mid(0, Montrees).join(QStringLiteral(", "));
    if (entrees.size() > Montrees)
        liste += QStringLiteral(", …");
    return QStringLiteral("L'archive \"%1\" ne contient pas d'export des %2 (%3).")
        .arg(archive, eleves ? QStringLiteral("élèves") : QStringLiteral("structures"),
             entrees.isEmpty() ? QStringLiteral("elle est vide") : QStringLiteral("fichiers trouvés : ") + liste);
}

inline QString ArchiveCoupee(const QString &archive)
{
    return QStringLiteral("L'archive \"%1\" est incomplète ou endommagée : téléchargez-la à nouveau.").arg(archive);
}

inline QString ExtractionImpossible(const QString &archive, const QString &entree, const QString &raison)
{
    return QStringLiteral("Erreur lors de l'ouverture de : \"%1\"\nLe fichier \"%2\" n'a pas pu être extrait : %3.")
        .arg(archive, entree, raison);
}

} // namespace tirolan::TextesArchive
