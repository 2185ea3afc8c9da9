#include "gui/fiche_patientez.h"

#include "gui/gui_images.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QProgressBar>
#include <QWindow>
#include <QLabel>
#include <QTimer>

namespace tirolan {

TFichePatientez::TFichePatientez(QWidget *parent)
    // No close box: closing the window would stop nothing, the load goes on to its end. Window
    // managers keep the close box of a framed window whatever the window asks (openbox does), so
    // the window has no frame and draws its own caption bar, as the About box does.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    InitialiseRessources();
    setObjectName(QStringLiteral("FichePatientez"));
    setWindowTitle(QStringLiteral("Patientez ..."));
    // The caption bar, the message below it, then the progress of the load.
    setFixedSize(330, 116);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE9, 0xF1, 0xFA));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("CadrePatientez"));
    cadre->setGeometry(0, 0, 330, 116);
    cadre->setStyleSheet(QStringLiteral("#CadrePatientez { border: 1px solid #8fa9c8; }"));
    Titre = new QLabel(QStringLiteral("<b>%1</b>").arg(windowTitle().toHtmlEscaped()), this);
    Titre->setObjectName(QStringLiteral("TitrePatientez"));
    Titre->setGeometry(1, 1, 328, 20);
    Titre->setIndent(6);
    Titre->setStyleSheet(QStringLiteral("background: #dde8f5; color: #1f3b5c; border-bottom: 1px solid #b8cbe2;"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 28, 28, 28);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Msg = new QLabel(Message(), this);
    Msg->setObjectName(QStringLiteral("Msg"));
    Msg->setGeometry(40, 24, 284, 39);
    Msg->setAlignment(Qt::AlignCenter);
    Msg->setWordWrap(true);
    QFont f = Msg->font();
    f.setPixelSize(11); // two lines in the window's 47 pixels
    f.setBold(true);
    Msg->setFont(f);

    BarreProgression = new QProgressBar(this);
    BarreProgression->setObjectName(QStringLiteral("BarreProgression"));
    BarreProgression->setGeometry(8, 68, 314, 16);
    BarreProgression->setTextVisible(false);
    BarreProgression->setRange(0, 0);

    TexteProgression = new QLabel(this);
    TexteProgression->setObjectName(QStringLiteral("TexteProgression"));
    TexteProgression->setGeometry(8, 88, 314, 20);
    TexteProgression->setAlignment(Qt::AlignCenter);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TFichePatientez::Timer1Timer);
}

QString TFichePatientez::Message()
{
    return QStringLiteral("Selon les performances de l'ordinateur l'opération peut prendre quelques secondes");
}

QPixmap TFichePatientez::Sablier(int n)
{
    InitialiseRessources();
    return QPixmap(QStringLiteral(":/SABLIER%1").arg(n));
}

void TFichePatientez::afficheImage(int n)
{
    Image1->setPixmap(Sablier(n));
    m_imageAffichee = n;
}

void TFichePatientez::Montrer()
{
    NumeroImage = 1;
    afficheImage(NumeroImage);
    Timer1->start();
    if (QWidget *proprietaire = parentWidget()) {
        const QRect cadre = proprietaire->frameGeometry();
        move(cadre.center() - QPoint(width() / 2, height() / 2));
    }
    BarreProgression->setRange(0, 0);
    TexteProgression->clear();
    show();
    raise();
    // The window system maps the window some time after show(): the work would otherwise start
    // before the window is drawn, leaving an empty frame for the whole load. Wait (briefly) for
    // it to be on the screen, then paint it at once. Clicks and keys stay queued meanwhile.
    QElapsedTimer attente;
    attente.start();
    while (windowHandle() && !windowHandle()->isExposed() && attente.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void TFichePatientez::Avancer(qint64 fait, qint64 total, const QString &texte)
{
    if (total <= 0) {
        BarreProgression->setRange(0, 0);
    } else {
        // Per thousand: the counts of a big school do not fit the bar's int range comfortably.
        BarreProgression->setRange(0, 1000);
        BarreProgression->setValue(int(qBound(qint64(0), fait * 1000 / total, qint64(1000))));
    }
    TexteProgression->setText(texte);
}

void TFichePatientez::Fermer()
{
    Timer1->stop();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    hide();
}

void TFichePatientez::closeEvent(QCloseEvent *event)
{
    if (Timer1->isActive())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void TFichePatientez::Timer1Timer()
{
    afficheImage(NumeroImage);
    ++NumeroImage;
    if (NumeroImage > 8)
        NumeroImage = 1;
}

} // namespace tirolan
