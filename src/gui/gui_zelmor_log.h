#pragma once

#include <QColor>
#include <QList>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>

namespace tirolan {

// The highlighter of the comments log: separator lines red and bold, quoted paths and names
// blue and italic, identifiers in parentheses green and italic, "[OK]" white on green,
// comments navy and italic, digits bold.
class TAdvZelmorLogMemoStyler : public QSyntaxHighlighter {
    Q_OBJECT
public:
    enum class Genre { MotCle, Crochets, Symbole };

    // One style of an element: its look and what it matches (a keyword, a pair of brackets
    // or a list of symbols).
    struct Style {
        QString Nom;
        Genre genre;
        QColor Police;
        QColor Fond; // invalid: the text's own background
        bool Gras = false;
        bool Italique = false;
        QString Debut; // keyword, opening bracket or the symbols
        QString Fin; // closing bracket
    };
    struct StyleCommentaire {
        QColor Police;
        QColor Fond;
        bool Gras = false;
        bool Italique = false;
    };

    explicit TAdvZelmorLogMemoStyler(QTextDocument *document = nullptr);

    QString DefaultExtension;
    QString StylerName;
    QString Extensions;
    QString LineComment;
    QString MultiCommentLeft;
    QString MultiCommentRight;
    StyleCommentaire CommentStyle;
    StyleCommentaire NumberStyle;
    QList<Style> AllStyles;

    // Around a batch of lines added at the end: the highlighter does not look at them as they
    // come (a pass over each would cost more than adding them); once added, they are painted
    // a few hundred at a time whenever the window is idle, in order, so that a big load's
    // remarks are on the page at once and their colours follow within moments.
    void suspend();
    void reprend();
    bool aDesLignesEnAttente() const { return m_minuterie.isActive(); }

protected:
    void highlightBlock(const QString &text) override;

private:
    // The rules built from the settings: the spans first (comments, brackets), which a line is
    // read through from left to right, then the tokens, painted outside the spans only.
    struct Regle {
        QRegularExpression motif;
        QTextCharFormat format;
    };
    void construitRegles();
    static QTextCharFormat Format(const QColor &police, const QColor &fond, bool gras, bool italique);

    void peintUnePartie();
    int m_blocsAvantSuspension = -1;
    QTextCursor m_prochain; // the first line still to paint; moves with the user's edits
    QTimer m_minuterie;
    QList<Regle> m_portees;
    QList<Regle> m_jetons;
    QRegularExpression m_finCommentaire;
    QTextCharFormat m_formatCommentaire;
};

} // namespace tirolan
