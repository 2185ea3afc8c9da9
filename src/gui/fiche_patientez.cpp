#include "gui/fiche_patientez.h"

#include "gui/gui_images.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace tirolan {

TFichePatientez::TFichePatientez(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    InitialiseRessources();
    setObjectName(QStringLiteral("FichePatientez"));
    setWindowTitle(QStringLiteral("Patientez ..."));
    setFixedSize(330, 47);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE9, 0xF1, 0xFA));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 28, 28);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Msg = new QLabel(Message(), this);
    Msg->setObjectName(QStringLiteral("Msg"));
    Msg->setGeometry(40, 4, 284, 39);
    Msg->setAlignment(Qt::AlignCenter);
    Msg->setWordWrap(true);
    QFont f = Msg->font();
    f.setPixelSize(11); // two lines in the window's 47 pixels
    f.setBold(true);
    Msg->setFont(f);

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
    show();
    raise();
    QCoreApplication::processEvents();
}

void TFichePatientez::Fermer()
{
    Timer1->stop();
    QCoreApplication::processEvents();
    hide();
}

void TFichePatientez::Timer1Timer()
{
    afficheImage(NumeroImage);
    ++NumeroImage;
    if (NumeroImage > 8)
        NumeroImage = 1;
}

} // namespace tirolan
