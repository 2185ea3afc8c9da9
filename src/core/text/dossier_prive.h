#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tirolan {

// A folder made for one command and removed with it: what is taken out of an archive there
// (the students file, personal data of minors) must not outlive the command. Every such
// folder alive is listed, so that a front end stopped by a signal can still remove them; its
// name holds the number of the process that made it ("tirolan-<pid>-XXXXXX"), so that a later
// run can remove what a process killed outright had no chance to.
class DossierPrive {
public:
    // The folder is made in the system's temporary folder.
    DossierPrive();
    ~DossierPrive();
    DossierPrive(const DossierPrive &) = delete;
    DossierPrive &operator=(const DossierPrive &) = delete;

    bool isValid() const { return m_dossier->isValid(); }
    // Why it could not be made, in French.
    const QString &raison() const { return m_raison; }
    QString path() const { return m_dossier->path(); }

    // Removes every folder alive with all it holds. Safe from another thread than the one
    // that made them; the folders are forgotten, so their owners find nothing left to remove.
    static void supprimeTous();
    // The folders alive, for checks.
    static QStringList vivants();
    // Removes the private folders of the user's earlier runs whose process no longer runs (killed
    // outright, or by the out-of-memory killer); returns how many.
    static int supprimeAbandonnes();

private:
    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_raison;
};

} // namespace tirolan
