#pragma once
// Intersections of two given elements for the trim commands (at most two
// points, world units), and the chord geometry the snap searches share with
// them. Arcs are walked as chains of short chords.

#include <cstdint>
#include <vector>

namespace model {

// Construction lines of styles 60..69 (and, while bearbeitungspunkt_gezogen,
// the chosen line whose edit point is dragged) become the stretch of their
// infinite line across the drawing surface; sets pw.hilfslinie_markiert and
// modellwerte.hilfslinie_durchgehend and _beschnitten.
void hilfslinie_auf_fenster_beschneiden(int32_t p, double& x1, double& y1, double& x2, double& y2,
                                        bool bearbeitungspunkt_gezogen);

// The intersections found: the first two points, and their number.
struct Tschnittpunkte {
    int32_t anzahl = 0;
    double x1 = 0, y1 = 0;
    double x2 = 0, y2 = 0;
};

// als_vollkreis: an arc counts as its whole circle, as trimming a circle at
// a line needs it.
Tschnittpunkte schnittpunkte_linie_bogen_berechnen(int32_t linie, int32_t bogen, bool als_vollkreis = false);
Tschnittpunkte schnittpunkte_linie_kurve_berechnen(int32_t linie, int32_t kurve);
// Counts every crossing of the two chord chains; the first two are kept.
Tschnittpunkte schnittpunkte_bogen_bogen_berechnen(int32_t bogen1, int32_t bogen2, bool als_vollkreis = false);

namespace schnittgeometrie {

struct Tpunkt {
    double x = 0, y = 0;
};
using Tkette = std::vector<Tpunkt>;

struct Tbox {
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

bool boxen_treffen(const Tbox& a, const Tbox& b);
// (px, py) within the box of the segment, widened by `rand`.
bool auf_stueck(double px, double py, double x1, double y1, double x2, double y2, double rand = 0);

struct Tbogen {
    double mx = 0, my = 0, rx = 0, ry = 0;
    float start = 0, ende = 0, drehung = 0;
    Tbox box() const;
};

Tbogen bogen_holen(int32_t p);
// A point at angle t (degrees) on the ellipse with centre (cx, cy), radii
// rx, ry and rotation rho, in world units.
void bogenpunkt_berechnen(double cx, double cy, double rx, double ry, double rho, double t, double& x, double& y);
// The first point at the start angle, then one per step while the
// accumulated angle is still below the end angle.
void bogen_abtasten(const Tbogen& b, double a0, double a1, double schritt, Tkette& kette);
// End points of a line, a construction line stretched across the window
// (see hilfslinie_auf_fenster_beschneiden for bearbeitungspunkt_gezogen).
void linie_gestreckt(int32_t p, double& x1, double& y1, double& x2, double& y2, bool bearbeitungspunkt_gezogen = false);
// Vertices of a polygon-table element (world), vertex k at index k - 1.
Tkette eckpunkte(int32_t p);

} // namespace schnittgeometrie

} // namespace model
