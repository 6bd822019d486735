#pragma once
// Fixture for the pointer tool: a fresh store, zoom 1 without offset, and
// the mouse driven as the drawing surface drives it.

#include "model/funktionen.h"
#include "picking/pickingwerte.h"
#include "testumgebung.h"

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicherpruefung.h"
#include "picking/zeiger.h"
#include "platform/zustand.h"

class Zeigertest : public Testumgebung {
protected:
    // The store keeps its promises after every test.
    void TearDown() override
    {
        EXPECT_EQ(model::speicher_verletzung(), "");
        Testumgebung::TearDown();
    }

    void SetUp() override
    {
        Testumgebung::SetUp();
        frisch();
    }
    // An empty drawing and an idle pointer tool.
    static void frisch()
    {
        platform::alle_zustaende_zuruecksetzen();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        auto& pw = model::pw;
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        pw.blattdarstellung = 0;
        pw.doppelpuffer = 0;
        pw.funktionsnummer = model::fnr::markieren;
        pw.klickstufe1 = 1;
        // Layer 1, sub-layer 1 current, as in a new drawing: the selection
        // services pick only what the layer rules allow.
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.aktuelle_unterebenen[1] = 1;
    }

    static void stempeln()
    {
        model::undoschritt_setzen(model::pw.einfuegeposition, model::pw.undoschritt);
        model::undotausch_setzen(model::pw.einfuegeposition, 0);
    }
    static int32_t linie(double x1, double y1, double x2, double y2)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t polygon(std::initializer_list<std::pair<double, double>> punkte, int16_t stil = 1)
    {
        model::schritt_beginnen();
        auto& pw = model::pw;
        pw.aktueller_linienstil = stil;
        int i = 0;
        for (auto [x, y] : punkte) {
            ++i;
            pw.polygonpunkte_x[i] = x;
            pw.polygonpunkte_y[i] = y;
        }
        pw.polygonpunktanzahl = i;
        model::polygon_hinzufuegen(0);
        pw.aktueller_linienstil = 1;
        stempeln();
        return pw.einfuegeposition;
    }

    // Modifiers of the next press.
    static void tasten(bool umschalt = false, bool strg = false, bool alt = false)
    {
        model::pw.umschalt_gedrueckt = umschalt;
        model::pw.strg_gedrueckt = strg;
        picking::pickingwerte.alt_gedrueckt = alt;
    }
    // Press, optional moves, release: as the drawing surface delivers them.
    static void ziehen(int x1, int y1, int x2, int y2, bool umschalt = false, bool strg = false, bool alt = false)
    {
        tasten(umschalt, strg, alt);
        picking::pfeil_bewegung1(x1, y1);
        picking::pfeil_klick1(x1, y1);
        if (x1 != x2 || y1 != y2) picking::pfeil_bewegung2(x2, y2);
        picking::pfeil_maus_los(x2, y2);
    }
    static void klicken(int x, int y, bool umschalt = false) { ziehen(x, y, x, y, umschalt); }

    static std::vector<int32_t> gewaehlt()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::auswahlmarke_lesen(p)) r.push_back(p);
        return r;
    }
    static std::vector<int32_t> aktuelle()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }
};
