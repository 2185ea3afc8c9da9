/*
 * Exercises the program's small windows and GUI helpers under QtTest. It covers the wait window
 * (size, caption, animation frames, progress bar and counts), the details window's line breaks,
 * and the message boxes and file dialogs of GuiInteractions. It also covers the about box and its
 * links, the log highlighter, the numbered memo that receives the log, and the conversion of
 * pipe-separated dialog filters. Modal windows are driven from zero-delay timers, which run once
 * their event loop starts; each finds its window among the top-level widgets, reads it and closes
 * it. Tests that touch user settings first point user-scope settings at a fresh temporary folder.
 */
#include "gui/gui_interactions.h"
#include "app/position_fenetre.h"
#include "app/interactions.h"
#include "gui/fiche_a_propos.h"
#include "gui/fiche_patientez.h"
#include "gui/fiche_details.h"
#include "app/avancement.h"
#include "gui/gui_memo_commentaires.h"
#include "gui/gui_zelmor_log.h"
#include "gui/ouverture_externe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

using namespace tirolan;

namespace {

// The visible message box of that objectName among the top-level windows, or none.
QMessageBox *BoiteOuverte(const char *nom)
{
    // Only visible boxes count, because a box closed earlier may still exist as a top-level widget
    // with the same name.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *boite = qobject_cast<QMessageBox *>(w);
            boite && boite->isVisible() && boite->objectName() == QLatin1String(nom))
            return boite;
    return nullptr;
}

// The format painted on the character at a position of a block, or an empty format.
QTextCharFormat FormatA(const QTextBlock &bloc, int position)
{
    // Scans the format ranges the highlighter left on the block's layout and returns the first one
    // covering the position. A position outside every range gives a default-constructed format.
    for (const QTextLayout::FormatRange &r : bloc.layout()->formats())
        if (position >= r.start && position < r.start + r.length)
            return r.format;
    return {};
}

} // namespace

class TstGuiFenetres : public QObject {
    Q_OBJECT

private slots:
    // --- Wait window ------------------------------------------------------------------------
    void patientezFenetre()
    {
        TFichePatientez p;
        QCOMPARE(p.windowTitle(), QStringLiteral("Patientez ..."));
        // The fixed size is checked as a whole; the placement checks below confirm that each part
        // fits inside it.
        QCOMPARE(p.size(), QSize(330, 116)); // the caption, the message, the progress bar and its words
        QVERIFY(p.windowFlags().testFlag(Qt::Tool));
        QCOMPARE(p.palette().color(QPalette::Window), QColor(0xE9, 0xF1, 0xFA));
        QCOMPARE(p.Msg->text(),
                 QStringLiteral("Selon les performances de l'ordinateur l'opération peut prendre quelques secondes"));
        QVERIFY(p.Msg->font().bold());
        QCOMPARE(p.Timer1->interval(), 50);
        // The animation timer exists and has its interval, but stays stopped until the window is
        // shown.
        QVERIFY(!p.Timer1->isActive());
        // No close box, whatever the window manager: closing it would stop nothing. No frame,
        // then, and a caption bar of its own.
        QVERIFY(p.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!p.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(p.Titre->text(), QStringLiteral("<b>Patientez ...</b>"));
        // The window's own caption sits at the top. Every other part starts below its bottom edge
        // and lies inside the window's rect.
        QCOMPARE(p.Titre->geometry().top(), 1);
        for (const QWidget *w :
             {static_cast<QWidget *>(p.Image1), static_cast<QWidget *>(p.Msg),
              static_cast<QWidget *>(p.BarreProgression), static_cast<QWidget *>(p.TexteProgression)})
            QVERIFY(w->geometry().top() > p.Titre->geometry().bottom() && p.rect().contains(w->geometry()));
        // Nor does the window system's close request (Alt+F4) take it away during a load.
        p.Montrer();
        // close() returns false when the close is refused, so the window stays shown; only
        // Fermer() hides it.
        QVERIFY(!p.close());
        QVERIFY(p.isVisible());
        p.Fermer();
        QVERIFY(!p.isVisible());
    }

    void patientezAvancement_data()
    {
        // A maximum of 0 marks a bar with no known end, and its value is then left unchecked.
        QTest::addColumn<qint64>("fait");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("valeur");
        QTest::addRow("total inconnu: la barre dit seulement que le travail avance")
            << qint64(5) << qint64(0) << 0 << 0;
        QTest::addRow("début") << qint64(0) << qint64(50000) << 1000 << 0;
        // 12000 of 50000 on a scale of 1000 gives 240; 60000 over 50000 is held at 1000. Counts
        // beyond an int, 3000000000 of 6000000000, still give 500.
        QTest::addRow("milieu") << qint64(12000) << qint64(50000) << 1000 << 240;
        QTest::addRow("fin") << qint64(50000) << qint64(50000) << 1000 << 1000;
        QTest::addRow("au-delà du total estimé") << qint64(60000) << qint64(50000) << 1000 << 1000;
        QTest::addRow("grands nombres") << qint64(3000000000) << qint64(6000000000) << 1000 << 500;
    }

    void patientezAvancement()
    {
        QFETCH(qint64, fait);
        QFETCH(qint64, total);
        QFETCH(int, maximum);
        QFETCH(int, valeur);
        TFichePatientez p;
        // The words are built by TexteCompte, and the window must show them exactly as given.
        const QString texte = Avancement::TexteCompte(fait, total, u"élève", u"élèves");
        p.Avancer(fait, total, texte);
        QCOMPARE(p.BarreProgression->maximum(), maximum);
        if (maximum > 0)
            QCOMPARE(p.BarreProgression->value(), valeur);
        QCOMPARE(p.TexteProgression->text(), texte);
    }

    void texteCompte_data()
    {
        QTest::addColumn<qint64>("fait");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("attendu");
        // A no-break space, U+00A0, is the thousands separator expected in every count.
        const QString nb(QChar(0x00A0));
        QTest::addRow("petits") << qint64(0) << qint64(850) << QStringLiteral("0 / 850 élèves");
        QTest::addRow("milliers") << qint64(12000) << qint64(50000) << (u"12" + nb + u"000 / 50" + nb + u"000 élèves");
        // A done count above the total is shown as it is. Only the total decides the unit: totals
        // 0 and 1 take the singular, 2 the plural.
        QTest::addRow("millions") << qint64(1234567) << qint64(1000)
                                  << (u"1" + nb + u"234" + nb + u"567 / 1" + nb + u"000 élèves");
        // The unit agrees with the total.
        QTest::addRow("un seul") << qint64(1) << qint64(1) << QStringLiteral("1 / 1 élève");
        QTest::addRow("aucun") << qint64(0) << qint64(0) << QStringLiteral("0 / 0 élève");
        QTest::addRow("deux") << qint64(1) << qint64(2) << QStringLiteral("1 / 2 élèves");
    }

    void texteCompte()
    {
        QFETCH(qint64, fait);
        QFETCH(qint64, total);
        QFETCH(QString, attendu);
        QCOMPARE(Avancement::TexteCompte(fait, total, u"élève", u"élèves"), attendu);
    }

    void patientezPeinteAvantLeTravail()
    {
        // Montrer() returns with the window on the screen and painted once at least.
        struct Compteur : QObject {
            int peintures = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ++peintures;
                return false;
            }
        } compteur;
        TFichePatientez p;
        p.installEventFilter(&compteur);
        // Progress set before showing must be cleared by Montrer(), as checked below.
        p.Avancer(3, 10, QStringLiteral("avant"));
        p.Montrer();
        QVERIFY(p.isVisible());
        QVERIFY(compteur.peintures > 0);
        // A new load starts with a bar that only says work goes on, and no words yet.
        QCOMPARE(p.BarreProgression->maximum(), 0);
        QVERIFY(p.TexteProgression->text().isEmpty());
        p.Fermer();
        QVERIFY(!p.isVisible());
    }

    // --- Details window ------------------------------------------------------------------------
    void detailsCoupures_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addRow("classes") << QStringLiteral("Classes en responsabilité : 3E 2,4A 1,6 B");
        QTest::addRow("lignes") << QStringLiteral("Titre : M.\nNom : DUPONT\nMembres : 3E 1,3E 2");
        QTest::addRow("sans virgule") << QStringLiteral("Nom : DE LA TOUR");
    }

    void detailsCoupures()
    {
        QFETCH(QString, texte);
        // TexteAffiche and TexteCopie must undo each other. The displayed text has no plain blank
        // and a zero-width space, U+200B, after each comma; copying gives back the input exactly.
        const QString affiche = TFicheDetails::TexteAffiche(texte);
        // No ordinary blank is left to break at; a break is allowed right after each comma only.
        QVERIFY(!affiche.contains(QLatin1Char(' ')));
        // One U+200B for each comma, each right after its comma: for the first row, with two
        // commas, that is two.
        QCOMPARE(affiche.count(QChar(0x200B)), texte.count(QLatin1Char(',')));
        for (qsizetype i = 0; i < affiche.size(); ++i)
            if (affiche.at(i) == QChar(0x200B))
                QCOMPARE(affiche.at(i - 1), QLatin1Char(','));
        QCOMPARE(TFicheDetails::TexteCopie(affiche), texte);
    }

    void detailsLongsDefilent()
    {
        // 68 classes: the window stays within the screen and the text scrolls.
        QStringList classes;
        // i % 4 cycles the year through 3 to 6, giving names like 3E 0 and 4E 1. The 68 names and
        // 60 extra lines are long enough that the text must scroll.
        for (int i = 0; i < 68; ++i)
            classes.append(QStringLiteral("%1E %2").arg(3 + i % 4).arg(i));
        QString texte = QStringLiteral("Nom : DUPONT\nClasses en responsabilité : ") + classes.join(QLatin1Char(','));
        for (int i = 0; i < 60; ++i)
            texte += QStringLiteral("\nLigne %1").arg(i);
        TFicheDetails d;
        // montre() blocks in the window's own loop, so the checks run from a timer fired once it
        // is shown; accept() ends that loop.
        QTimer::singleShot(0, &d, [&d] {
            QVERIFY(d.isVisible());
            QVERIFY(d.height() <= QGuiApplication::primaryScreen()->availableGeometry().height() * 2 / 3);
            QVERIFY(d.TexteDetails->verticalScrollBar()->maximum() > 0);
            QVERIFY(d.TexteDetails->textInteractionFlags() & Qt::TextSelectableByMouse);
            d.accept();
        });
        d.montre(texte);
        // What is copied out of the shown window is the original text, line breaks included.
        QCOMPARE(TFicheDetails::TexteCopie(d.TexteDetails->toPlainText()), texte);
    }

    void exportTermineNommeLeFichier()
    {
        // With a null parent, the boxes are top-level windows, which is where the timer callbacks
        // look for them.
        GuiInteractions gui(nullptr);
        const QString fichier = QStringLiteral("/tmp/exports/Elèves.csv");
        QString texte;
        bool boutonDossier = false;
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *boite = qobject_cast<QMessageBox *>(w);
                if (!boite || boite->objectName() != QLatin1String("BoiteExportTermine") || !boite->isVisible())
                    continue;
                texte = boite->text();
                auto *dossier = boite->findChild<QPushButton *>(QStringLiteral("BtnOuvrirDossier"));
                boutonDossier = dossier && dossier->text() == QLatin1String("Ouvrir le dossier");
                boite->defaultButton()->click(); // OK: nothing is opened
            }
        });
        // The caller's words are kept, and the written file's path is appended after a blank line
        // and a heading.
        gui.exportTermine(QStringLiteral("Exportation CSV terminée !\n3 utilisateurs"), fichier);
        QCOMPARE(texte, QStringLiteral("Exportation CSV terminée !\n3 utilisateurs\n\nFichier écrit :\n") + fichier);
        QVERIFY(boutonDossier);
    }

    void ouvrirLeDossier_data()
    {
        QTest::addColumn<bool>("ouvert"); // whether the desktop has a program for folders
        QTest::addRow("the desktop opens it") << true;
        QTest::addRow("no program for folders") << false;
    }

    void ouvrirLeDossier()
    {
        // "Ouvrir le dossier" hands the folder to the desktop; when the desktop cannot open it,
        // the window says so (rather than nothing).
        QFETCH(bool, ouvert);
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(QStringLiteral("Elèves.csv"));
        GuiInteractions gui(nullptr);
        QList<QUrl> demandes;
        // ouvrirUrl stands in for the desktop: it records each request and returns ouvert as the
        // desktop's answer.
        gui.ouvrirUrl = [&demandes, ouvert](const QUrl &url) {
            demandes.append(url);
            return ouvert;
        };
        QString erreur;
        QTimer::singleShot(0, qApp, [&] {
            QMessageBox *boite = BoiteOuverte("BoiteExportTermine");
            QVERIFY(boite);
            // The error box, if any, opens once this one is closed.
            QTimer::singleShot(0, qApp, [&] {
                if (QMessageBox *e = BoiteOuverte("BoiteErreur")) {
                    erreur = e->text();
                    e->accept();
                }
            });
            boite->findChild<QPushButton *>(QStringLiteral("BtnOuvrirDossier"))->click();
        });
        gui.exportTermine(QStringLiteral("Exportation CSV terminée !\n3 utilisateurs"), fichier);
        // The folder holding the file is requested, not the file itself, whether or not the
        // desktop succeeds.
        QCOMPARE(demandes, QList<QUrl>{QUrl::fromLocalFile(dossier.path())});
        // On failure the error is exactly MessageOuvertureImpossible for that folder, and it names
        // the folder's path with native separators.
        QCOMPARE(erreur, ouvert ? QString() : MessageOuvertureImpossible(QUrl::fromLocalFile(dossier.path())));
        if (!ouvert)
            QVERIFY(erreur.contains(QDir::toNativeSeparators(dossier.path())));
    }

    void questionsParDefaut_data()
    {
        QTest::addColumn<bool>("suppression");
        QTest::addColumn<QString>("parDefaut");
        QTest::addRow("a question") << false << QStringLiteral("Oui");
        QTest::addRow("a question whose Yes deletes") << true << QStringLiteral("Non");
    }

    void questionsParDefaut()
    {
        // Enter gives the default button: a deletion is never the one a key pressed out of habit
        // gives.
        QFETCH(bool, suppression);
        QFETCH(QString, parDefaut);
        GuiInteractions gui(nullptr);
        QString bouton, echap;
        QTimer::singleShot(0, qApp, [&] {
            QMessageBox *boite = BoiteOuverte("BoiteQuestion");
            QVERIFY(boite);
            // Read before pressing Return, which activates the default button. The escape button
            // is Non in both rows.
            bouton = boite->defaultButton()->text();
            echap = qobject_cast<QPushButton *>(boite->escapeButton())->text();
            QTest::keyClick(boite, Qt::Key_Return);
        });
        const QString texte = QStringLiteral("Supprimer le code \"DIR;D0010\" (DIRECTION) ?");
        // questionSuppression is the variant whose default is Non, so Return answers No; a plain
        // question defaults to Oui.
        const bool oui = suppression ? gui.questionSuppression(texte) : gui.question(texte);
        QCOMPARE(bouton, parDefaut);
        QCOMPARE(echap, QStringLiteral("Non"));
        QCOMPARE(oui, parDefaut == QLatin1String("Oui"));
    }

    void dialogueDansLeDossierInitial_data()
    {
        QTest::addColumn<bool>("souvenir"); // a folder kept from an earlier choice of that kind
        QTest::addRow("first time: the initial folder") << false;
        QTest::addRow("the folder of the last choice wins") << true;
    }

    void dialogueDansLeDossierInitial()
    {
        // The STS Web dialog starts, the first time, in the folder of the students file.
        QFETCH(bool, souvenir);
        QTemporaryDir reglages, initial, avant;
        // Fresh settings for each row, so the first row really starts with no kept folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        if (souvenir) {
            QSettings r = ReglagesUtilisateur();
            // Dossiers/FichierXML is the key used by this XML-filtered dialog and by the
            // differently titled one in the next test, which has the same filter.
            r.setValue(QStringLiteral("Dossiers/FichierXML"), avant.path());
        }
        GuiInteractions gui(nullptr);
        QString dossierDeDepart, titre;
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
                    dossierDeDepart = d->directory().absolutePath();
                    titre = d->windowTitle();
                    // Rejecting makes fichierAOuvrir return an empty string.
                    d->reject();
                }
        });
        const DialogueOuverture dialogue{QStringLiteral("Fichier STS Web"),
                                         QStringLiteral("Fichier XML|*.XML|Tous les fichiers|*.*"), QString(),
                                         initial.path()};
        QCOMPARE(gui.fichierAOuvrir(dialogue), QString());
        QCOMPARE(titre, QStringLiteral("Fichier STS Web"));
        // A kept folder wins over the initial one. Both sides are compared as absolute paths,
        // since the dialog reports its directory that way.
        QCOMPARE(dossierDeDepart, QDir(souvenir ? avant.path() : initial.path()).absolutePath());
    }

    void dialoguesSeSouviennentDuDossier()
    {
        // The open dialog starts in the folder last used for that kind of file, and remembers
        // the folder of the file chosen.
        QTemporaryDir reglages, avant, choisi;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        const QString filtre = QStringLiteral("Fichier XML|*.XML|Tous les fichiers|*.*");
        {
            QSettings r = ReglagesUtilisateur();
            r.setValue(QStringLiteral("Dossiers/FichierXML"), avant.path());
        }
        // The chosen file must exist, so an empty one is created for the dialog to select.
        const QString fichier = QDir(choisi.path()).filePath(QStringLiteral("sts.xml"));
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        GuiInteractions gui(nullptr);
        QString dossierDeDepart;
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
                    dossierDeDepart = d->directory().absolutePath();
                    d->selectFile(fichier);
                    // accept is invoked through the meta-object, the same slot an OK press calls.
                    QMetaObject::invokeMethod(d, "accept");
                }
        });
        QCOMPARE(gui.fichierAOuvrir(DialogueOuverture{QStringLiteral("Fichier ARENA"), filtre, QString(), QString()}),
                 fichier);
        QCOMPARE(dossierDeDepart, QDir(avant.path()).absolutePath());
        QSettings r = ReglagesUtilisateur();
        // After a choice, the key holds the chosen file's folder in place of the one the dialog
        // started in.
        QCOMPARE(r.value(QStringLiteral("Dossiers/FichierXML")).toString(), QDir(choisi.path()).absolutePath());
    }

    void sabliers()
    {
        // Frames 1 to 8 are each 24 by 24 with an alpha channel, and each differs from the frame
        // before it.
        for (int n = 1; n <= 8; ++n) {
            const QImage image = TFichePatientez::Sablier(n).toImage();
            QCOMPARE(image.size(), QSize(24, 24));
            QVERIFY(image.hasAlphaChannel());
            if (n > 1) // each frame is a picture of its own
                QVERIFY(image != TFichePatientez::Sablier(n - 1).toImage());
        }
    }

    void patientezAnimation()
    {
        TFichePatientez p;
        for (int essai = 0; essai < 3; ++essai) { // each load starts from frame 1
            p.Montrer();
            QVERIFY(p.isVisible());
            QVERIFY(p.Timer1->isActive());
            QCOMPARE(p.imageAffichee(), 1);
            QCOMPARE(p.NumeroImage, 1);
            QList<int> vues;
            for (int tic = 0; tic < 10; ++tic) {
                // Calls the timer's slot directly, so the frame sequence is checked without
                // waiting 50 ms for each tick.
                p.Timer1Timer();
                vues.append(p.imageAffichee());
            }
            // Each tick shows the current frame and then advances, wrapping from 8 back to 1. The
            // first tick therefore still shows 1, and the tenth leaves frame 2 painted.
            QCOMPARE(vues, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
            QCOMPARE(p.Image1->pixmap().toImage(), TFichePatientez::Sablier(2).toImage());
            p.Fermer();
            QVERIFY(!p.isVisible());
            QVERIFY(!p.Timer1->isActive());
        }
        p.Fermer(); // closing a hidden window again is harmless
        QVERIFY(!p.isVisible());
    }

    // --- About box --------------------------------------------------------------------------
    void aProposCorps()
    {
        InteractionsScriptees s;
        // The label given here is the platform name the body shows in brackets after the version.
        TFicheAPropos a(s, QStringLiteral("Linux64"));
        QCOMPARE(a.size(), QSize(381, 226));
        QCOMPARE(a.ProductName->text(), QStringLiteral("Zelmor Tirolan"));
        QCOMPARE(a.BtnFermer->text(), QStringLiteral("&Fermer"));
        // TexteCorps builds the body's HTML from the platform, site and support address alone. The
        // address appears both as a mailto link with a fixed subject and as visible text.
        QCOMPARE(TFicheAPropos::TexteCorps(QStringLiteral("Linux64"), QStringLiteral("www.exemple.fr"),
                                           QStringLiteral("aide@exemple.fr")),
                 QStringLiteral("<br><br><br><P align=\"center\">Version 3.1.0.0 (Linux64)<br><br>Distribution<br>"
                                "<A href=\"www.exemple.fr\">Zelmor Developpement</A><br><br>Support technique<br>"
                                "<A href=\"mailto:aide@exemple.fr?subject=Demande de support\">aide@exemple.fr</A>"
                                "<br></P>"));
        // exec() runs the box modally, so the body and the close button are checked from a timer
        // in its loop.
        QTimer::singleShot(0, &a, [&a] {
            QVERIFY(a.isVisible());
            QVERIFY(a.Panel1Corps->text().contains(QStringLiteral("Version 3.1.0.0 (Linux64)")));
            a.BtnFermer->click();
        });
        a.exec();
        QVERIFY(!a.isVisible());
    }

    void aProposLiens_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<bool>("ouvert");
        QTest::addColumn<bool>("systeme"); // whether the desktop has a program for it
        // A bare host is not handed to the desktop at all; full addresses and mailto links are. An
        // error appears only when the desktop refuses.
        QTest::addRow("hôte seul") << QStringLiteral("www.zelmor-dev.fr") << false << true;
        QTest::addRow("adresse complète") << QStringLiteral("https://www.zelmor-dev.fr/") << true << true;
        QTest::addRow("courriel") << QStringLiteral("mailto:support@zelmor-dev.fr?subject=Demande de support") << true
                                  << true;
        QTest::addRow("adresse, sans navigateur") << QStringLiteral("https://www.zelmor-dev.fr/") << true << false;
        QTest::addRow("courriel, sans messagerie")
            << QStringLiteral("mailto:support@zelmor-dev.fr?subject=Demande de support") << true << false;
    }

    void aProposLiens()
    {
        QFETCH(QString, cible);
        QFETCH(bool, ouvert);
        QFETCH(bool, systeme);
        InteractionsScriptees s;
        TFicheAPropos a(s, QStringLiteral("Linux64"));
        QStringList ouverts;
        // ouvrirLien stands in for the desktop: it records each target and returns systeme as the
        // desktop's answer.
        a.ouvrirLien = [&ouverts, systeme](const QString &c) {
            ouverts.append(c);
            return systeme;
        };
        // Emits the label's linkActivated signal directly, without a mouse click.
        emit a.Panel1Corps->linkActivated(cible);
        QCOMPARE(ouverts, ouvert ? QStringList{cible} : QStringList());
        // What the desktop could not open is told, in words that say what to do instead.
        const QStringList erreurs = s.textes(InteractionsScriptees::Genre::Erreur);
        QCOMPARE(erreurs, ouvert && !systeme ? QStringList{MessageOuvertureImpossible(QUrl(cible))} : QStringList());
        if (!erreurs.isEmpty())
            QVERIFY(erreurs[0].contains(
                cible.startsWith(QLatin1String("mailto:")) ? QStringLiteral("support@zelmor-dev.fr") : cible));
    }

    void aProposAdresses_data()
    {
        // The maker's site as a browser takes it, whatever the settings give.
        QTest::addColumn<QString>("reglage"); // "" for none
        QTest::addColumn<QString>("lien");
        QTest::addRow("by default") << QString() << QStringLiteral("https://www.zelmor-dev.fr/");
        QTest::addRow("a host alone") << QStringLiteral("www.lycee.fr") << QStringLiteral("https://www.lycee.fr");
        QTest::addRow("a whole address") << QStringLiteral("http://ent.lycee.fr/aide")
                                         << QStringLiteral("http://ent.lycee.fr/aide");
    }

    void aProposAdresses()
    {
        QFETCH(QString, reglage);
        QFETCH(QString, lien);
        QTemporaryDir reglages;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        if (!reglage.isEmpty()) {
            QSettings r = ReglagesUtilisateur();
            r.setValue(QStringLiteral("Distribution"), reglage);
        }
        InteractionsScriptees s;
        TFicheAPropos a(s, QStringLiteral("Linux64"));
        // FormShow builds the body from the settings. The link it writes must be one LienOuvrable
        // accepts, with an http or https scheme.
        a.FormShow();
        QVERIFY(a.Panel1Corps->text().contains(QStringLiteral("<A href=\"%1\">").arg(lien)));
        QVERIFY(TFicheAPropos::LienOuvrable(lien));
        QCOMPARE(QUrl(lien).scheme().startsWith(QLatin1String("http")), true);
    }

    void aProposParametres()
    {
        InteractionsScriptees s;
        TFicheAPropos a(s, QStringLiteral("Linux64"));
        // A double click on the picture shows one information message listing the command-line
        // arguments, one line for each index.
        QTest::mouseDClick(a.Image2, Qt::LeftButton);
        QCOMPARE(s.textes(InteractionsScriptees::Genre::Information).size(), 1);
        QString attendu;
        const QStringList arguments = QCoreApplication::arguments();
        // Argument 0 is replaced by the executable's absolute path, hence the expected leading
        // slash.
        for (int i = 0; i < arguments.size(); ++i)
            attendu += QStringLiteral("Param %1=\"%2\"\n")
                           .arg(i)
                           .arg(i == 0 ? QCoreApplication::applicationFilePath() : arguments[i]);
        QCOMPARE(s.messages[0].texte, attendu);
        QVERIFY(attendu.startsWith(QStringLiteral("Param 0=\"/")));
    }

    // --- Comments log -----------------------------------------------------------------------
    void stylerProprietes()
    {
        // Four named styles, in this exact order.
        TAdvZelmorLogMemoStyler st;
        QCOMPARE(st.StylerName, QStringLiteral("LOG Files"));
        QStringList noms;
        for (const auto &style : st.AllStyles)
            noms.append(style.Nom);
        QCOMPARE(noms,
                 (QStringList{QStringLiteral("Log OK"), QStringLiteral("Double Quote"), QStringLiteral("Double Par"),
                              QStringLiteral("LOG Symbols")}));
    }

    void surlignage_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<int>("position");
        QTest::addColumn<QColor>("couleur");
        QTest::addColumn<bool>("gras");
        QTest::addColumn<bool>("italique");
        const QString remarque = QStringLiteral("L'élève \"M. DUPONT Jean\" (1234) est sorti depuis le 05/09/2020");
        // A line of 80 '#' is the separator journalMemo shows before each load's heading; position
        // 40 falls inside it.
        QTest::addRow("séparateur") << QString(80, QLatin1Char('#')) << 40 << QColor(Qt::red) << true << false;
        // Position 10 is inside the quoted name and 27 is a digit inside (1234). The last
        // character, in the date, is bold black although it is in no bracket; position 2 is plain
        // text with no colour set.
        QTest::addRow("nom entre guillemets") << remarque << 10 << QColor(Qt::blue) << false << true;
        QTest::addRow("chiffres entre parenthèses") << remarque << 27 << QColor(0, 0x80, 0) << false << true;
        QTest::addRow("date hors des portées")
            << remarque << int(remarque.size() - 1) << QColor(Qt::black) << true << false;
        QTest::addRow("texte ordinaire") << remarque << 2 << QColor() << false << false;
        // [OK] is bold white; okSurFondVert checks its green background.
        QTest::addRow("[OK]") << QStringLiteral("Import [OK]") << 8 << QColor(Qt::white) << true << false;
        // After // or inside { }, text is navy italic, even the quotes and digits that would be
        // coloured elsewhere.
        QTest::addRow("commentaire //") << QStringLiteral("a // b \"c\" 12") << 8 << QColor(0, 0, 0x80) << false
                                        << true;
        QTest::addRow("commentaire {}") << QStringLiteral("x {note 3} 4") << 7 << QColor(0, 0, 0x80) << false << true;
        // A # inside quotes keeps the quoted colour instead of changing it.
        QTest::addRow("# dans des guillemets") << QStringLiteral("\"a#b\"") << 2 << QColor(Qt::blue) << false << true;
    }

    void surlignage()
    {
        QFETCH(QString, ligne);
        QFETCH(int, position);
        QFETCH(QColor, couleur);
        QFETCH(bool, gras);
        QFETCH(bool, italique);
        QTextDocument doc;
        TAdvZelmorLogMemoStyler st(&doc);
        doc.setPlainText(ligne);
        st.rehighlight(); // a document without a view is not highlighted on its own
        const QTextCharFormat f = FormatA(doc.firstBlock(), position);
        if (couleur.isValid())
            QCOMPARE(f.foreground().color(), couleur);
        else
            QVERIFY(!f.hasProperty(QTextFormat::ForegroundBrush));
        QCOMPARE(f.fontWeight() == QFont::Bold, gras);
        QCOMPARE(f.fontItalic(), italique);
    }

    void okSurFondVert()
    {
        QTextDocument doc;
        TAdvZelmorLogMemoStyler st(&doc);
        doc.setPlainText(QStringLiteral("Import [OK]"));
        st.rehighlight(); // a document without a view is not highlighted on its own
        QCOMPARE(FormatA(doc.firstBlock(), 7).background().color(), QColor(0, 0x80, 0));
    }

    void commentaireSurPlusieursLignes()
    {
        QTextDocument doc;
        TAdvZelmorLogMemoStyler st(&doc);
        // A { opened on the first line keeps the second line, digits included, in comment colour
        // until the } on the third; after it, digits are bold again.
        doc.setPlainText(QStringLiteral("début { suite\n12 encore\nfin } 34"));
        st.rehighlight(); // a document without a view is not highlighted on its own
        const QTextBlock deuxieme = doc.firstBlock().next();
        QCOMPARE(FormatA(deuxieme, 0).foreground().color(), QColor(0, 0, 0x80));
        QVERIFY(FormatA(deuxieme, 0).fontWeight() != QFont::Bold);
        const QTextBlock troisieme = deuxieme.next();
        QCOMPARE(FormatA(troisieme, 0).foreground().color(), QColor(0, 0, 0x80));
        QCOMPARE(FormatA(troisieme, 7).fontWeight(), int(QFont::Bold)); // after the closing brace
    }

    void journalMemo()
    {
        MemoNumerote memo;
        // Commentaires writes through the journal, which keeps lines back from the memo until
        // envoie().
        JournalMemo journal(memo);
        Commentaires c(journal);
        QCOMPARE(journal.nombreLignes(), 0);
        // A memo holding only blanks is treated as empty: the load's lines replace it rather than
        // follow it.
        memo.setPlainText(QStringLiteral("   "));
        c.debutChargement(QStringLiteral("Fichier de la base élèves : \"x.zip\""));
        c.remarque(QStringLiteral("une remarque"));
        // Kept back until the load ends, the log is read or the window is idle.
        QCOMPARE(memo.toPlainText(), QString());
        journal.envoie();
        // debutChargement puts the 80-'#' separator before its heading, so the two calls give
        // three lines.
        QCOMPARE(memo.toPlainText(),
                 QString(80, QLatin1Char('#'))
                     + QStringLiteral("\nFichier de la base élèves : "
                                      "\"x.zip\"\nune remarque"));
        QCOMPARE(journal.nombreLignes(), 3);
        QCOMPARE(journal.ligne(2), QStringLiteral("une remarque"));
        // The numbered memo reserves a gutter for line numbers and wraps lines at the widget's
        // width.
        QVERIFY(memo.largeurGouttiere() > 0);
        QCOMPARE(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    // A big load's remarks: on the page in one go, in order, their colours painted afterwards
    // while the window is idle; a line added alone reaches the page as soon as it is idle.
    void journalMemoEnUneFois()
    {
        MemoNumerote memo;
        TAdvZelmorLogMemoStyler styler(memo.document());
        // With the styler given, lines added in a batch get their colours later, in idle time,
        // rather than on insertion.
        JournalMemo journal(memo, &styler);
        memo.setPlainText(QStringLiteral("avant 1"));
        // Text set directly is highlighted at once: the digit at position 6 is bold.
        QVERIFY(FormatA(memo.document()->firstBlock(), 6).fontWeight() == QFont::Bold);
        for (int i = 0; i < 2000; ++i)
            journal.ajouteLigne(QStringLiteral("ligne %1 (\"x\")").arg(i));
        // The 2000 added lines have not reached the page yet: there is still one block.
        QCOMPARE(memo.blockCount(), 1);
        QCOMPARE(journal.nombreLignes(), 2001); // reading the log hands the lines over first
        QCOMPARE(journal.ligne(1), QStringLiteral("ligne 0 (\"x\")"));
        QCOMPARE(journal.ligne(2000), QStringLiteral("ligne 1999 (\"x\")"));
        const QTextBlock derniere = memo.document()->lastBlock();
        // The last block has no formats yet. QTRY_VERIFY runs the event loop until the styler has
        // no lines waiting.
        QVERIFY(derniere.layout()->formats().isEmpty()); // still waiting for its colours
        QTRY_VERIFY(!styler.aDesLignesEnAttente());
        QCOMPARE(FormatA(memo.document()->lastBlock(), 6).fontWeight(), int(QFont::Bold)); // digits
        QCOMPARE(FormatA(memo.document()->lastBlock(), 11).foreground().color(), QColor(0, 0x80, 0)); // (...)
        QCOMPARE(FormatA(memo.document()->firstBlock(), 6).fontWeight(), int(QFont::Bold)); // untouched

        journal.ajouteLigne(QStringLiteral("seule"));
        // A single added line also waits for idle time, so there are still 2001 blocks until the
        // loop runs.
        QCOMPARE(memo.blockCount(), 2001);
        QTRY_COMPARE(memo.blockCount(), 2002);
        QCOMPARE(memo.document()->lastBlock().text(), QStringLiteral("seule"));
        QVERIFY(memo.document()->isUndoAvailable() == false); // the program's lines are no edit to undo
        QTRY_VERIFY(!styler.aDesLignesEnAttente());

        // After the batches the highlighter follows every edit again at once.
        memo.appendPlainText(QStringLiteral("tapé 42"));
        // Once the queue is empty, typed text is highlighted at once, with no waiting.
        QCOMPARE(FormatA(memo.document()->lastBlock(), 5).fontWeight(), int(QFont::Bold));
    }

    // --- Dialog filters ---------------------------------------------------------------------
    void filtresQt_data()
    {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QStringList>("attendu");
        // Each name|patterns pair becomes name (patterns), each pattern followed by its other-case
        // twin; *.* becomes *.
        QTest::addRow("archives élèves") << QStringLiteral(
            "Fichier XML Zippé|*.ZIP|Fichier XML|*.XML|Tous les fichiers|*.*")
                                         << QStringList{QStringLiteral("Fichier XML Zippé (*.ZIP *.zip)"),
                                                        QStringLiteral("Fichier XML (*.XML *.xml)"),
                                                        QStringLiteral("Tous les fichiers (*)")};
        // Patterns split on ';' each get their twin: *.csv then *.CSV, *.TXT then *.txt.
        QTest::addRow("plusieurs motifs")
            << QStringLiteral("Texte|*.csv;*.TXT") << QStringList{QStringLiteral("Texte (*.csv *.CSV *.TXT *.txt)")};
    }

    void filtresQt()
    {
        QFETCH(QString, filtre);
        QFETCH(QStringList, attendu);
        QCOMPARE(GuiInteractions::FiltresQt(filtre), attendu);
    }
};

QTEST_MAIN(TstGuiFenetres)
#include "tst_gui_fenetres.moc"
