#include "text/dossier_prive.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace tirolan {

namespace {
std::mutex &Verrou()
{
    static std::mutex verrou;
    return verrou;
}

// Native paths, so that the removal needs nothing of Qt's.
std::vector<std::string> &Vivants()
{
    static std::vector<std::string> vivants;
    return vivants;
}
} // namespace

// Made and removed under the lock: a signal that comes meanwhile waits for the list to say
// exactly what is on disk, so no folder is ever made or left behind unlisted.
DossierPrive::DossierPrive(const QString &modele)
{
    const std::lock_guard<std::mutex> garde(Verrou());
    m_dossier = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + modele);
    if (m_dossier->isValid())
        Vivants().push_back(QFile::encodeName(m_dossier->path()).toStdString());
}

DossierPrive::~DossierPrive()
{
    const std::lock_guard<std::mutex> garde(Verrou());
    if (!m_dossier->isValid())
        return;
    const std::string chemin = QFile::encodeName(m_dossier->path()).toStdString();
    // Removed by supprimeTous already when no longer listed.
    if (std::find(Vivants().begin(), Vivants().end(), chemin) != Vivants().end()) {
        m_dossier->remove();
        std::erase(Vivants(), chemin);
    } else {
        m_dossier->setAutoRemove(false);
    }
}

void DossierPrive::supprimeTous()
{
    const std::lock_guard<std::mutex> garde(Verrou());
    for (const std::string &chemin : Vivants()) {
        // A file being written meanwhile can make one pass fail: a few more are tried.
        for (int essai = 0; essai < 5; ++essai) {
            std::error_code erreur;
            std::filesystem::remove_all(chemin, erreur);
            if (!std::filesystem::exists(chemin, erreur))
                break;
        }
    }
    Vivants().clear();
}

QStringList DossierPrive::vivants()
{
    const std::lock_guard<std::mutex> garde(Verrou());
    QStringList r;
    for (const std::string &chemin : Vivants())
        r.append(QFile::decodeName(QByteArray::fromStdString(chemin)));
    return r;
}

} // namespace tirolan
