// Pointer tool: where a changed highlight changes pixels. A highlight gives
// the selected elements another colour and nothing else, so only the pixels
// they paint change. For lines, polygons and arcs drawn along their path
// those lie in the cells of an 8-pixel grid that the path touches, widened by
// the pen, and for filled areas in the cells inside as well. A long wall
// across the plan or a diagonal one then redraws a band along it instead of
// the box around it, which holds the whole view.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "model/auswahl.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/treffer.h"
#include "picking/zeiger.h"
#include "render/linien.h"
#include "render/renderer.h"
#include "render/renderwerte.h"

namespace picking {

using model::pw;

namespace {

constexpr int zelle = 8;
// More selected elements cost more to walk than the band saves.
constexpr int hoechstens = 64;
// The rectangles go as one clip region to a single pass; beyond this many
// (several walls across the view) the region costs more than the box.
constexpr size_t hoechstens_rechtecke = 4096;

// The marked cells (column, row) of the grid in pixels of the whole drawing
// (world / zoom), limited to the view and a cell around it.
class Tzellen {
public:
    Tzellen(double z, double links, double oben, double breite, double hoehe)
        : z_(z), l_(links - zelle), o_(oben - zelle), r_(links + breite + zelle), u_(oben + hoehe + zelle)
    {
    }

    // The box (pixels) and all cells it touches, as far as it lies in the view.
    void kasten(double l, double o, double r, double u)
    {
        l = std::max(l, l_), o = std::max(o, o_), r = std::min(r, r_), u = std::min(u, u_);
        if (!(l <= r && o <= u)) return;
        huelle_[0] = std::min(huelle_[0], l), huelle_[1] = std::min(huelle_[1], o);
        huelle_[2] = std::max(huelle_[2], r), huelle_[3] = std::max(huelle_[3], u);
        const auto c0 = int64_t(std::floor(l / zelle)), c1 = int64_t(std::floor(r / zelle));
        const auto z0 = int64_t(std::floor(o / zelle)), z1 = int64_t(std::floor(u / zelle));
        for (int64_t zeile = z0; zeile <= z1; ++zeile)
            for (int64_t spalte = c0; spalte <= c1; ++spalte) zellen_.push_back({zeile, spalte});
    }

    // The segment between two world points with everything within `rand`
    // pixels of it: in steps of half a cell, each step's box widened.
    void strecke(double wx1, double wy1, double wx2, double wy2, double rand)
    {
        double x1 = wx1 / z_, y1 = wy1 / z_, x2 = wx2 / z_, y2 = wy2 / z_;
        if (!abschneiden(x1, y1, x2, y2, rand)) return;
        // Along a row or a column (most walls) the band is one rectangle,
        // narrower than the cells it straddles.
        if (x1 == x2 || y1 == y2) {
            const double l = std::max(std::min(x1, x2) - rand, l_), o = std::max(std::min(y1, y2) - rand, o_);
            const double r = std::min(std::max(x1, x2) + rand, r_), u = std::min(std::max(y1, y2) + rand, u_);
            if (!(l <= r && o <= u)) return;
            huelle_[0] = std::min(huelle_[0], l), huelle_[1] = std::min(huelle_[1], o);
            huelle_[2] = std::max(huelle_[2], r), huelle_[3] = std::max(huelle_[3], u);
            baender_.push_back({std::floor(l), std::floor(o), std::floor(r) + 1, std::floor(u) + 1});
            return;
        }
        const double laenge = std::hypot(x2 - x1, y2 - y1);
        const int schritte = std::max(1, int(std::ceil(laenge / (zelle / 2.0))));
        double ax = x1, ay = y1;
        for (int i = 1; i <= schritte; ++i) {
            const double bx = x1 + (x2 - x1) * i / schritte, by = y1 + (y2 - y1) * i / schritte;
            kasten(std::min(ax, bx) - rand, std::min(ay, by) - rand, std::max(ax, bx) + rand, std::max(ay, by) + rand);
            ax = bx, ay = by;
        }
    }

    // The cells whose middle lies inside the polygon (world points), by
    // either fill rule; the cells its edges cross come from strecke.
    void innen(const std::vector<std::pair<double, double>>& ecken)
    {
        if (ecken.size() < 3) return;
        double o = 1e300, u = -1e300;
        for (const auto& [x, y] : ecken) o = std::min(o, y / z_), u = std::max(u, y / z_);
        o = std::max(o, o_), u = std::min(u, u_);
        if (!(o <= u)) return;
        std::vector<std::pair<double, int>> schnitte;
        for (auto zeile = int64_t(std::floor(o / zelle)); zeile <= int64_t(std::floor(u / zelle)); ++zeile) {
            const double y = (double(zeile) + 0.5) * zelle;
            schnitte.clear();
            for (size_t k = 0; k < ecken.size(); ++k) {
                const auto& [ax, ay] = ecken[k];
                const auto& [bx, by] = ecken[(k + 1) % ecken.size()];
                const double y1 = ay / z_, y2 = by / z_;
                if ((y1 <= y) == (y2 <= y)) continue;
                const double x = ax / z_ + (y - y1) / (y2 - y1) * (bx - ax) / z_;
                if (std::isfinite(x)) schnitte.push_back({x, y2 > y1 ? 1 : -1});
            }
            std::sort(schnitte.begin(), schnitte.end());
            int windung = 0;
            for (size_t k = 0; k + 1 < schnitte.size(); ++k) {
                windung += schnitte[k].second;
                if (windung == 0) continue;
                // Cells whose middle lies between the two crossings.
                const double l = std::max(schnitte[k].first, l_), r = std::min(schnitte[k + 1].first, r_);
                for (auto spalte = int64_t(std::ceil(l / zelle - 0.5)); (double(spalte) + 0.5) * zelle <= r; ++spalte)
                    zellen_.push_back({zeile, spalte});
            }
        }
    }

    // Rectangles (pixels of the whole drawing, right and bottom exclusive):
    // the bands along rows and columns, then, disjoint, runs of cells in a row, a run that repeats in the rows
    // below taken into one. They are redrawn in one pass clipped to all of
    // them, so a diagonal wall costs the elements near its cells alone.
    bool rechtecke(std::vector<model::Tpixelrechteck>& aus)
    {
        if (zellen_.empty() && baender_.empty()) return false;
        for (const auto& [l, o, r, u] : baender_) aus.push_back({int32_t(l), int32_t(o), int32_t(r), int32_t(u)});
        std::sort(zellen_.begin(), zellen_.end());
        zellen_.erase(std::unique(zellen_.begin(), zellen_.end()), zellen_.end());
        // Open runs (first, last column) with the row they began in.
        std::map<std::pair<int64_t, int64_t>, int64_t> offen, weiter;
        int64_t vorige = zellen_.empty() ? 0 : zellen_.front().first;
        auto schliessen = [&](const std::pair<int64_t, int64_t>& lauf, int64_t von, int64_t bis) {
            aus.push_back({int32_t(lauf.first * zelle), int32_t(von * zelle), int32_t((lauf.second + 1) * zelle),
                           int32_t((bis + 1) * zelle)});
        };
        size_t i = 0;
        while (i < zellen_.size()) {
            const int64_t zeile = zellen_[i].first;
            weiter.clear();
            while (i < zellen_.size() && zellen_[i].first == zeile) {
                const int64_t von = zellen_[i].second;
                int64_t bis = von;
                while (i + 1 < zellen_.size() && zellen_[i + 1].first == zeile && zellen_[i + 1].second == bis + 1) ++i, ++bis;
                ++i;
                const auto lauf = std::pair{von, bis};
                const auto alt = offen.find(lauf);
                weiter[lauf] = alt != offen.end() && zeile == vorige + 1 ? alt->second : zeile;
                if (alt != offen.end() && zeile == vorige + 1) offen.erase(alt);
            }
            for (const auto& [lauf, von] : offen) schliessen(lauf, von, vorige);
            offen.swap(weiter);
            vorige = zeile;
        }
        for (const auto& [lauf, von] : offen) schliessen(lauf, von, vorige);
        // A wall along the grid has a thinner box than its band of cells:
        // then the box of all it marked, in one pass.
        double flaeche = 0;
        for (const auto& r : aus) flaeche += double(r.rechts - r.links) * double(r.unten - r.oben);
        const double l = std::floor(huelle_[0]), o = std::floor(huelle_[1]);
        const double r = std::ceil(huelle_[2]) + 1, u = std::ceil(huelle_[3]) + 1;
        if ((r - l) * (u - o) <= flaeche) aus = {{int32_t(l), int32_t(o), int32_t(r), int32_t(u)}};
        return true;
    }

private:
    // Liang-Barsky: the part of the segment within the view widened by `rand`.
    bool abschneiden(double& x1, double& y1, double& x2, double& y2, double rand) const
    {
        const double dx = x2 - x1, dy = y2 - y1;
        double t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x1 - (l_ - rand), (r_ + rand) - x1, y1 - (o_ - rand), (u_ + rand) - y1};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) return false;
                continue;
            }
            const double t = q[k] / p[k];
            if (p[k] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
        const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
        x2 = x1 + t1 * dx, y2 = y1 + t1 * dy;
        x1 = ax, y1 = ay;
        return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
    }

    double z_, l_, o_, r_, u_;
    double huelle_[4] = {1e300, 1e300, -1e300, -1e300};
    std::vector<std::pair<int64_t, int64_t>> zellen_;
    // Bands along rows and columns, exact to the pixel.
    std::vector<std::array<double, 4>> baender_;
};

// The pen's width in pixels as the pass draws it.
int stiftbreite(int stift)
{
    if (pw.sichtbar_stiftbreiten != 1 || stift < 0 || stift > model::stiftanzahl) return 1;
    return std::max(1, render::renderwerte.stiftpixelbreiten[size_t(stift)]);
}

// How far from its path an element of this style and pen paints: half the
// pen and the rounding for styles drawn along the path; the reach of line
// ends and symbol patterns for any other.
double rand_fuer(int16_t stil, int stift, bool enden)
{
    const int w = stiftbreite(stift);
    const int16_t s = int16_t(std::abs(stil));
    if (!enden && (s == 1 || render::ist_strichstil(s) || render::ist_hilfslinienstil(s))) return (w + 1) / 2 + 2;
    return std::max(17.0 * w + 4, render::reichweite_pixel(pw.zoomfaktor));
}

} // namespace

bool auswahlzellen_ermitteln(std::vector<model::Tpixelrechteck>& aus)
{
    aus.clear();
    const double z = pw.zoomfaktor;
    if (pw.rahmenanzeige_aufgezogen || !(z > 0) || !std::isfinite(z) || pw.aufbaubreite <= 0 || pw.aufbauhoehe <= 0)
        return false;
    render::stiftpixelbreiten_berechnen(z);
    const double links = pw.versatz_x / z, oben = pw.versatz_y / z;
    // Beyond 32 bits the redraw frame came clamped: the whole surface then.
    if (!(std::abs(links) < 1e9 && std::abs(oben) < 1e9)) return false;
    Tzellen zellen(z, links, oben, pw.aufbaubreite, pw.aufbauhoehe);
    int anzahl = 0;
    const int32_t ende = std::min(pw.einfuegeposition, model::speicher.positionskapazitaet);
    std::vector<std::pair<double, double>> ecken;
    for (int32_t p = model::erste_ausgewaehlte(1, ende); p <= ende; p = model::erste_ausgewaehlte(p + 1, ende)) {
        const model::Tobjektart art = model::objektart_lesen(p);
        if (art == model::art_gruppenanfang || art == model::art_gruppenende) continue;
        if (++anzahl > hoechstens) return false;
        ecken.clear();
        double rand = 0;
        bool flaeche = false;
        if (art == model::art_linie) {
            const model::Tliniendaten* d = model::linie_datensatz(p);
            if (!d) return false;
            double x1 = d->x1, y1 = d->y1, x2 = d->x2, y2 = d->y2;
            // A construction line is drawn across the window.
            hilfslinie_auf_fenster_beschneiden(p, x1, y1, x2, y2);
            rand = rand_fuer(d->linienstil, d->stift, d->linienanfang != 0 || d->linienende != 0);
            zellen.strecke(x1, y1, x2, y2, rand);
            continue;
        }
        if (art == model::art_polygon) {
            const model::Tpolygondaten* d = model::polygon_datensatz(p);
            if (!d) return false;
            const int32_t n = std::min<int32_t>(d->anzahl, int32_t(std::min(d->x.size(), d->y.size())));
            for (int32_t k = 0; k < n; ++k) ecken.emplace_back(d->x[size_t(k)], d->y[size_t(k)]);
            flaeche = d->linienstil < 0;
            rand = rand_fuer(d->linienstil, d->stift, false);
            // A hatch line ends at the edge with its own pen, whichever.
            if (flaeche)
                for (int s = 0; s <= model::stiftanzahl; ++s) rand = std::max(rand, rand_fuer(1, s, false));
        } else if (art == model::art_bogen) {
            const model::tbogendaten b = model::bogen_lesen(p);
            const double schwung = double(b.endwinkel) - double(b.startwinkel);
            if (!(schwung >= 0 && schwung <= 360)) return false;
            // Filled arcs and pies: their box is not along a path.
            if (b.linienstil < 0) return false;
            constexpr int teile = 128;
            for (int i = 0; i <= teile; ++i) {
                double x = 0, y = 0;
                model::bogenpunkt_berechnen(b.mx, b.my, b.rx, b.ry, b.drehwinkel, double(b.startwinkel) + schwung * i / teile,
                                            x, y);
                ecken.emplace_back(x, y);
            }
            // How far the curve can bulge between two of the points.
            const double schritt = schwung / teile * M_PI / 180;
            const double bauch = std::max(std::abs(b.rx), std::abs(b.ry)) * schritt * schritt / 2 / z;
            rand = rand_fuer(b.linienstil, b.stift, false) + bauch;
            for (size_t k = 0; k + 1 < ecken.size(); ++k)
                zellen.strecke(ecken[k].first, ecken[k].second, ecken[k + 1].first, ecken[k + 1].second, rand);
            continue;
        } else {
            return false;
        }
        if (ecken.empty()) continue;
        for (size_t k = 0; k < ecken.size(); ++k) {
            const auto& [ax, ay] = ecken[k];
            const auto& [bx, by] = ecken[(k + 1) % ecken.size()];
            zellen.strecke(ax, ay, bx, by, rand);
        }
        if (flaeche) zellen.innen(ecken);
    }
    // Nothing in the view: the frame around it is as cheap.
    return anzahl > 0 && zellen.rechtecke(aus) && aus.size() <= hoechstens_rechtecke;
}

} // namespace picking
