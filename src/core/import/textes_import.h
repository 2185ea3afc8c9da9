/*
 * Builds every message the student and staff imports show the administrator, each a French text
 * whose values are set by QString::arg; nothing here reads a file or keeps state, so the callers
 * choose when each one appears. The calls that pass several strings to one arg fill all
 * placeholders in a single pass, so a name that happens to hold "%2" stays as written. The numeric
 * summaries chain arg calls instead, each one filling the lowest placeholder still left.
 */
#pragma once

#include "text/utilitaires.h"

#include <QString>
#include <QStringList>

// The texts of the two imports, as the administrator reads them.
namespace tirolan::TextesImport {

// Student import.
inline QString EnteteEleves(const QString &f) { return QStringLiteral("Fichier de la base élèves : \"%1\"").arg(f); }
inline QString DossierTemporaireImpossible(const QString &raison)
{
    // The reason goes on a line of its own, after the colon.
    return QStringLiteral("Impossible de créer un dossier temporaire :\n%1").arg(raison);
}
inline QString ArchiveIllisible(const QString &archive, const QString &raison)
{
    // A period follows the reason, so a reason that already ends with one shows two.
    return QStringLiteral("Impossible d'ouvrir l'archive \"%1\" :\n%2.").arg(archive, raison);
}
inline QString ResumeEleves(int classes, int base, int placees)
{
    // Three lines, one count each: the chained arg calls fill %1, %2 and %3 in turn, so 12, 340,
    // 338 reads 12 classes, 340 students in the base and 338 placed in classes.
    return QStringLiteral("Nombre de classes : %1\nNombre d'élèves dans la base : %2\n"
                          "Nombre d'élèves dans les classes : %3")
        .arg(classes)
        .arg(base)
        .arg(placees);
}
inline QString ResumeElevesGroupes(int classes, int base, int placees, int groupes)
{
    // The same three lines with a fourth for the groups, so both summaries read alike up to it.
    return ResumeEleves(classes, base, placees) + QStringLiteral("\nNombre de groupes : %1").arg(groupes);
}
inline QString EleveSorti(const QString &titre, const QString &nom, const QString &prenom, const QString &id,
                          const QString &sortie)
{
    // The student is named as title, surname and first name in quotes, then the national number in
    // parentheses, then the leaving date exactly as the caller gives it.
    return QStringLiteral("L'élève \"%1 %2 %3\" (%4) est sorti depuis le %5").arg(titre, nom, prenom, id, sortie);
}
inline QString EleveInactif(const QString &titre, const QString &nom, const QString &prenom)
{
    // Unlike the other student messages, this one carries no national number.
    return QStringLiteral("L'élève \"%1 %2 %3\" est dans la division \"Inactifs\" : il n'est pas importé")
        .arg(titre, nom, prenom);
}
inline QString EleveSansDivision(const QString &titre, const QString &nom, const QString &prenom, const QString &id)
{
    return QStringLiteral("L'élève \"%1 %2 %3\" (%4) n'a pas de division").arg(titre, nom, prenom, id);
}

// Staff import.
inline QString EnteteSts(const QString &f) { return QStringLiteral("Fichier de la base professeurs : \"%1\"").arg(f); }
inline QString CaptionEtablissement(const QString &denom, const QString &complement, const QString &uaj,
                                    const QString &codePostal, const QString &commune)
{
    // The name and its complement, the school code in parentheses, then the postcode and town
    // after a slash.
    return QStringLiteral("%1 %2 (%3) / %4 %5").arg(denom, complement, uaj, codePostal, commune);
}
inline QString ResumeSts(int secteurs, int administratifs, int disciplines, int professeurs)
{
    // Four lines, each a count followed by what it counts, filled in the order secteurs,
    // administratifs, disciplines, professeurs.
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
    // The unresolved code comes first, then the person in the same title-surname-first-name form
    // the student messages use.
    return QStringLiteral("Le code de discipline (%1) de \"%2 %3 %4\" (%5) n'a pas été résolu")
        .arg(code, titre, nom, prenom, id);
}

// Recognising a file before the tree is touched.
inline QString StructuresAuLieuDEleves(const QString &f)
{
    // This message and the four after it each name the file the user gave and say what kind of
    // file it really is, so the user can pick the right one.
    return QStringLiteral("Le fichier \"%1\" est le fichier des structures de SIECLE, pas celui des élèves.").arg(f);
}
inline QString StsAuLieuDEleves(const QString &f)
{
    return QStringLiteral("Le fichier \"%1\" est un fichier STS Web, pas le fichier des élèves de SIECLE.").arg(f);
}
inline QString ResponsablesAuLieuDEleves(const QString &f)
{
    return QStringLiteral("Le fichier \"%1\" est le fichier des responsables de SIECLE, pas celui des élèves.").arg(f);
}
inline QString EmploiDuTempsAuLieuDeSts(const QString &f)
{
    return QStringLiteral("Le fichier \"%1\" est le fichier d'emploi du temps envoyé à STS Web, pas l'export STS Web "
                          "des personnels (sts_emp_…).")
        .arg(f);
}
inline QString SiecleAuLieuDeSts(const QString &f)
{
    return QStringLiteral("Le fichier \"%1\" est un fichier de SIECLE, pas un fichier STS Web.").arg(f);
}
inline QString RacineInattendue(const QString &f, const QString &racine)
{
    // The root name is shown between angle brackets, as it stands at the start of the file.
    return QStringLiteral("Le fichier \"%1\" n'est pas celui attendu : il commence par <%2>.").arg(f, racine);
}
inline QString PasXml(const QString &f)
{
    return QStringLiteral("Le fichier \"%1\" n'est pas un fichier XML lisible.").arg(f);
}
inline QString FichierIllisible(const QString &f, const QString &raison)
{
    // A period follows the reason, as in ArchiveIllisible.
    return QStringLiteral("Impossible de lire le fichier \"%1\" : %2.").arg(f, raison);
}
// Lower case with no final period: the form that the reason of FichierIllisible takes, since that
// message adds its own stop.
inline QString RaisonAccesRefuse() { return QStringLiteral("accès refusé"); }
inline QString StructuresNonLues(const QString &f, const QString &racine)
{
    return QStringLiteral("Le fichier des structures \"%1\" n'a pas été lu : il commence par <%2>.").arg(f, racine);
}
inline QString StructuresNonXml(const QString &f)
{
    return QStringLiteral("Le fichier des structures \"%1\" n'a pas été lu : ce n'est pas un fichier XML lisible.")
        .arg(f);
}

// Files given together (dropped, recent, on the command line) that are not loaded that way.
inline QString FichiersRefuses(const QStringList &refuses, bool structures)
{
    // One quoted line for each file refused, in the order given.
    QStringList lignes;
    for (const QString &f : refuses)
        lignes.append(QStringLiteral("\"%1\"").arg(f));
    // The plural heading is used only for two files or more, so an empty list still gets the
    // singular heading, followed by no file.
    QString texte = (refuses.size() > 1 ? QStringLiteral("Ces fichiers ne peuvent pas être chargés ainsi :\n")
                                        : QStringLiteral("Ce fichier ne peut pas être chargé ainsi :\n"))
        + lignes.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nFichiers acceptés : l'archive des élèves (ExportXML_ElevesSansAdresses.zip) ou son "
                         "fichier XML (ElevesSansAdresses.xml), et le fichier STS Web "
                         "(sts_emp_NumEtab_Année.xml).");
    // The note on the structures file is added only when the caller says one was refused.
    if (structures)
        texte += QStringLiteral("\nLe fichier des structures est lu avec l'archive des élèves, quand il est dans "
                                "le même dossier qu'elle.");
    return texte;
}

// A file cut short, a renamed download, mixed encodings.
inline QString FichierIncomplet(const QString &f)
{
    // The text states that nothing was loaded, so it fits only a load that stops at the first cut
    // file.
    return QStringLiteral("Le fichier \"%1\" est incomplet : il s'arrête avant sa fin. Rien n'a été chargé ; "
                          "téléchargez-le à nouveau.")
        .arg(f);
}
inline QString StructuresUtilisees(const QString &f)
{
    return QStringLiteral("Fichier des structures utilisé : \"%1\"").arg(f);
}
inline QString EncodageCorrige(const QString &f, int nombre, const QString &lu, const QString &annonce)
{
    // The count is made a string so that all five values go through one arg call; Accorde is given
    // the count with both forms of the noun.
    return QStringLiteral("Encodage corrigé dans \"%1\" : %2 %3 en %4 alors que le fichier annonce %5")
        .arg(f, QString::number(nombre), Accorde(nombre, u"texte lu", u"textes lus"), lu, annonce);
}

// The checks of the students read.
inline QString SansNumeroNational(const QString &titre, const QString &nom, const QString &prenom)
{
    return QStringLiteral("L'élève \"%1 %2 %3\" n'a pas de numéro national").arg(titre, nom, prenom);
}
inline QString NumeroNationalEnDouble(const QString &titre, const QString &nom, const QString &prenom,
                                      const QString &id, const QString &titre1, const QString &nom1,
                                      const QString &prenom1)
{
    // The first three values are the student told of, with their number; the last three name the
    // student who already holds that number.
    return QStringLiteral("L'élève \"%1 %2 %3\" (%4) a le même numéro national que \"%5 %6 %7\"")
        .arg(titre, nom, prenom, id, titre1, nom1, prenom1);
}
inline QString SexeInconnu(const QString &titre, const QString &nom, const QString &prenom, const QString &id,
                           const QString &code)
{
    // The text announces the "M." title, so it holds only where the record's title was set that
    // way for codes other than 1 and 2.
    return QStringLiteral("L'élève \"%1 %2 %3\" (%4) n'a pas de sexe connu (code \"%5\") : titre \"M.\" par défaut")
        .arg(titre, nom, prenom, id, code);
}
inline QString SansNom(const QString &titre, const QString &nom, const QString &prenom, const QString &id)
{
    return QStringLiteral("L'élève \"%1 %2 %3\" (%4) n'a pas de nom").arg(titre, nom, prenom, id);
}
inline QString SansPrenom(const QString &titre, const QString &nom, const QString &prenom, const QString &id)
{
    return QStringLiteral("L'élève \"%1 %2 %3\" (%4) n'a pas de prénom").arg(titre, nom, prenom, id);
}
inline QString DateNaissanceInvalide(const QString &titre, const QString &nom, const QString &prenom, const QString &id,
                                     const QString &date)
{
    return QStringLiteral("L'élève \"%1 %2 %3\" (%4) n'a pas de date de naissance valide (\"%5\")")
        .arg(titre, nom, prenom, id, date);
}

// Files that do not belong together.
inline QString AutreEtablissement(const QString &f, const QString &lu, const QString &charge)
{
    // This warning and the next both begin with "Attention" and name the value read before the
    // value already loaded.
    return QStringLiteral("Attention : le fichier \"%1\" est celui de l'établissement %2, alors que les données "
                          "déjà chargées sont celles de l'établissement %3")
        .arg(f, lu, charge);
}
inline QString AutreAnnee(const QString &f, const QString &lu, const QString &charge)
{
    return QStringLiteral("Attention : le fichier \"%1\" est de l'année scolaire %2, alors que les données déjà "
                          "chargées sont de l'année scolaire %3")
        .arg(f, lu, charge);
}

} // namespace tirolan::TextesImport
