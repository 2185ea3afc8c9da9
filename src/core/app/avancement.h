#pragma once

#include "app/interactions.h"

#include <QElapsedTimer>
#include <QString>

namespace tirolan {

// Where a long load stands, told to the wait window at most about 30 times a second: often
// enough for a living window, rarely enough that the load does not pay for it.
class Avancement {
public:
    // The pause between two reports, in milliseconds.
    static constexpr int IntervalleParDefaut = 33;

    Avancement(Interactions &interactions, int intervalleMs = IntervalleParDefaut);

    // True when the last report is old enough for a new one (always true for the first).
    bool aSignaler() const { return !m_signale || m_horloge.elapsed() >= m_intervalle; }
    // Reports now, whatever the time since the last report.
    void signale(qint64 fait, qint64 total, const QString &texte);

    // "12 000 / 50 000 élèves": the counts grouped by thousands with a no-break space, the unit
    // agreed with the total ("1 / 1 élève").
    static QString TexteCompte(qint64 fait, qint64 total, QStringView singulier, QStringView pluriel);
    // "Lecture des classes : 40 %"
    static QString TextePourcentage(const QString &etape, qint64 fait, qint64 total);
    static QString NombreGroupe(qint64 n);

private:
    Interactions &m_interactions;
    int m_intervalle;
    bool m_signale = false;
    QElapsedTimer m_horloge;
};

} // namespace tirolan
