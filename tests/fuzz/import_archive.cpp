// Any bytes as a students archive: each entry extracts whole or not at all, within its bounds;
// the import then either stops with one error or reads and sums up, and leaves nothing in the
// temporary folder.
#include "harnais.h"
#include "proprietes.h"

#include "app/interactions.h"
#include "app/programme.h"
#include "import/archive_zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tirolan::fuzz {

int ImportArchive(const std::uint8_t *octets, std::size_t taille)
{
    const QDir dossier(DossierDeTravail());
    const QString archive = dossier.filePath(QStringLiteral("ExportXML_ElevesSansAdresses.zip"));
    QFile f(archive);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(octets), qint64(taille));
    f.close();

    ArchiveZip zip;
    if (zip.ouvre(archive)) {
        const QString cible = dossier.filePath(QStringLiteral("extrait"));
        int n = 0;
        for (const QString &entree : zip.entrees()) {
            if (++n > 16)
                break;
            const Resultat<> extraite = zip.extrait(entree, cible);
            const bool ok = extraite.ok();
            const QString raison = extraite.raison();
            TIROLAN_EXIGE(ok == QFileInfo::exists(cible));
            TIROLAN_EXIGE(ok || (!raison.isEmpty() && !raison.contains(dossier.path())));
            if (ok)
                TIROLAN_EXIGE(quint64(QFileInfo(cible).size()) <= ArchiveZip::TailleMaximale
                              && quint64(QFileInfo(cible).size()) <= quint64(taille) * ArchiveZip::TauxMaximal);
            QFile::remove(cible);
        }
    }

    InteractionsScriptees interactions;
    JournalMemoire journal;
    Programme programme(interactions, journal);
    programme.changeDateDuJour(QDate(2026, 9, 1));
    programme.ImporterEleves(archive);
    const int erreurs = int(interactions.textes(InteractionsScriptees::Genre::Erreur).size());
    const int resumes = int(interactions.textes(InteractionsScriptees::Genre::Information).size());
    // A summary, an error that stopped the import, or both when the file read was cut short.
    TIROLAN_EXIGE(resumes <= 1 && (resumes == 1 || erreurs >= 1));
    // The private folder's path means nothing to the user: no message names it.
    for (const QString &e : interactions.textes(InteractionsScriptees::Genre::Erreur))
        TIROLAN_EXIGE(!e.contains(dossier.path() + QStringLiteral("/tirolan-")));
    TIROLAN_EXIGE(!programme.chargementEnCours() && interactions.attenteMontree == interactions.attenteFermee);
    TIROLAN_EXIGE(
        QDir(dossier)
            .entryList({QStringLiteral("tirolan-*")}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::CaseSensitive)
            .isEmpty());
    VerifieExports(programme.arbre().racine());
    return 0;
}

} // namespace tirolan::fuzz

TIROLAN_HARNAIS(ImportArchive)
