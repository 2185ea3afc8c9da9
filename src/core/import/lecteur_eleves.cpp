#include "import/lecteur_eleves.h"

#include "import/identite.h"
#include "import/parcours_xml.h"
#include "import/textes_import.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"
#include "text/titres.h"

#include <QRegularExpression>

namespace tirolan {

LecteurEleves::LecteurEleves(ArbreUtilisateurs &arbre, const Options &options, const PrenomsAccentues &prenoms,
                             const ListesEleves &classes, const LecteurClasses::NoeudsClasses &noeudsClasses,
                             const QDate &DateDuJour, std::function<void(const QString &)> remarque)
    : m_arbre(arbre)
    , m_options(options)
    , m_prenoms(prenoms)
    , m_classes(classes)
    , m_noeudsClasses(noeudsClasses)
    , m_jour(DateDuJour)
    , m_remarque(std::move(remarque))
{
}

bool LecteurEleves::LitDateCourte(const QString &texte, QDate *date)
{
    // The whole text, a final line break included, must be the date.
    static const QRegularExpression forme(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})")));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return false;
    *date = d;
    return true;
}

ResultatLecture<LecteurEleves::ElevesLus> LecteurEleves::ChargerEleves(XmlScanner &x)
{
    m_resultat = {};
    m_verification = {};
    m_sansClasse.clear();
    PourChaqueElement(x, u"ELEVES", u"ELEVE", [&] {
        PUtilisateur U = NouvelUtilisateur();
        U->EleveId = Trimme(x.Value(u"ELEVE_ID"));
        // The ELENOET element, when the student has one, wins over the attribute.
        U->Elenoet = Trimme(x.Value(u"ELENOET"));
        if (!LitEleve(x, *U))
            return; // cut short inside this student: an account with missing fields is no account
        if (m_options.ImporterElevesActifs && !U->DateSortie.isEmpty()) {
            QDate sortie;
            if (!LitDateCourte(U->DateSortie, &sortie) || sortie < m_jour) {
                m_remarque(TextesImport::EleveSorti(U->Titre, U->Nom, U->Prenom, U->ID, U->DateSortie));
                return;
            }
        }
        const QString classe = DivisionEleve(U->EleveId);
        // SIECLE files the students no longer enrolled, who have no leaving date, under this
        // pseudo-division: they have left like the others.
        if (m_options.ImporterElevesActifs && EstDivisionInactifs(classe)) {
            m_remarque(TextesImport::EleveInactif(U->Titre, U->Nom, U->Prenom));
            return;
        }
        const TUtilisateur *eleve = U.get();
        if (AjouteEleve(std::move(U), classe))
            m_verification.verifie(*eleve, m_codeSexe);
    });
    m_verification.resultats(&m_resultat.verifications, &m_resultat.anomalies);
    m_resultat.anomalies.insert(m_resultat.anomalies.end(), std::make_move_iterator(m_sansClasse.begin()),
                                std::make_move_iterator(m_sansClasse.end()));
    m_sansClasse.clear();
    m_verification = {};
    ResultatLecture<ElevesLus> r;
    r.donnees = std::move(m_resultat);
    r.etat.constate(x);
    m_resultat = {};
    return r;
}

namespace {

// The record's fields read as the file writes them (the names are read apart), by the name of
// their element; the names are counted once, when the program is built.
constexpr std::pair<QStringView, QString TUtilisateur::*> ChampsEleve[] = {
    {u"DATE_NAISS", &TUtilisateur::DateNaissance}, {u"ID_NATIONAL", &TUtilisateur::ID},
    {u"CODE_SEXE", &TUtilisateur::Titre},          {u"CODE_MEF", &TUtilisateur::CodeMEF},
    {u"TEL_PORTABLE", &TUtilisateur::TelPortable}, {u"TEL_PERSONNEL", &TUtilisateur::TelPersonnel},
    {u"DATE_ENTREE", &TUtilisateur::DateEntree},   {u"DATE_SORTIE", &TUtilisateur::DateSortie},
    {u"ELENOET", &TUtilisateur::Elenoet},
};
constexpr QStringView Nom = u"NOM";
constexpr QStringView NomDeFamille = u"NOM_DE_FAMILLE";
// Last year's school, class and MEF: nothing in it is this year's.
constexpr QStringView AnDernier = u"SCOLARITE_AN_DERNIER";

} // namespace

bool EstDivisionInactifs(QStringView classe) { return EgalAZ(classe, u"Inactifs"); }

bool LecteurEleves::LitEleve(XmlScanner &x, TUtilisateur &U)
{
    bool complet = false;
    bool anDernier = false;
    while (x.Scan()) {
        const auto t = x.CurPartType();
        if (t == XmlScanner::ptContent) {
            if (anDernier || LitNomOuPrenom(x, U, {Nom, NomDeFamille}))
                continue;
            if (x.CurNameIs(u"NOM_USAGE")) {
                U.NomUsage = NettoieSeparateurs(x.CurContent());
                continue;
            }
            for (const auto &[balise, champ] : ChampsEleve) {
                if (x.CurNameIs(balise)) {
                    U.*champ = Trimme(x.CurContent());
                    break;
                }
            }
        } else if (t == XmlScanner::ptStartTag) {
            anDernier = anDernier || x.CurNameIs(AnDernier);
        } else if (t == XmlScanner::ptEndTag) {
            if (x.CurNameIs(u"ELEVE")) {
                ++m_resultat.NbElevesBase;
                complet = true;
                break;
            }
            anDernier = anDernier && !x.CurNameIs(AnDernier);
        }
    }
    m_codeSexe = U.Titre;
    U.Genre = GenrePersonne::Eleve;
    // The usual name stands for the surname when the file gives no other, and whenever the
    // user asks for it; both go through the same name rules.
    if (!U.NomUsage.isEmpty() && (U.Nom.isEmpty() || m_options.UtiliserNomUsage))
        U.Nom = U.NomUsage;
    NormaliseIdentite(U, m_prenoms, m_options.TraiterCaseNomPrenom, m_options.AccentuerPrenoms,
                      m_options.ConserverLesMajusculesAccentuees);
    U.Titre = TitreEleve(U.Titre);
    if (m_options.TraiterFormatDateDeNaissance)
        U.DateNaissance = FormateDateNaissance(U.DateNaissance);
    return complet;
}

QString LecteurEleves::DivisionEleve(const QString &cle) const { return m_classes.classeDe(cle); }

Noeud *LecteurEleves::noeudDeClasse(const QString &classe)
{
    const auto vue = m_classesTrouvees.constFind(classe.constData());
    if (vue != m_classesTrouvees.constEnd() && vue->texte.size() == classe.size())
        return vue->noeud;
    Noeud *noeud = m_noeudsClasses.value(MajusculesAZ(classe), nullptr);
    m_classesTrouvees.insert(classe.constData(), ClasseTrouvee{classe, noeud});
    return noeud;
}

bool LecteurEleves::AjouteEleve(PUtilisateur U, const QString &classe)
{
    Noeud *branche = m_arbre.branche(GenreNoeud::BrancheEleves);
    Noeud *noeudClasse = branche && !classe.isEmpty() ? noeudDeClasse(classe) : nullptr;
    // A class merged with another by the locale's comparison has no node of its own: the student
    // is then reported like one without a class rather than hung on nothing.
    if (!noeudClasse) {
        m_remarque(TextesImport::EleveSansDivision(U->Titre, U->Nom, U->Prenom, U->ID));
        m_sansClasse.push_back(Anomalie{GenreAnomalie::SansClasse, QString(), U->Titre, U->Nom, U->Prenom, U->ID,
                                        classe.isEmpty() ? QString() : QStringLiteral("division \"%1\"").arg(classe)});
        return false;
    }
    ++m_resultat.NbElevesClasses;
    U->GroupePrimaire = branche->texte();
    U->GroupeSecondaire = noeudClasse->texte();
    const QString texte = U->Titre + QLatin1Char(' ') + U->Nom + QLatin1Char(' ') + U->Prenom123;
    const int image = EgalAZ(U->Titre, u"M.") ? Images::EleveHomme : Images::Eleve;
    m_arbre.ajoute(noeudClasse, texte, image, false, std::move(U));
    return true;
}

} // namespace tirolan
