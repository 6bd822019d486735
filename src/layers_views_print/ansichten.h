#pragma once
// Named views: snapshots of how the drawing is shown (scroll offsets, zoom,
// display switches, layer marks and modes, current layer and sheet). Views
// 1..36 exist while their description is not empty; view 0 is the scratch
// view the view printing keeps the screen state in. Storing, recalling,
// exchanging, and the mapping between views and the tabs of the window.

#include <cstdint>
#include <functional>
#include <vector>

namespace druck {

struct Tansichtenwerte {
    uint8_t ansichtsaufruf_aktiv = 0; // a recall runs; the scroll bar update does not redraw
};
extern Tansichtenwerte ansichtenwerte;

// What the views need of the window; each slot has a harmless default.
struct Tansichtenanschluesse {
    // Rebuilds the tabs and the "Ansicht auf&rufen" entries from the descriptions.
    std::function<void()> menue_aktualisieren;
    // Selects tab k without recalling anything.
    std::function<void(int reiter)> reiter_setzen;
    // After a recall: scroll bars, check marks, buttons, layer lists and the
    // sheet menu follow the values; `zeichnen` asks for a full redraw.
    std::function<void(bool zeichnen)> nach_aufruf;
};
Tansichtenanschluesse& ansichtenanschluesse();
void ansichtenanschluesse_zuruecksetzen();

// True when view n (1..36) has a description.
bool ansicht_definiert(int n);
// Stores the current state into view n (0..36); the description stays.
void ansicht_speichern(int n);
// Recalls view n (0..36); an undefined view changes nothing. The sheet of a
// view is used only when it is one of the drawing's sheets.
void ansicht_aufrufen(int n);
// Tab of view n (view 0 and undefined views: 0) and view of tab k (0: none).
int reiter_der_ansicht(int n);
int ansicht_des_reiters(int k);
// Exchanges records and descriptions of views a and b (1..36).
void ansichten_tauschen(int a, int b);
// Clears the descriptions 1..36 (the records stay) and rebuilds the menus.
void ansichten_loeschen();
// Prints the views of `auswahl` in number order, each as its own document
// of its sheet through `blatt_drucken` (view, sheet). The screen state is
// kept in view 0 and recalled afterwards, also when printing fails. The
// views are printed whole at their sheet's scale: neither the selection nor
// the fitting of the last print command applies.
void ansichten_drucken(std::vector<int> auswahl, const std::function<void(int ansicht, int32_t blatt)>& blatt_drucken);
// Sheet of view n for printing and listing: 1 when its byte is 0.
int32_t ansichtsblatt(int n);

} // namespace druck
