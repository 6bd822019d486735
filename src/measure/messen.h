#pragma once
// The measuring and dimensioning family (functions 300-319): linear,
// horizontal and vertical dimensions, chains and multiple dimensions,
// diameters, radii, arc lengths, leaders, angles, level marks, area
// measuring, adding up of dimension values and the automatic chain. X, Y
// are view pixels of the drawing surface.

#include <cstdint>

#include "model/werkzeugfamilien.h"

namespace messen {

void messen_klick1(const model::Tklick& k);
void messen_klick2(const model::Tklick& k);
void messen_klick3(const model::Tklick& k);
void messen_klick4(const model::Tklick& k);
void messen_klick5(const model::Tklick& k);
void messen_bewegung1(int x, int y);
void messen_bewegung2(int x, int y);
void messen_bewegung3(int x, int y);
void messen_bewegung4(int x, int y);
void messen_bewegung5(int x, int y);
// XOR preview of a stage at the preview position; a second call erases it.
void messen_vorschau(int stufe);
// Ends the input; in stage 2 of the area measuring it evaluates the area
// and hands the result to the placement stage.
void messen_abbruch();
// Erases the previews of the set stages; the collected input stays.
void messen_loeschen();

// Function 317: one linear dimension between each pair of neighbouring
// crossings of the range P1-P2 with the visible lines; the dimension line
// runs through P3. Returns the number of dimensions made.
int masskette_automatisch_erzeugen();

// Enters the family's handlers in the dispatch table.
void messen_anmelden();

} // namespace messen
