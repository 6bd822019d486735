// Dimensions and gradients made with the real tools, their options set in the
// dimension dialog as a user sets them: what the drawing surface shows, and
// that the drawing saved and opened again shows the same.

#include "dialogtasten.h"
#include "walk_render_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "input/eingabe.h"
#include "mainwindow/bearbeiten.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "measure/forms/vermassung_form.h"
#include "model/auswahl.h"
#include "model/elementdaten.h"
#include "forms/panel_verlauf.h"

using model::pw;
using platform::Aufrufart;

namespace {

class WalkRender2Fenster : public Renderwalk {
protected:
    void SetUp() override
    {
        Renderwalk::SetUp();
        bereit();
        pw.fangen_aktiv = 0;
        pw.fadenkreuz_gross = 0;
        pw.masszahl_manuell = 0;
        standardstil();
        pw.blattdarstellung = 0;
        pw.referenzpunkt_anzeigen = 0; // the mark of the last click is no part of the drawing
    }
    // A double click of the pointer on p opens the dialog of that one
    // dimension; `tun` sets its controls, then OK.
    void doppelklick(QPoint p, const std::function<void(TVermassung&)>& tun)
    {
        knopf_klicken("Toolbutton9");
        bool gezeigt = false;
        fenster::bearbeitungsanschluesse().dialog_ausfuehren = [&](QDialog& d) {
            gezeigt = true;
            d.show();
            auto* v = qobject_cast<TVermassung*>(&d);
            EXPECT_NE(v, nullptr);
            if (v) tun(*v);
            kind<QPushButton>(d, "Button1")->click();
            return d.result();
        };
        zeiger_doppelklick(p);
        EXPECT_TRUE(gezeigt) << "no dialog at " << p.x() << "," << p.y();
        QApplication::setActiveWindow(fenster.get());
    }
    // Pixels that differ between two pictures of the surface.
    static int unterschiede(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++n;
        return n;
    }
    // Pixels within r that differ from the surface without the element.
    static int tinte(const QImage& b, const QImage& leer, QRect r)
    {
        int n = 0;
        r = r.intersected(b.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if ((b.pixel(x, y) & 0xFFFFFF) != (leer.pixel(x, y) & 0xFFFFFF)) ++n;
        return n;
    }
    // Width and height of a recorded text in its own font.
    static QSize ausdehnung(const platform::Aufruf& t)
    {
        QImage bild(10, 10, QImage::Format_RGB32);
        platform::Canvas c(bild, platform::Zielart::sonstiges);
        c.schrift_setzen(t.schrift);
        return c.textausdehnung(t.text);
    }
    // The box a text covers, written from its corner at its escapement.
    static QRect textkasten(const platform::Aufruf& t)
    {
        const QSize g = ausdehnung(t);
        const double a = t.schrift.escapement / 10.0 * M_PI / 180;
        const QPointF u(std::cos(a), -std::sin(a)), d(std::sin(a), std::cos(a));
        const QPointF e(t.punkte.at(0));
        QPolygonF p;
        for (const QPointF& q : {e, e + u * g.width(), e + u * g.width() + d * g.height(), e + d * g.height()}) p << q;
        return p.boundingRect().toAlignedRect().adjusted(1, 1, -1, -1);
    }
    static const platform::Aufruf* text_mit(const platform::Aufzeichnung& a, const QString& text)
    {
        for (const auto* t : a.auswahl(Aufrufart::text))
            if (t->text == text) return t;
        return nullptr;
    }
    static double nach_sicht_x(double welt) { return (welt - pw.versatz_x) / pw.zoomfaktor; }
    static double nach_sicht_y(double welt) { return (welt - pw.versatz_y) / pw.zoomfaktor; }
    void taste(int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
        QApplication::processEvents();
    }
};

// A dimension line drawn from right to left (or top to bottom) would stand
// its text on its head: the text turns by 180 degrees and the picture is the
// same as that of the dimension drawn the other way, terminators included,
// for every text position set in the dialog and with tolerances.
TEST_F(WalkRender2Fenster, DimensionDrawnBackwardsLooksAsDrawnForwards)
{
    struct Tzeile {
        const char* was;
        QPoint a, b, lage; // the two ends and the dimension line's place
        int textlage;      // RadioButton5..7
        int begrenzung;    // RadioButton1..3
        const char* oben;
        const char* unten;
    };
    const Tzeile zeilen[] = {
        {"horizontal, above, arrows", {120, 250}, {420, 250}, {270, 290}, 0, 0, "", ""},
        {"horizontal, on the line, strokes", {120, 250}, {420, 250}, {270, 290}, 1, 1, "", ""},
        {"horizontal, below, circles", {120, 250}, {420, 250}, {270, 290}, 2, 2, "", ""},
        {"vertical, above, arrows", {300, 100}, {300, 420}, {340, 260}, 0, 0, "", ""},
        {"vertical, on the line, tolerances", {300, 100}, {300, 420}, {340, 260}, 1, 0, "+0.1", "-0.2"},
        {"slanted, above, tolerances", {150, 380}, {420, 150}, {330, 320}, 0, 0, "+0.1", "-0.2"},
        {"steep, on the line, a single tolerance", {260, 420}, {310, 100}, {330, 260}, 1, 0, "0.3", ""},
        {"slanted, below, strokes", {150, 150}, {420, 380}, {320, 220}, 2, 1, "", ""},
    };
    const char* lagen[] = {"RadioButton5", "RadioButton6", "RadioButton7"};
    const char* begrenzungen[] = {"RadioButton1", "RadioButton2", "RadioButton3"};
    const QImage leer = flaeche();
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        einstellen([&](TVermassung& d) {
            kind<QRadioButton>(d, lagen[z.textlage])->click();
            kind<QRadioButton>(d, begrenzungen[z.begrenzung])->click();
            kind<QRadioButton>(d, "RadioButton11")->click();
            eintippen(d, kind<QLineEdit>(d, "Edit7"), getippt(z.oben));
            eintippen(d, kind<QLineEdit>(d, "Edit8"), getippt(z.unten));
        });
        ASSERT_EQ(pw.bemassungseinstellungen.textlage, z.textlage);
        ASSERT_EQ(pw.bemassungseinstellungen.toleranz_oben, getippt(z.oben));
        const int32_t vor = bemassen("ToolButton92", {z.a, z.b, z.lage});
        ASSERT_GT(vor, 0);
        const QImage vorwaerts = flaeche();
        const auto av = aufzeichnen(vor);
        knopf("Undo1");
        const int32_t rueck = bemassen("ToolButton92", {z.b, z.a, z.lage});
        ASSERT_GT(rueck, 0);
        const QImage rueckwaerts = flaeche();
        const auto ar = aufzeichnen(rueck);
        // The texts at the same corners and angles.
        ASSERT_EQ(texte(ar), texte(av));
        const auto tv = av.auswahl(Aufrufart::text), tr = ar.auswahl(Aufrufart::text);
        for (size_t i = 0; i < tv.size() && i < tr.size(); ++i) {
            EXPECT_EQ(tr[i]->schrift.escapement % 3600, tv[i]->schrift.escapement % 3600) << tr[i]->text.toStdString();
            EXPECT_LE((tr[i]->punkte.at(0) - tv[i]->punkte.at(0)).manhattanLength(), 1) << tr[i]->text.toStdString();
        }
        EXPECT_LE(unterschiede(vorwaerts, rueckwaerts), 8);
        // The text stands upright: its escapement turns it by less than a quarter.
        const int e = tr.at(0)->schrift.escapement % 3600;
        EXPECT_TRUE(e <= 900 || e > 2700) << e;
        EXPECT_GT(tinte(rueckwaerts, leer, textkasten(*tr.at(0))), 0);
        if (&z == &zeilen[std::size(zeilen) - 1]) {
            // Saved and opened again, it looks the same.
            const QImage g = gespeichert_und_geladen("rueckwaerts.drz");
            EXPECT_EQ(unterschiede(g, rueckwaerts), 0);
        } else {
            knopf("Undo1");
        }
    }
}


// Level marks made with the level tools, opened by a double click: the value
// typed into "Wert:" in the user's own separator, shown in the display unit
// with its sign, the reference level added or not ("+BG"), in every number
// format, and every place a tolerance takes beside the value.
TEST_F(WalkRender2Fenster, LevelMarkShowsTheTypedValueAndItsTolerances)
{
    enum Lage { keine, gehoben, gleich };
    struct Tzeile {
        const char* was;
        const char* wert;   // typed; "." stands for the locale's separator
        const char* format; // RadioButton9..13
        bool keine_nullen;
        const char* bezug;  // "Bezugsgröße" in the display unit; nullptr leaves it
        bool plus_bg;
        const char* oben;
        const char* unten;
        bool plusminus, nicht_hoch;
        QString text;       // the value shown
        Lage lage_oben;
        bool symbol_unten = false; // the symbol below the level line
        bool kreuz = false;        // "als Fadenkreuz"
    };
    // A found sign keeps the "." of the number formatted; the architect's
    // text is made in the user's separator.
    const QString architekt = QStringLiteral("+") + getippt("12.50");
    const Tzeile zeilen[] = {
        {"positive, two decimals", "12.5", "RadioButton11", false, nullptr, true, "", "", false, false, "+12.50", keine},
        {"negative, two decimals", "-3.25", "RadioButton11", false, nullptr, true, "", "", false, false, "-3.25", keine},
        {"three decimals, no trailing zeros", "12.5", "RadioButton12", true, nullptr, true, "", "", false, false, "+12.5",
         keine},
        {"no decimals, a half rounds to even", "12.5", "RadioButton9", false, nullptr, true, "", "", false, false, "+12",
         keine},
        {"reference added", "12.5", "RadioButton11", false, "0.5", true, "", "", false, false, "13.00", keine},
        {"reference not added", "12.5", "RadioButton11", false, "1", false, "", "", false, false, "12.50", keine},
        {"below the reference", "-0.5", "RadioButton11", false, "1", true, "", "", false, false, "0.50", keine},
        {"architect's style", "12.5", "RadioButton13", false, nullptr, true, "", "", false, false, architekt, keine},
        {"two tolerances", "12.5", "RadioButton11", false, nullptr, true, "+0.1", "-0.2", false, false, "+12.50",
         gehoben},
        {"one tolerance with the plus-minus sign", "12.5", "RadioButton11", false, nullptr, true, "0.1", "", true, false,
         "+12.50", gehoben},
        {"one tolerance level with the value", "12.5", "RadioButton11", false, nullptr, true, "0.1", "", false, true,
         "+12.50", gleich},
        {"only a lower tolerance", "12.5", "RadioButton11", false, nullptr, true, "", "-0.2", false, false, "+12.50",
         keine},
        {"symbol below the line, two tolerances", "12.5", "RadioButton11", false, nullptr, true, "+0.1", "-0.2", false,
         false, "+12.50", gehoben, true},
        {"crosshair, one tolerance level", "12.5", "RadioButton11", false, nullptr, true, "0.1", "", false, true,
         "+12.50", gleich, false, true},
        {"crosshair below the line, two tolerances", "12.5", "RadioButton11", false, nullptr, true, "+0.1", "-0.2",
         false, false, "+12.50", gehoben, true, true},
    };
    pw.bemassungseinstellungen.symbolgroesse = 4;
    const QImage leer = flaeche();
    int i = 0;
    std::vector<std::pair<int32_t, const Tzeile*>> gemacht;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        const int x = 50 + 150 * (i % 4), y = 90 + 125 * (i / 4);
        ++i;
        ASSERT_GT(bemassen("ToolButton170", {{x, y + 60}, {x, y}, {x + 60, z.symbol_unten ? y + 20 : y - 20}}), 0);
        doppelklick({x + 30, y}, [&](TVermassung& d) {
            eintippen(d, kind<QLineEdit>(d, "Edit6"), getippt(z.wert));
            kind<QRadioButton>(d, z.format)->click();
            for (auto [name, an] : {std::pair{"CheckBox18", z.keine_nullen}, {"CheckBox24", z.plus_bg},
                                    {"CheckBox1", z.plusminus}, {"CheckBox2", z.nicht_hoch}})
                if (kind<QCheckBox>(d, name)->isEnabled() && kind<QCheckBox>(d, name)->isChecked() != an)
                    kind<QCheckBox>(d, name)->click();
            if (kind<QLineEdit>(d, "Edit7")->isEnabled()) {
                eintippen(d, kind<QLineEdit>(d, "Edit7"), getippt(z.oben));
                eintippen(d, kind<QLineEdit>(d, "Edit8"), getippt(z.unten));
            }
            if (z.bezug) {
                d.findChild<QTabWidget*>()->setCurrentIndex(1);
                eintippen(d, kind<QLineEdit>(d, "FSpinEdit3"), getippt(z.bezug));
            }
            kind<QComboBox>(d, "RadioGroup2")->setCurrentIndex(z.kreuz ? 1 : 0);
        });
        const int32_t q = letzte_bemassung();
        ASSERT_GT(q, 0);
        gemacht.push_back({q, &z});
    }
    const QImage b = flaeche();
    for (const auto& [q, zeile] : gemacht) {
        const Tzeile& z = *zeile;
        SCOPED_TRACE(z.was);
        const model::tmessdaten* m = model::bemassung_datensatz(q);
        ASSERT_NE(m, nullptr);
        const auto a = aufzeichnen(q);
        const QString alle = a.beschreibungen().join(QStringLiteral(" | "));
        const QString oben = z.unten[0] == 0 && z.plusminus && z.oben[0] != 0 ? QChar(0x00B1) + getippt(z.oben)
                                                                               : getippt(z.oben);
        QStringList erwartet{z.text};
        if (!oben.isEmpty()) erwartet << oben;
        if (z.unten[0] != 0) erwartet << getippt(z.unten);
        EXPECT_EQ(texte(a).join(QLatin1Char('|')).toStdString(), erwartet.join(QLatin1Char('|')).toStdString())
            << alle.toStdString();
        if (texte(a).size() != erwartet.size()) continue;
        // The value's corner: above the left base corner of a triangle above
        // the level line, under that of one below it; for the crosshair
        // above its circle's left upper part, or under its centre.
        const platform::Aufruf& wert = *a.auswahl(Aufrufart::text).at(0);
        const QSize g = ausdehnung(wert);
        const double D = m->stil.symbolgroesse / 2 / pw.zoomfaktor, r = m->stil.symbolgroesse / 3 / pw.zoomfaktor;
        const QPointF fuss(nach_sicht_x(m->masspunkt4_x), nach_sicht_y(m->masspunkt3_y));
        QPointF ecke;
        if (z.kreuz)
            ecke = z.symbol_unten ? fuss + QPointF(0, 0.1 * g.height())
                                  : fuss + QPointF(-r, -std::sqrt(3.0) * r - 1.1 * g.height());
        else
            ecke = z.symbol_unten ? fuss + QPointF(-D, std::sqrt(3.0) * D + 0.1 * g.height())
                                  : fuss + QPointF(-D, -std::sqrt(3.0) * D - 1.1 * g.height());
        EXPECT_EQ(m->darstellungsart, z.kreuz ? 1 : 0);
        EXPECT_NEAR(wert.punkte.at(0).x(), ecke.x(), 1.01) << alle.toStdString();
        EXPECT_NEAR(wert.punkte.at(0).y(), ecke.y(), 1.01) << alle.toStdString();
        EXPECT_GT(tinte(b, leer, textkasten(wert)), 0);
        // The tolerances start at the value's end.
        const QPoint e = wert.punkte.at(0);
        for (size_t k = 1; k < a.auswahl(Aufrufart::text).size(); ++k) {
            const platform::Aufruf& t = *a.auswahl(Aufrufart::text).at(k);
            platform::Aufruf obere = t;
            obere.text = oben;
            const double ht = ausdehnung(obere).height();
            const bool ist_oben = k == 1 && !oben.isEmpty();
            const double y = !ist_oben ? e.y() + 0.5 * g.height() - 0.1 * ht
                             : z.lage_oben == gleich ? e.y()
                                                    : e.y() + 0.5 * g.height() - 0.9 * ht;
            EXPECT_NEAR(t.punkte.at(0).x(), e.x() + g.width(), 1.01) << t.text.toStdString();
            EXPECT_NEAR(t.punkte.at(0).y(), y, 1.01) << t.text.toStdString();
            EXPECT_GT(tinte(b, leer, textkasten(t)), 0) << t.text.toStdString();
        }
    }
    EXPECT_EQ(unterschiede(gespeichert_und_geladen("koten.drz"), b), 0);
}

// Angle dimensions with symbol between lines drawn with the line tool: a
// first leg pointing left, up or down turns the value so that it stays
// readable and reads towards the vertex; with "waagerechte Maßzahl wenn
// möglich" ticked in the dialog the value follows a horizontal second leg.
TEST_F(WalkRender2Fenster, AngleSymbolTextTurnsAndFollowsTheHorizontalLeg)
{
    struct Tzeile {
        const char* was;
        QPoint erste, zweite; // picks on the two lines
        bool waagerecht;      // "waagerechte Maßzahl wenn möglich"
        double a1, a2;        // the legs' directions as the text follows them
        bool gedreht;
        int escapement;
        double wert;
    };
    const QPoint rechts(400, 300), hoch(300, 200), links(200, 300), runter(300, 400);
    const Tzeile zeilen[] = {
        {"right, then up", rechts, hoch, false, 0, 90, false, 0, 90},
        {"right, then up, horizontal option", rechts, hoch, true, 0, 90, false, 0, 90},
        {"up, then left", hoch, links, false, 90, 180, true, 2700, 90},
        {"up, then left, along the horizontal leg", hoch, links, true, 180, 90, true, 3600, 90},
        {"left, then down", links, runter, false, 180, 270, true, 3600, 90},
        {"down, then right", runter, rechts, false, 270, 360, true, 4500, 90},
        {"down, then right, along the horizontal leg", runter, rechts, true, 360, 270, false, 3600, 90},
        {"left, then up", links, hoch, false, 180, 450, true, 3600, 270},
        {"up, then right, along the horizontal leg", hoch, rechts, true, 360, 90, false, 3600, 270},
    };
    for (auto [x, y] : {std::pair{460, 300}, {300, 140}, {140, 300}, {300, 460}}) linie_mit_der_maus(300, 300, x, y);
    const QImage leer = flaeche();
    int i = 0;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        einstellen([&](TVermassung& d) {
            d.findChild<QTabWidget*>()->setCurrentIndex(1);
            auto* c = kind<QCheckBox>(d, "CheckBox19");
            if (c->isChecked() != z.waagerecht) c->click();
        });
        ASSERT_EQ(pw.waagerechte_winkelzahl, z.waagerecht ? 1 : 0);
        // The symbol away from the lines, in rows along the top and the bottom.
        const QPoint ort(70 + 120 * (i % 5), i < 5 ? 60 : 500);
        ++i;
        const int32_t p = bemassen("ToolButton103", {z.erste, z.zweite, ort});
        ASSERT_GT(p, 0);
        const model::tmessdaten* m = model::bemassung_datensatz(p);
        ASSERT_EQ(m->masstyp, 10);
        const auto a = aufzeichnen(p);
        const QString alle = a.beschreibungen().join(QStringLiteral(" | "));
        ASSERT_EQ(a.anzahl(Aufrufart::text), 1) << alle.toStdString();
        const platform::Aufruf& t = *a.auswahl(Aufrufart::text).at(0);
        EXPECT_EQ(t.text, zahl(z.wert) + QStringLiteral("\u00BA ")) << alle.toStdString();
        EXPECT_EQ(t.schrift.escapement, z.escapement);
        // Its corner 0.6 leg lengths along the first leg; inside the angle
        // one text height off the leg, and a turned text ends there.
        const QSize g = ausdehnung(t);
        const QPointF V(nach_sicht_x(m->textposition_x), nach_sicht_y(m->textposition_y));
        const double L = m->masspunkt4_x / pw.zoomfaktor;
        auto r = [](double w) { return QPointF(std::cos(w * M_PI / 180), -std::sin(w * M_PI / 180)); };
        QPointF A = V + r(z.a1) * std::round(0.6 * L);
        A = QPointF(std::round(A.x()), std::round(A.y()));
        if (!z.gedreht && z.a2 > z.a1) A += r(z.a1 + 90) * g.height();
        if (z.gedreht && z.a2 < z.a1) A += r(z.a1 - 90) * g.height();
        if (z.gedreht) A += r(z.a1) * g.width();
        EXPECT_NEAR(t.punkte.at(0).x(), A.x(), 1.01) << alle.toStdString();
        EXPECT_NEAR(t.punkte.at(0).y(), A.y(), 1.01) << alle.toStdString();
        EXPECT_GT(tinte(flaeche(), leer, textkasten(t)), 0);
    }
    // The option is the drawing's: saved and opened again, it still holds.
    const QImage b = flaeche();
    EXPECT_EQ(unterschiede(gespeichert_und_geladen("winkel.drz"), b), 0);
    EXPECT_EQ(pw.waagerechte_winkelzahl, 1);
}

// Arc-length dimensions on arcs and angle dimensions with arc between lines,
// their text position and tolerances set in the dialog: the value stands on
// the bisector above, on or below the arc, turned to stay readable where the
// bisector points down; a value on the arc cuts a gap into it, widened on the
// tolerances' side; the tolerances stand at the value's end.
TEST_F(WalkRender2Fenster, ArcDimensionsPlaceTextGapAndTolerances)
{
    struct Tzeile {
        const char* was;
        int typ;           // 11 on an arc, 14 between two lines
        QPointF mitte;     // the arc's centre or the lines' vertex
        double von, bis;   // type 11: the arc; type 14: the two lines' directions
        int textlage;      // RadioButton5..7
        const char* oben;
        const char* unten;
        bool plusminus, nicht_hoch;
        bool gedreht;
    };
    const Tzeile zeilen[] = {
        {"arc length, above", 11, {100, 130}, 30, 150, 0, "", "", false, false, false},
        {"arc length, on the arc", 11, {310, 130}, 30, 150, 1, "", "", false, false, false},
        {"arc length, below", 11, {520, 130}, 30, 150, 2, "", "", false, false, false},
        {"arc length turned, above", 11, {100, 260}, 210, 330, 0, "", "", false, false, true},
        {"arc length turned, on the arc, two tolerances", 11, {310, 260}, 210, 330, 1, "+0.1", "-0.2", false, false,
         true},
        {"arc length turned, below, one tolerance with plus-minus", 11, {520, 260}, 210, 330, 2, "0.1", "", true, false,
         true},
        {"arc length, on the arc, one tolerance level", 11, {100, 420}, 30, 150, 1, "0.1", "", false, true, false},
        {"arc length, above, two tolerances", 11, {310, 420}, 30, 150, 0, "+0.1", "-0.2", false, false, false},
        {"angle with arc, on the arc, two tolerances", 14, {420, 470}, 0, 90, 1, "+0.1", "-0.2", false, false, false},
        {"angle with arc turned, on the arc, one tolerance", 14, {600, 400}, 180, 270, 1, "0.1", "", false, false, true},
    };
    const char* lagen[] = {"RadioButton5", "RadioButton6", "RadioButton7"};
    const double r = 50;
    auto richtung = [](double w) { return QPointF(std::cos(w * M_PI / 180), -std::sin(w * M_PI / 180)); };
    auto winkel = [](QPointF von, QPointF nach) {
        double w = std::atan2(-(nach.y() - von.y()), nach.x() - von.x()) * 180 / M_PI;
        return w < 0 ? w + 360 : w;
    };
    // The arcs and lines first, then the dimensions on them.
    for (const auto& z : zeilen) {
        if (z.typ == 11) {
            model::schritt_beginnen();
            model::bogen_hinzufuegen(0, z.mitte.x(), z.mitte.y(), r, r, float(z.von), float(z.bis), 0);
            model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
            model::undotausch_setzen(pw.einfuegeposition, 0);
        } else {
            for (double w : {z.von, z.bis}) {
                const QPointF e = z.mitte + richtung(w) * 80;
                linie_mit_der_maus(int(z.mitte.x()), int(z.mitte.y()), int(std::lround(e.x())), int(std::lround(e.y())));
            }
        }
    }
    const QImage leer = flaeche();
    std::vector<std::pair<int32_t, const Tzeile*>> gemacht;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        einstellen([&](TVermassung& d) {
            kind<QRadioButton>(d, lagen[z.textlage])->click();
            kind<QRadioButton>(d, "RadioButton11")->click();
            for (auto [name, an] : {std::pair{"CheckBox1", z.plusminus}, {"CheckBox2", z.nicht_hoch}})
                if (kind<QCheckBox>(d, name)->isChecked() != an) kind<QCheckBox>(d, name)->click();
            eintippen(d, kind<QLineEdit>(d, "Edit7"), getippt(z.oben));
            eintippen(d, kind<QLineEdit>(d, "Edit8"), getippt(z.unten));
        });
        const double b = (z.von + z.bis) / 2;
        int32_t p = 0;
        if (z.typ == 11) {
            const QPointF auf = z.mitte + richtung(b) * r, aussen = z.mitte + richtung(b) * (r + 20);
            p = bemassen("ToolButton69", {auf.toPoint(), aussen.toPoint()});
        } else {
            p = bemassen("ToolButton203", {(z.mitte + richtung(z.von) * 60).toPoint(),
                                           (z.mitte + richtung(z.bis) * 60).toPoint(),
                                           (z.mitte + richtung(b) * r).toPoint()});
        }
        ASSERT_GT(p, 0);
        ASSERT_EQ(model::bemassung_datensatz(p)->masstyp, z.typ);
        gemacht.push_back({p, &z});
    }
    const QImage bild = flaeche();
    for (const auto& [p, zeile] : gemacht) {
        const Tzeile& z = *zeile;
        SCOPED_TRACE(z.was);
        const model::tmessdaten* m = model::bemassung_datensatz(p);
        const QPointF P1(nach_sicht_x(m->masspunkt1_x), nach_sicht_y(m->masspunkt1_y));
        const QPointF P2(nach_sicht_x(m->masspunkt2_x), nach_sicht_y(m->masspunkt2_y));
        const QPointF P3(nach_sicht_x(m->masspunkt3_x), nach_sicht_y(m->masspunkt3_y));
        const QPointF P4(nach_sicht_x(m->masspunkt4_x), nach_sicht_y(m->masspunkt4_y));
        const QPointF C = z.typ == 11 ? z.mitte : P1;
        double a1 = z.typ == 11 ? winkel(C, P1) : winkel(P1, P2);
        double a2 = z.typ == 11 ? winkel(C, P3) : winkel(P1, P3);
        if (a2 < a1) a2 += 360;
        const double R = std::hypot(P4.x() - C.x(), P4.y() - C.y());
        const double b = (a1 + a2) / 2;
        const auto a = aufzeichnen(p);
        const QString alle = a.beschreibungen().join(QStringLiteral(" | "));
        const auto tx = a.auswahl(Aufrufart::text);
        const QString oben = z.unten[0] == 0 && z.plusminus && z.oben[0] != 0 ? QChar(0x00B1) + getippt(z.oben)
                                                                               : getippt(z.oben);
        const int n = 1 + (oben.isEmpty() ? 0 : 1) + (z.unten[0] != 0 ? 1 : 0);
        ASSERT_EQ(int(tx.size()), n) << alle.toStdString();
        // The value on the bisector, turned where the bisector points down.
        const platform::Aufruf& wert = *tx.at(0);
        const QSize g = ausdehnung(wert);
        const double w = g.width(), h = g.height();
        const int e = ((wert.schrift.escapement % 3600) + 3600) % 3600;
        EXPECT_EQ(e > 900 && e < 2700, false) << "upright: " << e;
        double t = b + 270;
        if (t > 360) t -= 360;
        if (z.gedreht) t += 180;
        // (At a bisector of 90 degrees 360 and 0 are the same angle.)
        const int rest = ((wert.schrift.escapement - int(std::lround(t * 10))) % 3600 + 3600) % 3600;
        EXPECT_TRUE(rest <= 1 || rest >= 3599) << wert.schrift.escapement << " " << t << " " << alle.toStdString();
        const QPointF rb = richtung(b), q(std::sin(b * M_PI / 180), std::cos(b * M_PI / 180));
        const double lage[3] = {1.1 * h, 0.5 * h, -0.1 * h};
        const double rho = z.gedreht ? R - lage[z.textlage] : R + lage[z.textlage];
        const QPointF ecke = C + rb * rho + q * (z.gedreht ? w / 2 : -w / 2);
        EXPECT_NEAR(wert.punkte.at(0).x(), ecke.x(), 1.51) << alle.toStdString();
        EXPECT_NEAR(wert.punkte.at(0).y(), ecke.y(), 1.51) << alle.toStdString();
        EXPECT_GT(tinte(bild, leer, textkasten(wert)), 0);
        // The tolerances at the value's end.
        double wt = 0;
        for (size_t k = 1; k < tx.size(); ++k) {
            const platform::Aufruf& tol = *tx.at(k);
            wt = std::max(wt, double(ausdehnung(tol).width()));
            platform::Aufruf obere = tol;
            obere.text = oben;
            const double ht = ausdehnung(obere).height();
            const bool ist_oben = k == 1 && !oben.isEmpty();
            const bool gehoben = z.unten[0] != 0 || !z.nicht_hoch;
            double d = 0;
            if (!ist_oben)
                d = z.textlage == 0 ? 0.7 * h : 0;
            else if (gehoben)
                d = z.textlage == 0 ? 0.7 * h + 0.9 * ht : 0.9 * ht;
            else
                d = z.textlage == 0 ? 1.1 * h : 0.5 * h;
            const QPointF s = C + rb * (z.gedreht ? R - d : R + d) + q * (z.gedreht ? -w / 2 : w / 2);
            EXPECT_NEAR(tol.punkte.at(0).x(), s.x(), 1.51) << tol.text.toStdString();
            EXPECT_NEAR(tol.punkte.at(0).y(), s.y(), 1.51) << tol.text.toStdString();
            EXPECT_GT(tinte(bild, leer, textkasten(tol)), 0) << tol.text.toStdString();
        }
        // The arc: whole, or in two pieces around the value and its tolerances.
        // (The arc comes as a run of short lines, one run per piece.)
        std::vector<std::pair<double, double>> stuecke;
        auto auf_dem_bogen = [&](QPoint k) { return std::abs(std::hypot(k.x() - C.x(), k.y() - C.y()) - R) <= 1.5; };
        QPoint ende(-1, -1);
        for (const auto* l : a.auswahl(Aufrufart::linie)) {
            if (!auf_dem_bogen(l->punkte.at(0)) || !auf_dem_bogen(l->punkte.at(1))) continue;
            double bis = winkel(C, l->punkte.at(1));
            if (l->punkte.at(0) != ende) {
                double von = winkel(C, l->punkte.at(0));
                while (von < a1 - 1) von += 360;
                while (von >= a1 + 359) von -= 360;
                stuecke.push_back({von, von});
            }
            while (bis < stuecke.back().second - 1) bis += 360;
            stuecke.back().second = bis;
            ende = l->punkte.at(1);
        }
        std::sort(stuecke.begin(), stuecke.end());

        if (z.textlage != 1) {
            ASSERT_EQ(stuecke.size(), 1u) << alle.toStdString();
            EXPECT_NEAR(stuecke[0].first, a1, 1.0);
            EXPECT_NEAR(stuecke[0].second, a2, 1.0);
        } else {
            const double k = std::max(1.0, 2 * M_PI * R / 360);
            const double gamma = 0.6 * w / k, tau = 0.6 * wt / k;
            ASSERT_EQ(stuecke.size(), 2u) << alle.toStdString();
            EXPECT_NEAR(stuecke[0].first, a1, 1.0);
            EXPECT_NEAR(stuecke[0].second, b - gamma - (z.gedreht ? 0 : tau), 1.0);
            EXPECT_NEAR(stuecke[1].first, b + gamma + (z.gedreht ? tau : 0), 1.0);
            EXPECT_NEAR(stuecke[1].second, a2, 1.0);
        }
    }
    EXPECT_EQ(unterschiede(gespeichert_und_geladen("boegen.drz"), bild), 0);
}

// Spline, radial and two-polygon gradients drawn with their tools from blue
// to red: the outline shows the start colour, the centre, the inner circle or
// the second polygon the end colour; a spline gradient stays within its
// curve, which runs inside its control points; two polygons of different
// corner counts, and two of twelve corners each, blend into each other.
TEST_F(WalkRender2Fenster, SplineRadialAndTwoPolygonGradients)
{
    struct Tprobe {
        QPoint wo;
        QRgb farbe; // 0: the surface as it was
    };
    struct Tzeile {
        const char* was;
        const char* knopf;
        std::vector<std::vector<QPoint>> klicks; // each outline ended by leaving the surface
        int art, parameter;
        std::vector<Tprobe> proben;
    };
    const QRgb blau = qRgb(0, 0, 255), rot = qRgb(255, 0, 0);
    auto ring = [](QPoint m, double r, int n, double start) {
        std::vector<QPoint> p;
        for (int i = 0; i < n; ++i) {
            const double w = (start + 360.0 * i / n) * M_PI / 180;
            p.push_back(m + QPoint(int(std::lround(r * std::cos(w))), -int(std::lround(r * std::sin(w)))));
        }
        return p;
    };
    std::vector<QPoint> spline = ring({120, 130}, 90, 5, 90);
    const std::vector<QPoint> dreieck = ring({400, 130}, 100, 3, 90), viereck = ring({400, 140}, 30, 4, 45);
    const std::vector<QPoint> gross = ring({120, 400}, 100, 4, 45), klein = ring({120, 400}, 25, 3, 90);
    const std::vector<QPoint> zwoelf_a = ring({540, 420}, 80, 12, 0), zwoelf_b = ring({540, 420}, 20, 12, 15);
    const Tzeile zeilen[] = {
        {"spline", "ToolButton151", {spline, {{120, 130}}}, 4, 0,
         // Towards the control point at 234 degrees: the curve passes well
         // inside it (a polygon would reach it).
         {{{82, 182}, blau}, {{120, 130}, rot}, {{71, 198}, 0}}},
        {"radial", "ToolButton150", {{{330, 400}, {410, 400}, {345, 395}, {360, 395}}}, 6, 0,
         {{{330, 400 + 78}, blau}, {{252, 400}, blau}, {{345, 395}, rot}, {{330, 400 + 84}, 0}}},
        {"triangle onto a square", "ToolButton197", {dreieck, viereck}, 7, 3,
         {{{400, 130 - 96}, blau}, {{400, 140}, rot}, {{400, 130 - 104}, 0}}},
        {"square onto a triangle", "ToolButton197", {gross, klein}, 7, 4,
         {{gross[0] + QPoint(-4, 4), blau}, {{120, 400}, rot}, {gross[0] + QPoint(4, -4), 0}}},
        {"twelve corners onto twelve", "ToolButton197", {zwoelf_a, zwoelf_b}, 7, 12,
         {{{540 + 77, 420}, blau}, {{540, 420}, rot}, {{540 + 84, 420}, 0}}},
    };
    pw.linienfarbe = 0xFF0000;   // blue
    pw.flaechenfarbe = 0x0000FF; // red
    knopf_klicken("Toolbutton164");
    auto* leiste = fenster->findChild<fenster::TVerlaufpanel*>();
    ASSERT_NE(leiste, nullptr);
    klicken(leiste->vRGB);
    const QImage leer = flaeche();
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        knopf_klicken(z.knopf);
        const int32_t vorher = letzter_verlauf();
        for (size_t g = 0; g < z.klicks.size(); ++g) {
            for (const QPoint& k : z.klicks[g]) klick(k.x(), k.y());
            // The pointer leaving the surface ends an outline.
            if (g + 1 < z.klicks.size() || z.art == 7) fenster->funktionsabbruch();
        }
        const int32_t p = letzter_verlauf();
        ASSERT_GT(p, vorher);
        EXPECT_EQ(model::polygon_datensatz(p)->verlaufsart, z.art);
        // The first polygon's corner count.
        if (z.art == 7) {
            EXPECT_EQ(model::polygon_datensatz(p)->verlaufsparameter, z.parameter);
        }
    }
    const QImage b = flaeche();
    auto nahe = [](QRgb a, QRgb e) {
        return std::abs(qRed(a) - qRed(e)) <= 40 && std::abs(qGreen(a) - qGreen(e)) <= 40 &&
               std::abs(qBlue(a) - qBlue(e)) <= 40;
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        for (const Tprobe& pr : z.proben) {
            const QRgb ist = b.pixel(pr.wo), soll = pr.farbe ? pr.farbe : leer.pixel(pr.wo);
            EXPECT_TRUE(nahe(ist, soll)) << pr.wo.x() << "," << pr.wo.y() << ": " << std::hex << ist << " not "
                                         << soll;
        }
    }
    EXPECT_EQ(unterschiede(gespeichert_und_geladen("verlaeufe.drz"), b), 0);
}

// A value typed for one picked dimension shows as typed, in the display unit
// and the user's separator: a length gets its decimals and signs, angles
// their signs, "º" and texts, an arc length stands alone.
TEST_F(WalkRender2Fenster, TypedValuesOfLengthAngleAndArcDimensions)
{
    struct Tzeile {
        const char* was;
        const char* werkzeug;
        std::vector<QPoint> klicks;
        QPoint doppelklick;
        const char* wert;
        QString text; // "." stands for the locale's separator
    };
    const Tzeile zeilen[] = {
        {"length", "ToolButton92", {{80, 120}, {260, 120}, {170, 150}}, {170, 150}, "12.5",
         QStringLiteral("vor M~12.50")},
        {"angle with symbol", "ToolButton103", {{400, 200}, {300, 100}, {520, 60}}, {540, 60}, "45",
         QStringLiteral("vor ~45\u00BA nach")},
        {"arc length", "ToolButton69", {{160, 310}, {160, 290}}, {160, 290}, "12.5", QStringLiteral("12.5")},
        {"angle with arc", "ToolButton203", {{400, 300}, {300, 200}, {350, 250}}, {367, 276}, "45.5",
         QStringLiteral("vor ~45.5\u00BA nach")},
    };
    // The lines the angles are measured between, and the arc.
    linie_mit_der_maus(300, 200, 460, 200);
    linie_mit_der_maus(300, 200, 300, 60);
    linie_mit_der_maus(300, 300, 460, 300);
    linie_mit_der_maus(300, 300, 300, 160);
    model::schritt_beginnen();
    model::bogen_hinzufuegen(0, 160, 400, 90, 90, 45, 135, 0);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        const int32_t vorher = letzte_bemassung();
        knopf("Toolbutton167");
        knopf(z.werkzeug);
        for (const QPoint& k : z.klicks) klick(k.x(), k.y());
        messen::messen_abbruch();
        const int32_t p = letzte_bemassung();
        ASSERT_GT(p, vorher);
        doppelklick(z.doppelklick, [&](TVermassung& d) {
            eintippen(d, kind<QLineEdit>(d, "Edit6"), getippt(z.wert));
            kind<QRadioButton>(d, "RadioButton11")->click();
            for (const char* name : {"CheckBox11", "CheckBox13", "CheckBox16", "CheckBox17", "CheckBox10"})
                if (!kind<QCheckBox>(d, name)->isChecked()) kind<QCheckBox>(d, name)->click();
            eintippen(d, kind<QLineEdit>(d, "Edit9"), QStringLiteral("vor"));
            eintippen(d, kind<QLineEdit>(d, "Edit10"), QStringLiteral("nach"));
        });
        const int32_t q = letzte_bemassung();
        const auto a = aufzeichnen(q);
        EXPECT_EQ(texte(a).value(0).toStdString(), getippt(z.text.toLatin1().constData()).toStdString())
            << a.beschreibungen().join(QStringLiteral(" | ")).toStdString();
    }
}

// "Strecken messen mit manueller Höhenangabe": the opening height typed in
// its dialog in the display unit shows under the second dimension line as
// typed, in the user's separator.
TEST_F(WalkRender2Fenster, OpeningHeightShowsAsTyped)
{
    bool gezeigt = false;
    im_dialog<TEingabefenster>(
        [&](TEingabefenster& d) {
            eintippen(d, d.Edit1, getippt("2.01"));
            klicken(d.Button1);
        },
        &gezeigt);
    const int32_t vorher = letzte_bemassung();
    knopf("Toolbutton167");
    tools::werkzeugknopf_druecken(QStringLiteral("ToolButton186"));
    for (const QPoint& k : {QPoint(150, 250), QPoint(350, 250), QPoint(250, 290)}) klick(k.x(), k.y());
    messen::messen_abbruch();
    ASSERT_TRUE(gezeigt);
    const int32_t p = letzte_bemassung();
    ASSERT_GT(p, vorher);
    const model::tmessdaten* m = model::bemassung_datensatz(p);
    ASSERT_EQ(m->darstellungsart, 1) << "the opening height's dimension";
    const auto a = aufzeichnen(p);
    EXPECT_EQ(texte(a).value(0).toStdString(), getippt("2.01").toStdString()) << a.beschreibungen().join(QStringLiteral(" | ")).toStdString();
}

// A level mark whose symbol size is 0 (the default: a triangle of 4 mm
// side) keeps it when its dialog is confirmed without touching the size
// field, though the field allows 1 to 25 only; a size typed there is taken.
TEST_F(WalkRender2Fenster, LevelMarkKeepsItsDefaultSymbolSizeThroughItsDialog)
{
    struct Tzeile {
        const char* was;
        const char* getippt; // nullptr: the field left as shown
        double groesse;
    };
    const Tzeile zeilen[] = {
        {"size field left as shown", nullptr, 0},
        {"size typed", "6", 6},
        {"size typed below the range", "0.5", 1},
    };
    pw.bemassungseinstellungen.symbolgroesse = 0;
    int x = 80;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        ASSERT_GT(bemassen("ToolButton170", {{x, 300}, {x, 250}, {x + 60, 230}}), 0);
        doppelklick({x + 30, 250}, [&](TVermassung& d) {
            d.findChild<QTabWidget*>()->setCurrentIndex(1);
            EXPECT_EQ(kind<QLineEdit>(d, "FSpinEdit4")->text(), QStringLiteral("0"));
            if (z.getippt) eintippen(d, kind<QLineEdit>(d, "FSpinEdit4"), getippt(z.getippt));
        });
        const model::tmessdaten* m = model::bemassung_datensatz(letzte_bemassung());
        EXPECT_EQ(m->stil.symbolgroesse, z.groesse);
        // The triangle's side: 4 mm for the default size.
        const auto a = aufzeichnen(letzte_bemassung());
        const platform::Aufruf* dreieck = nullptr;
        for (const auto* c : a.auswahl(Aufrufart::polylinie))
            if (c->punkte.size() == 4u) dreieck = c;
        ASSERT_NE(dreieck, nullptr);
        EXPECT_NEAR(std::abs(dreieck->punkte[2].x() - dreieck->punkte[1].x()),
                    (z.groesse == 0 ? 4 : z.groesse) / pw.zoomfaktor, 1.0);
        x += 180;
    }
}

} // namespace
