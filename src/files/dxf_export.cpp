/*
 * Turns the drawing held in `pw` into DXF text and saves it as one file. `dxf_exportieren` builds
 * layer names, writes header, tables and blocks through an in-memory writer, then lets
 * `Tdxfschreiber` write the entities. That class walks the elements twice: first to gather the
 * opaque areas in a `Tdeckung`, then to write each element with the parts hidden by later areas
 * cut away. So `decken_sammeln` must run before the first `element`, and each element sets the
 * position and scale factor that the later helpers read. Without dxflib only a refusing stub is
 * built.
 */
#include "files/export.h"

#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/kurve.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/ansi.h"
#include "platform/sicher_schreiben.h"
#include "platform/zahlen.h"
#include "render/schraffurdefinition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <array>
#include <type_traits>
#include <unordered_map>
#include <charconv>
#include <cmath>
#include <cstring>

#ifdef DRALMIN_HAVE_DXFLIB
#include <dl_dxf.h>
#include <dl_writer_ascii.h>
#endif

using model::pw;

namespace files {

#ifdef DRALMIN_HAVE_DXFLIB

namespace {

constexpr double grad = 3.14159265358979323846 / 180.0;
// Segments per Bezier curve, so `bezierzug` returns one point more than this.
constexpr int bezierschritte = 32;

// The nine basic AutoCAD colours; the true colour travels beside them.
int aci_farbe(TColor f)
{
    // Each row is the colour number followed by its red, green and blue.
    static const int tabelle[][4] = {{1, 255, 0, 0},   {2, 255, 255, 0}, {3, 0, 255, 0},
                                     {4, 0, 255, 255}, {5, 0, 0, 255},   {6, 255, 0, 255},
                                     {7, 0, 0, 0},     {8, 128, 128, 128}, {9, 192, 192, 192}};
    const int r = platform::rot(f), g = platform::gruen(f), b = platform::blau(f);
    int beste = 7;
    // Negative means no row has been compared yet, so the first row is taken whatever its
    // distance.
    long bester_abstand = -1;
    for (const auto& e : tabelle) {
        // Squared distance in RGB space. Pure white has no row of its own: it lies 65025 from
        // yellow, cyan and magenta but only 3 * 63 * 63 = 11907 from 9, so it becomes 9.
        const long d = long(r - e[1]) * (r - e[1]) + long(g - e[2]) * (g - e[2]) + long(b - e[3]) * (b - e[3]);
        // The strict comparison leaves a tie with the earlier row.
        if (bester_abstand < 0 || d < bester_abstand) {
            bester_abstand = d;
            beste = e[0];
        }
    }
    return beste;
}

// Maps a line style to one of the linetype names written into the LTYPE table by
// `dxf_exportieren`; a name returned here must also be defined there. Zero and negative styles
// count as continuous, and a style not listed, such as 2, falls through to DASHED.
const char* linientyp(int16_t stil)
{
    if (stil <= 1 || stil == 10 || stil == 41 || stil == 42) return "CONTINUOUS";
    if (stil == 3) return "DOT";
    if (stil == 4 || stil == 5) return "DASHDOT";
    return "DASHED";
}

// DXF names may not hold these characters.
std::string dxfname(const QString& name)
{
    // Trimmed first, so that blanks at the ends vanish while a tab inside the name becomes an
    // underscore.
    QString n = name.trimmed();
    for (QChar& c : n)
        if (QStringLiteral("<>/\\\":;?*|=`").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    return platform::nach_ansi(n).toStdString();
}

// dxflib's ASCII writer into memory, so that the file is written whole
// through the safe writer. Numbers as dxflib writes them: 16 decimals, the
// trailing zeros cut (one kept), never the locale's separator.
class Tspeicherschreiber : public DL_WriterA {
public:
    Tspeicherschreiber() : DL_WriterA("", DL_Codes::AC1015) {}
    // Mutable because the writer methods it overrides are const, yet each of them appends here.
    mutable std::string text;

    void dxfReal(int gc, double value) const override
    {
        // The largest double has 309 digits before the point; with sign, point and 16 decimals
        // that is 327 characters, so 400 hold any finite value.
        char s[400];
        const auto r = std::to_chars(s, s + sizeof s, value, std::chars_format::fixed, 16);
        size_t n = size_t(r.ptr - s);
        if (r.ec != std::errc()) n = size_t(std::snprintf(s, sizeof s, "0.0"));
        if (const char* punkt = static_cast<const char*>(std::memchr(s, '.', n))) {
            const size_t p = size_t(punkt - s);
            // Keeps the point and one decimal at least, then extends to the last digit that is not
            // zero: 2.5000000000000000 is cut to 2.5 and 3.0000000000000000 to 3.0.
            size_t ende = p + 2;
            for (size_t i = p + 1; i < n; ++i)
                if (s[i] != '0') ende = i + 1;
            n = std::min(n, ende);
        }
        dxfString(gc, std::string_view(s, n));
    }
    void dxfInt(int gc, int value) const override { dxfString(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override
    {
        char s[16];
        // The cast writes a negative value as its two's complement, so -1 gives FFFFFFFF, at most
        // eight digits in the buffer.
        dxfString(gc, std::string_view(s, size_t(std::snprintf(s, sizeof s, "%0X", unsigned(value)))));
    }
    void dxfString(int gc, const char* value) const override { dxfString(gc, std::string_view(value)); }
    void dxfString(int gc, const std::string& value) const override { dxfString(gc, std::string_view(value)); }

private:
    // The public overrides all end here, which keeps the format in one place: the group code
    // padded to three columns (8 as "  8", 62 as " 62"), then the value on its own line. It takes
    // a view because the digits made by `to_chars` carry no terminating zero.
    void dxfString(int gc, std::string_view value) const
    {
        text += gc < 10 ? "  " : gc < 100 ? " " : "";
        text += std::to_string(gc);
        text += '\n';
        text += value;
        text += '\n';
    }
};

// A record's vertex count, never beyond its arrays.
int32_t ecken(const model::Tpolygondaten& d)
{
    // A negative count becomes 0 before the conversion to size_t, which would otherwise turn it
    // into a huge number.
    return int32_t(std::min({size_t(std::max(d.anzahl, 0)), d.x.size(), d.y.size()}));
}

using Tzug = std::vector<QPointF>; // points in world millimetres

// The outline of an arc (centre, radii, angles and rotation in degrees),
// `mit_mitte` closing it over the centre like a filled one.
Tzug bogenzug(const model::tbogendaten& b, bool mit_mitte)
{
    const double spanne = double(b.endwinkel) - double(b.startwinkel);
    // A span of zero or less counts as the full circle, just like one of 360 or more; `bogen` uses
    // the same test and must keep agreeing with this one.
    const bool voll = spanne >= 360 || spanne <= 0;
    const double a1 = voll ? 0 : b.startwinkel, a2 = voll ? 360 : b.endwinkel;
    // One segment for every two degrees, with 8 as the lower limit: a quarter arc gets 45
    // segments, a full circle 180, a 10 degree arc 8 instead of 5.
    const int n = std::clamp(int(std::ceil((a2 - a1) / 2)), 8, 720);
    const double cr = std::cos(b.drehwinkel * grad), sr = std::sin(b.drehwinkel * grad);
    Tzug z;
    if (mit_mitte && !voll) z.emplace_back(b.mx, b.my);
    for (int i = 0; i <= n; ++i) {
        const double t = (a1 + (a2 - a1) * i / n) * grad;
        // The ellipse point is rotated with y upwards and then subtracted from `my`, because world
        // y grows downwards. With both radii 10 and no rotation, 90 degrees gives (mx, my - 10),
        // above the centre on screen.
        z.emplace_back(b.mx + b.rx * std::cos(t) * cr - b.ry * std::sin(t) * sr,
                       b.my - b.rx * std::cos(t) * sr - b.ry * std::sin(t) * cr);
    }
    if (mit_mitte && !voll) z.emplace_back(b.mx, b.my);
    return z;
}

// Samples the cubic curve at evenly spaced parameters with the Bernstein weights; they are 1, 0,
// 0, 0 at the start and 0, 0, 0, 1 at the end, so the chain meets both end points exactly.
Tzug bezierzug(const model::Tbezierdaten& b)
{
    Tzug z;
    for (int i = 0; i <= bezierschritte; ++i) {
        const double t = double(i) / bezierschritte, u = 1 - t;
        const double a = u * u * u, c1 = 3 * u * u * t, c2 = 3 * u * t * t, d = t * t * t;
        z.emplace_back(a * b.x0 + c1 * b.x1 + c2 * b.x2 + d * b.x3, a * b.y0 + c1 * b.y1 + c2 * b.y2 + d * b.y3);
    }
    return z;
}

// Hands the control points over through the shared arrays in `pw`, which count from 1, and so
// overwrites whatever they held. Points after the thousandth are dropped.
Tzug splinezug(const model::Tpolygondaten& d)
{
    const int32_t n = std::min<int32_t>(ecken(d), 1000);
    for (int32_t k = 1; k <= n; ++k) {
        pw.polygonpunkte_x[k] = d.x[size_t(k - 1)];
        pw.polygonpunkte_y[k] = d.y[size_t(k - 1)];
    }
    return model::kurve_berechnen(n, 3, d.splinedefinition);
}

// Bounding box of a chain. A horizontal or vertical line gives a box without height or width,
// which `Tdeckung::nach` has to allow for; an empty chain gives a null rectangle.
QRectF rahmen(const Tzug& z)
{
    if (z.empty()) return {};
    double x0 = z[0].x(), x1 = x0, y0 = z[0].y(), y1 = y0;
    for (const QPointF& q : z) {
        x0 = std::min(x0, q.x()), x1 = std::max(x1, q.x());
        y0 = std::min(y0, q.y()), y1 = std::max(y1, q.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// Closed path of an outline with odd-even filling, so a part that the outline encloses twice is a
// hole. Fewer than three points enclose nothing and give an empty path, which `hinzufuegen` and
// `sichtbarer_bereich` both check for.
QPainterPath flaeche(const Tzug& z)
{
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    if (z.size() < 3) return p;
    p.addPolygon(QPolygonF(QList<QPointF>(z.begin(), z.end())));
    p.closeSubpath();
    return p;
}

// The areas that hide what was drawn before them, in drawing order, with a
// grid over their boxes.
class Tdeckung {
public:
    // One covering area. `position` is its place in the drawing order and decides whom it hides;
    // the rings and the box are derived from the path once, because they are read for many
    // elements.
    struct Tdecke {
        int32_t position;
        QPainterPath pfad;
        QList<QPolygonF> ringe; // its outline, for the crossings
        QRectF rahmen;
    };

    void hinzufuegen(int32_t p, const QPainterPath& pfad)
    {
        if (pfad.isEmpty()) return;
        decken_.push_back({p, pfad, pfad.toSubpathPolygons(), pfad.boundingRect()});
    }
    // Builds the grid, to be called once after the last `hinzufuegen`. Before that the grid is
    // empty and `nach` finds nothing.
    void ordnen()
    {
        if (decken_.empty()) return;
        QRectF alles = decken_[0].rahmen;
        double summe = 0;
        for (const Tdecke& d : decken_) {
            alles = alles.united(d.rahmen);
            summe += std::max(d.rahmen.width(), d.rahmen.height());
        }
        ursprung_ = alles.topLeft();
        // A cell is as large as the average cover, so that a typical cover lies in few cells. The
        // limits of 1/256 of the whole extent keep the indices between 0 and 256, and 1e-6
        // prevents a division by zero. With an extent of 1000 and covers averaging 2, the cell is
        // 1000 / 256 = 3.90625.
        zelle_ = std::max({summe / double(decken_.size()), alles.width() / 256, alles.height() / 256, 1e-6});
        for (size_t i = 0; i < decken_.size(); ++i)
            zellen(decken_[i].rahmen, [&](int64_t k) { gitter_[k].push_back(i); });
        gesehen_.assign(decken_.size(), 0);
    }
    // The covers drawn after position p whose box meets r.
    std::vector<const Tdecke*> nach(int32_t p, const QRectF& r) const
    {
        std::vector<const Tdecke*> v;
        if (decken_.empty()) return v;
        // A new stamp makes all earlier marks stale at once, so `gesehen_` need not be cleared for
        // each query.
        ++stempel_;
        zellen(r, [&](int64_t k) {
            const auto it = gitter_.find(k);
            if (it == gitter_.end()) return;
            for (size_t i : it->second) {
                // A cover spanning several cells is met several times but must be returned once.
                if (gesehen_[i] == stempel_) continue;
                gesehen_[i] = stempel_;
                const Tdecke& d = decken_[i];
                // The strict comparison keeps an area from hiding itself. The box is widened a
                // little because `QRectF::intersects` reports nothing for a rectangle without
                // width or height, which is what a horizontal or vertical line has.
                if (d.position > p && d.rahmen.intersects(r.adjusted(-1e-9, -1e-9, 1e-9, 1e-9))) v.push_back(&d);
            }
        });
        return v;
    }

private:
    template <class F>
    void zellen(const QRectF& r, F f) const
    {
        const auto i0 = int64_t(std::floor((r.left() - ursprung_.x()) / zelle_));
        const auto i1 = int64_t(std::floor((r.right() - ursprung_.x()) / zelle_));
        const auto j0 = int64_t(std::floor((r.top() - ursprung_.y()) / zelle_));
        const auto j1 = int64_t(std::floor((r.bottom() - ursprung_.y()) / zelle_));
        // The limits lie just outside the grid's index range, so a box far larger than all covers
        // visits at most 260 by 260 cells and one wholly outside visits none. `j` stays below
        // 1024, so no two cells share a key: cell (2, 5) is 2053.
        for (int64_t i = std::max<int64_t>(i0, -1); i <= std::min<int64_t>(i1, 258); ++i)
            for (int64_t j = std::max<int64_t>(j0, -1); j <= std::min<int64_t>(j1, 258); ++j) f(i * 1024 + j);
    }
    std::vector<Tdecke> decken_;
    std::unordered_map<int64_t, std::vector<size_t>> gitter_;
    QPointF ursprung_;
    double zelle_ = 1;
    // For each cover the stamp of the last query that met it; sized in `ordnen`, in step with
    // `decken_`.
    mutable std::vector<uint64_t> gesehen_;
    mutable uint64_t stempel_ = 0;
};

// The parts of a chain of points that no cover hides: for each segment the
// crossings with the covers' outlines split it, a piece whose middle lies
// inside a cover is dropped.
std::vector<Tzug> sichtbare_teile(const Tzug& zug, const std::vector<const Tdeckung::Tdecke*>& decken)
{
    std::vector<Tzug> teile;
    if (zug.size() < 2) return teile;
    if (decken.empty()) {
        teile.push_back(zug);
        return teile;
    }
    auto verdeckt = [&](const QPointF& q) {
        // The box is tested first because the exact test on the path is much dearer.
        for (const auto* d : decken)
            if (d->rahmen.contains(q) && d->pfad.contains(q)) return true;
        return false;
    };
    Tzug laufend;
    auto abschliessen = [&] {
        if (laufend.size() >= 2) teile.push_back(std::move(laufend));
        // After the move the vector's content is unspecified; clearing it makes it a usable empty
        // chain again.
        laufend.clear();
    };
    std::vector<double> t;
    for (size_t i = 0; i + 1 < zug.size(); ++i) {
        const QPointF a = zug[i], b = zug[i + 1];
        const QPointF ab = b - a;
        // The split parameters along a to b; both ends are always among them, so an uncrossed
        // segment is one piece.
        t.assign({0.0, 1.0});
        for (const auto* d : decken) {
            for (const QPolygonF& ring : d->ringe) {
                // Neighbouring ring points form the edges. The closing edge is included because
                // the paths are closed and their rings repeat the first point at the end.
                for (qsizetype k = 0; k + 1 < ring.size(); ++k) {
                    const QPointF c = ring[k], cd = ring[k + 1] - ring[k];
                    const double nenner = ab.x() * cd.y() - ab.y() * cd.x();
                    // Parallel directions have no single crossing, and a segment or edge without
                    // length lands here too.
                    if (std::fabs(nenner) < 1e-300) continue;
                    const QPointF ac = c - a;
                    // Solves a + s * ab = c + u * cd. For a segment from (0, 0) to (10, 0) and an
                    // edge from (4, -1) to (4, 1) the divisor is 20, s is 8 / 20 = 0.4 and u is 10
                    // / 20 = 0.5: a cut four tenths along the segment, halfway up the edge.
                    const double s = (ac.x() * cd.y() - ac.y() * cd.x()) / nenner;
                    const double u = (ac.x() * ab.y() - ac.y() * ab.x()) / nenner;
                    // Crossings at the segment's own ends add nothing, since 0 and 1 are already
                    // in the list. The edge's ends do count, so a cut through a ring's corner is
                    // not lost.
                    if (s > 0 && s < 1 && u >= 0 && u <= 1) t.push_back(s);
                }
            }
        }
        std::sort(t.begin(), t.end());
        for (size_t k = 0; k + 1 < t.size(); ++k) {
            // A cut through a corner is found on both edges that meet there; the empty piece
            // between the two equal values is skipped without ending the running chain.
            if (t[k + 1] - t[k] < 1e-12) continue;
            const QPointF p0 = a + ab * t[k], p1 = a + ab * t[k + 1];
            // No outline is crossed within a piece, so its middle speaks for the whole of it.
            if (verdeckt((p0 + p1) / 2)) {
                abschliessen();
                continue;
            }
            // The start point is needed only when a chain begins; otherwise it is the end of the
            // piece before.
            if (laufend.empty()) laufend.push_back(p0);
            laufend.push_back(p1);
        }
    }
    abschliessen();
    return teile;
}

class Tdxfschreiber {
public:
    Tdxfschreiber(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<std::string>& ebenen)
        : dxf(dxf), dw(dw), ebenen(ebenen)
    {
    }

    // The opaque areas of the drawing, before the first element is written.
    void decken_sammeln()
    {
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
            if (!model::objekt_aktuell(p)) continue;
            model::datensatz_besuchen(p, [&](const auto& d, model::Tobjektart a) {
                // The visitor hands over every record type; only those with a hatch block are
                // areas, and the others drop out at compile time.
                if constexpr (requires { d.schraffur; }) {
                    // An area on a layer that is not exported must not cut holes into elements
                    // that are.
                    if (!passt(d.ebene, d.unterebene)) return;
                    if (a == model::art_verlauf) {
                        if (d.schraffur.transparenz == 0) deckung.hinzufuegen(p, flaeche(umriss(d, a)));
                    } else if (deckend(d, a)) {
                        deckung.hinzufuegen(p, flaeche(umriss(d, a)));
                    }
                }
            });
        }
        // Has to follow the last cover, because the queries made while writing rely on the grid.
        deckung.ordnen();
    }

    void element(int32_t p)
    {
        const model::Tobjektart art = model::objektart_lesen(p);
        // Group brackets and empty positions are no entities.
        if (art == model::art_gruppenanfang || art == model::art_gruppenende || art == model::art_keine) return;
        if (!exportierbar(art)) return zaehlen(false);
        // Set before the record is written: `linienzug`, `sichtbarer_bereich` and the arc branch
        // ask for the covers after this position.
        position = p;
        const bool gefunden = model::datensatz_besuchen(p, [&](const auto& d, model::Tobjektart a) { satz(d, a); });
        // A line without its record is counted; the other kinds are passed over.
        if (!gefunden && model::ist_linienart(art)) zaehlen(false);
    }

    Tdxfbericht bericht;

private:
    // Kinds with a DXF entity; the others (dimensions, pictures, metafiles,
    // the line variant that is never drawn) are counted as left out.
    static bool exportierbar(model::Tobjektart a)
    {
        using namespace model;
        return (ist_linienart(a) && a != art_linie15) || a == art_bogen || a == art_polygon || a == art_verlauf ||
               a == art_spline || a == art_bezier || a == art_text || a == art_fliesstext;
    }

    // The outline of an area element, in world millimetres.
    static Tzug umriss(const model::tbogendaten& b, model::Tobjektart) { return bogenzug(b, true); }
    static Tzug umriss(const model::Tbezierdaten& b, model::Tobjektart) { return bezierzug(b); }
    static Tzug umriss(const model::Tpolygondaten& d, model::Tobjektart a)
    {
        // A spline's record holds control points, so its outline has to be computed; for other
        // kinds the stored corners are the outline.
        if (a == model::art_spline) return splinezug(d);
        Tzug z;
        for (int32_t k = 0; k < ecken(d); ++k) z.emplace_back(d.x[size_t(k)], d.y[size_t(k)]);
        return z;
    }

    // A filled area that hides what lies below it on screen: a plain fill,
    // a texture, or a polygon's hatch over its background; not one that is
    // transparent, nor a hatch alone.
    template <class D>
    static bool deckend(const D& d, model::Tobjektart a)
    {
        // A negative line style marks an element as filled; zero and above are line styles of an
        // open, unfilled one.
        if (d.linienstil >= 0 || d.schraffur.transparenz != 0) return false;
        if (d.schraffur.schraffurname.isEmpty()) return true;
        if constexpr (std::is_same_v<D, model::Tpolygondaten>) return a == model::art_polygon && d.hintergrund == 1;
        return false;
    }

    void satz(const model::Tliniendaten& l, model::Tobjektart art)
    {
        if (!passt(l.ebene, l.unterebene)) return;
        // Wall lines waiting for the merge are never drawn; hatch lines only
        // while hatches are shown.
        if (art == model::art_wandlinie || (art == model::art_schraffurlinie && !pw.sichtbar_schraffuren))
            return zaehlen(false);
        // Chooses the scale for this layer, so it has to come before anything that calls `X`, `Y`
        // or `strichmuster`.
        ebene_setzen(l.ebene);
        linienzug({{l.x1, l.y1}, {l.x2, l.y2}}, false, attribute(l.ebene, l.farbe, l.linienstil));
        zaehlen(true);
    }

    void satz(const model::tbogendaten& b, model::Tobjektart art)
    {
        if (!passt(b.ebene, b.unterebene)) return;
        ebene_setzen(b.ebene);
        if (b.linienstil < 0) {
            flaeche_schreiben(b, art);
        } else {
            const Tzug z = bogenzug(b, false);
            // A true arc, circle or ellipse is written only if no later cover's box meets it.
            // Otherwise the arc becomes a chain of points, the form that can be cut. The box test
            // is coarse, so a cover that is merely near also leads to the chain.
            if (deckung.nach(position, rahmen(z)).empty())
                bogen(b);
            else
                linienzug(z, false, attribute(b.ebene, b.farbe, b.linienstil));
        }
        zaehlen(true);
    }

    void satz(const model::Tpolygondaten& d, model::Tobjektart art)
    {
        if (!passt(d.ebene, d.unterebene)) return;
        ebene_setzen(d.ebene);
        if (art == model::art_verlauf) {
            // Shown as its two colours' blend, over the whole area.
            const TColor mitte = platform::farbe_rgb((platform::rot(d.farbe) + platform::rot(d.farbe2)) / 2,
                                                     (platform::gruen(d.farbe) + platform::gruen(d.farbe2)) / 2,
                                                     (platform::blau(d.farbe) + platform::blau(d.farbe2)) / 2);
            schraffur_schreiben(sichtbarer_bereich(umriss(d, art)), true, QString(), 0,
                                attribute(d.ebene, mitte, 1));
        } else if (d.linienstil < 0) {
            flaeche_schreiben(d, art);
        } else {
            linienzug(umriss(d, art), false, attribute(d.ebene, d.farbe, d.linienstil));
        }
        zaehlen(true);
    }

    void satz(const model::Tbezierdaten& b, model::Tobjektart art)
    {
        if (!passt(b.ebene, b.unterebene)) return;
        ebene_setzen(b.ebene);
        if (b.linienstil < 0)
            flaeche_schreiben(b, art);
        else
            linienzug(bezierzug(b), false, attribute(b.ebene, b.farbe, b.linienstil));
        zaehlen(true);
    }

    void satz(const model::Ttextdaten& t, model::Tobjektart)
    {
        if (!passt(t.ebene, t.unterebene)) return;
        ebene_setzen(t.ebene);
        text(t.x, t.y, t.groesse, t.winkel, t.text, attribute(t.ebene, t.farbe, 0));
        zaehlen(true);
    }

    void satz(const model::Tfliestextdaten& t, model::Tobjektart)
    {
        if (!passt(t.ebene, t.unterebene)) return;
        ebene_setzen(t.ebene);
        // Lines one below the other along the text's own direction.
        const double abstand = t.groesse * (t.zeilenabstand ? t.zeilenabstand : 100) / 100.0;
        // At angle 0 the next line lies straight below (dx 0, dy 6 for a distance of 6). Text
        // turned by 90 degrees reads upwards, so its next line lies to the right (dx 6, dy 0).
        const double dx = std::sin(t.winkel * grad) * abstand, dy = std::cos(t.winkel * grad) * abstand;
        // The lines count from 1, and the second condition guards against a count larger than the
        // array.
        for (int z = 1; z <= t.zeilenanzahl && size_t(z) < t.zeilen.size(); ++z) {
            // An empty line writes no entity but keeps its space, since the offset depends on the
            // line's number.
            if (t.zeilen[size_t(z)].isEmpty()) continue;
            text(t.x + dx * (z - 1), t.y + dy * (z - 1), t.groesse, t.winkel, t.zeilen[size_t(z)],
                 attribute(t.ebene, t.farbe, 0));
            zaehlen(true);
        }
    }

    // Kinds without an entity, turned away before the walk.
    void satz(const model::tmessdaten&, model::Tobjektart) {}
    // The generic lambda in `element` calls `satz` for every record type the visitor knows, so
    // these empty overloads are needed for it to compile.
    void satz(const model::tgruppendaten&, model::Tobjektart) {}
    void satz(const model::Tbilddaten&, model::Tobjektart) {}
    void satz(const model::Tmetafiledaten&, model::Tobjektart) {}

    // A filled area as the screen shows it: a polygon's background, then its
    // plain fill or hatch, then its outline when it has one; only the part
    // that later areas leave uncovered.
    template <class D>
    void flaeche_schreiben(const D& d, model::Tobjektart art)
    {
        const Tzug z = umriss(d, art);
        const model::Tschraffurblock& h = d.schraffur;
        const QList<QPolygonF> bereich = sichtbarer_bereich(z);
        const bool schraffiert = !h.schraffurname.isEmpty();
        if constexpr (std::is_same_v<D, model::Tpolygondaten>) {
            // Written before the hatch, so that in the file's order the background lies beneath
            // the hatch lines.
            if (schraffiert && art == model::art_polygon && d.hintergrund == 1)
                schraffur_schreiben(bereich, true, QString(), 0, attribute(d.ebene, d.hintergrundfarbe, 1));
        }
        if (schraffiert) {
            // The fallback passes the uncut outline `z`, because `linienzug` does its own cutting
            // against the covers.
            if (!schraffur_schreiben(bereich, false, h.schraffurname, h.schraffurwinkel,
                                     attribute(d.ebene, d.farbe, 1)))
                linienzug(z, true, attribute(d.ebene, d.farbe, 1));
        } else if (!textur(h) && h.transparenz == 0) {
            schraffur_schreiben(bereich, true, QString(), 0, attribute(d.ebene, d.farbe, 1));
        } else if (h.rand != 1) {
            // Textures and see-through fills have no entity: their outline stands for them.
            linienzug(z, true, attribute(d.ebene, d.farbe, 1));
        }
        // For a filled element the border's style is the negated line style: -3 gives style 3, a
        // dotted border.
        if (h.rand == 1) linienzug(z, true, attribute(d.ebene, d.farbe, int16_t(-d.linienstil)));
    }

    // A texture the screen shows: one of the drawing's pictures.
    static bool textur(const model::Tschraffurblock& h)
    {
        // The texture number counts from 1 while the vector counts from 0, so 0 means no texture.
        // A number beyond the list or an empty picture does not count as a texture, and the area
        // is then treated as a plain fill.
        return h.texturnummer > 0 && size_t(h.texturnummer) <= pw.bildtexturbilder.size() &&
               !pw.bildtexturbilder[size_t(h.texturnummer - 1)].isNull();
    }

    // The area of an outline less the areas drawn over it later, as rings.
    QList<QPolygonF> sichtbarer_bereich(const Tzug& z) const
    {
        QPainterPath bereich = flaeche(z);
        if (bereich.isEmpty()) return {};
        const auto decken = deckung.nach(position, bereich.boundingRect());
        if (decken.empty()) return bereich.toSubpathPolygons();
        // Covers are taken away one after the other, so an area hidden by several together ends as
        // an empty list. `simplified` then resolves overlapping subpaths into plain rings before
        // they become hatch loops.
        for (const auto* d : decken) bereich = bereich.subtracted(d->pfad);
        return bereich.simplified().toSubpathPolygons();
    }

    // A HATCH entity over the rings (odd parity): a solid fill, or the lines
    // of the named hatch definition turned by `winkel` degrees. A plain white
    // fill is the paper: its part is done by the lines it cuts. False when
    // the hatch definition cannot be read (nothing written then; the caller
    // writes the outline in its place).
    bool schraffur_schreiben(const QList<QPolygonF>& ringe, bool voll, const QString& name, float winkel,
                             const DL_Attributes& a)
    {
        if (voll && a.getColor24() == 0xFFFFFF) return true;
        std::vector<std::vector<QPointF>> schleifen;
        for (const QPolygonF& r : ringe) {
            std::vector<QPointF> s(r.begin(), r.end());
            // A ring from a closed path repeats its first point, but the edges below join the last
            // corner to the first themselves; kept, the repeat would add an edge without length.
            if (s.size() > 1 && s.front() == s.back()) s.pop_back();
            if (s.size() >= 3) schleifen.push_back(std::move(s));
        }
        // Nothing visible is left. This counts as success, because the caller would answer false
        // by writing an outline.
        if (schleifen.empty()) return true;
        std::vector<std::array<double, 5>> linien; // angle, base x, base y, offset x, offset y
        std::vector<std::vector<double>> striche;
        if (!voll) {
            render::TMBSchraffur def;
            if (!def.laden(name)) return false;
            // Distances of a scale-dependent hatch are real lengths.
            const double je_mm = def.massstab ? 1.0 : faktor;
            // The turn is rounded to whole degrees.
            const int gedreht = platform::runden(winkel);
            for (int r = 1; r <= 6; ++r) {
                const render::Tschraffurrichtung& richtung = def.richtungen[size_t(r)];
                // The sum of the distances of all lines in use is the step after which the
                // direction's pattern repeats.
                double periode = 0;
                for (int j = 1; j <= 5; ++j)
                    if (richtung.linien[size_t(j)].aktiv != 0) periode += richtung.linien[size_t(j)].abstand;
                // Skips a direction without lines in use; with no positive period its lines would
                // repeat in place.
                if (!(periode > 0)) continue;
                // The sum is formed unsigned and read back as signed, so a negative turn works: 45
                // turned by -90 wraps around and comes back as -45.
                const double w = double(int32_t(richtung.winkel + uint32_t(gedreht)));
                // The unit normal of the hatch lines; base points and offsets are measured along
                // it.
                const double nx = -std::sin(w * grad), ny = std::cos(w * grad);
                double summe = 0;
                for (int j = 1; j <= 5; ++j) {
                    const render::Tschraffurlinie& l = richtung.linien[size_t(j)];
                    if (l.aktiv == 0) continue;
                    summe += l.abstand;
                    if (l.aktiv != 1) continue;
                    // Two lines with distances 2 and 3 at angle 0 have the normal (0, 1) and a
                    // period of 5. Their bases lie at y = 2 and y = 5, and each repeats every 5,
                    // all multiplied by `je_mm`. A line whose `aktiv` is neither 0 nor 1 widens
                    // the gap without being drawn.
                    linien.push_back({w, nx * summe * je_mm, ny * summe * je_mm, nx * periode * je_mm,
                                      ny * periode * je_mm});
                    // Kept in step with `linien`: entry i holds the dashes of line i. The hatch
                    // styles start one lower than those of `linientyp`, so 0 becomes 1,
                    // continuous.
                    striche.push_back(strichmuster(int16_t(l.stil + 1)));
                }
            }
            // A definition without a drawn line shows nothing on screen either.
            if (linien.empty()) return true;
        }
        dxf.writeHatch1(dw, DL_HatchData(int(schleifen.size()), voll, 1.0, 0.0, voll ? "SOLID" : musterbezeichnung(name)),
                        a);
        for (const auto& s : schleifen) {
            dxf.writeHatchLoop1(dw, DL_HatchLoopData(int(s.size())));
            for (size_t i = 0; i < s.size(); ++i) {
                const QPointF& p0 = s[i];
                // The modulo closes the loop: in a ring of four corners the last edge runs from
                // corner 3 to corner 0.
                const QPointF& p1 = s[(i + 1) % s.size()];
                dxf.writeHatchEdge(dw, DL_HatchEdgeData(X(p0.x()), Y(p0.y()), X(p1.x()), Y(p1.y())));
            }
            dxf.writeHatchLoop2(dw, DL_HatchLoopData(int(s.size())));
        }
        if (voll) {
            dxf.writeHatch2(dw, DL_HatchData(int(schleifen.size()), true, 1.0, 0.0, "SOLID"), a);
            return true;
        }
        // The pattern travels with the entity: each line of the definition,
        // its base and offset already turned, as the file format keeps them.
        dw.dxfInt(75, 0);
        dw.dxfInt(76, 2);
        // Angle 0 and scale 1, because the lines below are already turned and scaled.
        dw.dxfReal(52, 0.0);
        dw.dxfReal(41, 1.0);
        dw.dxfInt(77, 0);
        // The number of line definitions that follow; a reader takes exactly that many, so it must
        // match the loop. The same holds for the number of dashes in group 79.
        dw.dxfInt(78, int(linien.size()));
        for (size_t i = 0; i < linien.size(); ++i) {
            const auto& l = linien[i];
            dw.dxfReal(53, l[0]);
            dw.dxfReal(43, l[1]);
            dw.dxfReal(44, l[2]);
            dw.dxfReal(45, l[3]);
            dw.dxfReal(46, l[4]);
            dw.dxfInt(79, int(striche[i].size()));
            for (double s : striche[i]) dw.dxfReal(49, s);
        }
        dw.dxfInt(98, 0);
        return true;
    }

    // Dashes of a hatch line's style, in the file's units (a plain line: none).
    std::vector<double> strichmuster(int16_t stil) const
    {
        // The lengths repeat those in the LTYPE table of `dxf_exportieren`, so the two places
        // should be changed together. Positive is a dash, negative a gap and 0 a dot.
        const std::string typ = linientyp(stil);
        std::vector<double> v;
        if (typ == "DASHED") v = {5.0, -2.5};
        else if (typ == "DOT") v = {0.0, -1.5};
        else if (typ == "DASHDOT") v = {5.0, -1.5, 0.0, -1.5};
        for (double& s : v) s *= faktor;
        return v;
    }
    // The hatch's name without the installation code it carries in "()".
    static std::string musterbezeichnung(const QString& name)
    {
        // Cuts from the brackets on, so "Ziegel()7" becomes "Ziegel". A name that begins with them
        // is kept whole, since cutting would leave nothing. The definition itself is loaded under
        // the full name.
        const qsizetype klammer = name.indexOf(QStringLiteral("()"));
        const std::string n = dxfname(klammer > 0 ? name.left(klammer) : name);
        return n.empty() ? std::string("DRALMIN") : n;
    }

    bool passt(uint8_t ebene, uint8_t unterebene) const
    {
        // Layer and sublayer 0 stand for 1, as in `ebene_setzen` and `attribute`.
        const int e = ebene ? ebene : 1, u = unterebene ? unterebene : 1;
        if (pw.export_nur_ebene && e != pw.aktuelle_ebene) return false;
        if (pw.export_nur_unterebene && (e != pw.aktuelle_ebene || u != pw.aktuelle_unterebene)) return false;
        return true;
    }
    void zaehlen(bool geschrieben) { ++(geschrieben ? bericht.geschrieben : bericht.ausgelassen); }

    void ebene_setzen(uint8_t ebene)
    {
        const int e = ebene ? ebene : 1;
        // A layer's own scale comes first, and 0 there means the drawing's scale. A result that is
        // not positive becomes 1, which keeps sizes and hatch distances from collapsing or turning
        // negative.
        const double m = pw.ebenenmassstab[size_t(e)] != 0 ? pw.ebenenmassstab[size_t(e)] : pw.massstab;
        faktor = m > 0 ? m : 1;
    }
    // Coordinates are measured from the drawing's zero point and then scaled: with the zero point
    // at 100 and a factor of 0.5, x = 120 becomes 10.
    double X(double x) const { return (x - pw.nullpunkt_x) * faktor; }
    // The subtraction is reversed because DXF counts y upwards: a point 30 above the zero point
    // comes out as 15 at a factor of 0.5.
    double Y(double y) const { return (pw.nullpunkt_y - y) * faktor; }

    DL_Attributes attribute(uint8_t ebene, TColor farbe, int16_t stil) const
    {
        // Packed as 0xRRGGBB: red 255, green 128, blue 0 give 0xFF8000. The white test in
        // `schraffur_schreiben` depends on this order.
        const int echt = platform::rot(farbe) << 16 | platform::gruen(farbe) << 8 | platform::blau(farbe);
        return DL_Attributes(ebenen[size_t(ebene ? ebene : 1)], aci_farbe(farbe), echt, -1, linientyp(stil));
    }

    // A chain of points as the screen shows it: the parts later areas cover
    // are cut away. A piece of one segment is a LINE, a longer one a
    // polyline (closed when nothing of a closed outline was cut).
    void linienzug(Tzug z, bool geschlossen, const DL_Attributes& a)
    {
        // The outline is closed before the box is taken and the parts are cut, so that the closing
        // segment is cut like the others.
        if (geschlossen && z.size() > 2 && z.front() != z.back()) z.push_back(z.front());
        const auto decken = deckung.nach(position, rahmen(z));
        const std::vector<Tzug> teile = sichtbare_teile(z, decken);
        for (const Tzug& t : teile) {
            const bool ganz = teile.size() == 1 && t.size() == z.size() && geschlossen;
            if (t.size() == 2 && !ganz) {
                dxf.writeLine(dw, DL_LineData(X(t[0].x()), Y(t[0].y()), 0, X(t[1].x()), Y(t[1].y()), 0), a);
                continue;
            }
            punkte.clear();
            for (const QPointF& q : t) punkte.emplace_back(q.x(), q.y());
            polylinie(ganz, a);
        }
    }

    // Writes the points left in `punkte`, which the caller fills beforehand in world coordinates;
    // the conversion happens here. The repeated point has to go first, because the vertex count is
    // part of the polyline's opening record.
    void polylinie(bool geschlossen, const DL_Attributes& a)
    {
        // A closed outline whose last point repeats the first keeps it once.
        if (geschlossen && punkte.size() > 2 && punkte.front() == punkte.back()) punkte.pop_back();
        dxf.writePolyline(dw, DL_PolylineData(int(punkte.size()), 0, 0, geschlossen ? 1 : 0), a);
        for (const auto& [x, y] : punkte) dxf.writeVertex(dw, DL_VertexData(X(x), Y(y), 0, 0));
        dxf.writePolylineEnd(dw);
    }

    void bogen(const model::tbogendaten& b)
    {
        const DL_Attributes a = attribute(b.ebene, b.farbe, b.linienstil);
        const double cx = X(b.mx), cy = Y(b.my);
        const double rx = b.rx * faktor, ry = b.ry * faktor;
        const double spanne = double(b.endwinkel) - double(b.startwinkel);
        const bool voll = spanne >= 360 || spanne <= 0;
        // The tolerance grows with the radius, so rounding in the scaled radii does not turn a
        // large circle into an ellipse.
        if (std::abs(rx - ry) <= 1e-9 * std::max(1.0, rx)) {
            if (voll) {
                dxf.writeCircle(dw, DL_CircleData(cx, cy, 0, rx), a);
            } else {
                // The sum stays in degrees. Since `Y` turns the axis over, the angles run
                // anticlockwise in the file as they do in the drawing.
                dxf.writeArc(dw, DL_ArcData(cx, cy, 0, rx, double(b.startwinkel) + b.drehwinkel,
                                            double(b.endwinkel) + b.drehwinkel), a);
            }
            return;
        }
        // The axis of rx turned by the rotation; a longer ry makes that axis
        // the major one, its parameters a quarter turn back.
        const double d = b.drehwinkel * grad;
        double mx, my, verhaeltnis, versatz = 0;
        if (rx >= ry) {
            mx = rx * std::cos(d);
            my = rx * std::sin(d);
            verhaeltnis = rx > 0 ? ry / rx : 1;
        } else {
            mx = -ry * std::sin(d);
            my = ry * std::cos(d);
            verhaeltnis = rx / ry;
            // With rx 5, ry 10 and no rotation the major axis is (0, 10) and the ratio 0.5. The
            // start angle 0 becomes the parameter -90, which again gives the point (5, 0) from the
            // centre.
            versatz = -90;
        }
        // Unlike the arc above, the ellipse takes its parameters in radians.
        const double s = voll ? 0 : (b.startwinkel + versatz) * grad;
        const double e = voll ? 2 * 3.14159265358979323846 : (b.endwinkel + versatz) * grad;
        dxf.writeEllipse(dw, DL_EllipseData(cx, cy, 0, mx, my, 0, verhaeltnis, s, e), a);
    }

    void text(double x, double y, double hoehe, double winkel, const QString& s, const DL_Attributes& a)
    {
        // Our position is the top-left of the text cell: DXF's top-left alignment.
        const double px = X(x), py = Y(y);
        dxf.writeText(dw,
                      DL_TextData(px, py, 0, px, py, 0, hoehe * faktor, 1.0, 0, 0, 3, dxfname_text(s), "Standard",
                                  winkel * grad),
                      a);
    }
    static std::string dxfname_text(const QString& s)
    {
        QString t = s;
        // A DXF value ends with its line, so a break inside the text would shift every pair of
        // code and value after it.
        t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return platform::nach_ansi(t).toStdString();
    }

    DL_Dxf& dxf;
    DL_WriterA& dw;
    // A reference: the list of layer names must outlive the writer. It is indexed by layer number,
    // and entry 0 stays unused.
    const std::vector<std::string>& ebenen;
    std::vector<std::pair<double, double>> punkte;
    double faktor = 1;
    int32_t position = 0; // the element being written
    Tdeckung deckung;
};

} // namespace

// Returns true only once the file is written. On failure the reason goes to `fehler` and `bericht`
// stays untouched; both may be null.
bool dxf_exportieren(const QString& pfad, QString* fehler, Tdxfbericht* bericht)
{
    auto scheitern = [&](const QString& grund) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden. %2")
                          .arg(QDir::toNativeSeparators(pfad), grund);
        return false;
    };
    if (!QFileInfo(pfad).absoluteDir().exists()) return scheitern(QStringLiteral("Der Ordner ist nicht vorhanden."));

    // One entry more than there are layers, because layers count from 1.
    std::vector<std::string> ebenen(size_t(model::ebenenanzahl) + 1);
    QHash<QString, int> vergeben;
    for (int l = 1; l <= model::ebenenanzahl; ++l) {
        QString n = pw.ebenennamen[size_t(l)].trimmed();
        if (n.isEmpty()) n = QStringLiteral("Ebene %1").arg(l);
        // Two layers of one name stay apart.
        if (vergeben.contains(n.toUpper())) n += QStringLiteral(" (%1)").arg(l);
        vergeben.insert(n.toUpper(), l);
        ebenen[size_t(l)] = dxfname(n);
    }

    Tdxfbericht b;
    // dxflib's default version is the one written (AC1015).
    DL_Dxf dxf;
    Tspeicherschreiber schreiber;
    {
        Tspeicherschreiber* dw = &schreiber;
        dxf.writeHeader(*dw);
        // `writeHeader` leaves its section open, so further variables can follow until
        // `sectionEnd`.
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4); // millimetres
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1);
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        double strich[] = {5.0, -2.5};
        double punkt[] = {0.0, -1.5};
        double strichpunkt[] = {5.0, -1.5, 0.0, -1.5};
        dw->tableLinetypes(6);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        // The two numbers before the dashes are their count and the length of one period, gaps
        // included: 5 + 2.5 = 7.5 here, and 5 + 1.5 + 0 + 1.5 = 8 for DASHDOT.
        dxf.writeLinetype(*dw, DL_LinetypeData("DASHED", "__ __ __", 0, 2, 7.5, strich));
        dxf.writeLinetype(*dw, DL_LinetypeData("DOT", ". . . .", 0, 2, 1.5, punkt));
        dxf.writeLinetype(*dw, DL_LinetypeData("DASHDOT", "__ . __ .", 0, 4, 8.0, strichpunkt));
        dw->tableEnd();

        int benutzt = 0;
        // Counts by the same condition as the loop that writes the layers; the two must change
        // together or the table's count is wrong. The first layer is always written, and layer "0"
        // is the one added below.
        for (int l = 1; l <= model::ebenenanzahl; ++l) benutzt += !pw.ebenennamen[size_t(l)].isEmpty() || l == 1;
        dw->tableLayers(benutzt + 1);
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
        for (int l = 1; l <= model::ebenenanzahl; ++l)
            if (!pw.ebenennamen[size_t(l)].isEmpty() || l == 1)
                dxf.writeLayer(*dw, DL_LayerData(ebenen[size_t(l)], 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
        dw->tableEnd();

        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "arial.ttf", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 2.5, 0.625, 0.625, 0.625, 2.5);
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();

        dw->sectionBlocks();
        dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Model_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space0");
        dw->sectionEnd();

        dw->sectionEntities();
        Tdxfschreiber s(dxf, *dw, ebenen);
        s.decken_sammeln();
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p)) s.element(p);
        // Copied out because the writer object ends with this block.
        b = s.bericht;
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
    }
    const QByteArray daten = QByteArray::fromStdString(schreiber.text);
    // The size is known only now, after the whole text has been built.
    b.bytes = daten.size();
    // Only a complete file replaces the old one.
    QString grund;
    if (!platform::datei_sicher_schreiben(pfad, daten, false, &grund)) return scheitern(grund);
    if (bericht) *bericht = b;
    return true;
}

#else

// Variant for a build without dxflib: it touches no file, sets the message if one is wanted, and
// always returns false.
bool dxf_exportieren(const QString& pfad, QString* fehler, Tdxfbericht*)
{
    if (fehler) *fehler = QStringLiteral("DXF-Dateien können in dieser Version nicht geschrieben werden.");
    (void)pfad;
    return false;
}

#endif

} // namespace files
