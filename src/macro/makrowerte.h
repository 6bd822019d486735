#pragma once
// The run state of the macro interpreter: value stack, variable table, token
// list, loop and call records, run flags. One instance; the debug panel of
// the editor shows the stack, the variables and the token list from here.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/farbe.h"

namespace makro {

struct Tschleifendaten {
    uint16_t anfang = 0;   // token index of the opening "{"
    int32_t anzahl = 0;    // passes to make
    int32_t zaehler = 0;   // passes done
};

struct Tmakrowerte {
    // Value stack: rows 0..stapelhoehe-1 are in use; rows above keep what a
    // keyword left there (the debug panel shows them).
    std::vector<QString> stapel = std::vector<QString>(500);
    uint16_t stapelhoehe = 0;

    // Variable table: names (lower case) and value texts, rows 0..variablenanzahl-1.
    std::vector<QString> variablennamen = std::vector<QString>(50);
    std::vector<QString> variablenwerte = std::vector<QString>(50);
    uint16_t variablenanzahl = 0;
    // Stand of the names: a row found for a name stays valid while it is
    // unchanged. Whatever changes a name or the count other than through
    // variable_setzen sets it to 0; the row index then gives it a new one.
    uint64_t variablenstand = 0;
    uint16_t fkey_zeile = 42;

    // Token list of the run and the editor's program kept during a file run.
    QStringList programm;
    QStringList programmbackup;
    uint16_t programmlaenge = 0;
    uint16_t programmzeiger = 0;

    // Keyword lookup text: "&$" + keyword + "$&" for every keyword.
    QString befehlskette;

    // Counted loops and calls (entries 1..1000).
    uint16_t schleifentiefe = 0;
    std::array<Tschleifendaten, 1001> schleifen{};
    uint16_t aufruftiefe = 0;
    std::array<uint16_t, 1001> ruecksprungadressen{};
    uint16_t sprungmarkenanzahl = 0;
    std::array<QString, 1001> sprungmarkennamen{};
    std::array<uint16_t, 1001> sprungmarkenpositionen{};
    std::array<QString, 1001> unterprogrammnamen{};
    uint16_t unterprogrammtiefe = 0;
    int32_t bedingungstiefe = 0;
    int32_t bedingungsziel = 0;

    // Run flags.
    uint8_t makrofehler = 0;
    QString makrodateiname;           // token-list file of a file run; empty for an editor run
    uint8_t makro_wartet = 0;
    uint8_t warte_auf_linie = 0;
    uint8_t warte_auf_bogen = 0;
    uint8_t warte_auf_symbol = 0;
    int16_t gesicherte_funktionsnummer = 0;
    uint8_t maustaste = 0;
    int32_t gewaehltes_objekt = 0;
    TColor flaechenfarbe_gesichert = 0;
    QString makroverzeichnis;
    QString makroverzeichnis_alt;
    uint8_t debugmodus = 0;           // the editor's "Debugmodus" check box


    // Computed on entry of every keyword.
    double wirksamer_massstab = 1;
    float alte_koordinatendrehung = 0;
};

extern Tmakrowerte makrowerte;

} // namespace makro
