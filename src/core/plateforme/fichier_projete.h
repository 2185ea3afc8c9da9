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
// A file that another program shortens while it is mapped (a download still being written, a
// network share): on POSIX systems, reading a page past its new end raises SIGBUS, which would
// end the process. The mapping is guarded: such a page and the rest of the mapping are replaced
// by zeros, the scan goes on to its end and coupe() says the file was cut, so that the reader
// refuses it like any file cut short. (Windows raises an in-page error instead, not guarded.)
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

    // True when the file shrank while it was mapped: the bytes past its new end read as zeros.
    bool coupe() const;

private:
    // The guard of the mapping, per system: set up once it is made, let go before it goes.
    static int Garde(const char *debut, qsizetype taille);
    static void LibereGarde(int garde);
    static bool GardeCoupee(int garde);
    void fermeProjection();
    int m_garde = -1;

    // The part that differs per system: the pages of [debut, debut + taille) leave the memory
    // of the process.
    static void RelachePages(const char *debut, qsizetype taille);

    std::unique_ptr<QFile> m_fichier;
    const char *m_donnees = nullptr;
    qsizetype m_taille = 0;
};

} // namespace tirolan
