#pragma once

#include <QDialog>

#include <functional>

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

    // What the dialog is opened for: its caption says it.
    enum class Mode { Ajout, Modification };
    // True when the function and code of the row typed are those of another row of the table.
    using Doublon = std::function<bool(const TDisciplineOuFonction &saisie)>;

    // Shows the row's four fields for editing; whatever the outcome, the texts typed are stored
    // back into the row (without "<" and ">", cut to each field's capacity). True on "&OK",
    // which the dialog refuses, saying why in its red line, while the function or the code is
    // missing or while doublon says another row has them.
    bool Execute(TDisciplineOuFonction &D, Mode mode = Mode::Ajout, Doublon doublon = {});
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

    static QString TitreAjout();
    static QString TitreModification();
    static QString MessageObligatoires();
    static QString MessageDoublon();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The row as "&OK" would store it.
    void lisSaisie(TDisciplineOuFonction &D) const;
    void refuse(const QString &raison, QWidget *champ);
    Doublon m_doublon;
};

} // namespace tirolan
