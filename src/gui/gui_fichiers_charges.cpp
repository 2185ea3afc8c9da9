#include "gui/gui_fichiers_charges.h"
#include "app/position_fenetre.h"

#include "import/archive_zip.h"
#include "import/reconnaissance.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tirolan {

namespace {

const QString CleFichiersRecents = QStringLiteral("FichiersRecents");

// The path that names the file whatever the spelling it was given by ("./", "..", links apart).
QString CheminComplet(const QString &chemin) { return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath()); }

} // namespace

GenreDepot ReconnaitDepot(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (!info.isFile())
        return GenreDepot::Autre;
    if (info.suffix().compare(u"zip", Qt::CaseInsensitive) == 0) {
        // The students import takes the students file out of the archive under these names.
        ArchiveZip zip;
        if (!zip.ouvre(chemin))
            return GenreDepot::Autre;
        if (!zip.chercheEntree(QStringLiteral("ElevesSansAdresses.xml")).isEmpty()
            || !zip.chercheEntree(QStringLiteral("ElevesAvecAdresses.xml")).isEmpty())
            return GenreDepot::Eleves;
        if (!zip.chercheEntree(QStringLiteral("Structures.xml")).isEmpty())
            return GenreDepot::Structures;
        return GenreDepot::Autre;
    }
    const Reconnaissance r = ReconnaitFichier(chemin);
    if (r.est(GenreFichier::Eleves))
        return GenreDepot::Eleves;
    if (r.est(GenreFichier::Sts))
        return GenreDepot::Sts;
    if (r.est(GenreFichier::Structures))
        return GenreDepot::Structures;
    return GenreDepot::Autre;
}

QString MessageDepotRefuse(const QStringList &refuses)
{
    QStringList lignes;
    bool structures = false;
    for (const QString &f : refuses) {
        lignes.append(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(f)));
        structures = structures || ReconnaitDepot(f) == GenreDepot::Structures;
    }
    QString texte = (refuses.size() > 1 ? QStringLiteral("Ces fichiers ne peuvent pas être chargés ainsi :\n")
                                        : QStringLiteral("Ce fichier ne peut pas être chargé ainsi :\n"))
        + lignes.join(QLatin1Char('\n'))
        + QStringLiteral("\n\nFichiers acceptés : l'archive des élèves (ExportXML_ElevesSansAdresses.zip) ou son "
                         "fichier XML (ElevesSansAdresses.xml), et le fichier STS Web "
                         "(sts_emp_NumEtab_Année.xml).");
    if (structures)
        texte += QStringLiteral("\nLe fichier des structures est lu avec l'archive des élèves, quand il est dans "
                                "le même dossier qu'elle.");
    return texte;
}

QString MessageFichierRecentIntrouvable(const QString &chemin)
{
    return QStringLiteral("Le fichier \"%1\" est introuvable.\nIl est retiré des fichiers récents.")
        .arg(QDir::toNativeSeparators(chemin));
}

namespace FichiersRecents {

QStringList Ajoute(const QStringList &liste, const QString &chemin)
{
    const QString nouveau = CheminComplet(chemin);
    QStringList r{nouveau};
    for (const QString &f : liste)
        if (r.size() < Maximum && !f.isEmpty() && CheminComplet(f) != nouveau)
            r.append(f);
    return r;
}

QStringList Lit()
{
    QStringList liste = ReglagesUtilisateur().value(CleFichiersRecents).toStringList();
    liste.removeAll(QString());
    return liste.mid(0, Maximum);
}

void Ecrit(const QStringList &liste)
{
    QSettings reglages = ReglagesUtilisateur();
    if (!reglages.isWritable())
        return;
    reglages.setValue(CleFichiersRecents, liste);
    reglages.sync();
}

} // namespace FichiersRecents

} // namespace tirolan
