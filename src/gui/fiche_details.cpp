/*
 * Builds the modal information dialog that shows a node's text. montre converts the text for
 * display with TexteAffiche, sizes the dialog to that text and to the screen, centres it on the
 * owner window and runs it. A QTextBrowser subclass overrides copying so that TexteCopie turns the
 * selection back into plain text, undoing the marks TexteAffiche added.
 */
#include "gui/fiche_details.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace tirolan {

namespace {

constexpr QChar EspaceInsecable(0x00A0);
constexpr QChar CoupurePossible(0x200B); // zero-width space: a line may break here

// A copy gives the plain text back, without the no-break spaces and break marks of the display.
class TexteCopiable : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    QMimeData *createMimeDataFromSelection() const override
    {
        auto *donnees = new QMimeData;
        donnees->setText(TFicheDetails::TexteCopie(textCursor().selection().toPlainText()));
        return donnees;
    }
};

} // namespace

TFicheDetails::TFicheDetails(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FicheDetails"));
    setWindowTitle(QStringLiteral("Information"));
    TexteDetails = new TexteCopiable(this);
    TexteDetails->setObjectName(QStringLiteral("TexteDetails"));
    TexteDetails->setReadOnly(true);
    TexteDetails->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TexteDetails->setLineWrapMode(QTextEdit::WidgetWidth);
    TexteDetails->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    TexteDetails->setFrameShape(QFrame::NoFrame);

    auto *boutons = new QDialogButtonBox(this);
    BtnOK = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(TexteDetails, 1);
    disposition->addWidget(boutons);
}

QString TFicheDetails::TexteAffiche(const QString &texte)
{
    QString r;
    r.reserve(texte.size() + texte.size() / 8);
    for (const QChar c : texte) {
        // For example, "4A, 4B" becomes 4A, a comma, a zero-width break, a no-break space, then
        // 4B, so the line can wrap only after the comma.
        if (c == QLatin1Char(' ')) {
            r += EspaceInsecable;
        } else {
            r += c;
            if (c == QLatin1Char(','))
                r += CoupurePossible;
        }
    }
    return r;
}

QString TFicheDetails::TexteCopie(const QString &affiche)
{
    QString r = affiche;
    r.remove(CoupurePossible);
    r.replace(EspaceInsecable, QLatin1Char(' '));
    // Any paragraph separator left in the selection becomes an ordinary newline.
    r.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return r;
}

void TFicheDetails::montre(const QString &texte)
{
    TexteDetails->setPlainText(TexteAffiche(texte));
    // As wide as a comfortable line, as high as the text up to two thirds of the screen; beyond
    // that the text scrolls.
    const QScreen *ecran = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
    // On a 1920-wide area the dialog is 520 wide; on a 500-wide area it is 460.
    const int largeur = qMin(520, zone.width() - 40);
    // The document is laid out at the width it will have inside the frame, so the height read
    // below is the wrapped height.
    TexteDetails->document()->setTextWidth(largeur - 2 * TexteDetails->frameWidth() - 8);
    const int hauteurTexte = int(TexteDetails->document()->size().height()) + 12;
    // For example, text 300 high gives 312, and with a 30-high button the total is 382. A 900-high
    // area caps the dialog at 600.
    const int hauteur = qMin(hauteurTexte + BtnOK->sizeHint().height() + 40, zone.height() * 2 / 3);
    resize(largeur, hauteur);
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    // Shows the start of the text and leaves the focus on OK, so Enter closes the dialog.
    TexteDetails->moveCursor(QTextCursor::Start);
    BtnOK->setFocus();
    exec();
}

} // namespace tirolan
