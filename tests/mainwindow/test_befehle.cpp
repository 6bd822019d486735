// Selection-dependent command states and the end of a press: freehand
// strokes become elements, drags of the pointer tool finish or cancel.

#include "fenster_test.h"
#include "layers_views_print/ansicht.h"
#include "model/befehlszustand.h"
#include "input/eingabe.h"
#include "input/fensterwerte.h"
#include "model/elementdaten.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QMap>
#include <optional>

using model::pw;

namespace {

// Feeds hand-made press, move and release events straight into the fenster input functions, then
// reads the outcome from the shared state in pw and fensterwerte or from counters raised by
// replaced hooks. That state is global, so a test sets the function number and, where they matter,
// the click stages before it sends an event. The last test sends no mouse events: it starts the
// real window and refreshes the command states after changing the selection.
class Mausauf : public Fenstertest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the values set below have the last word.
        Fenstertest::SetUp();
        model::objektspeicher_initialisieren();
        fenster::fensterwerte.eingabebereitschaft = 1;
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        // With the offsets below, a pixel becomes world units as pixel * 0.5 + offset: x 10 gives
        // 105, y 60 gives 230.
        pw.zoomfaktor = 0.5;
        pw.versatz_x = 100;
        pw.versatz_y = 200;
        druck::ansicht.breite = 800;
        druck::ansicht.hoehe = 600;
    }
    static fenster::Tmausereignis ereignis(fenster::Mausknopf k, int x, int y)
    {
        fenster::Tmausereignis e;
        e.knopf = k;
        // Derived from the button alone: a move built with `keiner` reports the left button as up
        // even in mid-stroke, and a left release reports it as down.
        e.links_unten = k == fenster::Mausknopf::links;
        e.x = x;
        e.y = y;
        return e;
    }
};

TEST_F(Mausauf, FreihandstrichWirdZumElement)
{
    struct Tfall {
        int funktion;
        uint8_t glaetten;
        int art;
        int16_t stil;
    };
    // Function 40 gives a polygon of style 1 and 41 one of style -1, while smoothing turns the
    // stroke of 40 into a spline. The style in the spline row is not compared.
    const Tfall faelle[] = {{40, 0, int(model::art_polygon), 1}, {41, 0, int(model::art_polygon), -1},
                            {40, 1, int(model::art_spline), 1}};
    for (const auto& f : faelle) {
        // Emptied each round, so the new element has index 1.
        model::objektspeicher_leeren();
        pw.funktionsnummer = int16_t(f.funktion);
        pw.freihand_glaetten = f.glaetten;
        pw.aktueller_stift = 2;
        pw.aktueller_linienstil = 3;
        // Differs from the current pen 2, so the check for 7 shows which pen the stroke took.
        pw.freihandstift = 7;
        fenster::maus_gedrueckt(ereignis(fenster::Mausknopf::links, 10, 10));
        fenster::maus_bewegt(ereignis(fenster::Mausknopf::keiner, 50, 10));
        // The release adds the third point: y[2] is later expected to be 230, which comes from
        // this 60.
        fenster::maus_losgelassen(ereignis(fenster::Mausknopf::links, 50, 60));
        ASSERT_EQ(pw.objektanzahl, 1) << f.funktion;
        EXPECT_EQ(int(model::objektart_lesen(1)), f.art);
        EXPECT_EQ(fenster::fensterwerte.freihand_aktiv, 0);
        // Pen and style were lent to the stroke only.
        EXPECT_EQ(pw.aktueller_stift, 2);
        EXPECT_EQ(pw.aktueller_linienstil, 3);
        if (f.art == int(model::art_polygon)) {
            const auto* d = model::polygon_datensatz(1);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->linienstil, f.stil);
            EXPECT_EQ(d->stift, 7);
            EXPECT_DOUBLE_EQ(d->x[0], 10 * 0.5 + 100);   // world units
            EXPECT_DOUBLE_EQ(d->y[2], 60 * 0.5 + 200);
        }
    }
    // A stroke of one point adds nothing.
    model::objektspeicher_leeren();
    pw.funktionsnummer = model::fnr::freihandlinie;
    fenster::maus_gedrueckt(ereignis(fenster::Mausknopf::links, 10, 10));
    fenster::maus_losgelassen(ereignis(fenster::Mausknopf::links, 10, 10));
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_EQ(fenster::fensterwerte.freihand_aktiv, 0);
}

// At namespace scope, so the hook lambdas can count without capturing anything.
int pfeil_klick2 = 0, pfeil_abbruch = 0, messen_klick3 = 0, messen_abbruch = 0;

TEST_F(Mausauf, ZeigerZiehenEndetBeimLoslassen)
{
    // References to the live tool tables; the copies below put the old handlers back at the end.
    // The checks in between are EXPECT, which carries on after a failure, so the restore is still
    // reached.
    auto& pfeil = model::werkzeugfamilie(model::Tfamilie::pfeil);
    auto& messen = model::werkzeugfamilie(model::Tfamilie::messen);
    const auto pfeil_alt = pfeil, messen_alt = messen;
    pfeil.klick[2] = [](const model::Tklick&) { ++pfeil_klick2; };
    pfeil.abbruch = [] { ++pfeil_abbruch; };
    messen.klick[3] = [](const model::Tklick&) { ++messen_klick3; };
    messen.abbruch = [] { ++messen_abbruch; };
    bool bewegt = false, gezogen = true;
    auto& a = fenster::eingabeanschluesse();
    // Reads the local by reference, so the loop steers the answer by assigning `bewegt`.
    a.maus_bewegt = [&bewegt] { return bewegt; };
    a.messen_gezogen = [&gezogen] { return gezogen; };
    struct Tfall {
        int funktion;
        bool bewegt;
        int klick2, abbruch, klick3, messabbruch;
    };
    // 100 and 606 finish even without movement, 107 and 110 are tried with it, and 119 without it
    // cancels. 316 takes its third click if moved and cancels if not; 120 and 1 call none of the
    // four handlers.
    const Tfall faelle[] = {
        {100, false, 1, 0, 0, 0}, {606, false, 1, 0, 0, 0}, {107, true, 1, 0, 0, 0}, {110, true, 1, 0, 0, 0},
        {119, false, 0, 1, 0, 0}, {316, true, 0, 0, 1, 0},  {316, false, 0, 0, 0, 1}, {120, true, 0, 0, 0, 0},
        {1, true, 0, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        pfeil_klick2 = pfeil_abbruch = messen_klick3 = messen_abbruch = 0;
        pw.funktionsnummer = int16_t(f.funktion);
        // Stages 0 and 1 mean the first click is done and the second is awaited, the state in
        // which a release can finish the drag.
        pw.klickstufe1 = 0, pw.klickstufe2 = 1;
        bewegt = f.bewegt;
        fenster::maus_losgelassen(ereignis(fenster::Mausknopf::links, 20, 20));
        EXPECT_EQ(pfeil_klick2, f.klick2) << f.funktion;
        EXPECT_EQ(pfeil_abbruch, f.abbruch) << f.funktion;
        EXPECT_EQ(messen_klick3, f.klick3) << f.funktion;
        EXPECT_EQ(messen_abbruch, f.messabbruch) << f.funktion;
    }
    // Stage 1: nothing finishes.
    pfeil_klick2 = 0;
    pw.funktionsnummer = model::fnr::markieren;
    pw.klickstufe1 = 1, pw.klickstufe2 = 0;
    fenster::maus_losgelassen(ereignis(fenster::Mausknopf::links, 20, 20));
    EXPECT_EQ(pfeil_klick2, 0);
    pfeil = pfeil_alt;
    messen = messen_alt;
}

TEST_F(Mausauf, MittlereTasteBeendetMakroeingabeNurAmPressort)
{
    int abgebrochen = 0;
    fenster::eingabeanschluesse().makroeingabe_abbrechen = [&abgebrochen] { ++abgebrochen; };
    pw.funktionsnummer = model::fnr::makroeingabe;
    // One pixel off on both axes still counts as the same spot; two pixels on either axis do not.
    const int versatz[][2] = {{0, 0}, {1, -1}, {2, 0}, {0, 2}};
    const int erwartet[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        abgebrochen = 0;
        pw.klickstufe1 = 0, pw.klickstufe2 = 1;
        fenster::maus_gedrueckt(ereignis(fenster::Mausknopf::mitte, 100, 100));
        fenster::maus_losgelassen(ereignis(fenster::Mausknopf::mitte, 100 + versatz[i][0], 100 + versatz[i][1]));
        EXPECT_EQ(abgebrochen, erwartet[i]) << i;
        // Holds for all four offsets: panning ends with the release whether or not the macro input
        // was cancelled.
        EXPECT_EQ(fenster::eingabe.schieben_aktiv, 0);
        if (erwartet[i]) {
            // Cancelling also puts the click stages back to the first one, from 0/1 to 1/0.
            EXPECT_EQ(pw.klickstufe1, 1);
            EXPECT_EQ(pw.klickstufe2, 0);
        }
    }
}

TEST_F(Mausauf, FensterSchaltetBefehleNachDerAuswahl)
{
    TFenster& f = starten();
    // Two plain lines selected.
    for (int i = 0; i < 2; ++i) {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, 0, i, 10, i);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        // The insert position still names the line just added, so this marks that line.
        model::auswahlmarke_setzen(pw.einfuegeposition, 1);
    }
    pw.auswahl_vorhanden = 1;
    // A command whose action is not connected yet stays greyed.
    platform::oberflaeche().befehle_aktualisieren();
    EXPECT_FALSE(f.aktion("Kopieren1")->isEnabled());
    // Once the commands have their actions the selection enables them.
    QObject::connect(f.aktion("Kopieren1"), &QAction::triggered, &f, [] {});
    platform::oberflaeche().befehle_aktualisieren();
    EXPECT_TRUE(f.aktion("Gruppieren2")->isEnabled());
    EXPECT_TRUE(f.aktion("Kopieren1")->isEnabled());
    // Only the flag is cleared and both lines keep their marks, yet the commands turn grey.
    pw.auswahl_vorhanden = 0;
    platform::oberflaeche().befehle_aktualisieren();
    EXPECT_FALSE(f.aktion("Gruppieren2")->isEnabled());
    EXPECT_FALSE(f.aktion("Kopieren1")->isEnabled());
}

} // namespace
