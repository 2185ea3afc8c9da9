#pragma once

#include "codes/disciplines.h"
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
    void LitIndividu(XmlScanner &XMLParser, TUtilisateur &U);

private:
    class Lecture;

    ArbreUtilisateurs &m_arbre;
    const Options &m_options;
    const PrenomsAccentues &m_prenoms;
    const TListeDisciplinesOuFonctions &m_codes;
    std::function<void(const QString &)> m_remarque;
};

} // namespace tirolan
