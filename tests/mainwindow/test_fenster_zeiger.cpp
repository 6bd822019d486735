// The pointer tool and its group in the running window, driven by real
// mouse events: what a click, a frame and a drag select, and what the
// group's buttons show.

#include "fenster_test.h"
#include "input/flaeche.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/forms/auswahldialog.h"
#include "platform/canvas.h"
#include "platform/canvas_wmf.h"
#include "tools/werkzeugpalette.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <vector>

using model::pw;
namespace fnr = model::fnr;

namespace {

class Zeigerwerkzeug : public Fenstertest {
protected:
    TFenster& bereit()
    {
        TFenster& f = Fenstertest::bereit();
        f.neue_zeichnung();
        pw.blattdarstellung = 0;
        pw.fangen_aktiv = 0;
        pw.fadenkreuz_ungueltig = 0;
        return f;
    }
    void maus(QEvent::Type typ, int x, int y)
    {
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        const QPointF lokal(x, y);
        const QPointF global = z->mapToGlobal(lokal);
        QCursor::setPos(global.toPoint());
        const bool bewegung = typ == QEvent::MouseMove;
        const Qt::MouseButtons gehalten =
            typ == QEvent::MouseButtonPress || (bewegung && gedrueckt) ? Qt::MouseButtons(Qt::LeftButton)
                                                                        : Qt::NoButton;
        QMouseEvent e(typ, lokal, global, bewegung ? Qt::NoButton : Qt::LeftButton, gehalten, Qt::NoModifier);
        if (typ == QEvent::MouseButtonPress) gedrueckt = true;
        if (typ == QEvent::MouseButtonRelease) gedrueckt = false;
        QApplication::sendEvent(z, &e);
    }
    void klick(QPoint p)
    {
        maus(QEvent::MouseMove, p.x() - 1, p.y());
        maus(QEvent::MouseMove, p.x(), p.y());
        maus(QEvent::MouseButtonPress, p.x(), p.y());
        maus(QEvent::MouseButtonRelease, p.x(), p.y());
    }
    void ziehen(QPoint a, QPoint b)
    {
        maus(QEvent::MouseMove, a.x(), a.y());
        maus(QEvent::MouseButtonPress, a.x(), a.y());
        for (int i = 1; i <= 4; ++i)
            maus(QEvent::MouseMove, a.x() + (b.x() - a.x()) * i / 4, a.y() + (b.y() - a.y()) * i / 4);
        maus(QEvent::MouseButtonRelease, b.x(), b.y());
    }
    // A line drawn with the line tool; its position.
    int32_t linie(QPoint a, QPoint b)
    {
        knopf_klicken("Toolbutton161");
        knopf_klicken("ToolButton119");
        klick(a);
        klick(b);
        const int32_t p = pw.einfuegeposition;
        EXPECT_EQ(model::objektart_lesen(p), model::art_linie);
        return p;
    }
    // Where a world point shows now.
    static QPoint ansicht(double wx, double wy)
    {
        return {int(std::lround((wx - pw.versatz_x) / pw.zoomfaktor)), int(std::lround((wy - pw.versatz_y) / pw.zoomfaktor))};
    }
    // The ends of the line at p, world and view.
    static QLineF enden(int32_t p)
    {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        model::linienendpunkte_lesen(p, x1, y1, x2, y2);
        return {x1, y1, x2, y2};
    }
    static QPoint anfang_ansicht(int32_t p) { return ansicht(enden(p).x1(), enden(p).y1()); }
    static QPoint ende_ansicht(int32_t p) { return ansicht(enden(p).x2(), enden(p).y2()); }
    static bool gewaehlt(int32_t p) { return model::auswahlmarke_lesen(p) != 0; }
    // What the user sees of the selection: the commands after the window's
    // own update and its periodic tick.
    bool loeschen_frei()
    {
        fenster->Timer6Timer();
        QApplication::processEvents();
        return fenster->aktion(QStringLiteral("Toolbutton144"))->isEnabled();
    }
    // The pointer is ready for the next press: its own function, stage 1.
    static void zeiger_bereit()
    {
        EXPECT_EQ(pw.funktionsnummer, fnr::markieren);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.klickstufe2, 0);
    }
    // Clicks, a frame and a drag work as before: a click picks the line, a
    // frame around it selects it, a drag inside the frame moves it.
    void waehlt_und_verschiebt(int32_t p, QPoint leer = {600, 500})
    {
        klick(leer);
        ASSERT_FALSE(gewaehlt(p));
        const QLineF vorher = enden(p);
        const QPoint a = anfang_ansicht(p), b = ende_ansicht(p), m = (a + b) / 2;
        klick(m);
        EXPECT_TRUE(gewaehlt(p)) << "a click picks the line";
        EXPECT_TRUE(loeschen_frei());
        klick(leer);
        EXPECT_FALSE(gewaehlt(p));
        ziehen(QPoint(std::min(a.x(), b.x()) - 20, std::min(a.y(), b.y()) - 20),
               QPoint(std::max(a.x(), b.x()) + 20, std::max(a.y(), b.y()) + 20));
        EXPECT_TRUE(gewaehlt(p)) << "a frame selects the line";
        EXPECT_TRUE(loeschen_frei());
        ziehen(m, m + QPoint(40, 0));
        EXPECT_NEAR(enden(p).x1(), vorher.x1() + 40 * pw.zoomfaktor, 0.01) << "a drag moves the selection";
        EXPECT_NEAR(enden(p).y1(), vorher.y1(), 0.01);
        zeiger_bereit();
    }

    // The tools of the group whose button is `gruppe` shown pressed: the
    // actions, their buttons in the bar and what assistive technology hears.
    std::string gedrueckte_werkzeuge(const char* gruppe)
    {
        QStringList r;
        const tools::Twerkzeuggruppe* g = tools::werkzeuggruppe(QLatin1String(gruppe));
        auto* leiste = fenster->findChild<QToolBar*>(QLatin1String(g->leiste));
        for (const auto& k : tools::werkzeugknoepfe()) {
            if (QLatin1String(k.gruppe) != QLatin1String(gruppe)) continue;
            QAction* a = fenster->aktion(QLatin1String(k.name));
            auto* b = qobject_cast<QToolButton*>(leiste->widgetForAction(a));
            const bool zugaenglich = b && QAccessible::queryAccessibleInterface(b)->state().checked;
            if (a->isChecked() || (b && b->isChecked()) || zugaenglich) r << QLatin1String(k.name);
            if (b) {
                EXPECT_EQ(b->isChecked(), a->isChecked()) << k.name;
                EXPECT_EQ(zugaenglich, a->isChecked()) << k.name;
            }
        }
        return r.join(QLatin1Char(' ')).toStdString();
    }

    bool gedrueckt = false;
};

} // namespace

// With the line picked, the zoom group and then the pointer group again (or
// "Polygonförmig markieren" and then "Markieren"): a click on the line picks
// it, the delete command is offered and deletes it.
TEST_F(Zeigerwerkzeug, NachGruppenwechselMitAuswahlWaehltDerZeigerWeiter)
{
    struct Tfall {
        const char* name;
        std::vector<const char*> knoepfe;
    };
    const Tfall faelle[] = {
        {"zoom group and back", {"Toolbutton23", "Toolbutton158"}},
        {"line group and back", {"Toolbutton161", "Toolbutton158"}},
        {"fence and pointer", {"SpeedButton44", "Toolbutton9"}},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        bereit();
        const int32_t p = linie({100, 100}, {300, 100});
        knopf_klicken("Toolbutton158");
        klick({200, 100});
        ASSERT_TRUE(gewaehlt(p));
        for (const char* k : fall.knoepfe) knopf_klicken(k);
        klick({200, 100});
        EXPECT_TRUE(gewaehlt(p)) << "the click picks the line";
        ASSERT_TRUE(loeschen_frei());
        knopf("Toolbutton144");
        EXPECT_FALSE(model::objekt_aktuell(p)) << "the delete button deletes it";
        zeiger_bereit();
        const int32_t q = linie({100, 100}, {300, 100});
        knopf_klicken("Toolbutton158");
        waehlt_und_verschiebt(q);
        fenster.reset();
    }
}

// A press released where it began, inside a selection made by a frame or on
// an element picked by a click, is no drag: the selection stays as it was,
// the delete command deletes it, and the pointer goes on picking.
TEST_F(Zeigerwerkzeug, UnbewegterKlickInDieAuswahlLaesstSieStehen)
{
    bereit();
    const int32_t p = linie({100, 100}, {300, 180});
    const int32_t q = linie({100, 250}, {300, 250});
    knopf_klicken("Toolbutton158");

    // Window-selected, then a click inside the frame, off the line.
    ziehen({80, 80}, {320, 200});
    ASSERT_TRUE(gewaehlt(p));
    ASSERT_FALSE(gewaehlt(q));
    klick({150, 160});
    maus(QEvent::MouseMove, 230, 140);
    zeiger_bereit();
    EXPECT_TRUE(gewaehlt(p)) << "the selection stays";
    EXPECT_FALSE(gewaehlt(q));
    EXPECT_TRUE(loeschen_frei());

    // Picked by a click, then clicked again.
    klick({600, 500});
    klick({200, 250});
    ASSERT_TRUE(gewaehlt(q));
    klick({200, 250});
    maus(QEvent::MouseMove, 230, 240);
    zeiger_bereit();
    EXPECT_TRUE(gewaehlt(q)) << "the second click keeps the line picked";
    ASSERT_TRUE(loeschen_frei());
    knopf("Toolbutton144");
    EXPECT_FALSE(model::objekt_aktuell(q));
    EXPECT_TRUE(model::objekt_aktuell(p));

    // Escape while the picked line is dragged drops the drag: the line stays
    // where it was and the pointer selects again.
    klick({200, 140});
    ASSERT_TRUE(gewaehlt(p));
    const QLineF vorher = enden(p);
    maus(QEvent::MouseButtonPress, 200, 140);
    maus(QEvent::MouseMove, 230, 150);
    maus(QEvent::MouseMove, 260, 160);
    ASSERT_EQ(pw.funktionsnummer, fnr::verschieben);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(fenster->Zeichenflaeche(), &esc);
    maus(QEvent::MouseButtonRelease, 260, 160);
    zeiger_bereit();
    EXPECT_EQ(enden(p), vorher);
    waehlt_und_verschiebt(p);
}

// A plain click on the sheet's edge grabs the sheet but moves nothing: the
// pointer goes on picking by click, and a dragged frame moves the selection,
// not the sheet; "Markieren" pressed in between changes nothing of that.
TEST_F(Zeigerwerkzeug, UnbewegterKlickAufDieBlattkanteLaesstDenZeigerArbeiten)
{
    for (const bool markieren : {false, true}) {
        SCOPED_TRACE(markieren ? "Markieren pressed" : "right on");
        bereit();
        const int32_t p = linie({150, 150}, {350, 150});
        pw.blattdarstellung = 1;
        pw.blatt_fix = 0;
        knopf_klicken("Toolbutton158");
        const QPoint links = ansicht(pw.blatt_x, pw.blatt_y + pw.blatthoehe / 2);
        const QPoint rechts = ansicht(pw.blatt_x + pw.blattbreite, pw.blatt_y + pw.blatthoehe / 2);
        const double blatt_x = pw.blatt_x, null_x = pw.nullpunkt_x;
        const QPoint kante = links.x() > 2 ? links : rechts;
        ASSERT_GT(kante.x(), 2);
        ASSERT_LT(kante.x(), fenster->Zeichenflaeche()->width() - 2);
        klick(kante);
        if (markieren) knopf_klicken("Toolbutton9");
        zeiger_bereit();
        EXPECT_EQ(pw.blatt_x, blatt_x);
        EXPECT_EQ(pw.nullpunkt_x, null_x) << "nothing moved";
        // The sheet stays shown: a press on its edge would grab it again.
        const QPoint innen = (links + rechts) / 2 + QPoint(0, 100);
        waehlt_und_verschiebt(p, innen);
        EXPECT_EQ(pw.nullpunkt_x, null_x) << "the sheet stayed";
        fenster.reset();
    }
}

// After "Polygonförmig markieren" the group is left and shown again: only
// "Markieren" shows pressed, the tool that runs; choosing a tool presses it
// alone, in the line group as well.
TEST_F(Zeigerwerkzeug, NurDasLaufendeWerkzeugDerGruppeIstGedrueckt)
{
    bereit();
    knopf_klicken("Toolbutton158");
    EXPECT_EQ(gedrueckte_werkzeuge("Toolbutton158"), std::string("Toolbutton9"));
    for (const char* weg : {"Toolbutton23", "Toolbutton161"}) {
        SCOPED_TRACE(weg);
        knopf_klicken("SpeedButton44");
        ASSERT_EQ(pw.funktionsnummer, fnr::polygonfoermig_markieren);
        EXPECT_EQ(gedrueckte_werkzeuge("Toolbutton158"), std::string("SpeedButton44"));
        knopf_klicken(weg);
        knopf_klicken("Toolbutton158");
        EXPECT_EQ(pw.funktionsnummer, fnr::markieren);
        EXPECT_EQ(gedrueckte_werkzeuge("Toolbutton158"), std::string("Toolbutton9"));
    }
    knopf_klicken("SpeedButton45");
    EXPECT_EQ(gedrueckte_werkzeuge("Toolbutton158"), std::string("SpeedButton45"));
    knopf_klicken("SpeedButton44");
    EXPECT_EQ(gedrueckte_werkzeuge("Toolbutton158"), std::string("SpeedButton44"));
    knopf_klicken("Toolbutton9");
    EXPECT_EQ(gedrueckte_werkzeuge("Toolbutton158"), std::string("Toolbutton9"));

    // A group that remembers its tool shows that one pressed when it comes back.
    knopf_klicken("Toolbutton161");
    knopf_klicken("ToolButton122");
    knopf_klicken("Toolbutton158");
    knopf_klicken("Toolbutton161");
    EXPECT_EQ(pw.funktionsnummer, fnr::polygonzug);
    EXPECT_EQ(gedrueckte_werkzeuge("Toolbutton161"), std::string("ToolButton122"));
}

// The three scope buttons of the pointer group show in its row at 1280 x 800
// with the switches' states, and decide where a click or a frame selects:
// the current sub-layer, the other shown sub-layers of the current layer,
// the other shown layers.
TEST_F(Zeigerwerkzeug, AuswahlknoepfeBestimmenWoGewaehltWird)
{
    bereit();
    fenster->resize(1280, 800);
    QApplication::processEvents();
    ASSERT_EQ(fenster->size(), QSize(1280, 800));
    pw.ebene_beim_anklicken_aktivieren = 0;
    const int32_t hier = linie({100, 100}, {300, 100});
    const int32_t unterebene = linie({100, 150}, {300, 150});
    const int32_t ebene = linie({100, 200}, {300, 200});
    model::objekt_unterebene_setzen(unterebene, 2);
    model::ebene_setzen(ebene, 2);
    pw.ebenenanzeigemodus = 1;
    pw.unterebenenanzeigemodus[1] = 1;
    pw.unterebenenanzeigemodus[2] = 1;
    knopf_klicken("Toolbutton158");
    QApplication::processEvents();

    const char* const knoepfe[] = {"SpeedButton82", "SpeedButton83", "SpeedButton84"};
    const bool vorgabe[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        QAction* a = fenster->aktion(QLatin1String(knoepfe[i]));
        ASSERT_NE(a, nullptr) << knoepfe[i];
        EXPECT_TRUE(a->isEnabled()) << knoepfe[i];
        EXPECT_EQ(a->isChecked(), vorgabe[i]) << knoepfe[i];
        QToolButton* b = nullptr;
        for (QObject* o : a->associatedObjects())
            if (auto* t = qobject_cast<QToolButton*>(o); t && t->isVisible()) b = t;
        ASSERT_NE(b, nullptr) << knoepfe[i] << " shows in the pointer group's row";
        const QRect r(b->mapTo(fenster.get(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(fenster->rect().contains(r)) << knoepfe[i];
        EXPECT_FALSE(b->toolTip().isEmpty());
    }
    EXPECT_EQ(fenster->aktion(QStringLiteral("SpeedButton84"))->toolTip(),
              QStringLiteral("Auswahl auf allen sichtbaren inaktiven Ebenen"));

    struct Tfall {
        const char* knopf; // pressed before the case, nullptr: none
        bool hier, unterebene, ebene;
    };
    const Tfall faelle[] = {
        {nullptr, true, true, false},
        {"SpeedButton84", true, true, true},
        {"SpeedButton83", true, false, true},
        {"SpeedButton82", false, false, true},
        {"SpeedButton84", false, false, false},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.knopf ? fall.knopf : "as started");
        if (fall.knopf) knopf_klicken(fall.knopf);
        EXPECT_EQ(pw.auswahl_aktive_unterebene != 0, fenster->aktion(QStringLiteral("SpeedButton82"))->isChecked());
        EXPECT_EQ(pw.auswahl_sichtbare_unterebenen != 0, fenster->aktion(QStringLiteral("SpeedButton83"))->isChecked());
        EXPECT_EQ(pw.auswahl_sichtbare_ebenen != 0, fenster->aktion(QStringLiteral("SpeedButton84"))->isChecked());
        klick({600, 500});
        ziehen({80, 80}, {320, 220});
        EXPECT_EQ(gewaehlt(hier), fall.hier) << "frame";
        EXPECT_EQ(gewaehlt(unterebene), fall.unterebene) << "frame";
        EXPECT_EQ(gewaehlt(ebene), fall.ebene) << "frame";
        klick({600, 500});
        klick({200, 200});
        EXPECT_EQ(gewaehlt(ebene), fall.ebene) << "click";
        klick({600, 500});
        klick({200, 100});
        EXPECT_EQ(gewaehlt(hier), fall.hier) << "click";
    }
    EXPECT_EQ(pw.aktuelle_ebene, 1) << "no click switched the layer";

    // The scope dialog's OK shows its switches in the buttons.
    picking::TAuswahldialog d(fenster.get());
    d.FormShow();
    d.CheckBox1->setChecked(true);
    d.CheckBox3->setChecked(true);
    d.Button1Click();
    EXPECT_TRUE(fenster->aktion(QStringLiteral("SpeedButton82"))->isChecked());
    EXPECT_FALSE(fenster->aktion(QStringLiteral("SpeedButton83"))->isChecked());
    EXPECT_TRUE(fenster->aktion(QStringLiteral("SpeedButton84"))->isChecked());
}

// A frame around a metafile picture selects it, also after the picture was
// picked by a click and clicked once more; a frame only partly around it
// selects it when dragged to the left.
TEST_F(Zeigerwerkzeug, RahmenWaehltDasMetafile)
{
    {
        platform::Canvas rec(std::make_unique<platform::WmfZiel>(400, 200, 4000, 2000), platform::Zielart::metafile);
        rec.stift_setzen(platform::clRot, 8);
        rec.rechteck(20, 20, 380, 180);
        QFile d(pfad(QStringLiteral("plan.wmf")));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(platform::wmf_datei(rec));
    }
    bereit();
    fenster::fensteranschluesse().bilddialog = [this](const QString&, const QString&, const QString&, int&) {
        return pfad(QStringLiteral("plan.wmf"));
    };
    knopf("Bitmap2");
    const int32_t p = pw.einfuegeposition;
    ASSERT_EQ(model::objektart_lesen(p), model::art_metafile);
    const model::Tbildecken e = model::metafile_eckpunkte_lesen(p);
    const QPoint a = ansicht(std::min(e.p0x, e.p2x), std::min(e.p0y, e.p1y));
    const QPoint b = ansicht(std::max(e.p1x, e.p1x - e.p0x + e.p2x), std::max(e.p2y, e.p1y - e.p0y + e.p2y));
    ASSERT_GT(b.x() - a.x(), 20);
    ASSERT_GT(a.x(), 15);
    ASSERT_GT(a.y(), 15);
    ASSERT_LT(b.x() + 20, fenster->Zeichenflaeche()->width());
    ASSERT_LT(b.y() + 20, fenster->Zeichenflaeche()->height());
    const QPoint leer = b + QPoint(15, 15), mitte = (a + b) / 2;
    knopf_klicken("Toolbutton158");
    klick(leer);
    ASSERT_FALSE(gewaehlt(p));
    for (const bool nach_links : {false, true}) {
        SCOPED_TRACE(nach_links ? "dragged to the left" : "dragged to the right");
        // Picked by a click inside, then clicked again: it stays picked.
        klick(mitte);
        ASSERT_TRUE(gewaehlt(p));
        klick(mitte);
        EXPECT_TRUE(gewaehlt(p));
        klick(leer);
        EXPECT_FALSE(gewaehlt(p));
        if (nach_links)
            ziehen(b + QPoint(10, 10), a - QPoint(10, 10));
        else
            ziehen(a - QPoint(10, 10), b + QPoint(10, 10));
        EXPECT_TRUE(gewaehlt(p));
        EXPECT_TRUE(loeschen_frei());
        klick(leer);
    }
    // Only partly inside, dragged to the right: not selected; to the left: selected.
    ziehen(a - QPoint(10, 10), QPoint(mitte.x(), b.y() + 10));
    EXPECT_FALSE(gewaehlt(p));
    klick(leer);
    ziehen(QPoint(mitte.x(), b.y() + 10), a - QPoint(10, 10));
    EXPECT_TRUE(gewaehlt(p));
}

// In a line tool's second stage the rubber band stays where the pointer left
// the surface; back in, it goes on from there without leaving a trail, and
// a click takes the point as always.
TEST_F(Zeigerwerkzeug, GummibandBleibtBeimVerlassenDerFlaeche)
{
    bereit();
    knopf_klicken("Toolbutton161");
    knopf_klicken("ToolButton119");
    const QImage leer = fenster::flaeche.bildschirm->copy();
    klick({150, 150});
    maus(QEvent::MouseMove, 300, 200);
    const QImage mit = fenster::flaeche.bildschirm->copy();
    ASSERT_NE(mit, leer);
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(fenster->Zeichenflaeche(), &weg);
    EXPECT_EQ(fenster::flaeche.bildschirm->copy(), mit) << "the rubber band stays at its last position";
    maus(QEvent::MouseMove, 250, 260);
    maus(QEvent::MouseMove, 300, 200);
    EXPECT_EQ(fenster::flaeche.bildschirm->copy(), mit) << "no trail of the band left behind";
    maus(QEvent::MouseButtonPress, 300, 200);
    maus(QEvent::MouseButtonRelease, 300, 200);
    EXPECT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_linie);
    EXPECT_EQ(pw.klickstufe1, 1);

    // In the first stage the crosshair goes with the pointer, as before.
    maus(QEvent::MouseMove, 400, 300);
    const QImage fadenkreuz = fenster::flaeche.bildschirm->copy();
    QApplication::sendEvent(fenster->Zeichenflaeche(), &weg);
    EXPECT_NE(fenster::flaeche.bildschirm->copy(), fadenkreuz);
}
