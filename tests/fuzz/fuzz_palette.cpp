// A palette file (".drp"), written again after it was read.
#include "fuzz_umgebung.h"

#include "files/palettendatei.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    if (files::palette_aus_datei(fuzz::bytes(d, n))) files::palette_aus_datei(files::palette_als_datei());
    return 0;
}
