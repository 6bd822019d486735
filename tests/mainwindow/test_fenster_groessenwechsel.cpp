// The window resized while the drawing surface is being redrawn: showing the
// redraw's progress bar lays out a window whose layout is still pending (it
// just grew), so the surface can take a new size in the middle of a redraw.

#include "fenster_test.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <string>

using model::pw;

namespace {

// The refresh the redraw runs in: the off-screen bitmap (fast) or the
// surface's own picture (slow).
struct Tbildaufbau {
    const char* name;
    uint8_t doppelpuffer;
};

class Groessenwechsel : public Fenstertest, public ::testing::WithParamInterface<Tbildaufbau> {
protected:
    // The repaint the surface asked for, run at once instead of after its timer.
    void anstehendes_neuzeichnen()
    {
        QApplication::processEvents();
        QTimer* t = fenster->timer(QStringLiteral("repainttimer"));
        ASSERT_NE(t, nullptr);
        if (t->isActive()) {
            t->stop();
            fenster->repainttimerTimer();
        }
        QApplication::processEvents();
    }
};

// The surface grows while the redraw paints its picture: the redraw ends on
// the picture it began, and the redraw the new size asks for shows the
// drawing over the whole new surface, as a redraw at that size does.
TEST_P(Groessenwechsel, FensterWaechstWaehrendDesBildaufbaus)
{
    TFenster& f = bereit();
    linie_mit_der_maus(40, 40, 400, 300);
    linie_mit_der_maus(40, 300, 400, 40);
    pw.nullpunkt_sichtbar = 1;
    pw.doppelpuffer = GetParam().doppelpuffer;
    anstehendes_neuzeichnen();
    TZeichenflaeche* z = f.Zeichenflaeche();
    const QSize vorher = z->size();

    auto& o = platform::oberflaeche();
    const auto fortschritt = o.fortschritt;
    int vergroessert = 0;
    o.fortschritt = [&](int p) {
        fortschritt(p);
        if (p >= 0 && vergroessert++ == 0) f.resize(f.width() + 300, f.height() + 200);
    };
    f.Figurzeichnen();
    o.fortschritt = fortschritt;
    ASSERT_GT(vergroessert, 0) << "the redraw showed no progress";
    ASSERT_GT(z->width(), vorher.width());
    ASSERT_GT(z->height(), vorher.height());
    anstehendes_neuzeichnen();
    const QImage nach_dem_wechsel = z->bild().copy();

    f.Figurzeichnen();
    QApplication::processEvents();
    EXPECT_EQ(nach_dem_wechsel.size(), z->size());
    EXPECT_TRUE(nach_dem_wechsel == z->bild()) << "the picture after the resize differs from a redraw at that size";
}

INSTANTIATE_TEST_SUITE_P(Faelle, Groessenwechsel,
                         ::testing::Values(Tbildaufbau{"Schnell", 1}, Tbildaufbau{"Langsam", 0}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
