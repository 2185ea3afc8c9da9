#include "app/programme.h"

#include "text/fichier.h"
#include "import/listes_eleves.h"
#include "import/xml_scanner.h"
#include "text/fichier_texte.h"
#include "text/utilitaires.h"

#include <QDir>
#include <QFileInfo>

namespace tirolan {

Programme::Programme(Interactions &interactions, Journal &journal)
    : commentaires(journal)
    , m_interactions(interactions)
{
#if QT_POINTER_SIZE == 8
    Plateforme = QStringLiteral("Linux64");
#else
    Plateforme = QStringLiteral("Linux32");
#endif
#ifdef Q_OS_WIN
    Plateforme = QStringLiteral("Win64");
#endif
    DateDuJour = QDate::currentDate();
    prenomsCharges = PrenomsAccentuesInternes();
    arbre.progression = [this] { m_interactions.progression(); };
}

Programme::~Programme() = default;

void Programme::initialiseChemins(const QString &repertoireProgramme)
{
    RepertoireProgramme = QDir(repertoireProgramme).absolutePath();
    if (!RepertoireProgramme.endsWith(QLatin1Char('/')))
        RepertoireProgramme += QLatin1Char('/');
    // Files made on Windows may come with any letter case; the expected name is kept otherwise.
    auto trouve = [this](const QString &nom) {
        const QString f = TrouveSansCasse(RepertoireProgramme, nom);
        return f.isEmpty() ? RepertoireProgramme + nom : f;
    };
    FichierDisciplinesOuFonctions = trouve(QStringLiteral("DisciplinesOuFonctions.csv"));
    FichierConfiguration = trouve(QStringLiteral("Tirolan.xml"));
    FichierPrenomsAccentues = trouve(QStringLiteral("PrenomsAccentues.TXT"));
}

QString Programme::MessageCodesIntrouvables(const QString &chemin)
{
    return QStringLiteral("Le fichier \"%1\" est introuvable !\nLes codes de \"disciplines\" et de "
                          "\"fonctions\" ne pourront pas être traduits !")
        .arg(chemin);
}

void Programme::Demarrage()
{
    if (!QFileInfo::exists(FichierDisciplinesOuFonctions))
        m_interactions.erreur(MessageCodesIntrouvables(FichierDisciplinesOuFonctions));
    if (QFileInfo::exists(FichierConfiguration))
        LitConfiguration(FichierConfiguration, options);
    ChargeDisciplinesOuFonctions(ListeDisciplinesOuFonctions, FichierDisciplinesOuFonctions);

    QStringList lignes;
    if (QFileInfo::exists(FichierPrenomsAccentues) && LitLignesFichier(FichierPrenomsAccentues, lignes))
        prenomsCharges = TrieSansDoublons(lignes);
    else
        prenomsCharges = PrenomsAccentuesInternes();
    AfficheCaption();
}

QString Programme::AfficheCaption()
{
    const QString caption = QStringLiteral(":: Zelmor Tirolan V%1 :: %2 utilisateur(s)")
                                .arg(VersionTirolan)
                                .arg(NombreUsers(arbre.racine()));
    if (captionChangee)
        captionChangee(caption);
    return caption;
}

PrenomsAccentues Programme::indexPrenoms() const
{
    return PrenomsAccentues(lignesPrenoms ? lignesPrenoms() : prenomsCharges);
}

} // namespace tirolan
