// Sheets, named views, the overview window and printing views, driven
// through the running window: the "Blätter" menu and the sheet navigation,
// "Ansicht &definieren...", the view entries and tabs, "Ansichten
// sortieren...", "Ansichten dru&cken..." and "Zeichnungsübersicht"; and a
// line drawn with the line tool found again on the printed page.

#include "dialogtasten.h"
#include "fenster_test.h"
#include "layers_views_print/ansichten.h"
#include "layers_views_print/druckauftrag.h"
#include "layers_views_print/forms/ansichtsdialoge.h"
#include "layers_views_print/ansicht.h"
#include "mainwindow/fenster_drucken.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "mainwindow/uebersicht.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/anschluesse.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/pickingwerte.h"

#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <functional>

using model::pw;

namespace {

// Each test works on the window that bereit() hands out and on the global pw, so a check can
// compare what a widget shows with what the model holds. The helpers fall into two kinds: those
// that queue the answer to a modal dialog before the action opening it is triggered, and those
// that send mouse events straight to a widget.
class FensterBlaetter : public Fenstertest {
protected:
    void TearDown() override
    {
        // The printing test installs a lambda that captures its own locals by reference. The hook
        // is global and outlives the test body, so the earlier function has to be back before
        // anything could call it again.
        fenster::druckdialoganschluesse().ansichtsdrucker = alter_drucker;
        Fenstertest::TearDown();
    }
    // Answers the next modal dialog of type D with `tun`.
    template <class D>
    void dialog(std::function<void(D&)> tun)
    {
        // The timer must be queued before the action is triggered: a modal dialog runs its own
        // event loop inside trigger(), and that loop fires the timer while the dialog is the
        // active modal widget. `tun` is captured by value because this function has returned by
        // then.
        QTimer::singleShot(0, [tun] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no dialog";
                // A modal window of another type is closed here, so that the trigger() waiting on
                // it can return and the test ends with a failure instead of hanging.
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
                return;
            }
            tun(*d);
        });
    }
    // "&Neues Blatt..." with a sheet format button and a name.
    void neues_blatt(TFenster& f, const char* format, const QString& name)
    {
        // Name and format are set before Button1 is clicked, since that click accepts the dialog.
        // The format is chosen by the object name of its radio button, which must exist in the
        // dialog.
        dialog<TProjektoptionen>([format, name](TProjektoptionen& d) {
            d.Edit4->setText(name);
            d.findChild<QRadioButton*>(QLatin1String(format))->click();
            d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        // trigger() comes back only after the queued answer has closed the dialog, so a caller can
        // check pw on its next line.
        f.aktion(QStringLiteral("NeuesBlatt1"))->trigger();
    }
    // "Ansicht &definieren..." storing the current state as the first free view.
    void ansicht_definieren(TFenster& f, const QString& name)
    {
        dialog<TProjektmanager>([name](TProjektmanager& d) {
            // The dialog opens with a slot already selected. Slots count from 1, so on a drawing
            // without views the first call fills slot 1 and the next one slot 2, the same numbers
            // that index pw.ansichtsnamen.
            const int k = d.gewaehlt();
            ASSERT_GT(k, 0);
            d.feld(k)->setText(name);
            ASSERT_TRUE(d.ok->isEnabled());
            d.ok->click();
        });
        f.aktion(QStringLiteral("Ansichtmerken1"))->trigger();
    }
    // The search goes through all descendants by object name and type and gives nullptr when
    // nothing matches. It finds menu entries too, as QAction objects are children like widgets.
    template <class W>
    W* kind(const char* name) const
    {
        return fenster->findChild<W*>(QString::fromLatin1(name));
    }
    // `knopf` is the button that caused the event and `gehalten` the buttons down after it: a
    // press lists its own button in both, a release has it only in `knopf`, and a move passes
    // Qt::NoButton as `knopf`. sendEvent() delivers at once, so the effect can be checked on
    // return.
    void maus(QWidget* w, QEvent::Type typ, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten,
              Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        // The real pointer is moved along, so that QCursor::pos() agrees with the position in the
        // event.
        QCursor::setPos(w->mapToGlobal(p));
        QMouseEvent e(typ, QPointF(p), w->mapToGlobal(QPointF(p)), knopf, gehalten, mod);
        QApplication::sendEvent(w, &e);
    }
    // The sheet navigation shows and hides through its action in the layer bar.
    bool navigation_sichtbar() const
    {
        // A widget placed in a QToolBar is shown and hidden through the action that wraps it, so
        // that action is looked up and asked. If the panel sits elsewhere, its own visibility
        // relative to the window counts. A tool bar without an action for the panel gives false.
        auto* panel = kind<QWidget>("Blattpanel");
        auto* leiste = qobject_cast<QToolBar*>(panel->parentWidget());
        if (!leiste) return panel->isVisibleTo(fenster.get());
        for (QAction* a : leiste->actions())
            if (leiste->widgetForAction(a) == panel) return a->isVisible() && a->isEnabled();
        return false;
    }
    void klick(int x, int y)
    {
        QWidget* z = fenster->Zeichenflaeche();
        // Starting one pixel to the left makes the second move a real change of position, even if
        // the pointer already stood at x, y. The press then follows a move to the very same point.
        maus(z, QEvent::MouseMove, {x - 1, y}, Qt::NoButton, Qt::NoButton);
        maus(z, QEvent::MouseMove, {x, y}, Qt::NoButton, Qt::NoButton);
        maus(z, QEvent::MouseButtonPress, {x, y}, Qt::LeftButton, Qt::LeftButton);
        maus(z, QEvent::MouseButtonRelease, {x, y}, Qt::LeftButton, Qt::NoButton);
    }
    // Read while the fixture is constructed, before a test body can replace the hook; TearDown()
    // puts this value back.
    std::function<bool(QPrinter&, int)> alter_drucker = fenster::druckdialoganschluesse().ansichtsdrucker;
};

TEST_F(FensterBlaetter, BlaetterAnlegenWechselnUndLoeschen)
{
    TFenster& f = bereit();
    ASSERT_EQ(pw.blattanzahl, 1);
    ASSERT_TRUE(f.aktion(QStringLiteral("NeuesBlatt1"))->isEnabled());
    auto* panel = kind<QWidget>("Blattpanel");
    auto* nummer = kind<QLineEdit>("Edit2");
    auto* vor = kind<QToolButton>("SpeedButton64");
    auto* zurueck = kind<QToolButton>("SpeedButton63");
    ASSERT_TRUE(panel && nummer && vor && zurueck);
    EXPECT_FALSE(navigation_sichtbar());
    // pw.blattbreite and pw.blatthoehe describe the current sheet, while pw.blaetter[n] keeps the
    // size of each one. These copies are compared later, after switching away from sheet 1 and
    // back.
    const int32_t breite1 = pw.blattbreite, hoehe1 = pw.blatthoehe;

    neues_blatt(f, "RadioButton8", QStringLiteral("Ansicht Süd"));
    ASSERT_EQ(pw.blattanzahl, 2);
    EXPECT_EQ(pw.aktuelles_blatt, 2);
    EXPECT_EQ(pw.blattnamen[2], QStringLiteral("Ansicht Süd"));
    // RadioButton8 stands for 420 x 297 mm, A3 landscape. The same numbers must turn up in the
    // menu entry and in the status text below.
    EXPECT_EQ(pw.blaetter[2].breite, 420);
    EXPECT_EQ(pw.blaetter[1].breite, breite1) << "the first sheet keeps its size";
    QAction* eintrag2 = kind<QAction>("Blattmenue2");
    ASSERT_TRUE(eintrag2);
    EXPECT_EQ(eintrag2->text(), QStringLiteral("Ansicht Süd     420 * 297"));
    EXPECT_TRUE(eintrag2->isChecked());
    EXPECT_TRUE(kind<QAction>("Blattmenue1")->isVisible());
    EXPECT_TRUE(navigation_sichtbar());
    EXPECT_EQ(nummer->text(), QStringLiteral("2"));
    EXPECT_EQ(kind<QLabel>("Label74")->text(), QStringLiteral("/ 2"));
    EXPECT_TRUE(f.aktion(QStringLiteral("AktuellesBlattlschen1"))->isEnabled());
    EXPECT_TRUE(kind<QLabel>("Panel24")->text().startsWith(QStringLiteral("Ansicht Süd  420*297 mm")));

    // The navigation: back to sheet 1; a number beyond the sheets does nothing.
    zurueck->click();
    EXPECT_EQ(pw.aktuelles_blatt, 1);
    EXPECT_EQ(pw.blattbreite, breite1);
    EXPECT_EQ(pw.blatthoehe, hoehe1);
    EXPECT_FALSE(zurueck->isEnabled());
    EXPECT_TRUE(vor->isEnabled());
    // setText() emits textChanged without Enter or a focus change, and the sheet switches on that
    // alone. With two sheets, "3" is out of range and sheet 1 stays current, while "2" switches.
    nummer->setText(QStringLiteral("3"));
    EXPECT_EQ(pw.aktuelles_blatt, 1);
    nummer->setText(QStringLiteral("2"));
    EXPECT_EQ(pw.aktuelles_blatt, 2);
    EXPECT_TRUE(zurueck->isEnabled());
    EXPECT_FALSE(vor->isEnabled());
    kind<QAction>("Blattmenue1")->trigger();
    EXPECT_EQ(pw.aktuelles_blatt, 1);
    EXPECT_TRUE(kind<QAction>("Blattmenue1")->isChecked());
    EXPECT_FALSE(eintrag2->isChecked());

    // Deleting a sheet a view uses asks first; No keeps it.
    kind<QAction>("Blattmenue2")->trigger();
    // The view is written directly into the tables in slot 3, with slots 1 and 2 left empty, so
    // the check for views using the sheet has to look past unused slots. Sheet 2 is current at
    // this point and is the one to be deleted.
    pw.ansichtsnamen[3] = QStringLiteral("Süd");
    pw.ansichten[3].blatt = 2;
    // The reply must be in place before the trigger, because the question is asked and answered
    // inside it. After No both the sheet and the reference from view 3 remain, so the same action
    // can be tried again with Yes.
    antworten = {platform::Antwort::nein};
    f.aktion(QStringLiteral("AktuellesBlattlschen1"))->trigger();
    EXPECT_EQ(meldungen_mit(QStringLiteral("Das Blatt wird in einer Ansicht verwendet, trotzdem löschen?")), 1);
    EXPECT_EQ(pw.blattanzahl, 2);
    antworten = {platform::Antwort::ja};
    f.aktion(QStringLiteral("AktuellesBlattlschen1"))->trigger();
    EXPECT_EQ(pw.blattanzahl, 1);
    EXPECT_EQ(pw.aktuelles_blatt, 1);
    // A view may not point at a sheet that is gone: view 3 referred to sheet 2 and is moved to
    // sheet 1.
    EXPECT_EQ(pw.ansichten[3].blatt, 1);
    EXPECT_EQ(pw.blattbreite, breite1);
    EXPECT_FALSE(navigation_sichtbar());
    EXPECT_FALSE(f.aktion(QStringLiteral("AktuellesBlattlschen1"))->isEnabled());
    EXPECT_FALSE(f.aktion(QStringLiteral("AktuellesBlattbearbeiten1"))->isEnabled());
    // The pointer was fetched while the sheet existed, so this also relies on the menu entry being
    // hidden rather than destroyed.
    EXPECT_FALSE(eintrag2->isVisible());
}

// "Neue Zeichnung" from the tool bar after a drawing of three sheets: the
// navigation counts the one sheet of the new drawing and goes out of sight.
TEST_F(FensterBlaetter, NeueZeichnungZaehltIhrEinesBlatt)
{
    TFenster& f = bereit();
    neues_blatt(f, "RadioButton8", QStringLiteral("Süd"));
    neues_blatt(f, "RadioButton8", QStringLiteral("Nord"));
    ASSERT_EQ(pw.blattanzahl, 3);
    ASSERT_EQ(kind<QLabel>("Label74")->text(), QStringLiteral("/ 3"));
    ASSERT_TRUE(navigation_sichtbar());
    antworten = {platform::Antwort::nein};
    QToolButton* knopf = nullptr;
    // The action can be attached to menus as well as buttons. Only a visible QToolButton is taken,
    // so that the new drawing starts from a real click on the tool bar and not from trigger().
    for (QObject* o : f.aktion(QStringLiteral("ToolButton1"))->associatedObjects())
        if (auto* k = qobject_cast<QToolButton*>(o); k && k->isVisible()) knopf = k;
    ASSERT_NE(knopf, nullptr);
    klicken(knopf);
    ASSERT_EQ(pw.blattanzahl, 1);
    EXPECT_EQ(kind<QLabel>("Label74")->text(), QStringLiteral("/ 1"));
    EXPECT_EQ(kind<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
    EXPECT_FALSE(navigation_sichtbar());
    // Sheet 1 of 1 is also the last one, so there is nothing to step forward to.
    EXPECT_FALSE(kind<QToolButton>("SpeedButton64")->isEnabled());
}

TEST_F(FensterBlaetter, ZehnBlaetterBrauchenZweiZiffernUndDas65steWirdAbgelehnt)
{
    TFenster& f = bereit();
    // The table is filled by hand with copies of sheet 1, which avoids a dialog for every sheet.
    // The window learns of it only through zeichnung_geladen(), so that call must come after the
    // tables and blattanzahl are set.
    for (int n = 2; n <= 10; ++n) {
        pw.blaetter[size_t(n)] = pw.blaetter[1];
        pw.blattnamen[size_t(n)] = QStringLiteral("Blatt %1").arg(n);
    }
    pw.blattanzahl = 10;
    f.zeichnung_geladen();
    auto* nummer = kind<QLineEdit>("Edit2");
    // QLineEdit cuts text set from code to its maximum length. If the field still took a single
    // digit, "10" would become "1" and sheet 10 could not be reached.
    nummer->setText(QStringLiteral("10"));
    EXPECT_EQ(pw.aktuelles_blatt, 10);

    for (int n = 11; n <= 64; ++n) {
        pw.blaetter[size_t(n)] = pw.blaetter[1];
        pw.blattnamen[size_t(n)] = QStringLiteral("Blatt %1").arg(n);
    }
    pw.blattanzahl = 64;
    f.zeichnung_geladen();
    // A copy, not a reference: were the current sheet edited by mistake, a reference would change
    // along with it and the comparison below would always hold.
    const auto vorher = pw.blaetter[size_t(pw.aktuelles_blatt)];
    bool dialog_gezeigt = false;
    // dialog() does not fit here, as it reports a failure when no dialog appears, and that is the
    // result wanted. This timer only records a dialog and closes it, so that trigger() could not
    // block.
    QTimer::singleShot(0, [&dialog_gezeigt] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            dialog_gezeigt = true;
            w->close();
        }
    });
    f.aktion(QStringLiteral("NeuesBlatt1"))->trigger();
    // With no dialog there is no nested event loop to fire the timer. It has to run here, while
    // dialog_gezeigt, which it holds by reference, still exists.
    QApplication::processEvents();
    EXPECT_FALSE(dialog_gezeigt) << "a full table opens no dialog that would edit the current sheet";
    EXPECT_EQ(pw.blattanzahl, 64);
    EXPECT_EQ(pw.blaetter[size_t(pw.aktuelles_blatt)].breite, vorher.breite);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("64")));
}

TEST_F(FensterBlaetter, AnsichtenDefinierenAufrufenUndSortieren)
{
    TFenster& f = bereit();
    auto* reiter = kind<QTabBar>("ansichtencontrol");
    ASSERT_TRUE(reiter);
    EXPECT_FALSE(kind<QWidget>("Ansichtenpanel")->isVisibleTo(&f));
    EXPECT_FALSE(f.aktion(QStringLiteral("Ansichtendrucken1"))->isEnabled());

    druck::ansicht_vergroessern();
    // Taken after zooming in, so that view 1 differs from the full view set next. Recalling it can
    // then only pass if zoom and offset are really restored.
    const double zoom1 = pw.zoomfaktor;
    const int32_t versatz1 = pw.versatz_x;
    ansicht_definieren(f, QStringLiteral("Grundriss"));
    ASSERT_EQ(pw.ansichtsnamen[1], QStringLiteral("Grundriss"));
    druck::ausschnitt_vollbild();
    // The flag is set directly in pw so that the two views differ in one visibility setting: view
    // 1 was stored with texts on, view 2 with them off.
    pw.sichtbar_texte = 0;
    ansicht_definieren(f, QStringLiteral("Ohne Texte"));
    ASSERT_EQ(pw.ansichtsnamen[2], QStringLiteral("Ohne Texte"));
    // Tab 0 is the free view, so two views make three tabs. While the defined views have no gaps,
    // the tab index equals the view number.
    EXPECT_EQ(reiter->count(), 3);
    EXPECT_EQ(reiter->tabText(0), QStringLiteral("Freie Ansicht"));
    EXPECT_EQ(reiter->tabText(2), QStringLiteral("Ohne Texte"));
    EXPECT_TRUE(kind<QWidget>("Ansichtenpanel")->isVisibleTo(&f));
    EXPECT_TRUE(f.aktion(QStringLiteral("Ansichtendrucken1"))->isEnabled());
    QAction* aufruf1 = f.aktion(QStringLiteral("Ansicht1aufrufen1"));
    EXPECT_TRUE(aufruf1->isVisible());
    EXPECT_EQ(aufruf1->text(), QStringLiteral("Grundriss"));
    EXPECT_FALSE(f.aktion(QStringLiteral("Ansicht3aufrufen1"))->isVisible());
    EXPECT_TRUE(f.aktion(QStringLiteral("Ansicht36aufrufen1")));

    // The menu entry recalls view 1 and selects its tab; view 3 is empty.
    aufruf1->trigger();
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, zoom1);
    EXPECT_EQ(pw.versatz_x, versatz1);
    EXPECT_EQ(pw.sichtbar_texte, 1);
    EXPECT_TRUE(f.aktion(QStringLiteral("Beschriftungen1"))->isChecked());
    EXPECT_EQ(reiter->currentIndex(), 1);
    f.aktion(QStringLiteral("Ansicht3aufrufen1"))->trigger();
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, zoom1);
    // A tab recalls its view; zooming selects the free view again.
    reiter->setCurrentIndex(2);
    EXPECT_EQ(pw.sichtbar_texte, 0);
    EXPECT_FALSE(f.aktion(QStringLiteral("Beschriftungen1"))->isChecked());
    druck::ansicht_verkleinern();
    EXPECT_EQ(reiter->currentIndex(), 0);

    // Sorting: view 1 goes down to place 2; the tabs follow on closing.
    dialog<Tansichtensortieren>([](Tansichtensortieren& d) {
        // Row r of the list is view r + 1. Nothing is selected at first; with row 0 selected only
        // the way down is open.
        EXPECT_FALSE(d.tauschen_knopf->isEnabled());
        d.liste->item(0)->setSelected(true);
        EXPECT_FALSE(d.oben->isEnabled());
        ASSERT_TRUE(d.unten->isEnabled());
        d.unten->click();
        // The selection moves with the entry, so repeated clicks carry the same view further.
        EXPECT_TRUE(d.liste->item(1)->isSelected());
        EXPECT_EQ(d.liste->item(1)->text(), QStringLiteral("Grundriss"));
        d.liste->clearSelection();
        // Row 34 is view 35. One click takes it to row 35, view 36, the last place, where the
        // button must go off. Undefined views can be moved just like defined ones.
        d.liste->item(34)->setSelected(true);
        d.unten->click();
        EXPECT_FALSE(d.unten->isEnabled()) << "entry 36 cannot go further down";
        d.schliessen->click();
    });
    f.aktion(QStringLiteral("Ansichtensortieren1"))->trigger();
    EXPECT_EQ(pw.ansichtsnamen[1], QStringLiteral("Ohne Texte"));
    EXPECT_EQ(pw.ansichtsnamen[2], QStringLiteral("Grundriss"));
    EXPECT_EQ(reiter->tabText(1), QStringLiteral("Ohne Texte"));

    // Emptying a description undefines the view: its tab and entry go.
    dialog<TProjektmanager>([](TProjektmanager& d) {
        // The view's slot has to be selected before its description is emptied. OK must accept the
        // empty text, as this is how a view is removed.
        d.knopf(1)->click();
        d.loeschen->click();
        EXPECT_TRUE(d.ok->isEnabled());
        d.ok->click();
    });
    f.aktion(QStringLiteral("Ansichtmerken1"))->trigger();
    EXPECT_TRUE(pw.ansichtsnamen[1].isEmpty());
    // The free view and view 2 are left. Tab 1 now belongs to view 2, so tab index and view number
    // no longer agree once there is a gap.
    EXPECT_EQ(reiter->count(), 2);
    EXPECT_FALSE(f.aktion(QStringLiteral("Ansicht1aufrufen1"))->isVisible());
    // A new or opened drawing clears the views.
    model::anschluesse().ansichten_loeschen();
    EXPECT_TRUE(pw.ansichtsnamen[2].isEmpty());
    EXPECT_FALSE(kind<QWidget>("Ansichtenpanel")->isVisibleTo(&f));
}

TEST_F(FensterBlaetter, UebersichtZeigtZeichnungUndVerschiebtDieAnsicht)
{
    TFenster& f = bereit();
    druck::ausschnitt_vollbild();
    QAction* knopf = f.aktion(QStringLiteral("ToolButton143"));
    ASSERT_TRUE(knopf->isEnabled());
    knopf->trigger();
    auto* u = f.findChild<fenster::TUebersicht*>();
    ASSERT_TRUE(u);
    ASSERT_TRUE(u->isVisible());
    EXPECT_TRUE(f.aktion(QStringLiteral("GesamterPlan1"))->isChecked());
    EXPECT_EQ(u->windowTitle(), QStringLiteral("Zeichnungsübersicht"));
    // The overview gets its turn of the event loop to render before its pixels are counted.
    QApplication::processEvents();
    QApplication::processEvents();
    // The count reads the overview's bitmap, not a screenshot of the widget. It is strict about
    // coloured strokes too: qGray of pure red is 255 * 11 / 32 = 87, below 128, so a pure red line
    // drawn into the bitmap would count as dark.
    auto dunkel = [u] {
        const QImage& b = u->bild()->bitmap;
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (qGray(b.pixel(x, y)) < 128) ++n;
        return n;
    };
    EXPECT_EQ(dunkel(), 0) << "an empty drawing gives a white overview";
    knopf->trigger();
    EXPECT_FALSE(u->isVisible());

    // A line drawn with the line tool is in the overview.
    f.activateWindow();
    QApplication::processEvents();
    // klick() sends its events directly and does not turn the event loop, so state that would
    // otherwise settle between the actions of a user is set by hand before drawing.
    fenster::eingabe.doppelklick_wartet = 0;
    fenster::fensterwerte.uebersichtklick_ignorieren = 0;
    pw.fadenkreuz_ungueltig = 0; // Timer1's part after the overview closed
    f.aktion(QStringLiteral("Toolbutton161"))->trigger();
    f.aktion(QStringLiteral("ToolButton119"))->trigger();
    // The end points are given as shares of the sheet, 10 % and 90 % of its width at half height,
    // and converted to surface pixels with the current view. A change of zoom or offset after this
    // would make them stale.
    const QPointF a(druck::pixel_x(pw.blatt_x + pw.blattbreite * 0.1), druck::pixel_y(pw.blatt_y + pw.blatthoehe * 0.5));
    const QPointF b(druck::pixel_x(pw.blatt_x + pw.blattbreite * 0.9), druck::pixel_y(pw.blatt_y + pw.blatthoehe * 0.5));
    // einfuegeposition grows when an element is stored. Comparing it first tells a tool that drew
    // nothing from an overview that does not show the line.
    const int32_t vorher = pw.einfuegeposition;
    klick(int(a.x()), int(a.y()));
    klick(int(b.x()), int(b.y()));
    ASSERT_GT(pw.einfuegeposition, vorher) << "the line tool drew";
    f.aktion(QStringLiteral("Toolbutton158"))->trigger();
    knopf->trigger();
    ASSERT_TRUE(u->isVisible());
    QApplication::processEvents();
    EXPECT_GT(dunkel(), 50) << "the line is in the overview";
    // If the variable is set, the overview is saved as a picture to the path it holds. The checks
    // do not depend on it.
    if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty()) {
        u->neu_aufbauen();
        QApplication::processEvents();
        u->grab().save(QString::fromLocal8Bit(ziel));
    }
    // A new element is drawn into the overview at once.
    u->bild()->bitmap.fill(Qt::white);
    fenster::zeichenanschluesse().uebersicht_objekt_zeichnen(pw.einfuegeposition);
    EXPECT_GT(dunkel(), 50) << "the element drawn alone";
    // Zooming in makes the frame smaller than the sheet, which leaves room to drag it.
    druck::ansicht_vergroessern();
    druck::ansicht_vergroessern();
    QApplication::processEvents();
    // The picture takes the sheet's proportions.
    const double verhaeltnis = double(pw.blattbreite) / pw.blatthoehe;
    QApplication::processEvents();
    EXPECT_NEAR(double(u->bild()->width()) / u->bild()->height(), verhaeltnis, 0.05);

    // Dragging the red frame with the right button pans the window's view.
    const QRectF rahmen = u->sichtrahmen();
    const QPoint start = rahmen.center().toPoint();
    const int32_t vx = pw.versatz_x, vy = pw.versatz_y;
    maus(u->bild(), QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
    maus(u->bild(), QEvent::MouseMove, start + QPoint(10, 5), Qt::NoButton, Qt::RightButton);
    maus(u->bild(), QEvent::MouseButtonRelease, start + QPoint(10, 5), Qt::RightButton, Qt::NoButton);
    // uebersichtswerte.zoom converts overview pixels to drawing units: at a zoom of 4, a drag of
    // 10 pixels moves the offset by 40. The offsets are integers, hence the tolerance of 1.5.
    const double z = fenster::uebersichtswerte.zoom;
    EXPECT_NEAR(pw.versatz_x, vx + 10 * z, 1.5);
    EXPECT_NEAR(pw.versatz_y, vy + 5 * z, 1.5);
    // A rectangle narrower than 2 pixels zooms nothing; a real one zooms.
    const double zoom = pw.zoomfaktor;
    // One short side is enough to discard the rectangle: from 5,5 to 6,40 it is 35 high but only 1
    // wide. The second drag spans 55 x 55 and is accepted.
    maus(u->bild(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    maus(u->bild(), QEvent::MouseMove, {6, 40}, Qt::NoButton, Qt::LeftButton);
    maus(u->bild(), QEvent::MouseButtonRelease, {6, 40}, Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, zoom);
    maus(u->bild(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    maus(u->bild(), QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::LeftButton);
    maus(u->bild(), QEvent::MouseButtonRelease, {60, 60}, Qt::LeftButton, Qt::NoButton);
    EXPECT_NE(pw.zoomfaktor, zoom);

    // The same button closes the overview. The window, the check mark in the menu and the
    // uebersicht_offen flag have to change together.
    knopf->trigger();
    EXPECT_FALSE(u->isVisible());
    EXPECT_FALSE(f.aktion(QStringLiteral("GesamterPlan1"))->isChecked());
    EXPECT_EQ(fenster::fensterwerte.uebersicht_offen, 0);
}

// The open overview follows the drawing: what the drawing surface shows
// anew, a wall drawn or a step taken back with Ctrl+Z, the overview shows
// at its next repaint.
TEST_F(FensterBlaetter, UebersichtFolgtDerZeichnung)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    druck::ausschnitt_vollbild();
    knopf("ToolButton143");
    auto* u = f.findChild<fenster::TUebersicht*>();
    ASSERT_TRUE(u && u->isVisible());
    f.activateWindow();
    QApplication::processEvents();
    fenster::fensterwerte.uebersichtklick_ignorieren = 0;
    // Dark pixels of the overview's picture as its repaint leaves it.
    auto dunkel = [u] {
        // grab() makes the widget paint immediately, which brings the bitmap up to date if the
        // drawing has changed. Without it the count could read the picture from before the step.
        u->bild()->grab();
        const QImage& b = u->bild()->bitmap;
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (qGray(b.pixel(x, y)) < 128) ++n;
        return n;
    };
    ASSERT_EQ(dunkel(), 0) << "an empty drawing";

    // One step of the sequence: `was` names it in failure messages, `tun` carries it out. The
    // steps build on each other, so their order in the array matters.
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        bool sichtbar; // something dark in the overview afterwards
    };
    const auto undo = [&f] {
        QApplication::setActiveWindow(&f);
        QWindow* w = f.windowHandle();
        // The key enters through the window, the way the window system delivers it, so that
        // shortcuts are matched as well; an event sent straight to a widget would skip that.
        // "\x1a" is the control character Ctrl+Z produces, 26 for the 26th letter. The window is
        // made active first because window shortcuts work only there.
        qt_handleKeyEvent(w, QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
        qt_handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
        QApplication::processEvents();
    };
    const QPointF a(druck::pixel_x(pw.blatt_x + pw.blattbreite * 0.2), druck::pixel_y(pw.blatt_y + pw.blatthoehe * 0.5));
    const QPointF b(druck::pixel_x(pw.blatt_x + pw.blattbreite * 0.8), druck::pixel_y(pw.blatt_y + pw.blatthoehe * 0.5));
    const Schritt schritte[] = {
        {"a wall drawn",
         [&] {
             knopf("Toolbutton76");
             knopf("ToolButton135");
             // Both flags are reset before each click, not once for the pair, as the first click
             // can set them again.
             for (const QPointF& p : {a, b}) {
                 fenster::eingabe.doppelklick_wartet = 0;
                 pw.fadenkreuz_ungueltig = 0; // Timer1's part after the overview moved
                 klick(int(p.x()), int(p.y()));
             }
             QApplication::processEvents();
         },
         true},
        {"the wall taken back", undo, false},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        const int32_t vorher = pw.einfuegeposition;
        s.tun();
        ASSERT_TRUE(u->isVisible());
        if (s.sichtbar) {
            ASSERT_GT(pw.einfuegeposition, vorher);
            EXPECT_GT(dunkel(), 20);
        } else {
            EXPECT_EQ(dunkel(), 0);
        }
        // This has to come after dunkel(), whose grab() did the rendering. A picture still marked
        // stale at this point would be rendered anew at every repaint.
        EXPECT_FALSE(u->veraltet()) << "once rendered, the picture stays until the drawing changes";
    }
}

// Recalling a view presses the layer-mode and sub-layer-mode buttons of the
// modes it keeps; the buttons pressed since are released.
TEST_F(FensterBlaetter, AnsichtAufrufenDruecktDieEbenenmodusKnoepfe)
{
    TFenster& f = bereit();
    // Modes run from 0 to 2 and are added to a button number: SpeedButton74 to 76 for the layer
    // mode, 77 to 79 for the sub-layer mode. The case {2, 1} therefore presses SpeedButton76 and
    // SpeedButton78.
    struct Fall {
        int ebenenmodus, unterebenenmodus;
    };
    // Every value of both modes occurs once, and no case has the same value in both, so mixing up
    // the two would show.
    const Fall faelle[] = {{2, 1}, {0, 2}, {1, 0}};
    int n = 0;
    for (const Fall& c : faelle) {
        f.aktion(QStringLiteral("SpeedButton%1").arg(74 + c.ebenenmodus))->trigger();
        f.aktion(QStringLiteral("SpeedButton%1").arg(77 + c.unterebenenmodus))->trigger();
        ansicht_definieren(f, QStringLiteral("Modus %1").arg(++n));
        ASSERT_EQ(pw.ansichtsnamen[size_t(n)], QStringLiteral("Modus %1").arg(n));
    }
    n = 0;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(++n);
        // Other buttons pressed before the recall.
        f.aktion(QStringLiteral("SpeedButton%1").arg(74 + (c.ebenenmodus + 1) % 3))->trigger();
        f.aktion(QStringLiteral("SpeedButton%1").arg(77 + (c.unterebenenmodus + 1) % 3))->trigger();
        f.aktion(QStringLiteral("Ansicht%1aufrufen1").arg(n))->trigger();
        EXPECT_EQ(pw.ebenenanzeigemodus, c.ebenenmodus);
        // The sub-layer mode is kept per layer, so it is read for the current one.
        EXPECT_EQ(pw.unterebenenanzeigemodus[size_t(pw.aktuelle_ebene)], c.unterebenenmodus);
        // All three buttons of each group are checked, because the one pressed before the recall
        // must also be released.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.aktion(QStringLiteral("SpeedButton%1").arg(74 + i))->isChecked(), i == c.ebenenmodus) << i;
            EXPECT_EQ(f.aktion(QStringLiteral("SpeedButton%1").arg(77 + i))->isChecked(), i == c.unterebenenmodus) << i;
        }
    }
}

// Only the right button alone, without Shift, Ctrl or Alt, inside the red
// frame pans; every other drag in the overview zooms. Keys there only set
// the modifier flags.
TEST_F(FensterBlaetter, UebersichtModifikatorenEntscheidenVerschiebenOderZoomen)
{
    TFenster& f = bereit();
    f.aktion(QStringLiteral("ToolButton143"))->trigger();
    auto* u = f.findChild<fenster::TUebersicht*>();
    ASSERT_TRUE(u && u->isVisible());
    // `gehalten` is what is held during press and move, `innen` says whether the drag starts
    // inside the frame, and `verschiebt` whether it should pan. Only the first case pans; each of
    // the others changes one condition.
    struct Fall {
        Qt::MouseButton knopf;
        Qt::MouseButtons gehalten;
        Qt::KeyboardModifiers mod;
        bool innen;
        bool verschiebt;
    };
    const Qt::MouseButton R = Qt::RightButton, L = Qt::LeftButton;
    const Fall faelle[] = {
        {R, R, Qt::NoModifier, true, true},
        {R, R, Qt::ShiftModifier, true, false},
        {R, R, Qt::ControlModifier, true, false},
        {R, R, Qt::AltModifier, true, false},
        {R, L | R, Qt::NoModifier, true, false},
        {L, L, Qt::NoModifier, true, false},
        {R, R, Qt::NoModifier, false, false},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << int(c.knopf) << " " << int(c.gehalten) << " " << int(c.mod) << " " << c.innen);
        // The case before has moved or zoomed the view. Going back to the full view and zooming in
        // twice gives every case the same frame, with space around it for the start point at 3,3.
        druck::ausschnitt_vollbild();
        druck::ansicht_vergroessern();
        druck::ansicht_vergroessern();
        // The overview is rebuilt before sichtrahmen() is read, so that the start point is chosen
        // from the frame of the new view.
        u->neu_aufbauen();
        QApplication::processEvents();
        const QRectF rahmen = u->sichtrahmen();
        const QPoint p = c.innen ? rahmen.center().toPoint() : QPoint(3, 3);
        // Confirms that the start point lies on the intended side of the frame; otherwise the case
        // would test something else without notice.
        ASSERT_EQ(rahmen.contains(p), c.innen);
        const int32_t vx = pw.versatz_x, vy = pw.versatz_y;
        const double zoom = pw.zoomfaktor;
        maus(u->bild(), QEvent::MouseButtonPress, p, c.knopf, c.gehalten, c.mod);
        // 30 x 20 pixels is well above the 2 pixels below which a rectangle is ignored, so a drag
        // that does not pan must change the zoom.
        maus(u->bild(), QEvent::MouseMove, p + QPoint(30, 20), Qt::NoButton, c.gehalten, c.mod);
        maus(u->bild(), QEvent::MouseButtonRelease, p + QPoint(30, 20), c.knopf, Qt::NoButton, c.mod);
        if (c.verschiebt) {
            EXPECT_DOUBLE_EQ(pw.zoomfaktor, zoom);
            EXPECT_NEAR(pw.versatz_x, vx + 30 * fenster::uebersichtswerte.zoom, 1.5);
            EXPECT_NEAR(pw.versatz_y, vy + 20 * fenster::uebersichtswerte.zoom, 1.5);
        } else {
            EXPECT_NE(pw.zoomfaktor, zoom) << "the rectangle zooms";
        }
    }

    // As the window system reports them: a modifier key's own event carries
    // the state before it (Qt then counts the key itself in).
    struct Taste {
        Qt::Key taste;
        Qt::KeyboardModifiers vorher;
        uint8_t umschalt, strg, alt;
    };
    const Taste tasten[] = {
        {Qt::Key_Shift, Qt::NoModifier, 1, 0, 0},
        {Qt::Key_Control, Qt::NoModifier, 0, 1, 0},
        {Qt::Key_Alt, Qt::NoModifier, 0, 0, 1},
        {Qt::Key_Shift, Qt::ControlModifier, 0, 0, 0},
        {Qt::Key_A, Qt::ShiftModifier, 1, 0, 0},
        {Qt::Key_A, Qt::NoModifier, 0, 0, 0},
    };
    for (const Taste& t : tasten) {
        SCOPED_TRACE(t.taste);
        QKeyEvent druck(QEvent::KeyPress, t.taste, t.vorher);
        QApplication::sendEvent(u, &druck);
        EXPECT_EQ(pw.umschalt_gedrueckt, t.umschalt);
        EXPECT_EQ(pw.strg_gedrueckt, t.strg);
        EXPECT_EQ(picking::pickingwerte.alt_gedrueckt, t.alt);
        // Letting go of everything clears the flags.
        QKeyEvent los(QEvent::KeyRelease, t.taste, Qt::NoModifier);
        QApplication::sendEvent(u, &los);
        QKeyEvent los_mod(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(u, &los_mod);
        EXPECT_EQ(pw.umschalt_gedrueckt, 0);
        EXPECT_EQ(pw.strg_gedrueckt, 0);
        EXPECT_EQ(picking::pickingwerte.alt_gedrueckt, 0);
    }
    // Escape does nothing there: the window and its menu check stay.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(u, &escape);
    EXPECT_TRUE(u->isVisible());
    EXPECT_TRUE(f.aktion(QStringLiteral("GesamterPlan1"))->isChecked());
}

// A line drawn with the line tool is found on the page printed for its view.
// "&Alles zeigen" and "Aktuelle &Ebene zeigen" fit the elements the
// surface shows: undone ones and a paste still floating do not count.
TEST_F(FensterBlaetter, AllesZeigenUmfasstDieSichtbarenElementeMitRand)
{
    TFenster& f = bereit();
    // The store starts empty, so the box to be fitted consists only of the elements added below.
    model::objektspeicher_initialisieren();
    // The current undo step is 1. An element stamped with step 2 lies beyond it and counts as
    // undone.
    pw.undoschritt = 1;
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    pw.aktuelle_unterebenen[1] = 1;
    // The adders take view pixels: with this view they are world units.
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    // The element is added first and stamped afterwards, because einfuegeposition then points at
    // it.
    auto hinzu = [](int8_t schritt, auto anlegen) {
        anlegen();
        model::undoschritt_setzen(pw.einfuegeposition, schritt);
    };
    hinzu(1, [] { model::linie_hinzufuegen(0, 3000, 3000, 3400, 3100); });
    // Centre 3600,3200 and radius 100 cover 3500..3700 x 3100..3300. Together with the line
    // before, this gives the box checked below; the undone line would stretch it to 9500.
    hinzu(1, [] { model::bogen_hinzufuegen(0, 3600, 3200, 100, 100, 0, 360, 0); });
    hinzu(2, [] { model::linie_hinzufuegen(0, 9000, 9000, 9500, 9500); });
    // The start position is recorded before the next element is added, so exactly that one belongs
    // to the floating paste. It carries the current step, so nothing but the paste can keep it out
    // of the box.
    fenster::fensterwerte.einfuegen_schwebend = 1;
    fenster::fensterwerte.einfuegen_startposition = pw.einfuegeposition;
    hinzu(1, [] { model::linie_hinzufuegen(0, 1000, 1000, 1200, 1200); });
    const double b = druck::ansicht.breite, h = druck::ansicht.hoehe;
    ASSERT_GT(b, 0);
    ASSERT_GT(h, 0);
    // Box 3000..3700 x 3000..3300, enlarged by 10.
    f.aktion(QStringLiteral("Alleszeigen2"))->trigger();
    // The zoom is in drawing units per pixel, so the larger ratio is the one at which both sides
    // fit. On a surface of 800 x 600, for instance, 720 / 800 = 0.9 wins over 320 / 600 = 0.53.
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, std::max(720.0 / b, 320.0 / h));
    // The enlarged box runs from 2990 to 3710 and from 2990 to 3310. The side that does not set
    // the zoom has space to spare, so the corners are bounds rather than exact values, with half a
    // unit for rounding.
    EXPECT_LE(druck::welt_x(0), 2990.5);
    EXPECT_LE(druck::welt_y(0), 2990.5);
    EXPECT_GE(druck::welt_x(b), 3709.5);
    EXPECT_GE(druck::welt_y(h), 3309.5);
    // Only the current layer, which has no elements: the sheet enlarged by 10.
    pw.aktuelle_ebene = 2;
    f.aktion(QStringLiteral("AllesZeigen1"))->trigger();
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, std::max((pw.blattbreite + 20.0) / b, (pw.blatthoehe + 20.0) / h));
    // The flag is global and would otherwise still be set when the test is over.
    fenster::fensterwerte.einfuegen_schwebend = 0;
}

TEST_F(FensterBlaetter, GezeichneteLinieErscheintAufDerGedrucktenSeite)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The page is checked as pixels, which needs an external converter. Without it the test is
    // skipped, not failed.
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    TFenster& f = bereit();
    druck::ausschnitt_vollbild();
    f.aktion(QStringLiteral("Toolbutton161"))->trigger();
    f.aktion(QStringLiteral("ToolButton119"))->trigger();
    // Corner to corner of the sheet as the surface shows it.
    const QRectF blatt(QPointF(druck::pixel_x(pw.blatt_x), druck::pixel_y(pw.blatt_y)),
                       QPointF(druck::pixel_x(pw.blatt_x + pw.blattbreite), druck::pixel_y(pw.blatt_y + pw.blatthoehe)));
    // From 20 % to 80 % of the sheet's width at half its height: a horizontal line of 0.6 of the
    // width, the share used for the expected length at the end.
    const QPoint a = (blatt.topLeft() + QPointF(blatt.width() * 0.2, blatt.height() * 0.5)).toPoint();
    const QPoint b = (blatt.topLeft() + QPointF(blatt.width() * 0.8, blatt.height() * 0.5)).toPoint();
    const int32_t vorher = pw.einfuegeposition;
    klick(a.x(), a.y());
    klick(b.x(), b.y());
    ASSERT_GT(pw.einfuegeposition, vorher) << "the line tool drew";

    // Without the sheet border the only long stroke on the page is the line.
    if (pw.blattrand) f.aktion(QStringLiteral("Blattrand1"))->trigger();
    ASSERT_EQ(pw.blattrand, 0);
    ansicht_definieren(f, QStringLiteral("Plan"));
    const QString pdf = pfad("ansicht.pdf");
    int dokumente = 0;
    // The hook stands in for the printer dialog. It receives the printer and the number of the
    // view, sets the printer up for a PDF file and returns true to let printing go on. It must be
    // in place before the print action is triggered.
    fenster::druckdialoganschluesse().ansichtsdrucker = [&](QPrinter& drucker, int n) {
        ++dokumente;
        EXPECT_EQ(n, 1);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        drucker.setResolution(100);
        drucker.setPageSize(QPageSize(QPageSize::A3));
        return true;
    };
    // Each view has a box, and those of undefined views are hidden. Only view 1 is ticked, so the
    // hook must run exactly once.
    dialog<TAnsichtendrucken>([](TAnsichtendrucken& d) {
        ASSERT_TRUE(d.kasten(1)->isVisible());
        EXPECT_TRUE(d.kasten(1)->text().startsWith(QStringLiteral("Plan     Blatt 1     ")));
        EXPECT_FALSE(d.kasten(2)->isVisible());
        d.kasten(1)->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("Button25"))->click();
    });
    f.aktion(QStringLiteral("Ansichtendrucken1"))->trigger();
    ASSERT_EQ(dokumente, 1);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(druck::druckwerte.ansichtendruck_laeuft, 0);

    QProcess p;
    // 40 dots per inch is the resolution the expected length is based on. With -singlefile the
    // output is named seite.png, without a page number, which is the name loaded below.
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, pfad("seite")});
    ASSERT_TRUE(p.waitForFinished(60000));
    QImage seite(pfad("seite.png"));
    ASSERT_FALSE(seite.isNull());
    // The longest horizontal dark run: the line is 60 % of an A4 sheet wide.
    int laengste = 0;
    for (int y = 0; y < seite.height(); ++y) {
        // The run starts at zero in every row, so dark pixels at the end of one row and the start
        // of the next do not add up. The limit of 160 still counts a thin stroke that smoothing
        // has turned grey.
        int lauf = 0;
        for (int x = 0; x < seite.width(); ++x) {
            lauf = qGray(seite.pixel(x, y)) < 160 ? lauf + 1 : 0;
            laengste = std::max(laengste, lauf);
        }
    }
    // Printed at paper scale: 0.6 of the sheet's width, at 40 dots per inch.
    const double erwartet = 0.6 * pw.blattbreite * 40 / 25.4;
    EXPECT_NEAR(laengste, erwartet, erwartet * 0.15) << "the line is on the page";
}

} // namespace
