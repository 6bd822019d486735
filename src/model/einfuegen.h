#pragma once
// The model's door for new elements: world coordinates and an attribute
// record in, the new position out (0 when the store is full). Each element
// goes in after pw.einfuegeposition, which then names it, and carries the
// undo step of its record. Nothing here reads the user's current settings:
// the caller chooses them (the window from the user's choice, a reader from
// its file, a macro from its keywords); aktuelle_attribute() reads them once
// at such an edge.

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "model/objektspeicher.h"

namespace model {

struct Tattribute {
    TColor farbe = 0;
    // <= 0 makes polygons filled areas; lines take 1 instead.
    int16_t linienstil = 1;
    uint8_t stift = 0;
    uint8_t ebene = 1;
    uint8_t unterebene = 1;
    // Undo step stamped on the element (its swap mark cleared); none leaves
    // both marks as the opened position had them.
    std::optional<int8_t> schritt;
};

// The user's current pen, line style, layer, sub-layer and undo step with
// the given colour.
Tattribute aktuelle_attribute(TColor farbe);

// A record with another colour, for undo step `schritt`.
inline Tattribute mit_farbe(Tattribute a, TColor farbe, int8_t schritt)
{
    a.farbe = farbe;
    a.schritt = schritt;
    return a;
}

// Background of a new polygon or spline.
struct Thintergrund {
    uint8_t art = 0;
    TColor farbe = 0;
};

// Lines of the line family: art_linie, art_wandlinie, art_wandumriss,
// art_schraffurlinie or art_linie15.
int32_t linie_einfuegen(const Tattribute& a, QPointF p1, QPointF p2, Tobjektart art = art_linie);
int32_t linie3d_einfuegen(const Tattribute& a, double x1, double y1, double z1, double x2, double y2, double z2,
                          uint8_t linienanfang, uint8_t linienende);
// Angles normalised; 0 when a radius is 0.
int32_t bogen_einfuegen(const Tattribute& a, QPointF mitte, double rx, double ry, float start, float ende,
                        float drehung);
// A filled area (linienstil <= 0) is closed: the first vertex is repeated.
int32_t polygon_einfuegen(const Tattribute& a, std::span<const QPointF> punkte, Thintergrund h = {});
// A repeated last point is dropped.
int32_t spline_einfuegen(const Tattribute& a, std::span<const QPointF> punkte, Thintergrund h = {});
int32_t bezier_einfuegen(const Tattribute& a, QPointF p0, QPointF p1, QPointF p2, QPointF p3);
// Of the record only layer, sub-layer and step count; the kind code already
// holds its options (+50, +100).
int32_t verlauf_einfuegen(const Tattribute& a, uint8_t verlaufsart, TColor farbe2, std::span<const QPointF> punkte,
                          uint16_t parameter);
int32_t gruppenanfang_einfuegen(const Tattribute& a, double min_x, double min_y, double max_x, double max_y,
                                const QString& name);
int32_t gruppenende_einfuegen(std::optional<int8_t> schritt);

struct Ttextangaben {
    QString text, schriftart;
    float groesse = 0, groesse2 = 0, winkel = 0;
    uint8_t fett = 0, kursiv = 0, unterstrichen = 0;
    uint8_t stil4 = 0, stil5 = 0, stil6 = 0;
};
int32_t text_einfuegen(const Tattribute& a, QPointF ort, const Ttextangaben& t);

struct Tfliesstextangaben {
    QString schriftart;
    float breite = 0, groesse = 0, winkel = 0;
    uint8_t ausrichtung = 0;
    TColor farbe2 = 0;
    uint8_t verlaufscode = 0, richtung3d = 0, tiefe3d = 0, zeilenabstand = 0;
};
// Lines and their style strings, index 1..n (entry 0 unused); the first
// carriage return of a line goes with its style character.
int32_t fliesstext_einfuegen(const Tattribute& a, QPointF ort, const Tfliesstextangaben& f,
                             std::span<const QString> zeilen, std::span<const QString> formate);

// Pictures: art_bild or art_fuellbild; corners as stored.
int32_t bild_einfuegen(const Tattribute& a, Tobjektart art, QByteArray png, QPointF p0, QPointF p1, QPointF p2,
                       uint8_t transparent);
int32_t metafile_einfuegen(const Tattribute& a, QByteArray metafile, QPointF p0, QPointF p1, QPointF p2);

// ---- Dimensions ----
// Of the record colour, layer, sub-layer and step count; the style comes from
// the current dimension settings. Points 1..4 in world (point 4 of kind 10 is
// two lengths); the text position counts only when both coordinates are not 0.
int32_t bemassung_einfuegen(const Tattribute& a, uint8_t masstyp, QPointF p1, QPointF p2, QPointF p3, QPointF p4,
                            QPointF text);

// Picture bytes for bild_einfuegen: a raster picture as the store keeps it.
QByteArray bild_als_png(const QImage& bild);

// Marks the element at p as new in undo step s (its swap mark cleared), as
// the door does; for elements a model routine added without the door.
void als_neu_markieren(int32_t p, int8_t s);

} // namespace model
