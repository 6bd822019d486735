// Flow texts keep their replaced lines and measured runs between redraws:
// after a change of the text, its styles, its attributes, the drawing
// information or the zoom, a redraw with what was kept gives the very pixels
// of a redraw that measures everything afresh.

#include "rendertest.h"

#include <cmath>
#include <functional>

#include "model/elementzugriff.h"
#include "model/projektdaten.h"
#include "platform/canvas_schrift.h"
#include "render/bogenwinkel.h"
#include "model/berechnungen.h"
#include "platform/zahlen.h"

using model::pw;

namespace {

class Textvorrat : public Rendertest {
protected:
    void SetUp() override
    {
        Rendertest::SetUp();
        neues_bild(360, 200, platform::Zielart::hintergrundbitmap);
        pw.sichtbar_platzhalter = 1;
        pw.sichtbar_texte = 1;
        model::schritt_beginnen();
        model::projektdaten_wert_setzen(model::platzhalter_zeile(QStringLiteral("$ProjName")), QStringLiteral("Haus"));
        text({{"Wohnen", "0"}}, 10, 20, 0);
        text({{"$ProjName", "0"}}, 10, 60, 0);
        text({{"Fett und kursiv", "111110000022222"}, {"Zweite Zeile", "0"}}, 150, 20, 1);
        text({{"rechts", "0"}, {"x²", "0A"}}, 150, 110, 2);
    }
    void text(std::initializer_list<std::pair<QString, QString>> zeilen, double x, double y, uint8_t ausrichtung)
    {
        int i = 0;
        for (const auto& [z, f] : zeilen) {
            ++i;
            pw.fliesstext_zeilen[i] = z;
            pw.fliesstext_formate[i] = f;
        }
        model::fliesstext_hinzufuegen(QStringLiteral("Arial"), uint8_t(i), x, y, 150, 6, 0, ausrichtung, 0, 0xFF, 0, 0,
                                      0, 100);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    }
    QImage zeichnen(double zoom = 1.0)
    {
        bild.fill(Qt::white);
        render::objekte_zeichnen(*canvas, 0, pw.objektanzahl, 0, 0, bild.width(), bild.height(), 0, 0, bild.width(),
                                 bild.height(), zoom, 100);
        fertig();
        return bild.copy();
    }
    // Everything measured again: a new text measurement invalidates all that was kept.
    QImage frisch(double zoom = 1.0)
    {
        platform::textmessung_ersetzen(nullptr);
        return zeichnen(zoom);
    }
    void zeilen_setzen(int32_t p, std::initializer_list<std::pair<QString, QString>> zeilen)
    {
        model::Tfliestextdaten t = *model::fliesstext_datensatz(p);
        int i = 0;
        for (const auto& [z, f] : zeilen) {
            ++i;
            pw.fliesstext_zeilen[i] = z;
            pw.fliesstext_formate[i] = f;
        }
        t.zeilenanzahl = uint8_t(i);
        model::fliesstext_setzen(p, t);
    }
};

TEST_F(Textvorrat, KeptMeasuresGiveTheSamePixelsAsFreshOnesAfterEveryChange)
{
    struct Fall {
        const char* was;
        std::function<void()> aendern;
        double zoom = 1.0;
    };
    const std::vector<Fall> faelle = {
        {"drawing information", [] {
             model::projektdaten_wert_setzen(model::platzhalter_zeile(QStringLiteral("$ProjName")),
                                             QStringLiteral("Neubau Sonnenhof"));
         }},
        {"text", [this] { zeilen_setzen(1, {{"Wohnen und Essen", "0"}}); }},
        {"styles", [this] { zeilen_setzen(3, {{"Fett und kursiv", "000002222211111"}, {"Zweite Zeile", "4"}}); }},
        {"size", [] {
             model::Tfliestextdaten t = *model::fliesstext_datensatz(4);
             t.groesse = 9, t.effekt3d_richtung = 0, t.effekt3d_tiefe = 0, t.zeilenabstand = 100;
             model::fliesstextattribute_setzen(4, t);
         }},
        {"font and angle", [] {
             model::Tfliestextdaten t = *model::fliesstext_datensatz(1);
             t.schriftart = QStringLiteral("Courier New");
             t.winkel = 30, t.effekt3d_richtung = 0, t.effekt3d_tiefe = 0, t.zeilenabstand = 100;
             model::fliesstextattribute_setzen(1, t);
         }},
        {"zoom", [] {}, 0.8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QImage vorher = frisch();
        zeichnen(); // warm
        f.aendern();
        const QImage gehalten = zeichnen(f.zoom);
        EXPECT_NE(gehalten, vorher) << "the change must show";
        EXPECT_EQ(gehalten, frisch(f.zoom));
        EXPECT_EQ(zeichnen(f.zoom), gehalten) << "a second redraw from what was kept";
    }
}

TEST_F(Textvorrat, ATextOutsideTheClipDrawsNothingAndLeavesTheRestAlone)
{
    // A strip on the right: only the texts reaching into it may change pixels.
    const QImage ganz = frisch();
    bild.fill(Qt::white);
    canvas->clip_rechteck_setzen(300, 0, 360, 200);
    render::objekte_zeichnen(*canvas, 0, pw.objektanzahl, 0, 0, bild.width(), bild.height(), 300 - 20, 0, 360, 200, 1,
                             100);
    canvas->clip_entfernen();
    fertig();
    EXPECT_EQ(bild.copy(300, 0, 60, 200), ganz.copy(300, 0, 60, 200));
}

// Arc points from the double-precision sine and cosine round to the pixels of
// the long-double functions, over every tenth of a degree and the float
// angles the arc drawer steps through.
TEST(Bogenwinkel, DoublePrecisionGivesTheSamePixelsAsLongDouble)
{
    std::vector<double> winkel;
    for (int i = -7200; i <= 7200; ++i) winkel.push_back(i / 10.0);
    for (double t = 0; t < 360; t += 360 / (100 / 3.0)) winkel.push_back(float(t));
    for (double t = 17.3; t < 377.3; t += 0.37) winkel.push_back(float(t));
    const double radien[] = {0.5, 1, 2.5, 3, 7, 10.5, 33, 120.5, 999, 4321.5};
    const double mitten[] = {0, 0.5, 100, 257.5, -40.25};
    int abweichungen = 0;
    for (double w : winkel) {
        double s = 0, k = 0;
        render::bogenwinkel_sinus_kosinus(float(w), s, k);
        const double sl = model::sinus_grad(float(w)), kl = model::kosinus_grad(float(w));
        ASSERT_NEAR(s, sl, 4e-16) << w;
        ASSERT_NEAR(k, kl, 4e-16) << w;
        for (double r : radien)
            for (double m : mitten) {
                if (platform::runden(m + r * k) != platform::runden(m + r * kl) ||
                    platform::runden(m - r * s) != platform::runden(m - r * sl)) {
                    ++abweichungen;
                    ADD_FAILURE() << "angle " << w << " radius " << r << " centre " << m << ": " << m + r * k << " / "
                                  << m + r * kl << ", " << m - r * s << " / " << m - r * sl;
                }
            }
    }
    EXPECT_EQ(abweichungen, 0);
}

// On the whole quadrants and their thirds the long-double values themselves
// are taken (sin 180 degrees is not quite 0): within two turns, where they
// come from a table, and beyond.
TEST(Bogenwinkel, ExactAnglesGiveTheLongDoubleValues)
{
    for (int g = -1080; g <= 1080; g += 15) {
        if (std::abs(g) % 90 == 15 || std::abs(g) % 90 == 75) continue;
        double s = 0, k = 0;
        render::bogenwinkel_sinus_kosinus(g, s, k);
        EXPECT_EQ(s, model::sinus_grad(float(g))) << g;
        EXPECT_EQ(k, model::kosinus_grad(float(g))) << g;
    }
}

} // namespace

// A long line reaching far beyond the target, turned or not, in several
// styles: drawn into the target it gives the pixels of a target wide enough
// to hold it all, so cutting off the glyphs beyond the target loses none.
TEST_F(Textvorrat, ALineLongerThanTheTargetGivesTheSamePixels)
{
    model::objektspeicher_initialisieren();
    model::schritt_beginnen();
    const QString lang = QString(3000, QLatin1Char('W'));
    text({{lang, QString(1500, QLatin1Char('0')) + QStringLiteral("1")}}, 10, 40, 0);
    text({{lang, QStringLiteral("2")}}, 10, 120, 0);
    model::Tfliestextdaten werte;
    werte.schriftart = QStringLiteral("Arial");
    werte.groesse = 6, werte.breite = 150, werte.winkel = -10, werte.zeilenabstand = 100;
    model::fliesstextattribute_setzen(2, werte);
    neues_bild(36000, 200, platform::Zielart::hintergrundbitmap);
    // The last column holds the target's frame.
    const QImage weit = zeichnen().copy(0, 0, 359, 200);
    neues_bild(360, 200, platform::Zielart::hintergrundbitmap);
    EXPECT_EQ(zeichnen().copy(0, 0, 359, 200), weit);
}
