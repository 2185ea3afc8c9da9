#pragma once

#include "import/xml_scanner.h"

#include <QString>

namespace tirolan {

// What a reader learnt about the file itself, besides its records.
struct EtatFichier {
    bool lu = false; // the file was there and read
    bool complet = true; // the root element's end tag came: the file was not cut short
    int textesRepares = 0; // text values read in another encoding than the declared one
    QString encodageLu; // the encoding of those values
    QString encodageAnnonce;
    QString uaj, annee; // the school and the school year the file names

    // Takes what the scanner saw once it has reached the end of the document.
    void constate(const XmlScanner &x)
    {
        lu = true;
        complet = x.DocumentComplet();
        textesRepares = x.TextesRepares();
        encodageLu = x.EncodageRepare();
        encodageAnnonce = x.EncodageAnnonce();
    }
};

// What a reader gives back, whatever the file: what it read, and what it saw of the file.
template <typename T>
struct ResultatLecture {
    T donnees{};
    EtatFichier etat;
};

} // namespace tirolan
