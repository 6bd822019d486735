#include "rendertest.h"

#include <cmath>

#include "model/bemassung.h"
#include "model/modellwerte.h"
#include "model/planwerte.h"
#include "platform/canvas_schrift.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "render/bemassungen.h"
#include "render/renderwerte.h"
#include "render/renderzustand.h"

using namespace render;
using model::pw;
using platform::Aufrufart;

namespace {

struct Zahlfall {
    int64_t wert;
    int modus;
    bool keine_nullen;
    const char* text;
};

} // namespace

TEST(Bemassungszahlen, ValuesFormatByModeAndTrailingZeroSwitch)
{
    const Zahlfall faelle[] = {
        {125000, 2, false, "12.50"},  {125000, 2, true, "12.5"},    {125000, 0, false, "12"},
        {125000, 0, true, "12"},      {135000, 0, false, "14"},     {15708, 3, false, "1.571"},
        {15705, 3, false, "1.570"},   {15715, 3, false, "1.572"},   {123456, 4, true, "12.3456"},
        {123456, 4, false, ""},       {123456, 9, false, ""},       {-25000, 1, false, "-2.5"},
        {-4, 2, false, "0.00"},       {10000, 3, true, "1"},        {0, 2, false, "0.00"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(masswert_formatieren(f.wert, f.modus, f.keine_nullen), QString(f.text))
            << f.wert << " mode " << f.modus << " " << f.keine_nullen;
}

TEST(Bemassungszahlen, OnlyTheFirstSeparatorIsExchangedToTheLocalesOne)
{
    platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
    QString t = "1.5.2";
    dezimaltrenner_tauschen(t);
    EXPECT_EQ(t, "1,5.2");
    platform::dezimaltrennzeichen_erzwingen(QLatin1Char('.'));
    t = "1,5,2";
    dezimaltrenner_tauschen(t);
    EXPECT_EQ(t, "1.5,2");
    platform::dezimaltrennzeichen_erzwingen(QChar());
}

// Zoom 1 (one millimetre per pixel), text height giving a 10-pixel font, a
// fixed text measure (5 pixels per character), pen widths off.
class Bemassungen : public Rendertest {
protected:
    void SetUp() override
    {
        Rendertest::SetUp();
        platform::textmessung_ersetzen(std::make_shared<platform::Rastertextmessung>(0.5));
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char('.'));
        neues_bild(300, 200);
        canvas->aufzeichnung_setzen(&a);
        pw.sichtbar_stiftbreiten = 0;
        durchgang(1.0);
        auto& w = pw.bemassungswerte;
        w = model::Tbemassungsstil{};
        w.schriftname = "Arial";
        w.texthoehe = 7.25f;    // 10 pixels
        w.toleranzhoehe = 3.63f; // 5 pixels
        w.nachkommastellen = 2;
        w.begrenzungsgroesse = 8;
        w.masslinienstil = 1;
        w.stift_masslinie = 1;
        w.stift_hilfslinie = 1;
        w.stift_begrenzung = 1;
        w.hilfslinienueberstand = 2;
        w.hilfslinienlaenge = 5;
        pw.masstext.clear();
        pw.bemassung_textpunkt_x = pw.bemassung_textpunkt_y = 0;
        pw.einheit = 1;
        pw.einheitenfaktor = 1;
        pw.einheitenname = "mm";
    }
    void TearDown() override
    {
        platform::textmessung_ersetzen(nullptr);
        platform::dezimaltrennzeichen_erzwingen(QChar());
        Rendertest::TearDown();
    }

    void zeichnen(uint8_t typ, double p1x, double p1y, double p2x, double p2y, double p3x, double p3y, double p4x,
                  double p4y, double massstab = 1)
    {
        a.leeren();
        bemassung_zeichnen(*canvas, typ, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, 1, 0x0000FF, massstab, 1.0);
    }
    // A horizontal length dimension from (x1, 50) to (x2, 50), measured at y 80.
    void waagerecht(double x1 = 20, double x2 = 120, uint8_t typ = 0) { zeichnen(typ, x1, 50, x2, 50, x1, 80, x2, 80); }

    QStringList texte() const
    {
        QStringList l;
        for (const auto* t : a.auswahl(Aufrufart::text)) l << t->text;
        return l;
    }
    const platform::Aufruf* text(const QString& t) const
    {
        for (const auto* c : a.auswahl(Aufrufart::text))
            if (c->text == t) return c;
        return nullptr;
    }
    bool hat(const QString& beschreibung) const { return a.beschreibungen().contains(beschreibung); }
    // The tip and base of every filled arrow drawn: "tip>base direction".
    QStringList pfeile() const
    {
        QStringList l;
        for (const auto* p : a.auswahl(Aufrufart::polygon)) {
            if (p->punkte.size() != 3) continue;
            const QPoint s = p->punkte[1], b = (p->punkte[0] + p->punkte[2]) / 2;
            const QPoint d = b - s;
            l << QString("%1,%2 %3").arg(s.x()).arg(s.y()).arg(d.x() > 0 ? "rechts" : d.x() < 0 ? "links" : d.y() > 0 ? "unten" : "oben");
        }
        return l;
    }
    platform::Aufzeichnung a;
};

TEST_F(Bemassungen, LengthDimensionPlacesTextLinesTerminatorsAndExtensionLines)
{
    pw.bemassungswerte.begrenzung_gefuellt = 1;
    pw.bemassung_zusatzwert = 3; // a drawer leaves no offset to the next new dimension
    waagerecht();
    // "100.00" is 30 pixels wide and 10 high: centred, 0.1 h above the line.
    EXPECT_TRUE(hat("text 55,39 \"100.00\""));
    EXPECT_EQ(text("100.00")->schrift.escapement, 0);
    EXPECT_EQ(text("100.00")->schrift.hoehe, -10);
    EXPECT_EQ(text("100.00")->textfarbe, 0x0000FFu);
    EXPECT_TRUE(hat("polylinie 20,50 120,50"));
    // Arrows inside, tips on the ends.
    EXPECT_EQ(pfeile(), QStringList({"20,50 rechts", "120,50 links"}));
    // Extension lines 2 beyond the line and 5 towards the measured points.
    EXPECT_TRUE(hat("polylinie 20,48 20,55"));
    EXPECT_TRUE(hat("polylinie 120,48 120,55"));
    EXPECT_EQ(pw.bemassung_zusatzwert, 0);
}

TEST_F(Bemassungen, TextPositionFollowsTheTextLayer)
{
    struct Fall {
        uint8_t lage;
        const char* text;
    } faelle[] = {{0, "text 55,39 \"100.00\""}, {1, "text 55,45 \"100.00\""}, {2, "text 55,51 \"100.00\""}};
    for (const auto& f : faelle) {
        pw.bemassungswerte.textlage = f.lage;
        waagerecht();
        EXPECT_TRUE(hat(f.text)) << int(f.lage) << ": " << a.beschreibungen().join(" | ").toStdString();
    }
}

TEST_F(Bemassungen, TextOnTheLineCutsAGapAroundTheText)
{
    pw.bemassungswerte.textlage = 1;
    waagerecht();
    // Gap from M - (1 + w) / 2 to M + (1 + 2 wu + w) / 2 with the unit text " " (5 pixels).
    EXPECT_TRUE(hat("polylinie 20,50 54,50"));
    EXPECT_TRUE(hat("polylinie 120,50 90,50")) << a.beschreibungen().join(" | ").toStdString(); // 90.5, half to even
    EXPECT_FALSE(hat("polylinie 20,50 120,50"));
}

TEST_F(Bemassungen, ALineFromRightToLeftKeepsItsTextUpright)
{
    waagerecht(120, 20);
    const auto* t = text("100.00");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->schrift.escapement, 3600);
    EXPECT_EQ(t->punkte[0], QPoint(55, 39));
    // A vertical line drawn upwards reads from bottom to top; downwards too
    // (270 + 180 degrees).
    zeichnen(0, 50, 150, 50, 50, 80, 150, 80, 50);
    EXPECT_EQ(text("100.00")->schrift.escapement, 900);
    zeichnen(0, 50, 50, 50, 150, 80, 50, 80, 150);
    EXPECT_EQ(text("100.00")->schrift.escapement, 4500);
}

TEST_F(Bemassungen, TextTooLowShowsNoValueButTolerancesAndLines)
{
    pw.bemassungswerte.texthoehe = 2; // 3 pixels
    pw.bemassungswerte.toleranz_oben = "+0.1";
    pw.bemassungswerte.einheit_anzeigen = 1;
    waagerecht();
    EXPECT_EQ(texte(), QStringList({"+0.1"}));
    EXPECT_TRUE(hat("polylinie 20,50 120,50"));
}

TEST_F(Bemassungen, WithoutDimensionLineOnlyTextsAppear)
{
    pw.bemassungswerte.ohne_masslinie = 1;
    pw.bemassungswerte.masslinienueberstand = 3;
    waagerecht();
    for (const auto& c : a.aufrufe) EXPECT_EQ(c.art, Aufrufart::text) << c.beschreibung().toStdString();
    EXPECT_EQ(texte(), QStringList({"100.00"}));
}

TEST_F(Bemassungen, OvershootTurnsArrowsOnlyAboveMinusOneMillimetre)
{
    pw.bemassungswerte.begrenzung_gefuellt = 1;
    pw.bemassungswerte.masslinienueberstand = 4;
    waagerecht();
    EXPECT_TRUE(hat("polylinie 16,50 20,50"));
    EXPECT_TRUE(hat("polylinie 124,50 120,50"));
    EXPECT_EQ(pfeile(), QStringList({"20,50 rechts", "120,50 links"}));
    pw.bemassungswerte.masslinienueberstand = -1;
    waagerecht();
    EXPECT_FALSE(hat("polylinie 16,50 20,50"));
    EXPECT_EQ(pfeile(), QStringList({"20,50 links", "120,50 rechts"}));
}

TEST_F(Bemassungen, TextTooWideMovesOutAndArrowsPointInFromOutside)
{
    auto& w = pw.bemassungswerte;
    w.platzmangel_rechts = 1;
    w.begrenzung_gefuellt = 1;
    // 30 pixels of text on a 40-pixel line with 8-pixel arrows: 30 >= 40 - 24.
    waagerecht(20, 60);
    // S = M + (3p + L) / 2 = 40 + 21.5; 0.1 h above.
    EXPECT_TRUE(hat("text 62,39 \"40.00\"")) << a.beschreibungen().join(" | ").toStdString();
    EXPECT_TRUE(hat("polylinie 4,50 20,50"));  // overshoot of 2F
    EXPECT_TRUE(hat("polylinie 76,50 60,50"));
    EXPECT_EQ(pfeile(), QStringList({"20,50 links", "60,50 rechts"}));
    // With room enough nothing moves.
    w.platzmangel_rechts = 0;
    waagerecht(20, 60);
    EXPECT_TRUE(hat("text 28,39 \"40.00\"")); // 27.5, half to even
}

TEST_F(Bemassungen, RadiusHasOneTerminatorOnTheArc)
{
    pw.bemassungswerte.begrenzung_gefuellt = 1;
    pw.bemassungswerte.zeichen_r = 1;
    for (double x2 : {120.0, -80.0}) {
        zeichnen(6, 20, 50, 20 + (x2 - 20), 50, 20, 50, x2, 50);
        ASSERT_EQ(pfeile().size(), 1);
        EXPECT_EQ(pfeile()[0], x2 > 20 ? QString("120,50 links") : QString("-80,50 rechts"));
        EXPECT_EQ(texte()[0], "R100.00");
        // No extension lines for a radius.
        EXPECT_EQ(a.anzahl(Aufrufart::polylinie), 1);
    }
}

TEST_F(Bemassungen, CentimetreModeMeasuresInCentimetresAndRestoresTheUnit)
{
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    pw.einheitenname = "m";
    pw.bemassungswerte.nachkommastellen = 7;
    pw.bemassungswerte.einheit_anzeigen = 1;
    zeichnen(0, 20, 50, 143.45, 50, 20, 80, 143.45, 80, 10);
    // 123.45 pixels at scale 10 = 1234.5 mm = 123.45 cm.
    EXPECT_EQ(texte(), QStringList({"123.45", " cm "}));
    EXPECT_EQ(pw.einheit, 3);
    EXPECT_EQ(pw.einheitenfaktor, 0.001);
    EXPECT_EQ(pw.einheitenname, "m");
}

TEST_F(Bemassungen, StoredValueIsReformattedOnlyInFixedModes)
{
    platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
    pw.masstext = "12,5";
    waagerecht();
    EXPECT_EQ(texte()[0], "12,50");
    pw.bemassungswerte.nachkommastellen = 4;
    waagerecht();
    EXPECT_EQ(texte()[0], "12,5");
}

TEST_F(Bemassungen, StoredTextThatIsNoNumberEndsTheDimensionAndKeepsTheUnit)
{
    pw.masstext = "abc";
    pw.bemassungswerte.nachkommastellen = 7;
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    EXPECT_THROW(waagerecht(), model::Tumwandlungsfehler);
    EXPECT_EQ(pw.einheit, 3);
    EXPECT_EQ(pw.einheitenfaktor, 0.001);
}

TEST_F(Bemassungen, SignsStandInTheirOrderBeforeTheValue)
{
    auto& w = pw.bemassungswerte;
    w.zeichen_circa = w.zeichen_r = w.zeichen_d = w.zeichen_durchmesser = w.zeichen_m = 1;
    w.nachkommastellen = 0;
    pw.bemassung_vortext = "ca";
    pw.bemassung_nachtext = "lang";
    waagerecht(20, 120, 5);
    EXPECT_EQ(texte(), QStringList({QString("ca M\u00D8D~100"), " lang"}));
}

TEST_F(Bemassungen, TolerancesStackOrStandLevelWithThePlusMinusSign)
{
    auto& w = pw.bemassungswerte;
    w.toleranz_oben = "0.2";
    w.toleranz_unten = "0.1";
    waagerecht();
    // B = S + w = (85, 50); upper at 0.7 h + 0.75 ht above, lower 0.6 h above.
    EXPECT_TRUE(hat("text 85,39 \"0.2\"")) << a.beschreibungen().join(" | ").toStdString();
    EXPECT_TRUE(hat("text 85,44 \"0.1\""));
    w.toleranz_unten.clear();
    w.zeichen_plusminus = 1;
    w.toleranz_nicht_hochstellen = 1;
    waagerecht();
    EXPECT_TRUE(hat(QString("text 85,39 \"\u00B10.2\"")));
}

TEST_F(Bemassungen, EditedValueColourDependsOnTarget)
{
    pw.masstext = "5";
    // Set by the renderer for a dimension whose record holds a typed value.
    render::renderwerte.masszahl_editiert = 1;
    pw.sichtbar_editierte_bemassung = 1;
    pw.farbe_editierte_masszahl = 0x00FF00;
    waagerecht();
    EXPECT_EQ(text("5.00")->textfarbe, 0x00FF00u);
    canvas->zielart_setzen(platform::Zielart::drucker);
    waagerecht();
    EXPECT_EQ(text("5.00")->textfarbe, 0x0000FFu);
    pw.editierte_masszahl_drucken = 1;
    waagerecht();
    EXPECT_EQ(text("5.00")->textfarbe, 0x00FF00u);
    pw.weiss_zeichnen = 1;
    render::renderwerte.masszahl_editiert = 0;
    waagerecht();
    EXPECT_EQ(text("5.00")->textfarbe, platform::clWeiss);
    for (const auto& c : a.aufrufe)
        if (c.art != Aufrufart::text) {
            EXPECT_EQ(c.stiftfarbe, platform::clWeiss) << c.beschreibung().toStdString();
        }
}

TEST_F(Bemassungen, RendererDrawsEveryLengthTypeAndSkipsABrokenOne)
{
    auto& e = pw.bemassungseinstellungen;
    e = pw.bemassungswerte;
    model::modellwerte.masstext_behalten = 0;
    for (uint8_t typ : {0, 1, 2, 3, 4, 5, 6}) {
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.undoschritt = 1;
        pw.massstab = 1;
        ASSERT_TRUE(model::bemassung_hinzufuegen(typ, 0, 20, 50, 120, 50, 20, 80, 120, 80, 0, 0));
        stempeln();
        a.leeren();
        alles_zeichnen();
        EXPECT_EQ(texte().value(0), "100.00") << int(typ) << a.beschreibungen().join(" | ").toStdString();
    }
}

// ---- Dimension arrows ----

TEST_F(Bemassungen, ArrowTextEndsOrStartsAtTheLeaderEnd)
{
    pw.bemassungswerte.begrenzung_gefuellt = 1;
    zeichnen(7, 20, 150, 120, 150, 100, 100, 200, 100);
    // Tip at the middle of the measured segment, pointing at it from the knee.
    EXPECT_EQ(a.auswahl(Aufrufart::polygon)[0]->punkte[1], QPoint(70, 150));
    EXPECT_TRUE(hat("text 170,89 \"100.00\""));
    EXPECT_TRUE(hat("polylinie 100,100 200,100"));
    zeichnen(8, 20, 150, 120, 150, 200, 100, 100, 100);
    EXPECT_EQ(a.auswahl(Aufrufart::polygon)[0]->punkte[1], QPoint(120, 150));
    EXPECT_TRUE(hat("text 100,89 \"100.00\""));
}

TEST_F(Bemassungen, ArrowOnTheLineStopsTheLeaderAtTheText)
{
    pw.bemassungswerte.textlage = 1;
    zeichnen(7, 20, 150, 120, 150, 100, 100, 200, 100);
    EXPECT_TRUE(hat("text 170,95 \"100.00\""));
    EXPECT_TRUE(hat("polylinie 100,100 170,100"));
    EXPECT_FALSE(hat("polylinie 100,100 200,100"));
    // Knee on the right: the line ends after the text and the unit text " ",
    // measured in the canvas's own font (11 pixels high, 5.5 per character).
    zeichnen(7, 20, 150, 120, 150, 250, 100, 150, 100);
    EXPECT_TRUE(hat("polylinie 250,100 186,100")) << a.beschreibungen().join(" | ").toStdString();
}

TEST_F(Bemassungen, ArrowKeepsTheStoredTextAndItsGap)
{
    pw.masstext = "12.5";
    pw.masspfeil_abstand = 2;
    zeichnen(8, 20, 150, 100, 150, 100, 100, 200, 100);
    EXPECT_EQ(texte()[0], "12.5");
    // Leader from the circle point moved 2 pixels towards the knee, open head.
    EXPECT_TRUE(hat("polylinie 100,148 100,100")) << a.beschreibungen().join(" | ").toStdString();
    EXPECT_EQ(a.anzahl(Aufrufart::polygon), 0);
    const auto koepfe = a.auswahl(Aufrufart::polylinie);
    ASSERT_FALSE(koepfe.empty());
    EXPECT_EQ(koepfe.back()->punkte.size(), 3u);
    EXPECT_EQ(koepfe.back()->punkte[1], QPoint(100, 148));
}

// ---- Level marks ----

struct Kotenfall {
    const char* gespeichert;
    double p1y, p2y;
    double bezug;
    uint8_t nicht_addieren;
    int modus;
    const char* text;
};

TEST_F(Bemassungen, LevelMarkValueTexts)
{
    const Kotenfall faelle[] = {
        // computed, no reference: above, below, same height
        {"", 100, 50, 0, 0, 2, "+50.00"},
        {"", 50, 100, 0, 0, 2, "-50.00"},
        {"", 80, 80, 0, 0, 3, "\u00B10.00"},
        // computed with a reference of 1000
        {"", 100, 50, 1000, 0, 2, "1050.00"},
        {"", 50, 100, 1000, 0, 2, "950.00"},
        // stored
        {"2.5", 100, 50, 0, 0, 2, "+2.50"},
        {"-2.5", 100, 50, 0, 0, 2, "-2.50"},
        {"2.5", 50, 100, 0, 0, 2, "+2.50"},
        {"0", 80, 80, 0, 0, 3, "\u00B10.000"},
        {"+2.5", 100, 50, 1000, 0, 2, "1002.50"},
        {"-2.5", 100, 50, 1000, 0, 2, "997.50"},
        {"-2.5", 100, 50, 1000, 1, 2, "2.50"},
    };
    for (const auto& f : faelle) {
        pw.masstext = f.gespeichert;
        pw.bemassungswerte.bezugshoehe = f.bezug;
        pw.bemassungswerte.nachkommastellen = uint8_t(f.modus);
        renderzustand.kotenbezugsmodus = f.nicht_addieren;
        zeichnen(12, 20, f.p1y, 20, f.p2y, 40, 120, 80, 100);
        EXPECT_EQ(texte().value(0), QString(f.text)) << f.gespeichert << " " << f.p1y << " " << f.bezug;
    }
}

TEST_F(Bemassungen, LevelMarkTriangleStandsOnTheLevelLine)
{
    // Symbol above the line (P4 above P3): apex on the line, 4 mm sides.
    zeichnen(12, 20, 100, 20, 50, 40, 120, 80, 100);
    EXPECT_TRUE(hat("polylinie 40,120 80,120"));
    const double h = 2 * std::sqrt(3.0);
    const int y = platform::runden(120 - h);
    EXPECT_TRUE(hat(QString("polylinie 80,120 78,%1 82,%1 80,120").arg(y)));
    EXPECT_TRUE(hat(QString("text 78,%1 \"+50.00\"").arg(platform::runden(120 - h - 11))));
    // Below the line, filled: the text stands under the base.
    zeichnen(13, 20, 100, 20, 50, 40, 120, 80, 140);
    const int yu = platform::runden(120 + h);
    EXPECT_TRUE(hat(QString("polygon 80,120 78,%1 82,%1").arg(yu)));
    EXPECT_TRUE(hat(QString("text 78,%1 \"+50.00\"").arg(yu + 1)));
}

TEST_F(Bemassungen, LevelMarkCrosshairHasNoLevelLine)
{
    pw.kotendarstellung_kreuz = 1;
    pw.bemassungswerte.symbolgroesse = 12; // radius 4
    zeichnen(13, 20, 100, 20, 50, 40, 120, 80, 100);
    EXPECT_FALSE(hat("polylinie 40,120 80,120"));
    EXPECT_TRUE(hat("ellipse 76,116,84,124"));
    // Filled quarters: radii 1..4 (r + 0.5 rounded half to even), two each.
    EXPECT_EQ(a.anzahl(Aufrufart::bogen), 8);
}

// ---- Angle with symbol ----

TEST_F(Bemassungen, AngleSymbolMeasuresCounterClockwiseFromTheFirstLeg)
{
    pw.bemassungswerte.gradzeichen = 1;
    pw.bemassungswerte.nachkommastellen = 0;
    pw.bemassung_textpunkt_x = 100;
    pw.bemassung_textpunkt_y = 100;
    zeichnen(10, 0, 0, 10, 0, 0, -10, 40, 0);
    EXPECT_EQ(texte(), QStringList({"90\u00BA "}));
    EXPECT_TRUE(hat("polylinie 100,100 140,100"));
    EXPECT_TRUE(hat("polylinie 100,100 100,60"));
    // Text along the first leg at 0.6 L, moved one text height up.
    EXPECT_TRUE(hat("text 124,90 \"90\u00BA \""));
    // 300 and 30 degrees give 90, not 270.
    zeichnen(10, 0, 0, 5, 8.660254, 0, 0, 40, 0);
    zeichnen(10, 0, 0, 5, 8.660254, 8.660254, -5, 40, 0);
    EXPECT_EQ(texte().value(0), "90\u00BA ");
}

TEST_F(Bemassungen, AngleTextTurnsForALeftLegAndFollowsAHorizontalLeg)
{
    pw.bemassungswerte.nachkommastellen = 0;
    pw.bemassungswerte.zeichen_circa = 1;
    pw.bemassung_textpunkt_x = 100;
    pw.bemassung_textpunkt_y = 100;
    zeichnen(10, 0, 0, -10, 0, 0, 10, 40, 0); // 180 to 270
    EXPECT_EQ(texte(), QStringList({"~90 "}));
    EXPECT_EQ(text("~90 ")->schrift.escapement, 3600);
    // 45 to 180 with the horizontal switch: the text follows the 180 leg.
    pw.waagerechte_winkelzahl = 1;
    zeichnen(10, 0, 0, 10, -10, 0, 0, -10, 0, 1);
    zeichnen(10, 0, 0, 10, -10, -10, 0, 40, 0);
    EXPECT_EQ(text("~135 ")->schrift.escapement, 3600);
}

// ---- Arc length and angle with arc ----

TEST_F(Bemassungen, ArcLengthOfAQuarterCircle)
{
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    pw.bemassungswerte.nachkommastellen = 3;
    // Centre (100, 150), radius 100: legs to the right and upwards.
    zeichnen(11, 200, 150, 250, 150, 100, 50, 100, 40, 10);
    EXPECT_EQ(texte().value(0), "1.571");
    EXPECT_EQ(a.anzahl(Aufrufart::bogen) + a.anzahl(Aufrufart::polylinie) > 0, true);
}

TEST_F(Bemassungen, ArcLengthAboutTheOriginIsNoParallelCase)
{
    pw.einheit = 3;
    pw.einheitenfaktor = 0.001;
    pw.bemassungswerte.nachkommastellen = 3;
    // The quarter circle above, moved so that its centre is (0, 0).
    zeichnen(11, 100, 0, 150, 0, 0, -100, 0, -110, 10);
    EXPECT_EQ(texte().value(0), "1.571");
}

TEST_F(Bemassungen, ArcCentreIsTheMidpointWhenTheLegsAreParallel)
{
    pw.bemassungswerte.nachkommastellen = 0;
    // Parallel legs: the centre becomes the midpoint (100, 100) of P1 and P3.
    zeichnen(11, 150, 100, 160, 100, 50, 100, 60, 100);
    // 180 degrees on radius 50 (|C P1|): 157 pixels.
    EXPECT_EQ(texte().value(0), "157");
}

TEST_F(Bemassungen, StoredArcLengthShowsWithoutSignsTextsAndUnit)
{
    auto& w = pw.bemassungswerte;
    w.zeichen_circa = w.zeichen_m = w.einheit_anzeigen = 1;
    pw.bemassung_vortext = "v";
    pw.bemassung_nachtext = "n";
    pw.masstext = "12.5";
    zeichnen(11, 200, 150, 250, 150, 100, 50, 100, 40);
    EXPECT_EQ(texte(), QStringList({"12.5"}));
    pw.masstext.clear();
    zeichnen(11, 200, 150, 250, 150, 100, 50, 100, 40);
    EXPECT_EQ(texte(), QStringList({"v M~157.08", " mm n"}));
}

TEST_F(Bemassungen, ArcTextOnTheLineCutsAGapAroundTheBisector)
{
    pw.bemassungswerte.textlage = 1;
    pw.bemassungswerte.nachkommastellen = 0;
    pw.bemassungswerte.gradzeichen = 1;
    // Vertex (100, 150), legs at 0 and 180 degrees, radius 100: bisector 90.
    zeichnen(14, 100, 150, 200, 150, 0, 150, 100, 50);
    ASSERT_EQ(texte().value(0), "180\u00BA ");
    // The arc is drawn in pieces; the gap of 1.2 w (25 pixels of text) about
    // the top leaves out the arc points within gamma degrees of 90.
    const double k = 2 * M_PI * 100 / 360;
    const double gamma = 0.6 * 25 / k;
    int naechster_links = 0, naechster_rechts = 200;
    for (const auto* l : a.auswahl(Aufrufart::linie))
        for (const QPoint& e : l->punkte) {
            if (e.y() > 100) continue;
            if (e.x() <= 100) naechster_links = std::max(naechster_links, e.x());
            if (e.x() >= 100) naechster_rechts = std::min(naechster_rechts, e.x());
        }
    const int luecke = platform::runden(100 * std::sin(gamma * M_PI / 180));
    EXPECT_EQ(naechster_links, 100 - luecke);
    EXPECT_EQ(naechster_rechts, 100 + luecke);
    // Upright text centred on the top, half a text height above the arc line.
    EXPECT_TRUE(hat("text 88,45 \"180\u00BA \"")) << a.beschreibungen().join(" | ").toStdString();
}

TEST_F(Bemassungen, ArcWithBisectorPointingDownTurnsItsTextInside)
{
    pw.bemassungswerte.nachkommastellen = 0;
    // Legs at 180 and 360 degrees: bisector 270.
    zeichnen(14, 100, 50, 0, 50, 200, 50, 100, 150);
    const auto* t = a.auswahl(Aufrufart::text).at(0);
    EXPECT_EQ(t->schrift.escapement, 3600);
    // Text above the arc point (100, 150), inside the arc: R - 1.1 h.
    EXPECT_EQ(t->punkte[0].y(), 150 - 11);
}
