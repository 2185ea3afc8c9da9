#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace tirolan {

// Every option of tirolan-cli, in one table: the parser reads it, "--help" is written from it,
// and so is the manual page (at build time, by tirolan-manuel), so that no command can be
// known to one and missing from another.
struct OptionLigneDeCommande {
    enum Genre { Commande, Reglage, Aide };
    // What the parser does with it.
    enum Code {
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
        PdfIdentifiants,
        PdfListes,
        RapportAnomalies,
        Configuration,
        Codes,
        Prenoms,
        Option,
        DateDuJour,
        Registre,
        RegleEleves,
        ReglePersonnels,
        Longueur,
        IdentifiantsImposes,
        AfficherMotsDePasse,
        ExporterComptes,
        ChangementsSeulement,
        Disposition,
        TousLesComptes,
        AfficheAide,
    };
    Genre genre;
    Code code;
    const char16_t *nom; // "--eleves"
    const char16_t *alias; // another name ("-h"), or nullptr
    const char16_t *valeur; // what follows it ("FICHIER", "BRANCHE=FICHIER"), or nullptr
    // The line (or lines, '\n' between them) of "--help".
    const char16_t *aide;
    // The manual page's paragraph, in plain text: the generator escapes what roff would read
    // as its own, and sets the words between '*' in italics.
    const char16_t *manuel;
};

// The table, commands first in the order "--help" lists them, then the settings, then "--help".
std::span<const OptionLigneDeCommande> OptionsLigneDeCommande();

// The option of that name or alias; nullptr for an unknown one.
const OptionLigneDeCommande *ChercheOption(const QString &nom);

// True when the arguments ask for a sheet drawn in a PDF: the program then needs Qt's graphical
// side (its fonts), without a display.
bool DemandeImpression(const QStringList &arguments);

// "--help": usage, commands, settings, where messages go and the exit status.
QString TexteAide();

// The manual page's sections COMMANDES and RÉGLAGES, in roff, from the table.
QString SectionsManuel();

} // namespace tirolan
