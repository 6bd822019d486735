// Click selection, the tools' element searches and the text boxes of
// dimensions, walked in the running window with the mouse as a user works.

#include "gang_test.h"
#include "tinte_test.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "measure/messen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/system.h"
#include "render/renderer.h"
#include "tools/werkzeugpalette.h"

using model::pw;

namespace {

using tinte_test::auswahlrahmen;
using tinte_test::elemente_bild;
using tinte_test::tinte;
using tinte_test::tinte_bei;

class WalkW7 : public Befehlsgang {
protected:
    void SetUp() override
    {
        Befehlsgang::SetUp();
        blatt_einrichten();
    }
    static QPoint naechste_tinte(const QImage& b, QPoint nahe)
    {
        QPoint r(-1, -1);
        long best = -1;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                if (!tinte_bei(b, x, y)) continue;
                const long d = long(x - nahe.x()) * (x - nahe.x()) + long(y - nahe.y()) * (y - nahe.y());
                if (best < 0 || d < best) best = d, r = QPoint(x, y);
            }
        return r;
    }
    // The nearest point from p outwards that has no ink within `abstand` pixels.
    static QPoint frei_neben(const QImage& b, QPoint p, int abstand)
    {
        auto frei = [&](QPoint q) {
            for (int dy = -abstand; dy <= abstand; ++dy)
                for (int dx = -abstand; dx <= abstand; ++dx)
                    if (dx * dx + dy * dy <= abstand * abstand && tinte_bei(b, q.x() + dx, q.y() + dy)) return false;
            return true;
        };
        for (int r = abstand; r < 12 * abstand; ++r)
            for (int w = 0; w < 360; w += 15) {
                const QPoint q(p.x() + int(std::lround(r * std::cos(w * M_PI / 180))),
                               p.y() + int(std::lround(r * std::sin(w * M_PI / 180))));
                if (frei(q)) return q;
            }
        return p;
    }
    // A line drawn with the line tool, two clicks.
    void linie(QPoint a, QPoint b)
    {
        werkzeug("Toolbutton161", "ToolButton119");
        klicks({a, b});
    }
    static int32_t letzte_art(uint8_t art)
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == art) r = p;
        return r;
    }
};

// An angle dimension made with its tool from two lines and selected by a
// click on one of its legs: its selection frame holds everything the
// dimension draws, its value text above all, whichever leg the angle starts
// at and whether the angle is reflex or not.
TEST_F(WalkW7, AuswahlrahmenDerWinkelbemassungHaeltIhrenText)
{
    struct Fall {
        const char* name;
        QPoint schenkel1, schenkel2; // the two picks, each on the leg wanted
    };
    // Vertex at (400, 300): a horizontal, a vertical and a 120-degree line
    // through it.
    const QPoint s0{470, 300}, s90{400, 230}, s180{330, 300}, s270{400, 370}, s120{365, 240};
    const Fall faelle[] = {
        {"90 auf 0, 270 Grad", s90, s0},     {"0 auf 90, 90 Grad", s0, s90},
        {"180 auf 270, 90 Grad", s180, s270}, {"270 auf 180, 270 Grad", s270, s180},
        {"120 auf 0, 240 Grad", s120, s0},   {"0 auf 120, 120 Grad", s0, s120},
        {"120 auf 270, 150 Grad", s120, s270},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        blatt_einrichten();
        linie_mit_der_maus(300, 300, 500, 300);
        linie_mit_der_maus(400, 200, 400, 400);
        linie_mit_der_maus(450, 387, 350, 213);
        werkzeug("Toolbutton167", "ToolButton103");
        const QPoint symbol{440, 340};
        klicks({f.schenkel1, f.schenkel2, symbol});
        messen::messen_abbruch();
        const int32_t p = letzte_art(model::art_bemassung);
        ASSERT_GT(p, 0) << "no dimension made";
        const QRect tinte_der_bemassung = tinte(elemente_bild(p, p, fenster->Zeichenflaeche()->size()));
        ASSERT_GT(tinte_der_bemassung.width(), 10);

        knopf_klicken("Toolbutton9");
        klicks({symbol});
        ASSERT_EQ(markiert(), std::vector<int32_t>{p});
        EXPECT_TRUE(auswahlrahmen().adjusted(-1, -1, 1, 1).contains(tinte_der_bemassung))
            << "frame " << auswahlrahmen().left() << "," << auswahlrahmen().top() << " .. " << auswahlrahmen().right()
            << "," << auswahlrahmen().bottom() << ", drawn " << tinte_der_bemassung.left() << ","
            << tinte_der_bemassung.top() << " .. " << tinte_der_bemassung.right() << ","
            << tinte_der_bemassung.bottom();
    }
}

// Each kind of element made with its tool and clicked with the pointer: a
// click on what it draws selects it, a click beside it, farther than the
// pick radius from everything drawn, selects nothing.
TEST_F(WalkW7, KlickWaehltJedeArtUndDanebenNichts)
{
    struct Fall {
        const char* name;
        const char* gruppe;
        const char* knopf;
        std::vector<QPoint> klicks;
        bool escape;
        uint8_t art;
        QPoint nahe; // the click goes on the drawn pixel nearest to this point
    };
    const std::vector<Fall> faelle = {
        {"Bézierkurve", "Toolbutton161", "ToolButton82", {{150, 150}, {200, 100}, {260, 200}, {300, 150}}, false,
         model::art_bezier, {220, 150}},
        {"Spline", "Toolbutton161", "ToolButton85", {{150, 150}, {200, 100}, {260, 200}}, true, model::art_spline,
         {230, 150}},
        {"gefüllte Bézierkurve", "Toolbutton163", "ToolButton126", {{150, 150}, {200, 100}, {260, 200}, {300, 150}},
         false, model::art_bezier, {200, 150}},
        {"gefüllter Spline", "Toolbutton163", "ToolButton127", {{150, 150}, {200, 100}, {260, 200}}, true,
         model::art_spline, {200, 150}},
        {"linearer Verlauf", "Toolbutton164", "ToolButton86", {{150, 150}, {250, 150}, {250, 250}}, false,
         model::art_verlauf, {200, 200}},
        {"Maßpfeil für Länge", "Toolbutton167", "ToolButton70", {{450, 300}, {470, 350}, {520, 350}}, true,
         model::art_bemassung, {470, 340}},
        {"Winkelbemaßung mit Bogen", "Toolbutton167", "ToolButton203", {{470, 300}, {400, 230}, {440, 340}}, true,
         model::art_bemassung, {440, 260}},
        {"Winkelbemaßung mit Symbol", "Toolbutton167", "ToolButton103", {{470, 300}, {400, 230}, {440, 340}}, true,
         model::art_bemassung, {440, 330}},
        {"Maßpfeil für Radius", "Toolbutton167", "ToolButton71", {{240, 400}, {280, 440}, {320, 440}}, true,
         model::art_bemassung, {280, 445}},
        {"Maßpfeil für Durchmesser", "Toolbutton167", "ToolButton80", {{240, 400}, {280, 440}, {320, 440}}, true,
         model::art_bemassung, {280, 445}},
        {"Bogenlänge", "Toolbutton167", "ToolButton69", {{180, 215}, {170, 190}}, true, model::art_bemassung,
         {166, 192}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        blatt_einrichten();
        linie({300, 300}, {500, 300});
        linie({400, 200}, {400, 400});
        werkzeug("Toolbutton161", "ToolButton28");
        klicks({{200, 400}, {240, 400}});
        // An arc about (200, 250) from the top to 146 degrees.
        werkzeug("Toolbutton161", "ToolButton33");
        klicks({{200, 250}, {240, 250}, {200, 210}, {170, 230}});
        werkzeug(f.gruppe, f.knopf);
        for (QPoint k : f.klicks) klicks({k});
        if (f.escape) taste(Qt::Key_Escape);
        messen::messen_abbruch();
        QApplication::processEvents();
        const int32_t p = letzte_art(f.art);
        ASSERT_GT(p, 4) << "not made";

        const QSize groesse = fenster->Zeichenflaeche()->size();
        const QImage element = elemente_bild(p, p, groesse), alles = elemente_bild(1, pw.einfuegeposition, groesse);
        const QPoint auf = naechste_tinte(element, f.nahe);
        const QPoint daneben = frei_neben(alles, auf, 8);
        ASSERT_NE(daneben, auf) << "no free point beside";
        knopf_klicken("Toolbutton9");
        klicks({auf});
        EXPECT_EQ(markiert(), std::vector<int32_t>{p}) << "on " << auf.x() << "," << auf.y();
        // A press inside the frame of the selection moves it; the click beside
        // is made with nothing selected.
        klicks({QPoint(60, 60)});
        ASSERT_EQ(markiert(), std::vector<int32_t>{});
        klicks({daneben});
        EXPECT_EQ(markiert(), std::vector<int32_t>{}) << "beside " << daneben.x() << "," << daneben.y();
    }
}

// A dimension made with its tool, its text clicked with the pointer: a click
// on the last drawn character of the text selects the text, and the
// selection frame is the text's box, which holds all of the drawn text; a
// click beside the text, farther than the pick radius from everything
// drawn, selects nothing.
TEST_F(WalkW7, KlickAufUndNebenDenBemassungstext)
{
    struct Fall {
        const char* name;
        const char* knopf;
        std::vector<QPoint> klicks;
    };
    const std::vector<Fall> faelle = {
        {"Strecke", "ToolButton92", {{150, 250}, {300, 250}, {225, 230}}},
        {"Radius", "ToolButton101", {{290, 150}}},
        {"Durchmesser", "ToolButton102", {{250, 110}, {330, 120}}},
        {"Höhenkote", "ToolButton170", {{400, 250}, {450, 200}, {470, 180}}},
        // Up to the left (127 degrees): the text is drawn turned by 180 degrees.
        {"Strecke nach links oben", "ToolButton92", {{300, 300}, {240, 220}, {225, 290}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        blatt_einrichten();
        werkzeug("Toolbutton161", "ToolButton28");
        klicks({{250, 150}, {290, 150}});
        werkzeug("Toolbutton167", f.knopf);
        klicks(f.klicks);
        messen::messen_abbruch();
        const int32_t p = letzte_art(model::art_bemassung);
        ASSERT_GT(p, 0) << "not made";

        // The text alone, as the dimension draws it.
        const QSize groesse = fenster->Zeichenflaeche()->size();
        platform::Aufzeichnung a;
        {
            QImage b(groesse, QImage::Format_RGB32);
            platform::Canvas c(b, platform::Zielart::sonstiges);
            c.aufzeichnung_setzen(&a);
            render::objekte_zeichnen(c, p, p, int32_t(pw.versatz_x), int32_t(pw.versatz_y), b.width(), b.height(), 0,
                                     0, b.width(), b.height(), pw.zoomfaktor, pw.massstab);
            c.aufzeichnung_setzen(nullptr);
        }
        QImage textbild(groesse, QImage::Format_RGB32);
        textbild.fill(Qt::white);
        QPoint anfang(-1, -1);
        {
            platform::Canvas c(textbild, platform::Zielart::sonstiges);
            c.hintergrundmodus_setzen(platform::Hintergrundmodus::transparent);
            for (const auto* t : a.auswahl(platform::Aufrufart::text)) {
                if (t->text.trimmed().isEmpty()) continue;
                if (anfang.x() < 0) anfang = t->punkte[0];
                c.schrift_setzen(t->schrift);
                c.text_aus(t->punkte[0].x(), t->punkte[0].y(), t->text);
            }
        }
        ASSERT_GE(anfang.x(), 0) << "no text drawn";
        const QRect text = tinte(textbild);
        // The drawn pixel of the text farthest from where it begins: its last character.
        QPoint ende = anfang;
        long weit = -1;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) {
                const long d = long(x - anfang.x()) * (x - anfang.x()) + long(y - anfang.y()) * (y - anfang.y());
                if (tinte_bei(textbild, x, y) && d > weit) weit = d, ende = QPoint(x, y);
            }

        knopf_klicken("Toolbutton9");
        klicks({ende});
        EXPECT_EQ(pw.bemassungstext_gewaehlt, 1) << "on " << ende.x() << "," << ende.y();
        EXPECT_EQ(pw.erstes_gewaehltes_element, p);
        EXPECT_TRUE(auswahlrahmen().adjusted(-1, -1, 1, 1).contains(text))
            << "frame " << auswahlrahmen().left() << "," << auswahlrahmen().top() << " .. " << auswahlrahmen().right()
            << "," << auswahlrahmen().bottom() << ", text " << text.left() << "," << text.top() << " .. "
            << text.right() << "," << text.bottom();

        klicks({QPoint(60, 60)});
        ASSERT_EQ(pw.bemassungstext_gewaehlt, 0);
        const QPoint daneben = frei_neben(elemente_bild(1, pw.einfuegeposition, groesse), ende, 8);
        ASSERT_NE(daneben, ende);
        klicks({daneben});
        EXPECT_EQ(pw.bemassungstext_gewaehlt, 0) << "beside " << daneben.x() << "," << daneben.y();
        EXPECT_EQ(markiert(), std::vector<int32_t>{});
    }
}

// A double click with the pointer on an element selects it and shows it
// selected, as a single click does (its grips drawn), and for a line or a
// circle nothing else opens.
TEST_F(WalkW7, DoppelklickZeigtDieAuswahlWieEinKlick)
{
    struct Fall {
        const char* name;
        const char* gruppe;
        const char* knopf;
        std::vector<QPoint> klicks;
        QPoint auf;
    };
    const Fall faelle[] = {
        {"Linie", "Toolbutton161", "ToolButton119", {{150, 150}, {300, 150}}, {220, 150}},
        {"Kreis", "Toolbutton161", "ToolButton28", {{250, 200}, {290, 200}}, {290, 200}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        blatt_einrichten();
        werkzeug(f.gruppe, f.knopf);
        klicks(f.klicks);
        taste(Qt::Key_Escape);
        knopf_klicken("Toolbutton9");
        klicks({f.auf});
        ASSERT_EQ(markiert(), std::vector<int32_t>{1});
        // The cross-hair moved away: what stays is how the selection shows.
        const QRect gebiet = auswahlrahmen().adjusted(-8, -8, 8, 8);
        maus(QEvent::MouseMove, 60, 60);
        QApplication::processEvents();
        // The mark of the clicked point, which only a single click leaves, is left out.
        const auto ansicht = [&] {
            QImage b = fenster->Zeichenflaeche()->grab(gebiet).toImage();
            QPainter(&b).fillRect(QRect(f.auf - gebiet.topLeft() - QPoint(7, 7), QSize(15, 15)), Qt::white);
            return b;
        };
        const QImage einfach = ansicht();
        klicks({{60, 60}});
        ASSERT_EQ(markiert(), std::vector<int32_t>{});

        zeiger_doppelklick(f.auf);
        EXPECT_EQ(markiert(), std::vector<int32_t>{1});
        maus(QEvent::MouseMove, 60, 60);
        QApplication::processEvents();
        EXPECT_TRUE(ansicht() == einfach) << "not shown as selected";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The tools' own searches, walked with the tools that use them: the angle
// dimension takes two edges of a filled polygon, "Linien trimmen (beide)"
// the second line other than the first, "Linie an Kurve trimmen" the
// spline it meets, and the radius dimension a filled full circle by its
// inside up to a few pixels beyond its rim, not farther.
TEST_F(WalkW7, WerkzeugeFindenIhreElemente)
{
    auto linienenden = [](int32_t p) {
        double a = 0, b = 0, c = 0, d = 0;
        model::linienendpunkte_lesen(p, a, b, c, d);
        return std::vector<double>{a, b, c, d};
    };
    {
        SCOPED_TRACE("Polygonkanten");
        neu();
        blatt_einrichten();
        werkzeug("Toolbutton163", "ToolButton62");
        klicks({{150, 150}, {300, 150}, {300, 250}});
        taste(Qt::Key_Escape);
        ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_polygon);
        werkzeug("Toolbutton167", "ToolButton103");
        klicks({{220, 150}, {300, 200}, {270, 180}});
        messen::messen_abbruch();
        const int32_t p = letzte_art(model::art_bemassung);
        ASSERT_GT(p, 0);
        platform::Aufzeichnung a;
        QImage b(fenster->Zeichenflaeche()->size(), QImage::Format_RGB32);
        platform::Canvas c(b, platform::Zielart::sonstiges);
        c.aufzeichnung_setzen(&a);
        render::objekte_zeichnen(c, p, p, int32_t(pw.versatz_x), int32_t(pw.versatz_y), b.width(), b.height(), 0, 0,
                                 b.width(), b.height(), pw.zoomfaktor, pw.massstab);
        c.aufzeichnung_setzen(nullptr);
        const auto texte = a.auswahl(platform::Aufrufart::text);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(texte[0]->text.trimmed().toStdString(), (QStringLiteral("90") + platform::dezimaltrennzeichen() + QStringLiteral("00")).toStdString());
    }
    {
        SCOPED_TRACE("Linien trimmen (beide)");
        neu();
        blatt_einrichten();
        linie({150, 200}, {350, 200});
        linie({250, 100}, {250, 300});
        werkzeug("Toolbutton166", "ToolButton89");
        klicks({{200, 200}, {250, 150}});
        EXPECT_EQ(linienenden(1), (std::vector<double>{wx(150), wy(200), wx(250), wy(200)}));
        EXPECT_EQ(linienenden(2), (std::vector<double>{wx(250), wy(100), wx(250), wy(200)}));
    }
    {
        SCOPED_TRACE("Linie an Kurve trimmen");
        neu();
        blatt_einrichten();
        werkzeug("Toolbutton161", "ToolButton85");
        klicks({{150, 150}, {250, 250}, {350, 150}});
        taste(Qt::Key_Escape);
        linie({250, 100}, {250, 350});
        werkzeug("Toolbutton166", "ToolButton173");
        klicks({{250, 320}, {300, 200}});
        const auto e = linienenden(letzte_art(model::art_linie));
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(e[3], wy(350)) << "the clicked end stays";
        // Cut where it meets the spline, below the middle point's row.
        EXPECT_GT(e[1], wy(200));
        EXPECT_LT(e[1], wy(260));
    }
    {
        SCOPED_TRACE("gefüllter Vollkreis");
        struct Fall {
            QPoint klick;
            bool gefunden;
        };
        // Centre (450, 200), radius 40 pixels.
        const Fall faelle[] = {{{450, 200}, true}, {{494, 200}, true}, {{406, 200}, true}, {{450, 244}, true},
                               {{450, 156}, true}, {{497, 200}, false}, {{403, 200}, false}, {{450, 247}, false}};
        neu();
        blatt_einrichten();
        werkzeug("Toolbutton163", "ToolButton64");
        klicks({{450, 200}, {490, 200}});
        taste(Qt::Key_Escape);
        ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_bogen);
        for (const Fall& f : faelle) {
            const int32_t vorher = pw.einfuegeposition;
            werkzeug("Toolbutton167", "ToolButton101");
            klicks({f.klick});
            messen::messen_abbruch();
            EXPECT_EQ(pw.einfuegeposition > vorher, f.gefunden) << f.klick.x() << "," << f.klick.y();
        }
    }
}

// A dimension made with its tool and selected by a window dragged from right
// to left around it: the selection frame holds everything it draws, the
// level mark's value text as the default architect's display writes it too.
TEST_F(WalkW7, AuswahlrahmenHaeltAllesWasDieBemassungZeichnet)
{
    struct Fall {
        const char* name;
        const char* knopf;
        std::vector<QPoint> klicks;
    };
    const Fall faelle[] = {
        {"Höhenkote", "ToolButton170", {{400, 250}, {450, 200}, {470, 180}}},
        {"Höhenkote darunter", "ToolButton170", {{400, 250}, {450, 300}, {470, 320}}},
        {"Strecke", "ToolButton92", {{150, 250}, {300, 250}, {225, 230}}},
        {"Durchmesser", "ToolButton102", {{250, 110}, {330, 120}}},
        // Along 120 degrees: the text is drawn turned by 180 degrees.
        {"Strecke unter 120 Grad", "ToolButton92", {{300, 300}, {250, 213}, {230, 290}}},
        {"Strecke unter 300 Grad", "ToolButton92", {{250, 213}, {300, 300}, {330, 230}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neu();
        blatt_einrichten();
        werkzeug("Toolbutton161", "ToolButton28");
        klicks({{250, 150}, {290, 150}});
        werkzeug("Toolbutton167", f.knopf);
        klicks(f.klicks);
        messen::messen_abbruch();
        const int32_t p = letzte_art(model::art_bemassung);
        ASSERT_GT(p, 0) << "not made";
        const QRect tinte_der_bemassung = tinte(elemente_bild(p, p, fenster->Zeichenflaeche()->size()));
        knopf_klicken("Toolbutton9");
        const QRect fenster_ = tinte_der_bemassung.adjusted(-20, -20, 20, 20);
        ziehen(fenster_.bottomRight(), fenster_.topLeft());
        QApplication::processEvents();
        ASSERT_TRUE(model::auswahlmarke_lesen(p));
        EXPECT_TRUE(auswahlrahmen().adjusted(-1, -1, 1, 1).contains(tinte_der_bemassung))
            << "frame " << auswahlrahmen().left() << "," << auswahlrahmen().top() << " .. " << auswahlrahmen().right()
            << "," << auswahlrahmen().bottom() << ", drawn " << tinte_der_bemassung.left() << ","
            << tinte_der_bemassung.top() << " .. " << tinte_der_bemassung.right() << ","
            << tinte_der_bemassung.bottom();
    }
}

} // namespace
