#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

namespace tirolan {

// Our pull scanner over an XML file's bytes: a tokenizer, not a validator, so a damaged stretch
// never hides the parts after it. Text is decoded by the declared encoding only when asked for.
class XmlScanner {
public:
    enum PartType {
        ptNone,
        ptXmlProlog, // <?xml ... ?>
        ptComment, // <!-- ... -->
        ptPI, // <?target ... ?>
        ptDtdc, // <!DOCTYPE ...>
        ptStartTag, // <name ...>
        ptEmptyTag, // <name .../>
        ptEndTag, // </name>
        ptContent, // text between tags
        ptCData // <![CDATA[ ... ]]>
    };

    XmlScanner();
    ~XmlScanner();
    XmlScanner(const XmlScanner &) = delete;
    XmlScanner &operator=(const XmlScanner &) = delete;

    // Loads a whole file. A file that cannot be opened loads as empty (false is returned and
    // the first Scan() gives false). A UTF-8 byte-order mark is skipped.
    bool LoadFromFile(const QString &chemin);
    void LoadFromBuffer(const QByteArray &octets);
    // Loads a private copy of the whole file, which no other program can change while it is
    // read (the mapping of LoadFromFile shows such a change). False when it cannot be read.
    bool ChargeCopie(const QString &chemin);
    // Starts the scan again from the start of the same document, as after its loading: a
    // second pass over a file read once.
    void Recommence();

    // Moves to the next part in document order; false at the end of the document.
    bool Scan();
    // Passes over every part up to the next start or empty-element tag named debut or end tag
    // named fin (a to z folded), so that the next Scan() gives that tag: a reader walks past a
    // section it does not read without looking at its parts. Comments, CDATA sections and
    // processing instructions are passed over whole, as Scan() reads them. When no such tag
    // comes before the end of the document nothing is passed over (false), and the parts are
    // then scanned one by one as usual.
    bool PasseJusqua(QStringView debut, QStringView fin);

    PartType CurPartType() const { return m_type; }
    // Element name of the last start, empty-element or end tag; kept by text parts.
    QString CurName() const;
    // True when CurName equals the name with only a to z folded (no text is built). Readers
    // ask it of every part for many names: an ASCII name of another length is told at once.
    bool CurNameIs(QStringView nom) const
    {
        if (!m_nomAscii)
            return NomCourantEst(nom);
        if (m_nomTaille != nom.size())
            return false;
        for (qsizetype i = 0; i < m_nomTaille; ++i) {
            const char16_t a = char16_t(static_cast<unsigned char>(m_nom[i]));
            const char16_t b = nom[i].unicode();
            if (a != b && ((a | 0x20) != (b | 0x20) || (a | 0x20) < u'a' || (a | 0x20) > u'z'))
                return false;
        }
        return true;
    }
    // A name written in the code: its length is known without counting its characters.
    template <qsizetype N>
    bool CurNameIs(const char16_t (&nom)[N]) const
    {
        return CurNameIs(QStringView(nom, N - 1));
    }
    // Text of a content part: references replaced, white space trimmed and packed.
    // For a CDATA section, comment or processing instruction: its raw inner text.
    QString CurContent() const;
    // True when CurContent(), trimmed of every character up to U+0020, equals the text with
    // only a to z folded; plain ASCII text is compared where it stands, without a copy.
    bool CurContentEgalAZ(QStringView texte) const;
    // Value of the current start or empty-element tag's attribute, by exact name; empty when absent.
    QString Value(QStringView nomAttribut) const;
    bool HasAttribute(QStringView nomAttribut) const;

    // The name of the document's first element, as written; empty before it is met.
    QString NomRacine() const;
    // Once the scan has reached the end: true when the last tag closed the first element, so
    // the document was not cut short.
    bool DocumentComplet() const;
    // Text values read in another encoding than the declared one because their bytes are
    // written in it (a file re-saved by an editor): how many, in which encoding ("UTF-8" or
    // "Windows-1252"), and the encoding the file declares ("UTF-8" when it declares none).
    int TextesRepares() const;
    QString EncodageRepare() const;
    QString EncodageAnnonce() const;

    // Told every few hundred parts how far the scan has come (bytes passed, bytes in all), so
    // that a long load can show where it stands without the readers knowing of it.
    void surAvancement(std::function<void(qsizetype lu, qsizetype taille)> avancement)
    {
        m_avancement = std::move(avancement);
        m_partsAvantAvancement = 0;
    }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    bool NomCourantEst(QStringView nom) const;

    PartType m_type = ptNone;
    // The current name's bytes, length and whether it is all ASCII, copied from the scan's state.
    const char *m_nom = nullptr;
    qsizetype m_nomTaille = 0;
    bool m_nomAscii = true;
    std::function<void(qsizetype, qsizetype)> m_avancement;
    int m_partsAvantAvancement = 0;
};

// Element names are compared with only the letters a to z folded.
bool EgalNomXml(QStringView a, QStringView b);

} // namespace tirolan
