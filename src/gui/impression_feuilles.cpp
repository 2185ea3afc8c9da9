/*
 * Builds the print dialog and runs the print command from it. TFicheImpression offers the
 * credentials' layout and the "all accounts" box only for GenreFeuille::Identifiants, and records
 * in m_choix which of its two accept buttons closed it. ImprimeFeuille reads the dialog's answers
 * into a DemandeFeuille, then either draws it on a printer chosen through Qt's print dialog, in
 * builds with TIROLAN_IMPRESSION_DIRECTE, or writes it to a file the user names and offers to open
 * it. Failures reach the user through Interactions, but a failure with an empty reason shows
 * nothing.
 */
#include "gui/impression_feuilles.h"

#include "app/interactions.h"
#include "app/programme.h"
#include "gui/ouverture_externe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#ifdef TIROLAN_IMPRESSION_DIRECTE
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#endif

namespace tirolan {

namespace {
QString TitreImpression(GenreFeuille genre)
{
    switch (genre) {
    case GenreFeuille::Identifiants: return QStringLiteral("Imprimer les identifiants");
    case GenreFeuille::Listes: return QStringLiteral("Imprimer les listes des classes");
    case GenreFeuille::Anomalies: return QStringLiteral("Imprimer le rapport des anomalies");
    }
    // A value outside the three kinds gives an empty window title.
    return {};
}
} // namespace

TFicheImpression::TFicheImpression(GenreFeuille genre, bool imprimantePresente, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FicheImpression"));
    setWindowTitle(TitreImpression(genre));
    auto *page = new QVBoxLayout(this);
    // For the other kinds m_disposition and m_tous stay null, which disposition() reads as Fiches
    // and tousLesComptes() as false.
    if (genre == GenreFeuille::Identifiants) {
        auto *aide = new QLabel(QStringLiteral("Par défaut, les comptes qui ont un mot de passe en mémoire (nouveaux, de retour, "
                                               "réinitialisés), par classe puis par discipline ou fonction."),
                                this);
        aide->setWordWrap(true);
        page->addWidget(aide);
        m_disposition = new QComboBox(this);
        m_disposition->setObjectName(QStringLiteral("DispositionIdentifiants"));
        // Each item carries its Disposition as int data, which disposition() casts back.
        m_disposition->addItem(QStringLiteral("Fiches à découper, 8 par page"), int(Disposition::Fiches));
        m_disposition->addItem(QStringLiteral("Étiquettes, 3 × 8 par page (70 × 37 mm)"), int(Disposition::Etiquettes));
        auto *formulaire = new QFormLayout;
        formulaire->addRow(QStringLiteral("Mise en page :"), m_disposition);
        page->addLayout(formulaire);
        m_tous = new QCheckBox(QStringLiteral("Tous les comptes actifs (sans mot de passe pour ceux qui en ont déjà un)"),
                               this);
        m_tous->setObjectName(QStringLiteral("TousLesComptes"));
        page->addWidget(m_tous);
    }
    auto *boutons = new QDialogButtonBox(this);
    QPushButton *pdf = boutons->addButton(QStringLiteral("Enregistrer en &PDF…"), QDialogButtonBox::AcceptRole);
    pdf->setObjectName(QStringLiteral("EnregistrerPdf"));
    QPushButton *imprimer = boutons->addButton(QStringLiteral("&Imprimer…"), QDialogButtonBox::AcceptRole);
    imprimer->setObjectName(QStringLiteral("ImprimerDirectement"));
    imprimer->setEnabled(imprimantePresente);
    if (!imprimantePresente)
        imprimer->setToolTip(QStringLiteral("Aucune imprimante n'est installée"));
    boutons->addButton(QDialogButtonBox::Cancel);
    // The box's accepted signal is not connected: only these two handlers accept, each after
    // setting m_choix, so Cancel leaves it at Annule.
    connect(pdf, &QPushButton::clicked, this, [this] {
        m_choix = Pdf;
        accept();
    });
    connect(imprimer, &QPushButton::clicked, this, [this] {
        m_choix = Imprimante;
        accept();
    });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the dialog saves a PDF, the one choice every build and machine allows.
    pdf->setDefault(true);
    page->addWidget(boutons);
}

Disposition TFicheImpression::disposition() const
{
    return m_disposition ? Disposition(m_disposition->currentData().toInt()) : Disposition::Fiches;
}

bool TFicheImpression::tousLesComptes() const
{
    return m_tous && m_tous->isChecked();
}

void ImprimeFeuille(QWidget *parent, Programme &programme, Interactions &interactions, GenreFeuille genre)
{
#ifdef TIROLAN_IMPRESSION_DIRECTE
    // Without direct printing compiled in, the printer button is always greyed out and only the
    // PDF path remains.
    const bool imprimantePresente = !QPrinterInfo::availablePrinters().isEmpty();
#else
    const bool imprimantePresente = false;
#endif
    TFicheImpression fiche(genre, imprimantePresente, parent);
    if (fiche.exec() != QDialog::Accepted)
        return;
    const DemandeFeuille demande{genre, fiche.disposition(), fiche.tousLesComptes()};
#ifdef TIROLAN_IMPRESSION_DIRECTE
    if (fiche.choix() == TFicheImpression::Imprimante) {
        QPrinter imprimante(QPrinter::HighResolution);
        // A4 portrait with no margins, so the sheet's coordinates start at the paper's corner.
        imprimante.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // The sheets place everything from the paper's corner (labels fill it to the edge).
        imprimante.setFullPage(true);
        QPrintDialog dialogue(&imprimante, parent);
        if (dialogue.exec() != QDialog::Accepted)
            return;
        const Resultat<int> r = DessineFeuille(imprimante, programme, demande);
        if (!r && !r.raison().isEmpty())
            interactions.erreur(r.raison());
        return;
    }
#endif
    // Only the anomalies report may also be saved as CSV; "pdf" is the default extension in every
    // case.
    const bool csv = genre == GenreFeuille::Anomalies;
    const QString filtre = csv ? QStringLiteral("Document PDF (*.pdf)|*.pdf|Fichier CSV (*.csv)|*.csv")
                               : QStringLiteral("Document PDF (*.pdf)|*.pdf");
    const QString fichier = interactions.fichierAEnregistrer(filtre, NomFeuilleParDefaut(genre), QStringLiteral("pdf"));
    if (fichier.isEmpty())
        return;
    const Resultat<QString> r = EcritFeuille(programme, demande, fichier);
    if (!r) {
        if (!r.raison().isEmpty())
            interactions.erreur(r.raison());
        return;
    }
    // On success the text EcritFeuille returns heads the question offering to open the file.
    if (interactions.question(r.valeur() + QStringLiteral("\n\nOuvrir le fichier ?"))) {
        const QUrl adresse = QUrl::fromLocalFile(fichier);
        if (!OuvreExterne(adresse))
            interactions.erreur(MessageOuvertureImpossible(adresse));
    }
}

} // namespace tirolan
