#pragma once
// A count that changes whenever the text measurement is replaced
// (textmessung_ersetzen), so that widths kept elsewhere can tell whether
// they were measured the same way.

#include <cstdint>

namespace platform {

uint64_t textmessung_stand();

} // namespace platform
