#pragma once

#include "app/interactions.h"
#include "app/options.h"
#include "codes/disciplines.h"
#include "model/arbre.h"
#include "app/journal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace tirolan {

class XmlScanner;
class PrenomsAccentues;
struct ListesEleves;

// The program itself, without its windows: the state that the main window shows and every
// command it runs. The desktop program and tirolan-cli are two front ends over it.
class Programme {
public:
    Programme(Interactions &interactions, Journal &journal);
    ~Programme();

    // --- Start-up ---------------------------------------------------------------------------
    // Sets the folder of the program and the three files found in it without regard to case.
    void initialiseChemins(const QString &repertoireProgramme);
    // What the main window's creation does besides its widgets: the missing code table's error
    // box, the configuration, the code table, the first names. The caption is recomputed.
    void Demarrage();
    static QString MessageCodesIntrouvables(const QString &chemin);

    QString RepertoireProgramme;
    QString FichierConfiguration;
    QString FichierDisciplinesOuFonctions;
    QString FichierPrenomsAccentues;
    QString Plateforme;
    QDate DateDuJour;

    Options options;
    ArbreUtilisateurs arbre;
    TListeDisciplinesOuFonctions ListeDisciplinesOuFonctions;
    Commentaires commentaires;

    // The lines of the first-names page as they stand; the desktop program reads its memo.
    std::function<QStringList()> lignesPrenoms;
    QStringList prenomsCharges; // what Demarrage() loaded (file, or the built-in list)

    // --- Caption ----------------------------------------------------------------------------
    QString AfficheCaption();
    std::function<void(const QString &)> captionChangee;

    // --- Commands ---------------------------------------------------------------------------
    // The student import (menu "Charger le fichier XML zippé des élèves ...").
    void ChargerlefichierdesElvessansadresse1Click();
    // The staff import (menu "Charger le fichier XML STS Web ...").
    void Ouvrir1Click();
    // The CSV export of a first-level branch; false when an error box was shown.
    bool ExporterenCSV1Click(Noeud *B);
    // While a load runs, no other command may change or free the tree.
    bool chargementEnCours() const { return m_chargement; }

    // --- Student import -----------------------------------------------------------------------
    int NbClasses = 0;
    int NbElevesBase = 0;
    int NbElevesClasses = 0;
    int NbGroupes = 0;

    void ChargerListeClasses(const QString &Fichier);
    void AfficherClasses(Noeud *Noeud);
    void ChargerEleves(const QString &Fichier);
    void LitEleve(XmlScanner &XMLParser, TUtilisateur &U, const PrenomsAccentues &prenoms);
    void AjouteEleve(PUtilisateur U);
    QString DivisionEleve(const QString &cle) const;
    Noeud *AfficherGroupes(Noeud *Noeud);
    void ChargerGroupes(const QString &Fichier);
    void LitGroupe(XmlScanner &XMLParser, TGroupe &Groupe);
    void AjouteGroupe(PGroupe Groupe);
    // False when the day is not a readable French short date (it then counts as long past).
    static bool LitDateCourte(const QString &texte, QDate *date);

    // --- Staff import -------------------------------------------------------------------------
    QString EtabUAJ, EtabDenomPrinc, EtabDenomCompl, EtabCodePostal, EtabCommune;
    void ChargerBaseXML(const QString &Fichier, Noeud *Branche);
    void LitIndividu(XmlScanner &XMLParser, TUtilisateur &U, const PrenomsAccentues &prenoms);

    Interactions &interactions() const { return m_interactions; }

private:
    class Chargement;
    PrenomsAccentues indexPrenoms() const;

    Interactions &m_interactions;
    bool m_chargement = false;

    // Transient lists of a student import.
    std::unique_ptr<ListesEleves> m_listes;
};

} // namespace tirolan
