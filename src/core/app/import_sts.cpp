// The staff import: an STS Web file into "Professeurs", "Administratifs" and "?".
#include "app/programme.h"

#include "app/avancement.h"
#include "app/chargement.h"
#include "import/lecteur_sts.h"
#include "import/reconnaissance.h"
#include "import/textes_import.h"
#include "import/xml_scanner.h"

#include <QFileInfo>

#include <algorithm>

namespace tirolan {

void Programme::ImporterSts()
{
    if (m_chargement)
        return;
    const QString choisi = m_interactions.fichierAOuvrir(Source(GenreFichier::Sts));
    if (!choisi.isEmpty())
        ImporterSts(choisi);
}

ResultatLecture<PersonnelsLus> Programme::lisSts(const QString &chemin, ArbreUtilisateurs &arbre)
{
    // The wait window shows where the load stands before anything is read; the staff count is
    // reckoned from the share of the file read so far, never below the count placed.
    Avancement avancement(m_interactions, m_intervalleAvancement);
    const QString unite = QStringLiteral("personnels");
    avancement.signale(0, 0, Avancement::TexteCompte(0, 0, unite));
    qint64 places = 0;
    qsizetype octetsLus = 0, octetsTotal = 0;
    const auto signale = [&] {
        const qint64 total = octetsLus > 0
            ? std::max<qint64>(places, qint64(double(places) * double(octetsTotal) / double(octetsLus)))
            : 0;
        avancement.signale(places, total, Avancement::TexteCompte(places, total, unite));
    };
    const PrenomsAccentues prenoms = indexPrenoms();
    LecteurSts lecteur(arbre, m_options, prenoms, m_codes, remarques(), [&] { ++places; });
    ResultatLecture<PersonnelsLus> r;
    if (QFileInfo(chemin).isFile()) {
        XmlScanner x;
        x.LoadFromFile(chemin);
        x.surAvancement([&](qsizetype lu, qsizetype taille) {
            octetsLus = lu;
            octetsTotal = taille;
            if (avancement.aSignaler())
                signale();
        });
        r = lecteur.ChargerBaseXML(x);
    }
    avancement.signale(places, places, Avancement::TexteCompte(places, places, unite));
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
    if (!m_options.CumulerPlusieursBases) {
        ArbreUtilisateurs::Modification m(m_arbre);
        m_arbre.LibereProfesseurs();
    }

    PlacementPersonnels::Comptes comptes;
    {
        Chargement chargement(*this);
        chargement.montreAttente();
        const ResultatLecture<PersonnelsLus> lus = lisSts(choisi, m_arbre);
        comptes = lus.donnees.comptes;
        m_comptesPersonnels = comptes;
        m_etablissement = lus.donnees.etablissement;
        signaleFichier(lus.etat, choisi);
        chargement.fermeAttente();
        if (!lus.etat.complet)
            refuseFichier(TextesImport::FichierIncomplet(choisi));
        const IdentiteDonnees identite{lus.etat.uaj, lus.etat.annee};
        compareIdentite(choisi, identite, m_identiteEleves);
        m_identitePersonnels = identite;
        m_personnelsCharges = true;
        m_dernierSts = {choisi, QDateTime::currentDateTime()};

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
