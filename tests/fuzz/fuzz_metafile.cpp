// A metafile picture (placeable WMF or EMF) played into a bitmap, upright
// and mirrored, as kind-38 pictures are drawn.
#include "fuzz_umgebung.h"

#include "platform/metafile_spieler.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    const QByteArray daten = fuzz::bytes(d, n);
    platform::metafile_pruefen(daten);
    fuzz::Tbild b(64, 48);
    platform::metafile_abspielen(*b.canvas, daten, QRect(2, 2, 60, 44));
    platform::metafile_abspielen(*b.canvas, daten, QRect(60, 40, -50, -30));
    return 0;
}
