// The DVG drawing and symbol reader. A DVG file starts with text lines
// (signature, font table, sheet, scale, unit, pens), then for drawings a
// block of 250 layer names, then a binary stream of coded element records up
// to its end. Coordinates are micrometres from the sheet's origin.

#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "files/einheiten.h"
#include "files/dateiwerte.h"
#include "files/fremdzeichnung.h"
#include "files/fremdzeichnung_intern.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/gruppen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/transformation.h"
#include "platform/ansi.h"
#include "platform/stringtabelle.h"
#include "platform/zahlen.h"

namespace files {

// Locale-free number of a DVG text line: "." and "," both stand for the
// decimal point; anything else than one plain number is refused.
bool dvg_zahl_umwandeln(const QByteArray& zeile, double& wert)
{
    // Only "1.5", "1,5" or "+1.5" style input passes. from_chars takes no leading plus, so it is
    // cut off first; "1.000,5" turns into "1.000.5", parsing stops at the second point and the
    // r.ptr test refuses it. from_chars also reads words such as "inf", which isfinite turns away.
    // `wert` is written only on success.
    QByteArray t = zeile.trimmed();
    t.replace(',', '.');
    if (t.startsWith('+')) t.remove(0, 1);
    if (t.isEmpty()) return false;
    const char* a = t.constData();
    const char* e = a + t.size();
    double v = 0;
    const auto r = std::from_chars(a, e, v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
    wert = v;
    return true;
}

namespace {

using namespace fremd;

constexpr double pi = 3.14159265358979323846;

// Codes of the element stream; most are the ASCII letter of the record.
enum class Dvgsatz : uint8_t {
    // Any byte of the stream is cast to this type, so a value may match none of the names; satz()
    // then ends in its default branch.
    textstil = 1,
    textwinkel = 2,
    ungenutzt_3 = 3,
    schrift = 4,
    texthoehe = 5,
    spline_drei_punkte = 6,
    ungenutzt_21 = 21,
    bogen_gefuellt = 22,
    ungenutzt_26 = 26,
    linie_mit_wert_raute = 35,  // '#'
    stift = 66,                 // 'B'
    ebene = 69,                 // 'E'
    linie_mit_wert = 70,        // 'F'
    ungenutzt_g = 71,           // 'G'
    bogen = 75,                 // 'K'
    linie = 76,                 // 'L'
    bemassung = 77,             // 'M'
    linienstil = 83,            // 'S'
    zeichen = 84,               // 'T'
    ellipsendrehung = 87,       // 'W'
    farbe = 100,                // 'd'
    spline = 101,               // 'e'
    spline_gefuellt = 102,      // 'f'
    polygon_gefuellt = 103,     // 'g'
    verlauf_i = 105,            // 'i'
    verlauf_j = 106,            // 'j'
    verlauf_k = 107,            // 'k'
    textstil_lang = 108,        // 'l'
    marke = 109,                // 'm'
    verlauf_n = 110,            // 'n'
    verlauf_o = 111,            // 'o'
    blockanfang = 200,
    blockende = 201,
};

struct Tpunkt {
    double x = 0, y = 0;
};

// One instance reads one file, front to back. The text part and the element stream share the
// cursor `s`, so each method must consume exactly its own bytes. Style records only change fields
// here or in `lauf.strom`, and later elements pick up whatever stands there at that moment.
class Tdvg {
public:
    Tdvg(const QByteArray& daten, Tlauf& lauf) : s(daten), lauf(lauf) {}

    // ---- text part ----

    // A line up to its carriage return (the byte after it is dropped),
    // without line feeds and double quotes.
    QByteArray zeile()
    {
        // Quotes and line feeds are removed only after the cut, so the cursor still moves by the
        // full length of the line. A carriage return may be the last byte of the data, hence the
        // test before the byte after it is dropped.
        const QByteArray& d = s.daten();
        const qsizetype a = s.position();
        const qsizetype cr = d.indexOf('\r', a);
        if (cr < 0) defekt("Zeile ohne Ende");
        QByteArray z = d.mid(a, cr - a);
        s.setzen(cr + 1);
        if (!s.am_ende()) s.byte();
        z.replace('\n', QByteArray()).replace('"', QByteArray());
        return z;
    }
    double zahl()
    {
        double v = 0;
        if (!dvg_zahl_umwandeln(zeile(), v)) defekt("Zahl ungültig");
        return v;
    }
    int ganzzahl(int grenze)
    {
        // The range is tested on the double before rounding, so the conversion to int cannot
        // overflow. The limit holds for both signs; callers that need a count or an index must
        // refuse negative values themselves.
        const double v = zahl();
        if (std::fabs(v) > grenze) defekt("Zahl zu groß");
        return platform::runden(v);
    }

    void schrifttabelle()
    {
        const int n = ganzzahl(1000000);
        // 256 is the size of `schriften`, which a font record indexes with one byte. Entries
        // beyond `n` stay empty strings.
        if (n < 0 || n > 256) defekt("Schrifttabelle zu groß");
        for (int i = 0; i < n; ++i) {
            const QByteArray z = zeile();
            // The name is what stands before the first dot: "TIMES.X" gives "TIMES" and ends up as
            // Times New Roman. A line without a dot still takes its place in the table, with an
            // empty name, so later indexes do not shift.
            const qsizetype punkt = z.indexOf('.');
            const QByteArray name = punkt < 0 ? QByteArray() : z.left(punkt);
            schriften[size_t(i)] = schrift_abbilden(platform::von_ansi(name.constData(), name.size()));
        }
    }
    static QString schrift_abbilden(const QString& n)
    {
        // The comparison is exact, including case. A name in none of the lists is passed on
        // unchanged as the font name.
        static const char* const arial[] = {"STANDARD", "HELVETIC", "CHICAGO", "REVUE", "FUTURA"};
        static const char* const times[] = {"ANTIQUA", "CASUAL",   "CELTIC", "KLARDON", "LUBALIN",
                                            "QUADRATA", "SCRIPT", "TEXAS",  "TIMES"};
        for (const char* a : arial)
            if (n == QLatin1String(a)) return QStringLiteral("Arial");
        for (const char* t : times)
            if (n == QLatin1String(t)) return QStringLiteral("Times New Roman");
        if (n == QLatin1String("DRAFT")) return QStringLiteral("Courier New");
        if (n == QLatin1String("GREEK")) return QStringLiteral("Symbol");
        return n;
    }

    void zeichnung()
    {
        // The signature is tested before anything is changed; a mismatch leaves by exception and
        // not as a defect of the file.
        const QByteArray sig = zeile();
        if (sig != "Tessaplumbix DVG" && sig != "Tessaplumbix 2.0 DVG") throw Tfremde_signatur{};
        zeile();
        schrifttabelle();
        blatt();
        // The sheet is already set at this point; scale, unit, pens and layers are neither read
        // nor changed when the method returns here.
        if (zahl() < 0) return; // a drawing without elements
        // From here on, calls of zahl() whose result is dropped keep the reader in step: each one
        // consumes a line, and leaving one out would shift every value after it.
        zahl();
        // The file gives the scale per micrometre; the division leaves an error in
        // the last digit that would make 1:100 a free scale of 1:100.00000000000001.
        const double massstab = std::round(zahl() / 0.000001 * 1e6) / 1e6;
        zeile();
        zahl();
        const int einheit = ganzzahl(1000000);
        zahl();
        zahl();
        const double marke = zahl();
        double stifte[8] = {};
        double werte[6] = {};
        // Both branches consume 14 lines, 8 pen widths plus 6 values or 14 unused ones, so the
        // layer block is found at the same place either way.
        if (marke == 8) {
            for (double& v : stifte)
                v = zahl();
            for (double& v : werte)
                v = zahl();
        } else {
            for (int i = 0; i < 14; ++i)
                zahl();
        }
        // A drawing added to an open one keeps that drawing's scale, unit and pens. The values
        // were still read above, because the cursor had to pass them.
        if (!lauf.zuladen) {
            if (massstab >= 0.0001 && massstab <= 1e9) pw.massstab = massstab;
            einheit_setzen(einheit);
            if (marke == 8) {
                for (int i = 1; i <= 8; ++i) {
                    // Micrometres become millimetres and then ten-thousandths of a millimetre, the
                    // unit of `pw.stiftbreiten`: 350 gives 0.35 mm and is stored as 3500. The
                    // target counts pens from 1, the local array from 0.
                    const double um = stifte[i - 1];
                    if (um < 0 || um > 1e6) defekt("Stiftbreite ungültig");
                    pw.stiftbreiten[size_t(i)] = platform::runden(um / 1000 * 10000);
                }
                // Only when the first of the six values is exactly 123456789 does the second count
                // as the dimension line width in micrometres, so 250 becomes 0.25 mm. Otherwise
                // 0.35 mm is used. A width outside 0 to 1000 mm leaves both settings as they were.
                const bool eigene = werte[0] == 123456789;
                const double breite = eigene ? werte[1] / 1000 : 0.35;
                if (breite >= 0 && breite <= 1000) {
                    dateiwerte.masslinien_stiftbreite = breite;
                    dateiwerte.masslinien_stiftnummer = breite;
                }
            } else {
                // Without the pen block the first four pens get fixed widths of 0.25, 0.35, 0.5
                // and 0.7 mm; the others keep theirs.
                pw.stiftbreiten[1] = 2500;
                pw.stiftbreiten[2] = 3500;
                pw.stiftbreiten[3] = 5000;
                pw.stiftbreiten[4] = 7000;
            }
        }
        ebenen();
        // The undo step has to be open before the first element is added, and the group ends are
        // given its number.
        model::schritt_beginnen();
        elemente();
        // Measured from the sheet's origin: what this read added moves onto the sheet.
        if (pw.einfuegeposition > lauf.erste_position) {
            // auswahl_verschieben works on the selection, so exactly the new elements are marked,
            // moved and then unmarked again. With erste_position 40 and 45 objects these are
            // positions 41 to 45; what was in the drawing before stays in place.
            for (int32_t p = 1; p <= pw.objektanzahl; ++p)
                model::auswahlmarke_setzen(p, p > lauf.erste_position ? 1 : 0);
            verschieben(pw.blatt_x, pw.blatt_y);
            for (int32_t p = 1; p <= pw.objektanzahl; ++p)
                model::auswahlmarke_setzen(p, 0);
        }
    }

    bool symbol()
    {
        if (zeile() != "DESIGN SYMBOL") return false;
        schrifttabelle();
        // Nine values of the symbol header are read only to reach the element stream.
        for (int i = 0; i < 9; ++i)
            zahl();
        model::schritt_beginnen();
        elemente();
        if (pw.einfuegeposition > lauf.erste_position) {
            // The symbol is moved so that the lower left corner of its box lies at the origin. If
            // no element contributed a point, the box is still inverted (minimum above maximum)
            // and a move by 1e300 must not happen. The frame is computed again afterwards because
            // the move changed the points.
            const model::Trechteck r = rahmen_der_neuen();
            if (r.min_x <= r.max_x) verschieben(-r.min_x, -r.min_y);
            pw.auswahlrahmen = rahmen_der_neuen();
        }
        return true;
    }

private:
    // Moves the selected elements, and only them.
    static void verschieben(double dx, double dy)
    {
        // The special selection is switched off for the move, and both it and the drag frame are
        // put back afterwards, so reading a file does not disturb them.
        const uint8_t sonder = model::modellwerte.sonderauswahl;
        const model::Trechteck zieh = pw.ziehrahmen;
        model::modellwerte.sonderauswahl = 0;
        model::auswahl_verschieben(dx, dy);
        model::modellwerte.sonderauswahl = sonder;
        pw.ziehrahmen = zieh;
    }

    // Box of the elements this read added, from their points (arcs by their larger radius).
    model::Trechteck rahmen_der_neuen() const
    {
        // The box starts inverted so that the first point sets all four sides. Callers recognise
        // an empty result by min_x being greater than max_x.
        model::Trechteck r{1e300, 1e300, -1e300, -1e300};
        auto dazu = [&r](double x, double y) {
            r.min_x = std::min(r.min_x, x), r.min_y = std::min(r.min_y, y);
            r.max_x = std::max(r.max_x, x), r.max_y = std::max(r.max_y, y);
        };
        for (int32_t p = lauf.erste_position + 1; p <= pw.einfuegeposition; ++p) {
            if (const auto* l = model::linie_datensatz(p)) {
                dazu(l->x1, l->y1), dazu(l->x2, l->y2);
            } else if (const auto* b = model::bogen_datensatz(p)) {
                // The larger radius in both directions covers the ellipse at any rotation: centre
                // (10, 10) with radii 5 and 2 gives 5 to 15 on both axes. Flow texts below count
                // only with their anchor point.
                const double rr = std::max(b->rx, b->ry);
                dazu(b->mx - rr, b->my - rr), dazu(b->mx + rr, b->my + rr);
            } else if (const auto* d = model::polygon_datensatz(p)) {
                for (int32_t k = 0; k < d->anzahl && size_t(k) < d->x.size(); ++k)
                    dazu(d->x[size_t(k)], d->y[size_t(k)]);
            } else if (const auto* m = model::bemassung_datensatz(p)) {
                dazu(m->masspunkt1_x, m->masspunkt1_y), dazu(m->masspunkt2_x, m->masspunkt2_y);
                dazu(m->masspunkt3_x, m->masspunkt3_y);
            } else if (const auto* t = model::fliesstext_datensatz(p)) {
                dazu(t->x, t->y);
            }
        }
        return r;
    }

    void blatt()
    {
        // Indexed by the file's code minus 100, so 103 is row 3, 420 x 297. The zero rows 6 to 11
        // are placeholders: for these codes, and from 17 up, the size is read from the file, which
        // also keeps the index inside the table.
        static const int formate[17][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}, {210, 148},
                                           {0, 0},      {0, 0},     {0, 0},     {0, 0},     {0, 0},     {0, 0},
                                           {279, 216},  {432, 279}, {559, 432}, {864, 559}, {1118, 864}};
        const int code = ganzzahl(1000000) - 100;
        const double ausrichtung = zahl();
        if (code < 0) defekt("Blattformat ungültig");
        int w = 0, h = 0;
        if ((code >= 6 && code <= 11) || code >= 17) {
            w = ganzzahl(100000);
            h = ganzzahl(100000);
        } else {
            w = formate[code][0];
            h = formate[code][1];
        }
        // The third and fourth margins reduce the horizontal side, the first and second the
        // vertical one. For 420 x 297 with margins of 5, orientation 0 gives a sheet of 410 x 287;
        // any other value swaps the sides and gives 287 x 410.
        const int m1 = ganzzahl(100000), m2 = ganzzahl(100000), m3 = ganzzahl(100000), m4 = ganzzahl(100000);
        if (ausrichtung == 0)
            lauf.blatt_setzen(w - m3 - m4, h - m1 - m2);
        else
            lauf.blatt_setzen(h - m3 - m4, w - m1 - m2);
    }

    static void einheit_setzen(int u)
    {
        // 8 and 11 are metres too: the drawing has no unit of their codes.
        static const int tabelle[12] = {einheit_mm,   einheit_cm,   einheit_m,    einheit_m,
                                        einheit_inch, einheit_feet, einheit_yard, einheit_yard,
                                        einheit_m,    einheit_km,   einheit_miles, einheit_m};
        // An unknown code leaves the unit of the drawing as it is. Number, name and factor below
        // belong together and are changed together.
        if (u < 0 || u > 11) return;
        const int e = tabelle[u];
        pw.einheit = uint8_t(e);
        pw.einheitenname = einheitenname_von(e);
        pw.einheitenfaktor = einheitenfaktor_von(e);
    }

    void ebenen()
    {
        zahl();
        for (int i = 0; i < 250; ++i) {
            // Each of the 250 names ends with a byte 0xFF. They are only skipped, since the layers
            // get numbered names from the string table instead; the cursor must still pass all of
            // them to reach the first record.
            const qsizetype ende = s.daten().indexOf(char(0xFF), s.position());
            if (ende < 0) defekt("Ebenenname ohne Ende");
            s.setzen(ende + 1);
        }
        std::array<QString, 65> namen;
        for (int l = 1; l <= 64; ++l)
            namen[size_t(l)] = platform::stringtabelle(60042) + QString::number(l);
        lauf.ebenen_setzen(namen);
        if (!lauf.zuladen) pw.ebenenanzeigemodus = 1;
    }

    // ---- element stream ----

    int32_t roh()
    {
        // Three bytes, lowest first. Values above 8388608 are reduced by that amount, so the
        // result is never negative: bytes 1, 0, 128 make 8388609 and return 1.
        const int32_t b1 = s.byte(), b2 = s.byte(), b3 = s.byte();
        int32_t v = b1 + 256 * b2 + 65536 * b3;
        if (v > 8388608) v -= 8388608;
        return v;
    }
    // Micrometres to millimetres: 210000 gives 210.
    double koordinate() { return roh() / 1000.0; }
    Tpunkt punkt()
    {
        Tpunkt p;
        // Two separate statements fix the order in which x and y are taken from the stream.
        p.x = koordinate();
        p.y = koordinate();
        return p;
    }
    int wort() { return s.byte() * 256 + s.byte(); }
    // The detour through the 16-bit types brings in the sign: 65535 becomes -1.
    int wort_mit_vorzeichen() { return int(int16_t(uint16_t(wort()))); }
    int32_t anzahl()
    {
        // The file stores the count less one, so a stored 0 means one point and the result is
        // never 0. The third byte is read and dropped.
        const int32_t n = s.byte() + 256 * s.byte() + 1;
        s.byte();
        return n;
    }
    TColor farbe()
    {
        // Red ends up in the lowest byte, as TColor expects: 255, 128, 0 gives 33023.
        const uint32_t r = s.byte(), g = s.byte(), b = s.byte();
        return TColor(r + 256 * g + 65536 * b);
    }
    // The vertices as world points.
    std::vector<QPointF> ecken(int32_t n, bool ohne_5_und_10 = false)
    {
        // A vertex takes 8 bytes, two 32-bit numbers. The count is compared with the bytes left
        // before memory is reserved, so a wrong count cannot cause a huge allocation.
        if (qsizetype(n) * 8 > s.rest()) defekt("Punktanzahl zu groß");
        std::vector<QPointF> q;
        q.reserve(size_t(n));
        for (int32_t i = 1; i <= n; ++i) {
            const double x = s.int32() / 1000.0, y = s.int32() / 1000.0;
            // The two vertices are read like the others and only then left out, which keeps the
            // cursor right: a count of 10 yields 8 points.
            if (ohne_5_und_10 && (i == 5 || i == 10)) continue;
            q.push_back(Tlauf::welt(x, y));
        }
        return q;
    }

    // A filled element takes the stream's style negated.
    model::Tattribute attribute(bool gefuellt = false) const
    {
        // Styles run from 1 upwards, so the sign is free to tell filled from open: style 3 is
        // passed as -3 for a filled element.
        return lauf.attribute(gefuellt ? int16_t(-lauf.strom.linienstil) : lauf.strom.linienstil);
    }
    static QPointF welt(const Tpunkt& p) { return Tlauf::welt(p.x, p.y); }
    void flaeche(int32_t p) const
    {
        // Position 0 means that no element was made; there is then nothing to work on.
        if (lauf.neues_element(p)) Tlauf::flaeche_klaeren(p);
    }

    void textstil(uint8_t v)
    {
        // 17 is bold, 18 italic, 19 both; 20 to 23 repeat plain, bold, italic and both with
        // underline. Any other value gives plain text, so each style record replaces the previous
        // one completely.
        fett = v == 17 || v == 19 || v == 21 || v == 23;
        kursiv = v == 18 || v == 19 || v == 22 || v == 23;
        unterstrichen = v >= 20 && v <= 23;
    }

    void elemente()
    {
        // The previous code is passed along because two rotation records in a row form one value.
        // It is empty for the first record.
        std::optional<Dvgsatz> vorheriger;
        while (!s.am_ende()) {
            lauf.fortschritt(s.position(), s.groesse());
            // Records carry no length. satz() has to consume every byte of a record, including
            // fields it does not use, or the next code is read from the middle of the data.
            const auto code = Dvgsatz(s.byte());
            satz(code, vorheriger);
            vorheriger = code;
        }
        // Text and groups left open by the file's end are closed.
        while (offene_gruppen > 0) {
            // If the end of a group cannot be added, the loop stops; the counter would otherwise
            // never reach zero.
            const int32_t p = lauf.neues_element(model::gruppenende_einfuegen(pw.undoschritt));
            if (!p) break;
            model::gruppenrahmen_berechnen(p);
            --offene_gruppen;
        }
    }

    void satz(Dvgsatz code, std::optional<Dvgsatz> vorheriger)
    {
        // The current colour at the start of the record. Text takes it for its first character,
        // and the gradients use it as their second colour.
        const TColor f = lauf.strom.farbe;
        switch (code) {
        case Dvgsatz::textstil: textstil(s.byte()); break;
        case Dvgsatz::textstil_lang:
            textstil(s.byte());
            s.ueberspringen(3);
            break;
        case Dvgsatz::textwinkel: {
            // The stored angle is shifted by 180 degrees: 270 means 90, and 0 means -180, which
            // becomes 180. The added full turns keep the argument of fmod positive, so the result
            // lies from 0 up to but not including 360.
            const double a = wort() - 180;
            textwinkel = float(std::fmod(a + 360.0 * 1000, 360.0));
            break;
        }
        case Dvgsatz::ungenutzt_3:
        case Dvgsatz::ungenutzt_21:
        case Dvgsatz::ungenutzt_26: s.byte(); break;
        // The table has an entry for every possible byte, so the index needs no test.
        case Dvgsatz::schrift: schrift = schriften[s.byte()]; break;
        case Dvgsatz::texthoehe: {
            const int32_t v = s.byte() * 65536 + s.byte() * 256 + s.byte();
            texthoehe = v / 1000.0;
            break;
        }
        case Dvgsatz::ebene: lauf.ebene_waehlen(s.byte()); break;
        case Dvgsatz::linienstil: {
            const uint8_t st = s.byte();
            // The file counts styles from 0, the drawing from 1. Larger values leave the current
            // style in force.
            if (st < 9) lauf.strom.linienstil = int16_t(st + 1);
            break;
        }
        case Dvgsatz::stift: {
            const uint8_t p = s.byte();
            // Pens above 8 fall back to 0.
            lauf.strom.stift = p < 9 ? p : 0;
            break;
        }
        case Dvgsatz::ungenutzt_g: s.ueberspringen(2); break;
        case Dvgsatz::ellipsendrehung: {
            // Kept in tenths of a degree. In a pair of records the first holds the tenths and the
            // second the whole degrees: 5 sets 50, then 30 sets 300 and adds 50 / 10, giving 305
            // or 30.5 degrees. A single record is whole degrees. The value stays in force for all
            // arcs until the next rotation record.
            const int32_t alt = drehung;
            drehung = 10 * wort_mit_vorzeichen();
            if (vorheriger == Dvgsatz::ellipsendrehung) drehung += platform::runden(alt / 10.0);
            break;
        }
        case Dvgsatz::farbe: lauf.strom.farbe = farbe(); break;
        case Dvgsatz::linie:
        case Dvgsatz::linie_mit_wert:
        case Dvgsatz::linie_mit_wert_raute: {
            const Tpunkt a = punkt(), b = punkt();
            // These two line records carry one more three-byte value, which is read only to reach
            // the next record.
            if (code != Dvgsatz::linie) roh();
            lauf.neues_element(model::linie_einfuegen(attribute(), welt(a), welt(b)));
            break;
        }
        case Dvgsatz::zeichen: {
            const Tpunkt p = punkt();
            const char c = char(s.byte());
            // The first character fixes position and colour of the whole text; the points of the
            // later ones are read and ignored.
            if (erstes_zeichen) {
                textfarbe = f;
                textposition = p;
                erstes_zeichen = false;
            }
            // Characters outside a text block are dropped, and so is everything after the 255th in
            // one block.
            if (sammeln && textpuffer.size() < 255) textpuffer += platform::von_ansi(&c, 1);
            break;
        }
        case Dvgsatz::marke:
            punkt();
            s.ueberspringen(7);
            break;
        case Dvgsatz::bogen:
        case Dvgsatz::bogen_gefuellt: {
            const Tpunkt m = punkt();
            const double rx = koordinate(), ry = koordinate();
            const int a1 = wort_mit_vorzeichen(), a2 = wort_mit_vorzeichen();
            // The angles are tenths of a degree and run the other way round, so each is subtracted
            // from a full turn and start and end change places: 0 and 900 become 270 to 360
            // degrees. Where the end falls before the start, full turns are added: 2700 and 900
            // give 270 to 450. Equal angles stay equal.
            const int start = 3600 - a2;
            int ende = 3600 - a1;
            while (ende < start)
                ende += 3600;
            const float d = float(drehung / 10.0);
            flaeche(model::bogen_einfuegen(attribute(code == Dvgsatz::bogen_gefuellt), welt(m), rx, ry,
                                           float(start / 10.0), float(ende / 10.0), d));
            break;
        }
        case Dvgsatz::spline:
        case Dvgsatz::spline_gefuellt:
        case Dvgsatz::polygon_gefuellt: {
            // Four values ahead of the point count are not used, but have to be read.
            for (int i = 0; i < 4; ++i)
                roh();
            const auto q = ecken(anzahl());
            const model::Tattribute a = attribute(code != Dvgsatz::spline);
            flaeche(code == Dvgsatz::polygon_gefuellt ? model::polygon_einfuegen(a, q) : model::spline_einfuegen(a, q));
            break;
        }
        case Dvgsatz::spline_drei_punkte: {
            const Tpunkt a = punkt(), b = punkt(), c = punkt();
            // The third point of the record lies between the other two on the curve, so the order
            // changes to first, third, second.
            const QPointF q[] = {welt(a), welt(c), welt(b)};
            flaeche(model::spline_einfuegen(attribute(), q));
            break;
        }
        case Dvgsatz::verlauf_i:
        case Dvgsatz::verlauf_j:
        case Dvgsatz::verlauf_k:
        case Dvgsatz::verlauf_n:
        case Dvgsatz::verlauf_o: {
            for (int i = 0; i < 4; ++i)
                roh();
            // The count stands before an unused value and the first colour, while the vertices
            // follow after them, so it is kept until ecken() can read them.
            const int32_t n = anzahl();
            roh();
            const TColor f1 = farbe();
            const auto q = ecken(n, code == Dvgsatz::verlauf_j);
            const uint8_t art = code == Dvgsatz::verlauf_i   ? 1
                                : code == Dvgsatz::verlauf_j ? 2
                                : code == Dvgsatz::verlauf_k ? 6
                                : code == Dvgsatz::verlauf_n ? 3
                                                             : 4;
            // The first colour goes into a copy of the attributes; the stream's own colour stays
            // valid for the records that follow.
            model::Tattribute a1 = attribute();
            a1.farbe = f1;
            flaeche(model::verlauf_einfuegen(a1, art, f, q, 0));
            break;
        }
        case Dvgsatz::bemassung: {
            const Tpunkt p1 = punkt(), p2 = punkt();
            // Only the lowest four bits choose the kind of dimension. All four points are read
            // before the kind is looked at, so an unsupported one is skipped with its full length.
            const int art = roh() & 15;
            const Tpunkt p3 = punkt(), p4 = punkt();
            bemassung(art, p1, p2, p3, p4);
            break;
        }
        case Dvgsatz::blockanfang: {
            model::Trechteck r;
            r.min_x = koordinate();
            r.min_y = koordinate();
            r.max_x = koordinate();
            r.max_y = koordinate();
            const int32_t t = roh();
            QString name;
            // Both branches consume nine bytes, either as a name or as three unused values.
            if (t == 500) {
                const QByteArray n = s.bytes(9);
                name = platform::von_ansi(n.constData(), n.size());
            } else {
                for (int i = 0; i < 3; ++i)
                    roh();
            }
            // Type 100 collects characters and makes no group; every other type opens one. A group
            // is counted only when its start was really added, so that each end finds its partner.
            if (t == 100) {
                sammeln = true;
                erstes_zeichen = true;
                textpuffer.clear();
                // A block without characters stands at its box in the current colour.
                textposition = {r.min_x, r.min_y};
                textfarbe = f;
            } else if (lauf.neues_element(
                           model::gruppenanfang_einfuegen(attribute(), r.min_x, r.min_y, r.max_x, r.max_y, name))) {
                ++offene_gruppen;
            }
            break;
        }
        case Dvgsatz::blockende:
            // An open text takes the end before any group does, so a text inside a group does not
            // close that group. An end with nothing open is ignored.
            if (sammeln) {
                text_beenden();
            } else if (offene_gruppen > 0) {
                if (const int32_t p = lauf.neues_element(model::gruppenende_einfuegen(pw.undoschritt))) {
                    model::gruppenrahmen_berechnen(p);
                    --offene_gruppen;
                }
            }
            break;
        default: break;
        }
    }

    void text_beenden()
    {
        // The text reaches Tlauf::fliesstext through these shared line buffers and not as an
        // argument, so entry 1 must be filled before the call. Font, height, angle and style are
        // those in force at the end of the block, while colour and position were fixed at its
        // start.
        pw.fliesstext_zeilen[1] = textpuffer;
        pw.fliesstext_formate[1] = Tlauf::stilzeichen(textpuffer, fett, kursiv, unterstrichen);
        const float h = float(texthoehe), w = textwinkel;
        const QString sch = schrift;
        model::Tattribute a = attribute();
        a.farbe = textfarbe;
        model::Tfliesstextangaben angaben;
        angaben.schriftart = sch;
        angaben.groesse = h;
        angaben.winkel = w;
        const int32_t p = lauf.neues_element(Tlauf::fliesstext(a, welt(textposition), angaben, 1));
        // The width is set afterwards because it needs the position of the finished element.
        if (p) Tlauf::textbreite_setzen(p, 1, sch, h, w);
        sammeln = false;
        erstes_zeichen = false;
        textpuffer.clear();
    }

    static float masswinkel(Tpunkt& p1, Tpunkt& p2)
    {
        // The points are exchanged in the caller too: afterwards p1 is the left one or, on a
        // vertical line, the one with the greater y. The angle depends on this order.
        if (p2.x < p1.x) std::swap(p1, p2);
        if (p2.x == p1.x && p2.y > p1.y) std::swap(p1, p2);
        const double dx = std::fabs(p2.x - p1.x), dy = std::fabs(p2.y - p1.y);
        float a = 0;
        // A rising line gives 180 minus its slope, a falling one 180 plus it: (0, 0) to (10, 10)
        // is 135 degrees, (0, 10) to (10, 0) is 225. Vertical lines give 270 and horizontal ones
        // 180; the test for dy comes last, so two equal points also give 180.
        if (dx > 0 && dy > 0) {
            const double theta = std::atan(double(float(dy / dx))) * 180 / pi;
            if (p1.y < p2.y) a = float(180 - theta);
            else if (p1.y > p2.y) a = float(theta + 180);
        }
        if (dx == 0) a = 270;
        if (dy == 0) a = 180;
        return a;
    }

    void bemassung(int art, Tpunkt p1, Tpunkt p2, Tpunkt p3, Tpunkt p4)
    {
        int typ = 0;
        Tpunkt q1, q2, q3, q4;
        switch (art) {
        case 0:
        case 1: {
            // The factor undoes the division in koordinate(), because this field holds the
            // distance in whole drawing units: a raw 8 was read as 0.008 and is 8 again.
            const double d = p4.x * 1000;
            // Has to run before the points are copied, as it may exchange them. For (0, 0) to (50,
            // 0) the angle is 180, so a distance of 8 puts the dimension line at y = 8 for kind 0
            // and at y = -8 for kind 1.
            const float a = masswinkel(p1, p2);
            const double sg = art == 1 ? 1 : -1;
            const double sx = std::sin(a * pi / 180), cx = std::cos(a * pi / 180);
            typ = 1;
            q1 = {p1.x + sg * d * sx, p1.y + sg * d * cx};
            q2 = {p2.x + sg * d * sx, p2.y + sg * d * cx};
            q3 = p1;
            q4 = p2;
            break;
        }
        case 2:
        case 5:
            typ = art == 2 ? 5 : 6;
            q1 = p1, q2 = p2, q3 = p1, q4 = p2;
            break;
        case 6:
            typ = 3;
            // A horizontal dimension: the line takes its height from p3 and its ends from the
            // measured points. With (0, 0), (50, 20) and p3 at y = 40 it runs from (0, 40) to (50,
            // 40). Kind 7 does the same with x and y exchanged.
            q1 = {p1.x, p3.y}, q2 = {p2.x, p3.y}, q3 = p1, q4 = p2;
            break;
        case 7:
            typ = 3;
            q1 = {p3.x, p1.y}, q2 = {p3.x, p2.y}, q3 = p1, q4 = p2;
            break;
        case 10: {
            // The angle between the legs below 180 degrees, whichever leg comes
            // first: the dimension runs counter-clockwise from q2 to q3.
            float a1 = 0, a2 = 0;
            model::winkel_im_koordinatensystem_berechnen(a1, p3.x, p3.y, p1.x, p1.y);
            model::winkel_im_koordinatensystem_berechnen(a2, p3.x, p3.y, p2.x, p2.y);
            // Legs at 350 and 20 degrees give -330, corrected to 30, and keep their order; legs at
            // 20 and 350 give 330 and are exchanged.
            double spanne = double(a2) - double(a1);
            if (spanne < 0) spanne += 360;
            typ = 14;
            q1 = p3;
            if (spanne > 180)
                q2 = p2, q3 = p1;
            else
                q2 = p1, q3 = p2;
            // The fourth point lies to the right of the vertex by the stored distance, so only its
            // x value is used.
            q4 = {p3.x + p4.x, p3.y};
            break;
        }
        case 11:
        case 12:
            typ = art == 11 ? 8 : 7;
            q1 = p1, q2 = p2, q3 = p3;
            // The end of the leader goes 10 mm further out from p3, on the side away from the
            // middle of p1 and p2: with the middle at x = 0 and p3 at x = 30 it lies at 40.
            q4 = {(p1.x + p2.x) / 2 < p3.x ? p3.x + 10 : p3.x - 10, p3.y};
            break;
        default: return; // no dimension of this kind
        }
        const int32_t p =
            model::bemassung_einfuegen(attribute(), uint8_t(typ), welt(q1), welt(q2), welt(q3), welt(q4), {0, 0});
        // The adder takes the value text last typed or drawn; a DVG dimension
        // has none and shows its measured value.
        if (auto* m = p ? model::bemassung_datensatz(p) : nullptr) m->masszahltext.clear();
        lauf.neues_element(p);
    }

    Tlesestrom s;
    // Held by reference; it must outlive this reader.
    Tlauf& lauf;
    std::array<QString, 256> schriften;
    // Empty until the first font record; the height below likewise applies until a record changes
    // it.
    QString schrift;
    double texthoehe = 3.5;
    float textwinkel = 0;
    bool fett = false, kursiv = false, unterstrichen = false;
    int32_t drehung = 0;
    // `erstes_zeichen` is true only from the start of a text block to its first character.
    bool sammeln = false, erstes_zeichen = false;
    Tpunkt textposition;
    TColor textfarbe = 0;
    QString textpuffer;
    // Group starts added whose end is still due; elemente() closes the rest when the data ends.
    int offene_gruppen = 0;
};

} // namespace

bool dvg_daten_lesen(const QByteArray& daten)
{
    return fremd::im_rahmen(pw.zuladen_aktiv != 0, false, [&](fremd::Tlauf& lauf) {
        // Elements that come before any layer record go to sub-layer 1.
        lauf.strom.unterebene = 1;
        Tdvg(daten, lauf).zeichnung();
    });
}

bool dvg_symboldatei(const QByteArray& daten)
{
    // Applies the same rules as zeile() to the first line, but without a reader, so the test
    // changes nothing. Data without a carriage return is no symbol.
    const qsizetype cr = daten.indexOf('\r');
    QByteArray erste = cr < 0 ? QByteArray() : daten.left(cr);
    erste.replace('"', QByteArray()).replace('\n', QByteArray());
    return erste == "DESIGN SYMBOL";
}

bool dvg_symbol_daten_lesen(const QByteArray& daten)
{
    // Not a symbol file: nothing happens.
    if (!dvg_symboldatei(daten)) return false;
    // The result of symbol() can be ignored: its only false comes from the signature, which was
    // tested just above.
    return fremd::im_rahmen(true, true, [&](fremd::Tlauf& lauf) { Tdvg(daten, lauf).symbol(); });
}

bool dvg_laden(const QString& dateiname)
{
    QByteArray daten;
    // A file that cannot be read ends here, before the drawing is touched.
    if (!fremd::datei_lesen(dateiname, daten)) return false;
    return dvg_daten_lesen(daten);
}

} // namespace files
