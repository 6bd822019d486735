#pragma once
// Spatial index of the element boxes (world units), so that the click
// selection and the snap searches look only at elements near the cursor.
//
// The index follows the store lazily: the store's routines mark positions as
// changed (or the whole index as stale), and the next query brings the index
// up to date before it answers. A query lists, in ascending order, every
// position 1..pw.einfuegeposition whose element may reach into the box; the
// caller applies its own tests to each, exactly as a walk over all positions
// would. Elements whose extent depends on the view (construction lines
// stretched across the window, splines, flow texts showing drawing
// information) are always listed. Dimensions are found by their reach for
// the searches, and by what they draw for the redraws
// (bemassungsreichweite.h), computed for the view state of the query that
// asks.

#include <array>
#include <cstdint>
#include <vector>

#include "model/programmwerte.h"

namespace model {

// The whole index is stale (positions moved, store replaced or cleared).
void raumindex_verwerfen();
// The record at p may have changed (edited, added, freed).
void raumindex_position_geaendert(int32_t p);

// Positions were inserted in the middle (new positions `neue`, ascending,
// pw.objektanzahl already counts them) or removed (old positions `weg`,
// ascending, of `vorher`); the rest kept their order. The index renumbers
// instead of being built again.
void raumindex_positionen_eingefuegt(const std::vector<int32_t>& neue);
void raumindex_positionen_entfernt(const std::vector<int32_t>& weg, int32_t vorher);
// The elements from position ab to the end were put in another order (a
// group made of the last ones): those positions are taken up anew, at a cost
// of what they hold.
void raumindex_positionen_umgeordnet(int32_t ab);

// Whether the next query would build the whole tree again (a drawing read,
// positions moved), and that work done now: the window does it when idle
// after showing the drawing, so that the first click does not wait for it.
bool raumindex_veraltet();
void raumindex_nachfuehren();

// Positions whose element may reach into the box (world), ascending, in 1..pw.einfuegeposition.
void raumindex_abfragen(double min_x, double min_y, double max_x, double max_y, std::vector<int32_t>& positionen);

// How far (world units) a redraw's drawing reaches beyond an element's
// geometry: lines and arcs drawn with a plain or dashed pen of 0..stiftanzahl
// (no symbol pattern, no fill) by their pen, lines with line-start or
// line-end symbols by their pen too; flow texts beyond the box of their
// glyphs; anything else (and dimensions, pens aside) `sonst`, the widest.
struct Tzeichenreichweite {
    std::array<double, stiftanzahl + 1> stift{};
    std::array<double, stiftanzahl + 1> stift_mit_enden{};
    double texte = 0;
    double sonst = 0;
};

// The positions a redraw at `zoom` (world units per pixel) with the scale
// `massstab` must draw so that every pixel inside the box (world) comes out
// as a full pass draws it: those whose geometry comes within their own
// reach of the box. Dimensions are found by what such a pass draws of them
// (ends, extension lines, texts).
void raumindex_zeichenkandidaten(double min_x, double min_y, double max_x, double max_y, double zoom, double massstab,
                                 const Tzeichenreichweite& reichweite, std::vector<int32_t>& positionen);

// A box in world units (min and max corners).
struct Tweltkasten {
    double links = 0, oben = 0, rechts = 0, unten = 0;
};

// The same for several boxes at once, in one walk of the tree over the box
// around them: every position one of the boxes alone finds, each once and
// ascending. Only what comes within its reach of one of the boxes is
// taken, not what lies between them.
void raumindex_zeichenkandidaten(const std::vector<Tweltkasten>& kaesten, double zoom, double massstab,
                                 const Tzeichenreichweite& reichweite, std::vector<int32_t>& positionen);

// The same as raumindex_abfragen for a view point (pixels) and a reach of `pixel` view pixels
// around it; every position when the view is degenerate.
void raumindex_am_punkt(double x, double y, double pixel, std::vector<int32_t>& positionen);

// True when the index is on and holds the element at p by a box of its own,
// as of the last query, and p has not been reported changed since: its extent
// depends on its record alone (no placeholder text, no construction line).
// False says nothing.
bool raumindex_hat_eigene_box(int32_t p);

// Box (world) of all elements in the tree; false when the tree is empty.
// Elements that are always listed are not in it. A tree not built yet is
// not built for this: the box then comes from one pass over the store.
bool raumindex_gesamtbox(double& min_x, double& min_y, double& max_x, double& max_y);

// Positions of group begins and ends in 1..pw.einfuegeposition, ascending.
const std::vector<int32_t>& raumindex_gruppenmarken();

// The group brackets before position p, counted in order: a begin opens a
// group, any other mark closes one but never below the top level. Gives the
// depth and the begin of the outermost group still open (0 at the top level).
void raumindex_klammerlage(int32_t p, int32_t& tiefe, int32_t& aussen);

// Current group ends minus current begins at positions p..pw.einfuegeposition:
// the depth of the group around p counted from the end, as the click
// selection counts it.
int32_t raumindex_gruppentiefe_dahinter(int32_t p);

// The group nesting the visibility filter has counted before position p in a
// full pass: begins minus ends among the marks whose undo step is current
// (not held at the top level), and the begin that last opened a top-level
// group (0: none).
void raumindex_gruppenlage_vor(int32_t p, int32_t& tiefe, int32_t& oeffner);

// Off: the queries list every position (the plain walk), for comparison.
void raumindex_einschalten(bool ein);
bool raumindex_eingeschaltet();

} // namespace model
