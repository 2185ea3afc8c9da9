#pragma once

#include "text/resultat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFileDevice;

namespace tirolan {

// UTF-8 with the byte-order mark, every line (the last included) ended by CR LF.
QByteArray TexteUtf8AvecBom(const QStringList &lignes);

// Writes the file whole through QSaveFile: on failure (a full disk included) the previous file
// stays as it was, and the failure's reason is the whole sentence, in French:
// "Impossible d'écrire \"chemin\" : disque plein."
// proprietaireSeulement: the file is readable and writable by its owner alone from its first
// byte on, where the system has permissions (a file holding passwords).
Resultat<> EcritFichierEntier(const QString &chemin, const QByteArray &contenu, bool proprietaireSeulement = false);

// The reason of a failed write in French words ("accès refusé", "disque plein", "dossier
// introuvable", "c'est un dossier"...), from the system's error number; the path says what the
// number alone cannot (a folder in the file's place, a missing folder).
QString RaisonEcriture(int numeroErreur, const QString &chemin = QString());
// The reason a file operation failed: the system's error number when it left one, else what Qt
// says of the file (QFileDevice::FileError), in the same words.
QString RaisonFichier(const QFileDevice &fichier, int numeroErreur);
// "Impossible d'écrire \"chemin\" : raison."
QString MessageEcritureImpossible(const QString &chemin, const QString &raison);

// Finds a file of the folder whose name equals the given one without regard to letter case
// (files from the Windows world); the exact name is preferred. Empty when there is none.
QString TrouveSansCasse(const QString &dossier, const QString &nom);

} // namespace tirolan
