/*
 * Computes tick spacings, tick positions and label texts for the rulers. uebersichtsteilung turns
 * the pixel size and scale into three spacings, linealstriche lays them out from the origin, and
 * the value stored with a labelled tick goes to linealbeschriftung with the same einheit and
 * dezimal. Nothing is kept between calls.
 */
#include "layers_views_print/uebersichtslineal.h"

#include "model/laengentext.h"
#include "platform/system.h"

#include <cmath>

namespace druck {

double einheitenlaenge_mm(int einheit)
{
    switch (einheit) {
    case 5: return 25.4;
    case 6: return 304.8;
    case 7: return 914.4;
    case 8: return 1609344.0;
    case 9: return 1852000.0;
    default: return 1.0;
    }
}

Tlinealteilung uebersichtsteilung(double z, double massstab, int einheit, double einheitenfaktor, bool dezimal)
{
    Tlinealteilung t;
    // The zero spacings returned here make linealstriche produce no ticks; the negated tests also
    // catch NaN.
    if (!(z > 0) || !(massstab > 0)) return t;
    // Powers of ten until fine ticks are at least 2 pixels apart. With z = 0.4 and massstab = 1,
    // fein goes from 0.00025 to 2.5 in four steps, grob is 25 and schritt is einheitenfaktor * 10.
    if (einheit < 5) {
        t.fein = 0.0001 / z / massstab;
        t.schritt = (long double)einheitenfaktor * 0.001L;
        for (int i = 0; t.fein < 2 && i < 40; ++i) {
            t.fein *= 10;
            t.schritt *= 10;
        }
        t.grob = 10 * t.fein;
        t.mittel = 5 * t.fein;
        return t;
    }
    const double u = einheitenlaenge_mm(einheit);
    if (dezimal) {
        t.grob = u / z / massstab / 10000;
        t.schritt = 0.0001L;
        t.fein = t.grob / 10;
        t.mittel = t.grob / 2;
        for (int i = 0; t.fein < 2 && i < 40; ++i) {
            t.grob *= 10;
            t.fein *= 10;
            t.mittel *= 10;
            t.schritt *= 10;
        }
        return t;
    }
    t.grob = u / z / massstab / 2048;
    t.schritt = 1.0L / 2048;
    t.fein = t.grob / 16;
    t.mittel = t.grob / 2;
    for (int i = 0; t.grob < 36 && i < 200; ++i) {
        // Eleven doublings take 1/2048 to exactly 1; from there units 8 and 9 grow by tens
        // instead: 1, 10, 100.
        const double f = (einheit >= 8 && t.schritt >= 1) ? 10 : 2;
        t.grob *= f;
        t.fein *= f;
        t.mittel *= f;
        t.schritt *= f;
    }
    return t;
}

std::vector<Tlinealstrich> linealstriche(const Tlinealteilung& t, double null, double anfang, double ende)
{
    std::vector<Tlinealstrich> striche;
    if (!(ende >= anfang)) return striche;
    struct Art {
        double s;
        int laenge;
        bool text;
    };
    for (const Art a : {Art{t.fein, 4, false}, Art{t.mittel, 8, false}, Art{t.grob, 12, true}}) {
        if (!(a.s > 0) || !std::isfinite(a.s)) continue;
        if (a.laenge == 4 && a.s <= 3) continue;
        // Whole steps from the origin to the first tick at or before the
        // start, computed at once instead of walked.
        const double k = std::floor((anfang - null) / a.s);
        if (!std::isfinite(k)) continue;
        // With null = 110, anfang = 0 and a.s = 25, k is -5 and r starts at -15, which is skipped,
        // so the first tick is at 10.
        double r = null + k * a.s;
        long double v = (long double)k * t.schritt;
        for (long long i = 0; r <= ende && i < 100000; ++i) {
            // Adding up schritt can leave a tiny remainder at the origin, which would otherwise
            // show up in the label.
            if (std::fabs(double(v)) < 0.0000001) v = 0;
            if (r >= anfang) striche.push_back({r, a.laenge, a.text, v});
            r += a.s;
            v += t.schritt;
        }
    }
    return striche;
}

QString linealbeschriftung(long double wert, int einheit, bool dezimal)
{
    auto text = [](long double v) {
        // Adding 0.0 turns the -0.0 of a negated origin value into 0, which keeps a minus sign off
        // the label.
        QString s = QString::number(double(v) + 0.0, 'g', 15);
        if (platform::dezimaltrennzeichen() != QLatin1Char('.'))
            s.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
        return s;
    };
    if (einheit < 5) return text(wert);
    if (dezimal) return text(std::nearbyint(double(wert) * 1000) / 1000);
    return model::laenge_als_bruch_formatieren(std::llround(double(wert) * 10000), uint8_t(einheit), 3).trimmed();
}

} // namespace druck
