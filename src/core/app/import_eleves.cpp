// The student import: the students archive (or XML file), its companion structures file, and
// the three readers that fill "Elèves" and "Groupes interclasses".
#include "app/programme.h"

#include "app/avancement.h"
#include "app/chargement.h"
#include "import/archive_zip.h"
#include "import/lecteur_classes.h"
#include "import/lecteur_eleves.h"
#include "import/lecteur_groupes.h"
#include "import/reconnaissance.h"
#include "import/textes_import.h"
#include "import/sources.h"
#include "import/textes_archive.h"
#include "import/verifications.h"
#include "import/xml_scanner.h"
#include "text/dossier_prive.h"
#include "text/fichier.h"
#include "text/fichier_texte.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace tirolan {

namespace {

QString TexteEtapeClasses() { return QStringLiteral("Lecture des classes"); }
QString TexteEtapeGroupes() { return QStringLiteral("Lecture des groupes"); }

enum class Extraction { Ok, Arret };

// Takes the XML file an archive is named after ("ExportXML_X.zip" holds "X.XML") out into our
// private folder; an archive renamed by a browser ("ExportXML_X (1).zip") still holds the file
// under its usual names, tried next. An archive that cannot be opened or lacks the file or
// cannot give it whole stops the import (Arret) with the reason.
Extraction ExtraitXml(Interactions &interactions, const QString &archive, const QString &dossier,
                      const SourceImport &source, QString *cheminXml)
{
    ArchiveZip zip;
    if (const Resultat<> ouverte = zip.ouvre(archive); !ouverte) {
        interactions.erreur(ArchiveZip::Coupee(archive) ? TextesArchive::ArchiveCoupee(archive)
                                                        : TextesImport::ArchiveIllisible(archive, ouverte.raison()));
        return Extraction::Arret;
    }
    const QString nom = EntreeNommeeDApres(archive);
    *cheminXml = QDir(dossier).filePath(nom);
    QString entree = zip.chercheEntree(nom);
    for (auto it = source.entrees.begin(); entree.isEmpty() && it != source.entrees.end(); ++it)
        entree = zip.chercheEntree(*it);
    if (entree.isEmpty()) {
        // Holding another national export, the archive was mistaken for this one; holding none,
        // it is some other archive, and the user sees what it holds.
        bool autreExport = false;
        for (const GenreFichier genre : {GenreFichier::Eleves, GenreFichier::Structures})
            for (const QString &e : Source(genre).entrees)
                autreExport = autreExport || !zip.chercheEntree(e).isEmpty();
        interactions.erreur(autreExport ? TextesArchive::ArchiveSansXml(archive, nom)
                                        : TextesArchive::ArchiveSansExport(archive, source.genre == GenreFichier::Eleves,
                                                                           zip.entrees()));
        return Extraction::Arret;
    }
    // A file that cannot be taken out whole is not read in part: the import stops with the reason.
    if (const Resultat<> extraite = zip.extrait(entree, *cheminXml); !extraite) {
        interactions.erreur(TextesArchive::ExtractionImpossible(archive, entree, extraite.raison()));
        return Extraction::Arret;
    }
    return Extraction::Ok;
}

} // namespace

void Programme::ImporterEleves()
{
    if (m_chargement)
        return;
    const QString choisi = m_interactions.fichierAOuvrir(Source(GenreFichier::Eleves));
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

bool Programme::prepareEleves(const QString &choisi, FichiersEleves &f)
{
    f.choisi = choisi;
    // A folder, a device, a FIFO: refused at once, whatever its name ends with (a device would
    // be read without end, a FIFO never opened).
    if (QFileInfo::exists(choisi) && refuseFichier(RaisonNonLisible(choisi).isEmpty()
                                                       ? QString()
                                                       : TextesImport::FichierIllisible(choisi, RaisonNonLisible(choisi))))
        return false;
    const QString dossierChoisi = QFileInfo(choisi).absolutePath();
    const bool modeArchive = QFileInfo(choisi).suffix().compare(u"ZIP", Qt::CaseInsensitive) == 0;
    if (modeArchive) {
        // Entries are taken out into a private folder made for this import, removed at the end.
        f.temporaire = std::make_unique<DossierPrive>();
        if (!f.temporaire->isValid()) {
            m_interactions.erreur(TextesImport::DossierTemporaireImpossible(f.temporaire->raison()));
            return false;
        }
        if (ExtraitXml(m_interactions, choisi, f.temporaire->path(), Source(GenreFichier::Eleves), &f.cheminEleves)
            == Extraction::Arret)
            return false;
    } else {
        f.cheminEleves = choisi;
    }
    // Nothing is touched before the chosen file is known to be the students file.
    if (refuseFichier(ReconnaitFichier(f.cheminEleves).erreur(GenreFichier::Eleves, choisi)))
        return false;

    const SourceImport &structures = Source(GenreFichier::Structures);
    if (modeArchive) {
        QString archiveStructures = TrouveSansCasse(dossierChoisi, structures.archive);
        if (!QFileInfo(archiveStructures).isFile()) {
            archiveStructures =
                FichierLePlusRecent(dossierChoisi, PrefixeArchive() + structures.nom, QStringLiteral(".zip"));
            if (!archiveStructures.isEmpty())
                m_commentaires.remarque(TextesImport::StructuresUtilisees(archiveStructures));
        }
        if (!archiveStructures.isEmpty()) {
            f.structuresConnues = archiveStructures;
            if (ExtraitXml(m_interactions, archiveStructures, f.temporaire->path(), structures, &f.cheminStructures)
                == Extraction::Arret)
                return false;
            f.structuresPresent = true;
        }
    } else {
        const QFileInfo info(choisi);
        const QString extension = info.fileName().contains(QLatin1Char('.'))
            ? info.fileName().mid(info.fileName().lastIndexOf(QLatin1Char('.')))
            : QString();
        const QString nomStructures = structures.nom + extension;
        const QString trouve = TrouveSansCasse(dossierChoisi, nomStructures);
        f.cheminStructures = trouve.isEmpty() ? QDir(dossierChoisi).filePath(nomStructures) : trouve;
        f.structuresPresent = QFileInfo(f.cheminStructures).isFile();
        if (!f.structuresPresent) {
            const QString recent = FichierLePlusRecent(dossierChoisi, structures.nom, QStringLiteral(".xml"));
            if (!recent.isEmpty() && QFileInfo(recent) != info) {
                f.cheminStructures = recent;
                f.structuresPresent = true;
                m_commentaires.remarque(TextesImport::StructuresUtilisees(recent));
            }
        }
        f.structuresConnues = f.cheminStructures;
    }
    if (f.structuresPresent) {
        const Reconnaissance r = ReconnaitFichier(f.cheminStructures);
        if (!r.est(GenreFichier::Structures)) {
            f.structuresPresent = false;
            m_commentaires.remarque(r.etat == Reconnaissance::Element
                                        ? TextesImport::StructuresNonLues(f.structuresConnues, r.racine)
                                        : TextesImport::StructuresNonXml(f.structuresConnues));
        }
    }
    return true;
}

Programme::LectureEleves Programme::lisEleves(const FichiersEleves &f, ArbreUtilisateurs &arbre, bool cumuler)
{
    LectureEleves l;
    // The wait window shows where the load stands before anything is read; each pass reads its
    // own scanner, so that the scanner can tell how far it has come.
    Avancement avancement(m_interactions, m_intervalleAvancement);
    const QString etapeClasses = TexteEtapeClasses();
    avancement.signale(0, 0, Avancement::TextePourcentage(etapeClasses, 0, 0));

    // The classes' pass reads the students file to its end (the class section comes after the
    // students): a file cut short is known before anything in the tree changes.
    ResultatLecture<ListesEleves> classesLues;
    // The students file is mapped once for its two passes and let go before the structures
    // file is read.
    std::optional<XmlScanner> xEleves;
    if (QFileInfo(f.cheminEleves).isFile()) {
        xEleves.emplace();
        // Added to the students already there, a load cannot be undone: it reads a private copy,
        // which no other program can cut between the two passes. Otherwise the file is read in
        // place, and a cut noticed in the second pass puts the earlier students back.
        if (cumuler)
            xEleves->ChargeCopie(f.cheminEleves);
        else
            xEleves->LoadFromFile(f.cheminEleves);
        xEleves->surAvancement([&](qsizetype lu, qsizetype taille) {
            if (avancement.aSignaler())
                avancement.signale(lu, taille, Avancement::TextePourcentage(etapeClasses, lu, taille));
        });
        classesLues = LecteurClasses::ChargerListeClasses(*xEleves);
        if (!classesLues.etat.complet) {
            l.incomplet = f.choisi;
            return l;
        }
    }

    // The groups are read into a tree of their own and moved over once the structures file is
    // known to be whole too.
    ArbreUtilisateurs arbreGroupes;
    if (f.structuresPresent) {
        LecteurGroupes groupes(arbreGroupes);
        groupes.AfficherGroupes();
        const QString etapeGroupes = TexteEtapeGroupes();
        XmlScanner x;
        x.LoadFromFile(f.cheminStructures);
        x.surAvancement([&](qsizetype lu, qsizetype taille) {
            if (avancement.aSignaler())
                avancement.signale(lu, taille, Avancement::TextePourcentage(etapeGroupes, lu, taille));
        });
        const ResultatLecture<int> groupesLus = groupes.ChargerGroupes(x);
        l.nbGroupes = groupesLus.donnees;
        l.etatStructures = groupesLus.etat;
        if (!l.etatStructures.complet) {
            l.incomplet = f.structuresConnues;
            return l;
        }
    }

    std::vector<ArbreUtilisateurs::BrancheDetachee> remplaces;
    if (!cumuler)
        for (const GenreNoeud g : {GenreNoeud::BrancheEleves, GenreNoeud::BrancheGroupes})
            remplaces.push_back(arbre.detache(g));
    QStringList classes = classesLues.donnees.classesTriees();
    // The students of "Inactifs" are not placed: it gets no node and is not counted.
    if (m_options.ImporterElevesActifs)
        classes.removeIf([](const QString &c) { return EstDivisionInactifs(c); });
    l.nbClasses = int(classes.size());
    const auto noeudsClasses = LecteurClasses::AfficherClasses(arbre, classes);

    const PrenomsAccentues prenoms = indexPrenoms();
    LecteurEleves eleves(arbre, m_options, prenoms, classesLues.donnees, noeudsClasses, m_dateDuJour, remarques());
    ResultatLecture<LecteurEleves::ElevesLus> lus;
    if (xEleves) {
        xEleves->Recommence();
        // The number of students is not written in the file: it is reckoned from the share of
        // the file read so far, never below the count already read.
        xEleves->surAvancement([&](qsizetype lu, qsizetype taille) {
            if (!avancement.aSignaler())
                return;
            const qint64 fait = eleves.NbLus();
            const qint64 total =
                lu > 0 ? std::max<qint64>(fait, qint64(double(fait) * double(taille) / double(lu))) : 0;
            avancement.signale(fait, total, Avancement::TexteCompte(fait, total, u"élève", u"élèves"));
        });
        lus = eleves.ChargerEleves(*xEleves);
        xEleves.reset();
        const int base = lus.donnees.NbElevesBase;
        avancement.signale(base, base, Avancement::TexteCompte(base, base, u"élève", u"élèves"));
    }
    if (!lus.etat.complet) {
        // Cut between the passes (a download still being written): what was placed goes, the
        // students it was to replace come back.
        arbre.LibereEleves();
        for (auto it = remplaces.rbegin(); it != remplaces.rend(); ++it)
            arbre.rattache(std::move(*it));
        l.incomplet = f.choisi;
        return l;
    }
    remplaces.clear();
    l.nbElevesBase = lus.donnees.NbElevesBase;
    l.nbElevesClasses = lus.donnees.NbElevesClasses;
    l.verifications = std::move(lus.donnees.verifications);
    // The two passes over the students file make one reading of it.
    l.etatEleves = classesLues.etat;
    l.etatEleves.textesRepares += lus.etat.textesRepares;
    l.anomalies = std::move(lus.donnees.anomalies);
    signaleFichier(l.etatEleves, f.choisi);
    const auto encodage = [&](const EtatFichier &etat, const QString &chemin) {
        if (etat.lu && etat.textesRepares > 0)
            l.anomalies.push_back(Anomalie{GenreAnomalie::EncodageCorrige, QString(), QString(),
                                           QFileInfo(chemin).fileName(), QString(), QString(),
                                           QStringLiteral("%1 %2 en %3 alors que le fichier annonce %4")
                                               .arg(QString::number(etat.textesRepares),
                                                    Accorde(etat.textesRepares, u"texte lu", u"textes lus"),
                                                    etat.encodageLu, etat.encodageAnnonce)});
    };
    encodage(l.etatEleves, f.choisi);

    if (f.structuresPresent) {
        LecteurGroupes groupes(arbre);
        arbre.deplaceEnfants(arbreGroupes.branche(GenreNoeud::BrancheGroupes), groupes.AfficherGroupes());
        signaleFichier(l.etatStructures, f.structuresConnues);
        encodage(l.etatStructures, f.structuresConnues);
    }
    return l;
}

void Programme::ImporterEleves(const QString &choisi)
{
    if (m_chargement)
        return;
    m_commentaires.debutChargement(TextesImport::EnteteEleves(choisi));
    FichiersEleves fichiers;
    if (!prepareEleves(choisi, fichiers))
        return;

    m_arbre.OublieIndexIdentifiants();
    LectureEleves lus;
    {
        Chargement chargement(*this);
        chargement.montreAttente();
        lus = lisEleves(fichiers, m_arbre, m_options.CumulerPlusieursBases);
        chargement.fermeAttente();
    }
    // What was extracted goes with the private folder; the chosen XML files stay untouched.
    fichiers.temporaire.reset();
    // A file cut short (an interrupted download) is refused like a wrong file: the tree is as it was.
    if (refuseFichier(lus.incomplet.isEmpty() ? QString() : TextesImport::FichierIncomplet(lus.incomplet)))
        return;
    m_nbClasses = lus.nbClasses;
    m_nbElevesBase = lus.nbElevesBase;
    m_nbElevesClasses = lus.nbElevesClasses;
    m_nbGroupes = lus.nbGroupes;

    for (const QString &r : std::as_const(lus.verifications))
        m_commentaires.remarque(r);
    // Added to the students already there, their findings stay with them.
    if (m_options.CumulerPlusieursBases)
        m_anomalies.insert(m_anomalies.end(), std::make_move_iterator(lus.anomalies.begin()),
                           std::make_move_iterator(lus.anomalies.end()));
    else
        m_anomalies = std::move(lus.anomalies);
    const IdentiteDonnees identiteEleves{lus.etatEleves.uaj, lus.etatEleves.annee};
    compareIdentite(choisi, identiteEleves, m_identitePersonnels);
    if (lus.etatStructures.lu)
        compareIdentite(fichiers.structuresConnues, {lus.etatStructures.uaj, lus.etatStructures.annee}, identiteEleves);
    m_identiteEleves = identiteEleves;
    m_elevesCharges = true;
    m_dernierEleves = {choisi, QDateTime::currentDateTime()};
    oublieComparaison(PopulationComparee::Eleves);
    oublieComptes();

    m_interactions.information(
        fichiers.structuresPresent
            ? TextesImport::ResumeElevesGroupes(m_nbClasses, m_nbElevesBase, m_nbElevesClasses, m_nbGroupes)
            : TextesImport::ResumeEleves(m_nbClasses, m_nbElevesBase, m_nbElevesClasses));
    m_commentaires.questionFinale(m_interactions);
    ArbreUtilisateurs::Modification m(m_arbre);
    AfficheCaption();
    m_arbre.Trie();
}

} // namespace tirolan
