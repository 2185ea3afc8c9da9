/*
 * Files the groups of a students file under the groups branch. ChargerGroupes walks each GROUPE,
 * LitGroupe reads its label, school code and member divisions, and AjouteGroupe adds a node for
 * the group with one child per division. AfficherGroupes must run first, since AjouteGroupe adds
 * nothing while that branch is missing.
 */
#include "import/lecteur_groupes.h"

#include "import/parcours_xml.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"
#include "text/utilitaires.h"

namespace tirolan {

Noeud *LecteurGroupes::AfficherGroupes() { return m_arbre.brancheOuNouvelle(GenreNoeud::BrancheGroupes); }

ResultatLecture<int> LecteurGroupes::ChargerGroupes(XmlScanner &x)
{
    m_nombre = 0;
    ResultatLecture<int> r;
    PourChaqueElement(
        x, u"GROUPES", u"GROUPE",
        [&] {
            // The code comes from the start tag's attribute, read before LitGroupe scans past it.
            const QString code = Trimme(x.Value(u"CODE_STRUCTURE"));
            PGroupe g = NouveauGroupe();
            if (!LitGroupe(x, *g))
                return; // cut short inside this group: it is not filed
            g->CodeStructure = code;
            AjouteGroupe(std::move(g));
        },
        &r.etat);
    r.etat.constate(x);
    r.donnees = m_nombre;
    return r;
}

bool LecteurGroupes::LitGroupe(XmlScanner &x, TGroupe &Groupe)
{
    // The three states follow the nesting: CODE_STRUCTURE counts only inside a
    // DIVISION_APPARTENANCE, and the label and school code only at group level.
    enum { Groupe_, Membres, Membre } etat = Groupe_;
    while (x.Scan()) {
        const auto t = x.CurPartType();
        switch (etat) {
        case Groupe_:
            if (t == XmlScanner::ptStartTag && x.CurNameIs(u"DIVISIONS_APPARTENANCE")) {
                etat = Membres;
            } else if (t == XmlScanner::ptContent && x.CurNameIs(u"LIBELLE_LONG")) {
                Groupe.LibelleLong = x.CurContent();
            } else if (t == XmlScanner::ptContent && x.CurNameIs(u"CODE_RNE")) {
                Groupe.RNE = x.CurContent();
            } else if (t == XmlScanner::ptEndTag && x.CurNameIs(u"GROUPE")) {
                // Each member code was followed by a comma, and the last one is dropped here, so
                // 3A and 3B give "3A,3B".
                if (!Groupe.Membres.isEmpty())
                    Groupe.Membres.chop(1);
                // Counts every group read to its end tag, even one that AjouteGroupe then cannot
                // file.
                ++m_nombre;
                return true;
            }
            break;
        case Membres:
            if (t == XmlScanner::ptStartTag && x.CurNameIs(u"DIVISION_APPARTENANCE"))
                etat = Membre;
            else if (t == XmlScanner::ptEndTag && x.CurNameIs(u"DIVISIONS_APPARTENANCE"))
                etat = Groupe_;
            break;
        case Membre:
            if (t == XmlScanner::ptContent && x.CurNameIs(u"CODE_STRUCTURE"))
                Groupe.Membres += x.CurContent() + QLatin1Char(',');
            else if (t == XmlScanner::ptEndTag && x.CurNameIs(u"DIVISION_APPARTENANCE"))
                etat = Membres;
            break;
        }
    }
    return false; // the document ended inside the group
}

void LecteurGroupes::AjouteGroupe(PGroupe Groupe)
{
    Noeud *branche = m_arbre.branche(GenreNoeud::BrancheGroupes);
    if (!branche)
        return;
    // The node text is "code (long label)", or the code alone when there is no label.
    const QString texte = Groupe->LibelleLong.isEmpty()
        ? Groupe->CodeStructure
        : QStringLiteral("%1 (%2)").arg(Groupe->CodeStructure, Groupe->LibelleLong);
    // The members are copied before the group is moved into the tree.
    const QString membres = Groupe->Membres;
    Noeud *noeud = m_arbre.ajoute(branche, texte, Images::Groupes, false, std::move(Groupe));
    if (membres.isEmpty())
        return;
    // Empty fields, such as those from two commas in a row, get no node.
    const QStringList classes = ExtraitChamps(membres, QLatin1Char(','));
    for (const QString &classe : classes)
        if (!classe.isEmpty())
            m_arbre.ajoute(noeud, classe, GenreNoeud::ClasseDuGroupe, Images::Classe, false);
}

} // namespace tirolan
