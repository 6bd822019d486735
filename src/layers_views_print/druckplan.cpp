/*
 * Converts millimetre sizes into printer dots, page counts and lines. seiten_planen yields
 * druckzoom, the millimetres per dot; the strip, cut-mark and border functions take such a value,
 * and dividing by it turns millimetres into dots. Cut marks and border lines come out in the
 * coordinates of a single page, so the caller asks again for the next one. Nothing is stored
 * between calls.
 */
#include "layers_views_print/druckplan.h"

#include "platform/zahlen.h"

#include <algorithm>

namespace druck {

using platform::abschneiden;
using platform::runden;

Tpapier Tpapier::gedreht() const
{
    Tpapier p = *this;
    std::swap(p.druckbreite, p.druckhoehe);
    std::swap(p.physbreite, p.physhoehe);
    std::swap(p.versatz_x, p.versatz_y);
    return p;
}

Tseitenplan seiten_planen(double breite, double hoehe, int32_t blattbreite, int32_t blatthoehe, bool angepasst,
                          bool im_druckbereich, const Tpapier& papier)
{
    Tseitenplan s;
    if (angepasst) {
        // The 2 mm added to both sides leave a little air, and the tighter side sets the zoom. The
        // page counts stay at 1, while flaeche_* and passt keep their defaults: they have meaning
        // at paper scale only.
        s.quer = hoehe < breite;
        const Tpapier p = papier.ausgerichtet(s.quer);
        s.druckzoom = std::max((hoehe + 2) / std::max(1, p.druckhoehe), (breite + 2) / std::max(1, p.druckbreite));
        return s;
    }
    s.quer = blattbreite > blatthoehe;
    const Tpapier p = papier.ausgerichtet(s.quer);
    const int dpi = std::max(1, p.dpi);
    s.druckzoom = 1 / (dpi / 25.4);
    s.flaeche_breite = runden(breite / s.druckzoom);
    s.flaeche_hoehe = runden(hoehe / s.druckzoom);
    const double toleranz = dpi / 25.0;
    // Compared with the whole sheet of paper, not the printable area, so a drawing as large as its
    // paper is not tiled. The tolerance is about 1 mm: 24 dots at 600 dpi.
    s.passt = s.flaeche_breite <= p.physbreite + toleranz && s.flaeche_hoehe <= p.physhoehe + toleranz;
    s.passt_gedreht = s.flaeche_hoehe <= p.physbreite + toleranz && s.flaeche_breite <= p.physhoehe + toleranz;
    if (s.passt) {
        if (!im_druckbereich) {
            s.seitenversatz_x = p.versatz_x * s.druckzoom;
            s.seitenversatz_y = p.versatz_y * s.druckzoom;
        }
        return s;
    }
    // An exact multiple still adds a page, as the program always did.
    auto zaehlen = [&](const Tpapier& q, int32_t& quer, int32_t& hoch) {
        quer = abschneiden(double(s.flaeche_breite) / std::max(1, q.druckbreite)) + 1;
        hoch = abschneiden(double(s.flaeche_hoehe) / std::max(1, q.druckhoehe)) + 1;
    };
    int32_t lq = 0, lh = 0, hq = 0, hh = 0;
    zaehlen(papier.gedreht(), lq, lh);
    zaehlen(papier, hq, hh);
    // The layout with fewer pages wins, a tie goes to portrait. At 600 dpi, 9921 x 7016 dots on a
    // printable 4760 x 6816 take 2 x 2 pages in landscape against 3 x 2 in portrait. If either
    // layout needs just one page, the area's own shape decides and the counts stay at 1.
    if (lq * lh > 1 && hq * hh > 1) {
        s.quer = lq * lh < hq * hh;
        s.seiten_quer = s.quer ? lq : hq;
        s.seiten_hoch = s.quer ? lh : hh;
    } else {
        s.quer = hoehe < breite;
    }
    return s;
}

int32_t streifenzeilen(int32_t druckbreite, int segmentgroesse)
{
    static constexpr double budget[] = {32000000.0, 8000000.0, 1000000.0, 125000.0};
    const double b = budget[std::clamp(segmentgroesse, 0, 3)];
    // 4961 dots at index 3: 125000 / 4961 / 3 truncates to 8, giving 64 rows. A very wide page can
    // yield 0, which streifen_teilen raises to one dot.
    return 8 * abschneiden(b / std::max(1, druckbreite) / 3);
}

Tstreifen streifen_teilen(int32_t zeilen, int32_t druckhoehe, double druckzoom)
{
    Tstreifen s;
    // Rounding to whole millimetres may exceed the requested rows: 64 rows at 600 dpi are 2.7 mm,
    // become 3 mm and so 71 dots. For 7016 dots weitere is 99; strips 0..99 reach 7100. Because
    // strip 0 comes on top, rounding weitere down still covers the page.
    s.hoehe = std::max(1, runden(runden(zeilen * druckzoom) / druckzoom));
    s.weitere = runden(double(druckhoehe) / s.hoehe);
    return s;
}

std::vector<QLine> schnittmarken(int32_t c, int32_t r, int32_t seiten_quer, int32_t seiten_hoch, int32_t pbreite,
                                 int32_t phoehe, double druckzoom)
{
    const int l = runden(10 / druckzoom);
    std::vector<QLine> m;
    // Marks appear only on edges shared with a neighbouring page: a middle page gets eight, the
    // left one of two side by side gets two, at its right corners.
    if (c > 1) m.emplace_back(1, l, 1, 1);
    if (r > 1) m.emplace_back(1, 1, l, 1);
    if (c < seiten_quer) m.emplace_back(pbreite - 1, l, pbreite - 1, 1);
    if (r > 1) m.emplace_back(pbreite - 1, 1, pbreite - l, 1);
    if (c > 1) m.emplace_back(1, phoehe - l, 1, phoehe - 1);
    if (r < seiten_hoch) m.emplace_back(1, phoehe - 1, l, phoehe - 1);
    if (c < seiten_quer) m.emplace_back(pbreite - 1, phoehe - l, pbreite - 1, phoehe - 1);
    if (r < seiten_hoch) m.emplace_back(pbreite - 1, phoehe - 1, pbreite - l, phoehe - 1);
    return m;
}

std::vector<float> faltpositionen(double w)
{
    const float l = float(w);
    if (w >= 950 && w < 1330) return {210, 400, 590, 780, l - 190, (780 + (l - 190)) / 2};
    // The midpoint of the last gap comes last, so the list is not ascending: 841 gives 210, 400,
    // 651, 525.5.
    if (w >= 610 && w < 950) return {210, 400, l - 190, (400 + (l - 190)) / 2};
    if (w >= 430 && w < 610) return {210, 402};
    if (w >= 320 && w < 430) return {125, 230};
    return {};
}

Tblattrand blattrand_berechnen(const Trandlage& g)
{
    Tblattrand r;
    const double z = g.druckzoom > 0 ? g.druckzoom : 1;
    // Half the pen width, by which edge lines move inward so that the stroke is not cut in half at
    // the edge.
    const double m = 0.25 / z / 2;
    const int ox = runden(-g.seitenversatz_x / z), oy = runden(-g.seitenversatz_y / z);
    // d: +m near the left/top side, -m near the right/bottom side, 0 along an edge.
    auto sp = [&](double a, double d) { return runden(a / z + d) + ox - g.spaltenversatz; };
    auto ze = [&](double b, double d) { return runden(b / z + d) + oy - g.zeilenversatz; };
    auto rechteck = [&](double l, double o, double re, double u) {
        const int x1 = sp(l, m), y1 = ze(o, m), x2 = sp(re, -m), y2 = ze(u, -m);
        r.linien.emplace_back(x1, y1, x2, y1);
        r.linien.emplace_back(x2, y1, x2, y2);
        r.linien.emplace_back(x2, y2, x1, y2);
        r.linien.emplace_back(x1, y2, x1, y1);
    };
    r.stiftbreite = std::max(1, runden(0.25 / z));
    const double w = g.breite, h = g.hoehe;
    rechteck(0, 0, w, h);

    const bool klein = g.blattbreite < 300 && g.blatthoehe < 300;
    const bool weit = w > h;
    const bool hl = klein && g.blatthoehe <= g.blattbreite && g.heftrand_links;
    // An odd count puts the 20 mm margin on the left, an even one on top. A 297 x 210 sheet counts
    // wide and small, so top, unless heftrand_links adds the third.
    r.heftrand_links = (int(weit) + int(klein) + int(hl)) % 2 == 1;
    if (r.heftrand_links)
        rechteck(20, 5, w - 5, h - 5);
    else
        rechteck(5, 20, w - 5, h - 5);

    // A vertical fold at x: strokes from the top edge to 5 mm and from the bottom edge to H - 5.
    auto senkrecht = [&](double x) {
        const int s = sp(x, 0);
        r.linien.emplace_back(s, ze(0, m), s, ze(5, m));
        r.linien.emplace_back(s, ze(h, -m), s, ze(h - 5, -m));
    };
    auto waagerecht = [&](double y) {
        const int s = ze(y, 0);
        r.linien.emplace_back(sp(0, m), s, sp(5, m), s);
        r.linien.emplace_back(sp(w, -m), s, sp(w - 5, -m), s);
    };
    if (w > h) {
        for (float x : faltpositionen(w)) senkrecht(x);
        if (h > 300)
            for (double y = h - 297; y >= 0; y -= 297) waagerecht(y);
    } else if (w < h) {
        for (float y : faltpositionen(h)) waagerecht(y);
        if (w > 300) {
            double s = w;
            if (g.seiten_hoch == 1 && w + 50 > g.papierhoehe_mm) s = g.papierhoehe_mm;
            for (double x = s - 297; x >= 0; x -= 297) senkrecht(x);
        }
    }
    return r;
}

} // namespace druck
