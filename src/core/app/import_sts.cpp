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

void Programme::Ouvrir1Click()
{
    if (m_chargement)
        return;
    const QString choisi = m_interactions.fichierAOuvrir(TextesImport::FiltreSts(), QString());
    if (!choisi.isEmpty())
        ImporterSts(choisi);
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
    m_arbre.NbSecteurs = 0;
    m_arbre.NbAdministratifs = 0;
    m_arbre.NbDisciplines = 0;
    m_arbre.NbProfesseurs = 0;

    {
        Chargement chargement(*this);
        chargement.montreAttente();
        // The wait window shows where the load stands before anything is read; the staff count
        // is reckoned from the share of the file read so far, never below the count placed.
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
        const auto progressionParFiche = m_arbre.progression;
        m_arbre.progression = [&] {
            ++places;
            if (progressionParFiche)
                progressionParFiche();
        };
        const PrenomsAccentues prenoms = indexPrenoms();
        LecteurSts lecteur(m_arbre, m_options, prenoms, m_codes, remarques());
        m_etablissement = {};
        if (QFileInfo(choisi).isFile()) {
            XmlScanner x;
            x.LoadFromFile(choisi);
            x.surAvancement([&](qsizetype lu, qsizetype taille) {
                octetsLus = lu;
                octetsTotal = taille;
                if (avancement.aSignaler())
                    signale();
            });
            m_etablissement = lecteur.ChargerBaseXML(x, m_arbre.racine());
        }
        signaleFichier(lecteur.etat(), choisi);
        m_arbre.progression = progressionParFiche;
        avancement.signale(places, places, Avancement::TexteCompte(places, places, unite));
        chargement.fermeAttente();
        if (!lecteur.etat().complet)
            refuseFichier(TextesImport::FichierIncomplet(choisi));
        const IdentiteDonnees identite{lecteur.etat().uaj, lecteur.etat().annee};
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
    m_interactions.information(TextesImport::ResumeSts(m_arbre.NbSecteurs, m_arbre.NbAdministratifs,
                                                       m_arbre.NbDisciplines, m_arbre.NbProfesseurs));
    m_commentaires.questionFinale(m_interactions);
}

} // namespace tirolan
