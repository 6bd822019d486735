/*
 * Builds fonts for rotated text in one shared record and draws the end symbols of dimension lines.
 * The calls depend on each other: schrift_einstellen fills schriftdaten, schrift_waehlen remembers
 * the canvas font and selects the new one, and schrift_zurueck selects the remembered one again
 * after drawing. The end symbols use none of this state, only the pen and brush of the canvas.
 */
#include "render/schrift.h"

#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "platform/canvas.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace render {

Tschriftzustand schriftzustand;
DRALMIN_ZUSTAND_REGISTRIEREN(schriftzustand)

using platform::runden;

void schrift_einstellen(int32_t h, int32_t breite, int32_t e, uint8_t fett, uint8_t kursiv, uint8_t unterstrichen,
                        uint8_t durchgestrichen, const QString& name)
{
    platform::Logfont& f = schriftzustand.schriftdaten;
    f = platform::Logfont{};
    f.hoehe = -h;
    f.breite = breite;
    f.escapement = e;
    f.orientierung = e;
    f.gewicht = fett == 1 ? 700 : 400;
    f.kursiv = kursiv == 1 ? 1 : 0;
    f.unterstrichen = unterstrichen == 1 ? 1 : 0;
    f.durchgestrichen = durchgestrichen == 1 ? 1 : 0;
    f.zeichensatz = 0;
    f.ausgabegenauigkeit = 0;
    f.clipgenauigkeit = 2;
    f.qualitaet = 2;
    f.pitch_und_familie = 2;
    f.schriftname = name.left(platform::schriftname_max);
}

void schrift_waehlen(platform::Canvas& canvas)
{
    // There is one slot for the replaced font. A second call before schrift_zurueck overwrites it,
    // so nested users must keep their own copy, as Tschriftlauf does in vorher.
    schriftzustand.schrifthandle_alt = canvas.schrift();
    schriftzustand.schrifthandle = schriftzustand.schriftdaten;
    canvas.schrift_setzen(schriftzustand.schrifthandle);
}

void schrift_zurueck(platform::Canvas& canvas) { canvas.schrift_setzen(schriftzustand.schrifthandle_alt); }

void masslinienbegrenzung_zeichnen(platform::Canvas& c, uint8_t art, int32_t x, int32_t y, float winkel,
                                   float groesse, uint8_t gefuellt)
{
    // The canvas counts y downwards, hence the negated sine. At 0 degrees (dx, dy) is (1, 0) and
    // the normal (nx, ny) is (0, -1).
    const double dx = model::kosinus_grad(winkel), dy = -model::sinus_grad(winkel);
    const double nx = -model::sinus_grad(winkel), ny = -model::kosinus_grad(winkel);
    // A size from a file may be absurd; no terminator beyond a million pixels
    // is seen, and the sums are made in double so that none overflows int.
    groesse = std::isfinite(groesse) ? std::clamp(groesse, -1e6f, 1e6f) : 0.0f;
    if (art == 0) {
        const QPoint b(runden(x + groesse * dx), runden(y + groesse * dy));
        // The base reaches a quarter of the size to each side. Size 20 at 0 degrees from (0, 0)
        // gives the base corners (20, -5) and (20, 5).
        const QPoint quer(runden(0.25 * groesse * nx), runden(0.25 * groesse * ny));
        const QPoint f1(runden(double(b.x()) + quer.x()), runden(double(b.y()) + quer.y()));
        const QPoint f2(runden(double(b.x()) - quer.x()), runden(double(b.y()) - quer.y()));
        const QPoint spitze(x, y);
        if (gefuellt != 0) {
            c.pinselstil_setzen(platform::Pinselstil::voll);
            const QPoint z[3] = {f1, spitze, f2};
            c.polygon(z, 3);
        } else {
            const QPoint z[4] = {f1, spitze, f2, f1};
            c.polylinie(z, 4);
        }
    } else if (art == 1) {
        // At 0 degrees the stroke runs from lower left to upper right, centred on the point.
        const double s = model::sinus_grad(winkel - 45), k = model::kosinus_grad(winkel - 45);
        c.bewegen_nach(runden(x + groesse / 2 * s), runden(y + groesse / 2 * k));
        c.linie_nach(runden(x - groesse / 2 * s), runden(y - groesse / 2 * k));
    } else if (art == 2) {
        c.pinselstil_setzen(gefuellt == 1 ? platform::Pinselstil::voll : platform::Pinselstil::hohl);
        c.ellipse(runden(x - groesse / 2.0), runden(y - groesse / 2.0), runden(x + groesse / 2.0),
                  runden(y + groesse / 2.0));
    }
}

} // namespace render
