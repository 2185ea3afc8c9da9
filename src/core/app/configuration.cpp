#include "app/configuration.h"

#include "text/fichier_texte.h"

#include "version.h"

#include "text/fichier.h"
#include "import/xml_scanner.h"
#include "text/comparaison.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace tirolan {

bool TexteVersBooleen(const QString &texte, bool *ok)
{
    // A number is written with ASCII digits, a sign, a French decimal comma and an exponent,
    // nothing else: no blank of any kind, no group separator, no "nan" or "inf". Its value only
    // matters as zero or not, so a number too large for a double is still a number, and true.
    static const QRegularExpression nombre(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?")));
    if (nombre.match(texte).hasMatch()) {
        *ok = true;
        const qsizetype e = texte.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
        const QStringView mantisse = QStringView(texte).left(e < 0 ? texte.size() : e);
        return std::any_of(mantisse.begin(), mantisse.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    }
    if (texte.compare(u"true", Qt::CaseInsensitive) == 0) {
        *ok = true;
        return true;
    }
    if (texte.compare(u"false", Qt::CaseInsensitive) == 0) {
        *ok = true;
        return false;
    }
    *ok = false;
    return false;
}

void LitConfiguration(const QString &chemin, Options &options)
{
    if (!RaisonNonLisible(chemin).isEmpty())
        return;
    XmlScanner scanner;
    scanner.LoadFromFile(chemin);
    while (scanner.Scan()) {
        if (scanner.CurPartType() != XmlScanner::ptContent)
            continue;
        bool *drapeau = options.parNom(scanner.CurName());
        if (!drapeau)
            continue;
        bool ok = false;
        const bool valeur = TexteVersBooleen(scanner.CurContent(), &ok);
        if (!ok)
            return; // the first bad value ends the reading; what was set stays set
        *drapeau = valeur;
    }
}

QString BaliseXML(const QString &nom, int valeur) { return QStringLiteral("<%1>%2</%1>").arg(nom).arg(valeur); }

QByteArray ContenuConfiguration(const Options &options)
{
    const QString racine = QStringLiteral("ZelmorTirolan");
    QStringList lignes;
    lignes << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
           << QStringLiteral("<CONFIGURATION_%1>").arg(racine) << QStringLiteral("<Info>")
           << QStringLiteral("<Version>") % VersionTirolan % QStringLiteral("</Version>")
           << QStringLiteral("<Copyright>Copyright © Zelmor Dev – Tirolan</Copyright>") << QStringLiteral("</Info>")
           << QString();
    for (const auto &c : Options::Cles())
        lignes << BaliseXML(QString::fromUtf16(c.nom), (options.*c.drapeau) ? 1 : 0);
    lignes << QStringLiteral("</CONFIGURATION_%1>").arg(racine);
    return TexteUtf8AvecBom(lignes);
}

Resultat<> EcritConfiguration(const QString &chemin, const Options &options)
{
    // Qt hands long paths to Windows in the form it accepts: the path is given as it is.
    return EcritFichierEntier(chemin, ContenuConfiguration(options));
}

} // namespace tirolan
