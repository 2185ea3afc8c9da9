// tirolan-cli: the program's commands without windows, for scripts and checks.
#include "cli/ligne_de_commande.h"
#include "cli/options_ligne_de_commande.h"

#include "app/interactions.h"
#include "app/programme.h"
#include "import/lecteur_eleves.h"
#include "import/textes_import.h"
#include "comptes/identifiants.h"
#include "impression/impression.h"
#include "text/comparaison.h"
#include "text/csv.h"
#include "text/fichier_texte.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace tirolan {

namespace {

// Message boxes become lines: information on standard output, errors on standard error. The
// remarks question is not asked. No dialog is ever opened: the commands take their files from
// the arguments.
class InteractionsConsole : public Interactions {
public:
    // Only references to the streams are kept, so the streams must outlive this object;
    // LigneDeCommande owns both for the whole run.
    InteractionsConsole(QTextStream &sortie, QTextStream &erreurs)
        : m_sortie(sortie)
        , m_erreurs(erreurs)
    {
    }
    // Setting erreurSignalee is what makes LigneDeCommande end with status 1 once all commands
    // have run.
    void erreur(const QString &texte) override
    {
        m_erreurs << texte << Qt::endl;
        erreurSignalee = true;
    }
    void information(const QString &texte) override { m_sortie << texte << Qt::endl; }
    bool question(const QString &) override { return false; }
    // An empty path stands for a dialog that was cancelled; no file is ever picked interactively.
    QString fichierAOuvrir(const DialogueOuverture &) override { return {}; }
    QString fichierAEnregistrer(const QString &, const QString &, const QString &) override { return {}; }

    // This field is public so that LigneDeCommande can also set it when a failure was already
    // reported elsewhere, as in the Feuille case.
    bool erreurSignalee = false;

private:
    QTextStream &m_sortie;
    QTextStream &m_erreurs;
};

// One action taken from the arguments and run in the order they were given. argument is an
// absolute file path. branche holds the branch name for Exporter and the target name for
// ExporterComptes. feuille matters only for Feuille.
struct Commande {
    enum Genre {
        Eleves,
        Sts,
        Exporter,
        Arbre,
        Commentaires,
        Comparer,
        ComparerSts,
        Changements,
        ExporterChangements,
        Comptes,
        ValiderComptes,
        ExporterComptes,
        Feuille
    } genre;
    QString argument;
    QString branche;
    GenreFeuille feuille = GenreFeuille::Identifiants;
};

// Prints the tree depth first, each node before its children and indented two spaces per level.
// The recursion goes as deep as the tree does.
void AfficheArbre(QTextStream &sortie, const Noeud *n, int niveau)
{
    sortie << QString(niveau * 2, QLatin1Char(' ')) << n->texte() << '\n';
    for (int i = 0; i < n->nombreEnfants(); ++i)
        AfficheArbre(sortie, n->enfant(i), niveau + 1);
}

// 128 + SIGPIPE's number, as a shell reports a command its pipe stopped.
constexpr int StatutSortieFermee = 128 + 13;

// Returns 2, the usage-error status, which is kept distinct from 1, the status of a command that
// failed.
int ErreurUsage(QTextStream &erreurs, const QString &texte)
{
    erreurs << QStringLiteral("tirolan-cli : ") << texte << '\n'
            << QStringLiteral("Voir « tirolan-cli --help ».") << Qt::endl;
    return 2;
}

} // namespace

// Works in two passes. First every argument is parsed: commands are collected in order and
// settings are noted, and any bad argument ends with status 2 before any file is read. Then the
// Programme is set up and the commands run. The result is 0, 1 after a reported error, 2 for bad
// usage, or 141 once standard output is closed.
int LigneDeCommande(const QStringList &args, QTextStream &sortie, QTextStream &erreurs,
                    const QString &repertoireProgramme)
{
    QList<Commande> commandes;
    std::optional<QString> configuration, codes, prenoms;
    QList<QPair<QString, bool>> optionsForcees;
    std::optional<QDate> dateDuJour;
    std::optional<QString> registre, imposes, regleEleves, reglePersonnels;
    std::optional<int> longueur;
    bool afficherMotsDePasse = false;
    bool changementsSeulement = false;
    Disposition disposition = Disposition::Fiches;
    bool tousLesComptes = false;

    // A relative path is resolved against the current directory at parse time, so later changes to
    // the current directory do not affect it.
    auto absolu = [](const QString &f) { return QFileInfo(f).absoluteFilePath(); };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // This consumes the next argument by advancing i, so the loop does not read that value
        // again as an option: for "--eleves a.xml", i moves onto a.xml.
        auto valeur = [&](QString *v) {
            if (i + 1 >= args.size())
                return false;
            *v = args.at(++i);
            return true;
        };
        // The one table of options says what each argument is and whether a value follows it.
        const OptionLigneDeCommande *option = ChercheOption(a);
        if (!option)
            return ErreurUsage(erreurs, QStringLiteral("argument inconnu : %1.").arg(a));
        QString v;
        if (option->valeur && !valeur(&v))
            return ErreurUsage(erreurs, QStringLiteral("il manque la valeur de %1.").arg(a));
        // Commands can be repeated and each one is appended. For settings given more than once,
        // the last value wins.
        switch (option->code) {
        case OptionLigneDeCommande::AfficheAide:
            // Help ends the run at once with status 0; commands given before or after it are not
            // run.
            sortie << TexteAide();
            sortie.flush();
            return 0;
        case OptionLigneDeCommande::Arbre: commandes.append({Commande::Arbre, {}, {}}); break;
        case OptionLigneDeCommande::Commentaires: commandes.append({Commande::Commentaires, {}, {}}); break;
        case OptionLigneDeCommande::Changements: commandes.append({Commande::Changements, {}, {}}); break;
        case OptionLigneDeCommande::Eleves: commandes.append({Commande::Eleves, absolu(v), {}}); break;
        case OptionLigneDeCommande::Sts: commandes.append({Commande::Sts, absolu(v), {}}); break;
        case OptionLigneDeCommande::Comparer: commandes.append({Commande::Comparer, absolu(v), {}}); break;
        case OptionLigneDeCommande::ComparerSts: commandes.append({Commande::ComparerSts, absolu(v), {}}); break;
        case OptionLigneDeCommande::ExporterChangements:
            commandes.append({Commande::ExporterChangements, absolu(v), {}});
            break;
        case OptionLigneDeCommande::Exporter: {
            const qsizetype egal = v.indexOf(QLatin1Char('=')); // a branch name holds no "=", a path may
            // The value splits at the first "=": "Eleves=a=b.csv" gives branch Eleves and file
            // a=b.csv. A missing or leading "=" is refused, and so is a trailing one, which would
            // leave an empty file name.
            if (egal <= 0 || egal == v.size() - 1)
                return ErreurUsage(erreurs, QStringLiteral("--exporter attend BRANCHE=FICHIER."));
            commandes.append({Commande::Exporter, absolu(v.mid(egal + 1)), v.left(egal)});
            break;
        }
        case OptionLigneDeCommande::Comptes: commandes.append({Commande::Comptes, {}, {}}); break;
        case OptionLigneDeCommande::ValiderComptes: commandes.append({Commande::ValiderComptes, {}, {}}); break;
        case OptionLigneDeCommande::PdfIdentifiants:
            commandes.append({Commande::Feuille, absolu(v), {}, GenreFeuille::Identifiants});
            break;
        case OptionLigneDeCommande::PdfListes:
            commandes.append({Commande::Feuille, absolu(v), {}, GenreFeuille::Listes});
            break;
        case OptionLigneDeCommande::RapportAnomalies:
            commandes.append({Commande::Feuille, absolu(v), {}, GenreFeuille::Anomalies});
            break;
        case OptionLigneDeCommande::Disposition:
            if (v == u"fiches")
                disposition = Disposition::Fiches;
            else if (v == u"etiquettes" || v == u"étiquettes")
                disposition = Disposition::Etiquettes;
            else
                return ErreurUsage(erreurs, QStringLiteral("disposition inconnue : %1 (fiches ou etiquettes).").arg(v));
            break;
        case OptionLigneDeCommande::AfficherMotsDePasse: afficherMotsDePasse = true; break;
        case OptionLigneDeCommande::TousLesComptes: tousLesComptes = true; break;
        case OptionLigneDeCommande::ChangementsSeulement: changementsSeulement = true; break;
        case OptionLigneDeCommande::ExporterComptes: {
            const qsizetype egal = v.indexOf(QLatin1Char('='));
            // The target is checked here, so the later *CibleDeNom in the ExporterComptes command
            // always dereferences a found value.
            if (egal <= 0 || egal == v.size() - 1 || !CibleDeNom(v.left(egal)))
                return ErreurUsage(erreurs, QStringLiteral("--exporter-comptes attend CIBLE=FICHIER, CIBLE parmi "
                                                           "ldif, ad, google, entra, moodle, liste."));
            commandes.append({Commande::ExporterComptes, absolu(v.mid(egal + 1)), v.left(egal)});
            break;
        }
        case OptionLigneDeCommande::Registre: registre = absolu(v); break;
        case OptionLigneDeCommande::IdentifiantsImposes: imposes = absolu(v); break;
        case OptionLigneDeCommande::Longueur: {
            bool ok = false;
            longueur = v.toInt(&ok);
            // A value that is not a number leaves ok false; accepted values run from 4 to 256
            // inclusive.
            if (!ok || *longueur < 4 || *longueur > 256)
                return ErreurUsage(erreurs, QStringLiteral("longueur invalide : %1 (de 4 à 256).").arg(v));
            break;
        }
        case OptionLigneDeCommande::RegleEleves:
        case OptionLigneDeCommande::ReglePersonnels:
            // The rule is parsed here only to refuse a bad one early; only its text is kept, and
            // it is applied after Demarrage.
            if (const Resultat<MasqueIdentifiant> m = MasqueIdentifiant::Lit(v); !m)
                return ErreurUsage(erreurs, m.raison());
            (option->code == OptionLigneDeCommande::RegleEleves ? regleEleves : reglePersonnels) = v;
            break;
        case OptionLigneDeCommande::Configuration: configuration = absolu(v); break;
        case OptionLigneDeCommande::Codes: codes = absolu(v); break;
        case OptionLigneDeCommande::Prenoms: prenoms = absolu(v); break;
        case OptionLigneDeCommande::Option: {
            // Without an "=", egal is -1 and the value is refused. A throwaway Options object
            // checks that the name exists, and the value must be exactly 0 or 1.
            const qsizetype egal = v.indexOf(QLatin1Char('='));
            const QString cle = v.left(egal);
            const QString val = v.mid(egal + 1);
            Options essai;
            if (egal <= 0 || !essai.parNom(cle) || (val != u"0" && val != u"1"))
                return ErreurUsage(erreurs, QStringLiteral("option inconnue ou valeur invalide : %1.").arg(v));
            optionsForcees.append({cle, val == u"1"});
            break;
        }
        case OptionLigneDeCommande::DateDuJour: {
            QDate d;
            if (!LecteurEleves::LitDateCourte(v, &d))
                return ErreurUsage(erreurs, QStringLiteral("date invalide : %1 (attendu JJ/MM/AAAA).").arg(v));
            dateDuJour = d;
            break;
        }
        }
    }
    // Without any command, the help goes to standard output and the status is 2, as for other
    // usage errors.
    if (commandes.isEmpty()) {
        sortie << TexteAide();
        sortie.flush();
        return 2;
    }

    // A setting naming a device, a FIFO or a socket would be read without end: refused at once.
    for (const std::optional<QString> *reglage : {&configuration, &codes, &prenoms}) {
        // Only settings that were given are checked. A reason counts only when the path exists and
        // is not a folder, so a missing file passes here and is dealt with later, as for the
        // first-names file.
        const QString raison = *reglage ? RaisonNonLisible(**reglage) : QString();
        if (!raison.isEmpty() && QFileInfo::exists(**reglage) && !QFileInfo(**reglage).isDir()) {
            erreurs << TextesImport::FichierIllisible(**reglage, raison) << Qt::endl;
            return 1;
        }
    }

    // The file settings are set before Demarrage; the account rules, forced options and date are
    // applied only after it.
    InteractionsConsole interactions(sortie, erreurs);
    JournalMemoire journal;
    Programme programme(interactions, journal);
    programme.initialiseChemins(repertoireProgramme);
    if (configuration)
        programme.changeFichierConfiguration(*configuration);
    if (codes)
        programme.changeFichierDisciplinesOuFonctions(*codes);
    if (prenoms)
        programme.changeFichierPrenomsAccentues(*prenoms);
    // A missing first-names file is reported as an error, so the run ends with status 1, but the
    // commands still run.
    if (prenoms && !QFileInfo(*prenoms).isFile())
        interactions.erreur(QStringLiteral("Le fichier \"%1\" est introuvable !\nLa liste intégrée des prénoms "
                                           "accentués est utilisée.")
                                .arg(*prenoms));
    if (registre)
        programme.changeFichierRegistre(*registre);
    if (imposes)
        programme.changeIdentifiantsImposes(*imposes);
    programme.Demarrage();
    if (regleEleves || reglePersonnels || longueur) {
        // Any part of the rules not given on the command line keeps the value programme already
        // holds.
        ReglesComptes regles = programme.reglesComptes();
        regles.masqueEleves = regleEleves.value_or(regles.masqueEleves);
        regles.masquePersonnels = reglePersonnels.value_or(regles.masquePersonnels);
        regles.longueurMax = longueur.value_or(regles.longueurMax);
        programme.imposeReglesComptes(regles);
    }
    for (const auto &[cle, valeur] : optionsForcees)
        *programme.options().parNom(cle) = valeur;
    if (dateDuJour)
        programme.changeDateDuJour(*dateDuJour);

    // A command that fails reports an error and does not stop the ones after it; only a closed
    // standard output stops the run.
    for (const Commande &c : commandes) {
        switch (c.genre) {
        case Commande::Eleves: programme.ImporterEleves(c.argument); break;
        case Commande::Sts: programme.ImporterSts(c.argument); break;
        case Commande::Exporter: {
            // A branch that does not exist is reported, giving status 1, and the next command
            // still runs.
            Noeud *b = ChercheNoeud(programme.arbre().racine(), c.branche);
            if (!b) {
                interactions.erreur(
                    QStringLiteral("La branche \"%1\" n'existe pas dans l'arbre des utilisateurs.").arg(c.branche));
                break;
            }
            programme.ExporterBranche(b, c.argument);
            break;
        }
        case Commande::Arbre: AfficheArbre(sortie, programme.arbre().racine(), 0); break;
        case Commande::Comparer: programme.ComparerEleves(c.argument); break;
        case Commande::ComparerSts: programme.ComparerSts(c.argument); break;
        case Commande::ExporterChangements: programme.ExporterChangements(c.argument); break;
        case Commande::Changements:
            for (const Changement &ch : programme.changements())
                sortie << Changement::Libelle(ch.genre) << QStringLiteral(" : ") << ch.legende << QStringLiteral(" (")
                       << ch.personne.ID << ')'
                       << (ch.avant.isEmpty() && ch.apres.isEmpty()
                               ? QString()
                               : QStringLiteral(" : ") + ch.avant + QStringLiteral(" → ") + ch.apres)
                       << '\n';
            break;
        case Commande::Commentaires:
            for (const QString &l : journal.lignes)
                sortie << l << '\n';
            break;
        case Commande::Comptes:
            // One line per account; the passwords only when asked for: standard output is often
            // a log or a terminal others see.
            if (programme.CalculerComptes()) {
                // Each account is written as one CSV line: state, profile, key, identifier, name,
                // first name and class or discipline, with the password as a last field only when
                // it was asked for.
                const EcrivainCsv csv;
                for (const Compte &compte : programme.comptes()->comptes) {
                    QStringList champs{TexteEtat(compte.etat), TexteProfil(compte.profil), compte.cle,
                                       compte.identifiant,     compte.nom,                  compte.prenom,
                                       compte.classeOuDiscipline};
                    if (afficherMotsDePasse)
                        champs << compte.motDePasse;
                    sortie << csv.ligne(champs) << '\n';
                }
            }
            break;
        case Commande::Feuille: {
            // There are three outcomes: success is told as information, a failure with a reason is
            // told as an error, and a failure with no reason only marks the status.
            const Resultat<QString> ecrit = EcritFeuille(programme, {c.feuille, disposition, tousLesComptes}, c.argument);
            if (ecrit)
                interactions.information(ecrit.valeur());
            else if (!ecrit.raison().isEmpty())
                interactions.erreur(ecrit.raison());
            else
                interactions.erreurSignalee = true; // told already, by the command that failed
            break;
        }
        case Commande::ValiderComptes:
            // Accounts are computed only if none exist yet, and they are validated only when that
            // computation succeeds.
            if (programme.comptes() || programme.CalculerComptes())
                programme.ValiderComptes(false);
            break;
        case Commande::ExporterComptes:
            programme.ExporterComptes({{*CibleDeNom(c.branche), c.argument}}, changementsSeulement);
            break;
        }
        // Flushing after each command lets a write failure on a closed pipe show up before the
        // next command runs.
        sortie.flush();
        // Standard output closed on its reader's side (tirolan-cli … | head): nothing more can
        // be told, the commands stop as on the other signals, with the status of SIGPIPE.
        if (sortie.status() == QTextStream::WriteFailed)
            return StatutSortieFermee;
    }
    // Both streams are flushed at the end, so a failure to write the last output still gives
    // status 141 rather than 0.
    sortie.flush();
    erreurs.flush();
    if (sortie.status() == QTextStream::WriteFailed)
        return StatutSortieFermee;
    return interactions.erreurSignalee ? 1 : 0;
}

} // namespace tirolan
