#pragma once
// Layer and sheet keywords: CREATELAYER, CREATESUBLAYER, GET/SETLAYERVISIBLE,
// GET/SETSUBLAYERVISIBLE, SETFORMAT. They change the layer tables of the
// drawing and let the window mirror them through the hooks below.

#include <functional>

namespace makro {

// What the keywords need of the window; the window fills them at start-up.
struct Tebenenanschluesse {
    // Layer and sub-layer menus and lists, the display-mode buttons, the
    // layer commands by protection and the layer manager when it is shown.
    std::function<void()> ebenen_auffrischen;
    // Stores the current sheet into the sheet table and updates the sheet
    // navigation (TFenster.setblatt).
    std::function<void()> blatt_speichern;
};
Tebenenanschluesse& ebenenanschluesse();

// Writes the sheet variables workb, workh, paperleft, paperright, papertop,
// paperbottom for the layer scale s, and "maßstab" when mit_massstab.
void blattvariablen_schreiben(double s, bool mit_massstab);

} // namespace makro
