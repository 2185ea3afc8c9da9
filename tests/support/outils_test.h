#pragma once

// What the tests share: files and archives written and read back, the users tree as text.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "app/interactions.h"
#include "app/journal.h"
#include "app/programme.h"
#include "codes/disciplines.h"

namespace tirolan {
class Noeud;
}

namespace tirolan::test {

// Writes the bytes as the whole file; false when it cannot.
bool EcritFichier(const QString &chemin, const QByteArray &contenu);
// The whole file; empty when it cannot be read.
QByteArray LitFichier(const QString &chemin);
// An archive holding one entry (its name stored as UTF-8); false when it cannot be written.
bool EcritZip(const QString &chemin, const QString &entree, const QByteArray &contenu);
// The students file of an archive, extracted into the folder, as bytes; empty when it cannot be.
QByteArray XmlDeLArchive(const QString &archive, const QString &dossier);
// The element of a student (ELEVE or STRUCTURES_ELEVE) by its key, end tag included; empty when
// the file has none.
QByteArray Element(const QByteArray &xml, const char *nom, const QString &cle);

// Points the system's temporary folder (QDir::tempPath()) of this process at dossier: TMPDIR on
// Linux, TMP on Windows. Returns what the variable held, to be given back afterwards (a null
// string removes it).
QString ChangeDossierTemporaire(const QString &dossier);

// A widget of a window by its object name; the test stops at once when there is none.
template <class T>
T *Enfant(QObject &f, const char *nom)
{
    T *e = f.findChild<T *>(QString::fromLatin1(nom));
    if (!e)
        qFatal("no child named %s", nom);
    return e;
}

// A text in ISO-8859-15 (œ, Œ and € at their places, other characters beyond Latin-1 as "?").
QByteArray Latin9(const QString &texte);

// The node and every node below it, one line each, indented by two blanks per level.
QStringList LignesArbre(const Noeud *n, int niveau = 0);
// Every node below n as its path of captions joined by " / ", in tree order.
QStringList CheminsArbre(const Noeud *n);

// The lines of the comments log written by the last load, after its separator and heading.
QStringList LignesDuDernierChargement(const QStringList &journal);

// A program with scripted answers, its log in memory, a folder for its files, and the day of the
// active-students filter set to 1 September 2026.
struct ProgrammeEssai {
    ProgrammeEssai() { programme.changeDateDuJour(QDate(2026, 9, 1)); }
    InteractionsScriptees interactions;
    JournalMemoire journal;
    Programme programme{interactions, journal};
    QTemporaryDir dossier;
};

// The rows of a CSV file as a common CSV reader sees them (RFC 4180: a field between double
// quotes may hold the separator, line breaks and doubled quotes); a byte-order mark is skipped.
QList<QStringList> LitCsv(const QByteArray &contenu, QChar separateur = QLatin1Char(';'));

// One row of the code table.
PDisciplineOuFonction LigneCode(const QString &fonction, const QString &code, const QString &libelle,
                                const QString &abreviation);

} // namespace tirolan::test
