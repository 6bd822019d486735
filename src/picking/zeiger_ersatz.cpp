#include "picking/zeiger_ersatz.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/raumindex.h"
#include "picking/pickingwerte.h"
#include "platform/oberflaeche.h"

namespace picking::ersatz {

using model::pw;
using model::speicher;
using model::Trechteck;

namespace {

template <class F>
void punkte_besuchen(int32_t p, F&& f)
{
    const model::Tobjektart art = model::objektart_lesen(p);
    if (auto* l = model::linie_datensatz(p)) {
        f(l->x1, l->y1);
        f(l->x2, l->y2);
    } else if (auto* b = model::bogen_datensatz(p)) {
        f(b->mx, b->my);
    } else if (auto* g = model::polygon_datensatz(p)) {
        const int32_t n = std::min({g->anzahl, int32_t(g->x.size()), int32_t(g->y.size())});
        for (int32_t i = 0; i < n; ++i) f(g->x[size_t(i)], g->y[size_t(i)]);
    } else if (auto* z = model::bezier_datensatz(p)) {
        f(z->x0, z->y0);
        f(z->x1, z->y1);
        f(z->x2, z->y2);
        f(z->x3, z->y3);
    } else if (auto* m = model::bemassung_datensatz(p)) {
        f(m->masspunkt1_x, m->masspunkt1_y);
        f(m->masspunkt2_x, m->masspunkt2_y);
        f(m->masspunkt3_x, m->masspunkt3_y);
        if (m->masstyp != 10) f(m->masspunkt4_x, m->masspunkt4_y);
        if (m->textposition_x != 0 || m->textposition_y != 0) f(m->textposition_x, m->textposition_y);
    } else if (auto* t = model::text_datensatz(p)) {
        f(t->x, t->y);
    } else if (auto* ft = model::fliesstext_datensatz(p)) {
        f(ft->x, ft->y);
    } else if (auto* bi = model::bild_datensatz(p)) {
        f(bi->p0x, bi->p0y);
        f(bi->p1x, bi->p1y);
        f(bi->p2x, bi->p2y);
    } else if (auto* mf = model::metafile_datensatz(p)) {
        f(mf->p0x, mf->p0y);
        f(mf->p1x, mf->p1y);
        f(mf->p2x, mf->p2y);
    } else if (art == model::art_gruppenanfang) {
        if (auto* gr = model::gruppe_datensatz(p)) {
            f(gr->min_x, gr->min_y);
            f(gr->max_x, gr->max_y);
        }
    }
}

double welt_x(double v) { return v * pw.zoomfaktor + pw.versatz_x; }
double welt_y(double v) { return v * pw.zoomfaktor + pw.versatz_y; }

double streckenabstand(double px, double py, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

// Distance of a world point to the element (world units); +inf = no geometry.
double abstand(int32_t p, double x, double y)
{
    constexpr double kein = std::numeric_limits<double>::infinity();
    if (const auto* l = model::linie_datensatz(p)) return streckenabstand(x, y, l->x1, l->y1, l->x2, l->y2);
    if (const auto* g = model::polygon_datensatz(p)) {
        double d = kein;
        const int32_t n = std::min({g->anzahl, int32_t(g->x.size()), int32_t(g->y.size())});
        for (int32_t i = 1; i < n; ++i)
            d = std::min(d, streckenabstand(x, y, g->x[size_t(i - 1)], g->y[size_t(i - 1)], g->x[size_t(i)],
                                            g->y[size_t(i)]));
        if (n == 1) d = std::hypot(x - g->x[0], y - g->y[0]);
        return d;
    }
    if (const auto* b = model::bogen_datensatz(p)) {
        const double r = (b->rx + b->ry) / 2;
        return std::abs(std::hypot(x - b->mx, y - b->my) - r);
    }
    if (const auto* z = model::bezier_datensatz(p)) {
        return std::min({streckenabstand(x, y, z->x0, z->y0, z->x1, z->y1),
                         streckenabstand(x, y, z->x1, z->y1, z->x2, z->y2),
                         streckenabstand(x, y, z->x2, z->y2, z->x3, z->y3)});
    }
    Trechteck r;
    if (!objektrahmen(p, r)) return kein;
    const double dx = std::max({r.min_x - x, 0.0, x - r.max_x});
    const double dy = std::max({r.min_y - y, 0.0, y - r.max_y});
    return std::hypot(dx, dy);
}

void markieren(int32_t p, uint8_t wert) { model::auswahlmarke_setzen(p, wert); }

} // namespace

bool objektrahmen(int32_t p, Trechteck& r)
{
    r = Trechteck{1e300, 1e300, -1e300, -1e300};
    bool etwas = false;
    auto nehmen = [&](double x, double y) {
        r.min_x = std::min(r.min_x, x);
        r.min_y = std::min(r.min_y, y);
        r.max_x = std::max(r.max_x, x);
        r.max_y = std::max(r.max_y, y);
        etwas = true;
    };
    const model::Tobjektart art = model::objektart_lesen(p);
    if (const auto* b = model::bogen_datensatz(p)) {
        const double rr = std::max(b->rx, b->ry);
        nehmen(b->mx - rr, b->my - rr);
        nehmen(b->mx + rr, b->my + rr);
        return true;
    }
    if (art == model::art_text || art == model::art_fliesstext) {
        double x[4], y[4];
        if (art == model::art_text)
            model::textrahmen_berechnen(p, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        else
            model::fliesstextrahmen_berechnen(p, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
        for (int i = 0; i < 4; ++i) nehmen(x[i], y[i]);
        return etwas;
    }
    punkte_besuchen(p, [&](double& x, double& y) { nehmen(x, y); });
    if (const auto* bi = model::bild_datensatz(p)) nehmen(bi->p1x + bi->p2x - bi->p0x, bi->p1y + bi->p2y - bi->p0y);
    if (const auto* mf = model::metafile_datensatz(p))
        nehmen(mf->p1x + mf->p2x - mf->p0x, mf->p1y + mf->p2y - mf->p0y);
    return etwas;
}

bool objekt_waehlbar(int32_t p)
{
    if (p < 1 || p > pw.einfuegeposition || !model::objekt_aktuell(p)) return false;
    const model::Tobjektart art = model::objektart_lesen(p);
    return art != model::art_gruppenende && art != model::art_gruppenanfang && art != model::art_keine;
}

void objekt_an_punkt_auswaehlen(double x, double y, int32_t& position)
{
    position = 0;
    const double wx = welt_x(x), wy = welt_y(y);
    const double toleranz = std::max(1, pw.fangradius) * pw.zoomfaktor;
    double bester = std::numeric_limits<double>::infinity();
    std::vector<int32_t> kandidaten;
    model::raumindex_am_punkt(x, y, std::max(1, pw.fangradius) + 1, kandidaten);
    for (size_t k = kandidaten.size(); k-- > 0;) {
        const int32_t p = kandidaten[k];
        if (!objekt_waehlbar(p)) continue;
        const double d = abstand(p, wx, wy);
        if (d <= toleranz && d < bester) {
            bester = d;
            position = p;
        }
    }
    if (position) markieren(position, model::auswahlmarke_lesen(position) ? 0 : 1);
}

bool objekt_treffer_pruefen(double x, double y, int32_t p)
{
    if (!objekt_waehlbar(p)) return false;
    const double toleranz = std::max(1, pw.fangradius) * pw.zoomfaktor;
    return abstand(p, welt_x(x), welt_y(y)) <= toleranz;
}

void auswahl_auswerten()
{
    pw.auswahl_vorhanden = 0;
    pw.gewaehlte_position = 0;
    pw.fliesstext_in_auswahl = 0;
    pw.auswahlrahmen = Trechteck{1000000, 1000000, -1000000, -1000000};
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::auswahlmarke_lesen(p) || !model::objekt_aktuell(p)) continue;
        if (!pw.gewaehlte_position) pw.gewaehlte_position = p;
        pw.auswahl_vorhanden = 1;
        if (model::objektart_lesen(p) == model::art_fliesstext) pw.fliesstext_in_auswahl = 1;
        Trechteck r;
        if (!objektrahmen(p, r)) continue;
        rahmen_erweitern(r.min_x, r.min_y);
        rahmen_erweitern(r.max_x, r.max_y);
    }
    platform::oberflaeche().befehle_aktualisieren();
}

namespace {
void rechteck_welt(double x1, double y1, double x2, double y2, Trechteck& w)
{
    w = Trechteck{std::min(welt_x(x1), welt_x(x2)), std::min(welt_y(y1), welt_y(y2)), std::max(welt_x(x1), welt_x(x2)),
                  std::max(welt_y(y1), welt_y(y2))};
}
bool innen(const Trechteck& r, const Trechteck& w)
{
    return r.min_x >= w.min_x && r.max_x <= w.max_x && r.min_y >= w.min_y && r.max_y <= w.max_y;
}
bool beruehrt(const Trechteck& r, const Trechteck& w)
{
    return r.min_x <= w.max_x && r.max_x >= w.min_x && r.min_y <= w.max_y && r.max_y >= w.min_y;
}
} // namespace

void objekte_im_rechteck_auswaehlen(double x1, double y1, double x2, double y2)
{
    Trechteck w;
    rechteck_welt(x1, y1, x2, y2, w);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        Trechteck r;
        if (!objekt_waehlbar(p) || !objektrahmen(p, r)) continue;
        if (innen(r, w))
            markieren(p, 1);
        else if (beruehrt(r, w))
            model::teilauswahlmarke_setzen(p, 1);
    }
}

void rechteck_schneidende_objekte_auswaehlen(double x1, double y1, double x2, double y2)
{
    Trechteck w;
    rechteck_welt(x1, y1, x2, y2, w);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        Trechteck r;
        if (objekt_waehlbar(p) && objektrahmen(p, r) && beruehrt(r, w)) markieren(p, 1);
    }
}

void rahmen_erweitern(double x, double y)
{
    if (std::abs(x) > 1e10 || std::abs(y) > 1e10) return;
    auto& r = pw.auswahlrahmen;
    r.min_x = std::min(r.min_x, x);
    r.min_y = std::min(r.min_y, y);
    r.max_x = std::max(r.max_x, x);
    r.max_y = std::max(r.max_y, y);
}

void einzelobjektrahmen_berechnen()
{
    pw.auswahlrahmen = Trechteck{1000000, 1000000, -1000000, -1000000};
    for (int32_t i = 1; i <= pw.bearbeitungspunktanzahl; ++i)
        rahmen_erweitern(pw.drittpunkte_x[i] * pw.zoomfaktor, pw.drittpunkte_y[i] * pw.zoomfaktor);
    Trechteck r;
    if (pw.gewaehlte_position > 0 && objektrahmen(pw.gewaehlte_position, r)) {
        rahmen_erweitern(r.min_x, r.min_y);
        rahmen_erweitern(r.max_x, r.max_y);
    }
}

void auswahl_verschieben(double dx, double dy)
{
    model::raumindex_verwerfen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::auswahlmarke_lesen(p)) continue;
        punkte_besuchen(p, [&](double& x, double& y) {
            x += dx;
            y += dy;
        });
    }
    auto& r = pw.auswahlrahmen;
    r.min_x += dx;
    r.max_x += dx;
    r.min_y += dy;
    r.max_y += dy;
}

void auswahl_skalieren(double sx, double sy)
{
    model::raumindex_verwerfen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::auswahlmarke_lesen(p)) continue;
        punkte_besuchen(p, [&](double& x, double& y) {
            x *= sx;
            y *= sy;
        });
        if (auto* b = model::bogen_datensatz(p)) {
            b->rx *= std::abs(sx);
            b->ry *= std::abs(sy);
        }
    }
}

void auswahl_duplizieren()
{
    const int32_t ende = pw.einfuegeposition;
    std::vector<int32_t> kopien;
    for (int32_t p = 1; p <= ende; ++p) {
        if (!model::auswahlmarke_lesen(p) || !model::objekt_aktuell(p)) continue;
        const model::Tobjektart art = model::objektart_lesen(p);
        bool neu = false;
        if (const auto* l = model::linie_datensatz(p)) {
            const model::Tliniendaten d = *l;
            if ((neu = model::leere_linie_hinzufuegen())) *model::linie_datensatz(pw.einfuegeposition) = d;
        } else if (const auto* b = model::bogen_datensatz(p)) {
            const model::tbogendaten d = *b;
            if ((neu = model::bogen_hinzufuegen(0, 0, 0, 1, 1, 0, 360, 0)))
                *model::bogen_datensatz(pw.einfuegeposition) = d;
        } else if (const auto* g = model::polygon_datensatz(p)) {
            const model::Tpolygondaten d = *g;
            pw.polygonpunktanzahl = 0;
            if ((neu = model::polygon_hinzufuegen(0))) *model::polygon_datensatz(pw.einfuegeposition) = d;
        } else if (const auto* z = model::bezier_datensatz(p)) {
            const model::Tbezierdaten d = *z;
            if ((neu = model::bezier_hinzufuegen(0, 0, 0, 0, 0, 0, 0, 0, 0)))
                *model::bezier_datensatz(pw.einfuegeposition) = d;
        } else if (model::bild_datensatz(p)) {
            neu = model::bild_duplizieren(p);
        } else if (model::metafile_datensatz(p)) {
            neu = model::metafile_duplizieren(p);
        }
        if (!neu) continue;
        model::objektart_setzen(pw.einfuegeposition, art);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        kopien.push_back(pw.einfuegeposition);
    }
    for (int32_t p = 1; p <= ende; ++p) markieren(p, 0);
    for (int32_t p : kopien) markieren(p, 1);
    pw.zeichnung_geaendert = 1;
}

void auswahl_merken()
{
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) speicher.auswahlsicherung[size_t(p)] = model::auswahlmarke_lesen(p);
}

void auswahl_wiederherstellen()
{
    model::raumindex_verwerfen();
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) markieren(p, speicher.auswahlsicherung[size_t(p)]);
}

void alle_objekte_auswaehlen()
{
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) markieren(p, objekt_waehlbar(p) ? 1 : 0);
}

void masstextposition_setzen(int32_t p, double x, double y)
{
    model::raumindex_verwerfen();
    if (auto* m = model::bemassung_datensatz(p)) {
        m->textposition_x = x;
        m->textposition_y = y;
    }
}

namespace {
bool im_polygon(double x, double y)
{
    const int32_t n = pw.polygonpunktanzahl;
    bool innen = false;
    for (int32_t i = 1, j = n; i <= n; j = i++) {
        const double xi = pw.polygonpunkte_x[i], yi = pw.polygonpunkte_y[i];
        const double xj = pw.polygonpunkte_x[j], yj = pw.polygonpunkte_y[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) innen = !innen;
    }
    return innen;
}

float richtung(double x1, double y1, double x2, double y2)
{
    float w = 0;
    model::richtungswinkel_berechnen(w, x1, y1, x2, y2);
    return w;
}
} // namespace

void objekte_im_polygon_auswaehlen()
{
    if (pw.polygonpunktanzahl < 3) return;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!objekt_waehlbar(p)) continue;
        bool alle = true, etwas = false;
        Trechteck r;
        if (!objektrahmen(p, r)) continue;
        for (auto [x, y] : {std::pair{r.min_x, r.min_y}, {r.max_x, r.min_y}, {r.max_x, r.max_y}, {r.min_x, r.max_y}}) {
            etwas = true;
            alle = alle && im_polygon((x - pw.versatz_x) / pw.zoomfaktor, (y - pw.versatz_y) / pw.zoomfaktor);
        }
        if (etwas && alle) markieren(p, 1);
    }
}

void auswahl_spiegeln(double x1, double y1, double x2, double y2)
{
    model::raumindex_verwerfen();
    const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
    if (l2 == 0) return;
    const float phi = richtung(x1, y1, x2, y2);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::auswahlmarke_lesen(p)) continue;
        punkte_besuchen(p, [&](double& x, double& y) {
            const double t = ((x - x1) * dx + (y - y1) * dy) / l2;
            x = 2 * (x1 + t * dx) - x;
            y = 2 * (y1 + t * dy) - y;
        });
        if (auto* b = model::bogen_datensatz(p)) {
            float r = 2 * phi - b->drehwinkel;
            while (r < 0) r += 360;
            while (r >= 360) r -= 360;
            float a0 = 360 - b->endwinkel, a1 = 360 - b->startwinkel;
            model::bogenwinkel_normalisieren(a0, a1);
            b->startwinkel = a0;
            b->endwinkel = a1;
            b->drehwinkel = r;
        }
        if (auto* t = model::text_datensatz(p)) t->winkel = 2 * phi - t->winkel;
    }
    pw.zeichnung_geaendert = 1;
}

void auswahl_drehen(double cx, double cy, double winkel)
{
    model::raumindex_verwerfen();
    const double s = std::sin(winkel * M_PI / 180), c = std::cos(winkel * M_PI / 180);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::auswahlmarke_lesen(p)) continue;
        punkte_besuchen(p, [&](double& x, double& y) {
            const double ox = x - cx, oy = y - cy;
            x = cx + ox * c + oy * s;
            y = cy - ox * s + oy * c;
        });
        if (auto* b = model::bogen_datensatz(p)) b->drehwinkel = float(std::fmod(b->drehwinkel + winkel + 360, 360));
        if (auto* t = model::text_datensatz(p)) t->winkel = float(t->winkel + winkel);
    }
    pw.zeichnung_geaendert = 1;
}

void linie_an_punkt_suchen(double x, double y, int32_t& position)
{
    position = 0;
    const double wx = welt_x(x), wy = welt_y(y);
    double bester = std::max(1, pw.fangradius) * pw.zoomfaktor;
    for (int32_t p = pw.einfuegeposition; p >= 1; --p) {
        const model::Tobjektart art = model::objektart_lesen(p);
        if (!objekt_waehlbar(p) || (art != model::art_linie && art != model::art_wandumriss)) continue;
        const double d = abstand(p, wx, wy);
        if (d <= bester) {
            bester = d;
            position = p;
        }
    }
}

void auswahl_parallel_drehen(double x, double y)
{
    model::raumindex_verwerfen();
    double a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y, sx = 0, sy = 0, fx = 0, fy = 0;
    model::linienendpunkte_lesen(pw.gewaehlte_position, a1x, a1y, a2x, a2y);
    model::linienendpunkte_lesen(pickingwerte.zweite_position, b1x, b1y, b2x, b2y);
    if (!model::schnittpunkt_berechnen(sx, sy, a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y)) return;
    const bool zweites_weiter = std::hypot(a2x - sx, a2y - sy) >= std::hypot(a1x - sx, a1y - sy);
    const float von = zweites_weiter ? richtung(sx, sy, a2x, a2y) : richtung(sx, sy, a1x, a1y);
    model::lotfusspunkt_berechnen(fx, fy, b1x, b1y, b2x, b2y, x, y);
    const float nach = richtung(sx, sy, fx, fy);
    model::aenderungskopie_anlegen();
    auswahl_drehen(sx, sy, nach - von);
    auswahl_auswerten();
    pw.teilaufbau = 0;
    platform::oberflaeche().neu_zeichnen();
}

} // namespace picking::ersatz
