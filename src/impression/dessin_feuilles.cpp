/*
 * Lays out the printed sheets on A4 paper: login slips or labels for accounts, class lists, and
 * the report of anomalies in the pupils' file. Each Dessine function walks its data, asks the
 * Feuille for a new page whenever one fills, and places every text in millimetres. The Feuille
 * converts those to the surface's units, measures through the surface, and cuts, shrinks or wraps
 * each text, so the layout is the same on any surface. Each Dessine function returns the pages it
 * drew. Pdf runs a drawing on PdfDirect, and runs it again through Qt's PDF writer when PdfDirect
 * reports a failure.
 */
#include "impression/dessin_feuilles.h"

#include "text/utilitaires.h"

#include "impression/pdf_direct.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace tirolan {

namespace {

// A4 portrait; every layout constant below is in millimetres from the paper's top left corner.
constexpr double LargeurA4 = 210.0, HauteurA4 = 297.0; // mm

// A line's pen, its width in millimetres.
struct Crayon {
    double epaisseur;
    QColor couleur;
    // Solid unless asked otherwise.
    bool tirets = false;
};

// A sheet being drawn, in millimetres from the paper's top left corner; fonts in points. The
// same layout whatever the surface: texts are measured, cut and wrapped here, from the
// surface's widths.
class Feuille {
public:
    // The scale is read once: every millimetre coordinate, width and pen is multiplied by it.
    explicit Feuille(Surface &surface)
        : m_s(surface)
        , m_k(surface.parMm())
    {
    }

    // Millimetres to surface units; with 10 units a millimetre, mm(10, 8, 120, 7) gives the
    // rectangle (100, 80, 1200, 70).
    QRectF mm(double x, double y, double l, double h) const { return QRectF(x * m_k, y * m_k, l * m_k, h * m_k); }

    // A new page; counts the pages.
    void page()
    {
        m_s.nouvellePage();
        // Each Dessine function returns this count, so a page must be opened only through here.
        ++m_pages;
    }
    int pages() const { return m_pages; }

    static Police police(double points, bool gras = false, bool italique = false)
    {
        // Aggregate order: family, bold, italic, size in points.
        return {Police::Sans, gras, italique, points};
    }
    // Logins and passwords: every character as wide as the others and unlike the others.
    static Police chasseFixe(double points, bool gras = true) { return {Police::ChasseFixe, gras, false, points}; }

    // One line in the box, cut with "…" when too long, drawn at its baseline.
    void ligne(const QRectF &boite, const Police &p, const QString &texte, int alignement = Qt::AlignLeft,
               const QColor &couleur = Qt::black)
    {
        // Measured first; only an overflowing text is cut, so montre stays null otherwise and the
        // original is drawn.
        double largeur = m_s.largeur(p, texte);
        QString montre;
        if (largeur > boite.width()) {
            montre = coupe(p, texte, boite.width());
            largeur = m_s.largeur(p, montre);
        }
        double x = boite.left();
        if (alignement & Qt::AlignRight)
            x = boite.right() - largeur;
        else if (alignement & Qt::AlignHCenter)
            x = boite.left() + (boite.width() - largeur) / 2;
        // Ascent plus descent is centred in the box and y is the baseline: a box 70 units high
        // with ascent 30 and descent 10 puts it at top + 15 + 30.
        const Surface::Hauteurs h = m_s.hauteurs(p);
        const double y = boite.top() + (boite.height() - h.ascendante - h.descendante) / 2 + h.ascendante;
        m_s.texte(QPointF(x, y), p, montre.isNull() ? texte : montre, couleur);
    }
    // A text that must be read whole (a login, a password): the font made smaller until it fits.
    // With a limit of steps (a name), what still does not fit is cut with "…".
    void ligneEntiere(const QRectF &boite, Police p, const QString &texte, int pasMax = 12)
    {
        // Each step is 90 % of the size before: 12 steps reach about 28 % of it, the 4 given for
        // names about 66 %. After the last step ligne cuts what still overflows.
        for (int i = 0; i < pasMax && m_s.largeur(p, texte) > boite.width(); ++i)
            p.points *= 0.9;
        ligne(boite, p, texte);
    }
    // Wrapped text within the box (what does not fit is left out); its height. The same text in
    // the same width is wrapped once (the sentence of every slip).
    double paragraphe(const QRectF &boite, const Police &p, const QString &texte, const QColor &couleur = Qt::black,
                      bool repete = false)
    {
        const Surface::Hauteurs h = m_s.hauteurs(p);
        const QStringList *lignes = nullptr;
        QStringList unique;
        // A repeated paragraph is looked up by width, font and text among those wrapped before on
        // this Feuille, and wrapped and stored only when absent.
        if (repete) {
            for (const Paragraphe &r : m_paragraphes)
                if (r.largeur == boite.width() && r.police == p && r.texte == texte)
                    lignes = &r.lignes;
            if (!lignes) {
                m_paragraphes.push_back({texte, p, boite.width(), enLignes(p, texte, boite.width())});
                lignes = &m_paragraphes.back().lignes;
            }
        } else {
            unique = enLignes(p, texte, boite.width());
            lignes = &unique;
        }
        // Whole lines only: a line the box cannot hold is left out, not cut through.
        const int n = std::min(int(lignes->size()), int(std::floor(boite.height() / h.interligne)));
        for (int i = 0; i < n; ++i)
            m_s.texte(QPointF(boite.left(), boite.top() + i * h.interligne + h.ascendante), p, lignes->at(i), couleur);
        // The height in millimetres of the lines drawn, not of the whole text.
        return n * h.interligne / m_k;
    }
    // The height in mm of a wrapped text in a column of that width.
    double hauteur(double largeur, const Police &p, const QString &texte)
    {
        // The width is converted to surface units before wrapping; every line counts, with no box
        // to limit them, so a caller can size a box to fit the whole text.
        return enLignes(p, texte, largeur * m_k).size() * m_s.hauteurs(p).interligne / m_k;
    }
    void trait(double x1, double y1, double x2, double y2, const Crayon &c)
    {
        // The pen's width is converted like the coordinates.
        m_s.trait(QPointF(x1 * m_k, y1 * m_k), QPointF(x2 * m_k, y2 * m_k), c.epaisseur * m_k, c.couleur, c.tirets);
    }
    // The frame is already in surface units: callers pass it through mm().
    void image(const QRectF &cadre, const QImage &image) { m_s.image(cadre, image); }

private:
    // The longest beginning of the text that fits with "…" after it.
    QString coupe(const Police &p, const QString &texte, double largeur)
    {
        const QString points(QChar(0x2026));
        // Width left for the text once the ellipsis is reserved; when it is negative only the
        // ellipsis remains.
        const double reste = largeur - m_s.largeur(p, points);
        // Binary search for the longest prefix that fits. Upper middle, so the loop always moves:
        // with 10 characters of which 6 fit, bas and haut go 0–10, 5–10, 5–7, 6–7, 6–6.
        qsizetype bas = 0, haut = texte.size();
        while (bas < haut) {
            const qsizetype milieu = (bas + haut + 1) / 2;
            if (m_s.largeur(p, QStringView(texte).left(milieu)) <= reste)
                bas = milieu;
            else
                haut = milieu - 1;
        }
        // A prefix ending on a high surrogate would split a character in two; it is dropped with
        // it.
        if (bas > 0 && QStringView(texte).left(bas).back().isHighSurrogate())
            --bas;
        // Spaces before the ellipsis are trimmed, so a cut between two words gives "word…" and not
        // "word …".
        return QStringView(texte).left(bas).trimmed().toString() + points;
    }
    // The text wrapped at its spaces within the width, each line break of its own kept; a word
    // wider than the width is broken where it must.
    QStringList enLignes(const Police &p, const QString &texte, double largeur)
    {
        QStringList lignes;
        const double espace = m_s.largeur(p, u" ");
        // Each line break starts a new paragraph, and an empty one still yields an empty line, so
        // a blank line keeps its height.
        for (QStringView paragraphe : QStringView(texte).split(QLatin1Char('\n'))) {
            QString ligne;
            double occupe = 0;
            // Runs of spaces count as one, since empty parts are skipped.
            for (QStringView mot : paragraphe.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                double l = m_s.largeur(p, mot);
                // Greedy filling: a word joins the current line when it fits after one space.
                if (!ligne.isEmpty() && occupe + espace + l <= largeur) {
                    ligne += QLatin1Char(' ');
                    ligne += mot;
                    occupe += espace + l;
                    continue;
                }
                if (!ligne.isEmpty())
                    lignes.append(ligne);
                // A word wider than the column is cut into chunks, each the longest prefix that
                // fits; the loop stops when the rest fits or is a single character.
                while (l > largeur && mot.size() > 1) {
                    qsizetype n = 1;
                    // n stops one short of the word's end, so each chunk leaves at least one
                    // character for the next round.
                    while (n + 1 < mot.size() && m_s.largeur(p, mot.left(n + 1)) <= largeur)
                        ++n;
                    // A surrogate pair is not split, except when the chunk is that single code
                    // unit.
                    if (mot.at(n - 1).isHighSurrogate() && n > 1)
                        --n;
                    lignes.append(mot.left(n).toString());
                    mot = mot.mid(n);
                    l = m_s.largeur(p, mot);
                }
                // The word's last piece starts the next line, so the words after it can still join
                // that line.
                ligne = mot.toString();
                occupe = l;
            }
            // The last line of each paragraph is kept even when empty.
            lignes.append(ligne);
        }
        return lignes;
    }

    Surface &m_s;
    double m_k; // surface units per millimetre
    struct Paragraphe {
        QString texte;
        Police police;
        double largeur;
        QStringList lignes;
    };
    // One entry per distinct text, font and width, kept as long as the Feuille, that is one
    // drawing call.
    std::vector<Paragraphe> m_paragraphes;
    int m_pages = 0;
};

const QColor Gris(0x60, 0x60, 0x60);
const QColor GrisClair(0xB0, 0xB0, 0xB0);

// Day and month on two digits, year on four.
QString Date(const QDate &jour) { return jour.toString(QStringLiteral("dd/MM/yyyy")); }

// The code as a picture, its quiet zone of four modules included: the
// PDF holds it once and every slip shows it again, where a drawing would be repeated thousands
// of times. Grey levels, not a 1-bit mask, so that the PDF paints it black on white itself.
QImage ImageQr(const MatriceQr &qr)
{
    // Eight extra pixels: the quiet zone of four modules on each side, so a code of 25 modules
    // makes a 33 × 33 picture, then 264 × 264 once scaled.
    QImage image(qr.cote + 8, qr.cote + 8, QImage::Format_Grayscale8);
    image.fill(255);
    for (int y = 0; y < qr.cote; ++y) {
        // Rows and columns are shifted by four to start inside the quiet zone.
        uchar *ligne = image.scanLine(y + 4);
        for (int x = 0; x < qr.cote; ++x)
            if (qr.sombre(x, y))
                ligne[x + 4] = 0;
    }
    // Eight pixels a module: a viewer that smooths an enlarged picture on screen blurs an eighth
    // of a module, not the whole of it.
    return image.scaled(image.width() * 8, image.height() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// --- Slips ------------------------------------------------------------------------------------

constexpr int FichesParPage = 8;
// The grid runs from 24 to 289 mm between margins of 10 mm: two columns of four rows, the eight
// slips of a page.
constexpr double MargeFiches = 10, HautGrille = 24, BasGrille = 289;
// (210 − 20) / 2 = 95 mm.
constexpr double LargeurFiche = (LargeurA4 - 2 * MargeFiches) / 2;
// (289 − 24) / 4 = 66.25 mm.
constexpr double HauteurFiche = (BasGrille - HautGrille) / 4;
constexpr double CoteQrFiche = 28;

// The page numbers are 1-based and count the section's pages; the number of accounts is the
// section's, not the page's.
void EnteteFiches(Feuille &f, const SectionFeuilles &s, int page, int pages, const EnteteFeuilles &e)
{
    f.ligne(f.mm(MargeFiches, 8, 120, 7), Feuille::police(14, true), s.titre);
    const qsizetype n = qsizetype(s.fiches.size());
    f.ligne(
        f.mm(MargeFiches, 15, 120, 5), Feuille::police(8.5),
        QStringLiteral("Identifiants de connexion — %1 %2 — page %3 sur %4")
            .arg(QString::number(n), Accorde(n, u"compte", u"comptes"), QString::number(page), QString::number(pages)),
        Qt::AlignLeft, Gris);
    f.ligne(f.mm(LargeurA4 - MargeFiches - 80, 8, 80, 6), Feuille::police(9), e.etablissement, Qt::AlignRight);
    f.ligne(f.mm(LargeurA4 - MargeFiches - 80, 14, 80, 6), Feuille::police(9), Date(e.jour), Qt::AlignRight);
    // The warning goes below the grid's bottom at 289 mm.
    f.ligne(f.mm(MargeFiches, 290.5, LargeurA4 - 2 * MargeFiches, 4), Feuille::police(7, false, true),
            QStringLiteral("Document confidentiel : à détruire une fois les fiches découpées et distribuées."),
            Qt::AlignHCenter, Gris);
}

// Dashed lines where the scissors go, across the whole grid and past it by a few millimetres.
void MarquesDeCoupe(Feuille &f)
{
    const Crayon tirets = Crayon{0.2, GrisClair, true};
    // Lines overhang the grid by 4 mm on each side: from 6 to 204 mm across, and vertically from
    // 21 to 290 mm.
    const double gauche = MargeFiches - 4, droite = LargeurA4 - MargeFiches + 4;
    // Five horizontal lines bound the four rows; three vertical lines bound the two columns.
    for (int i = 0; i <= 4; ++i) {
        const double y = HautGrille + i * HauteurFiche;
        f.trait(gauche, y, droite, y, tirets);
    }
    for (int i = 0; i <= 2; ++i) {
        const double x = MargeFiches + i * LargeurFiche;
        f.trait(x, HautGrille - 3, x, BasGrille + 1, tirets);
    }
}

void Fiche(Feuille &f, double x, double y, const FicheIdentifiants &fi, const TexteFiches &t, const QImage *qr)
{
    const double interieur = 4;
    const double gauche = x + interieur, haut = y + interieur;
    const double largeur = LargeurFiche - 2 * interieur;
    // 95 − 8 = 87 mm inside; with a code, 87 − 28 − 2 = 57 mm for the texts beside it.
    const double largeurTexte = qr ? largeur - CoteQrFiche - 2 : largeur;
    f.ligneEntiere(f.mm(gauche, haut, largeurTexte, 6), Feuille::police(12, true),
                   fi.nom + QLatin1Char(' ') + fi.prenom, 4);
    f.ligne(f.mm(gauche, haut + 6, largeurTexte, 5), Feuille::police(9), fi.classeOuDiscipline, Qt::AlignLeft, Gris);
    f.ligne(f.mm(gauche, haut + 13, largeurTexte, 4), Feuille::police(7.5), QStringLiteral("Identifiant"),
            Qt::AlignLeft, Gris);
    f.ligneEntiere(f.mm(gauche, haut + 17, largeurTexte, 7), Feuille::chasseFixe(13), fi.identifiant);
    f.ligne(f.mm(gauche, haut + 25, largeurTexte, 4), Feuille::police(7.5), QStringLiteral("Mot de passe"),
            Qt::AlignLeft, Gris);
    // No password means the account keeps the one it has, and the slip says so.
    if (fi.motDePasse.isEmpty())
        f.ligne(f.mm(gauche, haut + 29, largeurTexte, 8), Feuille::police(9, false, true),
                QStringLiteral("inchangé (celui que vous utilisez déjà)"));
    else
        f.ligneEntiere(f.mm(gauche, haut + 29, largeurTexte, 8), Feuille::chasseFixe(16), fi.motDePasse);
    // Just below the password's box, which ends at 29 + 8 = 37 mm.
    double suite = haut + 39;
    if (qr) {
        // The code sits at the top right, 2 mm from the slip's edge: x + 95 − 4 − 28 + 2 = x + 65.
        f.image(f.mm(x + LargeurFiche - interieur - CoteQrFiche + 2, y + 2, CoteQrFiche, CoteQrFiche),
                              *qr);
        // The address line runs the full inner width, below the code.
        f.ligne(f.mm(gauche, suite, largeur, 4.5), Feuille::police(8), QStringLiteral("Connexion : ") + t.adresse);
        suite += 5.5;
    }
    // The sentence fills what is left down to 3 mm above the slip's bottom, wrapped once for the
    // whole document since it is the same on every slip.
    if (!t.phrase.isEmpty())
        f.paragraphe(f.mm(gauche, suite, largeur, y + HauteurFiche - 3 - suite), Feuille::police(7.5, false, true),
                     t.phrase, Gris, true);
}

// --- Labels -----------------------------------------------------------------------------------

constexpr int ColonnesEtiquettes = 3, LignesEtiquettes = 8;
// 3 × 70 = 210 mm: the labels span the paper's whole width; 8 × 37 = 296 mm.
constexpr double LargeurEtiquette = 70, HauteurEtiquette = 37;
// (297 − 296) / 2 = 0.5 mm above and below the labels.
constexpr double HautEtiquettes = (HauteurA4 - LignesEtiquettes * HauteurEtiquette) / 2;
constexpr double CoteQrEtiquette = 19;

void Etiquette(Feuille &f, double x, double y, const FicheIdentifiants &fi, const TexteFiches &t, const QImage *qr)
{
    const double interieur = 3;
    const double gauche = x + interieur, haut = y + 2.5;
    const double largeur = LargeurEtiquette - 2 * interieur;
    // 70 − 6 = 64 mm inside; with a code, 64 − 19 + 2 = 47 mm for the texts.
    const double largeurTexte = qr ? largeur - CoteQrEtiquette + 2 : largeur;
    f.ligneEntiere(f.mm(gauche, haut, largeurTexte, 4), Feuille::police(8, true), fi.nom + QLatin1Char(' ') + fi.prenom,
                   4);
    f.ligne(f.mm(gauche, haut + 4, largeurTexte, 3.5), Feuille::police(6.5), fi.classeOuDiscipline, Qt::AlignLeft,
            Gris);
    f.ligne(f.mm(gauche, haut + 8, largeurTexte, 3), Feuille::police(5.5), QStringLiteral("Identifiant"), Qt::AlignLeft,
            Gris);
    f.ligneEntiere(f.mm(gauche, haut + 11, largeurTexte, 4.5), Feuille::chasseFixe(9), fi.identifiant);
    f.ligne(f.mm(gauche, haut + 15.5, largeurTexte, 3), Feuille::police(5.5), QStringLiteral("Mot de passe"),
            Qt::AlignLeft, Gris);
    if (fi.motDePasse.isEmpty())
        f.ligne(f.mm(gauche, haut + 18.5, largeurTexte, 5), Feuille::police(6.5, false, true),
                QStringLiteral("inchangé"));
    else
        f.ligneEntiere(f.mm(gauche, haut + 18.5, largeurTexte, 5.5), Feuille::chasseFixe(11), fi.motDePasse);
    double suite = haut + 24.5;
    if (qr) {
        // The code starts at x + 70 − 3 − 19 + 2.5 = x + 50.5, half a millimetre after the text
        // column ends at x + 3 + 47.
        f.image(
            f.mm(x + LargeurEtiquette - interieur - CoteQrEtiquette + 2.5, y + 1, CoteQrEtiquette, CoteQrEtiquette),
            *qr);
        f.ligne(f.mm(gauche, suite, largeur, 3), Feuille::police(6), t.adresse);
        suite += 3.2;
    }
    if (!t.phrase.isEmpty())
        f.paragraphe(f.mm(gauche, suite, largeur, y + HauteurEtiquette - 1 - suite), Feuille::police(5.5, false, true),
                     t.phrase, Gris, true);
}

} // namespace

// The code's picture is made once for every slip or label; each section starts on a new page and
// an empty section draws none.
int DessineIdentifiants(Surface &support, const std::vector<SectionFeuilles> &sections,
                        Disposition disposition, const TexteFiches &texte, const std::optional<MatriceQr> &qr,
                        const EnteteFeuilles &entete)
{
    Feuille f(support);
    const bool fiches = disposition == Disposition::Fiches;
    std::optional<QImage> image;
    // Without an address no code is drawn, even when a matrix is given.
    if (qr && !texte.adresse.isEmpty())
        image = ImageQr(*qr);
    const QImage *code = image ? &*image : nullptr;
    const int parPage = fiches ? FichesParPage : ColonnesEtiquettes * LignesEtiquettes;
    for (const SectionFeuilles &s : sections) {
        const int n = int(s.fiches.size());
        // Pages rounded up: 19 accounts as slips give (19 + 7) / 8 = 3 pages, the last holding 3.
        const int pages = (n + parPage - 1) / parPage;
        for (int page = 0; page < pages; ++page) {
            f.page();
            if (fiches) {
                EnteteFiches(f, s, page + 1, pages, entete);
                MarquesDeCoupe(f);
            }
            // Places fill left to right, then down: slip 5 is in column 1, row 2; label 5 in
            // column 2, row 1.
            for (int place = 0; place < parPage && page * parPage + place < n; ++place) {
                const FicheIdentifiants &fi = s.fiches[size_t(page * parPage + place)];
                if (fiches)
                    Fiche(f, MargeFiches + (place % 2) * LargeurFiche, HautGrille + (place / 2) * HauteurFiche, fi,
                          texte, code);
                else
                    Etiquette(f, (place % ColonnesEtiquettes) * LargeurEtiquette,
                              HautEtiquettes + (place / ColonnesEtiquettes) * HauteurEtiquette, fi, texte, code);
            }
        }
    }
    return f.pages();
}

// --- Class lists --------------------------------------------------------------------------------

namespace {
constexpr double Marge = 15;
// 210 − 30 = 180 mm.
constexpr double LargeurUtile = LargeurA4 - 2 * Marge;

void PiedDePage(Feuille &f, const QString &texte)
{
    f.ligne(f.mm(Marge, 287, LargeurUtile, 4), Feuille::police(7.5), texte, Qt::AlignHCenter, Gris);
}
} // namespace

// Each class starts on its own pages, and a class with no pupils still gets one page with its
// heading.
int DessineListes(Surface &support, const std::vector<ListeClasse> &listes, const EnteteFeuilles &entete)
{
    Feuille f(support);
    constexpr double HautTableau = 38, HauteurLigne = 6.5, BasTableau = 282;
    // (282 − 38 − 6.5) / 6.5 = 36.5, so 36 pupils a page; the first 6.5 mm below 38 hold the
    // column titles.
    const int parPage = int((BasTableau - HautTableau - HauteurLigne) / HauteurLigne);
    struct Colonne {
        const char16_t *titre;
        double largeur;
    };
    // 55 + 45 + 28 + 52 = 180 mm, the useful width.
    const Colonne colonnes[] = {{u"Nom", 55}, {u"Prénom", 45}, {u"Né(e) le", 28}, {u"Identifiant", 52}};
    for (const ListeClasse &l : listes) {
        const int n = int(l.eleves.size());
        const int pages = std::max(1, (n + parPage - 1) / parPage);
        for (int page = 0; page < pages; ++page) {
            f.page();
            f.ligne(f.mm(Marge, 14, 110, 9), Feuille::police(17, true), QStringLiteral("Classe %1").arg(l.classe));
            f.ligne(f.mm(Marge, 23, 110, 6), Feuille::police(10),
                    QStringLiteral("%1 %2").arg(QString::number(n), Accorde(n, u"élève", u"élèves")));
            f.ligne(f.mm(LargeurA4 - Marge - 80, 14, 80, 6), Feuille::police(9), entete.etablissement, Qt::AlignRight);
            f.ligne(f.mm(LargeurA4 - Marge - 80, 20, 80, 6), Feuille::police(9),
                    QStringLiteral("Liste du %1").arg(Date(entete.jour)), Qt::AlignRight);
            double x = Marge;
            for (const Colonne &c : colonnes) {
                // Each cell keeps 1 mm free on each side.
                f.ligne(f.mm(x + 1, HautTableau, c.largeur - 2, HauteurLigne), Feuille::police(9.5, true),
                        QString::fromUtf16(c.titre));
                x += c.largeur;
            }
            f.trait(Marge, HautTableau + HauteurLigne, LargeurA4 - Marge, HautTableau + HauteurLigne,
                    Crayon{0.35, Qt::black});
            for (int i = 0; i < parPage && page * parPage + i < n; ++i) {
                const LigneListe &e = l.eleves[size_t(page * parPage + i)];
                // Row i is drawn one row below the titles: row 0 at 38 + 6.5 = 44.5 mm.
                const double y = HautTableau + (i + 1) * HauteurLigne;
                const QString champs[] = {e.nom, e.prenom, e.dateNaissance, e.identifiant};
                x = Marge;
                for (int c = 0; c < 4; ++c) {
                    f.ligne(f.mm(x + 1, y, colonnes[c].largeur - 2, HauteurLigne),
                            c == 3 ? Feuille::chasseFixe(9.5, false) : Feuille::police(10), champs[c]);
                    x += colonnes[c].largeur;
                }
                f.trait(Marge, y + HauteurLigne, LargeurA4 - Marge, y + HauteurLigne, Crayon{0.15, GrisClair});
            }
            PiedDePage(f,
                       QStringLiteral("Classe %1 — page %2 sur %3")
                           .arg(l.classe, QString::number(page + 1), QString::number(pages)));
        }
    }
    return f.pages();
}

// --- Anomalies report ---------------------------------------------------------------------------

int DessineAnomalies(Surface &support, const std::vector<GroupeAnomalies> &groupes,
                     const EnteteFeuilles &entete)
{
    // A single flowing report: y is the current height in millimetres, and a new page starts at 15
    // mm when a group's heading or a row would go past Bas.
    Feuille f(support);
    constexpr double Bas = 280;
    f.page();
    f.ligne(f.mm(Marge, 14, LargeurUtile, 9), Feuille::police(16, true),
            QStringLiteral("Anomalies du fichier des élèves"));
    f.ligne(f.mm(Marge, 23, LargeurUtile, 5.5), Feuille::police(10),
            (entete.etablissement.isEmpty() ? QString() : entete.etablissement + QStringLiteral(" — "))
                + QStringLiteral("rapport du %1").arg(Date(entete.jour)));
    double y = 31;
    // The introduction may take up to 20 mm; y then moves by the height actually drawn plus 4.
    y += f.paragraphe(f.mm(Marge, y, LargeurUtile, 20), Feuille::police(9.5),
                      QStringLiteral("Pour le secrétariat : chaque ligne nomme l'élève et ce qu'il faut corriger "
                                     "dans SIECLE ; les corrections apparaîtront au prochain export."))
        + 4;

    // The summary: a count per kind of anomaly.
    int parGenre[NombreGenresAnomalies] = {};
    int total = 0;
    for (const GroupeAnomalies &g : groupes)
        for (const Anomalie &a : g.anomalies) {
            ++parGenre[int(a.genre)];
            ++total;
        }
    f.ligne(f.mm(Marge, y, LargeurUtile, 6), Feuille::police(11, true), QStringLiteral("Résumé"));
    y += 7;
    // Only the kinds that occur are listed, in the order of their values.
    for (int g = 0; g < NombreGenresAnomalies; ++g) {
        if (parGenre[g] == 0)
            continue;
        f.ligne(f.mm(Marge + 4, y, 110, 5), Feuille::police(10), LibelleAnomalie(GenreAnomalie(g)));
        f.ligne(f.mm(Marge + 114, y, 20, 5), Feuille::police(10), QString::number(parGenre[g]), Qt::AlignRight);
        y += 5.5;
    }
    f.trait(Marge + 4, y + 0.5, Marge + 134, y + 0.5, Crayon{0.25, Qt::black});
    y += 1.5;
    f.ligne(f.mm(Marge + 4, y, 110, 5.5), Feuille::police(10, true),
            total == 0 ? QStringLiteral("Aucune anomalie") : QStringLiteral("Total"));
    f.ligne(f.mm(Marge + 114, y, 20, 5.5), Feuille::police(10, true), QString::number(total), Qt::AlignRight);
    y += 11;

    // 50 + 58 + 72 = 180 mm, the useful width.
    const double colonnes[] = {50, 58, 72};
    const Police normal = Feuille::police(9), gras = Feuille::police(9, true);
    // y is captured by reference: each heading moves it down by 7 + 5.5 + 1 = 13.5 mm.
    const auto enTete = [&](const QString &titre) {
        f.ligne(f.mm(Marge, y, LargeurUtile, 6.5), Feuille::police(11.5, true), titre);
        y += 7;
        double x = Marge;
        const char16_t *titres[] = {u"Élève", u"Anomalie", u"À corriger dans SIECLE"};
        for (int c = 0; c < 3; ++c) {
            f.ligne(f.mm(x + 1, y, colonnes[c] - 2, 5), gras, QString::fromUtf16(titres[c]), Qt::AlignLeft, Gris);
            x += colonnes[c];
        }
        y += 5.5;
        f.trait(Marge, y, LargeurA4 - Marge, y, Crayon{0.3, Qt::black});
        y += 1;
    };
    for (const GroupeAnomalies &g : groupes) {
        // A group starts on a new page unless 20 mm remain: its heading's 13.5 mm and the start of
        // a row.
        if (y + 20 > Bas) {
            f.page();
            y = 15;
        }
        enTete(g.titre);
        for (const Anomalie &a : g.anomalies) {
            // The corrected-encoding kind names the pupil by nom alone; the others join title,
            // name and first name, trimmed so an empty title leaves no leading space.
            QString eleve = a.genre == GenreAnomalie::EncodageCorrige
                ? a.nom
                : QStringList{a.titre, a.nom, a.prenom}.join(QLatin1Char(' ')).trimmed();
            // The INE goes on a line of its own in the same cell.
            if (!a.numero.isEmpty())
                eleve += QStringLiteral("\nINE ") + a.numero;
            const QString anomalie =
                LibelleAnomalie(a.genre) + (a.detail.isEmpty() ? QString() : QStringLiteral(" : ") + a.detail);
            const QString champs[] = {eleve, anomalie, CorrectionAnomalie(a.genre)};
            double h = 0;
            // The row is as tall as its tallest cell, wrapped at the width it is drawn in, plus 1
            // mm above and below.
            for (int c = 0; c < 3; ++c)
                h = std::max(h, f.hauteur(colonnes[c] - 2, normal, champs[c]));
            h += 2;
            // A row that does not fit moves to a new page, under the group's heading marked as
            // continued.
            if (y + h > Bas) {
                f.page();
                y = 15;
                enTete(g.titre + QStringLiteral(" (suite)"));
            }
            double x = Marge;
            for (int c = 0; c < 3; ++c) {
                // Same width and font as the measure, so each cell draws all its lines.
                f.paragraphe(f.mm(x + 1, y + 1, colonnes[c] - 2, h), normal, champs[c]);
                x += colonnes[c];
            }
            y += h;
            f.trait(Marge, y, LargeurA4 - Marge, y, Crayon{0.15, GrisClair});
        }
        // 6 mm between groups.
        y += 6;
    }
    return f.pages();
}

// The drawing may run twice: whole on PdfDirect first, then, if PdfDirect reports a failure, again
// from the start on Qt's writer; so it must draw the same pages on each run.
QByteArray Pdf(const QString &titre, const std::function<void(Surface &)> &dessin, qsizetype tailleAttendue)
{
    {
        // Scoped so the first attempt's writer is gone before the second begins.
        PdfDirect pdf(titre, tailleAttendue);
        dessin(pdf);
        if (!pdf.echoue())
            return pdf.termine();
    }
    // A character the fonts lack (a name in another script): Qt's writer takes it from
    // another font of the system.
    QByteArray octets;
    // Reserved from the expected size, to spare growing the array while writing.
    octets.reserve(tailleAttendue);
    {
        // The closing brace ends the surface, then the writer, then the buffer, in that order, so
        // octets holds the whole file when returned.
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&tampon);
        // No margins, so the drawing's millimetres count from the paper's edge, as on PdfDirect.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // The writer's device works at 600 dots per inch.
        pdf.setResolution(600);
        pdf.setTitle(titre);
        pdf.setCreator(QStringLiteral("Tirolan"));
        const std::unique_ptr<Surface> surface = SurfacePeintre(pdf);
        dessin(*surface);
    }
    return octets;
}

} // namespace tirolan
