// The student import with its three readers, from an XML students file and, after a line
// "====", a structures file beside it: the summary agrees with the tree, every export is
// clean, and the same input gives the same tree.
#include "harnais.h"
#include "proprietes.h"

#include "app/interactions.h"
#include "app/programme.h"

#include <QDir>
#include <QFile>

namespace tirolan::fuzz {

namespace {
void Ecrit(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

QString Charge(const QString &eleves, bool cumul)
{
    InteractionsScriptees interactions;
    JournalMemoire journal;
    Programme programme(interactions, journal);
    programme.changeDateDuJour(QDate(2026, 9, 1));
    programme.options().CumulerPlusieursBases = cumul;
    programme.ImporterEleves(eleves);
    if (cumul)
        programme.ImporterEleves(eleves);

    TIROLAN_EXIGE(!programme.chargementEnCours());
    TIROLAN_EXIGE(interactions.attenteMontree == interactions.attenteFermee);
    const qsizetype resumes = interactions.textes(InteractionsScriptees::Genre::Information).size();
    if (resumes == 0) {
        // A file that is not a students file is refused before anything is touched.
        TIROLAN_EXIGE(!interactions.textes(InteractionsScriptees::Genre::Erreur).isEmpty());
        TIROLAN_EXIGE(programme.arbre().racine()->nombreEnfants() == 0);
    } else {
        TIROLAN_EXIGE(resumes == (cumul ? 2 : 1));
    }
    // A student cut short by the end of the file is neither counted nor placed.
    TIROLAN_EXIGE(programme.NbElevesClasses() <= programme.NbElevesBase());
    const Noeud *branche = ChercheNoeud(programme.arbre().racine(), Branches::Eleves);
    if (!cumul)
        TIROLAN_EXIGE(NombreUtilisateurs(branche) == programme.NbElevesClasses());
    VerifieExports(programme.arbre().racine());
    return Decrit(programme.arbre().racine());
}
} // namespace

int ImportEleves(const std::uint8_t *octets, std::size_t taille)
{
    const QByteArray entree(reinterpret_cast<const char *>(octets), qsizetype(taille));
    const qsizetype coupe = entree.indexOf("\n====\n");
    const QDir dossier(DossierDeTravail());
    const QString eleves = dossier.filePath(QStringLiteral("ElevesSansAdresses.xml"));
    const QString structures = dossier.filePath(QStringLiteral("Structures.xml"));
    Ecrit(eleves, coupe < 0 ? entree : entree.left(coupe));
    QFile::remove(structures);
    if (coupe >= 0)
        Ecrit(structures, entree.mid(coupe + 6));
    const QString une = Charge(eleves, false);
    TIROLAN_EXIGE(Charge(eleves, false) == une);
    Charge(eleves, true);
    return 0;
}

} // namespace tirolan::fuzz

TIROLAN_HARNAIS(ImportEleves)
