/*
 * Trims, rounds and chamfers lines, trims circles, builds tangents and tangential arcs, and turns
 * the selection parallel to a line. The commands take their input from shared state: the two
 * picked positions in pw and the clicks in pw.messpunkte. The trimming commands work out
 * intersections first and copy the picked elements only then, so input without a usable
 * intersection leaves the drawing unchanged. The copy renames the picked positions, which is why
 * later steps read them from pw again. Angles are degrees, counter-clockwise on the screen.
 */
#include "model/konstruktion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/schnitt.h"
#include "model/transformation.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"

namespace model {

namespace {
constexpr double grad = M_PI / 180;

// Plain direction angle from 1 to 2 in degrees 0..360 (y points down).
double richtung(double x1, double y1, double x2, double y2)
{
    if (x1 == x2 && y1 == y2) return 0;
    // The y difference is negated because y grows downwards: a point straight above gives 90.
    // atan2 answers in -180..180, so a point straight below comes as -90 and becomes 270.
    double a = std::atan2(-(y2 - y1), x2 - x1) / grad;
    if (a < 0) a += 360;
    return a;
}

struct Tpunkt {
    double x = 0, y = 0;
};

// Inverse of richtung: 10 along 90 from (5, 50) is (5, 40).
Tpunkt entlang(Tpunkt s, double laenge, double winkel)
{
    return {s.x + laenge * std::cos(winkel * grad), s.y - laenge * std::sin(winkel * grad)};
}

double abstand(Tpunkt a, Tpunkt b) { return std::hypot(b.x - a.x, b.y - a.y); }

struct Tlinie {
    Tpunkt e1, e2;
};

Tlinie linie_lesen(int32_t p)
{
    Tlinie l;
    linienendpunkte_lesen(p, l.e1.x, l.e1.y, l.e2.x, l.e2.y);
    return l;
}

// Pairs count from 1 and slot 0 is not used: klick(2) reads slots 3 and 4.
Tpunkt klick(int paar) { return {pw.messpunkte[size_t(2 * paar - 1)], pw.messpunkte[size_t(2 * paar)]}; }

// E1 stays when the click lies strictly between the cut point and E1 in x or in y.
bool erstes_ende_bleibt(const Tlinie& l, Tpunkt s, Tpunkt k)
{
    return (s.x > k.x && k.x > l.e1.x) || (s.x < k.x && k.x < l.e1.x) || (s.y > k.y && k.y > l.e1.y) ||
           (s.y < k.y && k.y < l.e1.y);
}

Tpunkt bleibendes_ende(const Tlinie& l, Tpunkt s, Tpunkt k) { return erstes_ende_bleibt(l, s, k) ? l.e1 : l.e2; }

// The cut point replaces the end that is not kept, and the two ends never swap roles. With E1 at x
// = 0, E2 at 100, the cut at 50 and a click at 20, E1 stays and the line runs 0..50. A cut at 120
// with a click at 90 lengthens it to 0..120.
void linie_schneiden(int32_t p, Tpunkt s, Tpunkt k)
{
    const Tlinie l = linie_lesen(p);
    if (erstes_ende_bleibt(l, s, k))
        linienendpunkte_setzen(p, l.e1.x, l.e1.y, s.x, s.y);
    else
        linienendpunkte_setzen(p, s.x, s.y, l.e2.x, l.e2.y);
}

void parallelmeldung()
{
    platform::meldung(platform::stringtabelle(60100), platform::Meldungsart::fehler, platform::Knoepfe::ok);
}

// Intersection of the two picked lines; false (with the message) when they are parallel.
bool schnittpunkt_der_linien(Tpunkt& s)
{
    const Tlinie a = linie_lesen(pw.erstes_gewaehltes_element), b = linie_lesen(pw.zweites_gewaehltes_element);
    if (!schnittpunkt_berechnen(s.x, s.y, a.e1.x, a.e1.y, a.e2.x, a.e2.y, b.e1.x, b.e1.y, b.e2.x, b.e2.y)) {
        parallelmeldung();
        return false;
    }
    return true;
}

// The old versions of the two picked elements are kept for undo; the picked
// positions then name the new versions. Other selected elements keep their
// marks but are not copied.
void aenderungskopie_der_gewaehlten()
{
    // References, so the assignments below change the picked positions in pw itself.
    int32_t& e1 = pw.erstes_gewaehltes_element;
    int32_t& e2 = pw.zweites_gewaehltes_element;
    auto& m = speicher.markierungen;
    std::vector<int32_t> andere;
    // The other marks are lifted for the time of the copy, because aenderungskopie_anlegen goes by
    // the marks and would otherwise copy those elements too.
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (m[size_t(p)] && p != e1 && p != e2) {
            andere.push_back(p);
            m[size_t(p)] = 0;
        }
    }
    std::vector<int32_t> alt;
    for (int32_t p : {e1, e2})
        if (p >= 1 && p <= pw.objektanzahl) alt.push_back(p);
    // Ascending and without duplicates, so that the i-th old position pairs with the i-th mark
    // found after the copy, even when both picks name one element.
    std::sort(alt.begin(), alt.end());
    alt.erase(std::unique(alt.begin(), alt.end()), alt.end());
    for (int32_t p : alt) m[size_t(p)] = 1;
    aenderungskopie_anlegen();
    std::vector<int32_t> neu;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (m[size_t(p)]) neu.push_back(p);
    // The comparison needs the old values. With picks 5 and 6 the copies stand at 6 and 8: e1
    // becomes 6 in the first round, and comparing e1 itself in the second would match old position
    // 6 and move it on to 8.
    const int32_t v1 = e1, v2 = e2;
    for (size_t i = 0; i < alt.size() && i < neu.size(); ++i) {
        if (alt[i] == v1) e1 = neu[i];
        if (alt[i] == v2) e2 = neu[i];
        m[size_t(neu[i])] = 0;
    }
    // Each copy stands right behind its element: later positions moved up.
    for (int32_t q : andere) {
        // Counts the copied elements before q, each of which pushed it up by one. With 5 and 9
        // copied, a mark at 7 returns at 8 and one at 12 at 14.
        const auto davor = std::lower_bound(alt.begin(), alt.end(), q) - alt.begin();
        m[size_t(q + int32_t(davor))] = 1;
    }
}

// Colour, pen and line style of the first picked element while a new element
// is made ("Eigenschaften übernehmen").
struct Teigenschaftsuebernahme {
    // These initialisers run before the constructor body and so save the current settings before
    // the body overwrites them; the destructor puts them back on every way out of the scope.
    TColor farbe = pw.linienfarbe;
    int16_t stil = pw.aktueller_linienstil;
    uint8_t stift = pw.aktueller_stift;
    bool aktiv = pw.eigenschaften_uebernehmen == 1;
    Teigenschaftsuebernahme()
    {
        if (!aktiv) return;
        const int32_t p = pw.erstes_gewaehltes_element;
        int8_t s = 0;
        farbe_lesen(p, pw.linienfarbe);
        stift_lesen(p, s);
        pw.aktueller_stift = uint8_t(s);
        linienstil_lesen(p, pw.aktueller_linienstil);
    }
    ~Teigenschaftsuebernahme()
    {
        if (!aktiv) return;
        pw.linienfarbe = farbe;
        pw.aktueller_linienstil = stil;
        pw.aktueller_stift = stift;
    }
};

// Adds through `hinzufuegen` directly behind the first picked element in the
// drawing order, stamps and draws it.
template <class F>
void neben_erstem_einfuegen(F&& hinzufuegen)
{
    // The adder inserts behind einfuegeposition, so that is pointed at the picked element for the
    // call and afterwards names the new one. With 20 positions and pick 5 the new element stands
    // at 6, and einfuegeposition ends at 21 because the drawing grew by one. A failed adder gets
    // the old value back.
    const int32_t vorher = pw.einfuegeposition;
    pw.einfuegeposition = pw.erstes_gewaehltes_element;
    if (!hinzufuegen()) {
        pw.einfuegeposition = vorher;
        return;
    }
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    undotausch_setzen(pw.einfuegeposition, 0);
    platform::oberflaeche().objekt_zeichnen(pw.einfuegeposition);
    pw.einfuegeposition = vorher + 1;
}

void stempeln_und_zeichnen()
{
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    undotausch_setzen(pw.einfuegeposition, 0);
    platform::oberflaeche().objekt_zeichnen(pw.einfuegeposition);
}

// From drawing to view coordinates, as linie_hinzufuegen and bogen_hinzufuegen are given them:
// with offset 100 and zoom 2, 300 becomes 100. Lengths are divided by the zoom alone.
double ansicht_x(double x) { return (x - pw.versatz_x) / pw.zoomfaktor; }
double ansicht_y(double y) { return (y - pw.versatz_y) / pw.zoomfaktor; }

bool linie_in_welt_hinzufuegen(Tpunkt a, Tpunkt b)
{
    return linie_hinzufuegen(pw.linienfarbe, ansicht_x(a.x), ansicht_y(a.y), ansicht_x(b.x), ansicht_y(b.y));
}

struct Tkreis {
    Tpunkt m;
    double rx = 0, ry = 0;
    float start = 0, ende = 0, drehung = 0;
};

Tkreis kreis_lesen(int32_t p)
{
    const tbogendaten b = bogen_lesen(p);
    return {{b.mx, b.my}, b.rx, b.ry, b.startwinkel, b.endwinkel, b.drehwinkel};
}

// Angle from the centre to q, measured in the frame of the element: the
// parameter angle on the element's own ellipse.
float winkel_im_bogen(const Tkreis& k, Tpunkt q)
{
    // The angle calculation works in the shared coordinate rotation, so the element's own rotation
    // is lent to it and the user's setting restored before returning.
    const float vorher = pw.koordinatendrehung;
    pw.koordinatendrehung = k.drehung;
    float w = 0;
    ellipsenwinkel_im_koordinatensystem_berechnen(w, k.m.x, k.m.y, q.x, q.y, k.rx, k.ry);
    pw.koordinatendrehung = vorher;
    return w;
}

Tpunkt schnitt1(const Tschnittpunkte& s) { return {s.x1, s.y1}; }
Tpunkt schnitt2(const Tschnittpunkte& s) { return {s.x2, s.y2}; }

// Of two intersections the one nearer to k; the second on equal distances.
Tpunkt naeherer_schnitt(const Tschnittpunkte& s, Tpunkt k)
{
    return abstand(schnitt1(s), k) < abstand(schnitt2(s), k) ? schnitt1(s) : schnitt2(s);
}

// The common part of the fillet and the chamfer: intersection, kept ends
// and direction angles.
struct Tecke {
    Tpunkt s, f1, f2;
    double a1 = 0, a2 = 0;
};

// Changes no element, so callers can give up on false without having begun an undo step. The
// intersection and both angles also stay behind in modellwerte and pw.bogenwinkel.
bool ecke_bestimmen(Tecke& e)
{
    if (!schnittpunkt_der_linien(e.s)) return false;
    modellwerte.schnittpunkt_x = e.s.x;
    modellwerte.schnittpunkt_y = e.s.y;
    e.f1 = bleibendes_ende(linie_lesen(pw.erstes_gewaehltes_element), e.s, klick(1));
    e.f2 = bleibendes_ende(linie_lesen(pw.zweites_gewaehltes_element), e.s, klick(2));
    e.a1 = richtung(e.s.x, e.s.y, e.f1.x, e.f1.y);
    e.a2 = richtung(e.s.x, e.s.y, e.f2.x, e.f2.y);
    // Two lines leaving S the same way have no corner between them; the
    // sine of their half angle would be 0.
    const double zwischen = std::fabs(e.a1 - e.a2);
    // The second term catches directions on both sides of 0, where nearly equal angles differ by
    // almost 360.
    if (std::min(zwischen, 360 - zwischen) < 1e-9) {
        parallelmeldung();
        return false;
    }
    pw.bogenwinkel[0] = float(e.a1);
    pw.bogenwinkel[1] = float(e.a2);
    return true;
}

// Undo step or copy, and the shortened lines, for the fillet and chamfer modes.
void ecke_kuerzen(uint8_t modus, const Tecke& e, Tpunkt t1, Tpunkt t2, bool beide_zeichnen)
{
    // Mode 0 leaves both lines whole and needs only an undo step for the new element. The other
    // modes copy first, so that the shortening below falls on the new versions and undo finds the
    // old ones.
    if (modus == 0)
        schritt_beginnen();
    else
        aenderungskopie_der_gewaehlten();
    auto& o = platform::oberflaeche();
    if (modus == 1 || modus == 2) linienendpunkte_setzen(pw.erstes_gewaehltes_element, e.f1.x, e.f1.y, t1.x, t1.y);
    if (modus == 2) linienendpunkte_setzen(pw.zweites_gewaehltes_element, e.f2.x, e.f2.y, t2.x, t2.y);
    if (modus == 1 || modus == 2 || beide_zeichnen) o.objekt_zeichnen(pw.erstes_gewaehltes_element);
    if (modus == 2 || beide_zeichnen) o.objekt_zeichnen(pw.zweites_gewaehltes_element);
}

bool kreisfoermig(const Tkreis& k) { return k.rx == k.ry; }
} // namespace

void linien_trimmen()
{
    Tpunkt s;
    // Both cuts use this one point, taken before either line changes.
    if (!schnittpunkt_der_linien(s)) return;
    if (pw.trimmkopie_angelegt != 1) aenderungskopie_der_gewaehlten();
    linie_schneiden(pw.erstes_gewaehltes_element, s, klick(1));
    if (pw.zweite_linie_trimmen == 1) linie_schneiden(pw.zweites_gewaehltes_element, s, klick(2));
}

void linien_abrunden()
{
    Tecke e;
    if (!ecke_bestimmen(e)) return;
    const double r = pw.abrundungsradius;
    double ab = (e.a1 + e.a2) / 2;
    // The plain mean points away from the corner when the angles lie on both sides of 0. For 20
    // and 350 it is 185; turned by 180 and brought back below 360 it is 5, the true bisector, with
    // a half angle of 15.
    if (std::fabs(e.a1 - e.a2) > 180) {
        ab += 180;
        if (ab > 360) ab -= 360;
    }
    pw.bogenwinkel[2] = float(ab);
    // The half angle between the lines, whichever was picked first.
    double halb = std::fabs(e.a1 - ab);
    if (halb > 180) halb = 360 - halb;
    const double w = halb * grad;
    // Distance from the corner to where the arc touches each line, r / tan(w). For a right angle
    // and r = 10 that is 10, and the middle point of the arc lies 14.14 - 10 = 4.14 from the
    // corner on the bisector.
    const double dt = std::fabs(r * std::cos(w) / std::sin(w));
    const Tpunkt t1 = entlang(e.s, dt, e.a1), t2 = entlang(e.s, dt, e.a2);
    const Tpunkt m = entlang(e.s, std::fabs(r / std::sin(w) - r), ab);
    ecke_kuerzen(pw.abrundungsmodus, e, t1, t2, false);
    // Has to follow ecke_kuerzen, which may have renamed the picked position that this and the
    // insertion below read.
    Teigenschaftsuebernahme eigenschaften;
    neben_erstem_einfuegen([&] { return dreipunktbogen_hinzufuegen(t1.x, t1.y, m.x, m.y, t2.x, t2.y); });
}

void linien_befasen()
{
    Tecke e;
    if (!ecke_bestimmen(e)) return;
    const double b = std::fabs(e.a1 - e.a2);
    pw.bogenwinkel[2] = float(b);
    // The two cut points and the corner form an isosceles triangle whose base is the chamfer.
    // Length 10 at a right angle gives 5 / sin 45 = 7.07 along each line. An angle above 180 needs
    // no folding, since sin(b / 2) is the same for b and 360 - b.
    const double d = (pw.fasenlaenge / 2) / std::sin(b / 2 * grad);
    const Tpunkt t1 = entlang(e.s, d, e.a1), t2 = entlang(e.s, d, e.a2);
    ecke_kuerzen(pw.fasenmodus, e, t1, t2, true);
    Teigenschaftsuebernahme eigenschaften;
    neben_erstem_einfuegen([&] { return linie_in_welt_hinzufuegen(t1, t2); });
}

void linie_an_kreis_trimmen()
{
    const Tschnittpunkte sp = schnittpunkte_linie_bogen_berechnen(pw.erstes_gewaehltes_element, pw.zweites_gewaehltes_element);
    const int32_t n = sp.anzahl;
    if (n < 1) return;
    const Tpunkt k = klick(1);
    const Tpunkt s = n == 1 ? schnitt1(sp) : naeherer_schnitt(sp, k);
    // The cut point and the click are coordinates and outlive the copy; positions do not, so the
    // picked one is read afresh in the next line.
    aenderungskopie_der_gewaehlten();
    linie_schneiden(pw.erstes_gewaehltes_element, s, k);
}

void linie_an_kurve_trimmen()
{
    const Tschnittpunkte sp = schnittpunkte_linie_kurve_berechnen(pw.erstes_gewaehltes_element, pw.zweites_gewaehltes_element);
    const int32_t n = sp.anzahl;
    if (n < 1) return;
    const Tpunkt k = klick(1);
    if (n == 1) {
        aenderungskopie_der_gewaehlten();
        linie_schneiden(pw.erstes_gewaehltes_element, schnitt1(sp), k);
        return;
    }
    const Tpunkt i1 = schnitt1(sp), i2 = schnitt2(sp);
    // Between the crossings along the line: a test of x or y alone takes
    // every click on a level or upright line as lying between them.
    const double ux = i2.x - i1.x, uy = i2.y - i1.y, l2 = ux * ux + uy * uy;
    // Position of the click projected onto the line, 0 at the first crossing and 1 at the second.
    // With crossings at x = 10 and 30 on a level line, a click at 25 gives 0.75 and keeps the
    // piece 10..30; one at 40 gives 1.5 and cuts at 30. Coinciding crossings give -1, never
    // between.
    const double t = l2 > 0 ? ((k.x - i1.x) * ux + (k.y - i1.y) * uy) / l2 : -1;
    const bool dazwischen = 0 <= t && t <= 1;
    aenderungskopie_der_gewaehlten();
    if (dazwischen)
        linienendpunkte_setzen(pw.erstes_gewaehltes_element, i1.x, i1.y, i2.x, i2.y);
    else
        linie_schneiden(pw.erstes_gewaehltes_element, naeherer_schnitt(sp, k), k);
}

void kreise_trimmen()
{
    const Tschnittpunkte sp = schnittpunkte_bogen_bogen_berechnen(pw.erstes_gewaehltes_element, pw.zweites_gewaehltes_element);
    // Only two true crossings of circular elements are handled; all tests come before the copy.
    if (sp.anzahl != 2) return;
    if (!kreisfoermig(kreis_lesen(pw.erstes_gewaehltes_element)) ||
        !kreisfoermig(kreis_lesen(pw.zweites_gewaehltes_element)))
        return;
    aenderungskopie_der_gewaehlten();
    auto trimmen = [&sp](int32_t p, Tpunkt k, bool zweiter) {
        const Tkreis c = kreis_lesen(p);
        const float a1 = winkel_im_bogen(c, schnitt1(sp)), a2 = winkel_im_bogen(c, schnitt2(sp));
        const float kw = winkel_im_bogen(c, k);
        pw.bogenwinkel = {a1, a2, kw};
        // With crossings at 30 and 100, a click at 60 keeps 30..100. A click at 200 keeps the
        // rest, written as 100..390 so that the end stays above the start.
        if (a1 < kw && kw < a2)
            bogenwinkel_setzen(p, a1, a2, c.drehung);
        else if (zweiter && a1 > a2)
            bogenwinkel_setzen(p, a1, a2 + 360, c.drehung);
        else
            bogenwinkel_setzen(p, a2, a1 + 360, c.drehung);
    };
    trimmen(pw.erstes_gewaehltes_element, klick(1), false);
    if (pw.zweiten_kreis_trimmen == 1) trimmen(pw.zweites_gewaehltes_element, klick(2), true);
}

void kreis_an_linie_trimmen()
{
    const int32_t p = pw.erstes_gewaehltes_element;
    const Tkreis vorher = kreis_lesen(p);
    const Tschnittpunkte sp = schnittpunkte_linie_bogen_berechnen(pw.zweites_gewaehltes_element, p, true);
    pw.bogenwinkel[0] = vorher.start;
    pw.bogenwinkel[1] = vorher.ende;
    if (sp.anzahl != 2) return;
    aenderungskopie_der_gewaehlten();
    // After the copy p still names the old version kept for undo; the trimming has to go to q.
    const int32_t q = pw.erstes_gewaehltes_element;
    const Tkreis c = kreis_lesen(q);
    const Tpunkt klick1 = klick(1);
    double k = winkel_im_bogen(c, klick1);
    if (std::fabs(c.start - c.ende) == 360) {
        const float t1 = winkel_im_bogen(c, schnitt1(sp)), t2 = winkel_im_bogen(c, schnitt2(sp));
        pw.zweiten_kreis_trimmen = 1;
        if (t1 < k && k < t2)
            bogenwinkel_setzen(q, t1, t2, c.drehung);
        else
            bogenwinkel_setzen(q, t2, t1 + 360, c.drehung);
        return;
    }
    double s = winkel_im_bogen(c, naeherer_schnitt(sp, klick1));
    // An arc across 0 is stored with an end above 360, while measured angles start again at 0. For
    // an arc 300..400 a click at 20 becomes 380 and a crossing at 10 becomes 370, which makes them
    // comparable with its ends.
    if (c.ende > 360) {
        if (k < c.start) k += 360;
        if (s < c.start) s += 360;
    }
    if (!(c.start < k && k < c.ende)) return;
    // The click's side of the crossing stays: on 300..400 with the crossing at 370, a click at 380
    // leaves 370..400 and one at 320 leaves 300..370.
    if (s < k)
        bogenwinkel_setzen(q, float(s), c.ende, c.drehung);
    else if (s > k)
        bogenwinkel_setzen(q, c.start, float(s), c.drehung);
}

void tangente_an_zwei_kreise_erzeugen()
{
    Tkreis k1 = kreis_lesen(pw.erstes_gewaehltes_element), k2 = kreis_lesen(pw.zweites_gewaehltes_element);
    if (!kreisfoermig(k1) || !kreisfoermig(k2)) return;
    double r1 = k1.rx, r2 = k2.rx;
    const double d = abstand(k1.m, k2.m);
    // One circle lies wholly inside the other, so they have no common tangent.
    if (d < std::fabs(r1 - r2)) return;
    const double phi = richtung(k1.m.x, k1.m.y, k2.m.x, k2.m.y);
    const Tpunkt a1 = entlang(k1.m, r1, phi), b2 = entlang(k2.m, r2, phi + 180);
    // Splits the gap between the circles in the ratio of the radii, which for separate circles
    // gives the point where the inner tangents cross. Radii 10 and 20 with centres 60 apart leave
    // a gap of 30, so q = 1 and m lies 20 from the first centre and 40 from the second.
    const double q = abstand(a1, b2) / (std::fabs(r1) + std::fabs(r2));
    const Tpunkt m = entlang(a1, q * r1, phi);
    Tpunkt t1, t2;
    kreistangentenpunkt_berechnen(t1.x, t1.y, k1.m.x, k1.m.y, r1, m.x, m.y);
    // The second click takes the first pair's slots before the second circle's tangent point is
    // calculated; from here on klick(1) returns the second click.
    pw.messpunkte[1] = pw.messpunkte[3];
    pw.messpunkte[2] = pw.messpunkte[4];
    kreistangentenpunkt_berechnen(t2.x, t2.y, k2.m.x, k2.m.y, r2, m.x, m.y);
    const double a = richtung(t1.x, t1.y, m.x, m.y), b = richtung(t2.x, t2.y, m.x, m.y);
    // Tangent points on the same inner tangent see m from opposite sides, so their directions
    // differ by 180, for instance 30 and 210. One degree of tolerance is allowed.
    const double u = std::fabs(a - b);
    if (u < 1 || (u > 179 && u < 181) || (u > 359 && u < 361)) {
        // Both clicks lie on one inner tangent.
        schritt_beginnen();
        if (linie_in_welt_hinzufuegen(t1, t2)) stempeln_und_zeichnen();
        return;
    }
    // The outer tangent, measured from the smaller circle.
    const Tkreis erster = k1;
    if (r2 < r1) {
        std::swap(k1, k2);
        std::swap(r1, r2);
    }
    const double phi2 = richtung(k1.m.x, k1.m.y, k2.m.x, k2.m.y);
    pw.bogenwinkel[2] = float(phi2);
    // Radii to an outer tangent are parallel, so one angle serves both circles, tilted from the
    // perpendicular by beta. Radii 10 and 20 with centres 20 apart give beta = 30, hence 120 and
    // -120 from the centre line. The clamp keeps rounding from pushing the argument of asin above
    // 1.
    const double beta = std::asin(std::clamp(std::fabs(r2 - r1) / d, 0.0, 1.0)) / grad;
    const double wq = phi2 + 90 + beta, wr = phi2 - 90 - beta;
    const double r_erster = erster.rx;
    const Tpunkt pq = entlang(erster.m, r_erster, wq), pr = entlang(erster.m, r_erster, wr);
    const double w = abstand(pq, klick(1)) < abstand(pr, klick(1)) ? wq : wr;
    schritt_beginnen();
    if (linie_in_welt_hinzufuegen(entlang(k1.m, r1, w), entlang(k2.m, r2, w))) stempeln_und_zeichnen();
}

void tangentialbogen_erzeugen()
{
    const Tkreis k1 = kreis_lesen(pw.erstes_gewaehltes_element), k2 = kreis_lesen(pw.zweites_gewaehltes_element);
    if (!kreisfoermig(k1) || !kreisfoermig(k2)) return;
    const double r1 = k1.rx, r2 = k2.rx;
    if (abstand(k1.m, k2.m) < std::fabs(r1 - r2)) return;
    const double phi = richtung(k1.m.x, k1.m.y, k2.m.x, k2.m.y);
    const Tpunkt p1 = entlang(k1.m, r1, phi), p2 = entlang(k2.m, r2, phi + 180);
    pw.klickpunkt1_x = p1.x, pw.klickpunkt1_y = p1.y;
    pw.klickpunkt2_x = p2.x, pw.klickpunkt2_y = p2.y;
    // The arc is a half circle over the gap between the facing points, so its centre is their
    // midpoint.
    const Tpunkt m{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    pw.hilfsradius = abstand(m, p1);
    const double start = richtung(m.x, m.y, p1.x, p1.y);
    double ende = richtung(m.x, m.y, p2.x, p2.y);
    // With the second circle to the right, the start is 180 and the end 0, which becomes 360; the
    // end must not lie below the start.
    if (ende < start) ende += 360;
    const double z = pw.zoomfaktor;
    bogen_hinzufuegen(pw.linienfarbe, ansicht_x(m.x), ansicht_y(m.y), pw.hilfsradius / z, pw.hilfsradius / z,
                      float(start), float(ende), 0);
}

void auswahl_parallel_drehen(double x, double y)
{
    Tpunkt s;
    const Tlinie a = linie_lesen(pw.erstes_gewaehltes_element), b = linie_lesen(pw.zweites_gewaehltes_element);
    if (!schnittpunkt_berechnen(s.x, s.y, a.e1.x, a.e1.y, a.e2.x, a.e2.y, b.e1.x, b.e1.y, b.e2.x, b.e2.y)) return;
    // The farther end gives a reliable direction; an end lying on S itself would have none.
    const Tpunkt f = abstand(s, a.e1) > abstand(s, a.e2) ? a.e1 : a.e2;
    const double a1 = richtung(s.x, s.y, f.x, f.y);
    Tpunkt lot;
    // The foot of (x, y) on the second line decides to which side of S the first line is turned.
    lotfusspunkt_berechnen(lot.x, lot.y, b.e1.x, b.e1.y, b.e2.x, b.e2.y, x, y);
    const double a2 = richtung(s.x, s.y, lot.x, lot.y);
    // Here the whole selection is copied and turned, not just the two picked lines, so everything
    // read from their positions is worked out beforehand.
    aenderungskopie_anlegen();
    auswahl_drehen(0, s.x, s.y, a2 - a1);
    if (pw.einzelobjekt_bearbeitung == 1) einzelobjektrahmen_berechnen();
    else auswahl_auswerten();
    pw.teilaufbau = 0;
    platform::oberflaeche().neu_zeichnen();
}

} // namespace model
