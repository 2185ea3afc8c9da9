#pragma once

#include "impression/surface.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace tirolan {

// A PDF of A4 pages written directly, without Qt's PDF writer: text in the TrueType fonts Qt
// finds for DejaVu Sans and DejaVu Sans Mono, embedded with only the glyphs used and a table
// back to Unicode (so that the text can be copied, searched and extracted), lines, and pictures
// held once. Qt's writer lays out and compresses every line of text; a large school's
// credentials are tens of thousands of lines, which this writer puts down as they are.
//
// It knows only what the sheets draw. When a text holds a character its font lacks, or a font
// is not a TrueType font it can embed, echoue() says so: the caller then draws the document again
// through Qt's writer, which takes such characters from other fonts.
class PdfDirect final : public Surface {
public:
    // reserve: room made at once for the file's bytes.
    explicit PdfDirect(const QString &titre, qsizetype reserve = 0,
                       const QDateTime &creation = QDateTime::currentDateTimeUtc());
    ~PdfDirect() override;

    double parMm() const override;
    void nouvellePage() override;
    Hauteurs hauteurs(const Police &p) override;
    double largeur(const Police &p, QStringView texte) override;
    void texte(QPointF ligneDeBase, const Police &p, QStringView texte, const QColor &couleur) override;
    void trait(QPointF de, QPointF a, double epaisseur, const QColor &couleur, bool tirets) override;
    void image(const QRectF &cadre, const QImage &image) override;

    bool echoue() const;
    // The whole file; empty when echoue().
    QByteArray termine();

private:
    struct Etat;
    std::unique_ptr<Etat> d;
};

} // namespace tirolan
