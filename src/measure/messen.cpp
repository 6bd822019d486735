// Measuring family: stage flow, picks and the dimensions it creates.

#include "measure/messen.h"

#include <QFont>
#include <QFontMetrics>
#include <cmath>

#include "measure/masstexte.h"
#include "measure/messen_intern.h"
#include "measure/messstrecke.h"
#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/zahltext.h"
#include "model/suche.h"
#include "model/treffer.h"
#include "model/bereichsauswahl.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "tools/werkzeug_eingabe.h"

namespace fnr = model::fnr;

namespace messen {

using model::pw;

namespace {
// The one state of the measuring input. The click handlers here reach it through z(), the move and
// preview routines through zustand(), so values computed while the cursor moves are the ones a
// later click uses.
Tmesszustand zustand_;
DRALMIN_ZUSTAND_REGISTRIEREN(zustand_)
Tmessanschluesse anschluesse_;
} // namespace

Tmesszustand& zustand() { return zustand_; }
Tmessanschluesse& messanschluesse() { return anschluesse_; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("messen", anschluesse_, summe_zeigen, summe_lesen, oeffnungshoehe_abfragen)

namespace intern {

int nr() { return pw.funktionsnummer; }
// Points are numbered from 1 and lie as x, y pairs in one array: point n sits at 2n - 1 and 2n, so
// P(3) reads the entries 5 and 6. P_setzen uses the same layout.
Tpkt P(int n) { return {pw.messpunkte[size_t(2 * n - 1)], pw.messpunkte[size_t(2 * n)]}; }
void P_setzen(int n, Tpkt q)
{
    pw.messpunkte[size_t(2 * n - 1)] = q.x;
    pw.messpunkte[size_t(2 * n)] = q.y;
}
// World units per view pixel. A zero or negative factor counts as 1, because the conversions
// divide by it.
double zoom() { return pw.zoomfaktor > 0 ? pw.zoomfaktor : 1.0; }
// World to view: the scroll offset goes off first, then the zoom divides. With offset 100 and zoom
// 2, world 300 becomes view 100; the way back is view * zoom + offset.
Tpkt ansicht(double wx, double wy) { return {(wx - pw.versatz_x) / zoom(), (wy - pw.versatz_y) / zoom()}; }
Tpkt operator+(Tpkt a, Tpkt b) { return {a.x + b.x, a.y + b.y}; }
Tpkt operator-(Tpkt a, Tpkt b) { return {a.x - b.x, a.y - b.y}; }
Tpkt operator*(Tpkt a, double f) { return {a.x * f, a.y * f}; }
double abstand(Tpkt a, Tpkt b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The parameter t is not limited to 0..1, so the foot may lie beyond the ends: for a (0,0), b
// (10,0) and q (15,4), t is 1.5 and the foot is (15,0). A line without length returns a, which
// avoids the division by zero.
Tpkt fuss(Tpkt q, Tpkt a, Tpkt b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (l2 == 0) return a;
    const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2;
    return {a.x + t * dx, a.y + t * dy};
}

// Both ends are moved by the same offset, so the dimension line stays parallel to a-b at whatever
// side q lies. The unit vector u points from the measured line to q; when q is on the line, it is
// not computed and the distance is 0.
Tausrichtung ausrichten(Tpkt a, Tpkt b, Tpkt q, bool genau)
{
    Tausrichtung r;
    const Tpkt f = fuss(q, a, b);
    const double d = abstand(f, q);
    if (d > 0) r.u = (q - f) * (1.0 / d);
    // The rounding happens in world units and is then taken back to pixels: at zoom 2, 7.3 pixels
    // are 14.6 units, rounded to 15, which gives 7.5 pixels.
    r.abstand = genau ? d : std::nearbyint(d * zoom()) / zoom();
    const Tpkt versatz = r.u * r.abstand;
    r.punkt = f + versatz;
    r.d1 = a + versatz;
    r.d2 = b + versatz;
    return r;
}

// The caller begins the undo step and sets pw.masstext beforehand; several calls after one
// schritt_beginnen therefore form one step. After success pw.einfuegeposition is the new element,
// and the texts before and after are attached there. After a refusal nothing further is touched,
// so callers must not use that position as the new dimension.
bool bemassung_anlegen(uint8_t typ, Tpkt p1, Tpkt p2, Tpkt p3, Tpkt p4, Tpkt text)
{
    if (!model::bemassung_hinzufuegen(typ, pw.bemassungsfarbe, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, text.x,
                                      text.y, pw.funktionsnummer == fnr::mehrfachbemassung))
        return false;
    const int32_t p = pw.einfuegeposition;
    model::bemassung_vortext_nachtext_setzen(p, pw.vortext, pw.nachtext, pw.vortext_aktiv, pw.nachtext_aktiv);
    tools::element_abschliessen(false);
    return true;
}

} // namespace intern

using namespace intern;

namespace {

Tmesszustand& z() { return zustand_; }

// Sets the flag of stage n and clears the other four, so two stages are not open at once. The
// number names the click that is expected next.
void stufe(int n)
{
    pw.klickstufe1 = n == 1;
    pw.klickstufe2 = n == 2;
    pw.klickstufe3 = n == 3;
    pw.klickstufe4 = n == 4;
    pw.klickstufe5 = n == 5;
}

// The highest set flag wins, and no flag at all counts as stage 1.
int laufende_stufe()
{
    if (pw.klickstufe5) return 5;
    if (pw.klickstufe4) return 4;
    if (pw.klickstufe3) return 3;
    if (pw.klickstufe2) return 2;
    return 1;
}

// With either value a dimension passed to fertig waits in stage 5 until its text is placed by a
// further click.
bool manuell() { return pw.masszahl_manuell == 1 || pw.masszahl_manuell == 3; }

// The picked line's end points in view pixels (a polygon edge by its number).
bool linie_picken(int x, int y, int32_t& pos, int32_t& kante, Tpkt& a, Tpkt& b)
{
    pos = 0;
    model::linie_an_punkt_suchen(x, y, 1, pos, pw.funktionsnummer);
    // Without a hit only pos is written; kante, a and b keep their old values, so the caller has
    // to go by the result.
    if (pos <= 0) return false;
    // The edge number comes through a shared program value and not through a parameter, so it is
    // copied directly after the search it belongs to.
    kante = pw.polygonkante;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    model::linienendpunkte_lesen(pos, x1, y1, x2, y2);
    a = ansicht(x1, y1);
    b = ansicht(x2, y2);
    return true;
}

// Circle or arc (not an ellipse) under the point: centre, radius in view
// pixels, angles in degrees.
bool kreis_picken(int x, int y, float& anfang, float& ende, float& drehung)
{
    int32_t pos = 0;
    model::bogen_an_punkt_suchen(x, y, 1, pos, pw.funktionsnummer);
    if (pos <= 0) return false;
    const model::tbogendaten b = model::bogen_lesen(pos);
    const double mx = b.mx, my = b.my, rx = b.rx, ry = b.ry;
    anfang = b.startwinkel, ende = b.endwinkel, drehung = b.drehwinkel;
    // An ellipse is refused before the state is written, though the three angles have already been
    // handed out. Both radii start equal; the arc length preview later moves radius2 outwards.
    if (rx != ry) return false;
    z().mitte = ansicht(mx, my);
    z().radius1 = z().radius2 = rx / zoom();
    z().objekt1 = pos;
    return true;
}

// Point on the circle in the click direction rounded to 15 degrees.
Tpkt kreispunkt_gerundet(Tpkt klick)
{
    float a = 0;
    model::richtungswinkel_berechnen(a, z().mitte.x, z().mitte.y, klick.x, klick.y);
    // Adding half a step before cutting off rounds to the nearest multiple of 15: 52 gives 45, 53
    // gives 60. 355 gives 360, not 0.
    a = float(int((a + 7.5f) / 15) * 15);
    z().winkel_anfang = a;
    const tools::Tpunkt q = tools::polar(z().mitte.x, z().mitte.y, z().radius1, a);
    return {q.x, q.y};
}

// Measure text and its extent for the placement preview.
void masstext_messen(const QString& text)
{
    z().masstext = text;
    QFont f(pw.bemassungseinstellungen.schriftname);
    // The size is in view pixels, as the preview frame is drawn in them. The lower limit of 1
    // matters when zoomed far out, because QFont does not accept a pixel size of 0.
    f.setPixelSize(std::max(1, platform::runden(pw.bemassungseinstellungen.texthoehe * 1.57 / zoom())));
    const QFontMetrics m(f);
    z().text_breite = m.horizontalAdvance(text);
    z().text_hoehe = m.height();
}

// The dimension is complete: made now, or kept for the placement click.
void fertig(uint8_t typ, Tpkt p1, Tpkt p2, Tpkt p3, Tpkt p4, const QString& text, int folgestufe)
{
    // With manual placement nothing is created yet and no undo step begins. Type and points are
    // kept, a typ5 other than 0 marks them as waiting, and messen_klick5 creates the dimension.
    // There the chain functions return to stage 4 by themselves, since folgestufe is not used on
    // this path.
    if (manuell() && typ != 10) {
        pw.bemassungswerte = pw.bemassungseinstellungen;
        masstext_messen(text);
        z().typ5 = typ;
        z().punkte5 = {p1, p2, p3, p4};
        z().wartende_funktion = nr();
        stufe(5);
        return;
    }
    model::schritt_beginnen();
    pw.masstext.clear();
    bemassung_anlegen(typ, p1, p2, p3, p4, {});
    stufe(folgestufe);
}

// With Ctrl held or a snap point found, the distance of the dimension line is taken exactly and
// not rounded to whole world units.
bool strg_oder_gefangen() { return pw.strg_gedrueckt != 0 || pw.fang_gefunden != 0; }

// "Strecken messen mit manueller Höhenangabe": the dimension over the
// opening and, below its line, the typed opening height as a fixed text;
// both in one undo step. A cancelled or zero height makes nothing.
void oeffnungshoehenpaar(Tpkt d1, Tpkt d2, Tpkt p1, Tpkt p2)
{
    const double s = tools::werkzeugmassstab_berechnen();
    const double grenze = 10000 * pw.einheitenfaktor * s;
    const auto& frage = anschluesse_.oeffnungshoehe_abfragen;
    // Without a connected query the height counts as 0, like a cancelled input. The return comes
    // before schritt_beginnen, so no empty undo step is left behind.
    const double v = frage ? frage(pw.oeffnungshoehe * pw.einheitenfaktor, -grenze, grenze) : 0;
    if (v == 0) return;
    pw.oeffnungshoehe = v / pw.einheitenfaktor;
    auto& e = pw.bemassungseinstellungen;
    // Both dimensions use the same points and differ only in text position and text. The shared
    // settings are changed for that, so the position is put back at the end and masstext_fest
    // applies to the second call alone; otherwise later dimensions would take over the typed
    // height or its position.
    const uint8_t lage = e.textlage;
    model::schritt_beginnen();
    e.textlage = 0;
    pw.masstext.clear();
    bemassung_anlegen(2, d1, d2, p1, p2, {});
    e.textlage = 2;
    pw.masstext = zahl_allgemein(v / s / pw.einheitenfaktor);
    pw.masstext_fest = 1;
    bemassung_anlegen(2, d1, d2, p1, p2, {});
    pw.masstext_fest = 0;
    pw.masstext.clear();
    e.textlage = lage;
}

} // namespace

// ---- Stage 1 ----

void messen_klick1(const model::Tklick& k)
{
    const int x = k.x, y = k.y;
    auto& s = z();
    // The XOR preview is erased by drawing it again from the current state. It must therefore go
    // before stage, points or picked objects change, or the second figure would differ from the
    // first and leave remains on the screen. The other click handlers keep the same order.
    if (tools::vorschau_gesetzt()) messen_vorschau(1);
    tools::cursor_freigeben();
    s.mehrfach_zaehler = 0;
    pw.kettenbemassung_anzahl = 0;
    s.objekt1 = s.objekt2 = 0;
    s.kante1 = s.kante2 = 0;
    s.gezogen = false;
    tools::vorschau_loeschen_position();
    // Stage 2 is set in advance, and a failed pick takes it back to 1 through zurueck. The cursor
    // is captured at the end only if stage 2 still holds, so neither a failed pick nor a finished
    // radius keeps it.
    stufe(2);
    const Tpkt p1 = P(1);
    const int f = nr();
    auto zurueck = [] { stufe(1); };
    switch (f) {
    case fnr::linie_bemassen: case fnr::masspfeil_laenge: case fnr::winkelbemassung_symbol: case fnr::winkelbemassung_bogen:
        if (!linie_picken(x, y, s.objekt1, s.kante1, s.a, s.b)) zurueck();
        break;
    case fnr::strecke_messen:
        // Only with this switch does the distance start on a picked reference line; otherwise the
        // first click is a plain point.
        if (pw.messen_merker[1] != 1) break;
        [[fallthrough]];
    case fnr::masskette_senkrecht:
        if (!linie_picken(x, y, s.objekt1, s.kante1, s.referenz_a, s.referenz_b)) {
            zurueck();
            break;
        }
        // The first point is moved onto the reference line. Stage 2 then holds the second point on
        // the perpendicular through this foot, so the measured distance is square to the line.
        s.referenz_fuss = fuss(p1, s.referenz_a, s.referenz_b);
        P_setzen(1, s.referenz_fuss);
        tools::referenzpunkt_setzen(s.referenz_fuss.x, s.referenz_fuss.y);
        break;
    case fnr::durchmesserbemassung: case fnr::radiusbemassung: case fnr::bogenlaenge: case fnr::masspfeil_radius: case fnr::masspfeil_durchmesser: {
        float anfang = 0, ende = 0, drehung = 0;
        if (!kreis_picken(x, y, anfang, ende, drehung)) {
            zurueck();
            break;
        }
        if (f == fnr::bogenlaenge) {
            // A full circle, given by equal angles or by a difference of 360, has no arc ends to
            // measure between and is refused.
            if (ende == anfang || ende == anfang + 360) {
                zurueck();
                break;
            }
            s.winkel_anfang = anfang;
            s.winkel_ende = ende;
            // The field holds the rotation of the arc here; the preview adds it to the start and
            // end angles.
            s.winkel_mitte = drehung;
            break;
        }
        const Tpkt kp = kreispunkt_gerundet(p1);
        if (f == fnr::radiusbemassung) {
            s.a = s.mitte;
            s.b = kp;
            // A radius needs no second click: centre and rounded circle point are already known,
            // so it is made here or goes straight to text placement. The radius is multiplied by
            // the zoom because the text is formed from world lengths.
            fertig(6, s.a, s.b, s.a, s.b, laengenmasstext_bilden(6, 0, 0, s.radius1 * zoom(), 0), 1);
            break;
        }
        // The opposite end of the diameter is the circle point mirrored at the centre: centre
        // (50,50) and point (80,50) give (20,50).
        s.a = s.mitte * 2 - kp;
        s.b = kp;
        break;
    }
    case fnr::flaeche_messen:
        pw.polygonpunktanzahl = 1;
        pw.polygonpunkte_x[1] = p1.x;
        pw.polygonpunkte_y[1] = p1.y;
        break;
    // Three cases: a dimension with a readable value starts the sum, another object is unmarked
    // and the input stays in stage 1, and an empty spot opens a selection rectangle whose first
    // corner is this click.
    case fnr::masse_addieren: {
        model::auswahl_aufheben(pw.funktionsnummer);
        int32_t pos = 0;
        model::objekt_an_punkt_auswaehlen(platform::runden(x), platform::runden(y), pos, pw.funktionsnummer);
        double wert = 0;
        if (pos > 0 && model::objektart_lesen(pos) == model::art_bemassung && bemassungswert_lesen(pos, wert)) {
            s.summe = wert;
            if (anschluesse_.summe_zeigen) anschluesse_.summe_zeigen(zahl_allgemein(wert));
            model::auswahlmarke_setzen(pos, 1);
            platform::oberflaeche().objekt_zeichnen(pos);
        } else if (pos > 0) {
            model::auswahlmarke_setzen(pos, 0);
            platform::oberflaeche().objekt_zeichnen(pos);
            zurueck();
        } else {
            s.summenrahmen = true;
        }
        break;
    }
    default: break;
    }
    if (pw.klickstufe2) tools::cursor_fangen();
}

// ---- Stage 2 ----

namespace {

// Leg point of an angle line: the end on the side of the click.
Tpkt schenkelpunkt(Tpkt a, Tpkt b, Tpkt klick, Tpkt scheitel)
{
    // Strictly between, whichever way round the limits are. With the vertex at (0,0), a at (10,0)
    // and b at (-10,0), a click at (4,1) has its x between vertex and a and yields a; a click at
    // (-4,1) yields b.
    auto zwischen = [](double v, double g1, double g2) { return (v > g1 && v < g2) || (v < g1 && v > g2); };
    if (zwischen(klick.x, scheitel.x, a.x) || zwischen(klick.y, scheitel.y, a.y)) return a;
    return b;
}

} // namespace

void messen_klick2(const model::Tklick& k)
{
    const int x = k.x, y = k.y;
    auto& s = z();
    if (tools::vorschau_gesetzt()) messen_vorschau(2);
    tools::vorschau_loeschen_position();
    stufe(3);
    const int f = nr();
    Tpkt p2 = P(2);
    switch (f) {
    case fnr::linie_bemassen: case fnr::durchmesserbemassung: {
        // The same rounding as in the preview of this stage, so the dimension lands where it was
        // shown.
        const Tausrichtung r = ausrichten(s.a, s.b, p2, false);
        fertig(f == fnr::linie_bemassen ? 2 : 5, r.d1, r.d2, s.a, s.b,
               laengenmasstext_bilden(f == fnr::linie_bemassen ? 2 : 5, s.a.x * zoom(), s.a.y * zoom(), s.b.x * zoom(),
                                      s.b.y * zoom()),
               1);
        break;
    }
    case fnr::bogenlaenge:
        // The four points are not computed from the click: werte stored them in the state during
        // the last move or preview of stage 2.
        fertig(11, s.a, s.b, s.c, s.e,
               bogenmasstext_bilden(s.a.x * zoom(), s.a.y * zoom(), s.b.x * zoom(), s.b.y * zoom(), s.c.x * zoom(),
                                    s.c.y * zoom(), s.e.x * zoom(), s.e.y * zoom()),
               1);
        break;
    case fnr::winkelbemassung_symbol: case fnr::winkelbemassung_bogen: {
        Tpkt c, e;
        // Two edges of one polygon may form an angle, but the same edge twice may not. A failure
        // here or at the intersection drops the first line too, and the input starts again at
        // stage 1.
        if (!linie_picken(x, y, s.objekt2, s.kante2, c, e) || (s.objekt2 == s.objekt1 && s.kante2 == s.kante1)) {
            stufe(1);
            break;
        }
        double vx = 0, vy = 0;
        // A vertex anywhere, the origin too, is a real intersection.
        if (!model::schnittpunkt_berechnen(vx, vy, s.a.x, s.a.y, s.b.x, s.b.y, c.x, c.y, e.x, e.y)) {
            stufe(1);
            break;
        }
        s.mitte = {vx, vy};
        // From here on a and c are the end points of the two legs. The intersection had to be
        // computed before, as it needs both ends of the first line.
        s.a = schenkelpunkt(s.a, s.b, P(1), s.mitte);
        s.c = schenkelpunkt(c, e, p2, s.mitte);
        model::richtungswinkel_berechnen(s.winkel_anfang, vx, vy, s.a.x, s.a.y);
        model::richtungswinkel_berechnen(s.winkel_ende, vx, vy, s.c.x, s.c.y);
        // The end angle is kept at or above the start angle, so the sweep is not negative: 300 and
        // 30 become 300 and 390, a sweep of 90.
        if (s.winkel_ende < s.winkel_anfang) s.winkel_ende += 360;
        break;
    }
    case fnr::masskette:
        // The preview applies the same locks in werte. A horizontal chain takes its height from
        // the first point, a vertical one its x.
        if (pw.masskette_horizontal) p2.y = P(1).y;
        if (pw.masskette_vertikal) p2.x = P(1).x;
        P_setzen(2, p2);
        break;
    case fnr::flaeche_messen:
        // The area stays in stage 2 and gains a corner with each click; messen_abbruch ends it.
        // The corner list counts from 1, and point 1 follows the latest corner.
        stufe(2);
        ++pw.polygonpunktanzahl;
        pw.polygonpunkte_x[pw.polygonpunktanzahl] = p2.x;
        pw.polygonpunkte_y[pw.polygonpunktanzahl] = p2.y;
        P_setzen(1, p2);
        break;
    case fnr::strecke_messen:
        // Screen-only measuring: drawn now, gone with the next redraw.
        if (pw.messen_merker[0] == 1 || pw.messen_merker[1] == 1) {
            const Tpkt a = P(1), b = P(2);
            messstrecke_anzeigen(a.x * zoom() + pw.versatz_x, a.y * zoom() + pw.versatz_y,
                                 b.x * zoom() + pw.versatz_x, b.y * zoom() + pw.versatz_y);
            stufe(1);
        }
        break;
    case fnr::masse_addieren: {
        stufe(2);
        int32_t pos = 0;
        model::objekt_an_punkt_auswaehlen(platform::runden(x), platform::runden(y), pos, pw.funktionsnummer);
        double wert = 0;
        if (pos > 0 && model::objektart_lesen(pos) == model::art_bemassung && bemassungswert_lesen(pos, wert)) {
            // The mark is read after the pick, so it tells the new state: a dimension now marked
            // is added, one now unmarked is taken off. With a sum of 500, a click on a 200
            // dimension gives 700 and a second click on it 500 again.
            const bool gewaehlt = model::auswahlmarke_lesen(pos) != 0;
            // The field's number is the sum, a typed one too; a field that
            // holds no number leaves the sum and the mark as they were.
            if (anschluesse_.summe_lesen) {
                const QString feld = anschluesse_.summe_lesen().trimmed();
                const auto zahl = model::zahltext_versuchen(feld);
                if (!zahl || !std::isfinite(double(*zahl))) {
                    model::auswahlmarke_setzen(pos, gewaehlt ? 0 : 1);
                    platform::oberflaeche().objekt_zeichnen(pos);
                    break;
                }
                s.summe = double(*zahl);
            }
            s.summe += gewaehlt ? wert : -wert;
            if (anschluesse_.summe_zeigen) anschluesse_.summe_zeigen(zahl_allgemein(s.summe));
            platform::oberflaeche().objekt_zeichnen(pos);
        }
        break;
    }
    default: break;
    }
    if (laufende_stufe() != 1) tools::cursor_fangen();
}

// ---- Stage 3 ----

void messen_klick3(const model::Tklick& k)
{
    auto& s = z();
    if (tools::vorschau_gesetzt()) messen_vorschau(3);
    tools::vorschau_loeschen_position();
    // Stage 1 is the default end. Branches that go on raise it again: fertig to 4 or 5, and adding
    // up to 2.
    stufe(1);
    const int f = nr();
    const Tpkt p1 = P(1), p2 = P(2), p3{k.px, k.py};
    auto laenge = [](Tpkt a, Tpkt b) {
        return laengenmasstext_bilden(2, a.x * zoom(), a.y * zoom(), b.x * zoom(), b.y * zoom());
    };
    switch (f) {
    case fnr::strecke_messen: case fnr::masskette: case fnr::mehrfachbemassung: case fnr::masskette_senkrecht: {
        const Tausrichtung r = ausrichten(p1, p2, p3, strg_oder_gefangen());
        s.masslinienabstand = r.abstand;
        // Only the direction is kept here and the distance separately, because stage 4 multiplies
        // the two and multiple dimensions increase the distance from line to line.
        s.versatz = {r.u.x, r.u.y, 0, 0};
        const bool kette = f != fnr::strecke_messen;
        if (f == fnr::strecke_messen && pw.messen_merker[2] == 1 && !manuell()) {
            oeffnungshoehenpaar(r.d1, r.d2, p1, p2);
            break;
        }
        // After its first dimension the perpendicular chain goes on as an ordinary chain. The
        // change must come before fertig, which records the current number for the waiting
        // dimension; the stage 4 and 5 handlers test for masskette.
        if (f == fnr::masskette_senkrecht) pw.funktionsnummer = fnr::masskette;
        s.kettenzaehler = 0;
        fertig(2, r.d1, r.d2, p1, p2, laenge(p1, p2), kette ? 4 : 1);
        if (kette && pw.klickstufe5) s.kettenzaehler = 1;
        // The next dimension line lies further out by the set spacing, converted to pixels: at
        // zoom 2, a distance of 40 and a spacing of 50 units give 65.
        if (f == fnr::mehrfachbemassung) s.masslinienabstand += pw.masslinienabstand / zoom();
        break;
    }
    case fnr::horizontal_messen:
        fertig(3, {p1.x, p3.y}, {p2.x, p3.y}, p1, p2,
               laengenmasstext_bilden(3, p1.x * zoom(), 0, p2.x * zoom(), 0), 1);
        break;
    case fnr::vertikal_messen:
        fertig(4, {p3.x, p1.y}, {p3.x, p2.y}, p1, p2,
               laengenmasstext_bilden(4, 0, p1.y * zoom(), 0, p2.y * zoom()), 1);
        break;
    case fnr::masspfeil_laenge: case fnr::masspfeil_radius: case fnr::masspfeil_durchmesser: {
        const Tpkt a = f == fnr::masspfeil_radius ? s.mitte : s.a;
        const int code = f == fnr::masspfeil_laenge ? 7 : f == fnr::masspfeil_radius ? 8 : 9;
        // The third point is the bend of the leader and the fourth the end of its horizontal part,
        // which is why that one takes its y from p2.
        fertig(uint8_t(code), a, s.b, p2, {p3.x, p2.y},
               laengenmasstext_bilden(code, a.x * zoom(), a.y * zoom(), s.b.x * zoom(), s.b.y * zoom()), 1);
        break;
    }
    case fnr::winkelbemassung_symbol:
        model::schritt_beginnen();
        pw.masstext.clear();
        // The fourth point is not a position here: its x carries the symbol size in view pixels.
        // The click itself becomes the text position, so this type does not pass through fertig
        // and stage 5.
        bemassung_anlegen(10, s.mitte, s.a, s.c, {pw.winkelsymbolgroesse / zoom(), 0}, p3);
        break;
    case fnr::hoehenkote: case fnr::hoehenkote_bezug: {
        model::schritt_beginnen();
        pw.masstext.clear();
        Tpkt q2 = p2;
        // Without a dimension line the level mark has no run from p2 to the symbol, so its point
        // moves to the x of the click.
        if (pw.bemassungseinstellungen.ohne_masslinie) q2.x = p3.x;
        if (bemassung_anlegen(f == fnr::hoehenkote ? 12 : 13, p1, {p1.x, q2.y}, q2, p3, {}))
            model::kotenbezugsmodus_setzen(pw.einfuegeposition, 1);
        break;
    }
    case fnr::winkelbemassung_bogen:
        model::schritt_beginnen();
        pw.masstext.clear();
        bemassung_anlegen(14, s.mitte, s.a, s.c, p3, {});
        break;
    case fnr::masse_addieren: {
        s.summenrahmen = false;
        model::bemassungen_im_rechteck_auswaehlen(p1.x, p1.y, p2.x, p2.y, pw.funktionsnummer);
        double summe = 0;
        // The sum is built anew from the marked objects, with pw.einfuegeposition as the last
        // index. Objects without a readable dimension value are passed over. Only a positive sum
        // leads to stage 2, where single dimensions can be added or removed.
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i) {
            double wert = 0;
            if (model::auswahlmarke_lesen(i) && model::objektart_lesen(i) == model::art_bemassung &&
                bemassungswert_lesen(i, wert))
                summe += wert;
        }
        s.summe = summe;
        if (anschluesse_.summe_zeigen) anschluesse_.summe_zeigen(zahl_allgemein(summe));
        platform::oberflaeche().neu_zeichnen();
        if (summe > 0) stufe(2);
        break;
    }
    case fnr::masskette_automatisch:
        masskette_automatisch_erzeugen();
        break;
    default: break;
    }
}

// ---- Stage 4: chains and multiple dimensions ----

void messen_klick4(const model::Tklick& k)
{
    auto& s = z();
    if (tools::vorschau_gesetzt()) messen_vorschau(4);
    tools::vorschau_loeschen_position();
    const int f = nr();
    const Tpkt p1 = P(1), p2 = P(2);
    const Tpkt n{k.px, k.py};
    // Multiple dimensions all measure from the first point, while a chain measures from the end of
    // the previous link.
    const Tpkt von = f == fnr::mehrfachbemassung ? p1 : p2;
    const QString text = laengenmasstext_bilden(2, von.x * zoom(), von.y * zoom(), n.x * zoom(), n.y * zoom());
    if (manuell()) {
        pw.bemassungswerte = pw.bemassungseinstellungen;
        masstext_messen(text);
        s.typ5 = 2;
        s.punkte5 = {s.c, s.e, von, n};
        s.wartende_funktion = f;
        ++s.kettenzaehler;
        stufe(5);
    } else {
        model::schritt_beginnen();
        pw.masstext.clear();
        // The ends s.c and s.e come from the stage 4 preview. The chain's start moves on only if
        // the dimension was created; after a refusal the next click measures from the old point.
        // With manual placement messen_klick5 does this step.
        if (bemassung_anlegen(2, s.c, s.e, von, n, {}) && f == fnr::masskette) P_setzen(2, n);
        stufe(4);
    }
    if (f == fnr::mehrfachbemassung) s.masslinienabstand += pw.masslinienabstand / zoom();
}

// ---- Stage 5: the text placed by hand ----

void messen_klick5(const model::Tklick& k)
{
    auto& s = z();
    if (tools::vorschau_gesetzt()) messen_vorschau(5);
    tools::vorschau_loeschen_position();
    const Tpkt t{k.px, k.py};
    const int f = nr();
    stufe(1);
    if (f == fnr::flaeche_messen) {
        model::schritt_beginnen();
        pw.masstext.clear();
        QStringList zeilen;
        if (pw.umfang_angeben || pw.mit_putzabzug) {
            zeilen << QStringLiteral("F: ") + s.text_flaeche;
            if (pw.umfang_angeben) zeilen << QStringLiteral("U: ") + s.text_umfang;
            if (pw.mit_putzabzug) zeilen << QStringLiteral("WFl: ") + s.text_putz;
        } else {
            zeilen << s.text_flaeche;
        }
        QString laengste = zeilen.value(0);
        if (zeilen.size() > 1 && zeilen[1].size() > laengste.size()) laengste = zeilen[1];
        masstext_messen(laengste + QLatin1Char('1'));
        for (int i = 0; i < zeilen.size(); ++i) {
            pw.fliesstext_zeilen[i + 1] = zeilen[i];
            // One format character for each character of the line; texts and formats both count
            // from 1.
            pw.fliesstext_formate[i + 1] = QString(zeilen[i].size(), QLatin1Char('0'));
        }
        const auto& e = pw.bemassungseinstellungen;
        if (model::fliesstext_hinzufuegen(e.schriftname, uint8_t(zeilen.size()), t.x, t.y,
                                          float(z().text_breite * zoom()), e.texthoehe, 0, 4,
                                          pw.bemassungsfarbe, 0, 0, 0, 0, 100))
            tools::element_abschliessen(true);
        pw.polygonpunktanzahl = 0;
        return;
    }
    // Nothing is waiting for placement, so the click ends the input without an undo step.
    if (s.typ5 == 0) return;
    model::schritt_beginnen();
    pw.masstext.clear();
    const auto& q = s.punkte5;
    // The placement click is the text position.
    bemassung_anlegen(s.typ5, q[0], q[1], q[2], q[3], t);
    s.typ5 = 0;
    if (f == fnr::masskette || f == fnr::mehrfachbemassung) {
        // The fourth stored point is the end of the link just placed and becomes the start of the
        // next one. Both chain kinds then return to stage 4 for more points.
        if (f == fnr::masskette) P_setzen(2, q[3]);
        stufe(4);
    }
}

// ---- Ending ----

namespace {

void flaeche_auswerten()
{
    auto& s = z();
    const int n = pw.polygonpunktanzahl;
    // View pixels become world lengths; the scroll offset does not matter.
    for (int i = 1; i <= n; ++i) {
        // The corners are converted in place, so one polygon may pass through here only once; a
        // second run would apply the zoom again.
        pw.polygonpunkte_x[i] = pw.polygonpunkte_x[i] * zoom();
        pw.polygonpunkte_y[i] = pw.polygonpunkte_y[i] * zoom();
    }
    const uint8_t format = pw.bemassungseinstellungen.nachkommastellen;
    const double flaeche = n >= 3 ? model::polygonflaeche_berechnen(n) : 0;
    // Areas and lengths are handed on as whole numbers with four decimal places: 12.5 becomes
    // 125000. Fewer than three corners count as area 0.
    const int64_t a0 = platform::runden64(flaeche * 10000.0);
    QString text = flaechentext(a0, format);
    // The texts before and after go onto the area only when no perimeter line is asked for.
    if (!pw.umfang_angeben) {
        if (pw.vortext_aktiv == 1) text = pw.vortext + QLatin1Char(' ') + text;
        if (pw.nachtext_aktiv == 1) text += QLatin1Char(' ') + pw.nachtext;
    }
    s.text_flaeche = text;
    int64_t u0 = 0;
    if (pw.umfang_angeben || pw.mit_putzabzug) {
        u0 = platform::runden64((n >= 2 ? model::polygonlaenge_berechnen(n) : 0) * 10000.0);
        s.text_umfang = umfangtext(u0, format);
    }
    if (pw.mit_putzabzug) {
        // Plaster in cm, as fixed point of the display unit the area and the
        // perimeter are in; the architect format turns the result into m²
        // afterwards (taking it in metres there only fits a drawing in metres).
        int64_t d = platform::runden64(double(pw.putzstaerke) * 10 * 10000.0);
        d = platform::runden64(double(d) * pw.einheitenfaktor);
        // Area minus perimeter times thickness, plus four corner squares that the strips count
        // twice. A rectangle of 10 by 8 with thickness 1 gives 80 - 36 + 4 = 48, which is 8 by 6.
        // One factor of 10000 is divided out again because the products carry it twice.
        const double w = (double(a0) * 10000.0 - double(u0) * double(d) + 4.0 * double(d) * double(d)) / 10000.0;
        s.text_putz = flaechentext(platform::runden64(w), format);
    }
    masstext_messen(s.text_flaeche);
    stufe(5);
}

} // namespace

void messen_loeschen()
{
    const int st = laufende_stufe();
    if (tools::vorschau_gesetzt()) messen_vorschau(st);
    tools::vorschau_loeschen_position();
}

void messen_abbruch()
{
    auto& s = z();
    const int f = nr();
    // An open area input is not discarded but evaluated and moved on to stage 5. The early return
    // keeps function and stage; a further call then finds stage 2 no longer set and really ends
    // the input.
    if (f == fnr::flaeche_messen && pw.klickstufe2) {
        if (tools::vorschau_gesetzt()) messen_vorschau(2);
        tools::vorschau_loeschen_position();
        flaeche_auswerten();
        return;
    }
    messen_loeschen();
    stufe(1);
    s.typ5 = 0;
    s.summenrahmen = false;
    tools::cursor_freigeben();
    if (f == fnr::masse_addieren) {
        model::auswahl_aufheben(pw.funktionsnummer);
        platform::oberflaeche().neu_zeichnen();
    }
    // Ended by the start of another function ("Maße addieren" pressed while
    // a measuring input was open), the number just set stays.
    if (!pw.abbruch_laeuft && pw.letzte_bemassungsfunktion >= fnr::linie_bemassen &&
        pw.letzte_bemassungsfunktion <= fnr::winkelbemassung_bogen)
        pw.funktionsnummer = pw.letzte_bemassungsfunktion;
}

} // namespace messen
