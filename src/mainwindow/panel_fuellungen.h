#pragma once
// The fill panel's lists at the right of the window: the hatches (with a
// picture of each) and the textures of the texture folder. A click makes
// the entry the one the next hatched or textured area gets.

#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

class QListWidget;
class QMimeData;
class QWidget;
class QToolBar;
class QMainWindow;

namespace fenster {

struct Tfuellungslisten {
    QToolBar* leiste = nullptr;
    QListWidget* schraffurlistbox = nullptr;
    QListWidget* texturliste = nullptr;
    // "Drehen:", the hatch angle of every tool that hatches; shown with the
    // hatch list.
    QWidget* schraffurwinkel = nullptr;
};
// The panel with its lists, which it builds on its first show or here:
// whatever reads them asks here first.
Tfuellungslisten& fuellungslisten();
// Whether the hatch list shows; asks for nothing to be built.
bool schraffurliste_gezeigt();
// Runs `anschliessen` when the lists are built (at once if they are).
void fuellungslisten_anschliessen(std::function<void(const Tfuellungslisten&)> anschliessen);

// Creates the bar at the right edge of the main window for the lists
// (hidden until a fill mode asks for them) and fills the hooks that show
// and refill them.
void fuellungslisten_anlegen(QMainWindow& fenster);

// Refills the hatch list from the own hatch files; the default hatch of the
// settings is the current entry. Lists not built yet are filled when shown.
void schraffurliste_fuellen();
// Refills the texture list from pw.texturbibliothek.
void texturliste_fuellen();

// Dragging an entry onto the drawing: the data a drag of entry `zeile`
// carries (the caller owns it), and its drop at view point `punkt`, which
// gives the area there the hatch or texture. False when the data are not
// an entry of the lists.
QMimeData* fuellung_ziehdaten(bool textur, int zeile);
bool fuellung_fallen_lassen(const QMimeData* daten, QPoint punkt);
// The drawing surface takes drops from the lists.
void fuellungsablage_einrichten(QWidget* flaeche);

// The picture of a hatch in the list: its lines in black inside a white box.
QImage schraffurbild(const QString& schraffurname, int breite, int hoehe);

// A hatch name (or a texture's file name without extension) as the lists
// show it: more than 13 characters become the first 6, "..", and the last 5.
QString schraffurname_kurz(const QString& name);

} // namespace fenster
