#include "model/bemassungsreichweite.h"

#include <algorithm>
#include <cmath>

#include "model/anschluesse.h"
#include "model/bemassung.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "platform/system.h"
#include "platform/zahlen.h"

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
};

} // namespace

Tbemassungsansicht bemassungsansicht()
{
    Tbemassungsansicht a;
    a.zoom = pw.zoomfaktor;
    a.einheit = pw.einheit;
    a.englisch_dezimal = pw.englische_einheiten_dezimal;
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
    try {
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
    } catch (...) {
        // A text that cannot be measured gives no box: the dimension is then always looked at.
        return false;
    }
    // Room for the rounding to whole pixels on the way.
    const double rand = 3 * z;
    const double e = 1e-9 * std::max({std::abs(box.a), std::abs(box.b), std::abs(box.c), std::abs(box.d)});
    min_x = box.a - rand - e;
    min_y = box.b - rand - e;
    max_x = box.c + rand + e;
    max_y = box.d + rand + e;
    return std::isfinite(min_x) && std::isfinite(min_y) && std::isfinite(max_x) && std::isfinite(max_y) &&
           min_x <= max_x && min_y <= max_y;
}

} // namespace model
