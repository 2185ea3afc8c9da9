#include "plateforme/fichier_projete.h"

#include <QFile>

#include <algorithm>

namespace tirolan {

FichierProjete::FichierProjete() = default;

FichierProjete::~FichierProjete() { fermeProjection(); }

void FichierProjete::fermeProjection()
{
    // The guard goes before the mapping, so that no address of a mapping gone is ever watched.
    LibereGarde(m_garde);
    m_garde = -1;
    m_fichier.reset();
    m_donnees = nullptr;
    m_taille = 0;
}

bool FichierProjete::coupe() const { return m_garde >= 0 && GardeCoupee(m_garde); }

bool FichierProjete::ouvre(const QString &chemin)
{
    fermeProjection();
    m_fichier = std::make_unique<QFile>(chemin);
    if (!m_fichier->open(QIODevice::ReadOnly)) {
        m_fichier.reset();
        return false;
    }
    const qint64 taille = m_fichier->size();
    if (taille > 0) {
        // Qt maps the file with mmap on POSIX and a file mapping on Windows, and unmaps it with
        // the QFile; the guard watches the mapping from now on.
        if (uchar *projection = m_fichier->map(0, taille)) {
            m_donnees = reinterpret_cast<const char *>(projection);
            m_taille = qsizetype(taille);
            m_garde = Garde(m_donnees, m_taille);
        }
    }
    return true;
}

QByteArray FichierProjete::litTout() { return m_fichier ? m_fichier->readAll() : QByteArray(); }

qsizetype FichierProjete::relache(qsizetype debut, qsizetype fin)
{
    const qsizetype jusqua = std::min(fin, m_taille) / Page * Page;
    if (!m_donnees || jusqua <= debut)
        return debut;
    RelachePages(m_donnees + debut, jusqua - debut);
    return jusqua;
}

} // namespace tirolan
