#pragma once
// Small tests the snap and intersection searches rely on: may an element be
// snapped to at all, how a construction line is stretched across the window,
// and the box, ring and segment tests against the pick window and the search
// rectangle (pickingwerte.fangfenster, pickingwerte.suchrechteck).

#include <cstdint>

#include "model/schnitt.h"

namespace picking {

// 1 when the element at p may be snapped to.
uint8_t objekt_fangbar_pruefen(int32_t p);

// How a construction line is stretched across the window lives in the model;
// this passes it whether the running tool drags an edit point.
void hilfslinie_auf_fenster_beschneiden(int32_t p, double& x1, double& y1, double& x2, double& y2);

// 1 unless the box (or segment) lies wholly beyond one side of pickingwerte.fangfenster.
uint8_t rahmen_im_fangfenster_pruefen(double x1, double y1, double x2, double y2);

// 1 when p lies in the ring of pick-radius width around the ellipse.
uint8_t kreisring_treffer_pruefen(double cx, double cy, double rx, double ry, double px, double py);

// Quick filters against pickingwerte.suchrechteck: 1 when the segment may meet it.
uint8_t strecke_im_suchrechteck_pruefen(double x1, double y1, double x2, double y2);
uint8_t sehne_im_suchrechteck_pruefen(double x1, double y1, double x2, double y2);

} // namespace picking
