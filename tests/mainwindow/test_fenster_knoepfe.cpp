// The main window's buttons as the mouse reaches them: what a right press
// on a button opens, and what a press does in the context-help mode.

#include "fenster_test.h"
#include "mainwindow/fenster_drucken.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "measure/forms/vermassung_form.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QToolButton>
#include <QWidget>

#include <functional>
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
    // A right press and release on a button as the window system delivers
    // them, with the context-menu request that follows a right press.
    static void rechtsklick(QToolButton* k)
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
