#include "model/kopien.h"

#include <vector>

#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"

namespace model {

namespace {
// Appends a copy of the record of the element at p behind einfuegeposition.
template <class Tab>
bool datensatz_kopieren(Tab& t, int32_t p, bool linienfamilie)
{
    const Tobjektart a = speicher.objektarten[size_t(p)];
    const int32_t quelle = speicher.objektindex[size_t(p)];
    if (!t.belegt(quelle)) return false;
    auto kopie = t.eintraege[size_t(quelle)];
    const int32_t slot = intern::element_anlegen(t, a, linienfamilie);
    if (!slot) return false;
    t.eintraege[size_t(slot)] = std::move(kopie);
    return true;
}

bool element_duplizieren(int32_t p)
{
    const Tobjektart a = speicher.objektarten[size_t(p)];
    auto& s = speicher;
    if (ist_linienart(a)) return datensatz_kopieren(s.liniendaten, p, true);
    switch (a) {
    case art_bild:
    case art_fuellbild: return bild_duplizieren(p);
    case art_metafile: return datensatz_kopieren(s.metafiledaten, p, false);
    case art_bogen: return datensatz_kopieren(s.bogendaten, p, false);
    case art_bezier: return datensatz_kopieren(s.bezierdaten, p, false);
    case art_bemassung: return datensatz_kopieren(s.messdaten, p, false);
    case art_text: return datensatz_kopieren(s.textdaten, p, false);
    case art_fliesstext: return datensatz_kopieren(s.fliestextdaten, p, false);
    case art_gruppenanfang: return datensatz_kopieren(s.gruppendaten, p, false);
    case art_gruppenende: return gruppenende_hinzufuegen();
    case art_polygon:
    case art_verlauf: return datensatz_kopieren(s.polygondaten, p, false);
    case art_spline: {
        if (!datensatz_kopieren(s.polygondaten, p, false)) return false;
        Tpolygondaten* d = polygon_datensatz(pw.einfuegeposition);
        if (d->linienstil >= 0) {
            // An unfilled spline's copy carries no hatch.
            d->schraffur.schraffurname.clear();
            d->schraffur.rand = 0;
            d->schraffur.schraffurfarbe = 0;
            d->schraffur.texturnummer = 0;
        }
        return true;
    }
    default: return false;
    }
}
} // namespace

void auswahl_duplizieren()
{
    const TColor farbe = pw.linienfarbe;
    const int16_t stil = pw.aktueller_linienstil;
    const uint8_t stift = pw.aktueller_stift;
    const int32_t n = pw.einfuegeposition;
    for (int32_t p = 1; p <= n; ++p) {
        if (!auswahlmarke_lesen(p)) continue;
        if (!element_duplizieren(p)) continue;
        const int32_t k = pw.einfuegeposition;
        if (pw.duplikat_auf_ebene == 1 && objektart_lesen(k) != art_gruppenende) {
            ebene_setzen(k, pw.aktuelle_ebene);
            objekt_unterebene_setzen(k, pw.duplikat_unterebene);
        }
        auswahlmarke_setzen(p, 0);
        auswahlmarke_setzen(k, 1);
        undoschritt_setzen(k, pw.undoschritt);
        undotausch_setzen(k, 0);
    }
    pw.zeichnung_geaendert = 1;
    pw.linienfarbe = farbe;
    pw.aktueller_linienstil = stil;
    pw.aktueller_stift = stift;
}

void linienzug_sammeln()
{
    pw.polygonpunktanzahl = 0;
    int32_t p = pw.erstes_gewaehltes_element;
    if (p < 1 || p > pw.einfuegeposition || objektart_lesen(p) != art_linie) return;
    double sx, sy, ex, ey;
    linienendpunkte_lesen(p, sx, sy, ex, ey);
    while (p > 1 && objektart_lesen(p - 1) == art_linie) {
        double x1, y1, x2, y2;
        linienendpunkte_lesen(p - 1, x1, y1, x2, y2);
        if (x2 != sx || y2 != sy) break;
        --p;
        sx = x1, sy = y1;
    }
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    double x1, y1, x2, y2;
    linienendpunkte_lesen(p, x1, y1, x2, y2);
    pw.polygonpunkte_x[1] = x1 / z, pw.polygonpunkte_y[1] = y1 / z;
    pw.polygonpunkte_x[2] = x2 / z, pw.polygonpunkte_y[2] = y2 / z;
    auswahlmarke_setzen(p, 1);
    int32_t n = 2;
    ex = x2, ey = y2;
    while (p + 1 <= pw.einfuegeposition && objektart_lesen(p + 1) == art_linie) {
        linienendpunkte_lesen(p + 1, x1, y1, x2, y2);
        if (x1 != ex || y1 != ey) break;
        ++p;
        pw.polygonpunkte_x[n + 1] = x1 / z, pw.polygonpunkte_y[n + 1] = y1 / z;
        pw.polygonpunkte_x[n + 2] = x2 / z, pw.polygonpunkte_y[n + 2] = y2 / z;
        n += 2;
        ex = x2, ey = y2;
        auswahlmarke_setzen(p, 1);
    }
    pw.polygonpunktanzahl = n;
}

void polygon_in_linien_zerlegen(int32_t p)
{
    int32_t n = 0;
    polygonpunkte_lesen(p, n);
    if (n < 2) return;
    // World vertices to the adder's view units.
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    std::vector<double> x(size_t(n) + 1), y(size_t(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        x[size_t(i)] = (pw.polygonpunkte_x[i] - pw.versatz_x) / z;
        y[size_t(i)] = (pw.polygonpunkte_y[i] - pw.versatz_y) / z;
    }
    for (int32_t i = 1; i < n; ++i) {
        if (!linie_hinzufuegen(pw.linienfarbe, x[size_t(i)], y[size_t(i)], x[size_t(i) + 1], y[size_t(i) + 1]))
            return;
        undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        undotausch_setzen(pw.einfuegeposition, 0);
    }
}

} // namespace model
