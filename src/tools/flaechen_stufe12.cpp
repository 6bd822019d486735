// Filled-element family: first and second point.

#include <cmath>

#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "render/boegen.h"
#include "render/kurven.h"
#include "tools/flaechen.h"
#include "tools/flaechen_intern.h"
#include "tools/linien_intern.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;
using namespace linien_intern;
using namespace flaechen_intern;

namespace {

int nr() { return pw.funktionsnummer; }
float drehung() { return pw.koordinatendrehung; }

// Derives radii, centre and the trailing spline point from the first click and the cursor and
// leaves them in pw. figur2 draws from these values and kreis_erzeugen builds from them, so a
// change here moves both the preview and the finished area.
void werte2(double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    switch (nr()) {
    case fnr::flaeche_vollkreis: case fnr::flaeche_kreisbogen: case fnr::flaeche_kreisbogen_uhrzeigersinn: case fnr::flaeche_ring: case fnr::flaeche_ringsegment: case fnr::flaeche_stern:
        // From (100, 100) to (130, 140) all three radii become 50.
        pw.radius = pw.radius_x = pw.radius_y = std::hypot(vx - x1, vy - y1);
        break;
    case fnr::flaeche_vollkreis_durchmesser:
        // The clicks are the ends of a diameter: (100, 100) and (160, 180) give the centre (130,
        // 140) and the radius 50.
        pw.kreismittelpunkt_x = (x1 + vx) / 2, pw.kreismittelpunkt_y = (y1 + vy) / 2;
        pw.radius = pw.radius_x = pw.radius_y = std::hypot(vx - pw.kreismittelpunkt_x, vy - pw.kreismittelpunkt_y);
        break;
    case fnr::flaeche_ellipse: case fnr::flaeche_ellipsenbogen: case fnr::flaeche_ellipsenbogen_uhrzeigersinn: {
        Tpunkt ecke;
        ellipsenradien_setzen(x1, y1, vx, vy, ecke);
        break;
    }
    case fnr::flaeche_ellipse_rechteck:
        // The clicks are opposite corners of the box: (0, 0) and (80, 40) give the centre (40, 20)
        // and the radii 40 and 20.
        pw.kreismittelpunkt_x = (x1 + vx) / 2, pw.kreismittelpunkt_y = (y1 + vy) / 2;
        pw.radius_x = std::abs(vx - pw.kreismittelpunkt_x);
        pw.radius_y = std::abs(vy - pw.kreismittelpunkt_y);
        break;
    case fnr::flaeche_spline:
        if (pw.polygonpunktanzahl >= 2) {
            // The cursor goes into the slot behind the collected points without raising the count,
            // so the next move overwrites it and a click can still collect its point there.
            pw.polygonpunkte_x[pw.polygonpunktanzahl + 1] = vx;
            pw.polygonpunkte_y[pw.polygonpunktanzahl + 1] = vy;
        }
        break;
    default: break;
    }
}

// Draws the figure between the first click and the cursor. Circles and ellipses ignore vx and vy
// and take the radii from pw, so werte2 must have run for the same cursor position.
void figur2(platform::Canvas& c, double vx, double vy)
{
    const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
    const float s = drehung();
    switch (nr()) {
    case fnr::flaeche_polygon: {
        std::vector<Tpunkt> p;
        // The point buffer counts from 1. The path is left open, running from the first point to
        // the cursor.
        for (int i = 1; i <= pw.polygonpunktanzahl; ++i) p.push_back({pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]});
        p.push_back({vx, vy});
        linienzug(c, p.data(), int(p.size()));
        break;
    }
    case fnr::flaeche_spline: {
        const int n = pw.polygonpunktanzahl;
        // One collected point gives no curve yet, so a straight line stands in. werte2 uses the
        // same limit of 2; both must change together, or the curve would be drawn without a
        // current cursor point.
        if (n < 2) {
            strecke(c, x1, y1, vx, vy);
            break;
        }
        pw.vorschaumodus = 1;
        render::spline_zeichnen(c, n + 1, 3, 1, 1, 0, QString(), 0, 0, 0, pw.splinedefinition);
        break;
    }
    case fnr::flaeche_bezierkurve: strecke(c, x1, y1, vx, vy); break;
    case fnr::flaeche_parallelogramm: case fnr::flaeche_konus:
        // Without a rotation einschraenken2 keeps the point on an axis; with one, the foot point
        // on the rotated axes is worked out here.
        if (s == 0) {
            strecke(c, x1, y1, vx, vy);
        } else {
            const Tpunkt e = achsfusspunkt(fnr::linie_achsen, x1, y1, vx, vy);
            strecke(c, x1, y1, e.x, e.y);
        }
        break;
    case fnr::flaeche_vieleck: {
        auto e = vieleckecken(werkzeugwerte.flaechen_eckenzahl, pw.gefuelltes_vieleck_definition, x1, y1, vx, vy);
        // Repeating the first corner closes the outline.
        e.push_back(e.front());
        linienzug(c, e.data(), int(e.size()));
        break;
    }
    case fnr::flaeche_rechteck: case fnr::flaeche_rechteck_mittelpunkt: {
        auto e = rechteckecken(nr() == fnr::flaeche_rechteck_mittelpunkt, x1, y1, vx, vy);
        e.push_back(e.front());
        linienzug(c, e.data(), int(e.size()));
        break;
    }
    case fnr::flaeche_vollkreis: case fnr::flaeche_kreisbogen: case fnr::flaeche_kreisbogen_uhrzeigersinn: case fnr::flaeche_ring: case fnr::flaeche_ringsegment: case fnr::flaeche_stern: ellipse_kasten(c, x1, y1, pw.radius, pw.radius); break;
    case fnr::flaeche_vollkreis_durchmesser: ellipse_kasten(c, pw.kreismittelpunkt_x, pw.kreismittelpunkt_y, pw.radius, pw.radius); break;
    case fnr::flaeche_ellipse: case fnr::flaeche_ellipsenbogen: case fnr::flaeche_ellipsenbogen_uhrzeigersinn:
        // A box parallel to the view cannot express a rotation, so the rotated ellipse goes
        // through the arc renderer as a full turn of 360 degrees.
        if (s == 0) {
            ellipse_kasten(c, x1, y1, pw.radius_x, pw.radius_y);
        } else {
            pw.vorschaumodus = 1;
            render::bogen_zeichnen(c, 1, x1, y1, pw.radius_x, pw.radius_y, 0, 360, s, 1, 0);
        }
        break;
    case fnr::flaeche_ellipse_rechteck: ellipse_kasten(c, pw.kreismittelpunkt_x, pw.kreismittelpunkt_y, pw.radius_x, pw.radius_y); break;
    case fnr::flaeche_vollkreis_3punkte: case fnr::flaeche_kreisbogen_3punkte: marker(c, x1, y1); break;
    case fnr::flaeche_kreissegment:
        marker(c, x1, y1);
        strecke(c, x1, y1, vx, vy);
        break;
    default: break;
    }
    // Each case must leave by break, not return: the spline and the rotated ellipse switch
    // vorschaumodus on, and it is switched off here.
    pw.vorschaumodus = 0;
}

// Parallelograms and cones without rotation start along the nearer axis.
void einschraenken2(int x, int y, double& px, double& py)
{
    const int f = nr();
    if ((f != fnr::flaeche_parallelogramm && f != fnr::flaeche_konus) || drehung() != 0) return;
    // The cursor's distances decide. From (100, 100) to (130, 110) the way is 30 across and 10
    // down, so y is held at 100 and the line runs horizontally. A tie gives a vertical line.
    if (std::abs(x - pw.klickpunkt1_x) <= std::abs(y - pw.klickpunkt1_y))
        px = pw.klickpunkt1_x;
    else
        py = pw.klickpunkt1_y;
}

// Preview and mouse tracking share this one bundle, so both follow the same rules. Designated
// initialisers must keep the order in which Tstufe declares its fields.
constexpr Tstufe stufe2{.figur = figur2, .vorher = werte2, .einschraenken = einschraenken2};

void umriss_als_flaeche(std::vector<Tpunkt> e)
{
    // The outline is handed on closed: four rectangle corners become five points. The list must
    // not be empty, since front() needs an element.
    e.push_back(e.front());
    polygonflaeche_erzeugen(e);
}

void kreis_erzeugen()
{
    const int f = nr();
    const Tpunkt m1{pw.klickpunkt1_x, pw.klickpunkt1_y};
    // The circle and the ellipse around a centre use the first click and the drawing's rotation.
    // The other two use the midpoint werte2 left in pw and get the angle 0, as their box lies
    // parallel to the view.
    flaeche_erzeugen([&](const model::Tattribute& a) {
        if (f == fnr::flaeche_vollkreis || f == fnr::flaeche_ellipse)
            return bogen_aus_ansicht(a, m1, pw.radius_x, pw.radius_y, 0, 360, drehung());
        const double r1 = f == fnr::flaeche_vollkreis_durchmesser ? pw.radius : pw.radius_x, r2 = f == fnr::flaeche_vollkreis_durchmesser ? pw.radius : pw.radius_y;
        return bogen_aus_ansicht(a, {pw.kreismittelpunkt_x, pw.kreismittelpunkt_y}, r1, r2, 0, 360, 0);
    });
}

} // namespace

void flaechen_vorschau1()
{
    if (vorschau_zeichenbar()) fadenkreuz(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}

void flaechen_vorschau2()
{
    stufe_vorschau(stufe2);
}

void flaechen_bewegung1(int x, int y)
{
    // A point typed in as coordinates must not be overwritten by the mouse.
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt1_x, pw.klickpunkt1_y);
    // The old cross hair is handled while vorschaupunkt still holds its position; vorschau_setzen
    // further down replaces it with the new one.
    if (vorschau_gesetzt()) flaechen_vorschau1();
    cursor_fangen();
    auto& o = platform::oberflaeche();
    // Outside the drawing the cross hair is given up and the cursor released, unless the first
    // point's input has the focus; then tracking goes on.
    if (cursor_ausserhalb() && !o.erster_punkt_fokussiert()) {
        vorschau_loeschen_position();
        cursor_freigeben();
        o.koordinaten_anzeigen();
        return;
    }
    fadenkreuz(pw.klickpunkt1_x, pw.klickpunkt1_y);
    vorschau_setzen(pw.klickpunkt1_x, pw.klickpunkt1_y);
    o.koordinaten_anzeigen();
}

void flaechen_bewegung2(int x, int y) { stufe_verfolgen(stufe2, x, y, pw.klickpunkt2_x, pw.klickpunkt2_y); }

void flaechen_klick1(const model::Tklick& k)
{
    const double x1 = k.px, y1 = k.py;
    if (klick_annehmen(1, klickpunkt(k), flaechen_vorschau1)) {
        // These two collect their points from the first click on; flaechen_klick2 only appends to
        // what is begun here.
        if (nr() == fnr::flaeche_polygon || nr() == fnr::flaeche_spline) punkte_beginnen({x1, y1});
        weiter_zu_stufe(2);
    }
    // The copy is written even if the click was not accepted.
    pw.klickpunkt1_kopie_x = x1;
    pw.klickpunkt1_kopie_y = y1;
}

void flaechen_klick2(const model::Tklick& k)
{
    const double x2 = k.px, y2 = k.py;
    // A second click exactly on the first is dropped before anything changes, so no figure without
    // extent arises and stage 2 goes on waiting.
    if (x2 == pw.klickpunkt1_x && y2 == pw.klickpunkt1_y) return;
    if (klick_annehmen(2, {x2, y2}, flaechen_vorschau2)) {
        // The input falls back to stage 1, which suits shapes finished by two points. Shapes that
        // need a third one move on to stage 3 in their case below, so this has to come before the
        // switch.
        pw.klickstufe2 = 0;
        pw.klickstufe1 = 1;
        const int f = nr();
        const double x1 = pw.klickpunkt1_x, y1 = pw.klickpunkt1_y;
        switch (f) {
        case fnr::flaeche_polygon: case fnr::flaeche_spline: punkt_sammeln({x2, y2}); break;
        case fnr::flaeche_vieleck:
            umriss_als_flaeche(vieleckecken(werkzeugwerte.flaechen_eckenzahl, pw.gefuelltes_vieleck_definition, x1, y1, x2, y2));
            break;
        case fnr::flaeche_rechteck: case fnr::flaeche_rechteck_mittelpunkt: umriss_als_flaeche(rechteckecken(f == fnr::flaeche_rechteck_mittelpunkt, x1, y1, x2, y2)); break;
        case fnr::flaeche_vollkreis: case fnr::flaeche_vollkreis_durchmesser: case fnr::flaeche_ellipse: case fnr::flaeche_ellipse_rechteck: kreis_erzeugen(); break;
        case fnr::flaeche_bezierkurve:
            weiter_zu_stufe(3);
            pw.vorschaumodus = 1;
            break;
        case fnr::flaeche_parallelogramm: case fnr::flaeche_konus: {
            // The foot point replaces the clicked one in klickpunkt2, with or without a rotation,
            // so stage 3 starts from an edge that lies on an axis.
            const Tpunkt e = achsfusspunkt(fnr::linie_achsen, x1, y1, x2, y2);
            pw.klickpunkt2_x = e.x, pw.klickpunkt2_y = e.y;
            weiter_zu_stufe(3);
            break;
        }
        case fnr::flaeche_kreisbogen: case fnr::flaeche_kreisbogen_uhrzeigersinn: case fnr::flaeche_ellipsenbogen: case fnr::flaeche_ellipsenbogen_uhrzeigersinn: case fnr::flaeche_ring: case fnr::flaeche_ringsegment: case fnr::flaeche_vollkreis_3punkte: case fnr::flaeche_kreisbogen_3punkte: case fnr::flaeche_kreissegment: case fnr::flaeche_stern:
            // Stage 3 takes the radii over from pw, so they lose their sign first.
            pw.radius = std::abs(pw.radius);
            pw.radius_x = std::abs(pw.radius_x);
            pw.radius_y = std::abs(pw.radius_y);
            weiter_zu_stufe(3);
            break;
        default: break;
        }
    }
    pw.klickpunkt1_kopie_x = pw.klickpunkt1_x;
    pw.klickpunkt1_kopie_y = pw.klickpunkt1_y;
}

} // namespace tools
