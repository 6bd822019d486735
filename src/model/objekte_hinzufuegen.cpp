// The adders: each opens a position after einfuegeposition, takes a free slot
// of its table, fills the record with world coordinates and the current
// attributes.

#include <QBuffer>
#include <cmath>

#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"

namespace model {

using namespace intern;

namespace {
double welt_x(double x) { return x * pw.zoomfaktor + pw.versatz_x; }
double welt_y(double y) { return y * pw.zoomfaktor + pw.versatz_y; }

bool linie_anlegen(TColor farbe, double x1, double y1, double z1, double x2, double y2, double z2, bool ist3d)
{
    if (pw.aktueller_linienstil <= 0) pw.aktueller_linienstil = 1;
    const int32_t slot = element_anlegen(speicher.liniendaten, art_linie, true, linien_startslot());
    if (!slot) return false;
    Tliniendaten& l = speicher.liniendaten.eintraege[size_t(slot)];
    l.x1 = welt_x(x1);
    l.y1 = welt_y(y1);
    l.x2 = welt_x(x2);
    l.y2 = welt_y(y2);
    l.z1 = ist3d ? z1 * pw.zoomfaktor + pw.versatz_z : 0;
    l.z2 = ist3d ? z2 * pw.zoomfaktor + pw.versatz_z : 0;
    l.linienanfang = ist3d ? pw.linienanfang : 0;
    l.linienende = ist3d ? pw.linienende : 0;
    attribute_stempeln(l, farbe);
    pw.zeichnung_geaendert = 1;
    return true;
}

bool linie_umtypisiert(Tobjektart art, TColor farbe, double x1, double y1, double x2, double y2)
{
    if (!linie_hinzufuegen(farbe, x1, y1, x2, y2)) return false;
    objektart_setzen(pw.einfuegeposition, art);
    return true;
}

// Vertices 1..n of the point buffers, converted to world, into the record's
// arrays (n + 1 entries, entry k - 1 = vertex k).
void punkte_uebernehmen(Tpolygondaten& d, int32_t n)
{
    if (n < 0) n = 0;
    d.x.assign(size_t(n) + 1, 0.0);
    d.y.assign(size_t(n) + 1, 0.0);
    for (int32_t k = 1; k <= n; ++k) {
        d.x[size_t(k - 1)] = welt_x(pw.polygonpunkte_x.lesen(k));
        d.y[size_t(k - 1)] = welt_y(pw.polygonpunkte_y.lesen(k));
    }
    d.anzahl = n;
}

QByteArray als_png(const QImage& bild, int qualitaet)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG", qualitaet);
    return daten;
}
} // namespace

bool linie_hinzufuegen(TColor farbe, double x1, double y1, double x2, double y2)
{
    return linie_anlegen(farbe, x1, y1, 0, x2, y2, 0, false);
}

bool leere_linie_hinzufuegen()
{
    return element_anlegen(speicher.liniendaten, art_linie, true, linien_startslot()) != 0;
}

bool linie3d_hinzufuegen(TColor farbe, double x1, double y1, double z1, double x2, double y2, double z2)
{
    return linie_anlegen(farbe, x1, y1, z1, x2, y2, z2, true);
}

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
    bogenwinkel_normalisieren(start, ende);
    if (rx == 0 || ry == 0) return false;
    const int32_t slot = element_anlegen(speicher.bogendaten, art_bogen, false);
    if (!slot) return false;
    tbogendaten& b = speicher.bogendaten.eintraege[size_t(slot)];
    b.mx = welt_x(mx);
    b.my = welt_y(my);
    b.rx = std::fabs(rx * pw.zoomfaktor);
    b.ry = std::fabs(ry * pw.zoomfaktor);
    b.startwinkel = start;
    b.endwinkel = ende;
    b.drehwinkel = drehung;
    attribute_stempeln(b, farbe);
    pw.zeichnung_geaendert = 1;
    return true;
}

bool polygon_hinzufuegen(TColor farbe)
{
    const int32_t slot = element_anlegen(speicher.polygondaten, art_polygon, false);
    if (!slot) return false;
    Tpolygondaten& d = speicher.polygondaten.eintraege[size_t(slot)];
    const int32_t n = std::max(0, pw.polygonpunktanzahl);
    punkte_uebernehmen(d, n);
    // A filled area is closed: the first vertex is repeated at the end.
    // The arrays keep their spare entry behind the last vertex.
    if (pw.aktueller_linienstil <= 0 && n >= 1 && (d.x[size_t(n - 1)] != d.x[0] || d.y[size_t(n - 1)] != d.y[0])) {
        d.x.resize(size_t(n) + 2, 0.0);
        d.y.resize(size_t(n) + 2, 0.0);
        d.x[size_t(n)] = d.x[0];
        d.y[size_t(n)] = d.y[0];
        d.anzahl = n + 1;
    }
    attribute_stempeln(d, farbe);
    if (pw.funktionsnummer == fnr::wand || pw.funktionsnummer == fnr::wandzug || pw.dateizugriff == 1) {
        d.hintergrund = pw.hintergrund_neu;
        d.hintergrundfarbe = pw.hintergrundfarbe_neu;
    } else {
        d.hintergrund = 0;
        d.hintergrundfarbe = (pw.funktionsnummer == fnr::freihandlinie || pw.funktionsnummer == fnr::freihandflaeche) ? 555999 : 0;
    }
    pw.polygonpunktanzahl = 0;
    pw.zeichnung_geaendert = 1;
    return true;
}

bool bezier_hinzufuegen(TColor farbe, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                        double y3)
{
    const int32_t slot = element_anlegen(speicher.bezierdaten, art_bezier, false);
    if (!slot) return false;
    Tbezierdaten& b = speicher.bezierdaten.eintraege[size_t(slot)];
    b.x0 = welt_x(x0);
    b.y0 = welt_y(y0);
    b.x1 = welt_x(x1);
    b.y1 = welt_y(y1);
    b.x2 = welt_x(x2);
    b.y2 = welt_y(y2);
    b.x3 = welt_x(x3);
    b.y3 = welt_y(y3);
    attribute_stempeln(b, farbe);
    pw.zeichnung_geaendert = 1;
    return true;
}

bool spline_hinzufuegen(TColor farbe)
{
    const int32_t slot = element_anlegen(speicher.polygondaten, art_spline, false);
    if (!slot) return false;
    Tpolygondaten& d = speicher.polygondaten.eintraege[size_t(slot)];
    const int32_t n = std::max(0, pw.polygonpunktanzahl);
    punkte_uebernehmen(d, n);
    // A repeated last point is dropped.
    if (n >= 2 && d.x[size_t(n - 2)] == d.x[size_t(n - 1)] && d.y[size_t(n - 2)] == d.y[size_t(n - 1)])
        d.anzahl = n - 1;
    attribute_stempeln(d, farbe);
    d.splinedefinition = 0;
    if (pw.dateizugriff == 1) {
        d.hintergrund = pw.hintergrund_neu;
        d.hintergrundfarbe = pw.hintergrundfarbe_neu;
    } else {
        d.hintergrund = 0;
        d.hintergrundfarbe = (pw.funktionsnummer == fnr::freihandlinie || pw.funktionsnummer == fnr::freihandflaeche) ? 555999 : 0;
    }
    pw.zeichnung_geaendert = 1;
    return true;
}

bool verlauf_hinzufuegen(uint8_t verlaufsart, TColor farbe1, TColor farbe2, uint8_t option1, uint8_t option2)
{
    const int32_t slot = element_anlegen(speicher.polygondaten, art_verlauf, false);
    if (!slot) return false;
    Tpolygondaten& d = speicher.polygondaten.eintraege[size_t(slot)];
    if (verlaufsart == 7 || verlaufsart == 57 || verlaufsart == 107) {
        punkte_uebernehmen(d, std::max(0, pw.verlaufspunktanzahl));
        d.verlaufsparameter = uint16_t(std::clamp(pw.polygonpunktanzahl, 0, 65535));
    } else {
        punkte_uebernehmen(d, std::max(0, pw.polygonpunktanzahl));
        d.verlaufsparameter = 0;
    }
    int art = verlaufsart;
    if (option1 == 1) {
        art += 50;
        if (option2 == 1) art += 100;
    }
    d.verlaufsart = uint8_t(art);
    d.farbe = farbe1;
    d.farbe2 = farbe2;
    ebene_stempeln(d);
    pw.polygonpunktanzahl = 0;
    pw.zeichnung_geaendert = 1;
    return true;
}

bool gruppenanfang_hinzufuegen()
{
    const int32_t slot = element_anlegen(speicher.gruppendaten, art_gruppenanfang, false);
    if (!slot) return false;
    tgruppendaten& g = speicher.gruppendaten.eintraege[size_t(slot)];
    g.min_x = pw.auswahlrahmen.min_x;
    g.min_y = pw.auswahlrahmen.min_y;
    g.max_x = pw.auswahlrahmen.max_x;
    g.max_y = pw.auswahlrahmen.max_y;
    ebene_stempeln(g);
    g.name = pw.gruppenname;
    pw.zeichnung_geaendert = 1;
    return true;
}

bool gruppenende_hinzufuegen()
{
    if (!position_oeffnen(false)) return false;
    speicher.objektarten[size_t(pw.einfuegeposition)] = art_gruppenende;
    speicher.objektindex[size_t(pw.einfuegeposition)] = 0;
    return true;
}

bool text_hinzufuegen(const QString& text, const QString& schriftart, double x, double y, float groesse,
                      float groesse2, float winkel, uint8_t fett, uint8_t kursiv, uint8_t unterstrichen,
                      uint8_t stil4, uint8_t stil5, uint8_t stil6, TColor farbe)
{
    const int32_t slot = element_anlegen(speicher.textdaten, art_text, false);
    if (!slot) return false;
    Ttextdaten& t = speicher.textdaten.eintraege[size_t(slot)];
    t.x = welt_x(x);
    t.y = welt_y(y);
    t.text = text;
    t.schriftart = schriftart;
    t.groesse = groesse;
    t.groesse2 = groesse2;
    t.winkel = winkel;
    t.fett = fett;
    t.kursiv = kursiv;
    t.unterstrichen = unterstrichen;
    t.stilbytes = {stil4, stil5, stil6};
    attribute_stempeln(t, farbe);
    pw.zeichnung_geaendert = 1;
    return true;
}

bool fliesstext_hinzufuegen(const QString& schriftart, uint8_t zeilenanzahl, double x, double y, float breite,
                            float groesse, float winkel, uint8_t ausrichtung, TColor farbe, TColor farbe2,
                            uint8_t verlaufscode, uint8_t richtung3d, uint8_t tiefe3d, uint8_t zeilenabstand)
{
    const int32_t slot = element_anlegen(speicher.fliestextdaten, art_fliesstext, false);
    if (!slot) return false;
    Tfliestextdaten& f = speicher.fliestextdaten.eintraege[size_t(slot)];
    // As many slots as lines: a flow text costs in proportion to its text.
    std::vector<QString>(size_t(zeilenanzahl) + 1).swap(f.zeilen);
    std::vector<QString>(size_t(zeilenanzahl) + 1).swap(f.formate);
    for (int k = 1; k <= zeilenanzahl; ++k) {
        QString zeile = pw.fliesstext_zeilen.lesen(k);
        QString format = pw.fliesstext_formate.lesen(k);
        // The first carriage return goes, with its style character.
        const qsizetype cr = zeile.indexOf(QChar(13));
        if (cr >= 0 && cr == zeile.size() - 1) {
            zeile.chop(1);
            format.chop(1);
        } else if (cr >= 0) {
            zeile.remove(cr, 1);
            if (cr < format.size()) format.remove(cr, 1);
        }
        if (format.size() > zeile.size())
            format.truncate(zeile.size());
        else if (format.size() < zeile.size())
            format += QString(zeile.size() - format.size(), QLatin1Char('0'));
        f.zeilen[size_t(k)] = zeile;
        f.formate[size_t(k)] = format;
    }
    f.x = welt_x(x);
    f.y = welt_y(y);
    f.zeilenanzahl = zeilenanzahl;
    f.breite = std::fabs(breite);
    f.breite_vorzeichen = breite;
    f.ausrichtung = ausrichtung;
    f.schriftart = schriftart;
    f.groesse = groesse;
    f.winkel = winkel;
    f.farbe2 = farbe2;
    f.verlaufscode = verlaufscode;
    f.effekt3d_richtung = richtung3d;
    f.effekt3d_tiefe = tiefe3d;
    f.zeilenabstand = zeilenabstand;
    attribute_stempeln(f, farbe);
    pw.zeichnung_geaendert = 1;
    return true;
}

namespace {
bool bild_anlegen(Tobjektart art, TColor farbe, QByteArray png, double p0x, double p0y, double p1x, double p1y,
                  double p2x, double p2y, uint8_t transparent)
{
    const int32_t slot = element_anlegen(speicher.bilddaten, art, false);
    if (!slot) return false;
    Tbilddaten& b = speicher.bilddaten.eintraege[size_t(slot)];
    const double z = pw.zoomfaktor;
    b.p0x = p0x * z;
    b.p0y = p0y * z;
    b.p1x = p1x * z;
    b.p1y = p1y * z;
    b.p2x = p2x * z;
    b.p2y = p2y * z;
    b.bild = std::move(png);
    b.zwischenbild_gueltig = 0;
    b.alphabild = QByteArray();
    b.alpha = 0;
    b.transparent = transparent;
    attribute_stempeln(b, farbe);
    pw.zeichnung_geaendert = 1;
    return true;
}
} // namespace

bool bitmap_hinzufuegen(TColor farbe, const QImage& bild, double p0x, double p0y, double p1x, double p1y,
                        double p2x, double p2y, uint8_t transparent)
{
    const Tobjektart art = (pw.funktionsnummer == fnr::flaechen_fuellen || pw.fuellbitmap_neu == 1) ? art_fuellbild : art_bild;
    // PNG with compression level 1.
    if (!bild_anlegen(art, farbe, als_png(bild, 85), p0x, p0y, p1x, p1y, p2x, p2y, transparent)) return false;
    pw.fuellbitmap_neu = 0;
    return true;
}

bool bitmap_aus_stream_hinzufuegen(TColor farbe, const QByteArray& png, double p0x, double p0y, double p1x,
                                   double p1y, double p2x, double p2y, uint8_t transparent)
{
    const Tobjektart art = pw.fuellbitmap_neu != 0 ? art_fuellbild : art_bild;
    return bild_anlegen(art, farbe, png, p0x, p0y, p1x, p1y, p2x, p2y, transparent);
}

bool metafile_hinzufuegen(TColor farbe, const QByteArray& metafile, double p0x, double p0y, double p1x, double p1y,
                          double p2x, double p2y)
{
    const int32_t slot = element_anlegen(speicher.metafiledaten, art_metafile, false);
    if (!slot) return false;
    Tmetafiledaten& m = speicher.metafiledaten.eintraege[size_t(slot)];
    const double z = pw.zoomfaktor;
    m.p0x = p0x * z;
    m.p0y = p0y * z;
    m.p1x = p1x * z;
    m.p1y = p1y * z;
    m.p2x = p2x * z;
    m.p2y = p2y * z;
    m.bild = metafile;
    attribute_stempeln(m, farbe);
    pw.zeichnung_geaendert = 1;
    return true;
}

bool bild_duplizieren(int32_t p)
{
    const Tbilddaten* quelle = bild_datensatz(p);
    if (!quelle) return false;
    const Tobjektart art = speicher.objektarten[size_t(p)];
    const int32_t quellslot = speicher.objektindex[size_t(p)];
    const int32_t slot = element_anlegen(speicher.bilddaten, art, false);
    if (!slot) return false;
    // By slot: the table may have moved while growing.
    speicher.bilddaten.eintraege[size_t(slot)] = speicher.bilddaten.eintraege[size_t(quellslot)];
    pw.zeichnung_geaendert = 1;
    return true;
}

bool metafile_duplizieren(int32_t p)
{
    const Tmetafiledaten* m = metafile_datensatz(p);
    if (!m || pw.zoomfaktor == 0) return false;
    const Tmetafiledaten kopie = *m;
    const double z = pw.zoomfaktor;
    return metafile_hinzufuegen(0, kopie.bild, kopie.p0x / z, kopie.p0y / z, kopie.p1x / z, kopie.p1y / z,
                                kopie.p2x / z, kopie.p2y / z);
}

} // namespace model
