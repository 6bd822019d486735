#pragma once
// Screen-only measuring: a distance drawn straight onto the drawing surface
// with its length above and its angle below the line. Nothing is stored; the
// next redraw takes it away.

#include <QString>

namespace platform {
class Canvas;
}

namespace messen {

struct Tmessstreckentexte {
    QString laenge;   // number, blank, unit name
    QString winkel;   // degrees in the rotated coordinate system, -180 < w <= 180, and "º"
};

// The two texts for the world points (x1, y1) and (x2, y2).
Tmessstreckentexte messstrecke_texte(double x1, double y1, double x2, double y2);

// Draws the measurement onto `c` (surface pixels); world points as above.
void messstrecke_zeichnen(platform::Canvas& c, double x1, double y1, double x2, double y2);

// Draws it onto the surface on screen.
void messstrecke_anzeigen(double x1, double y1, double x2, double y2);

} // namespace messen
