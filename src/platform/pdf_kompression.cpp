#include "platform/pdf_kompression.h"

#include <atomic>
#include <dlfcn.h>
#include <zlib.h>

namespace platform {
namespace {

constexpr int schnelle_stufe = 4; // zlib's fastest level with lazy matching: as fast as 1, far smaller
thread_local int stufe = Z_DEFAULT_COMPRESSION;
std::atomic<int> zuletzt{-2};

} // namespace

Tpdfkompression::Tpdfkompression() : alt_(stufe) { stufe = schnelle_stufe; }
Tpdfkompression::~Tpdfkompression() { stufe = alt_; }

int pdfkompression_zuletzt() { return zuletzt.load(std::memory_order_relaxed); }

} // namespace platform

// Found before zlib's own by every library of the process, as the program's
// symbols come first.
extern "C" int deflateInit_(z_streamp strm, int level, const char* version, int stream_size)
{
    using Tinit = int (*)(z_streamp, int, const char*, int);
    static const Tinit zlib_init = reinterpret_cast<Tinit>(dlsym(RTLD_NEXT, "deflateInit_"));
    if (!zlib_init) return Z_VERSION_ERROR;
    if (level == Z_DEFAULT_COMPRESSION) {
        level = platform::stufe;
        platform::zuletzt.store(level, std::memory_order_relaxed);
    }
    return zlib_init(strm, level, version, stream_size);
}
