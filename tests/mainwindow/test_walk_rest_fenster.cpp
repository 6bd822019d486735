// Selection, attribute and view commands walked in the running window on the
// cases earlier window tests leave out: the display switches and symbol
// groups under a frame, crossing frames and fences on nested groups, locks
// across undo, layer numbers after a layer or sub-layer is deleted, the
// transparency button, and a shape being entered across the zoom commands.

#include "gang_test.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "mainwindow/panel_text.h"
#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "platform/inidatei.h"
#include "platform/system.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/bereichsauswahl.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/ebenen.h"
#include "model/funktionen.h"
#include "model/gruppen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using model::pw;

namespace {

class Restgang : public Befehlsgang {
protected:
    void SetUp() override
    {
        Befehlsgang::SetUp();
        neu();
    }
    bool haken(const char* name)
    {
        QAction* a = fenster->aktion(QLatin1String(name));
        return a && a->isChecked();
    }

    static int32_t linie(double x1, double y1, double x2, double y2)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        return gestempelt();
    }
    static void punkte(std::initializer_list<std::pair<double, double>> p)
    {
        pw.polygonpunktanzahl = 0;
        for (auto [x, y] : p) {
            ++pw.polygonpunktanzahl;
            pw.polygonpunkte_x[pw.polygonpunktanzahl] = x;
            pw.polygonpunkte_y[pw.polygonpunktanzahl] = y;
        }
    }
    // A rectangle area in view units, filled (negative style) or not.
    static int32_t flaeche(double x1, double y1, double x2, double y2, int16_t stil)
    {
        model::schritt_beginnen();
        punkte({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
        const int16_t vorher = pw.aktueller_linienstil;
        pw.aktueller_linienstil = stil;
        model::polygon_hinzufuegen(0);
        pw.aktueller_linienstil = vorher;
        return gestempelt();
    }
    // Groups the given positions (grouping moves them to the end).
    static void gruppieren(std::initializer_list<int32_t> positionen)
    {
        model::auswahl_aufheben(pw.funktionsnummer);
        for (int32_t p : positionen) model::auswahlmarke_setzen(p, 1);
        model::auswahl_auswerten();
        model::auswahl_gruppieren();
        model::auswahl_aufheben(pw.funktionsnummer);
    }
    static int32_t letzte_der_art(model::Tobjektart art)
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == art) r = p;
        return r;
    }
    void leerklick() { klick(560, 520); }
};

} // namespace

namespace {
// One element in the square 200..300 of the surface (view units), made as
// the tools make it; returns its position (for a group, its begin).
int32_t im_quadrat(const std::string& art)
{
    model::schritt_beginnen();
    const double z = pw.zoomfaktor;
    auto stempeln = [] {
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    };
    auto rechteck = [] {
        pw.polygonpunktanzahl = 4;
        const double x[] = {210, 290, 290, 210}, y[] = {220, 220, 280, 280};
        for (int i = 0; i < 4; ++i) pw.polygonpunkte_x[i + 1] = x[i], pw.polygonpunkte_y[i + 1] = y[i];
    };
    auto mit_stil = [](int16_t stil, auto&& hinzufuegen) {
        const int16_t vorher = pw.aktueller_linienstil;
        pw.aktueller_linienstil = stil;
        hinzufuegen();
        pw.aktueller_linienstil = vorher;
    };
    if (art == "line") {
        model::linie_hinzufuegen(0, 210, 220, 290, 280);
    } else if (art == "dimension") {
        model::bemassung_hinzufuegen(2, 0, 210, 280, 290, 280, 210, 260, 290, 260, 0, 0);
    } else if (art == "picture") {
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        auto e = [z](double v, double versatz) { return v + versatz / z; };
        model::bitmap_hinzufuegen(0, bild, e(210, pw.versatz_x), e(210, pw.versatz_y), e(290, pw.versatz_x),
                                  e(210, pw.versatz_y), e(210, pw.versatz_x), e(290, pw.versatz_y), 0);
    } else if (art == "text") {
        model::text_hinzufuegen(QStringLiteral("Wand"), QStringLiteral("Arial"), 220, 260, float(20 * z), 0, 0, 0, 0,
                                0, 0, 0, 0, 0);
    } else if (art == "flow text") {
        pw.fliesstext_zeilen[1] = QStringLiteral("Raum");
        pw.fliesstext_formate[1] = QStringLiteral("0000");
        model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, 220, 230, float(60 * z), float(15 * z), 0, 0, 0, 0,
                                      0, 0, 0, 100);
    } else if (art == "gradient") {
        rechteck();
        model::verlauf_hinzufuegen(1, 0, 0xFFFFFF, 0, 0);
    } else if (art == "outline") {
        rechteck();
        mit_stil(1, [] { model::polygon_hinzufuegen(0); });
    } else if (art == "filled") {
        rechteck();
        mit_stil(-1, [] { model::polygon_hinzufuegen(0); });
    } else if (art == "hatched") {
        rechteck();
        mit_stil(-1, [] { model::polygon_hinzufuegen(0); });
        model::schraffurname_setzen(pw.einfuegeposition, QStringLiteral("Beton"));
    } else if (art == "filled arc") {
        mit_stil(-1, [] { model::bogen_hinzufuegen(0, 250, 250, 35, 35, 0, 360, 0); });
    } else if (art == "filled Bezier") {
        mit_stil(-1, [] { model::bezier_hinzufuegen(0, 210, 280, 230, 210, 270, 210, 290, 280); });
    } else if (art == "filled spline") {
        pw.polygonpunktanzahl = 4;
        const double x[] = {210, 240, 260, 290}, y[] = {280, 220, 220, 280};
        for (int i = 0; i < 4; ++i) pw.polygonpunkte_x[i + 1] = x[i], pw.polygonpunkte_y[i + 1] = y[i];
        mit_stil(-1, [] { model::spline_hinzufuegen(0); });
    } else { // a group of two lines named `art`
        model::linie_hinzufuegen(0, 210, 220, 240, 280);
        stempeln();
        model::linie_hinzufuegen(0, 260, 220, 290, 280);
        stempeln();
        model::alle_objekte_auswaehlen(pw.funktionsnummer);
        model::auswahl_auswerten();
        model::auswahl_gruppieren();
        model::auswahl_aufheben(pw.funktionsnummer);
        model::gruppe_datensatz(1)->name = QString::fromStdString(art);
        return 1;
    }
    return stempeln();
}
} // namespace

// The switches of "Sichtbare Elemente" decide what a frame may take: with a
// switch off, the kinds it hides stay out of a frame drawn around them, the
// kinds it does not hide are still taken. A symbol group (its name holds
// "SYM", "DRS", "SY2" or "DET") stays out while "Symbole" is off.
TEST_F(Restgang, SichtbarkeitsschalterHaltenIhreArtenAusDemRahmen)
{
    struct Fall {
        const char* art;
        const char* schalter;
        bool trotzdem_gewaehlt;
    };
    const Fall faelle[] = {
        {"dimension", "Vermaung1", false},
        {"picture", "Bitmaps1", false},
        {"text", "Beschriftungen1", false},
        {"flow text", "Beschriftungen1", false},
        {"line", "Beschriftungen1", true},
        {"gradient", "Farbverlufe1", false},
        {"filled", "Flchen1", false},
        {"hatched", "Flchen1", true},
        {"outline", "Flchen1", true},
        {"hatched", "Schraffuren1", false},
        {"filled", "Schraffuren1", true},
        {"filled arc", "Flchen1", false},
        {"filled Bezier", "Flchen1", false},
        {"filled spline", "Flchen1", false},
        {"Tuer_SYM", "Details1", false},
        {"drs_fenster", "Details1", false},
        {"Schrank", "Details1", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.art) + " / " + f.schalter);
        neu();
        const int32_t p = im_quadrat(f.art);
        knopf_klicken("Toolbutton9");
        ASSERT_TRUE(haken(f.schalter));
        leerklick();
        ziehen(150, 150, 350, 340);
        QApplication::processEvents();
        EXPECT_TRUE(model::auswahlmarke_lesen(p)) << "shown, it is taken";

        ausloesen(f.schalter);
        EXPECT_FALSE(haken(f.schalter));
        leerklick();
        ziehen(150, 150, 350, 340);
        QApplication::processEvents();
        EXPECT_EQ(model::auswahlmarke_lesen(p) != 0, f.trotzdem_gewaehlt);
        EXPECT_EQ(pw.auswahl_vorhanden == 1, f.trotzdem_gewaehlt);
        ausloesen(f.schalter);
        EXPECT_TRUE(haken(f.schalter));
    }
}

// Lines a (y 220), b (y 250) and c (y 280) in a nested group: a and the
// group of b and c. A frame dragged to the left that touches c alone takes
// the whole outer group; one dragged to the right takes a group only when
// the group's box lies inside. A fence takes the group when it holds every
// member and nothing of it otherwise. The line d beside is never touched.
TEST_F(Restgang, KreuzenUndZaunNehmenVerschachtelteGruppenGanzOderGarNicht)
{
    struct Fall {
        const char* name;
        std::vector<QPoint> zug; // two points: a frame; more: a fence
        bool gruppe;
    };
    const Fall faelle[] = {
        {"left frame through c", {{300, 270}, {270, 300}}, true},
        {"left frame through a", {{235, 210}, {225, 230}}, true},
        {"right frame around a and b", {{200, 200}, {250, 262}}, false},
        {"right frame around the group", {{200, 200}, {300, 300}}, true},
        {"fence around the group", {{195, 205}, {305, 205}, {305, 295}, {195, 295}}, true},
        {"fence around a and b", {{195, 205}, {255, 205}, {255, 265}, {195, 265}}, false},
        {"fence around b and c", {{195, 240}, {305, 240}, {305, 295}, {195, 295}}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        const int32_t a = linie(210, 220, 240, 220);
        const int32_t b = linie(210, 250, 240, 250);
        const int32_t c = linie(210, 280, 290, 280);
        gruppieren({b, c});
        gruppieren({1, 2, 3, 4, 5});
        const int32_t d = linie(400, 220, 450, 220);
        (void)a;
        knopf_klicken("Toolbutton9");
        leerklick();
        if (f.zug.size() == 2) {
            ziehen(f.zug[0], f.zug[1]);
            QApplication::processEvents();
        } else {
            // Closed by leaving the drawing; coming back would deselect.
            knopf("SpeedButton44");
            for (QPoint q : f.zug) klick(q);
            QEvent weg(QEvent::Leave);
            QApplication::sendEvent(fenster->Zeichenflaeche(), &weg);
        }
        std::vector<int32_t> erwartet;
        if (f.gruppe)
            for (int32_t p : aktuelle())
                if (p != d) erwartet.push_back(p);
        EXPECT_EQ(markiert(), erwartet);
        EXPECT_FALSE(model::auswahlmarke_lesen(d));
        if (!f.gruppe) continue;
        // Duplicated, the copy keeps the inner group.
        ausloesen("Duplizieren1");
        int anfaenge = 0;
        for (int32_t p : aktuelle()) anfaenge += model::objektart_lesen(p) == model::art_gruppenanfang;
        EXPECT_EQ(anfaenge, 4);
    }
}

// A lock belongs to its position, not to the history: undo and redo of the
// steps around it leave it in place, and locking is no step of its own.
// "Fixierung temporär deaktivieren" lets a frame take it while its check
// mark shows.
TEST_F(Restgang, FixierungUeberstehtUndoUndRedo)
{
    const int32_t a = linie(210, 220, 290, 220);
    const int32_t b = linie(210, 260, 290, 260);
    knopf_klicken("Toolbutton9");
    leerklick();
    ziehen(200, 210, 300, 230);
    QApplication::processEvents();
    ASSERT_EQ(markiert(), std::vector<int32_t>{a});
    ausloesen("Fixieren1");
    ASSERT_TRUE(model::fixiermarke_lesen(a));
    ausloesen("Undo1"); // takes b, the last step, not the lock
    EXPECT_FALSE(model::objekt_aktuell(b));
    EXPECT_TRUE(model::objekt_aktuell(a));
    EXPECT_TRUE(model::fixiermarke_lesen(a));
    ausloesen("Redo1");
    EXPECT_TRUE(model::objekt_aktuell(b));
    EXPECT_TRUE(model::fixiermarke_lesen(a));

    struct Fall {
        const char* name;
        bool deaktiviert;
    };
    for (const Fall f : {Fall{"lock on", false}, Fall{"lock set aside", true}, Fall{"lock on again", false}}) {
        SCOPED_TRACE(f.name);
        if (haken("Fixierungtemporrdeaktivieren1") != f.deaktiviert) ausloesen("Fixierungtemporrdeaktivieren1");
        EXPECT_EQ(haken("Fixierungtemporrdeaktivieren1"), f.deaktiviert);
        leerklick();
        ziehen(200, 200, 300, 300);
        QApplication::processEvents();
        EXPECT_EQ(model::auswahlmarke_lesen(a) != 0, f.deaktiviert);
        EXPECT_TRUE(model::auswahlmarke_lesen(b));
    }
}

// "Aktuelle Ebene löschen" takes the layer's elements away and moves every
// element of a later layer down by one; "Aktuelle Unterebene löschen" does
// the same for the sub-layers of the current layer only.
TEST_F(Restgang, LoeschenEinerEbeneRuecktDieNummernNach)
{
    struct Fall {
        const char* name;
        bool unterebene;
        // layer / sub-layer of the five lines before, and after (0: gone)
        std::vector<std::pair<int, int>> vorher, nachher;
    };
    const Fall faelle[] = {
        {"layer 3 of 4", false, {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {4, 1}}, {{1, 1}, {2, 1}, {0, 0}, {3, 2}, {3, 1}}},
        {"sub-layer 2 of layer 3",
         true,
         {{3, 1}, {3, 2}, {3, 3}, {4, 3}, {2, 3}},
         {{3, 1}, {0, 0}, {3, 2}, {4, 3}, {2, 3}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        for (int l = 1; l <= 4; ++l) {
            pw.ebenennamen[size_t(l)] = QStringLiteral("E%1").arg(l);
            for (int s = 1; s <= 3; ++s) pw.unterebenennamen[size_t(l)][size_t(s)] = QStringLiteral("U%1").arg(s);
        }
        std::vector<double> hoehen;
        for (auto [l, s] : f.vorher) {
            const int32_t p = linie(210, 200 + 10 * double(hoehen.size()), 290, 200 + 10 * double(hoehen.size()));
            model::ebene_setzen(p, uint8_t(l));
            model::objekt_unterebene_setzen(p, uint8_t(s));
            hoehen.push_back(model::linie_datensatz(p)->y1);
        }
        pw.aktuelle_ebene = 3;
        pw.aktuelle_unterebene = f.unterebene ? 2 : 1;
        pw.aktuelle_unterebenen[3] = pw.aktuelle_unterebene;
        // As the layer dialogs leave the window.
        fenster->ebenen_auffrischen();
        antworten = {platform::Antwort::ja};
        ausloesen(f.unterebene ? "AktuelleFolielschen1" : "AktuellenPlanteillschen1");
        // The deleted elements leave the drawing for good: the rest is found
        // by its height.
        for (size_t i = 0; i < hoehen.size(); ++i) {
            SCOPED_TRACE(i);
            int32_t gefunden = 0;
            for (int32_t p : aktuelle())
                if (model::objektart_lesen(p) == model::art_linie && model::linie_datensatz(p)->y1 == hoehen[i])
                    gefunden = p;
            const auto [l, s] = f.nachher[i];
            EXPECT_EQ(gefunden != 0, l != 0);
            if (l == 0 || gefunden == 0) continue;
            uint8_t e = 0, u = 0;
            model::ebene_lesen(gefunden, e);
            model::unterebene_lesen(gefunden, u);
            EXPECT_EQ(e, l);
            EXPECT_EQ(u, s);
        }
    }
}

// "Neue Transparenz zuweisen" beside the transparency field of the pointer
// bar gives its value to every selected area kind (filled or not) and to
// gradients; lines and texts keep theirs. One undo takes it back.
TEST_F(Restgang, TransparenzknopfGibtDenFlaechenartenDenWert)
{
    const char* arten[] = {"filled", "outline", "gradient", "filled arc", "filled Bezier", "filled spline", "line",
                           "text"};
    for (const char* art : arten) {
        SCOPED_TRACE(art);
        neu();
        const int32_t p = im_quadrat(art);
        const int32_t flaeche = im_quadrat("filled"); // the field shows with a filled area
        knopf_klicken("Toolbutton158"); // the pointer group with its bar
        leerklick();
        ziehen(150, 150, 350, 340);
        QApplication::processEvents();
        ASSERT_TRUE(model::auswahlmarke_lesen(p));
        auto* feld = fenster->findChild<QSpinBox*>(QStringLiteral("SpinEdit3"));
        auto* knopf39 = fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton39"));
        ASSERT_TRUE(feld && knopf39);
        // Shown in the pointer bar (the bar may fold it away at this width).
        auto* leiste = fenster->findChild<QToolBar*>(QStringLiteral("pfeilpanelInhalt"));
        ASSERT_TRUE(leiste);
        bool gezeigt = false;
        for (QAction* a : leiste->actions())
            if (QWidget* w = leiste->widgetForAction(a); w && w->objectName() == QLatin1String("Pfeiltransparenzpanel"))
                gezeigt = a->isVisible();
        ASSERT_TRUE(gezeigt);
        feld->setValue(50);
        knopf39->click();
        QApplication::processEvents();
        uint8_t t = 0, tf = 0;
        model::transparenz_lesen(p, t);
        model::transparenz_lesen(flaeche, tf);
        EXPECT_NE(tf, 0);
        const std::string a = art;
        EXPECT_EQ(t, a == "line" || a == "text" ? 0 : tf);
        ausloesen("Undo1");
        for (int32_t q : aktuelle()) {
            uint8_t u = 0;
            model::transparenz_lesen(q, u);
            EXPECT_EQ(u, 0) << q;
        }
    }
}

// A shape being entered keeps the points already clicked at their places in
// the drawing across every zoom command of the "Ansicht" menu: a line goes
// on from its first point, a spline from the points it has.
TEST_F(Restgang, LaufendeEingabeUeberstehtJedenZoom)
{
    const char* befehle[] = {"Vergrern1", "Verkleinern1", "GesamtesBlatt1", "Alleszeigen2", "AllesZeigen1"};
    struct Werkzeug {
        const char* knopf;
        int16_t funktion;
        std::vector<QPoint> davor; // clicked before the zoom
    };
    const Werkzeug werkzeuge[] = {{"ToolButton119", model::fnr::linie, {{200, 200}}},
                                  {"ToolButton85", model::fnr::spline, {{200, 200}, {300, 250}}}};
    for (const char* befehl : befehle)
        for (const Werkzeug& w : werkzeuge) {
            SCOPED_TRACE(std::string(befehl) + ", " + w.knopf);
            neu();
            linie(180, 180, 340, 280); // something for the fits to show
            const QPointF ende(wx(340), wy(280));
            knopf_klicken("Toolbutton161");
            knopf_klicken(w.knopf);
            ASSERT_EQ(pw.funktionsnummer, w.funktion);
            std::vector<QPointF> erwartet;
            for (QPoint k : w.davor) {
                klick(k);
                erwartet.push_back({wx(k.x()), wy(k.y())});
            }
            const double zoom_vorher = pw.zoomfaktor;
            ausloesen(befehl);
            ASSERT_EQ(pw.funktionsnummer, w.funktion);
            if (std::string(befehl) == "Vergrern1") {
                EXPECT_LT(pw.zoomfaktor, zoom_vorher);
            }
            // The last point: at the end of the line shown.
            const int cx = vx(ende.x()), cy = vy(ende.y());
            ASSERT_TRUE(cx > 0 && cx < 600 && cy > 0 && cy < 560) << cx << ", " << cy;
            klick(cx, cy);
            erwartet.push_back({wx(cx), wy(cy)});
            if (w.funktion == model::fnr::spline) taste(Qt::Key_Escape);
            QApplication::processEvents();
            const int32_t p = pw.einfuegeposition;
            ASSERT_EQ(aktuelle().size(), 2u);
            ASSERT_EQ(model::objektart_lesen(p), w.funktion == model::fnr::linie ? model::art_linie : model::art_spline);
            std::vector<QPointF> punkte;
            if (w.funktion == model::fnr::linie) {
                const auto* l = model::linie_datensatz(p);
                punkte = {{l->x1, l->y1}, {l->x2, l->y2}};
            } else {
                const auto* d = model::polygon_datensatz(p);
                ASSERT_TRUE(d);
                for (size_t i = 0; i < erwartet.size() && i < d->x.size(); ++i) punkte.push_back({d->x[i], d->y[i]});
            }
            ASSERT_EQ(punkte.size(), erwartet.size());
            // Clicked points are whole pixels: a pixel of the zoom they were clicked in.
            for (size_t i = 0; i < punkte.size(); ++i) {
                const double tol = (i + 1 < punkte.size() ? zoom_vorher : pw.zoomfaktor) + 1e-6;
                EXPECT_NEAR(punkte[i].x(), erwartet[i].x(), tol) << i;
                EXPECT_NEAR(punkte[i].y(), erwartet[i].y(), tol) << i;
            }
        }
}

// Zooming in stops where the drawing space is 3,200,000 pixels wide or high,
// each step about the middle of the surface; zooming out stops where the
// drawing space fills the surface, and a further step changes nothing.
TEST_F(Restgang, VergroessernUndVerkleinernHaltenAnIhrenGrenzen)
{
    auto* z = fenster->Zeichenflaeche();
    const double mx = wx(z->width() / 2.0), my = wy(z->height() / 2.0);
    for (int i = 0; i < 80; ++i) ausloesen("Vergrern1");
    const double grenze = std::max(pw.weltbreite, pw.welthoehe) / 3200000.0;
    EXPECT_NEAR(pw.zoomfaktor, grenze, grenze * 1e-9);
    EXPECT_NEAR(wx(z->width() / 2.0), mx, 2);
    EXPECT_NEAR(wy(z->height() / 2.0), my, 2);
    for (int i = 0; i < 80; ++i) ausloesen("Verkleinern1");
    const double unten = std::min(pw.weltbreite / double(z->width()), pw.welthoehe / double(z->height()));
    EXPECT_NEAR(pw.zoomfaktor, unten, unten * 1e-9);
    const double zoom = pw.zoomfaktor;
    const int32_t ox = pw.versatz_x, oy = pw.versatz_y;
    ausloesen("Verkleinern1");
    EXPECT_EQ(pw.zoomfaktor, zoom);
    EXPECT_EQ(pw.versatz_x, ox);
    EXPECT_EQ(pw.versatz_y, oy);
}

namespace {
using Einstellungsende = Fenstertest;
} // namespace

// Started without a settings file, the program ends by writing one that holds
// every section it writes at the end; the sections it only reads (prepared
// by hand or an installation) are not made up.
TEST_F(Einstellungsende, ErstesEndeSchreibtJedenAbschnittDesEndes)
{
    QFile::remove(files::ini_dateiname());
    TFenster& f = starten();
    f.FormActivate();
    ASSERT_TRUE(f.close());
    fenster.reset();
    ASSERT_TRUE(QFile::exists(files::ini_dateiname()));
    const platform::TIniDatei ini(files::ini_dateiname());
    const char* geschrieben[] = {"FangenButtons", "Texteinstellungen", "Vermassung", "Symbolkatalog", "Gruppen",
                                 "Drucken", "Zoom", "Schutz", "Projektoptionen", "Hilfslinien",
                                 "Werkzeugeinstellungen", "SichtbarButtons", "Stifte", "Dateien", "Zeichenhilfen",
                                 "Updates", "Standardpfade", "Skalierungs-Maßstab oder Blattformat einstellen",
                                 "Graueinstellungen", "Undoschritte", "Architektur"};
    for (const char* a : geschrieben) EXPECT_TRUE(ini.abschnitt_vorhanden(QString::fromUtf8(a))) << a;
    const char* nur_gelesen[] = {"Clipboard", "Darstellung", "Mehrfachlinien", "Speichern", "PLA-Export",
                                 "FreihandLinien", "Ebene aktivieren", "Stiftbreiten"};
    for (const char* a : nur_gelesen) EXPECT_FALSE(ini.abschnitt_vorhanden(QString::fromUtf8(a))) << a;
}

// With only the current layer and its current sub-layer shown, a frame takes
// what lies there; "Alle Ebenen und Unterebenen sichtbar" makes every layer
// and sub-layer count as shown, so the scope buttons decide alone.
// A on the current sub-layer, B on another sub-layer of the current layer,
// C on another layer.
TEST_F(Restgang, AllesSichtbarLaesstDieAuswahlknoepfeEntscheiden)
{
    struct Fall {
        const char* name;
        bool andere_ebenen, alles_sichtbar;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"as started", false, false, "A"},
        {"other layers allowed", true, false, "A"},
        {"all shown", false, true, "AB"},
        {"all shown, other layers allowed", true, true, "ABC"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        pw.ebenennamen[2] = QStringLiteral("Dach");
        pw.unterebenennamen[1][2] = QStringLiteral("Ausbau");
        pw.unterebenennamen[2][1] = QStringLiteral("Unterebene 1");
        fenster->ebenen_auffrischen();
        auto auf = [](uint8_t ebene, uint8_t unterebene, int y) {
            const int32_t p = linie(210, y, 290, y);
            model::ebene_setzen(p, ebene);
            model::objekt_unterebene_setzen(p, unterebene);
            return p;
        };
        const int32_t pos[] = {auf(1, 1, 220), auf(1, 2, 250), auf(2, 1, 280)};
        knopf_klicken("Toolbutton158");
        knopf("SpeedButton74"); // only the current layer
        knopf("SpeedButton77"); // only its current sub-layer
        ASSERT_EQ(pw.ebenenanzeigemodus, 0);
        ASSERT_EQ(pw.unterebenenanzeigemodus[1], 0);
        if (f.andere_ebenen) knopf_klicken("SpeedButton84");
        ASSERT_EQ(pw.auswahl_sichtbare_ebenen, f.andere_ebenen ? 1 : 0);
        if (f.alles_sichtbar) ausloesen("Allesichtbar");
        ASSERT_EQ(pw.alles_sichtbar, f.alles_sichtbar ? 1 : 0);
        knopf_klicken("Toolbutton9");
        leerklick();
        ziehen(150, 150, 350, 340);
        QApplication::processEvents();
        std::string gewaehlt;
        for (int i = 0; i < 3; ++i)
            if (model::auswahlmarke_lesen(pos[i])) gewaehlt += char('A' + i);
        EXPECT_EQ(gewaehlt, f.erwartet);
        if (f.alles_sichtbar) ausloesen("Allesichtbar");
        if (f.andere_ebenen) knopf_klicken("SpeedButton84");
    }
}

// "Eigenschaften übertragen" on the kinds that lack a field: a pick-up
// clears the hatch name, angle and texture number, keeps the texture factor
// and value of the pick-up before when the kind has none, and takes line
// ends only from a plain line, never from a wall outline.
TEST_F(Restgang, EigenschaftenUebertragenOhneFeldBehaeltDenVorigenWert)
{
    auto quadrat = [](double x, double y, int16_t stil) { return flaeche(x, y, x + 40, y + 40, stil); };
    auto uebertragen = [this](std::vector<QPoint> klicks) {
        knopf_klicken("Toolbutton158");
        knopf_klicken("SpeedButton45");
        ASSERT_EQ(pw.funktionsnummer, model::fnr::eigenschaften_uebertragen);
        for (QPoint k : klicks) klick(k);
        knopf_klicken("Toolbutton9");
    };

    // A hatched, textured area picked up, then a plain line, given to
    // another hatched area.
    const int32_t a = quadrat(100, 100, -4);
    const int32_t b = quadrat(200, 100, -2);
    const int32_t l = linie(100, 300, 160, 300);
    model::polygon_datensatz(a)->schraffur = {QStringLiteral("Beton"), 45, 1, 0x00FF00, 3, 50, 7, 40};
    model::polygon_datensatz(b)->schraffur = {QStringLiteral("Ziegel"), 30, 1, 0x0000FF, 9, 20, 1, 10};
    model::linie_datensatz(l)->farbe = 0x123456;
    uebertragen({{120, 100}});
    uebertragen({{130, 300}, {220, 100}});
    {
        const auto* z = model::polygon_datensatz(b);
        EXPECT_EQ(z->linienstil, 1) << "the line's style makes the area plain";
        EXPECT_EQ(z->farbe, TColor(0x123456));
        EXPECT_TRUE(z->schraffur.schraffurname.isEmpty());
        EXPECT_EQ(z->schraffur.schraffurwinkel, 0);
        EXPECT_EQ(z->schraffur.texturnummer, 0);
        EXPECT_EQ(z->schraffur.texturfaktor, 50) << "kept from the area picked up before";
        EXPECT_EQ(z->schraffur.texturwert, 7) << "kept from the area picked up before";
        EXPECT_EQ(z->schraffur.rand, 0);
        EXPECT_EQ(z->schraffur.schraffurfarbe, TColor(0));
        EXPECT_EQ(z->schraffur.transparenz, 0);
    }

    // Line ends: a plain line with ends 2 and 3 picked up, then a wall
    // outline with ends 4 and 5: a plain target gets 2 and 3.
    neu();
    const int32_t mit_enden = linie(100, 100, 160, 100);
    const int32_t wand = linie(100, 200, 160, 200);
    const int32_t ziel = linie(100, 300, 160, 300);
    model::linie_datensatz(mit_enden)->linienanfang = 2;
    model::linie_datensatz(mit_enden)->linienende = 3;
    model::objektart_setzen(wand, model::art_wandumriss);
    model::linie_datensatz(wand)->linienanfang = 4;
    model::linie_datensatz(wand)->linienende = 5;
    model::linie_datensatz(wand)->farbe = 0x00AA00;
    uebertragen({{130, 100}});
    uebertragen({{130, 200}, {130, 300}});
    {
        const auto* z = model::linie_datensatz(ziel);
        EXPECT_EQ(z->farbe, TColor(0x00AA00)) << "the wall outline's colour";
        EXPECT_EQ(z->linienanfang, 2);
        EXPECT_EQ(z->linienende, 3);
    }

    // A first click on empty land picks up nothing: the tool waits on, and
    // the next click on an element picks it up instead of giving to it.
    const TColor vorher = model::linie_datensatz(ziel)->farbe;
    knopf_klicken("Toolbutton158");
    knopf_klicken("SpeedButton45");
    klick(500, 500);
    EXPECT_EQ(pw.klickstufe1, 1);
    klick(130, 300);
    EXPECT_EQ(model::linie_datensatz(ziel)->farbe, vorher);
    EXPECT_EQ(pw.klickstufe2, 1) << "picked up, ready to give";
}

// The text panel's boxes on a selection of a text and a flow text: a text
// takes the height, the font and the three style buttons whichever box
// changed, never the angle; a flow text takes only what changed. Heights
// are read with either decimal separator.
TEST_F(Restgang, TextfelderAendernDieGewaehltenTexte)
{
    fenster::TTextpanel* panel = fenster::textpanel();
    ASSERT_TRUE(panel);
    const int32_t t = im_quadrat("text");
    const int32_t ft = im_quadrat("flow text");
    model::text_datensatz(t)->winkel = 10;
    model::fliesstext_datensatz(ft)->winkel = 20;
    const float ft_groesse = model::fliesstext_datensatz(ft)->groesse;
    const QString ft_schrift = model::fliesstext_datensatz(ft)->schriftart;
    knopf_klicken("Toolbutton158");
    knopf_klicken("Toolbutton9");
    leerklick();
    ziehen(150, 150, 350, 340);
    QApplication::processEvents();
    ASSERT_TRUE(model::auswahlmarke_lesen(t) && model::auswahlmarke_lesen(ft));

    auto hoehe = [&](const QString& text) {
        QFocusEvent rein(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(panel->TexthoeheCL, &rein);
        panel->TexthoeheCL->setEditText(text);
        QFocusEvent raus(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(panel->TexthoeheCL, &raus);
        QApplication::processEvents();
    };
    struct Fall {
        const char* name;
        std::function<void()> tun;
        float text_hoehe, fliesstext_hoehe;
        bool fliesstext_schrift, fliesstext_winkel, fett;
    };
    const QString schrift = panel->FontlistCL->count() > 1 ? panel->FontlistCL->itemText(1) : QString();
    ASSERT_FALSE(schrift.isEmpty());
    const Fall faelle[] = {
        {"height with a comma", [&] { hoehe(QStringLiteral("7,5")); }, 7.5f, 7.5f, false, false, false},
        {"height with a point", [&] { hoehe(QStringLiteral("8.5")); }, 8.5f, 8.5f, false, false, false},
        {"bold, then the font",
         [&] {
             panel->FettCL->click();
             panel->FontlistCL->setCurrentIndex(1);
             emit panel->FontlistCL->activated(1);
             QApplication::processEvents();
         },
         8.5f, 8.5f, true, false, true},
        {"angle",
         [&] {
             panel->TextwinkelCL->setEditText(QStringLiteral("45"));
             emit panel->TextwinkelCL->activated(panel->TextwinkelCL->currentIndex());
             QApplication::processEvents();
         },
         8.5f, 8.5f, true, true, true},
    };
    bool schrift_gewechselt = false;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.tun();
        schrift_gewechselt = schrift_gewechselt || f.fliesstext_schrift;
        const auto* td = model::text_datensatz(t);
        const auto* fd = model::fliesstext_datensatz(ft);
        EXPECT_FLOAT_EQ(td->groesse, f.text_hoehe);
        EXPECT_EQ(td->winkel, 10) << "a text keeps its angle";
        EXPECT_EQ(td->fett, f.fett ? 1 : 0);
        if (schrift_gewechselt) {
            EXPECT_EQ(td->schriftart, schrift);
        }
        EXPECT_FLOAT_EQ(fd->groesse, f.fliesstext_hoehe);
        EXPECT_EQ(fd->schriftart, f.fliesstext_schrift ? schrift : ft_schrift);
        EXPECT_EQ(fd->winkel, f.fliesstext_winkel ? 45 : 20);
        EXPECT_EQ(model::auswahlmarke_lesen(t), 1) << "the selection stays";
    }
    (void)ft_groesse;
}

// The zoom tools: a click of "Vergrößern" or "Verkleinern" zooms by 2 and
// brings the point under the pointer to the middle of the surface; a frame
// of "Ausschnitt vergrößern" fills the surface, one whose side is 2 drawing
// units or less leaves the view as it was.
TEST_F(Restgang, ZoomwerkzeugeUmDenZeigerUndImRahmen)
{
    auto* z = fenster->Zeichenflaeche();
    struct Fall {
        const char* knopf;
        QPoint von, bis; // equal: a click
        double faktor;   // new zoom / old zoom; 0: fitted to the frame
    };
    const Fall faelle[] = {
        {"ToolButton91", {200, 150}, {200, 150}, 0.5},
        {"ToolButton104", {200, 150}, {200, 150}, 2.0},
        {"ToolButton7", {100, 100}, {300, 200}, 0},
        {"ToolButton7", {100, 100}, {101, 101}, 1.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + (f.von == f.bis ? " click" : " frame"));
        neu();
        // Well inside the drawing space, so that nothing is clamped.
        ausloesen("Vergrern1");
        ausloesen("Vergrern1");
        const double zoom = pw.zoomfaktor;
        ASSERT_LT(zoom, 2.0) << "a pixel is less than 2 units";
        const int32_t ox = pw.versatz_x, oy = pw.versatz_y;
        const QPointF m(wx(f.von.x()), wy(f.von.y()));
        const QPointF ecke2(wx(f.bis.x()), wy(f.bis.y()));
        knopf_klicken("Toolbutton23");
        knopf_klicken(f.knopf);
        ASSERT_EQ(pw.funktionsnummer, model::fnr::lupe);
        if (f.von == f.bis)
            klick(f.von);
        else
            ziehen(f.von, f.bis);
        QApplication::processEvents();
        if (f.faktor == 1.0) {
            EXPECT_EQ(pw.zoomfaktor, zoom);
            EXPECT_EQ(pw.versatz_x, ox);
            EXPECT_EQ(pw.versatz_y, oy);
        } else if (f.faktor > 0) {
            EXPECT_NEAR(pw.zoomfaktor, zoom * f.faktor, zoom * 1e-9);
            EXPECT_NEAR(wx(z->width() / 2.0), m.x(), pw.zoomfaktor + 1);
            EXPECT_NEAR(wy(z->height() / 2.0), m.y(), pw.zoomfaktor + 1);
        } else {
            const double breite = ecke2.x() - m.x(), hoehe = ecke2.y() - m.y();
            EXPECT_NEAR(pw.zoomfaktor, std::max(breite / z->width(), hoehe / z->height()), 1e-9);
            // The frame's middle in the middle of the surface.
            EXPECT_NEAR(wx(z->width() / 2.0), (m.x() + ecke2.x()) / 2, 1);
            EXPECT_NEAR(wy(z->height() / 2.0), (m.y() + ecke2.y()) / 2, 1);
        }
    }
}

// Started without parameters, the main window is the only window shown;
// closing it ends the program even while a window of its own (the layer
// manager) is open.
TEST_F(Einstellungsende, HauptfensterAlleinGezeigtUndSeinSchliessenEndetAlles)
{
    TFenster& f = starten();
    f.FormActivate();
    QApplication::processEvents();
    QStringList gezeigt;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != &f && !qobject_cast<QMenu*>(w)) gezeigt << w->metaObject()->className();
    EXPECT_TRUE(gezeigt.isEmpty()) << gezeigt.join(QLatin1Char(' ')).toStdString();

    f.aktion(QStringLiteral("Ebenenmanager1"))->trigger();
    QApplication::processEvents();
    bool offen = false;
    for (QWidget* w : QApplication::topLevelWidgets()) offen = offen || (w->isVisible() && w != &f);
    ASSERT_TRUE(offen) << "the layer manager shows";
    EXPECT_TRUE(f.close());
    ASSERT_EQ(beendet.size(), 1u);
    EXPECT_EQ(beendet[0], 0);
}

// A selection of every kind with a layer of its own (a line, a text, a
// flow text, a dimension and a group of two lines) taken along when another
// layer is chosen ("auf aktuelle Ebene und Unterebene") or another
// sub-layer is chosen and the question answered "Ja": every element gets
// the new layer and sub-layer, the group's members and its begin too; "Nein"
// leaves them. One undo takes the move back.
TEST_F(Restgang, AuswahlAufAndereEbeneOderUnterebene)
{
    struct Fall {
        const char* name;
        bool ebene;        // the layer box, else the sub-layer box
        bool ja;           // the answer to the sub-layer question
        std::pair<int, int> lage;
    };
    const Fall faelle[] = {
        {"to layer 2", true, true, {2, 2}},
        {"to sub-layer 2, yes", false, true, {1, 2}},
        {"to sub-layer 2, no", false, false, {1, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        pw.unterebenennamen[1][2] = QStringLiteral("Ausbau");
        pw.ebenennamen[2] = QStringLiteral("Zwei");
        pw.unterebenennamen[2][1] = QStringLiteral("Decke");
        pw.unterebenennamen[2][2] = QStringLiteral("Boden");
        pw.aktuelle_unterebenen[2] = 2;
        fenster->ebenen_auffrischen();
        im_quadrat("line");
        im_quadrat("text");
        im_quadrat("flow text");
        im_quadrat("dimension");
        model::schritt_beginnen();
        const int32_t g1 = linie(400, 100, 450, 100);
        const int32_t g2 = linie(400, 120, 450, 120);
        gruppieren({g1, g2});
        model::alle_objekte_auswaehlen(pw.funktionsnummer);
        model::auswahl_auswerten();
        const std::vector<int32_t> alle = aktuelle();
        ASSERT_EQ(alle.size(), 8u);
        if (f.ebene) {
            im_dialog<TEbeneAktivieren>([](TEbeneAktivieren& d) {
                d.wahl[0]->setChecked(true);
                d.CheckBox1->setChecked(false);
                d.CheckBox2->setChecked(false);
                d.ok->click();
            });
            fenster->ebenenliste()->setCurrentIndex(1);
        } else {
            antworten = {f.ja ? platform::Antwort::ja : platform::Antwort::nein};
            fenster->unterebenenliste()->setCurrentIndex(1);
        }
        QApplication::processEvents();
        for (int32_t p : alle) {
            if (model::objektart_lesen(p) == model::art_gruppenende) continue;
            SCOPED_TRACE(int(model::objektart_lesen(p)));
            uint8_t e = 0, u = 0;
            model::ebene_lesen(p, e);
            model::unterebene_lesen(p, u);
            EXPECT_EQ(std::make_pair(int(e), int(u)), f.lage);
        }
        if (f.lage == std::make_pair(1, 1)) continue;
        ausloesen("Undo1");
        for (int32_t p : aktuelle()) {
            if (model::objektart_lesen(p) == model::art_gruppenende) continue;
            uint8_t e = 0, u = 0;
            model::ebene_lesen(p, e);
            model::unterebene_lesen(p, u);
            EXPECT_EQ(std::make_pair(int(e), int(u)), std::make_pair(1, 1)) << p;
        }
    }
}

// A selection with a hatched polygon shows "Mit Hintergrund" undecided and
// the background colour field in the pointer bar; both act on the selected
// polygons alone (a hatched spline keeps its background), each as one undo
// step.
TEST_F(Restgang, HintergrundUndHintergrundfarbeDerSchraffiertenPolygone)
{
    const int32_t polygon = im_quadrat("hatched");
    const int32_t spline = im_quadrat("filled spline");
    model::schraffurname_setzen(spline, QStringLiteral("Beton"));
    model::polygon_datensatz(polygon)->hintergrund = 0;
    model::polygon_datensatz(spline)->hintergrund = 0;
    model::polygon_datensatz(polygon)->hintergrundfarbe = 0x111111;
    model::polygon_datensatz(spline)->hintergrundfarbe = 0x111111;
    knopf_klicken("Toolbutton158");
    knopf_klicken("Toolbutton9");
    leerklick();
    ziehen(150, 150, 350, 340);
    QApplication::processEvents();
    ASSERT_TRUE(model::auswahlmarke_lesen(polygon) && model::auswahlmarke_lesen(spline));
    auto* schalter = fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox24"));
    auto* farbe = fenster->findChild<QPushButton*>(QStringLiteral("hfpanel2"));
    ASSERT_TRUE(schalter && farbe);
    auto* leiste = fenster->findChild<QToolBar*>(QStringLiteral("pfeilpanelInhalt"));
    ASSERT_TRUE(leiste);
    auto gezeigt = [leiste](QWidget* w) {
        for (QAction* a : leiste->actions())
            if (leiste->widgetForAction(a) == w) return a->isVisible();
        return false;
    };
    EXPECT_TRUE(gezeigt(schalter));
    EXPECT_TRUE(gezeigt(farbe));
    EXPECT_EQ(schalter->checkState(), Qt::PartiallyChecked);

    schalter->click();
    QApplication::processEvents();
    EXPECT_EQ(model::polygon_datensatz(polygon)->hintergrund, schalter->isChecked() ? 1 : 0);
    EXPECT_NE(schalter->checkState(), Qt::PartiallyChecked);
    const uint8_t gesetzt = model::polygon_datensatz(polygon)->hintergrund;
    EXPECT_EQ(model::polygon_datensatz(spline)->hintergrund, 0);

    fenster::panelanschluesse().farbe_waehlen = [](TColor) { return std::optional<TColor>(0x00CC00); };
    farbe->click();
    QApplication::processEvents();
    EXPECT_EQ(model::polygon_datensatz(aktuelle()[0])->hintergrundfarbe, TColor(0x00CC00));
    EXPECT_EQ(model::polygon_datensatz(spline)->hintergrundfarbe, TColor(0x111111));
    EXPECT_EQ(model::polygon_datensatz(aktuelle()[0])->hintergrund, gesetzt);
    ausloesen("Undo1");
    EXPECT_EQ(model::polygon_datensatz(aktuelle()[0])->hintergrundfarbe, TColor(0x111111));
    EXPECT_EQ(model::polygon_datensatz(aktuelle()[0])->hintergrund, gesetzt);
    ausloesen("Undo1");
    EXPECT_EQ(model::polygon_datensatz(aktuelle()[0])->hintergrund, 0);
}

// "Aktuelle Ebene zeigen" fits the elements of the current layer on its
// shown sub-layers, "Alles zeigen" every element; the frame is their box
// widened by 10 drawing units, the sheet widened by 10 where nothing counts.
// The selection the user had stays.
TEST_F(Restgang, EbeneZeigenUndAllesZeigenPassenDasRichtigeEin)
{
    auto* z = fenster->Zeichenflaeche();
    struct Fall {
        const char* name;
        const char* befehl;
        bool alle_unterebenen; // sub-layer display "all"
        const char* rahmen;    // "A", "AB", "ABC" or "sheet"
    };
    const Fall faelle[] = {
        {"layer, its shown sub-layer", "AllesZeigen1", false, "A"},
        {"layer, all sub-layers", "AllesZeigen1", true, "AB"},
        {"everything", "Alleszeigen2", false, "ABC"},
        {"layer without elements", "AllesZeigen1", false, "sheet"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        pw.ebenennamen[2] = QStringLiteral("Zwei");
        pw.unterebenennamen[1][2] = QStringLiteral("Ausbau");
        pw.unterebenennamen[2][1] = QStringLiteral("Decke");
        fenster->ebenen_auffrischen();
        struct Teil {
            uint8_t ebene, unterebene;
            double x1, y1, x2, y2;
        };
        const Teil teile[] = {{1, 1, 100, 100, 200, 150}, {1, 2, 250, 120, 300, 300}, {2, 1, 50, 50, 80, 320}};
        std::vector<int32_t> pos;
        for (const Teil& t : teile) {
            const int32_t p = linie(t.x1, t.y1, t.x2, t.y2);
            const uint8_t e = std::string(f.rahmen) == "sheet" ? 2 : t.ebene;
            model::ebene_setzen(p, e);
            model::objekt_unterebene_setzen(p, t.unterebene);
            pos.push_back(p);
        }
        knopf_klicken("Toolbutton158");
        knopf(f.alle_unterebenen ? "SpeedButton78" : "SpeedButton77");
        knopf("SpeedButton75"); // all layers shown
        // The user's selection: the third line.
        model::auswahl_aufheben(pw.funktionsnummer);
        model::auswahlmarke_setzen(pos[2], 1);
        model::auswahl_auswerten();
        double x1 = 1e18, y1 = 1e18, x2 = -1e18, y2 = -1e18;
        const std::string rahmen = f.rahmen;
        if (rahmen == "sheet") {
            x1 = pw.blatt_x - 10, y1 = pw.blatt_y - 10;
            x2 = pw.blatt_x + pw.blattbreite + 10, y2 = pw.blatt_y + pw.blatthoehe + 10;
        } else {
            for (size_t i = 0; i < rahmen.size(); ++i) {
                const auto* l = model::linie_datensatz(pos[size_t(rahmen[i] - 'A')]);
                x1 = std::min({x1, l->x1, l->x2}), y1 = std::min({y1, l->y1, l->y2});
                x2 = std::max({x2, l->x1, l->x2}), y2 = std::max({y2, l->y1, l->y2});
            }
            x1 -= 10, y1 -= 10, x2 += 10, y2 += 10;
        }
        ausloesen(f.befehl);
        const double erwartet = std::max((x2 - x1) / z->width(), (y2 - y1) / z->height());
        EXPECT_NEAR(pw.zoomfaktor, erwartet, erwartet * 1e-6);
        EXPECT_NEAR(wx(z->width() / 2.0), (x1 + x2) / 2, 1);
        EXPECT_NEAR(wy(z->height() / 2.0), (y1 + y2) / 2, 1);
        EXPECT_EQ(markiert(), std::vector<int32_t>{pos[2]}) << "the user's selection stays";
    }
}

// A guide line drawn with "Horizontale Hilfslinie ziehen" runs across the
// whole window: a frame dragged to the right never holds it whole (it only
// gets the partly-selected mark), a frame dragged to the left that touches
// it takes it, one beside it does not.
TEST_F(Restgang, FensterweiteHilfslinieImRahmen)
{
    knopf_klicken("Toolbutton160");
    knopf_klicken("ToolButton39");
    // "Hilfsgeraden": guide lines without ends.
    QRadioButton* geraden = nullptr;
    for (auto* r : fenster->findChildren<QRadioButton*>(QStringLiteral("RadioButton2")))
        if (r->text() == QLatin1String("Hilfsgeraden") && r->isVisible()) geraden = r;
    ASSERT_TRUE(geraden);
    geraden->click();
    ASSERT_EQ(pw.hilfsgeraden, 1);
    klick(300, 250);
    klick(350, 250);
    QApplication::processEvents();
    const int32_t h = pw.einfuegeposition;
    ASSERT_GT(h, 0);
    int16_t stil = 0;
    model::linienstil_lesen(h, stil);
    ASSERT_TRUE(stil >= 60 && stil <= 69) << stil;
    struct Fall {
        const char* name;
        QPoint von, bis;
        bool gewaehlt, teilweise;
    };
    const Fall faelle[] = {
        {"right, across", {100, 200}, {500, 300}, false, true},
        {"right, beside", {100, 300}, {500, 350}, false, false},
        {"left, across", {500, 200}, {100, 300}, true, false},
        {"left, beside", {500, 300}, {100, 350}, false, false},
    };
    knopf_klicken("Toolbutton158");
    knopf_klicken("Toolbutton9");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leerklick();
        ziehen(f.von, f.bis);
        QApplication::processEvents();
        EXPECT_EQ(model::auswahlmarke_lesen(h) != 0, f.gewaehlt);
        if (!f.gewaehlt) {
            EXPECT_EQ(model::teilauswahlmarke_lesen(h) != 0, f.teilweise);
        }
    }
}

// A number the program wrote at its end with one decimal separator is read
// back unchanged at the next start with the other one.
TEST_F(Einstellungsende, ZahlenUeberstehenDenWechselDesDezimaltrennzeichens)
{
    const QChar zeichen[][2] = {{QLatin1Char(','), QLatin1Char('.')}, {QLatin1Char('.'), QLatin1Char(',')}};
    for (const auto& z : zeichen) {
        SCOPED_TRACE(QString(z[0]).toStdString() + " then " + QString(z[1]).toStdString());
        QFile::remove(files::ini_dateiname());
        platform::dezimaltrennzeichen_erzwingen(z[0]);
        {
            TFenster& f = starten();
            f.FormActivate();
            files::dateiwerte.tuerbreite = 1015; // 101.5 cm
            ASSERT_TRUE(f.close());
            fenster.reset();
        }
        const platform::TIniDatei ini(files::ini_dateiname());
        EXPECT_EQ(ini.lesen_text(QStringLiteral("Architektur"), QStringLiteral("Tür"), QString()),
                  QStringLiteral("101") + z[0] + QStringLiteral("5"));
        files::dateiwerte.tuerbreite = 0;
        platform::dezimaltrennzeichen_erzwingen(z[1]);
        TFenster& f = starten();
        f.FormActivate();
        EXPECT_EQ(files::dateiwerte.tuerbreite, 1015);
        fenster.reset();
    }
    platform::dezimaltrennzeichen_erzwingen(QChar());
}

// A click on a member of a symbol group takes the whole group while
// "Symbole" is on and nothing while it is off; a plain group is taken either
// way.
TEST_F(Restgang, KlickAufSymbolgruppeFolgtDemSymbolschalter)
{
    struct Fall {
        const char* name;
        bool symbole;
        bool gewaehlt;
    };
    const Fall faelle[] = {
        {"SYM_Tuer", true, true},   {"SYM_Tuer", false, false}, {"Fenster_DET", false, false},
        {"Schrank", false, true},   {"Schrank", true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + (f.symbole ? " shown" : " hidden"));
        neu();
        const int32_t g = im_quadrat(f.name);
        knopf_klicken("Toolbutton158");
        knopf_klicken("Toolbutton9");
        if (!f.symbole) ausloesen("Details1");
        ASSERT_EQ(pw.sichtbar_symbole, f.symbole ? 1 : 0);
        leerklick();
        klick(225, 250); // on the first line of the group (210,220)-(240,280)
        QApplication::processEvents();
        EXPECT_EQ(model::auswahlmarke_lesen(g) != 0, f.gewaehlt);
        if (f.gewaehlt) {
            EXPECT_EQ(markiert(), aktuelle()) << "the whole group";
        }
        if (!f.symbole) ausloesen("Details1");
    }
}

// While "Symbole" is off the surface shows no symbol group, and no frame or
// fence takes one: dragged to the right, to the left through a member, or a
// fence around it. A plain group is taken as before.
TEST_F(Restgang, VerborgeneSymbolgruppeBleibtAusJederBereichsauswahl)
{
    struct Fall {
        const char* name;
        std::vector<QPoint> zug;
    };
    const Fall faelle[] = {
        {"right frame", {{150, 150}, {350, 340}}},
        {"left frame through a member", {{235, 240}, {215, 260}}},
        {"fence", {{150, 150}, {350, 150}, {350, 340}, {150, 340}}},
    };
    for (const char* gruppe : {"SYM_Tuer", "Schrank"})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(gruppe) + ", " + f.name);
            neu();
            const int32_t g = im_quadrat(gruppe);
            knopf_klicken("Toolbutton158");
            knopf_klicken("Toolbutton9");
            ausloesen("Details1");
            ASSERT_EQ(pw.sichtbar_symbole, 0);
            leerklick();
            if (f.zug.size() == 2) {
                ziehen(f.zug[0], f.zug[1]);
            } else {
                knopf("SpeedButton44");
                for (QPoint q : f.zug) klick(q);
                QEvent weg(QEvent::Leave);
                QApplication::sendEvent(fenster->Zeichenflaeche(), &weg);
            }
            const bool symbol = std::string(gruppe) == "SYM_Tuer";
            EXPECT_EQ(markiert().empty(), symbol);
            EXPECT_EQ(model::auswahlmarke_lesen(g) != 0, !symbol);
            ausloesen("Details1");
        }
}

// The pen combination buttons under real presses: the middle button stores
// like the right one; Shift and the right button also ask for a name in
// "Stiftkombination definieren", cut to 20 characters, which the button
// shows as its hint.
TEST_F(Restgang, StiftkombinationMitMittelUndUmschaltRechtsklick)
{
    knopf_klicken("Toolbutton161");
    auto* leiste = fenster->findChild<QWidget*>(QStringLiteral("Panel29"));
    ASSERT_TRUE(leiste && leiste->isVisible());
    auto druecken = [](QWidget* w, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        const QPointF mitte = QRectF(w->rect()).center();
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, w->mapToGlobal(mitte), b, b, m);
        QApplication::sendEvent(w, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, w->mapToGlobal(mitte), b, Qt::NoButton, m);
        QApplication::sendEvent(w, &los);
        QApplication::processEvents();
    };
    auto* mitte = leiste->findChild<QToolButton*>(QStringLiteral("SpeedButton88"));
    auto* benannt = leiste->findChild<QToolButton*>(QStringLiteral("SpeedButton89"));
    ASSERT_TRUE(mitte && benannt);

    pw.linienfarbe = 0x00102030;
    druecken(mitte, Qt::MiddleButton, Qt::NoModifier);
    EXPECT_EQ(pw.stiftkombinationen[4].farbe, TColor(0x00102030));
    EXPECT_EQ(mitte->toolTip(), QStringLiteral("belegt"));
    EXPECT_TRUE(mitte->isChecked());

    QString titel, frage;
    im_dialog<QInputDialog>([&](QInputDialog& d) {
        titel = d.windowTitle();
        frage = d.labelText();
        d.setTextValue(QStringLiteral("Schnittlinien im Erdgeschoss"));
        d.accept();
    });
    pw.linienfarbe = 0x00405060;
    druecken(benannt, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(titel, QStringLiteral("Stiftkombination definieren"));
    EXPECT_EQ(frage, QStringLiteral("Geben Sie einen Namen ein (maximal 20 Zeichen)"));
    EXPECT_EQ(pw.stiftkombinationen[5].farbe, TColor(0x00405060));
    EXPECT_EQ(pw.stiftkombinationen[5].name, QStringLiteral("Schnittlinien im Erd"));
    EXPECT_EQ(benannt->toolTip(), QStringLiteral("Schnittlinien im Erd"));
    EXPECT_TRUE(benannt->isChecked());
    EXPECT_FALSE(mitte->isChecked()) << "one button down at a time";
}

// The palette on a selected flow text: a line colour cell gives its colour,
// an area colour cell its second colour; one undo takes each back.
TEST_F(Restgang, PaletteGibtDemFliesstextSeineZweiFarben)
{
    const TColor c = pw.farbpalette[3];
    struct Fall {
        const char* zelle;
        TColor farbe, farbe2;
    };
    const Fall faelle[] = {{"color3a", c, 0x222222}, {"color3b", 0x111111, c}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zelle);
        neu();
        const int32_t ft = im_quadrat("flow text");
        model::fliesstext_datensatz(ft)->farbe = 0x111111;
        model::fliesstext_datensatz(ft)->farbe2 = 0x222222;
        model::auswahl_aufheben(pw.funktionsnummer);
        model::auswahlmarke_setzen(ft, 1);
        model::auswahl_auswerten();
        auto* zelle = fenster->findChild<QWidget*>(QString::fromLatin1(f.zelle));
        ASSERT_TRUE(zelle);
        klicken(zelle);
        const auto* d = model::fliesstext_datensatz(aktuelle().back());
        EXPECT_EQ(d->farbe, f.farbe);
        EXPECT_EQ(d->farbe2, f.farbe2);
        ausloesen("Undo1");
        const auto* a = model::fliesstext_datensatz(aktuelle().back());
        EXPECT_EQ(a->farbe, TColor(0x111111));
        EXPECT_EQ(a->farbe2, TColor(0x222222));
    }
}

// A group locked with "Fixieren" stays out of every selection by the pointer
// (frame either way, click) until "Fixierung aufheben".
TEST_F(Restgang, FixierteGruppeBleibtUngewaehlt)
{
    const int32_t g = im_quadrat("Schrank");
    knopf_klicken("Toolbutton158");
    knopf_klicken("Toolbutton9");
    leerklick();
    ziehen(150, 150, 350, 340);
    QApplication::processEvents();
    ASSERT_EQ(markiert(), aktuelle());
    ausloesen("Fixieren1");
    for (int32_t p : aktuelle()) EXPECT_TRUE(model::fixiermarke_lesen(p)) << p;
    struct Fall {
        const char* name;
        std::function<void()> tun;
    };
    const Fall faelle[] = {
        {"right frame", [this] { ziehen(150, 150, 350, 340); }},
        {"left frame", [this] { ziehen(235, 240, 215, 260); }},
        {"click", [this] { klick(225, 250); }},
    };
    for (bool geloest : {false, true}) {
        if (geloest) ausloesen("Fixierunglsen1");
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (geloest ? ", unlocked" : ", locked"));
            leerklick();
            f.tun();
            QApplication::processEvents();
            EXPECT_EQ(model::auswahlmarke_lesen(g) != 0, geloest);
            if (geloest) {
                EXPECT_EQ(markiert(), aktuelle());
            }
        }
    }
}

// "Gruppe auflösen inkl. Untergruppen" on two groups side by side dissolves
// both in one step; one undo brings both back. With nothing selected it
// leaves the drawing as it was.
TEST_F(Restgang, ZweiGruppenAufEinmalAufloesen)
{
    const int32_t a1 = linie(110, 110, 150, 110), a2 = linie(110, 120, 150, 120);
    const int32_t b1 = linie(210, 110, 250, 110), b2 = linie(210, 120, 250, 120);
    gruppieren({a1, a2});
    gruppieren({1, 2, 3, 4}); // the second pair is now at 1 and 2
    (void)b1, (void)b2;
    auto anfaenge = [] {
        int n = 0;
        for (int32_t p : aktuelle()) n += model::objektart_lesen(p) == model::art_gruppenanfang;
        return n;
    };
    ASSERT_EQ(anfaenge(), 2);
    ASSERT_EQ(aktuelle().size(), 8u);

    // Nothing selected: nothing changes.
    model::auswahl_aufheben(pw.funktionsnummer);
    ausloesen("GruppeauflseninklUntergruppen2");
    EXPECT_EQ(anfaenge(), 2);
    EXPECT_EQ(aktuelle().size(), 8u);

    model::alle_objekte_auswaehlen(pw.funktionsnummer);
    model::auswahl_auswerten();
    ausloesen("GruppeauflseninklUntergruppen2");
    EXPECT_EQ(anfaenge(), 0);
    EXPECT_EQ(aktuelle().size(), 4u);
    EXPECT_TRUE(markiert().empty());
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    ausloesen("Undo1");
    EXPECT_EQ(anfaenge(), 2);
    EXPECT_EQ(aktuelle().size(), 8u);
}

// At the lower zoom limit "Verkleinern" of the zoom tools changes nothing,
// yet the mouse pointer still goes to the middle of the surface; a zoom
// that changes the view puts it there too.
TEST_F(Restgang, ZoomwerkzeugBringtDenZeigerInDieMitte)
{
    auto* z = fenster->Zeichenflaeche();
    for (int i = 0; i < 40; ++i) ausloesen("Verkleinern1");
    const double zoom = pw.zoomfaktor;
    const int32_t ox = pw.versatz_x, oy = pw.versatz_y;
    const QPoint mitte = z->mapToGlobal(QPoint(int(std::lround(z->width() / 2.0)), int(std::lround(z->height() / 2.0))));
    struct Fall {
        const char* knopf;
        bool aendert;
    };
    for (const Fall f : {Fall{"ToolButton104", false}, Fall{"ToolButton91", true}}) {
        SCOPED_TRACE(f.knopf);
        knopf_klicken("Toolbutton23");
        knopf_klicken(f.knopf);
        maus(QEvent::MouseMove, 119, 110);
        maus(QEvent::MouseMove, 120, 110);
        // The zoom acts on the press (the fixture would put the cursor back
        // at the click for the release).
        maus(QEvent::MouseButtonPress, 120, 110);
        EXPECT_EQ(QCursor::pos(), mitte);
        maus(QEvent::MouseButtonRelease, 120, 110);
        QApplication::processEvents();
        EXPECT_EQ(pw.zoomfaktor != zoom, f.aendert);
        if (!f.aendert) {
            EXPECT_EQ(pw.versatz_x, ox);
            EXPECT_EQ(pw.versatz_y, oy);
        }
    }
}
