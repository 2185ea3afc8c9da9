#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tirolan {

// A folder made for one command and removed with it: what is taken out of an archive there
// (the students file, personal data of minors) must not outlive the command. Every such
// folder alive is listed, so that a front end stopped by a signal can still remove them.
class DossierPrive {
public:
    // The folder is made in the system's temporary folder from the model ("tirolan-XXXXXX").
    explicit DossierPrive(const QString &modele);
    ~DossierPrive();
    DossierPrive(const DossierPrive &) = delete;
    DossierPrive &operator=(const DossierPrive &) = delete;

    bool isValid() const { return m_dossier->isValid(); }
    QString errorString() const { return m_dossier->errorString(); }
    QString path() const { return m_dossier->path(); }

    // Removes every folder alive with all it holds. Safe from another thread than the one
    // that made them; the folders are forgotten, so their owners find nothing left to remove.
    static void supprimeTous();
    // The folders alive, for checks.
    static QStringList vivants();

private:
    std::unique_ptr<QTemporaryDir> m_dossier;
};

} // namespace tirolan
