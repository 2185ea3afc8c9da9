#pragma once

#include "model/utilisateur.h"
#include "text/utilitaires.h"

#include <QStringView>

#include <initializer_list>

namespace tirolan {

class XmlScanner;

// The name sequence, once per person: surname (and usual name) in capitals, first names in
// first-name case, accents restored from the list, then the three first names joined.
void NormaliseIdentite(TUtilisateur &U, const PrenomsAccentues &liste, bool TraiterCaseNomPrenom, bool AccentuerPrenoms,
                       bool ConserverLesMajusculesAccentuees);

// When the scanner stands on the text of a surname (one of the given element names) or of a
// first name (PRENOM, PRENOM2, PRENOM3), stores it with its separators cleaned; false otherwise.
bool LitNomOuPrenom(const XmlScanner &x, TUtilisateur &U, std::initializer_list<QStringView> balisesNom);

} // namespace tirolan
