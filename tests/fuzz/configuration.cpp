// The configuration file: any bytes read over the defaults or over all-true flags; the file
// then written reads back to the same flags, and writing those again gives the same bytes.
#include "harnais.h"

#include "app/configuration.h"

#include <QDir>
#include <QFile>

namespace tirolan::fuzz {

int Configuration(const std::uint8_t *octets, std::size_t taille)
{
    const QDir dossier(DossierDeTravail());
    const QString lu = dossier.filePath(QStringLiteral("Tirolan.xml"));
    const QString ecrit = dossier.filePath(QStringLiteral("ecrit-Tirolan.xml"));
    QFile f(lu);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(octets), qint64(taille));
    f.close();
    for (const bool depart : {false, true}) {
        Options options;
        if (depart)
            for (const auto &cle : Options::Cles())
                options.*cle.drapeau = true;
        LitConfiguration(lu, options);
        TIROLAN_EXIGE(EcritConfiguration(ecrit, options).ok());
        Options relues;
        for (const auto &cle : Options::Cles())
            relues.*cle.drapeau = !(options.*cle.drapeau); // every flag must be read back
        LitConfiguration(ecrit, relues);
        for (const auto &cle : Options::Cles())
            TIROLAN_EXIGE(relues.*cle.drapeau == options.*cle.drapeau);
        TIROLAN_EXIGE(ContenuConfiguration(relues) == ContenuConfiguration(options));
    }
    return 0;
}

} // namespace tirolan::fuzz

TIROLAN_HARNAIS(Configuration)
