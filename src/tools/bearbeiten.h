#pragma once
// The editing family (handler prefix werkzeug_): trimming and extending lines
// and arcs at their intersections, fillet and chamfer, dividing a line,
// completing an arc and editing a piece of a line or arc. Stage 1 picks the
// element to change, stage 2 the second element or point. X, Y are view pixels.

#include <cstdint>

namespace tools {

void werkzeug_klick1(int x, int y);
void werkzeug_klick2(int x, int y);
void werkzeug_bewegung1(int x, int y);
void werkzeug_bewegung2(int x, int y);
void werkzeug_vorschau1();
void werkzeug_vorschau2();
// "Abbrechen": multiple trimming with collected lines goes on to the
// cutting line; anything else back to stage 1.
void werkzeug_abbruch();
void werkzeug_loeschen();

// The lines collected by "Mehrere Linien trimmen".
constexpr int trimmlinien_hoechstzahl = 1000;
int trimmlinien_anzahl();
// Drawing position of collected line i (0-based).
int32_t trimmlinie(int i);

void werkzeug_anmelden();

} // namespace tools
