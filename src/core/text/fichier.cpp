#include "text/fichier.h"

#include "plateforme/erreur_systeme.h"

#include <QDir>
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
    EffaceErreurSysteme();
    if (!f.open(QIODevice::WriteOnly))
        return echec(ErreurSysteme());
    EffaceErreurSysteme();
    if (f.write(contenu) != contenu.size()) {
        const int numero = ErreurSysteme();
        f.cancelWriting();
        return echec(numero);
    }
    EffaceErreurSysteme();
    if (!f.commit())
        return echec(ErreurSysteme());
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
