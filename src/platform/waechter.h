#pragma once
// One place for "whatever goes wrong here, carry on": the call runs, any
// exception is caught, logged once per place and counted, so that tests see
// a failure the program itself swallows.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Records one caught exception at `ort` (a short, stable name given by the
// caller); logs the first one of each place. Call only inside a catch block.
void waechter_gefangen(const char* ort) noexcept;

// Runs f; true when it ran through, false when it threw (caught and counted).
template <class F> bool waechter(const char* ort, F&& f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        waechter_gefangen(ort);
        return false;
    }
}

// Runs f and hands on its result; `ersatz` when it threw (caught and counted).
template <class T, class F> T waechter_wert(const char* ort, T ersatz, F&& f)
{
    try {
        return std::forward<F>(f)();
    } catch (...) {
        waechter_gefangen(ort);
        return ersatz;
    }
}

// All catches since the start of the process, and those of one place.
int64_t waechter_anzahl() noexcept;
int64_t waechter_anzahl(const char* ort);
// Every place that caught at least once, with its count.
std::vector<std::pair<std::string, int64_t>> waechter_orte();

} // namespace platform
