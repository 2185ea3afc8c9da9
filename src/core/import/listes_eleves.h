#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace tirolan {

// What the class-membership section of a students file says: the distinct class codes and
// which class each student key belongs to.
class ListesEleves {
public:
    // A class code met in the file (exact duplicates are kept once, the first met). Gives the
    // code as kept, so that the pairs share its text rather than each holding a copy.
    QString ajouteClasse(const QString &code);
    // One student-class pair, read in document order.
    void ajoutePaire(const QString &cle, const QString &code);

    // The class codes in French case-insensitive order, codes equal in that order given once
    // (the first met).
    QStringList classesTriees() const;
    // The class paired with the key; when a student has several, the first in French
    // case-insensitive order of the "key;class" texts. Empty when there is none.
    QString classeDe(const QString &cle) const;

private:
    QStringList m_classes; // in the order met, without exact duplicates
    QHash<QString, bool> m_classesVues; // quick exact duplicate test
    // A pair as read; its "key;class" text is made only when a key has several classes, or
    // when a separator in the key or the class makes it matter. A key of digits alone is the
    // text of its number (case folding leaves digits as they are): the pairs kept by number
    // hold no text of their key.
    struct Paire {
        QString cle; // empty in the table by number
        QString code;
    };
    static QString Texte(const QString &cle, const Paire &p) { return cle + QLatin1Char(';') + p.code; }
    // A key's pairs in the order met: nearly every key has one, kept in the table itself.
    struct Paires {
        Paire premiere;
        QList<Paire> suivantes;
    };
    QHash<QString, Paires> m_paires; // by key, case-folded
    // Keys written in digits alone, as SIECLE writes them, by their number; a key is here or
    // in the table by text, never both. SIECLE also writes the students in the rising order of
    // their keys, in both sections: while the keys come in that order they are kept in it and
    // a look-up first tries the key after the one last found, then halves the list; no table
    // is built, and the reading of the students walks the list once, in the order of memory.
    // The first new key lower than the last builds the table, used from then on.
    std::vector<std::pair<quint64, Paires>> m_numeros; // in the order met
    QHash<quint64, qsizetype> m_indexNumeros; // built when the keys stop rising
    bool m_numerosCroissants = true;
    mutable qsizetype m_numeroSuivant = 0; // where the next look-up by number should find its key
    qsizetype trouveNumero(quint64 numero) const; // index in m_numeros, or -1
    Paires *trouve(const QString &pli);
    const Paires *trouve(const QString &pli) const;
    // Each key's answer once found: many students can share one key.
    mutable QHash<QString, QString> m_classeTrouvee;
};

} // namespace tirolan
