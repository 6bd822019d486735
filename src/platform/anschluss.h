#pragma once
// Hook tables: every slot starts with a default of its own (a lambda of the
// table's source, or a plain function). A slot still holds its default when
// its target has the same type as the default's and, for a plain function,
// is the same function; a filler always brings a target of another type.

#include <functional>

namespace platform {

template <class R, class... A>
bool haelt_standard(const std::function<R(A...)>& slot, const std::function<R(A...)>& standard)
{
    if (!slot || !standard) return !slot && !standard;
    if (slot.target_type() != standard.target_type()) return false;
    using Tfunktion = R (*)(A...);
    if (const auto* f = slot.template target<Tfunktion>()) return *f == *standard.template target<Tfunktion>();
    return true;
}

} // namespace platform
