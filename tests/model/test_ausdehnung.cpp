// The extent of the drawing for "zoom to all", straight from the records.

#include "modelltest.h"

#include "model/ausdehnung.h"
#include "model/elementzugriff.h"

using model::pw;

namespace {

class Ausdehnung : public Modelltest {
protected:
    struct Tbox {
        bool gefunden;
        double x1, y1, x2, y2;
    };
    Tbox box(bool nur_aktuelle_ebene, const std::function<bool(int32_t)>& sichtbar = [](int32_t) { return true; })
    {
        Tbox b{};
        b.gefunden = model::objektausdehnung_berechnen(nur_aktuelle_ebene, sichtbar, b.x1, b.y1, b.x2, b.y2);
        return b;
    }
};

TEST_F(Ausdehnung, BoxUeberAktuelleSichtbareElemente)
{
    EXPECT_FALSE(box(false).gefunden);
    pw.aktuelle_ebene = 1;
    linie_zeichnen(3000, 3000, 3400, 3100);
    model::schritt_beginnen();
    model::bogen_hinzufuegen(0, 3600, 3200, 100, 50, 0, 360, 0); // the larger radius both ways
    stempeln();
    const int32_t fern = linie_zeichnen(9000, 9000, 9500, 9500);
    model::ebene_setzen(fern, 2);

    auto b = box(false);
    ASSERT_TRUE(b.gefunden);
    EXPECT_EQ((std::vector<double>{b.x1, b.y1, b.x2, b.y2}), (std::vector<double>{3000, 3000, 9500, 9500}));

    // Only the current layer; the caller's visibility rule does not apply there.
    b = box(true, [](int32_t) { return false; });
    ASSERT_TRUE(b.gefunden);
    EXPECT_EQ((std::vector<double>{b.x1, b.y1, b.x2, b.y2}), (std::vector<double>{3000, 3000, 3700, 3300}));

    // An invisible element does not count on all layers.
    b = box(false, [&](int32_t p) { return p != fern; });
    EXPECT_EQ(b.x2, 3700);

    // Undone elements do not count.
    model::schritt_zurueck();
    b = box(false);
    EXPECT_EQ((std::vector<double>{b.x1, b.y1, b.x2, b.y2}), (std::vector<double>{3000, 3000, 3700, 3300}));
}

} // namespace
