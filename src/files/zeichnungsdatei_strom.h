#pragma once
// Little-endian byte streams of the native drawing file. The reading stream
// never reads outside its data: a read past the end, a length beyond the
// remaining bytes or a value the caller refuses throws Tdateidefekt, which the
// drawing reader turns into "file is broken". Texts are Windows-1252.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

class QFile;

namespace files {

// Asks the system to back a large buffer not yet written to with huge
// pages: a drawing file is tens of megabytes, and faulting that in 4 KB pages
// costs more than building it. Nothing happens for small buffers or where
// the system has no such pages.
void grosse_seiten_erbitten(void* anfang, qsizetype bytes);

// Starts writing bytes already handed to a file (handle) out to the disk
// without waiting for it: the sync at the end of a large save then finds
// most of the file on the disk. Nothing happens where the system cannot.
void zurueckschreiben_anstossen(int handle, qint64 von, qint64 bytes);

// The whole file into `daten` (into huge pages where the system has them);
// false on a read error.
bool datei_ganz_lesen(QFile& datei, QByteArray& daten);

// Thrown for data that cannot be a valid drawing file.
struct Tdateidefekt {
    const char* grund = "";
};

// The record separator "{|}".
inline constexpr char satztrenner[3] = {'{', '|', '}'};

class Tlesestrom {
public:
    Tlesestrom() = default;
    explicit Tlesestrom(QByteArray daten) : d(std::move(daten)), p(0) {}

    qsizetype position() const { return p; }
    qsizetype groesse() const { return d.size(); }
    qsizetype rest() const { return d.size() - p; }
    bool am_ende() const { return p >= d.size(); }
    // Moves to an absolute position inside 0..groesse.
    void setzen(qsizetype neu)
    {
        if (neu < frei || neu > d.size()) throw Tdateidefekt{"Position außerhalb"};
        p = neu;
    }
    void ueberspringen(qsizetype n) { setzen(pruefen(n) + n); }
    // The bytes; those before gelesenes_freigeben's mark are gone.
    const QByteArray& daten() const { return d; }

    // Gives the memory of the bytes before the current position back to the
    // system, when the stream alone holds them: a large file need not stay
    // whole while the records it holds are built. The caller reads none of
    // them again.
    void gelesenes_freigeben();

    uint8_t byte() { return static_cast<uint8_t>(d.constData()[pruefen(1)]); }
    int8_t int8() { return static_cast<int8_t>(byte()); }
    uint16_t uint16() { return lesen<uint16_t>(); }
    int16_t int16() { return lesen<int16_t>(); }
    int32_t int32() { return lesen<int32_t>(); }
    float float32() { return lesen<float>(); }
    double float64() { return lesen<double>(); }

    // Finite number, else the file is broken.
    float float32_endlich()
    {
        const float v = float32();
        if (!std::isfinite(v)) throw Tdateidefekt{"Zahl ungültig"};
        return v;
    }
    double float64_endlich()
    {
        const double v = float64();
        if (!std::isfinite(v)) throw Tdateidefekt{"Zahl ungültig"};
        return v;
    }

    // Short string: length byte, then that many bytes.
    QString kurztext();
    // Long text: uint16 length, then that many bytes.
    QString langtext();
    // n raw bytes (n checked against the remaining bytes).
    QByteArray bytes(qsizetype n);
    // Blob: int32 length (0 .. remaining bytes), then the bytes.
    QByteArray blob();
    // Reads three bytes and tells whether they are "{|}" (false at the end of
    // the data, without throwing).
    bool trenner();
    // Moves forward byte by byte until "{|}" has been read; false when the
    // data ends first (the position is then at the end).
    bool trenner_suchen();

private:
    // Start of n readable bytes at the current position; advances past them.
    qsizetype pruefen(qsizetype n)
    {
        if (n < 0 || n > d.size() - p) throw Tdateidefekt{"Datei zu kurz"};
        const qsizetype a = p;
        p += n;
        return a;
    }
    template <class T>
    T lesen()
    {
        T v;
        std::memcpy(&v, d.constData() + pruefen(sizeof(T)), sizeof(T));
        return v;
    }

    QByteArray d;
    qsizetype p = 0;
    qsizetype frei = 0; // bytes before this were given back
};

// Where a stream hands its bytes while it is written (a file): the stream
// keeps only what it has not handed on yet. Each call says whether it worked.
struct Tabfluss {
    std::function<bool(const char*, qsizetype)> anhaengen;
    // Overwrites bytes already handed on, at a position from the start.
    std::function<bool(qsizetype, const char*, qsizetype)> ueberschreiben;
    // Drops everything handed on after the first `laenge` bytes.
    std::function<bool(qsizetype)> kuerzen;
};

// Thrown when the stream's destination refuses bytes.
struct Tabflussfehler {};

// Appends to a buffer that grows in large steps (a drawing file is written
// in millions of small fields). With a destination, abgeben() hands the
// bytes written so far on; positions still count from the stream's start.
class Tschreibstrom {
public:
    Tschreibstrom() = default;
    Tschreibstrom(const Tschreibstrom&) = delete;
    Tschreibstrom& operator=(const Tschreibstrom&) = delete;
    void reservieren(qsizetype n)
    {
        if (n > kap) wachsen(n);
    }
    qsizetype groesse() const { return abgegeben + n; }
    // Drops everything after the first `laenge` bytes.
    void kuerzen(qsizetype laenge)
    {
        if (laenge >= abgegeben) {
            n = std::min(n, laenge - abgegeben);
            return;
        }
        if (!abfluss || !abfluss->kuerzen(laenge)) throw Tabflussfehler{};
        abgegeben = laenge;
        n = 0;
    }
    void abfluss_setzen(const Tabfluss* ziel) { abfluss = ziel; }
    // Hands the bytes written so far to the destination once there are at
    // least `ab` of them.
    void abgeben(qsizetype ab = 0)
    {
        if (!abfluss || n < ab || n == 0) return;
        if (!abfluss->anhaengen(a, n)) throw Tabflussfehler{};
        abgegeben += n;
        n = 0;
    }
    // A copy of the bytes written so far.
    // (With a destination: the bytes not handed on yet.)
    QByteArray daten() const { return d.left(n); }
    // The bytes written (the stream is empty afterwards).
    QByteArray nehmen()
    {
        d.truncate(n);
        n = 0;
        abgegeben = 0;
        a = nullptr;
        kap = 0;
        return std::move(d);
    }

    void byte(uint8_t v) { *platz(1) = static_cast<char>(v); }
    void int8(int8_t v) { byte(static_cast<uint8_t>(v)); }
    void uint16(uint16_t v) { schreiben(v); }
    void int16(int16_t v) { schreiben(v); }
    void int32(int32_t v) { schreiben(v); }
    void float32(float v) { schreiben(v); }
    void float64(double v) { schreiben(v); }
    void tag(char t) { *platz(1) = t; }
    void tag(uint8_t t) { byte(t); }

    // Short string: at most the first 255 bytes are kept.
    void kurztext(const QString& s);
    // Long text: at most the first 65535 bytes are kept.
    void langtext(const QString& s);
    void bytes(const QByteArray& b) { bytes(b.constData(), b.size()); }
    void bytes(const char* p, qsizetype anzahl)
    {
        if (anzahl > 0) std::memcpy(platz(anzahl), p, size_t(anzahl));
    }
    void blob(const QByteArray& b);
    void trenner() { bytes(satztrenner, 3); }

    // Room for at least `anzahl` bytes at the end, for a Tfeldschreiber; the
    // bytes count as written once weiter_bis is given the writer's end.
    char* platz_fuer(qsizetype anzahl)
    {
        if (n + anzahl > kap) wachsen(std::max<qsizetype>(n + anzahl, kap + kap / 2 + 4096));
        return a + n;
    }
    void weiter_bis(const char* ende) { n = ende - a; }

    // Overwrites bytes already written (a header field known only later).
    void uint16_an(qsizetype position, uint16_t v)
    {
        char b[2];
        std::memcpy(b, &v, 2);
        bytes_an(position, b, 2);
    }
    void bytes_an(qsizetype position, const char* p, qsizetype anzahl)
    {
        if (position < 0 || anzahl < 0 || position + anzahl > abgegeben + n) return;
        // The part still in the buffer, then the part already handed on.
        const qsizetype vorne = std::clamp<qsizetype>(abgegeben - position, 0, anzahl);
        if (vorne < anzahl) std::memcpy(a + (position + vorne - abgegeben), p + vorne, size_t(anzahl - vorne));
        if (vorne > 0 && (!abfluss || !abfluss->ueberschreiben(position, p, vorne))) throw Tabflussfehler{};
    }

private:
    void ansi(const QString& s, qsizetype anzahl);
    // The buffer's start is kept as a plain pointer: a field written through
    // QByteArray::data() would pay a detach check each time.
    char* platz(qsizetype anzahl)
    {
        if (n + anzahl > kap) wachsen(std::max<qsizetype>(n + anzahl, kap + kap / 2 + 4096));
        char* z = a + n;
        n += anzahl;
        return z;
    }
    void wachsen(qsizetype neu)
    {
        d.resize(neu);
        a = d.data();
        kap = d.size();
        grosse_seiten_erbitten(a, kap);
    }
    template <class T>
    void schreiben(T v)
    {
        std::memcpy(platz(sizeof(T)), &v, sizeof(T));
    }

    QByteArray d;
    char* a = nullptr;
    qsizetype kap = 0;
    qsizetype n = 0;
    const Tabfluss* abfluss = nullptr;
    qsizetype abgegeben = 0;
};

// Fields of a record of known greatest length, written into room reserved
// with Tschreibstrom::platz_fuer without a bound check per field (a plan has
// a million such records).
class Tfeldschreiber {
public:
    explicit Tfeldschreiber(char* anfang) : z(anfang) {}
    const char* ende() const { return z; }

    void byte(uint8_t v) { *z++ = static_cast<char>(v); }
    void int8(int8_t v) { byte(static_cast<uint8_t>(v)); }
    void uint16(uint16_t v) { schreiben(v); }
    void int16(int16_t v) { schreiben(v); }
    void int32(int32_t v) { schreiben(v); }
    void float32(float v) { schreiben(v); }
    void float64(double v) { schreiben(v); }
    void tag(char t) { *z++ = t; }
    void tag(uint8_t t) { byte(t); }
    void trenner()
    {
        std::memcpy(z, satztrenner, 3);
        z += 3;
    }

private:
    template <class T>
    void schreiben(T v)
    {
        std::memcpy(z, &v, sizeof(T));
        z += sizeof(T);
    }
    char* z;
};

} // namespace files
