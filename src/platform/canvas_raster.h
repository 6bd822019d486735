#pragma once
// The canvas's own pixel work on 24- and 32-bit bitmaps: one-pixel lines by
// GDI's rules (first pixel in, last pixel out, in every direction, dash
// styles advancing one step per pixel), pen modes applied to the bytes, the
// clip region as row bands, flood fill and single pixels. Internal to the
// canvas.

#include "platform/canvas.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

namespace platform::raster {

// True for the formats the rasteriser writes (RGB32, ARGB32, ARGB32
// premultiplied, BGR888).
bool format_geeignet(QImage::Format f);

// The clip of the rasteriser: the bitmap, cut by a region.
class Clip {
public:
    void setzen(int breite, int hoehe, const QRegion* region);
    bool leer() const { return grenzen_.isEmpty(); }
    bool einfach() const { return einfach_; } // one box: grenzen() is the whole clip
    const QRect& grenzen() const { return grenzen_; }
    bool enthaelt(int x, int y) const
    {
        // Plain comparisons: QRect::contains is not inlined and this runs per pixel.
        if (x < grenzen_.left() || x > grenzen_.right() || y < grenzen_.top() || y > grenzen_.bottom())
            return false;
        return einfach_ || enthaelt_band(x, y);
    }

private:
    bool enthaelt_band(int x, int y) const;
    struct Band {
        int oben, unten;      // rows oben..unten
        int erste, anzahl;    // spans in spannen_
    };
    QRect grenzen_;
    bool einfach_ = true;
    std::vector<Band> baender_;
    std::vector<std::pair<int, int>> spannen_; // columns first..last
    std::vector<int> zeilenband_;              // per row of grenzen_: its band, -1 none
};

// A one-pixel pen as the rasteriser sees it.
struct Stift {
    uint32_t farbe = 0;          // 0x00RRGGBB
    uint32_t luecke = 0;         // background colour for opaque gaps
    Stiftmodus modus = Stiftmodus::kopieren;
    bool luecken_deckend = false;
    const uint8_t* muster = nullptr; // dash lengths on, off, on, ...; null = solid
    int musterteile = 0;
    int musterlaenge = 0;        // sum of the lengths
};

// Dash lengths of a GDI pen style (null for solid and null pens).
const uint8_t* stilmuster(Stiftstil stil, int& teile, int& laenge);

// Draws the line a -> b without its last pixel; `stilpos` is the position in
// the dash pattern and goes on.
void linie(QImage& bild, QPoint a, QPoint b, const Stift& s, int& stilpos, const Clip& clip);

// A wide pen's segment with round ends: every pixel whose centre lies within
// `radius` of the segment (ties to the left and top). Meant for the modes
// that may touch a pixel twice (copy, white, black).
void breite_linie(QImage& bild, QPoint a, QPoint b, double radius, const Stift& s, const Clip& clip);

// Fills a rectangle (inclusive bounds already clipped to the bitmap) with
// the pen colour in the pen mode, ignoring dashes.
void flaeche(QImage& bild, const QRect& r, const Stift& s, const Clip& clip);

// 0x00RRGGBB of a pixel (inside the bitmap).
uint32_t lesen(const QImage& bild, int x, int y);
void schreiben(QImage& bild, int x, int y, uint32_t rgb);

// Scan-line flood fill. `muster` (32-bit, may have alpha 0 pixels that stay
// untouched) is tiled from (0, 0); without it the colour `fuellung` is used.
bool flutfuellen(QImage& bild, int x, int y, uint32_t farbe, Flutart art, const Clip& clip,
                 uint32_t fuellung, const QImage* muster);

inline uint32_t rgb_aus_tcolor(TColor c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline TColor tcolor_aus_rgb(uint32_t c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

} // namespace platform::raster
