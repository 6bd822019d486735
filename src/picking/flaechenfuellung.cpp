/*
 * Turns a press on the drawing surface into a stored fill picture. The drawing is rendered
 * off-screen at one or two picture pixels per view pixel, and the area under the press is flooded
 * with a marker colour. A pass over the picture then reduces it to area colour on one background
 * and finds the marked bounds. That rectangle, cut out with a margin, goes into the model as PNG,
 * placed by three world corners. The program-wide flags changed on the way are put back when the
 * call ends.
 */
#include "picking/flaechenfuellung.h"

#include <QImage>
#include <algorithm>
#include <vector>

#include "model/einfuegen.h"
#include "model/programmwerte.h"
#include "picking/koordinaten.h"
#include "picking/zeiger_intern.h"
#include "platform/canvas.h"
#include "platform/farbe.h"
#include "platform/waechter.h"
#include "platform/zustand.h"
#include "render/renderer.h"

namespace picking {

using model::pw;

Tflaechenfuellung flaechenfuellung;
DRALMIN_ZUSTAND_REGISTRIEREN(flaechenfuellung)

namespace {

constexpr QRgb markierung = qRgb(2, 129, 254);
constexpr QRgb markierung2 = qRgb(3, 131, 253);

// A TColor carries red in its lowest byte, a QRgb in its third, so the channels are swapped here:
// 0x0000FF becomes qRgb(255, 0, 0).
QRgb rgb(TColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Every pixel 4-connected to (x, y) that has the colour `alt` becomes `neu`.
void fuellen(QImage& b, int x, int y, QRgb alt, QRgb neu)
{
    if (alt == neu) return;
    const int w = b.width(), h = b.height();
    std::vector<std::pair<int, int>> stapel{{x, y}};
    // The cast needs a picture with 32 bits per pixel, and px and py must lie inside it, as
    // nothing here checks them.
    auto pixel = [&](int px, int py) -> QRgb& { return reinterpret_cast<QRgb*>(b.scanLine(py))[px]; };
    while (!stapel.empty()) {
        auto [px, py] = stapel.back();
        stapel.pop_back();
        // The same pixel can be stacked several times; once recoloured it no longer matches and is
        // dropped here. The alpha byte is masked off in all comparisons because `alt` may come
        // without it.
        if ((pixel(px, py) & 0xFFFFFF) != (alt & 0xFFFFFF)) continue;
        int l = px, r = px;
        while (l > 0 && (pixel(l - 1, py) & 0xFFFFFF) == (alt & 0xFFFFFF)) --l;
        while (r < w - 1 && (pixel(r + 1, py) & 0xFFFFFF) == (alt & 0xFFFFFF)) ++r;
        // The whole horizontal run is recoloured at once, and matching pixels directly above and
        // below become new seeds. A run of 5 pixels stacks at most 10.
        for (int i = l; i <= r; ++i) {
            pixel(i, py) = neu;
            if (py > 0 && (pixel(i, py - 1) & 0xFFFFFF) == (alt & 0xFFFFFF)) stapel.push_back({i, py - 1});
            if (py < h - 1 && (pixel(i, py + 1) & 0xFFFFFF) == (alt & 0xFFFFFF)) stapel.push_back({i, py + 1});
        }
    }
}

// Keeps a flag for the duration of a call and puts it back on every path.
struct Tmerker {
    // A reference to the live flag, which must therefore outlive this object.
    uint8_t& wert;
    uint8_t alt;
    explicit Tmerker(uint8_t& w) : wert(w), alt(w) {}
    ~Tmerker() { wert = alt; }
};

} // namespace

void pixelflaeche_fuellen(int x, int y, bool doppelt)
{
    // Both keepers stand outside the guarded lambda, so its early returns also end in the old flag
    // values.
    Tmerker dateivorgang(pw.dateivorgang);
    Tmerker doppelpuffer(pw.doppelpuffer);
    // A fill that fails (memory for the picture or the element) adds nothing and ends quietly.
    platform::waechter("picking/flaechenfuellung/pixelflaeche_fuellen", [&] {
        const int c = doppelt ? 2 : 1;
        // With `doppelt`, an 800 x 600 view gives a 1600 x 1200 picture, and a press at (100, 50)
        // is looked up at (200, 100). Dividing the zoom by c below keeps the visible section the
        // same.
        const int breite = pw.aufbaubreite * c, hoehe = pw.aufbauhoehe * c;
        if (breite <= 0 || hoehe <= 0 || x < 0 || y < 0 || x * c >= breite || y * c >= hoehe) return;
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        bild.fill(Qt::white);
        // The reference-point marker goes to the off-screen picture.
        pw.doppelpuffer = 1;
        koordinatenanschluesse().referenzpunkt_zeichnen();
        pw.doppelpuffer = 0;
        pw.teilaufbau = 0;
        {
            // The canvas lives in its own block so that it is gone before the pixels are read.
            platform::Canvas canvas(bild);
            render::objekte_zeichnen(canvas, 1, pw.einfuegeposition, pw.versatz_x, pw.versatz_y, breite, hoehe, 0, 0,
                                     breite, hoehe, pw.zoomfaktor / c, pw.massstab);
        }
        const QRgb l = bild.pixel(x * c, y * c) & 0xFFFFFF;
        const QRgb farbe = rgb(pw.flaechenfarbe) & 0xFFFFFF;
        // A press on a pixel that already has the area colour adds nothing.
        if (l == farbe) return;
        // Flooding with the marker instead of the area colour keeps the region apart from other
        // parts of the drawing that already have the area colour.
        fuellen(bild, x * c, y * c, l, markierung);
        pw.dateivorgang = 1;
        // The background must differ from the fill: white normally, black when the area colour
        // itself is white.
        const QRgb hintergrund = pw.flaechenfarbe == 0xFFFFFF ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        int min_x = 10000, max_x = -1, min_y = 10000, max_y = -1;
        for (int py = 0; py < hoehe; ++py) {
            QRgb* zeile = reinterpret_cast<QRgb*>(bild.scanLine(py));
            for (int px = 0; px < breite; ++px) {
                const QRgb p = zeile[px] & 0xFFFFFF;
                if (p == (markierung & 0xFFFFFF)) {
                    zeile[px] = 0xFF000000 | farbe;
                    min_x = std::min(min_x, px), max_x = std::max(max_x, px);
                    min_y = std::min(min_y, py), max_y = std::max(max_y, py);
                } else if (p == (markierung2 & 0xFFFFFF)) {
                    zeile[px] = 0xFF000000 | farbe;
                } else {
                    zeile[px] = hintergrund;
                }
            }
        }
        if (max_x < 0) return;
        // One pixel of margin on each side, with max_x and max_y turned into exclusive ends.
        // Marked columns 10 to 20 give 9 and 22, so 13 columns, 9 to 21, are copied.
        min_x = std::max(0, min_x - 1), min_y = std::max(0, min_y - 1);
        max_x = std::min(breite - 1, max_x + 2), max_y = std::min(hoehe - 1, max_y + 2);
        QImage ergebnis = bild.copy(min_x, min_y, max_x - min_x, max_y - min_y).convertToFormat(QImage::Format_RGB888);
        if (ergebnis.isNull()) return;
        // Where the picture edge leaves no room for the margin, the bottom-left pixel can carry
        // the area colour; it is set to the background in any case.
        if (ergebnis.pixel(0, ergebnis.height() - 1) != (0xFF000000 | hintergrund))
            ergebnis.setPixel(0, ergebnis.height() - 1, hintergrund);
        // Called after the last early return, so an abandoned fill begins no step.
        model::schritt_beginnen();
        // Picture pixels at c per view pixel to world: view * zoom + offset.
        auto welt = [&](int px, int py) {
            // With c = 2, zoom 0.5 and offset 10, picture column 200 is view column 100 and lands
            // at 60 in the world.
            return QPointF(double(px) / c * pw.zoomfaktor + pw.versatz_x,
                           double(py) / c * pw.zoomfaktor + pw.versatz_y);
        };
        // The corners passed are top left, top right and bottom left, taken from the same bounds
        // as the copy so that picture and placement agree.
        model::bild_einfuegen(model::aktuelle_attribute(0), model::art_fuellbild, model::bild_als_png(ergebnis),
                              welt(min_x, min_y), welt(max_x, min_y), welt(min_x, max_y), 1);
        pw.teilaufbau = 0;
        intern::voll_neu_zeichnen();
    });
}

} // namespace picking
