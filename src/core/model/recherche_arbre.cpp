#include "model/recherche_arbre.h"

#include "text/comparaison.h"

#include <array>

namespace tirolan {

namespace {

// The folded form of one character beyond ASCII: its compatibility decomposition without the
// marks, in lower case. Ligatures that are letters of their own in French are written out.
QString PlieCaractere(char16_t c)
{
    switch (c) {
    case u'œ':
    case u'Œ': return QStringLiteral("oe");
    case u'æ':
    case u'Æ': return QStringLiteral("ae");
    case u'ß': return QStringLiteral("ss");
    case u'\u2018':
    case u'\u2019':
    case u'\u02BC': return QStringLiteral("'");
    default: break;
    }
    const QChar q(c);
    if (q.isSpace())
        return QStringLiteral(" ");
    if (q.isSurrogate())
        return QString(q);
    QString r;
    for (const QChar d : QString(q).normalized(QString::NormalizationForm_KD)) {
        if (d.category() == QChar::Mark_NonSpacing || d.category() == QChar::Mark_SpacingCombining
            || d.category() == QChar::Mark_Enclosing)
            continue;
        r.append(d.toLower());
    }
    return r;
}

// The folded forms of U+0080 to U+024F (Latin-1 and the Latin extensions, the letters of real
// names), worked out once.
const std::array<QString, 0x250 - 0x80> &TableLatine()
{
    static const std::array<QString, 0x250 - 0x80> table = [] {
        std::array<QString, 0x250 - 0x80> t;
        for (char16_t c = 0x80; c < 0x250; ++c)
            t[size_t(c - 0x80)] = PlieCaractere(c);
        return t;
    }();
    return table;
}

} // namespace

QString CleRecherche(QStringView texte)
{
    QString r;
    r.reserve(texte.size());
    const auto &table = TableLatine();
    for (const QChar q : texte) {
        const char16_t c = q.unicode();
        if (c < 0x80)
            r.append(c >= u'A' && c <= u'Z' ? QChar(c + (u'a' - u'A')) : q);
        else if (c < 0x250)
            r.append(table[size_t(c - 0x80)]);
        else
            r.append(PlieCaractere(c));
    }
    return r;
}

QStringList MotsRecherche(const QString &saisie)
{
    QStringList mots;
    const QString cle = CleRecherche(saisie);
    qsizetype debut = -1;
    for (qsizetype i = 0; i <= cle.size(); ++i) {
        const bool blanc = i == cle.size() || cle.at(i).isSpace();
        if (!blanc && debut < 0)
            debut = i;
        else if (blanc && debut >= 0) {
            const QString mot = cle.mid(debut, i - debut);
            if (!mots.contains(mot))
                mots.append(mot);
            debut = -1;
        }
    }
    return mots;
}

QString MarqueDebutsDeMots(QStringView cle)
{
    QString r;
    r.reserve(cle.size() + cle.size() / 4 + 1);
    bool dansUnMot = false;
    for (const QChar c : cle) {
        if (c.unicode() == MarqueMot)
            continue; // never in a name; a stray one would pass for a word start
        const bool lettre = c.isLetterOrNumber();
        if (lettre && !dansUnMot)
            r.append(QChar(MarqueMot));
        dansUnMot = lettre;
        r.append(c);
    }
    return r;
}

QString RechercheArbre::CleCode(QStringView texte) { return CleRecherche(texte).simplified(); }

void RechercheArbre::vide()
{
    m_noeuds.clear();
    m_parents.clear();
    m_rangs.clear();
    m_cles.clear();
    m_comptes.clear();
    m_unites.clear();
    m_positions.clear();
    m_codes.clear();
}

void RechercheArbre::construit(const Noeud *racine)
{
    vide();
    if (!racine)
        return;
    // Tree order without recursion: the teachers' classes make the tree five levels deep at most,
    // but nothing here needs to know it.
    struct Pas {
        const Noeud *noeud;
        int parent;
        int rang;
    };
    std::vector<Pas> pile{{racine, -1, 0}};
    const QChar separateur(u'\n'); // never in a word typed: a word never spans two fields
    while (!pile.empty()) {
        const Pas pas = pile.back();
        pile.pop_back();
        const Noeud *n = pas.noeud;
        const int i = int(m_noeuds.size());
        m_noeuds.push_back(n);
        m_parents.push_back(pas.parent);
        m_rangs.push_back(pas.rang);
        m_positions.insert(n, i);

        Unite unite = Unite::Personnes;
        switch (n->genre()) {
        case GenreNoeud::Personne:
        case GenreNoeud::ClasseEnseignee:
        case GenreNoeud::ClasseDuGroupe: unite = Unite::Aucune; break;
        case GenreNoeud::Groupe: unite = Unite::Classes; break;
        case GenreNoeud::BrancheGroupes: unite = Unite::Groupes; break;
        default: break;
        }
        QString texte = n->texte();
        const TUtilisateur *u = n->utilisateur();
        if (u)
            texte += separateur + u->Nom + separateur + u->Prenom123 + separateur + u->GroupeSecondaire + separateur
                + u->Classes + separateur + u->Fonction;
        else if (const TGroupe *g = n->groupe())
            texte += separateur + g->LibelleLong;
        QString cle = MarqueDebutsDeMots(CleRecherche(texte));
        // The number last, marked at its first character only.
        if (u && !u->ID.isEmpty()) {
            QString numero = CleRecherche(u->ID);
            numero.remove(QChar(MarqueMot));
            cle += separateur + QChar(MarqueMot) + numero;
        }
        m_cles.push_back(std::move(cle));
        m_unites.push_back(std::uint8_t(unite));
        // A class wins over a group of the same code; the first of each in tree order.
        if (n->genre() == GenreNoeud::Classe || n->genre() == GenreNoeud::Groupe) {
            const QString code = CleCode(n->texte());
            const auto existant = m_codes.constFind(code);
            if (existant == m_codes.constEnd()
                || (n->genre() == GenreNoeud::Classe && m_noeuds[size_t(*existant)]->genre() != GenreNoeud::Classe))
                m_codes.insert(code, i);
        }

        // Children in reverse onto the stack, so that they come out in their order.
        for (int k = n->nombreEnfants() - 1; k >= 0; --k)
            pile.push_back({n->enfant(k), i, k});
    }

    // People below each node, children before parents (reverse tree order).
    const size_t total = m_noeuds.size();
    std::vector<int> personnes(total, 0);
    m_comptes.assign(total, -1);
    for (size_t i = total; i-- > 0;) {
        if (m_noeuds[i]->utilisateur())
            ++personnes[i];
        if (m_parents[i] >= 0)
            personnes[size_t(m_parents[i])] += personnes[i];
        switch (Unite(m_unites[i])) {
        case Unite::Aucune: break;
        case Unite::Personnes: m_comptes[i] = personnes[i]; break;
        case Unite::Classes:
        case Unite::Groupes: m_comptes[i] = m_noeuds[i]->nombreEnfants(); break;
        }
    }
}

RechercheArbre::Resultat RechercheArbre::filtre(const QString &saisie) const
{
    Resultat r;
    QStringList mots = MotsRecherche(saisie);
    if (mots.isEmpty() || m_noeuds.empty())
        return r;
    for (QString &mot : mots)
        mot = MarqueDebutsDeMots(mot);
    r.actif = true;
    const size_t total = m_noeuds.size();
    r.etats.assign(total, Cache);
    // Parents come before their children: what a node inherits from above is known in time.
    for (size_t i = 1; i < total; ++i) {
        std::uint8_t etat = Cache;
        const std::uint8_t etatParent = r.etats[size_t(m_parents[i])];
        if (etatParent & (Trouve | SousTrouve))
            etat |= Visible | SousTrouve;
        const QStringView cle(m_cles[i]);
        bool trouve = true;
        for (const QString &mot : mots)
            if (!cle.contains(mot)) {
                trouve = false;
                break;
            }
        if (trouve)
            etat |= Visible | Trouve;
        r.etats[i] = etat;
    }
    // The class or group named opens on what it holds (a group on its member classes).
    r.designe = m_codes.value(CleCode(saisie), -1);
    if (r.designe > 0)
        r.etats[size_t(r.designe)] |= Visible | Trouve | Ouvert;
    // Children before their parents: a match opens every node above it, and each node's state
    // is final when it is reached, so the counts of what is shown add up on the way.
    std::vector<int> personnes(total, 0);
    std::vector<int> enfantsMontres(total, 0);
    for (size_t i = total; i-- > 1;) {
        const std::uint8_t etat = r.etats[i];
        const size_t parent = size_t(m_parents[i]);
        if (etat & (Trouve | Ouvert))
            r.etats[parent] |= Visible | Ouvert;
        if ((etat & (Trouve | SousTrouve)) && m_noeuds[i]->utilisateur()) {
            ++r.personnes;
            ++personnes[i];
        }
        if (etat & Visible) {
            personnes[parent] += personnes[i];
            ++enfantsMontres[parent];
        }
    }
    r.etats[0] |= Visible;
    r.comptes.assign(total, -1);
    for (size_t i = 0; i < total; ++i)
        switch (Unite(m_unites[i])) {
        case Unite::Aucune: break;
        case Unite::Personnes: r.comptes[i] = personnes[i]; break;
        case Unite::Classes:
        case Unite::Groupes: r.comptes[i] = enfantsMontres[i]; break;
        }
    return r;
}

} // namespace tirolan
