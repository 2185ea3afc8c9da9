#include "import/archive_zip.h"

#include "plateforme/chemins.h"
#include "plateforme/erreur_systeme.h"
#include "text/fichier.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <memory>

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
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("données compressées endommagées");
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("l'archive est chiffrée (mot de passe incorrect)");
    case ZIP_ER_EXISTS: return QStringLiteral("l'archive contient deux entrées du même nom");
    case ZIP_ER_MULTIDISK: return QStringLiteral("les archives en plusieurs parties ne sont pas prises en charge");
    case ZIP_ER_EOF: return QStringLiteral("l'archive est tronquée");
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: return QStringLiteral("erreur de lecture du fichier");
    default: return QStringLiteral("erreur ZIP n° %1").arg(code);
    }
}

QString TailleAnnonceeDepassee()
{
    return QStringLiteral("l'entrée est plus grande que la taille annoncée par l'archive");
}
QString TailleMaximaleDepassee()
{
    return QStringLiteral("l'entrée dépasse la taille maximale acceptée (%1 Gio)")
        .arg(ArchiveZip::TailleMaximale >> 30);
}
QString TauxDepasse()
{
    return QStringLiteral("l'entrée se décompresse à plus de %1 fois sa taille compressée")
        .arg(ArchiveZip::TauxMaximal);
}
} // namespace

ArchiveZip::~ArchiveZip() { ferme(); }

Resultat<> ArchiveZip::ouvre(const QString &chemin)
{
    ferme();
    if (!QFileInfo(chemin).isFile())
        return Echec{raisonZip(ZIP_ER_NOENT)};
    int erreur = 0;
    const QByteArray nom = CheminPourLibzip(chemin);
    m_zip = zip_open(nom.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erreur);
    if (!m_zip)
        return Echec{raisonZip(erreur)};
    return {};
}

bool ArchiveZip::Coupee(const QString &chemin)
{
    // Every entry is written after a local header "PK\3\4"; the list of entries comes last. A
    // file that starts with one but that libzip cannot open lost its end.
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (f.read(4) != QByteArrayLiteral("PK\x03\x04"))
        return false;
    f.close();
    ArchiveZip zip;
    return !zip.ouvre(chemin);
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

Resultat<> ArchiveZip::extrait(const QString &entree, const QString &cheminCible)
{
    const auto echec = [](const QString &r) { return Resultat<>(Echec{r}); };
    if (!m_zip || !nomSur(entree))
        return echec(QStringLiteral("entrée refusée"));
    const QByteArray nom = entree.toUtf8();
    const zip_int64_t index = zip_name_locate(m_zip, nom.constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        return echec(QStringLiteral("entrée introuvable"));

    // The bounds the inflated bytes must stay within; the tightest one names the refusal.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0)
        return echec(raisonZip(zip_error_code_zip(zip_get_error(m_zip))));
    if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
        return echec(raisonZip(ZIP_ER_INCONS));
    std::uint64_t limite = st.size;
    QString raisonLimite = TailleAnnonceeDepassee();
    if (TailleMaximale < limite) {
        limite = TailleMaximale;
        raisonLimite = TailleMaximaleDepassee();
    }
    const std::uint64_t parTaux =
        st.comp_size > TailleMaximale ? TailleMaximale : std::uint64_t(st.comp_size) * TauxMaximal;
    if (parTaux < limite) {
        limite = parTaux;
        raisonLimite = TauxDepasse();
    }
    // An entry that announces more than it may inflate to is refused before a byte is written.
    if (st.size > limite)
        return echec(raisonLimite);

    zip_file_t *zf = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!zf)
        return echec(raisonZip(zip_error_code_zip(zip_get_error(m_zip))));
    // Unbuffered, so that a failed write leaves its system error number for the reason.
    QFile sortie(cheminCible);
    EffaceErreurSysteme();
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        const int erreur = ErreurSysteme();
        zip_fclose(zf);
        // Windows says "access denied" for a folder in the file's place: the path tells better.
        return echec(RaisonEcriture(erreur, cheminCible));
    }
    // Written two megabytes at a time: the system then keeps the extracted file in pages of that
    // size, and the two passes that follow map it in as many times fewer steps. A smaller entry
    // needs no more than itself and the byte past its bound.
    const std::uint64_t taille = std::min<std::uint64_t>(std::uint64_t(1) << 21, limite + 1);
    const auto tampon = std::make_unique_for_overwrite<char[]>(taille);
    std::uint64_t total = 0;
    QString probleme;
    for (;;) {
        // Never more than one byte past the bound: an entry that goes on is stopped there.
        const std::uint64_t permis = limite - total + 1;
        const zip_int64_t lu = zip_fread(zf, tampon.get(), std::min<std::uint64_t>(taille, permis));
        if (lu < 0) {
            probleme = raisonZip(zip_error_code_zip(zip_file_get_error(zf)));
            break;
        }
        if (lu == 0)
            break;
        total += std::uint64_t(lu);
        if (total > limite) {
            probleme = raisonLimite;
            break;
        }
        EffaceErreurSysteme();
        if (sortie.write(tampon.get(), lu) != lu) {
            probleme = RaisonSysteme(ErreurSysteme());
            break;
        }
    }
    zip_fclose(zf);
    if (probleme.isEmpty() && !sortie.flush())
        probleme = RaisonSysteme(ErreurSysteme());
    sortie.close();
    if (probleme.isEmpty() && total != st.size)
        probleme = raisonZip(ZIP_ER_INCONS); // fewer bytes than announced: a damaged entry
    if (!probleme.isEmpty()) {
        QFile::remove(cheminCible);
        return echec(probleme);
    }
    return {};
}

} // namespace tirolan
