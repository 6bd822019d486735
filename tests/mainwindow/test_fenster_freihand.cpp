// Freehand strokes through the running window: the palette's freehand group
// and its two tools, a stroke drawn with the mouse on the drawing surface;
// and the brush line drawn with thin pens.

#include "fenster_test.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_einbau.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "files/einstellungen.h"
#include "forms/fspin.h"
#include "platform/system.h"
#include "tools/forms/freihand_form.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QToolButton>
#include <QPoint>
#include <cmath>
#include <vector>

using model::pw;

namespace {

class FensterFreihand : public Fenstertest {
protected:
    // Press at the first point, move through the others, release at the last.
    void strich(const std::vector<QPoint>& punkte)
    {
        maus(QEvent::MouseMove, punkte.front().x(), punkte.front().y());
        maus(QEvent::MouseButtonPress, punkte.front().x(), punkte.front().y());
        for (size_t i = 1; i + 1 < punkte.size(); ++i) maus(QEvent::MouseMove, punkte[i].x(), punkte[i].y());
        maus(QEvent::MouseButtonRelease, punkte.back().x(), punkte.back().y());
    }
    static int aktuelle_elemente()
    {
        int n = 0;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) ++n;
        return n;
    }
};

TEST_F(FensterFreihand, LinieUndFlaecheAusDerPaletteSindJeEinSchritt)
{
    TFenster& f = bereit();
    pw.freihand_glaetten = 0;
    // The group restores the freehand line first.
    knopf("SpeedButton59");
    EXPECT_EQ(pw.funktionsnummer, model::fnr::freihandlinie);
    EXPECT_TRUE(f.aktion("SpeedButton80")->isEnabled());
    EXPECT_TRUE(f.aktion("SpeedButton81")->isEnabled());

    struct Tfall {
        const char* knopf;
        int funktion;
        uint8_t glaetten; // smoothed strokes become splines
        int16_t stil;     // filled areas carry a negative style
    };
    const Tfall faelle[] = {{"SpeedButton80", model::fnr::freihandlinie, 0, 1},
                            {"SpeedButton81", model::fnr::freihandflaeche, 0, -1},
                            {"SpeedButton80", model::fnr::freihandlinie, 1, 1}};
    const std::vector<QPoint> punkte = {{100, 100}, {140, 110}, {170, 150}, {150, 200}, {110, 190}};
    // The stroke takes the freehand pen; the current pen and style stay.
    pw.freihandstift = 5;
    pw.aktueller_stift = 2;
    pw.aktueller_linienstil = 3;
    for (const auto& fall : faelle) {
        knopf(fall.knopf);
        ASSERT_EQ(pw.funktionsnummer, fall.funktion) << fall.knopf;
        pw.freihand_glaetten = fall.glaetten;
        const int vorher = aktuelle_elemente();
        const int8_t schritt = pw.undoschritt;
        strich(punkte);
        ASSERT_EQ(aktuelle_elemente(), vorher + 1) << fall.knopf;
        const int32_t p = pw.einfuegeposition;
        ASSERT_EQ(model::objektart_lesen(p), fall.glaetten ? model::art_spline : model::art_polygon) << fall.knopf;
        const auto* d = model::polygon_datensatz(p);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->linienstil, fall.stil) << fall.knopf;
        EXPECT_EQ(d->stift, 5) << fall.knopf;
        // The background colour marks a stroke drawn by hand.
        EXPECT_EQ(std::pair(int(d->hintergrund), d->hintergrundfarbe), std::pair(0, TColor(555999))) << fall.knopf;
        EXPECT_EQ(std::pair(int(pw.aktueller_stift), pw.aktueller_linienstil), std::pair(2, int16_t(3)));
        // The stroke starts where the mouse went down.
        EXPECT_NEAR(d->x[0], 100 * pw.zoomfaktor + pw.versatz_x, 1e-6);
        EXPECT_NEAR(d->y[0], 100 * pw.zoomfaktor + pw.versatz_y, 1e-6);
        EXPECT_EQ(pw.undoschritt, schritt + 1) << fall.knopf;
        // One undo takes the whole stroke back.
        knopf("ToolButton21");
        EXPECT_EQ(aktuelle_elemente(), vorher) << fall.knopf;
        knopf("ToolButton22");
        EXPECT_EQ(aktuelle_elemente(), vorher + 1) << fall.knopf;
    }
}

} // namespace

// The brush line (style 11) stamps its pattern along the line also with a
// pen one or two pixels wide on screen.
TEST_F(FensterFreihand, PinsellinieAuchMitDuennenStiften)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    // Pen 9 is two pixels wide at this zoom; pen 0, the hairline, one.
    pw.stiftbreiten[9] = int64_t(std::lround(2 * pw.zoomfaktor * 10000));
    auto* a = fenster::panels().attribute;
    const int pinsel = fenster::linienstil_index(11);
    const std::pair<int, int> faelle[] = {{0, 150}, {9, 250}};
    knopf_klicken("Toolbutton161");
    for (auto [stift, y] : faelle) {
        a->ComboBox9->setCurrentIndex(stift);
        emit a->ComboBox9->activated(stift);
        a->ComboBox6->setCurrentIndex(pinsel);
        emit a->ComboBox6->activated(pinsel);
        ASSERT_EQ(pw.aktueller_linienstil, 11);
        linie_mit_der_maus(100, y, 400, y);
        ASSERT_EQ(model::linie_datensatz(pw.einfuegeposition)->stift, stift);
    }
    f.Figurzeichnen();
    QApplication::processEvents();
    const QImage& bild = f.Zeichenflaeche()->bild();
    for (auto [stift, y] : faelle) {
        // The pattern has white pixels too: a third of the columns at least.
        const int von = 120, bis = 380;
        int farbig = 0;
        for (int x = von; x < bis; ++x)
            for (int dy = -2; dy <= 2; ++dy) farbig += bild.pixel(x, y + dy) != qRgb(255, 255, 255);
        EXPECT_GT(farbig, (bis - von) / 3) << "pen " << stift;
    }
}

// ---- The dialog "Freihandlinien" from the menu ----

namespace {

class FreihandDialog : public Fenstertest {
protected:
    // Types into a field as a user does and leaves it with Tab.
    static void tippen(fenster::TFSpinEdit* feld, const QString& text)
    {
        int verlassen = 0;
        const auto v = QObject::connect(feld, &fenster::TFSpinEdit::verlassen, [&] { ++verlassen; });
        feld->window()->activateWindow();
        feld->setFocus(Qt::MouseFocusReason);
        feld->selectAll();
        for (QChar c : text) {
            QKeyEvent d(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &d);
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(feld, &tab);
        // Offscreen the dialog may not be the active window and keep the
        // focus: the field is left as Tab leaves it.
        if (verlassen == 0) {
            QFocusEvent raus(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(feld, &raus);
        }
        QObject::disconnect(v);
        ASSERT_EQ(feld->text().isEmpty(), false);
    }
    // Clicks a spin button of a field `mal` times.
    static void pfeil(fenster::TFSpinEdit* feld, bool hoch, int mal)
    {
        const auto knoepfe = feld->findChildren<QToolButton*>();
        ASSERT_EQ(knoepfe.size(), 2);
        QToolButton* k = nullptr;
        for (auto* t : knoepfe)
            if ((t->arrowType() == Qt::UpArrow) == hoch) k = t;
        ASSERT_NE(k, nullptr);
        for (int i = 0; i < mal; ++i) k->click();
    }
    // Opens the dialog from the menu and runs `tun` in it.
    void dialog(std::function<void(tools::Tfreihand_form&)> tun)
    {
        bool gezeigt = false;
        im_dialog<tools::Tfreihand_form>(std::move(tun), &gezeigt);
        knopf("Linienstilbearbeiten1");
        ASSERT_TRUE(gezeigt);
    }
    static QString ini()
    {
        QFile f(files::ini_dateiname());
        if (!f.open(QIODevice::ReadOnly)) return {};
        // The settings file is written in the ANSI code page.
        return QString::fromLatin1(f.readAll());
    }
    static QString zahl(const char* t)
    {
        QString s = QString::fromLatin1(t);
        s.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
        return s;
    }
};

} // namespace

// Every control of the dialog with its caption, its first value and the
// limits of its spin buttons; typed values are checked against 0..100 only.
TEST_F(FreihandDialog, ControlsCaptionsDefaultsAndLimits)
{
    bereit();
    dialog([](tools::Tfreihand_form& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Freihandlinien"));
        auto* gruppe = d.findChild<QGroupBox*>();
        ASSERT_NE(gruppe, nullptr);
        EXPECT_EQ(gruppe->title(), QStringLiteral(" Überstand der Freihandlinie "));
        EXPECT_EQ(d.relativ_knopf->text(), QStringLiteral("Länge der Freihandlinie * 1/"));
        EXPECT_EQ(d.absolut_knopf->text(), QStringLiteral("Absoluter Überstand in mm"));
        QStringList beschriftungen;
        for (auto* l : d.findChildren<QLabel*>()) beschriftungen << l->text();
        EXPECT_TRUE(beschriftungen.contains(QStringLiteral("Auslenkungen pro Linie:")));
        EXPECT_TRUE(beschriftungen.contains(QStringLiteral("Auslenkungsfaktor:")));
        EXPECT_EQ(d.CheckBox1->text(), QStringLiteral("Beschleunigte Bildschirmdarstellung"));
        EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("&OK"));
        EXPECT_TRUE(d.BitBtn1->isDefault());
        EXPECT_EQ(d.BitBtn2->text(), QStringLiteral("A&bbrechen"));
        EXPECT_TRUE(d.BitBtn3->isHidden());
        EXPECT_EQ(d.Button2->text(), QStringLiteral("als &Standard"));
        EXPECT_LE(d.sizeHint().width(), 1280);
        EXPECT_LE(d.sizeHint().height(), 800);
        // No settings yet: the section's defaults.
        EXPECT_EQ(d.ueb_val->text(), "10");
        EXPECT_EQ(d.ueb_val2->text(), "3");
        EXPECT_EQ(d.ausl_val->text(), "8");
        EXPECT_EQ(d.faktor_val->text(), "3");
        EXPECT_TRUE(d.absolut_knopf->isChecked());
        EXPECT_TRUE(d.CheckBox1->isChecked());

        struct Tgrenze {
            fenster::TFSpinEdit* feld;
            const char* unten;
            const char* oben;
        };
        for (const Tgrenze& g : {Tgrenze{d.ueb_val, "1", "30"}, Tgrenze{d.ueb_val2, "0", "30"},
                                 Tgrenze{d.ausl_val, "0", "20"}, Tgrenze{d.faktor_val, "1", "15"}}) {
            SCOPED_TRACE(g.unten + std::string("..") + g.oben);
            pfeil(g.feld, true, 40);
            EXPECT_EQ(g.feld->Value(), std::atof(g.oben));
            pfeil(g.feld, false, 40);
            EXPECT_EQ(g.feld->Value(), std::atof(g.unten));
        }
        // Typed values: either separator, a formula, clamped to 0..100.
        struct Tgetippt {
            fenster::TFSpinEdit* feld;
            const char* text;
            const char* soll;
        };
        for (const Tgetippt& t : {Tgetippt{d.ausl_val, "250", "100"}, Tgetippt{d.faktor_val, "2,5", "2.5"},
                                  Tgetippt{d.faktor_val, "2.5", "2.5"}, Tgetippt{d.ueb_val, "40", "40"},
                                  Tgetippt{d.ueb_val2, "-3", "0"}, Tgetippt{d.ueb_val2, "2*3", "6"}, Tgetippt{d.ausl_val, "-", "0"}, Tgetippt{d.ausl_val, "abc", "0"}, Tgetippt{d.ausl_val, ",5", "0.5"}}) {
            SCOPED_TRACE(t.text);
            tippen(t.feld, QString::fromLatin1(t.text));
            EXPECT_EQ(t.feld->text(), zahl(t.soll));
        }
        d.BitBtn1->click();
    });
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungen, 0.5);
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungsfaktor, 2.5);
    EXPECT_DOUBLE_EQ(pw.freihand_ueberstand, 6);
}

// OK and "als Standard" write the section; "Abbrechen" commits nothing; the
// check box reaches the renderer at once.
TEST_F(FreihandDialog, SettingsSectionOkCancelAndStandard)
{
    bereit();
    const std::pair<const char*, const char*> schluessel[] = {
        {"Überstand relativ", "12"}, {"Überstand absolut", "4"},       {"Auslenkung", "6"},
        {"Faktor", "2"},             {"Relativer Überstand", "1"}, {"Beschleunigte Bildschirmdarstellung", "0"}};
    dialog([](tools::Tfreihand_form& d) {
        tippen(d.ueb_val, "12");
        tippen(d.ueb_val2, "4");
        tippen(d.ausl_val, "6");
        tippen(d.faktor_val, "2");
        klicken(d.relativ_knopf);
        klicken(d.CheckBox1);
        EXPECT_EQ(pw.freihand_beschleunigt, 0);
        d.BitBtn1->click();
    });
    const QString text = ini();
    EXPECT_TRUE(text.contains(QStringLiteral("[FreihandLinien]")));
    for (const auto& [k, w] : schluessel)
        EXPECT_TRUE(text.contains(QString::fromUtf8(k) + QLatin1Char('=') + QLatin1String(w))) << k;
    EXPECT_EQ(pw.freihand_ueberstand_relativ, 1);
    EXPECT_DOUBLE_EQ(pw.freihand_ueberstand, 12);
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungen, 6);
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungsfaktor, 2);

    // Cancelled typing is gone the next time; the renderer kept its values.
    dialog([](tools::Tfreihand_form& d) {
        EXPECT_EQ(d.ueb_val->text(), "12");
        EXPECT_TRUE(d.relativ_knopf->isChecked());
        EXPECT_FALSE(d.CheckBox1->isChecked());
        tippen(d.ausl_val, "9");
        klicken(d.absolut_knopf);
        d.BitBtn2->click();
    });
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungen, 6);
    EXPECT_EQ(pw.freihand_ueberstand_relativ, 1);
    // "als Standard" writes what is typed and leaves the drawing's values.
    dialog([](tools::Tfreihand_form& d) {
        EXPECT_EQ(d.ausl_val->text(), "6");
        tippen(d.ausl_val, "9");
        d.Button2->click();
        d.BitBtn2->click();
    });
    EXPECT_TRUE(ini().contains(QStringLiteral("Auslenkung=9")));
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungen, 6);
}

// A drawing brings its freehand values: the dialog shows them (its single
// overhang in both fields) and OK keeps them.
TEST_F(FreihandDialog, DrawingsValuesReachTheDialog)
{
    TFenster& f = bereit();
    linie_mit_der_maus(100, 100, 200, 150);
    pw.freihand_ueberstand_relativ = 1;
    pw.freihand_ueberstand = 7;
    pw.freihand_auslenkungen = 5;
    pw.freihand_auslenkungsfaktor = 4;
    pw.freihand_beschleunigt = 0;
    speicherziel = pfad(QStringLiteral("frei.drz"));
    f.Sichernunter1Click();
    ASSERT_EQ(pw.zeichnung_geaendert, 0);
    // The dialog used once with other values, then the drawing opened again.
    dialog([](tools::Tfreihand_form& d) {
        klicken(d.absolut_knopf);
        tippen(d.ausl_val, "11");
        d.BitBtn1->click();
    });
    ASSERT_DOUBLE_EQ(pw.freihand_auslenkungen, 11);
    f.zeichnung_oeffnen(speicherziel);
    ASSERT_DOUBLE_EQ(pw.freihand_auslenkungen, 5);
    dialog([](tools::Tfreihand_form& d) {
        EXPECT_TRUE(d.relativ_knopf->isChecked());
        EXPECT_EQ(d.ueb_val->text(), "7");
        EXPECT_EQ(d.ueb_val2->text(), "7");
        EXPECT_EQ(d.ausl_val->text(), "5");
        EXPECT_EQ(d.faktor_val->text(), "4");
        EXPECT_FALSE(d.CheckBox1->isChecked());
        d.BitBtn2->click();
    });
    EXPECT_EQ(pw.freihand_beschleunigt, 0);
    dialog([](tools::Tfreihand_form& d) { d.BitBtn1->click(); });
    EXPECT_DOUBLE_EQ(pw.freihand_auslenkungen, 5);
    EXPECT_DOUBLE_EQ(pw.freihand_ueberstand, 7);
    EXPECT_EQ(pw.freihand_ueberstand_relativ, 1);
    EXPECT_EQ(pw.freihand_beschleunigt, 0);
}
