// The editing tools and the gradient tools as a user meets them: the group
// button, the tool button with its hint, then presses on the drawing surface;
// each row checks the elements the tool leaves and that one undo takes the
// change back. Coordinates are pixels of the drawing surface.

#include "fenster_test.h"
#include "bildvergleich.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QCheckBox>
#include <QToolButton>
#include <cmath>
#include <map>

#include "forms/fspin.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/koordinaten.h"

using model::pw;

namespace {

struct Tstrecke {
    double x1, y1, x2, y2;
};

class Werkzeugrundgang : public Fenstertest {
protected:
    TFenster& vorbereiten()
    {
        TFenster& f = bereit();
        // Points are taken as clicked: the snap is not what these rows walk.
        pw.fangen_aktiv = 0;
        return f;
    }
    void klick(double x, double y)
    {
        const int ix = int(std::lround(x)), iy = int(std::lround(y));
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, ix, iy);
        maus(QEvent::MouseButtonPress, ix, iy);
        maus(QEvent::MouseButtonRelease, ix, iy);
        QApplication::processEvents();
    }
    void bewegen(int x, int y)
    {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, x, y);
        QApplication::processEvents();
    }
    void werkzeug(const char* gruppe, const char* name, const char* hinweis)
    {
        knopf_klicken(gruppe);
        QAction* a = fenster->aktion(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(hinweis)) << name;
        knopf_klicken(name);
    }
    template <class W>
    W* kind(const char* name) const
    {
        return fenster->findChild<W*>(QLatin1String(name));
    }
    // A prepared element in an undo step of its own (view coordinates).
    static int32_t fertig()
    {
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    static int32_t linie(Tstrecke s, int16_t stil = 1)
    {
        model::schritt_beginnen();
        const int16_t alt = pw.aktueller_linienstil;
        const int8_t stift = pw.aktueller_stift;
        pw.aktueller_linienstil = stil;
        if (stil >= 50) pw.aktueller_stift = 0;
        EXPECT_TRUE(model::linie_hinzufuegen(0, s.x1, s.y1, s.x2, s.y2));
        pw.aktueller_linienstil = alt;
        pw.aktueller_stift = stift;
        return fertig();
    }
    static int32_t kreis(double mx, double my, double r, float von = 0, float bis = 360)
    {
        model::schritt_beginnen();
        EXPECT_TRUE(model::bogen_hinzufuegen(0, mx, my, r, r, von, bis, 0));
        return fertig();
    }
    static double vx(double w) { return (w - pw.versatz_x) / pw.zoomfaktor; }
    static double vy(double w) { return (w - pw.versatz_y) / pw.zoomfaktor; }
    static std::vector<int32_t> aktuelle(uint8_t art)
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == art) r.push_back(p);
        return r;
    }
    // Current lines in view coordinates, each from its left (or upper) end.
    static std::vector<Tstrecke> linien()
    {
        std::vector<Tstrecke> r;
        for (int32_t p : aktuelle(model::art_linie)) {
            double x1, y1, x2, y2;
            model::linienendpunkte_lesen(p, x1, y1, x2, y2);
            Tstrecke s{vx(x1), vy(y1), vx(x2), vy(y2)};
            if (s.x1 > s.x2 + 1e-9 || (std::fabs(s.x1 - s.x2) <= 1e-9 && s.y1 > s.y2)) {
                std::swap(s.x1, s.x2);
                std::swap(s.y1, s.y2);
            }
            r.push_back(s);
        }
        std::sort(r.begin(), r.end(), [](const Tstrecke& a, const Tstrecke& b) {
            return std::tie(a.y1, a.x1, a.y2, a.x2) < std::tie(b.y1, b.x1, b.y2, b.x2);
        });
        return r;
    }
    // Three lines crossed by a fourth, a fresh drawing and undo; "Mehrere
    // Linien trimmen" chosen. The lines before the trim.
    std::vector<Tstrecke> trimmlinien_anlegen()
    {
        fenster->Figurzeichnen();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        for (int y : {150, 200, 250}) linie({100, double(y), 300, double(y)});
        linie({200, 100, 200, 300});
        const auto vorher = linien();
        werkzeug("Toolbutton166", "ToolButton172", "Mehrere Linien trimmen");
        return vorher;
    }
    void escape()
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
        QApplication::processEvents();
    }
    static void gleich(const std::vector<Tstrecke>& ist, const std::vector<Tstrecke>& soll)
    {
        ASSERT_EQ(ist.size(), soll.size());
        for (size_t i = 0; i < ist.size(); ++i) {
            // Crossings with arcs are found on the arc's one-degree chords.
            EXPECT_NEAR(ist[i].x1, soll[i].x1, 0.05) << "line " << i;
            EXPECT_NEAR(ist[i].y1, soll[i].y1, 0.05) << "line " << i;
            EXPECT_NEAR(ist[i].x2, soll[i].x2, 0.05) << "line " << i;
            EXPECT_NEAR(ist[i].y2, soll[i].y2, 0.05) << "line " << i;
        }
    }
    // Arcs as (start, end) angles; a full circle is (0, 360).
    static std::vector<std::pair<float, float>> boegen()
    {
        std::vector<std::pair<float, float>> r;
        for (int32_t p : aktuelle(model::art_bogen)) {
            const auto b = model::bogen_lesen(p);
            r.push_back({b.startwinkel, b.endwinkel});
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    void rueckgaengig() { knopf("ToolButton21"); }
};

} // namespace

// The tool bar of the editing tools, row by row: each button with its hint
// and setting, a pick on the element to change and one on the second element
// (or the second point); the result and its one undo step.
TEST_F(Werkzeugrundgang, EditingToolsTrimDivideCompleteAndEditPieces)
{
    vorbereiten();
    const Tstrecke waagrecht{100, 200, 300, 200}, senkrecht{200, 100, 200, 300};
    struct Tfall {
        const char* gruppe;
        const char* knopf;
        const char* hinweis;
        int funktion;
        std::function<void()> zeichnen;                // the elements before
        std::vector<std::pair<double, double>> klicks; // on the surface
        std::vector<Tstrecke> linien;                  // the lines after
        std::vector<std::pair<float, float>> boegen;   // the arcs after
        const char* option = nullptr;                  // a radio button of the option row
        const char* meldung = nullptr;
    };
    const Tfall faelle[] = {
        // The first line keeps the side of its click; a guide line cuts it.
        {"Toolbutton166", "ToolButton88", "Linien trimmen (erste)", 101,
         [&] { linie(waagrecht), linie(senkrecht, 61); }, {{130, 200}, {200, 260}},
         {{200, 100, 200, 300}, {100, 200, 200, 200}}, {}},
        {"Toolbutton166", "ToolButton89", "Linien trimmen (beide)", 101, [&] { linie(waagrecht), linie(senkrecht); },
         {{130, 200}, {200, 260}}, {{100, 200, 200, 200}, {200, 200, 200, 300}}, {}},
        // "(beide)" never takes an endless guide line as the second line.
        {"Toolbutton166", "ToolButton89", "Linien trimmen (beide)", 101,
         [&] { linie(waagrecht), linie(senkrecht, 61); }, {{130, 200}, {200, 260}},
         {{200, 100, 200, 300}, {100, 200, 300, 200}}, {}},
        // A short line is extended to the crossing.
        {"Toolbutton166", "ToolButton88", "Linien trimmen (erste)", 101,
         [&] { linie({100, 200, 160, 200}), linie(senkrecht); }, {{130, 200}, {200, 260}},
         {{200, 100, 200, 300}, {100, 200, 200, 200}}, {}},
        // The line keeps its side of the circle, up to the nearer crossing.
        {"Toolbutton166", "ToolButton128", "Linie an Kreis/Ellipse trimmen", 104,
         [&] { linie(waagrecht), kreis(200, 200, 50); }, {{120, 200}, {200, 150}}, {{100, 200, 150, 200}},
         {{0, 360}}},
        // Two circles: only the first, then both keep the part clicked.
        {"Toolbutton166", "ToolButton129", "Kreise trimmen (ersten)", 105,
         [&] { kreis(170, 200, 50), kreis(230, 200, 50); }, {{120, 200}, {280, 200}}, {},
         {{0, 360}, {53.1301f, 306.8699f}}},
        {"Toolbutton166", "ToolButton130", "Kreise trimmen (beide)", 105,
         [&] { kreis(170, 200, 50), kreis(230, 200, 50); }, {{120, 200}, {280, 200}}, {},
         {{53.1301f, 306.8699f}, {233.1301f, 486.8699f}}},
        // A full circle becomes the arc between the crossings that holds the click.
        {"Toolbutton166", "ToolButton5", "Kreis / Ellipse / Bogen an Linie trimmen", 106,
         [&] { kreis(200, 200, 50), linie(senkrecht); }, {{150, 200}, {200, 120}}, {{200, 100, 200, 300}},
         {{90, 270}}},
        {"Toolbutton166", "ToolButton132", "Linie in gleiche Segmente teilen", 123, [&] { linie(waagrecht); },
         {{130, 200}}, {{100, 200, 150, 200}, {150, 200, 200, 200}, {200, 200, 250, 200}, {250, 200, 300, 200}},
         {}},
        {"Toolbutton165", "ToolButton60", "Bogen zum Vollkreis erweitern", 125, [&] { kreis(200, 200, 50, 0, 90); },
         {{200, 150}}, {}, {{0, 360}}},
        // Parallel lines cannot be trimmed: the message, nothing changes.
        {"Toolbutton166", "ToolButton88", "Linien trimmen (erste)", 101,
         [&] { linie(waagrecht), linie({100, 250, 300, 250}); }, {{130, 200}, {130, 250}},
         {{100, 200, 300, 200}, {100, 250, 300, 250}}, {}, nullptr,
         "Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden."},
        {"Toolbutton166", "ToolButton173", "Linie an Kurve trimmen", 137,
         [&] {
             linie(waagrecht);
             model::schritt_beginnen();
             model::bezier_hinzufuegen(0, 200, 100, 200, 170, 200, 230, 200, 300);
             fertig();
         },
         {{120, 200}, {200, 120}}, {{100, 200, 200, 200}}, {}},
        // "Löschen": the piece between the two points goes; "Ändern" keeps it apart.
        {"Toolbutton166", "ToolButton131", "Teilstück aus einer Linie bearbeiten", 126, [&] { linie(waagrecht); },
         {{150, 200}, {250, 200}}, {{100, 200, 150, 200}, {250, 200, 300, 200}}, {}, "RadioButton7"},
        {"Toolbutton166", "ToolButton131", "Teilstück aus einer Linie bearbeiten", 126, [&] { linie(waagrecht); },
         {{150, 200}, {250, 200}}, {{100, 200, 150, 200}, {150, 200, 250, 200}, {250, 200, 300, 200}}, {},
         "RadioButton8"},
        {"Toolbutton166", "ToolButton133", "Kreisausschnitt bearbeiten", 127, [&] { kreis(200, 200, 50); },
         {{250, 200}, {200, 150}}, {}, {{90, 360}}, "RadioButton7"},
        {"Toolbutton166", "ToolButton133", "Kreisausschnitt bearbeiten", 127, [&] { kreis(200, 200, 50); },
         {{250, 200}, {200, 150}}, {}, {{0, 90}, {90, 360}}, "RadioButton8"},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        fenster->Figurzeichnen();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        fall.zeichnen();
        const auto linien_vorher = linien();
        const auto boegen_vorher = boegen();
        werkzeug(fall.gruppe, fall.knopf, fall.hinweis);
        ASSERT_EQ(pw.funktionsnummer, fall.funktion);
        if (fall.funktion == 123) {
            auto* teile = kind<fenster::TFSpinEdit>("FSpinEdit10");
            ASSERT_NE(teile, nullptr);
            ASSERT_TRUE(teile->isVisible());
            teile->setFocus();
            teile->setText(QStringLiteral("4"));
            fenster->Zeichenflaeche()->setFocus();
        }
        if (fall.option) {
            auto* r = kind<QRadioButton>(fall.option);
            ASSERT_TRUE(r && r->isVisible()) << fall.option;
            klicken(r);
        }
        meldungen.clear();
        const int8_t schritt = pw.undoschritt;
        for (auto [x, y] : fall.klicks) klick(x, y);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(meldungen_mit(QString::fromUtf8(fall.meldung ? fall.meldung : "")), fall.meldung ? 1 : 0);
        gleich(linien(), fall.linien);
        const auto b = boegen();
        ASSERT_EQ(b.size(), fall.boegen.size());
        for (size_t i = 0; i < b.size(); ++i) {
            EXPECT_NEAR(b[i].first, fall.boegen[i].first, 0.01) << i;
            EXPECT_NEAR(b[i].second, fall.boegen[i].second, 0.01) << i;
        }
        // A change is one undo step (a refused one none).
        const bool geaendert = pw.undoschritt != schritt;
        EXPECT_LE(pw.undoschritt, schritt + 1);
        if (geaendert) rueckgaengig();
        gleich(linien(), linien_vorher);
        EXPECT_EQ(boegen(), boegen_vorher);
    }
    // The fillet and chamfer buttons set their trim mode.
    const std::tuple<const char*, const char*, int, int> modi[] = {
        {"ToolButton95", "Abrunden, keine Linie trimmen", 102, 0},
        {"ToolButton96", "Abrunden, erste Linie trimmen", 102, 1},
        {"ToolButton97", "Abrunden, beide Linien trimmen", 102, 2},
        {"ToolButton90", "Befasen, keine Linie trimmen", 103, 0},
        {"ToolButton93", "Befasen, erste Linie trimmen", 103, 1},
        {"ToolButton94", "Befasen, beide Linien trimmen", 103, 2}};
    for (const auto& [name, hinweis, funktion, modus] : modi) {
        SCOPED_TRACE(name);
        werkzeug("Toolbutton166", name, hinweis);
        EXPECT_EQ(pw.funktionsnummer, funktion);
        EXPECT_EQ(funktion == 102 ? pw.abrunden_trimmodus : pw.befasen_trimmodus, modus);
        EXPECT_EQ(pw.letzte_werkzeugfunktion, funktion);
    }
}

// A piece an editing tool takes off where it lay on the grey desk beside the
// sheet goes back to the desk: the surface after the tool's clicks is the
// picture a full redraw gives, there as everywhere.
TEST_F(Werkzeugrundgang, PiecesTakenOffTheDeskLeaveTheDesk)
{
    vorbereiten();
    blatt_einrichten(); // the sheet from x = 100 on the surface, the desk left of it
    pw.blattdarstellung = 1;
    struct Tfall {
        const char* knopf;
        const char* hinweis;
        std::function<void()> zeichnen;
        std::vector<std::pair<double, double>> klicks;
        const char* option = nullptr;
    };
    const Tfall faelle[] = {
        {"ToolButton88", "Linien trimmen (erste)", [&] { linie({20, 200, 300, 200}), linie({200, 150, 200, 250}); },
         {{250, 200}, {200, 170}}},
        {"ToolButton131", "Teilstück aus einer Linie bearbeiten", [&] { linie({20, 200, 300, 200}); },
         {{40, 200}, {150, 200}}, "RadioButton7"},
        {"ToolButton5", "Kreis / Ellipse / Bogen an Linie trimmen",
         [&] { kreis(90, 200, 50), linie({120, 100, 120, 300}); }, {{140, 200}, {120, 120}}},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        fall.zeichnen();
        fenster->Figurzeichnen();
        werkzeug("Toolbutton166", fall.knopf, fall.hinweis);
        if (fall.option) klicken(kind<QRadioButton>(fall.option));
        const int32_t vorher = pw.objektanzahl;
        for (auto [x, y] : fall.klicks) klick(x, y);
        ASSERT_GT(pw.objektanzahl, vorher) << "the tool changed nothing";
        // The highlight of the picked element ends with its last step.
        if (QTimer* t = fenster->timer(QStringLiteral("Timer5")); t && t->isActive()) fenster->Timer5Timer();
        // The user moves on: the cursor's cross leaves the desk beside the
        // sheet, where the piece lay.
        bewegen(400, 100);
        const QRect tisch(0, 140, 99, 120);
        const QImage nach = fenster->Zeichenflaeche()->bild().copy(tisch);
        fenster->Figurzeichnen();
        const QImage voll = fenster->Zeichenflaeche()->bild().copy(tisch);
        EXPECT_TRUE(unterschied(nach, voll).isEmpty()) << "differs in " << unterschied(nach, voll).x() << ","
                                                       << unterschied(nach, voll).y();
    }
}

// An element on another shown layer than the current one: what the editing tool
// leaves of it stays on its layer and sub-layer, and the current layer and
// sub-layer are the same afterwards.
TEST_F(Werkzeugrundgang, EditedElementsKeepTheirLayer)
{
    vorbereiten();
    // All layers and sub-layers shown, and elements of every shown layer picked.
    pw.auswahl_sichtbare_ebenen = 1;
    pw.ebenenanzeigemodus = 1;
    const uint8_t ebene = pw.aktuelle_ebene, unterebene = pw.aktuelle_unterebene;
    const uint8_t andere = ebene == 3 ? 4 : 3, andere_unter = unterebene == 2 ? 3 : 2;
    pw.unterebenenanzeigemodus[andere] = 1;
    const Tstrecke waagrecht{100, 200, 300, 200}, senkrecht{200, 100, 200, 300};
    struct Tfall {
        const char* knopf;
        const char* hinweis;
        std::function<void()> zeichnen; // drawn on the other layer
        std::vector<std::pair<double, double>> klicks;
        const char* option = nullptr;
    };
    const Tfall faelle[] = {
        {"ToolButton89", "Linien trimmen (beide)", [&] { linie(waagrecht), linie(senkrecht); }, {{130, 200}, {200, 260}}},
        {"ToolButton128", "Linie an Kreis/Ellipse trimmen", [&] { linie(waagrecht), kreis(200, 200, 50); },
         {{120, 200}, {200, 150}}},
        {"ToolButton130", "Kreise trimmen (beide)", [&] { kreis(170, 200, 50), kreis(230, 200, 50); },
         {{120, 200}, {280, 200}}},
        {"ToolButton132", "Linie in gleiche Segmente teilen", [&] { linie(waagrecht); }, {{130, 200}}},
        {"ToolButton131", "Teilstück aus einer Linie bearbeiten", [&] { linie(waagrecht); }, {{150, 200}, {250, 200}},
         "RadioButton8"},
        {"ToolButton133", "Kreisausschnitt bearbeiten", [&] { kreis(200, 200, 50); }, {{250, 200}, {200, 150}},
         "RadioButton7"},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.aktuelle_ebene = andere;
        pw.aktuelle_unterebene = andere_unter;
        fall.zeichnen();
        pw.aktuelle_ebene = ebene;
        pw.aktuelle_unterebene = unterebene;
        fenster->Figurzeichnen();
        const int32_t vorher = pw.objektanzahl;
        werkzeug("Toolbutton166", fall.knopf, fall.hinweis);
        if (fall.option) klicken(kind<QRadioButton>(fall.option));
        for (auto [x, y] : fall.klicks) klick(x, y);
        EXPECT_GT(pw.objektanzahl, vorher) << "the tool changed nothing";
        EXPECT_EQ(pw.aktuelle_ebene, ebene);
        EXPECT_EQ(pw.aktuelle_unterebene, unterebene);
        for (uint8_t art : {model::art_linie, model::art_bogen})
            for (int32_t p : aktuelle(art)) {
                uint8_t e = 0, u = 0;
                model::ebene_lesen(p, e);
                model::unterebene_lesen(p, u);
                EXPECT_EQ(e, andere) << "element " << p;
                EXPECT_EQ(u, andere_unter) << "element " << p;
            }
    }
}

// "Mehrere Linien trimmen": lines collected one per click (a second click
// takes one out again); the entry panel shows its "Abbrechen" while lines
// are collected, which turns to the cutting line, which trims them all in
// one undo step. Escape is the panel's Cancel: the first turns to the
// cutting line as well, a second drops the collection.
TEST_F(Werkzeugrundgang, MultipleTrimmingCollectsCutsAndUndoesAsOne)
{
    vorbereiten();
    knopf("ToolButton83"); // the entry panel with its "Abbrechen"
    auto* abbrechen = kind<QToolButton>("BitBtn2");
    ASSERT_NE(abbrechen, nullptr);
    for (bool mit_escape : {false, true}) {
        SCOPED_TRACE(mit_escape ? "Escape" : "Abbrechen");
        const auto vorher = trimmlinien_anlegen();
        ASSERT_EQ(pw.funktionsnummer, 101);
        for (int y : {150, 200, 250, 200}) klick(130, y);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.trimmlinien_anzahl, 2);
        // The way on to the cutting line is in sight.
        ASSERT_TRUE(abbrechen->isVisible() && abbrechen->isEnabled());
        if (mit_escape) {
            escape();
            EXPECT_EQ(pw.klickstufe2, 1);
            EXPECT_EQ(pw.trimmlinien_anzahl, 2);
            EXPECT_FALSE(abbrechen->isVisible()) << "the cutting line is picked by the mouse alone";
            escape();
            EXPECT_EQ(pw.klickstufe1, 1);
            EXPECT_EQ(pw.trimmlinien_anzahl, 0);
            klick(200, 120);
            gleich(linien(), vorher);
            continue;
        }
        const int8_t schritt = pw.undoschritt;
        klicken(abbrechen);
        EXPECT_EQ(pw.klickstufe2, 1);
        EXPECT_FALSE(abbrechen->isVisible()) << "the cutting line is picked by the mouse alone";
        klick(200, 120);
        EXPECT_EQ(pw.klickstufe1, 1);
        gleich(linien(), {{200, 100, 200, 300}, {100, 150, 200, 150}, {100, 200, 300, 200}, {100, 250, 200, 250}});
        EXPECT_EQ(pw.undoschritt, schritt + 1);
        // The next collection has its way on again.
        EXPECT_TRUE(abbrechen->isVisible() && abbrechen->isEnabled());
        rueckgaengig();
        gleich(linien(), vorher);
    }
}

// With the entry panel closed the right mouse button ends the collection
// and goes on to the cutting line; Escape drops the collection.
TEST_F(Werkzeugrundgang, MultipleTrimmingWithoutEntryPanelEndsCollectionByRightClick)
{
    vorbereiten();
    ASSERT_FALSE(picking::koordinatenpanel.sichtbar);
    for (bool mit_escape : {false, true}) {
        SCOPED_TRACE(mit_escape ? "Escape" : "right click");
        const auto vorher = trimmlinien_anlegen();
        ASSERT_EQ(pw.funktionsnummer, 101);
        for (int y : {150, 250}) klick(130, y);
        EXPECT_EQ(pw.trimmlinien_anzahl, 2);
        if (mit_escape) {
            escape();
            EXPECT_EQ(pw.klickstufe1, 1);
            EXPECT_EQ(pw.trimmlinien_anzahl, 0);
            klick(200, 120);
            gleich(linien(), vorher);
            continue;
        }
        const int8_t schritt = pw.undoschritt;
        rechtsklick(400, 400);
        EXPECT_EQ(pw.klickstufe2, 1);
        EXPECT_EQ(pw.trimmlinien_anzahl, 2);
        gleich(linien(), vorher);
        klick(200, 120);
        EXPECT_EQ(pw.klickstufe1, 1);
        gleich(linien(), {{200, 100, 200, 300}, {100, 150, 200, 150}, {100, 200, 300, 200}, {100, 250, 200, 250}});
        EXPECT_EQ(pw.undoschritt, schritt + 1);
    }
}

// ---- Gradient tools ----

namespace {

struct Tpunkt2 {
    double x, y;
};

// One user action of a gradient row: a move (with the points its rubber band
// must cover), a click, or the entry panel's "Abbrechen".
struct Tschritt {
    enum Art { bewegen, klicken, abbrechen } art;
    Tpunkt2 p{};
    std::vector<Tpunkt2> gummiband{};
};

class Verlaufsrundgang : public Werkzeugrundgang {
protected:
    // Whether the picture differs from `vorher` near a point (the rubber band passes there).
    bool gezeichnet(const QImage& vorher, Tpunkt2 p) const
    {
        const QImage& jetzt = fenster->Zeichenflaeche()->bild();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = int(std::lround(p.x)) + dx, y = int(std::lround(p.y)) + dy;
                if (jetzt.pixel(x, y) != vorher.pixel(x, y)) return true;
            }
        return false;
    }
};

Tpunkt2 mitte(Tpunkt2 a, Tpunkt2 b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

} // namespace

// The gradient bar, row by row: each function's clicks (and cancels), the
// rubber band of every stage where the figure passes, and the area made:
// its points, its code and the first and last point; the colour model,
// direction and transparency of the panel go into the code and the area.
TEST_F(Verlaufsrundgang, GradientFunctionsStagesRubberBandsAndAreas)
{
    vorbereiten();
    // The small crosshair: the rubber bands are looked for away from it.
    pw.fadenkreuz_gross = 0;
    pw.linienfarbe = 0x0000FF;
    pw.flaechenfarbe = 0x00FF00;
    using S = Tschritt;
    const Tpunkt2 A{100, 300}, B{300, 300};
    struct Tfall {
        const char* knopf;
        const char* hinweis;
        int funktion;
        std::vector<Tschritt> schritte;
        int punkte;
        int code;                  // with RGB
        Tpunkt2 erster, letzter;   // of the outline
        int parameter = 0;         // size of the first polygon (407)
        bool hls = false, gegen = false;
        int transparenz = 0;       // track bar position
    };
    const Tfall faelle[] = {
        {"ToolButton86", "Linearer Farbverlauf", 400,
         {{S::klicken, A}, {S::bewegen, {300, 260}, {mitte(A, {300, 260})}}, {S::klicken, B},
          {S::bewegen, {200, 250}, {{150, 250}, {100, 275}, {300, 275}}}, {S::klicken, {200, 250}}},
         5, 1, A, A},
        {"ToolButton117", "Rechteckiger Farbverlauf", 401,
         {{S::klicken, {100, 100}},
          {S::bewegen, {300, 300}, {{200, 100}, {100, 200}}},
          {S::klicken, {300, 300}},
          {S::bewegen, {150, 150}, {{200, 100}, {125, 125}}},
          {S::klicken, {150, 150}},
          {S::bewegen, {250, 250}, {{200, 100}, {200, 150}, {125, 125}, {275, 275}}},
          {S::klicken, {250, 250}}},
         8, 2, {100, 100}, {150, 250}, 0, false, false, 10},
        {"ToolButton141", "Polygonförmiger Farbverlauf", 402,
         {{S::klicken, {100, 100}},
          {S::klicken, {300, 100}},
          {S::bewegen, {300, 300}, {{200, 100}, {300, 200}}},
          {S::klicken, {300, 300}},
          {S::abbrechen},
          {S::bewegen, {100, 300}, {{200, 200}, {100, 200}, {200, 300}}},
          {S::klicken, {100, 300}}},
         4, 3, {100, 100}, {100, 300}, 0, true},
        {"ToolButton151", "Splineförmiger Farbverlauf", 403,
         {{S::klicken, {100, 100}},
          {S::bewegen, {300, 100}, {{200, 100}}},
          {S::klicken, {300, 100}},
          {S::klicken, {300, 300}},
          {S::abbrechen},
          {S::bewegen, {100, 300}, {{100, 200}, {250, 300}, {200, 200}}},
          {S::klicken, {100, 300}}},
         4, 4, {100, 100}, {100, 300}},
        {"ToolButton149", "Kreisförmiger Farbverlauf", 404,
         {{S::klicken, {200, 200}}, {S::bewegen, {230, 240}, {{150, 200}, {200, 150}}}, {S::klicken, {230, 240}}},
         37, 5, {200, 250}, {200, 200}, 0, false, false, 2},
        {"ToolButton150", "Radialer Farbverlauf", 405,
         {{S::klicken, {200, 200}},
          {S::bewegen, {260, 200}, {{140, 200}, {200, 140}}},
          {S::klicken, {260, 200}},
          {S::bewegen, {210, 230}, {{140, 200}, {205, 215}}},
          {S::klicken, {210, 230}},
          {S::bewegen, {230, 230}, {{140, 200}, {190, 230}, {205, 215}}},
          {S::klicken, {230, 230}}},
         72, 6, {200, 260}, {},
         0, true, true, 20},
        {"ToolButton13", "Verlauf mit n Ecken", 406,
         {{S::klicken, {200, 200}}, {S::bewegen, {250, 200}, {{225, 200 - 25 * std::sqrt(3.0)}}}, {S::klicken, {250, 200}}},
         8, 3, {250, 200}, {200, 200}},
        {"ToolButton197", "Farbverlauf über zwei Polygone", 407,
         {{S::klicken, {100, 100}},
          {S::klicken, {300, 100}},
          {S::bewegen, {300, 300}, {{200, 100}, {300, 200}}},
          {S::klicken, {300, 300}},
          {S::abbrechen},
          {S::bewegen, {120, 160}, {{200, 200}, {110, 130}}},
          {S::klicken, {150, 150}},
          {S::klicken, {250, 150}},
          {S::bewegen, {250, 250}, {{200, 200}, {200, 150}, {250, 200}}},
          {S::abbrechen}},
         6, 7, {100, 100}, {250, 250}, 3},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        werkzeug("Toolbutton164", fall.knopf, fall.hinweis);
        ASSERT_EQ(pw.funktionsnummer, fall.funktion);
        // The corner field shows for "Verlauf mit n Ecken" only.
        auto* ecken = kind<fenster::TFSpinEdit>("FSpinEdit19");
        EXPECT_EQ(ecken && ecken->isVisible(), fall.funktion == 406);
        if (fall.funktion == 406) {
            EXPECT_EQ(ecken->text(), "6");
        }
        // The colour model, its direction (shown with HLS only) and the transparency.
        auto* rgb = kind<QRadioButton>("vRGB");
        auto* hls = kind<QRadioButton>("vHLS");
        auto* gegen = kind<QCheckBox>("CheckBox9");
        ASSERT_TRUE(rgb && hls && gegen);
        klicken(fall.hls ? hls : rgb);
        EXPECT_EQ(gegen->isVisible(), fall.hls);
        if (fall.hls && gegen->isChecked() != fall.gegen) klicken(gegen);
        auto* regler = kind<QSlider>("TrackBar3");
        ASSERT_TRUE(regler && regler->isVisible());
        regler->setValue(fall.transparenz);
        EXPECT_EQ(regler->toolTip(), QStringLiteral("Transparenz %1%").arg(5 * fall.transparenz));

        fenster->Figurzeichnen();
        const QImage leer = fenster->Zeichenflaeche()->bild().copy();
        const int8_t schritt = pw.undoschritt;
        for (const Tschritt& s : fall.schritte) {
            if (s.art == Tschritt::abbrechen) {
                // The entry panel's "Abbrechen" ends an outline; while the
                // panel shows, clicks of the first functions go to it.
                knopf("ToolButton83");
                auto* abbrechen = kind<QToolButton>("BitBtn2");
                ASSERT_TRUE(abbrechen && abbrechen->isVisible());
                klicken(abbrechen);
                knopf("ToolButton83");
                continue;
            }
            if (s.art == Tschritt::klicken) {
                klick(s.p.x, s.p.y);
                continue;
            }
            bewegen(int(s.p.x), int(s.p.y));
            for (const Tpunkt2& g : s.gummiband)
                EXPECT_TRUE(gezeichnet(leer, g)) << "rubber band at " << g.x << "," << g.y << " with the cursor at "
                                                 << s.p.x << "," << s.p.y;
        }
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.undoschritt, schritt + 1);
        const auto flaechen = aktuelle(model::art_verlauf);
        ASSERT_EQ(flaechen.size(), 1u);
        const auto* d = model::polygon_datensatz(flaechen[0]);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->anzahl, fall.punkte);
        EXPECT_EQ(d->verlaufsart, fall.code + (fall.hls ? 50 : 0) + (fall.hls && fall.gegen ? 100 : 0));
        EXPECT_EQ(d->verlaufsparameter, fall.parameter);
        EXPECT_EQ(d->farbe, TColor(0x0000FF));
        EXPECT_EQ(d->farbe2, TColor(0x00FF00));
        // 256 - 12.75 p, halves to even: p = 2 gives 230.
        const std::map<int, int> transparenzbyte{{0, 0}, {2, 230}, {10, 128}, {20, 1}};
        EXPECT_EQ(int(d->schraffur.transparenz), transparenzbyte.at(fall.transparenz));
        ASSERT_GE(d->x.size(), size_t(fall.punkte));
        EXPECT_NEAR(vx(d->x[0]), fall.erster.x, 1e-6);
        EXPECT_NEAR(vy(d->y[0]), fall.erster.y, 1e-6);
        if (fall.funktion != 405) {
            EXPECT_NEAR(vx(d->x[size_t(fall.punkte - 1)]), fall.letzter.x, 1e-6);
            EXPECT_NEAR(vy(d->y[size_t(fall.punkte - 1)]), fall.letzter.y, 1e-6);
        }
        if (fall.funktion == 406) {
            EXPECT_NEAR(vx(d->x[6]), 250, 1e-6);
            EXPECT_NEAR(vy(d->y[6]), 200, 1e-6);
        }
        if (fall.funktion == 405) {
            // The inner circle starts below its centre, radius 20.
            EXPECT_NEAR(vx(d->x[36]), 210, 1e-6);
            EXPECT_NEAR(vy(d->y[36]), 250, 1e-6);
        }
        // No rubber band is left on the surface.
        const QImage danach = fenster->Zeichenflaeche()->bild().copy();
        fenster->Figurzeichnen();
        EXPECT_TRUE(danach == fenster->Zeichenflaeche()->bild()) << "a rubber band stayed on the surface";
        rueckgaengig();
        EXPECT_TRUE(aktuelle(model::art_verlauf).empty());
    }
    // Escape drops an outline being collected: nothing is made, no rubber
    // band stays, and the next click begins a new outline.
    model::objektspeicher_initialisieren();
    for (const char* name : {"ToolButton141", "ToolButton151", "ToolButton197"}) {
        SCOPED_TRACE(name);
        knopf_klicken(name);
        for (auto [x, y] : {std::pair{100, 100}, {300, 100}, {300, 300}}) klick(x, y);
        bewegen(150, 250);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
        EXPECT_EQ(pw.klickstufe1, 1);
        klick(120, 280);
        EXPECT_EQ(pw.polygonpunktanzahl, 1) << "a new outline begins";
        bewegen(200, 200);
        QKeyEvent e2(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e2);
        EXPECT_TRUE(aktuelle(model::art_verlauf).empty());
        const QImage danach = fenster->Zeichenflaeche()->bild().copy();
        fenster->Figurzeichnen();
        EXPECT_TRUE(danach == fenster->Zeichenflaeche()->bild()) << "a rubber band stayed on the surface";
    }
    // The corner count typed into "Ecken:" (3 to 99) is read at the first click.
    werkzeug("Toolbutton164", "ToolButton13", "Verlauf mit n Ecken");
    auto* ecken = kind<fenster::TFSpinEdit>("FSpinEdit19");
    ASSERT_NE(ecken, nullptr);
    for (auto [text, n] : {std::pair{"5", 5}, {"2", 3}, {"120", 99}}) {
        SCOPED_TRACE(text);
        model::objektspeicher_initialisieren();
        ecken->setFocus();
        ecken->selectAll();
        for (QChar c : QString::fromLatin1(text)) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(ecken, &k);
        }
        klick(200, 200);
        klick(250, 200);
        const auto flaechen = aktuelle(model::art_verlauf);
        ASSERT_EQ(flaechen.size(), 1u);
        EXPECT_EQ(model::polygon_datensatz(flaechen[0])->anzahl, n + 2);
    }
}
