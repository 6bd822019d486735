#pragma once
// State of the renderer unit between the calls of one drawing pass: the
// scratch bitmap, the group nesting of the visibility filter, the cached
// hatch definition and the fixed work lists of the drawers. The pass's zoom,
// target size and pen widths are in renderwerte (render/renderwerte.h).

#include <QImage>
#include <QPoint>
#include <memory>
#include <optional>
#include <vector>

#include "render/schraffurdefinition.h"

namespace platform {
class Canvas;
}

namespace render {

struct Trenderzustand {
    Trenderzustand();
    ~Trenderzustand();
    Trenderzustand(Trenderzustand&&) noexcept;
    Trenderzustand& operator=(Trenderzustand&&) noexcept;

    // Scratch bitmap of the pass for transparent fills, made on first use in
    // the size the pass chose (0 x 0: none).
    int hilfsbitmap_breite = 0;
    int hilfsbitmap_hoehe = 0;
    QImage hilfsbild;
    std::unique_ptr<platform::Canvas> hilfsbitmap;

    // The pass's buffer of transparent gradients (24 bits, target size),
    // made on first use and freed with the scratch bitmap.
    QImage verlaufspuffer;

    // Scale of the layer of the element being drawn (0 between elements):
    // scale-dependent hatches divide their distances by it.
    double element_massstab = 0;

    // Reference mode of the level mark being drawn (1 = a stored value is
    // shown without adding the reference level).
    uint8_t kotenbezugsmodus = 0;

    // The hatch definition drawn last (created on first use, kept for the run).
    std::optional<TMBSchraffur> arbeitsschraffur;
    // Definitions read from their files during the current pass, so that
    // areas with alternating hatches do not read the same file again and
    // again; emptied at the start and end of every pass and whenever a reload
    // is asked for. `gelesen` is false for a name whose file gave nothing.
    struct Tgelesen {
        QString name;
        bool gelesen = false;
        TMBSchraffur schraffur;
    };
    std::vector<Tgelesen> schraffurvorrat;

    // Work lists of the dash and hatch drawers (kept to avoid allocations).
    std::vector<QPoint> strichpunkte;
    std::vector<int> strichanzahlen;
    std::vector<double> schraffurpunkte_x, schraffurpunkte_y;
    std::vector<double> schnitt_x, schnitt_y;
    std::vector<QPoint> ganzzahlpunkte;
};

extern Trenderzustand renderzustand;

// The scratch bitmap's canvas, made in the pass's size on first use; null
// when the pass has none.
platform::Canvas* hilfsbitmap_holen();
// Frees the scratch bitmap (end of a pass).
void hilfsbitmap_freigeben();

} // namespace render
