// tirolan-bench --hostiles: inputs of one shape repeated many times, each of which once cost
// time growing with the square of its size. Each is measured at three sizes, each twice the one
// before (processor time, the sizes in turn round after round, best of seven), and must cost at
// most 2.2 times as much when its size doubles.

#include "formes_hostiles.h"
#include "mesure.h"

#include "app/interactions.h"
#include "app/journal.h"
#include "app/programme.h"
#include "codes/disciplines.h"
#include "gui/gui_zelmor_log.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextStream>

#include <functional>
#include <limits>

namespace tirolan::bench {

namespace {

// Wraps student elements and structure pairs into a whole BEE_ELEVES document; either part may be
// empty, and the class-group shape passes two empty strings to get a document with no student at
// all.
QString Eleves(const QString &eleves, const QString &paires)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BEE_ELEVES><DONNEES><ELEVES>%1</ELEVES>"
                          "<STRUCTURES>%2</STRUCTURES></DONNEES></BEE_ELEVES>\n")
        .arg(eleves, paires);
}

// QString::arg does no XML escaping, so the id, name and first name go in exactly as given; the
// shapes pass only letters, digits, dashes and plain text.
QString Eleve(const QString &id, const QString &nom, const QString &prenom)
{
    return QStringLiteral("<ELEVE ELEVE_ID=\"%1\"><NOM_DE_FAMILLE>%2</NOM_DE_FAMILLE><PRENOM>%3</PRENOM>"
                          "<CODE_SEXE>2</CODE_SEXE></ELEVE>\n")
        .arg(id, nom, prenom);
}

// Links a student, through the same ELEVE_ID as an Eleve element, to one structure code of type D.
QString Paire(const QString &id, const QString &classe)
{
    return QStringLiteral("<STRUCTURES_ELEVE ELEVE_ID=\"%1\"><STRUCTURE><CODE_STRUCTURE>%2</CODE_STRUCTURE>"
                          "<TYPE_STRUCTURE>D</TYPE_STRUCTURE></STRUCTURE></STRUCTURES_ELEVE>\n")
        .arg(id, classe);
}

// Builds an STS_EDT document with the individuals and divisions in their own sections; the UAJ
// code is fixed and is the same for every size.
QString Sts(const QString &individus, const QString &divisions)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<STS_EDT><PARAMETRES><UAJ CODE=\"0590001A\"/>"
                          "</PARAMETRES><DONNEES><INDIVIDUS>%1</INDIVIDUS><STRUCTURE><DIVISIONS>%2</DIVISIONS>"
                          "</STRUCTURE></DONNEES></STS_EDT>\n")
        .arg(individus, divisions);
}

// One hostile shape. It holds the label and unit printed in its row, its smallest size, and a
// preparer that is called once per size before any timing, so building and writing the input never
// counts in measured time.
struct Forme {
    const char *nom;
    int taille; // the smallest size
    const char *unite;
    // Prepares the input of a size, then returns what is measured.
    std::function<std::function<void()>(int n, const QString &dossier)> prepare;
};

// An import of a file written first; only the import is measured.
std::function<void()> Import(const QString &dossier, const QString &contenu, bool sts)
{
    // Writes the file now and returns a closure that only imports it. Each call of the closure
    // builds a new Programme, so each of the seven runs imports from an empty state and does not
    // add to the previous run's state.
    const QString chemin = dossier + (sts ? QStringLiteral("/sts.xml") : QStringLiteral("/eleves.xml"));
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu.toUtf8()) < 0)
        qFatal("input not written");
    f.close();
    // The closure captures the path by value and reads the file when it runs, so the folder must
    // outlive it; BancFormesHostiles keeps its QTemporaryDir objects alive through every run of a
    // shape.
    return [chemin, sts] {
        InteractionsScriptees interactions;
        JournalMemoire journal;
        Programme p(interactions, journal);
        p.sourcePrenoms([] { return QStringList{QStringLiteral("Zoé"), QStringLiteral("Léa")}; });
        if (sts)
            p.ImporterSts(chemin);
        else
            p.ImporterEleves(chemin);
    };
}

// Builds the eight shapes. Each preparer receives a size n and the folder for that size, and must
// return an input whose length grows in proportion to n.
QList<Forme> Formes()
{
    return {
        {"prénom aux tirets (ZOE-ZOE-…)", 20000, "tirets",
         [](int n, const QString &d) {
             // With n = 20000, the first name is "ZOE-" repeated 20000 times followed by LEA,
             // 80003 characters; at 4n it is 320003 characters.
             return Import(
                 d,
                 Eleves(Eleve(QStringLiteral("1"), QStringLiteral("NOM"), QStringLiteral("ZOE-").repeated(n) + u"LEA"),
                        Paire(QStringLiteral("1"), QStringLiteral("6A"))),
                 false);
         }},
        {"groupe aux nombreuses classes", 20000, "classes",
         [](int n, const QString &d) {
             // Builds a single group G with n member divisions C0 to C(n-1), written as
             // Structures.xml in the same folder as eleves.xml.
             QString membres;
             for (int i = 0; i < n; ++i)
                 membres += QStringLiteral("<DIVISION_APPARTENANCE><CODE_STRUCTURE>C%1</CODE_STRUCTURE>"
                                           "</DIVISION_APPARTENANCE>")
                                .arg(i);
             QFile s(d + QStringLiteral("/Structures.xml"));
             if (!s.open(QIODevice::WriteOnly)
                 || s.write(QStringLiteral("<BEE_STRUCTURES><DONNEES><GROUPES><GROUPE CODE_STRUCTURE=\"G\">"
                                           "<DIVISIONS_APPARTENANCE>%1</DIVISIONS_APPARTENANCE></GROUPE></GROUPES>"
                                           "</DONNEES></BEE_STRUCTURES>")
                                .arg(membres)
                                .toUtf8())
                     < 0)
                 qFatal("input not written");
             // Only Structures.xml grows with n; the students document has neither a student nor a
             // pair.
             return Import(d, Eleves(QString(), QString()), false);
         }},
        {"élèves d'un même ELEVE_ID", 8000, "élèves",
         [](int n, const QString &d) {
             // Writes n students that all share ELEVE_ID 7 but have distinct names NOM0 to
             // NOM(n-1), followed by two pairs for id 7, first 6B and then 6A.
             QString eleves;
             for (int i = 0; i < n; ++i)
                 eleves += Eleve(QStringLiteral("7"), QStringLiteral("NOM%1").arg(i), QStringLiteral("ZOE"));
             return Import(d,
                           Eleves(eleves, Paire(QStringLiteral("7"), QStringLiteral("6B"))
                                              + Paire(QStringLiteral("7"), QStringLiteral("6A"))),
                           false);
         }},
        {"professeur de nombreuses divisions", 20000, "divisions",
         [](int n, const QString &d) {
             // Writes n divisions D0 to D(n-1), each with one service taught by the single
             // individual 42.
             QString divisions;
             for (int i = 0; i < n; ++i)
                 divisions += QStringLiteral("<DIVISION CODE=\"D%1\"><SERVICES><SERVICE><ENSEIGNANTS><ENSEIGNANT "
                                             "ID=\"42\"></ENSEIGNANT></ENSEIGNANTS></SERVICE></SERVICES></DIVISION>")
                                  .arg(i);
             return Import(d,
                           Sts(QStringLiteral("<INDIVIDU ID=\"42\"><NOM_USAGE>DUPONT</NOM_USAGE><PRENOM>JEAN</PRENOM>"
                                              "<FONCTION>ENS</FONCTION></INDIVIDU>"),
                               divisions),
                           true);
         }},
        {"codes de discipline inconnus sous « ? »", 20000, "codes",
         [](int n, const QString &d) {
             // Writes n individuals with ids 0 to n-1; individual i has the discipline code Xi, so
             // no two codes are equal. The document has no division.
             QString individus;
             for (int i = 0; i < n; ++i)
                 individus += QStringLiteral("<INDIVIDU ID=\"%1\"><NOM_USAGE>NOM</NOM_USAGE><PRENOM>JEAN</PRENOM>"
                                             "<DISCIPLINES><DISCIPLINE CODE=\"X%1\"><LIBELLE_COURT>L</LIBELLE_COURT>"
                                             "</DISCIPLINE></DISCIPLINES></INDIVIDU>")
                                  .arg(i);
             return Import(d, Sts(individus, QString()), true);
         }},
        {"nom fait de A-- (séparateurs)", 2000000, "octets",
         [](int n, const QString &d) {
             // Uses n/3 copies of "A--": with n = 2000000 that is 666666 copies, a
             // 1999998-character name. The text is ASCII, so its UTF-8 byte count equals n rounded
             // down to a multiple of 3.
             return Import(d,
                           Eleves(Eleve(QStringLiteral("1"), QStringLiteral("A--").repeated(n / 3), QStringLiteral("ZOE")),
                                  Paire(QStringLiteral("1"), QStringLiteral("6A"))),
                           false);
         }},
        {"libellé de la table des codes fait de guillemets", 2000000, "guillemets",
         [](int n, const QString &d) {
             // Writes one CSV line, ENS;L1300; followed by a quoted field holding n/2 doubled
             // quotes and then ;Maths with CRLF. With n = 2000000 that is 1000000 pairs, or
             // 2000000 quote characters inside the field.
             const QString chemin = d + QStringLiteral("/DisciplinesOuFonctions.csv");
             QFile f(chemin);
             if (!f.open(QIODevice::WriteOnly)
                 || f.write((QStringLiteral("ENS;L1300;\"") + QStringLiteral("\"\"").repeated(n / 2)
                             + QStringLiteral("\";Maths\r\n"))
                                .toUtf8())
                     < 0)
                 qFatal("input not written");
             f.close();
             return std::function<void()>([chemin] {
                 // A new table is built on each run, so each load starts from an empty list.
                 TListeDisciplinesOuFonctions liste;
                 liste.Charge(chemin);
             });
         }},
        {"ligne du journal aux nombreux \"x\" (coloration)", 20000, "guillemets",
         [](int n, const QString &) {
             // Each repetition is the three characters "x" with their quotes, so n = 20000 gives
             // 60000 characters between the framing text. The folder is unused because nothing is
             // written to disk.
             const QString ligne = QStringLiteral("L'élève \"") + QStringLiteral("\"x\"").repeated(n)
                 + QStringLiteral("\" n'a pas de prénom");
             return std::function<void()>([ligne] {
                 // QPlainTextEdit is a widget, so this shape needs a QApplication alive in the
                 // process. After the text is set, rehighlight() runs the styler over the whole
                 // document once more.
                 QPlainTextEdit memo;
                 TAdvZelmorLogMemoStyler styler(memo.document());
                 memo.setPlainText(ligne);
                 styler.rehighlight();
             });
         }},
    };
}

} // namespace

// For each shape, the function prepares three sizes, times them, checks both doubling ratios and
// prints one Markdown row. It returns 1 as soon as any shape exceeds the limit on either ratio,
// and 0 otherwise.
int BancFormesHostiles()
{
    QTextStream sortie(stdout);
    constexpr int Essais = 7;
    // A linear cost gives a ratio of about 2 per doubling and a quadratic one about 4; 2.2 leaves
    // a tenth of margin for noise.
    constexpr double Limite = 2.2;
    int depassements = 0;
    sortie << QStringLiteral("Formes hostiles : temps processeur (ms, meilleur de %1) à trois tailles doublées ; "
                             "chaque doublement doit coûter au plus %2 fois plus.\n\n")
                  .arg(Essais)
                  .arg(Limite);
    sortie << QStringLiteral("| forme | n | t(n) | t(2n) | t(4n) | 2n/n | 4n/2n |\n|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Forme &forme : Formes()) {
        // The three sizes in turn, round after round, the best of each: this machine's speed
        // drifts over seconds, and a ratio of two runs far apart would measure the drift.
        QTemporaryDir dossiers[3];
        // mesures[k] uses the folder dossiers[k]; both arrays last until the end of this shape's
        // pass, after its final run.
        std::function<void()> mesures[3];
        for (int k = 0; k < 3; ++k)
            mesures[k] = forme.prepare(forme.taille << k, dossiers[k].path());
        // Starting at the largest double means the first run always replaces the value through
        // std::min.
        double temps[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::max()};
        for (int e = 0; e < Essais; ++e)
            for (int k = 0; k < 3; ++k) {
                // Memory is warmed before c0 is read, so the cost of touching the gigabyte stays
                // outside the measured interval.
                ChauffeMemoire();
                const double c0 = CpuMs();
                mesures[k]();
                temps[k] = std::min(temps[k], CpuMs() - c0);
            }
        // For times of 10, 21 and 44 ms, the ratios are 2.10 and 2.10, which passes; a t(4n) of 50
        // gives 2.38, which fails. A zero time makes a ratio infinite or NaN, and both fail the
        // comparison, so that shape counts as exceeding.
        const double r1 = temps[1] / temps[0], r2 = temps[2] / temps[1];
        const bool ok = r1 <= Limite && r2 <= Limite;
        depassements += ok ? 0 : 1;
        // The row shows the smallest size with its unit, the times with one decimal and the ratios
        // with two. A failing row ends with a bold mark.
        sortie << QStringLiteral("| %1 | %2 %3 | %4 | %5 | %6 | %7 | %8%9 |\n")
                      .arg(QString::fromUtf8(forme.nom))
                      .arg(forme.taille)
                      .arg(QString::fromUtf8(forme.unite))
                      .arg(temps[0], 0, 'f', 1)
                      .arg(temps[1], 0, 'f', 1)
                      .arg(temps[2], 0, 'f', 1)
                      .arg(r1, 0, 'f', 2)
                      .arg(r2, 0, 'f', 2)
                      .arg(ok ? QString() : QStringLiteral(" **dépassé**"));
        // Flushing after each row shows progress while later shapes are still being measured.
        sortie.flush();
    }
    sortie << (depassements == 0 ? QStringLiteral("\nToutes les formes restent linéaires.\n")
                                 : QStringLiteral("\n%1 forme(s) au-delà de %2 par doublement.\n")
                                       .arg(depassements)
                                       .arg(Limite));
    // Exit status 0 when every shape stays within the limit, 1 otherwise.
    return depassements == 0 ? 0 : 1;
}

} // namespace tirolan::bench
