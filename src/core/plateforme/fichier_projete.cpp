#include "plateforme/fichier_projete.h"

#include <QFile>

#include <algorithm>

namespace tirolan {

FichierProjete::FichierProjete() = default;

FichierProjete::~FichierProjete() = default;

bool FichierProjete::ouvre(const QString &chemin)
{
    m_donnees = nullptr;
    m_taille = 0;
    m_fichier = std::make_unique<QFile>(chemin);
    if (!m_fichier->open(QIODevice::ReadOnly)) {
        m_fichier.reset();
        return false;
    }
    const qint64 taille = m_fichier->size();
    if (taille > 0) {
        // Qt maps the file with mmap on POSIX and a file mapping on Windows, and unmaps it with
        // the QFile. A guard against the file shrinking while mapped would be set up here, once
        // the mapping is made.
        if (uchar *projection = m_fichier->map(0, taille)) {
            m_donnees = reinterpret_cast<const char *>(projection);
            m_taille = qsizetype(taille);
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
