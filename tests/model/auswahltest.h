/*
 * Builds small drawings for selection tests and records what the selection code reports back.
 * SetUp opens one undo step, and the adders stamp their elements into the current step without
 * opening another, so elements made in a row belong together. Each adder puts its values into the
 * shared state model::pw, calls the model and returns pw.einfuegeposition, the position of the new
 * element. Tests that depend on layers call ebenen_einrichten themselves, and gewaehlt reads the
 * outcome from the selection marks.
 */
#pragma once
// Fixture for the selection tests: adders that stamp the new element into the
// current step, and a recorder for the selection hooks of the user interface.

#include <QSizeF>
#include <QString>
#include <vector>

#include "modelltest.h"

#include "model/anschluesse.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/gruppen.h"
#include "platform/oberflaeche.h"

class Auswahltest : public Modelltest {
protected:
    void SetUp() override
    {
        Modelltest::SetUp();
        model::schritt_beginnen();
        auto& o = platform::oberflaeche();
        o.bereichsfunktionen_aktiv = [this] { ++bereich_an; };
        o.bereichsfunktionen_inaktiv = [this] { ++bereich_aus; };
        o.bitmapfunktionen_aktiv = [this] { ++bitmap_an; };
        o.bitmapfunktionen_inaktiv = [this] { ++bitmap_aus; };
        o.neu_zeichnen = [this] { ++neuzeichnungen; };
        // Texts measure 10 pixels per character and 10 pixels high; the
        // measured texts are kept.
        model::anschluesse().textmass = [this](const QString& t, const QString&, int, bool, bool, bool) {
            // Font, size and style are ignored, so results do not depend on installed fonts: "abc"
            // measures 30 by 10, an empty text 0 by 10.
            gemessen.push_back(t);
            return QSizeF(10.0 * t.size(), 10.0);
        };
    }

    // Layer 1, sub-layer 1 current; every layer and sub-layer shown.
    static void ebenen_einrichten()
    {
        model::pw.aktuelle_ebene = 1;
        model::pw.aktuelle_unterebene = 1;
        model::pw.ebenenanzeigemodus = 1;
        // Layers count from 1 to ebenenanzahl inclusive; slot 0 of the arrays is not used here.
        for (int l = 1; l <= model::ebenenanzahl; ++l) {
            model::pw.aktuelle_unterebenen[size_t(l)] = 1;
            model::pw.unterebenenanzeigemodus[size_t(l)] = 1;
        }
        model::pw.auswahl_aktive_unterebene = 1;
        model::pw.auswahl_sichtbare_unterebenen = 1;
        model::pw.auswahl_sichtbare_ebenen = 0;
    }

    int bereich_an = 0, bereich_aus = 0, bitmap_an = 0, bitmap_aus = 0;
    std::vector<QString> gemessen;

    static int32_t linie(double x1, double y1, double x2, double y2, int16_t stil = 1)
    {
        // The line takes its style from this setting, so it is set before the call. Afterwards it
        // goes back to 1, not to the value a test may have set earlier.
        model::pw.aktueller_linienstil = stil;
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        model::pw.aktueller_linienstil = 1;
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t bogen(double mx, double my, double r, float start, float ende, int16_t stil = 1)
    {
        model::pw.aktueller_linienstil = stil;
        model::bogen_hinzufuegen(0, mx, my, r, r, start, ende, 0);
        model::pw.aktueller_linienstil = 1;
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t polygon(std::vector<std::pair<double, double>> punkte, int16_t stil = 1)
    {
        model::pw.aktueller_linienstil = stil;
        int32_t i = 0;
        for (auto [x, y] : punkte) {
            // Counted up before use because the point buffer starts at 1: three points fill slots
            // 1 to 3 and give a count of 3.
            ++i;
            model::pw.polygonpunkte_x[i] = x;
            model::pw.polygonpunkte_y[i] = y;
        }
        model::pw.polygonpunktanzahl = i;
        model::polygon_hinzufuegen(0);
        model::pw.aktueller_linienstil = 1;
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t text(double x, double y, const QString& t)
    {
        model::text_hinzufuegen(t, QStringLiteral("Arial"), x, y, 3.5f, 100, 0, 0, 0, 0, 0, 0, 0, 0);
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t anfang(const QString& name = QString())
    {
        model::pw.gruppenname = name;
        model::gruppenanfang_hinzufuegen();
        // Emptied again so that the name does not carry over to a later group.
        model::pw.gruppenname.clear();
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t ende()
    {
        model::gruppenende_hinzufuegen();
        stempeln();
        return model::pw.einfuegeposition;
    }
    static std::vector<int32_t> gewaehlt()
    {
        std::vector<int32_t> r;
        // Walks upwards, so the result is sorted by position and can be compared with a plain
        // list.
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p)
            if (model::auswahlmarke_lesen(p)) r.push_back(p);
        return r;
    }
};
