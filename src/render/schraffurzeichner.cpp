#include "render/schraffurzeichner.h"

#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "render/linien.h"
#include "render/renderwerte.h"
#include "render/renderzustand.h"
#include "render/schraffurdefinition.h"

namespace render {

using model::pw;

double schraffurmassstab()
{
    const double s = renderzustand.element_massstab;
    return s > 0 ? s : pw.massstab;
}

void schnittpunkte_sortieren(int32_t anzahl, double* schluessel, double* begleiter)
{
    // Insertion sort: stable like the bubble sort it replaces, and quick for
    // the few crossings of one hatch line.
    for (int32_t i = 1; i < anzahl; ++i) {
        const double k = schluessel[i], b = begleiter[i];
        int32_t j = i - 1;
        while (j >= 0 && schluessel[j] > k) {
            schluessel[j + 1] = schluessel[j];
            begleiter[j + 1] = begleiter[j];
            --j;
        }
        schluessel[j + 1] = k;
        begleiter[j + 1] = b;
    }
}

namespace {

struct Tschraffurpolygon {
    const double* x = nullptr;
    const double* y = nullptr;
    int32_t n = 0;
    double qmin = 0, qmax = 0;
};

void schar(platform::Canvas& canvas, int8_t stift, double winkel, double periode, double t0, int16_t stil,
           TColor farbe, const Tschraffurpolygon& poly)
{
    if (!(periode > 0) || poly.n < 2) return;
    // Lines closer than a pixel merge into a fill anyway; closer still, the
    // loop below would run for ever on a tiny period from a file.
    periode = std::max(periode, 1.0);
    const float theta = float(360.0 - winkel);
    const double c = model::kosinus_grad(theta), s = model::sinus_grad(theta);
    // The lines start at a corner of the target, or of the page a print
    // strip belongs to.
    const bool streifen = renderwerte.streifen_seitenhoehe > 0;
    const double W = model::pw.zielbreite, H = streifen ? renderwerte.streifen_seitenhoehe : model::pw.zielhoehe;
    const double oben = streifen ? -double(renderwerte.streifen_oben) : 0;
    const double kx[4] = {0, W, W, 0}, ky[4] = {oben, oben, oben + H, oben + H};
    int kmin = 0, kmax = 0;
    double qk[4];
    for (int i = 0; i < 4; ++i) {
        qk[i] = c * ky[i] - s * kx[i];
        if (qk[i] < qk[kmin]) kmin = i;
        if (qk[i] > qk[kmax]) kmax = i;
    }
    const double spanne = qk[kmax] - qk[kmin];
    const double grenze = spanne - periode / 2;

    // Colour and pen of the segments.
    TColor f = farbe;
    int8_t p = stift;
    if (renderwerte.schraffurvorschau_aktiv) {
        p = 0;
    } else if (pw.sichtbar_stiftbreiten == 0 && (!pw.auswahl_vorhanden || pw.markierungsmodus == 3) &&
               farbe != 0xC0C0C0 && stift >= 0 && stift <= model::stiftanzahl) {
        f = pw.stiftfarben[size_t(stift)];
    }

    // A line at offset t meets only points whose q is q(Kmin) + t: lines
    // outside the polygon's q range are skipped unseen.
    double t = t0;
    // Lines before the view (t < 0) are not seen either. Far jumps lose the
    // phase to rounding; the start then stays within a period of the target.
    const double von = poly.qmin - qk[kmin], bis = poly.qmax - qk[kmin];
    const double beginn = std::max(von, 0.0);
    if (beginn > t) t = std::max(t + std::floor((beginn - t) / periode) * periode, beginn - periode);

    const double wmod = std::fmod(std::fmod(winkel, 180.0) + 180.0, 180.0);
    const bool nach_x = wmod <= 45 || wmod >= 135;
    auto& sx = renderzustand.schnitt_x;
    auto& sy = renderzustand.schnitt_y;
    const double bx0 = kx[kmin], by0 = ky[kmin];
    bool erste = true;
    // At one pixel apart the view holds no more lines than this.
    const double hoechstens = spanne + 2;
    for (double k = 0; (erste || t < grenze) && k <= hoechstens; ++k) {
        erste = false;
        if (t > bis) break;
        const double bx = bx0 - s * t, by = by0 + c * t;
        sx.clear();
        sy.clear();
        for (int32_t i = 1; i < poly.n; ++i) {
            const double xi = poly.x[i], yi = poly.y[i];
            const double dx = poly.x[i + 1] - xi, dy = poly.y[i + 1] - yi;
            const double nenner = dy * c - dx * s;
            if (std::fabs(nenner) <= 1.05e-15) continue;
            const double u = c * (by - yi) / nenner - s * (bx - xi) / nenner;
            if (u >= 0 && u < 1 && sx.size() < 5000) {
                sx.push_back(xi + u * dx);
                sy.push_back(yi + u * dy);
            }
        }
        const int32_t m = int32_t(sx.size());
        if (m > 2) {
            if (nach_x)
                schnittpunkte_sortieren(m, sx.data(), sy.data());
            else
                schnittpunkte_sortieren(m, sy.data(), sx.data());
        }
        for (int32_t i = 0; i + 1 < m; i += 2)
            linie_zeichnen(canvas, p, platform::runden_d(sx[size_t(i)]), platform::runden_d(sy[size_t(i)]),
                           platform::runden_d(sx[size_t(i + 1)]), platform::runden_d(sy[size_t(i + 1)]), stil, f);
        t += periode;
    }
}

} // namespace

void linienschar_zeichnen(platform::Canvas& canvas, int8_t stift, double winkel, double periode,
                          double erster_abstand, int16_t stil, TColor farbe)
{
    // The polygon is the renderer's own copy made by the last schraffur_zeichnen.
    Tschraffurpolygon poly;
    poly.x = renderzustand.schraffurpunkte_x.data();
    poly.y = renderzustand.schraffurpunkte_y.data();
    poly.n = std::max(0, int32_t(renderzustand.schraffurpunkte_x.size()) - 2);
    poly.qmin = -1e300;
    poly.qmax = 1e300;
    schar(canvas, stift, winkel, periode, erster_abstand, stil, farbe, poly);
}

void schraffur_zeichnen(platform::Canvas& canvas, const TMBSchraffur& schraffur, TColor farbe, int32_t anzahl)
{
    const double s = schraffurmassstab();
    double z = model::pw.zeichenzoom;
    if (canvas.zielart() == platform::Zielart::schraffurliste) {
        z = 0.25;
        model::pw.zeichenzoom = 0.25;
    }
    if (!(z > 0)) return;

    // The renderer's own copy of the points.
    auto& px = renderzustand.schraffurpunkte_x;
    auto& py = renderzustand.schraffurpunkte_y;
    px.assign(size_t(std::max(anzahl, 0) + 2), 0.0);
    py.assign(px.size(), 0.0);
    for (int32_t i = 1; i <= anzahl; ++i) {
        px[size_t(i)] = pw.polygonpunkte_x.lesen(i);
        py[size_t(i)] = pw.polygonpunkte_y.lesen(i);
    }

    for (int d = 1; d <= 6; ++d) {
        if (canvas.zielart() == platform::Zielart::schraffurvorschau && !renderwerte.schraffurvorschau_kombiniert &&
            d != renderwerte.schraffurvorschau_richtung)
            continue;
        const Tschraffurrichtung& r = schraffur.richtungen[size_t(d)];
        double periode = 0;
        bool aktiv = false;
        for (int j = 1; j <= 5; ++j)
            if (r.linien[size_t(j)].aktiv != 0) {
                periode += r.linien[size_t(j)].abstand;
                aktiv = true;
            }
        if (!aktiv) continue;
        if (schraffur.massstab) periode /= s;
        if (!(periode > 0)) continue;

        // q range of the polygon across this direction's lines.
        const double winkel = double(int64_t(int32_t(r.winkel)));
        const float theta = float(360.0 - winkel);
        const double c = model::kosinus_grad(theta), sn = model::sinus_grad(theta);
        Tschraffurpolygon poly;
        poly.x = px.data();
        poly.y = py.data();
        poly.n = anzahl;
        poly.qmin = 1e300;
        poly.qmax = -1e300;
        for (int32_t i = 1; i <= anzahl; ++i) {
            const double q = c * py[size_t(i)] - sn * px[size_t(i)];
            poly.qmin = std::min(poly.qmin, q);
            poly.qmax = std::max(poly.qmax, q);
        }

        double summe = 0;
        for (int j = 1; j <= 5; ++j) {
            const Tschraffurlinie& l = r.linien[size_t(j)];
            if (l.aktiv != 1) continue;
            summe += l.abstand;
            const double versatz = schraffur.massstab ? summe / s : summe;
            schar(canvas, int8_t(l.stift), winkel, periode / z, versatz / z, int16_t(l.stil + 1), farbe, poly);
        }
    }
}

} // namespace render
