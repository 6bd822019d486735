// Layers in the running window: the layer bar's combo boxes, the layer and
// sub-layer dialogs, activation with a selection, protection, display
// modes, sorting and the export of the current layer.

#include "fenster_test.h"
#include "files/cad_import.h"
#include "files/einstellungen.h"
#include "files/zeichnungsdatei.h"
#include "macro/makrocompiler.h"
#include "mainwindow/ebenenmanager.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "forms/fspin.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/funktionen.h"
#include "platform/oberflaeche.h"
#include "platform/registry.h"
#include "platform/zustand.h"
#include "model/auswahl.h"
#include "model/ebenen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QMouseEvent>
#include <QToolBar>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QImage>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

#include <functional>

using model::pw;

namespace {

// Drives the layer commands through the running main window and compares the global drawing state
// in pw with what bars, lists and menus show. A test starts the window first, then triggers
// actions, sends keys or clicks, and reads the outcome. Modal dialogs hold up the call that opens
// them, so their answer is queued beforehand and runs inside the dialog's own event loop. File
// dialogs and questions are answered through hooks and prepared replies. The layer manager's tests
// further down derive from this fixture and share its helpers.
class Ebenenfenster : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        // Set after the base set-up, so the remembered choices of the activation dialog are
        // written to and read from a file of this test alone.
        files::einstellungen.ini_pfad = pfad("einstellungen.ini");
    }
    // Works off the pending events once, so that the window has handled its start before a test
    // acts on it. The base class has a bereit() of its own, which NeueEbeneHebtDieAuswahlAuf calls
    // by its qualified name.
    TFenster& bereit()
    {
        TFenster& f = starten();
        QApplication::processEvents();
        return f;
    }
    // Answers the next modal dialog of type D with `tun`.
    template <class D>
    void dialog(std::function<void(D&)> tun)
    {
        // A timer of 0 ms fires as soon as an event loop turns, which is the dialog's loop if the
        // opening action follows directly. Processing events in between would fire it too early
        // and fail with "no dialog". The callback is copied into the timer; whatever it captures
        // by reference must live until the dialog has closed.
        QTimer::singleShot(0, [tun] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d) << "no dialog";
            tun(*d);
        });
    }
    // A new layer through "Neue Ebene..." with the given name and scale button.
    void neue_ebene(TFenster& f, const QString& name, const QString& massstab_knopf)
    {
        dialog<TEbeneNeu>([name, massstab_knopf](TEbeneNeu& d) {
            d.Edit1->setText(name);
            if (auto* r = d.findChild<QRadioButton*>(massstab_knopf)) r->click();
            d.ok->click();
        });
        // Returns after the dialog has closed, so the new layer is already the current one when
        // the helper ends. A button name the dialog does not know leaves its preset scale.
        f.aktion("NeuerPlanteil1")->trigger();
    }
    // Adds a horizontal line at height 0 as an undo step of its own: the step is begun first, then
    // the fresh record gets its number. The insert position is read after adding and so names this
    // record; the next added object moves it on, hence callers keep the returned value.
    static int32_t linie_auf_aktueller_ebene(double x1, double x2)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, x1, 0, x2, 0);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    // A key pressed and released on a widget, as the keyboard sends it.
    static void taste(QWidget* w, int key)
    {
        // sendEvent delivers at once and straight to the widget, so its reaction is finished when
        // the helper returns, without waiting for the window system.
        QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(w, &los);
    }
    static int ebene_von(int32_t p)
    {
        // Layers count from 1, so the preset 0 cannot be mistaken for one.
        uint8_t e = 0;
        model::ebene_lesen(p, e);
        return e;
    }
};

TEST_F(Ebenenfenster, EbenenleisteWechseltEbeneUndUnterebene)
{
    TFenster& f = bereit();
    neue_ebene(f, QStringLiteral("Erdgeschoss"), QStringLiteral("massstab_50"));
    neue_ebene(f, QStringLiteral("Dach"), QStringLiteral("massstab_200"));
    // The new drawing brings layer 1, the two calls add 2 and 3. In the combo box the index is the
    // layer number less one: Erdgeschoss, layer 2, is entry 1.
    ASSERT_EQ(pw.aktuelle_ebene, 3);
    QComboBox* ebenen = f.ebenenliste();
    ASSERT_EQ(ebenen->count(), 3);
    EXPECT_EQ(ebenen->itemText(1), QStringLiteral("Erdgeschoss"));
    EXPECT_EQ(f.findChild<QLabel*>("Panel1")->text().trimmed(), QStringLiteral("M 1:200"));

    // Up in the closed combo box: the layer before becomes current.
    ebenen->setFocus();
    taste(ebenen, Qt::Key_Up);
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    EXPECT_TRUE(f.findChild<QAction*>("Ebenenmenue2")->isChecked());
    EXPECT_FALSE(f.findChild<QAction*>("Ebenenmenue3")->isChecked());
    // The scale field has to follow the layer change as well, from 1:200 back to the 1:50 of
    // Erdgeschoss.
    EXPECT_EQ(f.findChild<QLabel*>("Panel1")->text().trimmed(), QStringLiteral("M 1:50"));

    // A second sub-layer, then back to the first through the sub-layer box.
    dialog<TUnterebeneNeu>([](TUnterebeneNeu& d) {
        d.Edit1->setText(QStringLiteral("Möbel"));
        d.ok->click();
    });
    f.aktion("NeueFolie1")->trigger();
    EXPECT_EQ(pw.aktuelle_unterebene, 2);
    QComboBox* unter = f.unterebenenliste();
    ASSERT_EQ(unter->count(), 2);
    EXPECT_EQ(unter->currentText(), QStringLiteral("Möbel"));
    taste(unter, Qt::Key_Up);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    // The chosen sub-layer is also noted per layer. That is why layer 2 comes back with sub-layer
    // 1 after the trip to layer 3 at the end of this test.
    EXPECT_EQ(pw.aktuelle_unterebenen[2], 1);
    // New elements land on the current layer and sub-layer.
    const int32_t p = linie_auf_aktueller_ebene(0, 10);
    EXPECT_EQ(ebene_von(p), 2);

    // Next and previous layer.
    f.aktion("NchsterPlanteil1")->trigger();
    EXPECT_EQ(pw.aktuelle_ebene, 3);
    // Layer 3 is the last one: a further step stays there and does not wrap round to layer 1.
    f.aktion("NchsterPlanteil1")->trigger();
    EXPECT_EQ(pw.aktuelle_ebene, 3);
    f.aktion("VorherigerPlanteil1")->trigger();
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
}

TEST_F(Ebenenfenster, UnterebenenbedienungNurBeiMehrAlsEinerUnterebene)
{
    TFenster& f = bereit();
    auto sichtbar = [&](const char* name) {
        // Ebenen1 is a submenu; its visibility hangs on the menu's own action, so it needs another
        // lookup than the plain commands.
        if (QString::fromLatin1(name) == QLatin1String("Ebenen1")) return f.menue("Ebenen1")->menuAction()->isVisible();
        return f.aktion(QString::fromLatin1(name))->isVisible();
    };
    auto* leiste = f.findChild<QToolBar*>("Panel3");
    ASSERT_TRUE(leiste);
    auto liste_sichtbar = [&] {
        // A widget placed in a tool bar is shown and hidden through the action that holds it, so
        // that action is asked, not the combo box. If the box is not found the answer is true,
        // which makes the first check, expecting it hidden, fail instead of passing by accident.
        for (QAction* a : leiste->actions())
            if (leiste->widgetForAction(a) == f.unterebenenliste()) return a->isVisible();
        return true;
    };
    // Hidden with the one sub-layer of a new drawing, shown again with a second
    // one; every item hiding took away comes back.
    const char* teile[] = {"Ebenen1", "Aktivieren1", "SichtbareFolien1", "AktuelleFolielschen1",
                           "AktuelleFoliebearbeiten1", "AktuelleFoliespeichern1", "Unterebenensortieren1",
                           "AktiveEbene2", "SpeedButton49", "SpeedButton51", "SpeedButton77", "SpeedButton78",
                           "SpeedButton79"};
    for (const char* n : teile) EXPECT_FALSE(sichtbar(n)) << n;
    EXPECT_FALSE(liste_sichtbar());
    dialog<TUnterebeneNeu>([](TUnterebeneNeu& d) { d.ok->click(); });
    f.aktion("NeueFolie1")->trigger();
    ASSERT_EQ(pw.aktuelle_unterebene, 2);
    for (const char* n : teile) EXPECT_TRUE(sichtbar(n)) << n;
    EXPECT_TRUE(liste_sichtbar());
    // A layer of one sub-layer hides them again; back on the first layer they return.
    neue_ebene(f, QStringLiteral("Dach"), QStringLiteral("massstab_100"));
    ASSERT_EQ(pw.aktuelle_ebene, 2);
    // An empty second name is how a layer with a single sub-layer looks in the data, and the state
    // the hiding depends on.
    ASSERT_TRUE(pw.unterebenennamen[2][2].isEmpty());
    for (const char* n : teile) EXPECT_FALSE(sichtbar(n)) << n;
    f.aktion("VorherigerPlanteil1")->trigger();
    for (const char* n : teile) EXPECT_TRUE(sichtbar(n)) << n;
    // Deleting the second sub-layer leaves one: hidden.
    antworten = {platform::Antwort::ja};
    // The prepared yes answers the question before deleting. With the second name gone the layer
    // is back to one sub-layer, and the submenu has to vanish without a layer change.
    f.aktion("AktuelleFolielschen1")->trigger();
    EXPECT_TRUE(pw.unterebenennamen[1][2].isEmpty());
    EXPECT_FALSE(sichtbar("Ebenen1"));
}

TEST_F(Ebenenfenster, EbenenwechselHaeltDieWerkzeugmasseInEchterGroesse)
{
    TFenster& f = bereit();
    // Layer 1 has no scale of its own and takes the drawing's, so this makes it the 1:100 side of
    // the comparison.
    pw.massstab = 100;
    neue_ebene(f, QStringLiteral("Detail"), QStringLiteral("massstab_50"));
    ASSERT_EQ(pw.aktuelle_ebene, 2);
    auto* o = fenster::panels().optionen;
    ASSERT_TRUE(o);
    o->felder_fuer_funktion(model::fnr::abrunden);
    pw.abrundungsradius = 10; // 500 mm real at 1:50
    pw.fasenlaenge = 4;
    pw.konstruktionsabstand = 2;
    o->initabrundenpanel();
    const float gezeigt = o->feld(9)->Value();
    // The field shows real size, that is drawn length times unit factor times scale. With 10 drawn
    // at 1:50 that is 500 mm, converted to the unit in use.
    EXPECT_FLOAT_EQ(gezeigt, float(10 * pw.einheitenfaktor * 50));

    // Cancelled with a selection: nothing changes.
    const int32_t p = linie_auf_aktueller_ebene(0, 10);
    model::auswahlmarke_setzen(p, 1);
    model::auswahl_auswerten();
    // The selection makes the change of layer ask first. Rejecting it must leave the lengths alone
    // too: converting them before the question would already have made 5 out of the 10.
    dialog<TEbeneAktivieren>([](TEbeneAktivieren& d) { d.reject(); });
    f.ebenenliste()->setCurrentIndex(0);
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    EXPECT_DOUBLE_EQ(pw.abrundungsradius, 10);
    // Without this the next change of layer would ask again, with no answer queued to close the
    // dialog.
    model::auswahl_aufheben(pw.funktionsnummer);

    // Onto the 1:100 layer: half the drawn length, the same number in the field.
    f.ebenenliste()->setCurrentIndex(0);
    ASSERT_EQ(pw.aktuelle_ebene, 1);
    // The 500 mm real size is kept: 10 * 50 / 100 = 5. The chamfer goes from 4 to 2 and the
    // distance from 2 to 1 in the same way.
    EXPECT_DOUBLE_EQ(pw.abrundungsradius, 5);
    EXPECT_DOUBLE_EQ(pw.fasenlaenge, 2);
    EXPECT_DOUBLE_EQ(pw.konstruktionsabstand, 1);
    if (o->feld(9)->isVisible()) {
        EXPECT_FLOAT_EQ(o->feld(9)->Value(), gezeigt);
    }
    // A layer of the same scale changes nothing.
    neue_ebene(f, QStringLiteral("Gleich"), QStringLiteral("massstab_100"));
    // Both layers are 1:100, so the factor is 1 and the radius stays at 5; converting with any
    // other remembered scale would show here.
    f.ebenenliste()->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(pw.abrundungsradius, 5);
}

// A fillet radius of 1,5 m and a chamfer of 0,8 m typed on a 1:100 layer
// keep their real size whichever way the current layer's scale changes: its
// edit dialog, the layer manager, the drawing options, a new layer, a macro,
// an opened drawing. The field shows it and the tool uses it. A layer edited
// in the manager that is not the current one changes nothing.
TEST_F(Ebenenfenster, WerkzeuglaengenBleibenBeiJederMassstabsaenderungEcht)
{
    TFenster& f = bereit();
    ASSERT_DOUBLE_EQ(model::ebenenmassstab_wirksam(pw.aktuelle_ebene), 100);
    auto* o = fenster::panels().optionen;
    ASSERT_TRUE(o);
    knopf_klicken("Toolbutton166");
    knopf_klicken("ToolButton90");
    // One length is typed with a comma and the next with a point; the field has to take both as
    // decimal sign.
    tippen(o->feld(8), QStringLiteral("0,8"));
    knopf_klicken("ToolButton95");
    tippen(o->feld(9), QStringLiteral("1.5"));
    // The fillet field stays shown: each change must show in it at once.
    const double f0 = model::anzeigefaktor();
    // The fields hold single precision.
    ASSERT_NEAR(pw.abrundungsradius * f0, 1.5, 1e-6);
    ASSERT_NEAR(pw.fasenlaenge * f0, 0.8, 1e-6);
    // These two are not typed in. Their real size at the start is kept as the reference for each
    // way below.
    const double abstand = pw.konstruktionsabstand * f0, hilfsabstand = pw.hilfslinienabstand * f0;

    // Queues the answer to the layer dialog and opens nothing itself, so the command that brings
    // up the dialog must follow. The box is clicked when its state differs from the wanted one,
    // since a click inverts it; without a button name the scale buttons stay untouched.
    auto bearbeiten = [this](bool zeichnungsmassstab, const char* knopf) {
        dialog<TEbeneNeu>([zeichnungsmassstab, knopf](TEbeneNeu& d) {
            if (d.CheckBox1->isChecked() != zeichnungsmassstab) d.CheckBox1->click();
            if (knopf) d.findChild<QRadioButton*>(QLatin1String(knopf))->click();
            d.ok->click();
        });
    };
    auto manager_bearbeiten = [&f](int ebene) {
        f.aktion("Ebenenmanager1")->trigger();
        auto* m = f.findChild<TEbenenmanager*>();
        ASSERT_TRUE(m);
        // The line is searched by content because the table grows with the layers added on the
        // way. Sub-layer lines carry the same layer number, so the sub-layer 0 picks the layer's
        // own line. Choosing its edit cell opens the dialog that bearbeiten has queued.
        for (int r = 0; r < m->modell()->rowCount(); ++r)
            if (m->modell()->zeile(r).ebene == ebene && m->modell()->zeile(r).unterebene == 0) {
                m->zelle_gewaehlt(r, TEbenenmodell::bearbeiten);
                return;
            }
        FAIL() << "no line of layer " << ebene;
    };
    const QString gespeichert = pfad(QStringLiteral("massstab50.drz"));
    struct Tweg {
        const char* name;
        std::function<void()> tun;
        double massstab; // of the current layer afterwards
    };
    // The ways run in this order on one window, and each starts from what the one before left. The
    // real 1.5 m is drawn as 30 mm at 1:50, 15 at 1:100, 7.5 at 1:200, 75 at 1:20, 3 at 1:500 and
    // 60 at 1:25. Moving or dropping an entry changes the expected scales of those after it.
    const Tweg wege[] = {
        {"Aktuelle Ebene bearbeiten 1:50",
         [&] {
             bearbeiten(false, "massstab_50");
             f.aktion("AktuellenPlanteilbearbeiten1")->trigger();
             // Saved while layer 1 has its own 1:50. The last way opens this file and so comes
             // back from 1:25 to 1:50.
             speicherziel = gespeichert;
             f.aktion("Sichernunter1")->trigger();
         },
         50},
        {"Ebenenmanager: aktuelle Ebene auf den Zeichnungsmaßstab",
         [&] {
             bearbeiten(true, nullptr);
             manager_bearbeiten(1);
         },
         100},
        {"Zeichnungsoptionen 1:200",
         [&] {
             QTimer::singleShot(0, [] {
                 auto* d = qobject_cast<TProjektoptionen*>(QApplication::activeModalWidget());
                 ASSERT_NE(d, nullptr);
                 // The drawing's scale reaches the current layer because the way before put layer
                 // 1 back on it; a layer with a scale of its own would not follow.
                 d->massstabknopf(200)->click();
                 d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
             });
             f.aktion("Projektoptionen1")->trigger();
         },
         200},
        {"Neue Ebene 1:20", [&] { neue_ebene(f, QStringLiteral("Detail"), QStringLiteral("massstab_20")); }, 20},
        {"Ebenenmanager: eine andere Ebene",
         [&] {
             // Layer 1 is edited while the new 1:20 layer is current. The expected scale therefore
             // stays 20, and the 500 shows up in the next way, when layer 1 is activated.
             bearbeiten(false, "massstab_500");
             manager_bearbeiten(1);
         },
         20},
        {"Ebenenwechsel", [&] { f.ebenenliste()->setCurrentIndex(0); }, 500},
        {"Makro", [&] {
             QFile makro(pfad(QStringLiteral("ebene.mak")));
             ASSERT_TRUE(makro.open(QIODevice::WriteOnly));
             // The macro is compiled from source and stored as lines ending in CR LF, then run
             // from the file. It creates a layer of scale 25, which becomes the current one.
             makro.write(makro::quelltext_kompilieren(QStringLiteral("Schnitt 25 CREATELAYER")).join("\r\n").toLatin1() +
                         "\r\n");
             // Closed before the start, so that buffered text is on disk when the macro is read.
             makro.close();
             fenster::fensteranschluesse().makro_starten(makro.fileName());
         },
         25},
        {"Zeichnung öffnen", [&] { f.zeichnung_oeffnen(gespeichert); }, 50},
    };
    for (const Tweg& w : wege) {
        SCOPED_TRACE(w.name);
        w.tun();
        QApplication::processEvents();
        ASSERT_DOUBLE_EQ(model::ebenenmassstab_wirksam(pw.aktuelle_ebene), w.massstab);
        const double fs = model::anzeigefaktor();
        EXPECT_NEAR(pw.abrundungsradius * fs, 1.5, 1e-6);
        EXPECT_NEAR(pw.fasenlaenge * fs, 0.8, 1e-6);
        // These two have not passed through a single-precision field in this test, so they can be
        // held to a tighter tolerance than the typed lengths.
        EXPECT_NEAR(pw.konstruktionsabstand * fs, abstand, 1e-9);
        EXPECT_NEAR(pw.hilfslinienabstand * fs, hilfsabstand, 1e-9);
        EXPECT_TRUE(o->feld(9)->isVisible());
        EXPECT_NEAR(o->feld(9)->Value(), 1.5, 1e-6);
    }
    // None of the ways may have raised a message.
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Ebenenfenster, MassstabsfeldUndRechtsklickAufDieAnzeigeknoepfe)
{
    TFenster& f = bereit();
    auto* panel = f.findChild<QLabel*>("Panel1");
    ASSERT_TRUE(panel);
    // Sends press and release straight to the widget. On release the set of held buttons is empty,
    // as Qt reports it, while the button that caused the event is still named.
    auto klick = [](QWidget* w, Qt::MouseButton k) {
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), k, k, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), k, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(w, &los);
    };
    // Layer without a scale of its own: the drawing options.
    bool optionen = false;
    // The flag proves that the answer really ran: if the click opened nothing, the test would
    // otherwise pass without having seen a dialog.
    dialog<TProjektoptionen>([&](TProjektoptionen& d) {
        optionen = true;
        d.reject();
    });
    klick(panel, Qt::LeftButton);
    EXPECT_TRUE(optionen);
    // With one: the layer dialog.
    neue_ebene(f, QStringLiteral("Detail"), QStringLiteral("massstab_50"));
    bool ebene = false;
    dialog<TEbeneNeu>([&](TEbeneNeu& d) {
        ebene = true;
        d.reject();
    });
    // The same click now leads elsewhere, because the current layer has its own 1:50 and the
    // drawing's scale would not affect it.
    klick(panel, Qt::LeftButton);
    EXPECT_TRUE(ebene);
    // The first activation shows the panel in the bar; hidden later, a new
    // drawing leaves it hidden.
    auto* leiste = f.findChild<QToolBar*>("Panel3");
    QAction* panelaktion = nullptr;
    // Visibility in a tool bar belongs to the action that holds the label, so that action is
    // looked up and used for hiding and checking.
    for (QAction* a : leiste->actions())
        if (leiste->widgetForAction(a) == panel) panelaktion = a;
    ASSERT_TRUE(panelaktion);
    f.FormActivate();
    QApplication::processEvents();
    EXPECT_TRUE(panelaktion->isVisible());
    EXPECT_TRUE(panel->isVisibleTo(leiste));
    EXPECT_LE(panel->height(), leiste->height());
    panelaktion->setVisible(false);
    // Marks the drawing as unchanged, so that making a new one does not stop for a question about
    // saving.
    pw.zeichnung_geaendert = 0;
    f.aktion("Neu1")->trigger();
    EXPECT_FALSE(panelaktion->isVisible());
    // Layer 2 was "Detail" before. Its empty name shows the command took effect; without that the
    // hidden panel above would prove nothing.
    EXPECT_EQ(pw.ebenennamen[2], QString()) << "a new drawing was made";
    panelaktion->setVisible(true);

    // The right button on a display-mode button opens its dialog and leaves the mode.
    const struct {
        const char* knopf;
        bool unterebenen;
    } faelle[] = {{"SpeedButton76", false}, {"SpeedButton79", true}};
    for (const auto& fall : faelle) {
        const uint8_t modus = pw.ebenenanzeigemodus;
        // The click has to go to the button widget itself, since triggering the action would act
        // like the left button and change the mode.
        QWidget* w = leiste->widgetForAction(f.aktion(QString::fromLatin1(fall.knopf)));
        ASSERT_TRUE(w) << fall.knopf;
        bool gezeigt = false;
        dialog<TSichtbareEbenen>([&](TSichtbareEbenen& d) {
            gezeigt = true;
            d.reject();
        });
        klick(w, Qt::RightButton);
        EXPECT_TRUE(gezeigt) << fall.knopf;
        EXPECT_EQ(pw.ebenenanzeigemodus, modus);
    }
}

TEST_F(Ebenenfenster, GeschuetzteEbeneErscheintRotInDerListe)
{
    TFenster& f = bereit();
    const QColor vorher = f.ebenenliste()->palette().color(QPalette::Text);
    f.aktion("AktuelleEbeneschtzen1")->trigger();
    // The colour is read from the combo box's palette, which paints the closed box; the entries of
    // the opened list are covered by the next test.
    EXPECT_EQ(f.ebenenliste()->palette().color(QPalette::Text), QColor(255, 0, 0));
    // Its sub-layers in orange, unless protected themselves.
    EXPECT_EQ(f.unterebenenliste()->palette().color(QPalette::Text), QColor(255, 128, 0));
    f.aktion("AktuelleUnterebeneschtzen1")->trigger();
    // Its own protection outranks the inherited one: the sub-layer turns from orange to red
    // although the layer is still protected.
    EXPECT_EQ(f.unterebenenliste()->palette().color(QPalette::Text), QColor(255, 0, 0));
    f.aktion("AktuelleEbeneschtzen1")->trigger();
    f.aktion("AktuelleUnterebeneschtzen1")->trigger();
    EXPECT_EQ(f.ebenenliste()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_NE(vorher, QColor(255, 0, 0));
}

TEST_F(Ebenenfenster, AufgeklappteListeZeigtGeschuetzteEbeneRot)
{
    // However the user opens it first, the popup paints the entries as the
    // layer states say.
    const std::function<void(QComboBox*)> oeffnen[] = {
        [](QComboBox* l) {
            QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), l->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(l, &e);
        },
        [](QComboBox* l) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
            QApplication::sendEvent(l, &e);
        },
    };
    for (size_t fall = 0; fall < std::size(oeffnen); ++fall) {
        // A window of its own: the first opening is the one that counts.
        fenster.reset();
        TFenster& f = bereit();
        f.aktion("AktuelleEbeneschtzen1")->trigger();
        QComboBox* liste = f.ebenenliste();
        oeffnen[fall](liste);
        QApplication::processEvents();
        ASSERT_TRUE(liste->view()->isVisible()) << fall;
        // Reads the painted pixels instead of the model, so a list that knows the colour but does
        // not paint it is caught. The thresholds leave room for the softened edges of letters:
        // (230, 40, 40) counts, black text does not.
        const QImage bild = liste->view()->viewport()->grab().toImage();
        int rot = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++rot;
            }
        EXPECT_GT(rot, 0) << fall;
        liste->hidePopup();
        // The command toggles, so the protection is switched back here for the next pass to switch
        // it on again.
        f.aktion("AktuelleEbeneschtzen1")->trigger();
    }
}

TEST_F(Ebenenfenster, AllesSichtbarIstSchaltbarUndSperrtDieSichtbarkeitsdialoge)
{
    TFenster& f = bereit();
    QAction* alles = f.aktion("Allesichtbar");
    ASSERT_TRUE(alles->isEnabled());
    EXPECT_TRUE(f.aktion("SichtbarePlanteile1")->isEnabled());
    // The same command switches on and off. While it is on, both the layer and the sub-layer
    // visibility dialogs are greyed, and the second trigger frees them again.
    alles->trigger();
    EXPECT_EQ(pw.alles_sichtbar, 1);
    EXPECT_FALSE(f.aktion("SichtbarePlanteile1")->isEnabled());
    EXPECT_FALSE(f.aktion("SichtbareFolien1")->isEnabled());
    alles->trigger();
    EXPECT_EQ(pw.alles_sichtbar, 0);
    EXPECT_TRUE(f.aktion("SichtbarePlanteile1")->isEnabled());
}

TEST_F(Ebenenfenster, NeueEbeneBietetDenZeichnungsmassstabAn)
{
    TFenster& f = bereit();
    struct Fall {
        double massstab;
        const char* knopf;
    };
    // 1:100 has a button of its own, which must be preselected. 1:80 has none, so the button for a
    // free value is checked and the number stands in the edit field.
    for (const Fall& fall : {Fall{100, "massstab_100"}, Fall{80, "RadioButton4"}}) {
        pw.massstab = fall.massstab;
        QString gewaehlt;
        double feld = 0;
        dialog<TEbeneNeu>([&](TEbeneNeu& d) {
            for (auto* r : d.findChildren<QRadioButton*>())
                if (r->isChecked()) gewaehlt = r->objectName();
            feld = d.edit2->value();
            // Sub-layers 2 and 3 on, 3 emptied; unchecking 4 later greys 5..8.
            d.unterebene_an[0]->click();
            d.unterebene_name[0]->setText(QStringLiteral("Wände"));
            d.unterebene_an[1]->click();
            d.unterebene_name[1]->clear();
            d.unterebene_an[2]->click();
            d.unterebene_an[3]->click();
            d.unterebene_an[2]->click();
            EXPECT_FALSE(d.unterebene_an[3]->isChecked());
            EXPECT_FALSE(d.unterebene_an[4]->isEnabled());
            d.ok->click();
        });
        f.aktion("NeuerPlanteil1")->trigger();
        EXPECT_EQ(gewaehlt, QLatin1String(fall.knopf));
        EXPECT_EQ(feld, fall.massstab);
        // The second pass adds a further layer, so the slot is taken from the current layer and
        // not from a fixed number.
        const int l = pw.aktuelle_ebene;
        EXPECT_EQ(pw.unterebenennamen[size_t(l)][2], QStringLiteral("Wände"));
        // Its name was cleared in the dialog. As an empty name means no sub-layer, the default
        // name has to step in, whereas sub-layer 4 was switched off and stays empty.
        EXPECT_EQ(pw.unterebenennamen[size_t(l)][3], QStringLiteral("Unterebene 3"));
        EXPECT_TRUE(pw.unterebenennamen[size_t(l)][4].isEmpty());
        EXPECT_EQ(pw.ebenenmassstab[size_t(l)], fall.massstab);
        EXPECT_EQ(pw.zeichnung_geaendert, 1);
    }
}

TEST_F(Ebenenfenster, AktivierenMitAuswahlFragtUndMerktSichDieWahl)
{
    TFenster& f = bereit();
    neue_ebene(f, QStringLiteral("B"), QStringLiteral("massstab_50"));
    // Back to layer 1 while nothing is selected, so that this change does not ask.
    f.ebenenliste()->setCurrentIndex(0);
    ASSERT_EQ(pw.aktuelle_ebene, 1);
    const int32_t p = linie_auf_aktueller_ebene(10, 20);
    model::auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;

    // Cancel: layer and selection stay.
    dialog<TEbeneAktivieren>([](TEbeneAktivieren& d) {
        // The settings' defaults: first choice, both boxes checked.
        EXPECT_TRUE(d.wahl[0]->isChecked());
        EXPECT_TRUE(d.CheckBox1->isChecked());
        EXPECT_TRUE(d.CheckBox2->isChecked());
        d.abbrechen->click();
    });
    f.findChild<QAction*>("Ebenenmenue2")->trigger();
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    // The list must agree with the layer that stayed, even though the command for layer 2 was
    // chosen.
    EXPECT_EQ(f.ebenenliste()->currentIndex(), 0);
    EXPECT_EQ(pw.auswahl_vorhanden, 1);

    // Move without copy and without scaling; the choice goes to the settings.
    dialog<TEbeneAktivieren>([](TEbeneAktivieren& d) {
        d.wahl[0]->click();
        d.CheckBox1->setChecked(false);
        d.CheckBox2->setChecked(false);
        d.ok->click();
    });
    f.findChild<QAction*>("Ebenenmenue2")->trigger();
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    std::vector<int> ebenen;
    // Walks through all records but counts those in force, leaving out the ones kept for undo. A
    // single entry on layer 2 proves the move; a copy would have given a 1 and a 2.
    for (int32_t q = 1; q <= pw.einfuegeposition; ++q)
        if (model::objekt_aktuell(q)) ebenen.push_back(ebene_von(q));
    EXPECT_EQ(ebenen, std::vector<int>{2});
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    files::TEbeneAktivierenOpt opt;
    // Reads the ini file back, so the choice must have been written when the dialog closed and not
    // just kept in memory.
    ASSERT_TRUE(files::ini_ebene_aktivieren_lesen(opt));
    EXPECT_EQ(opt.objekttransfer, 0);
    EXPECT_FALSE(opt.anpassen);
    EXPECT_FALSE(opt.kopieren);
    // The next showing opens with what was written.
    bool gesehen = false;
    dialog<TEbeneAktivieren>([&](TEbeneAktivieren& d) {
        gesehen = true;
        EXPECT_FALSE(d.CheckBox1->isChecked());
        EXPECT_FALSE(d.CheckBox2->isChecked());
        d.wahl[2]->click();
        d.ok->click();
    });
    // The move has lifted the selection, so the objects are marked again; without a selection the
    // change below would not ask and gesehen would stay false.
    for (int32_t q = 1; q <= pw.einfuegeposition; ++q)
        if (model::objekt_aktuell(q)) model::auswahlmarke_setzen(q, 1);
    pw.auswahl_vorhanden = 1;
    f.ebenenliste()->setCurrentIndex(0);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    ASSERT_TRUE(files::ini_ebene_aktivieren_lesen(opt));
    EXPECT_EQ(opt.objekttransfer, 2);
}

TEST_F(Ebenenfenster, SchutzSperrtAuswahlbefehleUndHebtDieAuswahlAuf)
{
    TFenster& f = bereit();
    const int32_t p = linie_auf_aktueller_ebene(0, 10);
    model::auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    f.aktion("AktuelleEbeneschtzen1")->trigger();
    EXPECT_EQ(pw.ebenenschutz[1], 1);
    // Protecting a layer drops a selection on it at once, so that no command can still change its
    // objects.
    EXPECT_EQ(pw.auswahl_vorhanden, 0);
    EXPECT_FALSE(f.aktion("AktiverPlanteil1")->isEnabled());
    EXPECT_FALSE(f.aktion("AktiveEbene2")->isEnabled());
    EXPECT_TRUE(f.aktion("AktuelleEbeneschtzen1")->isChecked());
    f.aktion("AktuelleEbeneschtzen1")->trigger();
    EXPECT_EQ(pw.ebenenschutz[1], 0);
    EXPECT_TRUE(f.aktion("AktiverPlanteil1")->isEnabled());
    // The sub-layer's own protection greys only the sub-layer commands.
    f.aktion("AktuelleUnterebeneschtzen1")->trigger();
    // Layers and sub-layers share one table: a layer lies at its own number, a sub-layer at layer
    // * 64 + sub-layer. Sub-layer 1 of layer 1 is therefore entry 65.
    EXPECT_EQ(pw.ebenenschutz[64 + 1], 1);
    EXPECT_TRUE(f.aktion("AktiverPlanteil1")->isEnabled());
    EXPECT_FALSE(f.aktion("AktiveEbene2")->isEnabled());
}

TEST_F(Ebenenfenster, EbeneBearbeitenSkaliertIhreObjekteMitUndo)
{
    TFenster& f = bereit();
    pw.massstab = 100;
    // With the origin at 0 the scaling is a plain factor on the coordinates, without an added
    // shift.
    pw.nullpunkt_x = pw.nullpunkt_y = 0;
    linie_auf_aktueller_ebene(10, 20);
    auto x1 = [] {
        // Searches for the line in force instead of keeping a record number, since scaling with
        // undo and undoing it can change which record counts. Without a line it gives -1, which
        // fits neither expected value.
        for (int32_t q = 1; q <= pw.einfuegeposition; ++q)
            if (model::objekt_aktuell(q))
                if (const auto* l = model::linie_datensatz(q)) return l->x1;
        return -1.0;
    };
    const double vorher = x1();
    dialog<TEbeneNeu>([](TEbeneNeu& d) {
        EXPECT_TRUE(d.CheckBox1->isChecked());
        // Checked means the layer uses the drawing's scale. It has to be switched off before the
        // layer can take its own 1:50.
        d.CheckBox1->click();
        d.findChild<QRadioButton*>("massstab_50")->click();
        d.Edit1->setText(QStringLiteral("Grundriss"));
        d.CheckBox8->setChecked(true);
        d.ok->click();
    });
    f.aktion("AktuellenPlanteilbearbeiten1")->trigger();
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Grundriss"));
    EXPECT_EQ(f.ebenenliste()->itemText(0), QStringLiteral("Grundriss"));
    EXPECT_EQ(pw.ebenenmassstab[1], 50);
    EXPECT_EQ(pw.ebenenschutz[1], 1);
    // 1:100 to 1:50 about the origin at 0: twice as far from it.
    EXPECT_DOUBLE_EQ(x1(), 2 * vorher);
    // Undo brings the coordinates back although the same dialog has protected the layer.
    f.aktion("Undo1")->trigger();
    EXPECT_DOUBLE_EQ(x1(), vorher);
}

TEST_F(Ebenenfenster, SichtbareEbenenSchreibtModusUndMarken)
{
    TFenster& f = bereit();
    neue_ebene(f, QStringLiteral("B"), QStringLiteral("massstab_100"));
    neue_ebene(f, QStringLiteral("C"), QStringLiteral("massstab_100"));
    dialog<TSichtbareEbenen>([](TSichtbareEbenen& d) {
        ASSERT_EQ(d.liste->count(), 3);
        // The third mode shows chosen layers, and with it the list becomes usable. Entry 1 of the
        // list is layer 2, so its mark ends up in ebenensichtbarkeit[2].
        d.modus[2]->click();
        EXPECT_TRUE(d.liste->isEnabled());
        d.liste->item(1)->setSelected(true);
        d.grau->setChecked(true);
        d.ok->click();
    });
    f.aktion("SichtbarePlanteile1")->trigger();
    EXPECT_EQ(pw.ebenenanzeigemodus, 2);
    EXPECT_EQ(pw.ebenensichtbarkeit[2], 1);
    EXPECT_EQ(pw.ebenensichtbarkeit[1], 0);
    EXPECT_EQ(pw.inaktive_ebenen_grau, 1);
    EXPECT_TRUE(f.aktion("SpeedButton76")->isChecked());
    // Mode 1 keeps the marks for a later mode 2; the bar's button sets mode 0.
    dialog<TSichtbareEbenen>([](TSichtbareEbenen& d) {
        // The dialog opens with the marks stored by the previous showing.
        EXPECT_TRUE(d.liste->item(1)->isSelected());
        d.modus[1]->click();
        d.ok->click();
    });
    f.aktion("SichtbarePlanteile1")->trigger();
    EXPECT_EQ(pw.ebenenanzeigemodus, 1);
    EXPECT_EQ(pw.ebenensichtbarkeit[2], 1);
    f.aktion("SpeedButton74")->trigger();
    EXPECT_EQ(pw.ebenenanzeigemodus, 0);
    EXPECT_TRUE(f.aktion("SpeedButton74")->isChecked());
    EXPECT_FALSE(f.aktion("SpeedButton76")->isChecked());
}

TEST_F(Ebenenfenster, SortierenTauschtUndMarkiertDieZeichnungGeaendert)
{
    TFenster& f = bereit();
    neue_ebene(f, QStringLiteral("B"), QStringLiteral("massstab_100"));
    const int32_t p = linie_auf_aktueller_ebene(0, 1);
    // Cleared because creating the layer and the line may have set it; the 1 at the end must come
    // from the sorting.
    pw.zeichnung_geaendert = 0;
    dialog<TEbenenSortieren>([](TEbenenSortieren& d) {
        EXPECT_FALSE(d.hoch->isEnabled());
        d.liste->item(1)->setSelected(true);
        EXPECT_TRUE(d.hoch->isEnabled());
        // B is the last of two entries, so it can go up but not down. After the move the two
        // buttons swap their states.
        EXPECT_FALSE(d.runter->isEnabled());
        d.hoch->click();
        EXPECT_EQ(d.liste->item(0)->text(), QStringLiteral("B"));
        EXPECT_FALSE(d.hoch->isEnabled());
        EXPECT_TRUE(d.runter->isEnabled());
        d.schliessen->click();
    });
    f.aktion("Ebenensortieren1")->trigger();
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("B"));
    EXPECT_EQ(f.ebenenliste()->itemText(0), QStringLiteral("B"));
    // The current layer is still B, now under number 1, and the line drawn on it is renumbered
    // along with it. Exchanging the names alone would leave the objects on the wrong layer.
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    EXPECT_EQ(ebene_von(p), 1);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
}

TEST_F(Ebenenfenster, EbeneLoeschenFragtUndSchliesstDieLuecke)
{
    TFenster& f = bereit();
    neue_ebene(f, QStringLiteral("B"), QStringLiteral("massstab_100"));
    neue_ebene(f, QStringLiteral("C"), QStringLiteral("massstab_100"));
    f.ebenenliste()->setCurrentIndex(1);
    // With a no nothing may be removed; the yes below then deletes layer 2.
    antworten = {platform::Antwort::nein};
    f.aktion("AktuellenPlanteillschen1")->trigger();
    EXPECT_EQ(model::ebenen_zaehlen(), 3);
    antworten = {platform::Antwort::ja};
    f.aktion("AktuellenPlanteillschen1")->trigger();
    EXPECT_EQ(model::ebenen_zaehlen(), 2);
    // C moves from slot 3 into the freed slot 2, so that names stay without a gap. The list loses
    // an entry and the third menu entry disappears.
    EXPECT_EQ(pw.ebenennamen[2], QStringLiteral("C"));
    EXPECT_EQ(f.ebenenliste()->count(), 2);
    EXPECT_FALSE(f.findChild<QAction*>("Ebenenmenue3")->isVisible());
}

TEST_F(Ebenenfenster, AktuelleEbeneExportierenSchreibtNurIhreObjekte)
{
    TFenster& f = bereit();
    linie_auf_aktueller_ebene(0, 1);
    neue_ebene(f, QStringLiteral("B"), QStringLiteral("massstab_100"));
    linie_auf_aktueller_ebene(5, 6);
    // One line lies on layer 1 and two on B. Finding 2 in the file rules out both an export of
    // everything, with 3, and one of the wrong layer, with 1.
    linie_auf_aktueller_ebene(7, 8);
    pw.zeichnung_geaendert = 1;
    const QString ziel = pfad("ebene.drz");
    QString titel;
    // Stands in for the file dialog: it notes the title and names the target without showing a
    // window.
    fenster::fensteranschluesse().exportdialog = [&](const QString& t, const QString&, const QString&, int&) {
        titel = t;
        return ziel;
    };
    f.aktion("AktuellenPlanteilspeichern1")->trigger();
    EXPECT_EQ(titel, QStringLiteral("Aktuelle Ebene exportieren"));
    // The restriction to one layer must end with the export, or the next ordinary save would write
    // part of the drawing. The drawing also stays marked as changed, since an export is no save.
    EXPECT_EQ(pw.export_nur_ebene, 0);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    ASSERT_TRUE(QFileInfo::exists(ziel));
    // Reading puts the file's content in place of the open drawing, so the loop below counts what
    // was written.
    files::zeichnungsdatei_lesen(ziel);
    int linien = 0;
    for (int32_t q = 1; q <= pw.einfuegeposition; ++q)
        if (model::objekt_aktuell(q) && model::linie_datensatz(q)) ++linien;
    EXPECT_EQ(linien, 2);
}

TEST_F(Ebenenfenster, EbeneUndUnterebeneAlsDxfExportieren)
{
    TFenster& f = bereit();
    linie_auf_aktueller_ebene(0, 1);
    dialog<TUnterebeneNeu>([](TUnterebeneNeu& d) { d.ok->click(); });
    f.aktion("NeueFolie1")->trigger();
    ASSERT_EQ(pw.aktuelle_unterebene, 2);
    linie_auf_aktueller_ebene(5, 6);
    linie_auf_aktueller_ebene(7, 8);
    neue_ebene(f, QStringLiteral("B"), QStringLiteral("massstab_100"));
    linie_auf_aktueller_ebene(9, 10);
    // Going back to layer 1 also brings back its sub-layer 2, the one last used there. Both
    // exports below depend on this.
    f.ebenenliste()->setCurrentIndex(0);
    ASSERT_EQ(pw.aktuelle_ebene, 1);
    ASSERT_EQ(pw.aktuelle_unterebene, 2);
    int index_gesehen = 0;
    QString ziel;
    // The target is captured by reference, so the loop can name another file for each export. The
    // index is noted as it comes in, before a dialog could change it.
    fenster::fensteranschluesse().exportdialog = [&](const QString&, const QString&, const QString&, int& index) {
        index_gesehen = index;
        return ziel;
    };
    // The export dialog starts on DXF; the file holds only the chosen part.
    const struct {
        const char* befehl;
        const char* datei;
        size_t linien;
    } faelle[] = {{"AktuelleFoliespeichern1", "unterebene.dxf", 2}, {"AktuellenPlanteilspeichern1", "ebene.dxf", 3}};
    for (const auto& fall : faelle) {
        ziel = pfad(QString::fromLatin1(fall.datei));
        f.aktion(QString::fromLatin1(fall.befehl))->trigger();
        EXPECT_EQ(index_gesehen, 1) << fall.befehl;
        // Both restrictions must be lifted after each export; one left over would cut the next one
        // short.
        EXPECT_EQ(pw.export_nur_ebene + pw.export_nur_unterebene, 0);
        files::Tcadzeichnung z;
        ASSERT_TRUE(files::cad_datei_lesen(ziel, z)) << fall.datei;
        size_t linien = 0;
        for (const auto& e : z.modell) linien += e.art == files::Tcadart::linie;
        EXPECT_EQ(linien, fall.linien) << fall.datei;
    }
}

} // namespace

namespace {

// Adds nothing of its own; it gives the layer manager's tests a suite name while the helpers above
// stay in use.
class Ebenenmanagerfenster : public Ebenenfenster {};

TEST_F(Ebenenmanagerfenster, TabelleUndKlickregeln)
{
    TFenster& f = bereit();
    neue_ebene(f, QStringLiteral("Erdgeschoss"), QStringLiteral("massstab_50"));
    dialog<TUnterebeneNeu>([](TUnterebeneNeu& d) {
        d.Edit1->setText(QStringLiteral("Möbel"));
        d.ok->click();
    });
    f.aktion("NeueFolie1")->trigger();
    neue_ebene(f, QStringLiteral("Dach"), QStringLiteral("massstab_200"));
    ASSERT_TRUE(f.aktion("Ebenenmanager1")->isEnabled());
    f.aktion("Ebenenmanager1")->trigger();
    auto* m = f.findChild<TEbenenmanager*>();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->isVisible());
    TEbenenmodell* mo = m->modell();
    // Layer 1 + its sub-layer, layer 2 + two sub-layers, layer 3 + one.
    ASSERT_EQ(mo->rowCount(), 7);
    auto text = [mo](int r, int c) { return mo->data(mo->index(r, c), Qt::DisplayRole).toString(); };
    EXPECT_EQ(text(2, TEbenenmodell::bezeichnung), QStringLiteral("Erdgeschoss"));
    EXPECT_EQ(text(2, TEbenenmodell::massstab), QStringLiteral("M 1:50"));
    EXPECT_EQ(text(4, TEbenenmodell::bezeichnung), QStringLiteral("Möbel"));
    // True for the first of the two sub-layers of layer 2, false for the single sub-layer of layer
    // 1, which has no other to change places with.
    EXPECT_TRUE(mo->zeile(3).sortierzeile);
    EXPECT_FALSE(mo->zeile(1).sortierzeile);

    // A click on the name of layer 2 activates it; the main window follows.
    m->zelle_gewaehlt(2, TEbenenmodell::bezeichnung);
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    EXPECT_EQ(f.ebenenliste()->currentIndex(), 1);
    // Sub-layer 1 of the current layer by its name.
    m->zelle_gewaehlt(3, TEbenenmodell::bezeichnung);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    // Protection of layer 3 by its padlock; its sub-layer shows the grey one.
    m->zelle_gewaehlt(5, TEbenenmodell::geschuetzt);
    EXPECT_EQ(pw.ebenenschutz[3], 1);
    // Grey stands for protection taken over from the layer; the sub-layer's own entry in the table
    // stays 0.
    EXPECT_EQ(TEbenenmodell::schloss(mo->zeile(6)), Tschloss::grau);
    // The sub-layer of a protected layer cannot be switched.
    m->zelle_gewaehlt(6, TEbenenmodell::geschuetzt);
    // Entry 3 * 64 + 1 = 193 belongs to sub-layer 1 of layer 3.
    EXPECT_EQ(pw.ebenenschutz[3 * 64 + 1], 0);
    // Eyes switch only in mode 2.
    f.aktion("SpeedButton75")->trigger();
    // Outside mode 2 the click on the eye must leave the stored mark as it is. The same click is
    // repeated after the mode has changed and then sets it.
    m->zelle_gewaehlt(0, TEbenenmodell::sichtbar);
    EXPECT_EQ(pw.ebenensichtbarkeit[1], 0);
    m->modusknopf[2]->trigger();
    EXPECT_EQ(pw.ebenenanzeigemodus, 2);
    EXPECT_TRUE(f.aktion("SpeedButton76")->isChecked());
    m->zelle_gewaehlt(0, TEbenenmodell::sichtbar);
    EXPECT_EQ(pw.ebenensichtbarkeit[1], 1);
    bool schaltbar = false;
    // The second argument is filled by the call and tells whether the eye reacts to a click.
    EXPECT_EQ(TEbenenmodell::auge(mo->zeile(0), schaltbar), Tauge::blau);
    EXPECT_TRUE(schaltbar);
    // The current layer's line shows a fixed grey eye.
    EXPECT_EQ(TEbenenmodell::auge(mo->zeile(2), schaltbar), Tauge::grau);
    // The current layer is shown in any case, so its eye offers nothing to switch.
    EXPECT_FALSE(schaltbar);
    // The sub-layer mode steps 0 -> 1 -> 2 on the layer line.
    pw.unterebenenanzeigemodus[2] = 0;
    m->zelle_gewaehlt(2, TEbenenmodell::ue);
    EXPECT_EQ(pw.unterebenenanzeigemodus[2], 1);
    // Layer 2 is the current one, so the layer bar's button has to follow the mode set in the
    // manager.
    EXPECT_TRUE(f.aktion("SpeedButton78")->isChecked());
    // Commands elsewhere refill the open manager.
    f.aktion("AktuelleEbeneschtzen1")->trigger();
    EXPECT_EQ(text(2, TEbenenmodell::geschuetzt), QStringLiteral("geschützt"));

    // Saves a picture of the manager when the environment variable names a file; an ordinary run
    // skips this block.
    if (const QString bild = qEnvironmentVariable("DRALMIN_EBENENMANAGER_BILD"); !bild.isEmpty()) {
        m->resize(520, 320);
        QApplication::processEvents();
        m->grab().save(bild);
    }

    // Its placement is kept for the next start.
    m->setGeometry(40, 50, 480, 400);
    m->close();
    EXPECT_FALSE(f.aktion("Ebenenmanager1")->isChecked());
    // Compared with the width the window really has, not with the 480 asked for, because the
    // window may not get the size it requested.
    EXPECT_EQ(platform::registry_lesen(QStringLiteral("Ebenenmanager"), QStringLiteral("Width"), QString()),
              QString::number(m->geometry().width()));
}

// "&Hilfe" shows its topic through the help hook; "<" switches to the
// reduced window without help and scale, ">" back.
TEST_F(Ebenenmanagerfenster, HilfeUndReduzierterModus)
{
    TFenster& f = bereit();
    std::vector<int> themen;
    // The hook collects the topics instead of showing help. Comparing the whole list also shows
    // that the command asked for help exactly once.
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    f.aktion("Ebenenmanager1")->trigger();
    auto* m = f.findChild<TEbenenmanager*>();
    ASSERT_TRUE(m);
    m->hilfe->trigger();
    EXPECT_EQ(themen, std::vector<int>{10306});
    auto* massstab = m->findChild<QLabel*>(QStringLiteral("Zeichnungsmassstab"));
    ASSERT_TRUE(massstab);
    // The same action leads into the reduced window and back. Its label names the direction of the
    // next switch, and whatever was hidden has to come back on the second trigger.
    m->modus->trigger();
    EXPECT_TRUE(m->reduziert());
    EXPECT_EQ(m->modus->text(), ">");
    EXPECT_FALSE(m->hilfe->isVisible());
    EXPECT_TRUE(massstab->isHidden());
    EXPECT_TRUE(m->tabelle()->isColumnHidden(TEbenenmodell::massstab));
    m->modus->trigger();
    EXPECT_FALSE(m->reduziert());
    EXPECT_EQ(m->modus->text(), "<");
    EXPECT_TRUE(m->hilfe->isVisible());
    EXPECT_FALSE(massstab->isHidden());
    EXPECT_FALSE(m->tabelle()->isColumnHidden(TEbenenmodell::massstab));
    m->close();
}

} // namespace

namespace {

// "Neue Ebene..." starts with nothing selected, whether the line was picked
// by a click (its edit points shown) or by a frame: the selection commands
// are grey, and going back to the first layer asks nothing.
TEST_F(Ebenenfenster, NeueEbeneHebtDieAuswahlAuf)
{
    for (const bool per_klick : {true, false}) {
        SCOPED_TRACE(per_klick ? "click" : "frame");
        // The window goes first, while the state it uses still holds; then the state is reset and
        // the set-up repeated, so the second way starts like a fresh test.
        fenster.reset();
        platform::alle_zustaende_zuruecksetzen();
        SetUp();
        // Takes the base class's start, whose mouse helpers are used for the selection here.
        TFenster& f = Fenstertest::bereit();
        pw.blattdarstellung = 0;
        model::schritt_beginnen();
        // The line runs from 100 to 300 at height 200. The click at (200, 200) meets its middle,
        // and the frame from (80, 180) to (320, 220) encloses it completely.
        model::linie_hinzufuegen(0, 100, 200, 300, 200);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        const int32_t p = pw.einfuegeposition;
        f.Figurzeichnen();
        knopf("Toolbutton9");
        auto klick = [this](int x, int y) { einzelklick(x, y); };
        if (per_klick) {
            klick(200, 200);
        } else {
            maus(QEvent::MouseMove, 80, 180);
            maus(QEvent::MouseButtonPress, 80, 180);
            // The steps go to 140, 200, 260 and 320 across, so the last move ends where the button
            // is released.
            for (int i = 1; i <= 4; ++i) maus(QEvent::MouseMove, 80 + 60 * i, 180 + 10 * i);
            maus(QEvent::MouseButtonRelease, 320, 220);
        }
        ASSERT_TRUE(model::auswahlmarke_lesen(p));
        // Called by hand to bring the commands up to date at once instead of waiting for the
        // timer.
        f.Timer6Timer();
        ASSERT_TRUE(f.aktion("MarkiertenBereich1")->isEnabled());

        neue_ebene(f, QStringLiteral("B"), QStringLiteral("massstab_50"));
        ASSERT_EQ(pw.aktuelle_ebene, 2);
        EXPECT_FALSE(model::auswahlmarke_lesen(p));
        // The mark on the line and the drawing-wide selection state must both be gone; one left
        // behind would keep commands enabled or make the change of layer ask.
        EXPECT_EQ(pw.auswahl_vorhanden, 0);
        EXPECT_EQ(pw.einzelobjekt_bearbeitung, 0);
        f.Timer6Timer();
        for (const char* n : {"MarkiertenBereich1", "Spiegeln1", "Drehen1", "Toolbutton144"})
            EXPECT_FALSE(f.aktion(QLatin1String(n))->isEnabled()) << n;

        bool gefragt = false;
        // The helper dialog() would fail here, because it demands a dialog and none is expected.
        // This timer merely notes one and cancels it, so that a wrong question ends in a failed
        // check and not in a test that hangs.
        QTimer::singleShot(0, [&gefragt] {
            if (auto* d = qobject_cast<TEbeneAktivieren*>(QApplication::activeModalWidget())) {
                gefragt = true;
                d->abbrechen->click();
            }
        });
        f.aktion("VorherigerPlanteil1")->trigger();
        // Without a dialog no event loop has run yet, so the timer is fired here, while gefragt
        // still exists.
        QApplication::processEvents();
        EXPECT_FALSE(gefragt);
        EXPECT_EQ(pw.aktuelle_ebene, 1);
        uint8_t e = 0;
        model::ebene_lesen(p, e);
        EXPECT_EQ(e, 1) << "the line stays where it was";
    }
}

// The layer menu of a drawing with 44 layers: the 33rd entry heads a second
// column beside the first and every entry lies on the screen; a click on
// an entry of the second column, or the keys to it, make that layer
// current and close the menus.
TEST_F(Ebenenfenster, EbenenmenueBeginntBeiEintrag33EineZweiteSpalte)
{
    TFenster& f = bereit();
    // Writes the names straight into the data; the menu learns of them through ebenen_auffrischen
    // in the loop below.
    for (int l = 1; l <= 44; ++l) pw.ebenennamen[size_t(l)] = QStringLiteral("Geschoss %1").arg(l);
    QMenu* menue = f.menue(QStringLiteral("AktuellerPlanteil1"));
    ASSERT_NE(menue, nullptr);
    // Where an entry shows, on the screen, and the widget that takes its clicks.
    auto ort = [menue](int i) -> std::pair<QRect, QWidget*> {
        auto* a = menue->findChild<QAction*>(QStringLiteral("Ebenenmenue%1").arg(i));
        if (!a) return {};
        if (menue->actions().contains(a)) {
            const QRect r = menue->actionGeometry(a);
            return {QRect(menue->mapToGlobal(r.topLeft()), r.size()), menue};
        }
        for (QObject* o : a->associatedObjects()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == menue || !w->isVisible()) continue;
            QRect r;
            QMetaObject::invokeMethod(w, "eintragsrechteck", Qt::DirectConnection, Q_RETURN_ARG(QRect, r),
                                      Q_ARG(QAction*, a));
            if (!r.isEmpty()) return {QRect(w->mapToGlobal(r.topLeft()), r.size()), w};
        }
        return {};
    };
    auto taste = [](QWidget* w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    struct Weg {
        const char* was;
        std::function<void()> waehlen; // layer 40 from the open menu
    };
    const Weg wege[] = {
        {"click",
         [&] {
             const auto [ziel, flaeche] = ort(40);
             ASSERT_NE(flaeche, nullptr);
             // The place is known in screen coordinates and is turned into those of the widget
             // that takes the click, which differs between the two columns.
             const QPointF punkt = flaeche->mapFromGlobal(QPointF(ziel.center()));
             // The pointer moves onto the entry first, as a hand would do it, so that the press
             // finds it already chosen. Held buttons are reported during the press alone.
             for (QEvent::Type typ : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                 const bool bewegung = typ == QEvent::MouseMove;
                 QMouseEvent e(typ, punkt, flaeche->mapToGlobal(punkt), bewegung ? Qt::NoButton : Qt::LeftButton,
                               typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                 QApplication::sendEvent(flaeche, &e);
             }
         }},
        {"keys",
         [&] {
             // Down into the entries (the current one, layer 1), Right to
             // the second column's top, Down to layer 40, Return.
             taste(menue, Qt::Key_Down);
             // Asked after the first key, since that key decides which widget holds the entries'
             // focus; the remaining keys go there.
             QWidget* fokus = QApplication::focusWidget();
             ASSERT_NE(fokus, nullptr);
             taste(fokus, Qt::Key_Right);
             // Right lands on entry 33, and seven steps down lead to 33 + 7 = 40.
             for (int i = 33; i < 40; ++i) taste(fokus, Qt::Key_Down);
             taste(fokus, Qt::Key_Return);
         }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.was);
        // Both ways begin at layer 1. Otherwise the second would start on 40, where the first one
        // ended, and could pass without choosing anything.
        pw.aktuelle_ebene = 1;
        f.ebenen_auffrischen();
        menue->popup(f.mapToGlobal(QPoint(40, 40)));
        QApplication::processEvents();
        ASSERT_TRUE(menue->isVisible());
        // The positions are taken while the menu is open, since they exist as screen places just
        // then. Entries 32 and 33 lie on either side of the column break.
        const QRect erster = ort(1).first, vor_bruch = ort(32).first, nach_bruch = ort(33).first;
        ASSERT_FALSE(erster.isEmpty());
        ASSERT_FALSE(nach_bruch.isEmpty());
        EXPECT_EQ(vor_bruch.left(), erster.left()) << "entry 32 ends the first column";
        EXPECT_GE(nach_bruch.left(), erster.right()) << "entry 33 starts the second column";
        EXPECT_EQ(nach_bruch.top(), erster.top());
        const QRect bildschirm = menue->screen()->availableGeometry();
        for (int l = 1; l <= 44; ++l) EXPECT_TRUE(bildschirm.contains(ort(l).first)) << l;
        EXPECT_TRUE(ort(45).first.isEmpty()) << "a layer without a name has no entry";

        w.waehlen();
        QApplication::processEvents();
        EXPECT_EQ(pw.aktuelle_ebene, 40);
        EXPECT_FALSE(menue->isVisible());
        EXPECT_TRUE(f.findChild<QAction*>(QStringLiteral("Ebenenmenue40"))->isChecked());
        // Closes a menu that stayed open after a failed check, so it does not disturb the next
        // way.
        if (menue->isVisible()) menue->hide();
    }
}

} // namespace
