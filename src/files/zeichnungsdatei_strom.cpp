/*
 * Moves the drawing file's bytes between disk, memory and fields, and gives Linux hints about the
 * pages they occupy. For reading, datei_ganz_lesen fills one buffer and a Tlesestrom walks it:
 * strings and blobs go through pruefen, which checks the length before it advances the position.
 * For writing, Tschreibstrom appends through platz and cuts texts to what their length field can
 * count. Elsewhere than on Linux the hints do nothing.
 */
#include "files/zeichnungsdatei_strom.h"

#include <limits>

#include <QFile>

#include "platform/ansi.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#endif

// Fields are copied with memcpy and no byte swap, so on a big-endian machine the bytes 01 00 would
// read as 256 instead of 1.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the drawing file is little-endian; this build assumes so");

namespace files {

void grosse_seiten_erbitten(void* anfang, qsizetype bytes)
{
#ifdef __linux__
    constexpr uintptr_t seite = uintptr_t(2) << 20;
    if (bytes < qsizetype(2 * seite)) return;
    // Start rounded up, end rounded down, so no neighbouring memory is touched: 6 MB from address
    // 3 MB give 4 MB to 8 MB.
    const uintptr_t a = (reinterpret_cast<uintptr_t>(anfang) + seite - 1) & ~(seite - 1);
    const uintptr_t e = (reinterpret_cast<uintptr_t>(anfang) + uintptr_t(bytes)) & ~(seite - 1);
    if (e > a) madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
#else
    (void)anfang;
    (void)bytes;
#endif
}

void zurueckschreiben_anstossen(int handle, qint64 von, qint64 bytes)
{
#ifdef __linux__
    if (handle >= 0 && von >= 0 && bytes > 0) sync_file_range(handle, von, bytes, SYNC_FILE_RANGE_WRITE);
#else
    (void)handle;
    (void)von;
    (void)bytes;
#endif
}

bool datei_ganz_lesen(QFile& datei, QByteArray& daten)
{
    const qint64 groesse = datei.size();
    if (groesse <= 0 || groesse > qint64(std::numeric_limits<qsizetype>::max() / 2)) {
        daten = datei.readAll();
        return datei.error() == QFileDevice::NoError;
    }
    daten.resize(qsizetype(groesse));
    // Must precede the first read: pages are assigned when first written, and resize does not fill
    // the new bytes.
    grosse_seiten_erbitten(daten.data(), daten.size());
    qsizetype gelesen = 0;
    while (gelesen < daten.size()) {
        const qint64 n = datei.read(daten.data() + gelesen, daten.size() - gelesen);
        if (n < 0) return false;
        // A file shorter than its reported size ends here; truncate then cuts off the unfilled
        // rest.
        if (n == 0) break;
        gelesen += qsizetype(n);
    }
    daten.truncate(gelesen);
    // A file that grew while being read: the rest as well, like readAll.
    if (gelesen == qsizetype(groesse) && !datei.atEnd()) daten += datei.readAll();
    return datei.error() == QFileDevice::NoError;
}

void Tlesestrom::gelesenes_freigeben()
{
#ifdef __linux__
    // A shared buffer (a caller's own bytes) stays as it is.
    if (!d.isDetached()) return;
    // Whole huge pages, as the buffer may be made of them.
    constexpr uintptr_t seite = uintptr_t(2) << 20;
    const uintptr_t anfang = reinterpret_cast<uintptr_t>(d.constData());
    const uintptr_t von = (anfang + uintptr_t(frei) + seite - 1) & ~(seite - 1);
    const uintptr_t bis = (anfang + uintptr_t(p)) & ~(seite - 1);
    if (bis <= von) return;
    // Dropped pages no longer hold the file's bytes, so setzen refuses positions before the new
    // mark. With the buffer at 1 MB and p at 6 MB, addresses 2 to 6 MB go and frei becomes 5 MB.
    if (madvise(reinterpret_cast<void*>(von), bis - von, MADV_DONTNEED) == 0) frei = qsizetype(bis - anfang);
#endif
}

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
    // Tries each offset in turn, so "{{|}" matches at its second byte.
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
    // More than the length byte holds would wrap: 300 characters would be announced as 44.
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
