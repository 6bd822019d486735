#pragma once
// Typing a flow text straight onto the drawing (function 501): two clicks
// span the box, keys write into it, and ending the mode appends the text as
// one undo step. The typed text is kept as one string with its style string
// (paragraphs end in "\r") and is re-broken into lines at the box width after
// every change, so text, styles and lines never drift apart. Positions are
// view pixels.

#include <QString>
#include <Qt>
#include <cstdint>
#include <vector>

#include "model/fliesstext.h"

namespace tools {

struct Ttexteingabe {
    bool aktiv = false;
    double x = 0, y = 0;        // top-left corner of the box
    int32_t breite = 0;         // box width
    // The box in the drawing, and the view the three above were taken in:
    // a zoom or pan while typing moves the box with the drawing.
    double welt_x = 0, welt_y = 0, welt_breite = 0;
    double ansicht_zoom = 0, ansicht_x = 0, ansicht_y = 0;
    QString schrift;
    float hoehe = 3.5f;         // mm
    float winkel = 0;           // degrees
    QString text, stile;        // the whole text; paragraphs end in "\r"
    int schreibmarke = 0;       // caret offset in `text` (0 = before the first character)
    int anker = -1;             // other end of the marked run, -1 = nothing marked
    std::vector<model::Ttextzeile> zeilen; // `text` broken at the box width
    // Earlier states of this typing, for the undo key.
    struct Tstand {
        QString text, stile;
        int schreibmarke = 0;
    };
    std::vector<Tstand> verlauf;
};
extern Ttexteingabe texteingabe;

// Stage-2 click of 501: the box from (x1, y1) to (x2, y2), anchored at its
// upper-left corner.
void texteingabe_beginnen(double x1, double y1, double x2, double y2);
// One key while typing; false when the key is not the mode's (it goes on to
// the window). Arrows, Home/End (Shift marks), Backspace/Delete, Enter (a
// paragraph), Ctrl+Z (the last change back), Ctrl+C/Ctrl+X, characters.
// Ctrl+V pastes, Ctrl+1 .. Ctrl+5 assign the current format (character,
// word, line, paragraph, whole text).
bool texteingabe_taste(int taste, Qt::KeyboardModifiers mod, const QString& zeichen);
// Ends the mode and appends the flow text as one undo step (an empty text
// gives one empty line).
void texteingabe_abschliessen();
// The text panel's font, height or angle changed: re-break and redraw.
void texteingabe_umbrechen();
// Redraws the drawing with the typed lines, the mark and the caret over it.
void texteingabe_zeigen();
// Only the typing over the drawing as it stands; the window's redraw and
// its copy of the picture call it, so no repaint wipes the typing.
void texteingabe_ueberlagern();

// Caret as buffer line and column (1-based; the caret stands before that column).
struct Tschreibmarke {
    int zeile = 1, spalte = 1;
};
Tschreibmarke schreibmarke_ermitteln();
// The marked characters ("" when nothing is marked).
QString markierter_text();
bool textmarkierung_vorhanden();

// Where the current format (the text panel's bold, italic and underline) goes.
enum class Tformatbereich { zeichen, wort, zeile, absatz, gesamttext };
// Character scope: the marked characters (without a mark only the next typed
// ones take it). The others as the caret stands: the word (with its blank)
// in the caret line, the caret line, its paragraph, every line.
void format_zuweisen(Tformatbereich bereich);
// The context menu's "Löschen" and "Kopieren": the marked characters; without
// a mark nothing changes.
void markierten_text_loeschen();
void markierten_text_kopieren();
// Inserts text at the caret (in place of the marked characters) with the
// current format; line breaks become paragraph marks, other control
// characters are dropped.
void text_einfuegen(const QString& s);

} // namespace tools
