#pragma once
// Boxes of dimension texts: the text of the dimension read last with
// bemassung_lesen is composed as the dimension drawing composes it, measured
// with its font and placed; its corners and the further points of the
// dimension widen auswahlrahmen. Points are world coordinates.

#include <QString>
#include <cstdint>

#include "model/elementdaten.h"

namespace model {

// Linear, radius and diameter dimensions; leaves the text anchor in
// modellwerte.bemassungstext_position_x/_y.
void bemassungstext_rahmen_erweitern(uint8_t typ, double x1, double y1, double x2, double y2, double x3, double y3,
                                     double x4, double y4);
// Level marks (types 12, 13): level symbol and text.
void kotentext_rahmen_erweitern(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                double y4);
// Angle dimensions (type 10): vertex, arc and text.
void winkelbemassungstext_rahmen_erweitern(uint8_t typ, double x1, double y1, double x2, double y2, double x3,
                                           double y3, double x4, double y4);

// Dimension arrows (types 7..9): the value text and what stands beside it
// at the end of the leader.
void masspfeiltext_rahmen_erweitern(uint8_t typ, double x1, double y1, double x2, double y2, double x3, double y3,
                                    double x4, double y4);

// The four corners (world) of a dimension text of breite x hoehe pixels
// placed along P1-P2 as the linear dimension places its text.
void bemassungstext_ecken_berechnen(uint8_t typ, double x1, double y1, double x2, double y2, double breite,
                                    double hoehe, double ex[4], double ey[4]);

// A value as fixed point with four decimals, rounded to `nachkommastellen`
// (0..3; 4 and more leave it) and written in the shortest form.
QString bemassung_zahltext(double wert, uint8_t nachkommastellen);

// A value in ten-thousandths with `stellen` decimals (0..3): rounded half to
// even and, with `kurz`, without trailing zeros. Decimal point ".".
QString zehntausendstel_formatieren(int64_t wert, int stellen, bool kurz);
// The value text of a computed value by the decimals mode: modes 0..3 that
// many decimals (fixed, or rounded and shortest with keine_nullen); with
// keine_nullen higher modes give the unrounded value, without it an empty
// text.
QString masswert_formatieren(int64_t wert, int modus, bool keine_nullen);

// A computed length in ten-thousandths of `einheit` as a dimension writes
// it: fractions for imperial units unless decimals are asked for.
QString masslaenge_formatieren(int64_t wert, int modus, uint8_t einheit, const Tbemassungsstil& w);
// The unit and the text after the number; "" or " " mean nothing to draw.
QString masszweittext_bilden(int modus, const QString& einheitenname, const Tbemassungsstil& w);
// The text before the number, with a blank, in front of `t`.
QString mit_vortext(const QString& t);
// The first "." becomes "," where the locale writes ",", and the other way.
void dezimaltrenner_tauschen(QString& text);

// The text an angle dimension with symbol (type 10) shows for the angle from
// direction a1 counter-clockwise to a2 (degrees, a2 >= a1), with the style
// of the dimension read last. Drawing and selection box share it, so the
// box holds what is drawn.
QString winkelmasstext_bilden(double a1, double a2);

// The value text of a dimension arrow (types 7..9) measuring `laenge`
// (world units) at a layer scale, with its signs and the text before it,
// and the second text (unit and text after it; "" or " " draw nothing),
// with the style of the dimension read last. Drawing and selection box
// share them, so the box holds what is drawn.
struct Tmasspfeiltexte {
    QString zahl, zweit;
};
Tmasspfeiltexte masspfeiltexte_bilden(uint8_t typ, double laenge, double massstab);

} // namespace model
