#pragma once
// Sine and cosine of an angle in degrees for the points of arcs and circles,
// in double precision: the angle is brought into 0..45 degrees exactly
// (whole quadrants and octants are exact steps) and the exact values of
// 0, 30, 45 and 60 degrees are kept, so that the points round to the same
// pixels as with model::sinus_grad / kosinus_grad (long double) at a
// fraction of their cost.

namespace render {

void bogenwinkel_sinus_kosinus(double grad, double& sinus, double& kosinus);

} // namespace render
