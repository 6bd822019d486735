// Interactive input keywords: how a wait begins, what the resume stores
// (user coordinates at a given scale, origin and rotation; the picked line,
// arc or symbol), INPUT and GETPINFO.

#include "macro/makrozeichnen.h"
#include "makrotest.h"

#include "macro/befehle_eingabe.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"

using model::pw;

namespace {

// A test here has two halves: lauf() runs the macro up to the keyword that waits, then antworten()
// plays the drawing area and lets the rest run. View, origin, scale and rotation are neutral after
// SetUp, so a test sets just what it examines.
class Eingabebefehle : public Makrotest {
protected:
    void SetUp() override
    {
        Makrotest::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.ebenenmassstab = {};
        pw.massstab = 100;
        pw.einheitenfaktor = 1;
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        pw.nullpunkt_x = pw.nullpunkt_y = 0;
        pw.koordinatendrehung = 0;
        // The line tool stands for whatever the user had active. A wait has to save this number
        // and the resume has to bring it back.
        pw.funktionsnummer = model::fnr::linie;
    }

    // The drawing area's answer, then the run goes on as the resume does.
    QStringList antworten(uint8_t taste, int32_t position = 0, double vx = 0, double vy = 0)
    {
        auto& w = makro::makrowerte;
        // The click is in view pixels; eingabe_uebernehmen() turns it into user coordinates with
        // the zoom, offset, origin and scale in pw.
        pw.klickpunkt1_x = vx;
        pw.klickpunkt1_y = vy;
        w.maustaste = taste;
        // Position 0 means that no element was picked.
        w.gewaehltes_objekt = position;
        makro::eingabe_uebernehmen();
        // The program pointer already stands behind the waiting keyword. If an end mark follows,
        // there is nothing left to run and the main loop is not entered.
        if (!makro::endet_lauf(w.programm.value(w.programmzeiger))) makro::hauptschleife();
        return stapel();
    }

    static QString variable(const char* name)
    {
        const int i = makro::variable_suchen(QString::fromUtf8(name));
        return i < 0 ? QStringLiteral("<fehlt>") : makro::makrowerte.variablenwerte[size_t(i)];
    }
    // Macro variables hold text with a decimal comma, so the program's own number reader turns
    // them back into a value that can be compared with a tolerance.
    static double zahlvariable(const char* name) { return double(model::zahltext_lesen(variable(name))); }
};

TEST_F(Eingabebefehle, AWaitSwitchesToFunction39AndTheRunStopsAfterTheKeyword)
{
    // One row per keyword with the flags it should raise. The cursor keywords differ in the figure
    // drawn at the crosshair, the picking ones in the kind of element waited for. The lower-case
    // getsymbol shows that the case of a keyword does not count.
    const struct {
        const char* schluesselwort;
        uint8_t linie, rechteck, versatz, warte_linie, warte_bogen, warte_symbol;
    } faelle[] = {
        {"GETCURSOR", 0, 0, 0, 0, 0, 0},     {"GETCURSORPLUS", 1, 0, 0, 0, 0, 0},
        {"GETCURSORBOX", 0, 1, 0, 0, 0, 0},  {"0 0 1 1 GETCURSORMOVE", 0, 0, 1, 0, 0, 0},
        {"GETLINE", 0, 0, 0, 1, 0, 0},       {"GETARC", 0, 0, 0, 0, 1, 0},
        {"getsymbol", 0, 0, 0, 0, 0, 1},
    };
    for (const auto& f : faelle) {
        const QString s = QString::fromUtf8(f.schluesselwort);
        pw.funktionsnummer = model::fnr::linie;
        makro::eingabewerte = {};
        makro::eingabewerte.fadenkreuz_rechteck = 1; // a figure of an earlier wait goes
        auto& w = makro::makrowerte;
        // The row before ended in a wait that nobody answered. Its flags would still be set and
        // would be mistaken for those of this keyword.
        w.makro_wartet = w.warte_auf_linie = w.warte_auf_bogen = w.warte_auf_symbol = 0;
        // Just "a" may be on the stack: "b" follows the keyword and has to stay unexecuted until
        // the answer comes. The four operands of GETCURSORMOVE are consumed.
        EXPECT_EQ(lauf("a " + s + " b"), QStringList{"a"}) << f.schluesselwort;
        EXPECT_EQ(pw.funktionsnummer, model::fnr::makroeingabe);
        EXPECT_EQ(w.gesicherte_funktionsnummer, model::fnr::linie);
        EXPECT_EQ(w.makro_wartet, 1);
        const auto& e = makro::eingabewerte;
        EXPECT_EQ(e.fadenkreuz_linie, f.linie) << f.schluesselwort;
        EXPECT_EQ(e.fadenkreuz_rechteck, f.rechteck) << f.schluesselwort;
        EXPECT_EQ(e.fadenkreuz_versatzrechteck, f.versatz) << f.schluesselwort;
        EXPECT_EQ(w.warte_auf_linie, f.warte_linie) << f.schluesselwort;
        EXPECT_EQ(w.warte_auf_bogen, f.warte_bogen) << f.schluesselwort;
        EXPECT_EQ(w.warte_auf_symbol, f.warte_symbol) << f.schluesselwort;
    }
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Eingabebefehle, TheResumeClearsTheWaitAndTheRunGoesOn)
{
    lauf("a GETCURSOR b");
    // "b" is pushed by this call, because the program continues from where it stopped.
    EXPECT_EQ(antworten(1), (QStringList{"a", "b"}));
    const auto& w = makro::makrowerte;
    EXPECT_EQ(w.makro_wartet, 0);
    EXPECT_EQ(pw.funktionsnummer, model::fnr::linie);
    // A keyword right before the end mark waits too, then the run ends.
    lauf("GETCURSOR");
    EXPECT_EQ(pw.funktionsnummer, model::fnr::makroeingabe);
    // No main loop runs after this answer, yet the mouse button still reaches its variable, since
    // storing comes before the check for the end mark.
    EXPECT_TRUE(antworten(3).isEmpty());
    EXPECT_EQ(variable("mousebutton"), "3");
}

TEST_F(Eingabebefehle, ThePointIsStoredInUserCoordinates)
{
    // World is click * zoom + offset; the user value is the distance from the origin times scale
    // times unit factor, with y negated. Second row: x = 10 * 0.5 + 100 = 105, then (105 - 100) *
    // 100 * 0.001 = 0.5; y = 20 * 0.5 + 200 = 210, then -(210 - 250) * 0.1 = 4. An own layer scale
    // of 50 halves both.
    const struct {
        double zoom, versatz_x, versatz_y, null_x, null_y, ebenenmassstab, faktor;
        float drehung;
        double klick_x, klick_y, x, y;
    } faelle[] = {
        {1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 1000, -2000},
        // world (105, 210), origin (100, 250), 1:100 in metres
        {0.5, 100, 200, 100, 250, 0, 0.001, 0, 10, 20, 0.5, 4},
        // the layer's own scale applies
        {0.5, 100, 200, 100, 250, 50, 0.001, 0, 10, 20, 0.25, 2},
        // turned system: the origin stays 0 0
        {0.5, 100, 200, 100, 250, 0, 0.001, 30, 0, 100, 0, 0},
        // turned by 90: a point right of the origin lies on the user's y axis (downwards)
        {1, 0, 0, 0, 0, 0, 1, 90, 10, 0, 0, -1000},
    };
    for (const auto& f : faelle) {
        pw.zoomfaktor = f.zoom;
        pw.versatz_x = int32_t(f.versatz_x);
        pw.versatz_y = int32_t(f.versatz_y);
        pw.nullpunkt_x = f.null_x;
        pw.nullpunkt_y = f.null_y;
        pw.ebenenmassstab[1] = f.ebenenmassstab;
        pw.einheitenfaktor = f.faktor;
        pw.koordinatendrehung = f.drehung;
        // Each row needs a fresh wait, because the answer of the row before has ended the last
        // one.
        lauf("GETCURSORBOX");
        antworten(1, 0, f.klick_x, f.klick_y);
        EXPECT_NEAR(zahlvariable("cursorx"), f.x, 1e-9) << f.klick_x << " " << f.drehung;
        EXPECT_NEAR(zahlvariable("cursory"), f.y, 1e-9) << f.klick_y << " " << f.drehung;
        EXPECT_EQ(variable("mousebutton"), "1");
    }
}

TEST_F(Eingabebefehle, GetcursorplusAndGetcursormovePlaceTheirFigures)
{
    pw.zoomfaktor = 0.5;
    pw.versatz_x = 100;
    pw.versatz_y = 40;
    makro::makrozeichnen.makropunkt_x = 130.3;
    makro::makrozeichnen.makropunkt_y = 60;
    // A value that neither keyword would compute by itself, so that a changed reference point can
    // be told from an untouched one.
    pw.referenzpunkt_x = pw.referenzpunkt_y = 7;
    lauf("GETCURSORBOX");
    EXPECT_EQ(pw.referenzpunkt_x, 7); // the box starts where the reference point was
    // The wait above was left unanswered, so the function number still is the one for macro input
    // and is put back by hand.
    pw.funktionsnummer = model::fnr::linie;
    lauf("GETCURSORPLUS");
    EXPECT_EQ(pw.referenzpunkt_x, 261); // 200 + 60.6, rounded to a pixel
    // The reference point is the macro point divided by the zoom with the view offset left in: 60
    // / 0.5 = 120, not (60 - 40) / 0.5 = 40.
    EXPECT_EQ(pw.referenzpunkt_y, 120);

    // Offsets in user units of the current layer; y stays in screen direction.
    pw.einheitenfaktor = 0.001;
    pw.funktionsnummer = model::fnr::linie;
    lauf("0 0.5 1 -2 GETCURSORMOVE");
    // Stored are both x values first, then both y values, so the middle operands change places: 1
    // / 0.001 / 100 = 10 comes before 0.5 / 0.001 / 100 = 5. The sign of -2 is kept.
    const std::array<double, 4> versatz{0, 10, 5, -20};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(makro::eingabewerte.versatzrechteck[i], versatz[i], 1e-9) << i;

    // Too few values or one that is no number: no wait begins.
    pw.funktionsnummer = model::fnr::linie;
    // A refused keyword leaves its operands on the stack, both when one is missing and when one is
    // no number.
    EXPECT_EQ(lauf("1 2 3 GETCURSORMOVE"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(lauf("1 2 x 4 GETCURSORMOVE"), (QStringList{"1", "2", "x", "4"}));
    EXPECT_EQ(pw.funktionsnummer, model::fnr::linie);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text, "Zuwenig Parameter für GETCURSORMOVE");
    EXPECT_EQ(meldungen[1].text, "Schwerer Fehler bei GETCURSORMOVE");
}

TEST_F(Eingabebefehle, GetlineAndGetarcReportThePickedElement)
{
    pw.zoomfaktor = 0.5;
    pw.versatz_x = 100;
    pw.versatz_y = 200;
    pw.nullpunkt_x = 100;
    pw.nullpunkt_y = 250;
    pw.einheitenfaktor = 0.001;
    pw.koordinatendrehung = 30; // turns the cursor, not the element data
    pw.aktueller_stift = 3;
    // Pen widths are stored in finer units than the macro reports: 3500 appears as 0,35 in
    // linewidth and arcwidth.
    pw.stiftbreiten[3] = 3500;
    pw.aktueller_linienstil = 2;
    // The elements are given in view pixels and pass through zoom and offset when added. The start
    // (10, 20) becomes world (105, 210), which GETLINE reports as 0,5 and 4. The arc radius of 10
    // becomes 5 in the world and is reported as 0,5.
    model::linie_hinzufuegen(platform::farbe_rgb(10, 20, 30), 10, 20, 30, 40);
    // The insert position names the element just added, so it has to be read before the arc is
    // added and moves it on.
    const int32_t linie = pw.einfuegeposition;
    model::bogen_hinzufuegen(platform::farbe_rgb(1, 2, 3), 20, 20, 10, 4, 10, 100, 15);
    const int32_t bogen = pw.einfuegeposition;

    const QString l = QString::number(linie), b = QString::number(bogen);
    // One program with four waits. Each call of antworten() runs to the next picking keyword, so
    // the answers below must come in this order: line, arc and two cancelled picks.
    lauf("GETLINE GETARC GETLINE GETARC");
    EXPECT_EQ(antworten(1, linie), QStringList{l});
    const struct {
        const char* name;
        const char* wert;
    } linienwerte[] = {{"linex1", "0,5"},     {"liney1", "4"},     {"linex2", "1,5"},    {"liney2", "3"},
                       {"linewidth", "0,35"}, {"linestyle", "2"},  {"linered", "10"},    {"linegreen", "20"},
                       {"lineblue", "30"}};
    for (const auto& v : linienwerte) EXPECT_EQ(variable(v.name), v.wert) << v.name;

    // The stack grows across the waits of a run; the position of the line is still below that of
    // the arc.
    EXPECT_EQ(antworten(1, bogen), (QStringList{l, b}));
    const struct {
        const char* name;
        const char* wert;
    } bogenwerte[] = {{"arcxm", "1"},    {"arcym", "4"},    {"arcrx", "0,5"},     {"arcry", "0,2"},
                      {"arcw1", "10"},   {"arcw2", "100"},  {"arcw3", "15"},      {"arcwidth", "0,35"},
                      {"arcstyle", "2"}, {"acred", "1"},    {"arcgreen", "2"},    {"arcblue", "3"}};
    for (const auto& v : bogenwerte) EXPECT_EQ(variable(v.name), v.wert) << v.name;

    // Escape: position 0, mouse button 2, the line variables 0; the arc
    // variables of the earlier GETARC stay.
    EXPECT_EQ(antworten(2), (QStringList{l, b, "0"}));
    EXPECT_EQ(variable("mousebutton"), "2");
    EXPECT_EQ(antworten(2), (QStringList{l, b, "0", "0"}));
    for (const char* n : {"linex1", "liney1", "linex2", "liney2"}) EXPECT_EQ(variable(n), "0") << n;
    EXPECT_EQ(variable("arcw2"), "100");
}

TEST_F(Eingabebefehle, GetsymbolPushesTheGroupNameWithoutTheSymbolExtension)
{
    const struct {
        const char* gruppenname;
        const char* gemeldet;
    } faelle[] = {{"Tisch.drs", "Tisch"}, {"Schrank.DET", "Schrank"}, {"Gruppe", "Gruppe"}, {"a.drs.x", "a.d"}};
    // An extension found anywhere in the name, in any case, costs the name its last four
    // characters. That is why "a.drs.x" becomes "a.d", while "Gruppe" without one stays whole.
    for (const auto& f : faelle) {
        pw.gruppenname = QString::fromUtf8(f.gruppenname);
        model::gruppenanfang_hinzufuegen();
        // The position wanted is that of the group's start mark, so it is read before the end mark
        // is added. The name must be in pw before the start mark takes it over.
        const int32_t p = pw.einfuegeposition;
        model::gruppenende_hinzufuegen();
        lauf("1 GETSYMBOL");
        EXPECT_EQ(antworten(1, p), (QStringList{"1", QString::fromUtf8(f.gemeldet)}));
    }
    // Nothing picked: nothing pushed, the line variables 0.
    lauf("1 GETSYMBOL");
    EXPECT_EQ(antworten(1, 0), QStringList{"1"});
    EXPECT_EQ(variable("liney2"), "0");
}

TEST_F(Eingabebefehle, InputReplacesTheQuestionByTheAnswer)
{
    QStringList fragen;
    // The hook stands in for the dialog: it records the question, answers the first with 42 and
    // later ones with an empty string.
    makro::makroeingabeanschluesse().frage_stellen = [&](const QString& frage) {
        fragen << frage;
        return fragen.size() == 1 ? QStringLiteral("42") : QString();
    };
    EXPECT_EQ(lauf("1 (Wie viele?) INPUT"), (QStringList{"1", "42"}));
    // An empty answer is still pushed, so the macro finds one value in place of its question.
    EXPECT_EQ(lauf("(Leer?) INPUT"), QStringList{""});
    EXPECT_EQ(fragen, (QStringList{"Wie viele?", "Leer?"}));
    EXPECT_TRUE(lauf("INPUT").isEmpty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Zuwenig Parameter für INPUT");
}

TEST_F(Eingabebefehle, GetpinfoReadsAndWritesTheDrawingInformation)
{
    model::projektdaten_init();
    pw.linienfarbe = platform::farbe_rgb(255, 0, 0);
    pw.aktueller_stift = 7;
    pw.aktueller_linienstil = -3;
    pw.aktuelle_ebene = 4;
    pw.aktuelle_unterebene = 2;
    makro::makrowerte.makroverzeichnis = QStringLiteral("/makros/");
    // A negative field number writes: -9 stores the text in field 9 and pushes nothing. The first
    // rows below read it back.
    EXPECT_TRUE(lauf("-9 (Neubau Schule) GETPINFO").isEmpty());
    // For field 9 a second operand of 1 asks for the field's name, 0 and -1 for its content. Field
    // 48 accepts even a letter there. Fields 51 and 53 are the red and blue parts of the line
    // colour, hence 255 and 0.
    const struct {
        const char* quelle;
        QString ergebnis;
    } faelle[] = {
        {"9 0 GETPINFO", "Neubau Schule"}, {"9 1 GETPINFO", "$ProjName"}, {"9 -1 GETPINFO", "Neubau Schule"},
        {"32 1 GETPINFO", model::makroversion}, {"48 x GETPINFO", "/makros/"}, {"49 0 GETPINFO", "7"},
        {"50 0 GETPINFO", "-3"}, {"51 0 GETPINFO", "255"}, {"53 0 GETPINFO", "0"}, {"54 0 GETPINFO", "4"},
        {"55 0 GETPINFO", "2"}, {"56 0 GETPINFO", ""},
    };
    for (const auto& f : faelle) EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)), QStringList{f.ergebnis}) << f.quelle;
    EXPECT_TRUE(meldungen.empty());

    // Refused are a field that is no number, one that is not whole, a second operand that is no
    // number where field 9 needs one, and a write to -58. Here both operands are gone afterwards,
    // unlike the lone 9 further down.
    const char* fehlerhaft[] = {"x 0 GETPINFO", "1,5 0 GETPINFO", "9 ja GETPINFO", "-58 a GETPINFO"};
    for (const char* q : fehlerhaft) {
        meldungen.clear();
        EXPECT_TRUE(lauf(QLatin1String(q)).isEmpty()) << q;
        ASSERT_EQ(meldungen.size(), 1u) << q;
        EXPECT_EQ(meldungen[0].text, "Ungültiger Parameter bei GETPINFO");
    }
    meldungen.clear();
    EXPECT_EQ(lauf("9 GETPINFO"), QStringList{"9"});
    EXPECT_EQ(meldungen[0].text, "Zuwenig Parameter für GETPINFO");
}

} // namespace
