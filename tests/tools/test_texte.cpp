// The text family driven as the drawing surface drives it, with the editor
// replaced by a recorder: placing flow texts and notes, previews erased,
// undo steps, re-editing, and the text properties of the selection. Table
// points are view pixels (world = view * 2 + (100, 50)).

#include "werkzeugtest.h"

#include "model/anschluesse.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "platform/canvas_schrift.h"
#include "tools/texte.h"

#include <memory>

using namespace model;
using tools::Ttexteditordaten;

namespace {

// Places and changes texts while a recorder stands in for the editor dialog. A click that
// completes a tool's points reaches editor_zeigen, which first notes in vorbelegt what the editor
// was opened with and then either cancels or lets antwort fill in the user's input. The tool
// breaks that input into lines and stores it, and the tests read the record back. Since widths
// come from a replacement text measurement, the expected line breaks can be worked out by hand.
class Texte : public Werkzeugtest {
protected:
    void SetUp() override
    {
        Werkzeugtest::SetUp();
        // Loops call SetUp() again on the same fixture object, and each round expects to find its
        // own editor call first in the list.
        vorbelegt.clear();
        familienart = Tfamilie::texte;
        tools::texte_anmelden();
        platform::textmessung_ersetzen(std::make_shared<platform::Rastertextmessung>(0.5));
        auto& t = tools::texteanschluesse();
        t.vorgaben_lesen = [] { return tools::Ttextvorgaben{"Arial", 5, 0, 0x0000FF, 0x00FF00}; };
        t.vorgaben_schreiben = [this](const QString& s, float h) { zurueck = {s, h}; };
        t.editor_zeigen = [this](Ttexteditordaten& d) {
            // A copy taken before antwort changes d, so the entry holds the presets and not the
            // answer.
            vorbelegt.push_back(d);
            // Returning false stands for the cancelled dialog, in which case d stays as it was.
            if (abbrechen) return false;
            antwort(d);
            return true;
        };
    }
    // What the user does in the editor.
    std::function<void(Ttexteditordaten&)> antwort = [](Ttexteditordaten& d) {
        d.absaetze = {{"aa bb cc", "11000000"}};
    };
    bool abbrechen = false;
    std::vector<Ttexteditordaten> vorbelegt;
    std::pair<QString, float> zurueck;

    static const Tfliestextdaten* fliesstext(int32_t p) { return fliesstext_datensatz(p); }
    // Lines are counted from 1 in the record, so index 0 is skipped. f must not be null.
    static QStringList zeilen(const Tfliestextdaten* f)
    {
        QStringList r;
        for (int k = 1; k <= f->zeilenanzahl; ++k) r << f->zeilen[size_t(k)];
        return r;
    }
};

TEST_F(Texte, AFlowTextAtAPointIsOneUndoStepWithTheEditorsLinesAndStyles)
{
    starten(fnr::fliesstext);
    // 5 mm: a character is 34.5 × 1.02 tenths of a mm; 25 mm hold two words.
    antwort = [](Ttexteditordaten& d) {
        d.absaetze = {{"aa bb cc", "11000000"}, {"dd", "00"}};
        d.zeilenbreite = 25;
        d.format = 0; // word wrap on, left
        d.schrift = "Courier";
        d.hoehe = 5;
        d.winkel = 30;
    };
    const int8_t vorher = pw.undoschritt;
    klick(50, 60);
    ASSERT_EQ(vorbelegt.size(), 1u);
    EXPECT_EQ(vorbelegt[0].schrift, "Arial");
    EXPECT_FLOAT_EQ(vorbelegt[0].hoehe, 5);
    // Without settings the editor opens with their defaults: 150 mm, no wrap.
    EXPECT_EQ(vorbelegt[0].zeilenbreite, 150);
    EXPECT_EQ(vorbelegt[0].format, 4);
    const auto a = aktuelle();
    ASSERT_EQ(a.size(), 1u);
    const Tfliestextdaten* f = fliesstext(a[0]);
    ASSERT_NE(f, nullptr);
    // A character is about 3.52 mm wide, so 25 mm hold seven. "aa bb cc" needs eight and breaks
    // after the second space, which stays at the end of its line; the style string is cut at the
    // same place.
    EXPECT_EQ(zeilen(f), QStringList({"aa bb ", "cc", "dd"}));
    EXPECT_EQ(f->formate[1], "110000");
    EXPECT_DOUBLE_EQ(f->x, wx(50));
    EXPECT_DOUBLE_EQ(f->y, wy(60));
    EXPECT_FLOAT_EQ(f->breite, 25);
    EXPECT_EQ(f->schriftart, "Courier");
    EXPECT_FLOAT_EQ(f->winkel, 30);
    EXPECT_EQ(f->farbe, 0x0000FFu);
    EXPECT_EQ(f->ausrichtung, 0);
    EXPECT_EQ(pw.undoschritt, vorher + 1);
    // Font and height from the editor are written back as the new defaults.
    EXPECT_EQ(zurueck, std::make_pair(QString("Courier"), 5.0f));
    EXPECT_TRUE(bildschirm_leer());
    EXPECT_EQ(stufe(), 1);
    // The next text starts at the angle and line width used last.
    klick(80, 60);
    ASSERT_EQ(vorbelegt.size(), 2u);
    EXPECT_FLOAT_EQ(vorbelegt[1].winkel, 30);
    EXPECT_EQ(vorbelegt[1].zeilenbreite, 25);
    // Two texts were placed, each as its own step, so it takes two steps back to empty the store.
    schritt_zurueck();
    schritt_zurueck();
    EXPECT_TRUE(aktuelle().empty());
}

TEST_F(Texte, CancelledOrEmptyEditorCreatesNothing)
{
    starten(fnr::fliesstext);
    abbrechen = true;
    const int8_t vorher = pw.undoschritt;
    klick(50, 60);
    abbrechen = false;
    // Paragraphs without a character count as no text, even though the editor was confirmed; the
    // undo counter stays put in both cases.
    antwort = [](Ttexteditordaten& d) { d.absaetze = {{"", ""}, {"", ""}}; };
    klick(50, 60);
    EXPECT_EQ(vorbelegt.size(), 2u);
    EXPECT_TRUE(aktuelle().empty());
    EXPECT_EQ(pw.undoschritt, vorher);
}

TEST_F(Texte, WithoutWordWrapTheFormatIsFourAndTheWidthTheWidestLine)
{
    starten(fnr::fliesstext);
    antwort = [](Ttexteditordaten& d) {
        d.absaetze = {{"aa bb cc", "00000000"}, {"d", "0"}};
        d.format = 4;
        // Too narrow for even one character, so a tool that still wrapped would break these lines.
        // The stored width is measured from the text instead, about 28.2 mm.
        d.zeilenbreite = 3;
    };
    klick(50, 60);
    const Tfliestextdaten* f = fliesstext(aktuelle().at(0));
    EXPECT_EQ(zeilen(f), QStringList({"aa bb cc", "d"}));
    EXPECT_EQ(f->ausrichtung, 4);
    // 8 characters of 69 / 2 tenths, × 1.02, in mm.
    EXPECT_NEAR(f->breite, 8 * 34.5 * 1.02 / 10, 0.1);
}

TEST_F(Texte, DirectionToolsPresetTheAngleOfTheSecondPoint)
{
    struct Tfall {
        // winkel is the angle from the first click to the second for fliesstext_oben, and 90 more
        // for fliesstext_links: straight up gives 90 and 180, to the right 0 and 90.
        int funktion;
        std::pair<int, int> p2;
        float winkel;
    };
    const Tfall faelle[] = {
        {fnr::fliesstext_oben, {100, 40}, 90},  // straight up
        {fnr::fliesstext_links, {100, 40}, 180},
        {fnr::fliesstext_oben, {150, 100}, 0},
        {fnr::fliesstext_links, {150, 100}, 90},
        {fnr::fliesstext_oben, {100, 160}, 270},
        {fnr::fliesstext_links, {100, 160}, 360}, // only above 360 wraps
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.funktion);
        SetUp();
        starten(f.funktion);
        klick(100, 100);
        EXPECT_EQ(stufe(), 2);
        // Stops 5 pixels beside the target first, so a preview has to be replaced before the
        // click.
        bewegen(f.p2.first + 5, f.p2.second);
        bewegen(f.p2.first, f.p2.second);
        EXPECT_FALSE(bildschirm_leer()) << "the preview shows";
        klick(f.p2.first, f.p2.second);
        ASSERT_EQ(vorbelegt.size(), 1u);
        EXPECT_FLOAT_EQ(vorbelegt[0].winkel, f.winkel);
        EXPECT_TRUE(bildschirm_leer());
        EXPECT_EQ(stufe(), 1);
        const Tfliestextdaten* t = fliesstext(aktuelle().at(0));
        // The text sits at the first click; the second one gives just the direction.
        EXPECT_DOUBLE_EQ(t->x, wx(100));
        EXPECT_FLOAT_EQ(t->winkel, f.winkel);
    }
}

TEST_F(Texte, ANoteSitsOnItsLedgeWithALeaderInOneStep)
{
    struct Tfall {
        int p3x;
        bool rechts;
    };
    // Point 2 is at x = 150, so 40 puts the end of the ledge to its left and 300 to its right.
    for (const Tfall f : {Tfall{40, false}, Tfall{300, true}}) {
        SCOPED_TRACE(f.p3x);
        SetUp();
        pw.hinweispfeil = 3;
        pw.hinweisstift = 7;
        antwort = [](Ttexteditordaten& d) {
            d.absaetze = {{"eins", "0000"}, {"zwei", "0000"}, {"drei", "0000"}};
            d.hoehe = 5;
            d.zeilenabstand = 100;
        };
        starten(fnr::hinweistext);
        klick(100, 200);
        klick(150, 100);
        EXPECT_EQ(stufe(), 3);
        bewegen(f.p3x + 3, 120);
        klick(f.p3x, 120);
        EXPECT_TRUE(bildschirm_leer());
        const auto a = aktuelle();
        ASSERT_EQ(a.size(), 3u);
        const Tfliestextdaten* t = fliesstext(a[0]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->ausrichtung, 4);
        EXPECT_FLOAT_EQ(t->winkel, 0);
        // y: point 2 − 5 × 1.2 × 1.38 / 2 − 5 × 2 × 1.38 / 2 (view).
        EXPECT_NEAR(t->y, wy(100 - 4.14 - 6.9), 1e-4);
        // On the right the text is moved back by its own width, halved from world to view units,
        // so that it ends with the ledge. On the left it begins at the ledge's outer end.
        const double x = f.rechts ? f.p3x - t->breite_vorzeichen / 2 : f.p3x;
        EXPECT_NEAR(t->x, wx(x), 1e-4);
        const Tliniendaten* fuehrung = linie_datensatz(a[1]);
        const Tliniendaten* ablage = linie_datensatz(a[2]);
        ASSERT_TRUE(fuehrung && ablage);
        EXPECT_DOUBLE_EQ(fuehrung->x1, wx(100));
        EXPECT_DOUBLE_EQ(fuehrung->y2, wy(100));
        EXPECT_DOUBLE_EQ(ablage->x2, wx(f.p3x));
        // The ledge is level: it keeps the y of point 2, although the third click was at 120.
        EXPECT_DOUBLE_EQ(ablage->y2, wy(100));
        EXPECT_EQ(fuehrung->linienanfang, 3);
        EXPECT_EQ(fuehrung->linienende, 0);
        EXPECT_EQ(fuehrung->stift, 7);
        EXPECT_EQ(pw.aktueller_stift, 4) << "the current pen is put back";
        EXPECT_EQ(undoschritt_lesen(a[0]), undoschritt_lesen(a[2]));
        // Text, leader and ledge share one step, so one undo clears them together.
        schritt_zurueck();
        EXPECT_TRUE(aktuelle().empty());
    }
}

TEST_F(Texte, EscapeInTheSecondStageErasesThePreviewAndCreatesNothing)
{
    starten(fnr::hinweistext);
    klick(100, 100);
    bewegen(150, 120);
    familie().abbruch();
    EXPECT_TRUE(bildschirm_leer());
    EXPECT_EQ(stufe(), 1);
    EXPECT_TRUE(vorbelegt.empty());
}

TEST_F(Texte, ReEditingShowsParagraphsAndRewritesTheTextInPlaceAsOneStep)
{
    schritt_beginnen();
    const QStringList ein = {"eins zwei ", "drei", "vier"};
    for (int k = 0; k < ein.size(); ++k) {
        // The lines are staged in pw, counted from 1, with one style character for each text
        // character, before fliesstext_hinzufuegen() makes the element.
        pw.fliesstext_zeilen[k + 1] = ein[k];
        pw.fliesstext_formate[k + 1] = QString(ein[k].size(), '0');
    }
    fliesstext_hinzufuegen("Arial", 3, 30, 40, 50, 5, 10, 1, 0x123, 0x456, 0, 0, 0, 120);
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    const int32_t p = pw.einfuegeposition;
    antwort = [](Ttexteditordaten& d) { d.absaetze.push_back({"neu", "111"}); };
    ASSERT_TRUE(tools::fliesstext_editieren(p));
    ASSERT_EQ(vorbelegt.size(), 1u);
    const Ttexteditordaten& v = vorbelegt[0];
    ASSERT_EQ(v.absaetze.size(), 2u);
    // The trailing space marks a wrapped line, so "drei" is joined to it. "drei" itself ends
    // without a space and therefore closes the paragraph.
    EXPECT_EQ(v.absaetze[0].text, "eins zwei drei");
    EXPECT_EQ(v.absaetze[1].text, "vier");
    EXPECT_EQ(v.zeilenbreite, 50);
    EXPECT_EQ(v.format, 1);
    EXPECT_EQ(v.zeilenabstand, 120);
    EXPECT_EQ(v.farbe, 0x123u);
    const auto a = aktuelle();
    ASSERT_EQ(a.size(), 1u);
    const Tfliestextdaten* f = fliesstext(a[0]);
    // The joined paragraph has 14 characters, about 49.3 mm, and now fits the 50 mm on one line,
    // so the old break is gone.
    EXPECT_EQ(zeilen(f), QStringList({"eins zwei drei", "vier", "neu"}));
    EXPECT_EQ(f->formate[3], "111");
    EXPECT_DOUBLE_EQ(f->x, wx(30));
    EXPECT_DOUBLE_EQ(f->y, wy(40));
    EXPECT_EQ(f->ausrichtung, 1);
    EXPECT_EQ(f->zeilenabstand, 120);
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    schritt_zurueck();
    // Undo brings back the original three lines with their old break, not a newly broken text.
    EXPECT_EQ(zeilen(fliesstext(aktuelle().at(0))), ein);

    // Cancelled: nothing changes; no flow text: nothing opens.
    abbrechen = true;
    EXPECT_FALSE(tools::fliesstext_editieren(aktuelle().at(0)));
    EXPECT_FALSE(tools::fliesstext_editieren(999));
    // The first edit and the cancelled one opened the editor; position 999 was turned away before
    // that.
    EXPECT_EQ(vorbelegt.size(), 2u);
}

TEST_F(Texte, PropertiesSetAndClearStyleBitsOfSelectedFlowTextsOnly)
{
    schritt_beginnen();
    pw.fliesstext_zeilen[1] = "abc";
    // A character holds the sum of the style bits: up to 9 as a digit, above that as the code of
    // the value plus 55. So 4 is "4" and 32 is 87, "W".
    pw.fliesstext_formate[1] = "0W4"; // plain, raised, underlined
    fliesstext_hinzufuegen("Arial", 1, 0, 0, 50, 5, 0, 0, 0, 0, 0, 0, 0, 100);
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    // A single-line text is selected along with the flow text to show that it is left alone; the
    // transfer below reports 1, not 2.
    text_hinzufuegen("einzeln", "Arial", 0, 0, 5, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    for (int32_t p : aktuelle()) auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    const int8_t vorher = pw.undoschritt;

    tools::Ttexteigenschaften e;
    e.stile_geaendert = stil_fett;
    e.stile_an = stil_fett;
    EXPECT_EQ(tools::texteigenschaften_uebertragen(e, true), 1);
    // Looks the flow text up afresh at each call, so it does not depend on the position staying
    // the same across the undo copy.
    auto formate = [&] {
        for (int32_t p : aktuelle())
            if (const auto* f = fliesstext(p)) return f->formate[1];
        return QString();
    };
    // Bold adds bit 1 to each character: 0, 32, 4 become 1, 33, 5.
    EXPECT_EQ(formate(), "1X5");
    // Subscript after superscript: bit 32 goes, bit 64 comes; bold goes again.
    e.stile_geaendert = stil_fett | stil_hochgestellt | stil_tiefgestellt;
    e.stile_an = stil_tiefgestellt;
    e.hoehe_geaendert = true;
    e.hoehe = 10;
    // With false the change joins the step opened by the first transfer. Underline is not among
    // the changed bits and survives: 1, 33, 5 become 64, 64, 68.
    EXPECT_EQ(tools::texteigenschaften_uebertragen(e, false), 1);
    EXPECT_EQ(formate(), "ww{"); // 64 = "w", 68 = "{"
    for (int32_t p : aktuelle())
        if (const auto* f = fliesstext(p)) {
            EXPECT_FLOAT_EQ(f->groesse, 10);
            EXPECT_EQ(f->zeilen[1], "abc") << "the lines are not broken again";
        } else if (const auto* t = text_datensatz(p)) {
            EXPECT_FLOAT_EQ(t->groesse, 5) << "single-line texts are not touched";
        }
    EXPECT_EQ(pw.undoschritt, vorher + 1) << "two transfers, one undo copy";
    schritt_zurueck();
    EXPECT_EQ(formate(), "0W4");
}

TEST_F(Texte, TheFamilyFillsTheReBreakHook)
{
    pw.fliesstext_zeilen[1] = "ab";
    pw.fliesstext_zeilen[2] = "cd";
    pw.fliesstext_formate[1] = pw.fliesstext_formate[2] = "00";
    pw.fliesstext_zeilenanzahl = 2;
    // Reached through the shared hook that SetUp() had the family fill, not by a direct call. It
    // works on the lines staged in pw; "ab" has no trailing space, so "cd" must not be drawn up to
    // it.
    anschluesse().fliesstext_umbrechen(10, "Arial");
    EXPECT_EQ(pw.fliesstext_zeilenanzahl, 2) << "two paragraphs stay two";
}

} // namespace
