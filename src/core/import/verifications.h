#pragma once

#include "model/utilisateur.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace tirolan {

// The checks of the students placed, each made as the student is placed, while its record is
// still fresh in memory: each finding is one remark about an account that would fail later (no
// national number or the same as another student's, an unknown sex code, no surname, no first
// name, a birth date that is no real day). The remarks wait, in the order the students were read,
// until the load has said what it says of its files.
class VerificationEleves {
public:
    // codeSexe: the sex code as the file gives it (the record's title is already made from it).
    void verifie(const TUtilisateur &u, const QString &codeSexe);
    const QStringList &remarques() const { return m_remarques; }

private:
    QHash<QString, const TUtilisateur *> m_parNumero;
    QStringList m_remarques;
};

// True for a real calendar day written JJ/MM/AAAA (two digits, two digits, four digits).
bool EstDateJJMMAAAA(const QString &texte);

} // namespace tirolan
