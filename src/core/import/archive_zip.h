#pragma once

#include "text/resultat.h"

#include <QString>
#include <QStringList>

#include <cstdint>

struct zip;

namespace tirolan {

// Reading a ZIP archive with libzip: open, list, extract one entry to a path of ours.
class ArchiveZip {
public:
    ArchiveZip() = default;
    ~ArchiveZip();
    ArchiveZip(const ArchiveZip &) = delete;
    ArchiveZip &operator=(const ArchiveZip &) = delete;

    // The reason in French when the file is missing, unreadable or not a ZIP archive.
    Resultat<> ouvre(const QString &chemin);
    // A file that starts as a ZIP archive but whose end, where an archive lists its entries, is
    // missing: a download cut short.
    static bool Coupee(const QString &chemin);
    void ferme();

    QStringList entrees() const;
    // The stored name of the entry at the archive's top whose name equals the given one without
    // regard to letter case; empty when there is none. Names that are absolute or climb out
    // with ".." are never chosen.
    QString chercheEntree(const QString &nom) const;
    // Writes the entry, and nothing else, to the given path. The reason in French, and nothing
    // left at the path, when the entry cannot be read whole (damaged, encrypted, disk full…) or
    // inflates past its bounds (see below).
    Resultat<> extrait(const QString &entree, const QString &cheminCible);

    // An entry may inflate to no more than its declared size, this many bytes, and this many
    // times its compressed size: a crafted archive of a few megabytes could otherwise fill the
    // disk and the memory. A real students file is some tens of megabytes, compressed 10 to 30
    // times.
    static constexpr std::uint64_t TailleMaximale = std::uint64_t(2) << 30; // 2 GiB
    static constexpr std::uint64_t TauxMaximal = 1000;

    static bool nomSur(const QString &nomEntree);

private:
    zip *m_zip = nullptr;
};

} // namespace tirolan
