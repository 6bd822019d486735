// Pen widths, sheets and the group name dialog walked through the running
// window: widths typed the German way into "Stiftbreiten", sheets made,
// renamed, switched and deleted with the views that show them, a group named
// in "Gruppieren von Objekten"; each result read back where the user meets
// it, in the lists, the settings file and the drawing saved and opened again.

#include "dialogtasten.h"
#include "fremdgang_test.h"
#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "forms/fspin.h"
#include "layers_views_print/forms/ansichtsdialoge.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "mainwindow/forms/stifte_dialog.h"
#include "model/elementzugriff.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/zahleingabe.h"
#include "platform/zahlen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using model::pw;

namespace {

class WalkWb : public Fremdgang {
protected:
    // The sheet options: a format clicked, the name typed, OK clicked.
    void blattdialog(const char* befehl, const char* format, const QString& name)
    {
        bool gezeigt = false;
        im_dialog<TProjektoptionen>(
            [format, name](TProjektoptionen& d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Blattoptionen"));
                if (format) klicken(d.findChild<QRadioButton*>(QLatin1String(format)));
                eintippen(d, d.Edit4, name);
                klicken(d.findChild<QPushButton*>(QStringLiteral("Button1")));
            },
            &gezeigt);
        if (befehl) {
            ausloesen(befehl);
        } else {
            klicken(kind<QLabel>("Panel24")); // the sheet panel edits the sheet
        }
        EXPECT_TRUE(gezeigt);
    }
    // "Ansicht &definieren...": the name typed into the first free line, OK.
    void ansicht_definieren(const QString& name)
    {
        bool gezeigt = false;
        im_dialog<TProjektmanager>(
            [name](TProjektmanager& d) {
                const int k = d.gewaehlt();
                ASSERT_GT(k, 0);
                eintippen(d, d.feld(k), name);
                klicken(d.ok);
            },
            &gezeigt);
        ausloesen("Ansichtmerken1");
        EXPECT_TRUE(gezeigt);
    }
    QAction* blatteintrag(int n) const
    {
        QMenu* m = fenster->menue(QStringLiteral("AktuellesBlatt1"));
        return m ? m->findChild<QAction*>(QStringLiteral("Blattmenue%1").arg(n), Qt::FindDirectChildrenOnly) : nullptr;
    }
    // A check box clicked on its box, as the user aims at it.
    static void ankreuzen(QAbstractButton* k)
    {
        const QPointF p(8, k->height() / 2.0);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, p, k->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(k, &e);
        }
        QApplication::processEvents();
    }
    QString panel24() const { return kind<QLabel>("Panel24")->text(); }
    bool navigation_sichtbar() const
    {
        auto* panel = fenster->findChild<QWidget*>(QStringLiteral("Blattpanel"));
        auto* leiste = qobject_cast<QToolBar*>(panel->parentWidget());
        if (!leiste) return panel->isVisibleTo(fenster.get());
        for (QAction* a : leiste->actions())
            if (leiste->widgetForAction(a) == panel) return a->isVisible();
        return false;
    }
    // The one line of the drawing: its end points in the world.
    static std::array<double, 4> linie_der_zeichnung()
    {
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_linie) {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                model::linienendpunkte_lesen(p, x1, y1, x2, y2);
                return {x1, y1, x2, y2};
            }
        ADD_FAILURE() << "no line";
        return {};
    }
};

// Widths typed into "Stiftbreiten" as a German user types them: decimal
// comma, a formula, a width beyond either limit. What the fields show after
// Tab is what OK stores; the pen lists, the settings file and the drawing
// saved with them hold the same widths.
TEST_F(WalkWb, PenWidthsTypedTheGermanWayReachTheListsTheSettingsAndTheDrawing)
{
    struct Tfall {
        int stift;
        const char* getippt;
        int32_t breite; // stored: mm x 10000
    };
    const Tfall faelle[] = {
        {9, "0,125", 1250},     {10, "2*3", 60000},  {11, "12", 100000}, // above 10 mm: the limit
        {12, "-1", 0},          {13, "1,5+0,25", 17500}, {14, "0.35", 3500},
    };
    neu();
    files::dateiwerte.normstifte = 0;
    bool gezeigt = false;
    im_dialog<fenster::TStifte>(
        [&faelle](fenster::TStifte& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Stiftbreiten"));
            ankreuzen(d.CheckBox1); // "Normstifte"
            EXPECT_TRUE(d.CheckBox1->isChecked());
            EXPECT_FALSE(d.edit[1]->isEnabled());
            for (const Tfall& f : faelle) eintippen(d, d.edit[size_t(f.stift)], QString::fromUtf8(f.getippt));
            // Left with Tab, each field shows the width it stands for.
            for (const Tfall& f : faelle) {
                const auto gezeigt = platform::zahl_lesen(d.edit[size_t(f.stift)]->text());
                EXPECT_TRUE(gezeigt && std::lround(*gezeigt * 10000) == f.breite)
                    << f.getippt << " -> " << d.edit[size_t(f.stift)]->text().toStdString();
            }
            klicken(d.BitBtn2);
        },
        &gezeigt);
    ausloesen("Zeichenstifte1");
    ASSERT_TRUE(gezeigt);

    const int32_t norm[] = {1800, 2500, 3500, 5000, 7000, 10000, 14000, 20000};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(pw.stiftbreiten[size_t(n)], norm[n - 1]) << n;
    for (const Tfall& f : faelle) EXPECT_EQ(pw.stiftbreiten[size_t(f.stift)], f.breite) << f.getippt;
    EXPECT_EQ(files::dateiwerte.normstifte, 1);
    for (const char* liste : {"ComboBox9", "ComboBox4", "ComboBox34"}) {
        auto* b = kind<QComboBox>(liste);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->itemText(0), QStringLiteral("Haarlinie")) << liste;
        for (const Tfall& f : faelle)
            EXPECT_EQ(b->itemText(f.stift),
                      QStringLiteral("Stift %1   ").arg(f.stift) + platform::zahl_als_text(f.breite / 10000.0) +
                          QStringLiteral(" mm"))
                << liste;
    }
    // The settings file holds them for the next start.
    {
        std::array<int32_t, 25> breiten{};
        std::array<TColor, 25> farben{};
        uint8_t flag = 0;
        ASSERT_TRUE(files::ini_stifte_lesen(breiten, 24, flag, farben));
        for (const Tfall& f : faelle) EXPECT_EQ(breiten[size_t(f.stift)], f.breite) << f.getippt;
        EXPECT_EQ(breiten[4], 5000);
        EXPECT_EQ(flag, 1);
    }

    // The drawing saved with them brings them back after other widths were typed.
    speicherziel = ordner.filePath(QStringLiteral("stifte.drz"));
    ausloesen("Sichernunter1");
    ASSERT_TRUE(QFile::exists(speicherziel));
    im_dialog<fenster::TStifte>([](fenster::TStifte& d) {
        for (int n = 9; n <= 14; ++n) eintippen(d, d.edit[size_t(n)], QStringLiteral("1"));
        klicken(d.BitBtn2);
    });
    ausloesen("Zeichenstifte1");
    ASSERT_EQ(pw.stiftbreiten[9], 10000);
    antworten = {platform::Antwort::nein};
    ausloesen("Neu1");
    oeffnen(speicherziel, QStringLiteral("Dralmin Zeichnungen (*.drz *.zei)"));
    for (const Tfall& f : faelle) EXPECT_EQ(pw.stiftbreiten[size_t(f.stift)], f.breite) << f.getippt;
}

// Cancel keeps the widths and the "Normstifte" flag whatever was typed and
// ticked; a width that is no number shows 0 once left.
TEST_F(WalkWb, PenWidthsCancelledChangeNothing)
{
    neu();
    files::dateiwerte.normstifte = 0;
    const auto vorher = pw.stiftbreiten;
    bool gezeigt = false;
    im_dialog<fenster::TStifte>(
        [](fenster::TStifte& d) {
            eintippen(d, d.edit[9], QStringLiteral("0,3"));
            eintippen(d, d.edit[10], QStringLiteral("abc"));
            EXPECT_EQ(platform::zahl_lesen(d.edit[10]->text()), 0.0);
            ankreuzen(d.CheckBox1);
            EXPECT_TRUE(d.CheckBox1->isChecked());
            klicken(d.BitBtn3);
        },
        &gezeigt);
    ausloesen("Zeichenstifte1");
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(pw.stiftbreiten, vorher);
    EXPECT_EQ(files::dateiwerte.normstifte, 0);
    std::array<int32_t, 25> breiten{};
    std::array<TColor, 25> farben{};
    uint8_t flag = 0;
    files::ini_stifte_lesen(breiten, 24, flag, farben);
    EXPECT_NE(breiten[9], 3000);
}

// Four sheets made with "&Neues Blatt...", a view defined on each, the
// drawing slid under the first sheet by dragging the sheet's edge, sheets
// switched from the menu and the arrows, renamed from the sheet panel and
// deleted. Activating a sheet that does not lie in the middle of the drawing
// space moves the drawing with it, so what lies on a sheet stays there;
// deleting a sheet moves the views of the later sheets down with it. The
// saved drawing keeps all of it.
TEST_F(WalkWb, SheetsSwitchedRenamedAndDeletedKeepTheirDrawingAndViews)
{
    neu();
    ASSERT_EQ(pw.blattanzahl, 1);
    linie_mit_der_maus(200, 200, 300, 250);
    // Where the line's start lies on each sheet.
    auto lagen = [] {
        const auto l = linie_der_zeichnung();
        std::vector<std::pair<double, double>> r;
        for (int s = 1; s <= pw.blattanzahl; ++s)
            r.emplace_back(l[0] - pw.blaetter[size_t(s)].x, l[1] - pw.blaetter[size_t(s)].y);
        return r;
    };
    auto zentriert = [] {
        return pw.blatt_x == platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0) &&
               pw.blatt_y == platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
    };
    ASSERT_TRUE(zentriert());

    struct Tblatt {
        const char* format;
        const char* name;
        int breite, hoehe;
    };
    const Tblatt neue[] = {{"RadioButton8", "Schnitt A-A", 420, 297},
                           {"RadioButton5", "Ansicht Nord", 210, 297},
                           {"RadioButton10", "Details", 594, 420}};
    for (const Tblatt& b : neue) {
        SCOPED_TRACE(b.name);
        const auto vorher = lagen();
        blattdialog("NeuesBlatt1", b.format, QString::fromUtf8(b.name));
        const int n = pw.blattanzahl;
        EXPECT_EQ(pw.aktuelles_blatt, n);
        EXPECT_EQ(pw.blaetter[size_t(n)].breite, b.breite);
        EXPECT_EQ(pw.blaetter[size_t(n)].hoehe, b.hoehe);
        EXPECT_TRUE(zentriert());
        EXPECT_EQ(panel24(), QString::fromUtf8(b.name) + QStringLiteral("  %1*%2 mm").arg(b.breite).arg(b.hoehe));
        ASSERT_NE(blatteintrag(n), nullptr);
        EXPECT_EQ(blatteintrag(n)->text(),
                  QString::fromUtf8(b.name) + QStringLiteral("     %1 * %2").arg(b.breite).arg(b.hoehe));
        EXPECT_TRUE(blatteintrag(n)->isChecked());
        // The sheets before it and the drawing stay where they were.
        auto jetzt = lagen();
        jetzt.pop_back();
        EXPECT_EQ(jetzt, vorher);
    }
    ASSERT_EQ(pw.blattanzahl, 4);
    EXPECT_EQ(kind<QLabel>("Label74")->text(), QStringLiteral("/ 4"));
    EXPECT_TRUE(navigation_sichtbar());

    // On sheet 1, shown as a sheet, its left edge dragged 60 pixels to the
    // right with the pointer: the drawing and the other sheets slide left
    // under it, the sheet stays in the middle.
    blatteintrag(1)->trigger();
    ASSERT_EQ(pw.aktuelles_blatt, 1);
    EXPECT_TRUE(zentriert());
    ausloesen("Layoutansicht1");
    ASSERT_EQ(pw.blattdarstellung, 1);
    knopf_klicken("Toolbutton158");
    bereit_nach_dem_laden(); // the surface takes input again after the dialogs
    const auto vor_dem_ziehen = lagen();
    const int kante = vx(pw.blatt_x), mitte = vy(pw.blatt_y + pw.blatthoehe / 2.0);
    ziehen(kante, mitte, kante + 60, mitte);
    QApplication::processEvents();
    EXPECT_TRUE(zentriert());
    const auto lage = lagen();
    EXPECT_NEAR(lage[0].first, vor_dem_ziehen[0].first - 60 * pw.zoomfaktor, 1.0);
    for (size_t s = 1; s < 4; ++s) {
        EXPECT_NEAR(lage[s].first, vor_dem_ziehen[s].first, 0.5) << s + 1;
        EXPECT_NEAR(lage[s].second, vor_dem_ziehen[s].second, 0.5) << s + 1;
    }

    // Views 1 and 2 on sheet 1, 3 on sheet 2, 4 on sheet 3, 5 on sheet 4; each
    // sheet reached with "Blatt vor", each activation centres its sheet and
    // moves the drawing with it.
    ansicht_definieren(QStringLiteral("Grundriss"));
    ansicht_definieren(QStringLiteral("Grundriss groß"));
    for (int n = 2; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const auto linie = linie_der_zeichnung();
        klicken(kind<QToolButton>("SpeedButton64")); // "Blatt vor"
        EXPECT_EQ(pw.aktuelles_blatt, n);
        EXPECT_TRUE(zentriert());
        EXPECT_EQ(lagen(), lage);
        // Sheet 2 lay out of the middle after the drag: the drawing moved with it.
        EXPECT_EQ(linie_der_zeichnung() != linie, n == 2);
        ansicht_definieren(QStringLiteral("Ansicht von Blatt %1").arg(n));
    }
    EXPECT_FALSE(kind<QToolButton>("SpeedButton64")->isEnabled());
    for (int v = 1; v <= 5; ++v) EXPECT_EQ(pw.ansichten[size_t(v)].blatt, std::max(1, v - 1)) << v;
    klicken(kind<QToolButton>("SpeedButton63")); // "Blatt zurück"
    EXPECT_EQ(pw.aktuelles_blatt, 3);
    EXPECT_EQ(lagen(), lage);

    // Sheet 2 is shown in view 3: deleting it asks; No keeps it.
    blatteintrag(2)->trigger();
    ASSERT_EQ(pw.aktuelles_blatt, 2);
    antworten = {platform::Antwort::nein};
    ausloesen("AktuellesBlattlschen1");
    EXPECT_EQ(meldungen_mit(QStringLiteral("Das Blatt wird in einer Ansicht verwendet, trotzdem löschen?")), 1);
    EXPECT_EQ(pw.blattanzahl, 4);
    antworten = {platform::Antwort::ja};
    ausloesen("AktuellesBlattlschen1");
    ASSERT_EQ(pw.blattanzahl, 3);
    EXPECT_EQ(pw.aktuelles_blatt, 2);
    EXPECT_EQ(pw.blattnamen[2], QStringLiteral("Ansicht Nord"));
    EXPECT_TRUE(panel24().startsWith(QStringLiteral("Ansicht Nord  210*297 mm")));
    EXPECT_TRUE(zentriert());
    EXPECT_EQ(kind<QLabel>("Label74")->text(), QStringLiteral("/ 3"));
    EXPECT_FALSE(blatteintrag(4)->isVisible());
    EXPECT_EQ(blatteintrag(3)->text(), QStringLiteral("Details     594 * 420"));
    EXPECT_EQ(lagen()[0], lage[0]);
    // View 3 showed the deleted sheet and now shows sheet 1; view 5 follows its sheet down.
    EXPECT_EQ(pw.ansichten[3].blatt, 1);
    EXPECT_EQ(pw.ansichten[4].blatt, 2);
    EXPECT_EQ(pw.ansichten[5].blatt, 3);
    ausloesen("Ansicht5aufrufen1");
    EXPECT_EQ(pw.aktuelles_blatt, 3);
    EXPECT_EQ(pw.blattnamen[3], QStringLiteral("Details"));

    // Renamed from the sheet panel.
    blattdialog(nullptr, nullptr, QStringLiteral("Details Treppe"));
    EXPECT_EQ(pw.blattnamen[3], QStringLiteral("Details Treppe"));
    EXPECT_EQ(blatteintrag(3)->text(), QStringLiteral("Details Treppe     594 * 420"));
    EXPECT_TRUE(panel24().startsWith(QStringLiteral("Details Treppe  594*420 mm")));

    // Saved and opened again: sheets, views and the line on sheet 1.
    speichern_und_oeffnen("blaetter.drz");
    ASSERT_EQ(pw.blattanzahl, 3);
    EXPECT_EQ(pw.blattnamen[1], QStringLiteral("Blatt 1"));
    EXPECT_EQ(pw.blattnamen[2], QStringLiteral("Ansicht Nord"));
    EXPECT_EQ(pw.blattnamen[3], QStringLiteral("Details Treppe"));
    EXPECT_EQ(pw.blaetter[3].breite, 594);
    EXPECT_EQ(pw.blaetter[2].hoehe, 297);
    EXPECT_EQ(pw.ansichten[3].blatt, 1);
    EXPECT_EQ(pw.ansichten[5].blatt, 3);
    EXPECT_EQ(kind<QLabel>("Label74")->text(), QStringLiteral("/ 3"));
    blatteintrag(1)->trigger();
    EXPECT_TRUE(zentriert());
    EXPECT_EQ(lagen()[0], lage[0]);

    // The last sheet deleted: the one before it becomes current; with one
    // sheet left the navigation goes and the three commands are disabled.
    blatteintrag(3)->trigger();
    antworten = {platform::Antwort::ja};
    ausloesen("AktuellesBlattlschen1");
    EXPECT_EQ(pw.blattanzahl, 2);
    EXPECT_EQ(pw.aktuelles_blatt, 2);
    EXPECT_TRUE(blatteintrag(2)->isChecked());
    antworten = {platform::Antwort::ja};
    ausloesen("AktuellesBlattlschen1");
    EXPECT_EQ(pw.blattanzahl, 1);
    EXPECT_EQ(pw.aktuelles_blatt, 1);
    EXPECT_FALSE(navigation_sichtbar());
    fenster->befehlszustand_aktualisieren();
    for (const char* befehl : {"AktuellesBlatt1", "AktuellesBlattlschen1", "AktuellesBlattbearbeiten1"})
        EXPECT_FALSE(fenster->aktion(QLatin1String(befehl))->isEnabled()) << befehl;
    EXPECT_TRUE(panel24().startsWith(QStringLiteral("Blatt 1  ")));
    EXPECT_EQ(lagen()[0], lage[0]);
}

// "Gruppieren" with "mit Namen" ticked asks for the group's name in
// "Gruppieren von Objekten": a name the architecture tools use keeps OK
// disabled; a typed name names the group, also in the saved drawing.
TEST_F(WalkWb, GroupNamedInItsDialogKeepsTheNameInTheSavedDrawing)
{
    neu();
    linie_mit_der_maus(200, 200, 300, 200);
    linie_mit_der_maus(200, 220, 300, 220);
    knopf_klicken("Toolbutton158");
    ziehen(180, 180, 320, 240); // a frame around both
    ASSERT_EQ(markiert().size(), 2u);
    auto* mit_namen = kind<QCheckBox>("CheckBox18");
    ASSERT_NE(mit_namen, nullptr);
    ASSERT_TRUE(mit_namen->isChecked());
    bool gezeigt = false;
    im_dialog<TGruppendialog>(
        [](TGruppendialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Gruppieren von Objekten"));
            eintippen(d, d.Edit1, QStringLiteral("Wand"));
            EXPECT_FALSE(d.BitBtn1->isEnabled());
            eintippen(d, d.Edit1, QStringLiteral("Schrank Küche"));
            EXPECT_TRUE(d.BitBtn1->isEnabled());
            klicken(d.BitBtn1);
        },
        &gezeigt);
    ausloesen("Gruppieren2");
    ASSERT_TRUE(gezeigt);
    auto gruppenname = [] {
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_gruppenanfang)
                return model::gruppenname_lesen(p);
        return QStringLiteral("(keine Gruppe)");
    };
    EXPECT_EQ(gruppenname(), QStringLiteral("Schrank Küche"));
    speichern_und_oeffnen("gruppe.drz");
    EXPECT_EQ(gruppenname(), QStringLiteral("Schrank Küche"));
}

// The sheet chosen in "&Zeichnungsoptionen..." (a format clicked, or its
// size typed in metres), shown as a sheet with its border: the fold marks
// on the surface stand where the width asks for them, as strokes in from the
// top edge and from the left edge.
TEST_F(WalkWb, FoldMarksOnTheSurfaceFollowTheSheetChosenInTheOptions)
{
    struct Tfall {
        const char* format; // a format button, or null for a typed size
        const char* breite;
        const char* hoehe;
        int b, h;
        std::vector<double> senkrecht; // mm from the left edge
        std::vector<double> waagerecht; // mm from the top edge
    };
    const Tfall faelle[] = {
        {"RadioButton6", nullptr, nullptr, 297, 210, {}, {}},
        {"RadioButton8", nullptr, nullptr, 420, 297, {125, 230}, {}},
        {nullptr, "0,43", "0,297", 430, 297, {}, {}}, // between the rows of the table
        {"RadioButton10", nullptr, nullptr, 594, 420, {210, 402}, {420 - 297}},
        {"RadioButton12", nullptr, nullptr, 841, 594, {210, 400, 525.5, 651}, {594 - 297}},
        {nullptr, "0,95", "0,6", 950, 600, {210, 400, 590, 770, 760, 780}, {600 - 297}},
        {"RadioButton15", nullptr, nullptr, 1189, 841, {210, 400, 590, 780, 889.5, 999}, {841 - 594, 841 - 297}},
    };
    neu();
    ausloesen("Layoutansicht1");
    ASSERT_EQ(pw.blattdarstellung, 1);
    if (!pw.blattrand) ausloesen("Blattrand1");
    ASSERT_EQ(pw.blattrand, 1);
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.b);
        bool gezeigt = false;
        im_dialog<TProjektoptionen>(
            [&f](TProjektoptionen& d) {
                if (f.format) {
                    klicken(d.findChild<QRadioButton*>(QLatin1String(f.format)));
                } else {
                    ankreuzen(d.findChild<QRadioButton*>(QStringLiteral("RadioButton14"))); // "beliebiges Format"
                    EXPECT_TRUE(d.edit2->isEnabled());
                    eintippen(d, d.edit2, QString::fromLatin1(f.breite));
                    eintippen(d, d.edit3, QString::fromLatin1(f.hoehe));
                }
                klicken(d.findChild<QPushButton*>(QStringLiteral("Button1")));
            },
            &gezeigt);
        ausloesen("Projektoptionen1");
        ASSERT_TRUE(gezeigt);
        ASSERT_EQ(pw.blattbreite, f.b);
        ASSERT_EQ(pw.blatthoehe, f.h);
        QApplication::processEvents();
        const QImage bild = fenster->Zeichenflaeche()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        auto dunkel = [&bild](int x, int y) { return bild.valid(x, y) && qGray(bild.pixel(x, y)) < 100; };
        const int x0 = vx(pw.blatt_x), x1 = vx(pw.blatt_x + pw.blattbreite);
        const int y0 = vy(pw.blatt_y), y1 = vy(pw.blatt_y + pw.blatthoehe);
        ASSERT_TRUE(bild.rect().contains(x0, y0) && bild.rect().contains(x1, y1));
        // Dark runs one pixel inside an edge, the corners left out.
        auto laeufe = [&](bool zeile) {
            std::vector<int> r;
            const int von = (zeile ? x0 : y0) + 4, bis = (zeile ? x1 : y1) - 4;
            bool vorher = false;
            for (int i = von; i <= bis; ++i) {
                const bool d = zeile ? dunkel(i, y0 + 1) : dunkel(x0 + 1, i);
                if (d && !vorher) r.push_back(i);
                vorher = d;
            }
            return r;
        };
        std::vector<double> senkrecht = f.senkrecht, waagerecht = f.waagerecht;
        std::sort(senkrecht.begin(), senkrecht.end());
        std::sort(waagerecht.begin(), waagerecht.end());
        const auto oben = laeufe(true), links = laeufe(false);
        ASSERT_EQ(oben.size(), senkrecht.size());
        for (size_t i = 0; i < oben.size(); ++i) EXPECT_NEAR(oben[i], vx(pw.blatt_x + senkrecht[i]), 1) << senkrecht[i];
        ASSERT_EQ(links.size(), waagerecht.size());
        for (size_t i = 0; i < links.size(); ++i)
            EXPECT_NEAR(links[i], vy(pw.blatt_y + waagerecht[i]), 1) << waagerecht[i];
    }
}

// Two layers with a line each, shown as "Sichtbare Ebenen..." asks: the
// display mode and the list chosen by clicks, "Inaktive Ebenen grau
// darstellen" ticked or not; the surface shows each line black, grey or not
// at all.
TEST_F(WalkWb, LayersShowOnTheSurfaceAsTheVisibleLayersDialogSays)
{
    neu();
    linie_mit_der_maus(150, 200, 400, 200);
    bool gezeigt = false;
    im_dialog<TEbeneNeu>(
        [](TEbeneNeu& d) {
            eintippen(d, d.Edit1, QStringLiteral("Möbel"));
            klicken(d.ok);
        },
        &gezeigt);
    ausloesen("NeuerPlanteil1");
    ASSERT_TRUE(gezeigt);
    ASSERT_EQ(pw.aktuelle_ebene, 2);
    bereit_nach_dem_laden();
    linie_mit_der_maus(150, 300, 400, 300);
    ASSERT_EQ(aktuelle().size(), 2u);
    knopf_klicken("Toolbutton158");

    enum Tzeigt { nicht, schwarz, grau };
    // The darkest pixel across the line's middle.
    auto zeigt = [this](int y) {
        QApplication::processEvents();
        const QImage bild = fenster->Zeichenflaeche()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dunkelst = 255;
        for (int dy = -3; dy <= 3; ++dy) dunkelst = std::min(dunkelst, qGray(bild.pixel(275, y + dy)));
        return dunkelst < 80 ? schwarz : dunkelst < 240 ? grau : nicht;
    };
    struct Tfall {
        int modus;
        bool ebene1, moebel; // the list's choice (mode 2)
        bool grau;
        Tzeigt linie1, linie2;
    };
    const Tfall faelle[] = {
        {1, false, false, false, schwarz, schwarz},
        {1, false, false, true, grau, schwarz},
        {0, false, false, false, nicht, schwarz},
        {2, false, true, false, nicht, schwarz},
        {2, true, true, true, grau, schwarz},
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.modus << f.ebene1 << f.moebel << f.grau);
        gezeigt = false;
        im_dialog<TSichtbareEbenen>(
            [&f](TSichtbareEbenen& d) {
                ankreuzen(d.modus[size_t(f.modus)]);
                EXPECT_EQ(d.liste->isEnabled(), f.modus == 2);
                if (f.modus == 2) {
                    for (int i = 0; i < 2; ++i) {
                        const bool soll = i == 0 ? f.ebene1 : f.moebel;
                        QListWidgetItem* e = d.liste->item(i);
                        if (e->isSelected() == soll) continue;
                        const QPoint p = d.liste->visualItemRect(e).center();
                        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                            QMouseEvent m(t, QPointF(p), d.liste->viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                          Qt::ControlModifier);
                            QApplication::sendEvent(d.liste->viewport(), &m);
                        }
                        EXPECT_EQ(e->isSelected(), soll) << i;
                    }
                }
                if (d.grau->isChecked() != f.grau) ankreuzen(d.grau);
                klicken(d.ok);
            },
            &gezeigt);
        ausloesen("SichtbarePlanteile1");
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(pw.ebenenanzeigemodus, f.modus);
        EXPECT_EQ(zeigt(200), f.linie1);
        EXPECT_EQ(zeigt(300), f.linie2);
    }
}

} // namespace
