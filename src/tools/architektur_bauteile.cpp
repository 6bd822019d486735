// Architecture family, the parts set into walls: rooms of four walls,
// openings and niches, doors and windows, with their stage-2 outlines.

#include <algorithm>
#include <cmath>

#include "files/dateiwerte.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/einfuegen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/suche.h"
#include "platform/canvas.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "tools/architektur.h"
#include "tools/wand_verschneiden.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;

namespace {

using P = Tpunkt;

P plus(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P minus(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P mal(P a, double k) { return {a.x * k, a.y * k}; }
double zoom() { return pw.zoomfaktor != 0 ? pw.zoomfaktor : 1; }
P sicht(double wx, double wy) { return {(wx - pw.versatz_x) / zoom(), (wy - pw.versatz_y) / zoom()}; }
double pixel_je_mm()
{
    const double s = werkzeugmassstab_berechnen();
    return 1.0 / (s != 0 ? s : 1) / zoom();
}

P lotfuss(P q, P a, P b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (l2 == 0) return a;
    const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2;
    return {a.x + t * dx, a.y + t * dy};
}
double abstand(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

auto& w() { return architekturwerte; }

// Line A of the picked wall in view coordinates.
P a1() { return sicht(w().wandlinie_a[0], w().wandlinie_a[1]); }
P a2() { return sicht(w().wandlinie_a[2], w().wandlinie_a[3]); }
// Across the wall from line B towards line A, and along it (n turned
// clockwise as seen).
P quer() { return {std::cos(w().wandwinkel), -std::sin(w().wandwinkel)}; }
P laengs()
{
    const P n = quer();
    return {-n.y, n.x};
}
// The picked wall's thickness in view pixels.
double dicke() { return w().wandstaerke_welt / zoom(); }

// Thickness and direction of the wall from line B's start to its foot on A.
void querrichtung_setzen()
{
    const P a{w().wandlinie_a[0], w().wandlinie_a[1]}, b{w().wandlinie_a[2], w().wandlinie_a[3]};
    const P s{w().wandlinie_b[0], w().wandlinie_b[1]};
    const P f = lotfuss(s, a, b);
    w().wandstaerke_welt = abstand(s, f);
    w().wandwinkel = std::atan2(-(f.y - s.y), f.x - s.x);
    w().wanddicke_pixel = dicke();
}

// View to world, as the adders of view coordinates convert.
QPointF welt(P v) { return {v.x * pw.zoomfaktor + pw.versatz_x, v.y * pw.zoomfaktor + pw.versatz_y}; }

// Every element of a part is left selected.
void waehlen(int32_t p)
{
    if (p) model::auswahlmarke_setzen(p, 1);
}

// A line in colour `farbe` with the pen and style of `a`.
void linie(model::Tattribute a, TColor farbe, P von, P bis)
{
    a.farbe = farbe;
    waehlen(model::linie_einfuegen(a, welt(von), welt(bis)));
}

// Half the pen width of line A in pixels and 2 more: the cover hides the
// wall's lines under it.
double deckrand()
{
    int8_t stift = 0;
    model::stift_lesen(w().wandlinie_pos, stift);
    const size_t i = size_t(std::clamp<int>(stift, 0, int(pw.stiftbreiten.size()) - 1));
    return (pw.stiftbreiten[i] / zoom() * 0.5 + 20000) / 10000;
}

// A borderless white filled polygon over the wall under a part, with the pen
// of `a`.
void abdeckung(model::Tattribute a, const P (&ecken)[4])
{
    constexpr TColor weiss = 0xFFFFFF;
    a.farbe = weiss;
    a.linienstil = int16_t(-std::abs(a.linienstil != 0 ? a.linienstil : 1));
    const QPointF punkte[5] = {welt(ecken[0]), welt(ecken[1]), welt(ecken[2]), welt(ecken[3]), welt(ecken[0])};
    const int32_t p = model::polygon_einfuegen(a, punkte);
    if (!p) return;
    model::flaechenrand_setzen(p, 0);
    if (model::Tschraffurblock* s = model::schraffurblock(p)) {
        s->schraffurname.clear();
        s->schraffurfarbe = 0;
        s->texturnummer = 0;
        s->texturfaktor = 0;
        s->texturwert = 0;
        s->transparenz = 0;
    }
    waehlen(p);
}

void gruppe_bilden(const char* name)
{
    model::auswahl_auswerten();
    pw.gruppenname = QString::fromUtf8(name);
    model::auswahl_gruppieren();
    model::auswahl_aufheben_ohne_neuzeichnen();
}

void fertig()
{
    cursor_freigeben();
    if (auto& neu = platform::oberflaeche().neu_zeichnen) neu();
}

// The four corners of the part from P along the wall and through it.
struct Tbauteil {
    P p, pe, pet, pt;  // P, P + w e, P + w e - T n, P - T n
};
Tbauteil bauteil(P p, double breite)
{
    const P e = laengs(), n = quer();
    const double t = dicke();
    const P pe = plus(p, mal(e, breite));
    return {p, pe, minus(pe, mal(n, t)), minus(p, mal(n, t))};
}

double teilbreite()
{
    return pw.funktionsnummer == fnr::tuer ? w().tuerbreite_pixel : w().fensterbreite_pixel;
}

// Room corners: sorted, at least the minimum of the reference side; Q1
// outer face, Q2 inner face, Q0 the axis rectangle between them.
struct Trechteck4 {
    double l, o, r, u;
};
void raumrechtecke(P p1, P p2, Trechteck4& q1, Trechteck4& q2, Trechteck4& q0)
{
    if (p2.x < p1.x) std::swap(p1.x, p2.x);
    if (p2.y < p1.y) std::swap(p1.y, p2.y);
    const double d = w().wanddicke_pixel;
    const int seite = w().bezugsseite;
    const double minimum = seite == 1 ? 2 * d : seite == 0 ? 4 * d : 6 * d;
    p2.x = std::max(p2.x, p1.x + minimum);
    p2.y = std::max(p2.y, p1.y + minimum);
    if (seite == 1) {
        q2 = {p1.x, p1.y, p2.x, p2.y};
        q1 = {q2.l - 2 * d, q2.o - 2 * d, q2.r + 2 * d, q2.u + 2 * d};
    } else if (seite == 0) {
        q2 = {p1.x + d, p1.y + d, p2.x - d, p2.y - d};
        q1 = {q2.l - 2 * d, q2.o - 2 * d, q2.r + 2 * d, q2.u + 2 * d};
    } else {
        q1 = {p1.x, p1.y, p2.x, p2.y};
        q2 = {q1.l + 2 * d, q1.o + 2 * d, q1.r - 2 * d, q1.u - 2 * d};
    }
    q0 = {(q1.l + q2.l) / 2, (q1.o + q2.o) / 2, (q1.r + q2.r) / 2, (q1.u + q2.u) / 2};
}

void rechteck(platform::Canvas& c, const Trechteck4& q)
{
    const P p[5] = {{q.l, q.o}, {q.r, q.o}, {q.r, q.u}, {q.l, q.u}, {q.l, q.o}};
    linienzug(c, p, 5);
}

} // namespace

double breite_lesen(QString& feld, double vorgabe_mm, const std::function<void(const QString&)>& zeigen)
{
    const double faktor = pw.einheitenfaktor != 0 ? pw.einheitenfaktor : 1;
    double mm = vorgabe_mm;
    bool gelesen = false;
    try {
        const QString text = feld.trimmed();
        const double wert = text.isEmpty() ? NAN : double(model::zahltext_lesen(text));
        if (std::isfinite(wert)) {
            mm = wert / faktor;
            gelesen = true;
        }
    } catch (const model::Tumwandlungsfehler&) {
    }
    if (!gelesen) {
        feld = platform::zahl_als_text(vorgabe_mm * faktor);
        if (zeigen) zeigen(feld);
    }
    return mm * pixel_je_mm();
}

bool wand_waehlen(int x, int y)
{
    model::auswahl_aufheben(pw.funktionsnummer);
    int32_t a = 0, b = 0;
    model::mauerlinienpaar_an_punkt_suchen(x, y, a, b, pw.funktionsnummer);
    if (a == 0 || b == 0) return false;
    model::auswahlmarke_setzen(a, 1);
    model::auswahlmarke_setzen(b, 1);
    w().wandlinie_pos = a;
    w().partner_pos = b;
    double la[4], lb[4];
    model::linienendpunkte_lesen(a, la[0], la[1], la[2], la[3]);
    model::linienendpunkte_lesen(b, lb[0], lb[1], lb[2], lb[3]);
    std::copy(la, la + 4, w().wandlinie_a);
    std::copy(lb, lb + 4, w().wandlinie_b);
    // The thickness is the perpendicular distance of B from A; B is then
    // redrawn as A moved across the wall, in A's sense.
    const P pa{la[0], la[1]}, pb{la[2], la[3]}, s{lb[0], lb[1]};
    const P f = lotfuss(s, pa, pb);
    const P v = minus(s, f);
    w().wandlinie_b[0] = la[0] + v.x;
    w().wandlinie_b[1] = la[1] + v.y;
    w().wandlinie_b[2] = la[2] + v.x;
    w().wandlinie_b[3] = la[3] + v.y;
    querrichtung_setzen();
    return true;
}

Tpunkt bauteil_platzieren(Tpunkt c, double breite)
{
    const P a = a1(), b = a2();
    const double l = abstand(a, b);
    P f = lotfuss(c, a, b);
    if (l == 0) return f;
    const P u{(b.x - a.x) / l, (b.y - a.y) / l};
    double s = (f.x - a.x) * u.x + (f.y - a.y) * u.y;
    const P e = laengs();
    if (e.x * u.x + e.y * u.y >= 0) {
        s = std::max(s, 0.0);
        s = std::min(s, l - breite);
    } else {
        if (s - breite < 0) s = breite;
        s = std::min(s, l);
    }
    return {a.x + s * u.x, a.y + s * u.y};
}

void oeffnungsseite_waehlen(Tpunkt v)
{
    const P c{v.x * zoom() + pw.versatz_x, v.y * zoom() + pw.versatz_y};
    const P a1w{w().wandlinie_a[0], w().wandlinie_a[1]}, a2w{w().wandlinie_a[2], w().wandlinie_a[3]};
    const P b1w{w().wandlinie_b[0], w().wandlinie_b[1]}, b2w{w().wandlinie_b[2], w().wandlinie_b[3]};
    if (abstand(c, lotfuss(c, a1w, a2w)) <= abstand(c, lotfuss(c, b1w, b2w))) return;
    std::swap_ranges(w().wandlinie_a, w().wandlinie_a + 4, w().wandlinie_b);
    std::swap(w().wandlinie_pos, w().partner_pos);
    querrichtung_setzen();
}

void bauteil_umriss_zeichnen(platform::Canvas& c, Tpunkt v)
{
    const int nr = pw.funktionsnummer;
    if (nr == fnr::raum) {
        Trechteck4 q1, q2, q0;
        raumrechtecke({pw.klickpunkt1_x, pw.klickpunkt1_y}, v, q1, q2, q0);
        rechteck(c, q1);
        rechteck(c, q2);
    } else if (nr == fnr::wandoeffnung) {
        const P p1 = lotfuss({pw.klickpunkt1_x, pw.klickpunkt1_y}, a1(), a2());
        const P p2 = lotfuss(v, a1(), a2());
        const double h = std::min(abstand(v, p2), dicke());
        const P n = quer();
        const P p[5] = {p2, p1, minus(p1, mal(n, h)), minus(p2, mal(n, h)), p2};
        linienzug(c, p, 5);
    } else if (nr == fnr::tuer || nr == fnr::wandfenster) {
        const Tbauteil b = bauteil(bauteil_platzieren(v, teilbreite()), teilbreite());
        if (nr == fnr::tuer) {
            const P k = plus(b.p, mal(quer(), teilbreite()));
            const P p[5] = {b.p, b.pe, b.pet, b.pt, k};
            linienzug(c, p, 5);
        } else {
            const P p[5] = {b.p, b.pe, b.pet, b.pt, b.p};
            linienzug(c, p, 5);
            const P n = quer();
            strecke(c, b.pe.x - n.x * dicke() / 2, b.pe.y - n.y * dicke() / 2, b.p.x - n.x * dicke() / 2,
                    b.p.y - n.y * dicke() / 2);
        }
    }
}

void raum_erzeugen(Twandattribute a)
{
    // A room's face lines and axes are drawn in the area colour.
    a.baulinienfarbe = a.flaechenfarbe;
    // Two corners on one point span nothing: the minimum size would make a
    // room the user never drew.
    if (std::abs(pw.klickpunkt2_x - pw.klickpunkt1_x) < 1e-9 && std::abs(pw.klickpunkt2_y - pw.klickpunkt1_y) < 1e-9) {
        cursor_freigeben();
        platform::oberflaeche().hinweistext(
            QStringLiteral("Die beiden Ecken liegen aufeinander, ein Raum ohne Größe wird nicht gezeichnet. "
                           "Bitte die gegenüberliegende Ecke an anderer Stelle klicken."));
        return;
    }
    Trechteck4 q1, q2, q0;
    raumrechtecke({pw.klickpunkt1_x, pw.klickpunkt1_y}, {pw.klickpunkt2_x, pw.klickpunkt2_y}, q1, q2, q0);
    const int32_t anfang = pw.einfuegeposition;
    model::auswahl_aufheben(pw.funktionsnummer);
    model::schritt_beginnen();
    // Four walls on the axis rectangle, counter-clockwise as seen; each is a
    // wall the merge knows. Each wall's first face line is the outer face;
    // with "Rechts", where the clicks give the outer face, the inner one.
    const uint8_t seite = w().bezugsseite;
    w().bezugsseite = 0;
    const P ecken[4] = {{q0.r, q0.o}, {q0.l, q0.o}, {q0.l, q0.u}, {q0.r, q0.u}};
    for (int i = 0; i < 4; ++i) wand_erzeugen(ecken[i], ecken[(i + 1) % 4], a, false, seite == 2);
    w().bezugsseite = seite;
    model::auswahl_aufheben_ohne_neuzeichnen();
    for (int32_t p = anfang + 1; p <= pw.einfuegeposition; ++p) model::auswahlmarke_setzen(p, 1);
    gruppe_bilden("Raum");
    cursor_freigeben();
    waende_verschneiden(a.linien.ebene, pw.undoschritt);
    if (auto& neu = platform::oberflaeche().neu_zeichnen) neu();
}

void durchbruch_erzeugen(const model::Tattribute& vorgabe)
{
    const P p1 = lotfuss({pw.klickpunkt1_x, pw.klickpunkt1_y}, a1(), a2());
    const P k2{pw.klickpunkt2_x, pw.klickpunkt2_y};
    const P p2 = lotfuss(k2, a1(), a2());
    const double t = dicke();
    const double h = std::min(abstand(k2, p2), t);
    const bool durchgehend = h >= t;
    const P n = quer();
    const P h1 = minus(p1, mal(n, h)), h2 = minus(p2, mal(n, h));
    TColor wandfarbe = pw.flaechenfarbe; // kept should the wall be gone
    model::farbe_lesen(w().wandlinie_pos, wandfarbe);
    int8_t stift = 0;
    model::stift_lesen(w().wandlinie_pos, stift);
    const double c = deckrand();
    model::auswahl_aufheben(pw.funktionsnummer);
    model::schritt_beginnen();
    model::Tattribute a = vorgabe;
    a.schritt = pw.undoschritt;
    if (durchgehend)
        abdeckung(a, {plus(p2, mal(n, c)), plus(p1, mal(n, c)), minus(h1, mal(n, c)), minus(h2, mal(n, c))});
    else
        abdeckung(a, {plus(p2, mal(n, c)), plus(p1, mal(n, c)), h1, h2});
    // The reveals in the wall's pen and colour.
    a.stift = uint8_t(stift);
    a.linienstil = 1;
    linie(a, durchgehend ? TColor(0xFFFFFF) : wandfarbe, h1, h2);
    linie(a, wandfarbe, p1, h1);
    linie(a, wandfarbe, h2, p2);
    gruppe_bilden("Mauerdurchbruch");
    fertig();
}

void fenster_erzeugen(const model::Tattribute& vorgabe)
{
    TColor wandfarbe = pw.flaechenfarbe;
    model::farbe_lesen(w().wandlinie_pos, wandfarbe);
    int8_t wandstift = 0;
    model::stift_lesen(w().wandlinie_pos, wandstift);
    const double breite = w().fensterbreite_pixel;
    const Tbauteil b = bauteil(bauteil_platzieren({pw.klickpunkt2_x, pw.klickpunkt2_y}, breite), breite);
    const double t = dicke();
    const double g = std::min(t / 2, 100 * pixel_je_mm());
    const double c = deckrand();
    const P n = quer(), e = laengs();
    model::auswahl_aufheben(pw.funktionsnummer);
    model::schritt_beginnen();
    model::Tattribute a = vorgabe;
    a.schritt = pw.undoschritt;
    abdeckung(a, {plus(b.p, mal(n, c)), plus(b.pe, mal(n, c)), minus(b.pet, mal(n, c)), minus(b.pt, mal(n, c))});
    const TColor farbe = a.farbe;
    // Parapet lines in the two faces.
    a.stift = uint8_t(files::dateiwerte.bruestungsstift);
    linie(a, farbe, b.p, b.pe);
    linie(a, farbe, b.pet, b.pt);
    // Two panes g apart in the middle of the wall, framed 120 mm inside each end.
    a.stift = uint8_t(files::dateiwerte.fensterstift);
    a.linienstil = files::dateiwerte.fensterstil;
    const P s1 = minus(b.p, mal(n, t / 2 - g / 2)), e1 = minus(b.pe, mal(n, t / 2 - g / 2));
    const P s2 = minus(b.p, mal(n, t / 2 + g / 2)), e2 = minus(b.pe, mal(n, t / 2 + g / 2));
    linie(a, farbe, s1, e1);
    linie(a, farbe, s2, e2);
    const double k = 120 * pixel_je_mm();
    linie(a, farbe, plus(s1, mal(e, k)), plus(s2, mal(e, k)));
    linie(a, farbe, minus(e1, mal(e, k)), minus(e2, mal(e, k)));
    // Jambs in the wall's pen and colour.
    a.stift = uint8_t(wandstift);
    linie(a, wandfarbe, b.pe, b.pet);
    linie(a, wandfarbe, b.pt, b.p);
    gruppe_bilden("Fenster");
    fertig();
}

void tuer_erzeugen(const model::Tattribute& vorgabe)
{
    TColor wandfarbe = pw.flaechenfarbe;
    model::farbe_lesen(w().wandlinie_pos, wandfarbe);
    int8_t wandstift = 0;
    model::stift_lesen(w().wandlinie_pos, wandstift);
    model::auswahl_aufheben(pw.funktionsnummer);
    model::schritt_beginnen();
    model::Tattribute a = vorgabe;
    a.schritt = pw.undoschritt;
    const TColor farbe = a.farbe;
    const double breite = w().tuerbreite_pixel;
    const bool gespiegelt = w().tuer_gespiegelt != 0;
    const P n = quer();
    const Tbauteil b = bauteil(bauteil_platzieren({pw.klickpunkt2_x, pw.klickpunkt2_y}, breite), breite);
    // Hinged at P, or at the other end when the door opens the other way.
    const P p = gespiegelt ? b.pe : b.p, gegen = gespiegelt ? b.p : b.pe;
    const P k = plus(p, mal(n, breite));
    const double c = deckrand();
    const P ecken[4] = {b.p, b.pe, b.pet, b.pt};
    P innen[4];
    // The cover reaches c beyond both faces.
    innen[0] = plus(ecken[0], mal(n, c));
    innen[1] = plus(ecken[1], mal(n, c));
    innen[2] = minus(ecken[2], mal(n, c));
    innen[3] = minus(ecken[3], mal(n, c));
    a.linienstil = 1;
    abdeckung(a, innen);
    // The door's style; the swing takes style 1 for none, as its lines do.
    a.linienstil = files::dateiwerte.tuerstil > 0 ? files::dateiwerte.tuerstil : int16_t(1);
    a.stift = uint8_t(wandstift);
    linie(a, wandfarbe, b.pe, b.pet);
    linie(a, wandfarbe, b.pt, b.p);
    a.stift = uint8_t(files::dateiwerte.tuerstift);
    linie(a, farbe, p, k);
    // The swing: a quarter circle from the wall to the open leaf.
    a.stift = uint8_t(files::dateiwerte.tuerbogenstift);
    auto winkel = [](P a, P b) {
        double g = std::atan2(-(b.y - a.y), b.x - a.x) * 180 / M_PI;
        return g < 0 ? g + 360 : g;
    };
    double anfangswinkel = winkel(p, gegen), endwinkel = winkel(p, k);
    if (gespiegelt) std::swap(anfangswinkel, endwinkel);
    if (anfangswinkel > endwinkel) endwinkel += 360;
    waehlen(model::bogen_einfuegen(a, welt(p), breite * pw.zoomfaktor, breite * pw.zoomfaktor, float(anfangswinkel),
                                   float(endwinkel), 0));
    gruppe_bilden("Tür");
    fertig();
}

} // namespace tools
