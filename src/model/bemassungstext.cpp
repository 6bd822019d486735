/*
 * Composes the value texts of dimensions and widens the current box, through rahmen_erweitern, by
 * the points where their texts, lines and symbols stand. The input beyond the coordinates is
 * shared state: pw holds the style, units, zoom and typed texts, modellwerte a typed value, so
 * both must describe the dimension in question before a call. A value is scaled to ten-thousandths
 * as a whole number, formatted as a decimal or a fraction, given its prefixes and measured in
 * pixels. The measured size then places the text, and the corners go into the box. On the way some
 * functions write angles and positions back into pw and modellwerte.
 */
#include "model/bemassungstext.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>

#include "model/anschluesse.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/laengentext.h"
#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "model/zahltext.h"
#include "platform/system.h"
#include "platform/zahlen.h"

namespace model {

namespace {

using platform::runden;

// Carries pixels in most places and world units in others; the type does not tell which, so a
// caller must pick pixel_erweitern or rahmen_erweitern to match.
struct Vek {
    double x = 0, y = 0;
    Vek operator+(Vek o) const { return {x + o.x, y + o.y}; }
    Vek operator-(Vek o) const { return {x - o.x, y - o.y}; }
    Vek operator*(double f) const { return {x * f, y * f}; }
};

// The sine is negated because y grows downwards here: 90 degrees gives (0, -1), which is up on the
// screen.
Vek richtung(double grad) { return {kosinus_grad(float(grad)), -sinus_grad(float(grad))}; }

// A pixel point (world / zoom) into the box.
void pixel_erweitern(Vek p) { rahmen_erweitern(p.x * pw.zoomfaktor, p.y * pw.zoomfaktor); }

// The dimension drawers ask for the character height (a negative height),
// not the cell height; measured in a cell of that height the text would be
// smaller than drawn and the box would miss its end.
QSizeF messen(const QString& text, int hoehe)
{
    // The lower limit of 1 keeps the passed height negative; a height of 0 would lose the sign
    // that asks for the character height.
    return anschluesse().textmass(text, pw.bemassungswerte.schriftname, -std::max(1, hoehe), false, false, false);
}

// (0, 0) stands for "no manual point". One coordinate other than 0 is enough to make it count, so
// (0, 5) is a manual point.
bool manueller_textpunkt() { return pw.bemassung_textpunkt_x != 0 || pw.bemassung_textpunkt_y != 0; }

// Fixed decimals (0..3); 4 and more keep the value as it is.
QString feste_stellen(double wert, uint8_t stellen)
{
    if (stellen > 3) return bemassung_zahltext(wert, 4);
    // Rounds to ten-thousandths first, then prints with trailing zeros kept: 2.5 with two decimals
    // gives "2.50", where bemassung_zahltext gives "2.5".
    return QString::number(double(platform::runden64(wert * 10000.0)) / 10000.0, 'f', stellen);
}

// The fraction formatter takes whole ten-thousandths, so a length of 12.5 goes in as 125000;
// stellen has no effect on that branch.
QString laengentext(double laenge, uint8_t stellen, bool metrisch)
{
    if (metrisch) return bemassung_zahltext(laenge, stellen);
    return model::laenge_als_bruch_formatieren(platform::runden64(laenge * 10000.0));
}

// Placement of a dimension text of the given size (pixels) along P1-P2:
// the four corners (world), whether it stands beyond the line end, and its
// corner T in pixels. The text direction is a0 turned so it never stands on
// its head, from 91 degrees on as the drawing turns it: a line just past
// the vertical keeps its text unturned.
void textlage_berechnen(uint8_t typ, double x1, double y1, double x2, double y2, double breite, double th, float a0,
                        double ex[4], double ey[4], bool& aussen, Vek& t)
{
    const auto& w = pw.bemassungswerte;
    const double z = pw.zoomfaktor;
    const double a = (a0 > 91 && a0 < 271) ? double(a0) + 180 : double(a0);
    const Vek p1{double(runden(x1 / z)), double(runden(y1 / z))};
    const Vek p2{double(runden(x2 / z)), double(runden(y2 / z))};
    const Vek m{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    // The length is rounded from the exact distance and not taken from the rounded end points, so
    // it can differ slightly from the distance between p1 and p2.
    const double l = runden(std::hypot(x2 - x1, y2 - y1) / z);
    const double b = w.begrenzungsgroesse / z;
    const Vek d = richtung(a), hoch = richtung(a + 90), runter = richtung(a - 90);

    // The text moves outside only if the style allows it and the line leaves too little room
    // beside the end marks. With l = 100 and b = 8 that starts at a width of 76 for begrenzungsart
    // 0 and at 88 for the others.
    aussen = w.platzmangel_rechts == 1 &&
                        (w.begrenzungsart == 0 ? breite >= l - 3 * b : breite >= l - 1.5 * b);
    Vek anker;
    if (aussen) {
        // Here d has been turned against the line, so going back along it leads past P2. The
        // anchor lies l/2 + b + breite from the middle; the text then runs back towards P2 and
        // ends b before reaching it.
        if (typ == 6 && a0 > 90 && a0 < 271)
            anker = m - d * ((l + 2 * b + 2 * breite) / 2);
        else if (w.textlage == 1)
            anker = m + d * (w.begrenzungsart != 0 ? (l + 2 * b + 3) / 2 : (l + 4 * b + 3) / 2);
        else
            anker = m + d * ((l + 3) / 2);
    } else {
        // Half the width back from the middle centres the text on the line.
        anker = m - d * (breite / 2);
    }
    // T is the upper left corner as the text is read. With th = 20 and textlage 0 it lies 22 above
    // the line, and since the box below is 1.1 * th high, its lower edge falls on the line.
    t = w.textlage == 0 ? anker + hoch * (1.1 * th) : w.textlage == 1 ? anker + hoch * (0.5 * th)
                                                                          : anker - hoch * (0.1 * th);
    // A manual point replaces T, but aussen keeps the value found from the width, and
    // bemassungstext_rahmen_erweitern still goes by it.
    if (manueller_textpunkt())
        t = {double(runden((pw.bemassung_textpunkt_x + pw.versatz_x) / z)),
             double(runden((pw.bemassung_textpunkt_y + pw.versatz_y) / z))};
    // T is also left in modellwerte in world units, so a call that only wants the corners changes
    // this shared position too.
    modellwerte.bemassungstext_position_x = t.x * z;
    modellwerte.bemassungstext_position_y = t.y * z;

    // The box gets ten percent more than the measured width and height, added at the far sides
    // because T stays fixed. The corners run clockwise from T on the screen.
    const Vek quer = d * (1.1 * breite), ab = runter * (1.1 * th);
    const Vek ecken[4] = {t, t + quer, t + quer + ab, t + ab};
    for (int i = 0; i < 4; ++i) {
        ex[i] = ecken[i].x * z;
        ey[i] = ecken[i].y * z;
    }

}

} // namespace

// breite and hoehe are pixels, while the points and the returned corners are world units. The box
// is not widened here, but the text position in modellwerte is overwritten.
void bemassungstext_ecken_berechnen(uint8_t typ, double x1, double y1, double x2, double y2, double breite,
                                    double hoehe, double ex[4], double ey[4])
{
    float a0 = 0;
    richtungswinkel_berechnen(a0, x1, y1, x2, y2);
    bool aussen = false;
    Vek t;
    textlage_berechnen(typ, x1, y1, x2, y2, breite, hoehe, a0, ex, ey, aussen, t);
}

// wert counts ten-thousandths. 123456 with two places is divided by 100 and rounded to 1235, then
// split into 12 and 35 for "12.35". kurz drops trailing zeros, and the point with them: 120000
// gives "12".
QString zehntausendstel_formatieren(int64_t wert, int stellen, bool kurz)
{
    stellen = std::clamp(stellen, 0, 4);
    int64_t teiler = 1;
    for (int i = stellen; i < 4; ++i) teiler *= 10;
    // Rounding comes before the split so that a carry reaches the whole part: 99960 with two
    // places becomes 1000 and prints as "10.00".
    const int64_t q = platform::runden64(double(wert) / double(teiler));
    // The sign is taken from the rounded value, so -40 with two places rounds to 0 and shows
    // "0.00" without a minus.
    const bool negativ = q < 0;
    const uint64_t betrag = uint64_t(negativ ? -q : q);
    uint64_t einheit = 1;
    for (int i = 0; i < stellen; ++i) einheit *= 10;
    QString t = QString::number(betrag / einheit);
    if (stellen > 0) {
        // The padding keeps leading zeros of the fraction: a remainder of 5 with two places must
        // read "05", or 12.05 would show as 12.5.
        QString nach = QString::number(betrag % einheit).rightJustified(stellen, QLatin1Char('0'));
        if (kurz)
            while (nach.endsWith(QLatin1Char('0'))) nach.chop(1);
        if (!nach.isEmpty()) t += QLatin1Char('.') + nach;
    }
    if (negativ && t != QLatin1String("0")) t.prepend(QLatin1Char('-'));
    return t;
}

// Modes 0 to 3 are the number of decimals. Any other mode gives up to four decimals when trailing
// zeros are dropped, and an empty string when they are not.
QString masswert_formatieren(int64_t wert, int modus, bool keine_nullen)
{
    if (modus >= 0 && modus <= 3) return zehntausendstel_formatieren(wert, modus, keine_nullen);
    if (keine_nullen) return zehntausendstel_formatieren(wert, 4, true);
    return QString();
}

// Changes only the first separator of the other kind, in place. On a system with a decimal comma
// "1.5" becomes "1,5"; a text without a point stays as it is.
void dezimaltrenner_tauschen(QString& text)
{
    const bool komma = platform::dezimaltrennzeichen() == QLatin1Char(',');
    const qsizetype i = text.indexOf(komma ? QLatin1Char('.') : QLatin1Char(','));
    if (i >= 0) text[i] = komma ? QLatin1Char(',') : QLatin1Char('.');
}

// The angles are in degrees and a2 must not be below a1, or the value turns negative; the caller
// adds 360 beforehand. A typed text is taken without swapping its separator. The space before the
// trailing text is added even when that text is empty, so it counts in the measured width.
QString winkelmasstext_bilden(double a1, double a2)
{
    const auto& w = pw.bemassungswerte;
    QString text;
    if (!pw.masstext.isEmpty()) {
        text = pw.masstext;
    } else {
        text = masswert_formatieren(platform::runden64((a2 - a1) * 10000.0), w.nachkommastellen, w.keine_nullen != 0);
        dezimaltrenner_tauschen(text);
    }
    if (w.zeichen_circa) text.prepend(QLatin1Char('~'));
    if (!pw.bemassung_vortext.isEmpty()) text = pw.bemassung_vortext + QLatin1Char(' ') + text;
    if (w.gradzeichen == 1) text += QChar(0x00BA);
    return text + QLatin1Char(' ') + pw.bemassung_nachtext;
}

Tmasspfeiltexte masspfeiltexte_bilden(uint8_t typ, double laenge, double massstab)
{
    const auto& w = pw.bemassungswerte;
    int modus = w.nachkommastellen;
    QString einheitenname = pw.einheitenname;
    Tmasspfeiltexte t;
    if (!pw.masstext.isEmpty()) {
        t.zahl = pw.masstext;
    } else {
        // Modes 5..9 measure in centimetres for this one dimension.
        double faktor = pw.einheitenfaktor;
        uint8_t einheit = pw.einheit;
        // Mode 7 becomes 2 with the factor 0.1: a length of 250 at scale 1 gives 250000
        // ten-thousandths and prints as "25.00". Unit 2 also keeps masslaenge_formatieren off the
        // fraction branch.
        if (modus >= 5) {
            modus -= 5;
            faktor = 0.1;
            einheit = 2;
            einheitenname = QStringLiteral("cm");
        }
        t.zahl = masslaenge_formatieren(platform::runden64(laenge * faktor * massstab * 10000.0), modus, einheit, w);
    }
    // Each sign goes in front of the ones before it, so the order of these lines fixes the reading
    // order: typ 9 with all its signs reads M, Ø, D, ~ and then the number.
    if (w.zeichen_circa) t.zahl.prepend(QLatin1Char('~'));
    if (typ == 8 && w.zeichen_r) t.zahl.prepend(QLatin1Char('R'));
    if (typ == 9 && w.zeichen_d) t.zahl.prepend(QLatin1Char('D'));
    if (typ == 9 && w.zeichen_durchmesser) t.zahl.prepend(QChar(0x00D8));
    if (w.zeichen_m) t.zahl.prepend(QLatin1Char('M'));
    t.zahl = mit_vortext(t.zahl);
    t.zweit = masszweittext_bilden(modus, einheitenname, w);
    return t;
}

// wert must already be converted to the unit and scaled to ten-thousandths. Units from 5 on are
// written as fractions, without regard to modus, unless the style asks for decimals.
QString masslaenge_formatieren(int64_t wert, int modus, uint8_t einheit, const Tbemassungsstil& w)
{
    if (einheit >= 5 && !w.englisch_dezimal) return laenge_als_bruch_formatieren(wert);
    return masswert_formatieren(wert, modus, w.keine_nullen != 0);
}

// With neither a unit nor a trailing text the result is a single space, not an empty string;
// masspfeiltext_rahmen_erweitern tests for exactly that.
QString masszweittext_bilden(int modus, const QString& einheitenname, const Tbemassungsstil& w)
{
    QString t;
    if (w.einheit_anzeigen && modus != 4) t = QLatin1Char(' ') + einheitenname;
    return t + QLatin1Char(' ') + pw.bemassung_nachtext;
}

QString mit_vortext(const QString& t)
{
    return pw.bemassung_vortext.isEmpty() ? t : pw.bemassung_vortext + QLatin1Char(' ') + t;
}

// 12.3456 with two decimals becomes 123456, is rounded to 1235 hundreds and prints as "12.35".
// More than three decimals means four.
QString bemassung_zahltext(double wert, uint8_t nachkommastellen)
{
    double fest = double(platform::runden64(wert * 10000.0));
    if (nachkommastellen <= 3) {
        const double einheit = std::pow(10.0, 4 - nachkommastellen);
        fest = platform::runden_d(fest / einheit) * einheit;
    }
    // Printing four decimals first makes the trimming harmless for whole numbers: "100.0000" loses
    // its zeros only up to the point, then the point.
    QString t = QString::number(fest / 10000.0, 'f', 4);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    // A small negative value such as -0.004 at two decimals can round to a negative zero, which
    // would show a sign.
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

// Points 1 and 2 are the ends of the dimension line, 3 and 4 the feet of the extension lines, in
// world units. The line's own ends go in only for typ 6; the other types contribute text corners,
// overshoots and extension lines.
void bemassungstext_rahmen_erweitern(uint8_t typ, double x1, double y1, double x2, double y2, double x3, double y3,
                                     double x4, double y4)
{
    const auto& w = pw.bemassungswerte;
    const double z = pw.zoomfaktor;
    if (typ == 6) {
        rahmen_erweitern(x1, y1);
        rahmen_erweitern(x2, y2);
    }
    QString text = modellwerte.bemassung_masstext;
    if (text.isEmpty()) {
        const double laenge = std::hypot(x2 - x1, y2 - y1) * pw.einheitenfaktor * pw.massstab;
        text = laengentext(laenge, w.nachkommastellen, pw.einheit < 5 || w.englisch_dezimal == 1);
    }
    if (typ == 6 && w.zeichen_r) text.prepend(u'R');
    if (typ == 5 && w.zeichen_d) text.prepend(u'D');
    if (typ == 5 && w.zeichen_durchmesser) text.prepend(QChar(0x00D8));
    if (w.zeichen_m) text.prepend(u'M');
    if (w.zeichen_circa) text.prepend(u'~');
    if (w.einheit_anzeigen == 1) text += u' ' + pw.einheitenname;
    // The upper tolerance is joined to the value, so its width is measured at the full text
    // height.
    text += w.toleranz_oben;

    const int hoehe = std::max(1, runden(w.texthoehe * 1.38 / z));
    float a0 = 0;
    richtungswinkel_berechnen(a0, x1, y1, x2, y2);
    // Keeps the angle of the line itself; the half turn that stops the text standing on its head
    // stays inside textlage_berechnen.
    pw.bogenwinkel[2] = a0;
    const QSizeF mass = messen(text, hoehe);
    const double breite = mass.width(), th = mass.height();

    Vek t;
    bool aussen = false;
    double ex[4], ey[4];
    textlage_berechnen(typ, x1, y1, x2, y2, breite, th, a0, ex, ey, aussen, t);
    for (int i = 0; i < 4; ++i) rahmen_erweitern(ex[i], ey[i]);
    const double b = w.begrenzungsgroesse / z;

    const Vek q1{x1 / z, y1 / z}, q2{x2 / z, y2 / z}, q3{x3 / z, y3 / z}, q4{x4 / z, y4 / z};
    const Vek e12 = richtung(a0);
    // e12 follows the line and not the turned text, so minus at P1 and plus at P2 point outwards
    // in every direction of the line.
    if (w.masslinienueberstand > 0 && typ != 6) {
        const double v = w.masslinienueberstand / z;
        pixel_erweitern(q1 - e12 * v);
        pixel_erweitern(q2 + e12 * v);
    } else if (typ == 6 && aussen) {
        pixel_erweitern(q2 + e12 * (2 * b));
        pixel_erweitern(t);
    }
    // p lies on the dimension line, fuss at its foot. If both fall on the same pixel there is no
    // direction to follow and nothing is added. With the foot at (100, 200), p at (100, 100), an
    // overshoot of 5 and a length of 20 pixels, the box gets (100, 95) and (100, 120).
    auto hilfslinie = [&](Vek p, Vek fuss) {
        if (runden(p.x) == runden(fuss.x) && runden(p.y) == runden(fuss.y)) return;
        float fw = 0;
        richtungswinkel_berechnen(fw, fuss.x, fuss.y, p.x, p.y);
        const Vek f = richtung(fw);
        pixel_erweitern(p + f * (w.hilfslinienueberstand / z));
        pixel_erweitern(p - f * (w.hilfslinienlaenge / z));
    };
    hilfslinie(q1, q3);
    hilfslinie(q2, q4);
}

// The points go into the box unscaled, unlike in the other box functions; only the length is
// multiplied by the zoom for the value. Rounded heights decide the sign, so points less than a
// step apart can count as level.
void kotentext_rahmen_erweitern(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                double y4)
{
    const auto& w = pw.bemassungswerte;
    const double z = pw.zoomfaktor;
    const double X3 = runden(x3), Y3 = runden(y3), X4 = runden(x4), Y4 = runden(y4);
    const double Y1 = runden(y1), Y2 = runden(y2);
    static const QString null_texte[5] = {QStringLiteral("±0"), QStringLiteral("±0.0"), QStringLiteral("±0.00"),
                                          QStringLiteral("±0.000"), QStringLiteral("±0.00")};
    uint8_t stellen = w.nachkommastellen;
    QString text;
    // stellen is captured by reference, so the reduction by 5 further down takes effect here.
    auto zahl_schreiben = [&](double wert, bool metrisch) {
        if (!metrisch) return model::laenge_als_bruch_formatieren(platform::runden64(wert * 10000.0));
        if (w.keine_nullen == 1) return bemassung_zahltext(wert, stellen);
        return feste_stellen(wert, stellen);
    };
    // A typed value, else the architect's text the dimension reader made for
    // the drawing (pw.masstext): the box measures what is drawn.
    const QString masstext =
        modellwerte.bemassung_masstext.isEmpty() ? pw.masstext : modellwerte.bemassung_masstext;
    if (!masstext.isEmpty()) {
        // A sign in the typed text is cut off with everything before it, since the sign is set
        // again from the heights: "+2.50" is reduced to "2.50". A larger y lies lower and gets the
        // minus.
        QString roh = masstext;
        if (const auto i = roh.indexOf(u'-'); i >= 0) roh = roh.mid(i + 1);
        if (const auto i = roh.indexOf(u'+'); i >= 0) roh = roh.mid(i + 1);
        if (Y2 == Y1) {
            text = null_texte[std::min<int>(stellen, 4)];
        } else {
            // A typed text that is no number is shown as it stands.
            const auto zahl = zahltext_versuchen(roh);
            if (zahl && (stellen != 4 || w.keine_nullen == 1)) {
                const double wert = double(platform::runden64(double(*zahl) * 10000.0)) / 10000.0;
                text = zahl_schreiben(wert, true);
            } else {
                // With four decimals (the architect's display) the text stays as read.
                text = roh;
            }
            text.prepend(Y2 > Y1 ? u'-' : u'+');
        }
    } else {
        // The decimals 5 and more mean centimetres for this text only; the
        // drawing's unit stays.
        double faktor = pw.einheitenfaktor;
        uint8_t einheit = pw.einheit;
        if (stellen >= 5) {
            stellen = uint8_t(stellen - 5);
            faktor = 0.1;
            einheit = 2;
        }
        const double wert = std::hypot(x2 - x1, y2 - y1) * z * faktor * pw.massstab;
        if (Y2 == Y1) {
            text = QStringLiteral("±0.00");
        } else {
            text = zahl_schreiben(wert, einheit < 5 || w.englisch_dezimal == 1);
            text.prepend(Y2 > Y1 ? u'-' : u'+');
        }
    }
    // Swapped before the leading text is put in front, so that a point or comma within that text
    // stays untouched.
    const QChar trenner = platform::dezimaltrennzeichen();
    if (trenner == u',') {
        if (const auto i = text.indexOf(u'.'); i >= 0) text[i] = u',';
    } else if (const auto i = text.indexOf(u','); i >= 0) {
        text[i] = u'.';
    }
    if (!pw.bemassung_vortext.isEmpty()) text = pw.bemassung_vortext + u' ' + text;

    double sx = 0, sy = 0;
    // Two points left and right of P3 define a horizontal line; the foot of P4 on it is the tip of
    // the symbol, at P4's x and P3's y.
    lotfusspunkt_berechnen(sx, sy, X3 - 1, Y3, X3 + 1, Y3, X4, Y4);
    modellwerte.schnittpunkt_x = sx;
    modellwerte.schnittpunkt_y = sy;
    const Vek s{sx, sy};
    rahmen_erweitern(x3, y3);
    if (pw.kotendarstellung_kreuz != 1) rahmen_erweitern(s.x, s.y);
    float zu_p4 = 0;
    richtungswinkel_berechnen(zu_p4, s.x, s.y, X4, Y4);
    // Puts the symbol on the side of the tip where P4 lies.
    const double sw = (zu_p4 > 0 && zu_p4 < 180) ? 90 : 270;
    double k = w.symbolgroesse;
    Vek c1, c2;
    if (pw.kotendarstellung_kreuz != 1) {
        // Height of an equilateral triangle with side k: for k = 10 it is about 8.66, with the
        // base corners 5 to each side.
        const double h = std::sqrt(k * k - (k / 2) * (k / 2));
        const Vek b = s + richtung(sw) * h;
        c1 = b + richtung(sw + 90) * (k / 2);
        c2 = b + richtung(sw - 90) * (k / 2);
        c1 = {double(runden(c1.x)), double(runden(c1.y))};
        c2 = {double(runden(c2.x)), double(runden(c2.y))};
        rahmen_erweitern(c1.x, c1.y);
        rahmen_erweitern(c2.x, c2.y);
    } else {
        k = k * 2 / 3;
        const double h = std::sqrt(k * k - (k / 2) * (k / 2));
        // Since k was cut to two thirds, 1.5 * k is the full symbolgroesse again: 9 becomes 6 and
        // the box reaches 9 to each side.
        rahmen_erweitern(s.x - 1.5 * k, s.y - 1.5 * k);
        rahmen_erweitern(s.x + 1.5 * k, s.y + 1.5 * k);
        c1 = s + richtung(sw) * (h / z) + richtung(sw + 90) * (k / 2 / z);
        c1 = {double(runden(c1.x)), double(runden(c1.y))};
        c2 = s;
    }
    const QSizeF mass = messen(text, std::max(1, runden(w.texthoehe * 1.38)));
    double tx, ty;
    // c1 and c2 change sides with sw, so picking by height starts the text at the left corner of
    // the triangle in both cases.
    if (Y4 > Y3) {
        tx = c2.x;
        ty = runden(c2.y + 1.1 * mass.height());
    } else {
        tx = c1.x;
        ty = runden(c1.y - 1.1 * mass.height());
    }
    if (manueller_textpunkt()) {
        tx = runden(pw.bemassung_textpunkt_x + pw.versatz_x);
        ty = runden(pw.bemassung_textpunkt_y + pw.versatz_y);
    }
    // One edge is enough for a computed position: it lies 1.1 text heights away from the symbol,
    // and the box already spans the strip between.
    rahmen_erweitern(tx, ty);
    rahmen_erweitern(tx + mass.width(), ty);
}

// Point 3 is the knee and point 4 the end of the shoulder. The number, the tolerances and the unit
// text stand side by side, each starting where the one before ends.
void masspfeiltext_rahmen_erweitern(uint8_t typ, double x1, double y1, double x2, double y2, double x3, double y3,
                                    double x4, double y4)
{
    const auto& w = pw.bemassungswerte;
    const double z = pw.zoomfaktor;
    const Tmasspfeiltexte t = masspfeiltexte_bilden(typ, std::hypot(x2 - x1, y2 - y1), pw.massstab);
    // Measured in the style the drawing writes in.
    auto mass = [&](const QString& text, float mm) {
        return anschluesse().textmass(text, w.schriftname, -std::max(1, runden(mm * 1.38 / z)), (w.textstil & 1) != 0,
                                      (w.textstil & 2) != 0, (w.textstil & 4) != 0);
    };
    const QSizeF m = mass(t.zahl, w.texthoehe);
    const double tw = m.width(), th = m.height();
    const double p3x = x3 / z, p3y = y3 / z, p4x = x4 / z;
    // The text ends at the shoulder's end when the knee lies left of it, else starts there.
    const double x = p3x < p4x ? p4x - tw : p4x;
    const double y = w.textlage == 0 ? p3y - 1.1 * th : p3y - 0.5 * th;
    pixel_erweitern({x, y});
    pixel_erweitern({x + tw, y + th});
    double wt = 0;
    if (!w.toleranz_oben.isEmpty() || !w.toleranz_unten.isEmpty()) {
        QString oben = w.toleranz_oben;
        if (w.toleranz_unten.isEmpty() && w.zeichen_plusminus) oben.prepend(QChar(0x00B1));
        const QSizeF mo = mass(oben, w.toleranzhoehe), mu = mass(w.toleranz_unten, w.toleranzhoehe);
        const double ht = mo.height();
        // The tolerance is raised whenever a lower one exists, because the two are stacked. With
        // textlage 0, th = 20 and ht = 10 the upper one then starts 23 above the knee.
        const bool hoch = !w.toleranz_unten.isEmpty() || !w.toleranz_nicht_hochstellen;
        const double yo = hoch ? (w.textlage != 0 ? p3y - 0.9 * ht : p3y - 0.7 * th - 0.9 * ht)
                               : (w.textlage != 0 ? p3y - 0.7 * th : p3y - 1.1 * th);
        const double yu = w.textlage != 0 ? p3y : p3y - 0.7 * th;
        // The wider tolerance sets the start of the unit text; without tolerances wt stays 0 and
        // the unit follows the number directly.
        wt = std::max(oben.isEmpty() ? 0.0 : mo.width(), w.toleranz_unten.isEmpty() ? 0.0 : mu.width());
        pixel_erweitern({x + tw, yo});
        pixel_erweitern({x + tw + wt, yo + ht});
        pixel_erweitern({x + tw, yu});
        pixel_erweitern({x + tw + wt, yu + mu.height()});
    }
    // A text of 3 pixels or less is left out. The lower right corner is enough, as the upper left
    // one already lies in the box.
    if (!t.zweit.isEmpty() && t.zweit != QLatin1String(" ") && runden(w.texthoehe * 1.38 / z) > 3) {
        const QSizeF m2 = mass(t.zweit, w.texthoehe);
        pixel_erweitern({x + tw + wt + m2.width(), y + m2.height()});
    }
}

// The legs run from point 1 to points 2 and 3, x4 carries the radius, and the arc is centred on
// the text point, which must therefore be set.
void winkelbemassungstext_rahmen_erweitern(uint8_t, double x1, double y1, double x2, double y2, double x3, double y3,
                                           double x4, double)
{
    const auto& w = pw.bemassungswerte;
    const double z = pw.zoomfaktor;
    const Vek c{double(runden((pw.bemassung_textpunkt_x + pw.versatz_x) / z)),
                double(runden((pw.bemassung_textpunkt_y + pw.versatz_y) / z))};
    const double r = runden(x4 / z);
    float fa1 = 0, fa2 = 0;
    richtungswinkel_berechnen(fa1, x1, y1, x2, y2);
    richtungswinkel_berechnen(fa2, x1, y1, x3, y3);
    pw.bogenwinkel[0] = fa1;
    pw.bogenwinkel[1] = fa2;
    // The drawing measures from the first leg counter-clockwise to the
    // second, a reflex angle too; the box follows it, or it misses the text.
    double a1 = fa1, a2 = fa2;
    // Legs at 300 and 20 degrees become 300 to 380, a span of 80.
    if (a2 < a1) a2 += 360;
    pixel_erweitern(c);
    pixel_erweitern(c + richtung(a1) * r);
    pixel_erweitern(c + richtung(a2) * r);
    // The ends alone would miss the bulge of the arc. Whole degrees include 90, 180, 270 and 360
    // exactly, where it reaches furthest.
    for (int g = runden(a1); g <= runden(a2); ++g) pixel_erweitern(c + richtung(g) * r);

    // Must come before the swap below, which can leave a1 larger than a2.
    const QString text = winkelmasstext_bilden(a1, a2);
    const QSizeF mass = messen(text, std::max(1, runden(w.texthoehe * 1.38 / z)));
    const double breite = mass.width(), th = mass.height();
    const auto waagerecht = [](double x) { return x == 0 || x == 180 || x == 360 || x == 540; };
    // Moves the text to the second leg when that one is horizontal and the first is not.
    if (waagerecht(a2) && a1 != 0 && a1 != 180 && pw.waagerechte_winkelzahl == 1) std::swap(a1, a2);
    const bool gedreht = (a1 >= 90 && a1 <= 270) || a1 >= 450;
    const int esc = gedreht ? runden((a1 + 180) * 10) : runden(a1 * 10);
    // The text starts at 0.6 of the radius along its leg. When turned, it reads back towards the
    // centre, so its corner lies one text width further out.
    Vek q = c + richtung(a1) * double(runden(0.6 * r));
    Vek v;
    if (gedreht) {
        if (a2 < a1) q = q + richtung(a1 - 90) * th;
        v = q + richtung(a1) * breite;
    } else {
        v = a2 > a1 ? q + richtung(a1 + 90) * th : q;
    }
    const double e = esc / 10.0;
    const Vek quer = richtung(e) * (1.1 * breite), ab = richtung(e - 90) * (1.1 * th);
    pixel_erweitern(v);
    pixel_erweitern(v + quer);
    pixel_erweitern(v + quer + ab);
    pixel_erweitern(v + ab);
}

} // namespace model
