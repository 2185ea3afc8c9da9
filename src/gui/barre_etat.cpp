/*
 * Fills the main window's status bar with three labels: two cut-to-fit labels for the students
 * file and the STS Web file, which share the room on the left, and a permanent label of the tree's
 * counts on the right. After construction, afficheFichiersCharges and afficheComptes can be called
 * in any order and as often as needed; each one only rewrites the text of its own labels.
 * EtiquetteAbregee draws its own cut text, so a narrow window shortens the file lines instead of
 * pushing out the counts.
 */
#include "gui/barre_etat.h"

#include "gui/gui_modele_arbre.h"
#include "gui/page_utilisateurs.h"
#include "text/utilitaires.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

namespace tirolan {

namespace {

// An empty path gives "Elèves : aucun fichier chargé"; otherwise only the file name is kept,
// followed by the load time in the form dd/MM/yyyy HH:mm between parentheses.
QString TexteFichierCharge(const QString &genre, const Programme::FichierCharge &f)
{
    if (f.chemin.isEmpty())
        return QStringLiteral("%1 : aucun fichier chargé").arg(genre);
    return QStringLiteral("%1 : %2 (%3)")
        .arg(genre, QFileInfo(f.chemin).fileName(), f.moment.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

} // namespace

QSize EtiquetteAbregee::minimumSizeHint() const
{
    // The minimum width is twelve average characters, whatever the text's length, so the layout
    // may shrink the label well below its text; the height is QLabel's own.
    return {fontMetrics().averageCharWidth() * 12, QLabel::minimumSizeHint().height()};
}

QString EtiquetteAbregee::texteAffiche() const
{
    // The kind and the file's name come first; what does not fit is cut at the end.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// QLabel's own painting is replaced so that the cut text is drawn, left-aligned and centred
// vertically inside the contents rect, keeping the margins set in the constructor.
void EtiquetteAbregee::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, texteAffiche());
}

BarreEtat::BarreEtat(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("BarreEtat1"));
    EtatEleves1 = new EtiquetteAbregee;
    EtatEleves1->setObjectName(QStringLiteral("EtatEleves1"));
    EtatSts1 = new EtiquetteAbregee;
    EtatSts1->setObjectName(QStringLiteral("EtatSts1"));
    EtatComptes1 = new QLabel;
    EtatComptes1->setObjectName(QStringLiteral("EtatComptes1"));
    // Every label gets the same gap: 6 pixels on its left, 10 on its right.
    for (QLabel *l : std::initializer_list<QLabel *>{EtatEleves1, EtatSts1, EtatComptes1})
        l->setContentsMargins(6, 0, 10, 0);
    // A stretch of 1 on each file label splits the room left of the counts evenly between them; as
    // a permanent widget, the counts label stays at the right and is not hidden by QStatusBar's
    // temporary messages.
    addWidget(EtatEleves1, 1);
    addWidget(EtatSts1, 1);
    addPermanentWidget(EtatComptes1);
}

void BarreEtat::afficheFichiersCharges(const Programme::FichierCharge &eleves, const Programme::FichierCharge &sts)
{
    for (const auto &[etiquette, genre, fichier] : {std::tuple{EtatEleves1, QStringLiteral("Elèves"), &eleves},
                                                    std::tuple{EtatSts1, QStringLiteral("STS Web"), &sts}}) {
        etiquette->setText(TexteFichierCharge(genre, *fichier));
        // The tooltip holds the whole path with the platform's separators; an empty path leaves an
        // empty tooltip.
        etiquette->setToolTip(QDir::toNativeSeparators(fichier->chemin));
        etiquette->update();
    }
}

void BarreEtat::afficheComptes(const ComptesArbre &comptes)
{
    // Accorde keeps the singular for 0 and 1, so this gives "0 groupe", "1 classe" and "2
    // classes".
    const auto nombre = [](int n, const char16_t *singulier, const char16_t *pluriel) -> QString {
        return ModeleArbreComptes::Nombre(n) + QLatin1Char(' ') + Accorde(n, singulier, pluriel);
    };
    // The result reads as the students count "dans" the classes count, followed by the professors,
    // administrative staff and groups, separated by middle dots.
    EtatComptes1->setText(QStringLiteral("%1 dans %2 · %3 · %4 · %5")
                              .arg(nombre(comptes.eleves, u"élève", u"élèves"),
                                   nombre(comptes.classes, u"classe", u"classes"),
                                   nombre(comptes.professeurs, u"professeur", u"professeurs"),
                                   nombre(comptes.administratifs, u"administratif", u"administratifs"),
                                   nombre(comptes.groupes, u"groupe", u"groupes")));
}

} // namespace tirolan
