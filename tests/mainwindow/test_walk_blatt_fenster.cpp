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
        {64, 64, "37", 37}, // the full table, every sheet made with the dialog
        {64, 2, "65", 6},   // no sheet 65: the first digit's sheet stays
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

// A full table of 64 sheets made one by one with "&Neues Blatt...": the next
// one is refused with a message, no dialog opens and the current sheet keeps
// its name and size.
TEST_F(WalkBlatt, TheSixtyFifthSheetIsRefused)
{
    for (int n = 2; n <= 64; ++n) neues_blatt("RadioButton6", QStringLiteral("Blatt %1").arg(n));
    ASSERT_EQ(pw.blattanzahl, 64);
    const QString status = kind<QLabel>("Panel24")->text();
    const int breite = pw.blattbreite, hoehe = pw.blatthoehe;
    bool gezeigt = false;
    im_dialog<TProjektoptionen>([](TProjektoptionen& d) { d.reject(); }, &gezeigt);
    ausloesen("NeuesBlatt1");
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(meldungen_mit(QStringLiteral("Es können höchstens 64 Blätter angelegt werden.")), 1);
    EXPECT_EQ(pw.blattanzahl, 64);
    EXPECT_EQ(pw.aktuelles_blatt, 64);
    EXPECT_EQ(pw.blattbreite, breite);
    EXPECT_EQ(pw.blatthoehe, hoehe);
    EXPECT_EQ(kind<QLabel>("Panel24")->text(), status);
    EXPECT_EQ(kind<QLineEdit>("Edit2")->text(), QStringLiteral("64"));
    EXPECT_FALSE(kind<QToolButton>("SpeedButton64")->isEnabled());
}

// The navigation is one group: "◀", the number, "/ n" and "▶" side by side
// however wide the window is, the number field wide enough for two digits.
TEST_F(WalkBlatt, TheSheetArrowsSitBesideTheNumber)
{
    neues_blatt("RadioButton8", QStringLiteral("Grundriss"));
    for (int breite : {1280, 1000}) {
        SCOPED_TRACE(breite);
        fenster->resize(breite, 760);
        QApplication::processEvents();
        ASSERT_TRUE(navigation_sichtbar());
        auto rechteck = [this](const char* name) {
            QWidget* w = fenster->findChild<QWidget*>(QLatin1String(name));
            return QRect(w->mapTo(fenster.get(), QPoint(0, 0)), w->size());
        };
        const QRect zurueck = rechteck("SpeedButton63"), nummer = rechteck("Edit2"), zahl = rechteck("Label74"),
                    vor = rechteck("SpeedButton64");
        EXPECT_LT(nummer.left() - zurueck.right(), 12);
        EXPECT_LT(zahl.left() - nummer.right(), 12);
        // Where "/ n" ends as the user reads it, not where the label ends.
        auto* text = kind<QLabel>("Label74");
        const int textende = zahl.left() + text->contentsMargins().left() + text->fontMetrics().horizontalAdvance(text->text());
        EXPECT_LT(vor.left() - textende, 12);
        EXPECT_GE(vor.left(), zahl.right());
        auto* feld = kind<QLineEdit>("Edit2");
        EXPECT_GE(feld->width(), feld->fontMetrics().horizontalAdvance(QStringLiteral("64")) + 8);
    }
}

// A hexagon drawn with "Vieleck" and the view zoomed with "Ausschnitt" so
// that one edge cuts the surface's top left corner while every corner of the
// hexagon lies left of the surface or above it: the cut stays on the surface.
TEST_F(WalkBlatt, AnEdgeCuttingTheViewsCornerIsDrawn)
{
    neu();
    knopf_klicken("Toolbutton161");
    knopf_klicken("ToolButton48"); // six corners unless told otherwise
    QRadioButton* polygonzug = nullptr;
    for (auto* r : kind<QWidget>("RadioGroup2")->findChildren<QRadioButton*>())
        if (r->text() == QStringLiteral("Polygonzug")) polygonzug = r;
    ASSERT_NE(polygonzug, nullptr);
    klicken(polygonzug); // "Erzeugen als: Polygonzug"
    const QPoint mitte(300, 300), ecke(mitte + QPoint(97, 26)); // a corner 15 degrees below the right
    klick(mitte);
    klick(ecke);
    ASSERT_EQ(aktuelle().size(), 1u);
    const double r = std::hypot(97.0, 26.0);
    std::vector<QPointF> welt; // the corners in the drawing
    for (int k = 0; k < 6; ++k) {
        const double w = (15 + 60 * k) * M_PI / 180;
        welt.push_back({wx(mitte.x() + r * std::cos(w)), wy(mitte.y() + r * std::sin(w))});
    }

    // The frame from 45 pixels right of and below the centre: its top left
    // corner lies inside the hexagon, between the corners at 15 and 75 degrees.
    const double zoom_vorher = model::pw.zoomfaktor;
    knopf_klicken("Toolbutton23");
    knopf_klicken("ToolButton7");
    const QPoint von = mitte + QPoint(45, 45);
    ziehen(von, von + QPoint(240, 180));
    QApplication::processEvents();
    ASSERT_LT(model::pw.zoomfaktor, zoom_vorher / 2);

    const QImage bild = fenster->Zeichenflaeche()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int breite = bild.width(), hoehe = bild.height();
    // Where the corners lie now: none on the surface, each left of it or above it.
    std::vector<QPointF> sicht;
    for (const QPointF& p : welt) {
        const QPointF q((p.x() - model::pw.versatz_x) / model::pw.zoomfaktor,
                        (p.y() - model::pw.versatz_y) / model::pw.zoomfaktor);
        ASSERT_TRUE(q.x() < 0 || q.y() < 0) << q.x() << " " << q.y();
        ASSERT_TRUE(q.x() <= breite && q.y() <= hoehe) << q.x() << " " << q.y();
        sicht.push_back(q);
    }
    // The edge from the corner at 15 degrees to the one at 75 crosses the
    // surface near its corner: every pixel of it there is drawn.
    const QPointF a = sicht[0], b = sicht[1];
    int geprueft = 0, leer = 0;
    for (int i = 0; i <= 400; ++i) {
        const QPointF p = a + (b - a) * (i / 400.0);
        const int x = int(std::lround(p.x())), y = int(std::lround(p.y()));
        if (x < 4 || y < 4 || x >= breite - 4 || y >= hoehe - 4) continue;
        ++geprueft;
        bool dunkel = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) dunkel |= qGray(bild.pixel(x + dx, y + dy)) < 128;
        if (!dunkel) ++leer;
    }
    ASSERT_GT(geprueft, 20) << "the edge crosses the surface";
    EXPECT_EQ(leer, 0) << "of " << geprueft << " points of the edge on the surface";
}

} // namespace
