#pragma once
// The arithmetic of a print job, free of any device: how a print area is laid
// out on the paper (orientation, millimetres per dot, pages across and down),
// the height of a raster strip, the cut marks of a tiled page and the lines of
// the sheet border with its fold marks. Dots are printer pixels of the
// printable area; millimetres are world units on paper.

#include <QLine>
#include <cstdint>
#include <vector>

namespace druck {

// The paper of one printer in portrait orientation, in dots; landscape swaps
// the axes.
struct Tpapier {
    int dpi = 600;
    int druckbreite = 0, druckhoehe = 0;   // printable area (PW, PH)
    int physbreite = 0, physhoehe = 0;     // whole sheet of paper
    int versatz_x = 0, versatz_y = 0;      // unprintable left and top margin

    Tpapier gedreht() const;
    Tpapier ausgerichtet(bool quer) const { return quer ? gedreht() : *this; }
};

struct Tseitenplan {
    bool quer = false;             // landscape
    double druckzoom = 1;          // millimetres per dot
    double seitenversatz_x = 0, seitenversatz_y = 0; // millimetres
    int32_t seiten_quer = 1, seiten_hoch = 1;
    int32_t flaeche_breite = 0, flaeche_hoehe = 0;  // the area in dots (paper scale)
    bool passt = false;            // paper scale: the area fits the paper
    bool passt_gedreht = false;    // ... and would fit it turned
    int32_t seiten() const { return seiten_quer * seiten_hoch; }
};

// Lays out a print area of W × H millimetres. The sheet's size decides the
// orientation of a paper-scale job; `im_druckbereich` puts the sheet's
// origin on the printable corner instead of the paper's.
Tseitenplan seiten_planen(double breite, double hoehe, int32_t blattbreite, int32_t blatthoehe, bool angepasst,
                          bool im_druckbereich, const Tpapier& papier);

// Rows of one raster strip for a page `druckbreite` dots wide and the budget
// index 0..3 (256, 64, 8, 1 MByte): a multiple of 8.
int32_t streifenzeilen(int32_t druckbreite, int segmentgroesse);
// The strip height in dots (a whole number of millimetres) and the number of
// strips after the first (n; strips 0..n are drawn).
struct Tstreifen {
    int32_t hoehe = 0;
    int32_t weitere = 0;
};
Tstreifen streifen_teilen(int32_t zeilen, int32_t druckhoehe, double druckzoom);

// The cut marks of page column c, row r (1-based) of a tiled job.
std::vector<QLine> schnittmarken(int32_t spalte, int32_t zeile, int32_t seiten_quer, int32_t seiten_hoch,
                                 int32_t druckbreite, int32_t druckhoehe, double druckzoom);

// Fold positions along an edge of the given length (millimetres).
std::vector<float> faltpositionen(double laenge);

// The sheet border of one page: outline, inner frame and fold marks.
struct Trandlage {
    double breite = 0, hoehe = 0;          // W, H: the print area
    int32_t blattbreite = 0, blatthoehe = 0;
    bool heftrand_links = false;
    double druckzoom = 1;
    double seitenversatz_x = 0, seitenversatz_y = 0;
    int32_t spaltenversatz = 0, zeilenversatz = 0;
    int32_t seiten_hoch = 1;
    double papierhoehe_mm = 0;             // physical paper height, current orientation
};
struct Tblattrand {
    int32_t stiftbreite = 1;               // dots
    std::vector<QLine> linien;             // outline (4), frame (4), then the fold strokes
    bool heftrand_links = false;           // where the filing margin lies
};
Tblattrand blattrand_berechnen(const Trandlage& lage);

} // namespace druck
