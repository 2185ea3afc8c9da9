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
    TIROLAN_EXIGE(interactions.textes(InteractionsScriptees::Genre::Information).size() == (cumul ? 2 : 1));
    // The last student of a file cut short inside its element is placed but not counted in the
    // base (the students reader's way with a damaged end): one more at most.
    TIROLAN_EXIGE(programme.NbElevesClasses() <= programme.NbElevesBase() + (cumul ? 2 : 1));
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
