#pragma once
// Reading and writing the records of single elements by drawing position, in
// world coordinates. Most accessors trust the caller to pass a position of the
// right kind; those that check say so. Results that the program keeps
// program-wide (line-end symbols read, background read, …) go to `pw`.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/farbe.h"

namespace model {

// ---- Lines (1, 11, 12, 14, 15) ----
void linienendpunkte_lesen(int32_t p, double& x1, double& y1, double& x2, double& y2);
// A copy of the line's record, each height outside 0.00001..1e8 (or not a
// number) read as 0; sets pw.linienanfang_gelesen and _ende. An empty record
// for other kinds.
struct Tliniendaten;
Tliniendaten linie3d_lesen(int32_t p);
void linienendpunkte_setzen(int32_t p, double x1, double y1, double x2, double y2);
void linienenden_setzen(int32_t p, uint8_t anfang, uint8_t ende);

// ---- Arcs (2) ----
// A copy of the arc's record; an empty record for other kinds.
struct tbogendaten;
tbogendaten bogen_lesen(int32_t p);
void bogendrehwinkel_lesen(int32_t p, int32_t& bits);
void bogen_setzen(int32_t p, double mx, double my, double rx, double ry, float start, float ende, float drehung);
void bogenwinkel_setzen(int32_t p, float start, float ende, float drehung);
// The angle normalisation shared by bogen_hinzufuegen and bogen_setzen.
void bogenwinkel_normalisieren(float& start, float& ende);

// ---- Polygons, splines, gradient areas (3, 5, 6) ----
void polygonpunkte_lesen(int32_t p, int32_t& anzahl);
void splinepunkte_lesen(int32_t p, int32_t& anzahl);
void polygonpunkte_in_suchpuffer_lesen(int32_t p, int32_t& anzahl);
void polygonpunkte_setzen(int32_t p, int32_t anzahl);
void verlaufsparameter_lesen(int32_t p, uint16_t& wert);
void splinedefinition_setzen(int32_t p, uint8_t wert);
void splinedefinition_lesen(int32_t p, uint8_t& wert);
void verlaufsfarben_lesen(int32_t p, TColor& farbe1, TColor& farbe2);
void verlaufsfarben_setzen(int32_t p, TColor farbe1, TColor farbe2);
void verlaufsart_lesen(int32_t p, uint8_t& art, uint8_t& option1, uint8_t& option2);
void verlaufsart_setzen(int32_t p, uint8_t art, uint8_t option2, uint8_t option1);
void verlaufsanzeigefarben_ermitteln(int32_t p, TColor& farbe1, TColor& farbe2);

// ---- Bézier curves (4) ----
// A copy of the curve's record; an empty record (all points 0) for other kinds.
struct Tbezierdaten;
Tbezierdaten bezier_lesen(int32_t p);
// Moves the curve's four points to those of `punkte`; its attributes stay.
void bezierpunkte_setzen(int32_t p, const Tbezierdaten& punkte);

// ---- Texts (10) ----
// A copy of the text's record; an empty record for other kinds.
struct Ttextdaten;
Ttextdaten text_lesen(int32_t p);
// The four corners of a text's frame: [0] the insertion point, [1] along the
// width, [2] opposite [0], [3] along the height. All 0 for other kinds.
struct Ttextrahmen {
    double x[4] = {}, y[4] = {};
};
Ttextrahmen textrahmen_berechnen(int32_t p);

// ---- Flow texts (17) ----
// A copy of the flow text's record, its line spacing 0 read as 100; an empty
// record (spacing 100) for other kinds. fliesstext_lesen also puts its lines
// into pw.fliesstext_zeilen/_formate (1..zeilenanzahl), the other into the
// write buffer of modellwerte; fliesstextattribute_lesen leaves both alone.
struct Tfliestextdaten;
Tfliestextdaten fliesstext_lesen(int32_t p);
Tfliestextdaten fliesstext_in_schreibpuffer_lesen(int32_t p);
Tfliestextdaten fliesstextattribute_lesen(int32_t p);
// As fliesstext_lesen for the lines only, from the record in place: a redraw
// walks many texts and needs no copy of each.
void fliesstextzeilen_uebernehmen(const Tfliestextdaten& f);
// Writes the attributes of `werte`: font, size, width, angle, alignment,
// gradient code, 3D direction and depth, line spacing.
void fliesstextattribute_setzen(int32_t p, const Tfliestextdaten& werte);
// Rewrites the flow text from `werte`: lines 1..zeilenanzahl from
// pw.fliesstext_zeilen/_formate, x and y times pw.zoomfaktor, `breite` with
// its sign (stored as its size), attributes and both colours; layers stay.
void fliesstext_setzen(int32_t p, const Tfliestextdaten& werte);
void fliesstextbreite_setzen(int32_t p, float breite);
// The frame of a flow text, as textrahmen_berechnen gives a text's; sets
// pw.zeilenabstand_prozent and pw.textverlauf from it.
Ttextrahmen fliesstextrahmen_berechnen(int32_t p);

// ---- Groups (8) ----
// A copy of the group begin's record (box and name); an empty record for
// other kinds.
struct tgruppendaten;
tgruppendaten gruppe_lesen(int32_t p);

// ---- Raster images (16, 39) and metafiles (38) ----
// The corners of a picture or metafile: top-left, top-right, bottom-left.
struct Tbildecken {
    double p0x = 0, p0y = 0, p1x = 0, p1y = 0, p2x = 0, p2y = 0;
};
// A copy of the picture's record with its picture decoded into
// `zwischenbild` (BGR888; null when the stream does not decode), which the
// store keeps for the next redraw; an empty record for other kinds.
struct Tbilddaten;
Tbilddaten bitmap_lesen(int32_t p);
void bitmap_bild_lesen(int32_t p, QImage& bild, uint8_t& transparent);
// A copy of the picture's record as stored (the PNG stream in `bild`); an
// empty record for other kinds.
Tbilddaten bitmap_stream_lesen(int32_t p);
bool bitmap_alphakanal_pruefen(int32_t p);
QImage bitmap_alphakanal_lesen(int32_t p);
// A null picture clears the alpha picture's flags.
void bitmap_alphakanal_setzen(int32_t p, const QImage& bild);
void bitmap_bild_ersetzen(int32_t p, const QImage& bild);
// Corners of a picture (16, 39) or a metafile (38); all 0 for other kinds.
Tbildecken bitmap_eckpunkte_lesen(int32_t p);
void bitmap_eckpunkte_setzen(int32_t p, const Tbildecken& ecken);
Tbildecken metafile_eckpunkte_lesen(int32_t p);
void metafile_eckpunkte_setzen(int32_t p, const Tbildecken& ecken);
// A copy of the metafile's record; an empty record for other kinds.
struct Tmetafiledaten;
Tmetafiledaten metafile_lesen(int32_t p);

// ---- Across kinds ----
void unterebene_lesen(int32_t p, uint8_t& unterebene);
void ebene_lesen(int32_t p, uint8_t& ebene);
void ebene_setzen(int32_t p, uint8_t ebene);
void objekt_unterebene_setzen(int32_t p, uint8_t unterebene);
void farbe_lesen(int32_t p, TColor& farbe);
void objekt_umfaerben(int32_t p, TColor farbe);
void stift_lesen(int32_t p, int8_t& stift);
void objekt_stift_setzen(int32_t p, int8_t stift);
void linienstil_lesen(int32_t p, int16_t& stil);
// A filled area (negative style) keeps its style unless immer (the property
// transfer sets the style as it was picked up).
void objekt_linienstil_setzen(int32_t p, int16_t stil, bool immer = false);
bool objekt_ist_hilfslinie(int32_t p);
// Layer, sub-layer and line style of the element at p (1..objektanzahl) in
// one look-up of its record, as ebene_lesen, unterebene_lesen and
// linienstil_lesen give them one by one.
struct Tebenenangaben {
    uint8_t ebene = 1, unterebene = 1;
    int16_t linienstil = 1;
};
Tebenenangaben ebenenangaben_lesen(int32_t p);
// elementinformation: while the element information is open the screen
// shows each element's own colour, not its pen's.
void anzeigefarbe_ermitteln(int32_t p, TColor& farbe, bool elementinformation = false);

// ---- Dimensions (7) ----
void bemassungspunkte_setzen(int32_t p, double p1x, double p1y, double p2x, double p2y, double p3x, double p3y,
                             double p4x, double p4y);
void bemassung_vortext_nachtext_setzen(int32_t p, const QString& vortext, const QString& nachtext,
                                       uint8_t vortext_an, uint8_t nachtext_an);
void kotenbezugsmodus_setzen(int32_t p, uint8_t modus);
void kotenbezugsmodus_lesen(int32_t p, uint8_t& modus);
void bemassungstextstil_setzen(int32_t p, uint8_t stil);
void kotenbezug_setzen(int32_t p, double wert);
void kotensymbolgroesse_setzen(int32_t p, double wert);
// Values of the dimension dialog written into one dimension (dialog fields).
struct Tbemassungsdialogwerte {
    double text_x = 0, text_y = 0;  // manual text position (world)
    QString masstext;               // typed measure value, "" or "0" = measured
};
void bemassung_textangaben_setzen(int32_t p, const Tbemassungsdialogwerte& werte);
void auswahl_kotenbezug_setzen();
void auswahl_kotensymbolgroesse_setzen();
void auswahl_bemassungstextstil_setzen(uint8_t fett, uint8_t kursiv, uint8_t unterstrichen, uint8_t hintergrund);

// ---- Selection-wide attribute routines ----
void auswahl_stift_setzen();
// Every selected area that has a hatch gets the hatch of the hatch dialog.
void auswahl_schraffurname_setzen();
// Hatch name of an arc, polygon, spline or Bézier curve (other kinds:
// nothing), cleaned for use as a file name; a new name joins the drawing's
// hatch list.
// The hatch block of an arc, polygon, spline or Bezier curve; null for other kinds.
struct Tschraffurblock;
Tschraffurblock* schraffurblock(int32_t p);
void schraffurname_setzen(int32_t p, const QString& name);
// Refresh after a selection-wide change: crosshair erased, refresh rectangle
// around the selection box, partial redraw requested.
void auswahl_auffrischen();

} // namespace model
