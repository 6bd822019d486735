// Edit points of the single picked element: which points, how dependent
// points follow a dragged one, and writing them back at the release.

#include <cmath>

#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/zeiger.h"
#include "model/auswahl.h"
#include "model/bereichsauswahl.h"
#include "model/kopien.h"
#include "model/konstruktion.h"
#include "model/suche.h"
#include "model/transformation.h"
#include "model/treffer.h"
#include "picking/zeiger_intern.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"

namespace fnr = model::fnr;

namespace picking {

using model::pw;
using namespace intern;

namespace {

// Edit points are indexed from 1 and stay in model coordinates divided by the zoom factor, with no
// scroll offset taken off.
double& ex(int i) { return pw.drittpunkte_x[i]; }
double& ey(int i) { return pw.drittpunkte_y[i]; }

// Takes a model point to edit units; edit_punkt_anwenden multiplies by the same zoom factor to get
// back. At zoom 2, model x 100 is held as 50 and written back as 100.
void punkt(int i, double wx, double wy)
{
    ex(i) = wx / pw.zoomfaktor;
    ey(i) = wy / pw.zoomfaktor;
}

// View pixel of an edit point.
double vx(int i) { return ex(i) - pw.versatz_x / pw.zoomfaktor; }
double vy(int i) { return ey(i) - pw.versatz_y / pw.zoomfaktor; }
// Back from view units into an edit point.
void aus_sicht(int i, double x, double y)
{
    // Exact inverse of vx and vy. With versatz_x 200 and zoom 2 the offset is 100, so edit x 150
    // is view x 50, and 50 comes back as 150.
    ex(i) = x + pw.versatz_x / pw.zoomfaktor;
    ey(i) = y + pw.versatz_y / pw.zoomfaktor;
}

float richtung(double x1, double y1, double x2, double y2)
{
    float w = 0;
    model::richtungswinkel_berechnen(w, x1, y1, x2, y2);
    return w;
}

// The arrays are used from index 1 to match the numbering of the stored points; index 0 is never
// filled.
void bemassung_lesen(int32_t p, double (&x)[5], double (&y)[5], uint8_t& typ)
{
    model::bemassung_lesen(p, 0, 0, x[1], y[1], x[2], y[2], x[3], y[3], x[4], y[4], typ);
}

} // namespace

// Fills the edit points from the stored element and notes the distances and angles that
// abhaengige_punkte needs during a drag. The numbering chosen here must match the order in which
// edit_punkt_anwenden writes the points back. A position of 0 or less counts as art_keine and ends
// in auswerten().
void bearbeitungspunkte_ermitteln()
{
    const int32_t p = pw.gewaehlte_position;
    int32_t n = 0;
    bool nur_auswahl = false;
    const model::Tobjektart art = p > 0 ? model::objektart_lesen(p) : model::Tobjektart(model::art_keine);
    if (art == model::art_linie) {
        double x1, y1, x2, y2;
        model::linienendpunkte_lesen(p, x1, y1, x2, y2);
        int16_t stil = 1;
        model::linienstil_lesen(p, stil);
        // Lines with styles 60 to 69 get no edit points: n stays 0 and the editing mode is not
        // entered.
        if (!(stil >= 60 && stil <= 69)) {
            punkt(1, x1, y1);
            punkt(2, x2, y2);
            n = 2;
        }
    } else if (art == model::art_bemassung) {
        double x[5], y[5];
        uint8_t typ = 0;
        bemassung_lesen(p, x, y, typ);
        if (typ >= 1 && typ <= 6) {
            // Stored points 3 and 4 become edit points 1 and 2, and stored point 1 becomes edit
            // point 3. Edit point 4 is not set here: abhaengige_punkte works it out, and must have
            // done so before the write-back uses it as stored point 2.
            punkt(1, x[3], y[3]);
            punkt(2, x[4], y[4]);
            punkt(3, x[1], y[1]);
            n = 3;
            zeiger.masslinienabstand = std::hypot(x[1] - x[3], y[1] - y[3]) / pw.zoomfaktor;
            // Angle between the dimension line and the leg from stored point 1 to 3. When the two
            // are at right angles, adding it to the line's direction gives the way back from 3 to
            // 1: line at 0, leg at 270 gives -270, which is the same as 90.
            zeiger.bemassungs_bezugswert = richtung(x[1], y[1], x[2], y[2]) - richtung(x[1], y[1], x[3], y[3]);
        } else if (typ >= 7 && typ <= 9) {
            punkt(1, x[3], y[3]);
            punkt(2, x[4], y[4]);
            // Points 3 and 4 lie beyond the count of 2, but are filled because the write-back
            // stores all four.
            punkt(3, x[1], y[1]);
            punkt(4, x[2], y[2]);
            n = 2;
            zeiger.bemassungs_bezugswert = float(ex(2) - ex(1));
        } else if (typ == 12 || typ == 13) {
            // Stored point 2 is not read, since the write-back rebuilds it from the x of edit
            // point 1 and the y of edit point 2.
            punkt(1, x[1], y[1]);
            punkt(2, x[3], y[3]);
            punkt(3, x[4], y[4]);
            n = 3;
        } else {
            nur_auswahl = true;
        }
    } else if (art == model::art_bezier) {
        const model::Tbezierdaten b = model::bezier_lesen(p);
        // The curve's ends come first and its control points after them; the write-back undoes
        // this order.
        punkt(1, b.x0, b.y0);
        punkt(2, b.x3, b.y3);
        punkt(3, b.x1, b.y1);
        punkt(4, b.x2, b.y2);
        n = 4;
    } else if (art == model::art_bild || art == model::art_metafile) {
        const model::Tbildecken e =
            art == model::art_bild ? model::bitmap_eckpunkte_lesen(p) : model::metafile_eckpunkte_lesen(p);
        punkt(1, e.p0x, e.p0y);
        punkt(2, e.p1x, e.p1y);
        punkt(3, e.p2x, e.p2y);
        // Only three corners are stored, so the fourth completes the parallelogram: (0,0), (10,0)
        // and (0,5) give (10,5).
        ex(4) = ex(2) - ex(1) + ex(3);
        ey(4) = ey(2) - ey(1) + ey(3);
        n = 4;
    } else if (art == model::art_polygon || art == model::art_spline || art == model::art_verlauf) {
        int32_t anzahl = 0;
        model::polygonpunkte_lesen(p, anzahl);
        for (int32_t i = 1; i <= anzahl; ++i) punkt(i, pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]);
        n = anzahl;
        if (art == model::art_polygon) {
            int16_t stil = 1;
            model::linienstil_lesen(p, stil);
            zeiger.polygon_linienstil = stil;
        }
    } else {
        auswerten();
        return;
    }

    if (nur_auswahl) {
        auswerten();
        // Set again after auswerten(), so that the selection rectangle belongs to this element
        // whatever that call left selected.
        pw.gewaehlte_position = p;
        auswahlrechteck_setzen();
        pw.teilaufbau = 1;
        neu_zeichnen();
        rahmen_zeichnen();
        return;
    }
    pw.bearbeitungspunktanzahl = n;
    if (n > 0) {
        pw.einzelobjekt_bearbeitung = 1;
        einzelrahmen();
        platform::oberflaeche().befehle_aktualisieren();
        stuetzpunkte_zeichnen();
    }
}

namespace intern {

// Moves the points that depend on the dragged one. px and py are the dragged position in view
// units and are used only for dimension types 1 to 6; the other branches read the edit points, so
// the dragged point must already be stored there.
void abhaengige_punkte(double px, double py)
{
    const int32_t p = pw.gewaehlte_position;
    const int i = zeiger.bearbeitungspunkt;
    const model::Tobjektart art = model::objektart_lesen(p);
    if (art == model::art_bemassung) {
        const uint8_t typ = model::bemassungsart_lesen(p);
        if (typ >= 1 && typ <= 6) {
            const double l = zeiger.masslinienabstand;
            auto versatz = [&](float phi, double& ox, double& oy) {
                const float w = phi + zeiger.bemassungs_bezugswert;
                ox = l * model::kosinus_grad(w);
                oy = -l * model::sinus_grad(w);
            };
            if (i == 1 || i == 2) {
                // The dragged end comes from px and py, the other end from its edit point, so the
                // offset follows the line's new direction at an unchanged distance.
                const double ax = i == 1 ? px : vx(1), ay = i == 1 ? py : vy(1);
                const double cx = i == 2 ? px : vx(2), cy = i == 2 ? py : vy(2);
                double ox, oy;
                versatz(richtung(ax, ay, cx, cy), ox, oy);
                aus_sicht(3, platform::runden(ax + ox), platform::runden(ay + oy));
                aus_sicht(4, platform::runden(cx + ox), platform::runden(cy + oy));
            } else if (i == 3) {
                double fx = 0, fy = 0;
                // The dimension line is shifted parallel to the line through points 1 and 2. With
                // these at (0,0) and (100,0) and the pointer at (30,-20), the foot is (30,0), the
                // offsets are -30 and 70, and points 3 and 4 land on (0,-20) and (100,-20).
                model::lotfusspunkt_berechnen(fx, fy, vx(1), vy(1), vx(2), vy(2), px, py);
                const double o1x = vx(1) - fx, o1y = vy(1) - fy, o2x = vx(2) - fx, o2y = vy(2) - fy;
                double d = std::hypot(px - fx, py - fy);
                // Holding Ctrl keeps the fractional distance, though the resulting points are
                // still rounded to whole view units.
                if (!pw.strg_gedrueckt) d = platform::runden(d);
                const float a = richtung(fx, fy, px, py);
                const double qx = fx + d * model::kosinus_grad(a), qy = fy - d * model::sinus_grad(a);
                aus_sicht(3, platform::runden(qx + o1x), platform::runden(qy + o1y));
                aus_sicht(4, platform::runden(qx + o2x), platform::runden(qy + o2y));
            }
        } else if (typ >= 7 && typ <= 9) {
            if (i == 1) {
                // Point 2 follows point 1 at the same height and the noted horizontal distance,
                // whereas dragging point 2 only takes the height of point 1 along.
                ex(2) = ex(1) + zeiger.bemassungs_bezugswert;
                ey(2) = ey(1);
                zeiger.bemassungs_bezugswert = float(ex(2) - ex(1));
            } else if (i == 2) {
                ey(1) = ey(2);
            }
        }
    } else if (art == model::art_bild || art == model::art_metafile) {
        if (i == 1) {
            ex(4) = ex(2) + ex(3) - ex(1);
            ey(4) = ey(2) + ey(3) - ey(1);
        } else if (i == 2 || i == 3) {
            ex(4) = ex(2) + ex(3) - ex(1);
            ey(4) = ey(2) + ey(3) - ey(1);
        } else if (i == 4) {
            // Corners 2 and 3 stay put and the opposite corner gives way: with (10,0) and (0,5),
            // dragging corner 4 to (12,6) puts corner 1 at (-2,-1).
            ex(1) = ex(2) + ex(3) - ex(4);
            ey(1) = ey(2) + ey(3) - ey(4);
        }
    }
}

void edit_punkt_anwenden()
{
    const int32_t p = pw.gewaehlte_position;
    const int n = pw.bearbeitungspunktanzahl;
    const double z = pw.zoomfaktor;
    // The copy has to exist before the position is updated, and q may only be read after both; the
    // setters below write to q.
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    gewaehlte_position_nachfuehren();
    const int32_t q = pw.gewaehlte_position; // the edited element continues at its new position
    einzelrahmen();
    model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
    pw.teilaufbau = 1;
    const model::Tobjektart art = model::objektart_lesen(q > 0 ? q : p);
    auto wx = [&](int k) { return ex(k) * z; };
    auto wy = [&](int k) { return ey(k) * z; };
    switch (art) {
    case model::art_linie: model::linienendpunkte_setzen(q, wx(1), wy(1), wx(2), wy(2)); break;
    case model::art_bild:
    // Three corners are enough, because a drag of corner 4 has already been carried over to corner
    // 1.
    case model::art_fuellbild: model::bitmap_eckpunkte_setzen(q, {wx(1), wy(1), wx(2), wy(2), wx(3), wy(3)}); break;
    case model::art_metafile: model::metafile_eckpunkte_setzen(q, {wx(1), wy(1), wx(2), wy(2), wx(3), wy(3)}); break;
    case model::art_bemassung: {
        const uint8_t typ = model::bemassungsart_lesen(q);
        if (typ >= 1 && typ <= 9)
            model::bemassungspunkte_setzen(q, wx(3), wy(3), wx(4), wy(4), wx(1), wy(1), wx(2), wy(2));
        else if (typ == 12 || typ == 13)
            model::bemassungspunkte_setzen(q, wx(1), wy(1), wx(1), wy(2), wx(2), wy(2), wx(3), wy(3));
        // The frame is taken again now that the new points are stored, replacing the one set
        // above. teilaufbau goes back to 0 here, while the other kinds redraw with 1.
        einzelrahmen();
        model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
        pw.teilaufbau = 0;
        break;
    }
    case model::art_bezier: {
        model::Tbezierdaten b;
        b.x0 = wx(1), b.y0 = wy(1), b.x1 = wx(3), b.y1 = wy(3), b.x2 = wx(4), b.y2 = wy(4), b.x3 = wx(2), b.y3 = wy(2);
        model::bezierpunkte_setzen(q, b);
        break;
    }
    case model::art_spline:
    case model::art_verlauf:
    case model::art_polygon: {
        // A filled polygon repeats its first vertex at the end: both move together.
        if (art == model::art_polygon && zeiger.bearbeitungspunkt == n && zeiger.polygon_linienstil < 0) {
            ex(1) = ex(n);
            ey(1) = ey(n);
        }
        // A gradient area's edit points are all its stored points, the
        // centre last: written back as they are, it keeps its shape.
        for (int k = 1; k <= n; ++k) {
            pw.polygonpunkte_x[k] = wx(k);
            pw.polygonpunkte_y[k] = wy(k);
        }
        // Only the position and count are passed, so the shared polygon buffer must hold all n
        // points in model coordinates by now.
        model::polygonpunkte_setzen(q, n);
        break;
    }
    default: break;
    }
    neu_zeichnen();
    // Reset last, because aenderungskopie_anlegen above still needs the number of the running
    // function.
    pw.funktionsnummer = fnr::markieren;
}

} // namespace intern

} // namespace picking
