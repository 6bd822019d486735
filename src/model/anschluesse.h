#pragma once
// Calls from the drawing model into subsystems that are built on top of it
// (files, views, renderer, CAD import). Each slot has a harmless default; the
// subsystem that provides the service fills it at start-up. Calls up into the
// user interface go through platform::oberflaeche() instead.

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/programmwerte.h"

namespace model {

struct Tmodellanschluesse {
    // Writes the whole drawing in the native format to pw.speicherdialog_dateiname
    // (zeichnungsdatei_schreiben); true when the file was written completely.
    // A file that does not exist yet gets at most the permissions `neumodus`
    // (less the umask). Default: nothing is written (false).
    std::function<bool(unsigned neumodus)> zeichnungsdatei_schreiben;
    // Clears the named views 1..36 and rebuilds their menus
    // (TProjektmanager.ansichten_loeschen). Default: clears pw.ansichtsnamen[1..36].
    std::function<void()> ansichten_loeschen;
    // True when a view point lies inside the extents of the CAD drawing being
    // imported (TDWG2007Dialog.inviewport). Default: true.
    std::function<bool(double x, double y)> inviewport;
    // XOR preview of the three-point circle or arc on the drawing surface, in
    // view pixels: centre, radius, start and end angle, and the three points.
    std::function<void(double cx, double cy, double r, float start, float ende, double x1, double y1, double x3,
                       double y3)>
        dreipunktvorschau_zeichnen;
    // Width and height in pixels of a text in the given font (pixel height,
    // weight bold, italic, underline), as the drawing surface's canvas measures it.
    std::function<QSizeF(const QString& text, const QString& schrift, int pixelhoehe, bool fett, bool kursiv,
                         bool unterstrichen)>
        textmass;
    // Value (column 1) of row `zeile` of the drawing information (StringGrid1
    // of TProjektdaten). Default: empty.
    std::function<QString(int zeile)> projektdaten_wert;
    // Name of the hatch definition the hatch dialog holds for new areas
    // (Tschraffur_dlg.schraffur_holen); a null string when it holds none.
    // Default: none.
    std::function<QString()> schraffur_holen;
    // Cuts a guide line (style 60..69) at p to the visible drawing area,
    // replacing the world end points, and sets modellwerte.hilfslinie_beschnitten;
    // sets pw.hilfslinie_markiert for every style of 50 or more
    // (hilfslinie_auf_fenster_beschneiden). Default: hilfslinie_auf_fenster_standard.
    std::function<void(int32_t p, double& x1, double& y1, double& x2, double& y2)> hilfslinie_auf_fenster_beschneiden;
    // XOR preview of the selected elements moved by (dx, dy) pixels
    // (auswahl_vorschau_zeichnen); while modellwerte.vorschautest_aktiv is 1 it changes
    // nothing on the surface and gives up after 150 ms. Default: nothing.
    std::function<void(double dx, double dy)> auswahl_vorschau_zeichnen;
    // Re-wraps the flow text in the shared buffers fliesstext_zeilen/_formate/
    // _zeilenanzahl to modellwerte.fliesstext_umbruchbreite (view pixels) with the font
    // of that pixel height (fliesstext_umbrechen of the text subsystem).
    // Default: the lines stay as they are.
    std::function<void(int16_t schrifthoehe, const QString& schriftname)> fliesstext_umbrechen;
    // The cells (pixels of the whole drawing, disjoint) that hold every pixel
    // the selected elements paint; false where that is not known (the box
    // of the selection is redrawn then).
    std::function<bool(std::vector<Tpixelrechteck>& zellen)> auswahlzellen;
};

// The model's own guide-line clip: the line through the two end points cut
// to the surface of the last redraw (pw.aufbaubreite x pw.aufbauhoehe pixels).
void hilfslinie_auf_fenster_standard(int32_t p, double& x1, double& y1, double& x2, double& y2);

Tmodellanschluesse& anschluesse();
// The defaults (tests and the reset put them back).
Tmodellanschluesse standard_anschluesse();

} // namespace model
