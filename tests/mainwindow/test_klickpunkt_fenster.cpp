// Where the mouse hands its point to the tools: a click takes the point it
// was pressed on, whether a move came there before it or not; a quick drag
// of the pointer starts where it was pressed, whatever arrived while the
// press waited for a double click; a released drag with the entry panel
// shown waits for its typed target; the filled tools take a third and a
// fourth click with the panel shown; three points on one line make no
// circle.

#include "maus_test.h"

#include "input/eingabe.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/auswahl.h"
#include "model/einfuegen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/koordinaten.h"
#include "platform/oberflaeche.h"
#include "tools/texte_eingabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

using model::pw;
namespace fnr = model::fnr;

namespace {

double ansicht_x(double w) { return (w - pw.versatz_x) / pw.zoomfaktor; }
double ansicht_y(double w) { return (w - pw.versatz_y) / pw.zoomfaktor; }
double welt_x(double v) { return v * pw.zoomfaktor + pw.versatz_x; }
double welt_y(double v) { return v * pw.zoomfaktor + pw.versatz_y; }

// The box (view pixels) of the points of the elements after position `ab`
// whose kind `zaehlt` takes; none when there is no such element.
std::optional<QRectF> kasten_seit(int32_t ab, const std::function<bool(model::Tobjektart)>& zaehlt)
{
    double l = INFINITY, o = INFINITY, r = -INFINITY, u = -INFINITY;
    auto nehmen = [&](double wx, double wy) {
        const double x = ansicht_x(wx), y = ansicht_y(wy);
        l = std::min(l, x), r = std::max(r, x), o = std::min(o, y), u = std::max(u, y);
    };
    for (int32_t p = ab + 1; p <= pw.einfuegeposition; ++p) {
        if (!model::objekt_aktuell(p)) continue;
        const model::Tobjektart art = model::objektart_lesen(p);
        if (!zaehlt(art)) continue;
        if (model::ist_linienart(art)) {
            double x1, y1, x2, y2;
            model::linienendpunkte_lesen(p, x1, y1, x2, y2);
            nehmen(x1, y1), nehmen(x2, y2);
        } else if (art == model::art_polygon || art == model::art_verlauf) {
            const model::Tpolygondaten* d = model::polygon_datensatz(p);
            const size_t n = std::min({size_t(d->anzahl), d->x.size(), d->y.size()});
            for (size_t i = 0; i < n; ++i) nehmen(d->x[i], d->y[i]);
        } else if (art == model::art_bogen) {
            const model::tbogendaten b = model::bogen_lesen(p);
            nehmen(b.mx - b.rx, b.my - b.ry), nehmen(b.mx + b.rx, b.my + b.ry);
        } else if (art == model::art_bemassung) {
            // The two measured points (points 1 and 2 end the dimension line).
            const model::tmessdaten* m = model::bemassung_datensatz(p);
            nehmen(m->masspunkt3_x, m->masspunkt3_y), nehmen(m->masspunkt4_x, m->masspunkt4_y);
        }
    }
    if (l > r) return std::nullopt;
    return QRectF(QPointF(l, o), QPointF(r, u));
}

bool alle(model::Tobjektart) { return true; }
bool wandlinien(model::Tobjektart a) { return a == model::art_wandlinie; }

class Klickpunkt : public Maustest {
protected:
    void SetUp() override
    {
        Maustest::SetUp();
        bereit();
        pw.fangen_aktiv = 0;
        pw.blattdarstellung = 0;
        // A press of the pointer waits for no second one: the clock runs out
        // at the first look.
        auto& a = fenster::eingabeanschluesse();
        a.ticks = [this] { return uhr += 1000; };
        a.linke_taste_unten = [] { return false; };
    }
    // A press of the pointer tool while `waehrend` arrives during its wait
    // for a double click, one event at each look at the button (a look every
    // 10 ms of a clock that is the count of looks): the wait lets the
    // window's events through. The button counts as held until its release
    // came, as the window's own look does it.
    struct Tereignis {
        QEvent::Type typ;
        int x, y;
    };
    void druck_mit_wartezeit(int x, int y, const std::vector<Tereignis>& waehrend)
    {
        auto& a = fenster::eingabeanschluesse();
        const auto ticks = a.ticks;
        const auto taste = a.linke_taste_unten;
        uint32_t blicke = 0;
        size_t naechstes = 0;
        a.ticks = [&blicke] { return blicke * 10; };
        a.linke_taste_unten = [&] {
            ++blicke;
            if (naechstes < waehrend.size()) {
                const Tereignis& e = waehrend[naechstes++];
                maus(e.typ, e.x, e.y);
            }
            return fenster::eingabe.doppelklick_gedrueckt || !fenster::eingabe.doppelklick_losgelassen;
        };
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        a.ticks = ticks;
        a.linke_taste_unten = taste;
        EXPECT_EQ(naechstes, waehrend.size()) << "all arrived during the wait";
    }
    // A rectangle area of the drawing, given in view pixels.
    static int32_t rechteck(double l, double o, double r, double u)
    {
        model::schritt_beginnen();
        polygonpunkte({{l, o}, {r, o}, {r, u}, {l, u}, {l, o}});
        model::polygon_hinzufuegen(0);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    // The current polygons: their box in view pixels and whether one is selected.
    static std::optional<QRectF> polygone(bool* gewaehlt = nullptr)
    {
        if (gewaehlt) *gewaehlt = false;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (gewaehlt && model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_polygon &&
                model::auswahlmarke_lesen(p))
                *gewaehlt = true;
        return kasten_seit(0, [](model::Tobjektart a) { return a == model::art_polygon; });
    }
    uint32_t uhr = 0;
    // A click where the user has just moved the mouse to.
    void hin(int x, int y)
    {
        // The clicks of a user lie further apart than the crosshair block.
        pw.fadenkreuz_ungueltig = 0;
        fenster::eingabe.doppelklick_wartet = 0;
        klick(x, y);
    }
    // A click where the mouse already is: no move comes before it.
    // As the second half of a double click the window system sends the press
    // as a double-click event.
    void da(int x, int y, bool doppelklick = false)
    {
        fenster::eingabe.doppelklick_wartet = 0;
        if (doppelklick) {
            TZeichenflaeche* z = fenster->Zeichenflaeche();
            const QPointF lokal(x, y);
            QMouseEvent e(QEvent::MouseButtonDblClick, lokal, z->mapToGlobal(lokal), Qt::LeftButton, Qt::LeftButton,
                          tasten);
            QApplication::sendEvent(z, &e);
            gedrueckt = true;
        } else {
            maus(QEvent::MouseButtonPress, x, y);
        }
        maus(QEvent::MouseButtonRelease, x, y);
    }
    void werkzeug(const char* gruppe, const char* knopf, const char* optionen = nullptr, int variante = 0)
    {
        knopf_klicken(gruppe);
        if (knopf) knopf_klicken(knopf);
        if (!optionen) return;
        auto* g = fenster::panels().optionen->gruppe(QLatin1String(optionen));
        ASSERT_NE(g, nullptr) << optionen;
        const auto knoepfe = g->findChildren<QRadioButton*>();
        ASSERT_GT(knoepfe.size(), variante);
        klicken(knoepfe[variante]);
    }
    template <class T> T* feld(const char* name) { return fenster->findChild<T*>(QLatin1String(name)); }
    // German numbers typed key by key into a field of the entry panel, then Return.
    void eintippen(const char* name, const QString& text)
    {
        auto* e = feld<QLineEdit>(name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_TRUE(e->isVisible() && e->isEnabled()) << name;
        e->setFocus();
        e->selectAll();
        for (const QChar c : text) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &k);
        }
        QApplication::processEvents();
    }
    void zurueck(const char* name)
    {
        auto* e = feld<QLineEdit>(name);
        ASSERT_NE(e, nullptr) << name;
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(e, &k);
        QApplication::processEvents();
    }
    // World length of a length typed in the display unit at the layer's scale.
    static double getippt(double wert)
    {
        const double s = pw.ebenenmassstab[size_t(pw.aktuelle_ebene)] != 0
                             ? pw.ebenenmassstab[size_t(pw.aktuelle_ebene)]
                             : pw.massstab;
        return wert / pw.einheitenfaktor / s;
    }
};

// Two clicks on one pixel, in each tool family: the second takes the point
// it was pressed on, not the point an earlier move or tool left behind.
TEST_F(Klickpunkt, AClickWithoutAMoveTakesThePointPressed)
{
    struct Tschritt {
        const char *gruppe = nullptr, *knopf = nullptr; // a tool chosen first
        int x = 0, y = 0;
        bool bewegt = true;       // a move to the point before the press
        bool neu = false;         // the command looked at starts here
        bool doppelklick = false; // the press comes as the second half of a double click
    };
    struct Tfall {
        const char* name;
        std::vector<Tschritt> schritte;
        QRectF erwartet; // view pixels
        double rand;     // wall thickness and rounding
        std::function<std::optional<QRectF>(int32_t ab)> ergebnis;
        std::function<void()> vorbereiten = [] {};
    };
    auto kasten = [](bool (*art)(model::Tobjektart)) { return [art](int32_t ab) { return kasten_seit(ab, art); }; };
    const Tfall faelle[] = {
        // The line after a double click at its start starts there.
        {"Linie",
         {{"Toolbutton161", "ToolButton119", 100, 100},
          {nullptr, nullptr, 100, 300},
          {nullptr, nullptr, 100, 300, false, true},
          {nullptr, nullptr, 400, 300}},
         QRectF(QPointF(100, 300), QPointF(400, 300)),
         0.01,
         kasten(alle)},
        {"Linie nach einem Doppelklick",
         {{"Toolbutton161", "ToolButton119", 100, 100},
          {nullptr, nullptr, 100, 300},
          {nullptr, nullptr, 100, 300, false, true, true},
          {nullptr, nullptr, 400, 300}},
         QRectF(QPointF(100, 300), QPointF(400, 300)),
         0.01,
         kasten(alle)},
        {"Flaechenrechteck",
         {{"Toolbutton163", "ToolButton63", 60, 60},
          {nullptr, nullptr, 160, 120},
          {nullptr, nullptr, 160, 120, false, true},
          {nullptr, nullptr, 260, 220}},
         QRectF(QPointF(160, 120), QPointF(260, 220)),
         0.01,
         kasten(alle)},
        // A parallel through the point pressed on the line it was taken from
        // lies on that line.
        {"Parallele",
         {{"Toolbutton165", "ToolButton54", 150, 100},
          {nullptr, nullptr, 150, 200},
          {nullptr, nullptr, 250, 100, true, true},
          {nullptr, nullptr, 250, 100, false}},
         QRectF(QPointF(100, 100), QPointF(300, 100)),
         0.01,
         kasten(alle),
         [] {
             model::schritt_beginnen();
             model::linie_hinzufuegen(0, 100, 100, 300, 100);
             model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
         }},
        {"Strecke messen",
         {{"Toolbutton167", "ToolButton92", 100, 300},
          {nullptr, nullptr, 400, 100},
          {nullptr, nullptr, 230, 230},
          {nullptr, nullptr, 230, 230, false, true},
          {nullptr, nullptr, 400, 300},
          {nullptr, nullptr, 300, 380}},
         QRectF(QPointF(230, 230), QPointF(400, 300)),
         0.01,
         kasten(alle)},
        {"Einzelne Wand",
         {{"Toolbutton76", "ToolButton135", 100, 150},
          {nullptr, nullptr, 300, 150},
          {nullptr, nullptr, 300, 150, false, true},
          {nullptr, nullptr, 300, 350}},
         QRectF(QPointF(300, 150), QPointF(300, 350)),
         10,
         kasten(wandlinien)},
        {"Raum",
         {{"Toolbutton76", "ToolButton700", 80, 80},
          {nullptr, nullptr, 200, 160},
          {nullptr, nullptr, 200, 160, false, true},
          {nullptr, nullptr, 330, 260}},
         QRectF(QPointF(200, 160), QPointF(330, 260)),
         10,
         kasten(wandlinien)},
        // A slit of two clicks on one pixel of a wall stays there; it does
        // not reach to the point the wall tool left.
        {"Wandschlitz",
         {{"Toolbutton76", "ToolButton135", 100, 200},
          {nullptr, nullptr, 400, 200},
          {"Toolbutton76", "ToolButton148", 250, 200, true, true},
          {nullptr, nullptr, 250, 200, false}},
         QRectF(QPointF(250, NAN), QPointF(250, NAN)),
         10,
         kasten(alle)},
        // The box of a text typed in place, from two clicks on one pixel.
        {"Text direkt eingeben",
         {{"Toolbutton161", "ToolButton119", 100, 100},
          {nullptr, nullptr, 200, 150},
          {"Toolbutton162", "ToolButtonTexteingabe", 300, 100, true, true},
          {nullptr, nullptr, 300, 100, false}},
         QRectF(QPointF(300, 100), QPointF(300, 100)),
         0.01,
         [](int32_t) -> std::optional<QRectF> {
             const auto& t = tools::texteingabe;
             if (!t.aktiv) return std::nullopt;
             return QRectF(QPointF(t.x, t.y), QPointF(t.x + t.breite, t.y));
         }},
        {"Kreisfoermiger Farbverlauf",
         {{"Toolbutton164", "ToolButton149", 100, 100},
          {nullptr, nullptr, 150, 100},
          {nullptr, nullptr, 150, 100, false, true},
          {nullptr, nullptr, 200, 100}},
         QRectF(QPointF(100, 50), QPointF(200, 150)),
         0.01,
         kasten(alle)},
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster->neue_zeichnung();
        QApplication::processEvents();
        pw.fangen_aktiv = 0;
        pw.blattdarstellung = 0;
        knopf_klicken("Toolbutton158");
        f.vorbereiten();
        int32_t ab = pw.einfuegeposition;
        for (const Tschritt& s : f.schritte) {
            if (s.gruppe) werkzeug(s.gruppe, s.knopf);
            if (s.neu) ab = pw.einfuegeposition;
            if (s.bewegt)
                hin(s.x, s.y);
            else
                da(s.x, s.y, s.doppelklick);
        }
        QApplication::processEvents();
        const std::optional<QRectF> gemacht = f.ergebnis(ab);
        ASSERT_TRUE(gemacht) << "nothing was made";
        const QRectF k = *gemacht;
        auto nahe = [&](double ist, double soll) {
            if (!std::isnan(soll)) {
                EXPECT_NEAR(ist, soll, f.rand);
            }
        };
        nahe(k.left(), f.erwartet.left());
        nahe(k.right(), f.erwartet.right());
        nahe(k.top(), f.erwartet.top());
        nahe(k.bottom(), f.erwartet.bottom());
        knopf_klicken("Toolbutton158");
    }
}

// A drag of the pointer that starts within the double-click wait starts at
// the press point: the window selection takes in what lies from there, a
// move goes the whole way, and a grip pressed scales.
TEST_F(Klickpunkt, AQuickDragStartsAtThePressPoint)
{
    using T = QEvent::Type;
    struct Tfall {
        const char* name;
        bool auswaehlen; // the rectangle is selected by a frame first
        QPoint druck;
        std::vector<Tereignis> waehrend; // during the wait
        std::vector<QPoint> danach;      // moves after the wait, the last one the release
        QRectF erwartet;
    };
    const Tfall faelle[] = {
        // The whole frame is drawn and let go within the wait.
        {"Fensterauswahl",
         false,
         {150, 150},
         {{T::MouseMove, 200, 190},
          {T::MouseMove, 250, 250},
          {T::MouseMove, 300, 300},
          {T::MouseButtonRelease, 300, 300}},
         {},
         QRectF(QPointF(200, 200), QPointF(260, 240))},
        {"Verschieben",
         true,
         {230, 220},
         {{T::MouseMove, 250, 220}, {T::MouseMove, 280, 220}},
         {{330, 220}, {380, 220}},
         QRectF(QPointF(350, 200), QPointF(410, 240))},
        // The grip's square is left during the wait, still inside the frame.
        {"Griff",
         true,
         {260, 240},
         {{T::MouseMove, 255, 235}, {T::MouseMove, 250, 230}},
         {{290, 250}, {320, 260}},
         QRectF(QPointF(200, 200), QPointF(320, 280))},
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster->neue_zeichnung();
        QApplication::processEvents();
        pw.fangen_aktiv = 0;
        pw.blattdarstellung = 0;
        knopf_klicken("Toolbutton158");
        rechteck(200, 200, 260, 240);
        fenster->Figurzeichnen();
        if (f.auswaehlen) {
            ziehen(150, 150, 300, 300);
            bool gewaehlt = false;
            polygone(&gewaehlt);
            ASSERT_TRUE(gewaehlt);
        }
        druck_mit_wartezeit(f.druck.x(), f.druck.y(), f.waehrend);
        for (size_t i = 0; i < f.danach.size(); ++i) {
            const QPoint p = f.danach[i];
            maus(QEvent::MouseMove, p.x(), p.y());
            if (i + 1 == f.danach.size()) maus(QEvent::MouseButtonRelease, p.x(), p.y());
        }
        QApplication::processEvents();
        EXPECT_EQ(pw.funktionsnummer, fnr::markieren) << "the drag is over";
        bool gewaehlt = false;
        const std::optional<QRectF> k = polygone(&gewaehlt);
        ASSERT_TRUE(k);
        EXPECT_TRUE(gewaehlt);
        EXPECT_NEAR(k->left(), f.erwartet.left(), 0.01);
        EXPECT_NEAR(k->top(), f.erwartet.top(), 0.01);
        EXPECT_NEAR(k->right(), f.erwartet.right(), 0.01);
        EXPECT_NEAR(k->bottom(), f.erwartet.bottom(), 0.01);
    }
}

// With the entry panel shown, a released move of the selection moves
// nothing: the release point becomes the reference point, the panel asks for
// the target, and the typed target moves it. The panel's note that a stage
// takes the mouse only is shown whole.
TEST_F(Klickpunkt, AMoveWithTheEntryPanelWaitsForTheTypedTarget)
{
    knopf_klicken("Toolbutton158");
    knopf_klicken("ToolButton83");
    ASSERT_TRUE(picking::koordinatenpanel.sichtbar);
    auto* hinweis = feld<QLabel>("Label3");
    ASSERT_NE(hinweis, nullptr);
    ASSERT_TRUE(hinweis->isVisible());
    EXPECT_EQ(hinweis->text(), QStringLiteral("Eingabe nur mit der Maus"));
    const QRect platz = hinweis->contentsRect();
    const int umbruch = hinweis->wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect noetig =
        QFontMetrics(hinweis->font()).boundingRect(platz, umbruch | int(hinweis->alignment()), hinweis->text());
    EXPECT_TRUE(platz.contains(noetig)) << noetig.width() << " x " << noetig.height() << " in " << platz.width()
                                        << " x " << platz.height();
    auto* gruppe = qobject_cast<QWidget*>(hinweis->parent());
    ASSERT_NE(gruppe, nullptr);
    EXPECT_TRUE(gruppe->rect().contains(hinweis->geometry()));

    rechteck(200, 200, 260, 240);
    fenster->Figurzeichnen();
    ziehen(150, 150, 300, 300);
    bool gewaehlt = false;
    polygone(&gewaehlt);
    ASSERT_TRUE(gewaehlt);
    ziehen(230, 220, 330, 220);
    QApplication::processEvents();
    std::optional<QRectF> k = polygone(&gewaehlt);
    ASSERT_TRUE(k);
    EXPECT_NEAR(k->left(), 200, 0.01) << "nothing moves before the target is typed";
    EXPECT_EQ(pw.funktionsnummer, fnr::verschieben);
    EXPECT_EQ(pw.klickstufe2, 1);
    EXPECT_NEAR(pw.referenzpunkt_x - pw.versatz_x / pw.zoomfaktor, 330, 0.01);
    EXPECT_NEAR(pw.referenzpunkt_y - pw.versatz_y / pw.zoomfaktor, 220, 0.01);
    auto* x2 = feld<QLineEdit>("x2eingabe");
    ASSERT_NE(x2, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), x2);
    EXPECT_TRUE(x2->isEnabled());
    auto* zweite = feld<QGroupBox>("GroupBox2");
    ASSERT_NE(zweite, nullptr);
    EXPECT_EQ(zweite->title(), QStringLiteral("2.) Verschieben"));

    // 12,5 further to the right of the release point.
    auto* relativ = feld<QCheckBox>("CheckBox4");
    ASSERT_NE(relativ, nullptr);
    if (!relativ->isChecked()) klicken(relativ);
    eintippen("x2eingabe", QStringLiteral("12,5"));
    eintippen("y2eingabe", QStringLiteral("0"));
    zurueck("y2eingabe");
    k = polygone(&gewaehlt);
    ASSERT_TRUE(k);
    EXPECT_NEAR(welt_x(k->left()), welt_x(300) + getippt(12.5), 1e-6);
    EXPECT_NEAR(k->top(), 200, 0.01);
    EXPECT_NEAR(k->width(), 60, 0.01);
    EXPECT_EQ(pw.funktionsnummer, fnr::markieren);
}

// The filled arc with the entry panel shown: the centre and the radius
// typed, the two angles clicked make the area.
TEST_F(Klickpunkt, TheFilledArcTakesItsAnglesByClickAfterTypedPoints)
{
    werkzeug("Toolbutton163", "ToolButton65", "RadioGroup15", 0);
    ASSERT_EQ(pw.funktionsnummer, fnr::flaeche_kreisbogen);
    knopf_klicken("ToolButton83");
    auto* relativ = feld<QCheckBox>("CheckBox1");
    ASSERT_NE(relativ, nullptr);
    if (relativ->isChecked()) klicken(relativ);
    // The centre at view (250, 220), typed from the origin in the display unit.
    const double fs = getippt(1);
    auto zahl = [](double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); };
    const QPointF mitte(welt_x(250), welt_y(220));
    eintippen("x1eingabe", zahl((mitte.x() - pw.nullpunkt_x) / fs));
    eintippen("y1eingabe", zahl((pw.nullpunkt_y - mitte.y()) / fs));
    zurueck("y1eingabe");
    ASSERT_EQ(pw.klickstufe2, 1);
    eintippen("x2eingabe", QStringLiteral("2,5"));
    zurueck("x2eingabe");
    ASSERT_EQ(pw.klickstufe3, 1);
    const double r = getippt(2.5) / pw.zoomfaktor;
    ASSERT_GT(r, 10) << "the radius shows on the surface";
    ASSERT_LT(r, 200);
    const double cx = ansicht_x(welt_x(250)), cy = 220;
    const int32_t ab = pw.einfuegeposition;
    auto strahl = [&](double grad) {
        const double w = grad * M_PI / 180;
        return QPoint(int(std::lround(cx + 1.5 * r * std::cos(w))), int(std::lround(cy - 1.5 * r * std::sin(w))));
    };
    hin(strahl(30).x(), strahl(30).y());
    EXPECT_EQ(pw.klickstufe4, 1) << "the start angle is taken";
    hin(strahl(120).x(), strahl(120).y());
    ASSERT_EQ(pw.einfuegeposition, ab + 1) << "the click made the area";
    ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_bogen);
    const model::tbogendaten b = model::bogen_lesen(pw.einfuegeposition);
    EXPECT_LT(b.linienstil, 0) << "filled";
    EXPECT_NEAR(b.mx, mitte.x(), 1e-3 * fs);
    EXPECT_NEAR(b.my, mitte.y(), 1e-3 * fs);
    EXPECT_NEAR(b.rx, getippt(2.5), 1e-9);
    EXPECT_NEAR(b.startwinkel, 30, 1);
    EXPECT_NEAR(b.endwinkel, 120, 1);
    EXPECT_EQ(pw.klickstufe1, 1);
}

// Three points on one line bound no circle: the three-point tools make
// nothing from values left by earlier points, say why, and wait for another
// third point.
TEST_F(Klickpunkt, ThreePointsOnALineMakeNoCircle)
{
    std::vector<QString> hinweise;
    auto& o = platform::oberflaeche();
    const auto hinweistext = o.hinweistext;
    o.hinweistext = [&](const QString& t) {
        hinweise.push_back(t);
        hinweistext(t);
    };
    struct Twerkzeug {
        const char *gruppe, *knopf, *optionen;
        int variante, funktion;
    };
    const Twerkzeug werkzeuge[] = {
        {"Toolbutton161", "ToolButton28", "RadioGroup5", 2, fnr::kreis_3punkte},
        {"Toolbutton161", "ToolButton33", "RadioGroup6", 2, fnr::kreisbogen_3punkte},
        {"Toolbutton163", "ToolButton64", "RadioGroup14", 2, fnr::flaeche_vollkreis_3punkte},
        {"Toolbutton163", "ToolButton65", "RadioGroup15", 2, fnr::flaeche_kreisbogen_3punkte},
        {"Toolbutton163", "ToolButton114", nullptr, 0, fnr::flaeche_kreissegment},
    };
    // Aslant (the bisectors are parallel) and level (no bisector crossing at all).
    const std::vector<QPoint> geraden[] = {{{100, 300}, {200, 350}, {300, 400}}, {{100, 380}, {200, 380}, {300, 380}}};
    for (const Twerkzeug& w : werkzeuge) {
        for (const auto& g : geraden) {
            SCOPED_TRACE(testing::Message() << "tool " << w.funktion << " through " << g[1].x() << "," << g[1].y());
            werkzeug(w.gruppe, w.knopf, w.optionen, w.variante);
            ASSERT_EQ(pw.funktionsnummer, w.funktion);
            // A circle through three points first: its values stay behind.
            for (QPoint p : {QPoint(100, 150), QPoint(200, 60), QPoint(300, 150)}) hin(p.x(), p.y());
            ASSERT_EQ(pw.klickstufe1, 1);
            const int32_t ab = pw.einfuegeposition;
            hinweise.clear();
            for (QPoint p : g) hin(p.x(), p.y());
            EXPECT_EQ(pw.einfuegeposition, ab) << "nothing is made";
            EXPECT_EQ(pw.klickstufe3, 1) << "another third point is awaited";
            EXPECT_EQ(hinweise.size(), 1u);
            for (const QString& h : hinweise)
                EXPECT_TRUE(h.contains(QStringLiteral("auf einer Geraden"))) << h.toStdString();
            // A third point off the line makes the shape through the three.
            hin(200, 250);
            EXPECT_EQ(pw.klickstufe1, 1);
            ASSERT_GT(pw.einfuegeposition, ab);
            knopf_klicken("Toolbutton158");
        }
    }
    o.hinweistext = hinweistext;
}

// "Farbverlauf über zwei Polygone" with the entry panel switched off and on
// while the second polygon is clicked: every click writes its point.
TEST_F(Klickpunkt, TheSecondPolygonOfAGradientTakesEveryClick)
{
    knopf_klicken("ToolButton83");
    werkzeug("Toolbutton164", "ToolButton197");
    ASSERT_EQ(pw.funktionsnummer, fnr::verlauf_zwei_polygone);
    auto abbrechen = [this] {
        auto* b = feld<QToolButton>("BitBtn2");
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        b->click();
        QApplication::processEvents();
    };
    for (QPoint p : {QPoint(100, 100), QPoint(200, 100), QPoint(150, 180)}) hin(p.x(), p.y());
    // The panel shown again for the running stage offers its cancel, which
    // ends the first polygon.
    knopf_klicken("ToolButton83");
    knopf_klicken("ToolButton83");
    abbrechen();
    ASSERT_EQ(pw.klickstufe3, 1);
    hin(300, 100);
    knopf_klicken("ToolButton83");
    knopf_klicken("ToolButton83");
    ASSERT_TRUE(picking::koordinatenpanel.sichtbar);
    const int32_t ab = pw.einfuegeposition;
    // Clicked at once after the switch, as a user does.
    klick(400, 100);
    klick(350, 180);
    maus(QEvent::MouseMove, 320, 200);
    abbrechen();
    ASSERT_EQ(pw.einfuegeposition, ab + 1);
    const model::Tpolygondaten* d = model::polygon_datensatz(pw.einfuegeposition);
    ASSERT_NE(d, nullptr);
    std::vector<QPointF> punkte;
    for (int i = 0; i < d->anzahl; ++i) punkte.emplace_back(ansicht_x(d->x[size_t(i)]), ansicht_y(d->y[size_t(i)]));
    const std::vector<QPointF> erwartet = {{100, 100}, {200, 100}, {150, 180}, {300, 100}, {400, 100}, {350, 180}};
    ASSERT_GE(punkte.size(), erwartet.size());
    for (size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_NEAR(punkte[i].x(), erwartet[i].x(), 0.01) << i;
        EXPECT_NEAR(punkte[i].y(), erwartet[i].y(), 0.01) << i;
    }
}

} // namespace
