#include "render/kurven.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "render/flaechen.h"
#include "render/linien.h"
#include "render/renderwerte.h"
#include "render/spline.h"

namespace render {

using model::pw;
using platform::runden;

namespace {

// Builds the flattened list into kurvenpunkte (1-based); returns its length.
int32_t abflachen(int32_t n, int32_t k, uint8_t interpolierend, int16_t stil)
{
    auto& px = pw.polygonpunkte_x;
    auto& py = pw.polygonpunkte_y;
    px[n + 1] = px[n];
    py[n + 1] = py[n];

    int32_t m;
    if (!pw.kurvenschritte_genau) {
        m = n;
    } else {
        long long summe = 0;
        for (int32_t i = 1; i < n; ++i)
            summe += runden(std::hypot(px[i + 1] - px[i], py[i + 1] - py[i]));
        if (!renderwerte.volle_kurvenaufloesung) summe = (summe / 4) / 2;
        summe = std::min<long long>(summe, 1000);
        if (pw.vorschaumodus && pw.funktionsnummer == 25) summe = std::min<long long>(summe, 100);
        summe = std::max<long long>(summe, 2LL * n);
        m = int32_t(summe);
    }
    if (stil > 1) m = 1024;
    if (m < 1) m = 1;

    auto& kx = pw.kurvenpunkte_x;
    auto& ky = pw.kurvenpunkte_y;
    kx.platz_fuer(2 * m + 8);
    ky.platz_fuer(2 * m + 8);
    int32_t l = 0;
    auto anfuegen = [&](double x, double y) {
        ++l;
        kx[l] = x;
        ky[l] = y;
    };
    anfuegen(px[1], py[1]);

    if (!interpolierend) {
        const double dt = double(n - k + 2) / m;
        for (int32_t i = 0; i <= m; ++i) {
            const double t = i * dt;
            if (!(t < n - 1)) break;
            model::bspline_knoten_berechnen(n, k, t);
            model::bspline_basis_berechnen(n, k, t);
            double x = 0, y = 0;
            model::bspline_punkt_berechnen(n, k, t, x, y);
            if (x == 0 && y == 0) continue;
            if (x == kx[l] && y == ky[l]) continue;
            anfuegen(x, y);
        }
    } else if (n > 2) {
        try {
            std::vector<long double> wx, wy;
            wx.resize(static_cast<size_t>(n));
            wy.resize(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                wx[size_t(i)] = px[i + 1];
                wy[size_t(i)] = py[i + 1];
            }
            std::vector<long double> kxs, kys;
            spline_koeffizienten_berechnen(wx, kxs);
            spline_koeffizienten_berechnen(wy, kys);
            const double dt = double(n - 1) / m;
            for (int32_t i = 1;; ++i) {
                const double t = i * dt;
                if (!(t < n - 1)) break;
                anfuegen(double(spline_wert_berechnen(kxs, t)), double(spline_wert_berechnen(kys, t)));
            }
        } catch (...) {
        }
    }
    anfuegen(px[n], py[n]);
    return l;
}

void zeichnen(platform::Canvas* c, int32_t n, int32_t k, int16_t stift, int16_t stil, TColor farbe,
              const QString& schraffurname, uint8_t rand, TColor schraffurfarbe, uint8_t transparenz,
              uint8_t interpolierend)
{
    if (n < 1) {
        pw.kurvenpunktanzahl = 0;
        return;
    }
    n = std::min(n, 1000);
    const bool rechnen = pw.nur_berechnen == 1 || !c;
    int w = 1;
    if (pw.vorschaumodus) {
        stil = 1;
    } else {
        w = stiftpixelbreite(stift);
        if (c) {
            c->stiftfarbe_setzen(farbe);
            c->stiftbreite_setzen(w);
        }
    }

    const int32_t l = abflachen(n, k, interpolierend, stil);
    auto& kx = pw.kurvenpunkte_x;
    auto& ky = pw.kurvenpunkte_y;

    auto gerundet = [&](int32_t i) { return QPoint(runden(kx[i]), runden(ky[i])); };
    if (c) c->bewegen_nach(runden(kx[1]), runden(ky[1]));
    pw.kurvenpunktanzahl = 1;

    const bool plain = stil == 0 || stil == 1 || stil == 10 || stil == 41 || stil == 42;
    const bool symbol = ist_symbolstil(stil);
    const bool strich = (stil >= 2 && stil <= 9) || stil == 11 || (stil >= 70 && stil <= 90);

    // Symbol cells.
    double c_laenge = 1;
    Tsymbolrahmen rahmen;
    int zelle = 1;
    uint16_t vorher = 0;
    double sx = kx[1], sy = ky[1];
    if (symbol) c_laenge = symbolzellenlaenge(stil, w);
    // Dashes.
    const int zeile = stil >= 70 ? stil - 59 : stil;
    int index = 1;
    bool unten = true;
    const int strichanzahl = strich ? std::clamp(runden(pw.strichmuster_perioden[size_t(zeile)].anzahl), 0, 12) : 0;

    double gedeckt = 0;
    double vx = kx[1], vy = ky[1];
    for (int32_t i = 1; i < l; ++i) {
        const double qx = kx[i], qy = ky[i];
        if (qx == 0 && qy == 0) continue;
        const double schritt = std::hypot(qx - vx, qy - vy);
        if (stil < 0) {
        } else if (plain) {
            if (!rechnen) c->linie_nach(runden(qx), runden(qy));
        } else if (symbol) {
            gedeckt += schritt;
            if (gedeckt > 2 * c_laenge) {
                gedeckt = 0;
                float phi = 0;
                model::richtungswinkel_berechnen(phi, sx, sy, qx, qy);
                const double ux = model::kosinus_grad(phi), uy = -model::sinus_grad(phi);
                const QPoint p(runden(sx + c_laenge * ux), runden(sy + c_laenge * uy));
                if (!rechnen) {
                    symbolrahmen_berechnen(rahmen, ux, uy, c_laenge, stil == 120 || stil == 121);
                    const QPoint seitlich = stift != 99 ? symbolversatz(stil, rahmen) : QPoint(0, 0);
                    const uint16_t wort = symbolzelle(stil, zelle);
                    symbolzelle_zeichnen(*c, rahmen, p + seitlich, wort, vorher, folgezelle(stil, zelle), farbe);
                    vorher = wort;
                }
                ++zelle;
                if (zelle > 12 || (symbolzelle(stil, zelle) & 0x8000)) zelle = 1;
                sx = qx;
                sy = qy;
            }
        } else if (strich && strichanzahl > 0) {
            gedeckt += schritt;
            if (!rechnen) {
                if (unten)
                    c->linie_nach(runden(qx), runden(qy));
                else
                    c->bewegen_nach(runden(qx), runden(qy));
            }
            const double eintrag = pw.strichmuster_laengen[size_t(zeile)][size_t(index)];
            const double laenge = zeile < 10 ? w * eintrag : eintrag / renderwerte.zeichenzoom;
            if (gedeckt > laenge) {
                ++index;
                gedeckt = 0;
                unten = !unten;
                if (index > strichanzahl) {
                    index = 1;
                    unten = true;
                }
            }
        }
        vx = qx;
        vy = qy;
        ++pw.kurvenpunktanzahl;
    }

    if (stil < 0) {
        const int32_t anzahl = pw.kurvenpunktanzahl;
        for (int32_t i = 1; i <= anzahl; ++i) {
            pw.polygonpunkte_x[i] = kx[i];
            pw.polygonpunkte_y[i] = ky[i];
        }
        if (!rechnen)
            flaeche_fuellen(*c, uint16_t(std::min(anzahl, 65535)), int8_t(stift), stil, farbe, schraffurname, rand,
                            schraffurfarbe, transparenz);
    } else if (!rechnen && !(stil >= 12 && stil <= 32)) {
        const QPoint e = gerundet(pw.kurvenpunktanzahl);
        c->linie_nach(e.x(), e.y());
    }
}

} // namespace

void spline_zeichnen(platform::Canvas& canvas, int32_t anzahl, int32_t ordnung, int16_t stift, int16_t stil,
                     TColor farbe, const QString& schraffurname, uint8_t rand, TColor schraffurfarbe,
                     uint8_t transparenz, uint8_t interpolierend)
{
    try {
        zeichnen(&canvas, anzahl, ordnung, stift, stil, farbe, schraffurname, rand, schraffurfarbe, transparenz,
                 interpolierend);
    } catch (...) {
    }
}

void splinekurve_zeichnen(platform::Canvas& canvas, int32_t anzahl, int32_t ordnung, int16_t stift, int16_t stil,
                          TColor farbe, const QString& schraffurname, uint8_t rand, TColor schraffurfarbe,
                          uint8_t transparenz, uint8_t interpolierend)
{
    spline_zeichnen(canvas, anzahl, ordnung, stift, stil, farbe, schraffurname, rand, schraffurfarbe, transparenz,
                    interpolierend);
}

void bezier_zeichnen(platform::Canvas& canvas, int16_t stift, double x0, double y0, double x1, double y1, double x2,
                     double y2, double x3, double y3, int16_t stil, TColor farbe, const QString& schraffurname,
                     uint8_t rand, TColor schraffurfarbe, uint8_t transparenz)
{
    pw.polygonpunkte_x[1] = x0;
    pw.polygonpunkte_y[1] = y0;
    pw.polygonpunkte_x[2] = x1;
    pw.polygonpunkte_y[2] = y1;
    pw.polygonpunkte_x[3] = x2;
    pw.polygonpunkte_y[3] = y2;
    pw.polygonpunkte_x[4] = x3;
    pw.polygonpunkte_y[4] = y3;
    spline_zeichnen(canvas, 4, 3, stift, stil, farbe, schraffurname, rand, schraffurfarbe, transparenz, 0);
}

void kurve_berechnen(int32_t anzahl, int32_t ordnung, uint8_t interpolierend)
{
    const uint8_t vorher = pw.nur_berechnen;
    pw.nur_berechnen = 1;
    try {
        zeichnen(nullptr, anzahl, ordnung, 0, 0, 0, QString(), 0, 0, 0, interpolierend);
    } catch (...) {
    }
    pw.nur_berechnen = vorher;
}

} // namespace render
