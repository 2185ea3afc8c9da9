/*
 * Turns a system error number into French words. The platform's GenreErreurSysteme sorts the
 * number into a kind, and RaisonDuGenre gives that kind's wording.
 */
#include "plateforme/erreur_systeme.h"

namespace tirolan {

// The one wording of every reason: the file writes and the archive's extraction both say it so.
QString RaisonSysteme(int code)
{
    const QString raison = RaisonDuGenre(GenreErreurSysteme(code));
    // An empty wording means the kind has no words of its own, so the number itself is shown: a
    // code sorted into Autre, say 9999, gives "erreur du système (9999)".
    return raison.isEmpty() ? QStringLiteral("erreur du système (%1)").arg(code) : raison;
}

QString RaisonDuGenre(GenreErreur genre)
{
    switch (genre) {
    case GenreErreur::AccesRefuse: return QStringLiteral("accès refusé");
    case GenreErreur::LectureSeule: return QStringLiteral("accès refusé (support en lecture seule)");
    case GenreErreur::DisquePlein: return QStringLiteral("disque plein");
    case GenreErreur::DossierIntrouvable: return QStringLiteral("dossier introuvable");
    case GenreErreur::EstUnDossier: return QStringLiteral("c'est un dossier");
    case GenreErreur::NomTropLong: return QStringLiteral("nom trop long");
    case GenreErreur::TropDeFichiersOuverts: return QStringLiteral("trop de fichiers ouverts");
    case GenreErreur::ErreurSupport: return QStringLiteral("erreur du support");
    case GenreErreur::FichierOccupe: return QStringLiteral("fichier occupé");
    case GenreErreur::FichierTropGrand: return QStringLiteral("fichier trop grand");
    // Both fall through to the empty string, which tells RaisonSysteme to show the number; 0,
    // sorted into Aucune, thus gives "erreur du système (0)".
    case GenreErreur::Aucune:
    case GenreErreur::Autre: break;
    }
    return {};
}

} // namespace tirolan
