/*
 * Holds the single table of the 30 options of tirolan-cli and derives everything else from it:
 * lookup by name or alias, the check for a PDF command, the "--help" text and the roff sections of
 * the manual page. Texte turns the table's UTF-16 pointers, some of them null, into QString;
 * Entete and Roff shape one entry for the help text and for the manual. Both generators walk Table
 * in its own order and group entries by Genre, with the Aide entry listed among the settings. The
 * keys given to --option come from Options, so the manual follows the options model.
 */
#include "cli/options_ligne_de_commande.h"

#include "model/options.h"

#include <QStringList>

#include <array>

namespace tirolan {

namespace {

using O = OptionLigneDeCommande;

// The size must equal the number of entries: one initializer too many fails to compile, and one
// too few leaves value-initialized entries with null texts that every loop here would still visit.
// Entries are found by their code field, never by index, since the Code enum's order differs from
// the table's (ExporterComptes). The help and manual list entries in this order. In aide, '\n'
// starts a continuation line. In manuel, a pair of '*' marks italics.
constexpr std::array<OptionLigneDeCommande, 30> Table{{
    {O::Commande, O::Eleves, u"--eleves", nullptr, u"FICHIER",
     u"importe les élèves (archive ExportXML_ElevesSansAdresses.zip\n"
     u"ou fichier XML), comme le menu « Charger le fichier XML zippé des élèves »",
     u"Importe les élèves de *FICHIER* (archive *ExportXML_ElevesSansAdresses.zip* ou fichier XML), comme le "
     u"menu « Charger le fichier XML zippé des élèves » du programme. L'archive *ExportXML_Structures.zip* posée "
     u"à côté est lue avec elle."},
    {O::Commande, O::Sts, u"--sts", nullptr, u"FICHIER",
     u"importe les personnels (fichier STS Web sts_emp_RNE_ANNEE.xml)",
     u"Importe les personnels du fichier STS Web *FICHIER* (*sts_emp_RNE_ANNEE.xml*)."},
    {O::Commande, O::Exporter, u"--exporter", nullptr, u"BRANCHE=FICHIER",
     u"exporte la branche de premier niveau BRANCHE au format CSV\n"
     u"(Elèves, Groupes interclasses, Professeurs, Administratifs, ?)",
     u"Exporte au format CSV, dans *FICHIER*, la branche de premier niveau *BRANCHE* de l'arbre : Elèves, "
     u"Groupes interclasses, Professeurs, Administratifs ou ? (les personnels que STS Web ne range ni parmi les "
     u"professeurs ni parmi les administratifs)."},
    {O::Commande, O::Arbre, u"--arbre", nullptr, nullptr, u"affiche l'arbre des utilisateurs, un noeud par ligne",
     u"Affiche l'arbre des utilisateurs sur la sortie standard, un nœud par ligne, deux blancs de retrait par "
     u"niveau."},
    {O::Commande, O::Commentaires, u"--commentaires", nullptr, nullptr, u"affiche le journal des commentaires",
     u"Affiche le journal des commentaires des imports."},
    {O::Commande, O::Comparer, u"--comparer", nullptr, u"FICHIER",
     u"compare les élèves chargés avec un export précédent (archive ou XML)",
     u"Compare les élèves chargés avec un export précédent des élèves, *FICHIER* (archive ou fichier XML), lu "
     u"avec les mêmes options ; l'arbre chargé n'est pas modifié. Les élèves sont appariés par leur numéro "
     u"national, ou, quand l'un d'eux n'en a pas, par leurs nom, prénoms et date de naissance."},
    {O::Commande, O::ComparerSts, u"--comparer-sts", nullptr, u"FICHIER",
     u"compare les personnels chargés avec un fichier STS Web précédent",
     u"Compare les personnels chargés avec un fichier STS Web précédent, *FICHIER* ; les personnels sont "
     u"appariés par leur identifiant STS."},
    {O::Commande, O::Changements, u"--changements", nullptr, nullptr, u"affiche les changements trouvés, un par ligne",
     u"Affiche les changements trouvés par la dernière comparaison, un par ligne : leur nature (arrivée, départ, "
     u"changement de classe, changement d'identité, changement de classes enseignées), la personne, son numéro, "
     u"puis l'avant et l'après."},
    {O::Commande, O::ExporterChangements, u"--exporter-changements", nullptr, u"FICHIER",
     u"exporte les changements au format CSV",
     u"Écrit les changements trouvés dans *FICHIER*, au format CSV (Changement;Groupe primaire;Groupe "
     u"secondaire;Titre;Prénom;Nom;Date de naissance;Numéro;Avant;Après) ; quand il n'y en a aucun, le fichier "
     u"n'a que sa ligne d'en-tête."},
    {O::Commande, O::Comptes, u"--comptes", nullptr, nullptr,
     u"affiche les comptes des personnes chargées, un par ligne :\n"
     u"État;Profil;Clé;Identifiant;Nom;Prénom;Classe ou discipline",
     u"Calcule les comptes des personnes chargées d'après le registre et les règles, et les affiche, un par "
     u"ligne : État;Profil;Clé;Identifiant;Nom;Prénom;Classe ou discipline. Le registre n'est pas écrit."},
    {O::Commande, O::ValiderComptes, u"--valider-comptes", nullptr, nullptr,
     u"enregistre le registre des comptes (sans cela il est lu, jamais écrit)",
     u"Enregistre les comptes calculés dans le registre (*Comptes.csv*) : identifiants attribués, départs, "
     u"retours. Sans cette commande, le registre est lu et jamais écrit."},
    {O::Commande, O::ExporterComptes, u"--exporter-comptes", nullptr, u"CIBLE=FICHIER",
     u"écrit les comptes pour un système (répétable) : ldif, ad, google,\n"
     u"entra, moodle ou liste",
     u"Écrit les comptes calculés dans *FICHIER* au format que lit le système *CIBLE* : ldif (annuaire LDAP), ad "
     u"(Active Directory : FICHIER, puis ses voisins -groupes et -desactiver), google (Google Workspace, et son "
     u"voisin -suspendre), entra (Microsoft Entra ID, et son voisin -blocage), moodle ou liste (la liste du "
     u"programme). Répétable : les mêmes mots de passe vont dans tous les fichiers d'une même exécution. Les "
     u"fichiers ne sont lisibles que par leur propriétaire ; supprimez-les une fois importés."},
    {O::Commande, O::PdfIdentifiants, u"--pdf-identifiants", nullptr, u"FICHIER",
     u"écrit les identifiants et mots de passe à distribuer (PDF, lisible\n"
     u"par son seul propriétaire ; voir --disposition)",
     u"Écrit dans *FICHIER* (PDF, A4) les identifiants à distribuer : une section par classe, puis les "
     u"personnels par discipline ou fonction ; chaque fiche porte le nom, la classe ou la discipline, "
     u"l'identifiant, le mot de passe, l'adresse de connexion et son code QR, et la phrase des fiches (règles des "
     u"comptes). Seuls les comptes qui ont un mot de passe en mémoire (nouveaux, de retour) sont imprimés. Le "
     u"fichier n'est lisible que par son propriétaire : détruisez-le une fois imprimé."},
    {O::Commande, O::PdfListes, u"--pdf-listes", nullptr, u"FICHIER",
     u"écrit les listes des classes (PDF)",
     u"Écrit dans *FICHIER* (PDF, A4) la liste de chaque classe : nom, prénom, date de naissance et identifiant "
     u"des élèves, leur nombre et la date."},
    {O::Commande, O::RapportAnomalies, u"--rapport-anomalies", nullptr, u"FICHIER",
     u"écrit le rapport des anomalies du fichier des élèves (PDF,\nou CSV si FICHIER finit par .csv)",
     u"Écrit dans *FICHIER* le rapport des anomalies trouvées par les vérifications du chargement des élèves "
     u"(numéro national absent ou en double, sexe inconnu, nom ou prénom absent, date de naissance impossible, "
     u"élève sans classe, textes réparés d'un mauvais encodage), groupées par classe, avec ce qu'il faut corriger "
     u"dans SIECLE : en PDF, ou en CSV quand *FICHIER* finit par .csv."},
    {O::Reglage, O::Configuration, u"--configuration", nullptr, u"FICHIER",
     u"fichier de configuration (par défaut Tirolan.xml à côté du programme ;\nlu s'il existe, jamais écrit)",
     u"Fichier de configuration des neuf options (par défaut *Tirolan.xml* du programme, voir FICHIERS). Il est "
     u"lu s'il existe et n'est jamais écrit."},
    {O::Reglage, O::Codes, u"--codes", nullptr, u"FICHIER",
     u"table des codes (par défaut DisciplinesOuFonctions.csv à côté du programme)",
     u"Table des codes des disciplines et des fonctions (par défaut *DisciplinesOuFonctions.csv*, voir "
     u"FICHIERS)."},
    {O::Reglage, O::Prenoms, u"--prenoms", nullptr, u"FICHIER",
     u"prénoms accentués (par défaut PrenomsAccentues.TXT à côté du programme,\nsinon la liste intégrée)",
     u"Liste des prénoms accentués, un par ligne (par défaut *PrenomsAccentues.TXT* à côté du programme, sinon "
     u"la liste intégrée de 221 prénoms)."},
    {O::Reglage, O::Option, u"--option", nullptr, u"CLE=0|1",
     u"règle une option par sa clé de configuration (répétable), par exemple\n--option ImporterElevesActifs=0",
     u"Règle une option par sa clé de configuration ; répétable."},
    {O::Reglage, O::DateDuJour, u"--date-du-jour", nullptr, u"JJ/MM/AAAA",
     u"jour de référence du filtre des élèves actifs (par défaut aujourd'hui)",
     u"Jour de référence du filtre des élèves actifs (par défaut aujourd'hui)."},
    {O::Reglage, O::Registre, u"--registre", nullptr, u"FICHIER",
     u"registre des comptes (par défaut Comptes.csv à côté de la configuration)",
     u"Registre des comptes, qui garde les identifiants d'une année à l'autre (par défaut *Comptes.csv* à côté "
     u"du fichier de configuration)."},
    {O::Reglage, O::RegleEleves, u"--regle-eleves", nullptr, u"MASQUE",
     u"règle des identifiants des élèves (prenom.nom, p.nom, pnom, nomp,\nprenom.nomJJMM…)",
     u"Règle des identifiants des élèves : un masque fait de *prenom*, *nom*, *p* (initiale du prénom), *n* "
     u"(initiale du nom), *JJ*, *MM*, *AAAA* (naissance) et de séparateurs, par exemple prenom.nom, p.nom, nomp."},
    {O::Reglage, O::ReglePersonnels, u"--regle-personnels", nullptr, u"MASQUE",
     u"règle des identifiants des personnels",
     u"Règle des identifiants des personnels, écrite comme celle des élèves."},
    {O::Reglage, O::Longueur, u"--longueur", nullptr, u"N",
     u"longueur maximale des identifiants (20 par défaut)",
     u"Longueur maximale des identifiants, de 4 à 256 (20 par défaut) ; le chiffre qui départage deux "
     u"homonymes tient dans cette longueur."},
    {O::Reglage, O::IdentifiantsImposes, u"--identifiants-imposes", nullptr, u"FICHIER",
     u"identifiants à reprendre d'une liste existante (CSV)",
     u"Liste CSV d'identifiants existants à reprendre, avec une ligne d'en-tête : une colonne de clé (ELEVE_ID, "
     u"INE, Numéro, ELENOET, ID) ou bien Nom et Prénom (et Classe), et une colonne d'identifiant (Identifiant, "
     u"Login, uid, username, SamAccountName)."},
    {O::Reglage, O::AfficherMotsDePasse, u"--afficher-mots-de-passe", nullptr, nullptr,
     u"ajoute le mot de passe à chaque ligne de --comptes",
     u"Ajoute le mot de passe initial à chaque ligne de *--comptes* (vide pour un compte qui en a déjà un)."},
    {O::Reglage, O::ChangementsSeulement, u"--changements-seulement", nullptr, nullptr,
     u"--exporter-comptes n'écrit que les changements depuis la dernière\nvalidation du registre",
     u"*--exporter-comptes* n'écrit que ce qui a changé depuis la dernière validation du registre (nouveaux "
     u"comptes, retours, changements d'identité ou de classe, départs) au lieu de tous les comptes actifs."},
    {O::Reglage, O::Disposition, u"--disposition", nullptr, u"fiches|etiquettes",
     u"mise en page de --pdf-identifiants : 8 fiches à découper par page\n"
     u"(par défaut) ou 3 × 8 étiquettes de 70 × 37 mm",
     u"Mise en page de *--pdf-identifiants* : fiches, huit par page avec des traits de coupe (par défaut), ou "
     u"etiquettes, planches de 3 × 8 étiquettes de 70 × 37 mm."},
    {O::Reglage, O::TousLesComptes, u"--tous-les-comptes", nullptr, nullptr,
     u"--pdf-identifiants imprime tous les comptes actifs, sans mot de passe\n"
     u"pour ceux qui en ont déjà un",
     u"*--pdf-identifiants* imprime une fiche pour chaque compte actif ; ceux dont le mot de passe n'est pas en "
     u"mémoire (comptes déjà validés) sont imprimés sans mot de passe (« inchangé »). Sans ce réglage, seuls les "
     u"comptes nouveaux, de retour ou réinitialisés sont imprimés."},
    {O::Aide, O::AfficheAide, u"--help", u"-h", nullptr, u"affiche cette aide",
     u"Affiche l'aide et s'arrête. Sans commande, l'aide est affichée comme une erreur d'usage."},
}};

// A null pointer gives a null QString, so the optional alias and valeur fields can be passed
// without a check. A non-null pointer is read up to its terminating zero.
QString Texte(const char16_t *t) { return t ? QString::fromUtf16(t) : QString(); }

// The configuration keys, as --option takes them.
QStringList Cles()
{
    QStringList cles;
    // One string per key, in the order Options::Cles() gives them.
    for (const Options::Cle &c : Options::Cles())
        cles.append(QString::fromUtf16(c.nom));
    return cles;
}

// "--eleves FICHIER", "--help, -h".
QString Entete(const OptionLigneDeCommande &o)
{
    // For example, "--eleves" with valeur "FICHIER" gives "--eleves FICHIER", and "--help" with
    // alias "-h" and no valeur gives "--help, -h". An entry with both would read "name, alias
    // VALUE".
    QString e = Texte(o.nom);
    if (o.alias)
        e += QStringLiteral(", ") + Texte(o.alias);
    if (o.valeur)
        e += QLatin1Char(' ') + Texte(o.valeur);
    return e;
}

// Plain text for roff: backslashes and hyphens written as roff wants them, a line never starts
// with a control character, and the words between '*' set in italics.
QString Roff(const QString &texte)
{
    QString r;
    // Toggled by each '*', which is itself dropped. The '*' must come in pairs, or the rest of the
    // paragraph stays in italics with no closing \fR.
    bool italique = false;
    for (const QChar c : texte) {
        if (c == QLatin1Char('*')) {
            r += italique ? QStringLiteral("\\fR") : QStringLiteral("\\fI");
            italique = !italique;
        } else if (c == QLatin1Char('\\')) {
            // In roff a bare backslash starts an escape; \e prints a backslash.
            r += QStringLiteral("\\e");
        } else if (c == QLatin1Char('-')) {
            // \- is roff's minus sign, so the hyphens of option names print as typed rather than
            // as typographic hyphens. For example, "*--comptes*" becomes "\fI\-\-comptes\fR".
            r += QStringLiteral("\\-");
        } else {
            r += c;
        }
    }
    // Tested on the escaped result, at the start of the whole text only. \& is a zero-width
    // character that stops roff reading a leading '.' or '\'' as a request. The table's manuel
    // texts contain no '\n', so no other line start can occur.
    if (r.startsWith(QLatin1Char('.')) || r.startsWith(QLatin1Char('\'')))
        r.prepend(QStringLiteral("\\&"));
    return r;
}

} // namespace

// A view of the static table, valid for the whole run of the program.
std::span<const OptionLigneDeCommande> OptionsLigneDeCommande() { return Table; }

// Linear search over the table for an exact, case-sensitive match of the name or the alias. The
// first match wins. The returned pointer points into the static Table.
const OptionLigneDeCommande *ChercheOption(const QString &nom)
{
    for (const OptionLigneDeCommande &o : Table)
        if (nom == Texte(o.nom) || (o.alias && nom == Texte(o.alias)))
            return &o;
    return nullptr;
}

bool DemandeImpression(const QStringList &arguments)
{
    // Each argument is looked up as if it were an option name, values included, so no parsing is
    // needed before the application object exists. --rapport-anomalies counts even when its
    // FICHIER ends in .csv.
    for (const QString &a : arguments)
        if (const OptionLigneDeCommande *o = ChercheOption(a); o
            && (o->code == O::PdfIdentifiants || o->code == O::PdfListes || o->code == O::RapportAnomalies))
            return true;
    return false;
}

QString TexteAide()
{
    // The name and its value in a column of 26 characters; a longer one pushes its text along.
    constexpr int Colonne = 26;
    const auto liste = [](O::Genre genre) {
        QString t;
        for (const OptionLigneDeCommande &o : Table) {
            // The Aide entry is taken with the settings, so "--help" comes last under Réglages.
            // SectionsManuel keeps the same filter so that both outputs agree.
            if (o.genre != genre && !(genre == O::Reglage && o.genre == O::Aide))
                continue;
            const QString entete = Entete(o);
            // Splitting a text with no '\n', or an empty one, still gives one element, so
            // constFirst below always has a line to take.
            const QStringList lignes = Texte(o.aide).split(QLatin1Char('\n'));
            t += QStringLiteral("  ") + entete
                + QString(qMax(2, Colonne - int(entete.size())), QLatin1Char(' ')) + lignes.constFirst()
                + QLatin1Char('\n');
            for (qsizetype i = 1; i < lignes.size(); ++i)
                t += QString(Colonne + 2, QLatin1Char(' ')) + lignes[i] + QLatin1Char('\n');
        }
        return t;
    };
    // Commands are listed before settings, each group in table order. The closing lines repeat the
    // exit statuses LigneDeCommande returns.
    return QStringLiteral("Usage : tirolan-cli [réglages] [commandes]\n\nCommandes, exécutées dans l'ordre donné :\n")
        + liste(O::Commande)
        + QStringLiteral("\nRéglages, pris en compte avant la première commande où qu'ils soient :\n")
        + liste(O::Reglage)
        + QStringLiteral("\nLes messages d'information vont sur la sortie standard, les erreurs sur la sortie "
                         "d'erreur.\nCode de retour : 0 sans erreur, 1 si une erreur a été signalée, 2 pour une "
                         "erreur d'usage.\n");
}

QString SectionsManuel()
{
    const auto section = [](const QString &titre, O::Genre genre) {
        // Each call builds one ".SH" section holding the entries of one Genre, with Aide again
        // joining Reglage.
        QString t = QStringLiteral(".SH ") + titre + QLatin1Char('\n');
        for (const OptionLigneDeCommande &o : Table) {
            if (o.genre != genre && !(genre == O::Reglage && o.genre == O::Aide))
                continue;
            // .TP opens a tagged paragraph: the next line is the tag, and the paragraph below is
            // indented under it.
            t += QStringLiteral(".TP\n");
            // The alias takes precedence over the value. .BR alternates bold and roman, giving the
            // name in bold, the quoted ", " in roman and the alias in bold. .BI gives the name in
            // bold and the quoted " VALUE" (its leading space included) in italics.
            if (o.alias)
                t += QStringLiteral(".BR ") + Roff(Texte(o.nom)) + QStringLiteral(" \", \" ") + Roff(Texte(o.alias));
            else if (o.valeur)
                t += QStringLiteral(".BI ") + Roff(Texte(o.nom)) + QStringLiteral(" \" ") + Roff(Texte(o.valeur))
                    + QLatin1Char('"');
            else
                t += QStringLiteral(".B ") + Roff(Texte(o.nom));
            // The paragraph goes through Roff too, so its '*' pairs become italics and its hyphens
            // become minus signs.
            t += QLatin1Char('\n') + Roff(Texte(o.manuel)) + QLatin1Char('\n');
            // The keys of --option come from the options themselves.
            if (o.code == O::Option)
                t += QStringLiteral("Les clés\\ : ") + Roff(Cles().join(QStringLiteral(", "))) + QStringLiteral(".\n");
        }
        return t;
    };
    // COMMANDES comes before RÉGLAGES. tirolan-manuel puts the result where the model's marker
    // line was.
    return section(QStringLiteral("COMMANDES"), O::Commande) + section(QStringLiteral("RÉGLAGES"), O::Reglage);
}

} // namespace tirolan
