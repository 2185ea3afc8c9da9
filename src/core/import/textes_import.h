#pragma once

#include <QString>

// The texts of the two imports, as the administrator reads them.
namespace tirolan::TextesImport {

// Student import.
inline QString FiltreEleves()
{
    return QStringLiteral("Fichier XML Zippé|*.ZIP|Fichier XML|*.XML|Tous les fichiers|*.*");
}
inline QString NomEleves() { return QStringLiteral("ExportXML_ElevesSansAdresses.zip"); }
inline QString ArchiveStructures() { return QStringLiteral("ExportXML_Structures.ZIP"); }
inline QString PrefixeArchive() { return QStringLiteral("ExportXML_"); }
inline QString ExtensionXml() { return QStringLiteral(".XML"); }
inline QString NomStructures() { return QStringLiteral("Structures"); }
inline QString EnteteEleves(const QString &f) { return QStringLiteral("Fichier de la base élèves : \"%1\"").arg(f); }
inline QString DossierTemporaireImpossible(const QString &raison)
{
    return QStringLiteral("Impossible de créer un dossier temporaire :\n%1").arg(raison);
}
inline QString ArchiveIllisible(const QString &archive, const QString &raison)
{
    return QStringLiteral("Impossible d'ouvrir l'archive \"%1\" :\n%2.").arg(archive, raison);
}
inline QString ArchiveSansXml(const QString &xml)
{
    return QStringLiteral("L'archive ne contient pas le fichier XML !\n\"%1\"").arg(xml);
}
inline QString ErreurOuverture(const QString &archive)
{
    return QStringLiteral("Erreur lors de l'ouverture de : \"%1\"").arg(archive);
}
inline QString ResumeEleves(int classes, int base, int placees)
{
    return QStringLiteral("Nombre de classes : %1\nNombre d'élèves dans la base : %2\n"
                          "Nombre d'élèves dans les classes : %3")
        .arg(classes)
        .arg(base)
        .arg(placees);
}
inline QString ResumeElevesGroupes(int classes, int base, int placees, int groupes)
{
    return ResumeEleves(classes, base, placees) + QStringLiteral("\nNombre de groupes : %1").arg(groupes);
}
inline QString EleveSorti(const QString &titre, const QString &nom, const QString &prenom, const QString &id,
                          const QString &sortie)
{
    return QStringLiteral("L'élève \"%1 %2 %3\" (%4) est sorti depuis le %5").arg(titre, nom, prenom, id, sortie);
}
inline QString EleveSansDivision(const QString &titre, const QString &nom, const QString &prenom, const QString &id)
{
    return QStringLiteral("L'élève \"%1 %2 %3\" (%4) n'a pas de division").arg(titre, nom, prenom, id);
}

// Staff import.
inline QString FiltreSts() { return QStringLiteral("Fichier XML|*.XML|Tous les fichiers|*.*"); }
inline QString EnteteSts(const QString &f) { return QStringLiteral("Fichier de la base professeurs : \"%1\"").arg(f); }
inline QString CaptionEtablissement(const QString &denom, const QString &complement, const QString &uaj,
                                    const QString &codePostal, const QString &commune)
{
    return QStringLiteral("%1 %2 (%3) / %4 %5").arg(denom, complement, uaj, codePostal, commune);
}
inline QString ResumeSts(int secteurs, int administratifs, int disciplines, int professeurs)
{
    return QStringLiteral(
               "%1 Secteurs administratifs\n%2 Administratifs\n%3 Disciplines de professeurs\n%4 Professeurs")
        .arg(secteurs)
        .arg(administratifs)
        .arg(disciplines)
        .arg(professeurs);
}
inline QString CodeNonResolu(const QString &code, const QString &titre, const QString &nom, const QString &prenom,
                             const QString &id)
{
    return QStringLiteral("Le code de discipline (%1) de \"%2 %3 %4\" (%5) n'a pas été résolu")
        .arg(code, titre, nom, prenom, id);
}

} // namespace tirolan::TextesImport
