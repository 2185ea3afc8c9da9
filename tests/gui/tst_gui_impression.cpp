// The "Imprimer…" entries of the window on the demo school: the credentials from the "Comptes"
// page in the layout chosen, the class lists and the anomalies report from the Général menu,
// each written where the save dialog says and offered to be opened.
#include "app/programme.h"
#include "gui/fiche_principale.h"
#include "gui/impression_feuilles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "outils_test.h"

using namespace tirolan;
using namespace tirolan::test;
using Genre = InteractionsScriptees::Genre;

namespace {

const QString ArchiveDemo = QStringLiteral(TIROLAN_SAMPLES "/ExportXML_ElevesSansAdresses.zip");
const QString StsDemo = QStringLiteral(TIROLAN_SAMPLES "/sts_emp_0646881G_2026.xml");

// Answers the printing dialog once it is up: the layout, every account or not, then
// "Enregistrer en PDF…".
void ChoisitDansLaFiche(int disposition, bool tous = false)
{
    QTimer::singleShot(0, [disposition, tous] {
        auto *fiche = qobject_cast<TFicheImpression *>(QApplication::activeModalWidget());
        QVERIFY(fiche);
        if (auto *d = fiche->findChild<QComboBox *>(QStringLiteral("DispositionIdentifiants")))
            d->setCurrentIndex(disposition);
        if (auto *t = fiche->findChild<QCheckBox *>(QStringLiteral("TousLesComptes")))
            t->setChecked(tous);
        fiche->findChild<QPushButton *>(QStringLiteral("EnregistrerPdf"))->click();
    });
}

} // namespace

class TstGuiImpression : public QObject {
    Q_OBJECT
private slots:
    void feuillesDeLaFenetre();
    void ficheSansImprimante();
};

void TstGuiImpression::feuillesDeLaFenetre()
{
    if (!QFileInfo::exists(ArchiveDemo))
        QSKIP("the demo school is not in samples/");
    QTemporaryDir dossier;
    InteractionsScriptees s;
    TFichePrincipale f(&s, dossier.path());
    f.programme().changeDateDuJour(QDate(2026, 9, 1));
    f.programme().changeFichierRegistre(dossier.filePath(QStringLiteral("Comptes.csv")));
    f.show();
    // Nothing loaded: the credentials' button waits for accounts.
    QVERIFY(!Enfant<QPushButton>(f, "ImprimerIdentifiants")->isEnabled());
    s.fichiersAOuvrir = {ArchiveDemo};
    Enfant<QAction>(f, "ChargerlefichierdesElvessansadresse1")->trigger();
    s.fichiersAOuvrir = {StsDemo};
    Enfant<QAction>(f, "Ouvrir1")->trigger();
    QVERIFY(f.programme().CalculerComptes());
    QTRY_VERIFY(Enfant<QPushButton>(f, "ImprimerIdentifiants")->isEnabled());

    // Credentials as labels; the question that offers to open the file is answered No.
    const QString identifiants = dossier.filePath(QStringLiteral("Identifiants.pdf"));
    s.messages.clear();
    s.fichiersAEnregistrer = {identifiants};
    ChoisitDansLaFiche(1);
    Enfant<QPushButton>(f, "ImprimerIdentifiants")->click();
    QCOMPARE(s.dernierNomPropose, QStringLiteral("Identifiants.pdf"));
    QVERIFY(LitFichier(identifiants).startsWith("%PDF-"));
    const QStringList questions = s.textes(Genre::Question);
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions[0].contains(QStringLiteral("détruisez-le")));
    QVERIFY(questions[0].endsWith(QStringLiteral("Ouvrir le fichier ?")));
    // Every account of the new school, each with its password.
    const qsizetype comptes = qsizetype(f.programme().comptes()->comptes.size());
    QVERIFY2(questions[0].contains(QStringLiteral(" : %1 comptes, ").arg(comptes)), qPrintable(questions[0]));

    // Once validated no password is left in memory: nothing to print, unless every account is
    // asked for.
    QVERIFY(f.programme().ValiderComptes(false));
    QVERIFY(f.programme().CalculerComptes());
    s.messages.clear();
    s.fichiersAEnregistrer = {identifiants};
    ChoisitDansLaFiche(0);
    Enfant<QPushButton>(f, "ImprimerIdentifiants")->click();
    QCOMPARE(s.textes(Genre::Question).size(), 0);
    QVERIFY(s.textes(Genre::Erreur).join(QString()).contains(QStringLiteral("Aucun compte n'a de mot de passe")));
    s.messages.clear();
    s.fichiersAEnregistrer = {identifiants};
    ChoisitDansLaFiche(0, true);
    Enfant<QPushButton>(f, "ImprimerIdentifiants")->click();
    QCOMPARE(s.textes(Genre::Question).size(), 1);
    QVERIFY2(s.textes(Genre::Question)[0].contains(QStringLiteral(" : %1 comptes, ").arg(comptes)),
             qPrintable(s.textes(Genre::Question)[0]));
    s.messages.clear();

    // The lists and the report from the Général menu; the report's CSV when its name says so.
    const QString listes = dossier.filePath(QStringLiteral("Listes.pdf"));
    s.fichiersAEnregistrer = {listes};
    ChoisitDansLaFiche(0);
    Enfant<QAction>(f, "ImprimerListes1")->trigger();
    QVERIFY(LitFichier(listes).startsWith("%PDF-"));
    const QString rapport = dossier.filePath(QStringLiteral("Anomalies.csv"));
    s.fichiersAEnregistrer = {rapport};
    ChoisitDansLaFiche(0);
    Enfant<QAction>(f, "ImprimerAnomalies1")->trigger();
    QVERIFY(s.dernierFiltre.contains(QStringLiteral("*.csv")));
    QVERIFY(LitFichier(rapport).startsWith("\xEF\xBB\xBF"
                                           "Classe;"));
    QVERIFY(s.textes(Genre::Erreur).isEmpty());
}

void TstGuiImpression::ficheSansImprimante()
{
    // The layout is asked for the credentials alone; without a printer, only the PDF.
    TFicheImpression identifiants(GenreFeuille::Identifiants, false);
    QVERIFY(identifiants.findChild<QComboBox *>(QStringLiteral("DispositionIdentifiants")));
    QVERIFY(!identifiants.findChild<QCheckBox *>(QStringLiteral("TousLesComptes"))->isChecked());
    QVERIFY(!identifiants.tousLesComptes());
    QVERIFY(!identifiants.findChild<QPushButton *>(QStringLiteral("ImprimerDirectement"))->isEnabled());
    TFicheImpression listes(GenreFeuille::Listes, true);
    QVERIFY(!listes.findChild<QComboBox *>(QStringLiteral("DispositionIdentifiants")));
    QVERIFY(!listes.findChild<QCheckBox *>(QStringLiteral("TousLesComptes")));
    QVERIFY(listes.findChild<QPushButton *>(QStringLiteral("ImprimerDirectement"))->isEnabled());
    QCOMPARE(listes.disposition(), Disposition::Fiches);
}

QTEST_MAIN(TstGuiImpression)
#include "tst_gui_impression.moc"
