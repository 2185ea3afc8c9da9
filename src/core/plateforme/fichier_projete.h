#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

namespace tirolan {

// A file's bytes seen in memory without a copy, read-only: the big SIECLE files are scanned in
// place. The pages already read can be given back to the system as a scan moves on, so that a
// big file is never resident whole.
//
// A file that another program shortens while it is mapped: on Linux, reading a page past its
// new end raises SIGBUS and ends the process; Windows raises an in-page error instead. Nothing
// guards against it yet. A guard belongs to this class, set up per system next to the mapping
// (see ouvre() in fichier_projete.cpp and the per-system files), so that no reader has to know.
class FichierProjete {
public:
    FichierProjete();
    ~FichierProjete();
    FichierProjete(const FichierProjete &) = delete;
    FichierProjete &operator=(const FichierProjete &) = delete;

    // Opens the file and maps it whole. False when it cannot be opened. An open file that is not
    // mapped (it is empty, or of a kind the system does not map) gives true and donnees() null:
    // litTout() then reads it.
    bool ouvre(const QString &chemin);
    // The first byte of the mapping, null when there is none; the mapping lives as long as this
    // object or until the next ouvre().
    const char *donnees() const { return m_donnees; }
    qsizetype taille() const { return m_taille; }
    // The whole file read into memory, for a file that was opened but not mapped.
    QByteArray litTout();

    // The pages are this large for relache() (4 kB on every system we build for).
    static constexpr qsizetype Page = 4096;
    // Gives back to the system the whole pages of the mapping from debut (a page boundary) up to
    // fin. Their bytes stay readable: a later read brings them back from the file. Returns the
    // end of those pages, debut when there is no whole page.
    qsizetype relache(qsizetype debut, qsizetype fin);

private:
    // The part that differs per system: the pages of [debut, debut + taille) leave the memory
    // of the process.
    static void RelachePages(const char *debut, qsizetype taille);

    std::unique_ptr<QFile> m_fichier;
    const char *m_donnees = nullptr;
    qsizetype m_taille = 0;
};

} // namespace tirolan
