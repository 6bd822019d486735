// Dimensions, gradients and pictures as a user makes them in the running
// window, drawn back through the renderer onto a recording canvas.

#include "walk_render_test.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QRadioButton>
#include <QImage>
#include <cmath>

#include "forms/panel_anschluesse.h"
#include "forms/panel_verlauf.h"
#include "mainwindow/fensteranschluesse.h"
#include "measure/messen.h"
#include "model/auswahl.h"
#include "model/attribute.h"
#include "model/bemassung.h"
#include "model/ebenen.h"
#include "model/elementzugriff.h"
#include "model/informationsanschluesse.h"
#include "model/elementdaten.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/treffer.h"
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/farbe.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "render/renderer.h"
#include "tools/forms/verlaufinformation_form.h"
#include "tools/werkzeugpalette.h"

using model::pw;
using platform::Aufrufart;

namespace {

class WalkRenderFenster : public Renderwalk {
protected:
    // A circular gradient drawn with its tool about (x, y); its kind byte.
    int kreisverlauf(int x, int y)
    {
        knopf_klicken("Toolbutton164");
        knopf_klicken("ToolButton149");
        const int32_t vorher = letzter_verlauf();
        klick(x, y);
        klick(x + 40, y);
        const int32_t p = letzter_verlauf();
        return p > vorher ? model::polygon_datensatz(p)->verlaufsart : -1;
    }
};

// A half circle's two radial lines lie on one line, so they have no single
// intersection: the arc-length dimension takes the middle of the chord between
// the arc's ends as its centre, at every tilt of the half circle.
TEST_F(WalkRenderFenster, ArcLengthOfAHalfCircleIsCentredOnItsChord)
{
    struct Tzeile {
        const char* was;
        float anfang;
        double mx, my;
    };
    const Tzeile zeilen[] = {
        {"lying flat", 0, 110, 150},
        {"standing upright", 90, 300, 150},
        {"tilted by 30 degrees", 30, 490, 150},
        {"tilted by 123 degrees", 123, 110, 400},
        {"tilted by 259 degrees", 259, 300, 400},
    };
    bereit();
    pw.fangen_aktiv = 0;
    pw.masszahl_manuell = 0;
    pw.bemassungseinstellungen.nachkommastellen = 2;
    const double r = 60;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        const double mx = z.mx, my = z.my;
        model::schritt_beginnen();
        model::bogen_hinzufuegen(0, mx, my, r, r, z.anfang, z.anfang + 180, 0);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        fenster->Figurzeichnen();
        const int32_t vorher = letzte_bemassung();
        knopf("Toolbutton167");
        knopf("ToolButton69"); // arc length
        const double mitte = (z.anfang + 90) * M_PI / 180;
        const QPoint auf = sicht(mx + r * std::cos(mitte), my - r * std::sin(mitte));
        const QPoint aussen = sicht(mx + (r + 25) * std::cos(mitte), my - (r + 25) * std::sin(mitte));
        klick(auf.x(), auf.y());
        klick(aussen.x(), aussen.y());
        messen::messen_abbruch();
        const int32_t p = letzte_bemassung();
        ASSERT_GT(p, vorher);
        ASSERT_EQ(model::bemassung_datensatz(p)->masstyp, 11);
        const auto a = aufzeichnen(p);
        // Half the circumference, in millimetres at the drawing's scale.
        const QString erwartet = QString::number(M_PI * r * pw.zoomfaktor * pw.einheitenfaktor * pw.massstab, 'f', 2);
        EXPECT_EQ(texte(a).value(0), erwartet) << a.beschreibungen().join(" | ").toStdString();
        // Selected, its frame stays about the half circle (it spanned the world origin).
        model::auswahlmarke_setzen(p, 1);
        model::auswahl_auswerten();
        const auto& box = pw.auswahlrahmen;
        const double wx = mx * pw.zoomfaktor + pw.versatz_x, wy = my * pw.zoomfaktor + pw.versatz_y;
        const double weiteste = std::max({std::fabs(box.min_x - wx), std::fabs(box.max_x - wx),
                                          std::fabs(box.min_y - wy), std::fabs(box.max_y - wy)});
        EXPECT_LT(weiteste, 2 * r * pw.zoomfaktor);
        model::auswahl_aufheben(pw.funktionsnummer);
    }
}

// Level marks made with the two level tools: the sign follows where the mark
// lies against its reference point, a reference level is added to or taken
// from the height, the symbol side is where the user puts it, the shell mark
// fills its symbol; computed values take the locale's separator.
TEST_F(WalkRenderFenster, LevelMarksShowTheirSignedHeightAndSymbol)
{
    struct Tzeile {
        const char* was;
        const char* werkzeug;
        int markiert_y; // the reference point lies at y 300
        int symbol_y;   // the level line lies at the marked height
        double bezug;   // reference level in mm
        bool kreuz;
        QString text;
        bool gefuellt;
        bool oben;
        uint8_t modus = 2;
    };
    bereit();
    pw.fangen_aktiv = 0;
    pw.masszahl_manuell = 0;
    standardstil();
    const double j = mass(50), eins = 1000 * pw.einheitenfaktor;
    const uint8_t einheit = pw.einheit;
    const double faktor = pw.einheitenfaktor;
    const QString hoch = QStringLiteral("+") + zahl(j), tief = QStringLiteral("-") + zahl(j);
    const QString null = QString(QChar(0x00B1)) + zahl(0);
    const Tzeile zeilen[] = {
        {"finished, above the reference, symbol above", "ToolButton170", 250, 230, 0, false, hoch, false, true},
        {"finished, below the reference, symbol below", "ToolButton170", 350, 380, 0, false, tief, false, false},
        {"finished, at the reference height", "ToolButton170", 300, 280, 0, false, null, false, true},
        {"shell, above the reference, symbol below", "ToolButton171", 250, 270, 0, false, hoch, true, false},
        {"reference level, above", "ToolButton170", 250, 230, 1000, false, zahl(eins + j), false, true},
        {"reference level, below", "ToolButton170", 350, 330, 1000, false, zahl(eins - j), false, true},
        {"crosshair, finished", "ToolButton170", 250, 230, 0, true, hoch, false, true},
        {"crosshair, shell", "ToolButton171", 350, 330, 0, true, tief, true, true},
        {"centimetres with two decimals", "ToolButton170", 250, 230, 0, false,
         QStringLiteral("+") + zahl(50 * pw.zoomfaktor * 0.1 * pw.massstab), false, true, 7},
    };
    int x = 40, y0 = 0;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        pw.bemassungseinstellungen.bezugshoehe = z.bezug;
        pw.bemassungseinstellungen.nachkommastellen = z.modus;
        pw.kotendarstellung_neu = z.kreuz ? 1 : 0;
        const int32_t p = bemassen(z.werkzeug, {{x, 300 + y0}, {x, z.markiert_y + y0}, {x + 60, z.symbol_y + y0}});
        ASSERT_GT(p, 0);
        const auto a = aufzeichnen(p);
        const QString alle = a.beschreibungen().join(" | ");
        EXPECT_EQ(texte(a).value(0), z.text) << alle.toStdString();
        // The centimetres hold for this one mark only.
        EXPECT_EQ(pw.einheit, einheit);
        EXPECT_EQ(pw.einheitenfaktor, faktor);
        const QPoint fuss(x + 60, z.markiert_y + y0);
        if (z.kreuz) {
            // The circle about the foot on the level line; the shell fills two quarters.
            ASSERT_EQ(a.anzahl(Aufrufart::ellipse), 1) << alle.toStdString();
            const auto* k = a.auswahl(Aufrufart::ellipse).at(0);
            EXPECT_EQ(QPoint((k->kasten.links + k->kasten.rechts) / 2, (k->kasten.oben + k->kasten.unten) / 2), fuss);
            // Symbol size 0: a circle of 2 mm radius.
            EXPECT_NEAR(k->kasten.breite(), 4 / pw.zoomfaktor, 1.0);
            EXPECT_EQ(a.anzahl(Aufrufart::bogen) > 0, z.gefuellt) << alle.toStdString();
        } else {
            // The triangle: its apex on the level line, its base on the symbol's side.
            const platform::Aufruf* dreieck = nullptr;
            for (const auto* c : a.auswahl(z.gefuellt ? Aufrufart::polygon : Aufrufart::polylinie))
                if (c->punkte.size() == (z.gefuellt ? 3u : 4u)) dreieck = c;
            ASSERT_NE(dreieck, nullptr) << alle.toStdString();
            EXPECT_EQ(dreieck->punkte[0], fuss);
            EXPECT_EQ(dreieck->punkte[1].y() < fuss.y(), z.oben);
            // Symbol size 0: an equilateral triangle of 4 mm side.
            EXPECT_NEAR(std::abs(dreieck->punkte[2].x() - dreieck->punkte[1].x()), 4 / pw.zoomfaktor, 1.0);
            EXPECT_NEAR(std::abs(dreieck->punkte[1].y() - fuss.y()), 2 * std::sqrt(3.0) / pw.zoomfaktor, 1.0);
        }
        x += 140;
        if (x > 500) x = 40, y0 = 60;
    }
}

// Angles measured between two lines with the angle tools: the value follows
// counter-clockwise from the first line picked, "º" stands after it, a
// computed value takes the locale's separator, the architect's number style
// shows two decimals, and "~" stands once before the value.
TEST_F(WalkRenderFenster, AngleDimensionsBetweenTwoLines)
{
    struct Tzeile {
        const char* was;
        const char* werkzeug;
        QPoint erste, zweite; // picks on the two lines
        uint8_t modus, keine_nullen, circa;
        QString text;
    };
    bereit();
    pw.fangen_aktiv = 0;
    pw.masszahl_manuell = 0;
    standardstil();
    // Two lines meeting at (200, 300): one to the right, one upwards.
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 200, 300, 400, 300);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    model::linie_hinzufuegen(0, 200, 300, 200, 100);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    fenster->Figurzeichnen();
    const QString grad = QStringLiteral("\u00BA ");
    const QPoint rechts(350, 300), hoch(200, 150);
    const Tzeile zeilen[] = {
        {"with symbol, right leg first", "ToolButton103", rechts, hoch, 2, 0, 0, zahl(90) + grad},
        {"with symbol, upper leg first", "ToolButton103", hoch, rechts, 2, 0, 0, zahl(270) + grad},
        {"with arc, right leg first", "ToolButton203", rechts, hoch, 2, 0, 0, zahl(90) + grad},
        {"with arc, upper leg first", "ToolButton203", hoch, rechts, 2, 0, 0, zahl(270) + grad},
        {"with symbol, architect's style", "ToolButton103", rechts, hoch, 4, 0, 0, zahl(90) + grad},
        {"with arc, architect's style", "ToolButton203", rechts, hoch, 4, 0, 0, zahl(90) + grad},
        {"with symbol, no trailing zeros", "ToolButton103", rechts, hoch, 3, 1, 0, QStringLiteral("90") + grad},
        {"with symbol, about", "ToolButton103", rechts, hoch, 2, 0, 1, QStringLiteral("~") + zahl(90) + grad},
        {"with arc, about", "ToolButton203", rechts, hoch, 2, 0, 1, QStringLiteral("~") + zahl(90) + grad},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        auto& w = pw.bemassungseinstellungen;
        w.nachkommastellen = z.modus;
        w.keine_nullen = z.keine_nullen;
        w.zeichen_circa = z.circa;
        const int32_t p = bemassen(z.werkzeug, {z.erste, z.zweite, {260, 240}});
        ASSERT_GT(p, 0);
        const auto a = aufzeichnen(p);
        EXPECT_EQ(texte(a).value(0), z.text) << a.beschreibungen().join(" | ").toStdString();
    }
}

// The terminator kind of the dimension settings, as every new dimension takes
// it: arrows closed or filled, oblique strokes, circles, or nothing.
TEST_F(WalkRenderFenster, TerminatorKindsOfANewLengthDimension)
{
    struct Tzeile {
        const char* was;
        uint8_t art, gefuellt;
        Aufrufart aufruf;
        int anzahl;
        float groesse = 3;
    };
    const Tzeile zeilen[] = {
        {"filled arrows", 0, 1, Aufrufart::polygon, 2},
        {"open arrows", 0, 0, Aufrufart::polylinie, 2},
        {"arrows with the flag 2 are filled", 0, 2, Aufrufart::polygon, 2},
        {"arrows of size 0 still stand at the ends", 0, 1, Aufrufart::polygon, 2, 0},
        {"oblique strokes", 1, 1, Aufrufart::linie, 2},
        {"filled circles", 2, 1, Aufrufart::ellipse, 2},
        {"circles with the flag 2", 2, 2, Aufrufart::ellipse, 2},
        {"none", 3, 1, Aufrufart::ellipse, 0},
    };
    bereit();
    pw.fangen_aktiv = 0;
    pw.masszahl_manuell = 0;
    standardstil();
    int y = 40;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        auto& w = pw.bemassungseinstellungen;
        w.begrenzungsart = z.art;
        w.begrenzung_gefuellt = z.gefuellt;
        w.begrenzungsgroesse = z.groesse;
        const int32_t p = bemassen("ToolButton92", {{100, y}, {400, y}, {250, y + 30}});
        ASSERT_GT(p, 0);
        const auto a = aufzeichnen(p);
        const QString alle = a.beschreibungen().join(" | ");
        if (z.art == 0) {
            int n = 0;
            for (const auto* c : a.auswahl(z.aufruf))
                if (c->punkte.size() == (z.gefuellt ? 3u : 4u)) ++n;
            EXPECT_EQ(n, z.anzahl) << alle.toStdString();
            // The tips stand on the dimension line's ends.
            for (const auto* c : a.auswahl(z.aufruf)) {
                if (c->punkte.size() == (z.gefuellt ? 3u : 4u)) {
                    EXPECT_TRUE(c->punkte[1] == QPoint(100, y + 30) || c->punkte[1] == QPoint(400, y + 30))
                        << alle.toStdString();
                }
            }
        } else if (z.art == 1) {
            // Two short strokes besides the dimension line and extension lines.
            int n = 0;
            for (const auto* c : a.auswahl(Aufrufart::linie))
                if (c->punkte.size() == 2 && c->punkte[0].x() != c->punkte[1].x() &&
                    c->punkte[0].y() != c->punkte[1].y())
                    ++n;
            EXPECT_EQ(n, z.anzahl) << alle.toStdString();
        } else {
            EXPECT_EQ(a.anzahl(Aufrufart::ellipse), z.anzahl) << alle.toStdString();
            EXPECT_EQ(a.anzahl(Aufrufart::polygon), 0) << alle.toStdString();
            // A circle is filled for the flag 1 only.
            for (const auto* c : a.auswahl(Aufrufart::ellipse))
                EXPECT_EQ(c->pinselstil == platform::Pinselstil::voll, z.gefuellt == 1);
        }
        y += 64;
    }
}

// The font of a new dimension's value follows the dimension settings: the
// text style's bold, italic and underline, the text height in pixels at the
// view's zoom, and a face name cut to its first 31 characters.
TEST_F(WalkRenderFenster, DimensionValueFontFollowsTheSettings)
{
    struct Tzeile {
        const char* was;
        uint8_t textstil;
        QString name;
        int gewicht;
        uint8_t kursiv, unterstrichen;
        QString gezeigt;
    };
    const QString lang = QStringLiteral("Eine Schrift mit vierzig Zeichen im Na");
    const QString lang40 = lang + QStringLiteral("me");
    ASSERT_EQ(lang40.size(), 40);
    const Tzeile zeilen[] = {
        {"plain", 0, QStringLiteral("Arial"), 400, 0, 0, QStringLiteral("Arial")},
        {"bold", 1, QStringLiteral("Arial"), 700, 0, 0, QStringLiteral("Arial")},
        {"italic", 2, QStringLiteral("Arial"), 400, 1, 0, QStringLiteral("Arial")},
        {"underlined", 4, QStringLiteral("Arial"), 400, 0, 1, QStringLiteral("Arial")},
        {"a face name of 40 characters", 0, lang40, 400, 0, 0, lang40.left(31)},
    };
    bereit();
    pw.fangen_aktiv = 0;
    pw.masszahl_manuell = 0;
    standardstil();
    int y = 80;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        auto& w = pw.bemassungseinstellungen;
        w.textstil = z.textstil;
        w.schriftname = z.name;
        const int32_t p = bemassen("ToolButton92", {{100, y}, {400, y}, {250, y + 30}});
        ASSERT_GT(p, 0);
        const auto a = aufzeichnen(p);
        ASSERT_FALSE(a.auswahl(Aufrufart::text).empty());
        const platform::Logfont& f = a.auswahl(Aufrufart::text).at(0)->schrift;
        EXPECT_EQ(f.gewicht, z.gewicht);
        EXPECT_EQ(f.kursiv, z.kursiv);
        EXPECT_EQ(f.unterstrichen, z.unterstrichen);
        EXPECT_EQ(f.durchgestrichen, 0);
        EXPECT_EQ(f.schriftname, z.gezeigt);
        EXPECT_EQ(f.hoehe, -std::max(1, int(std::lround(w.texthoehe * 1.38 / pw.zoomfaktor))));
        y += 70;
    }
}

// Drawing the gradients of the drawing leaves the colour model the user chose
// in the gradient bar alone: the next gradient drawn takes the bar's choice,
// not that of the gradient drawn last.
TEST_F(WalkRenderFenster, RedrawKeepsTheGradientBarsColourModel)
{
    struct Tzeile {
        const char* was;
        bool alt_hls, alt_gegen; // the gradient already in the drawing
        bool neu_hls, neu_gegen; // the bar's choice afterwards
        int neu_byte;
    };
    const Tzeile zeilen[] = {
        {"HLS gradient drawn, RGB chosen", true, false, false, false, 5},
        {"HLS counter-clockwise drawn, HLS chosen", true, true, true, false, 55},
        {"RGB drawn, HLS chosen", false, false, true, false, 55},
        {"RGB drawn, HLS counter-clockwise chosen", false, false, true, true, 155},
    };
    bereit();
    pw.fangen_aktiv = 0;
    knopf_klicken("Toolbutton164");
    auto* leiste = fenster->findChild<fenster::TVerlaufpanel*>();
    ASSERT_NE(leiste, nullptr);
    auto waehlen = [&](bool hls, bool gegen) {
        klicken(hls ? leiste->vHLS : leiste->vRGB);
        if (hls && leiste->CheckBox9->isChecked() != gegen) klicken(leiste->CheckBox9);
    };
    int x = 80;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        waehlen(z.alt_hls, z.alt_gegen);
        ASSERT_EQ(kreisverlauf(x, 150), 5 + (z.alt_hls ? 50 : 0) + (z.alt_gegen ? 100 : 0));
        waehlen(z.neu_hls, z.neu_gegen);
        fenster->Figurzeichnen();
        QApplication::processEvents();
        EXPECT_EQ(leiste->vHLS->isChecked(), z.neu_hls);
        EXPECT_EQ(pw.verlauf_hls, z.neu_hls ? 1 : 0);
        EXPECT_EQ(kreisverlauf(x, 350), z.neu_byte);
        x += 130;
    }
}

// A linear gradient from blue to red drawn with its tool: the middle of the
// strip shows the colour the bar's colour model gives there, and both ends
// show the two colours.
TEST_F(WalkRenderFenster, LinearGradientRunsThroughTheChosenColourModel)
{
    struct Tzeile {
        const char* was;
        bool hls, gegen;
        QRgb mitte; // halfway; the bands step, so each channel within 16
    };
    const Tzeile zeilen[] = {
        {"RGB: halfway between the channels", false, false, qRgb(127, 0, 127)},
        {"HLS: through magenta", true, false, qRgb(255, 1, 255)},
        {"HLS the other way round: through green", true, true, qRgb(1, 255, 1)},
    };
    bereit();
    pw.fangen_aktiv = 0;
    pw.fadenkreuz_gross = 0;
    pw.linienfarbe = 0xFF0000;   // blue
    pw.flaechenfarbe = 0x0000FF; // red
    knopf_klicken("Toolbutton164");
    auto* leiste = fenster->findChild<fenster::TVerlaufpanel*>();
    ASSERT_NE(leiste, nullptr);
    int y = 120;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        klicken(z.hls ? leiste->vHLS : leiste->vRGB);
        if (z.hls && leiste->CheckBox9->isChecked() != z.gegen) klicken(leiste->CheckBox9);
        knopf_klicken("ToolButton86");
        klick(100, y);
        klick(400, y);
        klick(250, y - 60);
        ASSERT_GT(letzter_verlauf(), 0);
        fenster->Figurzeichnen();
        QApplication::processEvents();
        const QImage& b = fenster->Zeichenflaeche()->bild();
        auto nahe = [](QRgb a, QRgb e) {
            return std::abs(qRed(a) - qRed(e)) <= 16 && std::abs(qGreen(a) - qGreen(e)) <= 16 &&
                   std::abs(qBlue(a) - qBlue(e)) <= 16;
        };
        const QRgb mitte = b.pixel(250, y - 30), anfang = b.pixel(101, y - 30), ende = b.pixel(398, y - 30);
        EXPECT_TRUE(nahe(mitte, z.mitte)) << std::hex << mitte;
        EXPECT_TRUE(nahe(anfang, qRgb(0, 0, 255))) << std::hex << anfang;
        EXPECT_TRUE(nahe(ende, qRgb(255, 0, 0))) << std::hex << ende;
        y += 150;
    }
}

// The gradient properties dialog opened on a stored HLS gradient that runs
// the other way round, half transparent, on the second sub-layer: the
// controls show the element, the preview shows its colours, the end colour
// and the sub-layer chosen go into the element with OK while the current
// sub-layer stays, help opens its topic.
TEST_F(WalkRenderFenster, GradientDialogShowsAndWritesBackTheStoredGradient)
{
    bereit();
    pw.fangen_aktiv = 0;
    const int32_t p0 = kreisverlauf(300, 300);
    ASSERT_GT(p0, 0);
    const int32_t p = letzter_verlauf();
    model::verlaufsart_setzen(p, 5, 1, 1);
    model::transparenz_setzen(p, 128);
    model::verlaufsfarben_setzen(p, 0xFF0000, 0x0000FF);
    model::objekt_unterebene_setzen(p, 2);
    uint8_t ebene = 0;
    model::ebene_lesen(p, ebene);
    pw.unterebenennamen[ebene][1] = QStringLiteral("Rohbau");
    pw.unterebenennamen[ebene][2] = QStringLiteral("Ausbau");
    pw.unterebenennamen[ebene][3] = QStringLiteral("Möbel");
    pw.aktuelle_unterebene = 1;
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    fenster::panelanschluesse().farbe_waehlen = [](TColor) { return std::optional<TColor>(0x00FF00); };
    const int32_t schritt = pw.undoschritt;
    bool gezeigt = false;
    im_dialog<tools::TVerlaufinformation>(
        [&](tools::TVerlaufinformation& d) {
            EXPECT_TRUE(d.vHLS->isChecked());
            EXPECT_TRUE(d.CheckBox9->isVisible());
            EXPECT_TRUE(d.CheckBox9->isChecked());
            EXPECT_EQ(d.SpinEdit2->value(), 50);
            EXPECT_EQ(d.EbenenBox->currentText(), QStringLiteral("Ausbau"));
            EXPECT_EQ(pw.verlauf_hls, 1);
            EXPECT_EQ(pw.verlauf_gegenuhrzeigersinn, 1);
            // The preview runs from the start colour (blue) to the end colour (red).
            const QImage v = d.verlaufpaintbox->grab().toImage();
            const int y = v.height() / 2;
            // (HLS takes blue through lightness 128: one step of rounding.)
            EXPECT_LT(qRed(v.pixel(0, y)), 5);
            EXPECT_GT(qBlue(v.pixel(0, y)), 250);
            EXPECT_GT(qRed(v.pixel(v.width() - 1, y)), 200);
            EXPECT_LT(qBlue(v.pixel(v.width() - 1, y)), 40);
            klicken(d.BitBtn3);
            klicken(d.Shape2);
            EXPECT_EQ(pw.flaechenfarbe, 0x00FF00u);
            d.EbenenBox->setCurrentIndex(2);
            klicken(d.BitBtn1);
        },
        &gezeigt);
    model::informationsanschluesse().verlaufinformation_zeigen(p);
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(themen, std::vector<int>{533});
    EXPECT_EQ(pw.fadenkreuz_ungueltig, 1);
    const int32_t q = letzter_verlauf();
    TColor f1 = 0, f2 = 0;
    model::verlaufsfarben_lesen(q, f1, f2);
    EXPECT_EQ(f1, 0xFF0000u);
    EXPECT_EQ(f2, 0x00FF00u);
    EXPECT_EQ(model::polygon_datensatz(q)->verlaufsart, 155);
    uint8_t t = 0, u = 0;
    model::transparenz_lesen(q, t);
    EXPECT_EQ(t, 128);
    model::unterebene_lesen(q, u);
    EXPECT_EQ(u, 3);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    EXPECT_EQ(pw.undoschritt, schritt + 1);
}

// A picture, left half red and right half blue with a green block in its
// bottom left quarter, imported through the window and placed straight,
// turned and mirrored (its first corner on the right): each half shows where
// its corners put it, and the parts of a turned picture's box outside the
// picture keep the sheet's white. A PNG with an alpha channel is a
// transparent picture: while transparency is not shown, the colour of its
// bottom left pixel (the green) is left out; while it is shown, the alpha
// picture decides.
TEST_F(WalkRenderFenster, PicturePlacedStraightTurnedAndMirrored)
{
    auto malen = [](QImage& b) {
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 300; ++x)
                b.setPixel(x, y, x < 75 && y >= 75 ? qRgb(0, 255, 0) : x < 150 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    };
    QImage deckend(300, 150, QImage::Format_RGB32), mit_alpha(300, 150, QImage::Format_ARGB32);
    malen(deckend);
    malen(mit_alpha);
    mit_alpha.setPixel(299, 0, qRgba(0, 0, 255, 100)); // one see-through pixel far from the probes
    const QString datei_deckend = pfad(QStringLiteral("haelften.bmp")), datei_alpha = pfad(QStringLiteral("alpha.png"));
    ASSERT_TRUE(deckend.save(datei_deckend));
    ASSERT_TRUE(mit_alpha.save(datei_alpha));
    bereit();
    pw.fangen_aktiv = 0;
    QString datei;
    fenster::fensteranschluesse().bilddialog = [&](const QString&, const QString&, const QString&, int&) {
        return datei;
    };
    // The picture's top left corner at the surface point (150, 200).
    const double x0 = 150 * pw.zoomfaktor + pw.versatz_x, y0 = 200 * pw.zoomfaktor + pw.versatz_y;
    const double w = 300 * pw.zoomfaktor, h = 150 * pw.zoomfaktor;
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    const model::Tbildecken gerade{x0, y0, x0 + w, y0, x0, y0 + h};
    const model::Tbildecken gedreht{x0, y0, x0 + w * c, y0 - w * s, x0 + h * s, y0 + h * c};
    const model::Tbildecken gespiegelt{x0 + w, y0, x0, y0, x0 + w, y0 + h};
    const QRgb rot = 0xFF0000, blau = 0x0000FF, gruen = 0x00FF00;
    struct Tzeile {
        const char* was;
        bool alpha;
        bool anzeigen; // transparency shown
        model::Tbildecken ecken;
        bool turned;
        bool block; // the green block shows; else what lies beneath it
    };
    const Tzeile zeilen[] = {
        {"opaque, straight", false, true, gerade, false, true},
        {"opaque, turned by 30 degrees", false, true, gedreht, true, true},
        {"opaque, mirrored", false, true, gespiegelt, false, true},
        {"transparent, straight, transparency hidden", true, false, gerade, false, false},
        {"transparent, turned, transparency hidden", true, false, gedreht, true, false},
        {"transparent, mirrored, transparency hidden", true, false, gespiegelt, false, false},
        {"transparent, straight, transparency shown", true, true, gerade, false, true},
        {"transparent, turned, transparency shown", true, true, gedreht, true, true},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        datei = z.alpha ? datei_alpha : datei_deckend;
        knopf("Bitmap2");
        const int32_t p = pw.einfuegeposition;
        ASSERT_EQ(model::objektart_lesen(p), model::art_bild);
        pw.transparenz_anzeigen = z.anzeigen ? 1 : 0;
        model::auswahl_aufheben(pw.funktionsnummer);
        // What the surface shows without the picture.
        model::bitmap_eckpunkte_setzen(p, {-5000, -5000, -4990, -5000, -5000, -4990});
        fenster->Figurzeichnen();
        QApplication::processEvents();
        const QImage leer = fenster->Zeichenflaeche()->bild().copy();
        model::bitmap_eckpunkte_setzen(p, z.ecken);
        fenster->Figurzeichnen();
        QApplication::processEvents();
        const QImage& b = fenster->Zeichenflaeche()->bild();
        const auto& e = z.ecken;
        // The surface pixel of the picture's point (u, v), each 0..1.
        auto bei = [&](double u, double v) {
            const double x = e.p0x + u * (e.p1x - e.p0x) + v * (e.p2x - e.p0x);
            const double y = e.p0y + u * (e.p1y - e.p0y) + v * (e.p2y - e.p0y);
            return b.pixel(model::sicht_x(x), model::sicht_y(y)) & 0xFFFFFF;
        };
        auto leer_bei = [&](double u, double v) {
            const double x = e.p0x + u * (e.p1x - e.p0x) + v * (e.p2x - e.p0x);
            const double y = e.p0y + u * (e.p1y - e.p0y) + v * (e.p2y - e.p0y);
            return leer.pixel(model::sicht_x(x), model::sicht_y(y)) & 0xFFFFFF;
        };
        // Blending an opaque pixel divides by 256: one step of rounding.
        auto nahe = [](QRgb a, QRgb e) {
            return std::abs(qRed(a) - qRed(e)) <= 1 && std::abs(qGreen(a) - qGreen(e)) <= 1 &&
                   std::abs(qBlue(a) - qBlue(e)) <= 1;
        };
        // The left half of the picture lies at the side of its corner P0.
        EXPECT_TRUE(nahe(bei(0.375, 0.5), rot)) << std::hex << bei(0.375, 0.5);
        EXPECT_TRUE(nahe(bei(0.75, 0.5), blau)) << std::hex << bei(0.75, 0.5);
        if (z.block) {
            EXPECT_TRUE(nahe(bei(0.125, 0.75), gruen)) << std::hex << bei(0.125, 0.75);
        } else {
            EXPECT_EQ(bei(0.125, 0.75), leer_bei(0.125, 0.75));
        }
        if (z.turned) {
            // The top left corner of the box lies outside the turned picture
            // (blended with opacity 0 there when the alpha picture is used).
            const double links = std::min({e.p0x, e.p1x, e.p2x}), oben = std::min({e.p0y, e.p1y, e.p2y});
            const QPoint ecke(model::sicht_x(links) + 3, model::sicht_y(oben) + 3);
            EXPECT_TRUE(nahe(b.pixel(ecke), leer.pixel(ecke))) << std::hex << b.pixel(ecke);
        }
        model::bitmap_eckpunkte_setzen(p, {-5000, -5000, -4990, -5000, -5000, -4990});
    }
}

// Gradients that shrink onto a centre or an inner outline, drawn with their
// tools from black to white: the outer edge shows the start colour, the
// centre the end colour.
TEST_F(WalkRenderFenster, GradientsShrinkFromTheStartColourOntoTheEndColour)
{
    struct Tzeile {
        const char* was;
        const char* knopf;
        std::vector<QPoint> klicks;
        QPoint aussen, mitte;
    };
    const Tzeile zeilen[] = {
        {"rectangle onto an inner rectangle", "ToolButton117", {{60, 100}, {260, 300}, {120, 160}, {200, 240}},
         {63, 200}, {160, 200}},
        {"circle", "ToolButton149", {{380, 200}, {380, 260}}, {380, 143}, {380, 200}},
        {"regular n-corner", "ToolButton13", {{540, 200}, {590, 200}}, {587, 200}, {540, 200}},
    };
    bereit();
    pw.fangen_aktiv = 0;
    pw.fadenkreuz_gross = 0;
    pw.linienfarbe = 0x000000;
    pw.flaechenfarbe = 0xFFFFFF;
    knopf_klicken("Toolbutton164");
    auto* leiste = fenster->findChild<fenster::TVerlaufpanel*>();
    ASSERT_NE(leiste, nullptr);
    klicken(leiste->vRGB);
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        knopf_klicken(z.knopf);
        const int32_t vorher = letzter_verlauf();
        for (const QPoint& k : z.klicks) klick(k.x(), k.y());
        ASSERT_GT(letzter_verlauf(), vorher);
    }
    model::auswahl_aufheben(pw.funktionsnummer);
    fenster->Figurzeichnen();
    QApplication::processEvents();
    const QImage& b = fenster->Zeichenflaeche()->bild();
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        EXPECT_LT(qGray(b.pixel(z.aussen)), 24) << std::hex << b.pixel(z.aussen);
        EXPECT_GT(qGray(b.pixel(z.mitte)), 231) << std::hex << b.pixel(z.mitte);
    }
}

// A gradient on the drawing surface shows in the selection colour while it
// is selected and in grey on an inactive layer; any other canvas (print,
// previews) gets its own colours.
TEST_F(WalkRenderFenster, GradientShowsSelectionAndInactiveLayerColoursOnTheSurfaceOnly)
{
    struct Tzeile {
        const char* was;
        bool gewaehlt;
        uint8_t markierungsmodus;
        bool inaktiv;
        QRgb farbe; // the whole area; 0 = its own colours
    };
    const Tzeile zeilen[] = {
        {"plain", false, 0, false, 0},
        {"selected, red marks", true, 0, false, qRgb(255, 0, 0)},
        {"selected, green marks", true, 1, false, qRgb(0, 128, 0)},
        {"on an inactive layer shown grey", false, 0, true, qRgb(192, 192, 192)},
    };
    bereit();
    pw.fangen_aktiv = 0;
    pw.fadenkreuz_gross = 0;
    pw.linienfarbe = 0x000000;
    pw.flaechenfarbe = 0xFFFFFF;
    pw.ebenenanzeigemodus = 1;
    ASSERT_EQ(kreisverlauf(300, 300), 5);
    const int32_t p = letzter_verlauf();
    uint8_t eigene_ebene = 0;
    model::ebene_lesen(p, eigene_ebene);
    const uint8_t aktuell = pw.aktuelle_ebene;
    const int zweite = model::ebene_anlegen(QStringLiteral("Zwei"), {}, 0);
    ASSERT_GT(zweite, 0);
    ASSERT_NE(zweite, eigene_ebene);
    pw.aktuelle_ebene = aktuell;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        model::auswahl_aufheben(pw.funktionsnummer);
        pw.markierungsmodus = z.markierungsmodus;
        if (z.gewaehlt) model::auswahlmarke_setzen(p, 1);
        pw.inaktive_ebenen_grau = z.inaktiv ? 1 : 0;
        model::ebene_setzen(p, z.inaktiv ? uint8_t(zweite) : eigene_ebene);
        fenster->Figurzeichnen();
        QApplication::processEvents();
        const QImage& b = fenster->Zeichenflaeche()->bild();
        const QRgb mitte = b.pixel(300, 300) & 0xFFFFFF, rand = b.pixel(300, 303 - 40) & 0xFFFFFF;
        if (z.farbe != 0) {
            EXPECT_EQ(mitte, z.farbe & 0xFFFFFF) << std::hex << mitte;
            EXPECT_EQ(rand, z.farbe & 0xFFFFFF) << std::hex << rand;
        } else {
            EXPECT_GT(qGray(mitte), 231) << std::hex << mitte;
            EXPECT_LT(qGray(rand), 24) << std::hex << rand;
        }
        // Elsewhere the bands run from its own first colour.
        const auto a = aufzeichnen(p);
        ASSERT_FALSE(a.auswahl(Aufrufart::polygon).empty());
        EXPECT_EQ(a.auswahl(Aufrufart::polygon).front()->pinselfarbe, 0x000000u);
    }
}

// A red picture fades to light grey on the surface when it lies on another
// layer than the current one, or on another sub-layer of a layer that has a
// second sub-layer, as the two grey switches ask; a selected picture keeps
// its colours.
TEST_F(WalkRenderFenster, PictureFadesOnInactiveLayersAndSubLayers)
{
    struct Tzeile {
        const char* was;
        bool andere_ebene;
        uint8_t unterebene;
        bool zweite_benannt; // the picture's layer names its second sub-layer
        uint8_t ebenen_grau, unterebenen_grau;
        bool gewaehlt;
        bool blass;
    };
    const Tzeile zeilen[] = {
        {"current layer and sub-layer", false, 1, true, 1, 1, false, false},
        {"other layer, layers grey", true, 1, false, 1, 0, false, true},
        {"other layer, neither switch", true, 1, true, 0, 0, false, false},
        {"other layer, selected", true, 1, false, 1, 1, true, false},
        {"other sub-layer, sub-layers grey", false, 2, true, 0, 1, false, true},
        {"other sub-layer, only layers grey", false, 2, true, 1, 0, false, false},
        {"other sub-layer of a layer without a second one", false, 2, false, 0, 1, false, false},
        {"other layer with a second sub-layer, sub-layers grey", true, 1, true, 0, 1, false, true},
    };
    bereit();
    const uint8_t eigene = pw.aktuelle_ebene;
    const int andere = model::ebene_anlegen(QStringLiteral("Zwei"), {}, 0);
    ASSERT_GT(andere, 0);
    pw.aktuelle_ebene = eigene;
    pw.aktuelle_unterebene = 1;
    pw.ebenenanzeigemodus = 1;
    for (uint8_t l : {eigene, uint8_t(andere)}) pw.unterebenenanzeigemodus[l] = 1;
    QImage rot(40, 40, QImage::Format_RGB32);
    rot.fill(qRgb(255, 0, 0));
    const double z = pw.zoomfaktor;
    const double x0 = 200 + pw.versatz_x / z, y0 = 200 + pw.versatz_y / z;
    model::schritt_beginnen();
    ASSERT_TRUE(model::bitmap_hinzufuegen(0, rot, x0, y0, x0 + 40, y0, x0, y0 + 40, 0));
    const int32_t p = pw.einfuegeposition;
    model::undoschritt_setzen(p, pw.undoschritt);
    model::undotausch_setzen(p, 0);
    for (const auto& r : zeilen) {
        SCOPED_TRACE(r.was);
        const uint8_t ebene = r.andere_ebene ? uint8_t(andere) : eigene;
        model::ebene_setzen(p, ebene);
        model::objekt_unterebene_setzen(p, r.unterebene);
        for (uint8_t l : {eigene, uint8_t(andere)}) {
            pw.unterebenennamen[l][1] = QStringLiteral("Eins");
            pw.unterebenennamen[l][2] = l == ebene && r.zweite_benannt ? QStringLiteral("Zwei") : QString();
        }
        pw.inaktive_ebenen_grau = r.ebenen_grau;
        pw.inaktive_unterebenen_grau = r.unterebenen_grau;
        model::auswahl_aufheben(pw.funktionsnummer);
        if (r.gewaehlt) model::auswahlmarke_setzen(p, 1);
        pw.teilaufbau = 0;
        fenster->Figurzeichnen();
        QApplication::processEvents();
        const QRgb f = fenster->Zeichenflaeche()->bild().pixel(220, 220);
        if (r.blass)
            EXPECT_TRUE(qRed(f) == qGreen(f) && qGreen(f) == qBlue(f) && qRed(f) > 127) << std::hex << f;
        else
            EXPECT_EQ(f & 0xFFFFFF, 0xFF0000u) << std::hex << f;
    }
}

} // namespace
