#pragma once
// The element records the drawing file and the symbol file share: one
// decoder and one encoder per kind. Where the two files lay a record out
// differently, Tsatzformat says how. Decoders give the fields as the file
// holds them (polygon points go into the adders' point buffers); what a
// reader makes of them (adders, old-version rules, texture numbering) stays
// with the reader. Encoders take the store's record and write it whole.

#include <QByteArray>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "files/zeichnungsdatei_strom.h"
#include "model/elementdaten.h"
#include "model/programmwerte.h"

namespace files::saetze {

// Coordinates beyond this (world mm) are no drawing.
inline constexpr double koordinatengrenze = 1e12;

struct Tsatzformat {
    bool trenner = false;              // "{|}" after each element record
    bool relativ = false;              // positions are written relative to (ox, oy)
    double ox = 0, oy = 0;
    bool groessen_begrenzt = false;    // sizes bounded like angles (|v| <= 1e7)
    bool textur = false;               // fill fields carry texture number and factor
    bool transparenz = false;          // transparency byte after the fill fields
    bool splinedefinition = false;     // definition byte at the end of a spline
    bool hintergrund_im_block = false; // background right after the fill fields of "f"
    bool hintergrund_am_ende = false;  // background at the end of "F", "f" and "A"
    bool bezier_enden_zuerst = false;  // Bézier points: start, end, first, second control
    bool massanzeige = false;          // drawing file: "e" ends with zeros, dimension line, display
    bool textur_nur_mit_namen = false; // drawing file: an unnamed texture carries no picture
    bool symbolmasse = false;          // dimension fields in the symbol file's order
    int stufe = 0;                     // symbol file: the number of its signature

    // The drawing file as a reader found its header.
    static Tsatzformat zeichnung(bool trenner, bool textur, bool transparenz, bool splinedefinition,
                                 bool massanzeige);
    // The drawing file as the writer writes it.
    static Tsatzformat zeichnung_aktuell() { return zeichnung(true, true, true, true, true); }
    // A symbol file of signature number `stufe` (0 the old ones, 100
    // "DralminSymbol", else the number in the name); the writer writes 850
    // relative to the selection's corner.
    static Tsatzformat symbol(int stufe, double ox = 0, double oy = 0);
};

// ---- Records as the file holds them ----

struct Tliniensatz {
    char tag = 'L'; // "L", "3" (with heights), "R", "W", "O"
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
};

struct Ttextsatz {
    double x = 0, y = 0;
    float groesse = 0, groesse2 = 0, winkel = 0;
    std::array<uint8_t, 6> stil{}; // bold, italic, underlined, three more style bytes
    QString text, schrift;
};

struct Tgruppensatz {
    model::Trechteck rahmen;
    QString name;
};

// The fill fields of the long forms ("b", "f", "a", "k").
struct Tflaechenfelder {
    QString name;
    uint8_t rand = 0;
    TColor farbe = 0;
    uint16_t textur = 0;
    uint8_t faktor = 0;
};
Tflaechenfelder flaechenfelder_aus(const model::Tschraffurblock& b);

struct Tbogensatz {
    bool lang = false;
    double mx = 0, my = 0, rx = 0, ry = 0;
    float start = 0, ende = 0, drehung = 0;
    Tflaechenfelder f;
    uint8_t transparenz = 0;
};

struct Tbeziersatz {
    bool lang = false;
    double x[4]{}, y[4]{}; // curve order: start, first control, second control, end
    Tflaechenfelder f;
    uint8_t transparenz = 0;
};

// "F" / "f" polygons and "A" / "a" splines; the points lie in
// pw.polygonpunkte_x/_y, 1-based.
struct Tpolygonsatz {
    bool spline = false, lang = false;
    int32_t anzahl = 0;
    Tflaechenfelder f;
    uint8_t transparenz = 0;
    uint8_t definition = 0;
    bool hintergrund_gelesen = false;
    TColor hintergrundfarbe = 0;
    uint8_t hintergrund = 0;
};

// "V"; the points lie in pw.polygonpunkte_x/_y, 1-based.
struct Tverlaufssatz {
    int32_t anzahl = 0;
    uint8_t code = 0;
    uint16_t parameter = 0; // codes 7, 57, 107 only
    TColor farbe1 = 0, farbe2 = 0;
    uint8_t transparenz = 0;
};
// The codes that carry the spline outline's point count.
inline bool verlauf_mit_parameter(uint8_t code) { return code == 7 || code == 57 || code == 107; }

// "e" (drawing file), "M" (symbol file; in the drawing file its short old form).
struct Tbemassungssatz {
    bool kurz = false;
    double p[8]{};
    uint8_t typ = 0;
    double tx = 0, ty = 0;
    QString masszahl;
    uint8_t darstellung = 0;
    QString vor, nach;       // symbol file only (the drawing file has a record of its own)
    uint8_t bezugsmodus = 0; // symbol file only
};

struct Tfliessattribute { // "d"
    TColor farbe2 = 0;
    uint8_t code = 0, richtung = 0, tiefe = 0, abstand = 0;
};

struct Tfliesssatz { // "D"
    double x = 0, y = 0;
    float groesse = 0, breite = 0, winkel = 0;
    uint8_t ausrichtung = 0;
    QString schrift;
    std::vector<QString> zeilen, formate; // 0-based, one pair per line
};

// The corner points of pictures and metafiles; an axis-parallel box has a
// short form with three of them implied.
struct Tecken {
    bool achsparallel = false;
    double p0x = 0, p0y = 0, p1x = 0, p1y = 0, p2x = 0, p2y = 0;
};

struct Tmetafilesatz { // "J" / "j"
    Tecken e;
    QByteArray daten;
};

struct Ttextursatz { // "X" (PNG) / "x" (JPEG): a texture the fill fields number from 1
    QString name;
    QByteArray daten;
};

// ---- Decoders: the record's tag was read; they read up to and with its separator ----

// A position (world mm); beyond the bound or no number, the file is broken.
inline double koordinate_lesen(Tlesestrom& s)
{
    const double v = s.float64_endlich();
    if (std::fabs(v) > koordinatengrenze) throw Tdateidefekt{"Koordinate zu groß"};
    return v;
}
inline void trenner_lesen(Tlesestrom& s, const Tsatzformat& f)
{
    if (f.trenner && !s.trenner()) throw Tdateidefekt{"Trenner fehlt"};
}
// Inline, as its encoder: a plan has a million lines.
inline Tliniensatz linie_lesen(Tlesestrom& s, const Tsatzformat& f, char tag)
{
    Tliniensatz l;
    l.tag = tag;
    const bool dreid = tag == '3';
    l.x1 = koordinate_lesen(s);
    l.y1 = koordinate_lesen(s);
    if (dreid) l.z1 = koordinate_lesen(s);
    l.x2 = koordinate_lesen(s);
    l.y2 = koordinate_lesen(s);
    if (dreid) l.z2 = koordinate_lesen(s);
    trenner_lesen(s, f);
    return l;
}
Ttextsatz text_lesen(Tlesestrom& s, const Tsatzformat& f);
Tgruppensatz gruppe_lesen(Tlesestrom& s, const Tsatzformat& f);
Tbogensatz bogen_lesen(Tlesestrom& s, const Tsatzformat& f, bool lang);
Tbeziersatz bezier_lesen(Tlesestrom& s, const Tsatzformat& f, bool lang);
Tpolygonsatz polygon_lesen(Tlesestrom& s, const Tsatzformat& f, bool spline, bool lang);
Tverlaufssatz verlauf_lesen(Tlesestrom& s, const Tsatzformat& f);
// Fills the style fields the record carries into `stil` and leaves the others.
Tbemassungssatz bemassung_lesen(Tlesestrom& s, const Tsatzformat& f, bool kurz, model::Tbemassungsstil& stil);
Tfliessattribute fliessattribute_lesen(Tlesestrom& s, const Tsatzformat& f);
Tfliesssatz fliesstext_lesen(Tlesestrom& s, const Tsatzformat& f);
Tecken ecken_lesen(Tlesestrom& s, const Tsatzformat& f, bool achsparallel);
Tmetafilesatz metafile_lesen(Tlesestrom& s, const Tsatzformat& f, bool achsparallel);
Ttextursatz textur_lesen(Tlesestrom& s, const Tsatzformat& f);
void ende_lesen(Tlesestrom& s, const Tsatzformat& f); // "Y"
// The points of "F", "f", "A", "a" and "V" into the adders' buffers.
void punkte_lesen(Tlesestrom& s, int32_t n);

// ---- Encoders: tag, fields, separator ----

// A line record is below 100 bytes: the drawing writer writes it into room
// reserved beforehand (Tfeldschreiber), hence the template; inlined, since a
// plan has a million lines.
template <class W>
[[gnu::always_inline]] inline void linie_schreiben(W& s, const Tsatzformat& f, const Tliniensatz& l)
{
    // v - 0 is v to the bit: the drawing file's positions are written as they are.
    const double ox = f.relativ ? f.ox : 0, oy = f.relativ ? f.oy : 0;
    s.tag(l.tag);
    if (l.tag == '3') {
        for (double v : {l.x1 - ox, l.y1 - oy, l.z1, l.x2 - ox, l.y2 - oy, l.z2})
            s.float64(v);
    } else {
        for (double v : {l.x1 - ox, l.y1 - oy, l.x2 - ox, l.y2 - oy})
            s.float64(v);
    }
    if (f.trenner) s.trenner();
}
// "q": the line ends of the next "L" record.
template <class W>
[[gnu::always_inline]] inline void linienenden_schreiben(W& s, const Tsatzformat& f, uint8_t anfang, uint8_t ende)
{
    s.tag('q');
    s.byte(anfang);
    s.byte(ende);
    if (f.trenner) s.trenner();
}
void text_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Ttextdaten& t);
void gruppe_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::tgruppendaten& g);
void bogen_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::tbogendaten& b, bool lang,
                     const Tflaechenfelder& felder);
void bezier_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tbezierdaten& b, bool lang,
                      const Tflaechenfelder& felder);
// The first `anzahl` points of `d` (at most 65535).
void polygon_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tpolygondaten& d, int32_t anzahl,
                       bool spline, bool lang, const Tflaechenfelder& felder);
void verlauf_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tpolygondaten& d, int32_t anzahl);
// `stil` as the writer gives the style; `darstellung` the display byte.
void bemassung_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::tmessdaten& m,
                         const model::Tbemassungsstil& stil, uint8_t darstellung);
void fliessattribute_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tfliestextdaten& d);
void fliesstext_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tfliestextdaten& d);
void ecken_schreiben(Tschreibstrom& s, const Tsatzformat& f, char kurz, uint8_t lang, const Tecken& e);
void metafile_schreiben(Tschreibstrom& s, const Tsatzformat& f, const model::Tmetafiledaten& m, bool achsparallel);
void ende_schreiben(Tschreibstrom& s, const Tsatzformat& f);
void textur_schreiben(Tschreibstrom& s, const Tsatzformat& f, bool jpeg, const QString& name, const QByteArray& daten);

} // namespace files::saetze
