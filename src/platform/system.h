#pragma once
// Clock, locale and folders, each with a seam for the tests.

#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since boot, wrapping at 32 bits like the Windows tick count.
uint32_t tickzaehler();
// Tests set their own clock; an empty function restores the real one.
void tickzaehler_ersetzen(std::function<uint32_t()> uhr);

// The decimal separator of the user's locale ('.' or ','). Found once by
// formatting 9.9; tests can force one (QChar() restores the system's).
QChar dezimaltrennzeichen();
void dezimaltrennzeichen_erzwingen(QChar c);

// Folder of the program file, with a trailing '/'. Tests can point it elsewhere.
QString programmordner();
void programmordner_ersetzen(const QString& ordner);

// Full path of the program file (for the settings file name).
QString programmdatei();

// A private folder for the program's temporary files, created on first use
// and removed at exit. Trailing '/'.
QString temporaerer_ordner();

} // namespace platform
