#include "files/zeichnungsdatei_strom.h"

#include "platform/ansi.h"

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the drawing file is little-endian; this build assumes so");

namespace files {

QString Tlesestrom::kurztext()
{
    const qsizetype n = byte();
    const qsizetype a = pruefen(n);
    return platform::von_ansi(d.constData() + a, n);
}

QString Tlesestrom::langtext()
{
    const qsizetype n = uint16();
    const qsizetype a = pruefen(n);
    return platform::von_ansi(d.constData() + a, n);
}

QByteArray Tlesestrom::bytes(qsizetype n)
{
    const qsizetype a = pruefen(n);
    return d.mid(a, n);
}

QByteArray Tlesestrom::blob()
{
    const int32_t n = int32();
    if (n < 0 || n > rest()) throw Tdateidefekt{"Blocklänge ungültig"};
    return bytes(n);
}

bool Tlesestrom::trenner()
{
    if (rest() < 3) {
        p = d.size();
        return false;
    }
    const char* z = d.constData() + p;
    p += 3;
    return z[0] == '{' && z[1] == '|' && z[2] == '}';
}

bool Tlesestrom::trenner_suchen()
{
    const char* z = d.constData();
    const qsizetype n = d.size();
    for (qsizetype i = p; i + 3 <= n; ++i) {
        if (z[i] == '{' && z[i + 1] == '|' && z[i + 2] == '}') {
            p = i + 3;
            return true;
        }
    }
    p = n;
    return false;
}

// Straight into the buffer: one byte per character, no copy of the text.
void Tschreibstrom::ansi(const QString& s, qsizetype n)
{
    char* z = platz(n);
    const QChar* q = s.constData();
    for (qsizetype i = 0; i < n; ++i)
        z[i] = static_cast<char>(platform::ansi_byte(q[i]));
}

void Tschreibstrom::kurztext(const QString& s)
{
    const qsizetype n = std::min<qsizetype>(s.size(), 255);
    byte(static_cast<uint8_t>(n));
    ansi(s, n);
}

void Tschreibstrom::langtext(const QString& s)
{
    const qsizetype n = std::min<qsizetype>(s.size(), 65535);
    uint16(static_cast<uint16_t>(n));
    ansi(s, n);
}

void Tschreibstrom::blob(const QByteArray& b)
{
    int32(static_cast<int32_t>(b.size()));
    bytes(b);
}

} // namespace files
