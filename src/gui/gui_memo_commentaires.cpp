#include "gui/gui_memo_commentaires.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace tirolan {

namespace {
class Gouttiere : public QWidget {
public:
    explicit Gouttiere(MemoNumerote *memo)
        : QWidget(memo)
        , m_memo(memo)
    {
    }
    QSize sizeHint() const override { return {m_memo->largeurGouttiere(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { m_memo->peintGouttiere(event); }

private:
    MemoNumerote *m_memo;
};
} // namespace

MemoNumerote::MemoNumerote(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_gouttiere(new Gouttiere(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &MemoNumerote::metAJourLargeur);
    connect(this, &QPlainTextEdit::updateRequest, this, &MemoNumerote::metAJourGouttiere);
    metAJourLargeur();
}

int MemoNumerote::largeurGouttiere() const
{
    int chiffres = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++chiffres;
    chiffres = std::max(chiffres, 3);
    return 12 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * chiffres;
}

void MemoNumerote::metAJourLargeur() { setViewportMargins(largeurGouttiere(), 0, 0, 0); }

void MemoNumerote::metAJourGouttiere(const QRect &rect, int dy)
{
    if (dy)
        m_gouttiere->scroll(0, dy);
    else
        m_gouttiere->update(0, rect.y(), m_gouttiere->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        metAJourLargeur();
}

void MemoNumerote::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    m_gouttiere->setGeometry(QRect(cr.left(), cr.top(), largeurGouttiere(), cr.height()));
}

void MemoNumerote::peintGouttiere(QPaintEvent *event)
{
    QPainter p(m_gouttiere);
    p.fillRect(event->rect(), QColor(0xF3, 0xF5, 0xF8));
    p.setPen(QColor(0xD5, 0xDB, 0xE3));
    p.drawLine(m_gouttiere->width() - 1, event->rect().top(), m_gouttiere->width() - 1, event->rect().bottom());
    p.setPen(QColor(0x80, 0x8B, 0x96));

    QTextBlock bloc = firstVisibleBlock();
    int numero = bloc.blockNumber();
    int haut = qRound(blockBoundingGeometry(bloc).translated(contentOffset()).top());
    int bas = haut + qRound(blockBoundingRect(bloc).height());
    while (bloc.isValid() && haut <= event->rect().bottom()) {
        if (bloc.isVisible() && bas >= event->rect().top())
            p.drawText(0, haut, m_gouttiere->width() - 6, fontMetrics().height(), Qt::AlignRight,
                       QString::number(numero + 1));
        bloc = bloc.next();
        haut = bas;
        bas = haut + qRound(blockBoundingRect(bloc).height());
        ++numero;
    }
}

int JournalMemo::nombreLignes() const { return m_memo.document()->isEmpty() ? 0 : m_memo.document()->blockCount(); }

QString JournalMemo::ligne(int i) const { return m_memo.document()->findBlockByNumber(i).text(); }

void JournalMemo::vider() { m_memo.clear(); }

void JournalMemo::ajouteLigne(const QString &ligne) { m_memo.appendPlainText(ligne); }

} // namespace tirolan
