// Walls as a user draws them: the architecture group button, the thickness
// box and the reference side on its bar, then presses on the drawing surface.
// With DRALMIN_BILDSCHIRMFOTO set to a file name the room is saved as a picture.

#include "fenster_test.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>

#include "mainwindow/zeichenflaeche.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

using model::pw;

namespace {

class ArchitekturFenster : public Fenstertest {
protected:
    void maus(QEvent::Type art, QPoint p, Qt::MouseButtons knoepfe)
    {
        QWidget* f = fenster->Zeichenflaeche();
        QMouseEvent e(art, QPointF(p), f->mapToGlobal(QPointF(p)),
                      art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, knoepfe, Qt::NoModifier);
        QApplication::sendEvent(f, &e);
    }
    void klick(int x, int y)
    {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, {x, y}, Qt::NoButton);
        maus(QEvent::MouseButtonPress, {x, y}, Qt::LeftButton);
        maus(QEvent::MouseButtonRelease, {x, y}, Qt::NoButton);
        QApplication::processEvents();
    }
    static std::vector<int32_t> aktuelle(model::Tobjektart art)
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == art) r.push_back(p);
        return r;
    }
};

} // namespace

TEST_F(ArchitekturFenster, FourWallsFormARoom)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    EXPECT_EQ(pw.funktionsnummer, 701);
    knopf("ToolButton135");
    auto* box = f.findChild<QComboBox*>(QStringLiteral("ComboBox14"));
    ASSERT_NE(box, nullptr);
    // A building plan at 1:50; the box takes either decimal separator.
    pw.massstab = 50;
    pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] = 0;
    box->setEditText(QStringLiteral("0,365"));
    // The openings, doors and windows take no input yet: greyed.
    for (const char* name : {"ToolButton148", "ToolButton147", "ToolButton157", "ToolButton153", "ToolButton168"}) {
        QAction* a = f.aktion(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
    }
    const QPoint ecken[] = {{100, 100}, {300, 100}, {300, 250}, {100, 250}};
    for (int i = 0; i < 4; ++i) {
        klick(ecken[i].x(), ecken[i].y());
        klick(ecken[(i + 1) % 4].x(), ecken[(i + 1) % 4].y());
    }
    // An inner wall meets the top and bottom walls (T junctions).
    klick(200, 100);
    klick(200, 250);
    if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
        fenster->grab().save(QString::fromLocal8Bit(ziel));
    EXPECT_EQ(aktuelle(model::art_gruppenanfang).size(), 5u);
    EXPECT_EQ(aktuelle(model::art_wandlinie).size(), 15u);
    // Merged: the corners have no caps, the inner wall opens the two walls it
    // meets: eight faces of the room, its own two, two face pieces more.
    EXPECT_EQ(aktuelle(model::art_wandumriss).size(), 12u);
    for (int32_t p : aktuelle(model::art_wandumriss)) EXPECT_NE(model::linie_datensatz(p)->linienstil, 127);
    EXPECT_EQ(aktuelle(model::art_polygon).size(), 5u);
    // Every face pair lies 0.365 display units apart at the drawing's scale.
    const double s = pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] != 0 ? pw.ebenenmassstab[size_t(pw.aktuelle_ebene)]
                                                                        : pw.massstab;
    const auto linien = aktuelle(model::art_wandlinie);
    for (size_t w = 0; w < 5; ++w) {
        const auto& a = *model::linie_datensatz(linien[3 * w]);
        const auto& b = *model::linie_datensatz(linien[3 * w + 1]);
        const double d = std::hypot(a.x1 - b.x1, a.y1 - b.y1);
        EXPECT_NEAR(d, 0.365 / pw.einheitenfaktor / s, 1e-6) << w;
    }
    model::schritt_zurueck();
    EXPECT_EQ(aktuelle(model::art_gruppenanfang).size(), 4u);
}

TEST_F(ArchitekturFenster, ChainFromTheBarEndsWithEscape)
{
    TFenster& f = starten();
    pw.fangen_aktiv = 0;
    knopf("Toolbutton76");
    knopf("ToolButton145");
    EXPECT_EQ(pw.funktionsnummer, 702);
    auto* links = f.findChild<QRadioButton*>(QStringLiteral("RadioGroup1_0"));
    ASSERT_NE(links, nullptr);
    links->click();
    for (QPoint p : {QPoint{100, 100}, QPoint{300, 100}, QPoint{300, 250}}) klick(p.x(), p.y());
    EXPECT_EQ(pw.klickstufe2, 1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&f, &esc);
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(aktuelle(model::art_gruppenanfang).size(), 2u);
    // "Links": the clicked line is the left face (face B); face A lies to its right, below on screen.
    const auto linien = aktuelle(model::art_wandlinie);
    ASSERT_EQ(linien.size(), 6u);
    const auto& a = *model::linie_datensatz(linien[0]);
    const auto& b = *model::linie_datensatz(linien[1]);
    EXPECT_GT(a.y1, b.y1);
}
