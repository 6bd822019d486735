#include <QLocale>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "model/speicherpruefung.h"
#include "platform/waechter.h"
#include "waechter_erwartet.h"

#ifdef DRALMIN_TEST_MIT_WIDGETS
#include <QApplication>
using Testanwendung = QApplication;
#else
#include <QGuiApplication>
using Testanwendung = QGuiApplication;
#endif

namespace {

// A failure the program swallows is a failure of the test, unless the test
// declared it (Twaechter_erwartet).
class Waechterpruefung : public ::testing::EmptyTestEventListener {
    int64_t gesamt_ = 0, erwartet_ = 0;
    std::map<std::string, int64_t> orte_;

    void OnTestStart(const ::testing::TestInfo&) override
    {
        gesamt_ = platform::waechter_anzahl();
        erwartet_ = waechter_erwartet_gesamt();
        orte_.clear();
        for (auto& [ort, n] : platform::waechter_orte()) orte_[ort] = n;
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const int64_t unerwartet = (platform::waechter_anzahl() - gesamt_) - (waechter_erwartet_gesamt() - erwartet_);
        if (unerwartet <= 0) return;
        std::string wo;
        for (auto& [ort, n] : platform::waechter_orte()) {
            const int64_t neu = n - orte_[ort];
            if (neu > 0) wo += " " + ort + " (" + std::to_string(neu) + ")";
        }
        ADD_FAILURE() << unerwartet << " unerwartet abgefangene Ausnahme(n):" << wo;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    Testanwendung app(argc, argv);
    // The run under the German locale proves nothing when the system fell
    // back to C for want of de_DE.UTF-8 (scripts/setup.sh makes it).
    if (qEnvironmentVariableIsSet("DRALMIN_TEST_DEZIMALKOMMA") &&
        QLocale::system().decimalPoint() != QStringLiteral(",")) {
        std::fprintf(stderr, "Die Tests sollen unter einem deutschen Gebietsschema laufen (LC_ALL=%s), "
                             "das System liefert aber \"%s\" als Dezimaltrennzeichen: de_DE.UTF-8 fehlt.\n",
                     qgetenv("LC_ALL").constData(), qPrintable(QLocale::system().decimalPoint()));
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Waechterpruefung);
    // Every undo and redo step checks the store's promises.
    model::speicherpruefung_nach_schritten(true);
    const int ergebnis = RUN_ALL_TESTS();
    // The tally of a whole run, for whoever wants to see where the program swallowed failures.
    if (qEnvironmentVariableIsSet("DRALMIN_WAECHTER_BERICHT"))
        for (auto& [ort, n] : platform::waechter_orte())
            std::fprintf(stderr, "waechter %s %lld\n", ort.c_str(), (long long)n);
    return ergebnis;
}
