// The student import: the students archive (or XML file), its companion structures file, and
// the three readers that fill "Elèves" and "Groupes interclasses".
#include "app/programme.h"

#include "app/chargement.h"
#include "import/archive_zip.h"
#include "import/lecteur_classes.h"
#include "import/lecteur_eleves.h"
#include "import/lecteur_groupes.h"
#include "import/reconnaissance.h"
#include "import/textes_import.h"
#include "import/verifications.h"
#include "text/fichier.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tirolan {

namespace {

QString NomSansExtension(const QString &chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? nom : nom.left(point);
}

enum class Extraction { Ok, Arret, Erreur };

// Takes the XML file an archive is named after ("ExportXML_X.zip" holds "X.XML") out into our
// private folder; an archive renamed by a browser ("ExportXML_X (1).zip") still holds the file
// under its usual name, tried next (secours). An archive that cannot be opened or lacks the file
// stops the import (Arret); a failed extraction is reported and the import goes on without the
// file (Erreur).
Extraction ExtraitXml(Interactions &interactions, const QString &archive, const QString &dossier,
                      std::initializer_list<QStringView> secours, QString *cheminXml)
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
    QString entree = zip.chercheEntree(nom);
    for (auto it = secours.begin(); entree.isEmpty() && it != secours.end(); ++it)
        entree = zip.chercheEntree(it->toString());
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

bool Programme::refuseFichier(const QString &message)
{
    if (message.isEmpty())
        return false;
    m_interactions.erreur(message);
    m_commentaires.erreur(message);
    return true;
}

void Programme::signaleFichier(const EtatFichier &etat, const QString &chemin)
{
    if (etat.lu && etat.textesRepares > 0)
        m_commentaires.remarque(
            TextesImport::EncodageCorrige(chemin, etat.textesRepares, etat.encodageLu, etat.encodageAnnonce));
}

void Programme::compareIdentite(const QString &chemin, const IdentiteDonnees &lue, const IdentiteDonnees &chargee)
{
    if (!lue.uaj.isEmpty() && !chargee.uaj.isEmpty() && lue.uaj != chargee.uaj)
        m_commentaires.remarque(TextesImport::AutreEtablissement(chemin, lue.uaj, chargee.uaj));
    if (!lue.annee.isEmpty() && !chargee.annee.isEmpty() && lue.annee != chargee.annee)
        m_commentaires.remarque(TextesImport::AutreAnnee(chemin, lue.annee, chargee.annee));
}

void Programme::ImporterEleves(const QString &choisi)
{
    if (m_chargement)
        return;
    m_commentaires.debutChargement(TextesImport::EnteteEleves(choisi));

    QString cheminEleves;
    QString cheminStructures; // the XML file read
    QString structuresConnues; // the file the user knows: the archive in archive mode
    bool structuresPresent = false;
    std::unique_ptr<QTemporaryDir> temporaire;
    const QString dossierChoisi = QFileInfo(choisi).absolutePath();

    const bool modeArchive = QFileInfo(choisi).suffix().compare(u"ZIP", Qt::CaseInsensitive) == 0;
    if (modeArchive) {
        // Entries are taken out into a private folder made for this import, removed at the end.
        temporaire = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tirolan-XXXXXX"));
        if (!temporaire->isValid()) {
            m_interactions.erreur(TextesImport::DossierTemporaireImpossible(temporaire->errorString()));
            return;
        }
        if (ExtraitXml(m_interactions, choisi, temporaire->path(),
                       {u"ElevesSansAdresses.xml", u"ElevesAvecAdresses.xml"}, &cheminEleves)
            == Extraction::Arret)
            return;
    } else {
        cheminEleves = choisi;
    }
    // Nothing is touched before the chosen file is known to be the students file.
    if (refuseFichier(ReconnaitFichier(cheminEleves).erreur(GenreFichier::Eleves, choisi)))
        return;

    if (modeArchive) {
        QString archiveStructures = TrouveSansCasse(dossierChoisi, TextesImport::ArchiveStructures());
        if (!QFileInfo(archiveStructures).isFile()) {
            archiveStructures = FichierLePlusRecent(
                dossierChoisi, TextesImport::PrefixeArchive() + TextesImport::NomStructures(), QStringLiteral(".zip"));
            if (!archiveStructures.isEmpty())
                m_commentaires.remarque(TextesImport::StructuresUtilisees(archiveStructures));
        }
        if (!archiveStructures.isEmpty()) {
            structuresConnues = archiveStructures;
            switch (ExtraitXml(m_interactions, archiveStructures, temporaire->path(), {u"Structures.xml"},
                               &cheminStructures)) {
            case Extraction::Arret: return;
            case Extraction::Erreur: break;
            case Extraction::Ok: structuresPresent = true; break;
            }
        }
    } else {
        const QFileInfo info(choisi);
        const QString extension = info.fileName().contains(QLatin1Char('.'))
            ? info.fileName().mid(info.fileName().lastIndexOf(QLatin1Char('.')))
            : QString();
        const QString nomStructures = TextesImport::NomStructures() + extension;
        const QString trouve = TrouveSansCasse(dossierChoisi, nomStructures);
        cheminStructures = trouve.isEmpty() ? QDir(dossierChoisi).filePath(nomStructures) : trouve;
        structuresPresent = QFileInfo(cheminStructures).isFile();
        if (!structuresPresent) {
            const QString recent =
                FichierLePlusRecent(dossierChoisi, TextesImport::NomStructures(), QStringLiteral(".xml"));
            if (!recent.isEmpty() && QFileInfo(recent) != info) {
                cheminStructures = recent;
                structuresPresent = true;
                m_commentaires.remarque(TextesImport::StructuresUtilisees(recent));
            }
        }
        structuresConnues = cheminStructures;
    }
    if (structuresPresent) {
        const Reconnaissance r = ReconnaitFichier(cheminStructures);
        if (!r.est(GenreFichier::Structures)) {
            structuresPresent = false;
            m_commentaires.remarque(r.etat == Reconnaissance::Element
                                        ? TextesImport::StructuresNonLues(structuresConnues, r.racine)
                                        : TextesImport::StructuresNonXml(structuresConnues));
        }
    }

    if (!m_options.CumulerPlusieursBases) {
        ArbreUtilisateurs::Modification m(m_arbre);
        m_arbre.LibereEleves();
    }
    EtatFichier etatEleves;
    EtatFichier etatStructures;
    std::vector<LecteurEleves::ElevePlace> places;
    {
        Chargement chargement(*this);
        chargement.montreAttente();

        LecteurClasses lecteurClasses;
        const ListesEleves listes = lecteurClasses.ChargerListeClasses(cheminEleves);
        const QStringList classes = listes.classesTriees();
        m_nbClasses = int(classes.size());
        const auto noeudsClasses = LecteurClasses::AfficherClasses(m_arbre, m_arbre.racine(), classes);

        const PrenomsAccentues prenoms = indexPrenoms();
        LecteurEleves eleves(m_arbre, m_options, prenoms, listes, noeudsClasses, m_dateDuJour, remarques());
        LecteurEleves::Resultat lus = eleves.ChargerEleves(cheminEleves);
        m_nbElevesBase = lus.NbElevesBase;
        m_nbElevesClasses = lus.NbElevesClasses;
        places = std::move(lus.places);
        // The two passes over the students file make one reading of it.
        etatEleves = lecteurClasses.etat();
        etatEleves.complet = etatEleves.complet && lus.etat.complet;
        etatEleves.textesRepares += lus.etat.textesRepares;
        signaleFichier(etatEleves, choisi);

        m_nbGroupes = 0;
        if (structuresPresent) {
            LecteurGroupes groupes(m_arbre);
            groupes.AfficherGroupes(m_arbre.racine());
            m_nbGroupes = groupes.ChargerGroupes(cheminStructures);
            etatStructures = groupes.etat();
            signaleFichier(etatStructures, structuresConnues);
        }
        chargement.fermeAttente();
    }
    // What was extracted goes with the private folder; the chosen XML files stay untouched.
    temporaire.reset();

    if (!etatEleves.complet)
        refuseFichier(TextesImport::FichierIncomplet(choisi));
    if (etatStructures.lu && !etatStructures.complet)
        refuseFichier(TextesImport::FichierIncomplet(structuresConnues));
    VerifieEleves(places, remarques());
    const IdentiteDonnees identiteEleves{etatEleves.uaj, etatEleves.annee};
    compareIdentite(choisi, identiteEleves, m_identitePersonnels);
    if (etatStructures.lu)
        compareIdentite(structuresConnues, {etatStructures.uaj, etatStructures.annee}, identiteEleves);
    m_identiteEleves = identiteEleves;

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
