#pragma once

#include "model/arbre.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tirolan {

// A text as the search compares it: lower case, accents and other marks dropped (NFKD), "œ" and
// "æ" written out as "oe" and "ae", "ß" as "ss", typographic apostrophes as "'", every kind of
// blank as a plain blank. "Hélène" and "HELENE" both give "helene".
QString CleRecherche(QStringView texte);

// The words of what the user typed, each folded by CleRecherche; blanks separate them.
QStringList MotsRecherche(const QString &saisie);

// A folded text with the starts of its words marked: a letter or a digit that begins the text or
// follows any other character gets MarqueMot before it. A word typed, marked the same way, is
// then found only where a word of the text starts ("bas" in "le bas", not in "sébastien").
constexpr char16_t MarqueMot = u'\x01';
QString MarqueDebutsDeMots(QStringView cle);

// The users tree made ready for the search box and the counts column: every node once, in tree
// order, with its folded key and its count. Built once per load (the tree does not change in
// between), so that a keystroke only compares words with keys that are ready.
class RechercheArbre {
public:
    // What a node becomes under a search.
    enum Etat : std::uint8_t {
        Cache = 0, // neither it, nor a node above it, nor one below it matches
        Visible = 1, // shown: it matches, or a node above it matches (its context), or one below
        Ouvert = 2, // shown and opened: a node below it matches (with Visible)
        Trouve = 4, // it matches itself (with Visible)
        SousTrouve = 8, // a node above it matches (with Visible)
    };
    // What the counts column counts for a node.
    enum class Unite : std::uint8_t {
        Aucune, // a person, a class under a teacher, a member class: no count
        Personnes, // the root, a branch, a class, a discipline, a function
        Classes, // an inter-class group: its member classes
        Groupes, // the branch "Groupes interclasses": its groups
    };

    struct Resultat {
        bool actif = false; // false when nothing but blanks was typed: every node shows
        std::vector<std::uint8_t> etats; // one per node, in tree order (Etat flags)
        int personnes = 0; // people shown: matching, or under a matching node
        // Per node, what the counts column shows under the search: the people shown below it,
        // the member classes or groups shown; -1 where compte() is.
        std::vector<int> comptes;
        // The class (or, failing one, the inter-class group) whose code is the whole of what was
        // typed: the search shows it first. -1 when the text names none.
        int designe = -1;
    };

    // Takes the tree as it stands; empty for no root.
    void construit(const Noeud *racine);
    void vide();

    int taille() const { return int(m_noeuds.size()); }
    const Noeud *noeud(int i) const { return m_noeuds[size_t(i)]; }
    // The position of the parent in tree order; -1 for the root.
    int parent(int i) const { return m_parents[size_t(i)]; }
    // The index among the parent's children.
    int rang(int i) const { return m_rangs[size_t(i)]; }
    const QString &cle(int i) const { return m_cles[size_t(i)]; }
    // The position of a node in tree order; -1 for a node the index does not hold.
    int position(const Noeud *noeud) const { return m_positions.value(noeud, -1); }

    // The count of the node and what it counts; -1 with Unite::Aucune.
    int compte(int i) const { return m_comptes[size_t(i)]; }
    Unite unite(int i) const { return Unite(m_unites[size_t(i)]); }

    // The nodes to show for what was typed: a node matches when each word starts a word of its
    // caption or of a field of its record (name, first names, class, classes taught, function,
    // a group's label) or starts its number (a national or STS number is matched from its first
    // character only: "4e" is no word of "0701234E4E"). The root is never matched itself: it is
    // every node's context. A text that is a class or group code opens that node and names it.
    Resultat filtre(const QString &saisie) const;

    // A class or group code as typed and as captioned, compared alike: folded, the blanks
    // between its parts made one.
    static QString CleCode(QStringView texte);

private:
    std::vector<const Noeud *> m_noeuds;
    std::vector<int> m_parents;
    std::vector<int> m_rangs;
    std::vector<QString> m_cles; // folded, word starts marked
    std::vector<int> m_comptes;
    std::vector<std::uint8_t> m_unites;
    QHash<const Noeud *, int> m_positions;
    QHash<QString, int> m_codes; // classes, then the groups no class shares a code with
};

} // namespace tirolan
