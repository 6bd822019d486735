#pragma once
// Geometry and number helpers used throughout the program. World and view
// coordinates are doubles; angles are degrees, counter-clockwise as seen on
// the screen from +x (y points down: the unit vector of a is (cos a, -sin a)).
// Scratch results (bogenwinkel, kreismittelpunkt, hilfsradius, …) go to `pw`.

#include <QString>
#include <cstdint>

namespace model {

constexpr long double gleichheitstoleranz = 1e-7L;

// The scale of the current layer, or the drawing's when the layer has none.
double massstab_aktuelle_ebene();
double sinus_grad(float winkel);
double kosinus_grad(float winkel);
void richtungswinkel_berechnen(float& winkel, double x1, double y1, double x2, double y2);
// The same in the coordinate system turned by koordinatendrehung about the origin.
void winkel_im_koordinatensystem_berechnen(float& winkel, double x1, double y1, double x2, double y2);
// The ellipse arc tools (and, mit_trimmwerkzeugen, the circle trim tools)
// measure their angles on an ellipse.
bool ellipsenwerkzeug(int funktion, bool mit_trimmwerkzeugen);
// As above, but the parameter angle on the ellipse with the semi-axes rx
// (along the measured x axis) and ry: the y difference is scaled by rx / ry,
// so the ellipse point of the angle lies on the ray through (x2, y2). The
// caller passes the radii of its own ellipse; with either of them 0 the
// result is the plain direction.
void ellipsenwinkel_berechnen(float& winkel, double x1, double y1, double x2, double y2, double rx, double ry);
void ellipsenwinkel_im_koordinatensystem_berechnen(float& winkel, double x1, double y1, double x2, double y2,
                                                   double rx, double ry);

// Intersection of the infinite lines A (1-2) and B (3-4). Returns true when
// they meet inside the range; otherwise x, y are (0, 0) and the result false.
// An intersection exactly at the origin is reported as found.
bool schnittpunkt_berechnen(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                            double x4, double y4);
// Centre of an arc-length dimension: where its radial lines 1-2 and 3-4
// meet. The lines of a half circle lie on one line, and rounding leaves their
// intersection anywhere along it; lines that close to parallel give the middle
// of the arc ends 1 and 3.
void bogenmitte_berechnen(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4);
void lotfusspunkt_berechnen(double& x, double& y, double x1, double y1, double x2, double y2, double px, double py);
void kreistangentenpunkt_berechnen(double& x, double& y, double cx, double cy, double r, double px, double py);

// Either decimal separator; an empty text is 0; throws Tumwandlungsfehler.
long double zahltext_auswerten(const QString& text);
void koordinatentexte_erzeugen(QString& x_text, QString& y_text, double x, double y);
void koordinatentexte_auswerten(const QString& x_text, const QString& y_text, double& x, double& y);
// The numeric check of an edit (eingabefeld_pruefen): a number or formula
// read by platform::formel_lesen, clamped to min..max and written back with
// the locale's separator. A text that is not a number becomes "0" and the
// result is false.
bool eingabefeld_pruefen(QString& text, double minimum, double maximum);

// Uniform clamped B-spline of order k over points 1..n + 1 of the polygon
// buffers (the caller copies point n to n + 1); t runs from 0 to n - k + 2.
void bspline_knoten_berechnen(int32_t n, int32_t k, long double t);
void bspline_basis_berechnen(int32_t n, int32_t k, double t);
void bspline_punkt_berechnen(int32_t n, int32_t k, double t, double& x, double& y);

// Circle through three points: centre into kreismittelpunkt_x/_y, radius into
// hilfsradius, middle of points 1 and 2 into klickpunkt4_x/_y. False (and
// nothing written) when the points lie on one horizontal or vertical line.
bool dreipunktkreis_berechnen(double x1, double y1, double x2, double y2, double x3, double y3);
void bogenwinkel_aus_drei_punkten(double x1, double y1, double x2, double y2, double x3, double y3);
// The preview of the circle through three points; an arc from point 1 over
// point 2 to point 3 unless vollkreis.
void dreipunktkreis_zeichnen(double x1, double y1, double x2, double y2, double x3, double y3, bool vollkreis);
bool dreipunktbogen_hinzufuegen(double x1, double y1, double x2, double y2, double x3, double y3);
bool dreipunktbogen_im_importbereich_hinzufuegen(double x1, double y1, double x2, double y2, double x3, double y3);

bool linie_an_rahmen_abschneiden(double& x1, double& y1, double xmin, double ymin, double xmax, double ymax,
                                 double& x2, double& y2);
void gerade_an_rahmen_schneiden(double& x1, double& y1, double xmin, double ymin, double xmax, double ymax,
                                double& x2, double& y2);
void polygon_an_rahmen_abschneiden(int32_t n, int32_t& anzahl, double xmin, double ymin, double xmax, double ymax);
bool grafikkoordinaten_zulaessig(int32_t a, int32_t b, int32_t c, int32_t d);
double polygonflaeche_berechnen(int32_t n);
double polygonlaenge_berechnen(int32_t n);

} // namespace model
