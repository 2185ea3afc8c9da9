#pragma once

#include "impression/code_qr.h"
#include "impression/feuilles.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPagedPaintDevice;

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

// Each draws on a paged device already set to A4 with no margins (a PDF writer, or a printer
// set to its full page), from its first page on, and returns the number of pages drawn.
int DessineIdentifiants(QPagedPaintDevice &support, const std::vector<SectionFeuilles> &sections,
                        Disposition disposition, const TexteFiches &texte, const std::optional<MatriceQr> &qr,
                        const EnteteFeuilles &entete);
int DessineListes(QPagedPaintDevice &support, const std::vector<ListeClasse> &listes, const EnteteFeuilles &entete);
int DessineAnomalies(QPagedPaintDevice &support, const std::vector<GroupeAnomalies> &groupes,
                     const EnteteFeuilles &entete);

// A PDF of A4 pages drawn by dessin, in memory (the caller writes it whole where it belongs).
// tailleAttendue: room made at once for the bytes (a large school's credentials are megabytes,
// grown step by step they would be copied again and again).
QByteArray Pdf(const QString &titre, const std::function<void(QPagedPaintDevice &)> &dessin,
               qsizetype tailleAttendue = 0);

} // namespace tirolan
