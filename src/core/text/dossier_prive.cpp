#include "text/dossier_prive.h"

#include "plateforme/chemins.h"

#include <QDir>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

namespace tirolan {

namespace {
std::mutex &Verrou()
{
    static std::mutex verrou;
    return verrou;
}

// The system's own paths, so that the removal needs nothing of Qt's, and holds every character
// of a name on Windows too.
std::vector<std::filesystem::path> &Vivants()
{
    static std::vector<std::filesystem::path> vivants;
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
        Vivants().push_back(CheminSysteme(m_dossier->path()));
}

DossierPrive::~DossierPrive()
{
    const std::lock_guard<std::mutex> garde(Verrou());
    if (!m_dossier->isValid())
        return;
    const std::filesystem::path chemin = CheminSysteme(m_dossier->path());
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
    for (const std::filesystem::path &chemin : Vivants()) {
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
    for (const std::filesystem::path &chemin : Vivants())
        r.append(CheminDepuisSysteme(chemin));
    return r;
}

} // namespace tirolan
