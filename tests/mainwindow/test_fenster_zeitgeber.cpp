// The state update (Timer6, with the input readiness of Timer8) runs once
// after anything that can change what it shows and never while the program
// sits idle: without any press on the drawing, the commands follow what the
// drawing, the selection, the clipboard, the tools and the layers hold.

#include "fenster_test.h"
#include "files/einstellungen.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "model/attribute.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "macro/makrocompiler.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_einbau.h"
#include "measure/forms/vermassung_form.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <string>

using model::pw;

namespace {

class Zeitgeber : public Fenstertest {
protected:
    QTimer* uhr(const char* name) const { return fenster->timer(QLatin1String(name)); }
    // Waits for the next timeout of `t`: for the event itself (the bound only
    // ends a test that would hang).
    static bool ablauf_abwarten(QTimer* t)
    {
        QEventLoop schleife;
        bool gekommen = false;
        const auto v = QObject::connect(t, &QTimer::timeout, &schleife, [&] {
            gekommen = true;
            schleife.quit();
        });
        QTimer grenze;
        grenze.setSingleShot(true);
        QObject::connect(&grenze, &QTimer::timeout, &schleife, &QEventLoop::quit);
        grenze.start(60000);
        schleife.exec();
        QObject::disconnect(v);
        return gekommen;
    }
    // Lets the named clocks of the window (all its timers when none is named)
    // fire while one is due within a minute, the soonest first; true when
    // none is due afterwards. A clock must not keep arming itself or another:
    // after a few rounds (one change of the commands may need one more) the
    // window is idle.
    bool nachziehen(std::initializer_list<const char*> namen = {"Timer6", "Timer8"}) const
    {
        auto naechste = [&]() -> QTimer* {
            QList<QTimer*> uhren;
            if (namen.size() == 0)
                uhren = fenster->findChildren<QTimer*>();
            else
                for (const char* n : namen) uhren.append(uhr(n));
            QTimer* erste = nullptr;
            for (QTimer* t : uhren)
                if (t->isActive() && t->remainingTime() < 60000 &&
                    (!erste || t->remainingTime() < erste->remainingTime()))
                    erste = t;
            return erste;
        };
        for (int runde = 0; runde < 16; ++runde) {
            QTimer* t = naechste();
            if (!t) return true;
            if (!ablauf_abwarten(t)) return false;
        }
        if (QTimer* t = naechste()) ADD_FAILURE() << "still due: " << t->objectName().toStdString();
        return false;
    }
    bool aktiv(const char* name) const { return fenster->aktion(QLatin1String(name))->isEnabled(); }
    // Answers the next modal dialog of type D with `tun`.
    template <class D>
    static void dialog(std::function<void(D&)> tun)
    {
        QTimer::singleShot(0, [tun] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d) << "no dialog";
            tun(*d);
        });
    }
    // A line or a filled rectangle (view points), current in a step of its own.
    static void linie(int y)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, 100, y, 250, y);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
    static void flaeche()
    {
        model::schritt_beginnen();
        const double r[][2] = {{300, 100}, {400, 100}, {400, 200}, {300, 200}, {300, 100}};
        for (int i = 0; i < 5; ++i) pw.polygonpunkte_x[i + 1] = r[i][0], pw.polygonpunkte_y[i + 1] = r[i][1];
        pw.polygonpunktanzahl = 5;
        const int16_t stil = pw.aktueller_linienstil;
        pw.aktueller_linienstil = -1;
        model::polygon_hinzufuegen(0x00C0C0);
        pw.aktueller_linienstil = stil;
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
};

// The tool bar's step counters show how many steps Undo and Redo can still
// go, and "Heftrand links" follows an opened landscape A4 drawing with the
// sheet border shown: both at the periodic update's next tick.
TEST_F(Zeitgeber, SchrittzaehlerUndHeftrandFolgenDerZeichnung)
{
    files::einstellungen.ini_pfad = pfad("einstellungen.ini");
    TFenster& f = bereit();
    auto* undo = f.findChild<QLabel*>(QStringLiteral("Panel_undoanzeige"));
    auto* redo = f.findChild<QLabel*>(QStringLiteral("Panel_redoanzeige"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Verfügbare Undoschritte"));
    EXPECT_EQ(redo->toolTip(), QStringLiteral("Verfügbare Redoschritte"));
    EXPECT_TRUE(undo->isVisible());
    EXPECT_TRUE(redo->isVisible());
    auto zaehler = [&] {
        f.Timer6Timer();
        return (undo->text() + "/" + redo->text()).toStdString();
    };
    EXPECT_EQ(zaehler(), "0/0");
    linie_mit_der_maus(100, 100, 300, 100);
    EXPECT_EQ(zaehler(), "1/0");
    // Once there are further steps the first cannot be undone: it does not count.
    linie_mit_der_maus(100, 150, 300, 150);
    linie_mit_der_maus(100, 200, 300, 200);
    EXPECT_EQ(zaehler(), "2/0");
    knopf("Undo1");
    EXPECT_EQ(zaehler(), "1/1");
    knopf("Undo1");
    EXPECT_EQ(zaehler(), "0/2");
    EXPECT_FALSE(f.aktion("Undo1")->isEnabled());
    knopf("Redo1");
    EXPECT_EQ(zaehler(), "1/1");

    // A landscape A4 drawing on disk; then the sheet turned upright.
    auto blattformat = [&f](const QString& format) {
        dialog<TProjektoptionen>([format](TProjektoptionen& d) {
            for (auto* r : d.findChildren<QRadioButton*>())
                if (r->text() == format) r->click();
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        f.aktion("Projektoptionen1")->trigger();
    };
    if (!pw.blattrand) f.aktion("Blattrand1")->trigger();
    blattformat(QStringLiteral("A4 Querformat"));
    ASSERT_EQ(pw.blattbreite, 297);
    ASSERT_EQ(pw.blatthoehe, 210);
    speicherziel = pfad("quer.drz");
    f.aktion("Sichernunter1")->trigger();
    ASSERT_TRUE(QFile::exists(speicherziel));
    blattformat(QStringLiteral("A4 Hochformat"));
    ASSERT_EQ(pw.blattbreite, 210);
    f.Timer6Timer();
    QAction* heftrand = f.aktion("Heftrand");
    EXPECT_FALSE(heftrand->isVisible());
    antworten = {platform::Antwort::nein};
    f.zeichnung_oeffnen(speicherziel);
    ASSERT_EQ(pw.blattbreite, 297);
    f.Timer6Timer();
    EXPECT_TRUE(heftrand->isVisible());
}

TEST_F(Zeitgeber, ZustaendeFolgenDerZeichnungOhneDruckAufDieFlaeche)
{
    QApplication::clipboard()->clear();
    TFenster& f = bereit();
    ASSERT_TRUE(nachziehen());
    // Moving over the surface before any press arms the update, and a
    // second move does not stop it.
    maus(QEvent::MouseMove, 200, 200);
    EXPECT_TRUE(uhr("Timer6")->isActive());
    maus(QEvent::MouseMove, 210, 200);
    EXPECT_TRUE(uhr("Timer6")->isActive());
    ASSERT_TRUE(nachziehen());
    // An empty drawing and an empty clipboard: nothing to paste or select by kind.
    for (const char* name : {"Einfgen1", "ToolButton140", "Linien2", "Linien3", "Polygone1", "Texte1", "Verlufe1"})
        EXPECT_FALSE(aktiv(name)) << name;
    // A picture put on the clipboard (by any program: only its change signal
    // comes) is offered by the update that signal arms.
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QApplication::clipboard()->setImage(bild);
    ASSERT_TRUE(nachziehen());
    EXPECT_TRUE(aktiv("Einfgen1"));
    QApplication::clipboard()->clear();
    ASSERT_TRUE(nachziehen());
    EXPECT_FALSE(aktiv("Einfgen1"));
    (void)f;
}

// Each cause that can change what the update shows arms it, whether the
// user, a macro or the program brings it; the shown states follow once the
// update has run, and nothing else runs it here. Afterwards the window is
// idle: its own clocks' ticks and a repaint arm nothing.
TEST_F(Zeitgeber, EachCauseArmsTheUpdateAndTheIdleWindowRunsNone)
{
    files::einstellungen.ini_pfad = pfad("einstellungen.ini");
    QApplication::clipboard()->clear();
    TFenster& f = bereit();
    pw.fuellmodus = 1;
    pw.ebenenanzeigemodus = 1; // all layers shown
    auto* undo = f.findChild<QLabel*>(QStringLiteral("Panel_undoanzeige"));
    auto* redo = f.findChild<QLabel*>(QStringLiteral("Panel_redoanzeige"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    auto* farbe = fenster::panels().attribute ? fenster::panels().attribute->Sekundaerfarbe : nullptr;
    ASSERT_NE(farbe, nullptr);
    int32_t flaeche_pos = 0;
    auto auswahl = [&](uint8_t marke) {
        model::auswahlmarke_setzen(flaeche_pos, marke);
        model::auswahl_auswerten();
        platform::oberflaeche().befehle_aktualisieren();
    };
    struct Tursache {
        const char* name;
        std::function<void()> tun;
        // Undo/redo counters; then Linien2, Flchen3, AktuellenPlanteillschen1
        // and the second colour swatch (+ enabled, - not) and "Heftrand
        // links" (+ shown, - hidden); then whether input
        // is accepted, whether the crosshair is blocked and how often the
        // architect format was reported switched off.
        const char* soll;
        // A slower clock whose work the row shows, waited for too.
        const char* uhr = nullptr;
    };
    auto bemassungsformat = [&](const char* knopf) {
        bool gezeigt = false;
        im_dialog<TVermassung>(
            [knopf](TVermassung& d) {
                auto* k = d.findChild<QRadioButton*>(QLatin1String(knopf));
                ASSERT_NE(k, nullptr) << knopf;
                k->click();
                d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            },
            &gezeigt);
        f.aktion("Vermaung2")->trigger();
        EXPECT_TRUE(gezeigt);
        // The window system gives the window its activation back.
        f.activateWindow();
    };
    auto blattformat = [&](const char* format) {
        dialog<TProjektoptionen>([format](TProjektoptionen& d) {
            for (auto* r : d.findChildren<QRadioButton*>())
                if (r->text() == QLatin1String(format)) r->click();
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        f.aktion("Projektoptionen1")->trigger();
        f.activateWindow();
    };
    // A landscape A4 sheet with its border shown: "Heftrand links" is offered.
    if (!pw.blattrand) f.aktion("Blattrand1")->trigger();
    blattformat("A4 Querformat");
    ASSERT_EQ(pw.blattbreite, 297);
    ASSERT_EQ(pw.blatthoehe, 210);
    const Tursache ursachen[] = {
        {"a line drawn with the line tool", [&] { linie_mit_der_maus(100, 100, 300, 100); }, "1/0 +---+ 1 0 0"},
        {"an area added and redrawn by the program, as a macro does", [&] {
             flaeche();
             flaeche_pos = pw.einfuegeposition;
             f.Figurzeichnen();
         },
         "1/0 ++--+ 1 0 0"},
        {"undone by the menu entry", [&] { f.aktion("Undo1")->trigger(); }, "0/1 +---+ 1 0 0"},
        {"redone by the menu entry", [&] { f.aktion("Redo1")->trigger(); }, "1/0 ++--+ 1 0 0"},
        {"areas hidden by their switch", [&] { f.aktion("ToolButton14")->trigger(); }, "1/0 +---+ 1 0 0"},
        {"the hidden area selected, as a click selects", [&] { auswahl(1); }, "1/0 ++--+ 1 0 0"},
        {"deselected", [&] { auswahl(0); }, "1/0 +---+ 1 0 0"},
        // They show the areas again.
        {"the area tools chosen", [&] { f.aktion("Toolbutton163")->trigger(); }, "1/0 ++-++ 1 0 0"},
        {"a macro makes a second layer", [&] {
             QFile makro(pfad(QStringLiteral("ebene.mak")));
             ASSERT_TRUE(makro.open(QIODevice::WriteOnly));
             makro.write(makro::quelltext_kompilieren(QStringLiteral("Zweite 50 CREATELAYER")).join("\r\n").toLatin1() +
                         "\r\n");
             makro.close();
             fenster::fensteranschluesse().makro_starten(makro.fileName());
         },
         "1/0 +++++ 1 0 0"},
        {"input readiness lost while the window stays active, then the focus moves", [&] {
             fenster::fensterwerte.eingabebereitschaft = 0;
             QWidget* ziel = f.ebenenliste()->hasFocus() ? static_cast<QWidget*>(f.Zeichenflaeche()) : f.ebenenliste();
             ziel->setFocus();
         },
         "1/0 +++++ 1 0 0"},
        {"a wheel turn over the surface, which blocks the crosshair for a while", [&] {
             f.Zeichenflaeche()->setFocus();
             pw.fadenkreuz_ungueltig = 0;
             const QPointF mitte(200, 200);
             QWheelEvent rad(mitte, f.Zeichenflaeche()->mapToGlobal(mitte), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(f.Zeichenflaeche(), &rad);
             EXPECT_EQ(pw.fadenkreuz_ungueltig, 1);
         },
         "1/0 +++++ 1 0 0", "Timer1"},
        {"the dimension numbers set to the architect format", [&] { bemassungsformat("RadioButton13"); },
         "1/0 +++++ 1 0 0", "testtimer"},
        {"the architect format switched off again", [&] { bemassungsformat("RadioButton11"); }, "1/0 +++++ 1 0 1",
         "testtimer"},
        {"the sheet border hidden by its switch", [&] { f.aktion("Blattrand1")->trigger(); }, "1/0 ++++- 1 0 1"},
        {"the sheet border shown again", [&] { f.aktion("Blattrand1")->trigger(); }, "1/0 +++++ 1 0 1"},
        {"the sheet turned upright in the project options", [&] { blattformat("A4 Hochformat"); },
         "1/0 ++++- 1 0 1"},
        {"the sheet turned back to landscape", [&] { blattformat("A4 Querformat"); }, "1/0 +++++ 1 0 1"},
    };
    auto gezeigt = [&] {
        std::string s = (undo->text() + "/" + redo->text()).toStdString() + ' ';
        for (const char* n : {"Linien2", "Flchen3", "AktuellenPlanteillschen1"}) s += aktiv(n) ? '+' : '-';
        s += farbe->isEnabled() ? '+' : '-';
        s += f.aktion("Heftrand")->isVisible() ? '+' : '-';
        return s + ' ' + std::to_string(fenster::fensterwerte.eingabebereitschaft) + ' ' +
               std::to_string(pw.fadenkreuz_ungueltig) + ' ' +
               std::to_string(meldungen_mit(QStringLiteral("Architektengerecht wurde abgeschaltet")));
    };
    ASSERT_TRUE(nachziehen({}));
    ASSERT_EQ(gezeigt(), "0/0 ---++ 1 0 0");
    // Armed by the cause itself: pending when the cause is done, or already
    // run while it let events through.
    int gelaufen = 0;
    QObject::connect(uhr("Timer6"), &QTimer::timeout, &f, [&gelaufen] { ++gelaufen; });
    for (const Tursache& u : ursachen) {
        SCOPED_TRACE(u.name);
        ASSERT_TRUE(nachziehen());
        gelaufen = 0;
        u.tun();
        EXPECT_TRUE(uhr("Timer6")->isActive() || gelaufen > 0);
        ASSERT_TRUE(u.uhr ? nachziehen({"Timer6", "Timer8", u.uhr}) : nachziehen());
        EXPECT_EQ(gezeigt(), u.soll);
    }
    // Idle: once every clock has done what the causes left it, no timer of
    // the window is due within a minute, and a repaint arms nothing.
    ASSERT_TRUE(nachziehen({}));
    f.repaint();
    EXPECT_FALSE(uhr("Timer6")->isActive());
}

// The periodic update walks the drawing only when something it depends on
// has changed; whatever changes, the next tick gives the select-by-kind
// entries and the selection commands the states of the drawing as it is.
TEST_F(Zeitgeber, KindEntriesFollowEveryChangeOfTheDrawing)
{
    files::einstellungen.ini_pfad = pfad("einstellungen.ini");
    TFenster& f = bereit();
    struct Tschritt {
        const char* name;
        std::function<void()> tun;
        // Linien2, Flchen3, Hilfslinien4, Auswahlaufhebenfralle1: E enabled, D not.
        const char* soll;
    };
    const Tschritt schritte[] = {
        {"empty drawing", [] {}, "DDDD"},
        {"a line drawn", [&] {
             linie(100);
             f.Figurzeichnen();
         },
         "EDDD"},
        {"a filled area drawn", [&] {
             flaeche();
             f.Figurzeichnen();
         },
         "EEDD"},
        {"all lines selected", [&] { f.aktion("Linien2")->trigger(); }, "EEDE"},
        {"deselected by a click into the empty drawing", [&] {
             knopf("Toolbutton9");
             maus(QEvent::MouseMove, 560, 400);
             maus(QEvent::MouseButtonPress, 560, 400);
             maus(QEvent::MouseButtonRelease, 560, 400);
         },
         "EEDD"},
        {"selected and deleted", [&] {
             f.aktion("Linien2")->trigger();
             f.aktion("MarkiertenBereich1")->trigger();
         },
         "DEDD"},
        {"undone", [&] { f.aktion("Undo1")->trigger(); }, "EEDD"},
        {"redone", [&] { f.aktion("Redo1")->trigger(); }, "DEDD"},
        {"undone again", [&] { f.aktion("Undo1")->trigger(); }, "EEDD"},
        {"areas not shown", [&] { f.aktion("ToolButton14")->trigger(); }, "EDDD"},
        {"areas shown", [&] { f.aktion("ToolButton14")->trigger(); }, "EEDD"},
        {"the line made a help line", [&] {
             for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
                 if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_linie)
                     model::objekt_linienstil_setzen(p, 55);
             f.Figurzeichnen();
         },
         "DEED"},
        {"a second line", [&] {
             linie(160);
             f.Figurzeichnen();
         },
         "EEED"},
        {"selected and locked", [&] {
             f.aktion("Linien2")->trigger();
             f.aktion("Fixieren1")->trigger();
         },
         "EEED"},
        // Help lines show on every layer.
        {"a new layer made current, only the current layer shown", [&] {
             dialog<TEbeneNeu>([](TEbeneNeu& d) {
                 d.Edit1->setText(QStringLiteral("B"));
                 d.ok->click();
             });
             f.aktion("NeuerPlanteil1")->trigger();
             ASSERT_EQ(pw.aktuelle_ebene, 2);
             pw.ebenenanzeigemodus = 0;
         },
         "DDED"},
        {"all layers shown", [&] { pw.ebenenanzeigemodus = 1; }, "EEED"},
        {"the first layer current again, only it shown", [&] {
             pw.ebenenanzeigemodus = 0;
             f.findChild<QAction*>("Ebenenmenue1")->trigger();
             ASSERT_EQ(pw.aktuelle_ebene, 1);
         },
         "EEED"},
    };
    const char* const namen[] = {"Linien2", "Flchen3", "Hilfslinien4", "Auswahlaufhebenfralle1"};
    for (const Tschritt& s : schritte) {
        SCOPED_TRACE(s.name);
        s.tun();
        // Two ticks: the first takes the change in, the second must keep it.
        for (int tick = 0; tick < 2; ++tick) {
            f.Timer6Timer();
            std::string ist;
            for (const char* n : namen) ist += aktiv(n) ? 'E' : 'D';
            EXPECT_EQ(ist, s.soll) << "tick " << tick;
        }
    }
}

} // namespace

namespace {

// The paste entries take the clipboard's state from its change signal: each
// question to the clipboard is a round trip to the X server, and the tick
// runs ten times a second while the program sits idle.
TEST_F(Zeitgeber, PasteFollowsTheClipboardsChangeSignalNotEveryTick)
{
    QClipboard* ablage = QApplication::clipboard();
    ablage->clear();
    TFenster& f = bereit();
    f.Timer6Timer();
    ASSERT_FALSE(aktiv("Einfgen1"));
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    {
        const QSignalBlocker still(ablage);
        ablage->setImage(bild);
    }
    f.Timer6Timer();
    EXPECT_FALSE(aktiv("Einfgen1")) << "the tick asked the clipboard itself";
    emit ablage->dataChanged();
    f.Timer6Timer();
    for (const char* name : {"Einfgen1", "ToolButton140"}) EXPECT_TRUE(aktiv(name)) << name;
    ablage->clear();
    f.Timer6Timer();
    EXPECT_FALSE(aktiv("Einfgen1"));
}

// The selected elements always show, so they count for the kind entries and
// for transparency even where a switch hides their kind; a change of the
// selection alone is taken in by looking at the selected elements, and what
// showed only by being selected goes with the selection.
TEST_F(Zeitgeber, SelectedElementsCountForTheKindEntriesWhileSelected)
{
    TFenster& f = bereit();
    pw.transparenz_anzeigen = 1;
    linie(100);
    flaeche();
    const int32_t flaeche_pos = pw.einfuegeposition;
    model::transparenz_setzen(flaeche_pos, 50);
    auto auswaehlen = [&] {
        model::auswahlmarke_setzen(flaeche_pos, 1);
        model::auswahl_auswerten();
        ASSERT_EQ(pw.auswahl_vorhanden, 1);
    };
    struct Tschritt {
        const char* name;
        std::function<void()> tun;
        const char* soll; // Linien2, Flchen3, Transparenzen1: E enabled, D not
    };
    const Tschritt schritte[] = {
        {"drawn", [] {}, "EEE"},
        {"areas not shown", [&] { f.aktion("ToolButton14")->trigger(); }, "EDD"},
        {"the hidden area selected", auswaehlen, "EEE"},
        {"deselected", [] { model::auswahl_aufheben(pw.funktionsnummer); }, "EDD"},
        {"selected again", auswaehlen, "EEE"},
        {"areas shown", [&] { f.aktion("ToolButton14")->trigger(); }, "EEE"},
        {"deselected while shown", [] { model::auswahl_aufheben(pw.funktionsnummer); }, "EEE"},
        {"areas hidden again", [&] { f.aktion("ToolButton14")->trigger(); }, "EDD"},
    };
    const char* const namen[] = {"Linien2", "Flchen3", "Transparenzen1"};
    for (const Tschritt& s : schritte) {
        SCOPED_TRACE(s.name);
        s.tun();
        for (int tick = 0; tick < 2; ++tick) {
            f.Timer6Timer();
            std::string ist;
            for (const char* n : namen) ist += aktiv(n) ? 'E' : 'D';
            EXPECT_EQ(ist, s.soll) << "tick " << tick;
            EXPECT_EQ(fenster::fensterwerte.transparenz_sichtbar, s.soll[2] == 'E' ? 1 : 0) << "tick " << tick;
        }
    }
}

} // namespace
