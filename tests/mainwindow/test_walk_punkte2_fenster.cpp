// The transform previews of texts and flow texts in the running window, and
// the trim tools where they look for the crossings of two elements.

#include "gang_test.h"
#include "input/flaeche.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QLineF>
#include <QPolygonF>
#include <QRegion>
#include <QScrollBar>
#include <functional>
#include <string>
#include <tuple>

using model::pw;
namespace fnr = model::fnr;

namespace {

class Vorschaugang : public Befehlsgang {
protected:
    static QImage bildschirm() { return fenster::flaeche.bildschirm->copy(); }
    template <class W = QWidget>
    W* teil(const char* name) const
    {
        W* w = fenster->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The text's frame in view pixels, corner by corner.
    static QPolygonF rahmen(int32_t p)
    {
        const model::Ttextrahmen r = model::objektart_lesen(p) == model::art_text ? model::textrahmen_berechnen(p)
                                                                                  : model::fliesstextrahmen_berechnen(p);
        QPolygonF q;
        for (int i = 0; i < 4; ++i) q << QPointF((r.x[i] - pw.versatz_x) / pw.zoomfaktor, (r.y[i] - pw.versatz_y) / pw.zoomfaktor);
        return q;
    }
    static double abstand(QPointF p, const QPolygonF& q)
    {
        double d = 1e9;
        for (int i = 0; i < 4; ++i) {
            const QPointF a = q[i], b = q[(i + 1) % 4], ab = b - a;
            const double l2 = QPointF::dotProduct(ab, ab);
            const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / l2, 0.0, 1.0) : 0.0;
            d = std::min(d, QLineF(p, a + t * ab).length());
        }
        return d;
    }
    void tippen(const char* name, const QString& text) { tasten_tippen(teil<QDoubleSpinBox>(name), text); }
    // Whether the pixels that changed between `vorher` and `mit` (outside
    // `frei`) draw the quadrilateral `soll`: nearly all of them on it, and
    // along each edge a changed pixel near.
    static void zeigt_viereck(const QImage& vorher, const QImage& mit, const QPolygonF& soll, const QRegion& frei)
    {
        std::vector<QPoint> punkte;
        int darauf = 0;
        for (const QPoint& q : aenderungen(vorher, mit, {-100, -100})) {
            if (frei.contains(q)) continue;
            punkte.push_back(q);
            if (abstand(q, soll) <= 1.6) ++darauf;
        }
        const int umriss = int(punkte.size());
        EXPECT_GT(umriss, 40) << "the transform shows a preview";
        EXPECT_GE(darauf, umriss * 95 / 100) << darauf << " of " << umriss << " on the outline";
        int laenge = 0, gezeigt = 0;
        for (int i = 0; i < 4; ++i) {
            const QLineF kante(soll[i], soll[(i + 1) % 4]);
            const int n = int(kante.length());
            for (int k = 2; k + 2 < n; ++k) {
                const QPointF e = kante.pointAt(double(k) / n);
                if (frei.contains(e.toPoint())) continue;
                ++laenge;
                for (const QPoint& q : punkte)
                    if (QLineF(e, q).length() <= 1.6) {
                        ++gezeigt;
                        break;
                    }
            }
        }
        EXPECT_GE(gezeigt, laenge * 9 / 10) << gezeigt << " of " << laenge << " outline pixels shown";
    }
    // The pixels that changed between two pictures, away from the mouse's small crosshair at `maus`.
    static std::vector<QPoint> aenderungen(const QImage& a, const QImage& b, QPoint maus)
    {
        std::vector<QPoint> r;
        const QRect kreuz(maus - QPoint(8, 8), QSize(17, 17));
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y) && !kreuz.contains(x, y)) r.emplace_back(x, y);
        return r;
    }
};

} // namespace

// Every transform shows a selected text or flow text by its frame where the
// transform puts it, before anything changes: the rotation, move, scale and
// mirror panels, a drag of the pointer (with Strg a copy), "Spiegeln" with
// the mouse "Ohne Kopie" and "Mit Kopie". The outline lies on the frame of
// the text as it lands (the scale panel shows the frame scaled, as a text
// keeps its letters' size); the panel's cancel button takes it away without
// a trace, and after the transform nothing of it stays.
TEST_F(Vorschaugang, TextrahmenZeigtWohinDerTextKommt)
{
    const double z = pw.zoomfaktor;
    struct Art {
        const char* name;
        std::function<void()> anlegen;
    };
    const Art arten[] = {
        {"Text",
         [z] {
             model::text_hinzufuegen(QStringLiteral("Wand"), QStringLiteral("Arial"), 220, 260, float(20 * z), 0, 0, 0,
                                     0, 0, 0, 0, 0, 0);
         }},
        {"schräger Text",
         [z] {
             model::text_hinzufuegen(QStringLiteral("Wand"), QStringLiteral("Arial"), 220, 260, float(20 * z), 0, 20,
                                     0, 0, 0, 0, 0, 0, 0);
         }},
        {"Fließtext",
         [z] {
             pw.fliesstext_zeilen[1] = QStringLiteral("Raum");
             pw.fliesstext_formate[1] = QStringLiteral("0000");
             model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, 220, 230, float(60 * z), float(15 * z), 0, 0, 0,
                                           0, 0, 0, 0, 100);
         }},
    };
    const QPoint achse1(380, 100), achse2(400, 400), weg(40, 150);
    QPoint druck;
    auto panel = [this](const char* feld, double wert) {
        return [this, feld, wert] { teil<QDoubleSpinBox>(feld)->setValue(wert); };
    };
    auto achse = [this](int zone) {
        return [this, zone] {
            auto* a = teil<QComboBox>("Image17");
            a->setCurrentIndex(zone);
            emit a->activated(zone);
        };
    };
    // A drag from the middle of the selection's frame.
    auto zur_mitte = [&, this] {
        const auto& a = pw.auswahlrahmen;
        druck = QPoint(vx((a.min_x + a.max_x) / 2), vy((a.min_y + a.max_y) / 2));
        maus(QEvent::MouseMove, druck.x(), druck.y());
    };
    auto ziehen_nach = [&, this] {
        maus(QEvent::MouseButtonPress, druck.x(), druck.y());
        maus(QEvent::MouseMove, druck.x() + 3, druck.y());
        maus(QEvent::MouseMove, druck.x() + weg.x(), druck.y() + weg.y());
    };
    // "Verschieben ausführen", with "Kopie erzeugen" ticked or not.
    auto verschieben = [this](bool kopie) {
        return [this, kopie] {
            auto* k = teil<QCheckBox>("CheckBox13");
            if (k->isChecked() != kopie) klicken(k);
            klicken(teil("SpeedButton25"));
        };
    };
    struct Transform {
        const char* name;
        std::function<void()> beginnen, zeigen, ausfuehren;
        const char* abbrechen; // the panel's cancel button
        const char* oeffnen;   // the button that opens the panel again
        bool kopie = false;
        double breite = 1; // the scale the preview shows across
        bool achse = false; // the mirror axis shows beside the frame
    };
    const Transform transforms[] = {
        {"Drehen um 30°", [this] { knopf_klicken("Toolbutton77"); }, panel("FSpinEdit11", 30),
         [this] { klicken(teil("SpeedButton23")); }, "SpeedButton24", "Toolbutton77"},
        {"Verschieben um 20, 10", [this] { knopf_klicken("Toolbutton36"); },
         [this] {
             teil<QDoubleSpinBox>("FSpinEdit12")->setValue(20);
             teil<QDoubleSpinBox>("FSpinEdit13")->setValue(10);
         },
         verschieben(false), "SpeedButton26", "Toolbutton36"},
        {"Verschieben mit Kopie", [this] { knopf_klicken("Toolbutton36"); },
         [this] {
             tippen("FSpinEdit12", QStringLiteral("-5"));
             tippen("FSpinEdit13", QStringLiteral("12") + QLocale().decimalPoint() + QStringLiteral("5"));
             EXPECT_DOUBLE_EQ(teil<QDoubleSpinBox>("FSpinEdit13")->value(), 12.5);
         },
         verschieben(true),
         "SpeedButton26", "Toolbutton36", true},
        {"Skalieren auf 150 % Breite", [this] { knopf_klicken("Toolbutton72"); }, panel("FSpinEdit14", 150),
         [this] { klicken(teil("SpeedButton27")); }, "SpeedButton28", "Toolbutton72", false, 1.5},
        {"Spiegeln senkrecht", [this] { knopf_klicken("Toolbutton146"); }, achse(1),
         [this] { klicken(teil("SpeedButton29")); }, "SpeedButton30", "Toolbutton146"},
        {"Spiegeln waagerecht", [this] { knopf_klicken("Toolbutton146"); }, achse(2),
         [this] { klicken(teil("SpeedButton29")); }, "SpeedButton30", "Toolbutton146"},
        {"Ziehen", [&] { zur_mitte(); }, [&] { ziehen_nach(); },
         [&, this] { maus(QEvent::MouseButtonRelease, druck.x() + weg.x(), druck.y() + weg.y()); }, nullptr,
         nullptr},
        {"Ziehen mit Strg",
         [&, this] {
             zur_mitte();
             tasten = Qt::ControlModifier;
         },
         [&] { ziehen_nach(); },
         [&, this] {
             maus(QEvent::MouseButtonRelease, druck.x() + weg.x(), druck.y() + weg.y());
             tasten = Qt::NoModifier;
         },
         nullptr, nullptr, true},
        {"Spiegeln Ohne Kopie",
         [&, this] {
             knopf("OhneKopie1");
             maus(QEvent::MouseMove, achse1.x(), achse1.y());
         },
         [&, this] {
             klick(achse1);
             maus(QEvent::MouseMove, achse2.x(), achse2.y());
         }, [&, this] { klick(achse2); }, nullptr,
         nullptr, false, 1, true},
        {"Spiegeln Mit Kopie",
         [&, this] {
             knopf("MitKopie1");
             maus(QEvent::MouseMove, achse1.x(), achse1.y());
         },
         [&, this] {
             klick(achse1);
             maus(QEvent::MouseMove, achse2.x(), achse2.y());
         }, [&, this] { klick(achse2); }, nullptr,
         nullptr, true, 1, true},
    };
    pw.fadenkreuz_gross = 0;
    for (const Transform& t : transforms)
        for (const Art& art : arten) {
            SCOPED_TRACE(std::string(t.name) + ", " + art.name);
            neu();
            model::schritt_beginnen();
            art.anlegen();
            const int32_t p = gestempelt();
            fenster->Figurzeichnen();
            knopf_klicken("Toolbutton158");
            const QPolygonF vorher_rahmen = rahmen(p);
            const QPoint rahmen_von(150, 150);
            druck = {-100, -100};
            ziehen(rahmen_von, {450, 380});
            ASSERT_EQ(markiert(), std::vector<int32_t>{p});
            const auto& a = pw.auswahlrahmen;
            ASSERT_LT(a.min_x, a.max_x) << "the text gives the selection its box";
            const double mitte_x = vx((a.min_x + a.max_x) / 2);
            QApplication::processEvents();
            t.beginnen();
            QApplication::processEvents();
            const QPoint maus_vorher = fenster->Zeichenflaeche()->mapFromGlobal(QCursor::pos());
            const QImage vorher = bildschirm();
            t.zeigen();
            QApplication::processEvents();
            const QImage mit = bildschirm();
            const QPoint maus_mit = fenster->Zeichenflaeche()->mapFromGlobal(QCursor::pos());
            if (t.abbrechen) {
                // The cancel button takes the preview away and changes nothing.
                klicken(teil(t.abbrechen));
                EXPECT_EQ(bildschirm(), vorher) << "the preview leaves no trace";
                EXPECT_EQ(aktuelle(), std::vector<int32_t>{p});
                knopf_klicken(t.oeffnen);
                t.zeigen();
                QApplication::processEvents();
                EXPECT_EQ(bildschirm(), mit);
            }
            t.ausfuehren();
            QApplication::processEvents();
            const std::vector<int32_t> danach = aktuelle();
            ASSERT_EQ(danach.size(), t.kopie ? 2u : 1u);
            // Where the text lands: its frame, or for the scale panel the frame scaled.
            QPolygonF soll = rahmen(danach.back());
            if (t.breite != 1) {
                soll = vorher_rahmen;
                for (QPointF& e : soll) e.setX(mitte_x + (e.x() - mitte_x) * t.breite);
            }
            // The mouse's small crosshair; the mark of the last point goes
            // from where the frame began to the press or the axis's first point.
            QRegion kreuze;
            for (QPoint m : {maus_vorher, maus_mit, rahmen_von, druck, t.achse ? achse1 : druck})
                kreuze += QRect(m - QPoint(8, 8), QSize(17, 17));
            if (t.achse) {
                // The axis shows beside the frame.
                const QLineF a(achse1, achse2);
                for (int k = 0; k <= int(a.length()); ++k)
                    kreuze += QRect((a.pointAt(k / a.length()) - QPointF(1.5, 1.5)).toPoint(), QSize(4, 4));
            }
            zeigt_viereck(vorher, mit, soll, kreuze);
            // Nothing of the preview stays: the surface is as drawn afresh.
            klick(600, 500);
            const QImage ende = bildschirm();
            fenster->Figurzeichnen();
            QApplication::processEvents();
            EXPECT_TRUE(aenderungen(ende, bildschirm(), {600, 500}).empty()) << "a trace of the preview stays";
        }
}

namespace {

// A line or arc as it stands: lines in view pixels from their left (or upper)
// end, arcs by their start and end angle.
struct Tstueck {
    char art; // 'L' line, 'B' arc
    double a, b, c, d;
};

class Trimmgang : public Befehlsgang {
protected:
    static int32_t linie(double x1, double y1, double x2, double y2)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        return gestempelt();
    }
    static int32_t bogen(double mx, double my, double rx, double ry, float von, float bis, float dreh = 0)
    {
        model::schritt_beginnen();
        model::bogen_hinzufuegen(0, mx, my, rx, ry, von, bis, dreh);
        return gestempelt();
    }
    static int32_t bezier(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
    {
        model::schritt_beginnen();
        model::bezier_hinzufuegen(0, x0, y0, x1, y1, x2, y2, x3, y3);
        return gestempelt();
    }
    static int32_t spline(const std::vector<QPointF>& punkte)
    {
        model::schritt_beginnen();
        pw.polygonpunktanzahl = uint16_t(punkte.size());
        for (size_t i = 0; i < punkte.size(); ++i)
            pw.polygonpunkte_x[i + 1] = punkte[i].x(), pw.polygonpunkte_y[i + 1] = punkte[i].y();
        model::spline_hinzufuegen(0);
        return gestempelt();
    }
    static std::vector<Tstueck> stuecke()
    {
        std::vector<Tstueck> r;
        for (int32_t p : aktuelle()) {
            const auto art = model::objektart_lesen(p);
            if (art == model::art_linie) {
                double x1, y1, x2, y2;
                model::linienendpunkte_lesen(p, x1, y1, x2, y2);
                x1 = (x1 - pw.versatz_x) / pw.zoomfaktor, y1 = (y1 - pw.versatz_y) / pw.zoomfaktor;
                x2 = (x2 - pw.versatz_x) / pw.zoomfaktor, y2 = (y2 - pw.versatz_y) / pw.zoomfaktor;
                if (x1 > x2 + 1e-6 || (std::abs(x1 - x2) <= 1e-6 && y1 > y2)) std::swap(x1, x2), std::swap(y1, y2);
                r.push_back({'L', x1, y1, x2, y2});
            } else if (art == model::art_bogen) {
                const auto b = model::bogen_lesen(p);
                r.push_back({'B', b.startwinkel, b.endwinkel, 0, 0});
            }
        }
        return r;
    }
    // Written with a point whatever the locale, a zero without its sign.
    static std::string text(const std::vector<Tstueck>& v)
    {
        QString t;
        auto z = [](double w) { return QString::number(std::round(w * 10) / 10 + 0.0, 'f', 1); };
        for (const Tstueck& s : v)
            t += s.art == 'L' ? QStringLiteral("L %1,%2-%3,%4 ").arg(z(s.a), z(s.b), z(s.c), z(s.d))
                              : QStringLiteral("B %1..%2 ").arg(z(s.a), z(s.b));
        return t.toStdString();
    }
};

} // namespace

// The trim tools cut at the crossings their search finds, walked with the
// clicks of the tool bar: a line at an ellipse, a turned ellipse, a half
// circle it crosses once and a short arc (found on finer chords, so a line
// just past its end is not cut); a line beside an arc is left as it is; an
// arc at a line reaches to the crossing of its full circle; circles apart, an
// ellipse, circles that only touch or lie on each other are left as they
// are; a line at a Bézier curve or spline keeps the piece between the
// crossings only when the click lies between them, else its side up to the
// nearer crossing (a short line reaches out to it). Crossings at world x 0
// count as any other.
TEST_F(Trimmgang, SchnitteDerTrimmwerkzeuge)
{
    const auto kurve = [] { bezier(120, 300, 150, 50, 250, 50, 280, 300); };
    const auto welle = [] { spline({{150, 100}, {180, 250}, {220, 250}, {250, 100}}); };
    struct Fall {
        const char* name;
        const char* knopf;
        std::function<void()> anlegen;
        std::vector<QPoint> klicks;
        std::string danach; // the lines and arcs afterwards
        bool am_rand = false; // the view scrolled to the drawing's left edge, world x 0 at pixel 0
    };
    const Fall faelle[] = {
        {"Linie rechts am Kreis", "ToolButton128",
         [] { linie(100, 200, 300, 200), bogen(200, 200, 50, 50, 0, 360); }, {{280, 200}, {200, 150}},
         "L 250.0,200.0-300.0,200.0 B 0.0..360.0 "},
        {"Linie an Ellipse", "ToolButton128", [] { linie(100, 200, 300, 200), bogen(200, 200, 80, 40, 0, 360); },
         {{110, 200}, {200, 160}}, "L 100.0,200.0-120.0,200.0 B 0.0..360.0 "},
        {"Linie an gedrehter Ellipse", "ToolButton128",
         [] { linie(100, 200, 300, 200), bogen(200, 200, 80, 40, 0, 360, 90); }, {{110, 200}, {200, 120}},
         "L 100.0,200.0-160.0,200.0 B 0.0..360.0 "},
        {"Linie quer durch den Halbkreis", "ToolButton128",
         [] { linie(100, 200, 300, 200), bogen(200, 200, 50, 50, 90, 270); }, {{280, 200}, {155, 180}},
         "L 150.0,200.0-300.0,200.0 B 90.0..270.0 "},
        {"Linie an kurzem Bogen", "ToolButton128", [] { linie(200, 100, 200, 300), bogen(200, 200, 50, 50, 86, 94); },
         {{200, 280}, {199, 150}}, "L 200.0,150.0-200.0,300.0 B 86.0..94.0 "},
        {"Linie knapp hinter kurzem Bogen", "ToolButton128",
         [] { linie(200, 100, 200, 300), bogen(200, 200, 50, 50, 80, 89); }, {{200, 280}, {201, 150}},
         "L 200.0,100.0-200.0,300.0 B 80.0..89.0 "},
        {"Linie neben dem Bogen", "ToolButton128",
         [] { linie(100, 200, 300, 200), bogen(200, 200, 50, 50, 20, 160); }, {{280, 200}, {200, 150}},
         "L 100.0,200.0-300.0,200.0 B 20.0..160.0 "},
        {"Bogen bis an die Linie", "ToolButton5", [] { bogen(200, 200, 50, 50, 20, 60), linie(100, 200, 300, 200); },
         {{225, 157}, {120, 200}}, "B 0.0..60.0 L 100.0,200.0-300.0,200.0 "},
        {"Kreise auseinander", "ToolButton129",
         [] { bogen(150, 200, 40, 40, 0, 360), bogen(300, 200, 40, 40, 0, 360); }, {{110, 200}, {340, 200}},
         "B 0.0..360.0 B 0.0..360.0 "},
        {"Ellipse und Kreis", "ToolButton129",
         [] { bogen(170, 200, 50, 30, 0, 360), bogen(230, 200, 50, 50, 0, 360); }, {{120, 200}, {280, 200}},
         "B 0.0..360.0 B 0.0..360.0 "},
        {"Kreise berühren sich", "ToolButton129",
         [] { bogen(150, 200, 50, 50, 0, 360), bogen(250, 200, 50, 50, 0, 360); }, {{100, 200}, {300, 200}},
         "B 0.0..360.0 B 0.0..360.0 "},
        {"Linie an Bézierkurve, zwischen den Schnitten", "ToolButton173", [&] { linie(100, 200, 300, 200), kurve(); },
         {{200, 200}, {135, 230}}, "L 134.6,200.0-268.0,200.0 "},
        {"Linie an Bézierkurve, links davon", "ToolButton173", [&] { linie(100, 200, 300, 200), kurve(); },
         {{110, 200}, {135, 230}}, "L 100.0,200.0-134.6,200.0 "},
        {"Linie an Bézierkurve, rechts davon", "ToolButton173", [&] { linie(100, 200, 300, 200), kurve(); },
         {{290, 200}, {135, 230}}, "L 268.0,200.0-300.0,200.0 "},
        {"senkrechte Linie an Bézierkurve, darunter", "ToolButton173",
         [] { linie(200, 50, 200, 350), bezier(100, 120, 350, 160, 50, 240, 300, 280); }, {{200, 330}, {125, 125}},
         "L 200.0,200.0-200.0,350.0 "},
        {"Linie an Spline, links davon", "ToolButton173", [&] { linie(100, 200, 300, 200), welle(); },
         {{110, 200}, {150, 100}}, "L 100.0,200.0-173.6,200.0 "},
        {"Linie an Spline, zwischen den Schnitten", "ToolButton173", [&] { linie(100, 200, 300, 200), welle(); },
         {{200, 200}, {150, 100}}, "L 173.6,200.0-229.3,200.0 "},
        {"kurze Linie bis an die Bézierkurve", "ToolButton173", [&] { linie(100, 200, 120, 200), kurve(); },
         {{110, 200}, {135, 230}}, "L 100.0,200.0-134.6,200.0 "},
        {"Linie an Bézierkurve, ein Schnitt", "ToolButton173",
         [] { linie(100, 200, 300, 200), bezier(150, 300, 150, 250, 250, 150, 250, 100); }, {{120, 200}, {150, 290}},
         "L 100.0,200.0-200.0,200.0 "},
        {"gleiche Kreise", "ToolButton130",
         [] { bogen(200, 200, 50, 50, 0, 360), bogen(200, 200, 50, 50, 0, 360); }, {{250, 200}, {150, 200}},
         "B 0.0..360.0 B 0.0..360.0 "},
        // Crossings on the drawing's left edge count as any other.
        {"Linie an Kreis, Schnitt am linken Rand", "ToolButton128",
         [] { linie(-50, 200, 300, 200), bogen(50, 200, 50, 50, 0, 360); }, {{20, 200}, {50, 150}},
         "L 0.0,200.0-300.0,200.0 B 0.0..360.0 ", true},
        {"Kreise, Schnitte am linken Rand", "ToolButton129",
         [] { bogen(-30, 200, 50, 50, 0, 360), bogen(30, 200, 50, 50, 0, 360); }, {{20, 200}, {80, 200}},
         "B 306.9..413.1 B 0.0..360.0 ", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        if (fall.am_rand) {
            fenster->hscrollbar()->setValue(fenster->hscrollbar()->minimum());
            QApplication::processEvents();
            ASSERT_EQ(pw.versatz_x, 0);
        }
        fall.anlegen();
        fenster->Figurzeichnen();
        knopf_klicken("Toolbutton166");
        knopf_klicken(fall.knopf);
        const auto vorher = stuecke();
        meldungen.clear();
        const int8_t schritt = pw.undoschritt;
        for (QPoint k : fall.klicks) klick(k);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_TRUE(meldungen.empty());
        const auto danach = stuecke();
        EXPECT_EQ(text(danach), fall.danach);
        // One undo step, which gives back what was there.
        if (pw.undoschritt != schritt) {
            EXPECT_EQ(pw.undoschritt, schritt + 1);
            ausloesen("Undo1");
        }
        EXPECT_EQ(text(stuecke()), text(vorher));
    }
}

// While "Linie an Kurve trimmen" or "Kreis / Ellipse / Bogen an Linie
// trimmen" waits for its first pick, the point it takes snaps to the
// crossing of two elements near the mouse: two lines that would meet if one
// were longer by less than a millimetre, not by more; of a line's two
// crossings with a small circle the one nearer the mouse; the edges of two
// open polygons (a filled one needs the line/polygon switch, which is off);
// never a crossing beyond the pick radius, even the only one. The line and
// circle trimming tools take the mouse point as it is.
TEST_F(Trimmgang, SchnittpunktFangenImTrimmwerkzeug)
{
    const double mm = 1 / pw.zoomfaktor; // one world unit in pixels
    // A square of 100 pixels from (x, y) in line style `stil` (negative: filled).
    auto viereck = [](double x, double y, int16_t stil) {
        model::schritt_beginnen();
        const double ex[] = {x, x + 100, x + 100, x, x}, ey[] = {y, y, y + 100, y + 100, y};
        for (int i = 0; i < 5; ++i) pw.polygonpunkte_x[i + 1] = ex[i], pw.polygonpunkte_y[i + 1] = ey[i];
        pw.polygonpunktanzahl = 5;
        const int16_t alt = pw.aktueller_linienstil;
        pw.aktueller_linienstil = stil;
        model::polygon_hinzufuegen(0);
        pw.aktueller_linienstil = alt;
        gestempelt();
    };
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        QPoint maus;
        QPointF punkt; // where the first pick lands
        const char* knopf = "ToolButton173";
    };
    const Fall faelle[] = {
        {"Linie 0,5 mm zu kurz", [mm] { linie(100, 200, 200 - 0.5 * mm, 200), linie(200, 100, 200, 300); }, {202, 197},
         {200, 200}},
        {"Linie 0,9 mm zu kurz", [mm] { linie(100, 200, 200 - 0.9 * mm, 200), linie(200, 100, 200, 300); }, {202, 197},
         {200, 200}},
        {"Linie 2 mm zu kurz", [mm] { linie(100, 200, 200 - 2 * mm, 200), linie(200, 100, 200, 300); }, {202, 197},
         {202, 197}},
        {"beide Linien 0,5 mm zu kurz",
         [mm] { linie(100, 200, 200 - 0.5 * mm, 200), linie(200, 100, 200, 200 - 0.5 * mm); }, {202, 202}, {200, 200}},
        {"kleiner Kreis, rechter Schnitt", [] { linie(100, 200, 300, 200), bogen(200, 200, 4, 4, 0, 360); },
         {203, 201}, {204, 200}},
        {"kleiner Kreis, linker Schnitt", [] { linie(100, 200, 300, 200), bogen(200, 200, 4, 4, 0, 360); },
         {197, 199}, {196, 200}},
        {"Schnitt außer Reichweite", [] { linie(100, 200, 300, 200), linie(200, 100, 200, 300); }, {206, 200},
         {206, 200}},
        {"offene Vierecke", [&] { viereck(150, 150, 1), viereck(200, 200, 1); }, {203, 248}, {200, 250}},
        {"Linie durch gefülltes Viereck", [&] { linie(100, 250, 300, 250), viereck(200, 150, -1); }, {203, 248},
         {203, 248}},
        {"Bogen an Linie", [] { linie(100, 200, 300, 200), linie(200, 100, 200, 300); }, {202, 197}, {200, 200},
         "ToolButton5"},
        {"Linie an Kreis", [] { linie(100, 200, 300, 200), linie(200, 100, 200, 300); }, {202, 197}, {202, 197},
         "ToolButton128"},
        {"Kreise trimmen", [] { linie(100, 200, 300, 200), linie(200, 100, 200, 300); }, {202, 197}, {202, 197},
         "ToolButton130"},
        {"Linien trimmen", [] { linie(100, 200, 300, 200), linie(200, 100, 200, 300); }, {202, 197}, {202, 197},
         "ToolButton88"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        fall.anlegen();
        fenster->Figurzeichnen();
        knopf_klicken("Toolbutton166");
        knopf_klicken(fall.knopf);
        ASSERT_EQ(pw.fangradius, 5);
        pw.fangen_aktiv = 1;
        pw.fangen_endpunkte = pw.fangen_mittelpunkte = pw.fangen_quadranten = pw.fangen_kanten = 0;
        pw.fangen_schnitt_linien = pw.fangen_schnitt_linie_kreis = 1;
        pw.fangen_schnitt_kreise = pw.fangen_schnitt_linie_polygon = pw.fangen_schnitt_polygone = 0;
        maus(QEvent::MouseMove, fall.maus.x() - 1, fall.maus.y());
        maus(QEvent::MouseMove, fall.maus.x(), fall.maus.y());
        EXPECT_NEAR(pw.klickpunkt1_x, fall.punkt.x(), 0.05);
        EXPECT_NEAR(pw.klickpunkt1_y, fall.punkt.y(), 0.05);
        pw.fangen_aktiv = 0;
    }
}

// A selection too large to show element by element (5000 elements and more)
// shows its box instead: a drag of the pointer moves the box with the mouse,
// and the rotation, move, scale and mirror panels show the box where the
// transform puts it, its cancel button taking it away without a trace.
// The move panel's box goes where the move takes the selection, also in a
// turned coordinate system. Small lines on the four corners of the box show
// where its corners land.
TEST_F(Vorschaugang, GrosseAuswahlZeigtIhrenKasten)
{
    pw.fadenkreuz_gross = 0;
    auto panel = [this](const char* feld, double wert) {
        return [this, feld, wert] { teil<QDoubleSpinBox>(feld)->setValue(wert); };
    };
    const QPoint weg(30, 60);
    QPoint druck;
    struct Transform {
        const char* name;
        const char* oeffnen; // the panel's button, none for the drag
        std::function<void()> zeigen;
        const char* ausfuehren, *abbrechen;
        std::function<void()> vorbereiten = [] {};
    };
    // The coordinate system turned by 30° with the origin group's angle tool.
    auto gedreht = [this] {
        knopf_klicken("Toolbutton159");
        knopf_klicken("ToolButton107");
        teil<QLineEdit>("FSpinEdit4")->setText(QStringLiteral("30"));
        ASSERT_FLOAT_EQ(pw.koordinatendrehung, 30);
    };
    const Transform transforms[] = {
        {"Drehen um 30°", "Toolbutton77", panel("FSpinEdit11", 30), "SpeedButton23", "SpeedButton24"},
        {"Verschieben", "Toolbutton36",
         [this] {
             teil<QDoubleSpinBox>("FSpinEdit12")->setValue(3);
             teil<QDoubleSpinBox>("FSpinEdit13")->setValue(-2);
         },
         "SpeedButton25", "SpeedButton26"},
        {"Verschieben im gedrehten Koordinatensystem", "Toolbutton36",
         [this] {
             teil<QDoubleSpinBox>("FSpinEdit12")->setValue(4);
             teil<QDoubleSpinBox>("FSpinEdit13")->setValue(0);
         },
         "SpeedButton25", "SpeedButton26", gedreht},
        {"Skalieren auf 120 % Höhe", "Toolbutton72", panel("FSpinEdit15", 120), "SpeedButton27", "SpeedButton28"},
        {"Spiegeln waagerecht", "Toolbutton146",
         [this] {
             auto* a = teil<QComboBox>("Image17");
             a->setCurrentIndex(2);
             emit a->activated(2);
         },
         "SpeedButton29", "SpeedButton30"},
        {"Ziehen", nullptr,
         [&, this] {
             maus(QEvent::MouseButtonPress, druck.x(), druck.y());
             maus(QEvent::MouseMove, druck.x() + 3, druck.y());
             maus(QEvent::MouseMove, druck.x() + weg.x(), druck.y() + weg.y());
         },
         nullptr, nullptr},
    };
    for (const Transform& t : transforms) {
        SCOPED_TRACE(t.name);
        neu();
        t.vorbereiten();
        model::schritt_beginnen();
        std::vector<int32_t> ecken;
        for (auto [x, y, dx] : {std::tuple{150, 150, 10}, {450, 150, -10}, {450, 350, -10}, {150, 350, 10}}) {
            model::linie_hinzufuegen(0, x, y, x + dx, y);
            ecken.push_back(gestempelt());
        }
        for (int i = 0; i < 5000; ++i) {
            const double x = 170 + (i % 100) * 2.5, y = 170 + (i / 100) * 3.0;
            model::linie_hinzufuegen(0, x, y, x + 1, y + 1);
            gestempelt();
        }
        fenster->Figurzeichnen();
        knopf_klicken("Toolbutton158");
        ziehen({130, 130}, {480, 380});
        ASSERT_EQ(markiert().size(), 5004u);
        druck = {300, 160};
        maus(QEvent::MouseMove, druck.x(), druck.y());
        if (t.oeffnen) knopf_klicken(t.oeffnen);
        QApplication::processEvents();
        const QImage vorher = bildschirm();
        t.zeigen();
        QApplication::processEvents();
        const QImage mit = bildschirm();
        if (t.abbrechen) {
            klicken(teil(t.abbrechen));
            EXPECT_TRUE(aenderungen(vorher, bildschirm(), druck).empty()) << "the preview leaves no trace";
            knopf_klicken(t.oeffnen);
            t.zeigen();
            QApplication::processEvents();
            EXPECT_TRUE(aenderungen(mit, bildschirm(), druck).empty());
            klicken(teil(t.ausfuehren));
        } else {
            maus(QEvent::MouseButtonRelease, druck.x() + weg.x(), druck.y() + weg.y());
        }
        QApplication::processEvents();
        // Where the box's corners went.
        QPolygonF soll;
        for (int32_t p : ecken) {
            double x1, y1, x2, y2;
            model::linienendpunkte_lesen(p, x1, y1, x2, y2);
            soll << QPointF((x1 - pw.versatz_x) / pw.zoomfaktor, (y1 - pw.versatz_y) / pw.zoomfaktor);
        }
        ASSERT_NE(soll[0], QPointF(150, 150)) << "the selection moved";
        QRegion frei;
        for (QPoint m : {druck, druck + weg}) frei += QRect(m - QPoint(8, 8), QSize(17, 17));
        zeigt_viereck(vorher, mit, soll, frei);
    }
}

// Dragging the sheet shows only its box; a drag of a selection afterwards
// shows the selection's outlines again.
TEST_F(Vorschaugang, NachDemBlattWiederDieUmrisse)
{
    neu();
    pw.fadenkreuz_gross = 0;
    blatt_einrichten();
    ASSERT_FALSE(pw.blattdarstellung);
    knopf("Layoutansicht1");
    ASSERT_TRUE(pw.blattdarstellung);
    // The sheet grabbed at its left edge (nothing is selected) and dragged.
    maus(QEvent::MouseMove, 100, 250);
    maus(QEvent::MouseButtonPress, 100, 250);
    ASSERT_EQ(pw.funktionsnummer, fnr::verschieben);
    maus(QEvent::MouseMove, 110, 250);
    maus(QEvent::MouseMove, 120, 260);
    maus(QEvent::MouseButtonRelease, 120, 260);
    // A slanted line, selected and dragged.
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 200, 150, 300, 250);
    gestempelt();
    fenster->Figurzeichnen();
    ziehen({180, 130}, {320, 270});
    ASSERT_EQ(pw.auswahl_vorhanden, 1);
    const QPoint druck(250, 200), weg(40, 120);
    maus(QEvent::MouseMove, druck.x(), druck.y());
    const QImage vorher = bildschirm();
    maus(QEvent::MouseButtonPress, druck.x(), druck.y());
    maus(QEvent::MouseMove, druck.x() + 3, druck.y());
    maus(QEvent::MouseMove, druck.x() + weg.x(), druck.y() + weg.y());
    ASSERT_EQ(pw.funktionsnummer, fnr::verschieben);
    const QImage mit = bildschirm();
    maus(QEvent::MouseButtonRelease, druck.x() + weg.x(), druck.y() + weg.y());
    // The line where it lands, as a thin quadrilateral.
    const QPointF a = QPointF(200, 150) + weg, b = QPointF(300, 250) + weg;
    QRegion frei;
    for (QPoint m : {druck, druck + weg, QPoint(180, 130), QPoint(120, 260)}) frei += QRect(m - QPoint(8, 8), QSize(17, 17));
    zeigt_viereck(vorher, mit, QPolygonF{a, b, b, a}, frei);
}
