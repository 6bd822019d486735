// A symbol file: inserted into a drawing, then drawn. Bit 0 of the first
// byte picks the signature field (".DRS" or ".SY2"); its other bits pick the
// view it is drawn in: a zoom from far out to closer than the program allows
// (a saved view may ask for it) and an offset up to the ends of its range.
#include "fuzz_umgebung.h"

#include "files/symboldatei.h"
#include "layers_views_print/ansicht.h"
#include "render/renderer.h"

#include <limits>

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    using model::pw;
    if (n < 1) return 0;
    fuzz::zuruecksetzen_alle_n();
    const QString endung = (d[0] & 1) ? QStringLiteral(".SY2") : QStringLiteral(".DRS");
    const QByteArray daten = fuzz::bytes(d + 1, n - 1);
    if (!files::symboldaten_laden(daten, endung)) return 0;
    static constexpr double zooms[8] = {1, 1e-3, 1e-9, 1e-10, 1e-12, 1e3, 1e-6, 0.25};
    static constexpr int32_t versaetze[8] = {0,
                                             1000,
                                             -1000000,
                                             2000000000,
                                             -2000000000,
                                             std::numeric_limits<int32_t>::max(),
                                             std::numeric_limits<int32_t>::min(),
                                             123456789};
    pw.zoomfaktor = zooms[(d[0] >> 1) & 7];
    druck::zoom_begrenzen();
    pw.versatz_x = versaetze[(d[0] >> 4) & 7];
    pw.versatz_y = (d[0] & 0x80) ? -(pw.versatz_x / 2) : pw.versatz_x;
    fuzz::Tbild b(160, 120);
    render::stiftpixelbreiten_berechnen(pw.zoomfaktor);
    render::objekte_zeichnen(*b.canvas, 0, pw.objektanzahl, pw.versatz_x, pw.versatz_y, 160, 120, 0, 0, 160, 120,
                             pw.zoomfaktor, 100);
    druck::teilaufbau_ausschnitt();
    druck::rollstreifen(true, 15, 160, 120);
    druck::rollstreifen(false, -15, 160, 120);
    return 0;
}
