/*
 * Draws a passing measurement between two world points: the line, a marker at each end, and the
 * texts for length and angle. The texts are computed from the world coordinates, so zoom and pixel
 * rounding do not affect them, while line, markers and text places are derived from the rounded
 * view pixels. Showing it on screen runs the same drawing routine on a canvas handed over by the
 * platform surface. Colour, formats, zoom and font are read from `pw`, which is not written here.
 */
#include "measure/messstrecke.h"

#include <algorithm>
#include <cmath>

#include "measure/masstexte.h"
#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/laengentext.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "render/schrift.h"

namespace fnr = model::fnr;

namespace messen {

using model::pw;

namespace {

// Fixed notation by the number format: 0..3 decimals, the architect format two.
QString fest(double v)
{
    const uint8_t f = pw.bemassungseinstellungen.nachkommastellen;
    const int stellen = f == fnr::ellipse ? 2 : std::min<int>(f, 3);
    return QString::number(v, 'f', stellen);
}

QString mit_trennzeichen(QString s)
{
    // QString::number writes a point in every locale. A text without one, such as a number with 0
    // decimals, comes back unchanged.
    if (platform::dezimaltrennzeichen() != QLatin1Char('.')) {
        const qsizetype i = s.indexOf(QLatin1Char('.'));
        if (i >= 0) s[i] = QLatin1Char(',');
    }
    return s;
}

QPoint ansicht(double wx, double wy)
{
    // The factor divides: with offset 100 and factor 2, world x 300 lands on pixel 100. Zero or
    // less counts as 1, which keeps the division defined.
    const double z = pw.zoomfaktor > 0 ? pw.zoomfaktor : 1.0;
    return {platform::runden((wx - pw.versatz_x) / z), platform::runden((wy - pw.versatz_y) / z)};
}

// Direction of the screen line a -> b in degrees, counter-clockwise as seen.
double richtung(QPoint a, QPoint b)
{
    // Pixel y grows downwards, hence the minus: (0, 0) to (10, -10) gives 45. The result lies
    // within -180..180.
    return std::atan2(-double(b.y() - a.y()), double(b.x() - a.x())) * 180.0 / M_PI;
}

// Top-left corner of a text whose middle stands `quer` text heights from
// the line's middle m, on the upper side for positive `quer`.
QPoint textecke(QPoint m, double d, int breite, int hoehe, double quer)
{
    // With d = 0, m = (100, 50), width 40 and height 10, a `quer` of 1.1 gives (80, 39), so the
    // text ends just above the line; 0.1 gives (80, 49), so it hangs below.
    const double r = d * M_PI / 180.0;
    const double ux = std::cos(r), uy = -std::sin(r);   // along the text
    const double nx = -std::sin(r), ny = -std::cos(r);  // up from the text
    return {platform::runden(m.x() - ux * breite / 2.0 + nx * quer * hoehe),
            platform::runden(m.y() - uy * breite / 2.0 + ny * quer * hoehe)};
}

} // namespace

Tmessstreckentexte messstrecke_texte(double x1, double y1, double x2, double y2)
{
    Tmessstreckentexte t;
    const double l = std::hypot(x2 - x1, y2 - y1) * massstab_der_ebene(pw.aktuelle_ebene) * pw.einheitenfaktor;
    float w = 0;
    model::winkel_im_koordinatensystem_berechnen(w, x1, y1, x2, y2);
    double winkel = w;
    // Folds the upper half of the circle to negative angles: 270 becomes -90, while 180 stays.
    if (winkel > 180) winkel -= 360;
    const bool dezimal = pw.einheit < 5 || pw.bemassungseinstellungen.englisch_dezimal == 1;
    // The fraction formatter takes ten-thousandths of the unit as a whole number, so 1.5 is passed
    // as 15000.
    const QString zahl = dezimal ? fest(l) : model::laenge_als_bruch_formatieren(std::llround(l * 10000.0));
    t.laenge = mit_trennzeichen(zahl) + QLatin1Char(' ') + pw.einheitenname;
    t.winkel = mit_trennzeichen(fest(winkel)) + QChar(0x00BA);
    return t;
}

void messstrecke_zeichnen(platform::Canvas& c, double x1, double y1, double x2, double y2)
{
    const auto& e = pw.bemassungseinstellungen;
    const Tmessstreckentexte t = messstrecke_texte(x1, y1, x2, y2);
    const QPoint a = ansicht(x1, y1), b = ansicht(x2, y2);
    const int h = platform::runden(double(e.texthoehe) * 4.5);
    c.stiftmodus_setzen(platform::Stiftmodus::kopieren);
    c.stift_setzen(pw.bemassungsfarbe, 1);
    c.pinselfarbe_setzen(pw.bemassungsfarbe);
    c.pinselstil_setzen(platform::Pinselstil::voll);
    c.bewegen_nach(a.x(), a.y());
    c.linie_nach(b.x(), b.y());
    const double f = richtung(a, b);
    if (pw.auch_beim_messen == 1) {
        render::masslinienbegrenzung_zeichnen(c, e.begrenzungsart, a.x(), a.y(), float(f), float(h),
                                              e.begrenzung_gefuellt);
        // The half turn makes the second marker point back along the line.
        render::masslinienbegrenzung_zeichnen(c, e.begrenzungsart, b.x(), b.y(), float(f + 180), float(h),
                                              e.begrenzung_gefuellt);
    } else {
        // An outlined triangle at each end, its apex on the end point.
        for (const auto& [p, winkel] : {std::pair{a, f}, std::pair{b, f + 180}}) {
            // With h = 10, angle 0 and p = (0, 0), the base corners are (10, 5) and (10, -5). The
            // fourth point repeats the apex to close the outline.
            const double r = winkel * M_PI / 180.0;
            const double ux = std::cos(r), uy = -std::sin(r);
            const double bx = p.x() + ux * h, by = p.y() + uy * h;
            const QPoint z[4] = {p,
                                 {platform::runden(bx - uy * h / 2.0), platform::runden(by + ux * h / 2.0)},
                                 {platform::runden(bx + uy * h / 2.0), platform::runden(by - ux * h / 2.0)},
                                 p};
            c.polylinie(z, 4);
        }
    }
    double d = f < 0 ? f + 360 : f;
    // Turns texts that would stand on their head: 200 becomes 380, which is 20 degrees. Since
    // textecke gets the same d, the length stays on the upper side.
    if (d > 91 && d < 271) d += 180;
    render::schrift_einstellen(pw.messtexthoehe, 0, platform::runden(d * 10), 0, 0, 0, 0, e.schriftname);
    render::schrift_waehlen(c);
    c.hintergrundmodus_setzen(platform::Hintergrundmodus::transparent);
    c.textfarbe_setzen(pw.bemassungsfarbe);
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    const int th = c.texthoehe(t.laenge);
    const QPoint p1 = textecke(m, d, c.textbreite(t.laenge), th, 1.1);
    c.text_aus(p1.x(), p1.y(), t.laenge);
    const QPoint p2 = textecke(m, d, c.textbreite(t.winkel), th, 0.1);
    c.text_aus(p2.x(), p2.y(), t.winkel);
    render::schrift_zurueck(c);
}

void messstrecke_anzeigen(double x1, double y1, double x2, double y2)
{
    platform::oberflaeche().auf_bildschirm_zeichnen(
        [&](platform::Canvas& c) { messstrecke_zeichnen(c, x1, y1, x2, y2); });
}

} // namespace messen
