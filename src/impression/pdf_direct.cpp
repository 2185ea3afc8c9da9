/*
 * Writes a PDF directly, without Qt's painter. Drawing calls append operators to the open page's
 * buffer, and each closed page is written at once as a content stream plus a page object that
 * points to one shared resources object. The fonts are system TrueType faces reached through
 * QRawFont; texte records each glyph it shows. termine then embeds a subset of each face as a
 * composite font whose codes are glyph numbers, writes objects 1 to 4 and the cross-reference
 * table. An unreadable font or a missing glyph sets echec, and termine then returns nothing.
 */
#include "impression/pdf_direct.h"

#include <QRawFont>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <cmath>
#include <vector>

namespace tirolan {

namespace {

// PDF units are points, 72 to the inch, and an inch is 25.4 mm, which gives about 2.835 points to
// the millimetre.
constexpr double PointsParMm = 72.0 / 25.4;
// A4's height in points, about 841.89, the same as the MediaBox. Callers measure y downward from
// the top of the page while PDF measures it upward from the bottom, so every y written is
// HauteurPage − y.
constexpr double HauteurPage = 297.0 * PointsParMm;
// The slant given to an italic the system has no italic face for (12 degrees, as Qt does).
constexpr double PenteItalique = 0.2126;

// --- Big-endian fields of a TrueType font's tables ----------------------------------------------

quint16 U16(const QByteArray &t, qsizetype o)
{
    // A read outside the table gives 0 rather than touching memory past it, so a short or missing
    // table reads as zeros.
    return o >= 0 && o + 2 <= t.size() ? quint16((uchar(t[o]) << 8) | uchar(t[o + 1])) : 0;
}
qint16 S16(const QByteArray &t, qsizetype o) { return qint16(U16(t, o)); }
// Built from two 16-bit reads, so a word that runs past the end gets zeros for its missing half.
quint32 U32(const QByteArray &t, qsizetype o)
{
    return (quint32(U16(t, o)) << 16) | U16(t, o + 2);
}
// PoseU16 and PoseU32 overwrite bytes in place and need the offset to lie inside t; AjouteU16 and
// AjouteU32 append.
void PoseU16(QByteArray &t, qsizetype o, quint16 v)
{
    t[o] = char(v >> 8);
    t[o + 1] = char(v & 0xFF);
}
void PoseU32(QByteArray &t, qsizetype o, quint32 v)
{
    PoseU16(t, o, quint16(v >> 16));
    PoseU16(t, o + 2, quint16(v & 0xFFFF));
}
void AjouteU16(QByteArray &t, quint16 v)
{
    t.append(char(v >> 8));
    t.append(char(v & 0xFF));
}
void AjouteU32(QByteArray &t, quint32 v)
{
    AjouteU16(t, quint16(v >> 16));
    AjouteU16(t, quint16(v & 0xFFFF));
}
// The sum of a table's 32-bit words, its last one padded with zeros.
quint32 SommeTable(const QByteArray &t)
{
    // Example: the 5 bytes 01 02 03 04 05 sum to 0x01020304 + 0x05000000. Unsigned addition wraps
    // modulo 2^32.
    quint32 s = 0;
    const qsizetype n = t.size();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        s += (quint32(uchar(t[i])) << 24) | (quint32(uchar(t[i + 1])) << 16) | (quint32(uchar(t[i + 2])) << 8)
            | uchar(t[i + 3]);
    if (i < n) {
        quint32 m = 0;
        for (int k = 0; k < 4; ++k)
            m = (m << 8) | (i + k < n ? uchar(t[i + k]) : 0);
        s += m;
    }
    return s;
}

// --- Writing the page descriptions ------------------------------------------------------------

// The bytes being written: a large school's credentials are millions of small pieces, which a
// standard string appends at the cost of a copy.
struct Octets : std::string {
    // These overloads take the same arguments as QByteArray's append, so the writing code reads
    // the same for either type; size is returned as a qsizetype for the object positions.
    void append(char c) { push_back(c); }
    void append(const char *s) { std::string::append(s); }
    void append(const char *s, qsizetype n) { std::string::append(s, size_t(n)); }
    void append(std::string_view s) { std::string::append(s); }
    void append(const QByteArray &b) { std::string::append(b.constData(), size_t(b.size())); }
    qsizetype size() const { return qsizetype(std::string::size()); }
};
std::string_view Vue(const QByteArray &b)
{
    return {b.constData(), size_t(b.size())};
}

// A number as the page descriptions want it: at most three decimals, no useless zero. Written
// at p; returns the end.
char *EcritNombre(char *p, double v)
{
    // The value is rounded to thousandths first, so the digits come from an integer. Examples:
    // 12.5 → 12500 → "12.5"; 3.14159 → 3142 → "3.142"; 2.0 → "2"; −0.0004 rounds to 0 and gets no
    // minus sign.
    qint64 milliemes = std::llround(v * 1000);
    if (milliemes < 0) {
        *p++ = '-';
        milliemes = -milliemes;
    }
    // Writes the integer part; 20 characters are enough for any qint64.
    p = std::to_chars(p, p + 20, milliemes / 1000).ptr;
    const int reste = int(milliemes % 1000);
    if (reste == 0)
        return p;
    *p++ = '.';
    *p++ = char('0' + reste / 100);
    // Trailing zeros of the decimals are dropped: a remainder of 500 stops after "5", and 250
    // stops after "25".
    if (reste % 100 == 0)
        return p;
    *p++ = char('0' + reste / 10 % 10);
    if (reste % 10 != 0)
        *p++ = char('0' + reste % 10);
    return p;
}
void Nombre(Octets &o, double v)
{
    // 32 bytes hold a sign, up to 19 digits, the point and three decimals.
    char b[32];
    o.append(b, EcritNombre(b, v) - b);
}
void Entier(Octets &o, qint64 v)
{
    char b[24];
    const std::to_chars_result r = std::to_chars(b, b + sizeof b, v);
    o.append(b, r.ptr - b);
}
void Hex4(Octets &o, quint16 v)
{
    static const char chiffres[] = "0123456789ABCDEF";
    // Four hexadecimal digits, most significant first.
    const char c[4] = {chiffres[v >> 12], chiffres[(v >> 8) & 0xF], chiffres[(v >> 4) & 0xF], chiffres[v & 0xF]};
    o.append(c, 4);
}
// A text of the document's information: UTF-16 with its byte order mark, in hexadecimal.
Octets TexteInfo(const QString &s)
{
    // Each UTF-16 unit becomes four hex digits after the byte order mark, so a character outside
    // the BMP is written as its two surrogate units.
    Octets o;
    o.append("<FEFF");
    for (QChar c : s)
        Hex4(o, c.unicode());
    o.append('>');
    return o;
}
void Couleur(Octets &o, const QColor &c, bool trait)
{
    // When red, green and blue are equal, one gray component is enough (g to fill, G to stroke).
    // Otherwise three components are written with rg or RG.
    if (c.red() == c.green() && c.green() == c.blue()) {
        Nombre(o, c.redF());
        o.append(trait ? " G\n" : " g\n");
        return;
    }
    Nombre(o, c.redF());
    o.append(' ');
    Nombre(o, c.greenF());
    o.append(' ');
    Nombre(o, c.blueF());
    o.append(trait ? " RG\n" : " rg\n");
}

// --- The fonts ------------------------------------------------------------------------------

// A font file found by Qt, read from its tables; what of it the document shows is embedded at
// the end, glyph numbers unchanged.
struct Face {
    // Kept so that glyph numbers can be looked up for characters after the tables have been read.
    QRawFont brut;
    QByteArray head, hhea, maxp, hmtx, loca, glyf, cvt, fpgm, prep, post, nom;
    int unitesParEm = 1000;
    int nombreGlyphes = 0;
    int nombreMetriques = 0;
    bool grasVrai = false, italiqueVrai = false, chasseFixe = false;
    // 65536 entries, one per UTF-16 unit, filled lazily by glyphe.
    std::vector<qint32> glyphes; // BMP character -> glyph; -1 not looked up yet
    std::vector<quint16> avances; // glyph -> its advance, in units of the em
    // Filled by PdfDirect::texte. A nonzero entry marks a glyph to embed, to give a width to and
    // to list in the table back to Unicode.
    std::vector<char16_t> unicode; // glyph -> the character it was shown for (0: not shown)
    int ressource = 0; // F<ressource> in the page descriptions

    bool lire(const QRawFont &f, bool fixe)
    {
        brut = f;
        head = f.fontTable("head");
        hhea = f.fontTable("hhea");
        maxp = f.fontTable("maxp");
        hmtx = f.fontTable("hmtx");
        loca = f.fontTable("loca");
        // The size check after these reads makes every fixed offset read below lie inside its
        // table: head up to offset 50, hhea up to 34, maxp up to 4.
        glyf = f.fontTable("glyf");
        // Only TrueType outlines are embedded here (a CFF font has no "glyf").
        if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || hmtx.isEmpty() || loca.isEmpty()
            || glyf.isEmpty())
            return false;
        cvt = f.fontTable("cvt ");
        fpgm = f.fontTable("fpgm");
        prep = f.fontTable("prep");
        post = f.fontTable("post");
        nom = f.fontTable("name");
        unitesParEm = U16(head, 18);
        nombreGlyphes = U16(maxp, 4);
        nombreMetriques = U16(hhea, 34);
        // loca's format: 1 means 32-bit offsets; any other value means 16-bit offsets stored
        // halved (see debutGlyphe).
        const bool locaLong = S16(head, 50) == 1;
        // Checks that hmtx holds every full metric and that loca holds one offset past the last
        // glyph, so later reads by glyph number stay inside both tables.
        if (unitesParEm < 16 || nombreGlyphes == 0 || nombreMetriques == 0 || nombreMetriques > nombreGlyphes
            || hmtx.size() < qsizetype(nombreMetriques) * 4
            || loca.size() < qsizetype(nombreGlyphes + 1) * (locaLong ? 4 : 2))
            return false;
        const quint16 macStyle = U16(head, 44);
        // The face's own style bits, bit 0 for bold and bit 1 for italic. A style the face lacks
        // is imitated when text is drawn.
        grasVrai = macStyle & 1;
        italiqueVrai = macStyle & 2;
        chasseFixe = fixe;
        glyphes.assign(0x10000, -1);
        unicode.assign(size_t(nombreGlyphes), 0);
        avances.resize(size_t(nombreGlyphes));
        // Glyphs past the last full metric share that metric's advance. Example: with 3 metrics
        // and 5 glyphs, glyphs 3 and 4 take glyph 2's advance.
        for (int g = 0; g < nombreGlyphes; ++g)
            avances[size_t(g)] = U16(hmtx, qsizetype(std::min(g, nombreMetriques - 1)) * 4);
        return true;
    }

    int glyphe(char16_t c)
    {
        // A reference into the cache, so the lookup below runs only once per character.
        qint32 &g = glyphes[c];
        if (g < 0) {
            // Stays 0 unless a glyph is found: a surrogate, a failed lookup or an index past the
            // glyph count all give glyph 0, the missing-character glyph.
            g = 0;
            if (!QChar::isSurrogate(c)) {
                const QChar q(c);
                quint32 indice = 0;
                int n = 1;
                if (brut.glyphIndexesForChars(&q, 1, &indice, &n) && n == 1 && indice < quint32(nombreGlyphes))
                    g = qint32(indice);
            }
        }
        return g;
    }
    int avance(int g) const { return avances[size_t(g)]; }

    qsizetype debutGlyphe(int g) const
    {
        // Short offsets are stored divided by two, hence the × 2: a stored 150 means byte 300.
        return S16(head, 50) == 1 ? qsizetype(U32(loca, qsizetype(g) * 4)) : qsizetype(U16(loca, qsizetype(g) * 2)) * 2;
    }
    // The bytes of a glyph's outline (empty for a blank one, or past the table's end).
    QByteArray contour(int g) const
    {
        const qsizetype a = debutGlyphe(g), b = debutGlyphe(g + 1);
        // b <= a is a glyph with no outline, such as a space; b past glyf means the table is too
        // short. Both give empty bytes.
        if (a < 0 || b <= a || b > glyf.size())
            return {};
        return glyf.mid(a, b - a);
    }

    // The PostScript name the file gives itself, else the family's name without spaces.
    QByteArray nomPostScript() const
    {
        QString n;
        // In the name table, the record count is at offset 2 and the string storage offset at 4;
        // the 12-byte records start at 6.
        const int enregistrements = U16(nom, 2);
        const qsizetype textes = U16(nom, 4);
        for (int i = 0; i < enregistrements && n.isEmpty(); ++i) {
            const qsizetype r = 6 + qsizetype(i) * 12;
            // Only name ID 6 is taken, and the loop stops at the first record that gives a
            // non-empty name.
            if (U16(nom, r + 6) != 6)
                continue;
            const quint16 plateforme = U16(nom, r), longueur = U16(nom, r + 8);
            const qsizetype debut = textes + U16(nom, r + 10);
            // A record that points past the end of the table is skipped.
            if (debut + longueur > nom.size())
                continue;
            // Platforms 0 and 3 store big-endian UTF-16, and platform 1 stores single bytes read
            // as Latin-1. Any other platform adds nothing.
            if (plateforme == 3 || plateforme == 0)
                for (qsizetype k = 0; k + 1 < longueur; k += 2)
                    n.append(QChar(U16(nom, debut + k)));
            else if (plateforme == 1)
                n = QString::fromLatin1(nom.constData() + debut, longueur);
        }
        if (n.isEmpty())
            n = brut.familyName();
        QByteArray propre;
        // Only letters, digits and hyphens are kept, so the name can be written after a slash as a
        // PDF name; a name left empty becomes "Police".
        for (QChar c : n)
            if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-')
                propre.append(char(c.unicode()));
        return propre.isEmpty() ? QByteArray("Police") : propre;
    }

    // The font file holding only the glyphs shown (and the glyphs they are made of), each at
    // its own number; the numbers after the last one kept are cut off.
    QByteArray sousEnsemble() const
    {
        // garde marks the glyphs to keep; a_voir lists the kept glyphs whose components are still
        // to be examined.
        std::vector<bool> garde(size_t(nombreGlyphes), false);
        std::vector<int> a_voir;
        garde[0] = true; // the glyph of a missing character, which every font must have
        a_voir.push_back(0);
        for (int g = 1; g < nombreGlyphes; ++g)
            if (unicode[size_t(g)]) {
                garde[size_t(g)] = true;
                a_voir.push_back(g);
            }
        // An accented letter is often made of two others: those come along.
        while (!a_voir.empty()) {
            const int g = a_voir.back();
            a_voir.pop_back();
            const QByteArray c = contour(g);
            // A negative contour count at the start of an outline marks a composite glyph. Simple
            // glyphs, and outlines shorter than the 10-byte header, have no components to follow.
            if (c.size() < 10 || S16(c, 0) >= 0)
                continue;
            // Components start after the 10-byte header. Each has 2 bytes of flags and 2 bytes of
            // glyph number, followed by its arguments and an optional scale.
            qsizetype p = 10;
            for (;;) {
                if (p + 4 > c.size())
                    break;
                const quint16 drapeaux = U16(c, p), piece = U16(c, p + 2);
                // The arguments take 4 bytes when flag 0x0001 is set and 2 otherwise; a scale adds
                // 2, 4 or 8 bytes for flag 0x0008, 0x0040 or 0x0080.
                p += 4 + ((drapeaux & 0x0001) ? 4 : 2);
                if (drapeaux & 0x0008)
                    p += 2;
                else if (drapeaux & 0x0040)
                    p += 4;
                else if (drapeaux & 0x0080)
                    p += 8;
                // A component number past the glyph count is ignored. A component already kept is
                // not queued again, so a shared part is examined only once.
                if (piece < nombreGlyphes && !garde[piece]) {
                    garde[piece] = true;
                    a_voir.push_back(piece);
                }
                // Flag 0x0020 means another component follows; without it, the glyph's list of
                // components ends.
                if (!(drapeaux & 0x0020))
                    break;
            }
        }
        // n is one past the last glyph kept, so the glyph numbers stay those of the original font.
        // Glyphs after it are cut off; unkept glyphs before it are left empty. Example: keeping
        // glyphs 0, 36 and 70 gives n = 71.
        int n = 1;
        for (int g = nombreGlyphes - 1; g > 0; --g)
            if (garde[size_t(g)]) {
                n = g + 1;
                break;
            }

        QByteArray glyfs, locas;
        // loca is rewritten in the long format with n + 1 offsets. An unkept glyph gets the same
        // offset as the next glyph, which gives it zero length.
        AjouteU32(locas, 0);
        for (int g = 0; g < n; ++g) {
            if (garde[size_t(g)]) {
                glyfs.append(contour(g));
                // Each outline is padded to a multiple of 4 bytes, so every offset stays aligned.
                while (glyfs.size() % 4)
                    glyfs.append('\0');
            }
            AjouteU32(locas, quint32(glyfs.size()));
        }
        // Only head's first 54 bytes are kept, the fixed part read by lire.
        QByteArray tete = head.left(54);
        PoseU32(tete, 8, 0); // checkSumAdjustment, set once the whole file is made
        PoseU16(tete, 50, 1); // the offsets are written long
        QByteArray maxpNouveau = maxp;
        PoseU16(maxpNouveau, 4, quint16(n));
        // hmtx is cut to n glyphs: min(metrics, n) full 4-byte entries, then 2-byte side bearings
        // for the rest, taken from the original after its full entries. Zeros fill any shortfall
        // in the source.
        const int metriques = std::min(nombreMetriques, n);
        QByteArray hheaNouveau = hhea;
        PoseU16(hheaNouveau, 34, quint16(metriques));
        QByteArray hmtxNouveau = hmtx.left(qsizetype(metriques) * 4);
        if (n > metriques)
            hmtxNouveau.append(hmtx.mid(qsizetype(nombreMetriques) * 4, qsizetype(n - metriques) * 2));
        while (hmtxNouveau.size() < qsizetype(metriques) * 4 + qsizetype(n - metriques) * 2)
            hmtxNouveau.append('\0');

        // Tables in the order of their names, as the file's directory wants them.
        struct Table {
            const char *nom;
            const QByteArray *octets;
        };
        // A table the font lacks (cvt, fpgm or prep may be empty) is left out of the directory.
        // post and name are not embedded.
        const Table tables[] = {{"cvt ", &cvt},          {"fpgm", &fpgm},         {"glyf", &glyfs},
                                {"head", &tete},         {"hhea", &hheaNouveau}, {"hmtx", &hmtxNouveau},
                                {"loca", &locas},        {"maxp", &maxpNouveau}, {"prep", &prep}};
        int nombre = 0;
        for (const Table &t : tables)
            nombre += t.octets->isEmpty() ? 0 : 1;
        // The directory's search fields use the largest power of two not above the table count.
        // With 9 tables that is 8 and exponent 3, giving a search range of 128 and a range shift
        // of 16; with 6 tables, 4 and 2, giving 64 and 32.
        int puissance = 1, exposant = 0;
        while (puissance * 2 <= nombre) {
            puissance *= 2;
            ++exposant;
        }
        QByteArray f;
        AjouteU32(f, 0x00010000);
        AjouteU16(f, quint16(nombre));
        AjouteU16(f, quint16(puissance * 16));
        AjouteU16(f, quint16(exposant));
        AjouteU16(f, quint16(nombre * 16 - puissance * 16));
        // Table data starts after the 12-byte header and 16 bytes per directory entry. Each
        // table's position is rounded up to a multiple of 4, matching the padding appended below.
        qsizetype position = 12 + qsizetype(nombre) * 16, positionTete = 0;
        for (const Table &t : tables) {
            if (t.octets->isEmpty())
                continue;
            f.append(t.nom, 4);
            AjouteU32(f, SommeTable(*t.octets));
            AjouteU32(f, quint32(position));
            AjouteU32(f, quint32(t.octets->size()));
            if (t.octets == &tete)
                positionTete = position;
            position += (t.octets->size() + 3) & ~qsizetype(3);
        }
        // An empty table appends nothing, and f's size is then already a multiple of 4, so the
        // positions computed above still hold.
        for (const Table &t : tables) {
            f.append(*t.octets);
            while (f.size() % 4)
                f.append('\0');
        }
        // The whole-file checksum adjustment in head is computed while the field is still zero.
        PoseU32(f, positionTete + 8, 0xB1B0AFBA - SommeTable(f));
        return f;
    }
};

// A font of the sheets, its face and what the face lacks of it.
struct Choix {
    Police::Famille famille;
    bool gras, italique;
    int face; // -1: no face that can be embedded
    // Set when the chosen face lacks the requested style; the text is then slanted or stroked
    // instead.
    bool italiqueImite, grasImite;
};

} // namespace

struct PdfDirect::Etat {
    Octets octets;
    // The index is the object number. Slot 0 stays unused (the free entry), and slots 1 to 4 are
    // filled by termine.
    std::vector<qsizetype> positions{0, 0, 0, 0, 0}; // objects 1 to 4 placed at the end
    QString titre;
    QDateTime creation;

    // The open page's operators are kept apart from octets until fermePage, because its content
    // stream is written whole, with its length.
    Octets page; // the page being drawn
    std::vector<int> pages; // object numbers of the pages written
    bool pageOuverte = false;

    // Several choices can share one face: an italic or a bold without a face of its own reuses the
    // upright face.
    std::vector<Face> faces;
    std::vector<Choix> choix;
    struct Image {
        qint64 cle;
        int objet;
        int ressource;
    };
    std::vector<Image> images;
    // Once set, it stays set, and termine produces nothing.
    bool echec = false;

    // The state the page description is in, so that each is written only when it changes.
    QColor remplissage, contour;
    // The value -1, like the reset in ouvrePage, forces the next width or dash setting to be
    // written.
    double epaisseur = -1;
    int tirets = -1; // 0 solid, 1 dashed
    bool grasImite = false;

    // Reserves the next object number; its position is filled in when debutObjet writes the
    // object.
    int nouvelObjet()
    {
        positions.push_back(0);
        return int(positions.size()) - 1;
    }
    void debutObjet(int n)
    {
        positions[size_t(n)] = octets.size();
        Entier(octets, n);
        octets.append(" 0 obj\n");
    }
    // Writes a stream object: its dictionary, then /Length set to the content's byte count, which
    // is why the content is passed whole.
    void flux(int n, std::string_view dictionnaire, std::string_view contenu)
    {
        debutObjet(n);
        octets.append("<< ");
        octets.append(dictionnaire);
        octets.append(" /Length ");
        Entier(octets, qint64(contenu.size()));
        octets.append(" >>\nstream\n");
        octets.append(contenu);
        octets.append("\nendstream\nendobj\n");
    }

    void fermePage()
    {
        // Called by ouvrePage and by termine; with no page open it does nothing.
        if (!pageOuverte)
            return;
        const int contenu = nouvelObjet();
        flux(contenu, {}, page);
        const int p = nouvelObjet();
        debutObjet(p);
        // Every page points to page tree 2 and shared resources 3, both written by termine; the
        // MediaBox is A4 in points.
        octets.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.276 841.89] /Resources 3 0 R /Contents ");
        Entier(octets, contenu);
        octets.append(" 0 R >>\nendobj\n");
        pages.push_back(p);
        page.clear();
        pageOuverte = false;
    }
    void ouvrePage()
    {
        // Closes the previous page first, so nouvellePage needs no separate close.
        fermePage();
        pageOuverte = true;
        // Each content stream starts from the PDF defaults of black fill and black stroke. Width
        // and dashes are marked unknown, so each is written at its first use.
        remplissage = contour = QColor(Qt::black);
        epaisseur = -1;
        tirets = -1;
        grasImite = false;
    }

    Choix &choisir(const Police &p)
    {
        // One choice per family, bold and italic; the size plays no part, so all sizes of a font
        // share one choice.
        for (Choix &c : choix)
            if (c.famille == p.famille && c.gras == p.gras && c.italique == p.italique)
                return c;
        Choix c{p.famille, p.gras, p.italique, -1, false, false};
        // The face is looked up at 12 points; only its tables are read.
        const QRawFont brut = QRawFont::fromFont(VersQFont(p.taille(12)));
        Face f;
        // A face that is not valid, or whose TrueType tables cannot be read, leaves face at -1 and
        // sets echec, which gives up the whole document.
        if (brut.isValid() && f.lire(brut, p.famille == Police::ChasseFixe)) {
            // A face asked for twice (an italic drawn slanted from the upright face) is one font.
            for (size_t i = 0; i < faces.size() && c.face < 0; ++i)
                if (faces[i].head == f.head && faces[i].hhea == f.hhea && faces[i].hmtx == f.hmtx)
                    c.face = int(i);
            if (c.face < 0) {
                f.ressource = int(faces.size()) + 1;
                faces.push_back(std::move(f));
                c.face = int(faces.size()) - 1;
            }
            const Face &retenue = faces[size_t(c.face)];
            // A style is imitated only when it was requested and the retained face does not
            // declare it.
            c.italiqueImite = p.italique && !retenue.italiqueVrai;
            c.grasImite = p.gras && !retenue.grasVrai;
        } else {
            echec = true;
        }
        choix.push_back(c);
        return choix.back();
    }

    int image(const QImage &source)
    {
        // An image is stored once per cacheKey, so an image drawn on every slip, such as the QR
        // code, is stored once.
        for (const Image &i : images)
            if (i.cle == source.cacheKey())
                return i.ressource;
        // Gray images take one byte per pixel and the others three; rows are copied without
        // padding and without compression.
        const bool gris = source.allGray();
        const QImage im = source.convertToFormat(gris ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        QByteArray pixels;
        const qsizetype ligne = qsizetype(im.width()) * (gris ? 1 : 3);
        pixels.reserve(ligne * im.height());
        for (int y = 0; y < im.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(im.constScanLine(y)), ligne);
        Octets dico;
        dico.append("/Type /XObject /Subtype /Image /Width ");
        Entier(dico, im.width());
        dico.append(" /Height ");
        Entier(dico, im.height());
        dico.append(gris ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB");
        dico.append(" /BitsPerComponent 8");
        const int n = nouvelObjet();
        flux(n, dico, Vue(pixels));
        // Resource names run /Im1, /Im2 and so on, in order of first use.
        images.push_back({source.cacheKey(), n, int(images.size()) + 1});
        return images.back().ressource;
    }

    // The fonts: a composite font per face, its glyph numbers as character codes, with its
    // widths and its table back to Unicode.
    void ecritPolices(Octets &ressources)
    {
        ressources.append("/Font <<");
        for (size_t i = 0; i < faces.size(); ++i) {
            const Face &f = faces[i];
            // PDF widths and boxes are in thousandths of the em: with 2048 units per em, an
            // advance of 1024 becomes 500.
            const double echelle = 1000.0 / f.unitesParEm;
            Octets nom;
            // The subset name is TIRL plus two letters from the face's index (0 → AA, 27 → BB),
            // then '+' and the PostScript name.
            nom.append("TIRL");
            nom.append(char('A' + (i / 26) % 26));
            nom.append(char('A' + i % 26));
            nom.append('+');
            nom.append(f.nomPostScript());

            const int fichier = nouvelObjet();
            // The subset is built only here, once every glyph shown is known; /Length1 is the font
            // file's own length.
            const QByteArray sous = f.sousEnsemble();
            Octets dico;
            dico.append("/Length1 ");
            Entier(dico, sous.size());
            flux(fichier, dico, Vue(sous));

            const int descripteur = nouvelObjet();
            debutObjet(descripteur);
            octets.append("<< /Type /FontDescriptor /FontName /");
            octets.append(nom);
            octets.append(" /Flags ");
            // The descriptor's flags: 32 for every face, plus 1 for a fixed-pitch face and 64 for
            // a face that declares italic.
            Entier(octets, 32 | (f.chasseFixe ? 1 : 0) | (f.italiqueVrai ? 64 : 0));
            octets.append(" /FontBBox [");
            for (int k = 0; k < 4; ++k) {
                octets.append(' ');
                // The font box is head's four signed values from offset 36, scaled to thousandths
                // of the em.
                Entier(octets, std::lround(S16(f.head, 36 + 2 * k) * echelle));
            }
            octets.append(" ] /ItalicAngle ");
            // post's italic angle is a 16.16 fixed-point number: the integer part, then the
            // fraction in 65536ths. It is 0 when there is no post table.
            Nombre(octets, f.post.size() >= 8 ? S16(f.post, 4) + U16(f.post, 6) / 65536.0 : 0.0);
            octets.append(" /Ascent ");
            Entier(octets, std::lround(S16(f.hhea, 4) * echelle));
            octets.append(" /Descent ");
            Entier(octets, std::lround(S16(f.hhea, 6) * echelle));
            octets.append(" /CapHeight ");
            Entier(octets, std::lround(S16(f.hhea, 4) * echelle));
            octets.append(" /StemV 80 /FontFile2 ");
            Entier(octets, fichier);
            octets.append(" 0 R >>\nendobj\n");

            const int cid = nouvelObjet();
            debutObjet(cid);
            octets.append("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /");
            octets.append(nom);
            octets.append(" /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ");
            Entier(octets, descripteur);
            // Character codes are the glyph numbers (Identity). /W gives one width entry for each
            // glyph shown.
            octets.append(" 0 R /CIDToGIDMap /Identity /W [");
            for (int g = 0; g < f.nombreGlyphes; ++g)
                if (f.unicode[size_t(g)]) {
                    octets.append(' ');
                    Entier(octets, g);
                    octets.append(" [");
                    Entier(octets, std::lround(f.avance(g) * echelle));
                    octets.append(']');
                }
            octets.append(" ] >>\nendobj\n");

            Octets cmap;
            cmap.append("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
            std::vector<int> montres;
            for (int g = 0; g < f.nombreGlyphes; ++g)
                if (f.unicode[size_t(g)])
                    montres.push_back(g);
            // Entries go in blocks of at most 100 per bfchar block: 250 glyphs give blocks of 100,
            // 100 and 50.
            for (size_t k = 0; k < montres.size(); k += 100) {
                const size_t fin = std::min(montres.size(), k + 100);
                Entier(cmap, qint64(fin - k));
                cmap.append(" beginbfchar\n");
                for (size_t j = k; j < fin; ++j) {
                    cmap.append('<');
                    Hex4(cmap, quint16(montres[j]));
                    cmap.append("> <");
                    Hex4(cmap, f.unicode[size_t(montres[j])]);
                    cmap.append(">\n");
                }
                cmap.append("endbfchar\n");
            }
            cmap.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend");
            const int unicode = nouvelObjet();
            flux(unicode, {}, cmap);

            // The Type0 font ties the parts together: two-byte Identity-H codes, the CID font and
            // the ToUnicode table. Its /F name in the resources is the one texte writes.
            const int police = nouvelObjet();
            debutObjet(police);
            octets.append("<< /Type /Font /Subtype /Type0 /BaseFont /");
            octets.append(nom);
            octets.append(" /Encoding /Identity-H /DescendantFonts [");
            Entier(octets, cid);
            octets.append(" 0 R] /ToUnicode ");
            Entier(octets, unicode);
            octets.append(" 0 R >>\nendobj\n");

            ressources.append(" /F");
            Entier(ressources, f.ressource);
            ressources.append(' ');
            Entier(ressources, police);
            ressources.append(" 0 R");
        }
        ressources.append(" >>");
    }
};

PdfDirect::PdfDirect(const QString &titre, qsizetype reserve, const QDateTime &creation)
    : d(std::make_unique<Etat>())
{
    d->titre = titre;
    // The creation time is kept in UTC; termine writes it with a Z suffix.
    d->creation = creation.toUTC();
    // At least 64 KiB is reserved, whatever the caller's estimate.
    d->octets.reserve(std::max<qsizetype>(reserve, 64 * 1024));
    d->octets.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfDirect::~PdfDirect() = default;

double PdfDirect::parMm() const
{
    return PointsParMm;
}

void PdfDirect::nouvellePage()
{
    // Opening a page closes the previous one, so no separate close is needed.
    d->ouvrePage();
}

Surface::Hauteurs PdfDirect::hauteurs(const Police &p)
{
    const Choix &c = d->choisir(p);
    if (c.face < 0)
        return {p.points * 0.8, p.points * 0.2, p.points * 1.2};
    const Face &f = d->faces[size_t(c.face)];
    const double e = p.points / f.unitesParEm;
    // hhea's ascender, its descender (negative, hence the minus) and its line gap, scaled from
    // font units to points. Example: at 10 pt with 2048 units per em, an ascender of 1900 gives
    // 9.28 pt.
    const double a = S16(f.hhea, 4) * e, b = -S16(f.hhea, 6) * e;
    return {a, b, a + b + S16(f.hhea, 8) * e};
}

double PdfDirect::largeur(const Police &p, QStringView texte)
{
    const Choix &c = d->choisir(p);
    // Without a face, each UTF-16 unit counts 0.6 of the size: 10 units at 10 pt give 60 pt.
    if (c.face < 0)
        return texte.size() * p.points * 0.6;
    Face &f = d->faces[size_t(c.face)];
    qint64 unites = 0;
    // Advances are summed over UTF-16 units with no kerning; an unknown character counts glyph 0's
    // advance.
    for (QChar ch : texte)
        unites += f.avance(f.glyphe(ch.unicode()));
    return double(unites) * p.points / f.unitesParEm;
}

void PdfDirect::texte(QPointF ligneDeBase, const Police &p, QStringView texte, const QColor &couleur)
{
    if (texte.isEmpty())
        return;
    // Drawing opens the first page itself, so a caller may draw before any call to nouvellePage.
    if (!d->pageOuverte)
        d->ouvrePage();
    const Choix &c = d->choisir(p);
    // Without a face nothing is drawn; choisir has already set echec.
    if (c.face < 0)
        return;
    Face &f = d->faces[size_t(c.face)];
    Octets &o = d->page;
    // The fill colour is written only when it changes on this page.
    if (couleur != d->remplissage) {
        Couleur(o, couleur, false);
        d->remplissage = couleur;
    }
    // Each BT…ET block sets its font and size again; the font's /F name is its resource number.
    o.append("BT /F");
    Entier(o, f.ressource);
    o.append(' ');
    Nombre(o, p.points);
    o.append(" Tf ");
    // Mode 2 both fills and strokes the letters, mode 0 only fills them; the mode in force is
    // tracked across text blocks in grasImite.
    if (c.grasImite != d->grasImite) {
        // A bold the system has no bold face for: the letters' outline stroked as well.
        o.append(c.grasImite ? "2 Tr " : "0 Tr ");
        d->grasImite = c.grasImite;
    }
    if (c.grasImite) {
        // The stroke width is 3% of the size. Since this changes the width that trait tracks,
        // epaisseur is reset so the next line writes its own width.
        Nombre(o, p.points * 0.03);
        o.append(" w ");
        d->epaisseur = -1;
        if (couleur != d->contour) {
            Couleur(o, couleur, true);
            d->contour = couleur;
        }
    }
    // An imitated italic sets the whole text matrix, with a horizontal shear of 0.2126 per unit of
    // height, and places it with Tm. Otherwise Td moves from the origin that every BT block starts
    // at.
    if (c.italiqueImite) {
        o.append("1 0 ");
        Nombre(o, PenteItalique);
        o.append(" 1 ");
    }
    char b[64];
    char *fin = EcritNombre(b, ligneDeBase.x());
    *fin++ = ' ';
    // The baseline's y is flipped from top-down coordinates; the number pair is built in a local
    // buffer and appended once.
    fin = EcritNombre(fin, HauteurPage - ligneDeBase.y());
    o.append(b, fin - b);
    o.append(c.italiqueImite ? " Tm <" : " Td <");
    // The glyphs' numbers, four hexadecimal digits each, written in place.
    static const char chiffres[] = "0123456789ABCDEF";
    // The string grows by four characters per UTF-16 unit, and the digits are then written
    // straight into it.
    const size_t debut = o.std::string::size();
    o.resize(debut + size_t(texte.size()) * 4);
    char *h = o.data() + debut;
    for (QChar ch : texte) {
        // Glyph 0 makes the whole document fail. Any other glyph records the first character shown
        // with it, and the table back to Unicode then gives that character.
        const int g = f.glyphe(ch.unicode());
        if (g == 0) // a character this font lacks: Qt's writer will find it elsewhere
            d->echec = true;
        else if (!f.unicode[size_t(g)])
            f.unicode[size_t(g)] = ch.unicode();
        // A glyph number fits in four hex digits, because it is below the glyph count, which is a
        // 16-bit value.
        h[0] = chiffres[g >> 12];
        h[1] = chiffres[(g >> 8) & 0xF];
        h[2] = chiffres[(g >> 4) & 0xF];
        h[3] = chiffres[g & 0xF];
        h += 4;
    }
    o.append("> Tj ET\n");
}

void PdfDirect::trait(QPointF de, QPointF a, double epaisseur, const QColor &couleur, bool tirets)
{
    if (!d->pageOuverte)
        d->ouvrePage();
    Octets &o = d->page;
    // The width is written only when it changes. A new width also forgets the dash pattern, since
    // the pattern is measured from the width.
    if (epaisseur != d->epaisseur) {
        Nombre(o, epaisseur);
        o.append(" w\n");
        d->epaisseur = epaisseur;
        d->tirets = -1; // the dashes are measured in widths of the line
    }
    if (int(tirets) != d->tirets) {
        if (tirets) {
            // Qt's dashes: four widths of line drawn, two left blank.
            o.append('[');
            // Example: a width of 0.5 gives [2 1] 0 d.
            Nombre(o, 4 * epaisseur);
            o.append(' ');
            Nombre(o, 2 * epaisseur);
            o.append("] 0 d\n");
        } else {
            // An empty array gives a solid line.
            o.append("[] 0 d\n");
        }
        d->tirets = int(tirets);
    }
    if (couleur != d->contour) {
        Couleur(o, couleur, true);
        d->contour = couleur;
    }
    // A single segment: move, line to, stroke, with both ends flipped vertically.
    Nombre(o, de.x());
    o.append(' ');
    Nombre(o, HauteurPage - de.y());
    o.append(" m ");
    Nombre(o, a.x());
    o.append(' ');
    Nombre(o, HauteurPage - a.y());
    o.append(" l S\n");
}

void PdfDirect::image(const QRectF &cadre, const QImage &image)
{
    // A null image draws nothing and opens no page.
    if (image.isNull())
        return;
    if (!d->pageOuverte)
        d->ouvrePage();
    const int r = d->image(image);
    Octets &o = d->page;
    // q and Q keep the scale from reaching later drawing. cm maps the image's unit square onto the
    // frame, whose bottom edge becomes the image origin once flipped.
    o.append("q ");
    Nombre(o, cadre.width());
    o.append(" 0 0 ");
    Nombre(o, cadre.height());
    o.append(' ');
    Nombre(o, cadre.left());
    o.append(' ');
    Nombre(o, HauteurPage - cadre.bottom());
    o.append(" cm /Im");
    Entier(o, r);
    o.append(" Do Q\n");
}

bool PdfDirect::echoue() const
{
    return d->echec;
}

QByteArray PdfDirect::termine()
{
    // A failed document gives empty bytes; the caller can tell why through echoue.
    if (d->echec)
        return {};
    if (d->pages.empty() && !d->pageOuverte)
        d->ouvrePage(); // a document has at least one page
    // Closes the last page, so its stream is written before the shared objects.
    d->fermePage();

    Octets ressources;
    ressources.append("<< /ProcSet [/PDF /Text /ImageB /ImageC] ");
    // The font objects are written into octets here, after all pages, because only now are the
    // glyphs shown known.
    d->ecritPolices(ressources);
    if (!d->images.empty()) {
        ressources.append(" /XObject <<");
        for (const Etat::Image &i : d->images) {
            ressources.append(" /Im");
            Entier(ressources, i.ressource);
            ressources.append(' ');
            Entier(ressources, i.objet);
            ressources.append(" 0 R");
        }
        ressources.append(" >>");
    }
    ressources.append(" >>");
    if (d->echec) // a font that could not be read back
        return {};

    Octets &o = d->octets;
    // The four reserved objects come at the end of the file, and their positions fill slots 1 to
    // 4.
    d->debutObjet(1);
    o.append("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    d->debutObjet(2);
    o.append("<< /Type /Pages /Count ");
    // The page tree lists the pages in the order they were closed.
    Entier(o, qint64(d->pages.size()));
    o.append(" /Kids [");
    for (int p : d->pages) {
        o.append(' ');
        Entier(o, p);
        o.append(" 0 R");
    }
    o.append(" ] >>\nendobj\n");
    d->debutObjet(3);
    o.append(ressources);
    o.append("\nendobj\n");
    d->debutObjet(4);
    o.append("<< /Title ");
    o.append(TexteInfo(d->titre));
    o.append(" /Creator (Tirolan) /Producer (Tirolan) /CreationDate (D:");
    // The date is written as yyyyMMddHHmmss in UTC, and the Z marks it as UTC.
    o.append(d->creation.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
    o.append("Z) >>\nendobj\n");

    // The offset of the cross-reference table, written again after startxref.
    const qsizetype xref = o.size();
    o.append("xref\n0 ");
    Entier(o, qint64(d->positions.size()));
    // Entry 0 is the head of the free list; every other entry holds one object's byte position.
    o.append("\n0000000000 65535 f \n");
    char ligne[21];
    for (size_t n = 1; n < d->positions.size(); ++n) {
        // Each entry is exactly 20 bytes: a 10-digit offset, the generation, n, a space and a
        // newline. The buffer's 21st byte is for snprintf's terminating zero.
        std::snprintf(ligne, sizeof ligne, "%010lld 00000 n \n", static_cast<long long>(d->positions[n]));
        o.append(ligne, 20);
    }
    o.append("trailer\n<< /Size ");
    Entier(o, qint64(d->positions.size()));
    o.append(" /Root 1 0 R /Info 4 0 R >>\nstartxref\n");
    Entier(o, xref);
    o.append("\n%%EOF\n");
    // The bytes are copied out into a QByteArray.
    return QByteArray(o.data(), o.size());
}

} // namespace tirolan
