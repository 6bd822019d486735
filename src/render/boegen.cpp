#include "render/boegen.h"
#include "render/bogenwinkel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "render/flaechen.h"
#include "render/freihand.h"
#include "render/linien.h"
#include "render/renderwerte.h"

namespace render {

using model::pw;
using platform::runden;

void bogenwinkel_sinus_kosinus(double grad, double& sinus, double& kosinus)
{
    if (!std::isfinite(grad)) {
        sinus = kosinus = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    // fmod is exact; so are the steps by whole quadrants below, and so is
    // the one step by a full turn that fmod comes to within two turns.
    const bool negativ = grad < 0;
    double a = std::fabs(grad);
    if (a >= 360) a = a < 720 ? a - 360 : std::fmod(a, 360.0);
    int quadrant = 0;
    while (a >= 90) {
        a -= 90;
        ++quadrant;
    }
    double s, k;
    if (a == 0 || a == 30 || a == 45 || a == 60) {
        // The whole quadrants keep the long-double functions' tiny remainders
        // (sin 180 degrees is not quite 0 there): the same values exactly.
        // Arcs step onto these angles all the time and sinl is slow: the
        // multiples of 15 degrees up to two turns come from a table.
        if (std::fabs(grad) <= 720) {
            static const auto tabelle = [] {
                std::array<std::pair<double, double>, 97> t;
                for (int i = 0; i < 97; ++i) {
                    const float w = float((i - 48) * 15);
                    t[size_t(i)] = {model::sinus_grad(w), model::kosinus_grad(w)};
                }
                return t;
            }();
            const auto& e = tabelle[size_t(int(grad / 15) + 48)];
            sinus = e.first;
            kosinus = e.second;
            return;
        }
        sinus = model::sinus_grad(float(grad));
        kosinus = model::kosinus_grad(float(grad));
        return;
    } else if (a > 45) {
        const double b = (90 - a) * (M_PI / 180); // exact difference
        s = std::cos(b), k = std::sin(b);
    } else {
        const double b = a * (M_PI / 180);
        s = std::sin(b), k = std::cos(b);
    }
    switch (quadrant) {
    case 1: std::swap(s, k), k = -k; break;
    case 2: s = -s, k = -k; break;
    case 3: std::swap(s, k), s = -s; break;
    default: break;
    }
    sinus = negativ ? -s : s;
    kosinus = k;
}

void bogenpunkt_berechnen(double cx, double cy, double r1, double r2, double t, float drehung, double& x, double& y)
{
    double st, ct;
    bogenwinkel_sinus_kosinus(float(t), st, ct);
    double sr, cr;
    bogenwinkel_sinus_kosinus(drehung, sr, cr);
    x = cx + r1 * ct * cr - r2 * st * sr;
    y = cy - r1 * ct * sr - r2 * st * cr;
}

namespace {

// Arcs of one size and start step through the same angles (door swings,
// columns, circles of a kind): the sines of the angles met last are kept,
// the same values, so the same pixels.
void bogenwinkel_gemerkt(float grad, double& sinus, double& kosinus)
{
    struct Eintrag {
        uint32_t winkel = 0xFFFFFFFFu; // a NaN: no angle looked up matches
        double sinus = 0, kosinus = 0;
    };
    // Made on first use: a thread that draws no arcs carries no table.
    static thread_local std::unique_ptr<std::array<Eintrag, 4096>> tabelle;
    if (!std::isfinite(grad)) {
        bogenwinkel_sinus_kosinus(grad, sinus, kosinus);
        return;
    }
    if (!tabelle) tabelle = std::make_unique<std::array<Eintrag, 4096>>();
    uint32_t bits;
    std::memcpy(&bits, &grad, sizeof bits);
    Eintrag& e = (*tabelle)[(bits * 0x9E3779B1u) >> 20];
    if (e.winkel != bits) {
        bogenwinkel_sinus_kosinus(grad, e.sinus, e.kosinus);
        e.winkel = bits;
    }
    sinus = e.sinus;
    kosinus = e.kosinus;
}

struct Tbogen {
    double cx, cy, r1, r2;
    float a1, a2, rot;
    double cr, sr; // rotation, computed once
    QPointF punkt(double t) const
    {
        double st, ct;
        bogenwinkel_gemerkt(float(t), st, ct);
        return QPointF(cx + r1 * ct * cr - r2 * st * sr, cy - r1 * ct * sr - r2 * st * cr);
    }
    QPoint gerundet(double t) const
    {
        const QPointF p = punkt(t);
        return QPoint(runden(p.x()), runden(p.y()));
    }
};

void polylinie_zeichnen(platform::Canvas& c, const Tbogen& b, double L, int16_t stil)
{
    platform::Stiftstil alt = c.stiftstil();
    const bool hilfe = stil >= 50 && stil <= 69;
    if (hilfe) {
        switch (stil % 10) {
        case 1: c.stiftstil_setzen(platform::Stiftstil::durchgezogen); break;
        case 2: c.stiftstil_setzen(platform::Stiftstil::strich); break;
        case 3: c.stiftstil_setzen(platform::Stiftstil::punkt); break;
        case 4: c.stiftstil_setzen(platform::Stiftstil::strichpunkt); break;
        case 5: c.stiftstil_setzen(platform::Stiftstil::strichpunktpunkt); break;
        default: break;
        }
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        c.stiftmodus_setzen(platform::Stiftmodus::kopieren);
    }
    (void)alt;
    double schritt = L < 1 ? 360 : std::clamp(360 / (L / 3), 0.1, 20.0);
    QPoint letzter = b.gerundet(b.a1);
    c.bewegen_nach(letzter.x(), letzter.y());
    if (std::fabs(b.a2 - b.a1) > 1) {
        for (int k = 1;; ++k) {
            const double t = b.a1 + k * schritt;
            if (!(t < b.a2)) break;
            const QPoint p = b.gerundet(t);
            if (p != letzter) {
                c.linie_nach(p.x(), p.y());
                letzter = p;
            }
        }
    }
    const QPoint e = b.gerundet(b.a2);
    c.linie_nach(e.x(), e.y());
    if (hilfe) {
        c.pinselstil_setzen(platform::Pinselstil::voll);
        c.stiftstil_setzen(platform::Stiftstil::durchgezogen);
    }
}

// Parameter intervals (degrees, sorted, disjoint).
using Tteile = std::vector<std::pair<double, double>>;

// The parameters t of [von, bis] with lo <= a cos t + b sin t <= hi.
Tteile winkel_zwischen(double a, double b, double lo, double hi, double von, double bis)
{
    Tteile aus;
    const double m = std::hypot(a, b);
    if (!(m > 0) || !std::isfinite(m)) {
        if (!(m > 0) && !(lo <= 0 && 0 <= hi)) return aus;
        aus.emplace_back(von, bis);
        return aus;
    }
    // a cos t + b sin t = m cos(t - theta).
    const double p = lo / m, q = hi / m;
    if (p > 1 || q < -1 || !(p <= q)) return aus;
    constexpr double grad = 180 / M_PI;
    const double alpha = std::acos(std::min(q, 1.0)) * grad, beta = std::acos(std::max(p, -1.0)) * grad;
    const double theta = std::atan2(b, a) * grad;
    for (const auto& [u0, u1] : {std::pair{theta + alpha, theta + beta}, std::pair{theta - beta, theta - alpha}}) {
        for (double n = std::floor((von - u1) / 360); n <= std::ceil((bis - u0) / 360); ++n) {
            const double e0 = std::max(von, u0 + 360 * n), e1 = std::min(bis, u1 + 360 * n);
            if (e0 <= e1) aus.emplace_back(e0, e1);
        }
    }
    std::sort(aus.begin(), aus.end());
    return aus;
}

// Overlapping and touching intervals joined.
Tteile vereinigen(Tteile t)
{
    std::sort(t.begin(), t.end());
    Tteile aus;
    for (const auto& e : t) {
        if (!aus.empty() && e.first <= aus.back().second)
            aus.back().second = std::max(aus.back().second, e.second);
        else
            aus.push_back(e);
    }
    return aus;
}

Tteile schnitt(const Tteile& x, const Tteile& y)
{
    const Tteile a = vereinigen(x), b = vereinigen(y);
    Tteile aus;
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        const double lo = std::max(a[i].first, b[j].first), hi = std::min(a[i].second, b[j].second);
        if (lo <= hi) aus.emplace_back(lo, hi);
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    return aus;
}

// The parameters of [von, bis] whose arc point lies in the rectangle
// [x0, x1] x [y0, y1].
Tteile bogen_im_rechteck(const Tbogen& b, double x0, double y0, double x1, double y1, double von, double bis)
{
    // x - cx = r1 cr cos t - r2 sr sin t, y - cy = -r1 sr cos t - r2 cr sin t.
    return schnitt(winkel_zwischen(b.r1 * b.cr, -b.r2 * b.sr, x0 - b.cx, x1 - b.cx, von, bis),
                   winkel_zwischen(-b.r1 * b.sr, -b.r2 * b.cr, y0 - b.cy, y1 - b.cy, von, bis));
}

// Most cells drawn for one arc where the target's size is not known.
constexpr double symbolbogen_zellen_hoechstens = 4000;

void symbolbogen_zeichnen(platform::Canvas& c, const Tbogen& b, double L, int16_t stil, int16_t stift, int w,
                          TColor farbe)
{
    const double zl = symbolzellenlaenge(stil, w);
    const double schritt = L < 1 ? 360 : 360 / ((L / zl) * 0.5);
    if (!(schritt > 0) || !std::isfinite(schritt)) return;
    int zyklus = 12; // cells before the terminator; positions take them in turn
    for (int i = 1; i <= 12; ++i)
        if (symbolzelle(stil, i) & 0x8000) {
            zyklus = i - 1;
            break;
        }
    const QPoint a = b.gerundet(b.a1);
    if (zyklus == 0) {
        c.bewegen_nach(a.x(), a.y());
        return;
    }

    // Positions t = a1 + k * schritt, k = 0 .. anzahl - 1, while t < a2 (at
    // least one).
    constexpr double genau = 4503599627370496.0; // 2^52: whole numbers stay exact
    double anzahl = 1;
    if (const double x = (double(b.a2) - b.a1) / schritt; x > 0) {
        anzahl = std::min(std::ceil(x), genau);
        for (int i = 0; i < 2 && anzahl > 1 && !(b.a1 + (anzahl - 1) * schritt < b.a2); ++i) --anzahl;
        for (int i = 0; i < 2 && anzahl < genau && b.a1 + anzahl * schritt < b.a2; ++i) ++anzahl;
    }

    // Only the positions whose cells can reach the target are walked, as
    // straight symbol lines are cut to it. Far outside, a huge arc zoomed in
    // would otherwise cost millions of cells.
    std::vector<std::pair<double, double>> bereiche; // k ranges
    double grenze = symbolbogen_zellen_hoechstens;
    const QSize ziel = musterziel(c);
    const double letztes = b.a1 + (anzahl - 1) * schritt;
    if (!ziel.isEmpty() && letztes - b.a1 <= 3600) {
        // Margin: the cell's centre lies zl ahead, its glyph and side shift
        // reach about three units further, plus the pen.
        const double rand = 64 + 5 * zl + w;
        const Tteile teile = bogen_im_rechteck(b, -rand, -rand, ziel.width() + rand, ziel.height() + rand,
                                               double(b.a1), letztes);
        // Points are worked out at single-precision angles: a step either side,
        // and the spacing of those angles.
        const float gross = float(std::max(std::fabs(double(b.a1)), std::fabs(letztes)));
        const double weit = schritt + 2.0 * (std::nextafter(gross, std::numeric_limits<float>::infinity()) - gross);
        for (const auto& [t0, t1] : teile) {
            const double k0 = std::max(0.0, std::floor((t0 - weit - b.a1) / schritt));
            const double k1 = std::min(anzahl - 1, std::ceil((t1 + weit - b.a1) / schritt));
            if (k0 > k1) continue;
            if (!bereiche.empty() && k0 <= bereiche.back().second + 1)
                bereiche.back().second = std::max(bereiche.back().second, k1);
            else
                bereiche.emplace_back(k0, k1);
        }
        // A convex curve within the target (with its margin) is no longer
        // than the target's outline: more cells than that fill it only where
        // the single-precision angles pile them onto the same points.
        grenze = std::max(grenze, (ziel.width() + ziel.height() + 4 * rand) / zl + 2);
    } else {
        bereiche.emplace_back(0, anzahl - 1);
    }
    double zellen = 0;
    for (const auto& [k0, k1] : bereiche) zellen += k1 - k0 + 1;
    if (zellen > grenze) {
        // Cells that many are too small to tell from the line.
        polylinie_zeichnen(c, b, L, 1);
        return;
    }
    c.bewegen_nach(a.x(), a.y());

    Tsymbolrahmen r;
    for (const auto& [k0, k1] : bereiche) {
        uint16_t vorher = k0 > 0 ? symbolzelle(stil, int(std::fmod(k0 - 1, zyklus)) + 1) : 0;
        const auto n = int64_t(k1 - k0);
        for (int64_t i = 0; i <= n; ++i) {
            const double k = k0 + double(i);
            const int zelle = int(std::fmod(k, zyklus)) + 1;
            const uint16_t wort = symbolzelle(stil, zelle);
            const double t = b.a1 + k * schritt;
            const QPointF p = b.punkt(t), q = b.punkt(t + schritt);
            float phi = 0;
            model::richtungswinkel_berechnen(phi, p.x(), p.y(), q.x(), q.y());
            double uy, ux;
            bogenwinkel_sinus_kosinus(phi, uy, ux);
            uy = -uy;
            const QPoint mitte(runden(p.x() + zl * ux), runden(p.y() + zl * uy));
            symbolrahmen_berechnen(r, ux, uy, zl, stil == 120 || stil == 121);
            const QPoint seitlich = stift != 99 ? symbolversatz(stil, r) : QPoint(0, 0);
            symbolzelle_zeichnen(c, r, versetzt(mitte, seitlich), wort, vorher, folgezelle(stil, zelle), farbe);
            vorher = wort;
        }
    }
}

void strichbogen_zeichnen(platform::Canvas& c, const Tbogen& b, double L, int16_t stil, int w)
{
    const int zeile = strichzeile(stil);
    const int anzahl = std::clamp(runden(pw.strichmuster_perioden[size_t(zeile)].anzahl), 0, 12);
    double schritt = L < 1 ? 360 : std::max(360 / L * model::pw.zeichenzoom, 0.01);
    if (!std::isfinite(schritt) || schritt <= 0) schritt = 360;
    QPointF vor = b.punkt(b.a1);
    c.bewegen_nach(runden(vor.x()), runden(vor.y()));
    bool unten = true;
    int index = 1;
    double gedeckt = 0;
    for (long long k = 1;; ++k) {
        const double t = b.a1 + k * schritt;
        if (!(t < b.a2)) break;
        const QPointF p = b.punkt(t);
        gedeckt += std::hypot(p.x() - vor.x(), p.y() - vor.y());
        vor = p;
        if (unten)
            c.linie_nach(runden(p.x()), runden(p.y()));
        else
            c.bewegen_nach(runden(p.x()), runden(p.y()));
        if (anzahl == 0) continue;
        const double eintrag = pw.strichmuster_laengen[size_t(zeile)][size_t(index)];
        const double laenge = zeile < 10 ? w * eintrag : eintrag / model::pw.zeichenzoom;
        if (gedeckt > laenge) {
            ++index;
            gedeckt = 0;
            unten = !unten;
            if (index > anzahl) {
                index = 1;
                unten = true;
            }
        }
    }
    const QPoint e = b.gerundet(b.a2);
    c.linie_nach(e.x(), e.y());
}

// Outline points of a filled arc into the vertex buffers; returns the count.
int32_t umriss_schreiben(const Tbogen& b, double L)
{
    const double schritt = L < 1 ? 360 : std::clamp(360 / L, 1.0, 20.0);
    const bool voll = b.a2 - b.a1 == 360;
    int32_t n = 0;
    auto anfuegen = [&](QPointF p) {
        ++n;
        pw.polygonpunkte_x[n] = p.x();
        pw.polygonpunkte_y[n] = p.y();
    };
    if (!voll) anfuegen(QPointF(b.cx, b.cy));
    anfuegen(b.punkt(b.a1));
    for (int k = 1;; ++k) {
        const double t = b.a1 + k * schritt;
        if (!(t < b.a2)) break;
        anfuegen(b.punkt(t));
    }
    anfuegen(b.punkt(b.a2));
    if (voll)
        anfuegen(b.punkt(b.a1));
    else
        anfuegen(QPointF(b.cx, b.cy));
    pw.polygonpunktanzahl = n;
    return n;
}

} // namespace

void bogen_zeichnen(platform::Canvas& c, int16_t stift, double cx, double cy, double r1, double r2, float a1,
                    float a2, float drehung, int16_t stil, TColor farbe, const QString& schraffurname, uint8_t rand,
                    TColor schraffurfarbe, uint8_t transparenz)
{
    int w = 1;
    if (pw.vorschaumodus) {
        stil = 1;
    } else {
        if (stift < 0 || stift > model::stiftanzahl) stift = 0;
        if (pw.sichtbar_stiftbreiten == 1 && !(stil >= 50 && stil <= 69))
            w = std::max(1, renderwerte.stiftpixelbreiten[size_t(stift)]);
        c.stiftfarbe_setzen(farbe);
        c.stiftbreite_setzen(w);
        c.pinselstil_setzen(platform::Pinselstil::hohl);
    }
    double sr, cr;
    bogenwinkel_sinus_kosinus(drehung, sr, cr);
    Tbogen b{cx, cy, r1, r2, a1, a2, drehung, cr, sr};
    const double L = (std::fabs(r1) + std::fabs(r2)) * M_PI;

    if (stil == 11) {
        musterkreisbogen_zeichnen(c, w, cx, cy, r1, r2, a1, a2, drehung);
    } else if (stil == 10 || stil == 41 || stil == 42) {
        freihandbogen_zeichnen(c, uint8_t(stift), farbe, uint8_t(stil), cx, cy, r1, r2, a1, a2, drehung);
    } else if (stil == 1 || (stil >= 50 && stil <= 69)) {
        polylinie_zeichnen(c, b, L, stil);
    } else if (ist_symbolstil(stil)) {
        symbolbogen_zeichnen(c, b, L, stil, stift, w, farbe);
    } else if (ist_strichstil(stil)) {
        strichbogen_zeichnen(c, b, L, stil, w);
    } else if (stil < 0) {
        if (!schraffurname.isEmpty() || rand == 1 || transparenz != 0 || renderwerte.texturnummer_aktuell != 0) {
            const int32_t n = umriss_schreiben(b, L);
            flaeche_fuellen(c, uint16_t(n), int8_t(stift), stil, farbe, schraffurname, rand, schraffurfarbe,
                            transparenz);
        } else {
            c.stift_setzen(farbe, 1, platform::Stiftstil::durchgezogen);
            c.pinsel_setzen(farbe, platform::Pinselstil::voll);
            if (drehung == 0 && a1 == 0 && a2 == 360) {
                c.ellipse(runden(cx - r1), runden(cy - r2), runden(cx + r1), runden(cy + r2));
            } else {
                const int32_t n = umriss_schreiben(b, L);
                QPoint z[400];
                const int32_t m = std::min<int32_t>(n, 400);
                for (int32_t i = 1; i <= m; ++i)
                    z[i - 1] = QPoint(runden(pw.polygonpunkte_x[i]), runden(pw.polygonpunkte_y[i]));
                c.polygon(z, m);
            }
        }
    }
}

} // namespace render
