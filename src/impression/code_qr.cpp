/*
 * Encodes a text's UTF-8 bytes as a QR matrix through libqrencode, failing with a French reason on
 * an empty or oversized text, and turns a connection address into the encoded URL text that goes
 * into such a code.
 */
#include "impression/code_qr.h"

#include <qrencode.h>

#include <QUrl>

#include <memory>

namespace tirolan {

Resultat<MatriceQr> CodeQr(const QString &texte)
{
    if (texte.isEmpty())
        return Echec{QStringLiteral("Aucun texte à mettre dans le code QR.")};
    const QByteArray octets = texte.toUtf8();
    // Version 0: the smallest code that holds the bytes.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(octets.size()), reinterpret_cast<const unsigned char *>(octets.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return Echec{QStringLiteral("Le texte \"%1\" ne tient pas dans un code QR.").arg(texte)};
    MatriceQr m;
    m.cote = code->width;
    m.modules.resize(size_t(m.cote) * size_t(m.cote));
    for (size_t i = 0; i < m.modules.size(); ++i)
        m.modules[i] = (code->data[i] & 1) != 0; // the lowest bit is the module's colour
    return m;
}

QString TexteQrAdresse(const QString &adresse)
{
    const QUrl url(adresse, QUrl::StrictMode);
    // Only an address with both a scheme and a host is re-encoded; a bare name such as "intranet"
    // or a malformed URL stays as typed.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return adresse;
    return QString::fromLatin1(url.toEncoded());
}

} // namespace tirolan
