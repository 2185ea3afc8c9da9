/*
 * A non-modal help window that shows one HTML page from the resources in a text browser, with a
 * close button under it. Links stay inside the page. montre keeps the window within 90% of its
 * screen and goes back to the top only when the window was not already open.
 */
#include "gui/fiche_aide.h"

#include "gui/gui_images.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tirolan {

TFicheAide::TFicheAide(QWidget *parent)
    : QDialog(parent, Qt::Window)
{
    InitialiseRessources();
    setObjectName(QStringLiteral("FicheAide"));
    setWindowTitle(QStringLiteral("Aide de Tirolan"));
    TexteAide = new QTextBrowser(this);
    TexteAide->setObjectName(QStringLiteral("TexteAide"));
    // The page's own links are its table of contents; nothing leaves the window.
    TexteAide->setOpenLinks(true);
    TexteAide->setOpenExternalLinks(false);
    TexteAide->setHtml(TextePage());

    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    boutons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Fermer"));
    boutons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("BtnFermerAide"));
    // Close triggers the rejected role, and close() hides the dialog, so its scroll position and
    // size remain for the next montre.
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(6, 6, 6, 6);
    disposition->addWidget(TexteAide);
    disposition->addWidget(boutons);
    resize(720, 600);
}

QString TFicheAide::TextePage()
{
    InitialiseRessources();
    QFile page(QStringLiteral(":/aide/aide.html"));
    // A missing resource gives an empty page rather than an error; the page is read as UTF-8.
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}

void TFicheAide::montre()
{
    // No larger than the screen it opens on (a magnified screen included).
    if (const QScreen *ecran = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        // For example, an available area of 1280×700 bounds the window at 1152×630, so the initial
        // 720×600 is kept.
        const QSize zone = ecran->availableGeometry().size() * 9 / 10;
        resize(size().boundedTo(zone));
    }
    // Only a window that was hidden goes back to the "haut" anchor; one that is already open keeps
    // its place in the page.
    if (!isVisible())
        TexteAide->scrollToAnchor(QStringLiteral("haut"));
    show();
    // Raising and activating the window brings an already open one back in front of the main
    // window.
    raise();
    activateWindow();
}

} // namespace tirolan
