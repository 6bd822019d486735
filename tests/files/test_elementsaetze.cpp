// The element-record codec: every kind written in each layout of the drawing
// and the symbol file and read back field by field, the stream ending
// exactly after the record; the fuzz seeds of both readers.

#include "test_zeichnungsdatei_hilfen.h"

#include <QDir>
#include <functional>

#include "files/elementsaetze.h"
#include "files/symboldatei.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

using namespace files;
using namespace files::saetze;
using model::pw;

namespace {

// Writes one record of each element kind into a Tschreibstrom, reads the bytes back through a
// Tlesestrom and compares the fields. The same Tsatzformat goes to the writer and the reader, and
// the expected values are worked out from its flags, so a field a layout does not carry is
// expected back as its default. Polygon and gradient points come back through the global arrays in
// pw, not in the returned record. The second fixture sends whole seed files through the symbol and
// drawing readers; these fill the global object store, which is therefore initialised before each
// seed.
struct Tlayout {
    const char* name;
    Tsatzformat f;
};

// The current layouts of both files, and older ones the readers still take.
std::vector<Tlayout> layouts()
{
    // The symbol numbers are compared as f.stufe against the thresholds 450, 500, 600, 650, 800
    // and 850 further down, so the entries have to fall on different sides of them. The 850 entry
    // is the only one here given an origin, (100, -50); it is the case where a forgotten or
    // doubled shift shows up.
    return {
        {"Zeichnung", Tsatzformat::zeichnung_aktuell()},
        {"Zeichnung ohne Trenner, Textur, Transparenz", Tsatzformat::zeichnung(false, false, false, false, false)},
        {"Zeichnung Version 7", Tsatzformat::zeichnung(true, true, true, true, false)},
        {"Symbol 850 um eine Ecke", Tsatzformat::symbol(850, 100, -50)},
        {"Symbol 650", Tsatzformat::symbol(650)},
        {"Symbol 450", Tsatzformat::symbol(450)},
        {"Symbol 100", Tsatzformat::symbol(100)},
        {"Symbol alt", Tsatzformat::symbol(0)},
    };
}

// Holds no state of its own: the helpers are static and work out from the layout what a reader
// must return. A new flag in Tsatzformat that changes a shared field needs its rule here, not in
// the single tests.
class Elementsaetze : public Testumgebung {
protected:
    // Writes one record, then reads it with `lesen` (given the tag read):
    // the reader must take the whole record and nothing more.
    static void rundlauf(const Tlayout& l, const std::function<void(Tschreibstrom&)>& schreiben,
                         const std::function<void(Tlesestrom&, uint8_t)>& lesen)
    {
        // The tests loop over layouts, so without the name a failed comparison inside the reader
        // lambda would not tell which layout it belongs to.
        SCOPED_TRACE(l.name);
        Tschreibstrom w;
        schreiben(w);
        Tlesestrom s(w.nehmen());
        // The tag is taken off the stream here because the record readers start behind it; a
        // lambda that read it again would be one byte off in all that follows.
        const uint8_t tag = s.byte();
        // An ASSERT inside the lambda leaves only the lambda. After a wrong tag the record
        // therefore stays unread, and the check for the end of the stream fails as well.
        lesen(s, tag);
        // Catches what comparing fields cannot: a reader that leaves out a trailing field, after
        // which the next record in a real file would be read from the wrong place.
        EXPECT_TRUE(s.am_ende()) << s.rest() << " bytes left";
    }
    // A position as it comes back: relative to the origin when written so.
    static double X(const Tsatzformat& f, double v) { return f.relativ ? v - f.ox : v; }
    // With relativ set and the origin (100, -50), x = 1.5 comes back as -98.5 and y = -2.25 as
    // 47.75; without relativ both stay as written. Only positions go through X and Y, not lengths,
    // radii or angles.
    static double Y(const Tsatzformat& f, double v) { return f.relativ ? v - f.oy : v; }

    static model::Tschraffurblock schraffur()
    {
        // The numbers differ from one another and from zero, so two swapped fields or one left out
        // cannot pass unnoticed.
        model::Tschraffurblock b;
        b.schraffurname = QStringLiteral("Beton()12345678");
        b.rand = 1;
        b.schraffurfarbe = 0x123456;
        b.texturnummer = 3;
        b.texturfaktor = 80;
        b.transparenz = 40;
        return b;
    }
    static void felder_pruefen(const Tsatzformat& f, const Tflaechenfelder& gelesen, bool lang)
    {
        // A short record has no fill fields, so its reader must hand back a default
        // Tflaechenfelder even though the object written did have a hatch.
        const Tflaechenfelder e = lang ? flaechenfelder_aus(schraffur()) : Tflaechenfelder{};
        EXPECT_EQ(gelesen.name, e.name);
        EXPECT_EQ(gelesen.rand, e.rand);
        EXPECT_EQ(gelesen.farbe, e.farbe);
        // Texture number and factor need both the long record and a layout with textures: 3 and 80
        // are expected back only then, and 0 in a long record of a layout without them.
        EXPECT_EQ(gelesen.textur, f.textur ? e.textur : 0);
        EXPECT_EQ(gelesen.faktor, f.textur ? e.faktor : 0);
    }
    // The 40 is the transparency set in schraffur(); change both together. It does not depend on
    // short or long: a layout with transparency is expected to carry it in either form.
    static uint8_t transparenz(const Tsatzformat& f) { return f.transparenz ? 40 : 0; }
};

TEST_F(Elementsaetze, LinienGruppenUndEnde)
{
    for (const Tlayout& l : layouts()) {
        const Tsatzformat& f = l.f;
        // Heights only where the drawing file has them.
        for (const char tag : {'L', 'R', 'W', 'O', '3'}) {
            // symbolmasse is set for the symbol file's layouts, so it serves here to tell the two
            // files apart.
            if (tag == '3' && f.symbolmasse) continue;
            // Heights are non-zero only under tag '3'; the other tags must give 0 back. The
            // coordinates are exact binary fractions, which lets the results be compared with
            // EXPECT_EQ instead of a tolerance.
            const Tliniensatz satz{tag, 1.5, -2.25, tag == '3' ? 7.5 : 0, 300.125, 4e5, tag == '3' ? -1.0 : 0.0};
            rundlauf(l, [&](Tschreibstrom& w) { linie_schreiben(w, f, satz); },
                     [&](Tlesestrom& s, uint8_t t) {
                         ASSERT_EQ(t, tag);
                         const Tliniensatz r = linie_lesen(s, f, char(t));
                         EXPECT_EQ(r.x1, X(f, 1.5));
                         EXPECT_EQ(r.y1, Y(f, -2.25));
                         EXPECT_EQ(r.z1, satz.z1);
                         EXPECT_EQ(r.x2, X(f, 300.125));
                         EXPECT_EQ(r.y2, Y(f, 4e5));
                         EXPECT_EQ(r.z2, satz.z2);
                     });
        }
        model::tgruppendaten g;
        g.min_x = -10, g.min_y = 20, g.max_x = 30.5, g.max_y = 40.25;
        // The umlaut checks that the name survives being encoded and decoded, not just ASCII.
        g.name = QStringLiteral("Tür.DRS");
        rundlauf(l, [&](Tschreibstrom& w) { gruppe_schreiben(w, f, g); },
                 [&](Tlesestrom& s, uint8_t t) {
                     ASSERT_EQ(t, 'G');
                     const Tgruppensatz r = gruppe_lesen(s, f);
                     EXPECT_EQ(r.rahmen.min_x, X(f, -10));
                     EXPECT_EQ(r.rahmen.min_y, Y(f, 20));
                     EXPECT_EQ(r.rahmen.max_x, X(f, 30.5));
                     EXPECT_EQ(r.rahmen.max_y, Y(f, 40.25));
                     EXPECT_EQ(r.name, g.name);
                 });
        // The end record gives no fields to compare; what is tested is its tag and that ende_lesen
        // leaves nothing behind, in layouts with and without a separator.
        rundlauf(l, [&](Tschreibstrom& w) { ende_schreiben(w, f); },
                 [&](Tlesestrom& s, uint8_t t) {
                     ASSERT_EQ(t, 'Y');
                     ende_lesen(s, f);
                 });
    }
}

TEST_F(Elementsaetze, TexteUndFliesstexte)
{
    model::Ttextdaten t;
    t.x = 12.5, t.y = -40.25, t.groesse = 3.5f, t.groesse2 = 100, t.winkel = 33;
    t.fett = 1, t.kursiv = 0, t.unterstrichen = 1, t.stilbytes = {7, 8, 9};
    // The euro sign lies outside Latin-1, so a codec that fell back to Latin-1 would lose it while
    // the ß still came through.
    t.text = QStringLiteral("Straße 300 €"), t.schriftart = QStringLiteral("Arial");
    model::Tfliestextdaten d;
    d.x = 5, d.y = 6, d.groesse = 4.5f, d.breite = -80, d.winkel = 12, d.ausrichtung = 2, d.zeilenanzahl = 3;
    d.schriftart = QStringLiteral("Arial");
    // Line 3 has no entry: it is written empty.
    d.zeilen = {QString(), QStringLiteral("eins"), QStringLiteral("zwei")};
    // Lines and formats count from 1 and entry 0 is unused. With zeilenanzahl = 3 the lists end at
    // index 2, so the writer has to supply the third entry itself instead of reaching past the
    // end.
    d.formate = {QString(), QStringLiteral("F1"), QStringLiteral("F2")};
    d.farbe2 = 0x00FF00, d.verlaufscode = 2, d.effekt3d_richtung = 3, d.effekt3d_tiefe = 4, d.zeilenabstand = 0;
    for (const Tlayout& l : layouts()) {
        const Tsatzformat& f = l.f;
        rundlauf(l, [&](Tschreibstrom& w) { text_schreiben(w, f, t); },
                 [&](Tlesestrom& s, uint8_t tag) {
                     ASSERT_EQ(tag, 'T');
                     const Ttextsatz r = text_lesen(s, f);
                     EXPECT_EQ(r.x, X(f, t.x));
                     EXPECT_EQ(r.y, Y(f, t.y));
                     EXPECT_EQ(r.groesse, t.groesse);
                     EXPECT_EQ(r.groesse2, t.groesse2);
                     EXPECT_EQ(r.winkel, t.winkel);
                     // The record holds six style bytes in one run: bold, italic and underlined
                     // first, then the three stilbytes, here 1, 0, 1 and 7, 8, 9.
                     EXPECT_EQ(r.stil, (std::array<uint8_t, 6>{1, 0, 1, 7, 8, 9}));
                     EXPECT_EQ(r.text, t.text);
                     EXPECT_EQ(r.schrift, t.schriftart);
                 });
        // Attributes ('d') and text ('D') are two records made from the same data, so each gets
        // its own round trip.
        rundlauf(l, [&](Tschreibstrom& w) { fliessattribute_schreiben(w, f, d); },
                 [&](Tlesestrom& s, uint8_t tag) {
                     ASSERT_EQ(tag, 'd');
                     const Tfliessattribute r = fliessattribute_lesen(s, f);
                     EXPECT_EQ(r.farbe2, d.farbe2);
                     EXPECT_EQ(r.code, 2);
                     EXPECT_EQ(r.richtung, 3);
                     EXPECT_EQ(r.tiefe, 4);
                     EXPECT_EQ(r.abstand, 100); // 0 is written as the 100 % it reads as
                 });
        rundlauf(l, [&](Tschreibstrom& w) { fliesstext_schreiben(w, f, d); },
                 [&](Tlesestrom& s, uint8_t tag) {
                     ASSERT_EQ(tag, 'D');
                     const Tfliesssatz r = fliesstext_lesen(s, f);
                     EXPECT_EQ(r.x, X(f, 5));
                     EXPECT_EQ(r.y, Y(f, 6));
                     EXPECT_EQ(r.groesse, 4.5f);
                     EXPECT_EQ(r.breite, 80); // the box width, never negative
                     EXPECT_EQ(r.winkel, 12);
                     EXPECT_EQ(r.ausrichtung, 2);
                     EXPECT_EQ(r.schrift, d.schriftart);
                     // The reader's list starts at 0, unlike the data written: "eins" was entry 1
                     // and comes back as entry 0.
                     EXPECT_EQ(r.zeilen, (std::vector<QString>{"eins", "zwei", ""}));
                     EXPECT_EQ(r.formate, (std::vector<QString>{"F1", "F2", ""}));
                 });
    }
}

TEST_F(Elementsaetze, BoegenUndBezierkurvenKurzUndLang)
{
    model::tbogendaten b;
    b.mx = 50, b.my = 60, b.rx = 10, b.ry = 5, b.startwinkel = 30, b.endwinkel = 120, b.drehwinkel = 15;
    b.schraffur = schraffur();
    model::Tbezierdaten k;
    k.x0 = 0, k.y0 = 1, k.x1 = 10, k.y1 = 20, k.x2 = 30, k.y2 = 21, k.x3 = 40, k.y3 = 2;
    k.schraffur = schraffur();
    for (const Tlayout& l : layouts()) {
        const Tsatzformat& f = l.f;
        for (const bool lang : {false, true}) {
            rundlauf(l, [&](Tschreibstrom& w) { bogen_schreiben(w, f, b, lang, flaechenfelder_aus(b.schraffur)); },
                     [&](Tlesestrom& s, uint8_t t) {
                         // A lower-case tag marks the long record with fill fields. The reader
                         // does not see the tag itself, so the caller has to pass the matching
                         // lang.
                         ASSERT_EQ(t, lang ? 'b' : 'B');
                         const Tbogensatz r = bogen_lesen(s, f, lang);
                         EXPECT_EQ(r.mx, X(f, 50));
                         EXPECT_EQ(r.my, Y(f, 60));
                         EXPECT_EQ(r.rx, 10); // radii are no positions
                         EXPECT_EQ(r.ry, 5);
                         EXPECT_EQ(r.start, 30);
                         EXPECT_EQ(r.ende, 120);
                         EXPECT_EQ(r.drehung, 15);
                         felder_pruefen(f, r.f, lang);
                         EXPECT_EQ(r.transparenz, transparenz(f));
                     });
            rundlauf(l, [&](Tschreibstrom& w) { bezier_schreiben(w, f, k, lang, flaechenfelder_aus(k.schraffur)); },
                     [&](Tlesestrom& s, uint8_t t) {
                         ASSERT_EQ(t, lang ? 'k' : 'K');
                         const Tbeziersatz r = bezier_lesen(s, f, lang);
                         // Control points are positions just as the end points are, so all four
                         // must move with the origin.
                         const double ex[4] = {0, 10, 30, 40}, ey[4] = {1, 20, 21, 2};
                         for (int i = 0; i < 4; ++i) {
                             EXPECT_EQ(r.x[i], X(f, ex[i])) << i;
                             EXPECT_EQ(r.y[i], Y(f, ey[i])) << i;
                         }
                         felder_pruefen(f, r.f, lang);
                         EXPECT_EQ(r.transparenz, transparenz(f));
                     });
        }
    }
}

// The symbol file puts the end point second; the drawing file keeps the curve's order.
TEST_F(Elementsaetze, BezierpunkteInDerFolgeDerDatei)
{
    // Each coordinate holds its own place in the curve's order, so a value read from the stream
    // names the field it came from.
    model::Tbezierdaten k;
    k.x0 = 1, k.y0 = 2, k.x1 = 3, k.y1 = 4, k.x2 = 5, k.y2 = 6, k.x3 = 7, k.y3 = 8;
    for (const auto& [f, folge] : {std::pair{Tsatzformat::zeichnung_aktuell(), std::array{1, 2, 3, 4, 5, 6, 7, 8}},
                                   {Tsatzformat::symbol(850), std::array{1, 2, 7, 8, 3, 4, 5, 6}}}) {
        Tschreibstrom w;
        bezier_schreiben(w, f, k, false, {});
        // The numbers are taken raw, not through bezier_lesen: if writer and reader shared the
        // same wrong order, a round trip would still succeed while existing files were misread.
        Tlesestrom s(w.nehmen());
        s.byte();
        for (int v : folge)
            EXPECT_EQ(s.float64(), v);
    }
}

TEST_F(Elementsaetze, PolygoneSplinesUndVerlaeufe)
{
    model::Tpolygondaten d;
    d.x = {0, 10, 10.5, -3, 99};
    d.y = {0, 0, 20.25, 7, 99};
    // The lists hold a fifth point, (99, 99), beyond this count. If it were written, the count or
    // the end of the stream would no longer match.
    d.anzahl = 4;
    d.schraffur = schraffur();
    d.splinedefinition = 1;
    d.hintergrundfarbe = 0x00FF00;
    d.hintergrund = 1;
    d.farbe = 0x0000FF, d.farbe2 = 0xFF0000, d.verlaufsparameter = 3;
    // The reader leaves the points in pw from index 1, while d.x starts at 0:
    // pw.polygonpunkte_x[2] is compared with d.x[1] = 10. The arrays are shared, so the check has
    // to run before the next polygon or gradient is read.
    auto punkte_pruefen = [&](const Tsatzformat& f, int32_t n) {
        for (int32_t k = 1; k <= n; ++k) {
            EXPECT_EQ(pw.polygonpunkte_x[k], X(f, d.x[size_t(k - 1)])) << k;
            EXPECT_EQ(pw.polygonpunkte_y[k], Y(f, d.y[size_t(k - 1)])) << k;
        }
    };
    for (const Tlayout& l : layouts()) {
        const Tsatzformat& f = l.f;
        for (const bool spline : {false, true}) {
            for (const bool lang : {false, true}) {
                rundlauf(
                    l, [&](Tschreibstrom& w) { polygon_schreiben(w, f, d, 4, spline, lang, flaechenfelder_aus(d.schraffur)); },
                    [&](Tlesestrom& s, uint8_t t) {
                        ASSERT_EQ(t, spline ? (lang ? 'a' : 'A') : (lang ? 'f' : 'F'));
                        const Tpolygonsatz r = polygon_lesen(s, f, spline, lang);
                        EXPECT_EQ(r.anzahl, 4);
                        punkte_pruefen(f, 4);
                        felder_pruefen(f, r.f, lang);
                        EXPECT_EQ(r.transparenz, transparenz(f));
                        // Only a spline in a layout that has the field gives the 1 back; a plain
                        // polygon reports 0 although d.splinedefinition is set.
                        EXPECT_EQ(r.definition, spline && f.splinedefinition ? 1 : 0);
                        // The symbol file's background: in the fill fields of
                        // "f" (650), at the end of all but "a" (from 800).
                        const bool hintergrund =
                            (f.hintergrund_im_block && lang && !spline) || (f.hintergrund_am_ende && !(spline && lang));
                        // Tells a background that was not in the record from one stored with
                        // colour 0, which the colour alone cannot do.
                        EXPECT_EQ(r.hintergrund_gelesen, hintergrund);
                        EXPECT_EQ(r.hintergrundfarbe, hintergrund ? TColor(0x00FF00) : TColor(0));
                        EXPECT_EQ(r.hintergrund, hintergrund ? 1 : 0);
                    });
            }
        }
        // Code 3 has no parameter, so the 3 set in d comes back as 0; with 7, 57 and 107 it is
        // kept.
        for (const uint8_t code : {uint8_t(3), uint8_t(7), uint8_t(57), uint8_t(107)}) {
            d.verlaufsart = code;
            rundlauf(l, [&](Tschreibstrom& w) { verlauf_schreiben(w, f, d, 4); },
                     [&](Tlesestrom& s, uint8_t t) {
                         ASSERT_EQ(t, 'V');
                         const Tverlaufssatz r = verlauf_lesen(s, f);
                         EXPECT_EQ(r.anzahl, 4);
                         EXPECT_EQ(r.code, code);
                         EXPECT_EQ(r.parameter, code == 3 ? 0 : 3);
                         EXPECT_EQ(r.farbe1, TColor(0x0000FF));
                         EXPECT_EQ(r.farbe2, TColor(0xFF0000));
                         punkte_pruefen(f, 4);
                         EXPECT_EQ(r.transparenz, transparenz(f));
                     });
        }
    }
}

TEST_F(Elementsaetze, BemassungenInDerFeldfolgeJederDatei)
{
    model::tmessdaten m;
    m.masspunkt1_x = 0, m.masspunkt1_y = 1, m.masspunkt2_x = 100, m.masspunkt2_y = 2;
    m.masspunkt3_x = 3, m.masspunkt3_y = -10, m.masspunkt4_x = 100, m.masspunkt4_y = -10;
    m.textposition_x = 50, m.textposition_y = -12, m.masstyp = 2;
    m.masszahltext = QStringLiteral("1,25"), m.vortext = QStringLiteral("ca."), m.nachtext = QStringLiteral("m");
    m.bezug_nicht_addieren = 1;
    model::Tbemassungsstil st;
    st.begrenzungsart = 2, st.textlage = 1, st.schriftname = QStringLiteral("Arial Narrow"), st.texthoehe = 2.5f;
    st.nachkommastellen = 3, st.begrenzungsgroesse = 1.5f, st.stift_begrenzung = 4, st.masslinienueberstand = 1;
    st.hilfslinienueberstand = 2, st.hilfslinienlaenge = 3, st.toleranz_oben = QStringLiteral("+0,1");
    st.toleranz_unten = QStringLiteral("-0,2"), st.toleranzhoehe = 1.75f, st.zeichen_r = 1, st.englisch_dezimal = 1;
    st.keine_nullen = 1, st.ohne_masslinie = 1, st.bezugshoehe = 12.5, st.textstil = 3, st.symbolgroesse = 4;
    st.masslinienstil = 5;
    for (const Tlayout& l : layouts()) {
        const Tsatzformat& f = l.f;
        // The last argument comes back as r.darstellung. It is 1 here so that a layout without the
        // field, which gives 0, can be told apart.
        rundlauf(l, [&](Tschreibstrom& w) { bemassung_schreiben(w, f, m, st, 1); },
                 [&](Tlesestrom& s, uint8_t t) {
                     ASSERT_EQ(t, f.symbolmasse ? 'M' : 'e');
                     model::Tbemassungsstil b; // what the record does not carry stays as it was
                     const Tbemassungssatz r = bemassung_lesen(s, f, false, b);
                     // p holds x and y in turn for the four points: p[3] is the y of point 2 and
                     // p[7] the y of point 4.
                     EXPECT_EQ(r.p[0], X(f, 0));
                     EXPECT_EQ(r.p[3], Y(f, 2));
                     EXPECT_EQ(r.p[7], Y(f, -10));
                     EXPECT_EQ(r.typ, 2);
                     EXPECT_EQ(r.tx, X(f, 50));
                     EXPECT_EQ(r.ty, Y(f, -12));
                     EXPECT_EQ(r.masszahl, m.masszahltext);
                     EXPECT_EQ(b.begrenzungsart, 2);
                     EXPECT_EQ(b.textlage, 1);
                     EXPECT_EQ(b.schriftname, st.schriftname);
                     EXPECT_EQ(b.texthoehe, 2.5f);
                     EXPECT_EQ(b.nachkommastellen, 3);
                     EXPECT_EQ(b.begrenzungsgroesse, 1.5f);
                     EXPECT_EQ(b.stift_begrenzung, 4);
                     EXPECT_EQ(b.masslinienueberstand, 1);
                     EXPECT_EQ(b.hilfslinienueberstand, 2);
                     EXPECT_EQ(b.hilfslinienlaenge, 3);
                     const int stufe = f.stufe;
                     // The symbol file goes by its signature, the drawing file by a flag. Symbol
                     // 450 stays below 500, so the three values written as 1 come back as 0;
                     // Symbol 650 keeps them.
                     const bool anzeige = f.symbolmasse ? stufe >= 500 : f.massanzeige;
                     EXPECT_EQ(b.keine_nullen, anzeige ? 1 : 0);
                     EXPECT_EQ(b.ohne_masslinie, anzeige ? 1 : 0);
                     EXPECT_EQ(r.darstellung, anzeige ? 1 : 0);
                     const bool toleranz = !f.symbolmasse || stufe >= 600;
                     EXPECT_EQ(b.toleranz_oben, toleranz ? st.toleranz_oben : QString());
                     EXPECT_EQ(b.toleranz_unten, toleranz ? st.toleranz_unten : QString());
                     // Only the drawing file carries these ...
                     EXPECT_EQ(b.toleranzhoehe, f.symbolmasse ? 0 : 1.75f);
                     EXPECT_EQ(b.zeichen_r, f.symbolmasse ? 0 : 1);
                     EXPECT_EQ(b.englisch_dezimal, f.symbolmasse ? 0 : 1);
                     // ... and only the symbol file these, by its signature.
                     EXPECT_EQ(r.vor, f.symbolmasse && stufe >= 450 ? m.vortext : QString());
                     // The limits are inclusive: Symbol 450 sits exactly on this one and has both
                     // texts, Symbol 100 has neither.
                     EXPECT_EQ(r.nach, f.symbolmasse && stufe >= 450 ? m.nachtext : QString());
                     EXPECT_EQ(b.bezugshoehe, f.symbolmasse && stufe >= 600 ? 12.5 : 0);
                     EXPECT_EQ(b.textstil, f.symbolmasse && stufe >= 600 ? 3 : 0);
                     EXPECT_EQ(b.symbolgroesse, f.symbolmasse && stufe >= 650 ? 4 : 0);
                     // Without the field the style passed in must stay untouched, so the
                     // comparison is with the struct's own default rather than 0.
                     EXPECT_EQ(b.masslinienstil, f.symbolmasse && stufe >= 800 ? 5 : model::Tbemassungsstil{}.masslinienstil);
                     EXPECT_EQ(r.bezugsmodus, f.symbolmasse && stufe >= 850 ? 1 : 0);
                 });
    }
    // A text position placed automatically stays (0, 0) around the symbol's origin.
    m.textposition_x = m.textposition_y = 0;
    // A plain shift by this origin would turn (0, 0) into (-100, 50), and the text would then look
    // as if it had been placed by hand.
    const Tsatzformat f = Tsatzformat::symbol(850, 100, -50);
    Tschreibstrom w;
    bemassung_schreiben(w, f, m, st, 0);
    Tlesestrom s(w.nehmen());
    s.byte();
    model::Tbemassungsstil b;
    const Tbemassungssatz r = bemassung_lesen(s, f, false, b);
    EXPECT_EQ(r.tx, 0);
    EXPECT_EQ(r.ty, 0);
}

TEST_F(Elementsaetze, MetafileEckenAchsparallelUndGedreht)
{
    model::Tmetafiledaten m;
    // The length 14 takes in the literal's closing zero byte, so the picture data must be carried
    // by length and not end at a zero.
    m.p0x = 0.5, m.p0y = 1.5, m.bild = QByteArray("\xD7\xCD\xC6\x9A metafile", 14);
    for (const Tlayout& l : layouts()) {
        const Tsatzformat& f = l.f;
        for (const bool achsparallel : {true, false}) {
            // Axis-parallel, p1 shares its y with p0 and p2 its x: (0.5, 1.5), (40.25, 1.5), (0.5,
            // 30.125). Turned, p1 is (40.25, 20.75) and p2 (-10.5, 30.125), so no coordinate can
            // be taken from another corner.
            m.p1x = 40.25, m.p1y = achsparallel ? m.p0y : 20.75;
            m.p2x = achsparallel ? m.p0x : -10.5, m.p2y = 30.125;
            rundlauf(l, [&](Tschreibstrom& w) { metafile_schreiben(w, f, m, achsparallel); },
                     [&](Tlesestrom& s, uint8_t t) {
                         ASSERT_EQ(t, achsparallel ? 'J' : 'j');
                         const Tmetafilesatz r = metafile_lesen(s, f, achsparallel);
                         // All three corners are expected from both kinds of record, so callers
                         // need not know which one was read.
                         EXPECT_EQ(r.e.p0x, X(f, m.p0x));
                         EXPECT_EQ(r.e.p0y, Y(f, m.p0y));
                         EXPECT_EQ(r.e.p1x, X(f, m.p1x));
                         EXPECT_EQ(r.e.p1y, Y(f, m.p1y));
                         EXPECT_EQ(r.e.p2x, X(f, m.p2x));
                         EXPECT_EQ(r.e.p2y, Y(f, m.p2y));
                         EXPECT_EQ(r.daten, m.bild);
                     });
        }
    }
}

// In the drawing file an unnamed texture carries no picture; in the symbol file every one does.
TEST_F(Elementsaetze, TexturenMitUndOhneNamen)
{
    const QByteArray png("\x89PNG\r\n\x1a\n....", 12);
    for (const Tlayout& l : layouts()) {
        const Tsatzformat& f = l.f;
        for (const bool jpeg : {false, true}) {
            for (const QString& name : {QStringLiteral("Holz.png"), QString()}) {
                // The same bytes are written as PNG and as JPEG: the kind is told by the tag
                // alone, and the codec does not look into the picture.
                rundlauf(l, [&](Tschreibstrom& w) { textur_schreiben(w, f, jpeg, name, png); },
                         [&](Tlesestrom& s, uint8_t t) {
                             ASSERT_EQ(t, jpeg ? 'x' : 'X');
                             const Ttextursatz r = textur_lesen(s, f);
                             EXPECT_EQ(r.name, name);
                             EXPECT_EQ(r.daten, name.isEmpty() && f.textur_nur_mit_namen ? QByteArray() : png);
                         });
            }
        }
    }
}

// A record cut anywhere, or a position beyond the drawing space, is refused.
TEST_F(Elementsaetze, AbgeschnitteneSaetzeUndFerneKoordinatenSindDefekt)
{
    const Tsatzformat f = Tsatzformat::zeichnung_aktuell();
    Tschreibstrom w;
    linie_schreiben(w, f, {'L', 1, 2, 0, 3, 4, 0});
    const QByteArray ganz = w.nehmen();
    // Starts at 1 because the tag is read outside EXPECT_THROW, and stops one short of the full
    // size, so a record lacking just its last byte must be refused too.
    for (qsizetype n = 1; n < ganz.size(); ++n) {
        Tlesestrom s(ganz.left(n));
        s.byte();
        EXPECT_THROW(linie_lesen(s, f, 'L'), Tdateidefekt) << n;
    }
    // The stream is used again after nehmen(), which must have emptied it; otherwise the intact
    // first record would be read and nothing thrown. The earlier line test has y = 4e5 accepted,
    // so the limit lies between that and 2e12.
    linie_schreiben(w, f, {'L', 1, 2e12, 0, 3, 4, 0});
    Tlesestrom s(w.nehmen());
    s.byte();
    EXPECT_THROW(linie_lesen(s, f, 'L'), Tdateidefekt);
    // Without its separator the record is broken.
    QByteArray ohne = ganz;
    // The last byte is replaced, not just removed, so the length is right and only the separator's
    // value can give the defect away.
    ohne.chop(1);
    Tlesestrom t(ohne + "x");
    t.byte();
    EXPECT_THROW(linie_lesen(t, f, 'L'), Tdateidefekt);
}

} // namespace

// ---- The fuzz harnesses' hand-made inputs, through the readers in the suite ----

namespace {

// Both tests run over whatever files the seed folder holds, so a new seed is covered by putting it
// there.
class Saatdateien : public Zeichnungsdateitest {
protected:
    static QStringList dateien(const QString& harness)
    {
        // Sorted by name, so the seeds run in the same order on each machine; subfolders are not
        // searched.
        const QDir d(testdaten(QStringLiteral("fuzz/") + harness));
        QStringList r;
        for (const QString& n : d.entryList(QDir::Files, QDir::Name))
            r << d.filePath(n);
        return r;
    }
};

// As the symbol harness takes them: the first byte picks the signature field.
// Every seed reads, and cut short anywhere it reads or leaves the drawing as it was.
TEST_F(Saatdateien, SymboleGanzUndAbgeschnitten)
{
    const QStringList saaten = dateien(QStringLiteral("symbol"));
    // With a missing or empty folder the loop below would run zero times and the test would pass
    // without checking anything.
    ASSERT_FALSE(saaten.isEmpty());
    for (const QString& pfad : saaten) {
        SCOPED_TRACE(pfad.toStdString());
        const QByteArray roh = lesen(pfad);
        ASSERT_GT(roh.size(), 1);
        // Only the lowest bit counts: a first byte of 1 or 3 gives .SY2, 0 or 2 gives .DRS. That
        // byte is not part of the symbol and is cut off before reading.
        const QString endung = (uint8_t(roh[0]) & 1) ? QStringLiteral(".SY2") : QStringLiteral(".DRS");
        const QByteArray daten = roh.mid(1);
        model::objektspeicher_initialisieren();
        EXPECT_TRUE(files::symboldaten_laden(daten, endung));
        for (qsizetype n = 0; n < daten.size(); ++n) {
            // Taken afresh for each length, because a shortened symbol that still reads adds its
            // objects to the store. Only a refused one must leave the insert position where it
            // was, with nothing half-inserted.
            const int32_t vorher = model::pw.einfuegeposition;
            if (!files::symboldaten_laden(daten.left(n), endung)) {
                EXPECT_EQ(model::pw.einfuegeposition, vorher) << n;
            }
        }
    }
}

TEST_F(Saatdateien, ZeichnungenLesenUndSchreibenSichWieder)
{
    const QStringList saaten = dateien(QStringLiteral("zeichnung"));
    ASSERT_FALSE(saaten.isEmpty());
    for (const QString& pfad : saaten) {
        SCOPED_TRACE(pfad.toStdString());
        model::objektspeicher_initialisieren();
        ASSERT_TRUE(files::zeichnungsdaten_lesen(lesen(pfad), ordner.path()));
        const int32_t anzahl = model::pw.einfuegeposition;
        const QByteArray geschrieben = files::zeichnungsdatei_erzeugen(false);
        // Emptied again, so that the count compared below comes from the rewritten file alone and
        // not from the seed's objects.
        model::objektspeicher_initialisieren();
        ASSERT_TRUE(files::zeichnungsdaten_lesen(geschrieben, ordner.path()));
        EXPECT_EQ(model::pw.einfuegeposition, anzahl);
        // Compares the second writing with the first, not with the seed, whose bytes may differ
        // from what the program writes. Using == inside EXPECT_TRUE keeps the binary contents out
        // of the failure message.
        EXPECT_TRUE(files::zeichnungsdatei_erzeugen(false) == geschrieben);
    }
}

} // namespace
