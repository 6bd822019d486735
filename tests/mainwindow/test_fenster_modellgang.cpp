// The edit and selection commands walked in the running window, one table
// of cases per family: undo and redo, groups and order, locks and layer
// selections, frames, transforms, attribute changes, property transfer,
// constructions and copies. Each case is done through the window's menus,
// buttons and mouse and checked in the store, in undo and redo and in the
// file written and read back.

#include "gang_test.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "forms/linienstilliste.h"
#include "model/attribute.h"
#include "model/bemassung.h"
#include "model/gruppen.h"
#include "model/auswahl.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

using model::pw;

namespace {

class Modellgang : public Befehlsgang {
protected:
    void SetUp() override
    {
        Befehlsgang::SetUp();
        pw.blattdarstellung = 0;
        pw.fangen_aktiv = 0;
    }
    bool frei(const char* name)
    {
        fenster->befehlszustand_aktualisieren();
        QAction* a = fenster->aktion(QLatin1String(name));
        return a && a->isEnabled();
    }

    // Elements made as the tools make them: one step each, in view units.
    static int32_t linie(double x1, double y1, double x2, double y2, int16_t stil = 1)
    {
        model::schritt_beginnen();
        const int16_t vorher = pw.aktueller_linienstil;
        pw.aktueller_linienstil = stil;
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        pw.aktueller_linienstil = vorher;
        return gestempelt();
    }
    static int32_t text(double x, double y, const QString& t = QStringLiteral("Wand"))
    {
        model::schritt_beginnen();
        model::text_hinzufuegen(t, QStringLiteral("Arial"), x, y, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        return gestempelt();
    }
    static int32_t kreis(double x, double y, double r)
    {
        model::schritt_beginnen();
        model::bogen_hinzufuegen(0, x, y, r, r, 0, 360, 0);
        return gestempelt();
    }
    static std::vector<model::Tobjektart> arten()
    {
        std::vector<model::Tobjektart> r;
        for (int32_t p : aktuelle()) r.push_back(model::objektart_lesen(p));
        return r;
    }
    static void waehlen(std::initializer_list<int32_t> positionen)
    {
        model::auswahl_aufheben(pw.funktionsnummer);
        for (int32_t p : positionen) model::auswahlmarke_setzen(p, 1);
        model::auswahl_auswerten();
    }
    static void alles_waehlen()
    {
        model::alle_objekte_auswaehlen(pw.funktionsnummer);
        model::auswahl_auswerten();
    }
    // Saves through "Speichern unter" and opens the file again.
    void speichern_und_oeffnen(const QString& name)
    {
        speicherziel = pfad(name);
        ausloesen("Sichernunter1");
        ASSERT_TRUE(QFile::exists(speicherziel));
        fenster->zeichnung_oeffnen(speicherziel);
    }
};

// "Ausrichten": every element or group of the selection is moved to the
// edge or middle of the selection's box, measured by its own box; texts and
// help lines have boxes of their own like any other element, and a group
// moves as one block.
TEST_F(Modellgang, AusrichtenNimmtJedesElementMitSeinemEigenenRahmen)
{
    struct Fall {
        const char* befehl;
        int modus; // 1 left, 2 top, 3 right, 4 bottom, 5 middle in x, 6 in y, 0 both
    };
    const Fall faelle[] = {{"Links1", 1},
                           {"Oben1", 2},
                           {"Rechts1", 3},
                           {"Unten1", 4},
                           {"horizontalzentriert1", 5},
                           {"vertikalzentriert1", 6},
                           {"UmMittelpunktzentriert1", 0}};
    // The element's own box: a text by its frame, a group by its members.
    auto box = [](int32_t p) {
        model::Trechteck r{1e9, 1e9, -1e9, -1e9};
        auto dazu = [&r](double x, double y) {
            r = {std::min(r.min_x, x), std::min(r.min_y, y), std::max(r.max_x, x), std::max(r.max_y, y)};
        };
        const model::Tobjektart a = model::objektart_lesen(p);
        if (a == model::art_text) {
            const model::Ttextrahmen t = model::textrahmen_berechnen(p);
            for (int i = 0; i < 4; ++i) dazu(t.x[i], t.y[i]);
        } else if (a == model::art_gruppenanfang) {
            const model::tgruppendaten g = model::gruppe_lesen(p);
            dazu(g.min_x, g.min_y);
            dazu(g.max_x, g.max_y);
        } else {
            double x1, y1, x2, y2;
            model::linienendpunkte_lesen(p, x1, y1, x2, y2);
            dazu(x1, y1);
            dazu(x2, y2);
        }
        return r;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        neu();
        linie(150, 130, 200, 150, 55);
        text(180, 160);
        // A group of two lines.
        linie(120, 220, 160, 240);
        linie(140, 250, 170, 230);
        waehlen({3, 4});
        pw.umschalt_gedrueckt = 1;
        ausloesen("Gruppieren2");
        pw.umschalt_gedrueckt = 0;
        linie(100, 100, 300, 200);
        alles_waehlen();
        const model::Trechteck ref = pw.auswahlrahmen;
        const double mx = (ref.min_x + ref.max_x) / 2, my = (ref.min_y + ref.max_y) / 2;
        ausloesen(f.befehl);
        // The elements at the top level: help line, text, group, line.
        std::vector<int32_t> oben;
        int tiefe = 0;
        for (int32_t p : aktuelle()) {
            const model::Tobjektart a = model::objektart_lesen(p);
            if (tiefe == 0 && a != model::art_gruppenende) oben.push_back(p);
            if (a == model::art_gruppenanfang) ++tiefe;
            if (a == model::art_gruppenende) --tiefe;
        }
        ASSERT_EQ(oben.size(), 4u);
        for (int32_t p : oben) {
            SCOPED_TRACE(int(model::objektart_lesen(p)));
            const model::Trechteck b = box(p);
            switch (f.modus) {
            case 1: EXPECT_NEAR(b.min_x, ref.min_x, 1e-6); break;
            case 2: EXPECT_NEAR(b.min_y, ref.min_y, 1e-6); break;
            case 3: EXPECT_NEAR(b.max_x, ref.max_x, 1e-6); break;
            case 4: EXPECT_NEAR(b.max_y, ref.max_y, 1e-6); break;
            case 5: EXPECT_NEAR((b.min_x + b.max_x) / 2, mx, 1e-6); break;
            case 6: EXPECT_NEAR((b.min_y + b.max_y) / 2, my, 1e-6); break;
            default:
                EXPECT_NEAR((b.min_x + b.max_x) / 2, mx, 1e-6);
                EXPECT_NEAR((b.min_y + b.max_y) / 2, my, 1e-6);
            }
        }
        // The group's members moved with its box.
        const int32_t g = oben[2];
        double x1, y1, x2, y2;
        model::linienendpunkte_lesen(g + 1, x1, y1, x2, y2);
        EXPECT_GE(std::min(x1, x2), box(g).min_x - 1e-6);
        EXPECT_LE(std::max(x1, x2), box(g).max_x + 1e-6);
        ausloesen("Undo1");
        EXPECT_EQ(arten(), (std::vector<model::Tobjektart>{1, 10, 8, 1, 1, 9, 1}));
    }
}

} // namespace

// Undo keeps every version in the drawing and two bytes per position: the
// step it appeared in and the step it went in. Drawn, deleted and moved with
// the mouse, undone and redone with the buttons, purged by a new step, and
// the file holds only what is current.
TEST_F(Modellgang, UndoUndRedoTauschenDieSchrittbytes)
{
    TFenster& f = *fenster;
    neu();
    auto knoepfe = [&](bool zurueck, bool vor) {
        for (const char* n : {"Undo1", "ToolButton21"}) EXPECT_EQ(f.aktion(n)->isEnabled(), zurueck) << n;
        for (const char* n : {"Redo1", "ToolButton22"}) EXPECT_EQ(f.aktion(n)->isEnabled(), vor) << n;
    };
    auto bytes = [](int32_t p) {
        return std::pair<int, int>(model::undoschritt_lesen(p), model::undotausch_lesen(p));
    };
    using B = std::pair<int, int>;
    knoepfe(false, false);
    EXPECT_EQ(pw.undoschritt, 0);

    linie_mit_der_maus(100, 100, 300, 100);
    const int32_t a = pw.einfuegeposition;
    EXPECT_EQ(bytes(a), B(1, 0)) << "created at step 1";
    knoepfe(true, false);
    linie_mit_der_maus(100, 200, 300, 200);
    linie_mit_der_maus(100, 300, 300, 300);
    const int32_t c = pw.einfuegeposition;
    EXPECT_EQ(pw.undoschritt, 3);
    ausloesen("Undo1");
    ausloesen("Undo1");
    EXPECT_EQ(pw.undoschritt, 1);
    knoepfe(false, true);  // step 1 stays while steps follow it
    ausloesen("Redo1");
    ausloesen("ToolButton22");
    EXPECT_EQ(pw.undoschritt, 3);
    knoepfe(true, false);

    // Deleted with "Entf": step 4 takes it, undo gives it back.
    knopf_klicken("Toolbutton9");
    klick(200, 300);
    ASSERT_EQ(markiert(), std::vector<int32_t>{c});
    taste(Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(bytes(c), B(-4, 3)) << "deleted at step 4";
    ausloesen("ToolButton21");
    EXPECT_EQ(bytes(c), B(3, -4)) << "deleted at step 4, step 4 undone";
    ausloesen("Redo1");
    EXPECT_EQ(bytes(c), B(-4, 3));

    // Moved with the mouse: the position keeps the new version, the old one follows it.
    klick(200, 100);
    ASSERT_EQ(markiert(), std::vector<int32_t>{a});
    ziehen(200, 100, 240, 140);
    EXPECT_EQ(bytes(a), B(5, -5)) << "new version of step 5";
    EXPECT_EQ(bytes(a + 1), B(-5, 1)) << "old version replaced at step 5";
    ausloesen("Undo1");
    EXPECT_EQ(bytes(a), B(-5, 5)) << "new version while step 5 is undone";
    EXPECT_EQ(bytes(a + 1), B(1, -5)) << "old version while step 5 is undone";
    const double x_alt = model::linie_datensatz(a + 1)->x1;

    // A new step drops the undone step's versions.
    const int32_t vorher = pw.objektanzahl;
    linie_mit_der_maus(400, 100, 500, 100);
    EXPECT_EQ(pw.undoschritt, 5);
    knoepfe(true, false);
    EXPECT_EQ(pw.objektanzahl, vorher) << "the moved version went, the new line came";
    EXPECT_EQ(bytes(a), B(1, 0));
    EXPECT_DOUBLE_EQ(model::linie_datensatz(a)->x1, x_alt);

    // Written and read back: only what is current.
    speichern_und_oeffnen(QStringLiteral("schritte.drz"));
    std::vector<double> hoehen;
    for (int32_t p : aktuelle()) hoehen.push_back(model::linie_datensatz(p)->y1);
    std::sort(hoehen.begin(), hoehen.end());
    ASSERT_EQ(hoehen.size(), 3u);
    EXPECT_DOUBLE_EQ(hoehen[0], wy(100));
    EXPECT_DOUBLE_EQ(hoehen[2], wy(200));
    knoepfe(false, false);

    f.neue_zeichnung();
    EXPECT_EQ(pw.undoschritt, 0);
    EXPECT_EQ(pw.redoschritt, 0);
    knoepfe(false, false);
}

// With the shortest history (10 steps), beginning step 21 merges the ten
// oldest steps into step 1: what was deleted in them goes for good, what
// was deleted later keeps its (renumbered) step.
TEST_F(Modellgang, KurzeUndotiefeFasstDieAeltestenSchritteZusammen)
{
    TFenster& f = *fenster;
    neu();
    auto* tiefe = f.findChild<QWidget*>("TrackBar2");
    ASSERT_TRUE(tiefe);
    tiefe->setProperty("value", 3);
    ASSERT_EQ(pw.undotiefe, 10);
    const int32_t frueh = linie(0, 0, 10, 0);  // step 1
    const int32_t spaet = linie(0, 10, 10, 10); // step 2
    linie(20, 0, 30, 0);
    linie(20, 5, 30, 5);
    waehlen({frueh});
    ausloesen("MarkiertenBereich1"); // step 5
    for (int i = 6; i <= 14; ++i) linie(20, i * 5, 30, i * 5);
    waehlen({spaet});
    ausloesen("MarkiertenBereich1"); // step 15
    for (int i = 16; i <= 20; ++i) linie(40, i * 5, 50, i * 5);
    EXPECT_EQ(pw.undoschritt, 20);
    const int32_t positionen = pw.objektanzahl;
    linie(60, 0, 70, 0); // step 21 becomes 11
    EXPECT_EQ(pw.undoschritt, 11);
    EXPECT_EQ(pw.redoschritt, 11);
    EXPECT_EQ(pw.objektanzahl, positionen) << "the line deleted at step 5 went for good";
    int geloescht = 0;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        const int s = model::undoschritt_lesen(p);
        if (s < 0) {
            ++geloescht;
            EXPECT_EQ(s, -5) << "deleted at step 15";
        } else {
            EXPECT_GE(s, 1);
            EXPECT_LE(s, 11);
        }
    }
    EXPECT_EQ(geloescht, 1);
    EXPECT_EQ(model::undoschritt_lesen(pw.einfuegeposition), 11);
    // The first steps are one now: undo goes back to step 1 and stops there,
    // with the line deleted at step 15 back.
    for (int i = 0; i < 12; ++i)
        if (f.aktion("Undo1")->isEnabled()) ausloesen("Undo1");
    EXPECT_EQ(pw.undoschritt, 1);
    EXPECT_EQ(aktuelle().size(), 9u) << "the lines of the merged steps 1 to 11";
}

// Groups and drawing order through "Gruppieren", "Nach vorne bringen" and
// "Nach hinten bringen": the selection moves as a block and keeps its
// order; a partly selected group is asked about first; undo gives the old
// order back.
TEST_F(Modellgang, GruppierenUndOrdnenSchiebenDieAuswahlAlsBlock)
{
    // Lines 1..5 told apart by their height.
    auto fuenf = [this] {
        neu();
        for (int i = 1; i <= 5; ++i) linie(10, i * 20, 60, i * 20);
    };
    auto reihe = [] {
        std::vector<int> r;
        for (int32_t p : aktuelle()) {
            const model::Tobjektart a = model::objektart_lesen(p);
            if (a == model::art_gruppenanfang) r.push_back(-8);
            else if (a == model::art_gruppenende) r.push_back(-9);
            else r.push_back(int(std::lround((model::linie_datensatz(p)->y1 - pw.versatz_y) / pw.zoomfaktor / 20)));
        }
        return r;
    };
    struct Fall {
        const char* befehl;
        std::vector<int32_t> gewaehlt;
        std::vector<int> danach;
    };
    const Fall faelle[] = {
        {"Gruppieren2", {2, 4}, {1, 3, 5, -8, 2, 4, -9}},
        {"Nachvornebringen1", {2, 4}, {1, 3, 5, 2, 4}},
        {"toolbutton124", {1, 2}, {3, 4, 5, 1, 2}},
        {"Nachhintenbringen1", {3, 5}, {3, 5, 1, 2, 4}},
        {"Toolbutton134", {4}, {4, 1, 2, 3, 5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        fuenf();
        model::auswahl_aufheben(pw.funktionsnummer);
        for (int32_t p : f.gewaehlt) model::auswahlmarke_setzen(p, 1);
        model::auswahl_auswerten();
        pw.umschalt_gedrueckt = 1; // no name asked for the group
        ausloesen(f.befehl);
        pw.umschalt_gedrueckt = 0;
        EXPECT_EQ(reihe(), f.danach);
        ausloesen("Undo1");
        EXPECT_EQ(reihe(), (std::vector<int>{1, 2, 3, 4, 5}));
        ausloesen("Redo1");
        EXPECT_EQ(reihe(), f.danach);
        speichern_und_oeffnen(QStringLiteral("ordnung.drz"));
        EXPECT_EQ(reihe(), f.danach);
    }

    // A long run keeps its order.
    neu();
    for (int i = 1; i <= 2600; ++i) {
        model::linie_hinzufuegen(0, 10, i * 0.1, 60, i * 0.1);
        if (i == 1) model::schritt_beginnen();
        gestempelt();
    }
    model::auswahl_aufheben(pw.funktionsnummer);
    for (int32_t p = 51; p <= 2550; ++p) model::auswahlmarke_setzen(p, 1);
    model::auswahl_auswerten();
    ausloesen("Nachvornebringen1");
    std::vector<double> y;
    for (int32_t p : aktuelle()) y.push_back(model::linie_datensatz(p)->y1);
    ASSERT_EQ(y.size(), 2600u);
    EXPECT_TRUE(std::is_sorted(y.begin(), y.begin() + 100)) << "the rest keeps its order";
    EXPECT_TRUE(std::is_sorted(y.begin() + 100, y.end())) << "the run keeps its order";
    EXPECT_GT(y[100], y[49]) << "the run lies on top";
    EXPECT_LT(y[100], y[50]) << "the run lies on top";
}

TEST_F(Modellgang, TeilweiseGewaehlteGruppeWirdErstGefragt)
{
    const QString frage = QStringLiteral(
        "Ihre Auswahl enthält Gruppen, die nur teilweise markiert sind.\n\rBei Ausführung der Funktion werden die "
        "markierten Objekte aus der Gruppe gelöst.\n\rWollen Sie die Funktion trotzdem ausführen?");
    struct Fall {
        const char* name;
        bool anfang_gewaehlt;
        platform::Antwort antwort;
        bool gefragt, bewegt;
    };
    const Fall faelle[] = {
        {"member alone, no", false, platform::Antwort::nein, true, false},
        {"member alone, yes", false, platform::Antwort::ja, true, true},
        {"group begin as well", true, platform::Antwort::nein, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        linie(10, 20, 60, 20);
        linie(10, 40, 60, 40);
        linie(10, 60, 60, 60);
        waehlen({1, 2});
        pw.umschalt_gedrueckt = 1;
        ausloesen("Gruppieren2");
        pw.umschalt_gedrueckt = 0;
        // 3, begin, 1, 2, end
        ASSERT_EQ(arten(), (std::vector<model::Tobjektart>{1, 8, 1, 1, 9}));
        const std::vector<int32_t> a = aktuelle();
        waehlen({a[2]});
        if (f.anfang_gewaehlt) waehlen({a[1], a[2]});
        const size_t vorher = meldungen.size();
        antworten = {f.antwort};
        const int schritt = pw.undoschritt;
        ausloesen("Nachvornebringen1");
        EXPECT_EQ(meldungen.size() > vorher && meldungen.back().text == frage, f.gefragt);
        EXPECT_EQ(pw.undoschritt != schritt, f.bewegt);
        antworten.clear();
    }

    // Deleting the only element left in a group takes the group with it.
    neu();
    linie(10, 20, 60, 20);
    linie(10, 40, 60, 40);
    waehlen({1, 2});
    pw.umschalt_gedrueckt = 1;
    ausloesen("Gruppieren2");
    pw.umschalt_gedrueckt = 0;
    waehlen({aktuelle()[1]});
    ausloesen("MarkiertenBereich1");
    ASSERT_EQ(arten(), (std::vector<model::Tobjektart>{8, 1, 9}));
    waehlen({aktuelle()[1]});
    ausloesen("MarkiertenBereich1");
    EXPECT_TRUE(aktuelle().empty());
    ausloesen("Undo1");
    EXPECT_EQ(arten(), (std::vector<model::Tobjektart>{8, 1, 9}));
}

namespace {
// One element of each kind in the square 200..300 of the surface (view
// units), made as the tools make them; returns its position (for a group,
// its begin).
int32_t element_im_quadrat(int art)
{
    model::schritt_beginnen();
    const double z = pw.zoomfaktor;
    switch (art) {
    case model::art_linie: model::linie_hinzufuegen(0, 210, 220, 290, 280); break;
    case model::art_bild: {
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        // Corners as world / zoom.
        auto e = [z](double v, double versatz) { return v + versatz / z; };
        model::bitmap_hinzufuegen(0, bild, e(210, pw.versatz_x), e(210, pw.versatz_y), e(290, pw.versatz_x),
                                  e(210, pw.versatz_y), e(210, pw.versatz_x), e(290, pw.versatz_y), 0);
        break;
    }
    case model::art_text:
        model::text_hinzufuegen(QStringLiteral("Wand"), QStringLiteral("Arial"), 220, 260, float(20 * z), 0, 0, 0, 0,
                                0, 0, 0, 0, 0);
        break;
    case model::art_fliesstext:
        pw.fliesstext_zeilen[1] = QStringLiteral("Raum");
        pw.fliesstext_formate[1] = QStringLiteral("0000");
        model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, 220, 230, float(60 * z), float(15 * z), 0, 0, 0, 0,
                                      0, 0, 0, 100);
        break;
    case model::art_polygon:
        polygonpunkte({{210, 220}, {290, 220}, {290, 280}, {210, 280}});
        model::polygon_hinzufuegen(0);
        break;
    case model::art_verlauf:
        polygonpunkte({{210, 220}, {290, 220}, {290, 280}, {210, 280}});
        model::verlauf_hinzufuegen(1, 0, 0xFFFFFF, 0, 0);
        break;
    case model::art_bezier: model::bezier_hinzufuegen(0, 210, 280, 230, 210, 270, 210, 290, 280); break;
    case model::art_spline:
        polygonpunkte({{210, 280}, {240, 220}, {260, 220}, {290, 280}});
        model::spline_hinzufuegen(0);
        break;
    case model::art_bogen: model::bogen_hinzufuegen(0, 250, 250, 35, 35, 0, 180, 0); break;
    case model::art_bemassung: model::bemassung_hinzufuegen(2, 0, 210, 280, 290, 280, 210, 260, 290, 260, 0, 0); break;
    default: { // a group of two lines
        model::linie_hinzufuegen(0, 210, 220, 240, 280);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::linie_hinzufuegen(0, 260, 220, 290, 280);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::alle_objekte_auswaehlen(pw.funktionsnummer);
        model::auswahl_auswerten();
        model::auswahl_gruppieren();
        model::auswahl_aufheben(pw.funktionsnummer);
        return 1;
    }
    }
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    return pw.einfuegeposition;
}
} // namespace

// Frames of the pointer tool on each kind: dragged to the right a frame
// takes what lies wholly inside (a line reaching in gets the partly-selected
// mark), dragged to the left also what it touches; a group only whole.
TEST_F(Modellgang, RahmenNachRechtsUmschliesstNachLinksBeruehrt)
{
    struct Fall {
        const char* name;
        int art;
    };
    const Fall arten_[] = {{"line", model::art_linie},        {"picture", model::art_bild},
                           {"text", model::art_text},         {"flow text", model::art_fliesstext},
                           {"polygon", model::art_polygon},   {"gradient", model::art_verlauf},
                           {"Bezier", model::art_bezier},     {"spline", model::art_spline},
                           {"arc", model::art_bogen},         {"dimension", model::art_bemassung},
                           {"group", model::art_gruppenanfang}};
    struct Rahmen {
        const char* name;
        int x1, y1, x2, y2;
        bool gewaehlt;
    };
    const Rahmen rahmen[] = {
        {"right, around", 150, 150, 350, 340, true},
        {"right, through", 150, 150, 250, 340, false},
        {"left, through", 250, 150, 150, 340, true},
        {"left, beside", 360, 150, 330, 340, false},
    };
    for (const Fall& f : arten_) {
        neu();
        const int32_t p = element_im_quadrat(f.art);
        knopf_klicken("Toolbutton9");
        for (const Rahmen& r : rahmen) {
            SCOPED_TRACE(std::string(f.name) + ", " + r.name);
            klick(100, 420); // empty land: a fresh start
            ziehen(r.x1, r.y1, r.x2, r.y2);
            QApplication::processEvents();
            EXPECT_EQ(model::auswahlmarke_lesen(p) != 0, r.gewaehlt);
            if (f.art == model::art_gruppenanfang) {
                // Whole or not at all.
                for (int32_t q : aktuelle()) EXPECT_EQ(model::auswahlmarke_lesen(q) != 0, r.gewaehlt) << q;
            }
            if (f.art == model::art_linie && std::string(r.name) == "right, through") {
                EXPECT_TRUE(model::teilauswahlmarke_lesen(p));
            }
            EXPECT_EQ(pw.auswahl_vorhanden == 1, r.gewaehlt);
        }
    }
}

// Who may be selected: a frame around five lines on two layers and two
// sub-layers (two of them help lines) after the scope buttons, the locks,
// the layer protection and the display switches were set in the window;
// and the layer and sub-layer selections of the "Auswahl" menu.
TEST_F(Modellgang, WaehlbarNachSchalternSperrenUndEbenen)
{
    QCheckBox* hilfslinien_auf_ebenen = nullptr;
    auto auf_ebenen_klicken = [&] {
        // The check box shows with the help-line tools' options.
        knopf_klicken("Toolbutton160");
        knopf_klicken("ToolButton51");
        hilfslinien_auf_ebenen = fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox10"));
        ASSERT_TRUE(hilfslinien_auf_ebenen && hilfslinien_auf_ebenen->isVisible());
        klicken(hilfslinien_auf_ebenen);
        knopf_klicken("Toolbutton158");
        knopf_klicken("Toolbutton9");
    };
    struct Fall {
        const char* name;
        std::vector<const char*> schalter; // toggled before and again after the case
        bool a_fixieren;
        const char* befehl; // nullptr: a frame with the pointer tool
        const char* erwartet; // "-": the command is disabled
    };
    // A current sub-layer, B other sub-layer of the current layer, C other
    // layer, D help line on the other layer, E help line on the current one.
    const Fall faelle[] = {
        {"as started", {}, false, nullptr, "ABDE"},
        {"other layers too", {"SpeedButton84"}, false, nullptr, "ABCDE"},
        {"not the current sub-layer", {"SpeedButton82"}, false, nullptr, "BDE"},
        {"not the other sub-layers", {"SpeedButton83"}, false, nullptr, "ADE"},
        {"help lines obey the layers", {"CheckBox10"}, false, nullptr, "ABE"},
        {"A locked", {}, true, nullptr, "BDE"},
        {"A locked, locks set aside", {"Fixierungtemporrdeaktivieren1"}, true, nullptr, "ABDE"},
        {"A locked, then unlocked", {"Fixierunglsen1"}, true, nullptr, "ABDE"},
        {"current layer protected", {"AktuelleEbeneschtzen1"}, false, nullptr, "D"},
        {"protected, set aside", {"AktuelleEbeneschtzen1", "Fixierungtemporrdeaktivieren1"}, false, nullptr, "ABDE"},
        {"current sub-layer protected", {"AktuelleUnterebeneschtzen1"}, false, nullptr, "BDE"},
        {"help lines hidden", {"Hilfslinien2"}, false, nullptr, "AB"},
        {"Aktive Ebene", {}, false, "AktiverPlanteil1", "AB"},
        {"Aktive Ebene, help lines on layers", {"CheckBox10"}, false, "AktiverPlanteil1", "ABE"},
        {"Aktive Ebene, protected", {"AktuelleEbeneschtzen1"}, false, "AktiverPlanteil1", "-"},
        {"Aktive Unterebene", {}, false, "AktiveEbene2", "AE"},
        {"Aktive Unterebene, protected", {"AktuelleUnterebeneschtzen1"}, false, "AktiveEbene2", "-"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        pw.ebenenanzeigemodus = 1;
        pw.unterebenenanzeigemodus[1] = pw.unterebenenanzeigemodus[2] = 1;
        pw.unterebenennamen[1][2] = QStringLiteral("Ausbau");
        fenster->unterebenenliste_fuellen();
        auto auf = [](uint8_t ebene, uint8_t unterebene, int y, int16_t stil) {
            pw.aktuelle_ebene = ebene;
            pw.aktuelle_unterebene = unterebene;
            const int32_t p = linie(110, y, 150, y, stil);
            pw.aktuelle_ebene = pw.aktuelle_unterebene = 1;
            return p;
        };
        const int32_t pos[] = {auf(1, 1, 110, 1), auf(1, 2, 140, 1), auf(2, 1, 170, 1), auf(2, 1, 200, 55),
                               auf(1, 1, 230, 55)};
        knopf_klicken("Toolbutton9");
        if (f.a_fixieren) {
            waehlen({pos[0]});
            ausloesen("Fixieren1");
            EXPECT_TRUE(model::fixiermarke_lesen(pos[0]));
        }
        auto umschalten = [&] {
            for (const char* s : f.schalter) {
                if (std::string(s) == "CheckBox10") auf_ebenen_klicken();
                else if (std::string(s).rfind("SpeedButton", 0) == 0) knopf_klicken(s);
                else ausloesen(s);
            }
        };
        umschalten();
        model::auswahl_aufheben(pw.funktionsnummer);
        if (f.befehl && std::string(f.erwartet) == "-") {
            EXPECT_FALSE(frei(f.befehl));
            umschalten();
            continue;
        }
        if (f.befehl) {
            ausloesen(f.befehl);
        } else {
            ziehen(90, 90, 200, 260);
            QApplication::processEvents();
        }
        std::string gewaehlt;
        for (int i = 0; i < 5; ++i)
            if (model::auswahlmarke_lesen(pos[i])) gewaehlt += char('A' + i);
        EXPECT_EQ(gewaehlt, f.erwartet);
        umschalten();
    }
}

// What a selection made with the pointer tool's frame enables: grouping
// from two top-level items on, dissolving for exactly one group, the
// picture commands for exactly one picture; a text alone is a selection
// with an empty box. A frame takes only what is current.
TEST_F(Modellgang, AuswahlGibtDieBefehleFrei)
{
    auto gruppe_aus = [](std::initializer_list<int32_t> positionen) {
        model::auswahl_aufheben(pw.funktionsnummer);
        for (int32_t p : positionen) model::auswahlmarke_setzen(p, 1);
        model::auswahl_auswerten();
        model::auswahl_gruppieren();
        model::auswahl_aufheben(pw.funktionsnummer);
    };
    auto bild = [] {
        model::schritt_beginnen();
        QImage b(8, 8, QImage::Format_RGB32);
        b.fill(Qt::blue);
        const double z = pw.zoomfaktor;
        auto w = [z](double v, double versatz) { return v + versatz / z; };
        model::bitmap_hinzufuegen(0, b, w(120, pw.versatz_x), w(120, pw.versatz_y), w(160, pw.versatz_x),
                                  w(120, pw.versatz_y), w(120, pw.versatz_x), w(160, pw.versatz_y), 0);
        gestempelt();
    };
    struct Fall {
        const char* name;
        std::function<void()> zeichnen;
        bool gruppieren, aufloesen, bildbefehle;
    };
    const Fall faelle[] = {
        {"one line", [] { linie(120, 120, 160, 160); }, false, false, false},
        {"two lines", [] { linie(120, 120, 160, 160), linie(120, 160, 160, 120); }, true, false, false},
        {"one group",
         [&] {
             for (int i = 0; i < 3; ++i) linie(120, 120 + 10 * i, 160, 120 + 10 * i);
             gruppe_aus({1, 2, 3});
         },
         false, true, false},
        {"a group around a group",
         [&] {
             for (int i = 0; i < 3; ++i) linie(120, 120 + 10 * i, 160, 120 + 10 * i);
             gruppe_aus({1, 2}); // 1 begin, 2 3 lines, 4 end, 5 line
             gruppe_aus({1, 2, 3, 4, 5});
         },
         false, true, false},
        {"two groups",
         [&] {
             for (int i = 0; i < 4; ++i) linie(120, 120 + 10 * i, 160, 120 + 10 * i);
             gruppe_aus({3, 4});
             gruppe_aus({1, 2});
         },
         true, false, false},
        {"one picture", bild, false, false, true},
        {"a picture and a line", [&] { bild(), linie(120, 170, 160, 170); }, true, false, false},
        {"one text", [] { text(130, 140); }, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        f.zeichnen();
        knopf_klicken("Toolbutton9");
        ziehen(90, 90, 250, 250);
        QApplication::processEvents();
        ASSERT_EQ(pw.auswahl_vorhanden, 1);
        EXPECT_EQ(markiert(), aktuelle()) << "everything in the frame";
        EXPECT_EQ(frei("Gruppieren2"), f.gruppieren);
        EXPECT_EQ(frei("Gruppeauflsen2"), f.aufloesen);
        EXPECT_EQ(frei("Invertieren1"), f.bildbefehle);
        for (const char* n : {"MarkiertenBereich1", "Duplizieren1", "Fixieren1", "Toolbutton136"})
            EXPECT_TRUE(frei(n)) << n;
        if (std::string(f.name) == "one text") {
            EXPECT_LT(pw.auswahlrahmen.min_x, pw.auswahlrahmen.max_x) << "a text gives the box its frame";
            EXPECT_LT(pw.auswahlrahmen.min_y, pw.auswahlrahmen.max_y) << "a text gives the box its frame";
        }
        EXPECT_EQ(fenster->aktion(QStringLiteral("MarkiertenBereich1"))->shortcut(), QKeySequence(Qt::Key_Delete));
        klick(100, 420); // empty land
        for (const char* n : {"Gruppieren2", "Gruppeauflsen2", "Invertieren1", "MarkiertenBereich1", "Toolbutton136"})
            EXPECT_FALSE(frei(n)) << n;
    }

    // Passed over: what was deleted and what was undone.
    neu();
    for (int i = 0; i < 4; ++i) linie(120, 120 + 10 * i, 160, 120 + 10 * i);
    waehlen({2});
    ausloesen("MarkiertenBereich1");
    ausloesen("Undo1"); // the delete comes back
    ausloesen("Undo1"); // the fourth line goes
    ziehen(90, 90, 250, 250);
    QApplication::processEvents();
    std::vector<double> hoehen;
    for (int32_t p : markiert()) hoehen.push_back(std::lround((model::linie_datensatz(p)->y1 - pw.versatz_y) / pw.zoomfaktor));
    EXPECT_EQ(hoehen, (std::vector<double>{120, 130, 140}));
}

// "Duplizieren" of every kind: the copy holds everything its source held.
// Written with the source alone, and again with the copy alone (the source
// deleted), the drawing file is the same byte for byte. The user's current
// colour, style and pen stay as they were.
TEST_F(Modellgang, DuplizierenKopiertJedesFeld)
{
    struct Fall {
        const char* name;
        int art;
    };
    const Fall faelle[] = {{"line", model::art_linie},          {"picture", model::art_bild},
                           {"text", model::art_text},           {"flow text", model::art_fliesstext},
                           {"polygon", model::art_polygon},     {"gradient", model::art_verlauf},
                           {"Bezier", model::art_bezier},       {"spline", model::art_spline},
                           {"arc", model::art_bogen},           {"dimension", model::art_bemassung},
                           {"group", model::art_gruppenanfang}, {"filled polygon", -1}};
    auto lesen = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        if (f.art == -1) {
            pw.aktueller_linienstil = -3;
            element_im_quadrat(model::art_polygon);
            pw.aktueller_linienstil = 1;
            model::schraffurname_setzen(1, QStringLiteral("Beton"));
            model::flaechenrand_setzen(1, 1);
            model::schraffurfarbe_setzen(1, 0x00FF00);
            model::texturparameter_setzen(1, 3, 50, 7);
            model::transparenz_setzen(1, 40);
            model::polygon_datensatz(1)->hintergrund = 1;
            model::polygon_datensatz(1)->hintergrundfarbe = 0x123456;
        } else {
            element_im_quadrat(f.art);
        }
        const int32_t quellen = int32_t(aktuelle().size());
        // Saved twice: the file notes the names it was saved under.
        speicherziel = pfad(QStringLiteral("zeichnung.drz"));
        ausloesen("Sichernunter1");
        ausloesen("Sichernunter1");
        const QByteArray vorher = lesen(speicherziel);
        ASSERT_FALSE(vorher.isEmpty());

        const TColor farbe = pw.linienfarbe;
        const int16_t stil = pw.aktueller_linienstil;
        const uint8_t stift = pw.aktueller_stift;
        knopf_klicken("Toolbutton9");
        ziehen(150, 150, 350, 340);
        QApplication::processEvents();
        ausloesen("Duplizieren1");
        ASSERT_EQ(int32_t(aktuelle().size()), 2 * quellen);
        const std::vector<int32_t> alle = aktuelle();
        const std::vector<int32_t> q(alle.begin(), alle.begin() + quellen), kopien(alle.begin() + quellen, alle.end());
        EXPECT_EQ(markiert(), kopien) << "the copies, after all sources, are the selection";
        EXPECT_EQ(pw.linienfarbe, farbe);
        EXPECT_EQ(pw.aktueller_linienstil, stil);
        EXPECT_EQ(pw.aktueller_stift, stift);

        model::auswahl_aufheben(pw.funktionsnummer);
        for (int32_t p : q) model::auswahlmarke_setzen(p, 1);
        model::auswahl_auswerten();
        ausloesen("MarkiertenBereich1");
        ASSERT_EQ(int32_t(aktuelle().size()), quellen);
        ausloesen("Sichernunter1");
        EXPECT_EQ(lesen(speicherziel), vorher);
    }
}

// "Duplizieren auf alle Ebenen": a copy on every other layer that has a
// sub-layer named like the current one, on the first such sub-layer;
// the current layer stays; one undo takes all copies back.
TEST_F(Modellgang, DuplizierenAufAlleEbenen)
{
    neu();
    pw.ebenennamen[2] = QStringLiteral("Zwei");
    pw.ebenennamen[3] = QStringLiteral("Drei");
    pw.ebenennamen[4] = QStringLiteral("Vier");
    const QString name = pw.unterebenennamen[1][1];
    pw.unterebenennamen[2][1] = QStringLiteral("anders");
    pw.unterebenennamen[2][2] = name;
    pw.unterebenennamen[2][3] = name;
    pw.unterebenennamen[3][1] = QStringLiteral("anders");
    pw.unterebenennamen[4][1] = name;
    const int32_t l = linie(120, 120, 160, 160);
    waehlen({l});
    ausloesen("DuplizierenaufalleEbenen1");
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    std::vector<std::pair<int, int>> lagen;
    for (int32_t p : aktuelle()) {
        uint8_t e = 0, u = 0;
        model::ebene_lesen(p, e);
        model::unterebene_lesen(p, u);
        lagen.emplace_back(e, u);
    }
    EXPECT_EQ(lagen, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {4, 1}}));
    ausloesen("Undo1");
    EXPECT_EQ(aktuelle(), (std::vector<int32_t>{l}));
}

// "Gruppe auflösen" takes only the outermost brackets away and turns the
// wall outlines standing right in the group into plain lines; "inkl.
// Untergruppen" takes every bracket and also drops a selected wall line
// awaiting the merge. Undo brings the groups back; the file keeps the result.
TEST_F(Modellgang, GruppenAufloesenNachTiefe)
{
    using A = model::Tobjektart;
    const A linie_ = model::art_linie, anfang = model::art_gruppenanfang, ende = model::art_gruppenende;
    const A umriss = model::art_wandumriss, wand = model::art_wandlinie;
    struct Fall {
        const char* befehl;
        int rahmen_unten; // the frame's lower edge: 180 the group, 220 also the loose wall line
        std::vector<A> danach;
    };
    const Fall faelle[] = {
        {"Gruppeauflsen2", 180, {linie_, linie_, anfang, linie_, linie_, ende, wand}},
        {"GruppeauflseninklUntergruppen2", 220, {linie_, linie_, linie_, linie_}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        neu();
        int32_t l[4];
        for (int i = 0; i < 4; ++i) l[i] = linie(120, 120 + 10 * i, 160, 120 + 10 * i);
        model::objektart_setzen(l[3], umriss);
        waehlen({l[1], l[2]});
        pw.umschalt_gedrueckt = 1; // no name asked for
        ausloesen("Gruppieren2");
        model::auswahl_aufheben(pw.funktionsnummer);
        for (int32_t p : aktuelle()) model::auswahlmarke_setzen(p, 1);
        model::auswahl_auswerten();
        ausloesen("Gruppieren2");
        pw.umschalt_gedrueckt = 0;
        model::objektart_setzen(linie(120, 200, 160, 200), wand);
        const std::vector<A> vorher = arten();
        // Grouping put the inner group behind the wall outline.
        ASSERT_EQ(vorher, (std::vector<A>{anfang, linie_, umriss, anfang, linie_, linie_, ende, ende, wand}));

        knopf_klicken("Toolbutton9");
        ziehen(100, 100, 180, f.rahmen_unten);
        QApplication::processEvents();
        ausloesen(f.befehl);
        EXPECT_EQ(arten(), f.danach);
        EXPECT_TRUE(markiert().empty());
        ausloesen("Undo1");
        EXPECT_EQ(arten(), vorher);
        ausloesen("Redo1");
        EXPECT_EQ(arten(), f.danach);
        speichern_und_oeffnen(QStringLiteral("aufgeloest.drz"));
        EXPECT_EQ(arten(), f.danach);
    }
}

// "Eigenschaften übertragen": a click picks up, every further click gives
// what was picked up. Filled areas pass on their fill, flow texts their
// text attributes; a kind without a field leaves what the last pick-up
// held (a picture: the colour and line ends of the line before it).
TEST_F(Modellgang, EigenschaftenUebertragen)
{
    auto quadrat = [](double x, double y) {
        model::schritt_beginnen();
        pw.polygonpunktanzahl = 4;
        const double px[] = {x, x + 40, x + 40, x}, py[] = {y, y, y + 40, y + 40};
        for (int i = 0; i < 4; ++i) pw.polygonpunkte_x[i + 1] = px[i], pw.polygonpunkte_y[i + 1] = py[i];
        model::polygon_hinzufuegen(0);
        return gestempelt();
    };
    auto fliesstext = [](double x, double y) {
        model::schritt_beginnen();
        pw.fliesstext_zeilen[1] = QStringLiteral("Raum");
        pw.fliesstext_formate[1] = QStringLiteral("0000");
        model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, x, y, float(60 * pw.zoomfaktor),
                                      float(15 * pw.zoomfaktor), 0, 0, 0, 0, 0, 0, 0, 100);
        return gestempelt();
    };
    // Chooses the tool and clicks: the first click picks up, the others give.
    auto uebertragen = [this](std::vector<std::pair<int, int>> klicks) {
        knopf_klicken("SpeedButton45");
        ASSERT_EQ(pw.funktionsnummer, model::fnr::eigenschaften_uebertragen);
        for (auto [x, y] : klicks) klick(x, y);
        knopf_klicken("Toolbutton9");
    };
    auto neueste = [] { return aktuelle().back(); };

    // A filled, hatched, textured, transparent area onto a plain one.
    neu();
    const int32_t quelle = quadrat(100, 100);
    quadrat(200, 100);
    {
        auto* d = model::polygon_datensatz(quelle);
        d->linienstil = -4;
        d->farbe = 0x0000FF;
        d->stift = 3;
        d->schraffur = {QStringLiteral("Beton"), 45, 1, 0x00FF00, 3, 50, 7, 40};
    }
    uebertragen({{120, 100}, {220, 100}});
    {
        const auto* q = model::polygon_datensatz(quelle);
        const auto* z = model::polygon_datensatz(neueste());
        EXPECT_EQ(z->linienstil, -4);
        EXPECT_EQ(z->farbe, q->farbe);
        EXPECT_EQ(z->stift, 3);
        EXPECT_EQ(z->schraffur.schraffurname, QStringLiteral("Beton"));
        EXPECT_EQ(z->schraffur.schraffurwinkel, 45);
        EXPECT_EQ(z->schraffur.rand, 1);
        EXPECT_EQ(z->schraffur.schraffurfarbe, TColor(0x00FF00));
        EXPECT_EQ(z->schraffur.texturnummer, 3);
        EXPECT_EQ(z->schraffur.texturfaktor, 50);
        EXPECT_EQ(z->schraffur.texturwert, 7);
        EXPECT_EQ(z->schraffur.transparenz, 40);
    }
    ausloesen("Undo1");
    EXPECT_EQ(model::polygon_datensatz(neueste())->linienstil, 1) << "undo gives the plain area back";

    // A red line with ends, then a picture, onto a plain line.
    neu();
    const int32_t rot = linie(100, 100, 160, 100, 5);
    {
        auto* l = model::linie_datensatz(rot);
        l->farbe = 0x0000FF;
        l->stift = 4;
        l->linienanfang = 2;
        l->linienende = 3;
    }
    element_im_quadrat(model::art_bild); // 210..290
    linie(100, 150, 160, 150);
    uebertragen({{130, 100}});
    uebertragen({{250, 250}, {130, 150}});
    {
        const auto* z = model::linie_datensatz(neueste());
        EXPECT_EQ(z->farbe, TColor(0x0000FF));
        EXPECT_EQ(z->stift, 1);
        EXPECT_EQ(z->linienstil, 1);
        EXPECT_EQ(z->linienanfang, 2);
        EXPECT_EQ(z->linienende, 3);
    }

    // A flow text onto another: all its text attributes.
    neu();
    const int32_t ft = fliesstext(100, 100);
    fliesstext(100, 300);
    {
        auto* f = model::fliesstext_datensatz(ft);
        f->schriftart = QStringLiteral("Courier");
        f->groesse = 7;
        f->winkel = 30;
        f->ausrichtung = 2;
        f->verlaufscode = 1;
        f->effekt3d_richtung = 2;
        f->effekt3d_tiefe = 5;
        f->zeilenabstand = 150;
    }
    const float breite = model::fliesstext_datensatz(ft)->breite;
    uebertragen({{110, 105}, {110, 305}});
    {
        const auto* z = model::fliesstext_datensatz(neueste());
        EXPECT_EQ(z->schriftart, QStringLiteral("Courier"));
        EXPECT_EQ(z->groesse, 7);
        EXPECT_EQ(z->breite, breite);
        EXPECT_EQ(z->winkel, 30);
        EXPECT_EQ(z->ausrichtung, 2);
        EXPECT_EQ(z->verlaufscode, 1);
        EXPECT_EQ(z->effekt3d_richtung, 2);
        EXPECT_EQ(z->effekt3d_tiefe, 5);
        EXPECT_EQ(z->zeilenabstand, 150);
    }
}

// A selection taken to another layer "auf gleichnamige Unterebenen": a line
// finds its sub-layer's name in any case of letters, a polygon only written
// alike, else it names the first free sub-layer of the target layer.
TEST_F(Modellgang, AufGleichnamigeUnterebenenUebertragen)
{
    neu();
    pw.unterebenennamen[1][2] = QStringLiteral("Wand");
    pw.ebenennamen[2] = QStringLiteral("Zwei");
    pw.unterebenennamen[2][1] = QStringLiteral("Decke");
    pw.unterebenennamen[2][2] = QStringLiteral("wand");
    fenster->ebenenliste_fuellen();
    fenster->unterebenenliste_fuellen();
    pw.aktuelle_unterebene = 2;
    const int32_t l = linie(120, 120, 160, 120);
    model::schritt_beginnen();
    pw.polygonpunktanzahl = 3;
    const double px[] = {120, 160, 140}, py[] = {140, 140, 170};
    for (int i = 0; i < 3; ++i) pw.polygonpunkte_x[i + 1] = px[i], pw.polygonpunkte_y[i + 1] = py[i];
    model::polygon_hinzufuegen(0);
    const int32_t p = gestempelt();
    pw.aktuelle_unterebene = 1;
    waehlen({l, p});

    im_dialog<TEbeneAktivieren>([](TEbeneAktivieren& d) {
        d.wahl[1]->setChecked(true);
        d.CheckBox1->setChecked(false);
        d.CheckBox2->setChecked(false);
        d.ok->click();
    });
    auto* ebenen = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox5"));
    ASSERT_NE(ebenen, nullptr);
    ebenen->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(pw.aktuelle_ebene, 2);
    std::vector<std::pair<int, int>> lagen;
    for (int32_t q : aktuelle()) {
        uint8_t e = 0, u = 0;
        model::ebene_lesen(q, e);
        model::unterebene_lesen(q, u);
        lagen.emplace_back(e, u);
    }
    EXPECT_EQ(lagen, (std::vector<std::pair<int, int>>{{2, 2}, {2, 3}}));
    EXPECT_EQ(pw.unterebenennamen[2][3], QStringLiteral("Wand"));
    ausloesen("Undo1");
    lagen.clear();
    for (int32_t q : aktuelle()) {
        uint8_t e = 0, u = 0;
        model::ebene_lesen(q, e);
        model::unterebene_lesen(q, u);
        lagen.emplace_back(e, u);
    }
    EXPECT_EQ(lagen, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}}));
}

// Attribute changes of a selection holding one of each: the line-colour
// and area-colour palette cells, the exchange button beside them and the
// line-style box of the pointer bar. Each field is read after the change
// and after one undo.
TEST_F(Modellgang, AttributeDerAuswahlAendern)
{
    struct Elemente {
        int32_t linie, schraffurlinie, kreis_voll, kreis, text, flaeche, rand_flaeche, verlauf, hilfslinie, hilfskreis;
    };
    auto zeichnen = [this] {
        neu();
        auto polygon = [](double y, int16_t stil, uint8_t rand, bool verlauf) {
            model::schritt_beginnen();
            pw.polygonpunktanzahl = 3;
            const double px[] = {300, 340, 320}, py[] = {y, y, y + 20};
            for (int i = 0; i < 3; ++i) pw.polygonpunkte_x[i + 1] = px[i], pw.polygonpunkte_y[i + 1] = py[i];
            if (verlauf) {
                model::verlauf_hinzufuegen(1, 0x111111, 0x222222, 0, 0);
            } else {
                model::polygon_hinzufuegen(0x333333);
                auto* d = model::polygon_datensatz(pw.einfuegeposition);
                d->linienstil = stil;
                d->schraffur.rand = rand;
                d->schraffur.schraffurfarbe = 0x444444;
            }
            return gestempelt();
        };
        Elemente e{};
        e.linie = linie(100, 100, 160, 100);
        e.schraffurlinie = linie(100, 110, 160, 110);
        model::objektart_setzen(e.schraffurlinie, model::art_schraffurlinie);
        e.kreis_voll = kreis(130, 150, 15);
        model::bogen_datensatz(e.kreis_voll)->linienstil = -1;
        model::bogen_datensatz(e.kreis_voll)->schraffur.schraffurfarbe = 0x555555;
        e.kreis = kreis(130, 200, 15);
        e.text = text(100, 240);
        e.flaeche = polygon(100, -3, 0, false);
        e.rand_flaeche = polygon(140, 2, 1, false);
        e.verlauf = polygon(180, 1, 0, true);
        e.hilfslinie = linie(100, 270, 160, 270, 55);
        e.hilfskreis = kreis(200, 150, 15);
        model::bogen_datensatz(e.hilfskreis)->linienstil = 55;
        for (int32_t p : aktuelle()) {
            if (auto* l = model::linie_datensatz(p)) l->farbe = 0x666666;
            if (auto* b = model::bogen_datensatz(p)) b->farbe = 0x666666;
            if (auto* t = model::text_datensatz(p)) t->farbe = 0x666666;
        }
        alles_waehlen();
        return e;
    };
    auto klick_auf = [this](const QString& name) {
        auto* w = fenster->findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        klicken(w);
    };
    using Lesen = std::function<int64_t(const Elemente&)>;
    auto farbe = [](int32_t Elemente::*f) -> Lesen {
        return [f](const Elemente& e) -> int64_t {
            const int32_t p = e.*f;
            if (auto* l = model::linie_datensatz(p)) return l->farbe;
            if (auto* b = model::bogen_datensatz(p)) return b->farbe;
            if (auto* t = model::text_datensatz(p)) return t->farbe;
            return model::polygon_datensatz(p)->farbe;
        };
    };
    auto schraffurfarbe = [](int32_t Elemente::*f) -> Lesen {
        return [f](const Elemente& e) -> int64_t { return model::schraffurblock(e.*f)->schraffurfarbe; };
    };
    auto zweitfarbe = [](const Elemente& e) -> int64_t { return model::polygon_datensatz(e.verlauf)->farbe2; };
    auto stil = [](int32_t Elemente::*f) -> Lesen {
        return [f](const Elemente& e) -> int64_t {
            int16_t s = 0;
            model::linienstil_lesen(e.*f, s);
            return s;
        };
    };
    const TColor c = pw.farbpalette[3];
    struct Zeile {
        const char* name;
        Lesen lesen;
        int64_t vorher, nachher;
    };
    struct Fall {
        const char* befehl;
        std::vector<Zeile> zeilen;
    };
    const Fall faelle[] = {
        {"color3a",
         {{"line", farbe(&Elemente::linie), 0x666666, c},
          {"hatch line", farbe(&Elemente::schraffurlinie), 0x666666, 0x666666},
          {"filled circle outline", farbe(&Elemente::kreis_voll), 0x666666, 0x666666},
          {"filled circle hatch", schraffurfarbe(&Elemente::kreis_voll), 0x555555, c},
          {"circle", farbe(&Elemente::kreis), 0x666666, c},
          {"text", farbe(&Elemente::text), 0x666666, c},
          {"gradient first", farbe(&Elemente::verlauf), 0x111111, c},
          {"gradient second", zweitfarbe, 0x222222, 0x222222}}},
        {"color3b",
         {{"line", farbe(&Elemente::linie), 0x666666, 0x666666},
          // The palette gives the area colour to filled areas only.
          {"hatch line", farbe(&Elemente::schraffurlinie), 0x666666, 0x666666},
          {"filled circle outline", farbe(&Elemente::kreis_voll), 0x666666, c},
          {"circle hatch", schraffurfarbe(&Elemente::kreis), 0, 0},
          {"gradient second", zweitfarbe, 0x222222, c}}},
        {"SpeedButton3",
         {{"area without outline", farbe(&Elemente::flaeche), 0x333333, 0x333333},
          {"area with outline", farbe(&Elemente::rand_flaeche), 0x333333, 0x444444},
          {"area with outline, hatch", schraffurfarbe(&Elemente::rand_flaeche), 0x444444, 0x333333},
          {"gradient first", farbe(&Elemente::verlauf), 0x111111, 0x222222}}},
        {"ComboBox13",
         {{"line", stil(&Elemente::linie), 1, 5},
          {"filled area", stil(&Elemente::flaeche), -3, -5},
          {"area", stil(&Elemente::rand_flaeche), 2, 5},
          {"help line", stil(&Elemente::hilfslinie), 55, 55},
          {"help circle", stil(&Elemente::hilfskreis), 55, 55}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        Elemente e = zeichnen();
        for (const Zeile& z : f.zeilen) EXPECT_EQ(z.lesen(e), z.vorher) << z.name;
        if (std::string(f.befehl) == "ComboBox13") {
            auto* box = fenster->findChild<QComboBox*>(QStringLiteral("ComboBox13"));
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(fenster::linienstil_aus_index(4), 5);
            emit box->activated(4);
        } else {
            klick_auf(QString::fromLatin1(f.befehl));
        }
        // The changed versions stand where the old ones stood, in the same order.
        const std::vector<int32_t> neu_ = aktuelle();
        Elemente n{};
        int32_t* ziel = &n.linie;
        for (size_t i = 0; i < neu_.size() && i < 10; ++i) ziel[i] = neu_[i];
        for (const Zeile& z : f.zeilen) EXPECT_EQ(z.lesen(n), z.nachher) << z.name;
        ausloesen("Undo1");
        const std::vector<int32_t> alt = aktuelle();
        for (size_t i = 0; i < alt.size() && i < 10; ++i) ziel[i] = alt[i];
        for (const Zeile& z : f.zeilen) EXPECT_EQ(z.lesen(n), z.vorher) << z.name << " after undo";
    }
}

// The rotate, scale and move panels on the cases where an element does more
// than move its points: text angles, a dimension's own text place, a text's
// width, a turned ellipse under an uneven scale, a typed measure value, and
// help lines that stay while "verschiebbare Hilfslinien" is off.
TEST_F(Modellgang, DrehenSkalierenVerschiebenImPanel)
{
    auto feld = [this](const char* name, double wert) {
        auto* f = fenster->findChild<QDoubleSpinBox*>(QLatin1String(name));
        ASSERT_NE(f, nullptr) << name;
        f->setValue(wert);
    };
    auto knopf_ = [this](const char* name) {
        auto* k = fenster->findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(k, nullptr) << name;
        k->click();
        QApplication::processEvents();
    };
    auto ellipse = [](float drehung) {
        model::schritt_beginnen();
        model::bogen_hinzufuegen(0x0000FF, 200, 200, 40, 20, 0, 360, drehung);
        auto* b = model::bogen_datensatz(pw.einfuegeposition);
        b->stift = 3;
        b->schraffur.schraffurname = QStringLiteral("Beton");
        return gestempelt();
    };

    // Rotating: a text at 350 degrees turned by 20 reads at 10.
    neu();
    const int32_t t = text(150, 150);
    model::text_datensatz(t)->winkel = 350;
    alles_waehlen();
    ausloesen("Toolbutton77");
    feld("FSpinEdit11", 20);
    knopf_("SpeedButton23");
    EXPECT_FLOAT_EQ(model::text_datensatz(aktuelle().back())->winkel, 10);

    // Rotating a linear dimension with a text placed by hand places it automatically again.
    neu();
    const int32_t m = element_im_quadrat(model::art_bemassung);
    model::bemassung_datensatz(m)->textposition_x = model::bemassung_datensatz(m)->masspunkt1_x;
    model::bemassung_datensatz(m)->textposition_y = model::bemassung_datensatz(m)->masspunkt1_y - 5;
    alles_waehlen();
    ausloesen("Toolbutton77");
    feld("FSpinEdit11", 30);
    knopf_("SpeedButton23");
    EXPECT_EQ(model::bemassung_datensatz(aktuelle().back())->textposition_x, 0);
    EXPECT_EQ(model::bemassung_datensatz(aktuelle().back())->textposition_y, 0);

    // Scaling a text to 200 % width: the same height, twice the width.
    neu();
    text(150, 150);
    const float hoehe = model::text_datensatz(aktuelle().back())->groesse;
    alles_waehlen();
    ausloesen("Toolbutton72");
    feld("FSpinEdit14", 200);
    feld("FSpinEdit15", 100);
    knopf_("SpeedButton27");
    EXPECT_FLOAT_EQ(model::text_datensatz(aktuelle().back())->groesse, hoehe);
    EXPECT_NEAR(model::text_datensatz(aktuelle().back())->groesse2, 200, 1e-3);

    // An ellipse turned by 30 degrees becomes a spline of 11 points in its
    // place with its colour, pen and hatch; turned by 90 it stays an
    // ellipse with its radii exchanged.
    for (float drehung : {30.0f, 90.0f}) {
        SCOPED_TRACE(drehung);
        neu();
        linie(100, 100, 120, 100);
        ellipse(drehung);
        linie(100, 300, 120, 300);
        alles_waehlen();
        ausloesen("Toolbutton72");
        feld("FSpinEdit14", 200);
        feld("FSpinEdit15", 100);
        knopf_("SpeedButton27");
        const std::vector<model::Tobjektart> kinds = arten();
        ASSERT_EQ(kinds.size(), 3u);
        const int32_t p = aktuelle()[1];
        if (drehung == 30.0f) {
            ASSERT_EQ(kinds[1], model::art_spline);
            const auto* s = model::polygon_datensatz(p);
            EXPECT_EQ(s->anzahl, 11);
            EXPECT_EQ(s->farbe, TColor(0x0000FF));
            EXPECT_EQ(s->stift, 3);
            EXPECT_EQ(s->schraffur.schraffurname, QStringLiteral("Beton"));
        } else {
            ASSERT_EQ(kinds[1], model::art_bogen);
            const auto* b = model::bogen_datensatz(p);
            EXPECT_EQ(b->drehwinkel, 0);
            EXPECT_NEAR(b->ry / b->rx, 40.0 / (20 * 2), 1e-9) << "the long axis stands upright now";
        }
    }

    // A typed measure value scales with an even scale.
    neu();
    const int32_t d = element_im_quadrat(model::art_bemassung);
    model::bemassung_datensatz(d)->masszahltext = QStringLiteral("2,5");
    alles_waehlen();
    ausloesen("Toolbutton72");
    feld("FSpinEdit14", 200);
    feld("FSpinEdit15", 200);
    knopf_("SpeedButton27");
    EXPECT_EQ(model::bemassung_datensatz(aktuelle().back())->masszahltext, QStringLiteral("5"));

    // Moving with "verschiebbare Hilfslinien" off: help line and help circle
    // stay, a polygon with a help-line style moves.
    neu();
    const int32_t hl = linie(100, 100, 160, 100, 55);
    const int32_t hk = kreis(200, 150, 15);
    model::bogen_datensatz(hk)->linienstil = 55;
    model::schritt_beginnen();
    pw.polygonpunktanzahl = 3;
    const double px[] = {100, 140, 120}, py[] = {200, 200, 230};
    for (int i = 0; i < 3; ++i) pw.polygonpunkte_x[i + 1] = px[i], pw.polygonpunkte_y[i + 1] = py[i];
    model::polygon_hinzufuegen(0);
    model::polygon_datensatz(pw.einfuegeposition)->linienstil = 55;
    gestempelt();
    const double hl_x = model::linie_datensatz(hl)->x1, hk_x = model::bogen_datensatz(hk)->mx;
    const double pg_x = model::polygon_datensatz(pw.einfuegeposition)->x[0];
    pw.hilfslinien_verschiebbar = 0;
    alles_waehlen();
    ausloesen("Toolbutton36");
    feld("FSpinEdit12", 10);
    feld("FSpinEdit13", 0);
    knopf_("SpeedButton25");
    pw.hilfslinien_verschiebbar = 1;
    const std::vector<int32_t> a = aktuelle();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(model::linie_datensatz(a[0])->x1, hl_x);
    EXPECT_EQ(model::bogen_datensatz(a[1])->mx, hk_x);
    EXPECT_GT(model::polygon_datensatz(a[2])->x[0], pg_x);
}

// The trim, chamfer and fillet tools, chosen from the tool group and used
// with two clicks on the surface: which end stays, which line grows, where
// the chamfer and the fillet touch the lines, what parallel lines say.
TEST_F(Modellgang, TrimmenBefasenAbrunden)
{
    using Strecke = std::array<int, 4>; // view pixels
    auto strecke = [](int32_t p) {
        double x1, y1, x2, y2;
        model::linienendpunkte_lesen(p, x1, y1, x2, y2);
        return Strecke{vx(x1), vy(y1), vx(x2), vy(y2)};
    };
    auto werkzeug = [this](const char* knopf) {
        knopf_klicken("Toolbutton166");
        knopf_klicken(knopf);
    };
    struct Fall {
        const char* knopf;
        Strecke a, b;                   // the two lines
        std::pair<int, int> klick_a, klick_b;
        std::vector<Strecke> danach;    // every current line afterwards, in drawing order
    };
    const Fall faelle[] = {
        // The click lies between the crossing and the first end: that end stays.
        {"ToolButton88", {100, 200, 300, 200}, {200, 100, 200, 150}, {150, 200}, {200, 120},
         {{100, 200, 200, 200}, {200, 100, 200, 150}}},
        // "beide": the second line grows to the crossing.
        {"ToolButton89", {100, 200, 300, 200}, {200, 100, 200, 150}, {250, 200}, {200, 120},
         {{200, 200, 300, 200}, {200, 100, 200, 200}}},
        // Chamfer of 40·√2 px, both lines trimmed: each point 40 px from the corner.
        {"ToolButton94", {100, 300, 300, 300}, {200, 100, 200, 300}, {120, 300}, {200, 120},
         {{100, 300, 160, 300}, {160, 300, 200, 260}, {200, 100, 200, 260}}},
        // Fillet of 30 px, first line trimmed, the arc behind it.
        {"ToolButton96", {100, 300, 300, 300}, {200, 100, 200, 300}, {120, 300}, {200, 120},
         {{100, 300, 170, 300}, {200, 100, 200, 300}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        neu();
        linie(f.a[0], f.a[1], f.a[2], f.a[3]);
        linie(f.b[0], f.b[1], f.b[2], f.b[3]);
        werkzeug(f.knopf);
        pw.fasenlaenge = 40 * pw.zoomfaktor * std::sqrt(2.0);
        pw.abrundungsradius = 30 * pw.zoomfaktor;
        klick(f.klick_a.first, f.klick_a.second);
        klick(f.klick_b.first, f.klick_b.second);
        std::vector<Strecke> linien;
        std::vector<model::Tobjektart> andere;
        for (int32_t p : aktuelle()) {
            if (model::objektart_lesen(p) == model::art_linie) linien.push_back(strecke(p));
            else andere.push_back(model::objektart_lesen(p));
        }
        EXPECT_EQ(linien, f.danach);
        if (std::string(f.knopf) == "ToolButton96") {
            ASSERT_EQ(arten(), (std::vector<model::Tobjektart>{model::art_linie, model::art_bogen, model::art_linie}));
            const auto* b = model::bogen_datensatz(aktuelle()[1]);
            EXPECT_NEAR(b->rx, 30 * pw.zoomfaktor, 1e-6);
            EXPECT_NEAR(vx(b->mx), 170, 1e-6);
            EXPECT_NEAR(vy(b->my), 270, 1e-6);
        }
        ausloesen("Undo1");
        linien.clear();
        for (int32_t p : aktuelle()) linien.push_back(strecke(p));
        EXPECT_EQ(linien, (std::vector<Strecke>{f.a, f.b})) << "one undo";
    }

    // Parallel lines: the message, and nothing changes.
    neu();
    linie(100, 100, 300, 100);
    linie(100, 150, 300, 150);
    werkzeug("ToolButton89");
    klick(150, 100);
    klick(150, 150);
    EXPECT_EQ(meldungen_mit(QStringLiteral(
                  "Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden.")),
              1);
    std::vector<Strecke> linien;
    for (int32_t p : aktuelle()) linien.push_back(strecke(p));
    EXPECT_EQ(linien, (std::vector<Strecke>{{100, 100, 300, 100}, {100, 150, 300, 150}}));
}

// Trimming at circles and tangents to two circles, with the tools: a line
// crossing a circle twice keeps the clicked part up to the nearer crossing;
// a circle cut by a line keeps the clicked half; a tangent is the outer one
// unless both clicks lie on one inner tangent.
TEST_F(Modellgang, KreiseTrimmenUndTangenten)
{
    auto werkzeug = [this](const char* gruppe, const char* knopf) {
        knopf_klicken(gruppe);
        knopf_klicken(knopf);
    };
    auto strecke = [](int32_t p) {
        double x1, y1, x2, y2;
        model::linienendpunkte_lesen(p, x1, y1, x2, y2);
        return std::array<int, 4>{vx(x1), vy(y1), vx(x2), vy(y2)};
    };
    // A line at a circle.
    struct Linienfall {
        int klick_x;
        std::array<int, 4> danach;
    };
    for (const Linienfall& f : {Linienfall{150, {100, 200, 200, 200}}, Linienfall{350, {300, 200, 400, 200}}}) {
        SCOPED_TRACE(f.klick_x);
        neu();
        linie(100, 200, 400, 200);
        kreis(250, 200, 50);
        werkzeug("Toolbutton166", "ToolButton128");
        klick(f.klick_x, 200);
        klick(250, 150);
        const std::vector<int32_t> a = aktuelle();
        ASSERT_EQ(arten(), (std::vector<model::Tobjektart>{model::art_linie, model::art_bogen}));
        EXPECT_EQ(strecke(a[0]), f.danach);
    }

    // A circle at a line through its centre: the clicked half stays.
    struct Kreisfall {
        int klick_y;
        float start, ende;
    };
    for (const Kreisfall& f : {Kreisfall{150, 0, 180}, Kreisfall{250, 180, 360}}) {
        SCOPED_TRACE(f.klick_y);
        neu();
        kreis(250, 200, 50);
        linie(150, 200, 350, 200);
        werkzeug("Toolbutton166", "ToolButton5");
        klick(250, f.klick_y);
        klick(170, 200);
        const auto* b = model::bogen_datensatz(aktuelle()[0]);
        ASSERT_EQ(model::objektart_lesen(aktuelle()[0]), model::art_bogen);
        EXPECT_NEAR(b->startwinkel, f.start, 1e-3);
        EXPECT_NEAR(b->endwinkel, f.ende, 1e-3);
    }

    // Two circles crossing at (230, 160) and (230, 240): the clicked part of
    // the first stays, with "beide" also the clicked part of the second.
    struct Kreispaarfall {
        const char* knopf;
        float start1, ende1, start2, ende2;
    };
    const float w = float(std::atan2(40.0, 30.0) * 180 / M_PI); // 53.13
    for (const Kreispaarfall& f : {Kreispaarfall{"ToolButton129", w, 360 - w, 0, 360},
                                   Kreispaarfall{"ToolButton130", w, 360 - w, 180 + w, 540 - w}}) {
        SCOPED_TRACE(f.knopf);
        neu();
        kreis(200, 200, 50);
        kreis(260, 200, 50);
        werkzeug("Toolbutton166", f.knopf);
        klick(150, 200);
        klick(310, 200);
        const std::vector<int32_t> a = aktuelle();
        ASSERT_EQ(a.size(), 2u);
        const auto *b1 = model::bogen_datensatz(a[0]), *b2 = model::bogen_datensatz(a[1]);
        EXPECT_NEAR(b1->startwinkel, f.start1, 1e-2);
        EXPECT_NEAR(b1->endwinkel, f.ende1, 1e-2);
        EXPECT_NEAR(b2->startwinkel, f.start2, 1e-2);
        EXPECT_NEAR(b2->endwinkel, f.ende2, 1e-2);
    }

    // The tangential arc between two circles: centred between their facing
    // points, from the first to the second below.
    neu();
    kreis(150, 200, 30);
    kreis(350, 200, 30);
    werkzeug("Toolbutton165", "ToolButton59");
    klick(150, 170);
    klick(350, 170);
    ASSERT_EQ(arten(), (std::vector<model::Tobjektart>{model::art_bogen, model::art_bogen, model::art_bogen}));
    {
        const auto* b = model::bogen_datensatz(aktuelle()[2]);
        EXPECT_NEAR(vx(b->mx), 250, 1e-6);
        EXPECT_NEAR(vy(b->my), 200, 1e-6);
        EXPECT_NEAR(b->rx, 70 * pw.zoomfaktor, 1e-6);
        EXPECT_NEAR(b->startwinkel, 180, 1e-3);
        EXPECT_NEAR(b->endwinkel, 360, 1e-3);
    }

    // Tangents to two circles of radius 30, centres 200 px apart.
    struct Tangentenfall {
        const char* name;
        std::pair<int, int> klick1, klick2;
        std::array<int, 4> linie;
    };
    const Tangentenfall tangenten[] = {
        {"outer, above", {150, 170}, {350, 170}, {150, 170, 350, 170}},
        {"outer, below", {150, 230}, {350, 230}, {150, 230, 350, 230}},
        {"inner", {159, 229}, {341, 171}, {159, 229, 341, 171}},
    };
    for (const Tangentenfall& f : tangenten) {
        SCOPED_TRACE(f.name);
        neu();
        kreis(150, 200, 30);
        kreis(350, 200, 30);
        werkzeug("Toolbutton165", "ToolButton58");
        klick(f.klick1.first, f.klick1.second);
        klick(f.klick2.first, f.klick2.second);
        const std::vector<int32_t> a = aktuelle();
        ASSERT_EQ(a.size(), 3u);
        ASSERT_EQ(model::objektart_lesen(a[2]), model::art_linie);
        EXPECT_EQ(strecke(a[2]), f.linie);
    }
}

// Mirroring a text about the vertical middle turns it to 180 degrees; a
// group rotated or mirrored keeps the box of its members in its begin.
TEST_F(Modellgang, SpiegelnUndGruppenrahmen)
{
    auto knopf_ = [this](const char* name) {
        auto* k = fenster->findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(k, nullptr) << name;
        k->click();
        QApplication::processEvents();
    };
    auto spiegeln = [&] {
        ausloesen("Toolbutton146");
        auto* achse = fenster->findChild<QComboBox*>(QStringLiteral("Image17"));
        ASSERT_NE(achse, nullptr);
        achse->setCurrentIndex(1);
        emit achse->activated(1); // "senkrecht Mitte"
        knopf_("SpeedButton29");
    };
    neu();
    text(150, 150);
    alles_waehlen();
    spiegeln();
    EXPECT_FLOAT_EQ(model::text_datensatz(aktuelle().back())->winkel, 180);

    for (const char* wie : {"rotate", "mirror"}) {
        SCOPED_TRACE(wie);
        neu();
        linie(120, 120, 200, 140);
        linie(130, 180, 150, 220);
        alles_waehlen();
        pw.umschalt_gedrueckt = 1;
        ausloesen("Gruppieren2");
        pw.umschalt_gedrueckt = 0;
        alles_waehlen();
        if (std::string(wie) == "rotate") {
            ausloesen("Toolbutton77");
            auto* f = fenster->findChild<QDoubleSpinBox*>(QStringLiteral("FSpinEdit11"));
            ASSERT_NE(f, nullptr);
            f->setValue(30);
            knopf_("SpeedButton23");
        } else {
            spiegeln();
        }
        const std::vector<int32_t> a = aktuelle();
        ASSERT_EQ(arten(), (std::vector<model::Tobjektart>{model::art_gruppenanfang, model::art_linie, model::art_linie,
                                                          model::art_gruppenende}));
        double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
        for (int i : {1, 2}) {
            const auto* l = model::linie_datensatz(a[size_t(i)]);
            min_x = std::min({min_x, l->x1, l->x2});
            max_x = std::max({max_x, l->x1, l->x2});
            min_y = std::min({min_y, l->y1, l->y2});
            max_y = std::max({max_y, l->y1, l->y2});
        }
        const model::tgruppendaten g = model::gruppe_lesen(a[0]);
        EXPECT_NEAR(g.min_x, min_x, 1e-9);
        EXPECT_NEAR(g.min_y, min_y, 1e-9);
        EXPECT_NEAR(g.max_x, max_x, 1e-9);
        EXPECT_NEAR(g.max_y, max_y, 1e-9);
    }
}
