#include "import/lecteur_classes.h"

#include "import/parcours_xml.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"
#include "text/utilitaires.h"

#include <algorithm>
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

qsizetype ListesEleves::trouveNumero(quint64 numero) const
{
    const auto taille = qsizetype(m_numeros.size());
    qsizetype i = -1;
    if (m_numeroSuivant < taille && m_numeros[size_t(m_numeroSuivant)].first == numero) {
        i = m_numeroSuivant;
    } else if (m_numerosCroissants) {
        const auto it = std::lower_bound(m_numeros.begin(), m_numeros.end(), numero,
                                         [](const auto &e, quint64 n) { return e.first < n; });
        if (it != m_numeros.end() && it->first == numero)
            i = qsizetype(it - m_numeros.begin());
    } else {
        i = m_indexNumeros.value(numero, -1);
    }
    if (i >= 0)
        m_numeroSuivant = i + 1;
    return i;
}

const ListesEleves::Paires *ListesEleves::trouve(const QString &pli) const
{
    if (const auto n = CleNumerique(pli)) {
        const qsizetype i = trouveNumero(*n);
        return i < 0 ? nullptr : &m_numeros[size_t(i)].second;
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
    if (n) {
        // A key above every key so far is new: no look-up.
        const bool nouveauEnHaut = m_numerosCroissants && (m_numeros.empty() || *n > m_numeros.back().first);
        if (const qsizetype i = nouveauEnHaut ? -1 : trouveNumero(*n); i >= 0) {
            m_numeros[size_t(i)].second.suivantes.append(paire);
        } else {
            if (!nouveauEnHaut && m_numerosCroissants) {
                // A new key lower than the last: from now on, keys are found by the table.
                m_numerosCroissants = false;
                m_indexNumeros.reserve(qsizetype(m_numeros.size()) + 1);
                for (size_t k = 0; k < m_numeros.size(); ++k)
                    m_indexNumeros.insert(m_numeros[k].first, qsizetype(k));
            }
            if (!m_numerosCroissants)
                m_indexNumeros.insert(*n, qsizetype(m_numeros.size()));
            m_numeros.emplace_back(*n, Paires{paire, {}});
        }
    } else if (Paires *p = trouve(pli)) {
        p->suivantes.append(paire);
    } else {
        m_paires.insert(pli, Paires{paire, {}});
    }
    if (!m_classeTrouvee.isEmpty())
        m_classeTrouvee.remove(pli);
}

QStringList ListesEleves::classesTriees() const { return TrieFrancaisSansDoublons(m_classes); }

QString ListesEleves::classeDe(const QString &cle) const
{
    const QString pli = cle.toCaseFolded();
    const Paires *it = trouve(pli);
    if (!it)
        return {};
    if (it->suivantes.isEmpty())
        return it->premiere.code;
    if (const auto trouvee = m_classeTrouvee.constFind(pli); trouvee != m_classeTrouvee.constEnd())
        return *trouvee;
    // Of a student's several classes, the one whose "key;class" text comes first in French
    // order; the pair keeps its class as it was read (a code holding ';' or '"' stays whole).
    // The key as each pair wrote it: for a key of digits, those digits.
    const bool numerique = CleNumerique(pli).has_value();
    const auto cleDe = [&](const Paire &p) -> const QString & { return numerique ? pli : p.cle; };
    static const Collateur collateur = CollateurFrancais(Qt::CaseInsensitive);
    const Paire *premiere = &it->premiere;
    QString premier = Texte(cleDe(*premiere), *premiere);
    for (const Paire &p : it->suivantes) {
        QString texte = Texte(cleDe(p), p);
        if (collateur.compare(texte, premier) < 0) {
            premier = std::move(texte);
            premiere = &p;
        }
    }
    m_classeTrouvee.insert(pli, premiere->code);
    return premiere->code;
}

// --- The reader ------------------------------------------------------------------------------

ResultatLecture<ListesEleves> LecteurClasses::ChargerListeClasses(XmlScanner &x)
{
    ResultatLecture<ListesEleves> r;
    ListesEleves &listes = r.donnees;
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
        &r.etat);
    r.etat.constate(x);
    return r;
}

LecteurClasses::NoeudsClasses LecteurClasses::AfficherClasses(ArbreUtilisateurs &arbre,
                                                              const QStringList &classesTriees)
{
    Noeud *branche = arbre.brancheOuNouvelle(GenreNoeud::BrancheEleves);
    for (const QString &classe : classesTriees)
        arbre.ajoute(branche, classe, GenreNoeud::Classe, Images::Classe, false);
    // Class nodes are then found the way ChercheNoeud would: the first of that text in tree order.
    NoeudsClasses noeuds;
    for (int i = branche->nombreEnfants() - 1; i >= 0; --i) {
        Noeud *c = branche->enfant(i);
        noeuds[MajusculesAZ(c->texte())] = c;
    }
    return noeuds;
}

} // namespace tirolan
