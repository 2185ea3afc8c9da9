#pragma once

#include "impression/impression.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;

namespace tirolan {

class Interactions;
class Programme;

// The dialog of the "Imprimer…" entries: the credentials' layout, then a PDF written where the
// user says (and offered to be opened), or the pages sent straight to a printer through Qt's
// print dialog when the system has one.
class TFicheImpression : public QDialog {
    Q_OBJECT
public:
    enum Choix { Annule, Pdf, Imprimante };
    TFicheImpression(GenreFeuille genre, bool imprimantePresente, QWidget *parent = nullptr);
    Choix choix() const { return m_choix; }
    Disposition disposition() const;
    bool tousLesComptes() const;

private:
    QComboBox *m_disposition = nullptr;
    QCheckBox *m_tous = nullptr;
    Choix m_choix = Annule;
};

// The whole command: the dialog, then the PDF or the printer; messages through interactions.
void ImprimeFeuille(QWidget *parent, Programme &programme, Interactions &interactions, GenreFeuille genre);

} // namespace tirolan
