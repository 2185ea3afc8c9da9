#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tirolan {

class TDisciplineOuFonction;

// The dialog that adds or modifies one row of the code table.
class TFicheEditionDiscipline : public QDialog {
    Q_OBJECT
public:
    explicit TFicheEditionDiscipline(QWidget *parent = nullptr);

    // Shows the row's four fields for editing; whatever the outcome, the texts typed are stored
    // back into the row (without "<" and ">", cut to each field's capacity). True on "&OK".
    bool Execute(TDisciplineOuFonction &D);
    // The text without any "<" or ">".
    static QString FiltreSaisie(const QString &texte);
    // The function codes offered in the list (any other may be typed).
    static QStringList Fonctions();

    bool ResultatEdition = false;
    // True when the function and the code are given (blanks alone do not count).
    bool saisieComplete() const;

    QComboBox *CBFonction;
    QLineEdit *ECode;
    QLineEdit *EDiscipline;
    QLineEdit *EAbreviation;
    QPushButton *btnOK;
    QPushButton *btnAnnuler;
    // Says, in red under the fields, why "&OK" did not close the dialog.
    QLabel *LabelObligatoires;

    static QString MessageObligatoires();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tirolan
