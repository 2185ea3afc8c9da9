// The users page of a large school: the search box, the details pane, the counts, the status
// bar, files dropped on the window, the recent files, the empty tree's hint and the log's menu.
#include "app/details.h"
#include "app/position_fenetre.h"
#include "gui/fiche_principale.h"
#include "gui/gui_memo_commentaires.h"
#include "gui/gui_modele_arbre.h"
#include "import/archive_zip.h"
#include "model/modele_arbre.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "outils_test.h"

using namespace tirolan;
using namespace tirolan::test;
using Genre = InteractionsScriptees::Genre;

namespace {

const QString ArchiveDemo = QStringLiteral(TIROLAN_SAMPLES "/ExportXML_ElevesSansAdresses.zip");
const QString StructuresDemo = QStringLiteral(TIROLAN_SAMPLES "/ExportXML_Structures.zip");
const QString StsDemo = QStringLiteral(TIROLAN_SAMPLES "/sts_emp_0646881G_2026.xml");

// The settings as ReglagesUtilisateur opens them; init clears them before each test, and the
// placement and recent-files tests read them back to see what the window stored.
QSettings Reglages() { return ReglagesUtilisateur(); }

// The people the tree shows: rows not hidden, under nodes that are open.
void Montres(const QTreeView *vue, const ModeleArbre *m, const QModelIndex &parent, QStringList &r)
{
    // Hidden rows are skipped with everything under them, so a person counts only if every row
    // above him is both shown and open.
    for (int row = 0; row < m->rowCount(parent); ++row) {
        if (vue->isRowHidden(row, parent))
            continue;
        const QModelIndex i = m->index(row, 0, parent);
        // Only nodes carrying a user are people; branch, class, group and discipline nodes are
        // walked through but never listed.
        if (m->noeud(i)->utilisateur())
            r.append(i.data().toString());
        // A closed node's people are left out even when their rows are not hidden, because the
        // view does not show them.
        if (vue->isExpanded(i))
            Montres(vue, m, i, r);
    }
}

// Lists the captions of the people a user can see in the tree, in the tree's order.
QStringList PersonnesMontrees(TFichePrincipale &f)
{
    QStringList r;
    auto *m = Enfant<ModeleArbre>(f, "ModeleArbre1");
    // Row 0 at the top level is the tree's root; the root's own caption is never listed, and a
    // closed root gives an empty list.
    const QModelIndex racine = m->index(0, 0);
    if (Enfant<QTreeView>(f, "Arbre1")->isExpanded(racine))
        Montres(Enfant<QTreeView>(f, "Arbre1"), m, racine, r);
    return r;
}

// The rows the view can show, open or not; none hidden.
int LignesMontrables(const QTreeView *vue, const ModeleArbre *m, const QModelIndex &parent = {})
{
    // Counts every row that is not hidden, together with its rows below, whether open or not, so
    // with no search it equals NombreDeNoeuds on the root: the model's single top row stands for
    // the root, which NombreDeNoeuds counts too.
    int n = 0;
    for (int row = 0; row < m->rowCount(parent); ++row)
        if (!vue->isRowHidden(row, parent))
            n += 1 + LignesMontrables(vue, m, m->index(row, 0, parent));
    return n;
}

// Counts the node itself and all nodes below it: a root with two childless branches gives 3.
int NombreDeNoeuds(const Noeud *n)
{
    int r = 1;
    for (int i = 0; i < n->nombreEnfants(); ++i)
        r += NombreDeNoeuds(n->enfant(i));
    return r;
}

// The people below a node, counted on the tree itself.
int Personnes(const Noeud *n)
{
    // The node itself counts when it carries a user; a class with 26 students and no user of its
    // own gives 26.
    int r = n->utilisateur() ? 1 : 0;
    for (int i = 0; i < n->nombreEnfants(); ++i)
        r += Personnes(n->enfant(i));
    return r;
}

// "1 234" as the program writes its counts (French grouping).
QString Nombre(int n) { return QLocale(QLocale::French, QLocale::France).toString(n); }

// Drags the files over the window and drops them there.
bool Depose(TFichePrincipale &f, const QStringList &chemins)
{
    // The data lives on the stack and both events point to it, so it must outlive the two
    // sendEvent calls below.
    QMimeData donnees;
    QList<QUrl> urls;
    for (const QString &c : chemins)
        urls.append(QUrl::fromLocalFile(c));
    donnees.setUrls(urls);
    // The centre of the window, as if the user let go in the middle of it.
    const QPoint point = f.rect().center();
    QDragEnterEvent entree(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &entree);
    // A refused drag-enter means the window would show no drop cursor, so no drop is sent and
    // false tells the caller.
    if (!entree.isAccepted())
        return false;
    QDropEvent depot(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &depot);
    // True only if the window accepted the drop; what is then loaded or refused is checked by the
    // caller, with QTRY where the work may come later.
    return depot.isAccepted();
}

QStringList TextesMenuRecents(TFichePrincipale &f)
{
    // The paths are read from each action's data, not its text, which carries an "&1 " prefix and
    // native separators.
    QStringList r;
    for (QAction *a : Enfant<QMenu>(f, "FichiersRecents1")->actions())
        if (!a->data().toString().isEmpty())
            r.append(a->data().toString());
    return r;
}

} // namespace

// Every test gets a fresh folder from init, while the settings stay redirected to one folder for
// the whole run and are emptied before each test.
class TstGuiRecherche : public QObject {
    Q_OBJECT

    QTemporaryDir m_reglages;
    // Held by pointer so init can replace it with a new empty folder for each test; the old one is
    // deleted with its files.
    std::unique_ptr<QTemporaryDir> m_dossier;
    // A path inside the current test's folder; the folder need not contain the file yet.
    QString fichier(const QString &nom) const { return m_dossier->filePath(nom); }

    // The program in a folder with the shipped code table, the day of the demo school.
    std::unique_ptr<TFichePrincipale> fenetre(InteractionsScriptees &s)
    {
        // The window is handed the test's folder, where init put the code table; it is shown
        // because the visibility, focus, drop and scrolling checks need a real window.
        auto f = std::make_unique<TFichePrincipale>(&s, m_dossier->path());
        f->programme().changeDateDuJour(QDate(2026, 9, 1));
        f->show();
        return f;
    }

    // The students archive first and the staff file second, each through its own menu action with
    // one scripted answer to the open dialog.
    static void chargeDemo(TFichePrincipale &f, InteractionsScriptees &s)
    {
        s.fichiersAOuvrir = {ArchiveDemo};
        Enfant<QAction>(f, "ChargerlefichierdesElvessansadresse1")->trigger();
        s.fichiersAOuvrir = {StsDemo};
        Enfant<QAction>(f, "Ouvrir1")->trigger();
        // Both scripted answers must have been used, showing that each action asked for exactly
        // one file.
        QVERIFY(s.fichiersAOuvrir.isEmpty());
    }

private slots:
    void initTestCase()
    {
        // The folder must exist before the settings are pointed at it, or every later test would
        // write to the real user settings.
        QVERIFY(m_reglages.isValid());
        // Done once for the run: user-scope settings in the native format now live under this
        // temporary folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_reglages.path());
    }

    void init()
    {
        // A new folder for each test, so files written by one test never reach the next.
        m_dossier = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dossier->isValid());
        // The copied code table is the only file the folder holds when the window opens.
        QVERIFY(QFile::copy(QStringLiteral(TIROLAN_SOURCE_DIR "/data/DisciplinesOuFonctions.csv"),
                            fichier(QStringLiteral("DisciplinesOuFonctions.csv"))));
        QSettings r = Reglages();
        // Recent files and the window placement are emptied so each test starts as a first launch;
        // sync writes the clearing out before the window reads it.
        r.clear();
        r.sync();
    }

    void rechercheSurLEcoleDemo_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QStringList>("attendues"); // empty: only the number is checked
        QTest::addColumn<int>("nombre");
        // Seven people have Joséphine as a first name or as one of their other given names;
        // uppercase letters without the accent still find them all.
        QTest::addRow("accents left out, any case")
            << QStringLiteral("JOSEPHINE")
            << QStringList{QStringLiteral("Mme LESICHOU Joséphine"),
                           QStringLiteral("Mme LAFELIN Joséphine"),
                           QStringLiteral("Mme MONOLLE Joséphine Céline"),
                           QStringLiteral("Mme TREMOURET Joséphine"),
                           QStringLiteral("Mme DESICHOU Margaux Joséphine Romane"),
                           QStringLiteral("Mme SALOURET-PEYORTE Léna Alice Joséphine"),
                           QStringLiteral("Mme LABETTE Louise Mélanie Joséphine")}
            << 7;
        // The typed accents are stripped like the stored ones, so "hélène" matches fourteen people
        // whatever their accents.
        QTest::addRow("accents typed") << QStringLiteral("hélène") << QStringList() << 14;
        // Each word must appear somewhere in the person; the order typed is not the caption's
        // order.
        QTest::addRow("several words, in any order")
            << QStringLiteral("josephine lesichou") << QStringList{QStringLiteral("Mme LESICHOU Joséphine")} << 1;
        // The class code is matched against the student's class fields, narrowing the surname to
        // one student.
        QTest::addRow("a name and the class")
            << QStringLiteral("barerny 1g1") << QStringList{QStringLiteral("M. BARERNY Léon Baptiste Tom")} << 1;
        // The student's full number finds him alone.
        QTest::addRow("a number") << QStringLiteral("8071242732")
                                  << QStringList{QStringLiteral("M. BARERNY Léon Baptiste Tom")} << 1;
        // Its 26 students, and the 7 teachers who teach it.
        QTest::addRow("a class") << QStringLiteral("1G1") << QStringList() << 33;
        // A word in no one gives an empty tree and the "Aucune personne" sentence.
        QTest::addRow("nothing") << QStringLiteral("zzzz") << QStringList() << 0;
    }

    void rechercheSurLEcoleDemo()
    {
        QFETCH(QString, saisie);
        QFETCH(QStringList, attendues);
        QFETCH(int, nombre);
        InteractionsScriptees s;
        auto f = fenetre(s);
        chargeDemo(*f, s);
        auto *boite = Enfant<QLineEdit>(*f, "Recherche1");
        auto *resultat = Enfant<QLabel>(*f, "ResultatRecherche1");
        // The hint text the empty box shows, checked word for word.
        QCOMPARE(boite->placeholderText(), QStringLiteral("Rechercher un nom, un prénom, un numéro, une classe…"));
        // Before anything is typed the result line is empty.
        QVERIFY(resultat->text().isEmpty());

        // A student chosen before the search stays chosen while the search shows him.
        const QString barerny = QStringLiteral("M. BARERNY Léon Baptiste Tom");
        // Found by walking from the root to the students' branch, then to class 1G1, then to the
        // student's caption.
        const Noeud *choisi = ChercheNoeud(
            ChercheNoeud(ChercheNoeud(f->programme().arbre().racine(), Branches::Eleves), QStringLiteral("1G1")),
            barerny);
        QVERIFY(choisi);
        // Selected through the whole tree's index, since no search is active yet.
        Enfant<QTreeView>(*f, "Arbre1")->setCurrentIndex(Enfant<ModeleArbre>(*f, "ModeleArbre1")->indexDe(choisi));

        // Ctrl+F from another page puts the cursor in the box.
        Enfant<QTabWidget>(*f, "Onglets")->setCurrentIndex(1);
        // The shortcut only reaches a window that is active, so the test waits for it.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QTest::keyClick(f.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(Enfant<QTabWidget>(*f, "Onglets")->currentWidget()->objectName(),
                 QStringLiteral("OngletUtilisateurs"));
        // After Ctrl+F the search box holds the keyboard focus.
        QCOMPARE(QApplication::focusWidget(), boite);
        // The test's keyboard types ASCII only: an accented text goes in as an input method gives it.
        bool ascii = true;
        // Any character at or above 0x80 makes the text non-ASCII.
        for (const QChar c : saisie)
            ascii = ascii && c.unicode() < 0x80;
        // ASCII text is typed key by key as a user would; the accented "hélène" is inserted whole.
        if (ascii)
            QTest::keyClicks(boite, saisie);
        else
            boite->insert(saisie);

        // Counted on what the tree really shows, open nodes only, so the search must also have
        // opened the branches holding its results.
        const QStringList montrees = PersonnesMontrees(*f);
        QCOMPARE(montrees.size(), nombre);
        if (!attendues.isEmpty()) {
            // Both lists are sorted because the tree's order differs from the order the expected
            // names are written in.
            QStringList a = attendues, m = montrees;
            a.sort();
            m.sort();
            QCOMPARE(m, a);
        }
        // Every person shown holds each word, whatever the case and the accents.
        for (const QString &caption : montrees) {
            // Finds the first node, depth first, whose caption matches and that carries a user;
            // the search stops once one is found.
            const Noeud *n = nullptr;
            // Declared as std::function so the lambda can call itself.
            const std::function<void(const Noeud *)> cherche = [&](const Noeud *x) {
                if (!n && x->texte() == caption && x->utilisateur())
                    n = x;
                for (int i = 0; i < x->nombreEnfants() && !n; ++i)
                    cherche(x->enfant(i));
            };
            cherche(f->programme().arbre().racine());
            QVERIFY(n);
            const TUtilisateur &u = *n->utilisateur();
            // The fields are joined with "|", so a word cannot match across the end of one field
            // and the start of the next.
            const QString tout =
                QStringList{caption, u.Nom, u.Prenom123, u.ID, u.GroupeSecondaire, u.Classes, u.Fonction}.join(
                    QLatin1Char('|'));
            // Decomposing to form D and removing the combining marks strips the accents:
            // "Joséphine" becomes "Josephine".
            const QString sansAccents =
                tout.normalized(QString::NormalizationForm_D).remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
            // The typed text goes through the same stripping and is split on spaces; empty parts
            // from double spaces are dropped.
            for (const QString &mot : saisie.normalized(QString::NormalizationForm_D)
                                          .remove(QRegularExpression(QStringLiteral("\\p{Mn}")))
                                          .split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(sansAccents.contains(mot, Qt::CaseInsensitive),
                         qPrintable(caption + QLatin1String(" / ") + mot));
        }
        // Only the rows "barerny 1g1", the number and "1G1" show the student chosen earlier.
        const bool montre = montrees.contains(barerny);
        // A student the search hides loses the selection and the details pane empties; a student
        // still shown keeps both.
        QCOMPARE(f->noeudSelectionne(), montre ? choisi : nullptr);
        QCOMPARE(Enfant<QPlainTextEdit>(*f, "Details1")->toPlainText(), montre ? TexteDetails(choisi) : QString());
        QVERIFY(resultat->isVisible());
        // Zero and one have their own sentences; above that the number is inserted, as in "14
        // personnes correspondent à la recherche.".
        const QString texte = nombre == 0 ? QStringLiteral("Aucune personne ne correspond à la recherche.")
            : nombre == 1                 ? QStringLiteral("1 personne correspond à la recherche.")
                                          : QStringLiteral("%1 personnes correspondent à la recherche.").arg(nombre);
        QCOMPARE(resultat->text(), texte);

        // Escape gives the whole tree back, open on its branches; a second one goes to the tree.
        QTest::keyClick(boite, Qt::Key_Escape);
        // Escape empties the box, which also empties the result line.
        QVERIFY(boite->text().isEmpty());
        QVERIFY(resultat->text().isEmpty());
        auto *vue = Enfant<QTreeView>(*f, "Arbre1");
        auto *modele = Enfant<ModeleArbre>(*f, "ModeleArbre1");
        // Every node has a row again and none is hidden, which shows the search left nothing
        // behind.
        QCOMPARE(LignesMontrables(vue, modele), NombreDeNoeuds(f->programme().arbre().racine()));
        // The root is opened again so the branches are in view.
        QVERIFY(vue->isExpanded(modele->index(0, 0)));
        // Clearing the search does not change the selection: a hidden student stays unselected, a
        // shown one stays selected.
        QCOMPARE(f->noeudSelectionne(), montre ? choisi : nullptr);
        // With the box already empty, a second Escape sends the focus to the tree.
        QTest::keyClick(boite, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), vue);
    }

    void codeDeClasseEnPremier()
    {
        // A class code typed whole: that class first, at the top of the view, chosen (nothing
        // was), with its students; the counts say what is shown.
        InteractionsScriptees s;
        auto f = fenetre(s);
        chargeDemo(*f, s);
        auto *vue = Enfant<QTreeView>(*f, "Arbre1");
        // Under a search the rows are those shown: indexVisible, not the whole tree's indexDe.
        auto *modele = Enfant<ModeleArbreComptes>(*f, "ModeleArbre1");
        // Starts with nothing selected, so the class can be chosen for the user.
        auto *boite = Enfant<QLineEdit>(*f, "Recherche1");
        QVERIFY(!f->noeudSelectionne());
        // Typed in lowercase; the class code still matches "1G1".
        QTest::keyClicks(boite, QStringLiteral("1g1"));
        const Noeud *racine = f->programme().arbre().racine();
        const Noeud *eleves = ChercheNoeud(racine, Branches::Eleves);
        const Noeud *classe = ChercheNoeud(eleves, QStringLiteral("1G1"));
        // A class code typed whole selects that class when nothing was selected before.
        QCOMPARE(f->noeudSelectionne(), classe);
        QVERIFY(vue->isExpanded(modele->indexVisible(classe)));
        // The point just inside the top-left corner of the view finds the class row, so the view
        // is scrolled to put it first.
        QCOMPARE(vue->indexAt(QPoint(5, 2)), modele->indexVisible(classe));
        // A class's details are its caption and its count of people on a second line.
        QCOMPARE(Enfant<QPlainTextEdit>(*f, "Details1")->toPlainText(), QStringLiteral("1G1\n26 personnes"));
        // Each branch counts the people it shows; all of them add up to the line's count.
        const QStringList montrees = PersonnesMontrees(*f);
        // Reads column 1 of the row the search shows, not the whole tree's row.
        const auto compte = [modele](const Noeud *n) {
            return modele->indexVisible(n).siblingAtColumn(1).data().toString();
        };
        QCOMPARE(compte(classe), QStringLiteral("26"));
        // The root's count is written with French grouping, as Nombre gives it, and equals the
        // number of people shown.
        QCOMPARE(compte(racine), Nombre(int(montrees.size())));
        int somme = 0;
        // Adds up the people each shown branch counts, which must give the number of people shown.
        for (int i = 0; i < racine->nombreEnfants(); ++i) {
            const Noeud *branche = racine->enfant(i);
            const QModelIndex index = modele->indexVisible(branche);
            // A branch with no row under the search has nothing to add; the groups branch counts
            // groups rather than people, so it is left out.
            if (!index.isValid() || branche->texte() == Branches::Groupes)
                continue;
            // French grouping may put a narrow no-break space or a no-break space between the
            // thousands; both are removed so "1 234" reads as 1234.
            somme += compte(branche).remove(QChar(0x202F)).remove(QChar(0xA0)).toInt();
        }
        QCOMPARE(somme, int(montrees.size()));
        QCOMPARE(Enfant<QLabel>(*f, "ResultatRecherche1")->text(),
                 QStringLiteral("%1 personnes correspondent à la recherche.").arg(montrees.size()));
        // A number is found from its start only: the end of Léon BARERNY's is nothing.
        boite->clear();
        // The end of the student's number "8071242732": a number matches only from its first
        // digit.
        QTest::keyClicks(boite, QStringLiteral("1242732"));
        QCOMPARE(PersonnesMontrees(*f), QStringList());
        // Escape in the tree too gives the whole tree back, the node chosen still chosen.
        boite->clear();
        // The class is searched for again so Escape in the tree has a search to clear.
        QTest::keyClicks(boite, QStringLiteral("1g1"));
        f->activateWindow();
        // Keys only reach the tree once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_Escape);
        QVERIFY(boite->text().isEmpty());
        QCOMPARE(LignesMontrables(vue, modele), NombreDeNoeuds(racine));
        // The model no longer filters once Escape has cleared the box.
        QVERIFY(!modele->filtreActif());
        // The class chosen by the search stays chosen after the whole tree is back.
        QCOMPARE(f->noeudSelectionne(), classe);
    }

    void rechercheGardeeApresUnChargement()
    {
        // What is typed stays applied to the tree the next load brings.
        InteractionsScriptees s;
        auto f = fenetre(s);
        // Only the students archive is loaded, so the searched name is not in the tree yet.
        s.fichiersAOuvrir = {ArchiveDemo};
        Enfant<QAction>(*f, "ChargerlefichierdesElvessansadresse1")->trigger();
        QTest::keyClicks(Enfant<QLineEdit>(*f, "Recherche1"), QStringLiteral("lesichou"));
        // The search finds no one in the students alone.
        QCOMPARE(PersonnesMontrees(*f), QStringList());
        QCOMPARE(Enfant<QLabel>(*f, "ResultatRecherche1")->text(),
                 QStringLiteral("Aucune personne ne correspond à la recherche."));
        s.fichiersAOuvrir = {StsDemo};
        Enfant<QAction>(*f, "Ouvrir1")->trigger();
        // The staff load brings the teacher, and the typed text still filters the new tree.
        QCOMPARE(PersonnesMontrees(*f), QStringList{QStringLiteral("Mme LESICHOU Joséphine")});
        QCOMPARE(Enfant<QLabel>(*f, "ResultatRecherche1")->text(),
                 QStringLiteral("1 personne correspond à la recherche."));
        // Enter goes to the first person found, in the tree.
        f->activateWindow();
        // The window must be active for the Return key to reach the box.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        Enfant<QLineEdit>(*f, "Recherche1")->setFocus();
        // Return moves the selection to the first person found and the focus to the tree.
        QTest::keyClick(Enfant<QLineEdit>(*f, "Recherche1"), Qt::Key_Return);
        QVERIFY(f->noeudSelectionne());
        QCOMPARE(f->noeudSelectionne()->texte(), QStringLiteral("Mme LESICHOU Joséphine"));
        QCOMPARE(QApplication::focusWidget(), Enfant<QTreeView>(*f, "Arbre1"));
    }

    void exportPendantUneRecherche()
    {
        // The export reads the tree, not what the search shows: every branch gives the files
        // made before the search existed, byte for byte.
        InteractionsScriptees s;
        auto f = fenetre(s);
        chargeDemo(*f, s);
        // A letter that starts a word of someone in every branch, and of no word of many others.
        QTest::keyClicks(Enfant<QLineEdit>(*f, "Recherche1"), QStringLiteral("l"));
        // findChild rather than Enfant so a missing model fails the QVERIFY below instead of the
        // lookup.
        auto *modele = f->findChild<ModeleArbreComptes *>(QStringLiteral("ModeleArbre1"));
        QVERIFY(modele && modele->filtreActif());
        // The search really hides people, so the files compared below would differ if the export
        // followed the view.
        QVERIFY(PersonnesMontrees(*f).size() < Personnes(f->programme().arbre().racine()));
        const Noeud *racine = f->programme().arbre().racine();
        // Each branch with the name of its expected file in the test data's demo folder.
        const QList<std::pair<QString, QString>> branches{
            {Branches::Eleves, QStringLiteral("eleves.csv")},
            {Branches::Groupes, QStringLiteral("groupes.csv")},
            {Branches::Professeurs, QStringLiteral("professeurs.csv")},
            {Branches::Administratifs, QStringLiteral("administratifs.csv")},
            {Branches::Inconnu, QStringLiteral("autres.csv")}};
        for (const auto &[branche, nom] : branches) {
            // Each branch must still have a row under the search so it can be made the current
            // row.
            const QModelIndex index = modele->indexVisible(ChercheNoeud(racine, branche));
            QVERIFY2(index.isValid(), qPrintable(branche));
            // The export works on the current row, and the save dialog's scripted answer places
            // the file in the test's folder.
            Enfant<QTreeView>(*f, "Arbre1")->setCurrentIndex(index);
            s.fichiersAEnregistrer = {fichier(nom)};
            f->ExportCSV1Click();
            // The file made under the search must equal, byte for byte, the one made with the full
            // tree.
            QCOMPARE(LitFichier(fichier(nom)), LitFichier(QStringLiteral(TIROLAN_TEST_DATA "/ecole_demo/") + nom));
        }
        // None of the five exports may report an error.
        QCOMPARE(s.textes(Genre::Erreur), QStringList());
    }

    void comptesEtBarreDEtat()
    {
        InteractionsScriptees s;
        auto f = fenetre(s);
        // With nothing loaded every count is zero and the words stay singular.
        QCOMPARE(Enfant<QLabel>(*f, "EtatComptes1")->text(),
                 QStringLiteral("0 élève dans 0 classe · 0 professeur · 0 administratif · 0 groupe"));
        QCOMPARE(Enfant<QLabel>(*f, "EtatEleves1")->text(), QStringLiteral("Elèves : aucun fichier chargé"));
        QCOMPARE(Enfant<QLabel>(*f, "EtatSts1")->text(), QStringLiteral("STS Web : aucun fichier chargé"));
        // A minute of margin on each side, since the status bar shows only hours and minutes and
        // the load may cross a minute boundary.
        const QDateTime avant = QDateTime::currentDateTime().addSecs(-60);
        chargeDemo(*f, s);
        const QDateTime apres = QDateTime::currentDateTime().addSecs(60);

        // The second column: people under the root, each branch, class, discipline and function;
        // groups under their branch; member classes under a group; nothing on a person.
        auto *modele = Enfant<ModeleArbre>(*f, "ModeleArbre1");
        // A caption column and a count column.
        QCOMPARE(modele->columnCount(), 2);
        const Noeud *racine = f->programme().arbre().racine();
        const auto compte = [modele](const Noeud *n) {
            return modele->indexDe(n).siblingAtColumn(1).data().toString();
        };
        // The root's count is every person in the tree, written with French grouping.
        QCOMPARE(compte(racine), Nombre(Personnes(racine)));
        // Five branches: students, groups, teachers, administrative staff and the unknown.
        QCOMPARE(racine->nombreEnfants(), 5);
        for (int i = 0; i < racine->nombreEnfants(); ++i) {
            const Noeud *branche = racine->enfant(i);
            const bool groupes = branche->texte() == Branches::Groupes;
            // The groups branch counts its groups; every other branch counts its people.
            QCOMPARE(compte(branche), Nombre(groupes ? branche->nombreEnfants() : Personnes(branche)));
            for (int j = 0; j < branche->nombreEnfants(); ++j) {
                const Noeud *second = branche->enfant(j);
                // A group counts its member classes; a class, discipline or function counts its
                // people.
                QCOMPARE(compte(second), Nombre(groupes ? second->nombreEnfants() : Personnes(second)));
                if (second->nombreEnfants() > 0)
                    QCOMPARE(compte(second->enfant(0)), QString()); // a member class, a person
            }
        }
        const Noeud *eleves = ChercheNoeud(racine, Branches::Eleves);
        const Noeud *classe = ChercheNoeud(eleves, QStringLiteral("1G1"));
        QCOMPARE(compte(classe), QStringLiteral("26"));
        // The demo school has 354 students, 26 of them in 1G1.
        QCOMPARE(compte(eleves), QStringLiteral("354"));
        // The captions stay the first column's, as the export reads them.
        QCOMPARE(modele->indexDe(classe).data().toString(), QStringLiteral("1G1"));

        QCOMPARE(Enfant<QLabel>(*f, "EtatComptes1")->text(),
                 QStringLiteral("354 élèves dans 13 classes · 30 professeurs · 3 administratifs · 25 groupes"));
        // The label is shown once accounts exist.
        QVERIFY(Enfant<QLabel>(*f, "EtatComptes1")->isVisible());
        for (const auto &[nom, genre, chemin] : {std::tuple{"EtatEleves1", QStringLiteral("Elèves"), ArchiveDemo},
                                                 std::tuple{"EtatSts1", QStringLiteral("STS Web"), StsDemo}}) {
            const QString texte = Enfant<QLabel>(*f, nom)->text();
            const QString debut = QStringLiteral("%1 : %2 (").arg(genre, QFileInfo(chemin).fileName());
            QVERIFY2(texte.startsWith(debut) && texte.endsWith(QLatin1Char(')')), qPrintable(texte));
            // The prefix and the closing parenthesis are cut off, leaving only the moment to
            // parse.
            const QDateTime moment =
                QDateTime::fromString(texte.mid(debut.size()).chopped(1), QStringLiteral("dd/MM/yyyy HH:mm"));
            // An unparsable moment is invalid, so a wrong format fails here as surely as a wrong
            // time.
            QVERIFY2(moment.isValid() && moment >= avant && moment <= apres, qPrintable(texte));
        }
    }

    void paneauDeDetails()
    {
        InteractionsScriptees s;
        auto f = fenetre(s);
        chargeDemo(*f, s);
        s.messages.clear();
        auto *vue = Enfant<QTreeView>(*f, "Arbre1");
        auto *modele = Enfant<ModeleArbre>(*f, "ModeleArbre1");
        auto *details = Enfant<QPlainTextEdit>(*f, "Details1");
        // The pane cannot be edited, but its text can be selected and copied with the mouse.
        QVERIFY(details->isReadOnly());
        QVERIFY(details->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(details->toPlainText().isEmpty());
        // The pane is the second widget of the splitter, the tree being the first.
        QVERIFY(Enfant<QSplitter>(*f, "Separateur1")->indexOf(details) == 1);

        const Noeud *racine = f->programme().arbre().racine();
        const Noeud *classe = ChercheNoeud(ChercheNoeud(racine, Branches::Eleves), QStringLiteral("1G1"));
        // The first group and the first person of the first discipline.
        const Noeud *groupe = ChercheNoeud(racine, Branches::Groupes)->enfant(0);
        const Noeud *professeur = ChercheNoeud(racine, Branches::Professeurs)->enfant(0)->enfant(0);
        // A person, a group, a teacher: the details box's text; a class: its caption and count.
        for (const Noeud *n : {classe->enfant(0), groupe, professeur}) {
            // Selecting a row is enough for the pane to follow; no click is needed.
            vue->setCurrentIndex(modele->indexDe(n));
            QVERIFY(!TexteDetails(n).isEmpty());
            QCOMPARE(details->toPlainText(), TexteDetails(n));
        }
        vue->setCurrentIndex(modele->indexDe(classe));
        QCOMPARE(details->toPlainText(), QStringLiteral("1G1\n26 personnes"));
        vue->setCurrentIndex(modele->indexDe(groupe));
        vue->setCurrentIndex(modele->indexDe(groupe->enfant(0))); // a member class: no count
        QCOMPARE(details->toPlainText(), groupe->enfant(0)->texte());

        // The keyboard moves the selection; the pane follows.
        vue->expand(modele->indexDe(classe));
        vue->setCurrentIndex(modele->indexDe(classe->enfant(0)));
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_Down);
        QCOMPARE(details->toPlainText(), TexteDetails(classe->enfant(1)));

        // The double click still opens the details window.
        vue->scrollTo(modele->indexDe(classe->enfant(1)));
        const QRect rect = vue->visualRect(modele->indexDe(classe->enfant(1)));
        // A single click first, then the double click, as a user's real double click delivers
        // them.
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, rect.center());
        // The details window is the single Information message, with the student's text.
        QCOMPARE(s.textes(Genre::Information), QStringList{TexteDetails(classe->enfant(1))});

        // A load empties the pane: the node shown may be gone.
        s.fichiersAOuvrir = {ArchiveDemo};
        Enfant<QAction>(*f, "ChargerlefichierdesElvessansadresse1")->trigger();
        // After the reload the pane shows nothing until a node is chosen again.
        QVERIFY(details->toPlainText().isEmpty());
    }

    void separateurGardeAvecLePlacement()
    {
        QList<int> tailles;
        {
            InteractionsScriptees s;
            auto f = fenetre(s);
            // Smaller than the test's screen: a larger placement would come back made smaller.
            f->resize(760, 500);
            auto *separateur = Enfant<QSplitter>(*f, "Separateur1");
            // The sizes are read back rather than assumed, because the splitter adjusts them to
            // its width.
            separateur->setSizes({500, 240});
            tailles = separateur->sizes();
            // Closing stores the placement, including the splitter, into the settings.
            QVERIFY(f->close());
        }
        // The splitter's state was written under its own key.
        QVERIFY(!Reglages().value(QStringLiteral("Separateur")).toByteArray().isEmpty());
        {
            InteractionsScriptees s;
            auto f = fenetre(s);
            // A new window reopens with the same split.
            QCOMPARE(Enfant<QSplitter>(*f, "Separateur1")->sizes(), tailles);
        }
        // A placement kept before the pane existed: the window opens where it was, the pane
        // with its first share.
        QSettings r = Reglages();
        // Removing only the splitter's key leaves a placement as it was stored before the pane
        // existed.
        r.remove(QStringLiteral("Separateur"));
        r.sync();
        InteractionsScriptees s;
        auto f = fenetre(s);
        // The window's size is still restored from the placement.
        QCOMPARE(f->size(), QSize(760, 500));
        const QList<int> parDefaut = Enfant<QSplitter>(*f, "Separateur1")->sizes();
        // With no stored split, the tree gets the larger share and the pane a share that is not
        // zero.
        QVERIFY(parDefaut[0] > parDefaut[1] && parDefaut[1] > 0);
    }

    void depot_data()
    {
        QTest::addColumn<QString>("nom"); // in the test's folder; "" for the archive of the samples
        QTest::addColumn<QString>("genre"); // "eleves", "sts" or "" for refused
        // The archive is dropped from the samples folder itself, not from a copy.
        QTest::addRow("students archive") << QString() << QStringLiteral("eleves");
        QTest::addRow("students XML file") << QStringLiteral("ElevesSansAdresses.xml") << QStringLiteral("eleves");
        QTest::addRow("STS Web file") << QStringLiteral("sts_emp_0646881G_2026.xml") << QStringLiteral("sts");
        // The structures file is read with the students archive and cannot be loaded on its own,
        // whole or extracted.
        QTest::addRow("structures archive") << QStringLiteral("ExportXML_Structures.zip") << QString();
        QTest::addRow("structures XML file") << QStringLiteral("Structures.xml") << QString();
        QTest::addRow("a text file") << QStringLiteral("LISEZMOI.md") << QString();
        // A ZIP whose content is not a known file must be refused like any other.
        QTest::addRow("a ZIP archive of something else") << QStringLiteral("photos.zip") << QString();
    }

    void depot()
    {
        QFETCH(QString, nom);
        QFETCH(QString, genre);
        // The files, as the user has them: the XML files taken out of the archives.
        for (const auto &[archive, entree] : {std::pair{ArchiveDemo, QStringLiteral("ElevesSansAdresses.xml")},
                                              std::pair{StructuresDemo, QStringLiteral("Structures.xml")}}) {
            ArchiveZip zip;
            QVERIFY(zip.ouvre(archive));
            QVERIFY(zip.extrait(zip.chercheEntree(entree), fichier(entree)));
        }
        QVERIFY(QFile::copy(StsDemo, fichier(QStringLiteral("sts_emp_0646881G_2026.xml"))));
        QVERIFY(QFile::copy(StructuresDemo, fichier(QStringLiteral("ExportXML_Structures.zip"))));
        QVERIFY(QFile::copy(QStringLiteral(TIROLAN_SAMPLES "/LISEZMOI.md"), fichier(QStringLiteral("LISEZMOI.md"))));
        // A ZIP holding one small XML entry that is neither students nor staff.
        QVERIFY(EcritZip(fichier(QStringLiteral("photos.zip")), QStringLiteral("photo.xml"), "<PHOTO/>"));
        const QString chemin = nom.isEmpty() ? ArchiveDemo : fichier(nom);

        InteractionsScriptees s;
        auto f = fenetre(s);
        s.messages.clear();
        // The window accepts every drop; a refused file is reported afterwards, not rejected at
        // the cursor.
        QVERIFY(Depose(*f, {chemin}));
        const Programme &p = f->programme();
        if (genre.isEmpty()) {
            // Waits for the single error, since the dropped file may be handled after the drop
            // event returns.
            QTRY_COMPARE(s.textes(Genre::Erreur).size(), 1);
            const QString message = s.textes(Genre::Erreur).constFirst();
            // The message starts with the file's native path between quotes.
            QVERIFY2(message.startsWith(QStringLiteral("Ce fichier ne peut pas être chargé ainsi :\n\"%1\"\n\n")
                                            .arg(QDir::toNativeSeparators(chemin))),
                     qPrintable(message));
            QVERIFY(message.contains(QStringLiteral("Fichiers acceptés : l'archive des élèves "
                                                    "(ExportXML_ElevesSansAdresses.zip) ou son fichier XML "
                                                    "(ElevesSansAdresses.xml), et le fichier STS Web")));
            // The hint about the structures appears only for the structures archive and its XML
            // file.
            QCOMPARE(message.contains(QStringLiteral("Le fichier des structures est lu avec l'archive des élèves")),
                     nom.startsWith(QStringLiteral("ExportXML_Structures")) || nom == QStringLiteral("Structures.xml"));
            // A refused file shows no wait window, loads nothing and is not added to the recent
            // files.
            QCOMPARE(s.attenteMontree, 0);
            QCOMPARE(p.arbre().racine()->nombreEnfants(), 0);
            QVERIFY(TextesMenuRecents(*f).isEmpty());
            return;
        }
        // As if chosen in the import's dialog: the wait window, the log's heading, the tree.
        QTRY_COMPARE(s.attenteFermee, 1);
        QCOMPARE(s.attenteMontree, 1);
        QCOMPARE(s.textes(Genre::Erreur), QStringList());
        const QString entete = genre == QLatin1String("eleves")
            ? QStringLiteral("Fichier de la base élèves : \"%1\"")
            : QStringLiteral("Fichier de la base professeurs : \"%1\"");
        // The log's second line names the file; the first line is the row of '#' that starts each
        // load.
        QCOMPARE(Enfant<MemoNumerote>(*f, "MCommentaires")->document()->findBlockByNumber(1).text(),
                 entete.arg(chemin));
        const Noeud *branche = ChercheNoeud(
            p.arbre().racine(), genre == QLatin1String("eleves") ? Branches::Eleves : Branches::Professeurs);
        QVERIFY(branche && branche->nombreEnfants() > 0);
        // The program remembers the dropped path as the last file of its kind.
        QCOMPARE((genre == QLatin1String("eleves") ? p.dernierFichierEleves() : p.dernierFichierSts()).chemin, chemin);
        // A loaded drop is added to the recent files like a file chosen in the dialog.
        QCOMPARE(TextesMenuRecents(*f), QStringList{chemin});
    }

    void depotDeDeuxFichiers()
    {
        // The staff file and the students archive dropped together: the students first, then the
        // staff, as the menus are meant to be used; a wrong file among them is refused alone.
        InteractionsScriptees s;
        auto f = fenetre(s);
        s.messages.clear();
        const QString texte = fichier(QStringLiteral("notes.txt"));
        QVERIFY(EcritFichier(texte, "notes"));
        // Dropped in the order staff, text, students.
        QVERIFY(Depose(*f, {StsDemo, texte, ArchiveDemo}));
        // Two loads, each with its own wait window.
        QTRY_COMPARE(s.attenteFermee, 2);
        QCOMPARE(s.textes(Genre::Erreur).size(), 1);
        // The single error names the text file and nothing else.
        QVERIFY(s.textes(Genre::Erreur).constFirst().contains(QDir::toNativeSeparators(texte)));
        QVERIFY(!s.textes(Genre::Erreur).constFirst().contains(QDir::toNativeSeparators(StsDemo)));
        // The most recent first, so the staff file was loaded after the students archive.
        QCOMPARE(TextesMenuRecents(*f), (QStringList{StsDemo, ArchiveDemo}));
        QStringList entetes;
        // The log's file headings, in the order the loads wrote them.
        for (QTextBlock b = Enfant<MemoNumerote>(*f, "MCommentaires")->document()->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(QStringLiteral("Fichier de la base")))
                entetes.append(b.text());
        QCOMPARE(entetes,
                 (QStringList{QStringLiteral("Fichier de la base élèves : \"%1\"").arg(ArchiveDemo),
                              QStringLiteral("Fichier de la base professeurs : \"%1\"").arg(StsDemo)}));
    }

    void depotPendantUnChargementRefuse()
    {
        // While a load holds the tree, nothing can be dropped.
        class Interactions2 : public InteractionsScriptees {
        public:
            TFichePrincipale *f = nullptr;
            bool accepte = true;
            // Called while the load reports progress; each call tries to drop the archive until
            // one drop is refused.
            void avancement(qint64 fait, qint64 total, const QString &texte) override
            {
                InteractionsScriptees::avancement(fait, total, texte);
                // Once a drop is refused, accepte stays false and no more drops are tried.
                if (f && accepte)
                    accepte = Depose(*f, {ArchiveDemo});
            }
        } s;
        auto f = fenetre(s);
        s.f = f.get();
        s.fichiersAOuvrir = {StsDemo};
        Enfant<QAction>(*f, "Ouvrir1")->trigger();
        // At least one drop was refused during the load.
        QVERIFY(!s.accepte);
        // Lets any deferred work run, so a drop accepted late would have shown its wait window by
        // now.
        QTest::qWait(20);
        QCOMPARE(s.attenteMontree, 1);
        // The students archive was never loaded.
        QVERIFY(f->programme().dernierFichierEleves().chemin.isEmpty());
    }

    void fichiersRecents()
    {
        // Five copies of the staff file, the students archive, and one gone before it is chosen.
        QStringList copies;
        // Six copies of the staff file, one more than the list keeps.
        for (int i = 1; i <= 6; ++i) {
            copies.append(fichier(QStringLiteral("sts_emp_0646881G_2026_%1.xml").arg(i)));
            QVERIFY(QFile::copy(StsDemo, copies.last()));
        }
        {
            InteractionsScriptees s;
            auto f = fenetre(s);
            auto *menu = Enfant<QMenu>(*f, "FichiersRecents1");
            QCOMPARE(menu->title(), QStringLiteral("Fichiers &récents"));
            // The submenu sits in the Général menu.
            QVERIFY(Enfant<QMenu>(*f, "Gnral1")->actions().contains(menu->menuAction()));
            QCOMPARE(TextesMenuRecents(*f), QStringList());
            chargeDemo(*f, s);
            QCOMPARE(TextesMenuRecents(*f), (QStringList{StsDemo, ArchiveDemo}));
            // Each entry's text is its rank with an accelerator and the native path.
            QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(StsDemo));
            QVERIFY(f->close());
        }
        // Kept across a restart; a file loaded again comes first, once.
        InteractionsScriptees s;
        auto f = fenetre(s);
        // The list comes back from the settings after a restart.
        QCOMPARE(TextesMenuRecents(*f), (QStringList{StsDemo, ArchiveDemo}));
        // The second entry is the students archive.
        Enfant<QAction>(*f, "FichierRecent2")->trigger();
        QCOMPARE(f->programme().dernierFichierEleves().chemin, ArchiveDemo);
        // Reloaded, it moves to the top and appears only once.
        QCOMPARE(TextesMenuRecents(*f), (QStringList{ArchiveDemo, StsDemo}));
        // Five at most, the most recent first.
        for (const QString &c : copies) {
            s.fichiersAOuvrir = {c};
            Enfant<QAction>(*f, "Ouvrir1")->trigger();
        }
        // Six loads push out the first copy and the two demo files; the five newest remain, newest
        // first.
        QCOMPARE(TextesMenuRecents(*f), (QStringList{copies[5], copies[4], copies[3], copies[2], copies[1]}));
        // One gone: removed from the list, with a message, and nothing loaded.
        QVERIFY(QFile::remove(copies[3]));
        s.messages.clear();
        const QDateTime avant = f->programme().dernierFichierSts().moment;
        Enfant<QAction>(*f, "FichierRecent3")->trigger();
        QCOMPARE(s.textes(Genre::Erreur),
                 QStringList{QStringLiteral("Le fichier \"%1\" est introuvable.\nIl est retiré des fichiers récents.")
                                 .arg(QDir::toNativeSeparators(copies[3]))});
        // The staff file's load moment is unchanged, so nothing was loaded.
        QCOMPARE(f->programme().dernierFichierSts().moment, avant);
        QCOMPARE(TextesMenuRecents(*f), (QStringList{copies[5], copies[4], copies[2], copies[1]}));
        // Emptied on request.
        Enfant<QAction>(*f, "ViderFichiersRecents")->trigger();
        QCOMPARE(TextesMenuRecents(*f), QStringList());
        // The emptied list is also stored in the settings.
        QCOMPARE(Reglages().value(QStringLiteral("FichiersRecents")).toStringList(), TextesMenuRecents(*f));
    }

    void aideArbreVide()
    {
        InteractionsScriptees s;
        auto f = fenetre(s);
        auto *aide = Enfant<QLabel>(*f, "AideArbreVide1");
        QCOMPARE(aide->text(),
                 QStringLiteral("Chargez l'archive des élèves (Général › Charger…) ou glissez-la ici, "
                                "puis le fichier STS Web."));
        QVERIFY(aide->isVisible());
        // The hint is a child of the tree's viewport, so it is drawn over the empty tree.
        QCOMPARE(aide->parentWidget(), Enfant<QTreeView>(*f, "Arbre1")->viewport());
        s.fichiersAOuvrir = {StsDemo};
        Enfant<QAction>(*f, "Ouvrir1")->trigger();
        // Any load that fills the tree hides the hint.
        QVERIFY(!aide->isVisible());
        // Freed again (a load that finds nothing to keep), the hint comes back.
        {
            // The braces end the Modification before the check; with only the staff loaded,
            // freeing the teachers leaves an empty tree.
            ArbreUtilisateurs::Modification m(f->programme().arbre());
            f->programme().arbre().LibereProfesseurs();
        }
        QVERIFY(aide->isVisible());
    }

    void journalEnregistreEtEfface()
    {
        InteractionsScriptees s;
        auto f = fenetre(s);
        s.fichiersAOuvrir = {ArchiveDemo};
        Enfant<QAction>(*f, "ChargerlefichierdesElvessansadresse1")->trigger();
        auto *memo = Enfant<MemoNumerote>(*f, "MCommentaires");
        // A line with a no-break space and French quotes, to check how it is saved.
        memo->appendPlainText(QStringLiteral("LE\u00A0BAS « Hélène »")); // a no-break space stays one
        QStringList lignes;
        // The log's lines are taken before the menu and the long line are added, as the saved file
        // must hold exactly these.
        for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
            lignes.append(b.text());
        QVERIFY(lignes.size() >= 3);
        // The log starts with a row of 80 '#'.
        QCOMPARE(lignes[0], QString(80, QLatin1Char('#')));

        // The log's menu: the editing commands, then the two of the whole log.
        QStringList actions;
        // The context menu runs its own loop, so this timer reads the menu while it is open and
        // then closes it.
        QTimer::singleShot(0, f.get(), [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QGuiApplication::clipboard()->clear();
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    actions.append((a->objectName().isEmpty() ? QStringLiteral("?") : a->objectName())
                                   + (a->isEnabled() ? QString() : QStringLiteral("-off")));
            menu->close();
        });
        // The log's tab is shown so the menu opens over a visible log.
        Onglets(*f)->setCurrentWidget(Enfant<QWidget>(*f, "OngletCommentaires"));
        // Emitting the signal runs the window's menu handler as a right click would.
        emit memo->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(actions.size() > 2);
        // The two whole-log commands close the menu.
        QCOMPARE(actions.mid(actions.size() - 2),
                 (QStringList{QStringLiteral("EnregistrerJournal1"), QStringLiteral("EffacerJournal1")}));
        // No entry that cannot act now: nothing to paste, nothing selected to copy or cut.
        QVERIFY(!actions.contains(QStringLiteral("?-off")));
        QCOMPARE(Enfant<QAction>(*f, "EnregistrerJournal1")->text(), QStringLiteral("Enregistrer le journal…"));
        // A long remark is read whole, wrapped at the page's width.
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        memo->appendPlainText(QStringLiteral("Fichier : \"%1\"").arg(QString(400, QLatin1Char('x'))));
        // 400 characters make the last line wrap onto more than one line.
        QTRY_VERIFY(memo->document()->lastBlock().layout()->lineCount() > 1);
        // With wrapping there is nothing to scroll sideways.
        QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
        // Removes the long line again so the saved log matches the lines taken earlier.
        memo->undo();
        QCOMPARE(Enfant<QAction>(*f, "EffacerJournal1")->text(), QStringLiteral("Effacer le journal"));

        // Saved byte for byte: BOM, UTF-8, CR LF after every line.
        const QString journal = fichier(QStringLiteral("journal.txt"));
        s.fichiersAEnregistrer = {journal};
        Enfant<QAction>(*f, "EnregistrerJournal1")->trigger();
        // The file starts with the UTF-8 BOM, and every line, the last one included, ends with CR
        // LF.
        QByteArray attendu("\xEF\xBB\xBF");
        for (const QString &l : lignes)
            attendu += l.toUtf8() + "\r\n";
        QCOMPARE(LitFichier(journal), attendu);
        // The no-break space is saved as UTF-8, not turned into an ordinary space.
        QVERIFY(attendu.contains("LE\xC2\xA0"
                                 "BAS \xC2\xAB H\xC3\xA9l\xC3\xA8ne \xC2\xBB\r\n"));
        // Cancelled: nothing written. Unwritable: the reason, the old file as it was.
        s.fichiersAEnregistrer = {};
        Enfant<QAction>(*f, "EnregistrerJournal1")->trigger();
        QVERIFY(QDir(m_dossier->path()).mkdir(QStringLiteral("dossier")));
        // A folder as the target cannot be written as a file.
        s.fichiersAEnregistrer = {fichier(QStringLiteral("dossier"))};
        s.messages.clear();
        Enfant<QAction>(*f, "EnregistrerJournal1")->trigger();
        QCOMPARE(s.textes(Genre::Erreur).size(), 1);
        QVERIFY(s.textes(Genre::Erreur).constFirst().startsWith(QStringLiteral("Impossible d'écrire")));
        // The failed save left the earlier file untouched.
        QCOMPARE(LitFichier(journal), attendu);

        // Cleared only on Yes.
        s.reponsesQuestions = {false};
        Enfant<QAction>(*f, "EffacerJournal1")->trigger();
        QCOMPARE(memo->document()->blockCount(), lignes.size());
        s.reponsesQuestions = {true};
        Enfant<QAction>(*f, "EffacerJournal1")->trigger();
        // Answering Yes leaves the log empty.
        QVERIFY(memo->document()->isEmpty());
        // The next load starts the log again at its first line.
        s.fichiersAOuvrir = {StsDemo};
        Enfant<QAction>(*f, "Ouvrir1")->trigger();
        // The next load writes the row of '#' as the first line again.
        QCOMPARE(memo->document()->findBlockByNumber(0).text(), QString(80, QLatin1Char('#')));
    }

private:
    // The window's tab widget.
    static QTabWidget *Onglets(TFichePrincipale &f) { return Enfant<QTabWidget>(f, "Onglets"); }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot, with init
// before every test.
QTEST_MAIN(TstGuiRecherche)
#include "tst_gui_recherche.moc"
