#include "tools/werkzeug_eingabe.h"

#include <QPoint>
#include <vector>

#include "model/berechnungen.h"
#include "picking/fang.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "tools/werkzeugwerte.h"

namespace tools {

using model::pw;

TColor gummibandfarbe()
{
    switch (pw.gummibandfarbe) {
    case 0: return 0xFFFF00; // aqua
    case 1: return 0xFF00FF; // fuchsia
    case 2: return 0x00FFFF; // yellow
    default: return 0xFFFFFF;
    }
}

void xor_zeichnen(const std::function<void(platform::Canvas&)>& zeichnen)
{
    platform::oberflaeche().auf_bildschirm_zeichnen([&](platform::Canvas& c) {
        c.stiftmodus_setzen(platform::Stiftmodus::exklusiv_oder);
        c.stift_setzen(gummibandfarbe(), 1);
        c.pinselstil_setzen(platform::Pinselstil::hohl);
        zeichnen(c);
    });
}

void fadenkreuz(double x, double y)
{
    platform::oberflaeche().fadenkreuz_zeichnen(platform::runden(x), platform::runden(y));
}

void strecke(platform::Canvas& c, double x1, double y1, double x2, double y2)
{
    c.bewegen_nach(platform::runden(x1), platform::runden(y1));
    c.linie_nach(platform::runden(x2), platform::runden(y2));
}

void linienzug(platform::Canvas& c, const Tpunkt* p, int n)
{
    if (n < 1) return;
    c.bewegen_nach(platform::runden(p[0].x), platform::runden(p[0].y));
    for (int i = 1; i < n; ++i) c.linie_nach(platform::runden(p[i].x), platform::runden(p[i].y));
}

void ellipse_kasten(platform::Canvas& c, double cx, double cy, double rx, double ry)
{
    c.ellipse(platform::runden(cx - rx), platform::runden(cy - ry), platform::runden(cx + rx),
              platform::runden(cy + ry));
}

void marker(platform::Canvas& c, double x, double y)
{
    const int mx = platform::runden(x), my = platform::runden(y);
    c.bewegen_nach(mx - 5, my - 5);
    c.linie_nach(mx + 6, my + 6);
    c.bewegen_nach(mx + 6, my - 5);
    c.linie_nach(mx - 5, my + 6);
}

// The one place where a cursor position becomes an input point.
void punkt_fangen(int x, int y, double& px, double& py) { picking::fangpunkt_suchen(x, y, px, py); }

void cursor_fangen()
{
    if (werkzeugwerte.cursor_gefangen) return;
    platform::oberflaeche().cursorclip(true);
    werkzeugwerte.cursor_gefangen = 1;
}

void cursor_freigeben()
{
    platform::oberflaeche().cursorclip(false);
    werkzeugwerte.cursor_gefangen = 0;
}

bool cursor_ausserhalb() { return platform::oberflaeche().cursor_ausserhalb(); }

void referenzpunkt_setzen(double x, double y)
{
    auto& o = platform::oberflaeche();
    o.referenzpunkt_zeichnen();
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    pw.referenzpunkt_x = x + pw.versatz_x / z;
    pw.referenzpunkt_y = y + pw.versatz_y / z;
    o.referenzpunkt_zeichnen();
}

bool punkt_zum_tippen(int punkt, double x, double y, uint8_t& eingabeflag)
{
    auto& o = platform::oberflaeche();
    if (pw.punkt_getippt != 0 || !o.punktfeld_sichtbar(punkt)) return false;
    referenzpunkt_setzen(x, y);
    o.koordinaten_anzeigen();
    eingabeflag = 1;
    o.koordinateneingabe_einrichten(punkt);
    return true;
}

bool vorschau_gesetzt() { return pw.vorschaupunkt_x != -1 || pw.vorschaupunkt_y != -1; }
bool vorschau_zeichenbar() { return pw.vorschaupunkt_x >= 0 || pw.vorschaupunkt_y >= 0; }
void vorschau_loeschen_position() { vorschau_setzen(-1, -1); }
void vorschau_setzen(double x, double y)
{
    pw.vorschaupunkt_x = x;
    pw.vorschaupunkt_y = y;
}

void stufe_zeichnen(const Tstufe& s, double vx, double vy)
{
    fadenkreuz(vx, vy);
    xor_zeichnen([&](platform::Canvas& c) { s.figur(c, vx, vy); });
    if (s.danach) s.danach(vx, vy);
}

void stufe_vorschau(const Tstufe& s)
{
    if (vorschau_zeichenbar()) stufe_zeichnen(s, pw.vorschaupunkt_x, pw.vorschaupunkt_y);
}

void stufe_verfolgen(const Tstufe& s, int x, int y, double& px, double& py)
{
    if (!pw.koordinateneingabe_aktiv) {
        punkt_fangen(x, y, px, py);
    } else if (s.folgt_cursor && s.folgt_cursor(pw.funktionsnummer)) {
        px = x;
        py = y;
    }
    if (vorschau_gesetzt()) stufe_vorschau(s);
    cursor_fangen();
    if (cursor_ausserhalb()) {
        if (s.verlassen_vergisst_vorschau) vorschau_loeschen_position();
        cursor_freigeben();
    }
    stufe_zeichnen(s, px, py);
    platform::oberflaeche().koordinaten_anzeigen();
    vorschau_setzen(px, py);
}

QPointF weltpunkt(double x, double y) { return {x * pw.zoomfaktor + pw.versatz_x, y * pw.zoomfaktor + pw.versatz_y}; }

model::Tattribute werkzeugattribute(TColor farbe, std::optional<uint8_t> stift, std::optional<int16_t> stil)
{
    model::Tattribute a = model::aktuelle_attribute(farbe);
    if (stift) a.stift = *stift;
    if (stil) a.linienstil = *stil;
    return a;
}

int32_t linie_aus_ansicht(const model::Tattribute& a, Tpunkt p, Tpunkt q)
{
    return model::linie_einfuegen(a, weltpunkt(p), weltpunkt(q));
}

int32_t bogen_aus_ansicht(const model::Tattribute& a, Tpunkt mitte, double rx, double ry, float start, float ende,
                          float drehung)
{
    const double z = pw.zoomfaktor;
    return model::bogen_einfuegen(a, weltpunkt(mitte), rx * z, ry * z, start, ende, drehung);
}

int32_t bezier_aus_ansicht(const model::Tattribute& a, Tpunkt p0, Tpunkt p1, Tpunkt p2, Tpunkt p3)
{
    return model::bezier_einfuegen(a, weltpunkt(p0), weltpunkt(p1), weltpunkt(p2), weltpunkt(p3));
}

namespace {
std::vector<QPointF> weltpunkte(const std::vector<Tpunkt>& punkte)
{
    std::vector<QPointF> w;
    w.reserve(punkte.size());
    for (const Tpunkt& p : punkte) w.push_back(weltpunkt(p));
    return w;
}
} // namespace

std::vector<Tpunkt> gesammelte_punkte()
{
    std::vector<Tpunkt> p;
    for (int32_t i = 1; i <= pw.polygonpunktanzahl; ++i) p.push_back({pw.polygonpunkte_x[i], pw.polygonpunkte_y[i]});
    return p;
}

int32_t polygon_aus_ansicht(const model::Tattribute& a, const std::vector<Tpunkt>& punkte)
{
    return model::polygon_einfuegen(a, weltpunkte(punkte));
}

int32_t spline_aus_ansicht(const model::Tattribute& a, const std::vector<Tpunkt>& punkte)
{
    return model::spline_einfuegen(a, weltpunkte(punkte));
}

void element_zeigen(int32_t p, bool letztes)
{
    platform::oberflaeche().objekt_zeichnen(p);
    pw.vorschaumodus = 0;
    if (letztes) vorschau_loeschen_position();
}

void element_abschliessen(bool letztes)
{
    const int32_t p = pw.einfuegeposition;
    model::als_neu_markieren(p, pw.undoschritt);
    element_zeigen(p, letztes);
}

double werkzeugmassstab_berechnen()
{
    const int e = pw.aktuelle_ebene;
    const double m = (e >= 1 && e <= model::ebenenanzahl) ? pw.ebenenmassstab[size_t(e)] : 0;
    return m != 0 ? m : pw.massstab;
}

Tpunkt polar(double cx, double cy, double r, double winkel)
{
    const float a = float(winkel);
    return {cx + r * model::kosinus_grad(a), cy - r * model::sinus_grad(a)};
}

void punkt_spiegeln(double& x, double& y, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double l2 = dx * dx + dy * dy;
    if (l2 == 0) return;
    const double t = ((x - x1) * dx + (y - y1) * dy) / l2;
    const double fx = x1 + t * dx, fy = y1 + t * dy;
    x = 2 * fx - x;
    y = 2 * fy - y;
}

} // namespace tools
