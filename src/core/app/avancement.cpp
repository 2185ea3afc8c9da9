/*
 * Throttles progress reports to Interactions: aSignaler compares the timer with the interval, and
 * signale restarts the timer and forwards the report. The static helpers build the French count
 * and percentage texts.
 */
#include "app/avancement.h"

#include "text/utilitaires.h"

namespace tirolan {

Avancement::Avancement(Interactions &interactions, int intervalleMs)
    : m_interactions(interactions)
    , m_intervalle(intervalleMs)
{
}

void Avancement::signale(qint64 fait, qint64 total, const QString &texte)
{
    m_signale = true;
    m_horloge.start();
    m_interactions.avancement(fait, total, texte);
}

QString Avancement::NombreGroupe(qint64 n)
{
    QString chiffres = QString::number(n < 0 ? -n : n);
    // Starts from the right, every three digits. For example, "1234567" (size 7) gets a no-break
    // space at 4, then at 1, giving "1 234 567". Four digits or fewer are left as they are.
    for (qsizetype i = chiffres.size() - 3; i > 0; i -= 3)
        chiffres.insert(i, QChar(0x00A0));
    return n < 0 ? QLatin1Char('-') + chiffres : chiffres;
}

QString Avancement::TexteCompte(qint64 fait, qint64 total, QStringView singulier, QStringView pluriel)
{
    return QStringLiteral("%1 / %2 %3")
        .arg(NombreGroupe(fait), NombreGroupe(total), Accorde(total, singulier, pluriel));
}

QString Avancement::TextePourcentage(const QString &etape, qint64 fait, qint64 total)
{
    // A zero or negative total gives 0 %. Otherwise the integer percentage is clamped to 0–100, so
    // fait beyond total still shows 100.
    const qint64 pourcent = total > 0 ? qBound(qint64(0), fait * 100 / total, qint64(100)) : 0;
    return QStringLiteral("%1 : %2 %").arg(etape).arg(pourcent);
}

} // namespace tirolan
