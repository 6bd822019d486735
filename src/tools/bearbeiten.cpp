// Editing family: picks and highlight, the trim, fillet and chamfer calls of
// the model, dividing a line, completing an arc and editing pieces.

#include "tools/bearbeiten.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/auswahl.h"
#include "model/einfuegen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/konstruktion.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/suche.h"
#include "model/werkzeugfamilien.h"
#include "picking/koordinaten.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "tools/werkzeug_eingabe.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;

namespace {

// Radians per degree; dividing an atan2 result by it gives degrees, as winkel in kreisstueck does.
constexpr double grad = M_PI / 180;

// A line collected for multiple trimming. Its position holds until mehrfach_trimmen makes the
// change copy, which can put the line elsewhere; the click point stays with it because later picks
// overwrite measuring point 1.
struct Ttrimmlinie {
    int32_t position = 0;
    double x = 0, y = 0; // click point (world)
};
// What has to outlast a single click. The size of trimmlinien is mirrored in
// pw.trimmlinien_anzahl, and both must change together. The rectangle starts inverted (min above
// max), which means empty: the first frame merged in by weiss replaces all four values.
struct Tbearbeiten {
    std::vector<Ttrimmlinie> trimmlinien;
    // Where erased elements lay (world), drawn afresh once the change is done.
    model::Trechteck geloescht{1e300, 1e300, -1e300, -1e300};
    double geloescht_rand = 0; // pixels around it: half the widest pen and more
};
Tbearbeiten b;

} // namespace
DRALMIN_ZUSTAND_REGISTRIEREN(b)
namespace {

int nr() { return pw.funktionsnummer; }
// A zoom factor of 0 counts as 1, so the view conversions below never divide by zero.
double zoom() { return pw.zoomfaktor != 0 ? pw.zoomfaktor : 1; }
// View pixels to world; ansicht_x is the inverse. With zoom 10 and versatz_x 500, pixel 20 becomes
// 700, and 700 goes back to 20.
double welt_x(double v) { return v * zoom() + pw.versatz_x; }
double welt_y(double v) { return v * zoom() + pw.versatz_y; }
double ansicht_x(double w) { return (w - pw.versatz_x) / zoom(); }
double ansicht_y(double w) { return (w - pw.versatz_y) / zoom(); }

// Pairs count from 1: pair 1 fills indices 1 and 2, pair 2 fills 3 and 4. The unit is the caller's
// choice: the trimming tools store world coordinates, while 126 and 127 store view pixels.
void messpunkt(int paar, double wx, double wy)
{
    pw.messpunkte[size_t(2 * paar - 1)] = wx;
    pw.messpunkte[size_t(2 * paar)] = wy;
}

void zeichnen(int32_t p)
{
    // Position 0 means that nothing was found or inserted, so callers may pass such results
    // straight on.
    if (p > 0) platform::oberflaeche().objekt_zeichnen(p);
}
// Erased before it changes: its place is noted and drawn afresh when the
// click is done (freilegen), so the sheet, the desk and what lies beneath
// show there again. Painting it in white would leave white on the desk.
void weiss(int32_t p)
{
    if (p <= 0) return;
    // elementrahmen_erweitern widens the shared selection frame. It is therefore saved, emptied,
    // used to measure this one element and put back; otherwise the real selection would lose its
    // frame.
    const model::Trechteck alt = pw.auswahlrahmen;
    pw.auswahlrahmen = {1e300, 1e300, -1e300, -1e300};
    model::elementrahmen_erweitern(p);
    const model::Trechteck r = pw.auswahlrahmen;
    pw.auswahlrahmen = alt;
    // An element that contributed no extent leaves the frame inverted, and there is nothing to
    // note.
    if (!(r.min_x <= r.max_x && r.min_y <= r.max_y)) return;
    auto& g = b.geloescht;
    g = {std::min(g.min_x, r.min_x), std::min(g.min_y, r.min_y), std::max(g.max_x, r.max_x), std::max(g.max_y, r.max_y)};
    int8_t stift = 0;
    model::stift_lesen(p, stift);
    // The pen width in view pixels. The clamp keeps an odd pen number inside the table, upper
    // bound included.
    const double breite = pw.stiftbreiten[size_t(std::clamp<int>(stift, 0, model::stiftanzahl))] / 10000.0 / zoom();
    // The margin only grows during a click. A pen 40 pixels wide needs 40 / 2 + 2 = 22; pens up to
    // 16 pixels stay at the minimum of 10.
    b.geloescht_rand = std::max({b.geloescht_rand, 10.0, breite / 2 + 2});
}

// Both clicks end with this call, after the model has changed. It returns at once if weiss noted
// no place, so a click that altered nothing causes no redraw here.
void freilegen()
{
    auto& g = b.geloescht;
    if (!(g.min_x <= g.max_x && g.min_y <= g.max_y)) return;
    model::aktualisierungsrahmen_genau_setzen(g, int32_t(std::ceil(b.geloescht_rand)));
    // Emptied again so that the next click does not redraw this click's area too.
    g = {1e300, 1e300, -1e300, -1e300};
    b.geloescht_rand = 0;
    pw.teilaufbau = 1;
    platform::oberflaeche().neu_zeichnen();
}

// More than display: the position stored here is the first element that the second click reads
// back from messobjekt_position.
void hervorheben(int32_t p)
{
    werkzeugwerte.messobjekt_position = p;
    pw.blinken_beenden = 0;
    picking::koordinatenanschluesse().blinken_starten();
}

// Copies the options of the panel into the fields that go with the model's trimming calls. Both
// clicks begin with it, so an option switched between them still counts, and the value
// mehrfach_trimmen forces into zweite_linie_trimmen lasts only until the next click.
void synchronisieren()
{
    pw.zweite_linie_trimmen = pw.trimmen_beide;
    pw.zweiten_kreis_trimmen = pw.kreise_trimmen_beide;
    pw.abrundungsmodus = pw.abrunden_trimmodus;
    pw.fasenmodus = pw.befasen_trimmodus;
    // The window empties the collection (Escape, the tool button) through the count.
    if (pw.trimmlinien_anzahl == 0) b.trimmlinien.clear();
}

// The element's attributes, for the pieces that replace it; it is erased on
// screen and deleted as the first act of the command's undo step, which the
// pieces then join.
model::Tattribute uebernehmen(int32_t p)
{
    // The current attributes are just the base; colour, pen, style and layers are then read from
    // the element. This has to happen before the deletion, after which p no longer stands for it.
    model::Tattribute a = model::aktuelle_attribute(pw.linienfarbe);
    model::farbe_lesen(p, a.farbe);
    int8_t s = 0;
    model::stift_lesen(p, s);
    a.stift = uint8_t(s);
    model::linienstil_lesen(p, a.linienstil);
    model::ebene_lesen(p, a.ebene);
    model::unterebene_lesen(p, a.unterebene);
    // Must precede the deletion, because weiss measures the element that is still there.
    weiss(p);
    // auswahl_loeschen works on the marked elements. Without clearing the marks first, whatever
    // the user had selected would be deleted along with p.
    model::auswahl_aufheben_ohne_neuzeichnen();
    model::auswahlmarke_setzen(p, 1);
    model::auswahl_loeschen();
    // Read after the deletion, so the pieces carry the number of the step that the deletion
    // belongs to.
    a.schritt = pw.undoschritt;
    return a;
}

// "Ändern" gives the kept piece the user's colour, pen and style; it stays
// on the element's layer.
model::Tattribute neu_gestaltet(const model::Tattribute& element)
{
    model::Tattribute a = model::aktuelle_attribute(pw.linienfarbe);
    a.ebene = element.ebene;
    a.unterebene = element.unterebene;
    // Without the element's step number the restyled piece would not be tied to the same undo step
    // as the deletion.
    a.schritt = element.schritt;
    return a;
}

// ---- 123: divide a line into n equal segments
void teilen(int x, int y)
{
    int32_t p = 0;
    model::linie_an_punkt_suchen(x, y, 0, p, pw.funktionsnummer);
    werkzeugwerte.messobjekt_position = p;
    const int n = int(platform::runden(pw.teilstueckanzahl));
    // No line under the click, or fewer than two parts: the drawing stays as it is.
    if (p <= 0 || n <= 1) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The end points are fetched before uebernehmen deletes the line.
    model::linienendpunkte_lesen(p, x1, y1, x2, y2);
    const model::Tattribute a = uebernehmen(p);
    double ax = x1, ay = y1;
    // Each end is computed from the start point instead of adding up steps, so rounding errors do
    // not accumulate. From 0 to 100 with n = 4 the joints lie at 25, 50 and 75, and each piece
    // starts at the exact end of the one before.
    for (int i = 1; i <= n; ++i) {
        // The last piece ends exactly on the old end point.
        const double bx = i == n ? x2 : x1 + (x2 - x1) * i / n, by = i == n ? y2 : y1 + (y2 - y1) * i / n;
        zeichnen(model::linie_einfuegen(a, {ax, ay}, {bx, by}));
        ax = bx, ay = by;
    }
}

// ---- 125: an arc becomes the full circle
void vollkreis(int x, int y)
{
    int32_t p = 0;
    model::bogen_an_punkt_suchen(x, y, 0, p, pw.funktionsnummer);
    werkzeugwerte.messobjekt_position = p;
    if (p <= 0) return;
    // Kept from the original arc, since the new angles are written together with the rotation.
    const float d = model::bogen_lesen(p).drehwinkel;
    weiss(p);
    model::auswahl_aufheben_ohne_neuzeichnen();
    // The change copy takes the marked elements, so the arc must be the only one marked.
    model::auswahlmarke_setzen(p, 1);
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    int32_t neu = p;
    // The copy may stand at another position than p. It is recognised by its mark; if no mark is
    // found, p itself is used.
    for (int32_t q = 1; q <= pw.objektanzahl; ++q)
        if (model::speicher.markierungen[size_t(q)]) neu = q;
    model::auswahl_aufheben_ohne_neuzeichnen();
    // Start 0 and end 360 make the full turn that kreisstueck recognises by its span; the rotation
    // is handed back unchanged.
    model::bogenwinkel_setzen(neu, 0, 360, d);
    zeichnen(neu);
}

// ---- 126: the piece of a line between two points
int32_t gemeinsame_linie(int32_t l1, int32_t l2)
{
    // Where lines meet, the two clicks may find different lines although one line was meant. The
    // answer is l2 if it also passes the first point, l1 if it also passes the second, or a third
    // line found at both; otherwise 0. Two misses give 0 as well.
    if (l1 == l2) return l1;
    if (l1 <= 0 || l2 <= 0 || pw.objektanzahl == 0) return 0;
    // For tool 126 the measuring points hold view pixels, which is what the search expects, so
    // they are rounded without conversion.
    const int x1 = platform::runden(pw.messpunkte[1]), y1 = platform::runden(pw.messpunkte[2]);
    const int x2 = platform::runden(pw.messpunkte[3]), y2 = platform::runden(pw.messpunkte[4]);
    int32_t a = 0, c = 0;
    model::andere_linie_an_punkt_suchen(x1, y1, l1, a, pw.funktionsnummer);
    if (a == l2) return l2;
    model::andere_linie_an_punkt_suchen(x2, y2, l2, c, pw.funktionsnummer);
    if (c == l1) return l1;
    if (a > 0 && a == c) return a;
    return 0;
}

void linienstueck(int32_t zweite)
{
    const int32_t p = gemeinsame_linie(werkzeugwerte.messobjekt_position, zweite);
    if (p <= 0) return;
    double x1, y1, x2, y2;
    model::linienendpunkte_lesen(p, x1, y1, x2, y2);
    // The end points go to the view because the measuring points are view pixels here.
    const Tpunkt a{ansicht_x(x1), ansicht_y(y1)}, e{ansicht_x(x2), ansicht_y(y2)};
    // Foot of the perpendicular from a point to the line. For a = (0,0), e = (100,0) and the point
    // (30,5), t is 0.3 and the foot (30,0). A line without length would divide by zero, so its
    // start is returned.
    auto fuss = [&](double px, double py) {
        const double dx = e.x - a.x, dy = e.y - a.y, l2 = dx * dx + dy * dy;
        if (l2 == 0) return a;
        const double t = ((px - a.x) * dx + (py - a.y) * dy) / l2;
        return Tpunkt{a.x + t * dx, a.y + t * dy};
    };
    Tpunkt f1 = fuss(pw.messpunkte[1], pw.messpunkte[2]), f2 = fuss(pw.messpunkte[3], pw.messpunkte[4]);
    // Sorted by distance from the start, so the order of the clicks does not matter: f1 bounds the
    // first remaining piece, f2 the last.
    if (std::hypot(f1.x - a.x, f1.y - a.y) > std::hypot(f2.x - a.x, f2.y - a.y)) std::swap(f1, f2);
    const model::Tattribute element = uebernehmen(p);
    // Taken after uebernehmen, so the deletion is already accounted for. Pieces are inserted at
    // the old line's place in the drawing order; at the end the position is restored and moved on
    // by the number of pieces.
    const int32_t vorher = pw.einfuegeposition;
    pw.einfuegeposition = p;
    int stuecke = 0;
    // The line's own end points go in unchanged; the feet were found in the view.
    const QPointF anfang(x1, y1), ende(x2, y2), w1(welt_x(f1.x), welt_y(f1.y)), w2(welt_x(f2.x), welt_y(f2.y));
    auto stueck = [&](const model::Tattribute& a, QPointF u, QPointF v) {
        // Only pieces that were really inserted count, otherwise einfuegeposition would end up too
        // high.
        if (const int32_t q = model::linie_einfuegen(a, u, v)) {
            zeichnen(q);
            ++stuecke;
        }
    };
    // A foot within 0.001 pixel of an end leaves no outer piece there, which avoids lines of no
    // length.
    auto nah = [](Tpunkt u, Tpunkt v) { return std::fabs(u.x - v.x) <= 0.001 && std::fabs(u.y - v.y) <= 0.001; };
    if (!nah(f1, a)) stueck(element, anfang, w1);
    if (!nah(f2, e)) stueck(element, w2, ende);
    // With clicks at 30 and 70 on a line from 0 to 100, the pieces 0 to 30 and 70 to 100 remain.
    // The middle comes back only with "Ändern"; otherwise it is a gap.
    if (pw.werkzeug_aendern == 1) stueck(neu_gestaltet(element), w1, w2);
    pw.einfuegeposition = vorher + stuecke;
}

// ---- 127: the piece of a circle or arc between two points
void kreisstueck(int32_t zweite)
{
    const int32_t p = werkzeugwerte.messobjekt_position;
    // Unlike lines, both clicks must hit the same arc; no other candidate is looked for.
    if (p <= 0 || zweite != p) return;
    const model::tbogendaten b = model::bogen_lesen(p);
    const double mx = b.mx, my = b.my, rx = b.rx, ry = b.ry;
    float s = b.startwinkel, e = b.endwinkel;
    const float d = b.drehwinkel;
    // With unequal radii the angle of a click seen from the centre is not the arc's own angle. The
    // check stands before uebernehmen, so an ellipse is left untouched.
    if (rx != ry) return;
    // The rotation is added to the angles of an arc, because the pieces are inserted with rotation
    // 0. For a full circle it has no effect, and 0 to 360 is used.
    if (std::fabs(e - s) != 360) {
        s += d;
        e += d;
    } else {
        s = 0, e = 360;
    }
    const double cx = ansicht_x(mx), cy = ansicht_y(my);
    auto winkel = [&](int paar) {
        const double px = pw.messpunkte[size_t(2 * paar - 1)], py = pw.messpunkte[size_t(2 * paar)];
        // View y grows downwards, hence the minus sign: a point straight above the centre gives
        // 90. Negative results are moved into the range from 0 to 360.
        double w = std::atan2(-(py - cy), px - cx) / grad;
        if (w < 0) w += 360;
        return w;
    };
    double c1 = winkel(1), c2 = winkel(2);
    const model::Tattribute element = uebernehmen(p);
    const int32_t vorher = pw.einfuegeposition;
    pw.einfuegeposition = p;
    int stuecke = 0;
    auto bogen = [&](const model::Tattribute& a, double a1, double a2) {
        if (const int32_t q = model::bogen_einfuegen(a, {mx, my}, rx, rx, float(a1), float(a2), 0)) {
            zeichnen(q);
            ++stuecke;
        }
    };
    if (s != 0 || e != 360) {
        // An arc from 300 to 400 passes zero. A click at 20 lies below 400 - 360 = 40 and becomes
        // 380, which can be compared with s and e.
        if (e > 360) {
            if (c1 < e - 360) c1 += 360;
            if (c2 < e - 360) c2 += 360;
        }
        if (c1 >= s && c1 <= e && c2 >= s && c2 <= e && c2 < c1) std::swap(c1, c2);
        if (c1 != s) bogen(element, s, c1);
        if (c2 != e) bogen(element, c2, e);
        if (pw.werkzeug_aendern == 1) bogen(neu_gestaltet(element), c1, c2);
    } else {
        // On a full circle the click order decides: the piece runs from c1 to c2, the rest from c2
        // to c1. For 30 and 120 the rest is 120 to 390; for 300 and 40 it is 40 to 300 and the
        // piece 300 to 400.
        const double rest_ende = c1 < c2 ? c1 + 360 : c1;
        if (rest_ende != c2) bogen(element, c2, rest_ende);
        if (pw.werkzeug_aendern == 1) bogen(neu_gestaltet(element), c1, c2 < c1 ? c2 + 360 : c2);
    }
    pw.einfuegeposition = vorher + stuecke;
}

// ---- 101 with "Mehrere Linien trimmen"
void sammeln(int32_t p)
{
    if (p <= 0) return;
    for (size_t i = 0; i < b.trimmlinien.size(); ++i) {
        // A second click on a collected line takes it out again.
        if (b.trimmlinien[i].position == p) {
            b.trimmlinien.erase(b.trimmlinien.begin() + long(i));
            // The count has to follow at once: synchronisieren empties the collection when it
            // finds a count of 0.
            pw.trimmlinien_anzahl = uint16_t(b.trimmlinien.size());
            return;
        }
    }
    if (int(b.trimmlinien.size()) >= trimmlinien_hoechstzahl) {
        platform::meldung(QStringLiteral("Es können höchstens %1 Linien auf einmal getrimmt werden.")
                              .arg(trimmlinien_hoechstzahl),
                          platform::Meldungsart::warnung);
        return;
    }
    b.trimmlinien.push_back({p, pw.messpunkte[1], pw.messpunkte[2]});
    pw.trimmlinien_anzahl = uint16_t(b.trimmlinien.size());
    hervorheben(p);
}

void mehrfach_trimmen(int x, int y)
{
    if (b.trimmlinien.empty()) return;
    model::auswahl_aufheben_ohne_neuzeichnen(true);
    std::vector<int32_t> alt;
    for (const auto& t : b.trimmlinien) {
        model::auswahlmarke_setzen(t.position, 1);
        alt.push_back(t.position);
    }
    // One undo copy for all of them; the copies keep the drawing order.
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    std::vector<int32_t> neu;
    // The copies carry the marks, so scanning upwards yields their positions in ascending order.
    for (int32_t q = 1; q <= pw.objektanzahl; ++q)
        if (model::speicher.markierungen[size_t(q)]) neu.push_back(q);
    model::auswahl_aufheben_ohne_neuzeichnen(true);
    std::vector<int32_t> sortiert = alt;
    std::sort(sortiert.begin(), sortiert.end());
    // Searched after the copy, because positions found earlier may no longer be right.
    int32_t schnitt = 0;
    model::linie_an_punkt_suchen(x, y, 1, schnitt, pw.funktionsnummer);
    // Tells linien_trimmen that the copy exists already, so the whole collection stays one undo
    // step; taken back after the loop.
    pw.trimmkopie_angelegt = 1;
    pw.zweite_linie_trimmen = 0;
    for (const auto& t : b.trimmlinien) {
        const auto i = size_t(std::lower_bound(sortiert.begin(), sortiert.end(), t.position) - sortiert.begin());
        const int32_t p = i < neu.size() ? neu[i] : 0;
        zeichnen(p);
        // The cutting line may itself have been collected; it cannot be trimmed at itself and is
        // left out.
        if (schnitt <= 0 || p <= 0 || p == schnitt) continue;
        weiss(p);
        // Gives each line its own click point back before the model call.
        messpunkt(1, t.x, t.y);
        pw.erstes_gewaehltes_element = p;
        pw.zweites_gewaehltes_element = schnitt;
        model::linien_trimmen();
        zeichnen(p);
    }
    pw.trimmkopie_angelegt = 0;
    b.trimmlinien.clear();
    pw.trimmlinien_anzahl = 0;
}

// The second pick of the two-element tools; false when it is missing or the first again.
template <class Suche>
bool zweites_element(int32_t& zweite, Suche&& suche)
{
    // Also hands both picks to the model through pw, since the trimming calls take no arguments.
    // The fields are written even when the result is false.
    zweite = 0;
    suche(zweite);
    pw.zweites_gewaehltes_element = zweite;
    pw.erstes_gewaehltes_element = werkzeugwerte.messobjekt_position;
    return zweite > 0 && zweite != werkzeugwerte.messobjekt_position;
}

} // namespace

int trimmlinien_anzahl() { return int(b.trimmlinien.size()); }
int32_t trimmlinie(int i)
{
    // Positions start at 1, so 0 tells the caller that there is no such line.
    return i >= 0 && size_t(i) < b.trimmlinien.size() ? b.trimmlinien[size_t(i)].position : 0;
}

void werkzeug_vorschau1()
{
    // Callers draw the old point once more before they replace or drop it, and then draw the new
    // one; that order must be kept.
    if (vorschau_zeichenbar()) fadenkreuz(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}
void werkzeug_vorschau2() { werkzeug_vorschau1(); }

void werkzeug_bewegung1(int x, int y)
{
    // During coordinate entry the typed point stands and the mouse must not overwrite it.
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt1_x, pw.klickpunkt1_y);
    if (vorschau_gesetzt()) werkzeug_vorschau1();
    cursor_fangen();
    if (cursor_ausserhalb()) {
        vorschau_loeschen_position();
        cursor_freigeben();
    } else {
        vorschau_setzen(pw.klickpunkt1_x, pw.klickpunkt1_y);
        werkzeug_vorschau1();
    }
    platform::oberflaeche().koordinaten_anzeigen();
}

void werkzeug_bewegung2(int x, int y)
{
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt2_x, pw.klickpunkt2_y);
    // Written in world units for every tool of the family; the second click of 126 and 127
    // replaces it with view pixels.
    messpunkt(2, welt_x(pw.klickpunkt2_x), welt_y(pw.klickpunkt2_y));
    if (vorschau_gesetzt()) werkzeug_vorschau2();
    vorschau_setzen(pw.klickpunkt2_x, pw.klickpunkt2_y);
    werkzeug_vorschau2();
    platform::oberflaeche().koordinaten_anzeigen();
}

void werkzeug_klick1(int x, int y)
{
    synchronisieren();
    if (vorschau_gesetzt()) werkzeug_vorschau1();
    werkzeugwerte.messobjekt_position = 0;
    pw.erstes_gewaehltes_element = pw.zweites_gewaehltes_element = 0;
    // Stage 2 is set in advance and taken back below unless a first element was found.
    pw.klickstufe1 = 0;
    pw.klickstufe2 = 1;
    vorschau_loeschen_position();
    bool weiter = false;
    const int f = nr();
    switch (f) {
    case fnr::linien_trimmen: case fnr::abrunden: case fnr::befasen: case fnr::linie_an_kreis_trimmen: case fnr::linie_an_kurve_trimmen: {
        messpunkt(1, welt_x(pw.klickpunkt1_x), welt_y(pw.klickpunkt1_y));
        // Mode 0 of fillet and chamfer leaves the first line alone: guide lines may serve.
        const uint8_t modus = (f == fnr::abrunden && pw.abrundungsmodus == 0) || (f == fnr::befasen && pw.fasenmodus == 0) ? 1 : 0;
        int32_t p = 0;
        model::linie_an_punkt_suchen(x, y, modus, p, pw.funktionsnummer);
        // Collecting leaves weiter false, so stage 1 stays open for further lines. The way on to
        // the cutting line is werkzeug_abbruch.
        if (f == fnr::linien_trimmen && pw.mehrfach_trimmen == 1) {
            sammeln(p);
        } else if (p > 0) {
            hervorheben(p);
            weiter = true;
        }
        break;
    }
    case fnr::kreise_trimmen: case fnr::kreis_an_linie_trimmen: {
        messpunkt(1, welt_x(pw.klickpunkt1_x), welt_y(pw.klickpunkt1_y));
        int32_t p = 0;
        model::bogen_an_punkt_suchen(x, y, 0, p, pw.funktionsnummer);
        if (p > 0) {
            hervorheben(p);
            weiter = true;
        }
        break;
    }
    case fnr::linie_teilen: teilen(x, y); break;
    case fnr::bogen_zu_vollkreis: vollkreis(x, y); break;
    case fnr::linienteilstueck_bearbeiten: case fnr::kreisausschnitt_bearbeiten: {
        // Left in view pixels, because linienstueck and kreisstueck compute in the view.
        messpunkt(1, pw.klickpunkt1_x, pw.klickpunkt1_y);
        int32_t p = 0;
        if (f == fnr::linienteilstueck_bearbeiten)
            model::linie_an_punkt_suchen(x, y, 0, p, pw.funktionsnummer);
        else
            model::bogen_an_punkt_suchen(x, y, 0, p, pw.funktionsnummer);
        werkzeugwerte.messobjekt_position = p;
        if (p > 0) {
            // A line is not highlighted yet, since gemeinsame_linie may settle on a different one
            // after the second click.
            if (f == fnr::kreisausschnitt_bearbeiten) hervorheben(p);
            weiter = true;
        }
        break;
    }
    default: break;
    }
    if (weiter) {
        cursor_fangen();
    } else {
        pw.klickstufe2 = 0;
        pw.klickstufe1 = 1;
    }
    freilegen();
}

void werkzeug_klick2(int x, int y)
{
    synchronisieren();
    if (vorschau_gesetzt()) werkzeug_vorschau2();
    // Back to stage 1 before the work starts, so a missed second pick also ends the command.
    pw.klickstufe2 = 0;
    pw.klickstufe1 = 1;
    const int f = nr();
    const int32_t erste = werkzeugwerte.messobjekt_position;
    int32_t zweite = 0;
    if (f != fnr::linienteilstueck_bearbeiten && f != fnr::kreisausschnitt_bearbeiten) {
        messpunkt(2, welt_x(x), welt_y(y));
        pw.blinken_beenden = 1;
    }
    switch (f) {
    case fnr::linien_trimmen:
        if (pw.mehrfach_trimmen == 1) {
            mehrfach_trimmen(x, y);
            break;
        }
        if (zweites_element(zweite, [&](int32_t& p) { model::linie_an_punkt_suchen(x, y, pw.trimmen_beide ? 0 : 1, p, pw.funktionsnummer); })) {
            // The places are noted while the elements still have their old shape. Drawing
            // afterwards uses the positions in pw, so a position the model writes there is the one
            // shown.
            weiss(erste);
            if (pw.trimmen_beide) weiss(zweite);
            pw.trimmkopie_angelegt = 0;
            model::linien_trimmen();
            zeichnen(pw.erstes_gewaehltes_element);
            if (pw.trimmen_beide) zeichnen(pw.zweites_gewaehltes_element);
        } else {
            zeichnen(erste);
        }
        break;
    case fnr::abrunden: case fnr::befasen: {
        // 0 changes neither line, 1 only the first and 2 both, as the calls to weiss show. Below 2
        // the second line is merely a limit and is searched with mode 1.
        const uint8_t modus = f == fnr::abrunden ? pw.abrundungsmodus : pw.fasenmodus;
        if (!zweites_element(zweite, [&](int32_t& p) { model::linie_an_punkt_suchen(x, y, modus < 2 ? 1 : 0, p, pw.funktionsnummer); })) {
            zeichnen(erste);
            break;
        }
        if (modus >= 1) weiss(erste);
        if (modus == 2) weiss(zweite);
        if (f == fnr::abrunden)
            model::linien_abrunden();
        else
            model::linien_befasen();
        zeichnen(pw.erstes_gewaehltes_element);
        zeichnen(pw.zweites_gewaehltes_element);
        break;
    }
    case fnr::linie_an_kreis_trimmen: case fnr::linie_an_kurve_trimmen:
        if (zweites_element(zweite, [&](int32_t& p) {
                if (f == fnr::linie_an_kreis_trimmen)
                    model::bogen_an_punkt_suchen(x, y, 1, p, pw.funktionsnummer);
                else
                    model::kurve_an_punkt_suchen(x, y, 1, p, pw.funktionsnummer);
            })) {
            weiss(erste);
            if (f == fnr::linie_an_kreis_trimmen)
                model::linie_an_kreis_trimmen();
            else
                model::linie_an_kurve_trimmen();
            zeichnen(pw.erstes_gewaehltes_element);
        }
        break;
    case fnr::kreise_trimmen:
        if (zweites_element(zweite, [&](int32_t& p) { model::bogen_an_punkt_suchen(x, y, 0, p, pw.funktionsnummer); })) {
            weiss(erste);
            weiss(zweite);
            model::kreise_trimmen();
            zeichnen(pw.erstes_gewaehltes_element);
            zeichnen(pw.zweites_gewaehltes_element);
        }
        break;
    case fnr::kreis_an_linie_trimmen:
        if (zweites_element(zweite, [&](int32_t& p) { model::linie_an_punkt_suchen(x, y, 1, p, pw.funktionsnummer); })) {
            weiss(erste);
            model::kreis_an_linie_trimmen();
            zeichnen(pw.erstes_gewaehltes_element);
        }
        break;
    case fnr::linienteilstueck_bearbeiten: case fnr::kreisausschnitt_bearbeiten:
        // Replaces the world coordinates that werkzeug_bewegung2 left in pair 2.
        messpunkt(2, pw.klickpunkt2_x, pw.klickpunkt2_y);
        pw.blinken_beenden = 1;
        if (f == fnr::linienteilstueck_bearbeiten) {
            model::linie_an_punkt_suchen(x, y, 0, zweite, pw.funktionsnummer);
            linienstueck(zweite);
        } else {
            model::bogen_an_punkt_suchen(x, y, 0, zweite, pw.funktionsnummer);
            kreisstueck(zweite);
        }
        break;
    default: break;
    }
    vorschau_loeschen_position();
    freilegen();
    cursor_freigeben();
    pw.blinken_beenden = 1;
    // The collection begins anew: the entry panel offers its Cancel again.
    if (f == fnr::linien_trimmen && pw.mehrfach_trimmen == 1) platform::oberflaeche().koordinateneingabe_einrichten(0);
}

void werkzeug_loeschen()
{
    if (pw.klickstufe1 || pw.klickstufe2) werkzeug_vorschau1();
    vorschau_loeschen_position();
}

void werkzeug_abbruch()
{
    werkzeug_loeschen();
    const bool mehrfach = nr() == fnr::linien_trimmen && pw.mehrfach_trimmen == 1;
    // Collected lines are kept and the tool moves to stage 2, where the next click names the
    // cutting line.
    if (mehrfach && !b.trimmlinien.empty()) {
        pw.klickstufe1 = 0;
        pw.klickstufe2 = 1;
        pw.blinken_beenden = 0;
        picking::koordinatenanschluesse().blinken_starten();
        // The entry panel shows the stage of the cutting line.
        platform::oberflaeche().koordinateneingabe_einrichten(0);
        return;
    }
    pw.klickstufe2 = 0;
    pw.klickstufe1 = 1;
    cursor_freigeben();
    b.trimmlinien.clear();
    pw.trimmlinien_anzahl = 0;
    pw.blinken_beenden = 1;
    if (mehrfach) platform::oberflaeche().koordinateneingabe_einrichten(0);
}

void werkzeug_anmelden()
{
    auto& f = model::werkzeugfamilie(model::Tfamilie::werkzeug);
    // The index is the stage: slot 1 takes the first pick, slot 2 the second. In bewegung the same
    // slots are filled and the others stay empty.
    f.klick[1] = [](const model::Tklick& k) { werkzeug_klick1(k.x, k.y); };
    f.klick[2] = [](const model::Tklick& k) { werkzeug_klick2(k.x, k.y); };
    f.bewegung = {nullptr, werkzeug_bewegung1, werkzeug_bewegung2, nullptr, nullptr, nullptr};
    f.abbruch = werkzeug_abbruch;
    f.loeschen = werkzeug_loeschen;
}

} // namespace tools
