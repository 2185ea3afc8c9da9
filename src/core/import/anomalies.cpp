/*
 * Turns each kind of anomaly into its caption and into the instruction for the school office.
 * There is one switch per text, and each switch has a case for all eight kinds.
 */
#include "import/anomalies.h"

namespace tirolan {

QString LibelleAnomalie(GenreAnomalie genre)
{
    switch (genre) {
    case GenreAnomalie::SansNumeroNational: return QStringLiteral("Pas de numéro national");
    case GenreAnomalie::NumeroNationalEnDouble: return QStringLiteral("Numéro national en double");
    case GenreAnomalie::SexeInconnu: return QStringLiteral("Sexe inconnu");
    case GenreAnomalie::SansNom: return QStringLiteral("Pas de nom");
    case GenreAnomalie::SansPrenom: return QStringLiteral("Pas de prénom");
    case GenreAnomalie::DateNaissanceInvalide: return QStringLiteral("Date de naissance impossible");
    case GenreAnomalie::SansClasse: return QStringLiteral("Pas de classe");
    case GenreAnomalie::EncodageCorrige: return QStringLiteral("Textes réparés d'un mauvais encodage");
    }
    // Only a value outside the enumeration reaches this line; the caption is then empty.
    return {};
}

QString CorrectionAnomalie(GenreAnomalie genre)
{
    switch (genre) {
    case GenreAnomalie::SansNumeroNational:
        return QStringLiteral("Saisir l'INE de l'élève dans sa fiche (identification).");
    case GenreAnomalie::NumeroNationalEnDouble:
        return QStringLiteral("Vérifier l'INE des deux élèves : un seul d'entre eux le porte.");
    case GenreAnomalie::SexeInconnu: return QStringLiteral("Renseigner le sexe de l'élève dans sa fiche.");
    case GenreAnomalie::SansNom: return QStringLiteral("Renseigner le nom de famille de l'élève.");
    case GenreAnomalie::SansPrenom: return QStringLiteral("Renseigner le prénom de l'élève.");
    case GenreAnomalie::DateNaissanceInvalide:
        return QStringLiteral("Corriger la date de naissance (jour, mois, année).");
    case GenreAnomalie::SansClasse: return QStringLiteral("Affecter l'élève à une division.");
    case GenreAnomalie::EncodageCorrige:
        return QStringLiteral("Refaire l'export depuis SIECLE et vérifier les accents des noms saisis.");
    }
    // As with the caption, only a value outside the enumeration reaches this line, and the
    // instruction is then empty.
    return {};
}

} // namespace tirolan
