#include "import/xml_scanner.h"

#include "plateforme/fichier_projete.h"
#include "plateforme/simd.h"
#include "text/comparaison.h"
#include "text/cp1252.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace tirolan {

namespace {

// How the bytes of the document become characters. UTF-16 files are turned into UTF-8 at load.
enum class Codage { Utf8, Iso885915, Cp1252 };

inline bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

inline bool EstBlanc16(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// A name starts with a letter, '_', ':' or any non-ASCII character.
inline bool EstDebutNom(char c)
{
    const auto u = static_cast<unsigned char>(c);
    const unsigned char l = u | 0x20;
    return (l >= 'a' && l <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

// Classes of bytes, looked up once per byte in the loops that walk names and tags.
enum : unsigned char { Blanc = 1, FinNom = 2, ArretBalise = 4 };
constexpr auto TableOctets = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned char c : {' ', '\t', '\r', '\n'})
        t[c] |= Blanc | FinNom;
    for (unsigned char c : {'/', '>', '<'})
        t[c] |= FinNom;
    for (unsigned char c : {'>', '<', '"', '\''})
        t[c] |= ArretBalise;
    return t;
}();

inline bool EstFinNom(char c) { return TableOctets[static_cast<unsigned char>(c)] & FinNom; }

inline char16_t MajAZ(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// The first '<' from p on, or fin. Tags follow one another every few dozen bytes: a search
// made here, sixteen bytes at a time, costs less than a library call for each.
inline const char *ChercheChevron(const char *p, const char *fin)
{
#ifdef TIROLAN_SSE2
    const Octets16 chevron = Repete16('<');
    while (fin - p >= 16) {
        const unsigned masque = Masque16(Egaux16(Charge16(p), chevron));
        if (masque)
            return p + std::countr_zero(masque);
        p += 16;
    }
    while (p < fin && *p != '<')
        ++p;
    return p;
#else
    const void *k = std::memchr(p, '<', size_t(fin - p));
    return k ? static_cast<const char *>(k) : fin;
#endif
}

// The first '<' from p on, or fin, that may open what a walk past a section looks for: one
// followed by '!' or '?', by the start name's first letter d, or by '/' and the end name's
// first letter f (letters a to z folded; d or f 0 when there is no such name). The other '<'
// cannot stop the walk: they are passed over sixteen bytes at a time. Near the end of the
// document every '<' is given, and the walk tells them apart itself.
inline const char *ChercheCandidat(const char *p, const char *fin, const char *finDocument, char d, char f)
{
#ifdef TIROLAN_SSE2
    const Octets16 chevron = Repete16('<');
    const Octets16 exclamation = Repete16('!');
    const Octets16 interrogation = Repete16('?');
    const Octets16 barre = Repete16('/');
    const Octets16 minuscule = Repete16(0x20);
    const Octets16 debut = Repete16(char(d | 0x20));
    const Octets16 finNom = Repete16(char(f | 0x20));
    // Each position's next two bytes are read too: they must lie in the document.
    while (fin - p >= 16 && finDocument - p >= 18) {
        const unsigned chevrons = Masque16(Egaux16(Charge16(p), chevron));
        if (chevrons) {
            const Octets16 b1 = Charge16(p + 1);
            const Octets16 b2 = Charge16(p + 2);
            Octets16 suite = Egaux16(b1, exclamation) | Egaux16(b1, interrogation);
            if (f)
                suite = suite | (Egaux16(b1, barre) & Egaux16(b2 | minuscule, finNom));
            if (d)
                suite = suite | Egaux16(b1 | minuscule, debut);
            const unsigned masque = chevrons & Masque16(suite);
            if (masque)
                return p + std::countr_zero(masque);
        }
        p += 16;
    }
    return ChercheChevron(p, fin);
#else
    Q_UNUSED(finDocument);
    Q_UNUSED(d);
    Q_UNUSED(f);
    return ChercheChevron(p, fin);
#endif
}

// The byte a name's first character is sought by in ChercheCandidat: 0 for no name, -1 when
// that character is not a letter a to z (every '<' is then looked at).
inline int PremiereLettre(QStringView nom)
{
    if (nom.isEmpty())
        return 0;
    const char16_t c = nom.front().unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ? int(c) : -1;
}

// The first byte from i on that is not a space, tab, CR or LF, or n.
inline qsizetype SauteBlancs(const char *b, qsizetype i, qsizetype n)
{
#ifdef TIROLAN_SSE2
    while (n - i >= 16) {
        const Octets16 bloc = Charge16(b + i);
        const Octets16 blancs = (Egaux16(bloc, Repete16(' ')) | Egaux16(bloc, Repete16('\n')))
            | (Egaux16(bloc, Repete16('\r')) | Egaux16(bloc, Repete16('\t')));
        const unsigned autres = ~Masque16(blancs) & 0xFFFFu;
        if (autres)
            return i + std::countr_zero(autres);
        i += 16;
    }
#endif
    while (i < n && EstBlanc(b[i]))
        ++i;
    return i;
}

bool QueDeLAscii(const char *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// True when the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool Utf8Valide(const char *p, qsizetype n)
{
    const auto *o = reinterpret_cast<const unsigned char *>(p);
    qsizetype i = 0;
    while (i < n) {
        const unsigned c = o[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        qsizetype suite;
        char32_t code;
        if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + suite >= n)
            return false;
        for (qsizetype k = 1; k <= suite; ++k) {
            const unsigned s = o[i + k];
            if ((s & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s & 0x3F);
        }
        if ((suite == 2 && code < 0x800) || (suite == 3 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += suite + 1;
    }
    return true;
}

QString Decode(const char *p, qsizetype n, Codage codage)
{
    switch (codage) {
    case Codage::Utf8: return QString::fromUtf8(p, n);
    case Codage::Cp1252:
    case Codage::Iso885915: break;
    }
    if (QueDeLAscii(p, n))
        return QString::fromLatin1(p, n);
    QString s(n, Qt::Uninitialized);
    QChar *d = s.data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto o = static_cast<unsigned char>(p[i]);
        d[i] = codage == Codage::Cp1252 ? DecodeCp1252(o) : DecodeIso885915(o);
    }
    return s;
}

void AjouteCodePoint(QString &s, char32_t code)
{
    if (code < 0x10000) {
        s += QChar(char16_t(code));
    } else {
        s += QChar(QChar::highSurrogate(code));
        s += QChar(QChar::lowSurrogate(code));
    }
}

// Reads the reference that starts at p (on '&'): one of the five predefined entities or a
// decimal or hexadecimal character reference. Returns its length in bytes and sets the code
// point, or returns 0 when the bytes are no reference we know (they then stay as written).
qsizetype LitReference(const char *p, const char *fin, char32_t &code)
{
    const qsizetype reste = fin - p;
    const auto commencePar = [&](const char *mot, qsizetype n) {
        return reste >= n && std::memcmp(p, mot, size_t(n)) == 0;
    };
    if (commencePar("&lt;", 4)) {
        code = U'<';
        return 4;
    }
    if (commencePar("&gt;", 4)) {
        code = U'>';
        return 4;
    }
    if (commencePar("&amp;", 5)) {
        code = U'&';
        return 5;
    }
    if (commencePar("&quot;", 6)) {
        code = U'"';
        return 6;
    }
    if (commencePar("&apos;", 6)) {
        code = U'\'';
        return 6;
    }
    if (reste < 4 || p[1] != '#')
        return 0;
    const char *q = p + 2;
    const bool hexa = *q == 'x';
    if (hexa)
        ++q;
    const char *chiffres = q;
    char32_t v = 0;
    for (; q < fin; ++q) {
        const char c = *q;
        unsigned chiffre;
        if (c >= '0' && c <= '9')
            chiffre = unsigned(c - '0');
        else if (hexa && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            chiffre = unsigned((c | 0x20) - 'a' + 10);
        else
            break;
        v = v * (hexa ? 16 : 10) + chiffre;
        if (v > 0x10FFFF)
            v = 0x110000; // stays out of range however many digits follow
    }
    if (q == chiffres || q >= fin || *q != ';')
        return 0;
    if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    code = v;
    return q + 1 - p;
}

// Text with its references replaced. In an attribute value each literal tab, CR, LF or CR LF
// also becomes one blank (a reference such as &#10; keeps its character).
QString DecodeAvecReferences(const char *p, qsizetype n, Codage codage, bool attribut)
{
    const char *fin = p + n;
    QString s;
    const char *segment = p;
    const char *q = p;
    while (q < fin) {
        const char c = *q;
        if (c == '&') {
            char32_t code = 0;
            const qsizetype l = LitReference(q, fin, code);
            if (l > 0) {
                s += Decode(segment, q - segment, codage);
                AjouteCodePoint(s, code);
                q += l;
                segment = q;
                continue;
            }
        } else if (attribut && (c == '\t' || c == '\r' || c == '\n')) {
            s += Decode(segment, q - segment, codage);
            s += QLatin1Char(' ');
            if (c == '\r' && q + 1 < fin && q[1] == '\n')
                ++q;
            ++q;
            segment = q;
            continue;
        }
        ++q;
    }
    if (segment == p)
        return Decode(p, n, codage);
    s += Decode(segment, fin - segment, codage);
    return s;
}

// Trims space, tab, CR and LF at both ends and packs every inner run of them to one blank.
void PackeBlancs(QString &s)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && !EstBlanc16(s.at(i).unicode()))
        ++i;
    if (i == n)
        return; // nothing to do: the common case, and no copy is made
    QChar *d = s.data();
    qsizetype w = i;
    bool blanc = false;
    for (; i < n; ++i) {
        const QChar c = d[i];
        if (EstBlanc16(c.unicode())) {
            blanc = w > 0;
        } else {
            if (blanc)
                d[w++] = QLatin1Char(' ');
            blanc = false;
            d[w++] = c;
        }
    }
    s.truncate(w);
}

Codage CodageDeNom(QByteArray nom)
{
    nom = nom.toLower();
    if (nom.isEmpty() || nom == "utf-8" || nom == "utf8")
        return Codage::Utf8;
    if (nom == "iso-8859-15" || nom == "iso8859-15" || nom == "iso_8859-15" || nom == "latin9" || nom == "latin-9")
        return Codage::Iso885915;
    // Windows-1252 itself, and every other 8-bit page taken as the closest one we know. Latin-1
    // and ASCII under all their names are read as browsers read them, as Windows-1252: the bytes
    // 0x80-0x9F written by Windows programs are then "€ ‚ ƒ „ …", never invisible C1 controls.
    return Codage::Cp1252;
}

// The encoding named by the XML declaration at the start; empty when none is named. Blanks
// before the declaration, which some exporting tools leave, are passed over.
QByteArray EncodageDeclare(const QByteArray &o)
{
    qsizetype debut = 0;
    while (debut < o.size() && EstBlanc(o.at(debut)))
        ++debut;
    if (!QByteArrayView(o).sliced(debut).startsWith("<?xml"))
        return {};
    qsizetype fin = o.indexOf('>', debut);
    if (fin < 0)
        fin = o.size();
    qsizetype k = QByteArrayView(o.constData() + debut, fin - debut).indexOf("encoding");
    if (k < 0)
        return {};
    k += debut;
    const char *b = o.constData();
    k += 8;
    while (k < fin && EstBlanc(b[k]))
        ++k;
    if (k >= fin || b[k] != '=')
        return {};
    ++k;
    while (k < fin && EstBlanc(b[k]))
        ++k;
    if (k >= fin || (b[k] != '"' && b[k] != '\''))
        return {};
    const char guillemet = b[k++];
    const qsizetype valeur = k;
    while (k < fin && b[k] != guillemet)
        ++k;
    return o.mid(valeur, k - valeur).trimmed();
}

} // namespace

struct XmlScanner::Impl {
    QByteArray octets;
    // A file is mapped rather than copied: the big SIECLE files are scanned without a copy.
    std::unique_ptr<FichierProjete> fichierProjete;
    Codage codage = Codage::Utf8;
    qsizetype pos = 0;
    // Name of the last tag (kept by every other kind of part).
    qsizetype nom = 0, nomTaille = 0;
    bool nomAscii = true; // lets CurNameIs answer most questions by the length alone
    // Attribute text of the last start or empty-element tag, between its name and its ">" or
    // "/>"; kept, like the name, by the parts up to the next tag; an end tag has none.
    qsizetype attributs = 0, attributsTaille = 0;
    // Text of the current part.
    qsizetype contenu = 0, contenuTaille = 0;

    // Searches for a closing delimiter remember where they failed: a later search from further
    // on fails too, so an unclosed comment repeated many times costs one walk to the end only.
    enum { FinCommentaire, FinCData, FinPI, FinSousEnsemble, NbRecherches };
    qsizetype absentDepuis[NbRecherches] = {};

    struct Attribut {
        qsizetype nom, nomTaille, valeur, valeurTaille;
    };

    // Text values whose bytes do not fit the declared encoding: a file re-saved by an editor in
    // the other encoding holds some. They are read in the encoding they are written in.
    QByteArray annonce; // the encoding as declared, empty when none is
    int repares = 0;
    Codage CodageValeur(const char *p, qsizetype n);

    // The first start tag's name (the root) and the last tag met, to tell a file cut short.
    qsizetype racine = -1, racineTaille = 0;
    PartType derniereBalise = ptNone;
    bool derniereFermee = false;
    qsizetype dernierNom = 0, dernierNomTaille = 0;
    bool finAtteinte = false;

    qsizetype debutDocument = 0; // after a byte-order mark
    // Pages of a mapped file already read, given back to the system as the scan moves on, so
    // that a big file is never resident whole (the next pass maps them in again if it reads them).
    bool surProjection = false; // the bytes scanned are the mapping's own
    qsizetype relacheJusqua = 0;
    void Relache(qsizetype lu);

    void Charge(const QByteArray &donnees);
    void Recommence();
    qsizetype Cherche(QByteArrayView motif, qsizetype depuis, int recherche);
    qsizetype ChercheFinSousEnsemble(qsizetype depuis);
    qsizetype ProchainChevron(qsizetype depuis) const;
    bool EstBalisage(qsizetype i) const;
    qsizetype ProchainBalisage(qsizetype depuis) const;
    qsizetype FinBalise(qsizetype i, bool &fermee) const;
    bool TexteVide(qsizetype debut, qsizetype fin) const;
    PartType LitBalisage(qsizetype i);
    PartType LitDelimite(qsizetype i, qsizetype ouverture, QByteArrayView fermeture, int recherche, PartType type);
    PartType LitDeclaration(qsizetype i);
    bool AttributSuivant(qsizetype &i, qsizetype fin, Attribut &a) const;
    bool EgalExact(qsizetype debut, qsizetype taille, QStringView nomCherche) const;
    bool NomEst(qsizetype i, QStringView nomCherche) const;
    bool TrouveAttribut(QStringView nomAttribut, Attribut &a) const;
};

Codage XmlScanner::Impl::CodageValeur(const char *p, qsizetype n)
{
    if (QueDeLAscii(p, n))
        return codage;
    const bool utf8 = Utf8Valide(p, n);
    if (codage == Codage::Utf8) {
        if (utf8)
            return codage;
        ++repares;
        return Codage::Cp1252;
    }
    if (!utf8)
        return codage;
    ++repares;
    return Codage::Utf8;
}

void XmlScanner::Impl::Charge(const QByteArray &donnees)
{
    octets = donnees;
    codage = Codage::Utf8;
    annonce.clear();
    qsizetype debut = 0;
    const auto o = [&](qsizetype i) { return static_cast<unsigned char>(octets.at(i)); };
    const qsizetype n = octets.size();
    bool le = false;
    bool utf16 = false;
    qsizetype debut16 = 0;
    if (n >= 2 && o(0) == 0xFF && o(1) == 0xFE) {
        utf16 = le = true;
        debut16 = 2;
    } else if (n >= 2 && o(0) == 0xFE && o(1) == 0xFF) {
        utf16 = true;
        debut16 = 2;
    } else if (n >= 4 && o(0) == '<' && o(1) == 0 && o(2) == '?' && o(3) == 0) {
        utf16 = le = true; // "<?" in UTF-16 without a byte-order mark
    } else if (n >= 4 && o(0) == 0 && o(1) == '<' && o(2) == 0 && o(3) == '?') {
        utf16 = true;
    }
    if (utf16) {
        // UTF-16 files are rare: turned into UTF-8 once, they are scanned like the others.
        QStringDecoder decodeur(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString texte = decodeur(QByteArrayView(octets).sliced(debut16));
        octets = texte.toUtf8();
    } else if (n >= 3 && o(0) == 0xEF && o(1) == 0xBB && o(2) == 0xBF) {
        // The mark decides; the encoding declared is still what the remarks name.
        debut = 3;
        annonce = EncodageDeclare(octets.sliced(3));
    } else {
        annonce = EncodageDeclare(octets);
        codage = CodageDeNom(annonce);
    }
    debutDocument = debut;
    surProjection = false;
    Recommence();
}

// The scan's state as before the first part; the document and its encoding stay.
void XmlScanner::Impl::Recommence()
{
    repares = 0;
    racine = -1;
    racineTaille = dernierNom = dernierNomTaille = 0;
    derniereBalise = ptNone;
    derniereFermee = false;
    finAtteinte = false;
    nomAscii = true;
    nom = nomTaille = attributs = attributsTaille = contenu = contenuTaille = 0;
    pos = debutDocument;
    relacheJusqua = 0;
    for (qsizetype &a : absentDepuis)
        a = octets.size() + 1;
}

void XmlScanner::Impl::Relache(qsizetype lu)
{
    // Some way behind the scan: the current tag and text stay in memory, and the root's name,
    // read again at the end, comes back from the file if it is asked for.
    constexpr qsizetype Marge = qsizetype(4) << 20;
    if (!surProjection || lu - relacheJusqua < 2 * Marge)
        return;
    relacheJusqua = fichierProjete->relache(relacheJusqua, lu - Marge);
}

qsizetype XmlScanner::Impl::Cherche(QByteArrayView motif, qsizetype depuis, int recherche)
{
    if (depuis >= absentDepuis[recherche])
        return -1;
    const qsizetype k = octets.indexOf(motif, depuis);
    if (k < 0)
        absentDepuis[recherche] = depuis;
    return k;
}

// Index of the '>' that closes a DOCTYPE's internal subset ("]" then blanks then ">"). The
// comments and processing instructions of the subset, and the quoted values of its
// declarations, are passed over whole: a "]>" inside them closes nothing.
qsizetype XmlScanner::Impl::ChercheFinSousEnsemble(qsizetype depuis)
{
    const qsizetype premier = depuis;
    if (depuis >= absentDepuis[FinSousEnsemble])
        return -1;
    const char *b = octets.constData();
    const qsizetype n = octets.size();
    const QByteArrayView tout(b, n);
    qsizetype i = depuis;
    while (i < n) {
        const char c = b[i];
        if (c == ']') {
            qsizetype j = i + 1;
            while (j < n && EstBlanc(b[j]))
                ++j;
            if (j < n && b[j] == '>')
                return j;
            ++i;
        } else if (c == '<' && tout.sliced(i).startsWith("<!--")) {
            const qsizetype k = tout.indexOf("-->", i + 4);
            if (k < 0)
                break;
            i = k + 3;
        } else if (c == '<' && i + 1 < n && b[i + 1] == '?') {
            const qsizetype k = tout.indexOf("?>", i + 2);
            if (k < 0)
                break;
            i = k + 2;
        } else if (c == '<' && i + 1 < n && b[i + 1] == '!') {
            // A declaration (<!ENTITY …>, <!ELEMENT …>): up to its '>', its quoted values whole.
            qsizetype j = i + 2;
            while (j < n && b[j] != '>') {
                if (b[j] == '"' || b[j] == '\'') {
                    const qsizetype k = tout.indexOf(b[j], j + 1);
                    if (k < 0) {
                        j = n;
                        break;
                    }
                    j = k;
                }
                ++j;
            }
            if (j >= n)
                break;
            i = j + 1;
        } else {
            ++i;
        }
    }
    absentDepuis[FinSousEnsemble] = premier;
    return -1;
}

qsizetype XmlScanner::Impl::ProchainChevron(qsizetype depuis) const
{
    const qsizetype n = octets.size();
    if (depuis >= n)
        return n;
    const char *b = octets.constData();
    return ChercheChevron(b + depuis, b + n) - b;
}

// True when the '<' at i opens markup; any other '<' is a character of the text.
bool XmlScanner::Impl::EstBalisage(qsizetype i) const
{
    const char *b = octets.constData();
    const qsizetype n = octets.size();
    if (i + 1 >= n)
        return false;
    const char c = b[i + 1];
    if (c == '?' || EstDebutNom(c))
        return true;
    if (i + 2 >= n)
        return false;
    if (c == '/')
        return EstDebutNom(b[i + 2]);
    if (c != '!')
        return false;
    const char c2 = b[i + 2];
    if (c2 == '-')
        return i + 3 < n && b[i + 3] == '-';
    if (c2 == '[')
        return QByteArrayView(b + i, n - i).startsWith("<![CDATA[");
    const unsigned char l = static_cast<unsigned char>(c2) | 0x20;
    return l >= 'a' && l <= 'z';
}

qsizetype XmlScanner::Impl::ProchainBalisage(qsizetype depuis) const
{
    for (;;) {
        const qsizetype k = ProchainChevron(depuis);
        if (k >= octets.size() || EstBalisage(k))
            return k;
        depuis = k + 1;
    }
}

// End of a tag's inside, from i: the index of its '>' (fermee set), or, for a tag left open,
// of the '<' that starts the next markup or of the end of the document. Quoted values may hold
// '>', but never '<', so a stray quote cannot swallow what follows.
qsizetype XmlScanner::Impl::FinBalise(qsizetype i, bool &fermee) const
{
    const char *b = octets.constData();
    const qsizetype n = octets.size();
    fermee = false;
    while (i < n) {
        if (!(TableOctets[static_cast<unsigned char>(b[i])] & ArretBalise)) {
            ++i;
            continue;
        }
        const char c = b[i];
        if (c == '>') {
            fermee = true;
            return i;
        }
        if (c == '<')
            return i;
        if (c == '"' || c == '\'') {
            qsizetype j = i + 1;
            while (j < n && b[j] != c && b[j] != '<')
                ++j;
            i = (j < n && b[j] == c) ? j + 1 : j;
            continue;
        }
        ++i;
    }
    return n;
}

// True when the text holds nothing but white space once its references are replaced.
bool XmlScanner::Impl::TexteVide(qsizetype debut, qsizetype fin) const
{
    const char *b = octets.constData();
    for (qsizetype i = debut; i < fin;) {
        const char c = b[i];
        if (EstBlanc(c)) {
            ++i;
            continue;
        }
        if (c != '&')
            return false;
        char32_t code = 0;
        const qsizetype l = LitReference(b + i, b + fin, code);
        if (l == 0 || !(code == U' ' || code == U'\t' || code == U'\r' || code == U'\n'))
            return false;
        i += l;
    }
    return true;
}

// Comment, CDATA section or processing instruction: from its opening to its closing delimiter.
// Left unclosed, it ends before the next '<' so that the parts after it are still found.
XmlScanner::PartType XmlScanner::Impl::LitDelimite(qsizetype i, qsizetype ouverture, QByteArrayView fermeture,
                                                   int recherche, PartType type)
{
    contenu = std::min(i + ouverture, octets.size());
    const qsizetype k = Cherche(fermeture, contenu, recherche);
    if (k >= 0) {
        contenuTaille = k - contenu;
        pos = k + fermeture.size();
    } else {
        const qsizetype fin = ProchainChevron(contenu);
        contenuTaille = fin - contenu;
        pos = fin;
    }
    return type;
}

// "<!" followed by a letter: a DOCTYPE (its internal subset in [...] included) or another
// declaration; its text is what stands between "<!" and ">".
XmlScanner::PartType XmlScanner::Impl::LitDeclaration(qsizetype i)
{
    const char *b = octets.constData();
    const qsizetype n = octets.size();
    contenu = i + 2;
    qsizetype j = contenu;
    while (j < n) {
        const char c = b[j];
        if (c == '>' || c == '<')
            break;
        if (c == '"' || c == '\'') {
            qsizetype k = j + 1;
            while (k < n && b[k] != c && b[k] != '<')
                ++k;
            j = (k < n && b[k] == c) ? k + 1 : k;
            continue;
        }
        if (c == '[') {
            const qsizetype k = ChercheFinSousEnsemble(j + 1);
            if (k >= 0) {
                contenuTaille = k - contenu;
                pos = k + 1;
            } else {
                // Unclosed subset: its declarations come out one by one as parts of their own.
                pos = ProchainChevron(j + 1);
                contenuTaille = pos - contenu;
            }
            return ptDtdc;
        }
        ++j;
    }
    contenuTaille = j - contenu;
    pos = (j < n && b[j] == '>') ? j + 1 : j;
    return ptDtdc;
}

// Reads the markup that starts at i (EstBalisage is true there) and moves past it.
XmlScanner::PartType XmlScanner::Impl::LitBalisage(qsizetype i)
{
    const char *b = octets.constData();
    const qsizetype n = octets.size();
    const char c = b[i + 1];
    if (c == '?') {
        // The declaration "<?xml ...?>" or a processing instruction.
        const QByteArrayView reste(b + i + 2, n - i - 2);
        const bool prologue = reste.size() >= 3 && reste.first(3).compare("xml", Qt::CaseInsensitive) == 0
            && (reste.size() == 3 || EstBlanc(reste[3]) || reste[3] == '?');
        return LitDelimite(i, 2, "?>", FinPI, prologue ? ptXmlProlog : ptPI);
    }
    if (c == '!') {
        if (b[i + 2] == '-')
            return LitDelimite(i, 4, "-->", FinCommentaire, ptComment);
        if (b[i + 2] == '[')
            return LitDelimite(i, 9, "]]>", FinCData, ptCData);
        return LitDeclaration(i);
    }
    const bool fin = c == '/';
    qsizetype j = fin ? i + 2 : i + 1;
    nom = j;
    unsigned char bits = 0;
#ifdef TIROLAN_SSE2
    // Sixteen bytes at a time: where the name ends, and whether it holds a byte beyond ASCII.
    while (n - j >= 16) {
        const Octets16 bloc = Charge16(b + j);
        const Octets16 fins = ((Egaux16(bloc, Repete16(' ')) | Egaux16(bloc, Repete16('\n')))
                               | (Egaux16(bloc, Repete16('\r')) | Egaux16(bloc, Repete16('\t'))))
            | ((Egaux16(bloc, Repete16('/')) | Egaux16(bloc, Repete16('>'))) | Egaux16(bloc, Repete16('<')));
        const unsigned masqueFins = Masque16(fins);
        const unsigned hauts = Masque16(bloc);
        if (masqueFins) {
            const unsigned longueur = unsigned(std::countr_zero(masqueFins));
            if (hauts & ((1u << longueur) - 1))
                bits = 0x80;
            j += qsizetype(longueur);
            goto finNom;
        }
        if (hauts)
            bits = 0x80;
        j += 16;
    }
#endif
    while (j < n && !EstFinNom(b[j]))
        bits |= static_cast<unsigned char>(b[j++]);
#ifdef TIROLAN_SSE2
finNom:
#endif
    nomTaille = j - nom;
    nomAscii = bits < 0x80;
    contenu = contenuTaille = 0;
    bool fermee = false;
    const qsizetype k = FinBalise(j, fermee);
    pos = fermee ? k + 1 : k;
    if (fin) {
        attributs = attributsTaille = 0;
        return ptEndTag;
    }
    const bool vide = fermee && k > j && b[k - 1] == '/';
    attributs = j;
    attributsTaille = (vide ? k - 1 : k) - j;
    // A tag the file never finished (cut by its end) names its element, but its attributes may
    // be cut too ("<UAJ CODE=\"07"): none of them is given.
    if (!fermee && k >= n)
        attributsTaille = 0;
    return vide ? ptEmptyTag : ptStartTag;
}

bool XmlScanner::Impl::AttributSuivant(qsizetype &i, qsizetype fin, Attribut &a) const
{
    const char *b = octets.constData();
    while (i < fin && EstBlanc(b[i]))
        ++i;
    if (i >= fin)
        return false;
    a.nom = i;
    while (i < fin && !EstBlanc(b[i]) && b[i] != '=')
        ++i;
    a.nomTaille = i - a.nom;
    qsizetype j = i;
    while (j < fin && EstBlanc(b[j]))
        ++j;
    if (j >= fin || b[j] != '=') {
        a.valeur = i; // a name without a value
        a.valeurTaille = 0;
        return true;
    }
    i = j + 1;
    while (i < fin && EstBlanc(b[i]))
        ++i;
    if (i < fin && (b[i] == '"' || b[i] == '\'')) {
        const char guillemet = b[i++];
        a.valeur = i;
        while (i < fin && b[i] != guillemet)
            ++i;
        a.valeurTaille = i - a.valeur;
        if (i < fin)
            ++i;
    } else {
        a.valeur = i; // unquoted: up to the next blank
        while (i < fin && !EstBlanc(b[i]))
            ++i;
        a.valeurTaille = i - a.valeur;
    }
    return true;
}

bool XmlScanner::Impl::EgalExact(qsizetype debut, qsizetype taille, QStringView nomCherche) const
{
    const char *b = octets.constData() + debut;
    if (!QueDeLAscii(b, taille))
        return Decode(b, taille, codage) == nomCherche;
    if (taille != nomCherche.size())
        return false;
    for (qsizetype i = 0; i < taille; ++i)
        if (char16_t(static_cast<unsigned char>(b[i])) != nomCherche.at(i).unicode())
            return false;
    return true;
}

// True when the tag name that starts at i is the ASCII name given, a to z folded, as CurNameIs
// would say once the tag is read.
bool XmlScanner::Impl::NomEst(qsizetype i, QStringView nomCherche) const
{
    const qsizetype taille = nomCherche.size();
    const qsizetype n = octets.size();
    if (taille == 0 || i + taille > n)
        return false;
    const char *b = octets.constData() + i;
    for (qsizetype k = 0; k < taille; ++k) {
        const auto o = static_cast<unsigned char>(b[k]);
        if (o >= 0x80 || EstFinNom(char(o)) || MajAZ(o) != MajAZ(nomCherche.at(k).unicode()))
            return false;
    }
    return i + taille == n || EstFinNom(b[taille]);
}

bool XmlScanner::Impl::TrouveAttribut(QStringView nomAttribut, Attribut &a) const
{
    qsizetype i = attributs;
    const qsizetype fin = attributs + attributsTaille;
    while (AttributSuivant(i, fin, a))
        if (EgalExact(a.nom, a.nomTaille, nomAttribut))
            return true;
    return false;
}

XmlScanner::XmlScanner()
    : d(std::make_unique<Impl>())
{
    d->Charge(QByteArray());
}

XmlScanner::~XmlScanner() = default;

bool XmlScanner::LoadFromFile(const QString &chemin)
{
    d->fichierProjete.reset();
    auto fichier = std::make_unique<FichierProjete>();
    if (!fichier->ouvre(chemin)) {
        LoadFromBuffer(QByteArray());
        return false;
    }
    if (const char *projection = fichier->donnees()) {
        d->Charge(QByteArray::fromRawData(projection, fichier->taille()));
        d->fichierProjete = std::move(fichier);
        // A UTF-16 file is scanned from its UTF-8 copy, not from the mapping.
        d->surProjection = d->octets.constData() == projection;
        m_type = ptNone;
        m_nom = nullptr;
        m_nomTaille = 0;
        m_nomAscii = true;
        return true;
    }
    LoadFromBuffer(fichier->litTout());
    return true;
}

bool XmlScanner::ChargeCopie(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        LoadFromBuffer(QByteArray());
        return false;
    }
    LoadFromBuffer(f.readAll());
    return true;
}

void XmlScanner::LoadFromBuffer(const QByteArray &octets)
{
    d->Charge(octets);
    d->fichierProjete.reset();
    m_type = ptNone;
    m_nom = nullptr;
    m_nomTaille = 0;
    m_nomAscii = true;
}

void XmlScanner::Recommence()
{
    d->Recommence();
    m_type = ptNone;
    m_nom = nullptr;
    m_nomTaille = 0;
    m_nomAscii = true;
    m_partsAvantAvancement = 0;
}

bool XmlScanner::Scan()
{
    Impl &x = *d;
    const qsizetype n = x.octets.size();
    if (--m_partsAvantAvancement <= 0) {
        m_partsAvantAvancement = 256;
        x.Relache(x.pos);
        if (m_avancement)
            m_avancement(x.pos, n);
    }
    const char *b = x.octets.constData();
    while (x.pos < n) {
        qsizetype debut = x.pos;
        const bool chevron = b[debut] == '<';
        bool balisage = chevron && x.EstBalisage(debut);
        // Between tags there is mostly nothing but the indentation: passed over at once when
        // markup or the end follows it, the markup then read straight away.
        qsizetype blancs = debut;
        if (!chevron) {
            blancs = SauteBlancs(b, debut, n);
            if (blancs == n) {
                x.pos = n;
                continue;
            }
            if (b[blancs] == '<' && x.EstBalisage(blancs)) {
                debut = blancs;
                balisage = true;
            }
        }
        if (balisage) {
            m_type = x.LitBalisage(debut);
            m_nom = b + x.nom;
            m_nomTaille = x.nomTaille;
            m_nomAscii = x.nomAscii;
            if (m_type == ptStartTag || m_type == ptEmptyTag || m_type == ptEndTag) {
                if (x.racine < 0 && m_type != ptEndTag) {
                    x.racine = x.nom;
                    x.racineTaille = x.nomTaille;
                }
                x.derniereBalise = m_type;
                x.derniereFermee = b[x.pos - 1] == '>';
                x.dernierNom = x.nom;
                x.dernierNomTaille = x.nomTaille;
            }
            return true;
        }
        // Text runs to the next markup; a '<' that opens none is part of it.
        const qsizetype fin = x.ProchainBalisage(chevron ? debut + 1 : blancs);
        x.pos = fin;
        if (!x.TexteVide(blancs, fin)) {
            x.contenu = debut;
            x.contenuTaille = fin - debut;
            m_type = ptContent;
            return true;
        }
    }
    m_type = ptNone;
    x.contenu = x.contenuTaille = 0;
    x.finAtteinte = true;
    return false;
}

bool XmlScanner::PasseJusqua(QStringView debut, QStringView fin)
{
    Impl &x = *d;
    const qsizetype n = x.octets.size();
    const char *b = x.octets.constData();
    const qsizetype depart = x.pos;
    const qsizetype contenu = x.contenu, contenuTaille = x.contenuTaille;
    // A section passed over is told of as it goes, as a scan tells of its parts.
    constexpr qsizetype Pas = 1 << 20;
    qsizetype prochainAvancement = depart + Pas;
    const int lettreDebut = PremiereLettre(debut), lettreFin = PremiereLettre(fin);
    const bool filtre = lettreDebut >= 0 && lettreFin >= 0;
    qsizetype i = depart;
    while (i < n) {
        // The search stops at each step of the progress too, so that a long stretch without a
        // tag of interest is still told of and given back behind the walk.
        const qsizetype borne = std::min(n, prochainAvancement);
        const qsizetype k = (filtre ? ChercheCandidat(b + i, b + borne, b + n, char(lettreDebut), char(lettreFin))
                                    : ChercheChevron(b + i, b + borne))
            - b;
        if (k >= borne) {
            if (borne >= n)
                break;
            x.Relache(borne);
            if (m_avancement)
                m_avancement(borne, n);
            prochainAvancement = borne + Pas;
            i = borne;
            continue;
        }
        if (k + 1 >= n)
            break;
        const char c = b[k + 1];
        // Most tags passed over differ from both names at their first letter.
        const bool candidat = c == '/'
            ? k + 2 < n && !fin.isEmpty()
                && MajAZ(char16_t(static_cast<unsigned char>(b[k + 2]))) == MajAZ(fin.front().unicode())
            : !debut.isEmpty() && MajAZ(char16_t(static_cast<unsigned char>(c))) == MajAZ(debut.front().unicode());
        if (candidat && (c == '/' ? x.NomEst(k + 2, fin) : x.NomEst(k + 1, debut))) {
            x.pos = k;
            return true;
        }
        // What these open is read whole, so that a tag written inside a comment or a CDATA
        // section is not taken for one.
        if ((c == '!' || c == '?') && x.EstBalisage(k)) {
            x.LitBalisage(k);
            i = x.pos;
            continue;
        }
        i = k + 1;
    }
    x.pos = depart;
    x.contenu = contenu;
    x.contenuTaille = contenuTaille;
    return false;
}

bool XmlScanner::DocumentComplet() const
{
    const Impl &x = *d;
    if (!x.finAtteinte || x.racine < 0 || !x.derniereFermee)
        return false;
    // A file cut while it was read: what followed its new end was read as zeros.
    if (x.fichierProjete && x.fichierProjete->coupe())
        return false;
    if (x.derniereBalise == ptEmptyTag)
        return x.dernierNom == x.racine; // the whole document is one empty element
    return x.derniereBalise == ptEndTag && x.dernierNomTaille == x.racineTaille
        && std::memcmp(x.octets.constData() + x.dernierNom, x.octets.constData() + x.racine, size_t(x.racineTaille))
        == 0;
}

QString XmlScanner::NomRacine() const
{
    return d->racine < 0 ? QString() : Decode(d->octets.constData() + d->racine, d->racineTaille, d->codage);
}

int XmlScanner::TextesRepares() const { return d->repares; }

QString XmlScanner::EncodageAnnonce() const
{
    return d->annonce.isEmpty() ? QStringLiteral("UTF-8") : QString::fromLatin1(d->annonce);
}

QString XmlScanner::EncodageRepare() const
{
    return d->codage == Codage::Utf8 ? QStringLiteral("Windows-1252") : QStringLiteral("UTF-8");
}

QString XmlScanner::CurName() const { return Decode(d->octets.constData() + d->nom, d->nomTaille, d->codage); }

bool XmlScanner::NomCourantEst(QStringView nom) const
{
    const char *b = d->octets.constData() + d->nom;
    const qsizetype taille = d->nomTaille;
    for (qsizetype i = 0; i < taille; ++i) {
        const auto o = static_cast<unsigned char>(b[i]);
        if (o >= 0x80)
            return EgalNomXml(CurName(), nom); // rare: a name beyond ASCII
        if (i >= nom.size() || MajAZ(o) != MajAZ(nom.at(i).unicode()))
            return false;
    }
    return taille == nom.size();
}

QString XmlScanner::CurContent() const
{
    const char *b = d->octets.constData();
    qsizetype debut = d->contenu;
    qsizetype fin = debut + d->contenuTaille;
    if (m_type == ptCData)
        return Decode(b + debut, fin - debut, d->CodageValeur(b + debut, fin - debut));
    if (m_type != ptContent)
        return Decode(b + debut, fin - debut, d->codage);
    // Blanks at the ends are dropped before decoding; those that references bring are dropped
    // by PackeBlancs.
    while (debut < fin && EstBlanc(b[debut]))
        ++debut;
    while (fin > debut && EstBlanc(b[fin - 1]))
        --fin;
    const bool references = fin > debut && std::memchr(b + debut, '&', size_t(fin - debut)) != nullptr;
    if (!references && QueDeLAscii(b + debut, fin - debut)) {
        // The common case: plain ASCII reads the same in every encoding we know.
        QString texte = QString::fromLatin1(b + debut, fin - debut);
        PackeBlancs(texte);
        return texte;
    }
    const Codage codage = d->CodageValeur(b + debut, fin - debut);
    QString texte = references ? DecodeAvecReferences(b + debut, fin - debut, codage, false)
                               : Decode(b + debut, fin - debut, codage);
    PackeBlancs(texte);
    return texte;
}

bool XmlScanner::CurContentEgalAZ(QStringView texte) const
{
    if (m_type == ptContent) {
        const char *b = d->octets.constData();
        qsizetype debut = d->contenu;
        qsizetype fin = debut + d->contenuTaille;
        while (debut < fin && EstBlanc(b[debut]))
            ++debut;
        while (fin > debut && EstBlanc(b[fin - 1]))
            --fin;
        bool simple = true; // printable ASCII: decoding, packing and trimming change nothing
        for (qsizetype i = debut; i < fin && simple; ++i)
            simple = b[i] > ' ' && b[i] < 0x7F && b[i] != '&';
        if (simple) {
            if (fin - debut != texte.size())
                return false;
            for (qsizetype i = 0; i < texte.size(); ++i)
                if (MajAZ(char16_t(b[debut + i])) != MajAZ(texte[i].unicode()))
                    return false;
            return true;
        }
    }
    return EgalAZ(Trimme(CurContent()), texte);
}

QString XmlScanner::Value(QStringView nomAttribut) const
{
    Impl::Attribut a;
    if (!d->TrouveAttribut(nomAttribut, a))
        return QString();
    const char *valeur = d->octets.constData() + a.valeur;
    return DecodeAvecReferences(valeur, a.valeurTaille, d->CodageValeur(valeur, a.valeurTaille), true);
}

bool XmlScanner::HasAttribute(QStringView nomAttribut) const
{
    Impl::Attribut a;
    return d->TrouveAttribut(nomAttribut, a);
}

bool EgalNomXml(QStringView a, QStringView b) { return EgalAZ(a, b); }

} // namespace tirolan
