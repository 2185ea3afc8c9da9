// tirolan-cli: the program's commands without windows, for scripts and checks.
#include "cli/ligne_de_commande.h"

#include "app/interactions.h"
#include "app/programme.h"
#include "import/lecteur_eleves.h"
#include "import/textes_import.h"
#include "comptes/identifiants.h"
#include "text/comparaison.h"
#include "text/csv.h"
#include "text/fichier_texte.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace tirolan {

namespace {

const QString kAide = QStringLiteral(
    "Usage : tirolan-cli [réglages] [commandes]\n"
    "\n"
    "Commandes, exécutées dans l'ordre donné :\n"
    "  --eleves FICHIER          importe les élèves (archive ExportXML_ElevesSansAdresses.zip\n"
    "                            ou fichier XML), comme le menu « Charger le fichier XML zippé des élèves »\n"
    "  --sts FICHIER             importe les personnels (fichier STS Web sts_emp_RNE_ANNEE.xml)\n"
    "  --exporter BRANCHE=FICHIER  exporte la branche de premier niveau BRANCHE au format CSV\n"
    "                            (Elèves, Groupes interclasses, Professeurs, Administratifs, ?)\n"
    "  --arbre                   affiche l'arbre des utilisateurs, un noeud par ligne\n"
    "  --commentaires            affiche le journal des commentaires\n"
    "  --comparer FICHIER        compare les élèves chargés avec un export précédent (archive ou XML)\n"
    "  --comparer-sts FICHIER    compare les personnels chargés avec un fichier STS Web précédent\n"
    "  --changements             affiche les changements trouvés, un par ligne\n"
    "  --exporter-changements FICHIER  exporte les changements au format CSV\n"
    "  --comptes                 affiche les comptes des personnes chargées, un par ligne :\n"
    "                            État;Profil;Clé;Identifiant;Nom;Prénom;Classe ou discipline\n"
    "  --valider-comptes         enregistre le registre des comptes (sans cela il est lu, jamais écrit)\n"
    "\n"
    "Réglages, pris en compte avant la première commande où qu'ils soient :\n"
    "  --configuration FICHIER   fichier de configuration (par défaut Tirolan.xml à côté du programme ;\n"
    "                            lu s'il existe, jamais écrit)\n"
    "  --codes FICHIER           table des codes (par défaut DisciplinesOuFonctions.csv à côté du programme)\n"
    "  --prenoms FICHIER         prénoms accentués (par défaut PrenomsAccentues.TXT à côté du programme,\n"
    "                            sinon la liste intégrée)\n"
    "  --option CLE=0|1          règle une option par sa clé de configuration (répétable), par exemple\n"
    "                            --option ImporterElevesActifs=0\n"
    "  --date-du-jour JJ/MM/AAAA jour de référence du filtre des élèves actifs (par défaut aujourd'hui)\n"
    "  --registre FICHIER        registre des comptes (par défaut Comptes.csv à côté de la configuration)\n"
    "  --regle-eleves MASQUE     règle des identifiants des élèves (prenom.nom, p.nom, pnom, nomp,\n"
    "                            prenom.nomJJMM…)\n"
    "  --regle-personnels MASQUE règle des identifiants des personnels\n"
    "  --longueur N              longueur maximale des identifiants (20 par défaut)\n"
    "  --identifiants-imposes FICHIER  identifiants à reprendre d'une liste existante (CSV)\n"
    "  --afficher-mots-de-passe  ajoute le mot de passe à chaque ligne de --comptes\n"
    "  --help                    affiche cette aide\n"
    "\n"
    "Les messages d'information vont sur la sortie standard, les erreurs sur la sortie d'erreur.\n"
    "Code de retour : 0 sans erreur, 1 si une erreur a été signalée, 2 pour une erreur d'usage.\n");

// Message boxes become lines: information on standard output, errors on standard error. The
// remarks question is not asked. No dialog is ever opened: the commands take their files from
// the arguments.
class InteractionsConsole : public Interactions {
public:
    InteractionsConsole(QTextStream &sortie, QTextStream &erreurs)
        : m_sortie(sortie)
        , m_erreurs(erreurs)
    {
    }
    void erreur(const QString &texte) override
    {
        m_erreurs << texte << Qt::endl;
        erreurSignalee = true;
    }
    void information(const QString &texte) override { m_sortie << texte << Qt::endl; }
    bool question(const QString &) override { return false; }
    QString fichierAOuvrir(const DialogueOuverture &) override { return {}; }
    QString fichierAEnregistrer(const QString &, const QString &, const QString &) override { return {}; }

    bool erreurSignalee = false;

private:
    QTextStream &m_sortie;
    QTextStream &m_erreurs;
};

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
        ValiderComptes
    } genre;
    QString argument;
    QString branche;
};

void AfficheArbre(QTextStream &sortie, const Noeud *n, int niveau)
{
    sortie << QString(niveau * 2, QLatin1Char(' ')) << n->texte() << '\n';
    for (int i = 0; i < n->nombreEnfants(); ++i)
        AfficheArbre(sortie, n->enfant(i), niveau + 1);
}

// 128 + SIGPIPE's number, as a shell reports a command its pipe stopped.
constexpr int StatutSortieFermee = 128 + 13;

int ErreurUsage(QTextStream &erreurs, const QString &texte)
{
    erreurs << QStringLiteral("tirolan-cli : ") << texte << '\n'
            << QStringLiteral("Voir « tirolan-cli --help ».") << Qt::endl;
    return 2;
}

} // namespace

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

    auto absolu = [](const QString &f) { return QFileInfo(f).absoluteFilePath(); };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto valeur = [&](QString *v) {
            if (i + 1 >= args.size())
                return false;
            *v = args.at(++i);
            return true;
        };
        QString v;
        if (a == u"--help" || a == u"-h") {
            sortie << kAide;
            sortie.flush();
            return 0;
        } else if (a == u"--arbre") {
            commandes.append({Commande::Arbre, {}, {}});
        } else if (a == u"--commentaires") {
            commandes.append({Commande::Commentaires, {}, {}});
        } else if (a == u"--changements") {
            commandes.append({Commande::Changements, {}, {}});
        } else if (a == u"--comptes") {
            commandes.append({Commande::Comptes, {}, {}});
        } else if (a == u"--valider-comptes") {
            commandes.append({Commande::ValiderComptes, {}, {}});
        } else if (a == u"--afficher-mots-de-passe") {
            afficherMotsDePasse = true;
        } else if (a == u"--registre" || a == u"--identifiants-imposes" || a == u"--regle-eleves"
                   || a == u"--regle-personnels" || a == u"--longueur") {
            if (!valeur(&v))
                return ErreurUsage(erreurs, QStringLiteral("il manque la valeur de %1.").arg(a));
            if (a == u"--registre") {
                registre = absolu(v);
            } else if (a == u"--identifiants-imposes") {
                imposes = absolu(v);
            } else if (a == u"--longueur") {
                bool ok = false;
                longueur = v.toInt(&ok);
                if (!ok || *longueur < 4 || *longueur > 256)
                    return ErreurUsage(erreurs, QStringLiteral("longueur invalide : %1 (de 4 à 256).").arg(v));
            } else {
                if (const Resultat<MasqueIdentifiant> m = MasqueIdentifiant::Lit(v); !m)
                    return ErreurUsage(erreurs, m.raison());
                (a == u"--regle-eleves" ? regleEleves : reglePersonnels) = v;
            }
        } else if (a == u"--eleves" || a == u"--sts" || a == u"--exporter" || a == u"--configuration" || a == u"--codes"
                   || a == u"--prenoms" || a == u"--option" || a == u"--date-du-jour" || a == u"--comparer"
                   || a == u"--comparer-sts" || a == u"--exporter-changements") {
            if (!valeur(&v))
                return ErreurUsage(erreurs, QStringLiteral("il manque la valeur de %1.").arg(a));
            if (a == u"--eleves") {
                commandes.append({Commande::Eleves, absolu(v), {}});
            } else if (a == u"--sts") {
                commandes.append({Commande::Sts, absolu(v), {}});
            } else if (a == u"--comparer") {
                commandes.append({Commande::Comparer, absolu(v), {}});
            } else if (a == u"--comparer-sts") {
                commandes.append({Commande::ComparerSts, absolu(v), {}});
            } else if (a == u"--exporter-changements") {
                commandes.append({Commande::ExporterChangements, absolu(v), {}});
            } else if (a == u"--exporter") {
                const qsizetype egal = v.indexOf(QLatin1Char('=')); // a branch name holds no "=", a path may
                if (egal <= 0 || egal == v.size() - 1)
                    return ErreurUsage(erreurs, QStringLiteral("--exporter attend BRANCHE=FICHIER."));
                commandes.append({Commande::Exporter, absolu(v.mid(egal + 1)), v.left(egal)});
            } else if (a == u"--configuration") {
                configuration = absolu(v);
            } else if (a == u"--codes") {
                codes = absolu(v);
            } else if (a == u"--prenoms") {
                prenoms = absolu(v);
            } else if (a == u"--option") {
                const qsizetype egal = v.indexOf(QLatin1Char('='));
                const QString cle = v.left(egal);
                const QString val = v.mid(egal + 1);
                Options essai;
                if (egal <= 0 || !essai.parNom(cle) || (val != u"0" && val != u"1"))
                    return ErreurUsage(erreurs, QStringLiteral("option inconnue ou valeur invalide : %1.").arg(v));
                optionsForcees.append({cle, val == u"1"});
            } else {
                QDate d;
                if (!LecteurEleves::LitDateCourte(v, &d))
                    return ErreurUsage(erreurs, QStringLiteral("date invalide : %1 (attendu JJ/MM/AAAA).").arg(v));
                dateDuJour = d;
            }
        } else {
            return ErreurUsage(erreurs, QStringLiteral("argument inconnu : %1.").arg(a));
        }
    }
    if (commandes.isEmpty()) {
        sortie << kAide;
        sortie.flush();
        return 2;
    }

    // A setting naming a device, a FIFO or a socket would be read without end: refused at once.
    for (const std::optional<QString> *reglage : {&configuration, &codes, &prenoms}) {
        const QString raison = *reglage ? RaisonNonLisible(**reglage) : QString();
        if (!raison.isEmpty() && QFileInfo::exists(**reglage) && !QFileInfo(**reglage).isDir()) {
            erreurs << TextesImport::FichierIllisible(**reglage, raison) << Qt::endl;
            return 1;
        }
    }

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

    for (const Commande &c : commandes) {
        switch (c.genre) {
        case Commande::Eleves: programme.ImporterEleves(c.argument); break;
        case Commande::Sts: programme.ImporterSts(c.argument); break;
        case Commande::Exporter: {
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
        case Commande::ValiderComptes:
            if (programme.comptes() || programme.CalculerComptes())
                programme.ValiderComptes(false);
            break;
        }
        sortie.flush();
        // Standard output closed on its reader's side (tirolan-cli … | head): nothing more can
        // be told, the commands stop as on the other signals, with the status of SIGPIPE.
        if (sortie.status() == QTextStream::WriteFailed)
            return StatutSortieFermee;
    }
    sortie.flush();
    erreurs.flush();
    if (sortie.status() == QTextStream::WriteFailed)
        return StatutSortieFermee;
    return interactions.erreurSignalee ? 1 : 0;
}

} // namespace tirolan
