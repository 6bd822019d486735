#pragma once
// Work a benchmark runs in a fresh process of its own program (start-up is
// measured from the process start): registered by name before main, and
// run instead of the benchmarks when the program is started with
// "--kind=<name>".

#include <functional>
#include <map>
#include <string>

namespace bench {

inline std::map<std::string, std::function<int()>>& kindaufgaben()
{
    static std::map<std::string, std::function<int()>> a;
    return a;
}

struct Kindaufgabe {
    Kindaufgabe(const char* name, std::function<int()> f) { kindaufgaben()[name] = std::move(f); }
};

} // namespace bench
