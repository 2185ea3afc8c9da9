/*
 * Draws the sheets on any Qt paged device through a QPainter, with lengths counted in device units
 * and scaled per millimetre by parMm(). The painter begins only on the first nouvellePage(), so
 * texte(), trait() and image() need that call first. Each distinct Police maps to one QFont and
 * its metrics, kept and reused.
 */
#include "impression/surface.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <utility>
#include <vector>

namespace tirolan {

QFont VersQFont(const Police &p)
{
    QFont f(p.famille == Police::ChasseFixe ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    // If DejaVu is absent, the style hint lets Qt pick a similar sans-serif or monospace font
    // instead.
    f.setStyleHint(p.famille == Police::ChasseFixe ? QFont::Monospace : QFont::SansSerif);
    if (p.famille == Police::ChasseFixe)
        f.setFixedPitch(true);
    f.setPointSizeF(p.points);
    f.setBold(p.gras);
    f.setItalic(p.italique);
    // PreferNoShaping lets Qt skip text shaping, which is quicker for long runs of plain text.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

namespace {

class Peintre final : public Surface {
public:
    explicit Peintre(QPagedPaintDevice &support)
        : m_support(support)
        , m_k(support.logicalDpiX() / 25.4)
    {
    }

    double parMm() const override { return m_k; }

    void nouvellePage() override
    {
        // The device already holds its first page, so the first call only begins painting; each
        // later call adds a page.
        if (!m_p.isActive()) {
            m_p.begin(&m_support);
            m_p.setRenderHint(QPainter::Antialiasing);
            return;
        }
        m_support.newPage();
    }

    Hauteurs hauteurs(const Police &p) override
    {
        const QFontMetricsF &fm = mesure(p).metriques;
        return {fm.ascent(), fm.descent(), fm.lineSpacing()};
    }
    double largeur(const Police &p, QStringView texte) override
    {
        return mesure(p).metriques.horizontalAdvance(texte.toString());
    }

    void texte(QPointF ligneDeBase, const Police &p, QStringView texte, const QColor &couleur) override
    {
        m_p.setFont(mesure(p).police);
        m_p.setPen(couleur);
        m_p.drawText(ligneDeBase, texte.toString());
    }
    void trait(QPointF de, QPointF a, double epaisseur, const QColor &couleur, bool tirets) override
    {
        QPen c(couleur, epaisseur, tirets ? Qt::DashLine : Qt::SolidLine);
        c.setCapStyle(Qt::FlatCap);
        m_p.setPen(c);
        m_p.drawLine(de, a);
    }
    void image(const QRectF &cadre, const QImage &image) override { m_p.drawImage(cadre, image); }

private:
    struct Mesure {
        Police cle;
        QFont police;
        QFontMetricsF metriques;
    };
    // A font and its metrics on this device, made once: a few fonts serve thousands of slips.
    const Mesure &mesure(const Police &p)
    {
        // A linear search is enough for a handful of fonts; the returned reference stays valid
        // only until a new font is added and the vector reallocates.
        for (const Mesure &m : m_mesures)
            if (m.cle == p)
                return m;
        QFont f = VersQFont(p);
        // Metrics are taken on the device itself, so widths match its resolution.
        m_mesures.push_back({p, f, QFontMetricsF(f, &m_support)});
        return m_mesures.back();
    }

    QPagedPaintDevice &m_support;
    QPainter m_p;
    std::vector<Mesure> m_mesures;
    double m_k;
};

} // namespace

std::unique_ptr<Surface> SurfacePeintre(QPagedPaintDevice &support)
{
    return std::make_unique<Peintre>(support);
}

} // namespace tirolan
