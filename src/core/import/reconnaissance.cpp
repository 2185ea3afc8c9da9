#include "import/reconnaissance.h"

#include "import/textes_import.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"
#include "text/fichier_texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tirolan {

QStringView RacineResponsables() { return u"BEE_RESPONSABLES"; }
QStringView RacineEmploiDuTemps() { return u"EDT_STS"; }

bool Reconnaissance::est(GenreFichier genre) const
{
    return etat == Element && EgalAZ(racine, Source(genre).racine);
}

QString Reconnaissance::erreur(GenreFichier attendu, const QString &chemin) const
{
    switch (etat) {
    case Illisible: return TextesImport::FichierIllisible(chemin, raison);
    case PasXml: return TextesImport::PasXml(chemin);
    case Element: break;
    }
    if (est(attendu))
        return {};
    // The two files that sit beside the right ones and bear nearly their names: SIECLE's
    // parents file (ResponsablesAvecAdresses.xml) and the timetable file a timetable program
    // sends to STS Web (emp_sts_…, where the export is sts_emp_…).
    const bool responsables = EgalAZ(racine, RacineResponsables());
    if (attendu == GenreFichier::Eleves && est(GenreFichier::Structures))
        return TextesImport::StructuresAuLieuDEleves(chemin);
    if (attendu == GenreFichier::Eleves && responsables)
        return TextesImport::ResponsablesAuLieuDEleves(chemin);
    if (attendu == GenreFichier::Eleves && est(GenreFichier::Sts))
        return TextesImport::StsAuLieuDEleves(chemin);
    if (attendu == GenreFichier::Sts && EgalAZ(racine, RacineEmploiDuTemps()))
        return TextesImport::EmploiDuTempsAuLieuDeSts(chemin);
    if (attendu == GenreFichier::Sts && (est(GenreFichier::Eleves) || est(GenreFichier::Structures) || responsables))
        return TextesImport::SiecleAuLieuDeSts(chemin);
    return TextesImport::RacineInattendue(chemin, racine);
}

Reconnaissance ReconnaitFichier(const QString &chemin)
{
    Reconnaissance r;
    const QFileInfo info(chemin);
    r.raison = RaisonNonLisible(chemin);
    if (!r.raison.isEmpty())
        return r;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        r.raison = f.error() == QFileDevice::PermissionsError || !info.isReadable() ? TextesImport::RaisonAccesRefuse()
                                                                                    : f.errorString();
        return r;
    }
    f.close();
    // Only the prolog may come before the first element: text there (an archive, a binary or
    // a plain text file) means it is no XML document.
    XmlScanner x;
    x.LoadFromFile(chemin);
    r.etat = Reconnaissance::PasXml;
    while (x.Scan()) {
        switch (x.CurPartType()) {
        case XmlScanner::ptStartTag:
        case XmlScanner::ptEmptyTag:
            r.etat = Reconnaissance::Element;
            r.racine = x.CurName();
            return r;
        case XmlScanner::ptXmlProlog:
        case XmlScanner::ptComment:
        case XmlScanner::ptPI:
        case XmlScanner::ptDtdc: break;
        default: return r;
        }
    }
    return r;
}

QString FichierLePlusRecent(const QString &dossier, const QString &debut, const QString &fin)
{
    QString choisi;
    QDateTime date;
    const QFileInfoList fichiers = QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &f : fichiers) {
        const QString nom = f.fileName();
        if (!f.isFile() || !nom.startsWith(debut, Qt::CaseInsensitive) || !nom.endsWith(fin, Qt::CaseInsensitive))
            continue;
        // The newest wins; between files of the same time, the first name in order, so the
        // choice does not depend on how the folder lists them.
        const QDateTime d = f.lastModified();
        if (choisi.isEmpty() || d > date || (d == date && nom < QFileInfo(choisi).fileName())) {
            choisi = f.absoluteFilePath();
            date = d;
        }
    }
    return choisi;
}

} // namespace tirolan
