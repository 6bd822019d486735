// The element records shared by the drawing file and the symbol file.

#include "files/elementsaetze.h"

#include <cmath>

#include "model/programmwerte.h"
#include "platform/schriftfamilien.h"

namespace files::saetze {

using model::pw;

// Switches for records in a drawing file. The caller passes what its file version carries; the
// switches not assigned here keep their member defaults. textur_nur_mit_namen is set in every
// case, so a texture without a name has no image data behind it, for reader and writer alike.
Tsatzformat Tsatzformat::zeichnung(bool trenner, bool textur, bool transparenz, bool splinedefinition,
                                   bool massanzeige)
{
    Tsatzformat f;
    f.trenner = trenner;
    f.textur = textur;
    f.transparenz = transparenz;
    f.splinedefinition = splinedefinition;
    f.massanzeige = massanzeige;
    f.textur_nur_mit_namen = true;
    return f;
}

// Switches for records in a symbol file, derived from the level by thresholds. Level 600, for
// example, has texture, transparency and the spline definition but no background fields. ox and oy
// are the origin that the encoders subtract.
Tsatzformat Tsatzformat::symbol(int stufe, double ox, double oy)
{
    Tsatzformat f;
    f.relativ = true;
    f.ox = ox;
    f.oy = oy;
    f.groessen_begrenzt = true;
    // From "DralminSymbol" on the fill fields carry texture and transparency.
    f.textur = f.transparenz = stufe >= 100;
    f.splinedefinition = stufe >= 450;
    // An exact match, not a threshold: at level 650 the background sits inside the fill block, and
    // from 800 on it follows the transparency byte. The two switches are therefore never both set,
    // and a background is read at most once per polygon.
    f.hintergrund_im_block = stufe == 650;
    f.hintergrund_am_ende = stufe >= 800;
    f.bezier_enden_zuerst = true;
    f.symbolmasse = true;
    f.stufe = stufe;
    return f;
}

// Collects the five fill fields in the member order of Tflaechenfelder. The transparency is not
// among them, because it is stored as a separate byte after the block and also exists in records
// without a fill.
Tflaechenfelder flaechenfelder_aus(const model::Tschraffurblock& b)
{
    return {b.schraffurname, b.rand, b.schraffurfarbe, uint16_t(b.texturnummer), b.texturfaktor};
}

namespace {

// Leaves the decoder by exception, so the caller gets no record. Whatever the decoder had already
// put into shared or passed-in storage (the point buffers in pw, the dimension style) stays as far
// as it was filled.
[[noreturn]] void defekt(const char* grund) { throw Tdateidefekt{grund}; }


// Accepts magnitudes up to and including 1e7, in either direction. The value is not reduced to one
// turn. groesse() uses the same limit for symbol files, so a size that is too large is reported
// with this message as well.
float winkel(Tlesestrom& s)
{
    const float v = s.float32_endlich();
    if (std::fabs(v) > 1e7f) defekt("Winkel ungültig");
    return v;
}

float groesse(Tlesestrom& s, const Tsatzformat& f) { return f.groessen_begrenzt ? winkel(s) : s.float32_endlich(); }

Tflaechenfelder flaechenfelder_lesen(Tlesestrom& s, const Tsatzformat& f)
{
    Tflaechenfelder r;
    r.name = s.kurztext();
    r.rand = s.byte();
    r.farbe = TColor(s.int32());
    if (f.textur) {
        r.textur = s.uint16();
        r.faktor = s.byte();
    }
    return r;
}

// Positions written relative to the symbol's origin.
struct Tpositionen {
    // Both members are references, so a Tpositionen may live no longer than the stream and the
    // format it was built from. The encoders create it as a local variable.
    Tschreibstrom& s;
    const Tsatzformat& f;
    // With the origin at 100, a position of 120 is stored as 20. The decoders in this unit do not
    // add the origin back: they return the stored, relative values. Lengths such as radii must
    // bypass x() and y(), or the origin would distort them.
    void x(double v) { s.float64(f.relativ ? v - f.ox : v); }
    void y(double v) { s.float64(f.relativ ? v - f.oy : v); }
};

void flaechenfelder_schreiben(Tschreibstrom& s, const Tsatzformat& f, const Tflaechenfelder& r)
{
    s.kurztext(r.name);
    s.byte(r.rand);
    s.int32(int32_t(r.farbe));
    if (f.textur) {
        s.uint16(r.textur);
        s.byte(r.faktor);
    }
}

void transparenz_schreiben(Tschreibstrom& s, const Tsatzformat& f, uint8_t t)
{
    if (f.transparenz) s.byte(t);
}

void trenner_schreiben(Tschreibstrom& s, const Tsatzformat& f)
{
    if (f.trenner) s.trenner();
}

} // namespace

// ---- Decoders ----

void punkte_lesen(Tlesestrom& s, int32_t n)
{
    // A point takes 16 bytes, two coordinates of 8. Comparing the count with the bytes left before
    // asking for room keeps a damaged count from claiming memory for points that cannot follow.
    // The product is formed in qsizetype so that it does not overflow 32 bits.
    if (qsizetype(n) * 16 > s.rest()) defekt("Punktanzahl zu groß");
    if (!pw.polygonpunkte_x.platz_fuer(n) || !pw.polygonpunkte_y.platz_fuer(n)) defekt("Punktpuffer");
    // The shared buffers are filled from index 1, whereas punkte_schreiben() takes the points of a
    // model record from index 0. The next polygon or gradient read overwrites them, so the caller
    // has to take the points over before that.
    for (int32_t k = 1; k <= n; ++k) {
        pw.polygonpunkte_x[k] = koordinate_lesen(s);
        pw.polygonpunkte_y[k] = koordinate_lesen(s);
    }
}

// Like the other decoders, this one starts behind the tag byte: the caller has read the tag and
// chosen the decoder by it.
Ttextsatz text_lesen(Tlesestrom& s, const Tsatzformat& f)
{
    Ttextsatz t;
    t.x = koordinate_lesen(s);
    t.y = koordinate_lesen(s);
    t.groesse = groesse(s, f);
    t.groesse2 = groesse(s, f);
    t.winkel = winkel(s);
    // One run of bytes here, but text_schreiben() fills it from four sources: bold, italic,
    // underlined, then the stilbytes. The length of stil must equal three plus the number of
    // stilbytes, or the text behind it is read from the wrong place.
    for (uint8_t& v : t.stil)
        v = s.byte();
    t.text = s.kurztext();
    t.schrift = s.kurztext();
    trenner_lesen(s, f);
    return t;
}

Tgruppensatz gruppe_lesen(Tlesestrom& s, const Tsatzformat& f)
{
    Tgruppensatz g;
    g.rahmen.min_x = koordinate_lesen(s);
    g.rahmen.min_y = koordinate_lesen(s);
    g.rahmen.max_x = koordinate_lesen(s);
    g.rahmen.max_y = koordinate_lesen(s);
    g.name = s.kurztext();
    trenner_lesen(s, f);
    return g;
}

void ende_lesen(Tlesestrom& s, const Tsatzformat& f) { trenner_lesen(s, f); }

// `lang` comes from the tag: 'b' carries the fill fields, 'B' does not. The transparency byte
// depends on the format alone and is present in both forms.
Tbogensatz bogen_lesen(Tlesestrom& s, const Tsatzformat& f, bool lang)
{
    Tbogensatz b;
    b.lang = lang;
    b.mx = koordinate_lesen(s);
    b.my = koordinate_lesen(s);
    b.rx = koordinate_lesen(s);
    b.ry = koordinate_lesen(s);
    b.start = winkel(s);
    b.ende = winkel(s);
    b.drehung = winkel(s);
    if (lang) b.f = flaechenfelder_lesen(s, f);
    if (f.transparenz) b.transparenz = s.byte();
    trenner_lesen(s, f);
    return b;
}

Tbeziersatz bezier_lesen(Tlesestrom& s, const Tsatzformat& f, bool lang)
{
    Tbeziersatz b;
    b.lang = lang;
    // The symbol file puts the end point second.
    static constexpr int zeichnung[4] = {0, 1, 2, 3}, symbol[4] = {0, 3, 1, 2};
    // k is the index in the model's order, so the result looks the same for both formats. In a
    // symbol file the second pair read goes to index 3 and the third to index 1.
    // bezier_schreiben() has the same two tables; they must change together.
    for (int k : f.bezier_enden_zuerst ? symbol : zeichnung) {
        b.x[k] = koordinate_lesen(s);
        b.y[k] = koordinate_lesen(s);
    }
    if (lang) b.f = flaechenfelder_lesen(s, f);
    if (f.transparenz) b.transparenz = s.byte();
    trenner_lesen(s, f);
    return b;
}

// Returns the count and the attributes only; the points themselves are left in the pw buffers by
// punkte_lesen(). The optional parts after them depend on format, spline and fill together, and
// polygon_schreiben() repeats the same conditions in the same order.
Tpolygonsatz polygon_lesen(Tlesestrom& s, const Tsatzformat& f, bool spline, bool lang)
{
    Tpolygonsatz d;
    d.spline = spline;
    d.lang = lang;
    d.anzahl = s.uint16();
    punkte_lesen(s, d.anzahl);
    auto hintergrund = [&] {
        d.hintergrundfarbe = TColor(s.int32());
        d.hintergrund = s.byte();
        // Tells the caller that the background came from the file, as opposed to the defaults left
        // in place when the format has none.
        d.hintergrund_gelesen = true;
    };
    if (lang) {
        d.f = flaechenfelder_lesen(s, f);
        if (f.hintergrund_im_block && !spline) hintergrund();
    }
    if (f.transparenz) d.transparenz = s.byte();
    // From level 800 on, every polygon and spline has a background here except the filled spline:
    // tags 'f', 'F' and 'A' carry it, 'a' does not. The spline definition byte, where present,
    // comes after it.
    if (f.hintergrund_am_ende && !(spline && lang)) hintergrund();
    if (spline && f.splinedefinition) d.definition = s.byte();
    trenner_lesen(s, f);
    return d;
}

Tverlaufssatz verlauf_lesen(Tlesestrom& s, const Tsatzformat& f)
{
    Tverlaufssatz v;
    v.anzahl = s.uint16();
    v.code = s.byte();
    // The parameter exists only for some gradient codes. Reader and writer must ask the same
    // function, since a difference of these two bytes would misplace both colours and all points.
    if (verlauf_mit_parameter(v.code)) v.parameter = s.uint16();
    v.farbe1 = TColor(s.int32());
    v.farbe2 = TColor(s.int32());
    punkte_lesen(s, v.anzahl);
    if (f.transparenz) v.transparenz = s.byte();
    trenner_lesen(s, f);
    return v;
}

// The result is split: style values go into the caller's `b`, geometry and texts into the returned
// record. Fields the format does not contain are left untouched in `b`, so the caller must preset
// them before the call.
Tbemassungssatz bemassung_lesen(Tlesestrom& s, const Tsatzformat& f, bool kurz, model::Tbemassungsstil& b)
{
    Tbemassungssatz m;
    m.kurz = kurz;
    for (double& v : m.p)
        v = koordinate_lesen(s);
    m.typ = s.byte();
    // Only drawing files are held to types 0 to 14; a symbol file's type is passed on as read, and
    // judging it is left to the caller.
    if (!f.symbolmasse && m.typ > 14) defekt("Bemaßungstyp ungültig");
    m.tx = koordinate_lesen(s);
    m.ty = koordinate_lesen(s);
    m.masszahl = s.kurztext();
    b.begrenzungsart = s.byte();
    b.textlage = s.byte();
    b.schriftname = s.kurztext();
    if (b.schriftname.isEmpty()) b.schriftname = QStringLiteral("Arial");
    b.texthoehe = groesse(s, f);
    b.nachkommastellen = s.byte();
    b.begrenzungsgroesse = groesse(s, f);
    b.stift_begrenzung = s.byte(); // out of range: pen 3, by the adder
    b.masslinienueberstand = groesse(s, f);
    b.hilfslinienueberstand = groesse(s, f);
    b.hilfslinienlaenge = groesse(s, f);
    if (f.symbolmasse) {
        // Each signature added fields at the end.
        const int st = f.stufe;
        // The blocks stand in file order, which is not ascending: the three bytes of level 500
        // precede the two texts of level 450. A level 600 record thus has three bytes, two texts,
        // then reference height, text style and tolerances. Sorting the conditions would misread
        // it.
        if (st >= 500) {
            b.keine_nullen = s.byte();
            b.ohne_masslinie = s.byte();
            m.darstellung = s.byte();
        }
        if (st >= 450) {
            m.vor = s.kurztext();
            m.nach = s.kurztext();
        }
        if (st >= 600) {
            b.bezugshoehe = s.float64_endlich();
            b.textstil = s.byte();
            b.toleranz_oben = s.kurztext();
            b.toleranz_unten = s.kurztext();
        }
        if (st >= 650) {
            const double g = s.float64_endlich();
            // A size beyond 1e6 in either direction becomes 0 and the record is kept, unlike the
            // angle and size checks, which reject the whole file.
            b.symbolgroesse = std::fabs(g) <= 1e6 ? g : 0;
        }
        if (st >= 800) b.masslinienstil = s.byte();
        if (st >= 850) m.bezugsmodus = s.byte();
    } else if (!kurz) {
        // The short drawing record ends before this point, so tolerances, switches and display
        // mode keep what the caller had put into `b` and the defaults of `m`.
        b.toleranz_oben = s.kurztext();
        b.toleranz_unten = s.kurztext();
        b.toleranzhoehe = groesse(s, f);
        // The ten switches have no names in the file, only their position. bemassung_schreiben()
        // lists the same ten in the same order; a new one must not be inserted between them.
        for (uint8_t* v : {&b.begrenzung_gefuellt, &b.zeichen_r, &b.zeichen_d, &b.zeichen_durchmesser,
                           &b.einheit_anzeigen, &b.gradzeichen, &b.zeichen_plusminus, &b.toleranz_nicht_hochstellen,
                           &b.zeichen_circa, &b.englisch_dezimal})
            *v = s.byte();
        if (f.massanzeige) {
            b.keine_nullen = s.byte();
            b.ohne_masslinie = s.byte();
            m.darstellung = s.byte();
        }
    }
    trenner_lesen(s, f);
    return m;
}

Tfliessattribute fliessattribute_lesen(Tlesestrom& s, const Tsatzformat& f)
{
    Tfliessattribute a;
    a.farbe2 = TColor(s.int32());
    a.code = s.byte();
    a.richtung = s.byte();
    a.tiefe = s.byte();
    a.abstand = s.byte();
    trenner_lesen(s, f);
    return a;
}

Tfliesssatz fliesstext_lesen(Tlesestrom& s, const Tsatzformat& f)
{
    Tfliesssatz t;
    t.x = koordinate_lesen(s);
    t.y = koordinate_lesen(s);
    t.groesse = groesse(s, f);
    t.breite = groesse(s, f);
    t.winkel = winkel(s);
    t.ausrichtung = s.byte();
    // The count is one byte, so at most 255 lines are allocated. The font name stands between the
    // count and the lines, each of which is a pair of text and format. The lines are kept from
    // index 0 here, while the model counts them from 1.
    const int n = s.byte();
    t.schrift = s.kurztext();
    t.zeilen.resize(size_t(n));
    t.formate.resize(size_t(n));
    for (size_t k = 0; k < size_t(n); ++k) {
        t.zeilen[k] = s.kurztext();
        t.formate[k] = s.kurztext();
    }
    trenner_lesen(s, f);
    return t;
}

// Reads three corners, or four numbers when the shape is parallel to the axes. The values 0, 0,
// 10, 5 then give p0 (0, 0), p1 (10, 0) and p2 (0, 5). No separator is read, because the corners
// are only the head of a record and the caller's own data follows.
Tecken ecken_lesen(Tlesestrom& s, const Tsatzformat&, bool achsparallel)
{
    Tecken e;
    e.achsparallel = achsparallel;
    e.p0x = koordinate_lesen(s);
    e.p0y = koordinate_lesen(s);
    e.p1x = koordinate_lesen(s);
    if (achsparallel) {
        e.p2y = koordinate_lesen(s);
        e.p1y = e.p0y;
        e.p2x = e.p0x;
    } else {
        e.p1y = koordinate_lesen(s);
        e.p2x = koordinate_lesen(s);
        e.p2y = koordinate_lesen(s);
    }
    return e;
}

Tmetafilesatz metafile_lesen(Tlesestrom& s, const Tsatzformat& f, bool achsparallel)
{
    Tmetafilesatz m;
    m.e = ecken_lesen(s, f, achsparallel);
    m.daten = s.blob();
    trenner_lesen(s, f);
    return m;
}

Ttextursatz textur_lesen(Tlesestrom& s, const Tsatzformat& f)
{
    Ttextursatz t;
    t.name = s.kurztext();
    // An empty name ends the record in a drawing file, but in a symbol file the image data follows
    // in any case. textur_schreiben() decides by the same condition.
    if (!f.textur_nur_mit_namen || !t.name.isEmpty()) t.daten = s.blob();
    trenner_lesen(s, f);
    return t;
}

// ---- Encoders ----

void text_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Ttextdaten& t)
{
    Tpositionen p{s, f};
    s.tag('T');
    p.x(t.x);
    p.y(t.y);
    s.float32(t.groesse);
    s.float32(t.groesse2);
    s.float32(t.winkel);
    s.byte(t.fett);
    s.byte(t.kursiv);
    s.byte(t.unterstrichen);
    for (uint8_t v : t.stilbytes)
        s.byte(v);
    s.kurztext(t.text);
    s.kurztext(platform::schriftfamilie(t.schriftart)); // never a font list's "[foundry]" name
    trenner_schreiben(s, f);
}

void gruppe_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::tgruppendaten& g)
{
    Tpositionen p{s, f};
    s.tag('G');
    p.x(g.min_x);
    p.y(g.min_y);
    p.x(g.max_x);
    p.y(g.max_y);
    s.kurztext(g.name);
    trenner_schreiben(s, f);
}

void ende_schreiben(Tschreibstrom& s, const Tsatzformat& f)
{
    s.tag('Y');
    trenner_schreiben(s, f);
}

// `felder` is passed separately from the object and is ignored when `lang` is false. The
// transparency, however, is taken from the object's own hatch in both forms.
void bogen_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::tbogendaten& b, bool lang,
                     const Tflaechenfelder& felder)
{
    Tpositionen p{s, f};
    s.tag(lang ? 'b' : 'B');
    p.x(b.mx);
    p.y(b.my);
    // Radii are lengths and are written without the origin, unlike the centre above.
    s.float64(b.rx);
    s.float64(b.ry);
    s.float32(b.startwinkel);
    s.float32(b.endwinkel);
    s.float32(b.drehwinkel);
    if (lang) flaechenfelder_schreiben(s, f, felder);
    transparenz_schreiben(s, f, b.schraffur.transparenz);
    trenner_schreiben(s, f);
}

void bezier_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tbezierdaten& b, bool lang,
                      const Tflaechenfelder& felder)
{
    Tpositionen p{s, f};
    s.tag(lang ? 'k' : 'K');
    const double x[4] = {b.x0, b.x1, b.x2, b.x3}, y[4] = {b.y0, b.y1, b.y2, b.y3};
    static constexpr int zeichnung[4] = {0, 1, 2, 3}, symbol[4] = {0, 3, 1, 2};
    for (int k : f.bezier_enden_zuerst ? symbol : zeichnung) {
        p.x(x[k]);
        p.y(y[k]);
    }
    if (lang) flaechenfelder_schreiben(s, f, felder);
    transparenz_schreiben(s, f, b.schraffur.transparenz);
    trenner_schreiben(s, f);
}

namespace {
// `anzahl` must not exceed the sizes of d.x and d.y; the loop relies on the caller for that.
void punkte_schreiben(Tpositionen& p, const model::Tpolygondaten& d, int32_t anzahl)
{
    for (int32_t k = 0; k < anzahl; ++k) {
        p.x(d.x[size_t(k)]);
        p.y(d.y[size_t(k)]);
    }
}
} // namespace

void polygon_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tpolygondaten& d, int32_t anzahl,
                       bool spline, bool lang, const Tflaechenfelder& felder)
{
    Tpositionen p{s, f};
    s.tag(spline ? (lang ? 'a' : 'A') : (lang ? 'f' : 'F'));
    // The count has two bytes, so `anzahl` must lie within 0 to 65535; it has to agree with the
    // number of points written next, because the reader finds the following fields by it.
    s.uint16(uint16_t(anzahl));
    punkte_schreiben(p, d, anzahl);
    auto hintergrund = [&] {
        s.int32(int32_t(d.hintergrundfarbe));
        s.byte(d.hintergrund);
    };
    if (lang) {
        flaechenfelder_schreiben(s, f, felder);
        if (f.hintergrund_im_block && !spline) hintergrund();
    }
    transparenz_schreiben(s, f, d.schraffur.transparenz);
    if (f.hintergrund_am_ende && !(spline && lang)) hintergrund();
    if (spline && f.splinedefinition) s.byte(d.splinedefinition);
    trenner_schreiben(s, f);
}

void verlauf_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tpolygondaten& d, int32_t anzahl)
{
    Tpositionen p{s, f};
    s.tag('V');
    s.uint16(uint16_t(anzahl));
    s.byte(d.verlaufsart);
    if (verlauf_mit_parameter(d.verlaufsart)) s.uint16(d.verlaufsparameter);
    s.int32(int32_t(d.farbe));
    s.int32(int32_t(d.farbe2));
    // The points come after the colours here, whereas in the polygon record they follow the count
    // directly.
    punkte_schreiben(p, d, anzahl);
    transparenz_schreiben(s, f, d.schraffur.transparenz);
    trenner_schreiben(s, f);
}

void bemassung_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::tmessdaten& m,
                         const model::Tbemassungsstil& st, uint8_t darstellung)
{
    Tpositionen p{s, f};
    s.tag(f.symbolmasse ? 'M' : 'e');
    for (const auto& [px, py] : {std::pair{m.masspunkt1_x, m.masspunkt1_y}, {m.masspunkt2_x, m.masspunkt2_y},
                                 {m.masspunkt3_x, m.masspunkt3_y}}) {
        p.x(px);
        p.y(py);
    }
    // The angle dimension keeps two lengths there, no point.
    if (m.masstyp == 10) {
        s.float64(m.masspunkt4_x);
        s.float64(m.masspunkt4_y);
    } else {
        p.x(m.masspunkt4_x);
        p.y(m.masspunkt4_y);
    }
    // The type follows the four pairs although it decides how the last one is meant. Whoever moves
    // a dimension that was read relative to an origin must therefore look at the type first and
    // leave the fourth pair of type 10 alone.
    s.byte(m.masstyp);
    // A text position of (0, 0) means "placed automatically" and stays so.
    if (f.relativ && m.textposition_x == 0 && m.textposition_y == 0) {
        // With the origin at (100, 50), subtracting it would turn the automatic position into
        // (-100, -50), which would read as a place chosen by hand.
        s.float64(0);
        s.float64(0);
    } else if (f.relativ) {
        // The reader takes a place only when neither coordinate is 0: one
        // lying on the symbol's origin line moves by the least there is.
        for (const double v : {m.textposition_x - f.ox, m.textposition_y - f.oy})
            s.float64(v == 0 ? std::nextafter(0.0, 1.0) : v);
    } else {
        p.x(m.textposition_x);
        p.y(m.textposition_y);
    }
    s.kurztext(m.masszahltext);
    s.byte(st.begrenzungsart);
    s.byte(st.textlage);
    s.kurztext(st.schriftname);
    s.float32(st.texthoehe);
    s.byte(st.nachkommastellen);
    s.float32(st.begrenzungsgroesse);
    s.byte(st.stift_begrenzung);
    s.float32(st.masslinienueberstand);
    s.float32(st.hilfslinienueberstand);
    s.float32(st.hilfslinienlaenge);
    if (f.symbolmasse) {
        const int stufe = f.stufe;
        // Same thresholds and same unsorted order as in bemassung_lesen(); a change to one side
        // needs the same change on the other.
        if (stufe >= 500) {
            s.byte(st.keine_nullen);
            s.byte(st.ohne_masslinie);
            s.byte(darstellung);
        }
        if (stufe >= 450) {
            s.kurztext(m.vortext);
            s.kurztext(m.nachtext);
        }
        if (stufe >= 600) {
            s.float64(st.bezugshoehe);
            s.byte(st.textstil);
            s.kurztext(st.toleranz_oben);
            s.kurztext(st.toleranz_unten);
        }
        if (stufe >= 650) s.float64(st.symbolgroesse);
        if (stufe >= 800) s.byte(st.masslinienstil);
        if (stufe >= 850) s.byte(m.bezug_nicht_addieren);
    } else {
        // Drawing files are written with the full tail in every case; the short form is only read.
        s.kurztext(st.toleranz_oben);
        s.kurztext(st.toleranz_unten);
        s.float32(st.toleranzhoehe);
        for (uint8_t v : {st.begrenzung_gefuellt, st.zeichen_r, st.zeichen_d, st.zeichen_durchmesser,
                          st.einheit_anzeigen, st.gradzeichen, st.zeichen_plusminus, st.toleranz_nicht_hochstellen,
                          st.zeichen_circa, st.englisch_dezimal})
            s.byte(v);
        if (f.massanzeige) {
            s.byte(st.keine_nullen);
            s.byte(st.ohne_masslinie);
            s.byte(darstellung);
        }
    }
    trenner_schreiben(s, f);
}

void fliessattribute_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tfliestextdaten& d)
{
    s.tag('d');
    s.int32(int32_t(d.farbe2));
    s.byte(d.verlaufscode);
    s.byte(d.effekt3d_richtung);
    s.byte(d.effekt3d_tiefe);
    s.byte(d.zeilenabstand == 0 ? 100 : d.zeilenabstand); // as the attribute reader gives it
    trenner_schreiben(s, f);
}

void fliesstext_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tfliestextdaten& d)
{
    Tpositionen p{s, f};
    s.tag('D');
    p.x(d.x);
    p.y(d.y);
    s.float32(d.groesse);
    s.float32(std::fabs(d.breite)); // the box width, never negative
    s.float32(d.winkel);
    s.byte(d.ausrichtung);
    s.byte(d.zeilenanzahl);
    s.kurztext(platform::schriftfamilie(d.schriftart));
    for (int k = 1; k <= d.zeilenanzahl; ++k) {
        // The count is already written, so exactly that many pairs must follow. Index 0 is
        // skipped: with a count of 3 and three entries, indexes 1 and 2 are written and the third
        // line goes out empty.
        s.kurztext(size_t(k) < d.zeilen.size() ? d.zeilen[size_t(k)] : QString());
        s.kurztext(size_t(k) < d.formate.size() ? d.formate[size_t(k)] : QString());
    }
    trenner_schreiben(s, f);
}

// The short form drops p1y and p2x, which ecken_lesen() restores from p0. `achsparallel` may
// therefore be set only when p1y equals p0y and p2x equals p0x. The caller supplies both tags and
// writes the separator after its own data.
void ecken_schreiben(Tschreibstrom& s, const Tsatzformat& f, char kurz, uint8_t lang, const Tecken& e)
{
    Tpositionen p{s, f};
    if (e.achsparallel) {
        s.tag(kurz);
        p.x(e.p0x);
        p.y(e.p0y);
        p.x(e.p1x);
        p.y(e.p2y);
    } else {
        s.tag(lang);
        p.x(e.p0x);
        p.y(e.p0y);
        p.x(e.p1x);
        p.y(e.p1y);
        p.x(e.p2x);
        p.y(e.p2y);
    }
}

void textur_schreiben(Tschreibstrom& s, const Tsatzformat& f, bool jpeg, const QString& name, const QByteArray& daten)
{
    // The image type is stored in the tag alone; textur_lesen() does not return it, so the caller
    // has to remember which tag it met.
    s.tag(jpeg ? 'x' : 'X');
    s.kurztext(name);
    if (!f.textur_nur_mit_namen || !name.isEmpty()) s.blob(daten);
    trenner_schreiben(s, f);
}

void metafile_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tmetafiledaten& m, bool achsparallel)
{
    // The braces fill Tecken by position, so their order depends on the member order of that type.
    ecken_schreiben(s, f, 'J', uint8_t('j'), {achsparallel, m.p0x, m.p0y, m.p1x, m.p1y, m.p2x, m.p2y});
    s.blob(m.bild);
    trenner_schreiben(s, f);
}

} // namespace files::saetze
