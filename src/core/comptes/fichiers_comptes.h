#pragma once

#include "comptes/comptes.h"
#include "text/resultat.h"

#include <QString>
#include <vector>

namespace tirolan {

// The logins imposed from an existing list: a CSV file (';' or ',', UTF-8 or Windows-1252, with
// a header) whose columns are found by name, without regard to case and accents: a key column
// (ELEVE_ID, INE, Numéro, ELENOET, ID), or else Nom and Prénom (and Classe); and a login column
// (Identifiant, Login, uid, username, SamAccountName). The reason in French when it cannot be
// read or lacks the columns.
Resultat<std::vector<IdentifiantImpose>> LitIdentifiantsImposes(const QString &chemin);

// The rules of the accounts, in their own file beside the configuration (ReglesComptes.xml). A
// missing file gives the defaults; a value that cannot be read keeps its default.
ReglesComptes LitReglesComptes(const QString &chemin);
Resultat<> EcritReglesComptes(const QString &chemin, const ReglesComptes &regles);

// The user's reserved logins: one a line, '#' starting a comment.
QStringList LitIdentifiantsReserves(const QString &chemin);

} // namespace tirolan
