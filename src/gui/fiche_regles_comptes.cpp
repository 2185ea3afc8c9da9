/*
 * A dialog that edits a ReglesComptes value: montre fills the widgets from one, regles builds one
 * back from them, and verifie keeps OK switched off while either identifier mask fails to parse.
 * Fields the dialog has no widget for survive because regles starts from the copy that montre
 * stored. Call montre before the dialog is shown, so that the stored copy and the widgets match.
 */
#include "gui/fiche_regles_comptes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tirolan {

TFicheReglesComptes::TFicheReglesComptes(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FicheReglesComptes"));
    setWindowTitle(QStringLiteral("Règles des comptes"));
    // Both mask boxes are editable and offer the proposed masks as choices. Every text change
    // reruns verifie, so OK follows what is typed as well as what is picked.
    const auto masque = [this](const char16_t *nom) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromUtf16(nom));
        c->setEditable(true);
        c->addItems(MasqueIdentifiant::Proposes());
        connect(c, &QComboBox::currentTextChanged, this, &TFicheReglesComptes::verifie);
        return c;
    };
    m_masqueEleves = masque(u"MasqueEleves");
    m_masquePersonnels = masque(u"MasquePersonnels");
    m_longueur = new QComboBox(this);
    m_longueur->setObjectName(QStringLiteral("LongueurIdentifiants"));
    // Each item carries its length as item data, and regles reads that data rather than the text.
    for (int n : {8, 19, 20, 64})
        m_longueur->addItem(QString::number(n), n);
    m_reserves = new QLineEdit(this);
    m_reserves->setObjectName(QStringLiteral("FichierReserves"));
    m_reserves->setPlaceholderText(QStringLiteral("Aucun : seuls les noms réservés du programme"));
    auto *parcourir = new QPushButton(QStringLiteral("Parcourir…"), this);
    // The file dialog opens at the path already typed. A cancelled dialog gives an empty name,
    // which leaves the field as it was.
    connect(parcourir, &QPushButton::clicked, this, [this] {
        const QString f =
            QFileDialog::getOpenFileName(this, QStringLiteral("Identifiants réservés"), m_reserves->text(),
                                         QStringLiteral("Fichier texte (*.txt *.TXT);;Tous les fichiers (*)"));
        if (!f.isEmpty())
            m_reserves->setText(f);
    });
    m_longueurMotDePasse = new QSpinBox(this);
    m_longueurMotDePasse->setObjectName(QStringLiteral("LongueurMotDePasse"));
    m_longueurMotDePasse->setRange(ReglesComptes::LongueurMotDePasseMin, ReglesComptes::LongueurMotDePasseMax);
    m_dateNaissance = new QCheckBox(QStringLiteral("Date de naissance (JJMMAAAA) au lieu d'un mot de passe tiré au "
                                                   "hasard — peu sûr : elle se devine"),
                                    this);
    m_dateNaissance->setObjectName(QStringLiteral("MotDePasseDateNaissance"));
    // Checking the birth-date box greys out the password length, which a date password does not
    // use.
    connect(m_dateNaissance, &QCheckBox::toggled, m_longueurMotDePasse, &QWidget::setDisabled);

    const auto ligne = [this](const char16_t *nom, const char16_t *exemple) {
        auto *l = new QLineEdit(this);
        l->setObjectName(QString::fromUtf16(nom));
        l->setPlaceholderText(QString::fromUtf16(exemple));
        return l;
    };
    m_domaine = ligne(u"DomaineComptes", u"college-exemple.fr : adresses identifiant@domaine");
    m_baseDn = ligne(u"BaseDnComptes", u"dc=college-exemple,dc=fr");
    m_racineGoogle = ligne(u"RacineGoogle", u"/");
    m_listeWindows1252 = new QCheckBox(QStringLiteral("Liste du programme en Windows-1252 (sinon UTF-8 avec BOM)"),
                                       this);
    m_listeWindows1252->setObjectName(QStringLiteral("ListeWindows1252"));

    auto *aide = new QLabel(QStringLiteral("Un masque : une partie du prénom (prenom, ou p, pp… pour ses premières "
                                           "lettres), une du nom (nom, n, nn…), dans l'ordre voulu, au plus un "
                                           "séparateur parmi « . », « - », « _ », et JJMM à la fin pour le jour et "
                                           "le mois de naissance."),
                            this);
    aide->setWordWrap(true);
    m_erreur = new QLabel(this);
    m_erreur->setObjectName(QStringLiteral("ErreurRegles"));
    m_erreur->setWordWrap(true);
    m_erreur->setStyleSheet(QStringLiteral("color: #C00000;"));

    auto *formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Identifiants des élèves :"), m_masqueEleves);
    formulaire->addRow(QStringLiteral("Identifiants des personnels :"), m_masquePersonnels);
    formulaire->addRow(QStringLiteral("Longueur maximale :"), m_longueur);
    auto *ligneReserves = new QHBoxLayout;
    ligneReserves->addWidget(m_reserves, 1);
    ligneReserves->addWidget(parcourir);
    formulaire->addRow(QStringLiteral("Identifiants réservés :"), ligneReserves);
    formulaire->addRow(QStringLiteral("Longueur des mots de passe :"), m_longueurMotDePasse);
    formulaire->addRow(QString(), m_dateNaissance);
    formulaire->addRow(QStringLiteral("Domaine des adresses :"), m_domaine);
    formulaire->addRow(QStringLiteral("Base de l'annuaire (LDAP, AD) :"), m_baseDn);
    formulaire->addRow(QStringLiteral("Racine des unités Google :"), m_racineGoogle);
    formulaire->addRow(QString(), m_listeWindows1252);
    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The OK button is kept so that verifie can switch it on and off.
    m_ok = boutons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("OkRegles"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *page = new QVBoxLayout(this);
    page->addWidget(aide);
    page->addLayout(formulaire);
    page->addWidget(m_erreur);
    page->addWidget(boutons);
}

void TFicheReglesComptes::montre(const ReglesComptes &r)
{
    m_regles = r;
    m_domaine->setText(r.domaine);
    m_baseDn->setText(r.baseDn);
    m_racineGoogle->setText(r.racineGoogle);
    m_listeWindows1252->setChecked(r.listeWindows1252);
    m_masqueEleves->setCurrentText(r.masqueEleves);
    m_masquePersonnels->setCurrentText(r.masquePersonnels);
    // A saved length that is not among the four offered is added as an extra item, so it is
    // selected rather than lost. For example, 32 becomes a fifth entry, and it stays in the list
    // for later calls.
    const int i = m_longueur->findData(r.longueurMax);
    if (i < 0)
        m_longueur->addItem(QString::number(r.longueurMax), r.longueurMax);
    m_longueur->setCurrentIndex(m_longueur->findData(r.longueurMax));
    m_reserves->setText(r.fichierReserves);
    m_longueurMotDePasse->setValue(r.longueurMotDePasse);
    m_dateNaissance->setChecked(r.motDePasseDateNaissance);
    // toggled fires only when the checked state changes, so the disabled state is set directly.
    // Without this, an unchanged box could leave the spin box out of step.
    m_longueurMotDePasse->setDisabled(r.motDePasseDateNaissance);
    // setCurrentText emits no change signal when the mask text is already the same, so this
    // explicit check makes the error line and OK match the loaded masks.
    verifie();
}

ReglesComptes TFicheReglesComptes::regles() const
{
    // Starting from the stored copy keeps any fields this dialog does not show.
    ReglesComptes r = m_regles;
    r.domaine = m_domaine->text().trimmed();
    // An empty base DN keeps the stored value instead of clearing it. An empty Google root becomes
    // "/", as in the placeholder.
    if (!m_baseDn->text().trimmed().isEmpty())
        r.baseDn = m_baseDn->text().trimmed();
    r.racineGoogle = m_racineGoogle->text().trimmed().isEmpty() ? QStringLiteral("/") : m_racineGoogle->text().trimmed();
    r.listeWindows1252 = m_listeWindows1252->isChecked();
    r.masqueEleves = m_masqueEleves->currentText().trimmed();
    r.masquePersonnels = m_masquePersonnels->currentText().trimmed();
    r.longueurMax = m_longueur->currentData().toInt();
    r.fichierReserves = m_reserves->text().trimmed();
    r.longueurMotDePasse = m_longueurMotDePasse->value();
    r.motDePasseDateNaissance = m_dateNaissance->isChecked();
    return r;
}

void TFicheReglesComptes::verifie()
{
    QString erreur;
    // The students' mask is checked before the staff mask, and only the first failure's reason is
    // kept. If both masks fail, the students' reason is the one shown.
    for (const QComboBox *c : {m_masqueEleves, m_masquePersonnels})
        if (const Resultat<MasqueIdentifiant> m = MasqueIdentifiant::Lit(c->currentText()); !m && erreur.isEmpty())
            erreur = m.raison();
    m_erreur->setText(erreur);
    // OK is enabled only while there is no error. Cancel is never blocked, so an invalid mask can
    // still be abandoned.
    m_ok->setEnabled(erreur.isEmpty());
}

} // namespace tirolan
