#pragma once
// Number helpers shared by every unit.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// Rounds to the nearest whole number, a half going to the even neighbour.
inline double runden_d(double v) { return std::nearbyint(v); }

// Rounded and clamped into the 32-bit range (NaN gives 0), so that huge
// coordinates never invoke undefined conversions.
inline int32_t runden(double v)
{
    if (!(v == v)) return 0;
    double r = std::nearbyint(v);
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

inline int64_t runden64(double v)
{
    if (!(v == v)) return 0;
    double r = std::nearbyint(v);
    if (r >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

// Clamped into the 32-bit range: pixel sums worked out in 64 bits.
inline int32_t begrenzt32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
// a + b without wrapping round: a coordinate already clamped far outside the
// view stays there.
inline int32_t plus32(int32_t a, int32_t b) { return begrenzt32(int64_t(a) + b); }

// Truncation towards zero with the same clamping.
inline int32_t abschneiden(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace platform
