/*
 * Turns typed coordinates, lengths and angles into geometry and back for the running drawing
 * function. The function number and the current click stage decide which of three point groups is
 * shown and open for typing. koordinateneingabe_einrichten lays the panel out,
 * koordinateneingabe_werte_aktualisieren writes the current geometry into it,
 * koordinateneingabe_vorschau_zeigen reads the fields for the move handler, and
 * koordinateneingabe_ausfuehren commits them through the click handler and sets the panel up
 * again. All of them exchange geometry through the shared pw values. World coordinates are view
 * pixels times zoomfaktor plus versatz, so units must be watched at every hand-over.
 */
#include "picking/koordinaten.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

#include "model/berechnungen.h"
#include "model/laengentext.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "model/zahltext.h"
#include "picking/pickingwerte.h"
#include "platform/anschluss.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahleingabe.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace fnr = model::fnr;

namespace picking {

using model::pw;
using model::Tfamilie;

// Groups are addressed as 1 to 3, the same numbers as the click stages they serve. These titles
// hold until koordinateneingabe_einrichten puts in the ones of the running function.
Tkoordinatenpanel::Tkoordinatenpanel()
{
    gruppen[1].titel = QStringLiteral("1.) Erster Punkt");
    gruppen[2].titel = QStringLiteral("2.) Zweiter Punkt");
    gruppen[3].titel = QStringLiteral("3.) Dritter Punkt");
}

// One shared state for the whole panel. The texts and the relativ and polar choices in it are not
// reset by koordinateneingabe_einrichten, so they carry over from one stage or function to the
// next.
Tkoordinatenpanel koordinatenpanel;
DRALMIN_ZUSTAND_REGISTRIEREN(koordinatenpanel)

namespace {
Tkoordinatenanschluesse anschluesse_;
}
DRALMIN_ZUSTAND_REGISTRIEREN(anschluesse_)

namespace {

bool enthaelt(std::initializer_list<int> liste, int f) { return std::find(liste.begin(), liste.end(), f) != liste.end(); }

// Functions whose stages 3 and 4 take a start and an end angle instead of points. Both angles live
// in group 3, which is why these functions need their own branches in set-up, display, preview and
// OK.
bool bogenfunktion(int f) { return enthaelt({fnr::kreisbogen, fnr::ellipsenbogen, fnr::kreisbogen_uhrzeigersinn, fnr::ellipsenbogen_uhrzeigersinn, fnr::flaeche_kreisbogen, fnr::flaeche_ellipsenbogen}, f); }

// The family whose handler serves a typed point of function f in a stage.
bool klickfamilie(int stufe, int f, Tfamilie& fam)
{
    // fam is written only on success. After false the caller still holds its default value and
    // must not use it; aufrufen passes a null family in that case.
    const auto* w = model::werkzeugeintrag(f);
    if (!w || !model::in_stufen(w->getippt, stufe)) return false;
    fam = w->familie;
    return true;
}

// The move handler of the live preview: family and the stage whose handler runs.
bool bewegungsfamilie(int stufe, int f, Tfamilie& fam, int& handlerstufe)
{
    const auto* w = model::werkzeugeintrag(f);
    if (!w || !model::in_stufen(w->vorschau, stufe)) return false;
    fam = w->familie;
    // Some stages have no preview handler of their own and borrow that of stage 3, so the handler
    // index can differ from the click stage.
    handlerstufe = model::in_stufen(w->vorschau_stufe3, stufe) ? 3 : stufe;
    return true;
}

// Does nothing when the function has no preview in this stage or the family has no move handler
// registered, so callers need not check first.
void bewegung_aufrufen(int stufe, int f, int x, int y)
{
    Tfamilie fam{};
    int h_stufe = stufe;
    if (!bewegungsfamilie(stufe, f, fam, h_stufe)) return;
    if (auto h = model::werkzeugfamilie(fam).bewegung[size_t(h_stufe)]) h(x, y);
}

// The first flag that equals 1 wins, and 0 means that no stage is running. Stage 5 matters to
// set-up and display only; preview and OK return for it.
int aktuelle_stufe()
{
    if (pw.klickstufe1 == 1) return 1;
    if (pw.klickstufe2 == 1) return 2;
    if (pw.klickstufe3 == 1) return 3;
    if (pw.klickstufe4 == 1) return 4;
    if (pw.klickstufe5 == 1) return 5;
    return 0;
}

// The level number is checked before it is used as an index. A level outside the range and a level
// scale of 0 both fall back to the general scale.
double massstab_ebene()
{
    const int e = pw.aktuelle_ebene;
    const double s = e >= 1 && e <= model::ebenenanzahl ? pw.ebenenmassstab[size_t(e)] : 0;
    return s != 0 ? s : pw.massstab;
}

// Bound of coordinate and length fields: 10000 world units in the display unit.
double koordinatengrenze() { return 10000 * pw.einheitenfaktor * massstab_ebene(); }

double wert(const QString& text)
{
    // A field that holds no number counts as 0.
    return double(model::zahltext_versuchen(text).value_or(0));
}

// A typed length in view pixels.
double ansichtslaenge(double l)
{
    // Inverse of the laenge helper in koordinateneingabe_werte_aktualisieren. With unit factor
    // 0.1, scale 1 and zoom 2, a typed 50 becomes 50 / 0.2 = 250 view pixels. A product of 0 gives
    // length 0 instead of a division by zero.
    const double d = pw.einheitenfaktor * massstab_ebene() * pw.zoomfaktor;
    return d != 0 ? l / d : 0;
}

// World to view pixels: with offset 100 and zoom 2, world 300 lands on pixel 100. There is no
// check for zoom 0 here; preview and OK return early on it before they get this far.
void in_ansicht(double wx, double wy, double& px, double& py)
{
    px = (wx - pw.versatz_x) / pw.zoomfaktor;
    py = (wy - pw.versatz_y) / pw.zoomfaktor;
}

// The drawing callback runs once while the old position is still stored and once with the new one,
// so the assignments must stay between the two calls. The point is kept as world divided by zoom:
// offset 100, zoom 2 and pixel 100 give 150, and readers multiply by the zoom to get world 300.
void referenzpunkt_setzen(double px, double py)
{
    auto& a = koordinatenanschluesse();
    a.referenzpunkt_zeichnen();
    pw.referenzpunkt_x = pw.versatz_x / pw.zoomfaktor + px;
    pw.referenzpunkt_y = pw.versatz_y / pw.zoomfaktor + py;
    a.referenzpunkt_zeichnen();
}

// Works on the field's own text, so a correction shows up in the panel. The preview uses
// eingabefeld_wert_lesen instead, which leaves the typing alone.
void feld_pruefen(Tkoordinatenfeld& feld, double minimum, double maximum)
{
    model::eingabefeld_pruefen(feld.text, minimum, maximum);
}

// The first field of the stage's group that takes typing (shown and
// enabled) but holds no number or formula; an empty one counts too.
std::optional<Tfeldort> falsches_feld(int stufe)
{
    // Stage 4 has no group of its own and shares group 3 with stage 3.
    const int gi = stufe == 1 ? 1 : stufe == 2 ? 2 : 3;
    const Tpunktgruppe& g = koordinatenpanel.gruppen[size_t(gi)];
    for (bool x : {true, false}) {
        const Tkoordinatenfeld& feld = x ? g.x : g.y;
        // Hidden and locked fields are passed over. A circle's missing y field or an arc's still
        // locked second angle therefore cannot block OK or the preview.
        if (!feld.sichtbar || !feld.aktiv) continue;
        if (feld.text.trimmed().isEmpty() || !platform::ist_zahl_oder_formel(feld.text)) return Tfeldort{gi, x};
    }
    return std::nullopt;
}

// Point on the ellipse around klickpunkt1 at an angle in degrees, in view pixels, turned by the
// drawing rotation. The sine is negated because screen y grows downwards: without rotation, 90
// degrees and radius_y 50 give the point 50 pixels above the centre. Circular arcs use it too,
// which needs radius_x and radius_y to be equal.
void ellipsenpunkt(double start, double& x, double& y)
{
    const double a = pw.koordinatendrehung;
    const double A = model::kosinus_grad(float(start)) * pw.radius_x;
    const double B = -model::sinus_grad(float(start)) * pw.radius_y;
    const double c = model::kosinus_grad(float(a)), s = model::sinus_grad(float(a));
    x = pw.klickpunkt1_x + A * c + B * s;
    y = pw.klickpunkt1_y - A * s + B * c;
}

// Rotated rectangle typed relatively: width along the turned x axis, height
// along the turned screen-down axis.
void gedrehtes_rechteck(double breite, double hoehe)
{
    const float a = pw.koordinatendrehung;
    pw.radius_x = breite;
    pw.radius_y = hoehe;
    // klickpunkt3 is the end of the width and klickpunkt2 the corner opposite klickpunkt1, so
    // klickpunkt3 must be computed first. With rotation 90, width 30 and height 20, klickpunkt3
    // lies 30 above klickpunkt1 and klickpunkt2 another 20 to the right.
    pw.klickpunkt3_x = pw.klickpunkt1_x + breite * model::kosinus_grad(-a);
    pw.klickpunkt3_y = pw.klickpunkt1_y + breite * model::sinus_grad(-a);
    pw.klickpunkt2_x = pw.klickpunkt3_x + hoehe * model::kosinus_grad(90 - a);
    pw.klickpunkt2_y = pw.klickpunkt3_y + hoehe * model::sinus_grad(90 - a);
}

// Only relative, non-polar input in a turned drawing is read as width and height along the turned
// axes. Every other rectangle goes through eingabepunkt_umrechnen like a plain second point.
bool rechteck_gedreht(int f)
{
    const Tpunktgruppe& g = koordinatenpanel.gruppen[2];
    return enthaelt({fnr::rechteck, fnr::flaeche_rechteck, fnr::ellipse_rechteck}, f) && g.relativ && !g.polar && pw.koordinatendrehung != 0;
}

// Construction point at distance d (world) from the base point, towards the old one.
void konstruktionspunkt_abtragen(double d)
{
    const double bx = pickingwerte.bezugspunkt_x, by = pickingwerte.bezugspunkt_y;
    // The direction has to be taken before messpunkte 3 and 4 are overwritten, since it comes from
    // the old point.
    float beta = 0;
    model::winkel_im_koordinatensystem_berechnen(beta, bx, by, pw.messpunkte[3], pw.messpunkte[4]);
    // Adding 90 degrees lets sine serve x and cosine serve y with screen y pointing down. Without
    // rotation, beta 0 gives w = 90 and a step of d to the right; beta 90 gives w = 180 and a step
    // of d upwards.
    const float w = float(beta + 90 + pw.koordinatendrehung);
    pw.messpunkte[3] = bx + d * model::sinus_grad(w);
    pw.messpunkte[4] = by + d * model::kosinus_grad(w);
    // messpunkte hold world coordinates while klickpunkt2 is in view pixels, so the same point is
    // stored twice in different units.
    in_ansicht(pw.messpunkte[3], pw.messpunkte[4], pw.klickpunkt2_x, pw.klickpunkt2_y);
}

QString zahltext(double v, int stellen)
{
    stellen = std::clamp(stellen, 0, 15);
    QString t = QString::number(v, 'f', stellen);
    // Drops the minus sign of a value that rounds to zero: -0.04 with one decimal would read
    // "-0.0" and becomes "0.0".
    if (t.startsWith(QLatin1Char('-')) && QString::number(0.0, 'f', stellen) == t.mid(1)) t.remove(0, 1);
    return t.left(20);
}

QString laengentext(double v)
{
    // The fraction formatter takes whole ten-thousandths of the unit, so 2.5 is passed as 25000.
    if (pw.einheit >= 5 && pw.bemassungseinstellungen.englisch_dezimal == 0)
        return model::laenge_als_bruch_formatieren(platform::runden64(v * 10000)).left(20);
    return zahltext(v, picking::pickingwerte.statusnachkommastellen);
}

} // namespace

Tkoordinatenanschluesse& koordinatenanschluesse() { return anschluesse_; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("koordinaten", anschluesse_, clr, referenzpunkt_zeichnen, letzten_cursor_vergessen,
                                 panel_zeigen, drehwinkel_zeigen, blinken_starten)

void eingabefeld_sperren(Tkoordinatenfeld& feld) { feld.aktiv = false; }
// aktiv also decides whether falsches_feld looks at the field, so unlocking one means that it must
// hold a number before OK works.
void eingabefeld_freigeben(Tkoordinatenfeld& feld) { feld.aktiv = true; }

// Gives world coordinates, measured from the reference point or from the origin. In polar mode the
// x text is a distance and the y text an angle in degrees, to which the drawing rotation is added.
// With all factors 1 and the base at 0, polar "10" and "30" give about (8.66, -5), the minus
// because y grows downwards.
void eingabepunkt_umrechnen(const QString& x_text, const QString& y_text, bool relativ, bool polar, double& wx,
                            double& wy)
{
    const double z = pw.zoomfaktor, f = pw.einheitenfaktor, s = massstab_ebene();
    // The reference point is stored divided by the zoom and must be multiplied back, while the
    // origin is already in world units.
    const double bx = relativ ? pw.referenzpunkt_x * z : pw.nullpunkt_x;
    const double by = relativ ? pw.referenzpunkt_y * z : pw.nullpunkt_y;
    const double a = pw.koordinatendrehung;
    const double xw = wert(x_text), yw = wert(y_text);
    // A unit factor or scale of 0 counts as 1 here to avoid a division by zero.
    const double fs = f * s != 0 ? f * s : 1;
    if (polar) {
        const double r = xw / fs;
        const float t = float(yw + a);
        wx = bx + r * model::kosinus_grad(t);
        wy = by - r * model::sinus_grad(t);
        return;
    }
    wx = bx + xw / fs;
    wy = by - yw / fs;
    // Turns the offset about the base point, not about the world origin. With rotation 90, a typed
    // (10, 0) becomes an offset of (0, -10), which is straight up on the screen.
    if (a != 0) {
        const double dx = wx - bx, dy = wy - by;
        const double c = model::kosinus_grad(float(a)), sn = model::sinus_grad(float(a));
        wx = bx + dx * c + dy * sn;
        wy = by - dx * sn + dy * c;
    }
}

// Checks a copy against the limits, so the value is bounded while the user's text stays as typed.
double eingabefeld_wert_lesen(const Tkoordinatenfeld& feld, double minimum, double maximum)
{
    QString kopie = feld.text;
    model::eingabefeld_pruefen(kopie, minimum, maximum);
    return wert(kopie);
}

// Starts by showing everything, because the function branches below mostly take things away;
// without the reset a group hidden for one function would stay hidden for the next. After the
// function branch has set titles and fields, the click stage decides what is enabled. panel_zeigen
// is called once, at the end, when the state is complete.
void koordinateneingabe_einrichten()
{
    Tkoordinatenpanel& p = koordinatenpanel;
    auto& g = p.gruppen;
    p.sichtbar = false;
    for (int i = 1; i <= 3; ++i) {
        Tpunktgruppe& q = g[size_t(i)];
        q.sichtbar = true;
        q.x.sichtbar = q.y.sichtbar = true;
        q.x_beschriftung_sichtbar = q.y_beschriftung_sichtbar = true;
        q.kaesten_sichtbar = true;
        q.nur_maus = false;
        // Captions follow the two boxes of each group: x/y, dx/dy, D/Phi or d/phi, with small
        // letters for polar input from the reference point. Function branches may replace them
        // where a field holds a radius or an angle.
        if (!q.relativ && !q.polar) {
            q.x_beschriftung = QStringLiteral("x:");
            q.y_beschriftung = QStringLiteral("y:");
        } else if (q.relativ && !q.polar) {
            q.x_beschriftung = QStringLiteral("dx: ");
            q.y_beschriftung = QStringLiteral("dy: ");
        } else if (!q.relativ) {
            q.x_beschriftung = QStringLiteral("D:");
            q.y_beschriftung = QStringLiteral("Phi:");
        } else {
            q.x_beschriftung = QStringLiteral("d:");
            q.y_beschriftung = QStringLiteral("phi:");
        }
    }
    p.knoepfe_links = 496;
    p.knoepfe_sichtbar = true;
    p.ok_aktiv = true;

    // For a step that is done by clicking an object. Besides hiding the fields, it sets the flag
    // by which the stage code further down removes the buttons or locks OK.
    auto nur_maus = [&](int i) {
        Tpunktgruppe& q = g[size_t(i)];
        q.x.sichtbar = q.y.sichtbar = false;
        q.x_beschriftung_sichtbar = q.y_beschriftung_sichtbar = false;
        q.kaesten_sichtbar = false;
        q.nur_maus = true;
    };
    // Leaves one field for a radius or length. Hiding y matters beyond looks: preview and OK skip
    // a hidden y, so old text left in it does no harm.
    auto nur_radius = [&](const QString& beschriftung) {
        g[2].x_beschriftung = beschriftung;
        g[2].y.sichtbar = false;
        g[2].y_beschriftung_sichtbar = false;
        g[2].kaesten_sichtbar = false;
    };
    // An empty title hides its group. Group 1 has no such case and is shown for every function.
    auto titel = [&](const QString& a, const QString& b, const QString& c) {
        g[1].titel = a;
        if (b.isEmpty())
            g[2].sichtbar = false;
        else
            g[2].titel = b;
        if (c.isEmpty())
            g[3].sichtbar = false;
        else
            g[3].titel = c;
    };
    const int f = pw.funktionsnummer;
    const QString keine;
    if (enthaelt({fnr::linie, fnr::polygonzug, fnr::flaeche_polygon, fnr::wand, fnr::wandzug}, f)) {
        titel(QStringLiteral("1.) Startpunkt"), QStringLiteral("2.) Endpunkt"), keine);
    } else if (enthaelt({fnr::rechteck, fnr::flaeche_rechteck, fnr::ellipse_rechteck}, f)) {
        titel(QStringLiteral("1.) Erster Eckpunkt"), QStringLiteral("2.) Zweiter Eckpunkt"), keine);
    } else if (enthaelt({fnr::kreis, fnr::flaeche_vollkreis, fnr::verlauf_kreis, fnr::hilfskreis}, f)) {
        titel(QStringLiteral("1.) Mittelpunkt"), QStringLiteral("2.) Radius"), keine);
        nur_radius(QStringLiteral("r:"));
    } else if (f == fnr::konzentrischer_kreis) {
        titel(QStringLiteral("1.) Kreis wählen"), QStringLiteral("2.) Radius"), keine);
        nur_maus(1);
        nur_radius(QStringLiteral("r:"));
    } else if (f == fnr::tangente_kreis) {
        titel(QStringLiteral("1.) Kreis wählen"), QStringLiteral("2.) Punkt setzen"), keine);
        nur_maus(1);
    } else if (f == fnr::parallelogramm_erweitern) {
        titel(QStringLiteral("1.) Linie wählen"), QStringLiteral("2.) Punkt setzen"), keine);
        nur_maus(1);
    } else if (f == fnr::lot_faellen || f == fnr::winkel_konstruieren) {
        titel(QStringLiteral("1.) Linie wählen"), QStringLiteral("Länge bestimmen"), keine);
        nur_maus(1);
        nur_radius(QStringLiteral("L: "));
    } else if (enthaelt({fnr::kreisbogen, fnr::kreisbogen_uhrzeigersinn, fnr::flaeche_kreisbogen}, f)) {
        titel(QStringLiteral("1.) Mittelpunkt"), QStringLiteral("2.) Radius"), QStringLiteral("3.) Winkel"));
        nur_radius(QStringLiteral("r:"));
        g[3].kaesten_sichtbar = false;
        g[3].x_beschriftung = QStringLiteral("w1:");
        g[3].y_beschriftung = QStringLiteral("w2:");
    } else if (enthaelt({fnr::kreisbogen_3punkte, fnr::kreis_3punkte, fnr::kreis_durchmesser, fnr::flaeche_vollkreis_3punkte, fnr::flaeche_kreisbogen_3punkte, fnr::vieleck, fnr::flaeche_vieleck, fnr::flaeche_kreissegment, fnr::verlauf_linear, fnr::verlauf_n_ecken}, f)) {
        const bool mitte = enthaelt({fnr::vieleck, fnr::flaeche_vieleck, fnr::verlauf_n_ecken}, f);
        // Functions that are complete after two points, so their third group is hidden.
        const bool ohne3 = enthaelt({fnr::kreis_durchmesser, fnr::vieleck, fnr::flaeche_vieleck, fnr::verlauf_n_ecken}, f);
        titel(mitte ? QStringLiteral("1.) Mittelpunkt") : QStringLiteral("1.) Erster Punkt"),
              QStringLiteral("2.) Zweiter Punkt"), ohne3 ? keine : QStringLiteral("3.) Dritter Punkt"));
    } else if (f == fnr::ellipse || f == fnr::flaeche_ellipse) {
        titel(QStringLiteral("1.) Mittelpunkt"), QStringLiteral("2.) Radius"), keine);
        g[2].kaesten_sichtbar = false;
        g[2].x_beschriftung = QStringLiteral("xr:");
        g[2].y_beschriftung = QStringLiteral("yr:");
    } else if (enthaelt({fnr::ellipsenbogen, fnr::ellipsenbogen_uhrzeigersinn, fnr::flaeche_ellipsenbogen}, f)) {
        titel(QStringLiteral("1.) Mittelpunkt"), QStringLiteral("2.) Radien"), QStringLiteral("3.) Winkel"));
        g[2].kaesten_sichtbar = g[3].kaesten_sichtbar = false;
        g[2].x_beschriftung = QStringLiteral("xr:");
        g[2].y_beschriftung = QStringLiteral("yr:");
        g[3].x_beschriftung = QStringLiteral("w1:");
        g[3].y_beschriftung = QStringLiteral("w2:");
    } else if (enthaelt({fnr::kreise_trimmen, fnr::tangente_zwei_kreise, fnr::tangentialbogen}, f)) {
        titel(QStringLiteral("1.) Ersten Kreis wählen"), QStringLiteral("2.) Zweiten Kreis wählen"), keine);
        nur_maus(1);
        nur_maus(2);
    } else if (f == fnr::linie_an_kreis_trimmen) {
        titel(QStringLiteral("1.) Linie wählen"), QStringLiteral("2.) Kreis wählen"), keine);
        nur_maus(1);
        nur_maus(2);
    } else if (f == fnr::kreis_an_linie_trimmen) {
        titel(QStringLiteral("1.) Kreis wählen"), QStringLiteral("2.) Linie wählen"), keine);
        nur_maus(1);
        nur_maus(2);
    } else if (enthaelt({fnr::linien_trimmen, fnr::abrunden, fnr::befasen}, f)) {
        titel(QStringLiteral("1.) Erste Linie wählen"), QStringLiteral("2.) Zweite Linie wählen"), keine);
        nur_maus(1);
        nur_maus(2);
    } else if (f == fnr::bezierkurve || f == fnr::flaeche_bezierkurve) {
        titel(QStringLiteral("1.) Startpunkt"), QStringLiteral("2.) Endpunkt"), QStringLiteral("3. Stützpunkte setzen"));
        nur_maus(3);
    } else if (f == fnr::spline || f == fnr::flaeche_spline) {
        titel(QStringLiteral("1.) Startpunkt"), QStringLiteral("2.) Stützpunkt"), keine);
    } else if (f == fnr::markieren) {
        titel(QStringLiteral("Selektieren"), keine, keine);
        nur_maus(1);
        // The group is already hidden, but the flag still counts: in stage 2 it locks OK and
        // leaves Cancel available.
        g[2].nur_maus = true;
    } else if (f == fnr::verschieben || f == fnr::bearbeitungspunkt_verschieben) {
        titel(QStringLiteral("1.) Selektieren"),
              f == fnr::bearbeitungspunkt_verschieben ? QStringLiteral("2.) Punkt Verschieben") : QStringLiteral("2.) Verschieben"), keine);
        nur_maus(1);
    } else if (f == fnr::ursprung_setzen || f == fnr::referenzpunkt_setzen) {
        QString t = QStringLiteral("Referenzpunkt");
        // The combined case has to be tested first, otherwise the grid branch would catch it and
        // show the wrong title.
        if (pw.rasterursprung_setzen && pw.koordinatenursprung_setzen)
            t = QStringLiteral("Nullpunkt");
        else if (pw.rasterursprung_setzen)
            t = QStringLiteral("Rasternullpunkt");
        else if (pw.koordinatenursprung_setzen)
            t = QStringLiteral("Koordinatennullpunkt");
        titel(t, keine, keine);
    } else if (f == fnr::makroeingabe) {
        // A macro waits for a point: a typed one answers like a click.
        titel(QStringLiteral("1.) Punkt"), keine, keine);
    } else {
        titel(QStringLiteral("Funktion ausführen"), keine, keine);
        nur_maus(1);
        g[2].nur_maus = true;
        // With the fields hidden as well, stage 2 of such a function has nothing for falsches_feld
        // to complain about.
        g[2].x.sichtbar = g[2].y.sichtbar = false;
    }

    // The buttons stand right behind the last shown group. Each hidden group moves them 164 to the
    // left: 496 with three groups, 332 with two, 168 with one.
    if (!g[3].sichtbar) p.knoepfe_links = g[2].sichtbar ? 332 : 168;

    auto gruppe_aktiv = [&](int i, bool an) {
        Tpunktgruppe& q = g[size_t(i)];
        if (an) {
            eingabefeld_freigeben(q.x);
            eingabefeld_freigeben(q.y);
        } else {
            eingabefeld_sperren(q.x);
            eingabefeld_sperren(q.y);
        }
    };
    // Only the fields of the current stage are opened, so typing cannot go to a point that is
    // already set or not yet due. With no stage running, the locks stay as they were.
    const int stufe = aktuelle_stufe();
    if (stufe == 1) {
        gruppe_aktiv(1, true);
        gruppe_aktiv(2, false);
        gruppe_aktiv(3, false);
        pw.grenzenlos = pw.referenz_geklickt1;
        // "Mehrere Linien trimmen" collects its lines by clicks; its Cancel
        // leads on to the cutting line, so it stays.
        if (g[1].nur_maus && f == fnr::linien_trimmen && pw.mehrfach_trimmen == 1)
            p.ok_aktiv = false;
        else if (g[1].nur_maus)
            p.knoepfe_sichtbar = false;
    } else if (stufe == 2) {
        gruppe_aktiv(1, false);
        gruppe_aktiv(2, true);
        gruppe_aktiv(3, false);
        pw.grenzenlos = pw.referenz_geklickt2;
        // A function that takes no second point here (its group hidden)
        // keeps Cancel: it ends a gradient's outline or an area to measure.
        if (g[2].nur_maus && g[2].sichtbar) p.knoepfe_sichtbar = false;
        else if (g[2].nur_maus) p.ok_aktiv = false;
    } else if (stufe >= 3) {
        gruppe_aktiv(1, false);
        gruppe_aktiv(2, false);
        pw.grenzenlos = pw.referenz_geklickt3;
        // Support points of a Bézier curve are set by mouse, so OK is locked there while Cancel
        // stays usable.
        if (g[3].nur_maus) p.ok_aktiv = false;
        if (enthaelt({fnr::kreisbogen, fnr::ellipsenbogen, fnr::kreisbogen_uhrzeigersinn, fnr::ellipsenbogen_uhrzeigersinn, fnr::flaeche_kreisbogen, fnr::flaeche_ellipsenbogen}, f)) {
            // Arcs spread group 3 over two stages: the first angle is open in stage 3, the second
            // in every later one. The field that is not due must be locked, or falsches_feld would
            // ask for it.
            if (stufe == 3) {
                eingabefeld_freigeben(g[3].x);
                eingabefeld_sperren(g[3].y);
            } else {
                eingabefeld_sperren(g[3].x);
                eingabefeld_freigeben(g[3].y);
                pw.grenzenlos = pw.referenz_geklickt4;
            }
        } else {
            gruppe_aktiv(3, true);
        }
    }
    p.sichtbar = true;
    koordinatenanschluesse().panel_zeigen();
}

// The way back from geometry to text: fills the status line and those fields that the user is not
// editing. The function and stage choose what the two texts mean: a point, radii, angles or a
// distance. Status texts are written in every stage, but fields only from stage 1 on.
void koordinateneingabe_werte_aktualisieren()
{
    const QString& e = pw.einheitenname;
    // Decimals for lengths and angles alike: one for mm, two for cm and in, three for other units.
    pickingwerte.statusnachkommastellen = e == QStringLiteral("mm") ? 1 : (e == QStringLiteral("cm") || e == QStringLiteral("in")) ? 2 : 3;
    const int f = pw.funktionsnummer;
    const int stufe = aktuelle_stufe();
    const int gi = stufe == 1 ? 1 : stufe == 2 ? 2 : 3;
    Tpunktgruppe& g = koordinatenpanel.gruppen[size_t(gi)];
    double px = 0, py = 0;
    const double z = pw.zoomfaktor;
    // Several branches below divide by the zoom, so nothing is shown for zoom 0.
    if (z == 0) return;
    if (f >= fnr::linie_bemassen && f <= fnr::messen_blockende) {
        if (stufe >= 1 && stufe <= 5) {
            // Measuring functions keep their points as pairs in one array: stage 1 reads entries 1
            // and 2, stage 3 reads entries 5 and 6.
            px = pw.messpunkte[size_t(2 * stufe - 1)];
            py = pw.messpunkte[size_t(2 * stufe)]; // view pixels in every stage
        }
    } else if (stufe == 1) {
        px = pw.klickpunkt1_x, py = pw.klickpunkt1_y;
    } else if (stufe == 2) {
        px = pw.klickpunkt2_x, py = pw.klickpunkt2_y;
    } else if (stufe == 3) {
        px = pw.klickpunkt3_x, py = pw.klickpunkt3_y;
    } else if (stufe == 4) {
        px = pw.klickpunkt4_x, py = pw.klickpunkt4_y;
    }
    const double s = massstab_ebene(), fk = pw.einheitenfaktor;
    auto laenge = [&](double d) { return laengentext(d * z * s * fk); };
    auto winkel = [&](double w) { return zahltext(w, pickingwerte.statusnachkommastellen); };
    QString xt, yt;
    if (enthaelt({fnr::kreis, fnr::kreisbogen, fnr::kreisbogen_uhrzeigersinn, fnr::flaeche_vollkreis, fnr::flaeche_kreisbogen, fnr::konzentrischer_kreis, fnr::verlauf_kreis, fnr::hilfskreis}, f) && stufe == 2) {
        xt = laenge(pw.radius);
    } else if (bogenfunktion(f) && stufe == 3) {
        xt = winkel(pw.bogenwinkel[0]);
    } else if (bogenfunktion(f) && stufe == 4) {
        xt = winkel(pw.bogenwinkel[0]);
        double ende = pw.bogenwinkel[1];
        // OK stores an end angle smaller than the start with a full turn added. An arc from 350 to
        // 20 is held as 380 and shown as 20 again.
        if (ende > 360) ende -= 360;
        yt = winkel(ende);
    } else if ((f == fnr::rechteck || f == fnr::flaeche_rechteck) && stufe == 2 && koordinatenpanel.gruppen[2].relativ &&
               pw.koordinatendrehung != 0) {
        xt = laenge(std::hypot(pw.klickpunkt3_x - pw.klickpunkt2_x, pw.klickpunkt3_y - pw.klickpunkt2_y));
        yt = laenge(std::hypot(pw.klickpunkt4_x - pw.klickpunkt2_x, pw.klickpunkt4_y - pw.klickpunkt2_y));
    } else if (enthaelt({fnr::ellipse, fnr::ellipsenbogen, fnr::ellipsenbogen_uhrzeigersinn, fnr::flaeche_ellipse, fnr::flaeche_ellipsenbogen}, f) && stufe == 2) {
        xt = laenge(pw.radius_x);
        yt = laenge(pw.radius_y);
    } else if (enthaelt({fnr::lot_faellen, fnr::parallele, fnr::hilfslinie_parallel}, f) && stufe == 2) {
        // bezugspunkt is in world units and is brought to view pixels first, because the distance
        // is taken to klickpunkt2 and laenge multiplies by the zoom.
        const double bx = (pickingwerte.bezugspunkt_x - pw.versatz_x) / z, by = (pickingwerte.bezugspunkt_y - pw.versatz_y) / z;
        xt = laenge(std::hypot(pw.klickpunkt2_x - bx, pw.klickpunkt2_y - by));
    } else if (g.polar) {
        // This branch works in world divided by zoom, the unit of the stored reference point. That
        // is why the origin is divided by z, and laenge puts the zoom back in.
        const double wx = px + pw.versatz_x / z, wy = py + pw.versatz_y / z;
        const double bx = g.relativ ? pw.referenzpunkt_x : pw.nullpunkt_x / z;
        const double by = g.relativ ? pw.referenzpunkt_y : pw.nullpunkt_y / z;
        xt = laenge(std::hypot(wx - bx, wy - by));
        float w = 0;
        const bool ellipse = model::ellipsenwerkzeug(f, true);
        model::ellipsenwinkel_im_koordinatensystem_berechnen(w, bx, by, wx, wy, ellipse ? pw.radius_x : 0,
                                                             ellipse ? pw.radius_y : 0);
        yt = winkel(w);
    } else {
        double wx = px * z + pw.versatz_x, wy = py * z + pw.versatz_y;
        const double bx = g.relativ ? pw.referenzpunkt_x * z : pw.nullpunkt_x;
        const double by = g.relativ ? pw.referenzpunkt_y * z : pw.nullpunkt_y;
        const float a = pw.koordinatendrehung;
        // Undoes the rotation made in eingabepunkt_umrechnen, so that typed values read back the
        // same. With rotation 90, the offset (0, -10) becomes (10, 0) again. The signs of the sine
        // terms must stay opposite to those there.
        if (a != 0) {
            const double dx = wx - bx, dy = wy - by;
            const double c = model::kosinus_grad(a), sn = model::sinus_grad(a);
            wx = bx + dx * c - dy * sn;
            wy = by + dx * sn + dy * c;
        }
        xt = laengentext((wx - bx) * s * fk);
        yt = laengentext(-(wy - by) * s * fk);
    }
    pw.statustexte[1] = xt;
    pw.statustexte[2] = yt;

    if (stufe == 1 || stufe == 2 || (stufe >= 3 && !bogenfunktion(f))) {
        // Focus in either field protects both, so a mouse move cannot replace one half of a point
        // while the other half is being typed.
        if (!g.x.fokus && !g.y.fokus) {
            g.x.text = xt;
            g.y.text = yt;
        }
    } else if (stufe == 3) {
        // Arc stages write only their own field. In stage 3 yt is still empty and would wipe the
        // second angle.
        if (!g.x.fokus) g.x.text = xt;
    } else if (stufe == 4) {
        if (!g.y.fokus) g.y.text = yt;
    }
    koordinatenanschluesse().panel_zeigen();
}

// Commits the typed input of the current stage. It returns false only when a field holds no
// number, after a warning and with the field's place in fehler if the caller passed one; it
// returns true also when there was nothing to do. The geometry in pw must be complete before the
// stage handler is called.
bool koordinateneingabe_ausfuehren(Tfeldort* fehler)
{
    Tkoordinatenpanel& p = koordinatenpanel;
    auto& a = koordinatenanschluesse();
    const int f = pw.funktionsnummer;
    const double grenze = koordinatengrenze();
    const int stufe = aktuelle_stufe();
    if (stufe < 1 || stufe > 4 || pw.zoomfaktor == 0) return true;
    if (const auto falsch = falsches_feld(stufe)) {
        const Tpunktgruppe& g = p.gruppen[size_t(falsch->gruppe)];
        platform::meldung(platform::keine_zahl_meldung(falsch->x ? g.x.text : g.y.text,
                                                       falsch->x ? g.x_beschriftung : g.y_beschriftung),
                          platform::Meldungsart::warnung);
        if (fehler) *fehler = *falsch;
        return false;
    }

    // Stores view pixels through kx and ky and returns the same point in world units, for
    // functions that need both.
    auto punkt_aus_gruppe = [&](int gi, double& kx, double& ky) {
        Tpunktgruppe& g = p.gruppen[size_t(gi)];
        double wx = 0, wy = 0;
        eingabepunkt_umrechnen(g.x.text, g.y.text, g.relativ, g.polar, wx, wy);
        in_ansicht(wx, wy, kx, ky);
        return std::pair<double, double>(wx, wy);
    };
    // The stage handler takes a typed point (or typed angles), not a click
    // that only places the reference. The flags are cleared however the
    // handler ends; a failure goes on to the caller.
    auto getippt_geben = [](const Tfamilie* fam, int s, int x, int y) {
        pw.koordinateneingabe_aktiv = 1;
        pw.punkt_getippt = 1;
        struct Ende {
            ~Ende()
            {
                pw.punkt_getippt = 0;
                pw.koordinateneingabe_aktiv = 0;
            }
        } ende;
        // Without a family no handler runs, but the flags are still raised and cleared. That also
        // ends a koordinateneingabe_aktiv set earlier in the stage 2 or stage 3 branch.
        if (fam) model::klick_geben(*fam, s, x, y);
    };
    auto aufrufen = [&](int s, int x, int y) {
        Tfamilie fam{};
        getippt_geben(klickfamilie(s, f, fam) ? &fam : nullptr, s, x, y);
    };

    if (stufe == 1) {
        Tpunktgruppe& g = p.gruppen[1];
        // The limits are applied to the texts first, because punkt_aus_gruppe reads those texts.
        feld_pruefen(g.x, -grenze, grenze);
        feld_pruefen(g.y, -grenze, grenze);
        punkt_aus_gruppe(1, pw.klickpunkt1_x, pw.klickpunkt1_y);
        referenzpunkt_setzen(pw.klickpunkt1_x, pw.klickpunkt1_y);
        aufrufen(1, platform::runden(pw.klickpunkt1_x), platform::runden(pw.klickpunkt1_y));
    } else if (stufe == 2) {
        Tpunktgruppe& g = p.gruppen[2];
        if (pw.masstext_gewaehlt == 1) pw.koordinateneingabe_aktiv = 1;
        a.clr();
        a.letzten_cursor_vergessen();
        feld_pruefen(g.x, -grenze, grenze);
        if (g.y.sichtbar) feld_pruefen(g.y, -grenze, grenze);
        if (enthaelt({fnr::kreis, fnr::kreisbogen, fnr::kreisbogen_uhrzeigersinn, fnr::flaeche_vollkreis, fnr::flaeche_kreisbogen, fnr::konzentrischer_kreis, fnr::verlauf_kreis, fnr::hilfskreis}, f)) {
            a.clr();
            const double r = ansichtslaenge(wert(g.x.text));
            // Both radii are set even for a circle, since ellipsenpunkt later computes a circular
            // arc's start point from them.
            pw.radius_x = pw.radius_y = r;
            if (f == fnr::konzentrischer_kreis) pw.radius = r;
        } else if (enthaelt({fnr::ellipse, fnr::ellipsenbogen, fnr::ellipsenbogen_uhrzeigersinn, fnr::flaeche_ellipse, fnr::flaeche_ellipsenbogen}, f)) {
            a.clr();
            pw.radius_x = ansichtslaenge(wert(g.x.text));
            pw.radius_y = ansichtslaenge(wert(g.y.text));
            a.letzten_cursor_vergessen();
        } else if (rechteck_gedreht(f)) {
            gedrehtes_rechteck(ansichtslaenge(wert(g.x.text)), ansichtslaenge(wert(g.y.text)));
            a.letzten_cursor_vergessen();
            // Makes the new corner the base for the next relative input.
            referenzpunkt_setzen(pw.klickpunkt2_x, pw.klickpunkt2_y);
            const int x1 = platform::runden(pw.klickpunkt1_x), y1 = platform::runden(pw.klickpunkt1_y);
            const int x3 = platform::runden(pw.klickpunkt3_x), y3 = platform::runden(pw.klickpunkt3_y);
            const int x2 = platform::runden(pw.klickpunkt2_x), y2 = platform::runden(pw.klickpunkt2_y);
            // The rounded corners are captured by value, so the drawing does not depend on later
            // changes to pw. It draws the width side first and then the height side.
            platform::oberflaeche().auf_bildschirm_zeichnen([=](platform::Canvas& c) {
                c.bewegen_nach(x1, y1);
                c.linie_nach(x3, y3);
                c.linie_nach(x2, y2);
            });
        } else if (enthaelt({fnr::lot_faellen, fnr::parallele, fnr::hilfslinie_parallel}, f)) {
            const double fs = pw.einheitenfaktor * massstab_ebene();
            // The distance is divided by unit factor and scale but not by the zoom, because
            // konstruktionspunkt_abtragen expects world units.
            konstruktionspunkt_abtragen(fs != 0 ? wert(g.x.text) / fs : 0);
        } else {
            const auto w = punkt_aus_gruppe(2, pw.klickpunkt2_x, pw.klickpunkt2_y);
            referenzpunkt_setzen(pw.klickpunkt2_x, pw.klickpunkt2_y);
            if (f == fnr::tangente_kreis || f == fnr::parallelogramm_erweitern) {
                // These entries take the world coordinates, whereas klickpunkt2 has just received
                // the same point in view pixels.
                pw.messpunkte[3] = w.first;
                pw.messpunkte[4] = w.second;
            }
        }
        // The stage 2 input is already in pw as radii or points, so the two zeros are not a
        // position.
        aufrufen(2, 0, 0);
    } else {
        Tpunktgruppe& g = p.gruppen[3];
        feld_pruefen(g.x, -grenze, grenze);
        feld_pruefen(g.y, -grenze, grenze);
        if (bogenfunktion(f)) {
            const double unten = stufe == 3 ? 0 : -360;
            feld_pruefen(g.x, unten, 360);
            feld_pruefen(g.y, unten, 360);
            a.clr();
            a.letzten_cursor_vergessen();
            const double start = wert(g.x.text);
            double ende = wert(g.y.text);
            pw.bogenwinkel[0] = float(start);
            int x = 0, y = 0;
            if (stufe == 3) {
                // In stage 3 the handler gets the arc's start point as its click position. In
                // stage 4 it gets 0, 0 and the angles are in bogenwinkel.
                double ex = 0, ey = 0;
                ellipsenpunkt(start, ex, ey);
                x = platform::runden(ex);
                y = platform::runden(ey);
            }
            // Keeps the end at or after the start: 350 to 20 is stored as 350 to 380, which is an
            // arc of 30 degrees.
            if (ende < start) ende += 360;
            pw.bogenwinkel[1] = float(ende);
            const Tfamilie fam = (f == fnr::flaeche_kreisbogen || f == fnr::flaeche_ellipsenbogen) ? Tfamilie::flaechen : Tfamilie::linien;
            getippt_geben(&fam, stufe, x, y);
        } else {
            a.clr();
            a.letzten_cursor_vergessen();
            // References to the point of the running stage, so the code below writes straight into
            // pw for stage 3 and stage 4 alike.
            double& kx = stufe == 3 ? pw.klickpunkt3_x : pw.klickpunkt4_x;
            double& ky = stufe == 3 ? pw.klickpunkt3_y : pw.klickpunkt4_y;
            punkt_aus_gruppe(3, kx, ky);
            referenzpunkt_setzen(kx, ky);
            // Raised here so that it is already set while the three-point circle is drawn.
            // getippt_geben sets it again for the handler and clears it afterwards.
            pw.koordinateneingabe_aktiv = 1;
            if (stufe == 3) {
                if (enthaelt({fnr::kreisbogen_3punkte, fnr::kreis_3punkte, fnr::flaeche_vollkreis_3punkte, fnr::flaeche_kreisbogen_3punkte, fnr::verlauf_linear}, f))
                    model::dreipunktkreis_zeichnen(pw.klickpunkt1_x, pw.klickpunkt1_y, pw.klickpunkt2_x,
                                                   pw.klickpunkt2_y, pw.klickpunkt3_x, pw.klickpunkt3_y,
                                                   f == fnr::kreis_3punkte || f == fnr::flaeche_vollkreis_3punkte);
                // The segment passes its points in the order 1, 3, 2: the third typed point takes
                // the middle place that the second has for the functions above.
                if (f == fnr::flaeche_kreissegment)
                    model::dreipunktkreis_zeichnen(pw.klickpunkt1_x, pw.klickpunkt1_y, pw.klickpunkt3_x,
                                                   pw.klickpunkt3_y, pw.klickpunkt2_x, pw.klickpunkt2_y, false);
            }
            aufrufen(stufe, 0, 0);
        }
    }
    // The handler may have moved on to another stage, so titles, locks and buttons are worked out
    // anew from the current flags.
    koordinateneingabe_einrichten();
    return true;
}

// Follows the same stages and conversions as OK, but ends in the move handler, shows no message
// and leaves the field texts unchanged. It does write into the same pw points, radii and angles
// that a later OK or the value display uses.
void koordinateneingabe_vorschau_zeigen()
{
    Tkoordinatenpanel& p = koordinatenpanel;
    const int f = pw.funktionsnummer;
    const int stufe = aktuelle_stufe();
    if (stufe < 1 || stufe > 4 || pw.zoomfaktor == 0) return;
    // No rubber band to a point that is no number.
    if (falsches_feld(stufe)) return;
    const double grenze = koordinatengrenze();
    auto gelesen = [&](const Tkoordinatenfeld& feld, double lo, double hi) {
        // eingabepunkt_umrechnen takes text, so the limited value is turned back into a string.
        // Seventeen significant digits keep a double exactly.
        return QString::number(eingabefeld_wert_lesen(feld, lo, hi), 'g', 17);
    };
    auto punkt = [&](int gi, double& kx, double& ky) {
        Tpunktgruppe& g = p.gruppen[size_t(gi)];
        double wx = 0, wy = 0;
        eingabepunkt_umrechnen(gelesen(g.x, -grenze, grenze), gelesen(g.y, -grenze, grenze), g.relativ, g.polar, wx,
                               wy);
        in_ansicht(wx, wy, kx, ky);
        return std::pair<double, double>(wx, wy);
    };
    auto bewegen = [&](double x, double y) { bewegung_aufrufen(stufe, f, platform::runden(x), platform::runden(y)); };

    if (stufe == 1) {
        const Tpunktgruppe& g = p.gruppen[1];
        if (g.x.text.isEmpty() || g.y.text.isEmpty()) return;
        punkt(1, pw.klickpunkt1_x, pw.klickpunkt1_y);
        bewegen(pw.klickpunkt1_x, pw.klickpunkt1_y);
    } else if (stufe == 2) {
        const Tpunktgruppe& g = p.gruppen[2];
        if (g.x.text.isEmpty() || (g.y.text.isEmpty() && g.y.sichtbar)) return;
        const double xv = eingabefeld_wert_lesen(g.x, -grenze, grenze);
        const double yv = g.y.sichtbar ? eingabefeld_wert_lesen(g.y, -grenze, grenze) : 0;
        if (enthaelt({fnr::kreis, fnr::kreisbogen, fnr::kreisbogen_uhrzeigersinn, fnr::flaeche_vollkreis, fnr::flaeche_kreisbogen, fnr::konzentrischer_kreis, fnr::verlauf_kreis, fnr::hilfskreis}, f)) {
            const double r = ansichtslaenge(xv);
            pw.radius_x = r;
            pw.radius_y = 0;
            if (f == fnr::konzentrischer_kreis) pw.radius = r;
            // Places the preview point r to the right of the centre, so its distance from
            // klickpunkt1 equals the typed radius: centre 200 and r 50 give x = 250.
            pw.klickpunkt2_x = pw.klickpunkt1_x + r;
            pw.klickpunkt2_y = pw.klickpunkt1_y;
        } else if (enthaelt({fnr::ellipse, fnr::ellipsenbogen, fnr::ellipsenbogen_uhrzeigersinn, fnr::flaeche_ellipse, fnr::flaeche_ellipsenbogen}, f)) {
            pw.radius_x = ansichtslaenge(xv);
            pw.radius_y = ansichtslaenge(yv);
            // The preview point of an ellipse is the corner of the box spanned by its two radii.
            // In a turned drawing gedrehtes_rechteck finds that corner along the turned axes and
            // sets the same radii again.
            if (pw.koordinatendrehung == 0) {
                pw.klickpunkt2_x = pw.klickpunkt1_x + pw.radius_x;
                pw.klickpunkt2_y = pw.klickpunkt1_y + pw.radius_y;
            } else {
                gedrehtes_rechteck(pw.radius_x, pw.radius_y);
            }
        } else if (rechteck_gedreht(f)) {
            gedrehtes_rechteck(ansichtslaenge(xv), ansichtslaenge(yv));
        } else if (enthaelt({fnr::lot_faellen, fnr::parallele, fnr::hilfslinie_parallel}, f)) {
            // The base point is worked out anew from the reference line and the current
            // construction point. This must come before konstruktionspunkt_abtragen, which takes
            // its direction from that base and then moves the point.
            double bx = pickingwerte.bezugspunkt_x, by = pickingwerte.bezugspunkt_y;
            model::lotfusspunkt_berechnen(bx, by, pw.referenzlinie[0], pw.referenzlinie[1], pw.referenzlinie[2],
                                          pw.referenzlinie[3], pw.messpunkte[3], pw.messpunkte[4]);
            pickingwerte.bezugspunkt_x = bx;
            pickingwerte.bezugspunkt_y = by;
            const double fs = pw.einheitenfaktor * massstab_ebene();
            konstruktionspunkt_abtragen(fs != 0 ? wert(g.x.text) / fs : 0);
        } else {
            const auto w = punkt(2, pw.klickpunkt2_x, pw.klickpunkt2_y);
            if (f == fnr::tangente_kreis || f == fnr::parallelogramm_erweitern) {
                pw.messpunkte[3] = w.first;
                pw.messpunkte[4] = w.second;
            }
        }
        // Each branch above has left its preview point in klickpunkt2, in view pixels, which the
        // move handler gets rounded to whole pixels.
        bewegen(pw.klickpunkt2_x, pw.klickpunkt2_y);
    } else {
        const Tpunktgruppe& g = p.gruppen[3];
        // An arc in stage 3 has only its start angle yet, so an empty second field does not stop
        // the preview there.
        if (g.x.text.isEmpty() || (g.y.text.isEmpty() && (stufe == 4 || !bogenfunktion(f)))) return;
        if (bogenfunktion(f)) {
            const double start = eingabefeld_wert_lesen(g.x, -360, 360);
            double ex = 0, ey = 0;
            pw.bogenwinkel[0] = float(start);
            if (stufe == 3) {
                // While only the start is known, the end is held at 360. The preview point sits at
                // the start angle here and at the end angle in stage 4.
                pw.bogenwinkel[1] = 360;
                ellipsenpunkt(start, ex, ey);
            } else {
                const double ende = eingabefeld_wert_lesen(g.y, -360, 360);
                pw.bogenwinkel[1] = float(ende);
                ellipsenpunkt(ende, ex, ey);
            }
            bewegen(ex, ey);
            return;
        }
        // Stage 4 reads the same group 3 fields as stage 3 but stores its point in klickpunkt4,
        // leaving the third point as it was.
        double& kx = stufe == 3 ? pw.klickpunkt3_x : pw.klickpunkt4_x;
        double& ky = stufe == 3 ? pw.klickpunkt3_y : pw.klickpunkt4_y;
        punkt(3, kx, ky);
        bewegen(kx, ky);
    }
}

} // namespace picking
