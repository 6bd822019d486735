/*
 * Counts caught exceptions in one atomic total and, under a mutex, in a map by place.
 * waechter_gefangen raises the total first, so running out of memory for a new place cannot lose
 * the catch itself.
 */
#include "platform/waechter.h"

#include <QtGlobal>

#include <atomic>
#include <exception>
#include <map>
#include <mutex>

namespace platform {
namespace {

std::atomic<int64_t> gesamt{0};

struct Orte {
    std::mutex sperre;
    std::map<std::string, int64_t, std::less<>> anzahl;
};

Orte& orte()
{
    static Orte o;
    return o;
}

// What the caught exception says, as far as it says anything.
const char* grund() noexcept
{
    // Needs an exception being handled: with none, the bare throw ends the process. The text stays
    // valid after the return because the caller's catch block still holds the exception.
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unbekannte Ausnahme";
    }
}

} // namespace

void waechter_gefangen(const char* ort) noexcept
{
    gesamt.fetch_add(1, std::memory_order_relaxed);
    try {
        bool erstes = false;
        {
            auto& o = orte();
            std::lock_guard lock(o.sperre);
            // The flag carries the answer out of the locked block, so the logging runs without the
            // mutex.
            erstes = ++o.anzahl[ort] == 1;
        }
        if (erstes) qWarning("Ausnahme abgefangen in %s: %s", ort, grund());
    } catch (...) {
        // Out of memory for the tally: the total above has counted it.
    }
}

int64_t waechter_anzahl() noexcept { return gesamt.load(std::memory_order_relaxed); }

int64_t waechter_anzahl(const char* ort)
{
    auto& o = orte();
    std::lock_guard lock(o.sperre);
    const auto i = o.anzahl.find(std::string_view(ort));
    return i == o.anzahl.end() ? 0 : i->second;
}

std::vector<std::pair<std::string, int64_t>> waechter_orte()
{
    auto& o = orte();
    std::lock_guard lock(o.sperre);
    return {o.anzahl.begin(), o.anzahl.end()};
}

} // namespace platform
