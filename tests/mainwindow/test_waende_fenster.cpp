// Walls drawn with the mouse: undoing one gives its neighbours back as they
// were before it (the merge's changes to their outlines and fills belong to
// the wall's undo step) and redo brings the merged state again; walls drawn
// "schraffiert" carry the hatch chosen in the list.

#include "fenster_test.h"
#include "mainwindow/panel_architektur.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSet>
#include <algorithm>
#include <tuple>

#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "mainwindow/panel_fuellungen.h"
#include "mainwindow/zeichenflaeche.h"

using model::pw;

namespace {

class WandRueckgaengig : public Fenstertest {
protected:
    void klick(int x, int y)
    {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
        QApplication::processEvents();
    }
    void wand(QPoint a, QPoint b)
    {
        klick(a.x(), a.y());
        klick(b.x(), b.y());
    }
    // Every current outline line and fill corner, rounded to a thousandth.
    using Strecke = std::tuple<long, long, long, long>;
    static std::vector<Strecke> umrisse()
    {
        auto r = [](double v) { return long(std::lround(v * 1000)); };
        std::vector<Strecke> s;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
            if (!model::objekt_aktuell(p)) continue;
            if (model::objektart_lesen(p) == model::art_wandumriss) {
                double x1, y1, x2, y2;
                model::linienendpunkte_lesen(p, x1, y1, x2, y2);
                s.emplace_back(r(x1), r(y1), r(x2), r(y2));
            } else if (const model::Tpolygondaten* d = model::polygon_datensatz(p)) {
                for (int32_t k = 0; k < d->anzahl && size_t(k) < d->x.size(); ++k)
                    s.emplace_back(r(d->x[size_t(k)]), r(d->y[size_t(k)]), -1, -1);
            }
        }
        std::sort(s.begin(), s.end());
        return s;
    }
};

} // namespace

TEST_F(WandRueckgaengig, UndoGivesTheNeighboursBackAndRedoMergesAgain)
{
    struct Fall {
        const char* name;
        QPoint a1, a2, b1, b2;
    };
    // Side by side, each far from the others.
    const Fall faelle[] = {
        {"crossing", {30, 100}, {130, 100}, {80, 50}, {80, 150}},    // X: the first wall's faces are opened
        {"corner", {180, 100}, {280, 100}, {280, 100}, {280, 200}},  // L: its end and its fill change
        {"tee", {330, 100}, {430, 100}, {380, 100}, {380, 200}},     // T: one face is opened
    };
    starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    knopf("ToolButton135");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto vorher = umrisse();
        wand(f.a1, f.a2);
        const auto erste = umrisse();
        ASSERT_NE(erste, vorher);
        wand(f.b1, f.b2);
        const auto beide = umrisse();
        knopf("Undo1");
        EXPECT_EQ(umrisse(), erste);
        knopf("Redo1");
        EXPECT_EQ(umrisse(), beide);
        // Undone again, a wall far away leaves the first as it was.
        knopf("Undo1");
        wand({f.a1.x(), 260}, {f.a1.x() + 60, 260});
        knopf("Undo1");
        EXPECT_EQ(umrisse(), erste);
    }
}

// "schraffiert" with "Ziegel" chosen in the list: the wall's fill carries that
// hatch and its angle, and the surface shows lines, not a solid area.
TEST_F(WandRueckgaengig, HatchedWallTakesTheChosenHatch)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    for (const char* n : {"Beton", "Ziegel"})
        ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                                pw.schraffurordner + n + QStringLiteral("()") + pw.schraffurkennzahl + ".DSC"));
    knopf("Toolbutton76");
    knopf("ToolButton135");
    f.findChild<QRadioButton*>(QStringLiteral("RadioButton6"))->click();
    auto& l = fenster::fuellungslisten();
    ASSERT_EQ(l.schraffurlistbox->count(), 2);
    l.schraffurlistbox->setCurrentRow(1);
    wand({100, 200}, {500, 200});
    const model::Tpolygondaten* fuellung = nullptr;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_polygon) fuellung = model::polygon_datensatz(p);
    ASSERT_NE(fuellung, nullptr);
    EXPECT_EQ(fuellung->schraffur.schraffurname, QStringLiteral("Ziegel()") + pw.schraffurkennzahl);
    EXPECT_LT(fuellung->linienstil, 0);

    fenster->Figurzeichnen();
    QApplication::processEvents();
    const QImage bild = fenster->Zeichenflaeche()->grab().toImage();
    // Inside the wall, away from its outline: more than one colour.
    QSet<QRgb> farben;
    for (int x = 150; x < 450; ++x)
        for (int y = 196; y <= 204; ++y) farben.insert(bild.pixel(x, y));
    EXPECT_GT(farben.size(), 1);
}

// A fresh start with "schraffiert" stored and nothing picked in the list:
// without hatch definitions "schraffiert" is greyed and "gefüllt" shown, so no
// choice silently gives a solid wall; once definitions exist, showing the bar
// again offers it and the wall takes the standard hatch.
TEST_F(WandRueckgaengig, HatchedWallWithoutAPickInTheList)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    fenster::architekturoptionen();
    auto* schraffiert = f.findChild<QRadioButton*>(QStringLiteral("RadioButton6"));
    auto* gefuellt = f.findChild<QRadioButton*>(QStringLiteral("RadioButton5"));
    auto fuellname = [] {
        QString name = QStringLiteral("keine");
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_polygon)
                name = model::polygon_datensatz(p)->schraffur.schraffurname;
        return name;
    };
    for (const bool definitionen : {false, true}) {
        SCOPED_TRACE(definitionen ? "with definitions" : "without definitions");
        if (definitionen) {
            for (const char* n : {"Beton", "Ziegel"})
                ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                                        pw.schraffurordner + n + QStringLiteral("()") + pw.schraffurkennzahl + ".DSC"));
        }
        knopf("Toolbutton76");
        knopf("ToolButton135");
        QApplication::processEvents();
        EXPECT_EQ(schraffiert->isEnabled(), definitionen);
        EXPECT_EQ(schraffiert->isChecked(), definitionen);
        EXPECT_EQ(gefuellt->isChecked(), !definitionen);
        const int y = definitionen ? 300 : 200;
        wand({100, y}, {500, y});
        EXPECT_EQ(fuellname(), definitionen ? QStringLiteral("Beton()") + pw.schraffurkennzahl : QString());
    }
}
