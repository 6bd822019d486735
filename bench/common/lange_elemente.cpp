/*
 * Adds a fixed set of large elements to the drawing and later finds, for each, a world point where
 * a click takes it. The elements are placed as fractions of a box, so they scale with the plan.
 * The search tries candidate points through the model's own click selection, so it depends on the
 * zoom and offset in pw at that time and on whatever else is drawn there. It leaves no selection
 * mark of its own behind.
 */
#include "common/lange_elemente.h"

#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/treffer.h"

#include "render/schraffurdefinition.h"

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

namespace bench {

using model::pw;

namespace {

// A hatch of lines at 45 degrees, written where the drawing finds it (the
// hatch folder, made in a temporary folder when none is set); its name. A
// saved drawing takes its definition along.
QString schraffur_anlegen()
{
    // Static, because the folder is deleted with its object while pw still names it.
    static QTemporaryDir ordner;
    if (pw.schraffurordner.isEmpty() && ordner.isValid()) {
        pw.schraffurordner = ordner.path() + QStringLiteral("/");
        pw.standardschraffurordner = pw.schraffurordner;
    }
    // The number becomes part of the hatch name below, so an inadmissible one is replaced first.
    if (!render::schraffurkennzahl_zulaessig(pw.schraffurkennzahl)) pw.schraffurkennzahl = QStringLiteral("12121212");
    render::TMBSchraffur s;
    s.richtungen[1].winkel = 45;
    s.richtungen[1].linien[1] = {1, 2.5, 0, 0};
    for (size_t d = 2; d <= 6; ++d) s.richtungen[d] = {};
    s.name = QStringLiteral("Wandschraffur()") + pw.schraffurkennzahl;
    s.speichern();
    return s.name;
}

} // namespace

// The number of insertions here must match lange_elemente_anzahl, which the click search uses as
// its range.
void lange_elemente_hinzufuegen(double x0, double y0, double x1, double y1)
{
    // Begun before pw.undoschritt is read below; the other attribute sets are copies of `a`, so
    // all elements carry the same step number.
    model::schritt_beginnen();
    // Maps fractions to the box: with a box from (0, 0) to (200, 100), at(0.5, 0.1) is (100, 10).
    auto at = [&](double u, double v) { return QPointF(x0 + u * (x1 - x0), y0 + v * (y1 - y0)); };
    model::Tattribute a;
    a.ebene = uint8_t(std::max<int>(pw.aktuelle_ebene, 1));
    a.unterebene = 1;
    a.schritt = pw.undoschritt;
    a.stift = 2;
    model::linie_einfuegen(a, at(0, 0.5), at(1, 0.5));
    model::linie_einfuegen(a, at(0.5, 0), at(0.5, 1));
    model::linie_einfuegen(a, at(0, 0), at(1, 1));
    model::Tattribute gestrichelt = a;
    gestrichelt.linienstil = 2;
    // The strict comparison keeps the lowest pen number when several are equally wide.
    int breitester = 1;
    for (int s = 1; s <= model::stiftanzahl; ++s)
        if (pw.stiftbreiten[size_t(s)] > pw.stiftbreiten[size_t(breitester)]) breitester = s;
    gestrichelt.stift = uint8_t(breitester);
    model::linie_einfuegen(gestrichelt, at(0, 1), at(1, 0));
    const std::array umriss{at(0.05, 0.05), at(0.95, 0.05), at(0.95, 0.95), at(0.05, 0.95), at(0.05, 0.05)};
    model::polygon_einfuegen(a, umriss);
    model::Tattribute flaeche = a;
    // The negative line style is what lange_elemente_klickpunkte recognises an area by.
    flaeche.linienstil = -1;
    flaeche.farbe = 0x80C0E0;
    const std::array gefuellt{at(0.1, 0.55), at(0.45, 0.55), at(0.45, 0.9), at(0.1, 0.9)};
    model::polygon_einfuegen(flaeche, gefuellt);
    const std::array schraffiert{at(0.55, 0.1), at(0.9, 0.1), at(0.9, 0.45), at(0.55, 0.45)};
    // A result of 0 gives no polygon to attach the hatch to, so the definition is not written
    // either.
    if (const int32_t p = model::polygon_einfuegen(flaeche, schraffiert)) model::schraffurname_setzen(p, schraffur_anlegen());
    // The last point differs from the first, so this stays an open line of four edges.
    const std::array zug{at(0.02, 0.3), at(0.7, 0.3), at(0.7, 0.98), at(0.3, 0.98), at(0.3, 0.02)};
    model::polygon_einfuegen(a, zug);
}

// The points come in order of position, but an element without a hit leaves no gap, so an index in
// the result need not match the element's offset from `erste`.
std::vector<QPointF> lange_elemente_klickpunkte(int32_t erste)
{
    std::vector<QPointF> r;
    const double z = pw.zoomfaktor;
    for (int32_t p = erste; p < erste + lange_elemente_anzahl && p <= pw.einfuegeposition; ++p) {
        std::vector<QPointF> ecken;
        if (model::objektart_lesen(p) == model::art_linie) {
            double ax = 0, ay = 0, bx = 0, by = 0;
            model::linienendpunkte_lesen(p, ax, ay, bx, by);
            ecken = {{ax, ay}, {bx, by}};
        } else if (model::objektart_lesen(p) == model::art_polygon) {
            int32_t n = 0;
            model::polygonpunkte_lesen(p, n);
            // The points were read into the shared arrays of pw, which count from 1; they are
            // copied before the click trials start.
            for (int32_t i = 1; i <= n; ++i) ecken.emplace_back(pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]);
        }
        // An area is taken by a click inside it: first the points from its
        // middle towards each corner.
        std::vector<QPointF> innen;
        if (model::objektart_lesen(p) == model::art_polygon && model::polygon_datensatz(p) &&
            model::polygon_datensatz(p)->linienstil < 0 && !ecken.empty()) {
            QPointF mitte;
            for (const QPointF& e : ecken) mitte += e / double(ecken.size());
            // Goes outwards in rings, trying all corners at one distance before the next: for a
            // corner 10 units from the middle the points lie at 0.5, 1, up to 9.5 units, so
            // neither the middle nor the corner itself is tried.
            for (int schritt = 1; schritt < 20; ++schritt)
                for (const QPointF& e : ecken) innen.push_back(mitte + (e - mitte) * (schritt / 20.0));
        }
        bool gefunden = false;
        for (const QPointF& w : innen) {
            int32_t pos = 0;
            // World to pixel, rounded to the nearest: x = 50 with versatz_x 10 and zoom 0.5 gives
            // pixel 80.
            model::objekt_an_punkt_auswaehlen(int(std::lround((w.x() - pw.versatz_x) / z)),
                                              int(std::lround((w.y() - pw.versatz_y) / z)), pos, model::fnr::markieren);
            // A hit on another element is unmarked as well, so no trial leaves a mark that the
            // next one would meet.
            if (pos) model::auswahlmarke_setzen(pos, 0);
            if (pos == p) {
                r.push_back(w);
                gefunden = true;
                break;
            }
        }
        // Along the outline, from a third of the first edge on, the first
        // pixel where the click takes this element.
        for (size_t k = 0; k + 1 < ecken.size() && !gefunden; ++k)
            for (int schritt = 0; schritt < 200 && !gefunden; ++schritt) {
                // Wraps past the end of the edge to its start: step 181 gives 0.9997, step 182
                // gives 0.0034.
                const double t = std::fmod(0.33 + schritt * 0.0037, 1.0);
                const QPointF w = ecken[k] + t * (ecken[k + 1] - ecken[k]);
                const int x = int(std::lround((w.x() - pw.versatz_x) / z)), y = int(std::lround((w.y() - pw.versatz_y) / z));
                int32_t pos = 0;
                model::objekt_an_punkt_auswaehlen(x, y, pos, model::fnr::markieren);
                if (pos) model::auswahlmarke_setzen(pos, 0);
                if (pos == p) {
                    r.push_back(w);
                    gefunden = true;
                }
            }
    }
    // The trials' marks have been taken back, so the flag is cleared to agree with them.
    pw.auswahl_vorhanden = 0;
    return r;
}

} // namespace bench
