/*
 * Writes each load's section of the comments log and counts its remarks so the closing question
 * can offer them; debutChargement opens the section, remarque adds to it and questionFinale ends
 * it.
 */
#include "app/journal.h"

#include "text/comparaison.h"

namespace tirolan {

QString Commentaires::separateur() { return QString(80, QLatin1Char('#')); }

void Commentaires::debutChargement(const QString &entete)
{
    NbCommentaires = 0;
    // A log whose only line is blank is emptied so the separator becomes its first line.
    if (m_journal.nombreLignes() == 1 && Trimme(m_journal.ligne(0)).isEmpty())
        m_journal.vider();
    m_journal.ajouteLigne(separateur());
    m_journal.ajouteLigne(entete);
}

void Commentaires::remarque(const QString &ligne)
{
    ++NbCommentaires;
    m_journal.ajouteLigne(ligne);
}

void Commentaires::questionFinale(Interactions &interactions) const
{
    m_journal.envoie(); // the load's remarks are all on the page before it is offered
    if (NbCommentaires <= 0)
        return;
    if (interactions.question(
            QStringLiteral("Il y a eu %1 commentaires,\nVoulez vous les afficher ?").arg(NbCommentaires)))
        interactions.afficherCommentaires();
}

} // namespace tirolan
