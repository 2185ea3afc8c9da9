#pragma once

#include "codes/disciplines.h"
#include "import/etat_fichier.h"
#include "import/placement_personnels.h"
#include "model/arbre.h"
#include "model/options.h"
#include "text/utilitaires.h"

#include <QString>

#include <functional>

namespace tirolan {

class XmlScanner;

// The school as the STS Web file names it.
struct Etablissement {
    QString EtabUAJ, EtabDenomPrinc, EtabDenomCompl, EtabCodePostal, EtabCommune;
    QString EtabAnnee; // the school year (PARAMETRES/ANNEE_SCOLAIRE)
};

// What a staff file gave: the school it names and what was placed.
struct PersonnelsLus {
    Etablissement etablissement;
    PlacementPersonnels::Comptes comptes;
};

// Reads an STS Web staff file in one pass: the school, the individuals (placed by discipline or
// function), then the classes each teacher has.
class LecteurSts {
public:
    // parFiche is called once per member of staff placed.
    LecteurSts(ArbreUtilisateurs &arbre, const Options &options, const PrenomsAccentues &prenoms,
               const TListeDisciplinesOuFonctions &codes, std::function<void(const QString &)> remarque,
               std::function<void()> parFiche = {});

    // Reads the file into the tree.
    ResultatLecture<PersonnelsLus> ChargerBaseXML(XmlScanner &x);
    // Reads one individual up to its end tag, brings its names to house style and classifies it.
    // False when the document ended before that tag: the individual is then incomplete.
    bool LitIndividu(XmlScanner &XMLParser, TUtilisateur &U);

private:
    class Lecture;

    ArbreUtilisateurs &m_arbre;
    const Options &m_options;
    const PrenomsAccentues &m_prenoms;
    const TListeDisciplinesOuFonctions &m_codes;
    std::function<void(const QString &)> m_remarque;
    PlacementPersonnels m_placement;
};

} // namespace tirolan
