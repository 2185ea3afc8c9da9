#pragma once

// Properties that every import must keep, whatever its input.

#include "harnais.h"

#include "export/export_csv.h"
#include "model/arbre.h"

namespace tirolan::fuzz {

// Every first-level branch exports one row per user (or group), none holding a character below
// U+0020, each with at least the layout's columns.
inline void VerifieExports(const Noeud *racine)
{
    for (int i = 0; i < racine->nombreEnfants(); ++i) {
        const Noeud &b = *racine->enfant(i);
        int compte = -1;
        const QStringList lignes = LignesCSV(b, true, &compte);
        TIROLAN_EXIGE(lignes.size() == compte + 1);
        const bool groupes = b.texte() == Branches::Groupes;
        TIROLAN_EXIGE(groupes || compte == NombreUtilisateurs(&b) - [&] {
            int sans = 0; // third-level nodes without a record are not exported
            for (int s = 0; s < b.nombreEnfants(); ++s)
                for (int u = 0; u < b.enfant(s)->nombreEnfants(); ++u)
                    sans += b.enfant(s)->enfant(u)->utilisateur() ? 0 : 1;
            return sans;
        }());
        const qsizetype colonnes = lignes.first().count(QLatin1Char(';'));
        for (const QString &l : lignes) {
            for (const QChar c : l)
                TIROLAN_EXIGE(c.unicode() >= 0x20);
            TIROLAN_EXIGE(l.count(QLatin1Char(';')) >= colonnes);
        }
    }
}

// The tree as text, to compare two loads of the same input.
inline QString Decrit(const Noeud *n)
{
    QString r = n->texte();
    if (const TUtilisateur *u = n->utilisateur())
        r += QLatin1Char('|') + u->ID + QLatin1Char('|') + u->Prenom + QLatin1Char('|') + u->Classes;
    if (const TGroupe *g = n->groupe())
        r += QLatin1Char('|') + g->Membres;
    r += QLatin1Char('{');
    for (int i = 0; i < n->nombreEnfants(); ++i)
        r += Decrit(n->enfant(i)) + QLatin1Char(',');
    return r + QLatin1Char('}');
}

} // namespace tirolan::fuzz
