/*
 * Maps each option's key name to its member through a static table of pointers to members, so that
 * a reader or a menu can reach a flag by its name alone.
 */
#include "model/options.h"

#include "text/comparaison.h"

namespace tirolan {

const std::array<Options::Cle, 9> &Options::Cles()
{
    static const std::array<Cle, 9> cles{{
        {u"AccentuerPrenoms", &Options::AccentuerPrenoms},
        {u"UtiliserDisciplinesOuFonctions", &Options::UtiliserDisciplinesOuFonctions},
        {u"TraiterCaseNomPrenom", &Options::TraiterCaseNomPrenom},
        {u"TraiterFormatDateDeNaissance", &Options::TraiterFormatDateDeNaissance},
        {u"ConserverLesMajusculesAccentuees", &Options::ConserverLesMajusculesAccentuees},
        {u"ImporterElevesActifs", &Options::ImporterElevesActifs},
        {u"AjouterEnteteCSV", &Options::AjouterEnteteCSV},
        {u"CumulerPlusieursBases", &Options::CumulerPlusieursBases},
        {u"UtiliserNomUsage", &Options::UtiliserNomUsage},
    }};
    return cles;
}

bool *Options::parNom(QStringView cle)
{
    // A linear search over the nine keys; the first one equal after folding wins, so
    // "ajouterentetecsv" gives the address of AjouterEnteteCSV.
    for (const auto &c : Cles())
        if (EgalAZ(cle, QStringView(c.nom)))
            return &(this->*c.drapeau);
    return nullptr;
}

} // namespace tirolan
