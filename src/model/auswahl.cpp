/*
 * Derives what the program knows about the selection from the mark bytes in speicher: its box, its
 * counts and the flags for the kinds of element in it. The evaluating walks reset pw.auswahlrahmen
 * and modellwerte.fuellrahmen, jump from mark to mark and let each element widen one of the two
 * boxes, with pw.polygonpunkte_x and _y as shared scratch space. Changing marks does not refresh
 * these results, so auswahl_auswerten has to run afterwards. Clearing a selection first turns its
 * box or cells into the pixel region to redraw, then removes the marks, then redraws.
 */
#include "model/auswahl.h"
#include "model/anzeigestand.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "model/anschluesse.h"
#include "model/attribute.h"
#include "model/befehlszustand.h"
#include "model/bemassung.h"
#include "model/bemassungstext.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/kurve.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"

namespace model {

namespace {
// Dividing by zoomfaktor turns drawing units into pixels: at zoom 2 a box from x 100 to 300
// becomes 40 to 160 with the margin of 10. A zoom of 0 is taken as 1.
Tpixelrechteck pixelrahmen(const Trechteck& b, double rand = 10)
{
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    // The margin is added before the rounding clamps: at an extreme zoom the
    // box lies far outside the 32-bit range.
    return {platform::runden(b.min_x / z - rand), platform::runden(b.min_y / z - rand),
            platform::runden(b.max_x / z + rand), platform::runden(b.max_y / z + rand)};
}
} // namespace

// Frame, margin flag and cell list are written together, so that cells of an earlier call do not
// outlive the frame they belonged to.
void aktualisierungsrahmen_setzen(const Trechteck& box)
{
    pw.aktualisierungsrahmen = pixelrahmen(box);
    pw.teilaufbau_ohne_zugabe = 0;
    pw.aktualisierungszellen.clear();
}

// Same as aktualisierungsrahmen_setzen, but with the caller's margin in pixels and
// teilaufbau_ohne_zugabe set.
void aktualisierungsrahmen_genau_setzen(const Trechteck& box, int32_t rand)
{
    pw.aktualisierungsrahmen = pixelrahmen(box, rand);
    pw.teilaufbau_ohne_zugabe = 1;
    pw.aktualisierungszellen.clear();
}

// The frame becomes the union of the cells and has to be worked out before the list is moved away.
// An empty list leaves the previous frame, flag and cells as they are.
void aktualisierungszellen_setzen(std::vector<Tpixelrechteck> zellen)
{
    if (zellen.empty()) return;
    Tpixelrechteck r = zellen.front();
    for (const Tpixelrechteck& z : zellen) {
        r.links = std::min(r.links, z.links);
        r.oben = std::min(r.oben, z.oben);
        r.rechts = std::max(r.rechts, z.rechts);
        r.unten = std::max(r.unten, z.unten);
    }
    pw.aktualisierungsrahmen = r;
    pw.teilaufbau_ohne_zugabe = 1;
    pw.aktualisierungszellen = std::move(zellen);
}

// Needs a frame that has been set before, since it only widens. The cells are dropped because they
// would not cover the added box, and an exact frame loses its flag.
void aktualisierungsrahmen_erweitern(const Trechteck& box)
{
    const Tpixelrechteck b = pixelrahmen(box);
    pw.teilaufbau_ohne_zugabe = 0;
    pw.aktualisierungszellen.clear();
    auto& r = pw.aktualisierungsrahmen;
    r.links = std::min(r.links, b.links);
    r.oben = std::min(r.oben, b.oben);
    r.rechts = std::max(r.rechts, b.rechts);
    r.unten = std::max(r.unten, b.unten);
}

namespace {

// Inverted on purpose: the first point sets all sides. After a walk without any contribution min_x
// is still greater than max_x.
constexpr Trechteck leerer_rahmen{1e9, 1e9, -1e9, -1e9};

using Erweitern = void (*)(double, double);

// The hook works on local copies, so clipping leaves the stored line alone.
// hilfslinie_auf_fenster_standard, for example, replaces the end points of styles 60 to 69 by
// their cuts with the window.
void linie_beitragen(int32_t p, Erweitern erweitern)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    linienendpunkte_lesen(p, x1, y1, x2, y2);
    anschluesse().hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
    erweitern(x1, y1);
    erweitern(x2, y2);
}

// The points arrive in the shared arrays pw.polygonpunkte_x and _y, counted from 1, so whatever
// stood there before is lost.
void polygon_beitragen(int32_t p, Erweitern erweitern)
{
    int32_t n = 0;
    polygonpunkte_lesen(p, n);
    for (int32_t i = 1; i <= n; ++i) erweitern(pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]);
}

void kurvenpunkte_beitragen(const std::vector<QPointF>& kette, Erweitern erweitern)
{
    for (const QPointF& q : kette) erweitern(q.x(), q.y());
}

// kurve_berechnen gets no points as arguments; the four control points are handed over in places 1
// to 4 of the shared arrays, overwriting their contents.
std::vector<QPointF> bezier_abflachen(int32_t p)
{
    const Tbezierdaten b = bezier_lesen(p);
    auto& px = pw.polygonpunkte_x;
    auto& py = pw.polygonpunkte_y;
    px[1] = b.x0, py[1] = b.y0, px[2] = b.x1, py[2] = b.y1, px[3] = b.x2, py[3] = b.y2, px[4] = b.x3, py[4] = b.y3;
    return kurve_berechnen(4, 3, 0);
}

// splinepunkte_lesen leaves the points in the shared arrays for kurve_berechnen, so nothing may
// write to those arrays between the two calls.
std::vector<QPointF> spline_abflachen(int32_t p)
{
    int32_t n = 0;
    splinepunkte_lesen(p, n);
    uint8_t def = 0;
    splinedefinition_lesen(p, def);
    return kurve_berechnen(n, 3, def);
}

// A negative line style means filled. The sign alone decides, not the number.
bool gefuellt(int32_t p)
{
    int16_t s = 1;
    linienstil_lesen(p, s);
    return s < 0;
}

// Arc outline sampled from start to end in steps, the end point last; a
// filled arc adds its centre.
void bogen_beitragen(int32_t p, bool feste_teilung, Erweitern erweitern)
{
    const tbogendaten b = bogen_lesen(p);
    const double mx = b.mx, my = b.my, rx = b.rx, ry = b.ry;
    const float a = b.startwinkel, e = b.endwinkel, rho = b.drehwinkel;
    // The fixed division gives 36 steps whatever the size, 2.5 degrees for an arc from 0 to 90.
    // Otherwise the step follows the radii.
    const double schritt = feste_teilung ? (double(e) - a) / 36.0 : bogenschritt_berechnen(rx, ry);
    double x = 0, y = 0;
    bogenpunkt_berechnen(mx, my, rx, ry, rho, a, x, y);
    erweitern(x, y);
    // With a fixed division the step is zero or negative when the end angle is not above the start
    // angle; then only the two end points count. The loop stops short of the last step: from 0 to
    // 90 in steps of 2.5 it samples 2.5 to 85, and the end point follows separately.
    if (schritt > 0) {
        for (double t = double(a) + schritt; t < double(e) - schritt; t += schritt) {
            bogenpunkt_berechnen(mx, my, rx, ry, rho, t, x, y);
            erweitern(x, y);
        }
    }
    bogenpunkt_berechnen(mx, my, rx, ry, rho, e, x, y);
    erweitern(x, y);
    if (gefuellt(p)) erweitern(mx, my);
}

// The one-degree arc of an arc-length dimension (type 11) about the
// intersection of its two lines.
void bogenlaengenpunkte(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    double sx = 0, sy = 0;
    bogenmitte_berechnen(sx, sy, x1, y1, x2, y2, x3, y3, x4, y4);
    // The intersection, both angles and the radius also stay behind in modellwerte and pw, so a
    // call changes more than the box.
    modellwerte.schnittpunkt_x = sx;
    modellwerte.schnittpunkt_y = sy;
    float a1 = 0, a2 = 0;
    richtungswinkel_berechnen(a1, sx, sy, x1, y1);
    richtungswinkel_berechnen(a2, sx, sy, x3, y3);
    pw.bogenwinkel[0] = a1;
    pw.bogenwinkel[1] = a2;
    const double r = std::hypot(x4 - sx, y4 - sy);
    pw.hilfsradius = r;
    double ende = a2;
    // An arc running over 0 degrees is unrolled: from 350 to 20 the end becomes 380, and the loop
    // samples 351 to 379. Without this step it would not run at all.
    if (ende < a1) ende += 360;
    for (double t = a1; ende - 1 > t;) {
        t += 1;
        rahmen_erweitern(sx + r * kosinus_grad(float(t)), sy - r * sinus_grad(float(t)));
    }
}

// Widens pw.auswahlrahmen by the points that matter for each dimension type and leaves points 3
// and 4 in pw.klickpunkt3 and pw.klickpunkt4. einzelobjekt is true only for
// einzelobjektrahmen_berechnen; it drops point 1 for type 11 and switches types 12 to 14 to the
// common text frame.
void bemassung_beitragen(int32_t p, bool einzelobjekt)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    uint8_t typ = 0;
    bemassung_lesen(p, pw.versatz_x, pw.versatz_y, x1, y1, x2, y2, x3, y3, x4, y4, typ);
    pw.klickpunkt3_x = x3, pw.klickpunkt3_y = y3, pw.klickpunkt4_x = x4, pw.klickpunkt4_y = y4;
    switch (typ) {
    case 7:
        // Type 7 counts the middle between points 1 and 2, not the two points themselves.
        rahmen_erweitern((x1 + x2) / 2, (y1 + y2) / 2);
        rahmen_erweitern(x3, y3);
        rahmen_erweitern(x4, y4);
        masspfeiltext_rahmen_erweitern(typ, x1, y1, x2, y2, x3, y3, x4, y4);
        break;
    case 8:
    case 9:
        rahmen_erweitern(x2, y2);
        rahmen_erweitern(x3, y3);
        rahmen_erweitern(x4, y4);
        masspfeiltext_rahmen_erweitern(typ, x1, y1, x2, y2, x3, y3, x4, y4);
        break;
    case 10: winkelbemassungstext_rahmen_erweitern(typ, x1, y1, x2, y2, x3, y3, x4, y4); break;
    case 11:
        bogenlaengenpunkte(x1, y1, x2, y2, x3, y3, x4, y4);
        if (!einzelobjekt) rahmen_erweitern(x1, y1);
        rahmen_erweitern(x2, y2);
        rahmen_erweitern(x3, y3);
        rahmen_erweitern(x4, y4);
        break;
    case 12:
    case 13:
        if (einzelobjekt) {
            bemassungstext_rahmen_erweitern(typ, x1, y1, x2, y2, x3, y3, x4, y4);
        } else {
            rahmen_erweitern(x1, y1);
            kotentext_rahmen_erweitern(x1, y1, x2, y2, x3, y3, x4, y4);
        }
        break;
    case 14:
        if (einzelobjekt) {
            bemassungstext_rahmen_erweitern(typ, x1, y1, x2, y2, x3, y3, x4, y4);
        } else {
            float a1 = 0, a2 = 0;
            richtungswinkel_berechnen(a1, x1, y1, x2, y2);
            richtungswinkel_berechnen(a2, x1, y1, x3, y3);
            pw.bogenwinkel[0] = a1;
            pw.bogenwinkel[1] = a2;
            // Here point 1 is the centre and point 4 lies on the arc. The sweep is the same as in
            // bogenlaengenpunkte: from 30 to 90 degrees it samples 31 to 89.
            const double r = std::hypot(x4 - x1, y4 - y1);
            pw.hilfsradius = r;
            double ende = a2;
            if (ende < a1) ende += 360;
            for (double t = a1; ende - 1 > t;) {
                t += 1;
                rahmen_erweitern(x1 + r * kosinus_grad(float(t)), y1 - r * sinus_grad(float(t)));
            }
            rahmen_erweitern(x1, y1);
        }
        break;
    default: bemassungstext_rahmen_erweitern(typ, x1, y1, x2, y2, x3, y3, x4, y4); break;
    }
}

// The record gives three corners; the fourth is p1 + p2 - p0. Corners 3 and 4 remain in
// pw.klickpunkt3 and pw.klickpunkt4 after the call.
void bild_beitragen(int32_t p)
{
    const Tbildecken e =
        objektart_lesen(p) == art_metafile ? metafile_eckpunkte_lesen(p) : bitmap_eckpunkte_lesen(p);
    pw.klickpunkt3_x = e.p2x, pw.klickpunkt3_y = e.p2y;
    pw.klickpunkt4_x = e.p1x + e.p2x - e.p0x, pw.klickpunkt4_y = e.p1y + e.p2y - e.p0y;
    rahmen_erweitern(e.p0x, e.p0y);
    rahmen_erweitern(e.p1x, e.p1y);
    rahmen_erweitern(pw.klickpunkt3_x, pw.klickpunkt3_y);
    rahmen_erweitern(pw.klickpunkt4_x, pw.klickpunkt4_y);
}

void textrahmen_beitragen(const Ttextrahmen& r)
{
    for (int i = 0; i < 4; ++i) rahmen_erweitern(r.x[i], r.y[i]);
}

bool ist_bild(Tobjektart a) { return a == art_bild || a == art_fuellbild || a == art_metafile; }

// Contribution of a partly selected element to fuellrahmen.
void teilauswahl_beitragen(int32_t p)
{
    // Kinds without a branch here, such as texts, pictures and dimensions, add nothing to
    // fuellrahmen.
    const Tobjektart a = objektart_lesen(p);
    if (ist_linienart(a)) {
        linie_beitragen(p, fuellrahmen_erweitern);
    } else if (a == art_polygon || a == art_verlauf) {
        polygon_beitragen(p, fuellrahmen_erweitern);
    } else if (a == art_bezier) {
        kurvenpunkte_beitragen(bezier_abflachen(p), fuellrahmen_erweitern);
    } else if (a == art_spline) {
        kurvenpunkte_beitragen(spline_abflachen(p), fuellrahmen_erweitern);
    } else if (a == art_bogen) {
        // Sampled with the step from bogenschritt_berechnen, while rahmenbeitrag uses the fixed
        // division into 36.
        bogen_beitragen(p, false, fuellrahmen_erweitern);
    }
}

// What a selected element adds to auswahlrahmen.
void rahmenbeitrag(int32_t p, Tobjektart a)
{
    if (ist_linienart(a)) {
        linie_beitragen(p, rahmen_erweitern);
    } else if (ist_bild(a)) {
        bild_beitragen(p);
    } else if (a == art_fliesstext) {
        textrahmen_beitragen(fliesstextrahmen_berechnen(p));
    } else if (a == art_text) {
        // A text alone must give the box its extent: the panels turn,
        // scale and mirror about the box, the pointer grabs inside it.
        textrahmen_beitragen(textrahmen_berechnen(p));
    } else if (a == art_bemassung) {
        bemassung_beitragen(p, false);
    } else if (a == art_polygon || a == art_verlauf) {
        polygon_beitragen(p, rahmen_erweitern);
    } else if (a == art_bezier) {
        kurvenpunkte_beitragen(bezier_abflachen(p), rahmen_erweitern);
    } else if (a == art_spline) {
        // The defining points count here, not the flattened curve that teilauswahl_beitragen
        // samples, so the two boxes of the same spline can differ.
        int32_t n = 0;
        splinepunkte_lesen(p, n);
        for (int32_t i = 1; i <= n; ++i) rahmen_erweitern(pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]);
    } else if (a == art_bogen) {
        bogen_beitragen(p, true, rahmen_erweitern);
    }
}

} // namespace

// Only widens, so the caller resets pw.auswahlrahmen first. nur_berechnen gets its former value
// back, which lets this run inside a walk that has already set it.
void elementrahmen_erweitern(int32_t p)
{
    const uint8_t vorher = pw.nur_berechnen;
    pw.nur_berechnen = 1;
    rahmenbeitrag(p, objektart_lesen(p));
    pw.nur_berechnen = vorher;
}

// y grows downwards, hence the minus signs: angles turn counter-clockwise on the screen. With
// centre (0, 0), rx 10, ry 5, drehung 90 and t 0, i is 10 and j is 0, which gives the point (0,
// -10), straight above the centre.
void bogenpunkt_berechnen(double cx, double cy, double rx, double ry, float drehung, double t, double& x, double& y)
{
    const double i = rx * kosinus_grad(float(t));
    const double j = -ry * sinus_grad(float(t));
    const double c = kosinus_grad(drehung), s = sinus_grad(drehung);
    x = cx + i * c + j * s;
    y = cy + j * c - i * s;
}

// Aims at one step per 5 units of the approximate circumference. Radii of 50 give a length of
// about 314, some 63 steps and thus 5.7 degrees. The limits keep a full turn between 20 and 360
// steps, and the early return avoids a division by zero for a vanishing arc.
double bogenschritt_berechnen(double rx, double ry)
{
    const double l = (std::abs(rx) + std::abs(ry)) * std::numbers::pi;
    if (l < 1) return 18;
    return std::clamp(360.0 / (l / 5.0), 1.0, 18.0);
}

void rahmen_erweitern(double x, double y)
{
    // Written as a negated range test so that NaN is refused as well. A single stray coordinate
    // would otherwise stretch the box beyond use.
    if (!(x > -1e10 && x < 1e10 && y > -1e10 && y < 1e10)) return;
    auto& r = pw.auswahlrahmen;
    if (x < r.min_x) r.min_x = x;
    if (y < r.min_y) r.min_y = y;
    if (x > r.max_x) r.max_x = x;
    if (y > r.max_y) r.max_y = y;
}

// Has no range limit, unlike rahmen_erweitern. A NaN changes nothing, since every comparison with
// it is false.
void fuellrahmen_erweitern(double x, double y)
{
    auto& r = modellwerte.fuellrahmen;
    if (x < r.min_x) r.min_x = x;
    if (y < r.min_y) r.min_y = y;
    if (x > r.max_x) r.max_x = x;
    if (y > r.max_y) r.max_y = y;
}

namespace {
// First position in p..ende with a mark or a partial mark, else ende + 1:
// the unmarked stretches of a large plan are passed eight at a time.
int32_t naechste_markierte(int32_t p, int32_t ende)
{
    const uint8_t* m = speicher.markierungen.data();
    const uint8_t* t = speicher.teilmarkierungen.data();
    // No mark stands below markiert_ab, so the search may start there. The result can therefore
    // lie well beyond ende + 1; callers should test only for p <= ende.
    p = std::max(p, speicher.markiert_ab);
    for (; p + 7 <= ende; p += 8) {
        uint64_t a = 0, b = 0;
        std::memcpy(&a, m + p, 8);
        std::memcpy(&b, t + p, 8);
        // A hit only ends the stride. The single steps below find the exact position within the
        // eight and also cover a remainder of fewer than eight.
        if (a | b) break;
    }
    while (p <= ende && !m[p] && !t[p]) ++p;
    return p;
}
// Whether one of eight kinds is a group bracket (8 or 9).
bool gruppenklammer_unter_acht(uint64_t arten)
{
    constexpr uint64_t eins = 0x0101010101010101ull;
    // Masking the lowest bit makes 8 and 9 equal, and the XOR turns both into a zero byte: 9
    // becomes 8, then 0, while 10 leaves 2. The next line is the usual test for a zero byte in a
    // word.
    const uint64_t v = (arten & (0xFE * eins)) ^ (0x08 * eins);
    return ((v - eins) & ~v & (0x80 * eins)) != 0;
}
} // namespace

// Marks stand only from markiert_ab up to the highest position ever opened.
void markierungen_loeschen()
{
    auto& s = speicher;
    const auto von = std::ptrdiff_t(std::max(s.markiert_ab, 1));
    const auto bis = std::ptrdiff_t(std::min(s.hoechste_position, s.positionskapazitaet)) + 1;
    if (von < bis) {
        std::fill(s.markierungen.begin() + von, s.markierungen.begin() + bis, uint8_t(0));
        std::fill(s.teilmarkierungen.begin() + von, s.teilmarkierungen.begin() + bis, uint8_t(0));
    }
    // Stands for "no marks": the searches then start behind the last position. Whoever sets a mark
    // has to lower markiert_ab to it, or the searches pass over it.
    s.markiert_ab = s.positionskapazitaet + 1;
}

// Counts full marks only, not partial ones. A result greater than ende means that nothing is
// selected from p on.
int32_t erste_ausgewaehlte(int32_t p, int32_t ende)
{
    const uint8_t* m = speicher.markierungen.data();
    p = std::max({p, 1, speicher.markiert_ab});
    for (; p + 7 <= ende; p += 8) {
        uint64_t a = 0;
        std::memcpy(&a, m + p, 8);
        if (a) break;
    }
    while (p <= ende && !m[p]) ++p;
    return p;
}

// Collects its facts directly from the marks and kinds, without touching the box or the flags that
// auswahl_auswerten maintains. Without a selected element only the three values taken from pw are
// filled.
Tauswahlfakten auswahlfakten()
{
    Tauswahlfakten f;
    f.ziehrahmen = pw.rahmenanzeige_aufgezogen == 1;
    f.vorhanden = pw.auswahl_vorhanden != 0;
    f.masstext = pw.masstext_gewaehlt != 0;
    const int32_t ende = std::min(pw.einfuegeposition, speicher.positionskapazitaet);
    const int32_t erste = erste_ausgewaehlte(1, ende);
    if (erste > ende) return f;
    const uint8_t* m = speicher.markierungen.data();
    const Tobjektart* arten = speicher.objektarten.data();
    // The current selected elements and group brackets from the first
    // selected element on; the stretches between them are passed eight
    // positions at a time.
    auto durchlaufen = [&](auto&& besuch) {
        for (int32_t p = erste; p <= ende; ++p) {
            for (; p + 7 <= ende; p += 8) {
                uint64_t a = 0, b = 0;
                std::memcpy(&a, m + p, 8);
                // Reads eight kinds at once, which holds only while a Tobjektart takes one byte.
                std::memcpy(&b, arten + p, 8);
                if (a || gruppenklammer_unter_acht(b)) break;
            }
            if (p > ende) break;
            if ((m[p] || arten[p] == art_gruppenanfang || arten[p] == art_gruppenende) && objekt_aktuell(p))
                besuch(p, arten[p]);
        }
    };
    // The group depth at the first selected element, counted from the end
    // (ends minus begins after it): the same as counting from the start in
    // a drawing whose brackets pair up, at the cost of the selected part.
    int tiefe = 0;
    // With begin, element, end and only the element selected, the end counts 1 and the depth
    // starts at 1, so the element is not at the top. With all three selected, begin and end cancel
    // out and the depth starts at 0.
    durchlaufen([&](int32_t, Tobjektart a) {
        if (a == art_gruppenanfang) --tiefe;
        if (a == art_gruppenende) ++tiefe;
    });
    durchlaufen([&](int32_t p, Tobjektart a) {
        if (m[p]) {
            // Tested before the depth changes below, so a fully selected group counts once,
            // through its begin. Its members are already at depth 1.
            if (tiefe == 0 && a != art_gruppenende) ++f.elemente_oben;
            if (tiefe == 0 && a == art_gruppenanfang) ++f.gruppen;
            f.metafile = f.metafile || a == art_metafile;
            f.verlauf = f.verlauf || a == art_verlauf;
            // Relies on the order of the Tobjektart values: the kinds with a hatch block must lie
            // between art_bogen and art_spline, because schraffurname_lesen is called for all of
            // them.
            if (a >= art_bogen && a <= art_spline) {
                int16_t stil = 0;
                linienstil_lesen(p, stil);
                QString schraffur;
                schraffurname_lesen(p, schraffur);
                f.gefuellt = f.gefuellt || stil < 0;
                f.schraffiert = f.schraffiert || (stil < 0 && !schraffur.isEmpty());
            }
        }
        if (a == art_gruppenanfang) ++tiefe;
        if (a == art_gruppenende) --tiefe;
    });
    return f;
}

// Full evaluation after a change of the marks: box, counts, kind flags, availability of the
// commands in the interface and the choice of preview. The results are reset first because the
// walk only adds to them.
void auswahl_auswerten()
{
    auswahlstand_erhoehen();
    pw.auswahlrahmen = leerer_rahmen;
    modellwerte.fuellrahmen = leerer_rahmen;
    pw.auswahl_vorhanden = 0;
    modellwerte.flaeche_ausgewaehlt = 0;
    modellwerte.verlauf_ausgewaehlt = 0;
    modellwerte.fliesstext_ausgewaehlt = 0;
    modellwerte.schraffur_ausgewaehlt = 0;
    modellwerte.metafile_ausgewaehlt = 0;
    modellwerte.vorschautest_aktiv = 0;
    modellwerte.hilfslinie_beschnitten = 0;
    modellwerte.auswahl_hauptanzahl = 0;
    modellwerte.gruppenauswahlanzahl = 0;
    pw.erstes_gewaehltes_element = 0;
    pw.nur_berechnen = 1;

    int32_t anzahl = 0, erstes = 0, haupt = 0, tiefe = 0;
    const int32_t ende = std::min(pw.einfuegeposition, speicher.positionskapazitaet);
    for (int32_t p = naechste_markierte(1, ende); p <= ende; p = naechste_markierte(p + 1, ende)) {
        const Tobjektart a = objektart_lesen(p);
        if (auswahlmarke_lesen(p)) {
            if (!erstes) erstes = p;
            ++anzahl;
            // Only marked brackets move the depth, so this needs groups marked together with both
            // brackets. A marked group of three members gives anzahl 5 but haupt 1, since only its
            // begin is met at depth 0.
            if (tiefe == 0) ++haupt;
            pw.auswahl_vorhanden = 1;
            rahmenbeitrag(p, a);
            if (a == art_gruppenanfang) {
                if (tiefe == 0) ++modellwerte.gruppenauswahlanzahl;
                ++tiefe;
            } else if (a == art_gruppenende) {
                --tiefe;
            } else if (ist_bild(a)) {
                // With several pictures selected the last one remains here.
                modellwerte.gewaehltes_bild = p;
                if (a == art_metafile) modellwerte.metafile_ausgewaehlt = 1;
            } else if (a == art_fliesstext) {
                modellwerte.fliesstext_ausgewaehlt = 1;
            } else if (a == art_verlauf) {
                modellwerte.verlauf_ausgewaehlt = 1;
            } else if (a == art_polygon) {
                // A hatch name counts only on a filled polygon; with a style of 0 or more it is
                // ignored.
                if (const Tpolygondaten* d = polygon_datensatz(p); d && d->linienstil < 0) {
                    modellwerte.flaeche_ausgewaehlt = 1;
                    if (!d->schraffur.schraffurname.isEmpty()) modellwerte.schraffur_ausgewaehlt = 1;
                }
            } else if (a == art_bezier || a == art_spline || a == art_bogen) {
                if (gefuellt(p)) modellwerte.flaeche_ausgewaehlt = 1;
            }
        } else if (teilauswahlmarke_lesen(p)) {
            // This walk only sets the flag. It goes back to 0 in auswahl_aufheben and
            // auswahl_aufheben_ohne_neuzeichnen.
            modellwerte.teilauswahl_vorhanden = 1;
            teilauswahl_beitragen(p);
        }
    }
    pw.nur_berechnen = 0;
    pw.erstes_gewaehltes_element = erstes;
    modellwerte.auswahl_hauptanzahl = haupt;

    auto& o = platform::oberflaeche();
    // While a file operation, an import, the group box walk or a drag deposit runs, selections
    // come and go internally and the interface keeps its state.
    if (!pw.dateivorgang && !pw.cadimport_aktiv && !modellwerte.gruppenrahmen_in_arbeit && !modellwerte.ziehablage_aktiv) {
        if (pw.auswahl_vorhanden && !modellwerte.sonderauswahl) o.bereichsfunktionen_aktiv();
        if (anzahl == 1 && ist_bild(objektart_lesen(erstes)))
            o.bitmapfunktionen_aktiv();
        else
            o.bitmapfunktionen_inaktiv();
    }
    if (pw.auswahl_vorhanden) o.loeschbefehl_kurzbefehl_setzen();

    modellwerte.einfache_verschiebevorschau = 0;
    modellwerte.einfache_drehvorschau = 0;
    modellwerte.einfache_spiegelvorschau = 0;
    if (!modellwerte.gruppenrahmen_in_arbeit) {
        // From 5000 marked positions on the simple preview is chosen without a trial. Below that
        // one preview is drawn and timed, and more than 100 ticks choose the simple one as well.
        bool einfach = anzahl >= 5000;
        if (!einfach) {
            const uint32_t beginn = platform::tickzaehler();
            modellwerte.vorschautest_aktiv = 1;
            // The trial preview only times the drawing; a failing hook leaves the choice to the time taken.
            platform::waechter("model/auswahl/auswahl_auswerten",
                               [&] { anschluesse().auswahl_vorschau_zeichnen(0, 0); });
            modellwerte.vorschautest_aktiv = 0;
            einfach = platform::tickzaehler() - beginn > 100;
        }
        if (einfach) {
            modellwerte.einfache_verschiebevorschau = 1;
            modellwerte.einfache_drehvorschau = 1;
            modellwerte.einfache_spiegelvorschau = 1;
        }
    }
    // Partly marked elements that are to be moved count as a selection even without a single full
    // mark. This must come after the walk, which derives auswahl_vorhanden from full marks alone.
    if (modellwerte.teilauswahl_vorhanden && modellwerte.teilmarkierte_verschieben) {
        pw.auswahl_vorhanden = 1;
        o.bereichsfunktionen_aktiv();
    }
}

// Smaller counterpart of auswahl_auswerten: renews both boxes and the picture facts, but no
// counts, no first element, no interface state and no preview choice. Those keep their values from
// the last full evaluation.
void auswahlrahmen_berechnen()
{
    pw.auswahlrahmen = leerer_rahmen;
    modellwerte.fuellrahmen = leerer_rahmen;
    pw.auswahl_vorhanden = 0;
    modellwerte.metafile_ausgewaehlt = 0;
    pw.nur_berechnen = 1;
    const int32_t ende = std::min(pw.einfuegeposition, speicher.positionskapazitaet);
    for (int32_t p = naechste_markierte(1, ende); p <= ende; p = naechste_markierte(p + 1, ende)) {
        const Tobjektart a = objektart_lesen(p);
        if (auswahlmarke_lesen(p)) {
            pw.auswahl_vorhanden = 1;
            if (ist_linienart(a)) {
                linienendpunkte_lesen(p, pw.klickpunkt1_x, pw.klickpunkt1_y, pw.klickpunkt2_x, pw.klickpunkt2_y);
                // The flag has to be cleared for each line, because the hook reports a guide line
                // through it and one left over would drop the next ordinary line. Guide lines do
                // not widen this box, in contrast to auswahl_auswerten.
                pw.hilfslinie_markiert = 0;
                anschluesse().hilfslinie_auf_fenster_beschneiden(p, pw.klickpunkt1_x, pw.klickpunkt1_y,
                                                                 pw.klickpunkt2_x, pw.klickpunkt2_y);
                if (pw.hilfslinie_markiert) continue;
                rahmen_erweitern(pw.klickpunkt1_x, pw.klickpunkt1_y);
                rahmen_erweitern(pw.klickpunkt2_x, pw.klickpunkt2_y);
            } else {
                rahmenbeitrag(p, a);
                if (ist_bild(a)) {
                    modellwerte.gewaehltes_bild = p;
                    if (a == art_metafile) modellwerte.metafile_ausgewaehlt = 1;
                }
            }
        } else if (teilauswahlmarke_lesen(p)) {
            modellwerte.teilauswahl_vorhanden = 1;
            teilauswahl_beitragen(p);
        }
    }
    pw.nur_berechnen = 0;
}

// Box of the one element being edited: its support points first, then what its kind adds. It
// relies on pw.erstes_gewaehltes_element; if that is not a valid position, the support points
// alone make up the box.
void einzelobjektrahmen_berechnen()
{
    pw.auswahlrahmen = Trechteck{1e6, 1e6, -1e6, -1e6};
    modellwerte.verlauf_ausgewaehlt = 0;
    modellwerte.flaeche_ausgewaehlt = 0;
    // The support points are stored in pixels, so they are multiplied by the zoom: 120 at zoom 0.5
    // becomes 60.
    for (int32_t i = 1; i <= modellwerte.stuetzpunktanzahl; ++i)
        rahmen_erweitern(pw.drittpunkte_x[i] * pw.zoomfaktor, pw.drittpunkte_y[i] * pw.zoomfaktor);
    const int32_t p = pw.erstes_gewaehltes_element;
    if (p < 1 || p > pw.einfuegeposition) return;
    const Tobjektart a = objektart_lesen(p);
    if (a == art_bild || a == art_fuellbild) {
        modellwerte.gewaehltes_bild = p;
    } else if (a == art_verlauf) {
        modellwerte.verlauf_ausgewaehlt = 1;
    } else if (a == art_polygon) {
        modellwerte.flaeche_ausgewaehlt = 1;
    } else if (a == art_bezier || a == art_spline) {
        if (gefuellt(p)) modellwerte.flaeche_ausgewaehlt = 1;
    } else if (ist_linienart(a)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienendpunkte_lesen(p, x1, y1, x2, y2);
        // Cleared first because the clipping only ever sets it to 1. Just a clipped guide line
        // adds its visible ends here.
        modellwerte.hilfslinie_beschnitten = 0;
        anschluesse().hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
        if (modellwerte.hilfslinie_beschnitten) {
            rahmen_erweitern(x1, y1);
            rahmen_erweitern(x2, y2);
        }
    } else if (a == art_bemassung) {
        bemassung_beitragen(p, true);
    }
}

// Drops the selection and redraws where it stood. The region has to be worked out while the marks
// still exist, and the drawing has to follow their removal, or the highlight would be painted
// again.
void auswahl_aufheben(int16_t laufende_funktion)
{
    auswahlstand_erhoehen();
    auto& o = platform::oberflaeche();
    bool neuzeichnen = false;
    if (pw.auswahl_vorhanden == 1) {
        // Renews the box before it is used, since the marks may have changed after the last
        // evaluation.
        auswahl_auswerten();
        // Only the pixels of the selected elements lose their highlight:
        // the cells along them where the window can tell, else their box.
        std::vector<Tpixelrechteck> zellen;
        if (modellwerte.gruppenrahmen_in_arbeit) {
        } else if (pw.markierungsmodus < 3 && anschluesse().auswahlzellen(zellen)) {
            aktualisierungszellen_setzen(std::move(zellen));
        } else {
            aktualisierungsrahmen_setzen(pw.auswahlrahmen);
            if (pw.rahmenanzeige_aufgezogen && modellwerte.teilmarkierte_verschieben) {
                // Each rectangle gets its corners sorted before it widens the region: min_x 80 and
                // max_x 20 become 20 and 80.
                for (const Trechteck& w : {modellwerte.fuellrahmen, pw.ziehrahmen})
                    aktualisierungsrahmen_erweitern({std::min(w.min_x, w.max_x), std::min(w.min_y, w.max_y),
                                                     std::max(w.min_x, w.max_x), std::max(w.min_y, w.max_y)});
            }
        }
        pw.teilaufbau = 1;
        neuzeichnen = true;
    }
    if (pw.einzelobjekt_bearbeitung == 1) {
        // The group box walk draws nothing.
        if (!model::modellwerte.gruppenrahmen_in_arbeit) o.stuetzpunkte_loeschen();
        pw.einzelobjekt_bearbeitung = 0;
    }
    pw.erstes_gewaehltes_element = 0;
    pw.zweites_gewaehltes_element = 0;
    // Between the evaluation above, which needs the marks, and neu_zeichnen below, which must no
    // longer find them.
    markierungen_loeschen();
    pw.auswahl_vorhanden = 0;
    modellwerte.teilauswahl_vorhanden = 0;
    modellwerte.kopie_funktionsnummer = -1;

    // The redraw is left out when nothing was selected, when a running operation handles the
    // drawing, or when the tool about to start works without a rebuild.
    if (neuzeichnen && !modellwerte.wandverschnitt_aktiv && !pw.cadimport_aktiv && !modellwerte.gruppenrahmen_in_arbeit &&
        pw.markierungsmodus < 3 && !fnr::zeichenwerkzeug_ohne_neuaufbau(laufende_funktion))
        o.neu_zeichnen();
    if (!pw.dateivorgang && !pw.cadimport_aktiv && !modellwerte.gruppenrahmen_in_arbeit) {
        o.bereichsfunktionen_inaktiv();
        o.bitmapfunktionen_inaktiv();
    }
    pw.einzelobjekt_bearbeitung = 0;
    modellwerte.stuetzpunktanzahl = 0;
    modellwerte.einfache_verschiebevorschau = 0;
    modellwerte.einfache_drehvorschau = 0;
    modellwerte.einfache_spiegelvorschau = 0;
    modellwerte.sonderauswahl = 0;
    modellwerte.primaerfarbe_gezeigt = 0;
    modellwerte.sekundaerfarbe_gezeigt = 0;
}

// Clears the marks without setting a redraw region, so the highlight stays on screen until the
// caller draws. sonderauswahl and the two flags for shown colours keep their values, unlike in
// auswahl_aufheben.
void auswahl_aufheben_ohne_neuzeichnen(bool zweites_behalten)
{
    auswahlstand_erhoehen();
    auto& o = platform::oberflaeche();
    if (pw.einzelobjekt_bearbeitung == 1) {
        o.stuetzpunkte_loeschen();
        pw.einzelobjekt_bearbeitung = 0;
    }
    pw.erstes_gewaehltes_element = 0;
    if (!zweites_behalten) pw.zweites_gewaehltes_element = 0;
    markierungen_loeschen();
    pw.auswahl_vorhanden = 0;
    modellwerte.teilauswahl_vorhanden = 0;
    modellwerte.kopie_funktionsnummer = -1;
    if (!pw.dateivorgang && !pw.cadimport_aktiv && !modellwerte.gruppenrahmen_in_arbeit) {
        o.bereichsfunktionen_inaktiv();
        o.bitmapfunktionen_inaktiv();
    }
    pw.einzelobjekt_bearbeitung = 0;
    modellwerte.stuetzpunktanzahl = 0;
    modellwerte.einfache_verschiebevorschau = 0;
    modellwerte.einfache_drehvorschau = 0;
    modellwerte.einfache_spiegelvorschau = 0;
}

// Sets only marks and auswahl_vorhanden. Box, counts and kind flags are stale afterwards until
// auswahl_auswerten runs.
void alle_objekte_auswaehlen(int16_t laufende_funktion)
{
    int32_t von = 1;
    if (pw.cadimport_aktiv == 1) {
        if (modellwerte.importbeginn >= pw.einfuegeposition) return;
        // During an import only the new elements are selected: with importbeginn 40 and
        // einfuegeposition 55 these are 41 to 55.
        von = std::max(1, modellwerte.importbeginn + 1);
    } else {
        if (pw.einfuegeposition <= 0) return;
        // While a symbol is loading, marks already set stay and the rest are added to them.
        if (!modellwerte.symbol_laden_aktiv) {
            auswahl_aufheben(laufende_funktion);
            platform::oberflaeche().rahmenloeschen();
        }
    }
    for (int32_t p = von; p <= pw.einfuegeposition; ++p) {
        if (!objekt_aktuell(p)) continue;
        auswahlmarke_setzen(p, 1);
        pw.auswahl_vorhanden = 1;
    }
}

// Reports the kind of line through flags and moves the end points only for styles 60 to 69. Styles
// from 50 on count as guide lines.
void hilfslinie_auf_fenster_standard(int32_t p, double& x1, double& y1, double& x2, double& y2)
{
    int16_t stil = 1;
    linienstil_lesen(p, stil);
    pw.hilfslinie_markiert = stil >= 50 ? 1 : 0;
    modellwerte.hilfslinie_durchgehend = (stil >= 60 && stil <= 69) ? 1 : 0;
    // Without a window size there is nothing to cut against, and the end points stay as they were
    // passed in.
    if (stil < 60 || stil > 69 || pw.aufbaubreite <= 0 || pw.aufbauhoehe <= 0) return;
    const double z = pw.zoomfaktor;
    const double xmin = pw.versatz_x, ymin = pw.versatz_y;
    // Window size in pixels times zoom gives drawing units: offset 100, width 800 and zoom 0.5 put
    // the right edge at 500.
    const double xmax = xmin + pw.aufbaubreite * z, ymax = ymin + pw.aufbauhoehe * z;
    double ax = x1, ay = y1, bx = x2, by = y2;
    gerade_an_rahmen_schneiden(ax, ay, xmin, ymin, xmax, ymax, bx, by);
    x1 = ax, y1 = ay, x2 = bx, y2 = by;
    // Set here but not cleared for other lines, so a caller that wants to know about one line
    // resets it beforehand.
    modellwerte.hilfslinie_beschnitten = 1;
}

} // namespace model
