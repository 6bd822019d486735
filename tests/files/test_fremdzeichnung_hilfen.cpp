/*
 * Builds byte images of two drawing formats in memory: a ZKX head written by the constructor, the
 * text head of a DVG drawing, and a whole ZKX file with a chosen number of elements. Each write
 * appends to one growing buffer, so the order of the statements is the file layout. zkx_gross lets
 * the constructor write the default head first, then appends records and closes with the end tag.
 */
#include "test_fremdzeichnung_hilfen.h"

namespace testdateien {

Zkx::Zkx(const Zkxkopf& k)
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
    // The count goes out as one byte ahead of the values, so up to 255 pens keep count and data in
    // step; 256 would be written as 0.
    w.byte(uint8_t(k.stifte.size()));
    for (double s : k.stifte)
        w.float64(s);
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

Dvg dvg_zeichnung(const QByteArray& format, const QByteArray& ausrichtung, const QByteArray& einheit,
                  const QByteArray& stiftmarke)
{
    Dvg d;
    d.zeile("Tessaplumbix DVG").zeile("Kommentar");
    d.zahl("2").zeile("HELVETIC.FNT").zeile("TIMES.FNT");
    d.zahl(format).zahl(ausrichtung);
    const int code = format.toInt() - 100;
    // Codes 6 to 11 and from 17 up take two more lines: "106" gives 6 and adds 500 and 400, "104"
    // gives 4 and adds nothing.
    if ((code >= 6 && code <= 11) || code >= 17) d.zahl("500").zahl("400");
    d.zahl("0").zahl("0").zahl("0").zahl("0");
    d.zahl("1").zahl("0").zahl("0.0001").zeile("x").zahl("0").zahl(einheit).zahl("0").zahl("0");
    d.zahl(stiftmarke);
    if (stiftmarke == "8") {
        for (const char* s : {"180", "250", "350", "500", "700", "1000", "1400", "2000"})
            d.zahl(s);
        d.zahl("123456789").zahl("250").zahl("5000").zahl("3000").zahl("0").zahl("0");
    } else {
        // Fourteen zeros match the eight widths plus six values of the other branch, so the line
        // count is the same for either marker.
        for (int i = 0; i < 14; ++i)
            d.zahl("0");
    }
    d.zahl("0");
    for (int i = 0; i < 250; ++i)
        d.d += QByteArray("Name") + QByteArray::number(i) + char(0xFF);
    return d;
}

QByteArray zkx_gross(int elemente)
{
    Zkx z;
    for (int i = 0; i < elemente; ++i) {
        const double a = i % 400, b = (i * 7) % 280;
        switch (i % 8) {
        case 0: z.tag('L').punkte({a, b, a + 5, b + 5}); break;
        case 1: z.tag('B').punkte({a, b, 3, 2}).w.float32(0), z.w.float32(360), z.w.float32(0); break;
        case 2:
            z.tag('F').w.uint16(4);
            z.punkte({a, b, a + 4, b, a + 4, b + 4, a, b + 4});
            break;
        case 3: z.tag('K').punkte({a, b, a + 9, b, a + 3, b + 3, a + 6, b + 3}); break;
        case 4:
            z.tag('A').w.uint16(3);
            z.punkte({a, b, a + 2, b + 3, a + 4, b});
            break;
        // This step writes two records, so elemente = 8 yields nine records before the end tag.
        case 5: z.tag('C').w.int32(i & 0xFFFFFF), z.tag('R').punkte({a, b, a, b + 8}); break;
        case 6: z.tag('W').punkte({a, b, a + 8, b}); break;
        case 7: z.tag('O').punkte({a, b + 1, a + 8, b + 1}); break;
        }
    }
    return z.ende().daten();
}

} // namespace testdateien
