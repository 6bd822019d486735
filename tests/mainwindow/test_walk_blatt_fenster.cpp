// Sheets, the drawing surface's culling and the pen widths walked through the
// running window: sheets made with "&Neues Blatt..." and its dialog, the
// sheet number typed key by key, the drawing surface read back after a tool
// and a zoom, and what the user meets after each step.

#include "dialogtasten.h"
#include "gang_test.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <vector>

using model::pw;

namespace {

class WalkBlatt : public Befehlsgang {
protected:
    template <class W>
    W* kind(const char* name) const
    {
        W* w = fenster->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // "Ansicht" > "Blätter" > "&Neues Blatt...": a format clicked, the name
    // typed, OK clicked.
    void neues_blatt(const char* format, const QString& name)
    {
        bool gezeigt = false;
        im_dialog<TProjektoptionen>(
            [format, name](TProjektoptionen& d) {
                klicken(d.findChild<QRadioButton*>(QLatin1String(format)));
                eintippen(d, d.Edit4, name);
                klicken(d.findChild<QPushButton*>(QStringLiteral("Button1")));
            },
            &gezeigt);
        ausloesen("NeuesBlatt1");
        EXPECT_TRUE(gezeigt);
    }
    // Keys from the window system to the main window (shortcut map included).
    void taste_ins_fenster(int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {})
    {
        QWindow* w = fenster->windowHandle();
        qt_handleKeyEvent(w, QEvent::KeyPress, k, m, text);
        qt_handleKeyEvent(w, QEvent::KeyRelease, k, m, text);
        QApplication::processEvents();
    }
    // The sheet number field clicked, its text selected with Ctrl+A and the
    // digits typed one by one, as the user types a sheet number.
    void blattnummer_tippen(const QString& ziffern)
    {
        auto* nummer = kind<QLineEdit>("Edit2");
        QApplication::setActiveWindow(fenster.get());
        klicken(nummer);
        // The window system gives a clicked field the focus; a sent click does not.
        nummer->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(nummer->hasFocus());
        taste_ins_fenster(Qt::Key_A, Qt::ControlModifier);
        for (QChar c : ziffern) taste_ins_fenster(int(c.unicode()), Qt::NoModifier, QString(c));
    }
    // "Ansicht" > "Blätter" > "&Aktuelles Blatt" > the entry of sheet n.
    void blatt_im_menue(int n)
    {
        QMenu* m = fenster->menue(QStringLiteral("AktuellesBlatt1"));
        ASSERT_NE(m, nullptr);
        auto* a = m->findChild<QAction*>(QStringLiteral("Blattmenue%1").arg(n), Qt::FindDirectChildrenOnly);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isVisible() && a->isEnabled());
        a->trigger();
        QApplication::processEvents();
    }
    // The sheet navigation shows and hides through its action in the layer bar.
    bool navigation_sichtbar() const
    {
        auto* panel = fenster->findChild<QWidget*>(QStringLiteral("Blattpanel"));
        auto* leiste = qobject_cast<QToolBar*>(panel->parentWidget());
        if (!leiste) return panel->isVisibleTo(fenster.get());
        for (QAction* a : leiste->actions())
            if (leiste->widgetForAction(a) == panel) return a->isVisible();
        return false;
    }
};

// A new or closed drawing has one sheet: the navigation of the old drawing's
// sheets goes with it, and its arrows and number no longer offer them.
TEST_F(WalkBlatt, ANewOrClosedDrawingHidesTheOldSheetNavigation)
{
    for (const char* befehl : {"Neu1", "PlanSchlieen1"}) {
        SCOPED_TRACE(befehl);
        neu();
        neues_blatt("RadioButton8", QStringLiteral("Grundriss"));
        neues_blatt("RadioButton5", QStringLiteral("Schnitt"));
        ASSERT_EQ(pw.blattanzahl, 3);
        EXPECT_TRUE(navigation_sichtbar());
        EXPECT_EQ(kind<QLabel>("Label74")->text(), QStringLiteral("/ 3"));
        antworten = {platform::Antwort::nein}; // "Wollen Sie die aktuelle Zeichnung jetzt speichern?"
        ausloesen(befehl);
        EXPECT_EQ(pw.blattanzahl, 1);
        EXPECT_FALSE(navigation_sichtbar());
        EXPECT_EQ(kind<QLabel>("Label74")->text(), QStringLiteral("/ 1"));
        EXPECT_EQ(kind<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
        EXPECT_FALSE(kind<QToolButton>("SpeedButton63")->isEnabled());
        EXPECT_FALSE(kind<QToolButton>("SpeedButton64")->isEnabled());
        EXPECT_TRUE(kind<QLabel>("Panel24")->text().startsWith(QStringLiteral("Blatt 1  ")));
    }
}

// The sheet number typed key by key: with ten sheets or more the field takes
// two digits, whatever sheet the first digit shows on the way.
TEST_F(WalkBlatt, TheSheetNumberIsTypedKeyByKey)
{
    struct Tfall {
        int blaetter;
        int vorher;
        const char* getippt;
        int danach;
    };
    const Tfall faelle[] = {
        {12, 12, "10", 10}, // "1" shows sheet 1 on the way
        {12, 5, "12", 12},
        {12, 1, "11", 11},  // the first digit is the sheet already shown
        {12, 12, "3", 3},
        {12, 3, "13", 1},   // no sheet 13: the first digit's sheet stays
        {2, 1, "3", 1},     // no sheet 3
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        neu();
        for (int n = 2; n <= f.blaetter; ++n) neues_blatt("RadioButton6", QStringLiteral("Blatt %1").arg(n));
        ASSERT_EQ(pw.blattanzahl, f.blaetter);
        blatt_im_menue(f.vorher);
        ASSERT_EQ(pw.aktuelles_blatt, f.vorher);
        blattnummer_tippen(QString::fromLatin1(f.getippt));
        EXPECT_EQ(pw.aktuelles_blatt, f.danach);
        EXPECT_TRUE(kind<QLabel>("Panel24")->text().startsWith(QStringLiteral("Blatt %1  ").arg(f.danach)));
        EXPECT_EQ(kind<QLineEdit>("Edit2")->text(), QString::fromLatin1(f.getippt));
        EXPECT_EQ(kind<QToolButton>("SpeedButton63")->isEnabled(), pw.aktuelles_blatt >= 2);
        EXPECT_EQ(kind<QToolButton>("SpeedButton64")->isEnabled(), pw.aktuelles_blatt < pw.blattanzahl);
    }
}

} // namespace
