// TFenster: the blink highlight (Timer5) of the element a tool has picked.
// The construction and editing tools pick a reference element in their first
// stage; the pointer's parallel turn (142) picks a line. While the tool waits
// for its second input the element is shown in the blink colour, or blinks
// when the blink setting is on, and is drawn normally once when the tool sets
// pw.blinken_beenden.

#include "files/dateiwerte.h"
#include "mainwindow/fenster.h"
#include "input/flaeche.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"
#include "tools/bearbeiten.h"
#include "tools/werkzeugwerte.h"

#include <QTimer>

#include <vector>

using model::pw;

namespace fenster {

struct Tblinkwerte {
    uint8_t phase = 0;
};
Tblinkwerte blinkwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(blinkwerte)

namespace {

constexpr int grundtakt = 25;

// The elements the highlight shows: every collected line of the multiple
// trim, otherwise the picked element.
std::vector<int32_t> blinkelemente()
{
    std::vector<int32_t> p;
    if (pw.funktionsnummer == model::fnr::linien_trimmen && pw.mehrfach_trimmen == 1)
        for (int i = 0; i < tools::trimmlinien_anzahl(); ++i) p.push_back(tools::trimmlinie(i));
    if (p.empty())
        p.push_back(pw.funktionsnummer == model::fnr::paralleldrehen ? pw.gewaehlte_position
                                                                    : tools::werkzeugwerte.messobjekt_position);
    std::erase_if(p, [](int32_t q) { return q < 1 || q > pw.einfuegeposition; });
    return p;
}

enum class Tblinkart { normal, hervorgehoben, geloescht };

// Straight onto the surface: the off-screen bitmap keeps the normal picture,
// so whatever else is drawn meanwhile is not disturbed.
void blinkzeichnen(const std::vector<int32_t>& elemente, Tblinkart art)
{
    const uint8_t puffer = pw.doppelpuffer;
    const uint8_t ersatz = model::modellwerte.ersatzfarbe_aktiv;
    const TColor ersatzfarbe = model::modellwerte.ersatzfarbe;
    pw.doppelpuffer = 0;
    if (art == Tblinkart::hervorgehoben) {
        model::modellwerte.ersatzfarbe_aktiv = 1;
        model::modellwerte.ersatzfarbe = files::dateiwerte.blinkfarbe;
    }
    pw.weiss_zeichnen = art == Tblinkart::geloescht ? 1 : 0;
    for (int32_t p : elemente) objektzeichnen(p, 0);
    pw.weiss_zeichnen = 0;
    model::modellwerte.ersatzfarbe_aktiv = ersatz;
    model::modellwerte.ersatzfarbe = ersatzfarbe;
    pw.doppelpuffer = puffer;
}

} // namespace
} // namespace fenster

void TFenster::blinken_starten()
{
    QTimer* t = timer(QStringLiteral("Timer5"));
    if (!t || t->isActive()) return;
    fenster::blinkwerte.phase = 0;
    t->setInterval(fenster::grundtakt);
    t->start();
}

void TFenster::Timer5Timer()
{
    using fenster::Tblinkart;
    QTimer* t = timer(QStringLiteral("Timer5"));
    if (!t || !t->isActive()) return;
    const std::vector<int32_t> elemente = fenster::blinkelemente();
    if (pw.blinken_beenden) {
        fenster::blinkzeichnen(elemente, Tblinkart::normal);
        t->stop();
        t->setInterval(fenster::grundtakt);
        pw.blinken_beenden = 0;
        return;
    }
    fenster::blinkwerte.phase ^= 1;
    if (elemente.empty()) return;
    if (!files::dateiwerte.blinkmodus) {
        fenster::blinkzeichnen(elemente, Tblinkart::hervorgehoben);
    } else if (fenster::blinkwerte.phase) {
        fenster::blinkzeichnen(elemente, Tblinkart::geloescht);
        t->setInterval(50);
    } else {
        fenster::blinkzeichnen(elemente, Tblinkart::normal);
        t->setInterval(350);
    }
}
