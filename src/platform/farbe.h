#pragma once
// Colours are kept as a 32-bit value in the layout 0x00BBGGRR, as stored in
// the drawing files. Convert only through these helpers: QColor(uint) would
// read the bytes the other way round.

#include <QColor>
#include <QRgb>
#include <cstdint>

using TColor = uint32_t;

namespace platform {

constexpr TColor farbe_rgb(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int rot(TColor c) { return int(c & 0xFF); }
constexpr int gruen(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int blau(TColor c) { return int((c >> 16) & 0xFF); }

inline QRgb nach_qrgb(TColor c) { return qRgb(rot(c), gruen(c), blau(c)); }
inline QColor nach_qcolor(TColor c) { return QColor(rot(c), gruen(c), blau(c)); }
inline TColor von_qrgb(QRgb c) { return farbe_rgb(qRed(c), qGreen(c), qBlue(c)); }
inline TColor von_qcolor(const QColor& c) { return farbe_rgb(c.red(), c.green(), c.blue()); }

constexpr TColor clSchwarz = 0x000000;
constexpr TColor clWeiss = 0xFFFFFF;
constexpr TColor clRot = 0x0000FF;
constexpr TColor clGruen = 0x008000;
constexpr TColor clBlau = 0xFF0000;
constexpr TColor clGelb = 0x00FFFF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clGrau = 0x808080;
constexpr TColor clSilber = 0xC0C0C0;

// The colour of XOR rubber bands and markers by its setting: 0 aqua,
// 1 fuchsia, 2 yellow, anything else white.
constexpr TColor xorfarbe(uint8_t modus)
{
    switch (modus) {
    case 0: return clAqua;
    case 1: return clFuchsia;
    case 2: return clGelb;
    default: return clWeiss;
    }
}

} // namespace platform
