#pragma once
// State of the measuring and dimensioning family between its stages, and
// the calls it makes into the main window. The input points P1..P5 are the
// pairs of pw.messpunkte. Points are view pixels as the snap leaves them
// (the dimension adder converts them to world units); distances that snap
// to whole units are rounded in world units.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace messen {

struct Tpkt {
    double x = 0, y = 0;
};

struct Tmesszustand {
    std::array<double, 4> versatz{};         // masslinienversatz dx1, dy1, dx2, dy2
    Tpkt a, b;                               // messstrecke1 (picked line, diameter, centre/circle point)
    Tpkt c, e;                               // messstrecke2 (second line, chain dimension line)
    Tpkt mitte;                              // centre of the picked circle, vertex of two lines
    double radius1 = 0, radius2 = 0;
    float winkel_anfang = 0, winkel_ende = 0, winkel_mitte = 0; // degrees
    float kettenwinkel = 0;                  // offset direction of a chain, degrees
    double masslinienabstand = 0;            // signed offset of the dimension line (pixels)
    Tpkt schnittpunkt;                       // foot point / new chain point
    Tpkt referenz_a, referenz_b, referenz_fuss; // reference line of 318
    int32_t objekt1 = 0, objekt2 = 0, kante1 = 0, kante2 = 0;
    int kettenzaehler = 0;
    int mehrfach_zaehler = 0;
    int wartende_funktion = 0;               // function whose dimension waits in stage 5
    // Saved dimension of stage 5: type, the four points, text offset.
    uint8_t typ5 = 0;
    std::array<Tpkt, 4> punkte5{};
    QString masstext;                        // text of the dimension waiting for placement
    int text_breite = 0, text_hoehe = 0;     // its extent in pixels
    QString text_flaeche, text_umfang, text_putz; // area measuring results
    bool summenrahmen = false, gezogen = false;
    double summe = 0;
};

Tmesszustand& zustand();

// Calls into the main window, filled at start-up. Defaults do nothing.
struct Tmessanschluesse {
    // Text of the sum field "Masanzeige".
    std::function<void(const QString&)> summe_zeigen;
    // Its text as it stands (the user may have typed into it). Default:
    // empty, the sum counted so far stands.
    std::function<QString()> summe_lesen;
    // The opening height typed in the display unit, within min..max; 0 when
    // cancelled. Default: cancelled.
    std::function<double(double vorschlag, double minimum, double maximum)> oeffnungshoehe_abfragen;
};
Tmessanschluesse& messanschluesse();

} // namespace messen
