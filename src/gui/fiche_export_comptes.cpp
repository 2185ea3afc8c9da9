/*
 * A dialog that lets the user pick which account targets to export, whether to write only the
 * changes, and the folder to write to. The constructor makes one check box per target, the changes
 * box, the folder field with its browse button, the notice and the buttons. `montre` fills these
 * from the stored rules. After `exec()`, the caller reads `cibles()`, `dossier()` and
 * `changementsSeulement()`. `verifie` runs after each box toggle, each folder edit and each
 * `montre`, so "Exporter" is enabled only while some target is ticked and the folder exists.
 */
#include "gui/fiche_export_comptes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tirolan {

TFicheExportComptes::TFicheExportComptes(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FicheExportComptes"));
    setWindowTitle(QStringLiteral("Exporter les comptes pour…"));
    auto *systemes = new QGroupBox(QStringLiteral("Systèmes"), this);
    auto *liste = new QVBoxLayout(systemes);
    // Box i stands for Cible(i), stored at `m_cibles[i]`; `montre` and `cibles()` both rely on
    // this index pairing.
    for (int i = 0; i < NombreCibles; ++i) {
        auto *c = new QCheckBox(LibelleCible(Cible(i)), systemes);
        c->setObjectName(QStringLiteral("Cible_") + NomCible(Cible(i)));
        connect(c, &QCheckBox::toggled, this, &TFicheExportComptes::verifie);
        liste->addWidget(c);
        m_cibles[size_t(i)] = c;
    }
    m_changements = new QCheckBox(QStringLiteral("Seulement les changements depuis la dernière validation du registre"),
                                  this);
    m_changements->setObjectName(QStringLiteral("ChangementsSeulement"));
    m_dossier = new QLineEdit(this);
    m_dossier->setObjectName(QStringLiteral("DossierExportComptes"));
    connect(m_dossier, &QLineEdit::textChanged, this, &TFicheExportComptes::verifie);
    auto *parcourir = new QPushButton(QStringLiteral("Parcourir…"), this);
    connect(parcourir, &QPushButton::clicked, this, [this] {
        // A cancelled folder chooser returns an empty string, which leaves the typed folder as it
        // was.
        const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Dossier des comptes"), m_dossier->text());
        if (!d.isEmpty())
            m_dossier->setText(QDir::toNativeSeparators(d));
    });
    auto *avis = new QLabel(QStringLiteral("Les fichiers contiennent les mots de passe des nouveaux comptes : ils ne "
                                           "sont lisibles que par vous. Supprimez-les une fois importés."),
                            this);
    avis->setWordWrap(true);

    auto *ligneDossier = new QHBoxLayout;
    ligneDossier->addWidget(new QLabel(QStringLiteral("Dossier :"), this));
    ligneDossier->addWidget(m_dossier, 1);
    ligneDossier->addWidget(parcourir);
    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept so that `verifie` can switch the Exporter button on and off.
    m_ok = boutons->button(QDialogButtonBox::Ok);
    m_ok->setText(QStringLiteral("Exporter"));
    m_ok->setObjectName(QStringLiteral("OkExportComptes"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *page = new QVBoxLayout(this);
    page->addWidget(systemes);
    page->addWidget(m_changements);
    page->addLayout(ligneDossier);
    page->addWidget(avis);
    page->addWidget(boutons);
}

void TFicheExportComptes::montre(const ReglesComptes &regles, const std::function<QString(Cible)> &nomFichier)
{
    for (int i = 0; i < NombreCibles; ++i) {
        // A target is ticked when its `NomCible` appears in the rules' list; its tooltip shows the
        // file name it would get.
        m_cibles[size_t(i)]->setChecked(regles.cibles.contains(NomCible(Cible(i))));
        m_cibles[size_t(i)]->setToolTip(nomFichier(Cible(i)));
    }
    m_dossier->setText(QDir::toNativeSeparators(regles.dossierExport));
    // Called explicitly because `setChecked` and `setText` emit no signal when the value is
    // unchanged.
    verifie();
}

std::vector<Cible> TFicheExportComptes::cibles() const
{
    std::vector<Cible> r;
    for (int i = 0; i < NombreCibles; ++i)
        if (m_cibles[size_t(i)]->isChecked())
            r.push_back(Cible(i));
    return r;
}

// The folder is trimmed and given '/' separators, so " C:\Exports " becomes "C:/Exports".
QString TFicheExportComptes::dossier() const { return QDir::fromNativeSeparators(m_dossier->text().trimmed()); }

bool TFicheExportComptes::changementsSeulement() const { return m_changements->isChecked(); }

void TFicheExportComptes::verifie() { m_ok->setEnabled(!cibles().empty() && QFileInfo(dossier()).isDir()); }

} // namespace tirolan
