/*
 * Routes mouse presses, moves and releases on the drawing area to the active tool, and starts,
 * clears and cancels tools. The function number in `pw` selects a tool family through sets of
 * numbers, and the click-stage flags select the handler within that family. Freehand drawing,
 * panning with the middle button and the pointer's double-click are dealt with here before any
 * handler is asked. Timers, scrolling, focus and cursor are reached through replaceable hooks.
 * Everything shares `pw`, `fensterwerte` and `eingabe`, so the order in which these are set
 * matters.
 */
#include "mainwindow/eingabe.h"

#include "mainwindow/ansicht.h"
#include "mainwindow/fensterwerte.h"
#include "mainwindow/flaeche.h"
#include "model/berechnungen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace fenster {

using model::pw;
using model::Tfamilie;

Teingabe eingabe;
DRALMIN_ZUSTAND_REGISTRIEREN(eingabe);

namespace {

// A range with both ends included. The constructor from a single number is implicit so that a set
// can mix numbers and ranges, as in {{10, 12}, 14}.
struct Tbereich {
    int von, bis;
    Tbereich(int n) : von(n), bis(n) {}
    Tbereich(int a, int b) : von(a), bis(b) {}
};
using Tmenge = std::initializer_list<Tbereich>;

// Both bounds count: with {{10, 12}, 14} the numbers 10, 12 and 14 are found, 13 is not.
bool enthalten(int n, Tmenge m)
{
    for (const auto& b : m)
        if (n >= b.von && n <= b.bis) return true;
    return false;
}

// Numbers of each family per stage: press and move. Stage 1 is the same for both.
bool linien(int n, int stufe, bool bewegung)
{
    (void)bewegung;
    // The later stages list the functions that need further points, so a number missing from a
    // stage has no handler there.
    switch (stufe) {
    case 1: return enthalten(n, {{1, 8}, {10, 12}, 14, 15, 25, 26, 28, 29, 36, 39, {42, 47}, 53, 135, {800, 802}, 810});
    // Function 39 takes part in stage 1 alone; the others of stage 1 all have a second stage.
    case 2: return n != 39 && linien(n, 1, false);
    case 3: return enthalten(n, {5, 6, {10, 12}, 14, 15, 29, {44, 46}});
    case 4: return enthalten(n, {5, 6, {10, 12}});
    default: return false;
    }
}

bool flaechen(int n, int stufe, bool)
{
    switch (stufe) {
    case 1:
    case 2: return enthalten(n, {9, {16, 24}, {30, 35}, 37, 38, {48, 52}});
    case 3: return enthalten(n, {{19, 24}, 30, 31, 33, 34, 38, {48, 50}});
    case 4: return enthalten(n, {{19, 22}, 24, 34});
    default: return false;
    }
}

bool pfeil(int n, int stufe, bool bewegung)
{
    switch (stufe) {
    case 1: return enthalten(n, {100, 107, 108, 120, {130, 134}, {139, 142}, {600, 602}, 604, 605});
    case 2:
        // Function 100 has a second-stage move but no second-stage press: its second point comes
        // from the release in `maus_losgelassen`. With 600 it is the other way round.
        if (bewegung) return enthalten(n, {100, 107, {110, 112}, {114, 119}, 139, 140, 142, 601, 602, 606});
        return enthalten(n, {107, {110, 112}, {114, 119}, 139, 140, 142, {600, 602}, 606});
    default: return false;
    }
}

bool werkzeug(int n, int stufe, bool)
{
    switch (stufe) {
    case 1: return enthalten(n, {{101, 106}, {121, 129}, 137, 138});
    case 2: return enthalten(n, {{101, 106}, {126, 129}, 137, 138});
    default: return false;
    }
}

bool konstruktion(int n, int stufe, bool bewegung)
{
    switch (stufe) {
    case 1: return enthalten(n, {{200, 213}, {803, 809}, 811, 812});
    case 2:
        // Function 207 takes a second press without a handler for the moves before it.
        if (bewegung) return enthalten(n, {{200, 206}, {208, 213}, {803, 809}, 811, 812});
        return konstruktion(n, 1, false);
    case 3: return enthalten(n, {212, 805, 807, 809});
    case 4: return enthalten(n, {212, 809});
    default: return false;
    }
}

bool messen(int n, int stufe, bool bewegung)
{
    // The one family with a fifth stage; the other sets end at stage 4 or earlier.
    switch (stufe) {
    case 1:
    case 2:
    case 5: return enthalten(n, {{300, 319}});
    case 3:
        // Compared with the press, 300, 313 and 316 have no third-stage move.
        if (bewegung) return enthalten(n, {{301, 303}, {306, 312}, 314, 315, {317, 319}});
        return enthalten(n, {{300, 303}, {306, 319}});
    case 4: return enthalten(n, {311, 312});
    default: return false;
    }
}

bool verlauf(int n, int stufe, bool bewegung)
{
    switch (stufe) {
    case 1:
    case 2: return enthalten(n, {{400, 407}});
    // Functions 404 and 406 follow the mouse in stage 3 but take no press there.
    case 3: return bewegung ? enthalten(n, {{400, 407}}) : enthalten(n, {{400, 403}, 405, 407});
    case 4: return bewegung ? enthalten(n, {{400, 407}}) : enthalten(n, {401, 405});
    default: return false;
    }
}

bool texte(int n, int stufe, bool)
{
    switch (stufe) {
    case 1: return enthalten(n, {{500, 504}});
    case 2: return enthalten(n, {{501, 504}});
    case 3: return n == 504;
    default: return false;
    }
}

bool architektur(int n, int stufe, bool)
{
    return (stufe == 1 || stufe == 2) && n >= 700 && n <= 705;
}

struct Tzeile {
    Tfamilie familie;
    bool (*nummern)(int, int, bool);
};
// No number belongs to two families, so the order of the rows does not affect the result. A new
// number has to keep to that, since the first match wins.
const Tzeile dispatchtabelle[] = {
    {Tfamilie::linien, linien},         {Tfamilie::flaechen, flaechen}, {Tfamilie::pfeil, pfeil},
    {Tfamilie::werkzeug, werkzeug},     {Tfamilie::konstruktion, konstruktion},
    {Tfamilie::messen, messen},         {Tfamilie::verlauf, verlauf},   {Tfamilie::texte, texte},
    {Tfamilie::architektur, architektur},
};

bool linienfamilie(int n) { return n != 39 && linien(n, 1, false); }

// Gives the hooks defaults that do nothing or answer "no", so the code below can call them without
// testing each one. The time source is the real tick counter, and the mouse button counts as up.
Teingabeanschluesse standard()
{
    Teingabeanschluesse a;
    a.setdummyfocus = [] {};
    a.panelfokus = [] {};
    a.fortschritt_sichtbar = [] { return false; };
    a.timer6 = [](bool) {};
    a.schieben_starten = [] {};
    a.hrollen = [](int) {};
    a.vrollen = [](int) {};
    a.koordinaten = [] {};
    a.textmenue_einrichten = [] {};
    a.ziehsymbol_einfuegen = [] {};
    a.cursor_setzen = [](Flaechencursor) {};
    a.hilfecursor = [] { return false; };
    a.sanduhr = [] { return false; };
    a.pfeilaktiv = [] {};
    a.linke_taste_unten = [] { return false; };
    a.ticks = [] { return platform::tickzaehler(); };
    a.einzelobjektrahmen_berechnen = [] {};
    a.optionen_zeigen = [] {};
    a.koordinateneingabe_sichtbar = [] { return false; };
    a.koordinateneingabe_einrichten = [] {};
    a.anzeigeschalter_einschalten = [](const QString&) {};
    a.menuein = [] {};
    a.texteingabe_abschliessen = [] {};
    a.flaechenrechteck = [] { return QRect(); };
    a.bildschirmrechteck = [] { return QRect(0, 0, 1920, 1080); };
    a.mauszeiger_zeigen = [](bool) {};
    a.koordinaten_werden_uebernommen = [] { return false; };
    a.makroeingabe_abbrechen = [] {};
    a.maus_bewegt = [] { return false; };
    a.messen_gezogen = [] { return false; };
    return a;
}
Teingabeanschluesse anschluesse = standard();
// The constant exists for its initialiser, which registers at program start a function that puts
// the default hooks back.
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });

// The input point of stage n in drawing-space pixels (for the reference point).
void referenzpunkt_nachziehen(int stufe)
{
    const int n = pw.funktionsnummer;
    if (stufe == 1 && (n == 130 || n == 140 || n == 141)) {
        // 130 keeps the marker erased, 140 and 141 keep it where it is.
        if (n == 130) referenzpunkt_zeichnen();
        return;
    }
    double x = 0, y = 0;
    if (stufe == 5) {
        // The fifth point is kept among the measuring points alone, as there are just four click
        // points. 9 and 10 are also what 2 * stufe - 1 and 2 * stufe give for stage 5.
        x = pw.messpunkte[9];
        y = pw.messpunkte[10];
    } else if (n >= 300 && n <= 399) {
        // Measuring points lie as x, y pairs from index 1 on: stage 3 uses 5 and 6.
        x = pw.messpunkte[2 * stufe - 1];
        y = pw.messpunkte[2 * stufe];
    } else {
        // Row 0 is a filler so that the stage can serve as index; the press returns on stage 0
        // before it gets here.
        const double* punkte[5][2] = {{nullptr, nullptr},
                                      {&pw.klickpunkt1_x, &pw.klickpunkt1_y},
                                      {&pw.klickpunkt2_x, &pw.klickpunkt2_y},
                                      {&pw.klickpunkt3_x, &pw.klickpunkt3_y},
                                      {&pw.klickpunkt4_x, &pw.klickpunkt4_y}};
        x = *punkte[stufe][0];
        y = *punkte[stufe][1];
    }
    // Drawing the marker a second time at the same place erases it. So it is drawn once at the old
    // position, moved, and drawn again; changing the position without the first call would leave
    // the old marker standing.
    referenzpunkt_zeichnen();
    // View pixels to drawing-space pixels: world / zoomfaktor.
    pw.referenzpunkt_x = x + pw.versatz_x / pw.zoomfaktor;
    // With a zoom factor of 2.5 an offset of 500 is 200 pixels, so a click at y = 100 gives 300.
    pw.referenzpunkt_y = y + pw.versatz_y / pw.zoomfaktor;
    referenzpunkt_zeichnen();
}

// The value is widened to 64 bits before `abs`, because the absolute value of the smallest 32-bit
// number does not fit into 32 bits.
uint32_t tick_absolut(const std::function<uint32_t()>& ticks)
{
    // The tick count is taken as the absolute value of its signed reading.
    return uint32_t(std::abs(int64_t(int32_t(ticks()))));
}

void freihand_beginnen(int x, int y)
{
    // The pen number is clamped to the pen table before it is used as an index.
    const int stift = std::clamp<int>(pw.freihandstift, 0, model::stiftanzahl);
    eingabe.freihand_stiftbreite = platform::runden(pw.stiftbreiten[stift] / 10000.0 / pw.zoomfaktor);
    // The stroke buffer counts from 1, so the point count is also the index of the last point.
    pw.polygonpunktanzahl = 1;
    pw.polygonpunkte_x[1] = x;
    pw.polygonpunkte_y[1] = y;
    fensterwerte.freihand_aktiv = 1;
}

// Draws just the newest segment straight onto the screen; the earlier ones are already there, so
// the cost per move does not grow with the stroke.
void freihand_zeichnen()
{
    const int n = pw.polygonpunktanzahl;
    if (n < 2) return;
    const bool flaeche = pw.funktionsnummer == 41;
    const TColor farbe = flaeche ? pw.flaechenfarbe : pw.linienfarbe;
    auf_bildschirm_zeichnen([&](platform::Canvas& c) {
        c.stift_setzen(farbe, eingabe.freihand_stiftbreite);
        c.stiftmodus_setzen(platform::Stiftmodus::kopieren);
        if (flaeche && n > 1) {
            // For an area, the triangle from the last segment to the first point is filled, so the
            // surface grows like a fan while the mouse moves.
            c.pinsel_setzen(pw.flaechenfarbe, platform::Pinselstil::voll);
            const QPoint dreieck[3] = {QPoint(platform::runden(pw.polygonpunkte_x[n - 1]), platform::runden(pw.polygonpunkte_y[n - 1])),
                                       QPoint(platform::runden(pw.polygonpunkte_x[n]), platform::runden(pw.polygonpunkte_y[n])),
                                       QPoint(platform::runden(pw.polygonpunkte_x[1]), platform::runden(pw.polygonpunkte_y[1]))};
            c.polygon(dreieck, 3);
        }
        c.bewegen_nach(platform::runden(pw.polygonpunkte_x[n - 1]), platform::runden(pw.polygonpunkte_y[n - 1]));
        c.linie_nach(platform::runden(pw.polygonpunkte_x[n]), platform::runden(pw.polygonpunkte_y[n]));
    });
}

// The stroke (view pixels, as the adders take them) becomes a polygon or,
// smoothed, a spline; the freehand pen and style are lent to it only.
void freihand_abschliessen()
{
    const bool flaeche = pw.funktionsnummer == 41;
    // Pen and line style are saved here and put back right after the object is added, before the
    // early return, so a refused object does not leave the freehand pen selected.
    const auto stift = pw.aktueller_stift;
    const auto stil = pw.aktueller_linienstil;
    // The undo step is opened before the object exists, and the new object is then tied to that
    // step.
    model::schritt_beginnen();
    pw.aktueller_stift = uint8_t(std::max<int>(0, pw.freihandstift));
    pw.aktueller_linienstil = flaeche ? -1 : 1;
    const TColor farbe = flaeche ? pw.flaechenfarbe : pw.linienfarbe;
    const bool angelegt = pw.freihand_glaetten ? model::spline_hinzufuegen(farbe) : model::polygon_hinzufuegen(farbe);
    pw.aktueller_stift = stift;
    pw.aktueller_linienstil = stil;
    pw.polygonpunktanzahl = 0;
    if (!angelegt) return;
    const int32_t p = pw.einfuegeposition;
    model::undoschritt_setzen(p, pw.undoschritt);
    model::undotausch_setzen(p, 0);
    objektzeichnen(p, 1);
}

bool beschaeftigt()
{
    return anschluesse.fortschritt_sichtbar() || fensterwerte.koordinateneingabe_sperre || pw.dateivorgang ||
           fensterwerte.eingabebereitschaft != 1;
}

// Step 11 of the press: the pointer tool's double-click.
bool doppelklick_bearbeiten(int x, int y)
{
    // While this flag is set, `maus_gedrueckt` and `maus_losgelassen` just note events that arrive
    // during the wait and start nothing.
    eingabe.doppelklick_wartet = 1;
    eingabe.doppelklick_gedrueckt = eingabe.doppelklick_losgelassen = 0;
    const bool doppelt = doppelklick_erkennen(anschluesse.linke_taste_unten, anschluesse.ticks);
    eingabe.doppelklick_wartet = 0;
    if (!doppelt) {
        // The release was swallowed during the wait. It is remembered here so that
        // `maus_gedrueckt` can deliver it after the press has been handled.
        eingabe.freigabe_nachholen = eingabe.doppelklick_losgelassen;
        return false;
    }
    // Clearing must come before the function number changes, because `clr` picks the family by
    // that number.
    clr();
    if (pw.auswahl_vorhanden) {
        rahmenloeschen();
        model::auswahl_aufheben();
    }
    if (pw.bearbeitungspunkte_aktiv) {
        anschluesse.einzelobjektrahmen_berechnen();
        pw.auswahl_vorhanden = 1;
        model::auswahl_aufheben();
    }
    pw.vorschaupunkt_x = pw.vorschaupunkt_y = -1;
    // Number 120 is lent for one call of the pointer's first-stage press. If the handler leaves it
    // in place, 100 returns; if it has switched to another function, that one stays.
    pw.funktionsnummer = 120;
    fensterwerte.klickauswahl_erfolgt = 0;
    // Shift makes this one click add to the selection; the flag is reset straight after the
    // handler.
    if (pw.umschalt_klick) fensterwerte.auswahl_ergaenzen = 1;
    if (auto h = model::werkzeugfamilie(Tfamilie::pfeil).klick[1]) h(x, y);
    fensterwerte.auswahl_ergaenzen = 0;
    if (pw.funktionsnummer == 120) pw.funktionsnummer = 100;
    return true;
}

} // namespace

// Returns the live hooks by reference, so assigning to a member takes effect with the next event.
Teingabeanschluesse& eingabeanschluesse() { return anschluesse; }

// Returns nothing when no family has the number at that stage, for instance 13 at any stage, or 39
// from stage 2 on.
std::optional<Tfamilie> eingabefamilie(int nummer, int stufe, bool bewegung)
{
    for (const auto& z : dispatchtabelle)
        if (z.nummern(nummer, stufe, bewegung)) return z.familie;
    return std::nullopt;
}

// The result can be null even for a known number, when the family has no handler entered for that
// stage; callers must test it.
model::Tstufenhandler stufenhandler(int nummer, int stufe, bool bewegung)
{
    const auto f = eingabefamilie(nummer, stufe, bewegung);
    if (!f || stufe < 1 || stufe > 5) return nullptr;
    const auto& e = model::werkzeugfamilie(*f);
    return bewegung ? e.bewegung[stufe] : e.klick[stufe];
}

// Chooses by function number alone, whatever the stage. Function 39 is left out, so clearing does
// not touch it, and the pointer set drops 108, 120, 130, 131, 133 and 134 from the stage 1 numbers
// while adding those that appear in stage 2.
std::optional<Tfamilie> loeschfamilie(int n)
{
    if (linienfamilie(n)) return Tfamilie::linien;
    if (flaechen(n, 1, false)) return Tfamilie::flaechen;
    if (enthalten(n, {100, 107, {110, 112}, {114, 119}, 132, {139, 142}, {600, 602}, {604, 606}})) return Tfamilie::pfeil;
    if (werkzeug(n, 1, false)) return Tfamilie::werkzeug;
    if (konstruktion(n, 1, false)) return Tfamilie::konstruktion;
    if (messen(n, 1, false)) return Tfamilie::messen;
    if (verlauf(n, 1, false)) return Tfamilie::verlauf;
    if (texte(n, 1, false)) return Tfamilie::texte;
    if (architektur(n, 1, false)) return Tfamilie::architektur;
    return std::nullopt;
}

// Differs from `loeschfamilie` on purpose of its callers' needs: 108, 120, 130 and 131 can be
// cancelled but 132 cannot, 205 is missing, 316 is the sole measuring function, and 700 to 705
// have no entry.
std::optional<Tfamilie> abbruchfamilie(int n)
{
    if (linienfamilie(n)) return Tfamilie::linien;
    if (flaechen(n, 1, false)) return Tfamilie::flaechen;
    if (enthalten(n, {100, 107, 108, {110, 112}, {114, 120}, 130, 131, {139, 142}, {600, 602}, {604, 606}}))
        return Tfamilie::pfeil;
    if (werkzeug(n, 1, false)) return Tfamilie::werkzeug;
    if (enthalten(n, {{200, 204}, {206, 213}, {803, 809}, 811, 812})) return Tfamilie::konstruktion;
    if (n == 316) return Tfamilie::messen;
    if (verlauf(n, 1, false)) return Tfamilie::verlauf;
    if (texte(n, 1, false)) return Tfamilie::texte;
    return std::nullopt;
}

// The lowest stage whose flag is 1 wins: with flags 2 and 3 both set the answer is 2. No flag set
// gives 0, which the mouse code takes as nothing to do.
int laufende_stufe()
{
    const uint8_t stufen[5] = {pw.klickstufe1, pw.klickstufe2, pw.klickstufe3, pw.klickstufe4, pw.klickstufe5};
    for (int i = 0; i < 5; ++i)
        if (stufen[i] == 1) return i + 1;
    return 0;
}

// Polls the button instead of waiting for events, and blocks for up to about 400 ms. Released
// after 80 ms and pressed again 120 ms later is a double-click; held for 150 ms is not, so a drag
// can begin.
bool doppelklick_erkennen(const std::function<bool()>& taste_unten, const std::function<uint32_t()>& ticks)
{
    // Phase one: up to 150 ms for the release; phase two: up to 250 ms for
    // the second press.
    const uint32_t start = tick_absolut(ticks);
    bool losgelassen = false;
    while (tick_absolut(ticks) - start < 150) {
        if (!taste_unten()) {
            losgelassen = true;
            break;
        }
    }
    if (!losgelassen) return false;
    const uint32_t start2 = tick_absolut(ticks);
    while (tick_absolut(ticks) - start2 < 250)
        if (taste_unten()) return true;
    return false;
}

// Adds a point only where the stroke bends by more than 3 degrees and otherwise moves the last
// point on, which keeps straight runs short. After (0,0) and (10,0), the point (20,0) replaces
// (10,0), while (20,5) deviates by about 27 degrees and is appended.
void freihandpunkt_anfuegen(double x, double y)
{
    int& n = pw.polygonpunktanzahl;
    // A repeated position is dropped, as a segment without length has no direction to compare.
    if (n >= 1 && pw.polygonpunkte_x[n] == x && pw.polygonpunkte_y[n] == y) return;
    if (n < 2) {
        ++n;
    } else {
        float alt = 0, neu = 0;
        model::richtungswinkel_berechnen(alt, pw.polygonpunkte_x[n - 1], pw.polygonpunkte_y[n - 1],
                                         pw.polygonpunkte_x[n], pw.polygonpunkte_y[n]);
        model::richtungswinkel_berechnen(neu, pw.polygonpunkte_x[n], pw.polygonpunkte_y[n], x, y);
        // Directions are 0..360: a stroke along 0 degrees wobbles between 359 and 1.
        double d = std::fmod(std::fabs(double(alt) - double(neu)), 360.0);
        // Folds the difference to the shorter way round: 359 and 1 differ by 358, which becomes 2
        // and adds no point.
        if (d > 180) d = 360 - d;
        if (d > 3) ++n;
    }
    pw.polygonpunkte_x[n] = x;
    pw.polygonpunkte_y[n] = y;
}

// The first matching rule wins, so help and hourglass outrank whatever the active function would
// show. The call can also change state: see the sheet edge below.
Flaechencursor flaechencursor_waehlen(int x, int y)
{
    if (anschluesse.hilfecursor()) return Flaechencursor::hilfe;
    if (anschluesse.sanduhr()) return Flaechencursor::sanduhr;
    if (fensterwerte.koordinateneingabe_sperre) return Flaechencursor::verboten;
    if (pw.funktionsnummer == 107) return Flaechencursor::lupe;
    if (pw.blattdarstellung && pw.funktionsnummer == 100) {
        const double x0 = pixel_x(pw.blatt_x), x1 = pixel_x(double(pw.blatt_x) + pw.blattbreite);
        const double ya = pixel_y(pw.blatt_y), yb = pixel_y(double(pw.blatt_y) + pw.blatthoehe);
        // The two pixel values are sorted, so the test holds whichever way the vertical axis runs.
        const double y0 = std::min(ya, yb), y1 = std::max(ya, yb);
        // An edge is hit within less than 2 pixels. The left edge also reaches 2 pixels beyond its
        // corners, the other three end at them.
        const bool kante = (std::fabs(x - x0) < 2 && y0 - 2 < y && y < y1 + 2) ||
                           (std::fabs(x - x1) < 2 && y0 < y && y < y1) ||
                           (x0 < x && x < x1 && std::fabs(y - y0) < 2) ||
                           (x0 < x && x < x1 && std::fabs(y - y1) < 2);
        if (kante) return Flaechencursor::verschieben;
        // Once the pointer has left the edge, a grip still marked is dropped and the window is
        // told to return to the pointer tool.
        if (fensterwerte.blattkante_gegriffen) {
            fensterwerte.blattkante_gegriffen = 0;
            anschluesse.pfeilaktiv();
        }
    }
    return Flaechencursor::pfeil;
}

namespace {
void druck_bearbeiten(const Tmausereignis& e);
}

void maus_gedrueckt(const Tmausereignis& e)
{
    if (eingabe.doppelklick_wartet) {
        // A press while the pointer tool waits for its double-click.
        if (e.knopf == Mausknopf::links) eingabe.doppelklick_gedrueckt = 1;
        return;
    }
    // Cleared first, so that only a release swallowed during this very press is delivered below.
    eingabe.freigabe_nachholen = 0;
    druck_bearbeiten(e);
    // A quick click: its release came while the press waited for a second
    // one, so the press is followed by its release now.
    if (eingabe.freigabe_nachholen) {
        eingabe.freigabe_nachholen = 0;
        maus_losgelassen(eingabe.wartende_freigabe);
    }
}

namespace {
void druck_bearbeiten(const Tmausereignis& e)
{
    fensterwerte.tastenrollen_aktiv = 0;
    // Functions 40 and 41 are in no family's set, so the freehand stroke is started here and not
    // by a stage handler.
    if (pw.funktionsnummer == 40 || pw.funktionsnummer == 41) freihand_beginnen(e.x, e.y);
    fensterwerte.auswahl_ergaenzen = 0;
    eingabe.timer6_an = 1;
    anschluesse.timer6(true);
    fensterwerte.oberflaeche_aktualisieren = 1;
    // "Exactly": the left button with just these keys and nothing else.
    const bool nur_links = e.knopf == Mausknopf::links && !e.rechts_unten && !e.mitte_unten && !e.doppelklick;
    pw.umschalt_klick = nur_links && e.umschalt && !e.strg && !e.alt;
    pw.strg_klick = nur_links && e.strg && !e.umschalt && !e.alt;
    // Alt counts even when Ctrl is held too, whereas Shift and Ctrl must each be the sole
    // modifier.
    fensterwerte.alt_klick = nur_links && e.alt && !e.umschalt;
    pw.trefferanzahl = 1;
    try {
        anschluesse.panelfokus();
        anschluesse.setdummyfocus();
        if (e.knopf == Mausknopf::rechts && fensterwerte.textbearbeitung_aktiv) {
            anschluesse.textmenue_einrichten();
            return;
        }
        if (e.knopf == Mausknopf::mitte) {
            eingabe.schieben_aktiv = 1;
            anschluesse.schieben_starten();
            // The anchor moves along with the drag, while the start stays put so that the release
            // can tell a click from a pan.
            eingabe.schiebeanker_x = eingabe.schiebestart_x = e.x;
            eingabe.schiebeanker_y = eingabe.schiebestart_y = e.y;
        }
        pw.cadimport_aktiv = 0;
        if (pw.aktuelle_ebene == 0) return;
        // True means the double-click has been dealt with completely. On false the same press goes
        // on below as a normal first click, after the wait.
        if (pw.funktionsnummer == 100 && pw.dateizugriff == 0 && doppelklick_bearbeiten(e.x, e.y)) return;
        if (beschaeftigt()) return;
        if (e.knopf != Mausknopf::links) return;
        // A one-time marker: it swallows one press and clears itself. Standing behind the button
        // test, it is used up by a left press alone.
        if (fensterwerte.klick_ignorieren) {
            fensterwerte.klick_ignorieren = 0;
            return;
        }
        if (fensterwerte.uebersichtklick_ignorieren) {
            fensterwerte.uebersichtklick_ignorieren = 0;
            return;
        }
        const int stufe = laufende_stufe();
        if (stufe == 0) return;
        // The marker is moved before the handler runs, while stage, function number and click
        // points still are those of this press.
        referenzpunkt_nachziehen(stufe);
        if (auto h = stufenhandler(pw.funktionsnummer, stufe, false)) h(e.x, e.y);
    } catch (...) {
        // A failing tool leaves its state as it stood; the press ends quietly.
    }
}
} // namespace

void maus_bewegt(const Tmausereignis& e)
{
    if ((pw.funktionsnummer == 40 || pw.funktionsnummer == 41) && fensterwerte.freihand_aktiv) {
        const int vorher = pw.polygonpunktanzahl;
        const double lx = pw.polygonpunkte_x[vorher], ly = pw.polygonpunkte_y[vorher];
        // A move that reports the same position again would just redraw the last segment.
        if (vorher < 1 || lx != e.x || ly != e.y) {
            freihandpunkt_anfuegen(e.x, e.y);
            freihand_zeichnen();
        }
    }
    // The timer started by a press is stopped by the first move after `oberflaeche_aktualisieren`
    // has gone back to 0.
    if (fensterwerte.oberflaeche_aktualisieren == 0 && eingabe.timer6_an) {
        eingabe.timer6_an = 0;
        anschluesse.timer6(false);
    }
    if (eingabe.schieben_aktiv) {
        if (e.x == eingabe.schiebeanker_x && e.y == eingabe.schiebeanker_y) return;
        // The view scrolls against the mouse, so the drawing follows it. A move of 10 pixels to
        // the right at zoom factor 2.5 scrolls by -25.
        anschluesse.hrollen(-platform::runden((e.x - eingabe.schiebeanker_x) * pw.zoomfaktor));
        pw.fadenkreuz_ungueltig = 1;
        // Moving the anchor on makes the next move scroll by its own distance alone and not by the
        // whole way since the press.
        eingabe.schiebeanker_x = e.x;
        anschluesse.vrollen(-platform::runden((e.y - eingabe.schiebeanker_y) * pw.zoomfaktor));
        eingabe.schiebeanker_y = e.y;
        return;
    }
    const int n = pw.funktionsnummer;
    if (n >= 608 && n <= 610) return;
    if (e.x < 1 || e.y < 1 || e.x >= flaechenbreite() || e.y >= flaechenhoehe()) return;
    try {
        if (!fensterwerte.ziehsymbol_datei.isEmpty()) {
            if (e.links_unten || e.rechts_unten) {
                // The undo position is noted before the symbol goes in, so it describes the state
                // before the drag.
                fensterwerte.ziehsymbol_undostand = {pw.undoschritt, pw.redoschritt};
                clr();
                fensterwerte.ziehen_aktiv = 1;
                anschluesse.ziehsymbol_einfuegen();
                // The drag joins the normal tool path at stage 2 with function 119: later moves
                // reach the pointer's second-stage handler, and the release takes the branch for
                // 110 to 119.
                pw.klickstufe1 = 0;
                pw.klickstufe2 = 1;
                pw.vorschaupunkt_x = pw.vorschaupunkt_y = -1;
                pw.funktionsnummer = 119;
                fensterwerte.ziehsymbol_abgelegt = 1;
            }
            anschluesse.panelfokus();
            // The file name is cleared even if no button is held, so a dropped drag does not
            // insert its symbol later.
            fensterwerte.ziehsymbol_datei.clear();
            anschluesse.setdummyfocus();
            return;
        }
        const Flaechencursor c = flaechencursor_waehlen(e.x, e.y);
        // The window is told about a cursor just when it changes, not on every move.
        if (c != eingabe.cursor) {
            eingabe.cursor = c;
            anschluesse.cursor_setzen(c);
        }
        if (pw.aktuelle_ebene == 0) return;
        // Focus goes back to the drawing area on every move, except while one of the coordinate or
        // number fields is in use.
        if (fensterwerte.eingabebereitschaft == 1 && !fensterwerte.koordinatenfeld_aktiv1 && !fensterwerte.koordinatenfeld_aktiv2 &&
            !fensterwerte.koordinatenfeld_aktiv3 && !fensterwerte.koordinatenfeld_aktiv4 && !fensterwerte.koordinatenfeld_aktiv5 &&
            !fensterwerte.zahlenfeld_fokus)
            anschluesse.setdummyfocus();
        fensterwerte.mausposition_x = e.x;
        fensterwerte.mausposition_y = e.y;
        // The position is stored above even when the window is busy; previews are not drawn until
        // it is ready again.
        if (anschluesse.fortschritt_sichtbar() || pw.drucken_aktiv || pw.fadenkreuz_ungueltig ||
            fensterwerte.koordinateneingabe_sperre || pw.dateivorgang || fensterwerte.eingabebereitschaft != 1)
            return;
        const int stufe = laufende_stufe();
        if (stufe == 1) {
            const int f = pw.funktionsnummer;
            // These functions work on an existing selection or leave it alone, so it survives
            // their moves. 139 belongs to them only while a polygon selection is being extended.
            const bool zeigerfunktion = enthalten(f, {100, 107, 109, 132, 134, 142, {600, 602}, 604, 605}) ||
                                        (f == 139 && pw.polygonauswahl_erweitern);
            if (pw.auswahl_vorhanden && !zeigerfunktion) {
                // Starting a drawing function drops the selection once the mouse moves.
                model::auswahl_aufheben();
                rahmenloeschen();
                pw.vorschaupunkt_x = pw.vorschaupunkt_y = -1;
            }
            if (auto h = stufenhandler(f, 1, true)) {
                h(e.x, e.y);
            } else {
                // A function without a first-stage handler, such as 40, still gets its first click
                // point and the coordinate display updated.
                pw.klickpunkt1_x = e.x;
                pw.klickpunkt1_y = e.y;
                anschluesse.koordinaten();
            }
        } else if (stufe > 1) {
            if (auto h = stufenhandler(pw.funktionsnummer, stufe, true)) h(e.x, e.y);
        }
    } catch (...) {
        // As with the press: a failing tool ends the move quietly.
    }
}

void maus_losgelassen(const Tmausereignis& e)
{
    if (eingabe.doppelklick_wartet) {
        if (e.knopf == Mausknopf::links) {
            // Just noted: `doppelklick_bearbeiten` reads the flag, and `maus_gedrueckt` passes the
            // stored event in here again once the wait is over.
            eingabe.doppelklick_losgelassen = 1;
            eingabe.wartende_freigabe = e;
        }
        return;
    }
    const int n = pw.funktionsnummer;
    if ((n == 40 || n == 41) && fensterwerte.freihand_aktiv) {
        const int k = pw.polygonpunktanzahl;
        // The end point is appended without the 3 degree test, so the stroke ends exactly where
        // the button was released.
        if (k < 1 || pw.polygonpunkte_x[k] != e.x || pw.polygonpunkte_y[k] != e.y) {
            pw.polygonpunktanzahl = k + 1;
            pw.polygonpunkte_x[k + 1] = e.x;
            pw.polygonpunkte_y[k + 1] = e.y;
            freihand_zeichnen();
        }
        // A click without movement leaves a single point and creates no object.
        if (pw.polygonpunktanzahl > 1) freihand_abschliessen();
        fensterwerte.freihand_aktiv = 0;
    }
    eingabe.schieben_aktiv = 0;
    if (n == 39 && e.knopf == Mausknopf::mitte && std::abs(e.x - eingabe.schiebestart_x) < 2 &&
        std::abs(e.y - eingabe.schiebestart_y) < 2) {
        // The middle button ends a macro's point input.
        pw.klickstufe1 = 1;
        anschluesse.makroeingabe_abbrechen();
        pw.klickstufe2 = 0;
    }
    if (pw.aktuelle_ebene == 0) return;
    // A release matters only while the second stage is open, that is when something was begun that
    // a drag can finish.
    if (pw.klickstufe2 != 1) return;
    try {
        const auto& pfeil = model::werkzeugfamilie(Tfamilie::pfeil);
        // For these functions the release itself is the second click.
        if (n == 100 || n == 606 || n == 107) {
            if (pfeil.klick[2]) pfeil.klick[2](e.x, e.y);
        } else if (n == 316 && anschluesse.messen_gezogen()) {
            const auto& messen = model::werkzeugfamilie(Tfamilie::messen);
            // A measurement dragged with the mouse is finished by the third-stage press handler;
            // without real movement it is cancelled.
            if (anschluesse.maus_bewegt()) {
                if (messen.klick[3]) messen.klick[3](e.x, e.y);
            } else if (messen.abbruch) {
                messen.abbruch();
            }
        } else if (n >= 110 && n <= 119) {
            // A release without movement is not a drag, so the operation is cancelled and nothing
            // is moved.
            if (anschluesse.maus_bewegt()) {
                // The reference point follows the drag.
                referenzpunkt_zeichnen();
                pw.referenzpunkt_x = pw.versatz_x / pw.zoomfaktor + pw.klickpunkt2_x;
                pw.referenzpunkt_y = pw.versatz_y / pw.zoomfaktor + pw.klickpunkt2_y;
                referenzpunkt_zeichnen();
                if (pfeil.klick[2]) pfeil.klick[2](e.x, e.y);
            } else if (pfeil.abbruch) {
                pfeil.abbruch();
            }
        }
    } catch (...) {
        // As with the press.
    }
}

// ---- Function start, clear and cancel ----

int linienenden_code(int eintrag, int groesse)
{
    // The size is packed above the entry in steps of 32, with 0 for the middle size. Entry 3 at
    // size 1 gives 3 + 96 = 99, and a missing choice of -1 counts as entry 0. Entries must stay
    // below 32 to keep the two parts separable.
    int zusatz = 0;
    switch (groesse) {
    case -2: zusatz = 32; break;
    case -1: zusatz = 64; break;
    case 1: zusatz = 96; break;
    case 2: zusatz = 128; break;
    default: zusatz = 0; break;
    }
    return std::max(0, eintrag) + zusatz;
}

// Prepares the function whose number is already in `pw.funktionsnummer`: it leaves single-object
// editing where needed, clears old input, opens stage 1 and makes the matching kind of element
// visible. Set the number before calling it.
void startparameter()
{
    pw.masstext_gewaehlt = 0;
    const int n = pw.funktionsnummer;
    try {
        if (pw.einzelobjekt_bearbeitung == 1 && fensterwerte.zoomwerkzeug_start == 0 && pw.nullpunktwerkzeug_start == 0 &&
            n != 601 && n != 602 && n != 142 && n != 100 && n != pw.letzte_nullpunktfunktion &&
            !(n == 139 && pw.polygonauswahl_erweitern)) {
            stuetzpunkte_loeschen();
            // The frame is computed while the object is still selected; the selection is dropped
            // afterwards and the redraw comes last.
            anschluesse.einzelobjektrahmen_berechnen();
            const auto& r = pw.auswahlrahmen;
            // The frame is turned into pixels with a margin of 10 on each side: min_x 200 at zoom
            // factor 2 gives 100 - 10 = 90.
            pw.aktualisierungsrahmen = {platform::runden(r.min_x / pw.zoomfaktor) - 10,
                                        platform::runden(r.min_y / pw.zoomfaktor) - 10,
                                        platform::runden(r.max_x / pw.zoomfaktor) + 10,
                                        platform::runden(r.max_y / pw.zoomfaktor) + 10};
            pw.teilaufbau = 1;
            model::auswahl_aufheben();
            figurzeichnen();
        }
        // Functions 601, 602 and 142 skip the clearing, so the input on the screen outlives their
        // start.
        if (n != 601 && n != 602 && n != 142) {
            clr();
            toolboxcursor();
        }
        // The stages are set after clearing and cancelling, so whatever those handlers leave in
        // the flags is overwritten.
        pw.klickstufe1 = 1;
        pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = pw.klickstufe5 = 0;
        flaeche.letzter_cursor_x = flaeche.letzter_cursor_y = -1;
        // The tools set XOR mode, clear brush and width 1 on every canvas
        // they take; nothing to prepare here.
        if (anschluesse.koordinateneingabe_sichtbar()) anschluesse.koordinateneingabe_einrichten();
        const uint32_t jetzt = tick_absolut(anschluesse.ticks);
        // The data structure is checked at a function start when more than 15 seconds have passed:
        // after a check at 100000 the next can come from 115001 on.
        if (jetzt > fensterwerte.pruefzeitpunkt + 15000) {
            model::datenstruktur_pruefen();
            fensterwerte.pruefzeitpunkt = tick_absolut(anschluesse.ticks);
        }
    } catch (...) {
        model::datenstruktur_pruefen();
    }
    anschluesse.optionen_zeigen();
    // The element kind a group draws becomes visible when its function starts.
    if (n == pw.letzte_hilfslinienfunktion && !pw.sichtbar_hilfslinien)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton12"));
    else if (n == pw.letzte_verlaufsfunktion && !pw.sichtbar_verlaeufe)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton152"));
    else if (n == pw.letzte_textfunktion && !pw.sichtbar_texte)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton16"));
    else if (n == pw.letzte_bemassungsfunktion && !pw.sichtbar_vermassung)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton17"));
    else if (n == pw.letzte_bitmapfunktion && !pw.sichtbar_bitmaps)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton18"));
    else if (n == pw.letzte_flaechenfunktion) {
        // Fill modes 1 and 4 need the areas visible, 2 and 3 the hatchings; other values switch
        // nothing on.
        if ((pw.fuellmodus == 1 || pw.fuellmodus == 4) && !pw.sichtbar_flaechen)
            anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton14"));
        else if ((pw.fuellmodus == 2 || pw.fuellmodus == 3) && !pw.sichtbar_schraffuren)
            anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton15"));
    }
}

// Drops the unfinished input of the current function without changing the function or its stage
// flags itself; callers such as `startparameter` set the stages afterwards. While running text is
// being edited it does nothing at all.
void clr()
{
    if (pw.fliesstext_bearbeitet != 0) return;
    try {
        pw.blinken_beenden = 1;
        if (const auto f = loeschfamilie(pw.funktionsnummer))
            if (auto loeschen = model::werkzeugfamilie(*f).loeschen) loeschen();
        if (fensterwerte.texteingabe_aktiv == 1) {
            // The flag goes down before the hooks run, so a nested `clr` would not end the same
            // text input twice.
            fensterwerte.texteingabe_aktiv = 0;
            anschluesse.menuein();
            anschluesse.texteingabe_abschliessen();
            figurzeichnen();
        }
        pw.referenz_geklickt1 = pw.referenz_geklickt2 = pw.referenz_geklickt3 = pw.referenz_geklickt4 = 0;
        flaeche.letzter_cursor_x = flaeche.letzter_cursor_y = -1;
        // A chosen dimension text is released together with its selection, but not while
        // coordinates are being taken over. If the zoom tool is starting, frame and selection stay
        // and just the two flags are reset.
        if (pw.masstext_gewaehlt == 1 && !anschluesse.koordinaten_werden_uebernommen()) {
            if (!fensterwerte.zoomwerkzeug_start) {
                rahmenloeschen();
                model::auswahl_aufheben();
            }
            pw.masstext_gewaehlt = 0;
            pw.masstext_verschiebbar = 0;
        }
    } catch (...) {
        model::datenstruktur_pruefen();
    }
}

// `abbruch_laeuft` is 1 exactly while the family's cancel handler runs. On an exception it is
// reset before the exception goes on to the caller. `escape_taste` calls the handlers directly and
// does not set it.
void funktionsabbruch()
{
    pw.abbruch_laeuft = 1;
    try {
        if (const auto f = abbruchfamilie(pw.funktionsnummer))
            if (auto abbruch = model::werkzeugfamilie(*f).abbruch) abbruch();
    } catch (...) {
        pw.abbruch_laeuft = 0;
        throw;
    }
    pw.abbruch_laeuft = 0;
}

void cursorclip(bool an)
{
    const int n = pw.funktionsnummer;
    // With the large crosshair the system pointer is hidden inside the area, except for functions
    // 501 and 130 to 132.
    const bool zeiger_verstecken = pw.fadenkreuz_gross && n != 501 && n != 130 && n != 131 && n != 132;
    auto grenze = [](const QRect& r) {
        fensterwerte.cursorgrenze_links = r.left();
        fensterwerte.cursorgrenze_oben = r.top();
        // Left plus width is one past the last pixel, unlike `QRect::right`: a 1920 wide area from
        // 0 gives 1920, not 1919.
        fensterwerte.cursorgrenze_rechts = r.left() + r.width();
        fensterwerte.cursorgrenze_unten = r.top() + r.height();
    };
    // The flag makes a second call with the same value leave pointer and limit alone.
    if (an && !fensterwerte.cursorgrenze_aktiv) {
        grenze(anschluesse.flaechenrechteck());
        fensterwerte.cursorgrenze_aktiv = 1;
        if (zeiger_verstecken) anschluesse.mauszeiger_zeigen(false);
    } else if (!an && fensterwerte.cursorgrenze_aktiv) {
        grenze(anschluesse.bildschirmrechteck());
        fensterwerte.cursorgrenze_aktiv = 0;
        if (zeiger_verstecken) anschluesse.mauszeiger_zeigen(true);
    }
    // In this mode the limit is the whole screen even when the area was set just above; the active
    // flag keeps its value.
    if (pw.grenzenlos == 1) grenze(anschluesse.bildschirmrechteck());
}

void toolboxcursor()
{
    if (!fensterwerte.cursorgrenze_aktiv) return;
    // The limit is lifted first, so the cancel handler already runs with the pointer free.
    cursorclip(false);
    funktionsabbruch();
    flaeche.letzter_cursor_x = flaeche.letzter_cursor_y = -1;
}

// 0 is in no family's set, so presses and moves find no handler afterwards.
void funktionaus() { pw.funktionsnummer = 0; }

void escape_taste()
{
    const int n = pw.funktionsnummer;
    auto abbrechen = [](Tfamilie f) {
        if (auto h = model::werkzeugfamilie(f).abbruch) h();
    };
    try {
        // A horizontal or vertical guide line in stage 1 only loses its preview.
        if (pw.klickstufe1 == 1 && (n == 800 || n == 801)) abbrechen(Tfamilie::linien);
        // The functions named here run their family's own cancel handler, including 39, 311 and
        // 702, for which `abbruchfamilie` has no entry. All others, also 800 and 801 after losing
        // their preview, take the last branch.
        if (n == 25 || n == 39) {
            abbrechen(Tfamilie::linien);
        } else if (n == 311) {
            abbrechen(Tfamilie::messen);
        } else if (n == 9 || n == 35) {
            abbrechen(Tfamilie::flaechen);
        } else if (n == 702) {
            abbrechen(Tfamilie::architektur);
        } else if (n == 107) {
            abbrechen(Tfamilie::pfeil);
        } else {
            // The collected input is dropped; nothing is created.
            clr();
            // Stage 1 is enough to start over: `laufende_stufe` takes the lowest flag, so a later
            // stage still set does not count.
            pw.klickstufe1 = 1;
            pw.polygonpunktanzahl = 0;
        }
    } catch (...) {
        // As with the mouse: a failing cancel leaves the state as it got.
    }
}

bool funktion_verfuegbar(int nummer)
{
    // A function counts as available when its family has a first-stage press handler entered. For
    // 40 and 41 the answer is false, as they belong to no family.
    return stufenhandler(nummer, 1, false) != nullptr;
}

} // namespace fenster
