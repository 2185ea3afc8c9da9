/*
 * Builds the modal dialog that edits one row of the code table: an editable function combo and
 * three line edits. Execute fills the fields from the row, stores the duplicate check it is given
 * and runs the dialog. It then always writes the fields back into the row, with < and > removed,
 * and returns whether OK was accepted. OK refuses, with a red message and the focus on the field
 * at fault, until function and code are both non-blank and the check, if any, finds no other row
 * with them. A caller that needs a cancel to leave its row untouched must therefore pass a copy.
 */
#include "gui/fiche_edition_discipline.h"

#include "codes/disciplines.h"
#include "text/comparaison.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tirolan {

TFicheEditionDiscipline::TFicheEditionDiscipline(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FicheEditionDiscipline"));
    // The caption says which of the two commands opened the dialog (set by Execute), in the words
    // of the labels and of the messages below: a row is a code, of a function.
    setWindowTitle(TitreAjout());
    setModal(true);

    auto *groupe = new QGroupBox(QStringLiteral("Caractéristiques du code"), this);
    auto *formulaire = new QFormLayout(groupe);
    formulaire->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CBFonction = new QComboBox(groupe);
    CBFonction->setObjectName(QStringLiteral("CBFonction"));
    CBFonction->setEditable(true);
    CBFonction->setInsertPolicy(QComboBox::NoInsert);
    CBFonction->addItems(Fonctions());
    CBFonction->setMaxVisibleItems(12);
    ECode = new QLineEdit(groupe);
    ECode->setObjectName(QStringLiteral("ECode"));
    EDiscipline = new QLineEdit(groupe);
    EDiscipline->setObjectName(QStringLiteral("EDiscipline"));
    EDiscipline->setMinimumWidth(300);
    EAbreviation = new QLineEdit(groupe);
    EAbreviation->setObjectName(QStringLiteral("EAbreviation"));
    formulaire->addRow(QStringLiteral("Fonction : "), CBFonction);
    formulaire->addRow(QStringLiteral("Code : "), ECode);
    formulaire->addRow(QStringLiteral("Discipline ou fonction : "), EDiscipline);
    formulaire->addRow(QStringLiteral("Abréviation : "), EAbreviation);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    btnAnnuler->setObjectName(QStringLiteral("btnAnnuler"));
    // Enter confirms; Escape, the close box and "Annuler" leave the outcome false.
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnAnnuler->setAutoDefault(false);
    // A row without function or code could never be found again and is written as ";;;"; a
    // second row of the same function and code would never be used (the first one answers):
    // "&OK" stays in the dialog until both are given, and are new.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (!saisieComplete()) {
            refuse(MessageObligatoires(),
                   Trimme(FiltreSaisie(CBFonction->currentText())).isEmpty() ? static_cast<QWidget *>(CBFonction)
                                                                             : ECode);
            return;
        }
        // The check sees the fields as they would be saved, already filtered by lisSaisie.
        if (m_doublon) {
            TDisciplineOuFonction saisie;
            lisSaisie(saisie);
            if (m_doublon(saisie)) {
                refuse(MessageDoublon(), ECode);
                return;
            }
        }
        // Set just before accept, so this is the only path on which Execute returns true.
        ResultatEdition = true;
        accept();
    });
    connect(btnAnnuler, &QPushButton::clicked, this, [this] {
        ResultatEdition = false;
        reject();
    });

    LabelObligatoires = new QLabel(this);
    LabelObligatoires->setObjectName(QStringLiteral("LabelObligatoires"));
    // A red that reads on the desktop's background, light or dark.
    QPalette rouge = LabelObligatoires->palette();
    // A window colour with lightness under 128 counts as a dark theme and gets the lighter red.
    const bool sombre = rouge.color(QPalette::Window).lightness() < 128;
    rouge.setColor(QPalette::WindowText, sombre ? QColor(0xFF, 0x7A, 0x7A) : QColor(0xB0, 0x00, 0x20));
    LabelObligatoires->setPalette(rouge);
    LabelObligatoires->hide();

    auto *barre = new QHBoxLayout;
    barre->addWidget(btnOK);
    barre->addStretch(1);
    barre->addWidget(btnAnnuler);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(groupe);
    principal->addWidget(LabelObligatoires);
    principal->addLayout(barre);
    // The size is fixed to the layout's hint, so the dialog grows when the message appears and
    // cannot be resized by the user.
    principal->setSizeConstraint(QLayout::SetFixedSize);
}

QStringList TFicheEditionDiscipline::Fonctions()
{
    // These are only suggestions for the combo; any other function can still be typed.
    return {QStringLiteral("ADA"), QStringLiteral("ADF"), QStringLiteral("AED"), QStringLiteral("ASE"),
            QStringLiteral("AVS"), QStringLiteral("CFC"), QStringLiteral("COR"), QStringLiteral("CTR"),
            QStringLiteral("DCT"), QStringLiteral("DOC"), QStringLiteral("DIR"), QStringLiteral("EDU"),
            QStringLiteral("ENS"), QStringLiteral("FCA"), QStringLiteral("FIJ"), QStringLiteral("INS"),
            QStringLiteral("LAB"), QStringLiteral("MDS"), QStringLiteral("ORI"), QStringLiteral("OUV"),
            QStringLiteral("PSY"), QStringLiteral("RPL"), QStringLiteral("SUR"), QStringLiteral("TEC")};
}

QString TFicheEditionDiscipline::FiltreSaisie(const QString &texte)
{
    QString r = texte;
    // Angle brackets are removed from every field, both in the checks and in the saved row.
    r.remove(QLatin1Char('<'));
    r.remove(QLatin1Char('>'));
    return r;
}

QString TFicheEditionDiscipline::TitreAjout() { return QStringLiteral("Ajouter un code"); }

QString TFicheEditionDiscipline::TitreModification() { return QStringLiteral("Modifier le code"); }

QString TFicheEditionDiscipline::MessageObligatoires()
{
    return QStringLiteral("La fonction et le code sont obligatoires.");
}

QString TFicheEditionDiscipline::MessageDoublon() { return QStringLiteral("Ce code existe déjà pour cette fonction."); }

void TFicheEditionDiscipline::refuse(const QString &raison, QWidget *champ)
{
    LabelObligatoires->setText(raison);
    LabelObligatoires->show();
    champ->setFocus();
}

void TFicheEditionDiscipline::lisSaisie(TDisciplineOuFonction &D) const
{
    D.setFonction(FiltreSaisie(CBFonction->currentText()));
    D.setCode(FiltreSaisie(ECode->text()));
    D.setDisciplineOuFonction(FiltreSaisie(EDiscipline->text()));
    D.setAbreviation(FiltreSaisie(EAbreviation->text()));
}

bool TFicheEditionDiscipline::saisieComplete() const
{
    // Blanks alone do not count: a code of "  " is empty once trimmed.
    return !Trimme(FiltreSaisie(CBFonction->currentText())).isEmpty() && !Trimme(FiltreSaisie(ECode->text())).isEmpty();
}

void TFicheEditionDiscipline::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each time the dialog is shown, the function field gets the focus with its text selected, so
    // typing replaces it.
    CBFonction->setFocus();
    CBFonction->lineEdit()->selectAll();
}

bool TFicheEditionDiscipline::Execute(TDisciplineOuFonction &D, Mode mode, Doublon doublon)
{
    // Reset before each run so that an earlier OK cannot carry over into a cancelled edit.
    ResultatEdition = false;
    m_doublon = std::move(doublon);
    setWindowTitle(mode == Mode::Ajout ? TitreAjout() : TitreModification());
    LabelObligatoires->hide();
    LabelObligatoires->clear();
    // Index -1 clears the combo's choice before the row's text is set, so a function that is not
    // in the list still shows as it was typed.
    CBFonction->setCurrentIndex(-1);
    CBFonction->setEditText(D.Fonction());
    ECode->setText(D.Code());
    EDiscipline->setText(D.DisciplineOuFonction());
    EAbreviation->setText(D.Abreviation());
    // Centred on the window it belongs to (its parent is the codes page, whose geometry is
    // counted inside that window).
    if (QWidget *proprietaire = parentWidget()) {
        // Sized first so that the centring below uses the real width and height.
        adjustSize();
        move(proprietaire->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    exec();
    // Drops the check, and whatever it captured, once the dialog has closed.
    m_doublon = {};
    lisSaisie(D);
    return ResultatEdition;
}

} // namespace tirolan
