// The adders: each opens a position after einfuegeposition, takes a free slot
// of its table and fills the record with world coordinates and the attributes
// it is given. The old names convert from the view and take the user's current
// attributes.

#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/bemassung.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"

namespace model {

using namespace intern;

// The undo step is filled in here, so an element added with these attributes gets its undo marks
// in fertig. The adders by the old names take their attributes from ohne_schritt, which clears the
// step again.
Tattribute aktuelle_attribute(TColor farbe)
{
    Tattribute a;
    a.farbe = farbe;
    a.linienstil = pw.aktueller_linienstil;
    a.stift = pw.aktueller_stift;
    a.ebene = pw.aktuelle_ebene;
    a.unterebene = pw.aktuelle_unterebene;
    a.schritt = pw.undoschritt;
    return a;
}

namespace {
// Scale first, then shift: with zoom 2 and offset 100, view 30 becomes world 160. The offset is in
// world units, so the order matters.
double welt_x(double x) { return x * pw.zoomfaktor + pw.versatz_x; }
double welt_y(double y) { return y * pw.zoomfaktor + pw.versatz_y; }
QPointF welt(double x, double y) { return {welt_x(x), welt_y(y)}; }

// Called directly for gradients, group starts and dimensions, where style and pen of the
// attributes are not copied.
template <class D>
void ebene_von(D& d, const Tattribute& a)
{
    d.unterebene = a.unterebene;
    d.ebene = a.ebene;
}

// The requires tests let one template serve records without a line style or pen. Colour and layer
// are mandatory: a record type lacking them does not compile here. The pen is cast to the width of
// the record's own field.
template <class D>
void attribute_von(D& d, const Tattribute& a)
{
    if constexpr (requires { d.linienstil; }) d.linienstil = a.linienstil;
    if constexpr (requires { d.stift; }) d.stift = decltype(d.stift)(a.stift);
    d.farbe = a.farbe;
    ebene_von(d, a);
}

// The new element at einfuegeposition: its undo marks, the drawing changed.
int32_t fertig(const Tattribute& a)
{
    const int32_t p = pw.einfuegeposition;
    // Without a step no mark is written, and the caller has to stamp the position. This works on
    // pw.einfuegeposition, so nothing may move that between creating the element and this call.
    if (a.schritt) als_neu_markieren(p, *a.schritt);
    pw.zeichnung_geaendert = 1;
    return p;
}

// Attributes for the adders that keep their marks to the caller.
Tattribute ohne_schritt(TColor farbe)
{
    Tattribute a = aktuelle_attribute(farbe);
    a.schritt.reset();
    return a;
}

// Fills the vertices from index 0 and leaves one zero entry behind the last, so the arrays are one
// longer than anzahl. Using assign overwrites whatever the arrays held before. An empty span gives
// anzahl 0 and that single entry.
void punkte_setzen(Tpolygondaten& d, std::span<const QPointF> punkte)
{
    const size_t n = punkte.size();
    d.x.assign(n + 1, 0.0);
    d.y.assign(n + 1, 0.0);
    for (size_t k = 0; k < n; ++k) {
        d.x[k] = punkte[k].x();
        d.y[k] = punkte[k].y();
    }
    d.anzahl = int32_t(n);
}

// Vertices 1..n of the point buffers, converted to world.
std::vector<QPointF> polygonpunkte(int32_t n)
{
    std::vector<QPointF> p;
    // A negative count would become a huge size_t here, hence the clamp; the loop then does not
    // run and the result is empty. Buffer point 1 lands at index 0 of the result.
    p.reserve(size_t(std::max(0, n)));
    for (int32_t k = 1; k <= n; ++k) p.push_back(welt(pw.polygonpunkte_x.lesen(k), pw.polygonpunkte_y.lesen(k)));
    return p;
}

// Polygons and splines added by the old names: a file being read or written
// gives its background, anything else none.
Thintergrund neuer_hintergrund()
{
    if (pw.dateizugriff == 1) return {pw.hintergrund_neu, pw.hintergrundfarbe_neu};
    return {};
}

QByteArray als_png(const QImage& bild, int qualitaet)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the quality value only trades file size against speed.
    bild.save(&puffer, "PNG", qualitaet);
    return daten;
}

// Common path of the 2D, 3D and retyped lines, which share one table. The element is created as
// art_linie and gets its other kind only after the record is filled. Returns the new position, or
// 0 if no slot could be had.
int32_t linie_anlegen(const Tattribute& a, double x1, double y1, double z1, double x2, double y2, double z2,
                      Tobjektart art, uint8_t anfang, uint8_t ende)
{
    const int32_t slot = element_anlegen(speicher.liniendaten, art_linie, true, linien_startslot());
    if (!slot) return 0;
    // The reference is taken after element_anlegen, because adding an element can grow the table
    // and move its records. The other adders keep the same order.
    Tliniendaten& l = speicher.liniendaten.eintraege[size_t(slot)];
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.z1 = z1;
    l.z2 = z2;
    l.linienanfang = anfang;
    l.linienende = ende;
    attribute_von(l, a);
    // Style 0 or less means a filled area for polygons; a line has no area, so it falls back to
    // style 1.
    if (l.linienstil <= 0) l.linienstil = 1;
    if (art != art_linie) objektart_setzen(pw.einfuegeposition, art);
    return fertig(a);
}

bool linie_umtypisiert(Tobjektart art, TColor farbe, double x1, double y1, double x2, double y2)
{
    // The corrected style is written back to pw and so also holds for elements drawn later. It has
    // to happen before ohne_schritt reads the style.
    if (pw.aktueller_linienstil <= 0) pw.aktueller_linienstil = 1;
    return linie_einfuegen(ohne_schritt(farbe), welt(x1, y1), welt(x2, y2), art) != 0;
}


// Picture corners arrive divided by the zoom.
QPointF ecke(double x, double y) { return {x * pw.zoomfaktor, y * pw.zoomfaktor}; }
} // namespace

// ---- The door ----

int32_t linie_einfuegen(const Tattribute& a, QPointF p1, QPointF p2, Tobjektart art)
{
    return linie_anlegen(a, p1.x(), p1.y(), 0, p2.x(), p2.y(), 0, art, 0, 0);
}

int32_t linie3d_einfuegen(const Tattribute& a, double x1, double y1, double z1, double x2, double y2, double z2,
                          uint8_t linienanfang, uint8_t linienende)
{
    return linie_anlegen(a, x1, y1, z1, x2, y2, z2, art_linie, linienanfang, linienende);
}

int32_t bogen_einfuegen(const Tattribute& a, QPointF mitte, double rx, double ry, float start, float ende,
                        float drehung)
{
    // The angles are parameters by value, so the caller's own start and end stay untouched.
    bogenwinkel_normalisieren(start, ende);
    // An arc without extent is refused before a position is opened, so nothing has to be undone.
    // Negative radii are accepted and stored as their magnitude.
    if (rx == 0 || ry == 0) return 0;
    const int32_t slot = element_anlegen(speicher.bogendaten, art_bogen, false);
    if (!slot) return 0;
    tbogendaten& b = speicher.bogendaten.eintraege[size_t(slot)];
    b.mx = mitte.x();
    b.my = mitte.y();
    b.rx = std::fabs(rx);
    b.ry = std::fabs(ry);
    b.startwinkel = start;
    b.endwinkel = ende;
    b.drehwinkel = drehung;
    attribute_von(b, a);
    return fertig(a);
}

// Expects world coordinates. Polygons, splines and gradients share the table polygondaten and are
// told apart by the kind at their position.
int32_t polygon_einfuegen(const Tattribute& a, std::span<const QPointF> punkte, Thintergrund h)
{
    const int32_t slot = element_anlegen(speicher.polygondaten, art_polygon, false);
    if (!slot) return 0;
    Tpolygondaten& d = speicher.polygondaten.eintraege[size_t(slot)];
    punkte_setzen(d, punkte);
    const int32_t n = d.anzahl;
    // A filled area is closed: the first vertex is repeated at the end.
    // The arrays keep their spare entry behind the last vertex.
    if (a.linienstil <= 0 && n >= 1 && (d.x[size_t(n - 1)] != d.x[0] || d.y[size_t(n - 1)] != d.y[0])) {
        // An open triangle with style 0 has 3 vertices in arrays of 4. They grow to 5, index 3
        // takes the copy of vertex 0, anzahl becomes 4 and index 4 is the new spare entry. A
        // single point equals itself and is left alone.
        d.x.resize(size_t(n) + 2, 0.0);
        d.y.resize(size_t(n) + 2, 0.0);
        d.x[size_t(n)] = d.x[0];
        d.y[size_t(n)] = d.y[0];
        d.anzahl = n + 1;
    }
    attribute_von(d, a);
    d.hintergrund = h.art;
    d.hintergrundfarbe = h.farbe;
    return fertig(a);
}

int32_t spline_einfuegen(const Tattribute& a, std::span<const QPointF> punkte, Thintergrund h)
{
    const int32_t slot = element_anlegen(speicher.polygondaten, art_spline, false);
    if (!slot) return 0;
    Tpolygondaten& d = speicher.polygondaten.eintraege[size_t(slot)];
    punkte_setzen(d, punkte);
    // Only the count shrinks, the arrays keep their length: four points with the last two equal
    // count as 3. One repetition is dropped, not a whole run of them.
    const int32_t n = d.anzahl;
    // A repeated last point is dropped.
    if (n >= 2 && d.x[size_t(n - 2)] == d.x[size_t(n - 1)] && d.y[size_t(n - 2)] == d.y[size_t(n - 1)])
        d.anzahl = n - 1;
    attribute_von(d, a);
    d.splinedefinition = 0;
    d.hintergrund = h.art;
    d.hintergrundfarbe = h.farbe;
    return fertig(a);
}

int32_t bezier_einfuegen(const Tattribute& a, QPointF p0, QPointF p1, QPointF p2, QPointF p3)
{
    const int32_t slot = element_anlegen(speicher.bezierdaten, art_bezier, false);
    if (!slot) return 0;
    Tbezierdaten& b = speicher.bezierdaten.eintraege[size_t(slot)];
    b.x0 = p0.x();
    b.y0 = p0.y();
    b.x1 = p1.x();
    b.y1 = p1.y();
    b.x2 = p2.x();
    b.y2 = p2.y();
    b.x3 = p3.x();
    b.y3 = p3.y();
    attribute_von(b, a);
    return fertig(a);
}

int32_t verlauf_einfuegen(const Tattribute& a, uint8_t verlaufsart, TColor farbe2, std::span<const QPointF> punkte,
                          uint16_t parameter)
{
    const int32_t slot = element_anlegen(speicher.polygondaten, art_verlauf, false);
    if (!slot) return 0;
    Tpolygondaten& d = speicher.polygondaten.eintraege[size_t(slot)];
    punkte_setzen(d, punkte);
    d.verlaufsparameter = parameter;
    d.verlaufsart = verlaufsart;
    // The colour is set by hand instead of through attribute_von, so the line style and pen in the
    // attributes have no effect on a gradient.
    d.farbe = a.farbe;
    d.farbe2 = farbe2;
    ebene_von(d, a);
    return fertig(a);
}

int32_t gruppenanfang_einfuegen(const Tattribute& a, double min_x, double min_y, double max_x, double max_y,
                                const QString& name)
{
    const int32_t slot = element_anlegen(speicher.gruppendaten, art_gruppenanfang, false);
    if (!slot) return 0;
    tgruppendaten& g = speicher.gruppendaten.eintraege[size_t(slot)];
    g.min_x = min_x;
    g.min_y = min_y;
    g.max_x = max_x;
    g.max_y = max_y;
    // Only the layer is taken from the attributes; their colour, style and pen are ignored for a
    // group.
    ebene_von(g, a);
    g.name = name;
    return fertig(a);
}

// A group end has no record of its own, so there is no table slot to take: the position is opened
// directly, and kind and index are written here by hand. Index 0 stands for no slot. With no step
// given, the caller stamps the marks.
int32_t gruppenende_einfuegen(std::optional<int8_t> schritt)
{
    if (!position_oeffnen(false)) return 0;
    const int32_t p = pw.einfuegeposition;
    speicher.objektarten[size_t(p)] = art_gruppenende;
    speicher.objektindex[size_t(p)] = 0;
    if (schritt) als_neu_markieren(p, *schritt);
    return p;
}

int32_t text_einfuegen(const Tattribute& a, QPointF ort, const Ttextangaben& e)
{
    const int32_t slot = element_anlegen(speicher.textdaten, art_text, false);
    if (!slot) return 0;
    Ttextdaten& t = speicher.textdaten.eintraege[size_t(slot)];
    t.x = ort.x();
    t.y = ort.y();
    t.text = e.text;
    t.schriftart = e.schriftart;
    t.groesse = e.groesse;
    t.groesse2 = e.groesse2;
    t.winkel = e.winkel;
    t.fett = e.fett;
    t.kursiv = e.kursiv;
    t.unterstrichen = e.unterstrichen;
    t.stilbytes = {e.stil4, e.stil5, e.stil6};
    attribute_von(t, a);
    return fertig(a);
}

int32_t fliesstext_einfuegen(const Tattribute& a, QPointF ort, const Tfliesstextangaben& e,
                             std::span<const QString> zeilen, std::span<const QString> formate)
{
    const int32_t slot = element_anlegen(speicher.fliestextdaten, art_fliesstext, false);
    if (!slot) return 0;
    Tfliestextdaten& f = speicher.fliestextdaten.eintraege[size_t(slot)];
    // Entry 0 of zeilen is unused, so four strings mean three lines; the test for empty keeps
    // size() - 1 from wrapping around. The cap of 255 matches the uint8_t zeilenanzahl below.
    const size_t anzahl = zeilen.empty() ? 0 : std::min<size_t>(zeilen.size() - 1, 255);
    // As many slots as lines: a flow text costs in proportion to its text.
    std::vector<QString>(anzahl + 1).swap(f.zeilen);
    // Swapping with a fresh vector also gives back the old capacity, which assign or resize would
    // keep.
    std::vector<QString>(anzahl + 1).swap(f.formate);
    for (size_t k = 1; k <= anzahl; ++k) {
        QString zeile = zeilen[k];
        // The format holds one style character per text character. A missing entry starts empty
        // and is padded below.
        QString format = k < formate.size() ? formate[k] : QString();
        // The first carriage return goes, with its style character.
        const qsizetype cr = zeile.indexOf(QChar(13));
        if (cr >= 0 && cr == zeile.size() - 1) {
            zeile.chop(1);
            format.chop(1);
        } else if (cr >= 0) {
            // Removing the same index from both strings keeps the rest aligned: a return at index
            // 2 of five characters turns format 00111 into 0011.
            zeile.remove(cr, 1);
            if (cr < format.size()) format.remove(cr, 1);
        }
        // From here on text and format are equally long: format 01 for a line of four characters
        // becomes 0100.
        if (format.size() > zeile.size())
            format.truncate(zeile.size());
        else if (format.size() < zeile.size())
            format += QString(zeile.size() - format.size(), QLatin1Char('0'));
        f.zeilen[k] = zeile;
        f.formate[k] = format;
    }
    f.x = ort.x();
    f.y = ort.y();
    f.zeilenanzahl = uint8_t(anzahl);
    // The width is kept twice, as a magnitude and with its sign.
    f.breite = std::fabs(e.breite);
    f.breite_vorzeichen = e.breite;
    f.ausrichtung = e.ausrichtung;
    f.schriftart = e.schriftart;
    f.groesse = e.groesse;
    f.winkel = e.winkel;
    f.farbe2 = e.farbe2;
    f.verlaufscode = e.verlaufscode;
    f.effekt3d_richtung = e.richtung3d;
    f.effekt3d_tiefe = e.tiefe3d;
    f.zeilenabstand = e.zeilenabstand;
    attribute_von(f, a);
    return fertig(a);
}

// Plain and fill pictures share this table; art decides which one is created. The corners must
// already be in world units.
int32_t bild_einfuegen(const Tattribute& a, Tobjektart art, QByteArray png, QPointF p0, QPointF p1, QPointF p2,
                       uint8_t transparent)
{
    const int32_t slot = element_anlegen(speicher.bilddaten, art, false);
    if (!slot) return 0;
    Tbilddaten& b = speicher.bilddaten.eintraege[size_t(slot)];
    b.p0x = p0.x();
    b.p0y = p0.y();
    b.p1x = p1.x();
    b.p1y = p1.y();
    b.p2x = p2.x();
    b.p2y = p2.y();
    b.bild = std::move(png);
    // New bytes come without derived data, so the intermediate picture is marked invalid and the
    // alpha picture is emptied.
    b.zwischenbild_gueltig = 0;
    b.alphabild = QByteArray();
    b.alpha = 0;
    b.transparent = transparent;
    attribute_von(b, a);
    return fertig(a);
}

int32_t metafile_einfuegen(const Tattribute& a, QByteArray metafile, QPointF p0, QPointF p1, QPointF p2)
{
    const int32_t slot = element_anlegen(speicher.metafiledaten, art_metafile, false);
    if (!slot) return 0;
    Tmetafiledaten& m = speicher.metafiledaten.eintraege[size_t(slot)];
    m.p0x = p0.x();
    m.p0y = p0.y();
    m.p1x = p1.x();
    m.p1y = p1.y();
    m.p2x = p2.x();
    m.p2y = p2.y();
    m.bild = std::move(metafile);
    attribute_von(m, a);
    return fertig(a);
}

// ---- The adders by their old names: view coordinates and the user's current
// attributes; the caller stamps the undo marks ----

bool linie_hinzufuegen(TColor farbe, double x1, double y1, double x2, double y2)
{
    return linie_umtypisiert(art_linie, farbe, x1, y1, x2, y2);
}

// Reserves position and slot but fills in no coordinates or attributes, and sets neither undo
// marks nor the changed flag. All of that is left to the caller, who finds the element at
// pw.einfuegeposition.
bool leere_linie_hinzufuegen()
{
    return element_anlegen(speicher.liniendaten, art_linie, true, linien_startslot()) != 0;
}

bool linie3d_hinzufuegen(TColor farbe, double x1, double y1, double z1, double x2, double y2, double z2)
{
    if (pw.aktueller_linienstil <= 0) pw.aktueller_linienstil = 1;
    const double z = pw.zoomfaktor;
    // Heights use the same zoom but their own offset versatz_z. The line ends come from the user's
    // current settings.
    return linie3d_einfuegen(ohne_schritt(farbe), welt_x(x1), welt_y(y1), z1 * z + pw.versatz_z, welt_x(x2),
                             welt_y(y2), z2 * z + pw.versatz_z, pw.linienanfang, pw.linienende) != 0;
}

// This and the next three differ only in the kind they pass on; all of them go through
// linie_umtypisiert.
bool linie_art11_hinzufuegen(TColor f, double x1, double y1, double x2, double y2)
{
    return linie_umtypisiert(art_wandlinie, f, x1, y1, x2, y2);
}
bool linie_art12_hinzufuegen(TColor f, double x1, double y1, double x2, double y2)
{
    return linie_umtypisiert(art_wandumriss, f, x1, y1, x2, y2);
}
bool linie_art14_hinzufuegen(TColor f, double x1, double y1, double x2, double y2)
{
    return linie_umtypisiert(art_schraffurlinie, f, x1, y1, x2, y2);
}
bool linie_art15_hinzufuegen(TColor f, double x1, double y1, double x2, double y2)
{
    return linie_umtypisiert(art_linie15, f, x1, y1, x2, y2);
}

bool bogen_hinzufuegen(TColor farbe, double mx, double my, double rx, double ry, float start, float ende,
                       float drehung)
{
    const double z = pw.zoomfaktor;
    // The centre is a position and gets the offset, the radii are lengths and are only scaled:
    // with zoom 2 a radius of 15 becomes 30.
    return bogen_einfuegen(ohne_schritt(farbe), welt(mx, my), rx * z, ry * z, start, ende, drehung) != 0;
}

bool polygon_hinzufuegen(TColor farbe)
{
    const bool angelegt =
        polygon_einfuegen(ohne_schritt(farbe), polygonpunkte(pw.polygonpunktanzahl), neuer_hintergrund()) != 0;
    // The collected points are used up only on success; after a failure they are still there for
    // another attempt.
    if (angelegt) pw.polygonpunktanzahl = 0;
    return angelegt;
}

bool bezier_hinzufuegen(TColor farbe, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                        double y3)
{
    return bezier_einfuegen(ohne_schritt(farbe), welt(x0, y0), welt(x1, y1), welt(x2, y2), welt(x3, y3)) != 0;
}

bool spline_hinzufuegen(TColor farbe)
{
    // In contrast to polygon_hinzufuegen, the point count stays as it is after the call.
    return spline_einfuegen(ohne_schritt(farbe), polygonpunkte(pw.polygonpunktanzahl), neuer_hintergrund()) != 0;
}

bool verlauf_hinzufuegen(uint8_t verlaufsart, TColor farbe1, TColor farbe2, uint8_t option1, uint8_t option2)
{
    const bool mit_punkten = verlaufsart == 7 || verlaufsart == 57 || verlaufsart == 107;
    // For these kinds the two counters change roles: the vertices are counted by
    // verlaufspunktanzahl, while polygonpunktanzahl travels along as the parameter, clamped to the
    // 16 bits of its field. Other kinds store parameter 0.
    const uint16_t parameter = mit_punkten ? uint16_t(std::clamp(pw.polygonpunktanzahl, 0, 65535)) : 0;
    int art = verlaufsart;
    if (option1 == 1) {
        // The options are coded into the kind: 7 becomes 57 with option1 and 157 with both.
        // Option2 alone changes nothing.
        art += 50;
        if (option2 == 1) art += 100;
    }
    const auto punkte = polygonpunkte(mit_punkten ? pw.verlaufspunktanzahl : pw.polygonpunktanzahl);
    if (!verlauf_einfuegen(ohne_schritt(farbe1), uint8_t(art), farbe2, punkte, parameter)) return false;
    pw.polygonpunktanzahl = 0;
    return true;
}

bool gruppenanfang_hinzufuegen()
{
    const auto& r = pw.auswahlrahmen;
    // The selection frame is passed on without view conversion.
    return gruppenanfang_einfuegen(ohne_schritt(0), r.min_x, r.min_y, r.max_x, r.max_y, pw.gruppenname) != 0;
}

bool gruppenende_hinzufuegen() { return gruppenende_einfuegen(std::nullopt) != 0; }

bool text_hinzufuegen(const QString& text, const QString& schriftart, double x, double y, float groesse,
                      float groesse2, float winkel, uint8_t fett, uint8_t kursiv, uint8_t unterstrichen,
                      uint8_t stil4, uint8_t stil5, uint8_t stil6, TColor farbe)
{
    const Ttextangaben t{text, schriftart, groesse, groesse2, winkel, fett, kursiv, unterstrichen, stil4, stil5, stil6};
    // Only the anchor is converted; the sizes and the angle are stored as given.
    return text_einfuegen(ohne_schritt(farbe), welt(x, y), t) != 0;
}

bool fliesstext_hinzufuegen(const QString& schriftart, uint8_t zeilenanzahl, double x, double y, float breite,
                            float groesse, float winkel, uint8_t ausrichtung, TColor farbe, TColor farbe2,
                            uint8_t verlaufscode, uint8_t richtung3d, uint8_t tiefe3d, uint8_t zeilenabstand)
{
    // One entry more than lines, because fliesstext_einfuegen counts from 1 and skips entry 0. The
    // loop variable is an int: a uint8_t would wrap at 255 lines and never end.
    std::vector<QString> zeilen(size_t(zeilenanzahl) + 1), formate(size_t(zeilenanzahl) + 1);
    for (int k = 1; k <= zeilenanzahl; ++k) {
        zeilen[size_t(k)] = pw.fliesstext_zeilen.lesen(k);
        formate[size_t(k)] = pw.fliesstext_formate.lesen(k);
    }
    const Tfliesstextangaben f{schriftart, breite, groesse, winkel, ausrichtung, farbe2,
                               verlaufscode, richtung3d, tiefe3d, zeilenabstand};
    return fliesstext_einfuegen(ohne_schritt(farbe), welt(x, y), f, zeilen, formate) != 0;
}

bool bitmap_hinzufuegen(TColor farbe, const QImage& bild, double p0x, double p0y, double p1x, double p1y,
                        double p2x, double p2y, uint8_t transparent)
{
    // The fill flag applies to one picture. It is cleared below only after success, so a failed
    // attempt leaves it set.
    const Tobjektart art = pw.fuellbitmap_neu == 1 ? art_fuellbild : art_bild;
    // PNG with compression level 1.
    if (!bild_einfuegen(ohne_schritt(farbe), art, als_png(bild, 85), ecke(p0x, p0y), ecke(p1x, p1y), ecke(p2x, p2y),
                      transparent))
        return false;
    pw.fuellbitmap_neu = 0;
    return true;
}

bool bitmap_aus_stream_hinzufuegen(TColor farbe, const QByteArray& png, double p0x, double p0y, double p1x,
                                   double p1y, double p2x, double p2y, uint8_t transparent)
{
    // Here every nonzero value selects a fill picture, and the flag remains set afterwards. The
    // bytes are stored as they come, without encoding them again.
    const Tobjektart art = pw.fuellbitmap_neu != 0 ? art_fuellbild : art_bild;
    return bild_einfuegen(ohne_schritt(farbe), art, png, ecke(p0x, p0y), ecke(p1x, p1y), ecke(p2x, p2y), transparent) !=
           0;
}

bool metafile_hinzufuegen(TColor farbe, const QByteArray& metafile, double p0x, double p0y, double p1x, double p1y,
                          double p2x, double p2y)
{
    return metafile_einfuegen(ohne_schritt(farbe), metafile, ecke(p0x, p0y), ecke(p1x, p1y), ecke(p2x, p2y)) != 0;
}

bool bild_duplizieren(int32_t p)
{
    const Tbilddaten* quelle = bild_datensatz(p);
    if (!quelle) return false;
    const Tobjektart art = speicher.objektarten[size_t(p)];
    // Read before the new element is created: opening a position can shift the entries behind it,
    // and p might then name another element.
    const int32_t quellslot = speicher.objektindex[size_t(p)];
    const int32_t slot = element_anlegen(speicher.bilddaten, art, false);
    if (!slot) return false;
    // By slot: the table may have moved while growing.
    speicher.bilddaten.eintraege[size_t(slot)] = speicher.bilddaten.eintraege[size_t(quellslot)];
    // The copied record brings its own colour and layer along, so fertig is not needed; the undo
    // marks remain with the caller.
    pw.zeichnung_geaendert = 1;
    return true;
}

bool metafile_duplizieren(int32_t p)
{
    const Tmetafiledaten* m = metafile_datensatz(p);
    if (!m || pw.zoomfaktor == 0) return false;
    // A full copy, since metafile_einfuegen adds to the very table m points into and may move it.
    // The corners are world coordinates already and therefore bypass ecke. Layer and pen come from
    // the current settings, not from the source.
    const Tmetafiledaten kopie = *m;
    Tattribute a = ohne_schritt(0);
    return metafile_einfuegen(a, kopie.bild, {kopie.p0x, kopie.p0y}, {kopie.p1x, kopie.p1y}, {kopie.p2x, kopie.p2y}) !=
           0;
}

// ---- Dimensions ----

int32_t bemassung_einfuegen(const Tattribute& a, uint8_t masstyp, QPointF p1, QPointF p2, QPointF p3, QPointF p4,
                            QPointF text)
{
    // A text position counts only if both coordinates are nonzero; (0, 50) is passed on as no
    // position.
    const bool mit_text = text.x() != 0 && text.y() != 0;
    if (!bemassung_in_welt_anlegen(masstyp, a.farbe, p1, p2, p3, p4,
                                   mit_text ? std::optional<QPointF>(text) : std::nullopt))
        return 0;
    // The dimension is created elsewhere, so its record is fetched back through the insert
    // position. Colour and layer are then set from the attributes given.
    tmessdaten* m = bemassung_datensatz(pw.einfuegeposition);
    if (!m) return 0;
    m->farbe = a.farbe;
    ebene_von(*m, a);
    return fertig(a);
}

// Picture bytes for the door's callers.
QByteArray bild_als_png(const QImage& bild) { return als_png(bild, 85); }


// Undo marks of an element added without the door.
void als_neu_markieren(int32_t p, int8_t s)
{
    // Step and exchange mark are written as a pair, so both are defined whatever the position held
    // before.
    undoschritt_setzen(p, s);
    undotausch_setzen(p, 0);
}

} // namespace model
