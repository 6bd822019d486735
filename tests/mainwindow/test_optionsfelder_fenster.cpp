// The option controls of the tool bars in the running window: which of them
// each tool button shows, with which captions; the length fields showing the
// world value the tool uses (at start, after a restart, after a change of
// unit or scale) and keeping their ranges; the two settings with a control
// of their own; the right button on a tool button.

#include "fenster_test.h"
#include "files/einstellungen.h"
#include "files/ini_zugriff.h"
#include "forms/fspin.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/ebenen.h"
#include "model/funktionen.h"
#include "platform/inidatei_zahlen.h"
#include "platform/system.h"
#include "tools/werkzeug_eingabe.h"
#include "model/elementdaten.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <set>
#include <vector>

using fenster::TFSpinEdit;
using model::pw;
namespace fnr = model::fnr;

namespace {

class Optionsfelder : public Fenstertest {
protected:
    fenster::TWerkzeugoptionen* optionen() const { return fenster::panels().optionen; }
    // A control the program shows (its own flag; a bar too narrow for it may
    // still fold it into the bar's overflow).
    bool gezeigt(const QString& name) const
    {
        const auto gefunden = fenster->findChildren<QWidget*>(name);
        for (const QWidget* w : gefunden)
            if (!w->isHidden()) return true;
        return false;
    }
    // The caption before an option field and the unit label after it.
    QString beschriftung(QWidget* feld) const
    {
        const QLayout* zeile = optionen()->layout();
        const int i = zeile->indexOf(feld);
        const auto* l = i > 0 ? qobject_cast<QLabel*>(zeile->itemAt(i - 1)->widget()) : nullptr;
        return l ? l->text() : QString();
    }
    QString einheit(QWidget* feld) const
    {
        const QLayout* zeile = optionen()->layout();
        const int i = zeile->indexOf(feld);
        const auto* l = i >= 0 && i + 1 < zeile->count() ? qobject_cast<QLabel*>(zeile->itemAt(i + 1)->widget()) : nullptr;
        // The next unit's caption is no unit label.
        return l && !l->objectName().isEmpty() ? l->text() : QString();
    }
    void werkzeug(const char* gruppe, const char* knopf)
    {
        knopf_klicken(gruppe);
        knopf_klicken(knopf);
    }
    void einstellungen_schreiben(const QByteArray& inhalt)
    {
        QFile ini(files::ini_dateiname());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(inhalt);
    }
    QByteArray einstellungen_lesen() const
    {
        QFile ini(files::ini_dateiname());
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }
    // Ends the window as the user does (the settings are written) and starts
    // it again; the lengths come from the settings file only.
    void neu_starten()
    {
        ASSERT_TRUE(fenster->close());
        fenster.reset();
        pw.abrundungsradius = pw.fasenlaenge = pw.konstruktionsabstand = 0;
        bereit();
    }
    // The drawing options dialog answered with a unit and a scale.
    void zeichnungsoptionen(const QString& einheit, const QString& massstab)
    {
        QTimer::singleShot(0, [einheit, massstab] {
            auto* d = qobject_cast<TProjektoptionen*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            for (auto* r : d->findChildren<QRadioButton*>())
                if (r->text() == einheit || r->text() == massstab) r->click();
            d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        knopf("Projektoptionen1");
        QApplication::processEvents();
    }
};

// Every tool button of the palette, clicked in the window, shows exactly the
// option controls its row names (all others of the watched set hidden), the
// corner field with the caption of its shape, and the guide-line kind
// enabled except for the round and concentric guide lines.
TEST_F(Optionsfelder, EveryToolButtonShowsTheOptionControlsOfItsRow)
{
    bereit();
    const QStringList beobachtet = {
        "RadioGroup12", "RadioGroup19", "RadioGroup2", "RadioGroup10", "RadioGroup11", "RadioGroup3", "RadioGroup5",
        "RadioGroup6", "RadioGroup8", "RadioGroup7", "RadioGroup9", "RadioGroup4", "RadioGroup13", "RadioGroup14",
        "RadioGroup15", "RadioGroup16", "RadioGroup17", "RadioGroup18", "FSpinEdit1", "FSpinEdit2", "hlanzahl",
        "FSpinEdit3", "FSpinEdit5", "FSpinEdit6", "FSpinEdit7", "lanzahl", "FSpinEdit8", "FSpinEdit9",
        "FSpinEdit10", "FSpinEdit16", "FSpinEdit17", "FSpinEdit19", "RadioButton1", "RadioButton2", "CheckBox15",
        "RadioButton7", "RadioButton8", "ComboBox1", "SpeedButton62", "TrackBar3", "ComboBox27", "ComboBox28",
        "ComboBox29", "ComboBox30", "ComboBox31", "TrackBar6", "CheckBox17", "CheckBox26", "FSpinEdit21",
        "CheckBox11",
    };
    struct Tzeile {
        const char* knopf;
        QStringList zeigt;
        const char* ecken = nullptr; // caption of the corner field shown
        bool hilfslinienart = true;  // "Hilfstrecken"/"Hilfsgeraden" enabled
    };
    const QStringList enden = {"ComboBox27", "ComboBox28"};
    const QStringList hilfs = {"RadioButton1", "RadioButton2"};
    const QStringList flaeche = {"ComboBox1", "SpeedButton62"};
    const QStringList hinweis = {"ComboBox29", "ComboBox30", "ComboBox31", "TrackBar6"};
    const QStringList messoptionen = {"CheckBox17", "CheckBox26", "FSpinEdit21"};
    struct Tgruppe {
        const char* knopf;
        std::vector<Tzeile> zeilen;
    };
    const std::vector<Tgruppe> tabelle = {
        {"Toolbutton161",
         {{"ToolButton119", enden + QStringList{"RadioGroup12"}},
          {"ToolButton204", enden + QStringList{"RadioGroup19"}},
          {"ToolButton122", {"RadioGroup2"}},
          {"ToolButton125", {"RadioGroup2", "RadioGroup11"}},
          {"ToolButton205", {"RadioGroup2"}},
          {"ToolButton206", {"RadioGroup2"}},
          {"ToolButton48", {"FSpinEdit16", "RadioGroup2", "RadioGroup3"}, "Ecken:"},
          {"ToolButton207", {"FSpinEdit16", "RadioGroup2"}, "Zacken:"},
          {"ToolButton28", {"RadioGroup5"}},
          {"ToolButton33", {"RadioGroup6"}},
          {"ToolButton52", {"RadioGroup8"}},
          {"ToolButton81", {"RadioGroup7"}},
          {"ToolButton82", {}},
          {"ToolButton85", {"RadioGroup9"}}}},
        {"Toolbutton160",
         {{"ToolButton40", hilfs},
          {"ToolButton38", hilfs},
          {"ToolButton39", hilfs},
          {"ToolButton41", hilfs},
          {"ToolButton42", hilfs + QStringList{"FSpinEdit3"}},
          {"ToolButton179", hilfs},
          {"ToolButton78", hilfs + QStringList{"FSpinEdit2", "hlanzahl"}},
          {"ToolButton43", hilfs},
          {"ToolButton51", hilfs + QStringList{"FSpinEdit1"}},
          {"ToolButton180", hilfs, nullptr, false},
          {"ToolButton181", hilfs, nullptr, false},
          {"ToolButton182", hilfs + QStringList{"FSpinEdit3"}, nullptr, false}}},
        {"Toolbutton163",
         {{"ToolButton62", flaeche},
          {"ToolButton63", flaeche + QStringList{"RadioGroup13"}},
          {"ToolButton29", flaeche},
          {"ToolButton30", flaeche},
          {"ToolButton112", flaeche + QStringList{"FSpinEdit17", "RadioGroup4"}, "Ecken:"},
          {"ToolButton31", flaeche + QStringList{"FSpinEdit17"}, "Zacken:"},
          {"ToolButton64", flaeche + QStringList{"RadioGroup14"}},
          {"ToolButton65", flaeche + QStringList{"RadioGroup15"}},
          {"ToolButton114", flaeche},
          {"ToolButton68", flaeche + QStringList{"RadioGroup16"}},
          {"ToolButton79", flaeche + QStringList{"RadioGroup17"}},
          {"ToolButton113", flaeche},
          {"ToolButton115", flaeche},
          {"ToolButton126", flaeche},
          {"ToolButton127", flaeche + QStringList{"RadioGroup18"}}}},
        {"Toolbutton165",
         {{"ToolButton53", {}},
          {"ToolButton121", {"FSpinEdit6"}},
          {"ToolButton54", {}},
          {"ToolButton55", {"FSpinEdit5"}},
          {"ToolButton56", {}},
          {"ToolButton116", {}},
          {"ToolButton120", {"FSpinEdit7", "lanzahl"}},
          {"ToolButton61", {}},
          {"ToolButton183", {"FSpinEdit5"}},
          {"ToolButton60", {}},
          {"ToolButton57", {}},
          {"ToolButton58", {}},
          {"ToolButton59", {}}}},
        {"Toolbutton166",
         {{"ToolButton88", {}},
          {"ToolButton89", {}},
          {"ToolButton172", {}},
          {"ToolButton90", {"FSpinEdit8", "CheckBox15"}},
          {"ToolButton93", {"FSpinEdit8", "CheckBox15"}},
          {"ToolButton94", {"FSpinEdit8", "CheckBox15"}},
          {"ToolButton95", {"FSpinEdit9", "CheckBox15"}},
          {"ToolButton96", {"FSpinEdit9", "CheckBox15"}},
          {"ToolButton97", {"FSpinEdit9", "CheckBox15"}},
          {"ToolButton131", {"RadioButton7", "RadioButton8"}},
          {"ToolButton132", {"FSpinEdit10"}},
          {"ToolButton128", {}},
          {"ToolButton129", {}},
          {"ToolButton130", {}},
          {"ToolButton133", {"RadioButton7", "RadioButton8"}},
          {"ToolButton5", {}},
          {"ToolButton173", {}}}},
        {"Toolbutton167",
         {{"ToolButton92", {}},
          {"ToolButton196", {}},
          {"ToolButton98", {}},
          {"ToolButton99", {}},
          {"ToolButton100", {}},
          {"ToolButton202", {}},
          {"ToolButton32", {}},
          {"ToolButton101", {}},
          {"ToolButton102", {}},
          {"ToolButton69", {}},
          {"ToolButton70", {}},
          {"ToolButton71", {}},
          {"ToolButton80", {}},
          {"ToolButton103", {}},
          {"ToolButton203", {}},
          {"ToolButton156", messoptionen},
          {"ToolButton198", {}}}},
        {"Toolbutton164",
         {{"ToolButton86", {"TrackBar3"}},
          {"ToolButton117", {"TrackBar3"}},
          {"ToolButton13", {"TrackBar3", "FSpinEdit19"}, "Ecken:"},
          {"ToolButton141", {"TrackBar3"}},
          {"ToolButton197", {"TrackBar3"}},
          {"ToolButton149", {"TrackBar3"}},
          {"ToolButton150", {"TrackBar3"}},
          {"ToolButton151", {"TrackBar3"}}}},
        {"Toolbutton162",
         {{"ToolButton27", {}}, {"ToolButton192", {}}, {"ToolButton193", {}}, {"ToolButton199", hinweis}}},
    };
    int zeilen = 0;
    for (const auto& g : tabelle) {
        knopf_klicken(g.knopf);
        for (const auto& z : g.zeilen) {
            SCOPED_TRACE(z.knopf);
            knopf_klicken(z.knopf);
            ++zeilen;
            for (const QString& name : beobachtet)
                EXPECT_EQ(gezeigt(name), z.zeigt.contains(name)) << name.toStdString();
            if (z.ecken) {
                for (int n : {16, 17, 19})
                    if (auto* f = optionen()->gebautes_feld(n); f && !f->isHidden()) {
                        EXPECT_EQ(beschriftung(f), QString::fromUtf8(z.ecken));
                    }
            }
            if (z.zeigt.contains(QStringLiteral("RadioButton1"))) {
                EXPECT_EQ(optionen()->RadioButton1->isEnabled(), z.hilfslinienart);
                EXPECT_EQ(optionen()->RadioButton2->isEnabled(), z.hilfslinienart);
            }
        }
    }
    EXPECT_EQ(zeilen, 100);
}

// The fillet's radius and the chamfer's length are one value each: the
// field shows the world value the tool uses times unit factor and scale,
// without a settings file (5 world units) and after a restart with what the
// program wrote; leaving the field unchanged changes nothing, a typed value
// is what the next fillet uses.
TEST_F(Optionsfelder, FilletAndChamferFieldsShowTheValueTheToolUses)
{
    bereit();
    ASSERT_NEAR(model::anzeigefaktor(), 0.1, 1e-12);
    werkzeug("Toolbutton166", "ToolButton95");
    TFSpinEdit* radius = optionen()->feld(9);
    ASSERT_FALSE(radius->isHidden());
    EXPECT_DOUBLE_EQ(pw.abrundungsradius, 5);
    EXPECT_EQ(radius->text(), platform::zahl_fest_als_text(0.5, 7, 4));
    tippen(radius, radius->text());
    EXPECT_DOUBLE_EQ(pw.abrundungsradius, 5);
    tippen(radius, QStringLiteral("2,5"));
    EXPECT_NEAR(pw.abrundungsradius, 25, 1e-9);
    knopf_klicken("ToolButton90");
    TFSpinEdit* laenge = optionen()->feld(8);
    ASSERT_FALSE(laenge->isHidden());
    EXPECT_EQ(laenge->text(), platform::zahl_fest_als_text(0.5, 7, 4));
    tippen(laenge, QStringLiteral("1.5"));
    EXPECT_NEAR(pw.fasenlaenge, 15, 1e-9);

    neu_starten();
    EXPECT_NEAR(pw.abrundungsradius, 25, 1e-9);
    EXPECT_TRUE(einstellungen_lesen().contains("Abrundungsradius:=25"));
    werkzeug("Toolbutton166", "ToolButton96");
    EXPECT_EQ(optionen()->feld(9)->text(), platform::zahl_fest_als_text(2.5, 7, 4));
    tippen(optionen()->feld(9), optionen()->feld(9)->text());
    EXPECT_NEAR(pw.abrundungsradius, 25, 1e-9);
    knopf_klicken("ToolButton93");
    EXPECT_EQ(optionen()->feld(8)->text(), platform::zahl_fest_als_text(1.5, 7, 4));
    EXPECT_NEAR(pw.fasenlaenge, 15, 1e-9);
}

// A change of unit keeps the world values and shows them in the new unit; a
// change of the drawing scale rescales the drawing and with it the three
// lengths, so their shown numbers (their real sizes) stay. In every case the
// field shows what the tool then uses.
TEST_F(Optionsfelder, UnitAndScaleChangesRelabelTheLengthFields)
{
    struct Tfall {
        const char* einheit;
        const char* massstab;
        double faktor, skala;
        double welt_abstand, welt_fase, welt_radius; // after the change
    };
    // At the start: m, 1:100, distance 1 m = 10, chamfer and fillet 5 world units.
    const Tfall faelle[] = {
        {"cm", "Maßstab 1:100", 0.1, 100, 10, 5, 5},
        {"m", "Maßstab 1:50", 0.001, 50, 20, 10, 10},
        {"cm", "Maßstab 1:50", 0.1, 50, 20, 10, 10},
        {"mm", "Maßstab 1:200", 1, 200, 5, 2.5, 2.5},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.einheit) + " " + f.massstab);
        // Each case from the defaults: the dialog's OK keeps unit and scale as defaults.
        QFile::remove(files::ini_dateiname());
        bereit();
        werkzeug("Toolbutton165", "ToolButton55");
        TFSpinEdit* abstand = optionen()->feld(5);
        EXPECT_EQ(abstand->text(), platform::zahl_fest_als_text(1, 7, 4));
        zeichnungsoptionen(QString::fromUtf8(f.einheit), QString::fromUtf8(f.massstab));
        ASSERT_DOUBLE_EQ(pw.einheitenfaktor, f.faktor);
        ASSERT_DOUBLE_EQ(pw.massstab, f.skala);
        const double fs = f.faktor * f.skala;
        // The field shown re-labels at once, the others when their tools start.
        EXPECT_EQ(abstand->text(), platform::zahl_fest_als_text(f.welt_abstand * fs, 7, 4));
        EXPECT_EQ(einheit(abstand), pw.einheitenname);
        EXPECT_NEAR(pw.konstruktionsabstand, f.welt_abstand, 1e-6);
        knopf_klicken("Toolbutton166");
        knopf_klicken("ToolButton90");
        EXPECT_EQ(optionen()->feld(8)->text(), platform::zahl_fest_als_text(f.welt_fase * fs, 7, 4));
        EXPECT_EQ(einheit(optionen()->feld(8)), pw.einheitenname);
        EXPECT_NEAR(pw.fasenlaenge, f.welt_fase, 1e-9);
        knopf_klicken("ToolButton95");
        EXPECT_EQ(optionen()->feld(9)->text(), platform::zahl_fest_als_text(f.welt_radius * fs, 7, 4));
        EXPECT_NEAR(pw.abrundungsradius, f.welt_radius, 1e-9);
        // Confirming the shown values changes none of them.
        tippen(optionen()->feld(9), optionen()->feld(9)->text());
        EXPECT_NEAR(pw.abrundungsradius, f.welt_radius, 1e-9);
        fenster.reset();
    }
}

// Every option field with its caption, unit label, the range a typed value
// is clamped to on leaving, and the decimals shown, at m and 1:100.
TEST_F(Optionsfelder, FieldsKeepCaptionUnitRangeAndDecimals)
{
    bereit();
    struct Tzeile {
        const char* gruppe;
        const char* knopf;
        const char* feld;
        const char* titel;
        const char* einheit; // nullptr: none
        double min, max;
        int dezimalen;
    };
    // f = 0.001 (m), s = 100.
    const Tzeile tabelle[] = {
        {"Toolbutton160", "ToolButton51", "FSpinEdit1", "Winkel zur Referenzlinie:", nullptr, -360, 360, 2},
        {"Toolbutton160", "ToolButton78", "FSpinEdit2", "Teilungsverhältnis:", nullptr, 0, 100000, 2},
        {"Toolbutton160", "ToolButton78", "hlanzahl", "Anzahl:", nullptr, 1, 99, 0},
        {"Toolbutton160", "ToolButton42", "FSpinEdit3", "Abstand zur Referenzlinie:", "m", -10000, 10000, 4},
        {"Toolbutton165", "ToolButton55", "FSpinEdit5", "Abstand zur Referenzlinie:", "m", -1000, 1000, 4},
        {"Toolbutton165", "ToolButton121", "FSpinEdit6", "Winkel zur Referenzlinie:", nullptr, -360, 360, 2},
        {"Toolbutton165", "ToolButton120", "FSpinEdit7", "Teilungsverhältnis:", nullptr, 0, 100, 2},
        {"Toolbutton165", "ToolButton120", "lanzahl", "Anzahl:", nullptr, 1, 99, 0},
        {"Toolbutton166", "ToolButton90", "FSpinEdit8", "Länge:", "m", 0.001, 100, 4},
        {"Toolbutton166", "ToolButton95", "FSpinEdit9", "Radius:", "m", 0.001, 100, 4},
        {"Toolbutton166", "ToolButton132", "FSpinEdit10", "Teilstücke:", nullptr, 2, 100, 0},
        {"Toolbutton161", "ToolButton48", "FSpinEdit16", "Ecken:", nullptr, 3, 99, 0},
        {"Toolbutton163", "ToolButton112", "FSpinEdit17", "Ecken:", nullptr, 3, 99, 0},
        {"Toolbutton164", "ToolButton13", "FSpinEdit19", "Ecken:", nullptr, 3, 99, 0},
    };
    for (const auto& z : tabelle) {
        SCOPED_TRACE(z.feld);
        werkzeug(z.gruppe, z.knopf);
        auto* feld = optionen()->findChild<TFSpinEdit*>(QLatin1String(z.feld));
        ASSERT_NE(feld, nullptr);
        EXPECT_FALSE(feld->isHidden());
        EXPECT_EQ(beschriftung(feld), QString::fromUtf8(z.titel));
        EXPECT_EQ(einheit(feld), z.einheit ? QString::fromUtf8(z.einheit) : QString());
        tippen(feld, QStringLiteral("99999999"));
        EXPECT_NEAR(feld->Value(), z.max, 1e-3 * std::max(1.0, z.max));
        tippen(feld, QStringLiteral("-99999999"));
        EXPECT_NEAR(feld->Value(), z.min, 1e-3 * std::max(1.0, std::abs(z.min)));
        tippen(feld, QStringLiteral("7"));
        EXPECT_EQ(feld->text(), platform::zahl_fest_als_text(7, 7, z.dezimalen));
    }
    // The distances the tools use follow the clamped fields.
    EXPECT_NEAR(pw.konstruktionsabstand * model::anzeigefaktor(), 7, 1e-6);
}

// "Blatt fix" and "Flächen in Hintergrund" from the settings file show in
// their controls ("Blatt nicht verschieben" with the pointer tool, "In Vorder-
// oder Hintergrund legen" in the area bar); the sheet edge cannot be grabbed
// while the first is ticked; a click changes the setting and the settings
// file keeps it.
TEST_F(Optionsfelder, SheetLockAndAreasBehindHaveTheirControls)
{
    einstellungen_schreiben("[Projektoptionen]\r\nBlatt fix=1\r\nFl\xE4" "chen in Hintergrund=1\r\n");
    bereit();
    ASSERT_EQ(pw.blatt_fix, 1);
    knopf_klicken("Toolbutton158");
    auto* fix = fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox11"));
    ASSERT_NE(fix, nullptr);
    EXPECT_TRUE(fix->isVisible());
    EXPECT_EQ(fix->text(), QStringLiteral("Blatt nicht verschieben"));
    EXPECT_TRUE(fix->isChecked());

    // The left sheet edge, with the pointer tool.
    pw.blattdarstellung = 1;
    const int x = int((pw.blatt_x - pw.versatz_x) / pw.zoomfaktor);
    const int y = int((pw.blatt_y + pw.blatthoehe / 2 - pw.versatz_y) / pw.zoomfaktor);
    auto kante_greifen = [&] {
        maus(QEvent::MouseButtonPress, x, y);
        const int n = pw.funktionsnummer;
        maus(QEvent::MouseButtonRelease, x, y);
        QApplication::processEvents();
        return n;
    };
    if (x > 2 && x < fenster->Zeichenflaeche()->width() - 2) {
        EXPECT_EQ(kante_greifen(), fnr::markieren);
        klicken(fix);
        EXPECT_EQ(pw.blatt_fix, 0);
        knopf_klicken("Toolbutton9");
        EXPECT_EQ(kante_greifen(), fnr::verschieben);
    } else {
        klicken(fix);
        EXPECT_EQ(pw.blatt_fix, 0);
    }

    knopf_klicken("Toolbutton163");
    auto* hinten = optionen()->findChild<QToolButton*>(QStringLiteral("SpeedButton62"));
    ASSERT_NE(hinten, nullptr);
    EXPECT_FALSE(hinten->isHidden());
    EXPECT_EQ(hinten->toolTip(), QStringLiteral("In Vorder- oder Hintergrund legen"));
    EXPECT_TRUE(hinten->isChecked());
    klicken(hinten);
    EXPECT_FALSE(hinten->isChecked());
    EXPECT_EQ(pw.flaechen_in_hintergrund, 0);

    ASSERT_TRUE(fenster->close());
    const QByteArray ini = einstellungen_lesen();
    EXPECT_TRUE(ini.contains("Blatt fix=0")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("chen in Hintergrund=0")) << ini.toStdString();
}

// Three right clicks on "Kreis " while the circle tool runs step its
// definition three times, and no menu opens.
TEST_F(Optionsfelder, RightClicksOnAToolButtonOnlyStepItsVariant)
{
    bereit();
    werkzeug("Toolbutton161", "ToolButton28");
    ASSERT_EQ(pw.funktionsnummer, fnr::kreis);
    QToolButton* kreis = nullptr;
    for (QObject* o : fenster->aktion(QStringLiteral("ToolButton28"))->associatedObjects())
        if (auto* t = qobject_cast<QToolButton*>(o)) kreis = t;
    ASSERT_NE(kreis, nullptr);
    int menues = 0;
    const int erwartet[] = {fnr::kreis_durchmesser, fnr::kreis_3punkte, fnr::kreis};
    for (int soll : erwartet) {
        // A menu that opened would be closed again and counted.
        QTimer::singleShot(0, [&menues] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                ++menues;
                m->close();
            }
        });
        const QPointF p(3, 3);
        QMouseEvent druck(QEvent::MouseButtonPress, p, kreis->mapToGlobal(p), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(kreis, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, p, kreis->mapToGlobal(p), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(kreis, &los);
        QContextMenuEvent menue(QContextMenuEvent::Mouse, p.toPoint(), kreis->mapToGlobal(p.toPoint()));
        QApplication::sendEvent(kreis, &menue);
        QApplication::processEvents();
        EXPECT_EQ(pw.funktionsnummer, soll);
    }
    EXPECT_EQ(menues, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The plaster thickness read from the settings shows with the locale's
// decimal separator (here a German one), as every other field.
TEST_F(Optionsfelder, PlasterThicknessShowsTheLocaleSeparator)
{
    platform::dezimaltrennzeichen_erzwingen(',');
    einstellungen_schreiben("[Vermassung]\r\nPutz=1.5\r\n");
    bereit();
    ASSERT_FLOAT_EQ(pw.putzstaerke, 1.5f);
    werkzeug("Toolbutton167", "ToolButton156");
    auto* putz = fenster->findChild<QLineEdit*>(QStringLiteral("FSpinEdit21"));
    ASSERT_NE(putz, nullptr);
    EXPECT_FALSE(putz->isHidden());
    EXPECT_EQ(putz->text(), QStringLiteral("1,5"));
    tippen(putz, QStringLiteral("2,25"));
    EXPECT_FLOAT_EQ(pw.putzstaerke, 2.25f);
}

} // namespace

// "Parallele zu einer Linie (Abstand fest)" takes the distance of its field
// and leaves the dialog's preset alone: with the field at 0 the dialog
// "Abstand paralleler Linien" offers the distance last typed into it, not
// the field's of a use in between.
TEST_F(Optionsfelder, ParallelAtAFixedDistanceKeepsItsFieldOutOfTheDialog)
{
    bereit();
    pw.fangen_aktiv = 0;
    linie_mit_der_maus(100, 200, 500, 200);
    werkzeug("Toolbutton165", "ToolButton55");
    ASSERT_EQ(pw.funktionsnummer, fnr::parallele_abstand);
    auto* feld = optionen()->findChild<TFSpinEdit*>(QStringLiteral("FSpinEdit5"));
    ASSERT_NE(feld, nullptr);
    auto parallele = [this] {
        // The window takes input again once it is active (a closed dialog gives the focus back).
        fenster->activateWindow();
        fenster::fensterwerte.eingabebereitschaft = 1;
        pw.fadenkreuz_ungueltig = 0;
        einzelklick(300, 200);
        pw.fadenkreuz_ungueltig = 0;
        einzelklick(300, 150);
        QApplication::processEvents();
    };
    QStringList vorgaben;
    auto antworten = [&](const QString& text) {
        im_dialog<TEingabefenster>([&vorgaben, text](TEingabefenster& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Abstand paralleler Linien"));
            vorgaben << d.Edit1->text();
            if (text.isEmpty()) {
                klicken(d.BitBtn2);
                return;
            }
            d.Edit1->setText(text);
            klicken(d.Button1);
        });
    };
    const int32_t vorher = pw.einfuegeposition;
    tippen(feld, QStringLiteral("0"));
    antworten(platform::zahl_als_text(1));
    parallele();
    tippen(feld, platform::zahl_als_text(2.5));
    parallele();
    EXPECT_EQ(pw.einfuegeposition, vorher + 2) << "two parallels";
    tippen(feld, QStringLiteral("0"));
    antworten(QString());
    parallele();
    ASSERT_EQ(vorgaben.size(), 2);
    EXPECT_EQ(vorgaben[1], platform::zahl_als_text(1));
}

// A distance with many digits typed into "Abstand paralleler Linien" is
// offered whole the next time, so that OK on the offer draws the same
// distance again.
TEST_F(Optionsfelder, ADistanceWithManyDigitsIsOfferedWhole)
{
    bereit();
    pw.fangen_aktiv = 0;
    linie_mit_der_maus(100, 400, 500, 400);
    werkzeug("Toolbutton165", "ToolButton55");
    auto* feld = optionen()->findChild<TFSpinEdit*>(QStringLiteral("FSpinEdit5"));
    ASSERT_NE(feld, nullptr);
    tippen(feld, QStringLiteral("0"));
    const double abstand = 123.4567 / (pw.einheitenfaktor * tools::werkzeugmassstab_berechnen());
    const QString getippt = platform::zahl_als_text(123.4567);
    QStringList angeboten;
    std::vector<double> y;
    for (const QString& text : {getippt, QString()}) {
        im_dialog<TEingabefenster>([&](TEingabefenster& d) {
            angeboten << d.Edit1->text();
            if (!text.isEmpty()) d.Edit1->setText(text);
            klicken(d.Button1);
        });
        fenster->activateWindow();
        fenster::fensterwerte.eingabebereitschaft = 1;
        pw.fadenkreuz_ungueltig = 0;
        einzelklick(300, 400);
        pw.fadenkreuz_ungueltig = 0;
        einzelklick(300, 350);
        QApplication::processEvents();
        const auto* l = model::linie_datensatz(pw.einfuegeposition);
        ASSERT_NE(l, nullptr);
        y.push_back(l->y1);
    }
    ASSERT_EQ(angeboten.size(), 2);
    EXPECT_EQ(angeboten[1], getippt) << "offered as typed";
    const auto* linie = model::linie_datensatz(1);
    ASSERT_NE(linie, nullptr);
    EXPECT_NEAR(linie->y1 - y[0], abstand, 1e-6);
    EXPECT_NEAR(linie->y1 - y[1], abstand, 1e-6) << "the offer taken draws the same distance";
}
