#pragma once

#include <QStringView>

#include <array>

namespace tirolan {

// The nine yes/no options that steer the imports and the export; each named like its key.
struct Options {
    bool AccentuerPrenoms = true;
    bool UtiliserDisciplinesOuFonctions = true;
    bool TraiterCaseNomPrenom = true;
    bool TraiterFormatDateDeNaissance = false;
    bool ConserverLesMajusculesAccentuees = false;
    bool ImporterElevesActifs = true;
    bool AjouterEnteteCSV = true;
    bool CumulerPlusieursBases = false;
    // A student's surname is their usual name (NOM_USAGE) when the file gives one.
    bool UtiliserNomUsage = false;

    struct Cle {
        const char16_t *nom;
        bool Options::*drapeau;
    };
    // The keys in the order of the file and of the menu.
    static const std::array<Cle, 9> &Cles();
    bool *parNom(QStringView cle); // a to z folded; nullptr for an unknown key
};

} // namespace tirolan
