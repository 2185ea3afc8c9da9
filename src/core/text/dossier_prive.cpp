#include "text/dossier_prive.h"

#include "plateforme/erreur_systeme.h"
#include "plateforme/processus.h"

#include "plateforme/chemins.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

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
DossierPrive::DossierPrive()
{
    const std::lock_guard<std::mutex> garde(Verrou());
    EffaceErreurSysteme();
    m_dossier = std::make_unique<QTemporaryDir>(
        QDir::tempPath() + QStringLiteral("/tirolan-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
    if (m_dossier->isValid())
        Vivants().push_back(CheminSysteme(m_dossier->path()));
    else
        m_raison = RaisonSysteme(ErreurSysteme());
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

int DossierPrive::supprimeAbandonnes()
{
    static const QRegularExpression forme(QRegularExpression::anchoredPattern(QStringLiteral("tirolan-([0-9]+)-.{6}")));
    const QDir temporaire(QDir::tempPath());
    int n = 0;
    const QStringList noms = temporaire.entryList({QStringLiteral("tirolan-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &nom : noms) {
        const QRegularExpressionMatch m = forme.match(nom);
        if (!m.hasMatch())
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        const QString chemin = temporaire.filePath(nom);
        if (pid == QCoreApplication::applicationPid() || ProcessusEnVie(pid) || !AppartientAUtilisateur(chemin))
            continue;
        if (QDir(chemin).removeRecursively())
            ++n;
    }
    return n;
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
