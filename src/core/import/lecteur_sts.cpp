/*
 * Reads an STS Web staff file in one forward pass over an XmlScanner: ChargerBaseXML builds a
 * Lecture whose nested loops each pull parts until their own end tag. PARAMETRES fills the
 * Etablissement, each INDIVIDU is read and classified by LitIndividu and then handed to
 * PlacementPersonnels, and the GROUPES and DIVISIONS of STRUCTURE link teacher IDs to classes in
 * the tree. The Lecture's current class and pending links are state shared by its structure loops
 * and services(), and are emptied at each structure's end. The result pairs the school with the
 * placement's counts and what the file state records from the scanner.
 */
#include "import/lecteur_sts.h"

#include "import/identite.h"
#include "import/parcours_xml.h"
#include "import/textes_import.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"
#include "text/titres.h"

#include <utility>
#include <vector>

namespace tirolan {

namespace {

constexpr QStringView NomUsage = u"NOM_USAGE";

// True when the function code equals any of the six listed codes under EgalAZ; such people are
// classed as teachers.
bool FonctionEnseignante(const QString &f)
{
    for (const char16_t *c : {u"ENS", u"ASE", u"FIJ", u"MAD", u"MAR", u"RPL"})
        if (EgalAZ(f, QStringView(c)))
            return true;
    return false;
}

} // namespace

// The single pass over the staff file, as nested loops: each one pulls parts until its own end
// tag; a start tag that no loop knows is passed over.
class LecteurSts::Lecture {
public:
    Lecture(LecteurSts &l, XmlScanner &x)
        : m_l(l)
        , m_x(x)
    {
    }

    Etablissement etablissement;

    void document()
    {
        while (m_x.Scan()) {
            if (Debut(m_x, u"DONNEES")) {
                donnees();
                return; // the data section always ends the pass
            }
            if (Debut(m_x, u"PARAMETRES"))
                parametres();
        }
    }

private:
    // Stops only when Scan fails, not at the DONNEES end tag, so everything after the data section
    // is scanned here too, and a PARAMETRES placed after it is never read.
    void donnees()
    {
        while (m_x.Scan()) {
            if (Debut(m_x, u"INDIVIDUS"))
                individus();
            else if (Debut(m_x, u"STRUCTURE"))
                structure();
        }
    }

    void parametres()
    {
        while (m_x.Scan() && !Fin(m_x, u"PARAMETRES")) {
            // The school code and the year come from attributes (CODE, ANNEE), and the year may be
            // written as an empty tag as well as a start tag; the names, postcode and commune come
            // from content parts.
            if (Debut(m_x, u"UAJ")) {
                etablissement.EtabUAJ = Trimme(m_x.Value(u"CODE"));
            } else if ((Debut(m_x, u"ANNEE_SCOLAIRE")
                        || (m_x.CurPartType() == XmlScanner::ptEmptyTag && m_x.CurNameIs(u"ANNEE_SCOLAIRE")))) {
                etablissement.EtabAnnee = Trimme(m_x.Value(u"ANNEE"));
            } else if (m_x.CurPartType() == XmlScanner::ptContent) {
                if (m_x.CurNameIs(u"DENOM_PRINC"))
                    etablissement.EtabDenomPrinc = Trimme(m_x.CurContent());
                else if (m_x.CurNameIs(u"DENOM_COMPL"))
                    etablissement.EtabDenomCompl = Trimme(m_x.CurContent());
                else if (m_x.CurNameIs(u"CODE_POSTAL"))
                    etablissement.EtabCodePostal = Trimme(m_x.CurContent());
                else if (m_x.CurNameIs(u"COMMUNE"))
                    etablissement.EtabCommune = Trimme(m_x.CurContent());
            }
        }
    }

    void individus()
    {
        while (m_x.Scan() && !Fin(m_x, u"INDIVIDUS")) {
            if (!Debut(m_x, u"INDIVIDU"))
                continue;
            // A fresh account for each INDIVIDU, with its ID taken from the start tag's attribute
            // before LitIndividu moves the scanner past it.
            PUtilisateur U = NouvelUtilisateur();
            U->ID = Trimme(m_x.Value(u"ID"));
            if (!m_l.LitIndividu(m_x, *U))
                continue; // cut short inside this individual: an account with missing fields is no account
            // A person whom classification left without a GroupeSecondaire is filed under the
            // unknown branch's text rather than under a node with empty text.
            if (U->GroupeSecondaire.isEmpty())
                U->GroupeSecondaire = Branches::Inconnu;
            if (U->Nom.isEmpty())
                continue; // no surname, no account: dropped silently
            m_l.m_placement.AjouteUser(std::move(U));
        }
    }

    void structure()
    {
        while (m_x.Scan() && !Fin(m_x, u"STRUCTURE")) {
            if (Debut(m_x, u"GROUPES"))
                groupes();
            else if (Debut(m_x, u"DIVISIONS"))
                divisions();
        }
    }

    void groupes()
    {
        while (m_x.Scan() && !Fin(m_x, u"GROUPES")) {
            if (!Debut(m_x, u"GROUPE"))
                continue;
            // The group's own code is the default class, and each DIVISION_APPARTENANCE overrides
            // it, so the last one read before a SERVICES decides. Example: group G with divisions
            // A then B, then services, links its teachers to B; a SERVICES met before the
            // divisions links them to G.
            m_classeCourante = Trimme(m_x.Value(u"CODE"));
            while (m_x.Scan() && !Fin(m_x, u"GROUPE")) {
                if (Debut(m_x, u"DIVISIONS_APPARTENANCE")) {
                    while (m_x.Scan() && !Fin(m_x, u"DIVISIONS_APPARTENANCE"))
                        if (Debut(m_x, u"DIVISION_APPARTENANCE"))
                            m_classeCourante = Trimme(m_x.Value(u"CODE"));
                } else if (Debut(m_x, u"SERVICES")) {
                    services();
                }
            }
            // The loop above ends either on the GROUPE end tag or at the end of the document, and
            // termineStructure tells these two cases apart.
            termineStructure(u"GROUPE");
        }
    }

    // The classes a division or a group gives its teachers are hung once its end tag is read:
    // a structure cut short by the end of the file gives none.
    void termineStructure(QStringView nom)
    {
        if (Fin(m_x, nom))
            for (const auto &[id, classe] : m_liens)
                m_l.m_arbre.AjouteClasseProfesseur(id, classe);
        // Cleared even when nothing was hung, so the list only ever holds the links of the
        // structure being read.
        m_liens.clear();
    }

    void divisions()
    {
        while (m_x.Scan() && !Fin(m_x, u"DIVISIONS")) {
            if (!Debut(m_x, u"DIVISION"))
                continue;
            // A division's class is its own CODE, and the services inside it link their teachers
            // to that class.
            m_classeCourante = m_x.Value(u"CODE");
            while (m_x.Scan() && !Fin(m_x, u"DIVISION"))
                if (Debut(m_x, u"SERVICES"))
                    services();
            termineStructure(u"DIVISION");
        }
    }

    void services()
    {
        while (m_x.Scan() && !Fin(m_x, u"SERVICES")) {
            if (!Debut(m_x, u"SERVICE"))
                continue;
            while (m_x.Scan() && !Fin(m_x, u"SERVICE")) {
                if (!Debut(m_x, u"ENSEIGNANTS"))
                    continue;
                while (m_x.Scan() && !Fin(m_x, u"ENSEIGNANTS"))
                    if (Debut(m_x, u"ENSEIGNANT"))
                        m_liens.emplace_back(m_x.Value(u"ID"), m_classeCourante);
            }
        }
    }

    LecteurSts &m_l;
    XmlScanner &m_x;
    // The class that the next ENSEIGNANT tags are linked to; groupes() or divisions() sets it
    // before services() runs.
    QString m_classeCourante;
    std::vector<std::pair<QString, QString>> m_liens; // teacher ID, class: of the structure being read
};

// The placement shares the tree and receives parFiche, so each account placed during the read is
// counted and signalled there.
LecteurSts::LecteurSts(ArbreUtilisateurs &arbre, const Options &options, const PrenomsAccentues &prenoms,
                       const TListeDisciplinesOuFonctions &codes, std::function<void(const QString &)> remarque,
                       std::function<void()> parFiche)
    : m_arbre(arbre)
    , m_options(options)
    , m_prenoms(prenoms)
    , m_codes(codes)
    , m_remarque(std::move(remarque))
    , m_placement(arbre, std::move(parFiche))
{
}

ResultatLecture<PersonnelsLus> LecteurSts::ChargerBaseXML(XmlScanner &x)
{
    // document() consumes the whole scanner; only after that are the school and the counts
    // gathered.
    Lecture lecture(*this, x);
    lecture.document();
    ResultatLecture<PersonnelsLus> r;
    r.donnees.etablissement = lecture.etablissement;
    // The counts are PlacementPersonnels's running totals and are never reset here, so a second
    // read with the same LecteurSts adds to them.
    r.donnees.comptes = m_placement.comptes();
    r.etat.constate(x);
    r.etat.uaj = lecture.etablissement.EtabUAJ;
    r.etat.annee = lecture.etablissement.EtabAnnee;
    return r;
}

bool LecteurSts::LitIndividu(XmlScanner &x, TUtilisateur &U)
{
    // The first discipline's code, then a semicolon and each short label met: what the person
    // is filed by, and under "?" the caption of their discipline as it stands.
    QString secteur;
    // Set only on the INDIVIDU end tag. If the scanner runs out first, the fields read so far are
    // left as they are, without normalization or classification.
    bool complet = false;
    while (x.Scan()) {
        if (Fin(x, u"INDIVIDU")) {
            complet = true;
            break;
        }
        if (Debut(x, u"DISCIPLINES")) {
            while (x.Scan() && !Fin(x, u"DISCIPLINES")) {
                if (!Debut(x, u"DISCIPLINE"))
                    continue;
                const QString code = x.Value(u"CODE");
                // Example: discipline A1 with short label X, then B2 with label Y, give
                // CodeDiscipline A1,B2 and secteur A1;X;Y. Only the first code enters secteur,
                // while every label does.
                if (secteur.isEmpty()) {
                    secteur = code;
                    U.CodeDiscipline = code;
                } else {
                    U.CodeDiscipline += QLatin1Char(',') + code;
                }
                while (x.Scan() && !Fin(x, u"DISCIPLINE"))
                    if (x.CurPartType() == XmlScanner::ptContent && x.CurNameIs(u"LIBELLE_COURT"))
                        secteur += QLatin1Char(';') + x.CurContent();
            }
        } else if (x.CurPartType() == XmlScanner::ptContent) {
            if (x.CurNameIs(u"CIVILITE"))
                U.Titre = Trimme(x.CurContent());
            else if (LitNomOuPrenom(x, U, {NomUsage}))
                continue;
            else if (x.CurNameIs(u"DATE_NAISSANCE"))
                U.DateNaissance = Trimme(x.CurContent());
            else if (x.CurNameIs(u"FONCTION"))
                U.Fonction = Trimme(x.CurContent());
            else if (x.CurNameIs(u"GRADE"))
                U.Grade = Trimme(x.CurContent());
        }
    }

    if (!complet)
        return false;
    if (m_options.TraiterFormatDateDeNaissance)
        U.DateNaissance = FormateDateNaissance(U.DateNaissance);
    // The title and names are brought to house style before classification, so the remark below
    // names the person as stored.
    U.Titre = TitreIndividu(U.Titre);
    NormaliseIdentite(U, m_prenoms, m_options.TraiterCaseNomPrenom, m_options.AccentuerPrenoms,
                      m_options.ConserverLesMajusculesAccentuees);

    // D is the field of secteur that ChampCSV picks for 1; it is the code looked up for teachers
    // and the code kept for people of unknown kind.
    const QString D = ChampCSV(secteur, 1);
    bool remarque = false;
    if (FonctionEnseignante(U.Fonction)) {
        U.Genre = GenrePersonne::Professeur;
        U.CodeDisciplineOuFonction = D;
        // With the code list in use, the group is the list's label for D under ENS, and remarque
        // is set when cherche does not find that pair; without the list, the group is ChampCSV's
        // field 2 of secteur.
        if (m_options.UtiliserDisciplinesOuFonctions) {
            U.GroupeSecondaire = LibelleDisciplineOuFonction(m_codes, QStringLiteral("ENS"), D);
            remarque = !m_codes.cherche(QStringLiteral("ENS"), D);
        } else {
            U.GroupeSecondaire = ChampCSV(secteur, 2);
        }
    } else if (EgalAZ(U.Fonction, u"DIR") || EgalAZ(U.Fonction, u"EDU")) {
        U.Genre = GenrePersonne::Administratif;
        U.CodeDisciplineOuFonction = U.Fonction;
        if (m_options.UtiliserDisciplinesOuFonctions) {
            // Management staff are looked up under their own function with a fixed code for each
            // function, not by their discipline.
            const QString code = EgalAZ(U.Fonction, u"DIR") ? QStringLiteral("D0010") : QStringLiteral("E0030");
            U.GroupeSecondaire = LibelleDisciplineOuFonction(m_codes, U.Fonction, code);
            remarque = !m_codes.cherche(U.Fonction, code);
        } else {
            U.GroupeSecondaire = U.Fonction;
        }
    } else {
        // Neither teaching nor management: filed under "?" by its discipline as the file
        // writes it, code and short labels.
        U.Genre = GenrePersonne::Inconnu;
        U.CodeDisciplineOuFonction = D;
        U.GroupeSecondaire = secteur;
    }
    // The text of the branch that the kind maps to: the same branch that PlacementPersonnels files
    // the person under.
    U.GroupePrimaire = TexteBranche(BrancheDe(U.Genre));
    // An individual without a surname is dropped without a word: no remark about its code either.
    if (remarque && !U.Nom.isEmpty())
        m_remarque(TextesImport::CodeNonResolu(D, U.Titre, U.Nom, U.Prenom, U.ID));
    return true;
}

} // namespace tirolan
