// Construction family: picking the reference, the constrained cursor, the
// rubber bands and the elements of every construction. All geometry here is
// in view pixels (y downwards); the picked elements are read in world
// coordinates and converted once.

#include "tools/konstruktion.h"

#include <cmath>

#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/kopien.h"
#include "model/konstruktion.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/suche.h"
#include "model/treffer.h"
#include "model/werkzeugfamilien.h"
#include "picking/treffer.h"
#include "platform/canvas.h"
#include "picking/koordinaten.h"
#include "picking/pickingwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"
#include "render/boegen.h"
#include "tools/werkzeug_anschluesse.h"
#include "tools/werkzeug_eingabe.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;

namespace {

// Degrees times grad gives radians, and radians divided by grad gives degrees.
constexpr double grad = M_PI / 180;

// Carries what one click found over to later moves and clicks. A field holds good only for the
// command that filled it: a and b come from a picked line, or from two clicked points once a
// division has started.
struct Tkonstruktion {
    Tpunkt a, b;              // reference line (view)
    Tpunkt fuss;              // foot of the stage-1 click, or the first division point
    Tpunkt klick1;            // stage-1 click
    Tpunkt mitte;             // picked arc: centre, radii as read and in use, angles
    double rx0 = 0, ry0 = 0;
    float start = 0, ende = 0, drehung = 0;
    double parallelrichtung = 0;
    Tpunkt streckenanfang;    // start of a segment placed in stage 3 or 4
    Tpunkt scheitel;          // vertex of a bisector
    double halbierung = 0;
    int teilungsanzahl = 0;
    Tpunkt teilungsschritt;
    bool hover_linie = false; // 803/804 "Hilfsgeraden": guide line under the cursor
    Tpunkt hover_a, hover_b;
    // Preset shared by both parallel-distance commands and the drawn concentric arc; the guide arc
    // at a distance keeps its own in hilfsbogenabstand. World units keep a preset independent of
    // the zoom.
    double festabstand = 0;   // world
    double hilfsbogenabstand = 0;
};
Tkonstruktion k;

} // namespace
DRALMIN_ZUSTAND_REGISTRIEREN(k)
namespace {

int nr() { return pw.funktionsnummer; }
bool ist(std::initializer_list<int> l)
{
    for (int n : l)
        if (n == nr()) return true;
    return false;
}

// World units per view pixel. It is used as a divisor, so an unset factor of 0 counts as 1.
double zoom() { return pw.zoomfaktor != 0 ? pw.zoomfaktor : 1; }
// ansicht and welt undo each other. With factor 2 and offset 100, world 300 is view (300 - 100) /
// 2 = 100, and 100 * 2 + 100 leads back to 300.
Tpunkt ansicht(double wx, double wy) { return {(wx - pw.versatz_x) / zoom(), (wy - pw.versatz_y) / zoom()}; }
Tpunkt welt(Tpunkt v) { return {v.x * zoom() + pw.versatz_x, v.y * zoom() + pw.versatz_y}; }

Tpunkt plus(Tpunkt p, Tpunkt q) { return {p.x + q.x, p.y + q.y}; }
Tpunkt minus(Tpunkt p, Tpunkt q) { return {p.x - q.x, p.y - q.y}; }
Tpunkt mal(Tpunkt p, double f) { return {p.x * f, p.y * f}; }
double laenge(Tpunkt p) { return std::hypot(p.x, p.y); }

// Direction from p to q, degrees counter-clockwise on screen, 0..360.
double richtung(Tpunkt p, Tpunkt q)
{
    // Coinciding points have no direction; 0 is returned for them.
    if (p.x == q.x && p.y == q.y) return 0;
    // The y difference is negated because view y grows downwards. A point 10 pixels above p gives
    // atan2(10, 0) = 90 degrees; one below gives -90, which the next line turns into 270.
    double w = std::atan2(-(q.y - p.y), q.x - p.x) / grad;
    if (w < 0) w += 360;
    return w;
}
// Counterpart of richtung: 100 pixels at 90 degrees end 100 pixels above s. A negative length runs
// the opposite way.
Tpunkt entlang(Tpunkt s, double l, double w) { return {s.x + l * std::cos(w * grad), s.y - l * std::sin(w * grad)}; }

// Projects p onto the infinite line, so the foot may lie beyond b. For a = (0,0), b = (10,0), p =
// (15,4) the factor is 150 / 100 = 1.5 and the foot (15,0).
Tpunkt lotfuss(Tpunkt a, Tpunkt b, Tpunkt p)
{
    const Tpunkt d = minus(b, a);
    const double l2 = d.x * d.x + d.y * d.y;
    // A reference without length would divide by zero; its single point serves as the foot.
    if (l2 == 0) return a;
    return plus(a, mal(d, ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / l2));
}

bool schneiden(Tpunkt a1, Tpunkt a2, Tpunkt b1, Tpunkt b2, Tpunkt& s)
{
    // Callers must go by the returned flag and not by the coordinates, since (0,0) is a valid
    // intersection.
    return model::schnittpunkt_berechnen(s.x, s.y, a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y);
}

// The infinite line through p and q clipped to the drawing surface.
void gerade_zeichnen(platform::Canvas& c, Tpunkt p, Tpunkt q)
{
    double x1 = p.x, y1 = p.y, x2 = q.x, y2 = q.y;
    model::gerade_an_rahmen_schneiden(x1, y1, 0, 0, pw.aufbaubreite, pw.aufbauhoehe, x2, y2);
    strecke(c, x1, y1, x2, y2);
}

Tpunkt punkt1() { return {pw.klickpunkt1_x, pw.klickpunkt1_y}; }
Tpunkt punkt2() { return {pw.klickpunkt2_x, pw.klickpunkt2_y}; }

bool hilfsgeraden() { return pw.hilfsgeraden == 1; }
// With gerade set the style number starts from 60, otherwise from 50: a hilfslinienstil of 2 gives
// 62 or 52.
int16_t hilfsstil(bool gerade) { return int16_t((gerade ? 60 : 50) + pw.hilfslinienstil); }

// One new line in view coordinates: drawing attributes, or a guide line.
int32_t linie(Tpunkt p, Tpunkt q, bool hilfslinie, bool gerade = false)
{
    if (!hilfslinie) return linie_aus_ansicht(werkzeugattribute(pw.linienfarbe), p, q);
    return linie_aus_ansicht(werkzeugattribute(pw.hilfslinienfarbe, 0, hilfsstil(gerade)), p, q);
}

// The lines of one command as one undo step.
void linien_erzeugen(const std::vector<std::pair<Tpunkt, Tpunkt>>& l, bool hilfslinie, bool gerade = false)
{
    // An empty list must not open an undo step that holds nothing.
    if (l.empty()) return;
    // Begun once ahead of the loop and not per line, otherwise each line would need its own undo.
    model::schritt_beginnen();
    for (size_t i = 0; i < l.size(); ++i)
        if (const int32_t p = linie(l[i].first, l[i].second, hilfslinie, gerade)) element_zeigen(p, i + 1 == l.size());
}

bool linie_picken(int x, int y, int32_t& pos)
{
    // Cleared first, so that a search without a hit leaves 0, which callers read as "no line".
    pos = 0;
    model::linie_an_punkt_suchen(x, y, 1, pos, pw.funktionsnummer);
    return pos > 0;
}

// The picked line as reference; an infinite guide line by its part in the window.
void referenz_lesen(int32_t p)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    model::linienendpunkte_lesen(p, x1, y1, x2, y2);
    // Clipping comes before both stores, so the world copy in pw and the view copy in k describe
    // the same stretch. k.a and k.b belong to the zoom and offset at the time of the pick.
    picking::hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
    pw.referenzlinie = {x1, y1, x2, y2};
    k.a = ansicht(x1, y1);
    k.b = ansicht(x2, y2);
}

bool bogen_picken(int x, int y, int32_t& pos)
{
    pos = 0;
    model::bogen_an_punkt_suchen(x, y, 1, pos, pw.funktionsnummer);
    // Leaves before k is touched, so a miss keeps the data of the arc picked earlier.
    if (pos <= 0) return false;
    const model::tbogendaten b = model::bogen_lesen(pos);
    const double mx = b.mx, my = b.my, rx = b.rx, ry = b.ry;
    k.start = b.startwinkel, k.ende = b.endwinkel, k.drehung = b.drehwinkel;
    k.mitte = ansicht(mx, my);
    // Radii scale with the zoom, while the angles hold in both coordinate systems.
    k.rx0 = rx / zoom();
    k.ry0 = ry / zoom();
    return true;
}

void hervorheben(int32_t pos)
{
    // Click 2 reads this position to find the first element again and to refuse it as the second
    // one.
    werkzeugwerte.messobjekt_position = pos;
    pw.blinken_beenden = 0;
    picking::koordinatenanschluesse().blinken_starten();
}
void hervorhebung_beenden() { pw.blinken_beenden = 1; }

// The fixed distance of 208, 807, 213, 812 in view pixels; 0 = nothing to do.
// `gemerkt` is the dialog's preset; the field's value goes into it only with
// `feld_merken` (208 keeps its field out of the dialog of 807).
double festabstand_holen(double welt, double& gemerkt, const QString& titel, const QString& text, bool feld_merken = true)
{
    // Scale and unit factor are divided by below, so 0 is replaced by 1 in both.
    const double s = werkzeugmassstab_berechnen() != 0 ? werkzeugmassstab_berechnen() : 1;
    const double f = pw.einheitenfaktor != 0 ? pw.einheitenfaktor : 1;
    // The dialog works in displayed units, the presets in world units. With unit factor 0.1 and
    // scale 2, a world distance of 50 is shown as 10; the way back is 10 / 0.1 / 2 = 50, and at
    // zoom 2 the result is 25 pixels.
    double v = welt * f * s;
    // The question is asked when the field holds 0 or Ctrl was held, and then starts from the
    // remembered preset.
    if (v == 0 || pw.strg_gedrueckt) {
        double wert = gemerkt * f * s;
        // A prompt that returns false counts as 0. That 0 also replaces the preset, and it makes
        // the caller stop without creating anything.
        if (!werkzeuganschluesse().wert_abfragen(titel, text, pw.einheitenname, wert, -10000 * f * s, 10000 * f * s))
            wert = 0;
        v = wert;
        // The key state is used up here, so the next click does not ask again.
        pw.strg_gedrueckt = 0;
        gemerkt = v / f / s;
    } else if (feld_merken) {
        gemerkt = v / f / s;
    }
    return v / s / f / zoom();
}

// Concentric tracking: both radii change by the same amount, the y radius
// never below 0.
void konzentrisch(Tpunkt v, double& rx, double& ry)
{
    // With radii 100 and 40 and the cursor 120 from the centre, delta is -20 and the arc becomes
    // 120 by 60. At distance 50 the y radius would be -10, so delta stops at 40 and the result is
    // 60 by 0.
    double d = laenge(minus(v, k.mitte));
    double delta = k.rx0 - d;
    if (k.ry0 - delta < 0) {
        delta = k.ry0;
        d = k.rx0 - k.ry0;
    }
    rx = d;
    ry = k.ry0 - delta;
}

// Tangent point from v on the picked circle nearer to the stage-1 click.
bool tangentenpunkt(Tpunkt v, Tpunkt& t)
{
    const double r = k.rx0, d = laenge(minus(v, k.mitte));
    // From inside or on the circle there is no tangent to draw. The test also keeps r / d below 1
    // for acos.
    if (d <= r) return false;
    // Centre, tangent point and v form a right triangle, so the tangent point lies acos(r / d) to
    // either side of the direction to v: radius 50 at distance 100 gives 60 degrees.
    const double phi = richtung(k.mitte, v), alpha = std::acos(r / d) / grad;
    const Tpunkt t1 = entlang(k.mitte, r, phi + alpha), t2 = entlang(k.mitte, r, phi - alpha);
    // Of the two tangent points, the first click on the circle decides which one is meant.
    t = laenge(minus(t1, k.klick1)) < laenge(minus(t2, k.klick1)) ? t1 : t2;
    return true;
}

double winkel_hilfslinie_oder_konstruktion() { return nr() == fnr::hilfslinie_winklig ? pw.hilfslinienwinkel : pw.konstruktionswinkel; }

// The line at the angle through v meets the reference in s (not at 0 or 180 degrees).
bool winkelschnitt(Tpunkt v, Tpunkt& s)
{
    // The angle counts from the reference line, not from the horizontal: a reference at 30 degrees
    // and an angle of 45 give a line at 75.
    const double w = richtung(k.a, k.b) + winkel_hilfslinie_oder_konstruktion();
    // Near 0 or 180 degrees the line runs parallel to the reference and has no usable
    // intersection.
    if (std::fabs(std::sin(winkel_hilfslinie_oder_konstruktion() * grad)) < 1e-9) return false;
    // The 100 only supplies a second point to fix the line; it is no length.
    return schneiden(v, entlang(v, 100, w), k.a, k.b, s);
}

// Cursor constraints of stage 2: the cursor slides on the construction's line.
Tpunkt einschraenken(Tpunkt v)
{
    // Shifts v by the way from its own foot to the fixed one. With a horizontal reference, fixed
    // foot (20,0) and cursor (35,-10), the foot of v is (35,0), and the result (20,-10) stands
    // straight above the fixed foot.
    if (ist({fnr::lot_faellen, fnr::hilfslinie_senkrecht, fnr::mittige_linie_teilen, fnr::hilfslinie_mittig_teilen})) return plus(v, minus(k.fuss, lotfuss(k.a, k.b, v)));
    if (ist({fnr::winkel_konstruieren, fnr::hilfslinie_winklig})) {
        Tpunkt s;
        // Same shift, but measured along the slanted line. Without an intersection v passes
        // through unchanged.
        if (winkelschnitt(v, s)) return plus(v, minus(k.fuss, s));
    }
    return v;
}

// Division points: count, ratio and the first point for the segment a-v.
void teilung_berechnen(Tpunkt a, Tpunkt v)
{
    const bool hilfe = nr() == fnr::hilfslinie_mittig || nr() == fnr::hilfslinie_mittig_teilen;
    // Rounded to a whole count; a negative setting counts as none.
    k.teilungsanzahl = std::max(0, int(std::lround(hilfe ? pw.hilfslinien_anzahl : pw.konstruktion_anzahl)));
    // Three division points split the segment into four parts, so the step is 100 / 4 = 25
    // percent. A single point uses the adjustable ratio instead: 30 puts it at 30 percent of the
    // way from a to v.
    const double verhaeltnis = k.teilungsanzahl > 1 ? 100.0 / (k.teilungsanzahl + 1)
                                                    : (hilfe ? pw.hilfslinienteilung : pw.konstruktionsteilung);
    k.teilungsschritt = mal(minus(v, a), verhaeltnis / 100);
}

std::vector<Tpunkt> teilungspunkte(Tpunkt a)
{
    std::vector<Tpunkt> p;
    // Counts from 1 because a itself is no division point.
    for (int i = 1; i <= k.teilungsanzahl; ++i) p.push_back(plus(a, mal(k.teilungsschritt, i)));
    return p;
}

// Draws the rubber figure of stage 2 from v, k and the function number. It is drawn in XOR mode
// and erased by drawing it again, so none of the three may change between the two calls.
void figur2(platform::Canvas& c, Tpunkt v)
{
    switch (nr()) {
    case fnr::lot_faellen: case fnr::hilfslinie_senkrecht: {
        const Tpunkt s = lotfuss(k.a, k.b, v);
        strecke(c, v.x, v.y, s.x, s.y);
        break;
    }
    case fnr::winkel_konstruieren: case fnr::hilfslinie_winklig: {
        Tpunkt s;
        if (winkelschnitt(v, s)) strecke(c, v.x, v.y, s.x, s.y);
        break;
    }
    case fnr::parallele: case fnr::hilfslinie_parallel: case fnr::parallele_abstand: case fnr::hilfslinie_parallel_abstand: {
        const Tpunkt f = lotfuss(k.a, k.b, v);
        // Moves the reference by the offset from the foot to v. Both ends shift alike, so the
        // parallel keeps the reference's length and lies level with it.
        const Tpunkt p = plus(v, minus(k.a, f)), q = plus(v, minus(k.b, f));
        strecke(c, p.x, p.y, q.x, q.y);
        break;
    }
    case fnr::parallelogramm_erweitern: {
        // The fourth corner is v plus the reference vector. The polyline runs a, v, w, b and stays
        // open, as the picked line already forms the remaining side.
        const Tpunkt w = plus(v, minus(k.b, k.a));
        const Tpunkt p[4] = {k.a, v, w, k.b};
        linienzug(c, p, 4);
        break;
    }
    case fnr::tangente_kreis: {
        Tpunkt t;
        if (tangentenpunkt(v, t)) strecke(c, v.x, v.y, t.x, t.y);
        break;
    }
    case fnr::konzentrischer_kreis: case fnr::hilfslinie_konzentrisch: case fnr::konzentrischer_bogen_abstand: case fnr::hilfslinie_konzentrisch_abstand: {
        double rx = 0, ry = 0;
        konzentrisch(v, rx, ry);
        // Set around this one call only, so later drawing is not treated as a preview.
        pw.vorschaumodus = 1;
        render::bogen_zeichnen(c, 1, k.mitte.x, k.mitte.y, rx, ry, k.start, k.ende, k.drehung, 1, 0);
        pw.vorschaumodus = 0;
        break;
    }
    case fnr::mittige_linie: case fnr::hilfslinie_mittig: {
        const Tpunkt a = punkt1();
        strecke(c, a.x, a.y, v.x, v.y);
        // Recomputed on each draw, since length and direction of the axis follow the cursor.
        teilung_berechnen(a, v);
        const double senkrecht = richtung(a, v) + 90;
        for (const Tpunkt& p : teilungspunkte(a)) gerade_zeichnen(c, p, entlang(p, 100, senkrecht));
        break;
    }
    case fnr::mittige_linie_teilen: case fnr::hilfslinie_mittig_teilen: {
        const Tpunkt s = lotfuss(k.a, k.b, v);
        // Starts at offset 0 because v has already been moved onto the first division point; the
        // other lines follow in whole steps.
        for (int i = 0; i < k.teilungsanzahl; ++i) {
            const Tpunkt o = mal(k.teilungsschritt, i);
            strecke(c, v.x + o.x, v.y + o.y, s.x + o.x, s.y + o.y);
        }
        break;
    }
    default: break;
    }
}

// What the status line shows for the cursor v of stage 2: the base point
// the distance runs from (the construction's point on its reference), and
// the radius of a concentric arc.
void statuswerte_setzen(Tpunkt v)
{
    // Default for commands without a foot or tangent point: the base is then the cursor itself.
    Tpunkt basis = v;
    if (ist({fnr::lot_faellen, fnr::parallele, fnr::parallelogramm_erweitern, fnr::parallele_abstand, fnr::winkel_konstruieren,
             fnr::mittige_linie_teilen, fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig, fnr::hilfslinie_parallel,
             fnr::hilfslinie_parallel_abstand, fnr::hilfslinie_mittig_teilen})) {
        basis = lotfuss(k.a, k.b, v);
    } else if (nr() == fnr::tangente_kreis) {
        Tpunkt t;
        if (tangentenpunkt(v, t)) basis = t;
    } else if (ist({fnr::konzentrischer_kreis, fnr::hilfslinie_konzentrisch, fnr::konzentrischer_bogen_abstand, fnr::hilfslinie_konzentrisch_abstand})) {
        double rx = 0, ry = 0;
        konzentrisch(v, rx, ry);
        pw.radius = rx;
    }
    const Tpunkt w = welt(basis);
    picking::pickingwerte.bezugspunkt_x = w.x;
    picking::pickingwerte.bezugspunkt_y = w.y;
}

void stufe2_zeichnen(Tpunkt v)
{
    fadenkreuz(v.x, v.y);
    xor_zeichnen([&](platform::Canvas& c) { figur2(c, v); });
}

// Segment of stage 3 or 4: from s in the direction r (or against it, on the
// cursor's side), as long as the cursor's distance.
Tpunkt segmentende(Tpunkt s, double r, Tpunkt cursor)
{
    // The segment lies on the line through s but may point either way. For r = 30 and a cursor at
    // 200 degrees the difference is 170, so it turns to 210. For r = 10 and a cursor at 350 the
    // difference of 340 falls outside the window, and the direction stays.
    const double a = richtung(s, cursor);
    const double diff = std::fabs(a - r);
    if (diff > 90 && diff < 270) r += 180;
    return entlang(s, laenge(minus(cursor, s)), r);
}

// Bisectors follow the angle computed from two lines, the guide parallel that of its reference.
double segmentrichtung() { return ist({fnr::winkelhalbierende, fnr::hilfslinie_winkelhalbierende}) ? k.halbierung : k.parallelrichtung; }

void segment_zeichnen(Tpunkt s, Tpunkt cursor)
{
    const Tpunkt e = segmentende(s, segmentrichtung(), cursor);
    fadenkreuz(e.x, e.y);
    xor_zeichnen([&](platform::Canvas& c) { strecke(c, s.x, s.y, e.x, e.y); });
}

// Click 3 of a bisector stored its snapped point here, so stage 4 starts on the bisector.
Tpunkt stufe4_anfang() { return {pw.klickpunkt3_x, pw.klickpunkt3_y}; }

// Common way back after a finished, refused or cancelled construction: the command stays active
// and waits for its first click.
void zu_stufe1()
{
    pw.klickstufe1 = 1;
    pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = 0;
    vorschau_loeschen_position();
    cursor_freigeben();
}

// The centre line commands change their number after the axis is set. Without this the next click
// would go on dividing the old axis instead of starting a new one.
void erste_zurueck()
{
    if (nr() == fnr::mittige_linie_teilen) pw.funktionsnummer = fnr::mittige_linie;
    if (nr() == fnr::hilfslinie_mittig_teilen) pw.funktionsnummer = fnr::hilfslinie_mittig;
}

void auswahl_207(int x, int y)
{
    model::auswahl_aufheben(pw.funktionsnummer);
    int32_t pos = 0;
    model::objekt_an_punkt_auswaehlen(x, y, pos, pw.funktionsnummer);
    if (pos > 0) {
        if (model::objektart_lesen(pos) == model::art_linie) {
            // linienzug_sammeln takes no argument; the picked line is passed to it through pw. Any
            // other kind of element is marked on its own.
            pw.erstes_gewaehltes_element = pos;
            model::linienzug_sammeln();
        } else {
            model::auswahlmarke_setzen(pos, 1);
        }
        model::auswahl_auswerten();
    }
    // This command needs no second point, so the stage set by click 1 is taken back.
    zu_stufe1();
}

} // namespace

void konstruktion_vorschau1()
{
    if (vorschau_zeichenbar()) fadenkreuz(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
    // Toggled independently of the crosshair. Calling the function again with the same hover
    // points removes the line.
    if (k.hover_linie) xor_zeichnen([](platform::Canvas& c) { strecke(c, k.hover_a.x, k.hover_a.y, k.hover_b.x, k.hover_b.y); });
}

void konstruktion_vorschau2()
{
    if (vorschau_zeichenbar()) stufe2_zeichnen({pw.vorschaupunkt_x, pw.vorschaupunkt_y});
}

void konstruktion_vorschau3()
{
    if (!vorschau_zeichenbar()) return;
    const Tpunkt s = ist({fnr::winkelhalbierende, fnr::hilfslinie_winkelhalbierende}) ? k.scheitel : k.streckenanfang;
    segment_zeichnen(s, {pw.vorschaupunkt_x, pw.vorschaupunkt_y});
}

void konstruktion_vorschau4()
{
    if (vorschau_zeichenbar()) segment_zeichnen(stufe4_anfang(), {pw.vorschaupunkt_x, pw.vorschaupunkt_y});
}

void konstruktion_bewegung1(int x, int y)
{
    // While coordinates are being typed, mouse movement must not overwrite the point.
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt1_x, pw.klickpunkt1_y);
    // The old preview has to go before hover_linie is cleared: konstruktion_vorschau1 reads the
    // flag, and the guide line would otherwise stay on screen.
    if (vorschau_gesetzt() || k.hover_linie) konstruktion_vorschau1();
    k.hover_linie = false;
    auto& o = platform::oberflaeche();
    cursor_fangen();
    if (cursor_ausserhalb() && !o.erster_punkt_fokussiert()) {
        vorschau_loeschen_position();
        cursor_freigeben();
        o.koordinaten_anzeigen();
        return;
    }
    if (hilfsgeraden() && ist({fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig})) {
        const Tpunkt w = welt(punkt1());
        pw.messpunkte[1] = w.x, pw.messpunkte[2] = w.y;
        int32_t pos = 0;
        if (linie_picken(x, y, pos)) {
            werkzeugwerte.messobjekt_position = pos;
            referenz_lesen(pos);
            k.fuss = lotfuss(k.a, k.b, punkt1());
            referenzpunkt_setzen(k.fuss.x, k.fuss.y);
            const double w0 = richtung(k.a, k.b) + (nr() == fnr::hilfslinie_senkrecht ? 90 : pw.hilfslinienwinkel);
            k.hover_a = k.fuss;
            k.hover_b = entlang(k.fuss, 100, w0);
            // Stored before clipping changes hover_a and hover_b; click 1 builds the guide line
            // from these two points.
            pw.klickpunkt3_x = k.hover_a.x, pw.klickpunkt3_y = k.hover_a.y;
            pw.klickpunkt4_x = k.hover_b.x, pw.klickpunkt4_y = k.hover_b.y;
            model::gerade_an_rahmen_schneiden(k.hover_a.x, k.hover_a.y, 0, 0, pw.aufbaubreite, pw.aufbauhoehe,
                                              k.hover_b.x, k.hover_b.y);
            k.hover_linie = true;
        }
    }
    vorschau_setzen(pw.klickpunkt1_x, pw.klickpunkt1_y);
    konstruktion_vorschau1();
    o.koordinaten_anzeigen();
}

void konstruktion_klick1(const model::Tklick& druck)
{
    werkzeugwerte.messobjekt_position = 0;
    pw.erstes_gewaehltes_element = pw.zweites_gewaehltes_element = 0;
    const Tpunkt p = klickpunkt(druck);
    // A click that opens the point for typing creates nothing and leaves the stage as it is. For
    // commands bound to a line, the foot on that line becomes the reference point for the entry.
    if (punkt_zum_tippen(1, p.x, p.y, werkzeugwerte.punkteingabe1)) {
        if (ist({fnr::lot_faellen, fnr::winkel_konstruieren, fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig})) {
            int32_t pos = 0;
            if (linie_picken(druck.x, druck.y, pos)) {
                referenz_lesen(pos);
                const Tpunkt f = lotfuss(k.a, k.b, p);
                referenzpunkt_setzen(f.x, f.y);
            } else {
                // Without a line under the click there is nothing to refer the typed point to, so
                // the entry is withdrawn.
                werkzeugwerte.punkteingabe1 = 0;
            }
        }
        return;
    }
    if (vorschau_gesetzt() || k.hover_linie) konstruktion_vorschau1();
    // Remembered before the flag is cleared, because it decides below whether a guide line is
    // created.
    const bool hover = k.hover_linie;
    k.hover_linie = false;
    werkzeugwerte.punkteingabe1 = 0;
    k.klick1 = p;
    const Tpunkt w = welt(p);
    pw.messpunkte[1] = w.x, pw.messpunkte[2] = w.y;
    // The stage advances before the checks that follow, so each refusal has to return through
    // zu_stufe1.
    pw.klickstufe1 = 0;
    pw.klickstufe2 = 1;
    vorschau_loeschen_position();

    if (hilfsgeraden() && ist({fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig})) {
        // With infinite guide lines one click is enough: the last move already worked out both
        // points. Without a line under the cursor nothing is created.
        if (hover) linien_erzeugen({{{pw.klickpunkt3_x, pw.klickpunkt3_y}, {pw.klickpunkt4_x, pw.klickpunkt4_y}}}, true, true);
        zu_stufe1();
        return;
    }
    int32_t pos = 0;
    if (ist({fnr::lot_faellen, fnr::parallele, fnr::parallelogramm_erweitern, fnr::parallele_abstand, fnr::winkel_konstruieren, fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig, fnr::hilfslinie_parallel, fnr::hilfslinie_parallel_abstand})) {
        // In these four commands a typed first point picks no line and leads back to stage 1.
        const bool ohne = pw.punkt_getippt == 1 && ist({fnr::lot_faellen, fnr::winkel_konstruieren, fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig});
        if (ohne || !linie_picken(druck.x, druck.y, pos)) return zu_stufe1();
        werkzeugwerte.messobjekt_position = pos;
        referenz_lesen(pos);
        if (ist({fnr::lot_faellen, fnr::winkel_konstruieren, fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig})) {
            k.fuss = lotfuss(k.a, k.b, p);
            referenzpunkt_setzen(k.fuss.x, k.fuss.y);
        }
    } else if (ist({fnr::winkelhalbierende, fnr::hilfslinie_winkelhalbierende})) {
        if (!linie_picken(druck.x, druck.y, pos)) return zu_stufe1();
        hervorheben(pos);
    } else if (ist({fnr::tangente_kreis, fnr::konzentrischer_kreis, fnr::konzentrischer_bogen_abstand, fnr::hilfslinie_konzentrisch, fnr::hilfslinie_konzentrisch_abstand})) {
        // The radii are tested only after a hit, when bogen_picken has just filled them; an arc
        // with a zero radius is refused. In the tangent check below, multiplying by the zoom makes
        // the 0.1 a tolerance in world units.
        if (!bogen_picken(druck.x, druck.y, pos) || k.rx0 == 0 || k.ry0 == 0) return zu_stufe1();
        // An ellipse has no tangent here.
        if (nr() == fnr::tangente_kreis && std::fabs(k.rx0 - k.ry0) * zoom() > 0.1) return zu_stufe1();
        werkzeugwerte.messobjekt_position = pos;
    } else if (ist({fnr::tangente_zwei_kreise, fnr::tangentialbogen})) {
        if (!bogen_picken(druck.x, druck.y, pos)) return zu_stufe1();
        // The first arc blinks while the second one is being chosen.
        hervorheben(pos);
    } else if (nr() == fnr::element_waehlen) {
        return auswahl_207(druck.x, druck.y);
    }
    cursor_fangen();
    if (platform::oberflaeche().punktfeld_sichtbar(2)) platform::oberflaeche().koordinateneingabe_einrichten(2);
}

void konstruktion_bewegung2(int x, int y)
{
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt2_x, pw.klickpunkt2_y);
    // The constrained point is written back, so the coordinates, the preview and the status line
    // share one position.
    const Tpunkt v = einschraenken(punkt2());
    pw.klickpunkt2_x = v.x, pw.klickpunkt2_y = v.y;
    const Tpunkt w = welt(v);
    pw.messpunkte[3] = w.x, pw.messpunkte[4] = w.y;
    // Erases the figure at the remembered position, then the new one is drawn and its position
    // remembered for the next erase.
    if (vorschau_gesetzt()) konstruktion_vorschau2();
    statuswerte_setzen(v);
    stufe2_zeichnen(v);
    platform::oberflaeche().koordinaten_anzeigen();
    vorschau_setzen(v.x, v.y);
}

void konstruktion_klick2(const model::Tklick& druck)
{
    Tpunkt v = klickpunkt(druck);
    if (punkt_zum_tippen(2, v.x, v.y, werkzeugwerte.punkteingabe2)) return;
    werkzeugwerte.punkteingabe2 = 0;
    // Has to run before the cases below change k or the function number, otherwise the erasing
    // figure would differ from the drawn one.
    if (vorschau_gesetzt()) konstruktion_vorschau2();
    pw.klickstufe2 = 0;
    // Assumes the command is finished. A case that needs another click clears this flag again and
    // sets its own stage.
    pw.klickstufe1 = 1;
    // A typed point takes the cursor's place: constrain it as a move would.
    if (pw.punkt_getippt) v = einschraenken(v);
    const int f = nr();
    switch (f) {
    case fnr::lot_faellen: case fnr::hilfslinie_senkrecht: linien_erzeugen({{v, k.fuss}}, f == fnr::hilfslinie_senkrecht, hilfsgeraden()); break;
    case fnr::winkel_konstruieren: case fnr::hilfslinie_winklig: {
        Tpunkt s;
        // The intersection is only a test that the angle is usable; the line itself ends at the
        // foot fixed by click 1.
        if (winkelschnitt(v, s)) linien_erzeugen({{v, k.fuss}}, f == fnr::hilfslinie_winklig);
        break;
    }
    case fnr::parallele: case fnr::hilfslinie_parallel: case fnr::parallele_abstand: case fnr::hilfslinie_parallel_abstand: {
        Tpunkt f0 = lotfuss(k.a, k.b, v);
        if (f == fnr::parallele_abstand || f == fnr::hilfslinie_parallel_abstand) {
            const double m =
                f == fnr::parallele_abstand ? festabstand_holen(pw.konstruktionsabstand, k.festabstand, QStringLiteral("Abstand paralleler Linien"),
                                             QStringLiteral("Abstand zur Referenzlinie"), false)
                         : festabstand_holen(pw.hilfslinienabstand, k.festabstand, QStringLiteral("Abstand paralleler Linien"),
                                             QStringLiteral("Abstand zur Referenzlinie"));
            if (m == 0) break;
            // The cursor now only tells the side: with foot (50,0), cursor (50,-30) and m = 10 the
            // parallel passes through (50,-10). A negative distance puts it on the other side.
            v = entlang(f0, m, richtung(f0, v));
        }
        const Tpunkt p = plus(v, minus(k.a, f0)), q = plus(v, minus(k.b, f0));
        if (f == fnr::parallele || f == fnr::parallele_abstand) {
            linien_erzeugen({{p, q}}, false);
        } else if (hilfsgeraden()) {
            linien_erzeugen({{p, q}}, true, true);
        } else {
            // A bounded guide line still needs its length, so direction and start are kept and
            // stage 3 asks for the end.
            k.parallelrichtung = richtung(k.a, k.b);
            k.streckenanfang = v;
            // The segment's start, for the length the status line shows.
            pw.klickpunkt4_x = v.x, pw.klickpunkt4_y = v.y;
            pw.klickstufe1 = 0;
            pw.klickstufe3 = 1;
        }
        break;
    }
    case fnr::parallelogramm_erweitern: {
        const Tpunkt w = plus(v, minus(k.b, k.a));
        // Three new sides in one step; the picked line is the fourth.
        linien_erzeugen({{k.a, v}, {v, w}, {w, k.b}}, false);
        break;
    }
    case fnr::tangente_kreis: {
        Tpunkt t;
        if (tangentenpunkt(v, t)) linien_erzeugen({{v, t}}, false);
        break;
    }
    case fnr::tangente_zwei_kreise: case fnr::tangentialbogen: {
        hervorhebung_beenden();
        const Tpunkt w = welt({double(druck.x), double(druck.y)});
        pw.messpunkte[3] = w.x, pw.messpunkte[4] = w.y;
        int32_t zweite = 0;
        model::bogen_an_punkt_suchen(druck.x, druck.y, 1, zweite, pw.funktionsnummer);
        // Needs a second, different arc. A miss or the same arc again ends the command with
        // nothing created.
        if (zweite <= 0 || zweite == werkzeugwerte.messobjekt_position) break;
        pw.erstes_gewaehltes_element = werkzeugwerte.messobjekt_position;
        pw.zweites_gewaehltes_element = zweite;
        if (f == fnr::tangente_zwei_kreise) {
            model::tangente_an_zwei_kreise_erzeugen();
        } else {
            model::schritt_beginnen();
            // tangentialbogen_erzeugen reports no result here, so a grown object count is the sign
            // that there is an arc to finish.
            const int32_t vorher = pw.objektanzahl;
            model::tangentialbogen_erzeugen();
            if (pw.objektanzahl > vorher) element_abschliessen(true);
        }
        break;
    }
    case fnr::konzentrischer_kreis: case fnr::hilfslinie_konzentrisch: case fnr::konzentrischer_bogen_abstand: case fnr::hilfslinie_konzentrisch_abstand: {
        double rx = 0, ry = 0;
        konzentrisch(v, rx, ry);
        if (f == fnr::konzentrischer_bogen_abstand || f == fnr::hilfslinie_konzentrisch_abstand) {
            const double feld = f == fnr::konzentrischer_bogen_abstand ? pw.konstruktionsabstand : pw.hilfslinienabstand;
            // A reference, so that a value entered in the dialog lands in the preset of this very
            // command.
            double& gemerkt = f == fnr::konzentrischer_bogen_abstand ? k.festabstand : k.hilfsbogenabstand;
            const double m = festabstand_holen(feld, gemerkt, QStringLiteral("Abstand konzentrischer Bögen"),
                                               QStringLiteral("Abstand zum Referenzbogen"));
            if (m == 0) break;
            // The cursor's side gives the sign: radius 50 and m = 10 make 60 from outside or on
            // the arc, 40 from inside.
            const double s = laenge(minus(v, k.mitte)) >= k.rx0 ? m : -m;
            rx = k.rx0 + s;
            ry = k.ry0 + s;
            if (rx <= 0) break;
            k.rx0 = rx;
            k.ry0 = ry;
        }
        // A radius of 0 gives no arc: no undo step, no element touched.
        if (rx <= 0 || ry <= 0) break;
        model::schritt_beginnen();
        const bool hilfe = f == fnr::hilfslinie_konzentrisch || f == fnr::hilfslinie_konzentrisch_abstand;
        const model::Tattribute a = hilfe ? werkzeugattribute(pw.hilfslinienfarbe, 0, hilfsstil(false))
                                          : werkzeugattribute(pw.linienfarbe);
        const int32_t p = bogen_aus_ansicht(a, k.mitte, rx, ry, k.start, k.ende, k.drehung);
        // A refused arc leaves every earlier element as it was.
        if (p) element_zeigen(p, true);
        break;
    }
    case fnr::mittige_linie: case fnr::hilfslinie_mittig: {
        const Tpunkt a = punkt1();
        teilung_berechnen(a, v);
        if (f == fnr::hilfslinie_mittig && hilfsgeraden()) {
            // Infinite guide lines need no end points, so the perpendiculars are created at once
            // and the second phase is skipped.
            const double senkrecht = richtung(a, v) + 90;
            std::vector<std::pair<Tpunkt, Tpunkt>> l;
            for (const Tpunkt& p : teilungspunkte(a)) l.push_back({p, entlang(p, 100, senkrecht)});
            linien_erzeugen(l, true, true);
            break;
        }
        // Second phase: the axis just drawn becomes the reference and its first division point the
        // foot, then stage 2 runs again under the other number to get the length of the lines. The
        // return skips the clean-up below, which would remove the preview position a second time.
        pw.funktionsnummer = int16_t(f == fnr::mittige_linie ? fnr::mittige_linie_teilen : fnr::hilfslinie_mittig_teilen);
        k.fuss = plus(a, k.teilungsschritt);
        k.a = a;
        k.b = v;
        const Tpunkt wa = welt(a), wb = welt(v);
        pw.referenzlinie = {wa.x, wa.y, wb.x, wb.y};
        pw.klickstufe1 = 0;
        pw.klickstufe2 = 1;
        vorschau_loeschen_position();
        return;
    }
    case fnr::mittige_linie_teilen: case fnr::hilfslinie_mittig_teilen: {
        std::vector<std::pair<Tpunkt, Tpunkt>> l;
        for (int i = 0; i < k.teilungsanzahl; ++i) {
            const Tpunkt o = mal(k.teilungsschritt, i);
            l.push_back({plus(v, o), plus(k.fuss, o)});
        }
        linien_erzeugen(l, f == fnr::hilfslinie_mittig_teilen, hilfsgeraden());
        // Only after the lines exist, since the active number still selects their settings until
        // then.
        erste_zurueck();
        break;
    }
    case fnr::winkelhalbierende: case fnr::hilfslinie_winkelhalbierende: {
        int32_t zweite = 0;
        // The first line picked again does not count as the second.
        const bool gefunden = linie_picken(druck.x, druck.y, zweite) && zweite != werkzeugwerte.messobjekt_position;
        platform::oberflaeche().objekt_zeichnen(werkzeugwerte.messobjekt_position);
        if (!gefunden) {
            hervorhebung_beenden();
            break;
        }
        pw.zweites_gewaehltes_element = zweite;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
        model::linienendpunkte_lesen(werkzeugwerte.messobjekt_position, x1, y1, x2, y2);
        model::linienendpunkte_lesen(zweite, x3, y3, x4, y4);
        const Tpunkt a1 = ansicht(x1, y1), a2 = ansicht(x2, y2), b1 = ansicht(x3, y3), b2 = ansicht(x4, y4);
        // Lines that meet at the origin meet: only the helper's flag says "parallel".
        if (!schneiden(a1, a2, b1, b2, k.scheitel)) {
            hervorhebung_beenden();
            break;
        }
        // Two crossing lines form four sectors. The feet of the two clicks tell which arm of each
        // line is meant, seen from the vertex.
        const Tpunkt f1 = lotfuss(a1, a2, k.klick1), f2 = lotfuss(b1, b2, {double(druck.x), double(druck.y)});
        double w1 = richtung(k.scheitel, f1), w2 = richtung(k.scheitel, f2);
        // Adding 360 turns the mean by half a turn: 350 and 30 give 370, the same as 10 degrees,
        // instead of 190. The axis is the same either way, and segmentende later follows the
        // cursor's side.
        if (w1 > 180 && w2 < 180) w2 += 360;
        k.halbierung = (w1 + w2) / 2;
        if (f == fnr::hilfslinie_winkelhalbierende && hilfsgeraden()) {
            linien_erzeugen({{k.scheitel, entlang(k.scheitel, 1000, k.halbierung)}}, true, true);
            hervorhebung_beenden();
            break;
        }
        k.streckenanfang = k.scheitel;
        pw.klickstufe1 = 0;
        pw.klickstufe3 = 1;
        break;
    }
    default: break;
    }
    vorschau_loeschen_position();
    // Runs only when no further click is due; before stage 3 the highlight and the captured cursor
    // are kept.
    if (pw.klickstufe1) {
        hervorhebung_beenden();
        cursor_freigeben();
    }
}

void konstruktion_bewegung3(int x, int y)
{
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt3_x, pw.klickpunkt3_y);
    pw.messpunkte[5] = pw.klickpunkt3_x, pw.messpunkte[6] = pw.klickpunkt3_y;
    // The same function erases at the old position and, two lines on, draws at the new one.
    if (vorschau_gesetzt()) konstruktion_vorschau3();
    vorschau_setzen(pw.klickpunkt3_x, pw.klickpunkt3_y);
    konstruktion_vorschau3();
    platform::oberflaeche().koordinaten_anzeigen();
}

void konstruktion_klick3(const model::Tklick& druck)
{
    const Tpunkt c = klickpunkt(druck);
    if (punkt_zum_tippen(3, c.x, c.y, werkzeugwerte.punkteingabe3)) return;
    werkzeugwerte.punkteingabe3 = 0;
    if (vorschau_gesetzt()) konstruktion_vorschau3();
    vorschau_loeschen_position();
    const Tpunkt s = ist({fnr::winkelhalbierende, fnr::hilfslinie_winkelhalbierende}) ? k.scheitel : k.streckenanfang;
    const Tpunkt e = segmentende(s, segmentrichtung(), c);
    // For a bisector this click fixes only the start, snapped onto the bisector, so the segment
    // need not begin at the vertex. Click 4 supplies the end.
    if (ist({fnr::winkelhalbierende, fnr::hilfslinie_winkelhalbierende})) {
        pw.klickpunkt3_x = e.x, pw.klickpunkt3_y = e.y;
        pw.klickstufe3 = 0;
        pw.klickstufe4 = 1;
        return;
    }
    // Of the commands that reach stage 3, only the guide parallel gets this far, hence the fixed
    // guide line attributes.
    linien_erzeugen({{s, e}}, true, false);
    zu_stufe1();
}

void konstruktion_bewegung4(int x, int y)
{
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt4_x, pw.klickpunkt4_y);
    if (vorschau_gesetzt()) konstruktion_vorschau4();
    vorschau_setzen(pw.klickpunkt4_x, pw.klickpunkt4_y);
    konstruktion_vorschau4();
    platform::oberflaeche().koordinaten_anzeigen();
}

void konstruktion_klick4(const model::Tklick& druck)
{
    const Tpunkt c = klickpunkt(druck);
    if (punkt_zum_tippen(4, c.x, c.y, werkzeugwerte.punkteingabe4)) return;
    werkzeugwerte.punkteingabe4 = 0;
    if (vorschau_gesetzt()) konstruktion_vorschau4();
    hervorhebung_beenden();
    const Tpunkt q = stufe4_anfang();
    // Starts at the snapped point of click 3 and follows the bisector on the cursor's side; only
    // the function number separates a guide line from a drawn one.
    linien_erzeugen({{q, segmentende(q, k.halbierung, c)}}, nr() == fnr::hilfslinie_winkelhalbierende, false);
    zu_stufe1();
}

void konstruktion_loeschen()
{
    // Drawing the preview of the current stage once more erases it. The hover flag and the
    // position are cleared afterwards because the drawing still reads them.
    if (pw.klickstufe1) konstruktion_vorschau1();
    else if (pw.klickstufe2) konstruktion_vorschau2();
    else if (pw.klickstufe3) konstruktion_vorschau3();
    else if (pw.klickstufe4) konstruktion_vorschau4();
    k.hover_linie = false;
    vorschau_loeschen_position();
}

void konstruktion_abbruch()
{
    // Comes first, as zu_stufe1 resets the stage flags that tell which preview to erase, and
    // erste_zurueck changes the number that figur2 draws by.
    konstruktion_loeschen();
    zu_stufe1();
    hervorhebung_beenden();
    erste_zurueck();
}

void konstruktion_anmelden()
{
    auto& f = model::werkzeugfamilie(model::Tfamilie::konstruktion);
    // The index is the click stage, so slot 0 stays empty and click 1 sits at index 1; the move
    // table below follows the same order.
    f.klick = {nullptr, konstruktion_klick1, konstruktion_klick2, konstruktion_klick3, konstruktion_klick4, nullptr};
    f.bewegung = {nullptr, konstruktion_bewegung1, konstruktion_bewegung2, konstruktion_bewegung3,
                  konstruktion_bewegung4, nullptr};
    f.abbruch = konstruktion_abbruch;
    f.loeschen = konstruktion_loeschen;
}

} // namespace tools
