#pragma once
// Waiting in tests: for an event of the program, never for a span of time
// that a busy machine may not give. The bound only ends a hang.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

// Handles events and timers until `bedingung` holds; says whether it does.
inline bool warten_bis(const std::function<bool()>& bedingung, int hoechstens_ms = 120000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < hoechstens_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return bedingung();
}
