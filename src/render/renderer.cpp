#include "render/renderer.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/anzeigestand.h"
#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/rahmentests.h"
#include "model/raumindex.h"
#include "model/sichtbarkeit.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/bemassungen.h"
#include "render/bilder.h"
#include "render/boegen.h"
#include "render/flaechen.h"
#include "render/fremdzeichner.h"
#include "render/kurven.h"
#include "render/linien.h"
#include "render/renderwerte.h"
#include "render/renderzustand.h"
#include "render/texte.h"
#include "render/verlaeufe.h"

namespace fnr = model::fnr;

namespace render {

using model::pw;
using platform::Canvas;
using platform::runden;
using platform::Zielart;

// ---- Render state ----

Trenderzustand renderzustand;
DRALMIN_ZUSTAND_REGISTRIEREN(renderzustand)

Trenderzustand::Trenderzustand() = default;
Trenderzustand::~Trenderzustand() = default;
Trenderzustand::Trenderzustand(Trenderzustand&& o) noexcept { *this = std::move(o); }
Trenderzustand& Trenderzustand::operator=(Trenderzustand&& o) noexcept
{
    // The scratch canvas refers to its own picture, so it does not move
    // along; the scratch bitmap lives for one pass only anyway.
    hilfsbitmap.reset();
    hilfsbild = QImage();
    hilfsbitmap_breite = 0;
    hilfsbitmap_hoehe = 0;
    o.hilfsbitmap.reset();
    element_massstab = o.element_massstab;
    kotenbezugsmodus = o.kotenbezugsmodus;
    verlaufspuffer = std::move(o.verlaufspuffer);
    arbeitsschraffur = std::move(o.arbeitsschraffur);
    strichpunkte = std::move(o.strichpunkte);
    strichanzahlen = std::move(o.strichanzahlen);
    schraffurpunkte_x = std::move(o.schraffurpunkte_x);
    schraffurpunkte_y = std::move(o.schraffurpunkte_y);
    schnitt_x = std::move(o.schnitt_x);
    schnitt_y = std::move(o.schnitt_y);
    ganzzahlpunkte = std::move(o.ganzzahlpunkte);
    schraffurvorrat = std::move(o.schraffurvorrat);
    return *this;
}

Canvas* hilfsbitmap_holen()
{
    Trenderzustand& rz = renderzustand;
    if (rz.hilfsbitmap) return rz.hilfsbitmap.get();
    if (rz.hilfsbitmap_breite <= 0 || rz.hilfsbitmap_hoehe <= 0) return nullptr;
    rz.hilfsbild = QImage(rz.hilfsbitmap_breite, rz.hilfsbitmap_hoehe, QImage::Format_BGR888);
    if (rz.hilfsbild.isNull()) return nullptr;
    rz.hilfsbild.fill(Qt::white);
    rz.hilfsbitmap = std::make_unique<Canvas>(rz.hilfsbild);
    rz.hilfsbitmap->stiftstil_setzen(platform::Stiftstil::durchgezogen);
    rz.hilfsbitmap->clip_rechteck_setzen(0, 0, rz.hilfsbitmap_breite - 1, rz.hilfsbitmap_hoehe - 1);
    return rz.hilfsbitmap.get();
}

void hilfsbitmap_freigeben()
{
    Trenderzustand& rz = renderzustand;
    rz.hilfsbitmap.reset();
    rz.hilfsbild = QImage();
    rz.verlaufspuffer = QImage();
    rz.hilfsbitmap_breite = 0;
    rz.hilfsbitmap_hoehe = 0;
}

void stiftpixelbreiten_berechnen(double zoom)
{
    renderwerte.stiftpixelbreiten[0] = renderwerte.druck_mindestbreite ? 3 : 1;
    for (int k = 1; k <= model::stiftanzahl; ++k) {
        int w = runden(pw.stiftbreiten[size_t(k)] / 10000.0 / zoom);
        if (renderwerte.druck_mindestbreite && w < 3) w = 3;
        renderwerte.stiftpixelbreiten[size_t(k)] = w;
    }
}

namespace {

bool auf_bildschirm(const Canvas& c)
{
    return c.zielart() == Zielart::hintergrundbitmap || c.zielart() == Zielart::zeichenflaeche;
}

bool hervorgehoben(int32_t p)
{
    return model::auswahlmarke_lesen(p) == 1 ||
           (pw.rahmenanzeige_aufgezogen == 1 && model::teilauswahlmarke_lesen(p) == 1);
}

// The hatch block of an arc, polygon, spline, gradient area or Bézier curve.
const model::Tschraffurblock* schraffurblock(int32_t p)
{
    const model::Tschraffurblock* s = nullptr;
    model::datensatz_besuchen(p, [&](const auto& d, model::Tobjektart) {
        if constexpr (requires { d.schraffur; }) s = &d.schraffur;
    });
    return s;
}

double ebenenmassstab(uint8_t ebene)
{
    if (ebene >= 1 && ebene <= model::ebenenanzahl) return pw.ebenenmassstab[ebene];
    return 0;
}

// Fill attributes of an area element.
struct Tfuellung {
    QString name;
    uint8_t rand = 0;
    TColor randfarbe = 0;
    uint8_t transparenz = 0;
};

Tfuellung fuellung_lesen(Canvas& c, int32_t p, int16_t stil)
{
    Tfuellung f;
    const model::Tschraffurblock* s = schraffurblock(p);
    renderwerte.texturnummer_aktuell = 0;
    renderwerte.schraffurwinkel_aktuell = 0;
    if (!s) return f;
    const bool polygon = model::objektart_lesen(p) == model::art_polygon;
    if (stil < 0 || polygon) {
        if (pw.sichtbar_texturen) {
            renderwerte.texturnummer_aktuell = uint16_t(std::max<int16_t>(s->texturnummer, 0));
            renderwerte.texturfaktor_aktuell = s->texturfaktor == 0 ? 100 : s->texturfaktor;
            renderwerte.texturwert_aktuell = s->texturwert;
        }
        if (hervorgehoben(p) && pw.markierungsmodus != 3 && pw.bemassungstext_gewaehlt == 0 && pw.export_aktiv == 0)
            renderwerte.texturnummer_aktuell = 0;
    }
    if (stil >= 0) return f;
    f.name = s->schraffurname;
    renderwerte.schraffurwinkel_aktuell = s->schraffurwinkel;
    f.rand = s->rand;
    schraffuranzeigefarbe_ermitteln(p, f.randfarbe);
    f.transparenz = s->transparenz;
    if (auf_bildschirm(c)) {
        if ((model::auswahlmarke_lesen(p) == 1 && pw.markierungsmodus < 3) || !pw.transparenz_anzeigen)
            f.transparenz = 0;
    } else if (c.zielart() == Zielart::metafile) {
        f.transparenz = 0;
    }
    return f;
}

uint8_t transparenz_lesen(int32_t p)
{
    const model::Tschraffurblock* s = schraffurblock(p);
    return s ? s->transparenz : 0;
}

struct Tdurchgang {
    Canvas& c;
    int32_t versatz_x, versatz_y;
    int32_t links, oben, rechts, unten;
    double zoom;
    double massstab;
    bool bildschirm;
    bool drucker;
    // A strip of the target: its clip box (pixels), which no element
    // drawn here changes.
    bool streifen = false;
    platform::Kasten streifenbox{};

    double vx(double x) const { return (x - versatz_x) / zoom; }
    double vy(double y) const { return (y - versatz_y) / zoom; }

    TColor farbe(int32_t p) const
    {
        TColor f = 0;
        model::farbe_lesen(p, f);
        if (bildschirm) model::anzeigefarbe_ermitteln(p, f, pw.funktionsnummer == model::fnr::auswahl_information);
        return f;
    }

    void linie(int32_t p, const model::Tliniendaten* l, model::Tobjektart art)
    {
        if (art == model::art_schraffurlinie && !pw.sichtbar_schraffuren) return;
        double x1 = vx(l->x1), y1 = vy(l->y1), x2 = vx(l->x2), y2 = vy(l->y2);
        const int16_t stil = l->linienstil;
        TColor f = l->farbe;
        if (bildschirm) {
            model::anzeigefarbe_ermitteln(p, f, pw.funktionsnummer == model::fnr::auswahl_information);
            if (pw.weiss_zeichnen) f = platform::clWeiss;
        }
        if (stil >= 60 && stil <= 69) {
            model::gerade_an_rahmen_schneiden(x1, y1, 0, 0, model::pw.zielbreite, model::pw.zielhoehe, x2, y2);
            linie_zeichnen(c, 0, x1, y1, x2, y2, stil, f);
            return;
        }
        if (!drucker && !model::strecke_sichtbar_pruefen(links, oben, rechts, unten, x1, y1, x2, y2)) return;
        pw.linienanfang_gelesen = l->linienanfang;
        pw.linienende_gelesen = l->linienende;
        const int8_t stift = int8_t(l->stift);
        linie_zeichnen(c, stift, x1, y1, x2, y2, stil, f);
        if (pw.linienanfang_gelesen != 0 || pw.linienende_gelesen != 0)
            linienenden_zeichnen(c, stift, x1, y1, x2, y2, pw.linienanfang_gelesen, pw.linienende_gelesen, f);
    }

    // Calls `zeichnen(stil, farbe, name, rand)` once or twice as the area
    // passes ask.
    template <class F>
    void flaechendurchgaenge(int16_t stil, TColor f, const Tfuellung& fu, F zeichnen)
    {
        if (stil >= 0) {
            zeichnen(stil, f, QString(), uint8_t(0), true);
            return;
        }
        if (stil == -1 || stil == -101 || fu.rand == 0) {
            zeichnen(stil, f, fu.name, fu.rand, true);
            return;
        }
        zeichnen(stil, f, fu.name, uint8_t(0), true);
        if (fu.rand == 1) zeichnen(int16_t(-stil), fu.randfarbe, QString(), uint8_t(0), false);
    }

    void bogen(int32_t p, const model::tbogendaten* b, uint8_t ebene)
    {
        const double cx = vx(b->mx), cy = vy(b->my), r1 = b->rx / zoom, r2 = b->ry / zoom;
        if (!model::kreis_sichtbar_pruefen(links, oben, rechts, unten, cx, cy, r1, r2)) return;
        pw.bogenwinkel = {b->startwinkel, b->endwinkel, b->drehwinkel};
        const TColor f = farbe(p);
        const Tfuellung fu = fuellung_lesen(c, p, b->linienstil);
        pw.hintergrund_gelesen = 0;
        renderzustand.element_massstab = ebenenmassstab(ebene);
        const int16_t stift = b->stift;
        flaechendurchgaenge(b->linienstil, f, fu,
                            [&](int16_t s, TColor farbe, const QString& name, uint8_t rand, bool) {
                                bogen_zeichnen(c, stift, cx, cy, r1, r2, b->startwinkel, b->endwinkel, b->drehwinkel,
                                               s, farbe, name, rand, fu.randfarbe, fu.transparenz);
                            });
    }

    int32_t punkte_umrechnen(const model::Tpolygondaten& g)
    {
        const int32_t n =
            std::max<int32_t>(0, std::min({g.anzahl, int32_t(g.x.size()), int32_t(g.y.size())}));
        pw.polygonpunkte_x.platz_fuer(n + 2);
        pw.polygonpunkte_y.platz_fuer(n + 2);
        double* px = pw.polygonpunkte_x.daten();
        double* py = pw.polygonpunkte_y.daten();
        for (int32_t k = 1; k <= n; ++k) {
            px[k] = vx(g.x[size_t(k - 1)]);
            py[k] = vy(g.y[size_t(k - 1)]);
        }
        pw.polygonpunktanzahl = n;
        return n;
    }

    void polygon(int32_t p, const model::Tpolygondaten* g, uint8_t ebene)
    {
        const int32_t n = punkte_umrechnen(*g);
        pw.hintergrund_gelesen = g->hintergrund;
        pw.hintergrundfarbe_gelesen = g->hintergrundfarbe;
        if (!model::polygon_sichtbar_pruefen(uint16_t(std::min(n, 65535)), links, oben, rechts, unten)) return;
        const TColor f = farbe(p);
        const int8_t stift = g->stift;
        const Tfuellung fu = fuellung_lesen(c, p, g->linienstil);
        renderzustand.element_massstab = ebenenmassstab(ebene);
        auto kanten = [&](int16_t s, TColor farbe) {
            // The filler may have clipped the buffers: take the points afresh.
            if (g->linienstil < 0) punkte_umrechnen(*g);
            for (int32_t i = 1; i < n; ++i)
                linie_zeichnen(c, stift, pw.polygonpunkte_x[i], pw.polygonpunkte_y[i], pw.polygonpunkte_x[i + 1],
                               pw.polygonpunkte_y[i + 1], s, farbe);
        };
        if (g->linienstil >= 0) {
            kanten(g->linienstil, f);
            return;
        }
        flaechendurchgaenge(g->linienstil, f, fu,
                            [&](int16_t s, TColor farbe, const QString& name, uint8_t rand, bool erster) {
                                if (erster)
                                    flaeche_fuellen(c, uint16_t(std::min(n, 65535)), stift, s, farbe, name, rand,
                                                    fu.randfarbe, fu.transparenz);
                                else
                                    kanten(s, farbe);
                            });
    }

    void bezier(int32_t p, const model::Tbezierdaten* b, uint8_t ebene)
    {
        const double x0 = vx(b->x0), y0 = vy(b->y0), x1 = vx(b->x1), y1 = vy(b->y1), x2 = vx(b->x2),
                     y2 = vy(b->y2), x3 = vx(b->x3), y3 = vy(b->y3);
        if (!model::viereck_sichtbar_pruefen(links, oben, rechts, unten, x0, y0, x1, y1, x2, y2, x3, y3)) return;
        const TColor f = farbe(p);
        const Tfuellung fu = fuellung_lesen(c, p, b->linienstil);
        pw.hintergrund_gelesen = 0;
        renderzustand.element_massstab = ebenenmassstab(ebene);
        flaechendurchgaenge(b->linienstil, f, fu,
                            [&](int16_t s, TColor farbe, const QString& name, uint8_t rand, bool) {
                                bezier_zeichnen(c, b->stift, x0, y0, x1, y1, x2, y2, x3, y3, s, farbe, name, rand,
                                                fu.randfarbe, fu.transparenz);
                            });
    }

    void spline(int32_t p, const model::Tpolygondaten* g, uint8_t ebene)
    {
        const int32_t n = punkte_umrechnen(*g);
        if (!model::polygon_sichtbar_pruefen(uint16_t(std::min(n, 65535)), links, oben, rechts, unten)) return;
        const uint8_t durch = g->splinedefinition;
        const TColor f = farbe(p);
        const Tfuellung fu = fuellung_lesen(c, p, g->linienstil);
        pw.hintergrund_gelesen = 0;
        renderzustand.element_massstab = ebenenmassstab(ebene);
        bool erster_durchgang = true;
        flaechendurchgaenge(g->linienstil, f, fu,
                            [&](int16_t s, TColor farbe, const QString& name, uint8_t rand, bool) {
                                // A filled curve leaves its outline in the buffers.
                                if (!erster_durchgang) punkte_umrechnen(*g);
                                erster_durchgang = false;
                                splinekurve_zeichnen(c, n, 3, g->stift, s, farbe, name, rand, fu.randfarbe,
                                                     fu.transparenz, durch);
                            });
    }

    void verlauf(int32_t p, const model::Tpolygondaten* g)
    {
        const int32_t n = punkte_umrechnen(*g);
        if (!model::polygon_sichtbar_pruefen(uint16_t(std::min(n, 65535)), links, oben, rechts, unten)) return;
        render::renderwerte.texturnummer_aktuell = 0;
        TColor f1 = g->farbe, f2 = g->farbe2;
        if (bildschirm) model::verlaufsanzeigefarben_ermitteln(p, f1, f2);
        uint8_t art = 0, option1 = 0, option2 = 0;
        model::verlaufsart_lesen(p, art, option1, option2);
        renderwerte.verlauf_hls = option1;
        renderwerte.verlauf_farbton_umkehren = option2;
        uint8_t t = g->schraffur.transparenz;
        if (bildschirm) {
            if ((model::auswahlmarke_lesen(p) == 1 && pw.markierungsmodus < 3) || !pw.transparenz_anzeigen) t = 0;
        } else if (c.zielart() == Zielart::metafile) {
            t = 0;
        }
        const int32_t parameter = art == 7 ? g->verlaufsparameter : 0;
        if (t == 0)
            verlauf_zeichnen(c, art, n, parameter, f1, f2);
        else
            verlauf_transparent_zeichnen(c, art, n, parameter, f1, f2, t);
    }

    void bemassung(int32_t p, uint8_t ebene)
    {
        double p1x = 0, p1y = 0, p2x = 0, p2y = 0, p3x = 0, p3y = 0, p4x = 0, p4y = 0;
        uint8_t typ = 0;
        model::bemassung_lesen(p, versatz_x, versatz_y, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, typ);
        // Only a typed value takes the colour of edited values, not the
        // architect's text worked out from the measured length.
        renderwerte.masszahl_editiert =
            pw.sichtbar_editierte_bemassung && !model::modellwerte.bemassung_masstext.isEmpty() ? 1 : 0;
        const double m = ebenenmassstab(ebene);
        renderwerte.bemassung_massstab = m != 0 ? m : massstab;
        const TColor f = farbe(p);
        int8_t stift = 0;
        model::stift_lesen(p, stift);
        p1x = vx(p1x);
        p1y = vy(p1y);
        p2x = vx(p2x);
        p2y = vy(p2y);
        p3x = vx(p3x);
        p3y = vy(p3y);
        if (typ == 10) {
            p4x /= zoom;
            p4y /= zoom;
        } else {
            p4x = vx(p4x);
            p4y = vy(p4y);
        }
        pw.bemassung_textpunkt_x /= zoom;
        pw.bemassung_textpunkt_y /= zoom;
        const double bm = renderwerte.bemassung_massstab;
        // A dimension that cannot be drawn is left out; the others still are.
        platform::waechter("render/renderer/bemassung", [&] {
            if (typ == 12 || typ == 13) {
                uint8_t modus = 0;
                model::kotenbezugsmodus_lesen(p, modus);
                renderzustand.kotenbezugsmodus = modus;
            }
            try {
                bemassung_zeichnen(c, typ, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, stift, f, bm, zoom);
            } catch (const model::Tumwandlungsfehler&) {
                // A stored value text that is no number: the dimension is left out.
            }
        });
        renderwerte.masszahl_editiert = 0;
    }

    void bild(int32_t p, const model::Tbilddaten* b)
    {
        const double x1 = vx(b->p0x), y1 = vy(b->p0y), x2 = vx(b->p1x), y2 = vy(b->p1y), x3 = vx(b->p2x),
                     y3 = vy(b->p2y);
        const double x4 = x2 - x1 + x3, y4 = y2 - y1 + y3;
        if (model::parallelogramm_ausserhalb_pruefen(x1, y1, x2, y2, x3, y3, x4, y4, links, oben, rechts, unten)) return;
        QImage bild;
        uint8_t transparent = 0;
        model::bitmap_bild_lesen(p, bild, transparent);
        const TColor schluessel =
            bild.isNull() ? platform::clWeiss : platform::von_qrgb(bild.pixel(0, std::max(0, bild.height() - 1)));
        bild_zeichnen(c, p, schluessel, transparent, bild, x1, y1, x2, y2, x3, y3);
    }

    void metafile(int32_t p, const model::Tmetafiledaten* m)
    {
        const double x1 = vx(m->p0x), y1 = vy(m->p0y), x2 = vx(m->p1x), y2 = vy(m->p1y), x3 = vx(m->p2x),
                     y3 = vy(m->p2y);
        const double x4 = x2 - x1 + x3, y4 = y2 - y1 + y3;
        if (model::parallelogramm_ausserhalb_pruefen(x1, y1, x2, y2, x3, y3, x4, y4, links, oben, rechts, unten)) return;
        if (runden(y1) == runden(y2) && runden(x1) == runden(x3)) {
            metafile_zeichnen(c, m->bild, runden(x1), runden(y1), runden(x2), runden(y3));
        } else if (pw.windows_nt) {
            // A metafile that cannot be painted is left out.
            platform::waechter("render/renderer/metafile_drehen", [&] {
                const int seite = std::clamp(runden(std::hypot(x2 - x1, y2 - y1)), 1, 3200);
                QImage weiss(seite, seite, QImage::Format_BGR888);
                if (weiss.isNull()) return;
                weiss.fill(Qt::white);
                {
                    Canvas wc(weiss);
                    metafile_zeichnen(wc, m->bild, 0, 0, seite, seite);
                }
                bild_zeichnen(c, p, platform::clWeiss, 1, weiss, x1, y1, x2, y2, x3, y3);
            });
        }
    }

    // A flow text with cells of at most six pixels is drawn as strokes along
    // its baselines: every pixel lies in a band along the first baseline as
    // wide as the lines' spacing, the 3D shadow and the rounding of the ends
    // of each run (a run per change of style, and one after the style
    // characters). Whether that band misses the strip's box; the text's
    // width is not needed for that.
    bool winziger_text_ausserhalb(const model::Tfliestextdaten& g) const
    {
        const platform::Kasten& k = streifenbox;
        if (k.breite() <= 0 || k.hoehe() <= 0 || !c.hat_pixel()) return false;
        // A gradient fills a frame; placeholders replace the lines.
        if (g.verlaufscode > 0 || g.zeilenanzahl < 1) return false;
        if (g.zeilen.size() > 1 && g.zeilen[1].startsWith(u'$')) return false;
        const float hoehe = float(g.groesse / zoom);
        const double S = 1.38 * hoehe;
        if (!(S <= 6.0) || !std::isfinite(S)) return false;
        size_t laeufe = 0;
        for (int l = 1; l <= g.zeilenanzahl; ++l) {
            const qsizetype zeichen = size_t(l) < g.zeilen.size() ? g.zeilen[size_t(l)].size() : 0;
            static const QString ohne;
            const QString& f = size_t(l) < g.formate.size() ? g.formate[size_t(l)] : ohne;
            size_t n = 2;
            for (qsizetype i = 1; i < std::min(zeichen, f.size()); ++i)
                n += textstil_aus_zeichen(f[i]) != textstil_aus_zeichen(f[i - 1]);
            laeufe = std::max(laeufe, n);
        }
        const double abstand = 1.1 * S / 100.0 * (g.zeilenabstand != 0 ? g.zeilenabstand : 100);
        const double letzte = (g.zeilenanzahl - 1) * abstand;
        double schatten = 0;
        if (g.effekt3d_richtung >= 1 && g.effekt3d_richtung <= 8)
            schatten = std::min(std::max(2.0, std::abs(double(hoehe) / 100.0 * g.effekt3d_tiefe) + 1), 65535.0);
        const double rand = 4 + 1.5 * (double(laeufe) + 1) + 1.5 * schatten;
        const double unten_v = std::min(0.0, letzte) - rand, oben_v = std::max(0.0, letzte) + rand;
        // Across the baseline: the direction the lines step in.
        const double w = double(g.winkel) * M_PI / 180;
        const double sn = std::sin(w), cs = std::cos(w);
        const double x = vx(g.x), y = vy(g.y);
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(oben_v) || !std::isfinite(sn)) return false;
        double kleinste = INFINITY, groesste = -INFINITY;
        for (const double ex : {double(k.links) - 1, double(k.rechts) + 1})
            for (const double ey : {double(k.oben) - 1, double(k.unten) + 1}) {
                const double v = (ex - x) * sn + (ey - y) * cs;
                kleinste = std::min(kleinste, v);
                groesste = std::max(groesste, v);
            }
        return kleinste > oben_v || groesste < unten_v;
    }

    void fliesstext(int32_t p, const model::Tfliestextdaten* t, uint8_t ebene)
    {
        if (pw.fliesstext_bearbeitet == p && renderwerte.fliesstext_bearbeitung) return;
        renderwerte.objekt_ebene = ebene;
        uint8_t u = 0;
        model::unterebene_lesen(p, u);
        renderwerte.objekt_unterebene = u;
        TColor f1 = t->farbe, f2 = t->farbe2;
        if (bildschirm) model::verlaufsanzeigefarben_ermitteln(p, f1, f2);
        // The record itself (t is the store's): only its lines go into the
        // text buffers, where the drawing and placeholders work on them.
        const model::Tfliestextdaten& g = *t;
        model::fliesstextzeilen_uebernehmen(g);
        pw.zeilenabstand_prozent = g.zeilenabstand != 0 ? g.zeilenabstand : uint8_t(100);
        renderwerte.effekt3d_richtung = g.effekt3d_richtung;
        renderwerte.effekt3d_tiefe = g.effekt3d_tiefe;
        pw.textverlauf = g.verlaufscode;
        renderwerte.fliesstextposition_x = g.x;
        renderwerte.fliesstextposition_y = g.y;
        // The frame is only the area of a gradient: worked out for those alone
        // (it reads the text a second time and turns it with sinl).
        const model::Ttextrahmen e = g.verlaufscode > 0 ? model::fliesstextrahmen_berechnen(p) : model::Ttextrahmen{};
        const Tfliesstextrahmen r{vx(e.x[0]), vy(e.y[0]), vx(e.x[1]), vy(e.y[1]),
                                  vx(e.x[2]), vy(e.y[2]), vx(e.x[3]), vy(e.y[3])};
        fliesstext_element_setzen(p);
        fliesstext_zeichnen(c, g.zeilenanzahl, vx(g.x), vy(g.y), r, g.breite / zoom, g.ausrichtung, g.schriftart,
                            float(g.groesse / zoom), g.winkel, f1, f2, g.verlaufscode);
        fliesstext_element_setzen(0);
    }

    // A single-line text (kind 10, read from older drawings) is the one-line
    // flow text it amounts to: its line, bold, italic and underline for every
    // character, anchored at the corner its frame starts from. Its box is
    // measured with the size as the font's cell height, while a flow text
    // takes it as the character height: drawn at the character height of that
    // cell, the glyphs fill the box a click is tested against.
    void text(int32_t p, const model::Ttextdaten* t, uint8_t ebene)
    {
        if (t->text.isEmpty()) return;
        renderwerte.objekt_ebene = ebene;
        uint8_t u = 0;
        model::unterebene_lesen(p, u);
        renderwerte.objekt_unterebene = u;
        TColor f = t->farbe;
        if (bildschirm) model::anzeigefarbe_ermitteln(p, f, pw.funktionsnummer == model::fnr::auswahl_information);
        const int stil = (t->fett ? 1 : 0) | (t->kursiv ? 2 : 0) | (t->unterstrichen ? 4 : 0);
        pw.fliesstext_zeilen[1] = t->text;
        pw.fliesstext_formate[1] = QString(t->text.size(), QChar(u'0' + stil));
        pw.zeilenabstand_prozent = 100;
        renderwerte.effekt3d_richtung = 0;
        renderwerte.effekt3d_tiefe = 0;
        pw.textverlauf = 0;
        renderwerte.fliesstextposition_x = t->x;
        renderwerte.fliesstextposition_y = t->y;
        const model::Ttextrahmen e = model::textrahmen_berechnen(p);
        const double breite = std::hypot(e.x[1] - e.x[0], e.y[1] - e.y[0]);
        platform::Logfont zelle;
        zelle.hoehe = platform::runden(double(platform::runden(t->groesse * 1.38)) * 10);
        zelle.gewicht = t->fett ? 700 : 400;
        zelle.kursiv = t->kursiv ? 1 : 0;
        zelle.unterstrichen = t->unterstrichen ? 1 : 0;
        zelle.schriftname = t->schriftart.left(platform::schriftname_max);
        const platform::Schriftmasse m = platform::schriftmasse(zelle);
        const double zeichen = m.hoehe() > 0 ? double(m.hoehe() - m.interner_abstand) / m.hoehe() : 1.0;
        fliesstext_element_setzen(0);
        fliesstext_zeichnen(c, 1, vx(t->x), vy(t->y), Tfliesstextrahmen{}, breite / zoom, 0, t->schriftart,
                            float(t->groesse * zeichen / zoom), t->winkel, f, f, 0);
    }

    void zeichnen(int32_t p, model::Tobjektart art, uint8_t ebene)
    {
        renderzustand.element_massstab = 0;
        // Groups act through the filter; wall lines and kind 15 are not drawn.
        model::datensatz_besuchen(p, [&](const auto& d, model::Tobjektart) {
            using D = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<D, model::Tliniendaten>) {
                if (art == model::art_linie || art == model::art_wandumriss || art == model::art_schraffurlinie)
                    linie(p, &d, art);
            } else if constexpr (std::is_same_v<D, model::tbogendaten>) {
                bogen(p, &d, ebene);
            } else if constexpr (std::is_same_v<D, model::Tpolygondaten>) {
                if (art == model::art_polygon)
                    polygon(p, &d, ebene);
                else if (art == model::art_spline)
                    spline(p, &d, ebene);
                else if (art == model::art_verlauf)
                    verlauf(p, &d);
            } else if constexpr (std::is_same_v<D, model::Tbezierdaten>) {
                bezier(p, &d, ebene);
            } else if constexpr (std::is_same_v<D, model::tmessdaten>) {
                bemassung(p, ebene);
            } else if constexpr (std::is_same_v<D, model::Tbilddaten>) {
                bild(p, &d);
            } else if constexpr (std::is_same_v<D, model::Tfliestextdaten>) {
                fliesstext(p, &d, ebene);
            } else if constexpr (std::is_same_v<D, model::Ttextdaten>) {
                text(p, &d, ebene);
            } else if constexpr (std::is_same_v<D, model::Tmetafiledaten>) {
                metafile(p, &d);
            }
        });
        renderzustand.element_massstab = 0;
    }
};

} // namespace

void schraffuranzeigefarbe_ermitteln(int32_t p, TColor& farbe)
{
    farbe = 0;
    if (hervorgehoben(p) && pw.bemassungstext_gewaehlt == 0 && pw.export_aktiv == 0) {
        switch (pw.markierungsmodus) {
        case 0: farbe = 255; break;
        case 1: farbe = 32768; break;
        case 2: farbe = 16711680; break;
        default: farbe = 0; break;
        }
        return;
    }
    if (pw.sichtbar_stiftbreiten == 1 || (pw.funktionsnummer == fnr::auswahl_information && pw.fensterzeichnen_aktiv == 0)) {
        const model::Tschraffurblock* s = schraffurblock(p);
        farbe = s ? s->schraffurfarbe : 0;
    } else {
        int8_t stift = 0;
        model::stift_lesen(p, stift);
        farbe = pw.stiftfarben[size_t(std::clamp<int>(stift, 0, model::stiftanzahl))];
    }
    if ((pw.inaktive_ebenen_grau == 1 || pw.inaktive_unterebenen_grau == 1) && pw.drucken_aktiv == 0) {
        uint8_t l = 1, u = 1;
        model::ebene_lesen(p, l);
        model::unterebene_lesen(p, u);
        const TColor grau = 12632256;
        if (l != pw.aktuelle_ebene && pw.inaktive_ebenen_grau == 1) farbe = grau;
        if (l >= 1 && l <= model::ebenenanzahl && !pw.unterebenennamen[l][2].isEmpty() &&
            pw.inaktive_unterebenen_grau == 1 && (l != pw.aktuelle_ebene || u != pw.aktuelle_unterebene))
            farbe = grau;
    }
}

namespace {

// Whether the window (links, oben, rechts, unten; pixels) is a small part of
// the target, and then the positions whose boxes reach near it, ascending,
// with the group brackets the visibility filter counts.
bool teilbereich_suchen(const Canvas& c, int32_t erste, int32_t bis, int32_t links, int32_t oben, int32_t rechts,
                        int32_t unten, int32_t versatz_x, int32_t versatz_y, double zoom, double massstab,
                        std::vector<int32_t>& nahe, double welt[4])
{
    if (c.zielart() != Zielart::hintergrundbitmap && c.zielart() != Zielart::zeichenflaeche) return false;
    if (erste > 1 || erste == bis || bis < 1 || bis > pw.einfuegeposition) return false;
    if (!(rechts > links && unten > oben)) return false;
    // Only pixels inside the clip box change: an element matters when its
    // geometry comes within the reach of pens and line ends of that box.
    // The window around it only culls, so the search need not cover it.
    const platform::Kasten k = c.clipbox();
    // A box off the target (the old selection of a view scrolled away)
    // changes no pixel: no element needs a look.
    if (k.breite() <= 0 || k.hoehe() <= 0) {
        nahe.clear();
        return true;
    }
    const double rand = reichweite_pixel(zoom);
    // A clip of several rectangles (the cells along a changed highlight):
    // each rectangle's own neighbourhood, not that of the box around them.
    std::vector<QRect> teile;
    if (c.hat_clip()) {
        const QRegion r = c.clipregion();
        if (r.rectCount() > 1) teile.assign(r.begin(), r.end());
    }
    welt[0] = versatz_x + (k.links - rand) * zoom;
    welt[1] = versatz_y + (k.oben - rand) * zoom;
    welt[2] = versatz_x + (k.rechts + rand) * zoom;
    welt[3] = versatz_y + (k.unten + rand) * zoom;
    // Worth it for a small part of the target, or a view that shows a small
    // part of the drawing (zoomed in on a large plan).
    double flaeche = double(rechts - links) * double(unten - oben);
    if (!teile.empty()) {
        flaeche = 0;
        for (const QRect& t : teile) flaeche += (t.width() + 2 * rand) * (t.height() + 2 * rand);
    }
    if (flaeche * 3 > double(c.breite()) * double(c.hoehe())) {
        double g[4] = {};
        if (!model::raumindex_gesamtbox(g[0], g[1], g[2], g[3])) return false;
        const double w = teile.empty() ? (std::min(welt[2], g[2]) - std::max(welt[0], g[0])) *
                                             (std::min(welt[3], g[3]) - std::max(welt[1], g[1]))
                                       : flaeche * zoom * zoom;
        const double alles = (g[2] - g[0]) * (g[3] - g[1]);
        if (!(std::isfinite(alles) && alles > 0) || !(w * 3 <= alles)) return false;
    }
    // Each element is looked at only when its own pen and line ends, or its
    // glyphs, reach the box.
    model::Tzeichenreichweite reichweite;
    for (size_t s = 0; s < reichweite.stift.size(); ++s) {
        const int w = std::max(1, renderwerte.stiftpixelbreiten[s]);
        reichweite.stift[s] = (w + 4) * zoom;
        reichweite.stift_mit_enden[s] = (17.0 * w + 4) * zoom;
    }
    reichweite.texte = 8 * zoom;
    reichweite.sonst = rand * zoom;
    if (teile.empty()) {
        model::raumindex_zeichenkandidaten(versatz_x + k.links * zoom, versatz_y + k.oben * zoom,
                                           versatz_x + k.rechts * zoom, versatz_y + k.unten * zoom, zoom, massstab,
                                           reichweite, nahe);
    } else {
        std::vector<int32_t> je_teil;
        nahe.clear();
        // The small rectangles starting in one tile of the target go to the
        // index together: one walk of the tree over the box around them
        // instead of one per rectangle, whose neighbourhoods (the widest
        // reach around each) overlap along a diagonal and found the same
        // elements again. A larger one goes alone: the box around it and
        // another would hold what lies between them.
        constexpr int kachel = 64;
        std::vector<std::pair<std::array<int64_t, 3>, size_t>> nach_kachel;
        for (size_t i = 0; i < teile.size(); ++i) {
            const QRect& t = teile[i];
            const bool klein = t.width() <= kachel && t.height() <= kachel;
            const auto kachel_von = [](int v) { return int64_t(std::floor(v / double(kachel))); };
            nach_kachel.push_back({{klein ? 0 : int64_t(i) + 1, kachel_von(t.top()), kachel_von(t.left())}, i});
        }
        std::sort(nach_kachel.begin(), nach_kachel.end());
        std::vector<model::Tweltkasten> kaesten;
        for (size_t i = 0; i < nach_kachel.size();) {
            kaesten.clear();
            size_t j = i;
            for (; j < nach_kachel.size() && nach_kachel[j].first == nach_kachel[i].first; ++j) {
                const QRect& t = teile[nach_kachel[j].second];
                kaesten.push_back({versatz_x + t.left() * zoom, versatz_y + t.top() * zoom,
                                   versatz_x + (t.right() + 1) * zoom, versatz_y + (t.bottom() + 1) * zoom});
            }
            i = j;
            model::raumindex_zeichenkandidaten(kaesten, zoom, massstab, reichweite, je_teil);
            nahe.insert(nahe.end(), je_teil.begin(), je_teil.end());
        }
        // Each rectangle's candidates come ascending; neighbours share many.
        static thread_local std::vector<uint64_t> bits;
        bits.assign(size_t(std::max(bis, 0)) / 64 + 1, 0);
        for (int32_t p : nahe)
            if (p >= 0 && p <= bis) bits[size_t(p) >> 6] |= uint64_t(1) << (p & 63);
        nahe.clear();
        for (size_t w = 0; w < bits.size(); ++w)
            for (uint64_t b = bits[w]; b != 0; b &= b - 1) nahe.push_back(int32_t(w * 64 + size_t(std::countr_zero(b))));
    }
    // The index puts the filter's group nesting before each candidate
    // instead (objekte_zeichnen); without it the walk counts every mark.
    const std::vector<int32_t>& marken = model::raumindex_gruppenmarken();
    if (!marken.empty() && !model::raumindex_eingeschaltet()) {
        const size_t n = nahe.size();
        nahe.insert(nahe.end(), marken.begin(), marken.end());
        std::inplace_merge(nahe.begin(), nahe.begin() + std::ptrdiff_t(n), nahe.end());
        nahe.erase(std::unique(nahe.begin(), nahe.end()), nahe.end());
    }
    return true;
}

// The reduced pass of the 168-pixel file preview; off only for comparison.
struct Tvorschaupass {
    bool reduziert = true;
};
Tvorschaupass vorschaupass;
DRALMIN_ZUSTAND_REGISTRIEREN(vorschaupass)

// In the file preview, an element whose whole extent stays below a fifth of
// a pixel, or a flow text less than a pixel high, cannot be told apart from
// its neighbours; drawing it would cost as much as a visible one. Filled
// areas and pictures are always drawn: their colour may show in a pixel.
bool in_vorschau_zu_klein(int32_t p, model::Tobjektart art, double zoom)
{
    const double grenze = 0.2 * zoom; // a fifth of a pixel, in world units
    bool klein = false;
    model::datensatz_besuchen(p, [&](const auto& d, model::Tobjektart) {
        using D = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<D, model::Tliniendaten>) {
            if (art != model::art_linie && art != model::art_wandumriss && art != model::art_schraffurlinie) return;
            // Construction lines reach across the view.
            if (d.linienstil >= 60 && d.linienstil <= 69) return;
            klein = std::abs(d.x2 - d.x1) < grenze && std::abs(d.y2 - d.y1) < grenze;
        } else if constexpr (std::is_same_v<D, model::tbogendaten>) {
            klein = d.linienstil >= 0 && 2 * std::max(std::abs(d.rx), std::abs(d.ry)) < grenze;
        } else if constexpr (std::is_same_v<D, model::Tfliestextdaten>) {
            if (d.zeilen.size() > 1 && d.zeilen[1].startsWith(u'$')) return;
            klein = std::abs(double(d.groesse)) * 1.38 < zoom;
        }
    });
    return klein;
}

} // namespace

void vorschau_reduziert_zeichnen(bool ein) { vorschaupass.reduziert = ein; }

// A line end spans up to 16 pen widths along the line and 4 across it; a
// symbol cell of a pattern with a fixed section length stands up to three
// half cells off the line.
double reichweite_pixel(double zoom)
{
    stiftpixelbreiten_berechnen(zoom);
    int breiteste = 1;
    for (int w : renderwerte.stiftpixelbreiten) breiteste = std::max(breiteste, w);
    double r = 17.0 * breiteste;
    for (size_t k = 1; k < pw.komplexmuster_fest.size(); ++k)
        if (pw.komplexmuster_fest[k]) r = std::max(r, 3.0 * std::abs(double(pw.komplexmuster_laenge[k])) * 0.5 / zoom);
    return r + 4;
}

void objekte_zeichnen(Canvas& c, int32_t erste, int32_t letzte, int32_t versatz_x, int32_t versatz_y,
                      int32_t zielbreite, int32_t zielhoehe, int32_t links, int32_t oben, int32_t rechts,
                      int32_t unten, double zoom, double massstab)
{
    model::auswahlstand_erhoehen();
    if (!(zoom > 0) || !std::isfinite(zoom)) return;
    pw.zeichnen_aktiv = 1;
    const bool bereich = erste != letzte;

    // Scratch bitmap for transparent fills, made when first needed.
    hilfsbitmap_freigeben();
    bool hilfsbitmap_noetig = bereich;
    if (!bereich && erste >= 1 && erste <= pw.objektanzahl) hilfsbitmap_noetig = transparenz_lesen(erste) != 0;
    if (hilfsbitmap_noetig) {
        switch (c.zielart()) {
        case Zielart::hintergrundbitmap:
        case Zielart::zeichenflaeche:
        case Zielart::vorschau:
        case Zielart::symbolbild:
        case Zielart::bildkomponente:
        case Zielart::uebersicht:
            renderzustand.hilfsbitmap_breite = c.breite();
            renderzustand.hilfsbitmap_hoehe = c.hoehe();
            break;
        case Zielart::drucker:
        case Zielart::metafile:
            renderzustand.hilfsbitmap_breite = 2;
            renderzustand.hilfsbitmap_hoehe = 2;
            break;
        default:
            renderzustand.hilfsbitmap_breite = 1;
            renderzustand.hilfsbitmap_hoehe = 1;
            break;
        }
    }

    renderzustand.schraffurvorrat.clear();
    stiftpixelbreiten_berechnen(zoom);
    pw.zeichenzoom = zoom;
    pw.zielbreite = zielbreite;
    pw.zielhoehe = zielhoehe;
    model::sichtbarkeit_zuruecksetzen();
    pw.nur_berechnen = 0;

    Tdurchgang d{c, versatz_x, versatz_y, links, oben, rechts, unten, zoom, massstab, auf_bildschirm(c),
                 c.zielart() == Zielart::drucker};
    const int32_t schritt = bereich ? runden((letzte - erste) / 5.0) : 0;
    int32_t gezeichnet = 0;
    int32_t prozent_gezeigt = -1;
    int32_t naechste_meldung = 0;
    const int32_t bis = std::min(letzte, pw.objektanzahl);
    // A strip of the target (a scroll, an edited element's box): only the
    // elements the spatial index finds near it, in store order as the walk.
    std::vector<int32_t> nahe;
    double welt[4] = {};
    const bool streifen =
        teilbereich_suchen(c, erste, bis, links, oben, rechts, unten, versatz_x, versatz_y, zoom, massstab, nahe, welt);
    if (streifen) {
        d.streifen = true;
        d.streifenbox = c.clipbox();
    }
    // A part of the screen culls as a redraw of the whole target does: a
    // pen or line end may reach far beyond the window around the part, and
    // an element off the target stays undrawn there too.
    if (auf_bildschirm(c) && bereich && erste <= 1 &&
        (links > 0 || oben > 0 || rechts < zielbreite || unten < zielhoehe)) {
        d.links = 0;
        d.oben = 0;
        d.rechts = zielbreite;
        d.unten = zielhoehe;
    }
    const int32_t von = std::max(erste, 0);
    const size_t schritte = streifen ? nahe.size() : size_t(std::max(bis - von + 1, 0));
    const bool reduziert = vorschaupass.reduziert && c.zielart() == Zielart::vorschau && bereich;
    // The candidates leave out the group marks: the nesting a full walk
    // would have counted is set before each one where it changes.
    const bool gruppenlage_setzen = streifen && model::raumindex_eingeschaltet();
    int32_t lage_tiefe = 0, lage_oeffner = 0;
    for (size_t k = 0; k < schritte; ++k) {
        const int32_t p = streifen ? nahe[k] : von + int32_t(k);
        // The candidates lie scattered over the store: their entries and
        // records are asked for ahead, so that the look at each finds them.
        constexpr size_t vorlauf = 8;
        if (streifen) {
            if (k + 2 * vorlauf < schritte) model::position_vorladen(nahe[k + 2 * vorlauf]);
            if (k + vorlauf < schritte) model::datensatz_vorladen(nahe[k + vorlauf]);
            // A flow text's lines and the measures kept for it lie apart
            // from its record: asked for in steps, each once the last is in.
            for (const auto& [weite, stufe] : {std::pair{vorlauf / 2, 0}, {vorlauf / 4, 1}, {size_t(1), 2}})
                if (k + weite < schritte && model::objektart_lesen(nahe[k + weite]) == model::art_fliesstext) {
                    if (stufe < 2) model::fliesstextzeilen_vorladen(nahe[k + weite], stufe == 1);
                    fliesstextmass_vorladen(nahe[k + weite], stufe);
                }
        }
        if (p < von || p > bis) continue;
        // An element that cannot be drawn is left out; the pass goes on with the next.
        platform::waechter("render/renderer/objekte_zeichnen", [&] {
            if (reduziert && in_vorschau_zu_klein(p, model::objektart_lesen(p), zoom)) return;
            // Checked every half percent, not per element: no whole
            // percent is passed over. A strip (the index's candidates near a
            // small part of the target, a changed highlight) shows none: the
            // bar repaints itself at once for every percent, a hundred
            // repaints in a redraw that takes a few tens of milliseconds.
            if (bereich && !streifen && letzte > 0 && p >= naechste_meldung) {
                naechste_meldung = p + std::max(letzte / 200, 1);
                const int32_t prozent = runden(double(p) / letzte * 100);
                if (prozent != prozent_gezeigt) {
                    if (prozent_gezeigt < 0) platform::oberflaeche().fortschritt(0);
                    platform::oberflaeche().fortschritt(prozent);
                    prozent_gezeigt = prozent;
                }
            }
            if (gruppenlage_setzen) {
                int32_t tiefe = 0, oeffner = 0;
                model::raumindex_gruppenlage_vor(p, tiefe, oeffner);
                if (tiefe != lage_tiefe || oeffner != lage_oeffner) {
                    model::sichtbarkeit_gruppenlage_setzen(tiefe, oeffner, c);
                    lage_tiefe = tiefe;
                    lage_oeffner = oeffner;
                }
            }
            // A tiny flow text whose strokes miss the strip draws nothing
            // there, seen or not: passed over before its visibility is read
            // (the look at a text's layer is no change of state).
            if (streifen && model::objektart_lesen(p) == model::art_fliesstext)
                if (const model::Tfliestextdaten* t = model::fliesstext_datensatz(p); t && d.winziger_text_ausserhalb(*t))
                    return;
            uint8_t ebene = 0;
            if (model::objekt_sichtbar_pruefen(p, c, ebene)) {
                ++gezeichnet;
                d.zeichnen(p, model::objektart_lesen(p), ebene);
            }
            if (bereich && gezeichnet > schritt) {
                if (c.zielart() == Zielart::hintergrundbitmap) platform::oberflaeche().hintergrundbild_zeigen();
                gezeichnet = 0;
            }
        });
    }

    hilfsbitmap_freigeben();
    renderzustand.schraffurvorrat.clear();
    if (c.zielart() == Zielart::hintergrundbitmap) {
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        c.stiftmodus_setzen(platform::Stiftmodus::kopieren);
        c.stift_setzen(platform::clSchwarz, 1, platform::Stiftstil::durchgezogen);
        c.rechteck(0, 0, zielbreite, zielhoehe);
    }
    if (bereich) {
        platform::oberflaeche().statustext(QString());
        platform::oberflaeche().fortschritt(-1);
    }
    pw.zeichnen_aktiv = 0;
}

} // namespace render
