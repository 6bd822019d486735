/*
 * Checks that a registered table of hooks can name the hooks still holding their start value. A
 * small table is registered through the macro, then one hook at a time is replaced, and exactly
 * its name must vanish from the list. Start values put back must count as untouched again.
 */
#include "platform/anschluss.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

int verdoppeln(int x) { return 2 * x; }
int verdreifachen(int x) { return 3 * x; }

struct Tprobe {
    std::function<int()> mit_lambda = [] { return 1; };
    std::function<int(int)> mit_funktion = verdoppeln;
    std::function<void()> leer;
};

Tprobe& probe()
{
    // Created at the first call, so the registration can use it whatever the order of static
    // initialisation, and the test changes the same object.
    static Tprobe p;
    return p;
}

} // namespace

DRALMIN_ANSCHLUESSE_REGISTRIEREN("probe", probe(), mit_lambda, mit_funktion, leer)

namespace {

std::vector<std::string> standardhaltende()
{
    std::vector<std::string> namen;
    for (const auto& t : platform::anschlusstabellen())
        if (std::string(t.name) == "probe") {
            std::vector<const char*> hooks;
            t.standardhaltende(hooks);
            namen.assign(hooks.begin(), hooks.end());
        }
    return namen;
}

} // namespace

TEST(Anschlusstabellen, ListenDieHooksDieNochIhrenStartwertHalten)
{
    const std::vector<std::string> alle = {"mit_lambda", "mit_funktion", "leer"};
    EXPECT_EQ(standardhaltende(), alle);
    const Tprobe start = probe();
    // Each filler replaces one hook: a lambda of its own, another plain
    // function of the same type, a target where there was none.
    const struct {
        std::string hook;
        void (*fuellen)(Tprobe&);
    } faelle[] = {
        {"mit_lambda", [](Tprobe& p) { p.mit_lambda = [] { return 2; }; }},
        {"mit_funktion", [](Tprobe& p) { p.mit_funktion = verdreifachen; }},
        {"leer", [](Tprobe& p) { p.leer = [] {}; }},
    };
    for (const auto& fall : faelle) {
        // Undoes the previous filler, so just one hook differs in each pass.
        probe() = start;
        fall.fuellen(probe());
        std::vector<std::string> erwartet;
        for (const auto& h : alle)
            if (h != fall.hook) erwartet.push_back(h);
        EXPECT_EQ(standardhaltende(), erwartet) << fall.hook;
    }
    // Put back, the hooks hold their start values again.
    probe() = start;
    EXPECT_EQ(standardhaltende(), alle);
}
