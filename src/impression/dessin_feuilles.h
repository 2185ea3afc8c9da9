#pragma once

#include "impression/code_qr.h"
#include "impression/feuilles.h"
#include "impression/surface.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tirolan {

// How the credentials are laid out on A4: slips to cut (2 × 4 a page, with cutting marks and a
// header naming the class), or sticky labels (3 × 8 a page, 70 × 37 mm, the sheet filled edge
// to edge: no header, the class is on each label; each class starts a sheet).
enum class Disposition { Fiches, Etiquettes };

// What every sheet says of where it comes from.
struct EnteteFeuilles {
    QString etablissement; // the school, when a staff file named it
    QDate jour;
};

// What a credentials slip says besides the account.
struct TexteFiches {
    QString adresse; // where to sign in, printed with its QR code (none when empty)
    QString phrase; // the school's sentence (the charter)
};

// Each draws on a surface (a PDF, or a printer set to A4 and its full page), from its first page
// on, and returns the number of pages drawn.
int DessineIdentifiants(Surface &support, const std::vector<SectionFeuilles> &sections,
                        Disposition disposition, const TexteFiches &texte, const std::optional<MatriceQr> &qr,
                        const EnteteFeuilles &entete);
int DessineListes(Surface &support, const std::vector<ListeClasse> &listes, const EnteteFeuilles &entete);
int DessineAnomalies(Surface &support, const std::vector<GroupeAnomalies> &groupes,
                     const EnteteFeuilles &entete);

// A PDF of A4 pages drawn by dessin, in memory (the caller writes it whole where it belongs):
// written directly, or through Qt's writer when a text needs a character the fonts lack (dessin
// is then called a second time).
// tailleAttendue: room made at once for the bytes (a large school's credentials are megabytes,
// grown step by step they would be copied again and again).
QByteArray Pdf(const QString &titre, const std::function<void(Surface &)> &dessin,
               qsizetype tailleAttendue = 0);

} // namespace tirolan
