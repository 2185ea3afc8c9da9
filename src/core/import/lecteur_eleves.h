#pragma once

#include "import/etat_fichier.h"
#include "import/lecteur_classes.h"
#include "import/verifications.h"
#include "model/arbre.h"
#include "model/options.h"
#include "text/utilitaires.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace tirolan {

class XmlScanner;

// The pseudo-division ("Inactifs", a to z folded) under which SIECLE files the students no
// longer enrolled: with ImporterElevesActifs on, it is no class.
bool EstDivisionInactifs(QStringView classe);

// Reads the students (ELEVES) of a students file and hangs each one under its class.
class LecteurEleves {
public:
    struct ElevesLus {
        int NbElevesBase = 0; // students read in the file
        int NbElevesClasses = 0; // students placed in a class
        // What the checks of the students placed found, in the order of the file.
        QStringList verifications;
        // The same findings and the students left without a class, for the school office.
        std::vector<Anomalie> anomalies;
    };

    // classes: the lists of the class-membership reader; noeudsClasses: the class nodes it filed.
    LecteurEleves(ArbreUtilisateurs &arbre, const Options &options, const PrenomsAccentues &prenoms,
                  const ListesEleves &classes, const LecteurClasses::NoeudsClasses &noeudsClasses,
                  const QDate &DateDuJour, std::function<void(const QString &)> remarque);

    ResultatLecture<ElevesLus> ChargerEleves(XmlScanner &x);
    // The students read so far in the current file (for the wait window).
    int NbLus() const { return m_resultat.NbElevesBase; }

    // Reads one student up to its end tag and brings its names to house style. False when the
    // document ended before that tag: the student is then incomplete.
    bool LitEleve(XmlScanner &XMLParser, TUtilisateur &U);
    // The class of a student key, or empty.
    QString DivisionEleve(const QString &cle) const;
    // Hangs the student under its class (DivisionEleve of its key); a student without one is
    // reported, not placed (false).
    bool AjouteEleve(PUtilisateur U, const QString &classe);

    // False when the day is not a readable French short date (it then counts as long past).
    static bool LitDateCourte(const QString &texte, QDate *date);

private:
    ArbreUtilisateurs &m_arbre;
    const Options &m_options;
    const PrenomsAccentues &m_prenoms;
    const ListesEleves &m_classes;
    const LecteurClasses::NoeudsClasses &m_noeudsClasses;
    QDate m_jour;
    std::function<void(const QString &)> m_remarque;
    ElevesLus m_resultat;
    std::vector<Anomalie> m_sansClasse;
    VerificationEleves m_verification;
    QString m_codeSexe; // of the student last read
    // The class node found for a class text, by the address of that text: the students of one
    // class share the text of its code, so a student's class is then found without a copy of
    // its text in capitals nor a look-up by text. The entry holds the text, so that no other
    // text can be given that address while it is remembered.
    struct ClasseTrouvee {
        QString texte;
        Noeud *noeud = nullptr;
    };
    QHash<const QChar *, ClasseTrouvee> m_classesTrouvees;
    Noeud *noeudDeClasse(const QString &classe);
};

} // namespace tirolan
