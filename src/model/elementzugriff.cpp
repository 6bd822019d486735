/*
 * Reads and writes the data of one drawing element, addressed by its position, and applies some
 * attributes to the whole selection. A position leads to a kind and, through that kind's table, to
 * a record; readers hand out copies or leave the caller's variables alone when no record exists.
 * Point lists and flow text lines travel through shared buffers in `pw`, so a caller fills them
 * before a setter and must use them up before the next read. Setters for single elements report
 * the position to the spatial index before they write, while the selection-wide ones discard the
 * index once. Display colours are worked out here too, from the highlight state, the pens and the
 * greying of inactive layers.
 */
#include "model/elementzugriff.h"

#include <QBuffer>
#include <QDate>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>

#include "model/anschluesse.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/datensatzbesuch.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/schraffurname.h"
#include "model/speicher_intern.h"
#include "model/zahltext.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zahlen.h"

namespace model {

namespace {
// Positions outside 1..positionskapazitaet give art_keine, so callers can test the kind without
// checking the range first.
Tobjektart art(int32_t p)
{
    return (p >= 1 && p <= speicher.positionskapazitaet) ? speicher.objektarten[size_t(p)] : Tobjektart(art_keine);
}

// Stored layer bytes may be 0, which means layer 1; the result can therefore index tables that
// count from 1.
uint8_t mindestens_eins(uint8_t v) { return v == 0 ? 1 : v; }

// For PNG the Qt quality value chooses the compression effort and never costs picture content; a
// higher value compresses less and runs faster.
QByteArray png_stream(const QImage& bild, int qualitaet)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG", qualitaet);
    return daten;
}

// Empty or undecodable data leaves the image null, which callers test with isNull().
QImage png_lesen(const QByteArray& daten)
{
    QImage bild;
    bild.loadFromData(daten);
    return bild;
}
} // namespace

// ---------------------------------------------------------------------------
// Lines

void linienendpunkte_lesen(int32_t p, double& x1, double& y1, double& x2, double& y2)
{
    // For a polygon the line meant is the edge chosen beforehand in pw.polygonkante. Edge k runs
    // from vertex k to k + 1, stored in entries k - 1 and k: edge 2 reads entries 1 and 2. A
    // polygon with 4 vertices offers edges 1..3; any other number leaves the outputs unchanged.
    if (art(p) == art_polygon) {
        const Tpolygondaten* d = polygon_datensatz(p);
        const int32_t k = pw.polygonkante;
        if (!d || k < 1 || k + 1 > d->anzahl || size_t(k) >= d->x.size()) return;
        x1 = d->x[size_t(k - 1)];
        y1 = d->y[size_t(k - 1)];
        x2 = d->x[size_t(k)];
        y2 = d->y[size_t(k)];
        return;
    }
    const Tliniendaten* l = linie_datensatz(p);
    if (!l) return;
    x1 = l->x1;
    y1 = l->y1;
    x2 = l->x2;
    y2 = l->y2;
    // The line end marks are handed over through pw, not through parameters. The polygon branch
    // above leaves them as they were.
    pw.linienanfang_gelesen = l->linienanfang;
    pw.linienende_gelesen = l->linienende;
}

Tliniendaten linie3d_lesen(int32_t p)
{
    const Tliniendaten* l = linie_datensatz(p);
    if (!l) return {};
    // Heights that are not finite, smaller than 0.00001 or larger than 100000000 in magnitude
    // count as 0. So 2500 passes unchanged, while 1e300 from a damaged record becomes 0.
    auto z = [](double v) {
        const double a = std::fabs(v);
        return (!std::isfinite(v) || a < 0.00001 || a > 100000000.0) ? 0.0 : v;
    };
    // The heights are cleaned in the copy; the record keeps its stored values.
    Tliniendaten kopie = *l;
    kopie.z1 = z(l->z1);
    kopie.z2 = z(l->z2);
    pw.linienanfang_gelesen = l->linienanfang;
    pw.linienende_gelesen = l->linienende;
    return kopie;
}

void linienendpunkte_setzen(int32_t p, double x1, double y1, double x2, double y2)
{
    raumindex_position_geaendert(p);
    if (Tliniendaten* l = linie_datensatz(p)) {
        l->x1 = x1;
        l->y1 = y1;
        l->x2 = x2;
        l->y2 = y2;
    }
}

void linienenden_setzen(int32_t p, uint8_t anfang, uint8_t ende)
{
    raumindex_position_geaendert(p);
    if (Tliniendaten* l = linie_datensatz(p)) {
        l->linienanfang = anfang;
        l->linienende = ende;
    }
}

// ---------------------------------------------------------------------------
// Arcs

void bogenwinkel_normalisieren(float& s, float& e)
{
    // Brings the pair to end > start with a span of at most 360. Angles that are not finite become
    // the full circle, since the loops below could not handle them.
    if (!std::isfinite(s) || !std::isfinite(e)) {
        s = 0;
        e = 360;
        return;
    }
    // Far-out angles first come near the circle so the loops below stay short.
    if (std::fabs(s) > 3.6e6f || std::fabs(e) > 3.6e6f) {
        s = std::fmod(s, 360.0f);
        e = std::fmod(e, 360.0f);
    }
    // Equal angles mean the full circle, and the original start is given up: 90..90 becomes
    // 0..360.
    if (s == e) {
        s = 0;
        e = 360;
    }
    while (s > e) e += 360;
    // Both angles move together so the span is kept: 370..380 becomes 10..20, while 350..370 stays
    // because its start is below 360. The last loop then cuts the span, so 0..800 ends as 0..80. A
    // negative start is not lifted, so -90..0 stays.
    while (s >= 360 && e >= 360) {
        s -= 360;
        e -= 360;
    }
    while (e - s > 360) e -= 360;
}

tbogendaten bogen_lesen(int32_t p)
{
    const tbogendaten* b = bogen_datensatz(p);
    return b ? *b : tbogendaten{};
}

void bogendrehwinkel_lesen(int32_t p, int32_t& bits)
{
    // Hands out the bit pattern of the float, not a rounded angle: 90 degrees arrives as
    // 1119092736. The caller has to cast the bits back to float to get degrees.
    if (const tbogendaten* b = bogen_datensatz(p)) bits = std::bit_cast<int32_t>(b->drehwinkel);
}

void bogen_setzen(int32_t p, double mx, double my, double rx, double ry, float start, float ende, float drehung)
{
    raumindex_position_geaendert(p);
    tbogendaten* b = bogen_datensatz(p);
    if (!b) return;
    // Works on the local parameters, so the caller's angles stay as they were. The radii lose
    // their sign below because the record promises semi-axes that are never negative.
    bogenwinkel_normalisieren(start, ende);
    b->mx = mx;
    b->my = my;
    b->rx = std::fabs(rx);
    b->ry = std::fabs(ry);
    b->startwinkel = start;
    b->endwinkel = ende;
    b->drehwinkel = drehung;
}

void bogenwinkel_setzen(int32_t p, float start, float ende, float drehung)
{
    raumindex_position_geaendert(p);
    if (tbogendaten* b = bogen_datensatz(p)) {
        // The angles are stored as passed. Unlike bogen_setzen nothing is normalised here, so the
        // caller supplies an end not below the start and a span of at most 360.
        b->startwinkel = start;
        b->endwinkel = ende;
        b->drehwinkel = drehung;
    }
}

// ---------------------------------------------------------------------------
// Polygons, splines, gradient areas

namespace {
void punkte_in_puffer(const Tpolygondaten& d, Tpuffer<double>& px, Tpuffer<double>& py, int32_t& anzahl)
{
    // The arrays may hold a spare entry beyond anzahl, or fewer entries than anzahl claims; the
    // smaller number wins and is also what the caller gets back.
    const int32_t n = std::min<int32_t>(d.anzahl, int32_t(d.x.size()));
    px.platz_fuer(n);
    py.platz_fuer(n);
    for (int32_t k = 1; k <= n; ++k) {
        // The buffers count from 1, the record from 0: vertex 1 goes from entry 0 to buffer index
        // 1.
        px[k] = d.x[size_t(k - 1)];
        py[k] = d.y[size_t(k - 1)];
    }
    anzahl = n;
}
} // namespace

void polygonpunkte_lesen(int32_t p, int32_t& anzahl)
{
    const Tpolygondaten* d = polygon_datensatz(p);
    if (!d) return;
    // Overwrites the shared polygon buffers. Without a record, the buffers and anzahl keep their
    // earlier contents, so the caller should set anzahl to 0 beforehand.
    punkte_in_puffer(*d, pw.polygonpunkte_x, pw.polygonpunkte_y, anzahl);
    pw.hintergrund_gelesen = d->hintergrund;
    pw.hintergrundfarbe_gelesen = d->hintergrundfarbe;
}

void splinepunkte_lesen(int32_t p, int32_t& anzahl)
{
    const Tpolygondaten* d = polygon_datensatz(p);
    if (!d) return;
    // Uses the same buffers as polygonpunkte_lesen, so the points of one call replace those of the
    // other. In place of the background values this one passes on the colour.
    punkte_in_puffer(*d, pw.polygonpunkte_x, pw.polygonpunkte_y, anzahl);
    modellwerte.polygonfarbe_gelesen = d->farbe;
}

void polygonpunkte_in_suchpuffer_lesen(int32_t p, int32_t& anzahl)
{
    const Tpolygondaten* d = polygon_datensatz(p);
    if (!d) return;
    // Fills the second pair of buffers, so the points of one element can be compared with those
    // already held in the polygon buffers.
    punkte_in_puffer(*d, pw.zweitpunkte_x, pw.zweitpunkte_y, anzahl);
    modellwerte.polygonfarbe_gelesen = d->farbe;
}

void polygonpunkte_setzen(int32_t p, int32_t anzahl)
{
    raumindex_position_geaendert(p);
    Tpolygondaten* d = polygon_datensatz(p);
    if (!d) return;
    if (anzahl < 0) anzahl = 0;
    // One entry more than needed is kept, as the record expects: 4 points give arrays of 5, the
    // last being 0. A count of 0 leaves an empty polygon with just the spare entry.
    std::vector<double> x(size_t(anzahl) + 1, 0.0), y(size_t(anzahl) + 1, 0.0);
    for (int32_t k = 1; k <= anzahl; ++k) {
        x[size_t(k - 1)] = pw.polygonpunkte_x.lesen(k);
        y[size_t(k - 1)] = pw.polygonpunkte_y.lesen(k);
    }
    // Swapped in after both arrays are complete, so a failed allocation leaves the old points in
    // place. The count follows at once because readers rely on it matching the arrays.
    d->x.swap(x);
    d->y.swap(y);
    d->anzahl = anzahl;
}

void verlaufsparameter_lesen(int32_t p, uint16_t& wert)
{
    if (const Tpolygondaten* d = polygon_datensatz(p)) wert = d->verlaufsparameter;
}

void splinedefinition_setzen(int32_t p, uint8_t wert)
{
    raumindex_position_geaendert(p);
    // Polygons, splines and gradient areas share one record type, so the kind must be tested as
    // well; otherwise a polygon would receive a spline setting.
    if (art(p) == art_spline)
        if (Tpolygondaten* d = polygon_datensatz(p)) d->splinedefinition = wert;
}

void splinedefinition_lesen(int32_t p, uint8_t& wert)
{
    if (art(p) == art_spline)
        if (const Tpolygondaten* d = polygon_datensatz(p)) wert = d->splinedefinition;
}

void verlaufsfarben_lesen(int32_t p, TColor& farbe1, TColor& farbe2)
{
    // Two kinds have a colour pair: gradient areas in the polygon record and flow texts in their
    // own. For other kinds both outputs stay unchanged.
    if (art(p) == art_verlauf) {
        if (const Tpolygondaten* d = polygon_datensatz(p)) {
            farbe1 = d->farbe;
            farbe2 = d->farbe2;
        }
    } else if (const Tfliestextdaten* f = fliesstext_datensatz(p)) {
        farbe1 = f->farbe;
        farbe2 = f->farbe2;
    }
}

void verlaufsfarben_setzen(int32_t p, TColor farbe1, TColor farbe2)
{
    raumindex_position_geaendert(p);
    if (art(p) == art_verlauf) {
        if (Tpolygondaten* d = polygon_datensatz(p)) {
            d->farbe = farbe1;
            d->farbe2 = farbe2;
        }
    } else if (Tfliestextdaten* f = fliesstext_datensatz(p)) {
        f->farbe = farbe1;
        // Two equal colours change the first one alone for a flow text; its stored second colour
        // survives. Gradient areas take both values in any case.
        if (farbe2 != farbe1) f->farbe2 = farbe2;
    }
}

void verlaufsart_lesen(int32_t p, uint8_t& vart, uint8_t& option1, uint8_t& option2)
{
    if (art(p) != art_verlauf) return;
    const Tpolygondaten* d = polygon_datensatz(p);
    if (!d) return;
    // Undoes the packing of verlaufsart_setzen by taking the highest range first: 157 is type 7
    // with both options, 57 is type 7 with option 1, and 7 is the plain type.
    const uint8_t b = d->verlaufsart;
    if (b > 150) {
        vart = uint8_t(b - 150);
        option1 = 1;
        option2 = 1;
    } else if (b > 50) {
        vart = uint8_t(b - 50);
        option1 = 1;
        option2 = 0;
    } else {
        vart = b;
        option1 = 0;
        option2 = 0;
    }
}

void verlaufsart_setzen(int32_t p, uint8_t vart, uint8_t option2, uint8_t option1)
{
    raumindex_position_geaendert(p);
    if (art(p) != art_verlauf) return;
    Tpolygondaten* d = polygon_datensatz(p);
    if (!d) return;
    // Option 2 counts only together with option 1, giving type + 150. Types must lie in 1..50 for
    // the ranges to stay separable when read. Note the parameter order: option2 comes before
    // option1, the reverse of the reader.
    int b = vart;
    if (option1 == 1) {
        b += 50;
        if (option2 == 1) b += 100;
    }
    d->verlaufsart = uint8_t(b);
}

namespace {
TColor markierungsfarbe()
{
    // Callers ask for this colour while the mode is below 3; from 3 on they skip the highlight
    // colour altogether.
    switch (pw.markierungsmodus) {
    case 0: return 255;
    case 1: return 32768;
    default: return 16711680;
    }
}

bool hervorgehoben(int32_t p)
{
    // An element counts as highlighted when it is marked, or when it is partly marked while a
    // frame is pulled open. There is no range check here, so p must be a valid position.
    return speicher.markierungen[size_t(p)] == 1 ||
           (speicher.teilmarkierungen[size_t(p)] == 1 && pw.rahmenanzeige_aufgezogen == 1);
}

// Layer L has more than one sub-layer when its second sub-layer has a name.
bool mehrere_unterebenen(uint8_t l) { return l <= ebenenanzahl && !pw.unterebenennamen[l][2].isEmpty(); }
} // namespace

void verlaufsanzeigefarben_ermitteln(int32_t p, TColor& farbe1, TColor& farbe2)
{
    // Highlighting wins over stored colours and greying, hence the early return.
    if (hervorgehoben(p) && pw.bemassungstext_gewaehlt == 0 && pw.markierungsmodus < 3) {
        farbe1 = farbe2 = markierungsfarbe();
        return;
    }
    if (art(p) == art_verlauf) {
        if (const Tpolygondaten* d = polygon_datensatz(p)) {
            farbe1 = d->farbe;
            farbe2 = d->farbe2;
        }
    } else if (const Tfliestextdaten* f = fliesstext_datensatz(p)) {
        farbe1 = f->farbe;
        farbe2 = f->farbe2;
    }
    // Greying is a screen aid and is left out when printing. It replaces both colours by one fixed
    // grey, so the gradient vanishes on inactive layers.
    if ((pw.inaktive_ebenen_grau || pw.inaktive_unterebenen_grau) && pw.drucken_aktiv == 0) {
        uint8_t l = 1, u = 1;
        ebene_lesen(p, l);
        unterebene_lesen(p, u);
        // With sub-layer greying, an element on another layer turns grey as soon as its layer has
        // several sub-layers, whatever its own sub-layer is. anzeigefarbe_ermitteln instead
        // compares with the current sub-layer of that other layer.
        const bool grau = (l != pw.aktuelle_ebene && pw.inaktive_ebenen_grau == 1) ||
                          (mehrere_unterebenen(l) && pw.inaktive_unterebenen_grau == 1 &&
                           (l != pw.aktuelle_ebene || u != pw.aktuelle_unterebene));
        if (grau) farbe1 = farbe2 = 12632256;
    }
}

// ---------------------------------------------------------------------------
// Bézier curves

Tbezierdaten bezier_lesen(int32_t p)
{
    const Tbezierdaten* b = bezier_datensatz(p);
    return b ? *b : Tbezierdaten{};
}

void bezierpunkte_setzen(int32_t p, const Tbezierdaten& punkte)
{
    raumindex_position_geaendert(p);
    Tbezierdaten* b = bezier_datensatz(p);
    if (!b) return;
    // Just the eight coordinates are taken over; style, pen, colour, layers and hatch in `punkte`
    // are ignored.
    b->x0 = punkte.x0, b->y0 = punkte.y0, b->x1 = punkte.x1, b->y1 = punkte.y1;
    b->x2 = punkte.x2, b->y2 = punkte.y2, b->x3 = punkte.x3, b->y3 = punkte.y3;
}

// ---------------------------------------------------------------------------
// Texts

Ttextdaten text_lesen(int32_t p)
{
    const Ttextdaten* t = text_datensatz(p);
    return t ? *t : Ttextdaten{};
}

namespace {
Ttextrahmen rahmen_ecken(double x1, double y1, double w, double h, float a)
{
    // Corners run top left, top right, bottom right, bottom left for angle 0. With y pointing
    // down, a 40 x 10 box at the origin gives (0,0), (40,0), (40,10), (0,10). At 90 degrees the
    // width runs upwards: (0,0), (0,-40), (10,-40), (10,0).
    Ttextrahmen r;
    r.x[0] = x1;
    r.y[0] = y1;
    r.x[1] = x1 + w * sinus_grad(a + 90);
    r.y[1] = y1 + w * kosinus_grad(a + 90);
    r.x[2] = r.x[1] + h * sinus_grad(a);
    r.y[2] = r.y[1] + h * kosinus_grad(a);
    r.x[3] = x1 + h * sinus_grad(a);
    r.y[3] = y1 + h * kosinus_grad(a);
    return r;
}
} // namespace

Ttextrahmen textrahmen_berechnen(int32_t p)
{
    const Ttextdaten* t = text_datensatz(p);
    if (!t) return {};
    // Measured at ten times the size for precision (in double: a size from a
    // file may be so large that the int product would overflow).
    const int hoehe = platform::runden(double(platform::runden(t->groesse * 1.38)) * 10);
    // The factor 1.38 turns the text size into the font height, rounded before the tenfold
    // enlargement: size 10 gives 13.8, then 14, then 140.
    const QSizeF mass = anschluesse().textmass(t->text, t->schriftart, hoehe, t->fett != 0, t->kursiv != 0,
                                               t->unterstrichen != 0);
    // Takes back the tenfold enlargement; the height also loses the factor 1.38, so the frame is
    // lower than the measured line: 138 measured becomes 10.
    const double w = mass.width() / 10.0;
    const double h = mass.height() / 1.38 / 10.0;
    return rahmen_ecken(t->x, t->y, w, h, t->winkel);
}

// ---------------------------------------------------------------------------
// Flow texts

namespace {
Tfliestextdaten fliesstext_kopie(int32_t p)
{
    const Tfliestextdaten* f = fliesstext_datensatz(p);
    Tfliestextdaten kopie = f ? *f : Tfliestextdaten{};
    // A line spacing of 0 stands for 100 percent. It is replaced in the copy, so callers can
    // multiply by it while the record keeps its 0.
    if (kopie.zeilenabstand == 0) kopie.zeilenabstand = 100;
    return kopie;
}

void zeilen_in(const Tfliestextdaten& f, Tpuffer<QString>& zeilen, Tpuffer<QString>& formate)
{
    // Flow text lines sit at entry k itself, without the shift by one used for polygon points.
    // Lines missing from the record become empty strings; buffer entries beyond the line count
    // keep older text, so readers must stop at zeilenanzahl.
    for (int k = 1; k <= f.zeilenanzahl; ++k) {
        zeilen[k] = size_t(k) < f.zeilen.size() ? f.zeilen[size_t(k)] : QString();
        formate[k] = size_t(k) < f.formate.size() ? f.formate[size_t(k)] : QString();
    }
}

Tfliestextdaten fliesstext_in(int32_t p, Tpuffer<QString>& zeilen, Tpuffer<QString>& formate)
{
    const Tfliestextdaten f = fliesstext_kopie(p);
    zeilen_in(f, zeilen, formate);
    return f;
}
} // namespace

void fliesstextzeilen_uebernehmen(const Tfliestextdaten& f) { zeilen_in(f, pw.fliesstext_zeilen, pw.fliesstext_formate); }

Tfliestextdaten fliesstext_lesen(int32_t p)
{
    // Replaces the lines held in the shared pw buffers, which fliesstext_setzen later writes from.
    return fliesstext_in(p, pw.fliesstext_zeilen, pw.fliesstext_formate);
}

Tfliestextdaten fliesstext_in_schreibpuffer_lesen(int32_t p)
{
    // Same reading into a separate pair of buffers, so text waiting in the pw buffers is not
    // disturbed.
    return fliesstext_in(p, modellwerte.schreibpuffer_zeilen, modellwerte.schreibpuffer_formate);
}

// Leaves all line buffers alone; the lines are still in the returned copy.
Tfliestextdaten fliesstextattribute_lesen(int32_t p) { return fliesstext_kopie(p); }

void fliesstextattribute_setzen(int32_t p, const Tfliestextdaten& werte)
{
    raumindex_position_geaendert(p);
    Tfliestextdaten* f = fliesstext_datensatz(p);
    if (!f) return;
    // Position, text lines, colours and layers are not touched. The width is stored as passed and
    // breite_vorzeichen keeps its old value.
    f->schriftart = werte.schriftart;
    f->groesse = werte.groesse;
    f->breite = werte.breite;
    f->winkel = werte.winkel;
    f->ausrichtung = werte.ausrichtung;
    f->verlaufscode = werte.verlaufscode;
    f->effekt3d_richtung = werte.effekt3d_richtung;
    f->effekt3d_tiefe = werte.effekt3d_tiefe;
    f->zeilenabstand = werte.zeilenabstand;
}

void fliesstext_setzen(int32_t p, const Tfliestextdaten& werte)
{
    raumindex_position_geaendert(p);
    Tfliestextdaten* f = fliesstext_datensatz(p);
    if (!f) return;
    // The text itself comes from the pw line buffers, not from werte.zeilen, so these must be
    // filled before the call. The arrays get one entry more than there are lines because entry 0
    // stays unused.
    const uint8_t zeilenanzahl = werte.zeilenanzahl;
    std::vector<QString>(size_t(zeilenanzahl) + 1).swap(f->zeilen);
    std::vector<QString>(size_t(zeilenanzahl) + 1).swap(f->formate);
    for (int k = 1; k <= zeilenanzahl; ++k) {
        f->zeilen[size_t(k)] = pw.fliesstext_zeilen.lesen(k);
        f->formate[size_t(k)] = pw.fliesstext_formate.lesen(k);
    }
    // The position passed in is multiplied by the zoom factor: with a factor of 2, x = 150 is
    // stored as 300. A caller that copies a stored position back has to divide it first.
    f->x = werte.x * pw.zoomfaktor;
    f->y = werte.y * pw.zoomfaktor;
    // The width is kept twice: -80 gives breite 80 for measuring and breite_vorzeichen -80 to
    // preserve the sign. Layer and sub-layer are not written here and keep their values.
    f->breite = std::fabs(werte.breite);
    f->breite_vorzeichen = werte.breite;
    f->groesse = werte.groesse;
    f->winkel = werte.winkel;
    f->zeilenanzahl = zeilenanzahl;
    f->ausrichtung = werte.ausrichtung;
    f->schriftart = werte.schriftart;
    f->farbe = werte.farbe;
    f->farbe2 = werte.farbe2;
    f->verlaufscode = werte.verlaufscode;
    f->effekt3d_richtung = werte.effekt3d_richtung;
    f->effekt3d_tiefe = werte.effekt3d_tiefe;
    f->zeilenabstand = werte.zeilenabstand;
    pw.zeichnung_geaendert = 1;
}

void fliesstextbreite_setzen(int32_t p, float breite)
{
    raumindex_position_geaendert(p);
    if (Tfliestextdaten* f = fliesstext_datensatz(p)) f->breite = breite;
}

namespace {
// Variable names of the drawing information, rows 0..48 (placeholders).
const char16_t* const projektvariablen[] = {
    u"$BauhName", u"$BauhAnrede", u"$BauhAdresse1", u"$BauhAdresse2", u"$BauhAdresse3", u"$BauhZusatz1",
    u"$BauhZusatz2", u"$BauhZusatz3", u"$BauhBem", u"$ProjName", u"$ProjDatum", u"$ProjDateiName",
    u"$ProjAdresse1", u"$ProjAdresse2", u"$ProjAdresse3", u"$ProjZusatz1", u"$ProjZusatz2", u"$ProjZusatz3",
    u"$ProjBem", u"$ArchName", u"$ArchAnrede", u"$ArchAdresse1", u"$ArchAdresse2", u"$ArchAdresse3",
    u"$ArchZusatz1", u"$ArchZusatz2", u"$ArchZusatz3", u"$ArchBem", u"$DateiName", u"$GeschossName",
    u"$MaszStab", u"$FreiText", u"$QDVersion", u"$LetzteAenderungBenutzer", u"$LetzteAenderungDatum",
    u"$ErsteAenderungName", u"$ErsteAenderungAnrede", u"$ErsteAenderungDatum", u"$ZweiteAenderungName",
    u"$ZweiteAenderungAnrede", u"$ZweiteAenderungDatum", u"$DritteAenderungName", u"$DritteAenderungAnrede",
    u"$DritteAenderungDatum", u"$VierteAenderungName", u"$VierteAenderungAnrede", u"$VierteAenderungDatum",
    u"$LayerNr", u"$SubLayerNr",
};
} // namespace

Ttextrahmen fliesstextrahmen_berechnen(int32_t p)
{
    if (!fliesstext_datensatz(p)) return {};
    // This calculation has side effects: it loads the text lines into the pw buffers and sets the
    // spacing and gradient code there.
    const Tfliestextdaten gelesen = fliesstext_lesen(p);
    pw.zeilenabstand_prozent = gelesen.zeilenabstand;
    pw.textverlauf = gelesen.verlaufscode;
    // The height is carried at twenty times its value and divided by 20 again below.
    const double h = gelesen.groesse * 1.38 * 20;
    double w = gelesen.breite;
    const QString erste = pw.fliesstext_zeilen.lesen(1);
    // Every placeholder name begins with '$'; compared without building strings.
    for (int z = 0; z <= 48 && erste.startsWith(u'$'); ++z) {
        // The whole first line must equal the name; a placeholder inside longer text leaves the
        // box width in force. The upper bound 48 belongs to the table's 49 rows.
        if (erste != QStringView(projektvariablen[z])) continue;
        const QString name = QString::fromUtf16(projektvariablen[z]);
        QString ersetzt = name;
        if (pw.sichtbar_platzhalter) {
            // Row 34 is the date of the last change and shows today's date. For the others the row
            // number is the key of the project value, so the order of the table must not change.
            ersetzt = z == 34 ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))
                              : anschluesse().projektdaten_wert(z);
        }
        // The width is estimated at 0.6 of the height per character instead of being measured. For
        // size 10, h is 276, and 9 characters give 9 * 276 * 0.6 / 20 = 74.52.
        w = ersetzt.size() * h * 0.6 / 20;
        break;
    }
    // Line height is 1.1 times the font height, scaled by the spacing in percent. Size 10 with 3
    // lines at 100 percent gives 276 * 1.1 * 3 / 20 = 45.54; at 150 percent it is 68.31.
    const double d = h * 1.1 * gelesen.zeilenanzahl / 100 * gelesen.zeilenabstand / 20;
    return rahmen_ecken(gelesen.x, gelesen.y, w, d, gelesen.winkel);
}

// ---------------------------------------------------------------------------
// Groups

tgruppendaten gruppe_lesen(int32_t p)
{
    const tgruppendaten* g = gruppe_datensatz(p);
    return g ? *g : tgruppendaten{};
}

// ---------------------------------------------------------------------------
// Raster images and metafiles

namespace {
template <class D>
Tbildecken ecken_lesen(const D* d)
{
    // Shared by raster images and metafiles, whose records use the same corner names. A null
    // record gives corners of 0.
    return d ? Tbildecken{d->p0x, d->p0y, d->p1x, d->p1y, d->p2x, d->p2y} : Tbildecken{};
}

template <class D>
void ecken_setzen(int32_t p, D* d, const Tbildecken& e)
{
    raumindex_position_geaendert(p);
    if (!d) return;
    d->p0x = e.p0x, d->p0y = e.p0y, d->p1x = e.p1x, d->p1y = e.p1y, d->p2x = e.p2x, d->p2y = e.p2y;
}
} // namespace

Tbilddaten bitmap_lesen(int32_t p)
{
    Tbilddaten* b = bild_datensatz(p);
    if (!b) return {};
    // The picture is decoded at the first read and kept in the record. The flag is set even if
    // decoding gives a null image, so bad data is not decoded on every call.
    if (b->zwischenbild_gueltig != 1) {
        b->zwischenbild = png_lesen(b->bild);
        b->zwischenbild_gueltig = 1;
    }
    Tbilddaten kopie = *b;
    // Callers get a BGR888 picture, but the conversion affects the copy alone; the kept picture
    // retains its own format.
    if (!kopie.zwischenbild.isNull() && kopie.zwischenbild.format() != QImage::Format_BGR888)
        kopie.zwischenbild = kopie.zwischenbild.convertToFormat(QImage::Format_BGR888);
    return kopie;
}

void bitmap_bild_lesen(int32_t p, QImage& bild, uint8_t& transparent)
{
    Tbilddaten* b = bild_datensatz(p);
    if (!b) return;
    transparent = b->transparent;
    if (b->zwischenbild_gueltig == 1) {
        bild = b->zwischenbild;
        return;
    }
    // Decodes onto a white ground, so transparent pixels come out white. The fill is also needed
    // because a new QImage has undefined contents.
    const QImage gelesen = png_lesen(b->bild);
    QImage ziel(gelesen.size(), QImage::Format_BGR888);
    if (!gelesen.isNull()) {
        ziel.fill(Qt::white);
        QPainter maler(&ziel);
        maler.drawImage(0, 0, gelesen);
    }
    bild = ziel;
    if (ziel.width() != 0 && ziel.height() != 0) {
        b->zwischenbild = ziel;
        b->zwischenbild_gueltig = 1;
    } else {
        // Nothing could be decoded, so the caller gets an empty image and the next call tries
        // again.
        b->zwischenbild_gueltig = 0;
    }
}

Tbilddaten bitmap_stream_lesen(int32_t p)
{
    const Tbilddaten* b = bild_datensatz(p);
    // Nothing is decoded here; the zwischenbild in the copy may be used only if
    // zwischenbild_gueltig is 1.
    return b ? *b : Tbilddaten{};
}

bool bitmap_alphakanal_pruefen(int32_t p)
{
    const Tbilddaten* b = bild_datensatz(p);
    return b && b->alpha == 1;
}

QImage bitmap_alphakanal_lesen(int32_t p)
{
    const Tbilddaten* b = bild_datensatz(p);
    // Returns the stored alpha picture whether or not it is in use; ask bitmap_alphakanal_pruefen
    // first, since switching alpha off leaves the old stream in place.
    return b ? png_lesen(b->alphabild) : QImage();
}

void bitmap_alphakanal_setzen(int32_t p, const QImage& bild)
{
    raumindex_position_geaendert(p);
    Tbilddaten* b = bild_datensatz(p);
    if (!b) return;
    // A null image switches the alpha channel off and leaves the stored alpha stream untouched.
    if (bild.isNull()) {
        b->alpha = 0;
        b->transparent = 0;
        return;
    }
    b->alphabild = png_stream(bild, 85);
    b->alpha = 1;
    b->transparent = 1;
}

void bitmap_bild_ersetzen(int32_t p, const QImage& bild)
{
    raumindex_position_geaendert(p);
    Tbilddaten* b = bild_datensatz(p);
    if (!b) return;
    // zlib level 1, as new pictures are stored: level 9 took seconds on a
    // photo of a few megapixels for about half the bytes. PNG is lossless,
    // so what is read back is the same.
    b->bild = png_stream(bild, 85);
    // An opaque picture is what decoding the stream would give: keep it, so
    // the next redraw does not decode it again.
    if (!bild.isNull() && !bild.hasAlphaChannel()) {
        b->zwischenbild = bild.convertToFormat(QImage::Format_BGR888);
        b->zwischenbild_gueltig = 1;
    } else {
        // With an alpha channel, or for a null image, the kept picture is dropped so the next
        // reader decodes the new stream instead of showing the old picture.
        b->zwischenbild = QImage();
        b->zwischenbild_gueltig = 0;
    }
}

Tbildecken bitmap_eckpunkte_lesen(int32_t p) { return ecken_lesen(bild_datensatz(p)); }

void bitmap_eckpunkte_setzen(int32_t p, const Tbildecken& ecken) { ecken_setzen(p, bild_datensatz(p), ecken); }

Tbildecken metafile_eckpunkte_lesen(int32_t p) { return ecken_lesen(metafile_datensatz(p)); }

void metafile_eckpunkte_setzen(int32_t p, const Tbildecken& ecken) { ecken_setzen(p, metafile_datensatz(p), ecken); }

Tmetafiledaten metafile_lesen(int32_t p)
{
    const Tmetafiledaten* m = metafile_datensatz(p);
    return m ? *m : Tmetafiledaten{};
}

// ---------------------------------------------------------------------------
// Across kinds

namespace {
// Layer and sub-layer bytes of the element's record; false for record-less kinds.
bool ebenenbytes(int32_t p, uint8_t*& ebene, uint8_t*& unterebene)
{
    // The two pointers lead into the record itself, so writing through them changes the element.
    // They are set only when true is returned; the group end, for example, has no record and
    // yields false.
    bool gefunden = false;
    const int32_t slot = (p >= 0 && p <= speicher.positionskapazitaet) ? speicher.objektindex[size_t(p)] : 0;
    intern::mit_tabelle(art(p), [&](auto& t) {
        if (!t.belegt(slot)) return;
        auto& r = t.eintraege[size_t(slot)];
        ebene = &r.ebene;
        unterebene = &r.unterebene;
        gefunden = true;
    });
    return gefunden;
}
} // namespace

void unterebene_lesen(int32_t p, uint8_t& unterebene)
{
    uint8_t *e = nullptr, *u = nullptr;
    // Elements without a record, such as a group end, count as lying on the current sub-layer.
    unterebene = ebenenbytes(p, e, u) ? mindestens_eins(*u) : mindestens_eins(pw.aktuelle_unterebene);
}

void ebene_lesen(int32_t p, uint8_t& ebene)
{
    uint8_t *e = nullptr, *u = nullptr;
    ebene = ebenenbytes(p, e, u) ? mindestens_eins(*e) : mindestens_eins(pw.aktuelle_ebene);
}

void ebene_setzen(int32_t p, uint8_t ebene)
{
    raumindex_position_geaendert(p);
    uint8_t *e = nullptr, *u = nullptr;
    if (ebenenbytes(p, e, u)) *e = ebene;
}

void objekt_unterebene_setzen(int32_t p, uint8_t unterebene)
{
    raumindex_position_geaendert(p);
    if (pw.objektanzahl == 0) return;
    uint8_t *e = nullptr, *u = nullptr;
    if (ebenenbytes(p, e, u)) *u = unterebene;
}

void farbe_lesen(int32_t p, TColor& farbe)
{
    // A side effect to know: reading a colour also clears the mark flag of the display colour. For
    // kinds without a drawing colour the caller's value stays.
    pw.anzeigefarbe_markiert = 0;
    datensatz_besuchen(p, [&](auto& d, Tobjektart) {
        if constexpr (intern::hat_zeichenfarbe<std::decay_t<decltype(d)>>) farbe = d.farbe;
    });
}

void objekt_umfaerben(int32_t p, TColor farbe)
{
    if (art(p) == art_fuellbild) {
        QImage bild;
        uint8_t transparent = 0;
        // Fill images have no single colour to change, so their pixels are recoloured and the
        // picture is stored anew.
        bitmap_bild_lesen(p, bild, transparent);
        if (bild.isNull()) return;
        QImage neu = bild.convertToFormat(QImage::Format_RGB32);
        // The mask below ignores the top byte. Exactly white pixels form the ground and stay;
        // everything else takes the new colour, even a near-white 0xFEFEFE.
        const QRgb ziel = platform::nach_qrgb(farbe);
        for (int y = 0; y < neu.height(); ++y) {
            QRgb* zeile = reinterpret_cast<QRgb*>(neu.scanLine(y));
            for (int x = 0; x < neu.width(); ++x)
                if ((zeile[x] & 0xFFFFFF) != 0xFFFFFF) zeile[x] = ziel;
        }
        bitmap_bild_ersetzen(p, neu);
        return;
    }
    datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
        using D = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<D, Tliniendaten>) {
            // Guide lines keep their colour. The compile-time branches are needed because not all
            // record types have the member being set.
            if (!objekt_ist_hilfslinie(p)) d.farbe = farbe;
        } else if constexpr (intern::hat_zeichenfarbe<D>) {
            // Gradient areas share the polygon record but own two colours, which are changed
            // through verlaufsfarben_setzen.
            if (a != art_verlauf) d.farbe = farbe;
        }
    });
}

void stift_lesen(int32_t p, int8_t& stift)
{
    // Kinds without a pen read pen 1.
    int8_t s = 1;
    datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
        if constexpr (std::is_same_v<std::decay_t<decltype(d)>, tmessdaten>) {
            // A dimension has several pens; the one of the dimension line stands for the element.
            s = int8_t(d.stil.stift_masslinie);
        } else if constexpr (requires { d.stift; }) {
            if (a != art_verlauf) s = int8_t(d.stift);
        }
    });
    stift = s;
}

void objekt_stift_setzen(int32_t p, int8_t stift)
{
    raumindex_position_geaendert(p);
    if (pw.objektanzahl == 0) return;
    datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
        // Lines keep an unsigned pen; a negative pen of the other kinds stays.
        if constexpr (std::is_same_v<std::decay_t<decltype(d)>, Tliniendaten>) {
            if (!objekt_ist_hilfslinie(p)) d.stift = uint8_t(stift);
        } else if constexpr (requires { d.stift; }) {
            // Dimensions, texts and groups have no member `stift` and so keep what they have;
            // gradient areas are left out although their record type has one.
            if (a != art_verlauf && d.stift >= 0) d.stift = stift;
        }
    });
}

namespace {
// The style of a record as read: older style numbers while attributes are
// being changed.
int16_t linienstil_wie_gelesen(int16_t s)
{
    if (pw.attributwechsel_aktiv == 1 && pw.zeichnen_aktiv == 0) {
        // Widened to int first because the magnitude of -32768 does not fit into 16 bits.
        const int a = std::abs(int(s));
        if (a < 100) {
            // Styles 70..99 read as 31..60 and those from 170 on as 131 and up; filled areas
            // mirror this with a minus sign. So 75 becomes 36, -75 becomes -36 and 175 becomes
            // 136, while 120 stays.
            if (s >= 70) s = int16_t(s - 39);
            else if (s <= -70) s = int16_t(s + 39);
        } else {
            if (s >= 170) s = int16_t(s - 39);
            else if (s <= -170) s = int16_t(s + 39);
        }
    }
    return s;
}
} // namespace

void linienstil_lesen(int32_t p, int16_t& stil)
{
    int16_t s = 1;
    datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
        // Kinds without a line style, and gradient areas, read style 1.
        if constexpr (requires { d.linienstil; })
            if (a != art_verlauf) s = d.linienstil;
    });
    stil = linienstil_wie_gelesen(s);
}

Tebenenangaben ebenenangaben_lesen(int32_t p)
{
    Tebenenangaben w;
    int16_t s = 1;
    // Collects in one visit what ebene_lesen, unterebene_lesen and linienstil_lesen give singly.
    // The fallbacks must stay the same as theirs: the current layers without a record, and style
    // 1.
    const bool gefunden = datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
        w.ebene = mindestens_eins(d.ebene);
        w.unterebene = mindestens_eins(d.unterebene);
        if constexpr (requires { d.linienstil; })
            if (a != art_verlauf) s = d.linienstil;
    });
    if (!gefunden) {
        w.ebene = mindestens_eins(pw.aktuelle_ebene);
        w.unterebene = mindestens_eins(pw.aktuelle_unterebene);
    }
    w.linienstil = linienstil_wie_gelesen(s);
    return w;
}

void objekt_linienstil_setzen(int32_t p, int16_t stil, bool immer)
{
    raumindex_position_geaendert(p);
    datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
        // A filled area (negative style) keeps its style unless the command sets it anyway.
        if constexpr (std::is_same_v<std::decay_t<decltype(d)>, Tliniendaten>) {
            // A negative style would mean a filled area, which a line cannot be, so it is ignored;
            // `immer` makes no difference for lines.
            if (stil >= 0 && !objekt_ist_hilfslinie(p)) d.linienstil = stil;
        } else if constexpr (requires { d.linienstil; }) {
            // Without `immer`, style 0 is preserved along with the negative ones.
            if (a != art_verlauf && (d.linienstil >= 1 || immer)) d.linienstil = stil;
        }
    });
}

bool objekt_ist_hilfslinie(int32_t p)
{
    int16_t s = 1;
    linienstil_lesen(p, s);
    // Guide elements are recognised by style numbers 50..69, whatever their kind. Elements without
    // a line style read 1 and are therefore none.
    return s >= 50 && s <= 69;
}

void anzeigefarbe_ermitteln(int32_t p, TColor& farbe, bool elementinformation)
{
    pw.anzeigefarbe_grau = 0;
    // Unlike the gradient colours, an export suppresses both the highlight and the greying here.
    if (hervorgehoben(p) && pw.bemassungstext_gewaehlt == 0 && pw.export_aktiv == 0 && pw.markierungsmodus < 3) {
        farbe = markierungsfarbe();
        pw.anzeigefarbe_markiert = 1;
    } else {
        pw.anzeigefarbe_markiert = 0;
        // The element's own colour is used when the view asks for it or for element information
        // outside window drawing; otherwise the pen decides the colour.
        if (pw.sichtbar_stiftbreiten == 1 || (elementinformation && pw.fensterzeichnen_aktiv == 0)) {
            farbe_lesen(p, farbe);
        } else {
            int8_t stift = 1;
            stift_lesen(p, stift);
            // Pens outside the table are pulled to its ends, so a negative pen uses entry 0.
            const int s = std::clamp<int>(stift, 0, stiftanzahl);
            farbe = pw.stiftfarben[size_t(s)];
        }
        if ((pw.inaktive_ebenen_grau == 1 || pw.inaktive_unterebenen_grau == 1) && pw.drucken_aktiv == 0 &&
            pw.export_aktiv == 0) {
            // The grey keeps some of the brightness but lies in 191..255: black gives 191 and
            // white 255. A pure red of 255 averages 85, and 85 / 4 rounds to 21, giving 212.
            const int d = platform::runden((platform::rot(farbe) + platform::gruen(farbe) + platform::blau(farbe)) / 3.0);
            const int e = platform::runden(d / 4.0) + 191;
            const TColor grau = platform::farbe_rgb(e, e, e);
            uint8_t l = 1, u = 1;
            ebene_lesen(p, l);
            unterebene_lesen(p, u);
            bool ist_grau = l != pw.aktuelle_ebene && pw.inaktive_ebenen_grau == 1;
            if (mehrere_unterebenen(l) && pw.inaktive_unterebenen_grau == 1) {
                // An element on another layer is measured against that layer's own current
                // sub-layer, one on the current layer against the current sub-layer.
                if (l != pw.aktuelle_ebene && l <= ebenenanzahl && u != pw.aktuelle_unterebenen[l]) ist_grau = true;
                if (l == pw.aktuelle_ebene && u != pw.aktuelle_unterebene) ist_grau = true;
            }
            if (ist_grau) farbe = grau;
            if (farbe == grau) pw.anzeigefarbe_grau = 1;
        }
    }
    // The substitute colour comes last and overrides highlight and grey; the two flags still tell
    // what was found before.
    if (modellwerte.ersatzfarbe_aktiv == 1) farbe = modellwerte.ersatzfarbe;
}

// ---------------------------------------------------------------------------
// Dimensions

void bemassungspunkte_setzen(int32_t p, double p1x, double p1y, double p2x, double p2y, double p3x, double p3y,
                             double p4x, double p4y)
{
    raumindex_position_geaendert(p);
    tmessdaten* m = bemassung_datensatz(p);
    if (!m) return;
    m->masspunkt1_x = p1x;
    m->masspunkt1_y = p1y;
    m->masspunkt2_x = p2x;
    m->masspunkt2_y = p2y;
    m->masspunkt3_x = p3x;
    m->masspunkt3_y = p3y;
    m->masspunkt4_x = p4x;
    m->masspunkt4_y = p4y;
}

void bemassung_vortext_nachtext_setzen(int32_t p, const QString& vortext, const QString& nachtext,
                                       uint8_t vortext_an, uint8_t nachtext_an)
{
    raumindex_position_geaendert(p);
    tmessdaten* m = bemassung_datensatz(p);
    if (!m) return;
    // A switch other than 1 erases the stored text; it does not keep the former one.
    m->vortext = vortext_an == 1 ? vortext : QString();
    m->nachtext = nachtext_an == 1 ? nachtext : QString();
}

void kotenbezugsmodus_setzen(int32_t p, uint8_t modus)
{
    raumindex_position_geaendert(p);
    if (tmessdaten* m = bemassung_datensatz(p)) m->bezug_nicht_addieren = modus;
}

void kotenbezugsmodus_lesen(int32_t p, uint8_t& modus)
{
    if (const tmessdaten* m = bemassung_datensatz(p)) modus = m->bezug_nicht_addieren;
}

void bemassungstextstil_setzen(int32_t p, uint8_t stil)
{
    raumindex_position_geaendert(p);
    if (tmessdaten* m = bemassung_datensatz(p)) m->stil.textstil = stil;
}

void kotenbezug_setzen(int32_t p, double wert)
{
    raumindex_position_geaendert(p);
    if (tmessdaten* m = bemassung_datensatz(p)) m->stil.bezugshoehe = wert;
}

void kotensymbolgroesse_setzen(int32_t p, double wert)
{
    raumindex_position_geaendert(p);
    if (tmessdaten* m = bemassung_datensatz(p)) m->stil.symbolgroesse = wert;
}

void bemassung_textangaben_setzen(int32_t p, const Tbemassungsdialogwerte& werte)
{
    raumindex_position_geaendert(p);
    tmessdaten* m = bemassung_datensatz(p);
    if (!m) return;
    const double massstab_vorher = pw.massstab;
    const uint8_t l = mindestens_eins(m->ebene);
    // The conversion below divides by pw.massstab, so the scale of the element's layer is put
    // there for the time of the call. A layer scale of 0 means none and leaves the general scale.
    if (l <= ebenenanzahl && pw.ebenenmassstab[l] != 0) pw.massstab = pw.ebenenmassstab[l];
    m->textposition_x = werte.text_x;
    m->textposition_y = werte.text_y;
    // An empty text or a plain "0" clears the typed value, and the dimension shows the measured
    // one again.
    if (!werte.masstext.isEmpty() && werte.masstext != QLatin1String("0")) {
        const auto zahl = zahltext_versuchen(werte.masstext);
        if (!zahl) {
            // A value text that is no number: the scale is put back before the error goes on.
            pw.massstab = massstab_vorher;
            throw Tumwandlungsfehler{werte.masstext};
        }
        // The typed number is turned back into drawing units: "500" with unit factor 100 and scale
        // 2 is stored as 2.5, written with the system's decimal separator.
        const long double v = *zahl / pw.einheitenfaktor / pw.massstab;
        QString text = QString::number(double(v), 'g', 15);
        text.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
        m->masszahltext = text;
    } else {
        m->masszahltext.clear();
    }
    // The tolerances come from the current dimension settings, not from the dialog values passed
    // in.
    m->stil.toleranz_oben = pw.bemassungseinstellungen.toleranz_oben;
    m->stil.toleranz_unten = pw.bemassungseinstellungen.toleranz_unten;
    pw.massstab = massstab_vorher;
}

namespace {
template <class F>
void gewaehlte_bemassungen(F&& f)
{
    // Visits the marked positions up to the insert position; marked elements that are not
    // dimensions are passed over.
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!speicher.markierungen[size_t(p)]) continue;
        if (tmessdaten* m = bemassung_datensatz(p)) f(*m);
    }
}
} // namespace

void auswahl_kotenbezug_setzen()
{
    raumindex_verwerfen();
    gewaehlte_bemassungen([](tmessdaten& m) {
        // Types 12 and 13 take the reference height; other marked dimensions stay unchanged.
        if (m.masstyp == 12 || m.masstyp == 13) m.stil.bezugshoehe = pw.bemassungseinstellungen.bezugshoehe;
    });
}

void auswahl_kotensymbolgroesse_setzen()
{
    raumindex_verwerfen();
    gewaehlte_bemassungen([](tmessdaten& m) {
        if (m.masstyp == 12 || m.masstyp == 13) m.stil.symbolgroesse = pw.bemassungseinstellungen.symbolgroesse;
    });
}

void auswahl_bemassungstextstil_setzen(uint8_t fett, uint8_t kursiv, uint8_t unterstrichen, uint8_t hintergrund)
{
    raumindex_verwerfen();
    const uint8_t aktuell = pw.bemassungseinstellungen.textstil;
    gewaehlte_bemassungen([&](tmessdaten& m) {
        const uint8_t alt = m.stil.textstil;
        // Each argument of 1 takes its bit from the current settings, any other value keeps the
        // dimension's own bit. With current style 1, old style 22 and only `fett` set, bit 0 comes
        // from the settings and 2 + 4 + 16 remain, giving 23. Bits other than 0, 1, 2 and 4 are
        // cleared.
        auto bit = [&](uint8_t uebernehmen, int b) { return uint8_t(((uebernehmen == 1 ? aktuell : alt) >> b) & 1u) << b; };
        m.stil.textstil = uint8_t(bit(fett, 0) | bit(kursiv, 1) | bit(unterstrichen, 2) | bit(hintergrund, 4));
    });
}

// ---------------------------------------------------------------------------
// Selection-wide attributes

void auswahl_auffrischen()
{
    // The value -1 means no preview point; resetting it keeps the crosshair from being drawn at
    // the old place again.
    if (pw.vorschaupunkt_x >= 0 || pw.vorschaupunkt_y >= 0) {
        platform::oberflaeche().fadenkreuz_zeichnen(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
        pw.vorschaupunkt_x = -1;
        pw.vorschaupunkt_y = -1;
    }
    aktualisierungsrahmen_setzen(pw.auswahlrahmen);
    pw.teilaufbau = 1;
}

void auswahl_stift_setzen()
{
    raumindex_verwerfen();
    // The change copy must be made before the first pen changes. During a running attribute change
    // this function makes none.
    if (!pw.attributwechsel_aktiv) aenderungskopie_anlegen();
    const int8_t stift = int8_t(pw.aktueller_stift);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!speicher.markierungen[size_t(p)]) continue;
        // Guide circles keep their pen; objekt_stift_setzen spares guide lines itself.
        if (art(p) == art_bogen && objekt_ist_hilfslinie(p)) continue;
        objekt_stift_setzen(p, stift);
    }
    auswahl_auffrischen();
}

Tschraffurblock* schraffurblock(int32_t p)
{
    Tschraffurblock* b = nullptr;
    datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
        // Gradient areas carry the block too but use just its transparency, so they are treated as
        // having no hatch. The pointer leads into the record, so changes through it take effect
        // directly.
        if constexpr (intern::hat_schraffur<std::decay_t<decltype(d)>>)
            if (a != art_verlauf) b = &d.schraffur;
    });
    return b;
}

void schraffurname_setzen(int32_t p, const QString& name)
{
    raumindex_position_geaendert(p);
    Tschraffurblock* b = schraffurblock(p);
    if (!b) return;
    QString sauber = name;
    // The name is cleaned in place; record and name list both receive the cleaned form, so that
    // they match. Names no longer used remain in the list.
    model::clrschraffurbezeichnung(sauber);
    b->schraffurname = sauber;
    // "No hatch" is no name of the list.
    auto& liste = pw.bildschraffurnamen;
    if (!sauber.isEmpty() && std::find(liste.begin(), liste.end(), sauber) == liste.end()) liste.push_back(sauber);
}

void auswahl_schraffurname_setzen()
{
    raumindex_verwerfen();
    const QString name = anschluesse().schraffur_holen();
    // A null name means nothing was chosen and ends the command before the change copy is made. An
    // empty but not null name goes on and removes the hatch.
    if (name.isNull()) return;
    if (!pw.attributwechsel_aktiv) aenderungskopie_anlegen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!speicher.markierungen[size_t(p)]) continue;
        const Tschraffurblock* b = schraffurblock(p);
        // This replaces existing hatches; marked elements without one do not gain any.
        if (b && !b->schraffurname.isEmpty()) schraffurname_setzen(p, name);
    }
    auswahl_auffrischen();
    platform::oberflaeche().neu_zeichnen();
}

} // namespace model
