// The student import: the students archive (or XML file), its companion structures file, and
// the three readers that fill "Elèves" and "Groupes interclasses".
#include "app/programme.h"

#include "app/avancement.h"
#include "app/chargement.h"
#include "import/archive_zip.h"
#include "import/lecteur_classes.h"
#include "import/lecteur_eleves.h"
#include "import/lecteur_groupes.h"
#include "import/textes_import.h"
#include "import/xml_scanner.h"
#include "text/fichier.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace tirolan {

namespace {

QString NomSansExtension(const QString &chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? nom : nom.left(point);
}

// The words of the wait window during the three passes.
QString TexteEtapeClasses() { return QStringLiteral("Lecture des classes"); }
QString TexteUniteEleves() { return QStringLiteral("élèves"); }
QString TexteEtapeGroupes() { return QStringLiteral("Lecture des groupes"); }

enum class Extraction { Ok, Arret, Erreur };

// Takes the XML file an archive is named after ("ExportXML_X.zip" holds "X.XML") out into our
// private folder. An archive that cannot be opened or lacks the file stops the import (Arret);
// a failed extraction is reported and the import goes on without the file (Erreur).
Extraction ExtraitXml(Interactions &interactions, const QString &archive, const QString &dossier, QString *cheminXml)
{
    ArchiveZip zip;
    QString raison;
    if (!zip.ouvre(archive, &raison)) {
        interactions.erreur(TextesImport::ArchiveIllisible(archive, raison));
        return Extraction::Arret;
    }
    QString nom = NomSansExtension(archive);
    const QString prefixe = TextesImport::PrefixeArchive();
    const qsizetype pos = nom.indexOf(prefixe, 0, Qt::CaseInsensitive);
    if (pos >= 0)
        nom.remove(pos, prefixe.size());
    nom += TextesImport::ExtensionXml();
    *cheminXml = QDir(dossier).filePath(nom);
    const QString entree = zip.chercheEntree(nom);
    if (entree.isEmpty()) {
        interactions.erreur(TextesImport::ArchiveSansXml(*cheminXml));
        return Extraction::Arret;
    }
    if (!zip.extrait(entree, *cheminXml)) {
        interactions.erreur(TextesImport::ErreurOuverture(archive));
        return Extraction::Erreur;
    }
    return Extraction::Ok;
}

} // namespace

void Programme::ChargerlefichierdesElvessansadresse1Click()
{
    if (m_chargement)
        return;
    const QString choisi = m_interactions.fichierAOuvrir(TextesImport::FiltreEleves(), TextesImport::NomEleves());
    if (!choisi.isEmpty())
        ImporterEleves(choisi);
}

void Programme::ImporterEleves(const QString &choisi)
{
    if (m_chargement)
        return;
    if (!m_options.CumulerPlusieursBases) {
        ArbreUtilisateurs::Modification m(m_arbre);
        m_arbre.LibereEleves();
    }
    m_commentaires.debutChargement(TextesImport::EnteteEleves(choisi));

    QString cheminEleves;
    QString cheminStructures;
    bool structuresPresent = false;
    std::unique_ptr<QTemporaryDir> temporaire;

    const bool modeArchive = QFileInfo(choisi).suffix().compare(u"ZIP", Qt::CaseInsensitive) == 0;
    if (modeArchive) {
        // Entries are taken out into a private folder made for this import, removed at the end.
        temporaire = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tirolan-XXXXXX"));
        if (!temporaire->isValid()) {
            m_interactions.erreur(TextesImport::DossierTemporaireImpossible(temporaire->errorString()));
            return;
        }
        if (ExtraitXml(m_interactions, choisi, temporaire->path(), &cheminEleves) == Extraction::Arret)
            return;
        const QString archiveStructures =
            TrouveSansCasse(QFileInfo(choisi).absolutePath(), TextesImport::ArchiveStructures());
        if (!archiveStructures.isEmpty()) {
            switch (ExtraitXml(m_interactions, archiveStructures, temporaire->path(), &cheminStructures)) {
            case Extraction::Arret: return;
            case Extraction::Erreur: break;
            case Extraction::Ok: structuresPresent = true; break;
            }
        }
    } else {
        cheminEleves = choisi;
        const QFileInfo info(choisi);
        const QString nomStructures = TextesImport::NomStructures()
            + (info.fileName().contains(QLatin1Char('.'))
                   ? info.fileName().mid(info.fileName().lastIndexOf(QLatin1Char('.')))
                   : QString());
        const QString trouve = TrouveSansCasse(info.absolutePath(), nomStructures);
        cheminStructures = trouve.isEmpty() ? QDir(info.absolutePath()).filePath(nomStructures) : trouve;
        structuresPresent = QFileInfo(cheminStructures).isFile();
    }

    {
        Chargement chargement(*this);
        chargement.montreAttente();
        // The wait window shows where the load stands before anything is read.
        Avancement avancement(m_interactions, m_intervalleAvancement);
        const QString etapeClasses = TexteEtapeClasses();
        avancement.signale(0, 0, Avancement::TextePourcentage(etapeClasses, 0, 0));

        // Each pass reads its own scanner, so that the scanner can tell how far it has come.
        ListesEleves listes;
        if (QFileInfo(cheminEleves).isFile()) {
            // Gone before the next pass maps the file again: one mapping at a time.
            XmlScanner xClasses;
            xClasses.LoadFromFile(cheminEleves);
            xClasses.surAvancement([&](qsizetype lu, qsizetype taille) {
                if (avancement.aSignaler())
                    avancement.signale(lu, taille, Avancement::TextePourcentage(etapeClasses, lu, taille));
            });
            listes = LecteurClasses().ChargerListeClasses(xClasses);
        }
        const QStringList classes = listes.classesTriees();
        m_nbClasses = int(classes.size());
        const auto noeudsClasses = LecteurClasses::AfficherClasses(m_arbre, m_arbre.racine(), classes);

        const PrenomsAccentues prenoms = indexPrenoms();
        LecteurEleves eleves(m_arbre, m_options, prenoms, listes, noeudsClasses, m_dateDuJour, remarques());
        LecteurEleves::Resultat lus;
        if (QFileInfo(cheminEleves).isFile()) {
            XmlScanner x;
            x.LoadFromFile(cheminEleves);
            // The number of students is not written in the file: it is reckoned from the share
            // of the file read so far, never below the count already read.
            const QString unite = TexteUniteEleves();
            x.surAvancement([&](qsizetype lu, qsizetype taille) {
                if (!avancement.aSignaler())
                    return;
                const qint64 fait = eleves.NbLus();
                const qint64 total =
                    lu > 0 ? std::max<qint64>(fait, qint64(double(fait) * double(taille) / double(lu))) : 0;
                avancement.signale(fait, total, Avancement::TexteCompte(fait, total, unite));
            });
            lus = eleves.ChargerEleves(x);
            avancement.signale(lus.NbElevesBase, lus.NbElevesBase,
                               Avancement::TexteCompte(lus.NbElevesBase, lus.NbElevesBase, unite));
        }
        m_nbElevesBase = lus.NbElevesBase;
        m_nbElevesClasses = lus.NbElevesClasses;

        m_nbGroupes = 0;
        if (structuresPresent) {
            LecteurGroupes groupes(m_arbre);
            groupes.AfficherGroupes(m_arbre.racine());
            const QString etapeGroupes = TexteEtapeGroupes();
            XmlScanner x;
            x.LoadFromFile(cheminStructures);
            x.surAvancement([&](qsizetype lu, qsizetype taille) {
                if (avancement.aSignaler())
                    avancement.signale(lu, taille, Avancement::TextePourcentage(etapeGroupes, lu, taille));
            });
            m_nbGroupes = groupes.ChargerGroupes(x);
        }
        chargement.fermeAttente();
    }
    // What was extracted goes with the private folder; the chosen XML files stay untouched.
    temporaire.reset();

    m_interactions.information(
        structuresPresent
            ? TextesImport::ResumeElevesGroupes(m_nbClasses, m_nbElevesBase, m_nbElevesClasses, m_nbGroupes)
            : TextesImport::ResumeEleves(m_nbClasses, m_nbElevesBase, m_nbElevesClasses));
    m_commentaires.questionFinale(m_interactions);
    ArbreUtilisateurs::Modification m(m_arbre);
    AfficheCaption();
    m_arbre.Trie();
}

} // namespace tirolan
