// The student import: the students archive (or XML file), its companion structures file, and
// the three readers that fill "Elèves" and "Groupes interclasses".
#include "app/programme.h"

#include "app/chargement.h"
#include "import/archive_zip.h"
#include "import/lecteur_classes.h"
#include "import/lecteur_eleves.h"
#include "import/lecteur_groupes.h"
#include "import/textes_archive.h"
#include "import/textes_import.h"
#include "text/dossier_prive.h"
#include "text/fichier.h"

#include <QDir>
#include <QFileInfo>

namespace tirolan {

namespace {

QString NomSansExtension(const QString &chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? nom : nom.left(point);
}

enum class Extraction { Ok, Arret };

// Takes the XML file an archive is named after ("ExportXML_X.zip" holds "X.XML") out into our
// private folder. An archive that cannot be opened, lacks the file or cannot give it whole
// stops the import (Arret) with the reason.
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
        interactions.erreur(TextesArchive::ArchiveSansXml(archive, nom));
        return Extraction::Arret;
    }
    // A file that cannot be taken out whole is not read in part: the import stops with the reason.
    if (!zip.extrait(entree, *cheminXml, &raison)) {
        interactions.erreur(TextesArchive::ExtractionImpossible(archive, entree, raison));
        return Extraction::Arret;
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
    std::unique_ptr<DossierPrive> temporaire;

    const bool modeArchive = QFileInfo(choisi).suffix().compare(u"ZIP", Qt::CaseInsensitive) == 0;
    if (modeArchive) {
        // Entries are taken out into a private folder made for this import, removed at the end.
        temporaire = std::make_unique<DossierPrive>(QStringLiteral("tirolan-XXXXXX"));
        if (!temporaire->isValid()) {
            m_interactions.erreur(TextesImport::DossierTemporaireImpossible(temporaire->errorString()));
            return;
        }
        if (ExtraitXml(m_interactions, choisi, temporaire->path(), &cheminEleves) == Extraction::Arret)
            return;
        const QString archiveStructures =
            TrouveSansCasse(QFileInfo(choisi).absolutePath(), TextesImport::ArchiveStructures());
        if (!archiveStructures.isEmpty()) {
            if (ExtraitXml(m_interactions, archiveStructures, temporaire->path(), &cheminStructures)
                == Extraction::Arret)
                return;
            structuresPresent = true;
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

        const ListesEleves listes = LecteurClasses().ChargerListeClasses(cheminEleves);
        const QStringList classes = listes.classesTriees();
        m_nbClasses = int(classes.size());
        const auto noeudsClasses = LecteurClasses::AfficherClasses(m_arbre, m_arbre.racine(), classes);

        const PrenomsAccentues prenoms = indexPrenoms();
        LecteurEleves eleves(m_arbre, m_options, prenoms, listes, noeudsClasses, m_dateDuJour, remarques());
        const LecteurEleves::Resultat lus = eleves.ChargerEleves(cheminEleves);
        m_nbElevesBase = lus.NbElevesBase;
        m_nbElevesClasses = lus.NbElevesClasses;

        m_nbGroupes = 0;
        if (structuresPresent) {
            LecteurGroupes groupes(m_arbre);
            groupes.AfficherGroupes(m_arbre.racine());
            m_nbGroupes = groupes.ChargerGroupes(cheminStructures);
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
