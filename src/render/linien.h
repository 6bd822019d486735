#pragma once
// Straight pieces of line in the program's line styles, and the line-start
// and line-end symbols of line elements. Coordinates are view pixels of the
// target canvas as doubles; the drawers bring them to whole pixels.
//
// Line styles: 1 solid; 2..9 dash rows in pen widths; 10, 41, 42 hand-drawn;
// 11 pattern circles; 12..31 the user's complex patterns; 50..69 help lines
// with the GDI pen styles; 70..90 dash rows in millimetres (row = style - 59);
// 91..124 built-in symbol patterns; anything else only the one-pixel mark of
// a zero-length segment.

#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>

#include "platform/farbe.h"
#include "platform/zahlen.h"

namespace platform {
class Canvas;
}

namespace render {

// The built-in symbol patterns, styles 91..124: 12 cell words each, 0x8000
// ends the repeating part.
extern const std::array<std::array<uint16_t, 12>, 34> symbollinienmuster;

void linie_zeichnen(platform::Canvas& canvas, int8_t stift, double x1, double y1, double x2, double y2, int16_t stil,
                    TColor farbe);
void linienenden_zeichnen(platform::Canvas& canvas, int8_t stift, double x1, double y1, double x2, double y2,
                          uint8_t anfang, uint8_t ende, TColor farbe);

// ---- Shared with the arc and curve drawers ----

// Pen width in pixels of a pen in the current pass (at least 1; 1 while the
// pen-width display is off).
int stiftpixelbreite(int stift);

// The glyph frame of a symbol cell: the named points as whole-pixel offsets
// from the cell position, for the direction u (unit vector on the screen) and
// the glyph unit a in pixels.
// p + q clamped into the 32-bit range: a cell far outside the view lies at
// clamped coordinates, and its offsets must not wrap round.
inline QPoint versetzt(QPoint p, QPoint q)
{
    return QPoint(platform::plus32(p.x(), q.x()), platform::plus32(p.y(), q.y()));
}

struct Tsymbolrahmen {
    std::array<QPoint, 9> P{};  // P1..P8
    QPoint Hp, Hm, Np, Nm;
    std::array<QPoint, 5> Q{};  // Q1..Q4
    QPoint X1, X2, X3;
    std::array<QPoint, 18> C{}; // oval of styles 120 and 121
    int a = 1;                  // circle radius in pixels
};
// The oval C0..C17 is only worked out with mit_oval (styles 120 and 121).
void symbolrahmen_berechnen(Tsymbolrahmen& r, double ux, double uy, double a, bool mit_oval = true);

// Draws one cell word around p with the canvas's pen; `vorher` and `danach`
// are the neighbouring cells (0 when there is none).
void symbolzelle_zeichnen(platform::Canvas& canvas, const Tsymbolrahmen& r, QPoint p, uint16_t wort, uint16_t vorher,
                          uint16_t danach, TColor farbe);

// Cell word i (1..12) of a symbol style (12..31 or 91..124), 0 for others.
uint16_t symbolzelle(int16_t stil, int i);
// The cell word after cell i (cell 1 after 12); the user's patterns have none.
uint16_t folgezelle(int16_t stil, int i);
// Cell length of a symbol style: the fixed section length of a user pattern
// with the fixed-length flag (mm * 0.5 / zoomfaktor), else 2 * w; 0 gives 1.
double symbolzellenlaenge(int16_t stil, int w);
// The side shift of the built-in styles that sit beside the line.
QPoint symbolversatz(int16_t stil, const Tsymbolrahmen& r);
// The size of the target that patterns are drawn for, from (0, 0): the
// pass's target or the canvas, whichever is larger; empty when neither is
// known. Cells and dashes far outside it are not walked.
QSize musterziel(const platform::Canvas& c);

inline bool ist_symbolstil(int16_t s) { return (s >= 12 && s <= 31) || (s >= 91 && s <= 124); }
inline bool ist_strichstil(int16_t s) { return (s >= 2 && s <= 9) || (s >= 70 && s <= 90); }
inline bool ist_hilfslinienstil(int16_t s) { return s >= 50 && s <= 69; }

// Dash row of a style (2..9 own, 70..90 style - 59) and its length j (1..12).
int strichzeile(int16_t stil);

} // namespace render
