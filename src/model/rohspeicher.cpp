/*
 * Hands out zero-filled raw memory and takes it back: on Linux, whole multiples of 2 MiB are
 * mapped directly at a 2 MiB boundary, everything else comes from the C heap. The size alone picks
 * the route both ways, so a block must be freed with exactly the size it was requested with.
 */
#include "model/objektspeicher.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace model {

namespace {
constexpr size_t grosse_seite = size_t(2) << 20;
}

void* rohspeicher_holen(size_t bytes)
{
#ifdef __linux__
    if (bytes >= grosse_seite && bytes % grosse_seite == 0) {
        // Map with room to align the block to a huge page, then trim.
        const size_t gesamt = bytes + grosse_seite;
        void* roh = mmap(nullptr, gesamt, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (roh == MAP_FAILED) throw std::bad_alloc();
        const uintptr_t anfang = reinterpret_cast<uintptr_t>(roh);
        // Rounds up to the next boundary: 2 MiB mapped at 5 MiB start at 6 MiB, leaving 1 MiB to
        // unmap on either side.
        const uintptr_t ausgerichtet = (anfang + grosse_seite - 1) & ~(uintptr_t(grosse_seite) - 1);
        if (ausgerichtet > anfang) munmap(roh, ausgerichtet - anfang);
        const uintptr_t ende = ausgerichtet + bytes;
        if (anfang + gesamt > ende) munmap(reinterpret_cast<void*>(ende), anfang + gesamt - ende);
        madvise(reinterpret_cast<void*>(ausgerichtet), bytes, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(ausgerichtet);
    }
#endif
    void* m = std::calloc(1, bytes);
    if (!m) throw std::bad_alloc();
    return m;
}

void rohspeicher_freigeben(void* p, size_t bytes)
{
    if (!p) return;
#ifdef __linux__
    if (bytes >= grosse_seite && bytes % grosse_seite == 0) {
        munmap(p, bytes);
        return;
    }
#endif
    std::free(p);
}

} // namespace model
