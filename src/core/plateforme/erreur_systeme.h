#pragma once

#include <QString>

namespace tirolan {

// The number the system left for the last call of this thread that failed: errno on POSIX,
// GetLastError() on Windows (where Qt leaves errno alone). Read it at once after the failure,
// before any other call can change it.
int ErreurSysteme();
// Sets that number to 0, so that a failure that leaves none is told from one that does.
void EffaceErreurSysteme();

// What the system's numbers say, in the few kinds a user can act on. Each system maps its own
// numbers to these; the words for them are written once, in RaisonSysteme.
enum class GenreErreur {
    Aucune, // the number is 0
    AccesRefuse,
    LectureSeule,
    DisquePlein,
    DossierIntrouvable,
    EstUnDossier,
    NomTropLong,
    TropDeFichiersOuverts,
    ErreurSupport,
    FichierOccupe,
    FichierTropGrand,
    Autre,
};
GenreErreur GenreErreurSysteme(int code);

// The reason a system error number gives, in French words: "accès refusé", "disque plein",
// "dossier introuvable"..., "erreur du système (n)" for a number of no known kind.
QString RaisonSysteme(int code);
// The words of a kind; empty for Aucune and Autre, which have none of their own.
QString RaisonDuGenre(GenreErreur genre);

} // namespace tirolan
