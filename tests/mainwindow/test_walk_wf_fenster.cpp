// Macros of arithmetic and of the stack, string and variable keywords typed
// into the editor key by key and run with its button: what a run leaves is
// read in the debug panel's stack and in the messages it stopped with.

#include "dialogtasten.h"
#include "gang_test.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTextEdit>
#include <cmath>
#include <optional>

#include "macro/forms/makroeditor.h"
#include "macro/makrowerte.h"
#include "platform/system.h"
#include "platform/zahleingabe.h"

namespace {

class WalkWf : public Befehlsgang {
protected:
    // "Makros" > "Editor...", "Neu" and "Debugmodus".
    void editor_oeffnen()
    {
        ausloesen("Editor1");
        editor = fenster->findChild<TMakroeditor*>(QStringLiteral("Makroeditor"));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        klicken(teil("spbNew"));
        ASSERT_TRUE(editor->quelltext()->isVisible());
        klicken(teil("CheckBox1"));
        ASSERT_TRUE(static_cast<QCheckBox*>(teil("CheckBox1"))->isChecked());
    }
    QWidget* teil(const char* name) const { return editor->findChild<QWidget*>(QLatin1String(name)); }
    void taste(int k, Qt::KeyboardModifiers m, const QString& text)
    {
        QWindow* w = editor->windowHandle();
        qt_handleKeyEvent(w, QEvent::KeyPress, k, m, text);
        qt_handleKeyEvent(w, QEvent::KeyRelease, k, m, text);
    }
    // The macro typed over the whole source, then "Makro ausführen".
    void laufen(const QString& quelle)
    {
        QApplication::setActiveWindow(editor);
        editor->quelltext()->setFocus();
        taste(Qt::Key_A, Qt::ControlModifier, QString());
        taste(Qt::Key_Delete, Qt::NoModifier, QString());
        for (const QChar c : quelle) taste(int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        QApplication::processEvents();
        meldungen.clear();
        klicken(teil("Button1"));
    }
    // The values of the debug panel's stack, as many as the run left.
    QStringList stapel() const
    {
        QStringList s;
        auto* t = editor->findChild<QTableWidget*>(QStringLiteral("Stack"));
        for (int i = 0; t && i < makro::makrowerte.stapelhoehe; ++i)
            s << (t->item(i, 0) ? t->item(i, 0)->text() : QString());
        return s;
    }
    QString meldetext() const
    {
        QStringList t;
        for (const auto& m : meldungen) t << m.text;
        return t.join(QLatin1Char('|'));
    }

    TMakroeditor* editor = nullptr;
};

// Computed results keep 15 significant digits below 1 as above it, so a
// value carried on through the stack loses nothing: 1/30 is not cut to 14
// digits, 1/7 divided and multiplied back by 100 comes back whole.
TEST_F(WalkWf, ComputedResultsKeepFifteenSignificantDigits)
{
    editor_oeffnen();
    const QChar komma = platform::dezimaltrennzeichen();
    const struct {
        const char* quelle;
        QStringList erwartet;
    } zeilen[] = {
        {"1 30 DIV -1 30 DIV", {"0,0333333333333333", "-0,0333333333333333"}},
        {"1 30000 DIV 1 300000 DIV", {"0,0000333333333333333", "3,33333333333333E-6"}},
        {"1 7 DIV 100 DIV 100 MUL 1 7 DIV", {"0,142857142857143", "0,142857142857143"}},
        {"3 SIN 0,1 0,2 ADD 1 3 DIV 1000000 MUL", {"0,0523359562429438", "0,3", "333333,333333333"}},
        {"0,00001 1 MUL 2 3 DIV 1E20 MUL 0,1 10 DIV", {"0,00001", "6,66666666666667E19", "0,01"}},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.quelle);
        laufen(QString::fromUtf8(z.quelle));
        QStringList erwartet = z.erwartet;
        for (QString& e : erwartet) e.replace(QLatin1Char(','), komma);
        EXPECT_EQ(stapel(), erwartet);
        EXPECT_EQ(meldetext(), QString());
    }
}

// Rows of the keyword tables beyond their worked examples: zero divisors of
// IDIV and MOD and the other spellings of zero, overflow, the factorial of
// negative numbers and of a word, FORMAT of a word, the string keywords at
// their bounds, a variable read through "\VAR" whose name has a slash.
TEST_F(WalkWf, KeywordRowsAtTheirEdges)
{
    editor_oeffnen();
    const QChar komma = platform::dezimaltrennzeichen();
    const struct {
        const char* quelle;
        QStringList erwartet;
        const char* meldung;
    } zeilen[] = {
        {"7 0 IDIV", {"7", "0"}, "Divison durch 0 bei IDIV"},
        {"7 0 MOD", {"7", "0"}, "Divison durch 0 bei MOD"},
        {"1 0.0 DIV", {"1", "0.0"}, "Schwerer Fehler bei DIV"},
        {"1 () DIV", {"1", ""}, "Schwerer Fehler bei DIV"},
        {"1E308 10 MUL", {"1E308", "10"}, "Schwerer Fehler bei MUL"},
        {"1E400 1 ADD", {"1E400", "1"}, "Schwerer Fehler bei ADD"},
        {"-3 ABS 0,5 ASIN -1 ASIN", {"3", "30", "-90"}, ""},
        {"-1 !", {"-1"}, "Ungültiger Parameter bei !"},
        {"abc !", {"-1"}, "Ungültiger Parameter bei !"},
        {"-65365 !", {"-1"}, "Ungültiger Parameter bei !"},
        {"-65366 ! 170,9 !", {"7,25741561530799E306", "7,25741561530799E306"}, ""},
        {"abc 2 FORMAT 2,5 0 FORMAT", {"abc", "3"}, ""},
        {"Hallo 0 2 MIDSTR Hallo 9 2 MIDSTR Hallo 2 -1 MIDSTR Hallo 4 9 MIDSTR Hallo x 2 MIDSTR",
         {"Ha", "", "", "lo", "Hallo"}, ""},
        {"Hallo 0 LEFTSTR Hallo -1 RIGHTSTR Hallo () POS () LENGTH () ISTEXT", {"", "", "0", "0", "0"}, ""},
        {"//x 5 DEF (/x) \\VAR EXCH", {"5"}, ""},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.quelle);
        laufen(QString::fromUtf8(z.quelle));
        QStringList erwartet = z.erwartet;
        for (QString& e : erwartet)
            if (e.contains(QLatin1Char('E'))) e.replace(QLatin1Char(','), komma);
        EXPECT_EQ(stapel(), erwartet);
        EXPECT_EQ(meldetext(), QString::fromUtf8(z.meldung));
    }
}

// Every keyword of the arithmetic tables with one value too few reports
// error 1 with its name and leaves the stack as it was.
TEST_F(WalkWf, EveryComputingKeywordWantsItsValues)
{
    editor_oeffnen();
    const struct {
        const char* wort;
        int werte;
    } zeilen[] = {
        {"ADD", 2},  {"SUB", 2},   {"MUL", 2},  {"DIV", 2},   {"IDIV", 2},     {"MOD", 2},   {"MAX", 2},
        {"MIN", 2},  {"ROUND", 2}, {"FORMAT", 2}, {"ABS", 1}, {"DEC", 1},      {"INC", 1},   {"NEG", 1},
        {"SIN", 1},  {"COS", 1},   {"TAN", 1},  {"ASIN", 1},  {"ACOS", 1},     {"ATN", 1},   {"SQR", 1},
        {"LOG", 1},  {"LOG10", 1}, {"LOG2", 1}, {"INT", 1},   {"RND", 1},      {"ODD", 1},   {"EVEN", 1},
        {"!", 1},    {"DISTANCE", 4}, {"ANGLE", 4}, {"ROTATE", 1}, {"EQ", 2},  {"NE", 2},    {"GE", 2},
        {"GT", 2},   {"LE", 2},    {"LT", 2},   {"AND", 2},   {"OR", 2},       {"XOR", 2},   {"EQV", 2},
        {"NOT", 1},  {"DUP", 1},   {"POP", 1},  {"EXCH", 2},  {"STRADD", 2},   {"ISTEXT", 1}, {"LEFTSTR", 2},
        {"MIDSTR", 3}, {"RIGHTSTR", 2}, {"POS", 2}, {"LENGTH", 1}, {"MULTIDUP", 1},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.wort);
        QStringList vorher;
        for (int i = 1; i < z.werte; ++i) vorher << QString::number(i);
        laufen((vorher + QStringList{QString::fromLatin1(z.wort).toLower()}).join(QLatin1Char(' ')));
        EXPECT_EQ(stapel(), vorher);
        EXPECT_EQ(meldetext(), QStringLiteral("Zuwenig Parameter für ") + QLatin1String(z.wort));
    }
    // DEF with its name alone (the debug check wants a "/" name for a DEF).
    laufen(QStringLiteral("/a def"));
    EXPECT_EQ(stapel(), QStringList{"/a"});
    EXPECT_EQ(meldetext(), QStringLiteral("Zuwenig Parameter für DEF"));
}

// A unit set through DEF of "einheit" stays after the run: the next run's
// system variables carry its short name and factor, and the sheet width
// "workb" is given in it.
TEST_F(WalkWf, TheUnitSetByAMacroIsTheNextRunsUnit)
{
    editor_oeffnen();
    const QChar komma = platform::dezimaltrennzeichen();
    laufen(QStringLiteral("/einheit mm DEF"));
    laufen(QStringLiteral("workb"));
    ASSERT_EQ(stapel().size(), 1);
    const double breite_mm = platform::zahl_lesen(stapel()[0]).value_or(0);
    ASSERT_GT(breite_mm, 0);
    const struct {
        const char* text;
        const char* name;
        const char* faktor;
        double f;
    } zeilen[] = {
        {"CM", "cm", "0,1", 0.1},           {"m", "m", "0,001", 0.001},
        {"Km", "km", "1E-6", 0.000001},     {"inch", "in", "0,03937", 0.03937},
        {"feet", "ft", "0,0032786", 0.0032786}, {"yard", "yd", "0,001094", 0.001094},
        {"miles", "mls", "5,399568E-7", 0.0000005399568}, {"mm", "mm", "1", 1},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.text);
        laufen(QStringLiteral("/einheit %1 DEF").arg(QLatin1String(z.text)));
        laufen(QStringLiteral("einheit umrfaktor workb"));
        ASSERT_EQ(stapel().size(), 3);
        EXPECT_EQ(stapel()[0], QLatin1String(z.name));
        EXPECT_EQ(stapel()[1], QString::fromLatin1(z.faktor).replace(QLatin1Char(','), komma));
        EXPECT_NEAR(platform::zahl_lesen(stapel()[2]).value_or(0), breite_mm * z.f, breite_mm * z.f * 1e-12);
    }
}

// Values that are only near a number: SIN of 180 and COS of 90 written
// "90,0" are tiny but not zero; RND of 10 lies in 0..9; ROTATE keeps
// "cursorx" and "cursory" on the same point of the sheet.
TEST_F(WalkWf, ComputedValuesNearTheirMark)
{
    editor_oeffnen();
    auto zahl = [](const QString& t) { return platform::zahl_lesen(t).value_or(1e300); };
    laufen(QStringLiteral("180 SIN 90,0 COS 10 RND"));
    ASSERT_EQ(stapel().size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(stapel()[i], QStringLiteral("0"));
        EXPECT_LT(std::fabs(zahl(stapel()[i])), 1e-15) << stapel()[i].toStdString();
    }
    bool ganz = false;
    const int r = stapel()[2].toInt(&ganz);
    EXPECT_TRUE(ganz && r >= 0 && r < 10) << stapel()[2].toStdString();

    laufen(QStringLiteral("0 ROTATE /cursorx 10 DEF /cursory 0 DEF 90 ROTATE cursorx cursory"));
    ASSERT_EQ(stapel().size(), 2);
    EXPECT_LT(std::fabs(zahl(stapel()[0])), 1e-9) << stapel()[0].toStdString();
    EXPECT_EQ(stapel()[1], QStringLiteral("-10"));
    EXPECT_EQ(meldetext(), QString());
    laufen(QStringLiteral("/cursorx 0 DEF /cursory -10 DEF -90 ROTATE cursorx cursory 0 ROTATE"));
    ASSERT_EQ(stapel().size(), 2);
    EXPECT_EQ(stapel()[0], QStringLiteral("10"));
    EXPECT_LT(std::fabs(zahl(stapel()[1])), 1e-9) << stapel()[1].toStdString();
}

} // namespace
