#pragma once
// A macro library that takes many blocks to read, and a clock that runs fast
// while it is read: for the tests that stop a long INCLUDE.

#include <QByteArray>
#include <cstdint>

#include "platform/system.h"

// 2 MB of tokens (31 blocks of the reader); the last line holds a NUL byte,
// so a read that goes on to the end says "ist kein Makro".
inline QByteArray lange_bibliothek()
{
    QByteArray lang = "bib#\r\n";
    for (int i = 0; i < 2000; ++i) lang += QByteArray(1000, 'a') + "\r\n";
    return lang + QByteArray("kaputt\0\r\n", 9);
}

// While it lives the clock runs on 30 ms at each reading, so that a reader
// that looks for events every 50 ms looks at every other block.
struct Schnelle_uhr {
    uint32_t stand = 1000;
    Schnelle_uhr()
    {
        platform::tickzaehler_ersetzen([this] { return stand += 30; });
    }
    ~Schnelle_uhr() { platform::tickzaehler_ersetzen({}); }
    Schnelle_uhr(const Schnelle_uhr&) = delete;
    Schnelle_uhr& operator=(const Schnelle_uhr&) = delete;
};
