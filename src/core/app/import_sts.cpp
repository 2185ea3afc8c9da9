// The staff import: an STS Web file into "Professeurs", "Administratifs" and "?".
#include "app/programme.h"

#include "app/avancement.h"
#include "app/chargement.h"
#include "import/lecteur_sts.h"
#include "import/reconnaissance.h"
#include "import/textes_import.h"
#include "import/xml_scanner.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tirolan {

void Programme::ImporterSts()
{
    if (m_chargement)
        return;
    // The staff file is mostly downloaded beside the students': the dialog starts there until
    // it has a folder of its own.
    const QString choisi = m_interactions.fichierAOuvrir(
        Source(GenreFichier::Sts),
        m_dernierEleves.chemin.isEmpty() ? QString() : QFileInfo(m_dernierEleves.chemin).absolutePath());
    if (!choisi.isEmpty())
        ImporterSts(choisi);
}

ResultatLecture<PersonnelsLus> Programme::lisSts(const QString &chemin, ArbreUtilisateurs &arbre,
                                                 QStringList *remarques, const QByteArray *copie)
{
    // The wait window shows where the load stands before anything is read; the staff count is
    // reckoned from the share of the file read so far, never below the count placed.
    Avancement avancement(m_interactions, m_intervalleAvancement);
    const auto texte = [](qint64 fait, qint64 total) {
        return Avancement::TexteCompte(fait, total, u"personnel", u"personnels");
    };
    avancement.signale(0, 0, texte(0, 0));
    qint64 places = 0;
    qsizetype octetsLus = 0, octetsTotal = 0;
    const auto signale = [&] {
        const qint64 total = octetsLus > 0
            ? std::max<qint64>(places, qint64(double(places) * double(octetsTotal) / double(octetsLus)))
            : 0;
        avancement.signale(places, total, texte(places, total));
    };
    const PrenomsAccentues prenoms = indexPrenoms();
    LecteurSts lecteur(
        arbre, m_options, prenoms, m_codes, [remarques](const QString &r) { remarques->append(r); }, [&] { ++places; });
    ResultatLecture<PersonnelsLus> r;
    if (copie || QFileInfo(chemin).isFile()) {
        XmlScanner x;
        if (copie)
            x.LoadFromBuffer(*copie);
        else
            x.LoadFromFile(chemin);
        x.surAvancement([&](qsizetype lu, qsizetype taille) {
            octetsLus = lu;
            octetsTotal = taille;
            if (avancement.aSignaler())
                signale();
        });
        r = lecteur.ChargerBaseXML(x);
    }
    avancement.signale(places, places, texte(places, places));
    return r;
}

void Programme::ImporterSts(const QString &choisi)
{
    if (m_chargement)
        return;
    m_commentaires.debutChargement(TextesImport::EnteteSts(choisi));
    // Nothing is touched before the chosen file is known to be a staff file.
    if (refuseFichier(ReconnaitFichier(choisi).erreur(GenreFichier::Sts, choisi)))
        return;
    // Nor before it is known to be whole: the staff it replaces are set aside and put back if it
    // stops before its end. Added to the staff already there, its people would mingle with
    // theirs: a private copy of it, which no other program can cut meanwhile, is read to its
    // end first.
    const bool cumuler = m_options.CumulerPlusieursBases;
    std::optional<QByteArray> copie;
    if (cumuler) {
        QFile f(choisi);
        copie = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        XmlScanner x;
        x.LoadFromBuffer(*copie);
        while (x.Scan()) {
        }
        if (!x.DocumentComplet()) {
            refuseFichier(TextesImport::FichierIncomplet(choisi));
            return;
        }
    }

    PlacementPersonnels::Comptes comptes;
    {
        Chargement chargement(*this);
        std::vector<ArbreUtilisateurs::BrancheDetachee> remplaces;
        if (!cumuler)
            for (const GenreNoeud g :
                 {GenreNoeud::BrancheProfesseurs, GenreNoeud::BrancheAdministratifs, GenreNoeud::BrancheInconnus})
                remplaces.push_back(m_arbre.detache(g));
        chargement.montreAttente();
        QStringList remarquesLues;
        const ResultatLecture<PersonnelsLus> lus = lisSts(choisi, m_arbre, &remarquesLues, copie ? &*copie : nullptr);
        chargement.fermeAttente();
        if (!lus.etat.complet) {
            m_arbre.LibereProfesseurs();
            // Put back in the order they were taken, each at its place.
            for (auto it = remplaces.rbegin(); it != remplaces.rend(); ++it)
                m_arbre.rattache(std::move(*it));
            refuseFichier(TextesImport::FichierIncomplet(choisi));
            return;
        }
        remplaces.clear();
        for (const QString &r : std::as_const(remarquesLues))
            m_commentaires.remarque(r);
        comptes = lus.donnees.comptes;
        m_comptesPersonnels = comptes;
        m_etablissement = lus.donnees.etablissement;
        signaleFichier(lus.etat, choisi);
        const IdentiteDonnees identite{lus.etat.uaj, lus.etat.annee};
        compareIdentite(choisi, identite, m_identiteEleves);
        m_identitePersonnels = identite;
        m_personnelsCharges = true;
        m_dernierSts = {choisi, QDateTime::currentDateTime()};
        oublieComparaison(PopulationComparee::Personnels);
        oublieComptes();

        AfficheCaption();
        const Etablissement &e = m_etablissement;
        if (!e.EtabUAJ.isEmpty())
            m_arbre.changeTexte(m_arbre.racine(),
                                TextesImport::CaptionEtablissement(e.EtabDenomPrinc, e.EtabDenomCompl, e.EtabUAJ,
                                                                   e.EtabCodePostal, e.EtabCommune));
        m_arbre.Trie();
    }
    m_interactions.information(TextesImport::ResumeSts(comptes.NbSecteurs, comptes.NbAdministratifs,
                                                       comptes.NbDisciplines, comptes.NbProfesseurs));
    m_commentaires.questionFinale(m_interactions);
}

} // namespace tirolan
