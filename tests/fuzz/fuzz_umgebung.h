#pragma once
// What every harness shares: one offscreen application, a private folder
// standing in for the program folder, and a fresh program state per input.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/linientypen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/zustand.h"
#include "platform/zustand_leicht.h"
#include "render/renderwerte.h"

namespace fuzz {

inline QTemporaryDir& ordner()
{
    static QTemporaryDir d;
    return d;
}

inline QString pfad(const QString& name) { return ordner().path() + QLatin1Char('/') + name; }

inline void einrichten()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    platform::programmordner_ersetzen(ordner().path());
    platform::registry_datei_ersetzen(pfad(QStringLiteral("registry.ini")));
    model::objektspeicher_initialisieren();
}

// A fresh state as at start-up with an empty store. It is costly: only
// harnesses whose input changes the drawing reset (zuruecksetzen_alle_n);
// the others read into the same program values again and again, as the
// program does.
inline void zuruecksetzen()
{
    platform::alle_zustaende_zuruecksetzen();
    platform::oberflaeche_zuruecksetzen();
    platform::programmordner_ersetzen(ordner().path());
    platform::registry_datei_ersetzen(pfad(QStringLiteral("registry.ini")));
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
}

// The same fresh state for every reader, but the blocks with large buffers
// (the store, the point buffers) keep their allocations: making and clearing
// them anew is what costs. Only capacity carries over, which no reader sees.
inline void leicht_zuruecksetzen()
{
    platform::alle_zustaende_leicht_zuruecksetzen();
    platform::oberflaeche_zuruecksetzen();
    platform::programmordner_ersetzen(ordner().path());
    platform::registry_datei_ersetzen(pfad(QStringLiteral("registry.ini")));
    model::schritte_zuruecksetzen();
}

// Inputs from one full reset to the next.
constexpr int volle_ruecksetzung_alle = 64;

// Per input: the light reset, and every volle_ruecksetzung_alle inputs the
// full one, so that even the store's growth cannot pile up.
inline void zuruecksetzen_alle_n()
{
    static int eingaben = 0;
    if (eingaben++ % volle_ruecksetzung_alle == 0)
        zuruecksetzen();
    else
        leicht_zuruecksetzen();
}

inline QByteArray bytes(const uint8_t* d, size_t n) { return QByteArray(reinterpret_cast<const char*>(d), qsizetype(n)); }

inline QString datei(const QString& name, const QByteArray& inhalt)
{
    const QString p = pfad(name);
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(inhalt);
    return p;
}

// A white bitmap and its canvas with the pass values a redraw sets.
struct Tbild {
    QImage bild;
    std::unique_ptr<platform::Canvas> canvas;
    Tbild(int w, int h) : bild(w, h, QImage::Format_RGB32)
    {
        bild.fill(Qt::white);
        canvas = std::make_unique<platform::Canvas>(bild, platform::Zielart::sonstiges);
        model::pw.zielbreite = w;
        model::pw.zielhoehe = h;
    }
    ~Tbild()
    {
        canvas->unterbrechen();
        canvas.reset();
    }
};

} // namespace fuzz

#define DRALMIN_FUZZ_EINRICHTEN                                                                                      \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                               \
    {                                                                                                                 \
        fuzz::einrichten();                                                                                           \
        return 0;                                                                                                     \
    }
