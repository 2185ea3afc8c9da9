#pragma once

#include "import/etat_fichier.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"

#include <QStringView>

namespace tirolan {

// The walk shared by the three SIECLE readers: every start tag named element inside a section
// of a DONNEES element (searched anywhere in the document) is handed to lit(), which reads on
// up to the element's end tag. The school and the school year that PARAMETRES names (texts of
// UAJ and ANNEE_SCOLAIRE) are taken on the way when asked for.
template <class Lecture>
void PourChaqueElement(XmlScanner &x, QStringView section, QStringView element, Lecture lit,
                       EtatFichier *etatFichier = nullptr)
{
    enum { Document, Parametres, Donnees, Section } etat = Document;
    // Once a pass over the other sections has found neither the section nor the end of DONNEES
    // (a file cut short), the rest holds neither: passing over it again at every part would cost
    // the square of its size, so the rest is read part by part.
    bool passerPossible = true;
    while (x.Scan()) {
        const bool debut = x.CurPartType() == XmlScanner::ptStartTag;
        const bool fin = x.CurPartType() == XmlScanner::ptEndTag;
        switch (etat) {
        case Document:
            if (debut && x.CurNameIs(u"DONNEES"))
                etat = Donnees;
            else if (debut && etatFichier && x.CurNameIs(u"PARAMETRES"))
                etat = Parametres;
            break;
        case Parametres:
            if (x.CurPartType() == XmlScanner::ptContent) {
                if (x.CurNameIs(u"UAJ"))
                    etatFichier->uaj = Trimme(x.CurContent());
                else if (x.CurNameIs(u"ANNEE_SCOLAIRE"))
                    etatFichier->annee = Trimme(x.CurContent());
            } else if (fin && x.CurNameIs(u"PARAMETRES")) {
                etat = Document;
            }
            break;
        case Donnees:
            if (debut && x.CurNameIs(section))
                etat = Section;
            else if (fin && x.CurNameIs(u"DONNEES"))
                etat = Document;
            else if (passerPossible)
                passerPossible = x.PasseJusqua(section, u"DONNEES"); // the other sections are not read here
            break;
        case Section:
            if (debut && x.CurNameIs(element))
                lit();
            else if (fin && x.CurNameIs(section))
                etat = Donnees;
            break;
        }
    }
}

inline bool Debut(const XmlScanner &x, QStringView nom)
{
    return x.CurPartType() == XmlScanner::ptStartTag && x.CurNameIs(nom);
}

template <qsizetype N>
bool Debut(const XmlScanner &x, const char16_t (&nom)[N])
{
    return Debut(x, QStringView(nom, N - 1));
}

inline bool Fin(const XmlScanner &x, QStringView nom)
{
    return x.CurPartType() == XmlScanner::ptEndTag && x.CurNameIs(nom);
}

template <qsizetype N>
bool Fin(const XmlScanner &x, const char16_t (&nom)[N])
{
    return Fin(x, QStringView(nom, N - 1));
}

} // namespace tirolan
