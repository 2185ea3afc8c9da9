/*
 * A frameless, modal About dialog with a fixed size, whose caption, picture, product name, body
 * and close button all sit at absolute positions on one white panel. The body is rebuilt each time
 * the dialog is shown, from TexteCorps and the addresses read from the user's settings, so a
 * changed setting appears at the next opening. Link clicks from the body go to lienClique, which
 * filters them with LienOuvrable, hands them to the replaceable ouvrirLien and reports any failure
 * through Interactions. A double-click on the picture is caught by the event filter and shows the
 * command-line parameters followed by the paths given through setChemins.
 */
#include "gui/fiche_a_propos.h"
#include "app/position_fenetre.h"

#include "gui/gui_images.h"
#include "gui/ouverture_externe.h"
#include "app/interactions.h"
#include "version.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace tirolan {

namespace {
// The addresses are kept with the window placement, so that a school may give its own.
QString Reglage(const QString &cle, const QString &defaut)
{
    // The stored value for the key, converted to text, or the given default when the settings do
    // not hold that key.
    return ReglagesUtilisateur().value(cle, defaut).toString();
}
} // namespace

TFicheAPropos::TFicheAPropos(Interactions &interactions, const QString &plateforme, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_interactions(interactions)
    , m_plateforme(plateforme)
{
    InitialiseRessources();
    setObjectName(QStringLiteral("FicheAPropos"));
    setWindowTitle(QStringLiteral("A propos"));
    // A little taller than the original 208 pixels: the body's eleven lines need it here.
    setFixedSize(381, 226);
    setModal(true);
    ouvrirLien = [](const QString &cible) { return OuvreExterne(QUrl(cible)); };

    // The panel: a thin border, a caption bar and the body.
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The panel covers the whole dialog, and the widgets below are placed in its coordinates; with
    // no window frame, its 1-pixel border is the box's only edge.
    panel->setGeometry(0, 0, 381, 226);
    panel->setStyleSheet(QStringLiteral("#Panel1 { background: #ffffff; border: 1px solid #8fa9c8; }"));

    Panel1Titre = new QLabel(QStringLiteral("<b>A propos</b>"), panel);
    Panel1Titre->setObjectName(QStringLiteral("Panel1Titre"));
    // The caption is inset by one pixel on each side (1 + 379 + 1 = 381), so the panel's border
    // stays visible around it.
    Panel1Titre->setGeometry(1, 1, 379, 20);
    Panel1Titre->setIndent(6);
    Panel1Titre->setStyleSheet(
        QStringLiteral("background: #dde8f5; color: #1f3b5c; border-bottom: 1px solid #b8cbe2;"));

    Panel1Corps = new QLabel(panel);
    Panel1Corps->setObjectName(QStringLiteral("Panel1Corps"));
    // Right of the picture, in a slightly smaller type so that both links stand above the button.
    Panel1Corps->setGeometry(112, 21, 264, 168);
    QFont petite = Panel1Corps->font();
    petite.setPixelSize(11);
    Panel1Corps->setFont(petite);
    // Dark words on the panel's white, whatever the desktop's colours.
    QPalette encre = Panel1Corps->palette();
    encre.setColor(QPalette::WindowText, QColor(0x1F, 0x1F, 0x1F));
    encre.setColor(QPalette::Text, QColor(0x1F, 0x1F, 0x1F));
    encre.setColor(QPalette::Link, QColor(0x1F, 0x4E, 0x89));
    Panel1Corps->setPalette(encre);
    Panel1Corps->setTextFormat(Qt::RichText);
    Panel1Corps->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // QLabel does not open links itself; linkActivated sends each one to lienClique, so the filter
    // and the error report always apply.
    Panel1Corps->setOpenExternalLinks(false);
    // The keyboard flag also lets Tab move between the links and Enter activate them.
    Panel1Corps->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(Panel1Corps, &QLabel::linkActivated, this, &TFicheAPropos::lienClique);

    Image2 = new QLabel(panel);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(13, 25, 96, 96);
    Image2->setPixmap(ImageProduit());
    // QLabel offers no double-click signal, so the picture's events go through eventFilter.
    Image2->installEventFilter(this);

    ProductName = new QLabel(QStringLiteral("Zelmor Tirolan"), panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setGeometry(116, 25, 258, 36);
    QFont f;
    // Arial Black comes first; DejaVu Sans is used on systems that lack it.
    f.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(24);
    f.setWeight(QFont::Black);
    ProductName->setFont(f);
    ProductName->setStyleSheet(QStringLiteral("color: #1f4e89;"));

    BtnFermer = new QPushButton(QStringLiteral("&Fermer"), panel);
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    BtnFermer->setGeometry(149, 192, 83, 25);
    // As the default button, it is pressed by Enter, which closes the box.
    BtnFermer->setDefault(true);
    connect(BtnFermer, &QPushButton::clicked, this, &TFicheAPropos::BtnFermerClick);
}

QString TFicheAPropos::AdresseDistribution()
{
    // A host name alone is no link a browser is handed.
    const QString adresse = Reglage(QStringLiteral("Distribution"), QStringLiteral("https://www.zelmor-dev.fr/"));
    return adresse.contains(QLatin1String("://")) ? adresse : QStringLiteral("https://") + adresse;
}

QString TFicheAPropos::AdresseSupport()
{
    return Reglage(QStringLiteral("Support"), QStringLiteral("support@zelmor-dev.fr"));
}

QString TFicheAPropos::TexteCorps(const QString &plateforme, const QString &distribution, const QString &support)
{
    // The placeholders run in order: %1 is the version, %2 the platform, %3 the link's target, %4
    // its fixed visible wording, and %5 and %6 the support address as mailto target and as text.
    // The multi-argument arg fills them all in one pass.
    return QStringLiteral("<br><br><br><P align=\"center\">Version %1 (%2)<br><br>Distribution<br>"
                          "<A href=\"%3\">%4</A><br><br>Support technique<br>"
                          "<A href=\"mailto:%5?subject=Demande de support\">%6</A><br></P>")
        .arg(VersionTirolan, plateforme, distribution, QStringLiteral("Zelmor Developpement"), support, support);
}

bool TFicheAPropos::LienOuvrable(const QString &cible)
{
    // "mailto:" is accepted anywhere in the target, not only at its start.
    return cible.contains(QLatin1String("://")) || cible.contains(QLatin1String("mailto:"));
}

QString TFicheAPropos::ListeParametres()
{
    QStringList parametres = QCoreApplication::arguments();
    // An empty argument list still gets an entry 0, so that the executable's path can be written
    // there; for example, one file argument gives two lines, Param 0 and Param 1.
    if (parametres.isEmpty())
        parametres.append(QString());
    parametres[0] = QCoreApplication::applicationFilePath();
    QString texte;
    for (qsizetype i = 0; i < parametres.size(); ++i)
        texte += QStringLiteral("Param %1=\"%2\"\n").arg(i).arg(parametres[i]);
    return texte;
}

void TFicheAPropos::FormShow()
{
    // Running at each show makes a settings change since the last opening appear.
    Panel1Corps->setText(TexteCorps(m_plateforme, AdresseDistribution(), AdresseSupport()));
}

void TFicheAPropos::showEvent(QShowEvent *event)
{
    FormShow();
    // The box is centred on the owner's top-level window frame; without a parent, its placement is
    // left to the window system.
    if (QWidget *proprietaire = parentWidget())
        move(proprietaire->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}

void TFicheAPropos::BtnFermerClick() { accept(); }

void TFicheAPropos::Image2DblClick() { m_interactions.information(TexteParametres()); }

void TFicheAPropos::lienClique(const QString &cible)
{
    // A target that LienOuvrable rejects, or an unset ouvrirLien, does nothing; only an opening
    // that was tried and failed brings up the error box.
    if (LienOuvrable(cible) && ouvrirLien && !ouvrirLien(cible))
        m_interactions.erreur(MessageOuvertureImpossible(QUrl(cible)));
}

bool TFicheAPropos::eventFilter(QObject *objet, QEvent *event)
{
    // Returning true consumes the picture's double-click; every other event goes to QDialog.
    if (objet == Image2 && event->type() == QEvent::MouseButtonDblClick) {
        Image2DblClick();
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

} // namespace tirolan
