#pragma once
// The rulers of the overview window: tick spacings in real lengths of the
// drawing (paper millimetres times the scale) in the display unit, counted
// from the coordinate origin, and the ticks of one ruler as positions.

#include <QString>
#include <cstdint>
#include <vector>

namespace druck {

// Length of an imperial display unit (5..9) in millimetres, exact.
double einheitenlaenge_mm(int einheit);

struct Tlinealteilung {
    double fein = 0, mittel = 0, grob = 0; // pixels
    long double schritt = 0;               // display units from one labelled tick to the next
};

// z: world millimetres per overview pixel.
Tlinealteilung uebersichtsteilung(double z, double massstab, int einheit, double einheitenfaktor, bool dezimal);

struct Tlinealstrich {
    double position = 0;   // pixels along the ruler
    int laenge = 0;        // 4 fine, 8 medium, 12 labelled
    bool beschriftet = false;
    long double wert = 0;  // labelled ticks: the length in display units
};

// The ticks between `anfang` and `ende` (pixels). `null` is the ruler position
// of the coordinate origin; ticks are laid from it both ways. Fine ticks
// only when they are more than 3 pixels apart.
std::vector<Tlinealstrich> linealstriche(const Tlinealteilung& t, double null, double anfang, double ende);

// The label of a labelled tick (the left ruler passes -v).
QString linealbeschriftung(long double wert, int einheit, bool dezimal);

} // namespace druck
