#pragma once

#include "app/programme.h"

#include <QLabel>
#include <QStatusBar>

class QLabel;

namespace tirolan {

struct ComptesArbre;

// A label of the status bar that gives way when the window is narrow: its text is cut at the
// end (the whole path of the file in its tooltip) rather than pushing the counts out of sight.
class EtiquetteAbregee : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;
    // The text as it is drawn at the label's present width.
    QString texteAffiche() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The foot of the main window: the students file and the STS Web file loaded last, each by its
// name with the time its load ended, and what the tree holds. When the window is narrow the
// files' lines are cut at the end, so that the counts stay in sight.
class BarreEtat : public QStatusBar {
    Q_OBJECT
public:
    explicit BarreEtat(QWidget *parent = nullptr);

    void afficheFichiersCharges(const Programme::FichierCharge &eleves, const Programme::FichierCharge &sts);
    void afficheComptes(const ComptesArbre &comptes);

private:
    // Each with its objectName for the tests.
    EtiquetteAbregee *EtatEleves1;
    EtiquetteAbregee *EtatSts1;
    QLabel *EtatComptes1;
};

} // namespace tirolan
