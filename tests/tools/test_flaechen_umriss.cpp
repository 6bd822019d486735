// Filled polygons entered with the area tool cover their whole outline: on
// screen, in the file preview and after the drawing was saved and read again.

#include "werkzeugtest.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>

#include "files/linientypen.h"
#include "files/zeichnungsdatei.h"
#include "model/anschluesse.h"
#include "model/objektspeicher.h"
#include "render/renderer.h"
#include "render/renderwerte.h"
#include "tools/flaechen.h"

using namespace model;

namespace {

struct Tpkt {
    int x, y;
};

class Flaechenumriss : public Werkzeugtest {
protected:
    QTemporaryDir ordner;

    void SetUp() override
    {
        Werkzeugtest::SetUp();
        familienart = Tfamilie::flaechen;
        tools::flaechen_anmelden();
        files::linienmuster_laden();
        files::dateianschluesse_einrichten();
        pw.flaechenfarbe = 0x00AA00;
        pw.fuellmodus = 1;
        pw.ebenennamen[3] = "Ebene 3";
        pw.ebenenanzeigemodus = 1;
        for (int l = 1; l <= 64; ++l) pw.unterebenenanzeigemodus[size_t(l)] = 1;
        pw.sichtbar_stiftbreiten = 1;
        // The sheet for the preview: 840 x 840 world units at (0, 0), so a
        // preview pixel is 5 world units.
        pw.blatt_x = pw.blatt_y = 0;
        pw.blattbreite = pw.blatthoehe = 840;
        pw.weltbreite = pw.welthoehe = 2000;
        pw.schraffurkennzahl = QStringLiteral("12345678");
        QDir(ordner.path()).mkpath(QStringLiteral("schraffur"));
        pw.schraffurordner = ordner.path() + QStringLiteral("/schraffur/");
        pw.standardschraffurordner = pw.schraffurordner;
    }

    // Enters the polygon with the tool and ends the input.
    void eingeben(const std::vector<Tpkt>& ecken)
    {
        starten(9);
        for (const Tpkt& e : ecken) klick(e.x, e.y);
        tools::flaechen_abbruch();
        ASSERT_EQ(aktuelle().size(), 1u);
    }

    // The drawing as the screen shows it (view = (world - offset) / zoom).
    static QImage bildschirmbild()
    {
        QImage bild(400, 300, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            platform::Canvas c(bild, platform::Zielart::zeichenflaeche);
            render::stiftpixelbreiten_berechnen(2);
            model::pw.zeichenzoom = 2;
            model::pw.zielbreite = 400;
            model::pw.zielhoehe = 300;
            render::objekte_zeichnen(c, 0, pw.objektanzahl, 100, 50, 400, 300, 0, 0, 400, 300, 2, 100);
            c.unterbrechen();
        }
        return bild;
    }

    // Each point (view) must be painted, on screen and in the preview.
    static void gefuellt(const std::vector<Tpkt>& innen, const char* wo)
    {
        SCOPED_TRACE(wo);
        const QImage schirm = bildschirmbild();
        const QImage vorschau = files::vorschau_erzeugen();
        for (const Tpkt& p : innen) {
            EXPECT_NE(schirm.pixel(p.x, p.y) & 0xFFFFFF, 0xFFFFFFu) << "screen " << p.x << "," << p.y;
            const int vx = int(std::lround((p.x * 2 + 100) / 5.0)), vy = int(std::lround((p.y * 2 + 50) / 5.0));
            EXPECT_NE(vorschau.pixel(vx, vy) & 0xFFFFFF, 0xFFFFFFu) << "preview " << p.x << "," << p.y;
        }
    }

    void speichern_und_oeffnen()
    {
        const QByteArray daten = files::zeichnungsdatei_erzeugen(false);
        ASSERT_FALSE(daten.isEmpty());
        model::objektspeicher_initialisieren();
        ASSERT_TRUE(files::zeichnungsdaten_lesen(daten, ordner.path()));
        pw.zoomfaktor = 2;
        pw.versatz_x = 100;
        pw.versatz_y = 50;
        pw.ebenenanzeigemodus = 1;
        for (int l = 1; l <= 64; ++l) pw.unterebenenanzeigemodus[size_t(l)] = 1;
        pw.blatt_x = pw.blatt_y = 0;
        pw.blattbreite = pw.blatthoehe = 840;
    }
};

} // namespace

TEST_F(Flaechenumriss, FilledPolygonsCoverTheirWholeOutline)
{
    struct Fall {
        const char* name;
        std::vector<Tpkt> ecken;
        std::vector<Tpkt> innen; // points inside, next to the closing edge too
    };
    std::vector<Tpkt> kreis;
    for (int i = 0; i < 1000; ++i) {
        const double w = 2 * M_PI * i / 1000;
        kreis.push_back({int(std::lround(200 + 100 * std::cos(w))), int(std::lround(150 + 100 * std::sin(w)))});
    }
    const Fall faelle[] = {
        {"triangle", {{100, 60}, {300, 60}, {200, 250}}, {{200, 120}, {150, 70}, {250, 70}}},
        {"square", {{100, 50}, {300, 50}, {300, 250}, {100, 250}}, {{110, 150}, {150, 240}, {290, 60}}},
        {"1000 vertices", kreis, {{200, 150}, {290, 145}, {290, 155}, {110, 150}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        eingeben(f.ecken);
        gefuellt(f.innen, "drawn");
        speichern_und_oeffnen();
        gefuellt(f.innen, "saved and read again");
    }
}
