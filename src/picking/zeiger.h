#pragma once
// The pointer tool (function 100) and the functions that share its handlers:
// click and window selection, the press decision between grips, move, sheet
// drag, dimension-text drag and edit points, the rubber bands of every drag,
// and applying the drag at the release. The main window's mouse handlers call
// the stage handlers (registered in pfeil_anmelden); presses arrive as view
// pixels, snapped into klickpunkt1/2 by the move handlers.

#include <cstdint>
#include <vector>

#include "model/programmwerte.h"

namespace platform {
class Canvas;
}

namespace picking {

struct Tzeiger {
    uint8_t maus_bewegt = 0;                    // the mouse moved in stage 2
    int32_t druckposition_x = 0;                // raw pixel of the stage-1 press
    int32_t druckposition_y = 0;
    uint8_t blatt_ziehen = 0;                   // the sheet edge was grabbed
    int32_t bearbeitungspunkt = 0;              // grabbed edit point, 0 = none
    uint8_t griffpunkt_wechseln = 0;            // F8 during a move
    int32_t griffpunktzaehler = 0;
    double griffpunkt_gemerkt_x = 0, griffpunkt_gemerkt_y = 0;
    uint8_t hilfslinie_beschnitten = 0;         // a moved guide line was clipped
    double masslinienabstand = 0;               // edited dimension: line distance (view units)
    float bemassungs_bezugswert = 0;            // ... its angle or arrow length
    int16_t polygon_linienstil = 0;             // edited polygon's style (< 0 filled)
    uint8_t kurvenvorschau = 0;                 // a curve is drawn as a rubber band
    int32_t trefferzeiger = 1;                  // next entry of the hit list for F9
    uint8_t information_gezeigt = 0;            // a double click showed an element's information
};
extern Tzeiger zeiger;

// Stage handlers (view pixels).
void pfeil_klick1(int x, int y);
void pfeil_klick2(int x, int y);
void pfeil_bewegung1(int x, int y);
void pfeil_bewegung2(int x, int y);
void pfeil_vorschau1();
void pfeil_vorschau2();
void pfeil_abbruch();
void pfeil_loeschen();
// Mouse-up of the drawing surface while a pointer function runs: applies
// the drag, or cancels a grip or move press that never moved.
void pfeil_maus_los(int x, int y);
// Fills the pointer family's entry of the tool table.
void pfeil_anmelden();

// F9: selects the next element under the last click selection alone (needs two hits).
void naechstes_objekt();

// The cells of an 8-pixel grid (pixels of the whole drawing, as disjoint
// rectangles) that hold every pixel the selected lines, polygons and arcs
// paint, widened by their pens, and for a path along a row or a column its
// band to the pixel (which may overlap cells); false for any other selection, for more than
// 64 elements, for more than 4096 rectangles, or when none of it lies in the view.
bool auswahlzellen_ermitteln(std::vector<model::Tpixelrechteck>& zellen);

// Edit points of the element at gewaehlte_position.
void bearbeitungspunkte_ermitteln();

// Transform preview of the selection, drawn in XOR; a second identical call erases it.
void auswahl_vorschau_zeichnen(double dx, double dy);
void auswahlrahmen_vorschau_zeichnen();

// Pen reset of the drawing surface: XOR, clear brush, width 1.
void stift_zuruecksetzen(platform::Canvas& c);

} // namespace picking
