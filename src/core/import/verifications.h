#pragma once

#include "import/lecteur_eleves.h"

#include <QString>

#include <functional>
#include <vector>

namespace tirolan {

// The checks of the students placed, in the order they were read: each finding is one remark
// about an account that would fail later (no national number or the same as another student's,
// an unknown sex code, no surname, no first name, a birth date that is no real day).
void VerifieEleves(const std::vector<LecteurEleves::ElevePlace> &places,
                   const std::function<void(const QString &)> &remarque);

// True for a real calendar day written JJ/MM/AAAA (two digits, two digits, four digits).
bool EstDateJJMMAAAA(const QString &texte);

} // namespace tirolan
