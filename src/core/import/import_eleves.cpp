/*
 * Imports students, their classes and their groups from XML exports, given directly or inside ZIP
 * archives, into the user tree. The click handler picks the file, extracts archives into a private
 * temporary folder, then makes three passes that share one walk over the XML. The classes pass
 * fills the transient ListesEleves and creates the class nodes. The students pass hangs each
 * student under a class through those lists, and groups come last from the structures file. The
 * lists live only from the classes pass to the end of the students pass, so AjouteEleve falls back
 * on a tree search outside that span.
 */
#include "app/programme.h"

#include "text/fichier.h"
#include "app/chargement.h"
#include "import/archive_zip.h"
#include "import/listes_eleves.h"
#include "import/textes_import.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"
#include "text/titres.h"
#include "text/utilitaires.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace tirolan {

namespace {
// The walk shared by the three SIECLE readers: every start tag named element inside a section
// of a DONNEES element (searched anywhere in the document) is handed to lit(), which reads on
// up to the element's end tag.
template <class Lecture>
void PourChaqueElement(XmlScanner &x, QStringView section, QStringView element, Lecture lit)
{
    // Three nesting levels are tracked, not a stack: a nested DONNEES or section start tag changes
    // nothing, and the first matching end tag climbs one level.
    enum { Document, Donnees, Section } etat = Document;
    while (x.Scan()) {
        const bool debut = x.CurPartType() == XmlScanner::ptStartTag;
        const bool fin = x.CurPartType() == XmlScanner::ptEndTag;
        switch (etat) {
        case Document:
            if (debut && x.CurNameIs(u"DONNEES"))
                etat = Donnees;
            break;
        case Donnees:
            if (debut && x.CurNameIs(section))
                etat = Section;
            else if (fin && x.CurNameIs(u"DONNEES"))
                etat = Document;
            break;
        case Section:
            // lit() must consume tokens up to the element's end tag; the section's end tag is only
            // checked on the next Scan after it returns.
            if (debut && x.CurNameIs(element))
                lit();
            else if (fin && x.CurNameIs(section))
                etat = Donnees;
            break;
        }
    }
}

QString NomSansExtension(const QString &chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.b.zip" gives "a.b", "eleves" stays "eleves", ".zip" gives an
    // empty name.
    return point < 0 ? nom : nom.left(point);
}
} // namespace

// --- Transient lists -----------------------------------------------------------------------

ListesEleves::ListesEleves()
    : collateur(CollateurFrancais(Qt::CaseInsensitive))
{
}

void ListesEleves::ajouteClasse(const QString &code)
{
    // An exact duplicate returns before any key is computed, so it costs no collation.
    if (classesExactes.contains(code))
        return;
    // Every successful add appends to both clesClasses and classes, so their sizes match and
    // indice is the index the new code will take in classes; the key is pushed first so that index
    // has a key when the set is tried.
    clesClasses.push_back(collateur.sortKey(code));
    const qsizetype indice = qsizetype(clesClasses.size() - 1);
    // A refused insert pops the key again, keeping clesClasses aligned with classes.
    if (!classesOrdonnees.insert(indice).second) {
        clesClasses.pop_back(); // the same class under the locale's comparison: the first one stays
        return;
    }
    classesExactes.insert(code, classes.size());
    classes.append(code);
}

void ListesEleves::ajoutePaire(const QString &cle, const QString &code)
{
    // Pairs are grouped under the case-folded key but keep the key as read; one student listed in
    // several divisions gets several pairs.
    paires[cle.toCaseFolded()].append(cle + QLatin1Char(';') + code);
}

QStringList ListesEleves::classesTriees() const
{
    QStringList r;
    r.reserve(classes.size());
    // The set yields indices in its own order, so the list comes out sorted, and a code merged
    // away in ajouteClasse never appears.
    for (qsizetype i : classesOrdonnees)
        r.append(classes.at(i));
    return r;
}

QString ListesEleves::classeDe(const QString &cle) const
{
    const auto it = paires.constFind(cle.toCaseFolded());
    if (it == paires.constEnd() || it->isEmpty())
        return {};
    // Among several divisions of one student, the pair that the collator puts first wins: "123;3B"
    // and "123;3A" give "123;3A".
    const QString *premier = &it->first();
    for (const QString &p : *it)
        if (collateur.compare(p, *premier) < 0)
            premier = &p;
    // ChampCSV takes field 2 of the "key;code" text built by ajoutePaire.
    return ChampCSV(*premier, 2);
}

// --- The command ---------------------------------------------------------------------------

namespace {
enum class Extraction { Ok, EntreeAbsente, Erreur };

// Takes the expected XML file out of an archive into our private folder.
Extraction ExtraitXml(const QString &archive, ArchiveZip &zip, const QString &dossier, QString *cheminXml)
{
    // The entry's name is derived from the archive's name: the first occurrence of the prefix is
    // removed without regard to case, then the XML extension is appended.
    QString nom = NomSansExtension(archive);
    const QString prefixe = TextesImport::PrefixeArchive();
    const qsizetype pos = nom.indexOf(prefixe, 0, Qt::CaseInsensitive);
    if (pos >= 0)
        nom.remove(pos, prefixe.size());
    nom += TextesImport::ExtensionXml();
    *cheminXml = QDir(dossier).filePath(nom);
    // chercheEntree tries an exact match first, then one without regard to case, and refuses
    // unsafe names.
    const QString entree = zip.chercheEntree(nom);
    if (entree.isEmpty()) {
        zip.ferme();
        return Extraction::EntreeAbsente;
    }
    const bool ok = zip.extrait(entree, *cheminXml);
    // The archive is closed on every path, so the caller's ArchiveZip holds no open file
    // afterwards.
    zip.ferme();
    return ok ? Extraction::Ok : Extraction::Erreur;
}
} // namespace

void Programme::ChargerlefichierdesElvessansadresse1Click()
{
    // A load already in progress makes a second click do nothing.
    if (m_chargement)
        return;
    // Run at each normal end: the caption is refreshed and the tree sorted inside one modification
    // scope.
    auto fin = [this] {
        ArbreUtilisateurs::Modification m(arbre);
        AfficheCaption();
        arbre.Trie();
    };

    // Without cumulation, students are freed before the file dialog, so a cancelled choice still
    // leaves the tree without students.
    if (!options.CumulerPlusieursBases) {
        ArbreUtilisateurs::Modification m(arbre);
        arbre.LibereEleves();
    }
    const QString choisi = m_interactions.fichierAOuvrir(TextesImport::FiltreEleves(), TextesImport::NomEleves());
    if (choisi.isEmpty()) {
        fin();
        return;
    }

    commentaires.debutChargement(TextesImport::EnteteEleves(choisi));

    QString cheminEleves;
    QString cheminStructures;
    bool structuresPresent = false;
    std::unique_ptr<QTemporaryDir> temporaire;

    // Archive mode is chosen only by the ".zip" suffix, in any case; any other file is read as
    // XML.
    const bool modeArchive = QFileInfo(choisi).suffix().compare(u"ZIP", Qt::CaseInsensitive) == 0;
    if (modeArchive) {
        // Entries are taken out into a private folder made for this import, removed at the end.
        temporaire = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tirolan-XXXXXX"));
        if (!temporaire->isValid()) {
            m_interactions.erreur(TextesImport::DossierTemporaireImpossible(temporaire->errorString()));
            return;
        }
        const QString dossier = temporaire->path();

        // Students archive.
        {
            ArchiveZip zip;
            QString raison;
            if (!zip.ouvre(choisi, &raison)) {
                m_interactions.erreur(TextesImport::ArchiveIllisible(choisi, raison));
                return;
            }
            switch (ExtraitXml(choisi, zip, dossier, &cheminEleves)) {
            case Extraction::EntreeAbsente:
                m_interactions.erreur(TextesImport::ArchiveSansXml(cheminEleves));
                return;
            case Extraction::Erreur:
                m_interactions.erreur(TextesImport::ErreurOuverture(choisi));
                break;
            case Extraction::Ok:
                break;
            }
        }

        // Structures archive, beside the chosen one.
        const QString archiveStructures =
            TrouveSansCasse(QFileInfo(choisi).absolutePath(), TextesImport::ArchiveStructures());
        // The structures archive is optional: when none is found in the chosen file's folder,
        // groups are skipped.
        if (!archiveStructures.isEmpty()) {
            ArchiveZip zip;
            QString raison;
            if (!zip.ouvre(archiveStructures, &raison)) {
                m_interactions.erreur(TextesImport::ArchiveIllisible(archiveStructures, raison));
                return;
            }
            switch (ExtraitXml(archiveStructures, zip, dossier, &cheminStructures)) {
            case Extraction::EntreeAbsente:
                m_interactions.erreur(TextesImport::ArchiveSansXml(cheminStructures));
                return;
            case Extraction::Erreur:
                m_interactions.erreur(TextesImport::ErreurOuverture(archiveStructures));
                break;
            case Extraction::Ok:
                structuresPresent = true;
                break;
            }
        }
    } else {
        cheminEleves = choisi;
        const QFileInfo info(choisi);
        // The structures name takes the chosen file's extension, from its last dot: "Eleves.xml"
        // looks for NomStructures() followed by ".xml".
        const QString nomStructures = TextesImport::NomStructures()
                                      + (info.fileName().contains(QLatin1Char('.'))
                                             ? info.fileName().mid(info.fileName().lastIndexOf(QLatin1Char('.')))
                                             : QString());
        const QString trouve = TrouveSansCasse(info.absolutePath(), nomStructures);
        // When no file matches without regard to case, the path is still built, and the isFile
        // test below leaves structuresPresent false.
        cheminStructures = trouve.isEmpty() ? QDir(info.absolutePath()).filePath(nomStructures) : trouve;
        structuresPresent = QFileInfo(cheminStructures).isFile();
    }

    {
        Chargement chargement(*this);
        chargement.montreAttente();

        // Counters are reset before each pass because the passes increment them.
        NbClasses = 0;
        m_listes = std::make_unique<ListesEleves>();
        // Classes come first: AfficherClasses needs the codes they collect, and ChargerEleves
        // needs both the pairs and the class nodes.
        ChargerListeClasses(cheminEleves);
        NbClasses = int(m_listes->classes.size());
        AfficherClasses(arbre.racine());

        NbElevesBase = 0;
        NbElevesClasses = 0;
        ChargerEleves(cheminEleves);
        // The lists are dropped once students are placed; from then on DivisionEleve returns
        // empty.
        m_listes.reset();

        NbGroupes = 0;
        if (structuresPresent) {
            // The groups branch must exist before ChargerGroupes, since AjouteGroupe drops every
            // group when it is missing.
            AfficherGroupes(arbre.racine());
            ChargerGroupes(cheminStructures);
        }
        chargement.fermeAttente();
    }
    // What was extracted goes with the private folder; the chosen XML files stay untouched.
    temporaire.reset();

    // The temporary folder is already removed here, so the extracted files do not outlive the
    // import while this message waits.
    m_interactions.information(structuresPresent
                                   ? TextesImport::ResumeElevesGroupes(NbClasses, NbElevesBase, NbElevesClasses, NbGroupes)
                                   : TextesImport::ResumeEleves(NbClasses, NbElevesBase, NbElevesClasses));
    commentaires.questionFinale(m_interactions);
    fin();
}

// --- Class membership ----------------------------------------------------------------------

void Programme::ChargerListeClasses(const QString &Fichier)
{
    if (!m_listes || !QFileInfo(Fichier).isFile())
        return;
    XmlScanner x;
    x.LoadFromFile(Fichier);
    PourChaqueElement(x, u"STRUCTURES", u"STRUCTURES_ELEVE", [&] {
        // ELEVE_ID is read on the STRUCTURES_ELEVE start tag, before the scanner moves past it.
        const QString cle = Trimme(x.Value(u"ELEVE_ID"));
        while (x.Scan()) {
            if (x.CurPartType() == XmlScanner::ptEndTag && x.CurNameIs(u"STRUCTURES_ELEVE"))
                return;
            if (x.CurPartType() != XmlScanner::ptStartTag || !x.CurNameIs(u"STRUCTURE"))
                continue;
            // A structure without a type is not a division: the type never carries over.
            QString code, type;
            // code and type are declared per STRUCTURE, so a value never leaks from one structure
            // to the next.
            while (x.Scan()) {
                const auto t = x.CurPartType();
                if (t == XmlScanner::ptContent) {
                    if (x.CurNameIs(u"CODE_STRUCTURE"))
                        code = Trimme(x.CurContent());
                    else if (x.CurNameIs(u"TYPE_STRUCTURE"))
                        type = Trimme(x.CurContent());
                } else if (t == XmlScanner::ptEndTag && x.CurNameIs(u"STRUCTURE")) {
                    // Only type "D" structures become classes and student pairs; other types are
                    // read and dropped.
                    if (EgalAZ(type, u"D")) {
                        m_listes->ajouteClasse(code);
                        m_listes->ajoutePaire(cle, code);
                    }
                    break;
                }
            }
        }
    });
}

void Programme::AfficherClasses(Noeud *Noeud)
{
    tirolan::Noeud *branche = ChercheNoeud(Noeud, Branches::Eleves);
    // The students branch is reused when present, so cumulated imports add classes under the same
    // branch.
    if (!branche)
        branche = arbre.ajoute(Noeud, Branches::Eleves, Images::Eleves, true);
    if (!m_listes)
        return;
    for (const QString &classe : m_listes->classesTriees())
        arbre.ajoute(branche, classe, Images::Classe, false);
    // Class nodes are then found the way ChercheNoeud would: the first of that text in tree order.
    m_listes->noeudsClasses.clear();
    for (int i = 0; i < branche->nombreEnfants(); ++i) {
        tirolan::Noeud *c = branche->enfant(i);
        m_listes->noeudsClasses.insert(MajusculesAZ(c->texte()), c);
    }
    // Assignments made walking backwards leave the last one, the first child in tree order, as the
    // value for each upper-cased text.
    for (int i = branche->nombreEnfants() - 1; i >= 0; --i) {
        tirolan::Noeud *c = branche->enfant(i);
        m_listes->noeudsClasses[MajusculesAZ(c->texte())] = c;
    }
}

// --- Students ------------------------------------------------------------------------------

bool Programme::LitDateCourte(const QString &texte, QDate *date)
{
    // Day and month take one or two digits and the year four: "5/9/2023" is 5 September 2023.
    static const QRegularExpression forme(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // QDate rejects impossible dates such as 31/02/2024, so they count as unreadable.
    if (!d.isValid())
        return false;
    *date = d;
    return true;
}

void Programme::ChargerEleves(const QString &Fichier)
{
    if (!QFileInfo(Fichier).isFile())
        return;
    // The accents list is built once per file, not once per student.
    const PrenomsAccentues prenoms = indexPrenoms();
    XmlScanner x;
    x.LoadFromFile(Fichier);
    PourChaqueElement(x, u"ELEVES", u"ELEVE", [&] {
        // The student's ID is taken from the start tag before LitEleve moves the scanner on.
        const QString cle = Trimme(x.Value(u"ELEVE_ID"));
        PUtilisateur U = NouvelUtilisateur();
        LitEleve(x, *U, prenoms);
        if (options.ImporterElevesActifs && !U->DateSortie.isEmpty()) {
            QDate sortie;
            // An unreadable leaving date counts as past; a leaving date equal to today keeps the
            // student.
            if (!LitDateCourte(U->DateSortie, &sortie) || sortie < DateDuJour) {
                commentaires.remarque(TextesImport::EleveSorti(U->Titre, U->Nom, U->Prenom, U->ID, U->DateSortie));
                return;
            }
        }
        // Groupes carries the ID only until AjouteEleve looks up the division and then clears it.
        U->Groupes = cle;
        AjouteEleve(std::move(U));
    });
}

void Programme::LitEleve(XmlScanner &x, TUtilisateur &U, const PrenomsAccentues &prenoms)
{
    while (x.Scan()) {
        const auto t = x.CurPartType();
        if (t == XmlScanner::ptContent) {
            if (x.CurNameIs(u"NOM") || x.CurNameIs(u"NOM_DE_FAMILLE"))
                U.Nom = NettoieSeparateurs(x.CurContent());
            else if (x.CurNameIs(u"PRENOM"))
                U.Prenom = NettoieSeparateurs(x.CurContent());
            else if (x.CurNameIs(u"PRENOM2"))
                U.Prenom2 = NettoieSeparateurs(x.CurContent());
            else if (x.CurNameIs(u"PRENOM3"))
                U.Prenom3 = NettoieSeparateurs(x.CurContent());
            else if (x.CurNameIs(u"DATE_NAISS"))
                U.DateNaissance = Trimme(x.CurContent());
            else if (x.CurNameIs(u"ID_NATIONAL"))
                U.ID = Trimme(x.CurContent());
            else if (x.CurNameIs(u"CODE_SEXE"))
                U.Titre = Trimme(x.CurContent());
            else if (x.CurNameIs(u"CODE_MEF"))
                U.CodeMEF = Trimme(x.CurContent());
            else if (x.CurNameIs(u"TEL_PORTABLE"))
                U.TelPortable = Trimme(x.CurContent());
            else if (x.CurNameIs(u"TEL_PERSONNEL"))
                U.TelPersonnel = Trimme(x.CurContent());
            else if (x.CurNameIs(u"DATE_ENTREE"))
                U.DateEntree = Trimme(x.CurContent());
            else if (x.CurNameIs(u"DATE_SORTIE"))
                U.DateSortie = Trimme(x.CurContent());
        } else if (t == XmlScanner::ptEndTag && x.CurNameIs(u"ELEVE")) {
            // Only a student closed by its end tag is counted; one cut short at the end of the
            // file is still added, but not counted here.
            ++NbElevesBase;
            break;
        }
    }
    // A file cut short inside the last student still gets that student's names in house style.
    NormaliseIdentite(U, prenoms, options);
    // The raw CODE_SEXE value becomes the title through TitreEleve; AjouteEleve then picks the
    // image by that title.
    U.Titre = TitreEleve(U.Titre);
    if (options.TraiterFormatDateDeNaissance)
        U.DateNaissance = FormateDateNaissance(U.DateNaissance);
}

QString Programme::DivisionEleve(const QString &cle) const
{
    return m_listes ? m_listes->classeDe(cle) : QString();
}

void Programme::AjouteEleve(PUtilisateur U)
{
    Noeud *branche = ChercheNoeud(arbre.racine(), Branches::Eleves);
    const QString classe = DivisionEleve(U->Groupes);
    Noeud *noeudClasse = nullptr;
    // With the lists alive, the class node comes from the map built by AfficherClasses, so no tree
    // search is done for each student.
    if (branche && !classe.isEmpty()) {
        if (m_listes)
            noeudClasse = m_listes->noeudsClasses.value(MajusculesAZ(classe), nullptr);
        else
            noeudClasse = ChercheNoeud(branche, classe);
    }
    // A class merged with another by the locale's comparison has no node of its own: the student
    // is then reported like one without a class rather than hung on nothing.
    if (!noeudClasse) {
        commentaires.remarque(TextesImport::EleveSansDivision(U->Titre, U->Nom, U->Prenom, U->ID));
        return;
    }
    ++NbElevesClasses;
    U->Groupes.clear();
    U->GroupePrimaire = branche->texte();
    U->GroupeSecondaire = noeudClasse->texte();
    // The node text joins title, surname and all first names: "M. DUPONT Jean Marc".
    const QString texte = U->Titre + QLatin1Char(' ') + U->Nom + QLatin1Char(' ') + U->Prenom123;
    const int image = EgalAZ(U->Titre, u"M.") ? Images::EleveHomme : Images::Eleve;
    arbre.ajoute(noeudClasse, texte, image, false, std::move(U));
}

// --- Groups --------------------------------------------------------------------------------

Noeud *Programme::AfficherGroupes(Noeud *Noeud)
{
    tirolan::Noeud *branche = ChercheNoeud(Noeud, Branches::Groupes);
    if (!branche)
        branche = arbre.ajoute(Noeud, Branches::Groupes, Images::Groupes, true);
    return branche;
}

void Programme::ChargerGroupes(const QString &Fichier)
{
    if (!QFileInfo(Fichier).isFile())
        return;
    XmlScanner x;
    x.LoadFromFile(Fichier);
    PourChaqueElement(x, u"GROUPES", u"GROUPE", [&] {
        // CODE_STRUCTURE is read from the GROUPE start tag and set after LitGroupe, which does not
        // touch it.
        const QString code = Trimme(x.Value(u"CODE_STRUCTURE"));
        PGroupe g = NouveauGroupe();
        LitGroupe(x, *g);
        // The count is kept only when the group's end tag is reached; a group cut short by the end
        // of the file is still added.
        g->CodeStructure = code;
        AjouteGroupe(std::move(g));
    });
}

void Programme::LitGroupe(XmlScanner &x, TGroupe &Groupe)
{
    // CODE_STRUCTURE is taken as a member only in the Membre state, so a code outside
    // DIVISION_APPARTENANCE is ignored.
    enum { Groupe_, Membres, Membre } etat = Groupe_;
    while (x.Scan()) {
        const auto t = x.CurPartType();
        switch (etat) {
        case Groupe_:
            if (t == XmlScanner::ptStartTag && x.CurNameIs(u"DIVISIONS_APPARTENANCE")) {
                etat = Membres;
            } else if (t == XmlScanner::ptContent && x.CurNameIs(u"LIBELLE_LONG")) {
                // LibelleLong and RNE are kept as read, without trimming.
                Groupe.LibelleLong = x.CurContent();
            } else if (t == XmlScanner::ptContent && x.CurNameIs(u"CODE_RNE")) {
                Groupe.RNE = x.CurContent();
            } else if (t == XmlScanner::ptEndTag && x.CurNameIs(u"GROUPE")) {
                // Each member adds "code,", so the trailing comma is dropped: "3A,3B," becomes
                // "3A,3B".
                if (!Groupe.Membres.isEmpty())
                    Groupe.Membres.chop(1);
                ++NbGroupes;
                return;
            }
            break;
        case Membres:
            if (t == XmlScanner::ptStartTag && x.CurNameIs(u"DIVISION_APPARTENANCE"))
                etat = Membre;
            else if (t == XmlScanner::ptEndTag && x.CurNameIs(u"DIVISIONS_APPARTENANCE"))
                etat = Groupe_;
            break;
        case Membre:
            if (t == XmlScanner::ptContent && x.CurNameIs(u"CODE_STRUCTURE"))
                Groupe.Membres += x.CurContent() + QLatin1Char(',');
            else if (t == XmlScanner::ptEndTag && x.CurNameIs(u"DIVISION_APPARTENANCE"))
                etat = Membres;
            break;
        }
    }
    // The document ended inside the group: what was read is kept, as for a closed group.
    if (!Groupe.Membres.isEmpty())
        Groupe.Membres.chop(1);
}

void Programme::AjouteGroupe(PGroupe Groupe)
{
    Noeud *branche = ChercheNoeud(arbre.racine(), Branches::Groupes);
    if (!branche)
        return;
    // A group with a long label shows "CODE (label)"; without one, its code alone.
    const QString texte = Groupe->LibelleLong.isEmpty()
                              ? Groupe->CodeStructure
                              : QStringLiteral("%1 (%2)").arg(Groupe->CodeStructure, Groupe->LibelleLong);
    // The member list is copied before the group is moved into the tree.
    const QString membres = Groupe->Membres;
    Noeud *noeud = arbre.ajoute(branche, texte, Images::Groupes, false, std::move(Groupe));
    if (membres.isEmpty())
        return;
    // Fields are numbered from 1; empty fields produced by doubled commas add no node.
    const int n = NombreChamps(membres, QLatin1Char(','));
    for (int i = 1; i <= n; ++i) {
        const QString classe = ExtraitChamp(membres, QLatin1Char(','), i);
        if (!classe.isEmpty())
            arbre.ajoute(noeud, classe, Images::Classe, false);
    }
}

} // namespace tirolan
