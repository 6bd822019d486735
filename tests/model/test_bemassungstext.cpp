// Boxes of dimension texts: the measured text and where it stands.

#include "auswahltest.h"
#include "model/bemassung.h"
#include "platform/system.h"

using namespace model;

namespace {

// Each test adds a dimension, selects it alone and evaluates the selection. The texts measured on
// the way end up in gemessen, the resulting box in pw.auswahlrahmen.
class Bemassungstext : public Auswahltest {
protected:
    void SetUp() override
    {
        Auswahltest::SetUp();
        platform::dezimaltrennzeichen_erzwingen(u'.');
    }
    void TearDown() override
    {
        // Replaces the forced point, so that it does not carry over into tests that run later.
        platform::dezimaltrennzeichen_erzwingen(QChar());
        Auswahltest::TearDown();
    }
    int32_t bemassung(uint8_t typ, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double tx = 0, double ty = 0)
    {
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot stand in
        // a function that returns int32_t.
        EXPECT_TRUE(bemassung_hinzufuegen(typ, 0, x1, y1, x2, y2, x3, y3, x4, y4, tx, ty));
        stempeln();
        return pw.einfuegeposition;
    }
    void auswerten(int32_t p)
    {
        // Deselecting and clearing come first so that repeated calls in one test each see one
        // dimension and one text.
        alles_abwaehlen();
        waehlen(p);
        gemessen.clear();
        auswahl_auswerten();
    }
};

TEST_F(Bemassungstext, HoehenkoteAufEinerWaagerechtenZeigtPlusMinusNull)
{
    // P1 and P2 both lie at y = 20, so the height is zero and the text gets the ± sign.
    const int32_t p = bemassung(12, 0, 20, 30, 20, 0, 20, 5, 10);
    bemassung_datensatz(p)->stil.nachkommastellen = 2;
    auswerten(p);
    ASSERT_EQ(gemessen.size(), 1u);
    EXPECT_EQ(gemessen[0], QStringLiteral("±0.00"));

    struct Fall {
        uint8_t stellen;
        const char16_t* text;
    };
    // The typed 12.5 must not show, as the position decides. The setting 4 gives two decimals like
    // 2, not four.
    for (const Fall& f : {Fall{0, u"±0"}, Fall{1, u"±0.0"}, Fall{2, u"±0.00"}, Fall{3, u"±0.000"}, Fall{4, u"±0.00"}}) {
        bemassung_datensatz(p)->masszahltext = QStringLiteral("12.5");
        bemassung_datensatz(p)->stil.nachkommastellen = f.stellen;
        auswerten(p);
        ASSERT_EQ(gemessen.size(), 1u);
        EXPECT_EQ(gemessen[0], QString::fromUtf16(f.text)) << int(f.stellen);
    }
}

TEST_F(Bemassungstext, HoehenkoteMitVorzeichenAusDerLage)
{
    const int32_t p = bemassung(12, 0, 20, 0, 10, 0, 20, 5, 10);
    auto* m = bemassung_datensatz(p);
    // Sign and separator of the typed text are both replaced: the position supplies the plus, the
    // forced separator the point.
    m->masszahltext = QStringLiteral("-3,25");
    m->stil.nachkommastellen = 2;
    auswerten(p);
    ASSERT_EQ(gemessen.size(), 1u);
    EXPECT_EQ(gemessen[0], QStringLiteral("+3.25")); // P2 above P1
    // A typed text that is no number stands as it is; nothing breaks.
    m->masszahltext = QStringLiteral("OKFF");
    auswerten(p);
    ASSERT_EQ(gemessen.size(), 1u);
    EXPECT_EQ(gemessen[0], QStringLiteral("+OKFF"));
}

// Unit and factor belong to the whole drawing, so evaluating one dimension must leave them as they
// were set.
TEST_F(Bemassungstext, HoehenkoteInZentimeternAendertDieEinheitDerZeichnungNicht)
{
    const int32_t p = bemassung(12, 0, 20, 0, 10, 0, 20, 5, 10);
    bemassung_datensatz(p)->stil.nachkommastellen = 6;
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    auswerten(p);
    EXPECT_EQ(pw.einheit, 3);
    EXPECT_EQ(pw.einheitenfaktor, 0.001);
}

TEST_F(Bemassungstext, ZuBreiterTextWandertHinterDasMasslinienende)
{
    // Length 10, text "1000" (scale 100) measures 40 pixels: no room between the terminators.
    const int32_t p = bemassung(1, 0, 0, 10, 0, 0, 0, 10, 0);
    struct Fall {
        uint8_t platzmangel;
        double max_x;
    };
    // The box takes 1.1 times the text width, 44 here. The text ends at -15 + 44 = 29 when it
    // moves to the left and at 11.5 + 44 = 55.5 when it moves to the right.
    for (const Fall& f : {Fall{0, -15 + 1.1 * 40}, Fall{1, 11.5 + 1.1 * 40}}) {
        bemassung_datensatz(p)->stil.platzmangel_rechts = f.platzmangel;
        auswerten(p);
        ASSERT_EQ(gemessen.size(), 1u);
        EXPECT_EQ(gemessen[0], QStringLiteral("1000"));
        EXPECT_NEAR(pw.auswahlrahmen.max_x, f.max_x, 1e-9) << int(f.platzmangel);
    }
}

TEST_F(Bemassungstext, WinkelbemassungTastetIhrenBogenAb)
{
    // Vertex (100, 100) as text point, legs at 0 degrees and at 270 or 90 degrees, radius 20.
    struct Fall {
        double p3y;
        bool links;
    };
    // With y pointing down, (100, 110) lies at 270 degrees and (100, 90) at 90. The longer arc
    // passes 180 degrees and reaches x = 80, the shorter one does not; both touch y = 80 at the
    // top.
    for (const Fall& f : {Fall{110, true}, Fall{90, false}}) {
        const int32_t p = bemassung(10, 100, 100, 110, 100, 100, f.p3y, 20, 0, 100, 100);
        auswerten(p);
        SCOPED_TRACE(f.p3y);
        EXPECT_EQ(pw.auswahlrahmen.min_x <= 80 + 1e-9, f.links);
        EXPECT_LE(pw.auswahlrahmen.min_y, 80 + 1e-9);
        ASSERT_EQ(gemessen.size(), 1u);
        // Measured is the text drawn: the value, then a blank and the (empty) text after it.
        EXPECT_EQ(gemessen[0], f.links ? QStringLiteral("270 ") : QStringLiteral("90 "));
    }
}

} // namespace
