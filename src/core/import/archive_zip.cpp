#include "import/archive_zip.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace tirolan {

namespace {
QString raisonZip(int code)
{
    switch (code) {
    case ZIP_ER_NOENT: return QStringLiteral("le fichier n'existe pas");
    case ZIP_ER_OPEN: return QStringLiteral("le fichier ne peut pas être ouvert (verrouillé ou sans droit de lecture)");
    case ZIP_ER_READ: return QStringLiteral("erreur de lecture du fichier");
    case ZIP_ER_NOZIP: return QStringLiteral("le fichier n'est pas une archive ZIP");
    case ZIP_ER_INCONS: return QStringLiteral("l'archive ZIP est endommagée");
    case ZIP_ER_MEMORY: return QStringLiteral("mémoire insuffisante");
    case ZIP_ER_CRC: return QStringLiteral("l'archive ZIP est endommagée (contrôle CRC incorrect)");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("méthode de compression non prise en charge");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD: return QStringLiteral("l'archive est chiffrée");
    case ZIP_ER_ZLIB: return QStringLiteral("données compressées endommagées");
    default: return QStringLiteral("erreur ZIP n° %1").arg(code);
    }
}
} // namespace

ArchiveZip::~ArchiveZip() { ferme(); }

bool ArchiveZip::ouvre(const QString &chemin, QString *raison)
{
    ferme();
    if (!QFileInfo(chemin).isFile()) {
        if (raison)
            *raison = raisonZip(ZIP_ER_NOENT);
        return false;
    }
    int erreur = 0;
    const QByteArray nom = QFile::encodeName(chemin);
    m_zip = zip_open(nom.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erreur);
    if (!m_zip) {
        if (raison)
            *raison = raisonZip(erreur);
        return false;
    }
    return true;
}

void ArchiveZip::ferme()
{
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
}

QStringList ArchiveZip::entrees() const
{
    QStringList r;
    if (!m_zip)
        return r;
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char *nom = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            r.append(QString::fromUtf8(nom));
    return r;
}

bool ArchiveZip::nomSur(const QString &nomEntree)
{
    if (nomEntree.isEmpty() || nomEntree.startsWith(QLatin1Char('/')) || nomEntree.startsWith(QLatin1Char('\\')))
        return false;
    if (nomEntree.size() >= 2 && nomEntree.at(1) == QLatin1Char(':'))
        return false;
    const QStringList parties = QString(nomEntree).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parties.contains(QStringLiteral(".."));
}

QString ArchiveZip::chercheEntree(const QString &nom) const
{
    const QStringList noms = entrees();
    for (const QString &e : noms)
        if (e == nom && nomSur(e))
            return e;
    for (const QString &e : noms)
        if (nomSur(e) && e.compare(nom, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

bool ArchiveZip::extrait(const QString &entree, const QString &cheminCible, QString *raison)
{
    if (!m_zip || !nomSur(entree)) {
        if (raison)
            *raison = QStringLiteral("entrée refusée");
        return false;
    }
    const QByteArray nom = entree.toUtf8();
    zip_int64_t index = zip_name_locate(m_zip, nom.constData(), ZIP_FL_ENC_GUESS);
    if (index < 0) {
        if (raison)
            *raison = QStringLiteral("entrée introuvable");
        return false;
    }
    zip_file_t *zf = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!zf) {
        if (raison)
            *raison = raisonZip(zip_error_code_zip(zip_get_error(m_zip)));
        return false;
    }
    QFile sortie(cheminCible);
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        zip_fclose(zf);
        if (raison)
            *raison = sortie.errorString();
        return false;
    }
    char tampon[1 << 16];
    bool ok = true;
    for (;;) {
        const zip_int64_t lu = zip_fread(zf, tampon, sizeof tampon);
        if (lu < 0) {
            ok = false;
            if (raison)
                *raison = raisonZip(zip_error_code_zip(zip_file_get_error(zf)));
            break;
        }
        if (lu == 0)
            break;
        if (sortie.write(tampon, lu) != lu) {
            ok = false;
            if (raison)
                *raison = sortie.errorString();
            break;
        }
    }
    zip_fclose(zf);
    sortie.close();
    if (!ok)
        QFile::remove(cheminCible);
    return ok;
}

} // namespace tirolan
