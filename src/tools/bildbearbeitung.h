#pragma once
// The picture commands of the "B&itmaps" menu and the picture tools of the
// palette work on one raster element: its picture (RGB) and its 8-bit alpha
// picture (255 opaque, 0 clear; none means opaque everywhere). The pixel
// work is done by the pure functions below; bild_aendern wraps a change of
// one element in an undo step and redraws it.

#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <cstdint>
#include <functional>
#include <vector>

namespace tools {

// One raster element as the commands see it. Corners in world units:
// p0 top left, p1 top right, p2 bottom left.
struct Tbildinhalt {
    QImage bild;    // RGB32
    QImage alpha;   // Grayscale8 of the picture's size, or null (opaque)
    QPointF p0, p1, p2;
};

enum class Bildbefehl : uint8_t {
    graustufen,           // "Umwandeln in &Graustufen"
    farben_reduzieren,    // "Farbanzahl &reduzieren": at most 16 colours
    invertieren,          // "Farben &invertieren"
    alpha_aendern,        // "Alphatransparenz bearbeiten": wert = percent, + more transparent
    maske_loeschen,       // "Transparenzmaske löschen"
    weicher_rand,         // "Weicher Rand": wert = 1 narrow, 2 medium, 3 wide
    umrisse,              // "&Flächen in Umrisse umwandeln"
    einzelpixel,          // "Einzelpixel &entfernen"
    aufloesung,           // "Auflösung reduzieren": wert = percent kept (20..80)
    horizontal_spiegeln,  // tool 452
    vertikal_spiegeln,    // tool 453
    drehen,               // tool 454: content a quarter turn clockwise, frame turned with it
};

// Applies a command to the element's content. False when it changes nothing
// (a picture without mask has no mask to clear).
bool bildbefehl_anwenden(Tbildinhalt& b, Bildbefehl befehl, int wert = 0);

// Width of the soft edge in pixels for the three steps.
int weicher_rand_breite(const QSize& groesse, int stufe);
// The alpha value after changing the transparency by `prozent` (positive: clearer).
int alpha_verschieben(int alpha, int prozent);

// The frame point (u, v in 0..1 of width and height) of a world point.
QPointF bildkoordinaten(const Tbildinhalt& b, const QPointF& welt);

// Cut to the world rectangle spanned by a and b (tool 451). False when the
// rectangle misses the picture or leaves less than one pixel.
bool bild_beschneiden(Tbildinhalt& b, const QPointF& a, const QPointF& c);
// Moves the frame into the world rectangle spanned by a and c (tool 450);
// the picture keeps its side ratio and sits in the rectangle's corner at a.
bool bild_einpassen(Tbildinhalt& b, const QPointF& a, const QPointF& c);
// Tool 455: the picture inside the world polygon gets the alpha value
// `alpha` (0 clear .. 255 opaque).
bool bild_maskieren(Tbildinhalt& b, const QPolygonF& welt, int alpha);
// Tool 456: everything outside the world polygon becomes clear and the
// picture is cut to the polygon's box.
bool bild_polygonal_beschneiden(Tbildinhalt& b, const QPolygonF& welt);

// "In &Vektoren umwandeln": the outlines of the picture's dark parts (grey
// below 128 and not clear in the alpha picture) as closed polylines along the
// pixel edges, in pixel coordinates, a corner only where the direction turns.
std::vector<QPolygonF> umrisslinien(const QImage& bild, const QImage& alpha);
// More lines than this are not added: the picture is no line drawing.
constexpr int vektorlinien_grenze = 20000;

// ---- Elements ----

// The one selected raster picture, 0 when the selection is not exactly one.
int32_t gewaehltes_einzelbild();
// The raster picture under the view point, topmost first; 0 when none.
int32_t bild_an_punkt(int x, int y);

// Reads the element, lets `aendern` change it and, when it reports a change,
// stores it as a new undo step (the old version is kept for undo), selects
// it and redraws. A picture that cannot be decoded gives a message and
// changes nothing. True when the element was changed.
bool bild_aendern(int32_t position, const std::function<bool(Tbildinhalt&)>& aendern);

// A menu command on the selected picture.
bool bildbefehl_ausfuehren(Bildbefehl befehl, int wert = 0);
// Adds the outlines of the selected picture as lines (current colour, pen
// and line style) in one undo step; the picture stays. The number of lines
// added; none (with a message) for a picture without dark parts or with too
// many outlines.
int bild_vektorisieren();

} // namespace tools
