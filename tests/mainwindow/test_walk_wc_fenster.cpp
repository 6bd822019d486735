// Dimension arrows with every terminator set in the dimension dialog, on the
// surface and on the printed page; the texts of dimensions clicked and
// framed where they are drawn; elements at the edge of the view scrolled in.

#include "bildvergleich.h"
#include "blattwalk_test.h"
#include "dialogtasten.h"
#include "tinte_test.h"

#include <QCheckBox>
#include <array>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "input/flaeche.h"
#include "layers_views_print/ansicht.h"
#include "mainwindow/bearbeiten.h"
#include "mainwindow/fenster_drucken.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "measure/forms/vermassung_form.h"
#include "model/auswahl.h"
#include "model/elementdaten.h"

using model::pw;

namespace {

using tinte_test::auswahlrahmen;
using tinte_test::elemente_bild;
using tinte_test::tinte;
using tinte_test::tinte_bei;

class WalkWc : public Blattwalk {};

// A linear dimension measured along a direction just past the vertical
// (between 90 and 91 degrees) keeps its text as drawn, unturned; one past 91
// degrees turns it. Either way a click on the last character of the text
// selects the text with a frame holding it, and the dimension selected by a
// window has a frame that holds its text.
TEST_F(WalkWc, DimensionTextNearTheVerticalIsClickedAndFramedWhereDrawn)
{
    struct Zeile {
        const char* was;
        QPoint p1, p2, lage;
    };
    const Zeile zeilen[] = {
        {"89,4 Grad", {300, 400}, {301, 300}, {340, 350}},
        {"90,6 Grad", {300, 400}, {299, 300}, {340, 350}},
        {"90,6 Grad, Maßlinie links", {300, 400}, {299, 300}, {260, 350}},
        {"91,7 Grad", {300, 400}, {297, 300}, {340, 350}},
        {"269,4 Grad", {300, 300}, {299, 400}, {340, 350}},
        {"270,6 Grad", {300, 300}, {301, 400}, {340, 350}},
        {"271,7 Grad", {300, 300}, {303, 400}, {340, 350}},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        neu();
        const int32_t p = bemassen("ToolButton92", {z.p1, z.p2, z.lage});
        ASSERT_GT(p, 0) << "not made";
        textende_klicken(p);
        klick(60, 60);
        ASSERT_EQ(pw.bemassungstext_gewaehlt, 0);

        // The whole dimension in a window dragged from right to left.
        const QRect alles = tinte(elemente_bild(p, p, fenster->Zeichenflaeche()->size()));
        const QRect f = alles.adjusted(-15, -15, 15, 15);
        ziehen(f.bottomRight(), f.topLeft());
        ASSERT_TRUE(model::auswahlmarke_lesen(p));
        EXPECT_TRUE(auswahlrahmen().adjusted(-1, -1, 1, 1).contains(alles))
            << "frame " << auswahlrahmen().left() << "," << auswahlrahmen().top() << " .. " << auswahlrahmen().right()
            << "," << auswahlrahmen().bottom() << ", drawn " << alles.left() << "," << alles.top() << " .. "
            << alles.right() << "," << alles.bottom();
    }
}

// The terminator of the dimension arrows as set in "Optionen" > "Bemaßung...":
// every kind, filled or not, in the size typed there. Arrows for a length,
// a radius and a diameter made with their tools carry it at their tips,
// turned along the leader: on the surface, on the printed page (measured in
// millimetres of the sheet), and after saving and opening again.
TEST_F(WalkWc, DimensionArrowsShowTheTerminatorSetInTheDialog)
{
    enum Form { dreieck, offen, strich, kreis_voll, kreis_hohl, nichts };
    struct Zeile {
        const char* was;
        const char* art; // RadioButton1..4
        bool gefuellt;
        const char* groesse; // typed, mm; "." stands for the user's separator
        Form form;
    };
    const Zeile zeilen[] = {
        {"Pfeil gefüllt", "RadioButton1", true, "12.5", dreieck},
        {"Pfeil offen", "RadioButton1", false, "20", offen},
        {"Schrägstrich", "RadioButton2", false, "15", strich},
        {"Kreis gefüllt", "RadioButton3", true, "16", kreis_voll},
        {"Kreis offen", "RadioButton3", false, "16", kreis_hohl},
        {"ohne", "RadioButton4", true, "20", nichts},
    };
    // Points about the tip T, in units of the terminator size F: a along
    // the leader, b across it (towards the side the arrow's wings open to); and whether each
    // form covers them (-1: either).
    struct Probe {
        double a, b;
    };
    const Probe proben[] = {{0.7, 0.1}, {1.0, 0.25}, {1.0, -0.25}, {-0.3, -0.3}, {0.354, -0.354}, {0.18, -0.18}};
    const int erwartet[6][6] = {
        {1, 1, 1, 0, 0, 0},  // filled arrow: inside and both wings
        {0, 1, 1, 0, 0, 0},  // open arrow: the wings only, not closed
        {0, 0, 0, 1, 0, 0},  // oblique stroke at 45 degrees to the leader
        {0, 0, 0, -1, 1, 1}, // filled circle of diameter F
        {0, 0, 0, -1, 1, 0}, // its outline only
        {0, 0, 0, 0, 0, 0},  // nothing
    };
    const bool pdf = !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        // On the drawing's own sheet, which the page shows, 50 mm in from its corner.
        neu(true);
        // The sheet's frame is no part of the walk (switching it off centres the sheet).
        if (pw.blattrand) knopf("Blattrand1");
        pw.zoomfaktor = 0.5;
        pw.versatz_x = pw.blatt_x - 50;
        pw.versatz_y = pw.blatt_y - 50;
        einstellen([&](TVermassung& d) {
            kind<QRadioButton>(d, z.art)->click();
            auto* f = kind<QCheckBox>(d, "CheckBox5");
            if (f->isChecked() != z.gefuellt) f->click();
            eintippen(d, kind<QLineEdit>(d, "edit4"), getippt(z.groesse));
        });
        // A line, and two circles whose tops the radius and diameter arrows point at.
        zeichnen("ToolButton119", {{100, 300}, {300, 300}});
        zeichnen("ToolButton28", {{390, 370}, {460, 370}});
        zeichnen("ToolButton28", {{540, 370}, {610, 370}});
        const QImage leer = flaeche();
        struct Pfeil {
            const char* werkzeug;
            QPoint spitze; // the tip: the line's middle, the circle's top
            uint8_t typ;
        };
        const Pfeil pfeile[] = {{"ToolButton70", {200, 300}, 7}, {"ToolButton71", {390, 300}, 8},
                                {"ToolButton80", {540, 300}, 9}};
        for (const Pfeil& pf : pfeile) {
            // Picked at the tip, the knee straight above, the shoulder to the right.
            const int32_t p =
                bemassen(pf.werkzeug, {pf.spitze, pf.spitze - QPoint(0, 80), pf.spitze + QPoint(60, -80)});
            ASSERT_GT(p, 0) << pf.werkzeug;
            const model::tmessdaten* m = model::bemassung_datensatz(p);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->masstyp, pf.typ);
            EXPECT_EQ(m->stil.begrenzungsart, uint8_t(z.art[11] - '1'));
            EXPECT_EQ(m->stil.begrenzung_gefuellt != 0, z.gefuellt);
            EXPECT_FLOAT_EQ(m->stil.begrenzungsgroesse, float(QString::fromLatin1(z.groesse).toDouble()));
            const QPointF t = pf.typ == 7 ? QPointF((vx(m->masspunkt1_x) + vx(m->masspunkt2_x)) / 2.0,
                                                    (vy(m->masspunkt1_y) + vy(m->masspunkt2_y)) / 2.0)
                                          : QPointF(vx(m->masspunkt2_x), vy(m->masspunkt2_y));
            EXPECT_LE((t - QPointF(pf.spitze)).manhattanLength(), 1);
        }
        const double groesse = QString::fromLatin1(z.groesse).toDouble();

        // Ink at a probe: anything within a pixel for the positive checks,
        // the pixel itself for the negative ones.
        auto pruefen = [&](const char* wo, const std::function<bool(int, int)>& ink, QPointF tip, double F,
                           int umkreis) {
            for (size_t i = 0; i < std::size(proben); ++i) {
                const int soll = erwartet[z.form][i];
                if (soll < 0) continue;
                // The leader runs straight up: along is -y, across (the wings) is -x.
                const QPoint q(int(std::lround(tip.x() - proben[i].b * F)), int(std::lround(tip.y() - proben[i].a * F)));
                bool ist = false;
                const int r = soll ? umkreis : 0;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) ist = ist || ink(q.x() + dx, q.y() + dy);
                EXPECT_EQ(ist, soll == 1) << wo << ": probe " << proben[i].a << "," << proben[i].b << " at "
                                          << q.x() << "," << q.y() << " (F " << F << ")";
            }
        };

        const QImage b = flaeche();
        for (const Pfeil& pf : pfeile) {
            SCOPED_TRACE(pf.werkzeug);
            const auto neu_gezeichnet = [&](int x, int y) {
                return b.rect().contains(x, y) && b.pixel(x, y) != leer.pixel(x, y);
            };
            pruefen("surface", neu_gezeichnet, QPointF(pf.spitze), groesse / pw.zoomfaktor, 1);
        }

        if (pdf) {
            const QImage seite = drucken(8);
            ASSERT_FALSE(seite.isNull());
            auto dunkel = [&](int x, int y) { return Blattwalk::dunkel(seite, x, y); };
            // A millimetre of the sheet is a millimetre of paper. The line is
            // the longest dark run of a row: its middle is the first tip.
            const double mm = 8;
            const auto [zeile, anfang, laenge] = laengster_lauf(seite);
            ASSERT_NEAR(laenge, 200 * pw.zoomfaktor * mm, 6);
            // Its width, away from the terminator.
            int dicke = 0;
            while (dunkel(anfang + laenge / 5, zeile + dicke + 1)) ++dicke;
            const QPointF t7(anfang + (laenge - 1) / 2.0, zeile + dicke / 2.0);
            for (const Pfeil& pf : pfeile) {
                SCOPED_TRACE(pf.werkzeug);
                const QPointF tip = t7 + QPointF(pf.spitze - pfeile[0].spitze) * pw.zoomfaktor * mm;
                pruefen("page", dunkel, tip, groesse * mm, 2);
            }
        }

        EXPECT_TRUE(gespeichert_und_geladen("pfeile.drz") == b) << "not the same after opening again";
    }
}

// The gap between the tip of a dimension arrow and its target, as a ZKX
// drawing sets it: the arrow of a length dimension opened from such a file
// stops that many millimetres short of the middle of the line it measures,
// the leader with it; without a gap the tip sits on the line.
TEST_F(WalkWc, ArrowGapOfAZkxDrawingLeavesTheTipShortOfItsTarget)
{
    struct Zeile {
        const char* was;
        double abstand; // mm
    };
    const Zeile zeilen[] = {{"2 mm", 2}, {"1,5 mm", 1.5}, {"ohne", 0}};
    einstellen([&](TVermassung& d) {
        kind<QRadioButton>(d, "RadioButton1")->click();
        if (kind<QCheckBox>(d, "CheckBox5")->isChecked()) kind<QCheckBox>(d, "CheckBox5")->click();
        eintippen(d, kind<QLineEdit>(d, "edit4"), getippt("2"));
    });
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        testdateien::Zkx d;
        d.tag('L').punkte({100, 100, 200, 100});
        d.tag('M').punkte({100, 100, 200, 100, 150, 50, 200, 50}).byte(7).punkte({0}).text({}).text({}).text({});
        oeffnen(zkx("abstand.zkx", d, z.abstand));
        EXPECT_TRUE(meldungen.empty());
        const int32_t p = letzte_bemassung();
        ASSERT_GT(p, 0);
        const model::tmessdaten* m = model::bemassung_datensatz(p);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->masstyp, 7);
        EXPECT_EQ(pw.masspfeil_abstand, z.abstand);
        // Zoomed in: the middle of the line at (300, 400), 20 pixels to the millimetre.
        const QPointF mitte((m->masspunkt1_x + m->masspunkt2_x) / 2, (m->masspunkt1_y + m->masspunkt2_y) / 2);
        ansicht(0.05, mitte, {300, 400});
        const QImage b = flaeche();
        const double F = m->stil.begrenzungsgroesse / pw.zoomfaktor;
        ASSERT_NEAR(F, 40, 0.5);
        const int g = int(std::lround(z.abstand / pw.zoomfaktor));
        auto tinte_nahe = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (tinte_bei(b, x + dx, y + dy)) return true;
            return false;
        };
        // The leader runs straight up from the tip; its open head spreads a
        // quarter of F to each side at F above the tip.
        EXPECT_TRUE(tinte_nahe(300, 400 - g)) << "tip";
        EXPECT_TRUE(tinte_nahe(300 - 10, 400 - g - 40)) << "left wing";
        EXPECT_TRUE(tinte_nahe(300 + 10, 400 - g - 40)) << "right wing";
        if (g > 0) {
            EXPECT_FALSE(tinte_bei(b, 300 - 10, 400 - 40)) << "a wing where a tip on the line would have it";
        }
        // Between the line and the tip, beyond the half widths of their pens, nothing is drawn.
        for (int y = 400 - g + 8; y <= 400 - 8; ++y) EXPECT_FALSE(tinte_bei(b, 300, y)) << "gap at " << y;
    }
}

// A click on the last character of the text of every dimension type that
// has one of its own selects that text, the selection frame holding it:
// the types a ZKX drawing brings (1, 2, 3 and 4, also drawn from right to
// left and from bottom to top) and the level mark of the shell.
TEST_F(WalkWc, AClickOnTheTextOfEachDimensionTypeSelectsIt)
{
    struct Zeile {
        const char* was;
        uint8_t typ;
        std::array<double, 8> punkte; // P1 .. P4, mm on the sheet
    };
    const Zeile zeilen[] = {
        {"Typ 1", 1, {40, 60, 120, 60, 40, 80, 120, 80}},
        {"Typ 2 von rechts nach links", 2, {120, 100, 40, 100, 120, 120, 40, 120}},
        {"Typ 3", 3, {160, 60, 240, 60, 160, 80, 240, 80}},
        {"Typ 4 von unten nach oben", 4, {60, 260, 60, 160, 80, 260, 80, 160}},
        {"Typ 4 von oben nach unten", 4, {160, 160, 160, 260, 180, 160, 180, 260}},
    };
    testdateien::Zkx d;
    for (const Zeile& z : zeilen) {
        const auto& q = z.punkte;
        d.tag('M').punkte({q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]}).byte(z.typ).punkte({0}).text({});
        d.text({}).text({});
    }
    oeffnen(zkx("typen.zkx", d, 0));
    EXPECT_TRUE(meldungen.empty());
    // The drawing's sheet fills the view, a pixel to the millimetre.
    ansicht(1, QPointF(pw.blatt_x, pw.blatt_y), {20, 20});
    std::vector<int32_t> masse;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung) masse.push_back(p);
    ASSERT_EQ(masse.size(), std::size(zeilen));
    // The level marks made with their tools: of the shell, and one at the
    // height of its reference point ("±0,00").
    flaeche();
    const int32_t rohbau = bemassen("ToolButton171", {{400, 400}, {400, 350}, {450, 330}});
    ASSERT_GT(rohbau, 0);
    ASSERT_EQ(model::bemassung_datensatz(rohbau)->masstyp, 13);
    masse.push_back(rohbau);
    const int32_t null = bemassen("ToolButton170", {{400, 520}, {400, 520}, {460, 500}});
    ASSERT_GT(null, 0);
    masse.push_back(null);
    const char* koten[] = {"Kote Rohbau", "Kote auf Bezugshöhe"};
    for (size_t i = 0; i < masse.size(); ++i) {
        const int32_t p = masse[i];
        SCOPED_TRACE(i < std::size(zeilen) ? zeilen[i].was : koten[i - std::size(zeilen)]);
        if (i < std::size(zeilen)) {
            ASSERT_EQ(model::bemassung_datensatz(p)->masstyp, zeilen[i].typ);
        }
        if (p == null) {
            EXPECT_EQ(texte(aufzeichnen(p)).value(0), QChar(0x00B1) + getippt("0.00"));
        }
        textende_klicken(p);
        klick(560, 40);
        ASSERT_EQ(pw.bemassungstext_gewaehlt, 0);
    }
}

// Elements drawn with the tools and scrolled to the edge of the view, step
// by step as a scroll bar is dragged: each step paints what a full redraw
// paints, whatever part of an element reaches in — a filled triangle whose
// corners all lie beyond the top and left edges while its edge cuts the
// view's corner, a circle of a pixel's radius just inside the edge, a large
// circle whose rim alone crosses the view, a dimension arrow whose points
// lie outside while its text reaches in, a Bézier curve and a group.
TEST_F(WalkWc, ElementsScrolledToTheViewEdgeShowWhatLiesInView)
{
    pw.sichtbar_schraffuren = 0;
    pw.bildaufbau_optimiert = 0;
    // The view in the middle of the drawing space, where the scroll bars reach both ways.
    pw.zoomfaktor = 1;
    druck::zentriere(5000, 5000);
    fenster->Figurzeichnen();
    einstellen([&](TVermassung& d) {
        d.findChild<QTabWidget*>()->setCurrentIndex(1);
        eintippen(d, kind<QLineEdit>(d, "mastexthoehe"), getippt("10"));
    });
    // Drawn 200 pixels right of and below where the scroll leaves them.
    const QPoint weg(200, 200);
    zeichnen("ToolButton62", {QPoint(-20, 30) + weg, QPoint(30, -20) + weg, QPoint(100, -60) + weg}, "Toolbutton163");
    ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_polygon);
    zeichnen("ToolButton28", {QPoint(3, 60) + weg, QPoint(4, 60) + weg});
    zeichnen("ToolButton28", {QPoint(200, 250) + weg, QPoint(430, 250) + weg});
    zeichnen("ToolButton119", {QPoint(-150, 300) + weg, QPoint(-90, 300) + weg});
    ASSERT_GT(bemassen("ToolButton70", {QPoint(-120, 300) + weg, QPoint(-5, 260) + weg, QPoint(-15, 260) + weg}), 0);
    zeichnen("ToolButton82", {QPoint(-40, 300) + weg, QPoint(25, 270) + weg, QPoint(-35, 320) + weg, QPoint(15, 340) + weg});
    ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_bezier);
    // Two short lines grouped, the group's box across the top edge once scrolled.
    zeichnen("ToolButton119", {QPoint(200, -25) + weg, QPoint(220, 12) + weg});
    zeichnen("ToolButton119", {QPoint(240, -15) + weg, QPoint(260, 10) + weg});
    knopf_klicken("Toolbutton9");
    ziehen(QPoint(195, -30) + weg, QPoint(265, 16) + weg);
    ASSERT_EQ(model::auswahlmarke_lesen(pw.einfuegeposition), 1);
    // The group's name asked for, typed and confirmed.
    const auto alt = fenster::bearbeitungsanschluesse().dialog_ausfuehren;
    fenster::bearbeitungsanschluesse().dialog_ausfuehren = [](QDialog& d) {
        d.show();
        if (auto* g = qobject_cast<TGruppendialog*>(&d)) {
            eintippen(d, g->Edit1, QStringLiteral("Rand"));
            g->BitBtn1->click();
        } else {
            ADD_FAILURE() << "not the group dialog";
            d.reject();
        }
        return d.result();
    };
    knopf("Gruppieren2");
    fenster::bearbeitungsanschluesse().dialog_ausfuehren = alt;
    QApplication::setActiveWindow(fenster.get());
    QApplication::processEvents();
    bool gruppe = false;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        gruppe = gruppe || (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_gruppenanfang);
    ASSERT_TRUE(gruppe) << "not grouped";
    model::auswahl_aufheben(pw.funktionsnummer);
    auto bild = [] { return fenster::flaeche.bildpuffer.copy(0, 0, druck::ansicht.breite, druck::ansicht.hoehe); };
    auto voll = [&] {
        pw.teilaufbau = 0;
        fenster->Figurzeichnen();
        return bild();
    };
    const QImage vorher = voll();
    for (QScrollBar* b : {fenster->hscrollbar(), fenster->vscrollbar()}) {
        SCOPED_TRACE(b == fenster->hscrollbar() ? "right" : "down");
        const int32_t von = b == fenster->hscrollbar() ? pw.versatz_x : pw.versatz_y;
        for (int schritt = 1; schritt <= 25; ++schritt) {
            b->setValue(b->value() + int(std::lround(8 * pw.zoomfaktor)));
            const QImage gerollt = bild();
            EXPECT_EQ(unterschied(gerollt, voll()), QRect()) << "step " << schritt;
        }
        ASSERT_EQ((b == fenster->hscrollbar() ? pw.versatz_x : pw.versatz_y) - von, 200);
    }
    const QImage b = voll();
    EXPECT_NE(b, vorher);
    auto tinte_in = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (tinte_bei(b, x, y)) return true;
        return false;
    };
    EXPECT_TRUE(tinte_in(QRect(6, 6, 4, 4))) << "the triangle's part in the corner";
    EXPECT_TRUE(tinte_in(QRect(1, 58, 5, 5))) << "the small circle";
    EXPECT_TRUE(tinte_in(QRect(0, 131, 3, 11))) << "the large circle's rim at the left edge";
    EXPECT_TRUE(tinte_in(QRect(0, 200, 3, 60))) << "the arrow's text at the left edge";
    EXPECT_TRUE(tinte_in(QRect(0, 270, 3, 70))) << "the curve at the left edge";
    EXPECT_TRUE(tinte_in(QRect(200, 0, 20, 3))) << "the group's first line at the top edge";
    EXPECT_TRUE(tinte_in(QRect(240, 0, 20, 3))) << "the group's second line at the top edge";
}

// The texts of the dimension arrows as the dimension dialog sets them: the
// value with its signs in their order after the text before it, the unit and
// the text after it following on; horizontal at the end of the leader,
// ending there when the knee lies left of it and starting there otherwise,
// above the shoulder or on it; on it the shoulder stops at the text.
TEST_F(WalkWc, ArrowTextsStandAtTheLeaderEndWithTheirSigns)
{
    struct Zeile {
        const char* was;
        const char* werkzeug;
        QPoint spitze, knick, schulter;
        int textlage; // RadioButton5..7
        const char* zeichen;
    };
    const Zeile zeilen[] = {
        {"Länge, Knick links, über der Linie", "ToolButton70", {200, 300}, {200, 220}, {300, 220}, 0, "M"},
        {"Länge, Knick links, auf der Linie", "ToolButton70", {200, 300}, {200, 220}, {300, 220}, 1, "M"},
        {"Länge, Knick rechts, unter der Linie", "ToolButton70", {200, 300}, {200, 220}, {100, 220}, 2, "M"},
        {"Radius, Knick rechts, auf der Linie", "ToolButton71", {390, 300}, {390, 220}, {290, 220}, 1, "MR"},
        {"Durchmesser, Knick links, über der Linie", "ToolButton80", {390, 300}, {390, 220}, {490, 220}, 0,
         "M\u00D8D"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.was);
        neu();
        pw.zoomfaktor = 0.5;
        pw.versatz_x = pw.versatz_y = -50;
        alle_zeichen_einstellen(z.textlage);
        zeichnen("ToolButton119", {{100, 300}, {300, 300}});
        zeichnen("ToolButton28", {{390, 370}, {460, 370}});
        const int32_t p = bemassen(z.werkzeug, {z.spitze, z.knick, z.schulter});
        ASSERT_GT(p, 0);
        const model::tmessdaten* m = model::bemassung_datensatz(p);
        ASSERT_NE(m, nullptr);
        const double laenge =
            std::hypot(m->masspunkt2_x - m->masspunkt1_x, m->masspunkt2_y - m->masspunkt1_y) / pw.zoomfaktor;
        // Fixed decimals as the arrow writes them: no exchange of the separator.
        const QString wert =
            QStringLiteral("ca. ") + QString::fromUtf8(z.zeichen) + QString::number(mass(laenge), 'f', 2);
        const QString zweit = QLatin1Char(' ') + pw.einheitenname + QStringLiteral(" lg");

        const auto a = aufzeichnen(p);
        const auto texte_ = a.auswahl(platform::Aufrufart::text);
        ASSERT_EQ(texte_.size(), 2u) << texte(a).join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(texte_[0]->text, wert);
        EXPECT_EQ(texte_[1]->text, zweit);
        QImage probe(10, 10, QImage::Format_RGB32);
        platform::Canvas c(probe, platform::Zielart::sonstiges);
        c.schrift_setzen(texte_[0]->schrift);
        const QSize g = c.textausdehnung(wert);
        EXPECT_EQ(texte_[0]->schrift.escapement, 0);
        // The tool keeps the shoulder a whole number of 10 mm long: these are.
        const QPoint P3 = z.knick, P4(z.schulter.x(), z.knick.y());
        ASSERT_EQ(QPoint(vx(m->masspunkt4_x), vy(m->masspunkt4_y)), P4);
        const double x = P3.x() < P4.x() ? P4.x() - g.width() : P4.x();
        const double y = P3.y() - (z.textlage == 0 ? 1.1 : 0.5) * g.height();
        EXPECT_LE(std::abs(texte_[0]->punkte[0].x() - x), 1) << texte_[0]->punkte[0].x() << " for " << x;
        EXPECT_LE(std::abs(texte_[0]->punkte[0].y() - y), 1) << texte_[0]->punkte[0].y() << " for " << y;
        EXPECT_LE(std::abs(texte_[1]->punkte[0].x() - (x + g.width())), 1);
        EXPECT_EQ(texte_[1]->punkte[0].y(), texte_[0]->punkte[0].y());

        // The shoulder's lines along the row of P3.
        int von = INT_MAX, bis = INT_MIN;
        auto strecke = [&](QPoint u, QPoint v) {
            if (u.y() != P3.y() || v.y() != P3.y()) return;
            von = std::min({von, u.x(), v.x()});
            bis = std::max({bis, u.x(), v.x()});
        };
        for (const auto* l : a.auswahl(platform::Aufrufart::linie)) strecke(l->punkte[0], l->punkte[1]);
        for (const auto* l : a.auswahl(platform::Aufrufart::polylinie))
            for (size_t i = 1; i < l->punkte.size(); ++i) strecke(l->punkte[i - 1], l->punkte[i]);
        ASSERT_LE(von, bis) << "no shoulder drawn";
        if (z.textlage != 1) {
            EXPECT_EQ(std::min(P3.x(), P4.x()), von);
            EXPECT_EQ(std::max(P3.x(), P4.x()), bis);
        } else if (P3.x() < P4.x()) {
            EXPECT_EQ(von, P3.x());
            EXPECT_LE(bis, x + 1) << "the shoulder runs into the text";
        } else {
            EXPECT_EQ(bis, P3.x());
            EXPECT_GE(von, x + g.width() - 1) << "the shoulder runs into the text";
        }
    }
}

// A value typed for a dimension arrow in its own dialog (a double click on
// its leader) is shown as typed, even with two decimals set: no second
// decimal is added.
TEST_F(WalkWc, ArrowShowsATypedValueAsTyped)
{
    einstellen([&](TVermassung& d) { kind<QRadioButton>(d, "RadioButton11")->click(); });
    zeichnen("ToolButton119", {{100, 300}, {300, 300}});
    const int32_t p = bemassen("ToolButton70", {{200, 300}, {200, 220}, {300, 220}});
    ASSERT_GT(p, 0);
    knopf_klicken("Toolbutton9");
    bool gezeigt = false;
    const auto alt = fenster::bearbeitungsanschluesse().dialog_ausfuehren;
    fenster::bearbeitungsanschluesse().dialog_ausfuehren = [&](QDialog& d) {
        gezeigt = true;
        d.show();
        eintippen(d, kind<QLineEdit>(d, "Edit6"), getippt("12.5"));
        kind<QPushButton>(d, "Button1")->click();
        return d.result();
    };
    zeiger_doppelklick({200, 260});
    fenster::bearbeitungsanschluesse().dialog_ausfuehren = alt;
    QApplication::setActiveWindow(fenster.get());
    ASSERT_TRUE(gezeigt) << "no dialog";
    const int32_t q = letzte_bemassung();
    ASSERT_GT(q, 0);
    EXPECT_EQ(texte(aufzeichnen(q)).value(0), getippt("12.5"));
}

} // namespace
