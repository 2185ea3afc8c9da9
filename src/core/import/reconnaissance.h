#pragma once

#include "import/sources.h"

#include <QString>

namespace tirolan {

// What the start of a file says it is, read up to its first element only.
struct Reconnaissance {
    enum Etat { Illisible, PasXml, Element } etat = Illisible;
    QString raison; // why it cannot be read (Illisible), in French
    QString racine; // the first element's name as written (Element)

    // The error text when the file is not of the kind expected; empty when it is. chemin is the
    // file the user knows.
    QString erreur(GenreFichier attendu, const QString &chemin) const;
    bool est(GenreFichier genre) const;
};

Reconnaissance ReconnaitFichier(const QString &chemin);

// The first elements of two files read by no import, told apart so that the message names
// them: SIECLE's parents file and the timetable file sent to STS Web.
QStringView RacineResponsables();
QStringView RacineEmploiDuTemps();

// The most recently modified file of the folder whose name starts with debut and ends with fin,
// letter case ignored (a browser's renamed download); folders are passed over. Empty when none.
QString FichierLePlusRecent(const QString &dossier, const QString &debut, const QString &fin);

} // namespace tirolan
