#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Synthetic SIECLE and STS Web exports of an invented school: the demo school under samples/
// and the schools of the benchmark. Everything comes from a seed through our own small random
// generator, so a given set of parameters gives the same bytes on every machine.
namespace tirolan::generateur {

// splitmix64: tiny, fast, and the same sequence whatever the compiler or the standard library.
class Hasard {
public:
    explicit Hasard(std::uint64_t graine)
        : m_etat(graine)
    {
    }
    std::uint64_t suivant();
    // A whole number from min to max, both included.
    int entre(int min, int max);
    // True about `pourMille` times in a thousand.
    bool chance(int pourMille);

private:
    std::uint64_t m_etat;
};

inline constexpr int ElevesParDefaut = 360;
inline constexpr std::uint64_t GraineParDefaut = 2026;
inline constexpr int AnneeParDefaut = 2026;

struct ParametresEcole {
    int eleves = ElevesParDefaut;
    std::uint64_t graine = GraineParDefaut;
    int annee = AnneeParDefaut; // school year that starts in September of that year
    int individus = 0; // 0: one teacher per 12 students (at least 10) and the other staff
    int enseignants = 0; // 0: as the services give; else exactly that many ENSEIGNANT entries
    int divisions = 0; // 0: about 28 students a class
    bool xmlNus = false; // also leave the two SIECLE XML files beside the archives
    // 0: the school as it is drawn; else the seed of a later export of the same school, in which
    // some students have left (or have a leaving date), some have arrived, some have changed
    // class or had their names corrected, and some staff have left or arrived.
    std::uint64_t evolution = 0;
};

// The three documents, already encoded as their declarations say.
struct DocumentsEcole {
    QByteArray eleves; // ElevesSansAdresses.xml, ISO-8859-15
    QByteArray structures; // Structures.xml, ISO-8859-15
    QByteArray sts; // sts_emp_<UAJ>_<année>.xml, ISO-8859-1
    QString uaj;
};

struct FichiersEcole {
    QString archiveEleves;
    QString archiveStructures;
    QString xmlEleves; // empty unless xmlNus
    QString xmlStructures; // empty unless xmlNus
    QString sts;
};

// Names of the files as the national applications write them.
inline QString NomArchiveEleves() { return QStringLiteral("ExportXML_ElevesSansAdresses.zip"); }
inline QString NomArchiveStructures() { return QStringLiteral("ExportXML_Structures.zip"); }
inline QString NomXmlEleves() { return QStringLiteral("ElevesSansAdresses.xml"); }
inline QString NomXmlStructures() { return QStringLiteral("Structures.xml"); }
QString NomFichierSts(const QString &uaj, int annee);

// The school number drawn from the seed (seven characters and their check letter).
QString UajEcole(std::uint64_t graine);

DocumentsEcole GenereDocuments(const ParametresEcole &p);

// Writes the two archives, the STS Web file and, when asked, the bare SIECLE files into the
// folder (made when missing). False with a French reason on failure.
bool GenereEcole(const QString &dossier, const ParametresEcole &p, FichiersEcole *fichiers, QString *erreur);

// A staff file alone: `individus` individuals and exactly `enseignants` ENSEIGNANT entries.
bool GenereSts(const QString &chemin, int individus, int enseignants, std::uint64_t graine, QString *erreur);

// A one-entry ZIP archive, deflated, with a fixed date so that the archive's bytes never
// depend on the day or the time zone.
// The date is 1 December of `annee`, 08:15:42, the export's own.
bool EcritArchiveZip(const QString &cheminZip, const QString &nomEntree, const QByteArray &contenu, int annee,
                     QString *erreur);

} // namespace tirolan::generateur
