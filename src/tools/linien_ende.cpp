// Line family: ending the input (cancel, clear) and the family's registration.

#include "model/anschluesse.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/boegen.h"
#include "tools/linien.h"
#include "tools/linien_intern.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;
using namespace linien_intern;

namespace {

// Finishes or discards what the line family has collected and hooks the family into the program.
// Cancelling first erases the running previews, then turns the collected points into a spline, a
// polyline or a set of parallel polylines, and finally empties the point count and resets the
// input. The finishing functions take their input from the shared state in pw, so that state must
// stay intact until they return. Clearing only erases previews. Registration enters the handlers
// in the dispatch table and supplies the preview for three-point circles and arcs.
constexpr Tvorschauen vorschauen{linien_vorschau1, linien_vorschau2, linien_vorschau3, linien_vorschau4};

void spline_abschliessen()
{
    // Two collected points are enough, because the cursor position is added as the third.
    if (pw.polygonpunktanzahl <= 1) return;
    // The point under the cursor ends the spline.
    auto punkte = gesammelte_punkte();
    punkte.push_back({pw.klickpunkt2_x, pw.klickpunkt2_y});
    model::schritt_beginnen();
    const int32_t p = spline_aus_ansicht(werkzeugattribute(pw.linienfarbe), punkte);
    if (!p) return;
    model::splinedefinition_setzen(p, pw.splinemodus);
    element_zeigen(p, true);
}

// Depending on erzeugen_als, the points become one polygon (1), separate lines joined into a group
// (0), or loose lines (any other value).
void polylinie_abschliessen()
{
    const auto punkte = gesammelte_punkte();
    const size_t n = punkte.size();
    if (n < 2) return;
    model::schritt_beginnen();
    if (pw.erzeugen_als == 1) {
        if (const int32_t p = polygon_aus_ansicht(werkzeugattribute(pw.linienfarbe), punkte)) {
            pw.polygonpunktanzahl = 0;
            element_zeigen(p, true);
        }
        return;
    }
    const bool gruppe = pw.erzeugen_als == 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const int32_t p = linie_aus_ansicht(werkzeugattribute(pw.linienfarbe), punkte[i], punkte[i + 1]);
        if (!p) continue;
        // The flag is true only for the last segment: with n = 4 there are three lines, and i = 2
        // gives 2 + 2 == 4.
        element_zeigen(p, i + 2 == n);
        if (gruppe) model::auswahlmarke_setzen(p, 1);
    }
    // A name another tool left behind must not name this group.
    if (gruppe) gruppe_bilden(true);
}

void mehrfachpolylinie_abschliessen()
{
    const int n = pw.polygonpunktanzahl;
    if (n < 1) return;
    // Slot 0 is the drawn line itself, so it takes the current colour and pen; its style is kept
    // in stil0 instead of the slot table.
    pw.mehrfachlinien_farbe[0] = int32_t(pw.linienfarbe);
    pw.mehrfachlinien_stift[0] = pw.aktueller_stift;
    const int16_t stil0 = pw.aktueller_linienstil;
    model::auswahl_aufheben(pw.funktionsnummer);
    model::schritt_beginnen();
    const std::vector<Tpunkt> p = gesammelte_punkte();
    for (int i = 1; i <= n; ++i) {
        pw.zweitpunkte_x[i - 1] = p[size_t(i - 1)].x;
        pw.zweitpunkte_y[i - 1] = p[size_t(i - 1)].y;
    }
    // n points give s = n - 1 open segments. Closing needs s >= 2, that is at least three points.
    const int s = n - 1;
    if (s < 1) return;
    const bool geschlossen = pw.mehrfachpolygonzug_geschlossen == 1 && s >= 2;
    const bool polygon = pw.erzeugen_als == 1;
    const bool markieren = pw.erzeugen_als != 2;
    for (int w = 0; w <= 5; ++w) {
        if (!pw.mehrfachlinien_darstellen[size_t(w)]) continue;
        const auto teile = parallele(p, geschlossen, w == 0 ? 0.0 : mehrfachabstand(w));
        const TColor farbe = TColor(pw.mehrfachlinien_farbe[size_t(w)]);
        const int16_t stil = w == 0 ? stil0 : int16_t(pw.mehrfachlinien_stil[size_t(w)]);
        const model::Tattribute a = werkzeugattribute(farbe, pw.mehrfachlinien_stift[size_t(w)], stil);
        if (polygon) {
            // The corners are the start of each of the s segments plus the end of the last. Three
            // points give s = 2 and the corners a0, a1, b1; a closed outline repeats a0 as the
            // fourth.
            std::vector<Tpunkt> ecken;
            for (int j = 0; j < s; ++j) ecken.push_back(teile[size_t(j)].a);
            ecken.push_back(teile[size_t(s - 1)].b);
            if (geschlossen) ecken.push_back(teile[0].a);
            if (const int32_t q = polygon_aus_ansicht(a, ecken)) element_zeigen(q, true);
            continue;
        }
        for (const auto& t : teile) {
            const int32_t q = linie_aus_ansicht(a, t.a, t.b);
            if (!q) continue;
            element_zeigen(q, false);
            // The marks pick out the lines for gruppe_bilden below; with erzeugen_als 2 nothing is
            // marked and no group is formed.
            if (markieren) model::auswahlmarke_setzen(q, 1);
        }
    }
    pw.polygonpunktanzahl = 0;
    vorschau_loeschen_position();
    if (pw.erzeugen_als == 0) gruppe_bilden(true);
    platform::oberflaeche().hintergrundbild_zeigen();
}

// XOR preview of the three-point circle or arc (dreipunktkreis_zeichnen).
void dreipunktvorschau(double cx, double cy, double r, float start, float ende, double x1, double y1, double x3,
                       double y3)
{
    const int f = pw.funktionsnummer;
    xor_zeichnen([&](platform::Canvas& c) {
        // Full circles need only the outline, so the angles and end points go unused. With cx =
        // 100 and r = 20 the box spans 80 to 120 in x.
        if (f == fnr::kreis_3punkte || f == fnr::flaeche_vollkreis_3punkte) {
            c.ellipse(platform::runden(cx - r), platform::runden(cy - r), platform::runden(cx + r),
                      platform::runden(cy + r));
            return;
        }
        // The preview mode applies to this one arc call and is set to 0 straight after, so that
        // later drawing does not run in it.
        pw.vorschaumodus = 1;
        render::bogen_zeichnen(c, 1, cx, cy, r, r, start, ende, 0, 1, 0);
        pw.vorschaumodus = 0;
        // A sector is closed by two radii through the centre, a segment by the chord between the
        // arc's ends.
        if (f == fnr::flaeche_kreisbogen_3punkte) {
            strecke(c, x1, y1, cx, cy);
            strecke(c, cx, cy, x3, y3);
        } else if (f == fnr::flaeche_kreissegment) {
            strecke(c, x1, y1, x3, y3);
        }
    });
}

} // namespace

void linien_loeschen()
{
    laufende_vorschauen_loeschen(vorschauen);
    vorschau_loeschen_position();
}

void linien_abbruch()
{
    // XOR previews vanish by being drawn again from the same state, so this must come before
    // anything changes the points or the stage.
    laufende_vorschauen_loeschen(vorschauen);
    // While abbruch_laeuft is set, nothing is completed and the collected points are dropped.
    if (!pw.abbruch_laeuft) {
        const int f = pw.funktionsnummer;
        if (f == fnr::spline) {
            spline_abschliessen();
        } else if (f == fnr::polygonzug && !pw.mehrfachlinie_aktiv) {
            polylinie_abschliessen();
        } else if (f == fnr::polygonzug) {
            mehrfachpolylinie_abschliessen();
        }
    }
    pw.polygonpunktanzahl = 0;
    eingabe_zuruecksetzen();
}

void linien_anmelden()
{
    auto& f = model::werkzeugfamilie(model::Tfamilie::linien);
    // The index is the input stage, 1 to 4; slots 0 and 5 have no handler.
    f.klick = {nullptr, linien_klick1, linien_klick2, linien_klick3, linien_klick4, nullptr};
    f.bewegung = {nullptr, linien_bewegung1, linien_bewegung2, linien_bewegung3, linien_bewegung4, nullptr};
    f.abbruch = linien_abbruch;
    f.loeschen = linien_loeschen;
    model::anschluesse().dreipunktvorschau_zeichnen = dreipunktvorschau;
}

} // namespace tools
