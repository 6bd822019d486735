// The pointer tool in the running window: areas drawn with the area tool are
// picked by a click inside them and moved by a drag; locked elements and
// elements of other layers stay unpicked; the transform panels take the box
// of what is selected.

#include "fenster_test.h"
#include "input/eingabe.h"
#include "mainwindow/zeichenflaeche.h"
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

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QToolButton>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <QKeySequence>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

using model::pw;

namespace {

class Zeigerfenster : public Fenstertest {
protected:
    TFenster& bereit()
    {
        TFenster& f = Fenstertest::bereit();
        // No sheet edge to grab under the clicks, whatever sheet earlier tests left.
        pw.blattdarstellung = 0;
        return f;
    }
    void maus(QEvent::Type typ, int x, int y)
    {
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        const QPointF lokal(x, y);
        const QPointF global = z->mapToGlobal(lokal);
        QCursor::setPos(global.toPoint());
        const bool bewegung = typ == QEvent::MouseMove;
        const Qt::MouseButtons gehalten =
            typ == QEvent::MouseButtonPress || (bewegung && gedrueckt) ? Qt::MouseButtons(Qt::LeftButton)
                                                                        : Qt::NoButton;
        QMouseEvent e(typ, lokal, global, bewegung ? Qt::NoButton : Qt::LeftButton, gehalten, tasten);
        if (typ == QEvent::MouseButtonPress) gedrueckt = true;
        if (typ == QEvent::MouseButtonRelease) gedrueckt = false;
        QApplication::sendEvent(z, &e);
    }
    void klick(int x, int y)
    {
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    void ziehen(int x1, int y1, int x2, int y2)
    {
        maus(QEvent::MouseMove, x1, y1);
        maus(QEvent::MouseButtonPress, x1, y1);
        for (int i = 1; i <= 4; ++i) maus(QEvent::MouseMove, x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4);
        maus(QEvent::MouseButtonRelease, x2, y2);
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

    bool gedrueckt = false;
    Qt::KeyboardModifiers tasten = Qt::NoModifier; // held with the mouse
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
    TFenster& f = bereit();
    pw.doppelpuffer = 1;
    pw.bildaufbau_optimiert = 1;
    pw.markierungsmodus = 0; // selected elements drawn red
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
    const QImage& voll = fenster::flaeche.bildpuffer;
    ASSERT_EQ(teil.size(), voll.size());
    QRect unterschied;
    for (int y = 0; y < voll.height(); ++y)
        for (int x = 0; x < voll.width(); ++x)
            if (teil.pixel(x, y) != voll.pixel(x, y)) unterschied |= QRect(x, y, 1, 1);
    EXPECT_EQ(unterschied, QRect());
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
