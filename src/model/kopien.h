#pragma once
// Operations that append copies of elements: duplicate the selection, and
// two edits of the filled-area tools (collect a chain of lines, explode a
// polygon into lines). Callers begin the undo step first; every appended
// element gets the current step.

#include <cstdint>

namespace model {

// Appends a copy of every selected element behind the drawing; the copies
// become the selection. With pw.duplikat_auf_ebene they go to the current
// layer and pw.duplikat_unterebene.
void auswahl_duplizieren();
// Appends the parts of the selectable elements that lie inside the world
// window; the copies become the selection, the sources stay.
// laufende_funktion is the running tool, for objekt_waehlbar.
void rahmeninhalt_kopieren(double min_x, double min_y, double max_x, double max_y, int16_t laufende_funktion);
// Cuts every selectable element that reaches into the window at its border:
// the pieces outside and the piece inside are appended, the source is
// deleted undoably and the inside piece selected. Elements wholly outside
// the window are left as they are.
void rahmen_heraustrennen(double min_x, double min_y, double max_x, double max_y, int16_t laufende_funktion);
// Collects the chain of plain lines through pw.erstes_gewaehltes_element
// into the vertex buffers (world / zoom, joints twice) and selects it.
void linienzug_sammeln();
// One line per edge of the polygon at p (no closing edge).
void polygon_in_linien_zerlegen(int32_t p);

} // namespace model
