// Measuring family: cursor tracking, XOR previews, the automatic chain and
// the family's registration. The move handler of a stage and its preview
// routine compute the same values from the same point and draw the same
// figure, so a second drawing erases the first.

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

#include "measure/messen.h"
#include "measure/messen_intern.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/sichtbarkeit.h"
#include "model/werkzeugfamilien.h"
#include "picking/pickingwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/boegen.h"
#include "tools/werkzeug_eingabe.h"

namespace fnr = model::fnr;

namespace messen {

using model::pw;
using namespace intern;

namespace {

Tmesszustand& z() { return zustand(); }

Tpkt polar(Tpkt m, double r, double a)
{
    const tools::Tpunkt q = tools::polar(m.x, m.y, r, a);
    return {q.x, q.y};
}

void strecke(platform::Canvas& c, Tpkt a, Tpkt b) { tools::strecke(c, a.x, a.y, b.x, b.y); }

// Values of a stage for the point q; returns q as the stage adjusts it.
Tpkt werte(int stufe, Tpkt q)
{
    // Besides the returned point this fills the state that figur draws from and the click handlers
    // use. It also runs again on a point it has already adjusted, when the preview is erased, so
    // each adjustment must leave its own result unchanged: at zoom 2 a distance of 7.5 pixels is
    // 15 units and stays 7.5.
    auto& s = z();
    const int f = nr();
    if (stufe == 2) {
        switch (f) {
        case fnr::linie_bemassen: case fnr::durchmesserbemassung: {
            const Tausrichtung r = ausrichten(s.a, s.b, q, false);
            picking::pickingwerte.masslinienabstand = r.abstand * zoom();
            return r.punkt;
        }
        case fnr::strecke_messen:
            if (pw.messen_merker[1] != 1) return q;
            [[fallthrough]];
        // Takes off the part of the movement that runs along the reference line. With the line on
        // the x axis, its foot at (30,0) and the cursor at (42,25), the cursor's foot is (42,0)
        // and the result (30,25).
        case fnr::masskette_senkrecht: return q - (fuss(q, s.referenz_a, s.referenz_b) - s.referenz_fuss);
        case fnr::masskette: {
            const Tpkt p1 = P(1);
            if (pw.masskette_horizontal) q.y = p1.y;
            if (pw.masskette_vertikal) q.x = p1.x;
            return q;
        }
        case fnr::bogenlaenge: {
            const double d = abstand(s.mitte, q) - s.radius1;
            // The distance is rounded to whole world units and does not go below 0, so the
            // dimension arc is not drawn inside the measured one. At zoom 2, radius 50 and a
            // cursor 57.3 from the centre, 7.3 becomes 7.5 and radius2 57.5.
            const double a = std::max(0.0, std::nearbyint(d * zoom()) / zoom());
            s.radius2 = s.radius1 + a;
            picking::pickingwerte.masslinienabstand = a * zoom();
            const double a0 = double(s.winkel_anfang + s.winkel_mitte), a1 = double(s.winkel_ende + s.winkel_mitte);
            // a and b lie at the start angle, c and e at the end angle, each pair first on the
            // measured arc and then on the dimension arc. messen_klick2 creates the arc length
            // from exactly these four points.
            s.a = polar(s.mitte, s.radius1, a0);
            s.b = polar(s.mitte, s.radius2, a0);
            s.c = polar(s.mitte, s.radius1, a1);
            s.e = polar(s.mitte, s.radius2, a1);
            return q;
        }
        default: return q;
        }
    }
    if (stufe == 3) {
        switch (f) {
        case fnr::strecke_messen: case fnr::masskette: case fnr::mehrfachbemassung: case fnr::masskette_automatisch: case fnr::masskette_senkrecht: {
            // The same condition as in messen_klick3, so that preview and finished dimension take
            // the same distance.
            const bool genau = pw.strg_gedrueckt != 0 || pw.fang_gefunden != 0;
            const Tausrichtung r = ausrichten(P(1), P(2), q, genau);
            picking::pickingwerte.masslinienabstand = r.abstand * zoom();
            return r.punkt;
        }
        case fnr::masspfeil_laenge: case fnr::masspfeil_radius: case fnr::masspfeil_durchmesser: {
            const Tpkt p2 = P(2);
            const double schritte = std::nearbyint((q.x - p2.x) * zoom() / 10.0);
            // The horizontal part of the leader grows in steps of 10 world units: at zoom 2, 13
            // pixels to the right are 26 units, rounded to 30, which gives 15 pixels.
            q.x = p2.x + schritte * 10.0 / zoom();
            return q;
        }
        // For the angle arc this field holds its radius about the vertex, which figur draws.
        case fnr::winkelbemassung_bogen: s.masslinienabstand = abstand(s.mitte, q); return q;
        default: return q;
        }
    }
    if (stufe == 4) {
        const Tpkt p1 = P(1), p2 = P(2);
        // The next point of a chain is the cursor's foot on the line through P1 and P2, so all
        // links stay in one line however far off the cursor is. stufenpunkt hands out this foot
        // for stage 4. The dimension line ends c and e are the two measured points moved by
        // direction times distance.
        const Tpkt fu = fuss(q, p1, p2);
        s.schnittpunkt = fu;
        const Tpkt versatz = Tpkt{s.versatz[0], s.versatz[1]} * s.masslinienabstand;
        s.c = (f == fnr::mehrfachbemassung ? p1 : p2) + versatz;
        s.e = fu + versatz;
        return q;
    }
    return q;
}

void ausgerichtet_zeichnen(platform::Canvas& c, Tpkt a, Tpkt b, Tpkt q, bool genau)
{
    const Tausrichtung r = ausrichten(a, b, q, genau);
    const auto& e = pw.bemassungseinstellungen;
    const double ueber = e.masslinienueberstand / zoom(), hilf = e.hilfslinienueberstand / zoom();
    // Extension lines of the dimension's own length, as the element is drawn,
    // not down to the measured points.
    const double laenge = e.hilfslinienlaenge / zoom();
    // At distance 0 there is no direction for the extension lines, so they are left out.
    if (r.abstand != 0) {
        strecke(c, r.d1 - r.u * laenge, r.d1 + r.u * hilf);
        strecke(c, r.d2 - r.u * laenge, r.d2 + r.u * hilf);
    }
    const double l = abstand(r.d1, r.d2);
    // Points that coincide give no direction; the zero vector avoids the division, and the
    // overhang drops out.
    const Tpkt v = l > 0 ? (r.d2 - r.d1) * (1.0 / l) : Tpkt{};
    strecke(c, r.d1 - v * ueber, r.d2 + v * ueber);
}

void bogen(platform::Canvas& c, Tpkt m, double r, double a, double e)
{
    // The preview mode is a shared program value, so it is set for this one call and cleared
    // straight after, or later drawing would run with it.
    pw.vorschaumodus = 1;
    render::bogen_zeichnen(c, 1, m.x, m.y, r, r, float(a), float(e), 0, 1, 0);
    pw.vorschaumodus = 0;
}

// Outline of the text waiting for placement, its top left corner at k and
// running in the direction a (degrees, counter-clockwise on the screen).
void textrahmen(platform::Canvas& c, Tpkt k, double a = 0)
{
    const double w = z().text_breite, h = z().text_hoehe;
    const double r = a * M_PI / 180.0;
    // The screen's y axis points down, hence the minus sign. At 0 degrees u runs right by the
    // width and n down by the height; at 90 degrees u runs up and n to the right. The fifth corner
    // repeats the first to close the outline.
    const Tpkt u{w * std::cos(r), -w * std::sin(r)}, n{h * std::sin(r), h * std::cos(r)};
    const Tpkt e[5] = {k, k + u, k + u + n, k + n, k};
    const tools::Tpunkt p[5] = {{e[0].x, e[0].y}, {e[1].x, e[1].y}, {e[2].x, e[2].y}, {e[3].x, e[3].y},
                                {e[4].x, e[4].y}};
    tools::linienzug(c, p, 5);
}

// Direction of the line a -> b on the screen, turned to read from the left
// or from below as the dimension text does.
double lesewinkel(Tpkt a, Tpkt b)
{
    if (a.x == b.x && a.y == b.y) return 0;
    double w = std::atan2(-(b.y - a.y), b.x - a.x) * 180.0 / M_PI;
    if (w < 0) w += 360;
    // Directions above 90 up to 270 are turned by half a circle. A line drawn downwards has 270
    // and becomes 90, the same as one drawn upwards; 190 becomes 10, while 300 stays.
    if (w > 90 && w <= 270) w -= 180;
    return w;
}

// Outline of a text along an arc about m, centred on the arc where the
// direction from m through q meets the radius r (pixels): inside the arc,
// on it or outside it by the text position rule.
void bogentextrahmen(platform::Canvas& c, Tpkt m, double r, Tpkt q)
{
    const double w = z().text_breite, h = z().text_hoehe;
    const double b = std::atan2(-(q.y - m.y), q.x - m.x);
    const Tpkt e{std::cos(b), -std::sin(b)};      // away from m
    const Tpkt t{std::sin(b), std::cos(b)};       // along the arc
    double d = b * 180.0 / M_PI + 270;
    while (d >= 360) d -= 360;
    while (d < 0) d += 360;
    // This is the distance of the outer edge; the frame reaches inwards from it by the height h.
    // For r 100 and h 20, 1.1 puts the frame at 102 to 122, outside the arc, 0.5 at 90 to 110,
    // centred on it, and -0.1 at 78 to 98, inside. With text position 0, a point to the right of m
    // gives d 270 and the inside, one straight above gives 0 and the outside.
    double abstand = r + 1.1 * h;
    if (pw.bemassungseinstellungen.textlage != 0) abstand = r + 0.5 * h;
    else if (d > 135 && d < 315) abstand = r - 0.1 * h;
    const Tpkt k = m + e * abstand;
    const Tpkt p0 = k - t * (w / 2), p1 = k + t * (w / 2);
    const Tpkt ecken[5] = {p0, p1, p1 - e * h, p0 - e * h, p0};
    const tools::Tpunkt p[5] = {{ecken[0].x, ecken[0].y}, {ecken[1].x, ecken[1].y}, {ecken[2].x, ecken[2].y},
                                {ecken[3].x, ecken[3].y}, {ecken[4].x, ecken[4].y}};
    tools::linienzug(c, p, 5);
}

void figur(int stufe, Tpkt q)
{
    // Apart from the point q, everything drawn comes from the state, the measuring points and the
    // settings. werte must therefore have run for the same stage and point first. Stage 1 has no
    // figure beyond the crosshair.
    auto& s = z();
    const int f = nr();
    tools::fadenkreuz(q.x, q.y);
    tools::xor_zeichnen([&](platform::Canvas& c) {
        const Tpkt p1 = P(1), p2 = P(2);
        if (stufe == 2) {
            switch (f) {
            case fnr::linie_bemassen: case fnr::durchmesserbemassung: ausgerichtet_zeichnen(c, s.a, s.b, q, false); break;
            case fnr::masskette_senkrecht: strecke(c, q, fuss(q, s.referenz_a, s.referenz_b)); break;
            case fnr::strecke_messen: case fnr::masskette: case fnr::mehrfachbemassung: case fnr::masskette_automatisch: strecke(c, p1, q); break;
            case fnr::horizontal_messen: strecke(c, p1, {q.x, p1.y}); break;
            case fnr::vertikal_messen: case fnr::hoehenkote: case fnr::hoehenkote_bezug: strecke(c, p1, {p1.x, q.y}); break;
            case fnr::bogenlaenge:
                bogen(c, s.mitte, s.radius2, double(s.winkel_anfang + s.winkel_mitte),
                      double(s.winkel_ende + s.winkel_mitte));
                strecke(c, s.a, s.b);
                strecke(c, s.c, s.e);
                break;
            case fnr::masspfeil_laenge: strecke(c, (s.a + s.b) * 0.5, q); break;
            case fnr::masspfeil_radius: case fnr::masspfeil_durchmesser: strecke(c, s.b, q); break;
            case fnr::flaeche_messen: {
                // The corners set so far with the cursor as the last one; the outline is not
                // closed while the input runs.
                std::vector<tools::Tpunkt> p;
                for (int i = 1; i <= pw.polygonpunktanzahl; ++i) p.push_back({pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]});
                p.push_back({q.x, q.y});
                tools::linienzug(c, p.data(), int(p.size()));
                break;
            }
            case fnr::masse_addieren:
                if (s.summenrahmen) {
                    const tools::Tpunkt r[5] = {{p1.x, p1.y}, {q.x, p1.y}, {q.x, q.y}, {p1.x, q.y}, {p1.x, p1.y}};
                    tools::linienzug(c, r, 5);
                }
                break;
            default: break;
            }
        } else if (stufe == 3) {
            switch (f) {
            case fnr::strecke_messen: case fnr::masskette: case fnr::mehrfachbemassung: case fnr::masskette_automatisch: case fnr::masskette_senkrecht:
                // Exact here, because werte has already rounded q; the distance is simply taken
                // from the point.
                ausgerichtet_zeichnen(c, p1, p2, q, true);
                break;
            case fnr::horizontal_messen:
                strecke(c, {p1.x, q.y}, {p2.x, q.y});
                strecke(c, {p1.x, q.y}, p1);
                strecke(c, {p2.x, q.y}, p2);
                break;
            case fnr::vertikal_messen:
                strecke(c, {q.x, p1.y}, {q.x, p2.y});
                strecke(c, {q.x, p1.y}, p1);
                strecke(c, {q.x, p2.y}, p2);
                break;
            case fnr::masspfeil_laenge: case fnr::masspfeil_radius: case fnr::masspfeil_durchmesser: {
                const Tpkt spitze = f == fnr::masspfeil_laenge ? (s.a + s.b) * 0.5 : s.b;
                const tools::Tpunkt p[3] = {{spitze.x, spitze.y}, {p2.x, p2.y}, {q.x, p2.y}};
                tools::linienzug(c, p, 3);
                break;
            }
            case fnr::winkelbemassung_symbol: {
                const double l = pw.winkelsymbolgroesse / zoom();
                strecke(c, q, polar(q, l, double(s.winkel_anfang)));
                strecke(c, q, polar(q, l, double(s.winkel_ende)));
                break;
            }
            case fnr::hoehenkote: case fnr::hoehenkote_bezug: {
                const double g = pw.bemassungseinstellungen.symbolgroesse / zoom();
                const Tpkt spitze{q.x, p2.y};
                if (!pw.bemassungseinstellungen.ohne_masslinie) strecke(c, p2, spitze);
                // The triangle has equal sides of length g with its tip on the level line, and
                // opens towards the cursor: below the line if q is lower, otherwise above. A side
                // of 10 gives a height of 8.66.
                const double k = q.y > p2.y ? 1 : -1, h = k * g * std::sqrt(3.0) / 2;
                const tools::Tpunkt p[4] = {{spitze.x, spitze.y}, {spitze.x - g / 2, spitze.y + h},
                                            {spitze.x + g / 2, spitze.y + h}, {spitze.x, spitze.y}};
                tools::linienzug(c, p, 4);
                break;
            }
            case fnr::winkelbemassung_bogen: bogen(c, s.mitte, s.masslinienabstand, double(s.winkel_anfang), double(s.winkel_ende)); break;
            default: break;
            }
        } else if (stufe == 4) {
            if (f == fnr::mehrfachbemassung) {
                const Tpkt versatz = Tpkt{s.versatz[0], s.versatz[1]};
                // The extension lines of a further dimension start halfway between the measured
                // points and the new dimension line.
                strecke(c, s.e, s.schnittpunkt + versatz * (s.masslinienabstand * 0.5));
                strecke(c, p1 + versatz * (s.masslinienabstand * 0.5), s.c);
            }
            if (f == fnr::masskette || f == fnr::mehrfachbemassung) strecke(c, s.c, s.e);
        } else if (stufe == 5) {
            if (f != fnr::flaeche_messen && s.typ5 != 0 && s.typ5 < 12) strecke(c, s.punkte5[0], s.punkte5[1]);
            if (f == fnr::bogenlaenge || f == fnr::winkelbemassung_symbol) {
                strecke(c, s.mitte, q);
                bogentextrahmen(c, s.mitte, f == fnr::bogenlaenge ? s.radius2 : s.masslinienabstand, q);
            } else if (f == fnr::flaeche_messen) {
                textrahmen(c, q);
            } else if (f != fnr::hoehenkote && f != fnr::hoehenkote_bezug && f != fnr::masse_addieren && f != fnr::winkelbemassung_bogen) {
                const bool linie = s.typ5 != 0 && s.typ5 < 12;
                textrahmen(c, q, linie ? lesewinkel(s.punkte5[0], s.punkte5[1]) : 0.0);
            }
        }
    });
}

void bewegung(int stufe, int x, int y)
{
    // With typed coordinates the point is taken as it stands and the mouse position is ignored.
    // The old figure must be erased before werte and P_setzen run for the new point, since both
    // overwrite values the old figure was drawn from. The adjusted point is then remembered as the
    // place to erase at next time.
    Tpkt q = P(stufe);
    if (!pw.koordinateneingabe_aktiv) tools::punkt_fangen(x, y, q.x, q.y);
    if (tools::vorschau_gesetzt()) messen_vorschau(stufe);
    q = werte(stufe, q);
    P_setzen(stufe, q);
    figur(stufe, q);
    platform::oberflaeche().koordinaten_anzeigen();
    tools::vorschau_setzen(q.x, q.y);
}

} // namespace

void messen_vorschau(int stufe)
{
    if (!tools::vorschau_zeichenbar()) return;
    // The remembered preview point and not the current measuring point, because erasing has to hit
    // the place of the last drawing.
    Tpkt q{pw.vorschaupunkt_x, pw.vorschaupunkt_y};
    q = werte(stufe, q);
    figur(stufe, q);
}

void messen_bewegung1(int x, int y)
{
    Tpkt q = P(1);
    if (!pw.koordinateneingabe_aktiv) tools::punkt_fangen(x, y, q.x, q.y);
    P_setzen(1, q);
    // Unlike in bewegung, point 1 may be stored before the erasing: the stage 1 figure depends on
    // the preview point alone.
    if (tools::vorschau_gesetzt()) messen_vorschau(1);
    // The first movement before a new start clears the previous sum and the display; after that
    // the sum is 0 and the display is not written again.
    if (nr() == fnr::masse_addieren && z().summe != 0) {
        z().summe = 0;
        if (messanschluesse().summe_zeigen) messanschluesse().summe_zeigen(QStringLiteral("0"));
    }
    tools::cursor_fangen();
    // Outside the drawing surface no figure is drawn and the cursor is given free again. The
    // preview position is dropped too, so the next move does not try to erase something that is
    // not there.
    if (tools::cursor_ausserhalb()) {
        tools::vorschau_loeschen_position();
        tools::cursor_freigeben();
    } else {
        figur(1, q);
        tools::vorschau_setzen(q.x, q.y);
    }
    platform::oberflaeche().koordinaten_anzeigen();
}

void messen_bewegung2(int x, int y)
{
    // Set by a movement in stage 2 and cleared by messen_klick1, so it tells whether the cursor
    // moved since the first click.
    z().gezogen = true;
    bewegung(2, x, y);
}
void messen_bewegung3(int x, int y) { bewegung(3, x, y); }
void messen_bewegung4(int x, int y) { bewegung(4, x, y); }
void messen_bewegung5(int x, int y) { bewegung(5, x, y); }

int masskette_automatisch_erzeugen()
{
    const Tpkt r1 = P(1), r2 = P(2), p3 = P(3);
    const double zf = zoom();
    // The range is taken back to world units, since the lines are read in them and crossings
    // should not depend on the view.
    const double w1x = r1.x * zf + pw.versatz_x, w1y = r1.y * zf + pw.versatz_y;
    const double w2x = r2.x * zf + pw.versatz_x, w2y = r2.y * zf + pw.versatz_y;
    struct Tkreuzung {
        double x, y, d;
    };
    // As many crossings as the drawing has; the list grows.
    std::vector<Tkreuzung> liste;
    // The visibility check needs a drawing surface as an argument; one pixel is enough, as nothing
    // is drawn on it here.
    QImage bild(1, 1, QImage::Format_RGB32);
    platform::Canvas leinwand(bild, platform::Zielart::zeichenflaeche);
    model::sichtbarkeit_zuruecksetzen();
    auto zwischen = [](double v, double a, double b) {
        // The tolerance of 0.01 world units absorbs rounding. With a horizontal range both limits
        // in y are equal, and a crossing computed a tiny fraction beside them would otherwise be
        // lost.
        return v >= std::min(a, b) - 0.01 && v <= std::max(a, b) + 0.01;
    };
    for (int32_t i = 1; i <= pw.einfuegeposition; ++i) {
        uint8_t ebene = 0;
        if (!model::objekt_sichtbar_pruefen(i, leinwand, ebene)) continue;
        const auto art = model::objektart_lesen(i);
        if (art != model::art_linie && art != model::art_wandumriss) continue;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        model::linienendpunkte_lesen(i, x1, y1, x2, y2);
        double sx = 0, sy = 0;
        // The found flag, not the point, tells a crossing: (0, 0) is one too.
        if (!model::schnittpunkt_berechnen(sx, sy, x1, y1, x2, y2, w1x, w1y, w2x, w2y)) continue;
        // The crossing has to lie within the range and also within the line itself, in x and in y;
        // a crossing of mere extensions is dropped.
        if (!zwischen(sx, w1x, w2x) || !zwischen(sy, w1y, w2y) || !zwischen(sx, x1, x2) || !zwischen(sy, y1, y2))
            continue;
        const double d = std::hypot(sx - w1x, sy - w1y);
        // Keeps the list sorted by distance from the first point, so neighbours in the list are
        // neighbours in the range. With 120 and 300 present, 200 goes between them; equal
        // distances keep the order in which they were found.
        auto it = std::upper_bound(liste.begin(), liste.end(), d,
                                   [](double v, const Tkreuzung& k) { return v < k.d; });
        liste.insert(it, {sx, sy, d});
    }
    platform::oberflaeche().auf_bildschirm_zeichnen([&](platform::Canvas& c) {
        c.stift_setzen(0x0000FF, 1);
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        int n = 0;
        for (const auto& k : liste) {
            const Tpkt v = ansicht(k.x, k.y);
            ++n;
            // The circles grow by one pixel from crossing to crossing, starting at 4, which shows
            // the order. They also appear when too few crossings were found, as that check comes
            // afterwards.
            tools::ellipse_kasten(c, v.x, v.y, n + 3, n + 3);
        }
    });
    // One crossing makes no pair. The return lies before schritt_beginnen, so no empty undo step
    // arises.
    if (liste.size() < 2) {
        platform::oberflaeche().meldung(QStringLiteral("Keine geeigneten Objekte im Messbereich!"),
                                        platform::Meldungsart::information, platform::Knoepfe::ok, QString());
        return 0;
    }
    model::schritt_beginnen();
    int erzeugt = 0;
    for (size_t n = 0; n + 1 < liste.size(); ++n) {
        const double dx = liste[n + 1].x - liste[n].x, dy = liste[n + 1].y - liste[n].y;
        const double q = dx * dx + dy * dy;
        // Skips crossings that practically coincide, such as lines meeting in one point. q is
        // already the squared distance, so the test uses its fourth power: with both factors 1, a
        // distance of 0.1 gives 0.0001 and is skipped, 0.2 gives 0.0016 and is kept.
        if (q * q * pw.einheitenfaktor * pw.massstab <= 0.0009) continue;
        const Tpkt a = ansicht(liste[n].x, liste[n].y), b = ansicht(liste[n + 1].x, liste[n + 1].y);
        const Tpkt fu = fuss(p3, a, b);
        // Points 1 and 2 are overwritten with each pair, which is why the range was copied at the
        // start. Afterwards they hold the last pair that was not skipped.
        P_setzen(1, a);
        P_setzen(2, b);
        pw.masstext.clear();
        // Moves the pair so that its line runs through p3: for a (0,0), b (10,0) and p3 (4,20) the
        // foot is (4,0) and the ends are (0,20) and (10,20). Refused dimensions are not counted.
        if (bemassung_anlegen(2, p3 + (a - fu), p3 + (b - fu), a, b, {})) ++erzeugt;
    }
    return erzeugt;
}

void messen_anmelden()
{
    auto& f = model::werkzeugfamilie(model::Tfamilie::messen);
    // Entry 0 stays empty so that the index is the stage number; the move handlers follow the same
    // order.
    f.klick = {nullptr, messen_klick1, messen_klick2, messen_klick3, messen_klick4, messen_klick5};
    // The measuring points; a chain's next point is the foot on the base line.
    f.stufenpunkt = [](int stufe, double& x, double& y) {
        const Tpkt q = stufe == 4 ? z().schnittpunkt : P(stufe);
        x = q.x, y = q.y;
    };
    f.bewegung = {nullptr, messen_bewegung1, messen_bewegung2, messen_bewegung3, messen_bewegung4, messen_bewegung5};
    f.abbruch = messen_abbruch;
    f.loeschen = messen_loeschen;
}

} // namespace messen
