/*
 * Describes each imported kind of national file once, as a function-local static built on first
 * use, and Source() answers from these. EntreeNommeeDApres derives an archive's entry from the
 * archive's file name. GenreDuFichier tells a file's kind: a ZIP by the known entry it holds, and
 * any other file by its first element through ReconnaitFichier.
 */
#include "import/sources.h"

#include "import/archive_zip.h"
#include "import/reconnaissance.h"

#include <QFileInfo>

namespace tirolan {

namespace {
const SourceImport &Eleves()
{
    static const SourceImport s{GenreFichier::Eleves,
                                u"BEE_ELEVES",
                                QStringLiteral("ExportXML_ElevesSansAdresses.zip"),
                                QStringLiteral("ElevesSansAdresses"),
                                {QStringLiteral("ElevesSansAdresses.xml"), QStringLiteral("ElevesAvecAdresses.xml")},
                                QStringLiteral("Fichier ARENA des élèves"),
                                QStringLiteral("Fichier XML Zippé|*.ZIP|Fichier XML|*.XML|Tous les fichiers|*.*"),
                                QStringLiteral("ExportXML_ElevesSansAdresses.zip")};
    return s;
}

const SourceImport &Structures()
{
    static const SourceImport s{GenreFichier::Structures,
                                u"BEE_STRUCTURES",
                                QStringLiteral("ExportXML_Structures.ZIP"),
                                QStringLiteral("Structures"),
                                {QStringLiteral("Structures.xml")},
                                QStringLiteral("Fichier ARENA des structures"),
                                QStringLiteral("Fichier XML Zippé|*.ZIP|Fichier XML|*.XML|Tous les fichiers|*.*"),
                                QStringLiteral("ExportXML_Structures.zip")};
    return s;
}

const SourceImport &Sts()
{
    // STS Web files come as plain XML, with no archive, no entries and no proposed name, so a ZIP
    // is never recognised as this kind.
    static const SourceImport s{GenreFichier::Sts,
                                u"STS_EDT",
                                QString(),
                                QString(),
                                {},
                                QStringLiteral("Fichier STS Web"),
                                QStringLiteral("Fichier XML|*.XML|Tous les fichiers|*.*"),
                                QString()};
    return s;
}
} // namespace

const SourceImport &Source(GenreFichier genre)
{
    switch (genre) {
    case GenreFichier::Eleves: return Eleves();
    case GenreFichier::Structures: return Structures();
    case GenreFichier::Sts: break;
    }
    // Sts is also the answer for any value outside the two cases above.
    return Sts();
}

QString PrefixeArchive() { return QStringLiteral("ExportXML_"); }

QString EntreeNommeeDApres(const QString &archive)
{
    // Example: d/ExportXML_Structures.ZIP gives ExportXML_Structures once cut at the last dot,
    // then Structures once the prefix is removed, then Structures.XML. The prefix is removed where
    // it is first found, case ignored, not only at the start; a name without a dot is kept whole.
    QString nom = QFileInfo(archive).fileName();
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    if (point >= 0)
        nom.truncate(point);
    const qsizetype pos = nom.indexOf(PrefixeArchive(), 0, Qt::CaseInsensitive);
    if (pos >= 0)
        nom.remove(pos, PrefixeArchive().size());
    return nom + QStringLiteral(".XML");
}

std::optional<GenreFichier> GenreDuFichier(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (!info.isFile())
        return std::nullopt;
    // Only the extension marks an archive. Its entries are tried for Eleves first, then
    // Structures, each in order of preference, and the first entry present decides; an archive
    // that cannot be opened, or holds none of them, gives no kind.
    if (info.suffix().compare(u"zip", Qt::CaseInsensitive) == 0) {
        ArchiveZip zip;
        if (!zip.ouvre(chemin))
            return std::nullopt;
        for (const GenreFichier genre : {GenreFichier::Eleves, GenreFichier::Structures})
            for (const QString &entree : Source(genre).entrees)
                if (!zip.chercheEntree(entree).isEmpty())
                    return genre;
        return std::nullopt;
    }
    const Reconnaissance r = ReconnaitFichier(chemin);
    for (const GenreFichier genre : {GenreFichier::Eleves, GenreFichier::Sts, GenreFichier::Structures})
        if (r.est(genre))
            return genre;
    return std::nullopt;
}

} // namespace tirolan
