/*
 * Test helpers for swapping the temporary-directory environment variable, reading and writing
 * plain files and single-entry zip archives, encoding text as Latin-9, flattening a Noeud tree
 * into indented lines or " / "-joined paths, parsing CSV, and cutting elements out of XML. Each
 * function stands alone except XmlDeLArchive, which extracts through ArchiveZip into a
 * caller-chosen folder and reads the result back with LitFichier. ChangeDossierTemporaire returns
 * the previous value so a test can restore it by passing that value back.
 */
#include "outils_test.h"

#include "import/archive_zip.h"
#include "model/arbre.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#ifdef Q_OS_WIN
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace tirolan::test {

QString ChangeDossierTemporaire(const QString &dossier)
{
#ifdef Q_OS_WIN
    // Windows reads it from the process's wide environment.
    const QString avant = qEnvironmentVariable("TMP");
    // A null dossier passes nullptr, which removes TMP; otherwise the UTF-16 buffer goes straight
    // in because wchar_t is 16-bit on Windows.
    SetEnvironmentVariableW(L"TMP", dossier.isNull() ? nullptr : reinterpret_cast<const wchar_t *>(dossier.utf16()));
#else
    // The previous value is a null string when the variable was unset, so passing it back later
    // unsets it again.
    const QString avant = qEnvironmentVariable("TMPDIR");
    if (dossier.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", QFile::encodeName(dossier));
#endif
    return avant;
}


bool EcritFichier(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    // A short write counts as failure; the file closes when f goes out of scope.
    return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
}

QByteArray LitFichier(const QString &chemin)
{
    QFile f(chemin);
    // A missing or unreadable file gives an empty array, which looks the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool EcritZip(const QString &chemin, const QString &entree, const QByteArray &contenu)
{
    int err = 0;
    // ZIP_TRUNCATE discards any existing archive, so the result holds only this one entry.
    zip_t *z = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    const QByteArray nom = entree.toUtf8();
    // A freep of 0 leaves the buffer owned by contenu, which must stay alive until zip_close, when
    // libzip actually reads the data.
    zip_source_t *s = zip_source_buffer(z, contenu.constData(), zip_uint64_t(contenu.size()), 0);
    if (!s || zip_file_add(z, nom.constData(), s, ZIP_FL_ENC_UTF_8) < 0) {
        // After a failed add the source is still ours to free, and zip_discard closes without
        // writing anything.
        zip_source_free(s);
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}

QByteArray Latin9(const QString &texte)
{
    QByteArray r;
    r.reserve(texte.size());
    for (QChar c : texte) {
        // Code points below 0x100 become the same byte, and three Latin-9 characters are remapped,
        // so "€5" gives A4 35; anything else, including each half of a surrogate pair, becomes
        // '?'.
        switch (c.unicode()) {
        case 0x0153: r += char(0xBD); break; // œ
        case 0x0152: r += char(0xBC); break; // Œ
        case 0x20AC: r += char(0xA4); break; // €
        default: r += c.unicode() < 0x100 ? char(c.unicode()) : '?';
        }
    }
    return r;
}

QStringList LignesArbre(const Noeud *n, int niveau)
{
    // Each level adds two spaces, so a child of the root called at level 0 appears as "  texte".
    QStringList r{QString(niveau * 2, QLatin1Char(' ')) + n->texte()};
    for (int i = 0; i < n->nombreEnfants(); ++i)
        r += LignesArbre(n->enfant(i), niveau + 1);
    return r;
}

namespace {
// Depth-first, parent before children, with the starting node left out; a grandchild yields "A /
// B".
void Parcours(const Noeud *n, const QString &chemin, QStringList &r)
{
    for (int i = 0; i < n->nombreEnfants(); ++i) {
        const Noeud *e = n->enfant(i);
        const QString c = chemin.isEmpty() ? e->texte() : chemin + QStringLiteral(" / ") + e->texte();
        r.append(c);
        Parcours(e, c, r);
    }
}
} // namespace

QStringList CheminsArbre(const Noeud *n)
{
    QStringList r;
    Parcours(n, {}, r);
    return r;
}

QStringList LignesDuDernierChargement(const QStringList &journal)
{
    const qsizetype debut = journal.lastIndexOf(Commentaires::separateur());
    // Skips the separator and the line right after it; with no separator the result is empty.
    return debut < 0 ? QStringList() : journal.mid(debut + 2);
}

PDisciplineOuFonction LigneCode(const QString &fonction, const QString &code, const QString &libelle,
                                const QString &abreviation)
{
    auto r = std::make_unique<TDisciplineOuFonction>();
    r->setFonction(fonction);
    r->setCode(code);
    r->setDisciplineOuFonction(libelle);
    r->setAbreviation(abreviation);
    return r;
}

QList<QStringList> LitCsv(const QByteArray &contenu, QChar separateur)
{
    QString texte = QString::fromUtf8(contenu);
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    QList<QStringList> lignes;
    QStringList ligne;
    QString champ;
    bool entreGuillemets = false, commence = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (entreGuillemets) {
            // Inside quotes, a doubled quote is one literal quote.
            if (c == QLatin1Char('"') && i + 1 < texte.size() && texte.at(i + 1) == QLatin1Char('"')) {
                champ += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                entreGuillemets = false;
            } else {
                champ += c;
            }
        } else if (c == QLatin1Char('"') && champ.isEmpty()) {
            // Setting commence lets a line holding only "" still produce one empty field.
            entreGuillemets = commence = true;
        } else if (c == separateur) {
            ligne.append(champ);
            champ.clear();
            commence = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as one break, and an empty line yields a row with one empty field.
            if (c == QLatin1Char('\r') && i + 1 < texte.size() && texte.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ligne.append(champ);
            lignes.append(ligne);
            ligne.clear();
            champ.clear();
            commence = false;
        } else {
            champ += c;
            commence = true;
        }
    }
    // Keeps a last line that has no newline, while a trailing newline adds no extra row: "a,b\n"
    // gives one row [a, b].
    if (commence || !champ.isEmpty()) {
        ligne.append(champ);
        lignes.append(ligne);
    }
    return lignes;
}

QByteArray XmlDeLArchive(const QString &archive, const QString &dossier)
{
    ArchiveZip zip;
    if (!zip.ouvre(archive))
        return {};
    const QString chemin = QDir(dossier).filePath(QStringLiteral("extrait.xml"));
    if (!zip.extrait(zip.chercheEntree(QStringLiteral("ElevesSansAdresses.xml")), chemin))
        return {};
    return LitFichier(chemin);
}

QByteArray Element(const QByteArray &xml, const char *nom, const QString &cle)
{
    // The closing quote is part of the pattern, so cle "12" does not match ELEVE_ID="123".
    const QByteArray debut = QByteArray("<") + nom + " ELEVE_ID=\"" + cle.toLatin1() + '"';
    const QByteArray fin = QByteArray("</") + nom + '>';
    const qsizetype i = xml.indexOf(debut);
    if (i < 0)
        return {};
    const qsizetype j = xml.indexOf(fin, i);
    // The result runs from the start tag through the first matching closing tag after it,
    // inclusive.
    return j < 0 ? QByteArray() : xml.mid(i, j + fin.size() - i);
}

} // namespace tirolan::test
