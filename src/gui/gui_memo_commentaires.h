#pragma once

#include "app/journal.h"

#include <QPlainTextEdit>

namespace tirolan {

class TAdvZelmorLogMemoStyler;

// A plain-text memo with the line numbers in a gutter on its left.
class MemoNumerote : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoNumerote(QWidget *parent = nullptr);

    int largeurGouttiere() const;
    void peintGouttiere(QPaintEvent *event);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void metAJourLargeur();
    void metAJourGouttiere(const QRect &rect, int dy);

    QWidget *m_gouttiere;
    int m_largeur = -1; // the gutter's width last set
};

// The comments log kept in a memo: one line a block, as the user sees and may edit them. The
// lines of a load are kept back and added in one go (at the end of the load, when the log is
// read, or as soon as the window is idle): added one by one, each would cost the page a
// layout and a repaint, a second and more for a big school's remarks.
class JournalMemo : public QObject, public Journal {
    Q_OBJECT
public:
    explicit JournalMemo(QPlainTextEdit &memo, TAdvZelmorLogMemoStyler *styler = nullptr);
    int nombreLignes() const override;
    QString ligne(int i) const override;
    void vider() override;
    void ajouteLigne(const QString &ligne) override;
    void envoie() override;

private:
    QPlainTextEdit &m_memo;
    TAdvZelmorLogMemoStyler *m_styler;
    QStringList m_enAttente;
};

} // namespace tirolan
