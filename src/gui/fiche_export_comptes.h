#pragma once

#include "comptes/cibles.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tirolan {

// The dialog "Exporter pour…" of the "Comptes" page: the systems to write the accounts for, the
// whole accounts or only the changes, and the folder they all go in (one file per system, named
// after it and the day).
class TFicheExportComptes : public QDialog {
    Q_OBJECT
public:
    explicit TFicheExportComptes(QWidget *parent = nullptr);

    // The targets and the folder of the rules; the names the files will have.
    void montre(const ReglesComptes &regles, const std::function<QString(Cible)> &nomFichier);
    std::vector<Cible> cibles() const;
    QString dossier() const;
    bool changementsSeulement() const;

private:
    void verifie();

    std::array<QCheckBox *, NombreCibles> m_cibles{};
    QCheckBox *m_changements;
    QLineEdit *m_dossier;
    QPushButton *m_ok;
};

} // namespace tirolan
