#pragma once
// The architecture family: single walls and wall chains of a chosen
// thickness, drawn from the architecture panel's values. X, Y are view
// pixels. Rooms, openings, doors and windows take no input yet: their
// stage handlers leave the function waiting in stage 1.

#include <QString>
#include <cstdint>
#include <functional>

#include "tools/werkzeug_eingabe.h"

namespace tools {

// The panel's values the family reads (the panel writes them).
struct Tarchitekturwerte {
    QString wandfeld = QStringLiteral("365");  // thickness box, display unit
    uint8_t bezugsseite = 0;        // 1 left, 0 middle, 2 right
    uint8_t schraffiert = 0;        // walls hatched instead of plainly filled
    QString schraffurwinkel_text = QStringLiteral("0");
    // Input of the running command.
    double wanddicke_pixel = 0;     // half the wall thickness in view pixels
    int32_t wandzug_punkte = 0;
};
extern Tarchitekturwerte architekturwerte;

// The window shows a corrected box text (a box that held no number).
struct Tarchitekturanschluesse {
    std::function<void(const QString&)> wandfeld_zeigen = [](const QString&) {};
};
Tarchitekturanschluesse& architekturanschluesse();

// Face line A, face line B and the axis of a wall from p1 to p2 with half
// thickness d, all running from the p1 end to the p2 end. With the left
// reference side the clicked line is the wall's left face (walking from p1
// to p2), with the right side its right face, in the middle its axis.
struct Twandlinien {
    Tpunkt a1, a2, b1, b2, m1, m2;
};
Twandlinien wandlinien_berechnen(Tpunkt p1, Tpunkt p2, double d, int bezugsseite);

// One wall from p1 to p2 (view) with the current half thickness and
// reference side as the group "Mauerlinien": face lines and axis (kind 11),
// the fill polygon and the four outline lines (kind 12), in this order, as
// one undo step, left selected. The wall merge is the caller's business.
bool wand_erzeugen(Tpunkt p1, Tpunkt p2);

// Reads the thickness box: half the thickness in view pixels at the layer
// scale; a box that holds no number gets 365 mm back in the display unit.
double wanddicke_lesen();

void architektur_klick1(int x, int y);
void architektur_klick2(int x, int y);
void architektur_bewegung1(int x, int y);
void architektur_bewegung2(int x, int y);
void architektur_vorschau1();
void architektur_vorschau2();
// Escape in a wall chain: the walls drawn stay, the chain ends.
void architektur_abbruch();
void architektur_loeschen();
// Redraws the stage-2 outline for a changed reference side.
void bezugsseite_setzen(uint8_t seite);

void architektur_anmelden();

} // namespace tools
