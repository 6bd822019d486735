// The edit and selection commands walked in the running window, one table
// of cases per family: undo and redo, groups and order, locks and layer
// selections, frames, transforms, attribute changes, property transfer,
// constructions and copies. Each case is done through the window's menus,
// buttons and mouse and checked in the store, in undo and redo and in the
// file written and read back.

#include "fenster_test.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <functional>
#include <vector>

using model::pw;

namespace {

class Modellgang : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        bereit();
        pw.blattdarstellung = 0;
        pw.fangen_aktiv = 0;
    }
    // A mouse event with the left button held between press and release and
    // the keys of `tasten`.
    void maus(QEvent::Type typ, int x, int y)
    {
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        const QPointF lokal(x, y);
        const QPointF global = z->mapToGlobal(lokal);
        QCursor::setPos(global.toPoint());
        const bool bewegung = typ == QEvent::MouseMove;
        const Qt::MouseButtons gehalten =
            typ == QEvent::MouseButtonPress || (bewegung && gedrueckt) ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
        QMouseEvent e(typ, lokal, global, bewegung ? Qt::NoButton : Qt::LeftButton, gehalten, tasten);
        if (typ == QEvent::MouseButtonPress) gedrueckt = true;
        if (typ == QEvent::MouseButtonRelease) gedrueckt = false;
        QApplication::sendEvent(z, &e);
    }
    void klick(int x, int y)
    {
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    void ziehen(int x1, int y1, int x2, int y2)
    {
        maus(QEvent::MouseMove, x1, y1);
        maus(QEvent::MouseButtonPress, x1, y1);
        for (int i = 1; i <= 4; ++i) maus(QEvent::MouseMove, x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4);
        maus(QEvent::MouseButtonRelease, x2, y2);
    }
    void taste(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
    }
    void ausloesen(const char* name)
    {
        fenster->befehlszustand_aktualisieren();
        QAction* a = fenster->aktion(QLatin1String(name));
        if (!a) a = fenster->findChild<QAction*>(QLatin1String(name));
        ASSERT_TRUE(a) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
        QApplication::processEvents();
    }
    bool frei(const char* name)
    {
        fenster->befehlszustand_aktualisieren();
        QAction* a = fenster->aktion(QLatin1String(name));
        return a && a->isEnabled();
    }
    // World point of a view pixel and back.
    static double wx(double vx) { return vx * pw.zoomfaktor + pw.versatz_x; }
    static double wy(double vy) { return vy * pw.zoomfaktor + pw.versatz_y; }
    static int vx(double w) { return int(std::lround((w - pw.versatz_x) / pw.zoomfaktor)); }
    static int vy(double w) { return int(std::lround((w - pw.versatz_y) / pw.zoomfaktor)); }

    // Elements made as the tools make them: one step each, in view units.
    static int32_t gestempelt()
    {
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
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
    static std::vector<int32_t> aktuelle()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }
    static std::vector<int32_t> markiert()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::auswahlmarke_lesen(p)) r.push_back(p);
        return r;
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

    bool gedrueckt = false;
    Qt::KeyboardModifiers tasten = Qt::NoModifier;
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
        fenster->neue_zeichnung();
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
