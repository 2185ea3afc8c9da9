#pragma once

#include "import/sources.h"

#include <QString>
#include <QStringList>

namespace tirolan {

// What an open dialog shows: its title, its filter ("Nom|*.ZIP|Autre|*.*") and the file name
// it proposes; and the folder it opens in while it has none of its own from an earlier choice.
struct DialogueOuverture {
    QString titre;
    QString filtre;
    QString nomPropose;
    QString dossierInitial;
};

// Every message box, file dialog and the wait window go through this interface: the desktop
// program shows real dialogs, the command-line front end and the tests answer from a script.
class Interactions {
public:
    virtual ~Interactions() = default;

    // Error icon with OK.
    virtual void erreur(const QString &texte) = 0;
    // Information icon with OK (summaries, details, completion).
    virtual void information(const QString &texte) = 0;
    // The details of a node: an information box, which may be long (a teacher's classes).
    virtual void details(const QString &texte) { information(texte); }
    // The export's completion box: the summary and the file written (the desktop program names
    // the file and offers to open its folder).
    virtual void exportTermine(const QString &texte, const QString &fichier)
    {
        Q_UNUSED(fichier);
        information(texte);
    }
    // Warning icon with Yes and No; true for Yes.
    virtual bool question(const QString &texte) = 0;
    // The same for a question whose Yes deletes something: No is the default answer, the one
    // Enter gives.
    virtual bool questionSuppression(const QString &texte) { return question(texte); }

    // Open dialog; the full path chosen, or an empty text when cancelled.
    virtual QString fichierAOuvrir(const DialogueOuverture &dialogue) = 0;
    // The open dialog of a kind of file.
    QString fichierAOuvrir(const SourceImport &source, const QString &dossierInitial = QString())
    {
        return fichierAOuvrir(DialogueOuverture{source.titreDialogue, source.filtre, source.nomPropose, dossierInitial});
    }
    // Save dialog; the full path chosen, or an empty text when cancelled.
    virtual QString fichierAEnregistrer(const QString &filtre, const QString &nomPropose,
                                        const QString &extensionParDefaut) = 0;

    // The wait window around a load; avancement() says where the load stands.
    virtual void montrerAttente() { }
    virtual void fermerAttente() { }
    // Where the load stands: fait out of total (total 0: not known yet) and the words to show,
    // e.g. "12 000 / 50 000 élèves". Comes first right after montrerAttente(), before anything
    // is read, then at most about 30 times a second, and once at the end of each count.
    virtual void avancement(qint64 fait, qint64 total, const QString &texte)
    {
        Q_UNUSED(fait);
        Q_UNUSED(total);
        Q_UNUSED(texte);
    }

    // Brings the comments page to the front (the answer Yes to the remarks question).
    virtual void afficherCommentaires() { }
};

// Answers from queues and a record of everything shown: for the tests and the command line.
class InteractionsScriptees : public Interactions {
public:
    enum class Genre { Erreur, Information, Question };
    struct Message {
        Genre genre;
        QString texte;
        bool nonParDefaut = false; // a question whose default answer is No
    };

    void erreur(const QString &texte) override { messages.append({Genre::Erreur, texte}); }
    void information(const QString &texte) override { messages.append({Genre::Information, texte}); }
    void exportTermine(const QString &texte, const QString &fichier) override
    {
        Interactions::exportTermine(texte, fichier);
        fichiersExportes.append(fichier);
    }
    bool question(const QString &texte) override
    {
        messages.append({Genre::Question, texte});
        return reponsesQuestions.isEmpty() ? false : reponsesQuestions.takeFirst();
    }
    bool questionSuppression(const QString &texte) override
    {
        messages.append({Genre::Question, texte, true});
        return reponsesQuestions.isEmpty() ? false : reponsesQuestions.takeFirst();
    }
    using Interactions::fichierAOuvrir;
    QString fichierAOuvrir(const DialogueOuverture &dialogue) override
    {
        dernierTitre = dialogue.titre;
        dernierFiltre = dialogue.filtre;
        dernierNomPropose = dialogue.nomPropose;
        dernierDossierInitial = dialogue.dossierInitial;
        return fichiersAOuvrir.isEmpty() ? QString() : fichiersAOuvrir.takeFirst();
    }
    QString fichierAEnregistrer(const QString &filtre, const QString &nomPropose,
                                const QString &extensionParDefaut) override
    {
        dernierFiltre = filtre;
        dernierNomPropose = nomPropose;
        derniereExtension = extensionParDefaut;
        return fichiersAEnregistrer.isEmpty() ? QString() : fichiersAEnregistrer.takeFirst();
    }
    void montrerAttente() override { ++attenteMontree; }
    void fermerAttente() override { ++attenteFermee; }
    void afficherCommentaires() override { ++commentairesAffiches; }
    void avancement(qint64 fait, qint64 total, const QString &texte) override
    {
        avancements.append({fait, total, texte});
    }

    QStringList textes(Genre genre) const
    {
        QStringList r;
        for (const auto &m : messages)
            if (m.genre == genre)
                r.append(m.texte);
        return r;
    }

    struct Etape {
        qint64 fait;
        qint64 total;
        QString texte;
    };

    QList<Message> messages;
    QList<Etape> avancements;
    QStringList fichiersAOuvrir;
    QStringList fichiersAEnregistrer;
    QStringList fichiersExportes; // each file an export's completion box named
    QList<bool> reponsesQuestions;
    QString dernierTitre;
    QString dernierFiltre;
    QString dernierNomPropose;
    QString dernierDossierInitial;
    QString derniereExtension;
    int attenteMontree = 0;
    int attenteFermee = 0;
    int commentairesAffiches = 0;
};

} // namespace tirolan
