// SVG reader for the shapes of plans: lines, polylines, polygons,
// rectangles, circles, ellipses, paths (curves and arcs flattened) and texts,
// with group transforms and stroke colours. Units become millimetres (the
// root's width in mm over its view box, else 96 pixels to the inch); y is
// turned upwards. Each stroke colour is its own layer.

#include "files/cad_import.h"

#include <QColor>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace files {

namespace {

constexpr double pi = 3.14159265358979323846;
// Chords per Bézier curve, whatever its size; a higher value smooths large curves but uses up the
// point limit sooner.
constexpr int kurvenschritte = 16;

// An affine map in the order of SVG's matrix(a b c d e f); the defaults are the identity, so an
// unset Tm changes nothing.
struct Tm {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Tm nach(const Tm& m) const // first m, then this
    {
        return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d, a * m.e + c * m.f + e,
                b * m.e + d * m.f + f};
    }
    void an(double x, double y, double& ox, double& oy) const
    {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
};

// What an element hands down to its children. Each element starts from a copy of its parent's
// values. Both colours begin as black, so a shape that names no stroke comes out black even with a
// red fill; the fill is used for it when the stroke is "none".
struct Tstil {
    Tm m;
    QString strich = QStringLiteral("black");
    QString fuellung = QStringLiteral("black");
    double schrift = 16;
};

// Collects the numbers of a text and skips whatever stands between them. A sign or a second point
// starts a new number, as SVG allows: "10-5" gives 10 and -5, "1.5.5" gives 1.5 and 0.5. Values
// that are not finite are dropped.
std::vector<double> zahlen(QStringView s)
{
    std::vector<double> w;
    static const QRegularExpression z(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    auto it = z.globalMatch(s);
    while (it.hasNext()) {
        bool ok = false;
        const double v = it.next().captured(0).toDouble(&ok);
        if (ok && std::isfinite(v)) w.push_back(v);
        // Stops a huge list from filling the memory; no drawing may use more points than this
        // anyway.
        if (w.size() > size_t(cad_hoechstpunkte)) break;
    }
    return w;
}

// A length in pixels at 96 to the inch: "25.4mm" gives 96 and "72pt" gives 96 too. A bare number
// or one in px passes unchanged. Text without a number gives vorgabe.
double laenge(const QString& s, double vorgabe = 0)
{
    const auto w = zahlen(s);
    if (w.empty()) return vorgabe;
    double v = w[0];
    if (s.endsWith(QLatin1String("mm"))) v *= 96 / 25.4;
    else if (s.endsWith(QLatin1String("cm"))) v *= 96 / 2.54;
    else if (s.endsWith(QLatin1String("in"))) v *= 96;
    else if (s.endsWith(QLatin1String("pt"))) v *= 96 / 72.0;
    return v;
}

// Multiplies the listed transforms into one matrix. An entry with too few numbers leaves n as the
// identity and so has no effect.
Tm transform_lesen(const QString& t)
{
    Tm m;
    static const QRegularExpression r(QStringLiteral("(matrix|translate|scale|rotate|skewX|skewY)\\s*\\(([^)]*)\\)"));
    auto it = r.globalMatch(t);
    while (it.hasNext()) {
        const auto g = it.next();
        const QString art = g.captured(1);
        const auto w = zahlen(g.captured(2));
        Tm n;
        if (art == QLatin1String("matrix") && w.size() >= 6) {
            n = {w[0], w[1], w[2], w[3], w[4], w[5]};
        } else if (art == QLatin1String("translate") && !w.empty()) {
            n.e = w[0];
            n.f = w.size() > 1 ? w[1] : 0;
        } else if (art == QLatin1String("scale") && !w.empty()) {
            n.a = w[0];
            n.d = w.size() > 1 ? w[1] : w[0];
        } else if (art == QLatin1String("rotate") && !w.empty()) {
            const double r2 = w[0] * pi / 180, co = std::cos(r2), si = std::sin(r2);
            Tm rot{co, si, -si, co, 0, 0};
            if (w.size() >= 3) {
                // Turning about a point: zurueck moves the centre to the origin, rot turns, hin
                // moves it back.
                const Tm hin{1, 0, 0, 1, w[1], w[2]}, zurueck{1, 0, 0, 1, -w[1], -w[2]};
                rot = hin.nach(rot.nach(zurueck));
            }
            n = rot;
        } else if (art == QLatin1String("skewX") && !w.empty()) {
            n.c = std::tan(w[0] * pi / 180);
        } else if (art == QLatin1String("skewY") && !w.empty()) {
            n.b = std::tan(w[0] * pi / 180);
        }
        // The new entry goes on the inside, so the last one in the text acts first on a point.
        // With "translate(10) scale(2)", x = 3 becomes 6 and then 16.
        m = m.nach(n);
    }
    return m;
}

// Reads one SVG document into the drawing it was given. lesen walks the elements and keeps the
// inherited styles, form picks the shape, and polylinie, ellipse and text create an element with
// neu and add its points with punkt. The points of an element must follow one another in z.punkte,
// so it has to be completed before the next one is begun.
class Tsvg {
public:
    explicit Tsvg(Tcadzeichnung& z) : z(z) {}

    // False when the first element is not "svg" or the XML is broken. Elements read before an
    // error remain in the drawing, so the caller has to go by the result.
    bool lesen(const QByteArray& daten)
    {
        QXmlStreamReader x(daten);
        // One style for each open element, the innermost last. Every start tag that is pushed must
        // be matched by one pop, or later elements would inherit from the wrong parent.
        std::vector<Tstil> stapel;
        bool wurzel = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement()) {
                if (!stapel.empty()) stapel.pop_back();
                continue;
            }
            if (!x.isStartElement()) continue;
            const auto at = x.attributes();
            Tstil s = stapel.empty() ? Tstil{} : stapel.back();
            if (!wurzel) {
                if (x.name() != QLatin1String("svg")) return false;
                wurzel = true;
                // The step to millimetres enters once, at the root, and reaches all shapes through
                // the inherited matrix.
                s.m = wurzelmatrix(at);
            }
            // Own attributes replace what was copied from the parent; the copy on the stack of the
            // parent stays as it was, so siblings are not affected.
            stil_lesen(at, s);
            if (at.hasAttribute(QLatin1String("transform")))
                s.m = s.m.nach(transform_lesen(at.value(QLatin1String("transform")).toString()));
            const QStringView n = x.name();
            if (n == QLatin1String("text")) {
                // Not pushed, because the reader goes past the end tag inside and the pop above
                // would never see it.
                text(x, s);
                continue; // readElementText consumed the end tag
            }
            stapel.push_back(s);
            if (n == QLatin1String("defs") || n == QLatin1String("clipPath") || n == QLatin1String("mask") ||
                n == QLatin1String("symbol") || n == QLatin1String("pattern") || n == QLatin1String("marker")) {
                // Definitions are not drawn where they stand. Skipping also consumes the end tag,
                // so the style pushed just before is taken off by hand.
                x.skipCurrentElement();
                stapel.pop_back();
                continue;
            }
            form(n, at, s);
            // At the point limit the reading stops without an error, and the part read so far
            // counts as a successful import.
            if (int64_t(z.punkte.size()) >= cad_hoechstpunkte) break;
        }
        return wurzel && !x.hasError();
    }

private:
    // The matrix that all others are multiplied into. For width "210mm" and a view box 210 wide,
    // laenge gives 793.7 pixels, back in millimetres 210, divided by 210 one millimetre per unit.
    static Tm wurzelmatrix(const QXmlStreamAttributes& at)
    {
        // Millimetres per user unit; y turned upwards.
        double mm = 25.4 / 96;
        const QString breite = at.value(QLatin1String("width")).toString();
        const auto vb = zahlen(at.value(QLatin1String("viewBox")));
        Tm m;
        // A width in percent says nothing about real size, so it leaves the 96 pixels to the inch
        // in force, as does a view box that is incomplete or has no width.
        if (vb.size() == 4 && vb[2] > 0 && !breite.isEmpty() && !breite.endsWith(QLatin1Char('%')))
            mm = laenge(breite) * 25.4 / 96 / vb[2];
        if (!(mm > 0) || !std::isfinite(mm)) mm = 25.4 / 96;
        m.a = mm;
        m.d = -mm;
        // Moves the upper left corner of the view box to the origin. With a top edge of 10 and a
        // scale of 1, y = 10 becomes 0 and y = 30 becomes -20, so the drawing lies below the x
        // axis.
        if (vb.size() == 4) {
            m.e = -vb[0] * mm;
            m.f = vb[1] * mm;
        }
        return m;
    }
    static void stil_lesen(const QXmlStreamAttributes& at, Tstil& s)
    {
        if (at.hasAttribute(QLatin1String("stroke"))) s.strich = at.value(QLatin1String("stroke")).toString();
        if (at.hasAttribute(QLatin1String("fill"))) s.fuellung = at.value(QLatin1String("fill")).toString();
        if (at.hasAttribute(QLatin1String("font-size"))) s.schrift = laenge(at.value(QLatin1String("font-size")).toString(), s.schrift);
        // Read after the plain attributes so that the style text wins over them, as in CSS.
        const QString style = at.value(QLatin1String("style")).toString();
        for (const QString& teil : style.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype p = teil.indexOf(QLatin1Char(':'));
            if (p < 0) continue;
            const QString k = teil.left(p).trimmed(), v = teil.mid(p + 1).trimmed();
            if (k == QLatin1String("stroke")) s.strich = v;
            else if (k == QLatin1String("fill")) s.fuellung = v;
            else if (k == QLatin1String("font-size")) s.schrift = laenge(v, s.schrift);
        }
    }

    // Appends an element without points and returns it. The pointer goes into the vector z.modell
    // and is valid only until the next element is appended.
    Tcadelement* neu(Tcadart art, const Tstil& s, bool text = false)
    {
        // Texts take the fill colour and shapes the stroke; where that is "none", the other one
        // steps in, so that a filled shape without outline is still seen. References to gradients
        // ("url...") and names QColor does not know become black.
        QString farbe = text ? s.fuellung : s.strich;
        if (farbe == QLatin1String("none") || farbe.isEmpty()) farbe = text ? s.strich : s.fuellung;
        if (farbe == QLatin1String("none") || farbe.isEmpty() || farbe.startsWith(QLatin1String("url"))) farbe = QStringLiteral("black");
        QColor c = QColor::fromString(farbe);
        if (!c.isValid()) c = Qt::black;
        Tcadelement e;
        e.art = art;
        e.echtfarbe = c.red() << 16 | c.green() << 8 | c.blue();
        e.farbe = 7;
        // The name comes from the parsed colour, not from the text, so "red" and "#f00" both ask
        // for the layer "#FF0000".
        e.ebene = z.ebene(c.name().toUpper().toStdString());
        e.erster = uint32_t(z.punkte.size());
        z.modell.push_back(e);
        return &z.modell.back();
    }
    void punkt(Tcadelement* e, const Tm& m, double x, double y)
    {
        double ox, oy;
        m.an(x, y, ox, oy);
        // The count goes up only for a point the drawing has accepted, so it stays in step with
        // z.punkte.
        if (z.punkt(ox, oy, 0)) ++e->anzahl;
    }
    // Fewer than two points make no line and leave no element. The flags join bit 1 for a closed
    // line with the marks pfad passes in flach.
    void polylinie(const std::vector<std::pair<double, double>>& p, bool zu, const Tstil& s, uint8_t flach = 0)
    {
        if (p.size() < 2) return;
        auto* e = neu(Tcadart::polylinie, s);
        e->flags = uint8_t((zu ? 1 : 0) | flach);
        for (const auto& [x, y] : p) punkt(e, s.m, x, y);
        // The drawing may have refused points; an element left with fewer than two is taken out
        // again. It is still the last one, because nothing was appended since neu.
        if (e->anzahl < 2) z.modell.pop_back();
    }
    // Keeps a true circle or ellipse as long as the matrix has no rotation or skew; otherwise the
    // outline becomes a closed polyline. Radii that are zero, negative or not a number draw
    // nothing.
    void ellipse(double cx, double cy, double rx, double ry, const Tstil& s)
    {
        if (!(rx > 0) || !(ry > 0)) return;
        const Tm& m = s.m;
        if (m.b == 0 && m.c == 0) {
            const double ax = rx * std::abs(m.a), ay = ry * std::abs(m.d);
            // Compared with a relative tolerance, since scaling both radii may differ in the last
            // digits. The absolute values above let the mirrored y axis through.
            if (std::abs(ax - ay) <= 1e-12 * std::max(ax, ay)) {
                auto* e = neu(Tcadart::kreis, s);
                e->a = ax;
                punkt(e, m, cx, cy);
                return;
            }
            auto* e = neu(Tcadart::ellipse, s);
            punkt(e, m, cx, cy);
            // The longer half axis is stored as a second point, relative to the centre, together
            // with the ratio of shorter to longer. Radii 10 and 5 give the point (10, 0) and 0.5;
            // radii 5 and 10 give (0, 10) and 0.5.
            if (ax >= ay) {
                e->a = ay / ax;
                if (z.punkt(ax, 0, 0)) ++e->anzahl;
            } else {
                e->a = ax / ay;
                if (z.punkt(0, ay, 0)) ++e->anzahl;
            }
            e->b = 0;
            e->c = 2 * pi;
            return;
        }
        std::vector<std::pair<double, double>> p;
        // 64 steps of pi / 32 make a full turn; the closing flag draws the last side, so the first
        // point is not repeated.
        for (int i = 0; i < 64; ++i)
            p.emplace_back(cx + rx * std::cos(i * pi / 32), cy + ry * std::sin(i * pi / 32));
        polylinie(p, true, s);
    }

    // Turns one element into its shape. Names not listed, such as "g", draw nothing, but their
    // style is already on the stack for the children.
    void form(QStringView n, const QXmlStreamAttributes& at, const Tstil& s)
    {
        auto w = [&](const char* name) { return laenge(at.value(QLatin1String(name)).toString()); };
        if (n == QLatin1String("line")) {
            polylinie({{w("x1"), w("y1")}, {w("x2"), w("y2")}}, false, s);
        } else if (n == QLatin1String("polyline") || n == QLatin1String("polygon")) {
            const auto v = zahlen(at.value(QLatin1String("points")));
            std::vector<std::pair<double, double>> p;
            // A single number left over at the end has no partner and is dropped.
            for (size_t i = 0; i + 1 < v.size(); i += 2) p.emplace_back(v[i], v[i + 1]);
            polylinie(p, n == QLatin1String("polygon"), s);
        } else if (n == QLatin1String("rect")) {
            const double x = w("x"), y = w("y"), b = w("width"), h = w("height");
            if (b > 0 && h > 0) polylinie({{x, y}, {x + b, y}, {x + b, y + h}, {x, y + h}}, true, s);
        } else if (n == QLatin1String("circle")) {
            ellipse(w("cx"), w("cy"), w("r"), w("r"), s);
        } else if (n == QLatin1String("ellipse")) {
            ellipse(w("cx"), w("cy"), w("rx"), w("ry"), s);
        } else if (n == QLatin1String("path")) {
            pfad(at.value(QLatin1String("d")).toString(), s);
        }
    }

    void text(QXmlStreamReader& x, const Tstil& s)
    {
        // Must be read before readElementText, after which the reader stands on the end tag and
        // has no attributes.
        const auto at = x.attributes();
        const auto xs = zahlen(at.value(QLatin1String("x"))), ys = zahlen(at.value(QLatin1String("y")));
        const QString inhalt = x.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        if (inhalt.isEmpty()) return;
        auto* e = neu(Tcadart::text, s, true);
        // The height of capitals is about 0.7 of the font size.
        const double sx = std::hypot(s.m.a, s.m.b), sy = std::hypot(s.m.c, s.m.d);
        // The second column of the matrix gives the scale along the height: font size 10 at a
        // scale of 0.5 gives 10 * 0.7 * 0.5 = 3.5.
        e->a = s.schrift * 0.7 * sy;
        // Angle of the transformed x axis in degrees. rotate(30) turns clockwise in SVG; with the
        // y axis turned upwards by the root matrix it comes out as -30.
        e->b = std::atan2(s.m.b, s.m.a) * 180 / pi;
        (void)sx;
        e->verweis = int32_t(z.texte.size());
        z.texte.push_back(inhalt.toUtf8().toStdString());
        punkt(e, s.m, xs.empty() ? 0 : xs[0], ys.empty() ? 0 : ys[0]);
    }

    // Path data: every subpath becomes a polyline, curves and arcs flattened.
    void pfad(const QString& d, const Tstil& s)
    {
        // The points of the current subpath in user units; the matrix is applied later, in
        // polylinie.
        std::vector<std::pair<double, double>> p;
        double cx = 0, cy = 0, sx = 0, sy = 0, kx = 0, ky = 0; // current, subpath start, last control point
        QChar vorher;
        qsizetype i = 0;
        // Every subpath after the first is a further part of the flattened path.
        bool erster_teil = true;
        // Ends the current subpath. erster_teil changes only when an element really came about, so
        // a lone "M" at the start does not make the next subpath a continuation of nothing.
        auto ende_teil = [&](bool zu) {
            const size_t vorher_anzahl = z.modell.size();
            polylinie(p, zu, s, erster_teil ? cad_flach : cad_flach | cad_flach_teil);
            if (z.modell.size() > vorher_anzahl) erster_teil = false;
            p.clear();
        };
        // Reads the next number at i and moves i behind it. A second point or a sign ends the
        // number, and an "e" without digits after it is left for the next step. False when no
        // number stands there.
        auto zahl = [&](double& v) {
            while (i < d.size() && (d[i].isSpace() || d[i] == QLatin1Char(','))) ++i;
            qsizetype j = i;
            if (j < d.size() && (d[j] == QLatin1Char('-') || d[j] == QLatin1Char('+'))) ++j;
            bool punkt_da = false;
            const qsizetype start = j;
            while (j < d.size() && (d[j].isDigit() || (d[j] == QLatin1Char('.') && !punkt_da))) {
                punkt_da |= d[j] == QLatin1Char('.');
                ++j;
            }
            if (j == start) return false;
            if (j < d.size() && (d[j] == QLatin1Char('e') || d[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < d.size() && (d[k] == QLatin1Char('-') || d[k] == QLatin1Char('+'))) ++k;
                if (k < d.size() && d[k].isDigit()) {
                    j = k;
                    while (j < d.size() && d[j].isDigit()) ++j;
                }
            }
            bool ok = false;
            v = QStringView(d).mid(i, j - i).toDouble(&ok);
            i = j;
            return ok && std::isfinite(v);
        };
        // An arc flag is a single digit that may touch its neighbours: in "a5 5 0 0110 10" the
        // flags are 0 and 1 and the number 10 follows, where zahl would read 0110.
        auto flag = [&](double& v) {
            while (i < d.size() && (d[i].isSpace() || d[i] == QLatin1Char(','))) ++i;
            if (i < d.size() && (d[i] == QLatin1Char('0') || d[i] == QLatin1Char('1'))) {
                v = d[i] == QLatin1Char('1');
                ++i;
                return true;
            }
            return false;
        };
        // Adds a point and makes it the current one. The start point goes in only with the first
        // segment, so a line that follows "Z" without an "M" begins at the start of the closed
        // subpath.
        auto dazu = [&](double x, double y) {
            if (p.empty()) p.emplace_back(cx, cy);
            p.emplace_back(x, y);
            cx = x;
            cy = y;
        };
        QChar befehl;
        while (i < d.size()) {
            while (i < d.size() && (d[i].isSpace() || d[i] == QLatin1Char(','))) ++i;
            if (i >= d.size()) break;
            if (d[i].isLetter()) {
                befehl = d[i++];
            } else if (befehl.isNull()) {
                // Happens at the very start or after "Z", where p is empty, so no points are lost
                // by leaving.
                return;
            }
            const bool rel = befehl.isLower();
            const QChar g = befehl.toUpper();
            // For lower case letters the values count from the current point. It is copied here,
            // because dazu moves cx and cy while a segment is being added.
            const double ox = rel ? cx : 0, oy = rel ? cy : 0;
            double a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0;
            if (g == QLatin1Char('Z')) {
                ende_teil(true);
                cx = sx;
                cy = sy;
                // "Z" takes no numbers; without this reset a number after it would run the command
                // again and never move i on.
                befehl = QChar();
                vorher = g;
                continue;
            }
            bool ok = true;
            if (g == QLatin1Char('M')) {
                // Faulty data ends the path here and at the returns below, but what was read up to
                // that place is still drawn.
                if (!(zahl(a1) && zahl(a2))) return ende_teil(false);
                ende_teil(false);
                cx = sx = ox + a1;
                cy = sy = oy + a2;
                befehl = rel ? QLatin1Char('l') : QLatin1Char('L'); // further pairs are lines
            } else if (g == QLatin1Char('L')) {
                if ((ok = zahl(a1) && zahl(a2))) dazu(ox + a1, oy + a2);
            } else if (g == QLatin1Char('H')) {
                if ((ok = zahl(a1))) dazu(ox + a1, cy);
            } else if (g == QLatin1Char('V')) {
                if ((ok = zahl(a1))) dazu(cx, oy + a1);
            } else if (g == QLatin1Char('C') || g == QLatin1Char('S')) {
                double x1, y1;
                if (g == QLatin1Char('C')) {
                    ok = zahl(a1) && zahl(a2) && zahl(a3) && zahl(a4) && zahl(a5) && zahl(a6);
                    x1 = ox + a1;
                    y1 = oy + a2;
                } else {
                    ok = zahl(a3) && zahl(a4) && zahl(a5) && zahl(a6);
                    const bool folgt = vorher == QLatin1Char('C') || vorher == QLatin1Char('S');
                    // The smooth form mirrors the last control point at the current point: cx = 10
                    // and kx = 7 give 13. After any other kind of command there is nothing to
                    // mirror and the current point serves.
                    x1 = folgt ? 2 * cx - kx : cx;
                    y1 = folgt ? 2 * cy - ky : cy;
                }
                if (ok) {
                    // The start point must be copied before the loop, since every call of dazu
                    // changes cx and cy.
                    const double x0 = cx, y0 = cy, x2 = ox + a3, y2 = oy + a4, x3 = ox + a5, y3 = oy + a6;
                    for (int k = 1; k <= kurvenschritte; ++k) {
                        const double t = double(k) / kurvenschritte, u = 1 - t;
                        dazu(u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
                             u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3);
                    }
                    // The second control point is the one a following "S" mirrors; for "Q" and "T"
                    // it is the single one.
                    kx = x2;
                    ky = y2;
                }
            } else if (g == QLatin1Char('Q') || g == QLatin1Char('T')) {
                double x1, y1;
                if (g == QLatin1Char('Q')) {
                    ok = zahl(a1) && zahl(a2) && zahl(a3) && zahl(a4);
                    x1 = ox + a1;
                    y1 = oy + a2;
                } else {
                    ok = zahl(a3) && zahl(a4);
                    const bool folgt = vorher == QLatin1Char('Q') || vorher == QLatin1Char('T');
                    x1 = folgt ? 2 * cx - kx : cx;
                    y1 = folgt ? 2 * cy - ky : cy;
                }
                if (ok) {
                    const double x0 = cx, y0 = cy, x2 = ox + a3, y2 = oy + a4;
                    for (int k = 1; k <= kurvenschritte; ++k) {
                        const double t = double(k) / kurvenschritte, u = 1 - t;
                        dazu(u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2);
                    }
                    kx = x1;
                    ky = y1;
                }
            } else if (g == QLatin1Char('A')) {
                ok = zahl(a1) && zahl(a2) && zahl(a3) && flag(a4) && flag(a5) && zahl(a6) && zahl(a7);
                // The start is passed by value, so the points that bogen adds through dazu do not
                // move it.
                if (ok) bogen(cx, cy, a1, a2, a3, a4 != 0, a5 != 0, ox + a6, oy + a7, dazu);
            } else {
                return ende_teil(false);
            }
            if (!ok) return ende_teil(false);
            vorher = g;
        }
        ende_teil(false);
    }

    // An elliptical arc from (x1, y1) to (x2, y2), by the endpoint rules of SVG.
    template <class F>
    static void bogen(double x1, double y1, double rx, double ry, double phi_grad, bool gross, bool positiv, double x2,
                      double y2, F& dazu)
    {
        rx = std::abs(rx);
        ry = std::abs(ry);
        // A zero radius gives a straight line. Equal end points have to leave here as well, as the
        // centre would come out of a division by zero.
        if (rx == 0 || ry == 0 || (x1 == x2 && y1 == y2)) return dazu(x2, y2);
        const double phi = phi_grad * pi / 180, co = std::cos(phi), si = std::sin(phi);
        const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
        const double x1p = co * dx + si * dy, y1p = -si * dx + co * dy;
        const double l = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
        // Radii too small to reach both ends grow by the same factor. From (0, 0) to (10, 0) with
        // radius 3, l is 25 / 9, the factor 5 / 3 and the new radius 5.
        if (l > 1) {
            rx *= std::sqrt(l);
            ry *= std::sqrt(l);
        }
        double q = (rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p) /
                   (rx * rx * y1p * y1p + ry * ry * x1p * x1p);
        // After the enlargement the quotient is zero up to rounding and may fall just below, which
        // the root could not take. The sign picks one of the two possible centres.
        q = std::sqrt(std::max(0.0, q)) * (gross == positiv ? -1 : 1);
        const double cxp = q * rx * y1p / ry, cyp = -q * ry * x1p / rx;
        const double cx = co * cxp - si * cyp + (x1 + x2) / 2, cy = si * cxp + co * cyp + (y1 + y2) / 2;
        auto winkel = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const double t1 = winkel(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
        double dt = winkel((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
        // atan2 gives the shorter way round; a full turn is added or taken off where the sweep
        // flag asks for the other direction.
        if (!positiv && dt > 0) dt -= 2 * pi;
        if (positiv && dt < 0) dt += 2 * pi;
        // No chord spans more than pi / 16, so a half circle takes about 16 and a tiny arc still
        // has two.
        const int n = std::max(2, int(std::ceil(std::abs(dt) / (pi / 16))));
        for (int k = 1; k <= n; ++k) {
            const double t = t1 + dt * k / n;
            dazu(cx + rx * std::cos(t) * co - ry * std::sin(t) * si, cy + rx * std::cos(t) * si + ry * std::sin(t) * co);
        }
    }

    Tcadzeichnung& z;
};

} // namespace

// Empties z before reading, so nothing of an earlier drawing survives, not even after a failure.
// Running out of memory counts as an unreadable file; other exceptions pass through. fehler may be
// null.
bool svg_lesen(const QByteArray& daten, Tcadzeichnung& z, QString* fehler)
{
    z = Tcadzeichnung{};
    z.format = Tcadformat::svg;
    z.utf8 = true;
    z.ebene("0");
    Tsvg s(z);
    bool ok = false;
    try {
        ok = s.lesen(daten);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        if (fehler) *fehler = QStringLiteral("Die Datei ist keine lesbare SVG-Datei oder ist defekt.");
        return false;
    }
    return true;
}

} // namespace files
