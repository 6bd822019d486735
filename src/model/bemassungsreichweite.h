#pragma once
// How far a dimension reaches for the searches. Every point, segment, arc
// and text box that the click selection, the snap and the window, crossing
// and fence selections look at of a dimension lies inside its reach box.
// The texts are measured at the current zoom, with the current units and
// scales, so a box holds only while the view state it was computed in
// (Tbemassungsansicht) stays the same. Directions are not assumed: a text
// box that turns with the dimension line is bounded by a disc around its
// anchor, since the direction readers depend on the active tool. A second
// box holds everything a drawing pass draws of the dimension, for the
// strip redraws (Tmasszeichenansicht).

#include <QSizeF>
#include <QString>
#include <array>
#include <cstdint>

#include "model/programmwerte.h"

namespace model {

// The values outside the records that the reach of a dimension depends on.
struct Tbemassungsansicht {
    double zoom = 0;
    uint8_t einheit = 0, roh_lesen = 0, text_behalten = 0;
    double einheitenfaktor = 0, massstab = 0;
    std::array<double, ebenenanzahl + 1> ebenenmassstab{};
    QString einheitenname;
    QChar trenner;
    bool operator==(const Tbemassungsansicht&) const = default;
};
Tbemassungsansicht bemassungsansicht();

// Reach box (world) of the dimension at p; false when it has none that
// holds: record missing, coordinates not finite, or an angle dimension
// without a text point (its marks hang on the view's corner). Leaves the
// dimension reading values as they were.
bool bemassung_reichweite_berechnen(int32_t p, double& min_x, double& min_y, double& max_x, double& max_y);

// The values outside the records that what a dimension draws depends on,
// for a drawing pass at `zoom` (world units per pixel) with the scale
// `massstab`.
struct Tmasszeichenansicht {
    double zoom = 0;
    double massstab = 0;       // the largest scale a value may be shown at
    double einheitenfaktor = 0;
    double masspfeil_abstand = 0;
    double stiftpixel = 0;     // the widest pen in pixels
    QString einheitenname;
    bool operator==(const Tmasszeichenansicht&) const = default;
};
Tmasszeichenansicht masszeichenansicht(double zoom, double massstab);

// Box (world) of everything a drawing pass in that view state draws of the
// dimension at p: lines, overshoots, extension lines, ends, the level mark,
// and the value, tolerance and unit texts wherever they stand, measured as
// the canvas places them and as their glyphs are drawn. Pen widths and line
// ends beyond that are the redraw's own margin. False when the dimension
// has no box that holds: record missing, coordinates not finite, an angle
// without a text point (drawn at the view's corner), an arc length (its
// centre can lie arbitrarily far away).
bool bemassung_zeichenbox_berechnen(int32_t p, const Tmasszeichenansicht& ansicht, double& min_x, double& min_y,
                                    double& max_x, double& max_y);

// The text of the dimension read last with bemassung_lesen as the click test
// composes it (linear, radius, diameter and level types), and its size in
// pixels at the current zoom.
QString bemassungstext_fuer_treffer(uint8_t typ, double p1x, double p1y, double p2x, double p2y);
QSizeF bemassungstext_mass_fuer_treffer(const QString& text);

} // namespace model
