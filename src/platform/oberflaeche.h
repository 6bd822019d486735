#pragma once
// Calls from logic up into the user interface. The main window fills the
// table at start-up; tests install a recorder. Logic code never includes a
// widget header: it asks for a redraw, a message box or a busy cursor here.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/farbe.h"

namespace platform {

class Canvas;

enum class Meldungsart { fehler, warnung, information, bestaetigung };
enum class Knoepfe { ok, ok_abbrechen, ja_nein, ja_nein_abbrechen };
enum class Antwort { ok, abbrechen, ja, nein };

struct Oberflaeche {
    // A message box; returns the button pressed. Default: first button.
    std::function<Antwort(const QString& text, Meldungsart art, Knoepfe knoepfe, const QString& titel)> meldung;
    // Full redraw of the drawing surface (TFenster.Figurzeichnen).
    std::function<void()> neu_zeichnen;
    // Draw one element at its drawing position at once (TFenster.objektzeichnen).
    std::function<void(int position)> objekt_zeichnen;
    // Busy (hourglass) cursor on or off.
    std::function<void(bool an)> wartecursor;
    // Enable or disable the commands that depend on the drawing state.
    std::function<void()> befehle_aktualisieren;
    // Undo/redo buttons and menu items (Schritt zurück / Schritt vor).
    std::function<void(bool zurueck, bool vor)> undo_knoepfe_setzen;
    // Run pending events inside a long operation.
    std::function<void()> ereignisse_verarbeiten;
    // True when Escape went down since the last query.
    std::function<bool()> escape_gedrueckt;
    // Show the help topic of a context id.
    std::function<void(int hilfe_id)> hilfe_zeigen;
    // Text and colour of the store's fault indicator (hint of the corner panel).
    std::function<void(const QString& text, bool fehler)> speicherzustand_zeigen;
    // Close the main window (after an emergency save).
    std::function<void()> hauptfenster_schliessen;
    // Progress bar: position 0..100, or -1 to hide it.
    std::function<void(int prozent)> fortschritt;
    // Text of the status panel.
    std::function<void(const QString& text)> statustext;
    // Draws the crosshair in XOR at a view point (fadenkreuz_zeichnen); a second
    // call at the same point erases it.
    std::function<void(double x, double y)> fadenkreuz_zeichnen;
    // The line-pattern tables changed: redraw the line-style pictures (Tlinien_form.RenderLines).
    std::function<void()> linienstile_neu_zeichnen;

    // ---- Drawing file ----
    // Name of the printer selected now (written into the drawing file).
    std::function<QString()> druckername;
    // Selects the printer of that name when the system has one.
    std::function<void(const QString& name)> drucker_waehlen;
    // Matches the sheet to the printer page after a drawing brought another
    // sheet size (druckerseite_einrichten).
    std::function<void()> druckerseite_einrichten;
    // A drawing was read: menus, lists, buttons and panels take the layers,
    // sheets, views, pens, palette and line styles from the program-wide block.
    std::function<void()> zeichnung_geladen;
    // The hatch dialog refills its list (a drawing brought new hatch files).
    std::function<void()> schraffurliste_fuellen;
    // The form "Fehlende Schraffuren" with its first label and the names.
    std::function<void(const QString& text, const QStringList& namen)> fehlende_schraffuren_zeigen;
    // Caption of a named label of the main window ("Label16", "Label30").
    std::function<void(const QString& label, const QString& text)> beschriftung;
    // Copy the off-screen bitmap to the drawing surface (a long redraw shows
    // its progress this way).
    std::function<void()> hintergrundbild_zeigen;
    // Text of the hint label of the main window (Label1 in Hintpanel).
    std::function<void(const QString& text)> hinweistext;
    // Draws straight onto the picture the drawing surface shows (rubber bands
    // in XOR, markers) and shows the change. Default: nothing is drawn.
    std::function<void(const std::function<void(Canvas&)>& zeichnen)> auf_bildschirm_zeichnen;
    // Position of the mouse cursor on the screen (pixels); the long snap
    // searches give up once it has moved on. Default: (0, 0).
    std::function<QPoint()> cursorposition;

    // ---- Tool input ----
    // Confines the cursor to the drawing surface (TFenster.cursorclip on) or
    // releases it (off).
    std::function<void(bool an)> cursorclip;
    // True when the cursor's screen position is not strictly inside the
    // rectangle recorded by cursorclip (left or top edge reached, or within one
    // pixel of the right or bottom edge). Default: inside.
    std::function<bool()> cursor_ausserhalb;
    // True when the entry panel "Koordinateneingabe" is shown with the x field
    // of input point 1..4 visible. Default: no panel.
    std::function<bool(int punkt)> punktfeld_sichtbar;
    // True when the x or y field of point 1 has the focus.
    std::function<bool()> erster_punkt_fokussiert;
    // Rebuilds the entry panel for the current stage (koordinateneingabe_einrichten)
    // and, for a point 1..4, puts the focus into that point's x field (0: none).
    std::function<void(int punkt)> koordinateneingabe_einrichten;
    // Draws the reference-point marker in XOR at pw.referenzpunkt (twice erases it).
    std::function<void()> referenzpunkt_zeichnen;
    // Refreshes the coordinate display of the status line (TFenster.koordinaten).
    std::function<void()> koordinaten_anzeigen;
    // Resumes the macro that waits for input (TMakroeditor.fortsetzen), or
    // shows the macro editor when no macro program runs.
    std::function<void()> makro_fortsetzen;
    // ---- Selection (drawing model) ----
    // Enable / disable the selection-dependent commands (TFenster.bereichsfunktionen_aktiv / _inaktiv).
    std::function<void()> bereichsfunktionen_aktiv;
    std::function<void()> bereichsfunktionen_inaktiv;
    // Enable / disable the commands for one selected picture (Bitmaps menu).
    std::function<void()> bitmapfunktionen_aktiv;
    std::function<void()> bitmapfunktionen_inaktiv;
    // The command deleting the selection gets its shortcut "Entf" (MarkiertenBereich1).
    std::function<void()> loeschbefehl_kurzbefehl_setzen;
    // Selection frame drawn / removed (TFenster.rahmenzeichnen / rahmenloeschen).
    std::function<void()> rahmenzeichnen;
    std::function<void()> rahmenloeschen;
    // Grip-point markers removed from the screen (stuetzpunkte_loeschen).
    std::function<void()> stuetzpunkte_loeschen;
    // Cancels the running drawing function (TFenster.clr).
    std::function<void()> funktion_abbrechen;
    // Waits that long while processing events (TFenster.pause).
    std::function<void(int millisekunden)> pause;
    // Makes a layer / sub-layer current as its menu item would
    // (TFenster.PlanteilaktivierenClick / folieaktivierenClick).
    std::function<void(int ebene)> ebene_aktivieren;
    std::function<void(int unterebene)> unterebene_aktivieren;
    // A sub-layer of the current layer got a name from the model: its item of
    // the sub-layer menu shows the name and becomes visible. Default: nothing.
    std::function<void(int unterebene, const QString& name)> unterebene_benannt;
    // ---- Pointer tool ----
    // Selection frame with its grips and the edit-point markers, drawn and
    // erased in XOR (auswahlrahmen_zeichnen ..., stuetzpunkte_zeichnen ...).
    // The callers keep pw.auswahlrahmen_sichtbar / pw.stuetzpunkte_sichtbar.
    std::function<void()> auswahlrahmen_zeichnen;
    std::function<void()> auswahlrahmen_loeschen;
    std::function<void()> stuetzpunkte_zeichnen;
    // Zoom to a world rectangle (ausschnitt_einpassen) and about the cursor
    // by a factor (ansicht_am_cursor_vergroessern / _verkleinern).
    std::function<void(double x1, double y1, double x2, double y2)> ausschnitt_einpassen;
    std::function<void(bool vergroessern, double faktor)> ansicht_am_cursor_zoomen;
    // Restarts the running function (TFenster.startparameter).
    std::function<void()> startparameter;
    // Closes the rotation panel as its "Drehung abbrechen" does.
    std::function<void()> drehung_abbrechen;
    // Colour of a pixel of the drawing surface; the swatches show the current colours.
    std::function<TColor(int x, int y)> bildschirmfarbe;
    std::function<void()> farbfelder_aktualisieren;
};

// The one table. Never null members: every slot starts with a harmless default.
Oberflaeche& oberflaeche();

// Puts the defaults back (no windows, the first button answers).
void oberflaeche_zuruecksetzen();

// Convenience wrappers that the logic calls.
Antwort meldung(const QString& text, Meldungsart art = Meldungsart::information,
                Knoepfe knoepfe = Knoepfe::ok, const QString& titel = QString());
inline void fehlermeldung(const QString& text) { meldung(text, Meldungsart::fehler); }
inline void warnung(const QString& text) { meldung(text, Meldungsart::warnung); }
inline void information(const QString& text) { meldung(text, Meldungsart::information); }

} // namespace platform
