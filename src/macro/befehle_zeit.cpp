// Date, time and tick count, the function keys, message boxes and undo steps.

#include "macro/befehle_zeit.h"

#include <cstdlib>
#include <ctime>

#include "macro/makrobefehle.h"
#include "macro/makrozeichnen.h"
#include "model/objektspeicher.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"

namespace makro {

namespace {

using platform::Antwort;
using platform::Knoepfe;
using platform::Meldungsart;

// A message box; the text is taken from the stack first.
void meldung_zeigen(const QString& kw, Meldungsart art, const QString& titel)
{
    if (!genug(1, kw)) return;
    const QString text = wert(0);
    entfernen(1);
    platform::oberflaeche().meldung(text, art, Knoepfe::ok, titel);
}

void befehl_question(const QString& kw)
{
    if (!genug(1, kw)) return;
    const Antwort a = platform::oberflaeche().meldung(wert(0), Meldungsart::bestaetigung, Knoepfe::ja_nein,
                                                      QStringLiteral("Bestätigung"));
    wert(0) = a == Antwort::ja ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

void befehl_getfkey(const QString&)
{
    QString taste = QStringLiteral("0");
    for (int n = 2; n <= 12; ++n) {
        if (zeitanschluesse().funktionstaste(n)) {
            taste = QString::number(n);
            break;
        }
    }
    variable_setzen(QStringLiteral("fkey"), taste);
}

// Today's date ("%x") or the time ("%X") as the desktop's locale writes
// them: the C library follows the locale the program started with.
QString nach_gebietsschema(const char* format)
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    char text[128];
    const size_t n = std::strftime(text, sizeof text, format, &t);
    return QString::fromLocal8Bit(text, qsizetype(n));
}

void befehl_timer(const QString&)
{
    // The absolute value of the signed 32-bit tick count.
    const auto ticks = static_cast<int32_t>(platform::tickzaehler());
    push(ganz_text(std::llabs(static_cast<long long>(ticks))));
}

} // namespace

Tzeitanschluesse& zeitanschluesse()
{
    static Tzeitanschluesse a = [] {
        Tzeitanschluesse z;
        z.rueckgaengig = [] {
            model::schritt_zurueck();
            platform::oberflaeche().neu_zeichnen();
        };
        z.funktionstaste = [](int) { return false; };
        return z;
    }();
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makrozeit", zeitanschluesse(), rueckgaengig, funktionstaste)

void befehle_zeit_eintragen()
{
    befehl_eintragen("GETDATE", [](const QString&) { push(nach_gebietsschema("%x")); });
    befehl_eintragen("GETTIME", [](const QString&) { push(nach_gebietsschema("%X")); });
    befehl_eintragen("TIMER", befehl_timer);
    befehl_eintragen("GETFKEY", befehl_getfkey);
    befehl_eintragen("ALERT",
                     [](const QString& kw) { meldung_zeigen(kw, Meldungsart::warnung, QStringLiteral("Warnung")); });
    befehl_eintragen(
        "INFO", [](const QString& kw) { meldung_zeigen(kw, Meldungsart::information, QStringLiteral("Information")); });
    befehl_eintragen("QUESTION", befehl_question);
    // What the macro draws next begins a step of its own: it would otherwise
    // join the step before the undone one, which the user may not be able to undo.
    befehl_eintragen("UNDO", [](const QString&) {
        zeitanschluesse().rueckgaengig();
        makrozeichnen.makroschritt_begonnen = 0;
    });
    befehl_eintragen("NEWUNDO", [](const QString&) { model::schritt_beginnen(); });
}

} // namespace makro
