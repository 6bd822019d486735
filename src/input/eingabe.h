#pragma once
// Input of the drawing surface and the life of a function: the surface's
// mouse handlers carrying out the tools' dispatch (tools/eingabeverteilung.h)
// (busy flags, modifier flags, freehand strokes, the pointer tool's
// double-click, dropping a dragged symbol, the cursor shape), starting a
// function (startparameter), clearing and cancelling it (clr,
// funktionsabbruch) and the cursor limit of the tools.
//
// No widgets here: the window supplies what it has to through
// `eingabeanschluesse()`; tests drive the handlers with plain events.

#include "model/werkzeugfamilien.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace fenster {

// Fills the families' entries; called once at start-up (familien_anmelden.cpp).
void werkzeugfamilien_anmelden();

// ---- Mouse events of the drawing surface ----

enum class Mausknopf : uint8_t { keiner, links, rechts, mitte };

struct Tmausereignis {
    Mausknopf knopf = Mausknopf::keiner;   // the button that went down or up
    bool links_unten = false, rechts_unten = false, mitte_unten = false; // buttons held
    bool umschalt = false, strg = false, alt = false; // keys held
    bool doppelklick = false;              // the event is the second press of a double-click
    int x = 0, y = 0;                      // view pixels
};

// Cursor shapes of the surface; 6 and 9 are the program's own.
enum class Flaechencursor : uint8_t { pfeil, hilfe, sanduhr, verboten, verschieben = 6, lupe = 9 };

// State of the surface handlers between events.
struct Teingabe {
    uint8_t schieben_aktiv = 0;            // the middle button pans
    int schiebeanker_x = 0, schiebeanker_y = 0;
    int schiebestart_x = 0, schiebestart_y = 0;
    int freihand_stiftbreite = 1;          // pixels, set at the press
    uint8_t timer6_an = 0;                 // the interface-state timer runs
    Flaechencursor cursor = Flaechencursor::pfeil;
    // The pointer tool's double-click wait sees further presses and releases
    // through these (the wait lets events through).
    uint8_t doppelklick_wartet = 0;
    uint8_t doppelklick_gedrueckt = 0;
    uint8_t doppelklick_losgelassen = 0;
    // Moves and the left release that arrived during the wait: they came
    // after the press, so they follow it once it has been handled (a quick
    // drag starts at the press point, a quick click still ends).
    std::vector<Tmausereignis> nachzuholen;
    // Where the running stage's move handler last took the mouse and the
    // input point it left the stage: a press elsewhere, or after that point
    // changed, first hands the stage its own point.
    struct Tgesehen {
        int funktion = -1, stufe = 0, x = 0, y = 0;
        double px = 0, py = 0;
    };
    Tgesehen gesehen;
};
extern Teingabe eingabe;

// What the handlers need of the window and of later subsystems. Every slot
// has a harmless default.
struct Teingabeanschluesse {
    std::function<void()> setdummyfocus;          // keystrokes go to the drawing
    std::function<void()> panelfokus;             // ends editing in the line/text panel fields
    std::function<bool()> fortschritt_sichtbar;   // the progress gauge is shown
    std::function<void(bool an)> timer6;          // interface-state timer
    std::function<void()> schieben_starten;       // pantimer
    // Scroll bars by a step in world units (panning); negative moves left/up.
    std::function<void(int schritt)> hrollen;
    std::function<void(int schritt)> vrollen;
    std::function<void()> koordinaten;            // status line refresh
    std::function<void()> textmenue_einrichten;   // context menu of in-place text editing
    std::function<void()> ziehsymbol_einfuegen;   // inserts the dragged symbol
    std::function<void(Flaechencursor)> cursor_setzen;
    // The form's own cursor: help while in context-help mode, hourglass while busy.
    std::function<bool()> hilfecursor;
    std::function<bool()> sanduhr;
    std::function<void()> pfeilaktiv;
    // Polls the left button for the double-click test (lets events through).
    std::function<bool()> linke_taste_unten;
    std::function<uint32_t()> ticks;              // absolute tick count, ms
    std::function<void()> einzelobjektrahmen_berechnen;
    // Start of a function: the option controls of the new number, the
    // coordinate-entry panel, a display switch turned on by its button.
    std::function<void()> optionen_zeigen;
    std::function<bool()> koordinateneingabe_sichtbar;
    std::function<void()> koordinateneingabe_einrichten;
    std::function<void(const QString& knopf)> anzeigeschalter_einschalten;
    // In-place typing takes the keys of some menu shortcuts (menuaus) and
    // gives them back (menuein, also by clr); then the text is finished.
    std::function<void()> menuaus;
    std::function<void()> menuein;
    std::function<void()> texteingabe_abschliessen;
    // Cursor limit: the surface in screen coordinates, the screen, the mouse cursor.
    std::function<QRect()> flaechenrechteck;
    std::function<QRect()> bildschirmrechteck;
    std::function<void(bool sichtbar)> mauszeiger_zeigen;
    // A typed coordinate is being applied (clr keeps the dimension-text selection).
    std::function<bool()> koordinaten_werden_uebernommen;
    // Release of the middle button at its press point while a macro waits
    // for a point (function 39): the macro's input ends as cancelled.
    std::function<void()> makroeingabe_abbrechen;
    // The pointer tool's mouse moved in stage 2 (maus_bewegt of the pointer tool).
    std::function<bool()> maus_bewegt;
    // Function 316 drags its total (the measuring family's drag flag).
    std::function<bool()> messen_gezogen;
};
Teingabeanschluesse& eingabeanschluesse();

// TFenster.ZeichenflaecheMouseDown / MouseMove / MouseUp.
void maus_gedrueckt(const Tmausereignis& e);
void maus_bewegt(const Tmausereignis& e);
void maus_losgelassen(const Tmausereignis& e);

// The pointer tool's double-click test on a polled button: true when the
// button is released within 150 ms and pressed again within 250 ms after.
bool doppelklick_erkennen(const std::function<bool()>& taste_unten, const std::function<uint32_t()>& ticks);

// Adds a freehand vertex or moves the last one (straight runs keep only
// their ends; a turn of more than 3 degrees starts a new vertex).
void freihandpunkt_anfuegen(double x, double y);

// The cursor the surface shows at (x, y) (step 7 of the move handler);
// clears blattkante_gegriffen when no sheet edge is under the mouse.
Flaechencursor flaechencursor_waehlen(int x, int y);

// ---- Starting, clearing and cancelling a function ----

void startparameter();
void clr();
// A text being typed on the drawing becomes an element of it: before a save
// or the question whether to save, so that neither misses it.
void texteingabe_beenden();
// clr for the given running function (a menu command standing in for the tool).
void clr(int16_t laufende_funktion);
// grund: 1 the function is being left, 2 the drawing changes under it
// (what the tool collected is dropped unmade).
void funktionsabbruch(uint8_t grund = 1);
void toolboxcursor();
void cursorclip(bool an);
void funktionaus();
// Escape on the drawing (no panel of the pointer tool's transforms open):
// the running function's family ends its input, or the input is dropped.
void escape_taste();
// Line-start/end code from a box item and the size slider (-2..2).
int linienenden_code(int eintrag, int groesse);

} // namespace fenster
