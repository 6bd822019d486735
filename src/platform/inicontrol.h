#pragma once
// IniControl: short number lists stored as one text ("1;1;2;3;4;5;", every
// item followed by ";"), the version check of INI files and the number
// conversion that accepts either decimal separator. Plain functions, no state.
//
// The readers return false on a conversion failure; the slots filled before
// the failing item stay filled, later slots keep what they held. They never
// write past the span they are given.

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// Text to number with "," or "."; an empty text is 0; no value when the text
// is no number (thousands separators included).
std::optional<double> kommazahl_umwandeln(const QString& text);

// f64 items, each by kommazahl_umwandeln; an empty item is 0.
bool kommazahlenliste_zerlegen(const QString& text, std::span<double> ziel);
// i32 items; all slots are cleared first; an empty or bad item leaves 0.
bool ganzzahlenliste_zerlegen(const QString& text, std::span<int32_t> ziel);
// i32 items; an empty or bad item is a failure.
bool ganzzahlenliste_streng_zerlegen(const QString& text, std::span<int32_t> ziel);
// Low eight bits of each whole number; empty or bad item is a failure.
bool bytewerteliste_zerlegen(const QString& text, std::span<uint8_t> ziel);
// 1 gives true, every other whole number false; empty or bad item is a failure.
bool schalterliste_zerlegen(const QString& text, std::span<bool> ziel);

// "1,50;5,00;" (two decimals, 7 significant digits, locale separator).
QString kommazahlenliste_bilden(std::span<const double> werte);
// "0;45;90;".
QString ganzzahlenliste_bilden(std::span<const int32_t> werte);

// True when the key of the named INI file holds exactly the expected text
// (a missing key reads as "keine Version").
bool ini_version_pruefen(const QString& datei, const QString& abschnitt, const QString& schluessel,
                         const QString& erwartet);

} // namespace platform
