// Selectability: locks, layer and sub-layer protection and display, the scope
// switches, help lines, kinds' display switches, symbols; layer selection.

#include <map>

#include "auswahltest.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/sichtbarkeit.h"
#include "model/waehlbar.h"

using namespace model;

namespace {

// Checks which elements objekt_waehlbar accepts and which ones the layer and sub-layer selection
// commands pick. The fixture sets a base state in the global pw: layer 1 and sub-layer 1 are
// active, the other shown sub-layers are in scope and other layers are not. The tests place
// elements with auf, change a few switches and compare the answer for the function number passed
// in. Tests that run through a table of settings put the globals back after each row, because a
// leftover switch would change the next result.
class Waehlbar : public Auswahltest {
protected:
    void SetUp() override
    {
        Auswahltest::SetUp();
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.ebenenanzeigemodus = 1;
        for (int l = 1; l <= ebenenanzahl; ++l) {
            pw.aktuelle_unterebenen[size_t(l)] = 1;
            pw.unterebenenanzeigemodus[size_t(l)] = 1;
        }
        pw.auswahl_aktive_unterebene = 1;
        pw.auswahl_sichtbare_unterebenen = 1;
        pw.auswahl_sichtbare_ebenen = 0;
    }
    static int32_t auf(int32_t p, uint8_t ebene, uint8_t unterebene)
    {
        // Returning the position lets a test create and place an element in one expression.
        ebene_setzen(p, ebene);
        objekt_unterebene_setzen(p, unterebene);
        return p;
    }
};

TEST_F(Waehlbar, Sperren)
{
    const int32_t p = linie(0, 0, 1, 1);
    EXPECT_EQ(objekt_waehlbar(p, 0, pw.funktionsnummer), 1);
    EXPECT_EQ(objekt_waehlbar(0, 0, pw.funktionsnummer), 0);
    waehlen(p);
    // Locking works on the selection, so p has to be selected first. The lock holds until
    // erweiterte_suche or fixierte_waehlbar is set; each is tried alone and then put back to 0.
    auswahl_fixieren();
    EXPECT_EQ(fixiermarke_lesen(p), 1);
    EXPECT_EQ(objekt_waehlbar(p, 0, pw.funktionsnummer), 0);
    model::modellwerte.erweiterte_suche = 1;
    EXPECT_EQ(objekt_waehlbar(p, 0, pw.funktionsnummer), 1);
    model::modellwerte.erweiterte_suche = 0;
    pw.fixierte_waehlbar = 1;
    EXPECT_EQ(objekt_waehlbar(p, 0, pw.funktionsnummer), 1);
    pw.fixierte_waehlbar = 0;
    // Locks are no part of the history.
    schritt_beginnen();
    linie(5, 5, 6, 6);
    schritt_zurueck();
    EXPECT_EQ(fixiermarke_lesen(p), 1);
    fixierung_loesen();
    EXPECT_EQ(objekt_waehlbar(p, 0, pw.funktionsnummer), 1);
}

TEST_F(Waehlbar, NurAktuelleElemente)
{
    const int32_t p = linie(0, 0, 1, 1);
    // A negative step stands for a deleted element, a step above the current one for an undone
    // element. Neither belongs to the current drawing.
    undoschritt_setzen(p, -1);
    EXPECT_EQ(objekt_waehlbar(p, 0, pw.funktionsnummer), 0);
    undoschritt_setzen(p, int8_t(pw.undoschritt + 1));
    EXPECT_EQ(objekt_waehlbar(p, 0, pw.funktionsnummer), 0);
}

TEST_F(Waehlbar, EbenenUndUnterebenen)
{
    const int32_t eigen = auf(linie(0, 0, 1, 1), 1, 1);
    const int32_t andere_unterebene = auf(linie(0, 0, 1, 1), 1, 2);
    const int32_t andere_ebene = auf(linie(0, 0, 1, 1), 2, 1);
    // The last argument, 55, makes this a help line. It is on layer 2 and still selectable in the
    // base state, because help lines ignore the scope of layers until hilfslinien_auf_ebenen is 1.
    // Protection of their layer blocks them all the same.
    const int32_t hilfslinie = auf(linie(0, 0, 1, 1, 55), 2, 3);
    struct Fall {
        const char* name;
        std::function<void()> einstellen;
        uint8_t eigen, unterebene, ebene, hilfs;
    };
    const Fall faelle[] = {
        {"Grundeinstellung", [] {}, 1, 1, 0, 1},
        {"aktive Unterebene aus", [] { pw.auswahl_aktive_unterebene = 0; }, 0, 1, 0, 1},
        {"inaktive Unterebenen aus", [] { pw.auswahl_sichtbare_unterebenen = 0; }, 1, 0, 0, 1},
        {"inaktive Ebenen an", [] { pw.auswahl_sichtbare_ebenen = 1; }, 1, 1, 1, 1},
        {"Klickauswahl", [] { model::modellwerte.klickauswahl_aktiv = 1; }, 1, 1, 1, 1},
        {"Klickauswahl, Ebene 2 verborgen",
         [] {
             model::modellwerte.klickauswahl_aktiv = 1;
             pw.ebenenanzeigemodus = 2;
             pw.ebenensichtbarkeit[1] = 1;
         },
         1, 1, 0, 1},
        {"Ebene 2 geschuetzt",
         [] {
             // Index 2 protects layer 2 as a whole, while 64 + 2 in a later row addresses
             // sub-layer 2 of layer 1.
             pw.auswahl_sichtbare_ebenen = 1;
             pw.ebenenschutz[2] = 1;
         },
         1, 1, 0, 0},
        {"Ebene 2 geschuetzt, Fixierung aus",
         [] {
             pw.auswahl_sichtbare_ebenen = 1;
             pw.ebenenschutz[2] = 1;
             // The switch that admits locked elements also lifts the protection of a layer, so all
             // four elements become selectable.
             pw.fixierte_waehlbar = 1;
         },
         1, 1, 1, 1},
        {"Unterebene 1.2 geschuetzt", [] { pw.ebenenschutz[64 + 2] = 1; }, 1, 0, 0, 1},
        {"Unterebene 1.2 nicht gezeigt", [] { pw.unterebenenanzeigemodus[1] = 0; }, 1, 0, 0, 1},
        {"Hilfslinien auf Ebenen", [] { pw.hilfslinien_auf_ebenen = 1; }, 1, 1, 0, 0},
        {"Werkzeugfunktion sieht gezeigte Ebenen",
         [] {
             pw.funktionsnummer = model::fnr::linien_trimmen;
             model::modellwerte.klickauswahl_aktiv = 0;
             pw.auswahl_sichtbare_ebenen = 1;
         },
         1, 1, 1, 1},
    };
    for (const Fall& f : faelle) {
        // The rows change both global structures, so both are saved. A failed EXPECT does not
        // leave the loop, so the values are written back in that case too.
        const Tprogrammwerte gesichert = pw;
        const Tmodellwerte gesichert_modell = modellwerte;
        f.einstellen();
        SCOPED_TRACE(f.name);
        EXPECT_EQ(objekt_waehlbar(eigen, 0, pw.funktionsnummer), f.eigen);
        EXPECT_EQ(objekt_waehlbar(andere_unterebene, 0, pw.funktionsnummer), f.unterebene);
        EXPECT_EQ(objekt_waehlbar(andere_ebene, 0, pw.funktionsnummer), f.ebene);
        EXPECT_EQ(objekt_waehlbar(hilfslinie, 0, pw.funktionsnummer), f.hilfs);
        pw = gesichert;
        modellwerte = gesichert_modell;
    }
}

// The running tool is the value passed, not the window's function number: a
// construction or editing tool chosen from its panel reaches help lines on
// other shown layers, and the select-all commands pass the scope switches
// when the selection dialog allows it.
TEST_F(Waehlbar, LaufendesWerkzeug)
{
    const int32_t hilfs2 = auf(linie(0, 0, 1, 1, 55), 2, 3);
    const int32_t linie2 = auf(linie(0, 0, 1, 1), 2, 1);
    const int32_t unter12 = auf(linie(0, 0, 1, 1), 1, 2);
    // With help lines bound to their layers and inactive sub-layers out of scope, the pointer
    // reaches none of the three elements. What a row adds comes from the function passed or from
    // the exception switch.
    pw.hilfslinien_auf_ebenen = 1;
    pw.auswahl_sichtbare_unterebenen = 0;
    // A tool reaches the help line only if it matches one of these two remembered functions:
    // linien_trimmen and parallele do, abrunden does not.
    pw.letzte_werkzeugfunktion = fnr::linien_trimmen;
    pw.letzte_konstruktionsfunktion = fnr::parallele;
    auto ebene2_verborgen = [] {
        pw.ebenenanzeigemodus = 2;
        pw.ebenensichtbarkeit[1] = 1;
        pw.ebenensichtbarkeit[2] = 0;
    };
    struct Fall {
        const char* name;
        int16_t funktion;
        std::function<void()> einstellen;
        uint8_t hilfs, ebene, unterebene;
    };
    const Fall faelle[] = {
        {"Zeiger", fnr::markieren, [] {}, 0, 0, 0},
        {"Werkzeug aus der Leiste", fnr::linien_trimmen, [] {}, 1, 0, 0},
        {"Konstruktion aus der Leiste", fnr::parallele, [] {}, 1, 0, 0},
        {"anderes Werkzeug", fnr::abrunden, [] {}, 0, 0, 0},
        {"Werkzeug, Ebene 2 verborgen", fnr::linien_trimmen, ebene2_verborgen, 0, 0, 0},
        {"Alles waehlen mit Ausnahme", fnr::alle_sichtbaren_auswaehlen, [] { pw.auswahlgrenzen_ausnahme = 1; }, 1, 1, 1},
        {"Alles waehlen ohne Ausnahme", fnr::alle_sichtbaren_auswaehlen, [] { pw.auswahlgrenzen_ausnahme = 0; }, 0, 0, 0},
        {"Zeiger mit Ausnahme", fnr::markieren, [] { pw.auswahlgrenzen_ausnahme = 1; }, 0, 0, 0},
        {"Alles waehlen mit Ausnahme, Ebene 2 verborgen", fnr::alle_sichtbaren_auswaehlen,
         [&] {
             // The exception widens the scope but does not show what is hidden: both elements on
             // layer 2 drop out, and the one on sub-layer 1.2 remains.
             pw.auswahlgrenzen_ausnahme = 1;
             ebene2_verborgen();
         },
         0, 0, 1},
    };
    for (const Fall& f : faelle) {
        const Tprogrammwerte gesichert = pw;
        f.einstellen();
        // The window's number says the opposite of what is expected.
        pw.funktionsnummer = int16_t(f.hilfs || f.ebene || f.unterebene ? fnr::markieren : fnr::linien_trimmen);
        SCOPED_TRACE(f.name);
        EXPECT_EQ(objekt_waehlbar(hilfs2, 0, f.funktion), f.hilfs);
        EXPECT_EQ(objekt_waehlbar(linie2, 0, f.funktion), f.ebene);
        EXPECT_EQ(objekt_waehlbar(unter12, 0, f.funktion), f.unterebene);
        pw = gesichert;
    }
}

TEST_F(Waehlbar, AnzeigeschalterDerArten)
{
    const int32_t l = linie(0, 0, 1, 1);
    const int32_t h = linie(0, 0, 1, 1, 60);
    const int32_t f = polygon({{0, 0}, {1, 0}, {1, 1}}, -1);
    const int32_t s = polygon({{0, 0}, {1, 0}, {1, 1}}, -1);
    // The hatch name is the only difference between the two areas; it puts this one under the
    // hatch switch instead of the area switch.
    polygon_datensatz(s)->schraffur.schraffurname = QStringLiteral("Ziegel");
    const int32_t t = text(0, 0, QStringLiteral("x"));
    struct Fall {
        uint8_t Tprogrammwerte::*schalter;
        std::vector<int32_t> verborgen;
    };
    const Fall faelle[] = {
        {&Tprogrammwerte::sichtbar_linien, {l}},
        {&Tprogrammwerte::sichtbar_hilfslinien, {h}},
        {&Tprogrammwerte::sichtbar_flaechen, {f}},
        {&Tprogrammwerte::sichtbar_schraffuren, {s}},
        {&Tprogrammwerte::sichtbar_texte, {t}},
    };
    for (const Fall& c : faelle) {
        // Each row switches off one kind and must leave the other four selectable. Setting the
        // switch back to 1 lets the next row start with everything shown.
        pw.*c.schalter = 0;
        for (int32_t p : {l, h, f, s, t}) {
            const bool verborgen = std::find(c.verborgen.begin(), c.verborgen.end(), p) != c.verborgen.end();
            EXPECT_EQ(objekt_waehlbar(p, 0, pw.funktionsnummer), verborgen ? 0 : 1) << p;
        }
        pw.*c.schalter = 1;
    }
}

// The kinds that one display switch alone shows or hides, for drawing and
// for selecting; every other kind goes by its style or is not switched.
TEST(Anzeigeschalter, JedeArt)
{
    const std::map<int, const uint8_t*> erwartet = {
        {art_bemassung, &pw.sichtbar_vermassung}, {art_bild, &pw.sichtbar_bitmaps},
        {art_metafile, &pw.sichtbar_bitmaps},     {art_fuellbild, &pw.sichtbar_flaechen},
        {art_verlauf, &pw.sichtbar_verlaeufe},    {art_text, &pw.sichtbar_texte},
        {art_fliesstext, &pw.sichtbar_texte},
    };
    // Goes through all 256 values, so codes without an entry are covered too and must give a null
    // pointer. Addresses are compared, since the values of two switches may be equal.
    for (int a = 0; a < 256; ++a) {
        const auto e = erwartet.find(a);
        EXPECT_EQ(anzeigeschalter(Tobjektart(a)), e == erwartet.end() ? nullptr : e->second) << a;
    }
}

TEST_F(Waehlbar, SymboleNurBeiSichtbarenSymbolen)
{
    const int32_t b = anfang(QStringLiteral("Tisch.sym"));
    const int32_t m = linie(0, 0, 1, 1);
    ende();
    // The checks must run in drawing order: the answer for m at depth 1 depends on the name kept
    // from the check of b just before it.
    pw.sichtbar_symbole = 0;
    EXPECT_EQ(objekt_waehlbar(b, 0, pw.funktionsnummer), 1); // remembers the name
    EXPECT_EQ(objekt_waehlbar(m, 1, pw.funktionsnummer), 0);
    EXPECT_EQ(objekt_waehlbar(m, 0, pw.funktionsnummer), 1); // walks that do not count nesting
    pw.sichtbar_symbole = 1;
    EXPECT_EQ(objekt_waehlbar(m, 1, pw.funktionsnummer), 1);
}

TEST_F(Waehlbar, EbeneAuswaehlenOhneHilfslinien)
{
    auf(linie(0, 0, 1, 1), 1, 1);
    const int32_t a = auf(linie(0, 0, 1, 1), 2, 1);
    const int32_t h = auf(linie(0, 0, 1, 1, 50), 2, 1);
    const int32_t g = anfang();
    auf(g, 2, 1);
    const int32_t m1 = auf(linie(0, 0, 2, 2), 2, 1);
    const int32_t m2 = auf(linie(0, 0, 2, 2), 3, 1); // member on another layer
    const int32_t e = ende();
    // Members go by their own layer: m1 is picked, m2 on layer 3 is not. The group end e is picked
    // with its start although the test does not set its layer. The help line h stays out while
    // hilfslinien_auf_ebenen is 0.
    ebene_auswaehlen(2, 0);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{a, g, m1, e}));
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    (void)m2;
    alles_abwaehlen();
    pw.hilfslinien_auf_ebenen = 1;
    ebene_auswaehlen(2, 0);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{a, h, g, m1, e}));
}

TEST_F(Waehlbar, UnterebeneAuswaehlenErsetztDieAuswahl)
{
    const int32_t x = auf(linie(0, 0, 1, 1), 1, 1);
    const int32_t a = auf(linie(0, 0, 1, 1), 1, 2);
    const int32_t g = auf(anfang(), 1, 2);
    const int32_t m = auf(linie(0, 0, 1, 1), 1, 2);
    auf(linie(0, 0, 1, 1), 1, 3);
    const int32_t e = ende();
    // x is on another sub-layer and selected beforehand; its absence from the result shows that
    // the old selection is dropped and not extended.
    waehlen(x);
    unterebene_auswaehlen(2, pw.funktionsnummer);
    EXPECT_EQ(gewaehlt(), (std::vector<int32_t>{a, g, m, e}));
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    // No element is on sub-layer 9. The previous selection must go all the same, and
    // auswahl_vorhanden has to fall back to 0 with it.
    unterebene_auswaehlen(9, pw.funktionsnummer);
    EXPECT_TRUE(gewaehlt().empty());
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
}

} // namespace
