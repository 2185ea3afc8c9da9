#pragma once

#include "app/programme.h"

#include <QStatusBar>

class QLabel;

namespace tirolan {

struct ComptesArbre;

// The foot of the main window: the students file and the STS Web file loaded last, each with
// the time its load ended, and what the tree holds. A long file name gives way in the middle
// when the window is narrow, so that the counts stay in sight.
class BarreEtat : public QStatusBar {
    Q_OBJECT
public:
    explicit BarreEtat(QWidget *parent = nullptr);

    void afficheFichiersCharges(const Programme::FichierCharge &eleves, const Programme::FichierCharge &sts);
    void afficheComptes(const ComptesArbre &comptes);

private:
    // Each with its objectName for the tests.
    QLabel *EtatEleves1;
    QLabel *EtatSts1;
    QLabel *EtatComptes1;
};

} // namespace tirolan
