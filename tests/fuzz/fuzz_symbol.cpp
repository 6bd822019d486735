// A symbol file: inserted into a drawing, then drawn. The first byte picks
// the signature field (".DRS" or ".SY2").
#include "fuzz_umgebung.h"

#include "files/symboldatei.h"
#include "render/renderer.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    using model::pw;
    if (n < 1) return 0;
    fuzz::zuruecksetzen_alle_n();
    const QString endung = (d[0] & 1) ? QStringLiteral(".SY2") : QStringLiteral(".DRS");
    const QByteArray daten = fuzz::bytes(d + 1, n - 1);
    if (!files::symboldaten_laden(daten, endung)) return 0;
    fuzz::Tbild b(160, 120);
    render::stiftpixelbreiten_berechnen(1);
    render::objekte_zeichnen(*b.canvas, 0, pw.objektanzahl, 0, 0, 160, 120, 0, 0, 160, 120, 1, 100);
    return 0;
}
