#pragma once

#include "text/resultat.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tirolan {

// A name as a login holds it: lower case, accents and other marks dropped (é→e, ç→c, ñ→n),
// œ→oe, æ→ae, ß→ss, ø→o, and then only a to z and 0 to 9 kept: "Jean-Pierre" gives
// "jeanpierre", "N'Diaye" "ndiaye", "Le Goff" "legoff"; a name in another script gives nothing.
QString PlieIdentifiant(const QString &texte);

// A birth date as the files write it (JJ/MM/AAAA, or AAAA-MM-JJ in STS Web); none when it is
// no real day.
std::optional<QDate> LitDateDeNaissance(const QString &texte);

// How a login is made from a person's names: a first-name part and a surname part in either
// order, at most one separator among '.', '-', '_' between them, and an optional JJMM suffix
// (day and month of birth). "prenom" is the whole first first name, "p" repeated k times its
// first k letters; likewise "nom" and "n".
class MasqueIdentifiant {
public:
    // The mask of its text ("prenom.nom", "p.nom", "pnom", "nomp", "prenom.nomJJMM", "ppp_nn"…),
    // or why it is not one, in French.
    static Resultat<MasqueIdentifiant> Lit(const QString &texte);
    // The ready-made choices offered.
    static QStringList Proposes();

    const QString &texte() const { return m_texte; }

    // The login before any collision number, at most longueurMax characters; empty when the
    // names fold to nothing. It starts with a letter and never ends with the separator.
    QString identifiant(const QString &nom, const QString &prenom, const QString &dateNaissance,
                        int longueurMax) const;

private:
    struct Partie {
        bool prenom; // else the surname
        int lettres; // 0: the whole
    };
    QString m_texte;
    Partie m_premiere{true, 0}, m_seconde{false, 0};
    QChar m_separateur; // null: none
    bool m_jjmm = false;
};

// The login with a collision number: base + number, the end of the base cut so that both fit in
// longueurMax ("dupontj" then "dupontj2", or "dupont2" when only seven characters are allowed).
QString AvecNumero(const QString &base, int numero, int longueurMax);

// The logins never given: the directory's and the network's own names.
const QStringList &IdentifiantsReserves();

} // namespace tirolan
