// The status line while a tool runs, as the user reads it in the started
// window: each tool family is started, pressed and moved with the mouse at a
// known zoom, scroll offset, layer scale and unit, and every field is checked
// against the formula of its row: coordinates of the stage's point from the
// origin, lengths in view pixels times zoom, layer scale and unit factor,
// measured distances in world units.

#include "fenster_test.h"

#include <QLabel>
#include <cmath>
#include <functional>
#include <vector>

#include "mainwindow/zeichenflaeche.h"
#include "model/auswahl.h"
#include "model/ebenen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

using model::pw;
namespace fnr = model::fnr;

namespace {

// Zoom 2, layer scale 50, metres: one view pixel shows as 0.1 m; a world
// unit (a paper millimetre) as 0.05 m.
constexpr double zoom = 2, versatz_x = 1000, versatz_y = -400, ebenenmassstab = 50, faktor = 0.001;
// Works out as 2 * 50 * 0.001 = 0.1. Expectations given in view pixels go through this product;
// rows that start from world units leave zoom out and multiply by ebenenmassstab * faktor alone,
// so 40 pixels and 80 world units both come to 4 m.
constexpr double pixel_m = zoom * ebenenmassstab * faktor;
// The origin lies at view (100, 200).
constexpr double ursprung_x = 100, ursprung_y = 200;

// The texts as UTF-8, for readable failures.
std::string zahl(double v) { return QString::number(v, 'f', 2).toStdString(); }
// Takes view pixels, not metres: 50 gives "5.00 m". The label brings its own colon and space. The
// two decimals and the " m" have to agree with nachkommastellen and einheitenname as SetUp sets
// them.
std::string laenge(const char* etikett, double pixel) { return etikett + zahl(pixel * pixel_m) + " m"; }
std::string winkel(const char* etikett, double grad)
{
    // An angle keeps its degree sign past the field's 20 characters.
    return (QString::fromUtf8(etikett) + QString::fromStdString(zahl(grad)) + "°").toStdString();
}
// The view offset cancels out because point and origin are both view positions: vx = 130 gives
// (130 - 100) * 0.1 = "X: 3.00 m".
std::string x_text(double vx) { return "X: " + zahl((vx - ursprung_x) * pixel_m) + " m"; }
// View y grows downwards while the shown y grows upwards, hence the minus: vy = 60 lies above the
// origin and gives -(60 - 200) * 0.1 = "Y: 14.00 m".
std::string y_text(double vy) { return "Y: " + zahl(-(vy - ursprung_y) * pixel_m) + " m"; }

// Fixture that puts the global pw into one fixed state and draws four known elements, so that each
// test can predict the status text by arithmetic. Its helpers send mouse events to the window and
// cut single fields out of the status text. Tests that change pw count on SetUp to put the values
// below back before the next test.
class Statuszeile : public Fenstertest {
protected:
    // Zoom and offset are written before the elements are added, because the adders are given view
    // pixels and these have a fixed place in the world only once both values stand.
    void SetUp() override
    {
        Fenstertest::SetUp();
        bereit();
        // The tables expect free points such as (130, 60) back exactly as the mouse gave them, so
        // nothing may pull the cursor to a nearby element.
        pw.fangen_aktiv = 0;
        pw.zoomfaktor = zoom;
        pw.versatz_x = versatz_x;
        pw.versatz_y = versatz_y;
        // Deliberately different from the layer's 50: a length computed with this value instead of
        // the layer's would come out doubled, 10.00 m instead of 5.00 m for 50 pixels.
        pw.massstab = 100;
        // The scale is kept per layer and just the entry of the current layer is set, so the
        // expected lengths hold while that layer stays current.
        pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] = ebenenmassstab;
        pw.einheit = 3;
        pw.einheitenfaktor = faktor;
        pw.einheitenname = "m";
        pw.bemassungseinstellungen.nachkommastellen = 2;
        // The origin is stored in world units: welt_x(100) = 100 * 2 + 1000 = 1200, and
        // welt_y(200) = 200 * 2 - 400 = 0 below. x_text and y_text rely on this being the same
        // point as ursprung_x and ursprung_y.
        pw.nullpunkt_x = welt_x(ursprung_x);
        pw.nullpunkt_y = welt_y(ursprung_y);
        // 1 shows X and Y in the first two fields; the polar test switches to 2 for distance and
        // angle.
        pw.koordinatenanzeige = 1;
        pw.groessenangaben = 1;
        pw.masszahl_manuell = 0;
        pw.hilfsgeraden = 0;
        pw.hilfslinienwinkel = 90;
        // The rows for winkel_konstruieren and hilfslinie_winklig depend on the two 90 degree
        // settings: the line from (200, 300) is vertical, so a cursor at (230, 250) is expected
        // back as (200, 250).
        pw.konstruktionswinkel = 90;
        pw.konstruktion_anzahl = 1;
        pw.konstruktionsteilung = 50;
        pw.hilfslinien_anzahl = 1;
        pw.hilfslinienteilung = 50;
        // A horizontal line, a vertical one, a circle and the upper half of a circle.
        model::schritt_beginnen();
        // Rows that need a reference line click it at (200, 300), (150, 300) or (250, 300). Moving
        // or shortening it breaks those rows.
        linie(100, 300, 400, 300);
        // Its extension meets the horizontal line at (250, 300). The bisector row uses that
        // corner: (220, 270) lies 30 left and 30 up from it, and the cursor at (190, 240) another
        // 30 and 30 along the same diagonal.
        linie(250, 100, 250, 250);
        // The rim point (535, 115) used for picking lies 35 right and 35 above the centre, at a
        // distance of about 49.5, so a click there hits the circle to within a pixel.
        bogen(500, 150, 50, 0, 360);
        // The top of this arc is (500, 350), where the arc length row clicks. The move to (500,
        // 330) is 20 pixels further out, or 40 world units, which that row expects as "40.00 mm".
        bogen(500, 400, 50, 0, 180);
        fenster->Figurzeichnen();
    }
    // Turns a view coordinate into a world coordinate, using the constants and not pw, so the
    // result does not depend on whether pw has been filled yet.
    static double welt_x(double v) { return v * zoom + versatz_x; }
    static double welt_y(double v) { return v * zoom + versatz_y; }
    // Gives the element at pw.einfuegeposition the current undo step and sets its undo swap value
    // to 0. It takes no index, so it has to run directly after an add, while that position still
    // stands for the new element.
    static void stempeln()
    {
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
    // The adders take view pixels.
    static void linie(double x1, double y1, double x2, double y2)
    {
        // ASSERT_TRUE leaves just this helper, not the caller, so a failed add skips the stamp and
        // would otherwise mark an element that was not added. The macro also requires the helper
        // to return void.
        ASSERT_TRUE(model::linie_hinzufuegen(0, x1, y1, x2, y2));
        stempeln();
    }
    // The one radius is passed for both axes, which makes a circular arc. Angles are in degrees
    // and run counter-clockwise as seen on screen: 0 to 360 is the full circle, 0 to 180 the upper
    // half.
    static void bogen(double mx, double my, double r, float a, float e)
    {
        ASSERT_TRUE(model::bogen_hinzufuegen(0, mx, my, r, r, a, e, 0));
        stempeln();
    }
    void starten_mit(int funktion)
    {
        // startparameter gets no argument, so the tool number has to be in pw before the call.
        pw.funktionsnummer = int16_t(funktion);
        fenster->startparameter();
    }
    // Sends a whole click: move, press, release at one point. The cast to int drops fractions,
    // which costs nothing as long as the tables use whole pixels.
    void klick(QPointF p)
    {
        // A user's clicks lie further apart than the crosshair timer and the double click.
        pw.fadenkreuz_ungueltig = 0;
        fenster::eingabe.doppelklick_wartet = 0;
        // The move comes first so that the tool has seen the cursor at this point before the press
        // arrives there.
        maus(QEvent::MouseMove, int(p.x()), int(p.y()));
        maus(QEvent::MouseButtonPress, int(p.x()), int(p.y()));
        maus(QEvent::MouseButtonRelease, int(p.x()), int(p.y()));
    }
    // Ends with the button still down, so that the caller can read the status line in the middle
    // of the drag. The caller has to send the matching MouseButtonRelease itself.
    void ziehen(QPointF von, QPointF nach)
    {
        pw.fadenkreuz_ungueltig = 0;
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, int(von.x()), int(von.y()));
        maus(QEvent::MouseButtonPress, int(von.x()), int(von.y()));
        maus(QEvent::MouseMove, int(nach.x()), int(nach.y()));
    }
    // Sends no press, so the tool stays in its current stage; the double click state therefore
    // needs no reset here.
    void bewegen(QPointF p)
    {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, int(p.x()), int(p.y()));
    }
    // Field i (1..5) of the status line as shown.
    std::string feld(int i) const
    {
        // Fields start at column 2 and are 23 characters wide: field 1 at 2, field 2 at 25, field
        // 5 at 94. Positions count QString characters, so an umlaut or degree sign takes one
        // column, although it is two bytes in the returned UTF-8.
        const QString t = fenster->statusanzeige()->text();
        // Each field keeps its column; a longer one takes from the gap after it.
        QString f = t.mid(2 + 23 * (i - 1), 23);
        while (f.endsWith(' ')) f.chop(1);
        // Just the trailing blanks are gone by now. A leading blank belongs to the text, as in "
        // Radius 1: ", and an unused field comes back as an empty string.
        return f.toStdString();
    }
    // The circle at (500, 150) selected with the pointer tool.
    void kreis_waehlen()
    {
        // Choosing the tool again puts it at its start, whatever the test did before. Callers that
        // select repeatedly clear the old selection first.
        starten_mit(fnr::markieren);
        klick({535, 115});
        ASSERT_EQ(pw.auswahl_vorhanden, 1);
    }
};

// One row: start the tool, make the clicks, move to ziel, compare five fields. groessen holds the
// full texts of fields 3 to 5, and an empty string demands a blank field. With punkt unset the
// coordinates are expected at ziel itself; it is ohne_koordinaten that demands blank coordinate
// fields. vorher changes settings for the row before the tool starts.
struct Fall {
    const char* name;
    int funktion;
    std::vector<QPointF> klicks; // presses before the move
    QPointF ziel;                // the move the line is read after
    std::array<std::string, 3> groessen;
    std::optional<QPointF> punkt = {}; // the stage's point when the tool moves the cursor; none: no coordinates
    bool ohne_koordinaten = false;
    std::function<void()> vorher = {};
};

// Every row of the size tables, stage by stage.
TEST_F(Statuszeile, JederFeldwertFolgtDerFormelSeinerZeile)
{
    // 100² - 50² = 7500, so the tangent is about 86.60 pixels or 8.66 m long. The cursor (600,
    // 150) is 100 pixels right of the centre, the tangent touches the circle near (525, 106.7),
    // and from there to the cursor it falls by 30 degrees, which is shown as 330.
    const double wurzel_75 = std::sqrt(7500.0); // tangent from 100 px off a circle of radius 50
    // Most points form 3-4-5 triangles: from (100, 100) to (130, 60) is 30 right and 40 up, so 50
    // pixels, "5.00 m" and 53.13 degrees; the same step downwards gives 360 - 53.13 = 306.87, but
    // -53.13 for strecke_messen. Tools that draw about a centre show twice the step, so 50 becomes
    // 100. Dimension line rows show bare world units: 40 pixels * 2 = "80.00 mm". The number of
    // clicks sets the stage: none is stage 1, three are stage 4.
    const Fall faelle[] = {
        // Stage 1: the cursor's coordinates, no sizes.
        {"Linie Stufe 1", fnr::linie, {}, {130, 60}, {"", "", ""}},
        {"Strecken messen Stufe 1", fnr::strecke_messen, {}, {135, 65}, {"", "", ""}},
        {"Wand Stufe 1", fnr::wand, {}, {140, 70}, {"", "", ""}},
        {"Maße addieren Stufe 1", fnr::masse_addieren, {}, {145, 75}, {"", "", ""}},
        // Stage 2: length and angle from the first point to the cursor.
        {"Linie", fnr::linie, {{100, 100}}, {130, 60}, {laenge("Länge: ", 50), winkel("Winkel: ", 53.13), ""}},
        {"Linie achsparallel", fnr::linie_achsen, {{100, 100}}, {150, 110}, {laenge("Länge: ", 50), winkel("Winkel: ", 0), ""}, QPointF{150, 100}},
        {"Horizontale Hilfslinie", fnr::hilfslinie_horizontal, {{100, 100}}, {150, 110}, {laenge("Länge: ", 50), winkel("Winkel: ", 0), ""}, QPointF{150, 100}},
        {"Vertikale Hilfslinie", fnr::hilfslinie_vertikal, {{100, 100}}, {110, 150}, {laenge("Länge: ", 50), winkel("Winkel: ", 270), ""}, QPointF{100, 150}},
        {"Wand", fnr::wand, {{100, 100}}, {150, 100}, {laenge("Länge: ", 50), winkel("Winkel: ", 0), ""}},
        {"Polygonzug", fnr::polygonzug, {{100, 100}}, {130, 60}, {laenge("Länge: ", 50), winkel("Winkel: ", 53.13), ""}},
        {"Fläche Polygon", fnr::flaeche_polygon, {{100, 100}}, {130, 140}, {laenge("Länge: ", 50), winkel("Winkel: ", 306.87), ""}},
        {"Linie vom Mittelpunkt", fnr::linie_mittelpunkt, {{200, 200}}, {230, 240}, {laenge("Länge: ", 100), winkel("Winkel: ", 306.87), ""}},
        {"Parallelogramm", fnr::parallelogramm, {{100, 100}}, {150, 100}, {laenge("Länge: ", 50), winkel("Winkel: ", 0), ""}},
        {"Konus", fnr::konus, {{100, 100}}, {100, 50}, {laenge("Länge: ", 50), winkel("Winkel: ", 90), ""}},
        {"Fläche Parallelogramm", fnr::flaeche_parallelogramm, {{100, 100}}, {50, 100}, {laenge("Länge: ", 50), winkel("Winkel: ", 180), ""}},
        {"Fläche Konus", fnr::flaeche_konus, {{100, 100}}, {100, 150}, {laenge("Länge: ", 50), winkel("Winkel: ", 270), ""}},
        {"Mittige Linie", fnr::mittige_linie, {{100, 100}}, {130, 140}, {laenge("Länge: ", 50), winkel("Winkel: ", 306.87), ""}},
        {"Hilfslinie", fnr::hilfslinie, {{100, 100}}, {130, 60}, {laenge("Länge: ", 50), winkel("Winkel: ", 53.13), ""}},
        {"Koordinatensystem drehen", fnr::koordinatensystem_drehen, {{100, 100}}, {100, 150}, {"", winkel("Winkel: ", 270), ""}},
        // The line at an angle and the perpendicular guide line slide on their line; no angle.
        {"Winkel konstruieren", fnr::winkel_konstruieren, {{200, 300}}, {230, 250}, {laenge("Länge: ", 50), "", ""}, QPointF{200, 250}},
        {"Senkrechte Hilfslinie", fnr::hilfslinie_senkrecht, {{200, 300}}, {230, 250}, {laenge("Länge: ", 50), "", ""}, QPointF{200, 250}},
        {"Winklige Hilfslinie", fnr::hilfslinie_winklig, {{200, 300}}, {230, 250}, {laenge("Länge: ", 50), "", ""}, QPointF{200, 250}},
        // Width and height; doubled about the centre.
        {"Rechteck", fnr::rechteck, {{100, 100}}, {160, 140}, {laenge("Breite: ", 60), laenge("Höhe: ", 40), ""}},
        {"Fläche Rechteck", fnr::flaeche_rechteck, {{100, 100}}, {40, 60}, {laenge("Breite: ", 60), laenge("Höhe: ", 40), ""}},
        {"Linienkreuz", fnr::linienkreuz, {{200, 200}}, {260, 240}, {laenge("Breite: ", 120), laenge("Höhe: ", 80), ""}},
        {"Rechteck vom Mittelpunkt", fnr::rechteck_mittelpunkt, {{200, 200}}, {260, 240}, {laenge("Breite: ", 120), laenge("Höhe: ", 80), ""}},
        {"Fläche Rechteck vom Mittelpunkt", fnr::flaeche_rechteck_mittelpunkt, {{200, 200}}, {260, 240}, {laenge("Breite: ", 120), laenge("Höhe: ", 80), ""}},
        {"Raum", fnr::raum, {{100, 100}}, {160, 140}, {"L: " + zahl(6), "B: " + zahl(4), ""}},
        // Radius or diameter.
        {"Kreis", fnr::kreis, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Kreisbogen", fnr::kreisbogen, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Kreisbogen im Uhrzeigersinn", fnr::kreisbogen_uhrzeigersinn, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Vollkreis", fnr::flaeche_vollkreis, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Fläche Kreisbogen", fnr::flaeche_kreisbogen, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Fläche Kreisbogen im Uhrzeigersinn", fnr::flaeche_kreisbogen_uhrzeigersinn, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Ring", fnr::flaeche_ring, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Ringsegment", fnr::flaeche_ringsegment, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Kreis über Durchmesser", fnr::kreis_durchmesser, {{200, 200}}, {260, 280}, {laenge("Durchmesser: ", 100), "", ""}},
        {"Vollkreis über Durchmesser", fnr::flaeche_vollkreis_durchmesser, {{200, 200}}, {260, 280}, {laenge("Durchmesser: ", 100), "", ""}},
        {"Vieleck", fnr::vieleck, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Fläche Vieleck", fnr::flaeche_vieleck, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Stern", fnr::stern, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Fläche Stern", fnr::flaeche_stern, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Hilfskreis", fnr::hilfskreis, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Kreisverlauf", fnr::verlauf_kreis, {{200, 200}}, {230, 240}, {laenge("Radius: ", 50), "", ""}},
        {"Konzentrischer Kreis", fnr::konzentrischer_kreis, {{550, 150}}, {570, 150}, {laenge("Radius: ", 70), "", ""}},
        // Two radii.
        {"Ellipse", fnr::ellipse, {{200, 200}}, {260, 240}, {laenge("X-Radius: ", 60), laenge("Y-Radius: ", 40), ""}},
        {"Ellipsenbogen", fnr::ellipsenbogen, {{200, 200}}, {260, 240}, {laenge("X-Radius: ", 60), laenge("Y-Radius: ", 40), ""}},
        {"Ellipsenbogen im Uhrzeigersinn", fnr::ellipsenbogen_uhrzeigersinn, {{200, 200}}, {260, 240}, {laenge("X-Radius: ", 60), laenge("Y-Radius: ", 40), ""}},
        {"Fläche Ellipse", fnr::flaeche_ellipse, {{200, 200}}, {260, 240}, {laenge("X-Radius: ", 60), laenge("Y-Radius: ", 40), ""}},
        {"Fläche Ellipsenbogen", fnr::flaeche_ellipsenbogen, {{200, 200}}, {260, 240}, {laenge("X-Radius: ", 60), laenge("Y-Radius: ", 40), ""}},
        {"Fläche Ellipsenbogen im Uhrzeigersinn", fnr::flaeche_ellipsenbogen_uhrzeigersinn, {{200, 200}}, {260, 240}, {laenge("X-Radius: ", 60), laenge("Y-Radius: ", 40), ""}},
        {"Ellipse im Rechteck", fnr::ellipse_rechteck, {{200, 200}}, {260, 240}, {laenge("X-Radius: ", 30), laenge("Y-Radius: ", 20), ""}},
        {"Fläche Ellipse im Rechteck", fnr::flaeche_ellipse_rechteck, {{200, 200}}, {260, 240}, {laenge("X-Radius: ", 30), laenge("Y-Radius: ", 20), ""}},
        // From the point on the reference line.
        {"Lot fällen", fnr::lot_faellen, {{200, 300}}, {230, 250}, {laenge("Länge: ", 50), "", ""}, QPointF{200, 250}},
        {"Parallele", fnr::parallele, {{200, 300}}, {230, 260}, {laenge("Abstand: ", 40), "", ""}},
        {"Parallelogramm erweitern", fnr::parallelogramm_erweitern, {{200, 300}}, {230, 260}, {laenge("Abstand: ", 40), "", ""}},
        {"Parallele Hilfslinie", fnr::hilfslinie_parallel, {{200, 300}}, {230, 260}, {laenge("Abstand: ", 40), "", ""}},
        {"Mittige Linie teilen", fnr::mittige_linie, {{100, 100}, {200, 100}}, {130, 140}, {laenge("Länge: ", 40), "", ""}, QPointF{150, 140}},
        {"Mittige Hilfslinie teilen", fnr::hilfslinie_mittig, {{100, 100}, {200, 100}}, {130, 140}, {laenge("Länge: ", 40), "", ""}, QPointF{150, 140}},
        {"Tangente", fnr::tangente_kreis, {{535, 115}}, {600, 150}, {laenge("Länge: ", wurzel_75), winkel("Winkel: ", 330), ""}},
        // Measuring: the points are view pixels, distances in world units.
        {"Strecken messen", fnr::strecke_messen, {{100, 100}}, {130, 140}, {laenge("Länge: ", 50), winkel("Winkel: ", -53.13), ""}},
        {"Automatische Maßkette", fnr::masskette_automatisch, {{100, 100}}, {130, 60}, {laenge("Länge: ", 50), winkel("Winkel: ", 53.13), ""}},
        {"Maßkette senkrecht", fnr::masskette_senkrecht, {{200, 300}}, {230, 250}, {laenge("Länge: ", 50), winkel("Winkel: ", 90), ""}, QPointF{200, 250}},
        {"Linie bemaßen", fnr::linie_bemassen, {{200, 300}}, {230, 260}, {"Abstand: " + zahl(80 * ebenenmassstab * faktor) + " m", "", ""}, QPointF{230, 260}},
        {"Durchmesserbemaßung", fnr::durchmesserbemassung, {{550, 150}}, {520, 110}, {"Abstand: " + zahl(80 * ebenenmassstab * faktor) + " m", "", ""}},
        // Measuring tools without sizes: the coordinates follow their point.
        {"Flächen messen", fnr::flaeche_messen, {{100, 100}}, {130, 60}, {"", "", ""}},
        {"Maßpfeil für Länge", fnr::masspfeil_laenge, {{200, 300}}, {230, 250}, {"", "", ""}},
        {"Bogenlänge", fnr::bogenlaenge, {{500, 350}}, {500, 330}, {"Abstand: 40.00 mm", "", ""}, {}, true},
        // Stage 3.
        {"Kreisbogen Anfang", fnr::kreisbogen, {{200, 200}, {250, 200}}, {200, 150}, {winkel("Anfangswinkel: ", 90), "", ""}},
        {"Kreisbogen im Uhrzeigersinn Anfang", fnr::kreisbogen_uhrzeigersinn, {{200, 200}, {250, 200}}, {200, 150}, {winkel("Anfangswinkel: ", 90), "", ""}},
        {"Fläche Kreisbogen Anfang", fnr::flaeche_kreisbogen, {{200, 200}, {250, 200}}, {200, 150}, {winkel("Anfangswinkel: ", 90), "", ""}},
        {"Fläche Kreisbogen im Uhrzeigersinn Anfang", fnr::flaeche_kreisbogen_uhrzeigersinn, {{200, 200}, {250, 200}}, {200, 150}, {winkel("Anfangswinkel: ", 90), "", ""}},
        {"Ellipsenbogen Anfang", fnr::ellipsenbogen, {{200, 200}, {260, 240}}, {200, 150}, {winkel("Anfangswinkel: ", 90), "", ""}},
        {"Ellipsenbogen im Uhrzeigersinn Anfang", fnr::ellipsenbogen_uhrzeigersinn, {{200, 200}, {260, 240}}, {200, 150}, {winkel("Anfangswinkel: ", 90), "", ""}},
        {"Fläche Ellipsenbogen Anfang", fnr::flaeche_ellipsenbogen, {{200, 200}, {260, 240}}, {200, 150}, {winkel("Anfangswinkel: ", 90), "", ""}},
        {"Fläche Ellipsenbogen im Uhrzeigersinn Anfang", fnr::flaeche_ellipsenbogen_uhrzeigersinn, {{200, 200}, {260, 240}}, {200, 150}, {winkel("Anfangswinkel: ", 90), "", ""}},
        {"Parallelogramm Seite", fnr::parallelogramm, {{100, 100}, {150, 100}}, {180, 140}, {laenge("Länge: ", 50), winkel("Winkel: ", 306.87), ""}},
        {"Konus Seite", fnr::konus, {{100, 100}, {150, 100}}, {180, 140}, {laenge("Länge: ", 50), winkel("Winkel: ", 306.87), ""}},
        {"Fläche Parallelogramm Seite", fnr::flaeche_parallelogramm, {{100, 100}, {150, 100}}, {180, 140}, {laenge("Länge: ", 50), winkel("Winkel: ", 306.87), ""}},
        {"Fläche Konus Seite", fnr::flaeche_konus, {{100, 100}, {150, 100}}, {180, 140}, {laenge("Länge: ", 50), winkel("Winkel: ", 306.87), ""}},
        {"Parallele Hilfslinie Strecke", fnr::hilfslinie_parallel, {{200, 300}, {230, 260}}, {280, 260}, {laenge("Länge: ", 50), "", ""}},
        {"Parallele Hilfslinie fest Strecke", fnr::hilfslinie_parallel_abstand, {{200, 300}, {230, 250}}, {230, 210}, {laenge("Länge: ", 50), "", ""},
         {}, false, [] { pw.hilfslinienabstand = 4 / model::anzeigefaktor(); }},
        // The leader's shoulder snaps to whole steps of 10 world units.
        {"Maßpfeil für Länge Schulter", fnr::masspfeil_laenge, {{200, 300}, {230, 250}}, {262, 240}, {"", "", ""}, QPointF{260, 240}},
        {"Strecke messen Maßlinie", fnr::strecke_messen, {{100, 100}, {200, 100}}, {150, 140}, {"Abstand: 80.00 mm", "", ""}, {}, true},
        {"Maßkette Maßlinie", fnr::masskette, {{100, 100}, {200, 100}}, {150, 140}, {"Abstand: 80.00 mm", "", ""}, {}, true},
        {"Mehrfachbemaßung Maßlinie", fnr::mehrfachbemassung, {{100, 100}, {200, 100}}, {150, 140}, {"Abstand: 80.00 mm", "", ""}, {}, true},
        {"Automatische Maßkette Maßlinie", fnr::masskette_automatisch, {{100, 100}, {200, 100}}, {150, 140}, {"Abstand: 80.00 mm", "", ""}, {}, true},
        {"Maßkette senkrecht Maßlinie", fnr::masskette_senkrecht, {{200, 300}, {200, 250}}, {240, 270}, {"Abstand: 80.00 mm", "", ""}, {}, true},
        {"Ring Radien", fnr::flaeche_ring, {{200, 200}, {250, 200}}, {230, 200}, {laenge(" Radius 1: ", 50), laenge(" Radius 2: ", 30), ""}},
        {"Ringsegment Radien", fnr::flaeche_ringsegment, {{200, 200}, {250, 200}}, {200, 170}, {laenge(" Radius 1: ", 50), laenge(" Radius 2: ", 30), winkel("Anfangswinkel: ", 90)}},
        {"Stern Radien", fnr::stern, {{200, 200}, {250, 200}}, {230, 200}, {laenge(" Radius 1: ", 50), laenge(" Radius 2: ", 30), ""}},
        {"Fläche Stern Radien", fnr::flaeche_stern, {{200, 200}, {250, 200}}, {230, 200}, {laenge(" Radius 1: ", 50), laenge(" Radius 2: ", 30), ""}},
        // The measure text placed by hand: the coordinates follow it.
        {"Strecke messen Platzierung", fnr::strecke_messen, {{100, 100}, {200, 100}, {150, 140}}, {170, 180}, {"", "", ""},
         {}, false, [] { pw.masszahl_manuell = 1; }},
        // Stage 4.
        {"Kreisbogen Ende", fnr::kreisbogen, {{200, 200}, {250, 200}, {200, 150}}, {150, 200}, {winkel("Anfangswinkel: ", 90), winkel("Endwinkel: ", 180), ""}},
        {"Kreisbogen im Uhrzeigersinn Ende", fnr::kreisbogen_uhrzeigersinn, {{200, 200}, {250, 200}, {200, 150}}, {150, 200}, {winkel("Anfangswinkel: ", 90), winkel("Endwinkel: ", 180), ""}},
        {"Fläche Kreisbogen im Uhrzeigersinn Ende", fnr::flaeche_kreisbogen_uhrzeigersinn, {{200, 200}, {250, 200}, {200, 150}}, {150, 200}, {winkel("Anfangswinkel: ", 90), winkel("Endwinkel: ", 180), ""}},
        {"Ellipsenbogen Ende", fnr::ellipsenbogen, {{200, 200}, {260, 240}, {200, 150}}, {150, 200}, {winkel("Anfangswinkel: ", 90), winkel("Endwinkel: ", 180), ""}},
        {"Ellipsenbogen im Uhrzeigersinn Ende", fnr::ellipsenbogen_uhrzeigersinn, {{200, 200}, {260, 240}, {200, 150}}, {150, 200}, {winkel("Anfangswinkel: ", 90), winkel("Endwinkel: ", 180), ""}},
        {"Fläche Ellipsenbogen Ende", fnr::flaeche_ellipsenbogen, {{200, 200}, {260, 240}, {200, 150}}, {150, 200}, {winkel("Anfangswinkel: ", 90), winkel("Endwinkel: ", 180), ""}},
        {"Fläche Ellipsenbogen im Uhrzeigersinn Ende", fnr::flaeche_ellipsenbogen_uhrzeigersinn, {{200, 200}, {260, 240}, {200, 150}}, {150, 200}, {winkel("Anfangswinkel: ", 90), winkel("Endwinkel: ", 180), ""}},
        {"Fläche Kreisbogen Ende", fnr::flaeche_kreisbogen, {{200, 200}, {250, 200}, {200, 150}}, {150, 200}, {winkel("Anfangswinkel: ", 90), winkel("Endwinkel: ", 180), ""}},
        {"Ringsegment Ende", fnr::flaeche_ringsegment, {{200, 200}, {250, 200}, {200, 170}}, {170, 200}, {winkel("Anfangswinkel: ", 90), winkel("Endwinkel: ", 180), ""}},
        {"Winkelhalbierende", fnr::winkelhalbierende, {{150, 300}, {250, 150}, {220, 270}}, {190, 240}, {laenge("Länge: ", std::hypot(30, 30)), "", ""}},
    };
    // The rows share one window and one pw, so each has to leave the tool ended. The checks inside
    // are EXPECTs, so a failing row does not keep the later ones from running, and the trace names
    // the row.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Reset ahead of vorher, so that a row can still set it to 1 for itself and the next row
        // starts from 0 again. Other settings changed by a vorher are not reset here and stay for
        // the rows after it.
        pw.masszahl_manuell = 0;
        // Calling an empty std::function throws, and most rows have none.
        if (f.vorher) f.vorher();
        starten_mit(f.funktion);
        for (const QPointF& p : f.klicks) klick(p);
        // Without a press, so the fields are read while the stage reached by the clicks is still
        // open.
        bewegen(f.ziel);
        // Tools that slide on a line supply their own point: linie_achsen with the cursor at (150,
        // 110) expects (150, 100), while the sizes are those of that corrected point.
        const QPointF p = f.punkt.value_or(f.ziel);
        EXPECT_EQ(feld(1), f.ohne_koordinaten ? "" : x_text(p.x()));
        EXPECT_EQ(feld(2), f.ohne_koordinaten ? "" : y_text(p.y()));
        // Index 0 to 2 in the row is field 3 to 5 on the line; the message gives the field number.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(feld(3 + i), f.groessen[size_t(i)]) << "Feld " << 3 + i;
        // Drops the unfinished figure, so that the next row begins at stage 1 and the drawing
        // keeps just the elements from SetUp.
        fenster::escape_taste();
    }
}

// Polar coordinates: the distance and the direction from the origin to the
// stage's point, for a drawn, a measured and a constructed point.
TEST_F(Statuszeile, PolareKoordinatenVomUrsprung)
{
    pw.koordinatenanzeige = 2;
    // ziel is where the mouse goes and punkt is the point the tool makes of it. The two differ for
    // lot_faellen, where the cursor is moved onto the perpendicular.
    struct Polar {
        const char* name;
        int funktion;
        std::vector<QPointF> klicks;
        QPointF ziel, punkt;
    };
    // First row: 30 right of the origin and 140 above it gives 143.18 pixels, "14.32 m", and 77.91
    // degrees. The last point lies below the origin, so it covers the wrap of negative angles.
    const Polar faelle[] = {
        {"Linie", fnr::linie, {{100, 100}}, {130, 60}, {130, 60}},
        {"Strecken messen", fnr::strecke_messen, {{100, 100}}, {130, 140}, {130, 140}},
        {"Lot fällen", fnr::lot_faellen, {{200, 300}}, {230, 250}, {200, 250}},
    };
    for (const Polar& f : faelle) {
        SCOPED_TRACE(f.name);
        starten_mit(f.funktion);
        for (const QPointF& p : f.klicks) klick(p);
        bewegen(f.ziel);
        const double dx = f.punkt.x() - ursprung_x, dy = f.punkt.y() - ursprung_y;
        // dy is negated because view y points down, while angles are counted counter-clockwise
        // from the right.
        double phi = std::atan2(-dy, dx) * 180 / M_PI;
        // atan2 returns negative angles below the axis, but the line shows 0 to 360: the point
        // (200, 250) gives -26.57, which becomes 333.43.
        if (phi < 0) phi += 360;
        EXPECT_EQ(feld(1), laenge("Abstand: ", std::hypot(dx, dy)));
        EXPECT_EQ(feld(2), winkel("Winkel: ", phi));
        fenster::escape_taste();
    }
}

// The pointer tool: the grips show the box the drag will make and the
// resize percentage, a move the offset from the grabbed point, a turn the
// angle about the selection's centre. The circle's box runs from (450, 100)
// to (550, 200).
TEST_F(Statuszeile, GriffeVerschiebenUndDrehen)
{
    // breite and hoehe are the expected box in view pixels. The untouched box is 100 by 100, so a
    // pixel size and its percentage are the same number.
    struct Griff {
        const char* name;
        QPointF griff, ziel;
        double breite, hoehe, prozent;
    };
    // Corner grips keep the box square: pulling (550, 200) to (600, 260) would make it 150 wide
    // and 160 high, and 150 is expected for both. Side grips change one direction: the top one
    // moved from y = 100 to 70 gives 200 - 70 = 130 in height, the width stays 100, and the
    // sideways part of the move has no effect.
    const Griff griffe[] = {
        {"rechts unten", {550, 200}, {600, 260}, 150, 150, 150},
        {"links unten", {450, 200}, {420, 230}, 130, 130, 130},
        {"links oben", {450, 100}, {470, 90}, 80, 80, 80},
        {"rechts oben", {550, 100}, {530, 90}, 80, 80, 80},
        {"oben", {500, 100}, {520, 70}, 100, 130, 130},
        {"unten", {500, 200}, {480, 230}, 100, 130, 130},
        {"links", {450, 150}, {420, 170}, 130, 100, 130},
        {"rechts", {550, 150}, {580, 130}, 130, 100, 130},
    };
    for (const Griff& g : griffe) {
        SCOPED_TRACE(g.name);
        kreis_waehlen();
        ziehen(g.griff, g.ziel);
        // The coordinates follow the cursor itself, even where the box does not reach it, as in
        // the first row.
        EXPECT_EQ(feld(1), x_text(g.ziel.x()));
        EXPECT_EQ(feld(2), y_text(g.ziel.y()));
        EXPECT_EQ(feld(3), laenge("Breite: ", g.breite));
        EXPECT_EQ(feld(4), laenge("Höhe: ", g.hoehe));
        EXPECT_EQ(feld(5), "Größe: " + zahl(g.prozent) + "%");
        // Escape comes before the release, so the drag is given up and not carried out. Each row
        // needs the circle in its first size, because the grip positions are fixed numbers.
        fenster::escape_taste();
        // Pairs with the press that ziehen left open; without it the next row would start with the
        // button still held.
        maus(QEvent::MouseButtonRelease, int(g.ziel.x()), int(g.ziel.y()));
        model::auswahl_aufheben(pw.funktionsnummer);
    }

    // Moving the selection: from the grabbed point on the circle.
    kreis_waehlen();
    // The offset counts from the grabbed point, 565 - 535 = 30, and upwards is positive, 115 - 75
    // = 40, so the fields read 3.00 m and 4.00 m.
    ziehen({535, 115}, {565, 75});
    // The test never starts this tool: dragging the selected circle away from its grips switches
    // the function number from markieren to verschieben.
    EXPECT_EQ(pw.funktionsnummer, fnr::verschieben);
    EXPECT_EQ(feld(3), laenge("dx: ", 30));
    EXPECT_EQ(feld(4), laenge("dy: ", 40));
    fenster::escape_taste();
    maus(QEvent::MouseButtonRelease, 565, 75);
    model::auswahl_aufheben(pw.funktionsnummer);

    // An end point of the selected line follows the cursor.
    starten_mit(fnr::markieren);
    // The middle of the horizontal line, 150 pixels from either end, so the click picks the line
    // as a whole and not an end point.
    klick({250, 300});
    // The drag below grabs an end point, which needs the line open for single editing. Here the
    // ASSERT stands in the test body, so a failure ends the test.
    ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
    ziehen({400, 300}, {430, 260});
    EXPECT_EQ(pw.funktionsnummer, fnr::bearbeitungspunkt_verschieben);
    EXPECT_EQ(feld(1), x_text(430));
    EXPECT_EQ(feld(3), laenge("dx: ", 30));
    EXPECT_EQ(feld(4), laenge("dy: ", 40));
    fenster::escape_taste();
    maus(QEvent::MouseButtonRelease, 430, 260);
    model::auswahl_aufheben(pw.funktionsnummer);

    // Turning: the angle from the centre of the selection to the cursor.
    kreis_waehlen();
    // Started after the selection is made, since turning works on what is selected; the selection
    // has to survive the change of tool.
    starten_mit(fnr::drehen);
    // A move is enough, no click is needed: (550, 100) is 50 right and 50 above the centre (500,
    // 150), hence 45 degrees.
    bewegen({550, 100});
    EXPECT_EQ(feld(3), winkel("Winkel: ", 45));
}

} // namespace

