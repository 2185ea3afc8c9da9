#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tirolan {

// UTF-8 with the byte-order mark, every line (the last included) ended by CR LF.
QByteArray TexteUtf8AvecBom(const QStringList &lignes);

// Writes the file whole through QSaveFile: on failure the previous file stays as it was, and
// the reason is given in French: "Impossible d'écrire \"chemin\" : accès refusé."
bool EcritFichierEntier(const QString &chemin, const QByteArray &contenu, QString *erreur = nullptr);

// The reason of a failed write in French words ("accès refusé", "disque plein", "dossier
// introuvable", "c'est un dossier"...), from the system's error number; the path says what the
// number alone cannot (a folder in the file's place, a missing folder).
QString RaisonEcriture(int numeroErreur, const QString &chemin = QString());
// "Impossible d'écrire \"chemin\" : raison."
QString MessageEcritureImpossible(const QString &chemin, const QString &raison);

// Finds a file of the folder whose name equals the given one without regard to letter case
// (files from the Windows world); the exact name is preferred. Empty when there is none.
QString TrouveSansCasse(const QString &dossier, const QString &nom);

} // namespace tirolan
