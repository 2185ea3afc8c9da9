/*
 * Draws a plain-text memo with its line numbers and feeds the comments log into a memo in batches.
 * MemoNumerote reserves a left viewport margin and lays a Gouttiere child over it. The child asks
 * the memo for its width and has the memo paint the numbers, while the memo's updateRequest signal
 * scrolls or repaints the gutter along with the text. JournalMemo queues lines in m_enAttente and
 * inserts them in one edit, from a zero-delay timer or before any read of the log.
 */
#include "gui/gui_memo_commentaires.h"

#include "gui/gui_zelmor_log.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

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
    // The width fits the digits of the block count, at least three, plus 12 pixels: 1234 blocks
    // give 4 digits, so 12 plus four widths of "9".
    int chiffres = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10)
        ++chiffres;
    chiffres = std::max(chiffres, 3);
    return 12 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * chiffres;
}

// Margins are set again only when the number of digits changes: setting them lays the view
// out again, which a long log would pay at every line added.
void MemoNumerote::metAJourLargeur()
{
    const int largeur = largeurGouttiere();
    if (largeur == m_largeur)
        return;
    m_largeur = largeur;
    setViewportMargins(largeur, 0, 0, 0);
}

void MemoNumerote::metAJourGouttiere(const QRect &rect, int dy)
{
    // A scroll moves the gutter's pixels by the same dy; otherwise only the strip beside the
    // updated rectangle is repainted.
    if (dy)
        m_gouttiere->scroll(0, dy);
    else
        m_gouttiere->update(0, rect.y(), m_gouttiere->width(), rect.height());
    // An update of the whole viewport is taken as a chance that the digit count or the font
    // changed, so the width is checked again.
    if (rect.contains(viewport()->rect()))
        metAJourLargeur();
}

void MemoNumerote::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    // The gutter sits at the left of the contents rectangle, over the margin reserved by
    // setViewportMargins.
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
    // Starts at the first block shown, its top in viewport coordinates; each next block's top is
    // the previous bottom, and the loop stops once a block starts below the area to paint.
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

JournalMemo::JournalMemo(QPlainTextEdit &memo, TAdvZelmorLogMemoStyler *styler)
    : m_memo(memo)
    , m_styler(styler)
{
}

int JournalMemo::nombreLignes() const
{
    // Queued lines are flushed first so the count and the text include them; reading therefore
    // changes the memo, hence the const_cast.
    const_cast<JournalMemo *>(this)->envoie();
    // An empty document still holds one block, which counts here as no line.
    return m_memo.document()->isEmpty() ? 0 : m_memo.document()->blockCount();
}

QString JournalMemo::ligne(int i) const
{
    const_cast<JournalMemo *>(this)->envoie();
    return m_memo.document()->findBlockByNumber(i).text();
}

void JournalMemo::vider()
{
    m_enAttente.clear();
    m_memo.clear();
}

void JournalMemo::ajouteLigne(const QString &ligne)
{
    m_enAttente.append(ligne);
    // Only the first queued line starts the timer; the lines added before it fires join the same
    // batch.
    if (m_enAttente.size() == 1)
        QTimer::singleShot(0, this, &JournalMemo::envoie);
}

void JournalMemo::envoie()
{
    if (m_enAttente.isEmpty())
        return;
    // As appendPlainText would add them, one line a block, the view following the end when it
    // was there; but in one insertion, outside the undo history.
    QTextDocument *doc = m_memo.document();
    QScrollBar *barre = m_memo.verticalScrollBar();
    // Whether the view was at the end is read before the insertion, which raises the maximum.
    const bool enBas = barre->value() >= barre->maximum();
    const bool vide = doc->isEmpty();
    if (m_styler)
        m_styler->suspend();
    // A non-empty document gets a leading newline so the batch starts a new block, as
    // appendPlainText would.
    QString texte = vide ? m_enAttente.join(QLatin1Char('\n')) : u'\n' + m_enAttente.join(QLatin1Char('\n'));
    m_enAttente.clear();
    const bool annulable = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor curseur(doc);
    curseur.movePosition(QTextCursor::End);
    curseur.insertText(texte);
    doc->setUndoRedoEnabled(annulable);
    if (m_styler)
        m_styler->reprend();
    if (enBas)
        barre->setValue(barre->maximum());
}

} // namespace tirolan
