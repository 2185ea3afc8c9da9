#include "text/utilitaires.h"

#include "text/comparaison.h"

namespace tirolan {

namespace {

// The positions of the separators that cut the text. A double quote opens a protected stretch
// that runs to the next double quote (or to the last character when none follows); the
// character the scan lands on is then still tested against the separator.
QList<qsizetype> SeparateursCoupants(const QString &texte, QChar separateur)
{
    QList<qsizetype> coupes;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (texte.at(i) == QLatin1Char('"')) {
            const qsizetype fermeture = texte.indexOf(QLatin1Char('"'), i + 1);
            i = fermeture >= 0 ? fermeture : n - 1;
        }
        if (texte.at(i) == separateur)
            coupes.append(i);
    }
    return coupes;
}

const QString &LettresAccentuees()
{
    static const QString lettres = QString::fromUtf8("ÀÁÂÃÄÅàáâãäåÒÓÔÕÖØòóôõöøÈÉÊËèéêëÌÍÎÏìíîïÙÚÛÜùúûüÿÑñÇç");
    return lettres;
}

const QString &RangGardeCasse()
{
    static const QString rang = QStringLiteral("AAAAAAaaaaaaOOOOOOooooooEEEEeeeeIIIIiiiiUUUUuuuuyNnCc");
    return rang;
}

const QString &RangMajuscules()
{
    static const QString rang = QStringLiteral("AAAAAAAAAAAAOOOOOOOOOOOOEEEEEEEEIIIIIIIIUUUUUUUUYNNCC");
    return rang;
}

// A capital that starts a word of a first name, stripped of its accent when asked.
QChar MajusculeDeMot(QChar c, bool sansAccents)
{
    const QChar m = MajusculeLocale(c);
    return sansAccents ? MajusculeSansAccent(m) : m;
}

} // namespace

int NombreChamps(const QString &texte, QChar separateur)
{
    if (texte.isEmpty())
        return 0;
    return int(SeparateursCoupants(texte, separateur).size()) + 1;
}

QString ExtraitChampBrut(const QString &texte, QChar separateur, int numero)
{
    if (texte.isEmpty() || numero < 1)
        return {};
    const QList<qsizetype> coupes = SeparateursCoupants(texte, separateur);
    if (numero > coupes.size() + 1)
        return {};
    const qsizetype debut = numero == 1 ? 0 : coupes.at(numero - 2) + 1;
    const qsizetype fin = numero <= coupes.size() ? coupes.at(numero - 1) : texte.size();
    return texte.mid(debut, fin - debut);
}

QString ExtraitChamp(const QString &texte, QChar separateur, int numero)
{
    return SupprimeGuillemets(ExtraitChampBrut(texte, separateur, numero));
}

QStringList ExtraitChamps(const QString &texte, QChar separateur)
{
    QStringList champs;
    if (texte.isEmpty())
        return champs;
    const QList<qsizetype> coupes = SeparateursCoupants(texte, separateur);
    champs.reserve(coupes.size() + 1);
    qsizetype debut = 0;
    for (const qsizetype coupe : coupes) {
        champs.append(SupprimeGuillemets(texte.mid(debut, coupe - debut)));
        debut = coupe + 1;
    }
    champs.append(SupprimeGuillemets(texte.mid(debut)));
    return champs;
}

QString SupprimeGuillemets(const QString &texte)
{
    const QString t = Trimme(texte);
    if (t.size() >= 2 && t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"'))
        return t.mid(1, t.size() - 2);
    return t;
}

QString ChampCSV(const QString &texte, int numero) { return ExtraitChamp(texte, QLatin1Char(';'), numero); }

QString NettoieSeparateurs(const QString &texte)
{
    // Each replacement is one left-to-right pass that never looks again at what it wrote, so
    // runs of blanks or hyphens are halved, not collapsed.
    QString r = Trimme(texte);
    // Most names hold none of the separators: they pass through untouched.
    bool aNettoyer = false;
    for (qsizetype i = 0; i < r.size() && !aNettoyer; ++i) {
        const char16_t c = r.at(i).unicode();
        aNettoyer = c == u'.' || c == u',' || c == u';' || c == u'-'
            || (c == u' ' && i + 1 < r.size() && r.at(i + 1) == QLatin1Char(' '));
    }
    if (!aNettoyer)
        return r;
    for (QChar &c : r)
        if (c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char(';'))
            c = QLatin1Char(' ');
    r = Remplace(r, u"  ", u" ");
    r = Remplace(r, u"--", u"-");
    r = Remplace(r, u"- ", u"-");
    r = Remplace(r, u" -", u"-");
    return r;
}

QString Remplace(const QString &texte, QStringView avant, QStringView apres)
{
    qsizetype i = avant.isEmpty() ? -1 : texte.indexOf(avant);
    if (i < 0)
        return texte;
    QString r;
    r.reserve(texte.size() + (apres.size() > avant.size() ? texte.size() : 0));
    qsizetype depuis = 0;
    while (i >= 0) {
        r += QStringView(texte).sliced(depuis, i - depuis);
        r += apres;
        depuis = i + avant.size();
        i = texte.indexOf(avant, depuis);
    }
    r += QStringView(texte).sliced(depuis);
    return r;
}

QChar LettreSansAccent(QChar c)
{
    if (c.unicode() < 0xC0)
        return c; // every accented letter of the table is beyond
    const qsizetype i = LettresAccentuees().indexOf(c);
    return i >= 0 ? RangGardeCasse().at(i) : c;
}

QString SupprimeAccents(const QString &texte)
{
    QString r = texte;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = LettreSansAccent(texte.at(i));
        if (c != texte.at(i))
            r[i] = c;
    }
    return r;
}

QChar MajusculeSansAccent(QChar c)
{
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        return QChar(c.unicode() - 32);
    if (c.unicode() < 0xC0)
        return c;
    const qsizetype i = LettresAccentuees().indexOf(c);
    return i >= 0 ? RangMajuscules().at(i) : c;
}

QString NomEnMajuscules(const QString &texte, bool sansAccents)
{
    if (texte.isEmpty())
        return texte;
    // One pass, and no copy for a name already in capitals without accents.
    QString r = texte;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QChar c = MajusculeLocale(texte.at(i));
        if (sansAccents)
            c = LettreSansAccent(c);
        if (c != texte.at(i))
            r[i] = c;
    }
    return r;
}

QString PremierMot(const QString &texte)
{
    const qsizetype blanc = texte.indexOf(QLatin1Char(' '));
    return blanc >= 0 ? texte.left(blanc) : texte;
}

namespace {
// The text in small letters with a capital at its start and after a hyphen or a blank, appended
// to the output. Only a hyphen or a blank starts a word; the first character is never tested.
void AjouteCasePrenom(QString &sortie, QStringView texte, bool sansAccents)
{
    const qsizetype debut = sortie.size();
    for (qsizetype i = 0; i < texte.size(); ++i) {
        QChar c = MinusculeLocale(texte[i]);
        if (i == 0) {
            c = MajusculeDeMot(c, sansAccents);
        } else if (i >= 2) {
            const QChar avant = sortie.at(debut + i - 1);
            if (avant == QLatin1Char('-') || avant == QLatin1Char(' '))
                c = MajusculeDeMot(c, sansAccents);
        }
        sortie.append(c);
    }
}

// SupprimeGuillemets without a copy.
QStringView SansGuillemets(QStringView t)
{
    while (!t.isEmpty() && t.front().unicode() <= 0x20)
        t = t.mid(1);
    while (!t.isEmpty() && t.back().unicode() <= 0x20)
        t.chop(1);
    if (t.size() >= 2 && t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"'))
        return t.mid(1, t.size() - 2);
    return t;
}
} // namespace

QString CasePrenom(const QString &texte, bool sansAccents)
{
    if (texte.isEmpty())
        return texte;
    QString r;
    r.reserve(texte.size());
    AjouteCasePrenom(r, texte, sansAccents);
    return r;
}

PrenomsAccentues::PrenomsAccentues(const QStringList &lignes)
{
    m_index.reserve(lignes.size());
    for (const QString &ligne : lignes) {
        const QString cle = MajusculesAZ(SupprimeAccents(ligne));
        if (!m_index.contains(cle))
            m_index.insert(cle, ligne);
    }
}

QString PrenomsAccentues::cherche(const QString &prenom) const
{
    // A line matches when, stripped of its accents, it equals the name with a to z folded:
    // a name that still carries an accented letter of the table never matches.
    return m_index.value(MajusculesAZ(prenom));
}

QString PrenomsAccentues::cherche(QStringView prenom, QString &cle) const
{
    cle.resize(prenom.size());
    for (qsizetype i = 0; i < prenom.size(); ++i) {
        const char16_t c = prenom[i].unicode();
        cle[i] = c >= u'a' && c <= u'z' ? QChar(char16_t(c - u'a' + u'A')) : prenom[i];
    }
    return m_index.value(cle);
}

QString CherchePrenomAccentue(const PrenomsAccentues &liste, const QString &prenom)
{
    const QString trouve = liste.cherche(prenom);
    return trouve.isEmpty() ? prenom : trouve;
}

QString AccentuePrenom(const PrenomsAccentues &liste, const QString &prenom, bool garder)
{
    const QString p = Trimme(prenom);
    if (p.isEmpty())
        return p;
    // Each part between hyphens is looked up and cased straight into the result: a name of many
    // parts costs no text of its own per part.
    const QChar tiret = QLatin1Char('-');
    const QList<qsizetype> coupes = SeparateursCoupants(p, tiret);
    QString r;
    r.reserve(p.size());
    // The look-up key's room is kept from one name to the next.
    thread_local QString cle;
    qsizetype debut = 0;
    for (qsizetype k = 0; k <= coupes.size(); ++k) {
        const qsizetype fin = k < coupes.size() ? coupes.at(k) : p.size();
        if (k > 0)
            r += tiret;
        const QStringView partie = SansGuillemets(QStringView(p).mid(debut, fin - debut));
        if (!partie.isEmpty()) {
            const QString trouve = liste.cherche(partie, cle);
            AjouteCasePrenom(r, trouve.isEmpty() ? partie : QStringView(trouve), !garder);
        }
        debut = fin + 1;
    }
    return r;
}

} // namespace tirolan
