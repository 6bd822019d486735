#pragma once
// Text family: flow texts placed at a point (500), along a direction (502,
// 503) and as notes with a leader line (504), each written in the text
// editor; re-editing a stored flow text; the text properties applied to the
// selected flow texts. Positions are view pixels.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/fliesstext.h"
#include "platform/farbe.h"

#include "model/werkzeugfamilien.h"

namespace tools {

// What the editor is preset with and gives back.
struct Ttexteditordaten {
    QString schrift;
    float hoehe = 3.5f;          // mm
    float winkel = 0;            // degrees
    int zeilenbreite = 100;      // mm, with word wrap
    int zeilenabstand = 100;     // per cent
    uint8_t format = 0;          // 0 left, 1 centred, 2 right, 4 no word wrap
    TColor farbe = 0, farbe2 = 0;
    uint8_t verlaufscode = 0, richtung3d = 0, tiefe3d = 0;
    std::vector<model::Ttextzeile> absaetze; // one per paragraph
};

// The text panel's current settings.
struct Ttextvorgaben {
    QString schrift;
    float hoehe = 3.5f;
    float winkel = 0;
    TColor farbe = 0, farbe2 = 0;
};

struct Ttexteanschluesse {
    // Shows the editor modally; false when it was cancelled.
    std::function<bool(Ttexteditordaten&)> editor_zeigen;
    std::function<Ttextvorgaben()> vorgaben_lesen;
    // The editor's font and height go back into the text panel.
    std::function<void(const QString& schrift, float hoehe)> vorgaben_schreiben;
    // Typing in place starts (true) or ends: the window's shortcuts make way for the keys.
    std::function<void(bool an)> eingabemodus;
    // The text bar's angle box shows "0" (left alone when it does): a text
    // along a line and a note take their direction from the points, and
    // the angle the box held would go to the next text typed in place.
    std::function<void()> winkel_nullen;
};
Ttexteanschluesse& texteanschluesse();

// Remembered between uses (the main window's editor settings).
struct Ttextwerkzeugwerte {
    float texteditor_winkel = 0;
    // Gradient code and 3D effect the editor gave the last new text.
    uint8_t textverlauf = 0;
    uint8_t effekt_3d_richtung = 0;
    uint8_t effekt_3d_tiefe = 10;
    // Font and height the editor returned last (for a window without text panel).
    QString letzte_schrift;
    float letzte_hoehe = 0;
};
extern Ttextwerkzeugwerte textwerkzeug;

// The editor's line width (mm), line spacing (%) and paragraph format of the
// next new text: the settings' "Texteinstellungen", which keep them between
// runs; a stored text that is no number gives the default.
int editor_zeilenbreite();
int editor_zeilenabstand();
uint8_t editor_textformat();
void editor_zeilenwerte_merken(int zeilenbreite, int zeilenabstand);
void editor_textformat_merken(uint8_t format);

void texte_klick1(const model::Tklick& k);
void texte_klick2(const model::Tklick& k);
void texte_klick3(const model::Tklick& k);
void texte_bewegung1(int x, int y);
void texte_bewegung2(int x, int y);
void texte_bewegung3(int x, int y);
void texte_abbruch();
void texte_loeschen();
// Fills the family's entry and the model's re-break hook.
void texte_anmelden();

// The editor's paragraphs as flow-text lines in the shared buffers: broken
// at the line width (tenths of a millimetre) with word wrap, else one line
// per paragraph. Returns the width in tenths of a millimetre: the line
// width, or the widest line without word wrap. Text beyond 255 lines is cut
// with a message.
int32_t editortext_in_puffer(const Ttexteditordaten& d, bool umbruch);

// Opens the flow text at p in the editor and writes the result back as one
// undo step; false when p is no flow text or the editor was cancelled.
bool fliesstext_editieren(int32_t p);

// The text properties dialog: what is changed applies to every selected
// flow text; style switches set or clear their bit in every character.
struct Ttexteigenschaften {
    bool schrift_geaendert = false;
    QString schrift;
    bool hoehe_geaendert = false;
    float hoehe = 0;
    bool ausrichtung_geaendert = false;
    uint8_t ausrichtung = 0;
    bool abstand_geaendert = false;
    int zeilenabstand = 100;
    // Per style bit (1 .. 64): changed, and on or off.
    uint8_t stile_geaendert = 0;
    uint8_t stile_an = 0;
};
// Applies the properties; the first call of a showing makes the undo copy
// (`erste` true), later ones change the same copies. Returns the number of
// flow texts changed.
int texteigenschaften_uebertragen(const Ttexteigenschaften& e, bool erste);

} // namespace tools
