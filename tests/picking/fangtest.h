/*
 * Prepares a small drawing for one test and offers static helpers that add elements to it. SetUp
 * resets the store and opens a step, so a test can add elements at once. Each adding helper ends
 * in stempeln and returns the insert position, which serves the test as the handle of the new
 * element. Settings and positions live in the global model::pw, which the helpers and the tested
 * code share.
 */
#pragma once
// Fixture for the snap and hit tests: an empty drawing at zoom 1 with no
// scroll offset (view = world), a 400 x 300 surface, no sheet shown, and the
// origin and reference point far from where the tests point.

#include "model/funktionen.h"
#include "testumgebung.h"

#include <QImage>

#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicherpruefung.h"

class Fangtest : public Testumgebung {
protected:
    // The store keeps its promises after every test.
    void TearDown() override
    {
        // An empty text means that no promise is broken. The check runs before the base class
        // tears down, so it sees the store as the test left it.
        EXPECT_EQ(model::speicher_verletzung(), "");
        Testumgebung::TearDown();
    }

    void SetUp() override
    {
        Testumgebung::SetUp();
        using model::pw;
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        pw.aufbaubreite = 400;
        pw.aufbauhoehe = 300;
        pw.blattdarstellung = 0;
        pw.nullpunkt_x = pw.nullpunkt_y = -5000;
        pw.referenzpunkt_x = pw.referenzpunkt_y = -7000;
        pw.funktionsnummer = model::fnr::linie;
        pw.fangradius = 5;
        pw.aktueller_linienstil = 1;
    }

public:
    static int32_t stempeln()
    {
        // Works on whatever element sits at the insert position, so it must run directly after the
        // add call.
        model::undoschritt_setzen(model::pw.einfuegeposition, model::pw.undoschritt);
        model::undotausch_setzen(model::pw.einfuegeposition, 0);
        return model::pw.einfuegeposition;
    }
    static int32_t linie(double x1, double y1, double x2, double y2, int16_t stil = 1)
    {
        model::pw.aktueller_linienstil = stil;
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        model::pw.aktueller_linienstil = 1;
        return stempeln();
    }
    static int32_t bogen(double mx, double my, double r, float a0, float a1, double ry = 0)
    {
        // Without a positive ry the arc is circular: r = 40 and ry = 0 give both radii 40.
        model::bogen_hinzufuegen(0, mx, my, r, ry > 0 ? ry : r, a0, a1, 0);
        return stempeln();
    }
    static int32_t polygon(std::initializer_list<std::pair<double, double>> punkte, int16_t stil = 1)
    {
        int32_t i = 0;
        for (const auto& [x, y] : punkte) {
            // Points count from 1 and slot 0 stays untouched: three points fill slots 1 to 3.
            ++i;
            model::pw.polygonpunkte_x[i] = x;
            model::pw.polygonpunkte_y[i] = y;
        }
        model::pw.polygonpunktanzahl = i;
        model::pw.aktueller_linienstil = stil;
        model::polygon_hinzufuegen(0);
        model::pw.aktueller_linienstil = 1;
        return stempeln();
    }
    static int32_t bild(double p0x, double p0y, double p1x, double p1y, double p2x, double p2y)
    {
        QImage b(2, 2, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        b.fill(0);
        model::bitmap_hinzufuegen(0, b, p0x, p0y, p1x, p1y, p2x, p2y, 0);
        return stempeln();
    }
    static void alle_schalter(uint8_t wert)
    {
        using model::pw;
        pw.fangen_endpunkte = pw.fangen_mittelpunkte = pw.fangen_quadranten = pw.fangen_kanten = wert;
        pw.fangen_schnitt_linien = pw.fangen_schnitt_linie_kreis = pw.fangen_schnitt_kreise = wert;
        pw.fangen_schnitt_linie_polygon = pw.fangen_schnitt_polygone = wert;
    }
};
