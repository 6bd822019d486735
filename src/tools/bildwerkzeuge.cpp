/*
 * Runs the mouse tools that change a picture in the drawing. The first click finds the picture;
 * mirroring and turning are done at once, while the other tools collect a corner or polygon
 * vertices over further click stages and show a rubber band. The stage flags and vertex count in
 * pw and the picture, corner and vertices in bildwerkzeugwerte carry the state between clicks. The
 * last click resets that state through beenden and then has bild_aendern make the change.
 */
#include "tools/bildwerkzeuge.h"

#include <QPolygonF>
#include <cmath>
#include <vector>

#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "tools/bildbearbeitung.h"
#include "tools/werkzeug_eingabe.h"

namespace tools {

namespace fnr = model::fnr;
using model::pw;

Tbildwerkzeugwerte bildwerkzeugwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(bildwerkzeugwerte)

namespace {

auto& w = bildwerkzeugwerte;

int nr() { return pw.funktionsnummer; }
bool polygonwerkzeug() { return nr() == fnr::bitmap_maskieren || nr() == fnr::bitmap_polygonal_beschneiden; }

// Keeps at most one stage flag set; the stage decides which click is expected next.
void zu_stufe(int s)
{
    pw.klickstufe1 = s == 1;
    pw.klickstufe2 = s == 2;
    pw.klickstufe3 = s == 3;
}

// zoomfaktor is world units per pixel: pixel 100 at 0.5 with offset 10 is world 60. figur reverses
// this for the corner.
QPointF welt(double x, double y) { return {x * pw.zoomfaktor + pw.versatz_x, y * pw.zoomfaktor + pw.versatz_y}; }

// The rubber band: the rectangle from the stage's first corner, or the
// polygon's vertices and the cursor.
void figur(platform::Canvas& c, double x, double y)
{
    // Vertices are counted from 1; entry 0 stays unused. The line ends at the cursor and is not
    // closed.
    if (polygonwerkzeug()) {
        std::vector<Tpunkt> p;
        for (int i = 1; i <= pw.polygonpunktanzahl; ++i) p.push_back({w.maskenpunkte_x[i], w.maskenpunkte_y[i]});
        p.push_back({x, y});
        linienzug(c, p.data(), int(p.size()));
        return;
    }
    const double ax = (w.ecke.x() - pw.versatz_x) / pw.zoomfaktor, ay = (w.ecke.y() - pw.versatz_y) / pw.zoomfaktor;
    const Tpunkt r[5] = {{ax, ay}, {x, ay}, {x, y}, {ax, y}, {ax, ay}};
    linienzug(c, r, 5);
}

// Drawing the same figure a second time in XOR mode erases it. It must therefore run before the
// corner, the vertices or their count change, or traces stay on the screen.
void vorschau_weg()
{
    if (!vorschau_zeichenbar()) return;
    const double x = pw.vorschaupunkt_x, y = pw.vorschaupunkt_y;
    xor_zeichnen([&](platform::Canvas& c) { figur(c, x, y); });
    vorschau_loeschen_position();
}

void bewegung(int x, int y)
{
    vorschau_weg();
    xor_zeichnen([&](platform::Canvas& c) { figur(c, x, y); });
    vorschau_setzen(x, y);
    platform::oberflaeche().koordinaten_anzeigen();
}

void beenden()
{
    // First, because figur still needs the vertex count that is cleared below.
    vorschau_weg();
    zu_stufe(1);
    pw.polygonpunktanzahl = 0;
    w.bild = 0;
}

void polygon_anwenden()
{
    QPolygonF p;
    for (int i = 1; i <= pw.polygonpunktanzahl; ++i) p << welt(w.maskenpunkte_x[i], w.maskenpunkte_y[i]);
    // Copied before beenden, which sets w.bild and the vertex count to 0.
    const int32_t bild = w.bild;
    const bool maske = nr() == fnr::bitmap_maskieren;
    const int alpha = maskenalpha(w.maskenstufe);
    beenden();
    bild_aendern(bild, [&](Tbildinhalt& b) { return maske ? bild_maskieren(b, p, alpha) : bild_polygonal_beschneiden(b, p); });
}

} // namespace

// A step is 5 percent of transparency: 0 gives 255, 4 gives 255 - 51 = 204, and 20 gives 0. Steps
// outside 0 to 20 are clamped.
int maskenalpha(int stufe) { return 255 - platform::runden(std::clamp(stufe, 0, 20) * 5 * 2.55); }

void bildwerkzeug_klick1(int x, int y)
{
    // A click beside the pictures leaves the tool waiting at stage 1.
    const int32_t bild = bild_an_punkt(x, y);
    if (!bild) return;
    switch (nr()) {
    case fnr::bitmap_horizontal_spiegeln:
        bild_aendern(bild, [](Tbildinhalt& b) { return bildbefehl_anwenden(b, Bildbefehl::horizontal_spiegeln); });
        return;
    case fnr::bitmap_vertikal_spiegeln:
        bild_aendern(bild, [](Tbildinhalt& b) { return bildbefehl_anwenden(b, Bildbefehl::vertikal_spiegeln); });
        return;
    case fnr::bitmap_drehen:
        bild_aendern(bild, [](Tbildinhalt& b) { return bildbefehl_anwenden(b, Bildbefehl::drehen); });
        return;
    case fnr::bitmap_einpassen:
        w.bild = bild;
        zu_stufe(2);
        return;
    // This click is also the first corner, so stage 2 is skipped; fitting needs a separate click
    // for it.
    case fnr::bitmap_beschneiden:
        w.bild = bild;
        w.ecke = welt(x, y);
        zu_stufe(3);
        return;
    default:
        w.bild = bild;
        pw.polygonpunktanzahl = 1;
        w.maskenpunkte_x[1] = x, w.maskenpunkte_y[1] = y;
        zu_stufe(2);
        return;
    }
}

void bildwerkzeug_klick2(int x, int y)
{
    if (polygonwerkzeug()) {
        vorschau_weg();
        // Closing takes three vertices and a distance of at most 4 pixels: with the first at (100,
        // 100), a click at (103, 102) closes, one at (103, 103) adds a vertex.
        const int n = pw.polygonpunktanzahl;
        // A click on the first vertex closes the polygon.
        if (n >= 3 && std::hypot(x - w.maskenpunkte_x[1], y - w.maskenpunkte_y[1]) <= 4) return polygon_anwenden();
        // A repeated click on the same pixel would add an edge without length.
        if (n >= 1 && x == w.maskenpunkte_x[n] && y == w.maskenpunkte_y[n]) return;
        // The highest index stored is 32767; the click after that applies the polygon without
        // being added.
        if (n + 1 >= 32768) return polygon_anwenden();
        pw.polygonpunktanzahl = n + 1;
        w.maskenpunkte_x[n + 1] = x, w.maskenpunkte_y[n + 1] = y;
        return;
    }
    // 450: the first corner of the target rectangle.
    w.ecke = welt(x, y);
    zu_stufe(3);
}

void bildwerkzeug_klick3(int x, int y)
{

    const bool einpassen = nr() == fnr::bitmap_einpassen;
    // The order of the corners matters for fitting, where the picture sits at a.
    const QPointF a = w.ecke;
    const QPointF c = welt(x, y);
    const int32_t bild = w.bild;
    beenden();
    bild_aendern(bild, [&](Tbildinhalt& b) { return einpassen ? bild_einpassen(b, a, c) : bild_beschneiden(b, a, c); });
}

void bildwerkzeug_bewegung2(int x, int y)
{
    // Fitting has no corner yet at stage 2, so there is nothing to draw.
    if (polygonwerkzeug()) bewegung(x, y);
}

void bildwerkzeug_bewegung3(int x, int y) { bewegung(x, y); }

// Takes away just the rubber band; stage and points stay, so the tool can go on.
void bildwerkzeug_loeschen() { vorschau_weg(); }

void bildwerkzeug_abbruch()
{
    // Escape closes a polygon that has an area, like the polygon tools do.
    // Not so when the drawing changes: the points belong to the old one.
    if (polygonwerkzeug() && pw.klickstufe2 && pw.polygonpunktanzahl >= 3 && pw.abbruch_laeuft != 2)
        return polygon_anwenden();
    beenden();
}

void bildwerkzeuge_anmelden()
{
    auto& f = model::werkzeugfamilie(model::Tfamilie::bilder);
    // Pictures are picked and cut where the mouse is.
    f.klick[1] = [](const model::Tklick& k) { bildwerkzeug_klick1(k.x, k.y); };
    f.klick[2] = [](const model::Tklick& k) { bildwerkzeug_klick2(k.x, k.y); };
    f.klick[3] = [](const model::Tklick& k) { bildwerkzeug_klick3(k.x, k.y); };
    // Indexed by stage, like klick: entries 2 and 3 have a preview, stage 1 has none.
    f.bewegung = {nullptr, nullptr, bildwerkzeug_bewegung2, bildwerkzeug_bewegung3, nullptr, nullptr};
    f.abbruch = bildwerkzeug_abbruch;
    f.loeschen = bildwerkzeug_loeschen;
}

} // namespace tools
