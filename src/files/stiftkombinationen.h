#pragma once
// The eight pen combinations (model::pw.stiftkombinationen) and their file
// "standard.dsm": length byte 4, "DRSM", three free bytes, then for each of
// the eight combinations a 4-byte record length (32) and the 32-byte record.

#include <QByteArray>
#include <QString>

#include "model/programmwerte.h"

namespace files {

using Tstiftkombination = model::Tprogrammwerte::Tstiftkombination;

constexpr int stiftkombinationsanzahl = 8;
constexpr int stiftkombination_satzlaenge = 32;

// One combination as its 32 record bytes (name cut to 20 characters).
QByteArray stiftkombination_als_bytes(const Tstiftkombination& k);
// A combination from up to 32 record bytes; missing bytes count as zero.
Tstiftkombination stiftkombination_aus_bytes(const QByteArray& satz);

// All eight combinations as the bytes of the file (296 bytes).
QByteArray stiftkombinationen_als_datei();

// Reads the file's bytes into model::pw.stiftkombinationen. All or nothing:
// false, with the combinations untouched, when the bytes do not begin with 4
// and "DRSM" or end before the eighth record. A record longer than 32 bytes
// gives its first 32; a shorter one is filled with zeros.
bool stiftkombinationen_aus_datei(const QByteArray& daten);

// Loads the file (model::pw.stiftkombinationsdatei when `pfad` is empty). A
// missing file loads nothing and says nothing; a broken one is reported and
// loads nothing.
bool stiftkombinationen_laden(const QString& pfad = QString());

// Writes all eight combinations; the old file is replaced only by a complete
// one. A failure is reported and returns false.
bool stiftkombinationen_speichern(const QString& pfad = QString());

} // namespace files
