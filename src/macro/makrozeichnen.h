#pragma once
// The drawing state of macros (current point, path start, the macro's own
// attributes) and the steps every element-creating keyword shares: macro
// points into world units, the run's undo step, drawing and group selection.

#include <QString>
#include <cstdint>
#include <functional>

#include "model/einfuegen.h"
#include "platform/farbe.h"

namespace makro {

struct Tmakrozeichenwerte {
    // Current point and path start in world units; they outlive a run.
    double makropunkt_x = 0, makropunkt_y = 0;
    double pfadanfang_x = 0, pfadanfang_y = 0;
    // 1 once an element of this run has begun the run's undo step.
    uint8_t makroschritt_begonnen = 0;
    int16_t makrostrichart = 1;   // filled shapes store its negative
    QString makromuster;          // hatch name of filled shapes, empty = plain
    TColor makrorandfarbe = 0;    // stored as hatch colour of macro shapes
    uint8_t makrorand = 0;        // outline flag
    uint8_t makrotransparenz = 0; // 0 = opaque
    QString makroschriftart = QStringLiteral("Arial");
    float makroschriftgroesse = 3.5f;
    float makrotextwinkel = 0;
    uint8_t makrotextstil = 0; // 1 bold, 2 italic, 4 underlined
    uint8_t makrotextausrichtung = 0;
    uint8_t makrogruppe_offen = 0;
    QString makrogruppenname;
    TColor makrodialogfarbe = 0xF0F0F0; // background of macro dialogs
    // Texts of this run cut to what a text of the drawing holds, told at its end.
    int64_t texte_gekuerzt = 0;
};

extern Tmakrozeichenwerte makrozeichnen;

// A fresh run's start values of the macro attributes (the current point, the
// path start, the outline flag and the text alignment keep theirs); no text cut yet.
void zeichenzustand_zuruecksetzen();

// A macro point (display unit, layer scale, user origin and rotation) in
// world millimetres; throws when a text is no number.
void punkt_umrechnen(const QString& x, const QString& y, double& wx, double& wy);
// A relative offset: converted as a point, then taken relative to the origin,
// so it turns with the user coordinate system.
void versatz_umrechnen(const QString& dx, const QString& dy, double& wx, double& wy);
// A length in the display unit at the layer scale, in world millimetres.
double laenge_umrechnen(long double laenge);

// Begins the run's undo step with the first element.
void schritt_sicherstellen();
// The record of a macro element in the given colour: the user's pen, line
// style and layer (the macro's own keywords set them) and the run's undo
// step, which it begins.
model::Tattribute makroattribute(TColor farbe);
// The background of a new polygon (wand_zaehlt) or spline: the wall tools
// and a file being read give the one chosen for new areas, the freehand
// tools their marker.
model::Thintergrund makrohintergrund(bool wand_zaehlt);
// The new element at p: drawn at once, selected inside an open group.
void zeichnen_und_merken(int32_t p);
// A line in world units from (x1, y1) to (x2, y2) in the run's undo step,
// drawn and selected inside an open group.
bool makrolinie(double x1, double y1, double x2, double y2);
// The fill attributes of the macro shape at p.
void flaechenattribute_setzen(int32_t p, const QString& muster);

// Calls up into the main window; it fills them at start-up.
struct Tmakrozeichenanschluesse {
    // The four pen boxes show pen p (their change handlers do not run).
    std::function<void(int stift)> stift_anzeigen;
    // The four line-style boxes show style d (entry d - 1).
    std::function<void(int stil)> linienstil_anzeigen;
    // The hint panel shows the text; it is as wide as the text + 16 pixels.
    std::function<void(const QString& text)> hinweis_zeigen;
    std::function<void()> hinweis_verbergen;
};
Tmakrozeichenanschluesse& makrozeichenanschluesse();

// The end of a run hides the hint panel.
void hinweis_verbergen();

} // namespace makro
