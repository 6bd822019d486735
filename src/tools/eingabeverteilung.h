#pragma once
// Which tool family takes an input and what a key or a click means to the
// tools: the stage handler of a press or a move of a function in its click
// stage, the erase (clr) and cancel routines, the running stage, the modifier
// flags a key or a left press sets, and what Escape ends. Decisions only,
// from the function number, the click stages, the keys and the buttons; the
// drawing surface (input/eingabe.h) carries them out.

#include "model/werkzeugfamilien.h"

#include <cstdint>
#include <optional>

namespace tools {

// The family whose handler gets a press (bewegung false) or a move of
// function `nummer` in click stage `stufe` (1..5); none when the table has
// no entry there.
std::optional<model::Tfamilie> eingabefamilie(int nummer, int stufe, bool bewegung);
// The registered handlers for that entry, or nullptr.
model::Tklickhandler klickhandler(int nummer, int stufe);
model::Tstufenhandler bewegungshandler(int nummer, int stufe);
// Hands a press at (x, y) to the press handler of that entry with the
// stage's input point; false when there is none.
bool klick_geben(int nummer, int stufe, int x, int y);
// The family whose erase routine (clr) or cancel routine (funktionsabbruch)
// owns the function; the two tables differ.
std::optional<model::Tfamilie> loeschfamilie(int nummer);
std::optional<model::Tfamilie> abbruchfamilie(int nummer);
// The first of klickstufe1..5 that is 1, 0 when none.
int laufende_stufe();
// True when a function number starts something: its family has a stage-1
// handler registered, or the surface takes its input itself (freehand).
bool funktion_verfuegbar(int nummer);

// Whether a selection stays when the mouse moves in stage 1 of the function:
// the pointer's functions work on it; starting any other drops it.
bool auswahl_bleibt_beim_bewegen(int funktion);

// A key-down or key-up sets the tools' modifier flags `umschalt_gedrueckt`,
// `strg_gedrueckt`, `alt_gedrueckt`: on key-down each is 1 exactly when that
// one modifier is held; key-up clears each unless exactly it is still held.
void tastenmodifikatoren(bool gedrueckt, bool umschalt, bool strg, bool alt);

// The click flags of a press: each is 1 only for the left button alone (no
// other button held, not the second press of a double-click) with exactly
// that key; Alt also with Ctrl.
struct Tklickmodifikatoren {
    uint8_t umschalt = 0, strg = 0, alt = 0;
};
Tklickmodifikatoren klickmodifikatoren(bool nur_links, bool umschalt, bool strg, bool alt);

// Escape on the drawing for the running function and its first click stage:
// a horizontal or vertical guide line in stage 1 first loses its preview
// (the line family's cancel); then the family whose cancel ends the input,
// or none: the collected input is dropped and nothing is created.
struct Tescape {
    bool hilfslinienvorschau = false;
    std::optional<model::Tfamilie> abbrechen;
};
Tescape escape_entscheiden(int funktion, uint8_t klickstufe1);

// A right click on the drawing ends a running collection of points or lines
// and keeps it: the family whose cancel completes what the running function
// collected, or none (the right click has nothing to end). The multiple trim
// collects in stage 1 and goes on to its cutting line.
std::optional<model::Tfamilie> rechtsklick_entscheiden(int funktion, uint8_t klickstufe1, uint8_t mehrfach_trimmen);

} // namespace tools
