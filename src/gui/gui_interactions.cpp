#include "gui/gui_interactions.h"
#include "app/position_fenetre.h"

#include "gui/fiche_details.h"
#include "gui/fiche_patientez.h"
#include "gui/ouverture_externe.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

namespace tirolan {

GuiInteractions::GuiInteractions(QWidget *fenetre)
    : ouvrirUrl(&OuvreExterne)
    , m_fenetre(fenetre)
{
}

QWidget *GuiInteractions::proprietaire() const
{
    // Before the window is shown (the start-up's error box) a box stands in the screen's middle.
    return m_fenetre && m_fenetre->isVisible() ? m_fenetre.data() : nullptr;
}

void GuiInteractions::setOngletCommentaires(QTabWidget *onglets, QWidget *page)
{
    m_onglets = onglets;
    m_pageCommentaires = page;
}

void GuiInteractions::erreur(const QString &texte)
{
    QMessageBox boite(QMessageBox::Critical, QStringLiteral("Erreur"), texte, QMessageBox::NoButton, proprietaire());
    boite.setObjectName(QStringLiteral("BoiteErreur"));
    boite.setTextInteractionFlags(Qt::TextSelectableByMouse); // a path or an address to copy
    boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite.exec();
}

void GuiInteractions::information(const QString &texte)
{
    QMessageBox boite(QMessageBox::Information, QStringLiteral("Information"), texte, QMessageBox::NoButton,
                      proprietaire());
    boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite.exec();
}

void GuiInteractions::details(const QString &texte)
{
    TFicheDetails fiche(proprietaire());
    fiche.montre(texte);
}

QString GuiInteractions::TexteExportTermine(const QString &texte, const QString &fichier)
{
    return texte + QStringLiteral("\n\nFichier écrit :\n") + QDir::toNativeSeparators(fichier);
}

void GuiInteractions::exportTermine(const QString &texte, const QString &fichier)
{
    QMessageBox boite(QMessageBox::Information, QStringLiteral("Information"), TexteExportTermine(texte, fichier),
                      QMessageBox::NoButton, proprietaire());
    boite.setObjectName(QStringLiteral("BoiteExportTermine"));
    QPushButton *ok = boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *dossier = boite.addButton(QStringLiteral("Ouvrir le dossier"), QMessageBox::ActionRole);
    dossier->setObjectName(QStringLiteral("BtnOuvrirDossier"));
    boite.setDefaultButton(ok);
    boite.setTextInteractionFlags(Qt::TextSelectableByMouse);
    boite.exec();
    if (boite.clickedButton() != dossier)
        return;
    const QUrl url = QUrl::fromLocalFile(QFileInfo(fichier).absolutePath());
    if (!ouvrirUrl || !ouvrirUrl(url))
        erreur(MessageOuvertureImpossible(url));
}

bool GuiInteractions::question(const QString &texte) { return questionOuiNon(texte, true); }

// Enter must not delete: a row or a log gone by a key pressed out of habit cannot be brought back.
bool GuiInteractions::questionSuppression(const QString &texte) { return questionOuiNon(texte, false); }

bool GuiInteractions::questionOuiNon(const QString &texte, bool ouiParDefaut)
{
    QMessageBox boite(QMessageBox::Warning, QStringLiteral("Avertissement"), texte, QMessageBox::NoButton,
                      proprietaire());
    boite.setObjectName(QStringLiteral("BoiteQuestion"));
    QPushButton *oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton *non = boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    boite.setDefaultButton(ouiParDefaut ? oui : non);
    boite.setEscapeButton(non);
    boite.exec();
    return boite.clickedButton() == oui;
}

QStringList GuiInteractions::FiltresQt(const QString &filtre)
{
    QStringList resultat;
    const QStringList morceaux = filtre.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < morceaux.size(); i += 2) {
        QStringList motifs;
        for (const QString &m : morceaux[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString motif = m.trimmed();
            if (motif == QLatin1String("*.*")) { // every file, as on Windows
                motifs.append(QStringLiteral("*"));
                continue;
            }
            for (const QString &variante : {motif, motif.toUpper(), motif.toLower()})
                if (!motifs.contains(variante))
                    motifs.append(variante);
        }
        resultat.append(QStringLiteral("%1 (%2)").arg(morceaux[i], motifs.join(QLatin1Char(' '))));
    }
    return resultat;
}

namespace {

// Each kind of file has its folder, kept across runs beside the window placement: the kind is
// named by the first words of its filter ("Dossiers/FichierARENA...").
QString CleDossier(const QString &filtre)
{
    QString cle;
    for (const QChar c : filtre.section(QLatin1Char('|'), 0, 0))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            cle += c;
    return QStringLiteral("Dossiers/") + (cle.isEmpty() ? QStringLiteral("Autres") : cle);
}

QString DernierDossier(const QString &cle)
{
    const QString d = ReglagesUtilisateur().value(cle).toString();
    return !d.isEmpty() && QFileInfo(d).isDir() ? d : QString();
}

void RetientDossier(const QString &cle, const QString &fichier)
{
    QSettings r = ReglagesUtilisateur();
    r.setValue(cle, QFileInfo(fichier).absolutePath());
    r.sync();
}

// Proposes the name (in its folder when it has one, else in the folder last used for that kind
// of file, else in the initial folder given) and gives the chosen path, or nothing.
QString Execute(QFileDialog &dialogue, const QString &nomPropose, const QString &cle,
                const QString &dossierInitial = QString())
{
    const QString dernier = DernierDossier(cle);
    if (!dernier.isEmpty())
        dialogue.setDirectory(dernier);
    else if (!dossierInitial.isEmpty() && QFileInfo(dossierInitial).isDir())
        dialogue.setDirectory(dossierInitial);
    if (!nomPropose.isEmpty()) {
        const QFileInfo info(nomPropose);
        if (info.isAbsolute())
            dialogue.setDirectory(info.absolutePath());
        dialogue.selectFile(info.fileName());
    }
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    const QString choisi = dialogue.selectedFiles().constFirst();
    RetientDossier(cle, choisi);
    return choisi;
}
} // namespace

QString GuiInteractions::fichierAOuvrir(const DialogueOuverture &d)
{
    QFileDialog dialogue(proprietaire(), d.titre);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setNameFilters(FiltresQt(d.filtre));
    return Execute(dialogue, d.nomPropose, CleDossier(d.filtre), d.dossierInitial);
}

QString GuiInteractions::fichierAEnregistrer(const QString &filtre, const QString &nomPropose,
                                             const QString &extensionParDefaut)
{
    QFileDialog dialogue(proprietaire(), QStringLiteral("Enregistrer sous"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    // An existing file is replaced without a question, as the export always did.
    dialogue.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialogue.setNameFilters(FiltresQt(filtre));
    QString suffixe = extensionParDefaut;
    if (suffixe.startsWith(QLatin1String("*.")))
        suffixe.remove(0, 2);
    else if (suffixe.startsWith(QLatin1Char('.')))
        suffixe.remove(0, 1);
    dialogue.setDefaultSuffix(suffixe);
    // The branch's name, in the folder of the last export.
    return Execute(dialogue, nomPropose, QStringLiteral("Dossiers/Export"));
}

void GuiInteractions::montrerAttente()
{
    if (m_patientez)
        m_patientez->Montrer();
}

void GuiInteractions::fermerAttente()
{
    if (m_patientez)
        m_patientez->Fermer();
}

// The windows breathe through avancement(), a few dozen times a second: letting events through
// for each staff record would cost the load more than it gives.

// During a load the windows repaint and the hourglass turns, but no click or key gets through:
// nothing may be typed or clicked into a half-built tree.
void GuiInteractions::avancement(qint64 fait, qint64 total, const QString &texte)
{
    if (m_patientez)
        m_patientez->Avancer(fait, total, texte);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void GuiInteractions::afficherCommentaires()
{
    if (m_onglets && m_pageCommentaires)
        m_onglets->setCurrentWidget(m_pageCommentaires);
}

} // namespace tirolan
