// A small plan drawn with the mouse (a room of hatched walls, a door and a
// window set into them) exported through "Datei" > "Exportieren als" >
// "DXF..." and the file read back entity by entity: what the screen hides is
// not in it, the walls are open at the door and the window, the hatches are
// HATCH entities with the definition's lines.

#include "dxf_eintraege.h"
#include "fenster_test.h"

#include <QApplication>
#include <QFile>
#include <QLineF>
#include <QListWidget>
#include <QMouseEvent>
#include <QPolygonF>
#include <QRadioButton>
#include <cmath>

#include "mainwindow/panel_fuellungen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

using model::pw;

namespace {

// Every straight piece an entity draws or bounds, in the file's coordinates.
std::vector<QLineF> strecken(const Dxfeintrag& e)
{
    std::vector<QLineF> s;
    const auto x = e.alle(10), y = e.alle(20);
    if (e.art == "LINE") {
        s.emplace_back(x[0], y[0], e.alle(11)[0], e.alle(21)[0]);
    } else if (e.art == "POLYLINE") {
        // The first 10/20 pair is the polyline's own elevation point.
        for (size_t i = 1; i + 1 < x.size(); ++i) s.emplace_back(x[i], y[i], x[i + 1], y[i + 1]);
        if (!e.alle(70).empty() && (int(e.alle(70)[0]) & 1) && x.size() > 2)
            s.emplace_back(x.back(), y.back(), x[1], y[1]);
    } else if (e.art == "HATCH") {
        // Line edges: 10/20 start and 11/21 end; the first 10/20 is the elevation.
        const auto x2 = e.alle(11), y2 = e.alle(21);
        for (size_t i = 0; i < x2.size() && i + 1 < x.size(); ++i) s.emplace_back(x[i + 1], y[i + 1], x2[i], y2[i]);
    }
    return s;
}

bool schneidet(const QLineF& l, const QPolygonF& innen)
{
    if (innen.containsPoint(l.p1(), Qt::OddEvenFill) || innen.containsPoint(l.p2(), Qt::OddEvenFill)) return true;
    for (qsizetype i = 0; i < innen.size(); ++i) {
        const QLineF kante(innen[i], innen[(i + 1) % innen.size()]);
        if (l.intersects(kante, nullptr) == QLineF::BoundedIntersection) return true;
    }
    return false;
}

class DxfExportFenster : public Fenstertest {
protected:
    void klick(int x, int y)
    {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
        QApplication::processEvents();
    }
    // The file's point of a world point on layer 1.
    static QPointF datei(double x, double y)
    {
        const double m = pw.ebenenmassstab[1] != 0 ? pw.ebenenmassstab[1] : pw.massstab;
        return {(x - pw.nullpunkt_x) * m, (pw.nullpunkt_y - y) * m};
    }
};

TEST_F(DxfExportFenster, WallsAreOpenAtDoorsAndWindowsAndHatchesStayHatches)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    pw.massstab = 50;
    pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] = 0;
    pw.sichtbar_schraffuren = 1;
    ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                            pw.schraffurordner + QStringLiteral("Ziegel()") + pw.schraffurkennzahl + ".DSC"));
    // Hatched walls: "schraffiert" and the hatch picked in the list.
    knopf("Toolbutton76");
    knopf("ToolButton135");
    f.findChild<QRadioButton*>(QStringLiteral("RadioButton6"))->click();
    auto& listen = fenster::fuellungslisten();
    ASSERT_EQ(listen.schraffurlistbox->count(), 1);
    listen.schraffurlistbox->setCurrentRow(0);
    // A room from its bottom-right to its top-left corner, a door into its
    // top wall and a window into its bottom wall.
    knopf("ToolButton700");
    klick(400, 300);
    klick(100, 100);
    const double halb = 365.0 / 50 / pw.zoomfaktor / 2;
    knopf("ToolButton157");
    klick(200, int(std::lround(100 - halb)));
    klick(200, 140);
    knopf("ToolButton168");
    klick(250, int(std::lround(300 + halb)));
    klick(250, 280);

    // The white covers of the door and the window, in that order: the openings.
    std::vector<QPolygonF> oeffnungen;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!model::objekt_aktuell(p) || model::objektart_lesen(p) != model::art_polygon) continue;
        const auto& d = *model::polygon_datensatz(p);
        if (d.farbe != 0xFFFFFF || d.linienstil >= 0) continue;
        QPolygonF r;
        for (int32_t k = 0; k < 4; ++k) r << datei(d.x[size_t(k)], d.y[size_t(k)]);
        // A hair inside: the door's jambs and the wall ends lie on its edges.
        const QPointF mitte = (r[0] + r[2]) / 2;
        for (QPointF& q : r) q = mitte + (q - mitte) * 0.98;
        oeffnungen.push_back(r);
    }
    ASSERT_EQ(oeffnungen.size(), 2u);

    const QString ziel = pfad(QStringLiteral("plan.dxf"));
    fenster::fensteranschluesse().exportdialog = [&](const QString&, const QString&, const QString&, int& index) {
        index = 1;
        return ziel;
    };
    knopf("DXF2");
    EXPECT_TRUE(meldungen.empty());
    QFile d(ziel);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const std::vector<Dxfeintrag> liste = dxf_eintraege(d.readAll());
    ASSERT_FALSE(liste.empty());

    int muster = 0;
    // Pieces inside the door's opening and the window's: the window's own
    // parapets, panes and frames, nothing of the walls.
    int in_tuer = 0, im_fenster = 0;
    for (const Dxfeintrag& e : liste) {
        SCOPED_TRACE(e.art);
        // Nothing in white: the covers are no entities.
        EXPECT_NE(e.text(420), "16777215");
        for (const QLineF& l : strecken(e)) {
            in_tuer += schneidet(l, oeffnungen[0]);
            im_fenster += schneidet(l, oeffnungen[1]);
        }
        if (e.art != "HATCH" || e.text(70) != "0") continue;
        // The definition's one direction with its 1.5 mm period on paper.
        ++muster;
        EXPECT_EQ(e.text(2), "Ziegel");
        const auto winkel = e.alle(53);
        EXPECT_EQ(winkel, std::vector<double>{0});
        const auto ox = e.alle(45), oy = e.alle(46);
        ASSERT_EQ(ox.size(), winkel.size());
        for (size_t i = 0; i < ox.size(); ++i) EXPECT_NEAR(std::hypot(ox[i], oy[i]), 1.5 * 50, 1e-6);
    }
    EXPECT_EQ(in_tuer, 0);
    EXPECT_EQ(im_fenster, 6);
    // Each of the four walls keeps its hatch.
    EXPECT_GE(muster, 4);
    // The door's swing is still there.
    EXPECT_TRUE(std::any_of(liste.begin(), liste.end(), [](const Dxfeintrag& e) { return e.art == "ARC"; }));
}

} // namespace
