#pragma once
// The architecture family: single walls, wall chains and rooms of a chosen
// thickness, and openings, niches, doors and windows set into a picked wall,
// drawn from the architecture panel's values. X, Y are view pixels.

#include <QString>
#include <cstdint>
#include <functional>

#include "model/einfuegen.h"
#include "tools/werkzeug_eingabe.h"

namespace tools {

// The panel's values the family reads (the panel writes them).
struct Tarchitekturwerte {
    QString wandfeld = QStringLiteral("365");  // thickness box, display unit
    uint8_t bezugsseite = 0;        // 1 left, 0 middle, 2 right
    uint8_t schraffiert = 0;        // walls hatched instead of plainly filled
    QString tuerfeld = QStringLiteral("1010");     // door width box, display unit
    QString fensterfeld = QStringLiteral("1260");  // window width box, display unit
    uint8_t tuer_gespiegelt = 0;    // door hinged on the other side
    // Input of the running command.
    double wanddicke_pixel = 0;     // 700-702 half the wall thickness, 703-705 the picked wall's, view pixels
    int32_t wandzug_punkte = 0;     // points of the running chain (its walls + 1)
    double wandzug_anfang_x = 0, wandzug_anfang_y = 0;  // the chain's first point, world
    double wandzug_vorher_x = 0, wandzug_vorher_y = 0;  // start of the chain's last wall, world
    double tuerbreite_pixel = 0, fensterbreite_pixel = 0;
    // The picked wall (703-705): outline line A and its partner B moved to
    // run parallel to A at the wall's thickness, world (x1, y1, x2, y2).
    double wandlinie_a[4] = {}, wandlinie_b[4] = {};
    int32_t wandlinie_pos = 0, partner_pos = 0;
    double wandstaerke_welt = 0;
    double wandwinkel = 0;          // radians, across the wall from B towards A
};
extern Tarchitekturwerte architekturwerte;

// The window shows a corrected box text (a box that held no number).
struct Tarchitekturanschluesse {
    std::function<void(const QString&)> wandfeld_zeigen = [](const QString&) {};
    std::function<void(const QString&)> tuerfeld_zeigen = [](const QString&) {};
    std::function<void(const QString&)> fensterfeld_zeigen = [](const QString&) {};
    // Shift held now (walls drawn horizontally or vertically).
    std::function<bool()> umschalttaste;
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

// What a new wall is drawn with: colour, pen, line style, layer and
// sub-layer of its lines (the fill and outline take the same) and the colour
// of its fill and hatch. The undo step is the one the wall is drawn in.
struct Twandattribute {
    model::Tattribute linien;
    TColor flaechenfarbe = 0;
    // Colour of the face lines and the axis (kind 11); a room gives them its area colour.
    TColor baulinienfarbe = 0;
};
// The user's current colours and layer with pen `stift` and the walls' style.
Twandattribute wandattribute(uint8_t stift);

// One wall from p1 to p2 (view) with the current half thickness and
// reference side as the group "Mauerlinien": face lines and axis (kind 11),
// the fill polygon and the four outline lines (kind 12), in this order, as
// one undo step, left selected. The wall merge is the caller's business.
// The face line first is the one on the right of the walk from p1 to p2 as
// seen; `linke_flaeche_zuerst` puts the other first.
bool wand_erzeugen(Tpunkt p1, Tpunkt p2, const Twandattribute& a, bool eigener_schritt = true,
                   bool linke_flaeche_zuerst = false);

// Reads the thickness box: half the thickness in view pixels at the layer
// scale; a box that holds no number gets 365 mm back in the display unit.
double wanddicke_lesen();

void architektur_klick1(const model::Tklick& k);
void architektur_klick2(const model::Tklick& k);
void architektur_bewegung1(int x, int y);
void architektur_bewegung2(int x, int y);
void architektur_vorschau1();
void architektur_vorschau2();
// Escape in a wall chain: the walls drawn stay, the chain ends. A click on
// the chain's first point (within the pick radius) after two walls closes
// it with a wall to that point and ends it too. A point that folds back onto
// the chain's last wall draws nothing; the chain waits for another point.
void architektur_abbruch();
void architektur_loeschen();
// Redraws the stage-2 outline for a changed reference side.
void bezugsseite_setzen(uint8_t seite);

void architektur_anmelden();

// Rooms, openings and niches, doors and windows (architektur_bauteile.cpp).
// Reads a width box: the width in view pixels; an unreadable box gets the
// default back in the display unit.
double breite_lesen(QString& feld, double vorgabe_mm, const std::function<void(const QString&)>& zeigen);
// Picks the wall whose outline line lies under the view point; false when
// no line pair is there.
bool wand_waehlen(int x, int y);
// The start P of a door or window of width w on line A near view point c.
Tpunkt bauteil_platzieren(Tpunkt c, double w);
// Stage-2 outline of 700 and 703-705 for the view point v.
void bauteil_umriss_zeichnen(platform::Canvas& c, Tpunkt v);
// Door: the face nearer to the view point becomes line A.
void oeffnungsseite_waehlen(Tpunkt v);
// Rooms take the walls' attributes; openings, doors and windows take colour,
// pen and style of their first elements from `a` and the rest from the
// wall and the part pens of the drawing settings.
void raum_erzeugen(Twandattribute a);
void durchbruch_erzeugen(const model::Tattribute& a);
void tuer_erzeugen(const model::Tattribute& a);
void fenster_erzeugen(const model::Tattribute& a);

} // namespace tools
