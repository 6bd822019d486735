#pragma once
// What every tool family shares: XOR drawing on the surface, the one snap
// call, the cursor capture, the entry-panel step of the click handlers and
// the display of a new element. All values are view pixels unless named world.

#include <QPointF>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "model/einfuegen.h"
#include "model/werkzeugfamilien.h"
#include "platform/farbe.h"

namespace platform {
class Canvas;
}

namespace tools {

struct Tpunkt {
    double x = 0, y = 0;
};
// The stage's input point of a press.
inline Tpunkt klickpunkt(const model::Tklick& k) { return {k.px, k.py}; }

// Draws in XOR straight onto the picture the surface shows: pen in the
// rubber-band colour, width 1, solid, brush clear.
void xor_zeichnen(const std::function<void(platform::Canvas&)>& zeichnen);
// The crosshair at the rounded point.
void fadenkreuz(double x, double y);
// Segment between two view points, both rounded to whole pixels.
void strecke(platform::Canvas& c, double x1, double y1, double x2, double y2);
// Closed or open polyline through the rounded points.
void linienzug(platform::Canvas& c, const Tpunkt* p, int n);

// Ellipse in the box centre ± radii, rounded.
void ellipse_kasten(platform::Canvas& c, double cx, double cy, double rx, double ry);
// The point marker (TFenster.marker): an 11-pixel diagonal cross.
void marker(platform::Canvas& c, double x, double y);

// The snapped view point for a cursor position (fangpunkt_suchen).
void punkt_fangen(int x, int y, double& px, double& py);

// TFenster.cursorclip on/off, remembered in werkzeugwerte.cursor_gefangen.
void cursor_fangen();
void cursor_freigeben();
bool cursor_ausserhalb();

// Erases the reference point, moves it to the view point and draws it again.
void referenzpunkt_setzen(double x, double y);

// The entry-panel step of a click handler: with the panel's field of this
// point visible and a mouse click (no typed point) the click takes no point:
// the reference point goes there, the point's entry flag is set and the
// focus goes into its x field. True when the click was handled so.
bool punkt_zum_tippen(int punkt, double x, double y, uint8_t& eingabeflag);

// True when a preview is on screen (either coordinate differs from -1), and
// when a preview routine draws at all (either coordinate 0 or more).
bool vorschau_gesetzt();
bool vorschau_zeichenbar();
void vorschau_loeschen_position();
void vorschau_setzen(double x, double y);

// A later stage of a family's clicks as its preview and its moves see it.
struct Tstufe {
    // The figure drawn in XOR for the cursor point.
    void (*figur)(platform::Canvas& c, double vx, double vy);
    // What follows the figure for that point (a helper circle), or nothing.
    void (*danach)(double vx, double vy) = nullptr;
    // With the entry panel on, the functions whose point still follows the
    // cursor (an arc's direction is shown, not typed).
    bool (*folgt_cursor)(int funktion) = nullptr;
    // Leaving the surface also forgets where the preview was.
    bool verlassen_vergisst_vorschau = false;
    // The values the figure draws from, computed for the point first.
    void (*vorher)(double vx, double vy) = nullptr;
    // A constraint on the followed point (an axis), typed or not; x, y is the cursor.
    void (*einschraenken)(int x, int y, double& px, double& py) = nullptr;
};
// The stage's values for the point, the crosshair there, the stage's figure,
// then what follows it.
void stufe_zeichnen(const Tstufe& s, double vx, double vy);
// The preview on screen drawn once more (XOR: erased) where it can be drawn.
void stufe_vorschau(const Tstufe& s);
// A cursor move in the stage: the point (px, py) follows the snapped cursor
// unless it is typed, the old preview goes, the cursor is held on the
// surface and the preview is drawn and remembered at the point.
void stufe_verfolgen(const Tstufe& s, int x, int y, double& px, double& py);

// The world point of a view point: what the model's door takes.
QPointF weltpunkt(double x, double y);
inline QPointF weltpunkt(Tpunkt p) { return weltpunkt(p.x, p.y); }

// The attributes of a new element of the running command: the user's pen,
// style, layer and the command's undo step (read after schritt_beginnen),
// with this colour and, where given, another pen and style.
model::Tattribute werkzeugattribute(TColor farbe, std::optional<uint8_t> stift = std::nullopt,
                                    std::optional<int16_t> stil = std::nullopt);

// The door with view points and radii; the position, or 0 when refused.
int32_t linie_aus_ansicht(const model::Tattribute& a, Tpunkt p, Tpunkt q);
int32_t bogen_aus_ansicht(const model::Tattribute& a, Tpunkt mitte, double rx, double ry, float start, float ende,
                          float drehung);
int32_t bezier_aus_ansicht(const model::Tattribute& a, Tpunkt p0, Tpunkt p1, Tpunkt p2, Tpunkt p3);
// Without background, as the drawing tools make them.
int32_t polygon_aus_ansicht(const model::Tattribute& a, const std::vector<Tpunkt>& punkte);
int32_t spline_aus_ansicht(const model::Tattribute& a, const std::vector<Tpunkt>& punkte);

// The collected points 1..polygonpunktanzahl of the point buffer.
std::vector<Tpunkt> gesammelte_punkte();

// Draws the new element at p; the last element of a command also ends the
// preview on screen.
void element_zeigen(int32_t p, bool letztes);
// For an element a model routine added at einfuegeposition (not through the
// door): its undo marks, then element_zeigen.
void element_abschliessen(bool letztes);

// ---- The stage logic the point-collecting families share (lines, filled
// elements) ----

// The entry flag of point 1..5 (werkzeugwerte.punkteingabe1..5).
uint8_t& punkteingabe(int punkt);
// The start of a stage's click at the input point p: the cursor is let go;
// where the entry panel shows this point's field the click only places the
// reference point (false; never when the stage takes no typed point);
// otherwise the point's entry flag clears and the preview on screen is
// erased (true).
bool klick_annehmen(int stufe, Tpunkt p, void (*vorschau)(), bool tippbar = true);
// Only click stage s (1..5) runs.
void nur_stufe(int s);
// On to stage s: its preview starts afresh, the cursor is held on the surface.
void weiter_zu_stufe(int s);
// The first point of a polygon or spline in the point buffer, and a further
// one: the input stays in stage 2 with the point as the next start; a full
// buffer keeps its last slot for the rubber band and takes no more.
void punkte_beginnen(Tpunkt p);
void punkt_sammeln(Tpunkt p);
// The preview routines of stages 1..4; erases those of the running stages.
using Tvorschauen = std::array<void (*)(), 4>;
void laufende_vorschauen_loeschen(const Tvorschauen& v);
// The end of an input: preview mode off, stage 1, the preview forgotten, the
// cursor let go, the entry panel's points cleared.
void eingabe_zuruecksetzen();

// Ellipse radii for the point V around P1 (rotated system) into radius_x/_y;
// with a rotation the corner on the axis through P1 goes into `ecke` (left as
// it was when the axes do not cross).
void ellipsenradien_setzen(double x1, double y1, double vx, double vy, Tpunkt& ecke);
// The Bézier rubber band of stage 3 (the fourth point mirrored into
// klickpunkt4) or 4.
void bezierfigur(platform::Canvas& c, int stufe, double vx, double vy);
// The cone's fourth corner: V mirrored at the middle normal of P1-P2.
Tpunkt kegelpunkt(double vx, double vy);
// The circle through a, b, c: its radius into pw.radius (the helper radius
// stays where there is none). A full circle shows no arc direction.
void dreipunktkreis_vorschau(Tpunkt a, Tpunkt b, Tpunkt c, bool vollkreis);
// Three points on one line (two of them alike included) bound no circle:
// true, and the status bar says so; the circle the moves left from earlier
// points must not be made.
bool kein_dreipunktkreis(Tpunkt a, Tpunkt b, Tpunkt c);
// The angle of V around P1 in the rotated system; for the elliptic arcs the
// parameter angle on the tool's own ellipse (radius_x, radius_y), so that the
// arc ends on the ray through V.
float bogenwinkel_zum_punkt(double vx, double vy);
// The end angle for V into bogenwinkel[1]: counter-clockwise not below the
// start angle, clockwise not above it.
float bogenende_setzen(double vx, double vy, bool uhrzeigersinn);
// The arc of radius_x/_y around P1: stage 3 the start direction and the full
// ellipse, stage 4 the arc from the start to the end angle.
void bogenfigur(platform::Canvas& c, int stufe, double vx, double vy, bool uhrzeigersinn);
// An arc preview around P1 in the rotated system.
void bogenvorschau(platform::Canvas& c, double rx, double ry, float start, float ende, float drehung);

// Scale in force: the current layer's, or massstab when that is 0.
double werkzeugmassstab_berechnen();

// Geometry in view pixels, angles in degrees counter-clockwise on screen.
Tpunkt polar(double cx, double cy, double r, double winkel);
void punkt_spiegeln(double& x, double& y, double x1, double y1, double x2, double y2);

} // namespace tools
