#pragma once

#include "app/journal.h"

#include <QPlainTextEdit>

namespace tirolan {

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
};

// The comments log kept in a memo: one line a block, as the user sees and may edit them.
class JournalMemo : public Journal {
public:
    explicit JournalMemo(QPlainTextEdit &memo)
        : m_memo(memo)
    {
    }
    int nombreLignes() const override;
    QString ligne(int i) const override;
    void vider() override;
    void ajouteLigne(const QString &ligne) override;

private:
    QPlainTextEdit &m_memo;
};

} // namespace tirolan
