#pragma once
// Helpers shared by the pointer tool's units.

#include <functional>

#include "model/programmwerte.h"
#include "picking/zeiger.h"

namespace platform {
class Canvas;
}

namespace picking::intern {

inline double welt_x(double v) { return v * model::pw.zoomfaktor + model::pw.versatz_x; }
inline double welt_y(double v) { return v * model::pw.zoomfaktor + model::pw.versatz_y; }
inline double sicht_x(double w) { return (w - model::pw.versatz_x) / model::pw.zoomfaktor; }
inline double sicht_y(double w) { return (w - model::pw.versatz_y) / model::pw.zoomfaktor; }

// The selection box, widened by the drag frame and the area box when they count.
void auswahlrechteck_setzen();
void auswahlrechteck_erweitern();

void voll_neu_zeichnen();
void neu_zeichnen();
void rahmen_zeichnen();
void rahmen_loeschen();
void stuetzpunkte_zeichnen();
void stuetzpunkte_loeschen();
void cursorclip(bool an);
void cursor_vergessen();
void stufe1();
// After a change copy the selected elements stand at new positions: the
// picked one is the first selected again.
void gewaehlte_position_nachfuehren();
void stufe2();
// Draws on the surface with the pen reset (XOR, clear brush, width 1).
void zeichnen(const std::function<void(platform::Canvas&)>& f);
// The box a grip drag (110..118) shows for the cursor at P: the fixed corner
// a and the corner b that follows the cursor, view units.
struct Tgriffrahmen {
    double ax, ay, bx, by;
};
Tgriffrahmen griffrahmen(int f, double px, double py);
void fadenkreuz(double x, double y);

// The model's selection services under the pointer tool's own names for the
// picked element (gewaehlte_position), its edit points and the dimension text.
// Click selection at a view point; a picked dimension text becomes movable.
void klickauswahl(int x, int y, int32_t& pos);
// Selection state; the first selected element becomes the picked one.
void auswerten();
// Box of the picked element's edit points.
void einzelrahmen();
// Is the element at p under the view point (mx, my)?
bool getroffen(double mx, double my, int32_t p);

// The short functions: press and release branches (false: not theirs), and
// the end of the polygon fence.
bool einklick_druck(int x, int y);
bool einklick_freigabe(int x, int y);
void polygonauswahl_abschliessen();

// Branches of the release.
void edit_punkt_anwenden();      // 606
void ziehen_anwenden();          // 110..119
// Dependent edit points while point i follows the cursor (view units).
void abhaengige_punkte(double px, double py);

} // namespace picking::intern
