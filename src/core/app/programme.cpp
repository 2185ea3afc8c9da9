#include "app/programme.h"

#include "app/emplacements.h"

#include "app/configuration.h"
#include "comptes/fichiers_comptes.h"
#include "import/sources.h"
#include "import/textes_import.h"
#include "text/fichier.h"
#include "text/fichier_texte.h"
#include "text/utilitaires.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace tirolan {

Programme::Programme(Interactions &interactions, Journal &journal)
    : m_interactions(interactions)
    , m_commentaires(journal)
{
#if QT_POINTER_SIZE == 8
    m_plateforme = QStringLiteral("Linux64");
#else
    m_plateforme = QStringLiteral("Linux32");
#endif
#ifdef Q_OS_WIN
    m_plateforme = QStringLiteral("Win64");
#endif
    m_dateDuJour = QDate::currentDate();
    m_prenomsCharges = PrenomsAccentuesInternes();
}

Programme::~Programme() = default;

void Programme::initialiseChemins(const QString &repertoireProgramme)
{
    m_repertoireProgramme = QDir(repertoireProgramme).absolutePath();
    if (!m_repertoireProgramme.endsWith(QLatin1Char('/')))
        m_repertoireProgramme += QLatin1Char('/');
    // Files made on Windows may come with any letter case; the expected name is kept otherwise.
    // An installed program finds what it ships in <préfixe>/share/tirolan/.
    const QString partage = DossierDonneesPartagees(m_repertoireProgramme);
    auto trouve = [this, &partage](const QString &nom) {
        QString f = TrouveSansCasse(m_repertoireProgramme, nom);
        if (f.isEmpty() && !partage.isEmpty())
            f = TrouveSansCasse(partage, nom);
        return f.isEmpty() ? m_repertoireProgramme + nom : f;
    };
    m_fichierDisciplinesOuFonctions = trouve(QStringLiteral("DisciplinesOuFonctions.csv"));
    m_fichierConfiguration = trouve(QStringLiteral("Tirolan.xml"));
    m_fichierPrenomsAccentues = trouve(QStringLiteral("PrenomsAccentues.TXT"));

    m_dossierUtilisateur.clear();
    m_avisDossierUtilisateur = false;
    // An installed program never writes beside its executable, even when it could (run by the
    // administrator): what it writes would outlive the package.
    if (partage.isEmpty() && DossierInscriptible(m_repertoireProgramme))
        return;
    // Installed, or where it may not write: the two files it rewrites live in the user's folder,
    // starting from the copies shipped with the program. The first names are only read.
    QString perso = DossierUtilisateurSysteme();
    if (perso.isEmpty() || !QDir().mkpath(perso))
        return;
    if (!perso.endsWith(QLatin1Char('/')))
        perso += QLatin1Char('/');
    m_dossierUtilisateur = perso;
    bool dejaUtilise = false;
    const auto versPerso = [&](QString &fichier) {
        const QString nom = QFileInfo(fichier).fileName();
        const QString copie = perso + nom;
        if (QFileInfo::exists(copie)) {
            dejaUtilise = true;
        } else if (QFileInfo::exists(fichier) && QFile::copy(fichier, copie)) {
            // The copy keeps the read-only mode of the shipped file: it must be the user's.
            QFile::setPermissions(copie, QFile::permissions(copie) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        }
        fichier = copie;
    };
    versPerso(m_fichierConfiguration);
    versPerso(m_fichierDisciplinesOuFonctions);
    // An installed program keeps its files in the user's folder as a matter of course: nothing
    // to say. A copy whose own folder turns out read-only is told once, for the user expected
    // its files beside it.
    m_avisDossierUtilisateur = partage.isEmpty() && !dejaUtilise;
}

bool Programme::DossierInscriptible(const QString &dossier)
{
    const QFileInfo info(dossier);
    if (!info.isDir())
        return false;
    if (!(info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        return false;
    QTemporaryFile essai(QDir(dossier).filePath(QStringLiteral(".tirolan-essai-XXXXXX")));
    return essai.open();
}

QString Programme::MessageDossierUtilisateur(const QString &programme, const QString &utilisateur)
{
    return QStringLiteral("Tirolan ne peut pas écrire dans son dossier \"%1\".\nSes options et sa table des codes "
                          "seront donc enregistrées dans votre dossier personnel \"%2\".")
        .arg(QDir::toNativeSeparators(programme), QDir::toNativeSeparators(utilisateur));
}

QString Programme::MessageCodesIntrouvables(const QString &chemin)
{
    return QStringLiteral("Le fichier \"%1\" est introuvable !\nLes codes de \"disciplines\" et de "
                          "\"fonctions\" ne pourront pas être traduits !")
        .arg(chemin);
}

void Programme::Demarrage()
{
    // What earlier runs killed outright left in the temporary folder (students' names, birth
    // dates, phone numbers) goes now.
    DossierPrive::supprimeAbandonnes();
    if (m_avisDossierUtilisateur) {
        m_avisDossierUtilisateur = false;
        m_interactions.information(MessageDossierUtilisateur(m_repertoireProgramme, m_dossierUtilisateur));
    }
    if (!QFileInfo(m_fichierDisciplinesOuFonctions).isFile())
        m_interactions.erreur(MessageCodesIntrouvables(m_fichierDisciplinesOuFonctions));
    if (QFileInfo::exists(m_fichierConfiguration))
        LitConfiguration(m_fichierConfiguration, m_options);
    ChargeDisciplinesOuFonctions(m_codes, m_fichierDisciplinesOuFonctions);
    m_reglesComptes = LitReglesComptes(FichierReglesComptes());

    QStringList lignes;
    if (QFileInfo::exists(m_fichierPrenomsAccentues) && LitLignesFichier(m_fichierPrenomsAccentues, lignes))
        m_prenomsCharges = TrieSansDoublons(lignes);
    else
        m_prenomsCharges = PrenomsAccentuesInternes();
    AfficheCaption();
}

QString Programme::AfficheCaption()
{
    const QString caption = QStringLiteral(":: Zelmor Tirolan V%1 :: %2 utilisateur(s)")
                                .arg(VersionTirolan)
                                .arg(NombreUsers(m_arbre.racine()));
    if (m_captionChangee)
        m_captionChangee(caption);
    return caption;
}

PrenomsAccentues Programme::indexPrenoms() const
{
    const QStringList lignes = lignesPrenoms();
    // The built-in list never changes: it is indexed once for the whole run, not at every load.
    if (lignes.isSharedWith(PrenomsAccentuesInternes())) {
        static const PrenomsAccentues interne(PrenomsAccentuesInternes());
        return interne;
    }
    return PrenomsAccentues(lignes);
}

void Programme::ImporterFichiers(const QStringList &chemins)
{
    if (m_chargement)
        return;
    QStringList eleves, sts, refuses;
    bool structures = false;
    for (const QString &chemin : chemins) {
        const std::optional<GenreFichier> genre = GenreDuFichier(chemin);
        if (genre == GenreFichier::Eleves) {
            eleves.append(chemin);
        } else if (genre == GenreFichier::Sts) {
            sts.append(chemin);
        } else {
            refuses.append(QDir::toNativeSeparators(chemin));
            structures = structures || genre == GenreFichier::Structures;
        }
    }
    if (!refuses.isEmpty())
        m_interactions.erreur(TextesImport::FichiersRefuses(refuses, structures));
    for (const QString &chemin : std::as_const(eleves))
        ImporterEleves(chemin);
    for (const QString &chemin : std::as_const(sts))
        ImporterSts(chemin);
}

std::function<void(const QString &)> Programme::remarques()
{
    return [this](const QString &ligne) { m_commentaires.remarque(ligne); };
}

} // namespace tirolan
