/*
 * Reads and writes the accounts' own files: the CSV of imposed logins, the XML rules and the list
 * of reserved logins. LitIdentifiantsImposes decodes the file, picks the separator from the
 * header, finds the columns by their folded names, then turns each data row into an
 * IdentifiantImpose matched either by one key column or by names. LitReglesComptes starts from the
 * defaults and replaces only the values that pass their checks. EcritReglesComptes writes the same
 * element names that LitReglesComptes looks for. Unreadable rules or reserved-login files give
 * defaults or an empty list, never an error.
 */
#include "comptes/fichiers_comptes.h"

#include "import/xml_scanner.h"
#include "text/csv.h"
#include "text/fichier.h"
#include "text/fichier_texte.h"

#include <QFile>
#include <QFileInfo>

namespace tirolan {

Resultat<std::vector<IdentifiantImpose>> LitIdentifiantsImposes(const QString &chemin)
{
    // Every failure path goes through this, so each reason comes back in the same French sentence
    // naming the file.
    const auto echec = [&](const QString &raison) {
        return Echec{QStringLiteral("Impossible de lire les identifiants imposés \"%1\" : %2.").arg(chemin, raison)};
    };
    if (const QString raison = RaisonNonLisible(chemin); !raison.isEmpty())
        return echec(raison);
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return echec(QStringLiteral("accès refusé"));
    // The whole file is decoded first, because the separator is chosen from the decoded first
    // line.
    const QString texte = DecodeTexte(f.readAll());
    // The separator the header uses most.
    const QString entete = texte.section(QLatin1Char('\n'), 0, 0);
    // Ties go to ';': "Identifiant;Nom,Prénom" has one of each and is read with ';', and a
    // one-column header with neither is read with ';' too.
    const QChar separateur = entete.count(QLatin1Char(',')) > entete.count(QLatin1Char(';')) ? QLatin1Char(',')
                                                                                               : QLatin1Char(';');
    const Resultat<QList<QStringList>> lues = LitCsv(texte, separateur);
    if (!lues)
        return echec(lues.raison());
    const QList<QStringList> &lignes = lues.valeur();
    if (lignes.isEmpty())
        return echec(QStringLiteral("le fichier est vide"));
    // -1 means not found; only the first header matching each name is kept.
    int colonneIdentifiant = -1, colonneNom = -1, colonnePrenom = -1, colonneClasse = -1, colonneCle = -1;
    IdentifiantImpose::Cle cle = IdentifiantImpose::Cle::Noms;
    for (int i = 0; i < lignes.front().size(); ++i) {
        // Folding makes the match ignore case, accents and punctuation: "Numéro" gives "numero",
        // "ELEVE_ID" "eleveid", "SamAccountName" "samaccountname".
        const QString nom = PlieIdentifiant(lignes.front().at(i));
        // The login names are tested first, so a second login-like column falls through and
        // matches nothing else. Among key columns the first one wins, and its name fixes the key
        // kind for every row; "numero" and "id" both give Numero.
        if (colonneIdentifiant < 0
            && (nom == u"identifiant" || nom == u"login" || nom == u"uid" || nom == u"username"
                || nom == u"samaccountname"))
            colonneIdentifiant = i;
        else if (nom == u"nom" && colonneNom < 0)
            colonneNom = i;
        else if (nom == u"prenom" && colonnePrenom < 0)
            colonnePrenom = i;
        else if (nom == u"classe" && colonneClasse < 0)
            colonneClasse = i;
        else if (colonneCle < 0 && (nom == u"eleveid" || nom == u"ine" || nom == u"numero" || nom == u"elenoet" || nom == u"id")) {
            colonneCle = i;
            cle = nom == u"eleveid" ? IdentifiantImpose::Cle::EleveId
                : nom == u"ine"     ? IdentifiantImpose::Cle::Ine
                : nom == u"elenoet" ? IdentifiantImpose::Cle::Elenoet
                                    : IdentifiantImpose::Cle::Numero;
        }
    }
    if (colonneIdentifiant < 0)
        return echec(QStringLiteral("aucune colonne d'identifiant (Identifiant, Login, uid, username, SamAccountName)"));
    // Both checks run before any data row is read.
    if (colonneCle < 0 && (colonneNom < 0 || colonnePrenom < 0))
        return echec(QStringLiteral("ni colonne de clé (ELEVE_ID, INE, Numéro, ELENOET, ID) ni colonnes Nom et Prénom"));
    std::vector<IdentifiantImpose> r;
    // Row 0 is the header; ligne counts the header as 1, so the first data row is 2.
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QStringList &c = lignes.at(i);
        IdentifiantImpose imp;
        imp.ligne = int(i + 1);
        // QStringList::value gives an empty string past the end, so a short row reads missing
        // cells as empty instead of failing. Rows without a login are skipped; rows with a login
        // but an empty key or empty names are kept.
        imp.identifiant = c.value(colonneIdentifiant).trimmed();
        if (imp.identifiant.isEmpty())
            continue;
        imp.cle = cle;
        // With a key column the names are never read, even when Nom and Prénom columns exist.
        if (colonneCle >= 0) {
            imp.valeur = c.value(colonneCle).trimmed();
        } else {
            imp.nom = c.value(colonneNom).trimmed();
            imp.prenom = c.value(colonnePrenom).trimmed();
            if (colonneClasse >= 0)
                imp.classe = c.value(colonneClasse).trimmed();
        }
        r.push_back(std::move(imp));
    }
    return r;
}

ReglesComptes LitReglesComptes(const QString &chemin)
{
    ReglesComptes r;
    // No error is reported: an unreadable path simply gives the defaults.
    if (!RaisonNonLisible(chemin).isEmpty())
        return r;
    XmlScanner x;
    x.LoadFromFile(chemin);
    while (x.Scan()) {
        // Only text content is looked at; each value is matched by the current element's name.
        if (x.CurPartType() != XmlScanner::ptContent)
            continue;
        const QString v = x.CurContent();
        bool ok = false;
        // A mask is kept only when MasqueIdentifiant::Lit accepts it, and it is stored as read;
        // Lit trims before checking.
        if (x.CurNameIs(u"MasqueEleves") && MasqueIdentifiant::Lit(v))
            r.masqueEleves = v;
        else if (x.CurNameIs(u"MasquePersonnels") && MasqueIdentifiant::Lit(v))
            r.masquePersonnels = v;
        else if (x.CurNameIs(u"LongueurMaximale")) {
            const int n = v.toInt(&ok);
            // Outside 4 to 256, or not a number, the default of 20 stays.
            if (ok && n >= 4 && n <= 256)
                r.longueurMax = n;
        } else if (x.CurNameIs(u"FichierReserves")) {
            r.fichierReserves = v;
        } else if (x.CurNameIs(u"LongueurMotDePasse")) {
            const int n = v.toInt(&ok);
            if (ok && n >= ReglesComptes::LongueurMotDePasseMin && n <= ReglesComptes::LongueurMotDePasseMax)
                r.longueurMotDePasse = n;
        } else if (x.CurNameIs(u"MotDePasseDateNaissance")) {
            // Only the exact text "1" turns it on; "true" or "oui" read as off.
            r.motDePasseDateNaissance = v == u"1";
        } else if (x.CurNameIs(u"Domaine")) {
            // Unlike BaseDn and RacineGoogle below, an empty Domaine is kept, clearing the domain.
            r.domaine = v.trimmed();
        } else if (x.CurNameIs(u"BaseDn")) {
            if (!v.trimmed().isEmpty())
                r.baseDn = v.trimmed();
        } else if (x.CurNameIs(u"RacineGoogle")) {
            if (!v.trimmed().isEmpty())
                r.racineGoogle = v.trimmed();
        } else if (x.CurNameIs(u"Cibles")) {
            // Entries are split on commas with empty parts dropped, but are neither trimmed nor
            // checked against known targets.
            r.cibles = v.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (x.CurNameIs(u"ListeWindows1252")) {
            r.listeWindows1252 = v == u"1";
        } else if (x.CurNameIs(u"DossierExport")) {
            r.dossierExport = v;
        }
    }
    return r;
}

Resultat<> EcritReglesComptes(const QString &chemin, const ReglesComptes &regles)
{
    // Escaping keeps '&', '<', '>' and '"' in paths or masks from breaking the XML.
    const auto balise = [](const char *nom, const QString &valeur) {
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nom), valeur.toHtmlEscaped());
    };
    const QStringList lignes{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                             QStringLiteral("<ReglesComptes>"),
                             balise("MasqueEleves", regles.masqueEleves),
                             balise("MasquePersonnels", regles.masquePersonnels),
                             balise("LongueurMaximale", QString::number(regles.longueurMax)),
                             balise("FichierReserves", regles.fichierReserves),
                             balise("LongueurMotDePasse", QString::number(regles.longueurMotDePasse)),
                             balise("MotDePasseDateNaissance", regles.motDePasseDateNaissance ? QStringLiteral("1")
                                                                                              : QStringLiteral("0")),
                             balise("Domaine", regles.domaine),
                             balise("BaseDn", regles.baseDn),
                             balise("RacineGoogle", regles.racineGoogle),
                             balise("Cibles", regles.cibles.join(QLatin1Char(','))),
                             balise("ListeWindows1252", regles.listeWindows1252 ? QStringLiteral("1")
                                                                                : QStringLiteral("0")),
                             balise("DossierExport", regles.dossierExport),
                             QStringLiteral("</ReglesComptes>")};
    return EcritFichierEntier(chemin, TexteUtf8AvecBom(lignes));
}

QStringList LitIdentifiantsReserves(const QString &chemin)
{
    QStringList lignes, r;
    if (chemin.isEmpty() || !LitLignesFichier(chemin, lignes))
        return r;
    for (const QString &l : std::as_const(lignes)) {
        // Text from the first '#' on is dropped, so "print$ # partage" keeps "print$"; blank and
        // comment-only lines add nothing, and entries are lowered.
        const QString t = l.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!t.isEmpty())
            r.append(t.toLower());
    }
    return r;
}

} // namespace tirolan
