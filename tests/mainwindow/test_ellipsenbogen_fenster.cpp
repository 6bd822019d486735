// Elliptic arcs drawn with the mouse in the running window: the arc starts
// and ends on the rays from the centre through the third and fourth click,
// whatever the ratio of its radii, for the line and the area tools in both
// directions; the rubber band shows the angles the click then stores, and
// the status line shows them in degrees. Arcs typed into the entry panel.

#include "fenster_test.h"

#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "render/boegen.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <tuple>

using model::pw;
namespace fnr = model::fnr;

namespace {

constexpr double grad = 180 / M_PI;

// Degrees into 0 <= w < 360.
double normiert(double w)
{
    w = std::fmod(w, 360);
    return w < 0 ? w + 360 : w;
}

// Difference of two angles, 0 .. 180.
double winkelabstand(double a, double b)
{
    const double d = normiert(a - b);
    return std::min(d, 360 - d);
}

class Ellipsenboegen : public Fenstertest {
protected:
    TFenster& bereit()
    {
        TFenster& f = Fenstertest::bereit();
        pw.blattdarstellung = 0;
        pw.fangen_aktiv = 0;
        pw.rasterfang = 0;
        pw.winkelraster = 0;
        // What a hit test on some other arc leaves behind.
        model::modellwerte.hilfsvektor_x = 10;
        model::modellwerte.hilfsvektor_y = 1;
        return f;
    }
    // The tool and its direction as a user picks them: group, tool, option.
    void werkzeug(const char* gruppe, const char* knopf, const char* optionen, int variante, int funktion)
    {
        knopf_klicken(gruppe);
        knopf_klicken(knopf);
        auto* g = fenster::panels().optionen->gruppe(QLatin1String(optionen));
        ASSERT_NE(g, nullptr) << optionen;
        const auto knoepfe = g->findChildren<QRadioButton*>();
        ASSERT_GT(knoepfe.size(), variante);
        klicken(knoepfe[variante]);
        ASSERT_EQ(pw.funktionsnummer, funktion);
    }
    void bewegen(QPoint p)
    {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, p.x() - 1, p.y());
        maus(QEvent::MouseMove, p.x(), p.y());
    }
    void klick(QPoint p)
    {
        bewegen(p);
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseButtonPress, p.x(), p.y());
        maus(QEvent::MouseButtonRelease, p.x(), p.y());
    }
    // The surface point `abstand` pixels from c in the screen direction w.
    static QPoint strahlpunkt(QPoint c, double w, double abstand)
    {
        return {int(std::lround(c.x() + abstand * std::cos(w / grad))),
                int(std::lround(c.y() - abstand * std::sin(w / grad)))};
    }
    // The parameter angle of the ellipse point on the ray from c through q.
    static double parameterwinkel(QPoint c, QPoint q, double rx, double ry)
    {
        return normiert(std::atan2((c.y() - q.y()) * rx / ry, q.x() - c.x()) * grad);
    }
    // How far the arc's point at angle t lies from the ray c -> q, in surface
    // pixels; a point behind c counts as far off.
    static double abstand_vom_strahl(const model::tbogendaten& b, float t, QPoint c, QPoint q)
    {
        const double z = pw.zoomfaktor;
        double x = 0, y = 0;
        render::bogenpunkt_berechnen((b.mx - pw.versatz_x) / z, (b.my - pw.versatz_y) / z, b.rx / z, b.ry / z, t,
                                     b.drehwinkel, x, y);
        const double dx = q.x() - c.x(), dy = q.y() - c.y(), l = std::hypot(dx, dy);
        const double px = x - c.x(), py = y - c.y();
        if (px * dx + py * dy <= 0) return 1e9;
        return std::abs(px * dy - py * dx) / l;
    }
};

} // namespace

TEST_F(Ellipsenboegen, ArcsEndOnTheClickedRays)
{
    bereit();
    struct Fall {
        const char *gruppe, *knopf, *optionen;
        int variante, funktion;
        int rx, ry;           // semi-axes in surface pixels
        double strahl3, strahl4; // screen directions of the third and fourth click
    };
    const Fall faelle[] = {
        {"Toolbutton161", "ToolButton81", "RadioGroup7", 0, fnr::ellipsenbogen, 80, 40, 45, 160},
        {"Toolbutton161", "ToolButton81", "RadioGroup7", 1, fnr::ellipsenbogen_uhrzeigersinn, 80, 40, 160, 45},
        {"Toolbutton161", "ToolButton81", "RadioGroup7", 0, fnr::ellipsenbogen, 40, 80, 300, 30},
        {"Toolbutton161", "ToolButton81", "RadioGroup7", 1, fnr::ellipsenbogen_uhrzeigersinn, 90, 30, 20, 250},
        {"Toolbutton161", "ToolButton81", "RadioGroup7", 0, fnr::ellipsenbogen, 60, 60, 10, 100},
        {"Toolbutton163", "ToolButton79", "RadioGroup17", 0, fnr::flaeche_ellipsenbogen, 90, 30, 120, 250},
        {"Toolbutton163", "ToolButton79", "RadioGroup17", 1, fnr::flaeche_ellipsenbogen_uhrzeigersinn, 40, 80, 200, 330},
        {"Toolbutton163", "ToolButton79", "RadioGroup17", 0, fnr::flaeche_ellipsenbogen, 100, 25, 80, 100},
    };
    const QPoint c(260, 220);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "tool " << f.funktion << ", radii " << f.rx << ":" << f.ry << ", rays "
                                        << f.strahl3 << " and " << f.strahl4);
        werkzeug(f.gruppe, f.knopf, f.optionen, f.variante, f.funktion);
        const bool uhrzeigersinn =
            f.funktion == fnr::ellipsenbogen_uhrzeigersinn || f.funktion == fnr::flaeche_ellipsenbogen_uhrzeigersinn;
        const QPoint q3 = strahlpunkt(c, f.strahl3, 110), q4 = strahlpunkt(c, f.strahl4, 70);
        const int32_t vorher = pw.einfuegeposition;
        klick(c);
        klick(c + QPoint(f.rx, f.ry));
        // The rubber band of stage 3 shows the start direction the click takes.
        bewegen(q3);
        const float vorschau3 = pw.bogenwinkel[0];
        klick(q3);
        bewegen(q4);
        const float vorschau_anfang = pw.bogenwinkel[0], vorschau_ende = pw.bogenwinkel[1];
        klick(q4);
        ASSERT_EQ(pw.einfuegeposition, vorher + 1) << "the fourth click makes the arc";
        ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_bogen);
        const model::tbogendaten b = model::bogen_lesen(pw.einfuegeposition);
        EXPECT_NEAR(b.rx / b.ry, double(f.rx) / f.ry, 1e-9);

        // Counter-clockwise from the third ray to the fourth, clockwise the other way round.
        const double t3 = parameterwinkel(c, q3, f.rx, f.ry), t4 = parameterwinkel(c, q4, f.rx, f.ry);
        const double anfang = uhrzeigersinn ? t4 : t3, ende = uhrzeigersinn ? t3 : t4;
        EXPECT_LT(winkelabstand(b.startwinkel, anfang), 0.01) << b.startwinkel << " for " << anfang;
        EXPECT_LT(winkelabstand(b.endwinkel, ende), 0.01) << b.endwinkel << " for " << ende;
        EXPECT_NEAR(normiert(b.endwinkel - b.startwinkel), normiert(ende - anfang), 0.01);
        const QPoint strahl_anfang = uhrzeigersinn ? q4 : q3, strahl_ende = uhrzeigersinn ? q3 : q4;
        EXPECT_LT(abstand_vom_strahl(b, b.startwinkel, c, strahl_anfang), 1.0);
        EXPECT_LT(abstand_vom_strahl(b, b.endwinkel, c, strahl_ende), 1.0);

        EXPECT_LT(winkelabstand(vorschau3, uhrzeigersinn ? b.endwinkel : b.startwinkel), 1e-4);
        EXPECT_EQ(vorschau_anfang, vorschau3);
        EXPECT_LT(winkelabstand(vorschau_ende, uhrzeigersinn ? b.startwinkel : b.endwinkel), 1e-4);
    }
}

// The drawn arc on the surface: the ellipse is inked where the rays cross
// it and left blank just outside the sweep.
TEST_F(Ellipsenboegen, DrawnArcStopsAtTheRays)
{
    bereit();
    werkzeug("Toolbutton161", "ToolButton81", "RadioGroup7", 0, fnr::ellipsenbogen);
    const QPoint c(260, 220);
    const double rx = 160, ry = 80;
    klick(c);
    klick(c + QPoint(int(rx), int(ry)));
    klick(strahlpunkt(c, 45, 200));
    klick(strahlpunkt(c, 135, 200));
    fenster->Figurzeichnen();
    QApplication::processEvents();
    const QImage& bild = fenster->Zeichenflaeche()->bild();
    const QRgb grund = bild.pixel(5, 5);
    // Any inked pixel within `r` of the ellipse point in screen direction w.
    auto getuscht = [&](double w, int r) {
        const double t = std::atan2(std::sin(w / grad) * rx / ry, std::cos(w / grad));
        const int x = int(std::lround(c.x() + rx * std::cos(t))), y = int(std::lround(c.y() - ry * std::sin(t)));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (bild.pixel(x + dx, y + dy) != grund) return true;
        return false;
    };
    for (double w : {46.0, 90.0, 134.0}) EXPECT_TRUE(getuscht(w, 1)) << w;
    for (double w : {38.0, 142.0}) EXPECT_FALSE(getuscht(w, 1)) << w;
}

// With the angle raster on, the arc's own angle is stepped: the stored
// angles are whole steps and the arc still ends on the ray of the point the
// rubber band shows.
TEST_F(Ellipsenboegen, AngleRasterStepsTheArcsOwnAngle)
{
    bereit();
    pw.winkelschritt = 15;
    werkzeug("Toolbutton161", "ToolButton81", "RadioGroup7", 0, fnr::ellipsenbogen);
    const QPoint c(260, 220);
    klick(c);
    klick(c + QPoint(80, 40));
    // Switched on once the radii stand (the raster would turn the radius point too).
    pw.winkelraster = 1;
    bewegen(strahlpunkt(c, 50, 110));
    const double x3 = pw.klickpunkt3_x, y3 = pw.klickpunkt3_y;
    klick(strahlpunkt(c, 50, 110));
    bewegen(strahlpunkt(c, 170, 70));
    const double x4 = pw.klickpunkt4_x, y4 = pw.klickpunkt4_y;
    klick(strahlpunkt(c, 170, 70));
    ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_bogen);
    const model::tbogendaten b = model::bogen_lesen(pw.einfuegeposition);
    // 50 degrees on the screen is 67.2 on the 2:1 ellipse, 170 is 160.6.
    EXPECT_LT(winkelabstand(b.startwinkel, 60), 0.01) << b.startwinkel;
    EXPECT_LT(winkelabstand(b.endwinkel, 165), 0.01) << b.endwinkel;
    const double z = pw.zoomfaktor;
    for (auto [t, x, y] : {std::tuple{b.startwinkel, x3, y3}, std::tuple{b.endwinkel, x4, y4}}) {
        double ex = 0, ey = 0;
        render::bogenpunkt_berechnen((b.mx - pw.versatz_x) / z, (b.my - pw.versatz_y) / z, b.rx / z, b.ry / z, t,
                                     b.drehwinkel, ex, ey);
        const double dx = x - c.x(), dy = y - c.y();
        EXPECT_LT(std::abs((ex - c.x()) * dy - (ey - c.y()) * dx) / std::hypot(dx, dy), 1.0) << t;
    }
}

namespace {

// Every arc tool driven through the coordinate-entry panel to its end: the
// centre, the radius (radii), the start angle and the end angle typed and
// confirmed make exactly one arc with those values, and the panel is back at
// its first point.
TEST_F(Ellipsenboegen, TypedArcsAreMadeThroughTheEntryPanel)
{
    bereit();
    struct Fall {
        const char *gruppe, *knopf, *optionen;
        int variante, funktion;
        const char *rx, *ry;  // typed radii; no second field for a circular arc
    };
    const Fall faelle[] = {
        {"Toolbutton161", "ToolButton33", "RadioGroup6", 0, fnr::kreisbogen, "1.5", nullptr},
        {"Toolbutton161", "ToolButton33", "RadioGroup6", 1, fnr::kreisbogen_uhrzeigersinn, "1.5", nullptr},
        {"Toolbutton161", "ToolButton81", "RadioGroup7", 0, fnr::ellipsenbogen, "2", "1"},
        {"Toolbutton161", "ToolButton81", "RadioGroup7", 1, fnr::ellipsenbogen_uhrzeigersinn, "2", "1"},
        {"Toolbutton163", "ToolButton65", "RadioGroup15", 0, fnr::flaeche_kreisbogen, "1.5", nullptr},
        {"Toolbutton163", "ToolButton79", "RadioGroup17", 0, fnr::flaeche_ellipsenbogen, "2", "1"},
    };
    knopf("ToolButton83");
    // The centre absolute, from the origin.
    auto* relativ = fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    ASSERT_NE(relativ, nullptr);
    if (relativ->isChecked()) klicken(relativ);
    ASSERT_FALSE(relativ->isChecked());
    auto feld = [this](const char* name) { return fenster->findChild<QLineEdit*>(QLatin1String(name)); };
    auto tippen = [&](const char* name, const char* text) {
        QLineEdit* e = feld(name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_TRUE(e->isEnabled()) << name;
        e->setFocus();
        e->setText(QString::fromLatin1(text));
    };
    auto ok = [this] { fenster->findChild<QToolButton*>(QStringLiteral("Button2"))->click(); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "tool " << f.funktion);
        werkzeug(f.gruppe, f.knopf, f.optionen, f.variante, f.funktion);
        const int32_t vorher = pw.einfuegeposition;
        tippen("x1eingabe", "2");
        tippen("y1eingabe", "3");
        ok();
        ASSERT_EQ(pw.klickstufe2, 1);
        tippen("x2eingabe", f.rx);
        if (f.ry) tippen("y2eingabe", f.ry);
        ok();
        ASSERT_EQ(pw.klickstufe3, 1);
        tippen("x3eingabe", "30");
        ok();
        ASSERT_EQ(pw.klickstufe4, 1) << "the start angle is taken";
        tippen("y3eingabe", "120");
        ok();
        ASSERT_EQ(pw.einfuegeposition, vorher + 1) << "exactly one arc";
        ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_bogen);
        const model::tbogendaten b = model::bogen_lesen(pw.einfuegeposition);
        // Typed lengths are display units at the layer's scale from the origin, y up.
        const double s = pw.ebenenmassstab[pw.aktuelle_ebene] != 0 ? pw.ebenenmassstab[pw.aktuelle_ebene] : pw.massstab;
        const double welt = 1 / pw.einheitenfaktor / s;
        EXPECT_NEAR(b.mx, pw.nullpunkt_x + 2 * welt, 1e-6);
        EXPECT_NEAR(b.my, pw.nullpunkt_y - 3 * welt, 1e-6);
        EXPECT_NEAR(b.rx, QByteArray(f.rx).toDouble() * welt, 1e-6);
        EXPECT_NEAR(b.ry, QByteArray(f.ry ? f.ry : f.rx).toDouble() * welt, 1e-6);
        // Clockwise the arc runs from the end angle back to the start angle.
        const bool uhrzeigersinn =
            f.funktion == fnr::kreisbogen_uhrzeigersinn || f.funktion == fnr::ellipsenbogen_uhrzeigersinn;
        EXPECT_LT(winkelabstand(b.startwinkel, uhrzeigersinn ? 120 : 30), 0.01) << b.startwinkel;
        EXPECT_LT(winkelabstand(b.endwinkel, uhrzeigersinn ? 30 : 120), 0.01) << b.endwinkel;
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_TRUE(feld("x1eingabe")->isEnabled());
        EXPECT_FALSE(feld("x3eingabe")->isEnabled());
    }
}

// The status line shows the arc's angles with their degree sign, past the
// field's 20 characters.
TEST_F(Ellipsenboegen, StatusLineShowsTheArcAnglesInDegrees)
{
    bereit();
    if (pw.groessenangaben != 1) knopf("Grenangaben1");
    werkzeug("Toolbutton161", "ToolButton81", "RadioGroup7", 0, fnr::ellipsenbogen);
    const QPoint c(260, 220);
    klick(c);
    klick(c + QPoint(90, 30));
    bewegen(strahlpunkt(c, 45, 110));
    const auto* zeile = fenster->findChild<QLabel*>(QStringLiteral("statusanzeige"));
    ASSERT_NE(zeile, nullptr);
    EXPECT_TRUE(zeile->text().contains(QStringLiteral("Anfangswinkel: 71.57°"))) << zeile->text().toStdString();
    klick(strahlpunkt(c, 45, 110));
    bewegen(strahlpunkt(c, 135, 70));
    EXPECT_TRUE(zeile->text().contains(QStringLiteral("Anfangswinkel: 71.57°"))) << zeile->text().toStdString();
    EXPECT_TRUE(zeile->text().contains(QStringLiteral("Endwinkel: 108.43°"))) << zeile->text().toStdString();
}

} // namespace
