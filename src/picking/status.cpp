#include "picking/status.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/berechnungen.h"
#include "model/laengentext.h"
#include "model/programmwerte.h"
#include "picking/koordinaten.h"
#include "picking/pickingwerte.h"
#include "platform/zahlen.h"

namespace picking {

using model::pw;

namespace {

struct Tpunkt {
    double x = 0, y = 0;
};

bool enthaelt(std::initializer_list<int> liste, int f) { return std::find(liste.begin(), liste.end(), f) != liste.end(); }
bool zwischen(int f, int a, int b) { return f >= a && f <= b; }

double massstab_ebene()
{
    const int e = pw.aktuelle_ebene;
    const double s = e >= 1 && e <= model::ebenenanzahl ? pw.ebenenmassstab[size_t(e)] : 0;
    return s != 0 ? s : pw.massstab;
}

void setzen(int i, const QString& text) { pw.statustexte[size_t(i)] = text.left(20); }

// Fixed-point text; a value that rounds to zero never shows as "-0.00".
QString zahl(double v, int stellen)
{
    stellen = std::clamp(stellen, 0, 15);
    QString t = QString::number(v, 'f', stellen);
    if (t.startsWith(QLatin1Char('-')) && QString::number(0.0, 'f', stellen) == t.mid(1)) t.remove(0, 1);
    return t;
}

// A length in the display unit: decimals, or the imperial fraction text.
QString laengentext(double v)
{
    if (pw.einheit < 5 || pw.englische_einheiten_dezimal == 1) return zahl(v, picking::pickingwerte.statusnachkommastellen);
    return model::laenge_als_bruch_formatieren(int64_t(platform::runden(v * 10000)));
}

QString laenge_mit_einheit(const QString& etikett, double v)
{
    return etikett + laengentext(v) + QStringLiteral(" ") + pw.einheitenname;
}

QString winkeltext(const QString& etikett, double w)
{
    return etikett + zahl(w, pickingwerte.statusnachkommastellen) + QStringLiteral("°");
}

// A view length shown in the display unit.
double ansichtslaenge(double d) { return d * pw.zoomfaktor * massstab_ebene() * pw.einheitenfaktor; }

double abstand(Tpunkt a, Tpunkt b) { return std::hypot(b.x - a.x, b.y - a.y); }

double richtung(Tpunkt a, Tpunkt b)
{
    float w = 0;
    model::winkel_im_koordinatensystem_berechnen(w, a.x, a.y, b.x, b.y);
    return w;
}

Tpunkt kp1() { return {pw.klickpunkt1_x, pw.klickpunkt1_y}; }
Tpunkt kp2() { return {pw.klickpunkt2_x, pw.klickpunkt2_y}; }
Tpunkt kp3() { return {pw.klickpunkt3_x, pw.klickpunkt3_y}; }
Tpunkt kp4() { return {pw.klickpunkt4_x, pw.klickpunkt4_y}; }
Tpunkt messpaar(int k) { return {pw.messpunkte[size_t(2 * k - 1)], pw.messpunkte[size_t(2 * k)]}; }

void nachkommastellen_aus_bemassung()
{
    const uint8_t n = pw.bemassungseinstellungen.nachkommastellen;
    pickingwerte.statusnachkommastellen = n == 4 ? 2 : n;
}

// The point the coordinate texts describe (view).
Tpunkt aktueller_punkt()
{
    const int f = pw.funktionsnummer;
    if (zwischen(f, 300, 399)) {
        if (pw.klickstufe1 == 1) return messpaar(1);
        if (pw.klickstufe2 == 1) {
            const Tpunkt w = messpaar(2);
            if (pw.zoomfaktor == 0) return {};
            return {(w.x - pw.versatz_x) / pw.zoomfaktor, (w.y - pw.versatz_y) / pw.zoomfaktor};
        }
        if (pw.klickstufe3 == 1) return messpaar(3);
        if (pw.klickstufe4 == 1) return messpaar(4);
        if (pw.klickstufe5 == 1) return messpaar(5);
        return {};
    }
    if (pw.klickstufe1 == 1) return kp1();
    if (pw.klickstufe2 == 1) return kp2();
    if (pw.klickstufe3 == 1) return kp3();
    if (pw.klickstufe4 == 1) return kp4();
    return {};
}

Tpunkt weltpunkt(Tpunkt p) { return {p.x * pw.zoomfaktor + pw.versatz_x, p.y * pw.zoomfaktor + pw.versatz_y}; }

// Resize percentage of a selection grip.
double groesse_prozent(int f)
{
    const model::Trechteck& a = pw.auswahlrahmen;
    const double z = pw.zoomfaktor;
    if (z == 0) return 0;
    const double lx = (a.min_x - pw.versatz_x) / z, rx = (a.max_x - pw.versatz_x) / z;
    const double oy = (a.min_y - pw.versatz_y) / z, uy = (a.max_y - pw.versatz_y) / z;
    const double breite = rx - lx, hoehe = uy - oy;
    double p = 0;
    if (enthaelt({110, 111, 117}, f)) p = breite != 0 ? (rx - pw.klickpunkt2_x) / breite : 0;
    if (enthaelt({112, 114, 118}, f)) p = breite != 0 ? (pw.klickpunkt2_x - lx) / breite : 0;
    if (f == 115) p = hoehe != 0 ? (uy - pw.klickpunkt2_y) / hoehe : 0;
    if (f == 116) p = hoehe != 0 ? (pw.klickpunkt2_y - oy) / hoehe : 0;
    return p * 100;
}

} // namespace

void statustext_kartesisch_bilden()
{
    nachkommastellen_aus_bemassung();
    Tpunkt w = weltpunkt(aktueller_punkt());
    const double ox = pw.nullpunkt_x, oy = pw.nullpunkt_y;
    const double a = pw.koordinatendrehung;
    if (a != 0) {
        const double dx = w.x - ox, dy = w.y - oy;
        const double c = model::kosinus_grad(float(a)), s = model::sinus_grad(float(a));
        w.x = ox + dx * c - dy * s;
        w.y = oy + dx * s + dy * c;
    }
    const double k = massstab_ebene() * pw.einheitenfaktor;
    setzen(1, laenge_mit_einheit(QStringLiteral("X: "), (w.x - ox) * k));
    setzen(2, laenge_mit_einheit(QStringLiteral("Y: "), -(w.y - oy) * k));
}

void statustext_polar_bilden()
{
    nachkommastellen_aus_bemassung();
    const Tpunkt p = aktueller_punkt(); // stage 5 of measuring: the fifth pair, as the cartesian texts
    const Tpunkt w = weltpunkt(p);
    const Tpunkt o{pw.nullpunkt_x, pw.nullpunkt_y};
    setzen(1, laenge_mit_einheit(QStringLiteral("Abstand: "), abstand(o, w) * massstab_ebene() * pw.einheitenfaktor));
    if (pw.zoomfaktor == 0) return;
    const Tpunkt ov{o.x / pw.zoomfaktor, o.y / pw.zoomfaktor};
    const Tpunkt wv{w.x / pw.zoomfaktor, w.y / pw.zoomfaktor};
    setzen(2, winkeltext(QStringLiteral("Winkel: "), richtung(ov, wv)));
}

void statustext_drehwinkel_bilden()
{
    if (pw.funktionsnummer != 600) return;
    const model::Trechteck& a = pw.auswahlrahmen;
    const Tpunkt m{(a.min_x + a.max_x) / 2, (a.min_y + a.max_y) / 2};
    const Tpunkt w = weltpunkt(kp1());
    float winkel = 0;
    model::richtungswinkel_berechnen(winkel, m.x, m.y, w.x, w.y);
    setzen(3, winkeltext(QStringLiteral("Winkel: "), winkel));
}

void statustext_punkt2_bilden()
{
    const int f = pw.funktionsnummer;
    const QString laenge = QStringLiteral("Länge: "), winkel = QStringLiteral("Winkel: ");
    const double z = pw.zoomfaktor;
    if (f == 306) {
        setzen(3, QStringLiteral("Abstand: ") + zahl(pickingwerte.radius_1, pickingwerte.statusnachkommastellen) + QStringLiteral(" mm"));
        setzen(1, QString());
        setzen(2, QString());
    } else if (enthaelt({1, 7, 8, 9, 29, 33, 42, 44, 45, 49, 50, 135, 209, 210, 701}, f) || zwischen(f, 800, 804)) {
        double l = ansichtslaenge(abstand(kp1(), kp2()));
        if (f == 42) l *= 2;
        if (f == 29 || f == 33)
            setzen(3, QStringLiteral("R1: ") + laengentext(l));
        else if (f != 135)
            setzen(3, laenge_mit_einheit(laenge, l));
        const double phi = richtung(kp1(), kp2());
        setzen(4, winkeltext(winkel, phi));
        if (f == 135) koordinatenanschluesse().drehwinkel_zeigen(phi <= 180 ? phi : -(360 - phi));
    } else if (enthaelt({301, 317, 318}, f)) {
        const Tpunkt a = messpaar(1), b = messpaar(2);
        setzen(3, laenge_mit_einheit(laenge, abstand(a, b) * massstab_ebene() * pw.einheitenfaktor));
        float w = 0;
        model::winkel_im_koordinatensystem_berechnen(w, a.x, a.y, b.x, b.y);
        double phi = w;
        if (phi > 180 && phi < 360) phi -= 360;
        setzen(4, winkeltext(winkel, phi));
    } else if (enthaelt({3, 16, 43, 47, 51, 700}, f)) {
        const bool gedreht = pw.koordinatendrehung != 0;
        double b = gedreht ? abstand(kp2(), kp3()) : std::fabs(pw.klickpunkt2_x - pw.klickpunkt1_x);
        double h = gedreht ? abstand(kp2(), kp4()) : std::fabs(pw.klickpunkt2_y - pw.klickpunkt1_y);
        if (enthaelt({43, 47, 51}, f)) {
            b *= 2;
            h *= 2;
        }
        if (f == 700) {
            setzen(3, QStringLiteral("L: ") + laengentext(ansichtslaenge(b)));
            setzen(4, QStringLiteral("B: ") + laengentext(ansichtslaenge(h)));
        } else {
            setzen(3, laenge_mit_einheit(QStringLiteral("Breite: "), ansichtslaenge(b)));
            setzen(4, laenge_mit_einheit(QStringLiteral("Höhe: "), ansichtslaenge(h)));
        }
    } else if (f == 119 || f == 606) {
        setzen(3, laenge_mit_einheit(QStringLiteral("dx: "), ansichtslaenge(pw.klickpunkt3_x - pw.klickpunkt1_x)));
        setzen(4, laenge_mit_einheit(QStringLiteral("dy: "), ansichtslaenge(-(pw.klickpunkt3_y - pw.klickpunkt1_y))));
    } else if (enthaelt({110, 111, 112, 114, 115, 116, 117, 118}, f)) {
        setzen(3, laenge_mit_einheit(QStringLiteral("Breite: "),
                                     ansichtslaenge(std::fabs(pw.klickpunkt3_x - pw.klickpunkt1_x))));
        setzen(4, laenge_mit_einheit(QStringLiteral("Höhe: "),
                                     ansichtslaenge(std::fabs(pw.klickpunkt3_y - pw.klickpunkt1_y))));
        setzen(5, QStringLiteral("Größe: ") + zahl(groesse_prozent(f), pickingwerte.statusnachkommastellen) + QStringLiteral("%"));
    } else if (enthaelt({2, 5, 11, 17, 19, 20, 23, 24, 26, 36, 37, 46, 48, 52, 206, 404, 810}, f)) {
        double r = f == 206 ? (z != 0 ? pickingwerte.radius_1 / z : 0) : pickingwerte.radius_1;
        if (f == 26 || f == 52) r *= 2;
        const QString etikett = (f == 26 || f == 52) ? QStringLiteral("Durchmesser: ") : QStringLiteral("Radius: ");
        setzen(3, laenge_mit_einheit(etikett, ansichtslaenge(r)));
    } else if (enthaelt({4, 6, 12, 18, 21, 22, 28, 32}, f)) {
        setzen(3, laenge_mit_einheit(QStringLiteral("X-Radius: "), ansichtslaenge(pw.radius_x)));
        setzen(4, laenge_mit_einheit(QStringLiteral("Y-Radius: "), ansichtslaenge(pw.radius_y)));
    } else if (enthaelt({200, 201, 204, 211, 805, 808}, f)) {
        if (z == 0) return;
        const Tpunkt basis{(pickingwerte.bezugspunkt_x - pw.versatz_x) / z, (pickingwerte.bezugspunkt_y - pw.versatz_y) / z};
        const QString etikett = enthaelt({200, 211, 808}, f) ? laenge : QStringLiteral("Abstand: ");
        setzen(3, laenge_mit_einheit(etikett, ansichtslaenge(abstand(kp2(), basis))));
    } else if (f == 300 || f == 304) {
        setzen(3, laenge_mit_einheit(QStringLiteral("Abstand: "), pickingwerte.radius_1 * massstab_ebene() * pw.einheitenfaktor));
    } else if (f == 202) {
        if (z == 0) return;
        const Tpunkt basis{pickingwerte.bezugspunkt_x / z, pickingwerte.bezugspunkt_y / z};
        setzen(3, laenge_mit_einheit(laenge, ansichtslaenge(abstand(basis, kp2()))));
        setzen(4, winkeltext(winkel, richtung(basis, kp2())));
    }
    if (enthaelt({209, 803, 804}, f)) setzen(4, QString());
    if (enthaelt({802, 803, 804}, f) && pw.hilfsgeraden == 1) setzen(3, QString());
}

void statustext_punkt3_bilden()
{
    const int f = pw.funktionsnummer;
    if (enthaelt({5, 6, 11, 12, 19, 20, 21, 22}, f)) {
        setzen(3, winkeltext(QStringLiteral("Anfangswinkel: "), pw.bogenwinkel[0]));
    } else if (enthaelt({44, 45, 49, 50}, f)) {
        setzen(3, laenge_mit_einheit(QStringLiteral("Länge: "), ansichtslaenge(abstand(kp2(), kp3()))));
        setzen(4, winkeltext(QStringLiteral("Winkel: "), richtung(kp2(), kp3())));
    } else if (f == 805 || f == 807) {
        setzen(3, laenge_mit_einheit(QStringLiteral("Länge: "), ansichtslaenge(abstand(kp3(), kp4()))));
        setzen(4, QString());
    } else if (enthaelt({301, 311, 312, 317, 318}, f)) {
        setzen(3, QStringLiteral("Abstand: ") + zahl(pickingwerte.radius_1, pickingwerte.statusnachkommastellen) + QStringLiteral(" mm"));
        setzen(1, QString());
        setzen(2, QString());
    } else if (enthaelt({23, 24, 29, 33, 46, 48}, f)) {
        setzen(3, laenge_mit_einheit(QStringLiteral(" Radius 1: "), ansichtslaenge(pickingwerte.radius_1)));
        setzen(4, laenge_mit_einheit(QStringLiteral(" Radius 2: "), ansichtslaenge(pickingwerte.radius_2)));
        if (f == 24) setzen(5, winkeltext(QStringLiteral("Anfangswinkel: "), pw.bogenwinkel[0]));
    }
}

void statustext_punkt4_bilden()
{
    const int f = pw.funktionsnummer;
    if (enthaelt({5, 6, 11, 12, 19, 20, 21, 22, 24}, f)) {
        setzen(3, winkeltext(QStringLiteral("Anfangswinkel: "), pw.bogenwinkel[0]));
        double ende = pw.bogenwinkel[1];
        if (ende < 0) ende += 360;
        if (ende > 360) ende -= 360;
        setzen(4, winkeltext(QStringLiteral("Endwinkel: "), ende));
    } else if (f == 212) {
        setzen(3, laenge_mit_einheit(QStringLiteral("Länge: "), ansichtslaenge(abstand(kp3(), kp4()))));
        setzen(4, QString());
    }
}

} // namespace picking
