#pragma once

#include <QString>

#include <cstdint>

namespace tirolan {

// What the checks of a students load found, kept for the school office: each finding is a fault
// of the SIECLE file that only the secretary can fix there, told with the student it concerns.
enum class GenreAnomalie : std::uint8_t {
    SansNumeroNational,
    NumeroNationalEnDouble,
    SexeInconnu,
    SansNom,
    SansPrenom,
    DateNaissanceInvalide,
    SansClasse,
    EncodageCorrige,
};
constexpr int NombreGenresAnomalies = 8;

struct Anomalie {
    GenreAnomalie genre = GenreAnomalie::SansNumeroNational;
    // The student's class; empty for a student without one and for a finding about the file.
    QString classe;
    QString titre, nom, prenom;
    QString numero; // the national number, when there is one
    // What the finding is about: the sex code, the birth date as written, the other student of a
    // shared number, the file and its encodings.
    QString detail;
};

// "Pas de numéro national", "Date de naissance impossible"…
QString LibelleAnomalie(GenreAnomalie genre);
// What the school office does in SIECLE so that the finding goes away at the next export.
QString CorrectionAnomalie(GenreAnomalie genre);

} // namespace tirolan
