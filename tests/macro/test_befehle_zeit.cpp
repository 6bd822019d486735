// Date, time, tick count, function keys, message boxes and undo steps.

#include "makrotest.h"
#include "zeitformen.h"

#include <QDate>
#include <QTime>
#include <clocale>
#include <set>

#include "macro/befehle_zeit.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

namespace {

struct Box {
    QString text;
    platform::Meldungsart art;
    platform::Knoepfe knoepfe;
    QString titel;
};

} // namespace

// Fixture that replaces the message box by a recorder: calls go to boxen in order, and the replies
// come from antworten. Errors of a macro arrive through the same hook, so an empty boxen also
// shows that a run reported nothing.
class Zeit : public Makrotest {
protected:
    void SetUp() override
    {
        Makrotest::SetUp();
        gesichert = makro::zeitanschluesse();
        platform::oberflaeche().meldung = [this](const QString& t, platform::Meldungsart a, platform::Knoepfe k,
                                                 const QString& titel) {
            boxen.push_back({t, a, k, titel});
            // With no reply queued the box counts as confirmed with OK, so tests fill antworten
            // only where the answer matters.
            if (antworten.empty()) return platform::Antwort::ok;
            const auto r = antworten.front();
            antworten.erase(antworten.begin());
            return r;
        };
    }
    void TearDown() override
    {
        // The connections are global, and some tests put in lambdas that refer to their local
        // variables; left in place, these could be called after the variables are gone.
        makro::zeitanschluesse() = gesichert;
        Makrotest::TearDown();
    }
    // The fallback text tells a variable that was not created from one that is empty.
    QString variable(const char* name) const
    {
        const int i = makro::variable_suchen(name);
        return i < 0 ? QStringLiteral("(keine)") : makro::makrowerte.variablenwerte[size_t(i)];
    }

    makro::Tzeitanschluesse gesichert;
    std::vector<Box> boxen;
};

TEST_F(Zeit, DateTimeAndTickCount)
{
    // Date and time as the locale the program runs under writes them.
    const auto form = zeitform_des_gebiets();
    ASSERT_TRUE(form) << "no forms known for the locale " << std::setlocale(LC_TIME, nullptr);
    // The day is read before and after the run, so a run across midnight still matches one of the
    // two.
    const QDate vorher = QDate::currentDate();
    const QStringList s = lauf("GETDATE GETTIME");
    const QDate nachher = QDate::currentDate();
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(heute_in_form(s[0], form->datum, vorher, nachher)) << s[0].toStdString();
    EXPECT_TRUE(QTime::fromString(s[1], form->zeit).isValid()) << s[1].toStdString();

    // The absolute value of the signed 32-bit tick count (the main loop reads
    // the clock too, so it stands still while a run lasts).
    uint32_t uhr = 5000;
    // The clock is captured by reference, so assigning uhr moves the time between runs. The
    // replacement has to be removed below before uhr goes out of scope.
    platform::tickzaehler_ersetzen([&] { return uhr; });
    EXPECT_EQ(lauf("TIMER TIMER"), (QStringList{"5000", "5000"}));
    uhr = 6000;
    EXPECT_EQ(lauf("TIMER"), QStringList{"6000"});
    // 0xFFFFFFFF is -1 as a signed number and gives 1. 0x80000000 gives 2147483648, one more than
    // a signed 32-bit value can hold, so the result must not go back into int32_t.
    for (const auto& [ticks, text] : {std::pair<uint32_t, const char*>{0xFFFFFFFFu, "1"},
                                      {0x80000000u, "2147483648"},
                                      {0x7FFFFFFFu, "2147483647"}}) {
        uhr = ticks;
        EXPECT_EQ(lauf("timer"), QStringList{text}) << text;
    }
    platform::tickzaehler_ersetzen({});
}

TEST_F(Zeit, FunctionKeysAreQueriedFromF2Upward)
{
    std::set<int> unten;
    std::vector<int> gefragt;
    makro::zeitanschluesse().funktionstaste = [&](int n) {
        gefragt.push_back(n);
        return unten.count(n) > 0;
    };
    // Key 1 is down but is not asked for, and the search ends at the first pressed key, so 5 wins
    // over 9 and the list of queries stops there.
    unten = {5, 9, 1};
    EXPECT_EQ(lauf("x GETFKEY"), QStringList{"x"});
    EXPECT_EQ(variable("fkey"), "5");
    EXPECT_EQ(gefragt, (std::vector<int>{2, 3, 4, 5}));

    unten = {12};
    lauf("GETFKEY");
    EXPECT_EQ(variable("fkey"), "12");
    unten.clear();
    lauf("GETFKEY");
    EXPECT_EQ(variable("fkey"), "0");
    EXPECT_TRUE(boxen.empty());
}

TEST_F(Zeit, MessageBoxesShowTheirTextAndAnswer)
{
    using platform::Antwort;
    using platform::Knoepfe;
    using platform::Meldungsart;
    EXPECT_EQ(lauf("1 (Achtung!) ALERT (Hinweis) INFO"), QStringList{"1"});
    ASSERT_EQ(boxen.size(), 2u);
    EXPECT_EQ(boxen[0].text, "Achtung!");
    EXPECT_EQ(boxen[0].art, Meldungsart::warnung);
    EXPECT_EQ(boxen[0].knoepfe, Knoepfe::ok);
    EXPECT_EQ(boxen[0].titel, "Warnung");
    EXPECT_EQ(boxen[1].text, "Hinweis");
    EXPECT_EQ(boxen[1].art, Meldungsart::information);
    EXPECT_EQ(boxen[1].titel, "Information");

    // Antwort::ja alone gives Ja; a cancelled or merely confirmed box counts as Nein.
    const struct {
        Antwort antwort;
        const char* ergebnis;
    } faelle[] = {{Antwort::ja, "Ja"}, {Antwort::nein, "Nein"}, {Antwort::abbrechen, "Nein"}, {Antwort::ok, "Nein"}};
    for (const auto& f : faelle) {
        boxen.clear();
        antworten = {f.antwort};
        EXPECT_EQ(lauf("1 (Weiter?) QUESTION"), (QStringList{"1", f.ergebnis})) << f.ergebnis;
        ASSERT_EQ(boxen.size(), 1u);
        EXPECT_EQ(boxen[0].text, "Weiter?");
        EXPECT_EQ(boxen[0].art, Meldungsart::bestaetigung);
        EXPECT_EQ(boxen[0].knoepfe, Knoepfe::ja_nein);
        EXPECT_EQ(boxen[0].titel, "Bestätigung");
    }

    // With an empty stack only the error shows.
    for (const char* kw : {"ALERT", "INFO", "QUESTION"}) {
        boxen.clear();
        EXPECT_EQ(lauf(kw), QStringList{});
        // The one box is the error message; the keyword's own box must not open without a text.
        ASSERT_EQ(boxen.size(), 1u) << kw;
        EXPECT_EQ(boxen[0].text, QStringLiteral("Zuwenig Parameter für ") + kw);
        EXPECT_EQ(boxen[0].art, Meldungsart::fehler);
    }
}

TEST_F(Zeit, UndoAndNewUndoWorkOnTheDrawingsHistory)
{
    auto& pw = model::pw;
    // Adds a line, files it under the current undo step and returns its position. The step is
    // written by hand, since these lines do not come from a macro run.
    const auto linie = [&](double x) {
        model::linie_hinzufuegen(0, x, 0, x + 1, 1);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    };
    model::schritt_beginnen();
    const int32_t erste = linie(0);
    // NEWUNDO opens a step of its own for what follows.
    lauf("NEWUNDO 1");
    EXPECT_EQ(pw.undoschritt, 2);
    const int32_t zweite = linie(5);

    const int vorher = neuzeichnungen;
    // UNDO takes back the newest step alone: the line of step 2 goes, the one of step 1 stays
    // until the next call.
    EXPECT_EQ(lauf("7 UNDO"), QStringList{"7"});
    EXPECT_FALSE(model::objekt_aktuell(zweite));
    EXPECT_TRUE(model::objekt_aktuell(erste));
    EXPECT_GT(neuzeichnungen, vorher);
    lauf("undo");
    EXPECT_FALSE(model::objekt_aktuell(erste));

    // The window's undo takes over when it is connected.
    int knopf = 0;
    makro::zeitanschluesse().rueckgaengig = [&] { ++knopf; };
    lauf("UNDO");
    EXPECT_EQ(knopf, 1);
    EXPECT_TRUE(boxen.empty());
}
