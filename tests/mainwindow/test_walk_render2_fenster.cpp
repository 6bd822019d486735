// Dimensions and gradients made with the real tools, their options set in the
// dimension dialog as a user sets them: what the drawing surface shows, and
// that the drawing saved and opened again shows the same.

#include "walk_render_test.h"

#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>
#include <cmath>
#include <functional>
#include <vector>

#include "input/eingabe.h"
#include "mainwindow/bearbeiten.h"
#include "measure/forms/vermassung_form.h"
#include "model/auswahl.h"
#include "model/elementdaten.h"

// QtGui's own entry for a key from the window system.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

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
    // Keys typed into a dialog's field over its old text, then Tab.
    static void eintippen(QWidget& dialog, QLineEdit* feld, const QString& text)
    {
        QApplication::setActiveWindow(&dialog);
        feld->setFocus();
        feld->selectAll();
        QWindow* w = dialog.windowHandle();
        auto taste = [w](int k, const QString& t) {
            qt_handleKeyEvent(w, QEvent::KeyPress, k, Qt::NoModifier, t);
            qt_handleKeyEvent(w, QEvent::KeyRelease, k, Qt::NoModifier, t);
        };
        if (text.isEmpty()) taste(Qt::Key_Delete, QString());
        for (QChar c : text) taste(int(c.toUpper().unicode()), QString(c));
        taste(Qt::Key_Tab, QString());
    }
    template <class W>
    static W* kind(QWidget& d, const char* name)
    {
        W* w = d.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // "Optionen" > "Bemaßung...": the controls set by `tun`, then OK.
    void einstellen(const std::function<void(TVermassung&)>& tun)
    {
        im_dialog<TVermassung>([&](TVermassung& d) {
            d.show();
            tun(d);
            kind<QPushButton>(d, "Button1")->click();
        });
        knopf("Vermaung2");
        QApplication::processEvents();
        QApplication::setActiveWindow(fenster.get());
    }
    // A number as the user types it, in the locale's separator.
    static QString getippt(const char* zahl)
    {
        return QString::fromLatin1(zahl).replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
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
        auto& e = fenster::eingabeanschluesse();
        const auto ticks = e.ticks;
        const auto taste = e.linke_taste_unten;
        uint32_t t = 0;
        e.ticks = [&t] { return t; };
        e.linke_taste_unten = [&t] { return ++t < 20 || t > 60; };
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, p.x(), p.y());
        maus(QEvent::MouseButtonPress, p.x(), p.y());
        maus(QEvent::MouseButtonRelease, p.x(), p.y());
        QApplication::processEvents();
        e.ticks = ticks;
        e.linke_taste_unten = taste;
        EXPECT_TRUE(gezeigt) << "no dialog at " << p.x() << "," << p.y();
        QApplication::setActiveWindow(fenster.get());
    }
    // The surface redrawn with nothing selected.
    QImage flaeche()
    {
        model::auswahl_aufheben(pw.funktionsnummer);
        fenster->Figurzeichnen();
        QApplication::processEvents();
        return fenster->Zeichenflaeche()->bild().copy();
    }
    // The drawing saved, "Neue Zeichnung", opened again and shown in the
    // view of before: the surface.
    QImage gespeichert_und_geladen(const char* name)
    {
        const double zoom = pw.zoomfaktor, vx = pw.versatz_x, vy = pw.versatz_y;
        speicherziel = pfad(QLatin1String(name));
        fenster->Sichernunter1Click();
        EXPECT_TRUE(QFile::exists(speicherziel));
        fenster->neue_zeichnung();
        QApplication::processEvents();
        fenster->zeichnung_oeffnen(speicherziel);
        QApplication::processEvents();
        pw.zoomfaktor = zoom;
        pw.versatz_x = vx;
        pw.versatz_y = vy;
        return flaeche();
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
        {"reference added", "12.5", "RadioButton11", false, "1", true, "", "", false, false, "13.50", keine},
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
    };
    pw.bemassungseinstellungen.symbolgroesse = 4;
    const QImage leer = flaeche();
    int i = 0;
    std::vector<std::pair<int32_t, const Tzeile*>> gemacht;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.was);
        const int x = 50 + 150 * (i % 4), y = 130 + 170 * (i / 4);
        ++i;
        ASSERT_GT(bemassen("ToolButton170", {{x, y + 60}, {x, y}, {x + 60, y - 20}}), 0);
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
        // The value's corner: above the left base corner of the triangle,
        // which stands above the level line.
        const platform::Aufruf& wert = *a.auswahl(Aufrufart::text).at(0);
        const QSize g = ausdehnung(wert);
        const double D = m->stil.symbolgroesse / 2 / pw.zoomfaktor;
        const QPointF fuss(nach_sicht_x(m->masspunkt4_x), nach_sicht_y(m->masspunkt3_y));
        const QPointF ecke = fuss + QPointF(-D, -std::sqrt(3.0) * D - 1.1 * g.height());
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

} // namespace
