#pragma once
// Interactive input keywords: GETCURSOR, GETCURSORPLUS, GETCURSORBOX,
// GETCURSORMOVE, GETLINE, GETARC, GETSYMBOL wait for a click in the drawing
// (function 39); INPUT asks for a typed answer; GETPINFO reads and writes
// the drawing information and a few current settings.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace makro {

// What the crosshair draws while function 39 waits, and the element picked last.
struct Teingabewerte {
    uint8_t fadenkreuz_linie = 0;           // line from the cursor to the reference point
    uint8_t fadenkreuz_rechteck = 0;        // rectangle between cursor and reference point
    uint8_t fadenkreuz_versatzrechteck = 0; // rectangle at versatzrechteck from the cursor
    std::array<double, 4> versatzrechteck{}; // x1, x2, y1, y2 in world units, y downwards
    int32_t aktuelles_objekt = 0;           // the position picked for the last wait, 0 = none
};
extern Teingabewerte eingabewerte;

// What the keywords need of the windows; filled at start-up.
struct Tmakroeingabeanschluesse {
    // The question box "Dateneingabe": the typed answer (also when it is
    // closed with its close box).
    std::function<QString(const QString& frage)> frage_stellen;
    // A wait has begun: the editor gets out of the way (closes its modal
    // window in an editor run, stops its highlighting in a file run).
    std::function<void()> warten_beginnt;
};
Tmakroeingabeanschluesse& makroeingabeanschluesse();

// A world point as the macro sees it: user units of the current layer's
// scale, from the user origin, y upwards, unturned by koordinatendrehung.
void welt_nach_benutzer(double x, double y, double& ux, double& uy);

// The resume step of a waiting run: stores the answer of the drawing area
// (maustaste, gewaehltes_objekt and the input point klickpunkt1 in view
// units) as pushed values and system variables, then clears the waiting
// state and puts the function number back. Call it before anything else
// clears the warte_auf_* flags: they tell which keyword waited.
void eingabe_uebernehmen();

} // namespace makro
