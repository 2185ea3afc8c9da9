#include "app/programme.h"

#include "app/options.h"
#include "text/fichier.h"
#include "text/fichier_texte.h"
#include "text/utilitaires.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>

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
    m_arbre.progression = [this] { m_interactions.progression(); };
}

Programme::~Programme() = default;

void Programme::initialiseChemins(const QString &repertoireProgramme)
{
    m_repertoireProgramme = QDir(repertoireProgramme).absolutePath();
    if (!m_repertoireProgramme.endsWith(QLatin1Char('/')))
        m_repertoireProgramme += QLatin1Char('/');
    // Files made on Windows may come with any letter case; the expected name is kept otherwise.
    auto trouve = [this](const QString &nom) {
        const QString f = TrouveSansCasse(m_repertoireProgramme, nom);
        return f.isEmpty() ? m_repertoireProgramme + nom : f;
    };
    m_fichierDisciplinesOuFonctions = trouve(QStringLiteral("DisciplinesOuFonctions.csv"));
    m_fichierConfiguration = trouve(QStringLiteral("Tirolan.xml"));
    m_fichierPrenomsAccentues = trouve(QStringLiteral("PrenomsAccentues.TXT"));
}

QString Programme::MessageCodesIntrouvables(const QString &chemin)
{
    return QStringLiteral("Le fichier \"%1\" est introuvable !\nLes codes de \"disciplines\" et de "
                          "\"fonctions\" ne pourront pas être traduits !")
        .arg(chemin);
}

void Programme::Demarrage()
{
    if (!QFileInfo(m_fichierDisciplinesOuFonctions).isFile())
        m_interactions.erreur(MessageCodesIntrouvables(m_fichierDisciplinesOuFonctions));
    if (QFileInfo::exists(m_fichierConfiguration))
        LitConfiguration(m_fichierConfiguration, m_options);
    ChargeDisciplinesOuFonctions(m_codes, m_fichierDisciplinesOuFonctions);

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

PrenomsAccentues Programme::indexPrenoms() const { return PrenomsAccentues(lignesPrenoms()); }

std::function<void(const QString &)> Programme::remarques()
{
    return [this](const QString &ligne) { m_commentaires.remarque(ligne); };
}

} // namespace tirolan
