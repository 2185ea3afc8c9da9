#pragma once

#include <QColor>
#include <QList>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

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

    QString Version() const { return FVersion; }
    QString Description;
    QString Filter;
    QString DefaultExtension;
    QString StylerName;
    QString Extensions;
    QString LineComment;
    QString MultiCommentLeft;
    QString MultiCommentRight;
    StyleCommentaire CommentStyle;
    StyleCommentaire NumberStyle;
    QList<Style> AllStyles;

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

    QString FVersion;
    QList<Regle> m_portees;
    QList<Regle> m_jetons;
    QRegularExpression m_finCommentaire;
    QTextCharFormat m_formatCommentaire;
};

} // namespace tirolan
