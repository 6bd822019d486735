#pragma once
// Keyboard of the main window: a key preview ahead of the focused control
// (Return for the coordinate entry, Space for the tool variants, Escape for
// fields, transform panels and the running function, the navigation keys
// of the drawing surface, F8 for the grab point of a move), the window-wide
// Return ("Tastatur"), the menu shortcuts taken away while a text is typed
// in place or a field is edited, and Tab from the drawing into the
// coordinate entry.
//
// Menu shortcuts come first: Qt dispatches them before any key event, so a
// key bound to an enabled command never reaches the preview.

#include <QKeySequence>
#include <QList>
#include <cstdint>

class TFenster;

class QWidget;

namespace fenster {

// Shortcut lists as they were when the window was built; menuein and
// shortcutsein give them back.
struct Ttastaturwerte {
    QList<QKeySequence> loeschen_kuerzel;       // "&Löschen" (MarkiertenBereich1)
    QList<QKeySequence> tastatur_kuerzel;       // "Tastatur" (Tastatur1)
    QList<QKeySequence> gesamtes_blatt_kuerzel; // "&Gesamtes Blatt" (GesamtesBlatt1)
};
extern Ttastaturwerte tastaturwerte;

// Installs the key preview on the window, connects "Tastatur" and fills the
// hooks for shortcut removal. Once per window, after its commands exist.
void tastatur_einrichten(TFenster& f);
// Watches every key of the window (as a key preview, before the focused
// control) for the modifier flags (tools::tastenmodifikatoren); while a text
// is typed in place key-downs leave them.
void tastenmodifikatoren_verfolgen(QWidget* fenster);

// TFenster.FormKeyDown: true when the key is used up (the focused control
// does not get it). `umschalt` etc. are the modifiers held.
bool taste_gedrueckt(int taste, bool ziffernblock, bool umschalt, bool strg, bool alt);
// TFenster.FormKeyUp: the navigation keys act again.
void taste_losgelassen();
// TFenster.Tastatur1Click: Return anywhere in the window.
void tastatur_return();

// In-place typing: "&Löschen", "Tastatur", "&Gesamtes Blatt" and "Gesamte
// Zeichnung" lose their shortcuts (menuaus) and get them back, the whole-view
// key placed by the sheet display (menuein).
void menuaus();
void menuein();
// The whole-view key ("Pos1") on "&Gesamtes Blatt" while the sheet is
// displayed, on "Gesamte Zeichnung" otherwise; with it the View menu's
// sheet-display entries (after a drawing brought its own display).
void ganzansicht_kuerzel_setzen();
void blattdarstellung_befehle_setzen();
// A field is edited: Delete edits its text (shortcutsaus); back to deleting
// the selection, the field no longer edited (shortcutsein).
void shortcutsaus();
void shortcutsein();

} // namespace fenster
