// Gradient family: stages, outlines, rubber bands and the new gradient area.

#include "tools/verlauf.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/kurven.h"
#include "tools/werkzeug_eingabe.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;

namespace {

constexpr double grad = M_PI / 180;

// Values that must outlive a single call: figur writes the radii and the offset while it draws the
// rubber band, and the click handlers build the finished outline from them, so the area matches
// the band last drawn.
struct Tverlauf {
    double r1 = 0, r2 = 0;   // outer and inner radius of 404, 405
    Tpunkt versatz;          // 400: cursor minus its foot on A-B at the last stage-3 move
    // Taken over at the first click, so a change of the setting during the input does not alter
    // the n-gon being drawn.
    int eckenzahl = 6;
};
Tverlauf v;

} // namespace
DRALMIN_ZUSTAND_REGISTRIEREN(v)
namespace {

int nr() { return pw.funktionsnummer; }
// The functions that gather any number of clicks in the polygon buffer; they stay in stage 2 until
// verlauf_abbruch ends the first outline.
bool sammelnd() { return nr() == fnr::verlauf_polygon || nr() == fnr::verlauf_spline || nr() == fnr::verlauf_zwei_polygone; }

Tpunkt p1() { return {pw.klickpunkt1_x, pw.klickpunkt1_y}; }
Tpunkt p2() { return {pw.klickpunkt2_x, pw.klickpunkt2_y}; }
Tpunkt p3() { return {pw.klickpunkt3_x, pw.klickpunkt3_y}; }
Tpunkt vorschau() { return {pw.vorschaupunkt_x, pw.vorschaupunkt_y}; }
double abstand(Tpunkt a, Tpunkt b) { return std::hypot(b.x - a.x, b.y - a.y); }
Tpunkt puffer(int i) { return {pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]}; }

// Foot of the perpendicular from p on the infinite line a-b: t is not limited to 0..1, so the foot
// may lie beyond either end. For a (0,0), b (10,0), p (12,5), t is 120/100 = 1.2 and the foot
// (12,0). When a and b coincide there is no direction, and a itself is returned.
Tpunkt lotfuss(Tpunkt a, Tpunkt b, Tpunkt p)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (l2 == 0) return a;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    return {a.x + t * dx, a.y + t * dy};
}

// Points 1..n of the buffer, and n more that the caller adds.
std::vector<Tpunkt> gesammelt(int von, int bis)
{
    // Empty when bis is less than von, which happens while the second polygon has no point yet.
    std::vector<Tpunkt> p;
    for (int i = von; i <= bis; ++i) p.push_back(puffer(i));
    return p;
}

// Appends to the outline; at the buffer's end the point is refused with a message.
bool anfuegen(int index, Tpunkt p)
{
    if (index > verlauf_punktgrenze()) {
        platform::meldung(QStringLiteral("Ein Farbverlauf kann höchstens %1 Punkte haben.").arg(verlauf_punktgrenze()),
                          platform::Meldungsart::warnung);
        return false;
    }
    // Only the slot is written; raising the matching count is left to the caller, who does so only
    // on true.
    pw.polygonpunkte_x[index] = p.x;
    pw.polygonpunkte_y[index] = p.y;
    return true;
}

// Replaces the whole buffer, counting from slot 1. The length is not checked against
// verlauf_punktgrenze; the longest list passed here is the n-gon's with 101 points (B, 99 corners,
// A).
void setzen(const std::vector<Tpunkt>& p)
{
    pw.polygonpunktanzahl = 0;
    for (const Tpunkt& q : p) {
        ++pw.polygonpunktanzahl;
        pw.polygonpunkte_x[pw.polygonpunktanzahl] = q.x;
        pw.polygonpunkte_y[pw.polygonpunktanzahl] = q.y;
    }
}

// 36 points in steps of 10 degrees, starting at (m.x, m.y + r); k = 9 gives (m.x + r, m.y). The
// ring is left open, so the caller can append the centre or a second ring.
std::vector<Tpunkt> kreispunkte(Tpunkt m, double r)
{
    std::vector<Tpunkt> p;
    for (int k = 0; k < 36; ++k) p.push_back({m.x + r * std::sin(10 * k * grad), m.y + r * std::cos(10 * k * grad)});
    return p;
}

// Closed outline of five points: the side a-b, the same side shifted by d, and a again.
std::vector<Tpunkt> streifen(Tpunkt a, Tpunkt b, Tpunkt d)
{
    return {a, b, {b.x + d.x, b.y + d.y}, {a.x + d.x, a.y + d.y}, a};
}

// Returns B, then n corners, then the centre A, so n + 2 points. With n = 4 the corners are turned
// by 90, 180, 270 and 360 degrees from the start angle; the last is a full turn and repeats the
// start corner. The sine is subtracted because y grows downwards.
std::vector<Tpunkt> eckenumriss(Tpunkt a, Tpunkt b)
{
    const double r = abstand(a, b);
    float s = 0;
    model::winkel_im_koordinatensystem_berechnen(s, a.x, a.y, b.x, b.y);
    const int n = std::max(1, v.eckenzahl);
    std::vector<Tpunkt> p{b};
    for (int i = 1; i <= n; ++i) {
        const double w = (s + i * 360.0 / n) * grad;
        p.push_back({a.x + r * std::cos(w), a.y - r * std::sin(w)});
    }
    p.push_back(a);
    return p;
}

// Four corners without a closing point, always in the order a, (b.x, a.y), b, (a.x, b.y); two
// rectangles built this way therefore pair up corner by corner.
std::vector<Tpunkt> rechteck(Tpunkt a, Tpunkt b) { return {a, {b.x, a.y}, b, {a.x, b.y}}; }

// Makes the gradient element from the buffer, which must already be filled, then empties the
// buffer and shows the element.
void erzeugen(uint8_t code)
{
    model::schritt_beginnen();
    // Two polygons (7): the buffer holds both outlines, the parameter says where the first ends.
    const bool zwei = code == 7;
    // The stored kind also carries the colour options: code 3 stays 3, becomes 53 with verlauf_hls
    // and 153 when verlauf_gegenuhrzeigersinn is set too. The direction alone changes nothing.
    int art = code;
    if (pw.verlauf_hls == 1) {
        art += 50;
        if (pw.verlauf_gegenuhrzeigersinn == 1) art += 100;
    }
    std::vector<QPointF> punkte;
    // For two polygons verlaufspunktanzahl counts both outlines together and polygonpunktanzahl
    // only the first. With 4 and 3 points, 7 are passed on and the parameter is 4.
    for (int32_t i = 1; i <= (zwei ? pw.verlaufspunktanzahl : pw.polygonpunktanzahl); ++i)
        punkte.push_back(weltpunkt(pw.polygonpunkte_x.lesen(i), pw.polygonpunkte_y.lesen(i)));
    const uint16_t parameter = zwei ? uint16_t(std::clamp(pw.polygonpunktanzahl, 0, 65535)) : 0;
    const int32_t p = model::verlauf_einfuegen(werkzeugattribute(pw.linienfarbe), uint8_t(art), pw.flaechenfarbe,
                                               punkte, parameter);
    // Both counts are cleared before the result is tested, so a failed insertion leaves no points
    // behind for the next input either.
    pw.polygonpunktanzahl = 0;
    pw.verlaufspunktanzahl = 0;
    cursor_freigeben();
    if (!p) return;
    model::transparenz_setzen(p, verlaufstransparenz_byte(pw.verlaufstransparenz));
    element_zeigen(p, true);
}

// ---- rubber bands (K = cursor)

void kreis(platform::Canvas& c, Tpunkt m, double r) { ellipse_kasten(c, m.x, m.y, r, r); }
void zug(platform::Canvas& c, const std::vector<Tpunkt>& p) { linienzug(c, p.data(), int(p.size())); }
// Takes the list by value because it appends the first point to close the outline.
void geschlossen(platform::Canvas& c, std::vector<Tpunkt> p)
{
    if (!p.empty()) p.push_back(p.front());
    zug(c, p);
}

void kurve(platform::Canvas& c, Tpunkt k)
{
    const int n = pw.polygonpunktanzahl;
    // The cursor point stands in the slot after the outline, not counted.
    pw.polygonpunkte_x[n + 1] = k.x;
    pw.polygonpunkte_y[n + 1] = k.y;
    // Preview mode is on for this one call only.
    pw.vorschaumodus = 1;
    render::spline_zeichnen(c, n + 1, 3, 1, 1, 0, QString(), 0, 0, 0, 0);
    pw.vorschaumodus = 0;
}

// Draws the band of the current function for one stage. The moving point must come from k, not
// from the click point of that stage: bewegung has already overwritten that one when it calls here
// to erase the old band.
void figur(platform::Canvas& c, int stufe, Tpunkt k)
{
    const Tpunkt a = p1(), b = p2();
    const int n = pw.polygonpunktanzahl;
    switch (nr()) {
    case fnr::verlauf_linear:
        if (stufe == 2) {
            strecke(c, a.x, a.y, k.x, k.y);
        } else {
            // Only the part of the cursor's offset at right angles to A-B counts, so the strip is
            // a rectangle wherever the cursor stands, provided A and B differ.
            const Tpunkt f = lotfuss(a, b, k);
            v.versatz = {k.x - f.x, k.y - f.y};
            zug(c, streifen(a, b, v.versatz));
        }
        break;
    case fnr::verlauf_rechteckig:
        if (stufe == 2) {
            geschlossen(c, rechteck(a, k));
        } else if (stufe == 3) {
            geschlossen(c, rechteck(a, b));
            strecke(c, a.x, a.y, k.x, k.y);
        } else {
            const Tpunkt cc = p3();
            geschlossen(c, rechteck(a, b));
            geschlossen(c, rechteck(cc, k));
            strecke(c, a.x, a.y, cc.x, cc.y);
            strecke(c, b.x, b.y, k.x, k.y);
        }
        break;
    case fnr::verlauf_polygon: case fnr::verlauf_zwei_polygone: {
        if (stufe == 2) {
            auto p = gesammelt(1, n);
            p.push_back(k);
            zug(c, p);
            break;
        }
        // The first outline is finished and drawn closed; for the single polygon the cursor now
        // shows the extra point that klick3 appends, tied to the first and last outline points.
        geschlossen(c, gesammelt(1, n));
        const Tpunkt erster = puffer(1), letzter = puffer(n);
        if (nr() == fnr::verlauf_polygon) {
            strecke(c, erster.x, erster.y, k.x, k.y);
            strecke(c, k.x, k.y, letzter.x, letzter.y);
            break;
        }
        const int m = pw.verlaufspunktanzahl;
        // m equals n until the second outline has its first point; up to then the connecting line
        // ends at the cursor.
        const Tpunkt q1 = m > n ? puffer(n + 1) : k;
        strecke(c, erster.x, erster.y, q1.x, q1.y);
        auto q = gesammelt(n + 1, m);
        q.push_back(k);
        zug(c, q);
        break;
    }
    case fnr::verlauf_spline:
        // With only one collected point there is no curve yet, just the line from it to the
        // cursor.
        if (stufe == 2 && n < 2) {
            strecke(c, a.x, a.y, k.x, k.y);
            break;
        }
        kurve(c, k);
        if (stufe == 3) {
            const Tpunkt erster = puffer(1), letzter = puffer(n);
            strecke(c, erster.x, erster.y, k.x, k.y);
            strecke(c, k.x, k.y, letzter.x, letzter.y);
            strecke(c, letzter.x, letzter.y, erster.x, erster.y);
        }
        break;
    case fnr::verlauf_kreis:
        v.r1 = abstand(a, k);
        kreis(c, a, v.r1);
        break;
    case fnr::verlauf_radial:
        if (stufe == 2) {
            v.r1 = abstand(a, k);
            kreis(c, a, v.r1);
        } else if (stufe == 3) {
            // The first circle is fixed by now; its radius comes from the last stage 2 drawing.
            kreis(c, a, v.r1);
            strecke(c, a.x, a.y, k.x, k.y);
        } else {
            const Tpunkt cc = p3();
            v.r2 = abstand(cc, k);
            kreis(c, a, v.r1);
            kreis(c, cc, v.r2);
            strecke(c, a.x, a.y, cc.x, cc.y);
        }
        break;
    case fnr::verlauf_n_ecken: {
        auto e = eckenumriss(a, k);
        // Centre and repeated start corner belong to the stored outline, not to the visible one;
        // without them exactly n corners remain.
        e.pop_back();
        e.erase(e.begin());
        geschlossen(c, e);
        break;
    }
    default: break;
    }
}

// Drawing is by XOR, so a second call with the same stage, point and buffer removes the band
// again.
void zeichnen(int stufe, Tpunkt k)
{
    fadenkreuz(k.x, k.y);
    xor_zeichnen([&](platform::Canvas& c) { figur(c, stufe, k); });
}

// Redraws the band at the remembered preview point, which erases it if it is visible.
void vorschau(int stufe)
{
    if (vorschau_zeichenbar()) zeichnen(stufe, vorschau());
}

// Shared move handler for stages 2 to 4; px and py refer to the click point of that stage. The
// order matters: erase at the old preview point, draw at the new one, then remember the new one
// for the next erasing.
void bewegung(int stufe, int x, int y, double& px, double& py)
{
    // During coordinate input the values already in px and py are kept instead of the mouse
    // position.
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, px, py);
    vorschau(stufe);
    zeichnen(stufe, {px, py});
    vorschau_setzen(px, py);
    // The circle's radius for the status line.
    if (stufe == 2 && nr() == fnr::verlauf_kreis) pw.radius = abstand(p1(), p2());
    platform::oberflaeche().koordinaten_anzeigen();
}

void zu_stufe(int s)
{
    pw.klickstufe1 = s == 1;
    pw.klickstufe2 = s == 2;
    pw.klickstufe3 = s == 3;
    pw.klickstufe4 = s == 4;
}

} // namespace

uint8_t verlaufstransparenz_byte(int position)
{
    // Position 0 would give 256, which does not fit into the byte, so opaque is stored as 0.
    // Position 1 gives 243 and position 20 gives 1.
    if (position <= 0) return 0;
    return uint8_t(platform::runden(256 - 12.75 * position));
}

int verlauf_punktgrenze() { return model::punktpuffergroesse - 1; }

void verlauf_vorschau1()
{
    if (vorschau_zeichenbar()) fadenkreuz(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}
void verlauf_vorschau2() { vorschau(2); }
void verlauf_vorschau3() { vorschau(3); }
void verlauf_vorschau4() { vorschau(4); }

void verlauf_bewegung1(int x, int y)
{
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt1_x, pw.klickpunkt1_y);
    if (vorschau_gesetzt()) verlauf_vorschau1();
    auto& o = platform::oberflaeche();
    cursor_fangen();
    // With the cursor outside and no typing in the first point's field nothing is drawn, so the
    // preview point is dropped too; otherwise the next move would "erase" a crosshair that is not
    // there.
    if (cursor_ausserhalb() && !o.erster_punkt_fokussiert()) {
        vorschau_loeschen_position();
        cursor_freigeben();
    } else {
        fadenkreuz(pw.klickpunkt1_x, pw.klickpunkt1_y);
        vorschau_setzen(pw.klickpunkt1_x, pw.klickpunkt1_y);
    }
    o.koordinaten_anzeigen();
}
void verlauf_bewegung2(int x, int y) { bewegung(2, x, y, pw.klickpunkt2_x, pw.klickpunkt2_y); }
void verlauf_bewegung3(int x, int y) { bewegung(3, x, y, pw.klickpunkt3_x, pw.klickpunkt3_y); }
void verlauf_bewegung4(int x, int y) { bewegung(4, x, y, pw.klickpunkt4_x, pw.klickpunkt4_y); }

void verlauf_klick1(const model::Tklick& k)
{
    v.eckenzahl = std::clamp<int>(pw.verlauf_eckenanzahl, 3, 99);
    const Tpunkt a = klickpunkt(k);
    // When this returns true the click ends here, with stage and band unchanged.
    if (punkt_zum_tippen(1, a.x, a.y, werkzeugwerte.punkteingabe1)) return;
    werkzeugwerte.punkteingabe1 = 0;
    if (vorschau_gesetzt()) verlauf_vorschau1();
    zu_stufe(2);
    vorschau_loeschen_position();
    if (sammelnd()) {
        // The first click already counts as point 1 of the outline.
        pw.polygonpunktanzahl = 1;
        pw.verlaufspunktanzahl = 0;
        anfuegen(1, a);
    }
    cursor_fangen();
}

void verlauf_klick2(const model::Tklick& k)
{
    const Tpunkt b = klickpunkt(k);
    if (punkt_zum_tippen(2, b.x, b.y, werkzeugwerte.punkteingabe2)) return;
    werkzeugwerte.punkteingabe2 = 0;
    // The band has to go before the point is taken: figur draws from the count and from
    // klickpunkt1, and after a change of either the XOR would no longer meet the old lines.
    if (vorschau_gesetzt()) verlauf_vorschau2();
    vorschau_loeschen_position();
    const Tpunkt a = p1();
    switch (nr()) {
    case fnr::verlauf_polygon: case fnr::verlauf_spline: case fnr::verlauf_zwei_polygone:
        // The stage stays 2, so the next click adds another point; klickpunkt1 moves along to the
        // last point taken. A refused point changes nothing.
        if (anfuegen(pw.polygonpunktanzahl + 1, b)) {
            ++pw.polygonpunktanzahl;
            pw.klickpunkt1_x = b.x, pw.klickpunkt1_y = b.y;
        }
        break;
    case fnr::verlauf_n_ecken:
        zu_stufe(1);
        // Stored as kind 3 like the polygon: an outline followed by one further point, here the
        // centre.
        setzen(eckenumriss(a, b));
        erzeugen(3);
        break;
    case fnr::verlauf_kreis: {
        zu_stufe(1);
        // The radius is the one of the last band; the centre follows the ring as point 37.
        auto p = kreispunkte(a, v.r1);
        p.push_back(a);
        setzen(p);
        erzeugen(5);
        break;
    }
    case fnr::verlauf_linear: case fnr::verlauf_rechteckig: case fnr::verlauf_radial: zu_stufe(3); break;
    default: zu_stufe(1); break;
    }
}

void verlauf_klick3(const model::Tklick& k)
{
    if (vorschau_gesetzt()) verlauf_vorschau3();
    vorschau_loeschen_position();
    const Tpunkt e = klickpunkt(k);
    switch (nr()) {
    case fnr::verlauf_linear:
        zu_stufe(1);
        setzen(streifen(p1(), p2(), v.versatz));
        erzeugen(1);
        break;
    case fnr::verlauf_polygon: case fnr::verlauf_spline:
        zu_stufe(1);
        if (anfuegen(pw.polygonpunktanzahl + 1, e)) ++pw.polygonpunktanzahl;
        erzeugen(nr() == fnr::verlauf_polygon ? 3 : 4);
        break;
    case fnr::verlauf_zwei_polygone:
        // The second outline continues in the buffer right behind the first, and stage 3 stays
        // active until verlauf_abbruch completes the area.
        if (anfuegen(pw.verlaufspunktanzahl + 1, e)) {
            ++pw.verlaufspunktanzahl;
            pw.klickpunkt1_x = e.x, pw.klickpunkt1_y = e.y;
        }
        break;
    case fnr::verlauf_rechteckig: case fnr::verlauf_radial: zu_stufe(4); break;
    default: zu_stufe(1); break;
    }
}

void verlauf_klick4(const model::Tklick& k)
{
    if (vorschau_gesetzt()) verlauf_vorschau4();
    vorschau_loeschen_position();
    zu_stufe(1);
    const Tpunkt a = p1(), b = p2(), c = p3(), d = klickpunkt(k);
    if (nr() == fnr::verlauf_rechteckig) {
        // Points 1..4 are the first rectangle and 5..8 the second, in the same corner order.
        auto p = rechteck(a, b);
        for (const Tpunkt& q : rechteck(c, d)) p.push_back(q);
        setzen(p);
        erzeugen(2);
    } else if (nr() == fnr::verlauf_radial) {
        // Two rings of 36 points each, both starting at the same angle, 72 in all.
        auto p = kreispunkte(a, v.r1);
        for (const Tpunkt& q : kreispunkte(c, v.r2)) p.push_back(q);
        setzen(p);
        erzeugen(6);
    }
}

// Erases the band of the active stage; the stage flags must still be those it was drawn with.
void verlauf_loeschen()
{
    if (pw.klickstufe1) verlauf_vorschau1();
    if (pw.klickstufe2) verlauf_vorschau2();
    if (pw.klickstufe3) verlauf_vorschau3();
    if (pw.klickstufe4) verlauf_vorschau4();
    vorschau_loeschen_position();
}

void verlauf_abbruch()
{
    // A change of drawing drops the collected polygons unmade.
    const bool verwerfen = pw.abbruch_laeuft == 2;
    // Cancelling while an outline is collected ends that outline and leads to stage 3.
    if (!verwerfen && sammelnd() && pw.klickstufe2) {
        verlauf_vorschau2();
        vorschau_loeschen_position();
        // The total starts at the size of the first outline: after 4 points the next one goes into
        // slot 5.
        pw.verlaufspunktanzahl = pw.polygonpunktanzahl;
        zu_stufe(3);
        return;
    }
    if (!verwerfen && nr() == fnr::verlauf_zwei_polygone && pw.klickstufe3) {
        verlauf_vorschau3();
        vorschau_loeschen_position();
        // The point under the cursor at the last move closes the second outline as its last point.
        if (anfuegen(pw.verlaufspunktanzahl + 1, p3())) ++pw.verlaufspunktanzahl;
        zu_stufe(1);
        erzeugen(7);
        return;
    }
    // Comes before the change of stage, because the erasing looks at the stage flags.
    verlauf_loeschen();
    zu_stufe(1);
    cursor_freigeben();
    pw.polygonpunktanzahl = 0;
    pw.verlaufspunktanzahl = 0;
    if (verwerfen || nr() == fnr::verlauf_polygon || nr() == fnr::verlauf_spline) platform::oberflaeche().neu_zeichnen();
}

void verlauf_anmelden()
{
    auto& f = model::werkzeugfamilie(model::Tfamilie::verlauf);
    // The index in these lists is the click stage, 1 to 4; the outer entries have no handler.
    f.klick = {nullptr, verlauf_klick1, verlauf_klick2, verlauf_klick3, verlauf_klick4, nullptr};
    f.bewegung = {nullptr, verlauf_bewegung1, verlauf_bewegung2, verlauf_bewegung3, verlauf_bewegung4, nullptr};
    f.abbruch = verlauf_abbruch;
    f.loeschen = verlauf_loeschen;
}

} // namespace tools
