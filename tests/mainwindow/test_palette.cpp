// The tool palette: function numbers of the tool buttons and their variants,
// the remembered function of each group, the help mode, and the window's bars.

#include "fenster_test.h"
#include "mainwindow/panel_fuellungen.h"
#include "files/dateiwerte.h"
#include "input/eingabe.h"
#include "input/fensterwerte.h"
#include "mainwindow/hilfe.h"
#include "tools/werkzeugpalette.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "picking/pickingwerte.h"
#include "platform/oberflaeche.h"
#include "render/renderwerte.h"
#include "tools/werkzeugwerte.h"

#include <QAction>
#include <QFile>
#include <QComboBox>
#include <QListWidget>
#include <QToolButton>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPropertyAnimation>
#include <QThread>
#include <QEvent>
#include <QMap>
#include <QPointer>
#include <QToolBar>

using model::pw;

namespace {

class Palette : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        fenster::fensterwerte.eingabebereitschaft = 1;
        auto& p = tools::palettenanschluesse();
        p.variante = [this](const QString& g) { return varianten.value(g, 0); };
        p.hilfemodus = [this] { return hilfemodus; };
        p.gesamtmass_zeigen = [this](bool an) { gesamtmass.push_back(an); };
        fenster::eingabeanschluesse().anzeigeschalter_einschalten = [this](const QString& k) {
            eingeschaltet.push_back(k);
        };
        auto& o = platform::oberflaeche();
        o.hilfe_zeigen = [this](int id) { hilfen.push_back(id); };
        // Clearing and starting as the window connects them.
        o.funktion_abbrechen = [] { fenster::clr(); };
        o.startparameter = [] { fenster::startparameter(); };
    }
    // The program-wide values and the units' own blocks, fresh for each case.
    static void werte_frisch()
    {
        pw = model::Tprogrammwerte{};
        model::modellwerte = {};
        fenster::fensterwerte = {};
        files::dateiwerte = {};
        picking::pickingwerte = {};
        render::renderwerte = {};
        tools::werkzeugwerte = {};
        tools::palettenwerte = {};
    }
    QMap<QString, int> varianten;
    bool hilfemodus = false;
    std::vector<bool> gesamtmass;
    std::vector<QString> eingeschaltet;
    std::vector<int> hilfen;
};

TEST_F(Palette, WerkzeugknoepfeSetzenIhreFunktionsnummer)
{
    struct Tfall {
        const char* knopf;
        const char* gruppe;   // radio group of the variant, nullptr = none
        int variante;
        int nummer;
        int32_t* gemerkt;  // nullptr: the group remembers nothing
    };
    auto& pal = tools::palettenwerte;
    const Tfall faelle[] = {
        {"ToolButton119", "RadioGroup12", 0, 1, &pal.letzte_linienfunktion},
        {"ToolButton119", "RadioGroup12", 1, 7, &pal.letzte_linienfunktion},
        {"ToolButton119", "RadioGroup12", 2, 42, &pal.letzte_linienfunktion},
        {"ToolButton204", "RadioGroup19", 1, 53, &pal.letzte_linienfunktion},
        {"ToolButton33", "RadioGroup6", 1, 11, &pal.letzte_linienfunktion},
        {"ToolButton28", "RadioGroup5", 2, 15, &pal.letzte_linienfunktion},
        {"ToolButton81", "RadioGroup7", 1, 12, &pal.letzte_linienfunktion},
        {"ToolButton79", "RadioGroup17", 0, 21, &pal.letzte_flaechenfunktion},
        {"ToolButton79", "RadioGroup17", 1, 22, &pal.letzte_flaechenfunktion},
        {"ToolButton64", "RadioGroup14", 2, 30, &pal.letzte_flaechenfunktion},
        {"ToolButton65", "RadioGroup15", 2, 31, &pal.letzte_flaechenfunktion},
        {"ToolButton63", "RadioGroup13", 1, 51, &pal.letzte_flaechenfunktion},
        {"ToolButton38", nullptr, 0, 801, &pal.letzte_hilfslinienfunktion},
        {"ToolButton182", nullptr, 0, 812, &pal.letzte_hilfslinienfunktion},
        {"ToolButton60", nullptr, 0, 125, &pw.letzte_konstruktionsfunktion},
        {"ToolButton94", nullptr, 0, 103, &pw.letzte_werkzeugfunktion},
        {"ToolButton202", nullptr, 0, 318, &pw.letzte_bemassungsfunktion},
        {"ToolButton109", nullptr, 0, 134, &pal.letzte_nullpunktfunktion},
        {"ToolButton151", nullptr, 0, 403, &pal.letzte_verlaufsfunktion},
        {"ToolButton200", nullptr, 0, 456, &pal.letzte_bitmapfunktion},
        {"ToolButton199", nullptr, 0, 504, &pal.letzte_textfunktion},
        {"SpeedButton81", nullptr, 0, 41, &pal.letzte_freihandfunktion},
        {"SpeedButton61", nullptr, 0, 142, nullptr},
        {"ToolButton104", nullptr, 0, 107, nullptr},
        // A variant item beyond the button's numbers falls back to the first.
        {"ToolButton52", "RadioGroup8", 2, 4, &pal.letzte_linienfunktion},
    };
    for (const auto& f : faelle) {
        werte_frisch();
        fenster::fensterwerte.eingabebereitschaft = 1;
        varianten.clear();
        if (f.gruppe) varianten[f.gruppe] = f.variante;
        tools::werkzeugknopf_druecken(f.knopf);
        EXPECT_EQ(pw.funktionsnummer, f.nummer) << f.knopf << " " << f.variante;
        EXPECT_EQ(pw.klickstufe1, 1) << f.knopf;
        if (f.gemerkt) {
            EXPECT_EQ(*f.gemerkt, f.nummer) << f.knopf;
        }
        EXPECT_EQ(tools::palettenwerte.hilfekontext, tools::werkzeugknopf(f.knopf)->tag) << f.knopf;
    }
}

TEST_F(Palette, OptionsflagsDerKnoepfe)
{
    struct Tfall {
        const char* knopf;
        void (*pruefen)();
    };
    const Tfall faelle[] = {
        {"ToolButton20", [] { EXPECT_EQ(pw.mehrfachlinie_aktiv, 1); }},
        {"ToolButton122", [] { EXPECT_EQ(pw.mehrfachlinie_aktiv, 0); EXPECT_EQ(pw.mehrfachpolygonzug_geschlossen, 0); }},
        {"ToolButton49", [] { EXPECT_EQ(pw.mehrfachlinie_aktiv, 1); EXPECT_EQ(pw.mehrfachpolygonzug_geschlossen, 1); }},
        {"ToolButton85", [] { EXPECT_EQ(pw.splinemodus, 1); EXPECT_EQ(pw.polygonpunktanzahl, 0); }},
        {"ToolButton127", [] { EXPECT_EQ(pw.splinedefinition, 1); }},
        {"ToolButton89", [] { EXPECT_EQ(pw.trimmen_beide, 1); EXPECT_EQ(pw.mehrfach_trimmen, 0); }},
        {"ToolButton172", [] { EXPECT_EQ(pw.mehrfach_trimmen, 1); EXPECT_EQ(pw.trimmlinien_anzahl, 0); }},
        {"ToolButton93", [] { EXPECT_EQ(pw.befasen_trimmodus, 1); }},
        {"ToolButton97", [] { EXPECT_EQ(pw.abrunden_trimmodus, 2); }},
        {"ToolButton130", [] { EXPECT_EQ(pw.kreise_trimmen_beide, 1); }},
        {"ToolButton196", [] { EXPECT_EQ(pw.bemassungseinstellungen.ohne_masslinie, 1); }},
        {"ToolButton98", [] { EXPECT_EQ(pw.masskette_horizontal, 1); EXPECT_EQ(pw.masskette_vertikal, 0); EXPECT_EQ(pw.bemassungseinstellungen.ohne_masslinie, 0); }},
        {"ToolButton99", [] { EXPECT_EQ(pw.masskette_horizontal, 0); EXPECT_EQ(pw.masskette_vertikal, 1); }},
        {"ToolButton87", [] { EXPECT_EQ(pw.zoommodus, 1); }},
        {"SpeedButton57", [] { EXPECT_EQ(pw.polygonauswahl_erweitern, 1); EXPECT_EQ(pw.funktionsnummer, 139); }},
        {"SpeedButton44", [] { EXPECT_EQ(pw.polygonauswahl_erweitern, 0); EXPECT_EQ(pw.funktionsnummer, 139); }},
    };
    for (const auto& f : faelle) {
        werte_frisch();
        fenster::fensterwerte.eingabebereitschaft = 1;
        pw.polygonpunktanzahl = 5;
        pw.trimmlinien_anzahl = 9;
        pw.bemassungseinstellungen.ohne_masslinie = 1;
        pw.polygonauswahl_erweitern = 1;
        varianten = {{"RadioGroup9", 1}, {"RadioGroup10", 1}, {"RadioGroup18", 1}};
        SCOPED_TRACE(f.knopf);
        tools::werkzeugknopf_druecken(f.knopf);
        f.pruefen();
    }
}

TEST_F(Palette, HilfemodusZeigtDasThemaUndAendertNichts)
{
    pw.funktionsnummer = model::fnr::kreisbogen;
    tools::palettenwerte.letzte_linienfunktion = 5;
    hilfemodus = true;
    tools::werkzeugknopf_druecken("ToolButton28");
    tools::gruppenknopf_druecken("Toolbutton163");
    EXPECT_EQ(hilfen, (std::vector<int>{1311, 1350}));
    EXPECT_EQ(pw.funktionsnummer, 5);
    EXPECT_EQ(tools::palettenwerte.letzte_linienfunktion, 5);
    EXPECT_EQ(tools::palettenwerte.hilfekontext, 1350);
}

TEST_F(Palette, GruppeStelltIhreLetzteFunktionWiederHer)
{
    varianten["RadioGroup6"] = 1;
    tools::werkzeugknopf_druecken("ToolButton33");
    EXPECT_EQ(pw.funktionsnummer, 11);
    tools::gruppenknopf_druecken("Toolbutton163");
    EXPECT_EQ(pw.funktionsnummer, 9);
    varianten["RadioGroup6"] = 0;   // the variant group changed meanwhile; the number stays remembered
    tools::gruppenknopf_druecken("Toolbutton161");
    EXPECT_EQ(pw.funktionsnummer, 11);

    tools::werkzeugknopf_druecken("ToolButton60");
    tools::gruppenknopf_druecken("Toolbutton23");
    EXPECT_EQ(pw.funktionsnummer, 107);
    tools::gruppenknopf_druecken("Toolbutton165");
    EXPECT_EQ(pw.funktionsnummer, 125);   // an editing number with the construction bar

    tools::gruppenknopf_druecken("Toolbutton76");
    EXPECT_EQ(pw.funktionsnummer, 701);
    tools::gruppenknopf_druecken("Toolbutton158");
    EXPECT_EQ(pw.funktionsnummer, 100);

    // Areas: the point buffer is emptied after the start.
    pw.polygonpunktanzahl = 4;
    tools::gruppenknopf_druecken("Toolbutton163");
    EXPECT_EQ(pw.polygonpunktanzahl, 0);
}

TEST_F(Palette, HilfslinienWerdenErstBeimGemerktenWerkzeugSichtbar)
{
    tools::palettenwerte.letzte_hilfslinienfunktion = 802;
    pw.sichtbar_hilfslinien = 0;
    tools::werkzeugknopf_druecken("ToolButton38");
    EXPECT_TRUE(eingeschaltet.empty());
    EXPECT_EQ(tools::palettenwerte.letzte_hilfslinienfunktion, 801);
    tools::werkzeugknopf_druecken("ToolButton38");
    EXPECT_EQ(eingeschaltet, std::vector<QString>{"ToolButton12"});
}

TEST_F(Palette, VariantengruppeWechseltOhneNeustart)
{
    tools::werkzeugknopf_druecken("ToolButton33");
    pw.klickstufe1 = 0;
    pw.klickstufe2 = 1;
    varianten["RadioGroup6"] = 2;
    tools::werkzeugknopf_druecken("ToolButton33", true);
    EXPECT_EQ(pw.funktionsnummer, 14);
    EXPECT_EQ(pw.klickstufe2, 1);   // not restarted
    EXPECT_EQ(tools::palettenwerte.letzte_linienfunktion, 14);
    // The filled ellipse restarts from its radio group too.
    varianten["RadioGroup16"] = 1;
    tools::werkzeugknopf_druecken("ToolButton68", true);
    EXPECT_EQ(pw.funktionsnummer, 32);
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(pw.klickstufe2, 0);
}

TEST_F(Palette, GesamtmassNurBeimAddieren)
{
    tools::werkzeugknopf_druecken("ToolButton198");
    tools::werkzeugknopf_druecken("ToolButton92");
    tools::werkzeugknopf_druecken("ToolButton101");
    EXPECT_EQ(gesamtmass, (std::vector<bool>{true, false, false}));
}

TEST_F(Palette, ZeigergruppeBehaeltGewaehltenMasstext)
{
    pw.funktionsnummer = model::fnr::kreisbogen;
    pw.masstext_gewaehlt = 1;
    tools::gruppenknopf_druecken("Toolbutton158");
    EXPECT_EQ(pw.funktionsnummer, 5);
    EXPECT_EQ(pw.masstext_gewaehlt, 1);
}

TEST_F(Palette, FensterStartetMitDerZoomleisteUndSchaltetLeisten)
{
    TFenster& f = starten();
    tools::palettenanschluesse().hilfemodus = [&f] { return f.hilfemodus_abfragen(); };
    EXPECT_EQ(pw.funktionsnummer, 107);
    auto* lupe = f.findChild<QToolBar*>("Lupenpanel");
    auto* linien = f.findChild<QToolBar*>("Linienpanel");
    ASSERT_TRUE(lupe && linien);
    EXPECT_TRUE(lupe->isVisible());
    EXPECT_FALSE(linien->isVisible());
    f.aktion("Toolbutton161")->trigger();
    EXPECT_TRUE(linien->isVisible());
    EXPECT_FALSE(lupe->isVisible());
    EXPECT_EQ(pw.funktionsnummer, 1);
    EXPECT_TRUE(f.aktion("ToolButton119")->isChecked());   // first button of the bar is down
    EXPECT_FALSE(f.aktion("ToolButton20")->isVisible());
    f.aktion("ToolButton28")->trigger();
    EXPECT_EQ(pw.funktionsnummer, 2);
    EXPECT_TRUE(f.aktion("ToolButton28")->isChecked());
    EXPECT_FALSE(f.aktion("ToolButton119")->isChecked());

    // Context help: the tool button shows its topic, the mode stays on.
    f.aktion("ToolButton50")->trigger();
    EXPECT_TRUE(f.hilfemodus_abfragen());
    f.aktion("ToolButton33")->trigger();
    EXPECT_EQ(hilfen, std::vector<int>{1312});
    EXPECT_EQ(pw.funktionsnummer, 2);
    EXPECT_TRUE(f.hilfemodus_abfragen());
    // A command shows its topic and ends the mode.
    f.aktion("Info1")->trigger();
    EXPECT_EQ(hilfen.back(), 10904);
    EXPECT_FALSE(f.hilfemodus_abfragen());
    // Pressing the help button twice leaves the mode with the arrow cursor.
    f.aktion("ToolButton50")->trigger();
    f.aktion("ToolButton50")->trigger();
    EXPECT_FALSE(f.hilfemodus_abfragen());
    EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Palette, HilfemenueUndInfofenster)
{
    TFenster& f = starten();
    std::vector<QString> seiten;
    int gezeigt = 0;
    fenster::hilfeanschluesse().webseite_oeffnen = [&seiten](const QString& a) { seiten.push_back(a); };
    fenster::hilfeanschluesse().modal_zeigen = [&gezeigt](QDialog*) { return ++gezeigt; };
    f.aktion("Hilfethemen1")->trigger();
    f.aktion("Tastenbelegung1")->trigger();
    f.aktion("NeuesindieserVersion1")->trigger();
    f.aktion("Zeichnungsstatistik1")->trigger();
    f.aktion("Kontexthilfe1")->trigger();
    EXPECT_EQ(hilfen, (std::vector<int>{1, 2, 8}));
    f.aktion("Feedbacksenden1")->trigger();
    f.aktion("Produktwebseite1")->trigger();
    EXPECT_EQ(seiten, (std::vector<QString>{fenster::feedbackseite, fenster::produktseite}));
    // Two openings of the about box give two fresh boxes; closing marks the crosshair stale.
    f.aktion("Info1")->trigger();
    QPointer<QWidget> erste = f.aktueller_dialog();
    ASSERT_TRUE(erste);
    EXPECT_EQ(erste->objectName(), "info");
    f.Info2Click();
    EXPECT_EQ(gezeigt, 2);
    EXPECT_NE(f.aktueller_dialog(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(erste.isNull());
    pw.fadenkreuz_ungueltig = 0;
    qobject_cast<QDialog*>(f.aktueller_dialog())->accept();
    EXPECT_EQ(pw.fadenkreuz_ungueltig, 1);
}

} // namespace

namespace {

// A widget of a bar shows through its action there; elsewhere by itself.
bool gezeigt(const QWidget* w) { return w && w->isVisible(); }

TEST_F(Palette, GruppenwechselZeigtSeitenlistenUndStiftkombinationenDerGruppe)
{
    TFenster& f = bereit();
    fenster::fuellungslisten();
    auto* listen = f.findChild<QToolBar*>("Schraffurpanel");
    auto* schraffuren = f.findChild<QListWidget*>("schraffurlistbox");
    auto* texturen = f.findChild<QListWidget*>("texturliste");
    auto* kombinationen = f.findChild<QWidget*>("Panel29");
    auto* fuellung = f.findChild<QComboBox*>("ComboBox1");
    ASSERT_TRUE(listen && schraffuren && texturen && kombinationen && fuellung);
    auto fuellart = [&](int item) {
        fuellung->setCurrentIndex(item);
        emit fuellung->activated(item);
    };
    struct Tstand {
        bool schraffuren, texturen;
    };
    auto stand = [&] { return Tstand{gezeigt(listen) && gezeigt(schraffuren), gezeigt(listen) && gezeigt(texturen)}; };

    // Areas with hatches: the hatch list; a line group closes it, the area group brings it back.
    knopf("Toolbutton163");
    fuellart(1);
    EXPECT_TRUE(stand().schraffuren);
    knopf("Toolbutton161");
    EXPECT_FALSE(stand().schraffuren);
    knopf("Toolbutton163");
    EXPECT_TRUE(stand().schraffuren);
    // Gradients and pictures keep the hatch list but close the textures.
    knopf("Toolbutton164");
    EXPECT_TRUE(stand().schraffuren);
    knopf("Toolbutton163");
    fuellart(2);
    EXPECT_TRUE(stand().texturen);
    EXPECT_FALSE(stand().schraffuren);
    knopf("Toolbutton35");
    EXPECT_FALSE(stand().texturen);
    knopf("Toolbutton163");
    EXPECT_TRUE(stand().texturen);
    // One colour: neither list.
    fuellart(0);
    knopf("Toolbutton161");
    knopf("Toolbutton163");
    EXPECT_FALSE(stand().schraffuren);
    EXPECT_FALSE(stand().texturen);
    // Architecture: the hatch list follows the wall fill (walls are hatched
    // only while a hatch exists).
    ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                            pw.schraffurordner + "Ziegel()" + pw.schraffurkennzahl + ".DSC"));
    for (uint8_t schraffiert : {uint8_t(1), uint8_t(0)}) {
        files::dateiwerte.wand_schraffiert = schraffiert;
        knopf("Toolbutton23");
        knopf("Toolbutton76");
        EXPECT_EQ(stand().schraffuren, schraffiert == 1);
    }

    // The pen combinations belong to the line and the construction group,
    // each button answering help with its group's topic.
    const std::pair<const char*, int> gruppen[] = {{"Toolbutton161", 1300}, {"Toolbutton165", 1400},
                                                   {"Toolbutton163", 0},    {"Toolbutton158", 0},
                                                   {"SpeedButton59", 0}};
    for (auto [gruppe, thema] : gruppen) {
        knopf(gruppe);
        // The bar hides the widget of a hidden action when it lays out.
        QApplication::processEvents();
        EXPECT_EQ(gezeigt(kombinationen), thema != 0) << gruppe;
        if (thema) {
            EXPECT_EQ(f.findChild<QToolButton*>("SpeedButton85")->property("hilfekontext").toInt(), thema) << gruppe;
        }
    }
}

} // namespace

namespace {

// The group bars as a user meets them in a window of a given width: group
// buttons and tool buttons are pressed with the mouse where they show.
class Gruppenleisten : public Palette {
protected:
    void SetUp() override
    {
        Palette::SetUp();
        // The tools read their variants from the window's own radio groups.
        tools::palettenanschluesse().variante = [](const QString&) { return 0; };
    }
    TFenster& in_breite(int breite, int hoehe = 800)
    {
        TFenster& f = bereit();
        f.setWindowState(Qt::WindowNoState);
        f.resize(breite, hoehe);
        QApplication::processEvents();
        return f;
    }
    // The widget a click at the window point `p` reaches.
    QWidget* unter(QPoint p) const { return fenster->childAt(p); }
    // A left click where `w` shows its centre, delivered to whatever lies there.
    QWidget* klicken(const QWidget* w)
    {
        const QPoint p = w->mapTo(fenster.get(), w->rect().center());
        QWidget* ziel = unter(p);
        if (!ziel) return nullptr;
        const QPointF lokal = ziel->mapFrom(fenster.get(), QPointF(p));
        const QPointF global = ziel->mapToGlobal(lokal);
        QMouseEvent druck(QEvent::MouseButtonPress, lokal, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &los);
        QApplication::processEvents();
        return ziel;
    }
    // A bar unfolds from its "»" in an animation of the window's layout.
    static void entfaltet_abwarten(QToolBar& leiste)
    {
        QElapsedTimer uhr;
        uhr.start();
        do {
            QApplication::processEvents();
            if (leiste.findChildren<QPropertyAnimation*>().isEmpty()) return;
            QThread::msleep(10);
        } while (uhr.elapsed() < 120000);
    }
    // The shown button of an action in `leiste`.
    static QToolButton* knopf_in(QToolBar& leiste, const char* name)
    {
        for (QAction* a : leiste.actions())
            if (a->objectName() == QLatin1String(name)) return qobject_cast<QToolButton*>(leiste.widgetForAction(a));
        return nullptr;
    }
};

// Every tool of every group bar can be reached with the mouse in a window of
// 1280 and 1600 pixels: a click where its button shows (after "»" opened the
// rest of a bar too narrow for all) reaches that button and starts its tool.
// With DRALMIN_BILDSCHIRMFOTO set to a file name stem the window is saved with
// the dimensioning bar open, one picture per width.
TEST_F(Gruppenleisten, JedesWerkzeugIstMitDerMausErreichbar)
{
    for (int breite : {1280, 1600}) {
        SCOPED_TRACE(breite);
        TFenster& f = in_breite(breite);
        auto* palette = f.findChild<QToolBar*>(QStringLiteral("Panel21"));
        ASSERT_NE(palette, nullptr);
        for (const auto& g : tools::werkzeuggruppen()) {
            SCOPED_TRACE(g.leiste);
            QToolButton* gruppenknopf = nullptr;
            for (QObject* o : f.aktion(QLatin1String(g.knopf))->associatedObjects())
                if (auto* k = qobject_cast<QToolButton*>(o); k && k->isVisible()) gruppenknopf = k;
            ASSERT_NE(gruppenknopf, nullptr);
            EXPECT_EQ(klicken(gruppenknopf), gruppenknopf);
            auto* leiste = f.findChild<QToolBar*>(QLatin1String(g.leiste));
            ASSERT_TRUE(leiste && leiste->isVisible());
            for (const auto& k : tools::werkzeugknoepfe()) {
                if (QLatin1String(k.gruppe) != QLatin1String(g.knopf) || k.versteckt) continue;
                SCOPED_TRACE(k.name);
                QToolButton* b = knopf_in(*leiste, k.name);
                ASSERT_NE(b, nullptr);
                if (!b->isVisible()) {
                    // The rest of the bar behind its "»".
                    auto* mehr = leiste->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
                    ASSERT_TRUE(mehr && mehr->isVisible());
                    EXPECT_EQ(klicken(mehr), mehr);
                    entfaltet_abwarten(*leiste);
                }
                ASSERT_TRUE(b->isVisible());
                pw.funktionsnummer = 0;
                EXPECT_EQ(klicken(b), b);
                // A tool that needs a selection first is reached but stays greyed.
                if (!b->isEnabled()) continue;
                EXPECT_TRUE(f.aktion(QLatin1String(k.name))->isChecked());
                EXPECT_EQ(pw.funktionsnummer, k.nummern[0]);
            }
            if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO");
                !ziel.isEmpty() && QLatin1String(g.leiste) == QLatin1String("Messen1panel"))
                f.grab().save(QString::fromLocal8Bit(ziel) + QString::number(breite) + QStringLiteral(".png"));
            // The pointer leaves the bar for the palette: an unfolded bar folds.
            QEvent weg(QEvent::Leave);
            QApplication::sendEvent(leiste, &weg);
            entfaltet_abwarten(*leiste);
        }
        fenster.reset();
    }
}

// The measuring bar shows its tools but not those kept hidden: the distance
// with a height typed by hand, the two screen-only distances and both level
// marks. Across all bars exactly these buttons and the hidden ones of the
// line and zoom bars are hidden.
TEST_F(Gruppenleisten, VersteckteWerkzeugeZeigenSichNicht)
{
    TFenster& f = in_breite(1600);
    const QStringList versteckt = {"ToolButton20",  "ToolButton49",  "ToolButton186", "ToolButton187",
                                   "ToolButton188", "ToolButton170", "ToolButton171", "ToolButton189"};
    for (const auto& g : tools::werkzeuggruppen()) {
        f.aktion(QLatin1String(g.knopf))->trigger();
        QApplication::processEvents();
        auto* leiste = f.findChild<QToolBar*>(QLatin1String(g.leiste));
        ASSERT_NE(leiste, nullptr);
        for (const auto& k : tools::werkzeugknoepfe()) {
            if (QLatin1String(k.gruppe) != QLatin1String(g.knopf)) continue;
            SCOPED_TRACE(k.name);
            const bool soll_versteckt = versteckt.contains(QLatin1String(k.name));
            EXPECT_EQ(f.aktion(QLatin1String(k.name))->isVisible(), !soll_versteckt);
            QToolButton* b = knopf_in(*leiste, k.name);
            ASSERT_NE(b, nullptr);
            // A button in the bar's overflow is hidden for now, but not for good.
            if (soll_versteckt) {
                EXPECT_FALSE(b->isVisible());
            }
        }
    }
    // The measuring bar's neighbours of the hidden buttons stay.
    f.aktion(QStringLiteral("Toolbutton167"))->trigger();
    QApplication::processEvents();
    for (const char* name : {"ToolButton92", "ToolButton196", "ToolButton156", "ToolButton198", "ToolButton201"})
        EXPECT_TRUE(f.aktion(QLatin1String(name))->isVisible()) << name;
}

} // namespace
