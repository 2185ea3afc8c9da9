// The accounts: logins made by the rules, kept from one year to the next by the registry, their
// states, the passwords.
#include "comptes/comptes.h"
#include "comptes/fichiers_comptes.h"
#include "comptes/identifiants.h"
#include "comptes/registre.h"
#include "outils_test.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tirolan;
using namespace tirolan::test;

namespace {

// Every accented or non-Latin literal in the tests goes through here, so names reach the code
// under test as real Unicode text rather than as raw bytes.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Builds a student keyed by eleveId. The defaults are class 6A, an empty INE and the birth date
// 05/09/2012, the same date identifiants() passes, which is why the prenom.nomJJMM row expects
// 0509.
PersonneCompte Eleve(const char *id, const char *nom, const char *prenom, const char *classe = "6A",
                     const char *naissance = "05/09/2012", const char *ine = "")
{
    PersonneCompte p;
    p.profil = Profil::Eleve;
    p.eleveId = U(id);
    p.ine = U(ine);
    p.nom = U(nom);
    p.prenom = U(prenom);
    p.classeOuDiscipline = U(classe);
    p.dateNaissance = U(naissance);
    return p;
}

// Builds a staff member keyed by stsId. The birth date is in the 1980-03-04 form, while students
// use dd/mm/yyyy. motsDePasseDateDeNaissance expects 04031980 from it, so both forms must be
// understood.
PersonneCompte Professeur(const char *id, const char *nom, const char *prenom, const char *discipline = "Maths")
{
    PersonneCompte p;
    p.profil = Profil::Enseignant;
    p.stsId = U(id);
    p.nom = U(nom);
    p.prenom = U(prenom);
    p.classeOuDiscipline = U(discipline);
    p.dateNaissance = U("1980-03-04");
    return p;
}

// The fourth argument of CalculeComptes is passed empty here. reservesJamaisDonnes shows it holds
// extra reserved logins. The two flags say whether the load covers students and staff, which
// decides who may be deactivated.
CalculComptes Calcule(const std::vector<PersonneCompte> &personnes, const Registre &registre = {},
                      const ReglesComptes &regles = {}, const std::vector<IdentifiantImpose> &imposes = {},
                      bool eleves = true, bool personnels = true)
{
    return CalculeComptes(personnes, registre, regles, {}, imposes, eleves, personnels);
}

// "État identifiant" for each account, in the order given.
QStringList Resume(const CalculComptes &c)
{
    QStringList r;
    for (const Compte &compte : c.comptes)
        r << TexteEtat(compte.etat) + QLatin1Char(' ') + compte.identifiant;
    return r;
}

} // namespace

// Each private slot runs as one test. A slot ending in _data supplies the rows for the slot of the
// same name, which reads them with QFETCH.
class TestComptes : public QObject {
    Q_OBJECT
private slots:
    void identifiants_data();
    void identifiants();
    void masquesRefuses_data();
    void masquesRefuses();
    void collisions_data();
    void collisions();
    void memesFichiersMemesIdentifiants();
    void reservesJamaisDonnes();
    void nomSansLettreLatine();
    void anneeSuivante();
    void departEtRetour();
    void chargementDUnSeulGenre();
    void clePartagee();
    void identifiantsImposes();
    void fichierDesIdentifiantsImposes();
    void motsDePasse();
    void motsDePasseDateDeNaissance();
    void registreRelu();
    void registreAbime_data();
    void registreAbime();
};

// Each row gives a mask, a maximum length, a name, a first name and the expected login. Worked cut
// at twenty: "marieantoinette" is 15 characters, the dot makes 16, and 4 letters of the name are
// left, giving "marieantoinette.mont". At 13, "maximilien.du" fits exactly. At 11, "maximilien."
// would end on the dot, so the dot goes too. With ppp_nnnnn, Camille Bernardin gives 3 + 5
// letters: "cam_berna".
void TestComptes::identifiants_data()
{
    QTest::addColumn<QString>("masque");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("identifiant");
    const QString pn = U("prenom.nom");
    QTest::addRow("accents") << pn << 20 << U("LÉVÊQUE") << U("Hélène") << U("helene.leveque");
    QTest::addRow("cedilla, tilde") << pn << 20 << U("NUÑEZ") << U("François") << U("francois.nunez");
    QTest::addRow("ligatures") << pn << 20 << U("LŒUILLET") << U("Lætitia") << U("laetitia.loeuillet");
    QTest::addRow("eszett, o slash") << pn << 20 << U("STRAßE") << U("Bjørn") << U("bjorn.strasse");
    QTest::addRow("hyphen") << pn << 20 << U("MARTIN") << U("Jean-Pierre") << U("jeanpierre.martin");
    QTest::addRow("apostrophe") << pn << 20 << U("N'DIAYE") << U("Awa") << U("awa.ndiaye");
    QTest::addRow("typographic apostrophe") << pn << 20 << U("N’DIAYE") << U("Awa") << U("awa.ndiaye");
    QTest::addRow("particle") << pn << 20 << U("LE GOFF") << U("Yann") << U("yann.legoff");
    QTest::addRow("one letter") << pn << 20 << U("O") << U("Li") << U("li.o");
    QTest::addRow("cut at twenty") << pn << 20 << U("MONTCALM-DESGRANGES") << U("Marie-Antoinette")
                                   << U("marieantoinette.mont");
    QTest::addRow("cut never ends on the separator") << pn << 13 << U("DURAND") << U("Maximilien") << U("maximilien.du");
    QTest::addRow("separator dropped when cut there") << pn << 11 << U("DURAND") << U("Maximilien") << U("maximilien");
    QTest::addRow("p.nom") << U("p.nom") << 20 << U("Le Goff") << U("Élodie") << U("e.legoff");
    QTest::addRow("pnom") << U("pnom") << 20 << U("Dupont") << U("Jean") << U("jdupont");
    QTest::addRow("nomp cut to 8") << U("nomp") << 8 << U("Dupontel") << U("Jean") << U("dupontel");
    QTest::addRow("nomp short") << U("nomp") << 8 << U("Dupont") << U("Jean") << U("dupontj");
    QTest::addRow("ppp_nnnnn") << U("ppp_nnnnn") << 20 << U("Bernardin") << U("Camille") << U("cam_berna");
    QTest::addRow("first name first part missing") << pn << 20 << U("MARTIN") << QString() << U("martin");
    QTest::addRow("digits at the start go") << U("nom.prenom") << 20 << U("2B") << U("Léa") << U("b.lea");
    QTest::addRow("birth day and month") << U("prenom.nomJJMM") << 20 << U("Martin") << U("Léa")
                                         << U("lea.martin0509");
    QTest::addRow("sixty-four") << pn << 64 << U("MONTCALM-DESGRANGES DE LA TOUR") << U("Marie-Antoinette")
                                << U("marieantoinette.montcalmdesgrangesdelatour");
}

// MasqueIdentifiant::Lit returns a Resultat that tests true on success, with raison() giving the
// message on failure. The birth date passed here only matters for masks with JJMM.
void TestComptes::identifiants()
{
    QFETCH(QString, masque);
    QFETCH(int, longueur);
    QFETCH(QString, nom);
    QFETCH(QString, prenom);
    QFETCH(QString, identifiant);
    const Resultat<MasqueIdentifiant> m = MasqueIdentifiant::Lit(masque);
    QVERIFY2(m, qPrintable(m.raison()));
    QCOMPARE(m.valeur().identifiant(nom, prenom, U("05/09/2012"), longueur), identifiant);
}

void TestComptes::masquesRefuses_data()
{
    QTest::addColumn<QString>("masque");
    // Each string is a mask the reader must refuse, and each row is named after its mask. The
    // cases are: empty, a single part, a part given twice, a doubled separator, a plus sign
    // between the parts, an extra part, and the date code placed first.
    for (const char *m : {"", "nom", "prenom", "nom.nom", "p..nom", "prenom+nom", "prenom.nom.x", "JJMMprenom.nom"})
        QTest::addRow("%s", m) << U(m);
}

void TestComptes::masquesRefuses()
{
    QFETCH(QString, masque);
    const Resultat<MasqueIdentifiant> m = MasqueIdentifiant::Lit(masque);
    QVERIFY(!m);
    // The refusal message is expected to start with a fixed prefix naming the mask, whatever the
    // cause.
    QVERIFY(m.raison().startsWith(U("Le masque d'identifiant")));
}

void TestComptes::collisions_data()
{
    QTest::addColumn<QString>("masque");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<QStringList>("attendus");
    // Expected logins are listed in key order. At length 8, "lea.mart" is full, so the numbered
    // ones cut the base to 7 characters: "lea.mar2". Under nomp at 7, "martinl" fits, but
    // "martinl2" would be 8 long, so the first-name letter is dropped: "martin2". "MARTÍN Lea"
    // loses its accent and so collides too.
    QTest::addRow("length 20") << U("prenom.nom") << 20
                               << QStringList{U("lea.martin"), U("lea.martin2"), U("lea.martin3")};
    QTest::addRow("length 8, base cut for the number")
        << U("prenom.nom") << 8 << QStringList{U("lea.mart"), U("lea.mar2"), U("lea.mar3")};
    QTest::addRow("nomp at 8") << U("nomp") << 8 << QStringList{U("martinl"), U("martinl2"), U("martinl3")};
    QTest::addRow("nomp at 7") << U("nomp") << 7 << QStringList{U("martinl"), U("martin2"), U("martin3")};
}

void TestComptes::collisions()
{
    QFETCH(QString, masque);
    QFETCH(int, longueur);
    QFETCH(QStringList, attendus);
    ReglesComptes regles;
    regles.masqueEleves = masque;
    regles.longueurMax = longueur;
    // Two "Martin Léa" and a "Martín Lea": given in the order of their keys.
    const CalculComptes c = Calcule({Eleve("30", "MARTIN", "Léa"), Eleve("4", "MARTIN", "Léa"),
                                     Eleve("100", "MARTÍN", "Lea")},
                                    {}, regles);
    QCOMPARE(c.comptes.size(), size_t(3));
    QStringList obtenus;
    for (const Compte &compte : c.comptes)
        obtenus << compte.identifiant;
    QCOMPARE(obtenus, attendus);
    QCOMPARE(c.comptes[0].cle, U("4")); // 4 before 30 before 100: numeric order
    // The limit holds for numbered logins as well, not just for the first one.
    for (const Compte &compte : c.comptes)
        QVERIFY(compte.identifiant.size() <= longueur);
}

void TestComptes::memesFichiersMemesIdentifiants()
{
    // 200 students with keys 1000 down to 801. When i is a multiple of 3 the name is PETIT (67 of
    // them), otherwise DURAND (133), so numbered suffixes run high. Reversing the input must give
    // the same summary, so numbers must follow the keys, not the input order.
    std::vector<PersonneCompte> personnes;
    for (int i = 0; i < 200; ++i)
        personnes.push_back(Eleve(qPrintable(QString::number(1000 - i)), i % 3 ? "DURAND" : "PETIT", "Zoé"));
    std::vector<PersonneCompte> melanges(personnes.rbegin(), personnes.rend());
    QCOMPARE(Resume(Calcule(personnes)), Resume(Calcule(melanges)));
}

void TestComptes::reservesJamaisDonnes()
{
    // Under nomp, ADMI+N, ROO+T and ECOL+E give admin, root and ecole. Each is expected to end in
    // 2. So admin and root are refused without being passed, and ecole is refused because of the
    // fourth argument. This is a students-only load.
    ReglesComptes regles;
    regles.masqueEleves = U("nomp");
    const CalculComptes c = CalculeComptes({Eleve("1", "ADMI", "N"), Eleve("2", "ROO", "T"), Eleve("3", "ECOL", "E")},
                                           {}, regles, {U("ecole")}, {}, true, false);
    QCOMPARE(Resume(c), (QStringList{U("Nouveau admin2"), U("Nouveau root2"), U("Nouveau ecole2")}));
}

void TestComptes::nomSansLettreLatine()
{
    // With no Latin letter in the names, the login falls back to "e" or "p" followed by the key.
    // One remark per person is expected, and the first says the name gives no letter.
    const CalculComptes c = Calcule({Eleve("123", "王", "小明"), Professeur("77", "Οδυσσέας", "Ελύτης")});
    QCOMPARE(Resume(c), (QStringList{U("Nouveau e123"), U("Nouveau p77")}));
    QCOMPARE(c.remarques.size(), 2);
    QVERIFY(c.remarques[0].contains(U("ne donne aucune lettre")));
}

void TestComptes::anneeSuivante()
{
    // The first year, validated; the next year the logins of those who stay are kept, whatever
    // their name has become; the leavers are to deactivate; a newcomer of a leaver's name never
    // gets the leaver's login.
    const QDate septembre(2026, 9, 1), suivant(2027, 9, 1);
    // In the second year Léa changed both name and class, yet her state is Identité modifiée, so
    // an identity change outranks a class change. Paul (key 2) leaves. Key 9 has his name and gets
    // paul.durand2, because his old login stays taken.
    const CalculComptes premiere = Calcule(
        {Eleve("1", "MARTIN", "Léa", "6A"), Eleve("2", "DURAND", "Paul", "6A"), Eleve("3", "PETIT", "Zoé", "6B")});
    const Registre registre = RegistreValide({}, premiere.comptes, septembre);
    QCOMPARE(registre.lignes.size(), size_t(3));
    const CalculComptes seconde =
        Calcule({Eleve("1", "MARTIN-ROUX", "Léa", "5A"), Eleve("3", "PETIT", "Zoé", "5B"), Eleve("9", "DURAND", "Paul")},
                registre);
    // In the order of the keys, the account to deactivate among the others.
    QCOMPARE(Resume(seconde), (QStringList{U("Identité modifiée lea.martin"), U("À désactiver paul.durand"),
                                           U("Classe modifiée zoe.petit"), U("Nouveau paul.durand2")}));
    // avant keeps what changed: the previous identity as "NOM Prénom (date)", or the previous
    // class.
    QCOMPARE(seconde.comptes[0].avant, U("MARTIN Léa (05/09/2012)"));
    QCOMPARE(seconde.comptes[2].avant, U("6B"));
    // Passwords for the new account only.
    QVERIFY(seconde.comptes[0].motDePasse.isEmpty() && seconde.comptes[1].motDePasse.isEmpty());
    QVERIFY(seconde.comptes[2].motDePasse.isEmpty());
    QVERIFY(!seconde.comptes[3].motDePasse.isEmpty());

    // Validating keeps the leaver's line but marks it inactive, giving 3 old lines plus the
    // newcomer. A kept line keeps its premier date and takes the new date as dernier. The leaver's
    // dernier stays at the first year.
    const Registre apres = RegistreValide(registre, seconde.comptes, suivant);
    QCOMPARE(apres.lignes.size(), size_t(4));
    QCOMPARE(apres.lignes[1].identifiant, U("paul.durand"));
    QVERIFY(!apres.lignes[1].actif);
    QCOMPARE(apres.lignes[0].nom, U("MARTIN-ROUX"));
    QCOMPARE(apres.lignes[0].premier, septembre);
    QCOMPARE(apres.lignes[0].dernier, suivant);
    QCOMPARE(apres.lignes[1].dernier, septembre); // last seen the year before
}

void TestComptes::departEtRetour()
{
    // Paul is validated in 2026, left out of the 2027 load, and so becomes inactive in sansPaul.
    const Registre registre =
        RegistreValide({}, Calcule({Eleve("1", "MARTIN", "Léa"), Eleve("2", "DURAND", "Paul")}).comptes, {2026, 9, 1});
    const Registre sansPaul =
        RegistreValide(registre, Calcule({Eleve("1", "MARTIN", "Léa")}, registre).comptes, {2027, 9, 1});
    QVERIFY(!sansPaul.lignes[1].actif);
    // Back a year later, found by ELEVE_ID: the same login again, a new password.
    const CalculComptes retour = Calcule({Eleve("1", "MARTIN", "Léa"), Eleve("2", "DURAND", "Paul")}, sansPaul);
    QCOMPARE(Resume(retour), (QStringList{U("Inchangé lea.martin"), U("De retour paul.durand")}));
    QVERIFY(!retour.comptes[1].motDePasse.isEmpty());
    QVERIFY(RegistreValide(sansPaul, retour.comptes, {2028, 9, 1}).lignes[1].actif);
    // Found by national number and birth date, or by ELENOET without its zeros, when SIECLE gave
    // them another ELEVE_ID.
    Registre autres = registre;
    autres.lignes[0].ine = U("070123455AB");
    autres.lignes[1].elenoet = U("00417");
    PersonneCompte lea = Eleve("51", "MARTIN", "Léa", "6A", "05/09/2012", "070123455ab");
    PersonneCompte paul = Eleve("52", "DURAND", "Paul");
    paul.elenoet = U("417");
    QCOMPARE(Resume(Calcule({lea, paul}, autres)), (QStringList{U("Inchangé lea.martin"), U("Inchangé paul.durand")}));
    // The national number alone, with another birth date, is not enough.
    lea.dateNaissance = U("06/09/2012");
    // With a different birth date the INE no longer matches. Léa is new, and since lea.martin is
    // held by the registry she gets lea.martin2.
    QVERIFY(Resume(Calcule({lea}, autres, {}, {}, true, false)).contains(U("Nouveau lea.martin2")));
}

void TestComptes::chargementDUnSeulGenre()
{
    // A students load says nothing about staff: their accounts are neither kept nor deactivated.
    const Registre registre = RegistreValide(
        {}, Calcule({Eleve("1", "MARTIN", "Léa"), Professeur("10", "DUPONT", "Jean")}).comptes, {2026, 9, 1});
    QCOMPARE(Resume(Calcule({Eleve("1", "MARTIN", "Léa")}, registre, {}, {}, true, false)),
             QStringList{U("Inchangé lea.martin")});
    QCOMPARE(Resume(Calcule({}, registre, {}, {}, false, true)), QStringList{U("À désactiver jean.dupont")});
}

void TestComptes::clePartagee()
{
    // Two students share key 7. Both still get an account, and a remark names the shared key.
    const CalculComptes c = Calcule({Eleve("7", "MARTIN", "Léa"), Eleve("7", "PETIT", "Zoé")});
    QCOMPARE(c.comptes.size(), size_t(2));
    QVERIFY(c.remarques.join(U("\n")).contains(U("ont la même clé 7")));
}

void TestComptes::identifiantsImposes()
{
    // Builds one line of the imposed-logins file. ligne is its line number in that file, quoted in
    // the remarks. cle says whether valeur, a student key, a staff number or the names pick the
    // person.
    const auto impose = [](int ligne, const char *identifiant, IdentifiantImpose::Cle cle, const char *valeur,
                           const char *nom = "", const char *prenom = "") {
        IdentifiantImpose i;
        i.ligne = ligne;
        i.identifiant = U(identifiant);
        i.cle = cle;
        i.valeur = U(valeur);
        i.nom = U(nom);
        i.prenom = U(prenom);
        return i;
    };
    using C = IdentifiantImpose::Cle;
    const CalculComptes c = Calcule({Eleve("1", "MARTIN", "Léa"), Eleve("2", "DURAND", "Paul"),
                                     Eleve("3", "PETIT", "Zoé"), Eleve("4", "PETIT", "Zoé"), Professeur("10", "DUPONT", "Jean")},
                                    {}, {},
                                    {impose(2, "lmartin", C::EleveId, "1"), impose(3, "PDurand", C::Noms, "", "Durand", "paul"),
                                     impose(4, "zpetit", C::Noms, "", "PETIT", "Zoé"), impose(5, "x", C::EleveId, "99"),
                                     impose(6, "j dupont", C::Numero, "10"), impose(7, "lmartin", C::Numero, "10")});
    QCOMPARE(Resume(c), (QStringList{U("Nouveau lmartin"), U("Nouveau pdurand"), U("Nouveau zoe.petit"),
                                     U("Nouveau zoe.petit2"), U("Nouveau jean.dupont")}));
    const QString remarques = c.remarques.join(U("\n"));
    QVERIFY(remarques.contains(U("La ligne 4 des identifiants imposés (\"zpetit\") correspond à 2 personnes")));
    QVERIFY(remarques.contains(U("La ligne 5 des identifiants imposés (\"x\") ne correspond à personne")));
    QVERIFY(remarques.contains(U("L'identifiant imposé \"j dupont\" (ligne 6) ne suit pas les règles")));
    QVERIFY(remarques.contains(U("L'identifiant imposé \"lmartin\" (ligne 7) est déjà pris")));
}

void TestComptes::fichierDesIdentifiantsImposes()
{
    QTemporaryDir d;
    const QString chemin = d.filePath(U("existants.csv"));
    // Windows-1252, commas, headers in any case and with accents.
    QVERIFY(EcritFichier(chemin, QByteArray("NOM,Pr\xE9nom,Classe,Login\r\nDurand,Paul,6A,pdurand\r\n"
                                            "\"Le Goff\",Yann,6B,ylegoff\r\n")));
    const Resultat<std::vector<IdentifiantImpose>> lus = LitIdentifiantsImposes(chemin);
    QVERIFY2(lus, qPrintable(lus.raison()));
    QCOMPARE(lus.valeur().size(), size_t(2));
    QCOMPARE(lus.valeur()[1].nom, U("Le Goff"));
    QCOMPARE(lus.valeur()[1].identifiant, U("ylegoff"));
    QCOMPARE(lus.valeur()[1].ligne, 3);
    QVERIFY(lus.valeur()[0].cle == IdentifiantImpose::Cle::Noms);
    // A key column wins over the names.
    QVERIFY(EcritFichier(chemin, "\xEF\xBB\xBFIdentifiant;ELEVE_ID;Nom\r\nlmartin;1;Martin\r\n"));
    QVERIFY(LitIdentifiantsImposes(chemin).valeur()[0].cle == IdentifiantImpose::Cle::EleveId);
    QVERIFY(EcritFichier(chemin, "Nom;Prénom\r\nMartin;Léa\r\n"));
    QVERIFY(LitIdentifiantsImposes(chemin).raison().contains(U("aucune colonne d'identifiant")));
}

void TestComptes::motsDePasse()
{
    // The alphabet must leave out each listed look-alike character. Every password must have the
    // requested length, use only the alphabet, and contain a digit, a lowercase and an uppercase
    // letter.
    const QString &alphabet = AlphabetMotsDePasse();
    for (const QChar interdit : U("eilo01EIO"))
        QVERIFY(!alphabet.contains(interdit));
    QSet<QString> vus;
    for (int longueur : {6, 8, 32}) {
        for (int i = 0; i < 200; ++i) {
            const QString m = NouveauMotDePasse(longueur);
            QCOMPARE(m.size(), longueur);
            for (const QChar c : m)
                QVERIFY(alphabet.contains(c));
            QVERIFY(m.contains(QRegularExpression(U("[0-9]"))));
            QVERIFY(m.contains(QRegularExpression(U("[a-z]"))));
            QVERIFY(m.contains(QRegularExpression(U("[A-Z]"))));
            vus.insert(m);
        }
    }
    QCOMPARE(vus.size(), 600); // never the same twice
    // Requested lengths are clamped to the range 6 to 32.
    QCOMPARE(NouveauMotDePasse(2).size(), 6);
    QCOMPARE(NouveauMotDePasse(99).size(), 32);
}

void TestComptes::motsDePasseDateDeNaissance()
{
    // Each password is the birth date's digits as ddmmyyyy, whichever form the date came in. A
    // remark warns that such passwords can be guessed.
    ReglesComptes regles;
    regles.motDePasseDateNaissance = true;
    const CalculComptes c = Calcule({Eleve("1", "MARTIN", "Léa", "6A", "05/09/2012"), Professeur("10", "DUPONT", "Jean")},
                                    {}, regles);
    QCOMPARE(c.comptes[0].motDePasse, U("05092012"));
    QCOMPARE(c.comptes[1].motDePasse, U("04031980"));
    QVERIFY(c.remarques.join(U("\n")).contains(U("se devinent")));
}

void TestComptes::registreRelu()
{
    QTemporaryDir d;
    const QString chemin = d.filePath(U("Comptes.csv"));
    // The semicolon and quotes in the name force quoting in the written file. After reading it
    // back, contenu() must equal the bytes on disk, and the name must come back intact.
    const Registre r = RegistreValide({}, Calcule({Eleve("1", "MARTIN; dit \"le grand\"", "Léa"),
                                                  Professeur("10", "DUPONT", "Jean")})
                                              .comptes,
                                      {2026, 9, 1});
    QVERIFY(r.Ecrit(chemin));
    const QByteArray octets = LitFichier(chemin);
    QVERIFY(octets.startsWith("\xEF\xBB\xBFProfil;ELEVE_ID;INE;ELENOET;Identifiant STS;Identifiant;"));
    QVERIFY(!octets.contains("mot")); // never a password
    const Resultat<Registre> relu = Registre::Lit(chemin);
    QVERIFY2(relu, qPrintable(relu.raison()));
    QCOMPARE(relu.valeur().contenu(), octets);
    QCOMPARE(relu.valeur().lignes[0].nom, U("MARTIN; dit \"le grand\""));
    // A missing file is an empty registry.
    QVERIFY(Registre::Lit(d.filePath(U("absent.csv"))).valeur().lignes.empty());
}

void TestComptes::registreAbime_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("raison");
    const QByteArray entete = "Profil;ELEVE_ID;INE;ELENOET;Identifiant STS;Identifiant;Nom;Prénom;Date de naissance;"
                              "Classe ou discipline;Donné le;Vu le;État\r\n";
    QTest::addRow("another file") << QByteArray("a;b\r\n") << U("ligne 1");
    QTest::addRow("a field missing") << entete + "Élève;1;;;;lea;MARTIN;Léa;05/09/2012;6A;01/09/2026;01/09/2026\r\n"
                                     << U("ligne 2 : 12 champs au lieu de 13");
    QTest::addRow("unknown state") << entete + "Élève;1;;;;lea;MARTIN;Léa;05/09/2012;6A;01/09/2026;01/09/2026;x\r\n"
                                   << U("ligne 2 : état inconnu « x »");
    QTest::addRow("bad date") << entete + "Élève;1;;;;lea;MARTIN;Léa;05/09/2012;6A;31/02/2026;01/09/2026;actif\r\n"
                              << U("ligne 2 : date invalide");
    QTest::addRow("no login") << entete + "Élève;1;;;;;MARTIN;Léa;05/09/2012;6A;01/09/2026;01/09/2026;actif\r\n"
                              << U("ligne 2 : identifiant vide");
    // A quote opened in a field and never closed makes the whole file unreadable.
    QTest::addRow("quote never closed") << entete + "Élève;\"1;;;;lea\r\n" << U("jamais fermé");
}

// A refused registry must produce the full prefixed message, and the file must be left exactly as
// it was.
void TestComptes::registreAbime()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    QTemporaryDir d;
    const QString chemin = d.filePath(U("Comptes.csv"));
    QVERIFY(EcritFichier(chemin, contenu));
    const Resultat<Registre> lu = Registre::Lit(chemin);
    QVERIFY(!lu);
    QVERIFY2(lu.raison().startsWith(U("Le registre des comptes \"%1\" ne peut pas être lu (").arg(chemin)),
             qPrintable(lu.raison()));
    QVERIFY2(lu.raison().contains(raison), qPrintable(lu.raison()));
    QCOMPARE(LitFichier(chemin), contenu);
}

QTEST_GUILESS_MAIN(TestComptes)
#include "tst_comptes.moc"
