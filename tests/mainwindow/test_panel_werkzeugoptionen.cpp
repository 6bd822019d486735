/*
 * Checks the tool options panel by driving its groups, fields and boxes and then reading what
 * reached the shared state in pw, the tool values and the attribute bar. The calls the panel makes
 * to its surroundings go through replaceable hooks, which the fixture fills with recorders, so a
 * test can assert on them without real tool buttons or a drawing. Whether a group is shown, and
 * whether pw.klickstufe2 is set, decides how far a change reaches into the running tool, so tests
 * set these first. Fields are entered, filled and left in that order, because leaving is what
 * evaluates the text.
 */
#include "forms/fspin.h"
#include "input/fensterwerte.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/funktionen.h"
#include "panel_test.h"
#include "tools/werkzeugpalette.h"
#include "tools/werkzeugwerte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

using namespace fenster;
using model::pw;

namespace {

class Werkzeugoptionen : public Paneltest {
protected:
    void SetUp() override
    {
        Paneltest::SetUp();
        auto& a = panelanschluesse();
        // The hooks are set before the panels are built, so calls made during construction are
        // recorded too. The two maps keep only the last report per button, while the vectors keep
        // each call in order.
        a.werkzeugknopf_bild = [this](const QString& k, int b) { bilder[k] = b; };
        a.werkzeugknopf_stellen = [this](const QString& k, bool u) { unten[k] = u; };
        a.ganz_neu_zeichnen = [this] { ++ganz_neu; };
        a.gummiband_entfernen = [this](int f) { gummibaender.push_back(f); };
        a.anzeigeschalter_klick = [this](const QString& k) { schalter.push_back(k); };
        a.seitenpanels_zeigen = [this](bool s, bool t) { seiten.push_back({s, t}); };
        attribute = std::make_unique<TAttributleiste>();
        optionen = std::make_unique<TWerkzeugoptionen>(attribute.get());
    }
    void TearDown() override
    {
        // The options panel was given a raw pointer to the attribute bar, so it goes first. Plain
        // member destruction would keep that order but would run only after the base's TearDown.
        optionen.reset();
        attribute.reset();
        Paneltest::TearDown();
    }
    // The group shows while its tool is the running one.
    void sichtbar(const char* g)
    {
        optionen->gruppe(QString::fromLatin1(g))->setVisible(true);
        // isHidden() reads this attribute, so the group counts as shown whatever its parents do.
        // isVisible() needs the ancestors shown as well, hence the show() on the panel.
        optionen->gruppe(QString::fromLatin1(g))->setAttribute(Qt::WA_WState_Hidden, false);
        optionen->show();
    }
    // Types a text into a field the way leaving it would evaluate it.
    void tippen(TFSpinEdit* f, const QString& text)
    {
        // Entering stores the old value and takes the shortcuts away; feld_verlassen evaluates the
        // text and gives them back. The two calls belong together.
        optionen->FSpinEdit1Enter(f);
        f->setText(text);
        optionen->feld_verlassen(f);
    }
    std::unique_ptr<TAttributleiste> attribute;
    std::unique_ptr<TWerkzeugoptionen> optionen;
    std::map<QString, int> bilder;
    // Reading a button that was never reported yields false, so EXPECT_FALSE on this map means
    // "not reported as down", which includes no report at all.
    std::map<QString, bool> unten;
    int ganz_neu = 0;
    std::vector<int> gummibaender;
    std::vector<QString> schalter;
    std::vector<std::pair<bool, bool>> seiten;
};

TEST_F(Werkzeugoptionen, VariantTableIsCompleteAndConsistent)
{
    EXPECT_EQ(variantengruppen().size(), 18u);
    for (const auto& b : variantengruppen()) {
        auto* g = optionen->gruppe(QString::fromLatin1(b.gruppe));
        // Has to be an ASSERT, since the group is dereferenced right after.
        ASSERT_NE(g, nullptr) << b.gruppe;
        EXPECT_EQ(g->ItemIndex(), 0) << b.gruppe;
        EXPECT_TRUE(b.anzahl == 2 || b.anzahl == 3) << b.gruppe;
        // A group may have no button. Where it has one, looking the button up must lead back to
        // this same group.
        if (b.knopf) {
            EXPECT_EQ(optionen->gruppe_zu_knopf(QString::fromLatin1(b.knopf)), g);
        }
    }
}

TEST_F(Werkzeugoptionen, RightClicksWalkTheCircleVariantsWithoutRestart)
{
    sichtbar("RadioGroup5");
    pw.funktionsnummer = model::fnr::kreis;
    pw.klickstufe2 = 1; // a circle under way
    // Pairs of function number and button picture after each click. A group has at most three
    // items and starts at item 0, so three different results mean that the third click is back on
    // the first item.
    const std::pair<int, int> schritte[] = {{26, 4}, {15, 5}, {2, 3}};
    for (auto [nummer, bild] : schritte) {
        optionen->werkzeugknopf_rechtsklick(QStringLiteral("ToolButton28"));
        EXPECT_EQ(pw.funktionsnummer, nummer);
        EXPECT_EQ(bilder[QStringLiteral("ToolButton28")], bild);
        EXPECT_TRUE(unten[QStringLiteral("ToolButton28")]);
        // The click stage survives each change, so the circle already begun goes on as the next
        // variant.
        EXPECT_EQ(pw.klickstufe2, 1);
    }
}

TEST_F(Werkzeugoptionen, HiddenGroupOnlyChangesPictureAndItem)
{
    pw.funktionsnummer = model::fnr::rechteck; // rectangle tool running, circle group hidden
    optionen->werkzeugknopf_rechtsklick(QStringLiteral("ToolButton28"));
    // The running tool keeps its number because the circle group was not made visible. The item
    // still moves on: picture 4 and variant 26 are the same as after the first click in the test
    // above.
    EXPECT_EQ(pw.funktionsnummer, 3);
    EXPECT_EQ(bilder[QStringLiteral("ToolButton28")], 4);
    EXPECT_FALSE(unten[QStringLiteral("ToolButton28")]);
    EXPECT_EQ(optionen->variantenfunktion(QStringLiteral("ToolButton28")), 26);
}

TEST_F(Werkzeugoptionen, ButtonHandlerOfTheWindowTakesOverWhenPresent)
{
    std::vector<QString> klicks;
    // With this hook set, the function number is left to the handler, which asks variantenfunktion
    // for it. The list of clicks proves one call per right click.
    panelanschluesse().werkzeugknopf_klick = [&](const QString& k) {
        klicks.push_back(k);
        pw.funktionsnummer = int16_t(optionen->variantenfunktion(k));
        return true;
    };
    sichtbar("RadioGroup16");
    pw.funktionsnummer = model::fnr::flaeche_ellipse;
    optionen->werkzeugknopf_rechtsklick(QStringLiteral("ToolButton68"));
    EXPECT_EQ(klicks, (std::vector<QString>{QStringLiteral("ToolButton68")}));
    EXPECT_EQ(pw.funktionsnummer, 32);
}

TEST_F(Werkzeugoptionen, VariantFlagsOfSplinesAndMultiPolygons)
{
    struct Fall {
        const char* gruppe;
        const char* knopf;
        // A pointer to member lets one loop check a different flag of pw in each row.
        uint8_t model::Tprogrammwerte::*flag;
        int nummer;
    };
    const Fall faelle[] = {{"RadioGroup10", "ToolButton49", &model::Tprogrammwerte::mehrfachpolygonzug_geschlossen, 8},
                           {"RadioGroup9", "ToolButton85", &model::Tprogrammwerte::splinemodus, 25},
                           {"RadioGroup18", "ToolButton127", &model::Tprogrammwerte::splinedefinition, 35}};
    for (const auto& f : faelle) {
        sichtbar(f.gruppe);
        optionen->werkzeugknopf_rechtsklick(QString::fromLatin1(f.knopf));
        EXPECT_EQ(pw.*f.flag, 1) << f.gruppe;
        EXPECT_EQ(pw.funktionsnummer, f.nummer);
        // These groups toggle: the first right click sets the flag to 1, the second returns it to
        // 0.
        optionen->werkzeugknopf_rechtsklick(QString::fromLatin1(f.knopf));
        EXPECT_EQ(pw.*f.flag, 0) << f.gruppe;
    }
    // The multi-polygon button is down only while the multi-line tool draws.
    EXPECT_FALSE(unten[QStringLiteral("ToolButton49")]);
    pw.mehrfachlinie_aktiv = 1;
    optionen->werkzeugknopf_rechtsklick(QStringLiteral("ToolButton49"));
    EXPECT_TRUE(unten[QStringLiteral("ToolButton49")]);
}

TEST_F(Werkzeugoptionen, PolygonDefinitionRedrawsDuringTheRubberBand)
{
    pw.funktionsnummer = model::fnr::vieleck;
    optionen->werkzeugknopf_rechtsklick(QStringLiteral("ToolButton48"));
    // No rubber band is up yet, so the new definition is only stored. With klickstufe2 at 1 the
    // next click also causes exactly one full redraw.
    EXPECT_EQ(ganz_neu, 0);
    EXPECT_EQ(pw.vieleck_definition, 1);
    EXPECT_EQ(bilder[QStringLiteral("ToolButton48")], 22);
    EXPECT_TRUE(unten[QStringLiteral("ToolButton48")]);
    pw.klickstufe2 = 1;
    optionen->werkzeugknopf_rechtsklick(QStringLiteral("ToolButton48"));
    EXPECT_EQ(ganz_neu, 1);
    EXPECT_EQ(pw.teilaufbau, 0);
    // While another tool runs, the definition for filled polygons still changes, but its button is
    // not reported as down.
    pw.funktionsnummer = model::fnr::linie;
    optionen->werkzeugknopf_rechtsklick(QStringLiteral("ToolButton112"));
    EXPECT_EQ(pw.gefuelltes_vieleck_definition, 1);
    EXPECT_FALSE(unten[QStringLiteral("ToolButton112")]);
}

TEST_F(Werkzeugoptionen, FieldsClampAndStoreWhenLeft)
{
    struct Fall {
        int feld;
        const char* text;
        double erwartet;
        // Read through a function so that the value is fetched after the typing, not when the
        // table is built.
        std::function<double()> wert;
    };
    // The rows cover the upper limit (400 becomes 360, 150 becomes 100), the lower limit (1
    // becomes 2), comma and point as decimal sign, text without a number (0), arithmetic (2*30
    // gives 60) and rounding to a whole count (7.5 becomes 8).
    const Fall faelle[] = {
        {1, "400", 360, [] { return double(pw.hilfslinienwinkel); }},
        {1, "-12,5", -12.5, [] { return double(pw.hilfslinienwinkel); }},
        {2, "abc", 0, [] { return double(pw.hilfslinienteilung); }},
        {6, "2*30", 60, [] { return double(pw.konstruktionswinkel); }},
        {7, "150", 100, [] { return double(pw.konstruktionsteilung); }},
        {10, "7.5", 8, [] { return double(pw.teilstueckanzahl); }},
        {10, "1", 2, [] { return double(pw.teilstueckanzahl); }},
    };
    for (const auto& f : faelle) {
        shortcuts_an = true;
        tippen(optionen->feld(f.feld), QString::fromLatin1(f.text));
        EXPECT_DOUBLE_EQ(f.wert(), f.erwartet) << f.feld << " " << f.text;
        EXPECT_TRUE(shortcuts_an);
        EXPECT_EQ(fenster::fensterwerte.eingabefeld_aktiv, 1);
    }
}

TEST_F(Werkzeugoptionen, EnteringAFieldRemembersItsValueAndTakesTheShortcut)
{
    optionen->feld(6)->setValue(33);
    optionen->FSpinEdit1Enter(optionen->feld(6));
    // The old values are indexed by field number, so field 6 uses slot 6.
    EXPECT_DOUBLE_EQ(fenster::fensterwerte.eingabefeld_altwerte[6], 33);
    EXPECT_FALSE(shortcuts_an);
    optionen->feld_verlassen(optionen->feld(6));
    EXPECT_TRUE(shortcuts_an);
}

TEST_F(Werkzeugoptionen, ChamferLengthInCentimetresAtLayerScaleFifty)
{
    pw.aktuelle_ebene = 1;
    pw.ebenenmassstab[1] = 50;
    pw.massstab = 100;
    pw.einheitenfaktor = 0.1; // cm
    pw.einheitenname = QStringLiteral("cm");
    optionen->initfasenpanel();
    tippen(optionen->feld(8), QStringLiteral("1,5"));
    // The stored length is the typed one divided by scale and unit factor: 1.5 / 50 / 0.1 = 0.3.
    // The layer's own 50 counts; the drawing's 100 would give 0.15.
    EXPECT_NEAR(pw.fasenlaenge, 1.5 / 50 / 0.1, 1e-9);
    optionen->initabrundenpanel();
    // Limits are converted the other way, by multiplying: 0.01 * 0.1 * 50 = 0.05 and 1000 * 0.1 *
    // 50 = 5000. Scale and unit must therefore be set before the init call.
    EXPECT_NEAR(optionen->feld(9)->MinValue(), 0.01 * 0.1 * 50, 1e-6);
    EXPECT_NEAR(optionen->feld(9)->MaxValue(), 1000 * 0.1 * 50, 1e-3);
    const auto* einheit = optionen->findChild<QLabel*>(QStringLiteral("Label38"));
    ASSERT_NE(einheit, nullptr);
    EXPECT_EQ(einheit->text(), QStringLiteral("cm"));
}

TEST_F(Werkzeugoptionen, DistanceFieldsFollowScaleAndUnit)
{
    pw.aktuelle_ebene = 2;
    // A layer scale of 0 stands for the drawing's scale, here 20, so the limits become 100000 *
    // 0.001 * 20 = 2000 either way.
    pw.ebenenmassstab[2] = 0; // the drawing's scale applies
    pw.massstab = 20;
    pw.einheitenfaktor = 0.001; // m
    optionen->initabstandpanel();
    EXPECT_NEAR(optionen->feld(3)->MaxValue(), 100000 * 0.001 * 20, 1e-3);
    EXPECT_NEAR(optionen->feld(3)->MinValue(), -100000 * 0.001 * 20, 1e-3);
    optionen->initabstandpanel2();
    optionen->feld(5)->setValue(3);
    // 3 / 0.001 / 20 = 150. Setting the value is enough to store it; no entering or leaving is
    // needed.
    EXPECT_NEAR(pw.konstruktionsabstand, 3 / 0.001 / 20, 1e-9);
}

TEST_F(Werkzeugoptionen, CountAboveOneDisablesAndGreysTheRatio)
{
    optionen->feld(2)->setValue(25);
    optionen->hlanzahl->setValue(3);
    EXPECT_FALSE(optionen->feld(2)->isEnabled());
    EXPECT_EQ(optionen->feld(2)->palette().color(QPalette::Text), QColor(192, 192, 192));
    // Cleared so that the 25 expected below can only come from the field, which is taken over
    // again when the count returns to 1.
    pw.hilfslinienteilung = 0;
    optionen->hlanzahl->setValue(1);
    EXPECT_TRUE(optionen->feld(2)->isEnabled());
    EXPECT_EQ(optionen->feld(2)->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_FLOAT_EQ(pw.hilfslinienteilung, 25);
    optionen->lanzahl->setValue(2);
    EXPECT_FALSE(optionen->feld(7)->isEnabled());
}

TEST_F(Werkzeugoptionen, CornerCountsRemoveTheRubberBandFirst)
{
    optionen->feld(16)->setValue(8);
    EXPECT_EQ(pw.eckenzahl, 8);
    EXPECT_TRUE(gummibaender.empty());
    pw.klickstufe2 = 1;
    optionen->feld(17)->setValue(5);
    // Each field feeds its own tools: the lines keep their 8.
    EXPECT_EQ(tools::werkzeugwerte.flaechen_eckenzahl, 5);
    EXPECT_EQ(pw.eckenzahl, 8);
    // One removal in total: the first change came while klickstufe2 was not set, the second after
    // it was set to 1.
    EXPECT_EQ(gummibaender, (std::vector<int>{2}));
}

TEST_F(Werkzeugoptionen, FillModeByItemAndBorder)
{
    struct Fall {
        int item;
        bool rand;
        int modus;
        bool transparenz;
    };
    // Each item has one mode without and one with border: 1 and 4, 3 and 2, 5 and 6. Item 3 reuses
    // 1 and 4 and differs from item 0 by showing the transparency panel.
    const Fall faelle[] = {{0, false, 1, false}, {0, true, 4, false}, {1, true, 2, false}, {1, false, 3, false},
                           {2, false, 5, false}, {2, true, 6, false}, {3, false, 1, true},  {3, true, 4, true}};
    for (const auto& f : faelle) {
        optionen->Randcheckbox->setChecked(f.rand);
        optionen->ComboBox1->setCurrentIndex(f.item);
        // setChecked does not emit clicked(), so the handler is called by hand.
        optionen->RandcheckboxClick();
        EXPECT_EQ(pw.fuellmodus, f.modus) << f.item << f.rand;
        // isHidden() is asked because isVisible() would also depend on the parents being on
        // screen.
        EXPECT_EQ(!optionen->transparenzpanel->isHidden(), f.transparenz) << f.item;
        EXPECT_EQ(!attribute->ComboBox3->isHidden(), f.rand);
        EXPECT_EQ(!attribute->ComboBox20->isHidden(), f.rand);
    }
}

TEST_F(Werkzeugoptionen, FillModeSwitchesHiddenDisplaysOnAndShowsTheSidePanel)
{
    pw.sichtbar_schraffuren = 0;
    pw.sichtbar_flaechen = 0;
    optionen->ComboBox1->setCurrentIndex(1);
    optionen->ComboBox1Change();
    // Exactly one entry: selecting the index in code reports nothing, only the handler does.
    EXPECT_EQ(seiten, (std::vector<std::pair<bool, bool>>{{true, false}}));
    ASSERT_FALSE(schalter.empty());
    EXPECT_EQ(schalter.front(), QStringLiteral("ToolButton15"));
    schalter.clear();
    optionen->ComboBox1->setCurrentIndex(0);
    optionen->ComboBox1Change();
    EXPECT_EQ(seiten.back(), (std::pair<bool, bool>{false, false}));
    EXPECT_EQ(schalter, (std::vector<QString>{QStringLiteral("ToolButton14")}));
}

TEST_F(Werkzeugoptionen, TransparencyBarHints)
{
    optionen->TrackBar1->setValue(7);
    // Each step of the bar is worth 5 percent, so 7 shows 35% and 20 shows 100%. What pw keeps is
    // the step, not the percentage.
    EXPECT_EQ(optionen->TrackBar1->toolTip(), QStringLiteral("Transparenz 35%"));
    EXPECT_EQ(pw.transparenzstufe, 7);
    optionen->TrackBar3->setValue(20);
    EXPECT_EQ(optionen->TrackBar3->toolTip(), QStringLiteral("Transparenz 100%"));
}

TEST_F(Werkzeugoptionen, CheckBoxesAndFreehandButtons)
{
    optionen->RadioButton2Click();
    EXPECT_EQ(pw.hilfsgeraden, 1);
    optionen->RadioButton1Click();
    EXPECT_EQ(pw.hilfsgeraden, 0);
    optionen->Hilfsliniencheckbox->setChecked(false);
    optionen->HilfsliniencheckboxClick();
    EXPECT_EQ(pw.hilfslinien_verschiebbar, 0);
    optionen->CheckBox10->setChecked(true);
    optionen->CheckBox10Click();
    EXPECT_EQ(pw.hilfslinien_auf_ebenen, 1);
    // The counter runs from the start of the test, so this also proves that the radio buttons and
    // the first box caused no full redraw.
    EXPECT_EQ(ganz_neu, 1);
    optionen->SpeedButton81Click();
    EXPECT_EQ(tools::palettenwerte.letzte_freihandfunktion, 41);
    // Function 41 hides this box and 40 brings it back, so the order of the two clicks matters for
    // the second check.
    EXPECT_TRUE(attribute->ComboBox34->isHidden());
    optionen->SpeedButton80Click();
    EXPECT_EQ(tools::palettenwerte.letzte_freihandfunktion, 40);
    EXPECT_FALSE(attribute->ComboBox34->isHidden());
}

} // namespace
