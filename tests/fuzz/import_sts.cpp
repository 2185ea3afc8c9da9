// The staff import of an STS Web file: the summary's counts agree with the tree, a teacher's
// classes are each hung once and listed in Classes, every export is clean, the same input
// gives the same tree.
#include "harnais.h"
#include "proprietes.h"

#include "app/interactions.h"
#include "app/programme.h"
#include "text/comparaison.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace tirolan::fuzz {

namespace {
// Loads the file into a fresh program, checks the properties on what it made, and returns the tree
// as text so that two loads can be compared.
QString Charge(const QString &chemin)
{
    InteractionsScriptees interactions;
    JournalMemoire journal;
    Programme programme(interactions, journal);
    programme.ImporterSts(chemin);
    // After the import, nothing is still loading and every wait shown was closed again.
    TIROLAN_EXIGE(!programme.chargementEnCours());
    TIROLAN_EXIGE(interactions.attenteMontree == interactions.attenteFermee);
    const ArbreUtilisateurs &arbre = programme.arbre();
    const PlacementPersonnels::Comptes &comptes = programme.comptesPersonnels();
    // The user counts in the teachers' and administrative branches must match the counts the
    // import reports.
    TIROLAN_EXIGE(NombreUtilisateurs(arbre.branche(GenreNoeud::BrancheProfesseurs)) == comptes.NbProfesseurs);
    TIROLAN_EXIGE(NombreUtilisateurs(arbre.branche(GenreNoeud::BrancheAdministratifs)) == comptes.NbAdministratifs);
    const Noeud *racine = arbre.racine();
    // Walks three levels down (branch, sub-node, person); a person's children are their classes.
    for (int b = 0; b < racine->nombreEnfants(); ++b)
        for (int s = 0; s < racine->enfant(b)->nombreEnfants(); ++s)
            for (int u = 0; u < racine->enfant(b)->enfant(s)->nombreEnfants(); ++u) {
                const Noeud *personne = racine->enfant(b)->enfant(s)->enfant(u);
                QSet<QString> vues;
                for (int c = 0; c < personne->nombreEnfants(); ++c) {
                    // Class names that are equal after MajusculesAZ count as the same class, so
                    // such a pair hung twice fails.
                    const QString cle = MajusculesAZ(personne->enfant(c)->texte());
                    TIROLAN_EXIGE(!vues.contains(cle));
                    vues.insert(cle);
                    // Only checked when the person has a record and the class name is not empty.
                    if (personne->utilisateur() && !personne->enfant(c)->texte().isEmpty())
                        TIROLAN_EXIGE(personne->utilisateur()->Classes.contains(personne->enfant(c)->texte()));
                }
            }
    VerifieExports(racine);
    return Decrit(racine);
}
} // namespace

int ImportSts(const std::uint8_t *octets, std::size_t taille)
{
    const QString chemin = QDir(DossierDeTravail()).filePath(QStringLiteral("sts_emp_0590001A_2026.xml"));
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(octets), qint64(taille));
    f.close();
    // Each load builds its own program, so the two trees can only differ if the import is not
    // deterministic.
    TIROLAN_EXIGE(Charge(chemin) == Charge(chemin));
    return 0;
}

} // namespace tirolan::fuzz

TIROLAN_HARNAIS(ImportSts)
