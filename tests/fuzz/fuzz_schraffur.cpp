// A hatch definition file (".DSC"), then a square hatched with it.
#include "fuzz_umgebung.h"

#include "render/renderer.h"
#include "render/renderwerte.h"
#include "render/schraffurdefinition.h"
#include "render/schraffurzeichner.h"

// Parses the input as a hatch definition; only one that is accepted gets serialised and drawn.
DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    using model::pw;
    render::TMBSchraffur s;
    if (!s.aus_datei(fuzz::bytes(d, n))) return 0;
    s.als_datei();
    const double x[] = {10, 90, 90, 10, 10}, y[] = {10, 10, 70, 70, 10};
    for (int i = 0; i < 5; ++i) {
        // The polygon buffers are filled from index 1, so corner 0 goes to slot 1; the fifth
        // corner repeats the first and closes the square.
        pw.polygonpunkte_x[i + 1] = x[i];
        pw.polygonpunkte_y[i + 1] = y[i];
    }
    fuzz::Tbild b(100, 80);
    render::stiftpixelbreiten_berechnen(1);
    model::pw.zeichenzoom = 1;
    render::schraffur_zeichnen(*b.canvas, s, 0, 5);
    return 0;
}
