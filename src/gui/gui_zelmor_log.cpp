#include "gui/gui_zelmor_log.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace tirolan {

namespace {
enum EtatBloc { Normal = -1, DansCommentaire = 1 };
constexpr int BlocsParPartie = 400;
} // namespace

TAdvZelmorLogMemoStyler::TAdvZelmorLogMemoStyler(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    DefaultExtension = QStringLiteral(".log");
    StylerName = QStringLiteral("LOG Files");
    Extensions = QStringLiteral("log");
    MultiCommentLeft = QStringLiteral("{");
    MultiCommentRight = QStringLiteral("}");
    LineComment = QStringLiteral("//");
    CommentStyle = {QColor(0x00, 0x00, 0x80), Qt::white, false, true};
    NumberStyle = {Qt::black, Qt::white, true, false};

    AllStyles.append({QStringLiteral("Log OK"), Genre::MotCle, Qt::white, QColor(0x00, 0x80, 0x00), true, false,
                      QStringLiteral("[OK]"), QString()});
    AllStyles.append({QStringLiteral("Double Quote"), Genre::Crochets, QColor(0x00, 0x00, 0xFF), QColor(), false, true,
                      QStringLiteral("\""), QStringLiteral("\"")});
    AllStyles.append({QStringLiteral("Double Par"), Genre::Crochets, QColor(0x00, 0x80, 0x00), QColor(), false, true,
                      QStringLiteral("("), QStringLiteral(")")});
    AllStyles.append({QStringLiteral("LOG Symbols"), Genre::Symbole, QColor(0xFF, 0x00, 0x00), QColor(), true, false,
                      QStringLiteral("###"), QString()});
    construitRegles();
    m_minuterie.setInterval(0);
    connect(&m_minuterie, &QTimer::timeout, this, &TAdvZelmorLogMemoStyler::peintUnePartie);
}

void TAdvZelmorLogMemoStyler::suspend()
{
    QTextDocument *doc = document();
    if (!doc || m_blocsAvantSuspension >= 0)
        return;
    m_blocsAvantSuspension = doc->blockCount();
    // The connection QSyntaxHighlighter::setDocument makes, undone and made again as it makes it.
    disconnect(doc, SIGNAL(contentsChange(int, int, int)), this, SLOT(_q_reformatBlocks(int, int, int)));
}

void TAdvZelmorLogMemoStyler::reprend()
{
    QTextDocument *doc = document();
    if (!doc || m_blocsAvantSuspension < 0)
        return;
    connect(doc, SIGNAL(contentsChange(int, int, int)), this, SLOT(_q_reformatBlocks(int, int, int)));
    // From the last line before the batch, which took its first added characters.
    const QTextBlock premier = doc->findBlockByNumber(m_blocsAvantSuspension - 1);
    m_blocsAvantSuspension = -1;
    if (!m_minuterie.isActive() || m_prochain.isNull() || premier.position() < m_prochain.position())
        m_prochain = QTextCursor(premier);
    m_minuterie.start();
}

void TAdvZelmorLogMemoStyler::peintUnePartie()
{
    QTextBlock b = m_prochain.isNull() ? QTextBlock() : m_prochain.block();
    for (int i = 0; i < BlocsParPartie && b.isValid(); ++i, b = b.next())
        rehighlightBlock(b);
    if (b.isValid()) {
        m_prochain.setPosition(b.position());
    } else {
        m_prochain = QTextCursor();
        m_minuterie.stop();
    }
}

QTextCharFormat TAdvZelmorLogMemoStyler::Format(const QColor &police, const QColor &fond, bool gras, bool italique)
{
    QTextCharFormat f;
    f.setForeground(police);
    if (fond.isValid())
        f.setBackground(fond);
    f.setFontWeight(gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italique);
    return f;
}

void TAdvZelmorLogMemoStyler::construitRegles()
{
    m_portees.clear();
    m_jetons.clear();
    m_formatCommentaire = Format(CommentStyle.Police, CommentStyle.Fond, CommentStyle.Gras, CommentStyle.Italique);

    // Spans: a line comment runs to the end of the line, a block comment to its closing mark
    // (on a later line if need be), a bracket to its closing bracket or the end of the line.
    m_portees.append(
        {QRegularExpression(QRegularExpression::escape(LineComment) + QStringLiteral(".*$")), m_formatCommentaire});
    m_portees.append({QRegularExpression(QRegularExpression::escape(MultiCommentLeft)), m_formatCommentaire});
    m_finCommentaire = QRegularExpression(QRegularExpression::escape(MultiCommentRight));
    for (const Style &s : std::as_const(AllStyles)) {
        const QTextCharFormat f = Format(s.Police, s.Fond, s.Gras, s.Italique);
        switch (s.genre) {
        case Genre::Crochets: {
            const QString debut = QRegularExpression::escape(s.Debut);
            const QString fin = QRegularExpression::escape(s.Fin);
            m_portees.append({QRegularExpression(debut + QStringLiteral(".*?(") + fin + QStringLiteral("|$)")), f});
            break;
        }
        case Genre::MotCle: m_jetons.append({QRegularExpression(QRegularExpression::escape(s.Debut)), f}); break;
        case Genre::Symbole: {
            QString classe;
            for (QChar c : s.Debut)
                if (!classe.contains(c))
                    classe += c;
            m_jetons.append(
                {QRegularExpression(QLatin1Char('[') + QRegularExpression::escape(classe) + QLatin1Char(']')), f});
            break;
        }
        }
    }
    m_jetons.append({QRegularExpression(QStringLiteral("[0-9]+")),
                     Format(NumberStyle.Police, NumberStyle.Fond, NumberStyle.Gras, NumberStyle.Italique)});
}

void TAdvZelmorLogMemoStyler::highlightBlock(const QString &text)
{
    setCurrentBlockState(Normal);
    qsizetype pos = 0;
    qsizetype libreDepuis = 0; // start of the text outside any span
    QList<std::pair<qsizetype, qsizetype>> libres;
    // The line is checked once; each search from a place in it then skips the check of the
    // whole line that it would otherwise make again.
    const QRegularExpression::MatchOptions sansVerification = QStringView(text).isValidUtf16()
        ? QRegularExpression::DontCheckSubjectStringMatchOption
        : QRegularExpression::NoMatchOption;

    auto fermeCommentaire = [&](qsizetype depuis) {
        const QRegularExpressionMatch fin =
            m_finCommentaire.match(text, depuis, QRegularExpression::NormalMatch, sansVerification);
        const qsizetype bout = fin.hasMatch() ? fin.capturedEnd() : text.size();
        if (!fin.hasMatch())
            setCurrentBlockState(DansCommentaire);
        return bout;
    };

    if (previousBlockState() == DansCommentaire) {
        pos = fermeCommentaire(0);
        setFormat(0, int(pos), m_formatCommentaire);
        libreDepuis = pos;
    }

    // Each rule's next match, looked for again only once the scan has passed its start: a
    // match found from an earlier place that starts at or after pos is the one a search from pos
    // finds. Searching every rule again after each span cost a walk of the rest of the line per
    // span (seconds for a line of thousands of quoted stretches).
    std::vector<QRegularExpressionMatch> prochains(size_t(m_portees.size()));
    std::vector<bool> epuisees(size_t(m_portees.size()), false);
    while (pos < text.size()) {
        // The span that starts first wins; at the same place, the first rule of the table.
        qsizetype meilleurDebut = -1;
        qsizetype meilleureRegle = -1;
        for (qsizetype r = 0; r < m_portees.size(); ++r) {
            QRegularExpressionMatch &m = prochains[size_t(r)];
            if (epuisees[size_t(r)])
                continue;
            if (!m.hasMatch() || m.capturedStart() < pos) {
                m = m_portees[r].motif.match(text, pos, QRegularExpression::NormalMatch, sansVerification);
                if (!m.hasMatch()) {
                    epuisees[size_t(r)] = true;
                    continue;
                }
            }
            if (meilleurDebut < 0 || m.capturedStart() < meilleurDebut) {
                meilleurDebut = m.capturedStart();
                meilleureRegle = r;
            }
        }
        if (meilleurDebut < 0)
            break;
        const QRegularExpressionMatch meilleur = prochains[size_t(meilleureRegle)];
        libres.append({libreDepuis, meilleurDebut});
        qsizetype fin = meilleur.capturedEnd();
        if (meilleureRegle == 1) // block comment: up to its closing mark, maybe on a later line
            fin = fermeCommentaire(meilleur.capturedEnd());
        setFormat(int(meilleurDebut), int(fin - meilleurDebut), m_portees[meilleureRegle].format);
        pos = std::max(fin, meilleurDebut + 1);
        libreDepuis = pos;
    }
    libres.append({libreDepuis, text.size()});

    for (const auto &[debut, fin] : std::as_const(libres)) {
        if (fin <= debut)
            continue;
        const QString morceau = text.mid(debut, fin - debut);
        // Digits first, so that a keyword holding digits keeps its own look.
        for (qsizetype r = m_jetons.size() - 1; r >= 0; --r) {
            auto it = m_jetons[r].motif.globalMatch(morceau);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                setFormat(int(debut + m.capturedStart()), int(m.capturedLength()), m_jetons[r].format);
            }
        }
    }
}

} // namespace tirolan
