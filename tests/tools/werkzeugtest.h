#pragma once
// Fixture for the tool families: a fresh store, a view with zoom 2 and an
// offset (so world = view * 2 + (100, 50)), the current attributes, and a
// screen picture on which the rubber bands and the crosshair are drawn in XOR,
// so a test can see that every preview is erased again.

#include "testumgebung.h"

#include <QImage>
#include <cmath>

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"

class Werkzeugtest : public Testumgebung {
protected:
    // Marks the last element as drawn before the command (undo step 1).
    static int32_t vorhanden()
    {
        auto& pw = model::pw;
        if (pw.undoschritt == 0) model::schritt_beginnen();
        model::undoschritt_setzen(pw.einfuegeposition, 1);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    QImage bildschirm{400, 300, QImage::Format_RGB32};
    int gezeichnete_objekte = 0;

    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        auto& pw = model::pw;
        pw.zoomfaktor = 2;
        pw.versatz_x = 100;
        pw.versatz_y = 50;
        pw.aktuelle_ebene = 3;
        pw.aktuelle_unterebene = 2;
        pw.aktueller_stift = 4;
        pw.aktueller_linienstil = 2;
        pw.linienfarbe = 0x123456;
        pw.aufbaubreite = 400;
        pw.aufbauhoehe = 300;
        bildschirm.fill(Qt::black);
        auto& o = platform::oberflaeche();
        o.auf_bildschirm_zeichnen = [this](const std::function<void(platform::Canvas&)>& f) {
            platform::Canvas c(bildschirm, platform::Zielart::zeichenflaeche);
            f(c);
        };
        // A small XOR cross stands for the crosshair.
        o.fadenkreuz_zeichnen = [this](double x, double y) {
            platform::Canvas c(bildschirm, platform::Zielart::zeichenflaeche);
            c.stiftmodus_setzen(platform::Stiftmodus::exklusiv_oder);
            c.stift_setzen(0xFFFFFF, 1);
            c.bewegen_nach(int(x) - 3, int(y));
            c.linie_nach(int(x) + 4, int(y));
            c.bewegen_nach(int(x), int(y) - 3);
            c.linie_nach(int(x), int(y) + 4);
        };
        o.objekt_zeichnen = [this](int) { ++gezeichnete_objekte; };
    }

    model::Tfamilie familienart = model::Tfamilie::linien;
    model::Twerkzeugfamilie& familie() const { return model::werkzeugfamilie(familienart); }

    static void starten(int funktion)
    {
        auto& pw = model::pw;
        pw.funktionsnummer = int16_t(funktion);
        pw.klickstufe1 = 1;
        pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = pw.klickstufe5 = 0;
        pw.vorschaupunkt_x = pw.vorschaupunkt_y = -1;
    }

    // The stage whose flag the dispatch serves: the lowest one set.
    static int stufe()
    {
        const auto& pw = model::pw;
        const uint8_t f[5] = {pw.klickstufe1, pw.klickstufe2, pw.klickstufe3, pw.klickstufe4, pw.klickstufe5};
        for (int i = 0; i < 5; ++i)
            if (f[i]) return i + 1;
        return 0;
    }

    void bewegen(int x, int y) const
    {
        if (auto h = familie().bewegung[size_t(stufe())]) h(x, y);
    }

    // The cursor moves to the point, then the button goes down there.
    void klick(int x, int y) const
    {
        bewegen(x, y);
        model::klick_geben(familienart, stufe(), x, y);
    }

    void klicks(std::initializer_list<std::pair<int, int>> punkte) const
    {
        for (auto [x, y] : punkte) klick(x, y);
    }

    bool bildschirm_leer() const
    {
        for (int y = 0; y < bildschirm.height(); ++y)
            for (int x = 0; x < bildschirm.width(); ++x)
                if ((bildschirm.pixel(x, y) & 0xFFFFFF) != 0) return false;
        return true;
    }

    // Current elements in drawing order.
    static std::vector<int32_t> aktuelle()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= model::pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }

    static double wx(double v) { return v * 2 + 100; }
    static double wy(double v) { return v * 2 + 50; }
};
