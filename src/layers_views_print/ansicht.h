#pragma once
// The view of the drawing surface: world = pixel × zoomfaktor + versatz, the
// zoom operations, fitting rectangles, the sheet and all elements, centring,
// the scroll bar values and the visibility pre-tests. Pure arithmetic over the
// program-wide block and the view's own; the window supplies the surface size,
// the cursor and which elements count as visible.

#include "model/programmwerte.h"

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>

namespace druck {

struct Tansicht {
    int breite = 0;                 // client size of the drawing surface
    int hoehe = 0;
    uint8_t rollbalken_gesperrt = 0;// scroll bar change handlers do nothing
    uint8_t mausradzoom_aktiv = 0;  // a wheel zoom runs
    uint8_t mausrad_zoom_erfolgt = 0;
    uint32_t mausrad_zeitpunkt = 0;
    int32_t mausposition_x = 0;     // last mouse position on the surface (pixels)
    int32_t mausposition_y = 0;
    int32_t vorige_hposition = 0;   // offset before the last zoom at the cursor
    int32_t vorige_vposition = 0;
    uint8_t ansicht_wird_aufgerufen = 0; // a stored view is being recalled: no redraw
    // Culling window of the last redraw in world units relative to the offset
    // (the visibility pre-tests).
    int32_t sichtfenster_links = 0, sichtfenster_rechts = 0, sichtfenster_oben = 0, sichtfenster_unten = 0;
};
extern Tansicht ansicht;

// What the view needs of the window; each slot has a harmless default.
struct Tansichtsanschluesse {
    // Cursor position in client coordinates of the drawing surface.
    std::function<QPoint()> mausposition;
    // Moves the cursor to a client point of the drawing surface.
    std::function<void(QPoint)> maus_setzen;
    // Puts rollbalkenwerte() into the two scroll bars.
    std::function<void()> rollbalken_setzen;
    // Selects view tab 0 ("Originalansicht") without a change event.
    std::function<void()> ansichtsreiter_null;
    // Extent of all visible elements (or those of the current layer), world;
    // false when none (the default: the window knows what is visible).
    std::function<bool(bool nur_aktuelle_ebene, double& x1, double& y1, double& x2, double& y2)> objektausdehnung;
};
Tansichtsanschluesse& ansichtsanschluesse();

constexpr double zoomschritt = 1.414;
constexpr double hoechste_pixelgroesse = 3200000.0;
// The closest zoom (millimetres a pixel): pixel positions of any view a
// drawing may hold stay well inside 64 bits.
constexpr double kleinster_zoomfaktor = 1e-9;
// Keeps `pw.zoomfaktor` at or above kleinster_zoomfaktor.
void zoom_begrenzen();
constexpr int32_t rollbereich = 10000; // drawing space of the scroll bars

// World <-> view pixels.
double welt_x(double pixel);
double welt_y(double pixel);
double pixel_x(double welt);
double pixel_y(double welt);

void ansicht_vergroessern();
void ansicht_verkleinern();
void ansicht_am_cursor_vergroessern(double faktor);
void ansicht_am_cursor_verkleinern(double faktor);
void ausschnitt_einpassen(double x1, double y1, double x2, double y2);
void blatt_einpassen();
// The whole sheet (the command "&Gesamtes Blatt").
void ausschnitt_vollbild();
// All visible elements, or those of the current layer; the sheet when the drawing is empty.
void objekte_einpassen(bool nur_aktuelle_ebene);
void zentriere(double x, double y);
void stuetzpunkte_skalieren(float faktor);

struct Trollbalkenwerte {
    int32_t seite = 0, gross = 0, klein = 0, position = 0;
};
Trollbalkenwerte rollbalkenwerte(bool horizontal);
// Sets both scroll bars from the view and redraws (unless a view is recalled).
void rollbalken_aktualisieren();

// Scroll bar moved to `position`: the offset follows, limited to the drawing
// space; the running tool's points keep their world positions. Returns the
// shift in pixels (new − old); false when the handler did nothing.
bool rollbalken_geaendert(bool horizontal, int32_t position, int32_t& verschiebung);

// A redraw's culling window from its clip box (view pixels): 40 pixels wider,
// in world units relative to the offset.
void sichtfenster_setzen(int links, int oben, int rechts, int unten);
// The clip of a partial redraw in view pixels: pw.aktualisierungsrahmen
// (pixels of the whole drawing) moved by the offset and widened by 20
// pixels (none for an exact frame), kept in the frame; none when it leaves
// the graphics coordinate range.
std::optional<model::Tpixelrechteck> teilaufbau_ausschnitt(bool ohne_zugabe = false);

// A scroll by `verschiebung` view pixels shifts the picture and redraws two
// strips (pixels of the whole drawing): the one that came into view, and the
// edge line opposite it where the shifted picture has the old frame. Both
// reach further in by what pens and line ends paint beyond the redraw's 20
// pixels at the present zoom.
struct Trollstreifen {
    model::Tpixelrechteck neu, kante;
};
Trollstreifen rollstreifen(bool horizontal, int32_t verschiebung, int breite, int hoehe);
// Shifts the top-left `breite` x `hoehe` of a 32-bit picture by
// `verschiebung` pixels against the scroll (positive: the content moves left or up).
void bild_verschieben(QImage& bild, bool horizontal, int32_t verschiebung, int breite, int hoehe);

// Visibility pre-tests against ansicht.sichtfenster_* (world relative to the offset).
bool clip(double x1, double y1, double x2, double y2);
bool bogenclip(double radius1, double radius2, double mx, double my);
bool polygonclip(int32_t anzahl);
// The four corners of a text's box.
bool textclip(const double x[4], const double y[4]);

} // namespace druck
