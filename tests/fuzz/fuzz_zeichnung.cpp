// A drawing file: read, merged into the drawing just read, written again,
// read back, drawn and measured for "zoom to all".
#include "fuzz_umgebung.h"

#include "files/zeichnungsdatei.h"
#include "input/flaeche.h"
#include "model/ausdehnung.h"
#include "render/renderer.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    using model::pw;
    fuzz::zuruecksetzen_alle_n();
    const QByteArray daten = fuzz::bytes(d, n);
    const QString ordner = fuzz::ordner().path();
    if (!files::zeichnungsdaten_lesen(daten, ordner)) return 0;

    // Drawn as the window draws it, then its extent.
    {
        fuzz::Tbild b(160, 120);
        render::stiftpixelbreiten_berechnen(1);
        render::objekte_zeichnen(*b.canvas, 0, pw.objektanzahl, 0, 0, 160, 120, 0, 0, 160, 120, 1, 100);
    }
    double x1, y1, x2, y2;
    model::objektausdehnung_berechnen(false, fenster::objektsichtbarkeit_pruefen, x1, y1, x2, y2);

    // What was read can be written and read again.
    const QByteArray geschrieben = files::zeichnungsdatei_erzeugen(true);
    fuzz::leicht_zuruecksetzen();
    files::zeichnungsdaten_lesen(geschrieben, ordner);

    // Merged into a drawing.
    pw.zuladen_aktiv = 1;
    files::zeichnungsdaten_lesen(daten, ordner);
    pw.zuladen_aktiv = 0;
    return 0;
}
