#pragma once

#include "comptes/comptes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tirolan {

// The dialog "Règles des comptes…": how logins and passwords are made. The masks are checked as
// they are typed; OK stays off while one is not a mask.
class TFicheReglesComptes : public QDialog {
    Q_OBJECT
public:
    explicit TFicheReglesComptes(QWidget *parent = nullptr);

    void montre(const ReglesComptes &regles);
    ReglesComptes regles() const;

private:
    void verifie();

    QComboBox *m_masqueEleves, *m_masquePersonnels, *m_longueur;
    QLineEdit *m_reserves;
    QSpinBox *m_longueurMotDePasse;
    QCheckBox *m_dateNaissance;
    // The other systems' settings.
    QLineEdit *m_domaine, *m_baseDn, *m_racineGoogle;
    QCheckBox *m_listeWindows1252;
    ReglesComptes m_regles; // what the dialog does not show is kept as it was
    QLabel *m_erreur;
    QPushButton *m_ok;
};

} // namespace tirolan
