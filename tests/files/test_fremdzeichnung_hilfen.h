/*
 * Assembles test drawings through two chaining writers that append to a buffer and return
 * themselves, so a call chain reads in file order. Zkx writes its head on construction from a
 * Zkxkopf, then takes tagged records, and ends with ende() before daten() hands out the bytes. Dvg
 * starts empty; dvg_zeichnung fills in the text head and returns the writer, so that a caller can
 * go on with the binary calls. Neither class checks counts or record shapes, which lets a caller
 * write malformed input too.
 */
#pragma once
// Writers of small ZKX and DVG files, field by field after the formats'
// record tables, for the reader tests, the fuzz seeds and the benchmark.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "files/zeichnungsdatei_strom.h"

namespace testdateien {

// ---- ZKX ----

struct Zkxkopf {
    // Nine bytes in all; the explicit lengths keep the literals' terminating zeros out.
    QByteArray signatur = QByteArray("\x03ZKX", 4) + QByteArray("\x01\x02\x03\x04\x05", 5);
    uint16_t breite = 420, hoehe = 297;
    uint8_t quer = 0;
    uint16_t hoehenrand1 = 0, hoehenrand2 = 0, breitenrand1 = 0, breitenrand2 = 0;
    std::vector<double> stifte = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
    std::vector<QString> ebenen = {QStringLiteral("Grundriss"), QString()};
    uint8_t aktuelle_ebene = 1;
    uint8_t einheit = 2;
    double einheitenfaktor = 0.1;
    double massstab = 50;
};

class Zkx {
public:
    explicit Zkx(const Zkxkopf& k = {});
    // Public so that callers can write what the chaining methods lack, such as float32 values or a
    // point count between tag and coordinates.
    files::Tschreibstrom w;

    Zkx& tag(char t)
    {
        w.tag(t);
        return *this;
    }
    // Writes the bare doubles without a count; records of variable length need their count written
    // first.
    Zkx& punkte(std::initializer_list<double> v)
    {
        for (double d : v)
            w.float64(d);
        return *this;
    }
    Zkx& byte(uint8_t v)
    {
        w.byte(v);
        return *this;
    }
    Zkx& u16(uint16_t v)
    {
        w.uint16(v);
        return *this;
    }
    Zkx& text(const QString& t)
    {
        w.kurztext(t);
        return *this;
    }
    // Appends only the end tag; daten() does not add it, so skipping this call leaves the stream
    // without one.
    Zkx& ende() { return tag('Z'); }
    QByteArray daten() const { return w.daten(); }
};

// ---- DVG ----

class Dvg {
public:
    QByteArray d;

    Dvg& zeile(const QByteArray& z)
    {
        d += z + "\r\n";
        return *this;
    }
    // Takes the number as text and writes it unchanged, so the caller decides on its spelling,
    // such as "0.0001".
    Dvg& zahl(const QByteArray& z) { return zeile(z); }
    // Coordinate: 3 bytes little-endian, micrometres.
    Dvg& c(uint32_t v)
    {
        // Bits above the low 24 are dropped. 100000 (0x0186A0) becomes A0 86 01.
        d += char(v & 255);
        d += char((v >> 8) & 255);
        d += char((v >> 16) & 255);
        return *this;
    }
    Dvg& p(uint32_t x, uint32_t y) { return c(x).c(y); }
    // Word, high byte first.
    Dvg& w(int v)
    {
        // The cast wraps negative values to two's complement: -1 is written as FF FF, 258 as 01
        // 02.
        const uint16_t u = uint16_t(v);
        d += char(u >> 8);
        d += char(u & 255);
        return *this;
    }
    Dvg& b(int v)
    {
        d += char(uint8_t(v));
        return *this;
    }
    // Count n: stored as n - 1 in two bytes, a third byte unused.
    Dvg& n(int v) { return b((v - 1) & 255).b(((v - 1) >> 8) & 255).b(0); }
    // The last parameter is bl because one named b would hide the method b called here.
    Dvg& rgb(int r, int g, int bl) { return b(r).b(g).b(bl); }
    // Copies both integers in the host's byte order, eight bytes in all, unlike c and w, whose
    // shifts fix the order.
    Dvg& v(int32_t x, int32_t y)
    {
        d.append(reinterpret_cast<const char*>(&x), 4);
        d.append(reinterpret_cast<const char*>(&y), 4);
        return *this;
    }
};

// The text part of a DVG drawing up to the element stream: format 4 (A4
// landscape), orientation 0, no margins, scale 1:100, unit cm, pens marker 8.
Dvg dvg_zeichnung(const QByteArray& format = "104", const QByteArray& ausrichtung = "0",
                  const QByteArray& einheit = "1", const QByteArray& stiftmarke = "8");

// A ZKX file of `elemente` records of every kind in turn.
QByteArray zkx_gross(int elemente);

// ---- definitions ----

inline Zkx::Zkx(const Zkxkopf& k)
{
    w.bytes(k.signatur);
    w.kurztext(QStringLiteral("Titel"));
    w.uint16(k.breite);
    w.uint16(k.hoehe);
    w.byte(k.quer);
    w.uint16(k.hoehenrand1);
    w.uint16(k.hoehenrand2);
    w.uint16(k.breitenrand1);
    w.uint16(k.breitenrand2);
    w.byte(uint8_t(k.stifte.size()));
    for (double s : k.stifte)
        w.float64(s);
    // A two-byte count, so up to 65535 layers fit; each layer is then its name followed by two
    // zero bytes.
    w.uint16(uint16_t(k.ebenen.size()));
    for (const QString& e : k.ebenen) {
        w.kurztext(e);
        w.byte(0);
        w.byte(0);
    }
    w.byte(k.aktuelle_ebene);
    w.bytes(QByteArray(74, '\0'));
    // Settings block, 89 bytes.
    w.byte(k.einheit);
    w.float64(k.einheitenfaktor);
    w.byte(1);                  // automatic text position
    w.bytes(QByteArray(5, 1));  // terminator kind, decimals, three signs
    w.float64(k.massstab);
    w.bytes(QByteArray(2, 0));
    w.byte(0);                  // show unit
    w.byte(1);                  // imperial decimals
    w.bytes(QByteArray(4, 0));
    w.float64(0.5);             // dimension-line pen width
    w.float64(0.5);             // dimension-line pen
    w.float64(3.5);
    w.float64(2.5);
    w.float64(0);
    w.float64(1.5);             // arrow gap
    w.float64(3);
    w.bytes(QByteArray(2, 0));
}

inline Dvg dvg_zeichnung(const QByteArray& format, const QByteArray& ausrichtung, const QByteArray& einheit,
                         const QByteArray& stiftmarke)
{
    Dvg d;
    d.zeile("Tessaplumbix DVG").zeile("Kommentar");
    d.zahl("2").zeile("HELVETIC.FNT").zeile("TIMES.FNT");
    d.zahl(format).zahl(ausrichtung);
    // Text that is no number converts to 0 and gives -100, which adds no size lines. "111" gives
    // 11 and adds them, "112" gives 12 and does not.
    const int code = format.toInt() - 100;
    if ((code >= 6 && code <= 11) || code >= 17) d.zahl("500").zahl("400");
    d.zahl("0").zahl("0").zahl("0").zahl("0");
    d.zahl("1").zahl("0").zahl("0.0001").zeile("x").zahl("0").zahl(einheit).zahl("0").zahl("0");
    d.zahl(stiftmarke);
    if (stiftmarke == "8") {
        for (const char* s : {"180", "250", "350", "500", "700", "1000", "1400", "2000"})
            d.zahl(s);
        // With the eight widths above these make fourteen lines, as many as the zeros in the other
        // branch.
        d.zahl("123456789").zahl("250").zahl("5000").zahl("3000").zahl("0").zahl("0");
    } else {
        for (int i = 0; i < 14; ++i)
            d.zahl("0");
    }
    d.zahl("0");
    // The names end in a 0xFF byte instead of a line break, so they go straight into the buffer
    // and not through zeile: Name0 FF Name1 FF, up to Name249.
    for (int i = 0; i < 250; ++i)
        d.d += QByteArray("Name") + QByteArray::number(i) + char(0xFF);
    return d;
}

inline QByteArray zkx_gross(int elemente)
{
    Zkx z;
    for (int i = 0; i < elemente; ++i) {
        // a stays below 400 and b is at most 273, so with the largest offsets, 9 and 8, the
        // coordinates remain inside the default 420 by 297 sheet.
        const double a = i % 400, b = (i * 7) % 280;
        switch (i % 8) {
        case 0: z.tag('L').punkte({a, b, a + 5, b + 5}); break;
        case 1: z.tag('B').punkte({a, b, 3, 2}).w.float32(0), z.w.float32(360), z.w.float32(0); break;
        case 2:
            // The count is in points, not doubles: 4 here stands for the eight values that follow.
            z.tag('F').w.uint16(4);
            z.punkte({a, b, a + 4, b, a + 4, b + 4, a, b + 4});
            break;
        case 3: z.tag('K').punkte({a, b, a + 9, b, a + 3, b + 3, a + 6, b + 3}); break;
        case 4:
            z.tag('A').w.uint16(3);
            z.punkte({a, b, a + 2, b + 3, a + 4, b});
            break;
        // The mask keeps the low 24 bits of i, so the value changes from one such record to the
        // next.
        case 5: z.tag('C').w.int32(i & 0xFFFFFF), z.tag('R').punkte({a, b, a, b + 8}); break;
        case 6: z.tag('W').punkte({a, b, a + 8, b}); break;
        case 7: z.tag('O').punkte({a, b + 1, a + 8, b + 1}); break;
        }
    }
    // With elemente at 0 or below the loop does not run, and the result is the head plus the end
    // tag.
    return z.ende().daten();
}

} // namespace testdateien
