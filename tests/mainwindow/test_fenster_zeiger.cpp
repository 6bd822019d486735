// The pointer tool and its group in the running window, driven by real
// mouse events: what a click, a frame and a drag select, and what the
// group's buttons show.

#include "zeiger_test.h"
#include "files/einstellungen.h"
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

// Where a press on a frame-selected line lands decides the drag: the eight
// grips (open squares reaching 3 px before and 3 px past their centre, the
// bottom one 4 px up and down), inside the frame a move, Alt a move from
// anywhere, outside a deselect. An unmoved release drops the drag again.
TEST_F(Zeigerwerkzeug, DruckAufDieAuswahlWaehltDasZiehen)
{
    bereit();
    const int32_t p = linie({200, 200}, {400, 300});
    knopf_klicken("Toolbutton158");
    struct Fall {
        const char* name;
        QPoint druck;
        Qt::KeyboardModifiers tasten;
        int16_t funktion; // fnr::markieren: the press deselects
    };
    const Fall faelle[] = {
        {"links oben", {200, 200}, Qt::NoModifier, fnr::griff_links_oben},
        {"rechts oben", {400, 200}, Qt::NoModifier, fnr::griff_rechts_oben},
        {"links unten", {200, 300}, Qt::NoModifier, fnr::griff_links_unten},
        {"rechts unten", {400, 300}, Qt::NoModifier, fnr::griff_rechts_unten},
        {"oben Mitte", {300, 200}, Qt::NoModifier, fnr::griff_oben},
        {"unten Mitte", {300, 300}, Qt::NoModifier, fnr::griff_unten},
        {"links Mitte", {200, 250}, Qt::NoModifier, fnr::griff_links},
        {"rechts Mitte", {400, 250}, Qt::NoModifier, fnr::griff_rechts},
        {"3 px links der Ecke", {197, 200}, Qt::NoModifier, fnr::markieren},
        {"3 px rechts der Ecke", {203, 203}, Qt::NoModifier, fnr::griff_links_oben},
        {"3 px über der oberen Mitte", {300, 197}, Qt::NoModifier, fnr::markieren},
        {"3 px unter der oberen Mitte", {300, 203}, Qt::NoModifier, fnr::griff_oben},
        {"3 px über der unteren Mitte", {300, 297}, Qt::NoModifier, fnr::griff_unten},
        {"3 px unter der unteren Mitte", {300, 303}, Qt::NoModifier, fnr::griff_unten},
        {"innen", {250, 280}, Qt::NoModifier, fnr::verschieben},
        {"1 px außerhalb des Rahmens", {199, 280}, Qt::NoModifier, fnr::verschieben},
        {"außen", {500, 450}, Qt::NoModifier, fnr::markieren},
        {"Alt auf einem Griff", {200, 200}, Qt::AltModifier, fnr::verschieben},
        {"Alt außen", {500, 450}, Qt::AltModifier, fnr::verschieben},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        klick({600, 500});
        ziehen({180, 180}, {420, 320});
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 0);
        tasten = fall.tasten;
        maus(QEvent::MouseMove, fall.druck.x(), fall.druck.y());
        maus(QEvent::MouseButtonPress, fall.druck.x(), fall.druck.y());
        EXPECT_EQ(pw.funktionsnummer, fall.funktion);
        maus(QEvent::MouseButtonRelease, fall.druck.x(), fall.druck.y());
        tasten = Qt::NoModifier;
        zeiger_bereit();
        EXPECT_EQ(gewaehlt(p), fall.funktion != fnr::markieren);
    }
}

// A grip dragged to a point scales the frame-selected line about the
// opposite corner or side: the corners uniformly by the cursor's x, the
// sides along their axis; past the opposite side the line is mirrored, and
// a release on the opposite corner changes nothing and makes no undo step.
TEST_F(Zeigerwerkzeug, GriffZiehenSkaliertUmDieGegenseite)
{
    bereit();
    struct Fall {
        const char* name;
        QPoint griff, ziel;
        QLineF danach; // view
    };
    const Fall faelle[] = {
        {"rechts unten zur Mitte", {400, 300}, {300, 250}, {200, 200, 300, 250}},
        {"links unten", {200, 300}, {300, 260}, {300, 200, 400, 250}},
        {"links oben", {200, 200}, {300, 222}, {300, 250, 400, 300}},
        {"rechts oben", {400, 200}, {300, 190}, {200, 250, 300, 300}},
        {"oben Mitte", {300, 200}, {300, 250}, {200, 250, 400, 300}},
        {"unten Mitte", {300, 300}, {300, 250}, {200, 200, 400, 250}},
        {"links Mitte", {200, 250}, {300, 250}, {300, 200, 400, 300}},
        {"rechts Mitte über die linke Seite", {400, 250}, {100, 250}, {200, 200, 100, 300}},
        {"rechts unten auf die Gegenecke", {400, 300}, {200, 200}, {200, 200, 400, 300}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        const int32_t p = linie({200, 200}, {400, 300});
        knopf_klicken("Toolbutton158");
        ziehen({180, 180}, {420, 320});
        ASSERT_TRUE(gewaehlt(p));
        const int32_t schritt = pw.undoschritt;
        ziehen(fall.griff, fall.ziel);
        zeiger_bereit();
        int32_t q = 0; // the line as it is now (a change keeps the old version for undo)
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i)
            if (model::objekt_aktuell(i) && model::objektart_lesen(i) == model::art_linie) q = i;
        ASSERT_GT(q, 0);
        const QPoint a = anfang_ansicht(q), b = ende_ansicht(q);
        EXPECT_EQ(QLineF(a, b), fall.danach);
        EXPECT_EQ(pw.undoschritt, schritt + (fall.danach == QLineF(200, 200, 400, 300) ? 0 : 1));
    }
}

// The five selection switches come from the settings ("a1".."a5" of
// [Zeichenhilfen], defaults 1 1 0 1 0), the scope buttons show the first
// three, and ending the program writes them back as the buttons left them.
TEST_F(Zeigerwerkzeug, AuswahlschalterAusDenEinstellungenUndZurueck)
{
    auto schreiben = [](const QByteArray& inhalt) {
        QFile ini(files::ini_dateiname());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(inhalt);
    };
    auto schalter = [] {
        return std::vector<int>{pw.auswahl_aktive_unterebene, pw.auswahl_sichtbare_unterebenen,
                                pw.auswahl_sichtbare_ebenen, pw.ebene_beim_anklicken_aktivieren,
                                pw.auswahlgrenzen_ausnahme};
    };
    auto knoepfe = [this] {
        std::vector<int> r;
        for (const char* k : {"SpeedButton82", "SpeedButton83", "SpeedButton84"})
            r.push_back(fenster->aktion(QLatin1String(k))->isChecked() ? 1 : 0);
        return r;
    };
    struct Fall {
        QByteArray datei;
        std::vector<int> werte;
    };
    const Fall faelle[] = {
        {"", {1, 1, 0, 1, 0}},
        {"[Zeichenhilfen]\r\na1=0\r\na2=0\r\na3=1\r\na4=0\r\na5=1\r\n", {0, 0, 1, 0, 1}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.datei.toStdString());
        fenster.reset();
        schreiben(fall.datei);
        bereit();
        EXPECT_EQ(schalter(), fall.werte);
        EXPECT_EQ(knoepfe(), std::vector<int>(fall.werte.begin(), fall.werte.begin() + 3));
    }
    // The first button pressed, the program ended and started again.
    knopf_klicken("Toolbutton158");
    knopf("SpeedButton82");
    ASSERT_TRUE(fenster->close());
    fenster.reset();
    pw.auswahl_aktive_unterebene = pw.auswahl_sichtbare_ebenen = pw.auswahlgrenzen_ausnahme = 0;
    bereit();
    EXPECT_EQ(schalter(), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(knoepfe(), (std::vector<int>{1, 0, 1}));
}

// F8 during a move takes the next handle as the grab point, so that handle
// lands under the release: the frame's nine handles (top left first, the
// tenth press back to the clicked point), a picked line's edit points; after
// F8 a Ctrl held at the press makes no copy.
TEST_F(Zeigerwerkzeug, F8SetztDenGreifpunktAufDenNaechstenGriff)
{
    bereit();
    struct Fall {
        const char* name;
        bool einzeln; // picked by a click: edit points instead of the frame's handles
        Qt::KeyboardModifiers taste;
        int f8;
        QLineF danach; // view
        int linien;
    };
    const QLineF geklickt(230, 220, 430, 320), links_oben(330, 270, 530, 370), rechts_unten(130, 170, 330, 270);
    const Fall faelle[] = {
        {"ohne F8", false, Qt::NoModifier, 0, geklickt, 1},
        {"links oben", false, Qt::NoModifier, 1, links_oben, 1},
        {"rechts unten", false, Qt::NoModifier, 5, rechts_unten, 1},
        {"zehnmal: zurück", false, Qt::NoModifier, 10, geklickt, 1},
        {"erster Bearbeitungspunkt", true, Qt::NoModifier, 1, links_oben, 1},
        {"zweiter Bearbeitungspunkt", true, Qt::NoModifier, 2, rechts_unten, 1},
        {"dreimal: zurück", true, Qt::NoModifier, 3, geklickt, 1},
        {"Strg ohne F8 kopiert", false, Qt::ControlModifier, 0, geklickt, 2},
        {"Strg mit F8 kopiert nicht", false, Qt::ControlModifier, 1, links_oben, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        linie({200, 200}, {400, 300});
        knopf_klicken("Toolbutton158");
        if (fall.einzeln) {
            klick({300, 250});
            ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        } else {
            ziehen({180, 180}, {420, 320});
        }
        tasten = fall.taste;
        maus(QEvent::MouseMove, 300, 250);
        maus(QEvent::MouseButtonPress, 300, 250);
        maus(QEvent::MouseMove, 310, 255);
        maus(QEvent::MouseMove, 320, 260);
        ASSERT_EQ(pw.funktionsnummer, fnr::verschieben);
        for (int i = 0; i < fall.f8; ++i) {
            QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, fall.taste);
            QApplication::sendEvent(fenster->Zeichenflaeche(), &f8);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_F8, fall.taste);
            QApplication::sendEvent(fenster->Zeichenflaeche(), &los);
        }
        maus(QEvent::MouseMove, 330, 270);
        maus(QEvent::MouseButtonRelease, 330, 270);
        tasten = Qt::NoModifier;
        zeiger_bereit();
        std::vector<QLineF> linien;
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i)
            if (model::objekt_aktuell(i) && model::objektart_lesen(i) == model::art_linie)
                linien.emplace_back(anfang_ansicht(i), ende_ansicht(i));
        EXPECT_EQ(int(linien.size()), fall.linien);
        EXPECT_NE(std::find(linien.begin(), linien.end(), fall.danach), linien.end())
            << "moved to " << linien.back().x1() << "," << linien.back().y1();
    }
}
