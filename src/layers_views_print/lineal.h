#pragma once
// The two rulers beside the drawing surface and the drawing grid: tick
// spacing in the display unit, counted from the coordinate origin, and the
// painting of both rulers; the grid dots onto a picture.

#include "layers_views_print/uebersichtslineal.h"

#include <QImage>
#include <QString>

namespace druck {

// The medium and major spacings of the ruler drawn last (pixels; the fine
// one is pw.linealteilung). The overview's rulers write them too.
struct Tlinealwerte {
    double linealteilung_halb = 0;
    double linealteilung_gross = 0;
};
extern Tlinealwerte linealwerte;

// From the view, the unit and the scale; also stores the three spacings in
// pw.linealteilung and linealwerte.
Tlinealteilung linealteilung_berechnen();

// The number written at a major tick (top ruler: v; left ruler: −v).
QString linealzahl(long double wert, long double schritt, bool links);

// Paints the top ruler into `bild` (its full size). `nullpunkt_versatz` is
// the horizontal distance from the ruler's client origin to the surface's.
void lineal_oben_zeichnen(QImage& bild, int nullpunkt_versatz);
// Paints the left ruler; `nullpunkt_versatz` vertical, as above.
void lineal_links_zeichnen(QImage& bild, int nullpunkt_versatz);

// Grid dots (one black pixel each) onto a picture of the surface size.
void rasterpunkte_zeichnen(QImage& bild);

// Imperial length given as value × 10000 in the display unit, as a whole
// part and a reduced fraction ("0" for zero).
QString laenge_als_bruch(long long wert_mal_10000);

} // namespace druck
