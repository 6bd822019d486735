// The pointer tool in the running window after a pick: the next click on a
// picked circle, the outlines a move shows for every kind of selection, and
// the edit points and information of a single picked element.

#include "zeiger_test.h"
#include "input/eingabe.h"
#include "input/flaeche.h"
#include "input/fensterwerte.h"
#include "mainwindow/bearbeiten.h"
#include "model/bemassung.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>
#include <QKeyEvent>
#include <functional>
#include <vector>

using model::pw;
namespace fnr = model::fnr;

namespace {

class Punktegang : public Zeigerwerkzeug {
protected:
    // Ready as the pointer fixture leaves it; the wait of every press for a
    // second one runs on a clock that each look advances by 50 ms, so no
    // press waits in real time and none becomes a double click by chance.
    TFenster& bereit()
    {
        TFenster& f = Zeigerwerkzeug::bereit();
        fenster::eingabeanschluesse().ticks = [this] { return takt += 50; };
        return f;
    }
    uint32_t takt = 0;
    // A circle drawn with the circle tool: centre, then a point on it.
    int32_t kreis(QPoint mitte, int radius)
    {
        knopf_klicken("Toolbutton161");
        knopf_klicken("ToolButton28");
        klick(mitte);
        klick(mitte + QPoint(radius, 0));
        const int32_t p = pw.einfuegeposition;
        EXPECT_EQ(model::objektart_lesen(p), model::art_bogen);
        return p;
    }
    // The current version of the element of kind `art` (a change keeps the old one for undo).
    static int32_t aktuell(model::Tobjektart art)
    {
        int32_t q = 0;
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i)
            if (model::objekt_aktuell(i) && model::objektart_lesen(i) == art) q = i;
        return q;
    }
    static int aktuelle_elemente()
    {
        int n = 0;
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i)
            if (model::objekt_aktuell(i)) ++n;
        return n;
    }
    // Pixels that differ between two screen pictures inside r.
    static int unterschiede(const QImage& a, const QImage& b, QRect r)
    {
        r &= a.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) ++n;
        return n;
    }
    static QImage bildschirm() { return fenster::flaeche.bildschirm->copy(); }
    // A new drawing holding what `anlegen` adds, as one undo step, drawn,
    // with the pointer tool on; the position of the last element added.
    int32_t gezeichnet(const std::function<void()>& anlegen)
    {
        leere_zeichnung();
        model::schritt_beginnen();
        anlegen();
        const int32_t p = pw.einfuegeposition;
        model::undoschritt_setzen(p, pw.undoschritt);
        fenster->Figurzeichnen();
        knopf_klicken("Toolbutton158");
        return p;
    }
    // A click on nothing first, so that the click at p picks afresh.
    void picken(QPoint p)
    {
        klick(600, 500);
        klick(p);
    }
    // Adds a dimension of type `typ` from its four points and text position.
    static std::function<void()> bemassung(uint8_t typ, QPointF a, QPointF b, QPointF c, QPointF d,
                                           QPointF text = {})
    {
        return [=] {
            ASSERT_TRUE(model::bemassung_hinzufuegen(typ, 0, a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), d.x(), d.y(),
                                                     text.x(), text.y()));
        };
    }
    // The points the polygon and curve adders take.
    static void ecken_setzen(const std::vector<QPoint>& ecken)
    {
        for (size_t i = 0; i < ecken.size(); ++i)
            pw.polygonpunkte_x[i + 1] = ecken[i].x(), pw.polygonpunkte_y[i + 1] = ecken[i].y();
        pw.polygonpunktanzahl = uint16_t(ecken.size());
    }
    // A polygon in line style `stil` (negative: filled); the current style stays.
    static void polygon(const std::vector<QPoint>& ecken, int16_t stil)
    {
        ecken_setzen(ecken);
        const int16_t alt = pw.aktueller_linienstil;
        pw.aktueller_linienstil = stil;
        model::polygon_hinzufuegen(0);
        pw.aktueller_linienstil = alt;
    }
    // A dark green picture with its corners at view (200, 150), (400, 150)
    // and (200, 250): the adder takes drawing-space points, the view offset added.
    static void bild()
    {
        QImage muster(40, 20, QImage::Format_RGB32);
        muster.fill(Qt::darkGreen);
        const double ox = pw.versatz_x / pw.zoomfaktor, oy = pw.versatz_y / pw.zoomfaktor;
        model::bitmap_hinzufuegen(0, muster, 200 + ox, 150 + oy, 400 + ox, 150 + oy, 200 + ox, 250 + oy, 0);
    }
    // The small crosshair about the mouse at z, left out where a picture is compared.
    static QRect kreuz(QPoint z) { return QRect(z - QPoint(7, 7), QSize(15, 15)); }
    // The picked element's edit point at `griff` pressed and moved to `ziel`:
    // the surface before the move and with the rubber band; then released.
    void punkt_ziehen(QPoint griff, QPoint ziel, QImage& vorher, QImage& mit)
    {
        maus(QEvent::MouseMove, griff.x(), griff.y());
        maus(QEvent::MouseButtonPress, griff.x(), griff.y());
        ASSERT_EQ(pw.funktionsnummer, fnr::bearbeitungspunkt_verschieben);
        vorher = bildschirm();
        maus(QEvent::MouseMove, ziel.x(), ziel.y());
        mit = bildschirm();
        maus(QEvent::MouseButtonRelease, ziel.x(), ziel.y());
    }
    // Whether the picture b shows anything but white within two pixels of (x, y).
    static bool nah(const QImage& b, int x, int y)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (b.valid(x + dx, y + dy) && (b.pixel(x + dx, y + dy) & 0xffffff) != 0xffffff) return true;
        return false;
    }
};

} // namespace

// A circle picked by a click shows its frame; the next click decides as for
// any selection: on the circle or inside the frame it keeps the circle
// picked and moves nothing, outside it drops the pick, on a grip it
// stretches nothing while the mouse stays. After each the pointer picks and
// drags as before.
TEST_F(Punktegang, NaechsterKlickNachDemKreis)
{
    bereit();
    struct Fall {
        const char* name;
        QPoint klick;
        bool gewaehlt;
    };
    // The circle about (300, 250) with radius 60: its frame spans 240..360 x 190..310.
    const Fall faelle[] = {
        {"auf den Kreis", {360, 250}, true},
        {"auf den Kreis oben", {300, 190}, true},
        {"in den Rahmen", {320, 260}, true},
        {"auf die Mitte", {300, 250}, true},
        {"auf einen Eckgriff", {240, 190}, true},
        {"auf den rechten Griff", {360, 250}, true},
        {"außerhalb", {500, 450}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        const int32_t p = kreis({300, 250}, 60);
        knopf_klicken("Toolbutton158");
        klick(600, 500);
        klick(360, 250);
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_TRUE(pw.auswahl_vorhanden);
        const model::tbogendaten vorher = *model::bogen_datensatz(p);
        const int32_t schritt = pw.undoschritt, elemente = aktuelle_elemente();
        klick(fall.klick);
        maus(QEvent::MouseMove, fall.klick.x() + 5, fall.klick.y() + 3);
        zeiger_bereit();
        EXPECT_EQ(gewaehlt(p), fall.gewaehlt);
        EXPECT_EQ(pw.auswahl_vorhanden != 0, fall.gewaehlt);
        EXPECT_EQ(loeschen_frei(), fall.gewaehlt);
        EXPECT_EQ(pw.undoschritt, schritt) << "no undo step";
        EXPECT_EQ(aktuelle_elemente(), elemente);
        ASSERT_TRUE(model::objekt_aktuell(p));
        EXPECT_EQ(model::bogen_datensatz(p)->mx, vorher.mx);
        EXPECT_EQ(model::bogen_datensatz(p)->my, vorher.my);
        EXPECT_EQ(model::bogen_datensatz(p)->rx, vorher.rx);
        // Then a drag from the circle moves it by the drag.
        klick(600, 500);
        klick(360, 250);
        ASSERT_TRUE(gewaehlt(p));
        ziehen({320, 260}, {360, 260});
        zeiger_bereit();
        const int32_t q = aktuell(model::art_bogen);
        ASSERT_GT(q, 0);
        EXPECT_NEAR(model::bogen_datensatz(q)->mx, vorher.mx + 40 * pw.zoomfaktor, 0.01);
        EXPECT_NEAR(model::bogen_datensatz(q)->my, vorher.my, 0.01);
    }
}

// While a frame-selected element is dragged, its outline follows the mouse:
// the rays of an angle dimension, the arc and legs of an arc-length
// dimension, the arc of an angle dimension with arc, as the lines, circles
// and linear dimensions do. A level mark shows nothing.
TEST_F(Punktegang, VerschiebenZeigtDenUmrissJederArt)
{
    bereit();
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        QRect rahmen; // drawn around the element to select it
        bool umriss;
    };
    const Fall faelle[] = {
        {"Linie", [] { model::linie_hinzufuegen(0, 200, 150, 330, 80); }, {180, 60, 170, 110}, true},
        {"Kreis", [] { model::bogen_hinzufuegen(0, 260, 120, 40, 40, 0, 360, 0); }, {200, 60, 120, 120}, true},
        {"Streckenbemaßung", bemassung(1, {200, 150}, {330, 150}, {200, 120}, {330, 120}, {}), {180, 60, 170, 110}, true},
        {"Winkelbemaßung mit Symbol", bemassung(10, {200, 150}, {330, 150}, {200, 40}, {60, 0}, {210, 140}),
         {180, 40, 170, 130}, true},
        {"Bogenlängenbemaßung", bemassung(11, {300, 150}, {340, 150}, {200, 50}, {200, 20}, {}), {180, 10, 180, 160}, true},
        {"Bogenlängenbemaßung, Halbkreis", bemassung(11, {300, 120}, {340, 120}, {200, 120}, {160, 120}, {}),
         {130, 20, 240, 120}, true},
        {"Winkelbemaßung mit Bogen", bemassung(14, {200, 150}, {330, 150}, {200, 40}, {260, 150}, {}),
         {180, 30, 170, 140}, true},
        {"Höhenkote", bemassung(12, {250, 100}, {250, 150}, {300, 150}, {330, 100}, {}), {180, 60, 180, 110}, false},
    };
    pw.fadenkreuz_gross = 0;
    const QPoint weg(0, 250);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int32_t p = gezeichnet(fall.anlegen);
        ziehen(fall.rahmen.topLeft(), fall.rahmen.bottomRight());
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_EQ(pw.einfache_vorschau, 0);
        // The press in the middle of the selection's frame, inside it and on no grip.
        const auto& a = pw.auswahlrahmen;
        const QPoint druck = (ansicht(a.min_x, a.min_y) + ansicht(a.max_x, a.max_y)) / 2;
        maus(QEvent::MouseMove, druck.x(), druck.y());
        maus(QEvent::MouseButtonPress, druck.x(), druck.y());
        maus(QEvent::MouseMove, druck.x() + 250, druck.y());
        const QImage vorher = bildschirm();
        maus(QEvent::MouseMove, druck.x() + weg.x(), druck.y() + weg.y());
        ASSERT_EQ(pw.funktionsnummer, fnr::verschieben);
        const QImage mit = bildschirm();
        // Back where it was: the outline there erased and drawn again, nothing else left.
        maus(QEvent::MouseMove, druck.x() + 250, druck.y());
        EXPECT_EQ(bildschirm(), vorher) << "the outline leaves no trace";
        maus(QEvent::MouseMove, druck.x() + weg.x(), druck.y() + weg.y());
        maus(QEvent::MouseButtonRelease, druck.x() + weg.x(), druck.y() + weg.y());
        klick(600, 500);
        ASSERT_FALSE(gewaehlt(aktuell(model::objektart_lesen(p))));
        const QImage danach = bildschirm();
        // The outline: what changed where the element goes, away from the small crosshair.
        const QRect ziel = fall.rahmen.translated(weg) & mit.rect();
        const QRect maus_kreuz = kreuz(druck + weg);
        int umriss = 0, getroffen = 0;
        for (int y = ziel.top(); y <= ziel.bottom(); ++y)
            for (int x = ziel.left(); x <= ziel.right(); ++x) {
                if (maus_kreuz.contains(x, y) || vorher.pixel(x, y) == mit.pixel(x, y)) continue;
                ++umriss;
                // It lies on the element as drawn after the move.
                if (nah(danach, x, y)) ++getroffen;
            }
        EXPECT_EQ(umriss > 20, fall.umriss) << umriss << " pixels of outline";
        // Most of it (the preview draws arcs in chords, legs in full).
        EXPECT_GE(getroffen, umriss * 3 / 4) << "the outline shows where the element lands";
    }
}

// A dragged edit point of a curve shows the curve as it will be, not its
// control polygon: the rubber band lies on the curve drawn after the release.
TEST_F(Punktegang, GezogenerKurvenpunktZeigtDieKurve)
{
    bereit();
    auto spline = [] {
        ecken_setzen({{200, 300}, {260, 150}, {340, 150}, {400, 300}});
        model::spline_hinzufuegen(0);
    };
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        model::Tobjektart art;
        QPoint auswahl, griff, ziel;
    };
    const Fall faelle[] = {
        {"Bézierkurve, Endpunkt", [] { model::bezier_hinzufuegen(0, 200, 300, 200, 150, 400, 150, 400, 300); },
         model::art_bezier, {300, 155}, {400, 300}, {420, 330}},
        {"Bézierkurve, innerer Punkt", [] { model::bezier_hinzufuegen(0, 200, 300, 200, 150, 400, 150, 400, 300); },
         model::art_bezier, {300, 155}, {400, 150}, {420, 120}},
        {"Spline, innerer Punkt", spline, model::art_spline, {300, 155}, {340, 150}, {360, 120}},
    };
    pw.fadenkreuz_gross = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int32_t p = gezeichnet(fall.anlegen);
        // A click on the curve (found near the expected spot) picks it.
        for (int dy = -20; dy <= 20 && !gewaehlt(p); dy += 2) {
            picken(fall.auswahl + QPoint(0, dy));
        }
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        QImage vorher, mit;
        ASSERT_NO_FATAL_FAILURE(punkt_ziehen(fall.griff, fall.ziel, vorher, mit));
        klick(600, 500);
        ASSERT_GT(aktuell(fall.art), 0);
        ASSERT_FALSE(gewaehlt(aktuell(fall.art)));
        const QImage danach = bildschirm();
        int band = 0, getroffen = 0;
        for (int y = 100; y <= 350; ++y)
            for (int x = 150; x <= 450; ++x) {
                if (kreuz(fall.ziel).contains(x, y) || vorher.pixel(x, y) == mit.pixel(x, y)) continue;
                ++band;
                if (nah(danach, x, y)) ++getroffen;
            }
        EXPECT_GT(band, 50);
        EXPECT_GE(getroffen, band * 9 / 10) << "the rubber band lies on the curve as drawn after the release";
        zeiger_bereit();
    }
}

// A double click on a dimension opens the dialog for it: the caption names
// its type, its points show, the text position fields show only for a text
// placed by hand, a level mark shows its "+BG". Whether the dialog is
// cancelled or confirmed unchanged, nothing stays selected and the drawing
// keeps its undo steps. A double click on other kinds selects the element
// and opens nothing.
TEST_F(Punktegang, DoppelklickZeigtDieBemassung)
{
    bereit();
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        QPoint klick;
        const char* titel; // nullptr: no dialog
        bool position;     // the text position fields show
        int bg;            // "+BG": -1 none, 0 unticked, 1 ticked
        bool ok;           // confirmed, else cancelled
    };
    auto kote = [&](uint8_t modus) {
        return [=] {
            bemassung(12, {250, 100}, {250, 150}, {300, 150}, {330, 100}, {})();
            model::kotenbezugsmodus_setzen(pw.einfuegeposition, modus);
        };
    };
    const Fall faelle[] = {
        {"Streckenbemaßung", bemassung(1, {200, 150}, {330, 150}, {200, 120}, {330, 120}, {}), {265, 150},
         "Streckenbemaßung", false, -1, false},
        {"Streckenbemaßung, bestätigt", bemassung(1, {200, 150}, {330, 150}, {200, 120}, {330, 120}, {}), {265, 150},
         "Streckenbemaßung", false, -1, true},
        {"Streckenbemaßung mit Wert und Toleranzen",
         [&] {
             bemassung(1, {200, 150}, {330, 150}, {200, 120}, {330, 120}, {})();
             model::tmessdaten* m = model::bemassung_datensatz(pw.einfuegeposition);
             m->masszahltext = QStringLiteral("1234");
             m->stil.toleranz_oben = QStringLiteral("+0,1");
             m->stil.toleranz_unten = QStringLiteral("-0,2");
         },
         {265, 150}, "Streckenbemaßung", false, -1, false},
        {"Text von Hand gesetzt", bemassung(3, {200, 150}, {330, 150}, {200, 120}, {330, 120}, {250, 100}),
         {265, 150}, "Horizontale Abstandsbemaßung", true, -1, false},
        {"Maßpfeil", bemassung(7, {200, 150}, {300, 150}, {250, 100}, {330, 100}, {}), {300, 100},
         "Maßpfeil für Strecken", false, -1, false},
        // Its symbol's place is its text position.
        {"Winkelbemaßung", bemassung(10, {200, 150}, {330, 150}, {200, 40}, {60, 0}, {210, 140}), {240, 140},
         "Winkelbemaßung", true, -1, false},
        {"Höhenkote mit Bezug", kote(0), {300, 150}, "Kotenbemaßung", false, 1, false},
        {"Höhenkote ohne Bezug", kote(1), {300, 150}, "Kotenbemaßung", false, 0, false},
        {"Linie", [] { model::linie_hinzufuegen(0, 200, 150, 330, 150); }, {265, 150}, nullptr, false, -1, false},
        {"Kreis", [] { model::bogen_hinzufuegen(0, 260, 150, 40, 40, 0, 360, 0); }, {300, 150}, nullptr, false, -1,
         false},
        {"Polygon",
         [] {
             ecken_setzen({{200, 150}, {330, 150}, {330, 250}});
             model::polygon_hinzufuegen(0);
         },
         {265, 150}, nullptr, false, -1, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int32_t p = gezeichnet([&] {
            // As the dimension tools do: no typed value goes into a new dimension.
            pw.masstext.clear();
            fall.anlegen();
        });
        const int32_t schritt = pw.undoschritt, elemente = aktuelle_elemente();
        QString titel;
        bool position = false, position_frei = false;
        int bg = -1;
        QStringList punkte, werte;
        fenster::bearbeitungsanschluesse().dialog_ausfuehren = [&](QDialog& d) {
            titel = d.windowTitle();
            d.show();
            const auto* hx = d.findChild<QLineEdit*>(QStringLiteral("HorVerschiebung_edit"));
            const auto* hy = d.findChild<QLineEdit*>(QStringLiteral("VertVerschiebung_edit"));
            position = hx->isVisible() && hy->isVisible();
            position_frei = hx->isEnabled() && hy->isEnabled() && !hx->text().isEmpty() && !hy->text().isEmpty();
            if (const auto* b = d.findChild<QCheckBox*>(QStringLiteral("CheckBox24"))) bg = b->isChecked() ? 1 : 0;
            for (const char* n : {"Edit6", "Edit7", "Edit8"})
                werte << d.findChild<QLineEdit*>(QLatin1String(n))->text();
            for (int i = 33; i <= 40; ++i)
                if (const auto* l = d.findChild<QLabel*>(QStringLiteral("Label%1").arg(i))) punkte << l->text();
            if (fall.ok)
                d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            else
                d.reject();
            return d.result();
        };
        zeiger_doppelklick(fall.klick);
        EXPECT_EQ(titel.toStdString(), fall.titel ? std::string(fall.titel) : std::string());
        if (fall.titel) {
            EXPECT_EQ(position, fall.position) << "text position fields shown";
            EXPECT_EQ(position_frei, fall.position) << "text position fields editable";
            EXPECT_EQ(bg, fall.bg);
            // A typed value shows (in the display unit), none leaves the field
            // empty; the tolerances show as the dimension holds them.
            if (!fall.ok) {
                const model::tmessdaten* m = model::bemassung_datensatz(p);
                ASSERT_EQ(werte.size(), 3);
                EXPECT_EQ(werte[0].isEmpty(), m->masszahltext.isEmpty());
                EXPECT_EQ(werte[1], m->stil.toleranz_oben);
                EXPECT_EQ(werte[2], m->stil.toleranz_unten);
            }
            // The four points as stored, x and y each.
            double x[5], y[5];
            uint8_t typ = 0;
            model::bemassung_lesen(p, 0, 0, x[1], y[1], x[2], y[2], x[3], y[3], x[4], y[4], typ);
            QStringList erwartet;
            for (int i = 1; i <= 4; ++i)
                erwartet << platform::zahl_als_text(x[i], 15) << platform::zahl_als_text(y[i], 15);
            EXPECT_EQ(punkte.join(QLatin1Char(' ')).toStdString(), erwartet.join(QLatin1Char(' ')).toStdString());
            EXPECT_FALSE(gewaehlt(p)) << "nothing stays selected";
            EXPECT_EQ(pw.auswahl_vorhanden, 0);
        } else {
            EXPECT_TRUE(gewaehlt(p)) << "the double click selects it";
        }
        // Confirming makes the one undo step of the dialog.
        EXPECT_EQ(pw.undoschritt, schritt + (fall.ok ? 1 : 0));
        EXPECT_EQ(aktuelle_elemente(), elemente);
        zeiger_bereit();
        // The pointer goes on picking (the window is active again after a dialog).
        fenster::fensterwerte.eingabebereitschaft = 1;
        klick(600, 500);
        EXPECT_FALSE(gewaehlt(p));
    }
}

// A click picks a single element; which kinds show edit points, how many,
// and how the dependent points follow a dragged one: a guide line across
// the window has none, a guide line of its own length two; angle and arc
// length dimensions none (they are selected as any element); a dimension
// arrow two, whose leader stays level and keeps its length when its knee is
// dragged, and whose knee keeps its x when its end is dragged; a level mark
// three; a picture four, its corners staying a parallelogram.
TEST_F(Punktegang, BearbeitungspunkteJeArt)
{
    bereit();
    auto linie = [](int16_t stil) {
        return [stil] {
            model::linie_hinzufuegen(0, 200, 150, 400, 250);
            model::objekt_linienstil_setzen(pw.einfuegeposition, stil, true);
        };
    };
    // The stored points in view pixels: a line's ends, a dimension's P1..P4, a picture's three corners.
    auto punkte = [](int32_t p) {
        std::vector<QPoint> r;
        double x[5] = {}, y[5] = {};
        switch (model::objektart_lesen(p)) {
        case model::art_linie:
            model::linienendpunkte_lesen(p, x[1], y[1], x[2], y[2]);
            return std::vector<QPoint>{ansicht(x[1], y[1]), ansicht(x[2], y[2])};
        case model::art_bemassung: {
            uint8_t typ = 0;
            model::bemassung_lesen(p, 0, 0, x[1], y[1], x[2], y[2], x[3], y[3], x[4], y[4], typ);
            for (int i = 1; i <= 4; ++i) r.push_back(ansicht(x[i], y[i]));
            return r;
        }
        case model::art_bild: {
            const model::Tbildecken e = model::bitmap_eckpunkte_lesen(p);
            return std::vector<QPoint>{ansicht(e.p0x, e.p0y), ansicht(e.p1x, e.p1y), ansicht(e.p2x, e.p2y)};
        }
        default: return r;
        }
    };
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        QPoint klick;
        int anzahl; // edit points; -1: no single-element editing, selected as any element
        QPoint griff, ziel;
        std::vector<QPoint> danach; // the stored points after the drag, view
    };
    const Fall faelle[] = {
        {"Hilfslinie eigener Länge", linie(55), {300, 200}, 2, {400, 250}, {420, 280}, {{200, 150}, {420, 280}}},
        {"durchgehende Hilfslinie", linie(65), {300, 200}, 0, {}, {}, {}},
        {"Winkelbemaßung", bemassung(10, {200, 150}, {330, 150}, {200, 40}, {60, 0}, {210, 140}), {240, 140}, -1, {},
         {}, {}},
        {"Winkelbemaßung mit Bogen", bemassung(14, {200, 150}, {330, 150}, {200, 40}, {260, 150}, {}), {242, 108},
         -1, {}, {}, {}},
        // An arrow from the middle of 200..300 up to its knee at (250, 100), level on to (330, 100).
        {"Maßpfeil, Knick", bemassung(7, {200, 150}, {300, 150}, {250, 100}, {330, 100}, {}), {300, 100}, 2,
         {250, 100}, {270, 80}, {{200, 150}, {300, 150}, {270, 80}, {350, 80}}},
        {"Maßpfeil, Ende", bemassung(7, {200, 150}, {300, 150}, {250, 100}, {330, 100}, {}), {300, 100}, 2,
         {330, 100}, {380, 70}, {{200, 150}, {300, 150}, {250, 70}, {380, 70}}},
        {"Höhenkote", bemassung(12, {250, 100}, {250, 150}, {300, 150}, {330, 100}, {}), {300, 150}, 3, {300, 150},
         {320, 170}, {{250, 100}, {250, 170}, {320, 170}, {330, 100}}},
        {"Bild",
         bild, {300, 200}, 4, {400, 150},
         {420, 130}, {{200, 150}, {420, 130}, {200, 250}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int32_t p = gezeichnet(fall.anlegen);
        picken(fall.klick);
        ASSERT_TRUE(gewaehlt(p));
        if (fall.anzahl < 0) {
            EXPECT_EQ(pw.einzelobjekt_bearbeitung, 0);
            EXPECT_EQ(pw.auswahl_vorhanden, 1);
            EXPECT_TRUE(loeschen_frei());
            continue;
        }
        EXPECT_EQ(pw.bearbeitungspunktanzahl, fall.anzahl);
        EXPECT_EQ(pw.einzelobjekt_bearbeitung, fall.anzahl > 0 ? 1 : 0);
        if (fall.danach.empty()) continue;
        ziehen(fall.griff, fall.ziel);
        zeiger_bereit();
        EXPECT_EQ(punkte(aktuell(model::objektart_lesen(p))), fall.danach);
    }
}

// In its first stage the pointer's family shows where the next click lands:
// the pointer a crosshair, setting the origin a cross of ±10 pixels with a
// circle, setting the reference point a cross of ±7 pixels with a smaller
// circle, picking a colour nothing. Moving on takes the marker along and
// leaves nothing behind; leaving the surface takes it away and releases the
// cursor limit, coming back sets both again.
TEST_F(Punktegang, MarkeDerErstenStufe)
{
    bereit();
    pw.fadenkreuz_gross = 0;
    struct Fall {
        const char* name;
        std::function<void()> starten;
        int arm; // reach of the cross left of and above the point, 0: no marker
    };
    const Fall faelle[] = {
        {"Markieren", [this] { knopf_klicken("Toolbutton158"); }, 5},
        {"Ursprung setzen", [this] { knopf_klicken("Toolbutton159"), knopf_klicken("ToolButton105"); }, 10},
        {"Referenzpunkt setzen", [this] { knopf_klicken("Toolbutton159"), knopf_klicken("ToolButton109"); }, 7},
        {"Farbe auswählen", [this] { knopf("Farbesuchen1"); }, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        fenster->Figurzeichnen();
        QApplication::processEvents();
        fall.starten();
        const QImage leer = bildschirm();
        maus(QEvent::MouseMove, 300, 250);
        const QImage mit = bildschirm();
        // The marker's reach from the point.
        int links = 0, oben = 0, anders = 0;
        for (int y = 230; y <= 270; ++y)
            for (int x = 280; x <= 320; ++x)
                if (leer.pixel(x, y) != mit.pixel(x, y)) {
                    ++anders;
                    links = std::max(links, 300 - x);
                    oben = std::max(oben, 250 - y);
                }
        EXPECT_EQ(links, fall.arm);
        EXPECT_EQ(oben, fall.arm);
        EXPECT_EQ(anders == 0, fall.arm == 0);
        maus(QEvent::MouseMove, 400, 350);
        maus(QEvent::MouseMove, 420, 360);
        EXPECT_EQ(unterschiede(leer, bildschirm(), QRect(270, 220, 60, 60)), 0) << "nothing left behind";
        // Leaving the surface takes the marker away.
        QEvent weg(QEvent::Leave);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &weg);
        EXPECT_EQ(unterschiede(leer, bildschirm(), QRect(400, 340, 40, 40)), 0) << "the marker goes with the mouse";
        EXPECT_EQ(fenster::fensterwerte.cursorgrenze_aktiv, 0) << "the cursor limit is released";
        maus(QEvent::MouseMove, 300, 250);
        EXPECT_EQ(fenster::fensterwerte.cursorgrenze_aktiv, 1) << "back in, the limit is set again";
        EXPECT_EQ(bildschirm(), mit) << "and the marker shows again";
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &esc);
    }
}

// The window the pointer and the zoom window drag runs from the press to the
// mouse; the centred zoom window is drawn centred on the press.
TEST_F(Punktegang, AufgezogenesFenster)
{
    bereit();
    pw.fadenkreuz_gross = 0;
    struct Fall {
        const char* name;
        const char* knopf;
        QRect fenster; // the band's box
    };
    const Fall faelle[] = {
        {"Markieren", "Toolbutton9", QRect(QPoint(200, 150), QPoint(300, 230))},
        {"Ausschnitt vergrößern", "ToolButton7", QRect(QPoint(200, 150), QPoint(300, 230))},
        {"Ausschnitt zentriert vergrößern", "ToolButton87", QRect(QPoint(100, 70), QPoint(300, 230))},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        fenster->Figurzeichnen();
        QApplication::processEvents();
        knopf_klicken(fall.knopf == std::string("Toolbutton9") ? "Toolbutton158" : "Toolbutton23");
        knopf_klicken(fall.knopf);
        maus(QEvent::MouseMove, 200, 150);
        maus(QEvent::MouseButtonPress, 200, 150);
        const QImage vorher = bildschirm();
        maus(QEvent::MouseMove, 260, 200);
        maus(QEvent::MouseMove, 300, 230);
        const QImage mit = bildschirm();
        QRect band;
        const QRect kreuz(QPoint(294, 224), QPoint(306, 236));
        for (int y = 0; y < mit.height(); ++y)
            for (int x = 0; x < mit.width(); ++x)
                if (!kreuz.contains(x, y) && vorher.pixel(x, y) != mit.pixel(x, y)) band |= QRect(x, y, 1, 1);
        EXPECT_EQ(band, fall.fenster);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &esc);
        maus(QEvent::MouseButtonRelease, 300, 230);
    }
}

// With snapping on, the line tool's first point lands on the intersection
// near the click that the snap switches allow: lines with lines, a line with
// a circle (the nearer crossing), circles with circles, polygon edges by
// whether they are filled; without the switch the click stays where it was.
TEST_F(Punktegang, SchnittpunkteFangen)
{
    TFenster& f = bereit();
    auto linie = [](int x1, int y1, int x2, int y2) { model::linie_hinzufuegen(0, x1, y1, x2, y2); };
    auto kreis = [](int x, int y, int r) { model::bogen_hinzufuegen(0, x, y, r, r, 0, 360, 0); };
    auto viereck = [](int x, int y, int16_t stil) {
        polygon({{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}, {x, y}}, stil);
    };
    enum Schalter { SL = 1, SK = 2, KK = 4, SP = 8, PP = 16 };
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        int schalter;
        QPoint klick, punkt; // the click and where the line starts
    };
    const Fall faelle[] = {
        {"zwei Linien", [&] { linie(200, 150, 400, 250), linie(200, 250, 400, 150); }, SL, {303, 198}, {300, 200}},
        {"zwei Linien ohne Schalter", [&] { linie(200, 150, 400, 250), linie(200, 250, 400, 150); }, SK | KK | SP | PP,
         {303, 198}, {303, 198}},
        {"Linie und Kreis", [&] { linie(150, 200, 450, 200), kreis(300, 200, 60); }, SK, {358, 202}, {360, 200}},
        {"Linie und Kreis ohne Schalter", [&] { linie(150, 200, 450, 200), kreis(300, 200, 60); }, SL | KK,
         {358, 202}, {358, 202}},
        {"zwei Kreise", [&] { kreis(260, 200, 50), kreis(340, 200, 50); }, KK, {302, 172}, {300, 170}},
        {"zwei Kreise ohne Schalter", [&] { kreis(260, 200, 50), kreis(340, 200, 50); }, SL | SK, {302, 172},
         {302, 172}},
        {"offene Vierecke", [&] { viereck(200, 150, 1), viereck(250, 200, 1); }, SL, {297, 203}, {300, 200}},
        {"offene Vierecke ohne Schalter", [&] { viereck(200, 150, 1), viereck(250, 200, 1); }, SP | PP, {297, 203},
         {297, 203}},
        {"gefülltes und offenes Viereck", [&] { viereck(200, 150, -1), viereck(250, 200, 1); }, SP, {297, 203},
         {300, 200}},
        {"gefülltes und offenes Viereck ohne Schalter", [&] { viereck(200, 150, -1), viereck(250, 200, 1); },
         SL | PP, {297, 203}, {297, 203}},
        {"gefüllte Vierecke", [&] { viereck(200, 150, -1), viereck(250, 200, -1); }, PP, {297, 203}, {300, 200}},
        {"gefüllte Vierecke ohne Schalter", [&] { viereck(200, 150, -1), viereck(250, 200, -1); }, SL | SP,
         {297, 203}, {297, 203}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        model::schritt_beginnen();
        fall.anlegen();
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) model::undoschritt_setzen(p, pw.undoschritt);
        f.Figurzeichnen();
        pw.fangen_aktiv = 1;
        pw.fangen_endpunkte = pw.fangen_mittelpunkte = pw.fangen_quadranten = pw.fangen_kanten = 0;
        pw.fangen_schnitt_linien = fall.schalter & SL ? 1 : 0;
        pw.fangen_schnitt_linie_kreis = fall.schalter & SK ? 1 : 0;
        pw.fangen_schnitt_kreise = fall.schalter & KK ? 1 : 0;
        pw.fangen_schnitt_linie_polygon = fall.schalter & SP ? 1 : 0;
        pw.fangen_schnitt_polygone = fall.schalter & PP ? 1 : 0;
        knopf_klicken("Toolbutton161");
        knopf_klicken("ToolButton119");
        klick(fall.klick);
        pw.fangen_aktiv = 0;
        klick(550, 450);
        const int32_t p = pw.einfuegeposition;
        ASSERT_EQ(model::objektart_lesen(p), model::art_linie);
        EXPECT_EQ(anfang_ansicht(p), fall.punkt);
    }
}

// Which elements the end point snap finds: those of the current layer, a
// guide line of another layer even when only the current one is shown (as
// long as guide lines are shown), a filled area only while areas are shown,
// never a deleted or undone element.
TEST_F(Punktegang, FangzieleNachEbeneUndAnzeige)
{
    TFenster& f = bereit();
    struct Fall {
        const char* name;
        int16_t stil;
        uint8_t ebene;
        std::function<void()> danach; // after the element is made
        bool gefangen;
    };
    const Fall faelle[] = {
        {"Linie der aktuellen Ebene", 1, 1, [] {}, true},
        {"Linie einer anderen Ebene", 1, 2, [] {}, false},
        {"Hilfslinie einer anderen Ebene", 55, 2, [] {}, true},
        {"Hilfslinie, Hilfslinien verborgen", 55, 2, [] { pw.sichtbar_hilfslinien = 0; }, false},
        {"Fläche", -1, 1, [] {}, true},
        {"Fläche, Flächen verborgen", -1, 1, [] { pw.sichtbar_flaechen = 0; }, false},
        {"gelöscht", 1, 1, [this] { knopf("Toolbutton144"); }, false},
        {"rückgängig gemacht", 1, 1, [] { model::schritt_zurueck(); }, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        pw.ebenenanzeigemodus = 0;
        pw.alles_sichtbar = 0;
        pw.sichtbar_hilfslinien = pw.sichtbar_flaechen = 1;
        model::schritt_beginnen();
        ecken_setzen({{200, 150}, {300, 150}, {300, 250}, {200, 250}});
        // A guide line takes its style only when it is made.
        const int16_t alt = pw.aktueller_linienstil;
        pw.aktueller_linienstil = fall.stil;
        if (fall.stil < 0) model::polygon_hinzufuegen(0);
        else model::linie_hinzufuegen(0, 200, 150, 300, 250);
        pw.aktueller_linienstil = alt;
        const int32_t p = pw.einfuegeposition;
        model::objekt_linienstil_setzen(p, fall.stil, true);
        model::ebene_setzen(p, fall.ebene);
        model::undoschritt_setzen(p, pw.undoschritt);
        f.Figurzeichnen();
        // Selected by a frame for the delete button.
        knopf_klicken("Toolbutton158");
        ziehen({150, 100}, {350, 300});
        fall.danach();
        f.Figurzeichnen();
        pw.fangen_aktiv = 1;
        pw.fangen_endpunkte = 1;
        knopf_klicken("Toolbutton161");
        knopf_klicken("ToolButton119");
        klick(202, 152);
        pw.fangen_aktiv = 0;
        klick(550, 450);
        const int32_t q = pw.einfuegeposition;
        ASSERT_EQ(model::objektart_lesen(q), model::art_linie);
        EXPECT_EQ(anfang_ansicht(q), fall.gefangen ? QPoint(200, 150) : QPoint(202, 152));
    }
}

// The rotation, scale and mirror panels preview the selection where the
// transform puts it: the outline drawn while the panel shows its value lies
// on the elements as drawn after "ausführen", for every kind of element
// (scaling leaves dimensions standing in the preview). A value taken back
// takes the preview away without a trace.
TEST_F(Punktegang, PanelvorschauLiegtAufDemErgebnis)
{
    bereit();
    auto viereck = [] {
        ecken_setzen({{220, 180}, {360, 200}, {330, 300}, {220, 280}});
        model::polygon_hinzufuegen(0);
    };
    struct Art {
        const char* name;
        std::function<void()> anlegen;
    };
    const Art arten[] = {
        {"Linie", [] { model::linie_hinzufuegen(0, 220, 180, 360, 290); }},
        {"Kreisbogen", [] { model::bogen_hinzufuegen(0, 300, 240, 70, 70, 20, 160, 0); }},
        {"Ellipse", [] { model::bogen_hinzufuegen(0, 300, 240, 80, 40, 0, 360, 0); }},
        {"Polygon", viereck},
        {"Streckenbemaßung", bemassung(1, {220, 260}, {360, 260}, {220, 220}, {360, 220}, {})},
        {"Maßpfeil", bemassung(7, {220, 280}, {320, 280}, {270, 210}, {360, 210}, {})},
        {"Winkelbemaßung mit Symbol", bemassung(10, {220, 290}, {360, 290}, {220, 170}, {60, 0}, {230, 280})},
        {"Bogenlängenbemaßung", bemassung(11, {320, 290}, {360, 290}, {220, 190}, {220, 170}, {})},
        {"Winkelbemaßung mit Bogen", bemassung(14, {220, 290}, {360, 290}, {220, 170}, {290, 290}, {})},
    };
    struct Transform {
        const char* name;
        const char* oeffnen;
        std::function<void()> einstellen;
        const char* ausfuehren;
        std::function<void()> zuruecknehmen = {};
    };
    const Transform transforms[] = {
        {"Drehen um 30°", "Toolbutton77",
         [this] { fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit11"))->setValue(30); },
         "SpeedButton23",
         [this] { fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit11"))->setValue(0); }},
        {"Spiegeln senkrecht", "Toolbutton146",
         [this] {
             auto* zone = fenster->findChild<QComboBox*>(QStringLiteral("Image17"));
             zone->setCurrentIndex(1);
             emit zone->activated(1);
         },
         "SpeedButton29"},
        {"Skalieren auf 150 % Breite", "Toolbutton72",
         [this] { fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit14"))->setValue(150); },
         "SpeedButton27",
         [this] { fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit14"))->setValue(100); }},
        {"Spiegeln waagerecht", "Toolbutton146",
         [this] {
             auto* zone = fenster->findChild<QComboBox*>(QStringLiteral("Image17"));
             zone->setCurrentIndex(2);
             emit zone->activated(2);
         },
         "SpeedButton29"},
    };
    for (const Transform& t : transforms)
        for (const Art& art : arten) {
            SCOPED_TRACE(std::string(t.name) + ", " + art.name);
            const int32_t p = gezeichnet(art.anlegen);
            ziehen({150, 100}, {450, 380});
            ASSERT_TRUE(gewaehlt(p));
            knopf_klicken(t.oeffnen);
            maus(QEvent::MouseMove, 600, 520);
            const QImage vorher = bildschirm();
            t.einstellen();
            QApplication::processEvents();
            const QImage mit = bildschirm();
            if (t.zuruecknehmen) {
                // The value taken back: the preview goes and leaves nothing; then set again.
                t.zuruecknehmen();
                EXPECT_EQ(bildschirm(), vorher) << "the preview leaves no trace";
                t.einstellen();
                EXPECT_EQ(bildschirm(), mit);
            }
            klicken(fenster->findChild<QWidget*>(QLatin1String(t.ausfuehren)));
            klick(600, 500);
            const QImage danach = bildschirm();
            int umriss = 0, getroffen = 0, vor_der_aenderung = 0;
            for (int y = 60; y <= 420; ++y)
                for (int x = 100; x <= 500; ++x) {
                    if (vorher.pixel(x, y) == mit.pixel(x, y)) continue;
                    // Where the outline crosses the element before the change the XOR shows it too.
                    ++umriss;
                    if (nah(danach, x, y)) ++getroffen;
                    if (nah(vorher, x, y)) ++vor_der_aenderung;
                }
            EXPECT_GT(umriss, 20) << "the panel shows a preview";
            // Scaling leaves dimensions as they are in the preview: it
            // shows them where they stand.
            const bool wie_vorher = t.ausfuehren == std::string("SpeedButton27") &&
                                    model::objektart_lesen(p) == model::art_bemassung;
            if (wie_vorher) getroffen = vor_der_aenderung;
            EXPECT_GE(getroffen, umriss * 3 / 4) << getroffen << " of " << umriss
                                                 << " preview pixels on the result";
        }
}

// "Spiegeln" "Ohne Kopie" and "Mit Kopie" with the mouse: while the second axis point is
// sought the selection shows mirrored about the axis so far (its box only
// when the outlines are too slow), and the click mirrors it just there.
TEST_F(Punktegang, SpiegelnMitDerMausZeigtDasErgebnis)
{
    bereit();
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        bool einfach; // the box instead of the outlines
        bool kopie = false; // "Mit Kopie"
    };
    const Fall faelle[] = {
        {"Linie", [] { model::linie_hinzufuegen(0, 220, 180, 330, 290); }, false},
        {"Kreisbogen", [] { model::bogen_hinzufuegen(0, 280, 240, 60, 60, 20, 160, 0); }, false},
        {"Bogenlängenbemaßung",
         [] { ASSERT_TRUE(model::bemassung_hinzufuegen(11, 0, 300, 290, 340, 290, 200, 190, 200, 170, 0, 0)); },
         false},
        {"Linie, nur der Rahmen", [] { model::linie_hinzufuegen(0, 220, 180, 330, 290); }, true},
        {"Linie mit Kopie", [] { model::linie_hinzufuegen(0, 220, 180, 330, 290); }, false, true},
    };
    // The axis from (380, 100) down to (400, 400): everything lands to its right.
    const QPoint a(380, 100), b(400, 400);
    pw.fadenkreuz_gross = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int32_t p = gezeichnet(fall.anlegen);
        ziehen({150, 120}, {360, 330});
        ASSERT_TRUE(gewaehlt(p));
        knopf(fall.kopie ? "MitKopie1" : "OhneKopie1");
        model::modellwerte.einfache_spiegelvorschau = fall.einfach ? 1 : 0;
        klick(a);
        const QImage vorher = bildschirm();
        maus(QEvent::MouseMove, b.x(), b.y());
        const QImage mit = bildschirm();
        klick(b);
        zeiger_bereit();
        EXPECT_EQ(aktuelle_elemente(), fall.kopie ? 2 : 1) << "the copy beside the original";
        klick(600, 520);
        const QImage danach = bildschirm();
        // Right of the axis only the mirrored selection shows.
        int umriss = 0, getroffen = 0;
        QRect kasten;
        for (int y = 60; y <= 440; ++y)
            for (int x = 420; x <= 620; ++x) {
                if (vorher.pixel(x, y) == mit.pixel(x, y)) continue;
                ++umriss;
                kasten |= QRect(x, y, 1, 1);
                if (nah(danach, x, y)) ++getroffen;
            }
        EXPECT_GT(umriss, 20) << "the mirror shows a preview";
        if (fall.einfach) {
            // The box's mirror image holds the mirrored element.
            QRect element;
            for (int y = 60; y <= 440; ++y)
                for (int x = 420; x <= 620; ++x)
                    if ((danach.pixel(x, y) & 0xffffff) != 0xffffff) element |= QRect(x, y, 1, 1);
            EXPECT_TRUE(kasten.adjusted(-2, -2, 2, 2).contains(element));
            EXPECT_LT(getroffen, umriss * 3 / 4) << "the box, not the diagonal line";
        } else {
            EXPECT_GE(getroffen, umriss * 3 / 4) << getroffen << " of " << umriss;
        }
    }
}

// While an edit point is dragged the rubber band shows the parts that move,
// where the release puts them: a line from its other end, the dimension line
// of a linear dimension, an arrow's leader, a level mark's lines, a polygon's
// two edges at the point (and the closing edge of a filled one), a picture's
// outline.
TEST_F(Punktegang, GezogenerPunktZeigtSeineFigur)
{
    bereit();
    pw.fadenkreuz_gross = 0;
    // A rhombus; a filled one closed by its first corner again.
    auto raute = [](int16_t stil) {
        return [stil] {
            std::vector<QPoint> ecken{{200, 200}, {300, 150}, {400, 200}, {300, 300}};
            if (stil < 0) ecken.push_back(ecken.front());
            polygon(ecken, stil);
        };
    };
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        QPoint auswahl, griff, ziel;
    };
    const Fall faelle[] = {
        {"Linie", [] { model::linie_hinzufuegen(0, 200, 150, 400, 250); }, {300, 200}, {400, 250}, {420, 300}},
        {"Streckenbemaßung, Messpunkt", bemassung(1, {200, 150}, {330, 150}, {200, 200}, {330, 200}), {265, 150},
         {330, 200}, {350, 230}},
        {"Streckenbemaßung, Maßlinie", bemassung(1, {200, 150}, {330, 150}, {200, 200}, {330, 200}), {265, 150},
         {200, 150}, {230, 110}},
        {"Maßpfeil, Knick", bemassung(7, {200, 150}, {300, 150}, {250, 100}, {330, 100}), {300, 100}, {250, 100},
         {280, 70}},
        {"Maßpfeil, Ende", bemassung(7, {200, 150}, {300, 150}, {250, 100}, {330, 100}), {300, 100}, {330, 100},
         {380, 70}},
        {"Höhenkote, zweiter Punkt", bemassung(12, {250, 100}, {250, 150}, {300, 150}, {330, 100}), {300, 150},
         {300, 150}, {270, 190}},
        {"Höhenkote, dritter Punkt", bemassung(12, {250, 100}, {250, 150}, {300, 150}, {330, 100}), {300, 150},
         {330, 100}, {380, 60}},
        {"offenes Polygon, mittlere Ecke", raute(1), {250, 175}, {300, 150}, {320, 110}},
        // The first corner is the last one too: the last is grabbed, the first follows.
        {"gefülltes Polygon, Schlussecke", raute(-1), {250, 175}, {200, 200}, {170, 230}},
        {"Bild, Ecke", bild, {300, 200}, {400, 150}, {440, 120}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int32_t p = gezeichnet(fall.anlegen);
        picken(fall.auswahl);
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        QImage vorher, mit;
        ASSERT_NO_FATAL_FAILURE(punkt_ziehen(fall.griff, fall.ziel, vorher, mit));
        zeiger_bereit();
        klick(600, 500);
        const QImage danach = bildschirm();
        int band = 0, getroffen = 0;
        QRect umriss, ergebnis;
        for (int y = 40; y <= 400; ++y)
            for (int x = 120; x <= 500; ++x) {
                if ((danach.pixel(x, y) & 0xffffff) != 0xffffff) ergebnis |= QRect(x, y, 1, 1);
                if (kreuz(fall.ziel).contains(x, y) || vorher.pixel(x, y) == mit.pixel(x, y)) continue;
                ++band;
                umriss |= QRect(x, y, 1, 1);
                if (nah(danach, x, y)) ++getroffen;
            }
        EXPECT_GT(band, 20) << "the drag shows a rubber band";
        EXPECT_GE(getroffen, band * 9 / 10) << getroffen << " of " << band << " on the result";
        // A picture is filled: its outline is the band's.
        if (model::objektart_lesen(p) == model::art_bild) {
            EXPECT_LE(std::abs(umriss.left() - ergebnis.left()) + std::abs(umriss.right() - ergebnis.right()), 3);
            EXPECT_LE(std::abs(umriss.top() - ergebnis.top()) + std::abs(umriss.bottom() - ergebnis.bottom()), 3);
        }
    }
}

// A guide line across the window moved with "verschiebbare Hilfslinien"
// shows across the window where it lands; without the switch the preview
// leaves it in place, and so does the move.
TEST_F(Punktegang, DurchgehendeHilfslinieInDerVorschau)
{
    TFenster& f = bereit();
    pw.fadenkreuz_gross = 0;
    for (const bool verschiebbar : {true, false}) {
        SCOPED_TRACE(verschiebbar ? "verschiebbar" : "fest");
        leere_zeichnung();
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, 250, 200, 350, 200);
        const int32_t p = pw.einfuegeposition;
        model::objekt_linienstil_setzen(p, 65, true);
        model::undoschritt_setzen(p, pw.undoschritt);
        // A short line beside it, so that the selection has a frame to press into.
        model::linie_hinzufuegen(0, 280, 250, 320, 300);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        f.Figurzeichnen();
        knopf_klicken("Toolbutton158");
        // The switch of the guide-line tools' options.
        pw.hilfslinien_verschiebbar = verschiebbar ? 1 : 0;
        // Dragged to the left: the frame takes what it touches.
        ziehen({340, 310}, {270, 190});
        ASSERT_TRUE(gewaehlt(p));
        const auto& a = pw.auswahlrahmen;
        const QPoint druck(300, 270);
        ASSERT_TRUE(QRect(ansicht(a.min_x, a.min_y), ansicht(a.max_x, a.max_y)).contains(druck));
        maus(QEvent::MouseMove, druck.x(), druck.y());
        maus(QEvent::MouseButtonPress, druck.x(), druck.y());
        const QImage vorher = bildschirm();
        maus(QEvent::MouseMove, druck.x(), druck.y() + 100);
        ASSERT_EQ(pw.funktionsnummer, fnr::verschieben);
        const QImage mit = bildschirm();
        // The row the moved guide line takes, far left and far right of its own ends.
        int links = 0, rechts = 0;
        for (int x = 10; x < 100; ++x) links += vorher.pixel(x, 300) != mit.pixel(x, 300);
        for (int x = 500; x < 600; ++x) rechts += vorher.pixel(x, 300) != mit.pixel(x, 300);
        EXPECT_EQ(links > 80 && rechts > 80, verschiebbar) << links << " left, " << rechts << " right";
        maus(QEvent::MouseButtonRelease, druck.x(), druck.y() + 100);
        zeiger_bereit();
        const int32_t q = aktuell(model::art_linie) == p ? p : [&] {
            for (int32_t i = 1; i <= pw.einfuegeposition; ++i) {
                int16_t stil = 0;
                model::linienstil_lesen(i, stil);
                if (model::objekt_aktuell(i) && stil == 65) return i;
            }
            return int32_t(0);
        }();
        ASSERT_GT(q, 0);
        EXPECT_EQ(anfang_ansicht(q).y(), verschiebbar ? 300 : 200) << "the move takes the guide line along or not";
    }
}

// A grip dragged shows the box the selection will fill at the release: the
// corners scale it evenly by the mouse's x (so a move up or down alone
// changes nothing), the sides stretch it along their axis.
TEST_F(Punktegang, GriffZeigtDenKuenftigenRahmen)
{
    bereit();
    pw.fadenkreuz_gross = 0;
    struct Fall {
        const char* name;
        QPoint griff, ziel;
    };
    // The line from (200, 200) to (400, 300), its frame's grips.
    const Fall faelle[] = {
        {"links oben", {200, 200}, {300, 222}},  {"rechts oben", {400, 200}, {300, 190}},
        {"links unten", {200, 300}, {260, 330}}, {"rechts unten", {400, 300}, {300, 280}},
        {"oben Mitte", {300, 200}, {310, 250}},  {"unten Mitte", {300, 300}, {290, 340}},
        {"links Mitte", {200, 250}, {250, 230}}, {"rechts Mitte", {400, 250}, {460, 270}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int32_t p = gezeichnet([] { model::linie_hinzufuegen(0, 200, 200, 400, 300); });
        ziehen({180, 180}, {420, 320});
        ASSERT_TRUE(gewaehlt(p));
        maus(QEvent::MouseMove, fall.griff.x(), fall.griff.y());
        maus(QEvent::MouseButtonPress, fall.griff.x(), fall.griff.y());
        const QImage vorher = bildschirm();
        maus(QEvent::MouseMove, fall.ziel.x(), fall.ziel.y() - 15);
        const QImage davor = bildschirm();
        maus(QEvent::MouseMove, fall.ziel.x(), fall.ziel.y());
        const QImage mit = bildschirm();
        maus(QEvent::MouseButtonRelease, fall.ziel.x(), fall.ziel.y());
        zeiger_bereit();
        const int32_t q = aktuell(model::art_linie);
        const QRect ergebnis = QRect(anfang_ansicht(q), ende_ansicht(q)).normalized();
        QRect band, band_davor;
        for (int y = 100; y <= 420; ++y)
            for (int x = 100; x <= 520; ++x) {
                if (!kreuz(fall.ziel).contains(x, y) && vorher.pixel(x, y) != mit.pixel(x, y)) band |= QRect(x, y, 1, 1);
                if (!kreuz(fall.ziel - QPoint(0, 15)).contains(x, y) && vorher.pixel(x, y) != davor.pixel(x, y))
                    band_davor |= QRect(x, y, 1, 1);
            }
        // The box from corner to corner, the last pixel of the far edges included.
        EXPECT_LE(std::abs(band.left() - ergebnis.left()) + std::abs(band.top() - ergebnis.top()), 2);
        EXPECT_LE(std::abs(band.right() - ergebnis.right()) + std::abs(band.bottom() - ergebnis.bottom()), 2)
            << "band " << band.right() << "," << band.bottom() << " result " << ergebnis.right() << ","
            << ergebnis.bottom();
        const bool ecke = std::string(fall.name).find("Mitte") == std::string::npos;
        const bool senkrecht = fall.griff.x() == 300;
        // A corner ignores the mouse's y, a left or right side ignores it too.
        if (ecke || !senkrecht) {
            EXPECT_EQ(band, band_davor) << "a move up or down alone changes nothing";
        }
    }
}

// The move of a selection too large for outlines shows its box moved with
// the mouse; the fence of "Polygonförmig markieren" runs through the points
// clicked so far and on to the mouse.
TEST_F(Punktegang, KastenvorschauUndZaun)
{
    TFenster& f = bereit();
    pw.fadenkreuz_gross = 0;
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 200, 200, 300, 260);
    const int32_t p = pw.einfuegeposition;
    model::undoschritt_setzen(p, pw.undoschritt);
    f.Figurzeichnen();
    knopf_klicken("Toolbutton158");
    ziehen({180, 180}, {320, 280});
    ASSERT_TRUE(gewaehlt(p));
    // As the selection's evaluation decides for a slow selection.
    model::modellwerte.einfache_verschiebevorschau = 1;
    maus(QEvent::MouseMove, 250, 230);
    maus(QEvent::MouseButtonPress, 250, 230);
    const QImage vorher = bildschirm();
    maus(QEvent::MouseMove, 300, 330);
    ASSERT_EQ(pw.funktionsnummer, fnr::verschieben);
    const QImage mit = bildschirm();
    QRect band;
    for (int y = 100; y <= 450; ++y)
        for (int x = 100; x <= 500; ++x)
            if (!kreuz({300, 330}).contains(x, y) && vorher.pixel(x, y) != mit.pixel(x, y)) band |= QRect(x, y, 1, 1);
    EXPECT_EQ(band, QRect(QPoint(250, 300), QPoint(350, 360))) << "the box moved by (50, 100)";
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(fenster->Zeichenflaeche(), &esc);
    maus(QEvent::MouseButtonRelease, 300, 330);
    zeiger_bereit();

    // The fence.
    klick(600, 500);
    knopf_klicken("SpeedButton44");
    ASSERT_EQ(pw.funktionsnummer, fnr::polygonfoermig_markieren);
    klick(150, 150);
    klick(350, 160);
    const QImage zwei = bildschirm();
    maus(QEvent::MouseMove, 340, 330);
    const QImage zaun = bildschirm();
    QRect linien;
    for (int y = 100; y <= 450; ++y)
        for (int x = 100; x <= 500; ++x)
            if (!kreuz({340, 330}).contains(x, y) && zwei.pixel(x, y) != zaun.pixel(x, y)) linien |= QRect(x, y, 1, 1);
    EXPECT_EQ(linien.topLeft(), QPoint(150, 150));
    EXPECT_EQ(linien.right(), 350);
    EXPECT_GE(linien.bottom(), 320) << "on to the mouse";
}

// "Alles zeigen" fits the drawing as stored: a guide line across the window
// counts with its own two points, not with the window it is drawn across,
// so the view is the same as without it when those lie within the rest.
TEST_F(Punktegang, AllesZeigenMitDurchgehenderHilfslinie)
{
    TFenster& f = bereit();
    struct Ansicht {
        double zoom, x, y;
        bool operator==(const Ansicht&) const = default;
    };
    auto alles_zeigen = [&](bool hilfslinie) {
        leere_zeichnung();
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, 200, 150, 400, 300);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        if (hilfslinie) {
            model::linie_hinzufuegen(0, 250, 200, 300, 220);
            model::objekt_linienstil_setzen(pw.einfuegeposition, 65, true);
            model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        }
        f.Figurzeichnen();
        knopf("Alleszeigen2");
        QApplication::processEvents();
        return Ansicht{pw.zoomfaktor, double(pw.versatz_x), double(pw.versatz_y)};
    };
    const Ansicht ohne = alles_zeigen(false);
    const Ansicht mit = alles_zeigen(true);
    EXPECT_EQ(mit, ohne);
    // And again: the view does not grow each time.
    knopf("Alleszeigen2");
    EXPECT_EQ((Ansicht{pw.zoomfaktor, double(pw.versatz_x), double(pw.versatz_y)}), ohne);
}

// A picked line moved or scaled through its panel keeps its edit points on
// its new ends: a drag from the new end moves that end, and only the line's
// current version changes.
TEST_F(Punktegang, BearbeitungspunkteNachDemPanel)
{
    bereit();
    struct Fall {
        const char* name;
        const char* oeffnen;
        std::function<void()> einstellen;
        const char* ausfuehren;
    };
    const Fall faelle[] = {
        {"Verschieben", "Toolbutton36",
         [this] {
             fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit12"))->setValue(1);
             fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit13"))->setValue(-0.5);
         },
         "SpeedButton25"},
        {"Drehen", "Toolbutton77",
         [this] { fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit11"))->setValue(90); },
         "SpeedButton23"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        const int32_t p = linie({200, 200}, {400, 300});
        knopf_klicken("Toolbutton158");
        klick(300, 250);
        ASSERT_TRUE(gewaehlt(p));
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        knopf_klicken(fall.oeffnen);
        fall.einstellen();
        klicken(fenster->findChild<QWidget*>(QLatin1String(fall.ausfuehren)));
        QApplication::processEvents();
        zeiger_bereit();
        const int32_t q = aktuell(model::art_linie);
        ASSERT_GT(q, 0);
        const QPoint a = anfang_ansicht(q), b = ende_ansicht(q);
        ASSERT_NE(a, QPoint(200, 200)) << "the panel changed the line";
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        ASSERT_EQ(pw.bearbeitungspunktanzahl, 2);
        auto punkt = [](int i) {
            return QPoint(int(std::lround(pw.drittpunkte_x[i] - pw.versatz_x / pw.zoomfaktor)),
                          int(std::lround(pw.drittpunkte_y[i] - pw.versatz_y / pw.zoomfaktor)));
        };
        EXPECT_EQ(punkt(1), a);
        EXPECT_EQ(punkt(2), b);
        ASSERT_TRUE(QRect(20, 20, 560, 520).contains(b)) << "the end shows: " << b.x() << "," << b.y();
        ziehen(b, b + QPoint(20, 30));
        const int32_t r = aktuell(model::art_linie);
        EXPECT_EQ(anfang_ansicht(r), a) << "the other end stays";
        EXPECT_EQ(ende_ansicht(r), b + QPoint(20, 30));
        int linien = 0;
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i)
            if (model::objekt_aktuell(i) && model::objektart_lesen(i) == model::art_linie) ++linien;
        EXPECT_EQ(linien, 1);
    }
}
