#pragma once
// The element records of the drawing. Every element except the group end keeps
// its data in one record of its kind's table. Coordinates are world
// millimetres (y down), angles degrees, layers and sub-layers 1..64 (a stored
// 0 reads as 1). Records are plain values; their strings and streams belong to
// them.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/farbe.h"

namespace model {

// Element kind per drawing position.
using Tobjektart = uint8_t;

enum : Tobjektart {
    art_keine = 0,
    art_linie = 1,
    art_bogen = 2,          // arc, circle, ellipse, elliptic arc
    art_polygon = 3,        // polygon or polyline; filled when the style is negative
    art_bezier = 4,
    art_spline = 5,
    art_verlauf = 6,        // gradient area
    art_bemassung = 7,      // dimension or level mark
    art_gruppenanfang = 8,
    art_gruppenende = 9,    // no record, slot 0
    art_text = 10,
    art_wandlinie = 11,     // wall line awaiting the wall merge
    art_wandumriss = 12,    // finished wall outline line
    art_schraffurlinie = 14,
    art_linie15 = 15,       // further line variant: stored, never drawn
    art_bild = 16,
    art_fliesstext = 17,
    art_metafile = 38,
    art_fuellbild = 39,     // raster image used as an area fill
};

// Kinds 1, 11, 12, 14 and 15 share the line record and are handled alike.
constexpr bool ist_linienart(Tobjektart a)
{
    return a == art_linie || a == art_wandlinie || a == art_wandumriss || a == art_schraffurlinie || a == art_linie15;
}

// Hatch block shared by arcs, polygons, splines and Bézier curves (gradient
// areas use only the transparency).
struct Tschraffurblock {
    QString schraffurname;          // empty = no hatch
    float schraffurwinkel = 0;      // degrees
    uint8_t rand = 0;               // 1 = outline drawn with the filled area
    TColor schraffurfarbe = 0;
    int16_t texturnummer = 0;       // 0 = no texture
    uint8_t texturfaktor = 0;       // percent; 0 reads as 100
    int16_t texturwert = 0;
    uint8_t transparenz = 0;        // 0 = opaque
};

// Kinds 1, 11, 12, 14, 15.
struct Tliniendaten {
    double x1 = 0, y1 = 0, z1 = 0;
    double x2 = 0, y2 = 0, z2 = 0;
    TColor farbe = 0;
    int16_t linienstil = 0;
    uint8_t stift = 0;
    uint8_t linienanfang = 0;
    uint8_t linienende = 0;
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
};

// Kind 2.
struct tbogendaten {
    double mx = 0, my = 0;          // centre
    double rx = 0, ry = 0;          // semi-axes before rotation, never negative
    float startwinkel = 0;
    float endwinkel = 0;            // >= start; 0..360 is the full circle
    float drehwinkel = 0;           // rotation of the axes
    int16_t linienstil = 0;         // negative: filled area
    int8_t stift = 0;
    TColor farbe = 0;
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
    Tschraffurblock schraffur;
};

// Kinds 3 (polygon), 5 (spline), 6 (gradient area).
struct Tpolygondaten {
    // Vertex k (1..anzahl) is entry k - 1. The adders give the arrays a spare
    // entry (anzahl + 1); readers take min(anzahl, size) vertices.
    std::vector<double> x;
    std::vector<double> y;
    int32_t anzahl = 0;
    uint16_t verlaufsparameter = 0; // kind 6, gradient types 7/57/107
    TColor farbe = 0;               // kind 6: first gradient colour
    TColor farbe2 = 0;              // kind 6: second gradient colour
    uint8_t verlaufsart = 0;        // encoded: type, +50 option 1, +100 option 2
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
    int8_t stift = 0;
    int16_t linienstil = 0;         // negative: filled area
    Tschraffurblock schraffur;
    uint8_t splinedefinition = 0;   // kind 5: 0 control points, 1 through the points
    TColor hintergrundfarbe = 0;    // 555999 with flag 0: drawn freehand
    uint8_t hintergrund = 0;        // 1 = "Mit Hintergrund"
};

// Kind 4.
struct Tbezierdaten {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    int16_t linienstil = 0;
    int8_t stift = 0;
    TColor farbe = 0;
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
    Tschraffurblock schraffur;
};

// The style of a dimension: the fields of the dimension record that come from
// the dimension settings. The same set serves as the current settings
// (`bemassungseinstellungen`) and as the values read back from a dimension
// (`bemassungswerte`).
struct Tbemassungsstil {
    QString toleranz_oben;          // "tol1"
    QString toleranz_unten;         // "tol2"
    uint8_t begrenzungsart = 0;     // "ende": 0 arrow, 1 oblique, 2 circle, 3 none
    uint8_t textlage = 0;           // "mtp": 0 above, 1 on, 2 below the line
    QString schriftname;            // "Font:"
    float texthoehe = 0;            // "Texthöhe:"
    float toleranzhoehe = 0;        // "tth"
    uint8_t nachkommastellen = 0;   // 0..3 decimals, 4 architectural style
    uint8_t stift_masslinie = 0;    // "Maßlinien" "Stift:"
    uint8_t stift_hilfslinie = 0;   // "Hilfslinienstift"
    uint8_t masslinienstil = 0;     // "Masslinienstil"
    float begrenzungsgroesse = 0;   // "Maßlinienbegrenzungen" "Größe:"
    uint8_t stift_begrenzung = 0;   // "Maßlinienbegrenzungen" "Stift:"
    float masslinienueberstand = 0; // "Maßlinien" "Überstand:"
    float hilfslinienueberstand = 0;// "Maßhilfslinien" "Überstand:"
    float hilfslinienlaenge = 0;    // "Maßhilfslinien" "Länge:"
    // The three further style bytes, stored and read back unchanged.
    uint8_t keine_nullen = 0;
    uint8_t ohne_masslinie = 0;
    uint8_t platzmangel_rechts = 0;
    // The eleven switches, in record order.
    uint8_t begrenzung_gefuellt = 0;       // "flags" bit 7
    uint8_t zeichen_r = 0;                 // "flags" bit 2
    uint8_t zeichen_d = 0;                 // "flags" bit 3
    uint8_t zeichen_m = 0;                 // "flags" bit 6
    uint8_t zeichen_durchmesser = 0;       // "flags" bit 4
    uint8_t einheit_anzeigen = 0;          // "flags" bit 0
    uint8_t gradzeichen = 0;               // "flags" bit 5
    uint8_t zeichen_plusminus = 0;         // "tol" bit 0
    uint8_t toleranz_nicht_hochstellen = 0;// "tol" bit 1
    uint8_t zeichen_circa = 0;             // "tol" bit 2
    uint8_t englisch_dezimal = 0;          // "flags" bit 1
    uint8_t textstil = 0;           // bit 0 bold, 1 italic, 2 underline, 4 white background
    double bezugshoehe = 0;         // level marks: reference value in mm
    double symbolgroesse = 0;       // level marks: symbol size ("kotengroesse")
};

// Kind 7.
struct tmessdaten {
    double masspunkt1_x = 0, masspunkt1_y = 0;
    double masspunkt2_x = 0, masspunkt2_y = 0;
    double masspunkt3_x = 0, masspunkt3_y = 0;
    double masspunkt4_x = 0, masspunkt4_y = 0;   // type 10: two lengths
    double textposition_x = 0, textposition_y = 0; // both 0 = automatic
    double textzusatz = 0;          // text angle (types 10, 11) or text offset; no drawer reads it yet
    uint8_t masstyp = 0;            // 1..14
    TColor farbe = 0;
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
    QString masszahltext;           // typed measure value; empty = measured
    Tbemassungsstil stil;
    uint8_t darstellungsart = 0;    // measure-text switch (level marks: style switch)
    QString vortext;
    QString nachtext;
    uint8_t bezug_nicht_addieren = 0; // level marks: 0 = reference added
};

// Kind 8.
struct tgruppendaten {
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
    QString name;                   // symbol inserts: the symbol file name
};

// Kind 10.
struct Ttextdaten {
    double x = 0, y = 0;
    QString text;
    QString schriftart;
    float groesse = 0;
    float groesse2 = 0;             // 100 for standard text
    float winkel = 0;
    uint8_t fett = 0, kursiv = 0, unterstrichen = 0;
    std::array<uint8_t, 3> stilbytes{}; // stored and copied, not interpreted
    TColor farbe = 0;
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
};

// Kind 17. Lines k = 1..255 in entry k; the vectors are sized on first use.
struct Tfliestextdaten {
    double x = 0, y = 0;
    std::vector<QString> zeilen;
    std::vector<QString> formate;
    uint8_t zeilenanzahl = 0;
    float breite = 0;               // box width, never negative
    uint8_t ausrichtung = 0;        // 0 left, 1 centred, 2 right
    QString schriftart;
    float groesse = 0;
    float breite_vorzeichen = 0;    // the width as passed, with its sign
    float winkel = 0;
    TColor farbe = 0;
    TColor farbe2 = 0;
    uint8_t verlaufscode = 0;
    uint8_t effekt3d_richtung = 0;
    uint8_t effekt3d_tiefe = 0;
    uint8_t zeilenabstand = 0;      // percent; 0 reads as 100
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
};

// Kinds 16 and 39.
struct Tbilddaten {
    double p0x = 0, p0y = 0;        // top-left
    double p1x = 0, p1y = 0;        // top-right
    double p2x = 0, p2y = 0;        // bottom-left
    TColor farbe = 0;
    QByteArray bild;                // PNG stream
    QImage zwischenbild;            // decoded picture, valid while zwischenbild_gueltig
    uint8_t zwischenbild_gueltig = 0;
    QByteArray alphabild;           // 8-bit alpha picture
    uint8_t alpha = 0;
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
    uint8_t transparent = 0;
};

// Kind 38.
struct Tmetafiledaten {
    double p0x = 0, p0y = 0, p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    TColor farbe = 0;
    QByteArray bild;                // the metafile bytes
    uint8_t unterebene = 0;
    uint8_t ebene = 0;
};

} // namespace model
