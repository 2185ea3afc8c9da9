/*
 * Turns the bytes of a text file into lines and lists of lines. LitLignesFichier first asks
 * RaisonNonLisible whether the path is an ordinary file, then reads it whole, guesses its encoding
 * with DecodeTexte and cuts it with DecoupeLignes. TrieSansDoublons turns tabs into blanks before
 * the French sort, and PrenomsAccentuesInternes builds its list once, on first call.
 */
#include "text/fichier_texte.h"

#include "text/comparaison.h"
#include "text/cp1252.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <numeric>

namespace tirolan {

namespace {

// With ConvertInitialBom, a leading byte-order mark would come through as a U+FEFF character
// rather than be dropped, so callers strip the mark themselves before decoding.
QString Decode(QStringConverter::Encoding codage, QByteArrayView octets, bool *erreur = nullptr)
{
    // Stateless: a sequence cut short at the end of the file is an error, not pending input.
    QStringDecoder decodeur(codage, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    QString r = decodeur.decode(octets);
    // Only the unmarked case in DecodeTexte asks for the error flag; the others accept whatever
    // the decoder makes of bad bytes.
    if (erreur)
        *erreur = decodeur.hasError();
    return r;
}

// A tab moves to the next multiple of eight columns, as a text editor shows it.
constexpr qsizetype LargeurTabulation = 8;

// Columns count the characters already written to the output, so a tab after "ab" (column 2) gives
// 8 - 2 % 8 = 6 blanks and the next character lands at column 8.
QString RemplaceTabulations(const QString &ligne)
{
    // A line without a tab is returned as it stands.
    if (!ligne.contains(QLatin1Char('\t')))
        return ligne;
    QString r;
    // The reservation allows for about one tab's worth of growth; more tabs make the string grow
    // as it goes.
    r.reserve(ligne.size() + LargeurTabulation);
    for (const QChar c : ligne) {
        if (c == QLatin1Char('\t'))
            r.append(QString(LargeurTabulation - r.size() % LargeurTabulation, QLatin1Char(' ')));
        else
            r.append(c);
    }
    return r;
}

} // namespace

QString DecodeTexte(const QByteArray &octets)
{
    const QByteArrayView v(octets);
    // Each mark is removed before decoding. FF FE is tested before FE FF, and the two cannot both
    // match.
    if (v.startsWith("\xEF\xBB\xBF"))
        return Decode(QStringConverter::Utf8, v.sliced(3));
    if (v.startsWith("\xFF\xFE"))
        return Decode(QStringConverter::Utf16LE, v.sliced(2));
    if (v.startsWith("\xFE\xFF"))
        return Decode(QStringConverter::Utf16BE, v.sliced(2));
    // No mark: bytes that are valid UTF-8 are taken as such; anything else comes from a French
    // Windows machine.
    bool erreur = false;
    // A single invalid byte anywhere, such as a lone 0xE9, sends the whole file to Windows-1252.
    // Pure ASCII and empty input decode without error and stay UTF-8.
    const QString utf8 = Decode(QStringConverter::Utf8, v, &erreur);
    return erreur ? DepuisCp1252(octets) : utf8;
}

QStringList DecoupeLignes(const QString &texte)
{
    QStringList lignes;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    // Trace of "a\r\nb\rc\n": "a" ends at the CR, and the following LF is skipped with it; "b"
    // ends at the lone CR; "c" ends at the LF. Start then equals the size, so no empty line
    // follows.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lignes.append(texte.mid(debut, i - debut));
        // A CR LF pair counts as one break. "\n\n" still gives two empty lines, since blank lines
        // are kept.
        if (c == QLatin1Char('\r') && i + 1 < n && texte.at(i + 1) == QLatin1Char('\n'))
            ++i;
        debut = i + 1;
    }
    // A text that ends with a break adds no empty last line.
    if (debut < n)
        lignes.append(texte.mid(debut));
    return lignes;
}

QString RaisonNonLisible(const QString &chemin)
{
    const QFileInfo info(chemin);
    // A link to an ordinary file counts as a file here, because QFileInfo follows the link.
    if (info.isFile())
        return {};
    if (info.isDir())
        return QStringLiteral("c'est un dossier");
    if (!info.exists())
        return QStringLiteral("fichier introuvable");
    // What remains exists but is neither a file nor a folder.
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}

bool LitLignesFichier(const QString &chemin, QStringList &lignes)
{
    // The check comes before the open, so a device or a FIFO is never opened.
    if (!RaisonNonLisible(chemin).isEmpty())
        return false;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The encoding is chosen once for the whole file, never line by line.
    lignes = DecoupeLignes(DecodeTexte(f.readAll()));
    return true;
}

QStringList TrieSansDoublons(const QStringList &lignes)
{
    QStringList texte;
    texte.reserve(lignes.size());
    // Tabs become blanks before sorting, so the sort and the duplicate check see the blanks:
    // "a\tb" and "a" followed by seven blanks and "b" become the same text.
    for (const QString &l : lignes)
        texte.append(RemplaceTabulations(l));

    return TrieFrancaisSansDoublons(texte);
}

const QStringList &PrenomsAccentuesInternes()
{
    // Two lines carry trailing blanks that belong to them: they can never match a name.
    static const char *const prenoms[] = {
        "Abélard",     "Abélia            ",
        "Adélaïde",    "Adèle",
        "Adhémar",     "Aglaé",
        "Agnès",       "Aimé",
        "Aimée",       "Albéric",
        "Aloïs",       "Amaël",
        "Amédée",      "Amélia",
        "Amélie",      "Anaïs",
        "André",       "Andrée",
        "Angèle",      "Angéline",
        "Angélique",   "Arsène",
        "Aurélia",     "Aurélie",
        "Aurélien",    "Barnabé",
        "Barthélémy",  "Bartolomé",
        "Béatrice",    "Bénédicte",
        "Benoît",      "Benoîte",
        "Bérenger",    "Bérengère",
        "Bérénice",    "Béryl",
        "Cécile",      "Cédric",
        "Céleste",     "Célestin",
        "Célia",       "Céline",
        "Césaire",     "César",
        "Césarine",    "Chloé",
        "Clélia",      "Clémence",
        "Clément",     "Clémentine",
        "Crépin",      "Danièle",
        "Daphné",      "Déborah",
        "Désiré",      "Désirée",
        "Diègo",       "Dieudonné",
        "Dolorès",     "Dorothée",
        "Edmée",       "Eléonore   ",
        "Ellénita",    "Eugène",
        "Eugénie",     "Eusèbe",
        "Félicie",     "Félicien",
        "Félicienne",  "Félicité",
        "Félix",       "Fidèle",
        "François",    "Françoise",
        "Frédéric",    "Frédérique",
        "Gaël",        "Gaëlle",
        "Gaétan",      "Gaétane",
        "Geneviève",   "Gérald",
        "Géraldine",   "Gérard",
        "Géraud",      "Géronima",
        "Géry",        "Gisèle",
        "Grâce",       "Grégoire",
        "Grégori",     "Grégory",
        "Guénolé",     "Gwénaël",
        "Gwenaëlle",   "Gwénola",
        "Hélène",      "Hélièna",
        "Héloïse",     "Hélyette",
        "Hermès",      "Hervé",
        "Honoré",      "Inès",
        "Irène",       "Irènée",
        "Jérémie",     "Jérémy",
        "Jérôme",      "Jézabel",
        "Joël",        "Joëlle",
        "Joévin",      "José",
        "Joséphine",   "Judicaël",
        "Juvénal",     "Kévin",
        "Laétitia",    "Laurène",
        "Léa",         "Léane",
        "Léger",       "Léïla",
        "Léna",        "Léo",
        "Léocadie",    "Léon",
        "Léonard",     "Léonce",
        "Léone",       "Léonie",
        "Léonilde",    "Léontine",
        "Léopold",     "Léopoldine",
        "Loïc",        "Loïck",
        "Loïs",        "Lucrèce",
        "Maël",        "Maëlle",
        "Maëwenn",     "Maïté",
        "Manoël",      "Marlène",
        "Marylène",    "Médard",
        "Médéric",     "Mélanie",
        "Mélissa",     "Mélodie",
        "Mercédès",    "Mériadec",
        "Michèle",     "Mickaël",
        "Milène",      "Moïse",
        "Nadège",      "Nathanaël",
        "Nathanaëlle", "Noé",
        "Noël",        "Noëlle",
        "Noëllie",     "Noémie",
        "Océane",      "Onésime",
        "Pacôme",      "Paméla",
        "Pâquerette",  "Pélagie",
        "Péroline",    "Pétronille",
        "Philémon",    "Philomène",
        "Prismaël",    "Raïssa",
        "Raphaël",     "Raphaëlle",
        "Réginald",    "Régine",
        "Régis",       "Régnault",
        "Réjane",      "Rémi",
        "Rénald",      "René",
        "Renée",       "Roméo",
        "Sébastien",   "Sébastienne",
        "Ségolène",    "Séraphin",
        "Séverin",     "Séverine",
        "Sigolène",    "Silvère",
        "Siméon",      "Stéphane",
        "Stéphanie",   "Téofil",
        "Térésa",      "Thècle",
        "Théodore",    "Théophane",
        "Théophile",   "Thérèse",
        "Théroigne",   "Thiébaud",
        "Timothée",    "Valère",
        "Valérie",     "Valéry",
        "Véra",        "Vérane",
        "Véronique",   "Xavière",
        "Zéphirin",    "Zéphyrin",
        "Zoé",
    };
    // Built on first call from the UTF-8 literals. C++ runs the initialisation of a function-local
    // static only once, even when several threads call at the same time.
    static const QStringList liste = [] {
        QStringList l;
        l.reserve(std::size(prenoms));
        for (const char *p : prenoms)
            l.append(QString::fromUtf8(p));
        return l;
    }();
    return liste;
}

} // namespace tirolan
