#pragma once
// Drawing and text files are Windows-1252. Convert only at the file boundary.

#include <QByteArray>
#include <QString>

namespace platform {

// Bytes in Windows-1252 to text. Every byte maps to one character.
QString von_ansi(const QByteArray& bytes);
QString von_ansi(const char* data, qsizetype laenge);

// Text to Windows-1252; a character without a byte becomes '?'.
QByteArray nach_ansi(const QString& text);

// One character each way.
QChar ansi_zeichen(unsigned char b);
unsigned char ansi_byte(QChar c);

} // namespace platform
