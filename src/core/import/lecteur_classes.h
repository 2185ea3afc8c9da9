#pragma once

#include "import/etat_fichier.h"
#include "import/listes_eleves.h"
#include "model/arbre.h"

#include <QHash>
#include <QString>

namespace tirolan {

class XmlScanner;

// Reads the class-membership section (STRUCTURES) of a students file, then files the classes
// under "Elèves".
class LecteurClasses {
public:
    // The classes and the student-class pairs of the file, and the file as this pass saw it.
    static ResultatLecture<ListesEleves> ChargerListeClasses(XmlScanner &x);

    // The class nodes under "Elèves" by their text with a to z folded (the first of that text
    // in tree order), as the student reader finds them.
    using NoeudsClasses = QHash<QString, Noeud *>;
    // Adds the "Elèves" branch when it is missing, then the classes (in French order, from
    // ListesEleves::classesTriees()).
    static NoeudsClasses AfficherClasses(ArbreUtilisateurs &arbre, const QStringList &classesTriees);
};

} // namespace tirolan
