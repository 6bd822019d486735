#pragma once
// What the option panels take from the rest of the main window: the tool
// group that is active, context help, the colour and file dialogs, and the
// selection setters of the drawing model. Every slot has a working default;
// the window and the tests replace them.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/farbe.h"

namespace fenster {

struct Tpanelanschluesse {
    // Component name of the first tool-group button that is down
    // ("Toolbutton161" ...), empty when none is.
    std::function<QString()> aktive_gruppe;
    // In context-help mode shows the topic and returns true (TFenster.hilfemodus_abfragen).
    std::function<bool(int hilfe_id)> hilfemodus_abfragen;
    // Whether the context-help mode is on, asked without answering it.
    std::function<bool()> hilfemodus_an;
    // The colour dialog "Farbauswahl" preset with a colour; empty on Cancel.
    std::function<std::optional<TColor>(TColor start)> farbe_waehlen;
    // Open and save dialogs starting in `ordner` (empty: the folder last
    // used): the chosen path, empty on Cancel.
    std::function<QString(const QString& titel, const QString& filter, const QString& ordner)> datei_oeffnen;
    std::function<QString(const QString& titel, const QString& filter, const QString& ordner)> datei_speichern;
    // TDateneingabe: caption, question, length limit; the answer as typed.
    std::function<QString(const QString& titel, const QString& frage, int maximal)> texteingabe;
    // The periodic command and display update (TFenster.Timer6Timer).
    std::function<void()> zustand_aktualisieren;
    // Redraws the gradient preview (TFenster.verlaufberechnen) when it is shown.
    std::function<void()> verlaufsvorschau;
    // Removes / restores the delete command's shortcut while a field is edited.
    std::function<void()> shortcuts_aus;
    std::function<void()> shortcuts_ein;
    // Shows a dialog of the dialog factory modally by its name ("stifte").
    std::function<void(const QString& name)> dialog_zeigen;
    // Whether the right mouse button is held now (asynchronous key state).
    std::function<bool()> rechte_maustaste_gedrueckt;

    // ---- Tool buttons of the palette (their variant groups live in the option bars) ----
    // Shows the button's picture of that index.
    std::function<void(const QString& knopf, int bild)> werkzeugknopf_bild;
    // Runs the tool button's click handler with the main form as sender;
    // false when the window has none, and the panel sets the function itself.
    std::function<bool(const QString& knopf)> werkzeugknopf_klick;
    // Puts the tool button down or up.
    std::function<void(const QString& knopf, bool unten)> werkzeugknopf_stellen;
    // Draws the rubber band of the running input's stage again (XOR, so it
    // goes): family 1 the line tools, 2 the area tools.
    std::function<void(int familie)> gummiband_entfernen;
    // Full redraw with teilaufbau := 0 (TFenster.Figurzeichnen).
    std::function<void()> ganz_neu_zeichnen;
    // Display switches of the View menu through their buttons (ToolButton14, 15, 178).
    std::function<void(const QString& knopf)> anzeigeschalter_klick;
    // The hatch panel / texture panel at the right of the window shown or hidden.
    std::function<void(bool schraffuren, bool texturen)> seitenpanels_zeigen;

    // ---- Selection setters of the drawing model ----
    std::function<void()> einzelobjektrahmen_berechnen;
    std::function<void(TColor farbe)> auswahl_farbe_setzen;
    std::function<void(TColor farbe)> auswahl_flaechenfarbe_setzen;
    // Gradient colours; -1 keeps that colour.
    std::function<void(int64_t farbe1, int64_t farbe2)> auswahl_verlaufsfarben_setzen;
    std::function<void()> auswahl_farben_tauschen;
    std::function<void(uint8_t transparenz)> auswahl_transparenz_setzen;
    // Text attributes of the selected texts from the text panel's boxes;
    // `geaendert` 1 font, 2 height, 3 angle (schriftart_geaendert ...).
    std::function<void(int geaendert)> auswahl_textattribute_setzen;
    // Re-flows the text typed in place (font height in pixels, font name)
    // and, after an angle change, places the caret again.
    std::function<void(int hoehe_pixel, const QString& schrift)> fliesstext_umbrechen;
    std::function<void()> schreibmarke_positionieren;
    // Timer2 of the window stopped or started while a text box is edited.
    std::function<void(bool an)> timer2;
};
Tpanelanschluesse& panelanschluesse();

} // namespace fenster
