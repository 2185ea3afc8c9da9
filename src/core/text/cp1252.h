#pragma once

#include <QByteArray>
#include <QString>

namespace tirolan {

// The 8-bit code pages of the Windows world, which Qt 6.4 does not decode by itself.
QChar DecodeCp1252(unsigned char octet);
QChar DecodeIso885915(unsigned char octet);
QString DepuisCp1252(const char *octets, qsizetype taille);
QString DepuisCp1252(const QByteArray &octets);

// True when the character has a place in Windows-1252.
bool DansCp1252(QChar c);

// The text as Windows-1252 can hold it: each character it lacks becomes "?".
QString VersCp1252Possible(const QString &texte);
// The bytes of the text in Windows-1252, each character it lacks written "?".
QByteArray VersCp1252(const QString &texte);

} // namespace tirolan
