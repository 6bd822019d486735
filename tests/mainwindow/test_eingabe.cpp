// Input of the drawing surface: the press or move reaching its family, the
// busy flags, the one-shot flags, modifier flags, freehand strokes, the pointer
// tool's double-click, and starting, clearing and cancelling functions.

#include "layers_views_print/ansicht.h"
#include "input/eingabe.h"
#include "input/fensterwerte.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "testumgebung.h"
#include "tools/eingabeverteilung.h"
#include "waechter_erwartet.h"

#include <optional>
#include <string>
#include <vector>

using model::pw;
using model::Tfamilie;

namespace {

struct Taufruf {
    std::string was;   // "klick2:linien", "bewegung1:pfeil", "loeschen:pfeil", "abbruch:texte"
    int x = 0, y = 0;
    int funktion = 0;
    int abbruch_laeuft = 0;
};
std::vector<Taufruf> aufrufe;

const char* familienname(Tfamilie f)
{
    static const char* namen[] = {"linien", "flaechen", "pfeil", "werkzeug", "konstruktion",
                                  "messen", "verlauf", "texte", "architektur"};
    return namen[size_t(f)];
}

// One recorder per family and stage, as plain function pointers.
template <int F, int S>
void klick(const model::Tklick& k)
{
    aufrufe.push_back({"klick" + std::to_string(S) + ":" + familienname(Tfamilie(F)), k.x, k.y, pw.funktionsnummer});
}
template <int F, int S>
void bewegung(int x, int y)
{
    aufrufe.push_back({"bewegung" + std::to_string(S) + ":" + familienname(Tfamilie(F)), x, y, pw.funktionsnummer});
}
template <int F>
void loeschen()
{
    aufrufe.push_back({std::string("loeschen:") + familienname(Tfamilie(F)), 0, 0, pw.funktionsnummer});
}
template <int F>
void abbruch()
{
    aufrufe.push_back({std::string("abbruch:") + familienname(Tfamilie(F)), 0, 0, pw.funktionsnummer,
                       pw.abbruch_laeuft});
}

template <int F>
void anmelden()
{
    auto& e = model::werkzeugfamilie(Tfamilie(F));
    e.klick = {nullptr, klick<F, 1>, klick<F, 2>, klick<F, 3>, klick<F, 4>, klick<F, 5>};
    e.bewegung = {nullptr, bewegung<F, 1>, bewegung<F, 2>, bewegung<F, 3>, bewegung<F, 4>, bewegung<F, 5>};
    e.loeschen = loeschen<F>;
    e.abbruch = abbruch<F>;
}

class Eingabe : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        for (int i = 0; i < int(Tfamilie::anzahl); ++i) gesichert[i] = model::werkzeugfamilie(Tfamilie(i));
        anmelden<0>(), anmelden<1>(), anmelden<2>(), anmelden<3>(), anmelden<4>(), anmelden<5>(), anmelden<6>(),
            anmelden<7>(), anmelden<8>();
        aufrufe.clear();
        fenster::fensterwerte.eingabebereitschaft = 1;
        pw.aktuelle_ebene = 1;
        druck::ansicht.breite = 800;
        druck::ansicht.hoehe = 600;
        auto& a = fenster::eingabeanschluesse();
        a.ticks = [this] { return uhr; };
        a.koordinaten = [this] { ++koordinaten; };
        a.anzeigeschalter_einschalten = [this](const QString& k) { eingeschaltet.push_back(k); };
    }
    void TearDown() override
    {
        for (int i = 0; i < int(Tfamilie::anzahl); ++i) model::werkzeugfamilie(Tfamilie(i)) = gesichert[i];
        Testumgebung::TearDown();
    }
    static fenster::Tmausereignis links(int x, int y)
    {
        fenster::Tmausereignis e;
        e.knopf = fenster::Mausknopf::links;
        e.links_unten = true;
        e.x = x;
        e.y = y;
        return e;
    }
    static fenster::Tmausereignis bewegt(int x, int y)
    {
        fenster::Tmausereignis e;
        e.x = x;
        e.y = y;
        return e;
    }
    void stufe(int n)
    {
        pw.klickstufe1 = n == 1, pw.klickstufe2 = n == 2, pw.klickstufe3 = n == 3, pw.klickstufe4 = n == 4,
        pw.klickstufe5 = n == 5;
    }
    std::vector<std::string> namen() const
    {
        std::vector<std::string> v;
        for (const auto& a : aufrufe) v.push_back(a.was);
        return v;
    }

    model::Twerkzeugfamilie gesichert[size_t(Tfamilie::anzahl)];
    uint32_t uhr = 100000;
    int koordinaten = 0;
    std::vector<QString> eingeschaltet;
};

TEST_F(Eingabe, DruckGehtAnDenHandlerDerErstenAktivenStufe)
{
    pw.funktionsnummer = model::fnr::kreisbogen;
    pw.klickstufe2 = 1;
    pw.klickstufe3 = 1;  // only the first stage flag that is 1 counts
    // No move came to the press point: the stage's move handler takes it
    // there first, then the press handler runs.
    fenster::maus_gedrueckt(links(40, 30));
    ASSERT_EQ(namen(), (std::vector<std::string>{"bewegung2:linien", "klick2:linien"}));
    for (const auto& a : aufrufe) {
        EXPECT_EQ(a.x, 40) << a.was;
        EXPECT_EQ(a.y, 30) << a.was;
    }
    // After a move there the press alone runs; a second press on that pixel
    // (the stage may have changed in between) takes its point again.
    aufrufe.clear();
    fenster::maus_bewegt(bewegt(50, 35));
    fenster::maus_gedrueckt(links(50, 35));
    fenster::maus_gedrueckt(links(50, 35));
    EXPECT_EQ(namen(),
              (std::vector<std::string>{"bewegung2:linien", "klick2:linien", "bewegung2:linien", "klick2:linien"}));
    // A move to that pixel whose stage point was changed since (typed, or
    // taken by another stage) does not count.
    aufrufe.clear();
    fenster::maus_bewegt(bewegt(60, 35));
    pw.klickpunkt2_x = 7;
    fenster::maus_gedrueckt(links(60, 35));
    EXPECT_EQ(namen(), (std::vector<std::string>{"bewegung2:linien", "bewegung2:linien", "klick2:linien"}));

    // A family without a handler in that stage: nothing, and no failure.
    aufrufe.clear();
    model::werkzeugfamilie(Tfamilie::linien).klick[2] = nullptr;
    fenster::maus_gedrueckt(links(40, 30));
    EXPECT_TRUE(aufrufe.empty());

    // No stage running: nothing.
    stufe(0);
    fenster::maus_gedrueckt(links(40, 30));
    EXPECT_TRUE(aufrufe.empty());
}

TEST_F(Eingabe, BeschaeftigtVerwirftDruckUndBewegung)
{
    struct Tfall {
        const char* name;
        void (*setzen)();
    };
    const Tfall faelle[] = {
        {"dateivorgang", [] { pw.dateivorgang = 1; }},
        {"koordinateneingabe_sperre", [] { fenster::fensterwerte.koordinateneingabe_sperre = 1; }},
        {"eingabebereitschaft 0", [] { fenster::fensterwerte.eingabebereitschaft = 0; }},
        {"eingabebereitschaft 2", [] { fenster::fensterwerte.eingabebereitschaft = 2; }},
        {"Fortschrittsanzeige", [] { fenster::eingabeanschluesse().fortschritt_sichtbar = [] { return true; }; }},
        {"keine Ebene", [] { pw.aktuelle_ebene = 0; }},
    };
    for (const auto& f : faelle) {
        const auto fortschritt = fenster::eingabeanschluesse().fortschritt_sichtbar;
        pw.funktionsnummer = model::fnr::linie;
        stufe(2);
        f.setzen();
        aufrufe.clear();
        fenster::maus_gedrueckt(links(10, 10));
        fenster::maus_bewegt(bewegt(12, 12));
        EXPECT_TRUE(aufrufe.empty()) << f.name;
        pw.dateivorgang = fenster::fensterwerte.koordinateneingabe_sperre = 0;
        fenster::fensterwerte.eingabebereitschaft = 1;
        pw.aktuelle_ebene = 1;
        fenster::eingabeanschluesse().fortschritt_sichtbar = fortschritt;
    }
    // Printing and a stale crosshair stop moves only: the press still takes
    // its own point.
    pw.drucken_aktiv = 1;
    fenster::maus_bewegt(bewegt(12, 12));
    pw.drucken_aktiv = 0;
    pw.fadenkreuz_ungueltig = 1;
    fenster::maus_bewegt(bewegt(12, 12));
    EXPECT_TRUE(aufrufe.empty());
    fenster::maus_gedrueckt(links(10, 10));
    EXPECT_EQ(namen(), (std::vector<std::string>{"bewegung2:linien", "klick2:linien"}));
}

TEST_F(Eingabe, EinmalflagsSchluckenGenauEinenDruck)
{
    pw.funktionsnummer = model::fnr::linie;
    stufe(1);
    for (uint8_t* flag : {&fenster::fensterwerte.klick_ignorieren, &fenster::fensterwerte.uebersichtklick_ignorieren}) {
        aufrufe.clear();
        *flag = 1;
        // A right press does not consume the flag.
        fenster::Tmausereignis rechts = links(5, 5);
        rechts.knopf = fenster::Mausknopf::rechts;
        fenster::maus_gedrueckt(rechts);
        EXPECT_EQ(*flag, 1);
        fenster::maus_gedrueckt(links(5, 5));
        EXPECT_EQ(*flag, 0);
        EXPECT_TRUE(aufrufe.empty());
        fenster::maus_gedrueckt(links(5, 5));
        EXPECT_EQ(namen(), (std::vector<std::string>{"bewegung1:linien", "klick1:linien"}));
    }
}

TEST_F(Eingabe, UmschaltflagsNurBeiGenauDiesenTasten)
{
    struct Tfall {
        const char* name;
        bool umschalt, strg, alt, doppelt, rechts_dazu;
        uint8_t erwartet_umschalt, erwartet_strg, erwartet_alt;
    };
    const Tfall faelle[] = {
        {"Umschalt", true, false, false, false, false, 1, 0, 0},
        {"Strg", false, true, false, false, false, 0, 1, 0},
        {"Alt", false, false, true, false, false, 0, 0, 1},
        {"Alt+Strg", false, true, true, false, false, 0, 0, 1},
        {"Umschalt+Strg", true, true, false, false, false, 0, 0, 0},
        {"Umschalt+Alt", true, false, true, false, false, 0, 0, 0},
        {"Umschalt im Doppelklick", true, false, false, true, false, 0, 0, 0},
        {"Strg mit rechter Taste gehalten", false, true, false, false, true, 0, 0, 0},
        {"keine Taste", false, false, false, false, false, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        auto e = links(3, 3);
        e.umschalt = f.umschalt, e.strg = f.strg, e.alt = f.alt, e.doppelklick = f.doppelt, e.rechts_unten = f.rechts_dazu;
        pw.umschalt_klick = pw.strg_klick = fenster::fensterwerte.alt_klick = 7;
        pw.trefferanzahl = 9;
        fenster::maus_gedrueckt(e);
        EXPECT_EQ(pw.umschalt_klick, f.erwartet_umschalt) << f.name;
        EXPECT_EQ(pw.strg_klick, f.erwartet_strg) << f.name;
        EXPECT_EQ(fenster::fensterwerte.alt_klick, f.erwartet_alt) << f.name;
        EXPECT_EQ(pw.trefferanzahl, 1) << f.name;
    }
}

TEST_F(Eingabe, ReferenzpunktFolgtDemEingabepunktDerStufe)
{
    pw.zoomfaktor = 2;
    pw.versatz_x = 100;
    pw.versatz_y = -40;
    struct Tfall {
        int funktion, stufe;
        double x, y;   // expected, drawing-space pixels
    };
    pw.klickpunkt2_x = 10, pw.klickpunkt2_y = 20;
    pw.messpunkte[3] = 7, pw.messpunkte[4] = 8;    // second pair
    pw.messpunkte[9] = 1, pw.messpunkte[10] = 2;   // fifth pair
    const Tfall faelle[] = {
        {5, 2, 10 + 50, 20 - 20},
        {301, 2, 7 + 50, 8 - 20},
        {305, 5, 1 + 50, 2 - 20},
    };
    for (const auto& f : faelle) {
        pw.funktionsnummer = f.funktion;
        stufe(f.stufe);
        pw.referenzpunkt_x = pw.referenzpunkt_y = -999;
        fenster::maus_gedrueckt(links(1, 1));
        EXPECT_DOUBLE_EQ(pw.referenzpunkt_x, f.x) << f.funktion;
        EXPECT_DOUBLE_EQ(pw.referenzpunkt_y, f.y) << f.funktion;
    }
    // 140 keeps the reference point in stage 1.
    pw.funktionsnummer = model::fnr::eigenschaften_uebertragen;
    stufe(1);
    pw.referenzpunkt_x = 3;
    fenster::maus_gedrueckt(links(1, 1));
    EXPECT_DOUBLE_EQ(pw.referenzpunkt_x, 3);
}

TEST_F(Eingabe, FreihandstrichBehaeltNurKnickpunkte)
{
    pw.funktionsnummer = model::fnr::freihandlinie;
    stufe(1);
    fenster::maus_gedrueckt(links(10, 10));
    EXPECT_EQ(fenster::fensterwerte.freihand_aktiv, 1);
    EXPECT_EQ(pw.polygonpunktanzahl, 1);
    // Along a straight line only the ends stay.
    for (int x = 11; x <= 60; ++x) fenster::maus_bewegt(bewegt(x, 10));
    ASSERT_EQ(pw.polygonpunktanzahl, 2);
    EXPECT_EQ(pw.polygonpunkte_x[2], 60);
    // The same point again adds nothing.
    fenster::maus_bewegt(bewegt(60, 10));
    EXPECT_EQ(pw.polygonpunktanzahl, 2);
    // A turn of 2 degrees either way moves the last vertex, a right angle adds one.
    fenster::maus_bewegt(bewegt(90, 11));   // about 1.9 degrees down
    EXPECT_EQ(pw.polygonpunktanzahl, 2);
    EXPECT_EQ(pw.polygonpunkte_x[2], 90);
    fenster::maus_bewegt(bewegt(120, 10));  // and up again
    EXPECT_EQ(pw.polygonpunktanzahl, 2);
    EXPECT_EQ(pw.polygonpunkte_x[2], 120);
    fenster::maus_bewegt(bewegt(120, 60));
    EXPECT_EQ(pw.polygonpunktanzahl, 3);
    // The freehand functions reach no family.
    EXPECT_TRUE(aufrufe.empty());
}

TEST_F(Eingabe, BewegungInStufeEinsHebtDieAuswahlAuf)
{
    model::objektspeicher_initialisieren();
    model::linie_hinzufuegen(0, 0, 0, 10, 10);
    struct Tfall {
        int funktion;
        uint8_t polygon_erweitern;
        bool bleibt;
    };
    const Tfall faelle[] = {{1, 0, false}, {9, 0, false}, {100, 0, true}, {107, 0, true}, {600, 0, true},
                            {139, 1, true}, {139, 0, false}, {142, 0, true}};
    for (const auto& f : faelle) {
        model::auswahlmarke_setzen(1, 1);
        pw.auswahl_vorhanden = 1;
        pw.funktionsnummer = f.funktion;
        pw.polygonauswahl_erweitern = f.polygon_erweitern;
        stufe(1);
        fenster::maus_bewegt(bewegt(50, 50));
        EXPECT_EQ(pw.auswahl_vorhanden, f.bleibt ? 1 : 0) << f.funktion;
        EXPECT_EQ(model::speicher.markierungen[1], f.bleibt ? 1 : 0) << f.funktion;
    }
}

TEST_F(Eingabe, BewegungOhneHandlerMerktDenPunkt)
{
    struct Tfall {
        int funktion, stufe;
        bool punkt_gemerkt;
        const char* handler;   // nullptr: none
    };
    const Tfall faelle[] = {
        {13, 1, true, nullptr},  {27, 1, true, nullptr}, {1, 1, false, "bewegung1:linien"},
        {608, 1, false, nullptr}, {610, 2, false, nullptr}, {450, 2, false, nullptr},
        {100, 2, false, "bewegung2:pfeil"},
    };
    for (const auto& f : faelle) {
        aufrufe.clear();
        koordinaten = 0;
        pw.klickpunkt1_x = pw.klickpunkt1_y = -1;
        pw.funktionsnummer = f.funktion;
        stufe(f.stufe);
        fenster::maus_bewegt(bewegt(33, 44));
        EXPECT_EQ(pw.klickpunkt1_x == 33 && pw.klickpunkt1_y == 44, f.punkt_gemerkt) << f.funktion;
        EXPECT_EQ(koordinaten, f.punkt_gemerkt ? 1 : 0) << f.funktion;
        if (f.handler)
            EXPECT_EQ(namen(), std::vector<std::string>{f.handler}) << f.funktion;
        else
            EXPECT_TRUE(aufrufe.empty()) << f.funktion;
    }
    // Outside the surface (x < 1 or beyond its size) a move does nothing.
    aufrufe.clear();
    pw.funktionsnummer = model::fnr::linie;
    stufe(1);
    fenster::maus_bewegt(bewegt(0, 5));
    fenster::maus_bewegt(bewegt(800, 5));
    EXPECT_TRUE(aufrufe.empty());
}

TEST_F(Eingabe, DoppelklickErkennung)
{
    // The button state per millisecond: pressed until `los`, pressed again from `wieder`.
    struct Tfall {
        int los, wieder;
        bool doppelt;
    };
    const Tfall faelle[] = {
        {100, 200, true}, {149, 390, true}, {150, 200, false}, {100, 351, false}, {100, 100000, false}, {0, 50, true},
    };
    for (const auto& f : faelle) {
        uint32_t t = 0;
        auto ticks = [&t] { return t; };
        auto unten = [&] {
            const bool u = int(t) < f.los || int(t) >= f.wieder;
            ++t;
            return u;
        };
        EXPECT_EQ(fenster::doppelklick_erkennen(unten, ticks), f.doppelt) << f.los << " " << f.wieder;
    }
}

TEST_F(Eingabe, DoppelklickDesZeigersWirdZuFunktion120)
{
    pw.funktionsnummer = model::fnr::markieren;
    stufe(1);
    uint32_t t = 0;
    auto& a = fenster::eingabeanschluesse();
    a.ticks = [&t] { return t; };
    a.linke_taste_unten = [&t] {
        ++t;
        return t < 50 || t > 120;
    };
    fenster::maus_gedrueckt(links(7, 8));
    ASSERT_EQ(aufrufe.size(), 2u);   // clr erases the pointer's previews, then the pointer's press
    EXPECT_EQ(aufrufe[0].was, "loeschen:pfeil");
    EXPECT_EQ(aufrufe[1].was, "klick1:pfeil");
    EXPECT_EQ(aufrufe[1].funktion, 120);
    EXPECT_EQ(pw.funktionsnummer, 100);

    // A single click is handed on as a plain stage-1 press of 100.
    aufrufe.clear();
    t = 0;
    a.linke_taste_unten = [&t] {
        ++t;
        return false;
    };
    fenster::maus_gedrueckt(links(7, 8));
    EXPECT_EQ(namen(), (std::vector<std::string>{"bewegung1:pfeil", "klick1:pfeil"}));
    EXPECT_EQ(aufrufe[1].funktion, 100);
}

// Moves that come while the pointer's press waits for a second one are held
// back and follow the press (a run of them as its last), and so do the
// release and the moves after it. A move without the button before the
// release is late news from before the press and is dropped. A double click
// drops them all.
TEST_F(Eingabe, WasWaehrendDerDoppelklickwarteKommtFolgtDemDruck)
{
    pw.funktionsnummer = model::fnr::markieren;
    stufe(1);
    uint32_t t = 0;
    auto& a = fenster::eingabeanschluesse();
    a.ticks = [&t] { return t; };
    bool zweiter_druck = false;
    auto gezogen = [](int x, int y) {
        fenster::Tmausereignis e = bewegt(x, y);
        e.links_unten = true;
        return e;
    };
    a.linke_taste_unten = [&] {
        ++t;
        if (t == 1) fenster::maus_bewegt(bewegt(5, 5));
        if (t == 2) fenster::maus_bewegt(gezogen(20, 8));
        if (t == 3) fenster::maus_bewegt(gezogen(30, 8));
        if (t == 4) {
            fenster::Tmausereignis los = links(30, 8);
            los.links_unten = false;
            fenster::maus_losgelassen(los);
        }
        if (t == 5) fenster::maus_bewegt(bewegt(40, 8));
        if (zweiter_druck && t == 6) fenster::maus_gedrueckt(links(30, 8));
        return fenster::eingabe.doppelklick_gedrueckt || !fenster::eingabe.doppelklick_losgelassen;
    };
    fenster::maus_gedrueckt(links(7, 8));
    ASSERT_EQ(namen(),
              (std::vector<std::string>{"bewegung1:pfeil", "klick1:pfeil", "bewegung1:pfeil", "bewegung1:pfeil"}));
    EXPECT_EQ(aufrufe[0].x, 7) << "the press takes its own point";
    EXPECT_EQ(aufrufe[1].x, 7);
    EXPECT_EQ(aufrufe[2].x, 30);
    EXPECT_EQ(aufrufe[3].x, 40);
    EXPECT_TRUE(fenster::eingabe.nachzuholen.empty());

    aufrufe.clear();
    t = 0;
    zweiter_druck = true;
    fenster::maus_gedrueckt(links(7, 8));
    EXPECT_EQ(namen(), (std::vector<std::string>{"loeschen:pfeil", "klick1:pfeil"}));
    EXPECT_EQ(aufrufe[1].funktion, model::fnr::auswahl_information);
    EXPECT_TRUE(fenster::eingabe.nachzuholen.empty());
}

TEST_F(Eingabe, StartparameterPruefungHoechstensAlle15Sekunden)
{
    fenster::fensterwerte.pruefzeitpunkt = 0;
    struct Tfall {
        uint32_t uhr, pruefzeitpunkt;
    };
    const Tfall faelle[] = {{20000, 20000}, {30000, 20000}, {35000, 20000}, {35001, 35001}, {40000, 35001}};
    for (const auto& f : faelle) {
        uhr = f.uhr;
        pw.funktionsnummer = model::fnr::linie;
        fenster::startparameter();
        EXPECT_EQ(fenster::fensterwerte.pruefzeitpunkt, f.pruefzeitpunkt) << f.uhr;
    }
    EXPECT_EQ(pw.klickstufe1, 1);
}

TEST_F(Eingabe, StartparameterSetztStufenZurueck)
{
    pw.funktionsnummer = model::fnr::kreisbogen;
    stufe(3);
    fenster::startparameter();
    EXPECT_EQ(tools::laufende_stufe(), 1);
    EXPECT_EQ(pw.klickstufe3, 0);
    EXPECT_EQ(namen(), std::vector<std::string>{"loeschen:linien"});
    // 601, 602 and 142 leave the previous previews as they are.
    for (int n : {601, 602, 142}) {
        aufrufe.clear();
        pw.funktionsnummer = int16_t(n);
        stufe(2);
        fenster::startparameter();
        EXPECT_TRUE(aufrufe.empty()) << n;
        EXPECT_EQ(pw.klickstufe1, 1);
    }
}

TEST_F(Eingabe, StartparameterZeigtDieElementartDerGruppe)
{
    struct Tfall {
        int funktion;
        void (*verstecken)();
        const char* knopf;   // nullptr: nothing switched on
    };
    const Tfall faelle[] = {
        {802, [] { pw.sichtbar_hilfslinien = 0; }, "ToolButton12"},
        {801, [] { pw.sichtbar_hilfslinien = 0; }, nullptr},   // not the remembered guide-line function
        {400, [] { pw.sichtbar_verlaeufe = 0; }, "ToolButton152"},
        {500, [] { pw.sichtbar_texte = 0; }, "ToolButton16"},
        {301, [] { pw.sichtbar_vermassung = 0; }, "ToolButton17"},
        {450, [] { pw.sichtbar_bitmaps = 0; }, "ToolButton18"},
        {9, [] { pw.fuellmodus = 1, pw.sichtbar_flaechen = 0; }, "ToolButton14"},
        {9, [] { pw.fuellmodus = 3, pw.sichtbar_schraffuren = 0; }, "ToolButton15"},
        {9, [] { pw.fuellmodus = 2, pw.sichtbar_flaechen = 0; }, nullptr},
        {802, [] {}, nullptr},
    };
    for (const auto& f : faelle) {
        pw = model::Tprogrammwerte{};
        fenster::fensterwerte.eingabebereitschaft = 1;
        eingeschaltet.clear();
        f.verstecken();
        pw.funktionsnummer = int16_t(f.funktion);
        fenster::startparameter();
        if (f.knopf)
            EXPECT_EQ(eingeschaltet, std::vector<QString>{QString::fromLatin1(f.knopf)}) << f.funktion;
        else
            EXPECT_TRUE(eingeschaltet.empty()) << f.funktion;
    }
}

TEST_F(Eingabe, ClrLoeschtUndAbbruchBrichtAbJeEigenerTabelle)
{
    struct Tfall {
        int funktion;
        const char* loeschen;   // family erased by clr
        const char* abbruch;    // family cancelled by funktionsabbruch
    };
    const Tfall faelle[] = {
        {1, "loeschen:linien", "abbruch:linien"},     {39, nullptr, nullptr},
        {9, "loeschen:flaechen", "abbruch:flaechen"}, {100, "loeschen:pfeil", "abbruch:pfeil"},
        {132, "loeschen:pfeil", nullptr},             {120, nullptr, "abbruch:pfeil"},
        {108, nullptr, "abbruch:pfeil"},              {130, nullptr, "abbruch:pfeil"},
        {125, "loeschen:werkzeug", "abbruch:werkzeug"}, {205, "loeschen:konstruktion", nullptr},
        {212, "loeschen:konstruktion", "abbruch:konstruktion"}, {301, "loeschen:messen", nullptr},
        {316, "loeschen:messen", "abbruch:messen"},   {406, "loeschen:verlauf", "abbruch:verlauf"},
        {504, "loeschen:texte", "abbruch:texte"},     {702, "loeschen:architektur", nullptr},
        {450, nullptr, nullptr},                      {0, nullptr, nullptr},
    };
    for (const auto& f : faelle) {
        pw.funktionsnummer = int16_t(f.funktion);
        aufrufe.clear();
        fenster::clr();
        if (f.loeschen)
            EXPECT_EQ(namen(), std::vector<std::string>{f.loeschen}) << f.funktion;
        else
            EXPECT_TRUE(aufrufe.empty()) << f.funktion;
        aufrufe.clear();
        fenster::funktionsabbruch();
        if (f.abbruch) {
            ASSERT_EQ(namen(), std::vector<std::string>{f.abbruch}) << f.funktion;
            EXPECT_EQ(aufrufe[0].abbruch_laeuft, 1);
        } else {
            EXPECT_TRUE(aufrufe.empty()) << f.funktion;
        }
        EXPECT_EQ(pw.abbruch_laeuft, 0);
    }
}

TEST_F(Eingabe, ClrWaehrendFliesstextbearbeitungAendertNichts)
{
    pw.funktionsnummer = model::fnr::linie;
    pw.fliesstext_bearbeitet = 12;
    pw.referenz_geklickt2 = 1;
    pw.blinken_beenden = 0;
    fenster::clr();
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_EQ(pw.referenz_geklickt2, 1);
    EXPECT_EQ(pw.blinken_beenden, 0);
    pw.fliesstext_bearbeitet = 0;
    fenster::clr();
    EXPECT_EQ(pw.referenz_geklickt2, 0);
    EXPECT_EQ(pw.blinken_beenden, 1);
}

TEST_F(Eingabe, LinienendenCodeAusEintragUndGroesse)
{
    const int faelle[][3] = {{3, -2, 35}, {0, -2, 32}, {2, -1, 66}, {5, 0, 5}, {1, 1, 97}, {4, 2, 132}};
    for (const auto& f : faelle) EXPECT_EQ(fenster::linienenden_code(f[0], f[1]), f[2]);
}

TEST_F(Eingabe, CursorgrenzeVerstecktDenZeigerBeimGrossenFadenkreuz)
{
    std::vector<bool> zeiger;
    auto& a = fenster::eingabeanschluesse();
    a.mauszeiger_zeigen = [&zeiger](bool s) { zeiger.push_back(s); };
    a.flaechenrechteck = [] { return QRect(100, 50, 400, 300); };
    a.bildschirmrechteck = [] { return QRect(0, 0, 1600, 900); };
    pw.fadenkreuz_gross = 1;
    for (int n : {1, 130, 131, 132, 501}) {
        zeiger.clear();
        pw.funktionsnummer = int16_t(n);
        fenster::cursorclip(true);
        EXPECT_EQ(fenster::fensterwerte.cursorgrenze_aktiv, 1);
        EXPECT_EQ(fenster::fensterwerte.cursorgrenze_rechts, 500);
        EXPECT_EQ(fenster::fensterwerte.cursorgrenze_unten, 350);
        fenster::cursorclip(true);   // already on: no second hide
        fenster::cursorclip(false);
        EXPECT_EQ(fenster::fensterwerte.cursorgrenze_rechts, 1600);
        if (n == 1)
            EXPECT_EQ(zeiger, (std::vector<bool>{false, true}));
        else
            EXPECT_TRUE(zeiger.empty()) << n;
    }
    // While the keyboard entry holds the input the limit is always the screen.
    pw.grenzenlos = 1;
    fenster::cursorclip(true);
    EXPECT_EQ(fenster::fensterwerte.cursorgrenze_links, 0);
    EXPECT_EQ(fenster::fensterwerte.cursorgrenze_rechts, 1600);
}

TEST_F(Eingabe, ToolboxcursorBrichtNurBeiAktiverGrenzeAb)
{
    pw.funktionsnummer = model::fnr::linie;
    fenster::toolboxcursor();
    EXPECT_TRUE(aufrufe.empty());
    fenster::cursorclip(true);
    fenster::toolboxcursor();
    EXPECT_EQ(namen(), std::vector<std::string>{"abbruch:linien"});
    EXPECT_EQ(fenster::fensterwerte.cursorgrenze_aktiv, 0);
}

TEST_F(Eingabe, BlattkantenCursorImBlattmodus)
{
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    pw.blatt_x = 100, pw.blatt_y = 100, pw.blattbreite = 200, pw.blatthoehe = 100;
    pw.blattdarstellung = 1;
    pw.funktionsnummer = model::fnr::markieren;
    using C = fenster::Flaechencursor;
    struct Tfall {
        int x, y;
        C cursor;
    };
    const Tfall faelle[] = {
        {300, 150, C::verschieben}, {300, 100, C::pfeil},       {300, 200, C::pfeil},
        {301, 101, C::verschieben}, {302, 150, C::pfeil},       {100, 99, C::verschieben},
        {100, 201, C::verschieben}, {100, 202, C::pfeil},       {150, 101, C::verschieben},
        {100, 100, C::verschieben}, {150, 150, C::pfeil},       {150, 199, C::verschieben},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(fenster::flaechencursor_waehlen(f.x, f.y), f.cursor) << f.x << "," << f.y;
    pw.funktionsnummer = model::fnr::lupe;
    EXPECT_EQ(fenster::flaechencursor_waehlen(300, 150), C::lupe);
    pw.funktionsnummer = model::fnr::linie;
    EXPECT_EQ(fenster::flaechencursor_waehlen(300, 150), C::pfeil);
    fenster::fensterwerte.koordinateneingabe_sperre = 1;
    EXPECT_EQ(fenster::flaechencursor_waehlen(300, 150), C::verboten);
    // Leaving the edges lets go of a held sheet edge.
    fenster::fensterwerte.koordinateneingabe_sperre = 0;
    pw.funktionsnummer = model::fnr::markieren;
    fenster::fensterwerte.blattkante_gegriffen = 1;
    fenster::flaechencursor_waehlen(150, 150);
    EXPECT_EQ(fenster::fensterwerte.blattkante_gegriffen, 0);
}

TEST_F(Eingabe, FehlerImHandlerEndetDenDruckStill)
{
    Twaechter_erwartet erwartet("mainwindow/eingabe/druck_bearbeiten");
    Twaechter_erwartet erwartet2("mainwindow/eingabe/maus_bewegt");
    model::werkzeugfamilie(Tfamilie::linien).klick[1] = [](const model::Tklick&) { throw std::runtime_error("kaputt"); };
    model::werkzeugfamilie(Tfamilie::linien).bewegung[1] = [](int, int) { throw std::runtime_error("kaputt"); };
    pw.funktionsnummer = model::fnr::linie;
    stufe(1);
    EXPECT_NO_THROW(fenster::maus_gedrueckt(links(5, 5)));
    EXPECT_NO_THROW(fenster::maus_bewegt(bewegt(5, 5)));
}

TEST_F(Eingabe, ZiehsymbolWirdBeimBewegenMitGedrueckterTasteAbgelegt)
{
    int eingefuegt = 0;
    bool lesbar = false;
    // The insertion leaves the symbol selected when its file could be read.
    fenster::eingabeanschluesse().ziehsymbol_einfuegen = [&] {
        ++eingefuegt;
        pw.auswahl_vorhanden = lesbar ? 1 : 0;
    };
    pw.funktionsnummer = model::fnr::linie;
    stufe(1);
    pw.undoschritt = 4, pw.redoschritt = 6;
    // Without a button the drag only ends.
    fenster::fensterwerte.ziehsymbol_datei = QStringLiteral("tuer.drs");
    fenster::maus_bewegt(bewegt(40, 40));
    EXPECT_TRUE(fenster::fensterwerte.ziehsymbol_datei.isEmpty());
    EXPECT_EQ(eingefuegt, 0);
    EXPECT_EQ(pw.funktionsnummer, 1);
    // An unreadable symbol leaves nothing to move: the function stays.
    fenster::fensterwerte.ziehsymbol_datei = QStringLiteral("tuer.drs");
    auto e = bewegt(40, 40);
    e.links_unten = true;
    fenster::maus_bewegt(e);
    EXPECT_EQ(eingefuegt, 1);
    EXPECT_EQ(pw.funktionsnummer, 1);
    EXPECT_TRUE(fenster::fensterwerte.ziehsymbol_datei.isEmpty());
    // With the left button down the symbol drops and hangs at the cursor.
    lesbar = true;
    fenster::fensterwerte.ziehsymbol_datei = QStringLiteral("tuer.drs");
    fenster::maus_bewegt(e);
    EXPECT_EQ(eingefuegt, 2);
    EXPECT_EQ(pw.funktionsnummer, 119);
    EXPECT_EQ(pw.klickstufe1, 0);
    EXPECT_EQ(pw.klickstufe2, 1);
    EXPECT_EQ(fenster::fensterwerte.ziehsymbol_abgelegt, 1);
    EXPECT_EQ(fenster::fensterwerte.ziehsymbol_undostand[0], 4);
    EXPECT_EQ(fenster::fensterwerte.ziehsymbol_undostand[1], 6);
    EXPECT_TRUE(fenster::fensterwerte.ziehsymbol_datei.isEmpty());
}

} // namespace
