#include "model/bemassungsreichweite.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/anschluesse.h"
#include "model/bemassung.h"
#include "model/berechnungen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/zahltext.h"
#include "platform/canvas_schrift.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace model {

namespace {

using platform::runden;

// The values bemassung_lesen leaves behind, put back when the box is done:
// the box is computed in the middle of other work.
struct Tlesewerte {
    double textpunkt_x = pw.bemassung_textpunkt_x, textpunkt_y = pw.bemassung_textpunkt_y;
    uint8_t kreuz = pw.kotendarstellung_kreuz;
    QString masstext = pw.masstext;
    Tbemassungsstil werte = pw.bemassungswerte;
    QString vortext = pw.bemassung_vortext, nachtext = pw.bemassung_nachtext;
    QString roh = modellwerte.bemassung_masstext;
    double masswert = modellwerte.bemassung_masswert;
    uint8_t behalten = modellwerte.masstext_behalten;
    double massstab = pw.massstab;

    ~Tlesewerte()
    {
        pw.bemassung_textpunkt_x = textpunkt_x;
        pw.bemassung_textpunkt_y = textpunkt_y;
        pw.kotendarstellung_kreuz = kreuz;
        pw.masstext = masstext;
        pw.bemassungswerte = werte;
        pw.bemassung_vortext = vortext;
        pw.bemassung_nachtext = nachtext;
        modellwerte.bemassung_masstext = roh;
        modellwerte.bemassung_masswert = masswert;
        modellwerte.masstext_behalten = behalten;
        pw.massstab = massstab;
    }
};

struct Tbox {
    double a = 1e300, b = 1e300, c = -1e300, d = -1e300;
    void punkt(double x, double y)
    {
        a = std::min(a, x);
        c = std::max(c, x);
        b = std::min(b, y);
        d = std::max(d, y);
    }
    void kreis(double x, double y, double r)
    {
        r = std::abs(r);
        punkt(x - r, y - r);
        punkt(x + r, y + r);
    }
    // Widened by room for the rounding to whole pixels on the way; false
    // when nothing finite was gathered.
    bool abgeben(double z, double& min_x, double& min_y, double& max_x, double& max_y) const
    {
        const double rand = 3 * z;
        const double e = 1e-9 * std::max({std::abs(a), std::abs(b), std::abs(c), std::abs(d)});
        min_x = a - rand - e;
        min_y = b - rand - e;
        max_x = c + rand + e;
        max_y = d + rand + e;
        return std::isfinite(min_x) && std::isfinite(min_y) && std::isfinite(max_x) && std::isfinite(max_y) &&
               min_x <= max_x && min_y <= max_y;
    }
};

// A font of the dimension texts with the sizes (pixels) of what it writes,
// as large as either the canvas's measurement, which places the texts, or
// Qt's glyphs, which are drawn, make them.
struct Tmassschrift {
    platform::Logfont f;
    QFont qt;
    double zeichen = 0; // the widest character a computed value is written with
    double zelle = 0;   // cell height

    double breite(const QString& text) const
    {
        if (text.isEmpty()) return 0;
        return std::max(double(platform::textbreite(f, text)), QFontMetricsF(qt).horizontalAdvance(text));
    }
};

struct Tmassschriften {
    std::vector<Tmassschrift> liste;
};
Tmassschriften massschriften;
DRALMIN_ZUSTAND_REGISTRIEREN(massschriften)

// The font the dimension drawers select for a text `pixelhoehe` pixels high;
// sizes 0 without a GUI, where nothing is drawn either.
Tmassschrift massschrift(int pixelhoehe, uint8_t textstil, const QString& name)
{
    Tmassschrift s;
    if (!QGuiApplication::instance()) return s;
    platform::Logfont& f = s.f;
    f.hoehe = -pixelhoehe;
    f.gewicht = (textstil & 1) ? 700 : 400;
    f.kursiv = (textstil & 2) ? 1 : 0;
    f.unterstrichen = (textstil & 4) ? 1 : 0;
    f.clipgenauigkeit = 2;
    f.qualitaet = 2;
    f.pitch_und_familie = 2;
    f.schriftname = name.left(platform::schriftname_max);
    auto& liste = massschriften.liste;
    for (const Tmassschrift& t : liste)
        if (t.f == f) return t;
    s.qt = platform::qfont_aus_logfont(f);
    s.zelle = std::max({double(pixelhoehe), double(platform::schriftmasse(f).hoehe()),
                        double(platform::qt_schriftmasse(f).hoehe())});
    static const QString ziffern = QStringLiteral("0123456789.,+-~RDMcm'\"/ ") + QChar(0x00B1) + QChar(0x00D8) +
                                   QChar(0x00BA);
    for (QChar c : ziffern) s.zeichen = std::max(s.zeichen, s.breite(QString(c)));
    if (liste.size() >= 64) liste.clear();
    liste.push_back(s);
    return s;
}

// Digits before the point of a value shown at most `wert` large.
int stellen(double wert)
{
    if (!(wert < 1e19)) return 20;
    return wert >= 1 ? int(std::floor(std::log10(wert))) + 1 : 1;
}

} // namespace

Tbemassungsansicht bemassungsansicht()
{
    Tbemassungsansicht a;
    a.zoom = pw.zoomfaktor;
    a.einheit = pw.einheit;
    a.roh_lesen = modellwerte.bemassung_roh_lesen;
    a.text_behalten = modellwerte.masstext_behalten;
    a.einheitenfaktor = pw.einheitenfaktor;
    a.massstab = pw.massstab;
    a.ebenenmassstab = pw.ebenenmassstab;
    a.einheitenname = pw.einheitenname;
    a.trenner = platform::dezimaltrennzeichen();
    return a;
}

bool bemassung_reichweite_berechnen(int32_t p, double& min_x, double& min_y, double& max_x, double& max_y)
{
    const tmessdaten* m = bemassung_datensatz(p);
    const double z = pw.zoomfaktor;
    if (!m || !(z > 0) || !std::isfinite(z)) return false;
    const bool textpunkt = m->textposition_x != 0 || m->textposition_y != 0;
    const double tx = m->textposition_x, ty = m->textposition_y;
    Tlesewerte gesichert;
    double q[8] = {};
    uint8_t typ = 0;
    Tbox box;
    // A text that cannot be measured gives no box: the dimension is then always looked at.
    const bool gefuellt = platform::waechter_wert("model/bemassungsreichweite/box", false, [&]() -> bool {
        bemassung_lesen(p, pw.versatz_x, pw.versatz_y, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], typ);
        const auto& w = pw.bemassungswerte;
        const int pixelhoehe = std::max(1, runden(w.texthoehe * 1.38 / z));
        box.punkt(q[0], q[1]);
        box.punkt(q[2], q[3]);
        box.punkt(q[4], q[5]);
        if (textpunkt) box.punkt(tx, ty);
        if (typ == 10) {
            // The two legs start at the text point; the window selection
            // takes the arc about it and the value text turned along the
            // first leg, whose digits depend on the legs' directions.
            if (!textpunkt) return false;
            QString text = modellwerte.bemassung_masstext;
            QSizeF mass;
            if (text.isEmpty()) {
                const QString breiteste[2] = {QStringLiteral("~ 888.8888 ") + QChar(0x00BA),
                                              QStringLiteral("~ 000.0000 ") + QChar(0x00BA)};
                for (const QString& t : breiteste) {
                    const QSizeF s = anschluesse().textmass(t, w.schriftname, pixelhoehe, false, false, false);
                    mass = QSizeF(std::max(mass.width(), s.width()), std::max(mass.height(), s.height()));
                }
            } else {
                mass = anschluesse().textmass(text, w.schriftname, pixelhoehe, false, false, false);
            }
            const double r = std::abs(q[6]) / z + 2 + 2.2 * (std::abs(mass.width()) + std::abs(mass.height()));
            box.kreis(tx, ty, r * z);
        } else {
            box.punkt(q[6], q[7]);
            // The level line and the snap's points on the second point's level.
            box.punkt(q[6], q[5]);
            box.punkt(q[4], q[3]);
            box.punkt(q[6], q[3]);
        }
        switch (typ) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: {
            // The text stands along P1-P2 beside its middle, beyond an end
            // when it does not fit, or at the text point.
            const QSizeF mass = bemassungstext_mass_fuer_treffer(bemassungstext_fuer_treffer(typ, q[0], q[1], q[2], q[3]));
            const double breite = std::abs(mass.width()), th = std::abs(mass.height());
            const double ecke = std::hypot(1.1 * breite, 1.1 * th) + 2;
            if (textpunkt) {
                box.kreis(tx, ty, ecke * z);
            } else {
                const double l = std::abs(double(runden(std::hypot(q[2] - q[0], q[3] - q[1]) / z)));
                const double b = std::abs(double(w.begrenzungsgroesse)) / z;
                const double anker = std::max({breite / 2, (l + 2 * b + 2 * breite) / 2, (l + 4 * b + 3) / 2});
                box.kreis((q[0] + q[2]) / 2, (q[1] + q[3]) / 2, (anker + 1 + 1.1 * th + ecke) * z);
            }
            break;
        }
        case 11:
            // The arc's centre is where the two legs meet: nearly parallel
            // legs put it arbitrarily far away, beyond what a box can bound
            // reliably, so these are always looked at.
            return false;
        case 14: box.kreis(q[0], q[1], std::hypot(q[6] - q[0], q[7] - q[1])); break;
        case 12:
        case 13: {
            // The level symbol, and the text beside it (the symbol size keeps its sign there).
            const double k = w.symbolgroesse, s = std::abs(k);
            box.punkt(q[6] - s, q[5] - s);
            box.punkt(q[6] + s, q[5] + s);
            const QSizeF mass = bemassungstext_mass_fuer_treffer(bemassungstext_fuer_treffer(typ, q[0], q[1], q[2], q[3]));
            const double b = 1.1 * std::abs(mass.width()) * z, hh = 1.1 * std::abs(mass.height()) * z;
            double x = q[6] + k / 2, y = q[7] > q[5] ? q[5] + std::sqrt(3.0) / 2 * k : q[5] - std::sqrt(3.0) / 2 * k - hh;
            if (textpunkt) x = tx, y = ty;
            box.punkt(x - 2 * z, y - 2 * z);
            box.punkt(x + b + 2 * z, y + hh + 2 * z);
            break;
        }
        default: break;
        }
        return true;
    });
    if (!gefuellt) return false;
    return box.abgeben(z, min_x, min_y, max_x, max_y);
}

Tmasszeichenansicht masszeichenansicht(double zoom, double massstab)
{
    Tmasszeichenansicht a;
    a.zoom = zoom;
    // The value is shown at the scale of the element's layer, else at the
    // pass's; the largest of them bounds its digits.
    a.massstab = std::max(std::abs(massstab), std::abs(pw.massstab));
    for (double s : pw.ebenenmassstab) a.massstab = std::max(a.massstab, std::abs(s));
    a.einheitenfaktor = pw.einheitenfaktor;
    a.masspfeil_abstand = pw.masspfeil_abstand;
    // Three pixels: the least width of a print pass.
    a.stiftpixel = 3;
    if (pw.sichtbar_stiftbreiten)
        for (int32_t b : pw.stiftbreiten) a.stiftpixel = std::max(a.stiftpixel, std::abs(b / 10000.0 / zoom) + 1);
    a.einheitenname = pw.einheitenname;
    return a;
}

bool bemassung_zeichenbox_berechnen(int32_t p, const Tmasszeichenansicht& a, double& min_x, double& min_y,
                                    double& max_x, double& max_y)
{
    const tmessdaten* m = bemassung_datensatz(p);
    const double z = a.zoom;
    if (!m || !(z > 0) || !std::isfinite(z)) return false;
    const Tbemassungsstil& w = m->stil;
    const uint8_t typ = m->masstyp;
    const bool textpunkt = m->textposition_x != 0 || m->textposition_y != 0;
    if (typ == 11 || (typ == 10 && !textpunkt)) return false;
    // Lengths the drawers take from the style; one that is no number draws anywhere.
    for (double v : {double(w.texthoehe), double(w.toleranzhoehe), double(w.begrenzungsgroesse),
                     double(w.masslinienueberstand), double(w.hilfslinienueberstand), double(w.hilfslinienlaenge),
                     w.bezugshoehe, w.symbolgroesse, a.masspfeil_abstand})
        if (!std::isfinite(v)) return false;
    const double x1 = m->masspunkt1_x, y1 = m->masspunkt1_y, x2 = m->masspunkt2_x, y2 = m->masspunkt2_y;
    const double x3 = m->masspunkt3_x, y3 = m->masspunkt3_y, x4 = m->masspunkt4_x, y4 = m->masspunkt4_y;
    const double tx = m->textposition_x, ty = m->textposition_y;
    Tbox box;
    box.punkt(x1, y1);
    box.punkt(x2, y2);
    box.punkt(x3, y3);
    if (typ != 10) box.punkt(x4, y4); // type 10 keeps two lengths there
    if (textpunkt) box.punkt(tx, ty);

    if (typ <= 14) {
        // How far the texts reach (pixels) from where the first one starts:
        // the value, the tolerances and the unit one after the other, each
        // with a cell of glyphs that overhang their advance, and their
        // offsets across the line.
        auto pixelhoehe = [z](double mm) { return std::max(1, runden(mm * 1.38 / z)); };
        const Tmassschrift wert = massschrift(pixelhoehe(w.texthoehe), w.textstil, w.schriftname);
        // The digits of a measured or typed value, with room for signs,
        // decimals, fractions and the marks put before and after it.
        const double ef = std::max(std::abs(a.einheitenfaktor), 0.1);
        double laenge = std::hypot(x2 - x1, y2 - y1);
        if (typ <= 6) laenge = std::max(laenge, std::hypot(x4 - x3, y4 - y3));
        double zahl = laenge * ef * a.massstab;
        if (!m->masszahltext.isEmpty()) {
            if (const auto typisch = zahltext_versuchen(m->masszahltext))
                zahl = std::max(zahl, double(std::abs(*typisch)) * std::max(1.0, a.massstab));
            else
                zahl = INFINITY;
        }
        if (typ == 12 || typ == 13) zahl += std::abs(w.bezugshoehe) * ef;
        const double breite_wert = (stellen(zahl) + 20) * wert.zeichen + wert.breite(m->vortext) +
                                   wert.breite(m->masszahltext) + wert.breite(m->nachtext);
        const double breite_einheit = wert.breite(a.einheitenname) + wert.breite(m->nachtext) + 4 * wert.zeichen;
        // Tolerances; the architectural format writes its own at three quarters of the text height.
        double breite_toleranz = 0, zelle_toleranz = 0;
        for (double mm : {double(w.toleranzhoehe), double(float(w.texthoehe * 0.75f))}) {
            const Tmassschrift t = massschrift(pixelhoehe(mm), w.textstil, w.schriftname);
            breite_toleranz = std::max(breite_toleranz, t.breite(w.toleranz_oben) + t.breite(w.toleranz_unten) +
                                                            2 * t.zeichen);
            zelle_toleranz = std::max(zelle_toleranz, t.zelle);
            if (w.nachkommastellen != 4) break;
        }
        const double quer = 3 * wert.zelle + 2 * zelle_toleranz + 4;
        const double texte = (breite_wert + breite_toleranz + breite_einheit + quer) * z;

        // Ends: terminators, overshoots and extension lines about the end points.
        double F = std::abs(double(w.begrenzungsgroesse));
        F = std::min(F, 1e6 * z);
        const double enden = std::max({std::abs(double(w.hilfslinienueberstand)), std::abs(double(w.hilfslinienlaenge)),
                                       std::abs(double(w.masslinienueberstand)), 2 * F}) +
                             3 * z;
        switch (typ) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: {
            box.kreis(x1, y1, enden);
            box.kreis(x2, y2, enden);
            if (textpunkt) {
                box.kreis(tx, ty, texte + 2 * z);
                break;
            }
            // Along the line from its middle: beside it, or beyond an end
            // when it does not fit; across it by the text offsets.
            const double l = std::hypot(x2 - x1, y2 - y1);
            const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
            const double laengs = l / 2 + 2 * F + (1.5 * a.stiftpixel + breite_wert + 2) * z + texte + 0.5;
            const double breit = quer * z;
            if (l > 0 && std::isfinite(l)) {
                // The drawers turn by float angles: a little more across.
                const double ux = std::abs(x2 - x1) / l, uy = std::abs(y2 - y1) / l;
                const double b = breit + 1e-5 * laengs;
                const double ex = ux * laengs + uy * b, ey = uy * laengs + ux * b;
                box.punkt(mx - ex, my - ey);
                box.punkt(mx + ex, my + ey);
            } else {
                box.kreis(mx, my, laengs + breit);
            }
            break;
        }
        case 7:
        case 8:
        case 9:
            // The leader's head, moved off its point by the arrow gap, and
            // the texts at the end of the leader.
            box.kreis(typ == 7 ? (x1 + x2) / 2 : x2, typ == 7 ? (y1 + y2) / 2 : y2,
                      std::abs(a.masspfeil_abstand) + 1.1 * F + 3 * z);
            box.kreis(x4, y3, texte + 2 * z);
            break;
        case 10:
            // Legs, arc and text about the text point.
            box.kreis(tx, ty, std::abs(x4) + texte + 3 * z);
            break;
        case 12:
        case 13: {
            // The mark at the foot of P4 on the level line, the text beside it.
            const double symbol = std::abs(w.symbolgroesse) + 4 + 3 * z;
            box.kreis(x4, y3, symbol);
            if (textpunkt)
                box.kreis(tx, ty, texte + 2 * z);
            else
                box.kreis(x4, y3, symbol + 1.1 * wert.zelle * z + texte);
            break;
        }
        case 14:
            box.kreis(x1, y1, std::hypot(x4 - x1, y4 - y1) + enden + texte + 2 * z);
            break;
        default: break;
        }
    }
    return box.abgeben(z, min_x, min_y, max_x, max_y);
}

} // namespace model
