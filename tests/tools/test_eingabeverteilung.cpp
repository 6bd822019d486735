// Which family takes a press or a move, the erase and cancel tables, the
// running stage, and what keys, click modifiers and Escape mean to the tools.

#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "picking/pickingwerte.h"
#include "testumgebung.h"
#include "tools/eingabeverteilung.h"

#include <optional>

using model::pw;
using model::Tfamilie;
namespace fnr = model::fnr;

namespace {

// These empty handlers serve as distinct addresses to compare; the tests don't call them.
void klick1(const model::Tklick&) {}
void klick2(const model::Tklick&) {}
void bewegung2(int, int) {}

model::Tklick letzter_klick;
int letzte_stufe = 0;
// Each S makes a function of its own, so letzte_stufe tells which table entry was really called,
// not which stage the caller asked for.
template <int S>
void klick_aufzeichnen(const model::Tklick& k)
{
    letzter_klick = k;
    letzte_stufe = S;
}

// Fixture that starts each test with empty tool families and puts the saved ones back afterwards.
// The families are shared by the whole program, so a handler left behind by one test would change
// what the next one finds.
class Eingabeverteilung : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        for (int i = 0; i < int(Tfamilie::anzahl); ++i) {
            // A reference into the shared table: the copy must be taken before the entry is
            // emptied, or there would be nothing to restore.
            auto& e = model::werkzeugfamilie(Tfamilie(i));
            gesichert[i] = e;
            e = {};
        }
    }
    void TearDown() override
    {
        // Restored before the base class tears down, in reverse order of SetUp.
        for (int i = 0; i < int(Tfamilie::anzahl); ++i) model::werkzeugfamilie(Tfamilie(i)) = gesichert[i];
        Testumgebung::TearDown();
    }
    model::Twerkzeugfamilie gesichert[size_t(Tfamilie::anzahl)];
};

// Checks the table that maps function number, stage and kind of input to a family. The fixture has
// emptied the families, so the answers can't depend on registered handlers.
TEST_F(Eingabeverteilung, DispatchtabelleWaehltFamilieJeNummerUndStufe)
{
    struct Tfall {
        int nummer, stufe;
        bool bewegung;
        // No value means that no family takes the input.
        std::optional<Tfamilie> familie;
    };
    const std::optional<Tfamilie> keine;
    // Press and move are separate entries. In stage 2, function 100 gives pfeil the move but not
    // the press, and 600 the press but not the move. A function can also skip stages: 606 has no
    // press in stage 1 but one in stage 2.
    const Tfall faelle[] = {
        {1, 1, false, Tfamilie::linien},       {39, 1, false, Tfamilie::linien},  // macro waits for a point
        {39, 2, false, keine},                 {39, 2, true, keine},
        {13, 1, false, keine},                 {27, 1, true, keine},              {40, 1, false, keine},
        {41, 2, true, keine},                  {5, 4, false, Tfamilie::linien},   {7, 3, false, keine},
        {135, 1, true, Tfamilie::linien},      {810, 2, false, Tfamilie::linien}, {29, 3, true, Tfamilie::linien},
        {9, 2, false, Tfamilie::flaechen},     {33, 3, false, Tfamilie::flaechen},{23, 4, false, keine},
        {34, 4, true, Tfamilie::flaechen},     {100, 1, false, Tfamilie::pfeil},  {100, 2, false, keine},
        {100, 2, true, Tfamilie::pfeil},       {600, 2, false, Tfamilie::pfeil},  {600, 2, true, keine},
        {109, 1, false, keine},                {113, 2, true, keine},             {603, 1, false, keine},
        {606, 1, false, keine},                {606, 2, false, Tfamilie::pfeil},  {608, 1, true, keine},
        {121, 1, false, Tfamilie::werkzeug},   {121, 2, false, keine},            {137, 2, true, Tfamilie::werkzeug},
        {125, 3, false, keine},                {207, 2, false, Tfamilie::konstruktion},
        {207, 2, true, keine},                 {809, 4, true, Tfamilie::konstruktion},
        {805, 4, false, keine},                {300, 3, false, Tfamilie::messen}, {300, 3, true, keine},
        {313, 3, true, keine},                 {316, 3, false, Tfamilie::messen}, {316, 3, true, keine},
        {312, 4, false, Tfamilie::messen},     {305, 5, true, Tfamilie::messen},  {319, 5, false, Tfamilie::messen},
        {404, 3, false, keine},                {404, 3, true, Tfamilie::verlauf}, {402, 4, false, keine},
        {402, 4, true, Tfamilie::verlauf},     {405, 4, false, Tfamilie::verlauf},{400, 5, true, keine},
        {500, 2, false, keine},                {501, 1, false, Tfamilie::texte},  {504, 3, true, Tfamilie::texte},
        {503, 3, false, keine},                {705, 2, true, Tfamilie::architektur}, {701, 3, false, keine},
        {450, 1, false, Tfamilie::bilder},     {451, 3, true, Tfamilie::bilder},  {455, 3, false, keine},
        {901, 1, false, keine},                {0, 1, true, keine},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(tools::eingabefamilie(f.nummer, f.stufe, f.bewegung), f.familie)
            << "Funktion " << f.nummer << " Stufe " << f.stufe << (f.bewegung ? " Bewegung" : " Druck");
}

TEST_F(Eingabeverteilung, StufenhandlerUndVerfuegbarkeitFolgenDenAngemeldetenHandlern)
{
    auto& linien = model::werkzeugfamilie(Tfamilie::linien);
    // Without handlers nothing starts but the freehand strokes the surface takes.
    EXPECT_EQ(tools::klickhandler(fnr::linie, 1), nullptr);
    EXPECT_FALSE(tools::funktion_verfuegbar(fnr::linie));
    EXPECT_TRUE(tools::funktion_verfuegbar(fnr::freihandlinie));
    EXPECT_TRUE(tools::funktion_verfuegbar(fnr::freihandflaeche));
    // The index is the stage itself, counted from 1.
    linien.klick[1] = klick1;
    linien.klick[2] = klick2;
    linien.bewegung[2] = bewegung2;
    EXPECT_EQ(tools::klickhandler(fnr::linie, 1), &klick1);
    EXPECT_EQ(tools::klickhandler(fnr::linie, 2), &klick2);
    EXPECT_EQ(tools::bewegungshandler(fnr::linie, 2), &bewegung2);
    // The same question was answered with no before the handlers were registered, so availability
    // follows the table of handlers and isn't fixed per function.
    EXPECT_TRUE(tools::funktion_verfuegbar(fnr::linie));
    // A registered handler is not taken where the table has no entry.
    EXPECT_EQ(tools::klickhandler(fnr::makroeingabe, 2), nullptr);
    // Stages run from 1 to 5. 0 and 6 must give null and not an entry beside the table.
    EXPECT_EQ(tools::klickhandler(fnr::linie, 0), nullptr);
    EXPECT_EQ(tools::klickhandler(fnr::linie, 6), nullptr);
    EXPECT_EQ(tools::klickhandler(fnr::keine, 1), nullptr);
}

TEST_F(Eingabeverteilung, DerDruckBringtDenEingabepunktSeinerStufeMit)
{
    auto& linien = model::werkzeugfamilie(Tfamilie::linien);
    // Entry 0 stays null because stages count from 1. Each other entry records its own number.
    linien.klick = {nullptr, klick_aufzeichnen<1>, klick_aufzeichnen<2>, klick_aufzeichnen<3>, klick_aufzeichnen<4>,
                    klick_aufzeichnen<5>};
    // Each stage gets values of its own, n.5 and 10 more, so a point taken from the wrong stage
    // shows at once.
    pw.klickpunkt1_x = 1.5, pw.klickpunkt1_y = 11.5;
    pw.klickpunkt2_x = 2.5, pw.klickpunkt2_y = 12.5;
    pw.klickpunkt3_x = 3.5, pw.klickpunkt3_y = 13.5;
    pw.klickpunkt4_x = 4.5, pw.klickpunkt4_y = 14.5;
    struct Fall {
        int stufe;
        double px, py;
    };
    // Stage 5 keeps no point of its own there: it takes the mouse position.
    const Fall faelle[] = {{1, 1.5, 11.5}, {2, 2.5, 12.5}, {3, 3.5, 13.5}, {4, 4.5, 14.5}, {5, 70, 80}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.stufe);
        // Reset per case, so that the stage recorded by the case before can't pass for this one.
        letzte_stufe = 0;
        // This variant takes the family directly. The one in tools, used further down, takes a
        // function number and goes through the dispatch table first.
        EXPECT_TRUE(model::klick_geben(Tfamilie::linien, f.stufe, 70, 80));
        EXPECT_EQ(letzte_stufe, f.stufe);
        // x and y are the mouse position in each stage; px and py are the input point of the stage
        // and may differ from it.
        EXPECT_EQ(letzter_klick.x, 70);
        EXPECT_EQ(letzter_klick.y, 80);
        EXPECT_DOUBLE_EQ(letzter_klick.px, f.px);
        EXPECT_DOUBLE_EQ(letzter_klick.py, f.py);
    }

    // A family that keeps its points elsewhere names them.
    linien.stufenpunkt = [](int stufe, double& x, double& y) { x = 100 + stufe, y = 200 + stufe; };
    // Stage 3 now yields 100 + 3 and 200 + 3, although klickpunkt3 still holds 3.5 and 13.5: the
    // family's own source wins.
    EXPECT_TRUE(model::klick_geben(Tfamilie::linien, 3, 70, 80));
    EXPECT_DOUBLE_EQ(letzter_klick.px, 103);
    EXPECT_DOUBLE_EQ(letzter_klick.py, 203);

    // Without a handler, outside stages 1..5 or where the table has no press
    // for the function, nothing is called.
    letzte_stufe = 0;
    linien.klick[2] = nullptr;
    EXPECT_FALSE(model::klick_geben(Tfamilie::linien, 2, 70, 80));
    EXPECT_FALSE(model::klick_geben(Tfamilie::linien, 0, 70, 80));
    EXPECT_FALSE(model::klick_geben(Tfamilie::linien, 6, 70, 80));
    // klick[3] is registered, but a line has no third press in the table. The arc below does have
    // one and reaches the same handler.
    EXPECT_FALSE(tools::klick_geben(fnr::linie, 3, 70, 80));
    // Still 0 after the four refused calls: the result was false and no handler ran either.
    EXPECT_EQ(letzte_stufe, 0);
    EXPECT_TRUE(tools::klick_geben(fnr::kreisbogen, 3, 70, 80));
    EXPECT_EQ(letzte_stufe, 3);
}

// The lowest active stage wins, so 0 1 1 0 0 gives 2, and 0 means that no stage runs. Only the
// value 1 counts as active: 2 0 1 0 0 gives 3, not 1.
TEST_F(Eingabeverteilung, LaufendeStufeIstDieErsteAktive)
{
    const struct {
        uint8_t s1, s2, s3, s4, s5;
        int stufe;
    } faelle[] = {{1, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 2}, {0, 0, 0, 0, 1, 5}, {0, 1, 1, 0, 0, 2},
                  {0, 0, 0, 0, 0, 0}, {2, 0, 1, 0, 0, 3}};
    for (const auto& f : faelle) {
        // The five flags are written together, since one left from the case before could be found
        // first.
        pw.klickstufe1 = f.s1, pw.klickstufe2 = f.s2, pw.klickstufe3 = f.s3, pw.klickstufe4 = f.s4, pw.klickstufe5 = f.s5;
        EXPECT_EQ(tools::laufende_stufe(), f.stufe) << int(f.s1) << int(f.s2) << int(f.s3) << int(f.s4) << int(f.s5);
    }
}

TEST_F(Eingabeverteilung, EscapeBeendetDieEingabeDerFamilieOderVerwirftSie)
{
    // No family to cancel in means that the input is dropped.
    const std::optional<Tfamilie> verwerfen;
    const struct {
        int funktion;
        uint8_t stufe1;
        bool vorschau;
        // The family that has to end its input, or none. It is separate from vorschau, which tells
        // whether a guide line's preview must go as well.
        std::optional<Tfamilie> abbrechen;
    } faelle[] = {
        {fnr::spline, 0, false, Tfamilie::linien},
        {fnr::makroeingabe, 1, false, Tfamilie::linien},
        {fnr::masskette, 0, false, Tfamilie::messen},
        {fnr::flaeche_polygon, 0, false, Tfamilie::flaechen},
        {fnr::flaeche_spline, 1, false, Tfamilie::flaechen},
        {fnr::wandzug, 0, false, Tfamilie::architektur},
        {fnr::bitmap_maskieren, 0, false, Tfamilie::bilder},
        {fnr::bitmap_polygonal_beschneiden, 0, false, Tfamilie::bilder},
        {fnr::lupe, 1, false, Tfamilie::pfeil},
        // A pointer drag is cancelled by the pointer itself.
        {fnr::verschieben, 0, false, Tfamilie::pfeil},
        {fnr::griff_links_unten, 0, false, Tfamilie::pfeil},
        {fnr::bearbeitungspunkt_verschieben, 0, false, Tfamilie::pfeil},
        {fnr::markieren, 0, false, verwerfen},
        // A guide line in stage 1 loses its preview, and its input is dropped.
        {fnr::hilfslinie_horizontal, 1, true, verwerfen},
        {fnr::hilfslinie_vertikal, 1, true, verwerfen},
        {fnr::hilfslinie_vertikal, 0, false, verwerfen},
        {fnr::linie, 0, false, verwerfen},
        {fnr::polygonzug, 0, false, verwerfen},
        {fnr::keine, 1, false, verwerfen},
    };
    for (const auto& f : faelle) {
        // The call only returns a decision, built from the function and the flag of stage 1. A
        // vertical guide line shows the effect of the flag: with 1 its preview has to go, with 0
        // there is none to remove.
        const auto e = tools::escape_entscheiden(f.funktion, f.stufe1);
        EXPECT_EQ(e.hilfslinienvorschau, f.vorschau) << f.funktion;
        EXPECT_EQ(e.abbrechen, f.abbrechen) << f.funktion;
    }
}

TEST_F(Eingabeverteilung, ModifikatorflagsNurBeiGenauEinerTaste)
{
    // Keys: a key-down sets each flag to "exactly this one"; a key-up clears
    // the flags whose key is not held alone any more.
    const struct {
        const char* name;
        bool gedrueckt, umschalt, strg, alt;
        // vorher is put into the three flags before the call. Starting from 1 shows that a flag is
        // really cleared and not just left alone.
        uint8_t vorher, umschalt_flag, strg_flag, alt_flag;
    } tasten[] = {
        {"Umschalt unten", true, true, false, false, 0, 1, 0, 0},
        {"Strg unten", true, false, true, false, 1, 0, 1, 0},
        {"Alt unten", true, false, false, true, 1, 0, 0, 1},
        {"Umschalt+Strg unten", true, true, true, false, 1, 0, 0, 0},
        {"Alt+Strg unten", true, false, true, true, 1, 0, 0, 0},
        {"losgelassen, Umschalt gehalten", false, true, false, false, 1, 1, 0, 0},
        {"losgelassen, nichts gehalten", false, false, false, false, 1, 0, 0, 0},
        {"losgelassen, Strg+Alt gehalten", false, false, true, true, 1, 0, 0, 0},
    };
    for (const auto& t : tasten) {
        // The Alt flag lives with the picking values, not in pw, so it has to be preset and
        // checked there.
        pw.umschalt_gedrueckt = pw.strg_gedrueckt = picking::pickingwerte.alt_gedrueckt = t.vorher;
        // Two keys held together cancel each other: Shift and Ctrl down turn three flags of 1 into
        // 0. On a release with Shift still held, only the Shift flag keeps its 1.
        tools::tastenmodifikatoren(t.gedrueckt, t.umschalt, t.strg, t.alt);
        EXPECT_EQ(pw.umschalt_gedrueckt, t.umschalt_flag) << t.name;
        EXPECT_EQ(pw.strg_gedrueckt, t.strg_flag) << t.name;
        EXPECT_EQ(picking::pickingwerte.alt_gedrueckt, t.alt_flag) << t.name;
    }
    // Clicks: only the left button alone; Alt also with Ctrl.
    const struct {
        // Clicks judge Alt differently from keys: Alt with Ctrl counts as Alt here, while the same
        // pair in the key table above clears the three flags. Shift with Alt still gives nothing.
        const char* name;
        bool nur_links, umschalt, strg, alt;
        uint8_t u, s, a;
    } klicks[] = {
        {"Umschalt", true, true, false, false, 1, 0, 0},
        {"Strg", true, false, true, false, 0, 1, 0},
        {"Alt", true, false, false, true, 0, 0, 1},
        {"Alt+Strg", true, false, true, true, 0, 0, 1},
        {"Umschalt+Alt", true, true, false, true, 0, 0, 0},
        {"Umschalt+Strg", true, true, true, false, 0, 0, 0},
        {"Strg, nicht nur links", false, false, true, false, 0, 0, 0},
        {"keine Taste", true, false, false, false, 0, 0, 0},
    };
    for (const auto& k : klicks) {
        // The click variant returns its flags instead of writing them to pw, so no preset is
        // needed.
        const auto m = tools::klickmodifikatoren(k.nur_links, k.umschalt, k.strg, k.alt);
        EXPECT_EQ(m.umschalt, k.u) << k.name;
        EXPECT_EQ(m.strg, k.s) << k.name;
        EXPECT_EQ(m.alt, k.a) << k.name;
    }
}

// The cases sit on the borders of the number ranges: drehen + 1 still keeps the selection, while
// drehen - 1 and spiegeln_mit_kopie + 1 don't. Marking by polygon keeps it only while the
// selection is being extended. That flag alone isn't enough, as the line with 1 shows.
TEST_F(Eingabeverteilung, AuswahlBleibtNurBeiDenFunktionenDesZeigers)
{
    const struct {
        int funktion;
        uint8_t erweitern;
        bool bleibt;
    } faelle[] = {
        {fnr::markieren, 0, true},       {fnr::lupe, 0, true},
        {fnr::zeiger_unbelegt2, 0, true}, {fnr::ursprung_setzen, 0, true},
        {fnr::referenzpunkt_setzen, 0, true}, {fnr::paralleldrehen, 0, true},
        {fnr::drehen, 0, true},          {fnr::spiegeln_mit_kopie, 0, true},
        {fnr::drehen + 1, 0, true},      {fnr::stuetzpunkte_unbelegt1, 0, true},
        {fnr::stuetzpunkte_unbelegt2, 0, true},
        {fnr::polygonfoermig_markieren, 1, true}, {fnr::polygonfoermig_markieren, 0, false},
        {fnr::spiegeln_mit_kopie + 1, 0, false}, {fnr::drehen - 1, 0, false},
        {fnr::linie, 1, false},          {fnr::keine, 0, false},
    };
    for (const auto& f : faelle) {
        // Set for each case, because the function reads the flag from pw and not from an argument.
        pw.polygonauswahl_erweitern = f.erweitern;
        EXPECT_EQ(tools::auswahl_bleibt_beim_bewegen(f.funktion), f.bleibt) << f.funktion << " " << int(f.erweitern);
    }
}

} // namespace
