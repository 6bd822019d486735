#pragma once
// Sine and cosine of an angle in degrees for the points of arcs and circles,
// in double precision: the angle is brought into 0..45 degrees exactly
// (whole quadrants are exact steps); the angles of 0, 30, 45 and 60 degrees
// in any quadrant take model::sinus_grad / kosinus_grad (long double), so
// that every point rounds to the same pixel as with those, at a fraction of
// their cost.

namespace render {

void bogenwinkel_sinus_kosinus(double grad, double& sinus, double& kosinus);

} // namespace render
