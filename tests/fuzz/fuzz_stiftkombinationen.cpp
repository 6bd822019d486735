// The pen-combination file ("standard.dsm"), written again after it was read.
#include "fuzz_umgebung.h"

#include "files/stiftkombinationen.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    if (files::stiftkombinationen_aus_datei(fuzz::bytes(d, n)))
        files::stiftkombinationen_aus_datei(files::stiftkombinationen_als_datei());
    return 0;
}
