#include "input/eingabe.h"

#include "layers_views_print/ansicht.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/einfuegen.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/pickingwerte.h"
#include "platform/anschluss.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "tools/eingabeverteilung.h"
#include "tools/werkzeugpalette.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace fnr = model::fnr;

namespace fenster {

using model::pw;
using model::Tfamilie;

Teingabe eingabe;
DRALMIN_ZUSTAND_REGISTRIEREN(eingabe);

namespace {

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
    a.menuaus = [] {};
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
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });

// The input point of stage n in drawing-space pixels (for the reference point).
void referenzpunkt_nachziehen(int stufe)
{
    const int n = pw.funktionsnummer;
    if (stufe == 1 && (n == fnr::farbe_auswaehlen || n == fnr::eigenschaften_uebertragen || n == fnr::flaechen_fuellen)) {
        // 130 keeps the marker erased, 140 and 141 keep it where it is.
        if (n == fnr::farbe_auswaehlen) referenzpunkt_zeichnen();
        return;
    }
    double x = 0, y = 0;
    if (stufe == 5) {
        x = pw.messpunkte[9];
        y = pw.messpunkte[10];
    } else if (n >= fnr::linie_bemassen && n <= fnr::messen_blockende) {
        x = pw.messpunkte[2 * stufe - 1];
        y = pw.messpunkte[2 * stufe];
    } else {
        const double* punkte[5][2] = {{nullptr, nullptr},
                                      {&pw.klickpunkt1_x, &pw.klickpunkt1_y},
                                      {&pw.klickpunkt2_x, &pw.klickpunkt2_y},
                                      {&pw.klickpunkt3_x, &pw.klickpunkt3_y},
                                      {&pw.klickpunkt4_x, &pw.klickpunkt4_y}};
        x = *punkte[stufe][0];
        y = *punkte[stufe][1];
    }
    referenzpunkt_zeichnen();
    // View pixels to drawing-space pixels: world / zoomfaktor.
    pw.referenzpunkt_x = x + pw.versatz_x / pw.zoomfaktor;
    pw.referenzpunkt_y = y + pw.versatz_y / pw.zoomfaktor;
    referenzpunkt_zeichnen();
}

uint32_t tick_absolut(const std::function<uint32_t()>& ticks)
{
    // The tick count is taken as the absolute value of its signed reading.
    return uint32_t(std::abs(int64_t(int32_t(ticks()))));
}

void freihand_beginnen(int x, int y)
{
    const int stift = std::clamp<int>(pw.freihandstift, 0, model::stiftanzahl);
    eingabe.freihand_stiftbreite = platform::runden(pw.stiftbreiten[stift] / 10000.0 / pw.zoomfaktor);
    pw.polygonpunktanzahl = 1;
    pw.polygonpunkte_x[1] = x;
    pw.polygonpunkte_y[1] = y;
    fensterwerte.freihand_aktiv = 1;
}

void freihand_zeichnen()
{
    const int n = pw.polygonpunktanzahl;
    if (n < 2) return;
    const bool flaeche = pw.funktionsnummer == fnr::freihandflaeche;
    const TColor farbe = flaeche ? pw.flaechenfarbe : pw.linienfarbe;
    auf_bildschirm_zeichnen([&](platform::Canvas& c) {
        c.stift_setzen(farbe, eingabe.freihand_stiftbreite);
        c.stiftmodus_setzen(platform::Stiftmodus::kopieren);
        if (flaeche && n > 1) {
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

// The stroke (view pixels) becomes a polygon or, smoothed, a spline in the
// freehand pen; its background colour marks it as drawn by hand.
void freihand_abschliessen()
{
    const bool flaeche = pw.funktionsnummer == fnr::freihandflaeche;
    model::schritt_beginnen();
    model::Tattribute a = model::aktuelle_attribute(flaeche ? pw.flaechenfarbe : pw.linienfarbe);
    a.stift = uint8_t(std::max<int>(0, pw.freihandstift));
    a.linienstil = flaeche ? -1 : 1;
    std::vector<QPointF> punkte;
    for (int k = 1; k <= pw.polygonpunktanzahl; ++k)
        punkte.emplace_back(pw.polygonpunkte_x.lesen(k) * pw.zoomfaktor + pw.versatz_x,
                            pw.polygonpunkte_y.lesen(k) * pw.zoomfaktor + pw.versatz_y);
    pw.polygonpunktanzahl = 0;
    const model::Thintergrund freihand{0, 555999};
    const int32_t p = pw.freihand_glaetten ? model::spline_einfuegen(a, punkte, freihand)
                                           : model::polygon_einfuegen(a, punkte, freihand);
    if (p) objektzeichnen(p, 1);
}

bool beschaeftigt()
{
    return anschluesse.fortschritt_sichtbar() || fensterwerte.koordinateneingabe_sperre || pw.dateivorgang ||
           fensterwerte.eingabebereitschaft != 1;
}

// Step 11 of the press: the pointer tool's double-click.
bool doppelklick_bearbeiten(int x, int y)
{
    eingabe.doppelklick_wartet = 1;
    eingabe.doppelklick_gedrueckt = eingabe.doppelklick_losgelassen = 0;
    const bool doppelt = doppelklick_erkennen(anschluesse.linke_taste_unten, anschluesse.ticks);
    eingabe.doppelklick_wartet = 0;
    if (!doppelt) return false;
    // The first click's release and the moves between the clicks belong to
    // the double click: nothing of them follows.
    eingabe.nachzuholen.clear();
    clr();
    if (pw.auswahl_vorhanden) {
        rahmenloeschen();
        model::auswahl_aufheben(pw.funktionsnummer);
    }
    if (pw.einzelobjekt_bearbeitung) {
        anschluesse.einzelobjektrahmen_berechnen();
        pw.auswahl_vorhanden = 1;
        model::auswahl_aufheben(pw.funktionsnummer);
    }
    pw.vorschaupunkt_x = pw.vorschaupunkt_y = -1;
    pw.funktionsnummer = fnr::auswahl_information;
    fensterwerte.klickauswahl_erfolgt = 0;
    if (pw.umschalt_klick) fensterwerte.auswahl_ergaenzen = 1;
    model::klick_geben(Tfamilie::pfeil, 1, x, y);
    fensterwerte.auswahl_ergaenzen = 0;
    if (pw.funktionsnummer == fnr::auswahl_information) pw.funktionsnummer = fnr::markieren;
    return true;
}

// The input point the stage holds now (the moves, a typed point or an
// earlier click left it there).
std::pair<double, double> stufenpunkt(int nummer, int stufe)
{
    if (const auto f = tools::eingabefamilie(nummer, stufe, true)) {
        const model::Tklick k = model::stufenklick(*f, stufe, 0, 0);
        return {k.px, k.py};
    }
    return {pw.klickpunkt1_x, pw.klickpunkt1_y};
}

// A move in the running stage: its move handler takes the point (stage 1
// without one keeps the raw point), and where that happened is noted.
void stufe_bewegen(int stufe, int x, int y)
{
    const int f = pw.funktionsnummer;
    if (stufe == 1) {
        if (pw.auswahl_vorhanden && !tools::auswahl_bleibt_beim_bewegen(f)) {
            model::auswahl_aufheben(pw.funktionsnummer);
            rahmenloeschen();
            pw.vorschaupunkt_x = pw.vorschaupunkt_y = -1;
        }
        if (auto h = tools::bewegungshandler(f, 1)) {
            h(x, y);
        } else {
            pw.klickpunkt1_x = x;
            pw.klickpunkt1_y = y;
            anschluesse.koordinaten();
        }
    } else if (auto h = tools::bewegungshandler(f, stufe)) {
        h(x, y);
    }
    const auto [px, py] = stufenpunkt(pw.funktionsnummer, stufe);
    eingabe.gesehen = {pw.funktionsnummer, stufe, x, y, px, py};
}

// The press takes the point where it went down: no move may have come there
// since the stage began (two clicks on one pixel, a press after a stage
// change or after a typed point, moves held back by a wait), and then the
// stage's point is an old one. Its move handler takes the press point first.
void druckpunkt_geben(int stufe, int x, int y)
{
    if (!tools::klickhandler(pw.funktionsnummer, stufe)) return;
    const auto& g = eingabe.gesehen;
    const auto [px, py] = stufenpunkt(pw.funktionsnummer, stufe);
    const bool gesehen = g.funktion == pw.funktionsnummer && g.stufe == stufe && g.x == x && g.y == y;
    if (gesehen && g.px == px && g.py == py) return;
    stufe_bewegen(stufe, x, y);
}

} // namespace

Teingabeanschluesse& eingabeanschluesse() { return anschluesse; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("eingabe", anschluesse, setdummyfocus, panelfokus, fortschritt_sichtbar, timer6,
                                 schieben_starten, hrollen, vrollen, koordinaten, textmenue_einrichten,
                                 ziehsymbol_einfuegen, cursor_setzen, hilfecursor, sanduhr, pfeilaktiv,
                                 linke_taste_unten, ticks, einzelobjektrahmen_berechnen, optionen_zeigen,
                                 koordinateneingabe_sichtbar, koordinateneingabe_einrichten,
                                 anzeigeschalter_einschalten, menuaus, menuein, texteingabe_abschliessen,
                                 flaechenrechteck, bildschirmrechteck, mauszeiger_zeigen,
                                 koordinaten_werden_uebernommen, makroeingabe_abbrechen, maus_bewegt, messen_gezogen)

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

void freihandpunkt_anfuegen(double x, double y)
{
    int& n = pw.polygonpunktanzahl;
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
        if (d > 180) d = 360 - d;
        if (d > 3) ++n;
    }
    pw.polygonpunkte_x[n] = x;
    pw.polygonpunkte_y[n] = y;
}

Flaechencursor flaechencursor_waehlen(int x, int y)
{
    if (anschluesse.hilfecursor()) return Flaechencursor::hilfe;
    if (anschluesse.sanduhr()) return Flaechencursor::sanduhr;
    if (fensterwerte.koordinateneingabe_sperre) return Flaechencursor::verboten;
    if (pw.funktionsnummer == fnr::lupe) return Flaechencursor::lupe;
    if (pw.blattdarstellung && pw.funktionsnummer == fnr::markieren) {
        const double x0 = druck::pixel_x(pw.blatt_x), x1 = druck::pixel_x(double(pw.blatt_x) + pw.blattbreite);
        const double ya = druck::pixel_y(pw.blatt_y), yb = druck::pixel_y(double(pw.blatt_y) + pw.blatthoehe);
        const double y0 = std::min(ya, yb), y1 = std::max(ya, yb);
        const bool kante = (std::fabs(x - x0) < 2 && y0 - 2 < y && y < y1 + 2) ||
                           (std::fabs(x - x1) < 2 && y0 < y && y < y1) ||
                           (x0 < x && x < x1 && std::fabs(y - y0) < 2) ||
                           (x0 < x && x < x1 && std::fabs(y - y1) < 2);
        if (kante) return Flaechencursor::verschieben;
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
    eingabe.nachzuholen.clear();
    druck_bearbeiten(e);
    // What came while the press waited for a second one follows it now, in
    // its order: the moves of a quick drag, the release of a quick click.
    const std::vector<Tmausereignis> danach = std::move(eingabe.nachzuholen);
    eingabe.nachzuholen.clear();
    for (const Tmausereignis& d : danach) {
        if (d.knopf == Mausknopf::keiner)
            maus_bewegt(d);
        else
            maus_losgelassen(d);
    }
}

namespace {
void druck_bearbeiten(const Tmausereignis& e)
{
    fensterwerte.tastenrollen_aktiv = 0;
    if (pw.funktionsnummer == fnr::freihandlinie || pw.funktionsnummer == fnr::freihandflaeche) freihand_beginnen(e.x, e.y);
    fensterwerte.auswahl_ergaenzen = 0;
    eingabe.timer6_an = 1;
    anschluesse.timer6(true);
    fensterwerte.oberflaeche_aktualisieren = 1;
    // "Exactly": the left button with just these keys and nothing else.
    const bool nur_links = e.knopf == Mausknopf::links && !e.rechts_unten && !e.mitte_unten && !e.doppelklick;
    const auto m = tools::klickmodifikatoren(nur_links, e.umschalt, e.strg, e.alt);
    pw.umschalt_klick = m.umschalt;
    pw.strg_klick = m.strg;
    fensterwerte.alt_klick = m.alt;
    // The pointer and the other tools read the same flags under these names.
    pw.umschalt_gedrueckt = pw.umschalt_klick;
    pw.strg_gedrueckt = pw.strg_klick;
    picking::pickingwerte.alt_gedrueckt = fensterwerte.alt_klick;
    pw.trefferanzahl = 1;
    // A failing tool leaves its state as it stood; the press ends quietly.
    platform::waechter("mainwindow/eingabe/druck_bearbeiten", [&] {
        anschluesse.panelfokus();
        anschluesse.setdummyfocus();
        if (e.knopf == Mausknopf::rechts && fensterwerte.textbearbeitung_aktiv) {
            anschluesse.textmenue_einrichten();
            return;
        }
        if (e.knopf == Mausknopf::mitte) {
            eingabe.schieben_aktiv = 1;
            anschluesse.schieben_starten();
            eingabe.schiebeanker_x = eingabe.schiebestart_x = e.x;
            eingabe.schiebeanker_y = eingabe.schiebestart_y = e.y;
        }
        pw.cadimport_aktiv = 0;
        if (pw.aktuelle_ebene == 0) return;
        if (pw.funktionsnummer == fnr::markieren && pw.dateizugriff == 0 && doppelklick_bearbeiten(e.x, e.y)) return;
        if (beschaeftigt()) return;
        if (e.knopf != Mausknopf::links) return;
        if (fensterwerte.klick_ignorieren) {
            fensterwerte.klick_ignorieren = 0;
            return;
        }
        if (fensterwerte.uebersichtklick_ignorieren) {
            fensterwerte.uebersichtklick_ignorieren = 0;
            return;
        }
        // A press outside the surface (it reaches the surface only while a
        // button holds the mouse) has no point of its own: the moves there
        // are dropped, so the tool would take the last point inside.
        if (e.x < 1 || e.y < 1 || e.x >= flaechenbreite() || e.y >= flaechenhoehe()) return;
        const int stufe = tools::laufende_stufe();
        if (stufe == 0) return;
        druckpunkt_geben(stufe, e.x, e.y);
        referenzpunkt_nachziehen(stufe);
        tools::klick_geben(pw.funktionsnummer, stufe, e.x, e.y);
        eingabe.gesehen = {};
    });
}
} // namespace

void maus_bewegt(const Tmausereignis& e)
{
    if (eingabe.doppelklick_wartet && !eingabe.schieben_aktiv) {
        // The press is not handled yet: the move waits for it (a run of
        // moves keeps its last). Before the release only a move with the
        // button held came after the press; one without is late news from
        // before it, and the press takes its own point anyway.
        if (!e.links_unten && !eingabe.doppelklick_losgelassen) return;
        auto& n = eingabe.nachzuholen;
        if (!n.empty() && n.back().knopf == Mausknopf::keiner)
            n.back() = e;
        else
            n.push_back(e);
        return;
    }
    if ((pw.funktionsnummer == fnr::freihandlinie || pw.funktionsnummer == fnr::freihandflaeche) && fensterwerte.freihand_aktiv) {
        const int vorher = pw.polygonpunktanzahl;
        const double lx = pw.polygonpunkte_x[vorher], ly = pw.polygonpunkte_y[vorher];
        if (vorher < 1 || lx != e.x || ly != e.y) {
            freihandpunkt_anfuegen(e.x, e.y);
            freihand_zeichnen();
        }
    }
    if (fensterwerte.oberflaeche_aktualisieren == 0 && eingabe.timer6_an) {
        eingabe.timer6_an = 0;
        anschluesse.timer6(false);
    }
    if (eingabe.schieben_aktiv) {
        if (e.x == eingabe.schiebeanker_x && e.y == eingabe.schiebeanker_y) return;
        anschluesse.hrollen(-platform::runden((e.x - eingabe.schiebeanker_x) * pw.zoomfaktor));
        pw.fadenkreuz_ungueltig = 1;
        eingabe.schiebeanker_x = e.x;
        anschluesse.vrollen(-platform::runden((e.y - eingabe.schiebeanker_y) * pw.zoomfaktor));
        eingabe.schiebeanker_y = e.y;
        return;
    }
    const int n = pw.funktionsnummer;
    if (n >= fnr::panel_verschieben && n <= fnr::panel_spiegeln) return;
    if (e.x < 1 || e.y < 1 || e.x >= flaechenbreite() || e.y >= flaechenhoehe()) return;
    // As with the press: a failing tool ends the move quietly.
    platform::waechter("mainwindow/eingabe/maus_bewegt", [&] {
        if (!fensterwerte.ziehsymbol_datei.isEmpty()) {
            if (e.links_unten || e.rechts_unten) {
                fensterwerte.ziehsymbol_undostand = {pw.undoschritt, pw.redoschritt};
                clr();
                fensterwerte.ziehen_aktiv = 1;
                anschluesse.ziehsymbol_einfuegen();
                // A symbol that could not be read leaves nothing to hang at the pointer.
                if (pw.auswahl_vorhanden) {
                    pw.klickstufe1 = 0;
                    pw.klickstufe2 = 1;
                    pw.vorschaupunkt_x = pw.vorschaupunkt_y = -1;
                    pw.funktionsnummer = fnr::verschieben;
                    fensterwerte.ziehsymbol_abgelegt = 1;
                }
            }
            anschluesse.panelfokus();
            fensterwerte.ziehsymbol_datei.clear();
            anschluesse.setdummyfocus();
            return;
        }
        const Flaechencursor c = flaechencursor_waehlen(e.x, e.y);
        if (c != eingabe.cursor) {
            eingabe.cursor = c;
            anschluesse.cursor_setzen(c);
        }
        if (pw.aktuelle_ebene == 0) return;
        if (fensterwerte.eingabebereitschaft == 1 && !fensterwerte.koordinatenfeld_aktiv1 && !fensterwerte.koordinatenfeld_aktiv2 &&
            !fensterwerte.koordinatenfeld_aktiv3 && !fensterwerte.koordinatenfeld_aktiv4 && !fensterwerte.koordinatenfeld_aktiv5 &&
            !fensterwerte.zahlenfeld_fokus)
            anschluesse.setdummyfocus();
        druck::ansicht.mausposition_x = e.x;
        druck::ansicht.mausposition_y = e.y;
        if (anschluesse.fortschritt_sichtbar() || pw.drucken_aktiv || pw.fadenkreuz_ungueltig ||
            fensterwerte.koordinateneingabe_sperre || pw.dateivorgang || fensterwerte.eingabebereitschaft != 1)
            return;
        const int stufe = tools::laufende_stufe();
        if (stufe >= 1) stufe_bewegen(stufe, e.x, e.y);
    });
}

void maus_losgelassen(const Tmausereignis& e)
{
    if (eingabe.doppelklick_wartet) {
        if (e.knopf == Mausknopf::links) {
            eingabe.doppelklick_losgelassen = 1;
            eingabe.nachzuholen.push_back(e);
        }
        return;
    }
    const int n = pw.funktionsnummer;
    if ((n == fnr::freihandlinie || n == fnr::freihandflaeche) && fensterwerte.freihand_aktiv) {
        const int k = pw.polygonpunktanzahl;
        if (k < 1 || pw.polygonpunkte_x[k] != e.x || pw.polygonpunkte_y[k] != e.y) {
            pw.polygonpunktanzahl = k + 1;
            pw.polygonpunkte_x[k + 1] = e.x;
            pw.polygonpunkte_y[k + 1] = e.y;
            freihand_zeichnen();
        }
        if (pw.polygonpunktanzahl > 1) freihand_abschliessen();
        fensterwerte.freihand_aktiv = 0;
    }
    eingabe.schieben_aktiv = 0;
    if (n == fnr::makroeingabe && e.knopf == Mausknopf::mitte && std::abs(e.x - eingabe.schiebestart_x) < 2 &&
        std::abs(e.y - eingabe.schiebestart_y) < 2) {
        // The middle button ends a macro's point input.
        pw.klickstufe1 = 1;
        anschluesse.makroeingabe_abbrechen();
        pw.klickstufe2 = 0;
    }
    if (pw.aktuelle_ebene == 0) return;
    if (pw.klickstufe2 != 1) return;
    // As with the press.
    platform::waechter("mainwindow/eingabe/maus_losgelassen", [&] {
        const auto& pfeil = model::werkzeugfamilie(Tfamilie::pfeil);
        if (n == fnr::markieren || n == fnr::bearbeitungspunkt_verschieben || n == fnr::lupe) {
            model::klick_geben(Tfamilie::pfeil, 2, e.x, e.y);
        } else if (n == fnr::masse_addieren && anschluesse.messen_gezogen()) {
            const auto& messen = model::werkzeugfamilie(Tfamilie::messen);
            if (anschluesse.maus_bewegt()) {
                model::klick_geben(Tfamilie::messen, 3, e.x, e.y);
            } else if (messen.abbruch) {
                messen.abbruch();
            }
        } else if (n >= fnr::griff_links_unten && n <= fnr::verschieben) {
            if (anschluesse.maus_bewegt()) {
                // The reference point follows the drag.
                referenzpunkt_zeichnen();
                pw.referenzpunkt_x = pw.versatz_x / pw.zoomfaktor + pw.klickpunkt2_x;
                pw.referenzpunkt_y = pw.versatz_y / pw.zoomfaktor + pw.klickpunkt2_y;
                referenzpunkt_zeichnen();
                model::klick_geben(Tfamilie::pfeil, 2, e.x, e.y);
            } else if (pfeil.abbruch) {
                pfeil.abbruch();
            }
        }
    });
}

// ---- Function start, clear and cancel ----

int linienenden_code(int eintrag, int groesse)
{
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

void startparameter()
{
    pw.masstext_gewaehlt = 0;
    const int n = pw.funktionsnummer;
    const bool durchgelaufen = platform::waechter("mainwindow/eingabe/startparameter", [&] {
        if (pw.einzelobjekt_bearbeitung == 1 && fensterwerte.zoomwerkzeug_start == 0 && pw.nullpunktwerkzeug_start == 0 &&
            n != fnr::spiegeln_ohne_kopie && n != fnr::spiegeln_mit_kopie && n != fnr::paralleldrehen && n != fnr::markieren &&
            n != tools::palettenwerte.letzte_nullpunktfunktion &&
            !(n == fnr::polygonfoermig_markieren && pw.polygonauswahl_erweitern)) {
            stuetzpunkte_loeschen();
            anschluesse.einzelobjektrahmen_berechnen();
            model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
            pw.teilaufbau = 1;
            model::auswahl_aufheben(pw.funktionsnummer);
            // The element is no longer edited: the pointer would otherwise
            // take a click on it for a drag of an element nobody selected.
            pw.einzelobjekt_bearbeitung = 0;
            figurzeichnen();
        }
        if (n != fnr::spiegeln_ohne_kopie && n != fnr::spiegeln_mit_kopie && n != fnr::paralleldrehen) {
            clr();
            toolboxcursor();
        }
        pw.klickstufe1 = 1;
        pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = pw.klickstufe5 = 0;
        flaeche.letzter_cursor_x = flaeche.letzter_cursor_y = -1;
        // The tools set XOR mode, clear brush and width 1 on every canvas
        // they take; nothing to prepare here.
        if (anschluesse.koordinateneingabe_sichtbar()) anschluesse.koordinateneingabe_einrichten();
        const uint32_t jetzt = tick_absolut(anschluesse.ticks);
        if (jetzt > fensterwerte.pruefzeitpunkt + 15000) {
            model::datenstruktur_pruefen();
            fensterwerte.pruefzeitpunkt = tick_absolut(anschluesse.ticks);
        }
    });
    if (!durchgelaufen) {
        // A failing tool start: the structure is checked for half-made elements.
        model::datenstruktur_pruefen();
    }
    anschluesse.optionen_zeigen();
    // The element kind a group draws becomes visible when its function starts.
    if (n == tools::palettenwerte.letzte_hilfslinienfunktion && !pw.sichtbar_hilfslinien)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton12"));
    else if (n == tools::palettenwerte.letzte_verlaufsfunktion && !pw.sichtbar_verlaeufe)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton152"));
    else if (n == tools::palettenwerte.letzte_textfunktion && !pw.sichtbar_texte)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton16"));
    else if (n == pw.letzte_bemassungsfunktion && !pw.sichtbar_vermassung)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton17"));
    else if (n == tools::palettenwerte.letzte_bitmapfunktion && !pw.sichtbar_bitmaps)
        anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton18"));
    else if (n == tools::palettenwerte.letzte_flaechenfunktion) {
        if ((pw.fuellmodus == 1 || pw.fuellmodus == 4) && !pw.sichtbar_flaechen)
            anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton14"));
        else if ((pw.fuellmodus == 2 || pw.fuellmodus == 3) && !pw.sichtbar_schraffuren)
            anschluesse.anzeigeschalter_einschalten(QStringLiteral("ToolButton15"));
    }
}

void texteingabe_beenden()
{
    if (fensterwerte.texteingabe_aktiv != 1) return;
    fensterwerte.texteingabe_aktiv = 0;
    anschluesse.menuein();
    anschluesse.texteingabe_abschliessen();
    figurzeichnen();
}

void clr() { clr(pw.funktionsnummer); }

void clr(int16_t laufende_funktion)
{
    if (pw.fliesstext_bearbeitet != 0) return;
    const bool durchgelaufen = platform::waechter("mainwindow/eingabe/clr", [&] {
        pw.blinken_beenden = 1;
        if (const auto f = tools::loeschfamilie(laufende_funktion))
            if (auto loeschen = model::werkzeugfamilie(*f).loeschen) loeschen();
        texteingabe_beenden();
        pw.referenz_geklickt1 = pw.referenz_geklickt2 = pw.referenz_geklickt3 = pw.referenz_geklickt4 = 0;
        flaeche.letzter_cursor_x = flaeche.letzter_cursor_y = -1;
        if (pw.masstext_gewaehlt == 1 && !anschluesse.koordinaten_werden_uebernommen()) {
            if (!fensterwerte.zoomwerkzeug_start) {
                rahmenloeschen();
                model::auswahl_aufheben(laufende_funktion);
            }
            pw.masstext_gewaehlt = 0;
            pw.masstext_verschiebbar = 0;
        }
    });
    if (!durchgelaufen) {
        // A failing delete handler: the structure is checked for half-made elements.
        model::datenstruktur_pruefen();
    }
}

void funktionsabbruch(uint8_t grund)
{
    pw.abbruch_laeuft = grund;
    // The flag is cleared however the family's handler ends, a failure goes on to the caller.
    struct Ende {
        ~Ende() { pw.abbruch_laeuft = 0; }
    } ende;
    if (const auto f = tools::abbruchfamilie(pw.funktionsnummer))
        if (auto abbruch = model::werkzeugfamilie(*f).abbruch) abbruch();
}

void cursorclip(bool an)
{
    const int n = pw.funktionsnummer;
    const bool zeiger_verstecken = pw.fadenkreuz_gross && n != fnr::fliesstext_bearbeiten && n != fnr::farbe_auswaehlen && n != fnr::eigenschaften_auswaehlen && n != fnr::ursprung_setzen;
    auto grenze = [](const QRect& r) {
        fensterwerte.cursorgrenze_links = r.left();
        fensterwerte.cursorgrenze_oben = r.top();
        fensterwerte.cursorgrenze_rechts = r.left() + r.width();
        fensterwerte.cursorgrenze_unten = r.top() + r.height();
    };
    if (an && !fensterwerte.cursorgrenze_aktiv) {
        grenze(anschluesse.flaechenrechteck());
        fensterwerte.cursorgrenze_aktiv = 1;
        if (zeiger_verstecken) anschluesse.mauszeiger_zeigen(false);
    } else if (!an && fensterwerte.cursorgrenze_aktiv) {
        grenze(anschluesse.bildschirmrechteck());
        fensterwerte.cursorgrenze_aktiv = 0;
        if (zeiger_verstecken) anschluesse.mauszeiger_zeigen(true);
    }
    if (pw.grenzenlos == 1) grenze(anschluesse.bildschirmrechteck());
}

void toolboxcursor()
{
    if (!fensterwerte.cursorgrenze_aktiv) return;
    cursorclip(false);
    funktionsabbruch();
    flaeche.letzter_cursor_x = flaeche.letzter_cursor_y = -1;
}

void funktionaus() { pw.funktionsnummer = fnr::keine; }

void escape_taste()
{
    const auto e = tools::escape_entscheiden(pw.funktionsnummer, pw.klickstufe1);
    auto abbrechen = [](Tfamilie f) {
        if (auto h = model::werkzeugfamilie(f).abbruch) h();
    };
    // As with the mouse: a failing cancel leaves the state as it got.
    platform::waechter("mainwindow/eingabe/escape_taste", [&] {
        if (e.hilfslinienvorschau) abbrechen(Tfamilie::linien);
        if (e.abbrechen) {
            abbrechen(*e.abbrechen);
        } else {
            // The collected input is dropped; nothing is created. No later
            // stage stays marked: a family's erase routine would draw that
            // stage's figure at the stage-1 cursor and leave it behind.
            clr();
            pw.klickstufe1 = 1;
            pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = pw.klickstufe5 = 0;
            pw.polygonpunktanzahl = 0;
            // The highlighted cutting edges of the trim tools go.
            if (pw.trimmlinien_anzahl > 0) {
                pw.teilaufbau = 0;
                figurzeichnen();
                pw.trimmlinien_anzahl = 0;
            }
        }
    });
}

} // namespace fenster
