#pragma once
// Typed coordinates: the state of the coordinate-entry panel (three point
// groups with their fields and "relativ"/"polar" boxes), its set-up for the
// running function and stage, the fields following the mouse, and turning
// the typed values into the input point that the stage handler of the
// running tool family takes exactly as after a click.
//
// The panel widget (picking/forms) shows this state and writes the user's
// typing back into it; logic never touches the widget.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace picking {

struct Tkoordinatenfeld {
    QString text = QStringLiteral("0");
    bool sichtbar = true;
    bool aktiv = true;     // disabled fields are painted clBtnFace
    bool fokus = false;    // the user is typing in it
};

struct Tpunktgruppe {
    QString titel;
    bool sichtbar = true;
    Tkoordinatenfeld x, y;
    QString x_beschriftung = QStringLiteral("x:"), y_beschriftung = QStringLiteral("y:");
    bool x_beschriftung_sichtbar = true, y_beschriftung_sichtbar = true;
    bool relativ = true;   // "relativ" box checked
    bool polar = false;    // "polar" box checked
    bool kaesten_sichtbar = true;
    bool nur_maus = false; // "Eingabe nur mit der Maus" shown
};

struct Tkoordinatenpanel {
    bool sichtbar = false;
    std::array<Tpunktgruppe, 4> gruppen; // 1..3
    int32_t knoepfe_links = 496;         // OK and Cancel
    bool knoepfe_sichtbar = true;
    bool ok_aktiv = true;
    Tkoordinatenpanel();
};
extern Tkoordinatenpanel koordinatenpanel;

// Services of the main window the typed entry needs; each has a harmless default.
struct Tkoordinatenanschluesse {
    std::function<void()> clr = [] {};                    // erase the previews of the running function
    std::function<void()> referenzpunkt_zeichnen = [] {}; // XOR marker: a second call erases it
    // No rubber band to erase on the next move.
    std::function<void()> letzten_cursor_vergessen = [] {};
    std::function<void()> panel_zeigen = [] {};           // the widget takes the panel state
    std::function<void(double winkel)> drehwinkel_zeigen = [](double) {}; // rotation field of function 135
    // Starts the blink highlight of the picked element (Timer5); it ends
    // when pw.blinken_beenden is set.
    std::function<void()> blinken_starten = [] {};
};
Tkoordinatenanschluesse& koordinatenanschluesse();

// The panel for the running function and stage; it ends visible.
void koordinateneingabe_einrichten();
// The current input point into the fields of the stage's group.
void koordinateneingabe_werte_aktualisieren();
void eingabefeld_sperren(Tkoordinatenfeld& feld);
void eingabefeld_freigeben(Tkoordinatenfeld& feld);

// Where a field sits in the panel: its group (1..3) and whether it is the x
// (first) or the y (second) field.
struct Tfeldort {
    int gruppe = 0;
    bool x = true;
};

// OK: the fields of the current stage become its input point and go to the
// stage handler of the running family. A field of the stage that takes
// typing but holds no number or formula ("abc", "1e400", nothing) makes
// nothing: a message names it, the typed texts stay, `fehler` (when given)
// gets its place and the result is false.
bool koordinateneingabe_ausfuehren(Tfeldort* fehler = nullptr);
// While typing: the same point goes to the stage's move handler.
void koordinateneingabe_vorschau_zeigen();

// One point group in world units (user y points up).
void eingabepunkt_umrechnen(const QString& x_text, const QString& y_text, bool relativ, bool polar, double& wx,
                            double& wy);
// The value of a field (formula evaluated, clamped) without changing its text.
double eingabefeld_wert_lesen(const Tkoordinatenfeld& feld, double minimum, double maximum);

} // namespace picking
