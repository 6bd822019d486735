#pragma once
// Fixture for the drawing model: a fresh store as after program start, and
// the helpers callers use around the adders.

#include "testumgebung.h"

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicherpruefung.h"

class Modelltest : public Testumgebung {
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
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
    }

    // What every caller does right after a successful add.
    static void stempeln()
    {
        model::undoschritt_setzen(model::pw.einfuegeposition, model::pw.undoschritt);
        model::undotausch_setzen(model::pw.einfuegeposition, 0);
    }

    // A line in its own new step, as a drawing tool makes it.
    static int32_t linie_zeichnen(double x1, double y1, double x2, double y2)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        stempeln();
        return model::pw.einfuegeposition;
    }

    static void alles_abwaehlen()
    {
        for (int32_t p = 1; p <= model::pw.objektanzahl; ++p) model::auswahlmarke_setzen(p, 0);
        model::pw.auswahl_vorhanden = 0;
    }
    static void waehlen(int32_t p)
    {
        model::auswahlmarke_setzen(p, 1);
        model::pw.auswahl_vorhanden = 1;
    }

    // Positions of the current elements, in drawing order.
    static std::vector<int32_t> aktuelle()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }

    // x1 of the current lines in drawing order.
    static std::vector<double> aktuelle_linien_x1()
    {
        std::vector<double> r;
        for (int32_t p : aktuelle())
            if (const auto* l = model::linie_datensatz(p)) r.push_back(l->x1);
        return r;
    }
};
