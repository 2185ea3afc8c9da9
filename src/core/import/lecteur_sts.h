#pragma once

#include "codes/disciplines.h"
#include "import/etat_fichier.h"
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

// Reads an STS Web staff file in one pass: the school, the individuals (placed by discipline or
// function), then the classes each teacher has.
class LecteurSts {
public:
    LecteurSts(ArbreUtilisateurs &arbre, const Options &options, const PrenomsAccentues &prenoms,
               const TListeDisciplinesOuFonctions &codes, std::function<void(const QString &)> remarque);

    // Reads the file into Branche (the root). The counts are kept by the tree.
    Etablissement ChargerBaseXML(const QString &Fichier, Noeud *Branche);
    Etablissement ChargerBaseXML(XmlScanner &x, Noeud *Branche);
    // Reads one individual up to its end tag, brings its names to house style and classifies it.
    // False when the document ended before that tag: the individual is then incomplete.
    bool LitIndividu(XmlScanner &XMLParser, TUtilisateur &U);
    // The file as the reader saw it: cut or not, its repaired texts, its school and year.
    const EtatFichier &etat() const { return m_etat; }

private:
    class Lecture;

    ArbreUtilisateurs &m_arbre;
    const Options &m_options;
    const PrenomsAccentues &m_prenoms;
    const TListeDisciplinesOuFonctions &m_codes;
    std::function<void(const QString &)> m_remarque;
    EtatFichier m_etat;
};

} // namespace tirolan
