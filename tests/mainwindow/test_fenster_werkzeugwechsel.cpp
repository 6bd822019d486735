// Changing tools in the running window: nothing under the mouse moves when
// the option rows change, a palette colour on a selected line is one undo
// step, and the clockwise elliptic arc area is drawn.

#include "fenster_test.h"
#include "mainwindow/panel_fuellungen.h"
#include "mainwindow/panel_architektur.h"

#include "mainwindow/gruppenleiste.h"
#include "mainwindow/optionsflaeche.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_einbau.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "tools/werkzeugpalette.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLayout>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

using model::pw;

namespace {

class Werkzeugwechsel : public Fenstertest {
protected:
    TFenster& bereit()
    {
        TFenster& f = Fenstertest::bereit();
        // No sheet edge to grab under the clicks, whatever sheet earlier tests left.
        pw.blattdarstellung = 0;
        return f;
    }
    void klick(int x, int y)
    {
        // A user's clicks lie further apart than the crosshair timer's 500 ms.
        pw.fadenkreuz_ungueltig = 0;
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    void taste(int k)
    {
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyPress, k, Qt::NoModifier);
        qt_handleKeyEvent(fenster->windowHandle(), QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::processEvents();
    }
    // Where the drawing surface and the tool palette are on the screen.
    std::pair<QPoint, QPoint> lage() const
    {
        QApplication::processEvents();
        const auto* palette = fenster->findChild<QToolBar*>(QStringLiteral("Panel21"));
        return {fenster->Zeichenflaeche()->mapToGlobal(QPoint(0, 0)), palette->mapToGlobal(QPoint(0, 0))};
    }
    // Where the middle of the line at p is shown on the surface.
    static QPoint mitte(int32_t p)
    {
        const auto* l = model::linie_datensatz(p);
        return QPoint(int(std::lround(((l->x1 + l->x2) / 2 - pw.versatz_x) / pw.zoomfaktor)),
                      int(std::lround(((l->y1 + l->y2) / 2 - pw.versatz_y) / pw.zoomfaktor)));
    }
    // The last element on the drawing that is not deleted.
    static int32_t letztes_element()
    {
        for (int32_t p = pw.einfuegeposition; p >= 1; --p)
            if (model::objekt_aktuell(p)) return p;
        return 0;
    }
    // A line drawn with "Linie" from (x1, y1) to (x2, y2) on the surface.
    int32_t linie(int x1, int y1, int x2, int y2)
    {
        knopf_klicken("Toolbutton161");
        knopf_klicken("ToolButton119");
        EXPECT_EQ(pw.funktionsnummer, model::fnr::linie);
        const int32_t vorher = pw.einfuegeposition;
        klick(x1, y1);
        klick(x2, y2);
        EXPECT_EQ(pw.einfuegeposition, vorher + 1);
        return pw.einfuegeposition;
    }
    // Where the middle of the line at p is on the screen.
    QPoint bildschirmpunkt(int32_t p) const { return fenster->Zeichenflaeche()->mapToGlobal(mitte(p)); }
    // "Markieren" and a click at a point of the screen.
    void markieren(QPoint wo)
    {
        knopf_klicken("Toolbutton158");
        knopf_klicken("Toolbutton9");
        const QPoint m = fenster->Zeichenflaeche()->mapFromGlobal(wo);
        klick(m.x(), m.y());
    }
};

} // namespace

// Each tool shows its own option rows, the line tools their pen combinations
// in the left column, hatched fills the hatch list at the right: the drawing
// stays where it is, so a click after a change of tool lands where the user
// aimed. A line drawn with "Linie" is selected by "Markieren" with a click
// where it was drawn, and Delete removes it.
TEST_F(Werkzeugwechsel, ZeichenflaecheUndPaletteBleibenBeimWerkzeugwechselStehen)
{
    bereit();
    // "schraffiert" is offered only while a hatch definition exists.
    ASSERT_TRUE(QFile::copy(testdaten(QStringLiteral("render/dsc/Gut.DSC")),
                            model::pw.schraffurordner + "Ziegel()" + model::pw.schraffurkennzahl + ".DSC"));
    const int32_t p = linie(150, 150, 350, 250);
    const QPoint auf_der_linie = bildschirmpunkt(p);
    const auto bei_linie = lage();
    auto& optionen = *fenster::panels().optionen;
    fenster::fuellungslisten();
    auto* schraffurliste = fenster->findChild<QWidget*>(QStringLiteral("schraffurlistbox"));
    ASSERT_NE(schraffurliste, nullptr);
    const auto flaeche_mit_schraffur = [&] {
        optionen.ComboBox1->setCurrentIndex(1);
        emit optionen.ComboBox1->activated(1);
    };
    const auto waende = [&](const char* fuellung) {
        return [this, fuellung] { klicken(fenster->findChild<QRadioButton*>(QLatin1String(fuellung))); };
    };
    struct Fall {
        const char* gruppe;
        const char* werkzeug;
        std::function<void()> wahl; // an option the user picks then
        bool liste;                 // the hatch list shows
    };
    const Fall faelle[] = {
        {"Toolbutton158", "Toolbutton9", {}, false},                   // "Markieren": no option row
        {"Toolbutton161", "ToolButton33", {}, false},                  // "Kreisbogen": three variants
        {"Toolbutton163", "ToolButton63", {}, false},                  // area "Rechteck": variants, fill, "Rand"
        {"Toolbutton163", "ToolButton63", flaeche_mit_schraffur, true}, // the same with the hatch list
        {"Toolbutton160", "ToolButton51", {}, false},                  // angled guide line: field and check boxes
        {"Toolbutton159", "ToolButton107", {}, false},                 // turning the coordinates: its angle panel
        {"Toolbutton164", nullptr, {}, false},                         // gradients: their panel in the option row
        {"Toolbutton162", nullptr, {}, false},                         // text bar with its fonts
        {"Toolbutton76", "ToolButton135", waende("RadioButton5"), false}, // filled walls: three rows of options
        {"Toolbutton76", "ToolButton135", waende("RadioButton6"), true},  // hatched walls with the hatch list
        {"Toolbutton161", "ToolButton119", {}, false},                 // back to "Linie"
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.werkzeug ? f.werkzeug : f.gruppe);
        knopf_klicken(f.gruppe);
        if (f.werkzeug) knopf_klicken(f.werkzeug);
        if (f.wahl) f.wahl();
        const auto jetzt = lage();
        EXPECT_EQ(schraffurliste->isVisible(), f.liste);
        EXPECT_EQ(jetzt.first, bei_linie.first) << "drawing surface";
        EXPECT_EQ(jetzt.second, bei_linie.second) << "tool palette";
    }

    markieren(auf_der_linie);
    ASSERT_EQ(model::auswahlmarke_lesen(p), 1) << "the click found the line";
    taste(Qt::Key_Delete);
    EXPECT_FALSE(model::objekt_aktuell(p));
}

// The option rows' heights are fixed at start without building or measuring
// everything they hold: the group bars have mostly not placed their tool
// buttons yet, the lists are not measured entry by entry. With every bar
// filled and every entry measured the heights are exactly those; each bar's
// buttons come first, in the table's order.
TEST_F(Werkzeugwechsel, OptionszeilenHabenMitAllenEintraegenDieFesteHoehe)
{
    bereit();
    int hoechste = 0;
    for (const auto& g : tools::werkzeuggruppen()) {
        SCOPED_TRACE(g.leiste);
        auto* l = dynamic_cast<fenster::TGruppenleiste*>(fenster->findChild<QToolBar*>(QLatin1String(g.leiste)));
        ASSERT_NE(l, nullptr);
        // The shared height is the bar's hint, not a fixed height: "»"
        // unfolds a bar too narrow for its tools over the rows below.
        const int zeile = l->sizeHint().height();
        ASSERT_EQ(l->minimumHeight(), zeile);
        l->knoepfe_einsetzen();
        const int inhalt = l->layout()->totalSizeHint().height();
        hoechste = std::max(hoechste, inhalt);
        EXPECT_LE(inhalt, zeile);
        EXPECT_EQ(l->sizeHint().height(), zeile);
        QStringList knoepfe, erwartet;
        for (const auto& k : tools::werkzeugknoepfe())
            if (QLatin1String(k.gruppe) == QLatin1String(g.knopf)) erwartet << QString::fromLatin1(k.name);
        for (QAction* a : l->actions().mid(0, erwartet.size())) {
            knoepfe << a->objectName();
            EXPECT_NE(l->widgetForAction(a), nullptr);
        }
        EXPECT_EQ(knoepfe, erwartet);
    }
    const auto* lupe = fenster->findChild<QToolBar*>(QStringLiteral("Lupenpanel"));
    EXPECT_EQ(hoechste, lupe->sizeHint().height());

    // The option area's units, all built now (the group panels above, the
    // architecture options here), each with every control it may show: the
    // tallest is as tall as the lines fixed at the start, none taller.
    fenster::architekturoptionen();
    auto* flaeche = fenster->findChild<fenster::TOptionsflaeche*>();
    ASSERT_NE(flaeche, nullptr);
    int einheiten = 0;
    for (QToolBar* l : flaeche->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        int h = l->sizeHint().height();
        for (QAction* a : l->actions())
            if (l->widgetForAction(a) && !a->isVisible()) {
                a->setVisible(true);
                h = std::max(h, l->sizeHint().height());
                a->setVisible(false);
            }
        EXPECT_LE(h, flaeche->zeilenhoehe()) << l->objectName().toStdString();
        einheiten = std::max(einheiten, h);
    }
    EXPECT_EQ(einheiten, flaeche->zeilenhoehe());

    // Every list is back in its place in its row's layout after the measure.
    const std::function<bool(const QLayout*, const QWidget*)> enthaelt = [&](const QLayout* l, const QWidget* w) {
        for (int i = 0; i < l->count(); ++i)
            if (l->itemAt(i)->widget() == w || (l->itemAt(i)->layout() && enthaelt(l->itemAt(i)->layout(), w)))
                return true;
        return false;
    };
    for (const QComboBox* b : fenster->findChildren<QComboBox*>()) {
        const QWidget* eltern = b->parentWidget();
        if (eltern && eltern->layout() && !b->isWindow()) {
            EXPECT_TRUE(enthaelt(eltern->layout(), b)) << b->objectName().toStdString();
        }
    }

    // The attribute and option rows: as tall as their tallest control,
    // shown or hidden, each measured with all its entries.
    for (const QWidget* zeile : {static_cast<QWidget*>(fenster::panels().attribute),
                                 static_cast<QWidget*>(fenster::panels().optionen)}) {
        SCOPED_TRACE(zeile->objectName().toStdString());
        int h = 0;
        for (const QWidget* w : zeile->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow()) h = std::max(h, w->sizeHint().height());
        EXPECT_EQ(zeile->maximumHeight(), h);
        EXPECT_EQ(zeile->minimumHeight(), h);
    }
}

// The attribute row's lists skip the second measure a list makes after its
// first show: shown, they measure exactly as a plain list of their entries.
TEST_F(Werkzeugwechsel, AttributlistenMessenWieEinfacheListen)
{
    bereit();
    const auto listen = fenster::panels().attribute->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(listen.size(), 12);
    for (const QComboBox* b : listen) {
        SCOPED_TRACE(b->objectName().toStdString());
        QComboBox einfach(b->parentWidget());
        einfach.setIconSize(b->iconSize());
        for (int i = 0; i < b->count(); ++i) einfach.addItem(b->itemIcon(i), b->itemText(i));
        EXPECT_EQ(b->sizeHint(), einfach.sizeHint());
        EXPECT_EQ(b->minimumSizeHint(), einfach.minimumSizeHint());
    }
    // Measured once, a list measures again when its entries change.
    auto* b = listen.front();
    const QSize vorher = b->sizeHint();
    const QString alt = b->itemText(0);
    b->setItemText(0, alt + QStringLiteral(" mit einem recht langen Namen"));
    QComboBox einfach(b->parentWidget());
    einfach.setIconSize(b->iconSize());
    for (int i = 0; i < b->count(); ++i) einfach.addItem(b->itemIcon(i), b->itemText(i));
    EXPECT_GT(b->sizeHint().width(), vorher.width());
    EXPECT_EQ(b->sizeHint(), einfach.sizeHint());
    b->setItemText(0, alt);
    EXPECT_EQ(b->sizeHint(), vorher);
}

// One click on a palette cell recolours the selected line as one undo step:
// one "Schritt zurück" gives the old colour back.
TEST_F(Werkzeugwechsel, PalettenfarbeAufDerAuswahlIstEinSchritt)
{
    bereit();
    const int32_t p = linie(150, 150, 350, 250);
    TColor alt = 0;
    model::farbe_lesen(p, alt);
    markieren(bildschirmpunkt(p));
    ASSERT_EQ(model::auswahlmarke_lesen(p), 1);
    int n = 1;
    while (pw.farbpalette[size_t(n)] == alt) ++n;
    fenster->Timer6Timer();  // the palette follows the group on the state timer
    auto* zelle = fenster->findChild<fenster::TFarbfeld*>(QStringLiteral("color%1a").arg(n));
    ASSERT_NE(zelle, nullptr);
    ASSERT_TRUE(zelle->isEnabled());
    klicken(zelle);
    TColor farbe = 0;
    model::farbe_lesen(letztes_element(), farbe);
    ASSERT_EQ(farbe, pw.farbpalette[size_t(n)]);

    knopf_klicken("ToolButton21");
    ASSERT_NE(letztes_element(), 0);
    model::farbe_lesen(letztes_element(), farbe);
    EXPECT_EQ(farbe, alt);
}

// "Uhrzeigersinn" of the elliptic arc area draws from the end direction back
// to the start: clicked the other way round it gives the arc the default
// "Gegenuhrzeigersinn" gives.
TEST_F(Werkzeugwechsel, EllipsenbogenflaecheImUhrzeigersinn)
{
    bereit();
    knopf_klicken("Toolbutton163");
    knopf_klicken("ToolButton79");
    auto* gruppe = fenster::panels().optionen->gruppe(QStringLiteral("RadioGroup17"));
    ASSERT_NE(gruppe, nullptr);
    const auto knoepfe = gruppe->findChildren<QRadioButton*>();
    ASSERT_EQ(knoepfe.size(), 2);
    // Centre (250, 200), semi-axes 80 and 40; right is 0 degrees, up is 90.
    struct Fall {
        int variante, funktion;
        QPoint anfang, ende;
    };
    const Fall faelle[] = {
        {0, model::fnr::flaeche_ellipsenbogen, {330, 200}, {250, 160}},
        {1, model::fnr::flaeche_ellipsenbogen_uhrzeigersinn, {250, 160}, {330, 200}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.variante);
        klicken(knoepfe[f.variante]);
        ASSERT_EQ(pw.funktionsnummer, f.funktion);
        const int32_t vorher = pw.einfuegeposition;
        for (const QPoint& q : {QPoint(250, 200), QPoint(330, 160), f.anfang, f.ende}) klick(q.x(), q.y());
        ASSERT_EQ(pw.einfuegeposition, vorher + 1) << "the fourth click makes the area";
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.klickstufe4, 0);
        ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_bogen);
        const model::tbogendaten b = model::bogen_lesen(pw.einfuegeposition);
        EXPECT_NEAR(b.rx / b.ry, 2.0, 0.1);
        EXPECT_NEAR(b.startwinkel, 0, 1);
        EXPECT_NEAR(b.endwinkel, 90, 1);
    }
}
