#include "text/fichier.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace tirolan {

QByteArray TexteUtf8AvecBom(const QStringList &lignes)
{
    QByteArray r("\xEF\xBB\xBF");
    for (const QString &l : lignes) {
        r += l.toUtf8();
        r += "\r\n";
    }
    return r;
}

QString RaisonEcriture(int numeroErreur, const QString &chemin)
{
    if (!chemin.isEmpty()) {
        const QFileInfo info(chemin);
        if (info.isDir())
            return QStringLiteral("c'est un dossier");
        if (!info.absoluteDir().exists())
            return QStringLiteral("dossier introuvable");
        if (numeroErreur == 0 && !QFileInfo(info.absolutePath()).isWritable())
            return QStringLiteral("accès refusé");
    }
    switch (numeroErreur) {
    case EACCES:
    case EPERM: return QStringLiteral("accès refusé");
    case EROFS: return QStringLiteral("accès refusé (support en lecture seule)");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("disque plein");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("dossier introuvable");
    case EISDIR: return QStringLiteral("c'est un dossier");
    case ENAMETOOLONG: return QStringLiteral("nom trop long");
    case EMFILE:
    case ENFILE: return QStringLiteral("trop de fichiers ouverts");
    case EIO: return QStringLiteral("erreur du support");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("fichier occupé");
    default: return QStringLiteral("erreur du système (%1)").arg(numeroErreur);
    }
}

QString MessageEcritureImpossible(const QString &chemin, const QString &raison)
{
    return QStringLiteral("Impossible d'écrire \"%1\" : %2.").arg(QDir::toNativeSeparators(chemin), raison);
}

bool EcritFichierEntier(const QString &chemin, const QByteArray &contenu, QString *erreur)
{
    // Qt's own error text is English and says little: the system's error number is kept at
    // once, before anything else can change it, and told in French.
    const auto echec = [&](int numero) {
        if (erreur)
            *erreur = MessageEcritureImpossible(chemin, RaisonEcriture(numero, chemin));
        return false;
    };
    QSaveFile f(chemin);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        return echec(errno);
    errno = 0;
    if (f.write(contenu) != contenu.size()) {
        const int numero = errno;
        f.cancelWriting();
        return echec(numero);
    }
    errno = 0;
    if (!f.commit())
        return echec(errno);
    return true;
}

QString TrouveSansCasse(const QString &dossier, const QString &nom)
{
    const QDir d(dossier);
    if (QFileInfo::exists(d.filePath(nom)))
        return d.filePath(nom);
    const QStringList entrees = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &e : entrees)
        if (e.compare(nom, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    return {};
}

} // namespace tirolan
