// HPGL reader: pen moves become polylines, CI/AA/AR circles and arcs, LB
// labels texts; each pen is its own layer "Stift n" with the usual plotter
// colour. 40 plotter units are one millimetre; IP/SC user scaling is kept.

#include "files/cad_import.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

namespace files {

namespace {

constexpr double einheit = 1.0 / 40.0; // mm per plotter unit
constexpr double grad = 3.14159265358979323846 / 180.0;

// Walks the byte array d once with the cursor i and appends to z. lesen finds the two-letter
// commands, befehl reads their numbers with zahl, and the drawing methods turn them into elements.
// Position, pen, scaling and line type carry over from one command to the next, so the order of
// the input matters. Only references are held, so d and z must outlive the object.
class Thpgl {
public:
    Thpgl(const QByteArray& d, Tcadzeichnung& z) : d(d), z(z) {}

    // Returns true once at least one pair of adjacent letters was taken as a command, known or
    // not; empty input gives false.
    bool lesen()
    {
        int befehle = 0;
        while (true) {
            leer_ueberspringen();
            if (i >= d.size()) break;
            const char a = gross(d[i]);
            if (a < 'A' || a > 'Z') {
                ++i;
                continue;
            }
            if (i + 1 >= d.size()) break;
            const char b = gross(d[i + 1]);
            // A letter without a second one behind it is skipped alone, so the next round can
            // start a command at the following byte.
            if (b < 'A' || b > 'Z') {
                ++i;
                continue;
            }
            i += 2;
            ++befehle;
            befehl(a, b);
        }
        // The input may end without a PU, so a path still open has to be finished here.
        pfad_schliessen();
        return befehle > 0;
    }

private:
    static char gross(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
    void leer_ueberspringen()
    {
        while (i < d.size() && (d[i] == ' ' || d[i] == '\n' || d[i] == '\r' || d[i] == '\t' || d[i] == ';' ||
                                d[i] == '\x1b'))
            ++i;
    }
    // The next number of the parameter list, or false at its end.
    bool zahl(double& w)
    {
        while (i < d.size() && (d[i] == ' ' || d[i] == ',' || d[i] == '\n' || d[i] == '\r' || d[i] == '\t')) ++i;
        // j runs ahead while i stays put, so a lone sign is not consumed. A number that was found
        // is consumed even if it is then rejected as unreadable or larger than cad_hoechstwert.
        qsizetype j = i;
        if (j < d.size() && (d[j] == '-' || d[j] == '+')) ++j;
        const qsizetype ziffern = j;
        while (j < d.size() && ((d[j] >= '0' && d[j] <= '9') || d[j] == '.')) ++j;
        if (j == ziffern) return false;
        bool ok = false;
        w = QByteArray(d.constData() + i, j - i).toDouble(&ok);
        i = j;
        return ok && std::isfinite(w) && std::abs(w) <= cad_hoechstwert;
    }
    void parameter_ende()
    {
        while (i < d.size() && d[i] != ';' && !((gross(d[i]) >= 'A' && gross(d[i]) <= 'Z'))) ++i;
    }

    // User units (after SC) to plotter units.
    double px(double x) const { return skaliert ? p1x + (x - sx1) * (p2x - p1x) / (sx2 - sx1) : x; }
    // With P1 and P2 at 0 and 7840 and SC running y from 0 to 100, y = 25 gives 1960 plotter
    // units, which is 49 mm. SC refuses equal limits, which keeps the divisor from being zero.
    double py(double y) const { return skaliert ? p1y + (y - sy1) * (p2y - p1y) / (sy2 - sy1) : y; }
    double faktor_x() const { return skaliert ? (p2x - p1x) / (sx2 - sx1) : 1; }

    // Appends an element with the current pen's layer, colour and line type. erster is the present
    // end of z.punkte, so the element's points must be added before another element is started.
    // The pointer holds only until z.modell grows again, which is why an open path is kept as an
    // index.
    Tcadelement* neu(Tcadart art)
    {
        Tcadelement e;
        e.art = art;
        e.ebene = z.ebene("Stift " + std::to_string(stift));
        e.farbe = int16_t(farbe_des_stifts());
        // 1 gives DOT, 0 and 2 to 4 give DASHED, 5 to 8 give DASHDOT; a negative number, such as
        // the initial -1, gives -3.
        e.linientyp = linientyp < 0 ? -3 : z.linientyp(linientyp == 1 ? "DOT" : linientyp <= 4 ? "DASHED" : "DASHDOT");
        e.erster = uint32_t(z.punkte.size());
        z.modell.push_back(e);
        return &z.modell.back();
    }
    int farbe_des_stifts() const
    {
        // Indexed by the pen number, so pen 4 gives 2. SP lets pens up to 255 through; those above
        // 8 get 7.
        static const int aci[] = {7, 7, 1, 3, 2, 5, 6, 4, 8};
        return stift >= 0 && stift <= 8 ? aci[stift] : 7;
    }

    // Commands that add another kind of element call this first, so an open path is the last
    // element of z.modell and pop_back removes the right one.
    void pfad_schliessen()
    {
        if (pfad >= 0) {
            if (z.modell[size_t(pfad)].anzahl < 2) {
                // A dot: a pen put down without moving.
                z.modell[size_t(pfad)].art = Tcadart::punkt;
                z.modell[size_t(pfad)].flags = 0;
                z.modell[size_t(pfad)].anzahl = std::min<uint32_t>(z.modell[size_t(pfad)].anzahl, 1);
                if (z.modell[size_t(pfad)].anzahl == 0) z.modell.pop_back();
            }
        }
        pfad = -1;
    }
    // Takes the target in plotter units. The first move with the pen down opens the polyline at
    // the old position, so PD400,0 from the origin hands over the points 0,0 and 10,0 in mm. With
    // the pen up only the position changes.
    void bewegen(double x, double y)
    {
        if (unten) {
            if (pfad < 0) {
                neu(Tcadart::polylinie);
                pfad = int64_t(z.modell.size()) - 1;
                // A pen path is a line of plotted points.
                z.modell[size_t(pfad)].flags = cad_flach;
                if (z.punkt(x0 * einheit, y0 * einheit, 0)) ++z.modell[size_t(pfad)].anzahl;
            }
            if (z.punkt(x * einheit, y * einheit, 0)) ++z.modell[size_t(pfad)].anzahl;
        }
        x0 = x;
        y0 = y;
    }
    // Reads pairs until the numbers run out; a last number without a partner is dropped. Relative
    // steps are scaled without the P1 offset, and each one starts where the one before ended.
    void zuege(bool relativ)
    {
        double a = 0, b = 0;
        while (zahl(a)) {
            if (!zahl(b)) break;
            if (relativ)
                bewegen(x0 + a * faktor_x(), y0 + b * (skaliert ? (p2y - p1y) / (sy2 - sy1) : 1));
            else
                bewegen(px(a), py(b));
        }
    }
    // Turns the pen about cx, cy from its current position through sweep degrees, positive being
    // counterclockwise. The position moves to the end of the arc even when the pen is up and
    // nothing is drawn.
    void bogen(double cx, double cy, double sweep)
    {
        pfad_schliessen();
        const double r = std::hypot(x0 - cx, y0 - cy);
        const double a0 = std::atan2(y0 - cy, x0 - cx) / grad;
        const double a1 = a0 + sweep;
        if (unten && r > 0) {
            if (std::abs(sweep) >= 360) {
                kreis(cx, cy, r);
            } else {
                auto* e = neu(Tcadart::bogen);
                e->a = r * einheit;
                // The angles are stored so that the arc runs counterclockwise from b to c. From
                // 400,0 about the origin with a sweep of -90, a0 is 0 and a1 is -90, so b is -90,
                // c is 0 and the pen ends at 0,-400.
                e->b = sweep >= 0 ? a0 : a1;
                e->c = sweep >= 0 ? a1 : a0;
                if (z.punkt(cx * einheit, cy * einheit, 0)) e->anzahl = 1;
            }
        }
        x0 = cx + r * std::cos(a1 * grad);
        y0 = cy + r * std::sin(a1 * grad);
    }
    // The radius arrives in plotter units and can be negative through its parameter or a mirrored
    // scaling, hence the std::abs. CI gets here with the pen up as well as down.
    void kreis(double cx, double cy, double r)
    {
        auto* e = neu(Tcadart::kreis);
        e->a = std::abs(r) * einheit;
        if (z.punkt(cx * einheit, cy * einheit, 0)) e->anzahl = 1;
    }

    void befehl(char a, char b)
    {
        double v1 = 0, v2 = 0, v3 = 0, v4 = 0;
        // Packs both letters into one integer for the switch; IN becomes 73 * 256 + 78 = 18766.
        const int code = a << 8 | b;
        switch (code) {
        case 'I' << 8 | 'N':
            pfad_schliessen();
            unten = false;
            relativ = false;
            skaliert = false;
            x0 = y0 = 0;
            break;
        case 'S' << 8 | 'P':
            // The open polyline belongs to the old pen's layer, so it is closed before the pen
            // changes. The next move with the pen down starts a new one from the same position.
            pfad_schliessen();
            stift = zahl(v1) ? int(std::clamp(v1, 0.0, 255.0)) : 0;
            break;
        case 'P' << 8 | 'U':
            pfad_schliessen();
            unten = false;
            zuege(relativ);
            break;
        case 'P' << 8 | 'D':
            unten = true;
            zuege(relativ);
            break;
        case 'P' << 8 | 'A':
            relativ = false;
            zuege(false);
            break;
        case 'P' << 8 | 'R':
            relativ = true;
            zuege(true);
            break;
        case 'C' << 8 | 'I':
            if (zahl(v1)) {
                pfad_schliessen();
                kreis(x0, y0, v1 * faktor_x());
            }
            break;
        case 'A' << 8 | 'A':
            if (zahl(v1) && zahl(v2) && zahl(v3)) bogen(px(v1), py(v2), v3);
            break;
        case 'A' << 8 | 'R':
            if (zahl(v1) && zahl(v2) && zahl(v3)) bogen(x0 + v1 * faktor_x(), y0 + v2 * faktor_x(), v3);
            break;
        case 'L' << 8 | 'T':
            pfad_schliessen();
            linientyp = zahl(v1) ? int(std::clamp(v1, -8.0, 8.0)) : -1;
            break;
        case 'D' << 8 | 'I':
            // DI gives run and rise, so 0,1 means 90 degrees. Missing numbers or 0,0 return to
            // horizontal text.
            if (zahl(v1) && zahl(v2) && (v1 != 0 || v2 != 0)) richtung = std::atan2(v2, v1) / grad;
            else richtung = 0;
            break;
        case 'S' << 8 | 'I':
            // SI is in centimetres and the text height in millimetres, so 0.375 becomes 3.75. The
            // width v1 has to be present but is not used.
            if (zahl(v1) && zahl(v2) && v2 > 0) schrifthoehe = v2 * 10;
            break;
        case 'I' << 8 | 'P':
            // IP lists its corners point by point, SC its limits axis by axis, hence the different
            // comparisons. Corners that share an x or a y are ignored, as scaling would squeeze
            // the drawing into a line.
            if (zahl(v1) && zahl(v2) && zahl(v3) && zahl(v4) && v1 != v3 && v2 != v4) {
                p1x = v1;
                p1y = v2;
                p2x = v3;
                p2y = v4;
            }
            break;
        case 'S' << 8 | 'C':
            if (zahl(v1) && zahl(v2) && zahl(v3) && zahl(v4) && v1 != v2 && v3 != v4) {
                sx1 = v1;
                sx2 = v2;
                sy1 = v3;
                sy2 = v4;
                skaliert = true;
            } else {
                skaliert = false;
            }
            break;
        case 'D' << 8 | 'T':
            // Taken as a raw byte before parameter_ende runs, so a letter can serve as terminator
            // without being read as a command.
            if (i < d.size() && d[i] != ';') abschluss = d[i++];
            break;
        case 'L' << 8 | 'B': {
            pfad_schliessen();
            // Label text may contain letters and semicolons, so it ends only at the terminator, or
            // at the end of the input if there is none.
            const qsizetype ende = d.indexOf(abschluss, i);
            const qsizetype bis = ende < 0 ? d.size() : ende;
            std::string t(d.constData() + i, size_t(bis - i));
            t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }), t.end());
            i = ende < 0 ? d.size() : ende + 1;
            if (!t.empty()) {
                auto* e = neu(Tcadart::text);
                e->a = schrifthoehe;
                e->b = richtung;
                // The index has to be taken before the push_back to refer to this text.
                e->verweis = int32_t(z.texte.size());
                z.texte.push_back(std::move(t));
                if (z.punkt(x0 * einheit, y0 * einheit, 0)) e->anzahl = 1;
            }
            return;
        }
        default:
            break;
        }
        parameter_ende();
    }

    const QByteArray& d;
    Tcadzeichnung& z;
    qsizetype i = 0;
    bool unten = false, relativ = false, skaliert = false;
    double x0 = 0, y0 = 0;
    double p1x = 0, p1y = 0, p2x = 10160, p2y = 7840;
    double sx1 = 0, sx2 = 1, sy1 = 0, sy2 = 1;
    int stift = 1, linientyp = -1;
    double richtung = 0, schrifthoehe = 3.75;
    char abschluss = '\x03';
    int64_t pfad = -1;
};

} // namespace

bool hpgl_lesen(const QByteArray& daten, Tcadzeichnung& z, QString* fehler)
{
    // Emptied first, so what z held before is gone even if reading fails.
    z = Tcadzeichnung{};
    z.format = Tcadformat::hpgl;
    z.ebene("0");
    Thpgl h(daten, z);
    bool ok = false;
    try {
        ok = h.lesen();
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like a broken file; other exceptions pass through to
        // the caller.
        ok = false;
    }
    if (!ok) {
        if (fehler) *fehler = QStringLiteral("Die Datei ist keine lesbare HPGL-Datei oder ist defekt.");
        return false;
    }
    return true;
}

} // namespace files
