/*
 * Builds an invented school from seeded pseudo-random draws and writes it as two SIECLE exports
 * (students and structures, each zipped as one ISO-8859-15 XML entry) and an STS Web staff file in
 * ISO-8859-1. ConstruitEcole runs the builders in a fixed order: classes and groups, then
 * students, then staff, then the services that tie teachers to classes and groups. Each builder
 * has its own generator, seeded from the seed and a distinct constant, so the same parameters give
 * the same bytes. GenereDocuments may apply FaitEvoluer for a later export, then Ecrivain renders
 * the three documents, and GenereEcole or GenereSts write them to disk. Students, classes, groups
 * and services refer to each other by index into the Ecole vectors, so those vectors must keep
 * their order once built.
 */
#include "generateur_ecole.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tirolan::generateur {

// --- Random numbers --------------------------------------------------------------------------

std::uint64_t Hasard::suivant()
{
    // The state moves by a fixed increment on every call and the result is a mix of the new state,
    // so the sequence depends only on the starting state and on how many values were drawn; one
    // draw more or less shifts every later value.
    std::uint64_t z = (m_etat += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// An empty or reversed range returns min without drawing, so pioche on a one-element table leaves
// the sequence untouched.
int Hasard::entre(int min, int max)
{
    if (max <= min)
        return min;
    // The range is widened to 64 bits before adding one, so even the full int range cannot
    // overflow; entre(1, 4) takes the draw modulo 4 and adds 1.
    const std::uint64_t etendue = std::uint64_t(max - min) + 1;
    return min + int(suivant() % etendue);
}

// A chance in thousandths: chance(25) is true when the draw modulo 1000 is 0 to 24, about 2.5%;
// chance(0) is never true but still consumes a draw.
bool Hasard::chance(int pourMille) { return int(suivant() % 1000) < pourMille; }

namespace {

// Element count of a built-in array as an int, usable in constant expressions such as
// NbDisciplinesEnseignees.
template <typename T, size_t N>
constexpr int taille(const T (&)[N])
{
    return int(N);
}

// One element, drawn with a single call to entre over the whole table.
template <typename T, size_t N>
const T &pioche(Hasard &h, const T (&tableau)[N])
{
    return tableau[h.entre(0, int(N) - 1)];
}

// Two digits with a leading zero: deux(7) is "07"; values over 99 keep all their digits.
QString deux(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// SIECLE's day/month/year form: dateFr(1, 9, 2025) is "01/09/2025".
QString dateFr(int jour, int mois, int annee)
{
    return deux(jour) + QLatin1Char('/') + deux(mois) + QLatin1Char('/') + QString::number(annee);
}

// A day drawn in the given ranges, the month before the day (the order the demo school was
// first made in), each draw in a statement of its own so that no compiler can change it.
QString DateFrAuHasard(Hasard &h, int jourMin, int jourMax, int moisMin, int moisMax, int annee)
{
    const int mois = h.entre(moisMin, moisMax);
    const int jour = h.entre(jourMin, jourMax);
    return dateFr(jour, mois, annee);
}

// STS Web's year-month-day form: dateIso(1, 12, 2025) is "2025-12-01".
QString dateIso(int jour, int mois, int annee)
{
    return QString::number(annee) + QLatin1Char('-') + deux(mois) + QLatin1Char('-') + deux(jour);
}

// --- Invented names ---------------------------------------------------------------------------

// Surnames are put together from a start and an ending, so that they look French without
// being anybody's.
const char *const DebutsNom[] = {"BER", "CAZ", "LAB", "DUP", "FOU", "GAR",  "LAC", "MAR", "PEY", "ROU",
                                 "SAL", "TOU", "VIG", "BAR", "CHA", "DES",  "ESC", "LAF", "MON", "POU",
                                 "BOR", "CAM", "DAR", "LES", "MIR", "TREM", "HAR", "GOU", "BRU", "FAV"};
// Thirty starts and twenty-four endings give 720 simple surnames, and hyphenated pairs give many
// more.
const char *const FinsNom[] = {"ENAVE", "OUSSE", "ARDIN", "ERAC", "ILLON",  "ASSOU", "ETTE",  "IGNAC",
                               "ORTE",  "AUDIN", "ERNY",  "OLLE", "ANNE",   "ICHOU", "ARRET", "ASTEL",
                               "ELIN",  "OURET", "AGNOL", "IEUX", "ONNEAU", "ERBIE", "ALADE", "ISSET"};
// Surnames that a real export carries and that a reader must not spoil: œ, apostrophes,
// blanks, accented capitals.
const char16_t *const NomsParticuliers[] = {u"LŒUILLET",   u"CŒURDEVEY",  u"SŒURDIN",        u"D'ARTIGOLLE",
                                            u"D'ESCARBAC", u"L'HERMITTE", u"DE LA PEYRIÈRE", u"MONTCALM-DESGRANGES",
                                            u"BÉRAUDIÈRE", u"LE BORGNIC", u"O'KELLAN",       u"N'DIAYOUX"};
// The same for staff, whose file is written in ISO-8859-1 (no œ there).
const char16_t *const NomsParticuliersPersonnel[] = {u"D'ARRIGADE", u"DE SAINT-ESTEBEN", u"LE GOFFREC",
                                                     u"MÉNÉTRIER",  u"CHÂTELAIN-VIGNAU", u"L'HOSTALIER"};

// First names as SIECLE writes them: in capitals, without accents. Many need the accented
// first-name list to come out right (HELENE, NOEL, FRANCOIS ...).
const char *const PrenomsGarcons[] = {
    "FRANCOIS", "NOEL",   "LEO",     "LEON",   "LOIC",     "MAEL",      "RAPHAEL",  "REMI",     "SEBASTIEN",
    "STEPHANE", "CEDRIC", "CLEMENT", "JEROME", "KEVIN",    "MICKAEL",   "GAEL",     "AURELIEN", "FREDERIC",
    "GREGOIRE", "ANDRE",  "BENOIT",  "JOEL",   "NOE",      "THEOPHILE", "TIMOTHEE", "FELIX",    "LUCAS",
    "HUGO",     "LOUIS",  "JULES",   "ARTHUR", "NATHAN",   "PAUL",      "GABRIEL",  "ADAM",     "TOM",
    "ETHAN",    "SACHA",  "MATHIS",  "ENZO",   "BAPTISTE", "MAXIME",    "ANTOINE",  "VICTOR",   "SIMON",
    "MARTIN",   "ROMAIN", "THOMAS",  "YANIS",  "NOAH"};
const char *const PrenomsFilles[] = {
    "HELENE",  "ZOE",      "CHLOE",    "LEA",     "ANAIS",  "CELINE",     "NOEMIE",  "OCEANE",  "MELANIE",   "AMELIE",
    "AURELIE", "CLEMENCE", "ELEONORE", "EUGENIE", "GAELLE", "HELOISE",    "INES",    "IRENE",   "JOSEPHINE", "MAELLE",
    "VALERIE", "AGNES",    "BEATRICE", "LEANE",   "LENA",   "CLEMENTINE", "NOELLE",  "MELISSA", "MELODIE",   "EMMA",
    "JADE",    "LOUISE",   "ALICE",    "ROSE",    "ANNA",   "MANON",      "CAMILLE", "SARAH",   "JULIETTE",  "LUCIE",
    "CLARA",   "LINA",     "MILA",     "ROMANE",  "EVA",    "JEANNE",     "MARGAUX", "LOLA",    "NINA",      "ELSA"};
// Compound first names, with a hyphen or with a blank as some schools type them.
const char *const ComposesGarcons[] = {"JEAN-PIERRE", "JEAN-BAPTISTE", "PIERRE-LOUIS", "JEAN LUC", "JEAN-NOEL"};
const char *const ComposesFilles[] = {"MARIE-CLAIRE", "MARIE CLAIRE", "ANNE-SOPHIE", "MARIE-NOELLE", "MARIE-HELENE"};
// First names already typed with their accents, in mixed case.
const char16_t *const PrenomsAccentuesGarcons[] = {u"Noël", u"François", u"Léo", u"Raphaël", u"Jérôme"};
// Zoë beside Zoé: two spellings that differ only by their accent.
const char16_t *const PrenomsAccentuesFilles[] = {u"Chloé", u"Hélène", u"Zoé", u"Anaïs", u"Léa", u"Zoë"};

const char *const Villes[] = {"PAU",      "BAYONNE",  "TARBES",  "ORTHEZ", "OLORON-SAINTE-MARIE", "MONT-DE-MARSAN",
                              "BORDEAUX", "TOULOUSE", "LOURDES", "DAX"};

// Capitals to mixed case: a capital at the start of every part, the rest in small letters.
QString EnCasseMixte(const QString &s)
{
    // The copy is changed in place; an empty text comes back empty, as happens for an unused
    // prenom2 or prenom3.
    QString r = s;
    bool debut = true;
    for (QChar &c : r) {
        if (c.isLetter()) {
            c = debut ? c.toUpper() : c.toLower();
            debut = false;
        } else {
            // Only a blank, hyphen or apostrophe opens a new part; any other non-letter, such as a
            // digit, makes the following letter lower-case. JEAN-PIERRE gives Jean-Pierre,
            // D'ESCARBAC gives D'Escarbac.
            debut = (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\''));
        }
    }
    return r;
}

QString InventeNom(Hasard &h, bool personnel)
{
    // About 2.5% of names come from the particular tables; staff draw from their own table because
    // Ecrivain writes their file in Latin-1.
    if (h.chance(25)) {
        if (personnel)
            return QString::fromUtf16(pioche(h, NomsParticuliersPersonnel));
        return QString::fromUtf16(pioche(h, NomsParticuliers));
    }
    // Each draw in a statement of its own: the order of the operands of one expression is the
    // compiler's choice, and the demo school must come out the same whatever the compiler.
    // The ending is drawn before the start (the order the demo school was first made in).
    const char *fin = pioche(h, FinsNom);
    // For example, the ending ETTE and then the start BER give BERETTE.
    QString nom = QLatin1String(pioche(h, DebutsNom)) + QLatin1String(fin);
    // 5% get a second part joined by a hyphen, again with the ending drawn first, as in
    // BERETTE-MARILLON.
    if (h.chance(50)) {
        fin = pioche(h, FinsNom);
        nom += QLatin1Char('-') + QLatin1String(pioche(h, DebutsNom)) + QLatin1String(fin);
    }
    return nom;
}

QString InventePrenom(Hasard &h, bool fille)
{
    // 6% of first names are compound; the others are single names from the capital-letter tables.
    if (h.chance(60))
        return QLatin1String(fille ? pioche(h, ComposesFilles) : pioche(h, ComposesGarcons));
    return QLatin1String(fille ? pioche(h, PrenomsFilles) : pioche(h, PrenomsGarcons));
}

// Never compound; used for the second and third first names.
QString InventePrenomSimple(Hasard &h, bool fille)
{
    return QLatin1String(fille ? pioche(h, PrenomsFilles) : pioche(h, PrenomsGarcons));
}

QString InventePrenomAccentue(Hasard &h, bool fille)
{
    return QString::fromUtf16(fille ? pioche(h, PrenomsAccentuesFilles) : pioche(h, PrenomsAccentuesGarcons));
}

// The prefix and four zero-padded pairs: "06" with four draws gives something like "06 07 42 00
// 99".
QString Telephone(Hasard &h, const char *prefixe)
{
    QString t = QLatin1String(prefixe);
    for (int i = 0; i < 4; ++i)
        t += QLatin1Char(' ') + deux(h.entre(0, 99));
    return t;
}

// --- Disciplines, levels, group kinds ---------------------------------------------------------

struct Discipline {
    const char *code; // STS Web discipline code
    const char *libelle; // its short label
    const char *matiere; // subject code of the services
    int poids; // share of the teachers
};

// Named indexes into Disciplines, in table order, used by Niveaux, the group kinds and
// SecondeDiscipline.
enum { FR, MA, HG, AN, ES, AL, SVT, PC, TE, EPS, MU, AP, LC, PH, SES, DOC };

// Order matters, because entries are addressed by the enum above and SecondeDiscipline follows the
// same order; the weights sum to 54 for the share-out in ConstruitPersonnel.
const Discipline Disciplines[] = {
    {"L0202", "LETTRES MODERNES", "020700", 8},
    {"L1300", "MATHEMATIQUES", "061300", 8},
    {"L1000", "HIST. GEO.", "043900", 6},
    {"L0422", "ANGLAIS", "030201", 6},
    {"L0426", "ESPAGNOL", "030602", 3},
    {"L0421", "ALLEMAND", "030102", 2},
    {"L1600", "SC. VIE & TERRE", "062900", 3},
    {"L1500", "SC. PHYSIQUES", "061800", 3},
    {"L1400", "TECHNOLOGIE", "070500", 2},
    {"L1900", "EPS", "100100", 6},
    {"L1700", "EDUCATION MUSICALE", "084200", 2},
    {"L1800", "ARTS PLASTIQUES", "083200", 2},
    {"L0201", "LETTRES CLASSIQUES", "020300", 1},
    {"L0100", "PHILOSOPHIE", "011000", 1},
    {"L1100", "SC. ECO. & SOCIALES", "076000", 1},
};
constexpr int NbDisciplinesEnseignees = taille(Disciplines);
// A second discipline that a teacher of the first one often also holds.
const int SecondeDiscipline[NbDisciplinesEnseignees] = {LC, PC, FR, ES, AN, AN, PC, MA, PC, SVT, AP, MU, FR, LC, HG};

// How a student joins a group of this kind: exactly one Lv2 of the class, an Option by its own
// chance, or every Specialite but one drawn to be left out.
enum class Choix { Lv2, Option, Specialite };

// suffixe follows the level prefix in group codes (5ESP1); discipline is the Disciplines index of
// the group's single service.
struct TypeGroupe {
    const char *suffixe;
    const char *libelle;
    int discipline;
    Choix choix;
    int pourMille; // for an option: how many students in a thousand take it
};

// One school level; its position in Niveaux is the level index that CodeDivision, Division and
// Groupe use.
struct Niveau {
    const char *prefixe; // start of the group codes
    const char *libelle;
    const char *mef;
    int age; // age reached during the school year
    // Subjects of each class's services, as Disciplines indexes.
    std::vector<int> matieres;
    // Group kinds built once for each run of classes of this level.
    std::vector<TypeGroupe> groupes;
};

// pourMille stays 0 because an Lv2 group is assigned by choice, not by chance.
const TypeGroupe Espagnol{"ESP", "ESPAGNOL LV2", ES, Choix::Lv2, 0};
const TypeGroupe Allemand{"ALL", "ALLEMAND LV2", AL, Choix::Lv2, 0};

const std::vector<Niveau> &Niveaux()
{
    // Built once on first call and then shared by reference; seven levels, 6EME to TLE G, with
    // indexes 0 to 6. The LAT suffix keeps its blank, so its codes come out as "5LAT 1".
    static const std::vector<Niveau> niveaux = {
        {"6",
         "6EME",
         "10010012110",
         11,
         {FR, MA, HG, AN, SVT, TE, EPS, MU, AP},
         {{"SOUT", "SOUTIEN FRANCAIS", FR, Choix::Option, 150}}},
        {"5",
         "5EME",
         "10110001110",
         12,
         {FR, MA, HG, AN, SVT, PC, TE, EPS, MU, AP},
         {Espagnol, Allemand, {"LAT ", "LATIN", LC, Choix::Option, 200}}},
        {"4",
         "4EME",
         "10210001110",
         13,
         {FR, MA, HG, AN, SVT, PC, TE, EPS, MU, AP},
         {Espagnol, Allemand, {"LAT ", "LATIN", LC, Choix::Option, 200}}},
        {"3",
         "3EME",
         "10310019110",
         14,
         {FR, MA, HG, AN, SVT, PC, TE, EPS, MU, AP},
         {Espagnol, Allemand, {"LAT ", "LATIN", LC, Choix::Option, 150}}},
        {"2",
         "2NDE GT",
         "20010018110",
         15,
         {FR, MA, HG, AN, SVT, PC, EPS},
         {Espagnol, Allemand, {"SES", "SC. ECO. & SOCIALES", SES, Choix::Option, 300}}},
        {"1",
         "1ERE G",
         "20111001110",
         16,
         {FR, MA, HG, AN, SVT, PC, EPS},
         {Espagnol,
          Allemand,
          {"SMA", "SPECIALITE MATHS", MA, Choix::Specialite, 0},
          {"SPC", "SPECIALITE PHYS.-CHIMIE", PC, Choix::Specialite, 0},
          {"SES", "SPECIALITE SC. ECO. & SOCIALES", SES, Choix::Specialite, 0}}},
        {"T",
         "TLE G",
         "20211001110",
         17,
         {PH, MA, HG, AN, EPS},
         {Espagnol,
          Allemand,
          {"SMA", "SPECIALITE MATHS", MA, Choix::Specialite, 0},
          {"SPC", "SPECIALITE PHYS.-CHIMIE", PC, Choix::Specialite, 0},
          {"SES", "SPECIALITE SC. ECO. & SOCIALES", SES, Choix::Specialite, 0}}},
    };
    return niveaux;
}

// Class codes as schools type them: 6A, 5B, "4e 1", "3E 2", 2NDE1, 1G2, TG1.
QString CodeDivision(int niveau, int rang)
{
    // Ranks 0 to 25 give one letter and later ranks two: rank 26 gives AA, rank 27 gives AB.
    auto lettres = [](int k) -> QString {
        if (k < 26)
            return QString(QChar(char16_t(u'A' + k)));
        k -= 26;
        return QString(QChar(char16_t(u'A' + (k / 26) % 26))) + QChar(char16_t(u'A' + k % 26));
    };
    // The other levels number from 1: rank 0 of level 3 is "3E 1".
    const QString n = QString::number(rang + 1);
    // Level indexes follow Niveaux; any index past 5 is taken as TLE G.
    switch (niveau) {
    case 0: return QStringLiteral("6") + lettres(rang);
    case 1: return QStringLiteral("5") + lettres(rang);
    case 2: return QStringLiteral("4e ") + n;
    case 3: return QStringLiteral("3E ") + n;
    case 4: return QStringLiteral("2NDE") + n;
    case 5: return QStringLiteral("1G") + n;
    default: return QStringLiteral("TG") + n;
    }
}

// --- The school ---------------------------------------------------------------------------------

struct Service {
    // Index into Disciplines; its matiere code goes into the SERVICE element.
    int discipline;
    QStringList enseignants; // IDs, some of them matching no individual
};

struct Division {
    QString code;
    QString libelle;
    int niveau = 0;
    std::vector<int> groupes; // groups drawing on this class
    std::vector<Service> services;
};

struct Groupe {
    QString code;
    QString libelle;
    int niveau = 0;
    TypeGroupe type;
    // Indexes into Ecole::divisions; each listed class also holds this group's index in its own
    // groupes.
    std::vector<int> divisions;
    std::vector<Service> services;
    bool appartenancesVides = false; // member classes written as empty-element tags
};

struct Eleve {
    // id is the ELEVE_ID attribute and the key of STRUCTURES_ELEVE; an empty ine is not written.
    QString id, elenoet, ine;
    QString nom;
    bool balisesNom = false; // <NOM> instead of <NOM_DE_FAMILLE>
    QString prenom, prenom2, prenom3;
    QString dateNaiss;
    bool redoublant = false;
    // 1 or 2, written as CODE_SEXE.
    int sexe = 1;
    QString ville;
    int regime = 0;
    // Index into Ecole::divisions; -1 means no class, and -2 means a student in groups only.
    int division = -1;
    // Such a student gets no STRUCTURES_ELEVE element at all.
    bool sansStructures = false;
    // Indexes into Ecole::groupes.
    std::vector<int> groupes;
    QString telPortable, telPersonnel;
    // Dates in dd/mm/yyyy form; dateSortie and motifSortie are set together or left empty
    // together.
    QString dateEntree, dateSortie, motifSortie;
};

struct Individu {
    QString id;
    // "epp" or "local", written as the TYPE attribute of INDIVIDU.
    QString type;
    int sexe = 1;
    QString nom, prenom;
    // yyyy-mm-dd, as STS Web writes it.
    QString dateNaissance;
    QString fonction; // empty: no FONCTION element
    QString grade;
    std::vector<int> disciplines; // indexes in Disciplines
    std::vector<std::pair<QString, QString>> autres; // (code, label) of non-teaching disciplines
};

// The whole school as built, before anything is written; the writers read it and FaitEvoluer edits
// it in place.
struct Ecole {
    QString uaj;
    int annee = AnneeParDefaut;
    std::vector<Division> divisions;
    std::vector<Groupe> groupes;
    std::vector<Eleve> eleves;
    std::vector<Individu> individus;
};

// Each builder xors its own constant into the seed, so the draws of one builder do not depend on
// how many another builder made.
constexpr std::uint64_t FluxStructures = 0x5354525543545552ULL;
constexpr std::uint64_t FluxEleves = 0x454C455645530000ULL;
constexpr std::uint64_t FluxPersonnel = 0x5045525330000000ULL;
constexpr std::uint64_t FluxServices = 0x5345525649434553ULL;

// Classes go to the levels in turn: class d gets level d % 7 and rank d / 7, so 36 classes give
// six of 6EME (ranks 0 to 5) and five of every other level.
void ConstruitDivisions(Ecole &e, int nombre, std::uint64_t graine)
{
    const auto &niveaux = Niveaux();
    const int nbNiveaux = int(niveaux.size());
    std::vector<std::vector<int>> parNiveau(static_cast<size_t>(nbNiveaux));
    for (int d = 0; d < nombre; ++d) {
        const int niv = d % nbNiveaux;
        const int rang = d / nbNiveaux;
        Division div;
        div.niveau = niv;
        div.code = CodeDivision(niv, rang);
        // The label is the level's label plus the code without the level prefix: 6A gives "6EME
        // A".
        div.libelle = QLatin1String(niveaux[size_t(niv)].libelle) + QLatin1Char(' ')
            + div.code.mid(QLatin1String(niveaux[size_t(niv)].prefixe).size()).trimmed();
        // parNiveau keeps each level's classes in rank order for the grouping below.
        parNiveau[size_t(niv)].push_back(int(e.divisions.size()));
        e.divisions.push_back(div);
    }
    // Groups draw on runs of one to four classes of the same level.
    Hasard h(graine ^ FluxStructures);
    for (int niv = 0; niv < nbNiveaux; ++niv) {
        const auto &liste = parNiveau[size_t(niv)];
        int serie = 0;
        for (size_t debut = 0; debut < liste.size(); ++serie) {
            // A run of one to four classes, cut short at the end of the level: five classes with
            // draws of 4 and then 3 give runs of 4 and 1.
            const size_t longueur = std::min(liste.size() - debut, size_t(h.entre(1, 4)));
            // One group of each kind per run, all over the same classes and numbered by run: the
            // second run of 5EME gives 5ESP2 and 5ALL2.
            for (const TypeGroupe &t : niveaux[size_t(niv)].groupes) {
                Groupe g;
                g.niveau = niv;
                g.type = t;
                g.code =
                    QLatin1String(niveaux[size_t(niv)].prefixe) + QLatin1String(t.suffixe) + QString::number(serie + 1);
                g.libelle = QLatin1String(t.libelle) + QLatin1Char(' ') + QLatin1String(niveaux[size_t(niv)].libelle)
                    + QStringLiteral(" GR.") + QString::number(serie + 1);
                // One group in ten writes its member classes as empty tags in the STS file; this
                // chance is drawn for every group, so later draws depend on the number of groups.
                g.appartenancesVides = h.chance(100);
                for (size_t k = debut; k < debut + longueur; ++k) {
                    g.divisions.push_back(liste[k]);
                    // The class records the index that the group gets from the push_back just
                    // after the loop.
                    e.divisions[size_t(liste[k])].groupes.push_back(int(e.groupes.size()));
                }
                e.groupes.push_back(g);
            }
            debut += longueur;
        }
    }
    // Groups across levels: a choir over one class of each level of the collège, a sports
    // section over one class of each level of the lycée.
    struct Transverse {
        TypeGroupe type;
        int premierNiveau, dernierNiveau;
    };
    const Transverse transverses[] = {
        {{"CHOR", "CHORALE COLLEGE", MU, Choix::Option, 80}, 0, 3},
        {{"SSPORT", "SECTION SPORTIVE RUGBY", EPS, Choix::Option, 60}, 4, 6},
    };
    // Transverse groups cover blocks of four ranks up to the longest level; these loops draw
    // nothing.
    size_t plusLongNiveau = 0;
    for (const auto &liste : parNiveau)
        plusLongNiveau = std::max(plusLongNiveau, liste.size());
    for (const Transverse &t : transverses) {
        // Each group takes only the class of one rank at each covered level: CHOR1 takes 6A, 5A,
        // "4e 1" and "3E 1", and CHOR2 takes the classes of rank 4.
        for (size_t rang = 0, numero = 1; rang < plusLongNiveau; rang += 4, ++numero) {
            Groupe g;
            g.niveau = t.premierNiveau;
            g.type = t.type;
            g.code = QLatin1String(t.type.suffixe) + QString::number(numero);
            g.libelle = QLatin1String(t.type.libelle) + QStringLiteral(" GR.") + QString::number(numero);
            // niv < nbNiveaux keeps the range inside Niveaux.
            for (int niv = t.premierNiveau; niv <= t.dernierNiveau && niv < nbNiveaux; ++niv) {
                // A level with fewer classes adds none to this group.
                if (rang < parNiveau[size_t(niv)].size()) {
                    const int d = parNiveau[size_t(niv)][rang];
                    g.divisions.push_back(d);
                    e.divisions[size_t(d)].groupes.push_back(int(e.groupes.size()));
                }
            }
            // A group is kept only when some class joined it, so no group is written without
            // members.
            if (!g.divisions.empty())
                e.groupes.push_back(g);
        }
    }
}

void ConstruitEleves(Ecole &e, int nombre, std::uint64_t graine)
{
    Hasard h(graine ^ FluxEleves);
    const auto &niveaux = Niveaux();
    const int nbDivisions = int(e.divisions.size());
    e.eleves.reserve(size_t(nombre));
    for (int i = 0; i < nombre; ++i) {
        Eleve el;
        // Keys of several lengths that begin alike (1000, 10000 ...), as in real exports.
        el.id = QString::number(1000 + 29LL * i);
        // ELENOET is simply 2000 + i, so student 0 is 2000.
        el.elenoet = QString::number(2000 + i);
        // Every student makes the draws below in the same order; adding or moving one draw changes
        // every later student and the committed demo files.
        el.sexe = h.chance(500) ? 2 : 1;
        const bool fille = el.sexe == 2;
        // 1.5% of students get no INE. The letter and the last four digits are drawn first, each
        // in its own statement, and the INE is written as six digits, four digits and a letter.
        if (h.chance(985)) {
            const int lettre = h.entre(0, 25);
            const int fin = h.entre(1000, 9999);
            el.ine = QString::number(h.entre(100000, 999999)) + QString::number(fin) + QChar(char16_t(u'A' + lettre));
        }
        // The random name is drawn even when it is replaced just below, so later draws stay the
        // same for every i.
        el.nom = InventeNom(h, false);
        // Every particular surname at least once, in a school of any size.
        if (i >= 20 && i - 20 < taille(NomsParticuliers))
            el.nom = QString::fromUtf16(NomsParticuliers[i - 20]);
        // 10% of students use the NOM tag.
        el.balisesNom = h.chance(100);
        el.prenom = InventePrenom(h, fille);
        // 55% get a second first name, and 35% of those a third; each is drawn again until it
        // differs from the ones before.
        if (h.chance(550)) {
            // Parents seldom give the same first name twice.
            do
                el.prenom2 = InventePrenomSimple(h, fille);
            while (el.prenom2 == el.prenom);
            if (h.chance(350)) {
                do
                    el.prenom3 = InventePrenomSimple(h, fille);
                while (el.prenom3 == el.prenom || el.prenom3 == el.prenom2);
            }
        }
        // Some schools type names in mixed case, some first names come with their accents.
        if (h.chance(60))
            el.nom = EnCasseMixte(el.nom);
        // 4% get an accented first name, and their capital prenom2 and prenom3 are kept; of the
        // rest, 6% get every first name in mixed case, and that draw is made only when the first
        // one fails.
        if (h.chance(40))
            el.prenom = InventePrenomAccentue(h, fille);
        else if (h.chance(60)) {
            el.prenom = EnCasseMixte(el.prenom);
            el.prenom2 = EnCasseMixte(el.prenom2);
            el.prenom3 = EnCasseMixte(el.prenom3);
        }

        // Students go round the classes in turn: with 36 classes, student 37 is in class 1.
        el.division = nbDivisions > 0 ? i % nbDivisions : -1;
        const int niv = el.division >= 0 ? e.divisions[size_t(el.division)].niveau : 0;
        el.redoublant = h.chance(50);
        // The birth year is the school year minus the level's age, one year less for a repeater:
        // 2025 and 6EME give 2014, or 2013.
        el.dateNaiss = DateFrAuHasard(h, 1, 28, 1, 12, e.annee - niveaux[size_t(niv)].age - (el.redoublant ? 1 : 0));
        el.ville = QLatin1String(pioche(h, Villes));
        // 0, 1 or 2, written as CODE_REGIME.
        el.regime = h.entre(0, 2);
        // 70% have a mobile number starting 06 or 07 half and half; the prefix is drawn before the
        // four pairs.
        if (h.chance(700))
            el.telPortable = Telephone(h, h.chance(500) ? "06" : "07");
        if (h.chance(500))
            el.telPersonnel = Telephone(h, "05");

        // 90% arrive on 1 September; the other dates are drawn only for the remaining 10%, as a
        // day from 2 to 28 of September to November.
        el.dateEntree = h.chance(900) ? dateFr(1, 9, e.annee) : DateFrAuHasard(h, 2, 28, 9, 11, e.annee);
        // Students who left during this year or at the end of the last one, and a few whose
        // departure is already set for a day still to come.
        if (i == 3 || h.chance(20)) {
            // Student 3 always takes this branch, with no draw made for it because of the
            // short-circuit; about 2% of the others do too.
            el.dateSortie = DateFrAuHasard(h, 2, 28, 9, 11, e.annee);
            el.motifSortie = QStringLiteral("DEM");
        } else if (h.chance(10)) {
            // 1% of the rest left with FIN on 4 July of the year.
            el.dateSortie = dateFr(4, 7, e.annee);
            el.motifSortie = QStringLiteral("FIN");
        } else if (i == 5 || h.chance(10)) {
            // A departure in 2099, still ahead whatever the day of the run; student 5 gets it
            // unless an earlier branch already set a departure.
            el.dateSortie = DateFrAuHasard(h, 1, 28, 1, 6, 2099);
            el.motifSortie = QStringLiteral("DEM");
        }
        // A student known to the school but in no class yet, and one in groups only.
        if (i % 400 == 17)
            el.sansStructures = true;
        // Students 17, 417, 817 and so on get no structures entry, and 217, 617 and so on keep
        // their groups but lose their class; a school needs 18 or 218 students for these cases to
        // appear.
        if (i % 400 == 217)
            el.division = -2;

        // Groups: one second language, options, two specialities of three.
        const int d = el.division >= 0 ? el.division : (el.division == -2 && nbDivisions > 0 ? i % nbDivisions : -1);
        // A groups-only student (-2) still draws groups from the class i % nbDivisions that it
        // would have had.
        if (d >= 0) {
            std::vector<int> lv2, specialites;
            // Group kinds are sorted by how a student joins them; the option chances are drawn in
            // the class's group order.
            for (int g : e.divisions[size_t(d)].groupes) {
                const Groupe &gr = e.groupes[size_t(g)];
                switch (gr.type.choix) {
                case Choix::Lv2: lv2.push_back(g); break;
                case Choix::Specialite: specialites.push_back(g); break;
                case Choix::Option:
                    if (h.chance(gr.type.pourMille))
                        el.groupes.push_back(g);
                    break;
                }
            }
            // One LV2 among those of the class, such as the ESP or ALL group of its run.
            if (!lv2.empty())
                el.groupes.push_back(lv2[size_t(h.entre(0, int(lv2.size()) - 1))]);
            // Every speciality but one drawn index is taken: three specialities give two, and a
            // single speciality gives none.
            if (specialites.size() >= 2) {
                const int omise = h.entre(0, int(specialites.size()) - 1);
                for (int k = 0; k < int(specialites.size()); ++k)
                    if (k != omise)
                        el.groupes.push_back(specialites[size_t(k)]);
            }
        }
        e.eleves.push_back(el);
    }
}

// The grade and the non-teaching discipline of each other function.
struct AutreFonction {
    const char *fonction;
    const char *gradeHomme;
    const char *gradeFemme;
    const char *discipline;
    const char *libelle;
};
// Non-teaching staff take these entries in turn, wrapping after the seventeenth. The minimum of
// nine gives two DIR, EDU, DOC, two SUR, two ADF and one with no function; an entry with a null
// discipline gives that person no DISCIPLINES element.
const AutreFonction AutresFonctions[] = {
    {"DIR", "PERDIR", "PERDIR", "D0010", "DIRECTION"},
    {"EDU", "CPE", "CPE", "E0030", "EDUCATION"},
    {"DOC", "CERT. CN", "CERT. CN", "L0080", "DOCUMENTATION"},
    {"SUR", "AED", "AED", nullptr, nullptr},
    {"ADF", "SECR.ADM.", "ATTACHE AD", nullptr, nullptr},
    {"", "CONTRACTUEL", "CONTRACTUEL", nullptr, nullptr},
    {"SUR", "AED", "AED", nullptr, nullptr},
    {"ADF", "ADJAENES", "ADJAENES", nullptr, nullptr},
    {"DIR", "PERDIR", "PERDIR", "D0010", "DIRECTION"},
    {"SUR", "AESH", "AESH", nullptr, nullptr},
    {"EDU", "CPE", "CPE", "E0030", "EDUCATION"},
    {"LAB", "ATRF", "ATRF", nullptr, nullptr},
    {"SUR", "AED", "AED", nullptr, nullptr},
    {"ADF", "SAENES", "SAENES", nullptr, nullptr},
    {"MDS", "INFIRMIER", "INFIRMIERE", nullptr, nullptr},
    {"SUR", "AED", "AED", nullptr, nullptr},
    {"OUV", "ATTEE", "ATTEE", nullptr, nullptr},
};

void ConstruitPersonnel(Ecole &e, int enseignants, int autres, std::uint64_t graine)
{
    Hasard h(graine ^ FluxPersonnel);
    // Teachers shared out by weight, largest remainders first; every discipline gets one as
    // soon as there are enough teachers.
    int poidsTotal = 0;
    // With the weights of Disciplines, poidsTotal is 54.
    for (const auto &d : Disciplines)
        poidsTotal += d.poids;
    std::vector<int> parDiscipline(size_t(NbDisciplinesEnseignees), 0);
    int places = 0;
    for (int d = 0; d < NbDisciplinesEnseignees; ++d) {
        // The integer share comes first: with 20 teachers, FR gets 20 * 8 / 54 = 2 and AL gets 20
        // * 2 / 54 = 0.
        parDiscipline[size_t(d)] = enseignants * Disciplines[d].poids / poidsTotal;
        // A zero share is raised to one once there are at least fifteen teachers, so AL above gets
        // 1, and the twenty shares then sum to exactly 20.
        if (parDiscipline[size_t(d)] == 0 && enseignants >= NbDisciplinesEnseignees)
            parDiscipline[size_t(d)] = 1;
        places += parDiscipline[size_t(d)];
    }
    // A shortfall is added one at a time from the first discipline on: 10 teachers get 5 from the
    // shares (one each for FR, MA, HG, AN and EPS), then one more each for FR, MA, HG, AN and ES.
    for (int d = 0; places < enseignants; d = (d + 1) % NbDisciplinesEnseignees, ++places)
        ++parDiscipline[size_t(d)];
    // An excess caused by the forced ones is taken back from the last discipline backwards, never
    // below one: 15 teachers first sum to 17, then MA and FR drop to one, leaving one teacher per
    // discipline.
    for (int d = NbDisciplinesEnseignees - 1; places > enseignants;
         d = (d + NbDisciplinesEnseignees - 1) % NbDisciplinesEnseignees) {
        if (parDiscipline[size_t(d)] > 1) {
            --parDiscipline[size_t(d)];
            --places;
        }
    }
    // One entry per teacher place; after the shuffle, teacher i gets disciplines[i].
    std::vector<int> disciplines;
    for (int d = 0; d < NbDisciplinesEnseignees; ++d)
        disciplines.insert(disciplines.end(), size_t(parDiscipline[size_t(d)]), d);
    // A Fisher-Yates shuffle, which makes one draw per position from the end.
    for (int i = int(disciplines.size()) - 1; i > 0; --i)
        std::swap(disciplines[size_t(i)], disciplines[size_t(h.entre(0, i))]);

    const int total = enseignants + autres;
    e.individus.reserve(size_t(total));
    for (int i = 0; i < total; ++i) {
        Individu ind;
        // IDs climb by ten with a random last digit, so they never collide: individual 3 gets an
        // ID from 100030 to 100039.
        ind.id = QString::number(100000 + 10LL * i + h.entre(0, 9));
        ind.sexe = h.chance(550) ? 2 : 1;
        const bool femme = ind.sexe == 2;
        ind.nom = InventeNom(h, true);
        // The chance is drawn before the name; 70% of names are put in mixed case.
        ind.prenom = h.chance(700) ? EnCasseMixte(InventePrenom(h, femme)) : InventePrenom(h, femme);
        // 1% then replace it with an accented name, after the first name has already been drawn.
        if (h.chance(100))
            ind.prenom = InventePrenomAccentue(h, femme);
        // Year and month each get a statement of their own; the day is the only draw inside the
        // dateIso call.
        const int annee = h.entre(1962, 1999);
        const int mois = h.entre(1, 12);
        ind.dateNaissance = dateIso(h.entre(1, 28), mois, annee);
        ind.type = QStringLiteral("epp");
        // The first enseignants individuals are the teachers, one for each entry of the shuffled
        // list.
        if (i < enseignants) {
            ind.fonction = QStringLiteral("ENS");
            static const char *const grades[] = {"CERT. CN", "AGREGE", "PROF.EPS", "CONTRACT.", "PLP"};
            const int d = disciplines[size_t(i)];
            // EPS teachers are always PROF.EPS, and no grade is drawn for them.
            ind.grade = QLatin1String(d == EPS ? "PROF.EPS" : pioche(h, grades));
            ind.disciplines.push_back(d);
            // About 12% add their SecondeDiscipline, and individual 1 always does; the chance is
            // drawn before i is tested.
            if (h.chance(120) || i == 1)
                ind.disciplines.push_back(SecondeDiscipline[d]);
            if (ind.grade == QLatin1String("CONTRACT."))
                ind.type = QStringLiteral("local");
        } else {
            // Non-teaching staff take AutresFonctions in turn, starting from its first entry.
            const AutreFonction &f = AutresFonctions[(i - enseignants) % taille(AutresFonctions)];
            ind.fonction = QLatin1String(f.fonction);
            ind.grade = QLatin1String(femme ? f.gradeFemme : f.gradeHomme);
            if (f.discipline)
                ind.autres.push_back({QLatin1String(f.discipline), QLatin1String(f.libelle)});
            // Supervision staff and the one person with no function are local.
            if (ind.fonction == QLatin1String("SUR") || ind.fonction.isEmpty())
                ind.type = QStringLiteral("local");
        }
        e.individus.push_back(ind);
    }
}

// Each class has one service per subject of its level, each group one for its subject.
// A few services are shared by two teachers, and a few name a teacher who has left the
// school (an ID that matches no individual).
void ConstruitServices(Ecole &e, std::uint64_t graine)
{
    Hasard h(graine ^ FluxServices);
    // Per discipline, the IDs of every teacher who holds it, in individual order; a teacher with
    // two disciplines sits in two pools.
    std::vector<QStringList> pools(static_cast<size_t>(NbDisciplinesEnseignees));
    for (const Individu &ind : e.individus)
        for (int d : ind.disciplines)
            pools[size_t(d)].append(ind.id);
    std::vector<int> rangs(size_t(NbDisciplinesEnseignees), 0);
    int parti = 0;
    // Teachers are handed out in turn per discipline through rangs, so a pool of A, B and C serves
    // services in the order A, B, C, A and so on.
    auto service = [&](int d) {
        Service s;
        s.discipline = d;
        const QStringList &pool = pools[size_t(d)];
        if (!pool.isEmpty()) {
            s.enseignants.append(pool[rangs[size_t(d)]++ % pool.size()]);
            // 4% of services get the pool's next teacher as a second one.
            if (pool.size() > 1 && h.chance(40))
                s.enseignants.append(pool[rangs[size_t(d)]++ % pool.size()]);
        }
        // A discipline that nobody holds gets only a departed ID, and the chance is not drawn
        // then; otherwise 0.8% of services gain one. Departed IDs run 9000000, 9000001 and so on.
        if (s.enseignants.isEmpty() || h.chance(8))
            s.enseignants.append(QString::number(9000000 + parti++));
        return s;
    };
    const auto &niveaux = Niveaux();
    // Classes come first, each with its level's subjects in order, then the groups; this order
    // fixes which teacher each service gets.
    for (Division &div : e.divisions)
        for (int d : niveaux[size_t(div.niveau)].matieres)
            div.services.push_back(service(d));
    for (Groupe &g : e.groupes)
        g.services.push_back(service(g.type.discipline));
    // At least one teacher who left, whatever the draw.
    if (parti == 0 && !e.divisions.empty() && !e.divisions.front().services.empty())
        e.divisions.front().services.front().enseignants.append(QString::number(9000000 + parti++));
}

// The number of ENSEIGNANT entries these services will write, one per ID.
qint64 CompteEnseignants(const std::vector<Service> &services)
{
    qint64 n = 0;
    for (const Service &s : services)
        n += s.enseignants.size();
    return n;
}

// Cuts the services (classes first, from the end) down to exactly `voulu` ENSEIGNANT entries.
qint64 TotalEnseignants(const Ecole &e);

void AjusteEnseignants(Ecole &e, qint64 voulu)
{
    qint64 total = TotalEnseignants(e);
    // Whole services are dropped from the back while they fit in the excess, and the last one is
    // shortened otherwise. With 3 entries too many and a last service of 2 IDs, that service goes,
    // then the next loses one ID, or goes too if it has only one.
    auto retire = [&](std::vector<Service> &services) {
        while (total > voulu && !services.empty()) {
            Service &s = services.back();
            const qint64 enTrop = std::min<qint64>(total - voulu, s.enseignants.size());
            if (enTrop == s.enseignants.size()) {
                total -= enTrop;
                services.pop_back();
            } else {
                s.enseignants.resize(s.enseignants.size() - enTrop);
                total -= enTrop;
            }
        }
    };
    // Classes are trimmed from the last one back, then groups, and trimming stops as soon as the
    // target is reached; a total already at or below the target is left unchanged.
    for (auto it = e.divisions.rbegin(); it != e.divisions.rend() && total > voulu; ++it)
        retire(it->services);
    for (auto it = e.groupes.rbegin(); it != e.groupes.rend() && total > voulu; ++it)
        retire(it->services);
}

// The total over every class service and group service.
qint64 TotalEnseignants(const Ecole &e)
{
    qint64 total = 0;
    for (const auto &d : e.divisions)
        total += CompteEnseignants(d.services);
    for (const auto &g : e.groupes)
        total += CompteEnseignants(g.services);
    return total;
}

Ecole ConstruitEcole(const ParametresEcole &p)
{
    // A negative count acts as zero.
    const int eleves = std::max(0, p.eleves);
    // One teacher per twelve students, at least ten, and others a quarter of that, at least nine:
    // 1000 students give 83 teachers and 20 others.
    int enseignants = std::max(10, eleves / 12);
    int autres = std::max(9, enseignants / 4);
    // An explicit staff count makes 85% of it teachers, at least one: 20 individuals give 17
    // teachers and 3 others.
    if (p.individus > 0) {
        enseignants = std::max(1, p.individus * 85 / 100);
        autres = p.individus - enseignants;
    }
    // One class per 28 students, rounded up, at least one: 1000 students give 36 classes; 300
    // requested entries raise that to 300 / 9 + 7 = 40.
    int divisions = p.divisions > 0 ? p.divisions : std::max(1, (eleves + 27) / 28);
    // Enough classes to hold the services asked for (about nine entries a class); more when
    // the draw fell short.
    if (p.enseignants > 0 && p.divisions <= 0)
        divisions = std::max(divisions, p.enseignants / 9 + 7);
    // The service count is known only after a build, so each try rebuilds the whole school from
    // the same seed with a quarter more classes plus one (40, then 51); without p.enseignants the
    // first try is returned.
    for (;;) {
        Ecole e;
        // The school code depends only on the seed.
        e.uaj = UajEcole(p.graine);
        e.annee = p.annee;
        ConstruitDivisions(e, divisions, p.graine);
        ConstruitEleves(e, eleves, p.graine);
        ConstruitPersonnel(e, enseignants, autres, p.graine);
        ConstruitServices(e, p.graine);
        if (p.enseignants <= 0)
            return e;
        if (TotalEnseignants(e) >= p.enseignants) {
            AjusteEnseignants(e, p.enseignants);
            return e;
        }
        divisions += divisions / 4 + 1;
    }
}

// --- Writing ------------------------------------------------------------------------------------

enum class Codage { Latin9, Latin1 };

// A small XML writer: indentation by two blanks, texts escaped and encoded as declared.
class Ecrivain {
public:
    explicit Ecrivain(Codage codage)
        : m_codage(codage)
    {
    }

    // The buffer itself, so callers can reserve space ahead and finally move it out.
    QByteArray &octets() { return m_octets; }

    // Raw bytes, neither escaped nor re-encoded; used only for the ASCII declarations and root
    // tags.
    void brut(const char *s) { m_octets.append(s); }

    // A start tag on its own line, two blanks per level; attribute values are escaped and encoded
    // like texts.
    void debut(int niveau, const char *nom, std::initializer_list<std::pair<const char *, QString>> attributs = {})
    {
        indente(niveau);
        balise(nom, attributs);
        m_octets.append(">\n");
    }
    // An empty-element tag, as in <ANNEE_SCOLAIRE ANNEE="2025"/>.
    void vide(int niveau, const char *nom, std::initializer_list<std::pair<const char *, QString>> attributs = {})
    {
        indente(niveau);
        balise(nom, attributs);
        m_octets.append("/>\n");
    }
    void fin(int niveau, const char *nom)
    {
        indente(niveau);
        m_octets.append("</").append(nom).append(">\n");
    }
    // An element with its text on one line, as in <PRENOM>LEA</PRENOM>.
    void element(int niveau, const char *nom, const QString &texte)
    {
        indente(niveau);
        m_octets.append('<').append(nom).append('>');
        texteEchappe(texte, false);
        m_octets.append("</").append(nom).append(">\n");
    }
    // Nothing is written for an empty text, so optional fields such as PRENOM2 disappear instead
    // of showing up empty.
    void elementSiPresent(int niveau, const char *nom, const QString &texte)
    {
        if (!texte.isEmpty())
            element(niveau, nom, texte);
    }

private:
    void indente(int niveau) { m_octets.append(niveau * 2, ' '); }

    void balise(const char *nom, std::initializer_list<std::pair<const char *, QString>> attributs)
    {
        m_octets.append('<').append(nom);
        for (const auto &[cle, valeur] : attributs) {
            m_octets.append(' ').append(cle).append("=\"");
            texteEchappe(valeur, true);
            m_octets.append('"');
        }
    }

    // Escapes the four markup characters, and the double quote only in attribute values, which
    // this writer always quotes with it; the apostrophe is never escaped.
    void texteEchappe(const QString &texte, bool attribut)
    {
        for (QChar c : texte) {
            const char16_t u = c.unicode();
            switch (u) {
            case u'&': m_octets.append("&amp;"); continue;
            case u'<': m_octets.append("&lt;"); continue;
            case u'>': m_octets.append("&gt;"); continue;
            case u'"':
                if (attribut) {
                    m_octets.append("&quot;");
                    continue;
                }
                break;
            default: break;
            }
            // Each UTF-16 unit becomes one byte, so a character outside the BMP becomes two '?'.
            m_octets.append(char(octet(u)));
        }
    }

    // ISO-8859-15 differs from ISO-8859-1 in eight places (€, Š, š, Ž, ž, Œ, œ, Ÿ).
    unsigned char octet(char16_t u) const
    {
        // ASCII is the same byte in both encodings.
        if (u < 0x80)
            return static_cast<unsigned char>(u);
        if (m_codage == Codage::Latin9) {
            switch (u) {
            // For example, € is 0xA4 and Œ is 0xBC in Latin-9.
            case 0x20AC: return 0xA4;
            case 0x0160: return 0xA6;
            case 0x0161: return 0xA8;
            case 0x017D: return 0xB4;
            case 0x017E: return 0xB8;
            case 0x0152: return 0xBC;
            case 0x0153: return 0xBD;
            case 0x0178: return 0xBE;
            // The Latin-1 characters that Latin-9 dropped, such as ¤ at 0xA4, have no byte there
            // and become '?'.
            case 0xA4:
            case 0xA6:
            case 0xA8:
            case 0xB4:
            case 0xB8:
            case 0xBC:
            case 0xBD:
            case 0xBE: return '?';
            default: break;
            }
        }
        // Otherwise, and always for Latin-1, a code point up to 0xFF is its own byte and anything
        // beyond becomes '?', so an œ in the staff file comes out as '?'.
        return u <= 0xFF ? static_cast<unsigned char>(u) : static_cast<unsigned char>('?');
    }

    Codage m_codage;
    QByteArray m_octets;
};

// The export date and time are fixed from the year and never read from the clock, so the output
// depends only on the parameters.
QString DateExport(int annee) { return dateFr(1, 12, annee); }
QString Horodatage(int annee) { return dateFr(1, 12, annee) + QStringLiteral(" 08:15:42"); }

// The PARAMETRES block shared by both SIECLE files.
void EcritParametresSiecle(Ecrivain &x, const Ecole &e)
{
    x.debut(1, "PARAMETRES");
    x.element(2, "UAJ", e.uaj);
    x.element(2, "ANNEE_SCOLAIRE", QString::number(e.annee));
    x.element(2, "DATE_EXPORT", DateExport(e.annee));
    x.element(2, "HORODATAGE", Horodatage(e.annee));
    x.fin(1, "PARAMETRES");
}

QByteArray XmlEleves(const Ecole &e)
{
    Ecrivain x(Codage::Latin9);
    // An estimate of about 1100 bytes per student, so the buffer seldom has to grow.
    x.octets().reserve(qsizetype(e.eleves.size()) * 1100 + 4096);
    x.brut("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n");
    x.brut("<BEE_ELEVES VERSION=\"3.7\">\n");
    EcritParametresSiecle(x, e);
    x.debut(1, "DONNEES");
    x.debut(2, "ELEVES");
    const auto &niveaux = Niveaux();
    for (const Eleve &el : e.eleves) {
        // Both keys appear as attributes, and ELENOET appears again as an element.
        x.debut(3, "ELEVE", {{"ELEVE_ID", el.id}, {"ELENOET", el.elenoet}});
        x.elementSiPresent(4, "ID_NATIONAL", el.ine);
        x.element(4, "ELENOET", el.elenoet);
        // balisesNom chooses the surname's tag.
        x.element(4, el.balisesNom ? "NOM" : "NOM_DE_FAMILLE", el.nom);
        x.element(4, "PRENOM", el.prenom);
        x.elementSiPresent(4, "PRENOM2", el.prenom2);
        x.elementSiPresent(4, "PRENOM3", el.prenom3);
        x.element(4, "DATE_NAISS", el.dateNaiss);
        x.element(4, "DOUBLEMENT", QString::number(el.redoublant ? 1 : 0));
        x.element(4, "CODE_SEXE", QString::number(el.sexe));
        x.element(4, "CODE_PAYS", QStringLiteral("100"));
        x.element(4, "VILLE_NAISS", el.ville);
        x.element(4, "CODE_REGIME", QString::number(el.regime));
        x.element(4, "DATE_ENTREE", el.dateEntree);
        x.elementSiPresent(4, "DATE_SORTIE", el.dateSortie);
        x.elementSiPresent(4, "CODE_MOTIF_SORTIE", el.motifSortie);
        x.element(4, "CODE_STATUT", QStringLiteral("ST"));
        // Students with no class (-1 or -2) take the MEF of class 0; with no classes at all, they
        // take the first level's.
        const int d = el.division >= 0 ? el.division : 0;
        const int niv = e.divisions.empty() ? 0 : e.divisions[size_t(d)].niveau;
        x.element(4, "CODE_MEF", QLatin1String(niveaux[size_t(niv)].mef));
        x.elementSiPresent(4, "TEL_PERSONNEL", el.telPersonnel);
        x.elementSiPresent(4, "TEL_PORTABLE", el.telPortable);
        x.debut(4, "SCOLARITE_AN_DERNIER");
        x.element(5, "CODE_RNE", e.uaj);
        // Last year's class is the first class of the level below: 5A for a 4EME student, or CM2
        // for 6EME.
        x.element(5, "CODE_STRUCTURE", niv > 0 ? CodeDivision(niv - 1, 0) : QStringLiteral("CM2"));
        x.fin(4, "SCOLARITE_AN_DERNIER");
        x.fin(3, "ELEVE");
    }
    x.fin(2, "ELEVES");
    x.debut(2, "STRUCTURES");
    // The second section lists each student's class and groups again under ELEVE_ID, skipping
    // students marked sansStructures.
    for (const Eleve &el : e.eleves) {
        if (el.sansStructures)
            continue;
        x.debut(3, "STRUCTURES_ELEVE", {{"ELEVE_ID", el.id}, {"ELENOET", el.elenoet}});
        // Only a real class is written, as type D; a groups-only student lists only G structures.
        if (el.division >= 0) {
            x.debut(4, "STRUCTURE");
            x.element(5, "CODE_STRUCTURE", e.divisions[size_t(el.division)].code);
            x.element(5, "TYPE_STRUCTURE", QStringLiteral("D"));
            x.fin(4, "STRUCTURE");
        }
        for (int g : el.groupes) {
            x.debut(4, "STRUCTURE");
            x.element(5, "CODE_STRUCTURE", e.groupes[size_t(g)].code);
            x.element(5, "TYPE_STRUCTURE", QStringLiteral("G"));
            x.fin(4, "STRUCTURE");
        }
        x.fin(3, "STRUCTURES_ELEVE");
    }
    x.fin(2, "STRUCTURES");
    x.fin(1, "DONNEES");
    x.brut("</BEE_ELEVES>\n");
    // The buffer is moved out of the writer, which ends here.
    return std::move(x.octets());
}

QByteArray XmlStructures(const Ecole &e)
{
    Ecrivain x(Codage::Latin9);
    const auto &niveaux = Niveaux();
    x.brut("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n");
    x.brut("<BEE_STRUCTURES VERSION=\"3.1\">\n");
    EcritParametresSiecle(x, e);
    x.debut(1, "DONNEES");
    x.debut(2, "DIVISIONS");
    for (const Division &d : e.divisions) {
        x.debut(3, "DIVISION", {{"CODE_STRUCTURE", d.code}});
        x.element(4, "LIBELLE_LONG", d.libelle);
        x.debut(4, "MEFS_APPARTENANCE");
        x.debut(5, "MEF_APPARTENANCE");
        // Each class has one MEF, its level's.
        x.element(6, "CODE", QLatin1String(niveaux[size_t(d.niveau)].mef));
        x.fin(5, "MEF_APPARTENANCE");
        x.fin(4, "MEFS_APPARTENANCE");
        x.fin(3, "DIVISION");
    }
    x.fin(2, "DIVISIONS");
    x.debut(2, "GROUPES");
    for (const Groupe &g : e.groupes) {
        x.debut(3, "GROUPE", {{"CODE_STRUCTURE", g.code}});
        x.element(4, "LIBELLE_LONG", g.libelle);
        x.element(4, "CODE_RNE", e.uaj);
        x.debut(4, "DIVISIONS_APPARTENANCE");
        // Member classes are given by code, always with full tags here; appartenancesVides affects
        // only the STS file.
        for (int d : g.divisions) {
            x.debut(5, "DIVISION_APPARTENANCE");
            x.element(6, "CODE_STRUCTURE", e.divisions[size_t(d)].code);
            x.fin(5, "DIVISION_APPARTENANCE");
        }
        x.fin(4, "DIVISIONS_APPARTENANCE");
        x.fin(3, "GROUPE");
    }
    x.fin(2, "GROUPES");
    x.fin(1, "DONNEES");
    x.brut("</BEE_STRUCTURES>\n");
    return std::move(x.octets());
}

// Writes nothing, not even SERVICES, for a class or group with no services, as AjusteEnseignants
// can leave them.
void EcritServices(Ecrivain &x, int niveau, const std::vector<Service> &services)
{
    if (services.empty())
        return;
    x.debut(niveau, "SERVICES");
    for (const Service &s : services) {
        // The subject is given by its matiere code; every teacher entry, departed IDs included, is
        // written as type epp with three hours.
        x.debut(niveau + 1, "SERVICE",
                {{"CODE_MATIERE", QLatin1String(Disciplines[s.discipline].matiere)},
                 {"CODE_MOD_COURS", QStringLiteral("CG")}});
        x.debut(niveau + 2, "ENSEIGNANTS");
        for (const QString &id : s.enseignants) {
            x.debut(niveau + 3, "ENSEIGNANT", {{"ID", id}, {"TYPE", QStringLiteral("epp")}});
            x.element(niveau + 4, "NB_HEURES", QStringLiteral("3.00"));
            x.fin(niveau + 3, "ENSEIGNANT");
        }
        x.fin(niveau + 2, "ENSEIGNANTS");
        x.fin(niveau + 1, "SERVICE");
    }
    x.fin(niveau, "SERVICES");
}

QByteArray XmlSts(const Ecole &e)
{
    // The staff file is Latin-1, so Ecrivain turns any character beyond 0xFF into '?'.
    Ecrivain x(Codage::Latin1);
    // A size estimate from the staff and class counts, to limit reallocations.
    x.octets().reserve(qsizetype(e.individus.size()) * 700 + qsizetype(e.divisions.size()) * 2500 + 4096);
    x.brut("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    x.brut("<STS_EDT>\n");
    x.debut(1, "PARAMETRES");
    // A fixed invented address; only the UAJ code and the year vary.
    x.debut(2, "UAJ", {{"CODE", e.uaj}});
    x.debut(3, "ACADEMIE");
    x.element(4, "CODE", QStringLiteral("4"));
    x.element(4, "LIBELLE", QStringLiteral("BORDEAUX"));
    x.fin(3, "ACADEMIE");
    x.element(3, "SIGLE", QStringLiteral("CLG LYC"));
    x.element(3, "DENOM_PRINC", QStringLiteral("CITE SCOLAIRE"));
    x.element(3, "DENOM_COMPL", QStringLiteral("DES TROIS VALLEES"));
    x.element(3, "ADRESSE", QStringLiteral("12 CHEMIN DU MOULIN"));
    x.element(3, "CODE_POSTAL", QStringLiteral("64990"));
    x.element(3, "COMMUNE", QStringLiteral("SAINT-AUBIN-DU-GAVE"));
    x.fin(2, "UAJ");
    // Here the year is an attribute of an empty element, unlike SIECLE's ANNEE_SCOLAIRE element.
    x.vide(2, "ANNEE_SCOLAIRE", {{"ANNEE", QString::number(e.annee)}});
    // STS Web dates use the ISO form.
    x.element(2, "DATE_EXPORT", dateIso(1, 12, e.annee));
    x.element(2, "HORODATAGE", Horodatage(e.annee));
    x.fin(1, "PARAMETRES");

    x.debut(1, "DONNEES");
    x.debut(2, "NOMENCLATURES");
    x.debut(3, "MATIERES");
    // Every discipline's matiere code appears in the nomenclature, taught or not.
    for (const Discipline &d : Disciplines) {
        x.debut(4, "MATIERE", {{"CODE", QLatin1String(d.matiere)}});
        x.element(5, "LIBELLE_COURT", QLatin1String(d.libelle));
        x.fin(4, "MATIERE");
    }
    x.fin(3, "MATIERES");
    x.fin(2, "NOMENCLATURES");

    x.debut(2, "INDIVIDUS");
    for (const Individu &ind : e.individus) {
        x.debut(3, "INDIVIDU", {{"ID", ind.id}, {"TYPE", ind.type}});
        x.element(4, "SEXE", QString::number(ind.sexe));
        // STS Web gives the civility as a code: 1 for M., 2 for Mme.
        x.element(4, "CIVILITE", QString::number(ind.sexe));
        x.element(4, "NOM_USAGE", ind.nom);
        // The usage name and the birth name are the same.
        x.element(4, "NOM_PATRONYMIQUE", ind.nom);
        x.element(4, "PRENOM", ind.prenom);
        x.element(4, "DATE_NAISSANCE", ind.dateNaissance);
        x.element(4, "GRADE", ind.grade);
        x.elementSiPresent(4, "FONCTION", ind.fonction);
        // DISCIPLINES is written only for someone with a teaching or non-teaching discipline; SUR
        // staff, for instance, get none.
        if (!ind.disciplines.empty() || !ind.autres.empty()) {
            x.debut(4, "DISCIPLINES");
            for (int d : ind.disciplines) {
                x.debut(5, "DISCIPLINE", {{"CODE", QLatin1String(Disciplines[d].code)}});
                x.element(6, "LIBELLE_COURT", QLatin1String(Disciplines[d].libelle));
                // Taught disciplines carry 18 hours; the non-teaching ones carry none.
                x.element(6, "NB_HEURES", QStringLiteral("18.00"));
                x.fin(5, "DISCIPLINE");
            }
            for (const auto &[code, libelle] : ind.autres) {
                x.debut(5, "DISCIPLINE", {{"CODE", code}});
                x.element(6, "LIBELLE_COURT", libelle);
                x.fin(5, "DISCIPLINE");
            }
            x.fin(4, "DISCIPLINES");
        }
        x.fin(3, "INDIVIDU");
    }
    x.fin(2, "INDIVIDUS");

    x.debut(2, "STRUCTURE");
    x.debut(3, "DIVISIONS");
    for (const Division &d : e.divisions) {
        x.debut(4, "DIVISION", {{"CODE", d.code}});
        x.element(5, "LIBELLE_LONG", d.libelle);
        EcritServices(x, 5, d.services);
        x.fin(4, "DIVISION");
    }
    x.fin(3, "DIVISIONS");
    x.debut(3, "GROUPES");
    for (const Groupe &g : e.groupes) {
        x.debut(4, "GROUPE", {{"CODE", g.code}});
        x.element(5, "LIBELLE_LONG", g.libelle);
        x.debut(5, "DIVISIONS_APPARTENANCE");
        for (int d : g.divisions) {
            // The per-group draw picks the form: empty tags, or full ones with a start date of 1
            // September.
            if (g.appartenancesVides) {
                x.vide(6, "DIVISION_APPARTENANCE", {{"CODE", e.divisions[size_t(d)].code}});
            } else {
                x.debut(6, "DIVISION_APPARTENANCE", {{"CODE", e.divisions[size_t(d)].code}});
                x.element(7, "DATE_DEBUT", dateIso(1, 9, e.annee));
                x.fin(6, "DIVISION_APPARTENANCE");
            }
        }
        x.fin(5, "DIVISIONS_APPARTENANCE");
        EcritServices(x, 5, g.services);
        x.fin(4, "GROUPE");
    }
    x.fin(3, "GROUPES");
    x.fin(2, "STRUCTURE");
    x.fin(1, "DONNEES");
    x.brut("</STS_EDT>\n");
    return std::move(x.octets());
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so after a failure
// any earlier file stays as it was; a short write also fails.
bool EcritFichier(const QString &chemin, const QByteArray &contenu, QString *erreur)
{
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.commit()) {
        if (erreur)
            *erreur = QStringLiteral("Impossible d'écrire \"%1\" : %2").arg(chemin, f.errorString());
        return false;
    }
    return true;
}

} // namespace

// Seeded apart from the builders, so the code depends on no other draw. A draw of 1234 gives
// 641234, written "0641234", and 641234 % 23 = 17 picks U.
QString UajEcole(std::uint64_t graine)
{
    // Département 064 and four digits; the check letter is the number modulo 23 in the
    // alphabet without I, O and Q.
    Hasard h(graine ^ 0x55414A0000000000ULL);
    const int numero = 640000 + h.entre(1000, 9999);
    // Twenty-three letters, so numero % 23 always picks one of them.
    static const char lettres[] = "ABCDEFGHJKLMNPRSTUVWXYZ";
    return QStringLiteral("0%1").arg(numero) + QLatin1Char(lettres[numero % 23]);
}

// For example, sts_emp_0641234U_2025.xml.
QString NomFichierSts(const QString &uaj, int annee) { return QStringLiteral("sts_emp_%1_%2.xml").arg(uaj).arg(annee); }

namespace {

// A later export of the same school: a few students and staff leave, a few arrive, some students
// change class, some names are corrected. Each draw stands in a statement of its own, so the
// order of the draws does not depend on the compiler.
void FaitEvoluer(Ecole &e, std::uint64_t graine)
{
    // A stream of its own from the evolution seed, so the same base school and seed give the same
    // later export.
    Hasard h(graine ^ 0x45564F4C5554494FULL);
    std::vector<Eleve> restent;
    restent.reserve(e.eleves.size());
    for (Eleve &el : e.eleves) {
        // One draw per student, in order: below 25 (2.5%) the student disappears, 25 to 39 leaves
        // in November, below 70 changes class, and below 85 has a name corrected. Only a
        // lower-case e in the first name gets an accent; otherwise the surname's last letter is
        // doubled, so BERETTE becomes BERETTEE.
        const int tirage = h.entre(0, 999);
        if (tirage < 25)
            continue; // left, gone from the export
        // A student whose departure is already set falls through to the class change.
        if (tirage < 40 && el.dateSortie.isEmpty()) {
            const int jour = h.entre(1, 28);
            el.dateSortie = dateFr(jour, 11, e.annee);
            el.motifSortie = QStringLiteral("DEM");
        } else if (tirage < 70 && el.division >= 0) {
            // Another class of the same level.
            const int niveau = e.divisions[size_t(el.division)].niveau;
            // Other classes of the same level, in index order; in a level with one class the
            // student stays put, and no draw is made.
            std::vector<int> memes;
            for (int d = 0; d < int(e.divisions.size()); ++d)
                if (e.divisions[size_t(d)].niveau == niveau && d != el.division)
                    memes.push_back(d);
            if (!memes.empty()) {
                const int k = h.entre(0, int(memes.size()) - 1);
                el.division = memes[size_t(k)];
            }
        } else if (tirage < 85) {
            // A name corrected by the registrar: the surname's last letter doubled, or an accent.
            if (el.prenom.contains(QLatin1Char('e')))
                el.prenom.replace(el.prenom.indexOf(QLatin1Char('e')), 1, QStringLiteral("é"));
            else
                el.nom += el.nom.right(1);
        }
        // Every student not dropped is kept, in the same order, with any change above.
        restent.push_back(el);
    }
    // One newcomer per forty original students, at least one: 1000 students give 25 arrivals.
    const int arrivees = std::max(1, int(e.eleves.size()) / 40);
    const qsizetype base = qsizetype(e.eleves.size());
    for (int i = 0; i < arrivees; ++i) {
        Eleve el;
        // Arrivals use keys 900000 + i and ELENOET 800000 + i, and get no groups or phone numbers.
        el.id = QString::number(900000 + i);
        el.elenoet = QString::number(800000 + i);
        el.sexe = h.chance(500) ? 2 : 1;
        // The INE parts are drawn in statements of their own, in this order.
        const int a = h.entre(100000, 999999);
        const int b = h.entre(1000, 9999);
        const int lettre = h.entre(0, 25);
        el.ine = QString::number(a) + QString::number(b) + QChar(char16_t(u'A' + lettre));
        el.nom = InventeNom(h, false);
        el.prenom = InventePrenom(h, el.sexe == 2);
        const int jour = h.entre(1, 28);
        const int mois = h.entre(1, 12);
        // Every arrival is born twelve years before the school year, whatever the class, and
        // enters on 2 November.
        el.dateNaiss = dateFr(jour, mois, e.annee - 12);
        el.ville = QStringLiteral("PAU");
        el.dateEntree = dateFr(2, 11, e.annee);
        // The class round continues after the original students: with 1000 students and 36
        // classes, arrival 0 goes to class 1000 % 36 = 28.
        el.division = e.divisions.empty() ? -1 : int((base + i) % qsizetype(e.divisions.size()));
        restent.push_back(el);
    }
    e.eleves = std::move(restent);

    std::vector<Individu> personnel;
    for (const Individu &ind : e.individus) {
        // 4% of the staff leave; the services are not changed, so their IDs can remain in SERVICE
        // entries that match no INDIVIDU.
        const int tirage = h.entre(0, 999);
        if (tirage >= 40)
            personnel.push_back(ind);
    }
    if (!e.individus.empty()) {
        // The newcomer copies the first individual's function, grade, disciplines and sexe, with
        // ID 99999 and a new name drawn to match that sexe.
        Individu nouveau = e.individus.front();
        nouveau.id = QStringLiteral("99999");
        nouveau.nom = InventeNom(h, true);
        nouveau.prenom = InventePrenom(h, nouveau.sexe == 2);
        personnel.push_back(nouveau);
    }
    e.individus = std::move(personnel);
}

} // namespace

// The school is built once and all three documents are rendered from it, so codes and IDs agree
// across them.
DocumentsEcole GenereDocuments(const ParametresEcole &p)
{
    Ecole e = ConstruitEcole(p);
    // Evolution 0 means the school as first built.
    if (p.evolution != 0)
        FaitEvoluer(e, p.evolution);
    DocumentsEcole d;
    d.uaj = e.uaj;
    d.eleves = XmlEleves(e);
    d.structures = XmlStructures(e);
    d.sts = XmlSts(e);
    return d;
}

bool EcritArchiveZip(const QString &cheminZip, const QString &nomEntree, const QByteArray &contenu, int annee,
                     QString *erreur)
{
    auto echec = [&](const QString &raison) {
        if (erreur)
            *erreur = QStringLiteral("Impossible d'écrire l'archive \"%1\" : %2").arg(cheminZip, raison);
        return false;
    };
    int code = 0;
    // ZIP_TRUNCATE replaces any existing archive, so a rewrite holds exactly one entry.
    zip_t *archive = zip_open(QFile::encodeName(cheminZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t e;
        // Turns the open error code into text.
        zip_error_init_with_code(&e, code);
        const QString raison = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        return echec(raison);
    }
    // With freep 0 the archive reads contenu without owning it, and the bytes are read only at
    // zip_close, so contenu must stay alive until then, as it does within this function.
    zip_source_t *source = zip_source_buffer(archive, contenu.constData(), zip_uint64_t(contenu.size()), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, nomEntree.toUtf8().constData(), source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
        // When zip_file_add fails, the source is still the caller's to free; on success the
        // archive owns it.
        if (source)
            zip_source_free(source);
        const QString raison = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        return echec(raison);
    }
    // The export's own date, 1 December at 08:15:42, in MS-DOS form (no time zone involved).
    const zip_uint16_t date = zip_uint16_t(((std::clamp(annee, 1980, 2107) - 1980) << 9) | (12 << 5) | 1);
    // The DOS date packs year - 1980 into the top 7 bits (hence the clamp to 1980-2107), then
    // month and day: 2025 gives 45<<9 | 12<<5 | 1 = 23425. The time packs hours, minutes and
    // halved seconds: 8<<11 | 15<<5 | 21 = 16885.
    const zip_uint16_t heure = zip_uint16_t((8 << 11) | (15 << 5) | (42 / 2));
    // Deflate at level 6 and a fixed time keep the archive bytes the same from run to run;
    // zip_close does the actual writing, so write errors appear there.
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) < 0
        || zip_file_set_dostime(archive, zip_uint64_t(index), heure, date, 0) < 0 || zip_close(archive) < 0) {
        const QString raison = QString::fromLocal8Bit(zip_strerror(archive));
        // zip_discard frees the handle without writing anything.
        zip_discard(archive);
        return echec(raison);
    }
    return true;
}

bool GenereEcole(const QString &dossier, const ParametresEcole &p, FichiersEcole *fichiers, QString *erreur)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dossier)) {
        if (erreur)
            *erreur = QStringLiteral("Impossible de créer le dossier \"%1\"").arg(dossier);
        return false;
    }
    const QDir d(dossier);
    const DocumentsEcole docs = GenereDocuments(p);
    FichiersEcole f;
    f.archiveEleves = d.filePath(NomArchiveEleves());
    f.archiveStructures = d.filePath(NomArchiveStructures());
    // The STS name uses the school code of the generated documents and the requested year.
    f.sts = d.filePath(NomFichierSts(docs.uaj, p.annee));
    // Stops at the first file that fails; files written before it stay on disk, and fichiers is
    // left unchanged.
    if (!EcritArchiveZip(f.archiveEleves, NomXmlEleves(), docs.eleves, p.annee, erreur)
        || !EcritArchiveZip(f.archiveStructures, NomXmlStructures(), docs.structures, p.annee, erreur)
        || !EcritFichier(f.sts, docs.sts, erreur))
        return false;
    // Bare copies of the same XML bytes, next to the archives.
    if (p.xmlNus) {
        f.xmlEleves = d.filePath(NomXmlEleves());
        f.xmlStructures = d.filePath(NomXmlStructures());
        if (!EcritFichier(f.xmlEleves, docs.eleves, erreur) || !EcritFichier(f.xmlStructures, docs.structures, erreur))
            return false;
    }
    // fichiers may be null, and is filled only on full success.
    if (fichiers)
        *fichiers = f;
    return true;
}

bool GenereSts(const QString &chemin, int individus, int enseignants, std::uint64_t graine, QString *erreur)
{
    ParametresEcole p;
    // No students: this school exists only to hold staff and services.
    p.eleves = 0;
    p.graine = graine;
    // Both counts are at least one; ConstruitEcole then makes 85% of the individuals teachers and
    // adds classes until the services hold the requested ENSEIGNANT entries.
    p.individus = std::max(1, individus);
    p.enseignants = std::max(1, enseignants);
    Ecole e = ConstruitEcole(p);
    // Only the STS file is written, with no evolution.
    return EcritFichier(chemin, XmlSts(e), erreur);
}

} // namespace tirolan::generateur
