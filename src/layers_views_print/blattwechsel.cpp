/*
 * Keeps the sheet table, the current-sheet values in pw and the position of the whole drawing in
 * step. Activating a sheet loads it and then shifts everything by its distance from the centred
 * position. Stored views refer to sheets by number and hold world offsets, so both moving the
 * drawing and removing a sheet must update them.
 */
#include "layers_views_print/blattwechsel.h"

#include "model/auswahl.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "platform/zahlen.h"

namespace druck {

using model::pw;

namespace {

// The table is checked as well as the count, as entry n itself is accessed; entry 0 is not a
// sheet.
bool blatt_gueltig(int32_t n)
{
    return n >= 1 && n <= pw.blattanzahl && size_t(n) < pw.blaetter.size();
}

// A view's sheet byte: 0 stands for sheet 1.
int32_t ansichtsblatt(const model::Tansichtdaten& a)
{
    return a.blatt == 0 ? 1 : a.blatt;
}

} // namespace

void blatt_laden(int32_t n)
{
    if (!blatt_gueltig(n)) return;
    pw.aktuelles_blatt = n;
    const auto& b = pw.blaetter[size_t(n)];
    pw.blatt_x = b.x;
    pw.blatt_y = b.y;
    pw.blattbreite = b.breite;
    pw.blatthoehe = b.hoehe;
}

void zeichnung_verschieben(int32_t dx, int32_t dy, bool rasterursprung)
{
    if (dx == 0 && dy == 0) return;
    if (pw.objektanzahl > 0) {
        // The user's selection is saved first, because the move works on the selection and needs
        // every element in it.
        model::auswahl_merken();
        model::alle_objekte_auswaehlen(pw.funktionsnummer);
        model::auswahl_verschieben(-dx, -dy);
        model::auswahl_wiederherstellen();
    }
    pw.nullpunkt_x -= dx;
    pw.nullpunkt_y -= dy;
    if (rasterursprung) {
        pw.rasterursprung_x -= dx;
        pw.rasterursprung_y -= dy;
    }
    // Every stored view moves with the drawing (1..36), not only the first 24.
    for (int v = 1; v <= model::ansichtenanzahl; ++v) {
        if (pw.ansichtsnamen[size_t(v)].isEmpty()) continue;
        pw.ansichten[size_t(v)].versatz_x -= dx;
        pw.ansichten[size_t(v)].versatz_y -= dy;
    }
    for (int32_t s = 1; s <= pw.blattanzahl && size_t(s) < pw.blaetter.size(); ++s) {
        pw.blaetter[size_t(s)].x -= dx;
        pw.blaetter[size_t(s)].y -= dy;
    }
    // The current-sheet origin is a copy of the table entry and would otherwise keep the old
    // position.
    if (blatt_gueltig(pw.aktuelles_blatt)) {
        pw.blatt_x = pw.blaetter[size_t(pw.aktuelles_blatt)].x;
        pw.blatt_y = pw.blaetter[size_t(pw.aktuelles_blatt)].y;
    }
}

bool blatt_aktivieren(int32_t n, bool rasterursprung)
{
    if (!blatt_gueltig(n)) return false;
    blatt_laden(n);
    // With a world width of 10000 and a sheet width of 4000, cx is 3000. A sheet at 3500 gives a
    // shift of 500, which is subtracted and puts it at 3000.
    const int32_t cx = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
    const int32_t cy = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
    zeichnung_verschieben(pw.blatt_x - cx, pw.blatt_y - cy, rasterursprung);
    return true;
}

bool blatt_anhaengen(const QString& name)
{
    if (pw.blattanzahl >= hoechste_blattanzahl || size_t(pw.blattanzahl + 1) >= pw.blaetter.size()) return false;
    const int32_t n = ++pw.blattanzahl;
    pw.blattnamen[size_t(n)] = name;
    pw.aktuelles_blatt = n;
    // The new sheet lies exactly where the previous current sheet does, with the same size.
    pw.blaetter[size_t(n)] = {pw.blatt_x, pw.blatt_y, pw.blattbreite, pw.blatthoehe};
    return true;
}

bool blatt_in_ansicht(int32_t c)
{
    for (int v = 1; v <= model::ansichtenanzahl; ++v)
        if (!pw.ansichtsnamen[size_t(v)].isEmpty() && ansichtsblatt(pw.ansichten[size_t(v)]) == c) return true;
    return false;
}

bool aktuelles_blatt_entfernen()
{
    const int32_t c = pw.aktuelles_blatt;
    if (pw.blattanzahl <= 1 || !blatt_gueltig(c)) return false;
    // All 36 views keep pointing at the sheet they showed.
    for (int v = 1; v <= model::ansichtenanzahl; ++v) {
        auto& a = pw.ansichten[size_t(v)];
        const int32_t s = ansichtsblatt(a);
        // Removing sheet 2 of 4 turns views of sheet 3 into 2, of 4 into 3 and of 2 into 1.
        if (s == c)
            a.blatt = 1;
        else if (s > c)
            a.blatt = uint8_t(s - 1);
    }
    // Going upwards, each entry is read before it is overwritten.
    for (int32_t n = c; n < pw.blattanzahl; ++n) {
        pw.blattnamen[size_t(n)] = pw.blattnamen[size_t(n + 1)];
        pw.blaetter[size_t(n)] = pw.blaetter[size_t(n + 1)];
    }
    pw.blattnamen[size_t(pw.blattanzahl)].clear();
    pw.blaetter[size_t(pw.blattanzahl)] = {};
    --pw.blattanzahl;
    // Only the number is adjusted; blatt_x, blatt_y and the size still describe the removed sheet
    // until another one is loaded.
    if (pw.aktuelles_blatt > pw.blattanzahl) pw.aktuelles_blatt = pw.blattanzahl;
    return true;
}

} // namespace druck
