#pragma once
// The tool palette: fourteen group buttons, one option bar per group with
// the group's tool buttons, and the table that says which function number
// each tool button starts, which option flags it writes, and which group
// remembers it. Logic only; the window builds the bars from the tables and
// hands the clicks to `werkzeugknopf_druecken` / `gruppenknopf_druecken`.
// Clearing and starting a function go through platform::oberflaeche()
// (`funktion_abbrechen`, `startparameter`).

#include "model/funktionen.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

namespace tools {

// The palette's own state: the remembered function of the groups only the
// palette and the surface read (the construction, tool and dimension groups'
// are in model::pw), and the help context of the control pressed last.
struct Tpalettenwerte {
    int32_t letzte_linienfunktion = model::fnr::linie, letzte_hilfslinienfunktion = model::fnr::hilfslinie,
            letzte_flaechenfunktion = model::fnr::flaeche_polygon, letzte_nullpunktfunktion = model::fnr::ursprung_setzen,
            letzte_verlaufsfunktion = model::fnr::verlauf_linear, letzte_bitmapfunktion = model::fnr::bitmap_einpassen,
            letzte_textfunktion = model::fnr::fliesstext, letzte_architekturfunktion = model::fnr::wand,
            letzte_freihandfunktion = model::fnr::freihandlinie;
    int32_t hilfekontext = 0;           // tag of the tool control pressed last
};
extern Tpalettenwerte palettenwerte;

struct Twerkzeuggruppe {
    const char* knopf;      // group button ("Toolbutton161")
    int tag;                // help context
    const char* leiste;     // option bar ("Linienpanel")
    const char* hinweis;    // "Zeichenfunktionen"
    int32_t* gemerkt;       // remembered function (in pw or palettenwerte); nullptr: always `vorgabe`
    int vorgabe;
};

struct Twerkzeugknopf {
    const char* name;       // "ToolButton119"
    int tag;                // help context
    const char* hinweis;
    const char* gruppe;     // group button of the bar it sits in
    int nummern[3];         // function by variant item (0 = no further item)
    const char* varianten;  // radio group choosing the variant, nullptr = none
    bool clr;               // the handler first clears the running input
    bool versteckt;
    // Option flags written before the number; `variante` is the item of the
    // radio group (or of RadioGroup9/10/18 for the spline and polyline flags).
    void (*flags)(int variante);
    // Flags written after the start (the chain dimensions).
    void (*danach)();
    // The start runs while the previous number is still set (it clears what
    // that function showed); the button's number is written after it.
    bool nummer_nach_start = false;
};

std::span<const Twerkzeuggruppe> werkzeuggruppen();
std::span<const Twerkzeugknopf> werkzeugknoepfe();
const Twerkzeuggruppe* werkzeuggruppe(const QString& knopf);
const Twerkzeugknopf* werkzeugknopf(const QString& name);
// The group a function number is remembered in when `knopf` started it.
const Twerkzeuggruppe* gruppe_von(const Twerkzeugknopf& knopf);

// Buttons that sit in the bars but do nothing at all.
bool knopf_ohne_wirkung(const QString& name);

struct Tpalettenanschluesse {
    std::function<bool()> hilfemodus;                  // context-help mode is on
    std::function<int(const QString& radiogruppe)> variante; // item index of a radio group
    std::function<void(const QString& leiste)> optionsleiste_zeigen; // shows one bar, hides the others
    std::function<void(const QString& knopf)> knopf_druecken;        // down state of a tool button
    // Option controls of a tool; called after the start.
    std::function<void(const QString& knopf)> werkzeugoptionen_zeigen;
    // Colours, texture/hatch lists and the favourite bar of a group.
    std::function<void(const QString& gruppe)> gruppenpanels_zeigen;
    // Measuring: total display shown ("Maße addieren") or hidden.
    std::function<void(bool)> gesamtmass_zeigen;
    std::function<void()> refreshpalette;
};
Tpalettenanschluesse& palettenanschluesse();

// A tool button was pressed; `von_variante` when its radio group called it.
void werkzeugknopf_druecken(const QString& name, bool von_variante = false);
// A group button was pressed.
void gruppenknopf_druecken(const QString& knopf);

} // namespace tools
