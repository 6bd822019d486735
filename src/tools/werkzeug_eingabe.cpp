/*
 * Turns cursor positions into view points, draws and erases the XOR previews of the click stages
 * and hands finished figures to the model in world coordinates. A move runs through
 * stufe_verfolgen, which draws the old preview a second time to erase it, then draws and stores
 * the new one; a click runs through klick_annehmen, which erases the last one. Preview point,
 * stages, radii and angles sit in the shared pw, so an erase must find the same values the figure
 * was drawn from.
 */
#include "tools/werkzeug_eingabe.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/berechnungen.h"
#include "picking/fang.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/farbe.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "tools/werkzeugwerte.h"

namespace tools {

using model::pw;

void xor_zeichnen(const std::function<void(platform::Canvas&)>& zeichnen)
{
    platform::oberflaeche().auf_bildschirm_zeichnen([&](platform::Canvas& c) {
        c.stiftmodus_setzen(platform::Stiftmodus::exklusiv_oder);
        c.stift_setzen(platform::xorfarbe(pw.gummibandfarbe), 1);
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        zeichnen(c);
    });
}

void fadenkreuz(double x, double y)
{
    platform::oberflaeche().fadenkreuz_zeichnen(platform::runden(x), platform::runden(y));
}

void strecke(platform::Canvas& c, double x1, double y1, double x2, double y2)
{
    c.bewegen_nach(platform::runden(x1), platform::runden(y1));
    c.linie_nach(platform::runden(x2), platform::runden(y2));
}

void linienzug(platform::Canvas& c, const Tpunkt* p, int n)
{
    // Guards the read of p[0]. With n = 1 the pen only moves, and a closed figure needs its first
    // point repeated at the end.
    if (n < 1) return;
    c.bewegen_nach(platform::runden(p[0].x), platform::runden(p[0].y));
    for (int i = 1; i < n; ++i) c.linie_nach(platform::runden(p[i].x), platform::runden(p[i].y));
}

void ellipse_kasten(platform::Canvas& c, double cx, double cy, double rx, double ry)
{
    c.ellipse(platform::runden(cx - rx), platform::runden(cy - ry), platform::runden(cx + rx),
              platform::runden(cy + ry));
}

void marker(platform::Canvas& c, double x, double y)
{
    // The centre is rounded once and the strokes use whole offsets, so the cross keeps its shape
    // wherever the point lies between pixels.
    const int mx = platform::runden(x), my = platform::runden(y);
    c.bewegen_nach(mx - 5, my - 5);
    c.linie_nach(mx + 6, my + 6);
    c.bewegen_nach(mx + 6, my - 5);
    c.linie_nach(mx - 5, my + 6);
}

// The one place where a cursor position becomes an input point.
void punkt_fangen(int x, int y, double& px, double& py) { picking::fangpunkt_suchen(x, y, px, py); }

void cursor_fangen()
{
    // stufe_verfolgen calls this on every move; the flag keeps the clip from being set again while
    // it is held.
    if (werkzeugwerte.cursor_gefangen) return;
    platform::oberflaeche().cursorclip(true);
    werkzeugwerte.cursor_gefangen = 1;
}

void cursor_freigeben()
{
    platform::oberflaeche().cursorclip(false);
    werkzeugwerte.cursor_gefangen = 0;
}

bool cursor_ausserhalb() { return platform::oberflaeche().cursor_ausserhalb(); }

void referenzpunkt_setzen(double x, double y)
{
    auto& o = platform::oberflaeche();
    o.referenzpunkt_zeichnen();
    // The stored point is the world point divided by the zoom: x = 10 with versatz_x = 40 and zoom
    // 2 gives 10 + 20 = 30, where weltpunkt gives 60. A zoom of 0 counts as 1 to avoid the
    // division by zero.
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    pw.referenzpunkt_x = x + pw.versatz_x / z;
    pw.referenzpunkt_y = y + pw.versatz_y / z;
    o.referenzpunkt_zeichnen();
}

bool punkt_zum_tippen(int punkt, double x, double y, uint8_t& eingabeflag)
{
    auto& o = platform::oberflaeche();
    if (pw.punkt_getippt != 0 || !o.punktfeld_sichtbar(punkt)) return false;
    referenzpunkt_setzen(x, y);
    o.koordinaten_anzeigen();
    eingabeflag = 1;
    o.koordinateneingabe_einrichten(punkt);
    return true;
}

bool vorschau_gesetzt() { return pw.vorschaupunkt_x != -1 || pw.vorschaupunkt_y != -1; }
bool vorschau_zeichenbar() { return pw.vorschaupunkt_x >= 0 || pw.vorschaupunkt_y >= 0; }
void vorschau_loeschen_position() { vorschau_setzen(-1, -1); }
void vorschau_setzen(double x, double y)
{
    pw.vorschaupunkt_x = x;
    pw.vorschaupunkt_y = y;
}

void stufe_zeichnen(const Tstufe& s, double vx, double vy)
{
    // The figure may read values computed here. When an old preview is erased they are computed
    // again for the old point, so the second drawing hits the same pixels.
    if (s.vorher) s.vorher(vx, vy);
    fadenkreuz(vx, vy);
    xor_zeichnen([&](platform::Canvas& c) { s.figur(c, vx, vy); });
    if (s.danach) s.danach(vx, vy);
}

void stufe_vorschau(const Tstufe& s)
{
    if (vorschau_zeichenbar()) stufe_zeichnen(s, pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}

void stufe_verfolgen(const Tstufe& s, int x, int y, double& px, double& py)
{
    // With typed input px and py stay as the caller passed them, unless the stage lets this
    // function follow the cursor; then the raw, unsnapped position is taken.
    if (!pw.koordinateneingabe_aktiv) {
        punkt_fangen(x, y, px, py);
    } else if (s.folgt_cursor && s.folgt_cursor(pw.funktionsnummer)) {
        px = x;
        py = y;
    }
    if (s.einschraenken) s.einschraenken(x, y, px, py);
    // Must run while pw.vorschaupunkt still holds the old point, before the new figure is drawn.
    if (vorschau_gesetzt()) stufe_vorschau(s);
    cursor_fangen();
    if (cursor_ausserhalb()) {
        if (s.verlassen_vergisst_vorschau) vorschau_loeschen_position();
        cursor_freigeben();
    }
    stufe_zeichnen(s, px, py);
    platform::oberflaeche().koordinaten_anzeigen();
    // Stored last, so that the next move or click erases exactly what was drawn here.
    vorschau_setzen(px, py);
}

// View 10 with zoom 2 and offset 5 becomes world 25. Positions take zoom and offset, lengths only
// the zoom.
QPointF weltpunkt(double x, double y) { return {x * pw.zoomfaktor + pw.versatz_x, y * pw.zoomfaktor + pw.versatz_y}; }

model::Tattribute werkzeugattribute(TColor farbe, std::optional<uint8_t> stift, std::optional<int16_t> stil)
{
    model::Tattribute a = model::aktuelle_attribute(farbe);
    // The optional keeps pen 0 as a real choice apart from "not given".
    if (stift) a.stift = *stift;
    if (stil) a.linienstil = *stil;
    return a;
}

int32_t linie_aus_ansicht(const model::Tattribute& a, Tpunkt p, Tpunkt q)
{
    return model::linie_einfuegen(a, weltpunkt(p), weltpunkt(q));
}

int32_t bogen_aus_ansicht(const model::Tattribute& a, Tpunkt mitte, double rx, double ry, float start, float ende,
                          float drehung)
{
    // Radii are lengths, so they are scaled without the offset; the angles go through unchanged.
    const double z = pw.zoomfaktor;
    return model::bogen_einfuegen(a, weltpunkt(mitte), rx * z, ry * z, start, ende, drehung);
}

int32_t bezier_aus_ansicht(const model::Tattribute& a, Tpunkt p0, Tpunkt p1, Tpunkt p2, Tpunkt p3)
{
    return model::bezier_einfuegen(a, weltpunkt(p0), weltpunkt(p1), weltpunkt(p2), weltpunkt(p3));
}

namespace {
std::vector<QPointF> weltpunkte(const std::vector<Tpunkt>& punkte)
{
    std::vector<QPointF> w;
    w.reserve(punkte.size());
    for (const Tpunkt& p : punkte) w.push_back(weltpunkt(p));
    return w;
}
} // namespace

std::vector<Tpunkt> gesammelte_punkte()
{
    std::vector<Tpunkt> p;
    // The buffer counts from 1, the result from 0: slot 1 becomes element 0, and a count of 0
    // gives an empty list.
    for (int32_t i = 1; i <= pw.polygonpunktanzahl; ++i) p.push_back({pw.polygonpunkte_x.lesen(i), pw.polygonpunkte_y.lesen(i)});
    return p;
}

int32_t polygon_aus_ansicht(const model::Tattribute& a, const std::vector<Tpunkt>& punkte)
{
    return model::polygon_einfuegen(a, weltpunkte(punkte));
}

int32_t spline_aus_ansicht(const model::Tattribute& a, const std::vector<Tpunkt>& punkte)
{
    return model::spline_einfuegen(a, weltpunkte(punkte));
}

void element_zeigen(int32_t p, bool letztes)
{
    platform::oberflaeche().objekt_zeichnen(p);
    // bezierfigur and bogenvorschau leave this mode at 1, so it is switched off once the real
    // element is drawn.
    pw.vorschaumodus = 0;
    if (letztes) vorschau_loeschen_position();
}

void element_abschliessen(bool letztes)
{
    const int32_t p = pw.einfuegeposition;
    model::als_neu_markieren(p, pw.undoschritt);
    element_zeigen(p, letztes);
}

uint8_t& punkteingabe(int punkt)
{
    auto& w = werkzeugwerte;
    switch (punkt) {
    case 1: return w.punkteingabe1;
    case 2: return w.punkteingabe2;
    case 3: return w.punkteingabe3;
    case 4: return w.punkteingabe4;
    // Any number outside 1 to 4, 0 included, lands on the fifth flag, so callers must pass 1 to 5.
    default: return w.punkteingabe5;
    }
}

bool klick_annehmen(int stufe, Tpunkt p, void (*vorschau)(), bool tippbar)
{
    cursor_freigeben();
    uint8_t& flag = punkteingabe(stufe);
    // On this way out the preview is neither erased nor forgotten here, and the stage stays the
    // same, so the caller must not go on to the next one.
    if (tippbar && punkt_zum_tippen(stufe, p.x, p.y, flag)) return false;
    flag = 0;
    if (vorschau_gesetzt()) vorschau();
    return true;
}

void nur_stufe(int s)
{
    pw.klickstufe1 = s == 1;
    pw.klickstufe2 = s == 2;
    pw.klickstufe3 = s == 3;
    pw.klickstufe4 = s == 4;
    pw.klickstufe5 = s == 5;
}

void weiter_zu_stufe(int s)
{
    nur_stufe(s);
    // Without this the first move of the new stage would "erase" a figure that was never drawn and
    // so leave it on the picture.
    vorschau_loeschen_position();
    cursor_fangen();
}

void punkte_beginnen(Tpunkt p)
{
    pw.polygonpunktanzahl = 1;
    pw.polygonpunkte_x[1] = p.x;
    pw.polygonpunkte_y[1] = p.y;
}

void punkt_sammeln(Tpunkt p)
{
    pw.klickpunkt1_x = p.x, pw.klickpunkt1_y = p.y;
    // With a buffer size of 100 the count still goes from 98 to 99 and then stops. klickpunkt1 has
    // moved on by then, so the rubber band follows clicks that are no longer stored.
    if (pw.polygonpunktanzahl < model::punktpuffergroesse - 1) {
        ++pw.polygonpunktanzahl;
        pw.polygonpunkte_x[pw.polygonpunktanzahl] = p.x;
        pw.polygonpunkte_y[pw.polygonpunktanzahl] = p.y;
    }
    weiter_zu_stufe(2);
}

void laufende_vorschauen_loeschen(const Tvorschauen& v)
{
    // The flags are copied before a preview routine runs, so none of them can change which others
    // are called. Index i belongs to stage i + 1.
    const uint8_t laufend[4] = {pw.klickstufe1, pw.klickstufe2, pw.klickstufe3, pw.klickstufe4};
    for (size_t i = 0; i < v.size(); ++i)
        if (laufend[i]) v[i]();
}

void eingabe_zuruecksetzen()
{
    // This only forgets the preview and draws nothing; a figure still on screen has to be erased
    // before, while its stage flag is set.
    pw.vorschaumodus = 0;
    pw.klickstufe1 = 1;
    pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = 0;
    vorschau_loeschen_position();
    cursor_freigeben();
    auto& o = platform::oberflaeche();
    if (o.punktfeld_sichtbar(1) || o.punktfeld_sichtbar(2) || o.punktfeld_sichtbar(3) || o.punktfeld_sichtbar(4)) {
        for (int i = 1; i <= 5; ++i) punkteingabe(i) = 0;
        o.koordinateneingabe_einrichten(0);
    }
}

void ellipsenradien_setzen(double x1, double y1, double vx, double vy, Tpunkt& k)
{
    const float s = pw.koordinatendrehung;
    if (s == 0) {
        pw.radius_x = std::abs(vx - x1);
        pw.radius_y = std::abs(vy - y1);
        return;
    }
    // Crosses the axis through P1 with the line at right angles to it through V; the 100 only
    // gives each line a second point. With 90 degrees, P1 = (0, 0) and V = (30, 10) the corner is
    // (30, 0), so radius_x is 10 and radius_y is 30.
    model::schnittpunkt_berechnen(k.x, k.y, x1, y1, x1 + 100 * model::sinus_grad(s), y1 + 100 * model::kosinus_grad(s),
                                  vx, vy, vx + 100 * model::sinus_grad(s - 90), vy + 100 * model::kosinus_grad(s - 90));
    pw.radius_x = std::hypot(vx - k.x, vy - k.y);
    pw.radius_y = std::hypot(x1 - k.x, y1 - k.y);
}

void bezierfigur(platform::Canvas& c, int stufe, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    // Stage 3 bends the curve at its start, the end follows mirrored; stage 4 bends it at its end.
    Tpunkt p[4];
    if (stufe == 3) {
        // P1 = (0, 0), P2 = (100, 0) and V = (30, 40) give (70, -40), the cursor point turned
        // about the middle of P1-P2. It is kept in pw as well as drawn.
        pw.klickpunkt4_x = x1 + x2 - vx, pw.klickpunkt4_y = y1 + y2 - vy;
        p[1] = {vx, vy}, p[2] = {pw.klickpunkt4_x, pw.klickpunkt4_y};
    } else {
        p[1] = {pw.klickpunkt3_x, pw.klickpunkt3_y}, p[2] = {vx, vy};
    }
    p[0] = {x1, y1}, p[3] = {x2, y2};
    pw.vorschaumodus = 1;
    render::bezier_zeichnen(c, 1, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, 1, 0, QString(), 0,
                            0, 0);
    linienzug(c, p, 4);
}

Tpunkt kegelpunkt(double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y, x2 = pw.klickpunkt2_x, y2 = pw.klickpunkt2_y;
    float a = 0;
    model::richtungswinkel_berechnen(a, x1, y1, x2, y2);
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    // Gives the mirror axis its second point; the distance 100 has no effect on the result. For P1
    // = (0, 0) and P2 = (100, 0) the point (20, -30) is mirrored to (80, -30).
    const Tpunkt q = polar(mx, my, 100, double(a) + 90);
    double x = vx, y = vy;
    punkt_spiegeln(x, y, mx, my, q.x, q.y);
    return {x, y};
}

void dreipunktkreis_vorschau(Tpunkt a, Tpunkt b, Tpunkt c, bool vollkreis)
{
    const double r = pw.hilfsradius;
    // The -1 shows afterwards whether the drawing call wrote a radius. If it did not, the helper
    // radius is put back and pw.radius keeps its earlier value.
    pw.hilfsradius = -1;
    model::dreipunktkreis_zeichnen(a.x, a.y, b.x, b.y, c.x, c.y, vollkreis);
    if (pw.hilfsradius >= 0)
        pw.radius = pw.hilfsradius;
    else
        pw.hilfsradius = r;
    pw.vorschaumodus = 0;
}

bool kein_dreipunktkreis(Tpunkt a, Tpunkt b, Tpunkt c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
    const double kreuz = ux * vy - uy * vx;
    const double wx = c.x - b.x, wy = c.y - b.y;
    // The longest squared side sets the scale for the cross product. (0, 0), (100, 0), (200, 1)
    // give a cross product of 100 against a limit of about 0.00004, so there is a circle. Three
    // equal points give 0 against 0, and the strict comparison below counts them as a line.
    const double laenge2 = std::max({ux * ux + uy * uy, vx * vx + vy * vy, wx * wx + wy * wy});
    // Relative to the spread of the points: snapped points are fractions.
    if (std::abs(kreuz) > 1e-9 * laenge2) return false;
    platform::oberflaeche().hinweistext(QStringLiteral("Die drei Punkte liegen auf einer Geraden, durch sie geht kein "
                                                       "Kreis. Bitte einen anderen dritten Punkt wählen."));
    return true;
}

float bogenwinkel_zum_punkt(double vx, double vy)
{
    float w = 0;
    const bool ellipse = model::ellipsenwerkzeug(pw.funktionsnummer, false);
    model::ellipsenwinkel_im_koordinatensystem_berechnen(w, pw.klickpunkt1_x, pw.klickpunkt1_y, vx, vy,
                                                         ellipse ? pw.radius_x : 0, ellipse ? pw.radius_y : 0);
    return w;
}

float bogenende_setzen(double vx, double vy, bool uhrzeigersinn)
{
    float e = bogenwinkel_zum_punkt(vx, vy);
    const float a = pw.bogenwinkel[0];
    // Start 90 with V at 30 ends at 390 counter-clockwise; start 90 with V at 120 ends at -240
    // clockwise. One turn is enough only while the two angles lie less than 360 apart.
    if (uhrzeigersinn) {
        if (e > a) e -= 360;
    } else if (e < a) {
        e += 360;
    }
    pw.bogenwinkel[1] = e;
    return e;
}

void bogenvorschau(platform::Canvas& c, double rx, double ry, float start, float ende, float drehung)
{
    pw.vorschaumodus = 1;
    render::bogen_zeichnen(c, 1, pw.klickpunkt1_x, pw.klickpunkt1_y, rx, ry, start, ende, drehung, 1, 0);
}

void bogenfigur(platform::Canvas& c, int stufe, double vx, double vy, bool uhrzeigersinn)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    const float dreh = pw.koordinatendrehung;
    if (stufe == 3) {
        pw.bogenwinkel[0] = bogenwinkel_zum_punkt(vx, vy);
        bogenvorschau(c, pw.radius_x, pw.radius_y, 0, 360, dreh);
    } else {
        const float a = pw.bogenwinkel[0], e = bogenende_setzen(vx, vy, uhrzeigersinn);
        // A clockwise end is never above the start, so the two are swapped and the smaller angle
        // goes first: start 90 and end -240 are drawn from -240 to 90.
        if (uhrzeigersinn)
            bogenvorschau(c, pw.radius_x, pw.radius_y, e, a, dreh);
        else
            bogenvorschau(c, pw.radius_x, pw.radius_y, a, e, dreh);
        strecke(c, x1, y1, pw.klickpunkt3_x, pw.klickpunkt3_y);
    }
    strecke(c, x1, y1, vx, vy);
}

double werkzeugmassstab_berechnen()
{
    const int e = pw.aktuelle_ebene;
    // The range test protects the array index; a layer outside it counts as having no scale of its
    // own.
    const double m = (e >= 1 && e <= model::ebenenanzahl) ? pw.ebenenmassstab[size_t(e)] : 0;
    return m != 0 ? m : pw.massstab;
}

Tpunkt polar(double cx, double cy, double r, double winkel)
{
    const float a = float(winkel);
    // y grows downwards in the view, hence the minus: radius 10 at 90 degrees around (0, 0) gives
    // (0, -10).
    return {cx + r * model::kosinus_grad(a), cy - r * model::sinus_grad(a)};
}

void punkt_spiegeln(double& x, double& y, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double l2 = dx * dx + dy * dy;
    // Two equal axis points define no line, so the point stays where it is.
    if (l2 == 0) return;
    // t is the foot of the perpendicular as a fraction of the axis: (3, 4) against (0, 0)-(10, 0)
    // gives t = 0.3, foot (3, 0) and result (3, -4).
    const double t = ((x - x1) * dx + (y - y1) * dy) / l2;
    const double fx = x1 + t * dx, fy = y1 + t * dy;
    x = 2 * fx - x;
    y = 2 * fy - y;
}

} // namespace tools
