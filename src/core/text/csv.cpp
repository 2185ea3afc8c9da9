#include "text/csv.h"

#include "text/cp1252.h"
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
    // Fields are taken whole where they hold no quote (the usual case), character by character
    // only between quotes.
    QList<QStringList> lignes;
    QStringList ligne;
    int numero = 1;
    const qsizetype n = texte.size();
    const QChar *d = texte.constData();
    qsizetype i = 0;
    const auto finDeLigne = [&](qsizetype j) { return d[j] == QLatin1Char('\r') || d[j] == QLatin1Char('\n'); };
    // Blank lines are skipped, counted all the same.
    const auto sauteLignesVides = [&] {
        while (i < n && finDeLigne(i)) {
            if (d[i] == QLatin1Char('\n') || i + 1 >= n || d[i + 1] != QLatin1Char('\n'))
                ++numero;
            ++i;
        }
    };
    sauteLignesVides();
    while (i < n) {
        QString champ;
        if (d[i] == QLatin1Char('"')) {
            const int debut = numero;
            ++i;
            bool ferme = false;
            while (i < n) {
                if (d[i] == QLatin1Char('"')) {
                    if (i + 1 < n && d[i + 1] == QLatin1Char('"')) {
                        champ += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    ferme = true;
                    break;
                }
                const qsizetype j = i;
                while (i < n && d[i] != QLatin1Char('"')) {
                    if (d[i] == QLatin1Char('\n'))
                        ++numero;
                    ++i;
                }
                champ += QStringView(d + j, i - j);
            }
            if (!ferme)
                return Echec{QStringLiteral("ligne %1 : un champ entre guillemets n'est jamais fermé").arg(debut)};
            // What follows the closing quote up to the separator stays part of the field.
            const qsizetype j = i;
            while (i < n && d[i] != separateur && !finDeLigne(i))
                ++i;
            champ += QStringView(d + j, i - j);
        } else {
            const qsizetype j = i;
            while (i < n && d[i] != separateur && !finDeLigne(i))
                ++i;
            champ = QString(d + j, i - j);
        }
        ligne.append(std::move(champ));
        if (i < n && d[i] == separateur) {
            ++i;
            if (i == n || finDeLigne(i))
                ligne.append(QString()); // a separator ends the line: one empty field after it
            else
                continue;
        }
        if (i < n) {
            if (d[i] == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n'))
                ++i;
            ++i;
            ++numero;
        }
        lignes.append(std::move(ligne));
        ligne = QStringList();
        sauteLignesVides();
    }
    return lignes;
}

QByteArray EcrivainCsv::contenu(const QStringList &lignes) { return TexteUtf8AvecBom(lignes); }

QByteArray EcrivainCsv::contenu(const QStringList &lignes, Encodage encodage)
{
    if (encodage == Encodage::Utf8AvecBom)
        return TexteUtf8AvecBom(lignes);
    QByteArray r;
    for (const QString &l : lignes) {
        r += encodage == Encodage::Windows1252 ? VersCp1252(l) : l.toUtf8();
        r += "\r\n";
    }
    return r;
}

} // namespace tirolan
