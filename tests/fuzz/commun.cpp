#include "harnais.h"

#include "export/export_csv.h"
#include "model/arbre.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tirolan::fuzz {

void Echec(const char *propriete)
{
#ifdef TIROLAN_FUZZ_LIBFUZZER
    std::fprintf(stderr, "Propriété fausse : %s\n", propriete);
    std::abort();
#else
    throw ProprieteFausse(propriete);
#endif
}

QString DossierDeTravail()
{
    static std::unique_ptr<QTemporaryDir> dossier;
    if (!dossier) {
        dossier = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tirolan-fuzz-XXXXXX"));
        // The archive import makes its private folders in the system's temporary folder: ours,
        // so that what it leaves behind can be looked for.
        qputenv("TMPDIR", QFile::encodeName(dossier->path()));
    }
    return dossier->path();
}

} // namespace tirolan::fuzz
