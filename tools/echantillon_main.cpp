// tirolan-echantillon: writes an invented school's SIECLE and STS Web exports into a folder.

#include "generateur_ecole.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

using namespace tirolan::generateur;

namespace {

// The two defaults come from ElevesParDefaut and GraineParDefaut, so the help text follows the
// generator.
QString Usage()
{
    return QStringLiteral(
               "Usage : tirolan-echantillon DOSSIER [--eleves N] [--graine S] [--evolution E] [--xml]\n"
               "                             [--individus N] [--enseignants N]\n"
               "\n"
               "Écrit dans DOSSIER les exports d'un établissement inventé :\n"
               "  ExportXML_ElevesSansAdresses.zip (ElevesSansAdresses.xml, ISO-8859-15)\n"
               "  ExportXML_Structures.zip         (Structures.xml, ISO-8859-15)\n"
               "  sts_emp_<UAJ>_<année>.xml        (STS Web, ISO-8859-1)\n"
               "\n"
               "  --eleves N   nombre d'élèves (par défaut %1)\n"
               "  --graine S   graine du tirage (par défaut %2) : mêmes paramètres, mêmes fichiers\n"
               "  --evolution E  un export ultérieur du même établissement (départs, arrivées, changements de\n"
               "               classe, noms corrigés), tiré de la graine E\n"
               "  --xml        laisse aussi ElevesSansAdresses.xml et Structures.xml à côté des archives\n"
               "  --individus N   nombre de personnels du fichier STS Web (par défaut, un enseignant pour\n"
               "               12 élèves et les autres personnels)\n"
               "  --enseignants N nombre exact d'entrées ENSEIGNANT du fichier STS Web (par défaut, celles\n"
               "               des services tirés)\n")
        .arg(ElevesParDefaut)
        .arg(GraineParDefaut);
}

int Erreur(const QString &texte)
{
    // The message and then the whole usage go to standard error.
    QTextStream(stderr) << texte << '\n' << Usage();
    // Status 2 marks a command-line mistake, apart from 1 for a generation failure.
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name.
    const QStringList args = app.arguments().mid(1);
    ParametresEcole p;
    QString dossier;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Help ends the run wherever it appears, unless an earlier argument has already failed.
        if (a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("--aide")) {
            QTextStream(stdout) << Usage();
            return 0;
        }
        if (a == QLatin1String("--xml")) {
            p.xmlNus = true;
        } else if (a == QLatin1String("--eleves") || a == QLatin1String("--graine") || a == QLatin1String("--evolution")
                   || a == QLatin1String("--individus") || a == QLatin1String("--enseignants")) {
            // The value is the next argument, so an option at the very end, with nothing after it,
            // is refused.
            if (i + 1 >= args.size())
                return Erreur(QStringLiteral("Valeur manquante après %1").arg(a));
            bool ok = false;
            // ++i consumes the value, so the loop does not take it for a folder or an option.
            const QString v = args[++i];
            if (a == QLatin1String("--eleves") || a == QLatin1String("--individus")
                || a == QLatin1String("--enseignants")) {
                // One reference picks the field to fill: "--individus 20" sets p.individus to 20.
                int &n = a == QLatin1String("--eleves") ? p.eleves
                    : a == QLatin1String("--individus") ? p.individus
                                                        : p.enseignants;
                n = v.toInt(&ok);
                // Negative counts are refused; zero passes, and for --individus and --enseignants
                // it means the computed defaults, since ConstruitEcole uses those fields only when
                // they are positive.
                ok = ok && n >= 0;
            } else {
                (a == QLatin1String("--graine") ? p.graine : p.evolution) = v.toULongLong(&ok);
            }
            if (!ok)
                return Erreur(QStringLiteral("Valeur invalide pour %1 : %2").arg(a, v));
        } else if (a.startsWith(QLatin1Char('-'))) {
            return Erreur(QStringLiteral("Option inconnue : %1").arg(a));
        } else if (dossier.isEmpty()) {
            dossier = a;
        } else {
            // A second bare argument is refused rather than replacing the first.
            return Erreur(QStringLiteral("Un seul dossier attendu"));
        }
    }
    if (dossier.isEmpty())
        return Erreur(QStringLiteral("Dossier manquant"));

    FichiersEcole f;
    QString erreur;
    // A failure prints only the generator's message, without the usage, and exits with 1.
    if (!GenereEcole(dossier, p, &f, &erreur)) {
        QTextStream(stderr) << erreur << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << QStringLiteral("%1 élèves écrits dans \"%2\" :\n").arg(p.eleves).arg(dossier);
    // The bare XML paths stay empty unless --xml was given, and are then skipped.
    for (const QString &chemin : {f.archiveEleves, f.archiveStructures, f.sts, f.xmlEleves, f.xmlStructures})
        if (!chemin.isEmpty())
            out << "  " << chemin << '\n';
    return 0;
}
