/*
 * Converts between Windows-1252 bytes and text one unit at a time, so the length stays the same
 * both ways. Only 0x80 to 0x9F need the table; the other codes equal their Unicode values. Byte
 * 0x80 becomes U+20AC, and the reverse search finds that at index 0 and returns 0x80.
 */
#include "platform/ansi.h"

namespace platform {

namespace {
// 0x80..0x9F; the five unassigned bytes map to the C1 control of the same value
// so that a file round-trips byte for byte.
constexpr char16_t tabelle[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QChar ansi_zeichen(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) return QChar(tabelle[b - 0x80]);
    return QChar(char16_t(b));
}

unsigned char ansi_byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (tabelle[i] == u) return static_cast<unsigned char>(0x80 + i);
    // A character beyond U+FFFF arrives as two UTF-16 units and so becomes two question marks.
    return '?';
}

QString von_ansi(const char* data, qsizetype laenge)
{
    QString s;
    s.resize(laenge);
    QChar* z = s.data();
    for (qsizetype i = 0; i < laenge; ++i)
        z[i] = ansi_zeichen(static_cast<unsigned char>(data[i]));
    return s;
}

QString von_ansi(const QByteArray& bytes) { return von_ansi(bytes.constData(), bytes.size()); }

QByteArray nach_ansi(const QString& text)
{
    QByteArray b;
    b.resize(text.size());
    char* z = b.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        z[i] = static_cast<char>(ansi_byte(text[i]));
    return b;
}

} // namespace platform
