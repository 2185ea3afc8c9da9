#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace tirolan {

// The small window that tells the user a load is running, with a turning hourglass.
class TFichePatientez : public QWidget {
    Q_OBJECT
public:
    explicit TFichePatientez(QWidget *parent = nullptr);

    // Shows the window from the first frame and starts the hourglass.
    void Montrer();
    // Stops the hourglass and hides the window (an already hidden window stays hidden).
    void Fermer();
    // Where the load stands: fait out of total (total 0: a bar that only says work goes on),
    // with its words ("12 000 / 50 000 élèves").
    void Avancer(qint64 fait, qint64 total, const QString &texte);
    // One tick: shows frame NumeroImage, then moves on to the next (8 is followed by 1).
    void Timer1Timer();

    static QString Message();
    // The frame N (1 to 8) as stored in the program's resources "SABLIER1" to "SABLIER8".
    static QPixmap Sablier(int n);

    int NumeroImage = 1;
    // The frame on display (0 before any).
    int imageAffichee() const { return m_imageAffichee; }

    QLabel *Titre; // the caption bar, drawn by the window itself
    QLabel *Image1;
    QLabel *Msg;
    QTimer *Timer1;
    QProgressBar *BarreProgression;
    QLabel *TexteProgression;

protected:
    // Asked to close by the window system (Alt+F4) during a load: the window stays, since
    // closing it would stop nothing.
    void closeEvent(QCloseEvent *event) override;

private:
    void afficheImage(int n);
    int m_imageAffichee = 0;
};

} // namespace tirolan
