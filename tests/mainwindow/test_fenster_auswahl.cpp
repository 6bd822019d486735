// The pointer tool in the running window: areas drawn with the area tool are
// picked by a click inside them and moved by a drag; locked elements and
// elements of other layers stay unpicked; the transform panels take the box
// of what is selected.

#include "bildvergleich.h"
#include "maus_test.h"
#include "input/eingabe.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/treffer.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/modellwerte.h"
#include "picking/pickingwerte.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "mainwindow/panel_text.h"
#include "platform/oberflaeche.h"
#include "render/schraffurdefinition.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QToolButton>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <QKeySequence>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

using model::pw;

namespace {

// The same pseudo-random numbers on every machine: in [0, n).
struct Tzufall {
    uint32_t z;
    double operator()(double n)
    {
        z = z * 1103515245u + 12345u;
        return double((z >> 8) % 100000u) / 100000.0 * n;
    }
};

// `anzahl` lines of pens 1 and 2 from `strecke`, none passing within 12
// pixels of (kx, ky): a click there must find the element under test.
void stoerlinien_zeichnen(int anzahl, double kx, double ky, const std::function<std::array<double, 4>()>& strecke)
{
    for (int i = 0; i < anzahl;) {
        const auto [x1, y1, x2, y2] = strecke();
        const double t = std::clamp(((kx - x1) * (x2 - x1) + (ky - y1) * (y2 - y1)) /
                                        std::max(1e-9, (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)),
                                    0.0, 1.0);
        if (std::hypot(x1 + t * (x2 - x1) - kx, y1 + t * (y2 - y1) - ky) < 12) continue;
        pw.aktueller_stift = uint8_t(1 + i % 2);
        pw.aktueller_linienstil = 1;
        ASSERT_TRUE(model::linie_hinzufuegen(0, x1, y1, x2, y2));
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        ++i;
    }
}

class Zeigerfenster : public Maustest {
protected:
    TFenster& bereit()
    {
        TFenster& f = Fenstertest::bereit();
        // No sheet edge to grab under the clicks, whatever sheet earlier tests left.
        pw.blattdarstellung = 0;
        return f;
    }
    // Double-buffered, partial redraws allowed, the selection drawn red.
    TFenster& teilbild_bereit()
    {
        TFenster& f = bereit();
        pw.doppelpuffer = 1;
        pw.bildaufbau_optimiert = 1;
        pw.markierungsmodus = 0;
        return f;
    }
    void taste(int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
    }
    // A filled polygon area drawn with the area tool; returns its position.
    int32_t dreieck(int x, int y)
    {
        knopf("Toolbutton160");
        knopf("ToolButton62");
        klick(x, y);
        klick(x + 120, y);
        klick(x + 60, y + 100);
        maus(QEvent::MouseMove, x + 61, y + 101);
        taste(Qt::Key_Escape);
        const int32_t p = pw.einfuegeposition;
        EXPECT_EQ(model::objektart_lesen(p), model::art_polygon);
        int16_t stil = 0;
        model::linienstil_lesen(p, stil);
        EXPECT_LT(stil, 0) << "the area tool draws filled areas";
        return p;
    }
    void zeiger() { knopf("Toolbutton9"); }
    static double erster_x(int32_t p) { return model::polygon_datensatz(p)->x[0]; }
    static double erster_y(int32_t p) { return model::polygon_datensatz(p)->y[0]; }
    static bool gewaehlt(int32_t p) { return model::auswahlmarke_lesen(p) != 0; }
    // The view may have scrolled since the drawing (window state of earlier
    // tests): clicks go where the element is shown now.
    static QPoint ansicht(double wx, double wy)
    {
        return QPoint(int(std::lround((wx - pw.versatz_x) / pw.zoomfaktor)),
                      int(std::lround((wy - pw.versatz_y) / pw.zoomfaktor)));
    }
    // The centre of the first three vertices of the area at p.
    static QPoint mitte(int32_t p)
    {
        const auto* d = model::polygon_datensatz(p);
        return ansicht((d->x[0] + d->x[1] + d->x[2]) / 3, (d->y[0] + d->y[1] + d->y[2]) / 3);
    }
    // The element moves to layer 2, which is shown with all its sub-layers.
    static void zweite_ebene_gezeigt(int32_t p)
    {
        model::ebene_setzen(p, 2);
        pw.ebenenanzeigemodus = 1;
        pw.unterebenenanzeigemodus[2] = 1;
    }
    static int32_t aktuelles_polygon()
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_polygon) r = p;
        return r;
    }

};

} // namespace

TEST_F(Zeigerfenster, KlickInDieFlaecheWaehltSieUndZiehenVerschiebtSieInEinemSchritt)
{
    TFenster& f = bereit();
    const int32_t p = dreieck(100, 100);
    zeiger();
    // Well inside the triangle, far from each of its edges.
    const QPoint m = mitte(p);
    klick(m.x(), m.y());
    ASSERT_TRUE(gewaehlt(p));
    EXPECT_EQ(pw.gewaehlte_position, p);

    const double x0 = erster_x(p), y0 = erster_y(p);
    const int32_t schritt = pw.undoschritt;
    ziehen(m.x(), m.y(), m.x() + 50, m.y() + 30);
    const int32_t q = aktuelles_polygon();
    ASSERT_GT(q, 0);
    EXPECT_DOUBLE_EQ(erster_x(q), x0 + 50 * pw.zoomfaktor);
    EXPECT_DOUBLE_EQ(erster_y(q), y0 + 30 * pw.zoomfaktor);
    EXPECT_EQ(pw.undoschritt, schritt + 1);

    QAction* zurueck = f.aktion(QStringLiteral("ToolButton21"));
    f.Timer6Timer();
    ASSERT_TRUE(zurueck->isEnabled());
    zurueck->trigger();
    EXPECT_EQ(pw.undoschritt, schritt);
    const int32_t r = aktuelles_polygon();
    ASSERT_GT(r, 0);
    EXPECT_DOUBLE_EQ(erster_x(r), x0);
    EXPECT_DOUBLE_EQ(erster_y(r), y0);
}

// The keys held with the press reach the pointer tool: Shift adds an
// element to the selection, Ctrl while dragging moves a copy.
TEST_F(Zeigerfenster, UmschaltKlickErgaenztUndStrgZiehenKopiert)
{
    bereit();
    const int32_t a = dreieck(100, 100);
    const int32_t b = dreieck(300, 100);
    zeiger();
    const QPoint ma = mitte(a), mb = mitte(b);
    klick(ma.x(), ma.y());
    ASSERT_TRUE(gewaehlt(a));
    tasten = Qt::ShiftModifier;
    klick(mb.x(), mb.y());
    tasten = Qt::NoModifier;
    EXPECT_TRUE(gewaehlt(a));
    EXPECT_TRUE(gewaehlt(b));

    // A click on nothing clears the selection; then a alone.
    klick(ma.x(), ma.y() + 250);
    klick(ma.x(), ma.y());
    ASSERT_TRUE(gewaehlt(a));
    ASSERT_FALSE(gewaehlt(b));
    auto polygone = [] {
        int n = 0;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_polygon) ++n;
        return n;
    };
    const double x0 = erster_x(a);
    tasten = Qt::ControlModifier;
    ziehen(ma.x(), ma.y(), ma.x() + 40, ma.y() + 150);
    tasten = Qt::NoModifier;
    EXPECT_EQ(polygone(), 3) << "the copy is moved, the original stays";
    EXPECT_TRUE(model::objekt_aktuell(a));
    EXPECT_DOUBLE_EQ(erster_x(a), x0);
}

// The window's keys set the same flags before the focused control sees
// them: exactly one modifier held sets its flag; letting go clears it.
TEST_F(Zeigerfenster, TastenSetzenDieModifikatorFlags)
{
    bereit();
    // As the window system reports them: a modifier key's own event carries
    // the state before it.
    struct Fall {
        QWidget* ziel;
        Qt::Key taste;
        Qt::KeyboardModifiers vorher;
        uint8_t umschalt, strg, alt;
    };
    QWidget* flaeche = fenster->Zeichenflaeche();
    QWidget* feld = fenster::textpanel()->TexthoeheCL;
    ASSERT_NE(feld, nullptr);
    const Fall faelle[] = {
        {flaeche, Qt::Key_Shift, Qt::NoModifier, 1, 0, 0},
        {flaeche, Qt::Key_Control, Qt::NoModifier, 0, 1, 0},
        {flaeche, Qt::Key_Alt, Qt::NoModifier, 0, 0, 1},
        {flaeche, Qt::Key_Control, Qt::ShiftModifier, 0, 0, 0},
        {feld, Qt::Key_Control, Qt::NoModifier, 0, 1, 0},
        {flaeche, Qt::Key_X, Qt::ControlModifier, 0, 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.taste);
        QKeyEvent druck(QEvent::KeyPress, f.taste, f.vorher);
        QApplication::sendEvent(f.ziel, &druck);
        EXPECT_EQ(pw.umschalt_gedrueckt, f.umschalt);
        EXPECT_EQ(pw.strg_gedrueckt, f.strg);
        EXPECT_EQ(picking::pickingwerte.alt_gedrueckt, f.alt);
        QKeyEvent los(QEvent::KeyRelease, f.taste, f.vorher);
        QApplication::sendEvent(f.ziel, &los);
        QKeyEvent alle_los(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(f.ziel, &alle_los);
        EXPECT_EQ(pw.umschalt_gedrueckt, 0);
        EXPECT_EQ(pw.strg_gedrueckt, 0);
        EXPECT_EQ(picking::pickingwerte.alt_gedrueckt, 0);
    }
}

TEST_F(Zeigerfenster, GesperrteUndFremdeEbenenWerdenNichtGewaehlt)
{
    struct Tfall {
        const char* name;
        void (*vorbereiten)(int32_t p);
        bool gewaehlt;
    };
    const Tfall faelle[] = {
        {"free", [](int32_t) {}, true},
        {"locked", [](int32_t p) { model::fixiermarke_setzen(p, 1); }, false},
        {"other layer",
         [](int32_t p) {
             zweite_ebene_gezeigt(p);
             pw.auswahl_sichtbare_ebenen = 0;
             pw.ebene_beim_anklicken_aktivieren = 0;
         },
         false},
        {"other layer, all visible layers in scope",
         [](int32_t p) {
             zweite_ebene_gezeigt(p);
             pw.auswahl_sichtbare_ebenen = 1;
         },
         true},
    };
    bereit();
    int x = 50;
    for (const auto& fall : faelle) {
        const int32_t p = dreieck(x, 100);
        fall.vorbereiten(p);
        zeiger();
        const QPoint m = mitte(p);
        klick(m.x(), m.y());
        EXPECT_EQ(gewaehlt(p), fall.gewaehlt) << fall.name;
        model::auswahl_aufheben(pw.funktionsnummer);
        x += 150;
    }
}

// Zoomed in to 1E-9 (a drawing's saved view may hold it), the view 10 mm
// from the origin lies 10^10 pixels out: the redraw frame of a selection and
// the offset come clamped to 32 bits. The click's partial redraw must still
// show what a full redraw shows (worked out without overflow, a clamped
// frame redraws the whole surface).
TEST_F(Zeigerfenster, KlickauswahlBeiZoom1E9ZeigtWasDasVolleBildZeigt)
{
    TFenster& f = teilbild_bereit();
    pw.zoomfaktor = 1e-9;
    pw.versatz_x = pw.versatz_y = 10;
    pw.teilaufbau = 0;
    f.Figurzeichnen();
    // An arc: a click selects it without edit points, and only its box is
    // redrawn.
    model::schritt_beginnen();
    ASSERT_TRUE(model::bogen_hinzufuegen(0, 160, 130, 40, 30, 0, 270, 0));
    const int32_t p = pw.einfuegeposition;
    model::undoschritt_setzen(p, pw.undoschritt);
    f.Figurzeichnen();
    zeiger();
    klick(200, 130);
    ASSERT_TRUE(gewaehlt(p));
    const QImage teil = fenster::flaeche.bildpuffer.copy();
    pw.teilaufbau = 0;
    f.Figurzeichnen();
    EXPECT_EQ(unterschied(teil, fenster::flaeche.bildpuffer), QRect());
}

// A click that selects arcs redraws only the arc's box widened by its pen:
// amid lines drawn before and after it, crossing it, the picture must be
// that of a full redraw for every style drawn along the curve, a thick pen
// shown with its width, a turned ellipse and a tiny circle.
TEST_F(Zeigerfenster, EngerStreifenEinesBogensZeigtWasDasVolleBildZeigt)
{
    TFenster& f = teilbild_bereit();
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    const struct {
        const char* name;
        double rx, ry;
        float start, ende, drehung;
        int16_t stil;
        uint8_t stift;
        bool breiten; // pen widths shown: pen 2 is 9 pixels wide
    } faelle[] = {
        {"column circle", 3, 3, 0, 360, 0, 1, 1, false},
        {"quarter arc", 60, 60, 0, 90, 0, 1, 1, false},
        {"turned ellipse arc", 70, 25, 200, 340, 30, 1, 1, false},
        {"dashed, thick pen shown", 45, 45, 30, 250, 0, 3, 2, true},
        {"help line style", 40, 40, 100, 300, 0, 55, 1, false},
        {"dash row of a user style", 35, 50, 0, 180, 15, 75, 2, true},
    };
    pw.stiftbreiten[2] = 90000;
    Tzufall zufall{11};
    const double mx = 320, my = 220;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        model::objektspeicher_initialisieren();
        model::schritt_beginnen();
        pw.sichtbar_stiftbreiten = fall.breiten ? 1 : 0;
        // Where the click lands: the middle of the arc, in pixels.
        double kx = 0, ky = 0;
        model::bogenpunkt_berechnen(mx, my, fall.rx, fall.ry, fall.drehung, (fall.start + fall.ende) / 2.0, kx, ky);
        auto linien = [&](int anzahl) {
            stoerlinien_zeichnen(anzahl, kx, ky, [&] {
                const double x1 = mx - 120 + zufall(240), y1 = my - 120 + zufall(240);
                const double x2 = x1 - 60 + zufall(120), y2 = y1 - 60 + zufall(120);
                return std::array<double, 4>{x1, y1, x2, y2};
            });
        };
        linien(150);
        pw.aktueller_stift = fall.stift;
        pw.aktueller_linienstil = fall.stil;
        ASSERT_TRUE(model::bogen_hinzufuegen(0, mx, my, fall.rx, fall.ry, fall.start, fall.ende, fall.drehung));
        const int32_t bogen = pw.einfuegeposition;
        model::objekt_linienstil_setzen(bogen, fall.stil, true);
        model::objekt_stift_setzen(bogen, int8_t(fall.stift));
        model::undoschritt_setzen(bogen, pw.undoschritt);
        linien(150);
        pw.teilaufbau = 0;
        f.Figurzeichnen();
        zeiger();
        klick(int(std::lround(kx)), int(std::lround(ky)));
        ASSERT_TRUE(gewaehlt(bogen));
        // The strip was the arc's box and the pen, not the usual 30 pixels around it.
        const model::Tpixelrechteck r = pw.aktualisierungsrahmen;
        const double rand = fall.breiten ? 5 + 2 : 1 + 2;
        EXPECT_LE(r.rechts - r.links, 2 * std::max(fall.rx, fall.ry) + 2 * rand + 4);
        const QImage teil = fenster::flaeche.bildpuffer.copy();
        pw.teilaufbau = 0;
        f.Figurzeichnen();
        EXPECT_EQ(unterschied(teil, fenster::flaeche.bildpuffer), QRect());
        model::auswahl_aufheben(pw.funktionsnummer);
    }
    pw.sichtbar_stiftbreiten = 0;
}

// A highlight changes the pixels of the selected element alone: a click
// that selects (and the click that deselects) a wall across the view or a
// large room redraws the cells of an 8-pixel grid along its outline and
// inside its fill, not the box around it. Amid lines drawn before and after
// it, crossing it, each picture must be that of a full redraw: a cell left
// out shows the old colour where the element runs through it.
TEST_F(Zeigerfenster, LangeWandUndGrosserRaumZeigenWasDasVolleBildZeigt)
{
    TFenster& f = teilbild_bereit();
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    // A hatch of its own: lines at 45 degrees, 1.5 mm apart.
    render::TMBSchraffur schraffur;
    schraffur.richtungen[1].winkel = 45;
    schraffur.richtungen[1].linien[1] = {1, 1.5, 0, 0};
    for (int d = 2; d <= 6; ++d) schraffur.richtungen[size_t(d)] = {};
    schraffur.name = QStringLiteral("Wandtest()") + pw.schraffurkennzahl;
    QString fehler;
    ASSERT_TRUE(schraffur.speichern(&fehler)) << fehler.toStdString();
    enum class Art { linie, umriss, flaeche, schraffur, zug };
    const struct {
        const char* name;
        Art art;
        std::vector<QPointF> punkte;
        int16_t stil;
        uint8_t stift;
        bool breiten; // pen widths shown: pen 2 is 9 pixels wide
    } faelle[] = {
        {"wall across the view", Art::linie, {{25, 290}, {600, 300}}, 1, 1, false},
        {"diagonal wall", Art::linie, {{30, 40}, {500, 420}}, 1, 1, false},
        // Cells in some sixty-five rows, each row's run a rectangle of its own.
        {"diagonal wall across the whole view", Art::linie, {{35, 20}, {600, 540}}, 1, 1, false},
        {"dashed wall, thick pen shown", Art::linie, {{60, 470}, {560, 130}}, 3, 2, true},
        // Along a pixel row that two rows of cells share: one band of its own.
        {"wall along a row between two rows of cells", Art::linie, {{30, 302}, {590, 302}}, 1, 1, false},
        {"dashed wall down a column, thick pen shown", Art::linie, {{301, 30}, {301, 530}}, 3, 2, true},
        {"room outline", Art::umriss, {{45, 45}, {570, 45}, {570, 520}, {45, 520}, {45, 45}}, 1, 1, false},
        {"filled room", Art::flaeche, {{70, 60}, {530, 90}, {480, 470}, {90, 500}}, -1, 1, false},
        {"hatched room", Art::schraffur, {{60, 110}, {540, 70}, {550, 500}, {120, 480}}, -1, 1, false},
        {"wall turning three corners", Art::zug, {{30, 160}, {520, 160}, {520, 500}, {200, 500}, {200, 50}}, 1, 2,
         true},
    };
    pw.stiftbreiten[2] = 90000;
    Tzufall zufall{17};
    // What the partial redraws were limited to.
    std::vector<model::Tpixelrechteck> zellen;
    auto& o = platform::oberflaeche();
    const auto neu_zeichnen = o.neu_zeichnen;
    o.neu_zeichnen = [&] {
        if (pw.teilaufbau && pw.teilaufbau_ohne_zugabe) zellen = pw.aktualisierungszellen;
        neu_zeichnen();
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        model::objektspeicher_initialisieren();
        model::schritt_beginnen();
        pw.sichtbar_stiftbreiten = fall.breiten ? 1 : 0;
        // The click lands in the middle of the first edge, or of an area.
        const bool innen = fall.art == Art::flaeche || fall.art == Art::schraffur;
        double kx = (fall.punkte[0].x() + fall.punkte[1].x()) / 2, ky = (fall.punkte[0].y() + fall.punkte[1].y()) / 2;
        if (innen) {
            kx = ky = 0;
            for (const QPointF& p : fall.punkte) kx += p.x() / double(fall.punkte.size()), ky += p.y() / double(fall.punkte.size());
        }
        auto linien = [&](int anzahl) {
            stoerlinien_zeichnen(anzahl, kx, ky, [&] {
                const double x1 = 40 + zufall(520), y1 = 40 + zufall(480);
                const double x2 = std::clamp(x1 - 60 + zufall(120), 40.0, 560.0);
                const double y2 = std::clamp(y1 - 60 + zufall(120), 40.0, 520.0);
                return std::array<double, 4>{x1, y1, x2, y2};
            });
        };
        linien(200);
        pw.aktueller_stift = fall.stift;
        pw.aktueller_linienstil = fall.stil;
        if (fall.art == Art::linie) {
            ASSERT_TRUE(model::linie_hinzufuegen(0, fall.punkte[0].x(), fall.punkte[0].y(), fall.punkte[1].x(),
                                                 fall.punkte[1].y()));
        } else {
            pw.polygonpunktanzahl = int32_t(fall.punkte.size());
            for (size_t i = 0; i < fall.punkte.size(); ++i) {
                pw.polygonpunkte_x[int32_t(i) + 1] = fall.punkte[i].x();
                pw.polygonpunkte_y[int32_t(i) + 1] = fall.punkte[i].y();
            }
            ASSERT_TRUE(model::polygon_hinzufuegen(0x40C080));
            pw.polygonpunktanzahl = 0;
        }
        const int32_t element = pw.einfuegeposition;
        model::objekt_linienstil_setzen(element, fall.stil, true);
        model::objekt_stift_setzen(element, int8_t(fall.stift));
        if (fall.art == Art::schraffur) model::schraffurname_setzen(element, schraffur.name);
        model::undoschritt_setzen(element, pw.undoschritt);
        linien(200);
        pw.teilaufbau = 0;
        f.Figurzeichnen();
        zeiger();
        double bx0 = 1e9, by0 = 1e9, bx1 = -1e9, by1 = -1e9;
        for (const QPointF& p : fall.punkte)
            bx0 = std::min(bx0, p.x()), by0 = std::min(by0, p.y()), bx1 = std::max(bx1, p.x()), by1 = std::max(by1, p.y());
        // Selected, then deselected by a click where nothing lies.
        for (const bool waehlen : {true, false}) {
            SCOPED_TRACE(waehlen ? "select" : "deselect");
            zellen.clear();
            if (waehlen)
                klick(int(std::lround(kx)), int(std::lround(ky)));
            else
                klick(15, 15);
            ASSERT_EQ(gewaehlt(element), waehlen);
            // The redraw went along the element, not over the usual frame
            // (its box and 30 pixels).
            double flaeche = 0;
            for (const auto& r : zellen) flaeche += double(r.rechts - r.links) * double(r.unten - r.oben);
            ASSERT_FALSE(zellen.empty());
            if (fall.art != Art::flaeche && fall.art != Art::schraffur) {
                EXPECT_LT(flaeche, (bx1 - bx0 + 60) * (by1 - by0 + 60) / 2);
            }
            const QImage teil = fenster::flaeche.bildpuffer.copy();
            pw.teilaufbau = 0;
            f.Figurzeichnen();
            EXPECT_EQ(unterschied(teil, fenster::flaeche.bildpuffer), QRect());
        }
    }
    o.neu_zeichnen = neu_zeichnen;
    pw.sichtbar_stiftbreiten = 0;
    schraffur.loeschen(schraffur.name);
}

// The reference mark is drawn in XOR: a redraw of a strip that does not
// reach it must not draw it a second time (which took it away), and the
// surface shows the bitmap after every click, however little it copies.
TEST_F(Zeigerfenster, TeilbildLaesstDenReferenzpunktUndZeigtDasGanzeBild)
{
    TFenster& f = teilbild_bereit();
    pw.referenzpunkt_anzeigen = 1;
    knopf("Toolbutton161");
    knopf("ToolButton119");
    std::vector<int32_t> linien;
    for (const auto& e : std::array<std::array<int, 4>, 3>{{{40, 40, 120, 60}, {300, 200, 360, 260}, {80, 300, 160, 300}}}) {
        klick(e[0], e[1]);
        klick(e[2], e[3]);
        linien.push_back(pw.einfuegeposition);
    }
    zeiger();
    // The reference point far from every line: the strips never reach it.
    fenster::referenzpunkt_zeichnen();
    pw.referenzpunkt_x = pw.versatz_x / pw.zoomfaktor + 420;
    pw.referenzpunkt_y = pw.versatz_y / pw.zoomfaktor + 60;
    pw.teilaufbau = 0;
    f.Figurzeichnen();
    QImage& schirm = f.Zeichenflaeche()->bild();
    const struct {
        QPoint klick;
        int32_t gewaehlt;
    } klicks[] = {{{80, 50}, linien[0]}, {{330, 230}, linien[1]}, {{500, 380}, 0}, {{120, 300}, linien[2]}, {{330, 230}, linien[1]}};
    for (const auto& k : klicks) {
        klick(k.klick.x(), k.klick.y());
        if (k.gewaehlt) {
            ASSERT_TRUE(gewaehlt(k.gewaehlt)) << k.klick.x();
        }
        const QImage teil = fenster::flaeche.bildpuffer.copy();
        const QImage gezeigt = schirm.copy();
        // What a full copy and the frame drawn anew show.
        schirm.bits();
        fenster::neu_anzeigen();
        EXPECT_EQ(gezeigt, schirm) << "Klick bei " << k.klick.x() << "," << k.klick.y();
        pw.teilaufbau = 0;
        f.Figurzeichnen();
        EXPECT_EQ(unterschied(teil, fenster::flaeche.bildpuffer), QRect())
            << "Klick bei " << k.klick.x() << "," << k.klick.y();
    }
}

TEST_F(Zeigerfenster, F9WaehltReihumJedesElementUnterDemLetztenKlick)
{
    TFenster& f = bereit();
    knopf("Toolbutton161");
    knopf("ToolButton119");
    std::vector<int32_t> linien;
    const int enden[][4] = {{100, 100, 300, 300}, {300, 100, 100, 300}, {200, 80, 200, 320}};
    for (const auto& e : enden) {
        klick(e[0], e[1]);
        klick(e[2], e[3]);
        linien.push_back(pw.einfuegeposition);
    }
    zeiger();
    QAction* f9 = f.aktion(QStringLiteral("NchstesObjektsuchen2"));
    ASSERT_NE(f9, nullptr);
    EXPECT_TRUE(f9->isEnabled());
    EXPECT_EQ(f9->shortcut(), QKeySequence(QStringLiteral("F9")));
    const auto* erste = model::linie_datensatz(linien[0]);
    const QPoint kreuz = ansicht((erste->x1 + erste->x2) / 2, (erste->y1 + erste->y2) / 2);
    klick(kreuz.x(), kreuz.y());
    ASSERT_EQ(pw.trefferanzahl, 4) << "the three lines under the click are listed";
    std::vector<int32_t> folge;
    for (int i = 0; i < 4; ++i) {
        f9->trigger();
        std::vector<int32_t> gewaehlt_jetzt;
        for (int32_t p : linien)
            if (gewaehlt(p)) gewaehlt_jetzt.push_back(p);
        ASSERT_EQ(gewaehlt_jetzt.size(), 1u) << "each alone, press " << i;
        EXPECT_EQ(pw.gewaehlte_position, gewaehlt_jetzt[0]);
        folge.push_back(gewaehlt_jetzt[0]);
    }
    EXPECT_EQ(folge[0], model::modellwerte.trefferliste[1]);
    EXPECT_EQ(folge[1], model::modellwerte.trefferliste[2]);
    EXPECT_EQ(folge[2], model::modellwerte.trefferliste[3]);
    EXPECT_EQ(folge[3], folge[0]) << "after the last it starts again";

    // A click on a single line leaves F9 nothing to step through.
    const QPoint neben = ansicht(erste->x1 + (erste->x2 - erste->x1) / 10, erste->y1 + (erste->y2 - erste->y1) / 10);
    klick(neben.x(), neben.y());
    ASSERT_EQ(pw.trefferanzahl, 2);
    const int32_t allein = pw.gewaehlte_position;
    f9->trigger();
    EXPECT_EQ(pw.gewaehlte_position, allein);
}

namespace {

// "Farbe auswählen" takes the colour of the element clicked next, for line
// and area alike, and stays ready for the next pick.
TEST_F(Zeigerfenster, FarbeAuswaehlenNimmtDieFarbeDesGeklicktenElements)
{
    bereit();
    pw.linienfarbe = 0x102030;
    pw.flaechenfarbe = 0x405060;
    const int32_t p = dreieck(100, 100);
    TColor erwartet = 0;
    model::farbe_lesen(p, erwartet);
    pw.linienfarbe = pw.flaechenfarbe = 0x0000FF;
    ASSERT_NE(erwartet, TColor(0x0000FF));
    knopf("Farbesuchen1");
    EXPECT_EQ(pw.funktionsnummer, model::fnr::farbe_auswaehlen);
    // A click beside every element changes nothing.
    klick(500, 400);
    EXPECT_EQ(pw.linienfarbe, TColor(0x0000FF));
    const QPoint m = mitte(p);
    klick(m.x(), m.y());
    EXPECT_EQ(pw.linienfarbe, erwartet);
    EXPECT_EQ(pw.flaechenfarbe, erwartet);
    EXPECT_FALSE(gewaehlt(p));
    EXPECT_EQ(pw.funktionsnummer, model::fnr::farbe_auswaehlen);
}

// "&Gruppe..." runs the arrow-key scrolling only with the pointer tool.
TEST_F(Zeigerfenster, GruppeSchaltetDasPfeiltastenrollenNachDemWerkzeug)
{
    TFenster& f = bereit();
    QTimer* rollen = f.timer(QStringLiteral("cursortimer"));
    ASSERT_NE(rollen, nullptr);
    knopf("Toolbutton161");
    knopf("Gruppe1");
    EXPECT_FALSE(rollen->isActive());
    zeiger();
    knopf("Gruppe1");
    EXPECT_TRUE(rollen->isActive());
}

} // namespace

// A click on the text of a dimension picks the text alone; a drag from
// inside that box gives the text its own place, one undo step.
TEST_F(Zeigerfenster, KlickAufDenMasstextUndZiehenVerschiebtDenText)
{
    TFenster& f = bereit();
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    pw.bemassungseinstellungen.texthoehe = 10;
    // As the dimension tool adds it: in a step of its own.
    model::schritt_beginnen();
    ASSERT_TRUE(model::bemassung_hinzufuegen(1, 0, 100, 300, 300, 300, 100, 300, 300, 300, 0, 0));
    const int32_t b = pw.einfuegeposition;
    model::undoschritt_setzen(b, pw.undoschritt);
    model::undotausch_setzen(b, 0);
    f.Figurzeichnen();
    zeiger();
    // Where the text box lies, as the click selection sees it (view and
    // world agree at this zoom).
    {
        double q[8] = {};
        uint8_t typ = 0;
        model::bemassung_lesen(b, 0, 0, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], typ);
        model::bemassungstext_polygon_berechnen(typ, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
    }
    const int tx = int(std::lround((pw.polygonpunkte_x[1] + pw.polygonpunkte_x[3]) / 2));
    // Near its top, out of the pick radius of the dimension line.
    const int ty = int(std::lround(std::min(pw.polygonpunkte_y[1], pw.polygonpunkte_y[3]) + 3));
    ASSERT_GT(300 - ty, pw.fangradius);
    klick(tx, ty);
    ASSERT_EQ(pw.masstext_gewaehlt, 1);
    EXPECT_EQ(pw.gewaehlte_position, b);
    EXPECT_FALSE(gewaehlt(b)) << "the text is picked, not the dimension";
    const double ecke_x = picking::pickingwerte.masstext_ecken_x[1], ecke_y = picking::pickingwerte.masstext_ecken_y[1];

    const int32_t schritt = pw.undoschritt;
    ziehen(tx, ty, tx + 40, ty - 60);
    auto aktuelle_bemassung = [] {
        for (int32_t p = pw.einfuegeposition; p >= 1; --p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung)
                return model::bemassung_datensatz(p);
        return static_cast<model::tmessdaten*>(nullptr);
    };
    const auto* m = aktuelle_bemassung();
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->textposition_x, ecke_x + 40);
    EXPECT_DOUBLE_EQ(m->textposition_y, ecke_y - 60);
    EXPECT_DOUBLE_EQ(m->masspunkt1_x, 100) << "the dimension itself stays";
    EXPECT_EQ(pw.undoschritt, schritt + 1);
    EXPECT_DOUBLE_EQ(picking::pickingwerte.masstext_ecken_x[1], ecke_x + 40) << "the frame follows the text";

    f.Timer6Timer();
    QAction* zurueck = f.aktion(QStringLiteral("ToolButton21"));
    ASSERT_TRUE(zurueck->isEnabled());
    zurueck->trigger();
    m = aktuelle_bemassung();
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->textposition_x, 0) << "undo makes it automatic again";
}

// After "Verschieben ausführen" the next rotate or scale turns about the box
// of what is selected now: the copy when "Kopie erzeugen" was checked, the
// moved original otherwise; with the line picked by a click (its edit points
// shown) or by a frame, for every fix point of the two panels.
TEST_F(Zeigerfenster, NachDemVerschiebenBeziehtSichDrehenUndSkalierenAufDieAuswahl)
{
    TFenster& f = bereit();
    auto feld = [&f](const char* name) { return f.findChild<QDoubleSpinBox*>(QLatin1String(name)); };
    auto schalter = [&f](const char* name) { return f.findChild<QCheckBox*>(QLatin1String(name)); };
    auto ausfuehren = [&f](const char* name) { f.findChild<QToolButton*>(QLatin1String(name))->click(); };
    auto gewaehlte_linie = [] {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && gewaehlt(p) && model::objektart_lesen(p) == model::art_linie) r.push_back(p);
        return r;
    };
    for (const bool per_klick : {true, false}) {
        for (const bool kopie : {true, false}) {
            for (const bool drehen : {true, false}) {
                for (int fixpunkt = 0; fixpunkt <= 8; ++fixpunkt) {
                    SCOPED_TRACE(testing::Message() << (per_klick ? "click" : "frame") << (kopie ? ", copy" : "")
                                                    << (drehen ? ", rotate" : ", scale") << " about " << fixpunkt);
                    f.neue_zeichnung();
                    pw.blattdarstellung = 0;
                    pw.fangen_aktiv = 0;
                    model::schritt_beginnen();
                    model::linie_hinzufuegen(0, 100, 300, 300, 250);
                    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
                    model::undotausch_setzen(pw.einfuegeposition, 0);
                    f.Figurzeichnen();
                    double x1, y1, x2, y2;
                    model::linienendpunkte_lesen(pw.einfuegeposition, x1, y1, x2, y2);
                    zeiger();
                    klick(560, 500);
                    if (per_klick) {
                        const QPoint m = ansicht((x1 + x2) / 2, (y1 + y2) / 2);
                        klick(m.x(), m.y());
                        ASSERT_EQ(pw.stuetzpunkte_sichtbar, 1);
                    } else {
                        const QPoint a = ansicht(x1, y1), b = ansicht(x2, y2);
                        ziehen(a.x() - 20, b.y() - 20, b.x() + 20, a.y() + 20);
                    }
                    ASSERT_EQ(gewaehlte_linie().size(), 1u);
                    f.befehlszustand_aktualisieren();

                    knopf("Toolbutton36");
                    feld("FSpinEdit12")->setValue(1);
                    schalter("CheckBox13")->setChecked(kopie);
                    ausfuehren("SpeedButton25");
                    const double s =
                        pw.ebenenmassstab[pw.aktuelle_ebene] != 0 ? pw.ebenenmassstab[pw.aktuelle_ebene] : pw.massstab;
                    const double dx = 1 / pw.einheitenfaktor / s;
                    std::vector<int32_t> g = gewaehlte_linie();
                    ASSERT_EQ(g.size(), 1u);
                    double a1, b1, a2, b2;
                    model::linienendpunkte_lesen(g[0], a1, b1, a2, b2);
                    ASSERT_NEAR(a1, x1 + dx, 1e-6);
                    ASSERT_NEAR(a2, x2 + dx, 1e-6);

                    // The fix point on the box of the selected line, in the boxes' order.
                    const double lx = std::min(a1, a2), hx = std::max(a1, a2), ly = std::min(b1, b2), hy = std::max(b1, b2);
                    const double mx = (lx + hx) / 2, my = (ly + hy) / 2;
                    const QPointF punkte[] = {{mx, my}, {lx, ly}, {hx, ly}, {mx, ly}, {lx, hy},
                                              {hx, hy}, {mx, hy}, {lx, my}, {hx, my}};
                    const QPointF fp = punkte[fixpunkt];
                    f.befehlszustand_aktualisieren();
                    auto* box = f.findChild<QComboBox*>(QLatin1String(drehen ? "Image15" : "Image16"));
                    if (drehen) {
                        knopf("Toolbutton77");
                        feld("FSpinEdit11")->setValue(180);
                    } else {
                        knopf("Toolbutton72");
                        feld("FSpinEdit14")->setValue(200);
                        feld("FSpinEdit15")->setValue(200);
                    }
                    box->setCurrentIndex(fixpunkt);
                    emit box->activated(fixpunkt);
                    ausfuehren(drehen ? "SpeedButton23" : "SpeedButton27");
                    g = gewaehlte_linie();
                    ASSERT_EQ(g.size(), 1u);
                    double c1, d1, c2, d2;
                    model::linienendpunkte_lesen(g[0], c1, d1, c2, d2);
                    // Half a turn mirrors each end through the fix point; the scale doubles its distance.
                    const double k = drehen ? -1 : 2;
                    EXPECT_NEAR(c1, fp.x() + k * (a1 - fp.x()), 1e-6);
                    EXPECT_NEAR(d1, fp.y() + k * (b1 - fp.y()), 1e-6);
                    EXPECT_NEAR(c2, fp.x() + k * (a2 - fp.x()), 1e-6);
                    EXPECT_NEAR(d2, fp.y() + k * (b2 - fp.y()), 1e-6);
                }
            }
        }
    }
}

namespace {

// A line as its two ends, world units.
using Tstrecke = std::array<double, 4>;
using Tlinien = std::vector<Tstrecke>;

// The current lines of the drawing, all or only the selected ones.
Tlinien linien(bool nur_gewaehlte)
{
    Tlinien r;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::objekt_aktuell(p) || model::objektart_lesen(p) != model::art_linie) continue;
        if (nur_gewaehlte && !model::auswahlmarke_lesen(p)) continue;
        double x1, y1, x2, y2;
        model::linienendpunkte_lesen(p, x1, y1, x2, y2);
        r.push_back({x1, y1, x2, y2});
    }
    return r;
}

// The same lines in any order and either direction, to a thousandth.
testing::AssertionResult gleiche_linien(Tlinien ist, const Tlinien& soll)
{
    auto nahe = [](const Tstrecke& a, const Tstrecke& b) {
        auto gleich = [](double u, double v) { return std::abs(u - v) < 1e-3; };
        return (gleich(a[0], b[0]) && gleich(a[1], b[1]) && gleich(a[2], b[2]) && gleich(a[3], b[3])) ||
               (gleich(a[0], b[2]) && gleich(a[1], b[3]) && gleich(a[2], b[0]) && gleich(a[3], b[1]));
    };
    auto text = [](const Tstrecke& l) {
        return testing::Message() << "(" << l[0] << ", " << l[1] << ")-(" << l[2] << ", " << l[3] << ") ";
    };
    testing::AssertionResult fehlt = testing::AssertionFailure();
    bool gut = ist.size() == soll.size();
    for (const Tstrecke& l : soll) {
        auto t = std::find_if(ist.begin(), ist.end(), [&](const Tstrecke& k) { return nahe(k, l); });
        if (t == ist.end()) {
            gut = false;
            fehlt << "missing " << text(l);
        } else {
            ist.erase(t);
        }
    }
    for (const Tstrecke& l : ist) fehlt << "extra " << text(l);
    return gut && ist.empty() ? testing::AssertionSuccess() : fehlt;
}

} // namespace

// "Spiegeln" › "Ohne Kopie" and "Mit Kopie": the axis by two clicks, the
// selection mirrored about it while the second point moves, and after the
// second click the mirrored elements (the copies, with a copy) selected with
// their box and, for a line picked by a click, their edit points; the pointer
// takes over, and one undo gives the drawing back. Rows: a line picked by a
// click (edit points shown), a line and a rectangle picked by a frame, and
// the rectangle (a group) picked by a click, with axes beside, across and
// through what is selected.
TEST_F(Zeigerfenster, SpiegelnUmZweiPunkteWaehltDasGespiegelte)
{
    TFenster& f = bereit();
    enum Auswahl { linie_geklickt, rahmen, gruppe };
    const struct {
        const char* name;
        Auswahl auswahl;
        bool kopie;
        QPoint a, b;            // the axis, view pixels
        // Without it a full redraw (a scroll, a repaint) draws the picture
        // afresh: the edit points' markers come back with it.
        bool doppelpuffer = true;
        // The box alone is previewed, as when the outlines are too slow.
        bool kastenvorschau = false;
    } faelle[] = {
        {"line clicked, without copy, axis below", linie_geklickt, false, {50, 260}, {500, 260}},
        {"line clicked, with copy, slanted axis", linie_geklickt, true, {60, 300}, {320, 40}},
        {"line clicked, with copy, axis through the line", linie_geklickt, true, {175, 60}, {175, 240}},
        {"line clicked, with copy, no double buffer", linie_geklickt, true, {50, 260}, {500, 260}, false},
        {"line clicked, without copy, no double buffer", linie_geklickt, false, {60, 300}, {320, 40}, false},
        {"frame, without copy, slanted axis", rahmen, false, {60, 300}, {320, 40}},
        {"frame, with copy, axis below", rahmen, true, {50, 260}, {500, 260}},
        {"frame, with copy, box preview", rahmen, true, {60, 300}, {320, 40}, true, true},
        {"group, with copy, axis through the rectangle", gruppe, true, {400, 60}, {400, 240}},
        {"group, without copy, axis through the rectangle", gruppe, false, {400, 60}, {400, 240}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f.neue_zeichnung();
        pw.blattdarstellung = 0;
        pw.fangen_aktiv = 0;
        // Timer1 lifts the crosshair block of the new drawing.
        pw.fadenkreuz_ungueltig = 0;
        pw.doppelpuffer = fall.doppelpuffer;
        // A line and a rectangle (four lines in a group) drawn with their tools.
        knopf("Toolbutton161");
        knopf("ToolButton119");
        klick(100, 100);
        klick(250, 100);
        knopf("ToolButton125");
        klick(300, 100);
        klick(450, 200);
        ASSERT_EQ(linien(false).size(), 5u);
        zeiger();
        klick(560, 500);
        if (fall.auswahl == linie_geklickt) {
            klick(175, 100);
            ASSERT_EQ(pw.stuetzpunkte_sichtbar, 1);
            if (!fall.doppelpuffer) {
                f.Figurzeichnen();
                ASSERT_EQ(pw.stuetzpunkte_sichtbar, 1);
                ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
            }
        } else if (fall.auswahl == rahmen) {
            ziehen(80, 80, 480, 230);
        } else {
            klick(375, 100);
        }
        const Tlinien alle = linien(false), gewaehlte = linien(true);
        ASSERT_EQ(gewaehlte.size(), fall.auswahl == linie_geklickt ? 1u : fall.auswahl == rahmen ? 5u : 4u);
        f.befehlszustand_aktualisieren();
        ASSERT_TRUE(f.aktion(QStringLiteral("Spiegeln1"))->isEnabled());
        knopf(fall.kopie ? "MitKopie1" : "OhneKopie1");
        ASSERT_EQ(pw.funktionsnummer, fall.kopie ? model::fnr::spiegeln_mit_kopie : model::fnr::spiegeln_ohne_kopie);

        // The axis in world units, as the clicks give it.
        const double ax = pw.versatz_x + fall.a.x() * pw.zoomfaktor, ay = pw.versatz_y + fall.a.y() * pw.zoomfaktor;
        const double bx = pw.versatz_x + fall.b.x() * pw.zoomfaktor, by = pw.versatz_y + fall.b.y() * pw.zoomfaktor;
        auto gespiegelt = [&](const Tlinien& s) {
            Tlinien r;
            const double dx = bx - ax, dy = by - ay;
            auto sp = [&](double& x, double& y) {
                const double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
                x = 2 * (ax + t * dx) - x;
                y = 2 * (ay + t * dy) - y;
            };
            for (Tstrecke l : s) {
                sp(l[0], l[1]);
                sp(l[2], l[3]);
                r.push_back(l);
            }
            return r;
        };

        // Escape after the first axis point changes nothing; the mirror waits for a new first point.
        const int32_t schritt = pw.undoschritt;
        klick(fall.b.x(), fall.b.y() + 30);
        ASSERT_EQ(pw.klickstufe2, 1);
        ASSERT_NE(fenster::flaeche.bildschirm, nullptr);
        const QImage gedrueckt = fenster::flaeche.bildschirm->copy();
        maus(QEvent::MouseMove, fall.a.x(), fall.a.y());
        ASSERT_FALSE(*fenster::flaeche.bildschirm == gedrueckt);
        taste(Qt::Key_Escape);
        EXPECT_TRUE(*fenster::flaeche.bildschirm == gedrueckt) << "the preview is gone";
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.klickstufe2, 0);
        EXPECT_EQ(pw.funktionsnummer, fall.kopie ? model::fnr::spiegeln_mit_kopie : model::fnr::spiegeln_ohne_kopie);
        EXPECT_TRUE(gleiche_linien(linien(false), alle));
        EXPECT_TRUE(gleiche_linien(linien(true), gewaehlte));
        EXPECT_EQ(pw.undoschritt, schritt);

        klick(fall.a.x(), fall.a.y());
        ASSERT_EQ(pw.klickstufe2, 1);
        // A second press on the first point (a double click) is no axis:
        // nothing changes, the second point is still awaited.
        maus(QEvent::MouseButtonPress, fall.a.x(), fall.a.y());
        maus(QEvent::MouseButtonRelease, fall.a.x(), fall.a.y());
        EXPECT_EQ(pw.klickstufe2, 1);
        EXPECT_EQ(pw.funktionsnummer, fall.kopie ? model::fnr::spiegeln_mit_kopie : model::fnr::spiegeln_ohne_kopie);
        EXPECT_TRUE(gleiche_linien(linien(false), alle));
        EXPECT_EQ(pw.undoschritt, schritt);
        // While the second point moves, the surface shows the selection (or
        // its box) mirrored about the axis to the cursor, and the axis: a
        // quarter of the way along each line or side, the picture changes.
        model::modellwerte.einfache_spiegelvorschau = fall.kastenvorschau;
        const auto& k = pw.auswahlrahmen;
        Tlinien vorschau = gespiegelt(
            fall.kastenvorschau ? Tlinien{{k.min_x, k.min_y, k.max_x, k.min_y}, {k.max_x, k.min_y, k.max_x, k.max_y},
                                          {k.max_x, k.max_y, k.min_x, k.max_y}, {k.min_x, k.max_y, k.min_x, k.min_y}}
                                : gewaehlte);
        vorschau.push_back({ax, ay, bx, by}); // the axis
        const QImage ohne = fenster::flaeche.bildschirm->copy();
        maus(QEvent::MouseMove, fall.b.x() - 7, fall.b.y() + 3);
        maus(QEvent::MouseMove, fall.b.x(), fall.b.y());
        if (!fall.kastenvorschau) {
            EXPECT_DOUBLE_EQ(pw.spiegelachse_x1, ax);
            EXPECT_DOUBLE_EQ(pw.spiegelachse_y1, ay);
            EXPECT_DOUBLE_EQ(pw.spiegelachse_x2, bx);
            EXPECT_DOUBLE_EQ(pw.spiegelachse_y2, by);
        }
        const QImage mit = fenster::flaeche.bildschirm->copy();
        for (const Tstrecke& l : vorschau) {
            const QPoint v = ansicht((3 * l[0] + l[2]) / 4, (3 * l[1] + l[3]) / 4);
            if (!mit.rect().adjusted(1, 1, -1, -1).contains(v)) continue;
            // Clear of the crosshair at the cursor.
            if (std::abs(v.x() - fall.b.x()) < 3 || std::abs(v.y() - fall.b.y()) < 3) continue;
            bool gezeigt = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    gezeigt = gezeigt || ohne.pixel(v.x() + dx, v.y() + dy) != mit.pixel(v.x() + dx, v.y() + dy);
            EXPECT_TRUE(gezeigt) << "preview at " << v.x() << ", " << v.y();
        }
        maus(QEvent::MouseButtonPress, fall.b.x(), fall.b.y());
        maus(QEvent::MouseButtonRelease, fall.b.x(), fall.b.y());

        EXPECT_EQ(pw.funktionsnummer, model::fnr::markieren);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.klickstufe2, 0);
        EXPECT_EQ(pw.undoschritt, schritt + 1) << "one step";
        const Tlinien neu = gespiegelt(gewaehlte);
        Tlinien soll = neu;
        for (const Tstrecke& l : alle)
            if (fall.kopie || std::find(gewaehlte.begin(), gewaehlte.end(), l) == gewaehlte.end()) soll.push_back(l);
        EXPECT_TRUE(gleiche_linien(linien(false), soll));
        EXPECT_TRUE(gleiche_linien(linien(true), neu)) << "the mirrored elements are selected";
        // The box is the mirrored selection's.
        double lx = 1e18, ly = 1e18, hx = -1e18, hy = -1e18;
        for (const Tstrecke& l : neu) {
            lx = std::min({lx, l[0], l[2]});
            hx = std::max({hx, l[0], l[2]});
            ly = std::min({ly, l[1], l[3]});
            hy = std::max({hy, l[1], l[3]});
        }
        EXPECT_NEAR(pw.auswahlrahmen.min_x, lx, 1e-3);
        EXPECT_NEAR(pw.auswahlrahmen.min_y, ly, 1e-3);
        EXPECT_NEAR(pw.auswahlrahmen.max_x, hx, 1e-3);
        EXPECT_NEAR(pw.auswahlrahmen.max_y, hy, 1e-3);

        if (fall.auswahl == linie_geklickt) {
            // The edit points are the mirrored line's: dragging its first end moves that end alone.
            ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
            const int32_t p = pw.gewaehlte_position;
            ASSERT_TRUE(model::objekt_aktuell(p) && gewaehlt(p));
            double x1, y1, x2, y2;
            model::linienendpunkte_lesen(p, x1, y1, x2, y2);
            EXPECT_NEAR(pw.drittpunkte_x[1] * pw.zoomfaktor, x1, 1e-6);
            EXPECT_NEAR(pw.drittpunkte_y[1] * pw.zoomfaktor, y1, 1e-6);
            EXPECT_NEAR(pw.drittpunkte_x[2] * pw.zoomfaktor, x2, 1e-6);
            EXPECT_NEAR(pw.drittpunkte_y[2] * pw.zoomfaktor, y2, 1e-6);
            const QPoint e = ansicht(x1, y1);
            ziehen(e.x(), e.y(), e.x(), e.y() + 40);
            Tlinien gezogen = soll;
            const Tstrecke vorher{x1, y1, x2, y2};
            const auto t = std::find_if(gezogen.begin(), gezogen.end(),
                                        [&](const Tstrecke& l) { return bool(gleiche_linien({l}, {vorher})); });
            ASSERT_NE(t, gezogen.end());
            gezogen.erase(t);
            gezogen.push_back({pw.versatz_x + e.x() * pw.zoomfaktor, pw.versatz_y + (e.y() + 40) * pw.zoomfaktor, x2, y2});
            EXPECT_TRUE(gleiche_linien(linien(false), gezogen));
            f.Timer6Timer();
            f.aktion(QStringLiteral("ToolButton21"))->trigger();
            EXPECT_TRUE(gleiche_linien(linien(false), soll));
        }

        f.Timer6Timer();
        QAction* zurueck = f.aktion(QStringLiteral("ToolButton21"));
        ASSERT_TRUE(zurueck->isEnabled());
        zurueck->trigger();
        EXPECT_TRUE(gleiche_linien(linien(false), alle)) << "undo gives the drawing back";
    }
}

// "Polygonförmig markieren": while the fence is clicked, the surface shows
// it from the first point on to the cursor; Escape closes it, takes the
// rubber band off and selects what lies inside.
TEST_F(Zeigerfenster, PolygonauswahlZeigtDenZaunUndWaehltWasDarinLiegt)
{
    TFenster& f = bereit();
    f.neue_zeichnung();
    pw.blattdarstellung = 0;
    pw.fangen_aktiv = 0;
    pw.fadenkreuz_ungueltig = 0;
    knopf("Toolbutton161");
    knopf("ToolButton119");
    klick(100, 100);
    klick(250, 100);
    klick(300, 100);
    klick(450, 200);
    ASSERT_EQ(linien(false).size(), 2u);
    zeiger();
    klick(560, 500);
    ASSERT_TRUE(linien(true).empty());

    knopf("SpeedButton44");
    ASSERT_EQ(pw.funktionsnummer, model::fnr::polygonfoermig_markieren);
    maus(QEvent::MouseMove, 600, 400);
    ASSERT_NE(fenster::flaeche.bildschirm, nullptr);
    const QImage vorher = fenster::flaeche.bildschirm->copy();
    for (const QPoint p : {QPoint(80, 80), QPoint(270, 80), QPoint(270, 130), QPoint(80, 130)}) klick(p.x(), p.y());
    maus(QEvent::MouseMove, 150, 160);
    const QImage mit = fenster::flaeche.bildschirm->copy();
    // On a side already clicked, and on the stretch from the last point to the cursor.
    const QPoint proben[] = {{270, 105}, {175, 80}, {133, 153}};
    auto gezeigt = [&](const QImage& bild, QPoint v) {
        bool anders = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) anders = anders || vorher.pixel(v + QPoint(dx, dy)) != bild.pixel(v + QPoint(dx, dy));
        return anders;
    };
    for (const QPoint v : proben) EXPECT_TRUE(gezeigt(mit, v)) << "fence at " << v.x() << ", " << v.y();

    // The mouse leaves the drawing for the controls: the fence closes and
    // selects what lies inside.
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(fenster->Zeichenflaeche(), &weg);
    const QImage nachher = fenster::flaeche.bildschirm->copy();
    EXPECT_FALSE(gezeigt(nachher, {270, 105})) << "the rubber band is gone";
    EXPECT_FALSE(gezeigt(nachher, {133, 153})) << "the rubber band is gone";
    const Tlinien gewaehlte = linien(true);
    ASSERT_EQ(gewaehlte.size(), 1u) << "the line inside the fence";
    EXPECT_EQ(pw.funktionsnummer, model::fnr::polygonfoermig_markieren);
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(pw.klickstufe2, 0);

    // Escape instead ends the collection without selecting: leaving the
    // drawing afterwards changes nothing.
    for (const QPoint p : {QPoint(290, 80), QPoint(470, 80), QPoint(470, 220), QPoint(290, 220)}) klick(p.x(), p.y());
    taste(Qt::Key_Escape);
    EXPECT_EQ(pw.klickstufe2, 0);
    QApplication::sendEvent(fenster->Zeichenflaeche(), &weg);
    for (const Tstrecke& l : linien(true)) EXPECT_TRUE(gleiche_linien({l}, gewaehlte)) << "the fence selected nothing";
}
