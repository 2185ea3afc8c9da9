/*
 * Turns people's names into logins. PlieIdentifiant reduces a name to lower-case ASCII letters and
 * digits; LitDateDeNaissance reads the two date forms; MasqueIdentifiant parses a mask once and
 * then builds a login from it, using both of those; AvecNumero adds a collision number within the
 * length limit; IdentifiantsReserves holds the names never handed out.
 */
#include "comptes/identifiants.h"

#include <QRegularExpression>

namespace tirolan {

QString PlieIdentifiant(const QString &texte)
{
    QString r;
    r.reserve(texte.size());
    // Only a–z and 0–9 survive; A–Z are lowered by adding 0x20 ('A' 0x41 gives 'a' 0x61). Spaces,
    // hyphens, apostrophes and the combining marks left by decomposition are all dropped here.
    const auto ajoute = [&r](QChar c) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            r += c;
        else if (u >= u'A' && u <= u'Z')
            r += QChar(char16_t(u + 0x20));
    };
    for (const QChar c : texte) {
        // Without these cases the letters would reach ajoute whole and vanish: "Łukasz" would give
        // "ukasz".
        switch (c.unicode()) {
        // Letters that no decomposition takes apart.
        case u'œ':
        case u'Œ': r += QStringLiteral("oe"); continue;
        case u'æ':
        case u'Æ': r += QStringLiteral("ae"); continue;
        case u'ß': r += QStringLiteral("ss"); continue;
        case u'ø':
        case u'Ø': r += QLatin1Char('o'); continue;
        case u'đ':
        case u'Đ': r += QLatin1Char('d'); continue;
        case u'ł':
        case u'Ł': r += QLatin1Char('l'); continue;
        default: break;
        }
        // ASCII needs no normalisation and goes straight to the filter.
        if (c.unicode() < 0x80) {
            ajoute(c);
            continue;
        }
        // A letter with marks decomposes into its base letter and the marks, which go.
        for (const QChar d : QString(c).normalized(QString::NormalizationForm_KD))
            ajoute(d);
    }
    return r;
}

std::optional<QDate> LitDateDeNaissance(const QString &texte)
{
    // Anchored, with spaces allowed around; day and month take one or two digits, the year four.
    static const QRegularExpression francaise(
        QRegularExpression::anchoredPattern(QStringLiteral("\\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})\\s*")));
    static const QRegularExpression iso(
        QRegularExpression::anchoredPattern(QStringLiteral("\\s*([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})\\s*")));
    QDate d;
    if (const auto m = francaise.match(texte); m.hasMatch())
        d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    else if (const auto i = iso.match(texte); i.hasMatch())
        d = QDate(i.captured(1).toInt(), i.captured(2).toInt(), i.captured(3).toInt());
    // QDate gives an invalid date for an impossible day, so "31/02/2010" yields none, as does text
    // matching neither form.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

Resultat<MasqueIdentifiant> MasqueIdentifiant::Lit(const QString &texte)
{
    const QString t = texte.trimmed();
    // Case-insensitive, so "Prenom.NOM" and "pnomjjmm" are accepted. "ppnom" splits as "pp", no
    // separator, "nom"; "nomp" as "nom" then "p".
    static const QRegularExpression forme(
        QRegularExpression::anchoredPattern(QStringLiteral("(prenom|p+|nom|n+)([._-]?)(prenom|p+|nom|n+)(JJMM)?")),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forme.match(t);
    const auto echec = Echec{QStringLiteral("Le masque d'identifiant \"%1\" n'est pas valide : il faut une partie du "
                                            "prénom (prenom, p, pp…) et une du nom (nom, n, nn…), au plus un "
                                            "séparateur parmi « . », « - », « _ », et éventuellement JJMM à la fin.")
                                 .arg(texte)};
    if (!m.hasMatch())
        return echec;
    const auto partie = [](const QString &p) {
        const QString b = p.toLower();
        const bool prenom = b.startsWith(QLatin1Char('p'));
        const bool entier = b == u"prenom" || b == u"nom";
        // lettres is the count of repeated letters ("ppp" gives 3); a whole word gives 0, meaning
        // the whole folded name.
        return Partie{prenom, entier ? 0 : int(b.size())};
    };
    MasqueIdentifiant masque;
    masque.m_premiere = partie(m.captured(1));
    masque.m_seconde = partie(m.captured(3));
    // Two parts of the same kind are refused: "pp" reads as "p" then "p", and "nomn" as "nom" then
    // "n".
    if (masque.m_premiere.prenom == masque.m_seconde.prenom)
        return echec;
    masque.m_separateur = m.captured(2).isEmpty() ? QChar() : m.captured(2).front();
    masque.m_jjmm = !m.captured(4).isEmpty();
    // The text is kept trimmed but in its original case.
    masque.m_texte = t;
    return masque;
}

QStringList MasqueIdentifiant::Proposes()
{
    return {QStringLiteral("prenom.nom"), QStringLiteral("p.nom"), QStringLiteral("pnom"), QStringLiteral("nomp"),
            QStringLiteral("prenom.nomJJMM")};
}

QString MasqueIdentifiant::identifiant(const QString &nom, const QString &prenom, const QString &dateNaissance,
                                       int longueurMax) const
{
    const auto texte = [&](const Partie &p) {
        // Folding comes before cutting, so letters count after accents go: "p.nom" with "Élodie"
        // and "Dupont" gives "e.dupont".
        const QString plie = PlieIdentifiant(p.prenom ? prenom : nom);
        return p.lettres > 0 ? plie.left(p.lettres) : plie;
    };
    const QString premiere = texte(m_premiere);
    const QString seconde = texte(m_seconde);
    QString r = premiere;
    // No separator before or after a part that folds to nothing.
    if (!m_separateur.isNull() && !premiere.isEmpty() && !seconde.isEmpty())
        r += m_separateur;
    r += seconde;
    // The suffix is skipped silently when the login is empty or the date unreadable; 05/03/2008
    // adds "0503".
    if (m_jjmm && !r.isEmpty())
        if (const auto d = LitDateDeNaissance(dateNaissance))
            r += d->toString(QStringLiteral("ddMM"));
    // A login starts with a letter: what stands before the first letter goes.
    qsizetype debut = 0;
    // Leading digits go too, so a login made only of digits becomes empty.
    while (debut < r.size() && !(r.at(debut) >= QLatin1Char('a') && r.at(debut) <= QLatin1Char('z')))
        ++debut;
    r.remove(0, debut);
    // Cutting can leave the separator last: "jeanpierre.dupont" at 11 characters becomes
    // "jeanpierre.", then "jeanpierre".
    if (r.size() > longueurMax)
        r.truncate(longueurMax);
    while (!r.isEmpty() && !m_separateur.isNull() && r.back() == m_separateur)
        r.chop(1);
    return r;
}

QString AvecNumero(const QString &base, int numero, int longueurMax)
{
    const QString n = QString::number(numero);
    // "jean.dupont" with 12 at a limit of 7 keeps "jean.", drops the '.', and gives "jean12". When
    // the number has more digits than the limit, qMax keeps the count at 0 and only the number is
    // left.
    QString r = base.left(qMax(0, longueurMax - int(n.size())));
    // Cut at a separator, the number would follow it: "jean." + "2" reads badly.
    while (!r.isEmpty() && (r.back() == QLatin1Char('.') || r.back() == QLatin1Char('-') || r.back() == QLatin1Char('_')))
        r.chop(1);
    return r + n;
}

const QStringList &IdentifiantsReserves()
{
    // Built once, on the first call.
    static const QStringList reserves{
        QStringLiteral("admin"),     QStringLiteral("administrateur"), QStringLiteral("administrator"),
        QStringLiteral("root"),      QStringLiteral("guest"),          QStringLiteral("invite"),
        QStringLiteral("eleves"),    QStringLiteral("profs"),          QStringLiteral("classes"),
        QStringLiteral("homes"),     QStringLiteral("netlogon"),       QStringLiteral("profiles"),
        QStringLiteral("public"),    QStringLiteral("scolarite"),      QStringLiteral("krbtgt"),
        QStringLiteral("system"),    QStringLiteral("invité"),         QStringLiteral("personnels"),
        QStringLiteral("direction"), QStringLiteral("secretariat"),    QStringLiteral("support"),
        QStringLiteral("postmaster"), QStringLiteral("webmaster"),     QStringLiteral("nobody"),
        QStringLiteral("daemon"),    QStringLiteral("www"),            QStringLiteral("ftp"),
        QStringLiteral("mail"),      QStringLiteral("test"),           QStringLiteral("printers"),
        QStringLiteral("print$"),    QStringLiteral("ipc$"),           QStringLiteral("sysvol"),
        QStringLiteral("domain"),    QStringLiteral("users"),          QStringLiteral("everyone"),
    };
    return reserves;
}

} // namespace tirolan
