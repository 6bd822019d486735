/*
 * Computes the tick spacing of the rulers and paints both rulers and the grid dots into pictures.
 * pw.zoomfaktor is the length in mm that one pixel covers, so a length divided by it gives pixels.
 * Both ruler functions clear their picture, find the pixel of coordinate 0 and hand over to
 * skala_zeichnen. That gets the spacings from linealteilung_berechnen, which also stores them for
 * others, and draws fine, medium and major ticks in turn, the last with numbers from linealzahl.
 * The grid dots use the same view offset and zoom but none of the ruler spacings.
 */
#include "layers_views_print/lineal.h"

#include "render/fremdzeichner.h"
#include "model/laengentext.h"

#include "files/einheiten.h"
#include "model/programmwerte.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <numeric>

namespace druck {

using model::pw;

Tlinealwerte linealwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(linealwerte)

namespace {

// Millimetres per display unit: the one exact table of the units.
double mm_je_einheit(int einheit)
{
    // An invalid unit counts as 1 mm, which also keeps the index inside the table.
    return files::einheit_gueltig(einheit) ? files::millimeter_je_einheit[einheit] : 1;
}

bool metrisch() { return pw.einheit >= 1 && pw.einheit <= 4; }

QString dezimaltext(long double wert)
{
    // Fifteen digits hide binary rounding noise: a sum such as 0.30000000000000004 is written as
    // 0.3. QString::number writes a point whatever the locale, so the separator is replaced
    // afterwards.
    QString t = QString::number(double(wert), 'g', 15);
    if (platform::dezimaltrennzeichen() != QLatin1Char('.')) t.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
    return t;
}

long double gerundet(long double wert, int stellen)
{
    // Rounds to `stellen` decimal places. In the default rounding mode nearbyint takes exact
    // halves to the even neighbour: 0.125 with two places becomes 12.5, then 12, and gives 0.12.
    const long double f = std::pow(10.0L, stellen);
    return std::nearbyint(wert * f) / f;
}

// Pixel size for a font whose cell (ascent + descent) is `zellhoehe` pixels.
QFont linealschrift(int zellhoehe)
{
    QFont f(QStringLiteral("Arial"));
    // Measures the font at 100 pixels and scales from there. If the cell measures 115 at that
    // size, a wanted cell of 12 gives 10.4, rounded to 10. The result is at least 1, since Qt
    // rejects a pixel size of 0.
    f.setPixelSize(100);
    f.setKerning(false);
    f.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF m(f);
    const double zelle = m.ascent() + m.descent();
    f.setPixelSize(std::max(1, platform::runden(zellhoehe * 100.0 / (zelle > 0 ? zelle : 100.0))));
    return f;
}

// Start position at or left of 0: from the zero pixel, aligned to the origin.
double startposition(double null_pixel, double ursprung, double schritt, long double* wert, long double q)
{
    // With the origin at 0 the zero pixel itself is the start, so no ticks come before it.
    // Otherwise the loop steps back from the shifted origin and lowers the value along with it:
    // origin pixel 50 and step 40 go to 10 and then -30, with the value at -2 steps. `schritt`
    // must be above 0 or the loop would not end; callers check this.
    double p = null_pixel;
    if (ursprung != 0) {
        p = null_pixel + ursprung / pw.zoomfaktor;
        do {
            p -= schritt;
            if (wert) *wert -= q;
        } while (p > 0);
    }
    return p;
}

struct Tlinealmaler {
    QPainter& maler;
    bool links;
    int laenge;   // ruler length along its axis
    int dicke;    // ruler thickness across
    void strich(double p, int laenge_strich)
    {
        // Positions stay fractional until here, so rounding errors do not add up along the ruler.
        // Each tick ends at the edge dicke - 1: with thickness 24, a tick of length 4 covers
        // pixels 20 to 23.
        const int q = platform::runden(p);
        if (links)
            maler.drawLine(dicke - laenge_strich, q, dicke - 1, q);
        else
            maler.drawLine(q, dicke - laenge_strich, q, dicke - 1);
    }
};

void skala_zeichnen(QPainter& maler, bool links, int laenge, int dicke, double null_pixel, double ursprung)
{
    const Tlinealteilung t = linealteilung_berechnen();
    Tlinealmaler m{maler, links, laenge, dicke};
    maler.setPen(QPen(Qt::black, 0));
    // Fine ticks 3 pixels apart or closer are left out. This happens with fractions, where a major
    // spacing of 40 pixels gives a fine one of 2.5.
    if (t.fein > 3) {
        for (double p = startposition(null_pixel, ursprung, t.fein, nullptr, 0); p <= laenge; p += t.fein)
            if (p >= 0) m.strich(p, 4);
    }
    if (t.mittel > 0)
        for (double p = startposition(null_pixel, ursprung, t.mittel, nullptr, 0); p <= laenge; p += t.mittel)
            if (p >= 0) m.strich(p, 8);
    if (t.grob <= 0) return;
    maler.setFont(linealschrift(links ? 12 : 14));
    const QFontMetricsF fm(maler.font());
    // The value counts from 0 at the origin; startposition moves it back together with the
    // position, so numbers and ticks stay in step.
    long double v = 0;
    double p = startposition(null_pixel, ursprung, t.grob, &v, t.schritt);
    for (; p <= laenge; p += t.grob) {
        if (p >= 0) {
            m.strich(p, 12);
            const QString text = linealzahl(v, t.schritt, links);
            const int q = platform::runden(p);
            if (links) {
                maler.save();
                // After the turn by -90 degrees the text runs upwards from its tick, and the
                // ascent pushes it to the right, across the ruler.
                maler.translate(dicke - 23, q);
                maler.rotate(-90);
                maler.drawText(QPointF(0, fm.ascent()), text);
                maler.restore();
            } else {
                maler.drawText(QPointF(q, dicke - 23 + fm.ascent()), text);
            }
        }
        v += t.schritt;
        // Repeated adding can leave a tiny remainder where 0 is meant, which would be printed as a
        // number with an exponent.
        if (std::fabs(double(v)) < 1e-7) v = 0;
    }
}

} // namespace

Tlinealteilung linealteilung_berechnen()
{
    Tlinealteilung t;
    // The drawing scale enters only if the ruler is set to follow it; otherwise the ruler shows
    // paper lengths.
    const double s = pw.lineal_massstaeblich == 1 ? pw.massstab : 1.0;
    const double z = pw.zoomfaktor;
    // Without a valid zoom or scale the default spacings are returned and the stored ones stay
    // untouched.
    if (z <= 0 || s <= 0) return t;
    if (metrisch()) {
        // Starts with fine ticks of 0.0001 mm and grows tenfold until they are at least 4 pixels
        // apart. With zoom 0.1 and scale 1, 0.001 pixels reaches 10 after four rounds; major ticks
        // are then 100 pixels or 10 mm apart, and `schritt` is those 10 mm in the display unit.
        // The counter ends the loop even if the spacing cannot grow.
        t.fein = 0.0001 / z / s;
        t.schritt = (long double)pw.einheitenfaktor * 0.001L;
        for (int i = 0; t.fein < 4 && i < 40; ++i) {
            t.fein *= 10;
            t.schritt *= 10;
        }
        t.grob = t.fein * 10;
        t.mittel = t.fein * 5;
    } else if (pw.bemassungseinstellungen.englisch_dezimal == 1) {
        t.grob = mm_je_einheit(pw.einheit) / z / s / 10000;
        t.schritt = 0.0001L;
        t.fein = t.grob / 10;
        t.mittel = t.grob / 2;
        for (int i = 0; t.fein < 2 && i < 40; ++i) {
            t.grob *= 10, t.schritt *= 10, t.fein *= 10, t.mittel *= 10;
        }
    } else {
        // Starts at 1/2048 of the unit and doubles until major ticks are at least 36 pixels apart,
        // so the steps stay binary fractions. Eleven doublings reach exactly 1; from there units
        // numbered 8 and up go on in tens.
        t.grob = mm_je_einheit(pw.einheit) / z / s / 2048;
        t.schritt = 1.0L / 2048;
        t.fein = t.grob / 16;
        t.mittel = t.grob / 2;
        for (int i = 0; t.grob < 36 && i < 80; ++i) {
            const double f = (pw.einheit >= 8 && t.schritt >= 1) ? 10 : 2;
            t.grob *= f, t.schritt *= f, t.fein *= f, t.mittel *= f;
        }
    }
    pw.linealteilung = t.fein;
    linealwerte.linealteilung_halb = t.mittel;
    linealwerte.linealteilung_gross = t.grob;
    return t;
}

QString linealzahl(long double wert, long double schritt, bool links)
{
    // Pixels count downwards on the left ruler while its coordinates grow upwards, hence the sign.
    // The negation turns 0 into -0; adding 0.0L below makes it +0 again, so that no "-0" is
    // printed.
    const long double v = links ? -wert : wert;
    if (metrisch()) {
        if (links) return dezimaltext(gerundet(v, 3) + 0.0L);
        if (schritt >= 1) return dezimaltext(v + 0.0L);
        return dezimaltext(gerundet(v, 2) + 0.0L);
    }
    if (pw.bemassungseinstellungen.englisch_dezimal == 1) return dezimaltext(gerundet(v, 3) + 0.0L);
    // The fraction fine enough for the step between the numbers.
    const long double s = schritt < 0 ? -schritt : schritt;
    // A coarser step needs fewer kinds of fractions: 1/4 and above gives 0, 1/8 gives 1, 1/32
    // gives 2 and 1/128 gives 3. The length is passed on in ten-thousandths, so 1/16 goes in as
    // 625.
    const uint8_t format = s >= 0.25L ? 0 : s >= 1.0L / 16 ? 1 : s >= 1.0L / 64 ? 2 : 3;
    return model::laenge_als_bruch_formatieren(std::llround(double(v * 10000)), pw.einheit, format).trimmed();
}

QString laenge_als_bruch(long long wert_mal_10000)
{
    // The one fraction text of the program, signed coordinates included.
    return model::laenge_als_bruch_formatieren(int64_t(wert_mal_10000));
}

void lineal_oben_zeichnen(QImage& bild, int nullpunkt_versatz)
{
    if (pw.dateivorgang == 1 || bild.isNull()) return;
    QPainter maler(&bild);
    const int h = bild.height(), w = bild.width();
    maler.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 0));
    maler.setBrush(QColor(0xEE, 0xFF, 0xFF));
    // The rectangle starts 24 pixels left of the picture, so its left border line falls outside
    // and no edge shows there.
    maler.drawRect(QRect(-24, 0, w + 24 - 1, h - 1));
    // Pixel of coordinate 0: with a distance of 24, a view offset of 50 and zoom 0.5 it is 24 -
    // 100 = -76, left of the visible part.
    const double null_pixel = nullpunkt_versatz - pw.versatz_x / pw.zoomfaktor;
    skala_zeichnen(maler, false, w, h, null_pixel, pw.nullpunkt_x);
}

void lineal_links_zeichnen(QImage& bild, int nullpunkt_versatz)
{
    if (pw.dateivorgang == 1 || bild.isNull()) return;
    QPainter maler(&bild);
    const int h = bild.height(), w = bild.width();
    maler.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 0));
    maler.setBrush(QColor(0xEE, 0xFF, 0xFF));
    maler.drawRect(QRect(0, 0, w - 1, h - 1));
    const double null_pixel = nullpunkt_versatz - pw.versatz_y / pw.zoomfaktor;
    // Height and width change places against the top ruler, because this scale runs along the
    // height.
    skala_zeichnen(maler, true, h, w, null_pixel, pw.nullpunkt_y);
}

void rasterpunkte_zeichnen(QImage& bild)
{
    if (bild.isNull() || pw.zoomfaktor <= 0) return;
    const double sx = pw.rasterabstand_x / pw.zoomfaktor;
    const double sy = pw.rasterabstand_y / pw.zoomfaktor;
    // Dots 5 pixels apart or closer are not drawn. The limit also guarantees positive steps,
    // without which the loops below would not end; the negated form catches NaN too.
    if (!(sx > 5 && sy > 5)) return;
    const int W = bild.width(), H = bild.height();
    // Folding the angle into -90 to 90 keeps its cosine from going negative, which the end
    // condition of the rotated rows relies on.
    double a = pw.rasterwinkel;
    while (a > 90) a -= 90;
    while (a < -90) a += 90;
    const double ox = (pw.rasterursprung_x - pw.versatz_x) / pw.zoomfaktor;
    const double oy = (pw.rasterursprung_y - pw.versatz_y) / pw.zoomfaktor;
    const QRgb schwarz = qRgb(0, 0, 0);
    // The bounds are checked after rounding, because a position just inside the edge can round to
    // W or H, and rotated rows run far beyond the picture.
    auto setzen = [&](double x, double y) {
        const int px = platform::runden(x), py = platform::runden(y);
        if (px >= 0 && py >= 0 && px < W && py < H) bild.setPixel(px, py, schwarz);
    };
    if (a == 0) {
        // Steps back until just before the picture, since the loops add a step before they draw;
        // the same is done for x in each row.
        double y = oy;
        while (y >= 0) y -= sy;
        do {
            y += sy;
            if (y > 0 && y < H) {
                double x = ox;
                while (x >= 0) x -= sx;
                do {
                    x += sx;
                    if (x > 0 && x < W) setzen(x, y);
                } while (x + sx <= W);
            }
        } while (y + sy <= H);
        return;
    }
    const double bogen = a * M_PI / 180.0;
    const double c = std::cos(bogen), s = std::sin(bogen);
    // A turned grid brings in dots from rows and columns outside the picture, so the range starts
    // at least one picture size before it and runs to about twice its size.
    double v = oy;
    while (v >= -H) v -= sy;
    double u0 = ox;
    while (u0 >= -W) u0 -= sx;
    do {
        v += sy;
        const double dv = v - oy;
        double u = u0;
        double X = 0;
        do {
            u += sx;
            const double du = u - ox;
            // Turns the dot about the grid origin, a positive angle counter-clockwise on the
            // screen: at 90 degrees a dot 10 pixels to the right moves to 10 pixels above. X does
            // not fall as u grows, so a row can stop once it passes the right edge.
            X = ox + dv * s + du * c;
            const double Y = oy + dv * c - du * s;
            setzen(X, Y);
        } while (u <= 2.0 * W && X <= W);
    } while (v <= 2.0 * H);
}

} // namespace druck
