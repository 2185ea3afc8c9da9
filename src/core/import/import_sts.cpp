/*
 * Loads a staff file chosen by the user into the user tree in one forward pass of an XmlScanner.
 * Ouvrir1Click clears the previous teachers unless bases are cumulated, resets the counters and
 * the school fields, then calls ChargerBaseXML, which hands the scanner to LectureSts. LectureSts
 * fills the school fields from PARAMETRES, adds one user per named INDIVIDU (its fields read by
 * LitIndividu), and pairs teacher IDs with classes from the services of groups and divisions,
 * carrying the current class in m_classeCourante. The school fields then caption the root, and the
 * counters feed the closing summary.
 */
#include "app/programme.h"

#include "app/chargement.h"
#include "import/textes_import.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"
#include "text/titres.h"
#include "text/utilitaires.h"

#include <QFileInfo>

namespace tirolan {

namespace {

// True when the current part is the start tag named nom; Fin below is the same test for an end
// tag.
bool Debut(const XmlScanner &x, QStringView nom)
{
    return x.CurPartType() == XmlScanner::ptStartTag && x.CurNameIs(nom);
}

bool Fin(const XmlScanner &x, QStringView nom)
{
    return x.CurPartType() == XmlScanner::ptEndTag && x.CurNameIs(nom);
}

// The single pass over the staff file, as nested loops: each one pulls parts until its own end
// tag; a start tag that no loop knows is passed over.
class LectureSts {
public:
    // The programme, scanner and first-name index are held by reference, so they must outlive
    // document().
    LectureSts(Programme &p, XmlScanner &x, Noeud *branche, const PrenomsAccentues &prenoms)
        : m_p(p), m_x(x), m_branche(branche), m_prenoms(prenoms)
    {
    }

    void document()
    {
        // Before DONNEES, only PARAMETRES is read; any other part there is skipped.
        while (m_x.Scan()) {
            if (Debut(m_x, u"DONNEES")) {
                // donnees() stops only when Scan() fails, so a PARAMETRES placed after DONNEES is
                // never read.
                donnees();
                return; // the data section always ends the pass
            }
            if (Debut(m_x, u"PARAMETRES"))
                parametres();
        }
    }

private:
    void donnees()
    {
        // There is no end-tag test here: INDIVIDUS and STRUCTURE are read in whatever order and
        // number they come, up to the end of the document.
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
            // The school code is an attribute of the UAJ start tag; the other fields are content
            // parts named after their element.
            if (Debut(m_x, u"UAJ")) {
                m_p.EtabUAJ = Trimme(m_x.Value(u"CODE"));
            } else if (m_x.CurPartType() == XmlScanner::ptContent) {
                if (m_x.CurNameIs(u"DENOM_PRINC"))
                    m_p.EtabDenomPrinc = Trimme(m_x.CurContent());
                else if (m_x.CurNameIs(u"DENOM_COMPL"))
                    m_p.EtabDenomCompl = Trimme(m_x.CurContent());
                else if (m_x.CurNameIs(u"CODE_POSTAL"))
                    m_p.EtabCodePostal = Trimme(m_x.CurContent());
                else if (m_x.CurNameIs(u"COMMUNE"))
                    m_p.EtabCommune = Trimme(m_x.CurContent());
            }
        }
    }

    void individus()
    {
        while (m_x.Scan() && !Fin(m_x, u"INDIVIDUS")) {
            if (!Debut(m_x, u"INDIVIDU"))
                continue;
            PUtilisateur U = NouvelUtilisateur();
            // The ID attribute is taken from the INDIVIDU start tag before LitIndividu scans past
            // it.
            U->ID = Trimme(m_x.Value(u"ID"));
            m_p.LitIndividu(m_x, *U, m_prenoms);
            // LitIndividu leaves GroupePrimaire empty for any function other than teaching, DIR or
            // EDU, and GroupeSecondaire can come back empty too; both then fall under
            // Branches::Inconnu.
            if (U->GroupePrimaire.isEmpty())
                U->GroupePrimaire = Branches::Inconnu;
            if (U->GroupeSecondaire.isEmpty())
                U->GroupeSecondaire = Branches::Inconnu;
            if (U->Nom.isEmpty())
                continue; // no surname, no account: dropped silently
            // The user is moved into the tree under the branch given to ChargerBaseXML.
            m_p.arbre.AjouteUser(std::move(U), m_branche);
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
            // The group code is the class by default, and each DIVISION_APPARTENANCE replaces it.
            // Group G1 in divisions 3A then 3B gives the teachers of its later services class 3B,
            // while a SERVICES element placed before the list would use G1.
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
        }
    }

    void divisions()
    {
        while (m_x.Scan() && !Fin(m_x, u"DIVISIONS")) {
            if (!Debut(m_x, u"DIVISION"))
                continue;
            // Every teacher in this division's services is paired with this code.
            m_classeCourante = m_x.Value(u"CODE");
            while (m_x.Scan() && !Fin(m_x, u"DIVISION"))
                if (Debut(m_x, u"SERVICES"))
                    services();
        }
    }

    void services()
    {
        // Only ENSEIGNANT start tags inside ENSEIGNANTS inside SERVICE count. A teacher met in
        // several services is passed once per service.
        while (m_x.Scan() && !Fin(m_x, u"SERVICES")) {
            if (!Debut(m_x, u"SERVICE"))
                continue;
            while (m_x.Scan() && !Fin(m_x, u"SERVICE")) {
                if (!Debut(m_x, u"ENSEIGNANTS"))
                    continue;
                while (m_x.Scan() && !Fin(m_x, u"ENSEIGNANTS"))
                    if (Debut(m_x, u"ENSEIGNANT"))
                        m_p.arbre.AjouteClasseProfesseur(m_x.Value(u"ID"), m_classeCourante);
            }
        }
    }

    Programme &m_p;
    XmlScanner &m_x;
    Noeud *m_branche;
    const PrenomsAccentues &m_prenoms;
    // Set by groupes() and divisions() and read by services(). It keeps its last value between
    // elements.
    QString m_classeCourante;
};

// True when f equals one of these function codes under EgalAZ. Any other function, the empty one
// included, is not a teaching one.
bool FonctionEnseignante(const QString &f)
{
    for (const char16_t *c : {u"ENS", u"ASE", u"FIJ", u"MAD", u"MAR", u"RPL"})
        if (EgalAZ(f, QStringView(c)))
            return true;
    return false;
}

} // namespace

void Programme::Ouvrir1Click()
{
    // A load already in progress is not entered again.
    if (m_chargement)
        return;
    // Unless bases are cumulated, the previous teachers are released before the file is chosen,
    // inside a tree modification scope that ends with this block.
    if (!options.CumulerPlusieursBases) {
        ArbreUtilisateurs::Modification m(arbre);
        arbre.LibereProfesseurs();
    }
    const QString choisi = m_interactions.fichierAOuvrir(TextesImport::FiltreSts(), QString());
    // A cancelled choice returns here, with no summary.
    if (choisi.isEmpty())
        return;

    commentaires.debutChargement(TextesImport::EnteteSts(choisi));
    // The counters and school fields are cleared so that the summary and caption reflect this file
    // alone.
    arbre.NbSecteurs = 0;
    arbre.NbAdministratifs = 0;
    arbre.NbDisciplines = 0;
    arbre.NbProfesseurs = 0;
    EtabUAJ.clear();
    EtabDenomPrinc.clear();
    EtabDenomCompl.clear();
    EtabCodePostal.clear();
    EtabCommune.clear();

    {
        // The Chargement object spans the load, caption and sort, and is gone before the summary
        // dialog is shown.
        Chargement chargement(*this);
        chargement.montreAttente();
        ChargerBaseXML(choisi, arbre.racine());
        chargement.fermeAttente();

        AfficheCaption();
        // The root is renamed only when PARAMETRES gave a UAJ code.
        if (!EtabUAJ.isEmpty())
            arbre.changeTexte(arbre.racine(), TextesImport::CaptionEtablissement(EtabDenomPrinc, EtabDenomCompl, EtabUAJ,
                                                                                 EtabCodePostal, EtabCommune));
        arbre.Trie();
    }
    m_interactions.information(
        TextesImport::ResumeSts(arbre.NbSecteurs, arbre.NbAdministratifs, arbre.NbDisciplines, arbre.NbProfesseurs));
    commentaires.questionFinale(m_interactions);
}

void Programme::ChargerBaseXML(const QString &Fichier, Noeud *Branche)
{
    // A path that is not a regular file loads nothing and reports nothing, so the summary shows
    // the cleared counters.
    if (!QFileInfo(Fichier).isFile())
        return;
    // The first-name index is built once per file and shared by every individual.
    const PrenomsAccentues prenoms = indexPrenoms();
    XmlScanner x;
    x.LoadFromFile(Fichier);
    LectureSts(*this, x, Branche, prenoms).document();
}

void Programme::LitIndividu(XmlScanner &x, TUtilisateur &U, const PrenomsAccentues &prenoms)
{
    // Reads up to the INDIVIDU end tag or the end of the document. Either way, the caller files
    // the user if a surname was read.
    while (x.Scan() && !Fin(x, u"INDIVIDU")) {
        if (Debut(x, u"DISCIPLINES")) {
            while (x.Scan() && !Fin(x, u"DISCIPLINES")) {
                if (!Debut(x, u"DISCIPLINE"))
                    continue;
                // The first discipline code starts both fields. Later codes go only to
                // CodeDiscipline, while every LIBELLE_COURT is appended to GroupeSecondaire. For
                // example, C1 (MATHS) then C2 (PHYS) give GroupeSecondaire "C1;MATHS;PHYS" and
                // CodeDiscipline "C1,C2".
                const QString code = x.Value(u"CODE");
                if (U.GroupeSecondaire.isEmpty()) {
                    U.GroupeSecondaire = code;
                    U.CodeDiscipline = code;
                } else {
                    U.CodeDiscipline += QLatin1Char(',') + code;
                }
                while (x.Scan() && !Fin(x, u"DISCIPLINE"))
                    if (x.CurPartType() == XmlScanner::ptContent && x.CurNameIs(u"LIBELLE_COURT"))
                        U.GroupeSecondaire += QLatin1Char(';') + x.CurContent();
            }
        } else if (x.CurPartType() == XmlScanner::ptContent) {
            if (x.CurNameIs(u"CIVILITE"))
                U.Titre = Trimme(x.CurContent());
            else if (x.CurNameIs(u"NOM_USAGE"))
                U.Nom = NettoieSeparateurs(x.CurContent());
            else if (x.CurNameIs(u"PRENOM"))
                U.Prenom = NettoieSeparateurs(x.CurContent());
            else if (x.CurNameIs(u"PRENOM2"))
                U.Prenom2 = NettoieSeparateurs(x.CurContent());
            else if (x.CurNameIs(u"PRENOM3"))
                U.Prenom3 = NettoieSeparateurs(x.CurContent());
            else if (x.CurNameIs(u"DATE_NAISSANCE"))
                U.DateNaissance = Trimme(x.CurContent());
            else if (x.CurNameIs(u"FONCTION"))
                U.Fonction = Trimme(x.CurContent());
            else if (x.CurNameIs(u"GRADE"))
                U.Grade = Trimme(x.CurContent());
        }
    }

    // The clean-up follows the read, so it sees the whole record whatever the order of its
    // elements.
    if (options.TraiterFormatDateDeNaissance)
        U.DateNaissance = FormateDateNaissance(U.DateNaissance);
    U.Titre = TitreIndividu(U.Titre);
    NormaliseIdentite(U, prenoms, options);

    // D is taken from the discipline text before GroupeSecondaire is replaced below; it is also
    // the code named in the remark.
    const QString D = ChampCSV(U.GroupeSecondaire, 1);
    bool remarque = false;
    if (FonctionEnseignante(U.Fonction)) {
        U.GroupePrimaire = Branches::Professeurs;
        if (options.UtiliserDisciplinesOuFonctions) {
            U.GroupeSecondaire = LibelleDisciplineOuFonction(ListeDisciplinesOuFonctions, QStringLiteral("ENS"), D);
            // The remark is due when the look-up falls back to the catch-all teachers' group.
            remarque = U.GroupeSecondaire == Branches::ProfsAutres;
        } else {
            U.GroupeSecondaire = ChampCSV(U.GroupeSecondaire, 2);
        }
    } else if (EgalAZ(U.Fonction, u"DIR") || EgalAZ(U.Fonction, u"EDU")) {
        U.GroupePrimaire = Branches::Administratifs;
        if (options.UtiliserDisciplinesOuFonctions) {
            const QString code = EgalAZ(U.Fonction, u"DIR") ? QStringLiteral("D0010") : QStringLiteral("E0030");
            U.GroupeSecondaire = LibelleDisciplineOuFonction(ListeDisciplinesOuFonctions, U.Fonction, code);
            remarque = U.GroupeSecondaire == Branches::AdminAutres;
        } else {
            U.GroupeSecondaire = U.Fonction;
        }
    }
    // An individual without a surname is dropped without a word: no remark about its code either.
    if (remarque && !U.Nom.isEmpty())
        commentaires.remarque(TextesImport::CodeNonResolu(D, U.Titre, U.Nom, U.Prenom, U.ID));
}

} // namespace tirolan
