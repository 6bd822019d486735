// A ZKX drawing: read, merged into the drawing just read, then drawn.
#include "fuzz_umgebung.h"

#include "files/fremdzeichnung.h"
#include "render/renderer.h"

// Reads the same bytes twice, before and after drawing; input that the first read rejects ends the
// run.
DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    using model::pw;
    fuzz::zuruecksetzen_alle_n();
    const QByteArray daten = fuzz::bytes(d, n);
    const QString ordner = fuzz::ordner().path();
    if (!files::zkx_daten_lesen(daten, ordner)) return 0;
    {
        // Built after the reset because its constructor stores the 160 x 120 target size in the
        // program values.
        fuzz::Tbild b(160, 120);
        render::stiftpixelbreiten_berechnen(1);
        render::objekte_zeichnen(*b.canvas, 0, pw.objektanzahl, 0, 0, 160, 120, 0, 0, 160, 120, 1, 100);
    }
    pw.zuladen_aktiv = 1;
    files::zkx_daten_lesen(daten, ordner);
    pw.zuladen_aktiv = 0;
    return 0;
}
