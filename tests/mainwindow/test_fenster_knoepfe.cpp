// The main window's buttons as the mouse reaches them: what a right press
// on a button opens, and what a press does in the context-help mode.

#include "fenster_test.h"
#include "files/dateiwerte.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/fenster_drucken.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "measure/forms/vermassung_form.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

using model::pw;

namespace {

class Knoepfe : public Fenstertest {
protected:
    // The visible button showing an action.
    QToolButton* knopf_von(const char* name) const
    {
        QAction* a = fenster->aktion(QLatin1String(name));
        if (!a) return nullptr;
        for (QObject* o : a->associatedObjects())
            if (auto* t = qobject_cast<QToolButton*>(o); t && t->isVisible()) return t;
        return nullptr;
    }
    // A right press and release on a control as the window system delivers
    // them, with the context-menu request that follows a right press.
    static void rechtsklick(QWidget* k)
    {
        const QPointF mitte = QRectF(k->rect()).center();
        const QPoint global = k->mapToGlobal(mitte.toPoint());
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, QPointF(global), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(k, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, QPointF(global), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(k, &los);
        QContextMenuEvent menue(QContextMenuEvent::Mouse, mitte.toPoint(), global);
        QApplication::sendEvent(k, &menue);
        QApplication::processEvents();
    }
    // A menu popped up by the window (the bars' menu), closed again.
    bool menue_offen() const
    {
        bool offen = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) {
                offen = true;
                m->close();
            }
        return offen;
    }
};

// A right press on "Bemaßungsfunktionen" opens the dimension settings, on
// "Neue Zeichnung" the drawing options and on "Drucken" the printer set-up;
// the bars' own menu does not show, and the left button does what it did.
TEST_F(Knoepfe, RechtsklickOeffnetDieEinstellungenDesKnopfes)
{
    TFenster& f = bereit();
    int eingerichtet = 0;
    fenster::druckdialoganschluesse().seite_einrichten = [&eingerichtet](QPrinter&) { ++eingerichtet; };
    struct Tfall {
        const char* knopf;
        std::function<bool(QWidget*)> erwartet; // the modal dialog that opened
    };
    const Tfall faelle[] = {
        {"Toolbutton167", [](QWidget* d) { return qobject_cast<TVermassung*>(d) != nullptr; }},
        {"ToolButton1", [](QWidget* d) { return qobject_cast<TProjektoptionen*>(d) != nullptr; }},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        QToolButton* k = knopf_von(fall.knopf);
        ASSERT_NE(k, nullptr);
        bool gezeigt = false;
        im_dialog<QDialog>([&](QDialog& d) {
            gezeigt = fall.erwartet(&d);
            d.reject();
        });
        rechtsklick(k);
        EXPECT_TRUE(gezeigt);
        EXPECT_FALSE(menue_offen());
    }
    const int16_t funktion = pw.funktionsnummer;
    QToolButton* drucken = knopf_von("ToolButton4");
    ASSERT_NE(drucken, nullptr);
    rechtsklick(drucken);
    EXPECT_EQ(eingerichtet, 1);
    EXPECT_FALSE(menue_offen());
    // The right press chose no tool group.
    EXPECT_EQ(pw.funktionsnummer, funktion);
    EXPECT_FALSE(f.aktion("Toolbutton167")->isChecked());
    EXPECT_TRUE(meldungen.empty());
}

// A right click on a control does the control's own right-click work, or
// nothing where it has none; the bars' menu opens on their free space only.
// Over a control it covered the panel and took the next click, so a second
// pen combination stored right after was lost.
TEST_F(Knoepfe, RechtsklickAufEinBedienelementOeffnetNichtDasLeistenmenue)
{
    TFenster& f = bereit();
    fenster::panelanschluesse().farbe_waehlen = [](TColor) -> std::optional<TColor> { return TColor(0x00336699); };
    pw.texturordner = pfad(QStringLiteral("Texturen/"));
    auto belegt = [](int n) { return [n] { return pw.stiftkombinationen[size_t(n)].name == QStringLiteral("belegt"); }; };
    const bool raster = pw.rasterfang != 0, winkelraster = pw.winkelraster != 0;
    struct Tfall {
        const char* gruppe;            // tool group chosen before, nullptr: as it is
        const char* element;           // the control clicked
        std::function<bool()> gewirkt; // its own right click did what it does
    };
    const Tfall faelle[] = {
        {"Toolbutton161", "SpeedButton85", belegt(1)},
        {nullptr, "SpeedButton86", belegt(2)},
        {"Toolbutton165", "SpeedButton87", belegt(3)},
        {nullptr, "color3a", [] { return pw.farbpalette[3] == TColor(0x00336699); }},
        // "#" and "∠" open the grid settings, which have no action yet.
        {nullptr, "ToolButton11", [&] { return (pw.rasterfang != 0) == raster; }},
        {nullptr, "ToolButton185", [&] { return (pw.winkelraster != 0) == winkelraster; }},
        // "Bearbeitungsfunktionen" opens "Aus&wahl...", which has no action.
        {nullptr, "Toolbutton158", [&] { return !f.aktion(QStringLiteral("Toolbutton158"))->isChecked(); }},
        {"Toolbutton163", "SpeedButton36",
         [] { return files::dateiwerte.texturbibliotheksordner[1] == pw.texturordner; }},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.element);
        if (fall.gruppe) knopf_klicken(fall.gruppe);
        if (QLatin1String(fall.element) == QLatin1String("SpeedButton36")) {
            // The texture list shows with areas filled by a texture.
            auto* fuellung = f.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            ASSERT_NE(fuellung, nullptr);
            fuellung->setCurrentIndex(2);
            emit fuellung->activated(2);
            QApplication::processEvents();
        }
        QWidget* w = knopf_von(fall.element);
        if (!w) w = f.findChild<QWidget*>(QLatin1String(fall.element));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        rechtsklick(w);
        EXPECT_FALSE(menue_offen());
        EXPECT_TRUE(fall.gewirkt());
    }

    // The free space of the tool bar beside its buttons still has the menu.
    auto* leiste = f.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_NE(leiste, nullptr);
    QPoint frei(-1, -1);
    for (int x = leiste->width() - 2; x > 0 && frei.x() < 0; --x)
        if (!leiste->childAt(x, leiste->height() / 2)) frei = QPoint(x, leiste->height() / 2);
    ASSERT_GE(frei.x(), 0) << "no free space on the tool bar";
    QContextMenuEvent menue(QContextMenuEvent::Mouse, frei, leiste->mapToGlobal(frei));
    QApplication::sendEvent(leiste, &menue);
    QApplication::processEvents();
    EXPECT_TRUE(menue_offen());
}

// In the context-help mode a tool or group button shows its topic and stays
// up: the tool that runs keeps its pressed button. "Zeichnung speichern
// unter..." shows its topic instead of the save dialog and ends the mode.
TEST_F(Knoepfe, KontexthilfeDruecktKeinenKnopfUndOeffnetKeinenDialog)
{
    TFenster& f = bereit();
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    knopf_klicken("Toolbutton161");
    knopf_klicken("ToolButton119");
    ASSERT_EQ(pw.funktionsnummer, 1);
    ASSERT_TRUE(f.aktion("ToolButton119")->isChecked());

    knopf_klicken("ToolButton50");
    ASSERT_TRUE(f.hilfemodus_abfragen());
    knopf_klicken("ToolButton28"); // "Kreis"
    EXPECT_EQ(themen, std::vector<int>{1311});
    EXPECT_FALSE(f.aktion("ToolButton28")->isChecked());
    EXPECT_TRUE(f.aktion("ToolButton119")->isChecked());
    EXPECT_EQ(pw.funktionsnummer, 1);
    EXPECT_TRUE(f.hilfemodus_abfragen());
    // The pressed button asked about stays pressed.
    knopf_klicken("ToolButton119");
    EXPECT_TRUE(f.aktion("ToolButton119")->isChecked());
    // A group button likewise: the line group stays chosen.
    knopf_klicken("Toolbutton167");
    EXPECT_EQ(themen.back(), 1650);
    EXPECT_FALSE(f.aktion("Toolbutton167")->isChecked());
    EXPECT_TRUE(f.aktion("Toolbutton161")->isChecked());
    EXPECT_EQ(pw.funktionsnummer, 1);

    f.aktion("Sichernunter1")->trigger();
    EXPECT_EQ(themen.back(), 10105);
    EXPECT_TRUE(vorschlaege.empty()) << "the save dialog opened";
    EXPECT_FALSE(f.hilfemodus_abfragen());
    // Out of the help mode the buttons work again.
    knopf_klicken("ToolButton28");
    EXPECT_TRUE(f.aktion("ToolButton28")->isChecked());
    EXPECT_EQ(pw.funktionsnummer, 2);
}

} // namespace
