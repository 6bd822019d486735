// A CAD drawing as a picture: the model space, inserts expanded, drawn into
// a placeable Windows metafile. Curves are flattened, texts are written in
// Arial at their height and angle, solids are filled. Nothing of the drawing
// in memory is touched.

#include "files/cad_import.h"

#include "platform/canvas.h"
#include "platform/canvas_schrift.h"
#include "platform/canvas_wmf.h"
#include "platform/waechter.h"

#include <QPoint>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace files {

namespace {

// Draws the model space of a CAD drawing into a metafile and returns its bytes. The extent is
// measured first; widened by a margin, it fixes one scale that gives the longer side 32000 logical
// units and puts the origin at the top left. A second walk then hands each entity with its
// placement and colour to a drawing class, which flattens curves in the entity's own units,
// transforms the points and sends them through one stroke routine. That walk runs inside a guard,
// and the bytes are written only after it came through whole, so the caller gets a complete
// picture or an empty array.
constexpr double pi = 3.14159265358979323846;
constexpr double grad = pi / 180.0;
// Logical units of the longer side (16-bit coordinates of the metafile).
constexpr int logische_laenge = 32000;

bool endlich(const Tcadpunkt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Holds references to the drawing and the canvas, so both must outlive it. One object serves the
// whole walk: `texte` keeps the split lines of each text from one call of `element` to the next.
class Tbildzeichner {
public:
    Tbildzeichner(const Tcadzeichnung& z, const Tcadausdehnung& a, double s, platform::Canvas& c)
        : z(z), texte(z), links(a.links), oben(a.oben), s(s), c(c)
    {
    }

    void element(const Tcadelement& e, const Tcadlage& m, uint32_t farbe)
    {
        // The sum is formed in 64 bits so that it cannot wrap. With 10 points in the table, a
        // start of 8 and a count of 3 give 11 and the entity is dropped; the shape methods may
        // then index through `P` without looking at the table size.
        if (e.erster + uint64_t(e.anzahl) > z.punkte.size()) return;
        c.stift_setzen(farbe, 1);
        switch (e.art) {
        case Tcadart::linie:
            if (e.anzahl >= 2) zug({m.an(P(e, 0)), m.an(P(e, 1))}, false);
            return;
        case Tcadart::punkt: return punkt(e, m);
        case Tcadart::flaeche:
        case Tcadart::flaeche3d: return flaeche(e, m, farbe);
        case Tcadart::kreis:
        case Tcadart::bogen: return bogen(e, m);
        case Tcadart::ellipse: return ellipse(e, m);
        case Tcadart::polylinie: return polylinie(e, m);
        case Tcadart::spline: return spline(e, m);
        case Tcadart::text: return text(e, m, farbe);
        case Tcadart::einfuegung: return;
        }
    }

private:
    const Tcadpunkt& P(const Tcadelement& e, uint32_t i) const { return z.punkte[e.erster + i]; }
    QPoint logisch(const Tcadpunkt& p) const
    {
        // Clamping comes before rounding, so an outlier such as 1e9 ends at 32700, inside the
        // signed 16-bit range, instead of overflowing.
        auto k = [](double v) { return int(std::lround(std::clamp(v, -32700.0, 32700.0))); };
        // File coordinates grow upwards and the picture downwards, hence `oben - p.y`: with `oben`
        // 10 and a scale of 100, a point at y = 9 lies 100 units below the top edge.
        return {k((p.x - links) * s), k((oben - p.y) * s)};
    }
    void zug(const std::vector<Tcadpunkt>& q, bool geschlossen)
    {
        std::vector<QPoint> p;
        p.reserve(q.size() + 1);
        for (const Tcadpunkt& v : q) {
            // One point that is not finite drops the whole stroke, not just its segment.
            if (!endlich(v)) return;
            const QPoint l = logisch(v);
            // Neighbours that round to the same logical unit are merged, so a circle smaller than
            // a unit shrinks to one point and becomes a dot below.
            if (p.empty() || p.back() != l) p.push_back(l);
        }
        if (p.empty()) return;
        if (geschlossen && p.size() > 2) p.push_back(p.front());
        // A zero-length stroke still leaves a dot.
        if (p.size() == 1) p.push_back(p.front() + QPoint(1, 0));
        // Long strokes go out in pieces that share their boundary point, so no gap appears. 10000
        // points give 0 to 8000 and 8000 to 9999; with exactly 8001 the second piece would be a
        // single point, which the test on `n` leaves out.
        for (size_t i = 0; i < p.size(); i += 8000) {
            const size_t n = std::min(p.size() - i, size_t(8001));
            if (n >= 2) c.polylinie(p.data() + i, int(n));
        }
    }
    // Points of an arc about `mitte` (local units), from `von` to `bis` degrees.
    static void bogenpunkte(std::vector<Tcadpunkt>& q, const Tcadpunkt& mitte, double r, double von, double bis)
    {
        // One step for every 5 degrees, at least 2: a full circle gets 72 chords, a quarter 18.
        // When `bis` is below `von` the same formula runs clockwise.
        const int n = std::clamp(int(std::ceil(std::abs(bis - von) / 5)), 2, 144);
        for (int i = 0; i <= n; ++i) {
            const double w = (von + (bis - von) * i / n) * grad;
            q.push_back({mitte.x + r * std::cos(w), mitte.y + r * std::sin(w), mitte.z});
        }
    }
    std::vector<Tcadpunkt> transformiert(std::vector<Tcadpunkt> q, const Tcadlage& m) const
    {
        // Curves are transformed as finished points, so an insert with unequal scales turns a
        // circle into the right ellipse without a case of its own.
        for (Tcadpunkt& p : q) p = m.an(p);
        return q;
    }

    void punkt(const Tcadelement& e, const Tcadlage& m)
    {
        if (e.anzahl < 1) return;
        const QPoint p = logisch(m.an(P(e, 0)));
        // The cross reaches 40 logical units to each side, independent of the insert's scale: 80
        // of 32000, or 1/400 of the longer side.
        const int d = 40;
        const QPoint a[2] = {p - QPoint(d, 0), p + QPoint(d, 0)}, b[2] = {p - QPoint(0, d), p + QPoint(0, d)};
        c.polylinie(a, 2);
        c.polylinie(b, 2);
    }

    void flaeche(const Tcadelement& e, const Tcadlage& m, uint32_t farbe)
    {
        if (e.anzahl < 3) return;
        // Solids store their corners crossed.
        static const int folge[4] = {0, 1, 3, 2};
        std::vector<QPoint> p;
        for (uint32_t i = 0; i < std::min<uint32_t>(e.anzahl, 4); ++i) {
            // Corners (0,0), (1,0), (0,1), (1,1) of a solid are drawn as (0,0), (1,0), (1,1),
            // (0,1). With three corners the table would ask for the missing fourth, so they keep
            // their order, as do those of `flaeche3d`.
            const Tcadpunkt q = m.an(P(e, uint32_t(e.art == Tcadart::flaeche && e.anzahl >= 4 ? folge[i] : int(i))));
            if (!endlich(q)) return;
            p.push_back(logisch(q));
        }
        c.pinsel_setzen(farbe, e.art == Tcadart::flaeche ? platform::Pinselstil::voll : platform::Pinselstil::hohl);
        c.polygon(p);
        // The brush goes back to hollow, as set at the start, so that later shapes are not filled
        // by accident.
        c.pinsel_setzen(farbe, platform::Pinselstil::hohl);
    }

    void bogen(const Tcadelement& e, const Tcadlage& m)
    {
        if (e.anzahl < 1 || !std::isfinite(e.a) || !std::isfinite(e.b) || !std::isfinite(e.c)) return;
        std::vector<Tcadpunkt> q;
        if (e.art == Tcadart::kreis) {
            bogenpunkte(q, P(e, 0), std::abs(e.a), 0, 360);
            zug(transformiert(std::move(q), m), false);
            return;
        }
        // The end is raised by whole turns until it lies past the start: 350 to 10 becomes 350 to
        // 370, an arc of 20 degrees. Equal angles give a full circle.
        double bis = e.c;
        while (bis <= e.b) bis += 360;
        bogenpunkte(q, P(e, 0), std::abs(e.a), e.b, std::min(bis, e.b + 360));
        zug(transformiert(std::move(q), m), false);
    }

    void ellipse(const Tcadelement& e, const Tcadlage& m)
    {
        if (e.anzahl < 2 || !std::isfinite(e.a) || !std::isfinite(e.b) || !std::isfinite(e.c)) return;
        const Tcadpunkt mitte = P(e, 0), ax = P(e, 1);
        double von = e.b, bis = e.c;
        while (bis <= von) bis += 2 * pi;
        bis = std::min(bis, von + 2 * pi);
        const int n = std::clamp(int(std::ceil((bis - von) / (5 * grad))), 2, 144);
        std::vector<Tcadpunkt> q;
        for (int i = 0; i <= n; ++i) {
            const double t = von + (bis - von) * i / n, co = std::cos(t), si = std::sin(t);
            // The minor axis is the major one turned by 90 degrees and scaled by `e.a`: with the
            // axis (4, 0) and a ratio of 0.5, t = pi/2 gives a point 2 above the centre. Unlike an
            // arc's, the angles are radians.
            q.push_back({mitte.x + ax.x * co - e.a * ax.y * si, mitte.y + ax.y * co + e.a * ax.x * si, mitte.z});
        }
        zug(transformiert(std::move(q), m), false);
    }

    void polylinie(const Tcadelement& e, const Tcadlage& m)
    {
        if (e.anzahl < 2) return;
        const bool geschlossen = e.flags & 1;
        std::vector<Tcadpunkt> q;
        // A closed polyline has one segment more, from the last point back to the first through
        // the modulo below: 4 points give 4 segments instead of 3.
        const uint32_t segmente = geschlossen ? e.anzahl : e.anzahl - 1;
        q.push_back(P(e, 0));
        for (uint32_t i = 0; i < segmente; ++i) {
            const Tcadpunkt& a = P(e, i);
            const Tcadpunkt& b = P(e, (i + 1) % e.anzahl);
            const double w = e.erster + i < z.woelbungen.size() ? z.woelbungen[e.erster + i] : 0;
            const double dx = b.x - a.x, dy = b.y - a.y, sehne = std::hypot(dx, dy);
            if (w != 0 && std::isfinite(w) && sehne > 0) {
                // A bulged segment: the arc through a and b turning by 4 atan(w).
                const double theta = 4 * std::atan(w);
                // Signed distance of the centre from the chord. A bulge of 1 is a half circle with
                // h = 0; 0.4142 turns by 90 degrees and gives half the chord. A negative bulge
                // puts the centre on the other side.
                const double h = (1 - w * w) / (4 * w) * sehne;
                const Tcadpunkt mitte{(a.x + b.x) / 2 - dy / sehne * h, (a.y + b.y) / 2 + dx / sehne * h, a.z};
                const double r = std::hypot(a.x - mitte.x, a.y - mitte.y);
                const double start = std::atan2(a.y - mitte.y, a.x - mitte.x) / grad;
                std::vector<Tcadpunkt> bg;
                bogenpunkte(bg, mitte, r, start, start + theta / grad);
                // The first arc point is `a`, which `q` already holds.
                q.insert(q.end(), bg.begin() + 1, bg.end());
            } else {
                q.push_back(b);
            }
        }
        zug(transformiert(std::move(q), m), false);
    }

    void spline(const Tcadelement& e, const Tcadlage& m)
    {
        if (e.anzahl < 2) return;
        std::vector<Tcadpunkt> k(e.anzahl);
        for (uint32_t i = 0; i < e.anzahl; ++i) k[i] = P(e, i);
        if ((e.flags & 1) || e.anzahl < 4) {
            // Fit points, or too few for a cubic: through the points.
            zug(transformiert(std::move(k), m), false);
            return;
        }
        // Control points of a clamped uniform cubic B-spline (de Boor).
        const int n = int(k.size()), grad_ = 3, spannen = n - grad_;
        std::vector<double> knoten(size_t(n + grad_ + 1));
        // Five control points give two spans and the knots 0 0 0 0 1 2 2 2 2; the fourfold ends
        // make the curve start and finish exactly on the outer control points.
        for (int i = 0; i < int(knoten.size()); ++i) knoten[size_t(i)] = std::clamp(i - grad_, 0, spannen);
        std::vector<Tcadpunkt> q;
        const int schritte = std::min(spannen * 12, 4000);
        for (int j = 0; j <= schritte; ++j) {
            const double t = double(spannen) * j / schritte;
            // At the very end `t` equals the number of spans and would point past the last control
            // point, so it is held in the last span. This `s` hides the scale of the same name.
            int s = std::min(grad_ + int(t), n - 1);
            std::vector<Tcadpunkt> d(k.begin() + (s - grad_), k.begin() + s + 1);
            for (int r = 1; r <= grad_; ++r)
                for (int i = grad_; i >= r; --i) {
                    const double l = knoten[size_t(s - grad_ + i)], h = knoten[size_t(s + 1 + i - r)];
                    const double a = h > l ? (t - l) / (h - l) : 0;
                    d[size_t(i)] = {(1 - a) * d[size_t(i - 1)].x + a * d[size_t(i)].x,
                                    (1 - a) * d[size_t(i - 1)].y + a * d[size_t(i)].y, 0};
                }
            q.push_back(d[size_t(grad_)]);
        }
        zug(transformiert(std::move(q), m), false);
    }

    void text(const Tcadelement& e, const Tcadlage& m, uint32_t farbe)
    {
        if (e.anzahl < 1 || e.verweis < 0 || size_t(e.verweis) >= z.texte.size()) return;
        const double skala = std::hypot(m.a, m.b);
        const double h = e.a * (skala > 0 ? skala : 1) * s;
        const double r = e.b + std::atan2(m.b, m.a) / grad;
        const Tcadpunkt p = m.an(P(e, 0));
        // Texts below one logical unit or above 30000 are left out; written as `!(h >= 1)`, the
        // test also catches a height that is not a number.
        if (!endlich(p) || !(h >= 1) || h > 30000 || !std::isfinite(r)) return;
        const bool mtext = e.flags & 1;
        // As the import keeps them: lines 1..n, no more than a text of the drawing holds.
        const std::vector<QString>& zeilen = texte.zeilen(e).zeilen;
        platform::Logfont f;
        f.hoehe = -int(std::lround(h));
        // The font wants tenths of a degree, and the remainder keeps the angle within half a turn:
        // 270 becomes -90 and is passed as -900.
        f.escapement = int(std::lround(std::remainder(r, 360.0) * 10));
        f.orientierung = f.escapement;
        f.schriftname = QStringLiteral("Arial");
        c.schrift_setzen(f);
        c.textfarbe_setzen(farbe);
        c.hintergrundmodus_setzen(platform::Hintergrundmodus::transparent);
        // Lines start at the reference point: a plain text stands on it,
        // a multi-line text hangs from it.
        const double co = std::cos(r * grad), si = std::sin(r * grad);
        const QPoint a = logisch(p);
        for (size_t i = 1; i < zeilen.size(); ++i) {
            const double unten = mtext ? double(i - 1) * h * 1.05 : -0.905 * h;
            // Down the page by `unten` in the text's own frame (y grows downwards here).
            const int x = a.x() + int(std::lround(si * unten)), y = a.y() + int(std::lround(co * unten));
            c.text_aus(x, y, zeilen[i]);
        }
    }

    const Tcadzeichnung& z;
    Tcadtexte texte;
    double links, oben, s;
    platform::Canvas& c;
};

} // namespace

QByteArray cad_als_metafile(const Tcadzeichnung& z, int laengste_001mm, QSize* groesse_001mm, QString* fehler)
{
    auto ohne_bild = [&](const QString& grund) {
        if (fehler) *fehler = grund;
        return QByteArray();
    };
    const QString nichts = QStringLiteral("Die Datei enthält nichts, was importiert werden kann.");
    Tcadausdehnung a = cad_ausdehnung(z);
    // The extent walk refused or stopped: the drawing walk would cost the same.
    if (a.zu_gross()) return ohne_bild(zu_gross_text(a.grenze));
    if (a.abgebrochen) return ohne_bild(QString());
    if (a.leer || laengste_001mm <= 0) return ohne_bild(nichts);
    // A little room round it (in proportion), so that lines on the edge are
    // whole; a drawing of one straight line still gets some height.
    const double laengste = std::max(a.breite(), a.hoehe()) > 0 ? std::max(a.breite(), a.hoehe()) : 1;
    const double rand_x = (a.breite() > 0 ? a.breite() : laengste) * 0.01;
    const double rand_y = (a.hoehe() > 0 ? a.hoehe() : laengste) * 0.01;
    a.links -= rand_x;
    a.rechts += rand_x;
    a.unten -= rand_y;
    a.oben += rand_y;
    const double b = a.breite(), h = a.hoehe(), l = std::max(b, h);
    if (!(l > 0) || !std::isfinite(l)) return ohne_bild(nichts);
    const double s = logische_laenge / l;
    const int lb = std::max(1, int(std::lround(b * s))), lh = std::max(1, int(std::lround(h * s)));
    const QSize physisch(std::max(1, int(std::lround(laengste_001mm * b / l))),
                         std::max(1, int(std::lround(laengste_001mm * h / l))));
    QByteArray daten;
    // Stays true when the guard ends the walk by a failure, so that the checks below can tell this
    // from a limit, which sets it to false.
    bool ganz = true;
    Tcadgrenze grenze = Tcadgrenze::keine;
    const bool durchgelaufen = platform::waechter("files/cad_bild/cad_als_metafile", [&] {
        platform::Canvas c(std::make_unique<platform::WmfZiel>(lb, lh, physisch.width(), physisch.height()),
                           platform::Zielart::metafile);
        c.pinsel_setzen(0, platform::Pinselstil::hohl);
        Tbildzeichner zeichner(z, a, s, c);
        ganz = cad_durchlaufen(
            z, [&](const Tcadelement& e, const Tcadlage& m, uint32_t farbe) { zeichner.element(e, m, farbe); },
            &grenze);
        if (ganz) daten = platform::wmf_datei(c);
    });
    if (!ganz) return ohne_bild(zu_gross_text(grenze));
    if (!durchgelaufen) {
        // A picture that cannot be drawn (memory, broken element) gives no picture.
        return ohne_bild(QStringLiteral("Die Datei kann nicht als Bild importiert werden."));
    }
    if (groesse_001mm) *groesse_001mm = physisch;
    return daten;
}

} // namespace files
