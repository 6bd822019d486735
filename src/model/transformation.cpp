/*
 * Moves, stretches, scales, turns, mirrors and aligns the selected elements of the drawing and
 * switches the filling of curves. The auswahl_ functions that change geometry walk the element
 * positions from 1 to pw.einfuegeposition, pick by selection mark, and change the records in place
 * through datensatz_besuchen or punkte_abbilden. Kinds described by more than points, such as
 * arcs, texts and dimensions, get their own handling of angles and sizes. The raumindex is dropped
 * before a whole selection changes, while functions for one element report just that position.
 * Selection marks, their copy, the drag frame and the selection frame are shared state in speicher
 * and pw, so the order of calls matters.
 */
#include "model/transformation.h"

#include <QLocale>
#include <cmath>
#include <type_traits>

#include "model/anschluesse.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/gruppen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/speicher_intern.h"
#include "model/waehlbar.h"
#include "model/zahltext.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zahlen.h"

namespace model {

namespace {
// A position outside the store yields art_keine, so callers can compare kinds without a range
// check of their own. The mark lookup below has no such check and needs a valid position.
Tobjektart art(int32_t p)
{
    return (p >= 1 && p <= speicher.positionskapazitaet) ? speicher.objektarten[size_t(p)] : Tobjektart(art_keine);
}

bool gewaehlt(int32_t p) { return speicher.markierungen[size_t(p)] != 0; }

// Styles 50 to 69 mark construction elements; punkte_abbilden can leave those lines and arcs out.
bool hilfsstil(int16_t s) { return s >= 50 && s <= 69; }

// The pair (0, 0) stands for a text position that is not set. Transformations must test this
// first: shifting an unset pair by (5, 0) would turn it into a set position at (5, 0).
bool textposition_gesetzt(const tmessdaten& m) { return m.textposition_x != 0 || m.textposition_y != 0; }

// Applies f to every point of the element at p. Dimensions: P1..P4 (P4 not
// for angle dimensions, where it holds two lengths) and the text position
// when it is set. Help lines and help arcs take part only when `hilfslinien`.
template <class F>
void punkte_abbilden(int32_t p, F&& f, bool hilfslinien = true)
{
    // The branch is picked at compile time from the record type, so f gets references into the
    // stored record and changes it directly. Record types without a branch are left as they are.
    datensatz_besuchen(p, [&](auto& d, Tobjektart) {
        using D = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<D, Tliniendaten>) {
            if (hilfslinien || !hilfsstil(d.linienstil)) {
                f(d.x1, d.y1);
                f(d.x2, d.y2);
            }
        } else if constexpr (std::is_same_v<D, tbogendaten>) {
            // For an arc this covers the centre alone. That is enough for a shift; turning,
            // mirroring and scaling must also treat radii and angles and therefore handle arcs
            // separately.
            if (hilfslinien || !hilfsstil(d.linienstil)) f(d.mx, d.my);
        } else if constexpr (std::is_same_v<D, Tpolygondaten>) {
            // Bounded by the stored count and by the vector's size, so a count larger than the
            // coordinates present does not read past the end.
            for (int32_t i = 0; i < d.anzahl && size_t(i) < d.x.size(); ++i) f(d.x[size_t(i)], d.y[size_t(i)]);
        } else if constexpr (std::is_same_v<D, Tbezierdaten>) {
            f(d.x0, d.y0);
            f(d.x1, d.y1);
            f(d.x2, d.y2);
            f(d.x3, d.y3);
        } else if constexpr (std::is_same_v<D, Tbilddaten> || std::is_same_v<D, Tmetafiledaten>) {
            f(d.p0x, d.p0y);
            f(d.p1x, d.p1y);
            f(d.p2x, d.p2y);
        } else if constexpr (std::is_same_v<D, tmessdaten>) {
            f(d.masspunkt1_x, d.masspunkt1_y);
            f(d.masspunkt2_x, d.masspunkt2_y);
            f(d.masspunkt3_x, d.masspunkt3_y);
            if (d.masstyp != 10) f(d.masspunkt4_x, d.masspunkt4_y);
            if (textposition_gesetzt(d)) f(d.textposition_x, d.textposition_y);
        } else if constexpr (std::is_same_v<D, Ttextdaten> || std::is_same_v<D, Tfliestextdaten>) {
            f(d.x, d.y);
        } else if constexpr (std::is_same_v<D, tgruppendaten>) {
            f(d.min_x, d.min_y);
            f(d.max_x, d.max_y);
        }
    });
}




// Shifts one element whole, whether it is marked or not. With hilfslinien false, lines and arcs in
// a construction style stay where they are; auswahl_verschieben passes the user setting here, the
// other callers pass true.
void element_verschieben(int32_t p, double dx, double dy, bool hilfslinien)
{
    punkte_abbilden(
        p,
        [&](double& x, double& y) {
            x += dx;
            y += dy;
        },
        hilfslinien);
}

// s' = 360 - end, e' = 360 - start, kept within 0..720.
void winkel_spiegeln(float& start, float& ende)
{
    // Start and end change places so that the arc still runs from the smaller to the larger angle:
    // 30..100 becomes 260..330. An arc across zero, 350..380, gives -20..10 and is lifted to
    // 340..370. A full 0..360 maps to itself.
    float s = 360 - ende, e = 360 - start;
    if (s < 0 || e < 0) s += 360, e += 360;
    if (s > 720 || e > 720) s -= 360, e -= 360;
    start = s;
    ende = e;
}

// The number of a typed measure text times f, written back the shortest way.
void masstext_skalieren(QString& text, double f)
{
    if (text.isEmpty()) return;
    // Not a number: it stays as typed.
    const auto zahl = zahltext_versuchen(text);
    if (!zahl) return;
    // The typed number follows the size of the drawing: "4" under a factor of 2.5 becomes "10".
    // The result is written with the decimal separator of the platform.
    const double v = double(*zahl) * f;
    QString neu = QString::number(v, 'g', QLocale::FloatingPointShortest);
    neu.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
    text = neu;
}

// Scales the points in place, and the typed number only under equal factors, since a single number
// cannot follow two different ones. An angle (type 10) keeps its number because scaling both axes
// alike does not change it. Types outside 1..14 are not touched.
void bemassung_skalieren(tmessdaten& m, double sx, double sy, bool gleich)
{
    const uint8_t t = m.masstyp;
    if (t < 1 || t > 14) return;
    auto pkt = [&](double& x, double& y) {
        x *= sx;
        y *= sy;
    };
    pkt(m.masspunkt1_x, m.masspunkt1_y);
    pkt(m.masspunkt2_x, m.masspunkt2_y);
    pkt(m.masspunkt3_x, m.masspunkt3_y);
    // An angle dimension's fourth pair holds two lengths, not a point.
    if (t != 10) pkt(m.masspunkt4_x, m.masspunkt4_y);
    if (textposition_gesetzt(m)) pkt(m.textposition_x, m.textposition_y);
    if (gleich && t != 10) masstext_skalieren(m.masszahltext, sx);
    // Text heights and line end sizes keep their size in an ordinary scaling. They follow only
    // during a change of scale and with the matching setting on, and then with sy; the types not
    // listed below change just their two text heights.
    if (modellwerte.massstabsaenderung_aktiv == 1 && pw.texthoehen_massstabsabhaengig == 1) {
        m.stil.texthoehe = float(m.stil.texthoehe * sy);
        m.stil.toleranzhoehe = float(m.stil.toleranzhoehe * sy);
        if (t <= 6 || t == 11 || t == 14) {
            m.stil.begrenzungsgroesse = float(m.stil.begrenzungsgroesse * sy);
            m.stil.masslinienueberstand = float(m.stil.masslinienueberstand * sy);
            m.stil.hilfslinienueberstand = float(m.stil.hilfslinienueberstand * sy);
            m.stil.hilfslinienlaenge = float(m.stil.hilfslinienlaenge * sy);
        }
    }
}

double abstand(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Equal factors simply multiply position and size. Unequal ones are read off the text's frame: the
// edge from corner 0 to 1 gives direction and length, the edge from 0 to 3 the height.
void text_skalieren(int32_t p, double sx, double sy, bool gleich)
{
    Ttextdaten* t = text_datensatz(p);
    if (!t) return;
    t->x *= sx;
    t->y *= sy;
    if (gleich) {
        t->groesse = float(t->groesse * sx);
        return;
    }
    const Ttextrahmen rahmen = textrahmen_berechnen(p);
    double x1 = rahmen.x[0], y1 = rahmen.y[0], x2 = rahmen.x[1], y2 = rahmen.y[1];
    double x4 = rahmen.x[3], y4 = rahmen.y[3];
    // An edge of length zero counts as 1, so the ratios below never divide by zero.
    auto nicht_null = [](double v) { return v == 0 ? 1.0 : v; };
    const double a = nicht_null(abstand(x1, y1, x2, y2)), b = nicht_null(abstand(x1, y1, x4, y4));
    const double r = a / b;
    // From here on just differences between corners are used, so it does not matter that the frame
    // was computed after the text's position had been scaled.
    x1 *= sx, x2 *= sx, x4 *= sx;
    y1 *= sy, y2 *= sy, y4 *= sy;
    const double a2 = nicht_null(abstand(x1, y1, x2, y2)), b2 = nicht_null(abstand(x1, y1, x4, y4));
    float w = 0;
    winkel_im_koordinatensystem_berechnen(w, x1, y1, x2, y2);
    t = text_datensatz(p);
    t->winkel = w;
    t->groesse = float(t->groesse * b2 / b);
    // q is the change of the ratio of length to height. A level frame of 40 by 10 under sx = 2, sy
    // = 1 goes from 4 to 8, so q is 2: groesse stays and groesse2 goes from 100 to 200. A groesse2
    // of 0 counts as 100 percent.
    const double q = (a2 / b2) / r;
    t->groesse2 = t->groesse2 == 0 ? float(100 * q) : float(t->groesse2 * q);
}

// Breaks the lines of a running text anew. Input and result pass through shared fields: position,
// width and line count go into modellwerte and pw, the connected function is called, and the new
// lines and formats are then read from pw. Whatever these fields held before is overwritten.
void fliesstext_umbrechen_lassen(int32_t p)
{
    Tfliestextdaten* f = fliesstext_datensatz(p);
    if (!f) return;
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    const Tfliestextdaten gelesen = fliesstext_lesen(p);
    pw.fliesstext_zeilenanzahl = gelesen.zeilenanzahl;
    // The break works in view units, that is drawing units divided by the zoom and rounded: with a
    // zoom of 2 a width of 100 goes in as 50.
    modellwerte.fliesstext_ansicht_x = platform::runden(gelesen.x / z);
    modellwerte.fliesstext_ansicht_y = platform::runden(gelesen.y / z);
    modellwerte.fliesstext_umbruchbreite = float(platform::runden(f->breite / z));
    const QString schrift = f->schriftart;
    anschluesse().fliesstext_umbrechen(int16_t(platform::runden(1.38 * f->groesse / z)), schrift);
    // The record is fetched again rather than using the pointer from before the call.
    f = fliesstext_datensatz(p);
    // Lines count from 1, so the vectors get one entry more than there are lines and entry 0 stays
    // empty. The upper limit also keeps the count within the uint8_t field, as long as
    // fliesstextzeilen is no more than 256.
    const int32_t anzahl = std::clamp(pw.fliesstext_zeilenanzahl, 0, fliesstextzeilen - 1);
    std::vector<QString>(size_t(anzahl) + 1).swap(f->zeilen);
    std::vector<QString>(size_t(anzahl) + 1).swap(f->formate);
    for (int k = 1; k <= anzahl; ++k) {
        f->zeilen[size_t(k)] = pw.fliesstext_zeilen.lesen(k);
        f->formate[size_t(k)] = pw.fliesstext_formate.lesen(k);
    }
    f->zeilenanzahl = uint8_t(anzahl);
}

// Equal factors scale letters and width together, so the line breaks stay valid and no new break
// is needed. Unequal factors keep the letter size and change width and angle: a level text 100
// wide under sx = 1.5, sy = 1 becomes 150 wide and has to be broken again.
void fliesstext_skalieren(int32_t p, double sx, double sy, bool gleich)
{
    Tfliestextdaten* f = fliesstext_datensatz(p);
    if (!f) return;
    f->x *= sx;
    f->y *= sy;
    const Ttextrahmen rahmen = fliesstextrahmen_berechnen(p);
    double x1 = rahmen.x[0], y1 = rahmen.y[0], x2 = rahmen.x[1], y2 = rahmen.y[1];
    x1 *= sx, x2 *= sx;
    y1 *= sy, y2 *= sy;
    f = fliesstext_datensatz(p);
    if (gleich) {
        f->groesse = float(f->groesse * sx);
        f->breite_vorzeichen = float(f->breite_vorzeichen * sx);
    }
    f->breite = float(abstand(x1, y1, x2, y2));
    if (gleich) return;
    float w = 0;
    winkel_im_koordinatensystem_berechnen(w, x1, y1, x2, y2);
    f->winkel = w;
    fliesstext_umbrechen_lassen(p);
}

// A rotated ellipse under a non-uniform scale becomes a spline through
// points of the scaled curve, in the same place of the drawing order.
void bogen_in_spline_wandeln(int32_t p, double sx, double sy)
{
    // A copy, because the arc's record is released below while its values are still being carried
    // over.
    const tbogendaten b = *bogen_datensatz(p);
    // The slot is secured before anything is changed. If none can be had, the arc stays complete
    // and unscaled.
    const int32_t slot = intern::freien_slot_suchen(speicher.polygondaten, 1);
    if (slot <= 0) {
        intern::wachstum_fehlgeschlagen();
        return;
    }
    Tpolygondaten d;
    d.x.assign(256, 0.0);
    d.y.assign(256, 0.0);
    pw.polygonpunktanzahl = 255;
    const double cr = kosinus_grad(b.drehwinkel), sr = sinus_grad(b.drehwinkel);
    int32_t n = 0;
    auto punkt = [&](double t) {
        // The minus before ry makes angles grow from the positive x axis towards negative y, the
        // same sense in which Tdrehung turns. The point is first turned by drehwinkel about the
        // centre and only then scaled.
        const double u = b.rx * std::cos(t * M_PI / 180), v = -b.ry * std::sin(t * M_PI / 180);
        const double x = b.mx + u * cr + v * sr, y = b.my + v * cr - u * sr;
        if (size_t(n) + 1 >= d.x.size()) d.x.resize(d.x.size() * 2), d.y.resize(d.y.size() * 2);
        d.x[size_t(n)] = x * sx;
        d.y[size_t(n)] = y * sy;
        ++n;
    };
    const double ende = b.endwinkel;
    // Steps of a tenth of the angle range. A full ellipse 0..360 gives 0, 36, up to 324 and then
    // the end itself, 11 points. The loop stops one step early so that the end is not set twice.
    const double schritt = std::fabs(ende - b.startwinkel) / 10;
    double t = b.startwinkel;
    punkt(t);
    if (schritt > 0) {
        do {
            t += schritt;
            punkt(t);
        } while (t < ende - schritt);
    }
    punkt(ende);
    d.anzahl = n;
    d.farbe = b.farbe;
    d.unterebene = b.unterebene;
    d.ebene = b.ebene;
    d.linienstil = b.linienstil;
    d.stift = b.stift;
    d.schraffur.transparenz = b.schraffur.transparenz;
    d.schraffur.texturnummer = b.schraffur.texturnummer;
    d.schraffur.schraffurname = b.schraffur.schraffurname;
    d.schraffur.rand = b.schraffur.rand;
    d.schraffur.schraffurfarbe = b.schraffur.schraffurfarbe;
    // The old record goes first, then kind and index are pointed at the new slot. The position p
    // is unchanged, which keeps the place in the drawing order.
    objektdaten_freigeben(p);
    speicher.polygondaten.eintraege[size_t(slot)] = std::move(d);
    speicher.polygondaten.belegung.belegen(slot);
    speicher.objektarten[size_t(p)] = art_spline;
    speicher.objektindex[size_t(p)] = slot;
}

// Works in a fixed order: quarter turns are resolved by exchanging the radii, ellipses that still
// lie askew become splines, a remaining turn goes into the start and end angles, and only then are
// centre and radii scaled and negative factors undone. nur_mass skips the exchange; it comes with
// equal factors, under which a turned ellipse keeps its angle.
void bogen_skalieren(int32_t p, double sx, double sy, bool gleich, bool nur_mass)
{
    tbogendaten* b = bogen_datensatz(p);
    if (!b) return;
    const bool ellipse = b->rx != b->ry;
    const bool voll = b->startwinkel == 0 && b->endwinkel == 360;
    if (!nur_mass && ellipse && (b->drehwinkel == 90 || b->drehwinkel == -270)) {
        // A quarter turn is the same ellipse with exchanged radii.
        if (!voll) {
            b->startwinkel += 90, b->endwinkel += 90;
            while (b->startwinkel > 360) b->startwinkel -= 360, b->endwinkel -= 360;
        }
        b->drehwinkel = 0;
        std::swap(b->rx, b->ry);
    } else if (!nur_mass && ellipse && (b->drehwinkel == 270 || b->drehwinkel == -90)) {
        if (!voll) {
            b->startwinkel -= 90, b->endwinkel -= 90;
            while (b->startwinkel < 360) b->startwinkel += 360, b->endwinkel += 360;
        }
        b->drehwinkel = 0;
        std::swap(b->rx, b->ry);
    }
    const float d = b->drehwinkel;
    // Under unequal factors the scaled axes of an askew ellipse are no longer perpendicular, so
    // multiplying rx and ry would give a wrong shape. Circles and half turns do not have this
    // problem.
    if (!(d == 0 || d == 180 || d == 360 || gleich || b->rx == b->ry)) {
        bogen_in_spline_wandeln(p, sx, sy);
        return;
    }
    // A circle can become an ellipse here, whose axes must lie along x and y. The turn is
    // therefore added to the angles: drehwinkel 30 with 0..90 becomes drehwinkel 0 with 30..120.
    if (d != 0 && !gleich) {
        b->startwinkel += d, b->endwinkel += d;
        while (b->startwinkel < 0) b->startwinkel += 360, b->endwinkel += 360;
        while (b->startwinkel > 360) b->startwinkel -= 360, b->endwinkel -= 360;
        b->drehwinkel = 0;
    }
    b->mx *= sx, b->rx *= sx;
    b->my *= sy, b->ry *= sy;
    // Radii must stay positive, so a negative factor becomes a turn or a mirroring. Both negative
    // make a half turn. Negative sx alone takes a quarter of 0..90 to drehwinkel 180 with
    // 270..360, which covers 90..180, the left-hand counterpart.
    if (sx < 0 && sy < 0) {
        b->rx = -b->rx, b->ry = -b->ry;
        b->drehwinkel += 180;
    } else if (sx < 0) {
        b->rx = -b->rx;
        b->drehwinkel = 180 - b->drehwinkel;
        winkel_spiegeln(b->startwinkel, b->endwinkel);
    } else if (sy < 0) {
        b->ry = -b->ry;
        b->drehwinkel = -b->drehwinkel;
        winkel_spiegeln(b->startwinkel, b->endwinkel);
    }
    if (b->drehwinkel < 0) b->drehwinkel += 360;
    if (b->drehwinkel > 360) b->drehwinkel -= 360;
}

// Scales one element about the origin. `ebenenmassstab`: the rescale to a
// new layer scale (arcs only centre and radii).
void element_skalieren(int32_t p, double sx, double sy, bool ebenenmassstab = false)
{
    // Exact comparison: the slightest difference between the factors takes the unequal path, which
    // can turn arcs into splines and break running texts again.
    const bool gleich = sx == sy;
    datensatz_besuchen(p, [&](auto& d, Tobjektart) {
        using D = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<D, Tliniendaten>) {
            d.x1 *= sx, d.y1 *= sy, d.x2 *= sx, d.y2 *= sy;
            // There is no factor of its own for z, so heights follow only when both factors agree.
            if (gleich) d.z1 *= sx, d.z2 *= sx;
        } else if constexpr (std::is_same_v<D, tbogendaten>) {
            // This call may replace the arc's record by a spline, so d must not be used after it.
            bogen_skalieren(p, sx, sy, gleich, ebenenmassstab);
        } else if constexpr (std::is_same_v<D, Ttextdaten>) {
            text_skalieren(p, sx, sy, gleich);
        } else if constexpr (std::is_same_v<D, Tfliestextdaten>) {
            fliesstext_skalieren(p, sx, sy, gleich);
        } else if constexpr (std::is_same_v<D, tmessdaten>) {
            bemassung_skalieren(d, sx, sy, gleich);
        } else {
            punkte_abbilden(p, [&](double& x, double& y) {
                x *= sx;
                y *= sy;
            });
        }
    });
}

// Turns a point about (cx, cy), with s and c as sine and cosine. At 90 degrees, s = 1 and c = 0,
// the point (cx + 1, cy) goes to (cx, cy - 1).
struct Tdrehung {
    double cx, cy, s, c;
    void operator()(double& x, double& y) const
    {
        const double dx = x - cx, dy = y - cy;
        x = cx + s * dy + c * dx;
        y = cy + c * dy - s * dx;
    }
};

// Lowers large values only. A negative turn can leave a negative angle, such as 10 - 30 = -20,
// which is why bogen_skalieren accepts -90 and -270 beside 270 and 90.
float winkel_reduzieren(float w)
{
    while (w > 360) w -= 360;
    return w;
}

// Corrects by one full turn at most, which is enough for inputs from -360 to 720: 370 gives 10 and
// -20 gives 340.
float winkel_einmal_korrigieren(double w)
{
    if (w < 0) w += 360;
    if (w > 360) w -= 360;
    return float(w);
}

// An element's own box for the align: what the selection box takes of it,
// and a single-line text its frame, which the selection box leaves out.
// Empty (min above max) for an element without points.
Trechteck eigener_rahmen(int32_t p)
{
    // The shared selection frame serves as working space and stays overwritten. Callers who need
    // the frame of the selection must copy it beforehand, as auswahl_ausrichten does.
    pw.auswahlrahmen = Trechteck{1e9, 1e9, -1e9, -1e9};
    if (art(p) == art_text) {
        const Ttextrahmen r = textrahmen_berechnen(p);
        for (int i = 0; i < 4; ++i) rahmen_erweitern(r.x[i], r.y[i]);
    } else {
        elementrahmen_erweitern(p);
    }
    return pw.auswahlrahmen;
}

// A frame without width or height, as of a level line, does not count as empty.
bool rahmen_leer(const Trechteck& r) { return r.min_x > r.max_x || r.min_y > r.max_y; }

void abwaehlen_alle()
{
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) speicher.markierungen[size_t(p)] = 0;
    pw.auswahl_vorhanden = 0;
}
} // namespace

// ---------------------------------------------------------------------------

void auswahl_verschieben(double dx, double dy)
{
    raumindex_verwerfen();
    auto& o = platform::oberflaeche();
    o.wartecursor(true);
    const bool hilfslinien = pw.hilfslinien_verschiebbar == 1;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        bool mit = gewaehlt(p);
        // In this mode the unmarked current elements of the active layer move too. The group end
        // is left out of this addition.
        if (!mit && modellwerte.sonderauswahl == 1 && objekt_aktuell(p) && art(p) != art_gruppenende) {
            uint8_t l = 0;
            ebene_lesen(p, l);
            mit = l == pw.aktuelle_ebene;
        }
        if (mit) element_verschieben(p, dx, dy, hilfslinien);
    }
    // The drag frame moves along so that it still encloses what was moved.
    pw.ziehrahmen.min_x += dx, pw.ziehrahmen.max_x += dx;
    pw.ziehrahmen.min_y += dy, pw.ziehrahmen.max_y += dy;
    o.wartecursor(false);
}

// Shifts points lying strictly inside the drag frame and leaves the others. With a frame from 0 to
// 100 and dx = 10, a line from x = 50 to 200 then runs from 60 to 200. Kinds without free single
// points, such as arcs and texts, are shifted whole.
void auswahl_strecken(double dx, double dy, int16_t laufende_funktion)
{
    raumindex_verwerfen();
    const Trechteck r = pw.ziehrahmen;
    auto innen = [&](double x, double y) { return r.min_x < x && x < r.max_x && r.min_y < y && y < r.max_y; };
    auto punkt = [&](double& x, double& y) {
        if (innen(x, y)) x += dx, y += dy;
    };
    // The depth is counted before any element is skipped, because objekt_waehlbar needs it right
    // for later elements as well.
    int32_t tiefe = 0;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        const Tobjektart a = art(p);
        if (objekt_aktuell(p)) {
            if (a == art_gruppenanfang) --tiefe;
            if (a == art_gruppenende) ++tiefe;
        }
        if (!gewaehlt(p) && !teilauswahlmarke_lesen(p)) continue;
        if (objekt_waehlbar(p, tiefe, laufende_funktion) != 1) continue;
        if (ist_linienart(a)) {
            if (auto* l = linie_datensatz(p)) punkt(l->x1, l->y1), punkt(l->x2, l->y2);
        } else if (a == art_polygon || a == art_spline || a == art_verlauf) {
            punkte_abbilden(p, punkt);
        } else {
            element_verschieben(p, dx, dy, true);
        }
    }
    pw.ziehrahmen.min_x += dx, pw.ziehrahmen.max_x += dx;
    pw.ziehrahmen.min_y += dy, pw.ziehrahmen.max_y += dy;
}

void masstextposition_setzen(int32_t p, double x, double y)
{
    raumindex_position_geaendert(p);
    if (tmessdaten* m = bemassung_datensatz(p)) {
        m->textposition_x = x;
        m->textposition_y = y;
    }
}

// The fixed point is the origin. To scale about another point, shift the selection there and back
// around this call, as auswahl_auf_ebenenmassstab_skalieren does for each element.
void auswahl_skalieren(double sx, double sy)
{
    raumindex_verwerfen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (gewaehlt(p)) element_skalieren(p, sx, sy);
}

// Converts each marked element from its own layer's scale to the new one, with the sheet point
// pw.blatt_x, pw.blatt_y staying fixed. From scale 100 to 50 the factor is 2.
void auswahl_auf_ebenenmassstab_skalieren(double neuer_massstab)
{
    raumindex_verwerfen();
    const double rx = pw.blatt_x, ry = pw.blatt_y;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!gewaehlt(p) || art(p) == art_gruppenende) continue;
        uint8_t l = 1;
        ebene_lesen(p, l);
        // A layer number beyond the table, or a layer without a scale of its own, uses the general
        // scale. A new scale of 0 gives the factor 1 instead of a division by zero.
        double m = l <= ebenenanzahl ? pw.ebenenmassstab[l] : 0;
        if (m == 0) m = pw.massstab;
        const double f = (m != neuer_massstab && neuer_massstab != 0) ? m / neuer_massstab : 1;
        element_verschieben(p, -rx, -ry, true);
        element_skalieren(p, f, f, true);
        element_verschieben(p, rx, ry, true);
    }
}

void auswahl_drehen(uint8_t schraffur_mitdrehen, double cx, double cy, double winkel, bool stuetzpunkte_mitdrehen)
{
    raumindex_verwerfen();
    while (winkel > 360) winkel -= 360;
    while (winkel < -360) winkel += 360;
    const float w = float(winkel);
    const Tdrehung d{cx, cy, sinus_grad(w), kosinus_grad(w)};
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!gewaehlt(p)) continue;
        const Tobjektart a = art(p);
        if (schraffur_mitdrehen == 1) {
            float h = 0;
            if (a == art_bogen || a == art_polygon || a == art_spline || a == art_bezier) {
                schraffurwinkel_lesen(p, h);
                schraffurwinkel_setzen(p, winkel_einmal_korrigieren(double(h) + winkel));
            }
        }
        // The end of a group comes after its members, so their new coordinates are already in
        // place when the frame is computed; nested groups are finished before the outer one.
        if (a == art_gruppenende) {
            gruppenrahmen_berechnen(p);
            continue;
        }
        datensatz_besuchen(p, [&](auto& e, Tobjektart) {
            using D = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<D, tgruppendaten>) {
                // The frame follows from the members at the group's end.
            } else if constexpr (std::is_same_v<D, tbogendaten>) {
                d(e.mx, e.my);
                e.drehwinkel = winkel_reduzieren(float(e.drehwinkel + winkel));
            } else if constexpr (std::is_same_v<D, Ttextdaten> || std::is_same_v<D, Tfliestextdaten>) {
                d(e.x, e.y);
                e.winkel = winkel_reduzieren(float(e.winkel + winkel));
            } else if constexpr (std::is_same_v<D, tmessdaten>) {
                d(e.masspunkt1_x, e.masspunkt1_y);
                d(e.masspunkt2_x, e.masspunkt2_y);
                if (e.masstyp >= 7 && e.masstyp <= 9) {
                    // Dimension arrows keep their horizontal length.
                    const double dx = e.masspunkt4_x - e.masspunkt3_x;
                    d(e.masspunkt3_x, e.masspunkt3_y);
                    e.masspunkt4_x = e.masspunkt3_x + dx;
                    e.masspunkt4_y = e.masspunkt3_y;
                } else {
                    d(e.masspunkt3_x, e.masspunkt3_y);
                    if (e.masstyp != 10) d(e.masspunkt4_x, e.masspunkt4_y);
                }
                // For types 1 to 6 a set text position is cleared to (0, 0), that is not set,
                // instead of being turned.
                if (textposition_gesetzt(e)) {
                    if (e.masstyp >= 1 && e.masstyp <= 6)
                        e.textposition_x = e.textposition_y = 0;
                    else
                        d(e.textposition_x, e.textposition_y);
                }
            } else {
                punkte_abbilden(p, d);
            }
        });
    }
    if (modellwerte.stuetzpunktmodus == 1 && stuetzpunkte_mitdrehen) {
        const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
        // The support points are stored divided by the zoom, so the centre is divided as well;
        // sine and cosine do not depend on it.
        const Tdrehung dv{cx / z, cy / z, d.s, d.c};
        for (int32_t i = 1; i <= modellwerte.stuetzpunktanzahl; ++i) dv(pw.drittpunkte_x[i], pw.drittpunkte_y[i]);
    }
}

// Finds the foot of the perpendicular on the axis and goes the same distance beyond it. For the
// axis through (0, 0) and (1, 1) the point (2, 0) has its foot at (1, 1) and lands on (0, 2).
// Vertical and level axes have their own branches because k or 1 / k would divide by zero.
void punkt_spiegeln(double& x, double& y, double x1, double y1, double x2, double y2)
{
    double fx = 0, fy = 0;
    if (x1 == x2) {
        fx = x1, fy = y;
    } else if (y1 == y2) {
        fx = x, fy = y1;
    } else {
        const double k = (y2 - y1) / (x2 - x1);
        // Axis y = y1 + k (x - x1) meets y = y + (-1/k)(x' - x).
        fx = (y - y1 + k * x1 + x / k) / (k + 1 / k);
        fy = y1 + k * (fx - x1);
    }
    x = 2 * fx - x;
    y = 2 * fy - y;
}

void auswahl_spiegeln(double x1, double y1, double x2, double y2)
{
    raumindex_verwerfen();
    float achse = 0;
    winkel_im_koordinatensystem_berechnen(achse, x1, y1, x2, y2);
    const double A = achse;
    auto sp = [&](double& x, double& y) { punkt_spiegeln(x, y, x1, y1, x2, y2); };
    // Strictly within one degree of v, around the circle.
    auto nahe = [](double w, double v) {
        double d = std::fmod(std::fabs(w - v), 360.0);
        if (d > 180) d = 360 - d;
        return d < 1;
    };
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!gewaehlt(p)) continue;
        if (art(p) == art_gruppenende) {
            gruppenrahmen_berechnen(p);
            continue;
        }
        datensatz_besuchen(p, [&](auto& e, Tobjektart) {
            using D = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<D, tgruppendaten>) {
                // The frame follows from the members at the group's end.
            } else if constexpr (std::is_same_v<D, tbogendaten>) {
                sp(e.mx, e.my);
                // An axis at angle A takes a direction w to 2A - w. With A = 90, drehwinkel 30
                // becomes 150 and a range 0..90 becomes 270..360, so the arc from 30..120 now
                // covers 60..150.
                e.drehwinkel = winkel_einmal_korrigieren(2 * A - e.drehwinkel);
                winkel_spiegeln(e.startwinkel, e.endwinkel);
            } else if constexpr (std::is_same_v<D, tmessdaten>) {
                sp(e.masspunkt1_x, e.masspunkt1_y);
                sp(e.masspunkt2_x, e.masspunkt2_y);
                sp(e.masspunkt3_x, e.masspunkt3_y);
                if (e.masstyp != 10) sp(e.masspunkt4_x, e.masspunkt4_y);
                if (e.masstyp == 11) {
                    std::swap(e.masspunkt1_x, e.masspunkt3_x), std::swap(e.masspunkt1_y, e.masspunkt3_y);
                    std::swap(e.masspunkt2_x, e.masspunkt4_x), std::swap(e.masspunkt2_y, e.masspunkt4_y);
                } else if (e.masstyp == 14) {
                    std::swap(e.masspunkt2_x, e.masspunkt3_x), std::swap(e.masspunkt2_y, e.masspunkt3_y);
                }
                if (textposition_gesetzt(e)) sp(e.textposition_x, e.textposition_y);
            } else if constexpr (std::is_same_v<D, Ttextdaten>) {
                // Letters are not drawn reversed, so the text lies on the other side of its
                // mirrored baseline. Taking the mirrored corner 3 as the new anchor makes it fill
                // the mirrored frame again.
                Ttextrahmen c = textrahmen_berechnen(p);
                sp(c.x[3], c.y[3]);
                e.x = c.x[3], e.y = c.y[3];
                e.winkel = winkel_einmal_korrigieren(2 * A - e.winkel);
            } else if constexpr (std::is_same_v<D, Tfliestextdaten>) {
                Ttextrahmen c = fliesstextrahmen_berechnen(p);
                const double W = e.winkel;
                // Near-level and near-upright cases keep the angle, so the text does not end up
                // upside down. A level text from x = 0 to 40, mirrored at x = 100, occupies 160 to
                // 200 and starts at 160, the image of corner 1.
                const bool w_waag = nahe(W, 0) || nahe(W, 180), w_senk = nahe(W, 90) || nahe(W, 270);
                const bool a_waag = nahe(A, 0) || nahe(A, 180), a_senk = nahe(A, 90) || nahe(A, 270);
                if ((w_waag && a_senk) || (w_senk && a_waag)) {
                    // Stays readable: anchored at the mirrored end of the baseline.
                    sp(c.x[1], c.y[1]);
                    e.x = c.x[1], e.y = c.y[1];
                } else if ((w_waag && a_waag) || (w_senk && a_senk)) {
                    sp(c.x[3], c.y[3]);
                    e.x = c.x[3], e.y = c.y[3];
                } else {
                    sp(c.x[3], c.y[3]);
                    e.x = c.x[3], e.y = c.y[3];
                    e.winkel = winkel_einmal_korrigieren(2 * A - W);
                }
            } else {
                punkte_abbilden(p, sp);
            }
        });
    }
    if (modellwerte.stuetzpunktmodus == 1) {
        const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
        for (int32_t i = 1; i <= modellwerte.stuetzpunktanzahl; ++i) {
            // The axis is in drawing units, so each support point is multiplied by the zoom for
            // the mirroring and divided again afterwards.
            double x = pw.drittpunkte_x[i] * z, y = pw.drittpunkte_y[i] * z;
            sp(x, y);
            pw.drittpunkte_x[i] = x / z;
            pw.drittpunkte_y[i] = y / z;
        }
    }
}

// Modes 1 to 4 align to the smallest x, smallest y, largest x and largest y of the selection
// frame, 5 and 6 to its middle in x and y. The caller must have pw.auswahlrahmen filled. The marks
// are saved and cleared, set for one element at a time during the loop, and restored at the end.
void auswahl_ausrichten(uint8_t modus)
{
    raumindex_verwerfen();
    if (modus < 1 || modus > 6) return;
    Trechteck ref = pw.auswahlrahmen;
    auswahl_merken();
    abwaehlen_alle();
    if (rahmen_leer(ref)) {
        // Only texts selected: their frames make the box to align to.
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
            if (!speicher.markierungskopie[size_t(p)] || art(p) != art_text) continue;
            const Trechteck r = eigener_rahmen(p);
            ref = {std::min(ref.min_x, r.min_x), std::min(ref.min_y, r.min_y), std::max(ref.max_x, r.max_x),
                   std::max(ref.max_y, r.max_y)};
        }
    }
    // The end of a group lowers the depth before, its start raises it after the element is
    // handled, so the start itself still counts as the outer level.
    int32_t tiefe = 0;
    double dx = 0, dy = 0;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        const Tobjektart a = art(p);
        if (a == art_gruppenende) --tiefe;
        if (speicher.markierungskopie[size_t(p)] && a != art_gruppenende) {
            auswahlmarke_setzen(p, 1);
            // Only elements on the outer level get a new shift. Members of a group reuse the one
            // found at the group's start, so the group moves as a unit. In mode 3, with a
            // reference edge at 100 and a box ending at 80, dx is 20.
            if (tiefe == 0) {
                Trechteck box;
                if (a == art_gruppenanfang) {
                    const tgruppendaten g = gruppe_lesen(p);
                    box = {g.min_x, g.min_y, g.max_x, g.max_y};
                } else {
                    box = eigener_rahmen(p);
                }
                dx = dy = 0;
                // An element without a box of its own stays where it is.
                if (!rahmen_leer(box) && !rahmen_leer(ref)) {
                    switch (modus) {
                    case 1: dx = ref.min_x - box.min_x; break;
                    case 2: dy = ref.min_y - box.min_y; break;
                    case 3: dx = ref.max_x - box.max_x; break;
                    case 4: dy = ref.max_y - box.max_y; break;
                    case 5: dx = (ref.min_x + ref.max_x) / 2 - (box.min_x + box.max_x) / 2; break;
                    default: dy = (ref.min_y + ref.max_y) / 2 - (box.min_y + box.max_y) / 2; break;
                    }
                }
            }
            element_verschieben(p, dx, dy, true);
            speicher.markierungen[size_t(p)] = 0;
        }
        if (a == art_gruppenanfang) ++tiefe;
    }
    auswahl_wiederherstellen();
}

// There is one copy only: a second call before auswahl_wiederherstellen overwrites the first.
// auswahl_ausrichten uses this copy itself, so a selection saved before it is lost.
void auswahl_merken()
{
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) speicher.markierungskopie[size_t(p)] = speicher.markierungen[size_t(p)];
    modellwerte.auswahl_vorhanden_kopie = pw.auswahl_vorhanden;
}

uint8_t auswahl_wiederherstellen()
{
    raumindex_verwerfen();
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) speicher.markierungen[size_t(p)] = speicher.markierungskopie[size_t(p)];
    markierungsgrenze_senken(1);
    pw.auswahl_vorhanden = modellwerte.auswahl_vorhanden_kopie;
    return pw.auswahl_vorhanden;
}

// A negative line style means filled. Taking the absolute value first makes repeated calls
// harmless: 3 becomes -3, and -3 stays. Other kinds than Bézier curve, arc and spline keep their
// style.
void kurve_fuellen(int32_t p)
{
    raumindex_position_geaendert(p);
    const Tobjektart a = art(p);
    if (a == art_bezier) {
        if (auto* b = bezier_datensatz(p)) b->linienstil = int16_t(-std::abs(int(b->linienstil)));
    } else if (a == art_bogen) {
        if (auto* b = bogen_datensatz(p)) b->linienstil = int16_t(-std::abs(int(b->linienstil)));
    } else if (a == art_spline) {
        if (auto* d = polygon_datensatz(p)) d->linienstil = int16_t(-std::abs(int(d->linienstil)));
    }
}

// Arcs and splines get their style back, -3 becomes 3, while a Bézier curve is set to style 1
// whatever it had before.
void kurvenfuellung_entfernen(int32_t p)
{
    raumindex_position_geaendert(p);
    const Tobjektart a = art(p);
    if (a == art_bezier) {
        if (auto* b = bezier_datensatz(p)) b->linienstil = 1;
    } else if (a == art_bogen) {
        if (auto* b = bogen_datensatz(p)) b->linienstil = int16_t(std::abs(int(b->linienstil)));
    } else if (a == art_spline) {
        if (auto* d = polygon_datensatz(p)) d->linienstil = int16_t(std::abs(int(d->linienstil)));
    }
}

} // namespace model
