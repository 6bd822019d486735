/*
 * Builds the texts of the status line: where the current point lies and how large the element
 * being drawn, dragged or measured is. statusfelder_bilden empties the slots 1 to 5 of
 * pw.statustexte, lets a coordinate builder fill 1 and 2, then the builder of the active click
 * stage fill 3 to 5, and returns padded copies that statuszeile joins into one line. The builders
 * take their input from pw and pickingwerte and hand results on through the slots alone, so the
 * coordinates must come first: some size texts empty slots 1 and 2 again. Points are mostly in
 * view units; zoom, layer scale and unit factor turn them into displayed lengths.
 */
#include "picking/status.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/laengentext.h"
#include "model/programmwerte.h"
#include "picking/koordinaten.h"
#include "picking/pickingwerte.h"
#include "picking/zeiger_intern.h"
#include "platform/zahlen.h"

namespace fnr = model::fnr;

namespace picking {

using model::pw;

namespace {

// Holds view points and world points alike; nothing in the type tells them apart, so each caller
// must know which it has before it calls weltpunkt or ansichtslaenge.
struct Tpunkt {
    double x = 0, y = 0;
};

bool enthaelt(std::initializer_list<int> liste, int f) { return std::find(liste.begin(), liste.end(), f) != liste.end(); }
// Both ends belong to the range. With function numbers the result depends on how fnr orders them.
bool zwischen(int f, int a, int b) { return f >= a && f <= b; }

// Scale of the current layer. A layer number outside 1 to ebenenanzahl, or a layer scale of 0,
// falls back to the drawing's scale.
double massstab_ebene()
{
    const int e = pw.aktuelle_ebene;
    const double s = e >= 1 && e <= model::ebenenanzahl ? pw.ebenenmassstab[size_t(e)] : 0;
    return s != 0 ? s : pw.massstab;
}

// Cuts at 20 characters without notice, and the end goes first, which is where the unit stands. A
// long label therefore leaves less room: "Durchmesser: " takes 13 characters and leaves 7.
void setzen(int i, const QString& text) { pw.statustexte[size_t(i)] = text.left(20); }

// Fixed-point text; a value that rounds to zero never shows as "-0.00".
QString zahl(double v, int stellen)
{
    stellen = std::clamp(stellen, 0, 15);
    QString t = QString::number(v, 'f', stellen);
    // With two places -0.001 becomes "-0.00"; the part after the sign equals the text of zero, so
    // the sign is dropped. "-0.01" differs and keeps it.
    if (t.startsWith(QLatin1Char('-')) && QString::number(0.0, 'f', stellen) == t.mid(1)) t.remove(0, 1);
    return t;
}

// A length in the display unit: decimals, or the imperial fraction text.
QString laengentext(double v)
{
    // Units below 5 are shown as decimals, and so are the others when englisch_dezimal is 1.
    if (pw.einheit < 5 || pw.bemassungseinstellungen.englisch_dezimal == 1) return zahl(v, picking::pickingwerte.statusnachkommastellen);
    // The formatter gets a whole number of ten-thousandths: 1.5 is passed as 15000.
    return model::laenge_als_bruch_formatieren(platform::runden64(v * 10000));
}

QString laenge_mit_einheit(const QString& etikett, double v)
{
    return etikett + laengentext(v) + QStringLiteral(" ") + pw.einheitenname;
}

// An angle stands whole with its degree sign: cut to the field's 20
// characters, "Anfangswinkel: 123.45°" would show a wrong number.
void winkel_setzen(int i, const QString& etikett, double w)
{
    pw.statustexte[size_t(i)] = etikett + zahl(w, pickingwerte.statusnachkommastellen) + QStringLiteral("°");
}

// A view length shown in the display unit.
double ansichtslaenge(double d) { return d * pw.zoomfaktor * massstab_ebene() * pw.einheitenfaktor; }

// Euclidean distance in whatever units the two points share; mixing a view point with a world
// point gives a meaningless length.
double abstand(Tpunkt a, Tpunkt b) { return std::hypot(b.x - a.x, b.y - a.y); }

double richtung(Tpunkt a, Tpunkt b)
{
    // The helper writes its angle to a float, so the result has single precision although it is
    // returned as double.
    float w = 0;
    model::winkel_im_koordinatensystem_berechnen(w, a.x, a.y, b.x, b.y);
    return w;
}

Tpunkt kp1() { return {pw.klickpunkt1_x, pw.klickpunkt1_y}; }
Tpunkt kp2() { return {pw.klickpunkt2_x, pw.klickpunkt2_y}; }
Tpunkt kp3() { return {pw.klickpunkt3_x, pw.klickpunkt3_y}; }
Tpunkt kp4() { return {pw.klickpunkt4_x, pw.klickpunkt4_y}; }
// Pairs count from 1 and lie behind each other from index 1: pair 1 is at indices 1 and 2, pair 5
// at 9 and 10.
Tpunkt messpaar(int k) { return {pw.messpunkte[size_t(2 * k - 1)], pw.messpunkte[size_t(2 * k)]}; }

// Only the two coordinate builders call this. The size texts format with whatever
// pickingwerte.statusnachkommastellen holds at that time.
void nachkommastellen_aus_bemassung()
{
    const uint8_t n = pw.bemassungseinstellungen.nachkommastellen;
    // A setting of 4 gives two decimals here; other values are taken over as they are.
    pickingwerte.statusnachkommastellen = n == 4 ? 2 : n;
}

// The point the coordinate texts describe (view). The measuring tools keep
// their points as view pixels in the pairs of pw.messpunkte, the other tools
// in klickpunkt1..4.
Tpunkt aktueller_punkt()
{
    const int f = pw.funktionsnummer;
    if (zwischen(f, fnr::linie_bemassen, fnr::messen_blockende)) {
        if (pw.klickstufe1 == 1) return messpaar(1);
        if (pw.klickstufe2 == 1) return messpaar(2);
        if (pw.klickstufe3 == 1) return messpaar(3);
        if (pw.klickstufe4 == 1) return messpaar(4);
        if (pw.klickstufe5 == 1) return messpaar(5);
        // With no stage active the view's zero point is returned, which weltpunkt turns into the
        // view offset.
        return {};
    }
    if (pw.klickstufe1 == 1) return kp1();
    if (pw.klickstufe2 == 1) return kp2();
    if (pw.klickstufe3 == 1) return kp3();
    if (pw.klickstufe4 == 1) return kp4();
    return {};
}

// The construction tools' base point (kept in world units) in view.
Tpunkt bezugspunkt_ansicht()
{
    // Divides by the zoom factor, so callers must rule out 0 first, as statustext_punkt2_bilden
    // does.
    const double z = pw.zoomfaktor;
    return {(pickingwerte.bezugspunkt_x - pw.versatz_x) / z, (pickingwerte.bezugspunkt_y - pw.versatz_y) / z};
}

Tpunkt weltpunkt(Tpunkt p) { return {p.x * pw.zoomfaktor + pw.versatz_x, p.y * pw.zoomfaktor + pw.versatz_y}; }

// Resize percentage of a selection grip.
double groesse_prozent(int f)
{
    const model::Trechteck& a = pw.auswahlrahmen;
    const double z = pw.zoomfaktor;
    if (z == 0) return 0;
    // The selection frame is kept in world units while klickpunkt2 is in view units, so the
    // frame's edges are brought into view before they are compared.
    const double lx = (a.min_x - pw.versatz_x) / z, rx = (a.max_x - pw.versatz_x) / z;
    const double oy = (a.min_y - pw.versatz_y) / z, uy = (a.max_y - pw.versatz_y) / z;
    const double breite = rx - lx, hoehe = uy - oy;
    double p = 0;
    // The edge opposite the grip stays fixed and the cursor's distance from it is set against the
    // old size. Corner grips use the width alone. Example for a right grip: edges at 100 and 300,
    // cursor at 400 gives (400 - 100) / 200, so 150 percent. A cursor beyond the fixed edge gives
    // a negative value; a frame without extent gives 0.
    if (enthaelt({fnr::griff_links_unten, fnr::griff_links_oben, fnr::griff_links}, f)) p = breite != 0 ? (rx - pw.klickpunkt2_x) / breite : 0;
    if (enthaelt({fnr::griff_rechts_unten, fnr::griff_rechts_oben, fnr::griff_rechts}, f)) p = breite != 0 ? (pw.klickpunkt2_x - lx) / breite : 0;
    if (f == fnr::griff_oben) p = hoehe != 0 ? (uy - pw.klickpunkt2_y) / hoehe : 0;
    if (f == fnr::griff_unten) p = hoehe != 0 ? (pw.klickpunkt2_y - oy) / hoehe : 0;
    return p * 100;
}

} // namespace

void statustext_kartesisch_bilden()
{
    nachkommastellen_aus_bemassung();
    Tpunkt w = weltpunkt(aktueller_punkt());
    const double ox = pw.nullpunkt_x, oy = pw.nullpunkt_y;
    const double a = pw.koordinatendrehung;
    if (a != 0) {
        // Turns the point about the origin, not about world zero, so the origin itself keeps the
        // coordinates 0, 0. dx and dy are taken before w changes, since both new values need both
        // old ones.
        const double dx = w.x - ox, dy = w.y - oy;
        const double c = model::kosinus_grad(float(a)), s = model::sinus_grad(float(a));
        w.x = ox + dx * c - dy * s;
        w.y = oy + dx * s + dy * c;
    }
    // No zoom factor here, unlike in ansichtslaenge: weltpunkt has already applied it.
    const double k = massstab_ebene() * pw.einheitenfaktor;
    setzen(1, laenge_mit_einheit(QStringLiteral("X: "), (w.x - ox) * k));
    // The view's y grows downwards; the sign is turned so that points above the origin show a
    // positive Y.
    setzen(2, laenge_mit_einheit(QStringLiteral("Y: "), -(w.y - oy) * k));
}

void statustext_polar_bilden()
{
    nachkommastellen_aus_bemassung();
    const Tpunkt p = aktueller_punkt(); // stage 5 of measuring: the fifth pair, as the cartesian texts
    const Tpunkt w = weltpunkt(p);
    const Tpunkt o{pw.nullpunkt_x, pw.nullpunkt_y};
    setzen(1, laenge_mit_einheit(QStringLiteral("Abstand: "), abstand(o, w) * massstab_ebene() * pw.einheitenfaktor));
    // The distance above needs no division and is already set; without a zoom factor only the
    // angle is left out.
    if (pw.zoomfaktor == 0) return;
    // The view offset is not subtracted from either point, as it would cancel out in the direction
    // between them.
    const Tpunkt ov{o.x / pw.zoomfaktor, o.y / pw.zoomfaktor};
    const Tpunkt wv{w.x / pw.zoomfaktor, w.y / pw.zoomfaktor};
    winkel_setzen(2, QStringLiteral("Winkel: "), richtung(ov, wv));
}

void statustext_drehwinkel_bilden()
{
    if (pw.funktionsnummer != fnr::drehen) return;
    const model::Trechteck& a = pw.auswahlrahmen;
    // Centre of the selection frame in world units, which is why the clicked point is converted to
    // world units before the angle is taken.
    const Tpunkt m{(a.min_x + a.max_x) / 2, (a.min_y + a.max_y) / 2};
    const Tpunkt w = weltpunkt(kp1());
    float winkel = 0;
    model::richtungswinkel_berechnen(winkel, m.x, m.y, w.x, w.y);
    winkel_setzen(3, QStringLiteral("Winkel: "), winkel);
}

// Size texts while the second point is being set. The first matching branch wins, so a function
// number inside the range of helper lines in the second branch does not reach a later one.
void statustext_punkt2_bilden()
{
    const int f = pw.funktionsnummer;
    const QString laenge = QStringLiteral("Länge: "), winkel = QStringLiteral("Winkel: ");
    const double z = pw.zoomfaktor;
    if (f == fnr::bogenlaenge) {
        setzen(3, QStringLiteral("Abstand: ") + zahl(pickingwerte.masslinienabstand, pickingwerte.statusnachkommastellen) + QStringLiteral(" mm"));
        setzen(1, QString());
        setzen(2, QString());
    } else if (enthaelt({fnr::linie, fnr::linie_achsen, fnr::polygonzug, fnr::flaeche_polygon, fnr::ellipse_achsen, fnr::flaeche_unbelegt, fnr::linie_mittelpunkt, fnr::parallelogramm, fnr::konus, fnr::flaeche_parallelogramm, fnr::flaeche_konus, fnr::koordinatensystem_drehen, fnr::winkel_konstruieren, fnr::mittige_linie, fnr::wand}, f) || zwischen(f, fnr::hilfslinie_horizontal, fnr::hilfslinie_winklig)) {
        double l = ansichtslaenge(abstand(kp1(), kp2()));
        // The clicks span only half of this line, from its middle to one end, so a span of 40 is
        // shown as 80.
        if (f == fnr::linie_mittelpunkt) l *= 2;
        if (f == fnr::ellipse_achsen || f == fnr::flaeche_unbelegt)
            setzen(3, QStringLiteral("R1: ") + laengentext(l));
        else if (f != fnr::koordinatensystem_drehen)
            setzen(3, laenge_mit_einheit(laenge, l));
        const double phi = richtung(kp1(), kp2());
        winkel_setzen(4, winkel, phi);
        // The connected display gets a signed angle: 180 stays 180, 270 becomes -90. The status
        // text above keeps the unsigned value.
        if (f == fnr::koordinatensystem_drehen) koordinatenanschluesse().drehwinkel_zeigen(phi <= 180 ? phi : -(360 - phi));
    } else if (enthaelt({fnr::strecke_messen, fnr::masskette_automatisch, fnr::masskette_senkrecht}, f)) {
        const Tpunkt a = messpaar(1), b = messpaar(2);
        setzen(3, laenge_mit_einheit(laenge, ansichtslaenge(abstand(a, b))));
        float w = 0;
        model::winkel_im_koordinatensystem_berechnen(w, a.x, a.y, b.x, b.y);
        double phi = w;
        if (phi > 180 && phi < 360) phi -= 360;
        winkel_setzen(4, winkel, phi);
    } else if (enthaelt({fnr::rechteck, fnr::flaeche_rechteck, fnr::linienkreuz, fnr::rechteck_mittelpunkt, fnr::flaeche_rechteck_mittelpunkt, fnr::raum}, f)) {
        const bool gedreht = pw.koordinatendrehung != 0;
        // In a turned coordinate system the sides are no longer parallel to the view's axes, so
        // they are measured between the corner points; otherwise the differences of the two clicks
        // suffice.
        double b = gedreht ? abstand(kp2(), kp3()) : std::fabs(pw.klickpunkt2_x - pw.klickpunkt1_x);
        double h = gedreht ? abstand(kp2(), kp4()) : std::fabs(pw.klickpunkt2_y - pw.klickpunkt1_y);
        // These shapes grow from their centre, so the measured values are half sides.
        if (enthaelt({fnr::linienkreuz, fnr::rechteck_mittelpunkt, fnr::flaeche_rechteck_mittelpunkt}, f)) {
            b *= 2;
            h *= 2;
        }
        if (f == fnr::raum) {
            setzen(3, QStringLiteral("L: ") + laengentext(ansichtslaenge(b)));
            setzen(4, QStringLiteral("B: ") + laengentext(ansichtslaenge(h)));
        } else {
            setzen(3, laenge_mit_einheit(QStringLiteral("Breite: "), ansichtslaenge(b)));
            setzen(4, laenge_mit_einheit(QStringLiteral("Höhe: "), ansichtslaenge(h)));
        }
    } else if (f == fnr::verschieben || f == fnr::bearbeitungspunkt_verschieben) {
        // From the grabbed point to the cursor.
        setzen(3, laenge_mit_einheit(QStringLiteral("dx: "), ansichtslaenge(pw.klickpunkt2_x - pw.klickpunkt1_x)));
        // Negated like the Y coordinate, so that a move upwards counts as positive.
        setzen(4, laenge_mit_einheit(QStringLiteral("dy: "), ansichtslaenge(-(pw.klickpunkt2_y - pw.klickpunkt1_y))));
    } else if (enthaelt({fnr::griff_links_unten, fnr::griff_links_oben, fnr::griff_rechts_unten, fnr::griff_rechts_oben, fnr::griff_oben, fnr::griff_unten, fnr::griff_links, fnr::griff_rechts}, f)) {
        // The box the drag shows.
        if (z == 0) return;
        const intern::Tgriffrahmen g = intern::griffrahmen(f, pw.klickpunkt2_x, pw.klickpunkt2_y);
        // The box may turn over when the cursor crosses the fixed edge, so width and height are
        // shown without sign, while the percentage below can go negative.
        setzen(3, laenge_mit_einheit(QStringLiteral("Breite: "), ansichtslaenge(std::fabs(g.bx - g.ax))));
        setzen(4, laenge_mit_einheit(QStringLiteral("Höhe: "), ansichtslaenge(std::fabs(g.by - g.ay))));
        setzen(5, QStringLiteral("Größe: ") + zahl(groesse_prozent(f), pickingwerte.statusnachkommastellen) + QStringLiteral("%"));
    } else if (enthaelt({fnr::kreis, fnr::kreisbogen, fnr::kreisbogen_uhrzeigersinn, fnr::flaeche_vollkreis, fnr::flaeche_kreisbogen, fnr::flaeche_kreisbogen_uhrzeigersinn, fnr::flaeche_ring, fnr::flaeche_ringsegment, fnr::kreis_durchmesser, fnr::vieleck, fnr::flaeche_vieleck, fnr::stern, fnr::flaeche_stern, fnr::flaeche_vollkreis_durchmesser, fnr::konzentrischer_kreis, fnr::verlauf_kreis, fnr::hilfskreis}, f)) {
        double r = pw.radius;
        // pw.radius holds the radius in these cases too, so the diameter is formed only for
        // display.
        if (f == fnr::kreis_durchmesser || f == fnr::flaeche_vollkreis_durchmesser) r *= 2;
        const QString etikett = (f == fnr::kreis_durchmesser || f == fnr::flaeche_vollkreis_durchmesser) ? QStringLiteral("Durchmesser: ") : QStringLiteral("Radius: ");
        setzen(3, laenge_mit_einheit(etikett, ansichtslaenge(r)));
    } else if (enthaelt({fnr::ellipse, fnr::ellipsenbogen, fnr::ellipsenbogen_uhrzeigersinn, fnr::flaeche_ellipse, fnr::flaeche_ellipsenbogen, fnr::flaeche_ellipsenbogen_uhrzeigersinn, fnr::ellipse_rechteck, fnr::flaeche_ellipse_rechteck}, f)) {
        setzen(3, laenge_mit_einheit(QStringLiteral("X-Radius: "), ansichtslaenge(pw.radius_x)));
        setzen(4, laenge_mit_einheit(QStringLiteral("Y-Radius: "), ansichtslaenge(pw.radius_y)));
    } else if (enthaelt({fnr::lot_faellen, fnr::parallele, fnr::parallelogramm_erweitern, fnr::mittige_linie_teilen, fnr::hilfslinie_parallel, fnr::hilfslinie_mittig_teilen}, f)) {
        if (z == 0) return;
        const Tpunkt basis = bezugspunkt_ansicht();
        const QString etikett = enthaelt({fnr::lot_faellen, fnr::mittige_linie_teilen, fnr::hilfslinie_mittig_teilen}, f) ? laenge : QStringLiteral("Abstand: ");
        setzen(3, laenge_mit_einheit(etikett, ansichtslaenge(abstand(kp2(), basis))));
    } else if (f == fnr::linie_bemassen || f == fnr::durchmesserbemassung) {
        // The dimension line distance is no view length, so the zoom factor is left out.
        setzen(3, laenge_mit_einheit(QStringLiteral("Abstand: "), pickingwerte.masslinienabstand * massstab_ebene() * pw.einheitenfaktor));
    } else if (f == fnr::tangente_kreis) {
        if (z == 0) return;
        const Tpunkt basis = bezugspunkt_ansicht();
        setzen(3, laenge_mit_einheit(laenge, ansichtslaenge(abstand(basis, kp2()))));
        winkel_setzen(4, winkel, richtung(basis, kp2()));
    }
    // Must stay behind the chain, because it empties fields a branch above may have filled:
    // winkel_konstruieren, for example, gets its angle there and loses it here.
    if (enthaelt({fnr::winkel_konstruieren, fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig}, f)) setzen(4, QString());
    if (enthaelt({fnr::hilfslinie, fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig}, f) && pw.hilfsgeraden == 1) setzen(3, QString());
}

void statustext_punkt3_bilden()
{
    const int f = pw.funktionsnummer;
    if (enthaelt({fnr::kreisbogen, fnr::ellipsenbogen, fnr::kreisbogen_uhrzeigersinn, fnr::ellipsenbogen_uhrzeigersinn, fnr::flaeche_kreisbogen, fnr::flaeche_kreisbogen_uhrzeigersinn, fnr::flaeche_ellipsenbogen, fnr::flaeche_ellipsenbogen_uhrzeigersinn}, f)) {
        winkel_setzen(3, QStringLiteral("Anfangswinkel: "), pw.bogenwinkel[0]);
    } else if (enthaelt({fnr::parallelogramm, fnr::konus, fnr::flaeche_parallelogramm, fnr::flaeche_konus}, f)) {
        setzen(3, laenge_mit_einheit(QStringLiteral("Länge: "), ansichtslaenge(abstand(kp2(), kp3()))));
        winkel_setzen(4, QStringLiteral("Winkel: "), richtung(kp2(), kp3()));
    } else if (f == fnr::hilfslinie_parallel || f == fnr::hilfslinie_parallel_abstand) {
        setzen(3, laenge_mit_einheit(QStringLiteral("Länge: "), ansichtslaenge(abstand(kp3(), kp4()))));
        setzen(4, QString());
    } else if (enthaelt({fnr::strecke_messen, fnr::masskette, fnr::mehrfachbemassung, fnr::masskette_automatisch, fnr::masskette_senkrecht}, f)) {
        setzen(3, QStringLiteral("Abstand: ") + zahl(pickingwerte.masslinienabstand, pickingwerte.statusnachkommastellen) + QStringLiteral(" mm"));
        // The distance of the dimension line stands alone, so the coordinates written before are
        // removed.
        setzen(1, QString());
        setzen(2, QString());
    } else if (enthaelt({fnr::flaeche_ring, fnr::flaeche_ringsegment, fnr::ellipse_achsen, fnr::flaeche_unbelegt, fnr::stern, fnr::flaeche_stern}, f)) {
        setzen(3, laenge_mit_einheit(QStringLiteral(" Radius 1: "), ansichtslaenge(pw.radius)));
        setzen(4, laenge_mit_einheit(QStringLiteral(" Radius 2: "), ansichtslaenge(pw.zweitradius)));
        if (f == fnr::flaeche_ringsegment) winkel_setzen(5, QStringLiteral("Anfangswinkel: "), pw.bogenwinkel[0]);
    }
}

void statustext_punkt4_bilden()
{
    const int f = pw.funktionsnummer;
    if (enthaelt({fnr::kreisbogen, fnr::ellipsenbogen, fnr::kreisbogen_uhrzeigersinn, fnr::ellipsenbogen_uhrzeigersinn, fnr::flaeche_kreisbogen, fnr::flaeche_kreisbogen_uhrzeigersinn, fnr::flaeche_ellipsenbogen, fnr::flaeche_ellipsenbogen_uhrzeigersinn, fnr::flaeche_ringsegment}, f)) {
        winkel_setzen(3, QStringLiteral("Anfangswinkel: "), pw.bogenwinkel[0]);
        double ende = pw.bogenwinkel[1];
        // Corrects by one turn at most: -30 becomes 330 and 400 becomes 40, while 360 stays as it
        // is.
        if (ende < 0) ende += 360;
        if (ende > 360) ende -= 360;
        winkel_setzen(4, QStringLiteral("Endwinkel: "), ende);
    } else if (f == fnr::winkelhalbierende) {
        setzen(3, laenge_mit_einheit(QStringLiteral("Länge: "), ansichtslaenge(abstand(kp3(), kp4()))));
        setzen(4, QString());
    }
}

std::optional<Tstatusfelder> statusfelder_bilden()
{
    // With coordinates and sizes both off the slots are left untouched, and the empty result tells
    // the caller that there is nothing to show.
    if (pw.koordinatenanzeige == 0 && pw.groessenangaben != 1) return std::nullopt;
    // Each builder writes only the fields it needs, so texts of an earlier function or stage would
    // otherwise remain.
    for (int i = 1; i <= 5; ++i) pw.statustexte[size_t(i)].clear();
    if (pw.koordinatenanzeige == 1) statustext_kartesisch_bilden();
    if (pw.koordinatenanzeige == 2) statustext_polar_bilden();
    if (pw.groessenangaben) {
        // The lowest active stage decides. Stage 5 has no size text and leaves only the
        // coordinates.
        if (pw.klickstufe1 == 1)
            statustext_drehwinkel_bilden();
        else if (pw.klickstufe2 == 1)
            statustext_punkt2_bilden();
        else if (pw.klickstufe3 == 1)
            statustext_punkt3_bilden();
        else if (pw.klickstufe4 == 1)
            statustext_punkt4_bilden();
    }
    Tstatusfelder felder;
    // The slots count from 1, the returned fields from 0. leftJustified pads short texts but does
    // not cut, so an angle longer than 20 characters stays whole.
    for (size_t i = 0; i < felder.size(); ++i)
        felder[i] = pw.statustexte[i + 1].leftJustified(20, QLatin1Char(' '));
    return felder;
}

QString statuszeile(const Tstatusfelder& felder)
{
    // A field longer than its 20 characters (an angle with its degree sign)
    // takes from the gap after it: the next field keeps its column.
    QString text = QStringLiteral("  ");
    for (size_t i = 0; i < felder.size(); ++i) {
        text += felder[i];
        // A field of 20 characters is followed by 3 blanks, "Anfangswinkel: 123.45°" with 22 by
        // one. From 23 characters on the one blank remains and the following fields move right.
        if (i + 1 < felder.size()) text += QString(std::max<qsizetype>(1, 23 - felder[i].size()), QLatin1Char(' '));
    }
    return text;
}

} // namespace picking
