#pragma once

#include "impression/dessin_feuilles.h"
#include "text/resultat.h"

#include <QString>

class QPagedPaintDevice;

namespace tirolan {

class Programme;

// The sheets the two programs make from what the program holds: the credentials, the class
// lists, the anomalies report.
enum class GenreFeuille { Identifiants, Listes, Anomalies };

struct DemandeFeuille {
    GenreFeuille genre = GenreFeuille::Identifiants;
    Disposition disposition = Disposition::Fiches; // the credentials'
    // The credentials of every active account, those whose password is not in memory printed
    // without it ("inchangé"), rather than only the new, returning and reset ones.
    bool tousLesComptes = false;
};

// The sheet's pages, drawn on a device set to A4 without margins (a printer); the accounts are
// made first when there are none (the registry is read, never written). The number of pages, or
// why there is nothing to print (nobody loaded, no password in memory…).
Resultat<int> DessineFeuille(QPagedPaintDevice &support, Programme &programme, const DemandeFeuille &demande);

// The sheet written whole into a file: a PDF, or the CSV of the report when the name ends in
// ".csv". The credentials are readable by their owner only. The completion message (the
// credentials' reminds to destroy the file once printed), or why nothing was written.
Resultat<QString> EcritFeuille(Programme &programme, const DemandeFeuille &demande, const QString &fichier);

// The file name offered in the save dialog ("Identifiants.pdf", "Listes des classes.pdf",
// "Anomalies.pdf").
QString NomFeuilleParDefaut(GenreFeuille genre);

} // namespace tirolan
