/*
 * Exercises the guard that runs a callable, swallows whatever it throws and counts the catch under
 * a place name. Each test uses place names of its own, so per-place counts can be compared
 * absolutely, while the overall count is compared with a value taken beforehand. Expectation
 * objects announce catches in advance and report a failure when their scope ends unmet.
 */
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <gtest/gtest-spi.h>
#include <stdexcept>

#include "platform/waechter.h"
#include "waechter_erwartet.h"

using namespace platform;

namespace {

// Warnings logged while it lives that name `teil`.
struct Warnungszaehler {
    // Static because a Qt message handler is a plain function without an object; two counters
    // alive at once would share these values.
    static inline int anzahl = 0;
    static inline const char* teil = nullptr;
    QtMessageHandler alt;
    explicit Warnungszaehler(const char* t) : alt(qInstallMessageHandler(&mitzaehlen))
    {
        anzahl = 0;
        teil = t;
    }
    // Puts back the handler that the constructor's install call returned.
    ~Warnungszaehler() { qInstallMessageHandler(alt); }
    static void mitzaehlen(QtMsgType art, const QMessageLogContext&, const QString& text)
    {
        // Messages are only counted here, not passed on to the previous handler.
        if (art == QtWarningMsg && text.contains(QLatin1String(teil))) ++anzahl;
    }
};

} // namespace

TEST(Waechter, CountsEveryCatchButLogsEachPlaceOnce)
{
    Twaechter_erwartet erwartet("test/dreimal");
    Warnungszaehler warnungen("test/dreimal");
    const int64_t vorher = waechter_anzahl();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(waechter("test/dreimal", [] { throw std::runtime_error("kaputt"); }));
    EXPECT_EQ(waechter_anzahl() - vorher, 3);
    EXPECT_EQ(waechter_anzahl("test/dreimal"), 3);
    EXPECT_EQ(warnungen.anzahl, 1);
    bool gefunden = false;
    // The list may hold places from other tests, so one matching entry is enough.
    for (const auto& [ort, n] : waechter_orte()) gefunden = gefunden || (ort == "test/dreimal" && n == 3);
    EXPECT_TRUE(gefunden);
}

TEST(Waechter, ACallThatRunsThroughCountsNothing)
{
    const int64_t vorher = waechter_anzahl();
    int gelaufen = 0;
    EXPECT_TRUE(waechter("test/durch", [&] { ++gelaufen; }));
    EXPECT_EQ(gelaufen, 1);
    EXPECT_EQ(waechter_anzahl(), vorher);
    EXPECT_EQ(waechter_anzahl("test/durch"), 0);
    EXPECT_EQ(waechter_wert("test/durch", -1, [] { return 7; }), 7);
}

// Whatever is thrown, not only std::exception, is caught; a value-returning
// call then gives the stand-in.
TEST(Waechter, AnythingThrownIsCaught)
{
    Twaechter_erwartet erwartet;
    EXPECT_FALSE(waechter("test/int", [] { throw 42; }));
    EXPECT_FALSE(waechter("test/bad_alloc", [] { throw std::bad_alloc(); }));
    // The return type is spelled out because a lambda that only throws would deduce void.
    EXPECT_EQ(waechter_wert("test/wert", QStringLiteral("ersatz"), []() -> QString { throw 1; }), "ersatz");
    EXPECT_EQ(waechter_anzahl("test/int"), 1);
    EXPECT_EQ(waechter_anzahl("test/bad_alloc"), 1);
    EXPECT_EQ(waechter_anzahl("test/wert"), 1);
    EXPECT_EQ(erwartet.gefangen(), 3);
}

TEST(Waechter, AnExpectationThatNothingMetFails)
{
    // The inner braces end the expectation's life inside the macro, where its failure can be
    // captured.
    EXPECT_NONFATAL_FAILURE({ Twaechter_erwartet erwartet("test/nie"); }, "erwartete Ausnahme nicht abgefangen");
    // A catch at another place does not meet an expectation for this one.
    EXPECT_NONFATAL_FAILURE(
        {
            Twaechter_erwartet erwartet("test/nie");
            Twaechter_erwartet anderswo("test/anderswo");
            waechter("test/anderswo", [] { throw 1; });
        },
        "test/nie");
}
