/*
 * Turns geometry into the text or number a dimension shows. Lengths are measured in world
 * coordinates, multiplied by the unit factor and a scale, and held as integers of value x 10000,
 * so rounding happens on those integers before formatting. The style comes from the shared
 * pw.bemassungswerte, so whichever dimension was read last decides the result. The angle and arc
 * builders also leave their geometry in zustand(), while bemassungswert_lesen goes the other way
 * and gets a number back from a stored dimension.
 */
#include "measure/masstexte.h"

#include <algorithm>
#include <cmath>

#include "measure/messzustand.h"
#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/laengentext.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/zahltext.h"
#include "platform/system.h"
#include "platform/zahlen.h"

namespace messen {

using model::pw;

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The
// value must fit into int64_t, as the conversion is undefined beyond it.
int64_t r64(double v) { return int64_t(std::nearbyint(v)); }

} // namespace

double massstab_der_ebene(uint8_t ebene)
{
    const uint8_t l = ebene == 0 ? 1 : ebene;
    // An entry of 0 means the layer has no scale of its own; it and a layer past the end of the
    // table fall back to the drawing's scale.
    if (l < pw.ebenenmassstab.size() && pw.ebenenmassstab[l] != 0) return pw.ebenenmassstab[l];
    return pw.massstab;
}

namespace {

// ".00" or "0" so that a metre value always shows two decimals, with the
// same separator as the number itself.
QString zwei_stellen(QString text)
{
    const QChar trenner = platform::dezimaltrennzeichen();
    const qsizetype stelle = text.indexOf(trenner);
    if (stelle < 0)
        text += trenner + QStringLiteral("00");
    else if (text.size() - stelle - 1 == 1)
        text += QLatin1Char('0');
    return text;
}

} // namespace

QString zahl_allgemein(double v)
{
    // Negative zero compares equal to 0, so this drops its sign; otherwise the text would read
    // "-0".
    if (v == 0) v = 0;
    QString s = QString::number(v, 'g', 15);
    // 'g' switches to exponent form for very small or very large values. These are written again
    // with four fixed decimals, so 0.00001 becomes "0.0000" instead of "1e-05".
    if (s.contains(QLatin1Char('e'))) s = QString::number(v, 'f', 4);
    s.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
    return s;
}

int64_t nach_format_runden(int64_t v, uint8_t format)
{
    // Example for the branches: 12345 (1.2345) gives 10000 with format 0 and 12300 with format 2,
    // and stays 12345 with format 4.
    if (format == 0) return r64(double(v) / 10000.0) * 10000;
    if (format <= 3) {
        const double p = std::pow(10.0, format);
        return r64(double(r64(double(v) * p / 10000.0)) / p * 10000.0);
    }
    return v;
}

QString laengenzahl(int64_t v)
{
    const auto& w = pw.bemassungswerte;
    if (pw.einheit < 5 || w.englisch_dezimal == 1)
        return zahl_allgemein(double(nach_format_runden(v, w.nachkommastellen)) / 10000.0);
    return model::laenge_als_bruch_formatieren(v);
}

QString laengenmasstext_bilden(int code, double x1, double y1, double x2, double y2)
{
    const auto& w = pw.bemassungswerte;
    const double laenge = std::hypot(x2 - x1, y2 - y1) * pw.einheitenfaktor * pw.massstab;
    QString text = laengenzahl(r64(laenge * 10000.0));
    // Each prefix goes in front of the earlier ones, so the order of these lines sets the order of
    // the signs. A diameter of 12 with all of them switched on reads "~MØD12".
    if ((code == 6 || code == 8) && w.zeichen_r == 1) text.prepend(QLatin1Char('R'));
    if ((code == 5 || code == 9) && w.zeichen_d == 1) text.prepend(QLatin1Char('D'));
    if ((code == 5 || code == 9) && w.zeichen_durchmesser == 1) text.prepend(QChar(0x00D8));
    if (w.zeichen_m == 1) text.prepend(QLatin1Char('M'));
    if (w.zeichen_circa != 0) text.prepend(QLatin1Char('~'));
    if (w.einheit_anzeigen == 1) text += QLatin1Char(' ') + pw.einheitenname;
    return text;
}

QString winkelmasstext_bilden(double sx, double sy, double x1, double y1, double x2, double y2)
{
    const auto& w = pw.bemassungswerte;
    auto& z = zustand();
    model::richtungswinkel_berechnen(z.winkel_anfang, sx, sy, x1, y1);
    model::richtungswinkel_berechnen(z.winkel_ende, sx, sy, x2, y2);
    // Keeps the sweep positive across the zero direction: 350 and 10 become 350 and 370, a span of
    // 20 with the middle at 360. The stored end and middle can therefore reach 360 or more.
    if (z.winkel_ende < z.winkel_anfang) z.winkel_ende += 360;
    z.winkel_mitte = (z.winkel_anfang + z.winkel_ende) / 2;
    const int64_t v = nach_format_runden(r64(double(z.winkel_ende - z.winkel_anfang) * 10000.0), w.nachkommastellen);
    QString text = zahl_allgemein(double(v) / 10000.0);
    if (w.gradzeichen == 1) text += QChar(0x00BA);
    if (w.zeichen_circa != 0) text.prepend(QLatin1Char('~'));
    return text;
}

QString bogenmasstext_bilden(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x,
                             double b2y)
{
    const auto& w = pw.bemassungswerte;
    auto& z = zustand();
    double cx = 0, cy = 0;
    model::bogenmitte_berechnen(cx, cy, a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y);
    z.schnittpunkt = {cx, cy};
    float a1 = 0, a2 = 0;
    model::richtungswinkel_berechnen(a1, cx, cy, a1x, a1y);
    model::richtungswinkel_berechnen(a2, cx, cy, b1x, b1y);
    if (a2 < a1) a2 += 360;
    const double r = std::hypot(a1x - cx, a1y - cy);
    // The centre and this radius stay in the shared state along with the returned text; the radius
    // is in world units, before unit factor and scale.
    z.masslinienabstand = r;
    const double umfang = double(r64(r * 2 * M_PI * 10000.0));
    // The arc is the swept share of the circumference, which already carries the factor 10000.
    // With radius 10, 90 degrees and factors of 1, 90 * 628319 / 360 rounds to 157080, that is
    // 15.708.
    const int64_t v = r64(double(a2 - a1) * umfang / 360.0 * pw.einheitenfaktor * pw.massstab);
    QString text = laengenzahl(v);
    if (w.einheit_anzeigen == 1) text += pw.einheitenname;
    if (w.zeichen_circa != 0) text.prepend(QLatin1Char('~'));
    return text;
}

QString flaechentext(int64_t a, uint8_t format)
{
    a = nach_format_runden(a, format);
    if (format != 4) return zahl_allgemein(double(a) / 10000.0) + QLatin1Char(' ') + pw.einheitenname + QChar(0x00B2);
    // A factor of 0.001 means the value is already in square metres. Otherwise the squared unit
    // factor is taken out and mm² become m²: with factor 0.1, 25000 cm² (250000000) becomes 25000,
    // shown as "2.50 m²".
    if (pw.einheitenfaktor != 0.001) a = r64(double(a) / (pw.einheitenfaktor * pw.einheitenfaktor) * 0.000001);
    a = nach_format_runden(a, 2);
    return zwei_stellen(zahl_allgemein(double(a) / 10000.0)) + QStringLiteral(" m") + QChar(0x00B2);
}

QString umfangtext(int64_t u, uint8_t format)
{
    u = nach_format_runden(u, format);
    if (format != 4) return zahl_allgemein(double(u) / 10000.0) + QLatin1Char(' ') + pw.einheitenname;
    // As for areas, but with the plain factor since a length has one dimension: with factor 0.1,
    // 250 (2500000) becomes 25000, shown as "2.50 m".
    if (pw.einheitenfaktor != 0.001) u = r64(double(u) / pw.einheitenfaktor * 0.001);
    u = nach_format_runden(u, 2);
    return zwei_stellen(zahl_allgemein(double(u) / 10000.0)) + QStringLiteral(" m");
}

// On every false return wert is left unchanged. The scale is that of the dimension's own layer,
// whereas the text builders above use the drawing's scale.
bool bemassungswert_lesen(int32_t position, double& wert)
{
    const model::tmessdaten* m = model::bemassung_datensatz(position);
    if (!m) return false;
    const uint8_t typ = m->masstyp;
    if (typ == 10 || typ == 12 || typ == 13 || typ == 14) return false;
    double p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y;
    uint8_t t = 0;
    model::bemassung_lesen(position, 0, 0, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, t);
    const double s = massstab_der_ebene(m->ebene);
    double g = 0;
    // The type decides which points span the length: p3 to p4 up to type 6, p1 to p2 for 7 to 9,
    // and otherwise an arc from p1 to p3 about the computed centre.
    if (typ <= 6) {
        g = std::hypot(p4x - p3x, p4y - p3y);
    } else if (typ <= 9) {
        g = std::hypot(p2x - p1x, p2y - p1y);
    } else {
        double cx = 0, cy = 0;
        model::bogenmitte_berechnen(cx, cy, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y);
        float a1 = 0, a2 = 0;
        model::richtungswinkel_berechnen(a1, cx, cy, p1x, p1y);
        model::richtungswinkel_berechnen(a2, cx, cy, p3x, p3y);
        if (a2 < a1) a2 += 360;
        g = double(a2 - a1) * 2 * M_PI * std::hypot(p1x - cx, p1y - cy) / 360.0;
    }
    // Has to follow bemassung_lesen, because the style belongs to the dimension read last.
    const uint8_t format = pw.bemassungswerte.nachkommastellen;
    // The stored text of a dimension with a fixed text counts as it stands.
    const QString text = (typ == 2 && m->darstellungsart == 1) || pw.sichtbar_editierte_bemassung ? m->masszahltext
                                                                                                  : QString();
    if (!text.isEmpty()) {
        const auto zahl = model::zahltext_versuchen(text);
        // A value text that is no number cannot be formatted.
        if (!zahl) return false;
        wert = double(*zahl);
        if (format == 4) {
            const double meter = typ == 11 ? g * pw.einheitenfaktor * s : g * s / 1000.0;
            // A text over 50 times the measured metres is taken as centimetres. For a measured
            // 0.885 m the limit is 44.25, so "88" becomes 0.88, and an upper tolerance text of "5"
            // then adds half a centimetre, giving 0.885.
            if (50 * meter < wert) wert /= 100;
            if (pw.bemassungswerte.toleranz_oben == QStringLiteral("5")) wert += 0.005;
        }
        return true;
    }
    wert = g * pw.einheitenfaktor * s;
    // Measured values are fixed point with four decimals: the architect
    // format keeps all four (and no binary noise such as 1.25000000000001).
    const uint8_t stellen = std::min<uint8_t>(format, 4);
    wert = std::nearbyint(wert * std::pow(10.0, stellen)) / std::pow(10.0, stellen);
    return true;
}

} // namespace messen
