#include "platform/zufall.h"

#include <QElapsedTimer>
#include <QTime>

#include "platform/zustand.h"

namespace platform {

namespace {

struct Tzufallszustand {
    uint32_t saat = 0x2545F491u;
    uint32_t zaehler = 0;         // keeps reseeds within one millisecond apart
    bool saeen_erlaubt = true;    // false once a test fixed the seed
};
Tzufallszustand zufallszustand;
DRALMIN_ZUSTAND_REGISTRIEREN(zufallszustand)

// The linear congruential generator of the Delphi run time.
uint32_t weiter()
{
    zufallszustand.saat = zufallszustand.saat * 0x08088405u + 1u;
    return zufallszustand.saat;
}

} // namespace

int32_t zufallszahl(int32_t n)
{
    if (n <= 1) {
        weiter();
        return 0;
    }
    return int32_t((uint64_t(weiter()) * uint64_t(uint32_t(n))) >> 32);
}

void zufall_neu_saeen()
{
    if (!zufallszustand.saeen_erlaubt) return;
    const uint32_t ms = uint32_t(QTime::currentTime().msecsSinceStartOfDay());
    zufallszustand.saat = ms * 2654435761u + (++zufallszustand.zaehler) * 40503u;
}

void zufall_saat_setzen(uint32_t saat)
{
    zufallszustand.saat = saat;
    zufallszustand.saeen_erlaubt = false;
}

} // namespace platform
