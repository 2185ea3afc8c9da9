#include "text/fichier.h"

#include "plateforme/erreur_systeme.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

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
    return RaisonSysteme(numeroErreur);
}

QString MessageEcritureImpossible(const QString &chemin, const QString &raison)
{
    return QStringLiteral("Impossible d'écrire \"%1\" : %2.").arg(QDir::toNativeSeparators(chemin), raison);
}

QString RaisonFichier(const QFileDevice &fichier, int numeroErreur)
{
    if (numeroErreur != 0)
        return RaisonSysteme(numeroErreur);
    switch (fichier.error()) {
    case QFileDevice::PermissionsError: return RaisonDuGenre(GenreErreur::AccesRefuse);
    case QFileDevice::ResourceError: return RaisonDuGenre(GenreErreur::DisquePlein);
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::FatalError: return RaisonDuGenre(GenreErreur::ErreurSupport);
    default: return RaisonSysteme(0);
    }
}

Resultat<> EcritFichierEntier(const QString &chemin, const QByteArray &contenu, bool proprietaireSeulement)
{
    // Qt's own error text is English and says little: the system's error number is kept at
    // once, before anything else can change it, and told in French.
    QSaveFile f(chemin);
    const auto echec = [&](int numero) {
        QString raison = RaisonEcriture(numero, chemin);
        // Without a number of the system's (a failure Qt saw alone), what Qt says of the file.
        if (numero == 0 && raison == RaisonSysteme(0) && f.error() != QFileDevice::NoError)
            raison = RaisonFichier(f, 0);
        return Echec{MessageEcritureImpossible(chemin, raison)};
    };
    EffaceErreurSysteme();
    if (!f.open(QIODevice::WriteOnly))
        return echec(ErreurSysteme());
    // Before the first byte: the temporary file becomes the file, its permissions with it.
    if (proprietaireSeulement && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const int numero = ErreurSysteme();
        f.cancelWriting();
        return echec(numero);
    }
    EffaceErreurSysteme();
    if (f.write(contenu) != contenu.size()) {
        const int numero = ErreurSysteme();
        f.cancelWriting();
        return echec(numero);
    }
    // A small file sits in Qt's buffer until the commit, whose failed write (a full disk) Qt
    // 6.4 does not heed: it renames the cut temporary file over the old one and says it
    // succeeded. The buffer is written out first, and a failure there keeps the old file.
    EffaceErreurSysteme();
    if (!f.flush()) {
        const int numero = ErreurSysteme();
        f.cancelWriting();
        return echec(numero);
    }
    EffaceErreurSysteme();
    if (!f.commit())
        return echec(ErreurSysteme());
    return {};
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
