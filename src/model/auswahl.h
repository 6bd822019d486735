#pragma once
// The state derived from the selection marks: the boxes of the selected and
// partly selected elements, counts, kind flags, the preview choice, and the
// basic operations deselect and select all. Everything lands in `pw`; it is
// valid after auswahl_auswerten until the marks change again.

#include <cstdint>
#include <vector>

#include "model/programmwerte.h"

namespace model {

struct Trechteck;

// The redraw frame (aktualisierungsrahmen) around a world box: its view
// pixels, 10 wider on each side. _setzen replaces the frame, _erweitern
// widens it to take in the box too. The caller asks for the partial redraw.
void aktualisierungsrahmen_setzen(const Trechteck& box);
void aktualisierungsrahmen_erweitern(const Trechteck& box);
// The frame is the box widened by `rand` pixels and nothing more: the
// partial redraw that follows adds no margin of its own.
void aktualisierungsrahmen_genau_setzen(const Trechteck& box, int32_t rand);
// Rectangles in pixels of the whole drawing (world / zoom, right and bottom
// exclusive; they may overlap) and nothing more: the frame is their box, and the
// partial redraw that follows draws within them alone.
void aktualisierungszellen_setzen(std::vector<Tpixelrechteck> zellen);

// Recomputes the whole selection state, enables the commands and times a
// trial preview.
void auswahl_auswerten();
// Only the two boxes, auswahl_vorhanden, teilauswahl_vorhanden and the
// picture and metafile values.
void auswahlrahmen_berechnen();
// Box of the element whose grip points the pointer tool edits.
void einzelobjektrahmen_berechnen();
// Widen auswahlrahmen / fuellrahmen by a world point; auswahlrahmen ignores
// points at or beyond +-1e10.
void rahmen_erweitern(double x, double y);
// Widens auswahlrahmen by element p as auswahl_auswerten does for a selected one.
void elementrahmen_erweitern(int32_t p);
void fuellrahmen_erweitern(double x, double y);
// auswahl_aufheben (deselect with refresh and redraw) is declared in
// objektspeicher.h.
// zweites_behalten: line trimming keeps its second picked line.
void auswahl_aufheben_ohne_neuzeichnen(bool zweites_behalten = false);
// Marks every current element; the caller evaluates and redraws.
void alle_objekte_auswaehlen(int16_t laufende_funktion);
// Clears every selection mark and partial mark, at the cost of the part
// that may hold marks.
void markierungen_loeschen();
// First selected position in p..ende, else ende + 1: the unselected stretches
// of a large plan are passed eight at a time.
int32_t erste_ausgewaehlte(int32_t p, int32_t ende);

// Point of an arc at angle t (degrees): centre, radii, rotation.
void bogenpunkt_berechnen(double cx, double cy, double rx, double ry, float drehung, double t, double& x,
                          double& y);
// Chord step in degrees that gives chords of about 5 world units, 1..18.
double bogenschritt_berechnen(double rx, double ry);

} // namespace model
