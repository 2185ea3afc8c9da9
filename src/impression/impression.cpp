/*
 * Turns a sheet request into pages or a file. Rassemble first gathers everything the sheet shows
 * from the Programme, computing the accounts when needed, and returns a reason instead when there
 * is nothing to print. Dessine then hands that content to the drawing function for its kind.
 * DessineFeuille draws on a paged device through a painter surface. EcritFeuille writes a PDF
 * built by Pdf, or a CSV for the anomalies report, and returns the message shown on completion.
 */
#include "impression/impression.h"

#include "app/programme.h"
#include "text/fichier.h"
#include "text/utilitaires.h"

#include <QDir>
#include <QPagedPaintDevice>

namespace tirolan {

namespace {

// What a sheet is drawn from, gathered before any page is begun.
struct Contenu {
    std::vector<SectionFeuilles> sections;
    std::vector<ListeClasse> listes;
    std::vector<GroupeAnomalies> anomalies;
    TexteFiches texte;
    std::optional<MatriceQr> qr;
    EnteteFeuilles entete;
    int nombre = 0; // slips, students or anomalies
};

// Gives the school's name for the header: its main denomination followed by its complement, or the
// UAJ code when there is no main denomination.
QString NomEtablissement(const Programme &p)
{
    const Etablissement &e = p.etablissement();
    if (e.EtabDenomPrinc.isEmpty())
        return e.EtabUAJ;
    // trimmed removes the trailing space that an empty complement would leave.
    return QStringLiteral("%1 %2").arg(e.EtabDenomPrinc, e.EtabDenomCompl).trimmed();
}

// Returns everything a sheet needs, or the reason nothing can be printed. It may compute the
// accounts as a side effect, which is why it takes the Programme as non-const.
Resultat<Contenu> Rassemble(Programme &p, const DemandeFeuille &demande)
{
    Contenu c;
    // The header is filled for every kind of sheet, before any of the kind-specific checks.
    c.entete = {NomEtablissement(p), p.DateDuJour()};
    switch (demande.genre) {
    case GenreFeuille::Identifiants: {
        // The credentials are refused while a load is in progress, before any account is computed.
        if (p.chargementEnCours())
            return Echec{QStringLiteral("Un chargement est en cours.")};
        if (!p.comptes() && !p.CalculerComptes())
            return Echec{QString()}; // the reason was shown by the accounts
        // comptes() is non-null here: either it already was, or CalculerComptes just succeeded.
        c.sections = SectionsIdentifiants(p.arbre(), p.comptes()->comptes, demande.tousLesComptes);
        for (const SectionFeuilles &s : c.sections)
            c.nombre += int(s.fiches.size());
        // Zero slips gives one of two messages: with tousLesComptes, no active account exists at
        // all; without it, no account has a password in memory.
        if (c.nombre == 0 && demande.tousLesComptes)
            return Echec{QStringLiteral("Aucun compte actif n'est à imprimer.")};
        if (c.nombre == 0)
            return Echec{QStringLiteral("Aucun compte n'a de mot de passe en mémoire : seuls les comptes nouveaux, de "
                                        "retour ou réinitialisés ont des identifiants à imprimer.")};
        c.texte = {p.reglesComptes().adresseConnexion, p.reglesComptes().phraseFeuilles};
        // The QR code is made only when a sign-in address is set. A failure to encode it stops the
        // whole sheet and returns its reason.
        if (!c.texte.adresse.isEmpty()) {
            Resultat<MatriceQr> qr = CodeQr(TexteQrAdresse(c.texte.adresse));
            if (!qr)
                return Echec{qr.raison()};
            c.qr = std::move(qr.valeur());
        }
        break;
    }
    case GenreFeuille::Listes:
        if (!p.comptes() && p.arbre().branche(GenreNoeud::BrancheEleves))
            p.CalculerComptes(); // the logins when the registry can be read; the lists without them otherwise
        // The lists are drawn even when the accounts could not be computed; comptes() is then null
        // and the login column stays empty.
        c.listes = ListesDesClasses(p.arbre(), p.comptes() ? &p.comptes()->comptes : nullptr);
        for (const ListeClasse &l : c.listes)
            c.nombre += int(l.eleves.size());
        // Only a tree with no class at all is refused; a class with no student still makes a list.
        if (c.listes.empty())
            return Echec{QStringLiteral("Aucune classe n'est chargée : chargez d'abord le fichier des élèves.")};
        break;
    case GenreFeuille::Anomalies:
        // The report needs a student file to have been loaded (its time is valid). Zero anomalies
        // is accepted and gives an empty report.
        if (!p.dernierFichierEleves().moment.isValid())
            return Echec{QStringLiteral("Aucun fichier des élèves n'est chargé : le rapport des anomalies porte sur "
                                        "ses vérifications.")};
        // Here nombre counts anomalies, and it is the figure the completion message reports.
        c.anomalies = AnomaliesParClasse(p.arbre(), p.anomalies());
        for (const GroupeAnomalies &g : c.anomalies)
            c.nombre += int(g.anomalies.size());
        break;
    }
    return c;
}

// Hands the gathered content to the drawing function for the requested kind and returns its page
// count. It returns 0 only when genre holds none of the three values.
int Dessine(Surface &support, const Contenu &c, const DemandeFeuille &d)
{
    switch (d.genre) {
    case GenreFeuille::Identifiants:
        return DessineIdentifiants(support, c.sections, d.disposition, c.texte, c.qr, c.entete);
    case GenreFeuille::Listes: return DessineListes(support, c.listes, c.entete);
    case GenreFeuille::Anomalies: return DessineAnomalies(support, c.anomalies, c.entete);
    }
    return 0;
}

QString Titre(GenreFeuille genre)
{
    switch (genre) {
    case GenreFeuille::Identifiants: return QStringLiteral("Identifiants de connexion");
    case GenreFeuille::Listes: return QStringLiteral("Listes des classes");
    case GenreFeuille::Anomalies: return QStringLiteral("Anomalies du fichier des élèves");
    }
    return {};
}

} // namespace

QString NomFeuilleParDefaut(GenreFeuille genre)
{
    switch (genre) {
    case GenreFeuille::Identifiants: return QStringLiteral("Identifiants.pdf");
    case GenreFeuille::Listes: return QStringLiteral("Listes des classes.pdf");
    case GenreFeuille::Anomalies: return QStringLiteral("Anomalies.pdf");
    }
    return {};
}

// The printer path: gather first, then draw on the device; no page is begun when gathering fails.
Resultat<int> DessineFeuille(QPagedPaintDevice &support, Programme &programme, const DemandeFeuille &demande)
{
    Resultat<Contenu> c = Rassemble(programme, demande);
    if (!c)
        return Echec{c.raison()};
    // The surface lives only for this drawing and is destroyed before the function returns.
    const std::unique_ptr<Surface> surface = SurfacePeintre(support);
    return Dessine(*surface, c.valeur(), demande);
}

// The file path: gather once, then write either a CSV or a PDF through EcritFichierEntier, which
// is given the bytes whole.
Resultat<QString> EcritFeuille(Programme &programme, const DemandeFeuille &demande, const QString &fichier)
{
    Resultat<Contenu> lu = Rassemble(programme, demande);
    if (!lu)
        return Echec{lu.raison()};
    const Contenu &c = lu.valeur();
    const QString nom = QDir::toNativeSeparators(fichier);
    // The CSV branch serves the anomalies report only; any other kind of sheet with a .csv name
    // still gets a PDF. The extension test ignores case.
    if (demande.genre == GenreFeuille::Anomalies && fichier.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        if (const Resultat<> e = EcritFichierEntier(fichier, CsvAnomalies(c.anomalies)); !e)
            return Echec{e.raison()};
        return QStringLiteral("Rapport des anomalies écrit dans \"%1\" : %2 %3.")
            .arg(nom, QString::number(c.nombre), Accorde(c.nombre, u"anomalie", u"anomalies"));
    }
    // Set by the drawing callback. Pdf may call it twice, and the count from the last call is the
    // one reported.
    int pages = 0;
    // About 600 bytes a slip, 150 a line of a list or of the report, and the fonts.
    const qsizetype attendue =
        256 * 1024 + qsizetype(c.nombre) * (demande.genre == GenreFeuille::Identifiants ? 640 : 160);
    // Example: 1000 slips reserve 262144 + 1000 × 640 = 902144 bytes, and 1000 students reserve
    // 262144 + 160000 = 422144.
    const QByteArray pdf = Pdf(
        Titre(demande.genre), [&](Surface &s) { pages = Dessine(s, c, demande); }, attendue);
    // Only the credentials file is written as secret, because it holds passwords; the lists and
    // the report are written normally.
    const bool secret = demande.genre == GenreFeuille::Identifiants;
    if (const Resultat<> e = EcritFichierEntier(fichier, pdf, secret); !e)
        return Echec{e.raison()};
    // The page count with its agreed noun, shared by the three messages below.
    const QString p = QStringLiteral("%1 %2").arg(QString::number(pages), Accorde(pages, u"page", u"pages"));
    switch (demande.genre) {
    case GenreFeuille::Identifiants:
        return QStringLiteral("Identifiants écrits dans \"%1\" : %2 %3, %4.\nCe fichier contient des mots de passe : "
                              "détruisez-le une fois les feuilles imprimées.")
            .arg(nom, QString::number(c.nombre), Accorde(c.nombre, u"compte", u"comptes"), p);
    case GenreFeuille::Listes:
        // The lists' message gives the number of classes as well as the number of students.
        return QStringLiteral("Listes des classes écrites dans \"%1\" : %2 %3, %4 %5, %6.")
            .arg(nom, QString::number(c.listes.size()), Accorde(qint64(c.listes.size()), u"classe", u"classes"),
                 QString::number(c.nombre), Accorde(c.nombre, u"élève", u"élèves"), p);
    case GenreFeuille::Anomalies:
        return QStringLiteral("Rapport des anomalies écrit dans \"%1\" : %2 %3, %4.")
            .arg(nom, QString::number(c.nombre), Accorde(c.nombre, u"anomalie", u"anomalies"), p);
    }
    return QString();
}

} // namespace tirolan
