#pragma once

#include "import/anomalies.h"
#include "model/utilisateur.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tirolan {

// The checks of the students placed, each made as the student is placed, while its record is
// still fresh in memory: each finding is one remark about an account that would fail later (no
// national number or the same as another student's, an unknown sex code, no surname, no first
// name, a birth date that is no real day). The remarks wait, in the order the students were read,
// until the load has said what it says of its files.
class VerificationEleves {
public:
    // codeSexe: the sex code as the file gives it (the record's title is already made from it).
    // The record must stay where it is until the remarks are taken.
    void verifie(const TUtilisateur &u, const QString &codeSexe);
    // Every remark, in the order of the students and, for each, of the checks. The numbers given
    // twice are found here, at the end, in one sort of every number read: a table filled as the
    // students come would be looked up at random in memory for each of them.
    QStringList remarques() const;
    // The same findings, with the student each concerns, for the school office's report; in the
    // same order as the remarks.
    void resultats(QStringList *remarques, std::vector<Anomalie> *anomalies) const;

private:
    struct Numero {
        size_t empreinte;
        qsizetype rang; // the student's place in the order of reading
        const TUtilisateur *eleve;
    };
    std::vector<Numero> m_numeros;
    // The other remarks, each with the place of its student.
    struct Constat {
        qsizetype rang;
        QString texte;
        Anomalie anomalie;
    };
    std::vector<Constat> m_remarques;
    qsizetype m_rang = 0;
};

// True for a real calendar day written JJ/MM/AAAA (two digits, two digits, four digits).
bool EstDateJJMMAAAA(const QString &texte);

} // namespace tirolan
