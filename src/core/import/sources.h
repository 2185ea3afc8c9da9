#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tirolan {

// The national files the program reads.
enum class GenreFichier { Eleves, Structures, Sts };

// Everything the program knows of one kind of file, in one place: the menus, the drops, the
// recent files, the comparison, the command line and the readers all ask it.
struct SourceImport {
    GenreFichier genre;
    QStringView racine; // the document's first element
    // The archive ARENA delivers the file in, as the open dialog proposes it (empty: no archive).
    QString archive;
    // The file's own name without its extension ("ElevesSansAdresses"): the entry of its archive
    // and, beside a students XML file, the structures file's name.
    QString nom;
    // The entries that may hold the file when the archive's own name says nothing (a browser's
    // renamed download), in order of preference.
    QStringList entrees;
    // The open dialog.
    QString titreDialogue;
    QString filtre;
    QString nomPropose;
};

const SourceImport &Source(GenreFichier genre);

// "ExportXML_", which starts the name of every archive ARENA delivers.
QString PrefixeArchive();
// The entry an archive is named after: "ExportXML_X (1).zip" holds "X (1).XML".
QString EntreeNommeeDApres(const QString &archive);

// What a file is, by the same marks as the imports use: an XML file by its first element, a ZIP
// archive by the students or structures file it holds. None for anything else.
std::optional<GenreFichier> GenreDuFichier(const QString &chemin);

} // namespace tirolan
