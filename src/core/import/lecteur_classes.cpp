#include "import/lecteur_classes.h"

#include "import/parcours_xml.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"
#include "text/utilitaires.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace tirolan {

// --- The lists -------------------------------------------------------------------------------

QString ListesEleves::ajouteClasse(const QString &code)
{
    if (const auto vue = m_classesVues.constFind(code); vue != m_classesVues.constEnd())
        return vue.key();
    m_classesVues.insert(code, true);
    m_classes.append(code);
    return code;
}

namespace {
// The number a key of digits alone stands for: one to eighteen digits, no leading zero (so that
// "012" and "12", two keys, stay two); none for any other key.
std::optional<quint64> CleNumerique(const QString &pli)
{
    const qsizetype n = pli.size();
    if (n == 0 || n > 18 || (n > 1 && pli.front() == QLatin1Char('0')))
        return std::nullopt;
    quint64 v = 0;
    for (const QChar c : pli) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + quint64(c.unicode() - u'0');
    }
    return v;
}
} // namespace

const ListesEleves::Paires *ListesEleves::trouve(const QString &pli) const
{
    if (const auto n = CleNumerique(pli)) {
        const auto it = m_pairesNumeriques.constFind(*n);
        return it == m_pairesNumeriques.constEnd() ? nullptr : &*it;
    }
    const auto it = m_paires.constFind(pli);
    return it == m_paires.constEnd() ? nullptr : &*it;
}

ListesEleves::Paires *ListesEleves::trouve(const QString &pli)
{
    return const_cast<Paires *>(std::as_const(*this).trouve(pli));
}

void ListesEleves::ajoutePaire(const QString &cle, const QString &code)
{
    const QString pli = cle.toCaseFolded();
    const auto n = CleNumerique(pli);
    const Paire paire{n ? QString() : cle, code};
    if (Paires *p = trouve(pli))
        p->suivantes.append(paire);
    else if (n)
        m_pairesNumeriques.insert(*n, Paires{paire, {}});
    else
        m_paires.insert(pli, Paires{paire, {}});
    if (!m_classeTrouvee.isEmpty())
        m_classeTrouvee.remove(pli);
}

QStringList ListesEleves::classesTriees() const { return TrieFrancaisSansDoublons(m_classes); }

namespace {
// The class field of a "key;class" text.
QString ClasseDuTexte(const QString &texte) { return ChampCSV(texte, 2); }

bool SansSeparateur(const QString &texte)
{
    return !texte.contains(QLatin1Char(';')) && !texte.contains(QLatin1Char('"'));
}
} // namespace

QString ListesEleves::classeDe(const QString &cle) const
{
    const QString pli = cle.toCaseFolded();
    const Paires *it = trouve(pli);
    if (!it)
        return {};
    // The key as each pair wrote it: for a key of digits, those digits.
    const bool numerique = CleNumerique(pli).has_value();
    const auto cleDe = [&](const Paire &p) -> const QString & { return numerique ? pli : p.cle; };
    if (it->suivantes.isEmpty()) {
        const Paire &p = it->premiere;
        // Without a separator or a quote, the class field of "key;class" is the class itself.
        return SansSeparateur(cleDe(p)) && SansSeparateur(p.code) ? p.code : ClasseDuTexte(Texte(cleDe(p), p));
    }
    if (const auto trouvee = m_classeTrouvee.constFind(pli); trouvee != m_classeTrouvee.constEnd())
        return *trouvee;
    static const QCollator collateur = CollateurFrancais(Qt::CaseInsensitive);
    QString premier = Texte(cleDe(it->premiere), it->premiere);
    for (const Paire &p : it->suivantes) {
        const QString texte = Texte(cleDe(p), p);
        if (collateur.compare(texte, premier) < 0)
            premier = texte;
    }
    const QString classe = ClasseDuTexte(premier);
    m_classeTrouvee.insert(pli, classe);
    return classe;
}

// --- The reader ------------------------------------------------------------------------------

ListesEleves LecteurClasses::ChargerListeClasses(const QString &Fichier)
{
    m_etat = {};
    if (!QFileInfo(Fichier).isFile())
        return {};
    XmlScanner x;
    x.LoadFromFile(Fichier);
    return ChargerListeClasses(x);
}

ListesEleves LecteurClasses::ChargerListeClasses(XmlScanner &x)
{
    ListesEleves listes;
    m_etat = {};
    PourChaqueElement(
        x, u"STRUCTURES", u"STRUCTURES_ELEVE",
        [&] {
            const QString cle = Trimme(x.Value(u"ELEVE_ID"));
            while (x.Scan()) {
                if (Fin(x, u"STRUCTURES_ELEVE"))
                    return;
                if (!Debut(x, u"STRUCTURE"))
                    continue;
                // A structure without a type is not a division: the type never carries over.
                QString code;
                bool division = false;
                while (x.Scan()) {
                    const auto t = x.CurPartType();
                    if (t == XmlScanner::ptContent) {
                        if (x.CurNameIs(u"CODE_STRUCTURE"))
                            code = Trimme(x.CurContent());
                        else if (x.CurNameIs(u"TYPE_STRUCTURE"))
                            division = x.CurContentEgalAZ(u"D");
                    } else if (t == XmlScanner::ptEndTag && x.CurNameIs(u"STRUCTURE")) {
                        if (division)
                            listes.ajoutePaire(cle, listes.ajouteClasse(code));
                        break;
                    }
                }
            }
        },
        &m_etat);
    m_etat.constate(x);
    return listes;
}

LecteurClasses::NoeudsClasses LecteurClasses::AfficherClasses(ArbreUtilisateurs &arbre, Noeud *Noeud,
                                                              const QStringList &classesTriees)
{
    tirolan::Noeud *branche = ChercheNoeud(Noeud, Branches::Eleves);
    if (!branche)
        branche = arbre.ajoute(Noeud, Branches::Eleves, Images::Eleves, true);
    for (const QString &classe : classesTriees)
        arbre.ajoute(branche, classe, Images::Classe, false);
    // Class nodes are then found the way ChercheNoeud would: the first of that text in tree order.
    NoeudsClasses noeuds;
    for (int i = branche->nombreEnfants() - 1; i >= 0; --i) {
        tirolan::Noeud *c = branche->enfant(i);
        noeuds[MajusculesAZ(c->texte())] = c;
    }
    return noeuds;
}

} // namespace tirolan
