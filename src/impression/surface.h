#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <memory>

class QPagedPaintDevice;

namespace tirolan {

// A font of the sheets, as a cheap value: a large school's sheets ask for one thousands of
// times, and only a handful of different ones exist.
struct Police {
    enum Famille : unsigned char { Sans, ChasseFixe };
    Famille famille = Sans;
    bool gras = false;
    bool italique = false;
    double points = 10;

    bool operator==(const Police &) const = default;
    // The same face in another size.
    Police taille(double p) const
    {
        Police t = *this;
        t.points = p;
        return t;
    }
};

// The QFont that stands for it: DejaVu Sans or DejaVu Sans Mono, without shaping (Latin text
// needs none, and so no "ﬁ" ligature: a name copied from the PDF, or searched in it, is the name
// itself).
QFont VersQFont(const Police &p);

// Where a sheet is drawn: a printer through QPainter, or a PDF written directly. Lengths in the
// surface's own units (parMm() of them to a millimetre), from the page's top left corner.
class Surface {
public:
    virtual ~Surface() = default;

    virtual double parMm() const = 0;
    // A new page; the first is begun by the first call.
    virtual void nouvellePage() = 0;

    struct Hauteurs {
        double ascendante = 0, descendante = 0, interligne = 0;
    };
    virtual Hauteurs hauteurs(const Police &p) = 0;
    virtual double largeur(const Police &p, QStringView texte) = 0;

    // A line of text, its baseline starting at the point.
    virtual void texte(QPointF ligneDeBase, const Police &p, QStringView texte, const QColor &couleur) = 0;
    virtual void trait(QPointF de, QPointF a, double epaisseur, const QColor &couleur, bool tirets) = 0;
    // The same picture drawn again and again is held once where the surface can.
    virtual void image(const QRectF &cadre, const QImage &image) = 0;
};

// Drawing through QPainter on a paged device already set to A4 with no margins (a printer set to
// its full page, or Qt's own PDF writer).
std::unique_ptr<Surface> SurfacePeintre(QPagedPaintDevice &support);

} // namespace tirolan
