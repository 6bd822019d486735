/*
 * Draws splines and Bezier curves as chains of short straight steps. Each public call ends in
 * spline_zeichnen, which runs zeichnen; that has model::kurve_abflachen turn the control points
 * into a chain and walks it once, as plain strokes, dashes, symbol cells or, for a negative style,
 * the outline of a fill. Control points are not arguments but are set in the shared
 * pw.polygonpunkte_x/_y before the call, as bezier_zeichnen does. A fill writes its outline into
 * those same arrays, so they must be set again before the next curve.
 */
#include "render/kurven.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/kurve.h"
#include "model/programmwerte.h"
#include "model/spline.h"
#include "platform/canvas.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "render/flaechen.h"
#include "render/linien.h"
#include "render/renderwerte.h"

namespace render {

using model::pw;
using platform::runden;

namespace {

// gedeckt holds the way since the last dash or cell and is tested only at chain points, so a dash
// or cell ends at the first point past its length. With rechnen set, the walk and the outline in
// pw are still worked out and just the drawing is left out.
void zeichnen(platform::Canvas* c, int32_t n, int32_t k, int16_t stift, int16_t stil, TColor farbe,
              const QString& schraffurname, uint8_t rand, TColor schraffurfarbe, uint8_t transparenz,
              uint8_t interpolierend)
{
    if (n < 1) return;
    const bool rechnen = pw.nur_berechnen == 1 || !c;
    int w = 1;
    if (pw.vorschaumodus) {
        // The preview turns any style into plain 1 and leaves pen colour and width alone, so a
        // filled curve shows as its outline.
        stil = 1;
    } else {
        w = stiftpixelbreite(stift);
        if (c) {
            c->stiftfarbe_setzen(farbe);
            c->stiftbreite_setzen(w);
        }
    }

    // The spline that follows the mouse is drawn coarser, so the preview keeps up.
    const bool spline_folgt = pw.vorschaumodus && pw.funktionsnummer == model::fnr::spline;
    const std::vector<QPointF> kette = model::kurve_abflachen(
        n, k, interpolierend, stil, spline_folgt ? model::kurvenschritte_vorschau : model::kurvenschritte_voll);
    const int32_t l = int32_t(kette.size());
    // 1-based as the chain is counted below.
    auto kx = [&](int32_t i) { return kette[size_t(i - 1)].x(); };
    auto ky = [&](int32_t i) { return kette[size_t(i - 1)].y(); };

    auto gerundet = [&](int32_t i) { return QPoint(runden(kx(i)), runden(ky(i))); };
    if (c) c->bewegen_nach(runden(kx(1)), runden(ky(1)));
    int32_t gezaehlt = 1;

    const bool plain = stil == 0 || stil == 1 || stil == 10 || stil == 41 || stil == 42;
    const bool symbol = ist_symbolstil(stil);
    const bool strich = (stil >= 2 && stil <= 9) || stil == 11 || (stil >= 70 && stil <= 90);

    // Symbol cells.
    double c_laenge = 1;
    Tsymbolrahmen rahmen;
    int zelle = 1;
    uint16_t vorher = 0;
    double sx = kx(1), sy = ky(1);
    if (symbol) c_laenge = symbolzellenlaenge(stil, w);
    // Dashes.
    const int zeile = stil >= 70 ? stil - 59 : stil;
    // zeile maps styles 70 to 90 to pattern rows 11 to 31. Entries count from 1; the walk starts
    // with a stroke and then alternates with gaps.
    int index = 1;
    bool unten = true;
    const int strichanzahl = strich ? std::clamp(runden(pw.strichmuster_perioden[size_t(zeile)].anzahl), 0, 12) : 0;

    double gedeckt = 0;
    double vx = kx(1), vy = ky(1);
    // The first pass measures a step of 0, since vx, vy start on point 1. The last point is left
    // to the code after the loop.
    for (int32_t i = 1; i < l; ++i) {
        const double qx = kx(i), qy = ky(i);
        if (qx == 0 && qy == 0) continue;
        // Only symbols and dashes measure the way along the curve.
        const double schritt = plain || stil < 0 ? 0 : std::hypot(qx - vx, qy - vy);
        if (stil < 0) {
        } else if (plain) {
            if (!rechnen) c->linie_nach(runden(qx), runden(qy));
        } else if (symbol) {
            gedeckt += schritt;
            // With c_laenge 6 a cell is due once more than 12 pixels are walked. Its centre lies 6
            // pixels from sx, sy towards the current point, which then becomes the start of the
            // next cell.
            if (gedeckt > 2 * c_laenge) {
                gedeckt = 0;
                float phi = 0;
                model::richtungswinkel_berechnen(phi, sx, sy, qx, qy);
                const double ux = model::kosinus_grad(phi), uy = -model::sinus_grad(phi);
                const QPoint p(runden(sx + c_laenge * ux), runden(sy + c_laenge * uy));
                if (!rechnen) {
                    symbolrahmen_berechnen(rahmen, ux, uy, c_laenge, stil == 120 || stil == 121);
                    const QPoint seitlich = stift != 99 ? symbolversatz(stil, rahmen) : QPoint(0, 0);
                    const uint16_t wort = symbolzelle(stil, zelle);
                    symbolzelle_zeichnen(*c, rahmen, versetzt(p, seitlich), wort, vorher, folgezelle(stil, zelle), farbe);
                    vorher = wort;
                }
                ++zelle;
                if (zelle > 12 || (symbolzelle(stil, zelle) & 0x8000)) zelle = 1;
                sx = qx;
                sy = qy;
            }
        } else if (strich && strichanzahl > 0) {
            gedeckt += schritt;
            if (!rechnen) {
                if (unten)
                    c->linie_nach(runden(qx), runden(qy));
                else
                    c->bewegen_nach(runden(qx), runden(qy));
            }
            const double eintrag = pw.strichmuster_laengen[size_t(zeile)][size_t(index)];
            // Rows below 10 grow with the pen: entry 4 at width 3 gives 12 pixels. The other rows
            // ignore the width.
            const double laenge = zeile < 10 ? w * eintrag : eintrag / model::pw.zeichenzoom;
            if (gedeckt > laenge) {
                ++index;
                gedeckt = 0;
                unten = !unten;
                // Going back to entry 1 also puts the pen down, so three entries give stroke, gap,
                // stroke, stroke.
                if (index > strichanzahl) {
                    index = 1;
                    unten = true;
                }
            }
        }
        vx = qx;
        vy = qy;
        ++gezaehlt;
    }

    if (stil < 0) {
        int32_t anzahl = gezaehlt;
        for (int32_t i = 1; i <= anzahl; ++i) {
            pw.polygonpunkte_x[i] = kx(i);
            pw.polygonpunkte_y[i] = ky(i);
        }
        // The fill is closed by the chord; the clipping of the fill walks the
        // edges of a closed outline and would drop the first point otherwise.
        if (anzahl >= 2 && anzahl < std::min(65535, model::punktpuffergroesse) &&
            (pw.polygonpunkte_x[anzahl] != pw.polygonpunkte_x[1] || pw.polygonpunkte_y[anzahl] != pw.polygonpunkte_y[1])) {
            // An open chain of 5 points becomes 6, the last a copy of the first; the test above
            // keeps a slot free for it.
            ++anzahl;
            pw.polygonpunkte_x[anzahl] = pw.polygonpunkte_x[1];
            pw.polygonpunkte_y[anzahl] = pw.polygonpunkte_y[1];
        }
        if (!rechnen)
            flaeche_fuellen(*c, uint16_t(std::min(anzahl, 65535)), int8_t(stift), stil, farbe, schraffurname, rand,
                            schraffurfarbe, transparenz);
    } else if (!rechnen && !(stil >= 12 && stil <= 32)) {
        // The last stretch is drawn here whatever entry the dash pattern has reached.
        const QPoint e = gerundet(gezaehlt);
        c->linie_nach(e.x(), e.y());
    }
}

} // namespace

void spline_zeichnen(platform::Canvas& canvas, int32_t anzahl, int32_t ordnung, int16_t stift, int16_t stil,
                     TColor farbe, const QString& schraffurname, uint8_t rand, TColor schraffurfarbe,
                     uint8_t transparenz, uint8_t interpolierend)
{
    // A curve that cannot be drawn (memory for its points) is left out.
    platform::waechter("render/kurven/spline_zeichnen", [&] {
        zeichnen(&canvas, anzahl, ordnung, stift, stil, farbe, schraffurname, rand, schraffurfarbe, transparenz,
                 interpolierend);
    });
}

void splinekurve_zeichnen(platform::Canvas& canvas, int32_t anzahl, int32_t ordnung, int16_t stift, int16_t stil,
                          TColor farbe, const QString& schraffurname, uint8_t rand, TColor schraffurfarbe,
                          uint8_t transparenz, uint8_t interpolierend)
{
    spline_zeichnen(canvas, anzahl, ordnung, stift, stil, farbe, schraffurname, rand, schraffurfarbe, transparenz,
                    interpolierend);
}

void bezier_zeichnen(platform::Canvas& canvas, int16_t stift, double x0, double y0, double x1, double y1, double x2,
                     double y2, double x3, double y3, int16_t stil, TColor farbe, const QString& schraffurname,
                     uint8_t rand, TColor schraffurfarbe, uint8_t transparenz)
{
    // Slots 1 to 4 are overwritten and slot 0 stays unused. The 0 at the end of the call chooses
    // the curve that is attracted by x1, y1 and x2, y2 and need not pass through them.
    pw.polygonpunkte_x[1] = x0;
    pw.polygonpunkte_y[1] = y0;
    pw.polygonpunkte_x[2] = x1;
    pw.polygonpunkte_y[2] = y1;
    pw.polygonpunkte_x[3] = x2;
    pw.polygonpunkte_y[3] = y2;
    pw.polygonpunkte_x[4] = x3;
    pw.polygonpunkte_y[4] = y3;
    spline_zeichnen(canvas, 4, 3, stift, stil, farbe, schraffurname, rand, schraffurfarbe, transparenz, 0);
}

} // namespace render
