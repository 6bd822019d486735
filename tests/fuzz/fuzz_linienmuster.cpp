// "Linien.ini" and a line-pattern file (".dlm"); then a line in every user
// style is drawn with what was read. The first byte picks the file.
#include "fuzz_umgebung.h"

#include "render/linien.h"
#include "render/renderer.h"
#include "render/renderwerte.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    if (n < 1) return 0;
    const QByteArray inhalt = fuzz::bytes(d + 1, n - 1);
    if (d[0] & 1) {
        fuzz::datei(QStringLiteral("Linien.ini"), inhalt);
        files::linienmuster_laden();
        QFile::remove(fuzz::pfad(QStringLiteral("Linien.ini")));
    } else {
        files::linienmuster_laden();
        files::linienmusterdatei_lesen(fuzz::datei(QStringLiteral("muster.dlm"), inhalt));
    }
    fuzz::Tbild b(120, 40);
    render::stiftpixelbreiten_berechnen(1);
    model::pw.zeichenzoom = 1;
    for (int16_t stil = 1; stil <= 40; ++stil)
        render::linie_zeichnen(*b.canvas, 1, 2, 20, 118, 20 + stil % 3, stil, 0);
    return 0;
}
