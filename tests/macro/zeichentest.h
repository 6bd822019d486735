#pragma once
// Fixture for the drawing keywords: a fresh element store, a drawing in
// metres at 1:100 (one macro unit is 10 mm on paper), a view that is not the
// identity (so view/world mix-ups show), and a record of the elements drawn.

#include <cmath>
#include <vector>

#include "macro/makrozeichnen.h"
#include "makrotest.h"
#include "model/elementdaten.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

class Zeichentest : public Makrotest {
protected:
    void SetUp() override
    {
        Makrotest::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        auto& pw = model::pw;
        pw.einheit = 3;
        pw.einheitenfaktor = 0.001;
        pw.massstab = 100;
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.zoomfaktor = 0.25;
        pw.versatz_x = 40;
        pw.versatz_y = -20;
        pw.aktueller_stift = 3;
        pw.aktueller_linienstil = 2;
        pw.linienfarbe = 0x0000FF;
        pw.flaechenfarbe = 0x00FF00;
        platform::oberflaeche().objekt_zeichnen = [this](int p) { gezeichnet.push_back(p); };
    }

    // A run from its fresh start, the macro attributes reset as the run button does.
    QStringList zlauf(const QString& quelle)
    {
        makro::zeichenzustand_zuruecksetzen();
        return lauf(quelle);
    }

    // Current elements in drawing order.
    static std::vector<int32_t> elemente()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }
    static std::vector<model::Tobjektart> arten()
    {
        std::vector<model::Tobjektart> r;
        for (int32_t p : elemente()) r.push_back(model::objektart_lesen(p));
        return r;
    }
    // Vertices of a polygon or spline, world.
    static std::vector<std::pair<double, double>> ecken(int32_t p)
    {
        std::vector<std::pair<double, double>> r;
        const auto* d = model::polygon_datensatz(p);
        if (!d) return r;
        for (int32_t k = 0; k < d->anzahl; ++k) r.emplace_back(d->x[size_t(k)], d->y[size_t(k)]);
        return r;
    }
    static bool nahe(double a, double b) { return std::fabs(a - b) < 1e-6; }
    static bool nahe(const std::vector<std::pair<double, double>>& a, const std::vector<std::pair<double, double>>& b)
    {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!nahe(a[i].first, b[i].first) || !nahe(a[i].second, b[i].second)) return false;
        return true;
    }
    static std::vector<std::pair<double, double>> linie(int32_t p)
    {
        const auto* l = model::linie_datensatz(p);
        if (!l) return {};
        return {{l->x1, l->y1}, {l->x2, l->y2}};
    }
    QString letzte_meldung() const { return meldungen.empty() ? QString() : meldungen.back().text; }

    std::vector<int> gezeichnet;
};
