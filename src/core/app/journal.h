#pragma once

#include "app/interactions.h"

#include <QString>
#include <QStringList>

namespace tirolan {

// The lines of the comments log. The desktop program keeps them in its memo (the user may edit
// them); the command line and the tests keep them in memory.
class Journal {
public:
    virtual ~Journal() = default;
    virtual int nombreLignes() const = 0;
    virtual QString ligne(int i) const = 0;
    virtual void vider() = 0;
    virtual void ajouteLigne(const QString &ligne) = 0;
    // Shows the lines that may have been kept back to be added in one go.
    virtual void envoie() { }
};

class JournalMemoire : public Journal {
public:
    int nombreLignes() const override { return int(lignes.size()); }
    QString ligne(int i) const override { return lignes.value(i); }
    void vider() override { lignes.clear(); }
    void ajouteLigne(const QString &l) override { lignes.append(l); }
    QStringList lignes;
};

// What every load writes to the log, and its closing question.
class Commentaires {
public:
    explicit Commentaires(Journal &journal)
        : m_journal(journal)
    {
    }

    // Resets the count, drops a lone blank line, writes the separator and the heading.
    void debutChargement(const QString &entete);
    // One remark: counted and appended.
    void remarque(const QString &ligne);
    // An error already shown in a box, kept in the log too: appended, not counted as a remark.
    void erreur(const QString &ligne)
    {
        m_journal.ajouteLigne(ligne);
        m_journal.envoie();
    }
    // After the summary: asks whether to show the remarks when there were some.
    void questionFinale(Interactions &interactions) const;

    int NbCommentaires = 0;
    Journal &journal() const { return m_journal; }

    static QString separateur();

private:
    Journal &m_journal;
};

} // namespace tirolan
