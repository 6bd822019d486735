#pragma once
// The print job: one or more sheets of the drawing, or the selection, as one
// printer document on any paged device (a QPrinter from the window, a
// QPdfWriter in tests and benchmarks). The area is printed at paper scale
// (one world millimetre is one millimetre on paper) and split into pages
// with cut marks when it does not fit, or fitted onto one page. Pages are
// drawn straight onto the device or rendered into white bitmap strips at
// the device's resolution (transparency, pictures) and placed as pictures.
// The sheet border follows each page. Whatever happens, the view state
// (world size, scale, offsets, print flags) is as before when the job ends;
// a failing job aborts the document and says why.

#include "layers_views_print/druckplan.h"

#include <QPageSize>
#include <QString>
#include <cstdint>
#include <functional>

class QPagedPaintDevice;

class QPainter;

namespace druck {

struct Tdruckwerte {
    // Set by the caller before a job.
    uint8_t angepasst_drucken = 0;     // fit the area onto one page
    uint8_t auswahl_drucken = 0;       // the selection box, only selected elements, no border
    uint8_t schnittmarken_drucken = 1; // cut marks on tiled pages
    uint8_t ansichtendruck_laeuft = 0; // printing views: no orientation messages
    uint8_t blatt_im_druckbereich = 0; // the sheet lies inside the printable area
    // Job state.
    uint8_t druck_laeuft = 0;
    uint8_t im_programm_rastern = 0;   // the previous job's choice holds for an unknown method
    double druckversatz_x = 0, druckversatz_y = 0;
    Tseitenplan plan;                  // the layout of the last job
    int32_t gedruckte_seiten = 0;      // pages of the last job
};
extern Tdruckwerte druckwerte;

// What the job needs of the window; each slot has a harmless default.
struct Tdruckanschluesse {
    // Makes sheet n current as its menu entry would (centring it); the
    // window adds its menu check and navigation.
    std::function<void(int32_t blatt)> blatt_aktivieren;
    // Releases the cursor limit of the drawing surface.
    std::function<void()> cursor_freigeben;
};
Tdruckanschluesse& druckanschluesse();
void druckanschluesse_zuruecksetzen();

// The target of one job.
struct Tdruckziel {
    QPagedPaintDevice* geraet = nullptr;
    QString titel;                                 // document title, set before it begins
    std::function<void(const QString&)> titel_setzen;
    std::function<void()> abbrechen;               // aborts the document (a printer's abort)
    // A file has no paper of its own: each sheet gets the smallest standard
    // paper that holds it, without margins, so it never needs tiling.
    bool papier_nach_blatt = false;
};

enum class Druckergebnis {
    gedruckt,
    leer,             // the drawing has no elements: nothing happened
    abgelehnt,        // the page-count question was not answered Yes
    fehlgeschlagen,   // aborted; the reason was shown
};

// The paper of a device in portrait orientation.
Tpapier papier_lesen(const QPagedPaintDevice& geraet);

// The smallest paper of the ISO A series (A4 upward, beyond A0 doubled on)
// that holds an area of W × H millimetres in either orientation.
QPageSize passendes_papier(double breite, double hoehe);

// Prints sheets erste..letzte (1-based; ignored with auswahl_drucken).
Druckergebnis zeichnung_drucken(Tdruckziel& ziel, int32_t erste, int32_t letzte);

// One page of pbreite x phoehe device pixels rendered in the program, in
// white strips as the memory budget allows, onto `maler` from world point
// (x0, y0) at z world units per pixel; the strips join without a seam.
void seite_rastern(QPainter& maler, int pbreite, int phoehe, int32_t x0, int32_t y0, double z);

// Test seam: called before each page is drawn; throwing simulates a device
// that fails in the middle of a job.
void seitenpruefung_setzen(std::function<void(int32_t seite)> pruefung);

} // namespace druck
