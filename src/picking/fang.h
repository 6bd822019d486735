#pragma once
// The snap search: turns a mouse position on the drawing surface into the
// point the running function works with (element points and edges,
// intersections, sheet, origin, reference point, grid, selection frame), then
// applies the drawing aids (ruler steps, angle grid, length grid, wall module).

#include <QPoint>
#include <cstdint>
#include <vector>

namespace picking {

// Snaps the mouse position (X, Y, pixels) and writes the point, in view
// units, to x, y; (X, Y) when nothing applies. Sets pw.fang_gefunden.
void fangpunkt_suchen(int32_t X, int32_t Y, double& x, double& y);

// What one search keeps, and what survives for the angle grid of later calls.
struct Tfangzustand {
    double bester_abstand = 10000000;   // b of the running call
    QPoint startposition;               // cursor on the screen when the call began
    double letzte_fangkante_x1 = 0, letzte_fangkante_y1 = 0; // last accepted line edge (view)
    double letzte_fangkante_x2 = 0, letzte_fangkante_y2 = 0;
    double letzter_kantenfangpunkt_x = 0, letzter_kantenfangpunkt_y = 0; // its foot (view)
    uint8_t kante_gefangen = 0;
    // Positions the last search marked candidates among, ascending, and for
    // each whether it may be snapped to at all (objekt_fangbar_pruefen; 0 for
    // the kinds the searches pass over: group marks, hatch lines, texts).
    std::vector<int32_t> kandidaten;
    std::vector<uint8_t> fangbar;
};
extern Tfangzustand fangzustand;

// The margin frame inside the current sheet (world): 5 mm in on three sides,
// 20 mm on the filing side.
struct Tblattrahmen {
    double links = 0, oben = 0, rechts = 0, unten = 0;
};
Tblattrahmen heftrahmen_berechnen();

} // namespace picking
