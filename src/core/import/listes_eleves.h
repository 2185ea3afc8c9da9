#pragma once

#include "model/arbre.h"

#include <QCollator>
#include <QHash>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace tirolan {

// The transient lists of one student import.
struct ListesEleves {
    ListesEleves();

    // Distinct class codes, letter case ignored in French collation (the first met stays).
    void ajouteClasse(const QString &code);
    // One student-class pair, read in document order.
    void ajoutePaire(const QString &cle, const QString &code);
    // The class codes in French case-insensitive order.
    QStringList classesTriees() const;
    // The class paired with the key; when a student has several, the first in French
    // case-insensitive order of the "key;class" texts. Empty when there is none.
    QString classeDe(const QString &cle) const;

    QCollator collateur;

    QStringList classes;                      // in the order met, without duplicates
    QHash<QString, qsizetype> classesExactes; // quick exact duplicate test
    std::vector<QCollatorSortKey> clesClasses;
    // The class indexes in French case-insensitive order, for the duplicate test.
    struct OrdreCles {
        const std::vector<QCollatorSortKey> *cles;
        bool operator()(qsizetype a, qsizetype b) const
        {
            return (*cles)[size_t(a)].compare((*cles)[size_t(b)]) < 0;
        }
    };
    std::set<qsizetype, OrdreCles> classesOrdonnees{OrdreCles{&clesClasses}};

    QHash<QString, QStringList> paires;       // key (case-folded) → "key;class" texts in order met

    // Class nodes under "Elèves", a to z folded, the first in tree order for each text.
    QHash<QString, Noeud *> noeudsClasses;
};

} // namespace tirolan
