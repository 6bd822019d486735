#include "render/fremdzeichner.h"

#include <algorithm>
#include <cmath>

#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "render/bildaufhellung.h"
#include "render/farbumrechnung.h"

namespace render {

using model::pw;
using platform::runden;

void verlaufsart2_zeichnen(platform::Canvas&, int32_t, TColor, TColor) {}
void verlaufsart3_zeichnen(platform::Canvas&, int32_t, TColor, TColor) {}
void verlaufsart4_zeichnen(platform::Canvas&, int32_t, TColor, TColor) {}
void verlaufsart6_zeichnen(platform::Canvas&, int32_t, TColor, TColor) {}
void verlaufsart7_zeichnen(platform::Canvas&, int32_t, TColor, TColor, uint16_t) {}
void verlauf_transparent_zeichnen(platform::Canvas&, uint8_t, uint8_t, TColor, TColor, uint16_t, int32_t) {}

void metafile_zeichnen(platform::Canvas&, const QByteArray&, int, int, int, int) {}

QString laenge_als_bruch_formatieren(int64_t laenge)
{
    if (laenge == 0) return QStringLiteral("0");
    return QString::number(double(laenge) / 10000.0, 'f', 4);
}

void linearverlauf_zeichnen(platform::Canvas& c, uint16_t, int32_t, TColor startfarbe, TColor endfarbe)
{
    const double x1 = pw.polygonpunkte_x[1], y1 = pw.polygonpunkte_y[1];
    const double x2 = pw.polygonpunkte_x[2], y2 = pw.polygonpunkte_y[2];
    const double x3 = pw.polygonpunkte_x[3], y3 = pw.polygonpunkte_y[3];
    const TColor a = platform::farbe_nach_rgb(startfarbe), b = platform::farbe_nach_rgb(endfarbe);
    double s[3], e[3];
    if (pw.verlauf_hls) {
        uint16_t h;
        uint8_t l, sa;
        rgb_in_hls_umrechnen(uint8_t(platform::rot(a)), uint8_t(platform::gruen(a)), uint8_t(platform::blau(a)), h, l,
                             sa);
        s[0] = h;
        s[1] = l;
        s[2] = sa;
        rgb_in_hls_umrechnen(uint8_t(platform::rot(b)), uint8_t(platform::gruen(b)), uint8_t(platform::blau(b)), h, l,
                             sa);
        e[0] = h;
        e[1] = l;
        e[2] = sa;
        if (pw.verlauf_farbton_umkehren) {
            if (s[0] < e[0])
                s[0] += 360;
            else
                e[0] += 360;
        }
    } else {
        s[0] = platform::rot(a);
        s[1] = platform::gruen(a);
        s[2] = platform::blau(a);
        e[0] = platform::rot(b);
        e[1] = platform::gruen(b);
        e[2] = platform::blau(b);
    }
    double n = std::max({std::fabs(e[0] - s[0]), std::fabs(e[1] - s[1]), std::fabs(e[2] - s[2])});
    n = std::min<double>(n, runden(std::hypot(x2 - x1, y2 - y1)));
    const int baender = std::max(2, int(n));
    const double qx = x3 - x2, qy = y3 - y2;
    for (int i = 1; i <= baender; ++i) {
        const double f0 = double(i - 1) / baender, f1 = double(i) / baender;
        const double ax = x1 + f0 * (x2 - x1), ay = y1 + f0 * (y2 - y1);
        const double bx = x1 + f1 * (x2 - x1), by = y1 + f1 * (y2 - y1);
        const QPoint z[4] = {QPoint(runden(ax), runden(ay)), QPoint(runden(bx), runden(by)),
                             QPoint(runden(bx + qx), runden(by + qy)), QPoint(runden(ax + qx), runden(ay + qy))};
        double k[3];
        for (int j = 0; j < 3; ++j) k[j] = s[j] + (i - 1) * (e[j] - s[j]) / baender;
        TColor farbe;
        if (pw.verlauf_hls) {
            double h = std::fmod(k[0], 360.0);
            if (h < 0) h += 360;
            uint8_t r, g, bl;
            hls_in_rgb_umrechnen(uint16_t(runden(h)), uint8_t(std::clamp(runden(k[1]), 0, 255)),
                                 uint8_t(std::clamp(runden(k[2]), 0, 255)), r, g, bl);
            farbe = platform::farbe_rgb(r, g, bl);
        } else {
            farbe = platform::farbe_rgb(std::clamp(runden(k[0]), 0, 255), std::clamp(runden(k[1]), 0, 255),
                                        std::clamp(runden(k[2]), 0, 255));
        }
        c.stift_setzen(farbe, 0, platform::Stiftstil::durchgezogen);
        c.pinsel_setzen(farbe, platform::Pinselstil::voll);
        c.polygon(z, 4);
    }
}

void bild_zeichnen(platform::Canvas& c, int32_t position, TColor, uint8_t flag, QImage& bild, double p1x, double p1y,
                   double p2x, double p2y, double p3x, double p3y)
{
    if (bild.isNull()) return;
    const platform::Zielart art = c.zielart();
    const bool bildschirm = art == platform::Zielart::hintergrundbitmap || art == platform::Zielart::zeichenflaeche;
    if (bildschirm && position >= 1 && position <= pw.objektanzahl && model::auswahlmarke_lesen(position) != 1 &&
        (pw.inaktive_ebenen_grau || pw.inaktive_unterebenen_grau)) {
        uint8_t l = 0, u = 0;
        model::ebene_lesen(position, l);
        model::unterebene_lesen(position, u);
        const bool zweite = l >= 1 && l <= model::ebenenanzahl && !pw.unterebenennamen[size_t(l)][2].isEmpty();
        if ((l != pw.aktuelle_ebene && pw.inaktive_ebenen_grau) ||
            (zweite && pw.inaktive_unterebenen_grau && (l != pw.aktuelle_ebene || u != pw.aktuelle_unterebene)))
            bild_aufhellen(bild);
    }
    const TColor schluessel = flag == 1 ? platform::von_qrgb(bild.pixel(0, bild.height() - 1)) : platform::clUngueltig;
    const bool aufrecht = runden(p1x) == runden(p3x) && runden(p1y) == runden(p2y) && p2x >= p1x && p3y >= p1y;
    if (aufrecht) {
        if (flag == 1)
            c.transparent_strecken(runden(p1x), runden(p1y), runden(p2x), runden(p3y), bild, schluessel);
        else
            c.strecken(runden(p1x), runden(p1y), runden(p2x), runden(p3y), bild);
    } else if (pw.windows_nt) {
        const QImage quelle = flag == 1 ? platform::mit_transparenter_farbe(bild, schluessel) : bild;
        c.parallelogramm(QPoint(runden(p1x), runden(p1y)), QPoint(runden(p2x), runden(p2y)),
                         QPoint(runden(p3x), runden(p3y)), quelle);
    }
}

} // namespace render
