#pragma once
// Drawing on the drawing surface: the full redraw into the off-screen
// bitmap, drawing one element at once, the selection frame and edit-point
// markers, the crosshair and the reference-point mark (the sheet frame and
// the origin symbol come from layers_views_print/flaechenzeichen.h),
// and the status line text. Works on two pictures: the off-screen bitmap
// `bildpuffer` and the picture the surface shows (`bildschirm`).

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {
class Canvas;
}

namespace fenster {

struct Tflaeche {
    QImage bildpuffer;              // off-screen bitmap, at least the surface size
    QImage* bildschirm = nullptr;   // the surface's picture (set by the window)
    uint8_t paint_sperre = 0;       // a redraw runs; the paint handler must not start another
    uint8_t aufbau_durch_paint = 0; // the redraw was started by the paint handler
    uint8_t fuellung_erstmals = 0;  // read by the area-fill drawer
    uint8_t fadenkreuz_gezeichnet = 0;
    double letzter_cursor_x = -1;   // crosshair of the tools, -1 = none
    double letzter_cursor_y = -1;
    uint8_t rollstreifen = 0;       // a scroll draws the strip its shift uncovered
    // A redraw paints the off-screen bitmap or the surface's picture: that
    // one is not replaced (made larger, resized) until the redraw ends.
    uint8_t bildpuffer_in_arbeit = 0;
    uint8_t bildschirm_in_arbeit = 0;
    uint8_t neu_zeichnen_offen = 0; // a redraw was asked for while one painted: it follows that one
    // Where the surface's picture may differ from the off-screen bitmap, and
    // the cache keys both pictures had when that was last known: a picture
    // written behind our back (its key changed) may differ anywhere. A copy
    // of the bitmap copies only this part; the rest is the same already.
    QRegion abweichung{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
    qint64 schluessel_bildschirm = 0;
    qint64 schluessel_bildpuffer = 0;
};
extern Tflaeche flaeche;

// Services of the window and of later subsystems the drawing needs. Every
// slot has a harmless default.
struct Tzeichenanschluesse {
    // The renderer: draws positions erste..letzte onto the canvas.
    std::function<void(platform::Canvas& c, int32_t erste, int32_t letzte, int32_t versatz_x, int32_t versatz_y,
                       int32_t breite, int32_t hoehe, int32_t links, int32_t oben, int32_t rechts, int32_t unten,
                       double zoom, double massstab)>
        objekte_zeichnen;
    // A part of the surface's picture changed (empty: all of it).
    std::function<void(const QRect&)> zeigen;
    std::function<void()> lineale_zeichnen;
    std::function<void(const QString&)> blattanzeige;   // panel "Panel24"
    std::function<void(const QString&)> statusanzeige;  // status panel
    std::function<void()> refreshpanels;
    std::function<void(bool an)> zeichentimer;           // Timer1 and Timer2
    std::function<void(int32_t position)> uebersicht_objekt_zeichnen;
    std::function<void()> koordinateneingabe_aktualisieren;
    std::function<bool()> koordinateneingabe_sichtbar;
    // Sets fensterwerte.transparenz_sichtbar for what the surface shows.
    std::function<void()> transparenz_pruefen;
    // Whether the blink timer (Timer5) runs.
    std::function<bool()> blinktimer_aktiv;
};
Tzeichenanschluesse& zeichenanschluesse();

// Width and height of the surface (from the view).
int flaechenbreite();
int flaechenhoehe();

// Makes sure the off-screen bitmap covers the surface. While a redraw paints
// it, the bitmap stays as it is: the redraw the new size asks for grows it.
void bildpuffer_bereitstellen(int breite, int hoehe);

// TFenster.Figurzeichnen: the full (or partial) redraw. Asked for while a
// redraw paints, it runs (through the window's redraw) once that one ends.
void figurzeichnen();
// TFenster.objektzeichnen.
void objektzeichnen(int32_t position, uint8_t markierung);
bool objektsichtbarkeit_pruefen(int32_t position);
// The extent of the drawing for the view's "zoom to all" (every placed
// element) and "zoom to the current layer" (its shown sub-layers).
bool zeichnungsausdehnung(bool nur_aktuelle_ebene, double& x1, double& y1, double& x2, double& y2);

// Copies the off-screen bitmap onto the surface (the whole surface when
// empty); returns the part that changed and is shown anew.
QRegion bildpuffer_kopieren(const QRect& bereich = QRect());

void auswahlrahmen_zeichnen();
void auswahlrahmen_loeschen();
void rahmenzeichnen();   // unless the function is 701 or 702
void rahmenloeschen();
void stuetzpunkte_zeichnen();
void stuetzpunkte_loeschen();

void fadenkreuz_zeichnen(double x, double y);
// Draws straight onto the surface's picture (XOR rubber bands of the tools).
void auf_bildschirm_zeichnen(const std::function<void(platform::Canvas&)>& zeichnen);
void referenzpunkt_zeichnen();

// Rebuilds the status line text; returns it (also shown through the hook).
QString statusanzeige_aktualisieren();

// The repaint timer's work: copy when the bitmap covers the surface, else redraw.
void neu_anzeigen();

} // namespace fenster
