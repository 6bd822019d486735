#pragma once
// Pictures on inactive layers shown light grey.

#include <QImage>

namespace render {

// Turns the picture into 24 bits per pixel and every pixel into a light grey
// of the same brightness order: grey = (77 R + 151 G + 28 B) div 256,
// light = grey / 2 (rounded, halves to even) + 127. Operation flags such as
// dateivorgang are left alone. Failures leave the picture as far as it got.
void bild_aufhellen(QImage& bild);

} // namespace render
