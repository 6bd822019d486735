/*
 * Draws the dimensions of a plan, with their texts, tolerances, lines and terminators;
 * bemassung_zeichnen picks the drawer by type number. Each drawer first makes a Teinheitsrettung,
 * which guards the unit in the global pw, then a Tbemassung, which holds colour, style and pixel
 * sizes. Points arrive in screen pixels with y growing downwards: a size in millimetres is divided
 * by zoom to give pixels, a pixel distance is multiplied by it to give millimetres. Style, typed
 * text and hand-placed text point are read from pw, so the caller must set them before the call.
 */
#include "render/bemassungen.h"

#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/laengentext.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "render/boegen.h"
#include "render/linien.h"
#include "render/renderwerte.h"
#include "render/renderzustand.h"
#include "render/schrift.h"

namespace render {

using model::pw;
using platform::Canvas;
using platform::runden;
using platform::runden64;

namespace {

constexpr double pi = 3.14159265358979323846;

// A point or direction in pixels. It stays in doubles until ganz or a drawing call rounds it, so
// that several offsets can be added without rounding each one.
struct Vek {
    double x = 0, y = 0;
};
Vek operator+(Vek a, Vek b) { return {a.x + b.x, a.y + b.y}; }
Vek operator-(Vek a, Vek b) { return {a.x - b.x, a.y - b.y}; }
Vek operator*(Vek a, double f) { return {a.x * f, a.y * f}; }
// The screen unit vector of a direction in degrees.
Vek richtung(double winkel) { return {model::kosinus_grad(float(winkel)), -model::sinus_grad(float(winkel))}; }
// "Up" for a text written at that angle.
Vek oben(double winkel) { return {-model::sinus_grad(float(winkel)), -model::kosinus_grad(float(winkel))}; }
double abstand(Vek a, Vek b) { return std::hypot(b.x - a.x, b.y - a.y); }
QPoint ganz(Vek a) { return QPoint(runden(a.x), runden(a.y)); }
double richtungswinkel(Vek a, Vek b)
{
    float w = 0;
    model::richtungswinkel_berechnen(w, a.x, a.y, b.x, b.y);
    return w;
}

// Puts the display unit back when a drawer ends, however it ends.
struct Teinheitsrettung {
    // The initialisers copy the unit at construction, so the object has to exist before
    // zentimetermodus changes pw.
    uint8_t einheit = pw.einheit;
    double faktor = pw.einheitenfaktor;
    QString name = pw.einheitenname;
    ~Teinheitsrettung()
    {
        pw.einheit = einheit;
        pw.einheitenfaktor = faktor;
        pw.einheitenname = name;
        // This one is cleared, not put back: an extra value set for one dimension does not reach
        // the next.
        pw.bemassung_zusatzwert = 0;
    }
};

// Modes 5..9 measure in centimetres for this one dimension.
int zentimetermodus(int modus)
{
    // Example: mode 7 switches pw to centimetres and goes on as mode 2, while modes below 5 leave
    // the unit alone. Factor 0.1 turns 250 mm into 25 cm. Call it before anything reads
    // einheitenfaktor or einheitenname, and only under a Teinheitsrettung, or later dimensions
    // would stay in centimetres.
    if (modus < 5) return modus;
    pw.einheit = 2;
    pw.einheitenfaktor = 0.1;
    pw.einheitenname = QStringLiteral("cm");
    return modus - 5;
}

// In the unit in force, which a centimetre mode has set for this dimension.
QString laengentext(int64_t wert, int modus, const model::Tbemassungsstil& w)
{
    return model::masslaenge_formatieren(wert, modus, pw.einheit, w);
}
QString zweittext(int modus, const model::Tbemassungsstil& w)
{
    // Takes the unit name from pw, so a drawer with centimetre modes calls it after
    // zentimetermodus.
    return model::masszweittext_bilden(modus, pw.einheitenname, w);
}
// A single blank counts as no text, just like an empty one.
bool zweittext_zeichnen(const QString& t) { return !t.isEmpty() && t != QLatin1String(" "); }
using model::mit_vortext;

// Everything a drawer needs for its texts and lines.
struct Tbemassung {
    Canvas& c;
    // A reference into pw, not a copy: the style must stay unchanged while a dimension is drawn.
    const model::Tbemassungsstil& w = pw.bemassungswerte;
    TColor farbe;
    double zoom;
    int p, ph, pb; // pixel widths of dimension line, extension lines, terminators
    double F;      // terminator size in pixels

    Tbemassung(Canvas& canvas, TColor f, double z) : c(canvas), farbe(pw.weiss_zeichnen ? platform::clWeiss : f), zoom(z)
    {
        p = stiftpixelbreite(w.stift_masslinie);
        ph = stiftpixelbreite(w.stift_hilfslinie);
        pb = stiftpixelbreite(w.stift_begrenzung);
        // A size from a file may be absurd: beyond a million pixels no
        // terminator is seen, and the pixel sums below stay in range.
        F = w.begrenzungsgroesse / zoom;
        // A zoom of 0 gives infinity or no number here, and both become 0, so the later sums stay
        // finite. Example: a size of 3 at zoom 0.5 gives 6 pixels.
        F = std::isfinite(F) ? std::clamp(F, -1e6, 1e6) : 0;
    }

    // The point (0, 0) stands for "not placed by hand". The test uses the unrounded values, so a
    // point that only rounds to (0, 0) still counts as placed.
    bool manuell() const { return pw.bemassung_textpunkt_x != 0 || pw.bemassung_textpunkt_y != 0; }
    Vek textpunkt() const { return {double(runden(pw.bemassung_textpunkt_x)), double(runden(pw.bemassung_textpunkt_y))}; }

    // Example: 3 mm at zoom 0.1 gives 41.4, so 41 pixels. The lower limit of 1 keeps the font
    // height positive when zoomed far out; drawers that compare the height with 3 leave such small
    // texts unwritten.
    int schrifthoehe(float mm) const { return std::max(1, runden(mm * 1.38 / zoom)); }

    // Selects the font; the caller ends with schrift_zurueck.
    void schrift(float mm, double winkel)
    {
        // The font takes its angle in tenths of a degree, so 90 goes over as 900. Measuring a text
        // also needs this call first, since the widths belong to the font chosen here.
        schrift_einstellen(schrifthoehe(mm), 0, runden(winkel * 10), (w.textstil & 1) ? 1 : 0,
                           (w.textstil & 2) ? 1 : 0, (w.textstil & 4) ? 1 : 0, 0, w.schriftname);
        schrift_waehlen(c);
        // Bit 16 gives the text an opaque white box that hides what was drawn beneath it.
        // Otherwise the brush is left hollow, which is why linienstift sets a full one again
        // before the lines.
        if (w.textstil & 16) {
            c.pinsel_setzen(platform::clWeiss, platform::Pinselstil::voll);
            c.hintergrundmodus_setzen(platform::Hintergrundmodus::deckend);
        } else {
            c.pinselstil_setzen(platform::Pinselstil::hohl);
            c.hintergrundmodus_setzen(platform::Hintergrundmodus::transparent);
        }
    }

    // Colour of the value (mit_streckenregeln: also grey and opening rules)
    // and of the tolerances.
    TColor wertfarbe(bool mit_streckenregeln, bool oeffnung = false) const
    {
        const bool editiert = renderwerte.masszahl_editiert != 0;
        const platform::Zielart a = c.zielart();
        const bool druckziel = a == platform::Zielart::drucker || a == platform::Zielart::bildkomponente;
        // An edited value gets its own colour unless that colour is white, which means none, or
        // the element is shown as marked. On a printer or picture target it also needs
        // editierte_masszahl_drucken; without it the value prints in the element colour.
        bool ja = editiert && pw.farbe_editierte_masszahl != platform::clWeiss && !pw.anzeigefarbe_markiert &&
                  (pw.editierte_masszahl_drucken || !druckziel);
        if (mit_streckenregeln && (pw.anzeigefarbe_grau || oeffnung)) ja = false;
        return ja ? pw.farbe_editierte_masszahl : farbe;
    }

    void schreiben(Vek a, const QString& t, TColor f)
    {
        c.textfarbe_setzen(f);
        const QPoint q = ganz(a);
        c.text_aus(q.x(), q.y(), t);
    }

    // Pen and brush for lines in the element colour.
    void linienstift()
    {
        c.stift_setzen(farbe, p);
        c.pinsel_setzen(farbe, platform::Pinselstil::voll);
    }

    void strich(Vek a, Vek b, uint8_t stift)
    {
        linie_zeichnen(c, int8_t(stift), a.x, a.y, b.x, b.y, int16_t(w.masslinienstil), farbe);
    }

    // Pen of the terminators: their pen width, or their pen colour while the
    // pen widths are not shown.
    void begrenzungsstift()
    {
        // Changes single properties of the current pen and keeps the rest, so the element's pen
        // must be set beforehand. A pen number above stiftanzahl takes the colour at stiftanzahl,
        // and white drawing keeps its white.
        c.stiftstil_setzen(platform::Stiftstil::durchgezogen);
        if (pw.sichtbar_stiftbreiten)
            c.stiftbreite_setzen(pb);
        else if (!pw.weiss_zeichnen)
            c.stiftfarbe_setzen(pw.stiftfarben[std::min<size_t>(w.stift_begrenzung, model::stiftanzahl)]);
        c.pinselfarbe_setzen(farbe);
    }

    void begrenzung(Vek at, double winkel)
    {
        masslinienbegrenzung_zeichnen(c, w.begrenzungsart, runden(at.x), runden(at.y), float(winkel), float(F),
                                      w.begrenzung_gefuellt);
    }
};

// Upper and lower tolerance texts with "±" before a single upper text.
struct Ttoleranzen {
    QString oben, unten;
    bool vorhanden = false;
    bool hochgestellt = false;
    Ttoleranzen(const model::Tbemassungsstil& w)
    {
        oben = w.toleranz_oben;
        unten = w.toleranz_unten;
        // Asked before the sign is added: with both texts empty, "±" alone would otherwise count
        // as a tolerance.
        vorhanden = !oben.isEmpty() || !unten.isEmpty();
        // Example: upper "0.1" with no lower text becomes "±0.1"; with a lower text both stay as
        // given.
        if (unten.isEmpty() && w.zeichen_plusminus) oben.prepend(QChar(0x00B1));
        // Two texts are raised in any case, since they stand one above the other; only a single
        // text obeys toleranz_nicht_hochstellen.
        hochgestellt = !unten.isEmpty() || !w.toleranz_nicht_hochstellen;
    }
};

} // namespace

// ---------------------------------------------------------------------------

void streckenbemassung_zeichnen(Canvas& c, uint8_t typ, double p1x, double p1y, double p2x, double p2y, double p3x,
                                double p3y, double p4x, double p4y, int8_t, TColor farbe, double massstab,
                                double zoom)
{
    Teinheitsrettung rettung;
    Tbemassung d(c, farbe, zoom);
    const auto& w = d.w;
    // P1 and P2 end the dimension line; P3 and P4 are the measured points belonging to them. The
    // value comes from P3 and P4, while L, the room for the text, comes from the line.
    const Vek P1{p1x, p1y}, P2{p2x, p2y}, P3{p3x, p3y}, P4{p4x, p4y};
    const Vek M = (P1 + P2) * 0.5;
    const double L = runden(abstand(P1, P2));
    const bool ohne = w.ohne_masslinie != 0;
    const bool pfeile = w.begrenzungsart == 0;
    const double a0 = richtungswinkel(P1, P2);
    const Vek d12 = richtung(a0);

    // Extension lines of fixed length at both ends.
    auto hilfslinien = [&] {
        const std::pair<Vek, Vek> enden[2] = {{P1, P3}, {P2, P4}};
        for (const auto& [ende, mess] : enden) {
            Vek v;
            // Compared as pixels: two points on different pixels have a distance above 0, so the
            // division below is sound. On the same pixel there is no usable direction, and the
            // line's own direction is turned instead; for a line to the right v is (0, 1),
            // downwards.
            if (ganz(ende) == ganz(mess)) {
                v = {-d12.y, d12.x}; // a quarter turn clockwise on the screen
            } else {
                const double l = abstand(mess, ende);
                v = (ende - mess) * (1.0 / l);
            }
            // v points from the measured point to the line end. The stroke starts beyond the end
            // and runs back towards the measured point: with an overshoot of 1, a length of 5 and
            // zoom 0.1, from 10 pixels beyond to 50 pixels back.
            d.strich(ende + v * (w.hilfslinienueberstand / zoom), ende - v * (w.hilfslinienlaenge / zoom),
                     w.stift_hilfslinie);
        }
    };

    d.linienstift();
    if (d.manuell() && !ohne) {
        // Lines first, so that a text with a white box covers them.
        c.stift_setzen(d.farbe, d.p);
        c.bewegen_nach(runden(P1.x), runden(P1.y));
        c.linie_nach(runden(P2.x), runden(P2.y));
        if (w.masslinienueberstand > 0 && typ != 6) {
            const double s = w.masslinienueberstand / zoom;
            const Vek a = P1 - d12 * s, b = P2 + d12 * s;
            c.bewegen_nach(runden(a.x), runden(a.y));
            c.linie_nach(runden(P1.x), runden(P1.y));
            c.bewegen_nach(runden(b.x), runden(b.y));
            c.linie_nach(runden(P2.x), runden(P2.y));
        }
        d.begrenzungsstift();
        if (typ != 6) hilfslinien();
    }

    // The value text.
    int modus = w.nachkommastellen;
    QString zahl;
    if (!pw.masstext.isEmpty()) {
        const long double v = model::zahltext_auswerten(pw.masstext);
        // Lengths are formatted from whole ten-thousandths, so a typed 2.5 becomes 25000. A typed
        // value is taken as it stands, without unit factor or scale, and above mode 3 the text
        // itself is shown.
        const int64_t z = runden64(double(v * 10000.0L));
        zahl = modus <= 3 ? zehntausendstel_formatieren(z, modus, false) : pw.masstext;
    } else {
        modus = zentimetermodus(modus);
        // Pixels times zoom are millimetres on paper; factor and scale make them real units.
        // Example: 200 pixels at zoom 0.5 are 100 mm, with factor 0.1 and scale 50 that is 500 cm,
        // so z is 5000000.
        const int64_t z = runden64(abstand(P3, P4) * zoom * pw.einheitenfaktor * massstab * 10000.0);
        zahl = laengentext(z, modus, w);
    }
    dezimaltrenner_tauschen(zahl);
    // Each sign goes in front of the ones before it, so the last added stands first: a type 5
    // value 12 with zeichen_circa, zeichen_durchmesser and zeichen_m reads "MØ~12".
    if (w.zeichen_circa) zahl.prepend(QLatin1Char('~'));
    if (typ == 6 && w.zeichen_r) zahl.prepend(QLatin1Char('R'));
    if (typ == 5 && w.zeichen_d) zahl.prepend(QLatin1Char('D'));
    if (typ == 5 && w.zeichen_durchmesser) zahl.prepend(QChar(0x00D8));
    if (w.zeichen_m) zahl.prepend(QLatin1Char('M'));
    zahl = mit_vortext(zahl);
    const QString zweit = zweittext(modus, w);
    const int h0 = d.schrifthoehe(w.texthoehe);

    // Turns a text that would stand on its head. A line at 180 degrees gets a text at 360, and one
    // at 270 gets 450, which is the same as 90, so both vertical directions read from bottom to
    // top.
    const double a = (a0 > 91 && a0 < 271) ? a0 + 180 : a0;
    const Vek u = richtung(a), n = oben(a);
    d.schrift(w.texthoehe, a);
    const QSize ausdehnung = c.textausdehnung(zahl);
    const double tw = ausdehnung.width(), th = ausdehnung.height();
    const double wu = c.textbreite(zweit);
    // The text moves out when too little of the line is left beside it. With L = 100 and F = 10,
    // arrows need a text under 70 pixels, other terminators one under 85.
    const bool verschoben = w.platzmangel_rechts && (pfeile ? tw >= L - 3 * d.F : tw >= L - 1.5 * d.F);
    const double pz = d.p;
    // S is the point level with the line where the text starts. A fitting text is centred on M. A
    // moved one starts beyond the end; on the line (textlage 1) it also clears the outside arrow,
    // by 2 F and one and a half pen widths. For a type 6 line running left, u points back to P1,
    // so the text goes against u and its own width is added to leave F between its end and P2.
    Vek S;
    if (!verschoben)
        S = M - u * (tw / 2);
    else if (typ == 6 && a0 > 90 && a0 < 271)
        S = M - u * ((L + 2 * d.F + 2 * tw) / 2);
    else if (w.textlage == 1)
        S = M + u * ((L + (pfeile ? 4 : 2) * d.F + 3 * pz) / 2);
    else
        S = M + u * ((3 * pz + L) / 2);
    // The text hangs from its top left corner, so the factor says how far that corner lies above
    // the line. With a height of 20 that is 22 for a text above, 10 for one centred on the line,
    // and 2 below it for one underneath.
    const double k = w.textlage == 0 ? 1.1 : w.textlage == 1 ? 0.5 : -0.1;
    const Vek T = d.manuell() ? d.textpunkt() : S + n * (k * th);
    const bool oeffnung = typ == 2 && pw.kotendarstellung_kreuz == 1;
    // A text of 3 pixels or less is not written, but its measured width still counts for the gap
    // and for the texts that follow.
    if (h0 > 3) d.schreiben(T, zahl, d.wertfarbe(true, oeffnung));
    schrift_zurueck(c);

    // Tolerances.
    const Ttoleranzen tol(w);
    double wt = 0;
    if (tol.vorhanden) {
        d.schrift(w.toleranzhoehe, a);
        const double ht = c.textausdehnung(tol.oben).height();
        // The tolerances start where the value ends. Without a hand-placed point the base lies on
        // the line; with one it is the top corner of the value, which is why each table has a
        // fourth entry of its own.
        const Vek B = (d.manuell() ? d.textpunkt() : S) + u * tw;
        double hoch;
        if (tol.hochgestellt) {
            const double tab[4] = {0.7 * th + 0.75 * ht, 0.8 * ht, -0.6 * th + 0.75 * ht, 0.1 * ht};
            hoch = d.manuell() ? tab[3] : tab[std::min<int>(w.textlage, 2)];
        } else {
            // The same factors as k, so a tolerance that is not raised starts level with the
            // value's top edge.
            const double tab[4] = {1.1 * th, 0.5 * th, -0.1 * th, 0};
            hoch = d.manuell() ? tab[3] : tab[std::min<int>(w.textlage, 2)];
        }
        const double tief_tab[4] = {0.6 * th, 0, -0.7 * th, -0.5 * th};
        const double tief = d.manuell() ? tief_tab[3] : tief_tab[std::min<int>(w.textlage, 2)];
        const TColor tf = d.wertfarbe(false);
        if (!tol.oben.isEmpty()) d.schreiben(B + n * hoch, tol.oben, tf);
        if (!tol.unten.isEmpty()) d.schreiben(B + n * tief, tol.unten, tf);
        // The wider of the two texts decides where the unit text begins and how far the gap in the
        // line reaches.
        wt = std::max(c.textbreite(tol.oben), c.textbreite(tol.unten));
        schrift_zurueck(c);
    }

    // Unit and suffix.
    if (zweittext_zeichnen(zweit) && h0 > 3) {
        d.schrift(w.texthoehe, a);
        d.schreiben(T + u * (tw + wt), zweit, d.farbe);
        schrift_zurueck(c);
    }

    // Without a dimension line only the texts are drawn; extension lines and terminators go with
    // it.
    if (ohne) return;
    d.linienstift();

    // The dimension line, with a gap for a text on it.
    Vek E1 = P1, E2 = P2;
    if (w.textlage != 1 || verschoben || d.manuell()) {
        if (!(typ == 6 && verschoben)) d.strich(P1, P2, w.stift_masslinie);
    } else {
        // The text reads from E1 to E2 after the swap. The gap is lopsided, wider where tolerance
        // and unit follow the value, so the ends must be in reading order.
        if (a0 > 90 && a0 < 271) std::swap(E1, E2);
        const double l = abstand(E1, E2);
        // Ends lying on one another give no direction; a unit vector to the right avoids dividing
        // by 0.
        const Vek e = l > 0 ? (E2 - E1) * (1.0 / l) : Vek{1, 0};
        // The gap leaves half of 1 / zoom as a margin on both sides. Example: tw = 40, wu = 10, wt
        // = 0 and zoom 0.5 end the first part 21 pixels before M and start the second 31 pixels
        // after it.
        d.strich(E1, M - e * ((1 / zoom + tw) / 2), w.stift_masslinie);
        d.strich(E2, M + e * ((1 / zoom + 2 * wu + tw) / 2 + wt), w.stift_masslinie);
    }

    // Overshoots; the angle b then points from the second end back.
    double b = richtungswinkel(E1, E2);
    const Vek db = richtung(b);
    // Arrows that moved outside need a piece of line to lie on, so the overshoot becomes twice
    // their size whatever the style says.
    const double s = (verschoben && pfeile) ? 2 * d.F : w.masslinienueberstand / zoom;
    if (w.masslinienueberstand > -1 && typ != 6) {
        d.strich(E1 - db * s, E1, w.stift_masslinie);
        d.strich(E2 + db * s, E2, w.stift_masslinie);
        b += 180;
    } else if (typ == 6 && verschoben) {
        // A moved radius has no line between P1 and P2, only this short piece outwards from the
        // arc point.
        d.strich(P2, P2 + d12 * (2 * d.F), w.stift_masslinie);
    }

    // Terminators.
    d.begrenzungsstift();
    // A terminator's angle runs from its tip along its body. For a line at 0 degrees b is 180
    // after the overshoots, so E1 gets 360 and E2 gets 180, both bodies inside; this half turn
    // puts them outside.
    if (verschoben && pfeile) b += 180;
    if (typ == 6) {
        // The radius keeps its one terminator on the arc point, whichever
        // way the line runs: base towards the centre, or outside when moved.
        double r = a0 + 180;
        if (verschoben && pfeile) r += 180;
        d.begrenzung(P2, r);
    } else {
        d.begrenzung(E1, b + 180);
        d.begrenzung(E2, b);
    }

    if (typ != 6) hilfslinien();
}

// ---------------------------------------------------------------------------

void masspfeil_zeichnen(Canvas& c, uint8_t typ, double p1x, double p1y, double p2x, double p2y, double p3x,
                        double p3y, double p4x, double p4y, int8_t, TColor farbe, double massstab, double zoom)
{
    Teinheitsrettung rettung;
    Tbemassung d(c, farbe, zoom);
    const auto& w = d.w;
    // P1 and P2 carry the measured length. The leader runs from there to P3, and P3 to P4 is the
    // piece that bears the text.
    const Vek P1{p1x, p1y}, P2{p2x, p2y}, P3{p3x, p3y}, P4{p4x, p4y};
    const double g = runden(pw.masspfeil_abstand / zoom);

    const model::Tmasspfeiltexte texte = model::masspfeiltexte_bilden(typ, abstand(P1, P2) * zoom, massstab);
    const QString& zahl = texte.zahl;
    const QString& zweit = texte.zweit;
    const int h0 = d.schrifthoehe(w.texthoehe);

    d.schrift(w.texthoehe, 0);
    const QSize ausdehnung = c.textausdehnung(zahl);
    const double tw = ausdehnung.width(), th = ausdehnung.height();
    // The text stays between P3 and P4, touching P4. With P3.x = 100, P4.x = 180 and a width of 50
    // it covers 130 to 180; with the points the other way round it covers 100 to 150.
    const double x = P3.x < P4.x ? P4.x - tw : P4.x;
    const double y = w.textlage == 0 ? P3.y - 1.1 * th : P3.y - 0.5 * th;
    d.schreiben({x, y}, zahl, d.wertfarbe(false));
    schrift_zurueck(c);

    const Ttoleranzen tol(w);
    double wt = 0;
    if (tol.vorhanden) {
        d.schrift(w.toleranzhoehe, 0);
        const double ht = c.textausdehnung(tol.oben).height();
        double yo;
        if (tol.hochgestellt)
            yo = w.textlage != 0 ? P3.y - 0.9 * ht : P3.y - 0.7 * th - 0.9 * ht;
        else
            yo = w.textlage != 0 ? P3.y - 0.7 * th : P3.y - 1.1 * th;
        // This is a top edge and y grows downwards: beside a text on the line the lower tolerance
        // hangs from the line itself, above the line both tolerances move up by 0.7 of the value's
        // height.
        const double yu = w.textlage != 0 ? P3.y : P3.y - 0.7 * th;
        const TColor tf = d.wertfarbe(false);
        if (!tol.oben.isEmpty()) d.schreiben({x + tw, yo}, tol.oben, tf);
        if (!tol.unten.isEmpty()) d.schreiben({x + tw, yu}, tol.unten, tf);
        wt = std::max(c.textbreite(tol.oben), c.textbreite(tol.unten));
        schrift_zurueck(c);
    }
    if (zweittext_zeichnen(zweit) && h0 > 3) {
        d.schrift(w.texthoehe, 0);
        d.schreiben({x + tw + wt, y}, zweit, d.farbe);
        schrift_zurueck(c);
    }

    d.linienstift();
    // Type 7 points at the middle of the measured stretch, the others at P2. The point is rounded
    // before the angle is taken, so leader and head share one direction.
    Vek T = typ == 7 ? (P1 + P2) * 0.5 : P2;
    T = {double(runden(T.x)), double(runden(T.y))};
    const double cw = richtungswinkel(T, P3);
    const Vek cr = richtung(cw);
    // Moves the tip towards P3 by masspfeil_abstand, which leaves a gap between the arrow and what
    // it points at.
    T = T + cr * g;
    d.strich(T, P3, w.stift_masslinie);
    if (w.textlage != 1) {
        d.strich(P3, P4, w.stift_masslinie);
    } else if (P3.x < P4.x) {
        // A text on the line takes the place of the line: with P3.x = 100 and the text starting at
        // 130, only 100 to 130 is drawn. A text reaching back to P3 or past it leaves no line at
        // all.
        if (x > P3.x && x < P4.x) d.strich(P3, {x, P3.y}, w.stift_masslinie);
    } else if (P4.x < P3.x) {
        const double e = x + tw + wt + c.textbreite(zweit);
        if (e > P4.x && e < P3.x) d.strich(P3, {e, P3.y}, w.stift_masslinie);
    }

    // The head: an open arrow has no back line.
    c.stift_setzen(d.farbe, d.p);
    c.pinselfarbe_setzen(d.farbe);
    if (w.begrenzungsart == 0) {
        const QPoint spitze = ganz(T);
        const QPoint basis = ganz(T + cr * d.F);
        const Vek nq = oben(cw);
        // A quarter of the length to either side: F = 12 gives a head 12 pixels long and 6 wide.
        const QPoint quer(runden(0.25 * d.F * nq.x), runden(0.25 * d.F * nq.y));
        // Summed in double: a tip far outside the view would overflow int.
        const QPoint f1(runden(double(basis.x()) + quer.x()), runden(double(basis.y()) + quer.y()));
        const QPoint f2(runden(double(basis.x()) - quer.x()), runden(double(basis.y()) - quer.y()));
        if (w.begrenzung_gefuellt != 0) {
            c.pinselstil_setzen(platform::Pinselstil::voll);
            const QPoint z[3] = {f1, spitze, f2};
            c.polygon(z, 3);
        } else {
            const QPoint z[3] = {f1, spitze, f2};
            c.polylinie(z, 3);
        }
    } else {
        d.begrenzung(T, cw);
    }
}

// ---------------------------------------------------------------------------

void winkelbemassung_symbol_zeichnen(Canvas& c, uint8_t, double p1x, double p1y, double p2x, double p2y, double p3x,
                                     double p3y, double p4x, double, int8_t, TColor farbe, double, double zoom)
{
    Teinheitsrettung rettung;
    Tbemassung d(c, farbe, zoom);
    const auto& w = d.w;
    const Vek P1{p1x, p1y}, P2{p2x, p2y}, P3{p3x, p3y};
    // p4x is no coordinate here but the length of the symbol's legs in pixels; the arc has half of
    // it as radius.
    const double L = p4x;
    // The text point serves as the corner of the symbol, so it is used as it stands, even at (0,
    // 0).
    const Vek V{pw.bemassung_textpunkt_x, pw.bemassung_textpunkt_y};
    double a1 = richtungswinkel(P1, P2), a2 = richtungswinkel(P1, P3);
    // The second angle must not lie below the first, or the arc would get a negative span.
    // Example: 350 and 20 become 350 and 380, an angle of 30 degrees.
    if (a2 < a1) a2 += 360;

    d.linienstift();
    d.strich(V, {double(runden(V.x + L * model::kosinus_grad(float(a1)))),
                 double(runden(V.y - L * model::sinus_grad(float(a1))))},
             w.stift_masslinie);
    d.strich(V, {double(runden(V.x + L * model::kosinus_grad(float(a2)))),
                 double(runden(V.y - L * model::sinus_grad(float(a2))))},
             w.stift_masslinie);
    bogen_zeichnen(c, w.stift_masslinie, V.x, V.y, L / 2, L / 2, float(a1), float(a2), 0, int16_t(w.masslinienstil),
                   d.farbe);

    // Formed before the swap below, which only decides the leg the number is written along and
    // must not change the value.
    const QString zahl = model::winkelmasstext_bilden(a1, a2);

    auto waagerecht = [](double x) { return x == 0 || x == 180 || x == 360 || x == 540; };
    // From here a1 is the leg that carries the number. If only the second leg is horizontal the
    // two change places: 60 and 180 become 180 and 60. The list goes up to 540 because a full turn
    // may have been added to a2.
    if (pw.waagerechte_winkelzahl && waagerecht(a2) && a1 != 0 && a1 != 180) std::swap(a1, a2);
    const bool gedreht = (a1 >= 90 && a1 <= 270) || a1 >= 450;
    const double tw_winkel = gedreht ? a1 + 180 : a1;
    d.schrift(w.texthoehe, tw_winkel);
    const QSize ausdehnung = c.textausdehnung(zahl);
    const double tw = ausdehnung.width(), th = ausdehnung.height();
    const double l6 = runden(0.6 * L);
    Vek A = {double(runden(V.x + l6 * model::kosinus_grad(float(a1)))),
             double(runden(V.y - l6 * model::sinus_grad(float(a1))))};
    // The number begins at 0.6 L on the leg and runs outwards. Its corner is the top left one, so
    // when the angle opens on the text's upper side it has to move up by its height to stand on
    // the leg inside the angle.
    if (!gedreht) {
        if (a2 > a1) A = A + richtung(a1 + 90) * th;
        d.schreiben(A, zahl, d.wertfarbe(false));
    } else {
        if (a2 < a1) A = A + richtung(a1 - 90) * th;
        // A turned text reads towards the corner, so writing starts at its outer end, one text
        // width further along the leg.
        d.schreiben(A + richtung(a1) * tw, zahl, d.wertfarbe(false));
    }
    schrift_zurueck(c);
}

// ---------------------------------------------------------------------------

namespace {

// Types 11 and 14: arc, gap, overshoots, terminators and radial texts.
void bogenbemassung(Canvas& c, uint8_t typ, Vek P1, Vek P2, Vek P3, Vek P4, TColor farbe, double massstab,
                    double zoom)
{
    Teinheitsrettung rettung;
    Tbemassung d(c, farbe, zoom);
    const auto& w = d.w;
    Vek C;
    double a1, a2, R;
    // Type 11 has two pairs of points, one for each end of the arc, and finds the centre from
    // them; P4 gives the radius of the drawn arc. In type 14 P1 is the centre, P2 and P3 set the
    // legs, and P4 again lies on the arc.
    if (typ == 11) {
        double cx = 0, cy = 0;
        model::bogenmitte_berechnen(cx, cy, P1.x, P1.y, P2.x, P2.y, P3.x, P3.y, P4.x, P4.y);
        C = {cx, cy};
        a1 = richtungswinkel(C, P1);
        a2 = richtungswinkel(C, P3);
        R = abstand(C, P4);
    } else {
        C = P1;
        a1 = richtungswinkel(P1, P2);
        a2 = richtungswinkel(P1, P3);
        R = abstand(P1, P4);
    }
    if (a2 < a1) a2 += 360;

    // The value text.
    const int modus = w.nachkommastellen == 4 ? 2 : w.nachkommastellen;
    QString zahl, zweit;
    if (typ == 11) {
        if (!pw.masstext.isEmpty()) {
            zahl = pw.masstext;
        } else {
            // The length belongs to the arc through P1, not to the drawn one of radius R. Example:
            // 90 degrees on a radius of 1000 mm with factor 0.1 and scale 1 are 157.0796 cm, so z
            // is 1570796.
            const double r1 = abstand(C, P1) * zoom;
            const int64_t z = runden64((a2 - a1) * (2 * pi * r1 / 360) * pw.einheitenfaktor * massstab * 10000.0);
            zahl = (pw.einheit >= 5 && !w.englisch_dezimal) ? model::laenge_als_bruch_formatieren(z)
                                                             : masswert_formatieren(z, modus, w.keine_nullen != 0);
            if (w.zeichen_circa) zahl.prepend(QLatin1Char('~'));
            if (w.zeichen_m) zahl.prepend(QLatin1Char('M'));
            zahl = mit_vortext(zahl);
            zweit = zweittext(w.nachkommastellen, w);
        }
    } else {
        if (!pw.masstext.isEmpty()) {
            zahl = pw.masstext;
        } else {
            // The same ten-thousandths as for lengths, here of a degree: 45.5 degrees become
            // 455000. Neither unit nor scale plays a part.
            zahl = masswert_formatieren(runden64((a2 - a1) * 10000.0), modus, w.keine_nullen != 0);
            dezimaltrenner_tauschen(zahl);
        }
        if (w.zeichen_circa) zahl.prepend(QLatin1Char('~'));
        zahl = mit_vortext(zahl);
        if (w.gradzeichen == 1) zahl += QChar(0x00BA);
        zahl += QLatin1Char(' ') + pw.bemassung_nachtext;
    }
    const int h0 = d.schrifthoehe(w.texthoehe);

    double b = (a1 + a2) / 2;
    // The text runs along the tangent, clockwise round the centre. At the top of a circle b = 90
    // gives 360, upright; at the bottom b = 270 gives 180, which is turned to 360.
    double t = b + 270;
    if (t > 360) t -= 360;
    bool gedreht = false;
    if (t > 90 && t < 270) {
        t += 180;
        gedreht = true;
    }
    const Vek rb = richtung(b);
    const Vek q{model::sinus_grad(float(b)), model::kosinus_grad(float(b))};
    d.schrift(w.texthoehe, t);
    const QSize ausdehnung = c.textausdehnung(zahl);
    const double tw = ausdehnung.width(), th = ausdehnung.height();
    const int lage = std::min<int>(w.textlage, 2);
    const double rho_tab[3] = {1.1 * th, 0.5 * th, -0.1 * th};
    // A turned text has its top edge towards the centre, so the distance is taken off the radius
    // instead of added. The place above or below is thus meant as the reader sees it, not as
    // inside or outside the arc.
    const double rho = gedreht ? R - rho_tab[lage] : R + rho_tab[lage];
    // Starts half a width before the middle, against the reading direction: q is that direction
    // for an upright text and its opposite for a turned one.
    const Vek ecke = C + rb * rho + q * (gedreht ? tw / 2 : -tw / 2);
    d.schreiben(ecke, zahl, d.wertfarbe(false));
    schrift_zurueck(c);

    const Ttoleranzen tol(w);
    double wt = 0;
    if (tol.vorhanden) {
        d.schrift(w.toleranzhoehe, t);
        const double ht = c.textausdehnung(tol.oben).height();
        const Vek ende_q = q * (gedreht ? -tw / 2 : tw / 2);
        const double sg = gedreht ? -1 : 1;
        double ro;
        if (tol.hochgestellt)
            ro = lage == 0 ? 0.7 * th + 0.9 * ht : 0.9 * ht;
        else
            ro = lage == 0 ? 1.1 * th : 0.5 * th;
        const double ru = lage == 0 ? 0.7 * th : 0;
        const TColor tf = d.wertfarbe(false);
        if (!tol.oben.isEmpty()) d.schreiben(C + rb * (R + sg * ro) + ende_q, tol.oben, tf);
        if (!tol.unten.isEmpty()) d.schreiben(C + rb * (R + sg * ru) + ende_q, tol.unten, tf);
        wt = std::max(c.textbreite(tol.oben), c.textbreite(tol.unten));
        schrift_zurueck(c);
    }
    if (typ == 11 && zweittext_zeichnen(zweit) && h0 > 3) {
        d.schrift(w.texthoehe, t);
        d.schreiben(ecke + richtung(t) * (tw + wt), zweit, d.farbe);
        schrift_zurueck(c);
    }

    d.linienstift();
    if (b > 360 && a2 - 360 > b) b += 360;
    const int16_t stil = int16_t(w.masslinienstil);
    const int16_t stift = w.stift_masslinie;
    if (w.textlage == 1 && a1 < b && b < a2) {
        // Pixels of arc for each degree, to turn text widths into angles. The lower limit of 1
        // avoids a division by 0 and keeps the gap from growing without bound on tiny radii.
        const double k = std::max(1.0, 2 * pi * R / 360);
        const double gamma = std::max(0.0, 0.6 * tw / k), tau = std::max(0.0, 0.6 * wt / k);
        // The tolerance widens the gap only on the side where the text ends: towards smaller
        // angles when upright, larger ones when turned. Example: k = 2, tw = 50 and wt = 10 give
        // 15 degrees either way and 3 more at that side.
        const double von = b - gamma - (gedreht ? 0 : tau), bis = b + gamma + (gedreht ? tau : 0);
        // A gap reaching past an end of the arc leaves that side without a piece.
        if (von > a1) bogen_zeichnen(c, stift, C.x, C.y, R, R, float(a1), float(von), 0, stil, d.farbe);
        if (bis < a2) bogen_zeichnen(c, stift, C.x, C.y, R, R, float(bis), float(a2), 0, stil, d.farbe);
    } else {
        bogen_zeichnen(c, stift, C.x, C.y, R, R, float(a1), float(a2), 0, stil, d.farbe);
    }

    const double s = w.masslinienueberstand / zoom;
    const Vek S1 = C + richtung(a1) * R, S2 = C + richtung(a2) * R;
    // The overshoots are straight and follow the tangents, before the start and beyond the end of
    // the arc.
    d.strich(S1, S1 + richtung(a1 + 270) * s, w.stift_hilfslinie);
    d.strich(S2, S2 + richtung(a2 + 90) * s, w.stift_hilfslinie);

    d.linienstift();
    d.begrenzungsstift();
    // The angles point into the arc from either end, so the terminator bodies lie over it.
    d.begrenzung(S1, a1 + 90);
    d.begrenzung(S2, a2 + 270);

    const double hue = w.hilfslinienueberstand / zoom, hl = w.hilfslinienlaenge / zoom;
    if (typ == 11) {
        const std::pair<Vek, Vek> paare[2] = {{P1, P2}, {P3, P4}};
        for (const auto& [a, e] : paare) {
            const double l = abstand(a, e);
            // Points lying on one another give no direction, so that end gets no extension line.
            if (l == 0) continue;
            const Vek dv = (e - a) * (1.0 / l);
            d.strich(e + dv * hue, e - dv * hl, w.stift_hilfslinie);
        }
    } else {
        for (const Vek& S : {S1, S2}) {
            const double l = abstand(C, S);
            if (l == 0) continue;
            const Vek dv = (S - C) * (1.0 / l);
            d.strich(S + dv * hue, S - dv * hl, w.stift_masslinie);
        }
    }
}

} // namespace

void bogenlaengenbemassung_zeichnen(Canvas& c, uint8_t typ, double p1x, double p1y, double p2x, double p2y,
                                    double p3x, double p3y, double p4x, double p4y, int8_t, TColor farbe,
                                    double massstab, double zoom)
{
    // Both this and winkelbemassung_bogen_zeichnen only pack the points; the type number selects
    // the branch in bogenbemassung.
    bogenbemassung(c, typ, {p1x, p1y}, {p2x, p2y}, {p3x, p3y}, {p4x, p4y}, farbe, massstab, zoom);
}

void winkelbemassung_bogen_zeichnen(Canvas& c, uint8_t typ, double p1x, double p1y, double p2x, double p2y,
                                    double p3x, double p3y, double p4x, double p4y, int8_t, TColor farbe,
                                    double massstab, double zoom)
{
    bogenbemassung(c, typ, {p1x, p1y}, {p2x, p2y}, {p3x, p3y}, {p4x, p4y}, farbe, massstab, zoom);
}

// ---------------------------------------------------------------------------

void kotenbemassung_zeichnen(Canvas& c, uint8_t typ, double p1x, double p1y, double p2x, double p2y, double p3x,
                             double p3y, double p4x, double p4y, int8_t, TColor farbe, double massstab, double zoom)
{
    Teinheitsrettung rettung;
    Tbemassung d(c, farbe, zoom);
    const auto& w = d.w;
    const Vek P1{p1x, p1y}, P2{p2x, p2y}, P3{p3x, p3y}, P4{p4x, p4y};
    // Compared in whole pixels, so that a fraction of a pixel does not decide the sign. Smaller y
    // is higher: P1 is the reference, and P2 lying lower gives a negative level.
    const bool p1_oben = runden(P1.y) < runden(P2.y);
    const bool gleich_hoch = runden(P1.y) == runden(P2.y);
    int modus = w.nachkommastellen;
    auto null_text = [](int m) {
        static const char* t[4] = {"0", "0.0", "0.00", "0.000"};
        return QChar(0x00B1) + QLatin1String(m >= 0 && m <= 3 ? t[m] : t[2]);
    };

    QString zahl;
    if (!pw.masstext.isEmpty()) {
        QString s = pw.masstext;
        // A typed positive number gets its plus here, so "5" is treated like "+5". A text that is
        // no number at this point is left as it is.
        if (!s.contains(QLatin1Char('+'))) {
            try {
                if (model::zahltext_auswerten(s) > 0) s.prepend(QLatin1Char('+'));
            } catch (const model::Tumwandlungsfehler&) {
            }
        }
        // The sign is kept apart from the digits, so z below is worked out from the text after it.
        // Minus is looked for last and wins when both occur.
        QChar zeichen;
        qsizetype i = s.indexOf(QLatin1Char('+'));
        if (i >= 0) {
            s = s.mid(i + 1);
            zeichen = QLatin1Char('+');
        }
        i = s.indexOf(QLatin1Char('-'));
        if (i >= 0) {
            s = s.mid(i + 1);
            zeichen = QLatin1Char('-');
        }
        int64_t z = runden64(double(model::zahltext_auswerten(s) * 10000.0L));
        if (w.bezugshoehe != 0 && renderzustand.kotenbezugsmodus == 0) {
            const int64_t bezug = runden64(w.bezugshoehe * pw.einheitenfaktor * 10000.0);
            // Example: a reference height of 1000 with factor 0.1 is 1000000, and a typed "-20"
            // then gives 1000000 - 200000 = 800000, shown as 80.
            z = zeichen == QLatin1Char('-') ? bezug - z : bezug + z;
        }
        if (w.keine_nullen)
            zahl = zehntausendstel_formatieren(z, modus <= 3 ? modus : 4, true);
        else
            zahl = modus <= 3 ? zehntausendstel_formatieren(z, modus, false) : s;
        // Signs are added only to levels measured from zero; with a reference height the result
        // carries its own. A typed sign comes before what the positions of P1 and P2 would
        // suggest.
        if (w.bezugshoehe == 0) {
            if (!zeichen.isNull())
                zahl.prepend(zeichen);
            else if (p1_oben && z > 0 && !zahl.contains(QLatin1Char('-')))
                zahl.prepend(QLatin1Char('-'));
            else if (gleich_hoch)
                zahl = null_text(modus == 4 ? 2 : modus);
            else
                zahl.prepend(QLatin1Char('+'));
        }
        if (zeichen.isNull()) dezimaltrenner_tauschen(zahl);
    } else {
        modus = zentimetermodus(modus);
        const int64_t j = runden64(abstand(P1, P2) * zoom * pw.einheitenfaktor * massstab * 10000.0);
        const int64_t bezug = runden64(w.bezugshoehe * pw.einheitenfaktor * 10000.0);
        // The distance has no sign, so the heights of P1 and P2 supply it: added when P2 is
        // higher, subtracted when it is lower.
        const int64_t wert = p1_oben ? bezug - j : bezug + j;
        zahl = laengentext(wert, modus, w);
        if (w.bezugshoehe == 0) {
            if (gleich_hoch)
                zahl = null_text(2);
            else if (!zahl.startsWith(QLatin1Char('-')))
                zahl.prepend(QLatin1Char('+'));
        }
        dezimaltrenner_tauschen(zahl);
    }
    zahl = mit_vortext(zahl);
    const QString zweit = zweittext(modus, w);
    const int h0 = d.schrifthoehe(w.texthoehe);

    d.linienstift();
    // The foot of the symbol: below or above P4, at the height of P3. P4 only tells on which side
    // the symbol stands and where it is horizontally.
    const Vek F0{P4.x, P3.y};
    const bool dreieck = pw.kotendarstellung_kreuz == 0;
    if (dreieck) d.strich(P3, F0, w.stift_masslinie);
    const double seite = richtungswinkel(F0, P4);
    const double sy = (seite >= 0 && seite <= 180) ? -1 : 1; // above or below the level line
    Vek ecke;
    if (dreieck) {
        // Half a side of an equilateral triangle with its tip on F0. Example: size 4 at zoom 0.1
        // gives D = 20, so a base of 40 pixels about 35 away from the tip. A size of 0 stands for
        // the default.
        const double D = (w.symbolgroesse != 0 ? w.symbolgroesse / 2 : 2.0) / zoom;
        const Vek mitte = F0 + Vek{0, sy * std::sqrt(3.0) * D};
        // The first point is repeated for the outline, since a polyline does not close itself; the
        // filled polygon takes three points.
        const QPoint z[4] = {ganz(F0), ganz(mitte - Vek{D, 0}), ganz(mitte + Vek{D, 0}), ganz(F0)};
        c.stift_setzen(d.farbe, d.pb);
        if (typ == 13) {
            c.pinsel_setzen(d.farbe, platform::Pinselstil::voll);
            c.polygon(z, 3);
        } else {
            c.polylinie(z, 4);
        }
        const Vek links = mitte - Vek{D, 0};
        ecke = links;
    } else {
        const double r = (w.symbolgroesse != 0 ? w.symbolgroesse / 3 : 2.0) / zoom;
        const QPoint m = ganz(F0);
        c.bewegen_nach(runden(F0.x), runden(F0.y - 1.5 * r));
        c.linie_nach(runden(F0.x), runden(F0.y + 1.5 * r));
        c.bewegen_nach(runden(F0.x - 1.5 * r), runden(F0.y));
        c.linie_nach(runden(F0.x + 1.5 * r), runden(F0.y));
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        c.ellipse(runden(F0.x - r), runden(F0.y - r), runden(F0.x + r), runden(F0.y + r));
        if (typ == 13) {
            c.pinsel_setzen(d.farbe, platform::Pinselstil::voll);
            c.stiftbreite_setzen(d.pb);
            // The two sectors are filled with arcs of radius 1, 2, 3 and so on, one pixel apart,
            // drawn with the terminator pen. At least one is drawn however small the symbol.
            const int bis = std::max(1, runden(r + 0.5));
            for (int rho = 1; rho <= bis; ++rho) {
                c.bogen(m.x() - rho, m.y() - rho, m.x() + rho, m.y() + rho, m.x() + rho, m.y(), m.x(), m.y() - rho);
                c.bogen(m.x() - rho, m.y() - rho, m.x() + rho, m.y() + rho, m.x() - rho, m.y(), m.x(), m.y() + rho);
            }
            c.stiftbreite_setzen(d.p);
        }
        ecke = F0;
        if (!(P3.y < P4.y)) ecke = F0 - Vek{r, std::sqrt(3.0) * r};
    }

    d.schrift(w.texthoehe, 0);
    const QSize ausdehnung = c.textausdehnung(zahl);
    const double tw = ausdehnung.width(), th = ausdehnung.height();
    // The text continues away from the level line, on the symbol's side. Going up it must clear
    // its own height: with th = 20 it starts 2 pixels lower or 22 higher.
    if (P3.y < P4.y)
        ecke = ecke + Vek{0, 0.1 * th};
    else
        ecke = ecke - Vek{0, 1.1 * th};
    // Replaces the corner before anything is written, so tolerances and unit text follow the
    // hand-placed value.
    if (d.manuell()) ecke = d.textpunkt();
    d.schreiben(ecke, zahl, d.wertfarbe(false));
    schrift_zurueck(c);

    const Ttoleranzen tol(w);
    double wt = 0;
    if (tol.vorhanden) {
        d.schrift(w.toleranzhoehe, 0);
        const double ht = c.textausdehnung(tol.oben).height();
        const TColor tf = d.wertfarbe(false);
        // The raised text and the lower one are set 0.8 of their height apart around the middle of
        // the value: with th = 20 and ht = 10 they start 1 and 9 pixels below its top edge.
        const double yo = tol.hochgestellt ? ecke.y + 0.5 * th - 0.9 * ht : ecke.y;
        if (!tol.oben.isEmpty()) d.schreiben({ecke.x + tw, yo}, tol.oben, tf);
        if (!tol.unten.isEmpty()) d.schreiben({ecke.x + tw, ecke.y + 0.5 * th - 0.1 * ht}, tol.unten, tf);
        wt = std::max(c.textbreite(tol.oben), c.textbreite(tol.unten));
        schrift_zurueck(c);
    }
    if (zweittext_zeichnen(zweit) && h0 > 3) {
        d.schrift(w.texthoehe, 0);
        d.schreiben({ecke.x + tw + wt, ecke.y}, zweit, d.farbe);
        schrift_zurueck(c);
    }
}

// ---------------------------------------------------------------------------

void bemassung_zeichnen(Canvas& c, uint8_t typ, double p1x, double p1y, double p2x, double p2y, double p3x,
                        double p3y, double p4x, double p4y, int8_t stift, TColor farbe, double massstab, double zoom)
{
    // The tests go by upper limits, so their order matters: 0 to 6, 7 to 9, 10, 11, 12 to 13, 14.
    // A higher type draws nothing. The drawers ignore the pen number and take their pens from the
    // style in pw.
    if (typ <= 6)
        streckenbemassung_zeichnen(c, typ, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, stift, farbe, massstab, zoom);
    else if (typ <= 9)
        masspfeil_zeichnen(c, typ, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, stift, farbe, massstab, zoom);
    else if (typ == 10)
        winkelbemassung_symbol_zeichnen(c, typ, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, stift, farbe, massstab,
                                        zoom);
    else if (typ == 11)
        bogenlaengenbemassung_zeichnen(c, typ, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, stift, farbe, massstab,
                                       zoom);
    else if (typ <= 13)
        kotenbemassung_zeichnen(c, typ, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, stift, farbe, massstab, zoom);
    else if (typ == 14)
        winkelbemassung_bogen_zeichnen(c, typ, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, stift, farbe, massstab,
                                       zoom);
}

} // namespace render
