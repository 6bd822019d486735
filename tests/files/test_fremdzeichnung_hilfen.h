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
    files::Tschreibstrom w;

    Zkx& tag(char t)
    {
        w.tag(t);
        return *this;
    }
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
    Dvg& zahl(const QByteArray& z) { return zeile(z); }
    // Coordinate: 3 bytes little-endian, micrometres.
    Dvg& c(uint32_t v)
    {
        d += char(v & 255);
        d += char((v >> 8) & 255);
        d += char((v >> 16) & 255);
        return *this;
    }
    Dvg& p(uint32_t x, uint32_t y) { return c(x).c(y); }
    // Word, high byte first.
    Dvg& w(int v)
    {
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
    Dvg& rgb(int r, int g, int bl) { return b(r).b(g).b(bl); }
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

} // namespace testdateien
