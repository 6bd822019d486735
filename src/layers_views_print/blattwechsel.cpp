#include "layers_views_print/blattwechsel.h"

#include "model/auswahl.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "platform/zahlen.h"

namespace druck {

using model::pw;

void blatt_laden(int32_t n)
{
    if (n < 1 || n > pw.blattanzahl || size_t(n) >= pw.blaetter.size()) return;
    pw.aktuelles_blatt = n;
    const auto& b = pw.blaetter[size_t(n)];
    pw.blatt_x = b.x;
    pw.blatt_y = b.y;
    pw.blattbreite = b.breite;
    pw.blatthoehe = b.hoehe;
}

bool blatt_aktivieren(int32_t n)
{
    if (n < 1 || n > pw.blattanzahl || size_t(n) >= pw.blaetter.size()) return false;
    blatt_laden(n);
    const int32_t cx = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
    const int32_t cy = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
    const int32_t dx = pw.blatt_x - cx, dy = pw.blatt_y - cy;
    if (dx == 0 && dy == 0) return true;
    if (pw.objektanzahl > 0) {
        model::auswahl_merken();
        model::alle_objekte_auswaehlen();
        model::auswahl_verschieben(-dx, -dy);
        model::auswahl_wiederherstellen();
    }
    pw.nullpunkt_x -= dx;
    pw.nullpunkt_y -= dy;
    // Every stored view moves with the drawing (1..36), not only the first 24.
    for (int v = 1; v <= model::ansichtenanzahl; ++v) {
        if (pw.ansichtsnamen[size_t(v)].isEmpty()) continue;
        pw.ansichten[size_t(v)].versatz_x -= dx;
        pw.ansichten[size_t(v)].versatz_y -= dy;
    }
    for (int32_t s = 1; s <= pw.blattanzahl; ++s) {
        pw.blaetter[size_t(s)].x -= dx;
        pw.blaetter[size_t(s)].y -= dy;
    }
    pw.blatt_x = pw.blaetter[size_t(n)].x;
    pw.blatt_y = pw.blaetter[size_t(n)].y;
    return true;
}

} // namespace druck
