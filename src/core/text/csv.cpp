#include "text/csv.h"

#include "text/fichier.h"

namespace tirolan {

namespace {
// What a reader may take for the end of a row or for nothing at all: the controls below U+0020,
// DEL, the C1 controls U+0080 to U+009F (bytes 0x80-0x9F of a Latin-1 file), and the line and
// paragraph separators U+2028 and U+2029, on which Unicode-aware readers split lines.
bool Controle(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

bool ControleOuBlanc(QChar c) { return c.unicode() <= 0x20; }

bool AMettreEntreGuillemets(const QString &texte, const RegleCsv &regle)
{
    switch (regle.guillemets) {
    case RegleCsv::Guillemets::Jamais: return false;
    case RegleCsv::Guillemets::SiNecessaire:
        return texte.contains(regle.separateur) || texte.contains(QLatin1Char('"'));
    case RegleCsv::Guillemets::TableDesCodes:
        return texte.contains(regle.separateur) || texte.contains(QLatin1Char('"'))
            || texte.startsWith(QLatin1Char('#'))
            || (!texte.isEmpty() && (ControleOuBlanc(texte.front()) || ControleOuBlanc(texte.back())));
    }
    return false;
}
} // namespace

void EcrivainCsv::ajouteChamp(QString &ligne, const QString &texte, bool premier) const
{
    if (!premier)
        ligne += m_regle.separateur;
    const qsizetype debut = ligne.size();
    const bool guillemets = AMettreEntreGuillemets(texte, m_regle);
    if (guillemets) {
        ligne += QLatin1Char('"');
        for (const QChar c : texte) {
            if (c == QLatin1Char('"'))
                ligne += QLatin1Char('"');
            ligne += c;
        }
        ligne += QLatin1Char('"');
    } else {
        ligne += texte;
    }
    if (!m_regle.controlesEnBlancs)
        return;
    // Blanked where they were written: the common field without a control character costs one
    // look at each character.
    QChar *c = ligne.data() + debut;
    for (QChar *fin = ligne.data() + ligne.size(); c != fin; ++c)
        if (Controle(*c))
            *c = QLatin1Char(' ');
}

QString EcrivainCsv::champ(const QString &texte) const
{
    QString r;
    ajouteChamp(r, texte, true);
    return r;
}

QString EcrivainCsv::ligne(const QStringList &champs) const
{
    QString r;
    bool premier = true;
    for (const QString &c : champs) {
        ajouteChamp(r, c, premier);
        premier = false;
    }
    return r;
}

QString EcrivainCsv::ligne(std::initializer_list<QString> champs) const
{
    QString r;
    bool premier = true;
    for (const QString &c : champs) {
        ajouteChamp(r, c, premier);
        premier = false;
    }
    return r;
}

Resultat<QList<QStringList>> LitCsv(const QString &texte, QChar separateur)
{
    QList<QStringList> lignes;
    QStringList ligne;
    QString champ;
    bool entreGuillemets = false, commencee = false;
    int numero = 1;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        if (entreGuillemets) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && texte.at(i + 1) == QLatin1Char('"')) {
                    champ += c;
                    ++i;
                } else {
                    entreGuillemets = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++numero;
                champ += c;
            }
        } else if (c == QLatin1Char('"') && champ.isEmpty()) {
            entreGuillemets = commencee = true;
        } else if (c == separateur) {
            ligne.append(champ);
            champ.clear();
            commencee = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && texte.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (commencee || !champ.isEmpty()) {
                ligne.append(champ);
                lignes.append(ligne);
            }
            ligne.clear();
            champ.clear();
            commencee = false;
            ++numero;
        } else {
            champ += c;
            commencee = true;
        }
    }
    if (entreGuillemets)
        return Echec{QStringLiteral("ligne %1 : un champ entre guillemets n'est jamais fermé").arg(numero)};
    if (commencee || !champ.isEmpty()) {
        ligne.append(champ);
        lignes.append(ligne);
    }
    return lignes;
}

QByteArray EcrivainCsv::contenu(const QStringList &lignes) { return TexteUtf8AvecBom(lignes); }

} // namespace tirolan
