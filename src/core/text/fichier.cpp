#include "text/fichier.h"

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

bool EcritFichierEntier(const QString &chemin, const QByteArray &contenu, QString *erreur)
{
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erreur)
            *erreur = QStringLiteral("Impossible de créer le fichier \"%1\" : %2").arg(chemin, f.errorString());
        return false;
    }
    if (f.write(contenu) != contenu.size() || !f.commit()) {
        if (erreur)
            *erreur = QStringLiteral("Impossible d'écrire le fichier \"%1\" : %2").arg(chemin, f.errorString());
        f.cancelWriting();
        return false;
    }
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
