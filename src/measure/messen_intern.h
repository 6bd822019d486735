#pragma once
// Shared pieces of the measuring family's files.

#include "measure/messzustand.h"

namespace messen::intern {

int nr();
Tpkt P(int n);
void P_setzen(int n, Tpkt q);
double zoom();
// View pixels of a world point and back.
Tpkt ansicht(double wx, double wy);
// Foot of the perpendicular from q onto the line a-b.
Tpkt fuss(Tpkt q, Tpkt a, Tpkt b);
double abstand(Tpkt a, Tpkt b);
Tpkt operator+(Tpkt a, Tpkt b);
Tpkt operator-(Tpkt a, Tpkt b);
Tpkt operator*(Tpkt a, double f);

// Aligned dimension over the measured points a, b for the cursor q: the
// dimension line ends and the adjusted cursor; the distance of the line is
// rounded to whole world units unless `genau`.
struct Tausrichtung {
    Tpkt d1, d2, punkt, u;
    double abstand = 0;
};
Tausrichtung ausrichten(Tpkt a, Tpkt b, Tpkt q, bool genau);

// Creates a dimension (the creation sequence without its undo step): the
// adder, texts before and after, undo marks, drawn. False when the adder
// refused (zero-length dimension line).
bool bemassung_anlegen(uint8_t typ, Tpkt p1, Tpkt p2, Tpkt p3, Tpkt p4, Tpkt text);

} // namespace messen::intern
